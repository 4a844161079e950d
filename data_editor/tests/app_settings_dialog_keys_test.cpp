// The settings dialogs of the data editor as a user types in them, through
// the program's own start-up: Enter in a text box stays in the dialog and
// moves the focus to Save; Enter there saves. In every unit system, with the
// coarse format "0". Frames named as the commands they stand for; the
// preferences' distance in every unit, kept over a restart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/settings_files.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/shell/settings_dialogs.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "platform/core/interaction.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"
#include "testing/modal_dialog.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_settings_dialog_keys_test"); }

class SettingsDialogKeys : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        prepareStart("settings_dialog_keys", true);
        startProgram();
        showWindow();
    }
    void TearDown() override {
        closeEditors();
        closeSubWindows();
        window_.reset();
        endProgram();
    }
    // Enter typed into `box` of the dialog that `menu` opens: the dialog still
    // shown with the focus on Save and `before` still true; Enter on Save then
    // closes it.
    template <class D>
    bool enterThenSave(const char* menu, std::function<QLineEdit*(D&)> box, const QString& text,
                       std::function<void(D&)> before = {}) {
        bool stayed = false, closed = false;
        vorna_test::whenShown<D>([&](D& d) {
            QLineEdit* e = box(d);
            e->setFocus(Qt::MouseFocusReason);
            e->selectAll();
            QTest::keyClicks(e, text);
            QTest::keyClick(e, Qt::Key_Return);
            stayed = d.isVisible() && d.focusWidget() == d.cmdSave;
            EXPECT_TRUE(d.isVisible()) << menu << ": Enter in the text box closed the dialog";
            EXPECT_EQ(d.focusWidget(), d.cmdSave) << menu;
            if (before) before(d);
            if (!d.isVisible()) return;
            QTest::keyClick(d.cmdSave, Qt::Key_Return);
            closed = !d.isVisible() && d.result() == QDialog::Accepted;
        });
        window_->item(menu)->trigger();
        settle();
        return stayed && closed;
    }
};

}  // namespace

// The data folder box takes Enter as "go to Save": nothing is written before
// Save, the typed folder exactly after it.
TEST_F(SettingsDialogKeys, EnterInTheDataFolderBoxMovesToSaveWhichSaves) {
    for (const QString& folder : {QString("/data/vorna projects"), QString("/data/vorna/")}) {
        const G::DataFolderSettings old = G::ReadDataFolder();
        ASSERT_TRUE(enterThenSave<DataShell::FrmDataDir>(
            "mnuDirOfData", [](DataShell::FrmDataDir& d) { return d.txtDataDir; }, folder,
            [&](DataShell::FrmDataDir&) { EXPECT_EQ(G::ReadDataFolder().DataDir, old.DataDir) << "written on Enter"; }))
            << folder.toStdString();
        EXPECT_EQ(G::ReadDataFolder().DataDir, folder.toStdString());
    }
}

// The number format box: Enter stores the typed format (the preview follows)
// and moves to Save; Save writes it. Every entry of the list, in every unit
// system, with the coarse format "0".
TEST_F(SettingsDialogKeys, EnterInTheNumberFormatBoxStoresItAndMovesToSaveWhichSaves) {
    for (const vorna_test::UnitSystem& u : vorna_test::unitSystems()) {
        vorna_test::chooseUnits(*window_, u);
        for (int entry : {0, 1, 8, 15}) {
            const std::string format = entry == 15 ? "0.00E+00" : "0";
            const std::string preview = entry == 15 ? "5.46E+03" : "5459";
            std::string entryText;
            ASSERT_TRUE(enterThenSave<DataShell::FrmNoFormat>(
                "mnuNoFormat",
                [entry, &entryText](DataShell::FrmNoFormat& d) {
                    d.CboFormat->setCurrentIndex(entry);
                    emit d.CboFormat->activated(entry);
                    entryText = d.CboFormat->currentText().toStdString();
                    return d.txtFormat;
                },
                QString::fromStdString(format),
                [&](DataShell::FrmNoFormat& d) {
                    EXPECT_EQ(d.lblFormatedNo->text().toStdString(), preview) << u.name << " " << entry;
                    EXPECT_EQ(d.formats().format[entry], format) << u.name << " " << entry;
                }))
                << u.name << " " << entry;
            if (entry == 8) {
                EXPECT_NE(entryText.find(u.length1Symbol), std::string::npos) << entryText;
            }
            EXPECT_EQ(G::ReadAllNumberFormats().format[entry], format) << u.name << " " << entry;
        }
    }
}

