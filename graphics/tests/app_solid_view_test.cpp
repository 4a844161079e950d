// The solid view reached as a user does: the view turned in the view-angle
// dialog, then the element groups, the piles and the girders chosen from the
// Draw menu. The solids' corners are checked against the project's own
// dimensions (metres in the files) in every unit family and number format:
// the unit of the sheet never reaches the geometry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/solids/core/solid_model.h"
#include "graphics/solids/gui/frm_rotation.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/tests/unit_families.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/program_start.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

struct KeptSettings {
    const UnitSettings units = unitSettings();
    const NumberFormats formats = numberFormats();
    const graphics::page::PlotParameters plot = graphics::page::plotParameters();
    const int16_t x = VORNAGraphicClass::x_Rotation, y = VORNAGraphicClass::y_Rotation,
                  z = VORNAGraphicClass::Z_Rotation;
    ~KeptSettings() {
        unitSettings() = units;
        numberFormats() = formats;
        graphics::page::plotParameters() = plot;
        VORNAGraphicClass::x_Rotation = x, VORNAGraphicClass::y_Rotation = y, VORNAGraphicClass::Z_Rotation = z;
    }
};

int32_t nodeAt(const kalfiles::FeNetData& net, double x, double y) {
    for (size_t i = 0; i < net.nodes.size(); ++i)
        if (std::fabs(net.nodes[i].X - x) < 1e-4 && std::fabs(net.nodes[i].Y - y) < 1e-4)
            return static_cast<int32_t>(i) + 1;
    return 0;
}

// The piled raft (12 m x 8 m, two piles of 0.8 m, 12 m long) with its right
// half a second element group of 0.4 m beside the first of 0.6 m, and two
// girders of 0.5 m x 1 m meeting at a corner: (0, 4) - (6, 4) - (6, 8).
struct Project {
    fs::path dir;
    kalfiles::FeNetData net;
    kalfiles::PileData piles;
    float thick = 0.6f, thin = 0.4f, width = 0.5f, depth = 1.0f;
};

Project writeProject() {
    Project p;
    p.dir = freshDir("solid_view");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft", p.dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    p.net = kalfiles::readFeNet((p.dir / "PILED.PL6").string());
    const int32_t NE = static_cast<int32_t>(p.net.elements.size());
    kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties((p.dir / "PILED.P21").string(), NE);
    d.groups.resize(1);
    d.groups[0].thickness = p.thick;
    d.groups.push_back(d.groups[0]);
    d.groups[1].thickness = p.thin;
    for (int32_t e = 0; e < NE; ++e) {
        const FElementType& el = p.net.elements[static_cast<size_t>(e)];
        double cx = 0;
        for (int k = 1; k <= static_cast<int>(el.Type); ++k) cx += p.net.nodes[static_cast<size_t>(el.Node[k] - 1)].X;
        d.elementGroup[static_cast<size_t>(e)] = cx / static_cast<int>(el.Type) > 6 ? 2 : 1;
    }
    kalfiles::writeSlabProperties((p.dir / "PILED.P21").string(), d);
    kalfiles::BeamFileData b;
    b.groups.push_back(kalfiles::BeamGroupRecord{3e7f, 1.25e7f, 0.04f, 0.02f, 25, p.depth, p.width});
    const int32_t n1 = nodeAt(p.net, 0, 4), n2 = nodeAt(p.net, 6, 4), n3 = nodeAt(p.net, 6, 8);
    b.beams.push_back({1, n1, n2});
    b.beams.push_back({1, n2, n3});
    kalfiles::writeBeams((p.dir / "PILED.GL1").string(), b);
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader((p.dir / "PILED.PO1").string());
    h.flags[kalfiles::FlagSlabWithGirders] = 1;
    kalfiles::writeMethodHeader((p.dir / "PILED.PO1").string(), h);
    p.piles = kalfiles::readPiles((p.dir / "PILED.PIL").string());
    return p;
}

