// Required bending reinforcement of one 1 m slab section, by each design code,
// against hand calculations from the equilibrium of the section.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "files/codecs/design_code_parameters_file.h"
#include "platform/core/vb_error.h"
#include "solver/design/section_design.h"

namespace {

using BasSlabRft::SectionDesign;
using BasSlabRft::SectionResult;

// Thickness 0.5 m, top cover 4 cm, bottom cover 6 cm: d = 0.44 m (M >= 0) or 0.46 m (M < 0).
constexpr double h = 0.5, c1 = 0.04, c2 = 0.06;

kalfiles::DesignCodeParameters noMinimum() {
    kalfiles::DesignCodeParameters p;
    p.MinAsTOption = "";
    p.MinAsCOption = "";
    return p;
}

kalfiles::ReinforcementData material(const char* code, float fck, float fyk) {
    kalfiles::ReinforcementData d;
    d.DesignCode = code;
    d.Fck = fck;
    d.Fyk = fyk;
    return d;
}

// Rectangular stress block of intensity f (MN/m2) and depth lambda x over b = 1 m,
// steel at fs: M = f (lambda x) (d - lambda x / 2); As = f lambda x / fs; above
// the limit depth lambda x_lim the rest of the moment goes to a couple of
// compression and tension steel at fs over d - d'.
struct Hand {
    double As1, As2;
    bool compression;
};
Hand stressBlock(double MEd, double d, double d2, double f, double fs, double blockLimit, double fs2) {
    const double lim = blockLimit * d;
    const double Mlim = f * lim * (d - lim / 2);
    if (MEd > Mlim) return {(f * lim / fs + (MEd - Mlim) / ((d - d2) * fs2)) * 1e4, (MEd - Mlim) / ((d - d2) * fs2) * 1e4, true};
    const double block = d - std::sqrt(d * d - 2 * MEd / f);
    return {f * block / fs * 1e4, 0, false};
}

struct Case {
    const char* code;
    float fck, fyk;
    std::function<Hand(double M, double d, double d2)> hand;
    double Mlim;  // moment of the compression-zone limit at d = 0.44 [kN.m/m]
};

std::vector<Case> cases() {
    std::vector<Case> c;
    {  // EC 2, C 30/37, BSt 500: fcd = 30/1.5, fyd = 500/1.15, 0.85 fcd over 0.8 x, x <= 0.45 d.
        const double fcd = 30 / 1.5, fyd = 500 / 1.15, f = 0.85 * fcd, lim = 0.8 * 0.45;
        auto hand = [=](double M, double d, double d2) { return stressBlock(std::fabs(M) * 1.4 / 1000, d, d2, f, fyd, lim, fyd); };
        c.push_back({"EC 2", 30, 500, hand, f * lim * 0.44 * (0.44 - lim * 0.44 / 2) * 1000 / 1.4});
    }
    {  // DIN 1045, B 25 (17.5), BSt 420, gamma = 1.75 on the moment: 0.95 betaR over 0.8 x, x <= 3.5/6.5 d.
        const double f = 0.95 * 17.5, lim = 0.8 * 3.5 / 6.5, fs = 420;
        auto hand = [=](double M, double d, double d2) { return stressBlock(std::fabs(M) * 1.75 / 1000, d, d2, f, fs, lim, fs); };
        c.push_back({"DIN 1045", 17.5f, 420, hand, f * lim * 0.44 * (0.44 - lim * 0.44 / 2) * 1000 / 1.75});
    }
    {  // ACI, fc' 28 (beta1 0.85), fy 420: Mu = 1.6 M <= phi 0.85 fc' a (d - a/2), a <= 0.75 beta1 cb,
       // cb = 0.003 d / (0.003 + fy / Es), Es = 203 900 MN/m2.
        const double phi = 0.9, f = 0.85 * 28 * phi, fs = 420 * phi;
        auto hand = [=](double M, double d, double d2) {
            const double cb = 0.003 / (0.003 + 420.0 / 203900);
            return stressBlock(std::fabs(M) * 1.6 / 1000, d, d2, f, fs, 0.75 * 0.85 * cb, fs);
        };
        const double a = 0.75 * 0.85 * 0.003 / (0.003 + 420.0 / 203900) * 0.44;
        c.push_back({"ACI", 28, 420, hand, f * a * (0.44 - a / 2) * 1000 / 1.6});
    }
    {  // ECP (Limit), C 250 stored 20: fcu = 25, 0.67 fcu/1.5 over 0.8 c, c <= 2/3 cb,
       // cb/d = 600 / (600 + fy/1.15), fy 360.
        const double fcd = 25 / 1.5, fyd = 360 / 1.15, f = 0.67 * fcd;
        const double lim = 0.8 * 2.0 / 3.0 * 600 / (600 + fyd);
        auto hand = [=](double M, double d, double d2) { return stressBlock(std::fabs(M) * 1.5 / 1000, d, d2, f, fyd, lim, fyd); };
        c.push_back({"ECP (Limit)", 20, 360, hand, f * lim * 0.44 * (0.44 - lim * 0.44 / 2) * 1000 / 1.5});
    }
    {  // ECP (Working), fc 9.5, fs 200, n = 15: k = n fc / (n fc + fs); cracked section
       // x^2/2 = n As (d - x), M = As fs (d - x/3); beyond Mc = fc k d^2 (1 - k/3)/2 the
       // compression steel at n fc (x - d')/x takes the rest: As1 fs = fc x / 2 + As2 fs'.
        const double fc = 9.5, fs = 200, k = 15 * fc / (15 * fc + fs);
        auto hand = [=](double M, double d, double d2) -> Hand {
            const double m = std::fabs(M) / 1000;  // MN.m
            const double Mc = fc * k * d * d * (1 - k / 3) / 2;
            if (m <= Mc) {
                if (std::fabs(M) <= 0.1) return {0, 0, false};
                double lo = 0, hi = d;  // M(x) = x^2/(30(d-x)) fs (d - x/3) grows with x
                for (int i = 0; i < 200; ++i) {
                    const double x = (lo + hi) / 2;
                    (x * x / (30 * (d - x)) * fs * (d - x / 3) < m ? lo : hi) = x;
                }
                const double x = (lo + hi) / 2;
                return {x * x / (30 * (d - x)) * 1e4, 0, false};
            }
            const double x = k * d, fs2 = 15 * fc * (x - d2) / x;
            const double As2 = (m - Mc) / (fs2 * (d - d2));
            return {(fc * x / 2 + As2 * fs2) / fs * 1e4, As2 * 1e4, true};
        };
        c.push_back({"ECP (Working)", 9.5f, 200, hand, fc * k * 0.44 * 0.44 * (1 - k / 3) / 2 * 1000});
    }
    return c;
}

TEST(DesignSection, EveryCodeMatchesTheHandCalculationOverATableOfMoments) {
    for (const Case& c : cases()) {
        const SectionDesign design(noMinimum(), material(c.code, c.fck, c.fyk));
        // zero, sagging, hogging (top face, d = 0.46), just below and above the limit, far above it
        for (double M : {0.0, 150.0, -150.0, 0.98 * c.Mlim, 1.02 * c.Mlim, 1.6 * c.Mlim, -1.6 * c.Mlim}) {
            SCOPED_TRACE(std::string(c.code) + ", M = " + std::to_string(M));
            const SectionResult r = design.design(M, h, c1, c2);
            const Hand e = M >= 0 ? c.hand(M, h - c2, c1) : c.hand(M, h - c1, c2);
            EXPECT_NEAR(r.As1, e.As1, 1e-5 * (1 + e.As1));
            EXPECT_NEAR(r.As2, e.As2, 1e-5 * (1 + e.As2));
            if (std::string(c.code) != "ECP (Working)") { EXPECT_EQ(r.compression, e.compression); }
            if (M == 0) { EXPECT_EQ(r.As1, 0); }
            if (std::fabs(M) > 1.5 * c.Mlim) { EXPECT_GT(r.As2, 0); }
            if (M > 0 && M < c.Mlim) { EXPECT_EQ(r.As2, 0); }
        }
    }
}

TEST(DesignSection, TheLimitOfTheCompressionZoneIsContinuous) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.code);
        const SectionDesign design(noMinimum(), material(c.code, c.fck, c.fyk));
        const SectionResult below = design.design(c.Mlim * (1 - 1e-6), h, c1, c2);
        const SectionResult above = design.design(c.Mlim * (1 + 1e-6), h, c1, c2);
        EXPECT_NEAR(below.As1, above.As1, 1e-3 * below.As1);
        EXPECT_NEAR(above.As2, 0, 1e-3);
    }
}

