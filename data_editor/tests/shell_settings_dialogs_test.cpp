// The settings dialogs: defaults, a change written and read back, a damaged
// file reported and replaced by the defaults; the launcher's change flags.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLayout>
#include <QTabWidget>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "data_dialogs/forms/cls_data_lib.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/settings_files.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/data_start.h"
#include "data_editor/shell/frm_data.h"
#include "common/core/settings_files.h"
#include "data_editor/shell/settings_dialogs.h"
#include "platform/automation/auto_value.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/qt/qt_program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;
using namespace DataShell;

namespace {

// Drives the settings dialogs without a user: a test builds a dialog, sets its widgets, clicks a
// button, and then checks the global settings, the bytes of the file and what a new reading
// returns. The fixture gives each test its own settings folder and puts the shared globals back to
// defaults, because the dialogs work on those globals. Messages go to a scripted interaction,
// where the tests count them; tests that have already caused messages clear it before the step
// they count. The last test goes through the main window instead and records what reaches the
// launcher's object.
QApplication& app() {
    static int argc = 1;
    static char arg0[] = "shell_settings_dialogs_test";
    static char* argv[] = {arg0, nullptr};
    // The lambda runs once, on the first call, so the GUI start-up is done a single time for all
    // tests of the process and after the application exists.
    static QApplication* a = [] {
        auto* q = new QApplication(argc, argv);
        plat::startGuiProgram(*q);
        return q;
    }();
    return *a;
}

// Returns the bytes unchanged, so the tests can compare the \r\n line ends and the code page of a
// file. A file that can't be opened gives an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A picture of the dialog as its user sees it (in the temporary folder).
void shot(QWidget& w, const char* name) {
    // The dialog is not shown, so it gets its size here before it is drawn. The picture goes to
    // the system's temporary folder and not under root_, so it outlasts TearDown, and the next run
    // overwrites it.
    w.adjustSize();
    w.grab().save(QString::fromStdString((fs::temp_directory_path() / (std::string(name) + ".png")).string()));
}

class SettingsDialogsTest : public ::testing::Test {
protected:
    // The globals outlive a test, so what the previous one saved must be reset here. Only "user"
    // is created; "defaults" is named but doesn't exist, so no shipped file can stand in for a
    // missing setting.
    void SetUp() override {
        app();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/shell_settings_XXXXXX";
        root_ = mkdtemp(tmpl);
        fs::create_directories(root_ / "user");
        plat::setUserSettingsFolder((root_ / "user").string() + "/");
        plat::setShippedDefaultsFolder((root_ / "defaults").string() + "/");
        G::ProgrDir = "/opt/vorna/";
        unitSettings() = ClsKalder::DefaultUnits();
        G::PlotFlags = {};
        G::Preferences = {};
        G::NumberFormat = {};
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path user(const char* name) const { return root_ / "user" / name; }
    // The stream is a temporary: it is closed at the end of the statement, so the text is in the
    // file before the next line of the test reads it.
    void put(const char* name, const std::string& text) const { std::ofstream(user(name), std::ios::binary) << text; }
    fs::path root_;
    plat::ScriptedInteraction ui_;
    // Declared after ui_, so it is built when ui_ already exists and is destroyed before it.
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(SettingsDialogsTest, DataFolder) {
    {
        FrmDataDir d;
        shot(d, "frmDataDir");
        EXPECT_EQ(d.layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(d.txtDataDir->text().toStdString(), kalder::defaultDataFolder()) << "not the program folder";
        // no settings file: the boxes show the program's value 2 (intermediate results)
        EXPECT_FALSE(d.chkCompressFlag[0]->isChecked());
        EXPECT_TRUE(d.chkCompressFlag[1]->isChecked());
        EXPECT_FALSE(d.chkCompressFlag[2]->isChecked());
        d.chkCompressFlag[1]->setChecked(false);
        d.chkCompressFlag[2]->setChecked(true);
        d.txtDataDir->setText("/data/مشاريع");
        d.cmdSave->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // Box i stands for bit 1 << i: unticking box 1 takes 2 away and ticking box 2 adds 4, so
        // the value goes from 2 to 4.
        EXPECT_EQ(d.compressFlag(), 4);
    }
    EXPECT_EQ(slurp(user("STEU")), "/data/\xE3\xD4\xC7\xD1\xED\xDA\r\n4\r\n");  // Windows-1256 in the file
    {
        FrmDataDir d;
        EXPECT_EQ(d.txtDataDir->text().toStdString(), "/data/مشاريع");
        EXPECT_FALSE(d.chkCompressFlag[0]->isChecked());
        EXPECT_TRUE(d.chkCompressFlag[2]->isChecked());
    }
    // The folder line alone would be readable, but one bad line discards the whole file: the
    // folder falls back to its default too. The messages were not cleared before, so the count of
    // one also shows that the two earlier dialogs opened silently.
    put("STEU", "/x/\r\nnot a number\r\n");
    FrmDataDir d;
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(d.txtDataDir->text().toStdString(), kalder::defaultDataFolder());
    EXPECT_EQ(d.compressFlag(), 2);
}

// Save without an edit writes the value the dialog read (or the program's 2
// when there is no file), bits that have no box included.
TEST_F(SettingsDialogsTest, DataFolderSavedWithoutAnEditKeepsItsValue) {
    struct Case {
        const char* stored;  // the file's second line; null: no file
        int shown;           // the boxes ticked, as bits
        const char* written;
    };
    // A stored 0 is a value of its own and must not turn into the default 2. In the last case 9 =
    // 8 + 1: box 0 is ticked, the 8 has no box, and saving must still write 9 and not 1.
    const Case cases[] = {{nullptr, 2, "2"}, {"0", 0, "0"}, {"3", 3, "3"}, {"7", 7, "7"}, {"9", 1, "9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no file");
        fs::remove(user("STEU"));
        if (c.stored) put("STEU", std::string("/data/\r\n") + c.stored + "\r\n");
        FrmDataDir d;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d.chkCompressFlag[i]->isChecked(), (c.shown & (1 << i)) != 0) << i;
        d.cmdSave->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        const std::string folder = c.stored ? "/data/" : kalder::defaultDataFolder();
        EXPECT_EQ(slurp(user("STEU")), folder + "\r\n" + c.written + "\r\n");
    }
}

TEST_F(SettingsDialogsTest, Units) {
    {
        FrmUnits d;
        shot(d, "frmUnits");
        EXPECT_EQ(d.CboLength[0]->currentText().toStdString(), "متر, [م]");
        EXPECT_EQ(d.CboForce[1]->currentText().toStdString(), "كيلونيوتن, [كن]");
        d.CboLength[1]->setCurrentIndex(4);  // millimetre
        d.CboForce[0]->setCurrentIndex(6);   // kilogram
        d.CboForce[1]->setCurrentIndex(8);   // meganewton
        d.CboTemperature->setCurrentIndex(1);
        d.cmdSave->click();
        EXPECT_TRUE(ClsKalder::chooseControl);
    }
    // The second length is counted from the centimetre: 1 cm = 10 mm gives the factor 10.
    EXPECT_DOUBLE_EQ(unitSettings().Unit_Length2Factor, 10);
    // the unit table's kilogram: 1 kN = 100 kg (the kilogram-force keeps 1000 / 9.80665)
    EXPECT_DOUBLE_EQ(unitSettings().Unit_Force1Factor, 100);
    EXPECT_DOUBLE_EQ(unitSettings().Unit_Force2Factor, 1);
    const std::string file = slurp(user("Units"));
    // Each entry is a quoted symbol and its factor. The file holds Latin symbols, while the dialog
    // and the unit settings show the Arabic ones, so reading has to translate them back.
    EXPECT_NE(file.find("\"[mm]\",10\r\n"), std::string::npos);
    EXPECT_NE(file.find("\"[kg]\",100\r\n"), std::string::npos);
    EXPECT_NE(file.find("\"[MN]\",1\r\n"), std::string::npos);
    // The settings are replaced by what the file gives, so the second dialog shows the stored
    // units and not the ones left in memory by the first.
    unitSettings() = ClsKalder::ReadUnits();
    FrmUnits again;
    EXPECT_EQ(again.CboLength[1]->currentText().toStdString(), "ميليمتر, [مم]");
    EXPECT_EQ(again.CboTemperature->currentText().toStdString(), "كيلفن, [K]");
    again.CmdCancel->click();
    EXPECT_EQ(slurp(user("Units")), file);

    // The factor is not a number, so the reader reports it once and returns the default units.
    put("Units", "\"[m]\",x\r\n");
    ui_.clear();
    EXPECT_EQ(ClsKalder::ReadUnits().Unit_Length1Symb, "[م]");
    EXPECT_EQ(ui_.messages().size(), 1u);
}

TEST_F(SettingsDialogsTest, NumberFormats) {
    {
        FrmNoFormat d;
        shot(d, "frmNoFormat");
        EXPECT_EQ(d.txtFormat->text().toStdString(), "0.0");
        EXPECT_EQ(d.lblFormatedNo->text().toStdString(), "5459.3");
        EXPECT_EQ(d.CboFormat->count(), 16);
        EXPECT_EQ(d.CboFormat->itemText(0).toStdString(), "الأحمال، [كن]، [كن/م]، [كن/م2]، [كن.م]");
        // A comma is not accepted as the decimal sign. The refused Save leaves the dialog
        // unaccepted, and the same dialog can then be corrected and saved.
        d.txtFormat->setText("0,0");
        ui_.clear();
        d.cmdSave->click();
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(ui_.messages()[0].text, "'0,0' غير صالحة");
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.txtFormat->setText("0.00E+00");
        d.cmdSave->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    const std::string text = slurp(user("NOFORMAT"));
    // One line for each of the 16 entries of the list, although only the first was edited. The
    // first line takes 10 characters: 8 for the format and 2 for the line end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
    EXPECT_EQ(text.substr(0, 10), "0.00E+00\r\n");
    EXPECT_EQ(G::NumberFormat.FormatLoads, "0.00E+00");
    put("NOFORMAT", "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");  // nine lines: kept, the rest defaulted
    ui_.clear();
    FrmNoFormat d;
    EXPECT_TRUE(ui_.messages().empty()) << "nine lines are read without a word";
    // Indexes 0 to 8 come from the nine lines of the file, 9 to 15 from a default-constructed set
    // of formats.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(d.formats().format[static_cast<size_t>(i)], i < 9 ? "0" : G::AllNumberFormats{}.format[static_cast<size_t>(i)])
            << "line " << i + 1;
}

TEST_F(SettingsDialogsTest, PlotParameters) {
    {
        FrmPlotPar d;
        shot(d, "frmPlotPar");
        // The soil tab: one frame of the boring zones, its boxes from top to
        // bottom borders, colours, marks.
        auto* tabs = d.findChild<QTabWidget*>("sstParameter");
        ASSERT_NE(tabs, nullptr);
        auto* frame8 = tabs->widget(1)->findChild<QGroupBox*>("Frame8");
        ASSERT_NE(frame8, nullptr);
        EXPECT_EQ(frame8->title().toStdString(), "مواقع الجسات:");
        std::vector<std::string> order;
        // The order is read from the layout and not from coordinates, so it holds even though the
        // tab has not been shown. Items without a widget, such as spacers, are skipped.
        for (int i = 0; i < frame8->layout()->count(); ++i)
            if (QWidget* w = frame8->layout()->itemAt(i)->widget()) order.push_back(w->objectName().toStdString());
        EXPECT_EQ(order, (std::vector<std::string>{"chkDrawBoringAreaBorders", "chkColourBoringAreas", "chkMarkBoringAreas"}));
        tabs->setCurrentIndex(1);
        shot(d, "frmPlotPar_soil");
        tabs->setCurrentIndex(0);
        EXPECT_TRUE(d.checks[0]->isChecked());
        EXPECT_TRUE(d.OptSnap[0]->isChecked());
        EXPECT_TRUE(d.checks[12]->isEnabled());
        d.checks[11]->setChecked(false);  // girder thickness off greys the girder colour
        EXPECT_FALSE(d.checks[12]->isEnabled());
        // Greying the box must not untick it: its value is kept for when the girder thickness is
        // switched on again.
        EXPECT_TRUE(d.checks[12]->isChecked());
        d.OptSnap[2]->setChecked(true);
        d.cmdSave->click();
        EXPECT_TRUE(ClsKalder::chooseControl);
        d.CmdCancel->click();
        EXPECT_TRUE(ClsKalder::chooseControl) << "the values Save took stay in effect";
    }
    EXPECT_EQ(G::PlotFlags.SnapMode, 2);
    EXPECT_FALSE(G::PlotFlags.ShowGirderThickness);
    EXPECT_EQ(G::ReadPlotParameters(), G::PlotFlags);
    G::PlotFlags = G::ReadPlotParameters();
    FrmPlotPar d;
    EXPECT_TRUE(d.OptSnap[2]->isChecked());
    // One line is too few here, unlike in the number formats: the reader reports the file and
    // returns all defaults.
    put("PLOTPAR.DAT", "#TRUE#\r\n");
    ui_.clear();
    EXPECT_EQ(G::ReadPlotParameters(), G::PlotFlagsType{});
    EXPECT_EQ(ui_.messages().size(), 1u);
}

TEST_F(SettingsDialogsTest, Preferences) {
    unitSettings().Unit_Length1Symb = "[سم]";
    unitSettings().Unit_Length1Factor = 100;
    {
        FrmPreferences d;
        shot(d, "frmPreferences");
        // The distance is kept in metres and shown in the chosen unit: the default of 0.05 m times
        // 100 is 5.00 cm.
        EXPECT_EQ(d.txtMinNodeDistance->text().toStdString(), "5.00");
        EXPECT_EQ(d.lblLm->text().toStdString(), "[سم]");
        EXPECT_TRUE(d.optInternalForces[1]->isChecked());
        d.txtMinNodeDistance->setText("abc");
        ui_.clear();
        d.cmdSave->click();
        EXPECT_EQ(ui_.messages().size(), 1u);
        // A refused entry must not leave a file behind, not even one with the other values of the
        // dialog.
        EXPECT_FALSE(fs::exists(user("Preferen.dat")));
        d.txtMinNodeDistance->setText("10");
        d.optInternalForces[0]->setChecked(true);
        d.ChkElementOverlaps->setChecked(false);
        d.cmdSave->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // 10 cm / 100 = 0.1 m. The file holds the metres, written without the leading zero, followed
    // by three flags.
    EXPECT_FLOAT_EQ(G::Preferences.MinNodeDistance, 0.1f);
    EXPECT_EQ(slurp(user("Preferen.dat")), ".1\r\n#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n");
    EXPECT_EQ(G::ReadPreferences(), G::Preferences);
    {
        // Unticked, the distance is neither checked nor changed.
        FrmPreferences d;
        d.ChkElementDimensions->setChecked(false);
        EXPECT_FALSE(d.txtMinNodeDistance->isEnabled());
        d.txtMinNodeDistance->setText("zzz");
        d.cmdSave->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(G::Preferences.MinNodeDistance, 0.1f);
    }
    // The second line is no flag, so the readable distance of 1 is dropped with it and all
    // preferences are defaults.
    put("Preferen.dat", "1\r\nmaybe\r\n");
    ui_.clear();
    EXPECT_EQ(G::ReadPreferences(), G::PreferencesType{});
    EXPECT_EQ(ui_.messages().size(), 1u);
}

// The minimum node distance: saved without an edit it stays as read, whatever
// unit and format it is shown in; a typed distance is stored as typed, also
// when the format shows fewer digits, and survives the next confirmation.
TEST_F(SettingsDialogsTest, PreferencesKeepTheDistanceAsReadOrAsTyped) {
    struct Case {
        const char* symbol;
        double factor;
        const char* format;
    };
    // The formats are chosen to lose digits. 0.0123457 m appears as 0.01 in metres, 0.04 in feet,
    // 1 in centimetres and 0 in inches, so a Save that read the shown text back would change the
    // distance.
    for (const Case c : {Case{"[m]", 1.0, "0.00"}, Case{"[ft]", 1 / 0.3048, "0.00"}, Case{"[سم]", 100.0, "0"},
                         Case{"[in]", 1 / 0.0254, "0"}}) {
        SCOPED_TRACE(std::string(c.symbol) + " " + c.format);
        unitSettings().Unit_Length1Symb = c.symbol;
        unitSettings().Unit_Length1Factor = c.factor;
        G::NumberFormat.FormatDimensions = c.format;
        G::Preferences.MinNodeDistance = 0.0123457f;
        {
            FrmPreferences d;
            d.cmdSave->click();
            ASSERT_EQ(d.result(), QDialog::Accepted);
        }
        // Compared exactly, because an untouched distance must not pass through any conversion;
        // the typed ones below are divided by the factor and get a float tolerance.
        EXPECT_EQ(G::Preferences.MinNodeDistance, 0.0123457f);
        EXPECT_EQ(G::ReadPreferences().MinNodeDistance, 0.0123457f);
        for (const char* typed : {"0.875", "12.345", "1234.5"}) {
            {
                FrmPreferences d;
                d.txtMinNodeDistance->setText(typed);
                d.cmdSave->click();
                ASSERT_EQ(d.result(), QDialog::Accepted);
            }
            // With centimetres, 12.345 is stored as 0.12345 m but shown as 12 when reopened;
            // confirming that must not turn it into 0.12 m.
            const float expected = static_cast<float>(std::stod(typed) / c.factor);
            EXPECT_FLOAT_EQ(G::ReadPreferences().MinNodeDistance, expected) << typed;
            {
                FrmPreferences d;  // reopened, confirmed
                d.cmdSave->click();
            }
            EXPECT_FLOAT_EQ(G::ReadPreferences().MinNodeDistance, expected) << typed;
        }
    }
}

// In server mode the units and number formats dialogs raise the launcher's
// flags for the four receivers, also when cancelled.
class Group : public plat::automation::DispatchObject {
public:
    Group() {
        // The setters outlive the loop and keep only the pointer, which is enough because it
        // points to a string literal. Update_Firma is recorded as well, so an unexpected call to
        // it would break the comparison of the list.
        for (const char* name : {"Update_mnuUnits", "Update_NumberFormat", "Update_Firma"})
            property(
                name, [](plat::automation::Args&) { return plat::automation::Value(); },
                [this, name](plat::automation::Args& a) {
                    lets.push_back(std::string(name) + "(" + std::to_string(arg(a, 0).toInt()) + ")");
                    return plat::automation::Value();
                });
    }
    std::vector<std::string> lets;
};

TEST_F(SettingsDialogsTest, LauncherFlagsAfterUnitsAndFormats) {
    BasDoAction::SetUndoBaseFolder((root_ / "tmp").string());
    project() = ProjectState{};
    project().StartMode = 1;
    auto group = std::make_shared<Group>();
    project().VORNAGroup = group;
    // Stands in for the modal loop, which would wait for a user: each dialog is cancelled at once.
    // It is set before the menu clicks and cleared after them, because it is shared by the whole
    // process.
    datalib::setModalRunner([](QDialog& d) {
        d.reject();
        return d.result();
    });
    FrmData w;
    vorna_test::clickMenuItem(w, "mnuUnits");
    vorna_test::clickMenuItem(w, "mnuNoFormat");
    datalib::setModalRunner({});
    // The comparison covers the order too: receivers 1 to 4 for the units, then 1 to 4 for the
    // number formats, one round for each dialog.
    EXPECT_EQ(group->lets, (std::vector<std::string>{"Update_mnuUnits(1)", "Update_mnuUnits(2)", "Update_mnuUnits(3)",
                                                     "Update_mnuUnits(4)", "Update_NumberFormat(1)",
                                                     "Update_NumberFormat(2)", "Update_NumberFormat(3)",
                                                     "Update_NumberFormat(4)"}));
    // The project state is global and holds a reference to the group, so it is emptied before the
    // next test.
    project() = ProjectState{};
}

}  // namespace
