// Result tables read from the solver's result files, in the user's units.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/codecs/pile_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "lists/tests/temp_dir.h"
#include "lists/core/result_table.h"
#include "lists/core/table_catalogue.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;
using lists::ResultTable;

namespace {

std::vector<double> numbers(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<double> v;
    std::string l;
    while (std::getline(f, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) v.push_back(std::stod(l));
    }
    return v;
}

void write(const fs::path& p, const std::vector<double>& v) {
    std::ofstream f(p, std::ios::binary);
    for (double x : v) f << x << "\r\n";
}

using liststest::freshDir;

// Seven significant digits, as the table stores them.
void expectNear7(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-6 * std::max(1.0, std::abs(expected))) << what;
}

// The solver program's calculate-all of the project po1 in dir, its settings
// and its output (log) there: the program's exit code.
int calculateAll(const fs::path& dir, const fs::path& po1, const char* log) {
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" + po1.string() +
                            "' >'" + (dir / log).string() + "' 2>&1";
    return std::system(cmd.c_str());
}

// A copy of an example project, calculated once by the solver program.
class Calculated : public ::testing::Test {
protected:
    static fs::path calculate(const char* example, const char* proda) {
        const fs::path dir = freshDir(std::string("lists_calc_") + example);
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
        if (calculateAll(dir, dir / (std::string(proda) + ".PO1"), "run.log") != 0)
            ADD_FAILURE() << "calculate-all failed, see " << dir / "run.log";
        return dir;
    }
    lists::ReadRequest request(const fs::path& dir, const char* proda, int method) {
        lists::ReadRequest r;
        r.dataDir = dir.string() + "/";
        r.proda = proda;
        r.MethodNo = method;
        r.units = {0.5, 10, 2};  // L1, L2, F1
        return r;
    }
};

}  // namespace

// The nonlinear raft calculated, then refused: its loads three times over
// reach the soil's capacity, and the solver takes the results of the linear
// solution it had written away. Every grid table the catalogue offers then
// says that the project must be calculated again, naming the missing file.
TEST_F(Calculated, ARefusedRunLeavesTablesThatAskForACalculation) {
    const fs::path dir = calculate("nonlinear_raft", "NONLINEAR");
    ASSERT_TRUE(fs::exists(dir / "NONLINEAR.PH1"));
    {
        // Point loads from record 10: column type, P, x, y; 128-byte records.
        std::fstream pc1(dir / "NONLINEAR.PC1", std::ios::in | std::ios::out | std::ios::binary);
        for (int k = 0; k < 8; ++k) {
            const std::streamoff at = (11 + 4 * k - 1) * 128;
            float v = 0;
            pc1.seekg(at);
            pc1.read(reinterpret_cast<char*>(&v), 4);
            v *= 3;
            pc1.seekp(at);
            pc1.write(reinterpret_cast<const char*>(&v), 4);
        }
    }
    ASSERT_NE(calculateAll(dir, dir / "NONLINEAR.PO1", "refused.log"), 0) << "the overloaded raft is refused";
    const lists::ProjectFlags flags = lists::readProjectFlags(dir.string() + "/", "NONLINEAR");
    const lists::ReadRequest r = request(dir, "NONLINEAR", flags.MethodNo);
    int tables = 0;
    for (const std::string& name : lists::buildTableCatalogue(2, flags, [] { return 1; })) {
        if (!lists::isGridTable(name)) continue;
        SCOPED_TRACE(name);
        ++tables;
        ResultTable t;
        try {
            lists::readResultTable(name, r, t);
            ADD_FAILURE() << "the table is read from the refused run";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrFileNotFound);
            EXPECT_NE(e.detail().find("يجب حساب المشروع من جديد"), std::string::npos) << e.detail();
            EXPECT_NE(e.detail().find("NONLINEAR."), std::string::npos) << e.detail();
            EXPECT_EQ(fs::path(e.path()).parent_path(), dir);
        }
    }
    EXPECT_GT(tables, 3);
}

