// The dialogs of the data editor against the ranges of their files' readers,
// driven through the program's own start-up on copies of the example
// projects: a value beyond either end is refused at OK with the range in the
// unit shown, naming the item, and the file stays as it was; a value at the
// end (just inside where the unit shows no exact end) is stored, and after the
// program has ended and started again the project opens, its reader takes the
// file and the dialog confirmed untouched keeps it byte for byte. In metres,
// centimetres and ft/in/kip.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "data_editor/core/global_data.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/boring/boring_file.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "files/codecs/value_ranges.h"
#include "platform/core/vb_number.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"
#include "testing/data_editor_settings.h"
#include "testing/file_bytes.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_value_ranges_test"); }

std::string bytesOf(const fs::path& p) { return vorna_test::readAll(p); }

std::string text(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

enum class Units { SI, Centimetres, FeetInchKip };

// A box of a dialog, where the program reaches it, its range and its file.
struct RangedBox {
    const char* what;
    const char* folder;
    const char* header;
    const char* item;   // the main menu's item
    const char* entry;  // the net editor's entry; "" for a dialog of the main menu
    const char* box;
    const char* ok;
    const char* title;  // the item the refusal names
    kalfiles::ValueRange range;
    bool lowByRange;  // below the reader's lower end the range answers (not the box's own check of 0)
    std::function<double()> factor;
    const char* file;
    std::function<float(const fs::path&)> stored;  // through the file's reader
};

double length() { return unitSettings().Unit_Length1Factor; }

const std::vector<RangedBox>& boxes() {
    using namespace kalfiles::ranges;
    static const std::vector<RangedBox> b = {
        {"slab unit weight", "raft", "RAFT.PO1", "mnuMatrial", "MnuFoundation(0)", "TxtGB", "cmdOK",
         "وزن وحدة الحجوم لمادة الأساس", kUnitWeight, true, [] { return dedialogs::unitFactor(3); },
         "RAFT.P21",
         [](const fs::path& p) { return kalfiles::readSlabProperties(p.string(), 0).SlabUnitWeight; }},
        {"foundation depth", "raft", "RAFT.PO1", "mnuMatrial", "MnuFoundation(1)", "TxtTF", "cmdOK",
         "عمق التأسيس اسفل سطح الأرض", kalfiles::ValueRange{0, kDepth.high}, false, length, "RAFT.P21",
         [](const fs::path& p) { return kalfiles::readSlabProperties(p.string(), 0).depth; }},
        {"groundwater", "raft", "RAFT.PO1", "mnuSoil", "", "txtGw", "cmdSave", "عمق المياة الجوفية",
         kGroundwaterDepth, false, length,
         "RAFT.BAU", [](const fs::path& p) { return kalfiles::readBoringFile(p.string()).Data.GroundwaterDepth; }},
        {"soil unit weight", "piled_raft", "PILED.PO1", "mnuSoil", "", "txtGam", "cmdSave", "وحدة الحجوم للتربة",
         kUnitWeight, false, [] { return dedialogs::unitFactor(3); }, "PILED.BAU",
         [](const fs::path& p) { return kalfiles::readBoringFile(p.string()).Data.SoilUnitWeight; }},
        {"half-space groundwater", "piled_raft", "PILED.PO1", "mnuSoil", "", "txtGw", "cmdSave", "عمق المياة الجوفية",
         kGroundwaterDepth, false, length, "PILED.BAU",
         [](const fs::path& p) { return kalfiles::readBoringFile(p.string()).Data.GroundwaterDepth; }},
        {"pile layer", "piled_raft", "PILED.PO1", "mnuPiles", "Mnutable(0)", "txtL1", "cmdOK", "سمك الطبقة", kPileLength,
         false, length, "PILED.PIL",
         [](const fs::path& p) { return kalfiles::readPiles(p.string()).groups.at(0).layers.at(0).L1; }},
    };
    return b;
}

class ValueRanges : public ::testing::TestWithParam<Units>, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        prepareStart("app_value_ranges", true);
        if (GetParam() == Units::FeetInchKip)
            vorna_test::setAllUnitsInDataEditor(vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry,
                                                vorna_test::kKipEntry);
        if (GetParam() == Units::Centimetres) vorna_test::setAllUnitsInDataEditor(3, 3, 0, 0);
        start();
    }
    void TearDown() override {
        endShown(user_);
        unitSettings() = ClsKalder::DefaultUnits();
    }
    void start() {
        user_ = std::make_unique<vorna_test::ScriptedUser>();
        startProgram();
        showWindow();
    }
    // The program ended and started again on the same folders.
    void restart() {
        closeSubWindows();
        window_.reset();
        user_.reset();
        DataShell::project() = DataShell::ProjectState{};
        G::Proda.clear();
        G::CheckedMenus.clear();
        start();
    }
    // The next dialog with the box: the text typed (unless null), OK; a dialog
    // that stays open after its OK (refused) is cancelled.
    void answer(const RangedBox& b, std::optional<std::string> typed) {
        user_->script.push_back({[name = std::string(b.box)](QWidget* w) {
                                     return qobject_cast<QDialog*>(w) && w->findChild<QLineEdit*>(name.c_str());
                                 },
                                 [&b, typed](QWidget* w) {
                                     if (typed) w->findChild<QLineEdit*>(b.box)->setText(QString::fromStdString(*typed));
                                     for (QPushButton* p : w->findChildren<QPushButton*>())
                                         if (p->objectName().compare(b.ok, Qt::CaseInsensitive) == 0) {
                                             p->click();
                                             break;
                                         }
                                     if (w->isVisible()) static_cast<QDialog*>(w)->reject();
                                 }});
    }
    void reach(const RangedBox& b) {
        KalTBar::Menu& m = *window_->mainMenu();
        const int i = m.MenuItemIndex(b.item);
        ASSERT_GT(i, 0) << b.item;
        m.entryAction(i)->trigger();
        settle();
        if (std::string(b.entry).empty()) return;
        NetEditorWindow* e = editor();
        ASSERT_NE(e, nullptr) << b.item << "\n" << user_->all();
        const int k = e->menu()->MenuItemIndex(b.entry);
        ASSERT_GT(k, 0) << b.entry;
        e->menu()->entryAction(k)->trigger();
        settle();
        const int save = e->menu()->MenuItemIndex("mnuFileSave");
        ASSERT_GT(save, 0);
        if (e->menu()->entryAction(save)->isEnabled()) e->menu()->entryAction(save)->trigger();
        settle();
        G::NetChanged = false;
        closeEditors();
    }
    std::unique_ptr<vorna_test::ScriptedUser> user_;
};

