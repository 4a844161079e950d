// The printer and paper chosen in the page set-up dialog are read when the
// graphics program starts, as an ordinary user starts the installed program:
// after a restart the window's printer holds the stored paper before any
// dialog is opened, the page set-up dialog shows it, and the printed page has
// its size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "common/core/cls_kalder.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

using graphics::MDIGraphic;
using namespace gtest_support;

namespace {

// Runs two sessions of the program for each of two papers within one process. The first session
// picks paper and orientation in the page set-up dialog; the second must find them on its printer,
// in the dialog and in a printed PDF. start and endProgram bracket a session and destroy its
// window, so the second session works on a new one. All sessions share one QApplication and one
// ScriptedInteraction, which start installs again each time.
QApplication& app() { return vorna_test::testApplication("vornagraphicqe9"); }

// An event handled in one pass can post another, hence several passes. It does not wait for timers
// due later.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The caller owns the window and must check it for null, as a failed start is only recorded here.
// The scripted interaction is installed after startProgram, so it is the one in force once the
// window is returned.
std::unique_ptr<MDIGraphic> start(plat::ScriptedInteraction& ui) {
    numberFormats() = NumberFormats::defaults();  // a new process
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), {});
    EXPECT_FALSE(started.exitCode);
    plat::setInteraction(&ui);
    settle();
    return std::move(started.window);
}

// The answer is queued before the click, because the exit command can ask while clickAction is
// still running. The window is taken by reference and is null afterwards.
void endProgram(std::unique_ptr<MDIGraphic>& w, plat::ScriptedInteraction& ui) {
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*w, "mnuFileExit");
    w.reset();
    settle();
}

// The page set-up dialog of the window, acted on once shown, then confirmed.
void pageSetup(MDIGraphic& w, const std::function<void(QPageSetupDialog&)>& act) {
    bool shown = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        if (!d || shown) return;
        shown = true;
        // A failed ASSERT inside act leaves only that callback, so the dialog is still accepted
        // and the modal loop ends.
        act(*d);
        d->accept();
    });
    // Started before the click, since a modal dialog holds clickAction until it closes and only
    // the timer can reach it meanwhile.
    timer.start(5);
    vorna_test::clickAction(w, "mnuPrintInstall");
    timer.stop();
    EXPECT_TRUE(shown) << "the page set-up dialog";
}

// Null when the dialog has no child of that name, so callers assert before using it.
QComboBox* paperBox(QPageSetupDialog& d) { return d.findChild<QComboBox*>("pageSizeCombo"); }

TEST(GraphicsPrinterRestart, TheStoredPaperIsReadAtStartAndUsedOnThePage) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("graphics_printer");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    struct Paper {
        const char* name;
        QPageSize::PageSizeId id;
        QPageLayout::Orientation orientation;
    };
    // two choices, so that neither can be the default by chance
    for (const Paper& paper : {Paper{"A3", QPageSize::A3, QPageLayout::Landscape},
                               Paper{"A5", QPageSize::A5, QPageLayout::Portrait}}) {
        SCOPED_TRACE(paper.name);
        {
            std::unique_ptr<MDIGraphic> w = start(ui);
            ASSERT_TRUE(w);
            pageSetup(*w, [&](QPageSetupDialog& d) {
                QComboBox* box = paperBox(d);
                ASSERT_NE(box, nullptr);
                int at = -1;
                // Matches the start of the entry, as more text may follow the name. The loop ends
                // at the first match: if entry 3 fits, at becomes 3.
                for (int i = 0; i < box->count() && at < 0; ++i)
                    if (box->itemText(i).startsWith(paper.name)) at = i;
                ASSERT_GE(at, 0) << "no " << paper.name << " offered";
                box->setCurrentIndex(at);
                auto* turn = d.findChild<QRadioButton*>(paper.orientation == QPageLayout::Landscape ? "landscape"
                                                                                                     : "portrait");
                ASSERT_NE(turn, nullptr);
                turn->click();
            });
            endProgram(w, ui);
        }
        std::unique_ptr<MDIGraphic> w = start(ui);
        ASSERT_TRUE(w);
        // read at start: before any dialog
        ASSERT_NE(w->printer, nullptr);
        EXPECT_EQ(w->printer->pageLayout().pageSize().id(), paper.id);
        EXPECT_EQ(w->printer->pageLayout().orientation(), paper.orientation);
        pageSetup(*w, [&](QPageSetupDialog& d) {
            QComboBox* box = paperBox(d);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->currentText().startsWith(paper.name)) << box->currentText().toStdString();
            auto* turn = d.findChild<QRadioButton*>(paper.orientation == QPageLayout::Landscape ? "landscape" : "portrait");
            ASSERT_NE(turn, nullptr);
            EXPECT_TRUE(turn->isChecked());
        });
        // the page printed from the net of the example: on the stored paper
        const fs::path dir = freshDir(std::string("graphics_printer_") + paper.name);
        // The project is opened from a copy, which keeps the source example untouched.
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", dir);
        ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
        ChoiceDriver choices;
        choices.answer("ترقيم الشبكة");
        choices.answer(std::vector<std::string>{});
        w->ShowGraphicKind(17);
        ASSERT_NE(w->view.MetafileHandle, 0);
        bool printDialog = false;
        // Accepted without changes, so the page gets the paper the printer already holds.
        choices.onDialog("", [&](QDialog& d) {
            printDialog = true;
            d.accept();
        });
        vorna_test::clickAction(*w, "mnuPrintGraphic");
        settle();
        ASSERT_TRUE(printDialog);
        ASSERT_NE(w->printer, nullptr);
        // Only a PDF can be measured; for another output format the size check is left out.
        if (w->printer->outputFormat() == QPrinter::PdfFormat) {
            std::ifstream pdf(w->printer->outputFileName().toStdString(), std::ios::binary);
            const std::string body((std::istreambuf_iterator<char>(pdf)), std::istreambuf_iterator<char>());
            const size_t box = body.find("/MediaBox");
            ASSERT_NE(box, std::string::npos);
            // Reads the four numbers after the bracket: "[0 0 1191 842]" gives x1 = 1191 and y1 =
            // 842. Unreadable numbers end as 0 and fail the size check.
            std::istringstream nums(body.substr(body.find('[', box) + 1, 60));
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            nums >> x0 >> y0 >> x1 >> y1;
            // the stored paper in the stored orientation, whatever the sheet's shape
            QSizeF mm = QPageSize(paper.id).size(QPageSize::Millimeter);
            // QPageSize gives A3 upright, 297 x 420 mm; turned it is 420 x 297.
            if (paper.orientation == QPageLayout::Landscape) mm.transpose();
            // PDF units are 1/72 inch: 1191 * 25.4 / 72 is about 420.2 mm, within the 1 mm allowed
            // for rounding.
            const double a = (x1 - x0) * 25.4 / 72, b = (y1 - y0) * 25.4 / 72;
            EXPECT_NEAR(a, mm.width(), 1) << "the page of the stored paper";
            EXPECT_NEAR(b, mm.height(), 1);
        }
        endProgram(w, ui);
    }
    // ui is local to this test, so the global pointer to it must be cleared before it goes.
    plat::setInteraction(nullptr);
}

}  // namespace
