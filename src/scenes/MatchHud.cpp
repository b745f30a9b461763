// The match screen: the score board, the game-point notice, the debug readout, and the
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
using scenes::element;
using scenes::label;
using scenes::stretched;

namespace {

constexpr Color kBoardColor{0.05f, 0.07f, 0.12f, 0.72f};
constexpr Color kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kNoticeColor{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Color kDebugColor{1.0f, 1.0f, 1.0f, 0.55f};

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

    // The score board, top centre: the player's score on the left, the opponent's on the right.
    GameObject& board = element(scene, play, "scoreBoard", {0.5f, 1.0f}, {0.5f, 1.0f},
                                {0.0f, -14.0f}, {380.0f, 96.0f});
    board.addComponent<engine::Image>().color = kBoardColor;
    board.getComponent<engine::Image>()->raycastTarget = false;
    for (const bool isPlayer : {true, false}) {
        const float x = isPlayer ? -95.0f : 95.0f;
        const std::string who = isPlayer ? "player" : "opponent";
        GameObject& caption = element(scene, board, who + "ScoreCaption", {0.5f, 1.0f},
                                      {0.5f, 1.0f}, {x, -6.0f}, {170.0f, 26.0f});
        label(caption, isPlayer ? "Player" : "Opponent", 20, TextAlignment::MiddleCenter,
              kLabelColor);
        GameObject& score = element(scene, board, who + "ScoreTxt", {0.5f, 0.0f}, {0.5f, 0.0f},
                                    {x, 6.0f}, {170.0f, 58.0f});
        Text& t = label(score, "0", 48, TextAlignment::MiddleCenter, kLabelColor, true);
        (isPlayer ? hud.playerScoreTxt : hud.opponentScoreTxt) = &t;
    }

    GameObject& notice = element(scene, play, "GamePointTextObject", {0.5f, 0.72f}, {0.5f, 0.5f},
                                 {0.0f, 0.0f}, {640.0f, 96.0f});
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
