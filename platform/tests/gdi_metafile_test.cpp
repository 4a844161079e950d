// Metafiles: recording and playback, the WMF file form, the clipboard copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gdi/gdi.h"

using namespace gdi;

namespace {

// The tests draw one picture in several ways and compare whole images or call lists, so recording,
// file form and playback are checked against direct drawing. QApplication is needed for the fonts
// and the clipboard.
class GdiMetafile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "gdi_metafile_test";
        static char* argv[] = {name, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }
};

QImage whiteImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// A picture in logical units with y up: pens, brushes, a font, text and
// every shape kind, objects created, selected and deleted on the way.
void drawPicture(HDC hdc) {
    // The picture sets the window half of the mapping and leaves the viewport to whoever shows it.
    // With showMapping one unit is 0.2 pixels, and logical y 100 lands on device row (1500 - 100)
    // * 0.2 = 280.
    SetWindowExtEx(hdc, 2000, -1500);
    SetWindowOrgEx(hdc, 0, 1500);
    HPEN red = CreatePen(PS_SOLID, 20, RGB(255, 0, 0));
    HPEN dash = CreatePen(PS_DASH, 0, RGB(0, 0, 128));
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
    HFONT font = CreateFont(120, 0, 0, 0, FW_BOLD, false, false, false, 178, 0, 16, 0, 0, "Arial");
    SelectObject(hdc, red);
    MoveToEx(hdc, 100, 100);
    LineTo(hdc, 1900, 100);
    LineTo(hdc, 1900, 1400);
    SelectObject(hdc, green);
    const Point tri[] = {{200, 200}, {900, 200}, {550, 800}};
    Polygon(hdc, tri, 3);
    SelectObject(hdc, dash);
    // Deleted in the middle of the picture, after the dashed pen has replaced it, so a recording
    // has to free an object slot while others stay in use.
    DeleteObject(red);
    const Point zig[] = {{100, 1400}, {300, 1200}, {500, 1400}, {700, 1200}};
    Polyline(hdc, zig, 4);
    SelectObject(hdc, hatch);
    Ellipse(hdc, 1000, 200, 1400, 600);
    Rectangle(hdc, 1000, 700, 1400, 1000);
    Arc(hdc, 1450, 200, 1850, 600, 1850, 400, 1650, 600);
    Pie(hdc, 1450, 700, 1850, 1100, 1450, 900, 1650, 700);
    Chord(hdc, 200, 900, 600, 1300, 600, 1100, 200, 1100);
    SelectObject(hdc, font);
    SetTextColor(hdc, RGB(128, 0, 128));
    SetBkMode(hdc, TRANSPARENT);
    SetTextAlign(hdc, TA_CENTER | TA_BASELINE | TA_RTLREADING);
    TextOut(hdc, 1000, 1300, "Net \xd8\xb4\xd8\xa8\xd9\x83\xd8\xa9");  // "Net شبكة"
    // Stock objects are selected last so that none of the picture's own objects is still selected
    // when it is deleted.
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(dash);
    DeleteObject(green);
    DeleteObject(hatch);
    DeleteObject(font);
}

// The page mapping under which the picture is shown.
void showMapping(HDC hdc) {
    // With MM_ANISOTROPIC the extents are taken as given, so the picture's window fills the 400 by
    // 300 image exactly.
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetViewportExtEx(hdc, 400, 300);
    SetViewportOrgEx(hdc, 0, 0);
}

// The reference image. The context is deleted before the image is returned, so the drawing is
// complete by then.
QImage direct() {
    QImage img = whiteImage(400, 300);
    HDC hdc = CreateImageDC(&img);
    showMapping(hdc);
    drawPicture(hdc);
    DeleteDC(hdc);
    return img;
}

// Uses the same size and mapping as direct(), so the two results can be compared pixel by pixel.
// The metafile is left intact for further playing.
QImage played(HMETAFILE hmf) {
    QImage img = whiteImage(400, 300);
    HDC hdc = CreateImageDC(&img);
    showMapping(hdc);
    EXPECT_TRUE(PlayMetaFile(hdc, hmf));
    DeleteDC(hdc);
    return img;
}

