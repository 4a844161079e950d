// The result step driver and its parts.
#include "solver/results/result_step.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/fem/fem_class.h"
#include "files/codecs/pile_results_file.h"
#include "files/codecs/support_files.h"
#include "files/readers/cls_read_files.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/soil_band.h"
#include "solver/matrices/step_support.h"
#include "solver/matrices/system_core.h"
#include "solver/results/control_step.h"

namespace BasControl {
namespace {

using solver::setExitState;

// Joined without a separator, so DataDir has to end with its own.
std::string dataPath(const std::string& name) { return solverProject().DataDir + name; }

// Records the failure in the shared exit state and does not unwind. Callers leave with "return
// fail()", and ComputeResults tests the exit state after the routines it runs.
void fail() { setExitState(SolvingState::ExitWithoutSaving); }

// Where this is true readSlab loads neither ".PL4" nor ".PH2", so NodalAreas and ContactPressures
// stay empty. Code that indexes them by node has to ask here first.
bool noContactTerms(const SlabOptions& o) {
    return o.MethodNo == 15 || o.MethodNo == 16 || (o.MethodNo == 4 && o.BlnPiledRaft);
}

// Maps a node number as the files write it to the solver's numbering. Slot 0 of the order is
// unused, so an order of size 5 serves nodes 1 to 4, and 0 or 5 throws with the source named in
// the message.
int32_t solverNode(const std::vector<int32_t>& order, int32_t n, const std::string& what) {
    if (n < 1 || n >= static_cast<int32_t>(order.size()))
        throw plat::VbError(plat::kErrDamagedFile, "العقدة " + std::to_string(n) + " ليست في الشبكة: " + what);
    return order[static_cast<size_t>(n)];
}

// Gathers position, deflection and rotations at the corners of element e. ElementNodes counts
// corners from 1 and the result from 0; a triangle leaves the fourth entry at its defaults. The
// braces fill CornerState by position, so the order here must follow its fields.
std::array<CornerState, 4> cornerStates(const ResultStepState& s, int32_t e) {
    std::array<CornerState, 4> c{};
    for (int32_t k = 1; k <= s.ElementCorners[static_cast<size_t>(e)]; ++k) {
        const auto n = static_cast<size_t>(s.ElementNodes[static_cast<size_t>(e)][static_cast<size_t>(k)]);
        c[static_cast<size_t>(k - 1)] = {s.NodeX.at(n), s.NodeY.at(n), s.NodeDeflection.at(n), s.NodeRotationY.at(n),
                                         s.NodeRotationX.at(n)};
    }
    return c;
}

// Four corners take the rectangle's formulas; any other count goes to the triangle's, which read
// the first three corner states.
CornerForces elementForces(const ResultStepState& s, int32_t e, double d, double E, double nu) {
    const auto c = cornerStates(s, e);
    if (s.ElementCorners[static_cast<size_t>(e)] == 4) return RectangleInternalForces(d, E, nu, c);
    return TriangleInternalForces(d, E, nu, {c[0], c[1], c[2]});
}

// The girders of the slab with their ends in solver numbering; false when
// they could not be read.
struct Girders {
    // NGridGruppe bounds the group numbers in NTy. The vectors of ends, loads and groups run from
    // 1 by girder, those of the properties from 1 by group.
    int32_t NEGrid = 0, NGridGruppe = 0;
    // After readGirders, NodeStart and NodeEnd hold solver numbers for indexing the state, while
    // FileStart and FileEnd keep the numbers of the file for writing ".GH1".
    std::vector<int32_t> NodeStart, NodeEnd, NTy, FileStart, FileEnd;
    std::vector<float> QL, EmGirder, GmGirder, GirderInertia, GirderTorsion;
    // Stiffness belongs to the girder's group, not to the girder. One factor is widened first so
    // that the product of two Singles is formed in double.
    double EI(int32_t i) const { return double(EmGirder[group(i)]) * GirderInertia[group(i)]; }
    double GJ(int32_t i) const { return double(GmGirder[group(i)]) * GirderTorsion[group(i)]; }
    // Checks the group number before it becomes an index, so a bad one stops with the girder named
    // instead of reading outside the property vectors.
    size_t group(int32_t i) const {
        const int32_t g = NTy[static_cast<size_t>(i)];
        if (g < 1 || g > NGridGruppe)
            throw plat::VbError(plat::kErrSubscriptOutOfRange, "الكمرة " + std::to_string(i) + " لها المجموعة " +
                                                                   std::to_string(g) + " من أصل " +
                                                                   std::to_string(NGridGruppe));
        return static_cast<size_t>(g);
    }
};

// Reads the girders and renumbers their ends. False means that ReadGrid reported an error; an end
// outside the net throws from solverNode instead. NodeOrder must already be loaded, which readSlab
// does.
bool readGirders(const std::string& slab, Girders& g, StepContext& form) {
    if (ClsReadFiles::ReadGrid(dataPath(slab), g.NEGrid, g.NodeStart, g.NodeEnd, g.QL, g.NTy, g.NGridGruppe,
                               g.EmGirder, g.GmGirder, g.GirderInertia, g.GirderTorsion, kShowFileName,
                               [&form] { form.unload(); }))
        return false;
    // Copied before the loop below overwrites the ends with solver numbers; afterwards the numbers
    // of the file could not be written back.
    g.FileStart = g.NodeStart;
    g.FileEnd = g.NodeEnd;
    const auto& order = resultStepState().NodeOrder;
    for (int32_t i = 1; i <= g.NEGrid; ++i) {
        const std::string what = "الكمرة " + std::to_string(i) + " في '" + dataPath(slab + ".GL2") + "'";
        g.NodeStart[static_cast<size_t>(i)] = solverNode(order, g.NodeStart[static_cast<size_t>(i)], what);
        g.NodeEnd[static_cast<size_t>(i)] = solverNode(order, g.NodeEnd[static_cast<size_t>(i)], what);
    }
    return true;
}

// Three values at the start node, then three at the end: deflection, rotation Y, rotation X. This
// is the order of the rows and columns of girderStiffness, so the two can be multiplied term by
// term.
std::array<double, 6> girderDisplacements(const ResultStepState& s, int32_t a, int32_t b) {
    const auto i = static_cast<size_t>(a), j = static_cast<size_t>(b);
    return {s.NodeDeflection.at(i), s.NodeRotationY.at(i), s.NodeRotationX.at(i),
            s.NodeDeflection.at(j), s.NodeRotationY.at(j), s.NodeRotationX.at(j)};
}

// The girder's 6 x 6 stiffness in the slab's directions.
vorna::Matrix girderStiffness(const ResultStepState& s, const Girders& g, int32_t i) {
    vorna::FEM_Class fem;
    const auto a = static_cast<size_t>(g.NodeStart[static_cast<size_t>(i)]);
    const auto b = static_cast<size_t>(g.NodeEnd[static_cast<size_t>(i)]);
    const double XD = s.NodeX.at(b) - s.NodeX.at(a), YD = s.NodeY.at(b) - s.NodeY.at(a);
    // Two ends at one point give the girder neither length nor direction, and the transformation
    // needs both.
    if (XD == 0 && YD == 0)
        throw plat::VbError(plat::kErrDivisionByZero, "الكمرة " + std::to_string(i) + " طولها صفر");
    vorna::Matrix TR, ST;
    double F1, F2, ALE, SI, CO, S2, C2, CS;
    // This call comes first because it fills F1 to CS, which BeamStiffness then takes as its
    // input.
    fem.TransformationMatrix(TR, XD, YD, g.EI(i), g.GJ(i), F1, F2, ALE, SI, CO, S2, C2, CS);
    fem.BeamStiffness(ST, F1, F2, ALE, SI, CO, S2, C2, CS);
    return ST;
}

// Calls onCut(i, onY, onX) for every node, with whether it lies on the
// symmetry line y = ymax (onY) or x = xmax (onX) of the part.
template <class OnCut>
void forNodesOnSymmetryLines(const ResultStepState& s, OnCut onCut) {
    // Without nodes there is no first coordinate to start the maxima from.
    if (s.NodeCount == 0) return;
    double xmax = s.NodeX[1], ymax = s.NodeY[1];
    for (int32_t n = 1; n <= s.NodeCount; ++n) {
        xmax = std::max(xmax, s.NodeX[static_cast<size_t>(n)]);
        ymax = std::max(ymax, s.NodeY[static_cast<size_t>(n)]);
    }
    // In the units of the coordinates. A node at 9.9995 with ymax = 10 is 0.0005 away and counts
    // as on the line; one at 9.998 does not.
    const float tol = 0.001f;
    for (int32_t n = 1; n <= s.NodeCount; ++n) {
        const auto i = static_cast<size_t>(n);
        // Both flags are passed whatever the symmetry case is. A plain edge at xmax or ymax is
        // flagged too, so the caller has to decide by the case whether the line is a cut.
        onCut(i, std::fabs(static_cast<float>(s.NodeY[i] - ymax)) < tol,
              std::fabs(static_cast<float>(s.NodeX[i] - xmax)) < tol);
    }
}

// Zeroes the component of the nodes on the symmetry lines x = xmax or y = ymax.
void zeroOnSymmetryLines(const ResultStepState& s, int32_t symmetryCase, std::vector<double>* onYmax,
                         std::vector<double>* onXmax, std::vector<double>* onBoth) {
    // Case 1 has no cut, so its edges at xmax and ymax keep their values.
    if (symmetryCase == 1) return;
    forNodesOnSymmetryLines(s, [&](size_t i, bool onY, bool onX) {
        // Cases 2 and 4 cut at y = ymax, cases 3 and 4 at x = xmax. onBoth is cleared on whichever
        // cut applies, and a null pointer leaves that component out.
        if ((symmetryCase == 2 || symmetryCase == 4) && onY) {
            if (onYmax) (*onYmax)[i] = 0;
            if (onBoth) (*onBoth)[i] = 0;
        }
        if ((symmetryCase == 3 || symmetryCase == 4) && onX) {
            if (onXmax) (*onXmax)[i] = 0;
            if (onBoth) (*onBoth)[i] = 0;
        }
    });
}

// The reactions of the symmetry cut's own restraints (those the load vector
// adds for the case) are no support reactions of the slab: zeroed for its files.
void zeroCutReactions(const ResultStepState& s, int32_t symmetryCase, std::vector<double>& RV, std::vector<double>& RMy,
                      std::vector<double>& RMx) {
    // Nothing is restrained by a cut in case 1, so reactions on the outer edges stay as they are.
    if (symmetryCase == 1) return;
    forNodesOnSymmetryLines(s, [&](size_t i, bool onY, bool onX) {
        // A symmetric cut clears one rotational reaction. An antisymmetric one (5 and 6) clears
        // the vertical reaction and the other rotational one: on y = ymax case 2 clears RMx, case
        // 5 clears RV and RMy.
        if ((symmetryCase == 2 || symmetryCase == 4) && onY) RMx[i] = 0;
        if ((symmetryCase == 3 || symmetryCase == 4) && onX) RMy[i] = 0;
        if (symmetryCase == 5 && onY) RV[i] = RMy[i] = 0;
        if (symmetryCase == 6 && onX) RV[i] = RMx[i] = 0;
    });
}

}  // namespace

// One state shared by the whole step. readSlab replaces its contents for each slab, so a reference
// stays valid but the values behind it change with the next slab; anything needed longer has to be
// copied.
ResultStepState& resultStepState() {
    static ResultStepState state;
    return state;
}

// Sizes the sums for slabs 1 to nSlab with slot 0 unused, and clears what an earlier run left. A
// new vector of sums has to join this list, or indexing it by slab would run past its end.
void ControlSums::resize(int32_t nSlab) {
    for (auto* v : {&TotalLoad, &TotalContactForce, &MxLoads, &MxContact, &MyLoads, &MyContact, &RoundingShare,
                    &PileForce, &PileCurveForce, &LoadScale, &ContactScale, &MxLoadScale, &MxContactScale,
                    &MyLoadScale, &MyContactScale, &IterationMiss, &MxIterationMiss, &MyIterationMiss, &RemovalMiss,
                    &MxRemovalMiss, &MyRemovalMiss, &Extent})
        v->assign(static_cast<size_t>(nSlab) + 1, 0.0);
    // Starts with all balances in force; ComputeResults narrows the set for the slab's symmetry
    // case.
    Balances.assign(static_cast<size_t>(nSlab) + 1, kAllBalances);
    SpringsAfterLiftOff.assign(static_cast<size_t>(nSlab) + 1, 0);
}

// Explains to the user the state that springsAfterLiftOff detects: independent springs at the
// nodes in place of a continuous soil, with a modulus of zero where the slab has lifted.
const char* const kSpringsAfterLiftOffText =
    "بعد حذف ضغوط التلامس السالبة حُلّت البلاطة على نوابض مستقلة عند العقد (معاملات رد فعل التربة في .PW1، "
    "وهي صفر حيث انفصلت البلاطة عن التربة): لم يعد هبوط العقدة يتأثر بضغط التلامس عند العقد الأخرى كما في "
    "نموذج التربة المتصل";

// Tells whether the slab now stands on springs with some of them released. A failed read also
// gives false, so ComputeResults tests the exit state directly after the call.
bool springsAfterLiftOff(const std::string& slab, const ResultStepState& s, StepContext& form) {
    const int32_t m = slabOptions().MethodNo;
    // The listed methods are the ones this question is asked for. Without deflections there is
    // nothing to hold against the moduli.
    if (!(m == 1 || m == 2 || m == 5 || m == 6 || m == 7 || m == 17 || m == 18 || m == 19) || s.NodeDeflection.empty())
        return false;
    std::vector<double> ks;
    if (BasBW_Optimization::ReadNodeVector(slab + ".PW1", s.NodeCount, ks, s.NodeOrder, kShowFileName, &form) != 0)
        return false;
    for (int32_t n = 1; n <= s.NodeCount; ++n) {
        const auto i = static_cast<size_t>(n);
        // A node with modulus 0 that still moves has lost its soil. Where the deflection is 0 too,
        // the pair says nothing and the search goes on.
        if (ks.at(i) == 0 && s.NodeDeflection.at(i) != 0) return true;
    }
    return false;
}

// Chooses which equilibrium checks hold for the part that is modelled. A cut at y = ymax (case 2)
// drops the balance with arms in y, Mx; a cut at x = xmax (case 3) drops My; with both cuts (case
// 4) the vertical forces remain. Cases 1, 5 and 6 fall to the default and keep all three.
int32_t balancesOfCase(int32_t symmetryCase) {
    switch (symmetryCase) {
        case 2: return kBalanceV | kBalanceMy;
        case 3: return kBalanceV | kBalanceMx;
        case 4: return kBalanceV;
        default: return kAllBalances;
    }
}

// Estimates the share of the load by which the balance may miss through rounding alone: the
// machine epsilon, enlarged by how much stiffer the plate is than its soil and by the root of the
// number of unknowns. Zero means no estimate could be made.
double balanceRoundingShare(const ResultStepState& s, double V) {
    // Each of these may be absent for some method. GroupModulus has an unused slot 0, so a size
    // below 2 means no groups.
    if (s.NodeCount < 1 || s.NodalAreas.empty() || s.NodeDeflection.empty() || s.GroupModulus.size() < 2) return 0.0;
    double D = 0;
    for (size_t g = 1; g < s.GroupModulus.size(); ++g) {
        const double t = s.GroupThickness.at(g), nu = s.GroupPoissonRatio.at(g);
        // Plate rigidity, keeping the stiffest group. E = 3e7, t = 0.5 and nu = 0.2 give 3.75e6 /
        // 11.52, about 325521. A ratio of 1 or more is passed over, since the divisor would be
        // zero or negative.
        if (nu < 1) D = std::max(D, s.GroupModulus[g] * t * t * t / (12 * (1 - nu * nu)));
    }
    // Shortest element side of the net. It starts at infinity so that a net without a usable side
    // can be recognised below.
    double h = std::numeric_limits<double>::infinity();
    for (int32_t e = 1; e <= s.ElementCount; ++e) {
        const auto& nodes = s.ElementNodes[static_cast<size_t>(e)];
        const int32_t nc = s.ElementCorners[static_cast<size_t>(e)];
        for (int32_t k = 1; k <= nc; ++k) {
            const auto a = static_cast<size_t>(nodes[static_cast<size_t>(k)]);
            // The last corner joins back to the first, which closes the outline.
            const auto b = static_cast<size_t>(nodes[static_cast<size_t>(k == nc ? 1 : k + 1)]);
            const double side = std::hypot(s.NodeX.at(a) - s.NodeX.at(b), s.NodeY.at(a) - s.NodeY.at(b));
            // A side of no length, from a repeated corner, would make D / h^2 infinite.
            if (side > 0) h = std::min(h, side);
        }
    }
    double sumW = 0;
    for (int32_t n = 1; n <= s.NodeCount; ++n) sumW += std::fabs(s.NodeDeflection.at(static_cast<size_t>(n)));
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(D > 0) || !std::isfinite(h) || !(sumW > 0) || !(std::fabs(V) > 0)) return 0.0;
    // The plate's stiffness at the finest spacing against the soil's mean stiffness per node. With
    // D = 325521, h = 1, V = 10000 and deflections adding up to 1, the ratio is about 32.6.
    const double slabStiffness = D / (h * h), soilStiffness = std::fabs(V) / sumW;
    // 16: the diagonal of a plate element's deflection row over D / h^2 and a margin for the sums.
    const double n = 3.0 * s.NodeCount;
    // With 100 nodes n is 300, and a ratio of 32.6 gives 16 * 17.32 * 2.22e-16 * 32.6, about 2e-12
    // of the load.
    return 16 * std::sqrt(n) * std::numeric_limits<double>::epsilon() * slabStiffness / soilStiffness;
}

