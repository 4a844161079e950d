// Calculate-all, as "--calculate-all" runs it, of a raft on a subgrade on the
// nets the wizard and the generator make: rectangles, the triangles of types
// I, II and III, the generator's triangles and the rectangles with every
// other row moved by a fifth of a cell (skewed quadrilaterals), each at 0.5 m,
// against the rectangles of 0.25 m.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "examples/generator/example_projects.h"
#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/loads/slab_loads.h"
#include "platform/core/text_file.h"
#include "solver/core/solver_net_file.h"
#include "solver/tests/support/calculate_all_fixture.h"
#include "solver/tests/support/wizard_nets.h"

namespace fs = std::filesystem;
using solvertest::byPlace;
using solvertest::Field;
using solvertest::numbers;
using solvertest::useWizardNet;

namespace {

class PlateElementNets : public solvertest::CalculateAllTest {
protected:
    PlateElementNets() : CalculateAllTest("solver_plate_elements") {}
};

}  // namespace

// The example raft (12 x 8 m, 0.6 m, eight columns spread over 0.4 x 0.4 m)
// on a subgrade of 20 000 kN/m3 (method 3), against the rectangles of 0.25 m
// at the places of the nodes of 0.5 m. Measured: the largest moments of the
// triangles within 2 % (types I, II and III 0.3 to 0.9 % below, the
// generator's 1.8 % below, the skewed quadrilaterals 0.6 % above; the
// rectangles of 0.5 m 9.8 % above; the limit the
// rectangles of 0.125 m show is 228.8 and 178.3 kN.m/m), the moments at the
// nodes within 7 % of the largest but within a metre of a column (10 %, where
// they change fastest; most apart at the free edges). The nine-freedom cubic
// triangle missed type III's column moments by some 15 %; the triangle's
// corner moments averaged as they stand put type III 5.9 % above, on the
// loads without their moments about the corners.
TEST_F(PlateElementNets, EveryNetOfTheWizardAndTheGeneratorMatchesTheFineRectangles) {
    struct Case {
        const char* name;
        MeshGenerationTypes type;
        float h;
        float skew = 0;  // inner nodes of the rows at whole metres moved in x by this part of a cell
    };
    const Case fineCase{"rectangles of 0.25 m", MeshGenerationTypes::GridBased_Rect, 0.25f};
    const Case cases[] = {{"rectangles", MeshGenerationTypes::GridBased_Rect, 0.5f},
                          {"type I", MeshGenerationTypes::GridBased_I, 0.5f},
                          {"type II", MeshGenerationTypes::GridBased_II, 0.5f},
                          {"type III", MeshGenerationTypes::GridBased_III, 0.5f},
                          {"generator", MeshGenerationTypes::Delaunay, 0.5f},
                          {"skewed quadrilaterals", MeshGenerationTypes::GridBased_Rect, 0.5f, 0.2f}};
    const auto run = [this](const Case& c, Field& mx, Field& my) {
        const fs::path folder = dir_ / ("raft_" + std::to_string(enumValue(c.type)) + "_" + std::to_string(int(c.h * 100)));
        fs::create_directories(folder);
        examples::writeRaft(folder);
        const std::string base = (folder / "RAFT").string();
        useWizardNet(base, c.type, 12, 8, c.h);
        if (c.skew > 0) {
            // The rows through the columns (y = 1.5 and 6.5 m) stay.
            kalfiles::FeNetData moved = kalfiles::readFeNet(base + ".PL6");
            for (auto& p : moved.nodes)
                if (p.X > 0.01f && p.X < 11.99f && p.Y > 0.01f && p.Y < 7.99f &&
                    std::fabs(p.Y - std::round(p.Y)) < 0.01f)
                    p.X += c.skew * c.h;
            kalfiles::writeFeNet(base + ".PL6", moved);
        }
        // The column loads spread over the columns (0.4 x 0.4 m) through the slab.
        kalfiles::SlabLoads loads = kalfiles::readSlabLoads(base + ".PC1");
        loads.BlnDistributingColumnLoad = true;
        kalfiles::writeSlabLoads(base + ".PC1", loads);
        solvertest::useSubgradeModulus(base, 20000, 6, 4);
        ASSERT_EQ(calculate(base + ".PO1"), 0) << messages_ << err_;
        const kalfiles::FeNetData net = kalfiles::readFeNet(base + ".PL6");
        if (c.skew > 0) {
            // Each quadrilateral is one element of the solver's net, none split.
            plat::TextFileReader in(base + ".PL9");
            const solvernet::SolverNetRecords s = solvernet::readSolverNetRecords(in, base + ".PL9");
            ASSERT_EQ(static_cast<size_t>(s.NE), net.elements.size());
            for (int32_t e = 1; e <= s.NE; ++e) EXPECT_EQ(s.I_ElementType[static_cast<size_t>(e)], 4) << e;
        }
        mx = byPlace(net, numbers(base + ".PH3"));
        my = byPlace(net, numbers(base + ".PH4"));
        ASSERT_EQ(mx.size(), net.nodes.size());
    };
    Field fineMx, fineMy;
    run(fineCase, fineMx, fineMy);
    // The columns of the example raft (mm).
    const std::vector<std::pair<long, long>> columns{{1500, 1500}, {4500, 1500}, {7500, 1500}, {10500, 1500},
                                                     {1500, 6500}, {4500, 6500}, {7500, 6500}, {10500, 6500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field mx, my;
        run(c, mx, my);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k ? "my" : "mx");
            const Field& coarse = k ? my : mx;
            const Field& fine = k ? fineMy : fineMx;
            double largest = 0, fineLargest = 0, apart = 0, apartNear = 0;
            size_t shared = 0;
            for (const auto& [at, v] : coarse) {
                largest = std::max(largest, std::fabs(v));
                const auto f = fine.find(at);
                if (f == fine.end()) continue;
                ++shared;
                fineLargest = std::max(fineLargest, std::fabs(f->second));
                bool near = false;
                for (const auto& [cx, cy] : columns) near = near || std::hypot(at.first - cx, at.second - cy) <= 1000;
                double& a = near ? apartNear : apart;
                a = std::max(a, std::fabs(v - f->second));
            }
            std::cout << c.name << (k ? ", my" : ", mx") << ": largest " << largest << " (fine " << fineLargest
                      << "), apart " << 100 * apart / fineLargest << " %, within a metre of the columns "
                      << 100 * apartNear / fineLargest << " %, " << shared << " shared nodes\n";
            // The rectangles as they stand are the yardstick.
            const bool rectangles = c.type == MeshGenerationTypes::GridBased_Rect && c.skew == 0;
            if (c.type == MeshGenerationTypes::Delaunay) {
                // Its nodes are not those of the fine net: the largest moments alone.
                double fineAll = 0;
                for (const auto& [at, v] : fine) fineAll = std::max(fineAll, std::fabs(v));
                EXPECT_NEAR(largest, fineAll, 0.05 * fineAll);
                continue;
            }
            EXPECT_GT(fineLargest, 100);
            EXPECT_NEAR(largest, fineLargest, (rectangles ? 0.1 : 0.05) * fineLargest);
            // Moved nodes have no place on the fine net.
            if (c.skew == 0) EXPECT_EQ(shared, coarse.size());
            EXPECT_LT(apart, 0.07 * fineLargest);
            EXPECT_LT(apartNear, (rectangles ? 0.12 : 0.1) * fineLargest);
        }
    }
}
