#pragma once
// Object table and device-context state behind the handle functions.
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QTextLayout>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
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

// One record: its function and where its parameters (logical units, call
// order, x before y) and its text or font lie in the picture's tables.
struct MetaRecord {
    uint16_t fn = META_EOF;
    uint32_t first = 0;  // first parameter in MetaRecords' parameter table
    uint32_t count = 0;  // number of parameters
    uint32_t extra = 0;  // META_TEXTOUT: text index; META_CREATEFONTINDIRECT: font index
};

// The records of a picture in flat tables: records, all their parameters,
// texts (UTF-8) and fonts each in one array, so that a picture of hundreds of
// thousands of records is a few allocations and replays without copying.
class MetaRecords {
public:
    size_t size() const { return recs_.size(); }
    bool empty() const { return recs_.empty(); }
    const MetaRecord* begin() const { return recs_.data(); }
    const MetaRecord* end() const { return recs_.data() + recs_.size(); }
    const MetaRecord& front() const { return recs_.front(); }

    const int32_t* params(const MetaRecord& r) const { return params_.data() + r.first; }
    int32_t param(const MetaRecord& r, size_t i) const { return i < r.count ? params_[r.first + i] : 0; }
    std::vector<int32_t> paramList(const MetaRecord& r) const {
        return std::vector<int32_t>(params(r), params(r) + r.count);
    }
    const std::string& text(const MetaRecord& r) const;
    const LogFont& font(const MetaRecord& r) const;

    void add(uint16_t fn, std::initializer_list<int32_t> p) { add(fn, p.begin(), p.size()); }
    void add(uint16_t fn, const int32_t* p, size_t n);
    void addPoints(uint16_t fn, const Point* pts, size_t n);
    void addText(int32_t x, int32_t y, std::string text);
    void addFont(const LogFont& f);

    // Empties the tables, keeping their room for the next picture.
    void clear();
    void reserve(size_t records, size_t params);
    size_t paramCount() const { return params_.size(); }
    // Room the tables hold, in records and parameters.
    size_t recordRoom() const { return recs_.capacity(); }

private:
    std::vector<MetaRecord> recs_;
    std::vector<int32_t> params_;
    std::vector<std::string> texts_;
    std::vector<LogFont> fonts_;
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
    std::shared_ptr<MetaRecords> records;  // OBJ_METAFILE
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
    std::shared_ptr<MetaRecords> records;
    std::map<HGDIOBJ, int> slotOf;  // handle -> object slot
    std::vector<bool> slotUsed;
    int maxSlots = 0;
    std::string path;  // written at close when not empty
};

// The pen, brush and modes last put on a context's painter, so that a run
// of shapes in the same ones does not set them again.
struct PainterSet {
    bool valid = false;
    HPEN pen = 0;
    HBRUSH brush = 0;
    bool withBrush = false;
    int rop2 = 0;
    int bkMode = 0;
    COLORREF bkColor = 0;
    double scale = 0;
};

// A line of text laid out in a font; a context keeps those it drew, as a
// picture writes the same few labels many times.
struct TextFont {
    QFont font;
    double ascent = 0, descent = 0;
};
struct TextShape {
    TextFont font;
    QTextLayout layout;
    double width = 0, lineAscent = 0;
};

struct Dc {
    Target target = Target::Image;
    QImage* image = nullptr;
    QPrinter* printer = nullptr;
    QPointer<GdiWindow> window;
    std::unique_ptr<QPainter> painter;
    PainterSet painterSet;
    std::unordered_map<std::string, TextFont> fonts;
    std::unordered_map<std::string, std::unique_ptr<TextShape>> shapes;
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
// Tables for a new recording: those of a deleted picture when one is kept,
// else new ones with room for about the size of the last picture.
std::shared_ptr<MetaRecords> newRecordTables();
// The tables of a picture being deleted, kept for the next recording when
// nothing else holds them.
void recycleRecordTables(std::shared_ptr<MetaRecords> tables);
// Slot of an object in a recording, creating it there on first use.
int recordSlot(Dc& d, HGDIOBJ h);
// Every recording DC (to record deletions of objects they use).
std::vector<Dc*> recordingDcs();
QImage* windowBuffer(GdiWindow* w);
void windowChanged(GdiWindow* w);
// Ends the painters of every context on the window's buffer.
void flushWindowDcs(GdiWindow* w);
// A metafile object; a recorded one sets the room of the next recording.
HMETAFILE addMetaFile(std::shared_ptr<MetaRecords> records, bool recorded = false);
bool writeWmfFile(const MetaRecords& recs, const std::string& path);

}  // namespace detail
}  // namespace gdi
