// Pictures of the main window on the calculated examples, for looking at:
// set VORNA_SCREENSHOTS to a folder. The program is started as main starts
// it; the choice dialogs are answered by code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <cstdlib>
#include <map>
#include <optional>
#include <memory>
#include <string>

#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/graphic_dialog_hooks.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

// The program as main starts it: the common start-up with its real dialogs.
QApplication& app() { return graphicProgramApp(); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

TEST(GraphicsTour, Screenshots) {
    const QByteArray folder = qgetenv("VORNA_SCREENSHOTS");
    // An unset and an empty variable both give an empty array, so either one skips the test.
    if (folder.isEmpty()) GTEST_SKIP() << "VORNA_SCREENSHOTS not set";
    QApplication& qapp = app();
    (void)qapp;
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    // One driver with its own timer serves the whole test, so an answer left over from one picture
    // stays queued until clear is called.
    ChoiceDriver choices;
    const QString out = QString::fromUtf8(folder) + "/";
    struct Shot {
        const char* example;
        const char* proda;
        int kind;
        const char* result;  // empty: the offered default
        const char* name;
        const char* extension = ".PO1";
    };
    const Shot shots[] = {
        {"raft", "RAFT", 2, "ازاحات w", "raft_contour_s"},
        {"raft", "RAFT", 2, "ضغوط التلامس q", "raft_contour_q"},
        {"raft", "RAFT", 2, "عزوم mx", "raft_contour_mx"},
        {"raft", "RAFT", 3, "عزوم my", "raft_values_my"},
        {"raft", "RAFT", 1, "عزوم mx", "raft_isometric_mx"},
        {"raft", "RAFT", 4, "عزوم my", "raft_curves_my"},
        {"raft", "RAFT", 17, "ترقيم الشبكة", "raft_data_numbering"},
        {"slab_system", "SYSTEM", 2, "ازاحات w", "system_contour_s", ".PO2"},
        {"plane_frame", "FRAME", 12, "", "frame_deformed"},
        {"slab_floor", "FLOOR", 16, "شروط حدية", "floor_data_isometric"},
    };
    // Keeps the folder of each calculated example, so the seven raft pictures share one
    // calculation.
    std::map<std::string, fs::path> calculated;
    for (const Shot& s : shots) {
        auto& dir = calculated[s.example];
        // The map inserts an empty path on first access, which marks the example as not yet
        // calculated. A calculation that fails leaves it empty, and the next line stops the test.
        if (dir.empty()) dir = calculatedExample(s.example, s.proda, s.extension);
        ASSERT_FALSE(dir.empty()) << s.example;
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1400, 900);
        w->show();
        settle();
        ASSERT_TRUE(w->openProject((dir / (std::string(s.proda) + s.extension)).string())) << s.example;
        choices.clear();
        // A text selects that entry. An empty list makes the driver press OK in the one-of list
        // without changing the selection, whereas an empty optional would cancel it.
        if (*s.result) choices.answer(std::string(s.result));
        else choices.answer(std::vector<std::string>{});
        // Meant for a second choice dialog, where a check list has its other entries unticked. If
        // no second one opens, the answer is dropped by the next clear.
        choices.answer(std::vector<std::string>{"ترقيم العقد"});
        w->ShowGraphicKind(s.kind);
        settle();
        w->grab().save(out + s.name + ".png");
        // Holds for raft_contour_s, raft_contour_mx and system_contour_s, which each get a second
        // picture.
        if (s.kind == 2 && std::string(s.result) != "ضغوط التلامس q") {
            // The same contours in colour bands, with their legend.
            auto colours = [&] {
                // The driver hands a dialog to its handler once, so the handler is queued anew on
                // each call. Clicking the box toggles it, which lets the same lambda switch the
                // colours on and off.
                choices.onDialog("frmPlotPar", [](QDialog& d) {
                    for (QCheckBox* b : d.findChildren<QCheckBox*>())
                        if (b->text() == QString::fromUtf8("تلوين الكنتور")) b->click();
                    if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
                });
                vorna_test::clickAction(*w, "mnuPlotParameter");
                settle();
            };
            colours();
            w->grab().save(out + s.name + "_colours.png");
            // The second toggle restores the former state, so the PDF made from this window below
            // is printed without the colour bands.
            colours();
        }
        if (std::string(s.name) == "raft_contour_mx") {
            auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setPageSize(QPageSize(QPageSize::A4));
            printer->setPageOrientation(QPageLayout::Landscape);
            printer->setOutputFileName(out + "raft_contour_mx.pdf");
            // The page is sent through the window's printer, so it must be set before the dialog
            // runs.
            w->printer = printer;
            // Both an empty result and false fail here; the dialog has to report true.
            EXPECT_EQ(graphics::runGraphicDialog("frmSendPage", w.get()), std::optional<bool>(true));
        }
    }
    // The layered raft with soil results: a contour and the deformed soil mesh in the xz-plane.
    const fs::path soil = freshDir("tour_layered_soil");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", soil);
    kalfiles::MethodHeaderData m = kalfiles::readMethodHeader((soil / "LAYERED.PO1").string());
    // The soil results have to be requested in the header before the solver runs, since the
    // pictures below are drawn from them.
    m.flags[kalfiles::FlagSoilDisplacements] = m.flags[kalfiles::FlagSoilStresses] =
        m.flags[kalfiles::FlagSoilStrains] = 1;
    kalfiles::writeMethodHeader((soil / "LAYERED.PO1").string(), m);
    kalfiles::writeSoilNet((soil / "LAYERED.DSS").string(), kalfiles::SoilNetData{{1, 2}});
    // The solver runs as its own process without a display, with its settings and log kept in the
    // scratch folder. Leak detection is off because a leak report would change the exit status
    // tested below. The quotes keep paths with blanks in one piece.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (soil / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (soil / "LAYERED.PO1").string() + "' >'" + (soil / "run.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto w = std::make_unique<MDIGraphic>();
    graphics::installGraphicWindow(*w);
    w->resize(1400, 900);
    w->show();
    settle();
    ASSERT_TRUE(w->openProject((soil / "LAYERED.PO1").string()));
    const graphics::SlabNet& net = w->project()->nets.at(1);
    // The section is laid through the middle of the slab: limits of 0 and 10 would give 5.
    const float y = (net.Ymin + net.Ymax) / 2;
    for (const auto& [kind, name] : {std::pair{2, "layered_xz_contour"}, std::pair{12, "layered_xz_mesh"}}) {
        choices.clear();
        choices.onDialog("frmChoosePlane", [y](QDialog& d) {
            if (auto* xz = d.findChild<QRadioButton*>("optSelectItem(2)")) xz->click();
            // Tested after the radio button is clicked, so it sees the fields as the chosen plane
            // leaves them.
            for (QLineEdit* e : d.findChildren<QLineEdit*>())
                if (e->isEnabled()) e->setText(QString::number(static_cast<double>(y)));
            if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
        });
        // The contour also asks for a result, and its offered default is confirmed. For kind 12
        // nothing is queued, so a choice list would be cancelled.
        if (kind == 2) choices.answer(std::vector<std::string>{});
        w->ShowGraphicKind(kind);
        settle();
        // The button is numbered 2 while the state holds 3 for the same plane, which shows that
        // the choice reached the window.
        EXPECT_EQ(w->state.ChosenPlane, 3) << name;
        w->grab().save(out + name + ".png");
    }
}
