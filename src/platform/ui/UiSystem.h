#pragma once
// The user interface's part of the frame (engine.addModule<UiSystem>()). In the input
// phase it lays out the grids, turns this frame's pointer into element events and feeds
// typed text to the focused text field; at the end of the frame it lays out the grids
// again for drawing.
//
// The pointer: the touch with the lowest finger id among those that began this frame
// (followed until it lifts, whatever other fingers do), or the mouse's primary button
// when no finger is down.
//
// Who gets it: graphics are hit-tested front to back (higher canvas sortOrder first, then
// later canvases, then later in the hierarchy: a later sibling over an earlier one, a child
// over its parent); only the topmost raycast-target graphic that is enabled and shown is
// hit, so overlapping buttons never both react. Hidden objects and disabled graphics let
// the pointer through. From the element hit, the press goes to the nearest object upwards
// with a press handler, the drag to the nearest with a drag handler (see PointerHandler).
// A non-interactable button still takes the press and blocks what lies below, as common
// toolkits do; so does any panel graphic without a handler. Under a scroll view, elements
// are hit only inside its viewport. An open drop-down takes the next press wherever it is.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

namespace velmora::engine {

class Engine;
class Graphic;
class Input;

class UiSystem : public EngineModule {
public:
    // Travel before a drag starts for handlers that use a threshold (a tap on a list item
    // stays a tap): a few millimetres of a thumb.
    static constexpr float kDragThresholdPixels = 10.0f;

    void inputPhase(Engine& engine) override;
    void endFrame(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;

    // This frame's pointer (down, held or just lifted) is over an interface element, or an
    // open drop-down holds it. Read by game code that must not treat a tap on a button as
    // a tap on the court.
    bool isPointerOverUi() const { return pointerOverUi_; }
    // A press is in progress.
    bool isPointerHeld() const { return pointer_.held; }
    // Where this frame's pointer is, screen pixels (last known position when none).
    Vec2 pointerPosition() const { return pointer_.position; }

    // Centre of the object's rect on screen (pixels), or nothing when it has no rect
    // transform or is under no canvas. For the headless runner's "press OBJECT".
    std::optional<Vec2> screenCenter(const GameObject& object) const;
    // The object is shown (active in the hierarchy) on an enabled canvas and has a rect.
    bool isShowing(const GameObject& object) const;

    // Graphics that are drawn, back to front (the front end draws in this order).
    static std::vector<Graphic*> graphicsInDrawOrder(const Scene& scene);
    // The topmost raycast-target graphic at `screen` (pixels), or nullptr.
    static Graphic* raycast(const Scene& scene, Vec2 screen);
    // Lays out every shown grid. Twice a frame, and most frames no grid is shown: while the
    // scene's make-up and what it shows stand since a look found none, there is none, which
    // is asked here without a call.
    void layoutGrids(const Scene& scene) {
        if (noGridStructure_ == scene.structureStamp() && noGridActivity_ == scene.activityStamp())
            return;
        layoutShownGrids(scene);
    }

private:
    enum class PointerAction { None, Down, Held, Up, Cancel };
    struct Pointer {
        bool held = false;
        bool fromTouch = false;
        int id = -1;
        Vec2 position{};
        Vec2 pressPosition{};
        Ref<GameObject> press;
        Ref<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
        // The press was routed to an open drop-down.
        bool modal = false;
    };

    PointerAction readPointer(const Input& input, Vec2& position);
    void pointerDown(const Scene& scene, Vec2 position);
    void pointerMoved(const Scene& scene, Vec2 position);
    void pointerHeld(const Scene& scene);
    void pointerUp(const Scene& scene, bool cancelled);
    bool overPressTarget(const Scene& scene) const;
    void layoutShownGrids(const Scene& scene);
    void endEditingExcept(const Scene& scene, const GameObject* pressed);
    static void feedKeyboard(const Scene& scene, const Input& input);

    Pointer pointer_{};
    bool pointerOverUi_ = false;
    // The scene's stamps when layoutGrids last found no grid shown (0: not known). Which
    // grids exist and which are shown change only with those stamps.
    std::uint64_t noGridStructure_ = 0;
    std::uint64_t noGridActivity_ = 0;
};

}  // namespace velmora::engine
