// The Load and Save as buttons of the data editor's file dialogs as a user
// takes them, through the program's own start-up on copies of the example
// projects, in SI, in centimetres, in ft/in/kip and with every number format
// "0": a file saved as another name holds the values typed, a new start loads
// it and shows them, and Save then writes the project's file byte for byte as
// the file loaded; a damaged file is refused with a message naming the file
// and its line, and the dialog keeps its values; a project file that could
// not be read is replaced by Save after a good file has been loaded. The
// openings picture picks a segment within 0.2 m of its chord in every unit.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "data_editor/dialogs/gui/data_dialog_forms.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/settings_dialogs.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/codecs/method_files.h"
#include "files/codecs/reinforcement_data_file.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"
#include "testing/data_editor_settings.h"
#include "testing/modal_dialog.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_dialog_files_test"); }

using vorna_test::plain;

struct Settings {
    const char* name;
    int length1, length2, force1, force2;  // entries of the units dialog, -1 as shipped
    bool coarse;                           // every number format "0"
};
const Settings kSettings[] = {{"si", -1, -1, -1, -1, false},
                              {"cm", 3, 3, -1, -1, false},
                              {"ftinkip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry,
                               vorna_test::kKipEntry, false},
                              {"format0", -1, -1, -1, -1, true}};

// Made in the data editor's own units and number-format dialogs, then Save.
void makeSettings(const Settings& s) {
    {
        DataShell::FrmUnits d;
        if (s.length1 >= 0) d.CboLength[0]->setCurrentIndex(s.length1);
        if (s.length2 >= 0) d.CboLength[1]->setCurrentIndex(s.length2);
        if (s.force1 >= 0) d.CboForce[0]->setCurrentIndex(s.force1);
        if (s.force2 >= 0) d.CboForce[1]->setCurrentIndex(s.force2);
        d.cmdSave->click();
    }
    unitSettings() = ClsKalder::DefaultUnits();
    if (s.coarse) {
        std::vector<std::pair<int, std::string>> all;
        for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) all.emplace_back(e, "0");
        ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor(all));
    }
}

std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

double number(const std::string& text) { return plat::vbParseNumber(text).value_or(NAN); }

class DialogFiles : public ::testing::TestWithParam<Settings>, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        prepareStart("app_dialog_files", true);
        ASSERT_NO_FATAL_FAILURE(makeSettings(GetParam()));
        start();
    }
    void TearDown() override {
        endShown(user_);
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
    }
    void start() {
        user_ = std::make_unique<vorna_test::ScriptedUser>();
        startProgram();
        showWindow();
    }
    void restart() {
        closeSubWindows();
        window_.reset();
        user_.reset();
        DataShell::project() = DataShell::ProjectState{};
        G::Proda.clear();
        G::CheckedMenus.clear();
        start();
    }
    // The file dialog the next button opens answers with `path`.
    void answerFileDialog(const fs::path& path) {
        user_->script.push_back({[](QWidget* f) { return qobject_cast<QFileDialog*>(f) != nullptr; },
                                 [path](QWidget* f) {
                                     auto* fd = static_cast<QFileDialog*>(f);
                                     vorna_test::typeFileName(*fd, QString::fromStdString(path.string()));
                                     static_cast<QDialog*>(fd)->accept();
                                 }});
    }
    // The dialog of the main menu's item, acted on by `act`, then closed when left open.
    bool drive(const char* item, const char* window, std::function<void(QDialog*)> act) {
        bool shown = false;
        user_->then(window, [&shown, act](QWidget* w) {
            shown = true;
            auto* d = static_cast<QDialog*>(w);
            act(d);
            if (d->isVisible()) d->reject();
        });
        vorna_test::clickMenuItem(*window_, item);
        settle();
        user_->script.clear();
        return shown;
    }
    static void press(QDialog* d, const char* name) {
        auto* b = d->findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
        settle();
    }
    static QLineEdit* box(QDialog* d, const char* name) { return d->findChild<QLineEdit*>(name); }
    static void type(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    std::unique_ptr<vorna_test::ScriptedUser> user_;
};

