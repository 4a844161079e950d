// The net as the pictures draw it: its reference lines and points with its
// border where the plot parameters have them (in plan, in contours and in a
// turned view), and the element groups added over a picture in plan; the
// program as main starts it, the plot-parameter dialog driven as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "files/codecs/fe_net_file.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

// The program as main starts it: the common start-up with its real dialogs.
QApplication& app() { return graphicProgramApp(); }

constexpr float kLineY = 4.0f;                    // the reference line across the raft
constexpr float kPointX = 6.0f, kPointY = 4.0f;   // and a reference point on it

// The calculated raft with its net's sides classified and a reference line
// along y = 4 m and a reference point at (6, 4), written through the net codec.
const fs::path& raftWithReferences() {
    static const fs::path dir = [] {
        const fs::path d = calculatedExample("raft", "RAFT");
        if (d.empty()) return d;
        const std::string path = (d / "RAFT.PL6").string();
        kalfiles::FeNetData net = kalfiles::readFeNet(path);
        std::map<std::pair<int32_t, int32_t>, std::pair<size_t, int>> first;
        auto at = [&](int32_t n) { return net.nodes[static_cast<size_t>(n) - 1]; };
        for (size_t e = 0; e < net.elements.size(); ++e) {
            FElementType& el = net.elements[e];
            const int t = static_cast<int>(el.Type);
            for (int k = 1; k <= t; ++k) {
                const int32_t a = el.Node[k], b = el.Node[k == t ? 1 : k + 1];
                const auto [it, fresh] = first.try_emplace({std::min(a, b), std::max(a, b)}, e, k);
                if (fresh) {
                    el.Side[k] = 1;  // outer until a second element shares it
                } else {
                    el.Side[k] = 32;
                    net.elements[it->second.first].Side[it->second.second] = 8;
                }
            }
        }
        for (FElementType& el : net.elements) {
            const int t = static_cast<int>(el.Type);
            for (int k = 1; k <= t; ++k) {
                const SinglePoint a = at(el.Node[k]), b = at(el.Node[k == t ? 1 : k + 1]);
                if (a.Y == kLineY && b.Y == kLineY) el.Side[k] |= 4;
                if (a.X == kPointX && a.Y == kPointY) el.Side[k] |= 2;
            }
        }
        kalfiles::writeFeNet(path, net);
        return d;
    }();
    return dir;
}

using Segment = std::array<int32_t, 4>;
std::set<Segment> segments(gdi::HMETAFILE mf) {
    std::set<Segment> out;
    int32_t cx = 0, cy = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        const std::string f = gdi::MetaFunctionName(c.function);
        if (c.params.size() < 2) continue;
        if (f == "MoveTo") cx = c.params[0], cy = c.params[1];
        if (f == "LineTo") {
            Segment s = {cx, cy, c.params[0], c.params[1]};
            if (std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1])) s = {s[2], s[3], s[0], s[1]};
            out.insert(s);
            cx = c.params[0], cy = c.params[1];
        }
    }
    return out;
}
int countOf(gdi::HMETAFILE mf, const std::string& function) {
    int n = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) n += gdi::MetaFunctionName(c.function) == function;
    return n;
}

// Where the drawing layer puts a point of the slab in the current view.
std::array<double, 2> drawnAt(double x, double y) {
    VORNAGraphicClass g;
    float gx = 0, gy = 0;
    g.LocalToGlobal(static_cast<float>(x), static_cast<float>(y), gx, gy);
    const double f = 100.0 * VORNAGraphicClass::AdjustmentFactor();
    double px = gx, py = gy, pz = 0;
    g.RotationPt(px, py, pz);
    return {px * f, py * f};
}

class NetDrawing : public ::testing::Test {
protected:
    QApplication& qapp = app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    std::unique_ptr<MDIGraphic> open() {
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1200, 800);
        w->show();
        if (raftWithReferences().empty() || !w->openProject((raftWithReferences() / "RAFT.PO1").string()))
            return nullptr;
        return w;
    }
    // The plot-parameter dialog: the net and the reference lines ticked as asked, then OK (which redraws).
    void plotParameters(MDIGraphic& w, bool net, bool references) {
        choices.onDialog("frmPlotPar", [net, references](QDialog& d) {
            for (QCheckBox* b : d.findChildren<QCheckBox*>()) {
                const QString t = b->text();
                if ((t == QString::fromUtf8("إظهار شبكة العناصر المحددة") && b->isChecked() != net) ||
                    (t == QString::fromUtf8("إظهار النقط والخطوط مرجعية") && b->isChecked() != references))
                    b->click();
            }
            if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
        });
        vorna_test::clickAction(w, "mnuPlotParameter");
    }
    void TearDown() override {
        graphics::page::plotParameters().DrawFENet = true;
        graphics::page::plotParameters().ReferenceLines = true;
    }
};

