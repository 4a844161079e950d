// Device contexts: mapping, drawing positions, text anchors, raster
// operations, regions, window and printer targets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_window.h"

using namespace gdi;

namespace {

// Callers hand the address of the returned image to CreateImageDC and later read pixels straight
// from it, so the image has to stay alive until the context is deleted.
QImage whiteImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}
// The mask drops the top byte of the pixel, so the test compares colour alone. A faint grey counts
// as ink just as black does.
bool isInk(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }
// The bounds start inverted (l at the width, r at -1), so the first ink pixel sets all four. With
// no ink r stays -1 and the result is a null QRect, which callers can test with isNull. A QRect
// built from two points includes both: a lone ink pixel at (3, 4) gives left 3, right 3 and width
// 1.
QRect inkBox(const QImage& img) {
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (isInk(img, x, y)) {
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// Fonts, widgets and printers in Qt need a QApplication, so the fixture sets one up before its
// first test. The tests share nothing else: each makes its own image or target, its own context
// and its own objects.
class GdiDc : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "gdi_dc_test";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process, hence the qApp check. QApplication keeps
        // references to argc and argv, so they are static and outlive this function.
        if (!qApp) new QApplication(argc, argv);
    }
};

// The y-up page mapping of the net editor: window (1000, 500), viewport
// (400, -400) at (5, 420). Isotropy shrinks the viewport y extent to -200.
void setYUpMapping(HDC hdc) {
    // The mode comes first so that the extents after it are fitted isotropically, and the window
    // extent comes before the viewport extent that is fitted to it. The ratios are 400/1000 = 0.4
    // and 400/500 = 0.8. The smaller one wins, so y becomes 500 * 0.4 = 200 and keeps its minus
    // sign.
    SetMapMode(hdc, MM_ISOTROPIC);
    SetWindowExtEx(hdc, 1000, 500);
    SetViewportExtEx(hdc, 400, -400);
    SetViewportOrgEx(hdc, 5, 420);
    SetWindowOrgEx(hdc, 0, 0);
}

}  // namespace

// Reads the fitted extents back, then converts points both ways to show that the conversions use
// the fitted values and not the ones passed in.
TEST_F(GdiDc, IsotropicMappingShrinksTheLargerViewportExtent) {
    QImage img = whiteImage(10, 10);
    HDC hdc = CreateImageDC(&img);
    setYUpMapping(hdc);
    Size vp;
    GetViewportExtEx(hdc, &vp);
    EXPECT_EQ(vp, (Size{400, -200}));  // 0.4 device units per logical unit both ways

    // Dx = (x - 0) * 0.4 + 5, Dy = (y - 0) * -0.4 + 420
    Point pts[] = {{0, 0}, {1000, 500}, {250, 100}};
    // The array is converted in place. For the third point 250 * 0.4 + 5 = 105 and 100 * -0.4 +
    // 420 = 380.
    ASSERT_TRUE(LPtoDP(hdc, pts, 3));
    EXPECT_EQ(pts[0], (Point{5, 420}));
    EXPECT_EQ(pts[1], (Point{405, 220}));
    EXPECT_EQ(pts[2], (Point{105, 380}));
    // Works on the device values left by the call above: (105 - 5) / 0.4 = 250 and (380 - 420) /
    // -0.4 = 100.
    ASSERT_TRUE(DPtoLP(hdc, pts, 3));
    EXPECT_EQ(pts[2], (Point{250, 100}));

    // A tall window shrinks the x extent instead, also when it is set first.
    SetWindowExtEx(hdc, 1000, 3000);
    // The ratios are now 300/1000 = 0.3 and 300/3000 = 0.1, so x is cut to 1000 * 0.1 = 100 while
    // y stays at -300.
    SetViewportExtEx(hdc, 300, -300);
    GetViewportExtEx(hdc, &vp);
    EXPECT_EQ(vp, (Size{100, -300}));
    // Anisotropic keeps the extents as given.
    SetMapMode(hdc, MM_ANISOTROPIC);
    // Set again because the isotropic fit had left (100, -300) behind.
    SetViewportExtEx(hdc, 400, -400);
    GetViewportExtEx(hdc, &vp);
    EXPECT_EQ(vp, (Size{400, -400}));
    // Back to MM_TEXT: one logical unit per pixel, origins stay.
    SetMapMode(hdc, MM_TEXT);
    // The viewport origin (5, 420) is still in force, so 10 + 5 = 15 and 10 + 420 = 430, with y
    // running down again.
    Point p{10, 10};
    LPtoDP(hdc, &p, 1);
    EXPECT_EQ(p, (Point{15, 430}));
    DeleteDC(hdc);
}

