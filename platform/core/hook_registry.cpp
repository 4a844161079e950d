/*
 * Keeps a process-wide list of hooks behind one mutex: libraries add entries by name and drop them
 * by owner, and missing() asks each hook's callback at that moment whether it is set.
 */
#include "platform/core/hook_registry.h"

#include <algorithm>

namespace plat {

HookRegistry& HookRegistry::instance() {
    static HookRegistry registry;
    return registry;
}

void HookRegistry::declare(const std::string& name, const std::string& owner, std::function<bool()> isSet,
                           bool hasDefault) {
    std::lock_guard<std::mutex> lock(mutex_);
    HookEntry entry{name, owner, hasDefault, std::move(isSet)};
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const HookEntry& e) { return e.name == name; });
    // A redeclared hook keeps its old place in the list, so declaration order stays stable.
    if (it != entries_.end())
        *it = std::move(entry);
    else
        entries_.push_back(std::move(entry));
}

void HookRegistry::forget(const std::string& owner) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const HookEntry& e) { return e.owner == owner; }),
                   entries_.end());
}

std::vector<HookEntry> HookRegistry::entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
}

std::vector<std::string> HookRegistry::missing() const {
    // The callbacks run on a copy with the mutex released; an isSet that calls back into the
    // registry would otherwise deadlock.
    std::vector<HookEntry> copy = entries();
    std::vector<std::string> names;
    for (const HookEntry& e : copy)
        if (!e.hasDefault && !(e.isSet && e.isSet())) names.push_back(e.name);
    return names;
}

void HookRegistry::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
}

}  // namespace plat
