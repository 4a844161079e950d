// The legends of the data pictures and their solids in a turned view, on
// calculated copies of the examples, started as main starts it: the piles,
// girders, column types and punching-shear pictures get a key per type in the
// colour the picture gives that type; in a turned view with solids the piles
// and girders are solids and the labels of the groups, thicknesses, piles and
// girders are written over them.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/loads/slab_loads.h"
#include "graphics/app/graphic_start.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/layers/punching_files.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

QApplication& app() { return graphicProgramApp(); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

#ifdef VORNASOLVER
const fs::path& calculated(const std::string& example, const std::string& proda) {
    static std::map<std::string, fs::path> dirs;
    fs::path& d = dirs[example];
    if (d.empty()) d = calculatedExample(example, proda);
    return d;
}

// The calculated raft with two girder types along the edges of its first
// element, as the data editor writes a slab with girders.
fs::path raftWithGirders() {
    static fs::path dir;
    if (!dir.empty()) return dir;
    const fs::path& calc = calculated("raft", "RAFT");
    if (calc.empty()) return {};
    const fs::path d = freshDir("legend_girders");
    fs::copy(calc, d, fs::copy_options::recursive);
    // the first element's corners, from the net the program reads
    int32_t a = 0, b = 0, c = 0;
    {
        MDIGraphic w;
        if (!w.openProject((d / "RAFT.PO1").string())) return {};
        const auto& el = w.project()->nets.at(1).FElement.at(1);
        a = el.Node[1], b = el.Node[2], c = el.Node[3];
    }
    kalfiles::BeamFileData beams;
    beams.beams = {{1, a, b}, {2, b, c}};
    kalfiles::BeamGroupRecord g;
    g.Em = 3e7f, g.Gm = 1.2e7f, g.Inertia = 0.0054f, g.Torsion = 0.003f, g.Weight = 25, g.Height = 0.6f, g.Width = 0.3f;
    beams.groups = {g, g};
    beams.groups[1].Width = 0.5f;
    kalfiles::writeBeams((d / "RAFT.GL1").string(), beams);
    kalfiles::MethodHeaderData m = kalfiles::readMethodHeader((d / "RAFT.PO1").string());
    m.flags[kalfiles::FlagSlabWithGirders] = 1;
    kalfiles::writeMethodHeader((d / "RAFT.PO1").string(), m);
    dir = d;
    return dir;
}
#endif

std::vector<std::string> drawnTexts(gdi::HMETAFILE mf) {
    std::vector<std::string> out;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (!c.text.empty()) out.push_back(plat::withoutBidiMarks(c.text));
    return out;
}
int textCount(gdi::HMETAFILE mf, const std::string& t) {
    const std::vector<std::string> all = drawnTexts(mf);
    return static_cast<int>(std::count(all.begin(), all.end(), t));
}
// Records of that function among the picture's first `count` records.
int recordsNamed(gdi::HMETAFILE mf, const std::string& name, int count) {
    int n = 0, i = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        if (i++ >= count) break;
        n += gdi::MetaFunctionName(c.function) == name;
    }
    return n;
}
// The brush colours of the picture (its first `split` records) and of the page items after it.
struct BrushColours {
    std::set<uint32_t> picture, page;
};
BrushColours brushColours(gdi::HMETAFILE mf, int split) {
    BrushColours b;
    int n = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        const bool inPicture = n++ < split;
        if (gdi::MetaFunctionName(c.function) == "CreateBrush" && c.params.size() > 1)
            (inPicture ? b.picture : b.page).insert(static_cast<uint32_t>(c.params[1]));
    }
    return b;
}

const UnitSettings cmUnits{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
const UnitSettings ftUnits{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};

class DataLegends : public ::testing::Test {
protected:
    DataLegends() : plot(graphics::page::plotParameters()), display(graphics::drawingSettings().DisplayVal) {}
    ~DataLegends() override {
        unitSettings() = units;
        graphics::page::plotParameters() = plot;
        graphics::drawingSettings().DisplayVal = display;
    }
    std::unique_ptr<MDIGraphic> window() {
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        // no numbers of scaled axes or dimensions among the labels counted
        graphics::page::PlotParameters& pp = graphics::page::plotParameters();
        pp.DrawAxes = pp.SlabDimension = false;
        w->resize(1400, 900);
        w->show();
        settle();
        return w;
    }
    QApplication& qapp = app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    const UnitSettings units = unitSettings();
    const graphics::page::PlotParameters plot;
    const std::vector<bool> display;
};

}  // namespace

