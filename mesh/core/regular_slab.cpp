// The regular slabs of the wizard: square, rectangle, circle and ring
// borders, and the polar nets of circular and ring slabs.
#include <cmath>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/grid_based.h"
#include "mesh/core/mesh_wait.h"

namespace vmesh {

namespace {

// Generator used for the default mesh type. SetGridBasedGenerator replaces it, and a null pointer
// makes RunGridBasedGenerator throw a MeshInputError instead of calling through it.
void (*gridBasedGenerator)() = BasGridBased::GenerateGridBasedMesh;

// Sets the start point and centre but leaves Pt2 unset, so closeChain has to run on the arcs
// afterwards.
ArcDataType quarterArc(float x, float y, float xc, float yc) {
    ArcDataType a;
    a.Pt1 = {x, y};
    a.ArcType = true;
    a.ReverseDirection = true;
    a.Center = {xc, yc};
    return a;
}

// Each segment ends where the next one starts, and the modulo joins the last to the first: with n
// = 4, segs[3].Pt2 takes segs[0].Pt1. Callers pass the address of slot 1, because the segment
// arrays count from 1.
void closeChain(ArcDataType* segs, int n) {
    for (int i = 0; i < n; ++i) segs[i].Pt2 = segs[(i + 1) % n].Pt1;
}

}  // namespace

void SetGridBasedGenerator(void (*generator)()) { gridBasedGenerator = generator; }

void RunGridBasedGenerator() {
    if (!gridBasedGenerator) throw MeshInputError("توليد الشبكة على الشبكية غير متاح في هذا الإصدار!");
    gridBasedGenerator();
}

namespace BasGlobal {

// Rebuilds the outer border and the openings from WizardSlabKind and the two dimensions. The
// arrays hold five entries for four segments, since slot 0 stays unused.
void BuildRegularSlabBorder() {
    MeshWorkArrays& w = MeshWork();
    const int kind = w.WizardSlabKind;
    w.NBorderPoint = 4;
    w.BorderSegment.assign(5, ArcDataType{});
    // Every kind other than circular and ring takes this branch, with Dim1 along x and Dim2 along
    // y. The corners run counter-clockwise from the origin.
    if (kind != enumValue(UserBottomType::circularSlab) && kind != enumValue(UserBottomType::RingSlab)) {
        const float L = w.WizardSlabDim1, B = w.WizardSlabDim2;
        w.NE_Opening = 0;
        w.OpeningNBorderPoint.assign(1, 0);
        w.OpeningSegment.assign(1, std::vector<ArcDataType>(5));
        const SinglePoint corners[4] = {{0, 0}, {L, 0}, {L, B}, {0, B}};
        for (int i = 0; i < 4; ++i) w.BorderSegment[i + 1].Pt1 = corners[i];
        closeChain(&w.BorderSegment[1], 4);
        return;
    }
    w.NE_Opening = kind == enumValue(UserBottomType::RingSlab) ? 1 : 0;
    w.OpeningNBorderPoint.assign(static_cast<size_t>(w.NE_Opening) + 1, 0);
    w.OpeningSegment.assign(static_cast<size_t>(w.NE_Opening) + 1, std::vector<ArcDataType>(5));
    // Dim1 is the outer diameter. Centre and radius are equal, so the circle touches both axes: a
    // diameter of 6 gives the centre (3, 3) and arcs starting at (6, 3), (3, 6), (0, 3) and (3,
    // 0).
    const float c = w.WizardSlabDim1 / 2, r = w.WizardSlabDim1 / 2;
    w.BorderSegment[1] = quarterArc(c + r, c, c, c);
    w.BorderSegment[2] = quarterArc(c, c + r, c, c);
    w.BorderSegment[3] = quarterArc(c - r, c, c, c);
    w.BorderSegment[4] = quarterArc(c, c - r, c, c);
    closeChain(&w.BorderSegment[1], 4);
    if (w.NE_Opening == 1) {
        // For a ring Dim2 is the inner diameter, and the hole shares the centre of the outer
        // circle.
        const float r2 = w.WizardSlabDim2 / 2;
        w.OpeningNBorderPoint[1] = 4;
        auto& hole = w.OpeningSegment[1];
        hole[1] = quarterArc(c + r2, c, c, c);
        hole[2] = quarterArc(c, c + r2, c, c);
        hole[3] = quarterArc(c - r2, c, c, c);
        hole[4] = quarterArc(c, c - r2, c, c);
        closeChain(&hole[1], 4);
    }
}

// A cancel at the start returns before the border is rebuilt, so the previous one stays in place.
void GenerateRegularSlab() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    wait.message("يتم الآن توليد شبكة العناصر المحددة!");
    if (wait.CancelPressed(false)) return;
    BuildRegularSlabBorder();
    switch (w.MeshGenerationType) {
        case MeshGenerationTypes::Delaunay: BasDelaunay::GenerateDelaunayMesh(); break;
        // Both circle types build the same polar net; GenerateCircularNet looks at the type again
        // at its end to decide whether to split the quadrilaterals.
        case MeshGenerationTypes::Circle_Rect:
        case MeshGenerationTypes::Circle_Trng: GenerateCircularNet(); break;
        default: RunGridBasedGenerator(); break;
    }
}

// Works from the slab dimensions and NCircleDivision alone, not from the border. All input checks
// come before the first change to the work arrays, so a rejected input leaves the old net intact.
void GenerateCircularNet() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    const int32_t W = w.NCircleDivision;
    const bool circle = w.WizardSlabKind == enumValue(UserBottomType::circularSlab);
    const float R = w.WizardSlabDim1 / 2, r = w.WizardSlabDim2 / 2;
    // At W = 90 a circle has 32401 nodes and a ring 32760, each with 32400 elements.
    if (W < 1 || W > 90) throw MeshInputError("عدد تقسيمات الدائرة يجب أن يكون من 1 إلى 90!");
    // Written as a negated comparison so that a NaN is rejected too.
    if (!(R > 0)) throw MeshInputError("قطر البلاطة يجب أن يكون أكبر من صفر!");
    if (!circle && !(r > 0 && r < R))
        throw MeshInputError("القطر الداخلي للحلقة يجب أن يكون أكبر من صفر وأصغر من القطر الخارجي!");
    if (VORNAClass::HourglassPointerHook) VORNAClass::HourglassPointerHook();

