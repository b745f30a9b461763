// The name field: the box, its underline, placeholder and text, wired to the controller.
#include "scenes/screens/NameField.h"

#include "game/GameManager.h"
#include "menus/StoredNameField.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiPieces.h"

namespace velmora::screens {

namespace {

constexpr float kTextMargin = 18.0f;

// A text over the whole box but its margins; it takes the pointer, so the field stays
// clickable once its background is switched off.
Text& fieldText(ScreenKit& kit, GameObject& box, const std::string& name, const std::string& text,
                Color color) {
    GameObject& o = kit.scene().createObject(name, &box);
    o.addComponent<engine::RectTransform>().stretch(kTextMargin, 0.0f, kTextMargin, 0.0f);
    Text& t = scenes::label(o, text, kBodyFont + 2, TextAlignment::MiddleLeft, color);
    t.raycastTarget = true;
    return t;
}

}  // namespace

engine::InputField& nameField(ScreenKit& kit, GameObject& parent, GameManager& gm,
                              const NameFieldPlan& plan) {
    GameObject& box =
        kit.element(parent, plan.name, {0.5f, 0.5f}, {0.5f, 0.5f}, plan.position, plan.size);
    kit.rounded(box, plan.size, kFieldFill, true);
    GameObject& underline = kit.element(box, plan.name + "Underline", {0.5f, 0.0f}, {0.5f, 0.0f},
                                        {0.0f, 6.0f}, {plan.size.x - 2.0f * kTextMargin, 3.0f});
    auto& line = underline.addComponent<engine::Image>();
    line.color = kAccent;
    line.raycastTarget = false;
    Text& placeholder =
        fieldText(kit, box, plan.name + "Placeholder", plan.placeholder, kPlaceholderText);
    Text& typed = fieldText(kit, box, plan.name + "Text", "", kFieldText);
    // Any length is taken and stored; a name wider than the box is cut on screen.
    typed.overflow = engine::TextOverflow::Ellipsis;

    auto& field = box.addComponent<engine::InputField>();
    field.placeholder = plan.placeholder;
    field.textComponent = &typed;
    field.placeholderGraphic = &placeholder;
    field.onValueChanged.addPersistentWithValue(&gm, plan.onChange);
    if (plan.showsStoredName) box.addComponent<StoredNameField>();
    return field;
}

}  // namespace velmora::screens
