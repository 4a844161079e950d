// The graphics program started as its main starts it: every hook of its
// libraries without a default is installed.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += n + "\n";
    return s;
}

}  // namespace

TEST(GraphicsStartup, NoHookWithoutADefaultIsLeftEmpty) {
    static int argc = 1;
    static char name[] = "vornagraphicqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const int compress = graphics::startGraphicProgram(app);
    EXPECT_GE(compress, 0);
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    {
        graphics::MDIGraphic window;
        graphics::installGraphicWindow(window);
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
        const gtest_support::fs::path raft = gtest_support::calculatedExample("raft", "RAFT");
        ASSERT_FALSE(raft.empty());
        ASSERT_TRUE(window.openProject((raft / "RAFT.PO1").string()));
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
        bool declared = false;
        for (const plat::HookEntry& e : plat::hookRegistry().entries())
            declared = declared || e.name == "graphics::page::pageContentHook";
        EXPECT_TRUE(declared) << "the program's libraries declare their hooks";
    }
    // The window's dialogs go with the window.
    const std::string missing = joined(plat::MissingHooks());
    EXPECT_NE(missing.find("graphics::GraphicDialog(frmPlotPar)"), std::string::npos) << missing;
}
