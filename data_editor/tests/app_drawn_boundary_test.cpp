// A project whose slab boundary was drawn and saved before any net was made
// (its ".PL8" without a ".PL6"), opened again through the data editor's own
// start-up: the boundary, the openings and the raster are those of the file,
// and the net editor opens on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data_editor/core/global_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/codecs/fe_net_file.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_drawn_boundary_test"); }

class DrawnBoundary : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_drawn_boundary", user_);
    }
    void TearDown() override {
        G::NetChanged = false;
        endShown(user_);
    }
    std::unique_ptr<vorna_test::ScriptedUser> user_;
};

bool sameSegments(const std::vector<kalfiles::MeshSegment>& a, const std::vector<kalfiles::MeshSegment>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Pt1.X != b[i].Pt1.X || a[i].Pt1.Y != b[i].Pt1.Y || a[i].Pt2.X != b[i].Pt2.X ||
            a[i].Pt2.Y != b[i].Pt2.Y || a[i].ArcType != b[i].ArcType)
            return false;
    return true;
}

}  // namespace

TEST_F(DrawnBoundary, TheBoundaryWithoutANetIsReadAtOpening) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    const fs::path dir = header.parent_path();
    fs::remove(dir / "RAFT.PL6");
    // a drawn outline: an L of six straight sides
    kalfiles::MeshInputData drawn = kalfiles::readMeshInput((dir / "RAFT.PL8").string());
    const float corners[][2] = {{0, 0}, {12, 0}, {12, 4}, {6, 4}, {6, 8}, {0, 8}};
    drawn.border.clear();
    for (int i = 0; i < 6; ++i) {
        kalfiles::MeshSegment s;
        s.Pt1 = {corners[i][0], corners[i][1]};
        s.Pt2 = {corners[(i + 1) % 6][0], corners[(i + 1) % 6][1]};
        drawn.border.push_back(s);
    }
    kalfiles::writeMeshInput((dir / "RAFT.PL8").string(), drawn);
    const kalfiles::MeshInputData stored = kalfiles::readMeshInput((dir / "RAFT.PL8").string());
    ASSERT_EQ(stored.border.size(), 6u);
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    EXPECT_EQ(G::Nk, 0);
    EXPECT_TRUE(sameSegments(G::MeshInput.border, stored.border)) << G::MeshInput.border.size();
    EXPECT_EQ(G::MeshInput.xElement, stored.xElement);
    EXPECT_EQ(G::MeshInput.yElement, stored.yElement);
    EXPECT_EQ(G::MeshInput.openings.size(), stored.openings.size());
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    settle();
    EXPECT_TRUE(sameSegments(G::MeshInput.border, stored.border)) << "the editor dropped the boundary read";
    closeEditors();
}
