// New slab loads by mouse: the mouse sequences of the load modes through the
// editing core give the load files worked out by hand; zero values, a
// cancelled dialog or polygon editor add nothing and leave no undo step; each
// new load is one step of the file-backed journal that undo and redo replay.
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/editing/mouse_editor.h"
#include "data_editor/loads/load_input.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/tables/core/input_data.h"
#include "files/loads/slab_loads.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;
namespace U = BasDoAction;
using namespace DataEditing;
using kalfiles::SlabLoads;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// One mouse action at world points: c click, d double click, g drag from (x, y) to (x2, y2).
struct Step {
    char what;
    double x, y, x2 = 0, y2 = 0;
};

class LoadInput : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("loads_input_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        U::SetUndoBaseFolder((dir_ / "undo").string());
        U::journal() = U::Journal{};
        ASSERT_TRUE(U::CreateUndoFiles());
        U::ClearJournal((dir_ / "P").string());
        BasLoad::RegisterUndoParts();
        BasLoad::RecordLoadUndoHook = [](int32_t code) { U::RecordAction(code); };
        BasLoad::CommitLoadUndoHook = [] { U::CommitAction(); };
        BasLoad::RollBackLoadUndoHook = [] { U::RollbackAction(); };
        InputData::ShowInputDataHook = [this](int kind, std::vector<std::string>& v) {
            kinds_.push_back(kind);
            shown_.push_back(v);
            if (answers_.empty()) return false;  // cancelled
            const auto a = answers_.front();
            answers_.pop_front();
            if (a.empty()) return false;
            for (size_t i = 0; i < a.size() && i < v.size(); ++i)
                if (!a[i].empty()) v[i] = a[i];
            return true;
        };
        BasLoad::LoadPolygonEditorHook = [this] {
            ++polygonEditors_;
            auto& polys = BasLoad::SlabLoads.LoadPolygons;
            openedAt_ = BasLoad::EditPolygonNo;
            if (!polygonOk_ || openedAt_ < 1 || openedAt_ > int32_t(polys.size())) return false;
            for (auto& c : polys[openedAt_ - 1].Points) c.Value = 5;
            return true;
        };
        G::MethodNo = 1;
        G::Nk = 0;
        G::NEGrid = 0;
        BasLoad::SlabLoads = {};
        BasLoad::SlabLoads.ColumnTypes = {{0.5f, 0.5f}, {0.4f, 0.6f}};
        ed_.DataKind = 4;
        ed_.SnapMode = 2;  // no snapping
        ed_.LoadInput = [this](int32_t mode, const std::vector<SinglePoint>& pts) { return input_.AddLoad(mode, pts); };
    }
    void TearDown() override {
        InputData::ShowInputDataHook = {};
        BasLoad::LoadPolygonEditorHook = {};
        BasLoad::RecordLoadUndoHook = {};
        BasLoad::CommitLoadUndoHook = {};
        BasLoad::RollBackLoadUndoHook = {};
        U::DeleteUndoFiles();
        fs::remove_all(dir_);
        EXPECT_EQ(ui_.pendingAnswers(), 0u);
    }
    void run(int32_t mode, const std::vector<Step>& steps) {
        ed_.setMouseState(mode);
        for (const auto& s : steps) {
            switch (s.what) {
                case 'c':
                    ed_.press(s.x, s.y, LeftButton);
                    ed_.release(s.x, s.y, LeftButton);
                    break;
                case 'd':
                    ed_.press(s.x, s.y, LeftButton);
                    ed_.release(s.x, s.y, LeftButton);
                    ed_.doubleClick(s.x, s.y, LeftButton);
                    ed_.release(s.x, s.y, LeftButton);
                    break;
                case 'g':
                    ed_.press(s.x, s.y, LeftButton);
                    ed_.move((s.x + s.x2) / 2, (s.y + s.y2) / 2, LeftButton);
                    ed_.move(s.x2, s.y2, LeftButton);
                    ed_.release(s.x2, s.y2, LeftButton);
                    break;
            }
        }
    }
    // The load file of the loads in memory, and of loads given by hand.
    std::string fileOf(const SlabLoads& loads) {
        const fs::path p = dir_ / "P.PC1";
        kalfiles::writeSlabLoads(p.string(), loads);
        return slurp(p);
    }
    fs::path dir_;
    MouseEditor ed_;
    BasLoad::LoadInputEditor input_;
    std::deque<std::vector<std::string>> answers_;
    std::vector<int> kinds_;
    std::vector<std::vector<std::string>> shown_;
    int polygonEditors_ = 0, openedAt_ = -1;
    bool polygonOk_ = true;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

