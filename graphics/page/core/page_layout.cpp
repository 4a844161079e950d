/*
 * Lays out and draws what surrounds the picture on a sheet: legend, headings, scaled axes,
 * dimension lines, coordinate arrows, frame and title block. Room is found first: the legend strip
 * and the axes are measured and widenToSheet grows the sheet limits to the paper's ratio;
 * drawPageItems then draws from the same settings, and the hit tests work out the same boxes
 * again. Sheet sizes are a paper size times ScaleFactor, while fonts, pens and hit tests count in
 * hundredths of that. The methods share the drawing layer's static font fields and view angles,
 * and one holder of pens and brushes that is emptied after the page.
 */
#include "graphics/page/core/page_layout.h"

#include "graphics/page/core/colour_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/core/bidi.h"
#include "platform/core/hook_registry.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace graphics::page {

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The result has to fit an int32_t.
int32_t roundWhole(double v) { return static_cast<int32_t>(std::lround(v)); }

// Read at every call instead of being kept, so the helpers follow whichever device is current.
// Zero means there is none, which setFont, release and drawPageItems test for.
gdi::HDC target() { return ClsKalGraphic::TargetDevice_hDC; }

// A text without Arabic letters (a signed number, a value with its unit) kept
// in its order under the right-to-left reading of the drawing's texts.
std::string ltr(const std::string& t) { return plat::hasRightToLeft(t) ? t : plat::isolateLtr(t); }

// Pens and brushes the page items create; each replaced one is deleted once
// the next is selected, the last ones when the page is done.
class PageObjects {
public:
    // The one instance is a static in objects(), so this runs at program exit; with no device set
    // by then, release() returns at once.
    ~PageObjects() { release(); }
    // Replaces the current pen by one for a line item. The width is thickness x scale x 100 x
    // adjustment factor, rounded: 0.5 at scale 0.1 with factor 1 gives 5. Items outside 1 to 35
    // are clamped, not refused.
    void pen(int item, float scaleFactor) {
        const PageDrawingSettings& ds = pageDrawingSettings();
        const size_t i = static_cast<size_t>(std::clamp(item, 1, 35));
        const double af = VORNAGraphicClass::AdjustmentFactor();
        const int w = roundWhole(ds.lineThickness[i] * scaleFactor * 100 * af);
        const gdi::HPEN p = gdi::CreatePen(gdi::PS_SOLID, w, static_cast<gdi::COLORREF>(ds.lineColor[i]));
        // The new pen goes into the device before the old one is deleted, because GDI does not
        // delete a pen that is still selected.
        gdi::SelectObject(target(), p);
        if (pen_) gdi::DeleteObject(pen_);
        pen_ = p;
    }
    // Creates and keeps a brush without selecting it; the caller hands the handle to a drawing
    // call. The handle stays valid until release(), so a legend may hold a brush per row at the
    // same time.
    gdi::HBRUSH brush(gdi::COLORREF c) {
        const gdi::HBRUSH b = gdi::CreateSolidBrush(c);
        brushes_.push_back(b);
        return b;
    }
    // Puts stock objects into the device before deleting, so that no pen or brush is deleted while
    // selected. Without a device nothing is deleted and the handles stay held for a later call.
    void release() {
        if (!target()) return;
        if (pen_) {
            gdi::SelectObject(target(), gdi::GetStockObject(gdi::BLACK_PEN));
            gdi::DeleteObject(pen_);
            pen_ = 0;
        }
        if (!brushes_.empty()) {
            gdi::SelectObject(target(), gdi::GetStockObject(gdi::NULL_BRUSH));
            for (gdi::HBRUSH b : brushes_) gdi::DeleteObject(b);
            brushes_.clear();
        }
    }

private:
    // Owned; 0 when no pen has been created since the last release.
    gdi::HPEN pen_ = 0;
    // Owned handles; they pile up during a page and are deleted together.
    std::vector<gdi::HBRUSH> brushes_;
};

// One holder for all page items, so a pen chosen by one method stays selected for the methods it
// calls: drawValueScaleBar draws with the pen its caller picked.
PageObjects& objects() {
    static PageObjects o;
    return o;
}

// Sets the drawing font to a font item at the drawing scale.
void setFont(int item, float scaleFactor) {
    // The item is used as an index without a check, so it has to be a valid font item.
    const PageDrawingSettings::Font& f = pageDrawingSettings().fonts[static_cast<size_t>(item)];
    // The height is a whole number of hundredths: size 3.5 at scale 0.1 gives 35. Callers divide
    // FontHeight by 100 to get 0.35 in drawing units, so they must read it after this call.
    ClsKalGraphic::FontHeight = roundWhole(f.size * 100.0 * scaleFactor);
    ClsKalGraphic::FontFaceName = f.face;
    ClsKalGraphic::FontWeight = f.weight;
    ClsKalGraphic::Font_Color = f.color;
    ClsKalGraphic::FontItalicOut = f.italic;
    ClsKalGraphic::FontUnderlineOut = f.underline;
    ClsKalGraphic::FontStrikeOut = f.strikeOut;
    // The text colour belongs to the device and needs one; the static fields above can be set
    // without it.
    if (target()) gdi::SetTextColor(target(), static_cast<gdi::COLORREF>(f.color));
}

// The unscaled paper size; callers multiply by ScaleFactor themselves. The same holds for
// thickness().
float fontSize(int item) { return pageDrawingSettings().fonts[static_cast<size_t>(item)].size; }
float thickness(int item) { return pageDrawingSettings().lineThickness[static_cast<size_t>(item)]; }

// The view angles at 0 while the page items in sheet coordinates are drawn.
class NoRotation {
public:
    // The angles are static and shared by the whole drawing layer, so they are saved here and put
    // back by the destructor, also on an early return or an exception. The object needs a name: an
    // unnamed temporary would put the angles back at once.
    NoRotation()
        : x_(VORNAGraphicClass::x_Rotation), y_(VORNAGraphicClass::y_Rotation), z_(VORNAGraphicClass::Z_Rotation) {
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
    }
    ~NoRotation() {
        VORNAGraphicClass::x_Rotation = x_;
        VORNAGraphicClass::y_Rotation = y_;
        VORNAGraphicClass::Z_Rotation = z_;
    }
    // Tells about the saved angles. The static ones read 0 while this object lives, so
    // drawTitleBlock has to ask here whether the view is turned.
    bool rotated() const { return x_ != 0 || y_ != 0 || z_ != 0; }

private:
    int16_t x_, y_, z_;
};

// The defaults suit items placed in sheet coordinates. The scaled axes turn on rot, and the
// dimension lines turn on both flags so that they follow the net.
void line(VORNAGraphicClass& g, double x1, double y1, double x2, double y2, bool global = false, bool rot = false) {
    g.MovePen(x1, y1, 0, global, rot);
    g.plot(x2, y2, 0, global, rot);
}

// Outline only: with the null brush the inside is not painted, so a frame drawn late leaves the
// picture visible.
void box(VORNAGraphicClass& g, double x1, double y1, double x2, double y2) {
    g.Draw_box(x1, y1, x2, y2, false, static_cast<int32_t>(gdi::GetStockObject(gdi::NULL_BRUSH)), false);
}

// Finds the index into the ordinate settings for a kind of result; 0 means that it has none and
// valueScaleFor keeps the current scale. projected asks for the correction by the vertical scale.
// For kind 16 it is set before the title is known, which has no effect when 0 is returned. Titles
// must match exactly.
int ordinateItemOf(int32_t kind, const std::string& title, bool& projected) {
    projected = false;
    switch (kind) {
    case 1: case 7: case 25: projected = true; return 11;
    case 9: projected = true; return 15;
    case 27: return 11;
    case 4: case 24: return 13;
    case 5: return 14;
    case 8: case 13: case 14: case 28: case 29: return 16;
    case 11: return 17;
    case 12: return 18;
    case 16:
        projected = true;
        if (title == "نماذج العناصر" || title == "تخانة البلاطة") return 12;
        if (title == "مواقع الخوازيق ونماذجها") return 20;
        return 0;
    default: return 0;
    }
}

// The ordinate of a vertical value-scale bar (plain scale).
int barOrdinateItem(int32_t kind, const std::string& title) {
    // Gives the same items as ordinateItemOf for the kinds both list, except kind 16, where just
    // the pile title has one here. A result of 0 makes drawValueScaleBar leave out its vertical
    // bar.
    switch (kind) {
    case 1: case 7: case 25: case 27: return 11;
    case 4: case 24: return 13;
    case 5: return 14;
    case 9: return 15;
    case 11: return 17;
    case 12: return 18;
    case 16: return title == "مواقع الخوازيق ونماذجها" ? 20 : 0;
    default: return 0;
    }
}

// The value rounded as the result's format shows it.
double roundedByFormat(double u, const std::string& format) {
    // Formats the value and reads the text back: where the format turns 12.346 into 12.35, the
    // result is 12.35. An empty format changes nothing.
    if (format.empty()) return u;
    const std::string t = BasUnits::FormatValue(u, format);
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // If no number could be read at the start of the text, the value comes back unrounded.
    return end == t.c_str() ? u : v;
}

// The length of a value bar: the value rounded as its format shows it in the
// unit shown (kips in kips), back in the stored unit; a value the format would
// show as 0 stays as it is.
double shownRound(double u, const PageContent& c) {
    // A unit factor of 0 counts as 1, which avoids the division by zero below. Example: 4.03 with
    // factor 2 is 8.06 in the unit shown; one decimal makes it 8.1, and 8.1 / 2 = 4.05 is
    // returned.
    const double f = c.UnitFactor != 0 ? c.UnitFactor : 1.0;
    const double shown = roundedByFormat(u * f, c.ValueFormat);
    return shown != 0 ? shown / f : u;
}

