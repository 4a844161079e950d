// Piled rafts on the nets the wizard and the generator make (the generator's
// free triangles, type III's alternating diagonals, the round raft's rings of
// quadrilaterals), through calculate-all as "--calculate-all" runs it: each
// iterated method ends within its accuracy of the direct method on the same
// soil, with and without piles, with the slab placed as it stands and turned
// in the plan; on soft and stiff soil and on oblong cells a run may instead
// fail naming slab and cycle. Every run's piles have one force in ".H10" and
// ".PEI", no settling head is pulled, and the piles and the contact pressures
// carry the loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "examples/generator/example_projects.h"
#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/pile_results_file.h"
#include "files/codecs/slab_properties_file.h"
#include "files/loads/slab_loads.h"
#include "solver/core/solver_state.h"
#include "solver/tests/support/calculate_all_fixture.h"
#include "solver/tests/support/wizard_nets.h"

namespace fs = std::filesystem;
using solvertest::numbers;

namespace {

struct NetKind {
    const char* name;
    MeshGenerationTypes type;
    UserBottomType slab = UserBottomType::RectangularSlab;
    int32_t circleDivisions = 0;
};

// Columns x columns columns of 1500 kN on the 12 m raft; a pile under each or none.
struct Layout {
    const char* name;
    int columns;
    bool piles;
};

struct Soil {
    const char* name;
    int direct;
    std::vector<int> iterated;
};

// The soil's moduli times a factor (1: the half-space of 30 000 kN/m2, layers
// of 40 000, 15 000 and 80 000 kN/m2), and the wizard's cells hx x hy; cij
// the soil's c(i,j) option (0: the generator's).
struct Variant {
    const char* name;
    double stiffness;
    float hx, hy;
    int16_t cij = 0;
};

// The wizard's round raft of 12 m: quadrilaterals of no right angle in its
// rings, triangles round the centre.
const NetKind kNets[] = {{"generator", MeshGenerationTypes::Delaunay},
                         {"typeIII", MeshGenerationTypes::GridBased_III},
                         {"circle", MeshGenerationTypes::Circle_Rect, UserBottomType::circularSlab, 8}};
const Layout kLayouts[] = {{"NoPiles", 3, false}, {"OnePile", 1, true}, {"FourPiles", 2, true}, {"NinePiles", 3, true}};
const Soil kSoils[] = {{"layers", 1, {5, 6}}, {"halfSpace", 2, {17, 18}}};
const Variant kAsItStands{"", 1, 1, 1};
// Soft and stiff soil on both nets; the 1:4 and 4:1 cells of type III (the
// generator's triangles take no raster) with uniform loads between nodes: with
// point loads there the flexibility is no soil's and is refused.
const Variant kSoft{"soft", 1.0 / 6, 1, 1}, kStiff{"stiff", 10, 1, 1}, kTall{"cells1to4", 1, 0.5f, 2, 1},
    kWide{"cells4to1", 1, 2, 0.5f, 1}, kTallPoints{"cells1to4points", 1, 0.5f, 2, 2},
    kWidePoints{"cells4to1points", 1, 2, 0.5f, 2};

constexpr double kSide = 12, kThickness = 0.8, kColumnLoad = 1500;

// The slab turned by 30 degrees and moved to (25, -10) in the plan.
constexpr float kTurnX = 25, kTurnY = -10, kTurnBeta = 30;

kalfiles::BoringLayer soilLayer(float bottom, float E, float gamma, float nu) {
    kalfiles::BoringLayer l;
    l.LayerDepth = bottom;
    l.LayerModulus1 = E;
    l.LayerModulus2 = 3 * E;
    l.LayerUnitWeight = gamma;
    l.LayerPoisson = nu;
    l.LayerDefinition = 1;
    return l;
}

// A third of each triangle at its corners, a quarter of each quadrilateral
// (shoelace areas): together the net's area.
std::vector<double> nodalAreas(const kalfiles::FeNetData& net) {
    std::vector<double> a(net.nodes.size(), 0.0);
    for (const FElementType& e : net.elements) {
        const int c = e.Type == ElementType::TriangularElement ? 3 : 4;
        double twice = 0;
        for (int k = 1; k <= c; ++k) {
            const auto& p = net.nodes[static_cast<size_t>(e.Node[k] - 1)];
            const auto& q = net.nodes[static_cast<size_t>(e.Node[k % c + 1] - 1)];
            twice += double(p.X) * q.Y - double(q.X) * p.Y;
        }
        for (int k = 1; k <= c; ++k) a[static_cast<size_t>(e.Node[k] - 1)] += std::fabs(twice) / 2 / c;
    }
    return a;
}

struct Project {
    fs::path po1;
    std::string base;
    double V = 0;  // the columns and the raft's weight (25 kN/m3 over the net's polygon)
    std::vector<size_t> pileNodes;  // from 0, in the order of ".PIL"
    kalfiles::FeNetData net;
};

// The half-space piled raft of the grid generator on the wizard's net of 1 m
// cells of the kind given, every column moved onto its nearest node with its
// pile there; on layers one boring of three layers under the whole raft.
Project writeNetRaft(const fs::path& folder, const NetKind& kind, int method, const Layout& layout, bool layered,
                     bool turned, const Variant& variant = kAsItStands) {
    fs::create_directories(folder);
    const auto E = [&variant](double modulus) { return float(modulus * variant.stiffness); };
    examples::writePiledRaftGrid(folder, "P", kSide, 12, kThickness, layout.columns, kColumnLoad, 0.6, 15, E(30000));
    Project p;
    p.po1 = folder / "P.PO1";
    p.base = (folder / "P").string();
    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(p.base + ".PO1");
    header.MethodNo = method;
    header.flags[kalfiles::FlagPiledRaft] = layout.piles ? 1 : 2;  // 1 used, 2 not
    kalfiles::writeMethodHeader(p.base + ".PO1", header);
    solvertest::useWizardNet(p.base, kind.type, float(kSide), float(kSide), variant.hx, variant.hy, kind.slab,
                             kind.circleDivisions);
    p.net = kalfiles::readFeNet(p.base + ".PL6");

    kalfiles::SlabLoads loads = kalfiles::readSlabLoads(p.base + ".PC1");
    for (kalfiles::PointLoad& c : loads.PointLoads) {
        size_t nearest = 0;
        double best = std::numeric_limits<double>::infinity();
        for (size_t n = 0; n < p.net.nodes.size(); ++n) {
            const double d = std::hypot(p.net.nodes[n].X - c.X, p.net.nodes[n].Y - c.Y);
            if (d < best) best = d, nearest = n;
        }
        c.X = p.net.nodes[nearest].X;
        c.Y = p.net.nodes[nearest].Y;
        p.pileNodes.push_back(nearest);
    }
    kalfiles::writeSlabLoads(p.base + ".PC1", loads);
    if (layout.piles) {
        kalfiles::PileData piles = kalfiles::readPiles(p.base + ".PIL");
        piles.piles.clear();
        for (size_t n : p.pileNodes) piles.piles.push_back({static_cast<int32_t>(n + 1), 1});
        kalfiles::writePiles(p.base + ".PIL", piles);
    } else {
        fs::remove(p.base + ".PIL");
        p.pileNodes.clear();
    }
    if (layered) {
        kalfiles::BoringData soil = kalfiles::readBoringFile(p.base + ".BAU").Data;
        kalfiles::Boring b;
        b.BoringName = "B1";
        b.BoringX = turned ? kTurnX : 6;
        b.BoringY = turned ? kTurnY : 6;
        b.Layers = {soilLayer(3, E(40000), 18, 0.3f), soilLayer(8, E(15000), 19, 0.35f),
                    soilLayer(20, E(80000), 20, 0.3f)};
        soil.Borings = {b};
        kalfiles::writeBoringFile(p.base + ".BAU", soil);
    }
    if (variant.cij != 0) {
        kalfiles::BoringData soil = kalfiles::readBoringFile(p.base + ".BAU").Data;
        soil.CijOption = variant.cij;
        kalfiles::writeBoringFile(p.base + ".BAU", soil);
    }
    if (turned) {
        kalfiles::SlabPropertiesData props =
            kalfiles::readSlabProperties(p.base + ".P21", static_cast<int32_t>(p.net.elements.size()));
        props.Xo = kTurnX;
        props.yo = kTurnY;
        props.Beta = kTurnBeta;
        kalfiles::writeSlabProperties(p.base + ".P21", props);
    }
    double area = 0;
    for (double a : nodalAreas(p.net)) area += a;
    p.V = layout.columns * layout.columns * kColumnLoad + 25 * area * kThickness;
    return p;
}

using Place = std::pair<long, long>;  // mm
Place placeOf(const kalfiles::FeNetData& net, size_t n) {
    return {std::lround(net.nodes[n].X * 1000), std::lround(net.nodes[n].Y * 1000)};
}

// The mirror images of a place in the square raft: about both middle lines and the diagonal.
std::vector<Place> mirrors(Place p) {
    const long s = std::lround(kSide * 1000);
    return {{s - p.first, p.second}, {p.first, s - p.second}, {p.second, p.first}};
}

// The mirrors of the square (indexes into mirrors()) that map the net onto itself.
std::vector<size_t> netMirrors(const kalfiles::FeNetData& net) {
    std::set<std::vector<Place>> elements;
    for (const FElementType& e : net.elements) {
        std::vector<Place> corners;
        const int c = e.Type == ElementType::TriangularElement ? 3 : 4;
        for (int k = 1; k <= c; ++k) corners.push_back(placeOf(net, static_cast<size_t>(e.Node[k] - 1)));
        std::sort(corners.begin(), corners.end());
        elements.insert(corners);
    }
    std::vector<size_t> found;
    for (size_t m = 0; m < 3; ++m) {
        bool maps = true;
        for (const std::vector<Place>& e : elements) {
            std::vector<Place> image;
            for (const Place& p : e) image.push_back(mirrors(p)[m]);
            std::sort(image.begin(), image.end());
            maps = maps && elements.count(image) > 0;
        }
        if (maps) found.push_back(m);
    }
    return found;
}

struct Result {
    std::vector<double> w, q, h10;
};

class PiledRaftNetRuns : public solvertest::CalculateAllTest {
protected:
    PiledRaftNetRuns() : CalculateAllTest("solver_piled_raft_nets") {}