// Two states are stacked and taken off again, first by a relative level and then by an absolute
// one.
TEST_F(GdiDc, SaveAndRestoreBringBackMappingAndObjects) {
    QImage img = whiteImage(10, 10);
    HDC hdc = CreateImageDC(&img);
    HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    // SelectObject returns the object it replaces, which on a new context shows the default pen.
    const HGDIOBJ stockPen = SelectObject(hdc, red);
    EXPECT_EQ(stockPen, GetStockObject(BLACK_PEN));
    // The return value is the depth of the stack counted from 1, and it can be passed back to
    // RestoreDC.
    const int level = SaveDC(hdc);
    EXPECT_EQ(level, 1);
    setYUpMapping(hdc);
    SelectObject(hdc, GetStockObject(NULL_PEN));
    SetBkMode(hdc, TRANSPARENT);
    EXPECT_EQ(SaveDC(hdc), 2);
    // A negative level counts back from the newest state. That state was saved after the mapping
    // was set, so the mode is still isotropic and level 1 remains on the stack.
    EXPECT_TRUE(RestoreDC(hdc, -1));  // the latest
    EXPECT_EQ(GetMapMode(hdc), MM_ISOTROPIC);
    // A positive level names the saved state itself. Level 1 was saved before the mapping, the
    // null pen and the transparent mode, so all three changes are undone together.
    EXPECT_TRUE(RestoreDC(hdc, 1));
    EXPECT_EQ(GetMapMode(hdc), MM_TEXT);
    EXPECT_EQ(GetBkMode(hdc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), red);
    // Restoring a level also removes it, so the same number fails the second time.
    EXPECT_FALSE(RestoreDC(hdc, 1));  // nothing saved any more
    DeleteDC(hdc);
    // The context is deleted first, so the pen is no longer selected anywhere and goes at once.
    // The second call then meets a dead handle and returns false.
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_FALSE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));  // stock objects stay
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
}

// Checks pixels on and next to the edges that the mapping predicts, so an error of scale, sign or
// origin shows up as a wrong colour.
TEST_F(GdiDc, YUpDrawingLandsWhereTheMappingPutsIt) {
    QImage img = whiteImage(420, 440);
    HDC hdc = CreateImageDC(&img);
    setYUpMapping(hdc);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(hdc, blue);
    // Without an outline the box is its fill alone. Its edges come from 100 * 0.4 + 5 = 45 and 200
    // * 0.4 + 5 = 85, and from 420 - 40 = 380 and 420 - 120 = 300. The far edges are not drawn, so
    // the last column is 84 and the last row 379.
    SelectObject(hdc, GetStockObject(NULL_PEN));
    // Logical box (100, 100)-(200, 300) is device x 45..84, y 300..379.
    Rectangle(hdc, 100, 100, 200, 300);
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    // Horizontal line at logical y 450 (device y 240) from x 0 to 1000.
    MoveToEx(hdc, 0, 450);
    LineTo(hdc, 1000, 450);
    // GDI may hold drawing back in a batch, so the pixels are read after a flush.
    GdiFlush(hdc);
    EXPECT_EQ(img.pixel(60, 340) & 0xFFFFFF, 0x0000FFu);
    // One pixel inside the corner at (45, 300), which pins down both edges closely.
    EXPECT_EQ(img.pixel(46, 301) & 0xFFFFFF, 0x0000FFu);
    EXPECT_FALSE(isInk(img, 60, 295));   // above the box (logical y > 300)
    EXPECT_FALSE(isInk(img, 60, 385));   // below it
    EXPECT_FALSE(isInk(img, 40, 340));   // left of it
    EXPECT_EQ(img.pixel(200, 240) & 0xFFFFFF, 0u);
    // The rows on either side stay white: the line is one pixel thick and unsmoothed although the
    // scale is 0.4.
    EXPECT_FALSE(isInk(img, 200, 239));
    EXPECT_FALSE(isInk(img, 200, 241));
    DeleteDC(hdc);
    DeleteObject(blue);
}