gdi::COLORREF bandColour(int i) { return colourScale(i); }

// The colour of group key i (1..) of a legend drawn with the pen of line
// item `pen`: the fill colour the picture gives that group (element groups
// 11 + i, girder types 25 + i, pile types 53 + i, column types 67 + i; the
// last item of each for groups above 13).
gdi::COLORREF groupColour(int pen, int i) {
    // Pen 27 and key 3 give item 56; key 14 gives 67, one below the first column item, 68. An
    // index below 1 also takes the last item of its set, and any pen not listed counts as element
    // groups. The clamp keeps the index within the colours there are.
    const int base = pen == 19 ? 25 : pen == 27 ? 53 : pen == 32 ? 67 : 11;
    const int item = i >= 1 && i <= 13 ? base + i : base + 14;
    const auto& fill = pageDrawingSettings().fillColor;
    return static_cast<gdi::COLORREF>(fill[static_cast<size_t>(std::clamp(item, 0, static_cast<int>(fill.size()) - 1))]);
}

}  // namespace

// The value passes through float so that conversion noise does not show: the float 0.1 times 1000
// is 100.0000015 as a double and is written as 100. Seven significant digits are kept; from 10
// million on the text turns to exponent form, 1e+07.
std::string plainNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(static_cast<float>(v)));
    return buf;
}

// Only grows the box. Minimum and maximum are tested separately, so a box started with inverted
// limits takes both from its first point. The Page limits are not touched.
void extendBox(PageBoxes& b, float x, float y) {
    if (b.Xmin > x) b.Xmin = x;
    if (b.Xmax < x) b.Xmax = x;
    if (b.Ymin > y) b.Ymin = y;
    if (b.Ymax < y) b.Ymax = y;
}

// Chooses the scale at which the largest value is drawn as long as the ordinate set for this kind:
// ordinate 2, largest value 50 and scale 0.1 give 0.004. A largest value of 0 counts as 1 to avoid
// dividing by zero. Kinds without an ordinate item keep the current scale, and a result of 0
// becomes 0.0001 because others divide by it.
float valueScaleFor(int32_t kind, const std::string& title, float maxAbs, float scaleFactor, float current,
                    const PageDrawingSettings& ds, double verticalScale) {
    const double m0 = maxAbs == 0 ? 1.0 : static_cast<double>(maxAbs);
    bool projected = false;
    const int item = ordinateItemOf(kind, title, projected);
    float vs = current;
    if (item != 0) {
        const double o = ds.ordinate[static_cast<size_t>(item)];
        double f = o;
        if (projected) {
            // Lengthens the ordinate to make up for a shortened vertical: with ordinate 2 and
            // vertical scale 0.5, y is 1 and f becomes 4. A vertical scale of 0 leaves the
            // ordinate uncorrected.
            double y = o * verticalScale;
            if (y == 0) y = o;
            f = o * (o / y);
        }
        vs = static_cast<float>(f / m0 * scaleFactor);
    }
    return vs == 0 ? 0.0001f : vs;
}

namespace {

// The data titles whose legend lists the kinds of item drawn.
enum class EntryLegend { None, Loads, Supports, Springs };
// Only kinds 16 and 17 can have such a legend, and the title must match exactly. None sends
// drawLegend and buildLegendTexts on to their group legends.
EntryLegend entryLegendOf(const PageContent& c) {
    if (c.GraphicType != 16 && c.GraphicType != 17) return EntryLegend::None;
    if (c.DataTitle == "نظام التحميل") return EntryLegend::Loads;
    if (c.DataTitle == "شروط حدية") return EntryLegend::Supports;
    if (c.DataTitle == "ركائز يايات") return EntryLegend::Springs;
    return EntryLegend::None;
}
// These two methods have their own entry texts and symbols and a seventh entry.
bool frameOrWall(const PageContent& c) { return c.MethodNo == 21 || c.MethodNo == 22; }
// Must agree with the arrays in entryText, which hold one element more because element 0 is
// unused, and with the k values drawEntryKey knows.
int entryCount(const PageContent& c) { return frameOrWall(c) ? 7 : 6; }

// The text of entry k (1..7); empty where the entry has none of its own.
std::string entryText(const PageContent& c, EntryLegend e, int k) {
    // Unit symbols are fetched at each call, so the texts follow a change of units.
    const std::string F = unitSettings().Unit_Force1Symb;
    const std::string M = BasUnits::GetResultUnitSymbol(2), Pl = BasUnits::GetResultUnitSymbol(4), p = BasUnits::GetResultUnitSymbol(0);
    const std::string O = "\u00D8";  // the rotation sign
    // The arrays are numbered from 1 like LegendEntryShown. The other methods have six entries, so
    // k = 7 gives an empty text here and the hinge text in the arrays further down.
    if (!frameOrWall(c)) {
        const std::string loads[7] = {"", "P " + F, "My " + M, "Mx " + M, "Pl " + Pl, "p " + p, O + "x<>0"};
        const std::string supports[7] = {"", "w=0", O + "y=0", O + "x=0", "w<>0", O + "y<>0", O + "x<>0"};
        const std::string springs[7] = {"", "ياي رأسي kz", "ياي دوران ktx", "ياي دوران kty", "Pl " + Pl, "p " + p,
                                        O + "x<>0"};
        if (k < 1 || k > 6) return {};
        const std::string* t = e == EntryLegend::Loads ? loads : e == EntryLegend::Supports ? supports : springs;
        return t[k];
    }
    const std::string loads[8] = {"", "Pv " + F, "Ph " + F, "M " + M, "Pl " + Pl, "", O + "<>0", "المفصلات"};
    const std::string supports[8] = {"", "w=0", "u=0", O + "=0", "w<>0", "u<>0", O + "<>0", "المفصلات"};
    const std::string springs[8] = {"", "ياي رأسي kv", "ياي أفقي kh", "ياي دوران kt", "", "", O + "<>0", "المفصلات"};
    if (k < 1 || k > 7) return {};
    const std::string* t = e == EntryLegend::Loads ? loads : e == EntryLegend::Supports ? supports : springs;
    return t[k];
}

// The shown entries in order, lowest row first.
std::vector<int> shownEntries(const PageContent& c) {
    // Position in this list is the row number less one: entries 1, 4 and 6 become rows 1, 2 and 3.
    // buildLegendTexts and drawLegend both number their rows from it, which keeps each text beside
    // its key.
    std::vector<int> k;
    for (int i = 1; i <= entryCount(c); ++i)
        if (c.LegendEntryShown[static_cast<size_t>(i)]) k.push_back(i);
    return k;
}

}  // namespace

// A legend that explains fill colours is dropped while the switch for those colours is off; the
// girder legend needs both of its switches. legendStripWidth then reserves no room and drawLegend
// draws nothing. legendBoxAt spells out the same conditions, so a change here is needed there too.
bool legendApplies(const PageContent& c) {
    const PlotParameters& pp = plotParameters();
    const bool data = c.GraphicType == 16 || c.GraphicType == 17;
    if (data && (c.DataTitle == "تخانة البلاطة" || c.DataTitle == "نماذج العناصر") && !pp.ColourElementgrup) return false;
    if (c.GraphicType == 2 && !pp.ColourContours) return false;
    if (c.GraphicType == 19 && !pp.ColourBoringAreas) return false;
    if (data && c.DataTitle == "نظام كمري" && !(pp.ColorGirder && pp.DrawGirderThickness)) return false;
    return true;
}

// Returns 0 under the same conditions under which drawLegend draws nothing, so no empty strip is
// kept. For legends other than loads, supports and springs, c.LegendTexts has to be filled before
// the call.
float legendStripWidth(const PageBoxes& b, const PageContent& c) {
    const LegendSettings& ls = legendSettings();
    const int k = c.LegendKind;
    if (k < 1 || k > kLegendKinds || !ls.ShowKey[static_cast<size_t>(k)] || !legendApplies(c)) return 0;
    const PageDrawingSettings& ds = pageDrawingSettings();
    // The support, load and spring legends as wide as all their entries.
    std::vector<std::string> all;
    // Measuring with all entries switched on keeps the strip's width the same whichever entries
    // are shown. An empty LegendSource is enough, since entry texts do not read it.
    if (entryLegendOf(c) != EntryLegend::None) {
        PageContent every = c;
        every.LegendEntryShown.fill(true);
        all = buildLegendTexts(b, every, LegendSource{});
    }
    const std::vector<std::string>& texts = all.empty() ? c.LegendTexts : all;
    // Measured in metres as the legend draws: inset, a quarter key, the key,
    // half a font height, the widest text, and half a font height clear of
    // what lies right of the strip.
    const double FH = roundWhole(ds.fonts[4].size * 100.0 * b.ScaleFactor) / 100.0;
    double widest = 0;
    // Starts at 1 because element 0 is unused. FH is rounded in the way setFont rounds it, so the
    // texts are measured at the height at which they are drawn.
    for (size_t i = 1; i < texts.size(); ++i)
        widest = std::max(widest, static_cast<double>(ClsKalGraphic::GetTextWidth(ltr(texts[i]), static_cast<float>(FH),
                                                                                   ds.fonts[4].face)));
    const double W = 10.0 * b.ScaleFactor * ls.KeyWidth[static_cast<size_t>(k)];
    const double d = b.ScaleFactor * static_cast<double>(ds.lineThickness[9]);
    // The first two terms end where getLegendBox puts x2. With d 0.05, W 1, FH 0.4 and a widest
    // text of 2 the strip is 0.05 + 1.25 + 0.2 + 2 + 0.2 = 3.7 wide.
    return static_cast<float>(d + 1.25 * W + FH / 2 + widest + FH / 2);
}