// Chooses between internal forces taken at the element corners (true) and one mean per element
// (false). The setting is a preference, not data of the project, so a file that is absent or
// cannot be read yields true and does not fail the step.
bool ReadForcesAtNodesOption() {
    // The data editor writes the file to the user's folder.
    const std::string path = plat::settingsFileForRead("Preferen.dat", solverProject().ProgrDir);
    if (!plat::fileExists(path)) return true;
    solver::setProd(path);
    try {
        if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kNoWindow, nullptr) != 0) return true;
        plat::TextFileReader& in = GLOBAL::dataFile(1).in();
        // The values are read by position: a Single and two Booleans stand before the wanted one
        // and must be consumed in this order.
        in.inputSingle();
        in.inputBoolean();
        in.inputBoolean();
        const bool option = in.inputBoolean();
        GLOBAL::CloseDataFile(1);
        return option;
    } catch (const std::exception& e) {
        // The error is handed on for reporting, and the step continues with the default.
        GLOBAL::HandleStepError(e);
        return true;
    }
}

// Loads the spring supports of a slab with their nodes in solver numbering. Returns 0 on success
// and -1 on failure; the caller's count and vectors are assigned at the very end, so a failure or
// a throw leaves them as they were.
int ReadSpringSupports(const std::string& slab, int32_t& SpringCount, std::vector<int32_t>& SpringNodes,
                       std::vector<double>& SpringConstants, const std::vector<int32_t>& NodeOrder,
                       StepContext* form) {
    const std::string path = dataPath(slab + ".P35");
    solver::setProd(path);
    // Opened and closed again just to find out whether the file can be had, with the usual message
    // if not. The codec below reads it by path.
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kShowFileName, form) != 0) {
        // Without a form the exit state is set here, so that the failure still reaches callers
        // that look at the state.
        if (!form) setExitState(SolvingState::ExitWithoutSaving);
        return -1;
    }
    GLOBAL::CloseDataFile(1);
    // A spring file that does not pass as current must not enter the results, so the step ends
    // instead of reading it.
    if (!matrices::springFileCurrent(path)) {
        setExitState(SolvingState::ExitWithoutSaving);
        return -1;
    }
    // The codec of ".P35" bounds its count by the file.
    const kalfiles::SpringFileData data = kalfiles::readSprings(path, kalfiles::SupportVariant::Slab);
    const auto n = static_cast<int32_t>(data.springs.size());
    std::vector<int32_t> nodes(static_cast<size_t>(n) + 1, 0);
    // Three slots per spring after an unused slot 0: spring i fills 3i - 2, 3i - 1 and 3i, so
    // spring 2 fills 4, 5 and 6. ComputeSpringReactions keeps its reactions in the same layout.
    std::vector<double> k(3 * static_cast<size_t>(n) + 1, 0.0);
    for (int32_t i = 1; i <= n; ++i) {
        const kalfiles::SpringRecord& r = data.springs[static_cast<size_t>(i - 1)];
        nodes[static_cast<size_t>(i)] = r.node;
        k[3 * static_cast<size_t>(i) - 2] = r.vertical;
        k[3 * static_cast<size_t>(i) - 1] = r.rotationX;
        k[3 * static_cast<size_t>(i)] = r.rotationY;
    }
    // Renumbered before anything is handed over; a node outside the net throws here, while the
    // caller's data are still unchanged.
    for (int32_t i = 1; i <= n; ++i)
        nodes[static_cast<size_t>(i)] = solverNode(NodeOrder, nodes[static_cast<size_t>(i)], path);
    SpringCount = n;
    SpringNodes = std::move(nodes);
    SpringConstants = std::move(k);
    return 0;
}

