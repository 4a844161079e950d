// Pictures of calculated examples chosen from the Draw menu as a user does, in
// SI, SI with cm, feet and kips and with the coarse number format "0": the
// soil planes of the plane dialog and the deformed soil mesh, the net under
// the pictures, the reactions' message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "graphics/app/graphic_start.h"
#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/results/result_graphics.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/tests/unit_families.h"
#include "graphics/tests/soil_results_project.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

struct KeptSettings {
    const UnitSettings units = unitSettings();
    const NumberFormats formats = numberFormats();
    ~KeptSettings() {
        unitSettings() = units;
        numberFormats() = formats;
    }
};

#ifdef VORNASOLVER
fs::path layeredRaftWithSoilResults() { return gtest_support::layeredRaftWithSoilResults("calc_soil_planes"); }
#endif

class SoilPlanes : public ::testing::Test {
protected:
    std::unique_ptr<MDIGraphic> window() {
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1400, 900);
        w->show();
        settle();
        return w;
    }
    QApplication& qapp = graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    KeptSettings kept;
    // The pictures in plan of the raft, each side of the net counted.
    void drawEveryPicture(MDIGraphic& w, const graphics::SlabNet& net);
};

// The enabled distance box of the dialog (the one of the option chosen).
QLineEdit* enabledBox(QDialog& d) {
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        if (e->isEnabled()) return e;
    return nullptr;
}

}  // namespace

#ifdef VORNASOLVER
// A vertical plane drawn at a typed distance, then chosen again with the
// dialog's OK and the distance left as the dialog shows it: the plane stays
// where it was typed, although the number format shows the distance rounded
// ("0" shows 2.63 m as 3); a distance typed anew moves it.
TEST_F(SoilPlanes, ADistanceLeftAsShownKeepsItsPlane) {
    const fs::path dir = layeredRaftWithSoilResults();
    ASSERT_FALSE(dir.empty());
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
        const graphics::SlabNet& net = w->project()->nets.at(1);
        for (int plane : {3, 4}) {
            SCOPED_TRACE(plane);
            const bool xz = plane == 3;
            // a distance with more digits than any format shows, in the length unit
            const double metres = (xz ? (net.Ymin + net.Ymax) / 2 : (net.Xmin + net.Xmax) / 2) + 0.1234567;
            std::ostringstream typed;
            typed.precision(9);
            typed << metres * f.units.Unit_Length1Factor;
            choices.clear();
            choices.onDialog("frmChoosePlane", [&](QDialog& d) {
                d.findChild<QRadioButton*>(xz ? "optSelectItem(2)" : "optSelectItem(3)")->click();
                QLineEdit* at = enabledBox(d);
                ASSERT_NE(at, nullptr);
                at->setText(QString::fromStdString(typed.str()));
                d.findChild<QPushButton*>("CmdOK")->click();
            });
            vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
            settle();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            ASSERT_EQ(w->state.ChosenPlane, plane);
            const float stored = xz ? w->state.PlaneY : w->state.PlaneX;
            EXPECT_NEAR(stored, metres, 1e-5 * std::fabs(metres));
            // again, OK with the distance as shown
            std::string shown;
            choices.clear();
            choices.onDialog("frmChoosePlane", [&](QDialog& d) {
                QLineEdit* at = enabledBox(d);
                ASSERT_NE(at, nullptr);
                shown = at->text().toStdString();
                d.findChild<QPushButton*>("CmdOK")->click();
            });
            vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
            settle();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            EXPECT_EQ(shown, BasUnits::FormatValue(stored * f.units.Unit_Length1Factor, numberFormats().format[8]));
            EXPECT_EQ(w->state.ChosenPlane, plane);
            EXPECT_EQ(xz ? w->state.PlaneY : w->state.PlaneX, stored) << "shown as " << shown;
            // a distance typed anew moves the plane
            const double moved = metres - 0.5;
            choices.clear();
            choices.onDialog("frmChoosePlane", [&](QDialog& d) {
                QLineEdit* at = enabledBox(d);
                ASSERT_NE(at, nullptr);
                at->setText(QString::number(moved * f.units.Unit_Length1Factor, 'g', 9));
                d.findChild<QPushButton*>("CmdOK")->click();
            });
            vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
            settle();
            EXPECT_NEAR(xz ? w->state.PlaneY : w->state.PlaneX, moved, 1e-5 * std::fabs(moved));
        }
    }
}
#endif

