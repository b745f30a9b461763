/*
 * Turns touch gestures on a control into a shared swipe angle, a readout and a shot on release.
 * The swipe handler stores the angle and marks the drag; the release handler sends the button
 * home, uses that mark to decide on a shot, then clears both. The start position must have been
 * recorded by awake before a release can restore it. Scene events arrive through wrappers that
 * take a control and read the current gesture from its layer.
 */
#include "match/SimpleActionExample.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/GameManager.h"
#include "match/Player.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/GestureControl.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace velmora {

float SimpleActionExample::DragAngle = 0.0f;

namespace {

std::string twoDecimals(float value) {
    // Room for the longest finite float: a sign, 39 digits, the point and two decimals make 43
    // characters, plus the terminator.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

}  // namespace

void SimpleActionExample::awake() {
    textMesh = gameObject().getComponentInChildren<engine::TextMesh>();
    startScale = transform().localScale();
    // With no button the start position stays zero, which does no harm because the release handler
    // then moves nothing.
    if (engine::GameObject* button = shootBtn.get()) {
        engine::Vec2 anchored{};
        if (const auto* rect = button->getComponent<engine::RectTransform>())
            anchored = rect->anchoredPosition;
        // x and y come from the canvas anchor, but z comes from the transform, since the anchor
        // has only two components; the restore splits them the same way.
        startingPosition = {anchored.x, anchored.y, button->transform().localPosition().z, 0.0f};
    }
}

void SimpleActionExample::DisplaySwipeAngle(const engine::Gesture& gesture) {
    GameManager* gm = GameManager::gameMangaerScript;
    // A missing controller skips only the gravity and the hint; the angle and readout are still
    // updated.
    if (gm) {
        if (engine::GameObject* ball = gm->ball.get())
            if (auto* body = ball->getComponent<engine::Rigidbody>()) body->setUseGravity(true);
        if (engine::GameObject* hint = gm->thumb_anim.get(); hint && hint->activeSelf())
            hint->setActive(false);
    }

    const engine::Vec2 n = gesture.swipeVector.normalized();
    // The factor turns radians into degrees. A swipe of (3, 3) gives 45, one of (0, -2) gives -90,
    // and a zero vector gives 0.
    DragAngle = std::atan2(n.y, n.x) * 57.29578f;

    const std::string readout =
        twoDecimals(DragAngle) + " / " + std::string(gesture.directionName());
    if (engine::TextMesh* mesh = textMesh.get()) mesh->text = readout;
    if (engine::Text* label = text.get()) label->text = readout;
    // The mark is only ever set here, so a later call without a direction does not cancel a swipe
    // already recognised; the release clears it.
    if (gesture.direction != engine::SwipeDirection::None) isADrag = true;
}

void SimpleActionExample::resetPosition() {
    if (engine::GameObject* button = shootBtn.get()) {
        if (auto* rect = button->getComponent<engine::RectTransform>())
            rect->anchoredPosition = {startingPosition.x, startingPosition.y};
        // Read after the anchor is restored, so that writing the position back changes z alone and
        // keeps the restored x and y.
        engine::Vec3 local = button->transform().localPosition();
        local.z = startingPosition.z;
        button->transform().setLocalPosition(local);
    }
    // A release while paused, or without a controller or striker, makes no shot, and the swipe is
    // still forgotten below rather than kept for later.
    if (isADrag) {
        const GameManager* gm = GameManager::gameMangaerScript;
        if (gm && !gm->isPaused)
            if (Player* player = gm->playerStriker()) player->shootq();
    }
    // Cleared only after the shot call, so the swipe's angle is still in place while shootq runs.
    DragAngle = 0.0f;
    isADrag = false;
}

void SimpleActionExample::ChangeColor(const engine::Gesture& /*gesture*/) { RandomColor(); }

void SimpleActionExample::RandomColor() {
    const float r = random().range(0.0f, 1.0f);
    const float g = random().range(0.0f, 1.0f);
    const float b = random().range(0.0f, 1.0f);
    const engine::Color colour{r, g, b, 1.0f};
    // On the screen the control is drawn by its graphic; a 3D control by its mesh.
    if (auto* graphic = gameObject().getComponent<engine::Graphic>())
        graphic->color = colour;
    else if (auto* mesh = gameObject().getComponent<engine::MeshRenderer>())
        mesh->material().color = colour;
}

void SimpleActionExample::TimePressed(const engine::Gesture& gesture) {
    if (engine::TextMesh* mesh = textMesh.get())
        mesh->text = "Down since :" + twoDecimals(gesture.timeHeld);
}

void SimpleActionExample::ChangeText(const std::string& s) {
    // The mesh text is replaced while the label grows: "a" then "b" leaves "b" on the mesh and
    // adds "ab" to the label.
    if (engine::TextMesh* mesh = textMesh.get()) mesh->text = s;
    if (engine::Text* label = text.get()) label->text += s;
}

void SimpleActionExample::ResetScale() { transform().setLocalScale(startScale); }

// ---- The scene's form ----------------------------------------------------------------------

const engine::GestureControl* SimpleActionExample::gestureLayer(engine::GameObject* control) {
    engine::GameObject& on = control ? *control : gameObject();
    const auto* layer = on.getComponent<engine::GestureControl>();
    // One flag serves all three gesture wrappers, so after the first warning later misses on other
    // controls are silent too. The wrappers skip their reaction when this returns null.
    if (!layer && !warnedNoGesture_) {
        warnedNoGesture_ = true;
        engine::logWarning("SimpleActionExample on " + gameObject().name() +
                           ": no gesture layer on " + on.name());
    }
    return layer;
}

void SimpleActionExample::DisplaySwipeAngleOf(engine::GameObject* control) {
    if (const engine::GestureControl* layer = gestureLayer(control))
        DisplaySwipeAngle(layer->currentGesture());
}

void SimpleActionExample::ChangeColorOf(engine::GameObject* control) {
    if (const engine::GestureControl* layer = gestureLayer(control))
        ChangeColor(layer->currentGesture());
}

void SimpleActionExample::TimePressedOf(engine::GameObject* control) {
    if (const engine::GestureControl* layer = gestureLayer(control))
        TimePressed(layer->currentGesture());
}

// ---- Name tables ---------------------------------------------------------------------------

void SimpleActionExample::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    // The gesture reactions take the control whose gesture fired, as the gesture layer's
    // persistent listeners pass it.
    ops.add("DisplaySwipeAngle", this, &SimpleActionExample::DisplaySwipeAngleOf);
    // The scene's name stays the plain one, while the method bound is the form taking a control.
    ops.add("ChangeColor", this, &SimpleActionExample::ChangeColorOf);
    ops.add("TimePressed", this, &SimpleActionExample::TimePressedOf);
    ops.add("resetPosition", this, &SimpleActionExample::resetPosition);
    ops.add("RandomColor", this, &SimpleActionExample::RandomColor);
    ops.add("ChangeText", this, &SimpleActionExample::ChangeText);
    ops.add("ResetScale", this, &SimpleActionExample::ResetScale);
}

void SimpleActionExample::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("startScale", startScale);
    fields.add("isADrag", isADrag);
}

void SimpleActionExample::registerClassFields() {
    // Registered by class name because the angle is static and belongs to no single instance.
    engine::ClassFields::instance().add("SimpleActionExample.DragAngle", DragAngle);
}

}  // namespace velmora