namespace {

// The corner moments of a discrete Kirchhoff triangle are its linear moments
// carried out to the corners: where the moments peak they come out too high
// at a corner of 45 degrees and about right at a right angle, so that their
// mean at a node depends on how the triangles meet there (on alternating
// diagonals too high where eight meet, too low where four do). At a node
// among triangles only, the moments are instead those of the quadratic that
// fits the triangles' moments at the middles of their sides (the points the
// stiffness is integrated at). On a cut of the part the triangles' mirror
// images complete the patch, as the whole slab has it: a mirror keeps mx and
// my and turns mxy over on a symmetric cut (cases 2 to 4), the other way
// round on an antisymmetric one (5 and 6).
void recoverMomentsAmongTriangles(const ResultStepState& s, const std::vector<CornerForces>& corner,
                                  int32_t symmetryCase, NodalForces& f) {
    const auto nk = static_cast<size_t>(s.NodeCount) + 1;
    // The elements meeting at each node. An element with a repeated corner would be listed there
    // once per occurrence.
    std::vector<std::vector<int32_t>> at(nk);
    for (int32_t e = 1; e <= s.ElementCount; ++e) {
        const auto ee = static_cast<size_t>(e);
        for (int32_t k = 1; k <= s.ElementCorners[ee]; ++k)
            at[static_cast<size_t>(s.ElementNodes[ee][static_cast<size_t>(k)])].push_back(e);
    }
    // Marks nodes on lines that really are cuts for this case. The edges at xmax and ymax are
    // flagged in every case, but a free edge has no mirror image.
    std::vector<char> cutY(nk, 0), cutX(nk, 0);
    double xmax = 0, ymax = 0;
    forNodesOnSymmetryLines(s, [&](size_t i, bool onY, bool onX) {
        cutY[i] = onY && (symmetryCase == 2 || symmetryCase == 4 || symmetryCase == 5);
        cutX[i] = onX && (symmetryCase == 3 || symmetryCase == 4 || symmetryCase == 6);
        // Remembers where the line lies, for the reflections below. Any node found on it serves,
        // as they agree within the tolerance.
        if (onY) ymax = s.NodeY[i];
        if (onX) xmax = s.NodeX[i];
    });
    // Signs that a reflection gives mx, my and mxy. Symmetric: (1, 1, -1); antisymmetric: (-1, -1,
    // 1).
    const bool odd = symmetryCase == 5 || symmetryCase == 6;
    const std::array<double, 3> mirror = odd ? std::array<double, 3>{-1, -1, 1} : std::array<double, 3>{1, 1, -1};
    std::vector<std::pair<int32_t, int32_t>> sides;  // the other node, the triangles along it
    std::vector<std::array<double, 2>> points;
    std::vector<std::array<double, 3>> values;
    for (size_t n = 1; n < nk; ++n) {
        // One quadrilateral at the node is enough to leave it out; it then keeps the mean that
        // nodalInternalForces has already stored.
        bool inside = !at[n].empty();
        for (int32_t e : at[n]) inside = inside && s.ElementCorners[static_cast<size_t>(e)] == 3;
        if (!inside) continue;
        // Counts, for each neighbour of the node, how many of its triangles share the side to it.
        // A node ringed by four triangles has four such sides, each counted twice.
        sides.clear();
        for (int32_t e : at[n])
            for (int32_t k = 1; k <= 3; ++k) {
                const int32_t m = s.ElementNodes[static_cast<size_t>(e)][static_cast<size_t>(k)];
                if (static_cast<size_t>(m) == n) continue;
                auto it = std::find_if(sides.begin(), sides.end(), [m](const auto& p) { return p.first == m; });
                if (it == sides.end()) sides.push_back({m, 1});
                else ++it->second;
            }
        // Inside: every side from the node between two of its triangles, but
        // the sides along a cut.
        for (const auto& [m, count] : sides) {
            const auto mm = static_cast<size_t>(m);
            const bool alongCut = (cutY[n] && cutY[mm]) || (cutX[n] && cutX[mm]);
            // A side with a single triangle lies on an edge or at an opening, unless it runs along
            // a cut, where the mirror image supplies the second one. A free edge node has points
            // on one side of it only, so it keeps its mean.
            inside = inside && (count == 2 || (count == 1 && alongCut));
        }
        if (!inside) continue;
        points.clear();
        values.clear();
        for (int32_t e : at[n]) {
            const auto& nodes = s.ElementNodes[static_cast<size_t>(e)];
            const CornerForces& c = corner[static_cast<size_t>(e)];
            // The three sides of the triangle. The moments are linear over it, so the value at the
            // middle of a side is the mean of its two corners. A side shared by two triangles
            // gives two entries at one point, each with its own triangle's value.
            for (size_t i = 0; i < 3; ++i) {
                const size_t j = (i + 1) % 3;
                const auto a = static_cast<size_t>(nodes[i + 1]), b = static_cast<size_t>(nodes[j + 1]);
                const double x = 0.5 * (s.NodeX.at(a) + s.NodeX.at(b)), y = 0.5 * (s.NodeY.at(a) + s.NodeY.at(b));
                const std::array<double, 3> v{0.5 * (c.mx[i] + c.mx[j]), 0.5 * (c.my[i] + c.my[j]),
                                              0.5 * (c.mxy[i] + c.mxy[j])};
                const std::array<double, 3> w{mirror[0] * v[0], mirror[1] * v[1], mirror[2] * v[2]};
                points.push_back({x, y});
                values.push_back(v);
                // Reflection in the line y = ymax: with ymax = 10 a point at y = 9.5 gets its
                // image at 10.5, carrying the values with the mirror's signs.
                if (cutY[n]) points.push_back({x, 2 * ymax - y}), values.push_back(w);
                if (cutX[n]) points.push_back({2 * xmax - x, y}), values.push_back(w);
                // Where the cuts cross, the fourth quadrant is reflected twice. The signs are all
                // 1 or -1, so they cancel and the values return unchanged.
                if (cutX[n] && cutY[n]) points.push_back({2 * xmax - x, 2 * ymax - y}), values.push_back(v);
            }
        }
        std::array<double, 3> m{};
        // If no quadratic can be fitted to the points, the node keeps its mean. Shears are not
        // touched here at all.
        if (!quadraticPatchValue(s.NodeX.at(n), s.NodeY.at(n), points, values, m)) continue;
        f.mx[n] = m[0];
        f.my[n] = m[1];
        f.mxy[n] = m[2];
    }
}

}  // namespace

// Turns element forces into one value per node: corner values are summed at the nodes and divided
// by how many were added. Nodes among triangles then get their fitted moments, and last come the
// zeros that the symmetry case demands. Groups and deflections must already be in the state.
NodalForces nodalInternalForces(const ResultStepState& s, bool atCorners, int32_t symmetryCase) {
    const auto nk = static_cast<size_t>(s.NodeCount) + 1;
    NodalForces f;
    for (auto* v : {&f.mx, &f.my, &f.mxy, &f.Qx, &f.Qy}) v->assign(nk, 0.0);
    std::vector<int32_t> count(nk, 0);
    std::vector<CornerForces> triangleCorners;
    // The corner moments are kept only for the later fit, which is not made when element means are
    // wanted.
    if (atCorners) triangleCorners.resize(static_cast<size_t>(s.ElementCount) + 1);
    bool anyTriangle = false;
    const int32_t groups = static_cast<int32_t>(s.GroupModulus.size()) - 1;
    for (int32_t e = 1; e <= s.ElementCount; ++e) {
        const int32_t g = s.ElementGroupOfElement[static_cast<size_t>(e)];
        // Checked before the group properties are indexed. Slot 0 is unused, so a modulus vector
        // of size 4 allows groups 1 to 3.
        if (g < 1 || g > groups)
            throw plat::VbError(plat::kErrSubscriptOutOfRange, "العنصر " + std::to_string(e) + " له المجموعة " +
                                                                   std::to_string(g) + " من أصل " + std::to_string(groups));
        const auto gi = static_cast<size_t>(g);
        CornerForces c = elementForces(s, e, s.GroupThickness[gi], s.GroupModulus[gi], s.GroupPoissonRatio[gi]);
        const int32_t nc = s.ElementCorners[static_cast<size_t>(e)];
        if (atCorners && nc == 3) {
            triangleCorners[static_cast<size_t>(e)] = c;
            anyTriangle = true;
        }
        // Spreads the element's mean over its corners, so the nodal sums below need no second
        // path. Corner values 4, 8, 6 and 2 all become 5.
        if (!atCorners) {
            for (auto* q : {&c.mx, &c.my, &c.mxy, &c.Qx, &c.Qy}) {
                double sum = 0;
                for (int32_t k = 0; k < nc; ++k) sum += (*q)[static_cast<size_t>(k)];
                for (int32_t k = 0; k < nc; ++k) (*q)[static_cast<size_t>(k)] = sum / nc;
            }
        }
        for (int32_t k = 0; k < nc; ++k) {
            const auto n = static_cast<size_t>(s.ElementNodes[static_cast<size_t>(e)][static_cast<size_t>(k + 1)]);
            const auto kk = static_cast<size_t>(k);
            f.mx[n] += c.mx[kk];
            f.my[n] += c.my[kk];
            f.mxy[n] += c.mxy[kk];
            f.Qx[n] += c.Qx[kk];
            f.Qy[n] += c.Qy[kk];
            ++count[n];
        }
    }
    for (int32_t n = 1; n <= s.NodeCount; ++n) {
        const auto i = static_cast<size_t>(n);
        // A node that no element uses has received nothing, and its mean would be 0 / 0.
        if (count[i] == 0)
            throw plat::VbError(plat::kErrDivisionByZero,
                                BasBW_Optimization::nodeOfNoElementText(n) + "، فلا قوى داخلية عندها");
        for (auto* v : {&f.mx, &f.my, &f.mxy, &f.Qx, &f.Qy}) (*v)[i] /= count[i];
    }
    // Must follow the averaging, whose values it replaces, and come before the zeroing below,
    // which would otherwise be overwritten at nodes on a cut.
    if (anyTriangle) recoverMomentsAmongTriangles(s, triangleCorners, symmetryCase, f);
    // On y = ymax: Qy and mxy vanish; on x = xmax: Qx and mxy.
    zeroOnSymmetryLines(s, symmetryCase, &f.Qy, &f.Qx, &f.mxy);
    // On an antisymmetric cut w is 0 and odd across it: mx, my and the shear
    // along the cut vanish (Qx on y = ymax, Qy on x = xmax).
    if (symmetryCase == 5) {
        // Case 2 is passed on purpose: it selects the line y = ymax, which is also the cut of case
        // 5. Passing 5 itself would clear nothing.
        zeroOnSymmetryLines(s, 2, &f.mx, nullptr, &f.my);
        zeroOnSymmetryLines(s, 2, &f.Qx, nullptr, nullptr);
    } else if (symmetryCase == 6) {
        // In the same way case 3 stands for the line x = xmax, the cut of case 6.
        zeroOnSymmetryLines(s, 3, nullptr, &f.mx, &f.my);
        zeroOnSymmetryLines(s, 3, nullptr, &f.Qy, nullptr);
    }
    return f;
}

// Loads the group properties, computes the nodal forces and writes ".PH3" to ".PH7". The
// properties remain in the shared state, where ComputeSupportReactions and balanceRoundingShare
// use them, so this has to run before both.
void ComputeNodalInternalForces(const std::string& slab, StepContext& form) {
    ResultStepState& s = resultStepState();
    form.showWaitText("تحديد القوى الداخلية!");
    const bool atCorners = ReadForcesAtNodesOption();
    if (slabOptions().MethodNo == 16) {
        // Grid beams: the plates carry no moments; every group is a zero group.
        int32_t groups = 1;
        // The vectors must reach the highest group number in use, or nodalInternalForces would
        // refuse the element.
        for (int32_t e = 1; e <= s.ElementCount; ++e)
            groups = std::max(groups, s.ElementGroupOfElement[static_cast<size_t>(e)]);
        for (auto* v : {&s.GroupThickness, &s.GroupModulus, &s.GroupPoissonRatio})
            v->assign(static_cast<size_t>(groups) + 1, 0.0);
    } else {
        int32_t n = 0;
        Vector1 E, nu, T;
        if (GLOBAL::ReadElementGroups(dataPath(slab), n, E, nu, T, kNoWindow, nullptr) != 0) return fail();
        s.GroupModulus = E;
        s.GroupPoissonRatio = nu;
        s.GroupThickness = T;
    }
    // A stop asked for by the user leaves here before any result file is written.
    if (solver::activateDoEvents(&form)) return;
    form.showWaitText("تحديد متوسط القوى الداخلية على العقد!");
    NodalForces f = nodalInternalForces(s, atCorners, slabOptions().ISymtery);
    if (solver::activateDoEvents(&form)) return;
    // The order vector goes along because the forces are in solver numbering and the files are
    // kept by the net's nodes.
    BasBW_Optimization::WriteResultNodeVectors({{slab + ".PH3", &f.mx},
                                                {slab + ".PH4", &f.my},
                                                {slab + ".PH5", &f.mxy},
                                                {slab + ".PH6", &f.Qx},
                                                {slab + ".PH7", &f.Qy}},
                                               s.NodeCount, s.NodeOrder);
    solver::activateDoEvents(&form);
}

