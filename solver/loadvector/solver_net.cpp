#include "solver/loadvector/solver_net.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "analysis/fem/discrete_kirchhoff.h"
#include "analysis/fem/quad_shape.h"
#include "platform/core/vb_error.h"
#include "solver/matrices/parallel_for.h"

namespace loadvector {

std::vector<Pt> SolverNet::corners(int e) const {
    std::vector<Pt> c;
    const int n = I_ElementType[e];
    c.reserve(n);
    for (int k = 1; k <= n; ++k) c.push_back({XGriD[I_Corner[e][k]], YGriD[I_Corner[e][k]]});
    return c;
}

std::array<double, 4> cornerShares(const SolverNet& net, int e, double area) {
    const int n = net.I_ElementType[e];
    double x[4] = {}, y[4] = {};
    for (int k = 1; k <= n && k <= 4; ++k) {
        x[k - 1] = net.XGriD[net.I_Corner[e][k]];
        y[k - 1] = net.YGriD[net.I_Corner[e][k]];
    }
    return vorna::plateCornerShares(n, x, y, area);
}

namespace {
// A quadrilateral whose corner order is a simple polygon with one reflex corner.
bool isConcaveSimple(const std::vector<Pt>& p) {
    if (p.size() != 4) return false;
    int pos = 0, neg = 0;
    for (size_t i = 0; i < 4; ++i) {
        const Pt &a = p[i], &b = p[(i + 1) % 4], &c = p[(i + 2) % 4];
        const double cr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cr > 0) ++pos;
        if (cr < 0) ++neg;
    }
    return (pos == 3 && neg == 1) || (pos == 1 && neg == 3);
}
}  // namespace

void sortElementCorners(std::vector<FeElement>& elements, const std::vector<double>& x,
                        const std::vector<double>& y) {
    // The elements in blocks on several threads; a block ends at its first
    // error, and the elements after the first error in element order keep
    // their corners, as when sorted one after the other.
    const size_t count = elements.size() > 1 ? elements.size() - 1 : 0;
    std::vector<std::array<int, 5>> sorted(elements.size());
    std::vector<std::exception_ptr> errors(elements.size());
    matrices::parallelForBlocks(count, size_t{1024}, [&](size_t begin, size_t end) {
        for (size_t e = begin + 1; e <= end; ++e) {
            const FeElement& el = elements[e];
            sorted[e] = el.Node;
            if (el.Type != 3 && el.Type != 4) continue;
            try {
                std::vector<Pt> pts;
                std::vector<int> nodes;
                for (int j = 1; j <= el.Type; ++j) {
                    nodes.push_back(el.Node[j]);
                    pts.push_back({x.at(el.Node[j]), y.at(el.Node[j])});
                }
                if (isConcaveSimple(pts)) {
                    // Sorting by angle would change the shape; only turn it counter-clockwise.
                    if (signedArea2(pts) < 0) std::reverse(nodes.begin(), nodes.end());
                } else {
                    sortByAngle(pts, &nodes);
                }
                for (int j = 1; j <= el.Type; ++j) sorted[e][j] = nodes[j - 1];
            } catch (...) {
                errors[e] = std::current_exception();
                return;
            }
        }
    });
    for (size_t e = 1; e <= count; ++e) {
        if (errors[e]) std::rethrow_exception(errors[e]);
        elements[e].Node = sorted[e];
    }
}

bool isAxisParallelRectangle(const std::array<int, 5>& node, const std::vector<double>& x,
                             const std::vector<double>& y, std::array<int, 5>& ordered) {
    constexpr double tol = 0.001;
    double xmin = x[node[1]], xmax = xmin, ymin = y[node[1]], ymax = ymin;
    for (int k = 2; k <= 4; ++k) {
        xmin = std::min(xmin, x[node[k]]);
        xmax = std::max(xmax, x[node[k]]);
        ymin = std::min(ymin, y[node[k]]);
        ymax = std::max(ymax, y[node[k]]);
    }
    if (xmax - xmin < tol || ymax - ymin < tol) return false;
    ordered = {};
    for (int k = 1; k <= 4; ++k) {
        const double px = x[node[k]], py = y[node[k]];
        const bool left = std::abs(px - xmin) < tol, right = std::abs(px - xmax) < tol;
        const bool low = std::abs(py - ymin) < tol, high = std::abs(py - ymax) < tol;
        int pos = 0;
        if (left && low) pos = 1;
        else if (right && low) pos = 2;
        else if (right && high) pos = 3;
        else if (left && high) pos = 4;
        if (pos == 0 || ordered[pos] != 0) return false;
        ordered[pos] = node[k];
    }
    return true;
}