// Adds the strips from the picture outwards, then fits the sum to the paper; the fit comes last
// because it needs the full width and height. Only the sheet limits change. The Page limits, from
// which the headings are placed, stay as they were.
void widenToSheet(PageBoxes& b, const PageContent& c, float paperW, float paperH, float legendWidth) {
    const PlotParameters& pp = plotParameters();
    const LegendSettings& ls = legendSettings();
    const float s = b.ScaleFactor;
    // The axes' labels lie outside their box: the strips below go beyond them,
    // clear of the sheet's frame line by half an axes font height.
    if (pp.DrawAxes) {
        // Measured into a copy: comparing it with b shows on which sides the labels stick out, and
        // only those sides get the margin m.
        PageBoxes axes = b;
        measureScaledAxes(b, c, axes);
        // With scale 0.1, a frame line of 0.5 and an axes font of 3, m is 0.1 + 0.15 = 0.25.
        const float m = 2 * s * thickness(9) + 0.5f * s * fontSize(5);
        if (axes.Xmin < b.Xmin) b.Xmin = axes.Xmin - m;
        if (axes.Xmax > b.Xmax) b.Xmax = axes.Xmax + m;
        if (axes.Ymin < b.Ymin) b.Ymin = axes.Ymin - m;
        if (axes.Ymax > b.Ymax) b.Ymax = axes.Ymax + m;
    }
    // Three lines at the heading pitch of 1.1 font heights, above and below; two are drawn on each
    // side. Font size 3 at scale 0.1 gives 0.99.
    const float heading = 3 * 1.1f * fontSize(2) * s;
    b.Ymax += heading;
    b.Ymin -= heading;
    // The dimension lines lie above and to the right of the net, so only these two sides need
    // room.
    if (pp.SlabDimension) {
        b.Ymax += 2 * fontSize(1) * s;
        b.Xmax += 2 * fontSize(1) * s;
    }
    if (ls.ShowKey[1]) {
        // Key 1 is the title block. It either shares the left strip with the legend, which then
        // starts above it, or gets a strip of its own under the picture.
        const float kw = ls.KeyWidth[1] * 10 * s, kh = ls.KeyHeight[1] * 10 * s;
        const float w = b.Xmax - b.Xmin, h = b.Ymax - b.Ymin;
        const float PW = paperW * s, PH = paperH * s;
        // The arrangement that needs the smaller sheet for the picture.
        const float besideW = w + std::max(legendWidth, kw), besideRatio = std::max(besideW / PW, h / PH);
        // A ratio is the size needed over the paper size, and the larger one decides. Paper 20 x
        // 28, picture 15 x 20, legend 2 and block 8 x 3: beside needs 23 / 20 = 1.15, below needs
        // 17 / 20 = 0.85, so the block goes below. A tie puts it beside.
        const float belowW = w + legendWidth, belowRatio = std::max(belowW / PW, (h + kh) / PH);
        if (besideRatio <= belowRatio) b.Xmin -= std::max(legendWidth, kw);
        else {
            b.Xmin -= legendWidth;
            b.Ymin -= kh;
        }
    } else {
        b.Xmin -= legendWidth;
    }
    // To the paper: at least the paper at the scale, at its aspect ratio.
    const double PW = static_cast<double>(paperW) * s, PH = static_cast<double>(paperH) * s;
    const double w = b.Xmax - b.Xmin, h = b.Ymax - b.Ymin;
    // The 1 keeps a small picture on a full sheet. Paper 20 x 28 with a content of 25 x 21 gives k
    // = 1.25 and a sheet of 25 x 35, still in the paper's ratio.
    const double k = std::max({1.0, w / PW, h / PH});
    const double nw = PW * k, nh = PH * k;
    // Grow to the right and upwards: the legend and the title block keep their room at the left and bottom.
    b.Xmax = static_cast<float>(b.Xmin + nw);
    b.Ymax = static_cast<float>(b.Ymin + nh);
    // w and h are still the sizes before the growth, so cx and cy are half of the room added.
    // Moving the limits by them splits that room evenly: height 21 grown to 35 leaves 7 below and
    // 7 above.
    const double cx = (nw - w) / 2, cy = (nh - h) / 2;
    b.Xmin = static_cast<float>(b.Xmin - cx), b.Xmax = static_cast<float>(b.Xmax - cx);
    b.Ymin = static_cast<float>(b.Ymin - cy), b.Ymax = static_cast<float>(b.Ymax - cy);
}

// The column of the keys, without the texts to its right. With Xmin 0, d 0.05 and a key width of 1
// it runs from 0.3 to 1.3. A kind out of range is clamped here, so callers that must refuse it
// test it first.
LegendBox getLegendBox(const PageBoxes& b, int32_t k) {
    const LegendSettings& ls = legendSettings();
    const size_t i = static_cast<size_t>(std::clamp(k, 1, kLegendKinds));
    const float W = 10 * b.ScaleFactor * ls.KeyWidth[i];
    const float d = b.ScaleFactor * thickness(9);
    LegendBox r;
    r.x1 = b.Xmin + d + 0.25f * W;
    r.x2 = b.Xmin + d + 1.25f * W;
    r.y2 = b.Ymax - d;
    // With the title block shown, the column starts above it and clears its upper edge by d.
    r.y1 = b.Ymin + d + (ls.ShowKey[1] ? 10 * b.ScaleFactor * ls.KeyHeight[1] : 0);
    return r;
}

// Draws a bar centred on x, y whose length stands for a round value, with 0 at one end and the
// value at the other. It uses the pen, font and text alignment set by the caller. Without a value
// scale or a largest value there is nothing to measure by, and nothing is drawn.
void drawValueScaleBar(const PageBoxes& b, const PageContent& c, float x, float y, bool vertical) {
    if (b.ValueScale == 0 || c.MaxAbsValue == 0) return;
    const LegendSettings& ls = legendSettings();
    const size_t k = static_cast<size_t>(std::clamp(c.LegendKind, 1, kLegendKinds));
    const float sf = b.ScaleFactor;
    VORNAGraphicClass g;
    double vsc = b.ValueScale;
    double u, L, w;
    if (vertical) {
        // The plain scale, which is how projected ordinates measure on the sheet;
        // kept local so the picture's value scale stays as it is.
        const int item = barOrdinateItem(c.GraphicType, c.DataTitle);
        const double o = item ? pageDrawingSettings().ordinate[static_cast<size_t>(item)] : 0;
        vsc = o / c.MaxAbsValue * sf;
        // Reached when the kind has no ordinate item or its ordinate is 0; going on would divide
        // by zero.
        if (vsc == 0) return;
        // First the value that a bar of the key's height stands for, rounded as shown, then the
        // length from the rounded value, so that bar and text agree. At scale 0.1 with key height
        // 2 and vsc 0.3: 2 / 0.3 = 6.67, shown as 6.7 with one decimal, and the bar becomes 2.01
        // long.
        u = shownRound(sf * 10.0 * ls.KeyHeight[k] / vsc, c);
        L = vsc * u;
        w = ls.KeyWidth[k] * 0.3 * sf * 10;
        line(g, x, y + L / 2, x, y - L / 2);
        line(g, x + w / 2, y + L / 2, x - w / 2, y + L / 2);
        line(g, x + w / 2, y - L / 2, x - w / 2, y - L / 2);
    } else {
        // Lying down, the key width gives the length and the key height the end strokes, and the
        // picture's own value scale applies.
        u = shownRound(sf * 10.0 * ls.KeyWidth[k] / vsc, c);
        L = vsc * u;
        w = ls.KeyHeight[k] * 0.3 * sf * 10;
        line(g, x + L / 2, y, x - L / 2, y);
        line(g, x + L / 2, y + w / 2, x + L / 2, y - w / 2);
        line(g, x - L / 2, y + w / 2, x - L / 2, y - w / 2);
    }
    // in the result's format; a value the format would show as 0 as a plain number
    std::string shown = c.ValueFormat.empty() ? plainNumber(u * c.UnitFactor) : BasUnits::FormatValue(u * c.UnitFactor, c.ValueFormat);
    // A text made up of signs, zeros and separators alone shows nothing of the value: 0.0004 under
    // two decimals would read 0.00 and is written as 0.0004 instead.
    if (u != 0 && shown.find_first_not_of("-+0.,") == std::string::npos) shown = plainNumber(u * c.UnitFactor);
    const std::string value = shown + " " + c.UnitText;
    if (vertical) {
        g.PlotText("0", x + 0.6 * w, y - L / 2, 0, false, false);
        g.PlotText(ltr(value), x + 0.6 * w, y + L / 2, 0, false, false);
    } else {
        g.PlotText("0", x - L / 2, y - 0.6 * w, 0, false, false);
        g.PlotText(ltr(value), x + L / 2, y - 0.6 * w, 0, false, false);
    }
}