// Computes the end forces of all girders first and opens ".GH1" afterwards, so a girder with a bad
// group number throws before the old file is replaced.
void ComputeGirderForces(const std::string& slab, StepContext& form) {
    const ResultStepState& s = resultStepState();
    form.showWaitText("تحديد القوى الداخلية!");
    Girders g;
    if (!readGirders(slab, g, form)) return fail();
    std::vector<GirderForces> forces(static_cast<size_t>(g.NEGrid) + 1);
    for (int32_t i = 1; i <= g.NEGrid; ++i) {
        const auto ii = static_cast<size_t>(i);
        const auto a = static_cast<size_t>(g.NodeStart[ii]), b = static_cast<size_t>(g.NodeEnd[ii]);
        // Works from the end displacements together with the girder's own line load; the
        // displacements alone would miss what the load adds between the nodes.
        forces[ii] = girderEndForces(g.EI(i), g.GJ(i), s.NodeX.at(a), s.NodeY.at(a), s.NodeX.at(b), s.NodeY.at(b),
                                     girderDisplacements(s, g.NodeStart[ii], g.NodeEnd[ii]), g.QL[ii]);
    }
    const std::string path = dataPath(slab + ".GH1");
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, kNoWindow, nullptr);
    plat::TextFileWriter& out = GLOBAL::dataFile(1).out();
    out.writeLong(g.NEGrid).endLine();
    for (int32_t i = 1; i <= g.NEGrid; ++i) {
        const auto ii = static_cast<size_t>(i);
        const GirderForces& f = forces[ii];
        // The numbers of the file, not the solver's, so that the result can be matched to the
        // girder data.
        out.writeLong(g.FileStart[ii]).endLine();
        out.writeLong(g.FileEnd[ii]).endLine();
        // Five lines per girder in a fixed order: torsion, bending at start and end, shear at
        // start and end. Whoever reads the file depends on it.
        for (double v : {f.Mt, f.MbStart, f.MbEnd, f.QsStart, f.QsEnd}) out.writeSingle(static_cast<float>(v)).endLine();
    }
    GLOBAL::CloseDataFile(1);
    solver::activateDoEvents(&form);
}

// Reaction of a spring support as its stiffness times the movement of its node, for the deflection
// and both rotations. A deflection of 0.002 on a stiffness of 5000 gives 10.
void ComputeSpringReactions(const std::string& slab, Reactions& r, StepContext& form) {
    const ResultStepState& s = resultStepState();
    form.showWaitText("تحديد ردود الأفعال!");
    std::vector<double> k;
    if (ReadSpringSupports(slab, r.SpringCount, r.SpringNodes, k, s.NodeOrder, &form) != 0) {
        // Leaves no springs behind, so later loops over r.SpringCount do nothing.
        r.SpringCount = 0;
        return;
    }
    r.SpringReactions.assign(3 * static_cast<size_t>(r.SpringCount) + 1, 0.0);
    for (int32_t j = 1; j <= r.SpringCount; ++j) {
        const auto m = static_cast<size_t>(r.SpringNodes[static_cast<size_t>(j)]);
        const auto p = 3 * static_cast<size_t>(j);
        // Slots p - 2, p - 1 and p follow the order of the node's unknowns;
        // ComputeSupportReactions subtracts them from the load vector on that footing.
        r.SpringReactions[p - 2] = s.NodeDeflection.at(m) * k[p - 2];
        r.SpringReactions[p - 1] = s.NodeRotationY.at(m) * k[p - 1];
        r.SpringReactions[p] = s.NodeRotationX.at(m) * k[p];
    }
}

namespace {

// The nonlinear piled raft's piles are one state: the force of each pile's
// spring on the slab is the head force its line gave (".PEI"). Both come from
// the same moduli and settlements, through the Singles of ".PW1" and ".PG1".
void requireOnePileState(const std::string& slab, Reactions& r, StepContext& form) {
    const std::string path = dataPath(slab + ".PEI");
    solver::setProd(path);
    // Opened to report a missing file in the usual way, then closed; the codec reads by path.
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kShowFileName, &form) != 0) return fail();
    GLOBAL::CloseDataFile(1);
    const std::vector<kalfiles::PileResult> pei = kalfiles::readPileResults(plat::resolvePath(path), r.PileCount);
    double largest = 0;
    // Sums the head forces of the pile curves. ComputeResults passes the total on as
    // PileCurveForce beside the force from the springs.
    r.PileCurveForce = 0;
    for (const kalfiles::PileResult& p : pei) {
        largest = std::max(largest, std::fabs(p.headForce));
        r.PileCurveForce += p.headForce;
    }
    for (int32_t p = 1; p <= r.PileCount; ++p) {
        const double spring = r.PileForces[static_cast<size_t>(p)], line = pei[static_cast<size_t>(p - 1)].headForce;
        // Allowance for values that went through Singles: 32 float epsilons, about 3.8e-6, of the
        // larger force plus a thousandth of the largest pile force. Two forces near 1000 with a
        // largest of 2000 may differ by about 0.0038. The second part keeps a pile with almost no
        // force from being judged against almost nothing.
        const double allowed = 32 * std::numeric_limits<float>::epsilon() * (std::max(std::fabs(spring), std::fabs(line)) +
                                                                          1e-3 * largest);
        // A head force that is not finite never passes, whatever the difference.
        if (std::isfinite(line) && std::fabs(spring - line) <= allowed) continue;
        const UnitSettings& u = unitSettings();
        // Forces are kept in kN and shown in the user's unit.
        auto force = [&u](double kN) {
            return BasUnits::FormatComputed(kN * u.Unit_Force1Factor, "") + " " + u.Unit_Force1Symb;
        };
        throw plat::VbError(plat::kErrDamagedFile,
                            "البلاطة " + slab + ": الخازوق " + std::to_string(p) + " يحمل من البلاطة " + force(spring) +
                                "، وقوته في ملف نتائج الخوازيق " + force(line) +
                                ": ليستا نتيجة حل واحد، ويجب إعادة التحليل غير الخطي للبلاطة الخازوقية",
                            path);
    }
}

}  // namespace

// Finds the force of each pile on the slab. Depending on the method it is read from a file or
// formed as a stiffness times the deflection at the pile's node. For the nonlinear piled raft it
// is then compared with the pile curves' own results.
void ComputePileReactions(const std::string& slab, Reactions& r, StepContext& form) {
    const ResultStepState& s = resultStepState();
    const int32_t method = slabOptions().MethodNo;
    form.showWaitText("تحديد ردود الأفعال!");
    std::vector<matrices::PileNode> piles;
    if (!matrices::readPileNodes(slab, s.NodeOrder, piles, &form)) return fail();
    const auto np = static_cast<int32_t>(piles.size());
    Vector1 values;
    const bool nonlinear = slabOptions().BlnPiledRaftNonlinear;
    // The nonlinear raft has its pile springs among the nodal moduli of ".PW1", so this vector
    // runs by node and not by pile.
    if (nonlinear &&
        BasBW_Optimization::ReadNodeVector(slab + ".PW1", s.NodeCount, values, s.NodeOrder, kShowFileName, &form) != 0)
        return fail();
    // These vectors run by pile: method 4 reads finished forces, methods 8 and 9 read stiffnesses
    // that still need the deflection.
    if (method == 4 || method == 8 || method == 9) {
        int32_t n = np;
        if (GLOBAL::ReadVector(slab + (method == 4 ? ".QPF" : ".FKP"), n, values, kShowFileName, &form, false) != 0)
            return fail();
    }
    r.PileCount = np;
    // Cleared to zero, so a method without a rule below reports piles that carry nothing.
    r.PileNodes.assign(static_cast<size_t>(np) + 1, 0);
    r.PileForces.assign(static_cast<size_t>(np) + 1, 0.0);
    for (int32_t p = 1; p <= np; ++p) {
        const auto pp = static_cast<size_t>(p);
        const int32_t m = piles[pp - 1].node;
        r.PileNodes[pp] = m;
        // Methods without deformations leave the deflections empty; zero is used in their place.
        const double w = s.NodeDeflection.empty() ? 0.0 : s.NodeDeflection.at(static_cast<size_t>(m));
        // The nonlinear piled raft: the force of the pile's spring on its node.
        if (nonlinear) r.PileForces[pp] = values.at(static_cast<size_t>(m)) * w * s.NodalAreas.at(static_cast<size_t>(m));
        else if (method == 4) r.PileForces[pp] = values[pp];
        else if (method == 3) r.PileForces[pp] = piles[pp - 1].typeStiffness * w;
        else if (method == 8 || method == 9) r.PileForces[pp] = values[pp] * w;
    }
    // Done last, since the comparison needs the forces of all piles.
    if (nonlinear) requireOnePileState(slab, r, form);
}

