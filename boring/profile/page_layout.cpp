/*
 * Places the parts of a boring page that surround the columns and fits the page to the paper. The
 * drawing functions work through shared state: UseFont writes the static font fields of
 * ClsKalGraphic, and positions computed afterwards read the resulting FontHeight, so the font has
 * to be set first. FitPageToPaper moves the page edges, and the frame, title block and key take
 * their places from those edges, so it has to run before them. DrawKey gets its position from
 * GetKeyOrigin and its hatching from the profile code.
 */
#include "boring/profile/page_layout.h"

#include "platform/core/vb_number.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "boring/profile/profile_drawing.h"
#include "boring_lib/core/soil_class.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/gdi/gdi.h"

namespace vornaboring::LAYOUT {

namespace {

// In the default rounding mode ties go to the even number: 52.5 gives 52 and 53.5 gives 54.
int32_t nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The kind (1 to 4) is the array index itself, so entry 0 is a filler and the caller keeps the
// kind in range.
const FontSetting& font(const PageFurniture& f, int kind) { return f.Fonts[static_cast<size_t>(kind)]; }

float thickness(const PageFurniture& f, int i) { return f.ThicknessLine[static_cast<size_t>(i)]; }

std::string lower(std::string s) {
    // The cast through unsigned char is needed because std::tolower is undefined for negative
    // values other than EOF, which bytes of non-ASCII text become where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void UseFont(const PageFurniture& furniture, int f, float drawingScale) {
    UseFontSetting(font(furniture, f), drawingScale);
}

void UseFontSetting(const FontSetting& fs, float drawingScale) {
    // The height is a whole number of hundredths of a page unit: 2.5 mm at drawing scale 0.1
    // (1:100) gives 2.5 x 100 x 0.1 = 25, which is 0.25 page units. Code that needs page units
    // divides it by 100.
    ClsKalGraphic::FontHeight = nearest(fs.Size * 100.0 * drawingScale);
    ClsKalGraphic::FontFaceName = fs.Face;
    ClsKalGraphic::FontEscapement = fs.Escapement;
    ClsKalGraphic::FontWeight = fs.Weight;
    ClsKalGraphic::FontItalicOut = fs.Italic;
    ClsKalGraphic::FontUnderlineOut = fs.Underline;
    ClsKalGraphic::FontStrikeOut = fs.StrikeOut;
    ClsKalGraphic::Font_Color = fs.Color;
    // Without a device context the static fields are still set, and just the colour call is left
    // out.
    if (ClsKalGraphic::TargetDevice_hDC)
        gdi::SetTextColor(ClsKalGraphic::TargetDevice_hDC, static_cast<uint32_t>(fs.Color));
}

void DrawGraphicHeadings(const TitleTexts& titles, const PageGeometry& page, const PageFurniture& furniture) {
    const float scale = page.DrawingScale;
    UseFont(furniture, FontTitle, scale);
    PELORAGraphicClass g;
    g.TextAtt(0, 0);
    // Heights in drawing units (page centimetres).
    const double H = ClsKalGraphic::FontHeight;
    const double d = font(furniture, FontDataResult).Size * 100.0 * scale;
    // Worked in hundredths, for title and data fonts of 2.5 mm at scale 0.1 and a drawing top of
    // 0: H = 25 and d = 25, so y1 = 25 + 55 = 80 and y2 = 80 - 27.5, rounded to 52. The data
    // font's height d keeps the lines clear of text at the drawing's edge.
    const int32_t y1 = nearest(page.DrawingTop * 100.0 + d + 2.2 * H);
    const int32_t y2 = nearest(y1 - 1.1 * H);
    const int32_t y3 = nearest(page.DrawingBottom * 100.0 - 0.25 * H - d);
    const int32_t y4 = nearest(y3 - 1.1 * H);
    g.PlotText(titles.TitelUe1, 0, y1 / 100.0);
    g.PlotText(titles.TitelUe2, 0, y2 / 100.0);
    g.PlotText(titles.TitelU1, 0, y3 / 100.0);
    g.PlotText(titles.TitelU2, 0, y4 / 100.0);
}

std::string ScaleNumberText(float drawingScale) {
    // the digits of a Single, with a point whatever the locale
    return plat::vbWriteNumber(static_cast<float>(drawingScale * 1000.0f), plat::VbNumKind::Single);
}

void DrawTitleBlock(const TitleTexts& titles, const PageGeometry& page, const DrawingParameters& plot,
                    const LegendSettings& legend, const PageFurniture& furniture, int32_t pen1, int32_t pen2,
                    int32_t nullBrush) {
    const float scale = page.DrawingScale;
    UseFont(furniture, FontSchriftfeld, scale);
    PELORAGraphicClass g;
    const int32_t dc = ClsKalGraphic::TargetDevice_hDC;
    const float t = scale * thickness(furniture, 2);
    if (plot.SheetWithMargins) {
        gdi::SelectObject(dc, pen2);
        g.Draw_box(page.PageLeft + t, page.PageBottom + t, page.PageRight - t, page.PageTop - t, nullBrush);
    }
    // The frame above does not depend on the title block, so this return comes after it.
    if (!legend[0].ShowKey) return;
    gdi::SelectObject(dc, pen1);
    const float L = page.PageLeft + t, B = page.PageBottom + t;
    // R and T are measured from the page edge while L and B are inset by t, so the block is one
    // line thickness smaller than its set size. That size is in centimetres: 8 cm at scale 0.1 is
    // 10 x 0.1 x 8 = 8 page units.
    const float R = page.PageLeft + 10 * scale * legend[0].KeyWidth;
    const float T = page.PageBottom + 10 * scale * legend[0].KeyHeight;
    g.Draw_box(L, T, R, B, nullBrush);
    const float h = T - B;
    const float gh = scale * font(furniture, FontSchriftfeld).Size;
    const std::string& face = font(furniture, FontSchriftfeld).Face;
    const std::string s1 = ClsKalder::ResolveString("م|1قياس الرسم") + " 1" + ": " + ScaleNumberText(scale);
    const std::string s2 = std::string("ملف") + ": " + furniture.FileName;
    const std::string s3 = ClsKalder::ResolveString("رقم الصفح|1ة") + ": " + titles.Seite;
    // The right-hand field is as wide as the widest of its three texts plus one text height, so a
    // long file name moves the divider to the left.
    float W = 0;
    for (const std::string* s : {&s1, &s2, &s3}) W = std::max(W, ClsKalGraphic::GetTextWidth(*s, gh, face));
    W += gh;
    // The top 40 percent holds the office name. The three rows below start at 45, 65 and 85
    // percent of the block height.
    const float Y1 = T - 0.4f * h;
    g.MovePen(L, Y1);
    g.plot(R, Y1);
    g.MovePen(R - W, Y1);
    g.plot(R - W, B);
    g.TextAtt(30, 0);
    const float xm = (L + R) / 2;
    g.PlotText(furniture.Firma1, xm, T - 0.05f * h - gh);
    g.PlotText(furniture.Firma2, xm, T - 0.05f * h - gh - 0.15f * h);
    g.TextAtt(2, 0);
    // Both columns end half a text height left of a line: xR of the block's right edge, xL of the
    // divider at R - W.
    const float xR = R - 0.5f * gh, xL = xR - W;
    const float y2 = T - 0.45f * h, y3 = y2 - 0.2f * h, y4 = y3 - 0.2f * h;
    g.PlotText(s1, xR, y2);
    g.PlotText(std::string("العنوان") + ": " + titles.Auftr, xL, y2);
    g.PlotText(s2, xR, y3);
    g.PlotText(std::string("التاريخ") + ": " + titles.Datum, xL, y3);
    g.PlotText(s3, xR, y4);
    g.PlotText(std::string("مشروع") + ": " + titles.Proj, xL, y4);
}

// Starts from the middle of the free height and raises the stack if it would reach too low. The
// row pitch is 1.25 box heights, and DrawKey repeats this formula for its first box, so the two
// must be changed together.
void GetKeyOrigin(const PageGeometry& page, const LegendSettings& legend, const PageFurniture& furniture, int n,
                  float& x, float& y) {
    const float scale = page.DrawingScale;
    const float e = 10 * scale * legend[1].KeyHeight;
    const float t = scale * thickness(furniture, 2);
    x = page.PageLeft + 3 * t;
    const float U = page.PageTop - t;
    float D = page.PageBottom + t;
    if (legend[0].ShowKey) D += 10 * scale * legend[0].KeyHeight;
    y = (U + D) / 2;
    // Q lies a quarter box height below the last box. With n = 3, e = 1 and y = 0 the first box
    // starts at 1.25 + 0.5 = 1.75, the last ends at -1.75, and Q is 1.75 - 3.75 = -2. The division
    // n / 2 is a whole-number one, so an even n sits somewhat above y.
    const float Q = static_cast<float>(n / 2) * 1.25f * e + y + 0.5f * e - static_cast<float>(n) * 1.25f * e;
    const float M = D + 3 * scale * thickness(furniture, 1);
    // The shift is exactly the shortfall M - Q, which puts Q on the limit M.
    if (M > Q) y = M + y - Q;
}

float MeasureKeyTextWidth(const BoringProgramState& s, const DrawingParameters& plot, const LegendSettings& legend,
                          const PageFurniture& furniture, const PageGeometry& page, const std::string& dataDir,
                          const std::string& proda) {
    if (!legend[1].ShowKey) return 0;
    const float height = page.DrawingScale * font(furniture, FontLegend).Size;
    float width = 0;
    auto measure = [&](const std::string& text) { width = std::max(width, ClsKalGraphic::GetTextWidth(text, height)); };
    std::vector<std::string> used;
    for (size_t k = 0; k < s.ChosenBorings.size(); ++k) {
        const int16_t b = s.ChosenBorings[k];
        // The kind list may be shorter than the list of borings; an entry without a kind counts as
        // a soil column.
        const bool limitDepth = k < s.ChosenBoringKinds.size() && s.ChosenBoringKinds[k] != 0;
        if (limitDepth) {
            const std::string path = dataDir + proda + std::to_string(b) + ".LD1";
            if (ClsKalder::FileNotExist(path)) continue;
            for (const char* text : {"الأساس", "الإجهاد الناشئ من", "الأساسات الخارجية", "الإجهاد الناشئ من"})
                measure(text);
            continue;
        }
        // Boring numbers count from 1. Simplified profiles have no hatching, so their soils need
        // no key text.
        if (plot.SimplifiedProfiles || b < 1 || b > static_cast<int>(s.Data.Borings.size())) continue;
        const profile::SoilNameTable names = profile::LookUpLayerSoilNames(s.Data.Borings[static_cast<size_t>(b - 1)]);
        // Row 0 of the table is a filler. Parts 1 to 4 are soil names; part 5 is the colour and
        // does not belong in the key.
        for (size_t layer = 1; layer < names.size(); ++layer)
            for (int p = 1; p <= 4; ++p) {
                const std::string sym = SoilClass::SoilSymbole(names[layer][static_cast<size_t>(p)]);
                if (sym == "-") continue;
                // Symbols that differ just in letter case count as one, as they do when
                // DrawProfiles collects the key symbols.
                const bool known = std::any_of(used.begin(), used.end(),
                                               [&](const std::string& u) { return lower(u) == lower(sym); });
                if (!known) used.push_back(sym);
            }
    }
    if (!plot.SimplifiedProfiles) {
        std::vector<std::string> mainList;
        SoilClass::GetMainSoilList(mainList);
        for (const std::string& sym : used) {
            const int n = SoilClass::SoilArtNumber(sym);
            // A symbol the main list does not know has no entry to measure.
            if (n > 0 && n < static_cast<int>(mainList.size())) measure(mainList[static_cast<size_t>(n)]);
        }
    }
    return width;
}

}  // namespace vornaboring::LAYOUT

namespace vornaboring::LAYOUT {

void FitPageToPaper(PageGeometry& page, ProgramMode mode, const DrawingParameters& plot,
                    const LegendSettings& legend, const PageFurniture& furniture, PaperNeed* need) {
    // Cleared first, so that the early returns leave zeros behind, which cutBy reads as a drawing
    // that fits.
    if (need) *need = {};
    const float scale = page.DrawingScale;
    const float PH = furniture.PaperWidthMm, PV = furniture.PaperHeightMm;
    if (mode != ProgramMode::EditMode) {
        const float room = 3 * 1.1f * font(furniture, FontTitle).Size * scale;
        page.PageTop += room;
        page.PageBottom -= room;
    }
    // DrawKey places its boxes from 0.25 to 1.25 key widths right of the origin, and 1.35 widths
    // cover that. The value is in centimetres.
    const float E = legend[1].ShowKey && !plot.SimplifiedProfiles ? legend[1].KeyWidth * 1.35f : 0.0f;
    if (!legend[0].ShowKey) {
        page.PageLeft -= scale * 10 * E;
    } else {
        const float w = std::abs(page.PageRight - page.PageLeft);
        const float r = w > 0 ? std::abs(page.PageTop - page.PageBottom) / w : 0;
        // Area of the largest rectangle of height-to-width ratio r that fits into W x H. With r =
        // 2, paper of 210 x 290 mm, a title block of 8 x 4 cm and no key: beside gives 130 x 260 =
        // 33800, below gives 125 x 250 = 31250, so the block goes beside. With r = 1 it is 16900
        // against 44100, and it goes below.
        auto area = [r](float W, float H) { return r * W < H ? r * W * W : (r > 0 ? H * H / r : 0); };
        const float beside = area(PH - std::max(E, legend[0].KeyWidth) * 10, PV);
        const float below = area(PH - E * 10, PV - legend[0].KeyHeight * 10);
        if (beside > below) {
            // Key and title block share one column here, so the wider of the two sets its width.
            page.PageLeft -= scale * 10 * std::max(E, legend[0].KeyWidth);
        } else {
            page.PageLeft -= scale * 10 * E;
            page.PageBottom -= scale * 10 * legend[0].KeyHeight;
        }
    }
    if (PH <= 0 || PV <= 0 || scale <= 0) return;
    auto grow = [](float& lo, float& hi, float by) {
        lo -= by / 2;
        hi += by / 2;
    };
    float width = page.PageRight - page.PageLeft, height = page.PageTop - page.PageBottom;
    // These are the scale denominators each direction would need: 21 page units on 210 mm of paper
    // need 1:100.
    const float nx = width * 1000 / PH, ny = height * 1000 / PV;
    // page units per paper millimetre: the drawing needs width / scale mm
    if (need) *need = {width / scale, height / scale};
    float F = 0;
    if (ny > nx) {
        // The direction with room to spare is widened to the paper's proportions. A page of 10.5 x
        // 29 on 210 x 290 mm has nx = 50 and ny = 100, so its width grows to 21.
        if (nx > 0) grow(page.PageLeft, page.PageRight, width * ny / nx - width);
        F = ny;
    } else {
        if (ny > 0) grow(page.PageBottom, page.PageTop, height * nx / ny - height);
        F = nx;
    }
    if (F <= 0) return;
    // After this step the page measures paper size times scale. For F = 100 a scale of 0.1 gives s
    // = 1 and no change, while 0.05 gives s = 0.5 and halves the page.
    const float s = scale * 1000 / F;
    // The edges have moved since height was read, so it is taken again; the same holds for width
    // below.
    height = page.PageTop - page.PageBottom;
    grow(page.PageBottom, page.PageTop, s * height - height);
    width = page.PageRight - page.PageLeft;
    const float dx = s * width - width;
    // When an edit page shrinks, its left edge stays, because the key and title block are placed
    // from there.
    if (dx < 0 && mode == ProgramMode::EditMode) page.PageRight += dx;
    else grow(page.PageLeft, page.PageRight, dx);
}

int DrawKey(const std::vector<std::string>& keySymbols, const PageGeometry& page, const DrawingParameters& plot,
            const LegendSettings& legend, const PageFurniture& furniture, const profile::PageResources& res,
            StressKeyEntries stress) {
    if (!legend[1].ShowKey) return 0;
    const float scale = page.DrawingScale;
    const int nSoil = plot.SimplifiedProfiles ? 0 : static_cast<int>(keySymbols.size());
    int n = nSoil;
    if (plot.ColourLimitDepth) n += int(stress.SE) + int(stress.SV) + int(stress.SD);
    if (n == 0) return 0;
    std::vector<std::string> mainList;
    SoilClass::GetMainSoilList(mainList);
    UseFont(furniture, FontLegend, scale);
    PELORAGraphicClass g;
    const int32_t dc = ClsKalGraphic::TargetDevice_hDC;
    g.TextAtt(0, 0);
    float X = 0, Y = 0;
    GetKeyOrigin(page, legend, furniture, n, X, Y);
    const float KW = 10 * scale * legend[1].KeyWidth, KH = 10 * scale * legend[1].KeyHeight;
    // Top edge of the first box, by the formula GetKeyOrigin used for its limit.
    const float Y0 = Y + static_cast<float>(n / 2) * 1.25f * KH + 0.5f * KH;
    const float xL = X + 0.25f * KW, xR = X + 1.25f * KW, xT = xR + 0.1f * KH;
    for (int i = 0; i < nSoil; ++i) {
        const std::string& sym = keySymbols[static_cast<size_t>(i)];
        const float top = Y0 - static_cast<float>(i) * 1.25f * KH, bottom = top - KH;
        gdi::SelectObject(dc, res.Pens[3]);
        g.Draw_box(xL, top, xR, bottom, res.NullBrush);
        g.TextAtt(30, 0);
        std::array<std::string, 6> parts{};
        parts[1] = sym;
        // Slot 5 carries the colour symbol. Layer -1 below tells the hatching to use parts[1] as
        // it stands, which is why an empty table will do.
        parts[5] = "-";
        if (plot.ColourFillProfiles && plot.SoilColoursDIN4023 != 0.0f) {
            parts[5] = SoilClass::Din4023Colour(sym);
            g.Draw_box(xL, top, xR, bottom, res.Brushes[static_cast<size_t>(SoilClass::ColorNumber(parts[5]))]);
        }
        gdi::SelectObject(dc, res.Pens[5]);
        profile::DrawLayerHatching(xL, top, xR, bottom, {}, -1, parts, res.Brushes[16],
                                   font(furniture, FontDataResult).Size, scale);
        // The hatching may write a letter with the text attribute set above, so font and attribute
        // are set again for the entry.
        UseFont(furniture, FontLegend, scale);
        g.TextAtt(0, 0);
        const int art = SoilClass::SoilArtNumber(sym);
        const std::string entry = art > 0 && art < static_cast<int>(mainList.size())
                                      ? mainList[static_cast<size_t>(art)]
                                      : sym;
        g.PlotText(entry, xT, (top + bottom) / 2 + ClsKalGraphic::FontHeight / 100.0f / 2);
    }
    // Stress flags count towards n just when the limit depth is coloured, so this return also
    // keeps them undrawn when it is not.
    if (n == nSoil) return n;
    g.TextAtt(0, 0);
    // the stress entries, below the last soil box
    const float t = ClsKalGraphic::FontHeight / 100.0f;
    // The first entry steps down before it draws. Without soils top therefore starts one pitch
    // above Y0, and an entry with the normal pitch lands on Y0.
    float top = Y0 - static_cast<float>(nSoil - 1) * 1.25f * KH;
    gdi::SelectObject(dc, res.Pens[9]);
    auto entry = [&](const char* l1, const char* l2, const char* l3, size_t brush) {
        // Three text lines need more room than a low box gives: with KH = 1, t = 0.25 keeps the
        // pitch of 1.25, while t = 0.4 makes it 1.5.
        top -= 3 * t < KH ? 1.25f * KH : 1.25f * 3 * t;
        g.Draw_box(xL, top, xR, top - KH, res.Brushes[brush]);
        g.PlotText(l1, xT, top);
        g.PlotText(l2, xT, top - 1.25f * t);
        g.PlotText(l3, xT, top - 2.5f * t);
    };
    if (stress.SE) entry("[SE]", "الإجهاد الناشئ من", "الأساس", 20);
    if (stress.SD) entry("[SD]", "الإجهاد الناشئ من", "الأساسات الخارجية", 21);
    if (stress.SV) entry("[SV]", "الاجهاد الناشئ من", "وزن التربة", 22);
    return n;
}

}  // namespace vornaboring::LAYOUT
