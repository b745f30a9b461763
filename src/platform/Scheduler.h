#pragma once
// Delayed calls by name and timed sequences of behaviours. The engine runs what is due once
// per frame, after the per-frame hooks. Entries added while running wait for the next frame.
// Delayed calls skip owners that were destroyed; sequences die with their owner.
#include <cstdint>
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

    // Runs every due delayed call and resumes every due sequence.
    void run(const GameTime& now);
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

    std::vector<InvokeEntry> invokes_;
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    // Set when an entry was cancelled (or, for a sequence, resumed and perhaps finished)
    // since the list was last swept: most frames nothing leaves, and nothing is swept.
    bool invokesToSweep_ = false;
    bool sequencesToSweep_ = false;
};

}  // namespace velmora::engine