namespace {

void appendTriangle(SolverNet& net, int a, int b, int c, int group, const std::vector<double>& x,
                    const std::vector<double>& y) {
    const double cross = (x[b] - x[a]) * (y[c] - y[a]) - (x[c] - x[a]) * (y[b] - y[a]);
    if (cross < 0) std::swap(b, c);
    net.I_ElementType.push_back(3);
    net.I_Corner.push_back({0, a, b, c, 0});
    net.ElementGroup.push_back(group);
}

// Diagonals this near in length are equal to the digits of corners kept as Singles.
constexpr double kEqualDiagonals = 1e-5;

double cross3(const std::vector<double>& x, const std::vector<double>& y, int a, int b, int c) {
    return (x[b] - x[a]) * (y[c] - y[a]) - (x[c] - x[a]) * (y[b] - y[a]);
}

// Every corner turns the same way by more than a sliver's angle: a
// quadrilateral the four-corner element takes; one with a corner of nearly
// 180 degrees, or worse, is left to its triangles.
bool clearlyConvex(const std::vector<double>& x, const std::vector<double>& y, const std::array<int, 5>& n) {
    constexpr double kLeastSine = 1e-3;
    int positive = 0, negative = 0;
    for (int k = 1; k <= 4; ++k) {
        const int a = n[(k + 2) % 4 + 1], b = n[k], c = n[k % 4 + 1];
        const double la = std::hypot(x[a] - x[b], y[a] - y[b]), lc = std::hypot(x[c] - x[b], y[c] - y[b]);
        if (!(la > 0) || !(lc > 0)) return false;
        const double sine = cross3(x, y, b, c, a) / (la * lc);
        positive += sine > kLeastSine;
        negative += sine < -kLeastSine;
    }
    return positive == 4 || negative == 4;
}

}  // namespace