namespace {

using Segment = std::array<int32_t, 4>;
Segment ordered(Segment s) {
    if (std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1])) s = {s[2], s[3], s[0], s[1]};
    return s;
}
// Every line of a recording, end points ordered, with how often it is drawn.
std::map<Segment, int> drawnLines(gdi::HMETAFILE mf) {
    std::map<Segment, int> out;
    int32_t cx = 0, cy = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        const std::string f = gdi::MetaFunctionName(c.function);
        if (f == "MoveTo" && c.params.size() >= 2) cx = c.params[0], cy = c.params[1];
        if (f == "LineTo" && c.params.size() >= 2) {
            ++out[ordered({cx, cy, c.params[0], c.params[1]})];
            cx = c.params[0], cy = c.params[1];
        }
        if (f == "Polyline" && c.params.size() >= 4)
            for (size_t i = 2; i + 1 < c.params.size(); i += 2)
                ++out[ordered({c.params[i - 2], c.params[i - 1], c.params[i], c.params[i + 1]})];
    }
    return out;
}
// Where the drawing layer puts a point of the slab in the current view.
std::array<int32_t, 2> drawnAt(double x, double y) {
    VORNAGraphicClass g;
    float gx = 0, gy = 0;
    g.LocalToGlobal(static_cast<float>(x), static_cast<float>(y), gx, gy);
    const double f = 100.0 * VORNAGraphicClass::AdjustmentFactor();
    double px = gx, py = gy, pz = 0;
    g.RotationPt(px, py, pz);
    return {static_cast<int32_t>(std::lround(px * f)), static_cast<int32_t>(std::lround(py * f))};
}

// How many sides of the net a recording draws twice, and how many of those
// it should draw (the border, the inner sides with the net on) it leaves out.
struct SideCount {
    int sides = 0, twice = 0, missing = 0;
};
SideCount countSides(const graphics::SlabNet& net, gdi::HMETAFILE mf, bool inner) {
    const std::map<Segment, int> lines = drawnLines(mf);
    SideCount out;
    std::set<Segment> seen;
    std::map<Segment, int> uses;  // elements a side belongs to: 1 on the border
    std::vector<std::pair<Segment, Segment>> all;
    for (int32_t e = 1; e <= net.NE; ++e) {
        const FElementType& el = net.FElement[static_cast<size_t>(e)];
        const int t = static_cast<int>(el.Type);
        for (int k = 1; k <= t; ++k) {
            const int32_t a = el.Node[k], b = el.Node[k == t ? 1 : k + 1];
            const auto p = drawnAt(net.XGriD[static_cast<size_t>(a)], net.YGriD[static_cast<size_t>(a)]);
            const auto q = drawnAt(net.XGriD[static_cast<size_t>(b)], net.YGriD[static_cast<size_t>(b)]);
            ++uses[ordered({p[0], p[1], q[0], q[1]})];
        }
    }
    for (const auto& [s, n] : uses) {
        ++out.sides;
        int drawn = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int ex = -1; ex <= 1; ++ex)
                    for (int ey = -1; ey <= 1; ++ey) {
                        const auto it = lines.find({s[0] + dx, s[1] + dy, s[2] + ex, s[3] + ey});
                        if (it != lines.end()) drawn += it->second;
                    }
        out.twice += drawn > 1;
        out.missing += drawn == 0 && (inner || n == 1);
    }
    return out;
}

}  // namespace

