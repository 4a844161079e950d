// Settings made in another program reach the section program after its own
// start-up, run as an ordinary user with a program folder that cannot be
// written: the number formats and the units saved in the data editor's
// dialogs are those of the texts on the section page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QUrl>

#include <memory>
#include <string>

#include "common/core/cls_kalder.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "sections/tests/section_request.h"
#include "sections/tests/section_test_support.h"
#include "testing/data_editor_settings.h"
#include "testing/installed_program.h"
#include "testing/restart_table.h"
#include "testing/program_start.h"
#include "testing/action_click.h"

namespace fs = std::filesystem;
using sections::MDISection;

namespace {

QApplication& app() { return vorna_test::testApplication("vornasectionqe9"); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The texts of the settlement section across the calculated raft, as the
// section program records its page after its start-up in a new process.
std::string sectionPageTexts(plat::ScriptedInteraction& ui, const std::string& project) {
    numberFormats() = NumberFormats::defaults();
    unitSettings() = ClsKalder::DefaultUnits();
    auto started = progshell::startProgram(app(), sections::sectionProgram(), {});
    EXPECT_FALSE(started.exitCode);
    if (!started.window) return {};
    plat::setInteraction(&ui);
    settle();
    MDISection& w = *started.window;
    EXPECT_TRUE(w.openProject(project));
    sections_test::requestSectionInX(w);
    EXPECT_NE(w.state.MetafileHandle, 0);
    std::string texts;
    if (w.state.MetafileHandle)
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(w.state.MetafileHandle))
            if (gdi::MetaFunctionName(c.function) == "TextOut") texts += plat::withoutBidiMarks(c.text) + "\n";
    ui.expect(plat::vbOK);
    vorna_test::clickAction(w, "mnuFileExit");
    started.window.reset();
    settle();
    return texts;
}

}  // namespace

TEST(SectionFamilySettings, NumberFormatsAndUnitsOfTheDataEditorAreTheSectionPagesAfterItsStartUp) {
    app();
    const fs::path raft = sections_test::calculatedExample("raft", "RAFT");
    ASSERT_FALSE(raft.empty());
    const std::string project = (raft / "RAFT.PO1").string();
    vorna_test::ReadOnlyProgramFolder folder("sections_family");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    const std::string before = sectionPageTexts(ui, project);
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(vorna_test::hasNumberWithDecimals(before, 4)) << before;
    EXPECT_EQ(before.find("[مم]"), std::string::npos) << before;

    plat::setInteraction(&ui);
    ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor({{vorna_test::kSettlementsEntry, "0.0000"}}));
    vorna_test::setUnitsInDataEditor(vorna_test::kMillimetreEntry, vorna_test::kKilogramEntry);
    const std::string after = sectionPageTexts(ui, project);
    EXPECT_TRUE(vorna_test::hasNumberWithDecimals(after, 4)) << "settlements in the data editor's format:\n" << after;
    EXPECT_NE(after.find("[مم]"), std::string::npos) << "settlements in millimetres:\n" << after;
    for (const plat::MessageRequest& m : ui.messages()) EXPECT_NE(m.text.find("خروج"), std::string::npos) << m.text;
    plat::setInteraction(nullptr);
}

// The help language chosen in the data editor is the section program's
// after its own start-up: its help opens the page of that language, with no
// "not installed" message.
TEST(SectionFamilySettings, TheHelpLanguageOfTheDataEditorIsTheSectionProgramsAfterItsStartUp) {
    app();
    const std::string page = "help/vorna_gr/vorna_section/vorna_section_Titel.htm";
    vorna_test::ReadOnlyProgramFolder folder(
        "sections_family_help",
        {{page, "<html>gr</html>"}, {"help/vorna_ar/vorna_section/vorna_section_Titel.htm", "<html>ar</html>"}});
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    vorna_test::chooseHelpLanguageInDataEditor("الألمانية");
    auto started = progshell::startProgram(app(), sections::sectionProgram(), {});
    ASSERT_FALSE(started.exitCode);
    plat::setInteraction(&ui);
    settle();
    const QUrl opened = vorna_test::helpPageOpenedBy([&] { vorna_test::clickAction(*started.window, "mnuHelpContents"); });
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    EXPECT_NE(opened.toLocalFile().toStdString().find(page), std::string::npos) << opened.toString().toStdString();
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*started.window, "mnuFileExit");
    started.window.reset();
    settle();
    plat::setInteraction(nullptr);
}
