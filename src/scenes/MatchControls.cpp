// The match screen's shot buttons and draggable shot control.
#include "scenes/MatchControls.h"

#include <string>

#include "match/Player.h"
#include "match/RallyCues.h"
#include "match/SimpleActionExample.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureControl.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiPieces.h"

namespace velmora {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::TextAlignment;
using engine::Vec2;
using scenes::element;
using scenes::label;
using scenes::stretched;

namespace {

constexpr Color kButtonColor{0.12f, 0.16f, 0.26f, 0.8f};
constexpr Color kControlColor{0.95f, 0.55f, 0.15f, 0.85f};
constexpr Color kCaptionColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kReadoutColor{1.0f, 1.0f, 1.0f, 0.8f};
constexpr Color kGlowColor{1.0f, 0.92f, 0.4f, 0.95f};

// The shot buttons: a row at the bottom centre, in the order their shots fly (seen from
// behind the player the court's +x is the screen's right).
constexpr float kButtonSpacing = 210.0f;
constexpr Vec2 kButtonSize{180.0f, 110.0f};
constexpr float kButtonBottom = 24.0f;
constexpr Vec2 kControlPosition = kShotControlPosition;
constexpr Vec2 kControlSize = kShotControlSize;

// A bold centred caption over the whole of `parent`; the press goes to the control below.
Text& caption(engine::Scene& scene, GameObject& parent, const std::string& name,
              const std::string& text, int fontSize, Color color) {
    return label(stretched(scene, parent, name), text, fontSize, TextAlignment::MiddleCenter, color,
                 true);
}

void buildButtons(engine::Scene& scene, GameObject& overlayObject, Player* striker,
                  RallyCues* cues) {
    struct Shot {
        const char* name;
        const char* param;
        const char* text;
        float x;
    };
    const Shot shots[] = {{"shootLeft", "left", "LEFT", -kButtonSpacing},
                          {"shootStraight", "straight", "STRAIGHT", 0.0f},
                          {"shootRight", "right", "RIGHT", kButtonSpacing}};
    for (const Shot& s : shots) {
        GameObject& b = element(scene, overlayObject, s.name, {0.5f, 0.0f}, {0.5f, 0.0f},
                                {s.x, kButtonBottom}, kButtonSize);
        auto& image = b.addComponent<engine::Image>();
        image.color = kButtonColor;
        auto& button = b.addComponent<engine::Button>();
        // The cue first: it judges the press on the rally as the shot will find it.
        if (cues) button.onClick.addPersistent(cues, "buttonShotTried");
        if (striker) button.onClick.addPersistent(striker, "shoot", std::string(s.param));
        if (cues) {
            engine::Ref<engine::Image>& lit = s.param == std::string("left") ? cues->shootLeft
                                              : s.param == std::string("straight")
                                                  ? cues->shootStraight
                                                  : cues->shootRight;
            lit = &image;
        }
        caption(scene, b, "caption", s.text, 26, kCaptionColor);
    }
}

SimpleActionExample& buildShotControl(engine::Scene& scene, GameObject& overlayObject,
                                      GameObject*& control, RallyCues* cues) {
    // The glow around the control while the shot window is open; drawn first, so under it.
    GameObject& glow = element(scene, overlayObject, "shootBtnGlow", {1.0f, 0.0f}, {0.5f, 0.5f},
                               kControlPosition, kControlSize + Vec2{28.0f, 28.0f});
    auto& glowImage = glow.addComponent<engine::Image>();
    glowImage.color = kGlowColor;
    glowImage.raycastTarget = false;
    if (cues) cues->shootBtnGlow = &glow;

    GameObject& c = element(scene, overlayObject, "shootBtn", {1.0f, 0.0f}, {0.5f, 0.5f},
                            kControlPosition, kControlSize);
    c.addComponent<engine::Image>().color = kControlColor;
    caption(scene, c, "caption", "SWIPE", 24, kCaptionColor);
    auto& gesture = c.addComponent<engine::GestureControl>();
    auto& actions = c.addComponent<SimpleActionExample>();
    actions.shootBtn = &c;

    // The readout above the control.
    GameObject& readout = element(
        scene, overlayObject, "text", {1.0f, 0.0f}, {0.5f, 0.0f},
        {kControlPosition.x, kControlPosition.y + kControlSize.y * 0.5f + 16.0f}, {300.0f, 30.0f});
    auto& label = readout.addComponent<Text>();
    label.fontSize = 18;
    label.alignment = TextAlignment::MiddleCenter;
    label.color = kReadoutColor;
    label.raycastTarget = false;
    actions.text = &label;
    // A developer's readout, hidden from players: the developer overlay shows it.
    readout.setActive(false);

    // The gesture layer passes the control's object; the reactions read its gesture.
    gesture.onPress.addPersistentWithValue(&actions, "ChangeColor");
    gesture.onPress.addPersistentWithValue(&actions, "TimePressed");
    gesture.onSwipe.addPersistentWithValue(&actions, "DisplaySwipeAngle");
    // The cue first, while the control still knows whether the gesture was a swipe.
    if (cues) gesture.onRelease.addPersistent(cues, "swipeShotTried");
    gesture.onRelease.addPersistent(&actions, "resetPosition");
    if (cues) cues->shootBtn = &c;
    control = &c;
    return actions;
}

}  // namespace

MatchControls buildMatchControls(engine::Scene& scene, GameObject& parent, GameObject& player,
                                 RallyCues* cues) {
    MatchControls out;
    Player* striker = player.getComponent<Player>();
    if (!striker)
        engine::logWarning("match controls: '" + player.name() +
                           "' has no Player; the shot buttons call nothing");

    // The overlays draw nothing, so they take no pointer from the match screen.
    out.full_btns = &stretched(scene, parent, "full_btns");
    buildButtons(scene, *out.full_btns, striker, cues);

    out.touch_btn = &stretched(scene, parent, "touch_btn");
    out.shotControl = &buildShotControl(scene, *out.touch_btn, out.shootBtn, cues);
    return out;
}

}  // namespace velmora
