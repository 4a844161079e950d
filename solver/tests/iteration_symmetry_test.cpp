// Symmetric and antisymmetric parts of a slab through calculate-all: every
// symmetry case a method offers gives, node by node, the settlements, contact
// pressures, internal forces and reactions of the whole slab on the same net;
// a case a method does not offer is refused at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "files/codecs/method_files.h"
#include "solver/core/batch_run.h"
#include "solver/iteration/register_steps.h"
#include "solver/matrices/register_steps.h"
#include "solver/results/control_step.h"
#include "solver/results/register_steps.h"
#include "solver/soilanalysis/register_steps.h"
#include "solver/soilkernel/register_steps.h"
#include "solver/soilsteps/register_steps.h"
#include "solver/tests/fixtures/soil_project.h"

namespace {

using namespace soiltest;

// The whole slab: nx x ny elements of ax x ay; its parts keep its origin.
struct Net {
    int nx, ny;
    double ax, ay;
    double lx() const { return nx * ax; }
    double ly() const { return ny * ay; }
};

struct Load {
    double P, x, y;
};

class SymmetricParts : public SoilProject {
protected:
    void SetUp() override {
        SoilProject::SetUp();
        registerLoadvectorSteps(registry_);
        registerSoilkernelSteps(registry_);
        registerSoilstepsSteps(registry_);
        registerSoilanalysisSteps(registry_);
        registerMatricesSteps(registry_);
        registerResultsSteps(registry_);
        registerIterationSteps(registry_);
        iterationSettings() = IterationSettings{};
        iterationSettings().OptStart = 5;
    }
    // Calculate-all; a question (tension under an antisymmetric load) is
    // answered No so that the linear solution stays.
    int calculateAll(const Slab& s) {
        writeSlab(s);
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
        plat::ScopedInteraction scope{ui};
        for (int i = 0; i < 4; ++i) ui.expect(plat::vbNo);
        std::ostringstream err;
        const int code = solver::runCalculateAll(path(s.name, ".PO1").string(), registry_, err);
        log_ = err.str();
        shown_.clear();
        for (const auto& m : ui.messages()) shown_ += m.text + "\n";
        return code;
    }
    std::vector<double> result(const Slab& s, const char* ext) {
        return fs::exists(path(s.name, ext)) ? numbers(path(s.name, ext)) : std::vector<double>{};
    }

    // The slab of method m over nx x ny elements of the net, loaded by the loads.
    static Slab slab(const std::string& name, int method, int isym, const Net& g, int nx, int ny,
                     const std::vector<Load>& loads) {
        Slab s;
        s.name = name;
        s.header.MethodNo = method;
        s.header.ISymtery = isym;
        s.net = rectangle(nx, ny, g.ax, g.ay);
        s.props.groups = {{0.4f, 3e7f, 0.2f}};
        kalfiles::Boring b;
        b.BoringX = float(g.ax / 2);
        b.BoringY = float(g.ay / 2);
        kalfiles::BoringLayer l;
        l.LayerDepth = 8;
        l.LayerModulus1 = 2e4f;
        l.LayerModulus2 = 6e4f;
        l.LayerUnitWeight = 18;
        l.LayerPoisson = 0.3f;
        l.LayerDefinition = 1;
        b.Layers = {l};
        s.boring.Borings = {b};
        s.boring.SoilModulus = 2e4f;
        s.boring.SoilPoisson = 0.3f;
        s.boring.BoringKs = {8000};
        s.boring.CiiOption = 2;  // the soil file's defaults
        s.boring.CijOption = 2;
        for (const Load& p : loads) s.loads.PointLoads.push_back({1, float(p.P), float(p.x), float(p.y)});
        return s;
    }
    static kalfiles::FeNetData rectangle(int nx, int ny, double ax, double ay) {
        return grid_net::GridNet(nx, ny, ax, ay).net();
    }

