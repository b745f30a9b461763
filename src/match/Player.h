#pragma once
// The human player's striker: runs by itself toward where the opponent sent the shuttle;
// the user only chooses when and where to hit, with the three shot buttons (`shoot`) or a
// swipe on the draggable shot control (`shootq`).
#include <string>
#include <vector>

#include "match/Badminton.h"

// Player's class-wide fields, each named once with its type and start value: the
// definitions below, the reset when a player is created and the registration for the
// state dump ("Player.hit_value", ...) all expand this list.
//   hit_value, player_hit: state of the current exchange; nothing branches on these two.
//   straight_bool, right_bool, left_bool, switch_bool: tutorial step flags.
#define VELMORA_PLAYER_CLASS_FIELDS(FIELD) \
    FIELD(int, hit_value, 1)               \
    FIELD(bool, player_hit, false)         \
    FIELD(bool, straight_bool, false)      \
    FIELD(bool, right_bool, false)         \
    FIELD(bool, left_bool, false)          \
    FIELD(bool, switch_bool, false)

namespace velmora {

namespace engine {
class Rigidbody;
}  // namespace engine

class Player final : public Badminton {
    VELMORA_COMPONENT_NOCOPY(Player)
public:
#define VELMORA_DEFINE_FIELD(type, name, start) static inline type name = start;
    VELMORA_PLAYER_CLASS_FIELDS(VELMORA_DEFINE_FIELD)
#undef VELMORA_DEFINE_FIELD

    bool canSwipe = false;
    engine::Ref<engine::GameObject> ball;
    int counterTut = 0;

    // Button shot: "left", "straight" or "right"; any other text does nothing.
    void shoot(const std::string& param);
    // Swipe shot, made when the shot control is released after a swipe.
    void shootq();
    // Tutorial freezes (bound in the scene).
    void showTut1();
    void showTut2();
    void showTut3();
    // After 0.4 s the player's animation goes back to idle.
    engine::Sequence BackToIdleSequence();

    // Target sets by direction and power level (indices into forceLookAtDirections); the
    // level test is exact equality with 50. Empty for an unknown direction.
    static const std::vector<int>& targetSet(const std::string& direction, float powerLevel);
    // The direction whose set a swipe at `dragAngleDeg` uses: "left" for 0..80 (both
    // included), "straight" above 80 up to 100, "right" above 100 up to 180; empty below 0
    // (and for anything else), meaning the shot keeps the current randomIndex.
    static std::string swipeDirection(float dragAngleDeg);

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;
    static void registerClassFields();

private:
    // The shuttle: `ball`, or the controller's when the scene left it empty.
    engine::GameObject* shuttle() const;
    engine::Rigidbody* shuttleBody();
    // Switches the shuttle's gravity on (every button press does, accepted or not).
    void switchGravityOn();
    // randomIndex from the direction's set at the current power level.
    void drawTarget(const std::string& direction);
    // Pitch factor x 0.5, moved to the player and played; the shot animation.
    void playHitSound(float factor);
    // Steps 8 to 10 of a shot: the launch (refused for a velocity that is not a number),
    // the turns, the trail, the camera and the way back to idle.
    void launchAndHandOver(float factor);
    float powerLevel() const;

    bool warnedNoControllerForShot_ = false;
    bool warnedNoShuttle_ = false;
};

}  // namespace velmora
