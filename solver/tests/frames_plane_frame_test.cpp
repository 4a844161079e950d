// Plane frame analysis against beam theory and the slope-deflection method;
// reactions against the loads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/vb_error.h"
#include "solver/frames/plane_frame.h"

using namespace BasPlaneFrame;

namespace {

constexpr double kRel = 1e-9;

// A frame built node by node; positions are the solver's and the editor's.
struct Builder {
    FrameModel m;
    int node(double x, double y) {
        m.x.push_back(x);
        m.y.push_back(y);
        m.editorNode.push_back(++m.Nk);
        return m.Nk;
    }
    FrameMember& member(int a, int b, double EI, double EA = 1e9) {
        FrameMember f;
        f.Np1 = a;
        f.Np2 = b;
        f.NodeStart = a;
        f.NodeEnd = b;
        f.EI = EI;
        f.EA = EA;
        m.members.push_back(f);
        return m.members.back();
    }
    void support(int n, const char* u, const char* v, const char* r) { m.supports.push_back({n, u, v, r}); }
    // A straight horizontal beam from x = 0 to L in n members under the ice load q.
    void beam(double L, int n, double EI, double q) {
        int prev = node(0, 0);
        for (int i = 1; i <= n; ++i) {
            const int next = node(L * i / n, 0);
            FrameMember& f = member(prev, next, EI);
            f.loadType = 2;
            f.loadValue = q;
            prev = next;
        }
    }
};

FrameResults solve(const FrameModel& m) {
    FrameResults r;
    EXPECT_TRUE(SolveFrame(m, r, nullptr));
    return r;
}

// Sum of the reactions plus the sum of all loads, per direction, and the scale.
struct Balance {
    double x = 0, y = 0, scale = 0;
};
Balance balance(const FrameModel& m, const FrameResults& r) {
    Balance b;
    for (int p = 1; p <= m.Nk; ++p) {
        b.x += r.Rh[p];
        b.y += r.Rv[p];
    }
    for (const FrameNodalLoad& l : m.loads) {
        b.x += l.P1;
        b.y -= l.P2;
        b.scale += std::fabs(l.P1) + std::fabs(l.P2);
    }
    for (const FrameMember& f : m.members) {
        const MemberGeometry g = SetMemberGeometry(m, f);
        if (!g.loaded) continue;
        b.x += g.Px * g.dy;  // Px per vertical, Py per horizontal projection
        b.y -= g.Py * g.dx;
        b.scale += std::fabs(g.Px * g.dy) + std::fabs(g.Py * g.dx);
    }
    return b;
}

void expectBalanced(const FrameModel& m, const FrameResults& r) {
    const Balance b = balance(m, r);
    EXPECT_NEAR(b.x, 0, kRel * b.scale);
    EXPECT_NEAR(b.y, 0, kRel * b.scale);
}

// The bending moment at the end node of member i (sagging positive); both
// members at an inner node must agree.
double momentAtNode(const FrameResults& r, size_t member) {
    const double left = r.forces[member].M2;
    if (member + 1 < r.forces.size()) {
        EXPECT_NEAR(r.forces[member + 1].M1, left, 1e-9 * (1 + std::fabs(left)));
    }
    return left;
}

}  // namespace

// Simply supported beam under q: M(x) = q x (L - x) / 2, V = q L / 2 at the
// ends, midspan deflection 5 q L^4 / (384 EI), end slope q L^3 / (24 EI).
TEST(PlaneFrame, SimplySupportedBeamUnderUniformLoad) {
    const double L = 6, q = 10, EI = 2e4;
    const int n = 6;
    Builder b;
    b.beam(L, n, EI, q);
    b.support(1, "0", "0", "F");
    b.support(n + 1, "F", "0", "F");
    const FrameResults r = solve(b.m);
    for (int i = 0; i < n - 1; ++i) {
        const double x = L * (i + 1) / n;
        EXPECT_NEAR(momentAtNode(r, size_t(i)), q * x * (L - x) / 2, kRel * q * L * L) << "x = " << x;
    }
    EXPECT_NEAR(momentAtNode(r, 2), q * L * L / 8, kRel * q * L * L);
    EXPECT_NEAR(r.forces.front().M1, 0, kRel * q * L * L);
    EXPECT_NEAR(r.forces.back().M2, 0, kRel * q * L * L);
    EXPECT_NEAR(r.forces.front().V1, q * L / 2, kRel * q * L);
    EXPECT_NEAR(r.forces.back().V2, -q * L / 2, kRel * q * L);
    EXPECT_NEAR(r.forces.front().N1, 0, kRel * q * L);
    EXPECT_NEAR(r.v(n / 2 + 1), -5 * q * std::pow(L, 4) / (384 * EI), 1e-9);
    EXPECT_NEAR(r.rotation(1), q * std::pow(L, 3) / (24 * EI), 1e-9);  // clockwise
    EXPECT_NEAR(r.Rv[1], q * L / 2, kRel * q * L);
    EXPECT_NEAR(r.Rv[n + 1], q * L / 2, kRel * q * L);
    expectBalanced(b.m, r);
}

