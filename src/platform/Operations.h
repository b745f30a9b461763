#pragma once
// The name table of a behaviour's callable operations. Delayed calls, buttons and the
// headless runner reach game operations only through it, by name, with at most one
// argument (none, an int, a float, a string or a scene object) as a scene's persistent
// listeners do.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace velmora::engine {

class GameObject;

enum class ArgKind { None, Int, Float, String, Object };
using OpArg = std::variant<std::monostate, int, float, std::string, GameObject*>;

struct Operation {
    ArgKind kind = ArgKind::None;
    std::function<void(const OpArg&)> call;
};

class Operations {
public:
    template <class T>
    void add(std::string name, T* self, void (T::*fn)()) {
        put(std::move(name), ArgKind::None, [self, fn](const OpArg&) { (self->*fn)(); });
    }
    template <class T>
    void add(std::string name, T* self, void (T::*fn)(int)) {
        put(std::move(name), ArgKind::Int, [self, fn](const OpArg& a) { (self->*fn)(asInt(a)); });
    }
    template <class T>
    void add(std::string name, T* self, void (T::*fn)(bool)) {
        put(std::move(name), ArgKind::Int,
            [self, fn](const OpArg& a) { (self->*fn)(asInt(a) != 0); });
    }
    template <class T>
    void add(std::string name, T* self, void (T::*fn)(float)) {
        put(std::move(name), ArgKind::Float,
            [self, fn](const OpArg& a) { (self->*fn)(asFloat(a)); });
    }
    template <class T>
    void add(std::string name, T* self, void (T::*fn)(std::string)) {
        put(std::move(name), ArgKind::String,
            [self, fn](const OpArg& a) { (self->*fn)(asString(a)); });
    }
    template <class T>
    void add(std::string name, T* self, void (T::*fn)(const std::string&)) {
        put(std::move(name), ArgKind::String,
            [self, fn](const OpArg& a) { (self->*fn)(asString(a)); });
    }
    template <class T>
    void add(std::string name, T* self, void (T::*fn)(GameObject*)) {
        put(std::move(name), ArgKind::Object,
            [self, fn](const OpArg& a) { (self->*fn)(asObject(a)); });
    }
    // Any callable taking nothing.
    void addFunction(std::string name, std::function<void()> fn) {
        put(std::move(name), ArgKind::None, [fn = std::move(fn)](const OpArg&) { fn(); });
    }

    const Operation* find(std::string_view name) const {
        auto it = table_.find(name);
        return it == table_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Operation, std::less<>>& all() const { return table_; }

    // Argument conversions: a missing or mismatched argument becomes the type's zero.
    static int asInt(const OpArg& a);
    static float asFloat(const OpArg& a);
    static std::string asString(const OpArg& a);
    static GameObject* asObject(const OpArg& a);

private:
    void put(std::string name, ArgKind kind, std::function<void(const OpArg&)> fn) {
        table_[std::move(name)] = Operation{kind, std::move(fn)};
    }
    std::map<std::string, Operation, std::less<>> table_;
};

}  // namespace velmora::engine
