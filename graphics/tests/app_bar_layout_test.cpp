// The graphics program started on its start road: the bars where the user
// moved them come back after the program is ended and started again, and the
// reset of the bars brings the default layout back, also for the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>

#include <string>

#include <unistd.h>

#include "graphics/app/graphic_start.h"
#include "graphics/gui/graphic_server.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/automation/auto_value.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

const fs::path& settingsFolder() {
    static const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("graphics_bars_" + std::to_string(::getpid()));
    return dir;
}

QApplication& app() {
    static int argc = 1;
    static char name[] = "vornagraphicqe9";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        // The settings store of this process: settings keys and the layout file.
        fs::remove_all(settingsFolder());
        qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString(settingsFolder().string()));
        return new QApplication(argc, argv);
    }();
    return *a;
}

const QStringList kDefaultTop{"MENU", "mnuFile", "mnuGraphic", "Mnuoption", "mnuFormat", "MnuWindow", "mnuHelp",
                              "MENUProgram"};

// The Qt bar that shows the band of this key.
QToolBar* barOf(MDIGraphic& w, const QString& key) {
    for (QToolBar* b : w.findChildren<QToolBar*>())
        if (b->objectName().endsWith("/" + key)) return b;
    return nullptr;
}

// The program as main starts it, started alone; its questions then go to ui.
std::unique_ptr<MDIGraphic> start(plat::ScriptedInteraction& ui) {
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), {});
    EXPECT_FALSE(started.exitCode);
    plat::setInteraction(&ui);
    return std::move(started.window);
}

// The user's exit: File > Exit, answered yes.
void endProgram(std::unique_ptr<MDIGraphic>& w, plat::ScriptedInteraction& ui) {
    const size_t asked = ui.messages().size();
    ui.expect(plat::vbYes);
    vorna_test::clickAction(*w, "mnuFileExit");
    EXPECT_EQ(ui.messages().size(), asked + 1) << "the exit question";
    w.reset();
}

}  // namespace

TEST(GraphicsBarLayout, AMovedBarComesBackWhereItWasAndTheResetBringsTheDefault) {
    app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const fs::path layout = settingsFolder() / "MDIGraphic.xml";

    // First start: no layout file, every bar in the top container.
    std::unique_ptr<MDIGraphic> w = start(ui);
    ASSERT_TRUE(w);
    EXPECT_FALSE(fs::exists(layout));
    EXPECT_EQ(w->dockedBars(0), kDefaultTop);
    QToolBar* format = barOf(*w, "mnuFormat");
    QToolBar* help = barOf(*w, "mnuHelp");
    ASSERT_TRUE(format && help);
    EXPECT_EQ(w->toolBarArea(format), Qt::TopToolBarArea);
    // The user drags the Format bar to the left edge and the Help bar to the bottom.
    w->addToolBar(Qt::LeftToolBarArea, format);
    w->addToolBar(Qt::BottomToolBarArea, help);
    // ... and moves the Window bar up into the row before it.
    QToolBar* window = barOf(*w, "MnuWindow");
    ASSERT_TRUE(window);
    ASSERT_TRUE(w->toolBarBreak(window)) << "the Window bar starts a row of the default layout";
    w->removeToolBarBreak(window);
    endProgram(w, ui);
    ASSERT_TRUE(fs::exists(layout)) << "written on exit";

    // Started again with a fresh window and the same settings store.
    w = start(ui);
    ASSERT_TRUE(w);
    format = barOf(*w, "mnuFormat");
    help = barOf(*w, "mnuHelp");
    ASSERT_TRUE(format && help);
    EXPECT_EQ(w->toolBarArea(format), Qt::LeftToolBarArea);
    EXPECT_EQ(w->toolBarArea(help), Qt::BottomToolBarArea);
    EXPECT_TRUE(w->dockedBars(2).contains("mnuFormat")) << w->dockedBars(2).join(",").toStdString();
    EXPECT_TRUE(w->dockedBars(1).contains("mnuHelp")) << w->dockedBars(1).join(",").toStdString();
    EXPECT_FALSE(w->dockedBars(0).contains("mnuFormat"));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(w->toolbarShown(i)) << i;
    window = barOf(*w, "MnuWindow");
    ASSERT_TRUE(window);
    EXPECT_FALSE(w->toolBarBreak(window)) << "the Window bar stays in the row before it";

    // Reset: the default layout, every bar shown.
    vorna_test::clickAction(*w, "mnuResetToolbar");
    EXPECT_EQ(w->dockedBars(0), kDefaultTop);
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(w->dockedBars(c).isEmpty()) << c;
    format = barOf(*w, "mnuFormat");
    help = barOf(*w, "mnuHelp");
    ASSERT_TRUE(format && help);
    EXPECT_EQ(w->toolBarArea(format), Qt::TopToolBarArea);
    EXPECT_EQ(w->toolBarArea(help), Qt::TopToolBarArea);
    EXPECT_TRUE(w->toolBarBreak(barOf(*w, "MnuWindow"))) << "its own row again";
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(w->toolbarShown(i)) << i;
    endProgram(w, ui);

    // The next start keeps the default.
    w = start(ui);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dockedBars(0), kDefaultTop);
    EXPECT_EQ(w->toolBarArea(barOf(*w, "mnuFormat")), Qt::TopToolBarArea);
    EXPECT_EQ(w->toolBarArea(barOf(*w, "mnuHelp")), Qt::TopToolBarArea);
    EXPECT_TRUE(w->toolBarBreak(barOf(*w, "MnuWindow")));
    w.reset();
    EXPECT_EQ(ui.messages().size(), 2u) << "the two exit questions only";
    plat::setInteraction(nullptr);
    fs::remove_all(settingsFolder());
}

