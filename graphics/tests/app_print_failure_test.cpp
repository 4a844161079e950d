// A print that cannot be written, reached through the program's print
// command on a calculated example: the message names the graphic and the
// file, no file is left behind and the status does not say it printed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPrinter>

#include <fstream>
#include <memory>
#include <string>

#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphic_window.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;

#ifdef VORNASOLVER
// A PDF in a folder that does not exist, and one below a plain file, for two
// result graphics: one message each, titled "طباعة", naming the
// project, the graphic drawn and the file; nothing written; the window keeps
// its picture.
TEST(PrintFailure, APageThatCannotBeWrittenIsReportedNamingTheGraphicAndTheFile) {
    QApplication& qapp = graphicProgramApp();
    (void)qapp;
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    const fs::path plain = dir / "plain.txt";
    std::ofstream(plain) << "x";
    struct Case {
        int kind;
        fs::path pdf;
    };
    const Case cases[] = {{1, dir / "missing" / "page.pdf"}, {1, plain / "page.pdf"}, {3, dir / "missing" / "other.pdf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " to " + c.pdf.string());
        auto w = shownGraphicWindow();
        ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
        choices.clear();
        choices.answer(std::vector<std::string>{});
        w->ShowGraphicKind(c.kind);
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const std::string title = w->state.ResultTitle;
        ASSERT_FALSE(title.empty());
        bool printDialog = false;
        choices.onDialog("", [&](QDialog& d) {
            // the file typed into the print dialog's file box
            if (QLineEdit* file = d.findChild<QLineEdit*>("filename")) {
                printDialog = true;
                file->setText(QString::fromStdString(c.pdf.string()));
            }
            d.accept();
        });
        const size_t before = ui.messages().size();
        vorna_test::clickAction(*w, "mnuPrintGraphic");
        settle();
        ASSERT_TRUE(printDialog);
        ASSERT_EQ(w->printer->outputFileName().toStdString(), c.pdf.string()) << "the file asked for";
        ASSERT_EQ(ui.messages().size(), before + 1);
        const plat::MessageRequest& m = ui.messages().back();
        EXPECT_EQ(m.title, "طباعة");
        EXPECT_NE(m.text.find(title), std::string::npos) << m.text;
        EXPECT_NE(m.text.find("(RAFT)"), std::string::npos) << m.text;
        EXPECT_NE(m.text.find("'" + c.pdf.string() + "'"), std::string::npos) << m.text;
        EXPECT_FALSE(fs::exists(c.pdf));
        EXPECT_FALSE(fs::exists(c.pdf.string() + ".part"));
        EXPECT_EQ(w->statusText().toStdString().find("تمت الطباعة"), std::string::npos);
        EXPECT_EQ(w->ControlInitGraphic, 1) << "the picture stays";
    }
}
#endif
