// The match screen: the scores, the game-point notice, the debug readout, and the
// hidden main menu panel the menu screens fill in (the skill sliders are the shop's); the
// shot controls are MatchControls. Laid out for a 1280 x 720 reference screen; the canvas
// scales it to the phone.
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MatchScene.h"
#include "scenes/UiPieces.h"

namespace velmora {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Text;
using engine::TextAlignment;
using engine::Vec2;
using scenes::element;
using scenes::label;
using scenes::stretched;

namespace {

constexpr Color kBoardColor{0.05f, 0.07f, 0.12f, 0.72f};
constexpr Color kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kNoticeColor{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Color kDebugColor{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color kCaptionColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Vec2 kScoreBoxSize{124.0f, 96.0f};
constexpr float kScoreBoxInset = 16.0f;

}  // namespace

MatchHud buildMatchHud(engine::Scene& scene, const CourtConfig& /*config*/) {
    MatchHud hud;
    GameObject& canvasObject = scene.createObject("MatchCanvas");
    canvasObject.addComponent<RectTransform>();
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 0.5f;
    hud.canvas = &canvasObject;

    GameObject& play = stretched(scene, canvasObject, "gamePlayUI");
    hud.gamePlayUI = &play;

    // The scores in the top corners, the player's on the left and the opponent's on the
    // right, beside the strikers' plates: the middle of the top edge, where the far half
    // of the court and the shuttle's highest point show, stays clear.
    GameObject& board = stretched(scene, play, "scoreBoard");
    for (const bool isPlayer : {true, false}) {
        const float side = isPlayer ? 0.0f : 1.0f;
        const float inward = isPlayer ? 1.0f : -1.0f;
        const std::string who = isPlayer ? "player" : "opponent";
        GameObject& box = element(scene, board, who + "ScoreBox", {side, 1.0f}, {side, 1.0f},
                                  {inward * kScoreBoxInset, -kScoreBoxInset}, kScoreBoxSize);
        box.addComponent<engine::Image>().color = kBoardColor;
        box.getComponent<engine::Image>()->raycastTarget = false;
        GameObject& caption = element(scene, box, who + "ScoreCaption", {0.5f, 1.0f}, {0.5f, 1.0f},
                                      {0.0f, -4.0f}, {kScoreBoxSize.x, 26.0f});
        label(caption, isPlayer ? "Player" : "Opponent", 22, TextAlignment::MiddleCenter,
              kCaptionColor);
        GameObject& score = element(scene, box, who + "ScoreTxt", {0.5f, 0.0f}, {0.5f, 0.0f},
                                    {0.0f, 4.0f}, {kScoreBoxSize.x, 60.0f});
        Text& t = label(score, "0", 52, TextAlignment::MiddleCenter, kLabelColor, true);
        (isPlayer ? hud.playerScoreTxt : hud.opponentScoreTxt) = &t;
    }

    // Over the near half, under the point banner: never over the net.
    GameObject& notice = element(scene, play, "GamePointTextObject", {0.5f, 0.3f}, {0.5f, 0.5f},
                                 {0.0f, 0.0f}, {640.0f, 80.0f});
    label(notice, "GAME POINT", 64, TextAlignment::MiddleCenter, kNoticeColor, true);
    notice.setActive(false);
    hud.GamePointTextObject = &notice;

    // The debug readout of the shuttle's speed and drag, small in the bottom-left corner. The
    // refresh writes it every frame; it is a developer's readout, shown only with the
    // developer overlay (MatchDevTools).
    GameObject& info = element(scene, canvasObject, "infoText", {0.0f, 0.0f}, {0.0f, 0.0f},
                               {12.0f, 8.0f}, {520.0f, 24.0f});
    hud.infoText = &label(info, "", 14, TextAlignment::LowerLeft, kDebugColor);
    info.setActive(false);

    // Filled by the menu screens later; an empty hidden panel keeps the match screen up.
    GameObject& menu = stretched(scene, canvasObject, "MainMenu");
    menu.setActive(false);
    hud.MainMenu = &menu;

    return hud;
}

}  // namespace velmora