// The raft (conventional method, design): every grid table the catalogue
// offers equals its files with the unit factors applied.
TEST_F(Calculated, RaftTablesEqualTheResultFiles) {
    const fs::path dir = calculate("raft", "RAFT");
    const lists::ProjectFlags flags = lists::readProjectFlags(dir.string() + "/", "RAFT");
    const auto offered = lists::buildTableCatalogue(2, flags, [] { return 1; });
    EXPECT_TRUE(flags.HasPunching) << "the design step wrote the column list";
    const lists::ReadRequest r = request(dir, "RAFT", flags.MethodNo);
    const double L1 = 0.5, L2 = 10, F1 = 2;
    auto file = [&](const char* ext) { return numbers(dir / (std::string("RAFT") + ext)); };
    const size_t nodes = static_cast<size_t>(file(".PL4").at(0));
    ASSERT_GT(nodes, 100u);

    int read = 0;
    for (const std::string& name : offered) {
        if (!lists::isGridTable(name)) continue;
        ResultTable t;
        ASSERT_TRUE(lists::readResultTable(name, r, t)) << name;
        ++read;
        auto check = [&](int c, const char* ext, double f) {
            const auto v = file(ext);
            ASSERT_EQ(v.size(), nodes) << ext;
            for (size_t i = 1; i <= nodes; ++i) expectNear7(t.at(int(i), c), v[i - 1] * f, name + " " + ext);
        };
        if (name == lists::resultTable(2)) {
            ASSERT_EQ(t.ColumnCount, 1);  // method 4: no reloading part
            check(1, ".PH2", F1 / (L1 * L1));
        } else if (name == lists::resultTable(4)) {
            check(1, ".PH1", 100 * L2);
            check(2, ".THY", 1);
            check(3, ".THX", 1);
        } else if (name == lists::resultTable(5)) {
            check(1, ".PH3", F1);
            check(2, ".PH4", F1);
            check(3, ".PH5", F1);
            for (int i = 1; i <= t.RowCount; ++i) {
                // The principal moments keep the invariants mh1 + mh2 = mx + my, mh1 mh2 = mx my - mxy^2.
                const double mx = t.at(i, 1), my = t.at(i, 2), mxy = t.at(i, 3);
                EXPECT_NEAR(t.at(i, 4) + t.at(i, 5), mx + my, 1e-4 * (1 + std::abs(mx) + std::abs(my)));
                EXPECT_GE(t.at(i, 4), t.at(i, 5));
                EXPECT_NEAR(double(t.at(i, 4)) * t.at(i, 5), mx * my - mxy * mxy,
                            1e-4 * (1 + mx * mx + my * my + mxy * mxy));
            }
        } else if (name == lists::resultTable(6)) {
            check(1, ".PH6", F1 / L1);
            check(2, ".PH7", F1 / L1);
        } else if (name == lists::resultTable(11)) {
            check(1, ".H13", L2 * L2 / L1);
            check(4, ".H16", L2 * L2 / L1);
        } else if (name == lists::resultTable(24)) {
            const auto list = file(".PPU");
            ASSERT_EQ(t.RowCount, int(list.at(0)));
            ASSERT_EQ(t.RowCount, 8);  // the eight columns of the raft
            for (int j = 1; j <= t.RowCount; ++j) {
                const size_t at = 2 + 4 * size_t(j - 1);  // P, X, Y, section
                expectNear7(t.at(j, 3), list[at] * F1, "column force");
                expectNear7(t.at(j, 1), list[at + 1] * L1, "column x");
                const auto result = numbers(dir / ("RAFT" + std::to_string(j) + ".PPU"));
                expectNear7(t.at(j, 7), result.at(5), "ratio");
                expectNear7(t.at(j, 4), result.at(1) * F1 / (L1 * L1), "pressure");
            }
        }
        EXPECT_EQ(lists::columnHeadings(name, t.ColumnCount).size(), size_t(t.ColumnCount) + 1) << name;
    }
    EXPECT_EQ(read, 6);
    fs::remove_all(dir);
}

// The slab floor (method 15): reactions at its supports.
TEST_F(Calculated, SlabFloorReactions) {
    const fs::path dir = calculate("slab_floor", "FLOOR");
    const lists::ProjectFlags flags = lists::readProjectFlags(dir.string() + "/", "FLOOR");
    const auto offered = lists::buildTableCatalogue(2, flags, [] { return 1; });
    ASSERT_NE(std::find(offered.begin(), offered.end(), lists::resultTable(10)), offered.end());
    ResultTable t;
    ASSERT_TRUE(lists::readResultTable(lists::resultTable(10), request(dir, "FLOOR", 15), t));
    const auto v = numbers(dir / "FLOOR.H10");
    ASSERT_EQ(size_t(t.RowCount), v.size());
    double sum = 0;
    for (int i = 1; i <= t.RowCount; ++i) {
        expectNear7(t.at(i, 1), v[size_t(i - 1)] * 2, "reaction");
        sum += v[size_t(i - 1)];
    }
    EXPECT_NE(sum, 0);
    fs::remove_all(dir);
}

