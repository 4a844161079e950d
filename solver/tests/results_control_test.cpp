// The check of the control sums: a slab whose contact forces and reactions miss
// its vertical load beyond the tolerance is named with both values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
    EXPECT_NE(BasControl::unbalancedSlab(s, 1e-6).find("V = 4000 kN، مجموع ضغوط التلامس وردود الأفعال = 2865.85 kN"),
              std::string::npos);
    // After a removal of tension: the removal's stop share.
    s.TotalContactForce[1] = 4000 * (1 + 5e-5);
    EXPECT_TRUE(BasControl::unbalancedSlab(s, BasControl::kRemovalTolerance).empty());
    EXPECT_FALSE(BasControl::unbalancedSlab(s, BasControl::kControlTolerance).empty());
}

}  // namespace