    // Calculates the project; checks what every run must hold; its results
    // (none when the run failed).
    Result calculateAndCheck(const Project& p) {
        Result r;
        const int rc = calculate(p.po1);
        if (rc != 0 && namedFailureAllowed_) {
            // A step that fails names the slab and the cycle it stopped in,
            // and leaves no settlements that could pass for a solution.
            EXPECT_EQ(rc, 1) << messages_ << err_;
            EXPECT_NE(messages_.find("للبلاطة \"P\""), std::string::npos) << messages_;
            EXPECT_NE(messages_.find("الدورة "), std::string::npos) << messages_;
            EXPECT_FALSE(fs::exists(p.base + ".PH1"));
            return r;
        }
        EXPECT_EQ(rc, 0) << messages_ << err_;
        if (rc != 0) return r;
        r.w = numbers(p.base + ".PH1");
        r.q = numbers(p.base + ".PH2");
        const size_t N = p.net.nodes.size();
        // Without piles the slab has no reactions to write.
        r.h10 = p.pileNodes.empty() ? std::vector<double>(N, 0.0) : numbers(p.base + ".H10");
        EXPECT_EQ(r.w.size(), N);
        EXPECT_EQ(r.q.size(), N);
        EXPECT_EQ(r.h10.size(), N);
        if (r.w.size() != N || r.q.size() != N || r.h10.size() != N) return r;

        // Statics: the contact pressures on the slab's nodal areas (".PL4", in
        // the solver's order of ".PL3"; together the net's area) and the piles
        // carry the columns and the raft, V = n^2 1500 kN + 25 x area x 0.8.
        const std::vector<double> pl4 = numbers(p.base + ".PL4"), pl3 = numbers(p.base + ".PL3");
        EXPECT_EQ(pl4.size(), N + 1);
        EXPECT_EQ(pl3.size(), N);
        if (pl4.size() != N + 1 || pl3.size() != N) return r;
        std::vector<double> a(N, 0.0);
        double area = 0, netArea = 0;
        for (size_t n = 0; n < N; ++n) {
            a[n] = pl4.at(static_cast<size_t>(pl3[n]));
            area += a[n];
        }
        for (double v : nodalAreas(p.net)) netArea += v;
        EXPECT_NEAR(area, netArea, 1e-6 * netArea);
        double contact = 0, piles = 0;
        for (size_t n = 0; n < N; ++n) contact += r.q[n] * a[n];
        for (size_t n : p.pileNodes) piles += r.h10[n];
        EXPECT_NEAR(contact + piles, p.V, 1e-3 * p.V) << "contact " << contact << ", piles " << piles;
        if (p.pileNodes.empty()) return r;
        EXPECT_GT(piles, 0);
        EXPECT_LT(piles, p.V);

        // One force for each pile: its spring's on the slab (".H10") and its
        // own curve's (".PEI"), at the settlement of the slab at its node;
        // base and skin carry it between them; a settling head is not pulled.
        const auto np = static_cast<int32_t>(p.pileNodes.size());
        const std::vector<kalfiles::PileResult> pei = kalfiles::readPileResults(p.base + ".PEI", np);
        std::map<Place, double> force;
        for (size_t k = 0; k < p.pileNodes.size(); ++k) {
            SCOPED_TRACE("pile " + std::to_string(k + 1));
            const size_t n = p.pileNodes[k];
            const kalfiles::PileResult& f = pei[k];
            // ".H10" and ".PH1" hold Singles.
            const double tolerance = 1e-5 * std::max(1.0, std::fabs(f.headForce));
            EXPECT_NEAR(r.h10[n], f.headForce, tolerance);
            EXPECT_NEAR(f.headSettlement, r.w[n], 1e-6 + 1e-5 * std::fabs(r.w[n]));
            EXPECT_NEAR(f.baseForce + f.skinForce, f.headForce, tolerance);
            if (r.w[n] > 0) {
                EXPECT_GE(f.headForce, 0) << "a settling head is not pulled";
            }
            force[placeOf(p.net, n)] = r.h10[n];
        }
        // Piles placed alike about a mirror line of the net carry alike (the
        // soil of either kind is the same under the whole raft).
        for (size_t mirror : netMirrors(p.net))
            for (const auto& [at, f] : force) {
                const Place m = mirrors(at)[mirror];
                const auto it = force.find(m);
                if (it == force.end()) {
                    ADD_FAILURE() << "no pile at the mirror image of a pile";
                    continue;
                }
                EXPECT_NEAR(it->second, f, 1e-3 * std::fabs(f)) << "piles at (" << at.first << ", " << at.second
                                                                << ") and (" << m.first << ", " << m.second << ") mm";
            }
        return r;
    }