TEST_P(ValueRanges, BeyondTheEndsRefusedAtTheEndsKeptThroughARestart) {
    for (const RangedBox& b : boxes()) {
        const fs::path header = copyExample(b.folder, b.header, std::string(b.folder) + "_" + b.box);
        const fs::path file = header.parent_path() / b.file;
        const double f = b.factor();
        const auto& r = b.range;
        const double span = r.high - r.low;
        // beyond each end (below a box's own lower end of 0 its check answers first)
        std::vector<double> beyond{r.high + 0.01 * span + 1};
        if (b.lowByRange) beyond.push_back(r.low - 0.01 * span - 1);
        for (double v : beyond) {
            const std::string typed = text(v * f);
            SCOPED_TRACE(std::string(b.what) + " typed " + typed);
            open(header);
            ASSERT_FALSE(G::Proda.empty()) << user_->all();
            const std::string before = bytesOf(file);
            user_->texts.clear();
            answer(b, typed);
            ASSERT_NO_FATAL_FAILURE(reach(b));
            EXPECT_TRUE(user_->script.empty()) << b.what << ": the dialog did not open\n" << user_->all();
            user_->script.clear();
            bool told = false;
            for (const auto& t : user_->texts)
                told |= t.find(b.title) != std::string::npos && t.find(r.text(f)) != std::string::npos;
            EXPECT_TRUE(told) << user_->all();
            EXPECT_TRUE(bytesOf(file) == before) << b.file << " written with a value its reader refuses";
        }
        // the upper end: exact where the unit shows it, else just inside
        const bool exact = f == 1 || f == 100;
        const double end = exact ? r.high : r.high * (1 - 1e-4);
        const std::string typed = text(end * f);
        SCOPED_TRACE(std::string(b.what) + " typed " + typed);
        open(header);
        user_->texts.clear();
        answer(b, typed);
        ASSERT_NO_FATAL_FAILURE(reach(b));
        user_->script.clear();
        for (const auto& t : user_->texts) EXPECT_TRUE(t.empty()) << "a message: " << t << "\n" << user_->all();
        float value = 0;
        ASSERT_NO_THROW(value = b.stored(file)) << b.file << ": its reader refuses what the dialog took";
        EXPECT_NEAR(value, end, 1e-6 * end);
        restart();
        open(header);
        ASSERT_FALSE(G::Proda.empty()) << user_->all();
        const std::string saved = bytesOf(file);
        user_->texts.clear();
        answer(b, std::nullopt);
        ASSERT_NO_FATAL_FAILURE(reach(b));
        user_->script.clear();
        for (const auto& t : user_->texts) EXPECT_TRUE(t.empty()) << "a message: " << t << "\n" << user_->all();
        EXPECT_TRUE(bytesOf(file) == saved) << b.file << " changed by OK without an edit after the restart";
        EXPECT_EQ(b.stored(file), value);
    }
}

