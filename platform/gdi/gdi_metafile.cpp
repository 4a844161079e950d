// Metafiles: playback of recorded calls, the WMF file form and the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <climits>

#include "platform/core/atomic_file.h"
#include "platform/core/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"

namespace gdi {

using namespace detail;

namespace detail {

// Looks the text up through the record's own function number, since `extra` is a text index in one
// kind of record and a font index in another. The fallback is static so that the returned
// reference stays valid after the call.
const std::string& MetaRecords::text(const MetaRecord& r) const {
    static const std::string none;
    return r.fn == META_TEXTOUT && r.extra < texts_.size() ? texts_[r.extra] : none;
}

const LogFont& MetaRecords::font(const MetaRecord& r) const {
    static const LogFont none;
    return r.fn == META_CREATEFONTINDIRECT && r.extra < fonts_.size() ? fonts_[r.extra] : none;
}

// The record is pushed before its parameters, so that `first` is the table size before the insert,
// which is where the parameters will start. `p` must not point into this object's own parameter
// table, as the insert may move it.
void MetaRecords::add(uint16_t fn, const int32_t* p, size_t n) {
    recs_.push_back(MetaRecord{fn, static_cast<uint32_t>(params_.size()), static_cast<uint32_t>(n), 0});
    params_.insert(params_.end(), p, p + n);
}

// `count` is in coordinates, not points: three points give a count of 6, stored as x0, y0, x1, y1,
// x2, y2. Readers halve it to get the points back.
void MetaRecords::addPoints(uint16_t fn, const Point* pts, size_t n) {
    recs_.push_back(MetaRecord{fn, static_cast<uint32_t>(params_.size()), static_cast<uint32_t>(2 * n), 0});
    const size_t at = params_.size();
    params_.resize(at + 2 * n);
    int32_t* out = params_.data() + at;
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = pts[i].x;
        out[2 * i + 1] = pts[i].y;
    }
}

// `extra` takes the size of the text table before the push and so is the index of the new text.
// The position is parameters 0 and 1, as for the other positioned records.
void MetaRecords::addText(int32_t x, int32_t y, std::string text) {
    recs_.push_back(MetaRecord{META_TEXTOUT, static_cast<uint32_t>(params_.size()), 2,
                               static_cast<uint32_t>(texts_.size())});
    params_.push_back(x);
    params_.push_back(y);
    texts_.push_back(std::move(text));
}

// A font record has no parameters, so `param` gives 0 for any index on it; the whole description
// is reached through `extra`.
void MetaRecords::addFont(const LogFont& f) {
    recs_.push_back(MetaRecord{META_CREATEFONTINDIRECT, static_cast<uint32_t>(params_.size()), 0,
                               static_cast<uint32_t>(fonts_.size())});
    fonts_.push_back(f);
}

// The four tables are emptied together because records hold offsets into the other three. Clearing
// a vector keeps its capacity, which is what makes recycled tables worth having.
void MetaRecords::clear() {
    recs_.clear();
    params_.clear();
    texts_.clear();
    fonts_.clear();
}

void MetaRecords::reserve(size_t records, size_t params) {
    recs_.reserve(records);
    params_.reserve(params);
}

namespace {

// Size of the last picture recorded: a new recording starts with that much
// room, as the same picture is usually drawn again.
struct SizeHint {
    size_t records = 1024;
    size_t params = 2048;
};
SizeHint& sizeHint() {
    static SizeHint h;
    return h;
}

// Tables of deleted pictures, ready for the next recordings (their pages are
// already mapped): the two largest are kept. Never destroyed: a picture
// deleted by a static's destructor at exit still finds it.
std::vector<std::shared_ptr<MetaRecords>>& spareTables() {
    static auto* const spares = new std::vector<std::shared_ptr<MetaRecords>>;
    return *spares;
}
constexpr size_t kSpareTables = 2;

}  // namespace

std::shared_ptr<MetaRecords> newRecordTables() {
    auto& spares = spareTables();
    if (!spares.empty()) {
        auto largest = std::max_element(spares.begin(), spares.end(), [](const auto& a, const auto& b) {
            return a->recordRoom() < b->recordRoom();
        });
        // The move leaves a null pointer in the list, so the entry must be erased before anything
        // compares the spares again: the comparison dereferences each of them.
        std::shared_ptr<MetaRecords> t = std::move(*largest);
        spares.erase(largest);
        return t;
    }
    // Only fresh tables use the size hint; recycled ones come back with the room they already had.
    auto t = std::make_shared<MetaRecords>();
    t->reserve(sizeHint().records, sizeHint().params);
    return t;
}

// The caller has to move its pointer in. A copy kept by the caller would raise the use count to 2,
// and the tables would then be left alone instead of being kept.
void recycleRecordTables(std::shared_ptr<MetaRecords> tables) {
    if (!tables || tables.use_count() != 1) return;  // still being played
    tables->clear();
    auto& spares = spareTables();
    // The list may briefly hold one entry too many. With room for 5000 and 2000 records kept and a
    // table of 3000 arriving, the one of 2000 is dropped.
    spares.push_back(std::move(tables));
    if (spares.size() > kSpareTables) {
        auto smallest = std::min_element(spares.begin(), spares.end(), [](const auto& a, const auto& b) {
            return a->recordRoom() < b->recordRoom();
        });
        spares.erase(smallest);
    }
}

// For a recorded picture the hint is read from `records` before the pointer is moved into the
// object, so `records` must not be null then. The hint never falls below 1024 records and 2048
// parameters, however small the picture was.
HMETAFILE addMetaFile(std::shared_ptr<MetaRecords> records, bool recorded) {
    if (recorded)
        sizeHint() = SizeHint{std::max<size_t>(records->size(), 1024), std::max<size_t>(records->paramCount(), 2048)};
    Object o;
    o.type = OBJ_METAFILE;
    o.records = std::move(records);
    return addObject(std::move(o));
}

}  // namespace detail