    // Each settlement within the accuracy asked of the direct method's, each
    // pile's force within what that changes of it (the pile's own F / w).
    void expectAtTheDirectSolution(const Result& direct, const Result& r, const Project& p, int method) {
        ASSERT_EQ(r.w.size(), direct.w.size());
        ASSERT_EQ(r.h10.size(), direct.h10.size());
        const double accuracy = iterationSettings().Accuracy;
        ASSERT_GT(accuracy, 0);
        double wMax = 0, stiffness = 0;
        for (double v : direct.w) wMax = std::max(wMax, std::fabs(v));
        for (size_t n : p.pileNodes)
            if (direct.w[n] != 0) stiffness = std::max(stiffness, std::fabs(direct.h10[n] / direct.w[n]));
        // ".PH1" holds Singles: their last digits at the largest settlement.
        const double digits = 4 * std::numeric_limits<float>::epsilon() * wMax;
        for (size_t n = 0; n < r.w.size(); ++n)
            EXPECT_NEAR(r.w[n], direct.w[n], accuracy + digits)
                << "settlement of node " << n + 1 << ", method " << method;
        for (size_t k = 0; k < p.pileNodes.size(); ++k) {
            const size_t n = p.pileNodes[k];
            EXPECT_NEAR(r.h10[n], direct.h10[n], stiffness * (accuracy + digits) + 1e-5 * std::fabs(direct.h10[n]))
                << "pile " << k + 1 << ", method " << method;
        }
    }

