// Pile groups: the check refuses each inconsistent group and writes nothing,
// untouched lengths come back as shown, the load-settlement curve equals the
// single-pile computation, and the workbook holds the table and one scatter chart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "analysis/soil/piles_class.h"
#include "common/ui/desktop_open.h"
#include "data_dialogs/core/pile_groups.h"
#include "data_dialogs/core/small_dialogs.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;
using namespace datalib;

namespace {

// Two groups in internal units: table mode with cone resistance under the tip,
// and given tip resistances with given skin friction.
PileGroupArrays twoGroups() {
    PileGroupArrays a;
    a.NPG = 2;
    a.Nz = {0, 2, 1};
    a.CalculationAccording = {0, DIN4014, Given};
    a.Pz = {"", "P1", "P2"};
    a.D = {0, 0.9f, 0.123f};
    a.Df = {0, 0.9f, 0.6f};
    a.QSSU = {0, 17.5f, 0};
    a.CUU = {0, 0, 0};
    a.SIG = {0, 1.2f, 2.0f};
    a.SIG1 = {0, 0, 2.5f};
    a.SIGGR = {0, 0, 4.0f};
    a.L1 = {{0, 0, 0}, {0, 3.0f, 10.0f}, {0, 2.6f, 0}};
    a.Tau = {{0, 0, 0}, {0, 0, 0.05f}, {0, 0, 0}};
    a.Qss = {{0, 0, 0}, {0, 0, 0}, {0, 7.0f, 0}};
    a.Cu = {{0, 0, 0}, {0, 0.1f, 0}, {0, 0, 0}};
    a.SkinFrictionInput = {{0, 0, 0}, {0, 1, 2}, {0, 1, 0}};
    return a;
}

std::string python(const std::string& script, int* status) {
    const fs::path file = fs::temp_directory_path() / ("pile_check_" + std::to_string(::getpid()) + ".py");
    std::ofstream(file) << script;
    std::string out;
    FILE* p = ::popen(("/usr/bin/python3 " + file.string() + " 2>&1").c_str(), "r");
    if (!p) {
        *status = -1;
        return {};
    }
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    *status = ::pclose(p);
    fs::remove(file);
    return out;
}

class Piles : public ::testing::Test {
protected:
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

TEST_F(Piles, CheckRefusesEachInconsistentGroupAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(PileGroupsEditor&)> spoil;
        int group, layer;
        const char* box;
    };
    const Case cases[] = {
        {"small D", [](PileGroupsEditor& e) { e.groups[1].D.text = "0.05"; }, 2, 0, "txtD"},
        {"no toe", [](PileGroupsEditor& e) { e.groups[0].Df.text = ""; }, 1, 0, "txtDf"},
        {"cone under tip", [](PileGroupsEditor& e) { e.groups[0].QSSU.text = "-1"; }, 1, 0, "txtQssu"},
        {"cohesion under tip", [](PileGroupsEditor& e) { e.groups[0].soilOption = 1; e.groups[0].CUU.text = "x"; }, 1, 0, "txtCuu"},
        {"given tip", [](PileGroupsEditor& e) { e.groups[1].SIG1.text = "-2"; }, 2, 0, "txtSig1"},
        {"layer thickness", [](PileGroupsEditor& e) { e.groups[0].layers[1].L1.text = "-3"; }, 1, 2, "txtL1"},
        {"layer cone", [](PileGroupsEditor& e) { e.groups[0].layers[1].Qss.text = "abc"; }, 1, 2, "txtQss"},
        {"layer cohesion", [](PileGroupsEditor& e) { e.groups[0].layers[0].Cu.text = "-0.1"; }, 1, 1, "txtCu"},
        {"given skin friction", [](PileGroupsEditor& e) { e.groups[1].layers[0].Tau.text = "-1"; }, 2, 1, "txtTau"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.clear();
        PileGroupArrays arrays = twoGroups();
        const PileGroupArrays before = arrays;
        PileCheckFailure f;
        const bool cancelled = GetPileGroups(arrays, PileUnits{}, "", "", "", -1, [&](PileGroupsEditor& e) {
            c.spoil(e);
            return e.ok(&f);  // refused: the dialog stays open, then the user cancels
        });
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(f.group, c.group);
        EXPECT_EQ(f.layer, c.layer);
        EXPECT_EQ(f.box, c.box);
        EXPECT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(arrays.D, before.D);
        EXPECT_EQ(arrays.L1, before.L1);
        EXPECT_EQ(arrays.NPG, before.NPG);
    }
}

TEST_F(Piles, OkKeepsUntouchedValuesAndClearsUnusedInputs) {
    PileGroupArrays arrays = twoGroups();
    EXPECT_FALSE(GetPileGroups(arrays, PileUnits{}, "", "", "", -1, [](PileGroupsEditor& e) {
        EXPECT_EQ(e.groups[1].D.text, "0.12");  // shown rounded
        e.groups[0].layers[0].Qss.text = "junk";  // disabled box under the cohesion option
        return e.ok();
    }));
    EXPECT_EQ(arrays.D[2], 0.123f);  // untouched: as stored, not as the format shows it
    EXPECT_EQ(arrays.SIG[1], 1.2f);  // table mode: the unused given value, nobody edited it
    EXPECT_EQ(arrays.QSSU[1], 17.5f);
    EXPECT_EQ(arrays.Qss[1][1], 0.0f);  // the junk of the unchosen cone box reads 0
    EXPECT_EQ(arrays.Cu[1][1], 0.1f);
    EXPECT_EQ(arrays.Qss[1][2], 0.0f);  // given mode
    EXPECT_EQ(arrays.Tau[1][2], 0.05f);
    EXPECT_EQ(arrays.SIGGR[2], 4.0f);

    // Centimetres: 0.9 m shown as 90, returned as 0.9; an edited box is read as typed.
    PileUnits cm;
    cm.Length1Symb = "[cm]";
    cm.Length1Factor = 100;
    cm.FormatDim = "0";
    EXPECT_FALSE(GetPileGroups(arrays, cm, "", "", "", -1, [](PileGroupsEditor& e) {
        EXPECT_EQ(e.groups[0].D.text, "90");
        e.groups[0].Df.text = "120";
        return e.ok();
    }));
    EXPECT_EQ(arrays.D[1], 0.9f);
    EXPECT_FLOAT_EQ(arrays.Df[1], 1.2f);

    // A deleted layer: the layer arrays shrink to the new largest count.
    EXPECT_FALSE(GetPileGroups(arrays, PileUnits{}, "", "", "", -1, [](PileGroupsEditor& e) {
        e.deleteLayer(1, 2);
        return e.ok();
    }));
    EXPECT_EQ(arrays.L1.size(), 2u);
    EXPECT_EQ(arrays.Nz[1], 1);
}

TEST_F(Piles, MissingGroupsAskBeforeClosingAndCancelKeepsEverything) {
    PileGroupArrays arrays = twoGroups();
    ui_.expect(plat::vbNo);
    EXPECT_TRUE(GetPileGroups(arrays, PileUnits{}, "", "", "", 3, [](PileGroupsEditor& e) { return e.ok(); }));
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(arrays.NPG, 2);
    ui_.expect(plat::vbYes);
    EXPECT_FALSE(GetPileGroups(arrays, PileUnits{}, "", "", "", 3, [](PileGroupsEditor& e) {
        e.deleteGroup(2);
        return e.ok();
    }));
    EXPECT_EQ(arrays.NPG, 1);
    ui_.clear();
    EXPECT_FALSE(GetPileGroups(arrays, PileUnits{}, "", "", "", -1, [](PileGroupsEditor& e) { return e.ok(); }));
    EXPECT_TRUE(ui_.messages().empty());
    // Edits and a curve, then cancel: the caller's arrays are untouched.
    const PileGroupArrays before = arrays;
    EXPECT_TRUE(GetPileGroups(arrays, PileUnits{}, "", "", "", -1, [](PileGroupsEditor& e) {
        e.newGroups();
        e.addGroup();
        return false;
    }));
    EXPECT_EQ(arrays.NPG, before.NPG);
    EXPECT_EQ(arrays.Pz, before.Pz);
}

TEST_F(Piles, CurveEqualsTheSinglePileAndTheWorkbookHoldsTableAndChart) {
    PileUnits u;
    u.Length2Symb = "[mm]";
    u.Length2Factor = 10;
    PileGroupsEditor e(twoGroups(), u, "عنوان 1", "عنوان 2", "مشروع");
    e.newGroups();  // default group of New
    const auto c = e.curve(1);
    ASSERT_TRUE(c.has_value());

    // The same computation called directly on the default data.
    // The values pass through the Single arrays of the data editor.
    auto sg = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    std::vector<double> L1{0, 3, sg(2.6), sg(2.4)}, Qss{0, 0, 7, 11}, Cu{0, sg(0.1), 0, 0}, Tau{0, 0, 0, 0};
    std::vector<int> sfi{0, 1, 1, 1};
    double SZV = 0, SIG = 0, SIG1 = 0, SIGGR = 0, SV = 0, QSP = 0, QMA = 0, SUMTAU1 = 0, QZV = 0;
    std::vector<double> Qp(6), Sp(6), QSD(5);
    vorna::soil::Piles_class().SinglePile(1, sg(0.9), sg(0.9), 0, SZV, 17.5, 0, 3, SIG, SIG1, SIGGR, L1, Qss, Cu, Tau, sfi,
                                          SV, QSP, QMA, SUMTAU1, Qp, Sp, QZV, QSD);
    auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(c->table[k][1], f(Sp[k - 1] * 10));
        EXPECT_DOUBLE_EQ(c->table[k][2], k == 1 ? 0.0 : f(SUMTAU1));
        EXPECT_DOUBLE_EQ(c->table[k][3], f(QSD[k - 1]));
        EXPECT_DOUBLE_EQ(c->table[k][4], f(Qp[k - 1]));
        EXPECT_DOUBLE_EQ(c->table[k][5], f(Qp[5]));
    }
    EXPECT_EQ(c->table[1][1], 0.0);
    EXPECT_GT(c->table[5][1], 0.0);
    EXPECT_EQ(c->chart.X_Title, "الهبوط s [mm]");