namespace {

// Returns a borrowed pointer that does not keep the tables alive, so it must not be used after the
// metafile is deleted. Null stands for an unknown handle, or one of another kind.
const MetaRecords* recordsOf(HMETAFILE h) {
    Object* o = object(h);
    return (o && o->type == OBJ_METAFILE && o->records) ? o->records.get() : nullptr;
}

// ---- WMF words ----

uint16_t w16(int32_t v) { return static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768, 32767))); }

// Collects the records as 16-bit words, each with its size in front, and tracks the largest for
// the file header.
class WordWriter {
public:
    void add(uint16_t fn, const std::vector<uint16_t>& params) {
        // The size counts words and includes the three in front of the parameters: two for the
        // size itself, low word first, and one for the function. A LineTo with its two parameters
        // has size 5.
        const uint32_t size = 3 + static_cast<uint32_t>(params.size());
        words.push_back(static_cast<uint16_t>(size & 0xFFFF));
        words.push_back(static_cast<uint16_t>(size >> 16));
        words.push_back(fn);
        words.insert(words.end(), params.begin(), params.end());
        maxRecord = std::max(maxRecord, size);
    }
    std::vector<uint16_t> words;
    // Starts at 3, the size of a record without parameters such as the end record.
    uint32_t maxRecord = 3;
};

// Packs bytes two to a word, the first in the low half: "AB" becomes 0x4241. An odd length gets a
// zero byte at the end, and a non-zero `fixedLen` pads or cuts the text to exactly that many
// bytes.
void addBytes(std::vector<uint16_t>& out, const std::string& bytes, size_t fixedLen = 0) {
    std::string b = bytes;
    if (fixedLen) b.resize(fixedLen, '\0');
    if (b.size() % 2) b.push_back('\0');
    for (size_t i = 0; i < b.size(); i += 2)
        out.push_back(static_cast<uint16_t>(static_cast<uint8_t>(b[i]) | (static_cast<uint8_t>(b[i + 1]) << 8)));
}

// Text goes into the file in the Arabic code page; fonts that ask for the
// drawings' own Arabic set (179) are written with the standard Arabic set
// (178) so that other programs decode the text.
int fileCharSet(int charSet) { return charSet == 179 ? 178 : charSet; }