// The element-group table refuses a value at an open end of its range or beyond
// it (modulus 0, Poisson 0.51, thickness 0) while it is still open, telling the range in the
// unit shown; the rows typed stay, and corrected they are all stored and read
// back from the file.
TEST_P(ValueRanges, ElementGroupTableRefusesAnOpenEndWhileOpenAndKeepsTheTypedRows) {
    struct Bad {
        int column;
        const char* typed;
        const char* name;
    };
    const Bad bads[] = {{1, "0", "معامل المرونة للبلاطة"}, {2, "0.51", "نسبة بواسون للبلاطة"}, {3, "0", "تخانة البلاطة"}};
    for (const Bad& bad : bads) {
        SCOPED_TRACE(std::string("column ") + std::to_string(bad.column) + " typed " + bad.typed);
        const fs::path header = copyExample("raft", "RAFT.PO1", "raft_groups_" + std::to_string(bad.column));
        open(header);
        ASSERT_FALSE(G::Proda.empty()) << user_->all();
        const double fE = BasUnits::GetUnitFactor(0), fL = unitSettings().Unit_Length1Factor;
        // the new values of row 1 and a new row, in the unit shown
        const std::vector<std::vector<std::string>> typed = {
            {text(3.3e7 * fE), "0.2", text(0.6 * fL)}, {text(2.5e7 * fE), "0.15", text(0.45 * fL)}};
        bool stayedOpen = false, keptRows = true;
        std::string refusal;
        user_->then("FrmGridInput", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            FlexGrid g(d->GrdInput);
            g.setRows(3);  // heading, row 1, row 2
            for (int r = 1; r <= 2; ++r)
                for (int c = 1; c <= 3; ++c) g.setText(r, c, QString::fromStdString(typed[r - 1][c - 1]));
            g.setText(2, bad.column, bad.typed);
            user_->texts.clear();
            d->cmdOK->click();  // refused: the dialog stays
            for (const auto& t : user_->texts) refusal += t + "\n";
            stayedOpen = d->isVisible();
            for (int r = 1; r <= 2; ++r)
                for (int c = 1; c <= 3; ++c)
                    if (!(r == 2 && c == bad.column))
                        keptRows &= g.text(r, c).toStdString() == typed[r - 1][c - 1];
            g.setText(2, bad.column, QString::fromStdString(typed[1][bad.column - 1]));
            user_->texts.clear();
            d->cmdOK->click();
            if (d->isVisible()) d->CmdCancel->click();
        });
        NetEditorWindow* e = openEditor("mnuMatrial");
        ASSERT_NE(e, nullptr) << user_->all();
        click(*e, "Mnutable(0)");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(keptRows);
        EXPECT_NE(refusal.find(bad.name), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("الصف 2"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(bad.column == 2 ? "0.5" : "أكبر من 0"), std::string::npos) << refusal;
        EXPECT_EQ(refusal.find("e-45"), std::string::npos) << refusal;
        if (bad.column == 3) EXPECT_NE(refusal.find(unitSettings().Unit_Length1Symb), std::string::npos) << refusal;
        for (const auto& t : user_->texts) EXPECT_TRUE(t.empty()) << "corrected, refused: " << t;
        ASSERT_EQ(G::NElementGroup, 2);
        click(*e, "mnuFileSave");
        const auto data = kalfiles::readSlabProperties((header.parent_path() / "RAFT.P21").string(), G::NE);
        ASSERT_GE(data.groups.size(), 2u);
        const float want[2][3] = {{3.3e7f, 0.2f, 0.6f}, {2.5e7f, 0.15f, 0.45f}};
        for (int r = 0; r < 2; ++r) {
            EXPECT_NEAR(data.groups[r].elasticModulus, want[r][0], 1e-5 * want[r][0]);
            EXPECT_NEAR(data.groups[r].poissonRatio, want[r][1], 1e-6);
            EXPECT_NEAR(data.groups[r].thickness, want[r][2], 1e-6);
        }
        G::NetChanged = false;
        closeEditors();
    }
}

