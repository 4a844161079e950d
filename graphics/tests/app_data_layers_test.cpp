// The data pictures of the examples chosen from the Draw menu as a user does,
// read as a reader of the sheet would: the numbers of the labels and of the
// key are in the unit that the description line names, in every unit family
// and number format.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "files/codecs/slab_properties_file.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/tests/choice_driver.h"
#include "platform/automation/auto_value.h"
#include "section_range/gui/frm_section_rang.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/tests/unit_families.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "testing/program_start.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

std::map<std::string, int> drawnTexts(gdi::HMETAFILE mf) {
    std::map<std::string, int> out;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (!c.text.empty()) ++out[plat::withoutBidiMarks(c.text)];
    return out;
}

// Keeps the settings a test changes and puts them back.
struct KeptSettings {
    const UnitSettings units = unitSettings();
    const NumberFormats formats = numberFormats();
    const std::vector<bool> display = graphics::drawingSettings().DisplayVal;
    const graphics::page::PlotParameters plot = graphics::page::plotParameters();
    const graphics::page::LegendSettings legend = graphics::page::legendSettings();
    ~KeptSettings() {
        graphics::page::legendSettings() = legend;
        unitSettings() = units;
        numberFormats() = formats;
        graphics::drawingSettings().DisplayVal = display;
        graphics::page::plotParameters() = plot;
    }
};

}  // namespace