TEST(DesignSection, MinimumRulesRaiseTheComputedAreas) {
    // h = 0.5 m: rho_t 0.15 % of the section is 7.5 cm2/m; rho_c1 0.15 % also 7.5;
    // rho_c2 20 % of As1; fixed areas 19 cm2/m (lines 31 and 32 of the parameters).
    struct Rule {
        const char* tension;
        const char* compression;
        double As1AtZero, As2AtZero;
    };
    const Rule rules[] = {{"roh_t  [%]", "roh_c2  [%]", 7.5, 1.5},
                          {"As_t [cm2/m]", "roh_c1  [%]", 19, 7.5},
                          {"max (1) and (2)", "As_c [cm2/m]", 19, 19},
                          {"roh_t  [%]", "max (1), (2) and (2)", 7.5, 19},
                          {"", "", 0, 0}};
    for (const Rule& rule : rules) {
        SCOPED_TRACE(std::string(rule.tension) + " / " + rule.compression);
        kalfiles::DesignCodeParameters p;
        p.MinAsTOption = rule.tension;
        p.MinAsCOption = rule.compression;
        const SectionDesign design(p, material("EC 2", 30, 500));
        const SectionResult zero = design.design(0, h, c1, c2);
        EXPECT_NEAR(zero.As1, rule.As1AtZero, 1e-5);
        EXPECT_NEAR(zero.As2, rule.As2AtZero, 1e-5);
        // A large moment keeps its own area; rho_c2 follows the tension area.
        const SectionResult big = design.design(600, h, c1, c2);
        const Hand e = cases()[0].hand(600, h - c2, c1);
        EXPECT_NEAR(big.As1, std::max(e.As1, rule.As1AtZero), 1e-5 * e.As1);
        if (std::string(rule.compression) == "roh_c2  [%]") { EXPECT_NEAR(big.As2, 0.2 * big.As1, 1e-9); }
    }
}

