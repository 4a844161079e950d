/*
 * Analyses a wall plate as triangles with constant strain. readWall gathers the input files into a
 * WallModel in solver numbering, SolveWall assembles and solves the band system and derives
 * strains, stresses and reactions, and writeResults stores them per node. AnalyseWallPlate runs
 * the three in that order. Node p owns freedoms 2p-1 for u and 2p for v throughout, and NodeOrder
 * links solver positions to the net's node numbers.
 */
#include "solver/frames/wall_plate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "analysis/fem/fem_class.h"
#include "files/codecs/support_files.h"
#include "files/loads/frame_loads.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_net_file.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/frames/plane_common.h"
#include "solver/matrices/dense_solver.h"

namespace BasWallPlate {
namespace {

using vorna::IntVector;
using vorna::Matrix;
using vorna::Vector;

// Holds one triangle's data with corners indexed 1 to 3, so later formulas need no lookups in the
// model.
struct ElementData {
    IntVector nodes{0, 0, 0};
    Vector x{0, 0, 0}, y{0, 0, 0};
    WallGroup g;
    double area = 0;
};

// Both element loops of SolveWall use this, so stiffness and stresses rest on the same geometry.
// Group 0 is the unused first entry of the table and is refused like a number past its end.
ElementData SetElementData(const WallModel& model, int e) {
    ElementData d;
    const int32_t grp = model.group.at(static_cast<size_t>(e));
    if (grp < 1 || grp >= static_cast<int32_t>(model.groups.size()))
        throw plat::VbError(plat::kErrSubscriptOutOfRange,
                            "العنصر " + std::to_string(e) + " له مجموعة خارج جدول مجموعات العناصر");
    d.g = model.groups[static_cast<size_t>(grp)];
    for (int c = 1; c <= 3; ++c) {
        const int32_t n = model.corners[static_cast<size_t>(e)][static_cast<size_t>(c)];
        d.nodes(c) = n;
        d.x(c) = model.x.at(static_cast<size_t>(n));
        d.y(c) = model.y.at(static_cast<size_t>(n));
    }
    // Signed area, positive when the corners run counterclockwise: (0,0), (4,0), (0,3) gives (3 *
    // 4) / 2 = 6. Zero or negative values throw, since the strains are divided by this area.
    d.area = ((d.y(2) - d.y(3)) * d.x(1) + (d.y(3) - d.y(1)) * d.x(2) + (d.y(1) - d.y(2)) * d.x(3)) / 2;
    if (!(d.area > 0))
        throw plat::VbError(plat::kErrInvalidCall, "المثلث " + std::to_string(e) +
                                                       (d.area == 0 ? " مساحته صفر" : " أركانه مرتبة في اتجاه عقارب الساعة"));
    return d;
}

// Gives the stiffness without springs. The assembly adds the spring shares afterwards; the
// recovery of element forces uses it as it is.
void elementStiffness(vorna::FEM_Class& fem, const ElementData& d, Matrix& SK) {
    fem.SetStressElementStiffness(SK, d.x, d.y, d.g.E, d.g.T, d.g.nu, d.area);
}

}  // namespace

// Supports, springs and loads must name nodes in 1..Nk; readWall ensures this, while here only the
// corners are checked. When false is returned, r may be partly filled and must not be used as a
// result.
bool SolveWall(const WallModel& model, WallResults& r, StepContext* form) {
    vorna::FEM_Class fem;
    planes::attachProgress(fem, form);
    const int Nk = model.Nk, N = 2 * Nk, NE = model.NE();
    for (int e = 1; e <= NE; ++e)
        for (int c = 1; c <= 3; ++c) {
            const int32_t n = model.corners[static_cast<size_t>(e)][static_cast<size_t>(c)];
            if (n < 1 || n > Nk) throw plat::VbError(plat::kErrSubscriptOutOfRange, "ركن عنصر خارج الشبكة");
        }

    int D = 0;
    for (int e = 1; e <= NE; ++e) {
        const auto& k = model.corners[static_cast<size_t>(e)];
        // D is the largest difference between node numbers within one element and sets the band
        // width. Corners 5, 7 and 12 give D = 7, hence Nw = 16: their freedoms run from 9 to 24.
        D = std::max({D, std::abs(k[1] - k[2]), std::abs(k[2] - k[3]), std::abs(k[1] - k[3])});
    }
    const int Nw = 2 * (D + 1);
    Matrix A(N + Nw - 2, Nw);
    Vector Q(N + Nw - 1);

    const int NA = static_cast<int>(model.supports.size());
    IntVector KA(NA);
    vorna::Array1<std::string> De(2 * NA);
    for (int s = 1; s <= NA; ++s) {
        KA(s) = model.supports[static_cast<size_t>(s - 1)].node;
        // Each support has two conditions, u at the odd entry and v at the even one, matching the
        // order of the freedoms.
        De(2 * s - 1) = model.supports[static_cast<size_t>(s - 1)].u;
        De(2 * s) = model.supports[static_cast<size_t>(s - 1)].v;
    }
    // Cleared first so that a reused r brings in no old conditions. The support call and the
    // symmetry call then work on the same NF, NS and AufL.
    r.NF = 0;
    r.NS = IntVector(0);
    r.AufL = Vector(0);
    fem.SetBoundaryInSystem(2, 2, NA, KA, De, r.NF, r.NS, r.AufL);
    Vector X, Y;
    planes::nodeCoordinates(Nk, model.x, model.y, X, Y);
    fem.SymmetricalBoundaryWall(Nk, X, Y, model.ISymtery, r.NF, r.AufL, r.NS);

    // Springs, shared equally among the elements at their node.
    const int NV = static_cast<int>(model.springs.size());
    IntVector KV(NV);
    Vector Fk(2 * NV);
    for (int s = 1; s <= NV; ++s) {
        const WallSpring& sp = model.springs[static_cast<size_t>(s - 1)];
        KV(s) = sp.node;
        int n = 0;
        // Counts the element corners at the spring's node, which is the number of times its share
        // enters the assembly. A stiffness of 900 at a node of three triangles is entered as 300
        // each and adds up to 900 again.
        for (int e = 1; e <= NE; ++e)
            for (int c = 1; c <= 3; ++c) n += model.corners[static_cast<size_t>(e)][static_cast<size_t>(c)] == sp.node;
        if (n == 0) {
            // The message should show the number known from the net. A model without that table,
            // as when editorNode has only its default entry, falls back to the solver number.
            const int32_t node = static_cast<size_t>(sp.node) < model.editorNode.size()
                                     ? model.editorNode[static_cast<size_t>(sp.node)]
                                     : sp.node;
            throw matrices::StepFailure(plat::kErrDivisionByZero,
                                        "النابض عند العقدة " + std::to_string(node) + " لا يقع على أي عنصر!",
                                        "النابض عند " + planes::nodeName(node) + " لا يقع على أي عنصر");
        }
        Fk(2 * s - 1) = sp.kh / n;
        Fk(2 * s) = sp.kv / n;
    }

    if (form) form->firstStepSetting("تنفيذ حساب الاجهادات!", NE);
    for (int e = 1; e <= NE; ++e) {
        if (form) form->progressBarValue(e);
        if (form && solver::activateDoEvents(form)) return false;
        const ElementData d = SetElementData(model, e);
        Matrix SK;
        elementStiffness(fem, d, SK);
        // The spring share must be in SK before SK is added to the global matrix, or the springs
        // would be missing from the system.
        fem.AdditionalStiffness(2, 3, NV, KV, Fk, d.nodes, SK);
        fem.GlobalStiffnessMatrix(A, SK, 2, 3, d.nodes);
    }
    for (const WallLoad& l : model.loads) {
        // Loads are added, so several at one node sum up. For node 7, Ph goes to entry 13, and Pv
        // = 10 puts -10 into entry 14.
        Q(2 * l.node - 1) += l.Ph;
        Q(2 * l.node) -= l.Pv;  // Pv is positive downward, against +y
    }
    Vector F;
    // r.Q receives the displacements that everything below is derived from; F is needed again for
    // the reactions. A false result here is passed on as a cancel.
    if (!planes::solveBand(fem, form, N, Nw, A, Q, r.NF, r.NS, r.AufL, F, r.Q)) return false;

    // Strains and stresses per element, K d of the elements (no springs).
    r.element.resize(NE);
    r.node.resize(Nk);
    std::vector<int> count(static_cast<size_t>(Nk) + 1, 0);
    Vector internal(N);
    for (int e = 1; e <= NE; ++e) {
        const ElementData d = SetElementData(model, e);
        double u[4], v[4];
        for (int c = 1; c <= 3; ++c) {
            u[c] = r.Q(2 * d.nodes(c) - 1);
            v[c] = r.Q(2 * d.nodes(c));
        }
        // Coordinate differences of the side opposite each corner. Divided by twice the area they
        // are the derivatives of the linear shape functions, which is why the strain is the same
        // everywhere in the element.
        const double c3 = d.x(2) - d.x(1), c1 = d.x(3) - d.x(2), c2 = d.x(1) - d.x(3);
        const double b1 = d.y(2) - d.y(3), b2 = d.y(3) - d.y(1), b3 = d.y(1) - d.y(2);
        // For (0,0), (4,0), (0,3) with area 6, b is -3, 3, 0. Moving only corner 2 by u = 0.004
        // gives 3 * 0.004 / 2 / 6 = 0.001, the same as 0.004 over the length 4.
        const double ex = (b1 * u[1] + b2 * u[2] + b3 * u[3]) / 2 / d.area;
        const double ey = (c1 * v[1] + c2 * v[2] + c3 * v[3]) / 2 / d.area;
        const double gxy = (c1 * u[1] + c2 * u[2] + c3 * u[3] + b1 * v[1] + b2 * v[2] + b3 * v[3]) / 2 / d.area;
        const double E = d.g.E, nu = d.g.nu, k = 1 - nu * nu;
        // k is the divisor of all three stresses and vanishes for a Poisson's ratio of 1 or -1.
        if (k == 0) throw plat::VbError(plat::kErrDivisionByZero, "نسبة بواسون 1 في العنصر " + std::to_string(e));
        const size_t i = static_cast<size_t>(e);
        r.element.ex[i] = ex;
        r.element.ey[i] = ey;
        r.element.gxy[i] = gxy;
        // Plane stress law: the strain across the direction contributes through nu. With E =
        // 30000, nu = 0.2, ex = 0.001 and ey = 0, k is 0.96 and sx is 31.25.
        r.element.sx[i] = (nu * ey + ex) * E / k;
        r.element.sy[i] = (nu * ex + ey) * E / k;
        // Equals gxy * E / (2 * (1 + nu)), because k = (1 - nu) * (1 + nu). For E = 30000 and nu =
        // 0.2 the factor is 12500.
        r.element.txy[i] = (1 - nu) * gxy * E / 2 / k;
        for (int c = 1; c <= 3; ++c) {
            const size_t n = static_cast<size_t>(d.nodes(c));
            // Sums for the nodal means. Each element counts once whatever its size, so stresses of
            // 10 and 20 from two elements average to 15.
            r.node.ex[n] += ex;
            r.node.ey[n] += ey;
            r.node.gxy[n] += gxy;
            r.node.sx[n] += r.element.sx[i];
            r.node.sy[n] += r.element.sy[i];
            r.node.txy[n] += r.element.txy[i];
            ++count[n];
        }
        Matrix SK;
        // Built anew without the spring shares: internal must hold only what the triangles exert
        // on the nodes, as springs are handled separately in the reactions.
        elementStiffness(fem, d, SK);
        Vector de(6), t(6);
        for (int c = 1; c <= 3; ++c) {
            // The displacements are ordered u1, v1, u2, v2, u3, v3, the same freedom order in
            // which the element matrix was assembled.
            de(2 * c - 1) = u[c];
            de(2 * c) = v[c];
        }
        for (int row = 1; row <= 6; ++row) {
            double s = 0;
            for (int j = 1; j <= 6; ++j) s += SK(row, j) * de(j);
            t(row) = s;
        }
        fem.GlobalLoadVector(internal, t, 2, 3, d.nodes);
    }
    for (int p = 1; p <= Nk; ++p) {
        const size_t n = static_cast<size_t>(p);
        if (count[n] == 0) continue;  // a node of no element keeps zeros
        for (auto* vec : {&r.node.ex, &r.node.ey, &r.node.gxy, &r.node.sx, &r.node.sy, &r.node.txy})
            (*vec)[n] /= count[n];
    }

    // Reactions, the frame's sign (y upward: positive pushes the wall up):
    // K d - F at fixed freedoms (springs there included); -kh u and -kv v at
    // springs alone.
    r.H10.assign(static_cast<size_t>(Nk) + 1, 0.0);
    r.H11 = r.H10;
    std::vector<bool> fixed(static_cast<size_t>(N) + 1, false);
    // NS lists the numbers of the fixed freedoms; marking them allows a direct test per node and
    // direction below.
    for (int m = 1; m <= r.NF; ++m) fixed[static_cast<size_t>(r.NS(m))] = true;
    for (int p = 1; p <= Nk; ++p) {
        const size_t n = static_cast<size_t>(p);
        // The part of the element force that the load does not account for must come from the
        // support. With internal 0 and F = -10 at a fixed vertical freedom, H11 becomes +10, an
        // upward reaction.
        if (fixed[static_cast<size_t>(2 * p - 1)]) r.H10[n] = internal(2 * p - 1) - F(2 * p - 1);
        if (fixed[static_cast<size_t>(2 * p)]) r.H11[n] = internal(2 * p) - F(2 * p);
    }
    for (const WallSpring& sp : model.springs) {
        const size_t n = static_cast<size_t>(sp.node);
        // Each direction is tested by itself, so a node held only in x still gets its vertical
        // spring force. With kv = 5000 and v = -0.002 the spring adds +10. Fixed freedoms are
        // skipped because their value is already set above.
        if (!fixed[static_cast<size_t>(2 * sp.node - 1)]) r.H10[n] -= sp.kh * r.Q(2 * sp.node - 1);
        if (!fixed[static_cast<size_t>(2 * sp.node)]) r.H11[n] -= sp.kv * r.Q(2 * sp.node);
    }
    return true;
}

namespace {

// Expects a freshly made model, since elements and groups are appended behind the unused entry 0.
// Support and spring files are read only when the options ask for them; otherwise their lists stay
// empty. Returns false for unavailable input or a cancel, and throws when the data contradict each
// other.
bool readWall(StepContext& form, WallModel& model, std::vector<int32_t>& NodeOrder) {
    const SlabOptions& o = slabOptions();
    const std::string pl9 = planes::projectPath(".PL9");
    solvernet::SolverNetRecords net;
    if (!planes::readNetAndOrder(form, {}, net, NodeOrder)) return false;
    const int32_t Nk = net.Nk;

    int32_t NG = 0;
    std::vector<double> E, nu, T;
    if (GLOBAL::ReadElementGroups(solverProject().DataDir + solverProject().Proda, NG, E, nu, T, kShowFileName,
                                  &form) != 0)
        return false;
    const std::string pcw = planes::projectPath(".PCW"), p71 = planes::projectPath(".P71");
    const std::string p91 = planes::projectPath(".P91");
    if (!planes::inputExists(pcw, form)) return false;
    kalfiles::FrameLoads loads;
    kalfiles::readWallLoads(pcw, loads);
    if (solver::activateDoEvents(&form)) return false;
    kalfiles::SupportFileData supports;
    if (o.BlnSupportsBoundaryConditions) {
        if (!planes::inputExists(p71, form)) return false;
        supports = kalfiles::readSupports(p71, kalfiles::SupportVariant::Wall);
        if (solver::activateDoEvents(&form)) return false;
    }
    kalfiles::SpringFileData springs;
    if (o.BlnSystemWithSprings) {
        if (!planes::inputExists(p91, form)) return false;
        springs = kalfiles::readSprings(p91, kalfiles::SupportVariant::Wall);
        if (solver::activateDoEvents(&form)) return false;
    }

    model.Nk = Nk;
    model.ISymtery = o.ISymtery;
    model.x = net.XGriD;
    model.y = net.YGriD;
    model.editorNode.assign(static_cast<size_t>(Nk) + 1, 0);
    // The inverse of NodeOrder: when net node 3 sits at solver position 8, editorNode[8] is 3.
    // Error messages use it to name the node.
    for (int32_t i = 1; i <= Nk; ++i) model.editorNode[NodeOrder[i]] = i;
    for (int32_t e = 1; e <= net.NE; ++e) {
        // The preparing step writes the same ".PL9" for plane frames, where right-angled
        // quadrilaterals stay whole; such a net cannot be used here.
        if (net.I_ElementType[e] != 3)
            throw plat::VbError(plat::kErrDamagedFile,
                                "العنصر " + std::to_string(e) +
                                    " ليس مثلثا؛ نفذ خطوة التحضير لبلاطة الحائط مرة أخرى",
                                pl9);
        model.corners.push_back({0, net.I_Corner[e][1], net.I_Corner[e][2], net.I_Corner[e][3]});
        if (net.ElementGroup[e] < 1 || net.ElementGroup[e] > NG)
            throw plat::VbError(plat::kErrDamagedFile,
                                "العنصر " + std::to_string(e) + " له مجموعة خارج جدول مجموعات العناصر", pl9);
        model.group.push_back(net.ElementGroup[e]);
    }
    for (int32_t g = 1; g <= NG; ++g)
        model.groups.push_back({T[static_cast<size_t>(g)], E[static_cast<size_t>(g)], nu[static_cast<size_t>(g)]});

    // Input files use the net's node numbers, the model uses solver positions. The range is
    // checked before NodeOrder is indexed, and path makes the error point to the file that holds
    // the wrong node.
    auto position = [&](int32_t node, const std::string& path, const char* what) {
        if (node < 1 || node > Nk)
            throw plat::VbError(plat::kErrDamagedFile,
                                std::string(what) + " عند العقدة " + std::to_string(node) + " خارج الشبكة", path);
        return NodeOrder[node];
    };
    for (const kalfiles::SupportRecord& s : supports.supports)
        model.supports.push_back(
            {position(s.node, p71, "الركيزة"), planes::supportCondition(s.u, p71, s.node, "الإزاحة الأفقية u"),
             planes::supportCondition(s.w, p71, s.node, "الإزاحة الرأسية v")});
    for (const kalfiles::SpringRecord& s : springs.springs)
        model.springs.push_back({position(s.node, p91, "النابض"), s.horizontal, s.vertical});
    for (const kalfiles::NodalLoad& l : loads.NodalLoads)
        model.loads.push_back({position(l.NodalLoadNode, pcw, "الحمل عند العقدة"), l.NodalForceH, l.NodalForceV});
    return true;
}

// The values are indexed by solver position, so NodeOrder is handed to the writer along with every
// vector.
void writeResults(const WallModel& model, const WallResults& r, const std::vector<int32_t>& NodeOrder) {
    const int32_t Nk = model.Nk, N = 2 * Nk;
    planes::writeSolution(N, r.NF, r.NS, r.AufL, r.Q);
    std::vector<double> down(static_cast<size_t>(Nk) + 1, 0.0), u = down;
    for (int p = 1; p <= Nk; ++p) {
        // The solution counts v upward, while ".PH1" gets the opposite sign: v = -0.002 is stored
        // as a deflection of 0.002 downward.
        down[static_cast<size_t>(p)] = -r.v(p);
        u[static_cast<size_t>(p)] = r.u(p);
    }
    const std::pair<const char*, std::vector<double>> files[] = {
        {".PH1", down},        {".U_x", u},           {".H10", r.H10},       {".H11", r.H11},
        {".S_X", r.node.sx},   {".S_Y", r.node.sy},   {".TXY", r.node.txy},  {".Vax", r.node.ex},
        {".Vay", r.node.ey},   {".Vxy", r.node.gxy}};
    for (const auto& [ext, values] : files) {
        // The table is const, so the writer is given a copy of its own.
        std::vector<double> v = values;
        BasBW_Optimization::WriteNodeVector(planes::projectName(ext), Nk, v, NodeOrder);
    }
}

}  // namespace

// ReadSlabMethod comes first because readWall consults the slab options. Results are written only
// after a complete solution, so a cancelled run does not reach writeResults.
void AnalyseWallPlate(StepContext& form) {
    const auto start = std::chrono::steady_clock::now();
    if (GLOBAL::ReadSlabMethod(solverProject().Proda, 4, &form)) return planes::endStep();
    WallModel model;
    std::vector<int32_t> NodeOrder;
    if (!readWall(form, model, NodeOrder)) return planes::endStep();
    WallResults results;
    // The solver runs inside this wrapper, which gets editorNode and the names of the two freedoms
    // per node to describe a mechanism in the net's own numbering.
    const bool solved = planes::namingMechanismNode("مصفوفة الحائط", 2, model.editorNode, {"الإزاحة u", "الإزاحة v"},
                                                    [&] { return SolveWall(model, results, &form); });
    if (!solved) return planes::endStep();
    writeResults(model, results, NodeOrder);
    form.computationTime(start);
}

}  // namespace BasWallPlate
