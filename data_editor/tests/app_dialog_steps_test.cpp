// Steps of the data editor's soil, design and polygon dialogs as a user takes
// them, through the program's own start-up on copies of the example projects,
// in SI, in centimetres, in ft/in/kip, with covers in millimetres and with
// every number format "0", all made in the data editor's own settings dialogs
// before its start: the arrows beside a box step its number (or beep and
// leave it at a bound), give it the focus, and Save stores the stepped value;
// the minimum areas of the design codes are limited in cm2/m, whatever unit
// shows them, and kept through a restart; a polygon box that holds no number
// is refused before its page is stored, never taken as 0; polygon editors
// confirmed without an edit keep every file; the load polygon picture offers
// its pop-up menu.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/settings_dialogs.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/boring/boring_file.h"
#include "files/codecs/design_code_parameters_file.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/loads/slab_loads.h"
#include "files/codecs/method_files.h"
#include "files/codecs/reinforcement_data_file.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"
#include "testing/data_editor_settings.h"
#include "testing/modal_dialog.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_dialog_steps_test"); }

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
                              {"mm", -1, vorna_test::kMillimetreEntry, -1, -1, false},
                              {"format0", -1, -1, -1, -1, true}};

// Made in the data editor's own units and number-format dialogs, then Save.
void makeSettings(const Settings& s) {
    {
        DataShell::FrmUnits d;
        if (s.length1 >= 0) d.CboLength[0]->setCurrentIndex(s.length1);
        if (s.length2 >= 0) d.CboLength[1]->setCurrentIndex(s.length2);
        if (s.force1 >= 0) d.CboForce[0]->setCurrentIndex(s.force1);
        if (s.force2 >= 0) d.CboForce[1]->setCurrentIndex(s.force2);
        // feet, inches and kips with degrees Fahrenheit
        if (s.length1 == vorna_test::kFootEntry)
            for (int i = 0; i < d.CboTemperature->count(); ++i)
                if (d.CboTemperature->itemText(i).contains("°F")) d.CboTemperature->setCurrentIndex(i);
        d.cmdSave->click();
    }
    unitSettings() = ClsKalder::DefaultUnits();
    if (s.coarse) {
        std::vector<std::pair<int, std::string>> all;
        for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) all.emplace_back(e, "0");
        ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor(all));
    }
}

double number(const QString& text) { return plat::vbParseNumber(text.toStdString()).value_or(NAN); }

class DialogSteps : public ::testing::TestWithParam<Settings>, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        prepareStart("app_dialog_steps", true);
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
    // A copy of the example, with the soil results and the limit depth asked for.
    fs::path project(const char* folder, const char* header, const std::string& as) {
        const fs::path h = copyExample(folder, header, as);
        kalfiles::MethodHeaderData m = kalfiles::readMethodHeader(h.string());
        m.flags[kalfiles::FlagSoilDisplacements] = 1;
        m.flags[kalfiles::FlagLimitDepth] = 1;
        kalfiles::writeMethodHeader(h.string(), m);
        open(h);
        return h;
    }
    // The dialog the main menu's item opens (the first holding `box`), acted on by `act`.
    bool drive(const char* item, const char* box, std::function<void(QDialog*)> act) {
        bool shown = false;
        user_->script.push_back({[box](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QLineEdit*>(box); },
                                 [&shown, act](QWidget* w) {
                                     shown = true;
                                     auto* d = static_cast<QDialog*>(w);
                                     act(d);
                                     if (d->isVisible()) d->reject();
                                 }});
        vorna_test::clickMenuItem(*window_, item);
        settle();
        user_->script.clear();
        return shown;
    }
    std::unique_ptr<vorna_test::ScriptedUser> user_;
};