namespace {

// The key of entry k of a support, load or spring legend at the row centre y.
void drawEntryKey(VORNAGraphicClass& g, const PageContent& c, EntryLegend e, int k, float xc, float y, float W,
                  float H, int32_t brush, float scaleFactor) {
    using AT = ArrowType;
    // Two choices run through all keys: frame picks the symbols of methods 21 and 22, and turned,
    // which is kind 16, picks the forms for a spatial view instead of those for a plan. k is the
    // entry number from shownEntries, not the row.
    const bool frame = frameOrWall(c), turned = c.GraphicType == 16;
    // The scale is 1 because W and H are already sheet lengths.
    auto arrow = [&](double x, double yy, double vx, double vy, AT type) {
        g.Arrow(x, yy, 0, vx, vy, 0, 1, static_cast<int16_t>(type), false, false);
    };
    // The spatial form hangs five arrows between two lines, at the quarter points from xc - W/2 to
    // xc + W/2. The plan form is an upright line crossed by short strokes.
    auto lineLoad = [&](bool isometric) {
        if (isometric) {
            line(g, xc - W / 2, y + H / 4, xc + W / 2, y + H / 4);
            line(g, xc - W / 2, y - H / 4, xc + W / 2, y - H / 4);
            for (int i = 1; i <= 5; ++i) arrow(xc - W / 2 + (i - 1) * W / 4, y - H / 4, 0, -H / 2, AT::SingleArrow);
            return;
        }
        line(g, xc, y - H / 2, xc, y + H / 2);
        const double t = scaleFactor * thickness(14);
        // Strokes stand at least eight pen widths and at least 0.2 apart so that they do not run
        // together, but there are never fewer than four intervals. H = 2 with a thin pen gives 8
        // intervals of 0.2; H = 0.5 would give 2 and gets 4 of 0.1.
        const double s = std::max(8 * t, 0.2);
        const int n = std::max(static_cast<int>(0.8 * H / s), 4);
        const double step = 0.8 * H / n;
        for (int m = 0; m <= n; ++m) {
            const double ym = y - 0.4 * H + m * step;
            line(g, xc + 0.4 * step, ym, xc - 0.4 * step, ym);
        }
    };
    if (e == EntryLegend::Loads) {
        switch (k) {
        case 1:
            if (frame) arrow(xc, y - H / 2, 0, H, AT::SingleArrow);
            else if (turned) arrow(xc, y - H / 2, 0, -H, AT::SingleArrow);
            else g.Circ(xc, y, 0, W / 4, true, brush, false);
            break;
        case 2:
            if (frame) arrow(xc + W / 2, y, W, 0, AT::SingleArrow);
            else arrow(xc, y, 0, H, AT::DoubleArrow);
            break;
        case 3:
            // Tests method 21 alone: method 22 is a frameOrWall method too, but gets the double
            // arrow here.
            if (c.MethodNo == 21) g.MomentSymbol(W / 2, xc, y, 0, false, false);
            else arrow(xc, y, W, 0, AT::DoubleArrow);
            break;
        case 4: lineLoad(turned || c.MethodNo == 21); break;
        case 5:
            g.DrawCenteredBox(xc, y, W, H, false, static_cast<int32_t>(gdi::GetStockObject(gdi::NULL_BRUSH)), false);
            line(g, xc - W / 2, y - H / 2, xc + W / 2, y + H / 2);
            line(g, xc - W / 2, y + H / 2, xc + W / 2, y - H / 2);
            break;
        default: break;
        }
        return;
    }
    if (e == EntryLegend::Springs) {
        // Entries not named in this chain get no key; their row then shows its text alone.
        if (k == 1) g.VerticalSpring(xc, y + H / 2, 0, 0, -H, 0, false, false, brush);
        else if (k == 2 && frame) g.VerticalSpring(xc + W / 2, y, 0, -H, 0, 0, false, false, brush);
        else if (k == 2) g.RotationalSpring(xc, y, 0, SpringAxis::AboutZ_Axis, H / 2, 90, false, false, brush);
        else if (k == 3) g.RotationalSpring(xc, y, 0, SpringAxis::AboutZ_Axis, H / 2, 0, false, false, brush);
        return;
    }
    // Supports: entries 4 to 6 (prescribed values) dashed instead of filled.
    const float L = W / 3.5f;
    const float A = 1.0471975513333334f;
    const float v = k >= 4 && k <= 6 ? 1.f : 0.f;
    // With L = 1, sa is about 0.87 and ca 0.5: a tip at the support point and a base 2 x ca wide,
    // sa away, give a triangle with three equal sides of L.
    const float sa = L * std::sin(A), ca = L * std::cos(A);
    // Entries 1 and 4, 2 and 5, 3 and 6 share a shape and differ only in v.
    switch (k) {
    case 1: case 4:
        if (frame) {
            g.DrawPolygon(3, {0, xc, xc - ca, xc + ca}, {0, y, y - sa, y - sa}, false, brush, false, v);
            g.FixedMark(xc, y - sa, 0, SpringAxis::AboutZ_Axis, L, 0, false, false, 0, v);
        } else if (turned) {
            g.Pyramid(xc, y, 0, 2 * L, 2 * L, 2 * L, false, false, v);
        } else {
            g.Draw_box(xc - L, y - L, xc + L, y + L, false, brush, false, v);
            line(g, xc - L, y - L, xc + L, y + L);
            line(g, xc - L, y + L, xc + L, y - L);
        }
        break;
    case 2: case 5:
        if (frame) {
            g.DrawPolygon(3, {0, xc, xc - sa, xc - sa}, {0, y, y - ca, y + ca}, false, brush, false, v);
            g.FixedMark(xc - sa, y, 0, SpringAxis::AboutZ_Axis, L, -90, false, false, 0, v);
        } else {
            g.FixedMark(xc, y, 0, SpringAxis::AboutZ_Axis, W, 0, false, false, W / 4, v);
        }
        break;
    case 3: case 6: g.FixedMark(xc, y, 0, SpringAxis::AboutZ_Axis, W, 90, false, false, W / 4, v); break;
    case 7:
        if (frame) g.Circ(xc, y, 0, L, false, 0, false);
        break;
    default: break;
    }
}

}  // namespace