// Each mode's sequence against the load file worked out by hand, the
// dialog's initial values, the step's action code; undo gives the file of
// before, redo the new one again.
TEST_F(LoadInput, MouseSequencesGiveTheLoadFilesByHand) {
    struct Case {
        const char* name;
        int32_t mode;
        std::vector<Step> steps;
        std::vector<std::string> answer;
        std::vector<std::string> shown;  // the dialog's initial values
        std::function<void(SlabLoads&)> expected;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"point load", PointLoad, {{'c', 1.5, 2.25}}, {"2", "150"}, {"1", "0", "1.5", "2.25"},
         [](SlabLoads& l) { l.PointLoads.push_back({2, 150, 1.5f, 2.25f}); }, 78},
        {"moment Mx", MomentMx, {{'c', 3, 1}}, {"40"}, {"0", "3", "1"},
         [](SlabLoads& l) { l.MomentsX.push_back({40, 3, 1}); }, 79},
        {"moment My", MomentMy, {{'c', -1, 0.5}}, {"-5"}, {"0", "-1", "0.5"},
         [](SlabLoads& l) { l.MomentsY.push_back({-5, -1, 0.5f}); }, 80},
        {"line load", LineLoad, {{'c', 0, 0}, {'c', 4, 0}}, {"10", "20"}, {"0", "0", "0", "0", "4", "0"},
         [](SlabLoads& l) { l.LineLoads.push_back({10, 20, 0, 0, 4, 0}); }, 81},
        // a start value 0 with an end value is kept
        {"line moment", LineM, {{'c', 1, 1}, {'c', 1, 3}}, {"0", "6"}, {"0", "0", "1", "1", "1", "3"},
         [](SlabLoads& l) { l.LineMoments.push_back({0, 6, 1, 1, 1, 3}); }, 82},
        // the corners as dragged, not ordered
        {"distributed load", DistLoadUniform, {{'g', 3, 3, 1, 2}}, {"2.5"}, {"0", "3", "3", "1", "2"},
         [](SlabLoads& l) { l.DistLoads.push_back({2.5f, 3, 3, 1, 2}); }, 84},
        // four corners, the last one clicked by the double click; values from the polygon editor
        {"load polygon", DistLoadPolygon, {{'c', 0, 0}, {'c', 3, 0}, {'c', 3, 2}, {'d', 0, 2}}, {}, {},
         [](SlabLoads& l) {
             l.LoadPolygons.push_back({{{0, 0, 5}, {3, 0, 5}, {3, 2, 5}, {0, 2, 5}}});
             l.MaxPolygonPoints = 4;
         }, 83},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SlabLoads before = BasLoad::SlabLoads;
        const int16_t undoCount = U::journal().UndoCount;
        shown_.clear();
        answers_ = {c.answer};
        run(c.mode, c.steps);
        SlabLoads expected = before;
        c.expected(expected);
        EXPECT_EQ(fileOf(BasLoad::SlabLoads), fileOf(expected));
        if (!c.shown.empty()) {
            ASSERT_EQ(shown_.size(), 1u);
            EXPECT_EQ(shown_[0], c.shown);
        } else {
            EXPECT_TRUE(shown_.empty());
            EXPECT_EQ(openedAt_, 1) << "the editor opens at the new polygon";
        }
        EXPECT_EQ(U::journal().UndoCount, undoCount + 1);
        EXPECT_EQ(U::journal().LastAction, c.code);
        EXPECT_TRUE(G::NetChanged);
        ASSERT_TRUE(U::Undo());
        EXPECT_EQ(fileOf(BasLoad::SlabLoads), fileOf(before));
        ASSERT_TRUE(U::Redo());
        EXPECT_EQ(fileOf(BasLoad::SlabLoads), fileOf(expected));
    }
    EXPECT_EQ(U::journal().UndoCount, 7);
}