// The same device circle is drawn under both mappings. If the direction followed logical y instead
// of the device, the y-up case would draw the other three quarters.
TEST_F(GdiDc, ArcsRunCounterclockwiseOnTheDeviceInBothMappings) {
    // The quarter from the rightmost to the topmost point of a circle of
    // radius 50 about device (100, 100) is its upper right quarter.
    struct Case {
        const char* name;
        bool yUp;
    } cases[] = {{"text mapping", false}, {"y-up mapping", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage img = whiteImage(200, 200);
        HDC hdc = CreateImageDC(&img);
        int top = 50, bottom = 150, yTop = 50;
        if (c.yUp) {
            // Window 1 to viewport -1 with the origin at 200 gives device y = 200 - logical y. The
            // swapped top and bottom (150 and 50) therefore land on device rows 50 and 150, as in
            // the first case.
            SetMapMode(hdc, MM_ANISOTROPIC);
            SetWindowExtEx(hdc, 1, 1);
            SetViewportExtEx(hdc, 1, -1);
            SetViewportOrgEx(hdc, 0, 200);  // logical y = 200 - device y
            top = 150, bottom = 50, yTop = 150;
        }
        // The last four numbers are the start point (150, 100) and the end point (100, yTop). The
        // centre height is 100 in both mappings, since 200 - 100 = 100.
        Arc(hdc, 50, top, 150, bottom, 150, c.yUp ? 100 : 100, 100, yTop);
        GdiFlush(hdc);
        const QRect box = inkBox(img);
        // The upper right quarter stays right of x 98 and above y 102. The arc drawn the other way
        // round would reach x 50 and y 150 and fail both limits.
        EXPECT_GE(box.left(), 98);
        EXPECT_LE(box.bottom(), 102);
        EXPECT_LE(box.top(), 52);
        EXPECT_GE(box.right(), 147);
        // A point of the upper right quarter at 45 degrees is drawn.
        const int px = 100 + static_cast<int>(std::lround(49.5 * std::cos(M_PI / 4)));
        const int py = 100 - static_cast<int>(std::lround(49.5 * std::sin(M_PI / 4)));
        // A square of 5 by 5 pixels is searched, which allows two pixels of rounding in either
        // direction.
        bool near = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) near = near || isInk(img, px + dx, py + dy);
        EXPECT_TRUE(near);
        DeleteDC(hdc);
    }
}

TEST_F(GdiDc, PieAndChordFillTheirPart) {
    QImage img = whiteImage(200, 200);
    HDC hdc = CreateImageDC(&img);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(hdc, red);
    // Pie of the lower left quarter (from the leftmost to the lowest point).
    Pie(hdc, 50, 50, 150, 150, 50, 100, 100, 150);
    GdiFlush(hdc);
    // (80, 120) is about 28 pixels from the centre at (100, 100), well within the radius of 50.
    // The three probes after it lie in the other quarters and must stay white, so the sweep has
    // the right start, end and direction.
    EXPECT_EQ(img.pixel(80, 120) & 0xFFFFFF, 0xFF0000u);
    EXPECT_FALSE(isInk(img, 120, 80));
    EXPECT_FALSE(isInk(img, 120, 120));
    EXPECT_FALSE(isInk(img, 80, 80));
    // Full chord when start and end coincide.
    img.fill(Qt::white);
    // Equal start and end points mean a full turn. Taken as a sweep of zero, they would leave the
    // cleared image white at both probes.
    Chord(hdc, 50, 50, 150, 150, 100, 150, 100, 150);
    GdiFlush(hdc);
    EXPECT_EQ(img.pixel(100, 100) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.pixel(70, 70) & 0xFFFFFF, 0xFF0000u);
    DeleteDC(hdc);
    DeleteObject(red);
}

