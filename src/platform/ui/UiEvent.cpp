/*
 * Holds the two listener lists of an interface event and calls them. Scene-wired listeners name an
 * operation on a behaviour; run-time ones are functions, all stored in the form that takes the
 * event's value. invoke works on copies of both lists, so changes made by a listener count from
 * the next invoke.
 */
#include "platform/ui/UiEvent.h"

#include <exception>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace velmora::engine {

UiEvent& UiEvent::operator=(const UiEvent& other) {
    // Without this test, assigning an event to itself would drop its run-time listeners.
    if (this != &other) {
        persistent_ = other.persistent_;
        runtime_.clear();
    }
    return *this;
}

void UiEvent::addPersistent(Ref<Behaviour> target, std::string operation, OpArg argument) {
    persistent_.push_back({std::move(target), std::move(operation), std::move(argument), false});
}

void UiEvent::addPersistentWithValue(Ref<Behaviour> target, std::string operation) {
    persistent_.push_back({std::move(target), std::move(operation), {}, true});
}

void UiEvent::addListener(std::function<void()> listener) {
    // An empty function is dropped here, as calling it in invoke would throw.
    if (listener) runtime_.push_back([fn = std::move(listener)](const OpArg&) { fn(); });
}

void UiEvent::addValueListener(std::function<void(const OpArg&)> listener) {
    if (listener) runtime_.push_back(std::move(listener));
}

void UiEvent::invoke(const OpArg& value) const {
    // Copies: a listener may add or remove listeners, or destroy the element that owns us.
    const std::vector<PersistentListener> persistent = persistent_;
    const auto runtime = runtime_;
    for (const PersistentListener& l : persistent) {
        // Looked up at its turn, so a target destroyed by an earlier listener is skipped.
        Behaviour* target = l.target.get();
        if (!target) {
            logWarning("listener '" + l.operation + "' skipped: its target is gone");
            continue;
        }
        try {
            target->callOperation(l.operation, l.passEventValue ? value : l.argument);
        } catch (const std::exception& e) {
            logError("exception in listener " + target->gameObject().name() + "." + l.operation +
                     ": " + e.what());
        }
    }
    for (const auto& fn : runtime) {
        try {
            fn(value);
        } catch (const std::exception& e) {
            logError(std::string("exception in a user-interface listener: ") + e.what());
        }
    }
}

}  // namespace velmora::engine
