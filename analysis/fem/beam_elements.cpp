// Grid beams under the slab, plane-frame members with end hinges, and the
// constant-strain triangle of walls in plane stress.
#include <cmath>

#include "analysis/fem/fem_class.h"

namespace vorna {
namespace {

double divide(double num, double den, const char* what) {
    // Zero over zero raises the overflow code, not the division one. Coincident beam nodes give XD
    // = YD = 0, so TransformationMatrix reports them as overflow.
    if (den == 0.0) throw plat::VbError(num == 0.0 ? plat::kErrOverflow : plat::kErrDivisionByZero, what);
    return num / den;
}

// Reads above the diagonal and overwrites below it, so the upper triangle has to be complete
// before the call.
void mirrorUpper(Matrix& M, int n) {
    for (int r = 1; r <= n; ++r)
        for (int c = r + 1; c <= n; ++c) M(c, r) = M(r, c);
}

}  // namespace

void FEM_Class::BeamData(int StartNode, int EndNode, int ElementType, const Vector& EmGrid, const Vector& GridInertia,
                         const Vector& GModul, const Vector& GridTorsion, const Vector& XGriD, const Vector& YGriD,
                         double& EI, double& GJ, double& XD, double& YD, int* i, int* J) {
    if (i) *i = StartNode;
    if (J) *J = EndNode;
    EI = EmGrid(ElementType) * GridInertia(ElementType);
    GJ = GModul(ElementType) * GridTorsion(ElementType);
    XD = XGriD(EndNode) - XGriD(StartNode);
    YD = YGriD(EndNode) - YGriD(StartNode);
}

void FEM_Class::TransformationMatrix(Matrix& TR, double XD, double YD, double EI, double GJ, double& F1, double& F2,
                                     double& ALE, double& SI, double& CO, double& S2, double& C2, double& CS) {
    const double L = std::sqrt(XD * XD + YD * YD);
    // The angle is measured from the Y axis: a beam along +Y has CO = 1, SI = 0, and one running 4
    // along +X has CO = 0, SI = -4/4 = -1.
    CO = divide(YD, L, "كمرة طولها صفر");
    SI = divide(-XD, L, "كمرة طولها صفر");
    C2 = CO * CO;
    S2 = SI * SI;
    CS = SI * CO;
    F1 = EI / L;
    F2 = GJ / L;
    ALE = L;
    TR.redim(6, 6);
    // TR takes member shear, torsion and bending moment to slab axes at both ends. BeamLoadVector
    // also reads the entries not set here, so they have to be zero after redim.
    TR(1, 1) = TR(4, 4) = 1.0;
    TR(2, 2) = TR(3, 3) = TR(5, 5) = TR(6, 6) = CO;
    TR(2, 3) = TR(5, 6) = -SI;
    TR(3, 2) = TR(6, 5) = SI;
}

void FEM_Class::BeamStiffness(Matrix& ST, double F1, double F2, double ALE, double SI, double CO, double S2, double C2,
                              double CS) {
    const double L = ALE;
    if (L == 0.0) throw plat::VbError(plat::kErrDivisionByZero, "كمرة طولها صفر");
    ST.redim(6, 6);
    // F1 already holds EI / L, so this is 12 EI / L^3: EI = 8, L = 2 give F1 = 4 and 12 * 4 / 4 =
    // 12. The terms are written straight in slab axes, so TR must not be applied to ST.
    ST(1, 1) = 12.0 * F1 / (L * L);
    ST(1, 2) = -6.0 * F1 * SI / L;
    ST(1, 3) = 6.0 * F1 * CO / L;
    ST(1, 4) = -ST(1, 1);
    ST(1, 5) = ST(1, 2);
    ST(1, 6) = ST(1, 3);
    ST(2, 2) = 4.0 * F1 * S2 + F2 * C2;
    ST(2, 3) = -(4.0 * F1 - F2) * CS;
    ST(2, 4) = -ST(1, 2);
    ST(2, 5) = 2.0 * F1 * S2 - F2 * C2;
    ST(2, 6) = -(2.0 * F1 + F2) * CS;
    ST(3, 3) = 4.0 * F1 * C2 + F2 * S2;
    ST(3, 4) = -ST(1, 3);
    ST(3, 5) = ST(2, 6);
    ST(3, 6) = 2.0 * F1 * C2 - F2 * S2;
    ST(4, 4) = ST(1, 1);
    ST(4, 5) = -ST(1, 5);
    ST(4, 6) = -ST(1, 3);
    ST(5, 5) = ST(2, 2);
    ST(5, 6) = ST(2, 3);
    ST(6, 6) = ST(3, 3);
    mirrorUpper(ST, 6);
}

void FEM_Class::BeamLoadVector(Vector& UG, const Matrix& TR, double PP, double ALE) {
    const double L = ALE;
    // Index 0 pads for 1-based use. PP = 12, L = 2 give 12 at both ends and moments of 12 * 4 / 12
    // = 4 and -4.
    const double local[7] = {0, PP * L / 2, 0, PP * L * L / 12, PP * L / 2, 0, -PP * L * L / 12};
    UG.redim(6);
    for (int i = 1; i <= 6; ++i) {
        double s = 0.0;
        for (int j = 1; j <= 6; ++j) s += TR(i, j) * local[j];
        UG(i) = s;
    }
}

bool FEM_Class::SetBeamStiffnessMatrix(const IntVector& NodeStart, const IntVector& NodeEnd, const IntVector& NTy,
                                       const Vector& EmGrid, const Vector& GridInertia, const Vector& GModul,
                                       const Vector& GridTorsion, const Vector& XGriD, const Vector& YGriD,
                                       int NEGrid, const Vector& QL, Vector& Q, Matrix& A, bool PrograssBarMode) {
    if (PrograssBarMode) progressMax_ = NEGrid;
    Matrix TR, ST;
    Vector UG;
    IntVector nodes(2);
    for (int g = 1; g <= NEGrid; ++g) {
        nodes(1) = NodeStart(g);
        nodes(2) = NodeEnd(g);
        if (PrograssBarMode) {
            int v = g;
            ProgressBarValue(v);
        }
        // True means cancelled: earlier beams have already gone to the assembly, so A and Q are
        // incomplete.
        if (cancelTest()) return true;
        double EI, GJ, XD, YD, F1, F2, ALE, SI, CO, S2, C2, CS;
        BeamData(nodes(1), nodes(2), NTy(g), EmGrid, GridInertia, GModul, GridTorsion, XGriD, YGriD, EI, GJ, XD, YD);
        TransformationMatrix(TR, XD, YD, EI, GJ, F1, F2, ALE, SI, CO, S2, C2, CS);
        BeamStiffness(ST, F1, F2, ALE, SI, CO, S2, C2, CS);
        BeamLoadVector(UG, TR, QL(g), ALE);
        GlobalStiffnessMatrix(A, ST, 3, 2, nodes);
        GlobalLoadVector(Q, UG, 3, 2, nodes);
    }
    return cancelTest();
}

void FEM_Class::BeamPlaneStiffness(Matrix& ST, double G, double EI, double EA, double AL, double CO, double SI) {
    // Factors for rigid ends, which also serve values of G other than 1, 2 and 3. One hinge lowers
    // the transverse stiffness from 12 EI / L^3 to 3 EI / L^3 and the far rotation from 4 EI / L
    // to 3 EI / L; two hinges leave just the axial part.
    double a = 12, b = 6, c = 4;
    if (G == 1.0 || G == 2.0) {
        a = b = c = 3;
    } else if (G == 3.0) {
        a = b = c = 0;
    }
    const double L = AL;
    if (L == 0.0) throw plat::VbError(plat::kErrDivisionByZero, "عضو طوله صفر");
    const double L3 = L * L * L;
    const double H = a * EI * SI * SI / L3 + EA * CO * CO / L;
    const double Dg = a * EI * SI * CO / L3 - EA * SI * CO / L;
    const double R = a * EI * CO * CO / L3 + EA * SI * SI / L;
    const double Xs = b * EI * SI / (L * L);
    const double Ys = b * EI * CO / (L * L);
    const double Zs = c * EI / L;
    ST.redim(6, 6);
    const double upper[6][6] = {{H, -Dg, Xs, -H, Dg, Xs},   {0, R, -Ys, Dg, -R, -Ys}, {0, 0, Zs, -Xs, Ys, Zs / 2},
                                {0, 0, 0, H, -Dg, -Xs},     {0, 0, 0, 0, R, Ys},      {0, 0, 0, 0, 0, Zs}};
    for (int r = 1; r <= 6; ++r)
        for (int k = r; k <= 6; ++k) ST(r, k) = upper[r - 1][k - 1];
    mirrorUpper(ST, 6);
    // The factor 3 went to both rotations, so the hinged one is cleared here, 3 at the start or 6
    // at the end. This also drops the Zs / 2 coupling, which holds for rigid ends.
    const int hinge = G == 1.0 ? 3 : (G == 2.0 ? 6 : 0);
    if (hinge)
        for (int k = 1; k <= 6; ++k) ST(hinge, k) = ST(k, hinge) = 0.0;
}

void FEM_Class::BeamPlaneLoadVector(Vector& QK, double Px, double Py, double XL, double YL, int IG) {
    double f[6] = {0, 0, 0, 0, 0, 0};
    // End shares by hinge code: with a hinge at the start (1), the fixed end takes 5/8 of the load
    // and the moment. An unlisted code leaves the load vector zero.
    switch (IG) {
    case 0: f[0] = f[1] = 0.5; f[2] = -1.0 / 12; f[3] = f[4] = 0.5; f[5] = 1.0 / 12; break;
    case 1: f[0] = f[1] = 3.0 / 8; f[2] = 0; f[3] = f[4] = 5.0 / 8; f[5] = 1.0 / 8; break;
    case 2: f[0] = f[1] = 5.0 / 8; f[2] = -1.0 / 8; f[3] = f[4] = 3.0 / 8; f[5] = 0; break;
    case 3: f[0] = f[1] = 0.5; f[2] = 0; f[3] = f[4] = 0.5; f[5] = 0; break;
    default: break;
    }
    // Px acts over YL and Py over XL. Code 0 with Py = 12, XL = 2, Px = 0 gives M = 48, end forces
    // of -12 and moments of 4 and -4.
    const double M = Py * XL * XL + Px * YL * YL;
    QK.redim(6);
    QK(1) = f[0] * Px * YL;
    QK(2) = -f[1] * Py * XL;
    QK(3) = -f[2] * M;
    QK(4) = f[3] * Px * YL;
    QK(5) = -f[4] * Py * XL;
    QK(6) = -f[5] * M;
}

void FEM_Class::PlaneTransformationMatrix(Matrix& TR, double CO, double SI) {
    TR.redim(6, 6);
    TR(1, 1) = TR(2, 2) = TR(4, 4) = TR(5, 5) = CO;
    TR(1, 2) = TR(4, 5) = SI;
    TR(2, 1) = TR(5, 4) = -SI;
    TR(3, 3) = TR(6, 6) = 1.0;
}

void FEM_Class::SetStressElementStiffness(Matrix& SK, const Vector& X, const Vector& Y, double e, double T,
                                          double bnu, double AL) {
    SK.redim(6, 6);
    if (AL < 0.0) throw plat::VbError(plat::kErrInvalidCall, "مساحة مثلث سالبة");
    // Dividing b and c by this root gives their products the full factor 1 / (4 AL). Reversing the
    // corner order flips both, so the products stay the same.
    const double s = 2.0 * std::sqrt(AL);
    if (s == 0.0) throw plat::VbError(plat::kErrDivisionByZero, "مثلث مساحته صفر");
    const double b[4] = {0, (Y(2) - Y(3)) / s, (Y(3) - Y(1)) / s, (Y(1) - Y(2)) / s};
    const double c[4] = {0, (X(3) - X(2)) / s, (X(1) - X(3)) / s, (X(2) - X(1)) / s};
    const double C = e * T / (1.0 - bnu * bnu), Dn = bnu * C, Gs = e * T / (2.0 * (1.0 + bnu));
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            // Pair (i, j) covers rows r, r + 1 and columns k, k + 1 but skips entries under the
            // diagonal: i = j = 1 writes (1,1), (1,2), (2,2) and leaves (2,1) to mirrorUpper.
            const int r = 2 * i - 1, k = 2 * j - 1;
            if (k + 1 >= r) {
                if (k >= r) SK(r, k) = C * b[i] * b[j] + Gs * c[i] * c[j];
                SK(r, k + 1) = Dn * b[i] * c[j] + Gs * c[i] * b[j];
            }
            if (k >= r + 1) SK(r + 1, k) = Dn * c[i] * b[j] + Gs * b[i] * c[j];
            if (k + 1 >= r + 1) SK(r + 1, k + 1) = C * c[i] * c[j] + Gs * b[i] * b[j];
        }
    mirrorUpper(SK, 6);
}

}  // namespace vorna
