#pragma once
// GDI-like device contexts over QPainter.
//
// Handles are 32-bit numbers, as the drawing code stores them in Long values.
// A device context draws into an image, a window buffer, a printer page or a
// recording metafile; pens, brushes, fonts and regions are objects selected
// into it and deleted by their owner. Coordinates are logical units mapped to
// the device by the mapping mode, window and viewport of the context.
// Directions follow GDI: arcs run counterclockwise and escapement turns
// counterclockwise as seen on the device, whatever the mapping.
//
// Everything runs on the GUI thread; nothing is locked.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QImage;
class QPrinter;
class QPaintDevice;

namespace gdi {

using HGDIOBJ = int32_t;
using HDC = int32_t;
using HPEN = int32_t;
using HBRUSH = int32_t;
using HFONT = int32_t;
using HRGN = int32_t;
using HMETAFILE = int32_t;
using COLORREF = uint32_t;  // 0x00BBGGRR

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};
struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const Size&) const = default;
};
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Mapping modes
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;
// Background modes
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Raster operations (SetROP2)
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;
// Polygon fill modes
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
// Pen styles
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
// Brush styles and hatches
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HATCHED = 2;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;
// Stock objects
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;
// Text alignment
constexpr uint32_t TA_NOUPDATECP = 0;
constexpr uint32_t TA_UPDATECP = 1;
constexpr uint32_t TA_LEFT = 0;
constexpr uint32_t TA_RIGHT = 2;
constexpr uint32_t TA_CENTER = 6;
constexpr uint32_t TA_TOP = 0;
constexpr uint32_t TA_BOTTOM = 8;
constexpr uint32_t TA_BASELINE = 24;
constexpr uint32_t TA_RTLREADING = 256;
// Font weights
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
// Regions
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
// Device capabilities
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
// Object kinds (GetObjectType)
constexpr int OBJ_PEN = 1;
constexpr int OBJ_BRUSH = 2;
constexpr int OBJ_DC = 3;
constexpr int OBJ_FONT = 6;
constexpr int OBJ_REGION = 8;
constexpr int OBJ_METAFILE = 9;
constexpr int OBJ_METADC = 4;

// A font as CreateFont takes it; the face is UTF-8.
struct LogFont {
    int32_t height = 0;  // > 0 cell height, < 0 character height, 0 default; logical units
    int32_t width = 0;
    int32_t escapement = 0;  // tenths of a degree
    int32_t orientation = 0;
    int32_t weight = 0;  // 0 = normal
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int32_t charSet = 0;
    int32_t outPrecision = 0;
    int32_t clipPrecision = 0;
    int32_t quality = 0;
    int32_t pitchAndFamily = 0;
    std::string faceName;
};

// ---- device contexts ----
HDC CreateImageDC(QImage* image);         // draws into the caller's image (kept alive by the caller)
HDC CreatePrinterDC(QPrinter* printer);   // pages through StartDoc/StartPage/EndPage/EndDoc
// A recording metafile; with a path, CloseMetaFile also writes the WMF file there.
HDC CreateMetaFile(const std::string& path = {});
HMETAFILE CloseMetaFile(HDC hdc);         // ends the recording; 0 when hdc is no recording
bool DeleteDC(HDC hdc);
// Ends the painter behind an image target so the image may be read or copied.
void GdiFlush(HDC hdc);
int GetObjectType(HGDIOBJ h);             // 0 for an unknown handle

int StartDoc(HDC hdc, const std::string& docName);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int GetDeviceCaps(HDC hdc, int index);

// ---- mapping ----
int SetMapMode(HDC hdc, int mode);  // previous mode, 0 on failure
int GetMapMode(HDC hdc);
bool SetWindowExtEx(HDC hdc, int x, int y, Size* old = nullptr);
bool SetViewportExtEx(HDC hdc, int x, int y, Size* old = nullptr);
bool SetWindowOrgEx(HDC hdc, int x, int y, Point* old = nullptr);
bool SetViewportOrgEx(HDC hdc, int x, int y, Point* old = nullptr);
bool GetWindowExtEx(HDC hdc, Size* s);
bool GetViewportExtEx(HDC hdc, Size* s);
bool GetWindowOrgEx(HDC hdc, Point* p);
bool GetViewportOrgEx(HDC hdc, Point* p);
bool LPtoDP(HDC hdc, Point* pts, int count);
bool DPtoLP(HDC hdc, Point* pts, int count);
int SaveDC(HDC hdc);                    // level of the saved state, 0 on failure
bool RestoreDC(HDC hdc, int savedDC);   // > 0 that level, < 0 relative to the latest

