// Editing slab loads by double click: hit regions, deletion with its question,
// editing through the single-item dialog, one undo step per change; the same
// double clicks sent through QTest to a view give the same load file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data_editor/loads/load_model.h"
#include "data_editor/loads/load_mouse.h"
#include "data_editor/tables/core/data_table.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;
using namespace BasLoad;

namespace {

// A view of 10 m x 10 m on 500 x 500 pixels, y up, that forwards double clicks
// in world coordinates, as the net editor does.
class View : public QWidget {
public:
    explicit View(LoadMouseEditor& e) : e_(e) { resize(500, 500); }
    // 50 pixels make a metre and y is turned over: (2, 6) gives pixel (100, 200). int() cuts
    // fractions off, so click points in whole metres come back from mouseDoubleClickEvent
    // unchanged, and the byte comparison of the two files rests on that.
    static QPoint pixel(double x, double y) { return {int(x * 50), int(500 - y * 50)}; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* ev) override {
        e_.doubleClick(ev->position().x() / 50.0, (500 - ev->position().y()) / 50.0);
    }

private:
    // Not owned: the editor must outlive the view. In the tests it is a member of the fixture,
    // while the view is a local of the test body.
    LoadMouseEditor& e_;
};

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class LoadMouse : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static because QApplication keeps a reference to argc and uses argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "loads_mouse_test";
        static char* argv[] = {name, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }
    void SetUp() override {
        SlabLoads = {};
        SlabLoads.ColumnTypes = {{0.5f, 0.5f}, {0.3f, 0.3f}};
        // Takes the place of the dialog: it notes the kind and the values offered before reply_
        // changes them. An unset reply_ counts as cancelled; a set one edits the values in place
        // and accepts.
        editor_.ShowInputData = [this](int kind, std::vector<std::string>& v) {
            kinds_.push_back(kind);
            shown_ = v;
            if (!reply_) return false;
            reply_(v);
            return true;
        };
        editor_.Redraw = [this] { ++redraws_; };
        DataTables::RecordUndoHook = [this](const std::vector<std::string>& k) {
            // a deletion is journaled as 85, an edit as 86
            EXPECT_EQ(k, (std::vector<std::string>{editor_.MouseState == kLoadDelete ? "85" : "86", kSlabLoadsKind}));
            // The copy is the state to return to, so it must be taken before the editor changes
            // the loads.
            undo_.push_back(SlabLoads);
            return true;
        };
        DataTables::RollBackUndoHook = [this] {
            // Needs a step recorded before it, since back() of an empty vector is undefined.
            SlabLoads = undo_.back();
            undo_.pop_back();
        };
    }
    void TearDown() override {
        // The hooks are global while their lambdas point into the fixture or the test body, so
        // they are emptied before those are gone.
        DataTables::RecordUndoHook = {};
        DataTables::RollBackUndoHook = {};
        LoadPolygonEditorHook = {};
        // An answer still queued means that a question the test expected was not asked.
        EXPECT_EQ(ui_.pendingAnswers(), 0u);
    }
    LoadMouseEditor editor_;
    std::function<void(std::vector<std::string>&)> reply_;
    std::vector<int> kinds_;
    std::vector<std::string> shown_;
    std::vector<kalfiles::SlabLoads> undo_;
    int redraws_ = 0;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    // Declared after ui_, so it is destroyed first and does not outlast the object it refers to.
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

TEST_F(LoadMouse, FirstHitWinsInListOrder) {
    SlabLoads.PointLoads = {{1, 100, 2, 2}, {2, 100, 2.1f, 2}};
    SlabLoads.DistLoads = {{5, 0, 0, 4, 4}};
    reply_ = [](std::vector<std::string>& v) { v[1] = "120"; };
    // The click lies 0.05 from both point loads and inside the rectangle as well; the first point
    // load of the list takes it and the others stay untouched.
    ASSERT_TRUE(editor_.EditLoadAtPoint(2.05, 2));
    EXPECT_EQ(kinds_, std::vector<int>{kPointLoad});
    EXPECT_EQ(shown_[0], "1");
    EXPECT_FLOAT_EQ(SlabLoads.PointLoads[0].P, 120);
    EXPECT_FLOAT_EQ(SlabLoads.PointLoads[1].P, 100);
    EXPECT_EQ(undo_.size(), 1u);
    EXPECT_EQ(redraws_, 1);
    // Away from the point loads the rectangle is hit.
    reply_ = [](std::vector<std::string>& v) { v[0] = "0.0005"; };  // |p| < 0.001 removes it
    // (0.5, 3.5) is inside the rectangle from (0, 0) to (4, 4) and far from both point loads. The
    // removal comes from an edit, so the undo hook still expects 86 and not 85.
    ASSERT_TRUE(editor_.EditLoadAtPoint(0.5, 3.5));
    EXPECT_TRUE(SlabLoads.DistLoads.empty());
    EXPECT_FALSE(editor_.EditLoadAtPoint(8, 8));
    EXPECT_EQ(undo_.size(), 2u);  // a miss records nothing
}

TEST_F(LoadMouse, DeletionAskedDeclinedEndsTheSearch) {
    editor_.MouseState = kLoadDelete;
    SlabLoads.PointLoads = {{1, 10, 1, 1}, {2, 20, 3, 3}, {2, 30, 5, 5}};
    SlabLoads.MomentsX = {{5, 3, 3}};
    // The answer has to be queued before the click, because the question comes up inside the call.
    ui_.expect(plat::vbNo);
    // Point load 2 and the moment share (3, 3). The result is true although nothing is deleted:
    // the hit counts as dealt with, and no second question follows for the moment.
    EXPECT_TRUE(editor_.EditLoadAtPoint(3, 3));
    EXPECT_EQ(SlabLoads.PointLoads.size(), 3u);
    EXPECT_EQ(SlabLoads.MomentsX.size(), 1u);
    EXPECT_EQ(ui_.messages().back().title, "حذف حمل");
    ui_.expect(plat::vbYes);
    EXPECT_TRUE(editor_.EditLoadAtPoint(3, 3));
    ASSERT_EQ(SlabLoads.PointLoads.size(), 2u);
    // The third load has moved up to index 1. Its 30 tells it from the deleted 20, as both have
    // column type 2.
    EXPECT_FLOAT_EQ(SlabLoads.PointLoads[1].P, 30);
    EXPECT_EQ(SlabLoads.PointLoads[1].ColumnTypeNo, 2);
    // One step after two clicks: the declined deletion leaves none.
    EXPECT_EQ(undo_.size(), 1u);
}

// Half sizes: point loads s v + 2 w with w = t4 / 10, here 2 w = 0.2 for loads of 0.
TEST_F(LoadMouse, BoxesOfZeroLoadsAndBandsOfLines) {
    SlabLoads.PointLoads = {{1, 0, 1, 1}};
    reply_ = [](std::vector<std::string>&) {};
    EXPECT_TRUE(editor_.EditLoadAtPoint(1.19, 1.19));
    EXPECT_FALSE(editor_.EditLoadAtPoint(1.21, 1));
    SlabLoads.PointLoads.clear();
    // 10 m long: spacing 1, 10 parts, band 0.6 to each side; 0.4 m long: 0.6 x 0.4 / 2 = 0.12.
    SlabLoads.LineLoads = {{1, 2, 0, 5, 10, 5}, {1, 2, 0, 8, 0.4f, 8}};
    // The long line lies at y = 5, so 5.59 is 0.59 away and hits while 5.61 misses. The short one
    // at y = 8 has a band of 0.12: 8.11 hits and 8.13 misses.
    EXPECT_TRUE(editor_.EditLoadAtPoint(5, 5.59));
    EXPECT_FALSE(editor_.EditLoadAtPoint(5, 5.61));
    EXPECT_TRUE(editor_.EditLoadAtPoint(0.2, 8.11));
    EXPECT_FALSE(editor_.EditLoadAtPoint(0.2, 8.13));
    EXPECT_FALSE(editor_.EditLoadAtPoint(10.5, 5));  // not beyond the line's ends
    // a start value of 0 keeps a load that rises to its end; 0 at both ends removes it
    reply_ = [](std::vector<std::string>& v) { v[0] = "0"; };
    EXPECT_TRUE(editor_.EditLoadAtPoint(5, 5));
    ASSERT_EQ(SlabLoads.LineLoads.size(), 2u);
    EXPECT_FLOAT_EQ(SlabLoads.LineLoads[0].StartValue, 0);
    EXPECT_FLOAT_EQ(SlabLoads.LineLoads[0].EndValue, 2);
    reply_ = [](std::vector<std::string>& v) { v[0] = v[1] = "0"; };
    EXPECT_TRUE(editor_.EditLoadAtPoint(5, 5));
    EXPECT_EQ(SlabLoads.LineLoads.size(), 1u);
}

TEST_F(LoadMouse, PolygonsDeletedOrHandedToTheEditor) {
    // The first polygon has five points, (0, 2) lying on its left edge, and so it sets the maximum
    // of 5. Deleting it must bring MaxPolygonPoints down to the triangle's 3.
    SlabLoads.LoadPolygons = {{{{0, 0, 1}, {4, 0, 1}, {4, 4, 1}, {0, 4, 1}, {0, 2, 1}}},
                              {{{6, 6, 2}, {8, 6, 2}, {7, 8, 2}}}};
    SlabLoads.MaxPolygonPoints = 5;
    int opened = 0;
    LoadPolygonEditorHook = [&] {
        ++opened;
        // Polygons are numbered from 1 here, so the triangle at index 1 is number 2.
        EXPECT_EQ(EditPolygonNo, 2);
        return false;  // cancelled
    };
    EXPECT_TRUE(editor_.EditLoadAtPoint(7, 7));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(undo_.empty());  // the slot is dropped
    editor_.MouseState = kLoadDelete;
    ui_.expect(plat::vbYes);
    EXPECT_TRUE(editor_.EditLoadAtPoint(1, 1));
    ASSERT_EQ(SlabLoads.LoadPolygons.size(), 1u);
    EXPECT_EQ(SlabLoads.MaxPolygonPoints, 3);
}

TEST_F(LoadMouse, QTestDoubleClicksGiveTheSameFileAsTheHeadlessEditor) {
    // Both runs start from this copy, because each of them changes the global SlabLoads.
    const kalfiles::SlabLoads start = [] {
        kalfiles::SlabLoads s;
        s.ColumnTypes = {{0.5f, 0.5f}};
        s.PointLoads = {{1, 100, 2, 2}, {1, 50, 6, 6}};
        s.MomentsY = {{30, 4, 8}};
        s.LineLoads = {{5, 5, 1, 9, 9, 9}};
        s.DistLoads = {{3, 7, 1, 9, 3}};
        return s;
    }();
    struct Click {
        int mode;
        double x, y;
    };
    const std::vector<Click> clicks = {{kLoadMarking, 2, 2}, {kLoadDelete, 6, 6}, {kLoadMarking, 4, 8},
                                       {kLoadDelete, 5, 9},  {kLoadMarking, 8, 2}};
    const fs::path dir = fs::temp_directory_path() / ("loads_mouse_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Four values are taken as those of a point load, whose load comes second after the column
    // type; otherwise the value to change comes first.
    reply_ = [](std::vector<std::string>& v) { v[v.size() == 4 ? 1 : 0] = "42"; };

    SlabLoads = start;
    for (const auto& c : clicks) {
        editor_.MouseState = c.mode;
        if (c.mode == kLoadDelete) ui_.expect(plat::vbYes);
        // The direct call, with the same points the second loop sends through View.
        editor_.doubleClick(c.x, c.y);
    }
    kalfiles::writeSlabLoads((dir / "HEADLESS.PC1").string(), SlabLoads);
    EXPECT_EQ(SlabLoads.PointLoads.size(), 1u);
    EXPECT_TRUE(SlabLoads.LineLoads.empty());
    EXPECT_FLOAT_EQ(SlabLoads.DistLoads[0].P, 42);

    SlabLoads = start;
    View view(editor_);
    view.show();
    for (const auto& c : clicks) {
        editor_.MouseState = c.mode;
        if (c.mode == kLoadDelete) ui_.expect(plat::vbYes);
        QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, View::pixel(c.x, c.y));
    }
    kalfiles::writeSlabLoads((dir / "WINDOW.PC1").string(), SlabLoads);
    EXPECT_EQ(slurp(dir / "HEADLESS.PC1"), slurp(dir / "WINDOW.PC1"));
    fs::remove_all(dir);
}
