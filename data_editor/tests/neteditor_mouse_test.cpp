// The net editor's mouse through the window: presses, moves, releases and
// double clicks sent to the view with QTest give the same data files as the
// same sequence sent to the headless editing core; dragging a node, the zoom
// window and Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "common/drawing/cls_kal_graphic.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/editing/edit_undo.h"
#include "data_editor/editing/mouse_editor.h"
#include "data_editor/loads/load_input.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/loads/load_mouse.h"
#include "data_editor/net_editor/editing_mouse_handler.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tables/core/input_data.h"
#include "data_editor/zones/project_zones.h"
#include "files/loads/frame_loads.h"
#include "files/loads/slab_loads.h"
#include "program_common/units/bas_units.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi_window.h"
#include "platform/ui/kaltbar.h"

// Declared outside the unnamed namespace below; inside it the name would mean another function,
// local to this test.
void SetDefaultBeamGroup();  // the net editor's default of beams without a file

namespace {

namespace G = GLOBAL;
namespace fs = std::filesystem;
using Graphik::LongPoint;

// 3 x 3 nodes at spacing 1: nodes 1..9 row by row from (0, 0), elements 1..4.
void gridNet() {
    // Nodes and elements count from 1, so slot 0 of the arrays is filler. Node 5 is the middle one
    // at (1, 1); element 1 has the nodes 1, 2, 5, 4, counterclockwise from its lower left corner.
    G::Nk = 9;
    G::XGriD = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    G::YGriD = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
    G::NE = 4;
    G::FElement.assign(5, FElementType{});
    const int32_t e[4][4] = {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}};
    for (int i = 0; i < 4; ++i) {
        G::FElement[i + 1].Type = ElementType::QuadrilateralElement;
        for (int k = 0; k < 4; ++k) G::FElement[i + 1].Node[k + 1] = e[i][k];
        for (int k = 1; k <= 4; ++k) G::FElement[i + 1].Side[k] = 8;
    }
    G::ElementGroupNumber.assign(5, 1);
    G::Xo = G::yo = G::Beta = 0;
}

// Beams 1-2 and 2-3 of group 1, made by the core as a user would.
void twoBeams() {
    // One beam group, with its width and height at index 1. The nodes of gridNet must be there
    // already, as the clicks below pick nodes 1, 2 and 3.
    G::NGridGruppe = 1;
    G::GirderWidth = {0, 0.4f};
    G::GirderHeight = {0, 0.5f};
    DataEditing::MouseEditor e;
    e.DataKind = Graphik::BeamElement;
    // Enters group 1 and returns false, which accepts the dialog: the core's function returns true
    // for a cancelled one, the reverse of ShowInputDataHook.
    e.ShowInputData = [](int32_t, std::vector<std::string>& v) {
        if (!v.empty()) v[0] = "1";
        return false;
    };
    e.setMouseState(DataEditing::BeamAdd);
    // Four clicks make two beams, each pair giving a start and an end. (1, 0) comes twice, since
    // the second beam starts afresh at node 2.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}}) {
        e.press(x, y, DataEditing::LeftButton);
        e.release(x, y, DataEditing::LeftButton);
    }
}

void threeBorings() {
    // Slot 0 is filler again, also in the names. reset sets ISymtery to 1, so this has to run
    // after it, and the value 2 must be in place before the zones are prepared.
    auto& z = G::BoringZones;
    z = {};
    z.NB = 3;
    z.BoringX = {0, -1, 3, -1};
    z.BoringY = {0, -1, -1, 3};
    z.BoringName = {"", "B1", "B2", "B3"};
    G::ISymtery = 2;
    PeloraLayout::PrepareBoringZones();
}

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every file of a folder by name.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
    // The map sorts by name, so the order in which the folder is listed plays no part. Comparing
    // two maps also finds a file that just one run has written.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = slurp(e.path());
    return out;
}

