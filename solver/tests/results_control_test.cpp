// The check of the control sums: a slab whose contact forces and reactions miss
// its vertical load beyond the tolerance is named with both values.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "program_common/units/bas_units.h"
#include "solver/results/control_step.h"

namespace {

TEST(ControlSums, AMissedLoadNamesTheSlabAndBothValues) {
    struct Case {
        double V, R;
        bool balanced;
        double rounding = 0;  // the slab's rounding share
    } cases[] = {
        {2000, 2000, true},
        {2000, 2000 * (1 + 5e-7), true},
        {2000, 1862.31, false},        // the single-precision files of a fine net
        {4000, 2865.85, false},        // the slab floor of 100 x 100 elements
        {2000, 2000 * (1 + 2e-6), false},
        {0, 0, true},
        {0, 1e-3, false},
        {2000, std::numeric_limits<double>::quiet_NaN(), false},
        // A slab 5 m thick on a net of 0.1 m: its solution's rounding.
        {2800, 2799.99394, true, 3.7e-5},
        {2800, 2800 * (1 - 5e-5), false, 3.7e-5},
        // However stiff the slab, a lossy file's 0.7 % fails.
        {2000, 2000 * (1 - 0.007), false, 1.0},
        {2000, 2000 * (1 - 2e-3), false, 1.0},
        // An iteration ended at 0.1 mm on settlements of some centimetres.
        {3900, 3900.23984, true, 5e-3},
    };
    for (const Case& c : cases) {
        BasControl::ControlSums s;
        s.resize(2);
        s.TotalLoad[1] = s.TotalContactForce[1] = 100;
        s.TotalLoad[2] = c.V;
        s.TotalContactForce[2] = c.R;
        s.RoundingShare[2] = c.rounding;
        const std::string line = BasControl::unbalancedSlab(s, BasControl::kControlTolerance);
        EXPECT_EQ(line.empty(), c.balanced) << c.V << " / " << c.R << ": " << line;
        if (!c.balanced) {
            EXPECT_NE(line.find("البلاطة 2"), std::string::npos) << line;
        }
    }
    BasControl::ControlSums s;
    s.resize(1);
    s.TotalLoad[1] = 4000;
    s.TotalContactForce[1] = 2865.85;
    const std::string kN = unitSettings().Unit_Force1Symb;
    EXPECT_NE(BasControl::unbalancedSlab(s, 1e-6).find("V = 4000 " + kN + "، مجموع ضغوط التلامس وردود الأفعال = 2865.85 " + kN),
              std::string::npos);
    // After a removal of tension: the removal's stop share.
    s.TotalContactForce[1] = 4000 * (1 + 5e-5);
    EXPECT_TRUE(BasControl::unbalancedSlab(s, BasControl::kRemovalTolerance).empty());
    EXPECT_FALSE(BasControl::unbalancedSlab(s, BasControl::kControlTolerance).empty());
}

// Loads that sum to zero (an antisymmetric slab) balance to the rounding of
// their terms: the miss is measured on the sums of the absolute terms.
TEST(ControlSums, ZeroSumLoadsBalanceOnTheirAbsoluteTerms) {
    BasControl::ControlSums s;
    s.resize(1);
    s.TotalLoad[1] = 0;
    s.TotalContactForce[1] = -5.7e-11;
    s.LoadScale[1] = 4000;
    s.ContactScale[1] = 3870;
    EXPECT_TRUE(BasControl::unbalancedSlab(s, BasControl::kControlTolerance).empty());
    s.TotalContactForce[1] = -0.1;  // 2.5e-5 of the terms
    EXPECT_FALSE(BasControl::unbalancedSlab(s, BasControl::kControlTolerance).empty());
}

// The moments are checked as V is, where they must balance: every moment of a
// whole slab and of an antisymmetric part; a symmetric cut carries the moment
// about its own line (Mx for y = ymax, My for x = xmax), which is neither
// checked nor printed.
TEST(ControlSums, MomentsAreCheckedAndPrintedWhereTheyMustBalance) {
    struct Case {
        int isym;
        bool mxChecked, myChecked;
    } cases[] = {{1, true, true}, {2, false, true}, {3, true, false}, {4, false, false}, {5, true, true}, {6, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isym);
        BasControl::ControlSums s;
        s.resize(1);
        s.TotalLoad[1] = s.TotalContactForce[1] = s.LoadScale[1] = s.ContactScale[1] = 2000;
        s.Balances[1] = BasControl::balancesOfCase(c.isym);
        s.MxLoads[1] = -5225;
        s.MxContact[1] = -5286.23;  // 1.2 % off
        s.MyLoads[1] = 1040;
        s.MyContact[1] = 1040;
        s.MxLoadScale[1] = s.MxContactScale[1] = s.MyLoadScale[1] = s.MyContactScale[1] = 6000;
        const std::string line = BasControl::unbalancedSlab(s, BasControl::kControlTolerance);
        EXPECT_EQ(line.empty(), !c.mxChecked) << line;
        if (c.mxChecked) {
            EXPECT_NE(line.find("Mx = -5225 " + BasUnits::GetUnitSymbol(2)), std::string::npos) << line;
        }
        const std::string text = BasControl::controlSumsText(s);
        EXPECT_EQ(text.find("Mx = ") != std::string::npos, c.mxChecked) << text;
        EXPECT_EQ(text.find("My = ") != std::string::npos, c.myChecked) << text;
        s.MxContact[1] = s.MxLoads[1];
        s.MyContact[1] = 1040 * (1 + 1e-3);
        EXPECT_EQ(BasControl::unbalancedSlab(s, BasControl::kControlTolerance).empty(), !c.myChecked);
        // Sound moments balance to rounding.
        s.MyContact[1] = 1040 + 1e-9;
        EXPECT_TRUE(BasControl::unbalancedSlab(s, BasControl::kControlTolerance).empty());
    }
}

// Reactions of terms far beyond the loads (supports forced through a huge
// prescribed settlement) miss the loads by more than any rounding of the
// loads: refused, however large their own terms are, and however much the
// iteration's and the removal's allowances say; within the loads' limit the
// rounding of the large terms stays allowed.
TEST(ControlSums, ReactionsFarBeyondTheLoadsAreRefused) {
    struct Case {
        double contact, contactScale, allowed;
        bool balanced;
    } cases[] = {
        {-1.05e16, 1.2e19, 0, false},
        {-1.05e16, 1.2e19, 1e17, false},
        {360 * (1 + 2 * BasControl::kControlToleranceLimit), 1e6, 0, false},
        {360 * (1 + 0.5 * BasControl::kControlToleranceLimit), 1e6, 0, true},
        {360 * (1 + 4 * BasControl::kControlToleranceLimit), 1e6, 1e3, false},
        {360 * (1 + 1.5 * BasControl::kControlToleranceLimit), 1e6, 1e3, true},
        {360, 360, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contact);
        BasControl::ControlSums s;
        s.resize(1);
        s.TotalLoad[1] = s.LoadScale[1] = 360;
        s.TotalContactForce[1] = c.contact;
        s.ContactScale[1] = c.contactScale;
        s.RoundingShare[1] = BasControl::kControlToleranceLimit;
        s.IterationMiss[1] = c.allowed;
        const std::string line = BasControl::unbalancedSlab(s, BasControl::kControlTolerance);
        EXPECT_EQ(line.empty(), c.balanced) << line;
        if (!c.balanced) {
            EXPECT_NE(line.find("البلاطة 1: V = 360"), std::string::npos) << line;
        }
    }
}

// A moment is measured against the loads' force times the slab's extent
// (the largest lever a load or a pressure has): a load at the centroid,
// whose moments and their terms are all zero, balances to the rounding of the
// pressures' large moments (a rigid square under a central load: 8.1e-6 kN.m
// of 1600 kN on a half-width of 2.5 m); moments far beyond that are refused,
// whatever the size of the contact terms.
TEST(ControlSums, MomentsOfALoadAtTheCentroidAreMeasuredOnTheLoadTimesTheExtent) {
    const double V = 1600, extent = 2.5 * std::sqrt(2.0);
    struct Case {
        double mx, my, contactScale;
        bool balanced;
    } cases[] = {
        {8.1e-6, 8.1e-6, 2e3, true},
        {0.5 * BasControl::kControlToleranceLimit * V * extent, 0, 1e9, true},
        {2 * BasControl::kControlToleranceLimit * V * extent, 0, 1e9, false},
        {0, 2 * BasControl::kControlToleranceLimit * V * extent, 1e9, false},
        {-3.7e14, 0, 5e17, false},
        {0, 3.7e14, 5e17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mx) + " / " + std::to_string(c.my));
        BasControl::ControlSums s;
        s.resize(1);
        s.TotalLoad[1] = s.TotalContactForce[1] = s.LoadScale[1] = s.ContactScale[1] = V;
        s.MxLoads[1] = 7.1e-13;
        s.MxContact[1] = c.mx;
        s.MyContact[1] = c.my;
        s.MxContactScale[1] = s.MyContactScale[1] = c.contactScale;
        s.RoundingShare[1] = BasControl::kControlToleranceLimit;
        s.Extent[1] = extent;
        const std::string line = BasControl::unbalancedSlab(s, BasControl::kControlTolerance);
        EXPECT_EQ(line.empty(), c.balanced) << line;
        if (!c.balanced) {
            EXPECT_NE(line.find(c.mx != 0 ? "عزم الأحمال Mx" : "عزم الأحمال My"), std::string::npos) << line;
            EXPECT_NE(line.find("البلاطة 1"), std::string::npos) << line;
        }
    }
    // Without the extent the same rounding has no loads to be measured on.
    BasControl::ControlSums s;
    s.resize(1);
    s.TotalLoad[1] = s.TotalContactForce[1] = s.LoadScale[1] = s.ContactScale[1] = V;
    s.MxContact[1] = 8.1e-6;
    s.MxContactScale[1] = 2e3;
    EXPECT_FALSE(BasControl::unbalancedSlab(s, BasControl::kControlTolerance).empty());
}

