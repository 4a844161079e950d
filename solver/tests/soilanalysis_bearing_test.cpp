// The bearing capacity step on small project folders: the value per boring and
// per node against hand calculations, and the refused inputs.
#include <gtest/gtest.h>

#include <functional>

#include "common/core/cls_kalder.h"
#include "program_common/units/bas_units.h"
#include "solver/soilsteps/subgrade_table.h"
#include "solver/tests/fixtures/soil_project.h"

namespace {

using namespace soiltest;
using Slab = AnalysisSlab;
using SoilProject = AnalysisProject;

class BearingStep : public SoilProject {
protected:
    // A 3 x 3 slab founded 1.5 m deep.
    Slab square() {
        Slab s;
        s.name = "FOOT";
        s.net = rectangleNet(3, 3, 1);
        s.props.depth = 1.5f;
        s.header.flags[kalfiles::FlagNonlinearSoil] = 1;
        return s;
    }
};

TEST_F(BearingStep, HalfSpaceSquareFootingByDin4017) {
    Slab s = square();
    s.header.MethodNo = 2;
    s.boring.SoilModulus = 20000;
    s.boring.SoilPoisson = 0.3f;
    s.boring.SoilFriction = 30;
    s.boring.SoilCohesion = 10;
    s.boring.SoilUnitWeight = 19;
    s.boring.BearingFactorsCode = 1;
    openSingle(s);
    ASSERT_EQ(run(2), 4);
    // Square, no eccentricity: sq = 1 + sin 30 = 1.5, sc = (sq Nq - 1) / (Nq - 1),
    // sb = 0.7; Nq 18.401, Nc 30.140, Nb 10.047 (DIN 4017, phi = 30);
    // qb = c Nc sc + t g Nq sq + g b' Nb sb with t = 1.5, g = 19, b' = 3.
    const double Nq = 18.401, Nc = 30.140, Nb = 10.047, sc = (1.5 * Nq - 1) / (Nq - 1);
    const double qb = 10 * Nc * sc + 1.5 * 19 * Nq * 1.5 + 19 * 3 * Nb * 0.7;
    const std::vector<double> qub = numbers(path("FOOT", ".QUB"));
    ASSERT_EQ(qub.size(), 1u);
    EXPECT_NEAR(qub[0], qb, 0.002 * qb);
    const std::vector<double> qun = numbers(path("FOOT", ".QUN"));
    ASSERT_EQ(qun.size(), 16u);
    for (double v : qun) EXPECT_FLOAT_EQ(v, qub[0]);
}

TEST_F(BearingStep, LayeredSoilTakesTheLayerBelowTheFoundation) {
    Slab s = square();
    s.header.MethodNo = 1;
    kalfiles::Boring b;
    b.BoringName = "B1";
    b.BoringX = 1.5f;
    b.BoringY = 1.5f;
    kalfiles::BoringLayer l1, l2;
    l1.LayerDepth = 2;
    l1.LayerModulus1 = l1.LayerModulus2 = 20000;
    l1.LayerUnitWeight = 18;
    l1.LayerFriction = 25;
    l1.LayerCohesion = 5;
    l1.LayerPoisson = 0.3f;
    l2 = l1;
    l2.LayerDepth = 10;
    l2.LayerUnitWeight = 19;
    l2.LayerFriction = 30;
    l2.LayerCohesion = 10;
    b.Layers = {l1, l2};
    s.boring.Borings = {b};
    s.boring.BearingFactorsCode = 1;
    openSingle(s);
    ASSERT_EQ(run(2), 4);
    // Both layers reach below 1.5 m; the first of them is one of the last two,
    // so its own values hold: phi 25, c 5, g2 18; g1 = overburden / t = 18.
    // DIN 4017, phi = 25: Nq 10.662, Nc 20.721, Nb 4.5055; square sq = 1 + sin 25.
    const double Nq = 10.662, Nc = 20.721, Nb = 4.5055, sq = 1 + 0.42262, sc = (sq * Nq - 1) / (Nq - 1);
    const double qb = 5 * Nc * sc + 1.5 * 18 * Nq * sq + 18 * 3 * Nb * 0.7;
    const std::vector<double> qub = numbers(path("FOOT", ".QUB"));
    ASSERT_EQ(qub.size(), 1u);
    EXPECT_NEAR(qub[0], qb, 0.003 * qb);
}

TEST_F(BearingStep, FactorCodeOutsideOneToFiveIsAnError) {
    Slab s = square();
    s.header.MethodNo = 2;
    s.boring.SoilFriction = 30;
    s.boring.SoilUnitWeight = 19;
    s.boring.BearingFactorsCode = 7;
    openSingle(s);
    EXPECT_EQ(run(2), 3);
    EXPECT_FALSE(fs::exists(path("FOOT", ".QUB")));
    EXPECT_FALSE(fs::exists(path("FOOT", ".QUN")));
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_NE(ui_.messages().back().text.find("7"), std::string::npos);
}

// Each refusal: its text, then the file and the item it comes from; no files.
TEST_F(BearingStep, RefusedInputsNameTheirFileAndItemAndWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(Slab&)> make;
        const char* lead;                // the step's own text
        std::vector<std::string> names;  // what the detail names (".BAU" and ".PC7" stand for the paths)
    };
    kalfiles::BoringLayer soft;
    soft.LayerDepth = 3;
    soft.LayerModulus1 = soft.LayerModulus2 = 20000;
    soft.LayerUnitWeight = 18;
    soft.LayerFriction = 20;
    soft.LayerCohesion = 5;
    soft.LayerPoisson = 0.3f;
    kalfiles::BoringLayer firm = soft;
    firm.LayerDepth = 10;
    firm.LayerFriction = 35;
    const std::vector<Case> cases = {
        {"shear values zero in the half-space",
         [](Slab& s) {
             s.header.MethodNo = 2;
             s.boring.SoilUnitWeight = 19;
         },
         "قيم القص المتوسطة Fhi و c تساوي الصفر.", {"التربة المتجانسة في الملف '.BAU'"}},
        {"bearing factors code outside 1 to 5",
         [](Slab& s) {
             s.header.MethodNo = 2;
             s.boring.SoilFriction = 30;
             s.boring.SoilUnitWeight = 19;
             s.boring.BearingFactorsCode = 7;
         },
         "رمز معاملات قدرة التحمل 7 غير صحيح، يجب أن يكون من 1 إلى 5.", {"الملف '.BAU'"}},
        {"friction angle of a layer far from the mean",
         [&](Slab& s) {
             s.header.MethodNo = 1;
             kalfiles::Boring b;
             b.BoringName = "B7";
             b.BoringX = b.BoringY = 1.5f;
             b.Layers = {soft, firm};
             s.boring.Borings = {b};
             s.boring.BearingFactorsCode = 1;
         },
         "بسبب انحراف كبير (>5 [°]) في زاوية الإحتكاك الداخلي للطبقة ",
         {" عن القيمة المتوسطة،", "الجسة رقم 1 'B7' في الملف '.BAU'"}},
        {"eccentricity beyond the slab",
         [](Slab& s) {
             s.header.MethodNo = 2;
             s.boring.SoilFriction = 30;
             s.boring.SoilCohesion = 10;
             s.boring.SoilUnitWeight = 19;
             // resultant 5 kN at x = (100 * 0 - 95 * 3) / 5 = -57 m
             s.loads.PointLoads = {{1, 100, 0, 1.5f}, {1, -95, 3, 1.5f}};
             s.loads.ColumnTypes = {{0.1f, 0.1f}};
         },
         "مساحة الأساس الفعالة غير صحيحة.", {"لامركزية محصلة الأحمال في الملف '.PC7': ex = ", "، B = "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slab s = square();
        c.make(s);
        openSingle(s);
        ui_.clear();
        EXPECT_EQ(run(2), 3);
        ASSERT_EQ(ui_.messages().size(), 1u);
        const std::string text = ui_.messages().back().text;
        EXPECT_EQ(text.rfind(c.lead, 0), 0u) << text;
        EXPECT_NE(text.find("\r\r"), std::string::npos) << "the detail in a paragraph of its own: " << text;
        // The box says the step failed.
        const std::string end = "\r\rلم تتم الخطوة \"";
        EXPECT_NE(text.find(end), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - 2), "\".") << text;
        for (std::string n : c.names) {
            for (const char* ext : {".BAU", ".PC7"})
                if (const size_t at = n.find(std::string("'") + ext + "'"); at != std::string::npos)
                    n.replace(at + 1, std::string(ext).size(), path("FOOT", ext).string());
            EXPECT_NE(text.find(n), std::string::npos) << n << " in: " << text;
        }
        EXPECT_FALSE(fs::exists(path("FOOT", ".QUB")));
        EXPECT_FALSE(fs::exists(path("FOOT", ".QUN")));
        // Within calculate-all the box, whose only button is OK, says the run ends here.
        solverProject().CalculateAllRunning = true;
        ui_.clear();
        EXPECT_EQ(run(2), 3);
        solverProject().CalculateAllRunning = false;
        ASSERT_EQ(ui_.messages().size(), 1u);
        const std::string inAll = ui_.messages().back().text;
        EXPECT_EQ(inAll.rfind(c.lead, 0), 0u) << inAll;
        const std::string ends = "\"، وينتهي هنا حساب الكل.";
        EXPECT_NE(inAll.find("\r\rلم تتم الخطوة \""), std::string::npos) << inAll;
        EXPECT_EQ(inAll.substr(inAll.size() - std::min(inAll.size(), ends.size())), ends) << inAll;
    }
}

}  // namespace