// The arrows of a box: each step (from a text set first, when given) moves the
// number by its step in the unit shown, or at a bound beeps and leaves the
// text; the box has the focus after it. Saved, the file holds the stepped
// number in its own unit.
TEST_P(DialogSteps, ArrowsStepTheirBoxAndSaveStoresTheStep) {
    using Stored = std::function<double(const fs::path& dir)>;
    struct Case {
        const char* what;
        const char* folder;
        const char* header;
        const char* item;
        const char* box;
        const char* arrow;
        const char* from;  // the box's text before the click; null: as shown
        std::function<double()> step;  // 0: a bound, the text stays
        std::function<double()> factor;  // file unit to the unit shown
        Stored stored;  // null: not saved
        const char* freeChoice = nullptr;  // the option the step chooses
    };
    const auto uf8 = [] { return dedialogs::unitFactor(8); };
    const auto L1 = [] { return unitSettings().Unit_Length1Factor; };
    const auto L2 = [] { return unitSettings().Unit_Length2Factor; };
    const auto one = [] { return 1.0; };
    const auto p23 = [](float kalfiles::ReinforcementData::*m) -> Stored {
        return [m](const fs::path& d) { return kalfiles::readReinforcementData((d / "RAFT.P23").string()).*m; };
    };
    const auto ldh = [](bool cs) -> Stored {
        return [cs](const fs::path& d) {
            const kalfiles::LimitDepthData l = kalfiles::readLimitDepth((d / "LAYERED.LDH").string(), G::BoringZones.NB);
            return cs ? static_cast<double>(l.Cs) : l.Dz;
        };
    };
    const Stored bau = [](const fs::path& d) {
        for (const auto& f : fs::directory_iterator(d))
            if (f.path().extension() == ".BAU") return static_cast<double>(kalfiles::readBoringFile(f.path().string()).Data.GroundwaterDepth);
        return static_cast<double>(NAN);
    };
    const std::vector<Case> cases = {
        {"concrete up", "raft", "RAFT.PO1", "MnuRft", "txtFck", "UpDnFckUp", nullptr, [] { return 10.0; }, uf8,
         p23(&kalfiles::ReinforcementData::Fck), "optConcreteGrade_0"},
        {"steel down", "raft", "RAFT.PO1", "MnuRft", "txtFyk", "UpDnFykDown", nullptr,
         [uf8] { return -std::floor(10 * uf8()); }, uf8, p23(&kalfiles::ReinforcementData::Fyk), "optSteelGrade_0"},
        {"concrete down below 10", "raft", "RAFT.PO1", "MnuRft", "txtFck", "UpDnFckDown", "9.5", [] { return 0.0; }, uf8,
         nullptr},
        {"cover down", "raft", "RAFT.PO1", "MnuRft", "Txtd2y", "UpDownd2yDown", "3", [] { return -1.0; }, L2,
         p23(&kalfiles::ReinforcementData::D2y)},
        {"cover up", "raft", "RAFT.PO1", "MnuRft", "Txtd1x", "UpDownd1xUp", "2", [] { return 1.0; }, L2,
         p23(&kalfiles::ReinforcementData::D1x)},
        {"cover down at 0", "raft", "RAFT.PO1", "MnuRft", "Txtd1y", "UpDownd1yDown", "0", [] { return 0.0; }, L2, nullptr},
        {"groundwater up", "raft", "RAFT.PO1", "mnuSoil", "txtGw", "UpDownGwUp", nullptr, [] { return 1.0; }, L1, bau},
        {"borings' groundwater up", "nonlinear_raft", "NONLINEAR.PO1", "mnuSoil", "txtGw", "UpDownGwUp", "2",
         [] { return 1.0; }, L1, bau},
        {"borings' groundwater down below 0", "nonlinear_raft", "NONLINEAR.PO1", "mnuSoil", "txtGw", "UpDownGwDown", "0.5",
         [] { return 0.0; }, L1, nullptr},
        {"soil net count up", "layered_raft", "LAYERED.PO1", "mnuSoilNet", "txtNz", "UpDownNzUp", nullptr,
         [] { return 1.0; }, one,
         [](const fs::path& d) { return static_cast<double>(kalfiles::readSoilNet((d / "LAYERED.DSS").string()).Dz.size()); }},
        {"soil net count down at 1", "layered_raft", "LAYERED.PO1", "mnuSoilNet", "txtNz", "UpDownNzDown", "1",
         [] { return 0.0; }, one, nullptr},
        {"limit-depth ratio up", "layered_raft", "LAYERED.PO1", "mnuLimitDepth", "txtCs", "UpDownCsUp", ".5",
         [] { return 0.1; }, one, ldh(true)},
        {"limit-depth ratio up at 1", "layered_raft", "LAYERED.PO1", "mnuLimitDepth", "txtCs", "UpDownCsUp", "1",
         [] { return 0.0; }, one, nullptr},
        {"limit-depth ratio down", "layered_raft", "LAYERED.PO1", "mnuLimitDepth", "txtCs", "UpDownCsDown", ".5",
         [] { return -0.1; }, one, ldh(true)},
        {"limit-depth slice up", "layered_raft", "LAYERED.PO1", "mnuLimitDepth", "txtDz", "UpDownDzUp", nullptr,
         [] { return 0.1; }, L1, ldh(false)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path header = project(c.folder, c.header, "arrows" + std::to_string(n++));
        ASSERT_FALSE(G::Proda.empty()) << user_->all();
        double stepped = NAN;
        const bool shown = drive(c.item, c.box, [&](QDialog* d) {
            auto* e = d->findChild<QLineEdit*>(c.box);
            if (c.from) {
                e->setText(c.from);
                emit e->textEdited(c.from);
            }
            const QString before = e->text();
            auto* arrow = d->findChild<QAbstractButton*>(c.arrow);
            ASSERT_NE(arrow, nullptr) << "no arrow " << c.arrow;
            EXPECT_TRUE(arrow->isVisibleTo(d) && arrow->isEnabled());
            arrow->click();
            settle();
            EXPECT_EQ(d->focusWidget(), e) << "the box has the focus after the step";
            if (c.step() == 0) {
                EXPECT_EQ(e->text(), before) << "a step beyond the bound leaves the text";
                return;
            }
            stepped = number(e->text());
            EXPECT_NEAR(stepped, number(before) + c.step(), 1e-5 * std::max(1.0, std::fabs(stepped)))
                << plain(before) << " -> " << plain(e->text());
            EXPECT_EQ(e->text().trimmed(), e->text()) << "plain number text";
            if (c.freeChoice) {
                auto* r = d->findChild<QRadioButton*>(c.freeChoice);
                ASSERT_NE(r, nullptr);
                EXPECT_TRUE(r->isChecked()) << "the step takes the free value";
            }
            if (!c.stored) return;
            d->findChild<QAbstractButton*>("cmdSave")->click();
            settle();
            EXPECT_FALSE(d->isVisible()) << "Save refused the stepped value\n" << user_->all();
        });
        EXPECT_TRUE(shown) << user_->all();
        if (c.stored && !std::isnan(stepped)) {
            const double expected = stepped / c.factor();
            EXPECT_NEAR(c.stored(header.parent_path()), expected, 5e-7 * std::max(1.0, std::fabs(expected)));
        }
        window_->CloseProject(false);
        settle();
    }
    for (const std::string& t : user_->texts) EXPECT_TRUE(t.empty()) << "a message: " << t << "\n" << user_->all();
}

// The fixed minimum areas of the design codes: 0 .. 100 cm2/m, checked in the
// unit shown. Chosen and saved untouched they are taken in every unit (with
// covers in millimetres the standard 19 cm2/m shows as 1900); a typed area
// beyond 100 cm2/m is refused naming the item, one inside is saved, shown
// after a restart and kept by a Save without an edit.
TEST_P(DialogSteps, MinimumAreasOfTheDesignCodesAreLimitedInCm2PerMetre) {
    project("raft", "RAFT.PO1", "areas");
    const double f = dedialogs::unitFactor(7);
    auto choose = [](QDialog* d) {
        for (const char* o : {"optAsT_1", "optAsC_2"}) {
            auto* r = d->findChild<QRadioButton*>(o);
            ASSERT_NE(r, nullptr) << o;
            r->click();
        }
    };
    auto save = [this](QDialog* d) {
        d->findChild<QAbstractButton*>("cmdSave")->click();
        settle();
        return !d->isVisible();
    };
    // untouched standard values
    EXPECT_TRUE(drive("MnuRftParameter", "txtAsT", [&](QDialog* d) {
        choose(d);
        EXPECT_TRUE(save(d)) << "the standard areas refused\n" << user_->all();
    }));
    const kalfiles::DesignCodeParameters standard = kalfiles::loadDesignCodeParameters();
    EXPECT_EQ(standard.AsT, 19.0f);
    EXPECT_EQ(standard.AsC, 19.0f);
    for (const std::string& t : user_->texts) EXPECT_TRUE(t.empty()) << "a message: " << t;
    user_->texts.clear();
    // beyond the end
    const std::string beyond = dedialogs::plainText(101 * f);
    EXPECT_TRUE(drive("MnuRftParameter", "txtAsT", [&](QDialog* d) {
        auto* e = d->findChild<QLineEdit*>("txtAsT");
        e->setText(QString::fromStdString(beyond));
        emit e->textEdited(e->text());
        EXPECT_FALSE(save(d)) << "an area of 101 cm2/m taken";
    }));
    ASSERT_FALSE(user_->seen.empty());
    EXPECT_NE(user_->seen.back().find("أدنى تسليح شد"), std::string::npos) << user_->all();
    EXPECT_NE(user_->texts.back().find("لا تقع داخل المدى"), std::string::npos) << user_->all();
    EXPECT_EQ(kalfiles::loadDesignCodeParameters().AsT, 19.0f) << "nothing written";
    // inside
    const std::string inside = dedialogs::plainText(static_cast<float>(99.5 * f));
    EXPECT_TRUE(drive("MnuRftParameter", "txtAsT", [&](QDialog* d) {
        auto* e = d->findChild<QLineEdit*>("txtAsT");
        e->setText(QString::fromStdString(inside));
        emit e->textEdited(e->text());
        EXPECT_TRUE(save(d)) << "an area of 99.5 cm2/m refused\n" << user_->all();
    }));
    const float typed = kalfiles::loadDesignCodeParameters().AsT;
    EXPECT_NEAR(typed, 99.5, 1e-4 * 99.5);
    restart();
    project("raft", "RAFT.PO1", "areas_again");
    std::string shown;
    EXPECT_TRUE(drive("MnuRftParameter", "txtAsT", [&](QDialog* d) {
        shown = d->findChild<QLineEdit*>("txtAsT")->text().toStdString();
        EXPECT_TRUE(save(d)) << "the saved area refused after a restart\n" << user_->all();
    }));
    EXPECT_NEAR(plat::vbParseNumber(shown).value_or(NAN), 99.5 * f, 0.51 * std::max(f, 0.01)) << shown;
    EXPECT_EQ(kalfiles::loadDesignCodeParameters().AsT, typed) << "kept by a Save without an edit";
}

// A coordinate or load typed as a text that is no number ("1,5" where the
// point is the decimal separator, letters) is refused where the page would be
// stored: by the segment bar, a segment command and OK, with the message that
// names the item; the text stays for mending, and Cancel keeps every file.
TEST_P(DialogSteps, PolygonBoxesRefuseATextThatIsNoNumber) {
    struct Case {
        const char* what;
        const char* item;   // the net editor of the main menu
        const char* entry;  // its table entry
        const char* insert;  // the polygon insert of an empty editor
        const char* box;
        const char* title;  // in the refusal's title
        const char* before = nullptr;  // the editor's entry the user takes first (its question answered Yes)
    };
    const std::vector<Case> cases = {
        {"load polygon", "mnuLoads", "Mnutable(6)", "cmdInsertLoad", "txtX1", "س1"},
        {"load value", "mnuLoads", "Mnutable(6)", "cmdInsertLoad", "Txtp1", "قيمة الحمل الإبتدائية"},
        // the boundary tables are off while a net exists: a new generation first
        {"opening", "mnuNet", "Mnutable(1)", "cmdInsertOpening", "txty1", "ص1", "MnuNewGeneration"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path header = project("raft", "RAFT.PO1", "polygons" + std::to_string(n++));
        std::map<std::string, std::string> files;
        for (const auto& f : fs::directory_iterator(header.parent_path())) {
            std::ifstream in(f.path(), std::ios::binary);
            files[f.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        bool shown = false;
        user_->script.push_back({[&c](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QScrollBar*>("VSbSec"); },
                                 [&](QWidget* w) {
                                     shown = true;
                                     auto* d = static_cast<QDialog*>(w);
                                     auto* bar = d->findChild<QScrollBar*>("VSbSec");
                                     if (bar->maximum() == 0) d->findChild<QAbstractButton*>(c.insert)->click();
                                     settle();
                                     bar->setValue(1);
                                     settle();
                                     auto* e = d->findChild<QLineEdit*>(c.box);
                                     ASSERT_TRUE(e && e->isEnabled());
                                     for (const char* bad : {"1,5", "abc"}) {
                                         e->setText(bad);
                                         emit e->textEdited(bad);
                                         const size_t messages = user_->texts.size();
                                         bar->setValue(2);
                                         settle();
                                         EXPECT_EQ(bar->value(), 1) << "moved off a page of no number";
                                         d->findChild<QAbstractButton*>("cmdInsertSegment")->click();
                                         settle();
                                         EXPECT_EQ(bar->maximum(), 3) << "a segment inserted on a page of no number";
                                         d->findChild<QAbstractButton*>("CmdOK")->click();
                                         settle();
                                         EXPECT_TRUE(d->isVisible()) << "OK took " << bad;
                                         ASSERT_EQ(user_->texts.size(), messages + 3) << user_->all();
                                         EXPECT_NE(user_->texts.back().find(std::string("'") + bad + "' ليس قيمة عددية."), std::string::npos)
                                             << user_->texts.back();
                                         EXPECT_NE(user_->seen.back().find(c.title), std::string::npos) << user_->seen.back();
                                         EXPECT_EQ(e->text(), QString(bad)) << "the text stays for mending";
                                         EXPECT_EQ(d->focusWidget(), e);
                                     }
                                     d->findChild<QAbstractButton*>("CmdCancel")->click();
                                 }});
        NetEditorWindow* ed = openEditor(c.item);
        ASSERT_NE(ed, nullptr) << user_->all();
        if (c.before) click(*ed, c.before);
        click(*ed, c.entry);
        settle();
        EXPECT_TRUE(shown) << user_->all();
        user_->script.clear();
        G::NetChanged = false;
        closeEditors();
        for (const auto& [name, bytes] : files) {
            std::ifstream in(header.parent_path() / name, std::ios::binary);
            EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == bytes) << name << " changed";
        }
        window_->CloseProject(false);
        settle();
    }
}

// The slab boundary, an opening with an arc and a load polygon, all with more
// digits than the display shows: each editor confirmed with OK without an
// edit and the net editor saved, every file of the project stays byte for
// byte, the arc's centre included.
TEST_P(DialogSteps, PolygonEditorsConfirmedWithoutAnEditKeepEveryFile) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "untouched");
    const fs::path dir = header.parent_path();
    kalfiles::MeshInputData m = kalfiles::readMeshInput((dir / "RAFT.PL8").string());
    const kalfiles::FeNetData net = kalfiles::readFeNet((dir / "RAFT.PL6").string());
    float X = 0, Y = 0;
    for (const SinglePoint& p : net.nodes) X = std::max(X, p.X), Y = std::max(Y, p.Y);
    auto seg = [](float x1, float y1, float x2, float y2) {
        kalfiles::MeshSegment s;
        s.Pt1 = {x1, y1};
        s.Pt2 = {x2, y2};
        return s;
    };
    m.border = {seg(0, 0, X, 0), seg(X, 0, X, Y), seg(X, Y, 0.0123456f, Y), seg(0.0123456f, Y, 0, 0)};
    const float a = 1.234567f, b = 1.7654321f, c = a + 1.2345678f;
    kalfiles::MeshSegment arc = seg(a, b, c, b);
    arc.ArcType = true;
    arc.Center = {a + 0.61728f, b - 0.5f};  // not quite on the chord's bisector, as a file may hold it
    m.openings = {{arc, seg(c, b, a + 0.6f, b + 1.1111111f), seg(a + 0.6f, b + 1.1111111f, a, b)}};
    m.openingSegmentBound = std::max(m.openingSegmentBound, 3);
    kalfiles::writeMeshInput((dir / "RAFT.PL8").string(), m);
    kalfiles::SlabLoads loads = kalfiles::readSlabLoads((dir / "RAFT.PC1").string());
    loads.LoadPolygons = {{{{0.123456f, 0.234567f, 12.3456f},
                            {2.345678f, 0.2f, 12.3456f},
                            {2.3f, 2.98765f, 7.65432f},
                            {0.1f, 3.1f, 0.001f}}}};
    loads.MaxPolygonPoints = std::max<int16_t>(loads.MaxPolygonPoints, 4);
    kalfiles::writeSlabLoads((dir / "RAFT.PC1").string(), loads);
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::map<std::string, std::string> before;
    for (const auto& f : fs::directory_iterator(dir)) before[f.path().filename().string()] = bytes(f.path());
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    // the loads first: they are offered on the net, which a new generation erases
    for (const auto& [item, entry] : {std::pair{"mnuLoads", "Mnutable(6)"}, std::pair{"mnuNet", "Mnutable(0)"},
                                      std::pair{"mnuNet", "Mnutable(1)"}}) {
        SCOPED_TRACE(entry);
        bool confirmed = false;
        user_->script.push_back({[](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QScrollBar*>("VSbSec"); },
                                 [&](QWidget* w) {
                                     w->findChild<QAbstractButton*>("CmdOK")->click();
                                     confirmed = !w->isVisible();
                                 }});
        NetEditorWindow* e = openEditor(item);
        ASSERT_NE(e, nullptr) << user_->all();
        // the boundary tables are off while a net exists: a new generation first
        const bool erased = std::string(item) == "mnuNet";
        if (erased && Graphik::NetPresent) click(*e, "MnuNewGeneration");
        click(*e, entry);
        settle();
        EXPECT_TRUE(confirmed) << "OK refused\n" << user_->all();
        user_->script.clear();
        const int save = e->menu()->MenuItemIndex("mnuFileSave");
        ASSERT_GT(save, 0);
        if (e->menu()->entryAction(save)->isEnabled()) emit e->menu()->Click(save);
        settle();
        G::NetChanged = false;
        closeEditors();
        for (const auto& [name, was] : before)
            if (!erased || name != "RAFT.PL6") EXPECT_TRUE(bytes(dir / name) == was) << name << " changed";
    }
    for (const std::string& t : user_->texts)
        // the new generation's question, and the save of a boundary without a net, which stores no net
        if (t.find("سوف يتم محو شبكة العناصر!") == std::string::npos && t != "شبكة العناصر المحددة غير متاحة!")
            EXPECT_TRUE(t.empty()) << "a message: " << t << "\n" << user_->all();
}

// The soil net of sizes per element (0.5, 0.5, 1.0): the dialog opens with the
// sizes' button in the place of the size's label and the count and size boxes
// disabled, the count showing 3; the constant-size box switches them back;
// saved per element untouched, the file stays byte for byte.
TEST_P(DialogSteps, SoilNetOfSizesPerElementShowsItsButtonAndKeepsItsFile) {
    const fs::path header = copyExample("layered_raft", "LAYERED.PO1", "soilnet");
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
    h.flags[kalfiles::FlagSoilDisplacements] = 1;
    kalfiles::writeMethodHeader(header.string(), h);
    const fs::path dss = header.parent_path() / "LAYERED.DSS";
    kalfiles::writeSoilNet(dss.string(), kalfiles::SoilNetData{{0.5f, 0.5f, 1.0f}});
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string written = bytes(dss);
    open(header);
    ASSERT_FALSE(G::Proda.empty()) << user_->all();
    auto shownState = [](QDialog* d, bool constant) {
        auto* button = d->findChild<QWidget*>("cmdElementSizeZ");
        auto* label = d->findChild<QWidget*>("lblDz");
        ASSERT_TRUE(button && label);
        EXPECT_EQ(button->isVisibleTo(d), !constant);
        EXPECT_EQ(label->isVisibleTo(d), constant);
        EXPECT_EQ(d->findChild<QLineEdit*>("txtNz")->isEnabled(), constant);
        EXPECT_EQ(d->findChild<QLineEdit*>("txtDz")->isEnabled(), constant);
        EXPECT_EQ(d->findChild<QWidget*>("lblNz")->isEnabled(), constant);
    };
    EXPECT_TRUE(drive("mnuSoilNet", "txtNz", [&](QDialog* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>("txtNz")->text(), "3");
        shownState(d, false);
        auto* constant = d->findChild<QAbstractButton*>("chkConstantDz");
        constant->click();
        shownState(d, true);
        constant->click();
        shownState(d, false);
        d->findChild<QAbstractButton*>("cmdSave")->click();
        settle();
        EXPECT_FALSE(d->isVisible()) << user_->all();
    }));
    EXPECT_TRUE(bytes(dss) == written) << "the sizes per element written otherwise";
}

