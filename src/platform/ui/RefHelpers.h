#pragma once
// Small steps on scene references that the game takes everywhere: show or hide an object,
// ask whether it is showing, put a text or a number on a label, put a sprite on an image.
// Each step on an empty reference (never set, or its target destroyed) does nothing, so a
// screen a scene leaves out only loses its picture, never the operation around it.
#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace velmora::engine {

// Sets the object's own active flag (hiding an object already hidden is harmless).
inline void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

// The object's own active flag; false for an empty reference. A shown object under a hidden
// parent counts as showing.
inline bool showing(const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o && o->activeSelf();
}

// A label already showing the text is left alone (the refresh writes the same texts
// every frame, and a comparison is cheaper than a copy).
inline void setText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get(); t && t->text != text) t->text = text;
}

// The number in decimal digits, as the score and balance labels show it.
inline void setText(const Ref<Text>& label, int value) {
    if (Text* t = label.get()) t->text = std::to_string(value);
}

// Shows `sprite` on the image; no sprite (a list without that entry) leaves the image as is.
inline void showSprite(const Ref<Image>& image, const std::optional<std::string>& sprite) {
    if (!sprite) return;
    if (Image* i = image.get()) i->sprite = *sprite;
}

}  // namespace velmora::engine
