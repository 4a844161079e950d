/*
 * Turns RTF bytes into the blocks, formats and lists of a QTextDocument in one forward pass. The
 * main loop keeps a stack of groups; control words change the character state or destination of
 * the top group, while characters, hex bytes and Unicode escapes go to the place that destination
 * names. Body text gathers as runs until \par or the end of the document, when the paragraph is
 * inserted with its block format and list. Paragraph properties sit outside the stack, so a
 * closing brace does not restore them. Fonts, colours and lists are looked up as they stand at
 * that moment, so their tables have to come first.
 */
#include "common/rtf/rtf.h"

#include <QColor>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/vb_error.h"

namespace rtf {
namespace {

// Windows-1252 bytes 0x80..0x9F (the rest is Latin-1).
const char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Where the text and control words of a group go. A nested group starts with its parent's value
// and closing it brings the parent's back. Apart from Text, FontTable and ColourTable the values
// drop their text; the list ones still act on control words.
enum class Dest { Text, FontTable, ColourTable, Skip, ListTable, ListOverride, ParaNumber };

// Levels and number formats are not kept: Number is inserted as a decimal list whatever format the
// file names, Bullet as a disc.
enum class ListKind { None, Bullet, Number };

// Copied at every opening brace and dropped at the closing one, which is how formatting ends with
// its group. The defaults are also what \plain returns to, with the \deff font put in afterwards.
struct CharState {
    int font = 0;
    double size = 12;  // points
    bool bold = false, italic = false, underline = false, strike = false, protect = false;
    int fg = 0, bg = 0;  // colour table indices, 0 = automatic
    // Right-to-left runs take the associated properties (\ab, \ai, \afs, \af) where given.
    bool rtl = false;
    // Not the same as !rtl: a run with neither word has no stated direction, and
    // markLeftToRightRuns leaves it alone.
    bool ltr = false;  // a run stated left to right (\ltrch)
    // -1 means the associated property was not given, so the plain one holds; 0 is a stated "off".
    int abold = -1, aitalic = -1, afont = -1;
    double asize = 0;
    // Example: \rtlch\b\ab0 is not bold, \rtlch\b is bold through the plain property, and
    // \ltrch\b\ab0 is bold because \ab counts in right-to-left runs only.
    bool effBold() const { return rtl && abold >= 0 ? abold != 0 : bold; }
    bool effItalic() const { return rtl && aitalic >= 0 ? aitalic != 0 : italic; }
    int effFont() const { return rtl && afont >= 0 ? afont : font; }
    double effSize() const { return rtl && asize > 0 ? asize : size; }
};

// One instance serves the whole reading, outside the group stack, so a {\*\pn ...} group can set
// the list kind of the paragraph around it. It lasts over \par until \pard resets it. The lengths
// are twips as read.
struct ParaState {
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignAbsolute;
    // False until \ql, \qr, \qc or \qj; blockFormat then takes the side from the paragraph's
    // direction.
    bool alignSet = false;
    bool rtl = false;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    // Decides what a positive sl means: a multiple of the line (true) or a least height in twips
    // (false).
    bool slmult = false;
    ListKind list = ListKind::None;
};

// Deeper nesting than any writer makes: each level holds a copy of the
// character state.
constexpr int kMaxGroupDepth = 1000;
// Word writes parameters up to 32 bits; anything wider is cut to this.
constexpr long kMaxParameter = 1'000'000'000;

struct Group {
    CharState ch;
    Dest dest = Dest::Text;
    int uc = 1;
};

struct FontEntry {
    QString name;
    int charset = -1;  // -1: none given
};

// Neighbouring text of one format. Runs wait for the end of the paragraph because direction marks
// depend on the text of all of them.
struct Run {
    QString text;
    CharState ch;
};

// Good for one run() only: the tables, runs and paragraph state are not reset, so each reading
// makes a new Reader.
class Reader {
public:
    // Keeps references, so the bytes and the document must outlive the reader.
    Reader(const QByteArray& data, QTextDocument& doc) : data_(data), doc_(doc) {}