// Gets each restrained unknown's reaction from equilibrium: everything applied to it, less what
// the stiffness of the plate elements and girders carries at the solved displacements. The
// springs, piles and contact pressures count as applied forces, so their reactions must be in r,
// and the pressures in the state, before this runs.
void ComputeSupportReactions(const std::string& slab, Reactions& r, StepContext& form) {
    const ResultStepState& s = resultStepState();
    const SlabOptions& o = slabOptions();
    form.showWaitText("تحديد ردود الأفعال!");
    int32_t NF = 0;
    std::vector<int32_t> dofs;
    Vector1 prescribed;
    if (GLOBAL::ReadNodalPointLoads(slab, NF, dofs, prescribed, kShowFileName, &form) != 0) return fail();
    // Without restrained unknowns there are no reactions, and the matrices need not be formed.
    if (NF == 0) return;
    Girders g;
    if (o.BlnSlabWithGirders) {
        if (!readGirders(slab, g, form)) return fail();
        if (solver::activateDoEvents(&form)) return;
    }
    const int32_t Nk = s.NodeCount, NE = s.ElementCount, N3 = 3 * Nk;
    // ".PC5" holds three load terms per node followed by one distributed load per element. With 4
    // nodes and 1 element, slots 1 to 12 are nodal and slot 13 is the element's.
    int32_t total = N3 + NE;
    Vector1 pc5;
    if (GLOBAL::ReadVector(slab + ".PC5", total, pc5, kShowFileName, &form, false) != 0) return fail();
    vorna::Vector P(N3);
    for (int32_t i = 1; i <= N3; ++i) P(i) = pc5[static_cast<size_t>(i)];

    for (int32_t j = 1; j <= r.SpringCount; ++j) {
        const int32_t m = r.SpringNodes[static_cast<size_t>(j)];
        // A spring pushes against the load, so its force is taken off. The three unknowns of node
        // m are 3m - 2, 3m - 1 and 3m.
        for (int32_t a = 0; a < 3; ++a) P(3 * m - 2 + a) -= r.SpringReactions[3 * static_cast<size_t>(j) - 2 + a];
    }
    // A pile acts on the deflection alone, the first unknown of its node.
    for (int32_t p = 1; p <= r.PileCount; ++p)
        P(3 * r.PileNodes[static_cast<size_t>(p)] - 2) -= r.PileForces[static_cast<size_t>(p)];
    // The conventional method's plate was solved under the element loads less
    // the corner mean of the given pressure: its reactions take the same loads.
    const bool givenPressure = o.MethodNo == 4 && !o.BlnPiledRaft;
    Vector1 given, gx, gy;
    if (givenPressure) {
        if (GLOBAL::ReadNodalAreas(slab, Nk, given, gx, gy, kShowFileName, &form) != 0) return fail();
        for (int32_t e = 1; e <= NE; ++e) {
            const int32_t nc = s.ElementCorners[static_cast<size_t>(e)];
            double sum = 0;
            for (int32_t a = 1; a <= nc; ++a)
                sum += given.at(static_cast<size_t>(s.ElementNodes[static_cast<size_t>(e)][static_cast<size_t>(a)]));
            // Corner pressures of 80, 100, 120 and 100 have the mean 100, so an element load of
            // 150 enters as 50. The change stays in this local copy; ComputeResults reads the file
            // again for its own sums.
            pc5[static_cast<size_t>(N3 + e)] -= sum / nc;
        }
    } else if (!noContactTerms(o)) {
        // Other methods with contact carry the soil's force at the nodes as pressure times nodal
        // area. Methods without contact terms skip this, as their vectors are empty.
        for (int32_t n = 1; n <= Nk; ++n) {
            const auto i = static_cast<size_t>(n);
            P(3 * n - 2) -= s.ContactPressures.at(i) * s.NodalAreas.at(i);
        }
    }

    vorna::FEM_Class fem;
    vorna::Vector BE, XE(4), YE(4);
    vorna::IntVector Node(4);
    // Loads the corners of element e into Node, XE and YE. The three are shared, so what they hold
    // belongs to the latest call; it must be repeated before another element's matrix is formed.
    auto cornerArrays = [&](int32_t e) {
        int nc = s.ElementCorners[static_cast<size_t>(e)];
        for (int a = 1; a <= nc; ++a) {
            Node(a) = s.ElementNodes[static_cast<size_t>(e)][static_cast<size_t>(a)];
            XE(a) = s.NodeX[static_cast<size_t>(Node(a))];
            YE(a) = s.NodeY[static_cast<size_t>(Node(a))];
        }
        return nc;
    };
    for (int32_t e = 1; e <= NE; ++e) {
        int nc = cornerArrays(e);
        fem.SetElementLoadVector(BE, pc5[static_cast<size_t>(N3 + e)], nc, XE, YE);
        // Adds the element's distributed load to the unknowns of its corners.
        fem.GlobalLoadVector(P, BE, 3, nc, Node);
    }
    // Without girders NEGrid is 0 and this loop is empty. With them, their line loads join the
    // load vector in the slab's directions.
    for (int32_t i = 1; i <= g.NEGrid; ++i) {
        const auto ii = static_cast<size_t>(i);
        vorna::Matrix TR;
        vorna::Vector UG;
        double F1, F2, ALE, SI, CO, S2, C2, CS;
        const auto a = static_cast<size_t>(g.NodeStart[ii]), b = static_cast<size_t>(g.NodeEnd[ii]);
        fem.TransformationMatrix(TR, s.NodeX.at(b) - s.NodeX.at(a), s.NodeY.at(b) - s.NodeY.at(a), g.EI(i), g.GJ(i),
                                 F1, F2, ALE, SI, CO, S2, C2, CS);
        fem.BeamLoadVector(UG, TR, g.QL[ii], ALE);
        vorna::IntVector ends{g.NodeStart[ii], g.NodeEnd[ii]};
        fem.GlobalLoadVector(P, UG, 3, 2, ends);
    }

    r.SupportCount = NF;
    r.SupportDofs = dofs;
    // Starts at zero, which is what a restraint with an unusable number keeps.
    r.SupportReactions.assign(static_cast<size_t>(NF) + 1, 0.0);
    const int32_t groups = static_cast<int32_t>(s.GroupModulus.size()) - 1;
    // The elements at each node, ascending.
    std::vector<int32_t> atNodeStart(static_cast<size_t>(Nk) + 2, 0), atNode;
    // Two passes build a compact list. The first counts elements per node, the second turns counts
    // into start positions and fills. Node n then owns the entries from atNodeStart[n] up to, not
    // including, atNodeStart[n + 1]. With two elements at node 1 and one at node 2 the starts are
    // 0, 2 and 3.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int32_t> fill;
        if (pass == 1) {
            for (size_t n = 1; n < atNodeStart.size(); ++n) atNodeStart[n] += atNodeStart[n - 1];
            atNode.resize(static_cast<size_t>(atNodeStart[static_cast<size_t>(Nk) + 1]));
            // The filling advances this copy; the starts themselves must stay for the lookups
            // afterwards.
            fill = atNodeStart;
        }
        for (int32_t e = 1; e <= NE; ++e) {
            const auto& nodes = s.ElementNodes[static_cast<size_t>(e)];
            const int32_t nc = s.ElementCorners[static_cast<size_t>(e)];
            for (int32_t q = 1; q <= nc; ++q) {
                const int32_t n = nodes[static_cast<size_t>(q)];
                bool again = n < 1 || n > Nk;
                // An element that repeats a corner is entered once at that node. Otherwise its
                // stiffness would be added twice below.
                for (int32_t q0 = 1; q0 < q && !again; ++q0) again = nodes[static_cast<size_t>(q0)] == n;
                if (again) continue;
                // Counted one slot further on, so that the running sum leaves the start of node n
                // in slot n.
                if (pass == 0) ++atNodeStart[static_cast<size_t>(n) + 1];
                else atNode[static_cast<size_t>(fill[static_cast<size_t>(n)]++)] = e;
            }
        }
    }
    for (int32_t k = 1; k <= NF; ++k) {
        const int32_t dof = dofs[static_cast<size_t>(k)];
        if (dof < 1 || dof > N3) continue;
        // Splits an unknown into its node and direction: 8 gives node 3 and direction 2, since (8
        // + 2) / 3 = 3 and 8 - 6 = 2. Direction 1 is the deflection.
        const int32_t n = (dof + 2) / 3, a = dof - 3 * (n - 1);
        double f = 0;
        for (int32_t i = atNodeStart[static_cast<size_t>(n)]; i < atNodeStart[static_cast<size_t>(n) + 1]; ++i) {
            const int32_t e = atNode[static_cast<size_t>(i)];
            int32_t c = 0;
            const int32_t nc = s.ElementCorners[static_cast<size_t>(e)];
            for (int32_t q = 1; q <= nc; ++q)
                if (s.ElementNodes[static_cast<size_t>(e)][static_cast<size_t>(q)] == n) c = q;
            if (c == 0) continue;
            const int32_t gr = s.ElementGroupOfElement[static_cast<size_t>(e)];
            if (gr < 1 || gr > groups)
                throw plat::VbError(plat::kErrSubscriptOutOfRange, "العنصر " + std::to_string(e) + " له المجموعة " +
                                                                       std::to_string(gr) + " من أصل " + std::to_string(groups));
            // Refreshes the shared corner arrays for this element; both the matrix and the product
            // below read them.
            int nn = cornerArrays(e);
            vorna::Matrix Ke;
            const auto gi = static_cast<size_t>(gr);
            fem.SetElementStiffnessMatrix(Ke, s.GroupModulus[gi], s.GroupThickness[gi], s.GroupPoissonRatio[gi], nn, XE,
                                          YE);
            for (int32_t q = 1; q <= nn; ++q)
                for (int32_t b = 1; b <= 3; ++b)
                    f += Ke(3 * (c - 1) + a, 3 * (q - 1) + b) *
                         s.DeformationVector.at(3 * static_cast<size_t>(Node(q)) - 3 + static_cast<size_t>(b));
        }
        for (int32_t i = 1; i <= g.NEGrid; ++i) {
            const auto ii = static_cast<size_t>(i);
            // End 1 owns rows 1 to 3 of the girder's matrix and end 2 rows 4 to 6. Girders that do
            // not touch the node are skipped.
            const int32_t l = g.NodeStart[ii] == n ? 1 : (g.NodeEnd[ii] == n ? 2 : 0);
            if (l == 0) continue;
            const vorna::Matrix ST = girderStiffness(s, g, i);
            const auto u = girderDisplacements(s, g.NodeStart[ii], g.NodeEnd[ii]);
            for (int32_t q = 1; q <= 6; ++q) f += ST(3 * (l - 1) + a, q) * u[static_cast<size_t>(q - 1)];
        }
        // The part of the applied load that neither plate nor girders take is held by the
        // restraint. A load of 500 with 380 carried leaves a reaction of 120.
        r.SupportReactions[static_cast<size_t>(k)] = P(dof) - f;
    }
    solver::activateDoEvents(&form);
}