namespace {

// The eccentricities of the refusal in the user's first length unit and the
// format of dimensions: ex = (100 * 0 - 95 * 3) / 5 - 1.5 = -58.5 m.
TEST_F(BearingStep, RefusedEccentricityIsShownInEveryUnit) {
    struct Units {
        const char* name;
        double perMetre;
        const char* symbol;
        const char* format;
        const char* ex;
    };
    const Units families[] = {
        {"si", 1, "[م]", "0.00", "-58.50"},
        {"si_cm", 100, "[سم]", "0.00", "-5850.00"},
        {"ft", 1 / 0.3048, "[قدم]", "0.00", "-191.93"},
        {"coarse", 1, "[م]", "0", "-59"},
    };
    for (const Units& u : families) {
        SCOPED_TRACE(u.name);
        unitSettings() = ClsKalder::DefaultUnits();
        unitSettings().Unit_Length1Factor = u.perMetre;
        unitSettings().Unit_Length1Symb = u.symbol;
        numberFormats() = NumberFormats::defaults();
        numberFormats().format[8] = u.format;
        Slab s = square();
        s.header.MethodNo = 2;
        s.boring.SoilFriction = 30;
        s.boring.SoilUnitWeight = 19;
        s.loads.PointLoads = {{1, 100, 0, 1.5f}, {1, -95, 3, 1.5f}};
        s.loads.ColumnTypes = {{0.1f, 0.1f}};
        openSingle(s);
        ui_.clear();
        EXPECT_EQ(run(2), 3);
        ASSERT_EQ(ui_.messages().size(), 1u);
        const std::string& text = ui_.messages().back().text;
        EXPECT_NE(text.find(std::string("ex = ") + u.ex + " " + u.symbol), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("ey = 0") + (u.format[1] ? ".00 " : " ") + u.symbol), std::string::npos)
            << text;
    }
    unitSettings() = ClsKalder::DefaultUnits();
    numberFormats() = NumberFormats::defaults();
}

