// The graphics program's server ClsGraphicExe driven as the launcher drives
// it, in the process the program's start-up made: the project named again is
// reloaded, the settings the launcher flags as changed are read again and the
// flags cleared.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QToolBar>

#include <fstream>
#include <map>
#include <string>

#include "common/core/cls_kalder.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/graphic_server.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/automation/auto_value.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "program_common/units/bas_units.h"

using namespace plat::automation;

namespace {

// The launcher's callback object: the change flags per program slot.
class Group : public DispatchObject {
public:
    Group() {
        for (const char* name : {"Update_Firma", "Update_NumberFormat", "Update_mnuUnits"})
            property(
                name, [this, name](Args& a) { return Value(flags[{name, arg(a, 0).toInt()}]); },
                [this, name](Args& a) {
                    flags[{name, static_cast<int>(arg(a, 0).toInt())}] = arg(a, a.size() - 1).toBool();
                    return Value();
                });
    }
    void raise(bool on) {
        for (const char* name : {"Update_Firma", "Update_NumberFormat", "Update_mnuUnits"})
            for (int slot = 0; slot <= 5; ++slot) flags[{name, slot}] = on;
    }
    std::map<std::pair<std::string, int>, bool> flags;
};

}  // namespace

TEST(GraphicsServer, TheLauncherReloadsTheProjectAndTheChangedSettings) {
    static int argc = 1;
    static char name[] = "vornagraphicqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("VORNA_SETTINGS_DIR", settings.path().toUtf8());
    graphics::startGraphicProgram(app);
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    const gtest_support::fs::path raft = gtest_support::calculatedExample("raft", "RAFT");
    ASSERT_FALSE(raft.empty());
    const std::string project = (raft / "RAFT.PO1").string();

    graphics::MDIGraphic window;
    graphics::installGraphicWindow(window);
    EXPECT_FALSE(window.itemVisible("mnuPrjLink(1)", true)) << "alone, without the program bar";
    const std::shared_ptr<AutoObject> server = graphics::makeClsGraphicExe(window);
    auto group = std::make_shared<Group>();
    server->let("VORNAGroup", {Value(std::shared_ptr<AutoObject>(group))});
    EXPECT_EQ(server->get("VORNAGroup").toObject(), group);

    ClsKalder::VORNAProg = VORNAPrograms::VORNAList;
    server->call("MDIShow", {Value(project)});
    // Shown by the launcher: its program bar without the graphics' own entry.
    EXPECT_EQ(window.StartMode, 1);
    EXPECT_EQ(ClsKalder::VORNAProg, VORNAPrograms::VORNAGraphic);
    for (int i : {1, 3, 4, 5})
        EXPECT_TRUE(window.itemVisible("mnuPrjLink(" + std::to_string(i) + ")", true)) << i;
    EXPECT_FALSE(window.itemVisible("mnuPrjLink(2)", true));
    ASSERT_NE(window.project(), nullptr);
    EXPECT_EQ(window.project()->list.CompleteFileName, project);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized) << "shown maximised, as a start alone shows it";
    EXPECT_EQ(window.windowTitle().toStdString(), "VORNA-رسومات - [RAFT]");
    // Opened, nothing drawn until a graphic is chosen.
    EXPECT_EQ(window.state.GraphicType, 0);
    EXPECT_EQ(window.view.MetafileHandle, 0);
    EXPECT_EQ(window.ControlInitGraphic, 0);
    gtest_support::ChoiceDriver choices;
    choices.answer("عزوم mx");
    window.ShowGraphicKind(3);
    ASSERT_EQ(window.state.ResultTitle, "عزوم mx");
    ASSERT_NE(window.view.MetafileHandle, 0);

    // The same name again: the project is opened anew (the launcher names it
    // only when it changed), so the chosen graphic is gone.
    server->call("MDIShow", {Value(project)});
    EXPECT_EQ(window.state.GraphicType, 0);
    EXPECT_EQ(window.state.ResultTitle, "");
    EXPECT_EQ(window.view.MetafileHandle, 0);

    // No name: the project stays, with its picture.
    choices.answer("عزوم my");
    window.ShowGraphicKind(3);
    ASSERT_EQ(window.state.ResultTitle, "عزوم my");
    const gdi::HMETAFILE drawn = window.view.MetafileHandle;
    ASSERT_NE(drawn, 0);
    server->call("MDIShow", {Value(std::string())});
    EXPECT_EQ(window.state.ResultTitle, "عزوم my");
    EXPECT_EQ(window.view.MetafileHandle, drawn);

    // Settings the launcher flags as changed are read again; the graphics'
    // flags (slot 1) are cleared, the other programs' stay.
    const UnitSettings units = unitSettings();
    const NumberFormats formats = numberFormats();
    auto spoil = [] {
        unitSettings().Unit_Length1Symb = "[spoilt]";
        numberFormats().format[3] = "spoilt";
    };
    spoil();
    server->call("MDIShow", {Value(std::string())});
    EXPECT_EQ(unitSettings().Unit_Length1Symb, "[spoilt]") << "no flag, nothing read";
    // the data editor meanwhile saved moments with four decimals in the user's settings folder
    {
        std::ofstream f(plat::settingsFileForWrite("NOFORMAT"), std::ios::binary);
        for (int line = 1; line <= 16; ++line) f << (line == 4 ? formats.format[3] + "00" : std::string("0.00")) << "\r\n";
    }
    group->raise(true);
    server->call("MDIShow", {Value(std::string())});
    EXPECT_EQ(unitSettings().Unit_Length1Symb, units.Unit_Length1Symb);
    EXPECT_EQ(numberFormats().format[3], formats.format[3] + "00") << "read again from the user's settings folder";
    for (const char* flag : {"Update_Firma", "Update_NumberFormat", "Update_mnuUnits"}) {
        EXPECT_FALSE((group->flags[{flag, 1}])) << flag;
        EXPECT_TRUE((group->flags[{flag, 3}])) << flag << " of another program";
    }

    server->call("SetProgFocus");
    server->call("RestToolBar");
    // The bars go and come back with the window.
    auto barsShown = [&window] {
        int n = 0;
        for (QToolBar* b : window.findChildren<QToolBar*>()) n += b->isVisible();
        return n;
    };
    const int bars = barsShown();
    ASSERT_GT(bars, 0);
    server->call("MDIHide");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(barsShown(), 0) << "no bar left on the screen";
    server->call("MDIShow", {Value(std::string())});
    EXPECT_TRUE(window.isVisible());
    EXPECT_GE(barsShown(), 1);
    server->call("MDIHide");
    EXPECT_EQ(barsShown(), 0);
}
