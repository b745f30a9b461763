#pragma once
// What both strikers share: the court target list and the turn flag, the automatic run
// toward the point the other striker aimed at, the common hit routine and the launch
// velocity. Neither striker is steered by the user.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/Gradient.h"

namespace velmora {

namespace engine {
class Rigidbody;
}  // namespace engine

class AnimationController;
class GameManager;

class Badminton : public engine::Behaviour {
public:
    // Every position the match gives a striker has this height.
    static constexpr float kStrikerHeight = 3.06f;
    // A striker this close to its goal (or its rest spot) has arrived.
    static constexpr float kArrivalRadius = 1.0f;
    // Serve spots, as indices into the other striker's target list: the player serves from
    // the opponent's point 5, the opponent from the player's point 8.
    static constexpr int kPlayerServeIndex = 5;
    static constexpr int kOpponentServeIndex = 8;

    // Fields in the game's declaration order; references are set by the scene.
    float shootAngle = 30.0f;  // degrees
    engine::Gradient gradientColor;
    engine::Ref<engine::GameObject> hitPoint;
    bool myTurn = false;
    std::vector<float> speed_Player;  // units per second, by movement level (15 entries)
    engine::Ref<engine::GameObject> forceDirection;
    std::vector<engine::Ref<engine::GameObject>> forceLookAtDirections;
    int randomIndex = 0;
    engine::Ref<Badminton> otherPlayer;
    engine::Ref<engine::GameObject> defaultPosition;

    // Launch velocity from this striker's position toward `target` at `angleDeg`
    // elevation, under the world gravity; NaN components for unreachable targets: check
    // with isFiniteVelocity (match/Ballistics.h) before handing it to the shuttle.
    engine::Vec3 BallisticVel(const engine::GameObject& target, float angleDeg) const;
    // The running rule, once per frame.
    void goTowardsMethod();

    // The point `forceLookAtDirections[index]`, or null when out of range or missing.
    engine::GameObject* targetPoint(int index) const;

    // This striker's animation controller (on its object or below), or null.
    AnimationController* animation() const;

    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;

protected:
    // First of the three speed_Player entries a movement level draws from (50: 0, 60: 3,
    // 70: 6, 80: 9, 90 and 100: 12); the comparisons are exact, any other level has none.
    static std::optional<int> speedBandStart(float level);
    // The common hit routine; returns false when the shuttle is not taken (gate closed or
    // not the shuttle).
    bool hitRoutine(engine::GameObject& other);
    // The catch both strikers make before a launch: the shuttle held (its `body` made
    // kinematic), the launch marker brought to this striker, the shuttle released (put to
    // sleep when `sleep`) and placed on the hit point. Either pointer may be null: what is
    // missing is skipped, the marker still moves. Returns false when the shuttle was not
    // placed (no shuttle or no hit point).
    bool catchShuttle(engine::GameObject* shuttle, engine::Rigidbody* body, bool sleep);
    // The game controller (GameManager::gameMangaerScript), or null.
    GameManager* controller() const;
    // Logs a scene fault once per striker instead of every frame.
    void warnOnce(bool& flag, const std::string& what) const;

private:
    // The last animation() answer and the scene structure it was found in.
    mutable AnimationController* animation_ = nullptr;
    mutable std::uint64_t animationStamp_ = 0;
    bool warnedNoController_ = false;
    bool warnedNoGoal_ = false;
    bool warnedNoSpeeds_ = false;
    bool warnedNoHitPoint_ = false;
    bool warnedNoBody_ = false;
};

}  // namespace velmora
