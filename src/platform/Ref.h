#pragma once
// Non-owning reference to a scene object or component. It becomes empty when the target
// is destroyed, so a behaviour's scene-set reference never dangles. Dereferencing an
// empty reference throws MissingReference, which the engine catches per hook and logs
// (the game keeps running, as a player would expect).
#include <memory>
#include <stdexcept>
#include <string>

namespace velmora::engine {

class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: allows `ref = nullptr`
    Ref(const std::shared_ptr<T>& p) : ptr_(p), target_(p.get()) {}  // NOLINT: implicit from owner
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.weak()), target_(other.target_) {}  // NOLINT: upcast
    // From a raw pointer to an engine-owned object (shares its owner).
    Ref(T* p)  // NOLINT: implicit from the object itself
        : ptr_(p ? std::static_pointer_cast<T>(sharedFrom(p)) : std::shared_ptr<T>{}), target_(p) {}

    // The target, or nullptr when empty or destroyed. The game asks its references every
    // frame, so this only looks whether the owner is gone rather than locking it (the
    // engine is single-threaded, and a lock would not outlive this call anyway).
    T* get() const {
        if (!target_ || ptr_.expired()) return nullptr;
        return isAlive(target_) ? target_ : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    const std::weak_ptr<T>& weak() const { return ptr_; }
    void reset() {
        ptr_.reset();
        target_ = nullptr;
    }

private:
    T& deref() const {
        T* p = get();
        if (!p) throw MissingReference("reference to a missing or destroyed object");
        return *p;
    }
    template <class U>
    static auto sharedFrom(U* p) {
        return p->shared_from_this();
    }
    template <class U>
    static bool isAlive(const U* p) {
        return !p->isDestroyed();
    }

    template <class U>
    friend class Ref;

    std::weak_ptr<T> ptr_;
    // What `ptr_` points at, while its owner lives.
    T* target_ = nullptr;
};

}  // namespace velmora::engine