// The anchor is (150, 100) in each case, and the table says on which sides of it ink must appear.
// A margin of two pixels absorbs rounding at the glyph edges.
TEST_F(GdiDc, TextLandsAtItsAnchorForEveryAlignment) {
    struct Case {
        uint32_t align;
        // The letters H have no descenders, so with TA_BASELINE nothing lies below the anchor,
        // while centring puts ink on both sides of it.
        bool inkRight, inkLeft, inkBelow, inkAbove;
    } cases[] = {
        {TA_LEFT | TA_TOP, true, false, true, false},
        {TA_RIGHT | TA_BOTTOM, false, true, false, true},
        {TA_CENTER | TA_BASELINE, true, true, false, true},
        {TA_RIGHT | TA_TOP | TA_RTLREADING, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        QImage img = whiteImage(300, 200);
        HDC hdc = CreateImageDC(&img);
        // A positive height asks for the height of the whole cell, which is why the ink box may
        // not be taller than about 30 pixels.
        HFONT f = CreateFont(30, 0, 0, 0, FW_NORMAL, false, false, false, 0, 0, 0, 0, 0, "Arial");
        SelectObject(hdc, f);
        SetBkMode(hdc, TRANSPARENT);
        SetTextAlign(hdc, c.align);
        TextOut(hdc, 150, 100, "HHHH");
        GdiFlush(hdc);
        const QRect box = inkBox(img);
        // Stops here when nothing was drawn, since the sides of an empty box would say nothing
        // about the alignment.
        ASSERT_FALSE(box.isNull());
        EXPECT_EQ(box.right() > 152, c.inkRight);
        EXPECT_EQ(box.left() < 148, c.inkLeft);
        EXPECT_EQ(box.bottom() > 102, c.inkBelow);
        EXPECT_EQ(box.top() < 98, c.inkAbove);
        EXPECT_LE(box.height(), 32);
        DeleteDC(hdc);
        DeleteObject(f);
    }
}

// Compares measured widths to see that letters join, then the drawn ink to see that drawing agrees
// with the measurement.
TEST_F(GdiDc, ArabicTextIsShapedRightToLeft) {
    QImage img = whiteImage(300, 100);
    HDC hdc = CreateImageDC(&img);
    HFONT f = CreateFont(40, 0, 0, 0, 0, false, false, false, 178, 0, 0, 0, 0, "Simplified Arabic Fixed");
    SelectObject(hdc, f);
    SetBkMode(hdc, TRANSPARENT);
    SetTextAlign(hdc, TA_RIGHT | TA_TOP | TA_RTLREADING);
    // Text is passed as UTF-8: four letters of two bytes each.
    const std::string word = "\xd8\xb4\xd8\xa8\xd9\x83\xd8\xa9";  // a joined Arabic word
    Size joined, letters;
    GetTextExtentPoint32(hdc, word, &joined);
    // The spaces keep each letter in its isolated form.
    GetTextExtentPoint32(hdc, "\xd8\xb4 \xd8\xa8 \xd9\x83 \xd8\xa9", &letters);
    EXPECT_GT(joined.cx, 10);
    EXPECT_LT(joined.cx, letters.cx);  // joined forms are narrower than the spaced letters
    TextOut(hdc, 250, 20, word);
    GdiFlush(hdc);
    const QRect box = inkBox(img);
    ASSERT_FALSE(box.isNull());
    EXPECT_LE(box.right(), 252);
    // With TA_RIGHT the anchor at x 250 is the right edge, so the ink must begin about one
    // measured width to its left.
    EXPECT_NEAR(box.left(), 250 - joined.cx, 6);
    DeleteDC(hdc);
    DeleteObject(f);
}

TEST_F(GdiDc, EscapementTurnsTextCounterclockwise) {
    QImage img = whiteImage(200, 300);
    HDC hdc = CreateImageDC(&img);
    // Escapement is in tenths of a degree, so 900 is a quarter turn.
    HFONT f = CreateFont(20, 0, 900, 900, FW_BOLD, false, false, false, 0, 0, 0, 0, 0, "Courier New");
    SelectObject(hdc, f);
    SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, 100, 250, "HHHHHH");
    GdiFlush(hdc);
    // Turned by 90 degrees the text runs up from the anchor, its letters to the left of it.
    const QRect box = inkBox(img);
    EXPECT_LT(box.bottom(), 252);
    EXPECT_LT(box.top(), 200);
    EXPECT_LE(box.right(), 102);
    EXPECT_GE(box.left(), 75);
    Size ext;
    ASSERT_TRUE(GetTextExtentPoint32(hdc, "HHHHHH", &ext));
    // The extent is measured along the text and ignores the turn: cy is still the font height of
    // 20, and cx is the length that now runs upwards on the device.
    EXPECT_NEAR(ext.cy, 20, 1);
    EXPECT_NEAR(250 - box.top(), ext.cx, 4);
    DeleteDC(hdc);
    DeleteObject(f);
}