// CloseMetaFile ends the recording context and returns the metafile, which the caller has to
// delete.
HMETAFILE recorded() {
    HDC rec = CreateMetaFile();
    drawPicture(rec);
    return CloseMetaFile(rec);
}

// ---- an independent reader of the WMF layout ----
struct WmfRecord {
    // A record is a size in two words, a function number in one word, and the parameters. The size
    // counts all of them, so `params` holds size - 3 words.
    uint16_t fn;
    std::vector<uint16_t> params;
};
// Filled by readWmf as far as the bytes allow. The other fields can hold values even when `ok` is
// false, so `ok` is to be tested first.
struct Wmf {
    bool placeable = false;
    int16_t bbox[4] = {};
    uint16_t checksum = 0, checksumComputed = 0;
    uint16_t type = 0, headerSize = 0, version = 0, objects = 0;
    uint32_t sizeWords = 0, maxRecord = 0;
    std::vector<WmfRecord> records;
    bool ok = false;
};

// Reads the optional placeable header, the standard header and then one record after another up to
// the end record. An early return leaves `ok` false.
Wmf readWmf(const std::vector<uint8_t>& b) {
    Wmf w;
    // Values are stored low byte first. The index is not checked here, so the length has to be
    // tested before each call.
    auto u16 = [&](size_t i) { return static_cast<uint16_t>(b[i] | (b[i + 1] << 8)); };
    auto u32 = [&](size_t i) { return static_cast<uint32_t>(u16(i) | (u16(i + 2) << 16)); };
    size_t pos = 0;
    if (b.size() >= 22 && u32(0) == 0x9AC6CDD7u) {
        w.placeable = true;
        // The frame's four signed words start at byte 6 and are read from bytes 6, 8, 10 and 12.
        for (int k = 0; k < 4; ++k) w.bbox[k] = static_cast<int16_t>(u16(6 + 2 * k));
        // The checksum is the XOR of the ten words before it, bytes 0 to 19, and is itself stored
        // at byte 20.
        for (int k = 0; k < 10; ++k) w.checksumComputed ^= u16(2 * k);
        w.checksum = u16(20);
        pos = 22;
    }
    if (b.size() < pos + 18) return w;
    w.type = u16(pos);
    w.headerSize = u16(pos + 2);
    w.version = u16(pos + 4);
    w.sizeWords = u32(pos + 6);
    w.objects = u16(pos + 10);
    w.maxRecord = u32(pos + 12);
    size_t at = pos + 18;
    // Six bytes are the smallest record, a size and a function without parameters.
    while (at + 6 <= b.size()) {
        const uint32_t size = u32(at);
        WmfRecord r{u16(at + 4), {}};
        // A size below 3 cannot cover the record's own header, and a size of zero would leave `at`
        // in place and the loop without an end.
        if (size < 3 || at + size * 2 > b.size()) return w;
        for (uint32_t k = 3; k < size; ++k) r.params.push_back(u16(at + 2 * k));
        w.records.push_back(r);
        at += size * 2;
        if (r.fn == 0) {
            // Function 0 is the end record. The bytes must stop right behind it, and the size in
            // the header must match what follows the placeable header, which it does not count.
            w.ok = (at == b.size()) && (w.sizeWords * 2 == b.size() - pos);
            return w;
        }
    }
    return w;
}

int count(const Wmf& w, uint16_t fn) {
    int n = 0;
    for (const auto& r : w.records) n += r.fn == fn;
    return n;
}

}  // namespace

// The images must be equal in each pixel, so playback has to reproduce the mapping, the objects
// and the order of the calls, not just a similar picture.
TEST_F(GdiMetafile, PlayedRecordingMatchesDirectDrawing) {
    HMETAFILE hmf = recorded();
    ASSERT_NE(hmf, 0);
    const QImage a = direct();
    const QImage b = played(hmf);
    EXPECT_EQ(a, b);
    // Playing twice gives the same picture (objects are remade and removed each time).
    EXPECT_EQ(played(hmf), a);
    EXPECT_TRUE(DeleteMetaFile(hmf));
    // The handle is dead after the first delete, so the second one reports false.
    EXPECT_FALSE(DeleteMetaFile(hmf));
}