// The piled raft example by the conventional method (4), a pile under each
// column: the table of the reactions shows each pile's force of ".H10" at its
// node, and the piles carry
// the eight columns (9400 kN) and the raft (12 x 8 x 0.6 m of 25 kN/m3)
// about both axes as well: sum F = V, sum F x = sum P x, sum F y = sum P y.
TEST_F(Calculated, PiledRaftPileForcesOfTheConventionalMethod) {
    const fs::path dir = freshDir("lists_calc_piled4");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft", dir);
    const std::string po1 = (dir / "PILED.PO1").string();
    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(po1);
    header.MethodNo = 4;
    kalfiles::writeMethodHeader(po1, header);
    // A pile under each column: nodes (i, j) of the 24 x 16 net of 0.5 m.
    kalfiles::PileData pileData = kalfiles::readPiles((dir / "PILED.PIL").string());
    ASSERT_FALSE(pileData.piles.empty());
    const int32_t group = pileData.piles[0].group;
    pileData.piles.clear();
    for (int j : {3, 13})
        for (int i : {3, 9, 15, 21}) pileData.piles.push_back({j * 25 + i + 1, group});
    kalfiles::writePiles((dir / "PILED.PIL").string(), pileData);
    if (calculateAll(dir, po1, "run.log") != 0) {
        std::ifstream log(dir / "run.log");
        FAIL() << "calculate-all failed: " << std::string(std::istreambuf_iterator<char>(log), {});
    }
    const lists::ProjectFlags flags = lists::readProjectFlags(dir.string() + "/", "PILED");
    ASSERT_EQ(flags.MethodNo, 4);
    const auto offered = lists::buildTableCatalogue(2, flags, [] { return 1; });
    ASSERT_NE(std::find(offered.begin(), offered.end(), lists::resultTable(10)), offered.end());
    ResultTable t;
    ASSERT_TRUE(lists::readResultTable(lists::resultTable(10), request(dir, "PILED", 4), t));
    const auto h10 = numbers(dir / "PILED.H10");
    ASSERT_EQ(size_t(t.RowCount), h10.size());
    const kalfiles::FeNetData net = kalfiles::readFeNet((dir / "PILED.PL6").string());
    const kalfiles::PileData piles = kalfiles::readPiles((dir / "PILED.PIL").string());
    ASSERT_GE(piles.piles.size(), 3u);
    const double F1 = 2;
    double F = 0, Fx = 0, Fy = 0;
    for (const kalfiles::PileEntry& p : piles.piles) {
        SCOPED_TRACE("pile at node " + std::to_string(p.node));
        const double f = h10.at(size_t(p.node - 1));
        expectNear7(t.at(p.node, 1), f * F1, "pile force");
        EXPECT_GT(f, 0);
        F += f;
        Fx += f * net.nodes.at(size_t(p.node - 1)).X;
        Fy += f * net.nodes.at(size_t(p.node - 1)).Y;
    }
    // Columns at x = 1.5, 4.5, 7.5, 10.5 m on y = 1.5 m (1100, 1600, 1600, 1100
    // kN) and y = 6.5 m (800, 1200, 1200, 800 kN); the raft's weight at (6, 4).
    const double xs[] = {1.5, 4.5, 7.5, 10.5}, heavy[] = {1100, 1600, 1600, 1100}, light[] = {800, 1200, 1200, 800};
    const double W = 25 * 12 * 8 * 0.6;
    double V = W, Mx = W * 4, My = W * 6;
    for (int k = 0; k < 4; ++k) {
        V += heavy[k] + light[k];
        My += (heavy[k] + light[k]) * xs[k];
        Mx += heavy[k] * 1.5 + light[k] * 6.5;
    }
    EXPECT_NEAR(F, V, 1e-5 * V);
    EXPECT_NEAR(Fx, My, 1e-5 * My);
    EXPECT_NEAR(Fy, Mx, 1e-5 * Mx);
    fs::remove_all(dir);
}

