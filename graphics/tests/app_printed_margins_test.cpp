// The printed page of the graphics program lies where the page margins say:
// printed to a PDF through the program's print command, for margins that
// differ on every side, on a portrait and a landscape page; the sheet is laid
// out for the paper printed on and fills it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>
#include <string>

#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphic_window.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "testing/action_click.h"
#include "testing/printed_page.h"

using namespace gtest_support;
using graphics::MDIGraphic;

#ifdef VORNASOLVER
TEST(PrintedMargins, ThePrintedSheetFillsThePaperLessItsMargins) {
    QApplication& qapp = graphicProgramApp();
    (void)qapp;
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    struct Case {
        int kind;
        float left, right, top, bottom;  // cm
        QPageLayout::Orientation orientation;
    };
    const Case cases[] = {{3, 3, 1, 4, 1, QPageLayout::Portrait},
                          {2, 3, 1, 4, 1, QPageLayout::Portrait},
                          {3, 1.5f, 2.5f, 1, 2, QPageLayout::Landscape}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " margins " + std::to_string(c.left) + "/" +
                     std::to_string(c.right) + "/" + std::to_string(c.top) + "/" + std::to_string(c.bottom));
        auto w = shownGraphicWindow();
        ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
        w->Margin = {0, c.left, c.right, c.top, c.bottom};
        ASSERT_NE(w->printer, nullptr);
        choices.clear();
        choices.answer("عزوم mx");
        w->ShowGraphicKind(c.kind);
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const fs::path pdf = dir / ("margins" + std::to_string(++n) + ".pdf");
        choices.onDialog("", [&](QDialog& d) {
            if (auto* file = d.findChild<QLineEdit*>("filename")) file->setText(QString::fromStdString(pdf.string()));
            d.accept();
            // the paper turned as in the print dialog's page settings
            if (auto* pd = qobject_cast<QPrintDialog*>(&d)) pd->printer()->setPageOrientation(c.orientation);
        });
        vorna_test::clickAction(*w, "mnuPrintGraphic");
        settle();
        ASSERT_TRUE(fs::exists(pdf)) << w->statusText().toStdString();
        const vorna_test::PrintedPage page = vorna_test::printedPage(pdf);
        ASSERT_GT(page.width, 100);
        const bool portrait = c.orientation == QPageLayout::Portrait;
        EXPECT_NEAR(page.width, portrait ? 595 : 842, 1);
        ASSERT_TRUE(page.lines_box.any);
        ASSERT_FALSE(page.words.empty());
        const vorna_test::PdfBox box = vorna_test::marginBox(page, c.left, c.right, c.top, c.bottom);
        const double l = box.x0, r = box.x1, t = box.y0, b = box.y1;
        const double mm = 72 / 25.4;
        // everything within the margins
        EXPECT_EQ(vorna_test::outsideOf(page.all(), box, 0.5 * mm), "");
        // the sheet's frame starts at the left and the bottom margin and fills
        // the space between the margins in one direction at least
        const vorna_test::PdfBox& f = page.lines_box;
        EXPECT_NEAR(f.x0, l, 0.5 * mm);
        EXPECT_NEAR(f.y1, b, 0.5 * mm);
        EXPECT_TRUE(std::abs(f.x1 - r) < 0.5 * mm || std::abs(f.y0 - t) < 0.5 * mm)
            << "frame " << f.x0 << "," << f.y0 << " - " << f.x1 << "," << f.y1 << " margins box " << l << "," << t
            << " - " << r << "," << b;
        // the sheet was laid out for this paper: it fills the box between the margins, not a strip of it
        EXPECT_GT(f.x1 - f.x0, 0.95 * (r - l));
        EXPECT_GT(f.y1 - f.y0, 0.95 * (b - t));
        // and the screen keeps its sheet
        EXPECT_EQ(w->page.PaperWidth, 277.f);
        EXPECT_EQ(w->page.PaperHeight, 190.f);
        EXPECT_EQ(w->ControlInitGraphic, 1);
    }
}
#endif
