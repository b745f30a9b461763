/*
 * Routes one pointer and the keyboard to the interface elements of a scene. inputPhase lays out
 * the grids, reads the pointer into one action, hands it to pointerDown, pointerMoved, pointerHeld
 * or pointerUp, then feeds the focused text field. The press and drag targets are chosen once, at
 * pointer down, and kept in pointer_ until release. They are found by raycast, which walks the
 * draw order from the top, then by climbing the parents to an enabled handler. Handler exceptions
 * derived from std::exception are logged in dispatch, so the remaining handlers still run.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace velmora::engine {

namespace {

// A component counts only if it is also a behaviour that is enabled and shown, so a disabled
// button lets findTarget climb on to its parents.
bool handles(const Component& c, bool drag) {
    const PointerHandler* h = c.asPointerHandler();
    if (!h) return false;
    const Behaviour* b = c.asBehaviour();
    return b && b->isActiveAndEnabled() && (drag ? h->handlesDrag() : h->handlesPress());
}

bool hasHandler(const GameObject& o, bool drag) {
    for (const auto& c : o.components())
        if (handles(*c, drag)) return true;
    return false;
}

// The nearest object from `hit` upwards with a handler of the kind, or nullptr.
GameObject* findTarget(GameObject* hit, bool drag) {
    for (GameObject* o = hit; o; o = o->parent())
        if (hasHandler(*o, drag)) return o;
    return nullptr;
}

// Calls `call` on each enabled handler of the kind on `target`, logging what one throws:
// no exception leaves the frame.
template <class F>
void dispatch(GameObject* target, bool drag, const char* what, F&& call) {
    if (!target || target->isDestroyed()) return;
    // A copy holding shared ownership: a handler may add or remove components, and those being
    // visited must stay alive. handles is asked again before each call, since an earlier handler
    // may have disabled a later one.
    const std::vector<std::shared_ptr<Component>> components = target->components();
    for (const auto& c : components) {
        if (!handles(*c, drag)) continue;
        try {
            call(*c->asPointerHandler());
        } catch (const std::exception& e) {
            logError("exception in " + target->name() + "." + std::string(c->typeName()) + " " +
                     what + ": " + e.what());
        }
    }
}

bool anyUsesThreshold(const GameObject& o) {
    for (const auto& c : o.components())
        if (handles(*c, true) && c->asPointerHandler()->usesDragThreshold()) return true;
    return false;
}

Dropdown* openDropdown(const Scene& scene) {
    for (Dropdown* d : scene.findComponents<Dropdown>())
        if (d->isOpen() && d->isActiveAndEnabled()) return d;
    return nullptr;
}

bool canvasEnabled(const GameObject& o) {
    const Canvas* c = o.getComponent<Canvas>();
    return !c || c->enabled();
}

void collect(const GameObject& o, std::vector<Graphic*>& out) {
    // Returning here leaves out the whole subtree. Parents go in before their children, so
    // children draw over them and raycast meets them first.
    if (!o.activeSelf() || !canvasEnabled(o)) return;
    for (const auto& c : o.components())
        if (Graphic* g = c->asGraphic(); g && g->enabled()) out.push_back(g);
    for (const GameObject* child : o.children()) collect(*child, out);
}

// Outside the viewport of a scroll view above it.
bool clippedAway(const Graphic& g, Vec2 screen) {
    // Starts at the parent, so a graphic on the scroll view's own object is not clipped by it.
    for (const GameObject* o = g.gameObject().parent(); o; o = o->parent()) {
        const ScrollRect* s = o->getComponent<ScrollRect>();
        if (s && s->isActiveAndEnabled() && !s->viewRect().contains(screen)) return true;
    }
    return false;
}

// The graphics in draw order, walked again only when the scene's make-up, what it shows
// or its canvases' order changed: the walk visits every shown object of every screen, and
// the drawing and each frame a finger is down both ask for it.
const std::vector<Graphic*>& drawOrder(const Scene& scene) {
    struct Kept {
        std::uint64_t structure = 0;
        std::uint64_t activity = 0;
        std::vector<Canvas*> roots;
        std::vector<Graphic*> graphics;
    };
    thread_local Kept kept;
    thread_local std::vector<Canvas*> roots;
    roots.clear();
    // Gathered and sorted on every call, even when the kept list can be returned: comparing this
    // order with kept.roots is how a changed sortOrder is noticed.
    scene.forEachComponent<Canvas>([](Canvas* c) {
        if (c->isRoot() && c->isActiveAndEnabled()) roots.push_back(c);
    });
    // Stable: equal sort orders keep creation order, later ones on top.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    if (kept.structure == scene.structureStamp() && kept.activity == scene.activityStamp() &&
        kept.roots == roots)
        return kept.graphics;
    kept.structure = scene.structureStamp();
    kept.activity = scene.activityStamp();
    kept.roots = roots;
    kept.graphics.clear();
    for (const Canvas* c : roots) collect(c->gameObject(), kept.graphics);
    return kept.graphics;
}

}  // namespace

std::vector<Graphic*> UiSystem::graphicsInDrawOrder(const Scene& scene) { return drawOrder(scene); }

Graphic* UiSystem::raycast(const Scene& scene, Vec2 screen) {
    const std::vector<Graphic*>& order = drawOrder(scene);
    // Last drawn is on top, so the search runs backwards. A graphic with raycastTarget off is
    // passed over, and what lies below it can be hit.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        const RectTransform* rt = g->raycastTarget ? g->rectTransform() : nullptr;
        if (!rt || !rt->screenRect().contains(screen) || clippedAway(*g, screen)) continue;
        return g;
    }
    return nullptr;
}

void UiSystem::layoutShownGrids(const Scene& scene) {
    // A look at the kept list, which is only held for the layouts when there is one to do.
    const std::vector<GridLayoutGroup*>& grids = scene.componentList<GridLayoutGroup>();
    if (std::none_of(grids.begin(), grids.end(),
                     [](const GridLayoutGroup* g) { return g->isActiveAndEnabled(); })) {
        noGridStructure_ = scene.structureStamp();
        noGridActivity_ = scene.activityStamp();
        return;
    }
    noGridStructure_ = 0;
    noGridActivity_ = 0;
    scene.forEachComponent<GridLayoutGroup>([](GridLayoutGroup* g) {
        if (g->isActiveAndEnabled()) g->layout();
    });
}

std::optional<Vec2> UiSystem::screenCenter(const GameObject& object) const {
    const RectTransform* rt = object.getComponent<RectTransform>();
    if (!rt || !Canvas::rootOf(object)) return std::nullopt;
    return rt->screenRect().center();
}

bool UiSystem::isShowing(const GameObject& object) const {
    if (object.isDestroyed() || !object.activeInHierarchy() ||
        !object.getComponent<RectTransform>())
        return false;
    if (!Canvas::rootOf(object)) return false;
    // Active objects can still be undrawn: one disabled canvas anywhere above hides the branch.
    for (const GameObject* o = &object; o; o = o->parent())
        if (!canvasEnabled(*o)) return false;
    return true;
}

UiSystem::PointerAction UiSystem::readPointer(const Input& input, Vec2& position) {
    // While a press lasts, only the finger or mouse that began it is followed; other touches are
    // ignored.
    if (pointer_.held) {
        if (pointer_.fromTouch) {
            for (const Touch& t : input.touches()) {
                if (t.fingerId != pointer_.id) continue;
                position = t.position;
                if (t.phase == TouchPhase::Ended) return PointerAction::Up;
                if (t.phase == TouchPhase::Canceled) return PointerAction::Cancel;
                return PointerAction::Held;
            }
            position = pointer_.position;  // the finger vanished without ending
            return PointerAction::Cancel;
        }
        position = input.mousePosition();
        if (input.getMouseButtonUp(0)) return PointerAction::Up;
        // A button neither held nor released this frame means the release was missed, so the press
        // ends without a click.
        return input.getMouseButton(0) ? PointerAction::Held : PointerAction::Cancel;
    }
    const Touch* first = nullptr;
    // Of several touches starting in one frame the lowest finger id wins: 2 and 1 give 1.
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began && (!first || t.fingerId < first->fingerId)) first = &t;
    if (first) {
        pointer_.fromTouch = true;
        pointer_.id = first->fingerId;
        position = first->position;
        return PointerAction::Down;
    }
    // With any finger on the screen the mouse is not read, which keeps a touch that is also
    // reported as a mouse click from pressing as the mouse.
    if (input.touches().empty() && input.getMouseButtonDown(0)) {
        pointer_.fromTouch = false;
        pointer_.id = -1;
        position = input.mousePosition();
        return PointerAction::Down;
    }
    return PointerAction::None;
}

void UiSystem::inputPhase(Engine& engine) {
    const Scene& scene = engine.scene();
    // Grids first, so the raycasts below test elements where they now stand.
    layoutGrids(scene);
    Vec2 position{};
    const PointerAction action = readPointer(engine.input(), position);
    // Judged before the events run: a click that hides its own panel was still on the UI.
    pointerOverUi_ = action != PointerAction::None &&
                     (raycast(scene, position) != nullptr || openDropdown(scene) != nullptr);
    switch (action) {
        case PointerAction::None:
            break;
        case PointerAction::Down:
            pointerDown(scene, position);
            break;
        case PointerAction::Held:
            if (position != pointer_.position) pointerMoved(scene, position);
            pointerHeld(scene);
            break;
        case PointerAction::Up:
        case PointerAction::Cancel:
            // The last stretch of movement is delivered before the release, so a drag ends at the
            // final position.
            if (position != pointer_.position) pointerMoved(scene, position);
            pointerUp(scene, action == PointerAction::Cancel);
            break;
    }
    feedKeyboard(scene, engine.input());
}

void UiSystem::endFrame(Engine& engine) { layoutGrids(engine.scene()); }

void UiSystem::sceneUnloading(Engine& /*engine*/) {
    // A press in progress is forgotten; its targets get no up or end-drag event.
    pointer_ = Pointer{};
    pointerOverUi_ = false;
}

