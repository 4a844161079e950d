// The main soil data dialog, the groundwater depth dialog and the preferences'
// number format check: ranges, messages, what OK stores and what Cancel keeps.
#include <gtest/gtest.h>

#include <string>

#include "boring/dialogs/soil_dialog_models.h"
#include "platform/core/interaction.h"

using namespace vornaboring;

namespace {

kalfiles::BoringData soil() {
    kalfiles::BoringData d;
    d.SettlementReduction = 0.66f;
    d.GroundwaterDepth = 1.5f;
    d.LimitDistance = 100;
    d.BearingFactorsCode = 2;
    d.CiiOption = 1;
    d.CijOption = 2;
    return d;
}

class SoilDialogs : public ::testing::Test {
protected:
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
};

TEST_F(SoilDialogs, MainSoilDataShowsStoredValuesAndOptionButtons) {
    FrmMainSoilDataModel m;
    m.Load(soil());
    EXPECT_EQ(m.txtAlfa.text(), "0.66");
    EXPECT_EQ(m.txtGw.text(), "1.50");
    EXPECT_EQ(m.txtLimitDistance.text(), "100.00");
    EXPECT_EQ(m.OptFactors, 1);
    EXPECT_EQ(m.OptCoefficientii, 2);  // code 1 is the third button "العقدة i"
    EXPECT_EQ(m.OptCoefficientij, 0);
    EXPECT_EQ(FrmMainSoilDataModel::Caption(), "المعطيات الرئيسية للتربة");
    m.OptCoefficientii = 0;
    kalfiles::BoringData d = soil();
    ASSERT_TRUE(m.Ok(d));
    EXPECT_EQ(d.CiiOption, 2);
    EXPECT_TRUE(m.DialogDataChanged);
    EXPECT_TRUE(ClsKalder::chooseControl);
}

TEST_F(SoilDialogs, MainSoilDataRangesStopAtTheFirstRefusedFieldOnItsTab) {
    struct Case {
        std::string alfa, gw, zr;
        bool accepted;
        int tab;
        std::string title;
    };
    const std::vector<Case> cases = {
        {"1", "0", "0", true, 1, ""},
        {"1E-10", "2", "5", true, 1, ""},
        {"0", "2", "5", false, 0, "معامل خفض الهبوط"},
        {"1.01", "2", "5", false, 0, "معامل خفض الهبوط"},
        {"", "2", "5", false, 0, "معامل خفض الهبوط"},  // empty: 0, out of range
        {"1", "-1", "5", false, 0, "عمق المياة الجوفية اسفل سطح الأرض"},
        {"1", "x", "5", false, 0, "عمق المياة الجوفية اسفل سطح الأرض"},
        {"1", "2", "-5", false, 1, "المسافة الفعالة بين العقدة i و j لحساب معامل المرونة (c(i,j"},
        {"1", "", "", false, 0, "عمق المياة الجوفية اسفل سطح الأرض"},  // empty: no value, never 0
        {"1", "2", "", false, 1, "المسافة الفعالة بين العقدة i و j لحساب معامل المرونة (c(i,j"},
        {"1", "99999", "5", true, 1, ""},  // the usual "no groundwater", as the reader takes it
        {"1", "100001", "5", false, 0, "عمق المياة الجوفية اسفل سطح الأرض"},
    };
    for (const auto& c : cases) {
        FrmMainSoilDataModel m;
        m.Load(soil());
        m.txtAlfa.setText(c.alfa);
        m.txtGw.setText(c.gw);
        m.txtLimitDistance.setText(c.zr);
        kalfiles::BoringData d = soil();
        ui_.clear();
        EXPECT_EQ(m.Ok(d), c.accepted) << c.alfa << " " << c.gw << " " << c.zr;
        EXPECT_EQ(m.Tab, c.tab);
        if (c.accepted) {
            EXPECT_TRUE(ui_.messages().empty());
            continue;
        }
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(ui_.messages()[0].title, c.title);
        EXPECT_EQ(d, soil()) << "nothing is stored before all checks passed";
    }
}

TEST_F(SoilDialogs, MainSoilDataInAnotherLengthUnitAndCancel) {
    DialogUnits u;
    u.LengthFactor = 100;
    FrmMainSoilDataModel m(u);
    m.Load(soil());
    EXPECT_EQ(m.txtGw.text(), "150.00");
    m.txtGw.setText("250");
    kalfiles::BoringData d = soil();
    ASSERT_TRUE(m.Ok(d));
    EXPECT_FLOAT_EQ(d.GroundwaterDepth, 2.5f);
    FrmMainSoilDataModel c(u);
    c.Load(soil());
    c.txtGw.setText("999");
    c.Cancel();
    EXPECT_FALSE(c.DialogDataChanged);
    EXPECT_FALSE(ClsKalder::chooseControl);
}

TEST_F(SoilDialogs, GroundwaterDepthWithinTheBoringAndANonNumericDepthRefused) {
    struct Case {
        std::string typed;
        bool accepted;
        double depth;
        std::string textPart;
    };
    const std::vector<Case> cases = {
        {"10", true, 10, ""},
        {"10.0009", true, 10.0009, ""},  // shown 10.00, checked as shown, handed back as typed
        {"10.01", false, 0, "مدخلات المعطيات لا تقع داخل المدى 0 و 10.001"},
        {"-1", false, 0, "مدخلات المعطيات لا تقع داخل المدى 0 و"},
        {"abc", false, 0, "'abc' ليس قيمة عددية."},
        {"-0.004", false, 0, "مدخلات المعطيات لا تقع داخل المدى 0 و"},  // never rounded to 0.00 first
        {"", false, 0, "فارغ"},
        {"12a", false, 0, "'12a' ليس قيمة عددية."},
        {"1,5", false, 0, "'1,5' ليس قيمة عددية."},
        {"-", false, 0, "'-' ليس قيمة عددية."},
    };
    for (const auto& c : cases) {
        FrmGroundwaterModel m;
        m.Load(GroundwaterRow{1.556, true, "", "GW"}, 10);
        EXPECT_EQ(m.txtDepthSteadyState.text(), "1.56");
        m.txtDepthSteadyState.setText(c.typed);
        m.KeyTyped();
        ui_.clear();
        EXPECT_EQ(m.Ok(), c.accepted) << c.typed;
        EXPECT_EQ(ClsKalder::chooseControl, c.accepted);
        if (c.accepted) {
            EXPECT_NEAR(m.Row.Depth, c.depth, 1e-6);
            continue;
        }
        ASSERT_EQ(ui_.messages().size(), 1u) << c.typed;
        EXPECT_EQ(ui_.messages()[0].title, "منسوب المياه الجوفية الراكدة");
        EXPECT_NE(ui_.messages()[0].text.find(c.textPart), std::string::npos) << ui_.messages()[0].text;
        EXPECT_DOUBLE_EQ(m.Row.Depth, 1.556) << "a refused depth is not handed back";
        EXPECT_EQ(m.txtDepthSteadyState.text(), c.typed) << "the user's text stays for correction";
    }
    // In feet, a boring 20 m deep: the bottom as the page writes it is taken,
    // and the range message states the limit with the digits shown.
    {
        DialogUnits ft;
        ft.LengthFactor = 3.2808399;
        ft.LengthSymbol = "[ft]";
        for (const char* format : {"0.00", "0"}) {
            ft.FormatDim = format;
            FrmGroundwaterModel m(ft);
            m.Load(GroundwaterRow{1.5, true, "", "GW"}, 20 * ft.LengthFactor);
            const std::string page = FormattedLength(20, ft);
            m.txtDepthSteadyState.setText(page);
            ui_.clear();
            EXPECT_TRUE(m.Ok()) << page;
            m.Load(GroundwaterRow{1.5, true, "", "GW"}, 20 * ft.LengthFactor);
            m.txtDepthSteadyState.setText("70");
            ui_.clear();
            EXPECT_FALSE(m.Ok());
            ASSERT_EQ(ui_.messages().size(), 1u);
            EXPECT_EQ(ui_.messages()[0].text,
                      std::string("مدخلات المعطيات لا تقع داخل المدى 0 و ") + (format == std::string("0") ? "66" : "65.62"));
        }
    }
    // OK without typing hands the depth back as it came, not rounded to the format.
    FrmGroundwaterModel m;
    m.Load(GroundwaterRow{1.556, true, "", "GW"}, 10);
    ASSERT_TRUE(m.Ok());
    EXPECT_EQ(m.Row.Depth, 1.556);
    EXPECT_FALSE(m.DialogDataChanged);
    m.KeyTyped();
    m.Cancel();
    EXPECT_FALSE(m.DialogDataChanged);
}

// The unit systems and number formats the settings offer, as the dialogs get them.
struct Shown {
    const char* name;
    double length;
    const char* format;
};
const Shown kShown[] = {{"metres 0.00", 1, "0.00"}, {"feet 0.00", 3.2808399, "0.00"}, {"metres 0", 1, "0"},
                        {"feet 0", 3.2808399, "0"}};

DialogUnits unitsOf(const Shown& s) {
    DialogUnits u;
    u.LengthFactor = s.length;
    u.FormatDim = s.format;
    return u;
}

// Confirmed without an edit, every value is stored again exactly, whatever
// the format rounds it to on the screen; a value the rounded text would let
// pass is judged by the value itself.
TEST_F(SoilDialogs, UntouchedBoxesKeepTheirValuesInEveryUnitAndFormat) {
    for (const Shown& shown : kShown) {
        for (float v : {0.875f, 12.345f, 1234.5f, 1.556f, 0.4f}) {
            SCOPED_TRACE(std::string(shown.name) + " " + std::to_string(v));
            kalfiles::BoringData d = soil();
            d.GroundwaterDepth = v;
            d.LimitDistance = 2 * v;
            d.SettlementReduction = v > 1 ? 0.875f : v;
            const kalfiles::BoringData before = d;
            FrmMainSoilDataModel m(unitsOf(shown));
            m.Load(d);
            ui_.clear();
            ASSERT_TRUE(m.Ok(d));
            EXPECT_EQ(d, before);
            EXPECT_TRUE(ui_.messages().empty());

            FrmGroundwaterModel g(unitsOf(shown));
            g.Load(GroundwaterRow{v, true, "", "GW"}, static_cast<float>(2000 * shown.length));
            ASSERT_TRUE(g.Ok());
            EXPECT_EQ(g.Row.Depth, static_cast<double>(v));
        }
        // a negative depth that shows as "0" is refused, not stored as 0
        if (std::string(shown.format) == "0") {
            kalfiles::BoringData d = soil();
            d.GroundwaterDepth = -0.3f;
            const kalfiles::BoringData before = d;
            FrmMainSoilDataModel m(unitsOf(shown));
            m.Load(d);
            ui_.clear();
            EXPECT_FALSE(m.Ok(d));
            ASSERT_EQ(ui_.messages().size(), 1u);
            EXPECT_EQ(ui_.messages()[0].title, "عمق المياة الجوفية اسفل سطح الأرض");
            EXPECT_EQ(m.FocusField, "txtGw");
            EXPECT_EQ(d, before);
        }
        // a depth below the boring's bottom that shows within it is refused
        FrmGroundwaterModel g(unitsOf(shown));
        g.Load(GroundwaterRow{10.4, true, "", "GW"}, static_cast<float>(10 * shown.length));
        ui_.clear();
        EXPECT_FALSE(g.Ok());
        EXPECT_EQ(ui_.messages().size(), 1u);
    }
}

// A typed value with more digits than the format shows is stored as typed,
// converted from the unit shown, and kept by the next opening confirmed
// without an edit.
TEST_F(SoilDialogs, TypedValuesAreStoredAsTypedInEveryUnitAndFormat) {
    for (const Shown& shown : kShown) {
        for (const char* typed : {"0.875", "12.345", "1234.5"}) {
            SCOPED_TRACE(std::string(shown.name) + " " + typed);
            const float expected = static_cast<float>(std::stod(typed) / shown.length);
            kalfiles::BoringData d = soil();
            FrmMainSoilDataModel m(unitsOf(shown));
            m.Load(d);
            m.txtGw.setText(typed);
            m.txtLimitDistance.setText(typed);
            if (std::stod(typed) <= 1) m.txtAlfa.setText(typed);
            ASSERT_TRUE(m.Ok(d));
            // opened again, shown through the format, confirmed without an edit
            FrmMainSoilDataModel again(unitsOf(shown));
            again.Load(d);
            ASSERT_TRUE(again.Ok(d));
            EXPECT_EQ(d.GroundwaterDepth, expected);
            EXPECT_EQ(d.LimitDistance, expected);
            if (std::stod(typed) <= 1) EXPECT_EQ(d.SettlementReduction, 0.875f);

            FrmGroundwaterModel g(unitsOf(shown));
            g.Load(GroundwaterRow{1, true, "", "GW"}, static_cast<float>(2000 * shown.length));
            g.txtDepthSteadyState.setText(typed);
            g.KeyTyped();
            ASSERT_TRUE(g.Ok());
            FrmGroundwaterModel reopened(unitsOf(shown));
            reopened.Load(GroundwaterRow{static_cast<float>(g.Row.Depth), true, "", "GW"},
                          static_cast<float>(2000 * shown.length));
            ASSERT_TRUE(reopened.Ok());
            EXPECT_EQ(static_cast<float>(reopened.Row.Depth), expected);
        }
    }
}

TEST_F(SoilDialogs, NumberFormatsOfThePreferences) {
    for (const std::string f : {"0", "0.00", "0.0E+00", "", "+.0Ee"}) EXPECT_TRUE(CheckNumberFormat(f)) << f;
    EXPECT_TRUE(ui_.messages().empty());
    for (const std::string f : {"#.00", "0,00", "0.05", "0 0"}) {
        ui_.clear();
        EXPECT_FALSE(CheckNumberFormat(f)) << f;
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(ui_.messages()[0].text, "'" + f + "' غير صالحة");
        EXPECT_EQ(ui_.messages()[0].title, "تهيئة الأرقام:");
    }
}

}  // namespace