namespace {

// The contact pressures of the control sums with every digit the solution had:
// ".PH2" holds Singles, so where the pressures follow from the solver's own
// files they are formed again from them (springs: ks w less the relative loads,
// none at the piles; the conventional method: the given linear pressure).
bool fullContactPressures(const std::string& slab, ResultStepState& s, StepContext& form) {
    // Called at the end of readSlab, since it may need the deflections and nodal areas. Other
    // methods return with the pressures of ".PH2" as read.
    const SlabOptions& o = slabOptions();
    const int32_t method = o.MethodNo;
    const int32_t Nk = s.NodeCount;
    if (method == 4 && !o.BlnPiledRaft) {
        // Replaces the pressures read from ".PH2" with the given ones. The vector is taken without
        // renumbering, as a solver file.
        int32_t n = Nk;
        return GLOBAL::ReadVector(slab + ".PC6", n, s.ContactPressures, kShowFileName, &form, false) == 0;
    }
    if (o.BlnPiledRaftNonlinear) {
        // The pile's spring alone holds its node: the soil carries nothing there.
        std::vector<matrices::PileNode> piles;
        if (!matrices::readPileNodes(slab, s.NodeOrder, piles, &form)) return false;
        // The pile's force is already in r.PileForces; a pressure left at its node would enter the
        // control sums a second time.
        for (const matrices::PileNode& p : piles) s.ContactPressures.at(static_cast<size_t>(p.node)) = 0;
        return true;
    }
    if (method != 3 && method != 8 && method != 9) return true;
    std::vector<double> ks;
    if (BasBW_Optimization::ReadNodeVector(slab + ".PW1", Nk, ks, s.NodeOrder, kShowFileName, &form) != 0)
        return false;
    std::vector<double> relative;
    // Added settlements act as loads on the springs, so their share has to come off the spring's
    // force before it is the soil's.
    if (o.HasAddedSettlements) {
        int32_t n = Nk;
        if (GLOBAL::ReadVector(slab + ".PF2", n, relative, kShowFileName, &form, false) != 0) return false;
    }
    for (int32_t i = 1; i <= Nk; ++i) {
        const auto k = static_cast<size_t>(i);
        // A modulus of 20000 and a deflection of 0.005 give 100. A relative load of 30 on an area
        // of 1.5 takes off 20, leaving 80. A node without area skips the subtraction, which would
        // divide by zero.
        double q = ks.at(k) * s.NodeDeflection.at(k);
        if (!relative.empty() && s.NodalAreas.at(k) != 0) q -= relative.at(k) / s.NodalAreas.at(k);
        s.ContactPressures.at(k) = q;
    }
    if (o.BlnPiledRaft) {
        std::vector<matrices::PileNode> piles;
        if (!matrices::readPileNodes(slab, s.NodeOrder, piles, &form)) return false;
        // Also here the piles are counted through their own forces, so the soil's pressure at
        // their nodes is set to zero.
        for (const matrices::PileNode& p : piles) s.ContactPressures.at(static_cast<size_t>(p.node)) = 0;
    }
    return true;
}

// Pressures that some node has cleared to exactly zero and none left below.
bool tensionCleared(const ResultStepState& s) {
    // True needs both conditions: some node at exactly zero and no node below it. A single
    // negative pressure means the removal has not finished, and pressures that are all positive
    // show that nothing was cleared.
    bool cleared = false;
    for (size_t i = 1; i < s.ContactPressures.size(); ++i) {
        if (s.ContactPressures[i] < 0) return false;
        cleared = cleared || s.ContactPressures[i] == 0;
    }
    return cleared;
}

// Reads the slab's net, node order, load totals, contact pressures and deformations.
bool readSlab(const std::string& slab, double& V, double& Mx, double& My, double& xc, double& yc,
              StepContext& form) {
    // Fills the shared state for one slab, in an order that matters: net, node order, load totals,
    // areas and pressures, deformations, and last the refined pressures that build on all of them.
    ResultStepState& s = resultStepState();
    const SlabOptions& o = slabOptions();
    matrices::PlateNet net;
    if (!matrices::readPlateNet(slab + ".PL9", net, false, kShowFileName, &form)) return false;
    // Drops all data of the slab before. The emptiness of NodalAreas, NodeDeflection and the rest
    // is tested later on, so leftovers would pass for this slab's values. It waits until the net
    // has been read.
    s = ResultStepState{};
    s.NodeCount = net.Nk;
    s.NodeX = net.XGriD;
    s.NodeY = net.YGriD;
    s.ElementCount = net.NE;
    s.ElementCorners = net.I_ElementType;
    s.ElementNodes = net.I_Corner;
    s.ElementGroupOfElement = net.ElementGroup;
    // Needed before the vectors kept by net node can be brought into solver numbering.
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", s.NodeCount, s.NodeOrder, kShowFileName, &form) != 0)
        return false;
    Vector1 v;
    // ReadVector takes the number of values expected here. The first of the four is not used; the
    // next three are the vertical load and the two moments.
    int32_t n = 4;
    if (GLOBAL::ReadVector(slab + ".PC7", n, v, kShowFileName, &form, false) != 0) return false;
    V = v[2];
    Mx = v[3];
    My = v[4];
    n = 3;
    if (GLOBAL::ReadVector(slab + ".PC8", n, v, kShowFileName, &form, false) != 0) return false;
    // The reference point for the arms of all moments in the control sums.
    xc = v[2];
    yc = v[3];
    if (!noContactTerms(o)) {
        // This time the file states its own count, which is then held against the net; a different
        // count means that the areas belong to another net.
        int32_t count = 0;
        if (GLOBAL::ReadVector(slab + ".PL4", count, s.NodalAreas, kShowFileName, &form, true) != 0) return false;
        if (count != s.NodeCount)
            throw plat::VbError(plat::kErrDamagedFile, "مساحات العقد لعدد " + std::to_string(count) + " عقدة، والشبكة ذات " +
                                                           std::to_string(s.NodeCount), dataPath(slab + ".PL4"));
        if (BasBW_Optimization::ReadNodeVector(slab + ".PH2", s.NodeCount, s.ContactPressures, s.NodeOrder,
                                               kShowFileName, &form) != 0)
            return false;
    }
    // Methods 13 and 20 have no deformations. Their deflection vectors stay empty, which other
    // routines take as the sign.
    if (o.MethodNo != 13 && o.MethodNo != 20) {
        int32_t n3 = 3 * s.NodeCount;
        if (GLOBAL::ReadVector(slab + ".PG1", n3, s.DeformationVector, kShowFileName, &form, false) != 0) return false;
        const auto nk = static_cast<size_t>(s.NodeCount) + 1;
        s.NodeDeflection.assign(nk, 0.0);
        s.NodeRotationY.assign(nk, 0.0);
        s.NodeRotationX.assign(nk, 0.0);
        for (size_t i = 1; i < nk; ++i) {
            // Splits the solution into one vector per kind of unknown. Node 2 takes entries 4, 5
            // and 6.
            s.NodeDeflection[i] = s.DeformationVector[3 * i - 2];
            s.NodeRotationY[i] = s.DeformationVector[3 * i - 1];
            s.NodeRotationX[i] = s.DeformationVector[3 * i];
        }
        // Slab and soil solved together: the moments come from ".PG1", the
        // balance from the pressures written with it; its deflections must be
        // the settlements ".PH1" written with them (to the Singles' digits).
        if (o.MethodNo == 1 || o.MethodNo == 2) {
            std::vector<double> w;
            if (BasBW_Optimization::ReadNodeVector(slab + ".PH1", s.NodeCount, w, s.NodeOrder, kShowFileName, &form) != 0)
                return false;
            // The tolerance is tied to the largest settlement of the slab, so that nodes near zero
            // are not compared against almost nothing: with 0.02 as the largest, 2e-8 is allowed.
            double largest = 0;
            for (size_t i = 1; i < nk && i < w.size(); ++i) largest = std::max(largest, std::fabs(w[i]));
            for (size_t i = 1; i < nk && i < w.size(); ++i)
                if (!(std::fabs(s.NodeDeflection[i] - w[i]) <= 1e-6 * largest))
                    throw plat::VbError(plat::kErrDamagedFile,
                                        "هبوط العقدة " + std::to_string(matrices::netNodeOf(s.NodeOrder, static_cast<int32_t>(i))) +
                                            " في متجه الحل لا يساوي هبوطها في الملف '" + dataPath(slab + ".PH1") +
                                            "' الذي كتب معه: نفذ خطوة حل النظام من جديد",
                                        dataPath(slab + ".PG1"));
        }
    }
    if (!noContactTerms(o) && !fullContactPressures(slab, s, form)) return false;
    return true;
}

}  // namespace

namespace {

// Adds a force F at the arms (dx, dy) and the moments about y and x (mx, my
// positive as the sums take them) with their absolute terms.
void addTerm(SlabSums& c, double F, double dx, double dy, double momentX = 0, double momentY = 0) {
    // The signed sums are for the balance, the absolute ones for its scale. Forces of 100 and -100
    // leave Vc at 0 but Vabs at 200, so a small remainder can still be judged by what was added
    // up. Arms in y make the Mx sum, arms in x the My sum.
    c.Vc += F;
    c.Mxc += F * dy + momentX;
    c.Myc += F * dx + momentY;
    c.Vabs += std::fabs(F);
    c.Mxabs += std::fabs(F * dy) + std::fabs(momentX);
    c.Myabs += std::fabs(F * dx) + std::fabs(momentY);
}

// The corners of element e as triangles (a quadrilateral as 1-2-3 and 1-3-4).
template <class F>
void forElementTriangles(const ResultStepState& s, int32_t e, F&& f) {
    // Both triangles start at corner 1, so they share the diagonal 1-3.
    const auto& n = s.ElementNodes[static_cast<size_t>(e)];
    f(n[1], n[2], n[3]);
    if (s.ElementCorners[static_cast<size_t>(e)] == 4) f(n[1], n[3], n[4]);
}

// The pressure linear over each element, integrated exactly: over a triangle,
// int p = A/3 sum p_i and int p d = A/12 (sum p_i d_i + sum p_i sum d_i) for the
// linear arm d (the product rule of linear functions on a triangle).
void addLinearPressure(const ResultStepState& s, double xc, double yc, SlabSums& c) {
    // Used for the conventional method's free plate. The sum of pressure times nodal area would
    // put the force at the nodes and so shift the moments of a sloping pressure.
    for (int32_t e = 1; e <= s.ElementCount; ++e)
        forElementTriangles(s, e, [&](int32_t a, int32_t b, int32_t d) {
            const int32_t n[3] = {a, b, d};
            double x[3], y[3], p[3];
            for (int k = 0; k < 3; ++k) {
                const auto i = static_cast<size_t>(n[k]);
                x[k] = s.NodeX.at(i) - xc;
                y[k] = s.NodeY.at(i) - yc;
                p[k] = s.ContactPressures.at(i);
            }
            // Half the cross product of two sides; the absolute value makes it independent of the
            // sense in which the corners run.
            const double A = std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])) / 2;
            const double sp = p[0] + p[1] + p[2], sx = x[0] + x[1] + x[2], sy = y[0] + y[1] + y[2];
            // With A = 3 and pressures 10, 20 and 30 the force is 60. If the arms y are 0, 0 and
            // 3, the moment is 3 / 12 * (90 + 60 * 3) = 67.5.
            const double F = A / 3 * sp;
            const double Mx = A / 12 * (p[0] * y[0] + p[1] * y[1] + p[2] * y[2] + sp * sy);
            const double My = A / 12 * (p[0] * x[0] + p[1] * x[1] + p[2] * x[2] + sp * sx);
            c.Vc += F;
            c.Mxc += Mx;
            c.Myc += My;
            const double ap = std::fabs(p[0]) + std::fabs(p[1]) + std::fabs(p[2]);
            c.Vabs += A / 3 * ap;
            // The largest arm bounds the moment from above, so the scale is not made too small by
            // arms of opposite sign.
            c.Mxabs += A / 3 * ap * std::max({std::fabs(y[0]), std::fabs(y[1]), std::fabs(y[2])});
            c.Myabs += A / 3 * ap * std::max({std::fabs(x[0]), std::fabs(x[1]), std::fabs(x[2])});
        });
}

// Area and centroid of element e.
void elementArea(const ResultStepState& s, int32_t e, double& A, double& cx, double& cy) {
    // Weights the centroid of each triangle, the mean of its corners, by the triangle's area.
    double sx = 0, sy = 0;
    A = 0;
    forElementTriangles(s, e, [&](int32_t a, int32_t b, int32_t d) {
        const auto i = static_cast<size_t>(a), j = static_cast<size_t>(b), k = static_cast<size_t>(d);
        const double t = std::fabs((s.NodeX.at(j) - s.NodeX.at(i)) * (s.NodeY.at(k) - s.NodeY.at(i)) -
                                   (s.NodeX.at(k) - s.NodeX.at(i)) * (s.NodeY.at(j) - s.NodeY.at(i))) / 2;
        A += t;
        sx += t * (s.NodeX.at(i) + s.NodeX.at(j) + s.NodeX.at(k)) / 3;
        sy += t * (s.NodeY.at(i) + s.NodeY.at(j) + s.NodeY.at(k)) / 3;
    });
    // An element without area has no centroid; zero avoids the division, and its force is zero as
    // well.
    cx = A > 0 ? sx / A : 0;
    cy = A > 0 ? sy / A : 0;
}

}  // namespace

// Adds up everything that holds the slab against its loads: contact pressure in the chosen form,
// then supports, springs and piles, all about (xc, yc). ContactTerms::None adds no pressure, which
// is needed where the pressure vector is empty.
SlabSums controlSums(const ResultStepState& s, const Reactions& r, ContactTerms contact, double xc, double yc) {
    SlabSums c;
    auto dx = [&](int32_t n) { return s.NodeX.at(static_cast<size_t>(n)) - xc; };
    auto dy = [&](int32_t n) { return s.NodeY.at(static_cast<size_t>(n)) - yc; };
    if (contact == ContactTerms::Nodal)
        for (int32_t n = 1; n <= s.NodeCount; ++n)
            addTerm(c, s.ContactPressures.at(static_cast<size_t>(n)) * s.NodalAreas.at(static_cast<size_t>(n)), dx(n),
                    dy(n));
    else if (contact == ContactTerms::Linear)
        addLinearPressure(s, xc, yc, c);
    else if (contact == ContactTerms::ElementMean)
        for (int32_t e = 1; e <= s.ElementCount; ++e) {
            // The mean of the corner pressures acts as one force at the element's centroid, the
            // same load ComputeSupportReactions gave the plate.
            const int32_t nc = s.ElementCorners[static_cast<size_t>(e)];
            double q = 0, A = 0, cx = 0, cy = 0;
            for (int32_t k = 1; k <= nc; ++k)
                q += s.ContactPressures.at(static_cast<size_t>(s.ElementNodes[static_cast<size_t>(e)][static_cast<size_t>(k)]));
            elementArea(s, e, A, cx, cy);
            addTerm(c, q / nc * A, cx - xc, cy - yc);
        }
    for (int32_t k = 1; k <= r.SupportCount; ++k) {
        const int32_t dof = r.SupportDofs[static_cast<size_t>(k)];
        // Skips the same unknowns that ComputeSupportReactions skipped.
        if (dof < 1 || dof > 3 * s.NodeCount) continue;
        const int32_t n = (dof + 2) / 3, a = dof - 3 * (n - 1);
        const double R = r.SupportReactions[static_cast<size_t>(k)];
        // A vertical reaction brings moments through its arms. A reaction of direction 2 goes
        // straight into the My sum, one of direction 3 into Mx.
        if (a == 1) addTerm(c, R, dx(n), dy(n));
        else if (a == 2) addTerm(c, 0, 0, 0, 0, R);
        else addTerm(c, 0, 0, 0, R, 0);
    }
    for (int32_t j = 1; j <= r.SpringCount; ++j) {
        const int32_t m = r.SpringNodes[static_cast<size_t>(j)];
        const auto p = 3 * static_cast<size_t>(j);
        // The last two arguments are crossed against the storage: slot p belongs to the Mx sum and
        // slot p - 1 to My, as with the supports.
        addTerm(c, r.SpringReactions[p - 2], dx(m), dy(m), r.SpringReactions[p], r.SpringReactions[p - 1]);
    }
    for (int32_t p = 1; p <= r.PileCount; ++p) {
        const int32_t m = r.PileNodes[static_cast<size_t>(p)];
        addTerm(c, r.PileForces[static_cast<size_t>(p)], dx(m), dy(m));
    }
    return c;
}