#ifdef VORNASOLVER
// Piles, girders, column types and punching shear in m, cm and ft/in/kip: one
// key per type of the project's files (not per element group), with the
// type's name or dimensions, written on the page; every type the picture
// draws has its key in the same colour, and no key has a colour of its own.
TEST_F(DataLegends, EveryDataPictureHasAKeyPerTypeInThePicturesColours) {
    const fs::path girders = raftWithGirders();
    ASSERT_FALSE(girders.empty());
    const fs::path& piled = calculated("piled_raft", "PILED");
    const fs::path& raft = calculated("raft", "RAFT");
    ASSERT_FALSE(piled.empty());
    ASSERT_FALSE(raft.empty());
    struct Case {
        std::string name;
        fs::path project;
        int kind;
        std::vector<std::string> answers;
        int typeCount;             // types in the project's files
        std::set<int> typesDrawn;  // the types the picture shows
        int fillBase;              // fill item of type 0
        bool named;                // keys named "مجموعة i" (else by dimensions)
        std::vector<float> widths{};  // the first dimension of each type, metres
    };
    std::vector<Case> cases;
    {
        const kalfiles::PileData p = kalfiles::readPiles((piled / "PILED.PIL").string());
        std::set<int> used;
        for (const auto& e : p.piles) used.insert(e.group);
        cases.push_back({"piles", piled / "PILED.PO1", 17, {"مواقع الخوازيق ونماذجها"},
                         static_cast<int>(p.groups.size()), used, 53, true});
    }
    cases.push_back({"girders", girders / "RAFT.PO1", 17, {"نظام كمري"}, 2, {1, 2}, 25, true});
    {
        const fs::path& floor = calculated("slab_floor", "FLOOR");
        ASSERT_FALSE(floor.empty());
        int32_t NE = 0;
        {
            MDIGraphic w;
            ASSERT_TRUE(w.openProject((floor / "FLOOR.PO1").string()));
            NE = w.project()->nets.at(1).NE;
        }
        const kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties((floor / "FLOOR.P21").string(), NE);
        const std::set<int> used(d.elementGroup.begin(), d.elementGroup.end());
        cases.push_back({"element groups", floor / "FLOOR.PO1", 17, {"نماذج العناصر"}, static_cast<int>(d.groups.size()),
                         used, 11, true});
    }
    {
        const kalfiles::SlabLoads l = kalfiles::readSlabLoads((raft / "RAFT.PC1").string());
        std::set<int> used;
        for (const auto& p : l.PointLoads) used.insert(p.ColumnTypeNo);
        std::vector<float> widths;
        for (const auto& t : l.ColumnTypes) widths.push_back(t.A);
        cases.push_back({"column types", raft / "RAFT.PO1", 17, {"نماذج الأعمدة", "نظام التحميل"},
                         static_cast<int>(l.ColumnTypes.size()), used, 67, false, widths});
    }
    {
        const graphics::layers::PunchingSummary s = graphics::layers::readPunchingSummary((raft / "RAFT.PPU").string());
        std::set<int> used;
        for (const auto& c : s.columns) used.insert(c.Type);
        std::vector<float> widths;
        for (const auto& t : s.types) widths.push_back(t.a);
        cases.push_back({"punching shear", raft / "RAFT.PO1", 23, {"الإجهاد على الأعمدة"},
                         static_cast<int>(s.types.size()), used, 67, false, widths});
    }
    const UnitSettings& saved = units;
    for (const UnitSettings& u : {saved, cmUnits, ftUnits})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " in " + u.Unit_Length1Symb);
            ASSERT_GT(c.typeCount, 0);
            ASSERT_LE(c.typeCount, 13) << "one colour per type";
            unitSettings() = u;
            auto w = window();
            graphics::page::PlotParameters& pp = graphics::page::plotParameters();
            pp.ColorGirder = pp.DrawGirderThickness = true;  // the girders' bands in their colours
            ASSERT_TRUE(w->openProject(c.project.string()));
            choices.clear();
            for (const std::string& a : c.answers) choices.answer(a);
            if (c.kind == 23) vorna_test::clickAction(*w, "mnuPunchingShear");
            else w->ShowGraphicKind(c.kind);
            settle();
            ASSERT_EQ(w->state.GraphicType, c.kind);
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            ASSERT_TRUE(graphics::page::legendSettings().ShowKey.at(static_cast<size_t>(w->state.LegendKind)));
            const std::vector<std::string>& texts = graphics::page::lastDrawnPage().content.LegendTexts;
            ASSERT_EQ(static_cast<int>(texts.size()) - 1, c.typeCount) << "one key per type";
            for (int i = 1; i <= c.typeCount; ++i) {
                const std::string& t = texts[static_cast<size_t>(i)];
                if (c.named) {
                    EXPECT_EQ(t, "مجموعة " + std::to_string(i));
                } else {
                    // the type's dimensions in the length unit shown
                    const std::string a = BasUnits::FormatValue(c.widths.at(static_cast<size_t>(i - 1)) * u.Unit_Length1Factor,
                                                                numberFormats().format[8]);
                    EXPECT_EQ(t.rfind(a, 0), 0u) << "type " << i << ": " << t << " starts with " << a;
                }
                EXPECT_GE(textCount(w->view.MetafileHandle, plat::withoutBidiMarks(t)), 1) << "written: " << t;
            }
            const BrushColours b = brushColours(w->view.MetafileHandle, w->view.PictureRecords);
            const auto& fill = graphics::page::pageDrawingSettings().fillColor;
            std::set<uint32_t> typeColours;
            for (int i = 1; i <= c.typeCount; ++i) typeColours.insert(static_cast<uint32_t>(fill.at(static_cast<size_t>(c.fillBase + i))));
            for (int t : c.typesDrawn) {
                const auto colour = static_cast<uint32_t>(fill.at(static_cast<size_t>(c.fillBase + t)));
                EXPECT_TRUE(b.picture.count(colour)) << "type " << t << " drawn in its colour";
                EXPECT_TRUE(b.page.count(colour)) << "type " << t << "'s key in the same colour";
            }
            for (uint32_t colour : b.page) EXPECT_TRUE(typeColours.count(colour)) << "a key colour of no type: " << colour;
        }
    unitSettings() = saved;
}