// ---- objects ----
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreateBrushIndirect(int style, COLORREF color, int hatch);
HFONT CreateFontIndirect(const LogFont& lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, bool italic,
                 bool underline, bool strikeOut, int charSet, int outPrecision, int clipPrecision,
                 int quality, int pitchAndFamily, const std::string& faceName);
HGDIOBJ GetStockObject(int index);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);  // previous object of that kind, 0 on failure
HGDIOBJ GetCurrentObject(HDC hdc, int objType);
// Stock objects are never deleted; an object still selected somewhere goes
// when it is deselected (or its context deleted) and draws until then.
bool DeleteObject(HGDIOBJ h);
bool GetLogFont(HFONT h, LogFont* lf);
// Installed family that stands in for a face name of the drawings.
std::string MapFaceName(const std::string& faceName);

// ---- attributes ----
COLORREF SetTextColor(HDC hdc, COLORREF c);
COLORREF SetBkColor(HDC hdc, COLORREF c);
int SetBkMode(HDC hdc, int mode);
int SetROP2(HDC hdc, int rop);
int SetPolyFillMode(HDC hdc, int mode);
uint32_t SetTextAlign(HDC hdc, uint32_t align);
uint32_t GetTextAlign(HDC hdc);
int GetBkMode(HDC hdc);
int GetROP2(HDC hdc);
COLORREF GetTextColor(HDC hdc);

// ---- drawing ----
bool MoveToEx(HDC hdc, int x, int y, Point* old = nullptr);
bool GetCurrentPositionEx(HDC hdc, Point* p);
bool LineTo(HDC hdc, int x, int y);
bool Polyline(HDC hdc, const Point* pts, int count);
bool Polygon(HDC hdc, const Point* pts, int count);
bool Rectangle(HDC hdc, int left, int top, int right, int bottom);
bool Ellipse(HDC hdc, int left, int top, int right, int bottom);
bool Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
bool Chord(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
bool Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
bool TextOut(HDC hdc, int x, int y, std::string_view utf8);
// Extent of the text in logical units with the selected font.
bool GetTextExtentPoint32(HDC hdc, std::string_view utf8, Size* size);

// ---- regions (device-independent integer point sets) ----
HRGN CreatePolygonRgn(const Point* pts, int count, int fillMode);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);  // region kind or RGN_ERROR
bool PtInRegion(HRGN rgn, int x, int y);
int GetRgnBox(HRGN rgn, Rect* box);

// ---- metafiles ----
bool PlayMetaFile(HDC hdc, HMETAFILE hmf);
bool DeleteMetaFile(HMETAFILE hmf);
// The standard Windows metafile bytes; with placeable, the placeable header first
// (bounding box from the recorded window, else from the drawn points).
std::vector<uint8_t> GetMetaFileBits(HMETAFILE hmf, bool placeable = true);
// A metafile from WMF bytes (with or without the placeable header); 0 when damaged.
HMETAFILE SetMetaFileBits(const std::vector<uint8_t>& bytes);
// Writes the WMF file (the standard header first, no placeable header) atomically; false on failure.
bool WriteMetaFile(HMETAFILE hmf, const std::string& path);
HMETAFILE GetMetaFile(const std::string& path);  // 0 when missing or damaged
// Puts the picture on the clipboard: an image rendered at cx x cy pixels (y up
// when the recorded window extent says so) and the WMF bytes as "image/x-wmf".
bool SetClipboardMetaFile(HMETAFILE hmf, int cx, int cy);
int MetaFileRecordCount(HMETAFILE hmf);
// The number of records a recording context holds so far; -1 for another context.
int RecordedCount(HDC hdc);
// The records of a metafile in order: WMF function number, parameters in call
// order (x before y; colours whole) and text (UTF-8). Logs the calls of a
// recording device for tests.
struct MetaCall {
    uint16_t function = 0;
    std::vector<int32_t> params;
    std::string text;
    LogFont font;  // of a font creation
};
std::vector<MetaCall> EnumMetaFile(HMETAFILE hmf);
// Name of a record's function ("LineTo", "CreatePen", ...).
std::string MetaFunctionName(uint16_t function);

// Device-space helpers for tests and windows.
QPaintDevice* PaintDeviceOf(HDC hdc);  // nullptr for a recording

}  // namespace gdi
