#include "match/ReplayPlayer.h"

#include <algorithm>
#include <cmath>

#include "game/GameManager.h"
#include "match/RallyRecorder.h"
#include "platform/GameTime.h"
#include "platform/anim/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RefHelpers.h"

namespace velmora {

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

constexpr float kDegrees = 3.14159265f / 180.0f;
// A sample counts as reached this close before its time, so a clock summed from frame
// times does not fall one frame short of it.
constexpr double kTimeSlack = 1e-6;

// Normalised linear blend: the turn of a frame is close to the one before it.
Quat blend(Quat a, Quat b, float t) {
    // q and -q are the same turn, so a negative dot product means b is flipped to blend along the
    // shorter way.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    const float sign = dot < 0.0f ? -1.0f : 1.0f;
    Quat q;
    q.x = a.x + (sign * b.x - a.x) * t;
    q.y = a.y + (sign * b.y - a.y) * t;
    q.z = a.z + (sign * b.z - a.z) * t;
    q.w = a.w + (sign * b.w - a.w) * t;
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // After the flip two unit turns blend to a length of at least about 0.707, so only degenerate
    // input gets here; returning b avoids dividing by zero.
    if (n <= 0.0f) return b;
    q.x /= n;
    q.y /= n;
    q.z /= n;
    q.w /= n;
    return q;
}

void place(const engine::Ref<GameObject>& object, const RallyRecorder::Pose& a,
           const RallyRecorder::Pose& b, float t) {
    if (GameObject* o = object.get()) {
        o->transform().setPosition(engine::lerp(a.position, b.position, t));
        o->transform().setRotation(blend(a.rotation, b.rotation, t));
    }
}

// The stand-in's model takes the recorded parameters; only changes are written.
void animate(const engine::Ref<GameObject>& standIn, std::uint32_t bits) {
    GameObject* o = standIn.get();
    engine::Animator* animator = o ? o->getComponentInChildren<engine::Animator>() : nullptr;
    if (!animator) return;
    const auto& names = animator->machine().parameters;
    for (std::size_t k = 0; k < names.size() && k < 32; ++k) {
        const bool on = (bits >> k) & 1u;
        if (animator->getBool(names[k]) != on) animator->setBool(names[k], on);
    }
}

void collectRenderers(GameObject& o, std::vector<engine::Renderer*>& out) {
    for (const auto& c : o.components())
        if (auto* r = dynamic_cast<engine::Renderer*>(c.get())) out.push_back(r);
    for (GameObject* child : o.children()) collectRenderers(*child, out);
}

}  // namespace

void ReplayPlayer::start() {
    const engine::Ref<GameObject>* standIns[] = {&replayShuttle, &replayPlayer, &replayOpponent};
    for (std::size_t k = 0; k < 3; ++k)
        if (const GameObject* o = standIns[k]->get())
            homes_[k] = {o->transform().position(), o->transform().rotation()};
    showStandIns(false);
    engine::setShown(replayView, false);
    engine::setShown(replayButton, false);
    engine::setShown(pauseReplayButton, false);
}

bool ReplayPlayer::pointPlayed() const {
    const RallyRecorder* r = recorder.get();
    // A point of this match has been played (a new match starts with no replay); one just
    // scored counts while its track runs its tail.
    return r && (r->hasRally() || r->inTail()) && !watching &&
           GameManager::playerScore + GameManager::opponentScore > 0;
}