bool UiSystem::overPressTarget(const Scene& scene) const {
    if (pointer_.modal) return true;
    GameObject* press = pointer_.press.get();
    if (!press) return false;
    Graphic* hit = raycast(scene, pointer_.position);
    // Compares handler objects, not graphics: with the pointer on a button's label, the climb from
    // the label reaches the button, which counts as over it.
    return findTarget(hit ? &hit->gameObject() : nullptr, false) == press;
}

void UiSystem::endEditingExcept(const Scene& scene, const GameObject* pressed) {
    for (InputField* f : scene.findComponents<InputField>()) {
        if (!f->isFocused() || &f->gameObject() == pressed) continue;
        try {
            f->deactivate();
        } catch (const std::exception& e) {
            logError("exception ending the editing of " + f->gameObject().name() + ": " + e.what());
        }
    }
}

void UiSystem::pointerDown(const Scene& scene, Vec2 position) {
    pointer_.held = true;
    pointer_.position = position;
    pointer_.pressPosition = position;
    pointer_.dragging = false;
    pointer_.eligibleForClick = true;
    pointer_.modal = false;
    GameObject* press = nullptr;
    GameObject* drag = nullptr;
    // An open drop-down takes the press wherever it lands and leaves no drag target, so no other
    // element reacts to this press.
    if (Dropdown* open = openDropdown(scene)) {
        press = &open->gameObject();
        pointer_.modal = true;
    } else {
        Graphic* hit = raycast(scene, position);
        GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
        press = findTarget(hitObject, false);
        drag = findTarget(hitObject, true);
    }
    // Kept as Ref, so a target destroyed before the release reads as null in later frames.
    pointer_.press = Ref<GameObject>(press);
    pointer_.drag = Ref<GameObject>(drag);
    // Other fields finish editing before the press is delivered, so its handlers run after their
    // deactivate.
    endEditingExcept(scene, press);
    PointerEvent e{pointer_.id, position, position, {}, press != nullptr, false};
    dispatch(press, false, "pointer down", [&](PointerHandler& h) { h.onPointerDown(e); });
}

