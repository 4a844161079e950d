// The correction when the net editor of the FE net closes: the data files of
// the kinds chosen are rewritten for the new net; a file that cannot be read
// is left as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/editing/net_change.h"
#include "data_editor/zones/project_zones.h"
#include "files/boring/boring_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void setNet(const std::vector<float>& x, const std::vector<float>& y, const std::vector<std::vector<int32_t>>& el) {
    G::Nk = int32_t(x.size()) - 1;
    G::XGriD = x;
    G::YGriD = y;
    G::NE = int32_t(el.size());
    G::FElement.assign(1, FElementType{});
    for (const auto& e : el) {
        FElementType f;
        f.Type = ElementType::QuadrilateralElement;
        for (int k = 0; k < 4; ++k) f.Node[k + 1] = e[size_t(k)];
        G::FElement.push_back(f);
    }
}

class NetChangeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/net_change_files_XXXXXX";
        dir_ = std::string(mkdtemp(tmpl)) + "/";
        G::DataDir = G::EditDataDir = G::ProgrDir = dir_;
        fs::create_directories(dir_ + "user");
        plat::setUserSettingsFolder(dir_ + "user");
        G::Proda = G::EditProda = "P";
        G::MethodNo = 1;
        G::CheckedMenus.clear();
        // old net: two unit squares side by side
        setNet({0, 0, 1, 2, 0, 1, 2}, {0, 0, 0, 0, 1, 1, 1}, {{1, 2, 5, 4}, {2, 3, 6, 5}});
        ASSERT_FALSE(G::WriteFENetFiles(G::OldNetFileBase()));
        G::CheckMenu("mnuNet");
        ClsKalder::ShowGroupListHook = [](const std::string&, const std::string&, std::vector<std::string>&,
                                          std::vector<std::string>&) { return false; };  // OK, all ticked
    }
    void TearDown() override {
        ClsKalder::ShowGroupListHook = {};
        plat::setUserSettingsFolder({});
        fs::remove_all(dir_);
    }
    std::string dir_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction guard_{ui_};
};

TEST_F(NetChangeFiles, SupportsFollowAndAnUnreadableFileStaysAsItIs) {
    auto& s = G::SupportData;
    s = {};
    s.NSupport = 2;
    s.SupportNode = {0, 3, 6};
    s.SupportColumnType = {0, 1, 1};
    s.SupportW = {"", "0", "0"};
    s.SupportThetaX = s.SupportThetaY = {"", "F", "F"};
    s.NSupportColumnType = 1;
    s.SupportColumnA = s.SupportColumnB = {0, 0.5f};
    MeshFiles::WriteSupports();
    ASSERT_TRUE(G::CheckedMenus.count("mnuBoundaryCondition"));
    // a damaged pile file
    { std::ofstream(dir_ + "P.PIL") << "not a pile file\n"; }
    G::CheckMenu("mnuPiles");
    const std::string piles = slurp(dir_ + "P.PIL");

    // new net: the same squares numbered from the right
    setNet({0, 2, 1, 0, 2, 1, 0}, {0, 0, 0, 0, 1, 1, 1}, {{3, 2, 5, 6}, {4, 3, 6, 7}});
    s = {};
    // every kind offered is chosen; the launcher hears of each one
    size_t offered = 0;
    int told = 0;
    ClsKalder::ShowGroupListHook = [&](const std::string&, const std::string&, std::vector<std::string>& opt,
                                       std::vector<std::string>& chosen) {
        chosen = opt;  // counted from 1, as the real list
        offered = opt.size() - 1;
        return false;
    };
    NetChange::KindCorrectionHook = [&told] { ++told; };
    EXPECT_FALSE(NetChange::CorrectDataAfterNetChange());
    NetChange::KindCorrectionHook = {};
    ClsKalder::ShowGroupListHook = {};
    EXPECT_EQ(offered, 2u);
    EXPECT_EQ(told, 2);
    s = {};
    MeshFiles::ReadSupports();
    ASSERT_EQ(s.NSupport, 2);
    EXPECT_FLOAT_EQ(G::XGriD[s.SupportNode[1]], 2);  // old node 3 at (2, 0)
    EXPECT_FLOAT_EQ(G::YGriD[s.SupportNode[1]], 0);
    EXPECT_FLOAT_EQ(G::XGriD[s.SupportNode[2]], 2);  // old node 6 at (2, 1)
    EXPECT_FLOAT_EQ(G::YGriD[s.SupportNode[2]], 1);
    EXPECT_EQ(slurp(dir_ + "P.PIL"), piles);
}

TEST_F(NetChangeFiles, UnchangedNetAsksNothing) {
    G::CheckMenu("mnuBoundaryCondition");
    bool asked = false;
    ClsKalder::ShowGroupListHook = [&](const std::string&, const std::string&, std::vector<std::string>&,
                                       std::vector<std::string>&) {
        asked = true;
        return false;
    };
    EXPECT_FALSE(NetChange::CorrectDataAfterNetChange());
    EXPECT_FALSE(asked);
    // changed, and the list cancelled: the editor stays open
    G::XGriD[2] = 0.5f;
    ClsKalder::ShowGroupListHook = [&](const std::string&, const std::string&, std::vector<std::string>&,
                                       std::vector<std::string>&) { return true; };
    EXPECT_TRUE(NetChange::CorrectDataAfterNetChange());
}

