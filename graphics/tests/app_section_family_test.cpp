// A family of sections (max/min or overlay values) picked with the mouse: the
// export command asks for a rectangle on the drawing, and the rectangle
// dragged goes to the launcher as the family, its corners in metres of the
// slab, smaller first, with its extent along the sections as the axis bounds,
// in every unit family; the view is not zoomed. Escape or another command
// ends the picking mode and its prompt.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/automation/auto_value.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"
#include "section_range/gui/frm_section_rang.h"
#include "testing/action_click.h"

using namespace gtest_support;

namespace {

// The launcher's side of a section sent from the graphics program.
class SectionReceiver : public plat::automation::DispatchObject {
public:
    SectionReceiver() {
        method("MDIDrawSection", [this](plat::automation::Args& a) {
            calls.push_back(a);
            return plat::automation::Value();
        });
    }
    std::vector<plat::automation::Args> calls;
};

}  // namespace

#ifdef VORNASOLVER
TEST(SectionFamily, ARectanglePickedWithTheMouseGoesToTheLauncherAsTheFamily) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    const UnitSettings keptUnits = unitSettings();
    const NumberFormats keptFormats = numberFormats();
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    struct Family {
        const char* name;
        UnitSettings units;
        bool coarse;
    };
    const Family families[] = {{"SI", keptUnits, false}, {"ft, in, kip", ft, false}, {"ft, format 0", ft, true}};
    struct Case {
        std::string kind, direction;
        float from[2], to[2];  // the drag, metres of the slab
        float hMin, hMax;      // its extent along the sections
    };
    const Case cases[] = {
        {"أقصى/ أدنى قيم في اتجاه-س", "س", {2, 1}, {8, 5}, 2, 8},
        {"تراكب في اتجاه-ص", "ص", {8, 5}, {2, 1}, 1, 5},  // dragged to the lower left
    };
    for (const Family& fam : families) {
        SCOPED_TRACE(fam.name);
        unitSettings() = fam.units;
        numberFormats() = keptFormats;
        if (fam.coarse)
            for (std::string& f : numberFormats().format) f = "0";
        graphics::MDIGraphic w;
        graphics::installGraphicWindow(w);
        w.resize(1200, 800);
        w.show();
        ASSERT_TRUE(w.openProject((dir / "RAFT.PO1").string()));
        ChoiceDriver choices;
        choices.answer("عزوم mx");
        vorna_test::clickAction(w, "mnuDrawGraphic(3)");
        ASSERT_NE(w.view.MetafileHandle, 0);
        auto group = std::make_shared<SectionReceiver>();
        w.setGroup(group);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.kind);
            group->calls.clear();
            choices.clear();
            choices.answer(c.kind);
            section_range::FrmSectionRang::OnShow = [](section_range::FrmSectionRang& f) { f.clickByMouse(); };
            vorna_test::clickAction(w, "MnuExportSection");
            section_range::FrmSectionRang::OnShow = nullptr;
            ASSERT_EQ(w.frmGraphiK->Tag, "ZoomSection");
            EXPECT_EQ(w.statusText().toStdString(), "اسحب مستطيلا يحدد مجال القطاعات على الرسم");
            EXPECT_TRUE(group->calls.empty()) << "nothing sent before the rectangle";
            const int32_t width = w.view.ViewWidth, originX = w.view.ViewOriginX;
            const QPoint a = w.frmGraphiK->pixelOf(c.from[0], c.from[1]), b = w.frmGraphiK->pixelOf(c.to[0], c.to[1]);
            QTest::mousePress(w.frmGraphiK, Qt::LeftButton, {}, a);
            QTest::mouseMove(w.frmGraphiK, b);
            EXPECT_EQ(w.frmGraphiK->Tag, "StartSection");
            QTest::mouseRelease(w.frmGraphiK, Qt::LeftButton, {}, b);
            EXPECT_TRUE(w.frmGraphiK->Tag.empty());
            EXPECT_TRUE(w.statusText().isEmpty()) << w.statusText().toStdString();
            EXPECT_EQ(w.view.ViewWidth, width) << "the view is not zoomed";
            EXPECT_EQ(w.view.ViewOriginX, originX);
            ASSERT_EQ(group->calls.size(), 1u);
            const plat::automation::Args& s = group->calls[0];
            ASSERT_EQ(s.size(), 21u);
            EXPECT_EQ(s[0].toInt(), 2) << "moments mx";
            EXPECT_EQ(s[1].toString(), c.kind);
            EXPECT_EQ(s[2].toString(), c.direction);
            const double tol = 0.05;  // a pixel at this scale
            // every point pair: the lower-left and the upper-right corner
            for (int pair = 0; pair < 4; ++pair) {
                SCOPED_TRACE(pair);
                EXPECT_NEAR(s[3 + 4 * pair].toDouble(), 2, tol);
                EXPECT_NEAR(s[4 + 4 * pair].toDouble(), 1, tol);
                EXPECT_NEAR(s[5 + 4 * pair].toDouble(), 8, tol);
                EXPECT_NEAR(s[6 + 4 * pair].toDouble(), 5, tol);
            }
            EXPECT_NEAR(s[19].toDouble(), c.hMin, tol);
            EXPECT_NEAR(s[20].toDouble(), c.hMax, tol);
        }
        // a click without a drag picks nothing and ends the mode
        group->calls.clear();
        choices.clear();
        choices.answer(cases[0].kind);
        section_range::FrmSectionRang::OnShow = [](section_range::FrmSectionRang& f) { f.clickByMouse(); };
        vorna_test::clickAction(w, "MnuExportSection");
        section_range::FrmSectionRang::OnShow = nullptr;
        ASSERT_EQ(w.frmGraphiK->Tag, "ZoomSection");
        const QPoint p = w.frmGraphiK->pixelOf(4, 3);
        QTest::mousePress(w.frmGraphiK, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w.frmGraphiK, Qt::LeftButton, {}, p);
        EXPECT_TRUE(w.frmGraphiK->Tag.empty());
        EXPECT_TRUE(group->calls.empty());
        EXPECT_TRUE(w.statusText().isEmpty());
        // a picking mode left by Escape or by another command: its prompt goes, a later drag or click sends nothing
        struct Leave {
            const char* how;
            const char* kind;
            std::function<void()> leave;
        };
        const Leave leaves[] = {
            {"Escape in the graphic", "قطاع إختياري", [&] { QTest::keyClick(w.frmGraphiK, Qt::Key_Escape); }},
            {"Escape in the main window", cases[0].kind.c_str(), [&] { QTest::keyClick(&w, Qt::Key_Escape); }},
            {"the zoom window", "قطاع إختياري", [&] { vorna_test::clickAction(w, "MnuZoomWindow"); }},
            {"zoom out", cases[1].kind.c_str(), [&] { vorna_test::clickAction(w, "MnuZoomAus"); }},
        };
        for (const Leave& l : leaves) {
            SCOPED_TRACE(l.how);
            choices.clear();
            choices.answer(l.kind);
            section_range::FrmSectionRang::OnShow = [](section_range::FrmSectionRang& f) { f.clickByMouse(); };
            vorna_test::clickAction(w, "MnuExportSection");
            section_range::FrmSectionRang::OnShow = nullptr;
            ASSERT_NE(w.frmGraphiK->Tag.find("Section"), std::string::npos) << w.frmGraphiK->Tag;
            ASSERT_FALSE(w.statusText().isEmpty());
            l.leave();
            EXPECT_EQ(w.frmGraphiK->Tag.find("Section"), std::string::npos) << w.frmGraphiK->Tag;
            EXPECT_TRUE(w.statusText().isEmpty()) << w.statusText().toStdString();
            const QPoint a = w.frmGraphiK->pixelOf(2, 1), b = w.frmGraphiK->pixelOf(8, 5);
            if (w.frmGraphiK->Tag == "ZoomWindow") {
                vorna_test::clickAction(w, "mnuRedraw");  // out of the zoom window too
                ASSERT_TRUE(w.frmGraphiK->Tag.empty());
            }
            QTest::mouseClick(w.frmGraphiK, Qt::LeftButton, {}, a);
            QTest::mouseClick(w.frmGraphiK, Qt::LeftButton, {}, b);
            QTest::mousePress(w.frmGraphiK, Qt::LeftButton, {}, a);
            QTest::mouseMove(w.frmGraphiK, b);
            QTest::mouseRelease(w.frmGraphiK, Qt::LeftButton, {}, b);
            EXPECT_TRUE(group->calls.empty());
        }
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    }
    unitSettings() = keptUnits;
    numberFormats() = keptFormats;
}
#endif
