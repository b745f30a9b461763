#pragma once
// A horizontal list that settles on an item: sits on the content of a scroll view laid out
// by a grid. When the finger lifts it picks the item pitch nearest the scroll offset
// (ties to the even one) and glides there frame by frame, enlarging the item that sits at
// the snapped offset. A fast fling (over 400 canvas units per second) keeps re-aiming the
// target instead of gliding; the glide takes over once the list slows down.
//
// At start the content is made wide enough for every item plus one cell of room at each
// end, so a layout with one cell of left padding centres the middle item at offset 0 and
// the item i places from it at offset (middle - i) x pitch.
//
// Set to the vertical axis it settles a list that scrolls up and down on its rows, with the
// same rounding, limit and glide on y (the pitch is cell height plus spacing). A grid of
// several columns has rows, not children, along y, so a vertical list keeps the height its
// screen gave it and rests where it was placed until the first release.
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace velmora {

class gridsnap : public engine::Behaviour {
    VELMORA_COMPONENT(gridsnap)
public:
    // Fling speed (canvas units per second) above which the list is still being thrown.
    static constexpr float kFlingSpeed = 400.0f;
    // How fast the glide closes in: the blend per second of game time (capped at 1).
    static constexpr float kGlideRate = 4.0f;
    // Scale of the item at the snapped offset.
    static constexpr float kEnlarged = 1.4f;

    enum class Axis { Horizontal, Vertical };
    // The direction the list scrolls in; set before the first frame.
    Axis axis = Axis::Horizontal;

    void start() override;
    void update() override;
    // The finger went down on the list: no glide while it is held.
    void touchDown();
    // The finger lifted (or the fling re-aims): the nearest item's offset becomes the target.
    void touchUp();

    // For tests and the runner: where the glide goes, and whether it is resting.
    engine::Vec2 target() const { return targetPos; }
    bool resting() const { return done; }

    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;

private:
    // Picks the component of `v` along the list's axis.
    float along(engine::Vec2 v) const;
    // Pitch of the items along the axis (cell size plus spacing), canvas units.
    float pitch() const;
    // The scroll offset in whole items, rounded half to even; 0 when the pitch is 0.
    float nearestItem(float offset) const;
    // Local position of the content along the axis (the scroll offset), and the setter.
    float offset() const;
    void setLocal(engine::Vec2 p);
    void scaleItems();
    // Finds grid, rect and scroll view (again) when one of them is missing.
    bool ready();

    engine::Ref<engine::GridLayoutGroup> grid;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Vec2 targetPos{};
    bool done = false;
    float t = 0.0f;
    bool warned_ = false;
};

}  // namespace velmora