// Turns a record from call order into the file's order, which for most drawing and mapping calls
// is reversed: LineTo(10, 20) is written as 20, 10. `parse` undoes each of these layouts, so a
// change here needs the same change there.
std::vector<uint16_t> paramsOf(const MetaRecords& recs, const MetaRecord& r) {
    auto at = [&](size_t i) { return recs.param(r, i); };
    switch (r.fn) {
        case META_SETBKCOLOR:
        case META_SETTEXTCOLOR: {
            // Colours are split into two words without clamping, as `w16` would destroy any value
            // above 32767.
            const uint32_t c = static_cast<uint32_t>(at(0));
            return {static_cast<uint16_t>(c & 0xFFFF), static_cast<uint16_t>(c >> 16)};
        }
        case META_SETBKMODE:
        case META_SETMAPMODE:
        case META_SETROP2:
        case META_SETPOLYFILLMODE:
        case META_SETTEXTALIGN:
        case META_SELECTOBJECT:
        case META_DELETEOBJECT:
        case META_RESTOREDC: return {w16(at(0))};
        case META_SETWINDOWORG:
        case META_SETWINDOWEXT:
        case META_SETVIEWPORTORG:
        case META_SETVIEWPORTEXT:
        case META_MOVETO:
        case META_LINETO: return {w16(at(1)), w16(at(0))};
        case META_RECTANGLE:
        case META_ELLIPSE: return {w16(at(3)), w16(at(2)), w16(at(1)), w16(at(0))};
        case META_ARC:
        case META_CHORD:
        case META_PIE:
            return {w16(at(7)), w16(at(6)), w16(at(5)), w16(at(4)), w16(at(3)), w16(at(2)), w16(at(1)), w16(at(0))};
        case META_POLYGON:
        case META_POLYLINE: {
            std::vector<uint16_t> out;
            out.reserve(1 + r.count);
            out.push_back(w16(static_cast<int32_t>(r.count / 2)));
            const int32_t* p = recs.params(r);
            // Points are the exception to the reversed order: they stay x before y, after a word
            // with their number.
            for (uint32_t i = 0; i < r.count; ++i) out.push_back(w16(p[i]));
            return out;
        }
        case META_TEXTOUT: {
            // The length word counts code page bytes, not UTF-8 bytes, and leaves out the padding
            // byte. The code page has one byte per character, so cutting at 32000 cannot split
            // one. The position follows the text, y first.
            std::string bytes = plat::utf8ToCp1256(recs.text(r));
            if (bytes.size() > 32000) bytes.resize(32000);
            std::vector<uint16_t> out{static_cast<uint16_t>(bytes.size())};
            addBytes(out, bytes);
            out.push_back(w16(at(1)));
            out.push_back(w16(at(0)));
            return out;
        }
        case META_CREATEPENINDIRECT: {
            const uint32_t c = static_cast<uint32_t>(at(2));
            // The width is stored in the file as a point; the pen's width goes into its x and the
            // third word, its y, is 0.
            return {w16(at(0)), w16(at(1)), 0, static_cast<uint16_t>(c & 0xFFFF), static_cast<uint16_t>(c >> 16)};
        }
        case META_CREATEBRUSHINDIRECT: {
            const uint32_t c = static_cast<uint32_t>(at(1));
            return {w16(at(0)), static_cast<uint16_t>(c & 0xFFFF), static_cast<uint16_t>(c >> 16), w16(at(2))};
        }
        case META_CREATEFONTINDIRECT: {
            const LogFont& f = recs.font(r);
            auto b = [](int v) { return static_cast<uint16_t>(v & 0xFF); };
            // Nine words of numbers and packed byte pairs come before the face name. With the 16
            // words of the name the parameters are always 25 words long.
            std::vector<uint16_t> out{w16(f.height), w16(f.width), w16(f.escapement), w16(f.orientation),
                                      w16(f.weight),
                                      static_cast<uint16_t>(b(f.italic ? 1 : 0) | (b(f.underline ? 1 : 0) << 8)),
                                      static_cast<uint16_t>(b(f.strikeOut ? 1 : 0) | (b(fileCharSet(f.charSet)) << 8)),
                                      static_cast<uint16_t>(b(f.outPrecision) | (b(f.clipPrecision) << 8)),
                                      static_cast<uint16_t>(b(f.quality) | (b(f.pitchAndFamily) << 8))};
            std::string face = plat::utf8ToCp1256(f.faceName);
            // A face name is cut to 31 bytes so that the field of 32 always ends in a zero byte.
            if (face.size() > 31) face.resize(31);
            addBytes(out, face, 32);
            return out;
        }
        default: return {};
    }
}

// Tells which records carry points that can widen the picture's frame. Window and viewport records
// hold pairs too, but those describe the mapping and not something drawn.
bool isPositioned(uint16_t fn) {
    switch (fn) {
        case META_MOVETO:
        case META_LINETO:
        case META_RECTANGLE:
        case META_ELLIPSE:
        case META_ARC:
        case META_CHORD:
        case META_PIE:
        case META_POLYGON:
        case META_POLYLINE:
        case META_TEXTOUT: return true;
        default: return false;
    }
}

// Picture frame: the recorded window, else the points drawn.
Rect frameOf(const MetaRecords& recs) {
    // The first origin and the first extent count; later ones may belong to a mapping changed in
    // the middle of the picture.
    const MetaRecord* org = nullptr;
    const MetaRecord* ext = nullptr;
    for (const auto& r : recs) {
        if (r.fn == META_SETWINDOWORG && !org) org = &r;
        if (r.fn == META_SETWINDOWEXT && !ext) ext = &r;
    }
    if (ext && ext->count >= 2) {
        const int ox = org && org->count >= 2 ? recs.param(*org, 0) : 0;
        const int oy = org && org->count >= 2 ? recs.param(*org, 1) : 0;
        const int ex = recs.param(*ext, 0), ey = recs.param(*ext, 1);
        // Extents may be negative, so the corners are sorted: origin (0, 100) with extent (200,
        // -100) gives left 0, top 0, right 200, bottom 100. Without a recorded origin, (0, 0) is
        // taken.
        return Rect{std::min(ox, ox + ex), std::min(oy, oy + ey), std::max(ox, ox + ex), std::max(oy, oy + ey)};
    }
    // The box starts inside out so that the first point sets all four sides. If it is still inside
    // out after the loop, no point was found and a frame of one unit is returned.
    Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const auto& r : recs) {
        if (!isPositioned(r.fn)) continue;
        // For arcs, chords and pies only the first four values, the bounding rectangle, count. The
        // other four give the start and end directions and may lie far outside the picture.
        const size_t n = r.fn == META_ARC || r.fn == META_CHORD || r.fn == META_PIE ? 4 : r.count;
        const int32_t* p = recs.params(r);
        for (size_t i = 0; i + 1 < n + 1 && i + 1 < r.count; i += 2) {
            box.left = std::min(box.left, p[i]);
            box.right = std::max(box.right, p[i]);
            box.top = std::min(box.top, p[i + 1]);
            box.bottom = std::max(box.bottom, p[i + 1]);
        }
    }
    if (box.left > box.right) return Rect{0, 0, 1, 1};
    return box;
}

