/*
 * Analyses a plane frame by the displacement method and turns the project's files into result
 * files. The step reads the net, beams, loads, supports and springs into a FrameModel whose
 * records are renumbered from the data editor's nodes to solver positions. SolveFrame assembles
 * that model into one band system, solves it, and then goes over the members a second time to
 * recover end forces and reactions from the displacements. Freedom k (1 to 3) of position p is
 * equation 3(p-1)+k throughout. Writing comes last and translates back through the same node
 * order, so a stop or a failure before that point leaves the result files untouched.
 */
#include "solver/frames/plane_frame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "analysis/fem/fem_class.h"
#include "files/codecs/beam_files.h"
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

namespace BasPlaneFrame {
namespace {

using vorna::IntVector;
using vorna::Matrix;
using vorna::Vector;

// The six freedoms of a member: (u, v, rotation) of its start, then of its end.
Vector memberDisplacements(const Vector& Q, const FrameMember& m) {
    // A member from position 4 to position 2 picks entries 10 to 12 of Q and then 4 to 6. The
    // start node comes first even when its position is the higher one, matching the order of
    // endNodes.
    Vector d(6);
    for (int k = 1; k <= 3; ++k) {
        d(k) = Q(3 * (m.Np1 - 1) + k);
        d(3 + k) = Q(3 * (m.Np2 - 1) + k);
    }
    return d;
}

// Fixed to six freedoms: A must be 6 by 6 and x must hold six entries.
Vector times(const Matrix& A, const Vector& x) {
    Vector y(6);
    for (int r = 1; r <= 6; ++r) {
        double s = 0;
        for (int c = 1; c <= 6; ++c) s += A(r, c) * x(c);
        y(r) = s;
    }
    return y;
}

IntVector endNodes(const FrameMember& m) { return IntVector{m.Np1, m.Np2}; }

// The matrix refers to the global axes, as co and si are already worked in; it can be multiplied
// by entries of Q directly.
void memberStiffness(vorna::FEM_Class& fem, const FrameMember& m, const MemberGeometry& g, Matrix& ST) {
    fem.BeamPlaneStiffness(ST, m.hinge, m.EI, m.EA, g.L, g.co, g.si);
}

// An unloaded member gives six zeros, so callers may subtract the result without asking whether
// there is a load.
Vector memberLoadVector(vorna::FEM_Class& fem, const FrameMember& m, const MemberGeometry& g) {
    Vector QK(6);
    if (g.loaded) fem.BeamPlaneLoadVector(QK, g.Px, g.Py, g.dx, g.dy, m.hinge);
    return QK;
}

}  // namespace

MemberGeometry SetMemberGeometry(const FrameModel& model, const FrameMember& m) {
    MemberGeometry g;
    g.dx = model.x.at(static_cast<size_t>(m.Np2)) - model.x.at(static_cast<size_t>(m.Np1));
    g.dy = model.y.at(static_cast<size_t>(m.Np2)) - model.y.at(static_cast<size_t>(m.Np1));
    g.L = std::hypot(g.dx, g.dy);
    // The direction cosines below divide by L, so a member whose ends coincide is refused here,
    // named by its editor nodes.
    if (g.L == 0.0)
        throw matrices::StepFailure(plat::kErrDivisionByZero,
                                    "العضو من العقدة " + std::to_string(m.NodeStart) + " إلى العقدة " +
                                        std::to_string(m.NodeEnd) + " طوله صفر!",
                                    "العضو من " + planes::nodeName(m.NodeStart) + " إلى " +
                                        planes::nodeName(m.NodeEnd) + " طوله صفر");
    const double q = m.loadValue;
    const bool weight = m.loadType == 1 || m.QL != 0.0;
    g.loaded = q != 0.0 || m.QL != 0.0;
    // A vertical member has no horizontal projection to carry its weight, and co would be zero in
    // the division below. L is already computed and keeps its true value. With L = 3 and a weight
    // of 2 per length, co is 1e-6/3 and Py is 6e6, and Py times dx gives back the full weight of
    // 6.
    if (g.dx == 0.0 && g.loaded && weight) g.dx = 1e-6;
    g.co = g.dx / g.L;
    g.si = g.dy / g.L;
    if (!g.loaded) return g;
    if (weight) {
        g.Px = 0;
        // For dx = 4, dy = 3 and a weight of 2 per length, co = 0.8 and Py = 2.5; over the
        // projection of 4 that is 10, the same as 2 over the length of 5. Drawn the other way, dx
        // and co both turn negative and the product stays 10.
        g.Py = (q + m.QL) / g.co;  // weight per length as a load per horizontal projection
    }
    if (m.loadType == 2) {
        // Ice acts downward whichever way the member was drawn.
        g.Px = 0;
        // The value counts per horizontal projection and is not divided by co: 2 on a member with
        // dx = 4 and L = 5 makes 8, not 10. With dx = -4 the sign change keeps Py times dx at +8.
        g.Py = g.dx < 0 ? -q : q;
    }
    if (m.loadType == 3) {
        // Equal intensities on both projections give a load perpendicular to the member: with dx =
        // 4 and dy = 3 the parts are 3q along x and 4q along y, together 5q, which is q times the
        // length.
        g.Px = q;
        g.Py = q;
    }
    return g;
}

// The model is only read, while r is filled step by step, so its contents count only when true is
// returned.
bool SolveFrame(const FrameModel& model, FrameResults& r, StepContext* form) {
    vorna::FEM_Class fem;
    planes::attachProgress(fem, form);
    const int Nk = model.Nk, N = 3 * Nk;
    const int NE = static_cast<int>(model.members.size());
    // Checked before anything is sized or indexed: a wrong position would distort the band width
    // and address entries outside Q.
    for (const FrameMember& m : model.members)
        if (m.Np1 < 1 || m.Np1 > Nk || m.Np2 < 1 || m.Np2 > Nk)
            throw plat::VbError(plat::kErrSubscriptOutOfRange, "طرف عضو خارج الشبكة");

    // Band width over the members.
    IntVector Np1(NE), Np2(NE);
    int D = 0;
    for (int e = 1; e <= NE; ++e) {
        Np1(e) = model.members[static_cast<size_t>(e - 1)].Np1;
        Np2(e) = model.members[static_cast<size_t>(e - 1)].Np2;
        D = std::max(D, std::abs(Np1(e) - Np2(e)));
    }
    // Two nodes D positions apart couple freedoms up to 3D + 2 equations apart, and the diagonal
    // needs one more column. D = 4 gives 15.
    const int Nw = 3 * (D + 1);
    Matrix A(N + Nw - 2, Nw);
    Vector Q(N + Nw - 1);

    // Supports and symmetry conditions.
    const int NA = static_cast<int>(model.supports.size());
    IntVector KA(NA);
    // The conditions lie flat, three per support: support 2 owns entries 4 to 6 for u, v and
    // rotation.
    vorna::Array1<std::string> De(3 * NA);
    for (int s = 1; s <= NA; ++s) {
        const FrameSupport& sp = model.supports[static_cast<size_t>(s - 1)];
        KA(s) = sp.node;
        De(3 * s - 2) = sp.u;
        De(3 * s - 1) = sp.v;
        De(3 * s) = sp.rotation;
    }
    // Cleared first so that a reused results object brings in no old conditions. The support and
    // symmetry calls work on this same list, but they take NS and AufL in opposite order.
    r.NF = 0;
    r.NS = IntVector(0);
    r.AufL = Vector(0);
    fem.SetBoundaryInSystem(3, 2, NA, KA, De, r.NF, r.NS, r.AufL);
    Vector X, Y;
    planes::nodeCoordinates(Nk, model.x, model.y, X, Y);
    fem.SymmetricalBoundaryFrame(NE, Np1, Np2, X, Y, model.ISymtery, r.NF, r.AufL, r.NS);

    // Springs, shared equally among the member ends at their node.
    const int NV = static_cast<int>(model.springs.size());
    IntVector KV(NV);
    Vector Fk(3 * NV);
    for (int s = 1; s <= NV; ++s) {
        const FrameSpring& sp = model.springs[static_cast<size_t>(s - 1)];
        KV(s) = sp.node;
        // Ends are counted rather than members, because the share is added once for each end met
        // during assembly. A stiffness of 900 at a node with three ends becomes 300 each and sums
        // to 900 again.
        int ends = 0;
        for (const FrameMember& m : model.members) ends += (m.Np1 == sp.node) + (m.Np2 == sp.node);
        // Without a member end the share would divide by zero, and no member would carry the
        // spring into the system.
        if (ends == 0) {
            // A model built without the editor's numbering still gets a usable message: the solver
            // position stands in.
            const int32_t node = model.editorNode.size() > static_cast<size_t>(sp.node)
                                     ? model.editorNode[static_cast<size_t>(sp.node)]
                                     : sp.node;
            throw matrices::StepFailure(plat::kErrDivisionByZero,
                                        "النابض عند العقدة " + std::to_string(node) + " لا يقع على أي عضو!",
                                        "النابض عند " + planes::nodeName(node) + " لا يقع على طرف أي عضو");
        }
        Fk(3 * s - 2) = sp.kh / ends;
        Fk(3 * s - 1) = sp.kv / ends;
        Fk(3 * s) = sp.kt / ends;
    }

    // Members: stiffness with the spring shares, equivalent loads.
    if (form) form->firstStepSetting("تنفيذ تحليل إطار مستوى!", NE);
    for (int e = 1; e <= NE; ++e) {
        if (form) form->progressBarValue(e);
        // A stop here leaves r with its boundary conditions but without displacements or forces.
        if (form && solver::activateDoEvents(form)) return false;
        const FrameMember& m = model.members[static_cast<size_t>(e - 1)];
        const MemberGeometry g = SetMemberGeometry(model, m);
        Matrix ST;
        memberStiffness(fem, m, g, ST);
        const IntVector nodes = endNodes(m);
        if (g.loaded) fem.GlobalLoadVector(Q, memberLoadVector(fem, m, g), 3, 2, nodes);
        // Must come before the assembly into A, or the spring shares would be missing from the
        // system. ST is built afresh for each member, so no share carries over to the next one.
        fem.AdditionalStiffness(3, 2, NV, KV, Fk, nodes, ST);
        fem.GlobalStiffnessMatrix(A, ST, 3, 2, nodes);
    }
    // Added on top of the member loads already in Q. P2 counts downward while v counts upward,
    // hence the minus: P2 = 5 at position 4 lowers Q(11) by 5.
    for (const FrameNodalLoad& l : model.loads) {
        Q(3 * l.node - 2) += l.P1;
        Q(3 * l.node - 1) -= l.P2;
        Q(3 * l.node) += l.P3;
    }
    Vector F;
    // F keeps the loads as they stood before solving; the reactions below need them next to the
    // displacements in r.Q.
    if (!planes::solveBand(fem, form, N, Nw, A, Q, r.NF, r.NS, r.AufL, F, r.Q)) return false;

    // Member end forces: K d minus the fixed-end share of the member load, in
    // the member's axes; N positive in tension, M positive sagging, V as in a beam.
    r.forces.assign(static_cast<size_t>(NE), MemberForces{});
    // Compared with F further down. F already holds the equivalent member loads, so K d is summed
    // here before those loads are subtracted for the end forces.
    Vector internal(N);  // K d of the members, without springs
    for (int e = 1; e <= NE; ++e) {
        const FrameMember& m = model.members[static_cast<size_t>(e - 1)];
        const MemberGeometry g = SetMemberGeometry(model, m);
        Matrix ST, TR;
        // Rebuilt from the same geometry as in the assembly but without spring shares, so that
        // spring forces do not show up as member forces.
        memberStiffness(fem, m, g, ST);
        const Vector t = times(ST, memberDisplacements(r.Q, m));
        fem.GlobalLoadVector(internal, t, 3, 2, endNodes(m));
        const Vector QK = memberLoadVector(fem, m, g);
        Vector end(6);
        for (int k = 1; k <= 6; ++k) end(k) = t(k) - QK(k);
        // Until here the forces are in global directions; the rotation gives axial force, shear
        // and moment at the start (1 to 3) and at the end (4 to 6).
        fem.PlaneTransformationMatrix(TR, g.co, g.si);
        const Vector f = times(TR, end);
        MemberForces& out = r.forces[static_cast<size_t>(e - 1)];
        // The signs turn forces acting on the two ends into section forces. A pull of 10 gives
        // f(1) = -10 and f(4) = 10, so N1 = N2 = 10. End supports pushing up with 10 each give V1
        // = 10 and V2 = -10.
        out.N1 = -f(1);
        out.V1 = f(2);
        out.M1 = f(3);
        out.N2 = f(4);
        out.V2 = -f(5);
        out.M2 = -f(6);
    }

    // Reactions: at a fixed freedom K d minus all loads there (the spring at
    // it included); at a spring alone its force -k d.
    r.Rh.assign(static_cast<size_t>(Nk) + 1, 0.0);
    r.Rv = r.Rh;
    r.M = r.Rh;
    // Flags by equation number, so that each freedom is handled by exactly one of the two reaction
    // rules below.
    std::vector<bool> fixed(static_cast<size_t>(N) + 1, false);
    for (int m = 1; m <= r.NF; ++m) fixed[static_cast<size_t>(r.NS(m))] = true;
    std::vector<double>* R[3] = {&r.Rh, &r.Rv, &r.M};
    for (int p = 1; p <= Nk; ++p)
        for (int k = 1; k <= 3; ++k) {
            const int dof = 3 * (p - 1) + k;
            // A beam clamped at both ends under a total load of 20 has no displacements: K d is 0,
            // F is -10 at each end, and the vertical reaction becomes +10, upward.
            if (fixed[static_cast<size_t>(dof)]) (*R[k - 1])[static_cast<size_t>(p)] = internal(dof) - F(dof);
        }
    for (const FrameSpring& sp : model.springs) {
        const double k[3] = {sp.kh, sp.kv, sp.kt};
        for (int j = 1; j <= 3; ++j) {
            const int dof = 3 * (sp.node - 1) + j;
            // A node sinking by 0.01 on a stiffness of 900 gets +9, upward. Fixed freedoms are
            // skipped because their reaction already contains the spring. Subtracting in place
            // lets several springs at one node add up.
            if (!fixed[static_cast<size_t>(dof)]) (*R[j - 1])[static_cast<size_t>(sp.node)] -= k[j - 1] * r.Q(dof);
        }
    }
    return true;
}

namespace {

// Reads the project's frame files and builds the model in solver numbering;
// false when a file is missing or the user stopped.
bool readFrame(StepContext& form, FrameModel& model, std::vector<int32_t>& NodeOrder) {
    const SlabOptions& o = slabOptions();
    solvernet::SolverNetReadOptions nodesOnly;
    nodesOnly.nodesOnly = true;
    solvernet::SolverNetRecords net;
    // Comes first because the records read later need Nk and NodeOrder to be checked and
    // renumbered.
    if (!planes::readNetAndOrder(form, nodesOnly, net, NodeOrder)) return false;
    const int32_t Nk = net.Nk;

    const std::string gl1 = planes::projectPath(".GL1"), gl2 = planes::projectPath(".GL2");
    const std::string pcf = planes::projectPath(".PCF"), p61 = planes::projectPath(".P61");
    const std::string p81 = planes::projectPath(".P81");
    if (!planes::inputExists(gl1, form)) return false;
    const int32_t NEGrid = static_cast<int32_t>(kalfiles::readBeams(gl1).beams.size());
    if (solver::activateDoEvents(&form)) return false;
    if (!planes::inputExists(gl2, form)) return false;
    const kalfiles::BeamElementFileData members = kalfiles::readBeamElements(gl2, kalfiles::BeamElementExtent::All);
    if (solver::activateDoEvents(&form)) return false;
    if (!planes::inputExists(pcf, form)) return false;
    const kalfiles::FrameLoads loads = kalfiles::readFrameLoads(pcf);
    if (solver::activateDoEvents(&form)) return false;
    // Stays empty when the option is off, and the loops below then add nothing. Hinges come from
    // this file too, so without it the beams have none.
    kalfiles::SupportFileData supports;
    if (o.BlnSupportsBoundaryConditions) {
        if (!planes::inputExists(p61, form)) return false;
        supports = kalfiles::readSupports(p61, kalfiles::SupportVariant::Frame);
        if (solver::activateDoEvents(&form)) return false;
    }
    kalfiles::SpringFileData springs;
    if (o.BlnSystemWithSprings) {
        if (!planes::inputExists(p81, form)) return false;
        springs = kalfiles::readSprings(p81, kalfiles::SupportVariant::Frame);
        if (solver::activateDoEvents(&form)) return false;
    }

    model.Nk = Nk;
    model.ISymtery = o.ISymtery;
    model.x.assign(static_cast<size_t>(Nk) + 1, 0.0);
    model.y = model.x;
    model.editorNode.assign(static_cast<size_t>(Nk) + 1, 0);
    for (int32_t p = 1; p <= Nk; ++p) {
        // Copied without renumbering, as the net's coordinates are already indexed by solver
        // position; the other files name editor nodes and go through NodeOrder.
        model.x[p] = net.XGriD[p];
        model.y[p] = net.YGriD[p];
    }
    // Inverts the order: NodeOrder[7] = 3 gives editorNode[3] = 7. As the order is a checked
    // permutation, no position is left without a number.
    for (int32_t i = 1; i <= Nk; ++i) model.editorNode[NodeOrder[i]] = i;
    // Turns an editor node into its solver position, with the range check ahead of the lookup.
    auto position = [&](int32_t node, const std::string& path, const char* what) {
        if (node < 1 || node > Nk)
            throw plat::VbError(plat::kErrDamagedFile,
                                std::string(what) + " عند العقدة " + std::to_string(node) + " خارج الشبكة", path);
        return NodeOrder[node];
    };

    // Hinges and member loads per beam; a beam named twice keeps its last entry.
    const size_t beams = std::max<size_t>(static_cast<size_t>(NEGrid), members.beams.size()) + 1;
    std::vector<int32_t> hinge(beams, 0), loadType(beams, 0);
    std::vector<double> loadValue(beams, 0.0);
    for (const kalfiles::HingeRecord& h : supports.hinges) {
        if (h.beam < 1 || h.beam > NEGrid || h.kind < 0 || h.kind > 3)
            throw plat::VbError(plat::kErrDamagedFile, "مفصل الكمرة " + std::to_string(h.beam) + " غير صالح", p61);
        hinge[static_cast<size_t>(h.beam)] = h.kind;
    }
    for (const kalfiles::MemberLoad& l : loads.MemberLoads) {
        if (l.MemberLoadBeam < 1 || l.MemberLoadBeam > NEGrid)
            throw plat::VbError(plat::kErrDamagedFile,
                                "حمل العضو على الكمرة " + std::to_string(l.MemberLoadBeam) + " خارج الكمرات", pcf);
        loadType[static_cast<size_t>(l.MemberLoadBeam)] = l.MemberLoadType;
        loadValue[static_cast<size_t>(l.MemberLoadBeam)] = l.MemberLoadValue;
    }

    // Members of the beams: a cut beam keeps its hinges at its own ends only.
    size_t total = 0;
    // A negative count adds nothing here, just as it yields no members in the loop below. The sum
    // has to match the list, since k advances through it without a check of its own.
    for (const kalfiles::BeamElementCount& b : members.beams) total += static_cast<size_t>(std::max(b.elements, 0));
    if (total != members.elements.size())
        throw plat::VbError(plat::kErrDamagedFile, "الكمرات مقسمة إلى " + std::to_string(total) +
                                                       " عضو، والقائمة تحوي " +
                                                       std::to_string(members.elements.size()),
                            gl2);
    size_t k = 0;
    for (size_t i = 1; i <= members.beams.size(); ++i) {
        const int32_t count = members.beams[i - 1].elements;
        const int32_t code = hinge[i];
        for (int32_t j = 1; j <= count; ++j, ++k) {
            const kalfiles::BeamElementRecord& rec = members.elements[k];
            if (rec.type < 1 || rec.type > static_cast<int32_t>(members.groups.size()))
                throw plat::VbError(plat::kErrDamagedFile,
                                    "العضو " + std::to_string(k + 1) + " له مجموعة خارج جدول المجموعات", gl2);
            const kalfiles::BeamGroupRecord& gr = members.groups[static_cast<size_t>(rec.type) - 1];
            FrameMember m;
            m.NodeStart = rec.node1;
            m.NodeEnd = rec.node2;
            m.Np1 = position(rec.node1, gl2, "طرف العضو");
            m.Np2 = position(rec.node2, gl2, "طرف العضو");
            m.QL = rec.QL;
            m.loadType = loadType[i];
            m.loadValue = loadValue[i];
            // Hinge code 3 on a beam cut into four members gives 1, 0, 0, 2: the first is hinged
            // at its start, the last at its end, and the inner cuts stay rigid. An uncut beam
            // takes the code as it is.
            if (count == 1) m.hinge = code;
            else if (j == count && (code == 2 || code == 3)) m.hinge = 2;
            else if (j == 1 && (code == 1 || code == 3)) m.hinge = 1;
            else m.hinge = 0;
            // The factors are converted before multiplying, so the products are formed in double
            // precision.
            m.EI = double(gr.Em) * double(gr.Inertia);
            m.EA = double(gr.Em) * (double(gr.Height) * double(gr.Width));
            model.members.push_back(m);
        }
    }
    // These records are filled by position, so the order must follow the fields of the model
    // structs; here the file's w becomes v.
    for (const kalfiles::SupportRecord& s : supports.supports)
        model.supports.push_back({position(s.node, p61, "الركيزة"),
                                  planes::supportCondition(s.u, p61, s.node, "الإزاحة الأفقية u"),
                                  planes::supportCondition(s.w, p61, s.node, "الإزاحة الرأسية v"),
                                  planes::supportCondition(s.theta, p61, s.node, "الدوران")});
    for (const kalfiles::SpringRecord& s : springs.springs)
        model.springs.push_back({position(s.node, p81, "النابض"), s.horizontal, s.vertical, s.rotationX});
    for (const kalfiles::NodalLoad& l : loads.NodalLoads)
        model.loads.push_back({position(l.NodalLoadNode, pcf, "الحمل عند العقدة"), l.NodalForceH, l.NodalForceV,
                               l.NodalMoment});
    return true;
}

void writeResults(const FrameModel& model, FrameResults& r, const std::vector<int32_t>& NodeOrder) {
    const int32_t Nk = model.Nk, N = 3 * Nk;
    planes::writeSolution(N, r.NF, r.NS, r.AufL, r.Q);
    // Picks one freedom out of the interleaved solution: k = 2 takes entries 2, 5, 8 and so on,
    // placed at 1..Nk.
    auto perNode = [&](int k) {
        std::vector<double> v(static_cast<size_t>(Nk) + 1, 0.0);
        for (int p = 1; p <= Nk; ++p) v[static_cast<size_t>(p)] = r.Q(3 * (p - 1) + k);
        return v;
    };
    std::vector<double> v = perNode(2), u = perNode(1), rot = perNode(3);
    // These calls take the bare file name and the node order, while writeFile further down takes
    // the full path.
    BasBW_Optimization::WriteNodeVector(planes::projectName(".PH1"), Nk, v, NodeOrder);
    BasBW_Optimization::WriteNodeVector(planes::projectName(".U_x"), Nk, u, NodeOrder);
    BasBW_Optimization::WriteNodeVector(planes::projectName(".THZ"), Nk, rot, NodeOrder);
    std::vector<double> Rh = r.Rh, Rv = r.Rv, M = r.M;
    BasBW_Optimization::WriteNodeVector(planes::projectName(".H10"), Nk, Rh, NodeOrder);
    BasBW_Optimization::WriteNodeVector(planes::projectName(".H11"), Nk, Rv, NodeOrder);
    BasBW_Optimization::WriteNodeVector(planes::projectName(".H12"), Nk, M, NodeOrder);
    // After the member count come seven lines per member: both editor nodes, then N1, M1, M2, V1
    // and V2. Both moments precede the shears, unlike in MemberForces, and N2 is not written.
    planes::writeFile(planes::projectPath(".GH1"), [&](plat::TextFileWriter& out) {
        out.writeLong(static_cast<int32_t>(model.members.size())).endLine();
        for (size_t e = 0; e < model.members.size(); ++e) {
            const MemberForces& f = r.forces[e];
            out.writeLong(model.members[e].NodeStart).endLine();
            out.writeLong(model.members[e].NodeEnd).endLine();
            for (double value : {f.N1, f.M1, f.M2, f.V1, f.V2}) out.writeSingle(static_cast<float>(value)).endLine();
        }
    });
}

}  // namespace

void AnalysePlaneFrame(StepContext& form) {
    const auto start = std::chrono::steady_clock::now();
    if (GLOBAL::ReadSlabMethod(solverProject().Proda, 4, &form)) return planes::endStep();
    FrameModel model;
    std::vector<int32_t> NodeOrder;
    if (!readFrame(form, model, NodeOrder)) return planes::endStep();
    FrameResults results;
    // The solver reports only an equation number. With three freedoms per node, equation 11 is the
    // second freedom of position 4, and editorNode gives the number the user knows.
    const bool solved = planes::namingMechanismNode("مصفوفة الإطار", 3, model.editorNode, {"الإزاحة u", "الإزاحة v", "الدوران"},
                                                    [&] { return SolveFrame(model, results, &form); });
    if (!solved) return planes::endStep();
    writeResults(model, results, NodeOrder);
    // The clock started before the input was read, so the time covers reading and writing as well
    // as solving.
    form.computationTime(start);
}

}  // namespace BasPlaneFrame