#ifdef VORNASOLVER
// The raft's pictures in plan, data and results: every side of its net is
// drawn once (the border always, the inner sides with the net on), with the
// element groups filled or not.
TEST_F(SoilPlanes, EveryNetSideIsDrawnOnce) {
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    const graphics::page::PlotParameters keptPlot = graphics::page::plotParameters();
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
        const graphics::SlabNet& net = w->project()->nets.at(1);
        drawEveryPicture(*w, net);
    }
    graphics::page::plotParameters() = keptPlot;
}

void SoilPlanes::drawEveryPicture(MDIGraphic& window, const graphics::SlabNet& net) {
    MDIGraphic* w = &window;
    struct Picture {
        const char* menu;
        const char* item;  // "" when the entry draws without a list
    };
    for (const Picture& pic : {Picture{"mnuDrawGraphic(17)", "محاور س/ص"}, Picture{"mnuDrawGraphic(17)", "نماذج العناصر"},
                               Picture{"mnuDrawGraphic(17)", "تخانة البلاطة"}, Picture{"mnuDrawGraphic(3)", "عزوم mx"},
                               Picture{"mnuDrawGraphic(5)", "عزوم mx"}, Picture{"mnuDrawGraphic(8)", ""}})
        for (bool inner : {true, false})
            for (bool fill : {true, false}) {
                SCOPED_TRACE(std::string(pic.menu) + " " + pic.item + (inner ? " net" : " border") +
                             (fill ? " filled" : ""));
                graphics::page::plotParameters().DrawFENet = inner;
                graphics::page::plotParameters().ColourElementgrup = fill;
                choices.clear();
                if (*pic.item) choices.answer(std::string(pic.item));
                vorna_test::clickAction(*w, pic.menu);
                settle();
                ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
                if (*pic.item) {
                    ASSERT_EQ(w->state.ResultTitle, pic.item);
                }
                const SideCount n = countSides(net, w->view.MetafileHandle, inner);
                EXPECT_GT(n.sides, 100);
                EXPECT_EQ(n.twice, 0) << "of " << n.sides << " sides";
                EXPECT_EQ(n.missing, 0) << "of " << n.sides << " sides";
            }
}
#endif

