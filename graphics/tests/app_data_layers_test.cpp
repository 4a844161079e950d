// The data pictures of the examples chosen from the Draw menu as a user does,
// read as a reader of the sheet would: the numbers of the labels and of the
// key are in the unit that the description line names, in every unit family
// and number format.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cctype>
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
#include "testing/action_click.h"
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
// The device point of a slab's node through the slab's place in the system (plan view).
std::pair<int32_t, int32_t> nodeOnSheet(const graphics::SlabNet& n, int32_t k) {
    const float keep[3] = {VORNAGraphicClass::Xo, VORNAGraphicClass::yo, VORNAGraphicClass::Beta};
    VORNAGraphicClass::Xo = n.Xo, VORNAGraphicClass::yo = n.yo, VORNAGraphicClass::Beta = n.Beta;
    float gx = 0, gy = 0;
    VORNAGraphicClass().LocalToGlobal(n.XGriD[static_cast<size_t>(k)], n.YGriD[static_cast<size_t>(k)], gx, gy);
    VORNAGraphicClass::Xo = keep[0], VORNAGraphicClass::yo = keep[1], VORNAGraphicClass::Beta = keep[2];
    const double f = 100.0 * VORNAGraphicClass::AdjustmentFactor();
    return {static_cast<int32_t>(std::lround(static_cast<float>(gx * 100.0) * f / 100.0)),
            static_cast<int32_t>(std::lround(static_cast<float>(gy * 100.0) * f / 100.0))};
}
bool near(const std::pair<int32_t, int32_t>& a, int32_t x, int32_t y) {
    return std::abs(a.first - x) <= 1 && std::abs(a.second - y) <= 1;
}
// A zone label of the example's zones: a number with the letter of the zone type
// (a value written at a node has no letter).
bool zoneLabel(const std::string& t) {
    const size_t i = t[0] == '-' ? 1 : 0;
    const size_t digits = t.find_first_not_of("0123456789", i);
    return digits != i && digits != std::string::npos && digits + 1 == t.size() &&
           std::isalpha(static_cast<unsigned char>(t[digits]));
}
}  // namespace

// A system of slabs under the boring layer, as its own picture and added over
// the settlement: every slab's zone labels stand at that slab's nodes (one
// label a node, no two at one place), and every slab's outline is drawn over
// the zone colours, with the net switched on or off.
TEST(DataLayerPictures, TheBoringLayerOfASystemOfSlabsIsDrawnAtEachSlab) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    KeptSettings kept;
    const fs::path dir = calculatedExample("slab_system", "SYSTEM", ".PO2");
    ASSERT_FALSE(dir.empty());
    for (const Family& f : kFamilies) {
        for (const bool overSettlement : {false, true})
            for (const bool netLines : {true, false}) {
                SCOPED_TRACE(std::string(f.name) + (overSettlement ? " over settlement" : " borings") +
                             (netLines ? " net" : " no net"));
                useFamily(f);
                auto w = std::make_unique<MDIGraphic>();
                graphics::installGraphicWindow(*w);
                w->resize(1200, 800);
                w->show();
                ASSERT_TRUE(w->openProject((dir / "SYSTEM.PO2").string()));
                ASSERT_GE(w->project()->list.NProject, 2);
                graphics::page::plotParameters().DrawFENet = netLines;
                graphics::page::plotParameters().MarkBoringAreas = true;
                graphics::page::plotParameters().ColourBoringAreas = true;
                ChoiceDriver choices;
                if (overSettlement) {
                    choices.answer("هبوط s");
                    vorna_test::clickMenuItem(*w, "mnuDrawGraphic(3)");
                    ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
                    choices.clear();
                    choices.answer(std::vector<std::string>{"مواقع الجسات"});
                    vorna_test::clickAction(*w, "mnuAddData");
                } else {
                    vorna_test::clickMenuItem(*w, "mnuDrawGraphic(19)");
                }
                ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
                // the labels and where they stand; the record of the first zone fill
                std::vector<std::pair<int32_t, int32_t>> labels;
                std::vector<std::pair<int32_t, int32_t>> linesAfterZones;
                bool zones = false;
                int32_t record = 0;
                for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle)) {
                    if (record++ >= w->view.PictureRecords) break;  // the pictures, not the page items
                    const std::string fn = gdi::MetaFunctionName(c.function);
                    if (fn == "Polygon") zones = true;
                    if (zones && (fn == "MoveTo" || fn == "LineTo") && c.params.size() >= 2)
                        linesAfterZones.emplace_back(c.params[0], c.params[1]);
                    const std::string t = plat::withoutBidiMarks(c.text);
                    if (fn == "TextOut" && !t.empty() && zoneLabel(t) && c.params.size() >= 2)
                        labels.emplace_back(c.params[0], c.params[1]);
                }
                ASSERT_TRUE(zones) << "the zones are coloured";
                int32_t nodes = 0;
                for (int i = 1; i <= w->project()->list.NProject; ++i) {
                    SCOPED_TRACE("slab " + std::to_string(i));
                    const graphics::SlabNet& n = w->project()->nets.at(static_cast<size_t>(i));
                    ASSERT_TRUE(n.NetLoaded);
                    nodes += n.NK;
                    int32_t found = 0;
                    for (int32_t k = 1; k <= n.NK; ++k) {
                        const auto at = nodeOnSheet(n, k);
                        found += std::any_of(labels.begin(), labels.end(),
                                             [&](const auto& l) { return near(at, l.first, l.second); });
                    }
                    EXPECT_EQ(found, n.NK) << "a label at every node of the slab";
                    // the slab's corners (extremes of x + y and x - y) on lines drawn over the zones
                    int32_t corner[4] = {1, 1, 1, 1};
                    for (int32_t k = 2; k <= n.NK; ++k) {
                        const float x = n.XGriD[static_cast<size_t>(k)], y = n.YGriD[static_cast<size_t>(k)];
                        auto xy = [&](int32_t j) { return n.XGriD[static_cast<size_t>(j)] + n.YGriD[static_cast<size_t>(j)]; };
                        auto dxy = [&](int32_t j) { return n.XGriD[static_cast<size_t>(j)] - n.YGriD[static_cast<size_t>(j)]; };
                        if (x + y < xy(corner[0])) corner[0] = k;
                        if (x + y > xy(corner[1])) corner[1] = k;
                        if (x - y < dxy(corner[2])) corner[2] = k;
                        if (x - y > dxy(corner[3])) corner[3] = k;
                    }
                    for (const int32_t k : corner) {
                        const auto at = nodeOnSheet(n, k);
                        EXPECT_TRUE(std::any_of(linesAfterZones.begin(), linesAfterZones.end(),
                                                [&](const auto& l) { return near(at, l.first, l.second); }))
                            << "the outline over the zones at node " << k;
                    }
                }
                EXPECT_EQ(static_cast<int32_t>(labels.size()), nodes) << "one label a node";
                std::vector<std::pair<int32_t, int32_t>> places = labels;
                std::sort(places.begin(), places.end());
                EXPECT_EQ(std::unique(places.begin(), places.end()) - places.begin(), static_cast<long>(labels.size()))
                    << "no two labels at one place";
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
