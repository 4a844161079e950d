// Symmetry conditions, foundation levels and the turn of a net into the project system.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/fem/fem_class.h"

using namespace vorna;

namespace {

std::vector<std::pair<int, double>> list(int NF, const IntVector& NS, const Vector& AufL) {
    std::vector<std::pair<int, double>> v;
    for (int i = 1; i <= NF; ++i) v.emplace_back(NS(i), AufL(i));
    return v;
}

using L = std::vector<std::pair<int, double>>;

// 2 x 2 nodes: 1 (0,0), 2 (1,0), 3 (0,1), 4 (1,1).
const Vector kX{0, 1, 0, 1}, kY{0, 0, 1, 1};

}  // namespace

TEST(Symmetry, PlateConditionsPerCase) {
    struct Case { int isym; L expected; };
    const Case cases[] = {
        {2, {{9, 0}, {12, 0}}},                    // dw/dy on y = ymax
        {3, {{5, 0}, {11, 0}}},                    // dw/dx on x = xmax
        {4, {{9, 0}, {12, 0}, {5, 0}, {11, 0}}},   // both; corner node 4 keeps two slopes
        {5, {{7, 0}, {8, 0}, {10, 0}, {11, 0}}},   // w, dw/dx on y = ymax
        {6, {{4, 0}, {6, 0}, {10, 0}, {12, 0}}},   // w, dw/dy on x = xmax
        {9, {}},
    };
    for (const Case& c : cases) {
        FEM_Class fem;
        int NF = 0;
        IntVector NS;
        Vector AufL;
        fem.SymmetricalBoundaryPlate(4, kX, kY, c.isym, NF, AufL, NS);
        EXPECT_EQ(list(NF, NS, AufL), c.expected) << c.isym;
    }
}

TEST(Symmetry, UnsymmetricLeavesTheListAndItsBoundsAlone) {
    FEM_Class fem;
    int NF = 1;
    IntVector NS(5);
    Vector AufL(5);
    NS(1) = 3;
    fem.SymmetricalBoundaryPlate(4, kX, kY, 1, NF, AufL, NS);
    EXPECT_EQ(NF, 1);
    EXPECT_EQ(NS.ubound(), 5);
}

TEST(Symmetry, CallerValueWinsAndAxisToleranceIsStrict) {
    FEM_Class fem;
    // Node 2 at x = 0.9991 (0.0009 inside xmax): on the axis; node 3 at 0.9989: not.
    Vector X{1.0, 0.9991, 0.9989}, Y{0, 1, 2};
    int NF = 1;
    IntVector NS{2};
    Vector AufL{0.25};  // caller fixes dw/dx of node 1 at 0.25
    fem.SymmetricalBoundaryPlate(3, X, Y, 3, NF, AufL, NS);
    EXPECT_EQ(list(NF, NS, AufL), (L{{2, 0.25}, {5, 0}}));
}

TEST(Symmetry, FrameAndWallConditions) {
    // Frame: members 1-2 and 2-4 with node 2 shared on the axis y = ymax.
    Vector X{0, 1, 0, 2}, Y{0, 1, 0.5, 1};
    IntVector np1{1, 2}, np2{2, 4};
    struct Case { int isym; L frame; L wall; };
    const Case cases[] = {
        {2, {{5, 0}, {11, 0}, {6, 0}, {12, 0}}, {{4, 0}, {8, 0}}},
        {3, {{10, 0}, {12, 0}}, {{7, 0}}},
        {4, {{10, 0}, {12, 0}, {5, 0}, {11, 0}, {6, 0}}, {{7, 0}, {4, 0}, {8, 0}}},
        {5, {{4, 0}, {10, 0}}, {{3, 0}, {7, 0}}},
        {6, {{11, 0}}, {{8, 0}}},
    };
    for (const Case& c : cases) {
        FEM_Class fem;
        int NF = 0;
        IntVector NS;
        Vector AufL;
        fem.SymmetricalBoundaryFrame(2, np1, np2, X, Y, c.isym, NF, AufL, NS);
        EXPECT_EQ(list(NF, NS, AufL), c.frame) << "frame " << c.isym;
        NF = 0;
        fem.SymmetricalBoundaryWall(4, X, Y, c.isym, NF, AufL, NS);
        EXPECT_EQ(list(NF, NS, AufL), c.wall) << "wall " << c.isym;
    }
}

TEST(NodeGeometry, FoundationLevels) {
    FEM_Class fem;
    IntVector type{3, 3};
    Array2<int> corner(2, 4);
    corner(1, 1) = 1; corner(1, 2) = 2; corner(1, 3) = 3;
    corner(2, 1) = 2; corner(2, 2) = 4; corner(2, 3) = 3;
    IntVector group{1, 2};
    Vector thick{0.5, 0.9};
    for (const char* flag : {"N", "j"}) {
        double TF = 1.2;
        Vector TFV;
        fem.SetFoundationLevel(4, 2, type, corner, TF, 0.3, flag, group, thick, TFV);
        ASSERT_EQ(TFV.ubound(), 4);
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(TFV(n), 1.2);
    }
    double TF = 1.2;
    Vector TFV;
    fem.SetFoundationLevel(4, 2, type, corner, TF, 0.3, "J", group, thick, TFV);
    EXPECT_DOUBLE_EQ(TFV(1), 0.8);  // only the 0.5 group
    EXPECT_DOUBLE_EQ(TFV(4), 1.2);  // only the 0.9 group
    EXPECT_DOUBLE_EQ(TFV(2), 1.0);  // shared: between the two
    EXPECT_DOUBLE_EQ(TF, 1.2);
}

TEST(NodeGeometry, GlobalCoordinatesTurnThenShift) {
    FEM_Class fem;
    Vector X{1, 2}, Y{0, 3};
    fem.GetGlobalNodeCoordinate(1, X, Y, 90, 0, 0);
    EXPECT_NEAR(X(1), 0, 1e-15);
    EXPECT_NEAR(Y(1), 1, 1e-15);
    EXPECT_EQ(X(2), 2);  // only the first N points
    Vector X2{1, 2}, Y2{0, 3};
    fem.GetGlobalNodeCoordinate(2, X2, Y2, 0, 10, -5);
    EXPECT_EQ(X2(2), 12);
    EXPECT_EQ(Y2(2), -2);
    Vector X3{1}, Y3{1};
    fem.GetGlobalNodeCoordinate(1, X3, Y3, 45, 1, 1);
    EXPECT_NEAR(X3(1), 1.0, 1e-15);
    EXPECT_NEAR(Y3(1), 1.0 + std::sqrt(2.0), 1e-15);
}
