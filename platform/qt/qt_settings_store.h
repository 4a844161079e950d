#pragma once
// The per-user settings store in QSettings: organisation "vorna", the application
// name given to each call, section and key as group and key.
#include <QString>

#include "platform/core/settings_store.h"

namespace plat {

class QtSettingsStore : public SettingsStore {
public:
    // Without a folder the platform's native QSettings location is used; with one
    // (or with $VORNA_SETTINGS_DIR set), each application's values go to
    // <folder>/<application>.ini (tests, batch and portable runs).
    explicit QtSettingsStore(QString folder = {});

    std::optional<std::string> get(const std::string& app, const std::string& section,
                                   const std::string& key) override;
    // A store that cannot be written raises a VbError naming its file.
    void save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;
    // Empty key: the whole section; empty section and key: every value of the application.
    void remove(const std::string& app, const std::string& section, const std::string& key) override;
    std::vector<std::string> keys(const std::string& app, const std::string& section) override;

    // Creates the store and installs it with setSettingsStore (lives until exit).
    static QtSettingsStore& install(QString folder = {});

private:
    QString folder_;
};

}  // namespace plat
