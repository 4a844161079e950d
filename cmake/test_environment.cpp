// Linked into every test program: a test run keeps its settings (and those of
// the programs it starts) in the build folder, never in the user's.
#include <cstdlib>

namespace {

const bool kConfigSet = [] {
#ifdef _WIN32
    if (!std::getenv("XDG_CONFIG_HOME")) _putenv_s("XDG_CONFIG_HOME", VORNA_TEST_CONFIG);
#else
    setenv("XDG_CONFIG_HOME", VORNA_TEST_CONFIG, 0);
#endif
    return true;
}();

}  // namespace