TEST_F(BearingStep, EccentricityOfEachSlabsOwnLoads) {
    // A centric slab, then an eccentric one; then the centric one again must
    // not take the eccentricity left from the slab before.
    Slab s = square();
    s.header.MethodNo = 2;
    s.boring.SoilFriction = 30;
    s.boring.SoilCohesion = 10;
    s.boring.SoilUnitWeight = 19;
    openSingle(s);
    ASSERT_EQ(run(2), 4);
    const double centric = numbers(path("FOOT", ".QUB"))[0];

    Slab e = s;
    e.name = "ECC";
    openSingle(e);
    // N = 1000, Mx = sum (y - y0) F = 500 giving ey = 0.5 along y: b' = 2,
    // l' = 3, A' = 6, r = 2/3; result A' qb / A.
    std::vector<double> pc7 = numbers(path("ECC", ".PC7"));
    ASSERT_GE(pc7.size(), 5u);
    pc7[1] = 1000;
    pc7[2] = 500;
    pc7[3] = 0;
    writeNumbers(path("ECC", ".PC7"), pc7);
    ASSERT_EQ(run(2), 4);
    const double Nq = 18.401, Nc = 30.140, Nb = 10.047, r = 2.0 / 3, sq = 1 + r * 0.5;
    const double sc = (sq * Nq - 1) / (Nq - 1), sb = 1 - 0.3 * r;
    const double qb = 10 * Nc * sc + 1.5 * 19 * Nq * sq + 19 * 2 * Nb * sb;
    EXPECT_NEAR(numbers(path("ECC", ".QUB"))[0], 6 * qb / 9, 0.002 * qb);

    openSingle(s);
    ASSERT_EQ(run(2), 4);
    EXPECT_FLOAT_EQ(numbers(path("FOOT", ".QUB"))[0], centric);
}

