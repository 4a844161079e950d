#include "analysis/soil/piles_class.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "analysis/soil/checked_math.h"

namespace vorna::soil {

namespace {

constexpr const char* kWhere = "الخازوق المنفرد";

// Base resistance (MN/m2) at the settlements 0.02, 0.03 and 0.10 * DF.
constexpr std::array<double, 5> kQcBase = {0.0, 10.0, 15.0, 20.0, 25.0};
constexpr std::array<std::array<double, 5>, 3> kSigmaNonCohesive = {{
    {0.0, 0.7, 1.05, 1.4, 1.75},
    {0.0, 0.9, 1.35, 1.8, 2.25},
    {0.0, 2.0, 3.0, 3.5, 4.0},
}};
constexpr std::array<double, 3> kCuBase = {0.0, 0.1, 0.2};
constexpr std::array<std::array<double, 3>, 3> kSigmaCohesive = {{
    {0.0, 0.35, 0.9},
    {0.0, 0.45, 1.1},
    {0.0, 0.8, 1.5},
}};
// Skin friction (MN/m2).
constexpr std::array<double, 4> kQcSkin = {0.0, 5.0, 10.0, 15.0};
constexpr std::array<double, 4> kTauNonCohesive = {0.0, 0.04, 0.08, 0.12};
constexpr std::array<double, 4> kCuSkin = {0.0, 0.025, 0.1, 0.2};
constexpr std::array<double, 4> kTauCohesive = {0.0, 0.025, 0.04, 0.06};

// Linear interpolation in a table whose first column is (0, 0); values above the
// last column take the last value.
double lookup(std::span<const double> x, std::span<const double> y, double v, const char* what) {
    if (!std::isfinite(v) || v < 0.0)
        throw plat::VbError(plat::kErrInvalidCall,
                            "في حساب " + std::string(kWhere) + ": القيمة " + what + " يجب أن تكون عددا لا يقل عن صفر");
    if (v >= x.back()) return y.back();
    for (std::size_t j = 0; j + 1 < x.size(); ++j) {
        if (v <= x[j + 1]) {
            if (v == x[j + 1]) return y[j + 1];
            return y[j] + (y[j + 1] - y[j]) * (v - x[j]) / (x[j + 1] - x[j]);
        }
    }
    return y.back();
}

void requireIndexes(std::size_t size, int last, const char* name) {
    if (static_cast<long long>(size) < static_cast<long long>(last) + 1)
        throw plat::VbError(plat::kErrSubscriptOutOfRange,
                            "في حساب " + std::string(kWhere) + ": الجدول " + name + " لا يغطي الأرقام من 1 إلى " +
                                std::to_string(last));
}

void requireNonNegative(double v, const char* name) {
    if (!std::isfinite(v) || v < 0.0)
        throw plat::VbError(plat::kErrInvalidCall, "في حساب " + std::string(kWhere) + ": القيمة " + name + " يجب أن تكون عددا لا يقل عن صفر");
}

// Value at s on the line through (s0, q0) and (s1, q1).
double onLine(double s0, double q0, double s1, double q1, double s) {
    return q0 + checkedDiv((q1 - q0) * (s - s0), s1 - s0, kWhere);
}

// Settlement at q on the line through (s0, q0) and (s1, q1).
double settlementOnLine(double s0, double q0, double s1, double q1, double q) {
    return s0 + checkedDiv((s1 - s0) * (q - q0), q1 - q0, kWhere);
}

}  // namespace

void Piles_class::SinglePile(int CalculationAccording, double D, double DF, double QV, double& SZV, double QSSU,
                             double CUU, int ANSCH, double& SIG, double& SIG1, double& SIGGR,
                             const std::vector<double>& L1, const std::vector<double>& Qss,
                             const std::vector<double>& CU, std::vector<double>& Tau,
                             const std::vector<int>& SkinFrictionInput, double& SV, double& QSP, double& QMA,
                             double& SUMTAU1, std::vector<double>& Qp, std::vector<double>& Sp, double& QZV,
                             std::vector<double>& QSD) const {
    if (ANSCH < 1)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "في حساب " + std::string(kWhere) + ": عدد الطبقات ANSCH يجب ألا يقل عن 1");
    requireIndexes(L1.size(), ANSCH, "L1");
    requireIndexes(Qss.size(), ANSCH, "Qss");
    requireIndexes(CU.size(), ANSCH, "CU");
    requireIndexes(Tau.size(), ANSCH, "Tau");
    requireIndexes(SkinFrictionInput.size(), ANSCH, "SkinFrictionInput");
    requireIndexes(Qp.size(), 5, "Qp");
    requireIndexes(Sp.size(), 5, "Sp");
    requireIndexes(QSD.size(), 4, "QSD");
    requireNonNegative(D, "D");
    requireNonNegative(DF, "DF");
    if (DF == 0.0) throw plat::VbError(plat::kErrDivisionByZero, "في حساب " + std::string(kWhere) + ": قطر قاعدة الخازوق DF صفر");
    requireFinite(QV, "QV", kWhere);
    requireFinite(SZV, "SZV", kWhere);
    for (int i = 1; i <= ANSCH; ++i) requireNonNegative(L1[i], "L1");