void ReplayPlayer::play() {
    RallyRecorder* r = recorder.get();
    // A point just scored (the pause opened during the track's tail) is the one to show.
    if (r && r->inTail()) r->finishRally();
    if (watching || !r || !r->hasRally()) return;
    // The win loop is closed first, so its hidden renderers are restored before begin saves their
    // state again.
    if (behindWinDialog) end();
    GameManager* gm = GameManager::instance;
    engine::GameTime& t = time();
    // froze_ tells end whether this replay stopped the clock. From a running game at scale 1 it is
    // true and 1 comes back at the end; from the pause the scale is already 0, froze_ is false and
    // the game stays frozen.
    timeScaleBefore_ = t.timeScale;
    froze_ = t.timeScale != 0.0f;
    t.timeScale = 0.0f;
    coveredPause_ = gm && engine::showing(gm->dialogs.pauseDialog);
    if (coveredPause_) engine::setShown(gm->dialogs.pauseDialog, false);
    engine::setShown(replayButton, false);
    watching = true;
    coverScreens(true);
    begin(0, false);
    engine::setShown(replayView, true);
}

// Affects a watched replay only; the loop behind the win dialog goes on until the dialog closes.
void ReplayPlayer::skip() {
    if (watching) end();
}

void ReplayPlayer::begin(std::size_t first, bool looped) {
    first_ = first;
    looped_ = looped;
    clock_ = 0.0;
    hold_ = 0.0f;
    replayFrame = 0;
    // The orbit starts where the match camera stands, so the view turns from it.
    if (const GameManager* gm = GameManager::instance) {
        if (const GameObject* cam = gm->cameraMain.get(); cam && cam->activeInHierarchy()) {
            // The inverse of placeCamera: each axis is divided by its own half-length before the
            // angle is taken. An offset of orbitWidth along x gives atan2(1, 0), so 90 degrees.
            // Only the direction carries over; height and distance come from the orbit.
            const Vec3 from = cam->transform().position() - orbitCentre;
            orbitAngle = std::atan2(from.x / orbitWidth, from.z / orbitRadius) / kDegrees;
        }
    }
    hideMatchVisuals();
    showStandIns(true);
    pose();
}

void ReplayPlayer::end() {
    showStandIns(false);
    engine::setShown(replayView, false);
    restoreMatchVisuals();
    coverScreens(false);
    // The stand-ins wait where they were built, at rest.
    const engine::Ref<GameObject>* standIns[] = {&replayShuttle, &replayPlayer, &replayOpponent};
    for (std::size_t k = 0; k < 3; ++k) {
        if (GameObject* o = standIns[k]->get()) {
            o->transform().setPosition(homes_[k].position);
            o->transform().setRotation(homes_[k].rotation);
        }
    }
    animate(replayPlayer, 0);
    animate(replayOpponent, 0);
    if (GameObject* trail = replayTrail.get())
        if (auto* line = trail->getComponent<engine::LineRenderer>()) line->positions.clear();
    // Only a watched replay changed the time scale and the pause dialog, so the win loop skips
    // this part.
    if (watching) {
        GameManager* gm = GameManager::instance;
        // With the pause dialog covered by play, a pause was already there and is shown again
        // below; otherwise a dialog showing now was opened during the replay. The time scale is
        // put back only if it is still 0, so a value set by other code in between is kept.
        const bool pausedMeanwhile =
            !coveredPause_ && gm && engine::showing(gm->dialogs.pauseDialog);
        if (coveredPause_ && gm) engine::setShown(gm->dialogs.pauseDialog, true);
        // A pause opened during the replay keeps the game frozen.
        if (froze_ && !pausedMeanwhile && time().timeScale == 0.0f)
            time().timeScale = timeScaleBefore_;
    }
    watching = false;
    behindWinDialog = false;
    froze_ = false;
    coveredPause_ = false;
    // Comes after the flags are cleared, because pointPlayed refuses every offer while watching is
    // true.
    refreshOffers();
}

void ReplayPlayer::hideMatchVisuals() {
    // A second call would save the renderers as disabled and lose their real state, so a filled
    // list is left alone.
    if (!hidden_.empty()) return;
    std::vector<engine::Renderer*> renderers;
    for (const auto& visual : matchVisuals)
        if (GameObject* o = visual.get()) collectRenderers(*o, renderers);
    for (engine::Renderer* r : renderers) {
        // The earlier state is kept with each renderer, so one that was already off stays off
        // after the replay.
        hidden_.push_back({r, r->enabled()});
        r->setEnabled(false);
    }
}

