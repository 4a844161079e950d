/*
 * Turns a bending moment into the steel areas of both faces of a slab strip. The constructor
 * derives the material strengths once; design then takes the tension face from the sign of the
 * moment, applies a load factor where the code has one, and calls one code-specific method. Those
 * methods fill a shared result in m2 per metre, which design converts to cm2 before raising it to
 * the minimum areas.
 */
#include "solver/design/section_design.h"

#include <algorithm>
#include <cmath>

#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace BasSlabRft {
namespace {

[[noreturn]] void fault(const std::string& what) { throw plat::VbError(plat::kErrInvalidCall, what); }

// A cover that leaves no room is a fault of the reinforcement data.
[[noreturn]] void coverFault(const std::string& what) { throw plat::VbError(plat::kErrDamagedFile, what); }

// A cover or thickness in the user's second length unit and the format of dimensions.
std::string cm(double metres) {
    const UnitSettings& u = unitSettings();
    return BasUnits::FormatComputed(metres * 100 * u.Unit_Length2Factor,
                                    numberFormats()[kalder::NumberFormatSet::Dimensions]) +
           " " + u.Unit_Length2Symb;
}

}  // namespace

SectionDesign::SectionDesign(const kalfiles::DesignCodeParameters& parameters, const kalfiles::ReinforcementData& data)
    : p_(parameters), code_(data.DesignCode), fck_(data.Fck), fyk_(data.Fyk) {
    // The last branch of design takes whatever name is left, so an unknown code has to stop here.
    if (!kalfiles::isDesignCode(code_))
        throw plat::VbError(plat::kErrDamagedFile, "كود التصميم \"" + code_ + "\" غير معروف");
    if (code_ == "EC 2") {
        fyd_ = fyk_ / p_.Gamma_sEC2;
        fcd_ = fck_ / p_.Gamma_cEC2;
    } else if (code_ == "ECP (Limit)") {
        // Must come before fcd_, which uses the raised strength: a stored 20 becomes 25, and a
        // factor of 1.5 then gives 16.67.
        fck_ = fck_ / 0.8;
        fyd_ = fyk_ / p_.Gamma_sECP;
        fcd_ = fck_ / p_.Gamma_cECP;
    }
    rohT_ = p_.RohT / 100.0;
    rohC1_ = p_.RohC1 / 100.0;
    rohC2_ = p_.RohC2 / 100.0;
}

SectionResult SectionDesign::design(double M, double h, double c1, double c2) const {
    SectionResult r;
    const bool bottom = M >= 0;
    // A zero moment counts as bottom tension. With h = 0.20 and c2 = 0.03, a positive moment gets
    // d = 0.17 and takes c1 as the cover of the compression steel.
    const double d = bottom ? h - c2 : h - c1;
    const double d2 = bottom ? c1 : c2;
    if (d <= 0)
        coverFault(std::string(bottom ? "الغطاء السفلي" : "الغطاء العلوي") + " " + cm(bottom ? c2 : c1) +
                   " لا يقل عن سمك البلاطة " + cm(h));
    const double m = std::fabs(M);
    // Dividing by 1000 turns kN.m into MN.m to match the strengths; the working-stress method
    // takes kN.m and no load factor.
    if (code_ == "EC 2") designEC2(m * p_.GammaEC2 / 1000, d, d2, r);
    else if (code_ == "DIN 1045") designDIN(m / 1000, d, d2, r);
    else if (code_ == "ACI") designACI(m * p_.GammaACI / 1000, d, d2, r);
    else if (code_ == "ECP (Limit)") designECPLimit(m * p_.GammaECP / 1000, d, d2, r);
    else designECPWorking(m, d, d2, r);
    // Checked only now because the need for compression steel is a result of the method; without
    // it the opposite cover does not matter.
    if ((r.compression || r.As2 > 0) && d - d2 <= 0)
        coverFault(std::string(bottom ? "الغطاء العلوي" : "الغطاء السفلي") + " " + cm(d2) +
                   " لحديد الضغط لا يقل عن العمق الفعال " + cm(d));
    r.As1 *= 10000;
    r.As2 *= 10000;
    tensionMinimum(r, h);
    return r;
}

