#pragma once
// Read and write access to a behaviour's scalar public fields by name, for state dumps
// and scenario scripts; and the registry of class-wide (static) fields with the one
// reset helper that returns them all to their starting values.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Math.h"

namespace velmora::engine {

using FieldPtr = std::variant<bool*, int*, float*, std::string*, Vec2*, Vec3*, Color*>;

class Fields {
public:
    template <class T>
    void add(std::string name, T& value) {
        entries_.emplace_back(std::move(name), FieldPtr(&value));
    }
    const std::vector<std::pair<std::string, FieldPtr>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, FieldPtr>> entries_;
};

// Process-wide, since class-wide fields are process-wide. Register each field once at
// start-up (game code does it in one place); the value at registration is its start value.
class ClassFields {
public:
    struct Entry {
        std::string name;
        std::optional<FieldPtr> field;  // empty for statics that are reset but not listed
        std::function<void()> reset;
    };

    static ClassFields& instance();

    // Registers "Class.field"; a second registration of the same name is ignored.
    template <class T>
    void add(std::string name, T& value) {
        if (has(name)) return;
        T initial = value;
        entries_.push_back(
            {std::move(name), FieldPtr(&value), [&value, initial] { value = initial; }});
    }
    // A static that is reset but not listed (pointers such as a shared instance).
    void addReset(std::string name, std::function<void()> reset);

    bool has(const std::string& name) const;
    // Returns every registered static to its start value.
    void resetAll();
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace velmora::engine