// Texts equal but for numbers within 1e-4 (two arc constructions round apart).
bool sameWithin(const std::string& a, const std::string& b) {
    auto split = [](const std::string& s) {
        // Starts with one empty piece for the text before the first separator. Empty pieces
        // between separators are kept, so they count in the size comparison.
        std::vector<std::string> out(1);
        for (char ch : s) {
            if (ch == ',' || ch == '\r' || ch == '\n' || ch == ' ') out.emplace_back();
            else out.back() += ch;
        }
        return out;
    };
    const auto x = split(a), y = split(b);
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        // Equal pieces are passed before any conversion; words and empty pieces would make stod
        // throw. Pieces that differ and are not numbers end in the catch as unequal, while 1.00002
        // and 1.00005 pass.
        if (x[i] == y[i]) continue;
        try {
            if (std::fabs(std::stod(x[i]) - std::stod(y[i])) > 1e-4) return false;
        } catch (...) {
            return false;
        }
    }
    return true;
}

// One user action at world points.
struct Step {
    char what;  // c click, d double click, m move, g drag, k key
    // x2 and y2 are the end of a drag, and key is for a key step. Other steps leave them at 0.
    double x = 0, y = 0, x2 = 0, y2 = 0;
    int key = 0;
};

// One editing task, run once through the window and once through the core. setup runs in both, at
// the end of reset, so it may replace parts of the standard net; a null setup or check is skipped.
struct Case {
    const char* name;
    int32_t kind, mode;
    std::function<void()> setup;
    std::vector<Step> steps;
    std::vector<std::vector<std::string>> answers;  // the single-item dialog, in order
    std::function<void(const DataEditing::MouseEditor&)> check;  // the edit took place (window run)
};

