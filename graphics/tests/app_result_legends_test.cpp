// The legends of the circle diagrams and of the principal bars on calculated
// examples, reached through the Draw menu as main starts the program: keys
// as the picture draws them (a positive and a negative circle in the fills of
// the plot parameter, one circle for a reinforcement area; a plain and an
// end-stroked bar), the result title beside each, and a value-scale bar whose
// number in the user's unit is the value its length stands for; in SI, SI
// with cm, feet and kips, and with the coarse number format "0".
#include <gtest/gtest.h>

#include <QApplication>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/results/result_graphics.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphic_window.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;
namespace pg = graphics::page;

namespace {

// What the legend column of a recorded page holds, in metres of the sheet.
struct LegendRecords {
    struct Circle {
        double x, y, r;
        bool filled;
        uint32_t colour;
    };
    struct Segment {
        double x1, y1, x2, y2;
    };
    struct Text {
        std::string text;
        double x, y;
    };
    std::vector<Circle> circles;
    std::vector<Segment> lines;
    std::vector<Text> texts;
};

// The records of the metafile inside the box (metres), with the brush each
// circle is filled with, replaying the metafile's object table.
LegendRecords legendRecords(gdi::HMETAFILE mf, double x0, double y0, double x1, double y1) {
    const double unit = 100.0 * VORNAGraphicClass::AdjustmentFactor();
    struct Obj {
        bool brush = false;
        int style = 0;
        uint32_t colour = 0;
    };
    std::vector<Obj> table;
    std::vector<bool> used;
    Obj brush;
    double px = 0, py = 0;
    LegendRecords out;
    auto in = [&](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        const std::string f = gdi::MetaFunctionName(c.function);
        auto put = [&](const Obj& o) {
            size_t s = 0;
            while (s < used.size() && used[s]) ++s;
            if (s == used.size()) used.push_back(false), table.emplace_back();
            used[s] = true, table[s] = o;
        };
        if (f == "CreateBrush" && c.params.size() >= 2) put({true, c.params[0], static_cast<uint32_t>(c.params[1])});
        else if (f == "CreatePen" || f == "CreateFont") put({});
        else if (f == "DeleteObject" && !c.params.empty() && c.params[0] >= 0 && static_cast<size_t>(c.params[0]) < used.size())
            used[static_cast<size_t>(c.params[0])] = false;
        else if (f == "SelectObject" && !c.params.empty() && c.params[0] >= 0 &&
                 static_cast<size_t>(c.params[0]) < table.size() && table[static_cast<size_t>(c.params[0])].brush)
            brush = table[static_cast<size_t>(c.params[0])];
        else if (f == "MoveTo" && c.params.size() >= 2) px = c.params[0] / unit, py = c.params[1] / unit;
        else if (f == "LineTo" && c.params.size() >= 2) {
            const double x = c.params[0] / unit, y = c.params[1] / unit;
            if (in(px, py) && in(x, y)) out.lines.push_back({px, py, x, y});
            px = x, py = y;
        } else if ((f == "Ellipse" || f == "Chord" || f == "Arc") && c.params.size() >= 4) {
            // a chord closed on itself is the filled circle, an arc its outline
            const double cx = (c.params[0] + c.params[2]) / 2.0 / unit, cy = (c.params[1] + c.params[3]) / 2.0 / unit;
            const bool filled = f != "Arc" && brush.style != gdi::BS_NULL;
            if (in(cx, cy))
                out.circles.push_back({cx, cy, std::abs(c.params[2] - c.params[0]) / 2.0 / unit, filled, brush.colour});
        } else if (f == "TextOut" && c.params.size() >= 2) {
            const double x = c.params[0] / unit, y = c.params[1] / unit;
            if (in(x, y)) out.texts.push_back({plat::withoutBidiMarks(c.text), x, y});
        }
    }
    return out;
}

const LegendRecords::Text* textOf(const LegendRecords& r, const std::string& t) {
    for (const LegendRecords::Text& x : r.texts)
        if (x.text == t) return &x;
    return nullptr;
}

// The value-scale bar's text: a number then the result's unit text.
const LegendRecords::Text* barText(const LegendRecords& r, const std::string& unit) {
    for (const LegendRecords::Text& x : r.texts)
        if (x.text.size() > unit.size() + 1 && x.text.compare(x.text.size() - unit.size(), unit.size(), unit) == 0 &&
            x.text.rfind("+ve ", 0) != 0 && x.text.rfind("-ve ", 0) != 0)
            return &x;
    return nullptr;
}

struct Family {
    const char* name;
    UnitSettings units;
    bool coarse;
};

struct Kept {
    const UnitSettings units = unitSettings();
    const NumberFormats formats = numberFormats();
    const pg::PlotParameters plot = pg::plotParameters();
    const pg::LegendSettings legend = pg::legendSettings();
    ~Kept() {
        unitSettings() = units;
        numberFormats() = formats;
        pg::plotParameters() = plot;
        pg::legendSettings() = legend;
    }
};

std::vector<Family> families(const UnitSettings& si) {
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    return {{"SI", si, false}, {"SI with cm", cm, false}, {"ft, in, kip", ft, false}, {"SI, format 0", si, true},
            {"ft, format 0", ft, true}};
}

class ResultLegends : public ::testing::Test {
protected:
    std::unique_ptr<MDIGraphic> window() {
        return shownGraphicWindow();
    }
    // The window on the project in the family's units and formats; empty
    // when the project does not open.
    std::unique_ptr<MDIGraphic> openIn(const Family& fam, const fs::path& po1) {
        unitSettings() = fam.units;
        numberFormats() = kept.formats;
        if (fam.coarse)
            for (std::string& f : numberFormats().format) f = "0";
        auto w = window();
        if (!w->openProject(po1.string())) w.reset();
        return w;
    }
    // Draws the picture of the menu entry with the title chosen in its list.
    bool draw(MDIGraphic& w, const char* key, const std::string& title) {
        choices.clear();
        if (!title.empty()) choices.answer(title);
        choices.answer(std::vector<std::string>{});
        vorna_test::clickAction(w, key);
        settle();
        return w.ControlInitGraphic == 1 && w.view.MetafileHandle != 0;
    }
    // The legend column of the page drawn last, and its key sizes (metres).
    LegendRecords legend(MDIGraphic& w, pg::LegendBox& lb, float& W, float& H) {
        const pg::DrawnPage& page = pg::lastDrawnPage();
        const int k = page.content.LegendKind;
        lb = pg::getLegendBox(page.boxes, k);
        W = 10 * page.boxes.ScaleFactor * pg::legendSettings().KeyWidth[static_cast<size_t>(k)];
        H = 10 * page.boxes.ScaleFactor * pg::legendSettings().KeyHeight[static_cast<size_t>(k)];
        // the keys, their texts to the right of the column and the scale bar's ends
        return legendRecords(w.view.MetafileHandle, lb.x1 - 2 * W, lb.y1, lb.x2 + 40 * W, lb.y2);
    }
    QApplication& qapp = graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    Kept kept;
};

// The number of a bar text and the length it stands for: the text stands at
// the bar's right end, the bar centred on the key column.
void expectBarMeasures(const LegendRecords& r, const pg::DrawnPage& page, double xc) {
    const pg::PageContent& c = page.content;
    const LegendRecords::Text* t = barText(r, c.UnitText);
    ASSERT_NE(t, nullptr) << "a value-scale bar in " << c.UnitText;
    char* end = nullptr;
    const double shown = std::strtod(t->text.c_str(), &end);
    ASSERT_NE(end, t->text.c_str()) << t->text;
    EXPECT_GT(shown, 0) << t->text << ": a length that stands for nothing";
    const double L = 2 * (t->x - xc);
    ASSERT_GT(L, 0);
    // the length drawn over the picture's metres per unit, in the unit shown;
    // both ends are written in whole logical units
    const double value = L / page.boxes.ValueScale * c.UnitFactor;
    const double unit = 100.0 * VORNAGraphicClass::AdjustmentFactor();
    EXPECT_NEAR(shown, value, value * 2.5 / (unit * L)) << t->text;
}

}  // namespace

