/*
 * Computes arc centres and arc midpoints in the plane from segment headings in degrees. A border
 * arc gets its centre either from a tangent and an end point or from a signed radius, and the
 * midpoint routine then uses that centre with the direction flag. In both places a set flag means
 * a counter-clockwise run with Y pointing up.
 */
#include "mesh/lib/cls_arc_lib.h"

#include <cmath>

#include "mesh/core/bas_delaunay.h"

using vmesh::BasDelaunay::GetSegmentAngle;
using vmesh::BasDelaunay::kDegToRad;

// Uses acos(x) = atan(-x / sqrt(1 - x*x)) + 90 degrees; x = 0.5 gives -30 + 90 = 60. The ends are
// answered first because the root is zero there.
double ClsArcLib::ArcCosDegrees(double x) {
    if (x == 1.0) return 0.0;
    if (x == -1.0) return 180.0;
    return (std::atan(-x / std::sqrt(1.0 - x * x)) + 2.0 * std::atan(1.0)) / kDegToRad;
}

void ClsArcLib::GetArcData(const SinglePoint& SegmentStartpt, const SinglePoint& SegmentEndpt, const SinglePoint& EndPt,
                           SinglePoint& ArcCenter, bool& BlnReverseDirection) {
    const float a = GetSegmentAngle(SegmentStartpt, SegmentEndpt);
    const float b = GetSegmentAngle(SegmentEndpt, EndPt);
    const float e = 90.0f - (a - b);
    const double c = std::hypot(static_cast<double>(EndPt.X) - SegmentEndpt.X, static_cast<double>(EndPt.Y) - SegmentEndpt.Y);
    // With no chord there is no arc: the centre falls on the end point and the caller's direction
    // flag keeps its value.
    if (c == 0.0) {
        ArcCenter = EndPt;
        return;
    }
    // Stands for an infinite radius when the end point lies straight ahead; it still fits in a
    // float.
    double f = 1e38;
    if (std::fabs(e) != 90.0f) {
        // From (0,0)-(1,0) to (2,1): a = 0, b = 45, e = 135, so f = -1 and g = -90 put the centre
        // at (1,1). A negative f is therefore meaningful.
        f = c / (2.0 * std::cos(e * kDegToRad));
        if (f > 1e38) f = 1e38;
    }
    BlnReverseDirection = a < b && b < a + 180.0f;
    if (reverseRotation_) BlnReverseDirection = !BlnReverseDirection;
    float g = a - 90.0f;
    // Mirrors the centre across the chord with the same radius; in the example above it moves from
    // (1,1) to (2,0).
    if (reverseRadius_) g += 2.0f * e;
    ArcCenter.X = static_cast<float>(SegmentEndpt.X + f * std::cos(g * kDegToRad));
    ArcCenter.Y = static_cast<float>(SegmentEndpt.Y + f * std::sin(g * kDegToRad));
}

void ClsArcLib::CalculateArcCenter(ArcDataType& ArcSegment, float R) {
    if (R == 0.0f) return;
    const SinglePoint P1 = ArcSegment.Pt1, P2 = ArcSegment.Pt2;
    const float a = GetSegmentAngle(P1, P2);
    const float c = std::hypot(P2.X - P1.X, P2.Y - P1.Y);
    double beta = 0.0;
    // beta is the angle between chord and radius at Pt1. A radius shorter than half the chord
    // cannot reach both points, so it grows to half the chord and the centre lands on the chord's
    // midpoint.
    if (std::fabs(R) >= c / 2.0f) beta = ArcCosDegrees(c / (2.0 * std::fabs(R)));
    else R = std::copysign(c / 2.0f, R);
    const double d = R > 0 ? a - beta : a + beta;
    ArcSegment.Center.X = static_cast<float>(P1.X + std::fabs(R) * std::cos(d * kDegToRad));
    ArcSegment.Center.Y = static_cast<float>(P1.Y + std::fabs(R) * std::sin(d * kDegToRad));
}

void ClsArcLib::GetPointAtArc(const ArcDataType& A, SinglePoint& PointAtArc) {
    const SinglePoint M{(A.Pt1.X + A.Pt2.X) / 2.0f, (A.Pt1.Y + A.Pt2.Y) / 2.0f};
    const double r = std::hypot(static_cast<double>(A.Center.X) - A.Pt1.X, static_cast<double>(A.Center.Y) - A.Pt1.Y);
    // The sign tells the side of the chord the centre is on: negative means left of Pt1 to Pt2.
    const double k = (static_cast<double>(A.Center.X) - A.Pt1.X) * (A.Pt2.Y - A.Pt1.Y) -
                     (static_cast<double>(A.Center.Y) - A.Pt1.Y) * (A.Pt2.X - A.Pt1.X);
    double a;
    if (std::fabs(M.X - A.Center.X) < 1e-6f && std::fabs(M.Y - A.Center.Y) < 1e-6f) {
        // half circle: on the normal of the chord, on the side the arc runs to
        const double chord = GetSegmentAngle(A.Pt1, A.Pt2);
        a = A.ReverseDirection ? chord - 90.0 : chord + 90.0;
    } else {
        a = GetSegmentAngle(A.Center, M);
        // The arc's middle lies beyond the chord or on the opposite side of the centre. For Pt1
        // (1,0), Pt2 (0,1) and centre (0,0), k = -1: a set flag gives 45 degrees, a clear one 225.
        if ((k < 0) != A.ReverseDirection) a += 180.0;
    }
    PointAtArc.X = static_cast<float>(A.Center.X + r * std::cos(a * kDegToRad));
    PointAtArc.Y = static_cast<float>(A.Center.Y + r * std::sin(a * kDegToRad));
}

void ClsArcLib::ExplodeArcToSegments(std::vector<SinglePoint>& SegmentPt, const ArcDataType& ArcSegment,
                                     float SegmentWidth) {
    vmesh::BasDelaunay::DivideArc(SegmentPt, ArcSegment, SegmentWidth);
}
