/*
 * Decides which pose to draw by comparing each animator's write history with the copy taken at the
 * previous show. New writes or a live swing set a start time, and that time keeps the swing on
 * screen. Call endFrame after all the frame's shows, since it drops tracks not marked as shown.
 */
#include "frontend/gl/SwingLatch.h"

#include <algorithm>

#include "frontend/gl/StrikerPose.h"

namespace velmora::frontend {

using engine::Animator;

namespace {

// The parameter whose write starts a swing (the strikers' machine).
constexpr const char* kSwingParameter = "shotFromLeft";

}  // namespace

// With a, b, c seen before and b, c, d now, shift 1 matches two entries, so one write is new. A
// full shift matches trivially and makes everything new.
std::size_t SwingLatch::appended(const std::vector<Animator::ParameterWrite>& before,
                                 std::span<const Animator::ParameterWrite> now) {
    // The smallest shift of the old history that lines up with the start of the new one.
    for (std::size_t shift = 0; shift <= before.size(); ++shift) {
        const std::size_t kept = before.size() - shift;
        if (kept > now.size()) continue;
        if (std::equal(before.begin() + static_cast<std::ptrdiff_t>(shift), before.end(),
                       now.begin()))
            return now.size() - kept;
    }
    return now.size();
}

SwingLatch::Shown SwingLatch::show(const Animator& animator, double now) {
    Track& track = tracks_[&animator];
    track.shown = true;
    const auto history = animator.history();
    const std::size_t fresh = appended(track.seen, history);
    const bool swungSinceLastFrame = std::any_of(
        history.end() - static_cast<std::ptrdiff_t>(fresh), history.end(),
        [](const Animator::ParameterWrite& w) { return w.value && w.name == kSwingParameter; });
    track.seen.assign(history.begin(), history.end());

    if (animator.pose() == engine::PoseKind::Swing) {
        // Backdated to the real start, so a swing cut short continues without a jump.
        track.swingStart = now - animator.stateTime();
        return {engine::PoseKind::Swing, animator.stateTime()};
    }
    if (swungSinceLastFrame) track.swingStart = now;
    const double into = now - track.swingStart;
    if (track.swingStart >= 0.0 && into >= 0.0 && into < StrikerPose::kSwingSeconds)
        return {engine::PoseKind::Swing, static_cast<float>(into)};
    return {animator.pose(), animator.stateTime()};
}

void SwingLatch::endFrame() {
    // Tracks are keyed by address, so a stale one could pass to a new animator.
    std::erase_if(tracks_, [](const auto& entry) { return !entry.second.shown; });
    for (auto& [animator, track] : tracks_) track.shown = false;
}

}  // namespace velmora::frontend
