#pragma once
// Small building blocks the interface builders share (the match screen, its controls and
// the menu screens): a placed element, an element covering its parent, and a label that
// never takes the pointer from what lies below it.
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace velmora::scenes {

// A child of `parent` placed by its anchor and pivot (0..1 of the parent and of itself), its
// position from the anchor and its size, in canvas units.
inline engine::GameObject& element(engine::Scene& scene, engine::GameObject& parent,
                                   const std::string& name, engine::Vec2 anchor, engine::Vec2 pivot,
                                   engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& o = scene.createObject(name, &parent);
    o.addComponent<engine::RectTransform>().place(anchor, pivot, position, size);
    return o;
}

// A child of `parent` covering all of it. It draws nothing, so it takes no pointer.
inline engine::GameObject& stretched(engine::Scene& scene, engine::GameObject& parent,
                                     const std::string& name) {
    engine::GameObject& o = scene.createObject(name, &parent);
    o.addComponent<engine::RectTransform>().stretch();
    return o;
}

// A text on `o`.
inline engine::Text& label(engine::GameObject& o, const std::string& text, int fontSize,
                           engine::TextAlignment alignment, engine::Color color,
                           bool bold = false) {
    auto& t = o.addComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    t.bold = bold;
    t.raycastTarget = false;  // labels never take the pointer from what lies below
    return t;
}

}  // namespace velmora::scenes
