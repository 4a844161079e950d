#pragma once
// The 3D surface renderer: a caller-owned scene of vertices and flat
// polygonal surfaces (both lists numbered from 1, index 0 unused, an empty
// vector counting as a list never created). SortRotatedPolygones turns the
// vertices into the view, drops back faces, splits surfaces that cut through
// each other and puts the rest into painter's order; DrawSurface shades and
// fills them on ClsKalGraphic::TargetDevice_hDC.
//
// The class has no state: it reads the view rotation and AdjustmentFactor of
// the drawing layer at every call.
#include <cstdint>
#include <vector>

#include "analysis/services/vorna_enums.h"
#include "platform/gdi/gdi.h"

class Cls3dGraphics {
public:
    // +1 counter-clockwise (X-Y, Y up), -1 clockwise, 0 all corners on one line;
    // VertTemp(1..NVertx).
    int16_t Orientation(int32_t NVertx, const std::vector<Vec3>& VertTemp);
    // The plane of a surface from its first three corners.
    void PlanParameter(const std::vector<Vec3>& VertTemp, const FVertex& SurfaceVertex, PlaneData& PlanPar);
    // Vertx2 = Vertx1 scaled (100 x AdjustmentFactor) and turned into the view.
    void RotatVec3(const Vec3& Vertx1, Vec3& Vertx2);
    // Shades (when BlnLightChange) and draws the surfaces in list order.
    void DrawSurface(bool ColourElementgrupFlag, bool ElementBoundaryFlag, bool& BlnLightChange,
                     const Vec3& LightVector, const std::vector<Vec3>& Vertx, std::vector<FVertex>& SurfaceVertex);
    void SetVec3(Vec3& Vertx1, double x1, double y1, double z1);
    // Pl += 1; Vert(1..4) of surface Pl = nstartVetx + pt1..pt4.
    void AddSurfaceVertex(int32_t& Pl, int32_t nstartVetx, std::vector<FVertex>& SurfaceVertexAdd, int32_t pt1,
                          int32_t pt2, int32_t pt3, int32_t pt4);
    // Cuts surfaces of different bodies where the plane of one crosses the
    // other; pieces replace them, cut points are appended to both vertex lists.
    // Reports no failure.
    void DivideIntersectedSurface(std::vector<Vec3>& Vertx, std::vector<Vec3>& RotatedVertx,
                                  std::vector<FVertex>& SurfaceVertex, int32_t LastGenerationID);
    // True when a diagonal neighbour of (X, Y) lies in the region.
    bool PtInRegionPrivate(gdi::HRGN hRgn, int32_t X, int32_t Y);
    // Turns, culls, splits and orders the scene for DrawSurface.
    void SortRotatedPolygones(std::vector<Vec3>& Vertx, std::vector<FVertex>& SurfaceVertex);

    // Tests: every pair of surfaces tested and the relation completion done
    // position by position, without the box sweep and the word-wise rules.
    static inline bool ExhaustivePairs = false;

    // Work counters of the last sort (for tests and benchmarks).
    struct SortStats {
        int64_t regionTests = 0;   // region intersections made
        int64_t relatedPairs = 0;  // pairs decided by depth
        int32_t groups = 0;
        int32_t largestGroup = 0;
    };
    const SortStats& lastSortStats() const { return stats_; }

private:
    void ShadeSurfaces(const Vec3& LightVector, const std::vector<Vec3>& Vertx, std::vector<FVertex>& SurfaceVertex);
    SortStats stats_;
};