// Chooses the legend by kind of graphic: value bars, the signs of circles or bars, boring zones
// and contour bands in the switch, then the entry legends, then the group keys. The first test is
// the one of legendStripWidth, so it draws only where a strip was reserved. c.LegendTexts must
// already hold the texts of buildLegendTexts for the same content.
void drawLegend(const PageBoxes& b, const PageContent& c) {
    const LegendSettings& ls = legendSettings();
    const int k = c.LegendKind;
    if (k < 1 || k > kLegendKinds || !ls.ShowKey[static_cast<size_t>(k)] || !legendApplies(c)) return;
    // Legend positions are sheet coordinates, so a turned view must not move them; this also
    // covers the bars drawn through drawValueScaleBar.
    NoRotation keep;
    VORNAGraphicClass g;
    objects().pen(3, b.ScaleFactor);
    setFont(4, b.ScaleFactor);
    g.TextAtt(0, 0, false, false);
    const LegendBox lb = getLegendBox(b, k);
    const float W = 10 * b.ScaleFactor * ls.KeyWidth[static_cast<size_t>(k)];
    const float H = 10 * b.ScaleFactor * ls.KeyHeight[static_cast<size_t>(k)];
    const float xc = lb.x1 + W / 2, yc = (lb.y1 + lb.y2) / 2;
    // Valid only after the setFont call above, which sets FontHeight.
    const float FH = ClsKalGraphic::FontHeight / 100.f;
    const float xt = lb.x2 + FH / 2;
    // Places n rows of pitch p about the strip's middle, row 1 lowest, and moves them up if they
    // would start under the strip. With yc 10, n 3 and p 2 the rows lie at 9, 11 and 13; if lb.y1
    // is 8, at 10, 12 and 14.
    auto rows = [&](int n, float p, auto&& row) {
        const float y0 = yc - (n / 2.f) * p;
        const float base = std::max(lb.y1, y0);
        for (int i = 1; i <= n; ++i) row(i, base + i * p);
    };
    // Element 0 is unused. An empty list gives -1, for which text() writes nothing and the tests
    // for texts < 1 leave.
    const int texts = static_cast<int>(c.LegendTexts.size()) - 1;
    // The text hangs from its top, so half a font height is added to centre it on the row.
    auto text = [&](int r, float y) {
        if (r >= 1 && r <= texts) g.PlotText(ltr(c.LegendTexts[static_cast<size_t>(r)]), xt, y + FH / 2, 0, false, false);
    };
    switch (c.GraphicType) {
    case 1: case 7: case 9: case 25: case 27: drawValueScaleBar(b, c, xc, yc, true); return;
    case 4: case 11: case 12: case 24: drawValueScaleBar(b, c, xc, yc, false); return;
    case 5: {
        // the circles of the two signs as the picture fills them, then the scale of their diameters
        objects().pen(7, b.ScaleFactor);
        const bool colour = plotParameters().ColourCircles;
        const auto& fill = pageDrawingSettings().fillColor;
        auto filled = [&](int item) {
            return static_cast<int32_t>(objects().brush(static_cast<gdi::COLORREF>(fill[static_cast<size_t>(item)])));
        };
        // A reinforcement result has one sign, so its single circle stays in the middle; otherwise
        // the two circles move H up and down.
        float yt = yc;
        if (!c.ReinforcementResult) {
            const int32_t none = static_cast<int32_t>(gdi::GetStockObject(gdi::NULL_BRUSH));
            g.Circ(xc, yc - H, 0, W / 2, true, colour ? filled(10) : none, false);
            text(2, yc - H);
            yt = yc + H;
        }
        // Without colours the positive circle is still filled, with item 0, and the negative one
        // is hollow, so the two remain distinct.
        g.Circ(xc, yt, 0, W / 2, true, colour ? filled(9) : filled(0), false);
        text(1, yt);
        drawValueScaleBar(b, c, xc, yt + H + FH, false);
        return;
    }
    case 8: case 13: case 14: case 28: case 29: {
        // a positive bar plain, a negative one with its end strokes, as the picture draws them
        objects().pen(11, b.ScaleFactor);
        line(g, xc + W / 2, yc + H, xc - W / 2, yc + H);
        text(1, yc + H);
        objects().pen(12, b.ScaleFactor);
        const float yn = yc - H;
        line(g, xc + W / 2, yn, xc - W / 2, yn);
        line(g, xc + W / 2, yn - 0.15f * H, xc + W / 2, yn + 0.15f * H);
        line(g, xc - W / 2, yn - 0.15f * H, xc - W / 2, yn + 0.15f * H);
        text(2, yn);
        drawValueScaleBar(b, c, xc, yc + 2 * H + FH, false);
        return;
    }
    case 19: {
        // the boring zones: the three zone types (three lines each) or one row per sub-area
        if (texts < 1 || c.zoneMethod < 1 || c.zoneMethod > 3) return;
        objects().pen(16, b.ScaleFactor);
        // Methods 1 and 3 show three zone types with three text lines each; method 2 shows one row
        // per text.
        const bool types = c.zoneMethod != 2;
        const int n = types ? 3 : texts;
        const auto& fill = pageDrawingSettings().fillColor;
        // The pitch is at least 4.5 font heights, which leaves room for three lines of text beside
        // a low key.
        rows(n, 1.5f * std::max(H, 3 * FH), [&](int i, float y) {
            // rows() counts from the bottom; turning the number round puts zone 1 on top.
            // Sub-areas beyond the fourteenth share its colour.
            const int r = n - i + 1;
            const int item = types ? r + 3 : 39 + std::min(r, 14);
            g.DrawCenteredBox(xc, y, W, H, false,
                              static_cast<int32_t>(objects().brush(static_cast<gdi::COLORREF>(fill[static_cast<size_t>(item)]))),
                              false);
            if (!types) return text(r, y);
            // Zone r owns texts 3r - 2 to 3r: zone 1 has 1 to 3 and zone 3 has 7 to 9. j rises
            // upwards, so the zone's heading is stored as the third of its lines and comes out on
            // top.
            for (int j = 1; j <= 3; ++j) text(3 * r - 3 + j, y - H / 2 + j * H / 4);
        });
        return;
    }
    case 2: {
        if (texts < 1) return;
        objects().pen(6, b.ScaleFactor);
        // More bands than the strip holds at the key's height: smaller keys.
        const float strip = lb.y2 - lb.y1;
        // Key height 1 with 11 bands would need 12 x 1.2 = 14.4. In a strip of 12 the pitch drops
        // to 1 and the keys to 0.83 high; the gap stays in proportion.
        const float pitch = (texts + 1) * 1.2f * H <= strip ? 1.2f * H : strip / static_cast<float>(texts + 1);
        const float h = std::min(H, pitch / 1.2f);
        // Row i is band i, so the first band stands at the bottom, unlike the group keys below.
        rows(texts, pitch, [&](int i, float y) {
            g.DrawCenteredBox(xc, y, W, h, false,
                              static_cast<int32_t>(objects().brush(bandColour(bandColourIndex(i, texts)))), false);
            text(i, y);
        });
        return;
    }
    default: break;
    }
    if (const EntryLegend e = entryLegendOf(c); e != EntryLegend::None) {
        const int item = e == EntryLegend::Loads ? 1 : e == EntryLegend::Supports ? 2 : 3;
        objects().pen(e == EntryLegend::Loads ? 14 : e == EntryLegend::Supports ? 15 : 20, b.ScaleFactor);
        // The supports' rotation sign is a letter of the Western character set.
        if (e == EntryLegend::Supports) g.TextAtt(0, 0, false, true);
        // The same list from which buildLegendTexts numbered the texts. If the shown entries
        // change in between, the texts have to be built again or they stand beside the wrong keys.
        const std::vector<int> shown = shownEntries(c);
        if (shown.empty()) return;
        const auto brush = static_cast<int32_t>(
            objects().brush(static_cast<gdi::COLORREF>(pageDrawingSettings().fillColor[static_cast<size_t>(item)])));
        rows(static_cast<int>(shown.size()), 1.5f * H, [&](int i, float y) {
            drawEntryKey(g, c, e, shown[static_cast<size_t>(i - 1)], xc, y, W, H, brush, b.ScaleFactor);
            text(i, y);
        });
        return;
    }
    // The pen also tells groupColour which set of fill colours to use, so 19, 27 and 32 have to
    // stay the same in both. 0 means that this title has no group legend.
    int pen = 0;
    if (c.DataTitle == "نماذج الأعمدة" || c.GraphicType == 23) pen = 32;
    else if (c.DataTitle == "نماذج العناصر" || c.DataTitle == "تخانة البلاطة") pen = 17;
    else if (c.DataTitle == "نظام كمري") pen = 19;
    else if (c.DataTitle == "مواقع الخوازيق ونماذجها") pen = 27;
    if (pen == 0 || texts < 1) return;
    // Piles drawn without solids in kind 16 are explained by a length scale instead of group
    // colours; barOrdinateItem has an item for this title.
    if (pen == 27 && c.GraphicType == 16 && !c.drawSolids) {
        objects().pen(28, b.ScaleFactor);
        drawValueScaleBar(b, c, xc, yc, true);
        return;
    }
    objects().pen(pen, b.ScaleFactor);
    rows(texts, 1.5f * H, [&](int i, float y) {
        // Turned round so that group 1 stands on top.
        const int r = texts - i + 1;
        const auto brush = static_cast<int32_t>(objects().brush(groupColour(pen, r)));
        if (pen == 27) {
            g.Circ(xc, y, 0, W / 2, true, brush, false);
            // in a plan the key shows the pile symbol the picture draws at every pile
            if (c.GraphicType != 16 && pileSymbolHook()) {
                // The hook draws with the selected pen, so 29 is chosen for it and 27 put back for
                // the next row's circle.
                objects().pen(29, b.ScaleFactor);
                pileSymbolHook()(xc, y, 0, W / 2);
                objects().pen(27, b.ScaleFactor);
            }
        } else {
            g.DrawCenteredBox(xc, y, W, H, false, brush, false);
        }
        text(r, y);
    });
}

// Writes two lines above and two below the Page box, right-aligned at PageXmax. Heights are worked
// out in hundredths, rounded, and divided by 100 for the text call. With PageYmax 10, H 20 and F
// 30 the upper lines hang from 1086 and 1053. headingAt uses the same offsets for the upper band,
// so both change together.
void drawGraphicHeadings(const PageBoxes& b, const PageContent& c) {
    const PlotParameters& pp = plotParameters();
    setFont(2, b.ScaleFactor);
    NoRotation keep;
    VORNAGraphicClass g;
    const double F = ClsKalGraphic::FontHeight;  // drawing units
    const double d1 = fontSize(1) * 100.0 * b.ScaleFactor;
    double H = d1;
    // Clears the dimension line. In drawSlabDimensions the text above it ends 4.5 T and two font
    // heights above the net; 500 times the thickness term is 5 T in hundredths, and d1 counts
    // twice.
    if (pp.SlabDimension) H = d1 + (d1 + 500 * (3 * thickness(13) * b.ScaleFactor));
    if (c.DataTitle == "محاور س/ص" || c.DataTitle == "ترقيم الشبكة" || c.GraphicType == 3) H *= 2;
    // Comes last on purpose: with the scaled axes on, one heading height replaces the distances
    // worked out above.
    if (pp.DrawAxes) H = F;
    g.TextAtt(2, 0, false, false);
    const double x = roundWhole(b.PageXmax * 100.0) / 100.0;
    const double y1 = roundWhole(b.PageYmax * 100.0 + H + 2.2 * F), y2 = roundWhole(y1 - 1.1 * F);
    g.PlotText(c.TitelUe1, x, y1 / 100, 0, false, false);
    g.PlotText(c.TitelUe2, x, y2 / 100, 0, false, false);
    double H2 = d1;
    // The labels of the horizontal axis hang below the box by the length of a major tick and a
    // font height, so the lower headings start beyond both.
    if (pp.DrawAxes) H2 = 3 * thickness(18) * 100.0 * b.ScaleFactor + F;
    const double y3 = roundWhole(b.PageYmin * 100.0 - 0.25 * F - H2), y4 = roundWhole(y3 - 1.1 * F);
    g.PlotText(c.TitelU1, x, y3 / 100, 0, false, false);
    g.PlotText(c.TitelU2, x, y4 / 100, 0, false, false);
}

std::string scaleText(float scaleFactor, bool rotated) {
    // In a turned view lengths are not true to scale, so the number is called a factor and the
    // "1:" form is left out. In plan, ScaleFactor 0.1 ends in "1: 100".
    const std::string label = rotated ? std::string("معامل القياس") : ClsKalder::ResolveString("م|1قياس الرسم") + " 1";
    return label + ": " + plainNumber(scaleFactor * 1000.0);
}

