// Linked into every test program: a test run keeps its settings (and those of
// the programs it starts) in the build folder, never in the user's; each test
// process in a folder of its own, so that tests running side by side never
// read or write each other's settings. The programs a test starts inherit the
// folder (as does a run as another user, given its folder by its script); it
// goes when the test process that made it ends.
#include <cstdlib>

#ifdef _WIN32
namespace {
const bool kConfigSet = [] {
    if (!std::getenv("XDG_CONFIG_HOME")) _putenv_s("XDG_CONFIG_HOME", VORNA_TEST_CONFIG);
    return true;
}();
}  // namespace
#else
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char* kInherited = "VORNA_TEST_PROCESS_CONFIG";

struct ProcessConfig {
    std::string folder;
    pid_t owner = 0;
    ProcessConfig() {
        if (const char* inherited = std::getenv(kInherited); inherited && *inherited) {
            setenv("XDG_CONFIG_HOME", inherited, 1);
            return;
        }
        folder = std::string(VORNA_TEST_CONFIG) + "/process-" + std::to_string(getpid());
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder, ec);
        if (ec) {  // the shared folder, as without a folder of its own
            setenv("XDG_CONFIG_HOME", VORNA_TEST_CONFIG, 1);
            return;
        }
        owner = getpid();
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        setenv(kInherited, folder.c_str(), 1);
    }
    ~ProcessConfig() {
        if (owner != getpid()) return;  // a forked child leaves the folder to its parent
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

const ProcessConfig kConfig;

}  // namespace
#endif
