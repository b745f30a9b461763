#include "menus/StoredNameField.h"

#include <string>

#include "game/SavedProgress.h"
#include "platform/GameObject.h"
#include "platform/ui/InputField.h"

namespace velmora {

namespace {
// The name every start and league entry writes: the field shows its placeholder for it.
constexpr const char* kDefaultName = "Player";
}  // namespace

void StoredNameField::update() {
    engine::InputField* field = gameObject().getComponent<engine::InputField>();
    if (!field || field->isFocused()) return;
    const std::string stored = progress::read(prefs(), progress::saveName);
    const std::string shown = stored == kDefaultName ? std::string() : stored;
    if (field->text() != shown) field->setTextWithoutNotify(shown);
}

}  // namespace velmora