// Draws the sheet's frame and, if key 1 is shown, the title block in its lower left corner: the
// office names across the top and two columns below. titleBlockFieldAt works out the same edges
// and row heights for mouse hits and must follow a change here.
void drawTitleBlock(const PageBoxes& b, const PageContent& c) {
    const PlotParameters& pp = plotParameters();
    const LegendSettings& ls = legendSettings();
    setFont(3, b.ScaleFactor);
    NoRotation keep;
    VORNAGraphicClass g;
    const float s = b.ScaleFactor;
    const float d = s * thickness(9);
    if (pp.SheetWithMargins) {
        objects().pen(9, s);
        box(g, b.Xmin + d, b.Ymin + d, b.Xmax - d, b.Ymax - d);
    }
    if (!ls.ShowKey[1]) return;
    // Asks the guard object, since the static angles are already 0 at this point.
    const std::string ts = scaleText(s, keep.rotated() || c.rotated);
    objects().pen(10, s);
    // Left and lower edges lie on the frame line, while the right and upper ones are measured from
    // the sheet's edge, so the block is d narrower and lower than its key size.
    const float l = b.Xmin + d, bo = b.Ymin + d;
    const float r = b.Xmin + 10 * s * ls.KeyWidth[1], t = b.Ymin + 10 * s * ls.KeyHeight[1];
    box(g, l, t, r, bo);
    const float H = t - bo;
    const PageDrawingSettings::Font& f = pageDrawingSettings().fonts[3];
    const std::string tf = "ملف" + std::string(": ") + c.Proda;
    const std::string tp = ClsKalder::ResolveString("رقم الصفح|1ة") + ": " + c.Seite;
    float W = 0;
    // The right column is as wide as the widest of its three texts plus one font size, half of it
    // on either side (m below).
    for (const std::string* x : {&ts, &tf, &tp}) W = std::max(W, ClsKalGraphic::GetTextWidth(*x, s * f.size, f.face));
    W += s * f.size;
    line(g, l, t - 0.4 * H, r, t - 0.4 * H);
    line(g, r - W, t - 0.4 * H, r - W, bo);
    // This alignment puts the text's base line at the given height, hence the font size subtracted
    // in the two calls below. The rows after them are right-aligned from their top.
    g.TextAtt(30, 0, false, false);
    g.PlotText(c.Firma1, (r + l) / 2, t - 0.05 * H - s * f.size, 0, false, false);
    g.PlotText(c.Firma2, (r + l) / 2, t - 0.2 * H - s * f.size, 0, false, false);
    g.TextAtt(2, 0, false, false);
    const float m = 0.5f * s * f.size, xr = r - m, xl = r - W - m;
    g.PlotText(ts, xr, t - 0.45 * H, 0, false, false);
    g.PlotText("العنوان" + std::string(": ") + c.Auftr, xl, t - 0.45 * H, 0, false, false);
    g.PlotText(tf, xr, t - 0.65 * H, 0, false, false);
    g.PlotText("التاريخ" + std::string(": ") + c.Datum, xl, t - 0.65 * H, 0, false, false);
    g.PlotText(tp, xr, t - 0.85 * H, 0, false, false);
    g.PlotText("مشروع" + std::string(": ") + c.Proj, xl, t - 0.85 * H, 0, false, false);
}

namespace {

// The scaled axes as lines and texts in drawing-plane coordinates (view
// rotation on), handed to a sink that draws or measures them.
template <class Align, class Line, class Text>
void walkScaledAxes(const PageBoxes& b, const PageContent& c, double F, Align&& align, Line&& line, Text&& text) {
    const Axes& a = c.axes;
    const double tick = b.ScaleFactor * thickness(18);
    // The box starts as x against y. Plane 3 swaps the vertical for z, and plane 4 also takes y as
    // the horizontal.
    double hLow = a.MinXaxis, hHigh = a.MaxXaxis, dh = a.DxInt, vLow = a.MinYaxis, vHigh = a.MaxYaxis, dv = a.DyInt;
    if (c.ChosenPlane == 3 || c.ChosenPlane == 4) {
        if (c.ChosenPlane == 4) hLow = a.MinYaxis, hHigh = a.MaxYaxis, dh = a.DyInt;
        vLow = a.MinZaxis, vHigh = a.MaxZaxis, dv = a.DzInt;
    }
    // In a vertical plane the labels show the opposite sign of the drawn height: a tick at -2
    // reads 2.
    const double sign = (c.ChosenPlane == 3 || c.ChosenPlane == 4) ? -1 : 1;
    // No axes for a step of 0 or less or for an empty range. The limits are compared in negated
    // form so that one that is not a number is refused too.
    if (dh <= 0 || dv <= 0 || !(hHigh > hLow) || !(vHigh > vLow)) return;
    line(hLow, vLow, hHigh, vLow);
    line(hHigh, vLow, hHigh, vHigh);
    line(hHigh, vHigh, hLow, vHigh);
    line(hLow, vHigh, hLow, vLow);
    const bool labels = pageDrawingSettings().writeAxisValues;
    auto fmt = [&](double v) { return ltr(BasUnits::FormatValue(v * c.unitLength1Factor, c.dimensionFormat)); };
    // Ticks along one edge; horizontal: along the lower edge, else the left one.
    // Majors at k step within [lo, hi], from zero outwards on each side, each
    // with three minors further out; an axis of too many steps gets none.
    constexpr double kMaxTicks = 10000;
    auto ticks = [&](double lo, double hi, double step, bool horizontal) {
        // The first and last multiple of the step inside the range. From -2.5 to 7 with step 2
        // these are -1 and 3, which means ticks at -2, 0, 2, 4 and 6.
        const double kLo = std::ceil(lo / step), kHi = std::floor(hi / step);
        // Written as a negated comparison so that counts that are not numbers end here as well,
        // not in the loops below.
        if (!(kHi - kLo <= kMaxTicks)) return;
        const double minor = step / 4;
        // One tick with its label at i steps from zero, on the side given by dir. Labels of the
        // horizontal axis keep their sign; those of the vertical one go through sign.
        auto major = [&](double i, double dir) {
            const double p = dir * i * step;
            if (p < lo || p > hi) return;
            if (horizontal) {
                if (labels) text(fmt(p), p, vLow - 3 * tick - F);
                line(p, vLow - 3 * tick, p, vLow + 3 * tick);
            } else {
                if (labels) text(fmt(sign * p), hLow - 3 * tick, p);
                line(hLow - 3 * tick, p, hLow + 3 * tick, p);
            }
            for (int j = 1; j <= 3; ++j) {
                const double q = p + dir * j * minor;
                if (q < lo || q > hi) continue;
                if (horizontal) line(q, vLow - 1.5 * tick, q, vLow + 1.5 * tick);
                else line(hLow - 1.5 * tick, q, hLow + 1.5 * tick, q);
            }
        };
        // For -1 to 3 the first loop gives 0 and -2, the second 0, 2, 4 and 6. Zero is visited on
        // both sides so that it gets minor ticks in both directions. A range wholly on one side of
        // zero leaves the other loop empty.
        for (double i = std::max(0.0, -kHi); i <= -kLo; ++i) major(i, -1);
        for (double i = std::max(0.0, kLo); i <= kHi; ++i) major(i, 1);
    };
    // The alignment has to be announced before the texts it applies to; both sinks keep it until
    // the next call.
    align(30);
    ticks(hLow, hHigh, dh, true);
    align(26);
    ticks(vLow, vHigh, dv, false);
}

// The direction a text runs on the sheet for the text angle through the view
// rotation, as the drawing layer sets the font's escapement.
void textDirection(double angleDeg, bool rotation, double& ux, double& uy) {
    constexpr double kDeg = 3.14159265358979323846 / 180;
    double u = std::cos(angleDeg * kDeg), v = std::sin(angleDeg * kDeg), w = 0;
    if (rotation) {
        VORNAGraphicClass g;
        g.RotationPt(u, v, w);
    }
    // The view shortens the turned vector, but letters keep their size, so only its angle is kept
    // and a full-length direction returned. A text seen end-on has no angle and counts as
    // horizontal.
    const double a = u == 0 && v == 0 ? 0 : -std::atan2(v, u);
    ux = std::cos(a), uy = std::sin(a);
}

}  // namespace

// Works out the text's rectangle along and across its run, turns its four corners by (ux, uy) and
// extends ext by them. A centred text 4 wide spans -2 to 2; with a font height of 0.3 on the base
// line it reaches from -0.1 to 0.3.
void extendByText(PageBoxes& ext, const std::string& text, double x, double y, int32_t align, double fontHeight,
                  const std::string& face, double ux, double uy) {
    const double w = ClsKalGraphic::GetTextWidth(text, static_cast<float>(fontHeight), face);
    // The flags share bits: TA_CENTER contains that of TA_RIGHT, and TA_BASELINE that of
    // TA_BOTTOM. So the masked value is compared as a whole below, not bit by bit.
    const uint32_t h = static_cast<uint32_t>(align) & gdi::TA_CENTER, v = static_cast<uint32_t>(align) & gdi::TA_BASELINE;
    const double a0 = h == gdi::TA_CENTER ? -w / 2 : h == gdi::TA_RIGHT ? -w : 0;
    // Across the run: the top, the bottom or the base line at the point
    // (a descent of a third of the height at most).
    const double b0 = v == gdi::TA_BASELINE ? -fontHeight / 3 : v == gdi::TA_BOTTOM ? 0 : -fontHeight;
    const double b1 = v == gdi::TA_BASELINE ? fontHeight : v == gdi::TA_BOTTOM ? fontHeight : 0;
    for (const double along : {a0, a0 + w})
        for (const double across : {b0, b1})
            extendBox(ext, static_cast<float>(x + along * ux - across * uy), static_cast<float>(y + along * uy + across * ux));
}

// Runs the same walk as drawScaledAxes, but extends ext in place of drawing. The points turn with
// the current view angles, so these must be the ones used for drawing.
void measureScaledAxes(const PageBoxes& b, const PageContent& c, PageBoxes& ext) {
    if (c.GraphicType == 22) return;
    // Read from the settings and not through setFont, so that measuring leaves the drawing font
    // alone; the height is rounded in the same way.
    const PageDrawingSettings::Font& f = pageDrawingSettings().fonts[5];
    const double F = roundWhole(f.size * 100.0 * b.ScaleFactor) / 100.0;
    VORNAGraphicClass g;
    int32_t align = 0;
    double ux = 1, uy = 0;
    // The two ends are enough for a straight line, whose extents they bound.
    auto point = [&](double x, double y) {
        double px = x, py = y, pz = 0;
        g.RotationPt(px, py, pz);
        extendBox(ext, static_cast<float>(px), static_cast<float>(py));
    };
    walkScaledAxes(
        b, c, F,
        [&](int32_t flags) {
            // Kept for the texts that follow, since extendByText needs the flags with each of
            // them.
            align = flags;
            textDirection(0, true, ux, uy);
        },
        [&](double x1, double y1, double x2, double y2) {
            point(x1, y1);
            point(x2, y2);
        },
        [&](const std::string& t, double x, double y) {
            double px = x, py = y, pz = 0;
            g.RotationPt(px, py, pz);
            extendByText(ext, t, px, py, align, F, f.face, ux, uy);
        });
}

