// Units and number formats that the data editor saved and the launcher flags
// as changed, taken by the graphics program when the launcher shows it again
// without a project name: the picture shown is drawn anew in them, and a
// double click on a node shows its value in the units and format of the
// picture, in SI, SI with cm, ft/in/kip and the coarse format "0".
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "common/core/settings_files.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/graphic_server.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/automation/auto_value.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/modal_dialog.h"
#include "testing/program_start.h"

using namespace gtest_support;
using namespace plat::automation;

namespace {

// The launcher's callback object: the change flags per program slot.
class Group : public DispatchObject {
public:
    Group() {
        for (const char* name : {"Update_Firma", "Update_NumberFormat", "Update_mnuUnits"})
            property(
                name, [this, name](Args& a) { return Value(flags[{name, arg(a, 0).toInt()}]); },
                [this, name](Args& a) {
                    flags[{name, static_cast<int>(arg(a, 0).toInt())}] = arg(a, a.size() - 1).toBool();
                    return Value();
                });
    }
    void raise(const char* name) { flags[{name, 1}] = true; }
    std::map<std::pair<std::string, int>, bool> flags;
};

struct Family {
    const char* name;
    UnitSettings units;
    bool coarse;
};

std::string inner(const std::string& symbol) { return symbol.substr(1, symbol.size() - 2); }

// The value of a node in a result file of one value per node.
double fileValue(const fs::path& file, int node) {
    plat::TextFileReader in(file.string());
    double v = 0;
    for (int i = 0; i < node; ++i) v = in.inputDouble();
    return v;
}

}  // namespace

#ifdef VORNASOLVER
TEST(LauncherSettings, ThePictureShownIsDrawnAgainInTheFlaggedUnitsAndFormats) {
    const fs::path root = programTestRoot("g_launcher_settings", true);
    QApplication& app = graphicProgramApp();
    (void)app;
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    const UnitSettings keptUnits = unitSettings();
    const NumberFormats keptFormats = numberFormats();
    const fs::path raft = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(raft.empty());

    graphics::MDIGraphic w;
    graphics::installGraphicWindow(w);
    w.resize(1200, 800);
    const std::shared_ptr<AutoObject> server = graphics::makeClsGraphicExe(w);
    auto group = std::make_shared<Group>();
    server->let("VORNAGroup", {Value(std::shared_ptr<AutoObject>(group))});
    server->call("MDIShow", {Value((raft / "RAFT.PO1").string())});
    ASSERT_NE(w.project(), nullptr);
    ChoiceDriver choices;
    choices.answer("عزوم my");
    vorna_test::clickAction(w, "mnuDrawGraphic(3)");
    ASSERT_EQ(w.state.ResultTitle, "عزوم my");
    ASSERT_NE(w.view.MetafileHandle, 0);

    const int node = 40;
    const double stored = fileValue(raft / "RAFT.PH4", node);
    ASSERT_NE(stored, 0);
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    const Family families[] = {{"ft, in, kip", ft, false}, {"SI with cm", cm, false}, {"ft, format 0", ft, true},
                               {"SI", keptUnits, false}, {"SI, format 0", keptUnits, true}};
    for (const Family& fam : families) {
        SCOPED_TRACE(fam.name);
        // what the data editor saves
        kalder::saveUnits(fam.units);
        NumberFormats formats = keptFormats;
        if (fam.coarse)
            for (std::string& f : formats.format) f = "0";
        kalder::saveNumberFormats(formats);
        const UnitSettings saved = kalder::loadUnits();
        group->raise("Update_mnuUnits");
        group->raise("Update_NumberFormat");
        const gdi::HMETAFILE before = w.view.MetafileHandle;
        server->call("MDIShow", {Value(std::string())});
        EXPECT_FALSE((group->flags[{"Update_mnuUnits", 1}]));
        EXPECT_FALSE((group->flags[{"Update_NumberFormat", 1}]));
        ASSERT_EQ(w.state.ResultTitle, "عزوم my") << "the same picture, no project opened";
        ASSERT_NE(w.view.MetafileHandle, 0);
        EXPECT_NE(w.view.MetafileHandle, before) << "drawn again";

        // moments per length: force unit times length unit over length unit
        const std::string unit =
            "[" + inner(saved.Unit_Force1Symb) + "." + inner(saved.Unit_Length1Symb) + "/" + inner(saved.Unit_Length1Symb) + "]";
        const graphics::page::DrawnPage& page = graphics::page::lastDrawnPage();
        EXPECT_EQ(page.content.UnitText, unit);
        EXPECT_DOUBLE_EQ(page.content.UnitFactor, saved.Unit_Force1Factor);

        ui.clear();
        const graphics::SlabNet& net = w.project()->nets.at(1);
        QTest::mouseDClick(w.frmGraphiK, Qt::LeftButton, {},
                           w.frmGraphiK->pixelOf(net.XGriD[node], net.YGriD[node]));
        ASSERT_EQ(ui.messages().size(), 1u);
        const std::string& text = ui.messages()[0].text;
        const std::string head = "عقدة رقم:40\r\rmy = ";
        ASSERT_EQ(text.rfind(head, 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - unit.size() - 1), unit + "\r") << "the unit of the picture";
        const double shown = std::strtod(text.c_str() + head.size(), nullptr);
        const double expected = stored * saved.Unit_Force1Factor;
        EXPECT_NE(shown, 0) << text << ": a non-zero moment shown as zero";
        EXPECT_NEAR(shown, expected, std::abs(expected) * 0.06 + (fam.coarse ? 0.5 : 0.06)) << text;
    }
    kalder::saveUnits(keptUnits);
    kalder::saveNumberFormats(keptFormats);
    unitSettings() = keptUnits;
    numberFormats() = keptFormats;
    fs::remove_all(root);
}