    // An invalid box elsewhere: no computation, no workbook.
    std::string opened;
    kallib::setDesktopOpener([&](const std::string& p) { opened = p; return true; });
    e.groups[0].D.text = "0";
    EXPECT_FALSE(e.sendCurveToChart(1));
    EXPECT_TRUE(opened.empty());
    e.groups[0].D.text = "0.9";
    std::string path;
    ASSERT_TRUE(e.sendCurveToChart(1, &path));
    kallib::setDesktopOpener({});
    EXPECT_EQ(opened, path);
    ASSERT_TRUE(fs::exists(path));

    int status = 0;
    python("import openpyxl\n", &status);
    if (status != 0) {
        fs::remove(path);
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not installed: the workbook is not read back";
    }
    const std::string out = python(
        "import openpyxl\n"
        "wb = openpyxl.load_workbook('" + path + "')\n"
        "ws = wb.worksheets[0]\n"
        "print('sheet', ws.title)\n"
        "print('head', ws.cell(1, 1).value, ws.cell(4, 5).value)\n"
        "cs = wb.chartsheets[0]\n"  // the chart in a sheet of its own
        "print('charts', len(cs._charts), type(cs._charts[0]).__name__)\n"
        "ch = cs._charts[0]\n"
        "print('series', len(ch.series))\n"
        "print('name', ch.series[3].tx.strRef.f if ch.series[3].tx and ch.series[3].tx.strRef else ch.series[3].tx.v)\n",
        &status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("sheet جدول 1"), std::string::npos) << out;
    EXPECT_NE(out.find("head خازوق ـQzul"), std::string::npos) << out;
    EXPECT_NE(out.find("charts 1 ScatterChart"), std::string::npos) << out;
    EXPECT_NE(out.find("series 4"), std::string::npos) << out;
    EXPECT_NE(out.find("حمل الخازوق المسموح Qzul"), std::string::npos) << out;
    // Values compared through Python's repr of each number.
    const std::string values = python(
        "import openpyxl\n"
        "ws = openpyxl.load_workbook('" + path + "').worksheets[0]\n"
        "print(';'.join('%.9g' % float(ws.cell(r, c).value) for r in range(7, 12) for c in range(1, 6)))\n",
        &status);
    std::string expected;
    for (int k = 1; k <= 5; ++k)
        for (int col = 1; col <= 5; ++col) {
            char num[64];
            std::snprintf(num, sizeof num, "%.9g", c->table[k][col]);
            if (!expected.empty()) expected += ";";
            expected += num;
        }
    EXPECT_EQ(values, expected + "\n");
    fs::remove(path);
}

// One reading of the stored codes: only 1 takes values from the tables, in the
// editor as in the solver. A layer stored with code 0 (given skin friction)
// keeps its Tau and its code 0 through a no-edit OK, and the pile's
// skin friction is the same before and after:
// SUMTAU1 = pi * D * sum(L1 * tau) (one layer of 10 m, D = 1 m).
TEST_F(Piles, StoredCodesReadAlikeInEditorAndSolver) {
    constexpr double kPi = 3.14159265358979323846;
    struct Case {
        int layerCode, baseCode;
        bool layerTables, baseTables;
        double tau;  // the skin friction of the layer, MN/m2
    };
    // Qss = 10 gives tau = 0.08 from the table (DIN 4014 table 4); the given tau is 0.05.
    const Case cases[] = {{0, 1, false, true, 0.05}, {1, 1, true, true, 0.08},  {2, 2, false, false, 0.05},
                          {3, 0, false, false, 0.05}, {-1, 3, false, false, 0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layerCode) + "/" + std::to_string(c.baseCode));
        PileGroupArrays a;
        a.NPG = 1;
        a.Nz = {0, 1};
        a.CalculationAccording = {0, c.baseCode};
        a.Pz = {"", "P1"};
        a.D = {0, 1.0f};
        a.Df = {0, 1.0f};
        a.QSSU = {0, 15.0f};
        a.CUU = {0, 0};
        a.SIG = {0, 1.05f};
        a.SIG1 = {0, 1.35f};
        a.SIGGR = {0, 3.0f};
        a.L1 = {{0, 0}, {0, 10.0f}};
        a.Tau = {{0, 0}, {0, c.layerTables ? 0.0f : 0.05f}};
        a.Qss = {{0, 0}, {0, c.layerTables ? 10.0f : 0.0f}};
        a.Cu = {{0, 0}, {0, 0}};
        a.SkinFrictionInput = {{0, 0}, {0, c.layerCode}};
        auto line = [](const PileGroupArrays& p) {
            std::vector<double> L1{0, p.L1[1][1]}, Qss{0, p.Qss[1][1]}, Cu{0, p.Cu[1][1]}, Tau{0, p.Tau[1][1]};
            std::vector<int> sfi{0, p.SkinFrictionInput[1][1]};
            double SZV = 0, SIG = p.SIG[1], SIG1 = p.SIG1[1], SIGGR = p.SIGGR[1], SV = 0, QSP = 0, QMA = 0,
                   SUMTAU1 = 0, QZV = 0;
            std::vector<double> Qp(6), Sp(6), QSD(5);
            vorna::soil::Piles_class().SinglePile(p.CalculationAccording[1], p.D[1], p.Df[1], 0, SZV, p.QSSU[1],
                                                  p.CUU[1], 1, SIG, SIG1, SIGGR, L1, Qss, Cu, Tau, sfi, SV, QSP, QMA,
                                                  SUMTAU1, Qp, Sp, QZV, QSD);
            return std::pair{SUMTAU1, Qp};
        };
        const auto [sumBefore, qpBefore] = line(a);
        // float inputs: tau and L1 carry their Single rounding (relative 1e-7)
        EXPECT_NEAR(sumBefore, kPi * 1.0 * 10.0 * c.tau, 1e-6);
        EXPECT_FALSE(GetPileGroups(a, PileUnits{}, "", "", "", -1, [&](PileGroupsEditor& e) {
            EXPECT_EQ(e.groups[0].layers[0].SkinFrictionInput == 1, c.layerTables);
            EXPECT_EQ(e.groups[0].CalculationAccording == DIN4014, c.baseTables);
            return e.ok();
        }));
        EXPECT_EQ(a.SkinFrictionInput[1][1], c.layerCode);  // kept as read: it still reads the same
        EXPECT_EQ(a.CalculationAccording[1], c.baseCode);
        if (!c.layerTables) { EXPECT_EQ(a.Tau[1][1], 0.05f); }
        const auto [sumAfter, qpAfter] = line(a);
        EXPECT_NEAR(sumAfter, sumBefore, 1e-12);
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(qpAfter[k], qpBefore[k], 1e-12) << k;
    }
}

