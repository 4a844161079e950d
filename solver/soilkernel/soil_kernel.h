#pragma once
// The influence computation of the soil: the kernel dispatch to the closed-form
// soil functions, the nodal-area geometry, the mirror images of symmetric nets,
// the coefficient kernel and the interpolation between borings.
//
// Every member takes the shared state read-only and a cursor that carries the
// current pair and the scratch values, so that independent coefficients can be
// evaluated on several threads at once. The serial overloads at the end work on
// soilKernelState() and its own cursor, as the soil steps use them.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "solver/soilkernel/soil_kernel_state.h"

namespace BasFlexibilityMatrix {

// The nodal polygon of one loaded node: side midpoints and element centres of
// the elements at the node (and the node itself on the boundary), sorted
// counterclockwise, and its centroid.
struct NodalPolygon {
    std::vector<double> X, Y;  // 0-based, count = X.size()
    double Xs = 0, Ys = 0;
    // The corners without those inside a straight side (a side midpoint between
    // two element centres): the same area in fewer fan triangles.
    std::vector<double> SideX, SideY;
};

// A loaded net: its points, their levels, and the polygon of each point.
struct LoadedNet {
    int32_t NAreas = 0;
    Vector XAreas, YAreas, AreaLevels;
    std::vector<NodalPolygon> Polygons;  // 1..NAreas
    // A loaded point nearer than this in x and in y is the evaluation point
    // itself: 0.1 (m), or less on a net whose points lie closer.
    double Coincidence = 0.1;
};

// The coincidence distance of a point set: 0.1, or half the smallest distance
// (the larger of |dx| and |dy|) between two of its distinct points.
double coincidenceDistance(int32_t n, const Vector& X, const Vector& Y);

struct KernelGeometry {
    LoadedNet Net;                 // the current loaded point set
    std::vector<LoadedNet> Images; // mirror images of a symmetric slab, in the order they are added
    int32_t ImageFactor = 1;       // -1: anti-symmetric, the images carry the opposite load
};

// Builds the nodal polygons of the current point set and, for a symmetric slab
// with local copies, of its mirror images. Run on the calling thread before any
// parallel loop; the serial overloads run it when the geometry was dropped.
void prepareKernelGeometry(SoilKernelState& s);
const KernelGeometry& kernelGeometry(const SoilKernelState& s);

// The layered soil's two settlement coefficients of a pair of distinct nodes
// under a point load (c(i,j) option 2), per boring: they depend on the boring,
// the two levels and the distance only, so a pair met again takes them from
// here. One per thread and influence loop; the values are bit for bit those
// the kernel gives.
// The distance of a pair as the point-load coefficients and their memo take it.
inline double pairDistance(double xPoint, double yPoint, double xArea, double yArea) {
    const double dx = xPoint - xArea, dy = yPoint - yArea;
    return std::sqrt(dx * dx + dy * dy);
}

struct CoefficientMemo {
    struct Key {
        int32_t boring;
        double r, pointLevel, areaLevel, levelDifference;  // compared bit for bit
    };
    struct Slot {
        uint64_t r = 0;  // the bits of the distance
        double first = 0, second = 0;
        uint32_t context = kNone;  // index into contexts; kNone: empty
    };
    // The boring and the levels of a key: few in one loop, each met for many distances.
    struct Context {
        int32_t boring;
        uint64_t pointLevel, areaLevel, levelDifference;
        bool operator==(const Context&) const = default;
    };
    static constexpr uint32_t kNone = ~0u;
    const void* owner = nullptr;  // the loop the values belong to
    uint64_t generation = 0;
    std::vector<Slot> slots;  // open addressing, size a power of 2
    size_t count = 0;
    std::vector<Context> contexts;
    std::unordered_map<uint64_t, std::vector<uint32_t>> contextsByHash;
    uint32_t recent[4] = {kNone, kNone, kNone, kNone};  // contexts used last
    void reset(const void* loop, uint64_t gen);
    const Slot* find(const Key& k);
    void put(const Key& k, double first, double second);
    uint32_t contextOf(const Context& x, bool add);  // kNone when it is new and add is false
};

// ---- kernel dispatch
double SoilKernel(const SoilKernelState& s, KernelCursor& c, int kind, double ZG, double& Ho, double x1, double y1,
                  double x2, double y2, double Anue);
double IntegrateTriangleKernel(const KernelCursor& c, double XI, double Yi, double Xj, double Yj, double XK,
                               double YK, double ZG, double Anue);
// The magnitudes a (along the height) and b (along the base) of a triangle
// member turned into the slab's axes, by the current triangle's corners.
void RotateToSlabSystem(const SoilKernelState& s, const KernelCursor& c, double& a, double& b);
// Whether the current component of a uniform load has no closed form for a
// triangle and is integrated numerically (u, v below the surface, sx, sy, txy).
bool IntegratedComponent(const KernelCursor& c, double ZG);
// Mean over the polygon (X, Y, counterclockwise) of the point-load value of
// the current component at (xp, yp), depth ZG: the integral divided by
// AreaNode, in the slab's axes. The polygon is cut into a fan about the mean
// of its points, and each triangle into smaller ones where it is large against
// its distance from the point, so that a point outside the polygon needs no
// fan of cancelling triangles about itself.
double IntegratePolygonKernel(const SoilKernelState& s, const KernelCursor& c, const std::vector<double>& X,
                              const std::vector<double>& Y, double xp, double yp, double ZG, double Anue);
void ToSlabCoordinates(const SoilKernelState& s, double& x, double& y);

// ---- nodal-area geometry
double NodalAreaInfluence(const SoilKernelState& s, KernelCursor& c, int kind, double ZG, double Ho, double Anue);
double CompressionLayerInfluence(const SoilKernelState& s, KernelCursor& c, int kind, double Z0, double H, double e0,
                                 double topStress, double unitWeight, double Cc, double unused);
void AddNodalForceInfluence(const SoilKernelState& s, KernelCursor& c, int kind, double ZG, double Ho,
                            double& overburdenSum, double& netSum);
// The same sums over one given loaded net, each value times factor.
void addNodalForceInfluence(const SoilKernelState& s, KernelCursor& c, const LoadedNet& net, double factor, int kind,
                            double ZG, double Ho, double& overburdenSum, double& netSum);

// ---- mirror images: the shares of the images of a symmetric net. The point
// sets of the state are not touched: the images are kept apart.
void BuildMirrorImages(const SoilKernelState& s, KernelCursor& c, int kind, double ZG, double Ho,
                       double& overburdenSum, double& netSum);
void AddSymmetryInfluence(const SoilKernelState& s, KernelCursor& c, int kind, double ZG, double Ho,
                          double& overburdenSum, double& netSum);

// ---- coefficient kernel and interpolation between borings
void CoefficientKernel(const SoilKernelState& s, KernelCursor& c, double& first, double& second);
// The kernel at the evaluation point c.IPoint, interpolated between the borings
// of its zone; c.PointBoring holds the last boring used afterwards.
void NodalAreaCoefficient(const SoilKernelState& s, KernelCursor& c, double& r1, double& r2);
// The same from the memo alone, for a pair of distinct nodes r = pairDistance
// apart: true when the memo holds the values of every boring of the point's
// zone (r1, r2 and c.PointBoring are then as NodalAreaCoefficient leaves them);
// false, with nothing changed, when it lacks one or the pair is not of that kind.
bool MemoNodalAreaCoefficient(const SoilKernelState& s, KernelCursor& c, double r, double& r1, double& r2);
// Value of a per-boring quantity V (1..NB) at node n; sets SubArea(n) to the borings used.
double InterpolateBoringValue(SoilKernelState& s, const Vector& V, int32_t n);

// ---- serial overloads on soilKernelState()
void NodalAreaCoefficient(double& r1, double& r2);
double InterpolateBoringValue(const Vector& V, int32_t n);
void CoefficientKernel(double& first, double& second);
double NodalAreaInfluence(int kind, double ZG, double Ho, double Anue);
double SoilKernel(int kind, double ZG, double& Ho, double x1, double y1, double x2, double y2, double Anue);

}  // namespace BasFlexibilityMatrix
