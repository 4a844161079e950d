// The shared settings files as the data editor reads them: at its own
// start-up (data folder, units, number formats), in the design-code
// parameters dialog ("RFT") and in the office-name dialog ("Firma"), each
// opened by its menu command. A short or damaged file of each kind gives one
// Arabic message that names it, then the defaults.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"
#include "data_dialogs/forms/cls_data_lib.h"
#include "data_editor/app/wiring.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/settings_files.h"
#include "data_editor/dialogs/gui/data_dialog_forms.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/settings_dialogs.h"
#include "files/codecs/design_code_parameters_file.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/damaged_settings.h"
#include "testing/installed_program.h"
#include "testing/modal_dialog.h"
#include "testing/program_start.h"

namespace G = GLOBAL;
using DataShell::FrmData;

namespace {

QApplication& app() { return vorna_test::testApplication("vornadataqe9"); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

std::unique_ptr<FrmData> start(plat::ScriptedInteraction& ui) {
    G::DataDir.clear();
    G::NumberFormat = {};
    numberFormats().format.fill("x");
    unitSettings() = UnitSettings{};
    DataShell::project() = DataShell::ProjectState{};
    plat::setInteraction(&ui);
    auto started = progshell::startProgram(app(), DataEditorWiring::dataEditorProgram(), {});
    EXPECT_FALSE(started.exitCode);
    plat::setInteraction(&ui);
    settle();
    return std::move(started.window);
}

void endProgram(std::unique_ptr<FrmData>& w, plat::ScriptedInteraction& ui) {
    for (QMdiSubWindow* s : w->mdiArea()->subWindowList()) delete s;
    ui.expect(plat::vbOK);
    vorna_test::clickMenuItem(*w, "mnuFileExit");
    w.reset();
    settle();
}

// The design-code parameters of the dialog the menu command opens (then cancelled).
kalfiles::DesignCodeParameters parametersOfTheDialog(FrmData& w) {
    kalfiles::DesignCodeParameters shown;
    shown.GammaEC2 = -1;
    vorna_test::whenShown<dedialogs::DesignParametersForm>(
        [&](dedialogs::DesignParametersForm& f) { shown = f.model.p; });
    vorna_test::clickMenuItem(w, "MnuRftParameter");
    return shown;
}

// The office lines the office-name dialog starts with (then cancelled).
std::pair<std::string, std::string> officeLinesOfTheDialog(FrmData& w) {
    std::pair<std::string, std::string> shown{"none", "none"};
    const auto before = ClsKalder::FirmaDialogHook;
    ClsKalder::FirmaDialogHook = [&](std::string& a, std::string& b) {
        shown = {a, b};
        return false;
    };
    vorna_test::clickMenuItem(w, "mnuFirmaData");
    ClsKalder::FirmaDialogHook = before;
    return shown;
}

// The standard file with one factor of nothing (line 8), and its first half.
std::vector<vorna_test::BrokenSettingsFile> brokenDesignCodeFiles(const std::string& scratch) {
    kalfiles::writeDesignCodeParameters(scratch, kalfiles::DesignCodeParameters{});
    std::ifstream in(scratch, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string zero = good;
    zero.replace(zero.find("1.4"), 3, "0");
    return {{"RFT", "short", good.substr(0, good.size() / 2)}, {"RFT", "damaged", zero}};
}

}  // namespace

TEST(DataEditorSharedSettings, ShortOrDamagedSharedFilesAreReportedByNameAndGiveTheDefaults) {
    app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const KalderUnits units = ClsKalder::DefaultUnits();
    std::vector<vorna_test::BrokenSettingsFile> files =
        vorna_test::brokenSettingsFiles({"NOFORMAT", "Units", "STEU", "Firma"});
    {
        vorna_test::ReadOnlyProgramFolder scratch("data_broken_rft_source");
        for (auto& b : brokenDesignCodeFiles((scratch.user() / "RFT").string())) files.push_back(b);
    }
    for (const vorna_test::BrokenSettingsFile& b : files) {
        SCOPED_TRACE(b.file + " " + b.how);
        vorna_test::ReadOnlyProgramFolder folder("data_broken_settings");
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const std::string path = vorna_test::writeUserSettingsFile(b.file, b.bytes);
        ui.clear();
        const vorna_test::ShownMessageBoxes shown;
        auto w = start(ui);
        ASSERT_TRUE(w);
        if (b.file == "RFT") EXPECT_EQ(parametersOfTheDialog(*w), kalfiles::DesignCodeParameters{});
        if (b.file == "Firma") EXPECT_EQ(officeLinesOfTheDialog(*w), (std::pair<std::string, std::string>{"", ""}));
        vorna_test::expectOneReportNaming(shown, ui, path);
        EXPECT_EQ(numberFormats(), NumberFormats::defaults());
        EXPECT_EQ(G::NumberFormat.FormatLoads, "0.0");
        EXPECT_EQ(G::NumberFormat.FormatDimensions, "0.00");
        EXPECT_EQ(unitSettings().Unit_Length1Symb, units.Unit_Length1Symb);
        EXPECT_EQ(unitSettings().Unit_Length1Factor, units.Unit_Length1Factor);
        EXPECT_EQ(unitSettings().Unit_Force2Factor, units.Unit_Force2Factor);
        EXPECT_EQ(G::DataDir, kalder::defaultDataFolder());
        EXPECT_EQ(DataShell::project().CompressFlag, 2);
        endProgram(w, ui);
    }
    plat::setInteraction(nullptr);
}

// "NOFORMAT" of nine lines, as an older installation writes it: the program
// starts with the nine formats the user chose (the tables show them) and the
// defaults of the kinds after them, without a message, and writes all
// sixteen lines when the formats are saved.
TEST(DataEditorSharedSettings, NineLinesOfNumberFormatsAreTakenAndTheRestDefaulted) {
    app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    vorna_test::ReadOnlyProgramFolder folder("data_nine_formats");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    const std::string path = vorna_test::writeUserSettingsFile("NOFORMAT", vorna_test::numberFormatLines(9, "0"));
    ui.clear();
    const vorna_test::ShownMessageBoxes shown;
    auto w = start(ui);
    ASSERT_TRUE(w);
    for (int i = 0; i < NumberFormats::kCount; ++i)
        EXPECT_EQ(numberFormats().format[static_cast<size_t>(i)], i < 9 ? "0" : NumberFormats::defaults().format[static_cast<size_t>(i)])
            << "line " << i + 1;
    EXPECT_EQ(G::NumberFormat.FormatLoads, "0");
    EXPECT_EQ(G::NumberFormat.FormatDimensions, "0");
    std::vector<plat::MessageRequest> all = shown.messages();
    all.insert(all.end(), ui.messages().begin(), ui.messages().end());
    for (const plat::MessageRequest& m : all)
        EXPECT_EQ(m.text.find("'" + path + "'"), std::string::npos) << "a message at the start: " << m.text;
    // the formats saved in the dialog as they stand: sixteen lines, the nine kept
    datalib::setModalRunner([](QDialog& d) {
        if (auto* f = dynamic_cast<DataShell::FrmNoFormat*>(&d)) f->cmdSave->click();
        if (d.result() != QDialog::Accepted) d.reject();
        return d.result();
    });
    vorna_test::clickMenuItem(*w, "mnuNoFormat");
    datalib::setModalRunner({});
    const kalder::NumberFormatSet saved = kalder::decodeNumberFormats(path);
    EXPECT_EQ(saved, numberFormats());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 16);
    endProgram(w, ui);
    plat::setInteraction(nullptr);
}

// A new user, who has chosen no data folder, works in the projects folder of
// the home folder, never in the program folder (which cannot be written).
TEST(DataEditorSharedSettings, ANewUsersDataFolderIsTheProjectsFolderOfTheHomeFolder) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("dataeditorsharedsettings_new_user");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    const vorna_test::NewUserHome home(folder.root() / "home");
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const vorna_test::ShownMessageBoxes shown;
    auto w = start(ui);
    ASSERT_TRUE(w);
    EXPECT_EQ(G::DataDir, home.projects());
    endProgram(w, ui);
    for (const plat::MessageRequest& m : ui.messages())
        EXPECT_NE(m.text.find("خروج"), std::string::npos) << "only the exit question: " << m.text;
    for (const plat::MessageRequest& m : shown.messages()) ADD_FAILURE() << "a message at start: " << m.text;
    plat::setInteraction(nullptr);
}