// Builds the file in two passes over the records: one simulates the object slots to find how many
// a reader needs, the other writes the words. The header comes after both because it holds the
// results, but it goes in front of the records.
std::vector<uint8_t> toBytes(const MetaRecords& recs, bool placeable) {
    WordWriter w;
    uint16_t maxObjects = 0;
    {
        // Object slots as a reader allocates them: the lowest free one.
        std::vector<bool> used;
        for (const auto& r : recs) {
            if (r.fn == META_CREATEPENINDIRECT || r.fn == META_CREATEBRUSHINDIRECT ||
                r.fn == META_CREATEFONTINDIRECT) {
                size_t s = 0;
                while (s < used.size() && used[s]) ++s;
                // A slot is added only when all are taken, so the final size of `used` is the
                // largest number of objects alive at once. Create, create, delete 0, create needs
                // two slots, not three.
                if (s == used.size()) used.push_back(true);
                used[s] = true;
            } else if (r.fn == META_DELETEOBJECT && r.count > 0 && recs.param(r, 0) >= 0 &&
                       recs.param(r, 0) < static_cast<int>(used.size())) {
                used[recs.param(r, 0)] = false;
            }
            maxObjects = static_cast<uint16_t>(std::max<size_t>(maxObjects, used.size()));
        }
    }
    for (const auto& r : recs) {
        // An end record among the recorded ones would stop a reader early, so it is left out and
        // exactly one is written after the loop.
        if (r.fn == META_EOF) continue;
        w.add(r.fn, paramsOf(recs, r));
    }
    w.add(META_EOF, {});

    std::vector<uint16_t> out;
    if (placeable) {
        const Rect b = frameOf(recs);
        // A span of 6000 units gives 1000 units per inch. The lower clamp keeps spans under 6 from
        // giving 0 units per inch.
        const int span = std::max(b.right - b.left, b.bottom - b.top);
        // About six inches across the larger side.
        const uint16_t inch = static_cast<uint16_t>(std::clamp(span / 6, 1, 32767));
        std::vector<uint16_t> h{0xCDD7, 0x9AC6, 0, w16(b.left), w16(b.top), w16(b.right), w16(b.bottom), inch, 0, 0};
        // The checksum is the XOR of the ten words before it, so it must be computed after all of
        // them are filled in. With it the placeable header is 11 words, the 22 bytes that `parse`
        // skips.
        uint16_t sum = 0;
        for (uint16_t v : h) sum ^= v;
        h.push_back(sum);
        out.insert(out.end(), h.begin(), h.end());
    }
    // The total counts the nine words of the standard header and the records, but not the
    // placeable header. A picture without records has 9 + 3 = 12 words.
    const uint32_t total = 9 + static_cast<uint32_t>(w.words.size());
    std::vector<uint16_t> head{1, 9, 0x0300, static_cast<uint16_t>(total & 0xFFFF), static_cast<uint16_t>(total >> 16),
                               maxObjects, static_cast<uint16_t>(w.maxRecord & 0xFFFF),
                               static_cast<uint16_t>(w.maxRecord >> 16), 0};
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), w.words.begin(), w.words.end());
    std::vector<uint8_t> bytes;
    bytes.reserve(out.size() * 2);
    // Bytes are written low half first by hand, so the result does not depend on the byte order of
    // the machine.
    for (uint16_t v : out) {
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    return bytes;
}

// ---- reading ----