TEST(GraphicsBarLayout, TheLauncherHidesAndShowsEveryBarWithTheWindowDockedOrFloating) {
    app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    std::unique_ptr<MDIGraphic> w = start(ui);
    ASSERT_TRUE(w);
    const std::shared_ptr<plat::automation::AutoObject> server = graphics::makeClsGraphicExe(*w);
    server->call("MDIShow", {plat::automation::Value(std::string())});
    ASSERT_TRUE(w->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The user has torn the Window bar off: it floats in a window of its own.
    QToolBar* floating = barOf(*w, "MnuWindow");
    QToolBar* docked = barOf(*w, "mnuFile");
    ASSERT_TRUE(floating && docked);
    floating->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    floating->show();
    ASSERT_TRUE(floating->isFloating());
    ASSERT_TRUE(floating->isVisible());

    server->call("MDIHide");
    EXPECT_FALSE(w->isVisible());
    for (int c = 0; c < 4; ++c) EXPECT_FALSE((*w->DkcToolbar)[c].Visible()) << "bars of container " << c << " off";
    EXPECT_FALSE(floating->isVisible()) << "no floating bar left on the screen";
    EXPECT_TRUE(fs::exists(settingsFolder() / "MDIGraphic.xml")) << "the layout saved on hiding";

    server->call("MDIShow", {plat::automation::Value(std::string())});
    EXPECT_TRUE(w->isVisible());
    for (int c = 0; c < 4; ++c) EXPECT_TRUE((*w->DkcToolbar)[c].Visible()) << "bars of container " << c << " on";
    EXPECT_TRUE(floating->isVisible()) << "the floating bar back";
    EXPECT_TRUE(docked->isVisible());
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(w->toolbarShown(i)) << i;
    // A bar the user has hidden stays hidden when the window comes back.
    vorna_test::clickAction(*w, "MnuVeiwToolBar(3)");
    server->call("MDIHide");
    server->call("MDIShow", {plat::automation::Value(std::string())});
    EXPECT_FALSE(barOf(*w, "mnuFormat")->isVisible());
    EXPECT_FALSE(w->toolbarShown(3));
    EXPECT_TRUE(docked->isVisible());
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    w.reset();
    plat::setInteraction(nullptr);
}