TEST_F(GdiMetafile, PlaybackLeavesTheContextsObjects) {
    HMETAFILE hmf = recorded();
    QImage img = whiteImage(50, 50);
    HDC hdc = CreateImageDC(&img);
    HPEN mine = CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
    SelectObject(hdc, mine);
    PlayMetaFile(hdc, hmf);
    // The picture's last pen is the stock black one. It would be the current pen here if playback
    // did not put the context's own pen back.
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), mine);
    DeleteDC(hdc);
    DeleteObject(mine);
    DeleteMetaFile(hmf);
}

TEST_F(GdiMetafile, WmfBytesHaveValidHeadersAndRecords) {
    HMETAFILE hmf = recorded();
    // The second argument asks for the placeable header in front of the standard one.
    const Wmf w = readWmf(GetMetaFileBits(hmf, true));
    ASSERT_TRUE(w.ok);
    EXPECT_TRUE(w.placeable);
    EXPECT_EQ(w.checksum, w.checksumComputed);
    // The frame is the recorded window: origin (0, 1500), extent (2000, -1500).
    EXPECT_EQ(w.bbox[0], 0);
    EXPECT_EQ(w.bbox[1], 0);
    EXPECT_EQ(w.bbox[2], 2000);
    EXPECT_EQ(w.bbox[3], 1500);
    EXPECT_EQ(w.type, 1);
    EXPECT_EQ(w.headerSize, 9);
    EXPECT_EQ(w.version, 0x0300);
    // Four own objects and the three stock objects selected at the end, alive together.
    EXPECT_EQ(w.objects, 7u);
    uint32_t largest = 0;
    // The header gives the longest record in words, including the three words of size and
    // function.
    for (const auto& r : w.records) largest = std::max<uint32_t>(largest, 3 + static_cast<uint32_t>(r.params.size()));
    EXPECT_EQ(w.maxRecord, largest);
    EXPECT_EQ(w.records.back().fn, 0);
    EXPECT_EQ(count(w, 0x0213), 2);  // LineTo
    // A stock object is written with a create record of its own, so the count is one above the
    // pens made by the picture.
    EXPECT_EQ(count(w, 0x02FA), 3);  // two pens, then the stock black pen
    EXPECT_EQ(count(w, 0x02FB), 2);  // the font and the stock font
    // The stock objects get no delete record, so the number matches the picture's own DeleteObject
    // calls.
    EXPECT_EQ(count(w, 0x01F0), 5);  // the five own objects
    // MoveTo stores y before x; the window extent likewise.
    for (const auto& r : w.records)
        if (r.fn == 0x0214) {
            EXPECT_EQ(r.params, (std::vector<uint16_t>{100, 100}));
        } else if (r.fn == 0x020C) {
            // As an unsigned word -1500 is 65536 - 1500 = 64036, hence the cast.
            EXPECT_EQ(r.params, (std::vector<uint16_t>{static_cast<uint16_t>(-1500), 2000}));
        } else if (r.fn == 0x0521) {
            // Text in the Arabic code page, padded to a whole word, then y and x.
            ASSERT_EQ(r.params[0], 8);
            // Two characters share a word, the first in the low byte. Eight bytes make four words,
            // so y follows at index 5 and x at index 6.
            EXPECT_EQ(r.params[0 + 1], 'N' | ('e' << 8));
            EXPECT_EQ(r.params.size(), 1u + 4u + 2u);
            EXPECT_EQ(r.params[5], 1300);
            EXPECT_EQ(r.params[6], 1000);
        }
    // Fonts of the drawings' Arabic set (179) are written with the standard one (178).
    HDC rec = CreateMetaFile();
    HFONT f179 = CreateFont(10, 0, 0, 0, 0, false, false, false, 179, 0, 0, 0, 0, "Arial");
    SelectObject(rec, f179);
    HMETAFILE withFont = CloseMetaFile(rec);
    for (const auto& r : readWmf(GetMetaFileBits(withFont, true)).records)
        if (r.fn == 0x02FB) {
            // The font record begins with five words for height, width, escapement, orientation
            // and weight, then packs the byte fields in pairs. Word 6 holds strikeout in the low
            // byte and the character set in the high byte.
            EXPECT_EQ(r.params[6] >> 8, 178);
        }
    DeleteMetaFile(withFont);
    DeleteObject(f179);
    // Without the placeable header the standard header comes first.
    const Wmf bare = readWmf(GetMetaFileBits(hmf, false));
    EXPECT_TRUE(bare.ok);
    EXPECT_FALSE(bare.placeable);
    DeleteMetaFile(hmf);
}

