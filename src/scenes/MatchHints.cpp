// The tutorial hints over the shot control and the help button of the match screen.
#include "scenes/MatchHints.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "match/HintHand.h"
#include "menus/HideHelpButton.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RoundedRect.h"
#include "platform/render/StrokePicture.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"
#include "scenes/MatchControls.h"
#include "scenes/UiPieces.h"

namespace velmora {

using engine::Color;
using engine::GameObject;
using engine::Stroke;
using engine::TextAlignment;
using engine::Vec2;
using scenes::element;
using scenes::label;

namespace {

constexpr Color kCardColor{0.06f, 0.08f, 0.14f, 0.97f};
constexpr Color kHintText{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kSignColor{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kSignOutline{0.05f, 0.05f, 0.08f, 1.0f};
constexpr Color kHelpTitle{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kHelpBody{0.9f, 0.93f, 1.0f, 1.0f};
constexpr Color kHelpFoot{0.9f, 0.93f, 1.0f, 0.6f};
constexpr int kHintFont = 24;

// The hints over the shot control: the card high above it, the arrow between the two.
constexpr Vec2 kHintCardSize{400.0f, 60.0f};
constexpr Vec2 kHintCard{-240.0f, 430.0f};  // centre, from the bottom-right corner
constexpr Vec2 kArrowSize{104.0f, 104.0f};
constexpr float kArrowCentreY = 336.0f;  // from the bottom edge
// The hand on the shot control: the finger tip just under the control's caption.
constexpr Vec2 kHandSize{72.0f, 96.0f};
constexpr Vec2 kFingerTip{kShotControlPosition.x + 8.0f, kShotControlPosition.y - 20.0f};

// The switch hint under the control-switch button (top left, 190 x 64 at (110, -238)).
constexpr Vec2 kSwitchCardSize{330.0f, 60.0f};
constexpr Vec2 kSwitchCard{16.0f, -346.0f};  // top-left corner, from the screen's top left
constexpr float kSwitchButtonX = 110.0f;
constexpr Vec2 kSwitchArrowSize{64.0f, 64.0f};

// The help card, on the left between the top buttons and the shot buttons.
constexpr Vec2 kHelpSize{300.0f, 232.0f};
constexpr Vec2 kHelpCorner{16.0f, -418.0f};  // top-left corner, from the screen's top left

// ---- Pictures, painted once per run into the engine's texture table ------------------

constexpr const char* kArrowUp = "hint.arrow.up";
constexpr const char* kArrowUpRight = "hint.arrow.upRight";
constexpr const char* kArrowUpLeft = "hint.arrow.upLeft";
constexpr const char* kHand = "hint.hand";

engine::TextureRegistry* texturesOf(const engine::Scene& scene) {
    engine::RenderModule* render = engine::renderOf(scene.engine());
    return render ? &render->textures() : nullptr;
}

// Paints `name` as strokes on a `width` x `height` picture the first time it is asked for.
std::string strokeSprite(const engine::Scene& scene, const char* name, int width, int height,
                         const std::vector<Stroke>& strokes, const engine::StrokeStyle& style) {
    engine::TextureRegistry* textures = texturesOf(scene);
    if (!textures) return {};
    if (!textures->sprite(name)) {
        auto texture = textures->createTexture(name, width, height);
        // Painted when first drawn: a run that never draws (headless) never pays for it.
        texture->paintLater(
            [strokes, style](engine::Texture& t) { engine::paintStrokes(t, strokes, style); });
        textures->addSprite(name, texture);
    }
    return name;
}

// A white arrow with a dark rim (the image tints the white), 96 x 96 pixels.
std::string arrowSprite(const engine::Scene& scene, const char* name, Vec2 direction) {
    constexpr int kSide = 96;
    const Vec2 d = direction.normalized();
    // A diagonal arrow is a little shorter, so its head stays inside the square.
    const float length = std::abs(d.x) > 0.1f ? 66.0f : 76.0f;
    return strokeSprite(scene, name, kSide, kSide,
                        engine::arrowStrokes({48.0f, 48.0f}, d, length, 24.0f, 5.5f),
                        {Color::white(), kSignOutline, 3.0f});
}

// A hand pointing up with its index finger, the tip at the top centre; 72 x 96 pixels.
std::string handSprite(const engine::Scene& scene) {
    const std::vector<Stroke> hand = {
        {{36.0f, 60.0f}, {36.0f, 86.0f}, 8.0f},  // index finger, tip at (36, 94)
        {{47.0f, 58.0f}, {49.0f, 62.0f}, 7.5f},  // the other three, curled
        {{56.0f, 52.0f}, {58.0f, 56.0f}, 7.0f},  {{63.0f, 45.0f}, {64.0f, 48.0f}, 6.0f},
        {{40.0f, 32.0f}, {52.0f, 40.0f}, 17.0f},  // palm
        {{24.0f, 44.0f}, {17.0f, 58.0f}, 6.5f},   // thumb
        {{42.0f, 14.0f}, {46.0f, 8.0f}, 12.0f},   // wrist
    };
    return strokeSprite(scene, kHand, 72, 96, hand,
                        {{1.0f, 0.87f, 0.74f, 1.0f}, {0.2f, 0.12f, 0.1f, 1.0f}, 2.5f});
}

std::string roundedCard(const engine::Scene& scene, Vec2 size) {
    engine::TextureRegistry* textures = texturesOf(scene);
    if (!textures) return {};
    const int w = std::max(4, static_cast<int>(std::lround(size.x * 0.5f)));
    const int h = std::max(4, static_cast<int>(std::lround(size.y * 0.5f)));
    return engine::roundedRectSprite(*textures, w, h, 0.5f * std::min(14.0f, 0.3f * size.y));
}

engine::Image& picture(GameObject& o, const std::string& sprite, Color color) {
    auto& image = o.addComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;  // the signs never take a swipe from the control below
    return image;
}

// A hidden hint card with its text, placed from the bottom-right corner.
GameObject& hintCard(engine::Scene& scene, GameObject& parent, const std::string& name,
                     const std::string& text, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject& card = element(scene, parent, name, anchor, pivot, position, size);
    picture(card, roundedCard(scene, size), kCardColor);
    label(card, text, kHintFont, TextAlignment::MiddleCenter, kHintText, true);
    card.setActive(false);
    return card;
}

// A hint over the shot control: the card and, between it and the control, the arrow of the
// swipe it asks for.
GameObject& swipeHint(engine::Scene& scene, GameObject& parent, const std::string& name,
                      const std::string& text, const char* arrow, Vec2 direction) {
    GameObject& card =
        hintCard(scene, parent, name, text, {1.0f, 0.0f}, {0.5f, 0.5f}, kHintCard, kHintCardSize);
    // Children are placed from the card's centre.
    const Vec2 arrowAt{kShotControlPosition.x - kHintCard.x, kArrowCentreY - kHintCard.y};
    GameObject& sign =
        element(scene, card, name + "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f}, arrowAt, kArrowSize);
    picture(sign, arrowSprite(scene, arrow, direction), kSignColor);
    return card;
}

void buildHelpButton(engine::Scene& scene, GameObject& parent, GameManager& gm, MatchHints& out) {
    GameObject& help =
        element(scene, parent, "help_btn", {0.0f, 1.0f}, {0.0f, 1.0f}, kHelpCorner, kHelpSize);
    auto& face = help.addComponent<engine::Image>();
    face.sprite = roundedCard(scene, kHelpSize);
    face.color = kCardColor;
    auto& button = help.addComponent<engine::Button>();
    button.onClick.addPersistent(&gm, "tournament_quit_functions", std::string("help_btn"));

    GameObject& title = element(scene, help, "help_btnTitle", {0.5f, 1.0f}, {0.5f, 1.0f},
                                {0.0f, -10.0f}, {kHelpSize.x - 24.0f, 34.0f});
    label(title, "HOW TO PLAY", 24, TextAlignment::MiddleCenter, kHelpTitle, true);
    GameObject& body = element(scene, help, "help_btnText", {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0.0f, -4.0f}, {kHelpSize.x - 28.0f, 140.0f});
    label(body,
          "Swipe the SWIPE pad:\n"
          "up: straight\n"
          "up-right: to the left\n"
          "up-left: to the right\n"
          "Or tap LEFT, STRAIGHT, RIGHT.",
          18, TextAlignment::MiddleLeft, kHelpBody);
    GameObject& foot = element(scene, help, "help_btnClose", {0.5f, 0.0f}, {0.5f, 0.0f},
                               {0.0f, 8.0f}, {kHelpSize.x - 24.0f, 26.0f});
    label(foot, "Tap to close", 16, TextAlignment::MiddleCenter, kHelpFoot);

    help.addComponent<HideHelpButton>();
    out.help_btn = &help;
}

}  // namespace

MatchHints buildMatchHints(engine::Scene& scene, GameObject& parent, GameManager& gm) {
    MatchHints out;
    out.swipe_t = &swipeHint(scene, parent, "swipe_t", "Swipe up to hit", kArrowUp, {0.0f, 1.0f});
    out.straight_t =
        &swipeHint(scene, parent, "straight_t", "Swipe up to hit straight", kArrowUp, {0.0f, 1.0f});
    out.left_t = &swipeHint(scene, parent, "left_t", "Swipe up-right to hit left", kArrowUpRight,
                            {1.0f, 1.0f});
    out.right_t = &swipeHint(scene, parent, "right_t", "Swipe up-left to hit right", kArrowUpLeft,
                             {-1.0f, 1.0f});

    // The hand rides with the swipe hint, its finger tip on the shot control, and taps there.
    const Vec2 tipFromCard{kFingerTip.x - kHintCard.x, kFingerTip.y - kHintCard.y};
    GameObject& hand = element(scene, *out.swipe_t, "thumb_anim", {0.5f, 0.5f}, {0.5f, 1.0f},
                               tipFromCard, kHandSize);
    picture(hand, handSprite(scene), Color::white());
    auto& tap = hand.addComponent<engine::UiAnimation>();
    tap.clip = "pulse";
    tap.period = 0.9f;
    tap.amplitude = 0.18f;
    hand.setActive(false);
    out.swipe_t->addComponent<HintHand>().thumb_anim = &hand;
    out.thumb_anim = &hand;

    GameObject& toSwitch = hintCard(scene, parent, "switch_t", "Tap CONTROLS to switch",
                                    {0.0f, 1.0f}, {0.0f, 1.0f}, kSwitchCard, kSwitchCardSize);
    GameObject& up = element(scene, toSwitch, "switch_tArrow", {0.0f, 1.0f}, {0.5f, 0.0f},
                             {kSwitchButtonX - kSwitchCard.x, 2.0f}, kSwitchArrowSize);
    picture(up, arrowSprite(scene, kArrowUp, {0.0f, 1.0f}), kSignColor);
    out.switch_t = &toSwitch;

    buildHelpButton(scene, parent, gm, out);
    return out;
}

}  // namespace velmora