void drawScaledAxes(const PageBoxes& b, const PageContent& c) {
    if (c.GraphicType == 22) return;
    // Must come before the walk, which is given the FontHeight set here. The view angles stay in
    // force, so the axes turn with the picture.
    setFont(5, b.ScaleFactor);
    objects().pen(18, b.ScaleFactor);
    VORNAGraphicClass g;
    walkScaledAxes(
        b, c, ClsKalGraphic::FontHeight / 100.0, [&](int32_t flags) { g.TextAtt(flags, 0, true, false); },
        [&](double x1, double y1, double x2, double y2) { line(g, x1, y1, x2, y2, false, true); },
        [&](const std::string& t, double x, double y) { g.PlotText(t, x, y, 0, false, true); });
}

// Draws the net's width above it and its height to its right, each as a line with end strokes,
// arrow heads and a text. The points go through the net's own placement and the view rotation.
void drawSlabDimensions(const PageBoxes& b, const PageContent& c, const NetBox& n) {
    if (!n.valid || !plotParameters().SlabDimension) return;
    objects().pen(13, b.ScaleFactor);
    VORNAGraphicClass g;
    // The unit of this layout, three line thicknesses: 0.15 for thickness 0.5 at scale 0.1.
    // Distances, end strokes and arrow heads are multiples of it, so they grow with the pen.
    const double T = 3 * b.ScaleFactor * thickness(13);
    setFont(1, b.ScaleFactor);
    const double F = ClsKalGraphic::FontHeight / 100.0;
    const double fs = b.ScaleFactor * fontSize(1);
    auto len = [&](double v) {
        return BasUnits::FormatValue(v * c.unitLength1Factor, c.dimensionFormat) + " " + c.unitLength1Symb;
    };
    // A closed triangle with its tip at x0, y0. The sign of u gives the direction: a negative one
    // puts the base to the right, so the head points left. For T = 0.15, u is 3.75 and the head
    // 0.75 long and about 0.26 wide.
    auto headX = [&](double x0, double y0, double u) {
        g.MovePen(x0, y0, 0, true, true);
        g.plot(x0 - 0.2 * u, y0 + 0.035 * u, 0, true, true);
        g.plot(x0 - 0.2 * u, y0 - 0.035 * u, 0, true, true);
        g.plot(x0, y0, 0, true, true);
    };
    auto headY = [&](double x0, double y0, double u) {
        g.MovePen(x0, y0, 0, true, true);
        g.plot(x0 - 0.035 * u, y0 - 0.2 * u, 0, true, true);
        g.plot(x0 + 0.035 * u, y0 - 0.2 * u, 0, true, true);
        g.plot(x0, y0, 0, true, true);
    };
    g.TextAtt(6, VORNAGraphicClass::Beta, true, false);
    const double L = n.NetYmax + 4 * T + fs;
    line(g, n.NetXmin, L - T, n.NetXmin, L + T, true, true);
    line(g, n.NetXmax, L - T, n.NetXmax, L + T, true, true);
    line(g, n.NetXmin, L, n.NetXmax, L, true, true);
    g.PlotText((c.ChosenPlane == 4 ? "ص = " : "س = ") + len(n.NetXmax - n.NetXmin), (n.NetXmin + n.NetXmax) / 2,
               L + 0.5 * T + F, 0, true, true);
    headX(n.NetXmin, L, -25 * T);
    headX(n.NetXmax, L, 25 * T);
    if (!plotParameters().SlabDimension) return;
    // A quarter turn from the first text, so that it runs along the upright line.
    g.TextAtt(6, VORNAGraphicClass::Beta - 90, true, false);
    const double V = n.NetXmax + 4 * T + fs;
    line(g, V - T, n.NetYmax, V + T, n.NetYmax, true, true);
    line(g, V - T, n.NetYmin, V + T, n.NetYmin, true, true);
    line(g, V, n.NetYmin, V, n.NetYmax, true, true);
    g.PlotText(((c.ChosenPlane == 3 || c.ChosenPlane == 4) ? "ع = " : "ص = ") + len(n.NetYmax - n.NetYmin),
               V + 0.5 * T + F, (n.NetYmin + n.NetYmax) / 2, 0, true, true);
    headY(V, n.NetYmin, -25 * T);
    headY(V, n.NetYmax, 25 * T);
}

// Without ext it draws two arrows with their letters; with ext it draws nothing and extends that
// box by the arrows' ends and the letters' anchors. It does not set a font but reads FontHeight,
// so the caller has to call setFont first.
void drawCoordinateAxes(const PageBoxes& b, const PageContent& c, const NetBox& n, PageBoxes* ext) {
    if (!n.valid) return;
    VORNAGraphicClass g;
    if (!ext) {
        g.TextAtt(0, 0, false, false);
        objects().pen(25, b.ScaleFactor);
    }
    const double L = pageDrawingSettings().ordinate[19], S = b.ScaleFactor;
    // In a vertical plane the upright arrow points down from the net's lower left corner and the
    // other leaves the upper right one; in plan they start at the upper left and lower right
    // corners.
    const bool depth = c.ChosenPlane == 3 || c.ChosenPlane == 4;
    // tx, ty is the tip and dx, dy the unscaled run up to it, so the tail is tx - dx x S. With
    // NetXmax 10, L 10 and S 0.1 the tip is at 11 and the tail at 10.
    struct ArrowDef {
        const char* letter;
        double tx, ty, dx, dy;
    };
    const ArrowDef arrows[2] = {
        depth ? ArrowDef{"ع", n.NetXmin, n.NetYmin - L * S, 0, -L} : ArrowDef{"ص", n.NetXmin, n.NetYmax + L * S, 0, L},
        ArrowDef{c.ChosenPlane == 4 ? "ص" : "س", n.NetXmax + L * S, depth ? n.NetYmax : n.NetYmin, L, 0}};
    const double F = ClsKalGraphic::FontHeight / 100.0;
    for (const ArrowDef& a : arrows) {
        if (ext) {
            // k = 0 gives the tip and k = 1 the tail.
            for (double k : {0.0, 1.0}) {
                float gx, gy;
                g.LocalToGlobal(static_cast<float>(a.tx - k * a.dx * S), static_cast<float>(a.ty - k * a.dy * S), gx, gy);
                double x = gx, y = gy, z = 0;
                g.RotationPt(x, y, z);
                extendBox(*ext, static_cast<float>(x), static_cast<float>(y));
            }
            // the letter's anchor
            float gx, gy;
            g.LocalToGlobal(static_cast<float>(a.tx + F / 2), static_cast<float>(a.ty + F / 2), gx, gy);
            double x = gx, y = gy, z = 0;
            g.RotationPt(x, y, z);
            extendBox(*ext, static_cast<float>(x), static_cast<float>(y));
            continue;
        }
        g.Arrow(a.tx, a.ty, 0, a.dx, a.dy, 0, static_cast<float>(S), 1, true, true);
        g.PlotText(a.letter, a.tx + F / 2, a.ty + F / 2, 0, true, true);
    }
}

// Returns the texts numbered from 1, element 0 being unused. It starts from the content's own
// list, so kinds not handled here keep theirs. drawLegend and legendStripWidth read c.LegendTexts,
// so the result belongs there before they run.
std::vector<std::string> buildLegendTexts(const PageBoxes& b, const PageContent& c, const LegendSource& src) {
    std::vector<std::string> t = c.LegendTexts.empty() ? std::vector<std::string>{""} : c.LegendTexts;
    const LegendSettings& ls = legendSettings();
    const size_t k = static_cast<size_t>(std::clamp(c.LegendKind, 1, kLegendKinds));
    auto value = [&](double v) { return BasUnits::FormatValue(v * c.UnitFactor, c.ValueFormat) + " " + c.UnitText; };
    switch (c.GraphicType) {
    case 1: case 4: case 7: case 9: case 11: case 12: case 24: case 25: case 27:
        // The bar of these kinds writes its own numbers; this text, the value one key width stands
        // for, serves to measure the strip. Without a value scale it is empty.
        t = {"", b.ValueScale != 0 ? value(ls.KeyWidth[k] * 10.0 * b.ScaleFactor / b.ValueScale) : std::string()};
        return t;
    case 2: {
        if (!legendApplies(c)) return {""};
        // One text per band, the value in its middle: the legend draws a box for each.
        const int n = contourBandCount(src.SngDv, src.IntNc);
        t.assign(static_cast<size_t>(n) + 1, "");
        // Steps beyond the end of the list count as 0, so more bands than steps are harmless.
        auto dv = [&](int i) { return i < static_cast<int>(src.SngDv.size()) ? static_cast<double>(src.SngDv[static_cast<size_t>(i)]) : 0.0; };
        // The means are gathered before any text is made, because the common precision is chosen
        // from all of them.
        std::vector<double> means(static_cast<size_t>(n) + 1, 0.0);
        // v is the lower edge of the current band: from 0 with steps of 2 the means are 1, 3 and
        // 5.
        double v = src.SngCmin;
        for (int i = 1; i <= n; ++i) {
            // a mean that is zero but for the rounding of the levels reads 0
            double mean = v + dv(i) / 2;
            // The limit goes with the step: with a step of 2, a mean nearer to zero than 0.0002
            // counts as 0, which avoids a rounding remainder being shown with a minus sign.
            if (std::fabs(mean) < 1e-4 * std::fabs(dv(i))) mean = 0;
            means[static_cast<size_t>(i)] = mean * c.UnitFactor;
            v += dv(i);
        }
        // the bands' values share one precision
        const BasUnits::ShownPrecision bands = BasUnits::ShownPrecision::of(c.ValueFormat, means);
        for (int i = 1; i <= n; ++i) t[static_cast<size_t>(i)] = bands.text(means[static_cast<size_t>(i)]) + " " + c.UnitText;
        return t;
    }
    case 5:
        if (c.ReinforcementResult) return {"", c.DataTitle};
        // The order is fixed by drawLegend, which writes text 1 beside the positive sign and text
        // 2 beside the negative one.
        return {"", "+ve " + c.DataTitle, "-ve " + c.DataTitle};
    case 8: case 13: case 14: case 28: case 29: return {"", "+ve " + c.DataTitle, "-ve " + c.DataTitle};
    case 16: case 17:
        if (const EntryLegend e = entryLegendOf(c); e != EntryLegend::None) {
            const std::vector<int> shown = shownEntries(c);
            if (shown.empty()) return t;
            t.assign(shown.size() + 1, "");
            for (size_t r = 0; r < shown.size(); ++r) t[r + 1] = entryText(c, e, shown[r]);
            return t;
        }
        if (c.DataTitle == "نماذج العناصر" || c.DataTitle == "تخانة البلاطة" || c.DataTitle == "مواقع الخوازيق ونماذجها" ||
            c.DataTitle == "نظام كمري") {
            // Groups from the fourteenth on share one row, as they share one colour in
            // groupColour: 20 groups give 14 rows.
            const int n = std::min(src.groupCount, 14);
            t.assign(static_cast<size_t>(n) + 1, "");
            for (int i = 1; i <= n; ++i) {
                if (c.DataTitle == "تخانة البلاطة")  // in the length unit of the description line
                    t[static_cast<size_t>(i)] = i < static_cast<int>(src.GroupThickness.size())
                                                    ? plainNumber(src.GroupThickness[static_cast<size_t>(i)] * c.unitLength1Factor)
                                                    : "";
                else
                    t[static_cast<size_t>(i)] = "مجموعة " + (i == 14 ? std::string(">= 14") : std::to_string(i));
            }
        }
        return t;
    case 19:
        if (src.zoneMethod == 1 || src.zoneMethod == 3)
            return {"", " من خلال ثلاث جسات", "توزيع ثنائي-الخطية", " منطقة النوع I:", "بين جستين", "استكمال خطي",
                    "منطقة النوع II:", "لجسة", "العقدة المصاحبة", "منطقة النوع III:"};
        if (src.zoneMethod == 2) {
            // A negative count would turn into a huge size in the conversion, so it counts as 0.
            t.assign(static_cast<size_t>(std::max(0, src.BoringCount)) + 1, "");
            for (int i = 1; i <= src.BoringCount; ++i) t[static_cast<size_t>(i)] = "منطقة جزئية" + std::to_string(i);
        }
        return t;
    default: return t;
    }
}