#ifdef VORNASOLVER
// Circle diagrams of a moment (both signs) and of a reinforcement area (one
// sign): the negative circle below the positive one at the key column's
// centre, radius half a key width, filled with the fills of the circles when
// coloured circles are on, else the positive one black and the negative one
// an outline; "+ve " and "-ve " before the result title beside them; the scale
// bar above the positive circle.
TEST_F(ResultLegends, CircleDiagramsShowBothSignsAndTheirScale) {
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    const pg::PageDrawingSettings& ds = pg::pageDrawingSettings();
    for (const Family& fam : families(kept.units)) {
        SCOPED_TRACE(fam.name);
        auto w = openIn(fam, dir / "RAFT.PO1");
        ASSERT_TRUE(w);
        for (const bool colour : {true, false}) {
            pg::plotParameters().ColourCircles = colour;
            for (const std::string title : {"عزوم mx", "تسليح علوي في الاتجاه-س As,topx"}) {
                SCOPED_TRACE(title + (colour ? ", coloured" : ", plain"));
                ASSERT_TRUE(draw(*w, "mnuDrawGraphic(5)", title)) << w->statusText().toStdString();
                ASSERT_EQ(w->state.GraphicType, 5);
                const pg::DrawnPage& page = pg::lastDrawnPage();
                ASSERT_EQ(page.content.LegendKind, 3);
                pg::LegendBox lb;
                float W = 0, H = 0;
                const LegendRecords r = legend(*w, lb, W, H);
                const double xc = lb.x1 + W / 2, yc = (lb.y1 + lb.y2) / 2;
                const bool reinforcement = page.content.ReinforcementResult;
                EXPECT_EQ(reinforcement, title.rfind("تسليح", 0) == 0);
                std::vector<LegendRecords::Circle> keys;
                for (const LegendRecords::Circle& k : r.circles)
                    if (std::abs(k.x - xc) < 1e-2 * W) keys.push_back(k);
                ASSERT_EQ(keys.size(), reinforcement ? 1u : 2u) << "circles on the key column";
                const double yt = reinforcement ? yc : yc + H;
                for (const LegendRecords::Circle& k : keys) {
                    EXPECT_NEAR(k.r, W / 2, 2e-2 * W);
                    const bool positive = std::abs(k.y - yt) < 2e-2 * H;
                    EXPECT_TRUE(positive || std::abs(k.y - (yc - H)) < 2e-2 * H) << k.y;
                    if (positive) {
                        EXPECT_TRUE(k.filled);
                        EXPECT_EQ(k.colour, static_cast<uint32_t>(colour ? ds.fillColor[9] : 0));
                    } else {
                        EXPECT_EQ(k.filled, colour);
                        if (colour) EXPECT_EQ(k.colour, static_cast<uint32_t>(ds.fillColor[10]));
                    }
                }
                const std::string resultTitle = w->state.ResultTitle;
                const LegendRecords::Text* pos = textOf(r, reinforcement ? resultTitle : "+ve " + resultTitle);
                ASSERT_NE(pos, nullptr) << "the positive circle's text";
                EXPECT_GT(pos->x, lb.x2);
                const double FH = std::lround(ds.fonts[4].size * 100.0 * page.boxes.ScaleFactor) / 100.0;
                EXPECT_NEAR(pos->y, yt + FH / 2, 0.05 * H);
                if (!reinforcement) {
                    const LegendRecords::Text* neg = textOf(r, "-ve " + resultTitle);
                    ASSERT_NE(neg, nullptr) << "the negative circle's text";
                    EXPECT_LT(neg->y, pos->y);
                }
                expectBarMeasures(r, page, xc);
                EXPECT_TRUE(ui.messages().empty());
            }
        }
    }
}