// Covers both ways into a file: writing a finished metafile, and recording with a path from the
// start.
TEST_F(GdiMetafile, WrittenFileReadsBackIntoTheSameDrawing) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("picture.wmf").toStdString();
    HMETAFILE hmf = recorded();
    ASSERT_TRUE(WriteMetaFile(hmf, path));
    {
        // the file is the standard metafile: its header first, no placeable header,
        // and the header's size (16-bit words, at offset 6) is the file's
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        const std::vector<uint8_t> bytes(b.begin(), b.end());
        const Wmf w = readWmf(bytes);
        ASSERT_TRUE(w.ok);
        EXPECT_FALSE(w.placeable);
        EXPECT_EQ(w.type, 1);
        EXPECT_EQ(w.headerSize, 9);
        ASSERT_GE(bytes.size(), 10u);
        // The size is put together from the low byte up. The top byte is cast first because
        // shifting it as an int could run into the sign bit.
        const uint32_t words = bytes[6] | bytes[7] << 8 | bytes[8] << 16 | static_cast<uint32_t>(bytes[9]) << 24;
        EXPECT_EQ(words * 2u, bytes.size());
        EXPECT_EQ(bytes, GetMetaFileBits(hmf, false));
    }
    // Loading gives a metafile with its own handle, to be deleted apart from the one that was
    // written.
    HMETAFILE back = GetMetaFile(path);
    ASSERT_NE(back, 0);
    EXPECT_EQ(played(back), direct());
    // A recording made straight into a file writes it at close.
    const std::string path2 = dir.filePath("direct.wmf").toStdString();
    HDC rec = CreateMetaFile(path2);
    drawPicture(rec);
    // Closing writes the file and still returns a metafile, so this handle needs deleting as well.
    HMETAFILE hmf2 = CloseMetaFile(rec);
    HMETAFILE back2 = GetMetaFile(path2);
    ASSERT_NE(back2, 0);
    EXPECT_EQ(played(back2), direct());
    for (HMETAFILE h : {hmf, back, hmf2, back2}) DeleteMetaFile(h);
}

