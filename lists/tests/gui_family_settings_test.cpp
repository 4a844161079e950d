// Settings made in another program reach the list program after its own
// start-up, run as an ordinary user with a program folder that cannot be
// written: the number formats and the units saved in the data editor's
// dialogs are those of the settlement listing's cells and headings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <string>

#include "common/core/cls_kalder.h"
#include "lists/core/table_catalogue.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/frm_vi_list.h"
#include "lists/gui/list_start.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/data_editor_settings.h"
#include "testing/installed_program.h"
#include "testing/restart_table.h"
#include "testing/program_start.h"
#include "testing/project_folders.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() { return vorna_test::testApplication("vornalistqe9"); }

// The settlements-and-pressures table of the calculated raft as the list program shows it
// after its start-up in a new process.
std::string settlementTable(plat::ScriptedInteraction& ui, const fs::path& project) {
    numberFormats() = NumberFormats::defaults();
    unitSettings() = ClsKalder::DefaultUnits();
    progshell::ProgramArguments args;
    args.words = {project.string()};
    auto started = progshell::startProgram(app(), lists::listProgram(), args);
    EXPECT_FALSE(started.exitCode);
    if (!started.window) return {};
    started.window->endHook = [] {};
    plat::setInteraction(&ui);
    EXPECT_NE(started.window->project(), nullptr) << "the command line's project opened";
    lists::FrmViList* v = started.window->viewResultTable(lists::resultTable(3));
    EXPECT_NE(v, nullptr) << lists::resultTable(3) << (ui.messages().empty() ? "" : ": " + ui.messages().back().text);
    const std::string text = v ? v->text() : std::string();
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*started.window, "mnuFileExit");
    started.window.reset();
    return text;
}

}  // namespace

TEST(ListFamilySettings, NumberFormatsAndUnitsOfTheDataEditorAreTheListingsAfterItsStartUp) {
    app();
    const fs::path raft = vorna_test::calculatedExample("raft", "RAFT");
    ASSERT_FALSE(raft.empty()) << "the solver did not calculate the raft";
    vorna_test::ReadOnlyProgramFolder folder("lists_family");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    const std::string before = settlementTable(ui, raft / "RAFT.PO1");
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(vorna_test::hasNumberWithDecimals(before, 4)) << before;
    EXPECT_EQ(before.find("[مم]"), std::string::npos);

    plat::setInteraction(&ui);
    ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor({{vorna_test::kSettlementsEntry, "0.0000"}}));
    vorna_test::setUnitsInDataEditor(vorna_test::kMillimetreEntry, vorna_test::kKilogramEntry);
    const std::string after = settlementTable(ui, raft / "RAFT.PO1");
    EXPECT_TRUE(vorna_test::hasNumberWithDecimals(after, 4)) << "settlements in the data editor's format:\n" << after;
    EXPECT_NE(after.find("[مم]"), std::string::npos) << "settlements in millimetres:\n" << after;
    EXPECT_TRUE(fs::exists(folder.user() / "NOFORMAT"));
    for (const plat::MessageRequest& m : ui.messages()) EXPECT_NE(m.text.find("خروج"), std::string::npos) << m.text;
    plat::setInteraction(nullptr);
}

// The help language chosen in the data editor is the list program's after
// its own start-up: its help opens the page of that language, with no
// "not installed" message.
TEST(ListFamilySettings, TheHelpLanguageOfTheDataEditorIsTheListProgramsAfterItsStartUp) {
    app();
    const std::string page = "help/vorna_gr/vorna_list/vorna_list_Titel.htm";
    vorna_test::ReadOnlyProgramFolder folder("lists_family_help",
                                             {{page, "<html>gr</html>"},
                                              {"help/vorna_ar/vorna_list/vorna_list_Titel.htm", "<html>ar</html>"}});
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    vorna_test::chooseHelpLanguageInDataEditor("الألمانية");
    auto started = progshell::startProgram(app(), lists::listProgram(), {});
    ASSERT_FALSE(started.exitCode);
    started.window->endHook = [] {};
    plat::setInteraction(&ui);
    const QUrl opened = vorna_test::helpPageOpenedBy([&] { vorna_test::clickAction(*started.window, "mnuHelpContents"); });
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    EXPECT_NE(opened.toLocalFile().toStdString().find(page), std::string::npos) << opened.toString().toStdString();
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*started.window, "mnuFileExit");
    started.window.reset();
    plat::setInteraction(nullptr);
}
