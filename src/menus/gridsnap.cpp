/*
 * Each frame moves the scrolled content a fraction of the way to a target offset, then blends the
 * children's scales. touchUp() works out the target from the current offset and clears done, which
 * lets update() glide; touchDown() or arrival sets done and halts it. update() calls touchUp()
 * itself during a fast fling. The entry points go through ready() first, because the helpers below
 * them use the cached references.
 */
#include "menus/gridsnap.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Log.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace velmora {

namespace {

// The glide has arrived when it is this close to the target, canvas units.
constexpr float kArrived = 0.001f;

// The search starts at the object itself, so a scroll view on the same object wins over one
// further up.
engine::ScrollRect* scrollViewAbove(engine::GameObject& o) {
    for (engine::GameObject* at = &o; at; at = at->parent())
        if (auto* s = at->getComponent<engine::ScrollRect>()) return s;
    return nullptr;
}

}  // namespace

bool gridsnap::ready() {
    if (!grid) grid = gameObject().getComponent<engine::GridLayoutGroup>();
    if (!rect) rect = gameObject().getComponent<engine::RectTransform>();
    if (!scrollRect) scrollRect = scrollViewAbove(gameObject());
    const bool ok = grid && rect && scrollRect;
    if (!ok && !warned_)
        engine::logWarning("gridsnap on " + gameObject().name() +
                           ": needs a grid layout, a layout rect and a scroll view above it");
    // Latches for good: the search is retried on each call, but the warning is logged once per
    // object.
    warned_ = warned_ || !ok;
    return ok;
}

void gridsnap::start() {
    if (!ready()) return;
    if (axis == Axis::Vertical) {
        // done starts out false, so aiming at the present position leaves the first glide no
        // distance to cover.
        targetPos = rect->localPosition();
        return;
    }
    const float n = static_cast<float>(gameObject().children().size());
    // Five cells 100 wide with spacing 10 give 7 x 100 + 4 x 10 = 740. Children added after
    // start() do not widen it.
    const float width = (n + 2.0f) * grid->cellSize.x + (n - 1.0f) * grid->spacing.x;
    rect->setSize({width, rect->size().y});
}

float gridsnap::along(engine::Vec2 v) const { return axis == Axis::Vertical ? v.y : v.x; }

float gridsnap::pitch() const { return grid ? along(grid->cellSize) + along(grid->spacing) : 0.0f; }

float gridsnap::nearestItem(float at) const {
    const float w = pitch();
    // A zero pitch has no items to choose between: every offset is item 0.
    if (w == 0.0f) return 0.0f;
    // With a pitch of 100, offset 250 gives 2 and offset 350 gives 4.
    return std::nearbyint(at / w);  // the default rounding mode: ties to even
}

float gridsnap::offset() const { return rect ? along(rect->localPosition()) : 0.0f; }

void gridsnap::setLocal(engine::Vec2 p) {
    // Applies the change in local position to the anchored position, so the two may have different
    // origins.
    rect->anchoredPosition = rect->anchoredPosition + (p - rect->localPosition());
}

// The same flag means held and arrived; either way update() neither glides nor re-aims.
void gridsnap::touchDown() { done = true; }

void gridsnap::touchUp() {
    if (!ready()) return;
    const float b = nearestItem(offset()) * pitch();
    const auto* view = scrollRect->gameObject().getComponent<engine::RectTransform>();
    const float visible = view ? along(view->size()) : 0.0f;
    // Content narrower than the view has no overhang: it rests centred, at 0.
    const float limit = std::max((along(rect->size()) - visible) * 0.5f, 0.0f);
    // The limit applies to the distance and the sign is put back after: content 1000 in a view of
    // 600 has limit 200, so -300 becomes -200.
    const float s = b < 0.0f ? -1.0f : 1.0f;
    const float to = s * std::min(std::abs(b), limit);
    targetPos = axis == Axis::Vertical ? engine::Vec2{0.0f, to} : engine::Vec2{to, 0.0f};
    done = false;
}

void gridsnap::update() {
    if (!ready()) return;
    // A frame of 0.02 s covers 0.08 of the remaining way; from 0.25 s on, the cap makes it land on
    // the target instead of overshooting.
    t = std::min(time().deltaTime * kGlideRate, 1.0f);
    const float v = std::abs(along(scrollRect->velocity()));
    if (v > kFlingSpeed) {
        if (!done) touchUp();
    } else if (!done && v < kFlingSpeed) {
        const engine::Vec2 at = rect->localPosition();
        const engine::Vec2 next = at + (targetPos - at) * t;
        // Each step covers only a share of what is left, so the last bit is closed by setting the
        // target exactly.
        if ((targetPos - next).length() < kArrived) {
            setLocal(targetPos);
            done = true;
        } else {
            setLocal(next);
        }
    }
    scaleItems();
}

void gridsnap::scaleItems() {
    // The sign flips because unscaled content shifted by +200 brings the item at -200 to the
    // middle.
    const float snapped = -(nearestItem(offset()) * pitch());
    for (engine::GameObject* child : gameObject().children()) {
        const engine::RectTransform* item = child->getComponent<engine::RectTransform>();
        const engine::Vec3 p3 = child->transform().localPosition();
        const float at = item ? along(item->localPosition()) : along({p3.x, p3.y});
        const engine::Vec3 goal =
            at + 0.4f == snapped ? engine::Vec3{kEnlarged, kEnlarged, 1.0f} : engine::Vec3::one();
        const engine::Vec3 now = child->transform().localScale();
        child->transform().setLocalScale(engine::lerp(now, goal, t));
    }
}

void gridsnap::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("touchDown", this, &gridsnap::touchDown);
    ops.add("touchUp", this, &gridsnap::touchUp);
}

void gridsnap::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("targetPos", targetPos);
    fields.add("done", done);
}

}  // namespace velmora