// Fixed-fixed beam: end moments -q L^2 / 12, midspan q L^2 / 24.
TEST(PlaneFrame, FixedFixedBeamUnderUniformLoad) {
    const double L = 5, q = 12, EI = 3e4;
    Builder b;
    b.beam(L, 4, EI, q);
    b.support(1, "0", "0", "0");
    b.support(5, "0", "0", "0");
    const FrameResults r = solve(b.m);
    EXPECT_NEAR(r.forces.front().M1, -q * L * L / 12, kRel * q * L * L);
    EXPECT_NEAR(r.forces.back().M2, -q * L * L / 12, kRel * q * L * L);
    EXPECT_NEAR(momentAtNode(r, 1), q * L * L / 24, kRel * q * L * L);
    EXPECT_NEAR(r.v(3), -q * std::pow(L, 4) / (384 * EI), 1e-9);
    // The supports' moments on the beam: counterclockwise at the left end.
    EXPECT_NEAR(r.M[1], -q * L * L / 12, kRel * q * L * L);
    EXPECT_NEAR(r.M[5], q * L * L / 12, kRel * q * L * L);
    expectBalanced(b.m, r);
}

// Propped cantilever (fixed at x = 0, roller at x = L) whose last member is
// hinged at the prop: R_A = 5 q L / 8, R_B = 3 q L / 8, M_A = -q L^2 / 8,
// M(x) = R_B (L - x) - q (L - x)^2 / 2. The hinge takes the member load's
// shares 5/8 and 3/8, which the end forces of that member must follow.
TEST(PlaneFrame, ProppedCantileverWithAHingeAtTheProp) {
    const double L = 8, q = 5, EI = 1e4;
    const int n = 4;
    Builder b;
    b.beam(L, n, EI, q);
    b.m.members.back().hinge = 2;
    b.support(1, "0", "0", "0");
    b.support(n + 1, "F", "0", "F");
    const FrameResults r = solve(b.m);
    const double RB = 3 * q * L / 8;
    EXPECT_NEAR(r.Rv[1], 5 * q * L / 8, kRel * q * L);
    EXPECT_NEAR(r.Rv[n + 1], RB, kRel * q * L);
    EXPECT_NEAR(r.M[1], -q * L * L / 8, kRel * q * L * L);
    EXPECT_NEAR(r.forces.front().M1, -q * L * L / 8, kRel * q * L * L);
    EXPECT_NEAR(r.forces.front().V1, 5 * q * L / 8, kRel * q * L);
    for (int i = 0; i < n - 1; ++i) {
        const double x = L * (i + 1) / n;
        EXPECT_NEAR(momentAtNode(r, size_t(i)), RB * (L - x) - q * (L - x) * (L - x) / 2, kRel * q * L * L);
    }
    const MemberForces& last = r.forces.back();
    const double a = L / n;  // the hinged member alone: shears at its ends
    EXPECT_NEAR(last.V2, -RB, kRel * q * L);
    EXPECT_NEAR(last.V1, -RB + q * a, kRel * q * L);
    EXPECT_NEAR(last.M2, 0, kRel * q * L * L);
    expectBalanced(b.m, r);
}

// A hinge inside the span: fixed at x = 0, hinge at L/2, roller at L. The right
// half is simply supported on the hinge: R_B = q L / 4, M_A = -q L^2 / 4,
// R_A = 3 q L / 4, M(3L/4) = q L^2 / 32.
TEST(PlaneFrame, CantileverCarryingASpanOnAHinge) {
    const double L = 8, q = 4, EI = 1e4;
    Builder b;
    b.beam(L, 4, EI, q);
    b.m.members[1].hinge = 2;  // end of the left half
    b.support(1, "0", "0", "0");
    b.support(5, "F", "0", "F");
    const FrameResults r = solve(b.m);
    EXPECT_NEAR(r.Rv[5], q * L / 4, kRel * q * L);
    EXPECT_NEAR(r.Rv[1], 3 * q * L / 4, kRel * q * L);
    EXPECT_NEAR(r.M[1], -q * L * L / 4, kRel * q * L * L);
    EXPECT_NEAR(r.forces[1].M2, 0, kRel * q * L * L);
    EXPECT_NEAR(r.forces[2].M1, 0, kRel * q * L * L);
    EXPECT_NEAR(momentAtNode(r, 2), q * L * L / 32, kRel * q * L * L);
    expectBalanced(b.m, r);
}