void UiSystem::pointerMoved(const Scene& /*scene*/, Vec2 position) {
    // The delta must be taken before pointer_.position is overwritten below.
    const PointerEvent e{
        pointer_.id, position, pointer_.pressPosition, position - pointer_.position, false, false};
    pointer_.position = position;
    GameObject* drag = pointer_.drag.get();
    if (!drag) return;
    if (!pointer_.dragging) {
        // Measured from the press position, so several small moves add up to the threshold. A need
        // of 0 starts the drag on the first movement.
        const float need = anyUsesThreshold(*drag) ? kDragThresholdPixels : 0.0f;
        if ((position - pointer_.pressPosition).length() < need) return;
        pointer_.dragging = true;
        dispatch(drag, true, "begin drag", [&](PointerHandler& h) { h.onBeginDrag(e); });
        GameObject* press = pointer_.press.get();
        // A drag that belongs to another object takes the click away: pulling a button inside a
        // scroll view scrolls it. When both are one object, as on a slider, the click stays
        // possible.
        if (press && press != drag) {
            pointer_.eligibleForClick = false;
            dispatch(press, false, "click cancel", [](PointerHandler& h) { h.onClickCancelled(); });
        }
    }
    dispatch(drag, true, "drag", [&](PointerHandler& h) { h.onDrag(e); });
}