TEST(DesignSection, CodeRulesOfTheLimits) {
    // EC 2: xi_lim 0.45 up to fck 35, 0.35 above; the user's value when not by the code.
    kalfiles::DesignCodeParameters p = noMinimum();
    auto limitMoment = [](double fck, double xi) {
        const double f = 0.85 * fck / 1.5, lim = 0.8 * xi * 0.44;
        return f * lim * (0.44 - lim / 2) * 1000 / 1.4;
    };
    for (auto [fck, xi] : {std::pair{35.0, 0.45}, std::pair{40.0, 0.35}}) {
        const SectionDesign design(p, material("EC 2", float(fck), 500));
        EXPECT_FALSE(design.design(0.999 * limitMoment(fck, xi), h, c1, c2).compression) << fck;
        EXPECT_TRUE(design.design(1.001 * limitMoment(fck, xi), h, c1, c2).compression) << fck;
    }
    p.XiByCode = false;
    p.Xi = 0.25f;
    const SectionDesign user(p, material("EC 2", 30, 500));
    EXPECT_TRUE(user.design(1.001 * limitMoment(30, 0.25), h, c1, c2).compression);
    // ACI beta1 by the code formula: 0.65 for fc' 63 (0.85 - 0.25 below the floor), 0.85 for 21.
    for (auto [fc, beta1] : {std::pair{63.0, 0.65}, std::pair{21.0, 0.85}}) {
        const SectionDesign design(noMinimum(), material("ACI", float(fc), 420));
        const double a = 0.75 * beta1 * 0.003 / (0.003 + 420.0 / 203900) * 0.44;
        const double Mlim = 0.9 * 0.85 * fc * a * (0.44 - a / 2) * 1000 / 1.6;
        EXPECT_FALSE(design.design(0.999 * Mlim, h, c1, c2).compression) << fc;
        EXPECT_TRUE(design.design(1.001 * Mlim, h, c1, c2).compression) << fc;
    }
}

TEST(DesignSection, SectionsThatCannotBeDesignedAreErrors) {
    const SectionDesign design(noMinimum(), material("EC 2", 30, 500));
    EXPECT_THROW(design.design(100, 0.05, c1, c2), plat::VbError);  // bottom cover 6 cm in 5 cm
    EXPECT_THROW(SectionDesign(noMinimum(), material("EC2", 30, 500)), plat::VbError);
    EXPECT_THROW(SectionDesign(noMinimum(), material("ECP Limit", 30, 500)), plat::VbError);
    // ECP (Working) with the compression cover below the neutral axis of the balanced section.
    const SectionDesign working(noMinimum(), material("ECP (Working)", 9.5f, 200));
    EXPECT_THROW(working.design(2000, 0.3, 0.2, 0.05), plat::VbError);
    // A moment of 0.1 kN.m/m or less needs no working-stress reinforcement.
    EXPECT_EQ(working.design(0.05, h, c1, c2).As1, 0);
}

}  // namespace

namespace {

// The standard parameters and the file shipped with the programs design an
// ECP (Limit) section with the block 0.67 fcu / gamma_c. By hand: C 250
// stored as fck 20, fcu = 20 / 0.8 = 25; fy 360; M = 100 kN.m/m, MEd = 1.5 M
// = 0.15 MN.m; d = 0.50 - 0.06 = 0.44 m; f = 0.67 * 25 / 1.5 = 11.1667 MN/m2;
// block depth a = d - sqrt(d^2 - 2 MEd / f) = 0.031669 m (below the limit
// 0.8 * 2/3 * 600 / (600 + 313.04) d); z = d - a / 2 = 0.424166 m;
// As = MEd / (fy / 1.15 * z) = 0.15 / (313.043 * 0.424166) = 11.2967 cm2/m
// (0.85 would give 11.2054).
TEST(DesignSection, TheStandardEcpBlockIsTwoThirdsOfTheCubeStrength) {
    kalfiles::DesignCodeParameters standard;
    const kalfiles::DesignCodeParameters shipped = kalfiles::readDesignCodeParameters(
        (std::string(VORNA_SOURCE_DIR) + "/resources/defaults/RFT"));
    for (kalfiles::DesignCodeParameters p : {standard, shipped}) {
        EXPECT_FLOAT_EQ(p.AlfaECP, 0.67f);
        p.MinAsTOption = "";
        p.MinAsCOption = "";
        const SectionResult r = SectionDesign(p, material("ECP (Limit)", 20, 360)).design(100, h, c1, c2);
        EXPECT_NEAR(r.As1, 11.2967, 5e-4);
        EXPECT_EQ(r.As2, 0);
    }
}

}  // namespace
