// The single-item data dialog without its window: layouts, the display and
// stored texts by the unit rules, and the checks on OK.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/tables/core/input_data.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

using namespace InputData;

namespace {

class InputDataCore : public ::testing::Test {
protected:
    void SetUp() override {
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
        GLOBAL::MethodNo = 1;
        GLOBAL::Nk = 9;
        GLOBAL::NGridGruppe = 2;
    }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

TEST_F(InputDataCore, LayoutsOfTheInputKinds) {
    struct Case {
        int kind, dataKind, count;
        const char* caption;
        size_t rows;
    };
    const Case cases[] = {{8, 2, 4, "ركائز/ شروط حدية", 4}, {8, 8, 1, "هبوط إضافي", 1}, {10, 4, 4, "التحميل", 4},
                          {13, 4, 6, "التحميل", 6},         {22, 5, 3, "عناصر الكمرات", 3}, {35, 10, 3, "تحرير المفصلات", 3},
                          {478, 1, 3, "إحداثي نقطة الأصل", 3}};
    for (const auto& c : cases) {
        const auto l = MakeLayout(c.kind, c.dataKind, c.count);
        EXPECT_TRUE(l.known) << c.kind;
        EXPECT_EQ(l.caption, c.caption);
        EXPECT_EQ(l.fields.size(), c.rows);
    }
    EXPECT_FALSE(MakeLayout(8, 1, 1).known);
    const auto beam = MakeLayout(22, 5, 3);
    EXPECT_EQ(beam.fields[0].type, 1);
    EXPECT_EQ(beam.fields[0].max, 2);
    EXPECT_EQ(beam.fields[2].max, 9);
    EXPECT_EQ(MakeLayout(35, 10, 3).fixedChoices.size(), 3u);
    GLOBAL::MethodNo = 16;
    EXPECT_FALSE(MakeLayout(10, 4, 4).fields[2].enabled);  // grid beams: no position
}

TEST_F(InputDataCore, DisplacementsOfNodeDataUseTheSecondLengthUnit) {
    auto& u = unitSettings();
    u.Unit_Length2Symb = u.Unit_Length1Symb;  // both metres
    u.Unit_Length2Factor = 0.01;              // centimetres shown in metres
    const auto l = MakeLayout(8, 2, 4);
    EXPECT_EQ(DisplayText(l.fields[1], "50", 2), "0.5");  // the plain text of the Single
    EXPECT_EQ(DisplayText(l.fields[1], "f", 2), "F");
    EXPECT_EQ(StoredText(l.fields[1], "0.5", 2), "50");
    const auto point = MakeLayout(10, 4, 4);
    EXPECT_EQ(DisplayText(point.fields[2], "1.234", 4), "1.23");
    EXPECT_EQ(StoredText(point.fields[2], "1.234", 4), "1.234");  // as typed, not through the dimensions format
    EXPECT_EQ(StoredText(point.fields[1], "12.34", 4), "12.34");  // nor through the loads format
}

TEST_F(InputDataCore, ConfirmChecksEveryRowInOrder) {
    const auto l = MakeLayout(478, 1, 3);
    std::vector<std::string> out;
    int failed = -1;
    EXPECT_TRUE(Confirm(l, 1, {"1", "2", "360"}, out, failed));
    EXPECT_EQ(out, (std::vector<std::string>{"1", "2", "360"}));
    EXPECT_FALSE(Confirm(l, 1, {"1", "x", "360.5"}, out, failed));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ui_.messages().back().text, "'x' ليس قيمة عددية.");
    EXPECT_EQ(ui_.messages().back().title, "الإحداثي-ص");
    // An empty field counts as 0; a field left as shown keeps its digits.
    EXPECT_TRUE(Confirm(l, 1, {"", "1.00", "0"}, out, failed, {"0", "1.00456", "0"}));
    EXPECT_EQ(out[0], "0");
    EXPECT_EQ(out[1], "1.00456");
}

// The foundation level and the slab origin take what the slab file's reader
// takes, in the length unit shown: 20000 m and 1E+30 cm are refused with the
// range in that unit, a level of 9999 m and an origin of 5 km are stored.
TEST_F(InputDataCore, FoundationLevelAndOriginTakeTheSlabFilesRange) {
    struct Unit {
        const char* symbol;
        double perMetre;
    };
    for (const Unit& u : {Unit{"[م]", 1}, Unit{"[سم]", 100}, Unit{"[قدم]", 1 / 0.3048}}) {
        SCOPED_TRACE(u.symbol);
        unitSettings().Unit_Length1Symb = u.symbol;
        unitSettings().Unit_Length1Factor = u.perMetre;
        auto shown = [&](double metres) {
            char b[40];
            std::snprintf(b, sizeof b, "%.9g", metres * u.perMetre);
            return std::string(b);
        };
        std::vector<std::string> out;
        int failed = -1;
        const auto level = MakeLayout(477, 3, 1);
        ASSERT_EQ(level.fields.size(), 1u);
        EXPECT_FALSE(Confirm(level, 3, {shown(20000)}, out, failed));
        EXPECT_EQ(failed, 0);
        ASSERT_FALSE(ui_.messages().empty());
        EXPECT_NE(ui_.messages().back().text.find("مدخلات المعطيات لا تقع داخل المدى"), std::string::npos);
        EXPECT_NE(ui_.messages().back().text.find(shown(10000).substr(0, 4)), std::string::npos)
            << "the range in the unit shown: " << ui_.messages().back().text;
        EXPECT_TRUE(Confirm(level, 3, {shown(9999)}, out, failed));
        EXPECT_NEAR(std::stod(out[0]), 9999, 1e-2);
        const auto origin = MakeLayout(478, 3, 3);
        EXPECT_FALSE(Confirm(origin, 3, {"1E+30", "0", "0"}, out, failed));
        EXPECT_EQ(failed, 0);
        EXPECT_FALSE(Confirm(origin, 3, {"0", shown(-2e7), "0"}, out, failed));
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(Confirm(origin, 3, {shown(5000), shown(-5000), "30"}, out, failed));
        EXPECT_NEAR(std::stod(out[0]), 5000, 1e-2);
    }
}
