#pragma once
// The builder's kit every menu screen and dialog is made with: placed elements, rounded
// pictures, labels, large rounded buttons alone, in rows and in columns, the hidden screen
// (backdrop, shadowed card, title) and its sub-panels, placeholder frames, and the
// listeners that reach the controller's operations and command keys by name.
//
// Buttons, titles and cards are named after their panel: the screen "pauseDialog" has the
// card "pauseDialogCard", its shadow "pauseDialogShadow" and the title "pauseDialogTitle";
// a button "resumeButton" has its caption "resumeButtonText".
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"
#include "scenes/screens/ScreenLook.h"

namespace velmora {

class GameManager;

namespace screens {

using engine::GameObject;
using engine::Text;
using engine::TextAlignment;

// A screen's outer object (what a panel field holds) and the card its contents go on.
struct Screen {
    GameObject* root = nullptr;
    GameObject* card = nullptr;
};

// One of a row of buttons: name, caption, role and what it calls.
struct ButtonPlan {
    std::string name;
    std::string caption;
    Role role = Role::Neutral;
    std::vector<engine::PersistentListener> calls;
};

class ScreenKit {
public:
    // Builds into `scene`; listeners reach `gm`. Both outlive the kit.
    ScreenKit(engine::Scene& scene, GameManager& gm) : scene_(scene), gm_(gm) {}

    GameObject& element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                        Vec2 position, Vec2 size);
    GameObject& stretched(GameObject& parent, const std::string& name);

    // A rounded picture of `size` canvas units on `o`, tinted `color`. A plain rectangle
    // when the engine has no renderer.
    engine::Image& rounded(GameObject& o, Vec2 size, Color color, bool takesPointer);

    Text& label(GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
                Vec2 size, int fontSize, Color color, bool bold = false,
                TextAlignment alignment = TextAlignment::MiddleCenter, Vec2 anchor = {0.5f, 0.5f});

    // A large rounded button with a centred caption, calling `calls` in order when clicked.
    engine::Button& button(GameObject& parent, const ButtonPlan& plan, Vec2 position, Vec2 size,
                           Vec2 anchor = {0.5f, 0.5f});
    // Buttons side by side, centred on `centre` of `parent`.
    void row(GameObject& parent, const std::vector<ButtonPlan>& plans, Vec2 centre, Vec2 size);
    // Buttons one above the other, the first at `top`.
    void column(GameObject& parent, const std::vector<ButtonPlan>& plans, Vec2 top, Vec2 size);

    // A hidden screen: the backdrop over the whole canvas (it takes the pointer, so what lies
    // below cannot be pressed), a centred card with its shadow, and the title on the card.
    Screen screen(GameObject& parent, const std::string& name, const std::string& title,
                  Vec2 cardSize, bool backdrop = true);
    // A card-sized sub-panel over `card` (its own card, so it hides what it covers).
    Screen subPanel(GameObject& card, const std::string& name, const std::string& title,
                    Vec2 cardSize);
    // A faint frame with a note, standing for contents that come later (a bracket, a list).
    GameObject& frame(GameObject& parent, const std::string& name, const std::string& note,
                      Vec2 position, Vec2 size);

    // Listeners on the controller: an operation, a command key of either dispatcher, or a
    // panel to switch to.
    engine::PersistentListener op(const char* operation, engine::OpArg argument = {});
    engine::PersistentListener key(const char* commandKey);
    engine::PersistentListener quitKey(const char* commandKey);
    engine::PersistentListener switchTo(GameObject& panel);

    engine::Scene& scene() { return scene_; }

private:
    void addTitle(GameObject& card, const std::string& name, const std::string& text,
                  Vec2 cardSize);

    engine::Scene& scene_;
    GameManager& gm_;
};

}  // namespace screens
}  // namespace velmora