#ifdef VORNASOLVER
// The deformed soil mesh of the layered raft with displacements of our own at
// every node of a level (u, v, w, metres in the files, the level k = 0, 1, 2):
// each side of the plane's mesh is drawn from and to its corners moved by the
// value scale times the displacement in centimetres: in the xz-plane u along
// the line and w downward, in a horizontal plane u and v.
TEST_F(SoilPlanes, TheDeformedMeshMovesEveryCornerByItsDisplacement) {
    const fs::path dir = layeredRaftWithSoilResults();
    ASSERT_FALSE(dir.empty());
    auto level = [](int k) { return std::array<double, 3>{0.001 * (k + 1), -0.0005 * (k + 2), 0.002 * (k + 1)}; };
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    const graphics::GraphicProject& p = *w->project();
    const graphics::SlabNet& slab = p.nets.at(1);
    const int nz = p.list.NZSoilNet;
    ASSERT_GE(nz, 1);
    for (int k = 0; k <= nz; ++k)
        for (int c = 0; c < 3; ++c) {
            const std::string path = plat::findFileCaseInsensitive(
                (dir / ("LAYERED" + std::to_string(k) + std::array<const char*, 3>{".U_x", ".V_y", ".W_z"}[c])).string());
            ASSERT_FALSE(path.empty());
            std::ofstream out(path, std::ios::trunc);
            for (int32_t i = 1; i <= slab.NK; ++i) out << level(k)[static_cast<size_t>(c)] << "\n";
        }
    for (int plane : {3, 2}) {
        SCOPED_TRACE(plane);
        const int chosenLevel = 1;
        choices.clear();
        choices.onDialog("frmChoosePlane", [&](QDialog& d) {
            if (plane == 3) {
                d.findChild<QRadioButton*>("optSelectItem(2)")->click();
                enabledBox(d)->setText(QString::number((slab.Ymin + slab.Ymax) / 2));
            } else {
                d.findChild<QRadioButton*>("optSelectItem(1)")->click();
                d.findChild<QComboBox*>()->setCurrentIndex(chosenLevel);
            }
            d.findChild<QPushButton*>("CmdOK")->click();
        });
        vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        ASSERT_EQ(w->state.ChosenPlane, plane);
        const gres::ResultContext& c = gres::lastResultContext();
        const double s = c.view.ValueScale;
        ASSERT_GT(s, 0);
        // the level of a node: its depth in the vertical plane, the chosen level in plan
        auto levelOf = [&](int32_t node) {
            if (plane == 2) return chosenLevel;
            for (int i = 1; i <= nz + 1; ++i)
                if (std::fabs(c.net.YGriD[static_cast<size_t>(node)] - p.list.ZSoilNet[static_cast<size_t>(i)]) < 1e-4)
                    return i - 1;
            return -1;
        };
        auto moved = [&](int32_t node) {
            const int k = levelOf(node);
            EXPECT_GE(k, 0) << node;
            const auto d = level(k);
            const double along = d[0] * 100, across = plane == 3 ? -d[2] * 100 : d[1] * 100;
            return drawnAt(c.net.XGriD[static_cast<size_t>(node)] + s * along,
                           c.net.YGriD[static_cast<size_t>(node)] + s * across);
        };
        // the displacements move the corners visibly on the sheet
        const auto still = drawnAt(c.net.XGriD[1], c.net.YGriD[1]), shifted = moved(1);
        EXPECT_GT(std::abs(shifted[0] - still[0]) + std::abs(shifted[1] - still[1]), 20);
        const std::map<Segment, int> lines = drawnLines(w->view.MetafileHandle);
        int sides = 0, found = 0;
        for (int32_t e = 1; e <= c.net.NE; ++e) {
            const FElementType& el = c.net.FElement[static_cast<size_t>(e)];
            const int t = static_cast<int>(el.Type);
            for (int k = 1; k <= t; ++k) {
                if ((el.Side[k] & (1 | 4 | 8)) == 0) continue;
                const auto a = moved(el.Node[k]), b = moved(el.Node[k == t ? 1 : k + 1]);
                const Segment want = ordered({a[0], a[1], b[0], b[1]});
                ++sides;
                bool hit = false;
                for (const auto& [seg, n] : lines) {
                    bool near = true;
                    for (size_t q = 0; q < 4 && near; ++q) near = std::abs(seg[q] - want[q]) <= 1;
                    hit = hit || near;
                }
                found += hit;
            }
        }
        EXPECT_GT(sides, 10);
        EXPECT_EQ(found, sides);
    }
}
#endif

#ifdef VORNASOLVER
// The sprung raft's support reactions V with every value of their file 0: the
// values picture tells once that the reactions are not available, naming the
// reaction file, and shows the picture.
TEST_F(SoilPlanes, ReactionsOfOnlyZerosAreReportedWithTheirFile) {
    const fs::path dir = calculatedExample("sprung_raft", "SPRUNG");
    ASSERT_FALSE(dir.empty());
    const std::string h10 = plat::findFileCaseInsensitive((dir / "SPRUNG.H10").string());
    ASSERT_FALSE(h10.empty());
    std::string calculatedReactions;
    {
        std::ifstream in(h10);
        calculatedReactions.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        std::ofstream(h10, std::ios::trunc) << calculatedReactions;
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "SPRUNG.PO1").string()));
        // the reactions become all zero while the project is open
        const int32_t nk = w->project()->nets.at(1).NK;
        {
            std::ofstream out(h10, std::ios::trunc);
            for (int32_t i = 1; i <= nk; ++i) out << "0\n";
        }
        const size_t before = ui.messages().size();
        choices.clear();
        choices.answer(std::string("ردود الأفعال V"));
        vorna_test::clickAction(*w, "mnuDrawGraphic(3)");
        settle();
        EXPECT_EQ(w->state.ResultTitle, "ردود الأفعال V");
        EXPECT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        ASSERT_EQ(ui.messages().size(), before + 1);
        const std::string& text = ui.messages().back().text;
        EXPECT_EQ(text.rfind("ردود أفعال الركائز V غير متاحة!", 0), 0u) << text;
        EXPECT_NE(text.find(fs::path(h10).filename().string()), std::string::npos) << text;
    }
    std::ofstream(h10, std::ios::trunc) << calculatedReactions;
}
#endif

