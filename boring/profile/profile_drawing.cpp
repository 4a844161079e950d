/*
 * Draws the soil columns of the chosen borings with their hatching, labels and water level, then
 * the foundation, measuring bar and ground line. DrawProfiles looks up the names of each boring's
 * layers, fills and hatches the layers and stacks the labels beside them. For the hatching,
 * SelectSymbol turns a soil symbol into mark codes and Hatch scatters those marks with a seeded
 * random generator that all calls share. Pens and brushes come from PageResources, which has to be
 * made before drawing and freed after it. The columns come first because the measuring bar needs
 * the greatest depth found in them.
 */
#include "boring/profile/profile_drawing.h"

#include "boring/profile/page_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "boring_lib/core/soil_class.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/setting_class.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace vornaboring::profile {

namespace {

std::mt19937& generator() {
    // The fixed seed makes the marks fall in the same places on each run, provided the layers are
    // drawn in the same order. ResetRandom has to use the same seed to return to this start.
    static std::mt19937 g(20231);
    return g;
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void selectPen(int32_t pen) {
    // A zero handle leaves the current pen selected.
    if (pen) gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, pen);
}

// State of one hatching call.
struct Hatch {
    PELORAGraphicClass g;
    // (x1, y1) is the upper left and (x2, y2) the lower right corner; y points up, so y1 is above
    // y2. u is a fifth of the width and scales the marks. rows() derives the mark radius s and the
    // side margin m from it.
    float x1, y1, x2, y2, u = 0, s = 0, m = 0;
    // The half of the box that marks are being placed in.
    float partLeft = 0, partRight = 0;
    // previousX carries over from row to row, so that marks in neighbouring rows do not stand
    // under one another.
    float rowY = 0, x = 0, previousX = 0;
    // A code may occur several times, and its share of the list is its chance of being picked.
    std::vector<int> codes;
    // Mark 27 points down for the value 2 and up otherwise.
    int arrow = 0;
    int32_t brush = 0;