SlabSums clearedTensionMiss(const ResultStepState& s, ContactTerms contact, double xc, double yc,
                            double removalShare) {
    // Bounds how far the balance may miss after tension was cleared but not redistributed. Only
    // the absolute members are filled; the signed ones stay zero.
    SlabSums miss;
    if (contact == ContactTerms::None || s.NodeCount < 1) return miss;
    const auto nn = static_cast<size_t>(s.NodeCount) + 1;
    // Without a pressure and an area for every node there is nothing to weigh, and the zero
    // allowance stands.
    if (s.ContactPressures.size() < nn || s.NodalAreas.size() < nn) return miss;
    // Per node: the force and the moments' magnitudes of a unit pressure there alone.
    std::vector<double> F(nn, 0.0), Mx(nn, 0.0), My(nn, 0.0);
    if (contact == ContactTerms::Nodal) {
        for (size_t i = 1; i < nn; ++i) {
            // A unit pressure weighs exactly the node's area here, so the force factor further
            // down becomes 1.
            F[i] = std::fabs(s.NodalAreas[i]);
            Mx[i] = F[i] * std::fabs(s.NodeY.at(i) - yc);
            My[i] = F[i] * std::fabs(s.NodeX.at(i) - xc);
        }
    } else if (contact == ContactTerms::Linear) {
        for (int32_t e = 1; e <= s.ElementCount; ++e)
            forElementTriangles(s, e, [&](int32_t a, int32_t b, int32_t d) {
                const size_t n[3] = {static_cast<size_t>(a), static_cast<size_t>(b), static_cast<size_t>(d)};
                double x[3], y[3];
                for (int k = 0; k < 3; ++k) {
                    x[k] = s.NodeX.at(n[k]) - xc;
                    y[k] = s.NodeY.at(n[k]) - yc;
                }
                const double A = std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])) / 2;
                const double sx = x[0] + x[1] + x[2], sy = y[0] + y[1] + y[2];
                for (int k = 0; k < 3; ++k) {
                    // Sets one corner's pressure to 1 and the others to 0 in the integrals of
                    // addLinearPressure: the force is A / 3, the moment A / 12 times the corner's
                    // arm plus the sum of the arms. Magnitudes are added so that elements cannot
                    // offset each other.
                    F.at(n[k]) += A / 3;
                    Mx.at(n[k]) += std::fabs(A / 12 * (y[k] + sy));
                    My.at(n[k]) += std::fabs(A / 12 * (x[k] + sx));
                }
            });
    } else {
        for (int32_t e = 1; e <= s.ElementCount; ++e) {
            const int32_t nc = s.ElementCorners[static_cast<size_t>(e)];
            double A = 0, cx = 0, cy = 0;
            elementArea(s, e, A, cx, cy);
            for (int32_t k = 1; k <= nc; ++k) {
                const auto i = static_cast<size_t>(s.ElementNodes[static_cast<size_t>(e)][static_cast<size_t>(k)]);
                // In an element mean each corner has an equal part of the pressure, acting at the
                // centroid.
                F.at(i) += A / nc;
                Mx.at(i) += A / nc * std::fabs(cy - yc);
                My.at(i) += A / nc * std::fabs(cx - xc);
            }
        }
    }
    double compression = 0, f = 0, mx = 0, my = 0;
    for (size_t i = 1; i < nn; ++i) {
        const double q = s.ContactPressures[i], a = s.NodalAreas[i];
        // The total compression is what the removal's stopping share refers to.
        if (q > 0) compression += q * a;
        // From here on only cleared nodes count, and a node without area cannot be divided by.
        if (q != 0 || !(a > 0)) continue;
        // Keeps the cleared node where a force measured by nodal area weighs most in the balance.
        // With F = 1.2 and an area of 1 the factor is 1.2.
        f = std::max(f, F[i] / a);
        mx = std::max(mx, Mx[i] / a);
        my = std::max(my, My[i] / a);
    }
    // With a share of 0.001, a compression of 5000 and a factor of 1.2, the forces may miss by 6.
    miss.Vabs = removalShare * compression * f;
    miss.Mxabs = removalShare * compression * mx;
    miss.Myabs = removalShare * compression * my;
    return miss;
}

// Measures the size of the loads for judging a balance, from the same ".PC5" layout: three terms
// per node, then one load per element. A vector too short for the nodal terms gives zeros, and one
// without the element part gives the nodal terms alone.
SlabSums loadScales(const ResultStepState& s, const std::vector<double>& pc5, double xc, double yc) {
    SlabSums c;
    const int32_t N3 = 3 * s.NodeCount;
    if (pc5.size() < static_cast<size_t>(N3) + 1) return c;
    for (int32_t n = 1; n <= s.NodeCount; ++n) {
        const auto i = static_cast<size_t>(n);
        const auto k = 3 * i;
        // The node's third term is a moment for the Mx sum and its second one for My, matching the
        // supports and springs.
        addTerm(c, pc5[k - 2], s.NodeX.at(i) - xc, s.NodeY.at(i) - yc, pc5[k], pc5[k - 1]);
    }
    if (pc5.size() < static_cast<size_t>(N3 + s.ElementCount) + 1) return c;
    for (int32_t e = 1; e <= s.ElementCount; ++e) {
        const double q = pc5[static_cast<size_t>(N3 + e)];
        if (q == 0) continue;
        double A = 0, cx = 0, cy = 0;
        elementArea(s, e, A, cx, cy);
        // An element load acts as a single force at the centroid.
        addTerm(c, q * A, cx - xc, cy - yc);
    }
    return c;
}

// Load carried by the piles. Methods 3, 8 and 9, and those without contact terms, have it entirely
// in the pile forces; for the others the contact force at the pile's node is added.
double pileShare(const ResultStepState& s, const Reactions& r, const SlabOptions& o) {
    double carried = 0;
    for (int32_t p = 1; p <= r.PileCount; ++p) carried += r.PileForces[static_cast<size_t>(p)];
    // The nonlinear piled raft puts each pile's modulus on its node: the pile
    // carries the contact force there.
    const bool onNodes = !noContactTerms(o) && o.MethodNo != 3 && o.MethodNo != 8 && o.MethodNo != 9;
    if (onNodes)
        for (int32_t p = 1; p <= r.PileCount; ++p) {
            const auto n = static_cast<size_t>(r.PileNodes[static_cast<size_t>(p)]);
            carried += s.ContactPressures.at(n) * s.NodalAreas.at(n);
        }
    return carried;
}

void writeIterationChange(const std::string& slab, double change) {
    // A vector of one value; the leading 0.0 is the unused slot 0.
    GLOBAL::WriteVector(slab + kIterationChangeExtension, 1, Vector1{0.0, change}, false);
}

// Returns the last change of settlement, or -1 when there is none or its file could not be read. A
// negative value in the file throws, so -1 cannot be mistaken for data. The caller tells the two
// cases apart by the exit state.
double readIterationChange(const std::string& slab, StepContext& form) {
    const std::string name = slab + kIterationChangeExtension;
    if (!plat::fileExists(dataPath(name))) return -1;
    int32_t n = 1;
    Vector1 v;
    if (GLOBAL::ReadVector(name, n, v, kShowFileName, &form, false) != 0) return -1;
    // A vector without a value becomes NaN, which the check below rejects like any other damaged
    // content.
    const double change = v.size() > 1 ? v[1] : std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(change) || change < 0)
        throw plat::VbError(plat::kErrDamagedFile, "تغير الهبوط في آخر دورة تكرار ليس عدداً موجباً", dataPath(name));
    return change;
}

// Bounds, for each node, the force by which the iteration may still be out of balance when it
// stopped. An empty result means no allowance; after a failed read the exit state tells the
// difference.
std::vector<double> iterationNodeMisses(const std::string& slab, const ResultStepState& s, StepContext& form) {
    const IterationSettings& it = iterationSettings();
    const SlabOptions& o = slabOptions();
    if (o.MethodNo != 5 && o.MethodNo != 17) return {};
    double change = readIterationChange(slab, form);
    if (solver::exitState() == SolvingState::ExitWithoutSaving) return {};
    // No recorded change: the accuracy asked for can stand in, provided the settings name accuracy
    // as the stop. Otherwise nothing is known about the last change, and nothing is allowed for.
    if (change < 0) {
        if (it.OptStart != static_cast<int32_t>(SolvingState::EndSolvingByAccuracy)) return {};
        change = it.Accuracy;
    }
    int32_t nb = 0;
    // The half of the soil's coupling that lies inside the band is solved directly; nb tells where
    // the rest begins.
    if (!matrices::plateBandNodes(slab, o.BlnSlabWithGirders, nb, kShowFileName, &form)) return {};
    Matrix1 Ks;
    int32_t order = 0;
    if (GLOBAL::ReadSquareMatrix(slab + ".PE1", order, Ks, kShowFileName, &form) != 0) return {};
    if (order != s.NodeCount)
        throw plat::VbError(plat::kErrDamagedFile, "مصفوفة جساءة التربة من رتبة " + std::to_string(order) +
                                                       " والشبكة ذات " + std::to_string(s.NodeCount) + " عقدة",
                            dataPath(slab + ".PE1"));
    // The coupling outside the band moves by at most the last change times
    // sum_j |Kr(i, j)|, and its spring, no stiffer than that sum, by as much again.
    std::vector<double> miss = matrices::absoluteRowSums(matrices::soilOutsideBand(Ks, order, nb), order);
    // Row sum times twice the change: 4000 and 0.00001 give 0.08 at that node.
    for (double& m : miss) m *= 2 * change;
    return miss;
}

// The misses enter as forces at their nodes. Callers use the absolute sums, the worst case in
// which none of them cancel. An empty vector gives zeros.
SlabSums iterationMisses(const ResultStepState& s, const std::vector<double>& nodeMiss, double xc, double yc) {
    SlabSums m;
    for (int32_t n = 1; n <= s.NodeCount && static_cast<size_t>(n) < nodeMiss.size(); ++n) {
        const auto i = static_cast<size_t>(n);
        addTerm(m, nodeMiss[i], s.NodeX.at(i) - xc, s.NodeY.at(i) - yc);
    }
    return m;
}

// Holds the allowance to a fixed share of the largest scale by magnitude. For scales 500 and -800
// the limit is kIterationAllowanceShare * 800, so a poorly converged iteration cannot excuse any
// size of miss. With all scales zero nothing is allowed.
double cappedIterationMiss(double miss, std::initializer_list<double> scales) {
    double scale = 0;
    for (double v : scales) scale = std::max(scale, std::fabs(v));
    return std::min(miss, kIterationAllowanceShare * scale);
}

