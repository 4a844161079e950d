// The zone library on a zone set and a project it is given: no program state,
// the slab placed in the global system, the status texts, the completed-run
// report and the default method by symmetry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boring_lib/zones/boring_zones.h"
#include "boring_lib/zones/zone_geometry.h"
#include "platform/core/interaction.h"

namespace PL = PeloraLayout;

namespace {

class ZoneProjectTest : public ::testing::Test {
protected:
    // Two borings on the line y = 50 at x = 100 and 110; the slab turned by 90
    // degrees about (100, 50), so that local (x, y) lies at (100 - y, 50 + x).
    void SetUp() override {
        PL::BoringSymbolOrdinate = 10;
        z_.NB = 2;
        z_.BoringX = {0, 100, 110};
        z_.BoringY = {0, 50, 50};
        z_.BoringName = {"", "B1", "B2"};
    }
    PL::ZoneProject project(int32_t symmetry) {
        return PL::ZoneProject{int32_t(x_.size()) - 1,
                               x_,
                               y_,
                               PL::SlabPlacement{100, 50, 90},
                               symmetry,
                               [this](const std::string& t) { status_.push_back(t); },
                               [this] { ++changed_; },
                               [this] { ++closed_; }};
    }
    std::string zoneOf(int node) const {
        return std::to_string(z_.InterpolationZone[node]) + z_.InterpolationZoneType[node].substr(0, 1);
    }
    // Global (95, 50), (100, 50), (105, 50), (110, 50), (115, 50), (105, 53).
    std::vector<float> x_{0, 0, 0, 0, 0, 0, 3};
    std::vector<float> y_{0, 5, 0, -5, -10, -15, -5};
    PL::BoringZonesType z_;
    std::vector<std::string> status_;
    int changed_ = 0, closed_ = 0;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
};

TEST_F(ZoneProjectTest, PreparedOnTheGivenNetAndPlacement) {
    ASSERT_TRUE(PL::PrepareBoringZones(z_, project(1)));
    // box of the placed nodes, widened by 1 (symbol 10 tenths) around every boring
    EXPECT_NEAR(z_.BoringBoxXMin, 95, 1e-3);
    EXPECT_NEAR(z_.BoringBoxXMax, 115, 1e-3);
    EXPECT_NEAR(z_.BoringBoxYMin, 49, 1e-3);
    EXPECT_NEAR(z_.BoringBoxYMax, 53, 1e-3);
    // a strip between the borings, end zones beyond them
    const char* want[] = {"", "1C", "1L", "1L", "1L", "2C", "1L"};
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(zoneOf(j), want[j]) << "node " << j;
    EXPECT_EQ(z_.ZoneMethod, 1);  // unsymmetric slab: interpolation
    EXPECT_EQ(status_, (std::vector<std::string>{"تعريف مناطق الجسات", "تم الأنتهاء من تعريف مناطق الجسات"}));
    EXPECT_EQ(changed_, 1);
    EXPECT_EQ(closed_, 0);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(ZoneProjectTest, SymmetricSlabStartsWithZonesByHandOnBoringOne) {
    ASSERT_TRUE(PL::PrepareBoringZones(z_, project(2)));
    EXPECT_EQ(z_.ZoneMethod, 3);
    ASSERT_EQ(z_.ConstantNodeCount, 6);
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(z_.HandZone[j], 1) << j;
        EXPECT_EQ(z_.HandZoneType[j], "Constant") << j;
    }
}

TEST_F(ZoneProjectTest, CoincidentBoringsFailWithoutReportingAChange) {
    z_.BoringX = {0, 100, 100};
    z_.BoringY = {0, 50, 50};
    ASSERT_TRUE(PL::PrepareBoringZones(z_, project(1)));  // the box is set; the run itself fails
    EXPECT_FALSE(PL::DefineBoringZones(z_, project(1)));
    EXPECT_EQ(changed_, 0);
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_EQ(ui_.messages().back().text, "من فضلك راجع إحداثيات الجسة س، ص!\r\rالجسة 1 (B1) والجسة 2 (B2) في الموقع نفسه.");
}

TEST_F(ZoneProjectTest, SlabPlacementTurnsAndShifts) {
    float gx = 0, gy = 0;
    PL::LocalToGlobal(PL::SlabPlacement{100, 50, 90}, 3, -5, gx, gy);
    // x' = x cos b - y sin b + Xo, y' = y cos b + x sin b + yo with b = 90 degrees
    EXPECT_NEAR(gx, 105, 1e-3);
    EXPECT_NEAR(gy, 53, 1e-3);
    PL::LocalToGlobal(PL::SlabPlacement{}, 3, -5, gx, gy);
    EXPECT_FLOAT_EQ(gx, 3);
    EXPECT_FLOAT_EQ(gy, -5);
}

}  // namespace