void ReplayPlayer::restoreMatchVisuals() {
    for (const Hidden& h : hidden_) h.renderer->setEnabled(h.enabled);
    hidden_.clear();
}

void ReplayPlayer::coverScreens(bool cover) {
    if (!cover) {
        for (const auto& [canvas, enabled] : covered_) canvas->setEnabled(enabled);
        covered_.clear();
        return;
    }
    // Same rule as for the renderers: the saved states are taken once and hold until the screens
    // are uncovered.
    if (!covered_.empty()) return;
    auto hold = [this](engine::Behaviour& b) {
        covered_.emplace_back(&b, b.enabled());
        b.setEnabled(false);
    };
    for (const auto& o : coveredCanvases)
        if (const GameObject* object = o.get())
            if (auto* canvas = object->getComponent<engine::Canvas>()) hold(*canvas);
    // Only behaviours on the listed object itself are held, not those on its children.
    for (const auto& o : heldWhileWatching)
        if (const GameObject* object = o.get())
            for (const auto& c : object->components())
                if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) hold(*b);
}

void ReplayPlayer::showStandIns(bool shown) {
    for (const auto* o :
         {&replayShuttle, &replayPlayer, &replayOpponent, &replayCamera, &replayTrail})
        engine::setShown(*o, shown);
}

void ReplayPlayer::pose() {
    const RallyRecorder* r = recorder.get();
    if (!r || r->lastRally().size() <= first_) return;
    const RallyRecorder::Track& track = r->lastRally();
    // Example: samples at 10.0, 10.1 and 10.2 s with first_ 0 and clock_ 0.15 give now as about
    // 10.15. The first later sample is index 2, so i is 1, j is 2 and the blend is 0.5. On the
    // last sample i equals j, the span is 0 and the blend is 0.
    const double t0 = track[first_].time;
    const double now = t0 + clock_ + kTimeSlack;
    // The last sample at or before now, and the blend toward the next.
    auto after =
        std::upper_bound(track.begin() + static_cast<std::ptrdiff_t>(first_), track.end(), now,
                         [](double at, const RallyRecorder::Sample& s) { return at < s.time; });
    const std::size_t i = static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(first_), after - track.begin() - 1));
    const std::size_t j = std::min(i + 1, track.size() - 1);
    const RallyRecorder::Sample& a = track[i];
    const RallyRecorder::Sample& b = track[j];
    // The slack is taken off again here: it decides which sample counts as reached, not how far
    // the blend has gone. A sample picked slightly early is clamped to 0.
    const double span = b.time - a.time;
    const float blendT =
        span > 0.0 ? static_cast<float>(std::clamp((now - kTimeSlack - a.time) / span, 0.0, 1.0))
                   : 0.0f;
    replayFrame = static_cast<int>(i - first_);
    place(replayShuttle, a.shuttle, b.shuttle, blendT);
    place(replayPlayer, a.player, b.player, blendT);
    place(replayOpponent, a.opponent, b.opponent, blendT);
    // Flags are on or off and cannot be blended, so they change when their sample is reached.
    animate(replayPlayer, a.playerAnimation);
    animate(replayOpponent, a.opponentAnimation);

    // The trail: from the shuttle back along its recorded path.
    if (GameObject* trail = replayTrail.get()) {
        if (auto* line = trail->getComponent<engine::LineRenderer>()) {
            std::vector<Vec3> points;
            points.push_back(engine::lerp(a.shuttle.position, b.shuttle.position, blendT));
            // Walks from i down to first_: with i at 5 and first_ at 3 it visits 5, 4 and 3. Times
            // only fall on the way back, so the first sample that is too old ends the search.
            for (std::size_t k = i + 1; k-- > first_;) {
                if (track[k].time < a.time - kTrailSeconds) break;
                points.push_back(track[k].shuttle.position);
            }
            line->setPositions(std::move(points));
        }
    }
    placeCamera();
}