    // The direct method of the soil and its iterated methods on the same
    // raft: every run checked, each iterated one against the direct one.
    void compareMethods(const NetKind& kind, const Soil& soil, const Layout& layout, const Variant& variant) {
        const bool layered = soil.direct == 1;
        const Project d = writeNetRaft(dir_ / ("D" + std::to_string(soil.direct)), kind, soil.direct, layout, layered,
                                       false, variant);
        // Type III's net of squares is symmetric about both middle lines and
        // the diagonal, of oblong cells about the middle lines.
        if (kind.type == MeshGenerationTypes::GridBased_III) {
            ASSERT_EQ(netMirrors(d.net).size(), variant.hx == variant.hy ? 3u : 2u);
        }
        direct_ = calculateAndCheck(d);
        if (direct_.w.empty() && namedFailureAllowed_) return;
        ASSERT_FALSE(direct_.w.empty());
        if (layout.piles) {
            double carried = 0;
            for (size_t n : d.pileNodes) carried += direct_.h10[n];
            EXPECT_GT(carried, 0.05 * d.V) << "the piles carry";
        }
        for (int method : soil.iterated) {
            SCOPED_TRACE("method " + std::to_string(method));
            const Project p =
                writeNetRaft(dir_ / ("M" + std::to_string(method)), kind, method, layout, layered, false, variant);
            const Result r = calculateAndCheck(p);
            if (r.w.empty()) continue;
            expectAtTheDirectSolution(direct_, r, p, method);
        }
    }