SolverNet convertElements(const std::vector<FeElement>& elements, const std::vector<int>& groups,
                          const std::vector<double>& x, const std::vector<double>& y) {
    SolverNet net;
    net.Nk = int(x.size()) - 1;
    net.XGriD = x;
    net.YGriD = y;
    net.I_ElementType.assign(1, 0);
    net.I_Corner.assign(1, {});
    net.ElementGroup.assign(1, 0);
    for (size_t e = 1; e < elements.size(); ++e) {
        const FeElement& el = elements[e];
        const int group = e < groups.size() ? groups[e] : 0;
        if (el.Type == 3) {
            appendTriangle(net, el.Node[1], el.Node[2], el.Node[3], group, x, y);
        } else if (el.Type == 4) {
            std::array<int, 5> ordered{};
            if (isAxisParallelRectangle(el.Node, x, y, ordered)) {
                net.I_ElementType.push_back(4);
                net.I_Corner.push_back(ordered);
                net.ElementGroup.push_back(group);
                continue;
            }
            // A rectangle at an angle keeps its sorted order: the element takes it in its own axes.
            const double qx[4] = {x[el.Node[1]], x[el.Node[2]], x[el.Node[3]], x[el.Node[4]]};
            const double qy[4] = {y[el.Node[1]], y[el.Node[2]], y[el.Node[3]], y[el.Node[4]]};
            if (vorna::quadAxes(qx, qy).shape != vorna::QuadShape::General) {
                net.I_ElementType.push_back(4);
                net.I_Corner.push_back(el.Node);
                net.ElementGroup.push_back(group);
                continue;
            }
            const int c1 = el.Node[1], c2 = el.Node[2], c3 = el.Node[3], c4 = el.Node[4];
            if (clearlyConvex(x, y, el.Node)) {
                // Any other convex quadrilateral is one element too (the discrete
                // Kirchhoff quadrilateral), its corners counter-clockwise.
                std::array<int, 5> corner = el.Node;
                if (cross3(x, y, c1, c2, c3) < 0) std::swap(corner[2], corner[4]);
                net.I_ElementType.push_back(4);
                net.I_Corner.push_back(corner);
                net.ElementGroup.push_back(group);
                continue;
            }
            // Diagonal 1-3 is inner when corners 2 and 4 lie on opposite sides of it,
            // diagonal 2-4 when corners 1 and 3 do.
            const bool inner13 = cross3(x, y, c1, c3, c2) * cross3(x, y, c1, c3, c4) < 0;
            const bool inner24 = cross3(x, y, c2, c4, c1) * cross3(x, y, c2, c4, c3) < 0;
            const double d13 = std::hypot(x[c3] - x[c1], y[c3] - y[c1]);
            const double d24 = std::hypot(x[c4] - x[c2], y[c4] - y[c2]);
            bool split24 = inner24 && (!inner13 || d13 >= d24);
            if (inner13 && inner24 && std::abs(d13 - d24) <= kEqualDiagonals * std::max(d13, d24)) {
                // Diagonals equal to the corners' digits (the trapezoids of a
                // ring): the diagonal from the corner after the longest side,
                // counter-clockwise, so that every turned copy of the element
                // is split alike and the net keeps its symmetry.
                const int c[4] = {c1, c2, c3, c4};
                int longest = 0;
                double most = -1;
                for (int k = 0; k < 4; ++k) {
                    const int a = c[k], b = c[(k + 1) % 4];
                    const double side = std::hypot(x[b] - x[a], y[b] - y[a]);
                    if (side > most * (1 + kEqualDiagonals)) {
                        most = side;
                        longest = k;
                    }
                }
                split24 = (longest + 1) % 2 == 1;  // the corner after it: c2 or c4
            }
            if (split24) {
                appendTriangle(net, c1, c2, c4, group, x, y);
                appendTriangle(net, c2, c3, c4, group, x, y);
            } else {
                appendTriangle(net, c1, c2, c3, group, x, y);
                appendTriangle(net, c1, c3, c4, group, x, y);
            }
        }
    }
    net.NE = int(net.I_ElementType.size()) - 1;
    return net;
}

void completeNodeOrder(std::vector<int>& nodeOrder, int Nk) {
    if (int(nodeOrder.size()) < Nk + 1) nodeOrder.resize(Nk + 1, 0);
    std::vector<char> used(Nk + 1, 0);
    for (int i = 1; i <= Nk; ++i) {
        const int p = nodeOrder[i];
        if (p == 0) continue;
        if (p < 1 || p > Nk || used[p])
            throw plat::VbError(plat::kErrSubscriptOutOfRange, "ترتيب العقد ليس تبديلا لعقد الشبكة");
        used[p] = 1;
    }
    int next = 1;
    for (int i = 1; i <= Nk; ++i) {
        if (nodeOrder[i] != 0) continue;
        while (used[next]) ++next;
        nodeOrder[i] = next;
        used[next] = 1;
    }
    nodeOrder[0] = 0;
}

void applyNodeOrder(SolverNet& net, const std::vector<int>& nodeOrder, bool cornersRenumbered) {
    std::vector<double> x(net.Nk + 1, 0.0), y(net.Nk + 1, 0.0);
    for (int i = 1; i <= net.Nk; ++i) {
        x[nodeOrder[i]] = net.XGriD[i];
        y[nodeOrder[i]] = net.YGriD[i];
    }
    net.XGriD = std::move(x);
    net.YGriD = std::move(y);
    if (!cornersRenumbered) {
        for (int e = 1; e <= net.NE; ++e)
            for (int k = 1; k <= net.I_ElementType[e]; ++k)
                net.I_Corner[e][k] = nodeOrder[net.I_Corner[e][k]];
    }
}

}  // namespace loadvector