    void run() {
        // Also guarantees that the first byte is '{', so the loop below meets no text or closing
        // brace at depth 0.
        if (!isRtf(data_.left(5))) throw plat::VbError(plat::kErrDamagedFile, "الملف ليس مستند نص منسق (RTF)");
        doc_.clear();
        cursor_ = QTextCursor(&doc_);
        // One edit: the cursor's place is not laid out anew after every run.
        struct EditBlock {
            QTextCursor& c;
            explicit EditBlock(QTextCursor& cursor) : c(cursor) { c.beginEditBlock(); }
            // Being a destructor, it closes the edit block also when a damaged file makes the loop
            // throw.
            ~EditBlock() { c.endEditBlock(); }
        } edit(cursor_);
        // Base entry below the document's own group: groups_ holds depth + 1 entries, and g() has
        // something to return from the start.
        groups_.push_back(Group{});
        size_t i = 0;
        int depth = 0;
        bool closed = false;
        while (i < static_cast<size_t>(data_.size())) {
            const char c = data_[static_cast<int>(i)];
            if (c == '{') {
                if (depth >= kMaxGroupDepth)
                    throw plat::VbError(plat::kErrDamagedFile, "المجموعات في المستند متداخلة أكثر من اللازم");
                groups_.push_back(groups_.back());
                ++depth;
                ++i;
                pendingStar_ = false;
            } else if (c == '}') {
                // Must come before the pop: waiting bytes need the font of the group that is
                // closing.
                endGroup();
                --depth;
                ++i;
                if (depth == 0) {
                    // Leaves without popping, so the last flushParagraph still sees the character
                    // state of the document's group. Bytes after this brace are not read.
                    closed = true;
                    break;
                }
                if (groups_.size() < 2) throw plat::VbError(plat::kErrDamagedFile, "أقواس المجموعات في المستند غير متوازنة");
                groups_.pop_back();
            } else if (c == '\\') {
                i = controlWord(i);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                if (skipCount_ > 0) {
                    --skipCount_;
                } else {
                    plainChar(static_cast<unsigned char>(c));
                }
                ++i;
            }
        }
        // Reached too when a \bin length points past the end of the data.
        if (!closed) throw plat::VbError(plat::kErrDamagedFile, "المستند ينتهي داخل مجموعة لم تغلق");
        flushParagraph(true);
    }

private:
    const QByteArray& data_;
    QTextDocument& doc_;
    QTextCursor cursor_;
    std::vector<Group> groups_;
    std::map<int, FontEntry> fonts_;
    std::vector<QColor> colours_;  // index 0: the automatic colour
    int ansiCodepage_ = 1252;
    int defaultFont_ = 0;
    int skipCount_ = 0;
    // Set by \* and used up by the next control word, which becomes an optional destination; an
    // opening brace clears it.
    bool pendingStar_ = false;
    ParaState para_;
    std::vector<Run> runs_;
    bool firstBlock_ = true;
    bool opened_ = false;  // a paragraph begun (\pard) since the last \par
    // List of the previous paragraph, owned by the document; null when that paragraph was not a
    // list item.
    QTextList* currentList_ = nullptr;
    ListKind currentListKind_ = ListKind::None;
    // Font table entry being read.
    int tableFont_ = -1;
    QString tableFontName_;
    int tableCharset_ = -1;
    // Colour being read.
    int red_ = 0, green_ = 0, blue_ = 0;
    // Tells an empty entry (automatic colour) from a stated black, \red0\green0\blue0.
    bool colourSet_ = false;
    // List tables: list id -> kind of its first level; override index -> list id.
    std::map<long, ListKind> listKinds_;
    std::map<int, long> overrides_;
    long tableListId_ = 0;
    ListKind tableListKind_ = ListKind::None;
    // The first \listlevel of a list has been met; later levels are skipped.
    bool tableLevelSeen_ = false;
    int overrideLs_ = 0;
    long overrideId_ = 0;
    // Bytes from \'hh or above 0x7F, not yet decoded. They must be flushed before the font,
    // destination or paragraph changes.
    std::string pendingBytes_;