// The column-type, point-load and spring tables of the editors refuse a value
// beyond their file reader's range while they are open, naming the column and
// row and telling the range in the unit shown; the value corrected, the table
// is stored, saved, and the reader takes the file after a restart.
TEST_P(ValueRanges, EditorTablesRefuseBeyondTheirReaderWhileOpen) {
    using namespace kalfiles::ranges;
    struct Table {
        const char* what;
        const char* folder;
        const char* header;
        const char* item;
        const char* entry;
        int column;
        kalfiles::ValueRange range;
        std::function<double()> factor;
        double good;  // file's unit
        const char* file;
        std::function<float(const fs::path&)> stored;
    };
    const auto force = [] { return unitSettings().Unit_Force1Factor; };
    const auto spring = [] { return BasUnits::GetResultUnitFactor(BasUnits::kResultForcePerLength); };
    const Table tables[] = {
        {"column types", "raft", "RAFT.PO1", "mnuLoads", "Mnutable(0)", 1, kColumnSide, length, 0.45, "RAFT.PC1",
         [](const fs::path& p) { return kalfiles::readSlabLoads(p.string()).ColumnTypes.at(0).A; }},
        {"point loads", "raft", "RAFT.PO1", "mnuLoads", "Mnutable(1)", 2, kLoadValue, force, 1234, "RAFT.PC1",
         [](const fs::path& p) { return kalfiles::readSlabLoads(p.string()).PointLoads.at(0).P; }},
        {"springs", "sprung_raft", "SPRUNG.PO1", "MnuSpringSupport", "Mnutable(1)", 3, kSpring, spring, 42000,
         "SPRUNG.P35", [](const fs::path& p) {
             return kalfiles::readSprings(p.string(), kalfiles::SupportVariant::Slab).springs.at(0).vertical;
         }},
    };
    int copies = 0;
    for (const Table& t : tables) {
        const double f = t.factor();
        const double span = std::min(t.range.high - t.range.low, 1e30);
        for (double bad : {t.range.high + 0.01 * span + 1, t.range.low - 0.01 * span - 1}) {
            const std::string typed = text(bad * f);
            SCOPED_TRACE(std::string(t.what) + " typed " + typed);
            const fs::path header = copyExample(t.folder, t.header, "table_" + std::to_string(++copies));
            const fs::path file = header.parent_path() / t.file;
            open(header);
            ASSERT_FALSE(G::Proda.empty()) << user_->all();
            bool stayedOpen = false;
            std::string refusal;
            user_->then("FrmGridInput", [&](QWidget* w) {
                auto* d = qobject_cast<FrmGridInput*>(w);
                ASSERT_NE(d, nullptr);
                FlexGrid g(d->GrdInput);
                g.setText(1, t.column, QString::fromStdString(typed));
                user_->texts.clear();
                d->cmdOK->click();  // refused: the dialog stays
                for (const auto& m : user_->texts) refusal += m + "\n";
                stayedOpen = d->isVisible();
                g.setText(1, t.column, QString::fromStdString(text(t.good * f)));
                user_->texts.clear();
                d->cmdOK->click();
                if (d->isVisible()) d->CmdCancel->click();
            });
            NetEditorWindow* e = openEditor(t.item);
            ASSERT_NE(e, nullptr) << user_->all();
            click(*e, t.entry);
            EXPECT_TRUE(user_->script.empty()) << user_->all();
            EXPECT_TRUE(stayedOpen);
            EXPECT_NE(refusal.find("الصف 1"), std::string::npos) << refusal;
            EXPECT_TRUE(refusal.find(t.range.text(f)) != std::string::npos ||
                        refusal.find("المدى") != std::string::npos)
                << refusal;
            for (const auto& m : user_->texts) EXPECT_TRUE(m.empty()) << "corrected, refused: " << m;
            click(*e, "mnuFileSave");
            G::NetChanged = false;
            closeEditors();
            restart();
            open(header);
            ASSERT_FALSE(G::Proda.empty()) << user_->all();
            float value = 0;
            ASSERT_NO_THROW(value = t.stored(file)) << t.file << ": its reader refuses what the table took";
            EXPECT_NEAR(value, t.good, 1e-5 * t.good);
        }
    }
}