bool parse(const std::vector<uint8_t>& bytes, MetaRecords& out) {
    size_t pos = 0;
    const size_t n = bytes.size();
    // These readers do not check bounds; each use must come after a test against `n` or through
    // `need`.
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)); };
    auto i16 = [&](size_t at) { return static_cast<int32_t>(static_cast<int16_t>(u16(at))); };
    auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at)) | (static_cast<uint32_t>(u16(at + 2)) << 16); };
    // The length is tested first because `u32` reads four bytes unchecked. The placeable header is
    // only skipped: neither its checksum nor its frame is looked at.
    if (n >= 22 && u32(0) == 0x9AC6CDD7u) pos = 22;
    if (n < pos + 18) return false;
    // Of the standard header only the type and the header size are checked. The total and largest
    // record sizes are ignored, as the loop goes by the size of each record.
    const uint16_t type = u16(pos), headerSize = u16(pos + 2);
    if ((type != 1 && type != 2) || headerSize != 9) return false;
    pos += 18;
    std::vector<int32_t> p;
    std::string text;
    LogFont font;
    while (true) {
        if (pos + 6 > n) return false;  // no end record
        const uint32_t size = u32(pos);
        const uint16_t fn = u16(pos + 4);
        // The size includes its own three words, so a smaller one is damage, and 0 would keep the
        // loop in place forever. Dividing the remaining bytes, rather than doubling the size,
        // avoids an overflow with a huge size.
        if (size < 3 || size > (n - pos) / 2) return false;
        const size_t pw = pos + 6;                 // first parameter
        // With `size` at least 3 this cannot wrap. `need` compares against it before a case reads
        // its parameters.
        const size_t np = size - 3;                // parameter words
        auto P = [&](size_t k) { return i16(pw + 2 * k); };
        auto need = [&](size_t k) { return np >= k; };
        p.clear();
        bool known = true;
        switch (fn) {
            case META_EOF: return true;
            case META_SAVEDC: break;
            case META_SETBKCOLOR:
            case META_SETTEXTCOLOR:
                if (!need(2)) return false;
                p = {static_cast<int32_t>(u32(pw))};
                break;
            case META_SETBKMODE:
            case META_SETMAPMODE:
            case META_SETROP2:
            case META_SETPOLYFILLMODE:
            case META_SELECTOBJECT:
            case META_DELETEOBJECT:
            case META_RESTOREDC:
                if (!need(1)) return false;
                p = {P(0)};
                break;
            case META_SETTEXTALIGN:
                if (!need(1)) return false;
                // Read unsigned because these are flag bits; the signed reader would extend a set
                // top bit through the upper half.
                p = {static_cast<int32_t>(u16(pw))};
                break;
            case META_SETWINDOWORG:
            case META_SETWINDOWEXT:
            case META_SETVIEWPORTORG:
            case META_SETVIEWPORTEXT:
            case META_MOVETO:
            case META_LINETO:
                if (!need(2)) return false;
                // The file has y first; swapping here restores the call order that `MetaRecords`
                // promises and playback relies on.
                p = {P(1), P(0)};
                break;
            case META_RECTANGLE:
            case META_ELLIPSE:
                if (!need(4)) return false;
                p = {P(3), P(2), P(1), P(0)};
                break;
            case META_ARC:
            case META_CHORD:
            case META_PIE:
                if (!need(8)) return false;
                p = {P(7), P(6), P(5), P(4), P(3), P(2), P(1), P(0)};
                break;
            case META_POLYGON:
            case META_POLYLINE: {
                if (!need(1)) return false;
                const int32_t count = P(0);
                // A point count above 32767 reads as negative and is rejected. Three points need 1
                // + 6 = 7 words.
                if (count < 0 || !need(1 + 2 * static_cast<size_t>(count))) return false;
                for (int32_t k = 0; k < 2 * count; ++k) p.push_back(P(1 + k));
                break;
            }
            case META_TEXTOUT: {
                if (!need(1)) return false;
                const size_t len = u16(pw);
                // The text is padded to whole words: 5 bytes take 3 words, so y is word 4, x is
                // word 5, and 6 words are needed in all.
                const size_t words = (len + 1) / 2;
                if (!need(1 + words + 2)) return false;
                const std::string bytesOfText(reinterpret_cast<const char*>(&bytes[pw + 2]), len);
                text = plat::cp1256ToUtf8(bytesOfText);
                p = {P(1 + words + 1), P(1 + words)};
                break;
            }
            case META_CREATEPENINDIRECT:
                if (!need(5)) return false;
                // Word 2, the y part of the width, is skipped; the colour starts at word 3, which
                // is byte 6.
                p = {P(0), P(1), static_cast<int32_t>(u32(pw + 6))};
                break;
            case META_CREATEBRUSHINDIRECT:
                if (!need(4)) return false;
                p = {P(0), static_cast<int32_t>(u32(pw + 2)), P(3)};
                break;
            case META_CREATEFONTINDIRECT: {
                if (!need(9)) return false;
                font = LogFont{};
                LogFont& f = font;
                f.height = P(0);
                f.width = P(1);
                f.escapement = P(2);
                f.orientation = P(3);
                f.weight = P(4);
                // From here the fields are single bytes, so they are addressed by byte: five words
                // of numbers come first, which puts the italic flag at byte 10 and the face name
                // at byte 18.
                f.italic = bytes[pw + 10] != 0;
                f.underline = bytes[pw + 11] != 0;
                f.strikeOut = bytes[pw + 12] != 0;
                f.charSet = bytes[pw + 13];
                f.outPrecision = bytes[pw + 14];
                f.clipPrecision = bytes[pw + 15];
                f.quality = bytes[pw + 16];
                f.pitchAndFamily = bytes[pw + 17];
                std::string face;
                // The name ends at a zero byte, at the end of the record or after 32 bytes,
                // whichever comes first, so a shorter name field than the one `paramsOf` writes is
                // accepted.
                for (size_t k = pw + 18; k < pw + 2 * np && bytes[k] != 0 && face.size() < 32; ++k)
                    face.push_back(static_cast<char>(bytes[k]));
                f.faceName = plat::cp1256ToUtf8(face);
                break;
            }
            default: known = false; break;
        }
        // Records this layer does not draw are passed over.
        if (known) {
            // Moving `text` away is fine because the next text record assigns it anew before it is
            // used.
            if (fn == META_TEXTOUT) out.addText(p[0], p[1], std::move(text));
            else if (fn == META_CREATEFONTINDIRECT) out.addFont(font);
            else out.add(fn, p.data(), p.size());
        }
        // Advances by the stated size and not by what the case read, so extra words at the end of
        // a record are skipped.
        pos += static_cast<size_t>(size) * 2;
    }
}

}  // namespace

