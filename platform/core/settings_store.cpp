/*
 * Keeps settings in a map keyed by application, section and key, and hands out the store the
 * process uses. Lookups and saves share one search that ignores ASCII case, while removal and
 * listing walk the whole map with the same comparison. The current store is an atomic pointer,
 * with a built-in memory store standing in while it is null.
 */
#include "platform/core/settings_store.h"

#include <atomic>

namespace plat {

namespace {

// Registry names compare without regard to case (ASCII letters).
bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Only A to Z are folded; other bytes, such as those of Arabic text, must match exactly.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <typename Map>
auto findValue(Map& values, const std::string& app, const std::string& section, const std::string& key) {
    // The map orders keys by exact spelling, so a name in another case needs the full scan below.
    auto it = values.find({app, section, key});
    if (it != values.end()) return it;
    for (it = values.begin(); it != values.end(); ++it)
        if (sameName(std::get<0>(it->first), app) && sameName(std::get<1>(it->first), section) &&
            sameName(std::get<2>(it->first), key))
            return it;
    return values.end();
}

}  // namespace

std::optional<std::string> MemorySettingsStore::get(const std::string& app, const std::string& section,
                                                    const std::string& key) {
    auto it = findValue(values_, app, section, key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::save(const std::string& app, const std::string& section, const std::string& key,
                               const std::string& value) {
    auto it = findValue(values_, app, section, key);
    // Only the value is replaced, so "Width" saved again as "WIDTH" stays one entry spelled
    // "Width".
    if (it != values_.end()) it->second = value;
    else values_[{app, section, key}] = value;
}

void MemorySettingsStore::remove(const std::string& app, const std::string& section, const std::string& key) {
    for (auto it = values_.begin(); it != values_.end();) {
        const bool match = sameName(std::get<0>(it->first), app) && sameName(std::get<1>(it->first), section) &&
                           (key.empty() || sameName(std::get<2>(it->first), key));
        // erase returns the next entry; the erased iterator must not be advanced.
        if (match) it = values_.erase(it);
        else ++it;
    }
}

std::vector<std::string> MemorySettingsStore::keys(const std::string& app, const std::string& section) {
    std::vector<std::string> out;
    for (const auto& [k, v] : values_)
        if (sameName(std::get<0>(k), app) && sameName(std::get<1>(k), section)) out.push_back(std::get<2>(k));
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

// The caller keeps ownership, and the store must outlive its use here. The atomic covers the
// pointer, not calls on the store.
void setSettingsStore(SettingsStore* store) { gStore.store(store); }

}  // namespace plat