// The preferences' distance box takes Enter as "go to Save": nothing is
// stored before Save, the typed distance after it, in every unit.
TEST_F(SettingsDialogKeys, EnterInTheDistanceBoxMovesToSaveWhichSaves) {
    for (const vorna_test::UnitSystem& u : vorna_test::unitSystems()) {
        SCOPED_TRACE(u.name);
        vorna_test::chooseUnits(*window_, u);
        G::Preferences = G::PreferencesType{};
        const float before = G::Preferences.MinNodeDistance;
        ASSERT_TRUE(enterThenSave<DataShell::FrmPreferences>(
            "mnuPreferences", [](DataShell::FrmPreferences& d) { return d.txtMinNodeDistance; }, "7",
            [&](DataShell::FrmPreferences&) { EXPECT_EQ(G::Preferences.MinNodeDistance, before) << "stored on Enter"; }));
        EXPECT_NEAR(G::Preferences.MinNodeDistance, 7 / u.length1PerMetre, 1e-6 * 7 / u.length1PerMetre);
    }
}

// The plot parameters show their texts in Arabic: the beam frame and the
// separated elements as the graphics program names them.
TEST_F(SettingsDialogKeys, ThePlotParametersTextsAreArabic) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    open(header);
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr);
    std::vector<std::string> texts;
    vorna_test::whenShown<DataShell::FrmPlotPar>([&](DataShell::FrmPlotPar& d) {
        for (auto* g : d.findChildren<QGroupBox*>()) texts.push_back(g->title().toStdString());
        for (auto* c : d.findChildren<QCheckBox*>()) texts.push_back(c->text().toStdString());
    });
    click(*e, "mnuPlotPar");
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "نظام كمري:"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "إظهار الشبكة في عناصر منفصلة"), texts.end());
    for (const std::string& t : texts) {
        const bool latin = std::any_of(t.begin(), t.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
        EXPECT_FALSE(latin) << t;
    }
}

// A command given while the project's net is read (the reading lets events
// run to show its progress) is not run: the net read stays whole.
TEST_F(SettingsDialogKeys, NoCommandRunsWhileTheNetIsRead) {
    // Passes everything on; while the net file is being read, gives a command.
    class CommandDuringRead : public plat::Interaction {
    public:
        CommandDuringRead(plat::Interaction& inner, std::function<void()> command)
            : inner_(inner), command_(std::move(command)) {}
        int message(const plat::MessageRequest& r) override { return inner_.message(r); }
        void setStatusText(const std::string& t) override { inner_.setStatusText(t); }
        void processEvents() override {
            const std::string& p = ClsKalder::Prod;
            if (!given && p.size() > 4 && p.compare(p.size() - 4, 4, ".PL6") == 0) {
                given = true;
                command_();
            }
            inner_.processEvents();
        }
        bool unattended() const override { return inner_.unattended(); }
        bool given = false;

    private:
        plat::Interaction& inner_;
        std::function<void()> command_;
    };
    const fs::path header = copyExample("raft", "RAFT.PO1", "read_net");
    bool shown = false;
    vorna_test::whenShown<DataShell::FrmPreferences>([&](DataShell::FrmPreferences& d) {
        shown = true;
        d.reject();
    });
    CommandDuringRead probe(plat::interaction(), [this] { window_->item("mnuPreferences")->trigger(); });
    {
        plat::ScopedInteraction scope(probe);
        open(header);
    }
    EXPECT_TRUE(probe.given) << "the net was not read";
    EXPECT_FALSE(shown) << "a command ran while the net was read";
    EXPECT_GT(G::Nk, 0);
    // afterwards the command runs
    window_->item("mnuPreferences")->trigger();
    settle();
    EXPECT_TRUE(shown);
}

// The plot parameters' raster frame is named as the net editor's grid command.
TEST_F(SettingsDialogKeys, ThePlotParametersRasterFrameIsNamedAsTheGridCommand) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    open(header);
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr);
    const std::string command = ClsKalder::TextFromMenu(e->item("MnuGridBased")->Caption().toStdString());
    EXPECT_EQ(command, "المحاور المتعامدة");
    std::string frame;
    vorna_test::whenShown<DataShell::FrmPlotPar>([&](DataShell::FrmPlotPar& d) {
        if (auto* g = d.findChild<QGroupBox*>("FraGrid")) frame = g->title().toStdString();
    });
    click(*e, "mnuPlotPar");
    EXPECT_EQ(frame, command);
}

namespace {

// The number a box shows, and half a unit of its last shown digit.
std::pair<double, double> shownNumber(const QString& text) {
    QString t = text.trimmed();
    t.replace(QChar(','), QChar('.'));
    const int point = t.indexOf('.');
    const int places = point < 0 ? 0 : int(t.size()) - point - 1;
    return {t.toDouble(), 0.5 * std::pow(10.0, -places)};
}

}  // namespace