    Group& g() { return groups_.back(); }

    void endGroup() {
        flushBytes();
        Group& cur = g();
        // A font entry in braces of its own that ended without ';' is stored here. The parent test
        // leaves out the closing brace of the table itself, and an entry already stored at its ';'
        // has tableFont_ at -1.
        if (cur.dest == Dest::FontTable && tableFont_ >= 0 && groups_.size() >= 2 &&
            groups_[groups_.size() - 2].dest == Dest::FontTable) {
            storeFont();
        }
        if (cur.dest == Dest::ListTable && groups_.size() >= 2 && groups_[groups_.size() - 2].dest != Dest::ListTable) {
            // end of the whole table
        }
    }

    // Handles "Arial;" and "Arial ;" alike: trim, drop one ';', trim again. The fields are reset
    // so that the next entry does not inherit a name or character set.
    void storeFont() {
        QString name = tableFontName_.trimmed();
        if (name.endsWith(';')) name.chop(1);
        fonts_[tableFont_] = FontEntry{name.trimmed(), tableCharset_};
        tableFont_ = -1;
        tableFontName_.clear();
        tableCharset_ = -1;
    }

    // Code page for the bytes of a font. An unknown font, or a character set not listed here,
    // falls back to \ansicpg, or 1252 when the file gives none.
    int codepageOf(int font) const {
        auto it = fonts_.find(font);
        if (it != fonts_.end()) {
            switch (it->second.charset) {
            case 178: return 1256;
            case 0: return 1252;
            case 2: return 0;  // symbol
            default: break;
            }
        }
        return ansiCodepage_;
    }

    // Code page 0 is the symbol case of codepageOf, where byte 0xB7 is a bullet; elsewhere in this
    // loop it stays U+00B7. Code pages other than 1256 are read as 1252: 0x93 takes entry 19 of
    // the table, U+201C.
    QString decodeBytes(const std::string& bytes, int codepage) const {
        if (codepage == 1256) return QString::fromStdString(plat::cp1256ToUtf8(bytes));
        QString out;
        for (unsigned char b : bytes) {
            if (codepage == 0 && b == 0xB7) out += QChar(0x2022);
            else if (b >= 0x80 && b < 0xA0) out += QChar(kCp1252High[b - 0x80]);
            else out += QChar(b);
        }
        return out;
    }

    void flushBytes() {
        if (pendingBytes_.empty()) return;
        // Taken out before text() is called, so that the member is empty again whatever happens to
        // the text.
        const std::string bytes = std::move(pendingBytes_);
        pendingBytes_.clear();
        text(decodeBytes(bytes, codepageOf(g().ch.font)));
    }

    // ASCII needs no code page and goes straight on, after any waiting bytes so that the order
    // holds. Higher bytes wait for flushBytes.
    void plainChar(unsigned char c) {
        if (c < 0x80) {
            flushBytes();
            text(QString(QChar(c)));
        } else {
            pendingBytes_.push_back(static_cast<char>(c));
        }
    }

