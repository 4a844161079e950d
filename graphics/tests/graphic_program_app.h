#pragma once
// The graphics program's application as main starts it: the common start-up
// with its real dialogs, made once per test process.
#include <unistd.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/app/graphic_start.h"

namespace gtest_support {

// A test process keeps its settings (printer, paper, recent files) to itself
// unless the test chose a folder: tests running side by side never read what
// another one stored.
inline void ownSettingsFolder() {
    if (std::getenv("VORNA_SETTINGS_DIR")) return;
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder{std::filesystem::path(VORNA_TEST_CONFIG) / ("graphics_" + std::to_string(::getpid()))};
    std::filesystem::create_directories(folder.path);
    setenv("VORNA_SETTINGS_DIR", folder.path.c_str(), 1);
}

inline QApplication& graphicProgramApp() {
    ownSettingsFolder();
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name};
    static QApplication* a = [] {
        auto* app = new QApplication(argc, argv);
        graphics::startGraphicProgram(*app);
        return app;
    }();
    return *a;
}

}  // namespace gtest_support