void UiSystem::pointerHeld(const Scene& scene) {
    // Sent on each held frame, moving or not, because elements can shift under a still pointer.
    const PointerEvent e{pointer_.id, pointer_.position,      pointer_.pressPosition,
                         {},          overPressTarget(scene), false};
    dispatch(pointer_.press.get(), false, "pointer held",
             [&](PointerHandler& h) { h.onPointerHeld(e); });
}

void UiSystem::pointerUp(const Scene& scene, bool cancelled) {
    // Judged before any handler runs, since end-drag or up handlers may hide or move the elements
    // the raycast looks at.
    const PointerEvent e{pointer_.id, pointer_.position,      pointer_.pressPosition,
                         {},          overPressTarget(scene), cancelled};
    GameObject* press = pointer_.press.get();
    GameObject* drag = pointer_.drag.get();
    // A modal press gets down and up but no click. Otherwise the click needs a release over the
    // pressed object and no drag by another one.
    const bool click =
        !cancelled && pointer_.eligibleForClick && !pointer_.modal && e.overPressTarget;
    // The order is fixed: end drag, pointer up, click, so a click handler finds the pressed state
    // already cleared.
    if (pointer_.dragging)
        dispatch(drag, true, "end drag", [&](PointerHandler& h) { h.onEndDrag(e); });
    dispatch(press, false, "pointer up", [&](PointerHandler& h) { h.onPointerUp(e); });
    if (click) dispatch(press, false, "click", [&](PointerHandler& h) { h.onPointerClick(e); });
    const Vec2 last = pointer_.position;
    pointer_ = Pointer{};
    pointer_.position = last;
}

void UiSystem::feedKeyboard(const Scene& scene, const Input& input) {
    // A text field only acts on typed text or a key pressed this frame.
    if (input.typedText().empty() && !input.anyKeyDown()) return;
    scene.forEachComponent<InputField>([&input](InputField* f) {
        if (!f->isFocused() || !f->isActiveAndEnabled()) return;
        // One field's exception must not keep the others from their keys.
        try {
            f->processKeyboard(input);
        } catch (const std::exception& e) {
            logError("exception in the text field " + f->gameObject().name() + ": " + e.what());
        }
    });
}

}  // namespace velmora::engine