// The temperature change: a new one shows no difference and the slab's
// expansion 0.00001 per degree Celsius in the unit chosen; a difference typed
// and Enter saves it (in degrees Celsius: a difference has no offset); after a
// restart the dialog shows it again and a Save without an edit keeps the file
// byte for byte.
TEST_P(DialogSteps, TemperatureChangeSavedByEnterAndKeptThroughARestart) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "temperature");
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
    h.flags[kalfiles::FlagTemperatureChange] = 1;
    kalfiles::writeMethodHeader(header.string(), h);
    open(header);
    ASSERT_FALSE(G::Proda.empty()) << user_->all();
    const bool fahrenheit = unitSettings().Unit_TemperatureSymb == "[°F]";
    EXPECT_EQ(fahrenheit, std::string(GetParam().name) == "ftinkip");
    const double perDegree = fahrenheit ? 5.0 / 9.0 : 1.0;  // deg C per degree shown
    const fs::path pt1 = header.parent_path() / "RAFT.PT1";
    EXPECT_TRUE(drive("mnuTemperatureChange", "txtDT", [&](QDialog* d) {
        auto* dt = d->findChild<QLineEdit*>("txtDT");
        auto* alpha = d->findChild<QLineEdit*>("txtAlfaT");
        EXPECT_EQ(number(dt->text()), 0.0);
        EXPECT_NEAR(number(alpha->text()), 1e-5 * perDegree, 1e-11) << plain(alpha->text());
        std::vector<std::string> labels;
        for (auto* l : d->findChildren<QLabel*>()) labels.push_back(plain(l->text()));
        const std::string unit = fahrenheit ? "°F" : "°C";
        EXPECT_NE(std::find(labels.begin(), labels.end(), "[" + unit + "]"), labels.end());
        EXPECT_NE(std::find(labels.begin(), labels.end(), "[1/" + unit + "]"), labels.end());
        dt->setFocus();
        dt->setText("12.5");
        emit dt->textEdited(dt->text());
        QTest::keyClick(dt, Qt::Key_Return);
        settle();
        EXPECT_FALSE(d->isVisible()) << "Enter did not save\n" << user_->all();
    }));
    ASSERT_TRUE(fs::exists(pt1));
    const kalfiles::TemperatureData t = kalfiles::readTemperature(pt1.string());
    EXPECT_NEAR(t.Td, 12.5 * perDegree, 1e-5);
    EXPECT_EQ(t.AlfaT, 0.00001f) << "the expansion left as shown is stored as it was";
    std::ifstream in(pt1, std::ios::binary);
    const std::string saved(std::istreambuf_iterator<char>(in), {});
    restart();
    open(header);
    EXPECT_TRUE(drive("mnuTemperatureChange", "txtDT", [&](QDialog* d) {
        EXPECT_NEAR(number(d->findChild<QLineEdit*>("txtDT")->text()), 12.5, 1e-4);
        d->findChild<QAbstractButton*>("cmdSave")->click();
        settle();
        EXPECT_FALSE(d->isVisible()) << user_->all();
    }));
    std::ifstream again(pt1, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(again), {}) == saved) << "changed by a Save without an edit";
    for (const std::string& m : user_->texts) EXPECT_TRUE(m.empty()) << "a message: " << m << "\n" << user_->all();
}

