#include "platform/core/settings_store.h"

#include <atomic>

namespace plat {

std::optional<std::string> MemorySettingsStore::get(const std::string& app, const std::string& section,
                                                    const std::string& key) {
    auto it = values_.find({app, section, key});
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::save(const std::string& app, const std::string& section, const std::string& key,
                               const std::string& value) {
    values_[{app, section, key}] = value;
}

void MemorySettingsStore::remove(const std::string& app, const std::string& section, const std::string& key) {
    if (!key.empty()) {
        values_.erase({app, section, key});
        return;
    }
    for (auto it = values_.begin(); it != values_.end();) {
        if (std::get<0>(it->first) == app && std::get<1>(it->first) == section) it = values_.erase(it);
        else ++it;
    }
}

std::vector<std::string> MemorySettingsStore::keys(const std::string& app, const std::string& section) {
    std::vector<std::string> out;
    for (const auto& [k, v] : values_)
        if (std::get<0>(k) == app && std::get<1>(k) == section) out.push_back(std::get<2>(k));
    return out;
}

namespace {
MemorySettingsStore& defaultStore() {
    static MemorySettingsStore store;
    return store;
}
std::atomic<SettingsStore*> gStore{nullptr};
}  // namespace

SettingsStore& settingsStore() {
    SettingsStore* s = gStore.load();
    return s ? *s : defaultStore();
}

void setSettingsStore(SettingsStore* store) { gStore.store(store); }

}  // namespace plat
