// Result reading: single files, level files, derived values against their
// closed forms, reactions, and the refusal of a result whose file is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "graphics/results/result_catalogue.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace {

class ResultsReading : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("results_reading_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c_.project.DataDir = dir_.string() + "/";
        c_.project.ProjectName = {"", "P"};
        c_.net.NK = 4;
    }
    void TearDown() override { fs::remove_all(dir_); }
    void file(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    gres::ReadOutcome read(const std::string& title) {
        c_.graphic.ResultTitle = title;
        return gres::ReadResultValues(c_);
    }
    fs::path dir_;
    gres::ResultContext c_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scoped_{ui_};
};

TEST_F(ResultsReading, SingleFilesWithTheirFactors) {
    file("P.PH1", "0.0123\n0\n-.01\n1E-03\n");
    file("P.PH2", "0.0123,1,2,3\n");
    ASSERT_TRUE(read("هبوط s").ok);
    EXPECT_FLOAT_EQ(c_.result.Values[1], 1.23f);  // metres to centimetres
    EXPECT_FLOAT_EQ(c_.result.Values[3], -1.0f);
    EXPECT_FLOAT_EQ(c_.result.Values[4], 0.1f);
    ASSERT_TRUE(read("ضغوط التلامس q").ok);
    EXPECT_FLOAT_EQ(c_.result.Values[1], 0.0123f);
    EXPECT_FLOAT_EQ(c_.result.Values[4], 3.0f);
    // not in the catalogue (one blank more): zeros, nothing opened
    ASSERT_TRUE(read("هبوط  s").ok);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(c_.result.Values[static_cast<size_t>(i)], 0);
    // fewer numbers than nodes: the input error comes back
    file("P.PH2", "1\n2\n");
    EXPECT_THROW(read("ضغوط التلامس q"), plat::VbError);
}

TEST_F(ResultsReading, PrincipalMomentsKeepTheirComponents) {
    file("P.PH3", "10\n1\n0\n3\n");
    file("P.PH4", "4\n1\n0\n3\n");
    file("P.PH5", "4\n0\n2\n-4\n");
    ASSERT_TRUE(read("عزوم رئيسية hm1").ok);
    EXPECT_FLOAT_EQ(c_.result.Values[1], 12);  // m = 7, r = 5
    EXPECT_TRUE(c_.result.Component1.empty());
    ASSERT_TRUE(read("عزوم رئيسية hm2").ok);
    EXPECT_FLOAT_EQ(c_.result.Values[1], 2);
    EXPECT_FLOAT_EQ(c_.result.Values[3], -2);  // m = 0, r = 2
    ASSERT_TRUE(read("عزوم رئيسية hm").ok);
    ASSERT_EQ(c_.result.Values.size(), 9u);
    EXPECT_FLOAT_EQ(c_.result.Values[1], 12);
    EXPECT_FLOAT_EQ(c_.result.Values[5], 2);
    EXPECT_FLOAT_EQ(c_.result.Values[4], 7);   // 3 + 4
    EXPECT_FLOAT_EQ(c_.result.Values[8], -1);  // 3 - 4
    EXPECT_FLOAT_EQ(c_.result.Component1[1], 10);
    EXPECT_FLOAT_EQ(c_.result.Component2[1], 4);
    EXPECT_FLOAT_EQ(c_.result.Component3[1], 4);
}

// A missing component refuses the result: no value is built from the other
// components or from an earlier result.
TEST_F(ResultsReading, MissingComponentFileRefusesTheResult) {
    file("P.PH3", "10\n1\n0\n3\n");
    file("P.PH4", "4\n1\n0\n3\n");
    file("P.PH5", "4\n0\n2\n-4\n");
    ASSERT_TRUE(read("عزوم رئيسية hm").ok);
    fs::remove(dir_ / "P.PH4");
    const gres::ReadOutcome r = read("عزوم رئيسية hm1");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.missingFile, (dir_ / "P.PH4").string());
    EXPECT_NE(r.message.find("P.PH4"), std::string::npos);
    for (size_t i = 1; i < c_.result.Values.size(); ++i) EXPECT_EQ(c_.result.Values[i], 0);
    EXPECT_TRUE(c_.result.Component1.empty());
    EXPECT_TRUE(c_.result.Component3.empty());
    // a single file too
    EXPECT_FALSE(read("ضغوط التلامس q").ok);
}