#ifdef VORNASOLVER
// Back from a vertical soil plane to the foundation, or to a soil level: the
// picture is drawn on the slab's net again, every node of it.
TEST_F(SoilPlanes, BackFromAVerticalPlaneThePictureIsOnTheSlab) {
    const fs::path dir = layeredRaftWithSoilResults();
    ASSERT_FALSE(dir.empty());
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
        const graphics::SlabNet& slab = w->project()->nets.at(1);
        for (int back : {1, 2}) {
            SCOPED_TRACE(back);
            choices.clear();
            choices.onDialog("frmChoosePlane", [&](QDialog& d) {
                d.findChild<QRadioButton*>("optSelectItem(2)")->click();
                enabledBox(d)->setText(QString::number((slab.Ymin + slab.Ymax) / 2 * f.units.Unit_Length1Factor));
                d.findChild<QPushButton*>("CmdOK")->click();
            });
            vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
            settle();
            ASSERT_EQ(w->state.ChosenPlane, 3);
            ASSERT_LT(gres::lastResultContext().net.NK, slab.NK) << "the plane's grid";
            choices.clear();
            choices.onDialog("frmChoosePlane", [&](QDialog& d) {
                d.findChild<QRadioButton*>(back == 1 ? "optSelectItem(0)" : "optSelectItem(1)")->click();
                d.findChild<QPushButton*>("CmdOK")->click();
            });
            choices.answer(back == 1 ? std::string("هبوط s") : std::string("الإجهادات في اتجاه ع Sigma_z"));
            vorna_test::clickAction(*w, "mnuDrawGraphic(3)");
            settle();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            EXPECT_EQ(w->state.ResultTitle, back == 1 ? "هبوط s" : "الإجهادات في اتجاه ع Sigma_z");
            EXPECT_EQ(w->state.ChosenPlane, back);
            const gres::ResultContext& c = gres::lastResultContext();
            EXPECT_EQ(c.net.NK, slab.NK);
            EXPECT_EQ(c.net.NE, slab.NE);
            EXPECT_EQ(c.net.NVisibleNodes, slab.NK);
            for (int32_t i = 1; i <= slab.NK && i <= c.net.NK; ++i) {
                EXPECT_EQ(c.net.XGriD[static_cast<size_t>(i)], slab.XGriD[static_cast<size_t>(i)]);
                EXPECT_EQ(c.net.YGriD[static_cast<size_t>(i)], slab.YGriD[static_cast<size_t>(i)]);
            }
        }
    }
}
#endif

