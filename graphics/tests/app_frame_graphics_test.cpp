// A calculated plane frame and wall plate drawn by the program as main starts
// it: the deformed structure, the member diagrams and the supports lie in the
// structure's plane (x across the page, y up the page).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/fe_net_file.h"
#include "graphics/app/graphic_start.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_dialogs.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/page/gui/page_windows.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

// The program as main starts it: the common start-up with its real dialogs.
QApplication& app() { return graphicProgramApp(); }

const fs::path& frame() {
    static const fs::path dir = calculatedExample("plane_frame", "FRAME");
    return dir;
}
const fs::path& wall() {
    static const fs::path dir = calculatedExample("wall_plate", "WALL");
    return dir;
}

// One value per node and line, node 1 first.
std::vector<double> nodeValues(const fs::path& p) {
    std::vector<double> v{0.0};
    std::ifstream f(p);
    for (double x; f >> x;) v.push_back(x);
    return v;
}

struct Segment {
    double x1, y1, x2, y2;
};
// The lines of a recorded picture (each MoveTo with the LineTo after it), in metres of the drawing.
std::vector<Segment> segments(gdi::HMETAFILE mf) {
    const double unit = 100.0 * VORNAGraphicClass::AdjustmentFactor();
    std::vector<Segment> out;
    double px = 0, py = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        const std::string f = gdi::MetaFunctionName(c.function);
        if ((f != "LineTo" && f != "MoveTo") || c.params.size() < 2) continue;
        const double x = c.params[0] / unit, y = c.params[1] / unit;
        if (f == "LineTo") out.push_back({px, py, x, y});
        px = x, py = y;
    }
    return out;
}
// The picture's coordinates are whole device units: half a unit off at most, and a little rounding.
double tolerance() { return 1.5 / (100.0 * VORNAGraphicClass::AdjustmentFactor()); }
bool drawn(const std::vector<Segment>& s, double x1, double y1, double x2, double y2) {
    const double t = tolerance();
    auto near = [t](double a, double b) { return std::fabs(a - b) <= t; };
    return std::any_of(s.begin(), s.end(), [&](const Segment& g) {
        return (near(g.x1, x1) && near(g.y1, y1) && near(g.x2, x2) && near(g.y2, y2)) ||
               (near(g.x1, x2) && near(g.y1, y2) && near(g.x2, x1) && near(g.y2, y1));
    });
}

class PlaneStructures : public ::testing::Test {
protected:
    QApplication& qapp = app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    // A window as main makes it, with the project open.
    std::unique_ptr<MDIGraphic> open(const fs::path& dir, const std::string& proda) {
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1200, 800);
        w->show();
        if (dir.empty() || !w->openProject((dir / (proda + ".PO1")).string())) return nullptr;
        return w;
    }
    void save(MDIGraphic& w, const std::string& name) {
        w.frmGraphiK->render().save(QString::fromStdString((fs::temp_directory_path() / name).string()));
    }
};

}  // namespace