// The pile key of the plan picture: over each type's coloured circle the
// pile symbol the picture draws at every pile (chords and cross strokes about
// the key's centre, a little beyond the circle); the turned picture's key
// keeps its circles or its length bar without the symbol.
TEST_F(DataLegends, ThePileKeyOfAPlanCarriesThePileSymbol) {
    const fs::path& piled = calculated("piled_raft", "PILED");
    ASSERT_FALSE(piled.empty());
    const UnitSettings& saved = units;
    for (const UnitSettings& u : {saved, cmUnits, ftUnits})
        for (const int kind : {17, 16}) {
            SCOPED_TRACE(u.Unit_Length1Symb + " kind " + std::to_string(kind));
            unitSettings() = u;
            auto w = window();
            ASSERT_TRUE(w->openProject((piled / "PILED.PO1").string()));
            choices.clear();
            choices.answer("مواقع الخوازيق ونماذجها");
            vorna_test::clickAction(*w, kind == 17 ? "mnuDrawGraphic(17)" : "mnuDrawGraphic(16)");
            settle();
            ASSERT_EQ(w->state.GraphicType, kind);
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            const graphics::page::DrawnPage& page = graphics::page::lastDrawnPage();
            const int types = static_cast<int>(page.content.LegendTexts.size()) - 1;
            ASSERT_GE(types, 1);
            const graphics::page::LegendBox lb = graphics::page::getLegendBox(page.boxes, page.content.LegendKind);
            const double W = lb.x2 - lb.x1, xc = lb.x1 + W / 2;
            const double unit = 100.0 * VORNAGraphicClass::AdjustmentFactor();
            // the strokes of the page items about the key column's centre line
            int strokes = 0, n = 0;
            double px = 0, py = 0;
            for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle)) {
                const std::string f = gdi::MetaFunctionName(c.function);
                if (n++ < w->view.PictureRecords || c.params.size() < 2) continue;
                const double x = c.params[0] / unit, y = c.params[1] / unit;
                if (f == "LineTo" && std::abs(px - xc) <= 0.7 * W && std::abs(x - xc) <= 0.7 * W && y >= lb.y1 &&
                    y <= lb.y2 && py >= lb.y1 && py <= lb.y2)
                    ++strokes;
                if (f == "MoveTo" || f == "LineTo") px = x, py = y;
            }
            if (kind == 17) EXPECT_GE(strokes, 17 * types) << "seven chords and ten cross strokes per type";
            else EXPECT_LT(strokes, 17) << "no pile symbol in the turned picture's key";
        }
    unitSettings() = saved;
}