// Fixed-base portal under a horizontal load H at the left top corner, axial
// strains negligible. Slope-deflection with k_c = EI_c / h, k_b = EI_b / L and
// chord rotation psi of the columns: joint rotations theta = a psi with
// a = 3 k_c / (2 k_c + 3 k_b); H h = 12 k_c psi (2 - a); base moments
// 2 k_c psi (a - 3), moments at the column tops 2 k_c psi (2a - 3).
TEST(PlaneFrame, FixedBasePortalUnderHorizontalLoad) {
    const double h = 4, L = 6, EIc = 2e4, EIb = 3e4, H = 10, EA = 1e10;
    Builder b;
    const int A = b.node(0, 0), B = b.node(0, h), C = b.node(L, h), D = b.node(L, 0);
    b.member(A, B, EIc, EA);
    b.member(B, C, EIb, EA);
    b.member(D, C, EIc, EA);  // drawn upward like the left column
    b.support(A, "0", "0", "0");
    b.support(D, "0", "0", "0");
    b.m.loads.push_back({B, H, 0, 0});
    const FrameResults r = solve(b.m);

    const double kc = EIc / h, kb = EIb / L, a = 3 * kc / (2 * kc + 3 * kb);
    const double psi = H * h / (12 * kc * (2 - a));
    const double tol = 2e-5;  // relative: what the axial strains change
    EXPECT_NEAR(r.u(B), psi * h, tol * psi * h);
    EXPECT_NEAR(r.u(C), psi * h, tol * psi * h);
    EXPECT_NEAR(r.rotation(B), a * psi, tol * a * psi);
    EXPECT_NEAR(r.rotation(C), a * psi, tol * a * psi);
    const double Mbase = 2 * kc * psi * (a - 3), Mtop = 2 * kc * psi * (2 * a - 3);
    EXPECT_NEAR(r.M[A], Mbase, tol * std::fabs(Mbase));
    EXPECT_NEAR(r.M[D], Mbase, tol * std::fabs(Mbase));
    EXPECT_NEAR(r.Rh[A], -H / 2, tol * H);
    EXPECT_NEAR(r.Rh[D], -H / 2, tol * H);
    // The beam's end moments in its own sagging sense: -Mtop at B, Mtop at C.
    EXPECT_NEAR(r.forces[1].M1, -Mtop, tol * std::fabs(Mtop));
    EXPECT_NEAR(r.forces[1].M2, Mtop, tol * std::fabs(Mtop));
    expectBalanced(b.m, r);
    // Overturning: the vertical reactions form the couple of H h less the base moments.
    EXPECT_NEAR(r.Rv[D] * L - (r.M[A] + r.M[D]), H * h, kRel * H * h);
}

// A nodal load straight onto a support is part of that support's reaction.
TEST(PlaneFrame, ANodalLoadAtASupportEntersItsReaction) {
    const double L = 4, q = 3;
    Builder b;
    b.beam(L, 2, 1e4, q);
    b.support(1, "0", "0", "F");
    b.support(3, "F", "0", "F");
    b.m.loads.push_back({1, 2.5, 10, 0});  // 2.5 to the right, 10 downward
    const FrameResults r = solve(b.m);
    EXPECT_NEAR(r.Rv[1], q * L / 2 + 10, kRel * q * L);
    EXPECT_NEAR(r.Rh[1], -2.5, kRel * q * L);
    expectBalanced(b.m, r);
}

// A spring instead of the prop: the statically determinate beam hands the
// spring q L / 2, so v = -q L / (2 kv), and the spring's reaction is -kv v.
TEST(PlaneFrame, SpringSupportCarriesItsShare) {
    const double L = 6, q = 10, kv = 5e3;
    Builder b;
    b.beam(L, 3, 1e4, q);
    b.support(1, "0", "0", "F");
    b.m.springs.push_back({4, 0, kv, 0});
    const FrameResults r = solve(b.m);
    EXPECT_NEAR(r.v(4), -q * L / (2 * kv), 1e-12);
    EXPECT_NEAR(r.Rv[4], q * L / 2, kRel * q * L);
    expectBalanced(b.m, r);
}

// Ice on a member drawn from right to left still acts downward.
TEST(PlaneFrame, IceLoadActsDownwardWhicheverWayTheMemberRuns) {
    const double L = 4, q = 6;
    Builder b;
    const int left = b.node(0, 0), right = b.node(L, 0);
    FrameMember& f = b.member(right, left, 1e4);
    f.loadType = 2;
    f.loadValue = q;
    b.support(left, "0", "0", "F");
    b.support(right, "F", "0", "F");
    const FrameResults r = solve(b.m);
    EXPECT_NEAR(r.Rv[left], q * L / 2, kRel * q * L);
    EXPECT_NEAR(r.Rv[right], q * L / 2, kRel * q * L);
    EXPECT_NEAR(r.rotation(left), q * L * L * L / (24 * 1e4), 1e-12);  // sagging: clockwise at the left
}