// Works in cm2/m: 0.15 % of h = 0.20 gives 3. Option texts must match exactly, double spaces
// included; any other text leaves the area as computed.
void SectionDesign::tensionMinimum(SectionResult& r, double h) const {
    const double byRatio = rohT_ * h * 10000;
    const std::string& t = p_.MinAsTOption;
    if (t == "roh_t  [%]") r.As1 = std::max(r.As1, byRatio);
    else if (t == "As_t [cm2/m]") r.As1 = std::max<double>(r.As1, p_.AsT);
    else if (t == "max (1) and (2)") r.As1 = std::max({r.As1, byRatio, double(p_.AsT)});
    // c2 is a share of the tension steel after its own minimum was applied, so the tension rule
    // has to run first.
    const double c1 = rohC1_ * h * 10000, c2 = rohC2_ * r.As1;
    const std::string& c = p_.MinAsCOption;
    if (c == "roh_c1  [%]") r.As2 = std::max(r.As2, c1);
    else if (c == "roh_c2  [%]") r.As2 = std::max(r.As2, c2);
    else if (c == "As_c [cm2/m]") r.As2 = std::max<double>(r.As2, p_.AsC);
    else if (c == "max (1), (2) and (2)") r.As2 = std::max({r.As2, c1, c2, double(p_.AsC)});
}

void SectionDesign::designEC2(double MEd, double d, double d2, SectionResult& r) const {
    const double xi = p_.XiByCode ? (fck_ > 35 ? 0.35 : 0.45) : p_.Xi;
    const double aR = p_.AlfaREC2, a = p_.AlfaEC2;
    // Largest moment ratio without compression steel: xi = 0.45 and aR = 0.8 give 0.36 * 0.82 =
    // 0.295.
    const double muLim = aR * xi * (1 - 0.5 * aR * xi);
    const double mu = MEd / (d * d * a * fcd_);
    if (mu > muLim) {
        r.compression = true;
        // M1 is the moment at the limit; the excess goes to a steel pair with lever arm d - d2,
        // hence As2 is added to both faces.
        const double M1 = muLim * MEd / mu;
        r.As2 = (MEd - M1) / ((d - d2) * fyd_);
        r.As1 = a * fcd_ * (aR * xi) * d / fyd_ + r.As2;
    } else {
        // The root is real because mu is at most muLim, and t * (1 - t / 2) never exceeds 0.5.
        r.As1 = a * fcd_ * (1 - std::sqrt(1 - 2 * mu)) * d / fyd_;
    }
}

void SectionDesign::designDIN(double MEd, double d, double d2, SectionResult& r) const {
    const double xi = 0.0035 / (0.0035 + 0.003);
    const double chi = p_.ChiByCode ? 0.8 : p_.Chi;
    const double a = p_.Alfa_DIN1045, g = p_.Gamma_DIN1045;
    const double muLim = chi * xi * (1 - 0.5 * chi * xi);
    const double mu = MEd / (d * d * (a * fck_ / g));
    if (mu > muLim) {
        r.compression = true;
        const double M1 = muLim * MEd / mu;
        r.As2 = (MEd - M1) / ((fyk_ / g) * (d - d2));
        // The factor g divides both strengths and cancels here, but it stays in mu and As2.
        r.As1 = a * fck_ * (chi * xi) * d / fyk_ + r.As2;
    } else {
        r.As1 = a * fck_ * (1 - std::sqrt(1 - 2 * mu)) * d / fyk_;
    }
}

