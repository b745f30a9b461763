/*
 * Links a behaviour to the scene and the scheduler. Enabling and disabling update the scene and
 * run the matching hook, delayed calls and sequences are queued with this behaviour as owner, and
 * operation names are resolved through a table built on first use.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace velmora::engine {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (hasOwner()) scene().activityChanged();
    if (enabled && hasOwner()) scene().setStartsPending(true);
    // Before awake, or while hidden, only the setting is stored and no hook runs from here.
    if (!awoken_ || isDestroyed() || !gameObject().activeInHierarchy()) return;
    if (enabled && !enableNotified_) {
        // Set before the hook runs, so a nested setEnabled() sees the new state; onDisable here
        // needs an earlier onEnable to pair with.
        enableNotified_ = true;
        engine().guarded(*this, "onEnable", [this] { onEnable(); });
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        engine().guarded(*this, "onDisable", [this] { onDisable(); });
    }
}

void Behaviour::invoke(const std::string& operation, float delaySeconds) {
    // The due time is absolute: a delay of 2.5 at game time 10 falls due at 12.5. The final 0.0
    // means no repeat.
    engine().scheduler().addInvoke(*this, operation, engine().time().time + delaySeconds, 0.0);
}

void Behaviour::invokeRepeating(const std::string& operation, float firstDelaySeconds,
                                float periodSeconds) {
    // A period of zero would fire every frame forever; treat it as a single call.
    engine().scheduler().addInvoke(*this, operation, engine().time().time + firstDelaySeconds,
                                   periodSeconds > 0.0f ? periodSeconds : 0.0);
}

// A null name cancels every pending call of this behaviour.
void Behaviour::cancelInvoke() { engine().scheduler().cancelInvokes(*this, nullptr); }
void Behaviour::cancelInvoke(const std::string& operation) {
    engine().scheduler().cancelInvokes(*this, &operation);
}
bool Behaviour::isInvoking(const std::string& operation) const {
    return engine().scheduler().isInvoking(*this, operation);
}

void Behaviour::startSequence(Sequence sequence) {
    // Comes first so that a failure already held by the sequence reaches the caller, even when the
    // object is hidden.
    sequence.rethrowIfFailed();
    if (isDestroyed() || !gameObject().activeInHierarchy()) {
        logWarning("sequence of hidden object " + gameObject().name() + " not started");
        return;
    }
    engine().scheduler().addSequence(*this, std::move(sequence), engine().time());
}

void Behaviour::stopAllSequences() {
    if (hasOwner()) engine().scheduler().stopSequences(*this);
}

const Operations& Behaviour::operations() {
    // exposeOperations() runs once per instance, so operations must not depend on state that
    // changes later.
    if (!opsBuilt_) {
        ops_ = {};
        exposeOperations(ops_);
        opsBuilt_ = true;
    }
    return ops_;
}

bool Behaviour::callOperation(std::string_view name, const OpArg& arg) {
    const Operation* op = operations().find(name);
    if (!op) {
        logError("no operation '" + std::string(name) + "' on " + gameObject().name() + " (" +
                 std::string(typeName()) + ")");
        return false;
    }
    op->call(arg);
    return true;
}

}  // namespace velmora::engine
