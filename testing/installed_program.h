#pragma once
// A program started as an ordinary user starts the installed one: the program
// folder cannot be written (made immutable), settings go to the user's
// folder, the persistent store keeps its values between two starts.
#include <stdlib.h>
#include <unistd.h>

#include <QByteArray>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/program_folder.h"

namespace vorna_test {

namespace fs = std::filesystem;

// A scratch root /tmp/<prefix>_XXXXXX with
//   program/   the program folder, immutable while the object lives (chattr +i),
//   user/      the user's settings folder,
//   defaults/  the shipped defaults,
//   settings/  the persistent settings store ($VORNA_SETTINGS_DIR).
// locked() is false (with why()) when the file system cannot make the folder
// immutable; the caller then skips.
class ReadOnlyProgramFolder {
public:
    explicit ReadOnlyProgramFolder(const std::string& prefix,
                                   const std::vector<std::pair<std::string, std::string>>& programFiles = {}) {
        std::string tmpl = "/tmp/" + prefix + "_XXXXXX";
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("no scratch folder for " + prefix);
        root_ = tmpl;
        for (const char* d : {"program", "user", "defaults", "settings"}) fs::create_directories(root_ / d);
        for (const auto& [name, text] : programFiles) {
            fs::create_directories((root_ / "program" / name).parent_path());
            std::ofstream(root_ / "program" / name, std::ios::binary) << text;
        }
        previousStore_ = qgetenv("VORNA_SETTINGS_DIR");
        qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString(settings().string()));
        plat::setUserSettingsFolder(user().string() + "/");
        plat::setShippedDefaultsFolder((root_ / "defaults").string() + "/");
        plat::setExecutableFolder(program().string() + "/");
        // Root is locked out by the immutable flag; an ordinary user by the
        // folder's mode, as with an installed program folder.
        if (::geteuid() == 0) {
            immutable_ = std::system(("chattr +i '" + program().string() + "' 2>/dev/null").c_str()) == 0;
        } else {
            std::error_code ec;
            fs::permissions(program(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                            ec);
        }
        {
            // the lock holds only when a write really fails
            std::ofstream probe(program() / "probe");
            locked_ = !probe.is_open();
        }
        if (!locked_)
            why_ = "the file system cannot keep " + program().string() +
                   " from being written (chattr +i as root, mode 0555 otherwise)";
    }
    ~ReadOnlyProgramFolder() {
        if (immutable_) std::system(("chattr -i '" + program().string() + "' 2>/dev/null").c_str());
        std::error_code pc;
        fs::permissions(program(), fs::perms::owner_all, fs::perm_options::add, pc);
        plat::setExecutableFolder({});
        plat::setUserSettingsFolder({});
        plat::setShippedDefaultsFolder({});
        if (previousStore_.isEmpty()) qunsetenv("VORNA_SETTINGS_DIR");
        else qputenv("VORNA_SETTINGS_DIR", previousStore_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    ReadOnlyProgramFolder(const ReadOnlyProgramFolder&) = delete;
    ReadOnlyProgramFolder& operator=(const ReadOnlyProgramFolder&) = delete;

    bool locked() const { return locked_; }
    const std::string& why() const { return why_; }
    fs::path root() const { return root_; }
    fs::path program() const { return root_ / "program"; }
    fs::path user() const { return root_ / "user"; }
    fs::path settings() const { return root_ / "settings"; }
    // The names in the program folder (nothing may have been added).
    std::vector<std::string> programFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(program())) names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path root_;
    QByteArray previousStore_;
    bool locked_ = false;
    bool immutable_ = false;
    std::string why_;
};

}  // namespace vorna_test
