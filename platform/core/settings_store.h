#pragma once
// The per-user settings store (the original's registry values under each
// program's title). QtSettingsStore (platform/qt) keeps them in QSettings;
// MemorySettingsStore serves tests.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace plat {

// Application, section and key names compare without regard to case, as in the
// registry; a saved value keeps the spelling it was first saved with.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> get(const std::string& app, const std::string& section,
                                           const std::string& key) = 0;
    virtual void save(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) = 0;
    // Empty key removes the whole section.
    virtual void remove(const std::string& app, const std::string& section, const std::string& key) = 0;
    virtual std::vector<std::string> keys(const std::string& app, const std::string& section) = 0;
};

class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::string> get(const std::string& app, const std::string& section,
                                   const std::string& key) override;
    void save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;
    void remove(const std::string& app, const std::string& section, const std::string& key) override;
    std::vector<std::string> keys(const std::string& app, const std::string& section) override;

private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};

// The process-wide store; defaults to a MemorySettingsStore until a program
// installs the Qt one.
SettingsStore& settingsStore();
void setSettingsStore(SettingsStore* store);  // nullptr restores the default

}  // namespace plat