// Principal moments: a plain bar for the positive and a bar with an end
// stroke at each end for the negative moment, each a key wide, with "+ve " and
// "-ve " before the title, and the scale bar above them.
TEST_F(ResultLegends, PrincipalBarsShowBothSignsAndTheirScale) {
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    for (const Family& fam : families(kept.units)) {
        SCOPED_TRACE(fam.name);
        auto w = openIn(fam, dir / "RAFT.PO1");
        ASSERT_TRUE(w);
        ASSERT_TRUE(draw(*w, "mnuDrawGraphic(8)", "")) << w->statusText().toStdString();
        ASSERT_EQ(w->state.GraphicType, 8);
        const pg::DrawnPage& page = pg::lastDrawnPage();
        ASSERT_EQ(page.content.LegendKind, 11);
        pg::LegendBox lb;
        float W = 0, H = 0;
        const LegendRecords r = legend(*w, lb, W, H);
        const double xc = lb.x1 + W / 2, yc = (lb.y1 + lb.y2) / 2;
        auto at = [&](double y, bool across) {
            int n = 0;
            for (const LegendRecords::Segment& s : r.lines) {
                const bool horizontal = std::abs(s.y1 - y) < 1e-2 * H && std::abs(s.y2 - y) < 1e-2 * H &&
                                        std::abs(std::abs(s.x1 - s.x2) - W) < 1e-2 * W && std::abs((s.x1 + s.x2) / 2 - xc) < 1e-2 * W;
                const bool stroke = std::abs(s.x1 - s.x2) < 1e-3 * W && std::abs(std::abs(s.x1 - xc) - W / 2) < 1e-2 * W &&
                                    std::abs((s.y1 + s.y2) / 2 - y) < 1e-2 * H && std::abs(std::abs(s.y1 - s.y2) - 0.3 * H) < 1e-2 * H;
                n += across ? stroke : horizontal;
            }
            return n;
        };
        EXPECT_EQ(at(yc + H, false), 1) << "the positive bar";
        EXPECT_EQ(at(yc + H, true), 0) << "without end strokes";
        EXPECT_EQ(at(yc - H, false), 1) << "the negative bar";
        EXPECT_EQ(at(yc - H, true), 2) << "with an end stroke at each end";
        const std::string title = w->state.ResultTitle;
        const LegendRecords::Text* pos = textOf(r, "+ve " + title);
        const LegendRecords::Text* neg = textOf(r, "-ve " + title);
        ASSERT_NE(pos, nullptr);
        ASSERT_NE(neg, nullptr);
        EXPECT_GT(pos->y, neg->y);
        expectBarMeasures(r, page, xc);
        EXPECT_TRUE(ui.messages().empty());
    }
}
#endif