// The reinforcement data: "DIN 1045" chosen in the list (the grades of "EC 2"
// converted) and a concrete strength typed, saved as another file; a new start
// loads that file and shows the code and the strength; Save writes the
// project's ".P23" as the file loaded. A file with a word for a strength is
// refused naming the file and the line, the dialog keeps what it shows.
TEST_P(DialogFiles, ReinforcementSavedAsLoadedByANewStartAndSavedAsRead) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "rft_files");
    const fs::path dir = header.parent_path(), other = dir / "OTHER.P23", own = dir / "RAFT.P23", bad = dir / "BAD.P23";
    const std::string original = bytes(own);
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    const double f8 = dedialogs::unitFactor(8);
    // 12.34 MN/m2 typed in the unit shown, with the digits the unit needs
    const QString typed = QString::number(12.34 * f8, 'g', 6);
    const double typedMN = typed.toDouble() / f8;
    ASSERT_TRUE(drive("MnuRft", "frmRft", [&](QDialog* d) {
        auto* list = d->findChild<QComboBox*>("cmbDesignCode");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentText(), "EC 2");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);  // DIN 1045
        settle();
        EXPECT_EQ(list->currentText(), "DIN 1045");
        // "C 30/37": 37 / 0.97 x 0.7 = 26.7, a free value; "BSt 500" kept
        EXPECT_TRUE(d->findChild<QRadioButton*>("optConcreteGrade_0")->isChecked());
        EXPECT_TRUE(d->findChild<QRadioButton*>("optSteelGrade_3")->isChecked());
        EXPECT_EQ(plain(box(d, "txtFck")->text()), dedialogs::formatValue(26.7 * f8, "0.0"));
        type(box(d, "txtFck"), typed);
        answerFileDialog(other);
        press(d, "cmdSaveAs");
        EXPECT_TRUE(d->isVisible()) << "Save as closed the dialog";
        press(d, "CmdCancel");
    })) << user_->all();
    ASSERT_TRUE(fs::exists(other)) << user_->all();
    EXPECT_EQ(bytes(own), original) << "Save as wrote the project's file";
    const kalfiles::ReinforcementData saved = kalfiles::readReinforcementData(other.string());
    EXPECT_EQ(saved.DesignCode, "DIN 1045");
    EXPECT_FLOAT_EQ(saved.Fck, static_cast<float>(typedMN));
    EXPECT_EQ(saved.Fyk, 500);
    EXPECT_EQ(saved.D1x, 5);
    {
        std::ofstream out(bad, std::ios::binary);
        out << "30\r\nfive hundred\r\n5\r\n5\r\n6\r\n6\r\nEC 2\r\n";
    }
    restart();
    open(header);
    ASSERT_TRUE(drive("MnuRft", "frmRft", [&](QDialog* d) {
        auto* list = d->findChild<QComboBox*>("cmbDesignCode");
        EXPECT_EQ(list->currentText(), "EC 2");
        const QString shownFck = box(d, "txtFck")->text(), shownFyk = box(d, "txtFyk")->text();
        const size_t told = user_->texts.size();
        answerFileDialog(bad);
        press(d, "cmdOpen");
        ASSERT_GT(user_->texts.size(), told) << "a damaged file loaded without a word";
        const std::string message = user_->all();
        EXPECT_NE(message.find("BAD.P23"), std::string::npos) << message;
        EXPECT_NE(message.find("five hundred"), std::string::npos) << message;
        EXPECT_EQ(list->currentText(), "EC 2");
        EXPECT_EQ(box(d, "txtFck")->text(), shownFck);
        EXPECT_EQ(box(d, "txtFyk")->text(), shownFyk);
        answerFileDialog(other);
        press(d, "cmdOpen");
        EXPECT_EQ(list->currentText(), "DIN 1045");
        EXPECT_TRUE(d->findChild<QRadioButton*>("optConcreteGrade_0")->isChecked());
        EXPECT_EQ(plain(box(d, "txtFck")->text()), dedialogs::formatValue(std::round(typedMN * 10) / 10 * f8, "0.0"));
        press(d, "cmdSave");
        EXPECT_FALSE(d->isVisible()) << user_->all();
    })) << user_->all();
    EXPECT_EQ(bytes(own), bytes(other)) << "the loaded values not written as read";
}

