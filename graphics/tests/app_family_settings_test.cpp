// Settings made in another program reach the graphics program after its own
// start-up, run as an ordinary user with a program folder that cannot be
// written: the number formats and the units saved in the data editor's
// dialogs are those of the numbers on the result page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QUrl>

#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "common/core/cls_kalder.h"
#include "graphics/app/graphic_start.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/tests/plot_parameter_rows.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/data_editor_settings.h"
#include "testing/installed_program.h"
#include "testing/restart_table.h"
#include "testing/program_start.h"

using graphics::MDIGraphic;
using namespace gtest_support;

namespace {

QApplication& app() { return vorna_test::testApplication("vornagraphicqe9"); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The extremes line of the mx page of the calculated raft, as the graphics
// program draws it after its start-up in a new process.
std::string momentPageExtremes(plat::ScriptedInteraction& ui, const std::string& project) {
    numberFormats() = NumberFormats::defaults();
    unitSettings() = ClsKalder::DefaultUnits();
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), {});
    EXPECT_FALSE(started.exitCode);
    if (!started.window) return {};
    plat::setInteraction(&ui);
    settle();
    MDIGraphic& w = *started.window;
    EXPECT_TRUE(w.openProject(project));
    std::string extremes;
    {
        ChoiceDriver choices;
        choices.answer("عزوم mx");
        w.ShowGraphicKind(3);
        settle();
        EXPECT_EQ(w.ControlInitGraphic, 1) << w.statusText().toStdString();
        extremes = graphics::page::lastDrawnPage().content.TitelU2;
    }
    ui.expect(plat::vbOK);
    vorna_test::clickAction(w, "mnuFileExit");
    started.window.reset();
    settle();
    return extremes;
}

constexpr int kMomentsEntry = 3;

// The first value after "= " (the largest moment).
double firstValue(const std::string& text) {
    const size_t at = text.find("= ");
    return at == std::string::npos ? 0 : std::stod(text.substr(at + 2));
}

}  // namespace

TEST(GraphicsFamilySettings, NumberFormatsAndUnitsOfTheDataEditorAreThePagesAfterItsStartUp) {
    app();
    const fs::path raft = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(raft.empty());
    const std::string project = (raft / "RAFT.PO1").string();
    vorna_test::ReadOnlyProgramFolder folder("graphics_family");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    const std::string before = momentPageExtremes(ui, project);
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(vorna_test::hasNumberWithDecimals(before, 4)) << before;

    plat::setInteraction(&ui);
    ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor({{kMomentsEntry, "0.0000"}}));
    vorna_test::setUnitsInDataEditor(vorna_test::kMillimetreEntry, vorna_test::kKilogramEntry);
    const std::string after = momentPageExtremes(ui, project);
    EXPECT_TRUE(vorna_test::hasNumberWithDecimals(after, 4)) << "moments in the data editor's format: " << after;
    // 1 kN = 100 kg in the unit table: the same moment, a hundred times the
    // number (shown before to one decimal)
    EXPECT_NEAR(firstValue(after), 100 * firstValue(before), 100 * 0.05) << "moments in kilograms: " << before << " / "
                                                                         << after;
    EXPECT_GT(firstValue(before), 1);
    for (const plat::MessageRequest& m : ui.messages()) EXPECT_NE(m.text.find("خروج"), std::string::npos) << m.text;
    plat::setInteraction(nullptr);
}

// The help language chosen in the data editor is the graphics program's
// after its own start-up: its help opens the page of that language, with no
// "not installed" message.
TEST(GraphicsFamilySettings, TheHelpLanguageOfTheDataEditorIsTheGraphicsProgramsAfterItsStartUp) {
    app();
    const std::string page = "help/vorna_gr/vorna_graphic/vorna_graphic_Titel.htm";
    vorna_test::ReadOnlyProgramFolder folder(
        "graphics_family_help",
        {{page, "<html>gr</html>"}, {"help/vorna_ar/vorna_graphic/vorna_graphic_Titel.htm", "<html>ar</html>"}});
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    vorna_test::chooseHelpLanguageInDataEditor("الألمانية");
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), {});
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