// The pile picture turned with solids: the piles are cylinders (faces, no
// pile lines) and their type numbers are written at their nodes; without
// solids they are lines and no face is drawn. The girders turned with solids
// are boxes, their group numbers written; the element groups and the slab
// thickness write their group numbers and thicknesses over the slab's solid.
TEST_F(DataLegends, TurnedSolidsCarryTheirLabels) {
    const fs::path girders = raftWithGirders();
    ASSERT_FALSE(girders.empty());
    const fs::path& piled = calculated("piled_raft", "PILED");
    ASSERT_FALSE(piled.empty());
    std::vector<bool>& shown = graphics::drawingSettings().DisplayVal;
    if (shown.size() < 19) shown.resize(19, true);  // 1..18
    shown[4] = shown[5] = shown[6] = shown[10] = true;  // groups, girders, piles, thickness
    const kalfiles::PileData piles = kalfiles::readPiles((piled / "PILED.PIL").string());
    ASSERT_FALSE(piles.piles.empty());
    std::map<std::string, int> pilesOfType;
    for (const auto& p : piles.piles) ++pilesOfType[std::to_string(p.group)];
    const UnitSettings& saved = units;
    for (const UnitSettings& u : {saved, cmUnits, ftUnits})
        for (const bool solid : {true, false}) {
            SCOPED_TRACE(std::string(solid ? "solids" : "lines") + " in " + u.Unit_Length1Symb);
            unitSettings() = u;
            {
                auto w = window();
                graphics::page::plotParameters().DrawSolidElements = solid;
                ASSERT_TRUE(w->openProject((piled / "PILED.PO1").string()));
                choices.clear();
                choices.answer("مواقع الخوازيق ونماذجها");
                w->ShowGraphicKind(16);
                settle();
                ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
                ASSERT_TRUE(VORNAGraphicClass::x_Rotation != 0 || VORNAGraphicClass::y_Rotation != 0);
                const int faces = recordsNamed(w->view.MetafileHandle, "Polygon", w->view.PictureRecords);
                if (solid) {
                    EXPECT_GE(faces, static_cast<int>(piles.piles.size())) << "a cylinder per pile";
                } else {
                    EXPECT_EQ(faces, 0) << "the piles as lines";
                }
                for (const auto& [type, count] : pilesOfType)
                    EXPECT_GE(textCount(w->view.MetafileHandle, type), count) << "type " << type << " at its piles";
                // without solids the legend is the pile-length bar: the longest pile in the length unit
                if (!solid) {
                    float longest = 0;
                    for (const auto& g : piles.groups) {
                        float l = 0;
                        for (const auto& layer : g.layers) l += layer.L1;
                        longest = std::max(longest, l);
                    }
                    const graphics::page::PageContent& page = graphics::page::lastDrawnPage().content;
                    EXPECT_NEAR(page.MaxAbsValue, longest, 1e-5 * longest);
                    EXPECT_EQ(page.UnitText, u.Unit_Length1Symb);
                    int bars = 0;
                    for (const std::string& t : drawnTexts(w->view.MetafileHandle))
                        bars += t.size() > u.Unit_Length1Symb.size() &&
                                t.compare(t.size() - u.Unit_Length1Symb.size(), u.Unit_Length1Symb.size(), u.Unit_Length1Symb) == 0;
                    EXPECT_GE(bars, 1) << "the bar's value with its unit";
                }
            }
            {
                auto w = window();
                graphics::page::plotParameters().DrawSolidElements = solid;
                graphics::page::plotParameters().DrawGirderThickness = false;
                ASSERT_TRUE(w->openProject((girders / "RAFT.PO1").string()));
                const int32_t NE = w->project()->nets.at(1).NE;
                choices.clear();
                choices.answer("نظام كمري");
                w->ShowGraphicKind(16);
                settle();
                ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
                const int faces = recordsNamed(w->view.MetafileHandle, "Polygon", w->view.PictureRecords);
                if (solid) {
                    EXPECT_GE(faces, 2 * 3) << "two boxes, three faces each seen";
                }
                EXPECT_GE(textCount(w->view.MetafileHandle, "1"), 1) << "girder group 1";
                EXPECT_GE(textCount(w->view.MetafileHandle, "2"), 1) << "girder group 2";
                // the slab's element groups and thickness over its solid
                for (const char* title : {"نماذج العناصر", "تخانة البلاطة"}) {
                    SCOPED_TRACE(title);
                    choices.clear();
                    choices.answer(title);
                    w->ShowGraphicKind(16);
                    settle();
                    ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
                    int labels = 0;
                    const std::vector<std::string> texts = drawnTexts(w->view.MetafileHandle);
                    for (const std::string& s : texts)
                        labels += !s.empty() && s.find_first_not_of("0123456789.-") == std::string::npos;
                    EXPECT_GE(labels, NE) << "a label at every element";
                }
            }
        }
    unitSettings() = saved;
}
#endif