// A project's ".P23" that cannot be read: the dialog shows the standard
// values and a Save without an edit keeps the file; a good file loaded is
// the user's data, and Save writes it over the damaged one.
TEST_P(DialogFiles, ReinforcementFileLoadedReplacesAnUnreadProjectFile) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "rft_unread");
    const fs::path dir = header.parent_path(), own = dir / "RAFT.P23", good = dir / "GOOD.P23";
    fs::copy_file(own, good);
    {
        std::ofstream out(own, std::ios::binary | std::ios::trunc);
        out << "30\r\n";
    }
    const std::string damaged = bytes(own);
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    for (bool load : {false, true}) {
        SCOPED_TRACE(load ? "a good file loaded" : "no file loaded");
        ASSERT_TRUE(drive("MnuRft", "frmRft", [&](QDialog* d) {
            if (load) {
                answerFileDialog(good);
                press(d, "cmdOpen");
            }
            press(d, "cmdSave");
            EXPECT_FALSE(d->isVisible()) << user_->all();
        })) << user_->all();
        if (!load) EXPECT_EQ(bytes(own), damaged) << "defaults written over a file not read";
        else EXPECT_EQ(bytes(own), bytes(good)) << user_->all();
    }
    restart();
    open(header);
    ASSERT_TRUE(drive("MnuRft", "frmRft", [&](QDialog* d) {
        EXPECT_EQ(number(box(d, "txtFck")->text().toStdString()), number(dedialogs::formatValue(30 * dedialogs::unitFactor(8), "0.0")));
        press(d, "CmdCancel");
    })) << user_->all();
}