// The background mode is not set here, so the test depends on OPAQUE being the default of a new
// context.
TEST_F(GdiDc, OpaqueTextFillsItsCellWithTheBackground) {
    QImage img = whiteImage(200, 100);
    HDC hdc = CreateImageDC(&img);
    HFONT f = CreateFont(30, 0, 0, 0, 0, false, false, false, 0, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(hdc, f);
    SetBkColor(hdc, RGB(0, 255, 0));
    SetTextColor(hdc, RGB(255, 0, 0));
    TextOut(hdc, 10, 10, "i");
    GdiFlush(hdc);
    // The cell starts at (10, 10) and is 30 high, so row 38 is inside it, in the descender space
    // that an i leaves empty. Row 45 is past its end at 40.
    EXPECT_EQ(img.pixel(11, 38) & 0xFFFFFF, 0x00FF00u);  // inside the cell, below the letter
    EXPECT_FALSE(isInk(img, 11, 45));
    DeleteDC(hdc);
    DeleteObject(f);
}

// R2_NOT inverts what is already there and ignores the pen colour, so the same strokes drawn again
// cancel out. Rubber bands rely on it.
TEST_F(GdiDc, NotRasterOperationTwiceRestoresTheImage) {
    QImage img = whiteImage(120, 120);
    // A gradient on the left half makes the inversion prove itself on many colours and not on
    // white alone. The largest values, 59 * 4 = 236 and 119 * 2 = 238, still fit a byte.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 60; ++x) img.setPixel(x, y, qRgb(x * 4, y * 2, 77));
    const QImage before = img.copy();
    HDC hdc = CreateImageDC(&img);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    SelectObject(hdc, wide);
    SetROP2(hdc, R2_NOT);
    // Without a fill, the inside of the rectangle is left as it was and the strokes alone are
    // inverted.
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    // Where strokes of separate calls cross, a pixel is inverted more than once in a pass. The
    // second pass repeats the same number, so the total is even and the pixel returns to its
    // value.
    auto rubberBand = [&] {
        Rectangle(hdc, 10, 10, 100, 90);
        MoveToEx(hdc, 5, 5);
        LineTo(hdc, 110, 100);
        LineTo(hdc, 5, 110);
    };
    rubberBand();
    GdiFlush(hdc);
    EXPECT_NE(img, before);
    // XOR with white is the inverse. The gradient at (50, 10) is (200, 20, 77), so the top edge
    // there becomes (55, 235, 178).
    EXPECT_EQ(img.pixel(50, 10) & 0xFFFFFF, 0xFFFFFFu ^ (before.pixel(50, 10) & 0xFFFFFF));
    rubberBand();
    GdiFlush(hdc);
    EXPECT_EQ(img, before);
    DeleteDC(hdc);
    DeleteObject(wide);
}

TEST_F(GdiDc, DashedPenLeavesGaps) {
    QImage img = whiteImage(200, 20);
    HDC hdc = CreateImageDC(&img);
    HPEN dash = CreatePen(PS_DASH, 0, 0);
    SelectObject(hdc, dash);
    MoveToEx(hdc, 0, 10);
    LineTo(hdc, 200, 10);
    GdiFlush(hdc);
    int ink = 0;
    // Each ink pixel adds 1. A solid line would give about 200, so the limits ask for more dash
    // than gap but for real gaps too.
    for (int x = 0; x < 200; ++x) ink += isInk(img, x, 10);
    EXPECT_GT(ink, 100);
    EXPECT_LT(ink, 190);
    DeleteDC(hdc);
    DeleteObject(dash);
}

// Probes the edges of a polygon region, then the result codes of CombineRgn, which callers use to
// tell whether two shapes overlap.
TEST_F(GdiDc, PolygonRegionsFollowTheBoundaryRules) {
    const Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The left and top edges belong to the region, the right and bottom edges do not. The square
    // from 0 to 10 thus holds pixels 0 to 9, and a neighbour starting at 10 shares none with it.
    HRGN r = CreatePolygonRgn(square, 4, ALTERNATE);
    struct Probe {
        int x, y;
        bool inside;
    } probes[] = {{0, 0, true}, {9, 9, true}, {5, 0, true}, {0, 5, true},
                  {10, 5, false}, {5, 10, false}, {-1, 5, false}, {5, -1, false}};
    for (const Probe& p : probes) EXPECT_EQ(PtInRegion(r, p.x, p.y), p.inside) << p.x << "," << p.y;

    // Overlap answers of the painter's sort.
    const Point triA[] = {{0, 0}, {100, 0}, {0, 100}};
    const Point triB[] = {{20, 20}, {120, 20}, {20, 120}};
    const Point triFar[] = {{500, 500}, {600, 500}, {500, 600}};
    HRGN a = CreatePolygonRgn(triA, 3, ALTERNATE);
    HRGN b = CreatePolygonRgn(triB, 3, ALTERNATE);
    HRGN far = CreatePolygonRgn(triFar, 3, ALTERNATE);
    // CombineRgn writes into an existing region, so a small one is made first. Its old content is
    // replaced by each successful call.
    HRGN dest = CreateRectRgn(0, 0, 1, 1);
    // The overlap is the triangle (20, 20), (80, 20), (20, 80). It is not a rectangle, hence
    // COMPLEXREGION. The point (30, 30) is in both triangles, (10, 10) in the first one alone.
    EXPECT_EQ(CombineRgn(dest, a, b, RGN_AND), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(dest, 30, 30));
    EXPECT_FALSE(PtInRegion(dest, 10, 10));
    EXPECT_EQ(CombineRgn(dest, a, far, RGN_AND), NULLREGION);
    HRGN r1 = CreateRectRgn(0, 0, 50, 50), r2 = CreateRectRgn(25, 25, 75, 75);
    EXPECT_EQ(CombineRgn(dest, r1, r2, RGN_AND), SIMPLEREGION);
    Rect box;
    GetRgnBox(dest, &box);
    EXPECT_EQ(box, (Rect{25, 25, 50, 50}));
    EXPECT_EQ(CombineRgn(dest, r1, 0, RGN_AND), RGN_ERROR);
    for (HRGN h : {r, a, b, far, dest, r1, r2}) EXPECT_TRUE(DeleteObject(h));
    EXPECT_FALSE(PtInRegion(r, 5, 5));  // deleted
}

// Qt paints a widget during its paint events, so what is drawn here in between has to be kept and
// shown when grab renders the widget.
TEST_F(GdiDc, WindowDrawingOutsideAPaintEventShowsInTheWidget) {
    GdiWindow w;
    w.resize(120, 80);
    w.show();
    HDC hdc = GetDC(&w);
    HPEN red = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    SelectObject(hdc, red);
    MoveToEx(hdc, 10, 40);
    LineTo(hdc, 110, 40);
    const QImage shown = w.grab().toImage();
    EXPECT_EQ(shown.pixel(60, 40) & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(ReleaseDC(&w, hdc));
    // A resize keeps the picture and the window's own context still draws.
    w.resize(200, 100);
    // The new line lies outside the old size of 120 by 80, so it appears only if the drawing
    // surface has grown. It comes out black: the red pen was selected into the other context and
    // does not carry over.
    HDC own = w.hDC();
    MoveToEx(own, 150, 90);
    LineTo(own, 190, 90);
    const QImage after = w.grab().toImage();
    EXPECT_EQ(after.pixel(60, 40) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(after.pixel(170, 90) & 0xFFFFFF, 0u);
    DeleteObject(red);
}

// Each page sets its mapping between StartPage and EndPage, and the file is read back after the
// document has ended.
TEST_F(GdiDc, PrinterPagesGoToTheDocument) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    HDC hdc = CreatePrinterDC(&printer);
    ASSERT_GT(StartDoc(hdc, "test"), 0);
    EXPECT_GT(GetDeviceCaps(hdc, HORZRES), 1000);
    EXPECT_NEAR(GetDeviceCaps(hdc, HORZSIZE), 210, 3);  // A4
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(StartPage(hdc), 0);
        SetMapMode(hdc, MM_ISOTROPIC);
        // 2100 by 2970 units on A4 makes one unit a tenth of a millimetre. The negative viewport
        // height and the origin at the bottom turn y upwards.
        SetWindowExtEx(hdc, 2100, 2970);
        SetViewportExtEx(hdc, GetDeviceCaps(hdc, HORZRES), -GetDeviceCaps(hdc, VERTRES));
        SetViewportOrgEx(hdc, 0, GetDeviceCaps(hdc, VERTRES));
        Rectangle(hdc, 100, 100, 2000, 2800);
        TextOut(hdc, 200, 2000, "صفحة");
        EXPECT_GT(EndPage(hdc), 0);
    }
    EXPECT_GT(EndDoc(hdc), 0);
    DeleteDC(hdc);
    QFile pdf(dir.filePath("page.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray data = pdf.readAll();
    EXPECT_TRUE(data.startsWith("%PDF"));
    // The character after the word keeps the page tree, which is of type Pages, out of the count.
    EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type /Page "), 2);
}

// The printable area's corner on the paper, for printers with and without
// unprintable edges: the offsets and the printable size add up to the paper,
// and the painter's origin lies at the offsets.
TEST_F(GdiDc, PhysicalOffsetsPlaceThePrintableAreaOnThePaper) {
    struct Case {
        double left, top, right, bottom;  // edges in points
        bool fullPage;
    };
    // The last case has four different edges, so a mix-up of left with right or top with bottom
    // cannot cancel out.
    const Case cases[] = {{0, 0, 0, 0, true}, {10, 10, 10, 10, false}, {20, 30, 5, 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.top) + " " + std::to_string(c.right) + " " +
                     std::to_string(c.bottom));
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("page.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(c.fullPage);
        if (!c.fullPage) printer.setPageMargins(QMarginsF(c.left, c.top, c.right, c.bottom), QPageLayout::Point);
        HDC hdc = CreatePrinterDC(&printer);
        ASSERT_GT(StartDoc(hdc, "test"), 0);
        const double dpi = GetDeviceCaps(hdc, LOGPIXELSX);
        // A point is 1/72 inch. At 1200 dpi px is about 16.67, so an edge of 20 points should give
        // an offset near 333.
        const double px = dpi / 72.0;  // device units per point
        const int ox = GetDeviceCaps(hdc, PHYSICALOFFSETX), oy = GetDeviceCaps(hdc, PHYSICALOFFSETY);
        EXPECT_NEAR(ox, c.left * px, 2);
        EXPECT_NEAR(oy, c.top * px, 2);
        // the paper: left edge + printable width + right edge (A4 of 210 mm, 595 whole points)
        EXPECT_NEAR(GetDeviceCaps(hdc, PHYSICALWIDTH), 595 * px, 3);
        // What remains of the paper after the printable width and the left offset must be the
        // right edge.
        EXPECT_NEAR(GetDeviceCaps(hdc, PHYSICALWIDTH) - GetDeviceCaps(hdc, HORZRES) - ox, c.right * px, 3);
        EXPECT_NEAR(GetDeviceCaps(hdc, PHYSICALHEIGHT) - GetDeviceCaps(hdc, VERTRES) - oy, c.bottom * px, 3);
        ASSERT_GT(StartPage(hdc), 0);
        EXPECT_GT(EndPage(hdc), 0);
        EXPECT_GT(EndDoc(hdc), 0);
        DeleteDC(hdc);
    }
}

// Deleting a selected object succeeds but takes effect later: the handle keeps its type and goes
// on drawing until another object replaces it.
TEST_F(GdiDc, ObjectDeletedWhileSelectedGoesWhenDeselected) {
    QImage img = whiteImage(20, 20);
    HDC hdc = CreateImageDC(&img);
    HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    SelectObject(hdc, red);
    EXPECT_TRUE(DeleteObject(red));
    MoveToEx(hdc, 0, 5);
    LineTo(hdc, 20, 5);  // still drawn with the red pen
    GdiFlush(hdc);
    EXPECT_EQ(img.pixel(10, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(GetObjectType(red), OBJ_PEN);
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetObjectType(red), 0);
    // The same rule with a brush, where deleting the context is what lets go of it.
    HBRUSH b = CreateSolidBrush(0);
    SelectObject(hdc, b);
    DeleteObject(b);
    DeleteDC(hdc);
    EXPECT_EQ(GetObjectType(b), 0);
}

// Bad handles and a null point array give false or 0 and leave the context as it was, so callers
// can go by the return value.
TEST_F(GdiDc, UnknownHandlesFailQuietly) {
    EXPECT_FALSE(LineTo(12345, 1, 1));
    EXPECT_EQ(SelectObject(12345, GetStockObject(BLACK_PEN)), 0);
    QImage img = whiteImage(4, 4);
    HDC hdc = CreateImageDC(&img);
    EXPECT_EQ(SelectObject(hdc, 1), 0);  // not an object: the selection stays
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(Polygon(hdc, nullptr, 3));
    DeleteDC(hdc);
}

// A context draws a run of shapes in the same pen without setting it again:
// each change between two shapes must still reach the second one.
TEST_F(GdiDc, EachShapeDrawsInTheStateSetJustBeforeIt) {
    // Each case draws a red line, applies `change`, draws `second` and then expects the colour
    // `want` at the point `at`.
    struct Case {
        const char* name;
        std::function<void(HDC)> change;
        std::function<void(HDC)> second;
        QPoint at;
        QRgb want;
    };
    const auto lineAt6 = [](HDC hdc) {
        MoveToEx(hdc, 0, 6);
        LineTo(hdc, 20, 6);
    };
    // Collects the objects made inside the cases so that the loop can delete them after the
    // context that had them selected.
    std::vector<HGDIOBJ> made;
    const auto keep = [&](HGDIOBJ h) {
        made.push_back(h);
        return h;
    };
    const Case cases[] = {
        {"another pen", [&](HDC hdc) { SelectObject(hdc, keep(CreatePen(PS_SOLID, 0, RGB(0, 0, 255)))); }, lineAt6,
         {5, 6}, 0x0000FF},
        {"inverting", [](HDC hdc) { SetROP2(hdc, R2_NOT); }, lineAt6, {5, 6}, 0x000000},
        {"black raster operation", [](HDC hdc) { SetROP2(hdc, R2_BLACK); }, lineAt6, {5, 6}, 0x000000},
        // A 2-unit pen at four pixels a unit is 8 pixels wide: y 24 +- 4.
        {"a larger scale widens the pen",
         [&](HDC hdc) {
             // The pen is first used at a scale of 1 and then at 4 without being selected again.
             // Left at its old width of 2 pixels it would miss the probe at row 27, while 8 pixels
             // around row 24 cover it.
             SelectObject(hdc, keep(CreatePen(PS_SOLID, 2, RGB(0, 0, 255))));
             MoveToEx(hdc, 0, 40);
             LineTo(hdc, 20, 40);
             SetMapMode(hdc, MM_ANISOTROPIC);
             SetWindowExtEx(hdc, 10, 10);
             SetViewportExtEx(hdc, 40, 40);
         },
         lineAt6, {10, 27}, 0x0000FF},
        {"a filled box after lines",
         [&](HDC hdc) { SelectObject(hdc, keep(CreateSolidBrush(RGB(0, 255, 0)))); },
         [](HDC hdc) { Rectangle(hdc, 10, 10, 30, 30); }, {20, 20}, 0x00FF00},
        {"another brush",
         [&](HDC hdc) {
             // A box is filled in green first, so the green brush has really been in use when the
             // blue one replaces it.
             SelectObject(hdc, keep(CreateSolidBrush(RGB(0, 255, 0))));
             Rectangle(hdc, 40, 40, 60, 60);
             SelectObject(hdc, keep(CreateSolidBrush(RGB(0, 0, 255))));
         },
         [](HDC hdc) { Rectangle(hdc, 10, 10, 30, 30); }, {20, 20}, 0x0000FF},
        {"a line after a filled box", [](HDC hdc) { Rectangle(hdc, 40, 40, 60, 60); },
         [](HDC hdc) {
             MoveToEx(hdc, 45, 50);
             LineTo(hdc, 55, 50);
         },
         {47, 50}, 0xFF0000},
        {"a line after green text",
         [](HDC hdc) {
             // The text colour must stay out of the pen: the line that follows is still red.
             SetTextColor(hdc, RGB(0, 255, 0));
             TextOut(hdc, 30, 30, "Net");
         },
         lineAt6, {5, 6}, 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage img = whiteImage(80, 80);
        HDC hdc = CreateImageDC(&img);
        HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
        SelectObject(hdc, red);
        MoveToEx(hdc, 0, 2);
        LineTo(hdc, 20, 2);
        c.change(hdc);
        c.second(hdc);
        GdiFlush(hdc);
        // The first line must keep its red whatever was changed after it.
        EXPECT_EQ(img.pixel(5, 2) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(img.pixel(c.at) & 0xFFFFFF, c.want);
        DeleteDC(hdc);
        DeleteObject(red);
        for (HGDIOBJ h : made) DeleteObject(h);
        made.clear();
    }
}

// Plain name mapping, tested without the fixture. The lower-case spelling shows that case does not
// matter. The text tests above draw with these substitutes, so their measured limits depend on
// this table.
TEST(GdiFaceNames, SystemFacesMapToInstalledFonts) {
    EXPECT_EQ(MapFaceName("MS Sans Serif"), "DejaVu Sans");
    EXPECT_EQ(MapFaceName("courier new"), "DejaVu Sans Mono");
    EXPECT_EQ(MapFaceName("Simplified Arabic Fixed"), "Noto Sans Arabic");
    EXPECT_EQ(MapFaceName(""), "DejaVu Sans");
}