// An old net an older version left in the program folder is used while the
// user's folder has none; the user's copy wins over it.
TEST_F(NetChangeFiles, OldNetLeftInTheProgramFolderIsFound) {
    G::CheckMenu("mnuBoundaryCondition");
    int asked = 0;
    ClsKalder::ShowGroupListHook = [&](const std::string&, const std::string&, std::vector<std::string>& offered,
                                       std::vector<std::string>&) {
        ++asked;
        EXPECT_EQ(offered.front(), "") << "the list counts from 1";
        return true;
    };
    fs::rename(G::OldNetFileBase() + ".PL6", dir_ + "OldFETemp.PL6");
    EXPECT_FALSE(NetChange::CorrectDataAfterNetChange()) << "the old net in the program folder is today's net";
    G::XGriD[2] = 0.5f;
    EXPECT_TRUE(NetChange::CorrectDataAfterNetChange());
    EXPECT_EQ(asked, 1);
    ASSERT_FALSE(G::WriteFENetFiles(G::OldNetFileBase()));
    EXPECT_FALSE(NetChange::CorrectDataAfterNetChange()) << "the user's copy is read first";
    EXPECT_EQ(asked, 1);
}

// Cancel in the wait window: between elements nothing of the groups is
// written; before the zones are defined, and between their definition and
// writing, the zone file stays as it was. Without a cancel both are rewritten.
TEST_F(NetChangeFiles, CancelBetweenElementsAndBeforeTheZonesAreWritten) {
    struct Case {
        const char* name;
        int pollsBeforeCancel;  // -1: never
        bool groupsWritten, zonesWritten;
    };
    // the polls: one per new element (2), one after the groups, then one before and one after the definition
    for (const Case& c : {Case{"at the first element", 0, false, false}, Case{"before the definition", 3, true, false},
                          Case{"before writing", 4, true, false}, Case{"never", -1, true, true}}) {
        SCOPED_TRACE(c.name);
        setNet({0, 0, 1, 2, 0, 1, 2}, {0, 0, 0, 0, 1, 1, 1}, {{1, 2, 5, 4}, {2, 3, 6, 5}});
        kalfiles::BoringData borings;
        borings.Borings = {{"B1", -1, 0.5f, {}}, {"B2", 3, 0.5f, {}}};
        kalfiles::writeBoringFile(dir_ + "P.BAU", borings);
        G::Xo = G::yo = G::Beta = 0;
        G::NElementGroup = 2;
        G::GroupThickness = {0, 0.5f, 0.6f};
        G::GroupElasticModulus = {0, 2e7f, 2e7f};
        G::GroupPoissonRatio = {0, 0.2f, 0.2f};
        G::ElementGroupNumber = {0, 1, 2};
        MeshFiles::WriteElementGroups();
        G::BoringZones = {};
        G::ReadBoringPositions();
        ASSERT_EQ(G::BoringZones.NB, 2);
        ASSERT_TRUE(PeloraLayout::PrepareBoringZones());
        G::BoringZones.ZoneMethod = 3;
        G::BoringZones.ConstantBoring = {0, 1, 1, 2, 1, 1, 2};  // the right column on boring 2
        ASSERT_TRUE(PeloraLayout::DefineBoringZones());
        ASSERT_TRUE(G::WriteBoringZones());
        const std::string p21 = slurp(dir_ + "P.P21"), p41 = slurp(dir_ + "P.P41");

        // new net: the same squares, nodes and elements numbered from the right
        setNet({0, 2, 1, 0, 2, 1, 0}, {0, 0, 0, 0, 1, 1, 1}, {{2, 1, 4, 5}, {3, 2, 5, 6}});
        ClsKalder::ShowGroupListHook = [](const std::string&, const std::string&, std::vector<std::string>& opt,
                                          std::vector<std::string>& chosen) {
            chosen = opt;
            return false;
        };
        ui_.cancelWaitAfter(c.pollsBeforeCancel);
        EXPECT_FALSE(NetChange::CorrectDataAfterNetChange());
        ui_.cancelWaitAfter(-1);
        EXPECT_EQ(slurp(dir_ + "P.P21") != p21, c.groupsWritten);
        EXPECT_EQ(slurp(dir_ + "P.P41") != p41, c.zonesWritten);
        if (c.groupsWritten) {
            MeshFiles::ReadElementGroups();
            EXPECT_EQ(G::ElementGroupNumber, (std::vector<int16_t>{0, 2, 1}));
        }
        if (c.zonesWritten) {
            G::BoringZones = {};
            G::ReadBoringPositions();
            ASSERT_TRUE(PeloraLayout::PrepareBoringZones());
            G::ReadBoringZones();
            for (int32_t j = 1; j <= 6; ++j)
                EXPECT_EQ(G::BoringZones.HandZone[j], G::XGriD[j] == 2 ? 2 : 1) << j;
        }
    }
}

}  // namespace
