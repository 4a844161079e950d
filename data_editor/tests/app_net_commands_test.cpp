// The net editor's generation commands on the mesh library and the check of a
// net to be opened: File New runs the net wizard (a regular slab gives its
// net, an irregular one the boundary input, Cancel keeps the old net); the
// automatic generation meshes the slab boundary on the raster of the data
// model; a net of another project opens only when its project header passes
// the version check.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "data_editor/app/net_generation.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "files/codecs/method_files.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

std::vector<kalfiles::MeshSegment> rectangle(float w, float h) {
    return {{false, {0, 0}, {w, 0}, {}, false}, {false, {w, 0}, {w, h}, {}, false},
            {false, {w, h}, {0, h}, {}, false}, {false, {0, h}, {0, 0}, {}, false}};
}

class NetCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "app_net_commands_test";
        static char* argv[] = {name, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("app_net_commands_" + std::to_string(QCoreApplication::applicationPid()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "project");
        G::DataDir = (dir_ / "project").string() + "/";
        G::Proda = "P";
        G::EditDataDir = G::DataDir;
        G::EditProda = G::Proda;
        G::MethodNo = 1;
        G::MeshInput = {};
        G::MeshInput.border = rectangle(4, 3);
        G::MeshInput.lines = {{{1, 1}, {3, 1}}};
        for (int i = 0; i <= 10; ++i) G::MeshInput.xElement.push_back(float(i)), G::MeshInput.yElement.push_back(float(i));
        G::MeshInput.meshGenerationType = 0;  // on the raster, rectangles
        // an old net of one triangle
        G::Nk = 3, G::XGriD = {0, 0, 1, 0}, G::YGriD = {0, 0, 0, 1}, G::NE = 1;
        G::FElement.assign(2, FElementType{});
        G::FElement[1].Type = ElementType::TriangularElement;
        G::FElement[1].Node[1] = 1, G::FElement[1].Node[2] = 2, G::FElement[1].Node[3] = 3;
        G::NetChanged = false;
        Graphik::MouseState = 0;
        Graphik::NetPresent = true;
    }
    void TearDown() override {
        w_.reset();
        Clsmeshgeneration::WizardDialog = nullptr;
        fs::remove_all(dir_);
    }
    NetEditorWindow& editor() {
        w_ = std::make_unique<NetEditorWindow>(Graphik::FENet);
        w_->resize(800, 600);
        w_->show();
        QApplication::processEvents();
        w_->NetWizardHook = DataEditorNet::RunNetWizard;
        w_->GenerateNetHook = DataEditorNet::RunAutoGeneration;
        w_->NetVersionProblemHook = DataEditorNet::NetVersionProblem;
        return *w_;
    }
    fs::path dir_;
    std::unique_ptr<NetEditorWindow> w_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

// A 4 x 3 slab on the unit raster: (4 + 1) x (3 + 1) = 20 nodes and 4 x 3 = 12
// rectangles, every node inside the slab; the boundary stays.
TEST_F(NetCommands, AutomaticGenerationOnTheRasterOfTheDataModel) {
    ASSERT_TRUE(DataEditorNet::RunAutoGeneration());
    EXPECT_EQ(G::Nk, 20);
    EXPECT_EQ(G::NE, 12);
    ASSERT_EQ(G::XGriD.size(), 21u);
    for (int32_t i = 1; i <= G::Nk; ++i) {
        EXPECT_GE(G::XGriD[i], 0.f);
        EXPECT_LE(G::XGriD[i], 4.f);
        EXPECT_GE(G::YGriD[i], 0.f);
        EXPECT_LE(G::YGriD[i], 3.f);
    }
    for (int32_t e = 1; e <= G::NE; ++e) EXPECT_EQ(G::FElement[e].Type, ElementType::QuadrilateralElement);
    EXPECT_EQ(G::MeshInput.border.size(), 4u);
}

// The wizard through the window's File New: Cancel keeps the net; an
// irregular slab empties the boundaries and starts the boundary input.
TEST_F(NetCommands, FileNewRunsTheNetWizard) {
    auto& w = editor();
    int shown = 0;
    Clsmeshgeneration::WizardDialog = [&] {
        ++shown;
        return false;
    };
    w.fileNew();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(G::Nk, 3) << "a cancelled wizard keeps the old net";
    EXPECT_EQ(G::MeshInput.border.size(), 4u);
    EXPECT_FALSE(G::NetChanged);

    Clsmeshgeneration::WizardDialog = [&] {
        ++shown;
        vmesh::MeshWork().WizardSlabKind = static_cast<int32_t>(UserBottomType::IrregularSlab);
        return true;
    };
    w.fileNew();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(G::MeshInput.border.empty());
    EXPECT_TRUE(G::MeshInput.lines.empty());
    EXPECT_EQ(G::Nk, 0);
    EXPECT_FALSE(Graphik::NetPresent);
    EXPECT_EQ(Graphik::MouseState, Graphik::kDrawMeshBoundary);
    EXPECT_TRUE(G::NetChanged);
}

// A net of another project: refused without its project header (the data and
// the project's names stay), opened with a current one.
TEST_F(NetCommands, OpeningANetChecksItsProjectHeader) {
    const fs::path other = dir_ / "other";
    fs::create_directories(other);
    ASSERT_TRUE(DataEditorNet::RunAutoGeneration());
    G::WriteFENetFiles((other / "Q").string());
    const int32_t generated = G::Nk;
    // back to the old triangle
    G::Nk = 3, G::XGriD = {0, 0, 1, 0}, G::YGriD = {0, 0, 0, 1}, G::NE = 1;
    G::FElement.resize(2);
    auto& w = editor();
    w.ChooseOpenFileHook = [&](const std::vector<std::string>&) { return (other / "Q.PL6").string(); };
    EXPECT_TRUE(DataEditorNet::NetVersionProblem(other.string() + "/", "Q"));
    EXPECT_FALSE(w.fileOpen());
    EXPECT_EQ(G::Nk, 3);
    EXPECT_EQ(G::EditDataDir, G::DataDir);
    EXPECT_EQ(G::EditProda, G::Proda);

    kalfiles::writeMethodHeader((other / "Q.PO1").string(), kalfiles::MethodHeaderData{});
    EXPECT_FALSE(DataEditorNet::NetVersionProblem(other.string() + "/", "Q"));
    w.fileOpen();
    EXPECT_EQ(G::Nk, generated);
    EXPECT_TRUE(G::NetChanged) << "a net of another project counts as unsaved here";
    EXPECT_EQ(G::EditProda, G::Proda);
}