// The neighbouring foundations: an empty list is refused at Save with the
// message naming the file; a project of the data folder inserted through the
// file dialog is saved by its name; after a restart the list shows it and a
// Save without an edit keeps the file byte for byte.
TEST_P(DialogSteps, NeighbouringFoundationsInsertedSavedAndKeptThroughARestart) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "neighbours");
    const fs::path dir = header.parent_path();
    for (const auto& f : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples" / "rigid_raft"))
        fs::copy_file(f.path(), dir / f.path().filename());
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
    h.flags[kalfiles::FlagExternalSlabs] = 1;
    kalfiles::writeMethodHeader(header.string(), h);
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    const fs::path pp1 = dir / "RAFT.PP1";
    bool shown = false;
    auto neighbours = [](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QAbstractButton*>("cmdInsert") && w->findChild<QAbstractButton*>("cmdRead"); };
    user_->script.push_back({neighbours, [&](QWidget* w) {
                                 shown = true;
                                 auto* d = static_cast<QDialog*>(w);
                                 auto* grid = d->findChild<QTableWidget*>("GrdInput");
                                 ASSERT_NE(grid, nullptr);
                                 EXPECT_EQ(grid->rowCount(), 0);
                                 EXPECT_FALSE(d->findChild<QAbstractButton*>("cmdDelete")->isEnabled());
                                 d->findChild<QAbstractButton*>("cmdSave")->click();
                                 settle();
                                 EXPECT_TRUE(d->isVisible()) << "an empty list saved";
                                 ASSERT_FALSE(user_->texts.empty());
                                 EXPECT_NE(user_->texts.back().find("RAFT.PP1"), std::string::npos) << user_->texts.back();
                                 EXPECT_NE(user_->texts.back().find("أسماء ملفات الأساسات المجاورة مطلوبة"), std::string::npos);
                                 EXPECT_FALSE(fs::exists(pp1));
                                 user_->script.push_back({[](QWidget* f) { return qobject_cast<QFileDialog*>(f) != nullptr; },
                                                          [&](QWidget* f) {
                                                              auto* fd = static_cast<QFileDialog*>(f);
                                                              vorna_test::typeFileName(*fd, QString::fromStdString((dir / "RIGID.PO1").string()));
                                                              static_cast<QDialog*>(fd)->accept();
                                                          }});
                                 d->findChild<QAbstractButton*>("cmdInsert")->click();
                                 settle();
                                 ASSERT_EQ(grid->rowCount(), 1) << user_->all();
                                 EXPECT_EQ(grid->item(0, 0)->text(), "RIGID");
                                 EXPECT_TRUE(d->findChild<QAbstractButton*>("cmdDelete")->isEnabled());
                                 d->findChild<QAbstractButton*>("cmdSave")->click();
                                 settle();
                                 EXPECT_FALSE(d->isVisible()) << user_->all();
                             }});
    vorna_test::clickMenuItem(*window_, "mnuExternalFoundation");
    settle();
    user_->script.clear();
    EXPECT_TRUE(shown) << user_->all();
    std::ifstream in(pp1, std::ios::binary);
    const std::string saved(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(saved, "1\r\nRIGID\r\n");
    restart();
    open(header);
    shown = false;
    user_->script.push_back({neighbours, [&](QWidget* w) {
                                 shown = true;
                                 auto* d = static_cast<QDialog*>(w);
                                 auto* grid = d->findChild<QTableWidget*>("GrdInput");
                                 ASSERT_EQ(grid->rowCount(), 1);
                                 EXPECT_EQ(grid->item(0, 0)->text(), "RIGID");
                                 d->findChild<QAbstractButton*>("cmdSave")->click();
                                 settle();
                                 EXPECT_FALSE(d->isVisible()) << user_->all();
                             }});
    vorna_test::clickMenuItem(*window_, "mnuExternalFoundation");
    settle();
    user_->script.clear();
    EXPECT_TRUE(shown) << user_->all();
    std::ifstream again(pp1, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(again), {}) == saved) << "changed by a Save without an edit";
}