// Values below 0.001, both line values 0, a cancelled dialog, a cancelled
// polygon editor and a polygon of two corners change nothing and record nothing.
TEST_F(LoadInput, NothingAddedLeavesNoUndoStep) {
    BasLoad::SlabLoads.LoadPolygons = {{{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}}};
    BasLoad::SlabLoads.MaxPolygonPoints = 3;
    const SlabLoads before = BasLoad::SlabLoads;
    struct Case {
        const char* name;
        int32_t mode;
        std::vector<Step> steps;
        std::vector<std::string> answer;  // empty: cancelled
    };
    const std::vector<Case> cases = {
        {"point load 0.0005", PointLoad, {{'c', 1, 1}}, {"", "0.0005"}},
        {"point load cancelled", PointLoad, {{'c', 1, 1}}, {}},
        {"moment 0", MomentMx, {{'c', 1, 1}}, {"0"}},
        {"line load 0 to 0", LineLoad, {{'c', 0, 0}, {'c', 2, 0}}, {"0", "0.0009"}},
        {"distributed 0", DistLoadUniform, {{'g', 0, 0, 1, 1}}, {"-0.0002"}},
        {"polygon editor cancelled", DistLoadPolygon, {{'c', 0, 0}, {'c', 2, 0}, {'c', 3, 1}, {'c', 2, 2}, {'d', 0, 2}}, {}},
        {"polygon of two corners", DistLoadPolygon, {{'c', 0, 0}, {'d', 2, 0}}, {}},
    };
    polygonOk_ = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers_ = {c.answer};
        run(c.mode, c.steps);
        EXPECT_EQ(BasLoad::SlabLoads, before);
        EXPECT_EQ(U::journal().UndoCount, 0);
        EXPECT_FALSE(U::journal().Recording);
    }
    EXPECT_EQ(polygonEditors_, 1);
}

// Grid beams: point loads and moments only at beam end nodes, moved onto the
// node; a click elsewhere asks nothing.
TEST_F(LoadInput, GridBeamLoadsSnapToBeamEnds) {
    G::MethodNo = 16;
    G::Nk = 3;
    G::XGriD = {0, 0, 2, 4};
    G::YGriD = {0, 0, 0, 0};
    G::NEGrid = 1;
    G::NodeStart = {0, 2};
    G::NodeEnd = {0, 3};
    answers_ = {{"1", "30"}};
    run(PointLoad, {{'c', 0, 0}});  // node 1 carries no beam
    EXPECT_TRUE(shown_.empty());
    run(PointLoad, {{'c', 2.1, -0.1}});  // within 0.1 of node 2
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], (std::vector<std::string>{"1", "0", "2", "0"}));
    ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), 1u);
    EXPECT_EQ(BasLoad::SlabLoads.PointLoads[0], (kalfiles::PointLoad{1, 30, 2, 0}));
    run(MomentMx, {{'c', 4.11, 0}});  // 0.11 away: no end node
    EXPECT_EQ(shown_.size(), 1u);
}

// The first point load of a project without column types makes one of 0.5 x 0.5.
TEST_F(LoadInput, FirstPointLoadMakesAColumnType) {
    BasLoad::SlabLoads.ColumnTypes.clear();
    answers_ = {{"", "10"}};
    run(PointLoad, {{'c', 1, 1}});
    EXPECT_EQ(BasLoad::SlabLoads.ColumnTypes, (std::vector<kalfiles::ColumnType>{{0.5f, 0.5f}}));
    ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), 1u);
    EXPECT_EQ(BasLoad::SlabLoads.PointLoads[0].ColumnTypeNo, 1);
}
