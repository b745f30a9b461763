/*
 * Owns the scene's objects and takes their components through attaching, waking, hiding and
 * destruction. While the scene is being built, new behaviours are only enlisted; goLive then
 * attaches and wakes them, and later arrivals get both at once. Destruction is deferred: destroy
 * marks or schedules an object, flushDestroyedNow runs its last hooks, and dropDestroyed frees it.
 * The behaviour lists hold raw pointers into memory the objects own, so they must be purged before
 * the objects go.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <atomic>  // Required for: std::atomic

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velmora::engine {

Scene::~Scene() {
    // No hooks here: the engine is going away around us.
    for (auto& o : objects_) o->markDestroyed();
}

// One counter for the whole process, so no two scenes are handed the same slot.
std::size_t Scene::nextCacheSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Increments before returning, so the first generation is 1, where the first cache slot is 0.
std::uint64_t Scene::nextGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    if (parent) ref.setParent(parent, false);
    return ref;
}

GameObject* Scene::find(std::string_view name) const {
    // Objects stand in creation order, so the oldest match wins. Destroyed ones stay listed until
    // dropDestroyed and must be skipped; inactive ones are found like the rest.
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAll(std::string_view name) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) out.push_back(o.get());
    return out;
}

void Scene::dropDestroyed() {
    changed();
    // Behaviours first: their memory goes with their objects.
    std::erase_if(behaviours_, [](const Behaviour* b) { return b->isDestroyed(); });
    std::erase_if(unstarted_, [](const Behaviour* b) { return b->isDestroyed(); });
    for (auto* lists : {hookLists_, unwatchedHookLists_})
        for (int index = 0; index < 4; ++index)
            std::erase_if(lists[index], [](const Behaviour* b) { return b->isDestroyed(); });
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

void Scene::notifyAttached(Component& c, GameObject& owner) {
    changed();
    if (auto* b = c.asBehaviour()) {
        enlist(b);
    }
    // During a build the component stays unattached, and goLive picks it up by its attached_ flag.
    if (!live_) return;
    c.attached_ = true;
    c.onAttach();
    if (auto* b = c.asBehaviour()) {
        if (owner.activeInHierarchy()) wake(*b);
    }
}

void Scene::enlist(Behaviour* b) {
    // Sequence numbers only grow, which gives enlistHooks a creation order to sort by.
    b->sequence_ = nextSequence_++;
    behaviours_.push_back(b);
    unstarted_.push_back(b);
    startsPending_ = true;
}

void Scene::enlistHooks(Behaviour* b) {
    // Hooks the class never overrides need no place in their lists.
    b->unusedHooks_ |= b->hooksLeftUnused();
    const bool watchedOnly = b->onlyForEyes();
    for (int index = 0; index < 4; ++index) {
        // Each hook is one bit, its position being the list index: index 2 tests bit value 4.
        if (!b->usesHook(static_cast<Behaviour::Hook>(1u << index))) continue;
        for (auto* lists : {hookLists_, unwatchedHookLists_}) {
            if (lists == unwatchedHookLists_ && watchedOnly) continue;
            auto& list = lists[index];
            // Keeps the list in creation order even when an older behaviour joins late: sequence 5
            // entering 3, 7, 9 lands before 7.
            auto at = std::upper_bound(
                list.begin(), list.end(), b->sequence_,
                [](std::uint64_t seq, const Behaviour* x) { return seq < x->sequence_; });
            list.insert(at, b);
        }
    }
}

void Scene::wake(Behaviour& b) {
    if (b.isDestroyed() || !b.gameObject().activeInHierarchy()) return;
    if (!b.awoken_) {
        // Set before the call, so a wake reached again from inside awake does not run it twice.
        b.awoken_ = true;
        engine_->guarded(b, "awake", [&b] { b.awake(); });
    }
    // The active state is asked again because awake may have hidden the object or disabled the
    // behaviour.
    if (b.enabled_ && !b.enableNotified_ && b.gameObject().activeInHierarchy()) {
        b.enableNotified_ = true;
        engine_->guarded(b, "onEnable", [&b] { b.onEnable(); });
    }
    // Showing an object wakes its started behaviours too; only one that may now start sends
    // the engine through the waiting list (the others there could not start before either).
    if (!b.started_ && b.awoken_ && b.isActiveAndEnabled()) startsPending_ = true;
}

void Scene::hide(Behaviour& b) {
    // onDisable is sent only to a behaviour that was told onEnable, so the two stay paired.
    if (b.enableNotified_) {
        b.enableNotified_ = false;
        engine_->guarded(b, "onDisable", [&b] { b.onDisable(); });
    }
    // Sequences stop even if onEnable never ran. Pending invokes are left alone here; destroyNow
    // cancels those.
    engine_->scheduler().stopSequences(b);
}

void Scene::beginBuild(std::string name) {
    name_ = std::move(name);
    live_ = false;
}

void Scene::goLive() {
    // Set first, so components added by the hooks below are attached and woken by notifyAttached.
    live_ = true;
    // Attach every component first (physics bodies, renderers), then wake behaviours in
    // creation order, so awake sees a complete scene.
    std::vector<GameObject*> snapshot;
    // Hooks may create objects, which would invalidate iterators into objects_; the objects
    // themselves do not move.
    for (const auto& o : objects_) snapshot.push_back(o.get());
    for (GameObject* o : snapshot)
        for (const auto& c : o->components_)
            if (!c->attached_) {
                c->attached_ = true;
                c->onAttach();
            }
    for (GameObject* o : snapshot)
        for (const auto& c : std::vector<std::shared_ptr<Component>>(o->components_))
            if (auto* b = c->asBehaviour()) wake(*b);
}

// Copies an object and its children without running attach or wake hooks, so instantiate can place
// the finished tree first.
GameObject& Scene::cloneRecursive(const GameObject& original, GameObject* parent) {
    changed();
    GameObject& copy = createObject(original.name_, nullptr);
    copy.active_ = original.active_;
    copy.refreshHierarchyFlags();
    copy.transform_.setLocalPosition(original.transform_.localPosition());
    copy.transform_.setLocalRotation(original.transform_.localRotation());
    copy.transform_.setLocalScale(original.transform_.localScale());
    if (parent) copy.setParent(parent, false);
    for (const auto& c : original.components_) {
        // A component whose clone is null is left out of the copy.
        if (auto cc = c->clone()) {
            // Wired by hand rather than through notifyAttached, which would attach and wake it at
            // once in a live scene.
            cc->owner_ = &copy;
            cc->transform_ = &copy.transform_;
            cc->ownerDestroyed_ = false;
            cc->engine_ = engine_;
            cc->attached_ = false;
            if (auto* b = cc->asBehaviour()) {
                enlist(b);
            }
            copy.components_.push_back(std::move(cc));
        }
    }
    for (const GameObject* child : original.children_) cloneRecursive(*child, &copy);
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    GameObject& root = cloneRecursive(original, nullptr);
    // Placed before attaching, because a body or shape takes its starting pose from the transform
    // in onAttach. Children keep their local offsets and follow the root.
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    // In a scene still being built, the copies wait for goLive.
    if (live_) {
        std::vector<GameObject*> subtree;
        collectSubtree(root, subtree);
        // Two passes, so every component of the copy is attached before any awake can look at it.
        for (GameObject* o : subtree)
            for (const auto& c : o->components_) {
                c->attached_ = true;
                c->onAttach();
            }
        for (GameObject* o : subtree)
            for (const auto& c : o->components_)
                if (auto* b = c->asBehaviour()) wake(*b);
    }
    return root;
}

void Scene::collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    // Parents come before their children, so hooks run from the root down.
    out.push_back(&root);
    for (GameObject* c : root.children_) collectSubtree(*c, out);
}

void Scene::destroy(GameObject& object, float delaySeconds) {
    if (object.destroyed_) return;
    if (delaySeconds > 0.0f) {
        // A weak reference, so the timer neither keeps the object alive nor dangles if it goes
        // sooner.
        timedDestroys_.push_back({object.weak_from_this(), engine_->time().time + delaySeconds});
        return;
    }
    object.pendingDestroy_ = true;
    anyPendingDestroy_ = true;
}

void Scene::markPersistent(GameObject& object) {
    if (object.parent_) {
        logWarning("only a root object can survive scene loads: " + object.name_);
        return;
    }
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    // Covers the descendants present now.
    for (GameObject* o : subtree) o->persistent_ = true;
}

// Runs the last hooks for the whole subtree, then marks it destroyed. The memory stays until
// dropDestroyed, so callers can still test their pointers.
void Scene::destroyNow(GameObject& object) {
    changed();
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        if (o->destroyed_) continue;
        for (const auto& c : o->components_) {
            if (auto* b = c->asBehaviour()) {
                if (b->enableNotified_) {
                    b->enableNotified_ = false;
                    engine_->guarded(*b, "onDisable", [b] { b->onDisable(); });
                }
                // A behaviour that never woke gets no onDestroy.
                if (b->awoken_) engine_->guarded(*b, "onDestroy", [b] { b->onDestroy(); });
                engine_->scheduler().stopSequences(*b);
                engine_->scheduler().cancelInvokes(*b, nullptr);
            }
            // Components detach in list order, so those listed before a behaviour are already
            // detached when its onDestroy runs.
            if (c->attached_) c->onDetach();
        }
    }
    // Marked only after all hooks, so they still see the subtree as alive.
    for (GameObject* o : subtree) o->markDestroyed();
    // The parent may live on and must not keep a pointer to freed memory.
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.linkParent(nullptr);
}

void Scene::flushDestroyedNow() {
    const double now = engine_->time().time;
    for (auto& t : timedDestroys_) {
        // The small tolerance absorbs rounding: with 3.0 due, a clock at 2.9999995 already counts.
        if (now + 1e-6 < t.due) continue;
        if (auto o = t.object.lock()) {
            o->pendingDestroy_ = true;
            anyPendingDestroy_ = true;
        }
        // Emptying the reference makes a fired timer look expired, so one erase below removes it
        // along with those whose object is already gone.
        t.object.reset();
    }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return t.object.expired(); });
    if (!anyPendingDestroy_) return;
    // Cleared before the hooks run, so a destroy called from one raises it again for the next
    // flush.
    anyPendingDestroy_ = false;
    std::vector<GameObject*> pending;
    for (const auto& o : objects_)
        if (o->pendingDestroy_ && !o->destroyed_) pending.push_back(o.get());
    // Destroying a parent takes its children along, so a later entry may already be done.
    for (GameObject* o : pending)
        if (!o->destroyed_) destroyNow(*o);
    dropDestroyed();
}

void Scene::unloadNonPersistent() {
    // Collected first because destruction hooks may add to objects_. Only roots are checked;
    // children go with theirs.
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->parent_ && !o->persistent_) roots.push_back(o.get());
    for (GameObject* r : roots) destroyNow(*r);
    dropDestroyed();
    timedDestroys_.clear();
}

}  // namespace velmora::engine