// The deformed frame: each member from its displaced start to its displaced
// end, x + s u and y + s v, with s the largest ordinate (item 18, mm of paper
// x the drawing scale) over the largest displacement |d| = 100 sqrt(u^2 + v^2) cm.
TEST_F(PlaneStructures, TheFrameDeformsInItsPlane) {
    ASSERT_FALSE(frame().empty());
    auto w = open(frame(), "FRAME");
    ASSERT_TRUE(w);
    choices.answer(std::vector<std::string>{});
    w->ShowGraphicKind(12);
    ASSERT_EQ(w->state.GraphicType, 12);
    EXPECT_EQ(w->state.ResultTitle, "التشوه في الإطار Delta");
    EXPECT_TRUE(w->statusText().isEmpty()) << w->statusText().toStdString();
    save(*w, "graphics_frame_deformed.png");

    const kalfiles::FeNetData net = kalfiles::readFeNet((frame() / "FRAME.PL6").string());
    const std::vector<double> v = nodeValues(frame() / "FRAME.PH1"), u = nodeValues(frame() / "FRAME.U_x");
    ASSERT_EQ(u.size(), net.nodes.size() + 1);
    ASSERT_EQ(v.size(), net.nodes.size() + 1);
    double largest = 0;
    for (size_t k = 1; k < u.size(); ++k) largest = std::max(largest, 100 * std::hypot(u[k], v[k]));
    ASSERT_GT(largest, 0.05) << "the sway of about 0.8 mm";
    const double s = graphics::page::pageDrawingSettings().ordinate[18] * w->view.DrawingScale / largest;
    auto at = [&](int32_t k, double& x, double& y) {
        x = net.nodes[static_cast<size_t>(k) - 1].X + s * 100 * u[static_cast<size_t>(k)];
        y = net.nodes[static_cast<size_t>(k) - 1].Y + s * 100 * v[static_cast<size_t>(k)];
    };
    const kalfiles::BeamElementFileData members =
        kalfiles::readBeamElements((frame() / "FRAME.GL2").string(), kalfiles::BeamElementExtent::Elements);
    ASSERT_EQ(members.elements.size(), 14u) << "4 + 6 + 4 members";
    const std::vector<Segment> lines = segments(w->view.MetafileHandle);
    int offPlane = 0;
    for (const kalfiles::BeamElementRecord& m : members.elements) {
        double x1, y1, x2, y2;
        at(m.node1, x1, y1);
        at(m.node2, x2, y2);
        EXPECT_TRUE(drawn(lines, x1, y1, x2, y2)) << "member " << m.node1 << "-" << m.node2 << " at (" << x1 << ", "
                                                  << y1 << ") - (" << x2 << ", " << y2 << ")";
        offPlane += !drawn(lines, x1, y1, x2, y2);
    }
    EXPECT_EQ(offPlane, 0);
    // The net's nodes off the members carry no displacement: no side of the net
    // is drawn from a moved member node to such a node.
    std::vector<bool> onMember(net.nodes.size() + 1, false);
    for (const kalfiles::BeamElementRecord& m : members.elements)
        onMember[static_cast<size_t>(m.node1)] = onMember[static_cast<size_t>(m.node2)] = true;
    int dragged = 0;
    for (const FElementType& e : net.elements)
        for (int k = 1; k <= static_cast<int>(e.Type); ++k) {
            const int32_t a = e.Node[k], b = e.Node[k == static_cast<int>(e.Type) ? 1 : k + 1];
            for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, a}}) {
                if (!onMember[static_cast<size_t>(p)] || onMember[static_cast<size_t>(q)]) continue;
                double x1, y1;
                at(p, x1, y1);
                const SinglePoint rest = net.nodes[static_cast<size_t>(q) - 1];
                if (std::hypot(x1 - net.nodes[static_cast<size_t>(p) - 1].X, y1 - net.nodes[static_cast<size_t>(p) - 1].Y) >
                    3 * tolerance())
                    dragged += drawn(lines, x1, y1, rest.X, rest.Y);
            }
        }
    EXPECT_EQ(dragged, 0);
    // The column tops stand at the frame's height, moved along the sway: the top
    // of the left column (node 29 at (0, 4)) by s u to the right.
    ASSERT_NEAR(net.nodes[28].Y, 4.0, 1e-6);
    double tx, ty;
    at(29, tx, ty);
    EXPECT_GT(tx - net.nodes[28].X, 10 * tolerance()) << "the sway is seen on the sheet";
    EXPECT_NEAR(ty, 4.0, 0.5 * (tx - net.nodes[28].X)) << "the column top moves mostly sideways";
    // The members themselves are drawn over it where they stand.
    EXPECT_TRUE(drawn(lines, 0.15, 0.0, 0.15, 4.0) || drawn(lines, -0.15, 0.0, -0.15, 4.0))
        << "the left column as a band of its width";

    // The deformation as vectors: at each moved node an arrow from the node to
    // its displaced place, s with ordinate item 17.
    choices.clear();
    choices.answer(std::vector<std::string>{});
    w->ShowGraphicKind(11);
    EXPECT_EQ(w->state.GraphicType, 11);
    EXPECT_TRUE(w->statusText().isEmpty()) << w->statusText().toStdString();
    const double sv = graphics::page::pageDrawingSettings().ordinate[17] * w->view.DrawingScale / largest;
    const std::vector<Segment> arrows = segments(w->view.MetafileHandle);
    for (const int32_t k : {29, 32, 35}) {
        const SinglePoint p = net.nodes[static_cast<size_t>(k) - 1];
        EXPECT_TRUE(drawn(arrows, p.X, p.Y, p.X + sv * 100 * u[static_cast<size_t>(k)],
                          p.Y + sv * 100 * v[static_cast<size_t>(k)]))
            << "node " << k;
    }
}

