// Symmetric and antisymmetric parts of a slab through calculate-all: every
// symmetry case a method offers gives, node by node, the settlements, contact
// pressures, internal forces and reactions of the whole slab on the same net;
// on soil without tension an antisymmetric half keeps its whole slab's linear
// answer or is refused; a case a method does not offer is refused at once.
// The iteration methods under loads that sum to nothing or sit off the centre
// give the direct slab-and-soil solution, balanced, or are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "files/codecs/method_files.h"
#include "files/codecs/support_files.h"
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
    int16_t cij = 2;  // the soil's c(i,j) option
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
    // answered No so that the linear solution stays, or Yes (the answer of a
    // run without windows). With supports, the nodes' settlements are held.
    int calculateAll(const Slab& s, int answer = plat::vbNo, const std::vector<int>& supportNodes = {}) {
        Slab written = s;
        if (!supportNodes.empty()) written.header.flags[kalfiles::FlagSupportsBoundaryConditions] = 1;
        writeSlab(written);
        const fs::path supports = path(s.name, ".P31");
        fs::remove(supports);
        if (!supportNodes.empty()) {
            kalfiles::SupportFileData data;
            for (int n : supportNodes) {
                kalfiles::SupportRecord r;
                r.node = n;
                r.columnType = 1;
                r.w = "0";
                r.thetaX = r.thetaY = "F";
                data.supports.push_back(r);
            }
            data.columnTypes = {{0.3f, 0.3f}};
            kalfiles::writeSupports(supports.string(), kalfiles::SupportVariant::Slab, data);
        }
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
        plat::ScopedInteraction scope{ui};
        for (int i = 0; i < 200; ++i) ui.expect(answer);
        std::ostringstream err;
        const int code = solver::runCalculateAll(path(s.name, ".PO1").string(), registry_, err);
        log_ = err.str();
        shown_.clear();
        for (const auto& m : ui.messages()) shown_ += m.text + "\n";
        return code;
    }
    void removeFiles(const Slab& s) {
        if (std::getenv("SOILSTEPS_KEEP")) return;
        for (const auto& f : fs::directory_iterator(dir_))
            if (f.path().stem() == s.name) fs::remove(f.path());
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
        s.boring.CijOption = g.cij;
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

// The part's results node by node against the whole slab's on the same net;
// reactions of the whole slab that its antisymmetry makes zero are zero to
// the rounding of its loads (loadScale, the sum of their absolute values).
void expectPartEqualsWhole(const std::function<std::vector<double>(const char*)>& whole,
                           const std::function<std::vector<double>(const char*)>& part, const Net& g, int px, int py,
                           double loadScale) {
    for (const Compared& c : kCompared) {
        const std::vector<double> w = whole(c.ext), h = part(c.ext);
        ASSERT_EQ(h.empty(), w.empty()) << c.ext;
        if (w.empty()) continue;
        ASSERT_EQ(h.size(), size_t((px + 1) * (py + 1))) << c.ext;
        double peak = 0;
        for (double v : w) peak = std::max(peak, std::fabs(v));
        // The files hold Singles: 7 digits of the peak, and the rounding
        // of the two solutions.
        const double tol = 2e-5 * peak + (std::string(c.ext) == ".H10" ? 1e-6 * loadScale : 1e-12);
        int off = 0;
        for (int j = 0; j <= py; ++j)
            for (int i = 0; i <= px; ++i) {
                const double a = w[size_t(j * (g.nx + 1) + i)], b = h[size_t(j * (px + 1) + i)];
                if (std::fabs(a - b) > tol && off++ < 3)
                    ADD_FAILURE() << c.what << " " << c.ext << " at node (" << i << ", " << j << "): whole " << a
                                  << ", part " << b << " (peak " << peak << ")";
            }
    }
}

// The size of the part of the whole slab g in elements for the case.
int partX(const Net& g, int isym) { return (isym == 3 || isym == 4 || isym == 6) ? g.nx / 2 : g.nx; }
int partY(const Net& g, int isym) { return (isym == 2 || isym == 4 || isym == 5) ? g.ny / 2 : g.ny; }

double loadScale(const std::vector<Load>& loads) {
    double sum = 0;
    for (const Load& p : loads) sum += std::fabs(p.P);
    return sum;
}

// The iteration methods end within their accuracy of the soil's settlement;
// a part and its whole slab iterate on different bands, so they agree to the
// files' digits only once the accuracy is below those.
bool iterated(int method) { return method == 5 || method == 6 || method == 17 || method == 18; }
constexpr double kFineAccuracy = 1e-10;

// Every method of a slab foundation with every case it offers: the part
// against the whole slab on the same net (square and oblong elements).
TEST_F(SymmetricParts, EveryOfferedCaseGivesTheWholeSlab) {
    // Point loads between nodes on squares; uniform loads on squares and on
    // the 4:1 cells, where point loads give a flexibility that is no soil's
    // (refused on the whole slab and its parts alike).
    const Net nets[] = {{8, 8, 0.5, 0.5, 2}, {8, 8, 0.5, 0.5, 1}, {4, 8, 1.0, 0.25, 1}};
    const std::vector<Load> part = {{300, 1.1, 0.6}, {200, 0.4, 0.35}};
    const int methods[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 17, 18, 19};
    for (const Net& net : nets)
        for (int method : methods)
            for (int isym : {2, 3, 4, 5, 6}) {
                const bool anti = isym >= 5;
                if (anti && !kalfiles::antisymmetricCaseOffered(method)) continue;
                // (The moduli of method 9 on the oblong net leave even the whole
                // slab below the rigid-body test's share, and the iterations do
                // not converge there: not a matter of symmetry.)
                if ((method == 9 || iterated(method)) && net.ay != net.ax) continue;
                // The conventional method's plate takes the linear pressure as a
                // mean per element: on a coarse net its free plate would be held
                // at the fixing points by more than their share.
                const Net g = method == 4 ? Net{2 * net.nx, 2 * net.ny, net.ax / 2, net.ay / 2, net.cij} : net;
                SCOPED_TRACE(testing::Message() << "method " << method << " case " << isym << " net " << g.nx << " x "
                                                << g.ny << " c(i,j) " << g.cij);
                const std::string tag = std::to_string(method) + "_" + std::to_string(isym) + "_" + std::to_string(g.nx) +
                                        "_" + std::to_string(g.cij);
                // The conventional method's whole slab is loaded centrally: its
                // linear pressure then has no slope.
                const std::vector<Load> all = wholeLoads(g, method == 4 ? 4 : isym, part);
                const int px = partX(g, isym), py = partY(g, isym);
                std::vector<Load> inPart;
                for (const Load& p : all)
                    if (p.x < px * g.ax && p.y < py * g.ay) inPart.push_back(p);
                Slab whole = slab("W" + tag, method, 1, g, g.nx, g.ny, all);
                Slab half = slab("H" + tag, method, isym, g, px, py, inPart);
                iterationSettings().Accuracy = iterated(method) ? kFineAccuracy : IterationSettings{}.Accuracy;
                // A uniform load under the symmetric ones keeps every derived modulus positive.
                if (!anti) {
                    whole.loads.DistLoads = {{20, 0, 0, float(g.lx()), float(g.ly())}};
                    half.loads.DistLoads = {{20, 0, 0, float(px * g.ax), float(py * g.ay)}};
                }
                const int wholeCode = calculateAll(whole);
                EXPECT_EQ(wholeCode, 0) << log_ << shown_;
                const int halfCode = calculateAll(half);
                EXPECT_EQ(halfCode, 0) << log_ << shown_;
                if (wholeCode == 0 && halfCode == 0)
                    expectPartEqualsWhole([&](const char* e) { return result(whole, e); },
                                          [&](const char* e) { return result(half, e); }, g, px, py,
                                          loadScale(all) + 20 * g.lx() * g.ly());
                removeFiles(whole);
                removeFiles(half);
            }
}

// Soil without tension under an antisymmetric half: the mirrored part presses
// with -q where the half presses with q, so the whole slab has tension to
// remove wherever the half has a pressure. The half asks its whole slab's
// question: answered No, both keep the linear solution and agree; answered
// Yes (as a run without windows answers), the half is refused, naming its
// case and its file, and leaves no results, while the whole slab removes its
// tension (ending without any) or is refused as well. A support on the cut
// holds the whole slab once its tension is gone.
TEST_F(SymmetricParts, AntisymmetricHalfOnSoilWithoutTensionAsksAsItsWholeSlab) {
    const Net g{8, 8, 0.5, 0.5};
    const std::vector<Load> part = {{300, 1.1, 0.6}, {200, 0.4, 0.35}};
    for (int method : {1, 2, 3, 5, 6, 17, 18})
        for (int isym : {5, 6})
            for (bool supported : {false, true})
                for (int answer : {plat::vbNo, plat::vbYes}) {
                    if (!kalfiles::antisymmetricCaseOffered(method)) continue;
                    SCOPED_TRACE(testing::Message() << "method " << method << " case " << isym
                                                    << (supported ? " with a support on the cut" : "")
                                                    << (answer == plat::vbNo ? ", No" : ", Yes"));
                    const std::string tag = std::to_string(method) + "_" + std::to_string(isym) +
                                            (supported ? "s" : "f") + (answer == plat::vbNo ? "n" : "y");
                    const int px = partX(g, isym), py = partY(g, isym);
                    const std::vector<Load> all = wholeLoads(g, isym, part);
                    std::vector<Load> inPart;
                    for (const Load& p : all)
                        if (p.x < px * g.ax && p.y < py * g.ay) inPart.push_back(p);
                    // The node in the middle of the cut, numbered in each net.
                    const int ci = isym == 5 ? px / 2 : px, cj = isym == 5 ? py : py / 2;
                    const std::vector<int> wholeSupport =
                        supported ? std::vector<int>{cj * (g.nx + 1) + ci + 1} : std::vector<int>{};
                    const std::vector<int> halfSupport =
                        supported ? std::vector<int>{cj * (px + 1) + ci + 1} : std::vector<int>{};
                    const Slab whole = slab("W" + tag, method, 1, g, g.nx, g.ny, all);
                    const Slab half = slab("H" + tag, method, isym, g, px, py, inPart);
                    iterationSettings().Accuracy = iterated(method) ? kFineAccuracy : IterationSettings{}.Accuracy;
                    const int wholeCode = calculateAll(whole, answer, wholeSupport);
                    const std::string wholeLog = log_ + shown_;
                    const int halfCode = calculateAll(half, answer, halfSupport);
                    EXPECT_NE(shown_.find("هل تريد حذف ضغوط التلامس السالبة؟"), std::string::npos) << shown_;
                    if (answer == plat::vbNo) {
                        EXPECT_EQ(wholeCode, 0) << wholeLog;
                        EXPECT_EQ(halfCode, 0) << log_ << shown_;
                        if (wholeCode == 0 && halfCode == 0)
                            expectPartEqualsWhole([&](const char* e) { return result(whole, e); },
                                                  [&](const char* e) { return result(half, e); }, g, px, py,
                                                  loadScale(all));
                    } else {
                        EXPECT_EQ(halfCode, 1) << log_ << shown_;
                        EXPECT_NE(shown_.find("نصف بلاطة متماثل عكسياً (حالة التماثل " + std::to_string(isym) + ")"),
                                  std::string::npos)
                            << shown_;
                        EXPECT_NE(shown_.find(path(half.name, ".PO1").string()), std::string::npos) << shown_;
                        for (const char* ext : {".PH1", ".PH2", ".PH3"})
                            EXPECT_FALSE(fs::exists(path(half.name, ext))) << ext;
                        if (wholeCode == 0) {
                            const std::vector<double> q = result(whole, ".PH2");
                            double peak = 0;
                            for (double v : q) peak = std::max(peak, std::fabs(v));
                            for (size_t i = 0; i < q.size(); ++i)
                                EXPECT_GE(q[i], -1e-4 * peak) << "tension left at node " << i + 1 << "\n" << wholeLog;
                        } else {
                            EXPECT_FALSE(fs::exists(path(whole.name, ".PH1"))) << wholeLog;
                        }
                    }
                    removeFiles(whole);
                    removeFiles(half);
                }
}

// The nodal areas of the net of nx x ny elements of ax x ay in net order:
// each element gives a quarter of its area to each corner.
std::vector<double> nodalAreas(const Net& g) {
    std::vector<double> A(size_t((g.nx + 1) * (g.ny + 1)), 0.0);
    for (int j = 0; j < g.ny; ++j)
        for (int i = 0; i < g.nx; ++i)
            for (int c : {0, 1, g.nx + 1, g.nx + 2}) A[size_t(j * (g.nx + 1) + i + c)] += g.ax * g.ay / 4;
    return A;
}

// The iteration methods (5, 6 on layered soil, 17, 18 on the half-space)
// under loads that sum to nothing and under loads off the centre, answering
// the tension question No and Yes. Each run either is refused (its results
// removed) or balances: its contact forces from ".PH2" carry the loads' force
// and moments, to what the check allows the accuracy asked to leave (5, 17)
// or to the files' digits (6, 18). Answered No, it is the direct solution of
// the plate on the same soil matrix (methods 1 and 2); answered Yes, no node
// is left in tension, and loads that sum to nothing with a moment, which no
// pressure of one sign carries, are refused.
TEST_F(SymmetricParts, IterationMethodsBalanceOrAreRefused) {
    const Net nets[] = {{8, 8, 0.5, 0.5}, {4, 8, 1.0, 0.25}};
    const std::vector<Load> part = {{300, 1.1, 0.6}, {200, 0.4, 0.35}};
    for (const Net& g : nets)
        for (bool zeroSum : {true, false})
            for (int method : {5, 6, 17, 18})
                for (int answer : {plat::vbNo, plat::vbYes}) {
                    SCOPED_TRACE(testing::Message() << "method " << method << (zeroSum ? ", loads summing to nothing" : ", loads off the centre")
                                                    << (answer == plat::vbNo ? ", No" : ", Yes") << ", net " << g.nx
                                                    << " x " << g.ny);
                    const std::vector<Load> loads = zeroSum ? wholeLoads(g, 5, part) : part;
                    const std::string tag = std::to_string(method) + (zeroSum ? "z" : "e") +
                                            (answer == plat::vbNo ? "n" : "y") + std::to_string(g.nx);
                    iterationSettings().Accuracy = kFineAccuracy;
                    const Slab s = slab("I" + tag, method, 1, g, g.nx, g.ny, loads);
                    const int code = calculateAll(s, answer);
                    const std::string log = log_ + shown_;
                    if (code != 0) {
                        EXPECT_EQ(code, 1) << log;
                        for (const char* ext : {".PH1", ".PH2", ".PH3"}) EXPECT_FALSE(fs::exists(path(s.name, ext))) << ext;
                        removeFiles(s);
                        continue;
                    }
                    EXPECT_FALSE(zeroSum && answer == plat::vbYes) << "no pressure of one sign carries a couple\n" << log;
                    const std::vector<double> q = result(s, ".PH2"), A = nodalAreas(g);
                    ASSERT_EQ(q.size(), A.size());
                    double V = 0, Mx = 0, My = 0, Vl = 0, Mxl = 0, Myl = 0, scale = 0, scaleX = 0, scaleY = 0, peak = 0;
                    for (int j = 0; j <= g.ny; ++j)
                        for (int i = 0; i <= g.nx; ++i) {
                            const size_t k = size_t(j * (g.nx + 1) + i);
                            V += q[k] * A[k];
                            Mx += q[k] * A[k] * j * g.ay;
                            My += q[k] * A[k] * i * g.ax;
                            peak = std::max(peak, std::fabs(q[k]));
                        }
                    for (const Load& p : loads) {
                        Vl += p.P;
                        Mxl += p.P * p.y;
                        Myl += p.P * p.x;
                        scale += std::fabs(p.P);
                        scaleX += std::fabs(p.P * p.y);
                        scaleY += std::fabs(p.P * p.x);
                    }
                    // Methods 5 and 17: what the check allows the iteration's accuracy to miss.
                    const BasControl::ControlSums& sums = BasControl::lastControlSums();
                    auto allowed = [&](const std::vector<double>& v) { return v.size() > 1 ? v[1] : 0.0; };
                    EXPECT_NEAR(V, Vl, 1e-5 * scale + allowed(sums.IterationMiss)) << log;
                    EXPECT_NEAR(Mx, Mxl, 1e-5 * scaleX + allowed(sums.MxIterationMiss)) << log;
                    EXPECT_NEAR(My, Myl, 1e-5 * scaleY + allowed(sums.MyIterationMiss)) << log;
                    if (answer == plat::vbYes) {
                        for (size_t k = 0; k < q.size(); ++k)
                            EXPECT_GE(q[k], -1e-4 * peak) << "tension left at node " << k + 1 << "\n" << log;
                    } else {
                        const Slab d = slab("D" + tag, method == 5 || method == 6 ? 1 : 2, 1, g, g.nx, g.ny, loads);
                        ASSERT_EQ(calculateAll(d, answer), 0) << log_ << shown_;
                        const std::vector<double> wd = result(d, ".PH1"), wi = result(s, ".PH1"), qd = result(d, ".PH2");
                        ASSERT_EQ(wd.size(), wi.size());
                        double wPeak = 0, qPeak = 0;
                        for (double v : wd) wPeak = std::max(wPeak, std::fabs(v));
                        for (double v : qd) qPeak = std::max(qPeak, std::fabs(v));
                        for (size_t k = 0; k < wd.size(); ++k) {
                            EXPECT_NEAR(wi[k], wd[k], 1e-4 * wPeak) << "settlement of node " << k + 1;
                            EXPECT_NEAR(q[k], qd[k], 1e-3 * qPeak) << "contact pressure of node " << k + 1;
                        }
                        removeFiles(d);
                    }
                    removeFiles(s);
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
