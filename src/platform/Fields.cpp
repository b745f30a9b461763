/*
 * Keeps the process-wide registry of static fields, using a linear name search to refuse
 * duplicates.
 */
#include "platform/Fields.h"

#include <algorithm>

namespace velmora::engine {

ClassFields& ClassFields::instance() {
    static ClassFields registry;
    return registry;
}

// The entry has no field to list; its reset must be callable, as resetAll invokes it unchecked.
void ClassFields::addReset(std::string name, std::function<void()> reset) {
    if (has(name)) return;
    entries_.push_back({std::move(name), std::nullopt, std::move(reset)});
}

bool ClassFields::has(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.name == name; });
}

void ClassFields::resetAll() {
    for (auto& e : entries_) e.reset();
}

}  // namespace velmora::engine