// The view angles typed into the view-angle dialog and confirmed.
void turnView(MDIGraphic& w, const char* x) {
    ChoiceDriver choices;
    bool shown = false;
    choices.onDialog("FrmRotation", [&](QDialog& dialog) {
        auto& d = static_cast<graphics::FrmRotation&>(dialog);
        shown = true;
        d.Txtrotation[0]->setText(x);
        d.Txtrotation[1]->setText("0");
        d.Txtrotation[2]->setText("0");
        d.CmdOK->click();
    });
    vorna_test::clickAction(w, "Mnuoptionview");
    settle();
    EXPECT_TRUE(shown);
}

void drawData(MDIGraphic& w, const std::string& title) {
    ChoiceDriver choices;
    choices.answer(title);
    vorna_test::clickMenuItem(w, "mnuDrawGraphic(16)");
    settle();
    EXPECT_TRUE(choices.unknown.empty()) << title << " not offered";
}

bool near(double a, double b) { return std::fabs(a - b) < 1e-5; }

std::map<std::string, int> drawnTexts(gdi::HMETAFILE mf) {
    std::map<std::string, int> out;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (!c.text.empty()) ++out[plat::withoutBidiMarks(c.text)];
    return out;
}

}  // namespace

// The element groups as prisms: every upper corner at its group's thickness
// (0.6 m left of x = 6, 0.4 m right of it), every lower corner at the
// underside z = 0 (with a varying foundation depth the top at z = 0 and the
// undersides at -0.6 and -0.4), walls only on the slab's outline and, where the thickness
// changes at x = 6, the full wall of the thin group and the 0.2 m step of the
// thick one. The thickness labels on the solids are in the sheet's unit.
TEST(SolidView, SlabPrismsStandOnTheUndersideWithWallsOnlyOnTheOutline) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    KeptSettings kept;
    const Project p = writeProject();
    const fs::path p21 = p.dir / "PILED.P21";
    const int32_t NE = static_cast<int32_t>(p.net.elements.size());
    for (const char* depth : {"N", "J"}) {
        // "J": the groups hang from the common top z = 0 by their thickness
        const bool hanging = std::string(depth) == "J";
        kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties(p21.string(), NE);
        d.StrTypeOfFoundationDepth = depth;
        kalfiles::writeSlabProperties(p21.string(), d);
        auto top = [&](double t) { return hanging ? 0.0 : t; };
        auto bottom = [&](double t) { return hanging ? -t : 0.0; };
        for (const Family& f : kFamilies) {
            SCOPED_TRACE(std::string(depth) + " " + f.name);
            useFamily(f);
            graphics::page::plotParameters().DrawSolidElements = true;
            auto w = std::make_unique<MDIGraphic>();
            graphics::installGraphicWindow(*w);
            w->resize(1200, 800);
            w->show();
            settle();
            ASSERT_TRUE(w->openProject((p.dir / "PILED.PO1").string()));
            drawData(*w, "نماذج العناصر");
            turnView(*w, "30");
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            ASSERT_EQ(VORNAGraphicClass::x_Rotation, 30);
            const auto& s = graphics::solids::programSolidModel().scene;
            ASSERT_TRUE(s.BlnSlabSolidsBuilt);
            const auto& v = s.SlabVertx;
            const auto& faces = s.SlabSurfaceVertex;
            int upper = 0, lower = 0, walls = 0, steps = 0;
            double area[3] = {0, 0, 0};
            for (size_t i = 1; i < faces.size(); ++i) {
                const FVertex& fc = faces[i];
                if (fc.Count < 3) continue;
                auto P = [&](int k) { return v[static_cast<size_t>(fc.Vert[static_cast<size_t>((k - 1) % fc.Count + 1)])]; };
                bool flat = true, left = true;
                for (int k = 1; k <= fc.Count; ++k) {
                    flat = flat && near(P(k).Z, P(1).Z);
                    left = left && P(k).X <= 6 + 1e-5;
                }
                const double t = left ? p.thick : p.thin;
                if (flat) {
                    double a = 0;
                    for (int k = 1; k <= fc.Count; ++k) a += P(k).X * P(k + 1).Y - P(k + 1).X * P(k).Y;
                    a /= 2;
                    const double z = P(1).Z;
                    if (a > 0) {  // counter-clockwise from above: an upper face
                        ++upper;
                        EXPECT_NEAR(z, top(t), 1e-5) << "upper face " << i;
                        area[left ? 1 : 2] += a;
                    } else {
                        ++lower;
                        EXPECT_NEAR(z, bottom(t), 1e-5) << "lower face " << i << ": the underside";
                        area[0] -= a;
                    }
                    continue;
                }
                // a wall: vertical, on the outline or on the thickness change
                ++walls;
                ASSERT_EQ(fc.Count, 4);
                const Vec3 a = P(1), b = P(2);
                EXPECT_TRUE(near(a.X, b.X) || near(a.Y, b.Y)) << "wall " << i;
                const bool outline = (near(a.X, 0) && near(b.X, 0)) || (near(a.X, 12) && near(b.X, 12)) ||
                                     (near(a.Y, 0) && near(b.Y, 0)) || (near(a.Y, 8) && near(b.Y, 8));
                const bool change = near(a.X, 6) && near(b.X, 6);
                EXPECT_TRUE(outline || change) << "wall " << i << " at (" << a.X << ", " << a.Y << ")";
                const double lo = std::min(P(1).Z, P(3).Z), hi = std::max(P(1).Z, P(3).Z);
                if (change && near(lo, hanging ? -p.thick : p.thin) && near(hi, hanging ? -p.thin : p.thick)) ++steps;
                else if (change)
                    EXPECT_TRUE(near(lo, bottom(p.thin)) && near(hi, top(p.thin))) << "wall " << i << " " << lo << " " << hi;
                else
                    EXPECT_TRUE(near(lo, bottom(p.thick)) && near(hi, top(p.thick)) ||
                                near(lo, bottom(p.thin)) && near(hi, top(p.thin)))
                        << "wall " << i;
            }
            EXPECT_EQ(upper, 2) << "one face per group";
            EXPECT_EQ(lower, 2);
            EXPECT_NEAR(area[1], 6 * 8, 1e-3);
            EXPECT_NEAR(area[2], 6 * 8, 1e-3);
            EXPECT_NEAR(area[0], 12 * 8, 1e-3);
            EXPECT_EQ(steps, 1) << "the step of the thick group at x = 6";
            EXPECT_EQ(walls, 3 + 1 + 3 + 1) << "three outer sides and the change of each group";

            // the thickness picture writes its labels over the solids, in the sheet's unit
            drawData(*w, "تخانة البلاطة");
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            const std::map<std::string, int> texts = drawnTexts(w->view.MetafileHandle);
            for (float t : {p.thick, p.thin}) {
                const std::string label = BasUnits::FormatValue(t * f.units.Unit_Length1Factor, numberFormats().format[8]);
                EXPECT_TRUE(texts.count(label)) << label;
            }
        }
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// Piles and girders turned by 90 degrees about x, where a point (x, y, z) of
// the model lies on the sheet at (f x, -f z) with f = 100 x the adjustment
// factor: every pile's head ring (diameter 0.8 m) at z = 0 and its foot ring
// 12 m below; the girders 0.5 m wide and 1 m deep standing on the slab, the
// first cut back at the second's side face and joined through it.
TEST(SolidView, PilesAndGirdersHaveTheProjectsDimensions) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    KeptSettings kept;
    const Project p = writeProject();
    ASSERT_FALSE(p.piles.piles.empty());
    const float r = p.piles.groups.at(0).D / 2;
    float L = 0;
    for (const auto& layer : p.piles.groups.at(0).layers) L += layer.L1;
    ASSERT_NEAR(r, 0.4, 1e-6);
    ASSERT_NEAR(L, 12, 1e-5);
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        graphics::page::plotParameters().DrawSolidElements = true;
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1200, 800);
        w->show();
        settle();
        ASSERT_TRUE(w->openProject((p.dir / "PILED.PO1").string()));
        drawData(*w, "مواقع الخوازيق ونماذجها");
        turnView(*w, "90");
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        ASSERT_EQ(VORNAGraphicClass::x_Rotation, 90);
        const auto& s = graphics::solids::programSolidModel().scene;
        const double fac = 100.0 * VORNAGraphicClass::StoredAdjustmentFactor();
        auto found = [&](double x, double y, double z) {
            for (size_t i = 1; i < s.Vertx.size(); ++i)
                if (std::fabs(s.Vertx[i].X - fac * x) < 1e-3 * fac && std::fabs(s.Vertx[i].Y + fac * z) < 1e-3 * fac &&
                    std::fabs(s.Vertx[i].Z - fac * y) < 1e-3 * fac)
                    return true;
            return false;
        };
        double deepest = 0;
        for (size_t i = 1; i < s.Vertx.size(); ++i) deepest = std::max(deepest, s.Vertx[i].Y / fac);
        EXPECT_NEAR(deepest, L, 1e-4) << "the piles' feet";
        for (const auto& pile : p.piles.piles) {
            const SinglePoint n = p.net.nodes.at(static_cast<size_t>(pile.node - 1));
            for (const auto& [dx, dy] : {std::pair{-r, 0.0f}, std::pair{r, 0.0f}, std::pair{0.0f, r}, std::pair{0.0f, -r}}) {
                EXPECT_TRUE(found(n.X + dx, n.Y + dy, 0)) << "head ring at node " << pile.node;
                EXPECT_TRUE(found(n.X + dx, n.Y + dy, -L)) << "foot ring at node " << pile.node;
            }
        }

        drawData(*w, "نظام كمري");
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        ASSERT_TRUE(s.BlnGirderSolidsBuilt);
        const auto& g = s.GirderVertx;
        ASSERT_EQ(g.size(), 25u) << "12 points each: box and joint piece";
        const double hw = p.width / 2;
        // the first girder along y = 4: its box ends at the second's wall x = 6 - 0.25,
        // its joint piece reaches to x = 6 + 0.25; from z = 0 up to its depth
        const double ys[] = {4 - hw, 4 + hw, 4 + hw, 4 - hw}, zs[] = {0, 0, p.depth, p.depth};
        for (int k = 1; k <= 4; ++k) {
            EXPECT_NEAR(g[static_cast<size_t>(k)].X, 0, 1e-5) << k;
            EXPECT_NEAR(g[static_cast<size_t>(k + 4)].X, 6 - hw, 1e-5) << k;
            EXPECT_NEAR(g[static_cast<size_t>(k + 8)].X, 6 + hw, 1e-5) << k;
            for (int at : {k, k + 4, k + 8}) {
                EXPECT_NEAR(g[static_cast<size_t>(at)].Y, ys[k - 1], 1e-5) << at;
                EXPECT_NEAR(g[static_cast<size_t>(at)].Z, zs[k - 1], 1e-5) << at;
            }
        }
        // the second along x = 6 from y = 4 + 0.25 (its joint piece from 4 - 0.25) to 8
        for (int k = 13; k <= 24; ++k) {
            EXPECT_NEAR(std::fabs(g[static_cast<size_t>(k)].X - 6), hw, 1e-5) << k;
            const double y = k <= 16 ? 4 + hw : k <= 20 ? 8 : 4 - hw;
            EXPECT_NEAR(g[static_cast<size_t>(k)].Y, y, 1e-5) << k;
        }
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// The piles as solids in a drawing range typed in the range dialog: the piles
// at nodes in the range have their head and foot rings, those outside none.
TEST(SolidView, PilesOutsideTheDrawingRangeAreNotDrawn) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    KeptSettings kept;
    const Project p = writeProject();
    ASSERT_GE(p.piles.piles.size(), 2u);
    const float r = p.piles.groups.at(0).D / 2;
    float L = 0;
    for (const auto& layer : p.piles.groups.at(0).layers) L += layer.L1;
    // the range: up to halfway between the first two piles along the axis they differ in
    const SinglePoint a = p.net.nodes.at(static_cast<size_t>(p.piles.piles[0].node - 1));
    const SinglePoint b = p.net.nodes.at(static_cast<size_t>(p.piles.piles[1].node - 1));
    const bool alongX = std::fabs(a.X - b.X) >= std::fabs(a.Y - b.Y);
    ASSERT_GT(std::max(std::fabs(a.X - b.X), std::fabs(a.Y - b.Y)), 2 * r);
    float xmin = 1e9f, xmax = -1e9f, ymin = 1e9f, ymax = -1e9f;
    for (const SinglePoint& n : p.net.nodes)
        xmin = std::min(xmin, n.X), xmax = std::max(xmax, n.X), ymin = std::min(ymin, n.Y), ymax = std::max(ymax, n.Y);
    float range[4] = {xmin, xmax, ymin, ymax};
    const float mid = alongX ? (a.X + b.X) / 2 : (a.Y + b.Y) / 2;
    const bool firstLow = alongX ? a.X < b.X : a.Y < b.Y;
    range[(alongX ? 0 : 2) + (firstLow ? 1 : 0)] = mid;  // the first pile inside, the second outside
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        graphics::page::plotParameters().DrawSolidElements = true;
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1200, 800);
        w->show();
        settle();
        ASSERT_TRUE(w->openProject((p.dir / "PILED.PO1").string()));
        drawData(*w, "مواقع الخوازيق ونماذجها");
        turnView(*w, "90");
        ChoiceDriver choices;
        choices.onDialog("frmBereiche", [&](QDialog& d) {
            const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
            for (int i = 0; i < 4 && i < boxes.size(); ++i)
                boxes[i]->setText(QString::number(range[i] * f.units.Unit_Length1Factor, 'g', 9));
            if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
        });
        vorna_test::clickAction(*w, "mnuBereich");
        settle();
        ASSERT_TRUE(w->state.RangeSet);
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const auto& s = graphics::solids::programSolidModel().scene;
        const double fac = 100.0 * VORNAGraphicClass::StoredAdjustmentFactor();
        auto found = [&](double x, double y, double z) {
            for (size_t i = 1; i < s.Vertx.size(); ++i)
                if (std::fabs(s.Vertx[i].X - fac * x) < 1e-3 * fac && std::fabs(s.Vertx[i].Y + fac * z) < 1e-3 * fac &&
                    std::fabs(s.Vertx[i].Z - fac * y) < 1e-3 * fac)
                    return true;
            return false;
        };
        for (const auto& [n, inside] : {std::pair{a, true}, std::pair{b, false}})
            for (const double z : {0.0, -static_cast<double>(L)}) {
                EXPECT_EQ(found(n.X + r, n.Y, z), inside) << "pile at (" << n.X << ", " << n.Y << ") z " << z;
                EXPECT_EQ(found(n.X - r, n.Y, z), inside) << "pile at (" << n.X << ", " << n.Y << ") z " << z;
            }
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// The system of two rafts (6 m x 4 m, 0.5 m, the second at x = 7 m) turned by
// 90 degrees about x: both rafts' prisms at their places in the system, from
// the underside z = 0 to the top z = 0.5, nothing in the gap between them.
TEST(SolidView, EverySlabOfASystemStandsAtItsPlace) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    KeptSettings kept;
    const fs::path dir = freshDir("solid_view_system");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "slab_system", dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        graphics::page::plotParameters().DrawSolidElements = true;
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1200, 800);
        w->show();
        settle();
        ASSERT_TRUE(w->openProject((dir / "SYSTEM.PO2").string()));
        drawData(*w, "نماذج العناصر");
        turnView(*w, "90");
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const auto& s = graphics::solids::programSolidModel().scene;
        const double fac = 100.0 * VORNAGraphicClass::StoredAdjustmentFactor();
        int first = 0, second = 0;
        double lo = 1e30, hi = -1e30;
        for (size_t i = 1; i < s.Vertx.size(); ++i) {
            const double x = s.Vertx[i].X / fac, z = -s.Vertx[i].Y / fac;
            EXPECT_TRUE(x < 6 + 1e-4 || x > 7 - 1e-4) << "point " << i << " in the gap at x = " << x;
            (x < 6.5 ? first : second)++;
            lo = std::min(lo, z), hi = std::max(hi, z);
        }
        EXPECT_GT(first, 0);
        EXPECT_GT(second, 0);
        EXPECT_NEAR(lo, 0, 1e-4);
        EXPECT_NEAR(hi, 0.5, 1e-4);
        double xmin = 1e30, xmax = -1e30;
        for (size_t i = 1; i < s.Vertx.size(); ++i)
            xmin = std::min(xmin, s.Vertx[i].X / fac), xmax = std::max(xmax, s.Vertx[i].X / fac);
        EXPECT_NEAR(xmin, 0, 1e-4);
        EXPECT_NEAR(xmax, 13, 1e-4);
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// The portal frame's members (columns 0.3 m wide and 0.5 m deep, beam 0.3 m x
// 0.6 m) hang from the frame's plane z = 0 by their depth; their boxes reach
// half a width beyond the axes at the columns' outer faces and the beam's top.
TEST(SolidView, FrameMembersHangFromTheFramesPlane) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    KeptSettings kept;
    const fs::path dir = freshDir("solid_view_frame");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "plane_frame", dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const kalfiles::BeamFileData b = kalfiles::readBeams((dir / "FRAME.GL1").string());
    ASSERT_EQ(b.groups.size(), 2u);
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        graphics::page::plotParameters().DrawSolidElements = true;
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1200, 800);
        w->show();
        settle();
        ASSERT_TRUE(w->openProject((dir / "FRAME.PO1").string()));
        drawData(*w, "نظام كمري");
        turnView(*w, "30");
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const auto& s = graphics::solids::programSolidModel().scene;
        ASSERT_TRUE(s.BlnGirderSolidsBuilt);
        const auto& g = s.GirderVertx;
        ASSERT_GT(g.size(), 3u * 8);
        double xmin = 1e30, xmax = -1e30, ymin = 1e30, ymax = -1e30;
        for (size_t i = 1; i < g.size(); ++i) {
            const double z = g[i].Z;
            EXPECT_TRUE(near(z, 0) || near(z, -b.groups[0].Height) || near(z, -b.groups[1].Height)) << i << " " << z;
            xmin = std::min(xmin, g[i].X), xmax = std::max(xmax, g[i].X);
            ymin = std::min(ymin, g[i].Y), ymax = std::max(ymax, g[i].Y);
        }
        EXPECT_NEAR(xmin, 0 - b.groups[0].Width / 2, 1e-5);
        EXPECT_NEAR(xmax, 6 + b.groups[0].Width / 2, 1e-5);
        EXPECT_NEAR(ymin, 0, 1e-5);
        EXPECT_NEAR(ymax, 4 + b.groups[1].Width / 2, 1e-5);
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// The element groups with the piles and the girders added to them (the
// combined view of the Options menu), turned: one scene of all three kinds,
// each kind on plane numbers of its own, the girders and the pile discs
// splittable where the other solids cut them, the slab not.
TEST(SolidView, SlabPilesAndGirdersShareOneSceneOnPlanesOfTheirOwn) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    KeptSettings kept;
    const Project p = writeProject();
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        graphics::page::plotParameters().DrawSolidElements = true;
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1200, 800);
        w->show();
        settle();
        ASSERT_TRUE(w->openProject((p.dir / "PILED.PO1").string()));
        drawData(*w, "نماذج العناصر");
        {
            ChoiceDriver choices;
            choices.answer(std::vector<std::string>{"مواقع الخوازيق ونماذجها", "نظام كمري"});
            vorna_test::clickAction(*w, "mnuAddData");
            settle();
            EXPECT_TRUE(choices.unknown.empty());
        }
        turnView(*w, "30");
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const auto& m = graphics::solids::programSolidModel();
        const auto& s = m.scene;
        EXPECT_TRUE(s.BlnSlabSolidsShown && s.BlnPileSolidsShown && s.BlnGirderSolidsShown);
        const int32_t slab[] = {m.PaintColors[12], m.PaintColors[13]}, pile = m.PaintColors[54], girder = m.PaintColors[26];
        std::map<int32_t, int32_t> planeKind;  // plane number -> kind of its faces
        int kinds[3] = {0, 0, 0};
        for (size_t i = 1; i < s.SurfaceVertex.size(); ++i) {
            const FVertex& fc = s.SurfaceVertex[i];
            // the batches in the order drawn: the slab, then the girders (the piles go
            // in without a batch number, and their pieces get numbers after the last)
            const int kind = fc.GenerationID == 1 ? 0 : fc.GenerationID == 2 ? 2 : 1;
            const int32_t colour[] = {0, pile, girder};
            if (kind == 0) EXPECT_TRUE(fc.NTyColor == slab[0] || fc.NTyColor == slab[1]) << i;
            else EXPECT_EQ(fc.NTyColor, colour[kind]) << i;
            ++kinds[kind];
            if (kind == 0) EXPECT_FALSE(fc.Dividable) << "slab face " << i;
            if (kind == 2) EXPECT_TRUE(fc.Dividable) << "girder face " << i;
            if (kind == 1 && fc.PlaneID != 0) EXPECT_TRUE(fc.Dividable) << "pile disc " << i;
            if (fc.PlaneID == 0) continue;
            const auto [at, fresh] = planeKind.try_emplace(fc.PlaneID, kind);
            EXPECT_EQ(at->second, kind) << "plane " << fc.PlaneID << " shared by two kinds of solids";
        }
        EXPECT_GT(kinds[0], 0);
        EXPECT_GT(kinds[1], 0);
        EXPECT_GT(kinds[2], 0);
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// With a varying foundation depth the groups hang from z = 0 by their
// thickness: every pile hangs from the underside of the group at its node
// (0.6 m left of x = 6, 0.4 m right of it) and keeps its 12 m below it.
TEST(SolidView, PilesHangFromTheUndersideOfAVaryingFoundation) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    KeptSettings kept;
    const Project p = writeProject();
    const std::string p21 = (p.dir / "PILED.P21").string();
    kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties(p21, static_cast<int32_t>(p.net.elements.size()));
    d.StrTypeOfFoundationDepth = "J";
    kalfiles::writeSlabProperties(p21, d);
    const float r = p.piles.groups.at(0).D / 2;
    float L = 0;
    for (const auto& layer : p.piles.groups.at(0).layers) L += layer.L1;
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        graphics::page::plotParameters().DrawSolidElements = true;
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1200, 800);
        w->show();
        settle();
        ASSERT_TRUE(w->openProject((p.dir / "PILED.PO1").string()));
        drawData(*w, "مواقع الخوازيق ونماذجها");
        turnView(*w, "90");
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const auto& s = graphics::solids::programSolidModel().scene;
        const double fac = 100.0 * VORNAGraphicClass::StoredAdjustmentFactor();
        auto found = [&](double x, double y, double z) {
            for (size_t i = 1; i < s.Vertx.size(); ++i)
                if (std::fabs(s.Vertx[i].X - fac * x) < 1e-3 * fac && std::fabs(s.Vertx[i].Y + fac * z) < 1e-3 * fac &&
                    std::fabs(s.Vertx[i].Z - fac * y) < 1e-3 * fac)
                    return true;
            return false;
        };
        for (const auto& pile : p.piles.piles) {
            const SinglePoint n = p.net.nodes.at(static_cast<size_t>(pile.node - 1));
            const double head = n.X <= 6 + 1e-4 ? -p.thick : -p.thin;
            for (const auto& [dx, dy] : {std::pair{-r, 0.0f}, std::pair{r, 0.0f}, std::pair{0.0f, r}, std::pair{0.0f, -r}}) {
                EXPECT_TRUE(found(n.X + dx, n.Y + dy, head)) << "head ring at node " << pile.node;
                EXPECT_TRUE(found(n.X + dx, n.Y + dy, head - L)) << "foot ring at node " << pile.node;
                EXPECT_FALSE(found(n.X + dx, n.Y + dy, 0)) << "no ring at the top at node " << pile.node;
            }
        }
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}
