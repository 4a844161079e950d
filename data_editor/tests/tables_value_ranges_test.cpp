// The element-group, spring, support, column-type and slab-load tables against the
// ranges their file readers accept: a value beyond either end (an open end
// itself too) is refused with one message that names the column and row and
// tells the range in the unit shown; a value at a closed end (just inside in a
// unit without an exact end) is stored, written and read back by the reader
// of its file. In metres, centimetres and ft/kip.
#include <gtest/gtest.h>

#include <cstdio>

#include "data_editor/tests/support/table_fixture.h"
#include "files/codecs/value_ranges.h"

using namespace tabletest;
using DataTables::Outcome;

namespace {

struct Units {
    const char* name;
    const char* length;
    double lengthFactor;
    const char* force;
    double forceFactor;
};
const Units kUnits[] = {{"SI", "[م]", 1, "[ك.ن]", 1},
                        {"cm", "[سم]", 100, "[ك.ن]", 1},
                        {"ftkip", "[قدم]", 1 / 0.3048, "[ك رطل]", 1 / 4.4482216152605}};

std::string text(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

// One column of one table: the row typed (the column's cell replaced), the
// column's range and display factor, the data kind whose file is read back.
struct Case {
    const char* key;
    std::vector<std::string> row;  // cells 1..m
    int column;
    kalfiles::ValueRange range;
    std::function<double()> factor;
    std::string kind;
    std::function<double()> stored;  // the value of the column in memory, file's unit
};

double L1() { return unitSettings().Unit_Length1Factor; }
double L2() { return unitSettings().Unit_Length2Factor; }
Outcome table(const char* key) { return DataTables::ShowTableByKey(key); }

std::vector<Case> cases() {
    using namespace kalfiles::ranges;
    const auto one = [] { return 1.0; };
    const auto modulus = [] { return BasUnits::GetUnitFactor(0); };
    const auto force = [] { return unitSettings().Unit_Force1Factor; };
    const auto spring = [] { return BasUnits::GetResultUnitFactor(BasUnits::kResultForcePerLength); };
    const std::string groups = DataTables::kElementGroupsKind, loads = BasLoad::kSlabLoadsKind;
    const auto& L = BasLoad::SlabLoads;
    return {
        {"elementGroups", {"3e7", "0.2", "0.6"}, 1, kSlabModulus, modulus, groups,
         [] { return G::GroupElasticModulus[1]; }},
        {"elementGroups", {"3e7", "0.2", "0.6"}, 2, kPoisson, one, groups, [] { return G::GroupPoissonRatio[1]; }},
        {"elementGroups", {"3e7", "0.2", "0.6"}, 3, kThickness, L1, groups, [] { return G::GroupThickness[1]; }},
        {"springs", {"1", "1", "1000", "0", "0"}, 3, kSpring, spring, DataTables::kSpringsKind,
         [] { return G::SpringSupportData.SpringVertical[1]; }},
        // The prescribed settlement and rotations of a support, kept as text.
        {"supports", {"1", "1", "0.01", "0", "0"}, 3, kPrescribedDisplacement, L2, DataTables::kSupportsKind,
         [] { return std::stod(G::SupportData.SupportW[1]); }},
        {"supports", {"1", "1", "0", "0.001", "0"}, 4, kPrescribedRotation, one, DataTables::kSupportsKind,
         [] { return std::stod(G::SupportData.SupportThetaX[1]); }},
        {"supports", {"1", "1", "0", "0", "0.001"}, 5, kPrescribedRotation, one, DataTables::kSupportsKind,
         [] { return std::stod(G::SupportData.SupportThetaY[1]); }},
        {"loadColumnTypes", {"0.4", "0.4"}, 1, kColumnSide, L1, loads, [&L] { return L.ColumnTypes[0].A; }},
        {"pointLoads", {"1", "100", "1", "0.5"}, 2, kLoadValue, force, loads, [&L] { return L.PointLoads[0].P; }},
        {"pointLoads", {"1", "100", "1", "0.5"}, 3, kCoordinate, L1, loads, [&L] { return L.PointLoads[0].X; }},
        {"distributedLoads", {"10", "0", "0", "1", "1"}, 1, kLoadValue, modulus, loads,
         [&L] { return L.DistLoads[0].P; }},
        {"lineLoads", {"10", "20", "0", "0", "3", "0"}, 6, kCoordinate, L1, loads,
         [&L] { return L.LineLoads[0].Y2; }},
    };
}

class TableRanges : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        rowOfSquares();
        G::NElementGroup = 1;
        G::GroupElasticModulus = {0, 3e7f};
        G::GroupPoissonRatio = {0, 0.2f};
        G::GroupThickness = {0, 0.6f};
        G::ElementGroupNumber = {0, 1, 1, 1};
        BasLoad::SlabLoads.ColumnTypes = {{0.4f, 0.4f}};
    }
};

TEST_F(TableRanges, EveryColumnRefusesBeyondItsReaderAndKeepsItsEnds) {
    for (const Units& u : kUnits)
        for (const Case& c : cases()) {
            unitSettings().Unit_Length1Symb = u.length, unitSettings().Unit_Length1Factor = u.lengthFactor;
            unitSettings().Unit_Length2Symb = u.length, unitSettings().Unit_Length2Factor = u.lengthFactor;
            unitSettings().Unit_Force1Symb = u.force, unitSettings().Unit_Force1Factor = u.forceFactor;
            const double f = c.factor();
            const auto& r = c.range;
            // an end shown exactly in the unit and stored exactly as a Single
            const auto exact = [f](double end) { return (f == 1 || f == 100) && double(float(end)) == end; };
            const double span = std::min(r.high - r.low, 1e30);
            struct Row {
                double value;  // file's unit
                bool stored;
            };
            const bool low = exact(r.low), high = exact(r.high);
            const Row rows[] = {{r.low - 0.01 * span - 1, false},
                                {std::min(r.high + 0.01 * span + 1, 3e38), false},
                                {low ? r.low : r.low + 1e-4 * span, !r.lowOpen || !low},
                                {high ? r.high : r.high - 1e-4 * span, !r.highOpen || !high}};
            for (const Row& row : rows) {
                if (r.high > 1e37 && row.value > 1e37) continue;  // no finite value beyond
                std::vector<std::string> typed = c.row;
                typed[c.column - 1] = text(row.value * f);
                SCOPED_TRACE(std::string(u.name) + " " + c.key + " column " + std::to_string(c.column) + " '" +
                             typed[c.column - 1] + "'");
                ui_.clear();
                okWith([typed](Texts& t) {
                    t.assign(2, {});
                    t[1].push_back("");
                    for (const auto& s : typed) t[1].push_back(s);
                });
                const Outcome o = table(c.key);
                if (!row.stored) {
                    EXPECT_EQ(o, Outcome::Refused);
                    ASSERT_EQ(ui_.messages().size(), 1u);
                    const std::string& m = ui_.messages()[0].text;
                    // the dialog's own range check, or the stored value's against the reader's range
                    EXPECT_TRUE(m.find("المدى") != std::string::npos || m.find(r.text(f)) != std::string::npos) << m;
                    continue;
                }
                ASSERT_EQ(o, Outcome::Stored) << (ui_.messages().empty() ? "" : ui_.messages().back().text);
                const double inMemory = c.stored();
                ui_.clear();
                saveAndReload({c.kind});
                EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front().text;  // the reader took it
                EXPECT_EQ(c.stored(), inMemory);
            }
        }
    unitSettings() = ClsKalder::DefaultUnits();
}

}  // namespace
