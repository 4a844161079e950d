#pragma once
// Object table and device-context state behind the handle functions.
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

class QPrinter;

namespace gdi {

class GdiWindow;

namespace detail {

// WMF record function numbers.
enum MetaFn : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
};

// One record in logical units; params in call order (x before y), text UTF-8.
struct MetaRecord {
    uint16_t fn = META_EOF;
    std::vector<int32_t> p;
    std::string text;
    LogFont font;  // META_CREATEFONTINDIRECT
};

struct PenObj {
    int style = PS_SOLID;
    int width = 0;
    COLORREF color = 0;
};
struct BrushObj {
    int style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
};

struct Object {
    int type = 0;  // OBJ_*
    bool stock = false;
    bool pendingDelete = false;  // deleted while selected: goes when deselected
    PenObj pen;
    BrushObj brush;
    LogFont font;
    QRegion region;
    std::vector<MetaRecord> records;  // OBJ_METAFILE
};

struct DcState {
    int mapMode = MM_TEXT;
    Size winExt{1, 1}, vpExt{1, 1};
    Point winOrg, vpOrg;
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    COLORREF textColor = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFill = ALTERNATE;
    uint32_t textAlign = 0;
    Point cur;
};

enum class Target { Image, Window, Printer, Meta };

struct Recording {
    std::vector<MetaRecord> records;
    std::map<HGDIOBJ, int> slotOf;  // handle -> object slot
    std::vector<bool> slotUsed;
    int maxSlots = 0;
    std::string path;  // written at close when not empty
};

struct Dc {
    Target target = Target::Image;
    QImage* image = nullptr;
    QPrinter* printer = nullptr;
    QPointer<GdiWindow> window;
    std::unique_ptr<QPainter> painter;
    bool pageOpen = false;
    int pagesDone = 0;
    DcState st;
    std::vector<DcState> saved;
    std::unique_ptr<Recording> rec;
};

Object* object(HGDIOBJ h);
Dc* dc(HDC h);
HGDIOBJ addObject(Object obj);
HDC addDc(std::unique_ptr<Dc> d);
void record(Dc& d, MetaRecord r);
// Slot of an object in a recording, creating it there on first use.
int recordSlot(Dc& d, HGDIOBJ h);
// Every recording DC (to record deletions of objects they use).
std::vector<Dc*> recordingDcs();
QImage* windowBuffer(GdiWindow* w);
void windowChanged(GdiWindow* w);
// Ends the painters of every context on the window's buffer.
void flushWindowDcs(GdiWindow* w);
HMETAFILE addMetaFile(std::vector<MetaRecord> records);
bool writeWmfFile(const std::vector<MetaRecord>& recs, const std::string& path);

}  // namespace detail
}  // namespace gdi