TEST_F(GdiMetafile, DamagedWmfBytesAreRefused) {
    HMETAFILE hmf = recorded();
    // The bytes are a copy of their own and stay valid after the metafile is deleted.
    const std::vector<uint8_t> good = GetMetaFileBits(hmf, true);
    DeleteMetaFile(hmf);
    struct Case {
        const char* name;
        // The first record starts at byte 22 + 18 = 40 with its size in bytes 40 to 43. Setting 42
        // and 43 to FF and 7F gives a size above two billion words. Cutting 6 bytes removes
        // exactly the end record, and cutting 9 also reaches into the record before it.
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header only", [](auto& b) { b.resize(22 + 18); }},
        {"cut inside a record", [](auto& b) { b.resize(b.size() - 9); }},
        {"no end record", [](auto& b) { b.resize(b.size() - 6); }},
        {"record size zero", [](auto& b) { b[22 + 18] = 0, b[22 + 19] = 0, b[22 + 20] = 0, b[22 + 21] = 0; }},
        {"record longer than the file", [](auto& b) { b[22 + 20] = 0xFF, b[22 + 21] = 0x7F; }},
        {"wrong header size", [](auto& b) { b[22 + 2] = 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one damage does not add to the next.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_EQ(SetMetaFileBits(bytes), 0);
    }
    EXPECT_EQ(GetMetaFile("/nonexistent/none.wmf"), 0);
}

// Played on a recording context, the calls become records of the new metafile. The copy must then
// draw the same image without the source.
TEST_F(GdiMetafile, PlayingIntoARecordingCopiesThePicture) {
    HMETAFILE hmf = recorded();
    HDC rec = CreateMetaFile();
    SetWindowExtEx(rec, 2000, -1500);
    PlayMetaFile(rec, hmf);
    HMETAFILE copy = CloseMetaFile(rec);
    EXPECT_EQ(played(copy), direct());
    DeleteMetaFile(hmf);
    DeleteMetaFile(copy);
}

TEST_F(GdiMetafile, ClipboardGetsAnImageAndTheWmfBytes) {
    HMETAFILE hmf = recorded();
    // The size is in the picture's logical units. The image keeps its shape: 1600 / 2000 and 1200
    // / 1500 are both 0.8.
    ASSERT_TRUE(SetClipboardMetaFile(hmf, 2000, 1500));
    // The clipboard owns this object, so the test does not delete it.
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasImage());
    const QImage img = qvariant_cast<QImage>(mime->imageData());
    EXPECT_EQ(img.size(), QSize(1600, 1200));
    const QByteArray wmf = mime->data("image/x-wmf");
    const Wmf w = readWmf(std::vector<uint8_t>(wmf.begin(), wmf.end()));
    EXPECT_TRUE(w.ok);
    // The red base line runs along the bottom of the picture (logical y 100 of 1500).
    EXPECT_EQ(img.pixel(800, 1200 - 80) & 0xFFFFFF, 0xFF0000u);
    // A width of zero gives no image size to scale to and is refused.
    EXPECT_FALSE(SetClipboardMetaFile(hmf, 0, 10));
    DeleteMetaFile(hmf);
}

namespace {

TEST_F(GdiMetafile, SignedValuesInArabicTextKeepTheirOrderInTheFile) {
    HDC rec = CreateMetaFile();
    TextOut(rec, 10, 10, "الحمل -3500.0 kN");
    TextOut(rec, 10, 40, "Net -1");  // Latin text: as it is
    HMETAFILE hmf = CloseMetaFile(rec);
    const std::vector<uint8_t> bits = GetMetaFileBits(hmf, true);
    // Kept as a string so that find can look for the text inside the raw bytes, whatever record it
    // is in.
    const std::string bytes(bits.begin(), bits.end());
    // A left-to-right mark (FD) before the sign keeps "-3500.0 kN" in order in
    // a right-to-left reader; no '?' for the isolates.
    EXPECT_NE(bytes.find("\xFD-3500.0 kN\xFD"), std::string::npos);
    EXPECT_NE(bytes.find("Net -1"), std::string::npos);
    // A question mark here would mean that a direction character had been replaced because the
    // code page has no place for it.
    EXPECT_EQ(bytes.find("?-3500"), std::string::npos);
    DeleteMetaFile(hmf);
}

}  // namespace

namespace {

// A contour-like picture of about 290,000 records: many short lines in a few
// pens, polylines and polygons of every length, boxes, and labels each in its
// own turned font created and deleted around it. `log` gets every drawing
// call as a metafile lists it (function, params in call order, text).
void drawLargePicture(HDC hdc, std::vector<MetaCall>* log) {
    // A fixed seed makes each run draw the same picture, so the tests can draw it again and
    // compare instead of keeping the first one.
    uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        // The low eight bits are dropped because they repeat after few steps in a generator of
        // this kind. The result runs from 0 to n - 1.
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    auto note = [&](uint16_t fn, std::vector<int32_t> p, std::string text = {}) {
        // Without a log the notes are skipped, while the random numbers are drawn just the same,
        // so the picture does not depend on logging.
        if (log) log->push_back(MetaCall{fn, std::move(p), std::move(text), {}});
    };
    SetWindowExtEx(hdc, 8000, -6000);
    SetWindowOrgEx(hdc, 0, 6000);
    const HPEN pens[] = {CreatePen(PS_SOLID, 0, RGB(255, 0, 0)), CreatePen(PS_SOLID, 10, RGB(0, 0, 255)),
                         CreatePen(PS_DOT, 0, RGB(0, 128, 0))};
    const HBRUSH brush = CreateSolidBrush(RGB(200, 200, 0));
    SelectObject(hdc, brush);
    SetBkMode(hdc, TRANSPARENT);
    SetTextAlign(hdc, TA_CENTER | TA_BASELINE);
    std::vector<Point> pts;
    for (int i = 0; i < 140000; ++i) {
        // The pen changes 140000 / 5000 = 28 times, which leaves long runs of lines in one pen
        // between the changes.
        if (i % 5000 == 0) SelectObject(hdc, pens[next(3)]);
        const int x = next(8000), y = next(6000);
        MoveToEx(hdc, x, y);
        note(0x0214, {x, y});
        const int x2 = x + next(200) - 100, y2 = y + next(200) - 100;
        LineTo(hdc, x2, y2);
        note(0x0213, {x2, y2});
        if (i % 50 == 0) {
            // Between 2 and 61 points, so the records differ in length.
            pts.assign(static_cast<size_t>(2 + next(60)), Point{});
            std::vector<int32_t> p;
            for (Point& q : pts) {
                // The braces matter: a braced list is evaluated from left to right, so x is drawn
                // before y. Function arguments have no such fixed order and could swap the two.
                q = Point{next(8000), next(6000)};
                p.push_back(q.x);
                p.push_back(q.y);
            }
            // Every 50th step adds a figure, and at multiples of 100 it is closed, so polygons and
            // polylines alternate.
            const bool closed = i % 100 == 0;
            if (closed) Polygon(hdc, pts.data(), static_cast<int>(pts.size()));
            else Polyline(hdc, pts.data(), static_cast<int>(pts.size()));
            note(closed ? 0x0324 : 0x0325, std::move(p));
        }
        if (i % 700 == 0) {
            const int l = next(7000), t = next(5000);
            Rectangle(hdc, l, t, l + 300, t + 200);
            note(0x041B, {l, t, l + 300, t + 200});
            Ellipse(hdc, l, t, l + 100, t + 100);
            note(0x0418, {l, t, l + 100, t + 100});
        }
        if (i % 70 == 0) {
            const HFONT f = CreateFont(90, 0, next(3600), 0, FW_NORMAL, false, false, false, 178, 0, 0, 0, 0, "Arial");
            // The previous font is put back before the new one is deleted, so some 2000 fonts come
            // and go one at a time and their slots can be used again.
            const HGDIOBJ old = SelectObject(hdc, f);
            // A value such as 3.45 is written with six decimals and cut to "3.45". The largest is
            // 9.99, so four characters are enough.
            const std::string label = std::to_string(next(1000) / 100.0).substr(0, 4);
            TextOut(hdc, x, y, label);
            note(0x0521, {x, y}, label);
            SelectObject(hdc, old);
            DeleteObject(f);
        }
    }
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    for (HPEN p : pens) DeleteObject(p);
    DeleteObject(brush);
}

// Keeps the drawing functions that drawLargePicture notes and drops object and state calls, so the
// result can be compared with the log entry by entry.
std::vector<MetaCall> drawingCalls(HMETAFILE hmf) {
    std::vector<MetaCall> out;
    for (MetaCall& c : EnumMetaFile(hmf))
        if (c.function == 0x0214 || c.function == 0x0213 || c.function == 0x0324 || c.function == 0x0325 ||
            c.function == 0x041B || c.function == 0x0418 || c.function == 0x0521)
            out.push_back(std::move(c));
    return out;
}

// Compares function, parameters and text but not the font, because the log leaves its fonts empty.
// Use sameFonts as well where both lists come from metafiles.
bool sameCalls(const std::vector<MetaCall>& a, const std::vector<MetaCall>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].function != b[i].function || a[i].params != b[i].params || a[i].text != b[i].text) return false;
    return true;
}