#ifdef VORNASOLVER
// Coloured contours of the raft's displacement, whose levels run evenly
// through zero in feet: thirteen band texts, the band means from the lowest up in the
// result's unit, one band interval apart; the band about zero reads 0, not the
// rounding residue of the levels in exponent form.
TEST_F(ResultLegends, ContourBandMeansReadInTheUnitShown) {
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    for (const Family& fam : families(kept.units)) {
        SCOPED_TRACE(fam.name);
        auto w = openIn(fam, dir / "RAFT.PO1");
        ASSERT_TRUE(w);
        pg::plotParameters().ColourContours = true;
        ASSERT_TRUE(draw(*w, "mnuDrawGraphic(2)", "ازاحات w")) << w->statusText().toStdString();
        const pg::DrawnPage& page = pg::lastDrawnPage();
        ASSERT_EQ(page.content.LegendKind, 2);
        pg::LegendBox lb;
        float W = 0, H = 0;
        const LegendRecords r = legend(*w, lb, W, H);
        std::vector<std::pair<double, double>> bands;  // (y, number)
        for (const LegendRecords::Text& t : r.texts) {
            // the texts beside the keys, right of the key column
            if (t.text.find(page.content.UnitText) == std::string::npos || t.x < lb.x2 || t.x > lb.x2 + W) continue;
            EXPECT_EQ(t.text.find_first_of("Ee"), std::string::npos) << t.text;
            bands.emplace_back(t.y, std::strtod(t.text.c_str(), nullptr));
        }
        ASSERT_EQ(bands.size(), 13u);
        std::sort(bands.begin(), bands.end());
        const double step = (bands.back().second - bands.front().second) / 12;
        ASSERT_GT(step, 0) << "the lowest band at the bottom";
        for (size_t i = 0; i < bands.size(); ++i) {
            const double mean = bands.front().second + static_cast<double>(i) * step;
            EXPECT_NEAR(bands[i].second, mean, 0.02 * step + 0.5) << "band " << i + 1;
            if (std::abs(mean) < 0.05 * step) EXPECT_EQ(bands[i].second, 0) << "the band about zero";
        }
        EXPECT_TRUE(ui.messages().empty());
    }
}
#endif