class NeteditorMouse : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "neteditor_mouse_test";
        static char* argv[] = {name, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }
    void SetUp() override {
        // The process number and the test name keep the folders of tests running at the same time
        // apart.
        dir_ = fs::temp_directory_path() / ("neteditor_mouse_" + std::to_string(QCoreApplication::applicationPid()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        DataEditing::Journal = {};
    }
    void TearDown() override {
        // The window goes first, while the hooks and the folder it works with still exist.
        w_.reset();
        InputData::ShowInputDataHook = {};
        BasLoad::LoadInputHook = {};
        BasLoad::LoadPolygonEditorHook = {};
        fs::remove_all(dir_);
    }
    // Puts the shared globals into the same state before each run. The window and the core work on
    // the same globals, so anything left over from the first run would show as a difference in the
    // second.
    void reset(const Case& c) {
        // store moves DataDir to its own folder, so it is set back here. With the project in a
        // folder of its own, the compared folders hold just what store writes.
        G::DataDir = (dir_ / "project").string() + "/";
        fs::create_directories(dir_ / "project");
        G::Proda = "P";
        G::ProgrDir.clear();
        G::CheckedMenus.clear();
        G::MeshInput = {};
        G::MethodNo = 1;
        G::ISymtery = 1;
        G::NElementGroup = 1;
        G::NEGrid = 0;
        G::NGridGruppe = 0;
        G::NTy = G::NodeStart = G::NodeEnd = {0};
        G::SupportData = {};
        G::NetChanged = false;
        G::NetEditorTag.clear();
        G::BoringZones = {};
        BasLoad::SlabLoads = {};
        frameLoads_ = {};
        Graphik::PlotFlags = {};
        Graphik::PlotFlags.ShowNodeNumbers = false;
        Graphik::PlotFlags.ShowRaster = false;
        Graphik::SetDefaultDrawingSettings();
        Graphik::AdditionalLayers.clear();
        Graphik::MouseState = 0;
        Graphik::ZoomState = 0;
        ClsKalGraphic::FontHeight = 0;
        // Before setup, because twoBeams needs these nodes and the polygon case empties the net
        // again.
        gridNet();
        // New slab loads as the program installs them; the load polygon
        // editor gives the corners of the new polygon the value 7.
        BasLoad::LoadInputHook = [](int32_t mode, const std::vector<SinglePoint>& points) {
            BasLoad::LoadInputEditor input;
            return input.AddLoad(mode, points);
        };
        BasLoad::LoadPolygonEditorHook = [] {
            auto& polys = BasLoad::SlabLoads.LoadPolygons;
            // The number counts from 1. Outside the list the editor answers false, as for a
            // cancelled dialog.
            if (BasLoad::EditPolygonNo < 1 || BasLoad::EditPolygonNo > int32_t(polys.size())) return false;
            for (auto& c : polys[BasLoad::EditPolygonNo - 1].Points) c.Value = 7;
            return true;
        };
        if (c.setup) c.setup();
        // A fresh copy for each run, so both get the full list. It is shared through a pointer
        // because the hook uses up entries, and copies of the std::function must then see the same
        // rest.
        auto answers = std::make_shared<std::vector<std::vector<std::string>>>(c.answers);
        InputData::ShowInputDataHook = [answers](int, std::vector<std::string>& v) {
            // With no answer left the dialog counts as cancelled.
            if (answers->empty()) return false;
            const auto a = answers->front();
            answers->erase(answers->begin());
            // An empty string keeps the value the dialog offered: {"", "42"} changes the second
            // field and leaves the first. Extra answers or fields are ignored.
            for (size_t i = 0; i < a.size() && i < v.size(); ++i)
                if (!a[i].empty()) v[i] = a[i];
            return true;
        };
    }
    NetEditorWindow& open(int32_t kind) {
        // The new window is built before reset deletes an old one, so callers close the old window
        // first if two must not exist together.
        w_.reset(static_cast<NetEditorWindow*>(createNetEditor(std::to_string(kind), nullptr)));
        w_->resize(900, 700);
        w_->show();
        QApplication::processEvents();
        w_->menuCheck();
        return *w_;
    }
    // Null when the window has another kind of mouse handler, which the tests check before they
    // use it.
    EditingMouseHandler* handler() { return dynamic_cast<EditingMouseHandler*>(w_->mouseHandler()); }
    QPoint pixel(double x, double y) {
        // The conversion follows the view as it is now. After a zoom the same world point has
        // another pixel, so pixels are computed anew for each event and not kept.
        Graphik::SetViewWindow(w_->view()->hDC(), w_->view()->width(), w_->view()->height());
        const gdi::Point p = Graphik::WorldToDevice(x, y);
        return {p.x, p.y};
    }
    // Sends press, release, double click, release: the second press arrives as a double click
    // event and not as a plain press. runHeadless repeats this order call by call.
    void doubleClick(QPoint p) {
        QTest::mousePress(w_->view(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(w_->view(), Qt::LeftButton, {}, p);
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(p), QPointF(w_->view()->mapToGlobal(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w_->view(), &e);
        QTest::mouseRelease(w_->view(), Qt::LeftButton, {}, p);
    }
    // The data as the program stores them, and the picks, in folder `name`.
    void store(const std::string& name, const std::vector<int32_t>& selected, const std::vector<char>& elements) {
        const fs::path d = dir_ / name;
        fs::create_directories(d);
        // Set before writing, since the writers called without a path have to find the folder
        // through the globals.
        G::DataDir = d.string() + "/";
        G::WriteFENetFiles((d / "P").string());
        // Beams, borings and hinges are written when there are some. A run that lost them would
        // lack the file, and the comparison would show it.
        if (G::NEGrid > 0) G::WriteBeamElements();
        if (G::BoringZones.NB > 0) G::WriteBoringZones();
        if (G::SupportData.NHinge > 0) MeshFiles::WriteFrameSupports();
        kalfiles::writeFrameLoads((d / "frame.loads").string(), frameLoads_);
        kalfiles::writeSlabLoads((d / "slab.loads").string(), BasLoad::SlabLoads);
        std::ofstream f(d / "picks.txt");
        for (auto n : selected) f << n << ' ';
        f << '\n';
        // Written as digits, with the filler of slot 0 in front: a click in element 1 and a
        // rectangle over elements 3 and 4 give 01011.
        for (auto e : elements) f << int(e);
        f << '\n';
        for (const auto& s : G::MeshInput.border) f << s.Pt1.X << ' ' << s.Pt1.Y << ' ' << int(s.ArcType) << '\n';
        for (const auto& o : G::MeshInput.openings)
            for (const auto& s : o) f << s.Pt1.X << ' ' << s.Pt1.Y << ' ' << int(s.ArcType) << '\n';
    }
    // The world points the window reports for each step's points.
    struct Sent {
        Step step;
        LongPoint a, b;
    };
    std::vector<Sent> runOnWindow(const Case& c) {
        reset(c);
        auto& w = open(c.kind);
        EXPECT_NE(handler(), nullptr) << "the factory installs the editing handler";
        if (!handler()) return {};
        // The loads belong to the fixture, so store can write them after the edit.
        handler()->editor().FrameLoads = &frameLoads_;
        w.enterMouseMode(c.mode);
        std::vector<Sent> sent;
        QWidget* v = w.view();
        for (const auto& s : c.steps) {
            const QPoint p = pixel(s.x, s.y), q = pixel(s.x2, s.y2);
            // Taken before the action is sent, as the action may change the view.
            sent.push_back({s, w.toWorld(p), w.toWorld(q)});
            switch (s.what) {
                case 'c': QTest::mouseClick(v, Qt::LeftButton, {}, p); break;
                case 'd': doubleClick(p); break;
                case 'm': QTest::mouseMove(v, p); break;
                case 'k': QTest::keyClick(v, Qt::Key(s.key)); break;
                case 'g':
                    QTest::mousePress(v, Qt::LeftButton, {}, p);
                    // A move to the middle comes first, so the drag has a point on its way and
                    // does not jump from press to end.
                    QTest::mouseMove(v, pixel((s.x + s.x2) / 2, (s.y + s.y2) / 2));
                    QTest::mouseMove(v, q);
                    QTest::mouseRelease(v, Qt::LeftButton, {}, q);
                    break;
            }
            // Lets queued events, such as repaints, run before the next step.
            QApplication::processEvents();
        }
        const auto& ed = handler()->editor();
        // Must come before the window is closed, as it reads the editor owned by the handler. A
        // failed ASSERT inside a check ends that check alone; the run goes on.
        if (c.check) c.check(ed);
        EXPECT_EQ(Graphik::SelectedNodes, ed.SelectedNodes) << "the redraw shows the core's picks";
        store("window", ed.SelectedNodes, ed.ElementPicked);
        // Handed to the headless core, which has no window to set it.
        globalView_ = Graphik::GlobalView;
        // Closed before runHeadless clears the globals the window draws from.
        w_.reset();
        return sent;
    }
    void runHeadless(const Case& c, const std::vector<Sent>& sent) {
        reset(c);
        using namespace DataEditing;
        MouseEditor ed;
        ed.DataKind = c.kind;
        ed.GlobalView = globalView_;
        ed.FrameLoads = &frameLoads_;
        ed.LoadInput = BasLoad::LoadInputHook;
        // The hook returns true for accepted and the core expects true for cancelled, hence the
        // negation.
        ed.ShowInputData = [](int32_t k, std::vector<std::string>& v) { return !InputData::ShowInputDataHook(k, v); };
        BasLoad::LoadMouseEditor loads;
        loads.MouseState = c.mode;
        // With these two modes a double click belongs to the load editor, not to the core. The
        // presses and releases around it still go to the core.
        const bool loadTool = c.kind == Graphik::Loads && (c.mode == BasLoad::kLoadDelete || c.mode == BasLoad::kLoadMarking);
        ed.setMouseState(c.mode);
        // The reported points are whole hundredths: 125 becomes 1.25.
        auto w = [](int32_t h) { return h / 100.0; };
        for (const auto& s : sent) {
            const double x = w(s.a.x), y = w(s.a.y), x2 = w(s.b.x), y2 = w(s.b.y);
            switch (s.step.what) {
                case 'c':
                    ed.press(x, y, LeftButton);
                    ed.release(x, y, LeftButton);
                    break;
                case 'd':
                    ed.press(x, y, LeftButton);
                    ed.release(x, y, LeftButton);
                    if (loadTool) loads.doubleClick(x, y);
                    else ed.doubleClick(x, y, LeftButton);
                    ed.release(x, y, LeftButton);
                    break;
                case 'm': ed.move(x, y, 0); break;
                // Qt's code for Esc is not the 27 the core expects. Letters need no change, as
                // Qt::Key_A equals the character code of A.
                case 'k': ed.keyPress(s.step.key == Qt::Key_Escape ? 27 : s.step.key); break;
                case 'g': {
                    ed.press(x, y, LeftButton);
                    // The middle is worked out from the two reported ends and passed as a whole
                    // number of hundredths, so it may be slightly off the window's middle point;
                    // the end point is the same in both runs.
                    ed.move(w((s.a.x + s.b.x) / 2), w((s.a.y + s.b.y) / 2), LeftButton);
                    ed.move(x2, y2, LeftButton);
                    ed.release(x2, y2, LeftButton);
                    break;
                }
            }
        }
        store("headless", ed.SelectedNodes, ed.ElementPicked);
    }
    fs::path dir_;
    std::unique_ptr<NetEditorWindow> w_;
    kalfiles::FrameLoads frameLoads_;
    bool globalView_ = false;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scoped_{ui_};
};

TEST_F(NeteditorMouse, WindowAndHeadlessCoreGiveTheSameFiles) {
    using namespace DataEditing;
    // Each entry gives the name, the kind of data, the mode, the setup, the steps, the dialog
    // answers and the check, in that order.
    const std::vector<Case> cases = {
        {"node insertion", Graphik::FENet, InsertNode, nullptr, {{'c', 0.5, 0.5}, {'c', 1.5, 1.5}}, {},
         [](const MouseEditor&) { EXPECT_EQ(G::Nk, 11); }},
        // the slab boundary is drawn by the window's own input: the same polygon as the core's
        {"polygon with an arc", Graphik::FENet, DrawMeshBoundary, [] { G::Nk = G::NE = 0; },
         {{'c', 0, 0}, {'c', 2, 0}, {'k', 0, 0, 0, 0, Qt::Key_A}, {'c', 3, 1}, {'k', 0, 0, 0, 0, Qt::Key_A},
          {'d', 2, 2}}, {},
         [](const MouseEditor&) {
             // Four corners give four sides, the last one closing the polygon. Side 1, from (2, 0)
             // to (3, 1), follows the first A key and is an arc; side 3, from (2, 2) back to (0,
             // 0), is straight.
             ASSERT_EQ(G::MeshInput.border.size(), 4u);
             EXPECT_TRUE(G::MeshInput.border[1].ArcType);
             EXPECT_FALSE(G::MeshInput.border[3].ArcType);
         }},
        {"element picking", Graphik::Material, ElementData, nullptr,
         {{'c', 0.5, 0.5}, {'g', -0.2, 0.8, 2.2, 2.2}}, {},
         [](const MouseEditor& e) { EXPECT_EQ(e.ElementPicked, (std::vector<char>{0, 1, 0, 1, 1})); }},
        {"node drag", Graphik::FENet, NodeMark, nullptr, {{'c', 1, 1}, {'g', 1, 1, 1.25, 1.3}}, {},
         [](const MouseEditor&) {
             // The click picks node 5 at (1, 1) and the drag takes it along. The tolerance allows
             // for the target being a pixel and not the exact point.
             EXPECT_NEAR(G::XGriD[5], 1.25, 0.01);
             EXPECT_NEAR(G::YGriD[5], 1.3, 0.01);
         }},
        {"boring zone", Graphik::Boring, BoringTriangle, threeBorings,
         {{'c', -1, -1}, {'c', 5, 5}, {'m', 2, 1}, {'c', 3, -1}, {'c', -1, 3}}, {},
         [](const MouseEditor&) {
             // The click at (5, 5) meets no boring and does not spoil the triangle, which still
             // takes its three corners from the other clicks.
             EXPECT_EQ(G::BoringZones.TriangleCount, 1);
             EXPECT_EQ(G::BoringZones.HandZoneType[1], "Triangle");
         }},
        // the window opens beams without a file with the default group
        {"beam", Graphik::BeamElement, BeamAdd, [] { SetDefaultBeamGroup(); },
         {{'c', 0, 0}, {'m', 0.5, 0.3}, {'c', 0.5, 0.5}, {'c', 1, 0}}, {{"1", "", ""}},
         [](const MouseEditor&) {
             // The click at (0.5, 0.5) is on no node, so the beam stays open until (1, 0) ends it
             // at node 2.
             ASSERT_EQ(G::NEGrid, 1);
             EXPECT_EQ(G::NodeStart[1], 1);
             EXPECT_EQ(G::NodeEnd[1], 2);
         }},
        {"hinge", Graphik::EditFrameSupports, EditHinge, twoBeams, {{'d', 1.5, 0.05}}, {{"J     مفصلة"}},
         [](const MouseEditor&) {
             // The double click is 0.05 off the axis of beam 2, which runs from (1, 0) to (2, 0),
             // and still finds it. The answer beginning with J is stored as kind 2.
             ASSERT_EQ(G::SupportData.NHinge, 1);
             EXPECT_EQ(G::SupportData.HingeBeam[1], 2);
             EXPECT_EQ(G::SupportData.HingeKind[1], 2);
         }},
        {"member load", Graphik::LoadPlaneFrame, EditFrameDL, twoBeams, {{'d', 0.5, 0.0}},
         {{"حمل الرياح", "2.5"}},
         [](const MouseEditor& e) {
             ASSERT_NE(e.FrameLoads, nullptr);
             ASSERT_EQ(e.FrameLoads->MemberLoads.size(), 1u);
             // (0.5, 0) lies on beam 1, from node 1 to node 2. The name chosen in the dialog, wind
             // load in Arabic, is stored as type 3.
             EXPECT_EQ(e.FrameLoads->MemberLoads[0].MemberLoadBeam, 1);
             EXPECT_EQ(e.FrameLoads->MemberLoads[0].MemberLoadType, 3);
         }},
        {"load by double click", Graphik::Loads, BasLoad::kLoadMarking,
         [] { BasLoad::SlabLoads.ColumnTypes = {{0.5f, 0.5f}}; BasLoad::SlabLoads.PointLoads = {{1, 100, 1, 1}, {1, 50, 2, 2}}; },
         {{'d', 1, 1}}, {{"", "42"}},
         [](const MouseEditor&) {
             ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), 2u);
             // The empty first answer keeps the column type and 42 replaces the load; the
             // neighbour at (2, 2) keeps its 50.
             EXPECT_FLOAT_EQ(BasLoad::SlabLoads.PointLoads[0].P, 42);
             EXPECT_FLOAT_EQ(BasLoad::SlabLoads.PointLoads[1].P, 50);
         }},
        // new slab loads by mouse (modes 10 to 16)
        {"point load", Graphik::Loads, PointLoad, nullptr, {{'c', 1, 1}}, {{"", "100"}},
         [](const MouseEditor&) {
             ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), 1u);
             EXPECT_EQ(BasLoad::SlabLoads.PointLoads[0], (kalfiles::PointLoad{1, 100, 1, 1}));
             // reset empties the slab loads, so the column type 1 that the new load names has to
             // be created along with it.
             EXPECT_EQ(BasLoad::SlabLoads.ColumnTypes.size(), 1u) << "a column type is made for the first load";
         }},
        {"moment My", Graphik::Loads, MomentMy, nullptr, {{'c', 2, 1}}, {{"-12.5"}},
         [](const MouseEditor&) {
             ASSERT_EQ(BasLoad::SlabLoads.MomentsY.size(), 1u);
             // The sign is kept, and -12.5 is exact in a float, so comparing for equality works.
             EXPECT_EQ(BasLoad::SlabLoads.MomentsY[0], (kalfiles::PointMoment{-12.5f, 2, 1}));
         }},
        {"line load", Graphik::Loads, LineLoad, nullptr, {{'c', 0, 0}, {'m', 1, 0.5}, {'c', 2, 1}}, {{"0", "8"}},
         [](const MouseEditor&) {
             ASSERT_EQ(BasLoad::SlabLoads.LineLoads.size(), 1u);
             // A start of 0 is accepted since the end is 8. The move between the clicks adds no
             // point.
             EXPECT_EQ(BasLoad::SlabLoads.LineLoads[0], (kalfiles::LineLoad{0, 8, 0, 0, 2, 1}));
         }},
        {"distributed load", Graphik::Loads, DistLoadUniform, nullptr, {{'g', 2, 2, 0, 1}}, {{"12"}},
         [](const MouseEditor&) {
             ASSERT_EQ(BasLoad::SlabLoads.DistLoads.size(), 1u);
             // The corners stay in the order of the drag, from (2, 2) to (0, 1), and are not
             // sorted by size.
             EXPECT_EQ(BasLoad::SlabLoads.DistLoads[0], (kalfiles::DistLoad{12, 2, 2, 0, 1}));
         }},
        {"load polygon", Graphik::Loads, DistLoadPolygon, nullptr,
         {{'c', 0, 0}, {'c', 2, 0}, {'c', 2, 2}, {'d', 0, 2}}, {},
         [](const MouseEditor&) {
             // Three clicks and the closing double click make four corners. The double click also
             // sends a plain press at (0, 2), yet that corner is stored once. The 7s come from the
             // polygon hook set in reset.
             ASSERT_EQ(BasLoad::SlabLoads.LoadPolygons.size(), 1u);
             EXPECT_EQ(BasLoad::SlabLoads.LoadPolygons[0].Points,
                       (std::vector<kalfiles::PolygonPoint>{{0, 0, 7}, {2, 0, 7}, {2, 2, 7}, {0, 2, 7}}));
             EXPECT_EQ(BasLoad::SlabLoads.MaxPolygonPoints, 4);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sent = runOnWindow(c);
        // runOnWindow returns an empty list when the editing handler is missing; the test then
        // stops here instead of running the core on nothing.
        ASSERT_EQ(sent.size(), c.steps.size());
        runHeadless(c, sent);
        const auto a = filesOf(dir_ / "window"), b = filesOf(dir_ / "headless");
        if (c.mode == DrawMeshBoundary) {  // arcs of the window's own input
            // The window builds these arcs itself, so the numbers may differ in their last digits
            // and the texts are compared with a tolerance. The number of files must still agree.
            ASSERT_EQ(a.size(), b.size());
            for (const auto& [name, text] : a) EXPECT_TRUE(sameWithin(text, b.at(name))) << name << "\n" << text << "\n" << b.at(name);
        } else {
            EXPECT_EQ(a, b);
        }
        // Emptied for the next case: a beam file left here would otherwise turn up in the
        // comparison of a case without beams.
        fs::remove_all(dir_ / "window");
        fs::remove_all(dir_ / "headless");
    }
}

// The zoom window stays with the window: a dragged rectangle becomes the
// view, and the release is no click of the core; Esc ends the core's mode.
TEST_F(NeteditorMouse, ZoomWindowAndEscape) {
    Case c{"zoom", Graphik::FENet, DataEditing::NodeMark, nullptr, {}, {}, nullptr};
    reset(c);
    auto& w = open(c.kind);
    ASSERT_NE(handler(), nullptr);
    w.enterMouseMode(DataEditing::NodeMark);
    // A copy, since the zoom changes the global extents.
    const auto before = Graphik::ViewExtents;
    w.zoomWindow();
    ASSERT_EQ(Graphik::ZoomState, Graphik::kZoomWindow);
    QWidget* v = w.view();
    // From here to the release the drag belongs to the zoom window, although NodeMark is the mode
    // of the core.
    QTest::mousePress(v, Qt::LeftButton, {}, pixel(0, 0));
    QTest::mouseMove(v, pixel(0.5, 0.5));
    QTest::mouseMove(v, pixel(1, 1));
    QTest::mouseRelease(v, Qt::LeftButton, {}, pixel(1, 1));
    QApplication::processEvents();
    EXPECT_EQ(Graphik::ZoomState, 0);
    EXPECT_FALSE(w.menuModel()["MnuZoomWindow"].checked) << "the zoom window is done";
    EXPECT_LT(Graphik::ViewExtents.WindowExtX, before.WindowExtX);  // a closer view
    EXPECT_GT(Graphik::ZoomPercent(), 100);
    // Size 1 is the empty selection, as slot 0 is filler; a picked node would make it 2.
    EXPECT_TRUE(handler()->editor().SelectedNodes.size() == 1) << "the zoom's release picked a node";
    // in the zoomed view a click picks node 5 at (1, 1)
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(1, 1));
    // The core's list and the list the redraw uses must both name node 5 after the filler.
    EXPECT_EQ(handler()->editor().SelectedNodes, (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(Graphik::SelectedNodes, (std::vector<int32_t>{0, 5}));
    // the read-out of the core in the status bar
    QTest::mouseMove(v, pixel(0.5, 0.25));
    // (in the length unit chosen: the default metres, "[م]")
    EXPECT_NE(ui_.status().find("س " + unitSettings().Unit_Length1Symb + " = 0.5"), std::string::npos) << ui_.status();
    // a zoom window abandoned by a click: no longer checked either
    w.zoomWindow();
    ASSERT_TRUE(w.menuModel()["MnuZoomWindow"].checked);
    // Press and release at the same point span no rectangle, so the zoom is given up and its menu
    // item cleared.
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(1, 1));
    EXPECT_EQ(Graphik::ZoomState, 0);
    EXPECT_FALSE(w.menuModel()["MnuZoomWindow"].checked);
    QTest::keyClick(v, Qt::Key_Escape);
    // Esc has to end the mode in both places, the window's global state and the core's own.
    EXPECT_EQ(Graphik::MouseState, 0);
    EXPECT_EQ(handler()->editor().MouseState, 0);
}

// A beam being picked turns the zoom window off until its end is picked; the
// window's boundary modes keep the slab boundary the core would clear.
TEST_F(NeteditorMouse, ZoomItemWhilePickingABeamAndTheBoundaryKept) {
    Case c{"beam", Graphik::BeamElement, DataEditing::BeamAdd, [] { SetDefaultBeamGroup(); }, {}, {{"1"}}, nullptr};
    reset(c);
    auto& w = open(c.kind);
    ASSERT_NE(handler(), nullptr);
    w.enterMouseMode(DataEditing::BeamAdd);
    QWidget* v = w.view();
    ASSERT_TRUE(w.item("MnuZoomWindow")->Enabled());
    // Picks node 1 as the start. The following move makes the beam a pending one, and the zoom
    // item is off from then on.
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(0, 0));
    QTest::mouseMove(v, pixel(0.5, 0.2));
    EXPECT_FALSE(w.item("MnuZoomWindow")->Enabled());
    // Node 2 ends the beam; the one answer accepts its dialog, and the zoom item comes back.
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(1, 0));
    EXPECT_EQ(G::NEGrid, 1);
    EXPECT_TRUE(w.item("MnuZoomWindow")->Enabled());
    // The first window is closed before reset clears the globals it draws from.
    w_.reset();

    Case b{"boundary", Graphik::FENet, DataEditing::DrawMeshBoundary, nullptr, {}, {}, nullptr};
    reset(b);
    // Set after reset, which empties MeshInput, and before the window opens. The three sides form
    // a closed triangle.
    G::MeshInput.border = {{false, {0, 0}, {2, 0}, {}, false}, {false, {2, 0}, {2, 2}, {}, false},
                           {false, {2, 2}, {0, 0}, {}, false}};
    open(b.kind);
    // The global mode is set directly, without enterMouseMode, so the move is the first the
    // handler hears of it. All three sides must survive that move.
    Graphik::MouseState = DataEditing::DrawMeshBoundary;
    QTest::mouseMove(w_->view(), pixel(1, 1));
    EXPECT_EQ(G::MeshInput.border.size(), 3u);
}

}  // namespace