// The office name changed on the title block of the graphics program shown
// by the launcher: saved, the picture shows it, the list and section
// programs are flagged to read it again (the graphics' own flag stays), and
// the program started anew shows the saved lines.
TEST(LauncherSettings, TheOfficeNameChangedOnThePageIsReadAgainByTheOtherPrograms) {
    const fs::path root = programTestRoot("g_launcher_firma", true);
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    const fs::path raft = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(raft.empty());
    const std::string office = "مكتب الأساسات", street = "شارع النيل";
    kalder::saveOfficeName({"مكتب", "عنوان"});  // as the data editor saved them
    auto drawn = [&](graphics::MDIGraphic& w) {
        ChoiceDriver choices;
        choices.answer("عزوم my");
        vorna_test::clickAction(w, "mnuDrawGraphic(3)");
        return w.view.MetafileHandle != 0 && graphics::page::lastDrawnPage().valid;
    };
    {
        graphics::MDIGraphic w;
        graphics::installGraphicWindow(w);
        w.resize(1400, 900);
        const std::shared_ptr<AutoObject> server = graphics::makeClsGraphicExe(w);
        auto group = std::make_shared<Group>();
        server->let("VORNAGroup", {Value(std::shared_ptr<AutoObject>(group))});
        server->call("MDIShow", {Value((raft / "RAFT.PO1").string())});
        ASSERT_TRUE(drawn(w));
        const graphics::page::PageBoxes b = graphics::page::lastDrawnPage().boxes;
        const float f = b.ScaleFactor;  // the title block: 7 x 3 cm in the lower-left corner
        vorna_test::whenShown<QDialog>([&](QDialog& d) {
            ASSERT_EQ(d.objectName(), "frmFirma");
            d.findChild<QLineEdit*>("txtFirma1")->setText(QString::fromStdString(office));
            d.findChild<QLineEdit*>("txtFirma2")->setText(QString::fromStdString(street));
            d.findChild<QPushButton*>("cmdSave")->click();
        });
        QTest::mouseDClick(w.frmGraphiK, Qt::LeftButton, {}, w.frmGraphiK->pixelOf(b.Xmin + 35 * f, b.Ymin + 24 * f));
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
        EXPECT_EQ(graphics::page::lastDrawnPage().content.Firma1, office) << "drawn again with the saved lines";
        EXPECT_EQ(graphics::page::lastDrawnPage().content.Firma2, street);
        EXPECT_TRUE((group->flags[{"Update_Firma", 2}])) << "the list program";
        EXPECT_TRUE((group->flags[{"Update_Firma", 3}])) << "the section program";
        EXPECT_FALSE((group->flags[{"Update_Firma", 1}])) << "the graphics program has them";
    }
    // started again: the saved lines
    graphics::MDIGraphic again;
    graphics::installGraphicWindow(again);
    again.resize(1400, 900);
    again.show();
    ASSERT_TRUE(again.openProject((raft / "RAFT.PO1").string()));
    ASSERT_TRUE(drawn(again));
    EXPECT_EQ(graphics::page::lastDrawnPage().content.Firma1, office);
    EXPECT_EQ(graphics::page::lastDrawnPage().content.Firma2, street);
    fs::remove_all(root);
}
#endif
