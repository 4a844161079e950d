// Exact evaluation of the orientation and in-circle determinants on
// floating-point expansions (sums of non-overlapping doubles).
#include "mesh/core/predicates.h"

#include <vector>

namespace vmesh::predicates {

namespace {

using Expansion = std::vector<double>;

// x is the rounded sum and y its exact rounding error, whichever operand is larger: 1 and 2^-60
// give x = 1, y = 2^-60. Compiler options that reorder floating-point arithmetic would lose y.
inline void twoSum(double a, double b, double& x, double& y) {
    x = a + b;
    const double bv = x - a, av = x - bv;
    y = (a - av) + (b - bv);
}

// fma rounds once, so y is the exact error of the product unless it underflows.
inline void twoProduct(double a, double b, double& x, double& y) {
    x = a * b;
    y = std::fma(a, b, -x);
}

// e + b, zero components dropped
Expansion grow(const Expansion& e, double b) {
    // Components run from smallest to largest; the carry q climbs through them and leaves each
    // rounding error behind.
    Expansion h;
    h.reserve(e.size() + 1);
    double q = b;
    for (double c : e) {
        double s, r;
        twoSum(q, c, s, r);
        if (r != 0.0) h.push_back(r);
        q = s;
    }
    // Zero is kept as a single 0 component, so an expansion is never empty.
    if (q != 0.0 || h.empty()) h.push_back(q);
    return h;
}

Expansion add(const Expansion& e, const Expansion& f) {
    Expansion h = e;
    for (double c : f) h = grow(h, c);
    return h;
}

// Each product splits into a low and a high part; the low part joins the carry before the high
// part does, which keeps the components in rising order. One input component yields at most two.
Expansion scale(const Expansion& e, double b) {
    Expansion h;
    h.reserve(e.size() * 2);
    double q = 0.0;
    bool first = true;
    for (double c : e) {
        double p, pl;
        twoProduct(c, b, p, pl);
        if (first) {
            if (pl != 0.0) h.push_back(pl);
            q = p;
            first = false;
            continue;
        }
        double s, r;
        twoSum(q, pl, s, r);
        if (r != 0.0) h.push_back(r);
        double t, u;
        twoSum(p, s, t, u);
        if (u != 0.0) h.push_back(u);
        q = t;
    }
    if (q != 0.0 || h.empty()) h.push_back(q);
    return h;
}

Expansion multiply(const Expansion& e, const Expansion& f) {
    Expansion h{0.0};
    for (double c : f) h = add(h, scale(e, c));
    return h;
}

Expansion negate(Expansion e) {
    for (double& c : e) c = -c;
    return e;
}

// Keeps the rounding error of the subtraction, small part first: 1 - 2^-60 becomes {-2^-60, 1}.
Expansion difference(double a, double b) {
    double x, y;
    twoSum(a, -b, x, y);
    Expansion e;
    if (y != 0.0) e.push_back(y);
    e.push_back(x);
    return e;
}

// the sign-carrying value of an expansion: its largest component
double estimate(const Expansion& e) {
    double s = 0.0;
    for (double c : e) s += c;
    if (s != 0.0) return s;
    // Reached when the plain sum is 0; the largest nonzero component then gives the sign.
    for (auto it = e.rbegin(); it != e.rend(); ++it)
        if (*it != 0.0) return *it;
    return 0.0;
}

}  // namespace

// With a = (0,0), b = (1,0), c = (0,1) the products are 0 and -1, so the result is 1: c lies left.
double orient2dExact(double ax, double ay, double bx, double by, double cx, double cy) {
    const Expansion acx = difference(ax, cx), bcy = difference(by, cy);
    const Expansion acy = difference(ay, cy), bcx = difference(bx, cx);
    return estimate(add(multiply(acx, bcy), negate(multiply(acy, bcx))));
}

// Works relative to d, weighting each corner's squared distance by the cross product of the other
// two. For a = (1,0), b = (0,1), c = (-1,0) and d at the origin the terms are 1, 0 and 1, so the
// result 2 puts d inside. Clockwise corners flip the sign.
double incircleExact(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    const Expansion adx = difference(ax, dx), ady = difference(ay, dy);
    const Expansion bdx = difference(bx, dx), bdy = difference(by, dy);
    const Expansion cdx = difference(cx, dx), cdy = difference(cy, dy);
    const Expansion alift = add(multiply(adx, adx), multiply(ady, ady));
    const Expansion blift = add(multiply(bdx, bdx), multiply(bdy, bdy));
    const Expansion clift = add(multiply(cdx, cdx), multiply(cdy, cdy));
    const Expansion bc = add(multiply(bdx, cdy), negate(multiply(cdx, bdy)));
    const Expansion ca = add(multiply(cdx, ady), negate(multiply(adx, cdy)));
    const Expansion ab = add(multiply(adx, bdy), negate(multiply(bdx, ady)));
    return estimate(add(add(multiply(alift, bc), multiply(blift, ca)), multiply(clift, ab)));
}

}  // namespace vmesh::predicates