namespace detail {

// Turns any standard exception, from building the bytes or from writing them, into false, so
// callers need no handler of their own.
bool writeWmfFile(const MetaRecords& recs, const std::string& path) {
    try {
        // the standard header first, no placeable header: the file as the recorder writes it
        const std::vector<uint8_t> bytes = toBytes(recs, false);
        plat::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace detail

// Replays the records through the public drawing functions, in order, on whatever context is
// given. Objects the picture creates get real handles, kept in a table by slot. Mapping and
// current position are not put back afterwards; selected objects, colours and modes are.
bool PlayMetaFile(HDC hdc, HMETAFILE hmf) {
    Dc* d = dc(hdc);
    Object* o = object(hmf);
    if (!d || !o || o->type != OBJ_METAFILE || !o->records) return false;
    // Held while playing, so that the picture outlives its own deletion.
    const std::shared_ptr<const MetaRecords> hold = o->records;
    const MetaRecords& recs = *hold;
    std::vector<Point> pts;
    const HGDIOBJ oldPen = d->st.pen, oldBrush = d->st.brush, oldFont = d->st.font;
    // A full copy, as the live state changes with nearly every record played.
    const DcState before = d->st;
    std::vector<HGDIOBJ> table;
    // Takes the lowest free slot, since select and delete records name objects by slot number:
    // after slots 0, 1 and 2 are filled and 1 is deleted, the next object must become 1. `toBytes`
    // counts by the same rule.
    auto put = [&](HGDIOBJ h) {
        size_t s = 0;
        while (s < table.size() && table[s]) ++s;
        if (s == table.size()) table.push_back(0);
        table[s] = h;
    };
    // Gives 0 for a slot that is free, negative or past the table, so that a select or delete of
    // it is passed over.
    auto slot = [&](const MetaRecord& r) -> HGDIOBJ {
        const int32_t s = recs.param(r, 0);
        if (r.count == 0 || s < 0 || s >= static_cast<int>(table.size())) return 0;
        return table[s];
    };
    for (const MetaRecord& r : recs) {
        auto at = [&](size_t i) { return recs.param(r, i); };
        switch (r.fn) {
            case META_SAVEDC: SaveDC(hdc); break;
            case META_RESTOREDC: RestoreDC(hdc, at(0)); break;
            case META_SETBKCOLOR: SetBkColor(hdc, static_cast<COLORREF>(at(0))); break;
            case META_SETTEXTCOLOR: SetTextColor(hdc, static_cast<COLORREF>(at(0))); break;
            case META_SETBKMODE: SetBkMode(hdc, at(0)); break;
            case META_SETMAPMODE: SetMapMode(hdc, at(0)); break;
            case META_SETROP2: SetROP2(hdc, at(0)); break;
            case META_SETPOLYFILLMODE: SetPolyFillMode(hdc, at(0)); break;
            case META_SETTEXTALIGN: SetTextAlign(hdc, static_cast<uint32_t>(at(0))); break;
            case META_SETWINDOWORG: SetWindowOrgEx(hdc, at(0), at(1)); break;
            case META_SETWINDOWEXT: SetWindowExtEx(hdc, at(0), at(1)); break;
            case META_SETVIEWPORTORG: SetViewportOrgEx(hdc, at(0), at(1)); break;
            case META_SETVIEWPORTEXT: SetViewportExtEx(hdc, at(0), at(1)); break;
            case META_MOVETO: MoveToEx(hdc, at(0), at(1)); break;
            case META_LINETO: LineTo(hdc, at(0), at(1)); break;
            case META_RECTANGLE: Rectangle(hdc, at(0), at(1), at(2), at(3)); break;
            case META_ELLIPSE: Ellipse(hdc, at(0), at(1), at(2), at(3)); break;
            case META_ARC: Arc(hdc, at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)); break;
            case META_CHORD: Chord(hdc, at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)); break;
            case META_PIE: Pie(hdc, at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)); break;
            case META_POLYGON:
            case META_POLYLINE: {
                const int32_t* p = recs.params(r);
                // `pts` is shared by all records, so its memory is reused from one polygon to the
                // next.
                pts.resize(r.count / 2);
                for (size_t i = 0; i < pts.size(); ++i) pts[i] = Point{p[2 * i], p[2 * i + 1]};
                if (r.fn == META_POLYGON)
                    Polygon(hdc, pts.data(), static_cast<int>(pts.size()));
                else
                    Polyline(hdc, pts.data(), static_cast<int>(pts.size()));
                break;
            }
            case META_TEXTOUT: TextOut(hdc, at(0), at(1), recs.text(r)); break;
            case META_CREATEPENINDIRECT: put(CreatePen(at(0), at(1), static_cast<COLORREF>(at(2)))); break;
            case META_CREATEBRUSHINDIRECT:
                put(CreateBrushIndirect(at(0), static_cast<COLORREF>(at(1)), at(2)));
                break;
            case META_CREATEFONTINDIRECT: put(CreateFontIndirect(recs.font(r))); break;
            case META_SELECTOBJECT:
                if (HGDIOBJ h = slot(r)) SelectObject(hdc, h);
                break;
            case META_DELETEOBJECT:
                if (HGDIOBJ h = slot(r)) {
                    DeleteObject(h);
                    // Marks the slot as free for the next object and keeps the clean-up at the end
                    // from deleting the same handle again.
                    table[recs.param(r, 0)] = 0;
                }
                break;
            default: break;
        }
    }
    // The context gets its own objects back; what the picture made goes.
    if (object(oldPen)) SelectObject(hdc, oldPen);
    // The old objects are selected before the picture's are deleted, because an object still
    // selected would only be marked and go later. The lookup skips an old object that no longer
    // exists.
    if (object(oldBrush)) SelectObject(hdc, oldBrush);
    if (object(oldFont)) SelectObject(hdc, oldFont);
    for (HGDIOBJ h : table)
        if (h) DeleteObject(h);
    // and its colours and text modes: a picture's red text does not colour what comes after it
    if (const Dc* after = dc(hdc)) {
        // The state is copied so that all comparisons see the values the picture left, whatever
        // the setters change meanwhile. Only attributes that differ are set again.
        const DcState now = after->st;
        if (now.textColor != before.textColor) SetTextColor(hdc, before.textColor);
        if (now.bkColor != before.bkColor) SetBkColor(hdc, before.bkColor);
        if (now.bkMode != before.bkMode) SetBkMode(hdc, before.bkMode);
        if (now.textAlign != before.textAlign) SetTextAlign(hdc, before.textAlign);
        if (now.rop2 != before.rop2) SetROP2(hdc, before.rop2);
        if (now.polyFill != before.polyFill) SetPolyFillMode(hdc, before.polyFill);
    }
    return true;
}