// An iteration ended by accuracy may miss by what its last change leaves.
TEST(ControlSums, AnIterationEndedByAccuracyMayMissByItsChange) {
    BasControl::ControlSums s;
    s.resize(1);
    s.TotalLoad[1] = s.TotalContactForce[1] = s.LoadScale[1] = s.ContactScale[1] = 2700;
    s.MyContact[1] = 5.16;
    s.MyLoadScale[1] = s.MyContactScale[1] = 4448;
    EXPECT_FALSE(BasControl::unbalancedSlab(s, 1e-3).empty());
    s.MyIterationMiss[1] = 31.5;
    EXPECT_TRUE(BasControl::unbalancedSlab(s, 1e-3).empty());
}

}  // namespace

namespace {

// The refusal and the summary of a run give the loads in the user's units:
// kN and kN.m, tonnes, kip and kip.ft, each value converted.
// Under a locale with a decimal comma (as a desktop start sets it) the
// messages keep the decimal point: 1.35003e-13, not 1,35003e-13.
TEST(ControlSums, MessagesKeepTheDecimalPointUnderACommaLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    const UnitSettings saved = unitSettings();
    unitSettings() = ClsKalder::DefaultUnits();
    BasControl::ControlSums s;
    s.resize(1);
    s.TotalLoad[1] = 1.35003e-13;
    s.TotalContactForce[1] = 2865.85;
    s.LoadScale[1] = s.ContactScale[1] = 4000;
    s.MxLoads[1] = s.MxContact[1] = -52.25;
    s.MxLoadScale[1] = s.MxContactScale[1] = s.MyLoadScale[1] = s.MyContactScale[1] = 6000;
    const std::string summary = BasControl::controlSumsText(s);
    const std::string refusal = BasControl::unbalancedSlab(s, BasControl::kControlTolerance);
    std::setlocale(LC_NUMERIC, before.c_str());
    unitSettings() = saved;
    EXPECT_EQ(std::string(probe), "0,5") << comma;
    EXPECT_NE(summary.find("V = 1.35003e-13 "), std::string::npos) << summary;
    EXPECT_NE(summary.find("2865.85 "), std::string::npos) << summary;
    EXPECT_EQ(summary.find("1,35"), std::string::npos) << summary;
    EXPECT_NE(refusal.find("2865.85"), std::string::npos) << refusal;
}

TEST(ControlSums, LoadsAreGivenInTheUsersUnits) {
    struct Units {
        const char* name;
        const char* force;
        double forceFactor;
        const char* length;
        double lengthFactor;
    };
    const std::vector<Units> units = {
        {"SI", "[كن]", 1.0, "[م]", 1.0},
        {"SI with cm", "[كن]", 1.0, "[سم]", 100.0},
        {"tonnes", "[طن]", 0.1019716, "[م]", 1.0},
        {"ft/in/kip", "[kip]", 0.2248089, "[ft]", 3.2808399},
    };
    const UnitSettings saved = unitSettings();
    for (const Units& u : units) {
        SCOPED_TRACE(u.name);
        unitSettings().Unit_Force1Symb = u.force;
        unitSettings().Unit_Force1Factor = u.forceFactor;
        unitSettings().Unit_Length1Symb = u.length;
        unitSettings().Unit_Length1Factor = u.lengthFactor;
        // The summary's six digits, the refusal's nine.
        auto shown = [](double v, const char* f = "%.6g") {
            char t[64];
            std::snprintf(t, sizeof t, f, v);
            return std::string(t);
        };
        BasControl::ControlSums s;
        s.resize(1);
        s.TotalLoad[1] = 4000;
        s.TotalContactForce[1] = 2865.85;
        s.LoadScale[1] = s.ContactScale[1] = 4000;
        s.MxLoads[1] = s.MxContact[1] = -5225;
        s.MyLoads[1] = s.MyContact[1] = 1040;
        s.MxLoadScale[1] = s.MxContactScale[1] = s.MyLoadScale[1] = s.MyContactScale[1] = 6000;
        s.PileForce[1] = 1200;
        const std::string moment = BasUnits::GetUnitSymbol(2);
        EXPECT_NE(moment.find(std::string(u.length).substr(1, std::string(u.length).size() - 2)), std::string::npos);
        const std::string refusal = BasControl::unbalancedSlab(s, BasControl::kControlTolerance);
        EXPECT_NE(refusal.find("V = " + shown(4000 * u.forceFactor, "%.9g") + " " + u.force), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(shown(2865.85 * u.forceFactor, "%.9g") + " " + u.force), std::string::npos) << refusal;
        const std::string summary = BasControl::controlSumsText(s);
        EXPECT_NE(summary.find("V = " + shown(4000 * u.forceFactor) + " " + u.force), std::string::npos) << summary;
        EXPECT_NE(summary.find("Mx = " + shown(-5225 * BasUnits::GetUnitFactor(2)) + " / " +
                               shown(-5225 * BasUnits::GetUnitFactor(2)) + " " + moment),
                  std::string::npos)
            << summary;
        EXPECT_NE(summary.find("منها قوى الخوازيق = " + shown(1200 * u.forceFactor) + " " + u.force), std::string::npos)
            << summary;
        if (u.forceFactor != 1.0) {
            EXPECT_EQ(summary.find("kN"), std::string::npos) << summary;
            EXPECT_EQ(refusal.find("kN"), std::string::npos) << refusal;
        }
        // A moment refused in the user's unit.
        s.TotalContactForce[1] = 4000;
        s.MxContact[1] = -5286.23;
        const std::string momentRefusal = BasControl::unbalancedSlab(s, BasControl::kControlTolerance);
        EXPECT_NE(momentRefusal.find("Mx = " + shown(-5225 * BasUnits::GetUnitFactor(2), "%.9g") + " " + moment),
                  std::string::npos)
            << momentRefusal;
    }
    unitSettings() = saved;
}

}  // namespace