// The thinnest slice of the limit depth is told in the range message in the
// length unit with at most five significant digits, never above the thinnest
// the dialog takes; typed as told it is saved and read back after a restart,
// and a thousandth below it is refused.
TEST_P(ValueRanges, TheLimitDepthSliceIsToldShortAndTakenAsTold) {
    const fs::path header = copyExample("layered_raft", "LAYERED.PO1", "limit_depth_told");
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
    h.flags[kalfiles::FlagLimitDepth] = 1;
    kalfiles::writeMethodHeader(header.string(), h);
    const fs::path ldh = header.parent_path() / "LAYERED.LDH";
    const double f = length();
    // Types `typed` into Dz, saves; the messages the save gave.
    auto save = [&](const std::string& typed) {
        user_->texts.clear();
        bool shown = false;
        user_->script.push_back({[](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QLineEdit*>("txtCs"); },
                                 [&](QWidget* w) {
                                     shown = true;
                                     w->findChild<QLineEdit*>("txtDz")->setText(QString::fromStdString(typed));
                                     for (QPushButton* p : w->findChildren<QPushButton*>())
                                         if (p->objectName().compare("cmdSave", Qt::CaseInsensitive) == 0) p->click();
                                     if (w->isVisible()) static_cast<QDialog*>(w)->reject();
                                 }});
        KalTBar::Menu& m = *window_->mainMenu();
        m.entryAction(m.MenuItemIndex("mnuLimitDepth"))->trigger();
        settle();
        user_->script.clear();
        EXPECT_TRUE(shown) << user_->all();
        std::string said;
        for (const auto& t : user_->texts) said += t;
        return said;
    };
    open(header);
    ASSERT_FALSE(G::Proda.empty()) << user_->all();
    const std::string lead = "مدخلات المعطيات لا تقع داخل المدى ";
    const std::string refused = save("0.0001");
    const size_t at = refused.find(lead);
    ASSERT_NE(at, std::string::npos) << refused;
    const std::string ends = refused.substr(at + lead.size());
    const std::string lowText = ends.substr(0, ends.find(' '));
    EXPECT_NE(ends.find(" و 1E+38"), std::string::npos) << ends;
    int digits = 0;
    for (char c : lowText) digits += std::isdigit(static_cast<unsigned char>(c)) != 0;
    EXPECT_LE(digits, 6) << lowText;  // "0.82021": five significant digits and the leading zero
    const std::optional<double> low = plat::vbParseNumber(lowText);
    ASSERT_TRUE(low) << lowText;
    EXPECT_FALSE(fs::exists(ldh)) << "refused, yet written";
    // a thousandth below the end told is refused, the end told is taken
    EXPECT_NE(save(text(*low * 0.999)).find(lead), std::string::npos);
    EXPECT_EQ(save(lowText), "") << user_->all();
    ASSERT_TRUE(fs::exists(ldh));
    restart();
    open(header);
    ASSERT_FALSE(G::Proda.empty()) << user_->all();
    const kalfiles::LimitDepthData d = kalfiles::readLimitDepth(ldh.string(), G::BoringZones.NB);
    EXPECT_NEAR(d.Dz * f, *low, 1e-6 * *low);
}