// A right click on the load polygon picture opens its pop-up menu: the segment
// and polygon commands with their buttons' captions, the delete items enabled
// as their buttons; an item runs its command.
TEST_P(DialogSteps, LoadPolygonPictureOffersThePopUpMenu) {
    project("raft", "RAFT.PO1", "popup");
    bool shown = false;
    user_->script.push_back({[](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QWidget*>("ChkConstantLoad"); },
                             [&](QWidget* w) {
                                 shown = true;
                                 auto* d = static_cast<QDialog*>(w);
                                 auto* bar = d->findChild<QScrollBar*>("VSbSec");
                                 if (bar->maximum() == 0) d->findChild<QAbstractButton*>("cmdInsertLoad")->click();
                                 settle();
                                 auto* menu = d->findChild<QMenu*>("mnuPopUpMenu");
                                 ASSERT_NE(menu, nullptr) << "no pop-up menu";
                                 QWidget* picture = d->findChild<QWidget*>("Picture2");
                                 ASSERT_NE(picture, nullptr);
                                 // seen before the scripted user closes pop-ups
                                 QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(3, 3));
                                 EXPECT_TRUE(menu->isVisible()) << "the right click opened nothing";
                                 const std::pair<const char*, const char*> items[] = {
                                     {"MnuCopySegment", "CmdCopySegment"}, {"MnuInsertSegment", "cmdInsertSegment"},
                                     {"MnuDeletSegment", "cmdDeletSegment"}, {"MnuCopyLoad", "CmdCopyLoad"},
                                     {"MnuInsertLoad", "cmdInsertLoad"},     {"MnuDeleteLoad", "CmdDeleteLoad"}};
                                 for (auto [item, button] : items) {
                                     auto* a = menu->findChild<QAction*>(item);
                                     auto* b = d->findChild<QAbstractButton*>(button);
                                     ASSERT_TRUE(a && b) << item;
                                     EXPECT_EQ(a->text(), b->text()) << item;
                                     EXPECT_EQ(a->isEnabled(), b->isEnabled()) << item;
                                 }
                                 menu->close();
                                 const int segments = bar->maximum();
                                 menu->findChild<QAction*>("MnuInsertSegment")->trigger();
                                 settle();
                                 EXPECT_EQ(bar->maximum(), segments + 1) << "the item ran no segment insert";
                                 d->findChild<QAbstractButton*>("CmdCancel")->click();
                             }});
    NetEditorWindow* ed = openEditor("mnuLoads");
    ASSERT_NE(ed, nullptr) << user_->all();
    click(*ed, "Mnutable(6)");
    settle();
    EXPECT_TRUE(shown) << user_->all();
    user_->script.clear();
    G::NetChanged = false;
    closeEditors();
}