// Small files with values worked by hand (unit factors 1 unless said).
TEST(ResultTable, HandWorkedValues) {
    const fs::path dir = freshDir("lists_hand");
    write(dir / "P.PL4", {2, 2.0, 4.0});
    write(dir / "P.PH1", {0.0123, -0.01});
    write(dir / "P.PH8", {0.0023, 0});
    write(dir / "P.PH3", {10, 0});
    write(dir / "P.PH4", {4, 0});
    write(dir / "P.PH5", {4, 3});
    write(dir / "P.PT3", {0.001, 0.002});
    write(dir / "P.PT2", {50, 10});
    lists::ReadRequest r;
    r.dataDir = dir.string() + "/";
    r.proda = "P";

    ResultTable t;
    ASSERT_TRUE(lists::readResultTable(lists::resultTable(1), r, t));
    ASSERT_EQ(t.RowCount, 2);
    ASSERT_EQ(t.ColumnCount, 3);
    EXPECT_FLOAT_EQ(t.at(1, 1), 1.23f);  // 0.0123 m = 1.23 cm
    EXPECT_FLOAT_EQ(t.at(1, 3), 1.0f);   // loading part s - su
    EXPECT_FLOAT_EQ(t.at(2, 1), -1.0f);

    // mx = 10, my = 4, mxy = 4: 7 +- sqrt(9 + 16) = 12, 2.
    ASSERT_TRUE(lists::readResultTable(lists::resultTable(5), r, t));
    EXPECT_FLOAT_EQ(t.at(1, 4), 12.0f);
    EXPECT_FLOAT_EQ(t.at(1, 5), 2.0f);
    EXPECT_FLOAT_EQ(t.at(2, 4), 3.0f);
    EXPECT_FLOAT_EQ(t.at(2, 5), -3.0f);

    // Load 50 on a nodal area 2: 25.
    ASSERT_TRUE(lists::readResultTable(lists::resultTable(14), r, t));
    EXPECT_FLOAT_EQ(t.at(1, 2), 25.0f);
    EXPECT_FLOAT_EQ(t.at(2, 2), 2.5f);
    EXPECT_FLOAT_EQ(t.at(1, 1), 0.1f);

    // Text tables read nothing and leave the table as it was.
    t.resize(1, 1);
    t.at(1, 1) = 7;
    ASSERT_TRUE(lists::readResultTable(lists::resultTable(21), r, t));
    EXPECT_EQ(t.at(1, 1), 7);

    // A girder file without elements: an empty table.
    write(dir / "P.GH1", {0});
    ASSERT_TRUE(lists::readResultTable(lists::resultTable(8), r, t));
    EXPECT_EQ(t.RowCount, 0);

    // The stop between files.
    r.stop = [] { return true; };
    EXPECT_FALSE(lists::readResultTable(lists::resultTable(1), r, t));
    fs::remove_all(dir);
}

TEST(ResultTable, MissingAndDamagedFilesNameTheFile) {
    const fs::path dir = freshDir("lists_bad");
    write(dir / "P.PL4", {3, 1, 1, 1});
    write(dir / "P.PH1", {0.1, 0.2});  // one value short
    {
        std::ofstream(dir / "P.PH6") << "1\r\nabc\r\n1\r\n";
    }
    write(dir / "P.PH7", {1, 1, 1});
    lists::ReadRequest r;
    r.dataDir = dir.string() + "/";
    r.proda = "P";
    struct Case {
        int table;
        const char* file;
    };
    for (const Case c : {Case{4, "P.PH1"}, Case{2, "P.PH2"}, Case{6, "P.PH6"}, Case{17, "P.PD1"}}) {
        ResultTable t;
        t.resize(2, 2);
        try {
            lists::readResultTable(lists::resultTable(c.table), r, t);
            ADD_FAILURE() << "no error for table " << c.table;
        } catch (const plat::VbError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
        EXPECT_EQ(t.RowCount, 0) << "no half-filled table";
    }
    // A nodal area of 0 (found by fuzzing): the division is refused, naming the area file.
    write(dir / "P.PL4", {3, 1, 0, 1});
    write(dir / "P.PT2", {1, 1, 1});
    write(dir / "P.PT3", {1, 1, 1});
    {
        ResultTable t;
        try {
            lists::readResultTable(lists::resultTable(14), r, t);
            ADD_FAILURE() << "no error for a nodal area 0";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDivisionByZero) << e.what();
            EXPECT_NE(std::string(e.what()).find("P.PL4"), std::string::npos) << e.what();
        }
        EXPECT_EQ(t.RowCount, 0) << "no half-filled table";
    }
    fs::remove(dir / "P.PL4");
    ResultTable t;
    EXPECT_THROW(lists::readResultTable(lists::resultTable(3), r, t), plat::VbError);
    fs::remove_all(dir);
}

TEST(ResultTable, CellsWriteTheExponentAsAlef) {
    EXPECT_EQ(lists::formatCell(1.5, "0.00"), "1.50");
    const std::string e = lists::formatCell(0.000123, "0000E+00");
    EXPECT_EQ(e.find('E'), std::string::npos) << e;
    EXPECT_NE(e.find("أ"), std::string::npos) << e;
    EXPECT_EQ(lists::formatCell(2.5, ""), "2.5");
}
