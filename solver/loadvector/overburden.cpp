/*
 * Turns boring layers into soil pressure at foundation level and spreads the boring values over
 * the nodes. boringOverburden gives the value for one boring; nodalOverburden takes such values as
 * q and picks one, interpolates between two, or lays a plane through three, as the node's zone
 * says. Boring numbers pass checkedBoring before they index q, bx or by. Nodes and borings count
 * from 1, with entry 0 unused. nodalOverburden also writes the boring it settled on back into the
 * zones.
 */
#include "solver/loadvector/overburden.h"

#include <cctype>
#include <cmath>

#include "platform/core/vb_error.h"

namespace loadvector {

double boringOverburden(const BoringLayers& b, double Tf, bool* belowLastLayer) {
    if (belowLastLayer) *belowLastLayer = false;
    const int n = b.layerCount();
    double sum = 0, top = 0;
    int d = 0;
    for (int l = 1; l <= n; ++l) {
        // Sums the layers lying wholly above Tf; depths must increase with l. Entry 0 is read as
        // the top of the first layer and has to be 0 to agree with the top used below.
        if (b.LayerDepth[l] <= Tf) {
            sum += (b.LayerDepth[l] - b.LayerDepth[l - 1]) * b.LayerUnitWeight[l];
            d = l;
        }
    }
    top = d == 0 ? 0.0 : b.LayerDepth[d];
    if (Tf <= top) return sum;
    // Tf ends inside layer d + 1, which counts in part. Layers down to 2 and 5 with weights 18 and
    // 20 give 36 + 1 * 20 = 56 for Tf = 3.
    if (d < n) return sum + (Tf - top) * b.LayerUnitWeight[d + 1];
    if (n == 0) return sum;
    if (belowLastLayer) *belowLastLayer = true;
    return sum + (Tf - top) * b.LayerUnitWeight[n];
}

namespace {
// b a boring of the project, else the error names the node (k) whose zone names it.
int checkedBoring(int b, int NB, int k) {
    if (b < 1 || b > NB)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "العقدة " + std::to_string(k) +
                                                               ": منطقة الجسات تذكر الجسة " + std::to_string(b) +
                                                               "، وعدد الجسات " + std::to_string(NB) + " فقط");
    return b;
}
template <class T>
const T& at(const std::vector<T>& v, int i) {
    if (i < 0 || i >= int(v.size())) throw plat::VbError(plat::kErrSubscriptOutOfRange, "بيان منطقة جسات ناقص");
    return v[i];
}
}  // namespace

