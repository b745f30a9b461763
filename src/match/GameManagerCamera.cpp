// GameManager's camera switch and the shuttle's debug tools: the impulse launch bound to
// a debug control and the speed and drag readout.
#include <bit>
#include <cstdint>

#include "game/GameManager.h"
#include "match/FloatFormat.h"
#include "match/ShuttleEffect.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/ui/Text.h"

namespace velmora {

// The main camera's state decides for both: promo takes over main's old state, so two cameras that
// were both on still end up opposite. With no main camera, promo is switched off.
void GameManager::cameraSwitch() {
    engine::GameObject* main = cameraMain.get();
    engine::GameObject* promo = promoCamera.get();
    const bool mainShowing = main && main->activeSelf();
    if (main) main->setActive(!mainShowing);
    if (promo) promo->setActive(mainShowing);
}

void GameManager::shootMethod() {
    engine::GameObject* shuttle = ball.get();
    engine::Rigidbody* body = shuttle ? shuttle->getComponent<engine::Rigidbody>() : nullptr;
    const engine::GameObject* marker = forceDirection.get();
    if (!body || !marker) {
        engine::logWarning("shootMethod: no shuttle body or no forceDirection");
        return;
    }
    // Serve placement leaves the shuttle kinematic, a state in which a body does not respond to
    // forces, so it is released before the impulse.
    body->setKinematic(false);
    body->addForce(marker->transform().forward() * force, engine::ForceMode::Impulse);
}

void GameManager::updateDebugReadout() {
    // A readout nobody can see (the headless autoplay) is not worth formatting.
    if (!engine().presenting()) return;
    engine::Text* label = infoText.get();
    const engine::GameObject* shuttle = ball.get();
    if (!label || !shuttle) return;
    const engine::Rigidbody* body = shuttle->getComponent<engine::Rigidbody>();
    const float speed = ShuttleEffect::flightVelocity(*shuttle).length();
    const float drag = body ? body->drag() : 0.0f;
    const std::uint32_t speedBits = std::bit_cast<std::uint32_t>(speed);
    const std::uint32_t dragBits = std::bit_cast<std::uint32_t>(drag);
    // Formats again only when a value changed. Comparing bits lets an unchanged NaN count as
    // equal, where a float comparison would rebuild the text every frame; the empty test forces
    // the first build.
    if (readoutText_.empty() || speedBits != readoutSpeedBits_ || dragBits != readoutDragBits_) {
        readoutText_ = " Magnitude: " + formatFloat(speed) + "Drag: " + formatFloat(drag);
        readoutSpeedBits_ = speedBits;
        readoutDragBits_ = dragBits;
    }
    // Written even when the text is reused, so a label assigned later still gets it.
    label->text = readoutText_;
}

}  // namespace velmora
