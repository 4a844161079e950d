// The main soil data dialog, the groundwater depth dialog and the preferences'
// number format check: ranges, messages, what OK stores and what Cancel keeps.
#include <gtest/gtest.h>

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
    EXPECT_EQ(m.txtAlfa.text(), ".66");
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
        {"1", "", "", true, 1, ""},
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
    // OK without typing writes the depth as shown, rounded to the format.
    FrmGroundwaterModel m;
    m.Load(GroundwaterRow{1.556, true, "", "GW"}, 10);
    ASSERT_TRUE(m.Ok());
    EXPECT_NEAR(m.Row.Depth, 1.56, 1e-6);
    EXPECT_FALSE(m.DialogDataChanged);
    m.KeyTyped();
    m.Cancel();
    EXPECT_FALSE(m.DialogDataChanged);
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