namespace {

// The program started as main starts it, in a new process: nothing of the
// run before in memory but what its start-up reads.
std::unique_ptr<MDIGraphic> startAfresh(plat::ScriptedInteraction& ui) {
    numberFormats() = NumberFormats::defaults();
    unitSettings() = ClsKalder::DefaultUnits();
    graphics::drawingSettings() = {};
    graphics::page::plotParameters() = {};
    graphics::page::legendSettings() = {};
    graphics::page::pageDrawingSettings() = {};
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), {});
    EXPECT_FALSE(started.exitCode);
    plat::setInteraction(&ui);
    settle();
    return std::move(started.window);
}

void endProgram(std::unique_ptr<MDIGraphic>& w, plat::ScriptedInteraction& ui) {
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*w, "mnuFileExit");
    w.reset();
    settle();
}

const fs::path& calculatedCopy(const std::string& example, const std::string& proda) {
    static std::map<std::string, fs::path> dirs;
    fs::path& d = dirs[example];
    if (d.empty()) d = calculatedExample(example, proda);
    return d;
}

struct Units {
    const char* name;
    int length1, length2, force1, force2;  // entries of the data editor's unit lists; -1: as shipped
    const char* lengthSymbol;
};

class PlotParametersAfterARestart : public ::testing::TestWithParam<Units> {};

}  // namespace

#ifdef VORNASOLVER
// Every switch and setting of the plot-parameter dialog, changed and saved
// there, is drawn so again after the program is ended and started again as
// the installed program starts, in the units chosen in the data editor: the
// page after the restart is the changed page, not the first one.
TEST_P(PlotParametersAfterARestart, AreDrawnAsSaved) {
    const Units& u = GetParam();
    app();
    vorna_test::ReadOnlyProgramFolder folder(std::string("graphics_plotpar_") + u.name);
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    if (u.length1 >= 0) vorna_test::setAllUnitsInDataEditor(u.length1, u.length2, u.force1, u.force2);
    using plot_rows::Lines;
    for (const plot_rows::Row& r : plot_rows::rows()) {
        SCOPED_TRACE(r.what);
        fs::path dir = calculatedCopy(r.example, r.proda);
        ASSERT_FALSE(dir.empty());
        if (r.edit) {
            const fs::path copy = freshDir(std::string("plot_row_") + r.proda);
            for (const auto& e : fs::directory_iterator(dir))
                if (e.is_regular_file()) fs::copy_file(e.path(), copy / e.path().filename());
            r.edit(copy, r.proda);
            dir = copy;
        }
        const std::string project = (dir / (std::string(r.proda) + ".PO1")).string();
        std::error_code gone;
        fs::remove(graphics::page::plotParameterFileForWrite(), gone);  // each row from the shipped settings
        ui.clear();
        Lines first, changed;
        {
            auto w = startAfresh(ui);
            ASSERT_TRUE(w);
            EXPECT_EQ(unitSettings().Unit_Length1Symb, u.lengthSymbol);
            ASSERT_TRUE(w->openProject(project));
            ChoiceDriver choices;
            plot_rows::preset(r);  // saved with the change
            r.picture(*w, choices);
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            first = plot_rows::recordLines(w->view.MetafileHandle);
            ASSERT_TRUE(plot_rows::workDialog(*w, choices, r, true, true));
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            changed = plot_rows::recordLines(w->view.MetafileHandle);
            EXPECT_TRUE(r.changed(first, changed)) << "the page shows the setting";
            endProgram(w, ui);
        }
        auto w = startAfresh(ui);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->openProject(project));
        ChoiceDriver choices;
        r.picture(*w, choices);
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const Lines again = plot_rows::recordLines(w->view.MetafileHandle);
        EXPECT_TRUE(r.changed(first, again)) << "drawn as saved after the restart";
        // a contour redrawn keeps the levels confirmed for it; drawn anew it takes its own
        if (!r.contour) {
            EXPECT_TRUE(again == changed) << "the changed page again: " << plot_rows::firstDifference(changed, again);
        }
        endProgram(w, ui);
        for (const plat::MessageRequest& m : ui.messages()) EXPECT_NE(m.text.find("خروج"), std::string::npos) << m.text;
    }
    plat::setInteraction(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    InEveryUnit, PlotParametersAfterARestart,
    ::testing::Values(Units{"si", -1, -1, -1, -1, "[م]"}, Units{"cm", 3, 3, 0, 0, "[سم]"},
                      Units{"ft", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry,
                            vorna_test::kKipEntry, "[قدم]"}),
    [](const ::testing::TestParamInfo<Units>& i) { return std::string(i.param.name); });
#endif
