#pragma once
// The objects of the running scene, plus those marked to survive scene loads. Objects are
// kept in creation order, which is also the order behaviours' hooks run in.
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
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (!o->isDestroyed())
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }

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
    bool live() const { return live_; }

    // Engine internals.
    void beginBuild(std::string name);
    void goLive();
    void flushDestroyed();
    void unloadNonPersistent();
    // A behaviour's object became shown (awake once, then onEnable) or hidden (onDisable,
    // and its sequences stop).
    void wake(Behaviour& b);
    void hide(Behaviour& b);
    void notifyAttached(Component& c, GameObject& owner);

private:
    void collectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void destroyNow(GameObject& object);
    GameObject& cloneRecursive(const GameObject& original, GameObject* parent);

    Engine* engine_ = nullptr;
    std::string name_;
    bool live_ = true;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    void dropDestroyed();
    struct TimedDestroy {
        std::weak_ptr<GameObject> object;
        double due = 0.0;
    };
    std::vector<TimedDestroy> timedDestroys_;
    bool anyPendingDestroy_ = false;
};

}  // namespace velmora::engine