// The check keeps this function from deleting a pen or another object whose handle is passed by
// mistake.
bool DeleteMetaFile(HMETAFILE hmf) {
    if (!recordsOf(hmf)) return false;
    return DeleteObject(hmf);
}

int RecordedCount(HDC hdc) {
    const Dc* d = dc(hdc);
    return d && d->rec && d->rec->records ? static_cast<int>(d->rec->records->size()) : -1;
}

// Gives -1 for a handle that is no metafile, which keeps it apart from an empty picture with 0
// records.
int MetaFileRecordCount(HMETAFILE hmf) {
    const auto* r = recordsOf(hmf);
    return r ? static_cast<int>(r->size()) : -1;
}

// The result is a deep copy and stays valid after the metafile is deleted. Text and font are left
// at their defaults except in text and font records. A handle that is no metafile gives an empty
// list.
std::vector<MetaCall> EnumMetaFile(HMETAFILE hmf) {
    std::vector<MetaCall> out;
    if (const auto* r = recordsOf(hmf)) {
        out.reserve(r->size());
        for (const auto& rec : *r) out.push_back(MetaCall{rec.fn, r->paramList(rec), r->text(rec), r->font(rec)});
    }
    return out;
}

// Names follow the drawing calls without their "Ex" or "Indirect" endings; an unknown number gives
// "Record" rather than an empty string.
std::string MetaFunctionName(uint16_t function) {
    switch (function) {
        case META_EOF: return "EOF";
        case META_SAVEDC: return "SaveDC";
        case META_SETBKMODE: return "SetBkMode";
        case META_SETMAPMODE: return "SetMapMode";
        case META_SETROP2: return "SetROP2";
        case META_SETPOLYFILLMODE: return "SetPolyFillMode";
        case META_RESTOREDC: return "RestoreDC";
        case META_SELECTOBJECT: return "SelectObject";
        case META_SETTEXTALIGN: return "SetTextAlign";
        case META_DELETEOBJECT: return "DeleteObject";
        case META_SETBKCOLOR: return "SetBkColor";
        case META_SETTEXTCOLOR: return "SetTextColor";
        case META_SETWINDOWORG: return "SetWindowOrg";
        case META_SETWINDOWEXT: return "SetWindowExt";
        case META_SETVIEWPORTORG: return "SetViewportOrg";
        case META_SETVIEWPORTEXT: return "SetViewportExt";
        case META_LINETO: return "LineTo";
        case META_MOVETO: return "MoveTo";
        case META_CREATEPENINDIRECT: return "CreatePen";
        case META_CREATEFONTINDIRECT: return "CreateFont";
        case META_CREATEBRUSHINDIRECT: return "CreateBrush";
        case META_POLYGON: return "Polygon";
        case META_POLYLINE: return "Polyline";
        case META_ELLIPSE: return "Ellipse";
        case META_RECTANGLE: return "Rectangle";
        case META_TEXTOUT: return "TextOut";
        case META_ARC: return "Arc";
        case META_PIE: return "Pie";
        case META_CHORD: return "Chord";
        default: return "Record";
    }
}