namespace {

// The main soil dialog in feet with a long format: each box holds its seven
// characters (10 m shows "32.8084"), OK without an edit stores every value as
// it was and marks nothing changed, however often it is confirmed; in every
// unit and format.
TEST_F(SoilDialogs, MainSoilDataFitsItsBoxesAndAnUneditedOkNeitherDriftsNorMarksAChange) {
    for (const double length : {1.0, 100.0, 3.2808399}) {
        for (const char* format : {"0.00", "0", "0.000000"}) {
            SCOPED_TRACE(std::to_string(length) + " " + format);
            DialogUnits u;
            u.LengthFactor = length;
            u.FormatDim = format;
            kalfiles::BoringData d = soil();
            d.GroundwaterDepth = 10;
            d.LimitDistance = 100;
            d.SettlementReduction = 0.6666667f;
            const kalfiles::BoringData before = d;
            for (int round = 0; round < 3; ++round) {
                FrmMainSoilDataModel m(u);
                m.Load(d);
                for (const KalderTextValue* box : {&m.txtAlfa, &m.txtGw, &m.txtLimitDistance})
                    EXPECT_LE(box->text().size(), FrmMainSoilDataModel::kBoxChars) << box->text();
                if (length == 3.2808399 && format == std::string("0.000000")) EXPECT_EQ(m.txtGw.text(), "32.8084");
                ui_.clear();
                ASSERT_TRUE(m.Ok(d));
                EXPECT_TRUE(ui_.messages().empty());
                EXPECT_EQ(d, before);
                EXPECT_FALSE(m.DialogDataChanged);
            }
            // a typed value is a change, stored as typed
            FrmMainSoilDataModel m(u);
            m.Load(d);
            m.txtGw.setText("12.5");
            ASSERT_TRUE(m.Ok(d));
            EXPECT_TRUE(m.DialogDataChanged);
            EXPECT_EQ(d.GroundwaterDepth, static_cast<float>(12.5 / length));
        }
    }
}

}  // namespace
