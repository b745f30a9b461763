#pragma once
// One object's component of type T, looked up once and kept while the scene's make-up
// stands (no component attached, no object destroyed, copied or re-parented; components
// never leave an object on their own). For the lookups the game repeats every frame on the
// same object, where a cast over each of its components would be asked again and again.
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace velmora::engine {

template <class T>
class ComponentCache {
public:
    // object.getComponent<T>(), from the last answer when nothing changed since.
    T* get(const GameObject& object) const {
        const std::uint64_t stamp = object.scene().structureStamp();
        if (&object != object_ || stamp != stamp_) {
            object_ = &object;
            stamp_ = stamp;
            found_ = object.getComponent<T>();
        }
        return found_;
    }

private:
    mutable const GameObject* object_ = nullptr;
    mutable std::uint64_t stamp_ = 0;
    mutable T* found_ = nullptr;
};

}  // namespace velmora::engine