// Runs the result step over all slabs of the project: reads a slab, computes internal forces and
// reactions, forms the control sums, then writes rotations and reactions. The first failure ends
// the run; files already written for earlier slabs, or earlier for this one, remain.
void ComputeResults(ControlSums& sums, StepContext& form) {
    SolverProjectState& p = solverProject();
    setExitState(SolvingState::StartSolving);
    if (GLOBAL::ReadSlabList(p.Proda, kShowFileName, &form)) return fail();
    // Possible only after the slab list has been read, which sets NSlab.
    sums.resize(p.NSlab);
    for (int32_t i = 1; i <= p.NSlab; ++i) {
        const std::string slab = p.SlabNames.at(static_cast<size_t>(i));
        // New for each slab, so that no support, spring or pile of the one before is carried over.
        Reactions r;
        // Refreshes the options behind slabOptions(), which the routines below consult on their
        // own; it has to precede all of them.
        if (!matrices::readSlabOptions(slab, form)) return fail();
        const SlabOptions& o = slabOptions();
        double V = 0, Mx = 0, My = 0, xc = 0, yc = 0;
        if (!readSlab(slab, V, Mx, My, xc, yc, form)) return fail();
        if (solver::activateDoEvents(&form)) return fail();
        // Methods 13 and 20 have no deformations; 7 and 19 have them but no bending of the plate,
        // so no internal forces are computed for any of these four.
        const bool deformations = o.MethodNo != 13 && o.MethodNo != 20;
        const bool plates = o.MethodNo != 7 && o.MethodNo != 13 && o.MethodNo != 19 && o.MethodNo != 20;
        // Refused outright, because reactions and girder forces are formed from displacements that
        // were never loaded.
        if ((o.BlnSystemWithSprings || o.BlnSupportsBoundaryConditions || o.BlnSlabWithGirders) && !deformations)
            throw solver::DataRefusal("البلاطة " + slab + ": الركائز والنوابض والكمرات تحتاج إلى التشوهات، "
                                                         "وهذه الطريقة (" + std::to_string(o.MethodNo) + " في '" +
                                      dataPath(slab + ".PO1") + "') لا تحسبها");
        // Goes first: it also loads the group properties that the support reactions need.
        if (plates) ComputeNodalInternalForces(slab, form);
        if (solver::exitState() == SolvingState::ExitWithoutSaving) return fail();
        if (o.BlnSlabWithGirders) ComputeGirderForces(slab, form);
        if (solver::exitState() == SolvingState::ExitWithoutSaving) return fail();
        // Springs and piles come before the supports, since their forces are subtracted from the
        // loads there.
        if (o.BlnSystemWithSprings) ComputeSpringReactions(slab, r, form);
        if (o.BlnPiledRaft) ComputePileReactions(slab, r, form);
        if (o.BlnSupportsBoundaryConditions && !plates)
            throw solver::DataRefusal("البلاطة " + slab + ": ركائز البلاطة الجاسئة ('" + dataPath(slab + ".P31") +
                                      "') ليس لها ردود أفعال في هذه الطريقة (" + std::to_string(o.MethodNo) + " في '" +
                                      dataPath(slab + ".PO1") + "')");
        // The restraints of a symmetry cut hold the part as supports do: their
        // reactions belong to its balance whether or not the slab has supports.
        if (plates && (o.BlnSupportsBoundaryConditions || o.ISymtery != 1)) ComputeSupportReactions(slab, r, form);
        // A reaction routine that failed ends the step before anything of this slab is written.
        if (solver::exitState() == SolvingState::ExitWithoutSaving) return fail();

        const ResultStepState& s = resultStepState();
        // The conventional method's pressure is linear over the slab: its forces
        // and moments are those of the distribution, as the plate was loaded.
        // Where supports or springs hold its plate, the plate's own loads: each
        // element's corner mean.
        const bool held = o.BlnSupportsBoundaryConditions || o.BlnSystemWithSprings;
        // Picks the form in which the pressure was put on the plate, since the sums must use the
        // same one to balance. Taking nodal forces for a linear pressure would show a moment
        // difference that is no error of the solution.
        const ContactTerms contact = noContactTerms(o) ? ContactTerms::None
                                     : o.MethodNo != 4 ? ContactTerms::Nodal
                                     : held            ? ContactTerms::ElementMean
                                                       : ContactTerms::Linear;
        const SlabSums c = controlSums(s, r, contact, xc, yc);
        Vector1 pc5;
        int32_t loadCount = 3 * s.NodeCount + s.ElementCount;
        // Read from the file again, so the loads are the full ones, without the pressure that the
        // support routine deducted in its copy.
        if (GLOBAL::ReadVector(slab + ".PC5", loadCount, pc5, kShowFileName, &form, false) != 0) return fail();
        const SlabSums l = loadScales(s, pc5, xc, yc);
        const auto k = static_cast<size_t>(i);
        // Sums of magnitudes, against which a difference between load and contact can be judged
        // even if the signed totals nearly vanish.
        sums.LoadScale[k] = l.Vabs;
        sums.MxLoadScale[k] = l.Mxabs;
        sums.MyLoadScale[k] = l.Myabs;
        sums.ContactScale[k] = c.Vabs;
        sums.MxContactScale[k] = c.Mxabs;
        sums.MyContactScale[k] = c.Myabs;
        sums.Balances[k] = balancesOfCase(o.ISymtery);
        // Greatest distance of a node from the reference point, a length to set moments in
        // proportion to forces.
        for (int32_t n = 1; n <= s.NodeCount; ++n)
            sums.Extent[k] = std::max(sums.Extent[k], std::hypot(s.NodeX.at(static_cast<size_t>(n)) - xc,
                                                                 s.NodeY.at(static_cast<size_t>(n)) - yc));
        sums.TotalLoad[static_cast<size_t>(i)] = V;
        sums.TotalContactForce[static_cast<size_t>(i)] = c.Vc;
        if (o.BlnPiledRaft) sums.PileForce[static_cast<size_t>(i)] = pileShare(s, r, o);
        if (o.BlnPiledRaftNonlinear) sums.PileCurveForce[static_cast<size_t>(i)] = r.PileCurveForce;
        // Asked for single slabs without piles; in the other cases the flag stays 0 from resize.
        if (p.IsolatedSlab && !o.BlnPiledRaft) {
            sums.SpringsAfterLiftOff[k] = springsAfterLiftOff(slab, s, form) ? 1 : 0;
            if (solver::exitState() == SolvingState::ExitWithoutSaving) return fail();
        }
        if (plates && !noContactTerms(o)) {
            // The share measured on the solved system (four times, for the
            // result step's own sums), else the estimate.
            const double measured = matrices::measuredBalanceShare(dataPath(slab));
            // A negative measurement stands for none, and the estimate steps in. A measured share
            // of 1e-9 allows 4e-9.
            double share = measured >= 0 ? 4 * measured : balanceRoundingShare(s, V);
            // The conventional pressure of a removal of tension: its last pass
            // cleared the tension left, below the removal's stop share of the
            // compression, without carrying it on. It balances to what that
            // tension can weigh at the cleared nodes, whenever the step runs
            // on it, in the removal's round or alone.
            if (contact != ContactTerms::Nodal && tensionCleared(s)) {
                const SlabSums m = clearedTensionMiss(s, contact, xc, yc, kRemovalTolerance);
                sums.RemovalMiss[k] = m.Vabs;
                sums.MxRemovalMiss[k] = m.Mxabs;
                sums.MyRemovalMiss[k] = m.Myabs;
            }
            if (o.IterativeMethod) {
                // Gives an empty vector for methods without such an allowance, and the misses then
                // come out as zero.
                const std::vector<double> nodeMiss = iterationNodeMisses(slab, s, form);
                if (solver::exitState() == SolvingState::ExitWithoutSaving) return fail();
                const SlabSums m = iterationMisses(s, nodeMiss, xc, yc);
                // What the measured change allows, within a small share of each balance.
                sums.IterationMiss[k] = cappedIterationMiss(m.Vabs, {l.Vabs, c.Vabs, V, c.Vc});
                sums.MxIterationMiss[k] = cappedIterationMiss(m.Mxabs, {l.Mxabs, c.Mxabs, Mx, c.Mxc});
                sums.MyIterationMiss[k] = cappedIterationMiss(m.Myabs, {l.Myabs, c.Myabs, My, c.Myc});
            }
            sums.RoundingShare[static_cast<size_t>(i)] = share;
        }
        // Loads and contact are stored side by side with their signs; the comparison itself is
        // left to the user of the sums.
        sums.MxLoads[static_cast<size_t>(i)] = Mx;
        sums.MxContact[static_cast<size_t>(i)] = c.Mxc;
        sums.MyLoads[static_cast<size_t>(i)] = My;
        sums.MyContact[static_cast<size_t>(i)] = c.Myc;

        const bool reactions = o.BlnSystemWithSprings || o.BlnPiledRaft || o.BlnSupportsBoundaryConditions;
        std::vector<double> RV, RMy, RMx;
        // From here the reactions are gathered by node for the result files. The control sums are
        // already taken, so changes to these vectors do not affect the balance.
        if (reactions) {
            const auto nk = static_cast<size_t>(s.NodeCount) + 1;
            RV.assign(nk, 0.0);
            RMy.assign(nk, 0.0);
            RMx.assign(nk, 0.0);
            for (int32_t k = 1; k <= r.SupportCount; ++k) {
                const int32_t dof = r.SupportDofs[static_cast<size_t>(k)];
                if (dof < 1 || dof > 3 * s.NodeCount) continue;
                const auto n = static_cast<size_t>((dof + 2) / 3);
                const int32_t a = dof - 3 * (static_cast<int32_t>(n) - 1);
                (a == 1 ? RV : a == 2 ? RMy : RMx)[n] = r.SupportReactions[static_cast<size_t>(k)];
            }
            for (int32_t j = 1; j <= r.SpringCount; ++j) {
                const auto m = static_cast<size_t>(r.SpringNodes[static_cast<size_t>(j)]);
                const auto q = 3 * static_cast<size_t>(j);
                RV[m] += r.SpringReactions[q - 2];
                RMy[m] += r.SpringReactions[q - 1];
                RMx[m] += r.SpringReactions[q];
            }
            // Piles give a vertical force and no moment, so RMy and RMx are not touched.
            for (int32_t q = 1; q <= r.PileCount; ++q)
                RV[static_cast<size_t>(r.PileNodes[static_cast<size_t>(q)])] += r.PileForces[static_cast<size_t>(q)];
            // After all shares are in, and for the files alone: the control sums above kept the
            // cut's reactions, which the part needs for its balance.
            zeroCutReactions(s, o.ISymtery, RV, RMy, RMx);
        }
        std::vector<double> thy, thx;
        // Holds pointers to the vectors declared outside the conditions, so these must live until
        // the write below.
        std::vector<BasBW_Optimization::NodeVectorFile> files;
        if (deformations) {
            thy = s.NodeRotationY;
            thx = s.NodeRotationX;
            files.push_back({slab + ".THY", &thy});
            files.push_back({slab + ".THX", &thx});
        }
        if (reactions) {
            files.push_back({slab + ".H10", &RV});
            files.push_back({slab + ".H11", &RMy});
            files.push_back({slab + ".H12", &RMx});
        }
        // One call writes the whole set, turned from solver numbering back to the net's. Which
        // files are in it depends on the slab: a method without deformations and without reactions
        // passes an empty list.
        BasBW_Optimization::WriteResultNodeVectors(files, s.NodeCount, s.NodeOrder);
    }
}

}  // namespace BasControl