#ifdef VORNASOLVER
// The values written on the contour lines of the raft's displacement, coloured
// or not: each is a level of the picture in the result's unit and format, and
// the level about zero reads 0, not the rounding residue of the levels.
TEST_F(ResultLegends, ContourLineLabelsAtZeroReadZero) {
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    std::vector<bool>& labels = graphics::drawingSettings().DisplayVal;
    const std::vector<bool> keptLabels = labels;
    if (labels.size() < 19) labels.resize(19, true);
    labels[12] = true;
    for (const Family& fam : families(kept.units))
        for (const bool colour : {true, false}) {
            SCOPED_TRACE(std::string(fam.name) + (colour ? " coloured" : " lines"));
            auto w = openIn(fam, dir / "RAFT.PO1");
            ASSERT_TRUE(w);
            pg::plotParameters().ColourContours = colour;
            pg::plotParameters().DrawContourLines = true;
            ASSERT_TRUE(draw(*w, "mnuDrawGraphic(2)", "ازاحات w")) << w->statusText().toStdString();
            const gres::GraphicState& gs = gres::lastResultContext().graphic;
            const gres::ContourLevels& L = gres::lastContourLevels();
            // the level texts: the levels from the lowest, one interval apart
            std::set<std::string> levels;
            const std::vector<float>& dv = L.SngDv;
            const float step = dv.size() > 1 ? std::fabs(dv[1]) : 0.0f;
            ASSERT_GT(step, 0);
            float v = L.SngCmin;
            bool crossesZero = false;
            std::vector<double> shown;
            for (int32_t k = 0; k <= L.IntNc; ++k) {
                if (k > 0) v += static_cast<size_t>(k) < dv.size() ? dv[static_cast<size_t>(k)] : 0.0f;
                crossesZero = crossesZero || std::fabs(v) < 1e-3 * step;
                shown.push_back((std::fabs(v) < 1e-3 * step ? 0.0 : v) * gs.UnitFactor);
            }
            // the labels of the levels share one precision
            const BasUnits::ShownPrecision p = BasUnits::ShownPrecision::of(gs.NumberFormat, shown);
            for (const double x : shown) levels.insert(p.text(x));
            int32_t record = 0, written = 0;
            bool zeroWritten = false;
            for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle)) {
                if (record++ >= w->view.PictureRecords) break;
                if (gdi::MetaFunctionName(c.function) != "TextOut" || c.text.empty()) continue;
                const std::string t = plat::withoutBidiMarks(c.text);
                ++written;
                EXPECT_EQ(t.find_first_of("Ee"), std::string::npos) << t;
                EXPECT_TRUE(levels.count(t)) << t << " is no level of the picture";
                zeroWritten = zeroWritten || t == p.text(0.0);
            }
            EXPECT_GT(written, 0) << "values on the lines";
            if (crossesZero) EXPECT_TRUE(zeroWritten) << "the level at zero";
        }
    labels = keptLabels;
    EXPECT_TRUE(ui.messages().empty());
}
#endif

#ifdef VORNASOLVER
namespace {

// The number a text starts with; none for a text that starts with none.
std::optional<double> numberOf(const std::string& t) {
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str()) return std::nullopt;
    return v;
}

// The places after the point of a number text (none in the exponent form).
std::optional<int> placesOf(const std::string& t) {
    if (t.find_first_of("Ee") != std::string::npos) return std::nullopt;
    const size_t point = t.find('.');
    if (point == std::string::npos) return 0;
    size_t n = point + 1;
    while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
    return static_cast<int>(n - point - 1);
}

// Values shown together: each within half a per cent of the largest of them,
// so their order holds and a value reads 0 only below half the step.
void expectShownTogether(const std::vector<double>& values, const std::vector<std::string>& texts, const std::string& what) {
    ASSERT_EQ(values.size(), texts.size()) << what;
    double largest = 0;
    for (double v : values) largest = std::max(largest, std::fabs(v));
    std::optional<int> places;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::optional<double> shown = numberOf(texts[i]);
        ASSERT_TRUE(shown) << what << ": " << texts[i];
        EXPECT_LE(std::fabs(*shown - values[i]), 0.005 * largest * (1 + 1e-6)) << what << ": " << texts[i] << " for " << values[i];
        for (size_t j = 0; j < values.size(); ++j)
            if (values[i] < values[j]) EXPECT_LE(*shown, *numberOf(texts[j])) << what << ": " << texts[i] << ", " << texts[j];
        if (const std::optional<int> p = placesOf(texts[i])) {
            if (places) EXPECT_EQ(*p, *places) << what << ": " << texts[i] << " in another precision";
            places = p;
        }
    }
}

// The number text written after the words of a description line.
std::optional<std::string> after(const std::string& line, const std::string& words) {
    const size_t at = line.find(words);
    if (at == std::string::npos) return std::nullopt;
    const std::string rest = line.substr(at + words.size());
    return rest.substr(0, rest.find(' '));
}

}  // namespace