    void dot(float cx, float cy, float r) { g.Circ(cx, cy, r, -1, brush); }
    void ring(float cx, float cy, float r) { g.Circ(cx, cy, r, 0, brush); }
    void line(float ax, float ay, float bx, float by) {
        g.MovePen(ax, ay);
        g.plot(bx, by);
    }
    // Draws an open line through the points; a closed outline has to repeat its first point at the
    // end.
    void poly(std::initializer_list<std::pair<float, float>> pts) {
        bool first = true;
        for (auto [px, py] : pts) {
            if (first) g.MovePen(px, py); else g.plot(px, py);
            first = false;
        }
    }
    void filled(const std::vector<std::pair<float, float>>& pts) {
        // DrawPolygon takes its points from index 1, so element 0 is a filler and the count leaves
        // it out.
        std::vector<float> xs{0}, ys{0};
        for (auto [px, py] : pts) {
            xs.push_back(px);
            ys.push_back(py);
        }
        g.DrawPolygon(static_cast<int16_t>(pts.size()), xs, ys, brush);
    }
    void stone(float r) {
        // An uneven five-cornered outline that reaches 2r from the centre on each side.
        const float X = x, Y = rowY;
        poly({{X - r, Y + r}, {X + r, Y + 2 * r}, {X + 2 * r, Y - r}, {X + r, Y - 2 * r}, {X - 2 * r, Y - 1.5f * r},
              {X - r, Y + r}});
    }
    void pickX() {
        for (;;) {
            // The value is clamped to the margin, then drawn again if it lies within m of the
            // previous mark. For u = 1 a half is 2.5 wide and m is 0.375, leaving 1.75 to choose
            // from, of which the previous mark blocks at most 0.75. So a place is left and the
            // loop ends.
            float v = partLeft + static_cast<float>(NextRandom()) * (partRight - partLeft);
            v = std::clamp(v, partLeft + m, partRight - m);
            if (v >= previousX - m && v <= previousX + m) continue;
            x = previousX = v;
            return;
        }
    }
    int pickCode() {
        const int n = static_cast<int>(codes.size());
        // With n = 2, v runs from 0 to 19: 0 to 10 pick the first code and 11 to 19 the second, so
        // the first is slightly favoured. An empty list gives code 0, which draws nothing but
        // still uses up a random number.
        const int v = static_cast<int>(NextRandom() * n * 10);
        const int index = v <= 10 ? 1 : static_cast<int>(std::ceil(v / 10.0));
        return n == 0 ? 0 : codes[std::min(index, n) - 1];
    }
    // The dash ends left of the half's right side.
    void dashRule(float length) {
        while (x + length >= partRight) pickX();
    }
    // Nothing is clipped: a mark is drawn whole; only the placement rules of
    // the dash, stone and stroke marks keep marks from the edges.
    void mark(int code) {
        const float X = x, Y = rowY;
        switch (code) {
        case 1: ring(X, Y, s); break;
        case 2: ring(X, Y, 1.5f * s); break;
        case 3: ring(X, Y, 1.5f * s); dot(X, Y, 0.525f * s); break;
        case 4: dot(X, Y, s); break;
        case 5: dot(X, Y, 0.75f * s); break;
        case 6: dot(X, Y, 0.5f * s); break;
        case 7: case 8: case 9: case 10: case 19: case 20: {
            dashRule(u);  // the peat dash's second stroke may reach 0.25u past the half
            // dashRule may have picked a new x, so the dash starts from D and not from the X read
            // above.
            const float D = x;
            if (code == 20) { poly({{D, Y}, {D + u, Y}, {D + 0.75f * u, Y + 0.25f * u}}); break; }
            line(D, Y, D + u, Y);
            if (code == 7) { dot(D + 1.5f * s, Y + s, s); dot(D + u - 1.5f * s, Y + s, s); }
            if (code == 9) line(D + 0.25f * u, Y + 0.1f * u, D + 1.25f * u, Y + 0.1f * u);
            if (code == 10) dot(D + u / 2, Y + s, s);
            if (code == 19) dot(D + u / 2, Y - s, s);
            break;
        }
        case 11: case 12: case 13: case 14:
            // The larger stone reaches 2 x 1.1 x u/8 = 0.275u below its centre. A row closer than
            // 0.375u to the lower edge stays without a stone.
            if (!(Y > y2 + 3 * u / 8)) break;
            stone(code == 11 || code == 13 ? 0.8f * s : 1.1f * s);
            if (code >= 13) dot(X + 0.25f * s, Y - 0.25f * s, 0.5f * s);
            break;
        case 15: poly({{X - 0.15f * u, Y + 0.3f * u}, {X + 0.15f * u, Y + 0.3f * u}, {X - 0.15f * u, Y - 0.3f * u},
                       {X + 0.15f * u, Y - 0.3f * u}}); break;
        case 17:
            // The stroke hangs a full u below the row and is left out if it would not end above
            // the lower edge.
            if (!(Y - u > y2)) break;
            line(X, Y, X, Y - u);
            dot(X - 1.5f * s, Y - 1.5f * s, s);
            dot(X - 1.5f * s, Y - u + 1.5f * s, s);
            break;
        case 18:
            line(X, Y + 0.3f * u, X, Y - 0.3f * u);
            line(X - 0.15f * u, Y + 0.3f * u, X + 0.15f * u, Y + 0.3f * u);
            line(X - 0.15f * u, Y - 0.3f * u, X + 0.15f * u, Y - 0.3f * u);
            break;
        case 21: poly({{X - 0.15f * u, Y + 0.3f * u}, {X, Y - 0.3f * u}, {X + 0.15f * u, Y + 0.3f * u}}); break;
        case 22:
            poly({{X - 0.3f * u, Y + 0.3f * u}, {X, Y + 0.3f * u}, {X - 0.3f * u, Y - 0.3f * u}, {X, Y - 0.3f * u}});
            poly({{X, Y + 0.15f * u}, {X + 0.15f * u, Y - 0.15f * u}, {X + 0.3f * u, Y + 0.15f * u}});
            break;
        case 23:
            line(X - 0.075f * u, Y + 0.3f * u, X + 0.375f * u, Y + 0.3f * u);
            line(X + 0.15f * u, Y + 0.3f * u, X - 0.15f * u, Y - 0.3f * u);
            line(X - 0.375f * u, Y - 0.3f * u, X + 0.075f * u, Y - 0.3f * u);
            break;
        case 24:
            line(X - 0.15f * u, Y + 0.3f * u, X - 0.15f * u, Y - 0.3f * u);
            line(X - 0.15f * u, Y, X + 0.15f * u, Y);
            line(X + 0.15f * u, Y + 0.3f * u, X + 0.15f * u, Y - 0.3f * u);
            break;
        case 26: {
            const float r = 1.5f * s;
            poly({{X - r, Y + r}, {X + r, Y + r}, {X + r, Y - r}, {X - r, Y - r}, {X - r, Y + r}});
            break;
        }
        case 27: {
            // A negative h mirrors the arrowhead about the row, so it points down.
            const float h = arrow == 2 ? -1.5f * s : 1.5f * s;
            poly({{X, Y - h / 2}, {X + 1.5f * h, Y - h}, {X, Y + h}, {X - 1.5f * h, Y - h}, {X, Y - h / 2}});
            break;
        }
        case 28: {
            const float r = 1.5f * s;
            filled({{X, Y - 2 * r}, {X - r, Y + r}, {X + r, Y + r}});
            break;
        }
        case 29: {
            const float r = 1.5f * s;
            poly({{X - 2 * r, Y}, {X - 1.5f * r, Y + r}, {X - r, Y + r}, {X, Y}, {X + r, Y - r}, {X + 1.5f * r, Y - r},
                  {X + 2 * r, Y}});
            break;
        }
        case 30: {
            const float r = 1.5f * s;
            // The twelve corners of a zigzag band, in multiples of r from the centre.
            static const float ab[12][2] = {{-1.5f, -0.5f}, {-1, -1}, {-0.5f, -1}, {0.5f, -0.5f}, {1, -0.5f},
                                            {1.5f, -1.5f}, {1.5f, 0.5f}, {1, 1},   {0.5f, 1},    {-0.5f, 0.5f},
                                            {-1, 0.5f},    {-1.5f, 1.5f}};
            std::vector<std::pair<float, float>> pts;
            for (const auto& p : ab) pts.emplace_back(X + p[0] * r, Y + p[1] * r);
            filled(pts);
            break;
        }
        case 31:
            line(X, Y + 0.3f * u, X, Y - 0.3f * u);
            line(X - 0.3f * u, Y, X + 0.3f * u, Y);
            break;
        case 32:
            line(X - 0.1f * u, Y + 0.3f * u, X - 0.1f * u, Y - 0.3f * u);
            line(X + 0.1f * u, Y + 0.3f * u, X + 0.1f * u, Y - 0.3f * u);
            line(X - 0.15f * u, Y + 0.3f * u, X + 0.15f * u, Y + 0.3f * u);
            line(X - 0.15f * u, Y - 0.3f * u, X + 0.15f * u, Y - 0.3f * u);
            break;
        default: break;  // 0, 16, 25: no mark
        }
    }
    void rows() {
        // Both values have to be set before the loop, since pickX and the marks read them.
        s = u / 8;
        m = 3 * s;
        // A layer has to be higher than u to get a row. For u = 1 and a layer from 0 to -2 the
        // rows lie at -0.75 and -1.5; the next, at -2.25, is past the limit of -1.75.
        for (rowY = y1 - 0.75f * u; rowY > y2 + 0.25f * u; rowY -= 0.75f * u) {
            // Code first, then place: swapping the two calls would hand the random numbers out
            // differently and change the whole pattern.
            const int code = pickCode();
            pickX();
            mark(code);
        }
    }
    // Draws slanting lines and, for kinds above 1, two columns of marks over them. One line end
    // (a) runs right along the top edge and then down the right side, the other (b) runs down the
    // left side and then right along the bottom.
    void loam(int kind) {
        const float d = kind == 1 ? u : 1.5f * u;
        float ax = x1 + d, ay = y1, bx = x1, by = y1 - d;
        bool aRight = false, bBottom = false;
        // the first line is drawn before any end is tested (in a layer lower
        // than d it reaches below the bottom edge)
        do {
            line(ax, ay, bx, by);
            if (!aRight) ax += d; else ay -= d;
            // What goes past the corner is carried over to the next side, which keeps the lines
            // parallel. With a width of 5 and d = 1 the sixth step gives ax = 6, so ax returns to
            // 5 and ay drops by 1.
            if (!aRight && ax > x2) { ay -= ax - x2; ax = x2; aRight = true; }
            if (!bBottom) by -= d; else bx += d;
            if (!bBottom && by < y2) { bx += y2 - by; by = y2; bBottom = true; }
        } while (ay >= y2);
        if (kind == 1) return;
        const float W = x2 - x1;
        for (int column = 1; column <= 2; ++column) {
            // The columns stand at one and two thirds of the box width, counted from partLeft.
            x = partLeft + column * W / 3;
            // The second column starts a little higher than the first, so the marks are not level
            // with each other.
            for (rowY = y1 - (column == 1 ? W / 8 : W / 9.25f);;) {
                const float X = x, Y = rowY;
                // the first mark of a column is drawn without a test
                if (kind == 2) stone(column == 1 ? u / 15 : u / 9);
                else if (kind == 3 || (kind == 4 && column == 1)) ring(X, Y, u / 4);
                else if (kind == 4) {
                    // A slanted bar with a short cross stroke at either end.
                    line(X - 0.21f * u, Y + 0.21f * u, X + 0.21f * u, Y - 0.21f * u);
                    for (float e : {1.0f, -1.0f}) {
                        const float ex = X + e * 0.21f * u, ey = Y - e * 0.21f * u;
                        line(ex - 0.15f * u, ey - 0.15f * u, ex + 0.15f * u, ey + 0.15f * u);
                    }
                } else dot(X, Y - u + 3.5f * u / 8, u / 8);
                rowY -= 1.5f * u;
                if (rowY < y2) break;
                // The dot of kind 5 sits 0.5625u below rowY, so it needs a test of its own against
                // the lower edge.
                if (kind == 5 && rowY - u + 3.5f * u / 8 < y2) break;
            }
        }
    }
};

// The first entry of a row is the colour symbol and the rest are the soils that take it. Shorter
// rows are padded with null pointers, but the longest fills its eight places, so a search needs
// the bound as well as the null test.
const char* const kDin[][8] = {
    {"ge", "G", "gG", "mG", "fG", "x", "Gst", "y"}, {"or", "S", "gS", "mS", "Sst", "fS"},
    {"ol", "U", "L\xd9\x90", "L\xd9\x90l", "Loe", "Loel", "Ust"}, {"vi", "T", "Bt", "Tst", "Bl"},
    {"dbr", "H", "Bk", "Stk"}, {"li", "F", "Kl"}, {"gü", "Z", "Zv"}, {"gebr", "Mu"},
    {"gr", "L", "Lx", "Lg", "V", "Vst"}, {"vibl", "Mg", "Mst"}, {"hbl", "Wk", "Krst", "Ktst"},
    {"dbl", "Kst", "Dst"}, {"gegü", "Ahst", "Gyst", "Sast"}, {"ros", "Q"}, {"ro", "Ma"}};

std::string lowerAscii(std::string s) {
    // Changes just the letters A to Z, so the bytes of UTF-8 text stay whole whatever the locale.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

// The result lies in [0, 1). Each call takes two numbers from the 32-bit generator to fill 53
// bits, so an added call anywhere shifts the marks that follow.
double NextRandom() { return std::generate_canonical<double, 53>(generator()); }
void ResetRandom() { generator().seed(20231); }

uint32_t SoilColour(int c) {
    static const uint32_t table[16] = {gdi::RGB(255, 255, 255), gdi::RGB(0, 126, 0),   gdi::RGB(255, 255, 0),
                                       gdi::RGB(204, 102, 0),   gdi::RGB(205, 0, 0),   gdi::RGB(255, 153, 0),
                                       gdi::RGB(102, 0, 0),     gdi::RGB(255, 0, 0),   gdi::RGB(205, 0, 205),
                                       gdi::RGB(115, 0, 255),   gdi::RGB(0, 0, 126),   gdi::RGB(0, 0, 245),
                                       gdi::RGB(0, 0, 205),     gdi::RGB(102, 255, 0), gdi::RGB(0, 255, 0),
                                       gdi::RGB(204, 204, 204)};
    // A number outside 0 to 15 gives white.
    return c >= 0 && c < 16 ? table[c] : table[0];
}

// The comparison is case-sensitive: "gS" is found in the row of "or", while "GS" is in no row and
// gives "-".
std::string Din4023ColourSymbol(const std::string& main1) {
    for (const auto& row : kDin)
        for (int k = 1; k < 8 && row[k]; ++k)
            if (main1 == row[k]) return row[0];
    return "-";
}

// Make overwrites the handles it finds, so Free has to come before a second Make.
void PageResources::Make(float scale, const PageColours& c) {
    const float f = PELORAGraphicClass::AdjustmentFactor();
    Pens[0] = gdi::GetStockObject(gdi::NULL_PEN);
    for (size_t k = 1; k <= 9; ++k) {
        // An item takes its settings just when all three lists reach it; otherwise it gets a solid
        // pen of 0.1 mm, blue for item 6, which draws the water level.
        if (k < c.LineColor.size() && k < c.LineStyle.size() && k < c.LineThickness.size()) {
            // Thickness in paper millimetres, at the drawing scale; style 1 is solid.
            const int width = static_cast<int>(std::nearbyint(c.LineThickness[k] * 100 * scale * f));
            // Settings count line styles from 1 and GDI from 0; the max makes a style of 0 solid
            // too.
            Pens[k] = gdi::CreatePen(std::max(0, c.LineStyle[k] - 1), width,
                                     static_cast<gdi::COLORREF>(SettingClass::PaletteColor(c.LineColor[k])));
        } else {
            Pens[k] = gdi::CreatePen(gdi::PS_SOLID, static_cast<int>(0.1 * 100 * scale * f),
                                     k == 6 ? gdi::RGB(0, 0, 200) : gdi::RGB(0, 0, 0));
        }
    }
    // The brush index is the colour number, so a result of SoilClass::ColorNumber can be used as
    // the index directly.
    for (int i = 0; i < 16; ++i) Brushes[static_cast<size_t>(i)] = gdi::CreateSolidBrush(SoilColour(i));
    // the filled marks of the hatching take the colour of the soil-symbol pen (line item 5)
    Brushes[16] = gdi::CreateSolidBrush(5 < c.LineColor.size() ? static_cast<gdi::COLORREF>(
                                                                       SettingClass::PaletteColor(c.LineColor[5]))
                                                                 : gdi::RGB(0, 0, 0));
    const uint32_t fills[6] = {gdi::RGB(0, 128, 255), gdi::RGB(160, 160, 160), gdi::RGB(255, 255, 255),
                               gdi::RGB(255, 128, 0), gdi::RGB(0, 200, 0),     gdi::RGB(128, 128, 255)};
    // Paint colours 1 to 6 become brushes 17 to 22. Brush 17 fills the water mark, and the stress
    // entries of the key use 20 to 22.
    for (size_t k = 1; k <= 6; ++k)
        Brushes[16 + k] = gdi::CreateSolidBrush(k < c.PaintColor.size() ? static_cast<uint32_t>(c.PaintColor[k])
                                                                         : fills[k - 1]);
    NullBrush = gdi::GetStockObject(gdi::NULL_BRUSH);
}

void PageResources::Free() {
    // Pen 0 and NullBrush are stock objects that are not owned here, so they are not deleted.
    for (int k = 1; k <= 9; ++k)
        if (Pens[k]) gdi::DeleteObject(Pens[k]);
    for (auto& b : Brushes)
        if (b) gdi::DeleteObject(b);
    // Clearing the handles makes a second Free harmless and keeps selectPen from selecting a
    // deleted pen.
    Pens = {};
    Brushes = {};
}

// Joins the second main soil with "+" and the additions with ",": G, S and u give "G+S,u", and
// without the second main soil "G,u". Row 0 of the table is a filler, so layer counts from 1.
std::string LayerSoilLabel(const SoilNameTable& table, int layer) {
    const auto& row = table[static_cast<size_t>(layer)];
    std::string label = SoilClass::SoilSymbole(row[1]);
    for (int p = 2; p <= 4; ++p) {
        const std::string sym = SoilClass::SoilSymbole(row[static_cast<size_t>(p)]);
        if (sym != "-") label += (p == 2 ? "+" : ",") + sym;
    }
    return label;
}

std::array<std::string, 3> LayerPropertyLines(const LayerTextLines& t, bool withProperties) {
    const std::string sep = "، ";
    if (!withProperties) return {t[0], t[1], t[2]};
    // Line i joins text i with property i + 3.
    return {t[0] + sep + t[3], t[1] + sep + t[4], t[5].empty() ? t[2] : t[2] + sep + t[5]};
}

// Number of text heights the label of one layer takes up. The tests run from the largest need to
// the smallest, so the layer text decides even when symbol and depth are shown as well.
float LabelBlockFactor(const ProfileSettings& set, float lineThickness) {
    const float f = set.ShowLayerText                          ? 3.7f
                    : set.ShowLayerSymbol && set.ShowLayerDepth ? 2.8f
                    : set.ShowLayerSymbol || set.ShowLayerDepth ? 1.5f
                                                                : 1.0f;
    return f + lineThickness;
}

std::array<std::string, 2> FoundationLabels(const FoundationData& f, const ProfileSettings& set) {
    auto text = [&](const char* name, double depth) {
        return name + BasUnits::FormatValue(depth * set.LengthFactor, set.FormatDim) + " " + set.LengthSymbol;
    };
    const float tf = f.FoundationDepth, d = f.PlateThickness;
    // TK is the depth of the block's upper edge: a depth of 1.5 and a thickness of 0.5 give TF 1.5
    // and TK 1.0. A zero depth or thickness leaves its label empty.
    return {tf != 0 ? text("TF = ", tf) : std::string(), d != 0 ? text("TK = ", tf - d) : std::string()};
}

SoilNameTable LookUpLayerSoilNames(const kalfiles::Boring& boring) {
    // One row more than there are layers, so that row i belongs to layer i.
    SoilNameTable t(boring.Layers.size() + 1);
    std::vector<std::string> main, sub, colours, w;
    SoilClass::GetMainSoilList(main);
    SoilClass::GetSubSoilList(sub);
    SoilClass::GetSoilColors(colours);
    for (size_t i = 1; i <= boring.Layers.size(); ++i) {
        SoilClass::ExplodeSoilSymbole(boring.Layers[i - 1].LayerSoilText, w);
        for (int j = 1; j <= 5; ++j) {
            // Words 1 and 2 are main soils, 3 and 4 additions and 5 the colour, each with its own
            // list.
            const auto& list = j <= 2 ? main : j <= 4 ? sub : colours;
            for (const auto& entry : list) {
                const auto comma = entry.find(',');
                // The word has to equal the text before the entry's first comma, letter case
                // included. The search does not stop at a hit, so the last match stays, and a word
                // without one leaves an empty string.
                if (comma != std::string::npos && entry.compare(0, comma, w[j]) == 0 && comma == w[j].size())
                    t[i][j] = entry;
            }
        }
    }
    return t;
}

// Sorts a symbol into one of these forms: a written letter, a loam pattern, bands, boxes or a list
// of mark codes. Matched tells the caller whether Codes may replace those of the part before.
SymbolSelection SelectSymbol(const std::string& sym) {
    SymbolSelection r;
    r.Matched = true;
    const std::string l = lower(sym);
    struct Row { const char* test; bool exact; std::vector<int> codes; };
    static const std::vector<Row> rows = {
        {"g", false, {1, 2, 3}}, {"gg", false, {3}}, {"mG", true, {2}}, {"mg", true, {2}}, {"fg", false, {1}},
        {"s", false, {4, 5, 6}}, {"gs", false, {4}}, {"ms", false, {5}}, {"fs", false, {6}}, {"u", false, {7}},
        {"t", false, {8}}, {"h", false, {9}}, {"f", false, {10}}, {"o", false, {10}}, {"x", false, {11, 12}},
        {"y", false, {13, 14}}, {"z", false, {15}}, {"zv", false, {22}}, {"loe", false, {17, 18}},
        {"kl", false, {10, 19}}, {"wk", false, {20}}, {"v", false, {21}}, {"gst", false, {15, 2, 12}},
        {"sst", false, {15, 4}}, {"ust", false, {15, 7}}, {"tst", false, {15, 8}}, {"mst", false, {15, 8, 18}},
        {"kst", false, {15, 18}}, {"dst", false, {15, 23}}, {"krst", false, {15, 24}}, {"ktst", false, {15, 32}},
        {"ahst", false, {15, 27}}, {"gyst", false, {15, 27}}, {"sast", false, {15, 26}}, {"vst", false, {15, 21}},
        {"stk", false, {15, 30}}, {"q", false, {15, 28}}, {"ma", false, {15, 31}}, {"bl", false, {15, 29}}};
    if (l == "a") { r.Text = "A"; return r; }
    if (l == "mu") { r.Text = "Mu"; return r; }
    if (l == "l") { r.LoamKind = 1; return r; }
    if (l == "lx") { r.LoamKind = 2; return r; }
    if (l == "lg") { r.LoamKind = 3; return r; }
    if (sym == "Mg") { r.LoamKind = 4; return r; }
    if (l == "loel") { r.LoamKind = 5; return r; }
    if (l == "bt") { r.Banded = true; return r; }
    // Boxes come without codes of their own, so Matched is false and the caller keeps the codes of
    // the previous part.
    if (l == "bk") { r.Boxes = true; r.Matched = false; return r; }
    for (const auto& row : rows) {
        if (row.exact ? sym == row.test : l == row.test) {
            r.Codes = row.codes;
            // Both symbols share mark 27, and the arrowhead value sets its direction.
            if (l == "ahst") r.Arrowhead = 1;
            if (l == "gyst") r.Arrowhead = 2;
            return r;
        }
    }
    r.Matched = false;
    return r;
}

void DrawLayerHatching(float x1, float y1, float x2, float y2, const SoilNameTable& table, int layer,
                       std::array<std::string, 6>& symbols, int32_t brush16, float fontSize1Mm, float scale) {
    // With a layer number, symbols is filled from the table, and a layer past its end is looked up
    // as an empty name. With -1 the caller's symbols[1] is the one soil and the other parts are
    // blanked.
    if (layer != -1) {
        for (int p = 1; p <= 5; ++p)
            symbols[p] = SoilClass::SoilSymbole(layer < static_cast<int>(table.size()) ? table[layer][p] : "");
    } else {
        symbols[2] = symbols[3] = symbols[4] = "-";
    }
    Hatch h;
    h.x1 = x1; h.y1 = y1; h.x2 = x2; h.y2 = y2;
    h.u = (x2 - x1) / 5;
    h.brush = brush16;
    // A column without width, such as a simplified one, has no room for marks.
    if (h.u < 1e-11f) return;
    h.partLeft = x1;
    h.partRight = (x1 + x2) / 2;
    std::vector<int> last;
    for (int j = 1; j <= 4; ++j) {
        // Parts 1 and 2 belong to the left half, parts 3 and 4 to the right one.
        if (j == 3) { h.partLeft = h.partRight; h.partRight = x2; }
        const SymbolSelection sel = SelectSymbol(symbols[j]);
        if (!sel.Text.empty()) {
            // "Mu" stands in the middle of the whole box, "A" in the middle of what lies from the
            // current half to the right edge.
            const float xm = sel.Text == "Mu" ? (x1 + x2) / 2 : (h.partLeft + x2) / 2;
            h.g.PlotText(sel.Text, xm, (y1 + y2) / 2 - fontSize1Mm * 0.5f * scale);
            return;
        }
        // A loam pattern covers the full width, so the remaining parts are not looked at.
        if (sel.LoamKind) { h.loam(sel.LoamKind); return; }
        const float U = h.u;
        if (sel.Banded) {
            // Bands 0.6U high with four dots in each, by turns in the left and right half. For U =
            // 1 from y1 = 0 the first runs from -0.5 to -1.1 and the second from -1.3 to -1.9. One
            // that would not end above y2 is not begun.
            float y = y1 - 0.3f * U;
            for (bool odd = true;; odd = !odd) {
                const float x = odd ? x1 : x1 + 2.5f * U;
                y -= 0.2f * U;
                if (!(static_cast<float>(y - 0.6f * U) > y2)) return;
                h.line(x, y, x + 2.5f * U, y);
                y -= 0.6f * U;
                h.line(x, y, x + 2.5f * U, y);
                for (float dx : {0.4f, 1.0f, 1.6f, 2.2f}) h.dot(x + dx * U, y + 0.3f * U, U / 8);
            }
        }
        if (sel.Boxes) {
            float y = y1;
            for (bool odd = true;; odd = !odd) {
                const float x = odd ? x1 + 0.357f * U : x1 + 2.85f * U;
                y -= 0.857f * U;
                // Unlike the bands this leaves just the inner loop, so the marks of further parts
                // are still drawn among the boxes.
                if (!(static_cast<float>(y - 0.4f * U) > y2)) break;
                h.g.Draw_box(x, y, x + 1.8f * U, y - 0.4f * U, brush16);
            }
        }
        if (sel.Matched) {
            last = sel.Codes;
            if (sel.Arrowhead) h.arrow = sel.Arrowhead;
        }
        // Codes pile up over the parts, and a part without a match repeats the previous one. For G
        // with the addition s the left half picks from six gravel codes. The right half picks from
        // those and six sand codes, so about half its marks are sand.
        h.codes.insert(h.codes.end(), last.begin(), last.end());
        if (j == 2 || j == 4) h.rows();
    }
}

ProfileResult DrawProfiles(BoringProgramState& s, const DrawingParameters& par, const LegendSettings& legend,
                           const ProfileSettings& set, const ProfileGeometry& geo, const PageResources& res) {
    ProfileResult out;
    PELORAGraphicClass g;
    const float scale = geo.DrawingScale;
    const float h = set.FontSize1 * scale, t = set.LayerLineThickness * scale;
    // font item 1 as a whole: nothing of the font used before stays
    LAYOUT::UseFontSetting({set.FontFace1, set.FontSize1, set.FontEscapement1, set.FontWeight1, set.FontColor1,
                            set.FontItalic1, set.FontUnderline1, set.FontStrikeOut1},
                           scale);
    // Text must not blank out the hatching or lines behind it.
    gdi::SetBkMode(ClsKalGraphic::TargetDevice_hDC, gdi::TRANSPARENT);
    std::array<std::string, 6> parts{};
    const float S = set.WaterTableOrdinate * scale;
    // The other per-column lists of geo are read with the same index, so they have to be as long
    // as ColumnX.
    for (size_t i = 0; i < s.ChosenBorings.size() && i < geo.ColumnX.size(); ++i) {
        const int16_t b = s.ChosenBorings[i];
        out.CurrentBoring = b;
        if (b < 1 || b > static_cast<int>(s.Data.Borings.size())) continue;
        const auto& bor = s.Data.Borings[b - 1];
        if (i < s.ChosenBoringKinds.size() && s.ChosenBoringKinds[i] != 0) {
            // A limit-depth entry: the diagram of the boring's results.
            const std::string path = LimitDepthFileName(set.DataDir, set.Proda, b);
            ClsKalder::Prod = path;
            if (ClsKalder::FileNotExist(path)) {
                // Missing results end the whole drawing: columns already drawn stay, but the page
                // foot is left out and Complete tells the caller.
                out.Complete = false;
                return out;
            }
            const LimitDepthFile f = ReadLimitDepthResults(path, set.LD1DepthOffset);
            // The last result point counts towards the greatest depth, so the measuring bar also
            // covers the diagrams.
            out.MaxDepth = std::max(out.MaxDepth, f.ResultDepth[static_cast<size_t>(f.PointCount)]);
            DrawLimitDepthDiagram(s, par, set, geo, res, i, f, out);
            continue;
        }
        const SoilNameTable table = LookUpLayerSoilNames(bor);
        float xL = geo.ColumnX[i], xR = xL + set.BoringOrdinate * scale;
        // A simplified column shrinks to a vertical line in the middle of its place.
        if (par.SimplifiedProfiles) xL = xR = (xL + xR) / 2;
        g.TextAtt(30, 0);
        const int m = static_cast<int>(bor.Layers.size());
        if (!par.SimplifiedProfiles) {
            float top = 0;
            for (int k = 1; k <= m; ++k) {
                const float depthAbove = k == 1 ? 0.0f : bor.Layers[k - 2].LayerDepth;
                // LayerDepth is the depth of a layer's lower edge below ground, and ground is y =
                // 0. Depths of 1.5 and 4.0 give lower edges at -1.5 and -4.0.
                const float bottom = top - (bor.Layers[k - 1].LayerDepth - depthAbove);
                if (par.ColourFillProfiles) {
                    selectPen(res.Pens[3]);
                    // An unknown colour gives colour 0, never the layer above's.
                    std::string colour = "-";
                    if (par.SoilColoursDIN4023 != 0) {
                        std::vector<std::string> w;
                        SoilClass::ExplodeSoilSymbole(bor.Layers[k - 1].LayerSoilText, w);
                        colour = Din4023ColourSymbol(w[1]);
                    } else if (!table[k][5].empty()) {
                        colour = table[k][5].substr(0, table[k][5].find(','));
                    }
                    // The fill has to come before the hatching, which it would otherwise cover.
                    g.Draw_box(xL, top, xR, bottom, res.Brushes[SoilClass::ColorNumber(colour)]);
                }
                selectPen(res.Pens[5]);
                DrawLayerHatching(xL, top, xR, bottom, table, k, parts, res.Brushes[16], set.FontSize1, scale);
                top = bottom;
            }
        }
        selectPen(res.Pens[4]);
        if (set.ShowBoringName) g.PlotText(bor.BoringName, (xL + xR) / 2, 0.25f * h);
        const float gap = LabelBlockFactor(set, t);
        float base = 0;
        for (int k = 1; k <= m; ++k) {
            const std::string sym = LayerSoilLabel(table, k);
            const float yB = -bor.Layers[k - 1].LayerDepth;
            g.TextAtt(26, 0);
            // A label stands at its layer's lower edge or one label block below the previous
            // label, whichever is lower. With h = 0.25 and a factor of 2.8 a block is 0.7 high:
            // edges at -0.5 and -2.0 put the labels at -0.7 and -2.0.
            const float limit = base - gap * h;
            base = yB < limit ? yB : limit;
            if (set.ShowLayerSymbol)
                g.PlotText(sym, xL - h, set.ShowLayerDepth ? base + 1.7f * h + t : base + 0.2f * h + t);
            if (set.ShowLayerDepth)
                g.PlotText(BasUnits::FormatValue(bor.Layers[k - 1].LayerDepth * set.LengthFactor, set.FormatDim),
                           xL - h, base + 0.2f * h + t);
            if (set.ShowLayerDepth || set.ShowLayerSymbol) {
                // The leader runs level at the label and then slants to the real layer edge, which
                // shows where a label that was moved down belongs.
                g.MovePen(geo.WaterStripRight[i], base);
                g.plot(xL - h, base);
                g.plot(xL, yB);
            }
            g.MovePen(xL, yB);
            g.plot(xR, yB);
            // The stored texts may cover fewer borings or layers than the data, so both indexes
            // are checked.
            if (set.ShowLayerText && b - 1 < static_cast<int>(s.LayerTexts.size()) &&
                k - 1 < static_cast<int>(s.LayerTexts[b - 1].size())) {
                const auto& lt = s.LayerTexts[b - 1][k - 1];
                g.MovePen(xR, yB);
                g.plot(xR + h, base);
                g.plot(geo.TextLineEndX[i], base);
                g.TextAtt(24, 0);
                // The three lines stand 2.55, 1.45 and 0.35 text heights above base, inside the
                // 3.7 that LabelBlockFactor reserves for them.
                const float y1 = base + 3.7f * h + t - 1.15f * h;
                const auto lines = LayerPropertyLines(lt, par.DrawSoilProperties);
                for (int j = 0; j < 3; ++j) g.PlotText(lines[static_cast<size_t>(j)], xR + h, y1 - 1.1f * h * static_cast<float>(j));
            }
        }
        selectPen(res.Pens[3]);
        // Drawn after the layers so that the outline lies on top; the null brush leaves the
        // hatching visible. Without layers the box has no height.
        g.Draw_box(xL, 0, xR, m ? -bor.Layers[m - 1].LayerDepth : 0, res.NullBrush);
        if (m) out.MaxDepth = std::max(out.MaxDepth, bor.Layers[m - 1].LayerDepth);
        if (legend[1].ShowKey && !par.SimplifiedProfiles)
            for (int k = 1; k <= m; ++k)
                for (int p = 1; p <= 4; ++p) {
                    // "gS" and "gs" are one symbol; the letter case met first stays
                    const std::string sym = SoilClass::SoilSymbole(table[k][p]);
                    const auto same = [&](const std::string& e) { return lowerAscii(e) == lowerAscii(sym); };
                    if (sym != "-" && std::none_of(out.KeySymbols.begin(), out.KeySymbols.end(), same))
                        out.KeySymbols.push_back(sym);
                }
        // The steady-state water level, at the columns of the page's first boring.
        if (par.DrawWaterTable && geo.SteadyStateShown && b == geo.SteadyStateBoring) {
            selectPen(res.Pens[6]);
            // the mark ends one mark size short of the strip's right edge
            const float XL = geo.WaterStripLeft[i], XR = geo.WaterStripRight[i] - S;
            const float y0 = -s.Data.GroundwaterDepth, d = XR - XL;
            g.MovePen(XL, y0);
            g.plot(XR, y0);
            // Three strokes below the water line, 3/5, 1/2 and 1/3 of its length, each centred
            // under it.
            g.MovePen(XL + d / 5, y0 - S / 3); g.plot(XR - d / 5, y0 - S / 3);
            g.MovePen(XL + d / 4, y0 - 2 * S / 3); g.plot(XR - d / 4, y0 - 2 * S / 3);
            g.MovePen(XL + d / 3, y0 - S); g.plot(XR - d / 3, y0 - S);
            // A triangle with its tip on the water line at XL; element 0 is the filler that
            // DrawPolygon skips.
            g.DrawPolygon(3, {0, XL, XL + S / 2, XL - S / 2}, {0, y0, y0 + S, y0 + S}, res.Brushes[17]);
            const float yT = y0 + 0.2f * h + set.WaterLineThickness * scale;  // above the groundwater line
            g.TextAtt(26, 0);
            g.PlotText(set.ShowWaterLevel ? "GW" : "", XL - S / 2, yT);
            g.TextAtt(24, 0);
            g.PlotText(set.ShowWaterDepth ? BasUnits::FormatValue(s.Data.GroundwaterDepth * set.LengthFactor,
                                                                  set.FormatDim)
                                          : "",
                       XL + 1.5f * S, yT);
        }
    }
    // Page foot: foundation block, measuring bar and ground line.
    float X = geo.ItemEndX.empty() ? 0 : geo.ItemEndX.back();
    const float W = set.FoundOrdinate * scale;
    const bool foundation = par.DrawFoundation && s.Foundation.FoundationShown;
    const float tf = s.Foundation.FoundationDepth;
    // X moves on as items are added, so the foundation's start is kept for the ground line.
    const float fx = X;
    if (foundation) {
        // The block from -Tf to d - Tf, with the sign the data has.
        DrawFoundationBlock(s, par, set, res, fx, W);
        // The block lies between 0.1W and 1.1W, which leaves 0.2W free before the next item.
        X += 1.3f * W;
        if (set.ShowFoundationLabels) {
            const auto labels = FoundationLabels(s.Foundation, set);
            // The wider label and one text height are added, so that the measuring bar does not
            // run into the text.
            X += std::max(ClsKalGraphic::GetTextWidth(labels[0], h, set.FontFace1),
                          ClsKalGraphic::GetTextWidth(labels[1], h, set.FontFace1)) + h;
        }
    }
    if (par.DrawMeasuringBar) {
        const float B = scale * set.MeasurBarOrdinate;
        // MaxDepth is final here, after the loop over the columns.
        DrawMeasuringBar(par, set, res, X, B, out.MaxDepth);
        X += 2 * B;
    }
    selectPen(res.Pens[3]);
    g.MovePen(0, 0);
    if (foundation) {
        // The ground line follows the excavation. For W = 2 and tf = 1.5 it runs level to fx +
        // 0.2, down to -1.5, across to fx + 2.2, back up to 0 and on to the end of the last item.
        g.plot(fx, 0);
        g.plot(fx + 0.1f * W, 0);
        g.plot(fx + 0.1f * W, -tf);
        g.plot(fx + 1.1f * W, -tf);
        g.plot(fx + 1.1f * W, 0);
    }
    g.plot(X, 0);
    // The key is drawn by the page layout, at its origin left of the columns.
    return out;
}

}  // namespace vornaboring::profile
