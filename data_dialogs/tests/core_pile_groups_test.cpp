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
    EXPECT_FLOAT_EQ(arrays.D[2], 0.12f);  // untouched: as shown, rounded by the format
    EXPECT_EQ(arrays.SIG[1], 0.0f);  // table mode: given tip values dropped
    EXPECT_EQ(arrays.QSSU[1], 17.5f);
    EXPECT_EQ(arrays.Qss[1][1], 0.0f);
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
// keeps its Tau through a no-edit OK and comes back as code 2, and the pile's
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
        EXPECT_EQ(a.SkinFrictionInput[1][1], c.layerTables ? 1 : 2);
        EXPECT_EQ(a.CalculationAccording[1], c.baseTables ? DIN4014 : Given);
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
            EXPECT_DOUBLE_EQ(g.QSSU.value, 17.5 * c.stressFactor);
            EXPECT_EQ(g.QSSU.text, shortestText(17.5 * c.stressFactor));
            EXPECT_DOUBLE_EQ(g.layers.at(0).Cu.value, 0.1 * c.stressFactor);
            EXPECT_DOUBLE_EQ(g.layers.at(2).Qss.value, 11 * c.stressFactor);
            EXPECT_DOUBLE_EQ(g.layers.at(1).L1.value, 2.6 * c.lengthFactor);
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