void ReplayPlayer::placeCamera() {
    GameObject* cam = replayCamera.get();
    if (!cam) return;
    // At angle 0 the eye is on the +z side at orbitRadius, at 90 on the +x side at orbitWidth, so
    // the path is an ellipse when the two differ.
    const float a = orbitAngle * kDegrees;
    const Vec3 eye =
        orbitCentre + Vec3{std::sin(a) * orbitWidth, orbitHeight, std::cos(a) * orbitRadius};
    cam->transform().setPosition(eye);
    // Behind the win dialog the camera looks past the court, so the rally shows beside the
    // dialog's card rather than under it.
    const Quat aside = Quat::angleAxis(behindWinDialog ? kWinLookAsideDegrees : 0.0f, Vec3::up());
    cam->transform().setRotation(Quat::lookRotation(orbitCentre - eye) * aside);
}

void ReplayPlayer::refreshOffers() {
    const GameManager* gm = GameManager::instance;
    // pointPlayed is true only with a recorder set, so testing it first guards the recorder-> uses
    // below.
    const bool played = pointPlayed();
    // The offer stands between the point and the next serve.
    engine::setShown(replayButton, played && (!recorder->recording || recorder->inTail()) && gm &&
                                       engine::showing(gm->gamePlayUI));
    engine::setShown(pauseReplayButton, played);
}

void ReplayPlayer::update() {
    const GameManager* gm = GameManager::instance;
    const RallyRecorder* r = recorder.get();
    // The winning rally behind the win dialog, for as long as the dialog shows.
    const bool winShowing = gm && engine::showing(gm->dialogs.youWinDialog);
    if (!watching) {
        if (winShowing && !behindWinDialog && r && r->hasRally()) {
            const RallyRecorder::Track& track = r->lastRally();
            // The search stops at the last sample at the latest, so first is a valid index; a
            // track shorter than the loop starts at 0.
            const double from = track.back().time - kWinLoopSeconds;
            std::size_t first = 0;
            while (first + 1 < track.size() && track[first].time < from) ++first;
            behindWinDialog = true;
            begin(first, true);
        } else if (!winShowing && behindWinDialog) {
            end();
        }
    }
    refreshOffers();
    if (!watching && !behindWinDialog) return;

    // Real seconds: the game itself is frozen.
    const float dt = time().unscaledDeltaTime;
    orbitAngle = std::fmod(orbitAngle + kOrbitDegreesPerSecond * dt, 360.0f);
    // A single sample, or a track that no longer reaches first_, gives length 0: the clock stays
    // put and only the hold time runs.
    const double length = r && r->lastRally().size() > first_
                              ? r->lastRally().back().time - r->lastRally()[first_].time
                              : 0.0;
    if (clock_ >= length) {
        hold_ += dt;
        if (hold_ >= kHoldSeconds) {
            if (looped_) {
                clock_ = 0.0;
                hold_ = 0.0f;
            } else {
                end();
                return;
            }
        }
    } else {
        // Capped at the length so the final pose is reached exactly: 1.99 plus a step of 0.05 in a
        // 2.0 s track gives 2.0, and the hold starts on the next frame.
        clock_ = std::min(length, clock_ + static_cast<double>(playbackSpeed * dt));
    }
    pose();
}

void ReplayPlayer::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("play", this, &ReplayPlayer::play);
    ops.add("skip", this, &ReplayPlayer::skip);
}

void ReplayPlayer::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("watching", watching);
    fields.add("behindWinDialog", behindWinDialog);
    fields.add("playbackSpeed", playbackSpeed);
    fields.add("replayFrame", replayFrame);
    fields.add("orbitAngle", orbitAngle);
}

}  // namespace velmora