// The member diagrams in the frame's plane: the beam's bending moments laid
// off across it, F s with s = ordinate item 13 x the drawing scale / largest |Mb|.
TEST_F(PlaneStructures, TheMemberDiagramsLieInTheFramesPlane) {
    ASSERT_FALSE(frame().empty());
    auto w = open(frame(), "FRAME");
    ASSERT_TRUE(w);
    choices.answer("عزوم الانحناء-كمرات Mb");
    w->ShowGirderResults(1);
    ASSERT_EQ(w->state.GraphicType, 24);
    EXPECT_TRUE(w->statusText().isEmpty()) << w->statusText().toStdString();
    // ".GH1": count, then per member I, J, N, Mb at I, Mb at J, Qs at I, Qs at J.
    std::ifstream f(frame() / "FRAME.GH1");
    int n = 0;
    f >> n;
    ASSERT_EQ(n, 14);
    struct Member { int i, j; double m1, m2; };
    std::vector<Member> m;
    double largest = 0;
    for (int k = 0; k < n; ++k) {
        Member r{};
        double normal, q1, q2;
        f >> r.i >> r.j >> normal >> r.m1 >> r.m2 >> q1 >> q2;
        largest = std::max({largest, std::fabs(r.m1), std::fabs(r.m2)});
        m.push_back(r);
    }
    const kalfiles::FeNetData net = kalfiles::readFeNet((frame() / "FRAME.PL6").string());
    const double s = graphics::page::pageDrawingSettings().ordinate[13] * w->view.DrawingScale / largest;
    const std::vector<Segment> lines = segments(w->view.MetafileHandle);
    int checked = 0;
    for (const Member& r : m) {
        const SinglePoint a = net.nodes[static_cast<size_t>(r.i) - 1], b = net.nodes[static_cast<size_t>(r.j) - 1];
        if (a.Y != 4.0f || b.Y != 4.0f) continue;  // the beam: its ordinates point down the page for positive Mb
        EXPECT_TRUE(drawn(lines, a.X, a.Y - s * r.m1, b.X, b.Y - s * r.m2)) << r.i << "-" << r.j;
        ++checked;
    }
    EXPECT_EQ(checked, 6);
    save(*w, "graphics_frame_moments.png");
}

