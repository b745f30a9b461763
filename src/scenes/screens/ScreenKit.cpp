// The screen kit: every screen's pieces, built the same way.
#include "scenes/screens/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RoundedRect.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiPieces.h"

namespace velmora::screens {

namespace {

// The sprite of a rounded picture of `size` canvas units, painted at kSpriteScale of it;
// empty (a plain rectangle) when the engine has no renderer.
std::string roundedSprite(const engine::Scene& scene, Vec2 size) {
    engine::RenderModule* render = engine::renderOf(scene.engine());
    if (!render) return {};
    // Rounded to whole pixels with a floor of 4 a side, so a tiny or zero size still gives a
    // picture to paint. The corner radius is scaled by the same factor, which keeps its proportion
    // to the sides.
    const int w = std::max(4, static_cast<int>(std::lround(size.x * kSpriteScale)));
    const int h = std::max(4, static_cast<int>(std::lround(size.y * kSpriteScale)));
    return engine::roundedRectSprite(render->textures(), w, h, cornerFor(size) * kSpriteScale);
}

}  // namespace

GameObject& ScreenKit::element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                               Vec2 position, Vec2 size) {
    return scenes::element(scene_, parent, name, anchor, pivot, position, size);
}

GameObject& ScreenKit::stretched(GameObject& parent, const std::string& name) {
    return scenes::stretched(scene_, parent, name);
}

// Adds a new Image on every call, so call it once per object. `size` is not read from the object:
// pass the size it is laid out at, because the corners are painted for that size.
engine::Image& ScreenKit::rounded(GameObject& o, Vec2 size, Color color, bool takesPointer) {
    auto& image = o.addComponent<engine::Image>();
    image.sprite = roundedSprite(scene_, size);
    image.color = color;
    image.raycastTarget = takesPointer;
    return image;
}

// `anchor` is a point of the parent, while the pivot stays at the label's centre. At anchor {1,
// 0.5}, x = -63 and a width of 90 put the right edge 18 units inside the parent's.
Text& ScreenKit::label(GameObject& parent, const std::string& name, const std::string& text,
                       Vec2 position, Vec2 size, int fontSize, Color color, bool bold,
                       TextAlignment alignment, Vec2 anchor) {
    GameObject& o = element(parent, name, anchor, {0.5f, 0.5f}, position, size);
    return scenes::label(o, text, fontSize, alignment, color, bold);
}

engine::Button& ScreenKit::button(GameObject& parent, const ButtonPlan& plan, Vec2 position,
                                  Vec2 size, Vec2 anchor) {
    GameObject& o = element(parent, plan.name, anchor, {0.5f, 0.5f}, position, size);
    rounded(o, size, fillOf(plan.role), true);
    auto& b = o.addComponent<engine::Button>();
    for (const engine::PersistentListener& l : plan.calls)
        b.onClick.addPersistent(l.target, l.operation, l.argument);
    GameObject& caption = stretched(o, plan.name + "Text");
    // Buttons lower than the standard height get a caption four points smaller.
    scenes::label(caption, plan.caption, size.y < kButton.y ? kButtonFont - 4 : kButtonFont,
                  TextAlignment::MiddleCenter, kCaptionColor, true);
    return b;
}

void ScreenKit::row(GameObject& parent, const std::vector<ButtonPlan>& plans, Vec2 centre,
                    Vec2 size) {
    const float n = static_cast<float>(plans.size());
    // The row's whole width, with one gap fewer than buttons. Three buttons 200 wide with a gap of
    // 20 would take 640, putting their centres at -220, 0 and 220 from `centre`. An empty list
    // builds nothing.
    const float width = n * size.x + (n - 1.0f) * kGap;
    float x = centre.x - 0.5f * width + 0.5f * size.x;
    for (const ButtonPlan& plan : plans) {
        button(parent, plan, {x, centre.y}, size);
        x += size.x + kGap;
    }
}

void ScreenKit::column(GameObject& parent, const std::vector<ButtonPlan>& plans, Vec2 top,
                       Vec2 size) {
    // `top` is the centre of the first button, not its upper edge. Later ones step downwards, as y
    // grows upwards, with gaps three quarters of a row's.
    float y = top.y;
    for (const ButtonPlan& plan : plans) {
        button(parent, plan, {top.x, y}, size);
        y -= size.y + kGap * 0.75f;
    }
}

Screen ScreenKit::screen(GameObject& parent, const std::string& name, const std::string& title,
                         Vec2 cardSize, bool backdrop) {
    Screen s;
    GameObject& root = stretched(parent, name);
    if (backdrop) {
        auto& dim = root.addComponent<engine::Image>();
        dim.color = kBackdrop;
    }
    // Made before the card, so that the card draws over it.
    GameObject& shadow =
        element(root, name + "Shadow", {0.5f, 0.5f}, {0.5f, 0.5f}, kShadowOffset, cardSize);
    rounded(shadow, cardSize, kShadow, false);
    GameObject& card = element(root, name + "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, cardSize);
    rounded(card, cardSize, kCard, true);
    addTitle(card, name + "Title", title, cardSize);
    // Callers get the screen already hidden and can go on filling the card.
    root.setActive(false);
    s.root = &root;
    s.card = &card;
    return s;
}

// Unlike a screen, this comes back visible, so the caller hides it once it is filled. Root and
// card are the same object, and it must be built after the contents it is to cover.
Screen ScreenKit::subPanel(GameObject& card, const std::string& name, const std::string& title,
                           Vec2 cardSize) {
    Screen s;
    GameObject& root = stretched(card, name);
    rounded(root, cardSize, kCard, true);
    addTitle(root, name + "Title", title, cardSize);
    s.root = &root;
    s.card = &root;
    return s;
}

GameObject& ScreenKit::frame(GameObject& parent, const std::string& name, const std::string& note,
                             Vec2 position, Vec2 size) {
    GameObject& o = element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    rounded(o, size, kFrame, false);
    // An empty note leaves the frame without a text child. Otherwise the text keeps 16 units clear
    // at each side and 8 above and below.
    if (!note.empty())
        label(o, name + "Text", note, {}, {size.x - 32.0f, size.y - 16.0f}, kBodyFont, kBodyColor);
    return o;
}

engine::PersistentListener ScreenKit::op(const char* operation, engine::OpArg argument) {
    // The operation is looked up by its name, so a misspelt one still compiles.
    return {&gm_, operation, std::move(argument)};
}

engine::PersistentListener ScreenKit::key(const char* commandKey) {
    // The std::string carries its own copy of the key; `commandKey` must not be null.
    return op("tornament_fun", std::string(commandKey));
}

engine::PersistentListener ScreenKit::quitKey(const char* commandKey) {
    return op("tournament_quit_functions", std::string(commandKey));
}

engine::PersistentListener ScreenKit::switchTo(GameObject& panel) {
    // Takes a reference, so the panel has to exist before the button that opens it is planned.
    return op("CloseAllPanelActiveOne", &panel);
}

void ScreenKit::addTitle(GameObject& card, const std::string& name, const std::string& text,
                         Vec2 cardSize) {
    // Anchored to the card's top edge but placed by its centre, hence the half height. A top
    // margin of 20 and a height of 50 would give y = -45, spanning -20 to -70.
    label(card, name, text, {0.0f, -kTitleTop - 0.5f * kTitleHeight},
          {cardSize.x - 40.0f, kTitleHeight}, kTitleFont, kTitleColor, true,
          TextAlignment::MiddleCenter, {0.5f, 1.0f});
}

}  // namespace velmora::screens