// Every result picture of the calculated examples, through the Draw menu: the
// extremes of its description line, its band legend and the values written on
// it are written with one precision, so their order holds and each is within
// half a per cent of the largest; in SI, cm, feet and kips and format "0".
TEST_F(ResultLegends, EveryPictureWritesItsValuesWithOnePrecision) {
    std::vector<bool>& labels = graphics::drawingSettings().DisplayVal;
    const std::vector<bool> keptLabels = labels;
    if (labels.size() < 19) labels.resize(19, true);
    for (const size_t i : {9u, 11u, 12u, 13u, 14u}) labels[i] = true;
    struct Example {
        const char* example;
        const char* proda;
    };
    int pictures = 0;
    for (const Example& ex : {Example{"raft", "RAFT"}, Example{"slab_floor", "FLOOR"}, Example{"wall_plate", "WALL"},
                              Example{"layered_raft", "LAYERED"}, Example{"sprung_raft", "SPRUNG"}}) {
        const fs::path dir = calculatedExample(ex.example, ex.proda);
        ASSERT_FALSE(dir.empty()) << ex.example;
        for (const Family& fam : families(kept.units)) {
            auto w = openIn(fam, dir / (std::string(ex.proda) + ".PO1"));
            ASSERT_TRUE(w) << ex.example;
            for (const char* key : {"mnuDrawGraphic(2)", "mnuDrawGraphic(3)", "mnuDrawGraphic(5)", "mnuDrawGraphic(9)"}) {
                if (!vorna_test::actionOffered(*w, key)) continue;
                pg::plotParameters().ColourContours = true;
                // the titles the entry offers
                if (!draw(*w, key, "")) continue;
                const std::vector<std::string> titles = choices.offered;
                for (const std::string& title : titles) {
                    SCOPED_TRACE(std::string(ex.example) + " " + fam.name + " " + key + " " + title);
                    if (!draw(*w, key, title)) continue;
                    ++pictures;
                    const gres::ResultContext& rc = gres::lastResultContext();
                    const gres::GraphicState& gs = rc.graphic;
                    const double F = gs.UnitFactor;
                    // the description line's extremes
                    const pg::PageContent& page = pg::lastDrawnPage().content;
                    const std::optional<std::string> mx = after(page.TitelU2, "أقصى قيمة = ");
                    const std::optional<std::string> mn = after(page.TitelU2, "أدنى قيمة = ");
                    const std::optional<std::string> sum = after(page.TitelU2, "المجموع = ");
                    if (mx && mn && sum)
                        expectShownTogether({gs.MaxValue * F, gs.MinValue * F, rc.result.ReactionSum * F}, {*mx, *mn, *sum},
                                            page.TitelU2);
                    else if (mx && mn)
                        expectShownTogether({gs.MaxValue * F, gs.MinValue * F}, {*mx, *mn}, page.TitelU2);
                    // the band legend of coloured contours: the band means
                    if (std::string(key) == "mnuDrawGraphic(2)" && page.LegendKind == 2 && page.LegendTexts.size() > 2) {
                        const gres::ContourLevels& L = gres::lastContourLevels();
                        std::vector<double> means;
                        std::vector<std::string> texts;
                        double v = L.SngCmin;
                        for (size_t i = 1; i < page.LegendTexts.size(); ++i) {
                            const double d = i < L.SngDv.size() ? L.SngDv[i] : 0.0;
                            double mean = v + d / 2;
                            if (std::fabs(mean) < 1e-4 * std::fabs(d)) mean = 0;
                            means.push_back(mean * F);
                            texts.push_back(page.LegendTexts[i]);
                            v += d;
                        }
                        expectShownTogether(means, texts, "bands");
                    }
                    // the values written on the picture: each the value of a node, all in one precision
                    if (std::string(key) == "mnuDrawGraphic(2)") continue;
                    std::vector<double> nodes;
                    for (const float x : rc.result.Values)
                        if (!gres::isFailureMarker(x)) nodes.push_back(x * F);
                    double largest = 0;
                    for (double x : nodes) largest = std::max(largest, std::fabs(x));
                    std::optional<int> places;
                    int32_t record = 0;
                    for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle)) {
                        if (record++ >= w->view.PictureRecords) break;
                        if (gdi::MetaFunctionName(c.function) != "TextOut" || c.text.empty()) continue;
                        const std::string t = plat::withoutBidiMarks(c.text);
                        const std::optional<double> shown = numberOf(t);
                        if (!shown || t.find_first_not_of("-+0123456789.Ee") != std::string::npos) continue;
                        bool near = false;
                        for (double x : nodes) near = near || std::fabs(*shown - x) <= 0.005 * largest * (1 + 1e-6);
                        EXPECT_TRUE(near) << t << " is no value of the picture within half a per cent of " << largest;
                        if (const std::optional<int> p = placesOf(t)) {
                            if (places) EXPECT_EQ(*p, *places) << t << " in another precision";
                            places = p;
                        }
                    }
                }
            }
        }
    }
    labels = keptLabels;
    EXPECT_GT(pictures, 100);
    EXPECT_TRUE(ui.messages().empty());
}
#endif