#ifdef VORNASOLVER
// The slab-thickness picture: the description line names the length unit, the
// thickness written at every element and the key of every group give the
// group's thickness (".P21", metres) times that unit's factor.
TEST(DataLayerPictures, TheSlabThicknessKeyAndLabelsAreInTheUnitOfTheDescription) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    KeptSettings kept;
    struct Example {
        const char* example;
        const char* proda;
        const char* ext;
        const char* slab;  // the project whose ".P21" the first key shows
    };
    for (const Example& ex : {Example{"raft", "RAFT", ".PO1", "RAFT"}, Example{"wall_plate", "WALL", ".PO1", "WALL"},
                              Example{"slab_system", "SYSTEM", ".PO2", "RAFT1"}}) {
        const fs::path dir = calculatedExample(ex.example, ex.proda, ex.ext);
        ASSERT_FALSE(dir.empty()) << ex.example;
        for (const Family& f : kFamilies) {
            SCOPED_TRACE(std::string(ex.example) + " " + f.name);
            useFamily(f);
            std::vector<bool>& labels = graphics::drawingSettings().DisplayVal;
            if (labels.size() < 19) labels.resize(19, true);
            labels[static_cast<size_t>(GraphicDisplayValues::PlattendickeBeschriftenFlag)] = true;
            graphics::page::plotParameters().ColourElementgrup = true;
            auto w = std::make_unique<MDIGraphic>();
            graphics::installGraphicWindow(*w);
            w->resize(1200, 800);
            w->show();
            ASSERT_TRUE(w->openProject((dir / (std::string(ex.proda) + ex.ext)).string()));
            const int32_t NE = w->project()->nets.at(1).NE;
            const kalfiles::SlabPropertiesData p21 =
                kalfiles::readSlabProperties((dir / (std::string(ex.slab) + ".P21")).string(), NE);
            ASSERT_FALSE(p21.groups.empty());
            const double t = p21.groups.front().thickness;  // metres
            {
                ChoiceDriver choices;
                choices.answer("تخانة البلاطة");
                vorna_test::clickMenuItem(*w, "mnuDrawGraphic(17)");
            }
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            const auto& page = graphics::page::lastDrawnPage().content;
            EXPECT_EQ(page.TitelU1, "تخانة البلاطة " + f.units.Unit_Length1Symb);
            // the key: the thickness in the unit of the line (shortest decimal form of a Single)
            ASSERT_GE(page.LegendTexts.size(), 2u);
            const double key = std::strtod(page.LegendTexts[1].c_str(), nullptr);
            const double expected = t * f.units.Unit_Length1Factor;
            EXPECT_NEAR(key, expected, 1e-6 * expected) << page.LegendTexts[1];
            // the labels: the same thickness in the ninth number format, at every element of that group
            const std::string label = BasUnits::FormatValue(expected, numberFormats().format[8]);
            const std::map<std::string, int> texts = drawnTexts(w->view.MetafileHandle);
            EXPECT_TRUE(texts.count(page.LegendTexts[1])) << "the key is written on the sheet";
            const auto at = texts.find(label);
            ASSERT_NE(at, texts.end()) << label;
            int inGroup = 0;
            for (int16_t g : p21.elementGroup) inGroup += g == 1;
            EXPECT_GE(at->second, inGroup) << label;
        }
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// The boring picture's key: the three zone types of the interpolated zones,
// three lines each, written beside boxes on the sheet; not written when the
// key of the picture is switched off or the zones are not coloured.
TEST(DataLayerPictures, TheBoringPictureHasTheKeyOfItsZoneTypes) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    KeptSettings kept;
    const std::vector<std::string> zoneTexts = {" من خلال ثلاث جسات", "توزيع ثنائي-الخطية", " منطقة النوع I:",
                                                "بين جستين",          "استكمال خطي",        "منطقة النوع II:",
                                                "لجسة",               "العقدة المصاحبة",    "منطقة النوع III:"};
    struct Case {
        bool showKey, coloured;
    };
    for (const auto& [example, proda] : {std::pair{"layered_raft", "LAYERED"}, {"sprung_raft", "SPRUNG"}}) {
        const fs::path dir = calculatedExample(example, proda);
        ASSERT_FALSE(dir.empty()) << example;
        for (const Case k : {Case{true, true}, Case{false, true}, Case{true, false}}) {
            SCOPED_TRACE(std::string(example) + (k.showKey ? " key" : " no key") + (k.coloured ? " coloured" : " plain"));
            auto w = std::make_unique<MDIGraphic>();
            graphics::installGraphicWindow(*w);
            w->resize(1200, 800);
            w->show();
            ASSERT_TRUE(w->openProject((dir / (std::string(proda) + ".PO1")).string()));
            graphics::page::legendSettings().ShowKey[8] = k.showKey;
            graphics::page::plotParameters().ColourBoringAreas = k.coloured;
            vorna_test::clickMenuItem(*w, "mnuDrawGraphic(19)");
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            EXPECT_EQ(graphics::page::lastDrawnPage().content.TitelU1, "مواقع الجسات");
            const std::map<std::string, int> texts = drawnTexts(w->view.MetafileHandle);
            for (const std::string& t : zoneTexts) {
                const auto at = texts.find(t);
                const int n = at == texts.end() ? 0 : at->second;
                EXPECT_EQ(n, k.showKey && k.coloured ? 1 : 0) << t;
            }
        }
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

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

// A section sent to the section program starts at the corners of the drawing
// range the user typed, whatever the length format shows of them: a coarse
// format "0" does not move the line off the range.
TEST(DataLayerPictures, TheSectionStartsAtTheTypedRangeInEveryFormat) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    KeptSettings kept;
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    const double range[4] = {2.37, 7.63, 1.45, 5.55};  // x from, x to, y from, y to (metres)
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1200, 800);
        w->show();
        ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
        ChoiceDriver choices;
        choices.answer(std::vector<std::string>{});
        vorna_test::clickMenuItem(*w, "mnuDrawGraphic(3)");
        choices.onDialog("frmBereiche", [&](QDialog& d) {
            const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
            for (int i = 0; i < 4 && i < boxes.size(); ++i)
                boxes[i]->setText(QString::number(range[i] * f.units.Unit_Length1Factor, 'g', 9));
            if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
        });
        vorna_test::clickMenuItem(*w, "mnuBereich");
        ASSERT_TRUE(w->state.RangeSet);
        auto receiver = std::make_shared<SectionReceiver>();
        w->setGroup(receiver);
        section_range::FrmSectionRang::OnShow = [](section_range::FrmSectionRang& d) { d.clickOK(); };
        choices.answer("قطاع إختياري");
        vorna_test::clickMenuItem(*w, "MnuExportSection");
        section_range::FrmSectionRang::OnShow = nullptr;
        ASSERT_EQ(receiver->calls.size(), 1u);
        const plat::automation::Args& a = receiver->calls[0];
        ASSERT_EQ(a.size(), 21u);
        // the arbitrary line runs over the diagonal of the range (Single precision)
        EXPECT_NEAR(a[15].toDouble(), range[0], 1e-5);
        EXPECT_NEAR(a[16].toDouble(), range[2], 1e-5);
        EXPECT_NEAR(a[17].toDouble(), range[1], 1e-5);
        EXPECT_NEAR(a[18].toDouble(), range[3], 1e-5);
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}
#endif