// The segments of the reference line as the current view draws them: the
// element sides along y = 4 from x = 0 to 12 m in steps of 0.5 m.
std::set<Segment> referenceSegments() {
    std::set<Segment> out;
    for (int i = 0; i < 24; ++i) {
        const auto a = drawnAt(0.5 * i, kLineY), b = drawnAt(0.5 * (i + 1), kLineY);
        Segment s = {static_cast<int32_t>(std::lround(a[0])), static_cast<int32_t>(std::lround(a[1])),
                     static_cast<int32_t>(std::lround(b[0])), static_cast<int32_t>(std::lround(b[1]))};
        if (std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1])) s = {s[2], s[3], s[0], s[1]};
        out.insert(s);
    }
    return out;
}
// How many of the wanted segments a picture holds, one device unit of rounding allowed.
int found(const std::set<Segment>& picture, const std::set<Segment>& wanted) {
    int n = 0;
    for (const Segment& w : wanted)
        n += std::any_of(picture.begin(), picture.end(), [&](const Segment& s) {
            for (int k = 0; k < 4; ++k)
                if (std::abs(s[static_cast<size_t>(k)] - w[static_cast<size_t>(k)]) > 1) return false;
            return true;
        });
    return n;
}

}  // namespace

// Without the net's inner lines, the line along y = 4 is there only as a
// reference line: drawn with the switch on, gone with it off; its point's box
// goes with it.
TEST_F(NetDrawing, DrawnWithTheBorderInPlanAndInContours) {
    auto w = open();
    ASSERT_TRUE(w);
    for (int kind : {3, 2}) {
        SCOPED_TRACE(kind);
        plotParameters(*w, false, true);
        choices.clear();
        choices.answer("عزوم mx");
        w->ShowGraphicKind(kind);
        ASSERT_EQ(w->state.GraphicType, kind);
        ASSERT_EQ(w->ControlInitGraphic, 1);
        const std::set<Segment> wanted = referenceSegments();
        EXPECT_EQ(found(segments(w->view.MetafileHandle), wanted), 24) << "the reference line";
        const int boxes = countOf(w->view.MetafileHandle, "Polygon");
        w->frmGraphiK->render().save(QString::fromStdString(
            (fs::temp_directory_path() / ("graphics_reference_lines_" + std::to_string(kind) + ".png")).string()));
        plotParameters(*w, false, false);
        ASSERT_FALSE(graphics::page::plotParameters().ReferenceLines);
        EXPECT_EQ(found(segments(w->view.MetafileHandle), wanted), 0) << "switched off";
        if (kind == 3) {
            EXPECT_EQ(countOf(w->view.MetafileHandle, "Polygon"), boxes - 4) << "a box at each element's corner there";
        }
    }
}

// The turned view of the isometric result: the reference line lies on the
// slab's plane (z = 0) as the view turns it; the contact pressure's surface
// (86 to 140 kN/m2) stands clear of it.
TEST_F(NetDrawing, DrawnInATurnedView) {
    auto w = open();
    ASSERT_TRUE(w);
    plotParameters(*w, false, true);
    choices.clear();
    choices.answer("ضغوط التلامس q");
    w->ShowGraphicKind(1);
    ASSERT_EQ(w->state.GraphicType, 1);
    ASSERT_NE(VORNAGraphicClass::x_Rotation, 0) << "a turned view";
    const std::set<Segment> wanted = referenceSegments();
    EXPECT_EQ(found(segments(w->view.MetafileHandle), wanted), 24);
    plotParameters(*w, false, false);
    EXPECT_EQ(found(segments(w->view.MetafileHandle), wanted), 0);
}

// The element groups added over a contour picture in plan: each element
// filled with its group's colour (one polygon per element of the 24 x 16 net).
TEST_F(NetDrawing, ElementGroupsAddedInPlan) {
    auto w = open();
    ASSERT_TRUE(w);
    choices.answer("عزوم mx");
    w->ShowGraphicKind(2);
    ASSERT_EQ(w->state.GraphicType, 2);
    const int alone = countOf(w->view.MetafileHandle, "Polygon");
    choices.clear();
    choices.answer(std::vector<std::string>{"نماذج العناصر"});
    vorna_test::clickAction(*w, "mnuAddData");
    EXPECT_TRUE(choices.unknown.empty());
    ASSERT_EQ(w->state.AddedDataLayers, (std::vector<int32_t>{35}));
    EXPECT_TRUE(w->statusText().isEmpty()) << w->statusText().toStdString();
    EXPECT_GE(countOf(w->view.MetafileHandle, "Polygon"), alone + 24 * 16);
}