// The upper end a refusal tells, typed as told, is taken: by the column-type
// and point-load tables of the load editor and by the soil dialog's
// groundwater box, in every unit; its file's reader takes it after a restart,
// at most the end in the file's unit and no further below it than the sixth
// digit told.
TEST_P(ValueRanges, TheEndARefusalTellsIsTaken) {
    using namespace kalfiles::ranges;
    // The upper end a refusal tells: after " و " of the tables' range text
    // ("مدخلات المعطيات لا تقع داخل المدى <low> و <high>"), else after "إلى ".
    auto toldEnd = [](const std::string& said) -> std::optional<std::string> {
        const size_t lead = said.find("لا تقع داخل المدى ");
        std::string to = " و ";
        size_t at = lead == std::string::npos ? std::string::npos : said.find(to, lead);
        if (at == std::string::npos) {
            to = "إلى ";
            at = said.find(to);
        }
        if (at == std::string::npos) return std::nullopt;
        const size_t from = at + to.size();
        size_t end = from;
        while (end < said.size() && said[end] != ' ' && said[end] != '\n' && said[end] != '\r') ++end;
        return said.substr(from, end - from);
    };
    struct Table {
        const char* what;
        const char* entry;
        int column;
        kalfiles::ValueRange range;
        std::function<double()> factor;
        std::function<float(const fs::path&)> stored;
    };
    const auto force = [] { return unitSettings().Unit_Force1Factor; };
    const Table tables[] = {
        {"column types", "Mnutable(0)", 1, kColumnSide, length,
         [](const fs::path& p) { return kalfiles::readSlabLoads(p.string()).ColumnTypes.at(0).A; }},
        {"point loads", "Mnutable(1)", 2, kLoadValue, force,
         [](const fs::path& p) { return kalfiles::readSlabLoads(p.string()).PointLoads.at(0).P; }},
    };
    int copies = 0;
    for (const Table& t : tables) {
        SCOPED_TRACE(t.what);
        const double f = t.factor();
        const fs::path header = copyExample("raft", "RAFT.PO1", "told_" + std::to_string(++copies));
        const fs::path file = header.parent_path() / "RAFT.PC1";
        open(header);
        ASSERT_FALSE(G::Proda.empty()) << user_->all();
        std::optional<std::string> told;
        bool taken = false;
        std::string second;
        user_->then("FrmGridInput", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            FlexGrid g(d->GrdInput);
            g.setText(1, t.column, QString::fromStdString(text(t.range.high * f * 1.01 + 1)));
            user_->texts.clear();
            d->cmdOK->click();
            std::string said;
            for (const auto& m : user_->texts) said += m;
            told = toldEnd(said);
            if (told) {
                g.setText(1, t.column, QString::fromStdString(*told));
                user_->texts.clear();
                d->cmdOK->click();
                for (const auto& m : user_->texts) second += m;
                taken = !d->isVisible();
            }
            if (d->isVisible()) d->CmdCancel->click();
        });
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        click(*e, t.entry);
        ASSERT_TRUE(told) << user_->all();
        EXPECT_TRUE(taken) << "'" << *told << "' refused: " << second;
        click(*e, "mnuFileSave");
        G::NetChanged = false;
        closeEditors();
        restart();
        open(header);
        float value = 0;
        ASSERT_NO_THROW(value = t.stored(file));
        EXPECT_LE(value, t.range.high);
        EXPECT_GE(value, t.range.high * (1 - 2e-5)) << *told;
    }
    // the groundwater depth of the soil dialog
    const RangedBox& gw = boxes()[2];
    ASSERT_STREQ(gw.box, "txtGw");
    const fs::path header = copyExample(gw.folder, gw.header, "told_gw");
    const fs::path file = header.parent_path() / gw.file;
    const double f = gw.factor();
    open(header);
    user_->texts.clear();
    answer(gw, text(gw.range.high * f * 1.01 + 1));
    ASSERT_NO_FATAL_FAILURE(reach(gw));
    user_->script.clear();
    std::string said;
    for (const auto& m : user_->texts) said += m;
    const std::optional<std::string> told = toldEnd(said);
    ASSERT_TRUE(told) << said;
    user_->texts.clear();
    answer(gw, *told);
    ASSERT_NO_FATAL_FAILURE(reach(gw));
    user_->script.clear();
    for (const auto& m : user_->texts) EXPECT_TRUE(m.empty()) << "'" << *told << "' refused: " << m;
    const float value = gw.stored(file);
    EXPECT_LE(value, gw.range.high);
    EXPECT_GE(value, gw.range.high * (1 - 2e-5)) << *told;
}

INSTANTIATE_TEST_SUITE_P(Units, ValueRanges, ::testing::Values(Units::SI, Units::Centimetres, Units::FeetInchKip),
                         [](const ::testing::TestParamInfo<Units>& i) {
                             return i.param == Units::SI ? std::string("SI")
                                    : i.param == Units::Centimetres ? std::string("cm")
                                                                    : std::string("ftinkip");
                         });

}  // namespace
