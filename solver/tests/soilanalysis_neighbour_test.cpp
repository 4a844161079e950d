// The neighbour influence step: settlements of a slab under the contact
// pressures of a neighbouring project against Boussinesq's point load, the
// equivalent loads through the soil stiffness matrix, refused names.
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "solver/tests/fixtures/soil_project.h"

namespace {

using namespace soiltest;
using Slab = AnalysisSlab;
using SoilProject = AnalysisProject;
const double kPi = 4 * std::atan(1.0);

class NeighbourStep : public SoilProject {
protected:
    Slab slab(const std::string& name, float xo) {
        Slab s;
        s.name = name;
        s.net = rectangleNet(2, 2, 1);
        s.props.Xo = xo;
        s.header.MethodNo = 2;
        s.header.flags[kalfiles::FlagExternalSlabs] = 1;
        s.boring.SoilModulus = 10000;
        s.boring.SoilPoisson = 0.3f;
        s.boring.SoilDefinition = 4;
        return s;
    }
    void neighbours(const std::vector<std::string>& names) {
        std::ofstream f(path("OWN", ".PP1"), std::ios::binary);
        f << names.size() << "\r\n";
        for (const auto& n : names) f << n << "\r\n";
    }
    // ".PE1" = k times the unit matrix.
    void stiffness(int n, double k) {
        std::vector<double> v{double(n)};
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) v.push_back(i == j ? k : 0);
        writeNumbers(path("OWN", ".PE1"), v);
    }
};

TEST_F(NeighbourStep, SettlementFromTheNeighboursContactPressure) {
    openSingle(slab("NEXT", 5));
    writeNumbers(path("NEXT", ".PH2"), std::vector<double>(9, 50));
    openSingle(slab("OWN", 0));
    neighbours({"NEXT"});
    stiffness(9, 1000);
    ASSERT_EQ(run(9), 4);
    const std::vector<double> pp3 = numbers(path("OWN", ".PP3")), pp2 = numbers(path("OWN", ".PP2"));
    ASSERT_EQ(pp3.size(), 9u);
    ASSERT_EQ(pp2.size(), 9u);
    // Surface settlement of a point force F at distance r: F (1 - nu^2) / (pi E r).
    // The neighbour's nodal forces: 50 x nodal area (0.25 corners, 0.5 sides, 1 centre).
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 2; ++i) {
            double w = 0;
            for (int jj = 0; jj <= 2; ++jj)
                for (int ii = 0; ii <= 2; ++ii) {
                    const double area = (ii == 1 ? 1.0 : 0.5) * (jj == 1 ? 1.0 : 0.5);
                    const double r = std::hypot(5.0 + ii - i, double(jj - j));
                    w += 50 * area * (1 - 0.09) / (kPi * 10000 * r);
                }
            const size_t node = size_t(j * 3 + i);
            EXPECT_NEAR(pp3[node], w, 0.03 * w) << "node " << node + 1;
            EXPECT_NEAR(pp2[node], 1000 * pp3[node], 1e-3 * std::fabs(pp2[node]));
        }
}

TEST_F(NeighbourStep, NeighbourNameOutsideTheDataFolderIsRefused) {
    openSingle(slab("OWN", 0));
    neighbours({"../NEXT"});
    stiffness(9, 1000);
    EXPECT_EQ(run(9), 3);
    EXPECT_FALSE(fs::exists(path("OWN", ".PP2")));
    EXPECT_FALSE(fs::exists(path("OWN", ".PP3")));
}

TEST_F(NeighbourStep, EmptyListWritesZeros) {
    openSingle(slab("OWN", 0));
    neighbours({});
    ASSERT_EQ(run(9), 4);
    EXPECT_EQ(numbers(path("OWN", ".PP3")), std::vector<double>(9, 0.0));
}

}  // namespace
