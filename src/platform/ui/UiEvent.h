#pragma once
// What a button's click, a slider's change or a gesture calls: a list of persistent
// listeners, as a scene wires them ({target behaviour, operation name, argument}, called
// through the behaviour's name table), followed by listeners code adds at run time.
//
// A persistent listener either passes its own fixed argument or, when made with
// addPersistentWithValue, the event's value (a slider's float, a text field's string, a
// drop-down's int). A listener whose target is gone is skipped with a log line; an unknown
// operation is logged by the target; an exception thrown by a listener is logged and the
// remaining listeners still run. A copy (instantiate) keeps the persistent listeners with
// the same targets and drops the run-time ones, which may hold pointers into the original.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Operations.h"
#include "platform/Ref.h"

namespace velmora::engine {

struct PersistentListener {
    Ref<Behaviour> target;
    std::string operation;
    OpArg argument{};
    // Call with the event's value instead of `argument`.
    bool passEventValue = false;
};

class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
    UiEvent& operator=(const UiEvent& other);

    // Calls `target->callOperation(operation, argument)` on every invoke.
    void addPersistent(Ref<Behaviour> target, std::string operation, OpArg argument = {});
    // Calls `target->callOperation(operation, value)` with the value of each invoke.
    void addPersistentWithValue(Ref<Behaviour> target, std::string operation);
    void addListener(std::function<void()> listener);
    void addValueListener(std::function<void(const OpArg&)> listener);
    // Removes the run-time listeners (the persistent ones stay, as in a scene).
    void removeAllListeners() { runtime_.clear(); }
    void removeAllPersistent() { persistent_.clear(); }

    // Calls the persistent listeners in order, then the run-time ones.
    void invoke(const OpArg& value = {}) const;

    const std::vector<PersistentListener>& persistent() const { return persistent_; }
    std::size_t listenerCount() const { return persistent_.size() + runtime_.size(); }
    bool empty() const { return listenerCount() == 0; }

private:
    std::vector<PersistentListener> persistent_;
    std::vector<std::function<void(const OpArg&)>> runtime_;
};

}  // namespace velmora::engine