    const float pi = static_cast<float>(4.0 * std::atan(1.0));
    // W counts the divisions of a quarter circle, so W = 2 gives steps of 45 degrees and 8 rays.
    const float dTheta = pi / (2.0f * W);
    std::vector<float> theta(static_cast<size_t>(4 * W) + 1, 0.0f);
    for (int a = 1; a <= 4 * W; ++a) theta[a] = theta[a - 1] + dTheta;
    std::vector<float> rho(static_cast<size_t>(W) + 2, 0.0f);  // layer radii 1..W+1
    const int32_t rays = 4 * W;
    // Holds for both shapes: each of the 4W rays contributes W elements, which in a circle are one
    // centre triangle and W - 1 quadrilaterals.
    w.NE = 4 * W * W;
    w.FElement.assign(static_cast<size_t>(w.NE) + 1, FElementType{});
    auto quad = [](int32_t a, int32_t b, int32_t c, int32_t d) {
        FElementType e;
        e.Type = ElementType::QuadrilateralElement;
        e.Node[1] = a, e.Node[2] = b, e.Node[3] = c, e.Node[4] = d;
        return e;
    };
    if (circle) {
        w.Nk = (2 * W) * (2 * W) + 1;
        // The layer radii bound W + 1 zones of equal area. With R = 3 and W = 2, A / pi is 3 and
        // the radii are 1.732, 2.449 and 3. The last is set to R directly, free of accumulated
        // rounding.
        const float A = R * R * pi / (W + 1);
        rho[1] = std::sqrt(A / pi);
        for (int i = 2; i <= W; ++i) rho[i] = std::sqrt(rho[i - 1] * rho[i - 1] + A / pi);
        rho[W + 1] = R;
        w.XGriD.assign(static_cast<size_t>(w.Nk) + 1, 0.0f);
        w.YGriD.assign(static_cast<size_t>(w.Nk) + 1, 0.0f);
        w.XGriD[1] = R, w.YGriD[1] = R;
        // Node 1 is the centre, then each ray holds W consecutive nodes. The modulo closes the
        // net: with W = 2, node(1, 1) is 4, and node(8, 1) is 2 again, the same as node(0, 1).
        auto node = [W](int32_t a, int32_t l) { return 2 + (a % (4 * W)) * W + (l - 1); };
        for (int32_t a = 0; a < rays; ++a)
            for (int32_t l = 1; l <= W; ++l) {
                // Inner nodes sit at the area-weighted mean radius of the zone between two layer
                // radii, and the last layer sits on the rim. For R = 3 and W = 2 the nodes lie at
                // 2.111 and 3.
                const float c = l == W ? R
                                       : 2.0f * (rho[l + 1] * rho[l + 1] * rho[l + 1] - rho[l] * rho[l] * rho[l]) /
                                             (3.0f * (rho[l + 1] * rho[l + 1] - rho[l] * rho[l]));
                w.XGriD[node(a, l)] = R + c * std::cos(theta[a]);
                w.YGriD[node(a, l)] = R + c * std::sin(theta[a]);
            }
        int32_t e = 0;
        for (int32_t a = 0; a < rays; ++a) {
            FElementType t;
            t.Type = ElementType::TriangularElement;
            t.Node[1] = 1, t.Node[2] = node(a, 1), t.Node[3] = node(a + 1, 1);
            w.FElement[++e] = t;
            for (int32_t l = 1; l < W; ++l) w.FElement[++e] = quad(node(a, l), node(a, l + 1), node(a + 1, l + 1), node(a + 1, l));
        }
    } else {
        w.Nk = 4 * W * (W + 1);
        // Here W bands of equal area lie between the radii, and nodes sit on the radii themselves,
        // so each ray has W + 1 nodes. With r = 1, R = 3 and W = 2 the radii are 1, 2.236 and 3.
        const float A = (R * R - r * r) * pi / W;
        rho[1] = r;
        for (int i = 2; i <= W; ++i) rho[i] = std::sqrt(rho[i - 1] * rho[i - 1] + A / pi);
        rho[W + 1] = R;
        w.XGriD.assign(static_cast<size_t>(w.Nk) + 1, 0.0f);
        w.YGriD.assign(static_cast<size_t>(w.Nk) + 1, 0.0f);
        auto node = [W](int32_t a, int32_t l) { return (a % (4 * W)) * (W + 1) + l; };
        for (int32_t a = 0; a < rays; ++a)
            for (int32_t l = 1; l <= W + 1; ++l) {
                w.XGriD[node(a, l)] = R + rho[l] * std::cos(theta[a]);
                w.YGriD[node(a, l)] = R + rho[l] * std::sin(theta[a]);
            }
        for (int32_t a = 0; a < rays; ++a)
            for (int32_t l = 1; l <= W; ++l)
                w.FElement[a * W + l] = quad(node(a, l), node(a, l + 1), node(a + 1, l + 1), node(a + 1, l));
    }
    if (w.MeshGenerationType == MeshGenerationTypes::Circle_Trng) {
        // every quadrilateral (P, Q, U, V) becomes (P, Q, V) and (Q, U, V); the net
        // is replaced only when the split is complete
        std::vector<FElementType> split(1);
        wait.SetProgressBar(3 * w.NE);
        for (int32_t i = 1; i <= w.NE; ++i) {
            const FElementType& e = w.FElement[i];
            if (e.Type == ElementType::TriangularElement) {
                split.push_back(e);
            } else {
                FElementType t1 = e, t2 = e;
                t1.Type = t2.Type = ElementType::TriangularElement;
                // Both halves keep the turning sense of the quadrilateral; Node[4] is cleared
                // because a triangle has no fourth corner.
                t1.Node[3] = e.Node[4], t1.Node[4] = 0;
                t2.Node[1] = e.Node[2], t2.Node[2] = e.Node[3], t2.Node[3] = e.Node[4], t2.Node[4] = 0;
                split.push_back(t1);
                split.push_back(t2);
            }
            if (wait.CancelPressed(true)) return;
        }
        // Slot 0 is a placeholder and not counted. A circle with W = 2 goes from 8 triangles and 8
        // quadrilaterals to 24 triangles.
        w.NE = static_cast<int32_t>(split.size()) - 1;
        w.FElement.swap(split);
    }
    // Has to follow the split, because the diagonals are new sides that need flags as well.
    BasFEMesh::ClassifyElementSides(w.FElement, &wait);
    if (wait.cancelled()) return;
    // Reached only by a finished net. A later GenerateRegularSlab takes the Delaunay branch unless
    // the type is set again.
    w.MeshGenerationType = MeshGenerationTypes::Delaunay;
    ::BasGlobal::DefaultMousePointer();
}

}  // namespace BasGlobal

}  // namespace vmesh