// The constant load of a polygon: checked on a page whose p1 is 7.5, every
// load becomes 7.5 and the box stays checked; a p2 typed apart (by keys)
// unchecks it, and so does a p1 typed apart.
TEST_P(DialogSteps, ALoadTypedApartUnchecksTheConstantLoad) {
    project("raft", "RAFT.PO1", "constant");
    bool shown = false;
    std::vector<std::string> problems;
    user_->script.push_back({[](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QWidget*>("ChkConstantLoad"); },
                             [&](QWidget* w) {
                                 shown = true;
                                 auto* d = static_cast<QDialog*>(w);
                                 auto* bar = d->findChild<QScrollBar*>("VSbSec");
                                 if (bar->maximum() == 0) d->findChild<QAbstractButton*>("cmdInsertLoad")->click();
                                 settle();
                                 auto* constant = d->findChild<QAbstractButton*>("ChkConstantLoad");
                                 auto* p1 = d->findChild<QLineEdit*>("Txtp1");
                                 auto* p2 = d->findChild<QLineEdit*>("Txtp2");
                                 ASSERT_TRUE(constant && p1 && p2);
                                 auto typeInto = [](QLineEdit* e, const char* text) {
                                     e->setFocus();
                                     e->selectAll();
                                     QTest::keyClicks(e, text);
                                 };
                                 for (QLineEdit* apart : {p2, p1}) {
                                     typeInto(p1, "7.5");
                                     if (constant->isChecked()) constant->click();  // off, then on: the page's p1 for all
                                     constant->click();
                                     settle();
                                     if (!constant->isChecked()) problems.push_back("not checked by its click");
                                     if (p2->text() != p1->text()) problems.push_back("p2 " + p2->text().toStdString() + " after the click");
                                     typeInto(apart, "9.25");
                                     if (constant->isChecked())
                                         problems.push_back(apart->objectName().toStdString() + " typed apart left it checked");
                                 }
                                 d->findChild<QAbstractButton*>("CmdCancel")->click();
                             }});
    NetEditorWindow* ed = openEditor("mnuLoads");
    ASSERT_NE(ed, nullptr) << user_->all();
    click(*ed, "Mnutable(6)");
    settle();
    EXPECT_TRUE(shown) << user_->all();
    EXPECT_EQ(problems, std::vector<std::string>{});
    user_->script.clear();
    G::NetChanged = false;
    closeEditors();
}

INSTANTIATE_TEST_SUITE_P(Units, DialogSteps, ::testing::ValuesIn(kSettings),
                         [](const ::testing::TestParamInfo<Settings>& i) { return std::string(i.param.name); });

}  // namespace