// A 12 m x 6 m slab whose load lies 0.5 m off its centre in y (Mx = N 0.5):
// the width is shortened, b' = 6 - 2 0.5 = 5, l' = 12; the length stays.
TEST_F(BearingStep, EccentricityAlongYShortensTheWidth) {
    Slab s = square();
    s.name = "LONG";
    s.net = rectangleNet(12, 6, 1);
    s.header.MethodNo = 2;
    s.boring.SoilModulus = 20000;
    s.boring.SoilPoisson = 0.3f;
    s.boring.SoilFriction = 30;
    s.boring.SoilCohesion = 10;
    s.boring.SoilUnitWeight = 19;
    s.boring.BearingFactorsCode = 1;
    openSingle(s);
    std::vector<double> pc7 = numbers(path("LONG", ".PC7"));
    ASSERT_GE(pc7.size(), 5u);
    pc7[1] = 1000;
    pc7[2] = 500;  // Mx: the eccentricity along y
    pc7[3] = 0;    // My
    writeNumbers(path("LONG", ".PC7"), pc7);
    ASSERT_EQ(run(2), 4);
    // DIN 4017, phi = 30: r = 5/12, sq = 1 + r sin 30, sc = (sq Nq - 1) / (Nq - 1),
    // sb = 1 - 0.3 r; qb = c Nc sc + t g Nq sq + g b' Nb sb; result A' qb / A = 60 qb / 72.
    const double Nq = 18.401, Nc = 30.140, Nb = 10.047, r = 5.0 / 12, sq = 1 + r * 0.5;
    const double sc = (sq * Nq - 1) / (Nq - 1), sb = 1 - 0.3 * r;
    const double qb = 10 * Nc * sc + 1.5 * 19 * Nq * sq + 19 * 5 * Nb * sb;
    EXPECT_NEAR(numbers(path("LONG", ".QUB"))[0], 60 * qb / 72, 0.002 * qb);
}

}  // namespace


namespace {

class BearingTables : public BearingStep {
protected:
    void TearDown() override {
        soilsteps::setModuliTableEditor(nullptr);
        BearingStep::TearDown();
    }
    Slab given() {
        Slab s = square();
        s.header.MethodNo = 3;  // given moduli and bearing capacities
        kalfiles::Boring b;
        b.BoringName = "B1";
        kalfiles::BoringLayer l;
        l.LayerDepth = 10;
        l.LayerUnitWeight = 18;
        b.Layers = {l};
        s.boring.Borings = {b};
        s.boring.BoringKs = {20000};
        s.boring.BoringQult = {250};
        return s;
    }
};

TEST_F(BearingTables, GivenValuesAreDistributedToTheNodes) {
    openSingle(given());
    ASSERT_EQ(run(2), 4);
    EXPECT_EQ(numbers(path("FOOT", ".QUB")), std::vector<double>{250});
    EXPECT_EQ(numbers(path("FOOT", ".QUN")), std::vector<double>(16, 250));
}

TEST_F(BearingTables, EditedBoringValueReachesTheNodes) {
    openSingle(given());
    int shown = 0;
    soilsteps::setModuliTableEditor([&](soilsteps::ModuliTable& t) {
        if (shown++ == 0) t.Cells[1] = "300";  // the boring table; the node table stays
        return false;
    });
    ASSERT_EQ(run(2), 4);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(numbers(path("FOOT", ".QUB")), std::vector<double>{300});
    EXPECT_EQ(numbers(path("FOOT", ".QUN")), std::vector<double>(16, 300));
}

TEST_F(BearingTables, CancelledTableWritesNothing) {
    openSingle(given());
    soilsteps::setModuliTableEditor([](soilsteps::ModuliTable&) { return true; });
    EXPECT_EQ(run(2), 3);
    EXPECT_FALSE(fs::exists(path("FOOT", ".QUB")));
    EXPECT_FALSE(fs::exists(path("FOOT", ".QUN")));
}

}  // namespace