    Result direct_;
    // The variants' runs may end in a failure that names slab and cycle.
    bool namedFailureAllowed_ = false;
};

using Param = std::tuple<NetKind, Soil, Layout>;
class PiledRaftNets : public PiledRaftNetRuns, public ::testing::WithParamInterface<Param> {};

using VariantParam = std::tuple<NetKind, Soil, Variant>;
class PiledRaftNetVariants : public PiledRaftNetRuns, public ::testing::WithParamInterface<VariantParam> {};
class OblongPointLoads : public PiledRaftNetRuns, public ::testing::WithParamInterface<VariantParam> {};

template <typename P>
std::string paramName(const ::testing::TestParamInfo<P>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_" +
           std::get<2>(info.param).name;
}

// Test names only, not the bytes of the structures.
void PrintTo(const Param& p, std::ostream* os) { *os << paramName(::testing::TestParamInfo<Param>(p, 0)); }
void PrintTo(const VariantParam& p, std::ostream* os) {
    *os << paramName(::testing::TestParamInfo<VariantParam>(p, 0));
}

}  // namespace

// Every method of the soil on the net and piles, and, on the generator's
// net, the same three with the slab turned and moved in the plan, against the
// direct method of the slab as it stands (the soil under the raft is the same
// everywhere: turning changes nothing).
TEST_P(PiledRaftNets, IteratedMethodsEndAtTheDirectSolution) {
    const auto& [kind, soil, layout] = GetParam();
    compareMethods(kind, soil, layout, kAsItStands);
    if (HasFatalFailure() || kind.type != MeshGenerationTypes::Delaunay || layout.columns != 3) return;
    std::vector<int> methods{soil.direct};
    methods.insert(methods.end(), soil.iterated.begin(), soil.iterated.end());
    for (int method : methods) {
        SCOPED_TRACE("turned, method " + std::to_string(method));
        const Project p =
            writeNetRaft(dir_ / ("T" + std::to_string(method)), kind, method, layout, soil.direct == 1, true);
        const Result r = calculateAndCheck(p);
        if (r.w.empty()) continue;
        expectAtTheDirectSolution(direct_, r, p, method);
    }
}

INSTANTIATE_TEST_SUITE_P(NetsSoilsLayouts, PiledRaftNets,
                         ::testing::Combine(::testing::ValuesIn(kNets), ::testing::ValuesIn(kSoils),
                                            ::testing::ValuesIn(kLayouts)),
                         paramName<Param>);

// Nine piles on soft and stiff soil (a sixth and ten times the moduli) on
// both nets, and on type III's cells of 1:4 and 4:1.
TEST_P(PiledRaftNetVariants, IteratedMethodsEndAtTheDirectSolution) {
    const auto& [kind, soil, variant] = GetParam();
    namedFailureAllowed_ = true;
    compareMethods(kind, soil, kLayouts[3], variant);
}

INSTANTIATE_TEST_SUITE_P(SoilStiffness, PiledRaftNetVariants,
                         ::testing::Combine(::testing::ValuesIn(kNets), ::testing::ValuesIn(kSoils),
                                            ::testing::Values(kSoft, kStiff)),
                         paramName<VariantParam>);
INSTANTIATE_TEST_SUITE_P(OblongCells, PiledRaftNetVariants,
                         ::testing::Combine(::testing::Values(kNets[1]), ::testing::ValuesIn(kSoils),
                                            ::testing::Values(kTall, kWide)),
                         paramName<VariantParam>);

// Type III's 1:4 and 4:1 cells with point loads between nodes: every method
// of the soil is refused in its flexibility step, naming the slab, the option
// and the longest element, and leaves no settlements.
TEST_P(OblongPointLoads, TheFlexibilityIsRefused) {
    const auto& [kind, soil, variant] = GetParam();
    std::vector<int> methods{soil.direct};
    methods.insert(methods.end(), soil.iterated.begin(), soil.iterated.end());
    for (int method : methods) {
        SCOPED_TRACE("method " + std::to_string(method));
        const Project p = writeNetRaft(dir_ / ("R" + std::to_string(method)), kind, method, kLayouts[3],
                                       soil.direct == 1, false, variant);
        EXPECT_EQ(calculate(p.po1), 1) << messages_ << err_;
        for (const char* part : {"ليست موجبة التحديد", "'P'", "c(i,j) = 1", "P.BAU", "P.PL6", "P.PD1"})
            EXPECT_NE(messages_.find(part), std::string::npos) << part << " in: " << messages_;
        for (const char* ext : {".PD1", ".PH1", ".PH2", ".H10"}) EXPECT_FALSE(fs::exists(p.base + ext)) << ext;
    }
}

INSTANTIATE_TEST_SUITE_P(TypeIII, OblongPointLoads,
                         ::testing::Combine(::testing::Values(kNets[1]), ::testing::ValuesIn(kSoils),
                                            ::testing::Values(kTallPoints, kWidePoints)),
                         paramName<VariantParam>);