// Walks to the end of the shorter list and checks the lengths last, so lists of unequal length are
// never taken as equal.
bool sameFonts(const std::vector<MetaCall>& a, const std::vector<MetaCall>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const LogFont &f = a[i].font, &g = b[i].font;
        if (f.height != g.height || f.escapement != g.escapement || f.weight != g.weight ||
            f.charSet != g.charSet || f.faceName != g.faceName)
            return false;
    }
    return a.size() == b.size();
}

QImage largeImage() { return whiteImage(800, 600); }

// The picture's window of 8000 by -6000 fits this viewport at a tenth of a pixel per unit in both
// directions.
void largeMapping(HDC hdc) {
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetViewportExtEx(hdc, 800, 600);
}

}  // namespace

// One large recording is checked four ways: its call list against the log, its playback against
// direct drawing, its bytes after a round trip, and new recordings made after it is deleted.
TEST_F(GdiMetafile, LargeRecordingListsDrawsAndWritesEveryCall) {
    std::vector<MetaCall> log;
    HDC rec = CreateMetaFile();
    drawLargePicture(rec, &log);
    HMETAFILE hmf = CloseMetaFile(rec);
    ASSERT_NE(hmf, 0);
    EXPECT_GT(MetaFileRecordCount(hmf), 250000);
    // The list gives x before y, as in the calls, although the file stores them the other way
    // round.
    EXPECT_TRUE(sameCalls(drawingCalls(hmf), log));

    // Replayed, the picture is the one drawn straight into an image.
    QImage want = largeImage();
    HDC direct = CreateImageDC(&want);
    largeMapping(direct);
    drawLargePicture(direct, nullptr);
    DeleteDC(direct);
    QImage got = largeImage();
    HDC play = CreateImageDC(&got);
    largeMapping(play);
    EXPECT_TRUE(PlayMetaFile(play, hmf));
    DeleteDC(play);
    EXPECT_EQ(got, want);

    // The WMF bytes read back into the same calls and the same bytes.
    const std::vector<uint8_t> bytes = GetMetaFileBits(hmf, true);
    HMETAFILE back = SetMetaFileBits(bytes);
    ASSERT_NE(back, 0);
    EXPECT_TRUE(sameCalls(EnumMetaFile(back), EnumMetaFile(hmf)));
    EXPECT_TRUE(sameFonts(EnumMetaFile(back), EnumMetaFile(hmf)));
    // Writing the metafile that was read back must give identical bytes, so nothing is lost or
    // reordered on the way in or out.
    EXPECT_EQ(GetMetaFileBits(back, true), bytes);

    // Pictures recorded after others were deleted list only their own calls.
    const std::vector<MetaCall> all = EnumMetaFile(hmf);
    DeleteMetaFile(hmf);
    DeleteMetaFile(back);
    // The second round starts after the first round's metafiles are gone, so leftovers of either
    // size would show up in its lists.
    for (int round = 0; round < 2; ++round) {
        HDC small = CreateMetaFile();
        MoveToEx(small, 1, 2);
        LineTo(small, 3, 4);
        HMETAFILE s = CloseMetaFile(small);
        // The end record of the file form is not counted.
        EXPECT_EQ(MetaFileRecordCount(s), 2);
        EXPECT_TRUE(sameCalls(EnumMetaFile(s), {MetaCall{0x0214, {1, 2}, {}, {}}, MetaCall{0x0213, {3, 4}, {}, {}}}));
        DeleteMetaFile(s);
        HDC again = CreateMetaFile();
        drawLargePicture(again, nullptr);
        HMETAFILE h = CloseMetaFile(again);
        const std::vector<MetaCall> calls = EnumMetaFile(h);
        EXPECT_TRUE(sameCalls(calls, all));
        EXPECT_TRUE(sameFonts(calls, all));
        DeleteMetaFile(h);
    }
}