    // 1. Base resistances.
    if (baseResistanceFromTables(CalculationAccording)) {
        double sig[3];
        for (int row = 0; row < 3; ++row) {
            sig[row] = baseFromCohesion(CUU) ? lookup(kCuBase, kSigmaCohesive[row], CUU, "CUU")
                                  : lookup(kQcBase, kSigmaNonCohesive[row], QSSU, "QSSU");
        }
        SIG = sig[0];
        SIG1 = sig[1];
        SIGGR = sig[2];
    }
    requireNonNegative(SIG, "SIG");
    requireNonNegative(SIG1, "SIG1");
    requireNonNegative(SIGGR, "SIGGR");

    // 2., 3. Geometry; an enlarged base carries 0.75 of the base resistances.
    const double pi = 4.0 * std::atan(1.0);
    const double areaBase = pi * DF * DF / 4.0;
    const double perimeter = pi * D;
    const bool enlarged = DF != D;
    const double reduce = enlarged ? 0.75 : 1.0;
    const double sig02 = reduce * SIG, sig03 = reduce * SIG1, sigLimit = reduce * SIGGR;

    // 4. Skin friction from the tables where asked for.
    for (int i = 1; i <= ANSCH; ++i) {
        if (!skinFrictionFromTables(SkinFrictionInput[i])) continue;
        Tau[i] = skinFromCone(Qss[i]) ? lookup(kQcSkin, kTauNonCohesive, Qss[i], "Qss")
                               : lookup(kCuSkin, kTauCohesive, CU[i], "CU");
    }
    for (int i = 1; i <= ANSCH; ++i) requireNonNegative(Tau[i], "Tau");

    // 5. Skin resistance; the length DF above an enlarged base carries none.
    double sumF = 0.0;
    double cut = enlarged ? DF : 0.0;
    for (int i = ANSCH; i >= 1; --i) {
        const double removed = std::min(L1[i], cut);
        cut -= removed;
        sumF += (L1[i] - removed) * Tau[i];
    }
    const double skin = perimeter * sumF;
    SUMTAU1 = skin;

    // 6. Base resistances as forces.
    const double qb1 = areaBase * sig02, qb2 = areaBase * sig03, qbg = areaBase * sigLimit;

    // 7., 8. Settlements (cm).
    const double ssg = std::min(0.5 * skin + 0.5, 3.0);
    const double s1 = DF * 0.02 * 100.0, s2 = DF * 0.03 * 100.0, sg = DF * 0.10 * 100.0;

    // 9. The four points, in increasing order of settlement. Below ssg the skin
    // friction grows with the settlement; beyond sg the base resistance stays qbg.
    double qsg = 0.0;
    std::array<double, 5> s{}, q{};
    if (ssg <= s1) {
        qsg = qb1 * checkedDiv(ssg, s1, kWhere) + skin;
        s = {0, ssg, s1, s2, sg};
        q = {0, qsg, qb1 + skin, qb2 + skin, qbg + skin};
    } else if (ssg <= s2) {
        qsg = onLine(s1, qb1, s2, qb2, ssg) + skin;
        s = {0, s1, ssg, s2, sg};
        q = {0, s1 * skin / ssg + qb1, qsg, qb2 + skin, qbg + skin};
    } else if (ssg <= sg) {
        qsg = onLine(s2, qb2, sg, qbg, ssg) + skin;
        s = {0, s1, s2, ssg, sg};
        q = {0, s1 * skin / ssg + qb1, s2 * skin / ssg + qb2, qsg, qbg + skin};
    } else {
        // Small base: the limit settlement comes before the skin friction is mobilized.
        qsg = qbg + skin;
        s = {0, s1, s2, sg, ssg};
        q = {0, s1 * skin / ssg + qb1, s2 * skin / ssg + qb2, sg * skin / ssg + qbg, qsg};
    }
    for (int k = 1; k <= 4; ++k) {
        Qp[k] = q[k];
        Sp[k] = s[k];
    }

    // 10. Point 5 at half the resistance of point 4.
    Qp[5] = Qp[4] / 2.0;
    double sp5 = checkedDiv(Qp[5], Qp[1], kWhere) * Sp[1];
    for (int k = 1; k <= 3; ++k) {
        if (Qp[5] > Qp[k]) sp5 = settlementOnLine(Sp[k], Qp[k], Sp[k + 1], Qp[k + 1], Qp[5]);
    }
    Sp[5] = sp5;

    // 11. Resistance at SZV and settlement at QV.
    double qzv = QZV;
    if (SZV > Sp[4]) qzv = onLine(Sp[3], Qp[3], Sp[4], Qp[4], SZV);
    for (int k = 4; k >= 2; --k) {
        if (SZV <= Sp[k]) qzv = Sp[k] == Sp[k - 1] ? Qp[k] : onLine(Sp[k - 1], Qp[k - 1], Sp[k], Qp[k], SZV);
    }
    if (SZV <= Sp[1]) qzv = Qp[1] * checkedDiv(SZV, Sp[1], kWhere);
    QZV = qzv;