// Wall-plate files carry no level; soil files on a horizontal plane carry
// the level between name and extension; extensions match in any case.
TEST_F(ResultsReading, StressAndStrainInvariants) {
    c_.method.MethodNo = gres::kMethodWallPlate;
    file("P.S_X", "1\n2\n5\n0\n");
    file("P.S_Y", "2\n2\n1\n0\n");
    file("P.S_Z", "3\n2\n0\n0\n");
    file("P.Txy", "0\n0\n2\n0\n");
    file("P.Vax", "0.001\n0\n0\n0\n");
    file("P.Vay", "0\n0\n0\n0\n");
    file("P.Vaz", "0\n0\n0\n0\n");
    file("P.Vxy", "0.002\n0\n0\n0\n");
    ASSERT_TRUE(read("الإجهادات المتوسطة p").ok);
    EXPECT_FLOAT_EQ(c_.result.Values[1], 2);  // (1 + 2 + 3) / 3
    ASSERT_TRUE(read("الإجهادات الانحرافية q").ok);
    EXPECT_NEAR(c_.result.Values[2], 0, 1e-6);  // equal normals, no shear
    // q = sqrt(((s1 - s2)^2 + (s2 - s3)^2 + (s3 - s1)^2) / 2), s1,2 = 3 +- sqrt(4 + 4), s3 = 0
    const double s1 = 3 + std::sqrt(8.0), s2 = 3 - std::sqrt(8.0);
    EXPECT_NEAR(c_.result.Values[3], std::sqrt((std::pow(s1 - s2, 2) + s2 * s2 + s1 * s1) / 2), 1e-4);
    ASSERT_TRUE(read("الانفعالات الرئيسية في الحائط Epsilon").ok);
    EXPECT_NEAR(c_.result.Values[1], 0.0016180, 1e-7);
    EXPECT_NEAR(c_.result.Values[5], -0.0006180, 1e-7);
    EXPECT_TRUE(c_.result.ShearIsStrain);
    ASSERT_TRUE(read("انفعالات القص القصوى max_Gamma").ok);
    EXPECT_NEAR(c_.result.Values[1], 0.0022361, 1e-7);  // sqrt(0.001^2 + 0.002^2)
    ASSERT_TRUE(read("الانفعالات الانحرافية Epsilon_q").ok);
    EXPECT_NEAR(c_.result.Values[2], 0, 1e-9);

    c_.method.MethodNo = 1;
    c_.graphic.ChosenPlane = 2;
    c_.graphic.PlaneLevel = 12;
    file("P12.S_Z", "7\n7\n7\n7\n");
    ASSERT_TRUE(read("الإجهادات في اتجاه ع Sigma_z").ok);
    EXPECT_FLOAT_EQ(c_.result.Values[4], 7);
    c_.graphic.PlaneLevel = 0;
    EXPECT_FALSE(read("الإجهادات في اتجاه ع Sigma_z").ok);
}

TEST_F(ResultsReading, ReactionsSumAndLaterProjects) {
    file("P.H10", "0\n-5\n0\n7\n");
    ASSERT_TRUE(read("ردود الأفعال V").ok);
    EXPECT_FLOAT_EQ(c_.result.ReactionSum, 2);
    EXPECT_TRUE(ui_.messages().empty());
    file("P.H10", "0\n0\n0\n0\n");
    const gres::ReadOutcome r = read("ردود الأفعال V");
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text.rfind("ردود أفعال الركائز V غير متاحة!", 0), 0u) << ui_.messages()[0].text;
    EXPECT_NE(ui_.messages()[0].text.find("P.H10'"), std::string::npos) << "names the file";
    // a later slab without its reaction file: zeros, no message
    c_.project.ProjectName = {"", "P", "Q"};
    c_.project.CurrentProject = 2;
    ui_.clear();
    EXPECT_TRUE(read("ردود الأفعال V").ok);
    EXPECT_TRUE(ui_.messages().empty());
}

}  // namespace