// Every file dialog: a value typed, saved as another file (the project's file
// untouched, the dialog open, a second Save as suggesting the name chosen); a
// new start loads it, the box shows it as a Save and a new opening show it,
// and Save writes the project's file byte for byte as the file loaded (a
// limit depth saved without a soil file beside it is read for the borings
// shown). A damaged file is refused naming the file, the box keeps its text.
TEST_P(DialogFiles, EveryFileDialogSavesAsAndLoadsInANewStart) {
    struct Case {
        const char *folder, *header, *menu, *box, *value, *ext, *damaged;
        int flag;               // a method flag the dialog needs, -1 none
        double (*factor)();     // the unit the box shows the value in; none for a text
    };
    auto length = [] { return dedialogs::lengthFactor(); };
    auto weight = [] { return dedialogs::unitFactor(3); };
    auto plainNumber = [] { return 1.0; };
    const Case cases[] = {
        {"raft", "RAFT.PO1", "mnuTemperatureChange", "txtDT", "12.5", "PT1", "warm\r\n1E-05\r\n",
         kalfiles::FlagTemperatureChange, plainNumber},
        {"raft", "RAFT.PO1", "mnuAuftrag", "txtProj", "Hall 7", "AUF", nullptr, -1, nullptr},
        {"raft", "RAFT.PO1", "mnuSoil", "txtGw", "2.5", "BAU", "Version 9\r\nnot a soil file\r\n", -1, length},
        {"rigid_raft", "RIGID.PO1", "mnuSoil", "txtGam", "17.25", "BAU", "Version 9\r\nnot a soil file\r\n", -1, weight},
        {"nonlinear_raft", "NONLINEAR.PO1", "mnuSoil", "txtGw", "1.75", "BAU", "Version 9\r\nnot a soil file\r\n", -1, length},
        {"layered_raft", "LAYERED.PO1", "mnuLimitDepth", "txtCs", "0.35", "LDH", "0.5\r\nlittle\r\nJ\r\n", kalfiles::FlagLimitDepth,
         plainNumber},
        {"layered_raft", "LAYERED.PO1", "mnuSoilNet", "txtNz", "7", "DSS", "0\r\n", kalfiles::FlagSoilDisplacements, plainNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.folder);
        const std::string base = fs::path(c.header).stem().string();
        const fs::path header = copyExample(c.folder, c.header, std::string("files_") + c.folder + "_" + c.ext);
        if (c.flag >= 0) {
            kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
            h.flags[static_cast<size_t>(c.flag)] = 1;
            kalfiles::writeMethodHeader(header.string(), h);
        }
        const fs::path dir = header.parent_path(), own = dir / (base + "." + c.ext),
                       other = dir / (std::string("OTHER.") + c.ext), bad = dir / (std::string("BAD.") + c.ext);
        const bool ownThere = fs::exists(own);
        const std::string before = ownThere ? bytes(own) : std::string();
        open(header);
        ASSERT_EQ(G::Proda, base) << user_->all();
        // a number typed in the unit shown
        const std::string typed =
            c.factor ? QString::number(number(c.value) * c.factor(), 'g', 6).toStdString() : std::string(c.value);
        auto drive = [&](std::function<void(QDialog*)> act) {
            bool shown = false;
            user_->script.push_back(
                {[&c](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QLineEdit*>(c.box); },
                 [&shown, act](QWidget* w) {
                     shown = true;
                     auto* d = static_cast<QDialog*>(w);
                     act(d);
                     if (d->isVisible()) d->reject();
                 }});
            vorna_test::clickMenuItem(*window_, c.menu);
            settle();
            user_->script.clear();
            EXPECT_TRUE(shown) << user_->all();
        };
        drive([&](QDialog* d) {
            type(box(d, c.box), QString::fromStdString(typed));
            answerFileDialog(other);
            press(d, "cmdSaveAs");
            EXPECT_TRUE(d->isVisible()) << "Save as closed the dialog\n" << user_->all();
            // the next Save as offers the file chosen
            std::string offered;
            user_->script.push_back({[](QWidget* f) { return qobject_cast<QFileDialog*>(f) != nullptr; },
                                     [&offered](QWidget* f) {
                                         auto* fd = static_cast<QFileDialog*>(f);
                                         if (!fd->selectedFiles().isEmpty()) offered = fd->selectedFiles().front().toStdString();
                                         static_cast<QDialog*>(fd)->reject();
                                     }});
            press(d, "cmdSaveAs");
            EXPECT_NE(offered.find("OTHER"), std::string::npos) << offered;
            press(d, "CmdCancel");
        });
        ASSERT_TRUE(fs::exists(other)) << user_->all();
        EXPECT_EQ(ownThere ? bytes(own) : std::string(), before) << "Save as wrote the project's file";
        EXPECT_FALSE(!ownThere && fs::exists(own)) << "Save as wrote the project's file";
        if (c.damaged) {
            std::ofstream out(bad, std::ios::binary);
            out << c.damaged;
        }
        restart();
        open(header);
        std::string loadedText;
        drive([&](QDialog* d) {
            if (c.damaged) {
                const QString shown = box(d, c.box)->text();
                const size_t told = user_->texts.size();
                answerFileDialog(bad);
                press(d, "cmdOpen");
                EXPECT_GT(user_->texts.size(), told) << "a damaged file loaded without a word\n" << user_->all();
                EXPECT_NE(user_->all().find("BAD." + std::string(c.ext)), std::string::npos) << user_->all();
                EXPECT_EQ(box(d, c.box)->text(), shown);
            }
            answerFileDialog(other);
            press(d, "cmdOpen");
            loadedText = box(d, c.box)->text().toStdString();
            if (!c.factor) EXPECT_EQ(loadedText, typed);
            else EXPECT_NEAR(number(loadedText), number(typed), 0.51 * std::max(1.0, std::fabs(number(typed)) * 1e-3)) << loadedText;
            press(d, "cmdSave");
            EXPECT_FALSE(d->isVisible()) << user_->all();
        });
        EXPECT_EQ(bytes(own), bytes(other)) << "the loaded values not written as read";
        drive([&](QDialog* d) { EXPECT_EQ(box(d, c.box)->text().toStdString(), loadedText); });
        window_->CloseProject(false);
        settle();
    }
}