// Both ends on rollers: nothing holds the beam along its axis.
TEST(PlaneFrame, AMechanismIsRefused) {
    Builder b;
    b.beam(4, 2, 1e4, 5);
    b.support(1, "F", "0", "F");
    b.support(3, "F", "0", "F");
    b.m.loads.push_back({2, 1, 0, 0});
    FrameResults r;
    try {
        SolveFrame(b.m, r, nullptr);
        FAIL() << "mechanism not reported";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrDivisionByZero);
        EXPECT_NE(e.detail().find("(آلية)"), std::string::npos) << e.detail();
    }
}

// Nodes that no member touches take no stiffness: zero displacements, no error.
TEST(PlaneFrame, NodesOutsideTheMembersStayAtRest) {
    Builder b;
    b.beam(4, 2, 1e4, 5);
    const int loose = b.node(2, 3);
    b.support(1, "0", "0", "F");
    b.support(3, "F", "0", "F");
    const FrameResults r = solve(b.m);
    EXPECT_EQ(r.u(loose), 0);
    EXPECT_EQ(r.v(loose), 0);
    EXPECT_EQ(r.rotation(loose), 0);
    expectBalanced(b.m, r);
}

// A load on a node without stiffness would be lost: it is a mechanism.
TEST(PlaneFrame, ALoadOnANodeWithoutStiffnessIsAMechanism) {
    Builder b;
    b.beam(4, 2, 1e4, 0);
    const int loose = b.node(2, 3);
    b.support(1, "0", "0", "0");
    b.m.loads.push_back({loose, 0, 7, 0});
    FrameResults r;
    EXPECT_THROW(SolveFrame(b.m, r, nullptr), plat::VbError);
}

// A vertical spring under the middle of a simply supported beam, shared by the
// two member ends there: the mid-span deflection is the free beam's
// 5 q L^4 / (384 EI) less the spring force F times L^3 / (48 EI), F = -kv v.
TEST(PlaneFrame, SpringAtAJointIsSharedByItsMembers) {
    const double L = 6, q = 10, EI = 2e4, kv = 4e3;
    Builder b;
    b.beam(L, 2, EI, q);
    b.support(1, "0", "0", "F");
    b.support(3, "F", "0", "F");
    b.m.springs.push_back({2, 0, kv, 0});
    const FrameResults r = solve(b.m);
    const double d0 = 5 * q * std::pow(L, 4) / (384 * EI), c = std::pow(L, 3) / (48 * EI);
    const double v = -d0 / (1 + kv * c);
    EXPECT_NEAR(r.v(2), v, 1e-12);
    EXPECT_NEAR(r.Rv[2], -kv * v, kRel * q * L);
    expectBalanced(b.m, r);
}

// Half of a simply supported beam of span L on the symmetry axis x = L/2
// (symmetry case 3 fixes u and the rotation there): M = q L^2 / 8 on the axis.
TEST(PlaneFrame, SymmetryAxisHoldsTheHalfBeam) {
    const double L = 8, q = 3, EI = 1e4;
    Builder b;
    b.beam(L / 2, 2, EI, q);
    b.support(1, "0", "0", "F");
    b.m.ISymtery = 3;
    const FrameResults r = solve(b.m);
    EXPECT_NEAR(r.forces.back().M2, q * L * L / 8, kRel * q * L * L);
    EXPECT_NEAR(r.v(3), -5 * q * std::pow(L, 4) / (384 * EI), 1e-9);
    EXPECT_EQ(r.NF, 4);  // u, v at the support, then u and the rotation on the axis
    EXPECT_EQ(r.NS(3), 7);
    EXPECT_EQ(r.NS(4), 9);
    EXPECT_NEAR(r.Rh[1] + r.Rh[3], 0, kRel * q * L);
}

// A spring where no member ends cannot be shared: a clear error naming its node.
TEST(PlaneFrame, ASpringAwayFromTheMembersIsRefused) {
    Builder b;
    b.beam(4, 2, 1e4, 5);
    const int loose = b.node(2, 3);
    b.support(1, "0", "0", "F");
    b.support(3, "F", "0", "F");
    b.m.springs.push_back({loose, 0, 100, 0});
    FrameResults r;
    try {
        SolveFrame(b.m, r, nullptr);
        FAIL() << "spring not refused";
    } catch (const plat::VbError& e) {
        EXPECT_NE(e.detail().find("العقدة " + std::to_string(loose)), std::string::npos) << e.detail();
    }
}

TEST(PlaneFrame, AMemberOfLengthZeroIsRefused) {
    Builder b;
    const int a = b.node(1, 1), c = b.node(1, 1);
    b.member(a, c, 1e4);
    b.support(a, "0", "0", "0");
    FrameResults r;
    EXPECT_THROW(SolveFrame(b.m, r, nullptr), plat::VbError);
}