std::vector<uint8_t> GetMetaFileBits(HMETAFILE hmf, bool placeable) {
    const auto* r = recordsOf(hmf);
    // Empty bytes mean a wrong handle: even a picture without records yields a header and an end
    // record.
    if (!r) return {};
    return toBytes(*r, placeable);
}

HMETAFILE SetMetaFileBits(const std::vector<uint8_t>& bytes) {
    // The tables become a metafile only after the whole input has been read, so damaged bytes
    // leave no handle behind. The picture is not marked as recorded, and the size hint for new
    // recordings stays as it was.
    auto recs = std::make_shared<MetaRecords>();
    if (!parse(bytes, *recs)) return 0;
    return addMetaFile(std::move(recs));
}

bool WriteMetaFile(HMETAFILE hmf, const std::string& path) {
    const auto* r = recordsOf(hmf);
    return r && writeWmfFile(*r, path);
}

// A read error and damaged content both end as 0, so the caller cannot tell them apart.
HMETAFILE GetMetaFile(const std::string& path) {
    try {
        const std::string data = plat::readWholeFile(path);
        return SetMetaFileBits(std::vector<uint8_t>(data.begin(), data.end()));
    } catch (const std::exception&) {
        return 0;
    }
}

bool SetClipboardMetaFile(HMETAFILE hmf, int cx, int cy) {
    const auto* r = recordsOf(hmf);
    // There is no clipboard without a running GUI application, and a zero extent would leave
    // nothing to scale by.
    if (!r || !qGuiApp || cx == 0 || cy == 0) return false;
    // A picture of at most 1600 pixels across, in the picture's aspect ratio.
    const double ax = std::abs(static_cast<double>(cx)), ay = std::abs(static_cast<double>(cy));
    // Pictures are only made smaller, never larger: for 3200 x -1600 the factor is 0.5 and the
    // image 1600 x 800. The minimum of one pixel keeps a very thin picture from getting an empty
    // image.
    const double f = std::min(1.0, 1600.0 / std::max(ax, ay));
    QImage image(std::max(1, static_cast<int>(ax * f)), std::max(1, static_cast<int>(ay * f)), QImage::Format_RGB32);
    image.fill(Qt::white);
    HDC hdc = CreateImageDC(&image);
    SetMapMode(hdc, MM_ANISOTROPIC);
    // The extents go in with their signs, while the viewport is always positive, so a negative
    // `cy` turns the y axis up. The mode is set first, as GDI lets extents be chosen only in the
    // scalable modes.
    SetWindowExtEx(hdc, cx, cy);
    SetViewportExtEx(hdc, image.width(), image.height());
    PlayMetaFile(hdc, hmf);
    // The context goes before the image is handed on, so that no painter is still active on it
    // when it is copied.
    DeleteDC(hdc);
    const std::vector<uint8_t> bytes = toBytes(*r, true);
    auto* mime = new QMimeData;
    mime->setImageData(image);
    const QByteArray wmf(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    // The same bytes are offered under two type names, for programs that look for either one.
    mime->setData("image/x-wmf", wmf);
    mime->setData("image/wmf", wmf);
    // The clipboard takes ownership of `mime`, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

}  // namespace gdi