// The office lines typed in the office-name dialog and saved by Enter: Enter
// walks both lines to the save button, Enter there saves, and the next start
// of the program finds the lines.
TEST(DataEditorSharedSettings, OfficeLinesSavedByEnterOutliveTheProgram) {
    app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    vorna_test::ReadOnlyProgramFolder folder("data_office_enter");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    ui.clear();
    auto w = start(ui);
    ASSERT_TRUE(w);
    std::vector<std::string> walked;
    bool openAfterWalk = false;
    vorna_test::whenShown<QDialog>([&](QDialog& d) {
        ASSERT_EQ(d.objectName(), "frmFirma");
        auto* first = d.findChild<QLineEdit*>("txtFirma1");
        auto* second = d.findChild<QLineEdit*>("txtFirma2");
        auto* save = d.findChild<QPushButton*>("cmdSave");
        ASSERT_TRUE(first && second && save);
        first->setText(QString::fromUtf8("مكتب الهندسة"));
        second->setText(QString::fromUtf8("شارع 5"));
        d.activateWindow();
        first->setFocus();
        // the focus in the dialog, not still in the window under it
        vorna_test::waitFor([&] { return QApplication::focusWidget() == first; }, 2000);
        for (int i = 0; i < 2; ++i) {
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            walked.push_back(f->objectName().toStdString());
            QTest::keyClick(f, Qt::Key_Return);
        }
        openAfterWalk = d.isVisible();
        ASSERT_EQ(QApplication::focusWidget(), save);
        QTest::keyClick(save, Qt::Key_Return);
    });
    vorna_test::clickMenuItem(*w, "mnuFirmaData");
    EXPECT_EQ(walked, (std::vector<std::string>{"txtFirma1", "txtFirma2"}));
    EXPECT_TRUE(openAfterWalk) << "Enter in the second line only moves to the save button";
    endProgram(w, ui);
    w = start(ui);
    ASSERT_TRUE(w);
    EXPECT_EQ(officeLinesOfTheDialog(*w), (std::pair<std::string, std::string>{"مكتب الهندسة", "شارع 5"}));
    endProgram(w, ui);
    plat::setInteraction(nullptr);
}
