/*
 * Checks which calculation steps are offered for a slab, and how captions, executors and windows
 * are found by item number. Each table row goes through optionsOf, which turns it into
 * SlabOptions, and offeredSteps then yields a flag per menu item. A systemMethod of 0 means a
 * single slab, and this decides both the method kinds and the offer. Small tests of the captions,
 * the StepRegistry, the Pi constant and the window kinds follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

namespace {

enum Option { External, Temperature, Additional, Concrete, Girders, LimitDepth, Nonlinear, SoilStress, Piled };

struct OfferCase {
    const char* name;
    int method;
    double systemMethod;  // 0 for a single slab
    std::set<Option> options;
    std::set<int> offered;  // without the separator and calculate all
};

// The flags, 1 for chosen and 2 for not chosen, must be set before setBlnFromFlags, and the method
// number before setMethodKinds, as these calls derive further values from them.
SlabOptions optionsOf(const OfferCase& c) {
    SlabOptions o;
    o.MethodNo = c.method;
    o.SystemMethodNo = c.systemMethod;
    auto flag = [&](Option opt) -> int16_t { return c.options.count(opt) ? 1 : 2; };
    o.FlagExternalSlabs = flag(External);
    o.FlagTemperatureChange = flag(Temperature);
    o.FlagAdditionalSetllement = flag(Additional);
    o.FlagConcreteDesign = flag(Concrete);
    o.FlagSlabWithGirders = flag(Girders);
    o.FlagLimitDepth = flag(LimitDepth);
    o.FlagNonlinearSoil = flag(Nonlinear);
    o.FlagSoilStresses = flag(SoilStress);
    o.FlagPiledRaft = flag(Piled);
    o.setBlnFromFlags();
    o.setMethodKinds(c.systemMethod == 0);
    return o;
}

class OfferTable : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferTable, OffersExactlyTheStepsOfTheMethodAndOptions) {
    const OfferCase& c = GetParam();
    const auto offered = solver::offeredSteps(optionsOf(c), c.systemMethod == 0);
    std::set<int> got;
    for (int i = 0; i < solver::kSeparatorItem; ++i)
        if (offered[i]) got.insert(i);
    EXPECT_EQ(got, c.offered);
    // Offered in every row, which is why the expected sets leave them out.
    EXPECT_TRUE(offered[solver::kSeparatorItem]);
    EXPECT_TRUE(offered[solver::kCalculateAllItem]);
    // The three result steps exclude each other.
    EXPECT_LE(int(offered[21]) + int(offered[22]) + int(offered[23]), 1);
}

// Method 13 shows the effect of a system: alone it gets step 18, in system 12 it gets 16 and the
// system step 7 instead. Piled adds 5 and 20 to method 5 but nothing to method 4. The row name
// becomes part of the test name, so it must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Methods, OfferTable,
    ::testing::Values(
        OfferCase{"conventional", 4, 0, {}, {0, 13, 15, 21}},
        OfferCase{"rigid", 7, 0, {}, {0, 6, 8, 17, 22}},
        OfferCase{"flexibleSystem", 13, 12, {}, {0, 6, 7, 16, 22}},
        OfferCase{"elasticSystem", 5, 10, {}, {0, 6, 7, 8, 16, 21}},
        OfferCase{"compressibility", 1, 0, {}, {0, 6, 8, 13, 14, 21}},
        OfferCase{"givenSubgrade", 3, 0, {}, {0, 4, 13, 15, 21}},
        OfferCase{"subgradeFromHalfSpace", 8, 0, {}, {0, 4, 13, 15, 21}},
        OfferCase{"slabFloor", 15, 0, {Girders}, {0, 12, 13, 15, 23}},
        OfferCase{"grid", 16, 0, {}, {0, 13, 15, 23}},
        OfferCase{"planeFrame", 21, 0, {}, {1, 26}},
        OfferCase{"wallPlate", 22, 0, {}, {1, 27}},
        OfferCase{"flexibleSingle", 13, 0, {}, {0, 6, 18, 22}},
        OfferCase{"flexibleHalfSpaceAdditional", 20, 0, {Additional}, {0, 6, 8, 11, 18, 22}},
        OfferCase{"iterativePiled", 5, 0, {Piled}, {0, 5, 6, 8, 16, 20, 21}},
        OfferCase{"halfSpaceNonlinear", 2, 0, {Nonlinear, Concrete, SoilStress}, {0, 2, 6, 8, 13, 14, 19, 21, 24, 25}},
        OfferCase{"ahrnesExternal", 6, 0, {External}, {0, 6, 8, 9, 16, 21}},
        OfferCase{"ahrnesPlain", 6, 0, {}, {0, 6, 16, 21}},
        OfferCase{"conventionalGirdersTemperature", 4, 0, {Girders, Temperature}, {0, 10, 12, 13, 15, 21}},
        OfferCase{"conventionalPiledIsNotNonlinear", 4, 0, {Piled}, {0, 13, 15, 21}},
        OfferCase{"limitDepth", 9, 0, {LimitDepth}, {0, 3, 4, 13, 15, 21}},
        OfferCase{"rigidHalfSpace", 19, 0, {}, {0, 6, 8, 17, 22}},
        OfferCase{"rigidSystem", 7, 11, {}, {0, 6, 7, 8, 16, 21}}),
    [](const auto& info) { return std::string(info.param.name); });

// The menu form keeps the & that marks the access key; the title form drops it.
TEST(StepCaptions, MenuAndTitleFormsOfTheStoredCaption) {
    EXPECT_EQ(solver::menuStepCaption(29), "حساب الك&ل");
    EXPECT_EQ(solver::titleStepCaption(29), "حساب الكل");
    EXPECT_EQ(solver::menuStepCaption(28), "-");
    EXPECT_EQ(solver::titleStepCaption(24), " تصميم البلاطة");
    for (int i = 0; i < solver::kStepItemCount; ++i) {
        EXPECT_EQ(solver::titleStepCaption(i).find("|1"), std::string::npos) << i;
        // The separator is left out, its caption being a plain dash. The other captions must lead
        // back to their own number, so no two of them may be alike.
        if (i != solver::kSeparatorItem) {
            EXPECT_EQ(solver::stepItemOfCaption(solver::menuStepCaption(i)), i);
        }
    }
    EXPECT_EQ(solver::stepItemOfCaption("no such step"), -1);
    // Item 30 lies past calculate all, 29, and gives an empty text instead of an error.
    EXPECT_EQ(solver::storedStepCaption(30), "");
}

TEST(StepRegistryTest, FindsRegisteredExecutorsOnly) {
    StepRegistry r;
    int calls = 0;
    r.add(13, [&](StepContext&) { ++calls; });
    // An empty executor counts as not registered, so code that asks has() first does not end up
    // calling an empty function.
    r.add(14, StepExecutor());
    ASSERT_TRUE(r.has(13));
    EXPECT_FALSE(r.has(14));
    EXPECT_FALSE(r.has(15));
    // The context is given the menu form, yet its title() returns the title form.
    StepContext ctx(13, solver::menuStepCaption(13));
    (*r.find(13))(ctx);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ctx.title(), solver::titleStepCaption(13));
}

}  // namespace

TEST(SolverConstants, PiIsTheSingleValue) {
    EXPECT_EQ(GLOBAL::Pi, static_cast<float>(4.0 * std::atan(1.0)));
    // Pi is a float, about 3.14159274, so it differs from the double 3.14159265; widening it does
    // not bring the lost digits back.
    EXPECT_NE(static_cast<double>(GLOBAL::Pi), 4.0 * std::atan(1.0));
}

TEST(StepWindows, EachItemHasItsWindow) {
    using solver::StepWindowKind;
    EXPECT_EQ(solver::stepWindowKind(0), StepWindowKind::LoadVector);
    for (int i : {1, 2, 8, 15, 24, 27}) EXPECT_EQ(solver::stepWindowKind(i), StepWindowKind::Calculation) << i;
    for (int i = 16; i <= 20; ++i) EXPECT_EQ(solver::stepWindowKind(i), StepWindowKind::Iteration) << i;
    for (int i = 21; i <= 23; ++i) EXPECT_EQ(solver::stepWindowKind(i), StepWindowKind::Control) << i;
    // The separator and calculate all have no window of their own.
    EXPECT_EQ(solver::stepWindowKind(28), StepWindowKind::None);
    EXPECT_EQ(solver::stepWindowKind(29), StepWindowKind::None);
}
