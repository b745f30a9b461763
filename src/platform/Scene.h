#pragma once
// The objects of the running scene, plus those marked to survive scene loads. Objects are
// kept in creation order, which is also the order behaviours' hooks run in.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace velmora::engine {

class Behaviour;
class Engine;

class Scene {
public:
    explicit Scene(Engine& engine) : engine_(&engine) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }

    // Creates an (active) object, as a child of `parent` when given.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // First object with this name in creation order, shown or hidden; nullptr if none.
    GameObject* find(std::string_view name) const;
    std::vector<GameObject*> findAll(std::string_view name) const;
    template <class T>
    T* findComponent() const {
        for (const auto& o : objects_)
            if (!o->isDestroyed())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // Every component of type T in creation order. The engine's modules ask for these
    // every frame, so the scan is kept until a component is added or an object leaves.
    template <class T>
    std::vector<T*> findComponents() const {
        return itemsOf<T>(*cachedList<T>());
    }
    // The kept list itself, for a look that changes nothing in the scene on the way: the list
    // is replaced when the scene changes, so it is not held across a change.
    template <class T>
    const std::vector<T*>& componentList() const {
        return itemsOf<T>(*cachedList<T>());
    }
    // Calls `visit` with each of them, without copying the list: the list visited stays
    // whole even if the visit adds components or destroys objects (as a copy would).
    template <class T, class F>
    void forEachComponent(F&& visit) const {
        const std::shared_ptr<CachedListBase> list = cachedList<T>();  // one copy, held
        for (T* t : itemsOf<T>(*list)) visit(t);
    }
    // Changes whenever a component is attached, an object is destroyed or copied, or an
    // object changes parent; unique across scenes. Lets callers cache what they found.
    std::uint64_t structureStamp() const { return generation_; }
    // Changes whenever an object's own active flag or a behaviour's enabled flag changes;
    // unique across scenes. With structureStamp, tells what is shown has stayed the same.
    std::uint64_t activityStamp() const { return activity_; }
    void activityChanged() { activity_ = nextGeneration(); }
    // Called by GameObject when it changes parent.
    void noteReparented() { changed(); }

    // A copy of `original` and its children with copies of their components, placed at
    // the given world pose; it wakes at once in a live scene.
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation);
    // Destroys the object and its children at the end of this frame, or after
    // `delaySeconds` of game time.
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    // Keeps a root object (and its children) through scene loads.
    void markPersistent(GameObject& object);

    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    // Behaviours in creation order (including ones whose object is hidden). The list only
    // grows during a frame (destroyed ones leave at its end), so callers may index it
    // while hooks add behaviours.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    // Behaviours whose start hook has not run yet (hidden ones wait here).
    std::vector<Behaviour*>& unstarted() { return unstarted_; }
    // Behaviours that may still use a per-frame hook (0 physics step, 1 update, 2 late,
    // 3 debug overlay); those found not to override it are dropped by the engine.
    std::vector<Behaviour*>& hookList(int hook) { return hookLists_[hook]; }
    // The same lists without the behaviours only for eyes (Behaviour::onlyForEyes), for the
    // frames nobody watches.
    std::vector<Behaviour*>& unwatchedHookList(int hook) { return unwatchedHookLists_[hook]; }
    // A behaviour joins the hook lists when it starts, in creation order.
    void enlistHooks(Behaviour* b);
    // Set when something happened that may let a waiting behaviour start.
    bool startsPending() const { return startsPending_; }
    void setStartsPending(bool pending) { startsPending_ = pending; }
    bool live() const { return live_; }

    // Engine internals.
    void beginBuild(std::string name);
    void goLive();
    // Every frame ends here, and most have nothing to destroy, now or later.
    void flushDestroyed() {
        if (!timedDestroys_.empty() || anyPendingDestroy_) flushDestroyedNow();
    }
    void unloadNonPersistent();
    // A behaviour's object became shown (awake once, then onEnable) or hidden (onDisable,
    // and its sequences stop).
    void wake(Behaviour& b);
    void hide(Behaviour& b);
    void notifyAttached(Component& c, GameObject& owner);

private:
    struct CachedListBase {
        virtual ~CachedListBase() = default;
        std::uint64_t generation = 0;
    };
    template <class T>
    struct CachedList : CachedListBase {
        std::vector<T*> items;
    };
    template <class T>
    static const std::vector<T*>& itemsOf(const CachedListBase& list) {
        return static_cast<const CachedList<T>&>(list).items;
    }
    // The kept list of T (a CachedList<T>), scanned again when stale. Returned as the slot
    // itself: a caller that only copies the items needs no share of it.
    template <class T>
    const std::shared_ptr<CachedListBase>& cachedList() const {
        static const std::size_t kSlot = nextCacheSlot();
        if (componentCache_.size() <= kSlot) componentCache_.resize(kSlot + 1);
        std::shared_ptr<CachedListBase>& slot = componentCache_[kSlot];
        if (!slot || slot->generation != generation_) {
            auto fresh = std::make_shared<CachedList<T>>();
            for (const auto& o : objects_)
                if (!o->isDestroyed())
                    for (T* t : o->getComponents<T>()) fresh->items.push_back(t);
            fresh->generation = generation_;
            slot = std::move(fresh);
        }
        return slot;
    }
    // Something was attached or destroyed: cached component lists are stale.
    void changed() { generation_ = nextGeneration(); }
    // Unique across all scenes of the process, so a stamp never matches another scene's.
    static std::uint64_t nextGeneration();

    void collectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void destroyNow(GameObject& object);
    void flushDestroyedNow();
    GameObject& cloneRecursive(const GameObject& original, GameObject* parent);

    Engine* engine_ = nullptr;
    std::uint64_t activity_ = nextGeneration();
    std::string name_;
    bool live_ = true;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> unstarted_;
    std::vector<Behaviour*> hookLists_[4];
    std::vector<Behaviour*> unwatchedHookLists_[4];
    bool startsPending_ = true;
    std::uint64_t nextSequence_ = 1;
    void enlist(Behaviour* b);
    void dropDestroyed();
    struct TimedDestroy {
        std::weak_ptr<GameObject> object;
        double due = 0.0;
    };
    std::vector<TimedDestroy> timedDestroys_;
    bool anyPendingDestroy_ = false;
    std::uint64_t generation_ = nextGeneration();
    // One slot per component type asked for, numbered the first time the type is asked
    // (a type's number is the same in every scene).
    static std::size_t nextCacheSlot();
    mutable std::vector<std::shared_ptr<CachedListBase>> componentCache_;
};

}  // namespace velmora::engine
