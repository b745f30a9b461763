#include "match/RallyCues.h"

#include <cmath>
#include <string>

#include "game/GameManager.h"
#include "match/Player.h"
#include "match/ShotTimeActivator.h"
#include "match/SimpleActionExample.h"
#include "platform/Engine.h"
#include "platform/GameTime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RefHelpers.h"

namespace velmora {

void RallyCues::start() {
    engine::setShown(shootBtnGlow, false);
    if (engine::Text* t = shotTimingText.get()) t->gameObject().setActive(false);
    engine::setShown(pointBanner, false);
    engine::setShown(landingMark, false);
    wasSettling_ = settling();
}

bool RallyCues::playerTurn() const {
    const engine::GameObject* p = player.get();
    const velmora::Player* striker = p ? playerStriker_.get(*p) : nullptr;
    return striker && striker->myTurn;
}

bool RallyCues::settling() const {
    const GameManager* gm = GameManager::instance;
    return gm && gm->isPaused;
}

void RallyCues::buttonShotTried() {
    // A button shot needs the player's turn as well as the open window.
    if (ShotTimeActivator::readyToShot && playerTurn()) return;
    judgeOutsideWindow();
}

void RallyCues::swipeShotTried() {
    // Only a recognised swipe is a shot; a plain tap on the control is not.
    const engine::GameObject* control = shootBtn.get();
    const SimpleActionExample* actions =
        control ? control->getComponent<SimpleActionExample>() : nullptr;
    if (!actions || !actions->isADrag || ShotTimeActivator::readyToShot) return;
    judgeOutsideWindow();
}

void RallyCues::judgeOutsideWindow() {
    if (settling()) return;
    engine::Text* t = shotTimingText.get();
    if (!t) return;
    t->text = windowSeenThisTurn_ && playerTurn() ? "TOO LATE" : "TOO EARLY";
    t->gameObject().setActive(true);
    flashLeft_ = kFlashSeconds;
}

void RallyCues::showLanding() {
    const engine::GameObject* shuttle = ball.get();
    if (engine::GameObject* mark = landingMark.get(); mark && shuttle) {
        const engine::Vec3 at = shuttle->transform().position();
        const bool in = std::abs(at.x) <= courtHalfWidth && std::abs(at.z) <= courtHalfLength;
        mark->transform().setPosition({at.x, markHeight, at.z});
        // The disc and its post, glowing so they read at a distance.
        const engine::Color colour = in ? kInMark : kOutMark;
        auto paint = [&colour](engine::GameObject& o) {
            if (auto* mesh = o.getComponent<engine::MeshRenderer>()) {
                mesh->material().color = colour;
                mesh->material().emission = {colour.r * 0.8f, colour.g * 0.8f, colour.b * 0.8f,
                                             1.0f};
            }
        };
        paint(*mark);
        for (engine::GameObject* child : mark->children()) paint(*child);
        mark->setActive(true);
        markLeft_ = kMarkSeconds;
    }
    if (engine::GameObject* banner = pointBanner.get()) {
        if (auto* t = banner->getComponentInChildren<engine::Text>())
            t->text = "POINT  " + std::to_string(GameManager::playerScore) + " - " +
                      std::to_string(GameManager::opponentScore);
        banner->setActive(true);
        bannerLeft_ = kBannerSeconds;
    }
}

void RallyCues::update() {
    const bool open = ShotTimeActivator::readyToShot;
    const bool turn = playerTurn();
    const bool isSettling = settling();
    if (!turn) windowSeenThisTurn_ = false;
    if (open && turn) windowSeenThisTurn_ = true;

    // The buttons' tint is only for eyes: unwatched (the headless autoplay) it waits.
    const bool buttonsLive = open && turn && !isSettling;
    if (engine().presenting())
        for (const auto* button : {&shootLeft, &shootStraight, &shootRight})
            if (engine::Image* image = button->get())
                image->color = buttonsLive ? kLitButton : kDimButton;
    // The swipe shot asks for the window alone, not the turn.
    engine::setShown(shootBtnGlow, open && !isSettling);

    if (isSettling && !wasSettling_) showLanding();
    wasSettling_ = isSettling;

    // Real seconds: the cues fade even while the game is frozen. Most frames none is up, and
    // what a cue hides is only looked up when it runs out.
    if (flashLeft_ <= 0.0f && markLeft_ <= 0.0f && bannerLeft_ <= 0.0f) return;
    const float dt = time().unscaledDeltaTime;
    auto fade = [dt](float& left, auto hidden) {
        if (left <= 0.0f) return;
        left -= dt;
        if (left > 0.0f) return;
        if (engine::GameObject* o = hidden()) o->setActive(false);
    };
    fade(flashLeft_, [this] {
        engine::Text* t = shotTimingText.get();
        return t ? &t->gameObject() : nullptr;
    });
    fade(markLeft_, [this] { return landingMark.get(); });
    fade(bannerLeft_, [this] { return pointBanner.get(); });
}

void RallyCues::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("buttonShotTried", this, &RallyCues::buttonShotTried);
    ops.add("swipeShotTried", this, &RallyCues::swipeShotTried);
}

void RallyCues::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("courtHalfWidth", courtHalfWidth);
    fields.add("courtHalfLength", courtHalfLength);
    fields.add("markHeight", markHeight);
}

}  // namespace velmora