void SectionDesign::designACI(double Mu, double d, double d2, SectionResult& r) const {
    // Neutral axis at balanced strain: fyk = 420 gives about 0.593 d.
    const double xb = 0.003 / (fyk_ / 203900 + 0.003) * d;
    // Falls from 0.85 at 28 to 0.65 at 56 and is held outside that range; 35 gives 0.80.
    const double beta1 = p_.Beta1ByCode ? std::clamp(0.85 - 0.05 * (fck_ - 28) / 7, 0.65, 0.85) : p_.Beta1ACI;
    const double Rmax = p_.RmaxByCodeACI ? 0.75 : p_.RmaxACI;
    const double aMax = Rmax * beta1 * xb;
    const double alpha = p_.AlfaACI, phi = p_.Phi;
    const double Cc = aMax * alpha * fck_;
    const double M1 = (d - aMax / 2) * Cc * phi;
    // Compared before the stress-block depth: beyond M1 it has no real value.
    if (Mu > M1) {
        r.compression = true;
        r.As2 = (Mu - M1) / (phi * fyk_ * (d - d2));
        r.As1 = M1 / (phi * fyk_ * (d - aMax / 2)) + r.As2;
    } else {
        // For Mu up to M1 the radicand is at least (d - aMax)^2, so the clamp only absorbs
        // rounding.
        const double a = d - std::sqrt(std::max(0.0, d * d - 2 * Mu / (alpha * fck_ * phi)));
        r.As1 = Mu / (phi * fyk_ * (d - a / 2));
    }
}

void SectionDesign::designECPLimit(double MEd, double d, double d2, SectionResult& r) const {
    const double xbd = 0.003 / (fyd_ / 200000 + 0.003);
    const double Rmax = p_.RmaxByCodeECP ? 2.0 / 3.0 : p_.RmaxECP;
    // With fyd_ = 347.8, xbd is 0.633 and the code ratio of 2/3 gives xi = 0.422.
    const double xi = Rmax * xbd;
    const double b1 = p_.Beta1ECP, a = p_.AlfaECP;
    const double muLim = b1 * xi * (1 - 0.5 * b1 * xi);
    const double mu = MEd / (d * d * a * fcd_);
    if (mu > muLim) {
        r.compression = true;
        const double M1 = muLim * MEd / mu;
        r.As2 = (MEd - M1) / ((d - d2) * fyd_);
        r.As1 = a * fcd_ * (b1 * xi) * d / fyd_ + r.As2;
    } else {
        r.As1 = a * fcd_ * (1 - std::sqrt(1 - 2 * mu)) * d / fyd_;
    }
}

void SectionDesign::designECPWorking(double M, double d, double d2, SectionResult& r) const {
    const double fc = fck_, fs = fyk_;
    const double k = 15 / (fs / fc + 15);
    const double K1 = std::sqrt(2 / (fc * 10 * k * (1 - k / 3)));
    // Depth at which the concrete just reaches fc: fc = 10, fs = 200 and M = 50 give k = 0.429 and
    // dreq = 0.165 m.
    const double dreq = K1 * std::sqrt(M / 100);
    if (d >= dreq) {
        if (M <= 0.1f) return;
        // The fixed point of the neutral axis, to a small fraction of a millimetre.
        double x = 0, next = 0;
        for (int it = 0;; ++it) {
            // Combines x * x = 30 * As1 * (d - x) with the steel moment over the lever arm d - x /
            // 3. A value that is not a number never passes the break test, so it too ends in the
            // fault.
            next = std::sqrt(0.03 * M / fs) * std::sqrt((d - x) / (d - x / 3));
            if (std::fabs(next - x) <= 1e-7) break;
            if (it == 1000) fault("موضع محور التعادل لقطاع إجهادات التشغيل لا يتقارب");
            x = next;
        }
        x = next;
        r.As1 = x * x / ((d - x) * 30);
        return;
    }
    // The compression steel must lie inside the compression zone k d.
    if (d2 / d >= k)
        coverFault("غطاء حديد الضغط " + cm(d2) + " لا يقع داخل منطقة الضغط التي عمقها " + cm(k * d));
    // The dreq relation solved for the moment; since d < dreq here, M exceeds Mc and As2 is
    // positive.
    const double Mc = 1000 * fc * k * d * d * (1 - k / 3) / 2;
    r.As2 = (M - Mc) / (15000 * fc * d * (k - d2 / d) * (1 - d2 / d)) * k;
    const double x = k * d;
    // Moments about the compression steel: the concrete force acts x / 3 from the compressed face,
    // so its arm is x / 3 - d2.
    r.As1 = (1000 * fc * x * (x / 3 - d2) / 2 + M) / (1000 * fs * (d - d2));
}

}  // namespace BasSlabRft