#ifdef VORNASOLVER
// The range dialog over a vertical soil plane: the depth boxes open on the
// soil net's whole depth, and a range along the line and in depth is what the
// plane draws (its nodes, its dimensions); the range holds for the next result.
TEST_F(SoilPlanes, TheRangeCutsAVerticalPlaneAlongItsLineAndInDepth) {
    const fs::path dir = layeredRaftWithSoilResults();
    ASSERT_FALSE(dir.empty());
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        graphics::page::plotParameters().SlabDimension = true;
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
        const graphics::SlabNet& slab = w->project()->nets.at(1);
        const std::vector<float>& z = w->project()->list.ZSoilNet;
        const int32_t nz = w->project()->list.NZSoilNet;
        ASSERT_GE(nz, 2);
        const float deepest = -z.at(static_cast<size_t>(nz) + 1), upper = -z.at(2);
        ASSERT_GT(deepest, upper);
        choices.clear();
        choices.onDialog("frmChoosePlane", [&](QDialog& d) {
            d.findChild<QRadioButton*>("optSelectItem(2)")->click();
            enabledBox(d)->setText(QString::number((slab.Ymin + slab.Ymax) / 2 * f.units.Unit_Length1Factor));
            d.findChild<QPushButton*>("CmdOK")->click();
        });
        vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
        settle();
        ASSERT_EQ(w->state.ChosenPlane, 3);
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const int32_t whole = gres::lastResultContext().net.NVisibleNodes;
        const float x1 = slab.Xmin + (slab.Xmax - slab.Xmin) / 2;
        const std::string& fmt = numberFormats().format[8];
        std::vector<std::string> shown;
        choices.onDialog("frmBereiche", [&](QDialog& d) {
            const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
            for (QLineEdit* b : boxes) shown.push_back(b->text().toStdString());
            const float v[6] = {slab.Xmin, x1, slab.Ymin, slab.Ymax, 0, upper};
            for (int i = 0; i < 6 && i < boxes.size(); ++i)
                boxes[i]->setText(QString::number(v[i] * f.units.Unit_Length1Factor, 'g', 9));
            if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
        });
        vorna_test::clickAction(*w, "mnuBereich");
        settle();
        ASSERT_EQ(shown.size(), 6u) << "the depth rows of a project with soil results";
        EXPECT_EQ(shown[4], BasUnits::FormatValue(0.0, fmt));
        EXPECT_EQ(shown[5], BasUnits::FormatValue(deepest * f.units.Unit_Length1Factor, fmt))
            << "the depth end opens on the soil net's depth";
        ASSERT_TRUE(w->state.RangeSet);
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        for (const bool again : {false, true}) {
            SCOPED_TRACE(again ? "the next result" : "the redraw");
            if (again) {
                choices.clear();
                choices.onDialog("frmChoosePlane", [&](QDialog& d) { d.findChild<QPushButton*>("CmdOK")->click(); });
                vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
                settle();
                ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
                ASSERT_EQ(w->state.ChosenPlane, 3);
            }
            const gres::LoadedNet& n = gres::lastResultContext().net;
            ASSERT_GT(n.NVisibleNodes, 0);
            EXPECT_LT(n.NVisibleNodes, whole);
            float top = -1e9f, bottom = 1e9f, right = -1e9f, left = 1e9f;
            for (int32_t i = 1; i <= n.NVisibleNodes; ++i) {
                const int32_t k = n.VisibleNodes[static_cast<size_t>(i)];
                right = std::max(right, n.XGriD[static_cast<size_t>(k)]);
                left = std::min(left, n.XGriD[static_cast<size_t>(k)]);
                top = std::max(top, n.YGriD[static_cast<size_t>(k)]);
                bottom = std::min(bottom, n.YGriD[static_cast<size_t>(k)]);
            }
            EXPECT_LE(right, x1 + 1e-3f) << "along the line";
            EXPECT_NEAR(bottom, -upper, 1e-3f) << "in depth";
            EXPECT_NEAR(top, 0, 1e-3f);
            // the plane's dimensions are those of its nodes in the range
            std::set<std::string> texts;
            for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle))
                if (!c.text.empty()) texts.insert(plat::withoutBidiMarks(c.text));
            const std::string unit = " " + f.units.Unit_Length1Symb;
            const std::string along = "س = " + BasUnits::FormatValue((right - left) * f.units.Unit_Length1Factor, fmt) + unit;
            const std::string depth = "ع = " + BasUnits::FormatValue(upper * f.units.Unit_Length1Factor, fmt) + unit;
            EXPECT_TRUE(texts.count(along)) << along;
            EXPECT_TRUE(texts.count(depth)) << depth;
            const std::string wholeLine =
                "س = " + BasUnits::FormatValue((slab.Xmax - slab.Xmin) * f.units.Unit_Length1Factor, fmt) + unit;
            if (wholeLine != along) EXPECT_FALSE(texts.count(wholeLine)) << wholeLine;
        }
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}
#endif