// A recording counts its records as they come; the closed metafile holds the
// same number; any other context has none to count.
TEST_F(GdiMetafile, ARecordingCountsItsRecordsSoFar) {
    HDC rec = CreateMetaFile();
    ASSERT_NE(rec, 0);
    EXPECT_EQ(RecordedCount(rec), 0);
    MoveToEx(rec, 1, 2);
    LineTo(rec, 3, 4);
    EXPECT_EQ(RecordedCount(rec), 2);
    const Point tri[] = {{0, 0}, {5, 0}, {0, 5}};
    Polygon(rec, tri, 3);
    // A polygon is one record however many points it has.
    EXPECT_EQ(RecordedCount(rec), 3);
    const HMETAFILE mf = CloseMetaFile(rec);
    EXPECT_EQ(MetaFileRecordCount(mf), 3);
    // A closed context gives -1, which stays distinct from the 0 of a recording that is still
    // empty.
    EXPECT_EQ(RecordedCount(rec), -1);
    QImage img = whiteImage(10, 10);
    const HDC image = CreateImageDC(&img);
    EXPECT_EQ(RecordedCount(image), -1);
    DeleteDC(image);
    DeleteMetaFile(mf);
}

// A picture that writes red text on an opaque ground leaves the context it is
// played on with its own colours and text modes: the text drawn after it is
// in the context's colour, with no red and no ground of its own.
TEST_F(GdiMetafile, APlayedPictureLeavesTheContextsColoursAndTextModes) {
    HDC rec = CreateMetaFile("");
    // A negative height sets the size of the characters and not of the cell. The font is used in
    // both contexts, so it is deleted after them.
    HFONT big = CreateFont(-40, 0, 0, 0, FW_BOLD, false, false, false, 0, 0, 0, 0, 0, "DejaVu Sans");
    SelectObject(rec, big);
    SetTextColor(rec, RGB(255, 0, 0));
    SetBkColor(rec, RGB(255, 255, 0));
    SetBkMode(rec, OPAQUE);
    SetTextAlign(rec, TA_CENTER | TA_BASELINE);
    // A raster operation left behind would change the colours of later drawing, so it is checked
    // together with the text settings.
    SetROP2(rec, R2_NOTXORPEN);
    TextOut(rec, 100, 60, "RED");
    HMETAFILE mf = CloseMetaFile(rec);
    ASSERT_NE(mf, 0u);

    QImage img = whiteImage(400, 200);
    HDC dc = CreateImageDC(&img);
    SelectObject(dc, big);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    // The text colour is not set on this context, so the value read here is its default and must
    // be the same after playback.
    const COLORREF textBefore = GetTextColor(dc);
    ASSERT_TRUE(PlayMetaFile(dc, mf));
    EXPECT_EQ(GetTextColor(dc), textBefore);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetTextAlign(dc), static_cast<uint32_t>(TA_LEFT | TA_TOP));
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    TextOut(dc, 10, 120, "BLACK");
    DeleteDC(dc);
    int red = 0, yellow = 0, dark = 0, redAbove = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const bool isRed = c.red() > 150 && c.green() < 100 && c.blue() < 100;
            const bool isYellow = c.red() > 200 && c.green() > 200 && c.blue() < 100;
            // Row 115 separates the two texts: the picture's baseline is at y 60 and the later
            // text starts at y 120. The colour limits are loose so that smoothed glyph edges do
            // not upset the counts.
            if (y >= 115) red += isRed, yellow += isYellow, dark += c.red() < 80 && c.green() < 80 && c.blue() < 80;
            else redAbove += isRed;
        }
    // Proves that the picture was really drawn. Otherwise the zero counts below would hold on an
    // image where playback did nothing.
    EXPECT_GT(redAbove, 20) << "the picture's own text is red";
    EXPECT_EQ(red, 0) << "the text after it takes no red";
    EXPECT_EQ(yellow, 0) << "nor the picture's ground";
    EXPECT_GT(dark, 20) << "the text after it is drawn in the context's colour";
    DeleteMetaFile(mf);
    DeleteObject(big);
}
