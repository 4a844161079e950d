#pragma once
// The graphics program's application as main starts it: the common start-up
// with its real dialogs, made once per test process.
#include <QApplication>

#include "graphics/app/graphic_start.h"

namespace gtest_support {

inline QApplication& graphicProgramApp() {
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