#ifdef VORNASOLVER
// The net numbering of the raft in plan: with both options every node's number
// once and every element's number in parentheses once; with one option only
// those numbers, none of the other kind.
TEST_F(SoilPlanes, TheNetNumberingWritesEachNumberOnce) {
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
        const graphics::SlabNet& net = w->project()->nets.at(1);
        using Options = std::vector<std::string>;
        // the whole numbers the page writes besides (the axes' labels in a coarse format)
        int others = -1;
        for (const Options& ticked : {Options{"ترقيم العناصر"}, Options{"ترقيم العقد", "ترقيم العناصر"}, Options{"ترقيم العقد"}}) {
            const bool nodes = ticked.front() == "ترقيم العقد", elements = ticked.back() == "ترقيم العناصر";
            SCOPED_TRACE(std::to_string(nodes) + std::to_string(elements));
            choices.clear();
            choices.answer(std::string("ترقيم الشبكة"));
            choices.answer(ticked);
            vorna_test::clickAction(*w, "mnuDrawGraphic(17)");
            settle();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            ASSERT_EQ(w->state.ResultTitle, "ترقيم الشبكة");
            std::map<std::string, int> texts;
            for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle))
                if (!c.text.empty()) ++texts[plat::withoutBidiMarks(c.text)];
            int nodeNumbers = 0, elementNumbers = 0;
            for (int32_t i = 1; i <= net.NK; ++i) nodeNumbers += texts.count(std::to_string(i)) ? texts[std::to_string(i)] : 0;
            for (int32_t e = 1; e <= net.NE; ++e) {
                const std::string t = "(" + std::to_string(e) + ")";
                elementNumbers += texts.count(t) ? texts[t] : 0;
            }
            if (others < 0) others = nodeNumbers;
            EXPECT_LT(others, net.NK / 4);
            EXPECT_EQ(nodeNumbers - others, nodes ? net.NK : 0);
            EXPECT_EQ(elementNumbers, elements ? net.NE : 0);
        }
    }
}
#endif

#ifdef VORNASOLVER
// The x/y axes picture of the system of slabs: at every node of every slab its
// global coordinates (the slab's origin and turn from its properties) in the
// length unit and the ninth number format.
TEST_F(SoilPlanes, TheAxesPictureWritesTheGlobalCoordinatesOfEveryNode) {
    const fs::path dir = calculatedExample("slab_system", "SYSTEM", ".PO2");
    ASSERT_FALSE(dir.empty());
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "SYSTEM.PO2").string()));
        choices.clear();
        choices.answer(std::string("محاور س/ص"));
        vorna_test::clickAction(*w, "mnuDrawGraphic(17)");
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        ASSERT_EQ(w->state.ResultTitle, "محاور س/ص");
        std::set<std::string> texts;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle))
            if (!c.text.empty()) texts.insert(plat::withoutBidiMarks(c.text));
        const graphics::GraphicProject& p = *w->project();
        ASSERT_GE(p.list.NProject, 2);
        bool turnedOrMoved = false;
        for (int32_t s = 1; s <= p.list.NProject; ++s) {
            const graphics::SlabNet& net = p.nets.at(static_cast<size_t>(s));
            turnedOrMoved = turnedOrMoved || net.Xo != 0 || net.yo != 0 || net.Beta != 0;
            const double b = net.Beta * 3.14159265358979 / 180;
            int missing = 0;
            for (int32_t i = 1; i <= net.NK; ++i) {
                const double x = net.XGriD[static_cast<size_t>(i)], y = net.YGriD[static_cast<size_t>(i)];
                const double X = net.Xo + x * std::cos(b) - y * std::sin(b), Y = net.yo + x * std::sin(b) + y * std::cos(b);
                const std::string fmt = numberFormats().format[8];
                missing += !texts.count(BasUnits::FormatValue(X * f.units.Unit_Length1Factor, fmt)) ||
                           !texts.count(BasUnits::FormatValue(Y * f.units.Unit_Length1Factor, fmt));
            }
            EXPECT_EQ(missing, 0) << "slab " << s << " of " << net.NK << " nodes";
        }
        EXPECT_TRUE(turnedOrMoved) << "a slab away from the system's origin";
    }
}
#endif