    StepRegistry registry_;
    std::string log_, shown_;
};

// The loads of the part (first quarter of the whole, off the cuts) and their
// images in the whole slab for the case.
std::vector<Load> wholeLoads(const Net& g, int isym, const std::vector<Load>& part) {
    std::vector<Load> all = part;
    for (const Load& p : part) {
        const Load mx{p.P, p.x, g.ly() - p.y}, my{p.P, g.lx() - p.x, p.y};
        switch (isym) {
            case 2: all.push_back(mx); break;
            case 3: all.push_back(my); break;
            case 4:
                all.push_back(mx);
                all.push_back(my);
                all.push_back({p.P, g.lx() - p.x, g.ly() - p.y});
                break;
            case 5: all.push_back({-p.P, mx.x, mx.y}); break;
            case 6: all.push_back({-p.P, my.x, my.y}); break;
        }
    }
    return all;
}

struct Compared {
    const char* ext;
    const char* what;
};
constexpr Compared kCompared[] = {{".PH1", "settlement"}, {".PH2", "contact pressure"}, {".PH3", "moment"},
                                  {".PH4", "moment"},     {".PH5", "twisting moment"}, {".H10", "reaction"}};

// Every method of a slab foundation with every case it offers: the part
// against the whole slab on the same net (square and oblong elements).
TEST_F(SymmetricParts, EveryOfferedCaseGivesTheWholeSlab) {
    const Net nets[] = {{8, 8, 0.5, 0.5}, {4, 8, 1.0, 0.25}};
    const std::vector<Load> part = {{300, 1.1, 0.6}, {200, 0.4, 0.35}};
    const int methods[] = {1, 2, 3, 4, 7, 8, 9, 13, 19};
    for (const Net& net : nets)
        for (int method : methods)
            for (int isym : {2, 3, 4, 5, 6}) {
                const bool anti = isym >= 5;
                if (anti && !kalfiles::antisymmetricCaseOffered(method)) continue;
                // (The moduli of method 9 on the oblong net leave even the whole
                // slab below the rigid-body test's share: not a matter of symmetry.)
                if (method == 9 && net.ay != net.ax) continue;
                // The conventional method's plate takes the linear pressure as a
                // mean per element: on a coarse net its free plate would be held
                // at the fixing points by more than their share.
                const Net g = method == 4 ? Net{2 * net.nx, 2 * net.ny, net.ax / 2, net.ay / 2} : net;
                SCOPED_TRACE(testing::Message() << "method " << method << " case " << isym << " net " << g.nx << " x "
                                                << g.ny);
                const std::string tag = std::to_string(method) + "_" + std::to_string(isym) + "_" + std::to_string(g.nx);
                // The conventional method's whole slab is loaded centrally: its
                // linear pressure then has no slope.
                const std::vector<Load> all = wholeLoads(g, method == 4 ? 4 : isym, part);
                const int px = (isym == 3 || isym == 4 || isym == 6) ? g.nx / 2 : g.nx;
                const int py = (isym == 2 || isym == 4 || isym == 5) ? g.ny / 2 : g.ny;
                std::vector<Load> inPart;
                for (const Load& p : all)
                    if (p.x < px * g.ax && p.y < py * g.ay) inPart.push_back(p);
                Slab whole = slab("W" + tag, method, 1, g, g.nx, g.ny, all);
                Slab half = slab("H" + tag, method, isym, g, px, py, inPart);
                // A uniform load under the symmetric ones keeps every derived modulus positive.
                if (!anti) {
                    whole.loads.DistLoads = {{20, 0, 0, float(g.lx()), float(g.ly())}};
                    half.loads.DistLoads = {{20, 0, 0, float(px * g.ax), float(py * g.ay)}};
                }
                const int wholeCode = calculateAll(whole);
                EXPECT_EQ(wholeCode, 0) << log_ << shown_;
                const int halfCode = calculateAll(half);
                EXPECT_EQ(halfCode, 0) << log_ << shown_;
                if (wholeCode != 0 || halfCode != 0) continue;
                for (const Compared& c : kCompared) {
                    const std::vector<double> w = result(whole, c.ext), h = result(half, c.ext);
                    ASSERT_EQ(h.empty(), w.empty()) << c.ext;
                    if (w.empty()) continue;
                    ASSERT_EQ(h.size(), size_t((px + 1) * (py + 1))) << c.ext;
                    double peak = 0;
                    for (double v : w) peak = std::max(peak, std::fabs(v));
                    // The files hold Singles: 7 digits of the peak, and the rounding
                    // of the two solutions.
                    const double tol = 2e-5 * peak + 1e-12;
                    int off = 0;
                    for (int j = 0; j <= py; ++j)
                        for (int i = 0; i <= px; ++i) {
                            const double a = w[size_t(j * (g.nx + 1) + i)], b = h[size_t(j * (px + 1) + i)];
                            if (std::fabs(a - b) > tol && off++ < 3)
                                ADD_FAILURE() << c.what << " " << c.ext << " at node (" << i << ", " << j
                                              << "): whole " << a << ", part " << b << " (peak " << peak << ")";
                        }
                }
                if (!std::getenv("SOILSTEPS_KEEP"))
                for (const Slab* s : {&whole, &half})
                    for (const auto& f : fs::directory_iterator(dir_))
                        if (f.path().stem() == s->name) fs::remove(f.path());
            }
}

// A method without an antisymmetric case refuses it before any step, naming
// the method, the case and the file; nothing is calculated.
TEST_F(SymmetricParts, AnAntisymmetricCaseAMethodDoesNotOfferIsRefusedAtOnce) {
    const Net g{8, 8, 0.5, 0.5};
    for (int method : {4, 7, 19, 8, 9, 13, 20})
        for (int isym : {5, 6}) {
            SCOPED_TRACE(testing::Message() << "method " << method << " case " << isym);
            ASSERT_FALSE(kalfiles::antisymmetricCaseOffered(method));
            const Slab s = slab("A" + std::to_string(method) + "_" + std::to_string(isym), method, isym, g, 8, 4,
                                {{300, 1.1, 0.6}});
            EXPECT_EQ(calculateAll(s), 2) << log_;
            EXPECT_NE(shown_.find("طريقة التحليل " + std::to_string(method) +
                                  " لا تحسب النصف المتماثل عكسياً (حالة التماثل " + std::to_string(isym) + ")"),
                      std::string::npos)
                << shown_;
            EXPECT_NE(shown_.find(s.name + ".PO1"), std::string::npos) << shown_;
            for (const char* ext : {".PC5", ".PH1", ".PH2"}) EXPECT_FALSE(fs::exists(path(s.name, ext))) << ext;
        }
    for (int method : {1, 2, 3, 5, 6, 15, 17, 18}) EXPECT_TRUE(kalfiles::antisymmetricCaseOffered(method)) << method;
}

}  // namespace
