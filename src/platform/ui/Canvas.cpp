/*
 * Works out how many screen pixels one canvas unit covers and finds the outermost canvas of an
 * object. The screen size is read from the device information on each call, so a resize shows up
 * at once in the scale and in the canvas size.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace velmora::engine {

Vec2 Canvas::screenSize() const {
    const DeviceInfo& d = engine().device();
    return {static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
}

float Canvas::scaleFactor() const {
    const Vec2 screen = screenSize();
    // Guards the divisions and logarithms below, and keeps the scale above zero for size() to
    // divide by.
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    // Geometric mix of the two ratios: the mean in log space, so that doubling the width
    // and halving the height cancel out at a match of 0.5.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // A 2560x720 screen against 1280x720 has logs 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

Vec2 Canvas::size() const { return screenSize() * (1.0f / scaleFactor()); }

bool Canvas::isRoot() const {
    // Starts at the parent, so the object's own canvas does not count.
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) found = c;
    return found;
}

void Canvas::exposeFields(Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("sortOrder", sortOrder);
    fields.add("matchWidthOrHeight", matchWidthOrHeight);
    fields.add("referenceResolution", referenceResolution);
}

}  // namespace velmora::engine
