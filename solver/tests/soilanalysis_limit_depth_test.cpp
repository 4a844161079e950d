// The limit depth step on a small project folder: the depth where the
// additional stress is the stated share of the overburden, against the
// Newmark corner formula; the profile file; refused inputs.
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "common/core/cls_kalder.h"
#include "program_common/units/bas_units.h"

#include "solver/tests/fixtures/soil_project.h"

namespace {

using namespace soiltest;
using Slab = AnalysisSlab;
using SoilProject = AnalysisProject;
const double kPi = 4 * std::atan(1.0);

// The last line of a refusal of the step run alone: the step failed.
std::string failed() { return "\r\rلم تتم الخطوة \"" + StepContext(3, solver::menuStepCaption(3)).title() + "\"."; }

// Newmark / Steinbrenner: stress factor under the corner of an a x b rectangle.
double corner(double a, double b, double z) {
    const double R = std::sqrt(a * a + b * b + z * z);
    return (a * b * z / R * (1 / (a * a + z * z) + 1 / (b * b + z * z)) + std::atan(a * b / (z * R))) / (2 * kPi);
}

class LimitDepthStep : public SoilProject {
protected:
    // A 10 x 8 slab, 1 m deep, under 100 kN/m2 on one boring of unit weight 20.
    Slab slab() {
        Slab s;
        s.name = "RAFT";
        s.net = rectangleNet(5, 4, 2);
        s.props.depth = 1;
        s.header.MethodNo = 1;
        s.header.flags[kalfiles::FlagLimitDepth] = 1;
        kalfiles::Boring b;
        b.BoringName = "B1";
        b.BoringX = 5;
        b.BoringY = 4;
        kalfiles::BoringLayer l;
        l.LayerDepth = 40;
        l.LayerModulus1 = l.LayerModulus2 = 20000;
        l.LayerUnitWeight = 20;
        l.LayerFriction = 30;
        l.LayerPoisson = 0.3f;
        b.Layers = {l};
        s.boring.Borings = {b};
        s.loads.DistLoads = {{100, 0, 0, 10, 8}};
        return s;
    }
    void choice(double dz, double cs, const std::string& point) {
        std::ofstream f(path("RAFT", ".LDH"), std::ios::binary);
        f << dz << "\r\n" << cs << "\r\nJ\r\n" << point << "\r\n0\r\n0\r\n";
    }
    // z below the foundation where q I(z) = Cs g (t + z), by bisection.
    static double solve(const std::function<double(double)>& I, double q, double cs, double g, double t) {
        double lo = 0.05, hi = 60;
        for (int i = 0; i < 100; ++i) {
            const double mid = (lo + hi) / 2;
            (q * I(mid) - cs * g * (t + mid) > 0 ? lo : hi) = mid;
        }
        return lo;
    }
};

TEST_F(LimitDepthStep, CharacteristicPointAgainstNewmark) {
    openSingle(slab());
    choice(0.1, 0.2, "CharacteristicPoint");
    ASSERT_EQ(run(3), 4);
    // The four rectangles meeting at (0.87 X, 0.13 Y) of the 10 x 8 slab.
    auto I = [](double z) {
        return corner(8.7, 1.04, z) + corner(1.3, 1.04, z) + corner(8.7, 6.96, z) + corner(1.3, 6.96, z);
    };
    const double z = solve(I, 100, 0.2, 20, 1);
    const std::vector<std::string> l = lines(path("RAFT1", ".LD1"));
    ASSERT_GT(l.size(), 6u);
    EXPECT_EQ(l[0], "1");
    EXPECT_NEAR(std::stod(l[1]), 1 + z, 0.01);
    const int n = std::stoi(l[2]);
    ASSERT_EQ(l.size(), size_t(3 + 3 * (n + 1) + 2));
    EXPECT_NEAR(std::stod(l[3 + 3 * (n + 1)]), 1 + z, 0.01);
    EXPECT_EQ(l.back(), "NichtUnter");
    // First group: z = 1E-9, SE near q, SD 0, ST SV R 0.
    EXPECT_NEAR(std::stod(l[3]), 1e-9, 1e-12);
    EXPECT_EQ(l[4].substr(l[4].find(',')), ",0,0,0");
}

TEST_F(LimitDepthStep, SlabCentreThroughTheNodalAreas) {
    openSingle(slab());
    choice(0.5, 0.2, "SlabCenter");
    ASSERT_EQ(run(3), 4);
    const std::vector<std::string> l = lines(path("RAFT1", ".LD1"));
    ASSERT_GT(l.size(), 9u);
    const int n = std::stoi(l[2]);
    // Under the centre: 4 q I(5, 4, z) at every depth step (Newmark), the
    // nodal areas giving the load.
    for (int j = 1; j <= n; ++j) {
        const double zj = std::stod(l[3 + 3 * j]);
        const double se = std::stod(l[4 + 3 * j]);
        const double expected = 400 * corner(5, 4, zj);
        EXPECT_NEAR(se, expected, 0.03 * expected + 0.5) << "z " << zj;
    }
    const double z = solve([](double zz) { return 4 * corner(5, 4, zz); }, 100, 0.2, 20, 1);
    EXPECT_NEAR(std::stod(l[1]), 1 + z, 0.25);
}

TEST_F(LimitDepthStep, ShareNotPositiveIsRefused) {
    openSingle(slab());
    choice(0.5, 0, "CharacteristicPoint");
    EXPECT_EQ(run(3), 3);
    EXPECT_FALSE(fs::exists(path("RAFT1", ".LD1")));
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_NE(ui_.messages().back().text.find("Cs"), std::string::npos);
}

// A share or a depth step not above zero: the text of the value, then the
// value as found in the project's choice file and that file; nothing written.
TEST_F(LimitDepthStep, RefusedChoiceNamesItsValueAndFile) {
    struct Case {
        double dz, cs, perMetre;
        const char* symbol;
        const char* lead;
        const char* found;
    };
    const Case cases[] = {
        {0.5, 0, 1, "[م]", "نسبة الإجهاد Cs للعمق الفعال يجب أن تكون أكبر من الصفر.", "القيمة Cs = 0 في الملف '"},
        {0.5, -0.2, 1, "[م]", "نسبة الإجهاد Cs للعمق الفعال يجب أن تكون أكبر من الصفر.", "القيمة Cs = -0.2 في الملف '"},
        {0, 0.2, 1, "[م]", "خطوة العمق Dz للعمق الفعال يجب أن تكون أكبر من الصفر.", "القيمة Dz = 0.00 [م] في الملف '"},
        {-0.5, 0.2, 100, "[سم]", "خطوة العمق Dz للعمق الفعال يجب أن تكون أكبر من الصفر.",
         "القيمة Dz = -50.00 [سم] في الملف '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        unitSettings().Unit_Length1Factor = c.perMetre;
        unitSettings().Unit_Length1Symb = c.symbol;
        openSingle(slab());
        choice(c.dz, c.cs, "CharacteristicPoint");
        ui_.clear();
        EXPECT_EQ(run(3), 3);
        EXPECT_FALSE(fs::exists(path("RAFT1", ".LD1")));
        ASSERT_EQ(ui_.messages().size(), 1u);
        const std::string& text = ui_.messages().back().text;
        EXPECT_EQ(text, std::string(c.lead) + "\r\r" + c.found + path("RAFT", ".LDH").string() + "'" + failed());
    }
    unitSettings() = ClsKalder::DefaultUnits();
}

// A slab whose method has no layered soil: refused naming the method and the
// slab's method header; nothing written.
TEST_F(LimitDepthStep, SlabWithoutLayeredSoilIsRefusedNamingItsMethod) {
    Slab s = slab();
    s.header.MethodNo = 2;  // half-space
    s.boring.SoilModulus = 20000;
    s.boring.SoilPoisson = 0.3f;
    openSingle(s);
    choice(0.5, 0.2, "CharacteristicPoint");
    ui_.clear();
    EXPECT_EQ(run(3), 3);
    EXPECT_FALSE(fs::exists(path("RAFT1", ".LD1")));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages().back().text, "العمق المحدد يحتاج إلى طبقات الجسات.\r\rطريقة الحساب 2 للبلاطة 'RAFT' في الملف '" +
                                              path("RAFT", ".PO1").string() + "' لا تستعمل نموذج التربة الطبقية." +
                                              failed());
}

TEST_F(LimitDepthStep, BoringNotChosenWritesNothing) {
    openSingle(slab());
    {
        std::ofstream f(path("RAFT", ".LDH"), std::ios::binary);
        f << "0.5\r\n0.2\r\nN\r\nCharacteristicPoint\r\n0\r\n0\r\n";
    }
    EXPECT_EQ(run(3), 4);
    EXPECT_FALSE(fs::exists(path("RAFT1", ".LD1")));
}

}  // namespace
