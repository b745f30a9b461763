#pragma once
// The match screen's cues, read from the rally as it runs and never changing it: the shot
// buttons and the swipe control's glow light up while a shot would be taken and dim
// otherwise; a shot tried outside the shot window flashes "TOO EARLY" (the shuttle has
// not come yet) or "TOO LATE" (it came and went); a landing leaves a short-lived mark on
// the floor, green inside the lines and red outside; and a point shows a brief "POINT"
// banner with the new score. The timers run on real frame time, so a frozen game (a
// tutorial hint, the pause) still lets a flash fade.
#include "platform/Behaviour.h"
#include "platform/ComponentCache.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace velmora {

class Player;

class RallyCues : public engine::Behaviour {
    VELMORA_COMPONENT(RallyCues)
public:
    // Seconds each cue stays up.
    static constexpr float kFlashSeconds = 0.7f;
    static constexpr float kMarkSeconds = 2.0f;
    static constexpr float kBannerSeconds = 1.6f;

    // Lit in amber, never in the court's green; dim as the buttons are built.
    static constexpr engine::Color kLitButton{0.95f, 0.58f, 0.1f, 0.97f};
    static constexpr engine::Color kDimButton{0.12f, 0.16f, 0.26f, 0.8f};
    static constexpr engine::Color kInMark{0.6f, 1.0f, 0.3f, 0.9f};
    static constexpr engine::Color kOutMark{1.0f, 0.22f, 0.15f, 0.9f};

    // What the cues watch and light (scene).
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::Image> shootLeft;
    engine::Ref<engine::Image> shootStraight;
    engine::Ref<engine::Image> shootRight;
    engine::Ref<engine::GameObject> shootBtn;
    engine::Ref<engine::GameObject> shootBtnGlow;
    engine::Ref<engine::Text> shotTimingText;
    engine::Ref<engine::GameObject> landingMark;
    engine::Ref<engine::GameObject> pointBanner;  // with its text in a child

    // Half the singles court's width (x) and length (z) about its centre, metres: a
    // landing inside both counts as in (scene).
    float courtHalfWidth = 2.59f;
    float courtHalfLength = 6.7f;
    // The height the landing mark lies at: just above the court's paint (scene).
    float markHeight = 0.0f;

    // A shot button was pressed; call it before the shot itself, so the cue sees the rally
    // as the shot does.
    void buttonShotTried();
    // The swipe control was let go; call it before the control's own release.
    void swipeShotTried();

    void start() override;
    void update() override;
    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;

private:
    bool playerTurn() const;
    bool settling() const;
    // Flashes the right word unless the window is open or the rally is settling.
    void judgeOutsideWindow();
    void showLanding();

    float flashLeft_ = 0.0f;
    float markLeft_ = 0.0f;
    float bannerLeft_ = 0.0f;
    bool wasSettling_ = false;
    // The shot window opened on this turn of the player's: a refused shot then is late.
    bool windowSeenThisTurn_ = false;
    engine::ComponentCache<velmora::Player> playerStriker_;  // asked every frame
};

}  // namespace velmora