namespace {
// The borders do not count as hits, and a range turned round holds nothing.
bool inside(double v, double lo, double hi) { return v > lo && v < hi; }
}  // namespace

// Takes x, y in hundredths of a sheet unit and repeats the geometry of drawTitleBlock. For a block
// 100 high, office names answer from 60 to 100 above its bottom, the scale from 35 to 55, the file
// from 15 to 35 and the page number below 15.
TitleBlockField titleBlockFieldAt(const PageBoxes& b, const PageContent& c, double x, double y) {
    const LegendSettings& ls = legendSettings();
    if (!ls.ShowKey[1]) return TitleBlockField::None;
    const double f = b.ScaleFactor;
    const double d = f * thickness(9);
    const double L = (b.Xmin + d) * 100, B = (b.Ymin + d) * 100;
    const double R = (b.Xmin + 10 * f * ls.KeyWidth[1]) * 100, T = (b.Ymin + 10 * f * ls.KeyHeight[1]) * 100;
    const double h = T - B;
    const PageDrawingSettings::Font& font = pageDrawingSettings().fonts[3];
    const double size = f * font.size;
    // The scale is measured in its plan form, also in a turned view.
    const std::string ts = scaleText(b.ScaleFactor, false);
    const std::string tf = "ملف" + std::string(": ") + c.Proda;
    const std::string tp = ClsKalder::ResolveString("رقم الصفح|1ة") + ": " + c.Seite;
    auto width = [&](const std::string& t) { return ClsKalGraphic::GetTextWidth(t, size, font.face) * 100.0; };
    // The right column's width as drawTitleBlock works it out, here in hundredths; what lies left
    // of it belongs to the project description.
    const double C = size * 100 + std::max({width(ts), width(tf), width(tp)});
    const double Xr = R - 0.5 * size * 100;
    if (inside(x, L, R) && inside(y, T - 0.4 * h, T)) return TitleBlockField::OfficeName;
    if (inside(x, L, Xr - C) && inside(y, B, T - 0.45 * h)) return TitleBlockField::ProjectDescription;
    if (inside(x, Xr - width(tp), Xr) && inside(y, B, T - 0.85 * h)) return TitleBlockField::PageNumber;
    if (inside(x, Xr - width(ts), Xr) && inside(y, T - 0.65 * h, T - 0.45 * h)) return TitleBlockField::DrawingScale;
    if (inside(x, Xr - width(tf), Xr) && inside(y, T - 0.85 * h, T - 0.65 * h)) return TitleBlockField::File;
    return TitleBlockField::None;
}

// The hit area is the column of the keys over the whole height of the strip, without the texts
// beside them; x and y are in hundredths. The switches are the ones legendApplies tests.
bool legendBoxAt(const PageBoxes& b, const PageContent& c, double x, double y) {
    const int k = c.LegendKind;
    if (k < 1 || k > kLegendKinds || !legendSettings().ShowKey[static_cast<size_t>(k)]) return false;
    const PlotParameters& pp = plotParameters();
    const std::string& t = c.DataTitle;
    const bool dataKind = c.GraphicType == 16 || c.GraphicType == 17;
    const bool groups = (t != "نماذج العناصر" && t != "تخانة البلاطة") || pp.ColourElementgrup || !dataKind;
    if (!(groups && (pp.ColourContours || c.GraphicType != 2) && (pp.ColourBoringAreas || c.GraphicType != 19)))
        return false;
    if (!(t != "نظام كمري" || (pp.ColorGirder && pp.DrawGirderThickness) || !dataKind)) return false;
    const LegendBox lb = getLegendBox(b, k);
    return inside(x, lb.x1 * 100.0, lb.x2 * 100.0) && inside(y, lb.y1 * 100.0, lb.y2 * 100.0);
}

// Tells whether a point, in hundredths, lies in the band above or below the Page box, over its
// full width. With PageYmax 10, o 20 and Fh 30 the upper band runs from 1020 to 1086, where the
// first heading line hangs.
bool headingAt(const PageBoxes& b, const PageContent& c, double x, double y) {
    const PlotParameters& pp = plotParameters();
    const double f = b.ScaleFactor;
    const double Fh = std::nearbyint(fontSize(2) * 100.0 * f);
    double o = fontSize(1) * 100.0 * f;
    if (pp.SlabDimension) o = 1500 * f * thickness(13) + 2 * fontSize(1) * 100.0 * f;
    // Copied before the doubling below, which therefore moves only the upper band.
    double u = o;
    if (c.DataTitle == "محاور س/ص" || c.DataTitle == "ترقيم الشبكة" || c.GraphicType == 3) o *= 2;
    if (pp.DrawAxes) {
        o = Fh;
        u = 300 * f * thickness(18) + Fh;
    }
    if (!inside(x, b.PageXmin * 100.0, b.PageXmax * 100.0)) return false;
    const double top = b.PageYmax * 100.0 + o;
    if (inside(y, top, top + 2.2 * Fh)) return true;
    const double Yt = b.PageYmin * 100.0 - 0.25 * Fh - u;
    return inside(y, Yt - 2.2 * Fh, Yt);
}

// One page for the whole program, created at the first call and handed out by reference, so
// callers read and write the same object. Until it is written it holds the defaults of DrawnPage.
DrawnPage& lastDrawnPage() {
    static DrawnPage p;
    return p;
}

// A static inside a function exists from the first call on, so code that runs during program start
// can use it whatever the order of initialisation.
PageContentHook& pageContentHook() {
    static PageContentHook h;
    return h;
}

// May be empty; drawLegend tests it before calling it with the centre and radius of the key's
// circle.
PileSymbolHook& pileSymbolHook() {
    static PileSymbolHook h;
    return h;
}

// The names registered are those of the accessor functions, so renaming one means changing its
// text as well.
void declarePageHooks() {
    plat::hookRegistry().declareHook("graphics::page::pageContentHook", "vornagraphic_page", pageContentHook());
    plat::hookRegistry().declareHook("graphics::page::pileSymbolHook", "vornagraphic_page", pileSymbolHook());
}

// Draws the page items over the picture, those of the nets first, so that later items lie on top
// where they overlap. Without a device it does nothing.
void drawPageItems(const PageBoxes& b, const PageContent& c) {
    if (!target()) return;
    try {
        const PlotParameters& pp = plotParameters();
        for (const NetBox& n : c.nets) {
            if (pp.SlabDimension) drawSlabDimensions(b, c, n);
            if (pp.AxisDirection) {
                // Needed even after the dimensions, which may be switched off: drawCoordinateAxes
                // relies on the font set here.
                setFont(1, b.ScaleFactor);
                drawCoordinateAxes(b, c, n);
            }
        }
        drawLegend(b, c);
        drawGraphicHeadings(b, c);
        if (pp.DrawAxes) drawScaledAxes(b, c);
        drawTitleBlock(b, c);
    } catch (const std::exception& e) {
        // Reported here and not passed on, so that the release below still runs. By then
        // NoRotation has put the view angles back.
        ClsKalder::KalderErrorHandling(e);
    }
    // Outside the try block so that it runs after a failure too; otherwise the pen and brushes
    // would stay with the device beyond the page.
    objects().release();
}

}  // namespace graphics::page
