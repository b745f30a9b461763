/*
 * Keeps delayed calls and suspended sequences in two lists and runs those that are due, calls
 * first and then sequences. Cancelling only marks an entry, because the walk goes by index while
 * the code it runs may add or cancel others; marked and finished entries are erased once the walk
 * of their list is over. Adding an entry lowers the earliest-time bounds and a walk ends by
 * rebuilding them, which lets run() pass over frames with nothing due.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace velmora::engine {

namespace {
std::string ownerName(const Behaviour& b) {
    return std::string(b.gameObject().name()) + "." + std::string(b.typeName());
}
}  // namespace

void Scheduler::addInvoke(Behaviour& owner, std::string operation, double due, double period) {
    invokes_.push_back({owner.weak_from_this(), &owner, std::move(operation), due, period, false});
    noteInvoke(due);
}

void Scheduler::noteInvoke(double due) {
    // A call whose time is not a number is never held back, so it bounds nothing.
    earliestInvoke_ = std::isnan(due) ? -kNever : std::min(earliestInvoke_, due);
}

void Scheduler::cancelInvokes(const Behaviour& owner, const std::string* operation) {
    for (auto& e : invokes_)
        if (e.key == &owner && (!operation || e.operation == *operation)) {
            // Marked, not erased: the cancel may come from a call that runDue is making, and
            // erasing would shift the entries it has yet to visit.
            e.cancelled = true;
            invokesToSweep_ = true;
        }
}

bool Scheduler::isInvoking(const Behaviour& owner, const std::string& operation) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.key == &owner && e.operation == operation && !e.owner.expired();
    });
}

void Scheduler::schedule(SequenceEntry& e, const GameTime& now) {
    e.wait = e.sequence.pendingWait();
    // Even seconds(0) taken in frame 10 resumes in frame 11 at the earliest.
    e.minFrame = now.frameCount + 1;
    switch (e.wait.kind) {
        case WaitKind::GameSeconds:
            e.resumeAt = now.time + e.wait.seconds;
            break;
        case WaitKind::RealSeconds:
            e.resumeAt = now.realtimeSinceStartup + e.wait.seconds;
            break;
        default:
            e.resumeAt = 0.0;
            break;
    }
}

bool Scheduler::due(const SequenceEntry& e, const GameTime& now) {
    if (now.frameCount < e.minFrame) return false;
    switch (e.wait.kind) {
        case WaitKind::GameSeconds:
            // With a wait ending at 1.0, an accumulated time of 0.9999995 counts as reached.
            return now.time + kTimeEpsilon >= e.resumeAt;
        case WaitKind::RealSeconds:
            return now.realtimeSinceStartup + kTimeEpsilon >= e.resumeAt;
        default:
            return true;
    }
}

void Scheduler::addSequence(Behaviour& owner, Sequence sequence, const GameTime& now) {
    if (sequence.done()) return;
    auto e = std::make_unique<SequenceEntry>();
    e->owner = owner.weak_from_this();
    e->key = &owner;
    e->sequence = std::move(sequence);
    schedule(*e, now);
    noteSequence(*e);
    sequences_.push_back(std::move(e));
}

// The bounds may come from different entries, so together they can pass when no single sequence is
// due; that costs a walk and nothing else.
void Scheduler::noteSequence(const SequenceEntry& e) {
    earliestSequenceFrame_ = std::min(earliestSequenceFrame_, e.minFrame);
    switch (e.wait.kind) {
        case WaitKind::GameSeconds:
            earliestSequenceGame_ = std::min(earliestSequenceGame_, e.resumeAt);
            break;
        case WaitKind::RealSeconds:
            earliestSequenceReal_ = std::min(earliestSequenceReal_, e.resumeAt);
            break;
        default:
            sequenceOnFrameOnly_ = true;
            break;
    }
}

// Starts again from never, since noting an entry can only lower a bound and those of entries that
// left would otherwise stay.
void Scheduler::findEarliest() {
    earliestInvoke_ = kNever;
    for (const InvokeEntry& e : invokes_)
        if (!e.cancelled) noteInvoke(e.due);
    earliestSequenceFrame_ = std::numeric_limits<std::int64_t>::max();
    earliestSequenceGame_ = kNever;
    earliestSequenceReal_ = kNever;
    sequenceOnFrameOnly_ = false;
    for (const auto& e : sequences_)
        if (!e->cancelled && !e->sequence.done()) noteSequence(*e);
}

void Scheduler::stopSequences(const Behaviour& owner) {
    for (auto& e : sequences_)
        if (e->key == &owner) {
            // The owner may be stopping the very sequence that is running; its coroutine frame
            // must last until resume() returns, so the sweep destroys it later.
            e->cancelled = true;
            sequencesToSweep_ = true;
        }
}

std::size_t Scheduler::sequenceCount(const Behaviour& owner) const {
    return static_cast<std::size_t>(std::count_if(
        sequences_.begin(), sequences_.end(),
        [&](const auto& e) { return e->key == &owner && !e->cancelled && !e->sequence.done(); }));
}

void Scheduler::runDue(const GameTime& now) {
    const bool invokesLooked = invokeMayBeDue(now);
    const bool sequencesLooked = sequenceMayBeDue(now);
    // Fixed before the first call, so calls added by a running one wait for the next frame even
    // when already due.
    const std::size_t invokeCount = invokesLooked ? invokes_.size() : 0;
    for (std::size_t i = 0; i < invokeCount; ++i) {
        if (invokes_[i].cancelled || now.time + kTimeEpsilon < invokes_[i].due) continue;
        auto owner = std::static_pointer_cast<Behaviour>(invokes_[i].owner.lock());
        if (!owner || owner->isDestroyed()) {
            invokes_[i].cancelled = true;
            invokesToSweep_ = true;
            continue;
        }
        // Copied because the operation may add calls, and a growing vector would move the entry
        // away.
        const std::string op = invokes_[i].operation;
        if (invokes_[i].period > 0.0) {
            // Steps from the due time, not from now, and once per walk: due 1.0 with period 0.5 at
            // time 2.1 becomes 1.5, so it fires again next frame.
            invokes_[i].due += invokes_[i].period;
        } else {
            invokes_[i].cancelled = true;
            invokesToSweep_ = true;
        }
        try {
            owner->callOperation(op);
        } catch (const std::exception& ex) {
            logError("exception in delayed call " + ownerName(*owner) + "." + op + ": " +
                     ex.what());
        }
    }
    if (invokesToSweep_) {
        invokesToSweep_ = false;
        std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
    }

    // Counted after the calls ran, so a sequence one of them started is walked too, but its
    // minFrame holds it back this frame.
    const std::size_t seqCount = sequencesLooked ? sequences_.size() : 0;
    for (std::size_t i = 0; i < seqCount; ++i) {
        // The reference stays valid while resume() adds sequences: the vector may reallocate, but
        // the entries it points to do not move.
        SequenceEntry& e = *sequences_[i];
        if (e.cancelled || !due(e, now)) continue;
        auto owner = std::static_pointer_cast<Behaviour>(e.owner.lock());
        sequencesToSweep_ = true;  // cancelled here, or resumed and perhaps done
        if (!owner || owner->isDestroyed()) {
            e.cancelled = true;
            continue;
        }
        try {
            e.sequence.resume();
        } catch (const std::exception& ex) {
            logError("exception in a sequence of " + ownerName(*owner) + ": " + ex.what());
            // A repeating call stays scheduled after throwing; a sequence that threw is dropped.
            e.cancelled = true;
        }
        // The owner may have stopped its sequences (or been destroyed) while this one ran.
        if (!e.cancelled && !e.sequence.done()) schedule(e, now);
    }
    if (sequencesToSweep_) {
        sequencesToSweep_ = false;
        std::erase_if(sequences_, [](const auto& e) { return e->cancelled || e->sequence.done(); });
    }
    // Calls and sequences added while these ran are in the lists, and count too.
    if (invokesLooked || sequencesLooked) findEarliest();
}

void Scheduler::clear() {
    invokes_.clear();
    sequences_.clear();
    findEarliest();
}

}  // namespace velmora::engine