// A girder-force layer added over another force stays when that same force
// is drawn next: it is then the picture itself and is drawn once.
TEST_F(PlaneStructures, AGirderForceLayerEqualToThePictureIsDrawnOnce) {
    ASSERT_FALSE(frame().empty());
    const UnitSettings units = unitSettings();
    const NumberFormats formats = numberFormats();
    struct Family {
        const char* name;
        UnitSettings units;
        bool coarse;
    };
    const Family families[] = {
        {"SI", ClsKalder::DefaultUnits(), false},
        {"cm", UnitSettings{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"}, false},
        {"ft", UnitSettings{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"}, false},
        {"0", ClsKalder::DefaultUnits(), true},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.name);
        unitSettings() = family.units;
        numberFormats() = NumberFormats::defaults();
        if (family.coarse)
            for (std::string& n : numberFormats().format) n = "0";
        auto w = open(frame(), "FRAME");
        ASSERT_TRUE(w);
        auto records = [&] {
            int n = 0;
            for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle)) {
                const std::string f = gdi::MetaFunctionName(c.function);
                n += f == "LineTo" || f == "TextOut" || f == "Polygon";
            }
            return n;
        };
        auto draw = [&](const char* force) {
            choices.clear();
            choices.answer(force);
            w->ShowGirderResults(1);
            EXPECT_EQ(w->state.GraphicType, 24);
            EXPECT_TRUE(w->statusText().isEmpty()) << w->statusText().toStdString();
            return records();
        };
        ASSERT_EQ(w->state.AddedDataLayers, (std::vector<int32_t>{47}));
        const int moments = draw("عزوم الانحناء-كمرات Mb");
        const int shear = draw("قوى القص-كمرات Qs");
        choices.clear();
        choices.answer(std::vector<std::string>{"نظام كمري", "عزوم الانحناء-كمرات Mb"});
        vorna_test::clickAction(*w, "mnuAddData");
        EXPECT_TRUE(choices.unknown.empty());
        ASSERT_EQ(w->state.AddedDataLayers, (std::vector<int32_t>{47, 49}));
        EXPECT_GT(records(), shear) << "the moments over the shear forces";
        EXPECT_EQ(draw("عزوم الانحناء-كمرات Mb"), moments) << "the moments once";
    }
    unitSettings() = units;
    numberFormats() = formats;
}

// The wall's ".PH1" holds its deflection downward: the deformed wall sags.
TEST_F(PlaneStructures, TheWallSagsInItsPlane) {
    ASSERT_FALSE(wall().empty());
    auto w = open(wall(), "WALL");
    ASSERT_TRUE(w);
    choices.answer(std::vector<std::string>{});
    w->ShowGraphicKind(12);
    ASSERT_EQ(w->state.GraphicType, 12);
    EXPECT_EQ(w->state.ResultTitle, "التشوه في الحائط Delta");
    EXPECT_TRUE(w->statusText().isEmpty()) << w->statusText().toStdString();
    save(*w, "graphics_wall_deformed.png");
    const kalfiles::FeNetData net = kalfiles::readFeNet((wall() / "WALL.PL6").string());
    const std::vector<double> down = nodeValues(wall() / "WALL.PH1"), u = nodeValues(wall() / "WALL.U_x");
    ASSERT_EQ(down.size(), net.nodes.size() + 1);
    double largest = 0;
    size_t deepest = 1;
    for (size_t k = 1; k < u.size(); ++k) {
        largest = std::max(largest, 100 * std::hypot(u[k], down[k]));
        if (down[k] > down[deepest]) deepest = k;
    }
    ASSERT_GT(down[deepest], 0) << "the wall deflects downward";
    const double s = graphics::page::pageDrawingSettings().ordinate[18] * w->view.DrawingScale / largest;
    const double x = net.nodes[deepest - 1].X + s * 100 * u[deepest];
    const double y = net.nodes[deepest - 1].Y - s * 100 * down[deepest];
    const double t = tolerance();
    int ends = 0;
    for (const Segment& g : segments(w->view.MetafileHandle))
        ends += (std::fabs(g.x1 - x) <= t && std::fabs(g.y1 - y) <= t) + (std::fabs(g.x2 - x) <= t && std::fabs(g.y2 - y) <= t);
    EXPECT_GE(ends, 2) << "the sides at the deepest node end at (" << x << ", " << y << "), below its place";
}

// The supports graphic in the frame's plane: the members of ".GL1" drawn as
// bands of their group's width b, edges at +-b/2 beside the member's axis.
TEST_F(PlaneStructures, TheSupportsGraphicShowsTheMembers) {
    ASSERT_FALSE(frame().empty());
    auto w = open(frame(), "FRAME");
    ASSERT_TRUE(w);
    choices.answer("شروط حدية");
    w->ShowGraphicKind(17);
    ASSERT_EQ(w->state.GraphicType, 17);
    EXPECT_TRUE(w->statusText().isEmpty()) << w->statusText().toStdString();
    ASSERT_TRUE(graphics::page::plotParameters().DrawGirderThickness);
    const kalfiles::FeNetData net = kalfiles::readFeNet((frame() / "FRAME.PL6").string());
    const kalfiles::BeamFileData beams = kalfiles::readBeams((frame() / "FRAME.GL1").string());
    ASSERT_EQ(beams.beams.size(), 3u) << "two columns and the beam";
    const std::vector<Segment> lines = segments(w->view.MetafileHandle);
    for (const kalfiles::BeamRecord& b : beams.beams) {
        const SinglePoint s = net.nodes[static_cast<size_t>(b.nodeStart) - 1], e = net.nodes[static_cast<size_t>(b.nodeEnd) - 1];
        const double h = beams.groups.at(static_cast<size_t>(b.type) - 1).Width / 2;
        const double L = std::hypot(e.X - s.X, e.Y - s.Y), nx = -(e.Y - s.Y) / L, ny = (e.X - s.X) / L;
        for (const double side : {-1.0, 1.0})
            EXPECT_TRUE(drawn(lines, s.X + side * h * nx, s.Y + side * h * ny, e.X + side * h * nx, e.Y + side * h * ny))
                << "member " << b.nodeStart << "-" << b.nodeEnd << " side " << side;
    }
    save(*w, "graphics_frame_supports_members.png");
}

// The members' bands filled with the fill colour of their group (fill item
// 25 + group), also the user's own colour; with "تلوين الكمرات" switched off
// in the plot-parameter dialog the bands are drawn open.
TEST_F(PlaneStructures, TheMemberBandsAreFilledWithTheirGroupsColour) {
    ASSERT_FALSE(frame().empty());
    const kalfiles::BeamFileData beams = kalfiles::readBeams((frame() / "FRAME.GL1").string());
    ASSERT_FALSE(beams.beams.empty());
    std::set<int> groups;
    for (const kalfiles::BeamRecord& b : beams.beams) groups.insert(b.type);
    graphics::DrawingSettings& d = graphics::drawingSettings();
    const graphics::DrawingSettings kept = d;
    const graphics::page::PlotParameters keptPlot = graphics::page::plotParameters();
    const auto brushes = [](gdi::HMETAFILE mf) {
        std::set<uint32_t> b;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
            if (gdi::MetaFunctionName(c.function) == "CreateBrush" && c.params.size() > 1)
                b.insert(static_cast<uint32_t>(c.params[1]) & 0xFFFFFF);
        return b;
    };
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own colours" : "shipped colours");
        auto w = open(frame(), "FRAME");
        ASSERT_TRUE(w);
        // the window has read the stored colours; the user's own ones over them
        if (own)
            for (int g : groups) d.PaintColor.at(static_cast<size_t>(25 + g)) = 0x102030 + g;
        ASSERT_TRUE(graphics::page::plotParameters().ColorGirder);
        choices.clear();
        choices.answer("شروط حدية");
        w->ShowGraphicKind(17);
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        std::set<uint32_t> filled = brushes(w->view.MetafileHandle);
        for (int g : groups)
            EXPECT_TRUE(filled.count(static_cast<uint32_t>(d.PaintColor.at(static_cast<size_t>(25 + g))) & 0xFFFFFF))
                << "group " << g << " filled with fill item " << 25 + g;
        // switched off in the dialog, as a user does
        bool shown = false;
        choices.onDialog("frmPlotPar", [&](QDialog& dialog) {
            auto& f = static_cast<graphics::page::FrmPlotPar&>(dialog);
            shown = true;
            f.checks[graphics::page::ChkColorGirder]->click();
            f.CmdOK->click();
        });
        vorna_test::clickAction(*w, "mnuPlotParameter");
        ASSERT_TRUE(shown);
        ASSERT_EQ(w->ControlInitGraphic, 1);
        filled = brushes(w->view.MetafileHandle);
        for (int g : groups)
            EXPECT_FALSE(filled.count(static_cast<uint32_t>(d.PaintColor.at(static_cast<size_t>(25 + g))) & 0xFFFFFF))
                << "group " << g << " open";
        graphics::page::plotParameters() = keptPlot;
        d = kept;
    }
}