    double sv = Sp[1] * checkedDiv(QV, Qp[1], kWhere);
    for (int k = 1; k <= 3; ++k) {
        if (QV > Qp[k])
            sv = Qp[k + 1] == Qp[k] ? Sp[k + 1] : settlementOnLine(Sp[k], Qp[k], Sp[k + 1], Qp[k + 1], QV);
    }
    SV = sv;

    // 12. Shares of the load; base resistances.
    const double ratio = checkedDiv(QV, qsg, kWhere);
    if (QV <= qsg) {
        QMA = ratio * skin;
        QSP = QV - ratio * skin;
    } else {
        QMA = skin;
        QSP = QV - skin;
    }
    QSD[1] = Qp[1] - skin;
    QSD[2] = qb1;
    QSD[3] = qb2;
    QSD[4] = qbg;

    // 13. Settlement under QV on the secant through point 5.
    if (QV != 0.0) SZV = Sp[5] * checkedDiv(QV, Qp[5], kWhere);
}

double Piles_class::Kz(double Nue, double NP, double MP, int StressCoefficientCase) const {
    const char* where = "Kz";
    requireFinite(Nue, "Nue", where);
    requireFinite(NP, "NP", where);
    requireFinite(MP, "MP", where);
    if (!(Nue > -1.0 && Nue <= 0.5))
        throw plat::VbError(plat::kErrInvalidCall, "في حساب " + std::string(where) + ": نسبة بواسون خارج المدى (-1, 0.5]");
    if (MP < 0.0) throw plat::VbError(plat::kErrInvalidCall, "في حساب " + std::string(where) + ": العمق MP يجب ألا يكون سالبا");
    if (StressCoefficientCase < 1 || StressCoefficientCase > 3) return 0.0;

    const double nu = Nue, n = NP, m = MP;
    const double pi = 4.0 * std::atan(1.0);
    const double A = std::sqrt(n * n + (m - 1.0) * (m - 1.0));
    const double B = std::sqrt(n * n + (m + 1.0) * (m + 1.0));
    const double F = std::sqrt(m * m + n * n);
    auto dv = [&](double a, double b) { return checkedDiv(a, b, where); };
    auto p = [](double x, int e) { return std::pow(x, e); };

    double sum = 0.0;
    if (StressCoefficientCase == 1) {
        sum = -dv((1 - 2 * nu) * (m - 1), p(A, 3)) + dv((1 - 2 * nu) * (m - 1), p(B, 3)) -
              dv(3 * p(m - 1, 3), p(A, 5)) -
              dv(3 * (3 - 4 * nu) * m * p(m + 1, 2) - 3 * (m + 1) * (5 * m - 1), p(B, 5)) -
              dv(30 * m * p(m + 1, 3), p(B, 7));
        return checkedDiv(sum, 8 * pi * (1 - nu), where);
    }
    const double mn = dv(m, n);
    const double m1n = dv(m + 1, n);
    if (StressCoefficientCase == 2) {
        sum = -dv(2 * (2 - nu), A) + dv(2 * (2 - nu) + 2 * (1 - 2 * nu) * mn * m1n, B) -
              dv(2 * (1 - 2 * nu) * mn * mn, F) + dv(n * n, p(A, 3)) +
              dv(4 * m * m - 4 * (1 + nu) * mn * mn * m * m, p(F, 3)) +
              dv(4 * m * (1 + nu) * (m + 1) * m1n * m1n - (4 * m * m + n * n), p(B, 3)) +
              dv(6 * m * m * (p(m, 4) - p(n, 4)), n * n * p(F, 5)) +
              dv(6 * m * (m * n * n - dv(p(m + 1, 5), n * n)), p(B, 5));
        return checkedDiv(sum, 8 * pi * (1 - nu), where);
    }
    sum = -dv(2 * (2 - nu), A) + dv(2 * (2 - nu) * (4 * m + 1) - 2 * (1 - 2 * nu) * mn * mn * (m + 1), B) +
          dv(2 * (1 - 2 * nu) * dv(p(m, 3), n * n) - 8 * (2 - nu) * m, F) + dv(m * n * n + p(m - 1, 3), p(A, 3)) +
          dv(4 * nu * n * n * m + 4 * p(m, 3) - 15 * n * n * m - 2 * (5 + 2 * nu) * mn * mn * p(m + 1, 3) +
                 p(m + 1, 3),
             p(B, 3)) +
          dv(2 * (7 - 2 * nu) * m * n * n - 6 * p(m, 3) + 2 * (5 + 2 * nu) * mn * mn * p(m, 3), p(F, 3)) +
          dv(6 * m * n * n * (n * n - m * m) + 12 * mn * mn * p(m + 1, 5), p(B, 5)) -
          dv(12 * mn * mn * p(m, 5) + 6 * m * n * n * (n * n - m * m), p(F, 5)) -
          2 * (2 - nu) * checkedLog(dv((A + m - 1) * (B + m + 1), (F + m) * (F + m)), where);
    return checkedDiv(sum, 4 * pi * (1 - nu), where);
}

}  // namespace vorna::soil