// New puts the default data set in as metres and MN/m2, shown in the editor's
// units: 17.5 MN/m2 under the tip reads 17500 under kN/m2, a pile of 0.9 m
// reads 90 under cm; OK hands the base values back.
TEST_F(Piles, NewDefaultsAreShownInTheEditorsUnits) {
    struct Case {
        const char* what;
        double lengthFactor, stressFactor;
        const char* format;
        const char* D;  // the pile diameter as shown
    };
    const Case cases[] = {{"m, MN/m2", 1, 1, "0.00", "0.90"},
                          {"m, kN/m2", 1, 1000, "0.00", "0.90"},
                          {"cm, kN/m2", 100, 1000, "0", "90"},
                          {"mm, MN/m2", 1000, 1, "0", "900"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PileUnits u;
        u.Length1Factor = c.lengthFactor;
        u.MNm2Factor = c.stressFactor;
        u.FormatDim = c.format;
        PileGroupArrays arrays = twoGroups();
        EXPECT_FALSE(GetPileGroups(arrays, u, "", "", "", -1, [&](PileGroupsEditor& e) {
            e.newGroups();
            const PileGroupEdit& g = e.groups.at(0);
            EXPECT_EQ(g.D.text, c.D);
            EXPECT_DOUBLE_EQ(g.QSSU.shownValue(), 17.5 * c.stressFactor);
            EXPECT_EQ(g.QSSU.text, kalder::shortestSingleText(17.5 * c.stressFactor));
            EXPECT_DOUBLE_EQ(g.layers.at(0).Cu.shownValue(), 0.1 * c.stressFactor);
            EXPECT_DOUBLE_EQ(g.layers.at(2).Qss.shownValue(), 11 * c.stressFactor);
            EXPECT_DOUBLE_EQ(g.layers.at(1).L1.shownValue(), 2.6 * c.lengthFactor);
            return e.ok();
        }));
        EXPECT_EQ(arrays.NPG, 1);
        EXPECT_FLOAT_EQ(arrays.D[1], 0.9f);
        EXPECT_FLOAT_EQ(arrays.QSSU[1], 17.5f);
        EXPECT_FLOAT_EQ(arrays.Cu[1][1], 0.1f);
        EXPECT_FLOAT_EQ(arrays.Qss[3][1], 11.0f);
        EXPECT_FLOAT_EQ(arrays.L1[2][1], 2.6f);
    }
}

namespace {

// Two groups whose values the display formats cannot show exactly, in the
// array shape the editor hands back: group 1 in table mode with both soil
// values under the tip, a given tip resistance it does not use and a layer
// stored with code 0; group 2 in given mode with table values it does not use.
PileGroupArrays awkwardGroups() {
    PileGroupArrays a;
    a.NPG = 2;
    a.Nz = {0, 2, 1};
    a.CalculationAccording = {0, DIN4014, 0};
    a.Pz = {"", "BP80", "P2"};
    a.D = {0, 0.875f, 0.4f};
    a.Df = {0, 0.8f, 0.45f};
    a.QSSU = {0, 17.5f, 12.345f};
    a.CUU = {0, 0.2f, 0.15f};
    a.SIG = {0, 1.2f, 2.0f};
    a.SIG1 = {0, 0, 2.5f};
    a.SIGGR = {0, 0, 4.123f};
    a.L1 = {{0, 0, 0}, {0, 12.345f, 0.4f}, {0, 0.3333f, 0}};
    a.Tau = {{0, 0, 0}, {0, 0.05f, 0.061f}, {0, 0.07f, 0}};
    a.Qss = {{0, 0, 0}, {0, 0, 9.5f}, {0, 7.25f, 0}};
    a.Cu = {{0, 0, 0}, {0, 0.1f, 0.02f}, {0, 0.03f, 0}};
    a.SkinFrictionInput = {{0, 0, 0}, {0, 0, 2}, {0, 1, 0}};
    return a;
}

void expectSame(const PileGroupArrays& a, const PileGroupArrays& b) {
    EXPECT_EQ(a.NPG, b.NPG);
    EXPECT_EQ(a.Nz, b.Nz);
    EXPECT_EQ(a.CalculationAccording, b.CalculationAccording);
    EXPECT_EQ(a.SkinFrictionInput, b.SkinFrictionInput);
    EXPECT_EQ(a.Pz, b.Pz);
    EXPECT_EQ(a.D, b.D);
    EXPECT_EQ(a.Df, b.Df);
    EXPECT_EQ(a.QSSU, b.QSSU);
    EXPECT_EQ(a.CUU, b.CUU);
    EXPECT_EQ(a.SIG, b.SIG);
    EXPECT_EQ(a.SIG1, b.SIG1);
    EXPECT_EQ(a.SIGGR, b.SIGGR);
    EXPECT_EQ(a.L1, b.L1);
    EXPECT_EQ(a.Tau, b.Tau);
    EXPECT_EQ(a.Qss, b.Qss);
    EXPECT_EQ(a.Cu, b.Cu);
}

// The units of the data editor: metres and kN/m2, feet and kip/ft2, centimetres.
struct UnitCase {
    const char* what;
    double length, stress;
    const char* format;
};
constexpr double kFoot = 0.3048;
constexpr double kKipPerMN = 224.808923655339;
const UnitCase kUnitCases[] = {
    {"m, kN/m2, 0.00", 1, 1000, "0.00"},
    {"m, kN/m2, 0", 1, 1000, "0"},
    {"ft, kip/ft2, 0.00", 1 / kFoot, kKipPerMN * kFoot * kFoot, "0.00"},
    {"ft, kip/ft2, 0", 1 / kFoot, kKipPerMN * kFoot * kFoot, "0"},
    {"cm, kN/cm2, 0", 100, 0.1, "0"},
};

PileUnits unitsOf(const UnitCase& c) {
    PileUnits u;
    u.Length1Factor = c.length;
    u.MNm2Factor = c.stress;
    u.FormatDim = c.format;
    return u;
}

}  // namespace

// OK without an edit hands back every value, code and option as it was read,
// whatever the unit and however coarse the format; a box that shows 0 under
// the format "0" is judged by the value it holds.
TEST_F(Piles, AnUntouchedDataSetComesBackExactlyInEveryUnitAndFormat) {
    for (const UnitCase& c : kUnitCases) {
        SCOPED_TRACE(c.what);
        ui_.clear();
        PileGroupArrays arrays = awkwardGroups();
        EXPECT_FALSE(GetPileGroups(arrays, unitsOf(c), "", "", "", -1, [](PileGroupsEditor& e) {
            EXPECT_EQ(e.groups[0].soilOption, 1);  // CUU not 0: the cohesion, as the solver reads it
            EXPECT_EQ(e.groups[0].layers[0].SkinFrictionInput, 2);  // code 0 reads as given
            return e.ok();
        }));
        EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front().text;
        expectSame(arrays, awkwardGroups());
    }
}

// A typed value is stored as typed (converted from the unit shown, never
// rounded to the format); the next opening shows it rounded and OK keeps it.
TEST_F(Piles, TypedValuesAreStoredAsTypedAndKeptByTheNextOpening) {
    struct Typed {
        const char* box;
        const char* text;
        double shown;  // the number typed, in the unit shown
    };
    const Typed typed[] = {{"D", "0.875", 0.875}, {"L1", "12.345", 12.345}, {"QSSU", "1234.5", 1234.5},
                           {"Df", "0.825", 0.825}};
    for (const UnitCase& c : kUnitCases) {
        for (const Typed& t : typed) {
            SCOPED_TRACE(std::string(c.what) + " " + t.box + " " + t.text);
            PileGroupArrays arrays = awkwardGroups();
            auto box = [&](PileGroupsEditor& e) -> PileBox& {
                PileGroupEdit& g = e.groups[0];
                const std::string b = t.box;
                return b == "D" ? g.D : b == "Df" ? g.Df : b == "QSSU" ? g.QSSU : g.layers[0].L1;
            };
            auto stored = [&](const PileGroupArrays& a) {
                const std::string b = t.box;
                return b == "D" ? a.D[1] : b == "Df" ? a.Df[1] : b == "QSSU" ? a.QSSU[1] : a.L1[1][1];
            };
            const double factor = std::string(t.box) == "QSSU" ? c.stress : c.length;
            const float expected = static_cast<float>(t.shown / factor);
            EXPECT_FALSE(GetPileGroups(arrays, unitsOf(c), "", "", "", -1, [&](PileGroupsEditor& e) {
                box(e).text = t.text;
                return e.ok();
            }));
            EXPECT_EQ(stored(arrays), expected);
            PileGroupArrays again = arrays;
            EXPECT_FALSE(GetPileGroups(again, unitsOf(c), "", "", "", -1, [&](PileGroupsEditor& e) {
                EXPECT_FALSE(box(e).edited());
                return e.ok();
            }));
            EXPECT_EQ(stored(again), expected);
            expectSame(again, arrays);
        }
    }
}

// Under the tip the tables are read with the cohesion when it is not 0: the
// editor opens on that option and OK keeps both values, so the springs of the
// solver stay; choosing the cone option clears the cohesion the solver would read.
TEST_F(Piles, TheTipOptionIsTheOneTheSolverReads) {
    auto tip = [](const PileGroupArrays& p) {
        std::vector<double> L1{0, p.L1[1][1], p.L1[2][1]}, Qss{0, p.Qss[1][1], p.Qss[2][1]},
            Cu{0, p.Cu[1][1], p.Cu[2][1]}, Tau{0, p.Tau[1][1], p.Tau[2][1]};
        std::vector<int> sfi{0, p.SkinFrictionInput[1][1], p.SkinFrictionInput[2][1]};
        double SZV = 0, SIG = p.SIG[1], SIG1 = p.SIG1[1], SIGGR = p.SIGGR[1], SV = 0, QSP = 0, QMA = 0, SUMTAU1 = 0,
               QZV = 0;
        std::vector<double> Qp(6), Sp(6), QSD(5);
        vorna::soil::Piles_class().SinglePile(p.CalculationAccording[1], p.D[1], p.Df[1], 0, SZV, p.QSSU[1], p.CUU[1],
                                              2, SIG, SIG1, SIGGR, L1, Qss, Cu, Tau, sfi, SV, QSP, QMA, SUMTAU1, Qp,
                                              Sp, QZV, QSD);
        return QSD;
    };
    PileGroupArrays arrays = awkwardGroups();
    const auto before = tip(arrays);
    EXPECT_FALSE(GetPileGroups(arrays, PileUnits{}, "", "", "", -1, [](PileGroupsEditor& e) { return e.ok(); }));
    EXPECT_EQ(arrays.QSSU[1], 17.5f);
    EXPECT_EQ(arrays.CUU[1], 0.2f);
    EXPECT_EQ(tip(arrays), before);

    EXPECT_FALSE(GetPileGroups(arrays, PileUnits{}, "", "", "", -1, [](PileGroupsEditor& e) {
        e.groups[0].soilOption = 0;  // the user picks the cone resistance
        e.groups[0].layers[1].soilOption = 1;  // and the cohesion along layer 2
        return e.ok();
    }));
    EXPECT_EQ(arrays.QSSU[1], 17.5f);
    EXPECT_EQ(arrays.CUU[1], 0.0f);
    EXPECT_EQ(arrays.Qss[2][1], 0.0f);
    EXPECT_EQ(arrays.Cu[2][1], 0.03f);
    // q_s under the tip from the cone table differs from the cohesion's
    EXPECT_NE(tip(arrays)[1], before[1]);
}

// The curve's resistances and loads are forces: MN times the force factor,
// headed by the force unit, whatever the stress unit of the boxes.
TEST_F(Piles, TheCurveShowsItsLoadsInTheForceUnit) {
    PileUnits u;
    u.Length1Factor = 100;  // cm: kN/cm2 would scale a force by 0.1
    u.FormatDim = "0";
    u.MNm2Symb = "[كن/سم2]";
    u.MNm2Factor = 0.1;
    u.ForceSymb = "[كن]";
    u.ForceFactor = 1000;
    PileGroupsEditor e(twoGroups(), u);
    e.newGroups();
    const auto c = e.curve(1);
    ASSERT_TRUE(c.has_value());
    PileGroupsEditor base(twoGroups(), PileUnits{});  // MN throughout
    base.newGroups();
    const auto m = base.curve(1);
    ASSERT_TRUE(m.has_value());
    for (int k = 1; k <= 5; ++k)
        for (int col = 2; col <= 5; ++col)
            EXPECT_FLOAT_EQ(c->table[k][col], m->table[k][col] * 1000) << k << " " << col;  // both Single
    EXPECT_GT(c->table[5][4], 1000.0);  // a pile of 0.9 m carries more than 1 MN
    EXPECT_EQ(c->chart.Y_Title, "الحمل Q [كن]");
    for (int col = 2; col <= 5; ++col) EXPECT_EQ(c->chart.ColTitle[5][col], "[كن]") << col;
}

// The curve's workbook goes beside the project, named by the project and the
// group, like the project's other exports; a workbook already there is
// replaced only when the user agrees, and No keeps it as it was.
TEST_F(Piles, TheCurvesWorkbookGoesBesideTheProjectAndIsReplacedOnlyWhenAsked) {
    const fs::path dir = fs::temp_directory_path() / ("pile_chart_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    PileUnits u;
    u.ProjectBase = (dir / "RAFT").string();
    PileGroupsEditor e(twoGroups(), u, "عنوان 1", "عنوان 2", "مشروع");
    std::vector<std::string> opened;
    kallib::setDesktopOpener([&](const std::string& p) {
        opened.push_back(p);
        return true;
    });
    const std::string expected = (dir / "RAFT_pile2.xlsx").string();
    std::string path;
    ASSERT_TRUE(e.sendCurveToChart(2, &path));
    EXPECT_EQ(path, expected);
    ASSERT_TRUE(fs::exists(expected));
    EXPECT_EQ(opened, std::vector<std::string>{expected});
    EXPECT_TRUE(ui_.messages().empty()) << "no question for a new file";
    // Again: asked, naming the file; No keeps the workbook.
    std::ofstream(expected, std::ios::binary) << "kept";
    ui_.expect(plat::vbNo);
    EXPECT_FALSE(e.sendCurveToChart(2, &path));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find(expected), std::string::npos) << ui_.messages()[0].text;
    {
        std::ifstream f(expected, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), {}), "kept");
    }
    // Yes replaces it.
    ui_.expect(plat::vbYes);
    EXPECT_TRUE(e.sendCurveToChart(2, &path));
    EXPECT_GT(fs::file_size(expected), 100u) << "the workbook written anew";
    kallib::setDesktopOpener({});
    fs::remove_all(dir);
}
