// The printed page of the boring program lies where the page margins say:
// printed to a PDF through the program's print command, with margins that
// differ on every side, on a portrait and a landscape page.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <string>

#include "boring/tests/support/boring_driving.h"
#include "testing/printed_page.h"

using namespace boring_test;

TEST(PrintedMargins, TheBoringPageLiesWithinTheMarginsFromTheTopLeftCorner) {
    if (std::system("command -v pdftotext >/dev/null && command -v pdftocairo >/dev/null") != 0)
        GTEST_SKIP() << "poppler's tools are not installed";
    app();
    const fs::path root = vorna_test::programTestRoot("boring_printed_margins", true);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", root / "project");
    const fs::path bau = root / "project" / "LAYERED.BAU";
    struct Case {
        float left, right, top, bottom;  // cm
        QPageLayout::Orientation orientation;
    };
    const Case cases[] = {{3, 1, 4, 1, QPageLayout::Portrait}, {1.5f, 2.5f, 1, 2, QPageLayout::Landscape}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "/" + std::to_string(c.right) + "/" + std::to_string(c.top) + "/" +
                     std::to_string(c.bottom));
        std::unique_ptr<MDIGraphic> w;
        {
            NoEditUser starting;
            w = startBoring({bau.string()});
            ASSERT_TRUE(w);
        }
        vornaboring::shell().Margin = {0, c.left, c.right, c.top, c.bottom};
        // the project's own print file, offered by the print dialog
        const fs::path pdf = root / "project" / "LAYERED_borings.pdf";
        fs::remove(pdf);
        std::vector<std::string> said;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                print->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
                print->printer()->setPageSize(QPageSize(QPageSize::A3));
                print->accept();
                print->printer()->setPageOrientation(c.orientation);
            } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said.push_back(plain(box->text()));
                // a drawing larger than the paper: printed all the same
                if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
                else box->accept();
            }
        });
        watch.start(10);
        ASSERT_TRUE(click(*w, "mnuPrintGraphic"));
        watch.stop();
        ASSERT_TRUE(fs::exists(pdf)) << (said.empty() ? std::string() : said.front());
        const vorna_test::PrintedPage page = vorna_test::printedPage(pdf);
        ASSERT_GT(page.width, 100);
        EXPECT_NEAR(page.width, c.orientation == QPageLayout::Portrait ? 842 : 1191, 1);  // A3
        ASSERT_TRUE(page.lines_box.any);
        const double mm = 72 / 25.4;
        const vorna_test::PdfBox box = vorna_test::marginBox(page, c.left, c.right, c.top, c.bottom);
        const double l = box.x0, r = box.x1, t = box.y0, b = box.y1;
        EXPECT_EQ(vorna_test::outsideOf(page.all(), box, 0.5 * mm), "");
        // the page's frame starts at the left and top margins and reaches the right or the bottom one
        const vorna_test::PdfBox& f = page.lines_box;
        EXPECT_NEAR(f.x0, l, 0.5 * mm);
        EXPECT_NEAR(f.y0, t, 0.5 * mm);
        EXPECT_TRUE(std::abs(f.x1 - r) < 0.5 * mm || std::abs(f.y1 - b) < 0.5 * mm)
            << "frame " << f.x0 << "," << f.y0 << " - " << f.x1 << "," << f.y1 << " margins box " << l << "," << t
            << " - " << r << "," << b;
        endBoring(w);
    }
    forgetTestSettings(root);
}