// The minimum node distance is a length (1): shown and typed in the chosen
// unit, never shown as zero by a coarse format, kept over a restart.
TEST_F(SettingsDialogKeys, TheMinimumNodeDistanceIsALengthInEveryUnitAndSurvivesARestart) {
    const double preset = G::PreferencesType{}.MinNodeDistance;  // metres
    ASSERT_GT(preset, 0);
    for (const vorna_test::UnitSystem& u : vorna_test::unitSystems()) {
        for (const char* format : {"", "0"}) {
            SCOPED_TRACE(std::string(u.name) + " format '" + format + "'");
            fs::remove(root_ / "user" / "Preferen.dat");
            G::Preferences = G::PreferencesType{};
            vorna_test::chooseUnits(*window_, u);
            if (*format) vorna_test::chooseNumberFormats(*window_, {{vorna_test::kDimensionsFormatEntry, format}});
            auto shown = [&](double metres) {
                bool seen = false;
                vorna_test::whenShown<DataShell::FrmPreferences>([&](DataShell::FrmPreferences& d) {
                    seen = true;
                    EXPECT_EQ(d.lblLm->text().toStdString(), u.length1Symbol);
                    const auto [v, half] = shownNumber(d.txtMinNodeDistance->text());
                    EXPECT_GT(v, 0) << d.txtMinNodeDistance->text().toStdString();
                    EXPECT_NEAR(v, metres * u.length1PerMetre, half + 1e-6 * metres * u.length1PerMetre)
                        << d.txtMinNodeDistance->text().toStdString();
                });
                window_->item("mnuPreferences")->trigger();
                settle();
                EXPECT_TRUE(seen);
            };
            shown(preset);
            // 10 units typed and saved
            vorna_test::whenShown<DataShell::FrmPreferences>([](DataShell::FrmPreferences& d) {
                d.txtMinNodeDistance->setFocus(Qt::MouseFocusReason);
                d.txtMinNodeDistance->selectAll();
                QTest::keyClicks(d.txtMinNodeDistance, "10");
                d.cmdSave->click();
                EXPECT_EQ(d.result(), QDialog::Accepted);
            });
            window_->item("mnuPreferences")->trigger();
            settle();
            const double typed = 10 / u.length1PerMetre;
            EXPECT_NEAR(G::Preferences.MinNodeDistance, typed, 1e-6 * typed);
            // a new start reads it back
            closeSubWindows();
            window_.reset();
            // nothing of the run before in memory
            G::Preferences = G::PreferencesType{};
            G::NumberFormat = {};
            unitSettings() = ClsKalder::DefaultUnits();
            startProgram();
            showWindow();
            EXPECT_NEAR(G::Preferences.MinNodeDistance, typed, 1e-6 * typed);
            shown(typed);
        }
    }
}

// Undo and Redo name the step they take in the status bar while they take
// it (the bar is cleared when the step is done): the item's caption without
// its access key, for view steps as for data steps.
TEST_F(SettingsDialogKeys, UndoAndRedoNameTheirStepInTheStatusBar) {
    open(copyExample("raft", "RAFT.PO1"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr);
    std::vector<std::string> shown;
    QObject listening;  // ends the connection before `shown` goes
    QObject::connect(window_->statusBar(), &QStatusBar::messageChanged, &listening,
                     [&shown](const QString& m) { shown.push_back(vorna_test::plain(m)); });
    auto caption = [e](const char* key) { return ClsKalder::TextFromMenu(e->item(key)->Caption().toStdString()); };
    auto named = [&shown](const std::string& text) { return std::find(shown.begin(), shown.end(), text) != shown.end(); };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"plot parameters",
         [&] {
             vorna_test::whenShown<DataShell::FrmPlotPar>([](DataShell::FrmPlotPar& d) {
                 d.checks[0]->click();
                 d.CmdOK->click();
             });
             click(*e, "mnuPlotPar");
         }},
        {"enlarge", [&] { click(*e, "MnuZoomAus"); }},
        {"reduce", [&] { click(*e, "MnuZoomIn"); }},
    };
    for (const auto& [name, act] : steps) {
        SCOPED_TRACE(name);
        act();
        settle();
        ASSERT_TRUE(e->item("mnuUndo")->Enabled());
        const std::string undo = caption("mnuUndo");
        ASSERT_NE(undo, "تراجع") << "no step named";
        shown.clear();
        click(*e, "mnuUndo");
        EXPECT_TRUE(named(undo)) << undo;
        ASSERT_TRUE(e->item("mnuRedo")->Enabled());
        const std::string redo = caption("mnuRedo");
        shown.clear();
        click(*e, "mnuRedo");
        EXPECT_TRUE(named(redo)) << redo;
    }
}