// The grades as the code changes, in the unit shown: a grade picked under one
// code, then another code chosen, converts both strengths and selects the
// grade they match (0 the free value); the boxes show the strengths in the
// unit of the dialog. The last strengths are saved and shown after a restart.
TEST_P(DialogFiles, GradesConvertWhenTheCodeChanges) {
    struct Case {
        int from, concrete, steel, to;  // code list positions, grade choices
        double fck;
        int concreteChoice;
        double fyk;
        int steelChoice;
    };
    enum { EC2, DIN, ACI, ECPL, ECPW };
    const Case cases[] = {
        {EC2, 4, 3, ACI, 25, 4, 500, 0},      // C 25/30 -> C 25; BSt 500 free
        {EC2, 1, 1, ACI, 12, 0, 220, 0},      // C 12/15 -> 12 free
        {DIN, 4, 2, EC2, 19.4, 0, 420, 2},    // B 25: 24.25 x 0.8
        {DIN, 5, 3, EC2, 27.2, 0, 500, 3},    // B 35
        {EC2, 4, 3, DIN, 21.6, 0, 500, 3},    // C 25/30: 30 / 0.97 x 0.7
        {EC2, 8, 5, DIN, 39.7, 0, 600, 0},    // C 45/55 hidden under DIN 1045
        {ACI, 3, 2, ECPW, 10.0, 6, 160, 2},   // C 21 -> C 275; S 280 -> S 28/45
        {ACI, 3, 4, ECPW, 10.0, 6, 240, 0},   // S 420 -> 240 free
        {ECPL, 1, 1, ECPW, 6.5, 1, 140, 1},   // C 150 stays
        {ECPW, 5, 3, DIN, 18.0, 0, 360, 0},   // 9.5 x 1.89 = 17.955; S 36/52 -> 360 free
        {ECPW, 5, 3, ECPL, 20, 5, 360, 3},    // C 250 -> C 250; S 36/52
        {ECPW, 5, 3, EC2, 20.0, 3, 360, 0},   // 9.5 x 2.1 -> C 20/25
        {EC2, 3, 3, ECPW, 9.5, 5, 286, 0},    // 20 / 2.1 -> C 250; 500 / 1.75
        {DIN, 4, 1, DIN, 17.5, 4, 220, 1},    // the same code converts nothing
    };
    const fs::path header = copyExample("raft", "RAFT.PO1", "grades");
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    const double f8 = dedialogs::unitFactor(8);
    const Case& last = cases[std::size(cases) - 1];
    ASSERT_TRUE(drive("MnuRft", "frmRft", [&](QDialog* d) {
        auto* list = d->findChild<QComboBox*>("cmbDesignCode");
        auto choose = [&](int code) {
            list->setCurrentIndex(code);
            emit list->activated(code);
            settle();
        };
        auto option = [d](const char* kind, int k) {
            return d->findChild<QRadioButton*>(QString("%1_%2").arg(kind).arg(k));
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.concrete) + "/" + std::to_string(c.steel) +
                         " -> " + std::to_string(c.to));
            choose(c.from);
            option("optConcreteGrade", c.concrete)->click();
            option("optSteelGrade", c.steel)->click();
            choose(c.to);
            EXPECT_EQ(plain(box(d, "txtFck")->text()), dedialogs::formatValue(c.fck * f8, "0.0"));
            EXPECT_EQ(plain(box(d, "txtFyk")->text()), dedialogs::formatValue(c.fyk * f8, "0"));
            EXPECT_TRUE(option("optConcreteGrade", c.concreteChoice)->isChecked());
            EXPECT_TRUE(option("optSteelGrade", c.steelChoice)->isChecked());
        }
        press(d, "cmdSave");
        EXPECT_FALSE(d->isVisible()) << user_->all();
    })) << user_->all();
    const kalfiles::ReinforcementData saved = kalfiles::readReinforcementData((header.parent_path() / "RAFT.P23").string());
    EXPECT_EQ(saved.DesignCode, "DIN 1045");
    EXPECT_EQ(saved.Fck, 17.5f);
    EXPECT_EQ(saved.Fyk, 220.0f);
    restart();
    open(header);
    ASSERT_TRUE(drive("MnuRft", "frmRft", [&](QDialog* d) {
        EXPECT_EQ(d->findChild<QComboBox*>("cmbDesignCode")->currentText(), "DIN 1045");
        EXPECT_EQ(plain(box(d, "txtFck")->text()), dedialogs::formatValue(last.fck * f8, "0.0"));
        EXPECT_TRUE(d->findChild<QRadioButton*>("optConcreteGrade_4")->isChecked());
        EXPECT_TRUE(d->findChild<QRadioButton*>("optSteelGrade_1")->isChecked());
    })) << user_->all();
}