namespace {

// The kind "Loads" of the program's window: the project's loads are read at
// opening, a point load entered by mouse is added, Save writes the load file.
TEST_F(NeteditorMouse, SlabLoadsReadAtOpeningEnteredByMouseAndSaved) {
    Case c{"loads", Graphik::Loads, DataEditing::PointLoad, nullptr, {}, {{"", "75"}}, nullptr};
    reset(c);
    // After reset, which clears this list, and before the window is opened.
    G::CheckedMenus = {"mnuNet", "mnuLoads"};
    kalfiles::SlabLoads stored;
    stored.ColumnTypes = {{0.5f, 0.5f}};
    stored.PointLoads = {{1, 50, 2, 2}};
    const std::string pc1 = G::DataDir + "P.PC1";
    // The file must be there before the window opens, because the loads are read at that moment.
    kalfiles::writeSlabLoads(pc1, stored);
    auto& w = open(Graphik::Loads);
    EXPECT_EQ(BasLoad::SlabLoads, stored);
    // Reading the project is no change; the flag rises with the first load entered.
    EXPECT_FALSE(G::NetChanged);
    w.enterMouseMode(DataEditing::PointLoad);
    QTest::mouseClick(w.view(), Qt::LeftButton, {}, pixel(1, 1));
    ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), 2u);
    EXPECT_TRUE(G::NetChanged);
    // Triggers the menu item's own action, so saving takes the path a user's click would take.
    w.item("mnuFileSave")->action()->trigger();
    EXPECT_FALSE(G::NetChanged);
    // Read back from disk and not from the globals, so this shows what was really written. The new
    // load stands after the stored one and uses the column type already there.
    const kalfiles::SlabLoads saved = kalfiles::readSlabLoads(pc1);
    ASSERT_EQ(saved.PointLoads.size(), 2u);
    EXPECT_EQ(saved.PointLoads[1], (kalfiles::PointLoad{1, 75, 1, 1}));
}

}  // namespace