std::vector<double> nodalOverburden(const std::vector<double>& x, const std::vector<double>& y, int Nk,
                                    const std::vector<double>& bx, const std::vector<double>& by,
                                    const std::vector<double>& q, BoringZones& z) {
    const int NB = int(q.size()) - 1;
    std::vector<double> out(size_t(Nk) + 1, 0.0);
    // Added entries are 0, which is no boring, so method 2 reports such a node as an error instead
    // of reading a wrong value.
    if (z.NodeSubarea.size() < size_t(Nk) + 1) z.NodeSubarea.resize(size_t(Nk) + 1, 0);
    auto line = [&](int b1, int b2, int entry, double px, double py, int k) {
        const double d = std::hypot(bx[b2] - bx[b1], by[b2] - by[b1]);
        if (d == 0)
            throw plat::VbError(plat::kErrDivisionByZero, "العقدة " + std::to_string(k) + ": الجستان " +
                                                              std::to_string(b1) + " و " + std::to_string(b2) +
                                                              " لمنطقتها الخطية في الموضع نفسه");
        // Projects the node's offset from b1 onto the line. The entry's ZoneBoringY multiplies the
        // x offset and ZoneBoringX the y offset, so together they must form the unit direction
        // from b1 to b2 for t / d to be the fraction of the way.
        const double t = (px - bx[b1]) * at(z.ZoneBoringY, entry) + (py - by[b1]) * at(z.ZoneBoringX, entry);
        // Not limited to the stretch between the borings: with q 40 and 60 and d = 10, t = 5 gives
        // 50 and t = 12 gives 64.
        return q[b1] + (q[b2] - q[b1]) * t / d;
    };
    auto plane = [&](int b1, int b2, int b3, double px, double py, int k) {
        const double x1 = bx[b1], y1 = by[b1], q1 = q[b1];
        const double x2 = bx[b2], y2 = by[b2], q2 = q[b2];
        const double x3 = bx[b3], y3 = by[b3], q3 = q[b3];
        // Twice the signed area of the triangle; its sign cancels in the quotients, so the order
        // of the borings does not matter.
        const double Dn = x2 * y3 - y2 * x3 - (y3 - y2) * x1 + (x3 - x2) * y1;
        if (Dn == 0)
            throw plat::VbError(plat::kErrDivisionByZero, "العقدة " + std::to_string(k) + ": الجسات " +
                                                              std::to_string(b1) + " و " + std::to_string(b2) + " و " +
                                                              std::to_string(b3) + " لمنطقتها المثلثية على خط واحد");
        // Cramer's rule for q = a0 + ax x + ay y. Values 10, 20 and 30 at (0,0), (10,0) and (0,10)
        // give a0 = 10, ax = 1, ay = 2, hence 18 at (2,3).
        const double a0 = ((x2 * y3 - y2 * x3) * q1 - (q2 * y3 - y2 * q3) * x1 + (q2 * x3 - x2 * q3) * y1) / Dn;
        const double ax = (q2 * y3 - y2 * q3 - (y3 - y2) * q1 + (q3 - q2) * y1) / Dn;
        const double ay = (x2 * q3 - q2 * x3 - (q3 - q2) * x1 + (x3 - x2) * q1) / Dn;
        return ax * px + a0 + ay * py;
    };
    for (int k = 1; k <= Nk; ++k) {
        if (z.ZoneMethod == 2) {
            out[k] = q[checkedBoring(at(z.NodeSubarea, k), NB, k)];
            continue;
        }
        // With another method the nodes keep overburden 0.
        if (z.ZoneMethod != 1 && z.ZoneMethod != 3) continue;
        const std::string& type = at(z.ZoneType, k);
        // Only the first letter counts, in either case. An empty or unknown type leaves the node
        // at 0 and its NodeSubarea unchanged.
        const char T = type.empty() ? ' ' : char(std::toupper(static_cast<unsigned char>(type[0])));
        const int zn = at(z.ZoneNumber, k);
        if (T == 'C') {
            const int b = checkedBoring(zn, NB, k);
            out[k] = q[b];
            z.NodeSubarea[k] = b;
        } else if (T == 'L') {
            int b1, b2;
            if (z.ZoneMethod == 1) {
                b1 = checkedBoring(zn, NB, k);
                // The borings form a closed ring: with four borings, zone 4 joins 4 and 1.
                b2 = zn == NB ? 1 : zn + 1;
            } else {
                b1 = checkedBoring(at(z.ZoneBoringPair1, zn), NB, k);
                b2 = checkedBoring(at(z.ZoneBoringPair2, zn), NB, k);
            }
            out[k] = line(b1, checkedBoring(b2, NB, k), zn, x[k], y[k], k);
            z.NodeSubarea[k] = b2;
        } else if (T == 'T') {
            int b1, b2, b3;
            if (z.ZoneMethod == 1) {
                // The triangles fan out from boring 1: zone 2 uses 1, 3 and 4. A zone number above
                // NB - 2 is rejected by checkedBoring.
                b1 = 1;
                b2 = zn + 1;
                b3 = zn + 2;
            } else {
                b1 = at(z.TriangleBoring1, zn);
                b2 = at(z.TriangleBoring2, zn);
                b3 = at(z.TriangleBoring3, zn);
            }
            out[k] = plane(checkedBoring(b1, NB, k), checkedBoring(b2, NB, k), checkedBoring(b3, NB, k), x[k], y[k], k);
            z.NodeSubarea[k] = b3;
        }
    }
    return out;
}

}  // namespace loadvector