    // Single entry for decoded text. Characters mostly arrive one at a time, and joining equal
    // formats rebuilds the whole run, which markLeftToRightRuns judges as one piece.
    void text(const QString& t) {
        switch (g().dest) {
        case Dest::Text:
            if (!runs_.empty() && sameFormat(runs_.back().ch, g().ch)) runs_.back().text += t;
            else runs_.push_back(Run{t, g().ch});
            break;
        case Dest::FontTable:
            tableFontName_ += t;
            // In a table without inner braces this is what separates one font from the next.
            if (t.contains(';') && tableFont_ >= 0) storeFont();
            break;
        case Dest::ColourTable:
            // Example: {\colortbl;\red255\green0\blue0;} stores an invalid colour at 0 and red at
            // 1, so \cf1 is red and \cf0 automatic.
            if (t == ";") {
                colours_.push_back(colourSet_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colourSet_ = false;
            }
            break;
        default:
            break;
        }
    }

    // Compares the values in effect, so an associated property that has no effect does not split a
    // run. Direction is compared as well, since marks are put around whole runs.
    static bool sameFormat(const CharState& a, const CharState& b) {
        return a.rtl == b.rtl && a.ltr == b.ltr && a.effFont() == b.effFont() && a.effSize() == b.effSize() && a.effBold() == b.effBold() &&
               a.effItalic() == b.effItalic() &&
               a.underline == b.underline && a.strike == b.strike && a.protect == b.protect && a.fg == b.fg &&
               a.bg == b.bg;
    }

    // An unknown or nameless font sets no family, leaving the document's default.
    QTextCharFormat charFormat(const CharState& ch) const {
        QTextCharFormat f;
        auto it = fonts_.find(ch.effFont());
        if (it != fonts_.end() && !it->second.name.isEmpty()) f.setFontFamilies({it->second.name});
        f.setFontPointSize(ch.effSize());
        f.setFontWeight(ch.effBold() ? QFont::Bold : QFont::Normal);
        f.setFontItalic(ch.effItalic());
        f.setFontUnderline(ch.underline);
        f.setFontStrikeOut(ch.strike);
        // Index 0, an index outside the table and an automatic entry all leave the colour unset.
        if (ch.fg > 0 && ch.fg < static_cast<int>(colours_.size()) && colours_[ch.fg].isValid())
            f.setForeground(colours_[ch.fg]);
        if (ch.bg > 0 && ch.bg < static_cast<int>(colours_.size()) && colours_[ch.bg].isValid())
            f.setBackground(colours_[ch.bg]);
        if (ch.protect) f.setProperty(ProtectedProperty, true);
        return f;
    }

    QTextBlockFormat blockFormat() const {
        QTextBlockFormat bf;
        Qt::Alignment a = para_.align;
        // AlignAbsolute makes left and right mean the visible side; without it Qt mirrors them in
        // right-to-left paragraphs.
        if (!para_.alignSet) a = (para_.rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
        bf.setAlignment(a);
        bf.setLayoutDirection(para_.rtl ? Qt::RightToLeft : Qt::LeftToRight);
        bf.setLeftMargin(para_.li / 20.0);
        bf.setRightMargin(para_.ri / 20.0);
        bf.setTextIndent(para_.fi / 20.0);
        bf.setTopMargin(para_.sb / 20.0);
        bf.setBottomMargin(para_.sa / 20.0);
        if (para_.sl != 0) {
            // 240 is one full line: \sl360\slmult1 gives 360 / 2.4 = 150 percent. Without
            // \slmult1, \sl300 is at least 15 points; \sl-300 is exactly 15 points.
            if (para_.slmult && para_.sl > 0) bf.setLineHeight(para_.sl / 2.4, QTextBlockFormat::ProportionalHeight);
            else if (para_.sl < 0) bf.setLineHeight(-para_.sl / 20.0, QTextBlockFormat::FixedHeight);
            else bf.setLineHeight(para_.sl / 20.0, QTextBlockFormat::MinimumHeight);
        }
        return bf;
    }

    // Inserts the gathered runs as one paragraph, at \par or \sect and once more at the end of the
    // document (last). para_ is left as it is, since paragraph properties carry over to the next
    // paragraph.
    void flushParagraph(bool last) {
        flushBytes();
        if (last && runs_.empty() && !firstBlock_ && !opened_) {
            // a final \par ends the text; no empty block after it, unless a
            // paragraph was begun after it (an empty last line, list item)
            return;
        }
        opened_ = false;
        // The cleared document already has one empty block, which the first paragraph uses.
        if (!firstBlock_) cursor_.insertBlock();
        firstBlock_ = false;
        // insertBlock copies the previous block's format, list membership included; this replaces
        // it, so a paragraph joins a list only through the code below.
        cursor_.setBlockFormat(blockFormat());
        if (para_.rtl) markLeftToRightRuns();
        for (const Run& r : runs_) cursor_.insertText(r.text, charFormat(r.ch));
        // An empty paragraph has no text to carry its font and size, so the block keeps them.
        if (runs_.empty()) cursor_.setBlockCharFormat(charFormat(g().ch));
        runs_.clear();
        if (para_.list == ListKind::None) {
            // An ordinary paragraph ends the list: numbered items after it start a new list at 1,
            // while neighbours of the same kind share one.
            currentList_ = nullptr;
            currentListKind_ = ListKind::None;
        } else if (currentList_ && currentListKind_ == para_.list) {
            currentList_->add(cursor_.block());
        } else {
            QTextListFormat lf;
            lf.setStyle(para_.list == ListKind::Number ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
            currentList_ = cursor_.createList(lf);
            currentListKind_ = para_.list;
            // createList resets the block format's indent; keep the paragraph's own
            QTextBlockFormat bf = blockFormat();
            // The object index ties the block to its list; a fresh format without it would take
            // the paragraph out again.
            bf.setObjectIndex(cursor_.blockFormat().objectIndex());
            cursor_.setBlockFormat(bf);
        }
    }

    static bool bidiControl(ushort u) {
        return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    }
    static bool rightToLeftChar(ushort u) {
        return (u >= 0x0590 && u <= 0x08FF) || (u >= 0xFB1D && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF);
    }

    // A left-to-right run (\ltrch) of a right-to-left paragraph keeps its
    // direction in the text: a run of digits and Latin letters goes between
    // a left-to-right and a right-to-left mark, one with a tatweel or the
    // exponent letter under an override, as the listings mark their runs. A
    // paragraph that holds direction marks of its own keeps them alone, and
    // a run with Arabic words reads by its letters.
    void markLeftToRightRuns() {
        // Looks at all runs before changing any, so marks already in the text, such as those
        // rtf::write puts out, are not doubled.
        for (const Run& r : runs_)
            for (QChar c : r.text)
                if (bidiControl(c.unicode())) return;
        for (Run& r : runs_) {
            if (!r.ch.ltr) continue;
            // Marks go inside the surrounding spaces: " 12.5 " becomes space, U+200E, 12.5,
            // U+200F, space. A run of spaces and tabs alone is left as it is.
            const qsizetype first = r.text.indexOf(QRegularExpression("[^ \\t]"));
            if (first < 0) continue;
            qsizetype end = r.text.size();
            while (end > first && (r.text[end - 1] == ' ' || r.text[end - 1] == '\t')) --end;
            bool carrier = false, marks = false, letters = false;
            for (qsizetype k = first; k < end; ++k) {
                const QChar c = r.text[k];
                const ushort u = c.unicode();
                // Without a digit or a letter from outside the right-to-left ranges, such as in a
                // run of punctuation, there is nothing to hold left to right.
                carrier = carrier || c.isDigit() || (c.isLetter() && !rightToLeftChar(u));
                if (u == 0x0640 || u == 0x0623) marks = true;
                else if (rightToLeftChar(u)) letters = true;
            }
            if (!carrier || letters) continue;
            const QString open = marks ? QString(QChar(0x202D)) : QString(QChar(0x200E));
            // The override U+202D has to be ended by U+202C before the right-to-left mark; a plain
            // U+200E needs no such end.
            const QString close = marks ? QString(QChar(0x202C)) + QChar(0x200F) : QString(QChar(0x200F));
            r.text = r.text.left(first) + open + r.text.mid(first, end - first) + close + r.text.mid(end);
        }
    }

    // Reads a control word or symbol at data_[i] == '\\'; returns the next index.
    size_t controlWord(size_t i) {
        const size_t n = static_cast<size_t>(data_.size());
        ++i;
        // A backslash as the last byte: the loop ends and run() reports the open group.
        if (i >= n) return i;
        const char c = data_[static_cast<int>(i)];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++i;
            if (c == '\'') {
                if (i + 2 > n) throw plat::VbError(plat::kErrDamagedFile, "رمز سداسي عشري مقطوع في المستند");
                const std::string hex = data_.mid(static_cast<int>(i), 2).toStdString();
                char* end = nullptr;
                const long v = std::strtol(hex.c_str(), &end, 16);
                i += 2;
                // Both characters must be hex digits: \'4g stops after one and is refused.
                if (end != hex.c_str() + 2) throw plat::VbError(plat::kErrDamagedFile, "رمز سداسي عشري غير صالح في المستند");
                if (skipCount_ > 0) {
                    --skipCount_;
                    return i;
                }
                pendingBytes_.push_back(static_cast<char>(v));
                // Bytes of a bullet or number text, as in {\pntxtb\'b7}, must not wait and come
                // out later in the body.
                if (g().dest != Dest::Text && g().dest != Dest::FontTable) pendingBytes_.clear();
                return i;
            }
            if (skipCount_ > 0) {
                --skipCount_;
                return i;
            }
            if (c == '*') {
                pendingStar_ = true;
                return i;
            }
            if (c == '\\' || c == '{' || c == '}') {
                flushBytes();
                text(QString(QChar(c)));
            } else if (c == '~') {
                flushBytes();
                text(QString(QChar(0x00A0)));
            } else if (c == '-' || c == '_') {
                // optional or non-breaking hyphen
                if (c == '_') text("-");
            }
            return i;
        }
        size_t start = i;
        while (i < n && std::isalpha(static_cast<unsigned char>(data_[static_cast<int>(i)]))) ++i;
        const std::string word = data_.mid(static_cast<int>(start), static_cast<int>(i - start)).toStdString();
        bool hasParam = false;
        long param = 0;
        size_t pstart = i;
        if (i < n && (data_[static_cast<int>(i)] == '-' || std::isdigit(static_cast<unsigned char>(data_[static_cast<int>(i)])))) {
            ++i;
            while (i < n && std::isdigit(static_cast<unsigned char>(data_[static_cast<int>(i)]))) ++i;
            const std::string p = data_.mid(static_cast<int>(pstart), static_cast<int>(i - pstart)).toStdString();
            if (p != "-") {
                hasParam = true;
                // clamped, so that sums and negations of parameters cannot overflow
                param = std::clamp(std::strtol(p.c_str(), nullptr, 10), -kMaxParameter, kMaxParameter);
            }
        }
        // One space after a control word ends it and is not text; a second space is.
        if (i < n && data_[static_cast<int>(i)] == ' ') ++i;
        // A whole control word counts as one fallback character. \bin is exempt, because its raw
        // data has to be jumped over in either case.
        if (skipCount_ > 0 && word != "bin") {
            --skipCount_;
            return i;
        }
        if (word == "bin" && hasParam && param > 0) {
            // Raw data may contain braces and backslashes, which would upset the group count if
            // they were parsed.
            i += static_cast<size_t>(param);
            return i;
        }
        apply(word, hasParam, param);
        return i;
    }

    // Acts on one control word for the top group. The order matters: destination words first, then
    // \* and Skip, then the tables with their own small vocabularies, and document properties
    // last, so that an \f in the font table defines a font instead of choosing one.
    void apply(const std::string& w, bool hasParam, long p) {
        const bool star = pendingStar_;
        pendingStar_ = false;
        Group& cur = g();
        if (w != "u") flushBytes();
        // destinations
        if (w == "fonttbl") { cur.dest = Dest::FontTable; return; }
        if (w == "colortbl") { cur.dest = Dest::ColourTable; return; }
        if (w == "listtable") { cur.dest = Dest::ListTable; return; }
        if (w == "listoverridetable") { cur.dest = Dest::ListOverride; return; }
        if (w == "pn") { cur.dest = Dest::ParaNumber; return; }
        if (w == "pntext" || w == "listtext" || w == "fldinst" || w == "stylesheet" || w == "info" ||
            w == "header" || w == "footer" || w == "headerl" || w == "headerr" || w == "footerl" ||
            w == "footerr" || w == "pict" || w == "object" || w == "themedata" || w == "colorschememapping" ||
            w == "latentstyles" || w == "datastore" || w == "xmlnstbl" || w == "rsidtbl" || w == "generator" ||
            w == "filetbl" || w == "revtbl" || w == "nonshppict" || w == "footnote" || w == "pgdsctbl") {
            if (cur.dest == Dest::ListTable && w != "pict") return;
            cur.dest = Dest::Skip;
            return;
        }
        // Destinations known above have returned already, so {\*\pn ...} is still read.
        if (star && cur.dest != Dest::ListTable && cur.dest != Dest::ListOverride) {
            // unknown optional destination
            cur.dest = Dest::Skip;
            return;
        }
        if (cur.dest == Dest::Skip) return;
        if (cur.dest == Dest::FontTable) {
            if (w == "f" && hasParam) {
                // In a table without inner braces a new \f also ends the entry before it.
                if (tableFont_ >= 0) storeFont();
                tableFont_ = static_cast<int>(p);
            } else if (w == "fcharset" && hasParam) {
                tableCharset_ = static_cast<int>(p);
            } else if (w == "u" && hasParam) {
                tableFontName_ += QChar(static_cast<char16_t>(static_cast<int16_t>(p)));
                skipCount_ = cur.uc;
            }
            return;
        }
        if (cur.dest == Dest::ColourTable) {
            if (w == "red") { red_ = static_cast<int>(p); colourSet_ = true; }
            else if (w == "green") { green_ = static_cast<int>(p); colourSet_ = true; }
            else if (w == "blue") { blue_ = static_cast<int>(p); colourSet_ = true; }
            return;
        }
        if (cur.dest == Dest::ListTable) {
            if (w == "list") { tableLevelSeen_ = false; tableListKind_ = ListKind::Bullet; }
            else if (w == "listlevel") {
                // Only the first level decides the kind of a list. Skip holds for this level's
                // group and ends at its closing brace.
                if (tableLevelSeen_) cur.dest = Dest::Skip;
                tableLevelSeen_ = true;
            } else if (w == "levelnfc" && hasParam) {
                // Example: \levelnfc0 makes the list numbered, \levelnfc23 bulleted.
                tableListKind_ = p == 23 || p == 255 ? ListKind::Bullet : ListKind::Number;
            } else if (w == "listid" && hasParam) {
                tableListId_ = p;
                // The kind must be known by now, so \listid is expected after the levels of its
                // list.
                listKinds_[tableListId_] = tableListKind_;
            }
            return;
        }
        if (cur.dest == Dest::ListOverride) {
            if (w == "listid" && hasParam) overrideId_ = p;
            else if (w == "ls" && hasParam) {
                overrideLs_ = static_cast<int>(p);
                // Takes the \listid read just before. With \listid5 and \ls1 in the override, \ls1
                // in a paragraph leads to list 5 and its kind.
                overrides_[overrideLs_] = overrideId_;
            }
            return;
        }
        if (cur.dest == Dest::ParaNumber) {
            if (w == "pnlvlblt") para_.list = ListKind::Bullet;
            else if (w == "pnlvlbody" || w == "pndec") {
                // \pnlvlbody makes the paragraph numbered in any case; \pndec alone does not turn
                // a bullet into a number.
                if (para_.list != ListKind::Bullet || w == "pnlvlbody") para_.list = ListKind::Number;
            }
            else if (w == "pntxtb" || w == "pntxta") cur.dest = Dest::Skip;
            return;
        }
        // document and character properties
        if (w == "ansicpg" && hasParam) ansiCodepage_ = static_cast<int>(p);
        else if (w == "deff" && hasParam) defaultFont_ = static_cast<int>(p);
        else if (w == "uc" && hasParam) cur.uc = static_cast<int>(p);
        else if (w == "u" && hasParam) {
            long v = p;
            // The parameter is a signed 16-bit number: U+FEFB is written as -261, and -261 + 65536
            // = 65275 = 0xFEFB.
            if (v < 0) v += 65536;
            flushBytes();
            text(QString(QChar(static_cast<char16_t>(v))));
            skipCount_ = cur.uc;
        } else if (w == "par" || w == "sect") flushParagraph(false);
        else if (w == "line") text(QString(QChar(QChar::LineSeparator)));
        else if (w == "tab") text("\t");
        else if (w == "emdash") text(QString(QChar(0x2014)));
        else if (w == "endash") text(QString(QChar(0x2013)));
        else if (w == "bullet") text(QString(QChar(0x2022)));
        else if (w == "lquote") text(QString(QChar(0x2018)));
        else if (w == "rquote") text(QString(QChar(0x2019)));
        else if (w == "ldblquote") text(QString(QChar(0x201C)));
        else if (w == "rdblquote") text(QString(QChar(0x201D)));
        else if (w == "plain") { const int f = defaultFont_; cur.ch = CharState{}; cur.ch.font = f; }
        else if (w == "f" && hasParam) cur.ch.font = static_cast<int>(p);
        else if (w == "rtlch") cur.ch.rtl = true, cur.ch.ltr = false;
        else if (w == "ltrch") cur.ch.rtl = false, cur.ch.ltr = true;
        else if (w == "ab") cur.ch.abold = !hasParam || p != 0;
        else if (w == "ai") cur.ch.aitalic = !hasParam || p != 0;
        else if (w == "af" && hasParam) cur.ch.afont = static_cast<int>(p);
        else if (w == "afs" && hasParam) cur.ch.asize = p / 2.0;
        else if (w == "fs" && hasParam) cur.ch.size = p / 2.0;
        else if (w == "b") cur.ch.bold = !hasParam || p != 0;
        else if (w == "i") cur.ch.italic = !hasParam || p != 0;
        else if (w == "ul") cur.ch.underline = !hasParam || p != 0;
        else if (w == "ulnone") cur.ch.underline = false;
        else if (w == "strike") cur.ch.strike = !hasParam || p != 0;
        else if (w == "protect") cur.ch.protect = !hasParam || p != 0;
        else if (w == "cf" && hasParam) cur.ch.fg = static_cast<int>(p);
        else if ((w == "highlight" || w == "chcbpat" || w == "cb") && hasParam) cur.ch.bg = static_cast<int>(p);
        // paragraph properties
        else if (w == "pard") { para_ = ParaState{}; opened_ = true; }
        else if (w == "rtlpar") para_.rtl = true;
        else if (w == "ltrpar") para_.rtl = false;
        else if (w == "ql") { para_.align = Qt::AlignLeft | Qt::AlignAbsolute; para_.alignSet = true; }
        else if (w == "qr") { para_.align = Qt::AlignRight | Qt::AlignAbsolute; para_.alignSet = true; }
        else if (w == "qc") { para_.align = Qt::AlignHCenter; para_.alignSet = true; }
        else if (w == "qj") { para_.align = Qt::AlignJustify; para_.alignSet = true; }
        else if (w == "li" && hasParam) para_.li = static_cast<int>(p);
        else if (w == "ri" && hasParam) para_.ri = static_cast<int>(p);
        else if (w == "fi" && hasParam) para_.fi = static_cast<int>(p);
        else if (w == "sb" && hasParam) para_.sb = static_cast<int>(p);
        else if (w == "sa" && hasParam) para_.sa = static_cast<int>(p);
        else if (w == "sl" && hasParam) para_.sl = static_cast<int>(p);
        else if (w == "slmult" && hasParam) para_.slmult = p != 0;
        else if (w == "ls" && hasParam) {
            // An index without an override, or an override of an unknown list, still makes a list
            // item, with a bullet.
            auto it = overrides_.find(static_cast<int>(p));
            ListKind kind = ListKind::Bullet;
            if (it != overrides_.end()) {
                auto k = listKinds_.find(it->second);
                if (k != listKinds_.end()) kind = k->second;
            }
            para_.list = kind;
        }
    }
};

}  // namespace

void read(const QByteArray& rtfText, QTextDocument& document) {
    // Only a text that reads whole replaces the caller's document.
    QTextDocument parsed;
    // A damaged text throws here, before the caller's document is touched.
    Reader(rtfText, parsed).run();
    // The second pass sees the same bytes, so the format checks that passed above pass again.
    Reader(rtfText, document).run();
}

}  // namespace rtf
