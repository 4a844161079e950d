// Plane frame and wall plate examples calculated by the solver: the results
// offered are the ones written, and a section reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi.h"
#include "sections/core/section_project.h"
#include "sections/core/section_run.h"
#include "sections/tests/section_test_support.h"

namespace fs = std::filesystem;
using namespace sections;

namespace {

fs::path calculated(const std::string& example, const std::string& proda) {
    const fs::path dir = sections_test::freshDir("calc_" + example);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (dir / (proda + ".PO1")).string() + "' >'" + (dir / "run.log").string() + "' 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    return dir;
}

std::vector<float> fileValues(const std::string& path) {
    std::vector<float> v{0.0f};
    std::ifstream in(plat::resolvePath(path));
    float x;
    while (in >> x) v.push_back(x);
    return v;
}

bool has(const std::vector<std::string>& v, const std::string& t) { return std::find(v.begin(), v.end(), t) != v.end(); }

// Every sample that lies on a node carries that node's value (times factor).
int checkOnNodes(const SectionProgram& s, const std::vector<float>& node, double factor) {
    int n = 0;
    const SectionNet& net = s.project.net;
    for (int j = 1; j <= s.samples.PointCount; ++j)
        for (int32_t k = 1; k <= net.NK; ++k)
            if (std::fabs(net.XGriD[k] - s.samples.X[1][j]) < 1e-5 && std::fabs(net.YGriD[k] - s.samples.Y[1][j]) < 1e-5) {
                EXPECT_NEAR(s.samples.Value[1][j], static_cast<float>(node[static_cast<size_t>(k)] * factor),
                            1e-5 + 1e-5 * std::fabs(node[static_cast<size_t>(k)] * factor));
                ++n;
            }
    return n;
}

}  // namespace

TEST(CalculatedPlanes, WallPlateStressesAreOfferedAndRead) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    const fs::path dir = calculated("wall_plate", "WALL");
    ASSERT_FALSE(dir.empty()) << "the example was not calculated";
    SectionProgram s;
    openSectionProject(s, (dir / "WALL.PO1").string());
    const auto options = resultOptions(s);
    EXPECT_EQ(options.front(), "ازاحات رأسية w");
    EXPECT_TRUE(has(options, "الإجهادات في اتجاه س Sigma_x"));
    EXPECT_TRUE(has(options, "الإجهادات القصوى max_Sigma"));
    const SectionNet& n = s.project.net;
    s.Tag = kindCaption(SectionKind::Single, kDirY);
    s.def.SectionDirection = kDirY;
    s.def.Xpt1 = s.def.Xpt2 = n.XGriD[1];
    s.def.Ypt1 = n.NetYmin, s.def.Ypt2 = n.NetYmax;
    s.DyInt = 0.25f;
    for (const char* caption : {"الإجهادات في اتجاه س Sigma_x", "ازاحات رأسية w"}) {
        s.def.ResultCaption = caption;
        s.SectionDrawState = 4;
        ASSERT_EQ(runSections(s), RunResult::Drawn) << caption << (ui.messages().empty() ? "" : ui.messages().back().text);
        const bool w = std::string(caption) == "ازاحات رأسية w";
        EXPECT_GT(checkOnNodes(s, fileValues(s.project.base() + (w ? ".PH1" : ".S_X")), w ? 100 : 1), 0) << caption;
    }
    if (s.MetafileHandle) gdi::DeleteMetaFile(s.MetafileHandle);
}

TEST(CalculatedPlanes, PlaneFrameOffersItsDisplacements) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    const fs::path dir = calculated("plane_frame", "FRAME");
    ASSERT_FALSE(dir.empty()) << "the example was not calculated";
    SectionProgram s;
    openSectionProject(s, (dir / "FRAME.PO1").string());
    const auto options = resultOptions(s);
    ASSERT_GE(options.size(), 2u);
    EXPECT_EQ(options[0], "ازاحات رأسية w");
    EXPECT_EQ(options[1], "ازاحات أفقية u");
    EXPECT_FALSE(has(options, "الإجهادات في اتجاه س Sigma_x")) << "a frame has no wall stresses";
}

// The layered raft (method 1): its settlements s are offered first and a
// section along its middle reads them in cm.
TEST(CalculatedPlanes, LayeredRaftOffersItsSettlements) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    const fs::path dir = calculated("layered_raft", "LAYERED");
    ASSERT_FALSE(dir.empty()) << "the example was not calculated";
    SectionProgram s;
    openSectionProject(s, (dir / "LAYERED.PO1").string());
    const auto options = resultOptions(s);
    ASSERT_FALSE(options.empty());
    EXPECT_EQ(options[0], "هبوط s");
    s.def.ResultCaption = "هبوط s";
    s.Tag = kindCaption(SectionKind::Single, kDirX);
    s.def.SectionDirection = kDirX;
    const SectionNet& n = s.project.net;
    s.def.Xpt1 = n.NetXmin, s.def.Xpt2 = n.NetXmax, s.def.Ypt1 = s.def.Ypt2 = 0.5f * (n.NetYmin + n.NetYmax);
    s.SectionDrawState = 4;
    ASSERT_EQ(runSections(s), RunResult::Drawn) << (ui.messages().empty() ? "" : ui.messages()[0].text);
    const std::vector<float> ph1 = fileValues((dir / "LAYERED.PH1").string());
    EXPECT_GT(checkOnNodes(s, ph1, 100.0), 0) << "samples on nodes read the nodal settlements";
    if (s.MetafileHandle) gdi::DeleteMetaFile(s.MetafileHandle);
}
