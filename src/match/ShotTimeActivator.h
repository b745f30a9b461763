#pragma once
// The shot window: a trigger volume near the player. While the shuttle is inside it the
// player may hit (class-wide `readyToShot`) and the player is tinted to show it. The
// window opens only for the shuttle ("Ball") and closes when any volume leaves, so a
// second object drifting out of it closes the window too.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace velmora {

class ShotTimeActivator : public engine::Behaviour {
    VELMORA_COMPONENT(ShotTimeActivator)
public:
    // True while the shot window is open (also opened by the resets and the pause).
    static bool readyToShot;

    // The player's tint while the window is open, and otherwise (scene).
    engine::Color readyToShotColor = engine::Color::white();
    engine::Color defaultColor = engine::Color::white();

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void exposeFields(engine::Fields& fields) override;
    static void registerClassFields();

private:
    // Tints the player's mesh: the Player above this volume, else the controller's player.
    void tintPlayer(engine::Color colour);
    bool warnedNoMesh_ = false;
};

}  // namespace velmora
