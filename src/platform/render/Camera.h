#pragma once
// A perspective camera at its object's world pose, looking along the forward axis (+z)
// with +x to the right and +y up. It covers the whole screen (the device's screen size in
// pixels, origin bottom left, as Input reports pointer positions). Cameras draw in order
// of `depth`, lowest first, so a higher depth draws over a lower one.
//
// The main camera is the first camera, in creation order, that is marked `isMain`,
// enabled and on a shown object (Camera::main); hiding the match camera and showing the
// promotional one therefore changes which camera is main when both are marked.
//
// Coordinates: viewport (0, 0) is the bottom-left corner, (1, 1) the top right; screen
// points are viewport points times the pixel size; the z of a viewport or screen point is
// the distance in metres in front of the camera along its forward axis. Points behind the
// camera come out mirrored with a negative z.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace velmora::engine {

struct Ray {
    Vec3 origin{};
    Vec3 direction{};  // unit length
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
    VELMORA_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1000.0f;
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    bool isMain = false;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and on an object that is shown.
    bool isActive() const;

    // The screen size in pixels (the device's; 1280 x 720 without an owner).
    float pixelWidth() const;
    float pixelHeight() const;
    // Width over height: the pixel aspect unless set (the low-memory tier fixes 16:9).
    float aspect() const;
    void setAspect(float aspect) { aspectOverride_ = aspect; }
    void resetAspect() { aspectOverride_ = 0.0f; }

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    // The world point at viewport (x, y) and z metres in front of the camera.
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToWorldPoint(Vec3 screen) const {
        return viewportToWorldPoint(screenToViewportPoint(screen));
    }
    // The ray from the near plane through viewport (x, y) (z is ignored).
    Ray viewportPointToRay(Vec3 viewport) const;
    Ray screenPointToRay(Vec3 screen) const {
        return viewportPointToRay(screenToViewportPoint(screen));
    }

    // The main camera of the scene (see above), or null when none qualifies.
    static Camera* main(const Scene& scene);
    // The active cameras in drawing order (depth ascending, creation order for ties).
    static std::vector<Camera*> drawOrder(const Scene& scene);

private:
    Vec3 position() const;
    Quat rotation() const;

    float aspectOverride_ = 0.0f;
    bool enabled_ = true;
};

}  // namespace velmora::engine
