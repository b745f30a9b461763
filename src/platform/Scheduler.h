#pragma once
// Delayed calls by name and timed sequences of behaviours. The engine runs what is due once
// per frame, after the per-frame hooks. Entries added while running wait for the next frame.
// Delayed calls skip owners that were destroyed; sequences die with their owner.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameTime.h"
#include "platform/Sequence.h"

namespace velmora::engine {

class Behaviour;
class Component;

class Scheduler {
public:
    // Calls `operation` of `owner` at game time `due`, then every `period` seconds when
    // period > 0.
    void addInvoke(Behaviour& owner, std::string operation, double due, double period);
    // Cancels the owner's delayed calls (all of them when `operation` is null).
    void cancelInvokes(const Behaviour& owner, const std::string* operation);
    bool isInvoking(const Behaviour& owner, const std::string& operation) const;

    // Takes a sequence that already ran to its first wait.
    void addSequence(Behaviour& owner, Sequence sequence, const GameTime& now);
    void stopSequences(const Behaviour& owner);
    std::size_t sequenceCount(const Behaviour& owner) const;

    // Runs every due delayed call and resumes every due sequence. Most frames nothing is
    // due and nothing ended: then the lists are not walked at all.
    void run(const GameTime& now) {
        if (invokeMayBeDue(now) || sequenceMayBeDue(now) || invokesToSweep_ || sequencesToSweep_)
            runDue(now);
    }
    // Drops everything (scene unload of non-persistent owners is handled by ownership).
    void clear();
    // Delayed calls and sequences held: after a run, only those that may still run.
    std::size_t entriesHeld() const { return invokes_.size() + sequences_.size(); }

private:
    struct InvokeEntry {
        std::weak_ptr<Component> owner;
        const Behaviour* key = nullptr;
        std::string operation;
        double due = 0.0;
        double period = 0.0;
        bool cancelled = false;
    };
    struct SequenceEntry {
        std::weak_ptr<Component> owner;
        const Behaviour* key = nullptr;
        Sequence sequence;
        WaitRequest wait;
        double resumeAt = 0.0;
        std::int64_t minFrame = 0;
        bool cancelled = false;
    };
    static void schedule(SequenceEntry& e, const GameTime& now);
    static bool due(const SequenceEntry& e, const GameTime& now);
    // Waits compare against accumulated frame times; this keeps "1 s at 60 frames per
    // second" at exactly 60 frames despite rounding.
    static constexpr double kTimeEpsilon = 1e-6;
    void runDue(const GameTime& now);
    // Whether some entry may be due: a look at the earliest times below instead of a walk.
    bool invokeMayBeDue(const GameTime& now) const {
        return now.time + kTimeEpsilon >= earliestInvoke_;
    }
    bool sequenceMayBeDue(const GameTime& now) const {
        if (now.frameCount < earliestSequenceFrame_) return false;
        return sequenceOnFrameOnly_ || now.time + kTimeEpsilon >= earliestSequenceGame_ ||
               now.realtimeSinceStartup + kTimeEpsilon >= earliestSequenceReal_;
    }
    void noteInvoke(double due);
    void noteSequence(const SequenceEntry& e);
    void findEarliest();

    std::vector<InvokeEntry> invokes_;
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    // Set when an entry was cancelled (or, for a sequence, resumed and perhaps finished)
    // since the list was last swept: most frames nothing leaves, and nothing is swept.
    bool invokesToSweep_ = false;
    bool sequencesToSweep_ = false;
    // No entry is due before these: the earliest call time, and for the sequences the
    // earliest frame and the earliest game and real times of those waiting on a clock (a
    // wait for the next frame is due at its frame). Kept low rather than exact: a cancel
    // leaves them, and a frame that finds nothing due sets them again.
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    double earliestInvoke_ = kNever;
    std::int64_t earliestSequenceFrame_ = std::numeric_limits<std::int64_t>::max();
    double earliestSequenceGame_ = kNever;
    double earliestSequenceReal_ = kNever;
    bool sequenceOnFrameOnly_ = false;
};

}  // namespace velmora::engine
