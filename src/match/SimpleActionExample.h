#pragma once
// The draggable shot control's behaviour. The touch-gesture layer (GestureControl on the
// same object) calls it: DisplaySwipeAngle while the finger swipes (the swipe's angle and
// direction go to the readout and to the class-wide DragAngle), resetPosition when the
// finger lifts (the control goes home and, after a recognised swipe, the player's swipe
// shot is made at that angle), and small reactions for the look of the control.
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace velmora {

namespace engine {
class GestureControl;
class Text;
class TextMesh;
struct Gesture;
}  // namespace engine

class SimpleActionExample final : public engine::Behaviour {
    VELMORA_COMPONENT(SimpleActionExample)
public:
    // A position with a spare fourth component, as the control's start is recorded.
    struct Vec4 {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float w = 0.0f;
    };

    // Angle of the last gesture, degrees counter-clockwise from the screen's x axis
    // (-180..180); 0 after each release.
    static float DragAngle;

    // The draggable shot control (scene); its anchored position is what moves.
    engine::Ref<engine::GameObject> shootBtn;
    // A 3D text among the control's children, found when created; may be absent.
    engine::Ref<engine::TextMesh> textMesh;
    // The control's own scale when created.
    engine::Vec3 startScale = engine::Vec3::one();
    // shootBtn's anchored position when created (x, y, z, 0), canvas units.
    Vec4 startingPosition{};
    // The gesture readout label (scene).
    engine::Ref<engine::Text> text;
    // The current gesture was recognised as a swipe.
    bool isADrag = false;

    // "<angle, two decimals> / <direction>" into the readout; gravity on, the thumb hint
    // hidden, DragAngle from the swipe vector.
    void DisplaySwipeAngle(const engine::Gesture& gesture);
    // The control home; the swipe shot after a recognised swipe (gate open); DragAngle 0.
    void resetPosition();
    // Runs RandomColor.
    void ChangeColor(const engine::Gesture& gesture);
    // The control's own colour becomes an opaque random colour.
    void RandomColor();
    // "Down since :" and the time held (seconds, two decimals) into the text mesh.
    void TimePressed(const engine::Gesture& gesture);
    // `s` into the text mesh (when present), appended to the readout label.
    void ChangeText(const std::string& s);
    // The control's scale back to startScale.
    void ResetScale();

    // The scene's form of the gesture reactions: `control` is the object whose gesture
    // layer fired (its current gesture is read); null means this object.
    void DisplaySwipeAngleOf(engine::GameObject* control);
    void ChangeColorOf(engine::GameObject* control);
    void TimePressedOf(engine::GameObject* control);

    void awake() override;
    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;
    static void registerClassFields();

private:
    // The gesture layer on `control` (or on this object), or null with one logged line.
    const engine::GestureControl* gestureLayer(engine::GameObject* control);
    bool warnedNoGesture_ = false;
};

}  // namespace velmora
