// The title dialog on a drawn page: it shows the description lines of the
// picture, an edit of them is what the page writes until a new graphic is
// chosen, and a cancel changes nothing; in every unit and number format.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

#include "common/core/cls_kalder.h"
#include "common/dialogs/graphic_dialogs.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"
#include "testing/modal_dialog.h"
#include "testing/program_start.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

struct Lines {
    std::string u1, u2;
};

Lines pageLines() {
    const auto& c = graphics::page::lastDrawnPage().content;
    return {c.TitelU1, c.TitelU2};
}

// Opens the title dialog from the menu; notes the two lower lines it shows,
// then types the new ones (when given) and presses OK, or presses Cancel.
Lines titleDialog(MDIGraphic& w, const Lines* typed, bool ok) {
    Lines shown;
    vorna_test::whenShown<FrmTitel>([&](FrmTitel& d) {
        shown = {d.txtTitelU1->text().toStdString(), d.txtTitelU2->text().toStdString()};
        if (typed) {
            d.txtTitelU1->setText(QString::fromStdString(typed->u1));
            d.txtTitelU2->setText(QString::fromStdString(typed->u2));
        }
        (ok ? d.CmdOK : d.CmdCancel)->click();
    });
    vorna_test::clickMenuItem(w, "mnuTitle");
    return shown;
}

struct Family {
    const char* name;
    UnitSettings units;
    bool coarse;
};

}  // namespace

#ifdef VORNASOLVER
TEST(GraphicsTitleLines, TheDialogShowsAndKeepsTheDescriptionLinesOfThePage) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    const Family families[] = {
        {"SI", ClsKalder::DefaultUnits(), false},
        {"cm", UnitSettings{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"}, false},
        {"ft", UnitSettings{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"}, false},
        {"0", ClsKalder::DefaultUnits(), true},
    };
    struct Example {
        const char* example;
        const char* proda;
    };
    const UnitSettings savedUnits = unitSettings();
    const NumberFormats savedFormats = numberFormats();
    for (const Example& ex : {Example{"raft", "RAFT"}, Example{"slab_floor", "FLOOR"}, Example{"wall_plate", "WALL"}}) {
        const fs::path dir = calculatedExample(ex.example, ex.proda);
        ASSERT_FALSE(dir.empty()) << ex.example;
        for (const Family& f : families) {
            SCOPED_TRACE(std::string(ex.example) + " " + f.name);
            unitSettings() = f.units;
            numberFormats() = NumberFormats::defaults();
            if (f.coarse)
                for (std::string& n : numberFormats().format) n = "0";
            auto w = std::make_unique<MDIGraphic>();
            graphics::installGraphicWindow(*w);
            w->resize(1200, 800);
            w->show();
            ASSERT_TRUE(w->openProject((dir / (std::string(ex.proda) + ".PO1")).string()));
            auto drawFirstValues = [&] {
                ChoiceDriver choices;
                choices.answer(std::vector<std::string>{});
                vorna_test::clickMenuItem(*w, "mnuDrawGraphic(3)");
            };
            drawFirstValues();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            const Lines drawn = pageLines();
            ASSERT_FALSE(drawn.u1.empty());
            ASSERT_FALSE(drawn.u2.empty());
            // the first result of each is a displacement, in the family's small length unit
            EXPECT_NE(drawn.u1.find(" " + f.units.Unit_Length2Symb), std::string::npos) << drawn.u1;

            // the dialog shows the lines on the page; cancelled, nothing changes
            Lines typed{drawn.u1 + " (معدل)", "ملاحظة المهندس"};
            Lines shown = titleDialog(*w, &typed, false);
            EXPECT_EQ(shown.u1, drawn.u1);
            EXPECT_EQ(shown.u2, drawn.u2);
            EXPECT_EQ(pageLines().u1, drawn.u1);
            EXPECT_EQ(pageLines().u2, drawn.u2);

            // confirmed, the page writes the typed lines and the dialog shows them again
            shown = titleDialog(*w, &typed, true);
            EXPECT_EQ(shown.u1, drawn.u1);
            EXPECT_EQ(pageLines().u1, typed.u1);
            EXPECT_EQ(pageLines().u2, typed.u2);
            shown = titleDialog(*w, nullptr, true);
            EXPECT_EQ(shown.u1, typed.u1);
            EXPECT_EQ(shown.u2, typed.u2);
            EXPECT_EQ(pageLines().u1, typed.u1) << "a redraw keeps the edited lines";

            // a graphic chosen anew is described anew
            drawFirstValues();
            EXPECT_EQ(pageLines().u1, drawn.u1);
            EXPECT_EQ(pageLines().u2, drawn.u2);
            EXPECT_EQ(titleDialog(*w, nullptr, false).u2, drawn.u2);
        }
    }
    unitSettings() = savedUnits;
    numberFormats() = savedFormats;
    ui.expect(plat::vbOK);
}
#endif