// The openings picture of the net editor's openings table picks the segment
// whose chord passes within 0.2 m of the mouse, in every length unit shown: a
// click 0.1 m below the chord of segment 1 of a new opening picks it, one
// 0.3 m below picks nothing.
TEST_P(DialogFiles, OpeningPicturePicksWithinAFifthOfAMetreInEveryUnit) {
    open(copyExample("raft", "RAFT.PO1", "pick"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    bool ran = false;
    user_->script.push_back({[](QWidget* w) { return dynamic_cast<dedialogs::OpeningForm*>(w) != nullptr; },
                             [&](QWidget* w) {
                                 ran = true;
                                 auto* f = dynamic_cast<dedialogs::OpeningForm*>(w);
                                 f->findChild<QAbstractButton*>("cmdInsertOpening")->click();
                                 settle();
                                 const int opening = f->model.currentPolygon;
                                 auto* picture = f->findChild<dedialogs::PolygonPreview*>("Picture2");
                                 auto* bar = f->findChild<QScrollBar*>("VSbSec");
                                 ASSERT_TRUE(opening > 0 && picture && bar);
                                 const auto segs = f->model.previewSegments(opening);
                                 ASSERT_EQ(segs.size(), 3u);
                                 // the new triangle's first side runs along x
                                 ASSERT_EQ(segs[0].p1.y, segs[0].p2.y);
                                 const double lf = dedialogs::lengthFactor();
                                 const double x = (segs[0].p1.x + segs[0].p2.x) / 2, y = segs[0].p1.y;
                                 const bool inside = segs[2].p1.y > y;  // the third vertex lies above the first side
                                 auto release = [&](double metresOff) {
                                     bar->setValue(2);
                                     settle();
                                     ASSERT_EQ(f->model.currentSegment, 2);
                                     const QPointF c =
                                         picture->pixelOf({x, y + (inside ? -1 : 1) * metresOff * lf});
                                     QTest::mouseClick(picture, Qt::LeftButton, {},
                                                       QPoint(int(std::lround(c.x())), int(std::lround(c.y()))));
                                     settle();
                                 };
                                 release(0.1);
                                 EXPECT_EQ(f->model.currentSegment, 1);
                                 release(0.3);
                                 EXPECT_EQ(f->model.currentSegment, 2);
                                 f->findChild<QAbstractButton*>("CmdCancel")->click();
                             }});
    // the openings table is off while a net exists: a new generation first
    if (Graphik::NetPresent) click(*e, "MnuNewGeneration");
    click(*e, "Mnutable(1)");
    user_->script.clear();
    EXPECT_TRUE(ran) << user_->all();
    closeEditors();
}

INSTANTIATE_TEST_SUITE_P(Units, DialogFiles, ::testing::ValuesIn(kSettings),
                         [](const ::testing::TestParamInfo<Settings>& i) { return std::string(i.param.name); });

}  // namespace
