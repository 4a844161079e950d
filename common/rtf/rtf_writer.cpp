/*
 * Walks the blocks of a QTextDocument and produces RTF that both other programs and the reader of
 * this namespace can take in. Fonts and colours are first gathered into two index tables, then
 * each block becomes paragraph words, an optional list prefix and one brace group per run.
 * Fragments are cut into runs by direction, because RTF states the direction for a run, not by
 * marks alone. The body is built before the header is put together, so an index handed out while
 * writing is still in the printed tables.
 */
#include "common/rtf/rtf.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/codepage.h"

namespace rtf {
namespace {

// Rounds to the nearest 1/20 point: 12.5 points give 250, which the reader divides by 20 again.
int twips(double points) { return static_cast<int>(std::lround(points * 20.0)); }

// Used for one run(); the table indices handed out hold for that output alone.
class Writer {
public:
    explicit Writer(const QTextDocument& document) : doc_(document) {}

    QByteArray run() {
        collectTables();
        QByteArray body;
        bool first = true;
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
            // Goes between blocks, so n blocks have n - 1 \par. A last empty block survives
            // reading because its own \pard follows the last \par.
            if (!first) body += "\\par\n";
            first = false;
            writeBlock(block, body);
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1256\\deff0\\deflang1025\n";
        out += "{\\fonttbl";
        for (int i = 0; i < static_cast<int>(fonts_.size()); ++i) {
            // The position in fonts_ is the number of \f, so entries may be added at the end but
            // not moved.
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset178 ";
            out += escapeText(fonts_[i]) + ";}";
        }
        // The ';' straight after \colortbl is the empty entry 0, the automatic colour; the first
        // entry of colours_ is therefore \cf1.
        out += "}\n{\\colortbl;";
        for (const QColor& c : colours_) {
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                   QByteArray::number(c.blue()) + ";";
        }
        out += "}\n\\viewkind4\\uc1\n";
        out += body;
        out += "}\n";
        return out;
    }

private:
    const QTextDocument& doc_;
    std::vector<QString> fonts_;
    std::vector<QColor> colours_;

    // Finds the family by exact name or adds it, so asking again gives the same number.
    int fontIndex(const QString& family) {
        for (size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == family) return static_cast<int>(i);
        fonts_.push_back(family);
        return static_cast<int>(fonts_.size()) - 1;
    }
    // 1-based index in the colour table (0 is the automatic colour).
    int colourIndex(const QColor& colour) {
        // rgb() leaves out transparency: two colours that differ in alpha alone share an entry.
        const QColor c = colour.toRgb();
        for (size_t i = 0; i < colours_.size(); ++i)
            if (colours_[i].rgb() == c.rgb()) return static_cast<int>(i) + 1;
        colours_.push_back(c);
        return static_cast<int>(colours_.size());
    }

    static QString familyOf(const QTextCharFormat& f, const QTextDocument& doc) {
        // RTF names one font per run, so just the first family of the list is written.
        QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.front().isEmpty()) return families.front();
        return doc.defaultFont().family();
    }

    void collectTables() {
        // First, so that the default font gets index 0, the one \deff0 refers to.
        fontIndex(doc_.defaultFont().family());
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                fontIndex(familyOf(f, doc_));
                if (f.hasProperty(QTextFormat::ForegroundBrush)) colourIndex(f.foreground().color());
                if (f.hasProperty(QTextFormat::BackgroundBrush)) colourIndex(f.background().color());
            }
        }
        fontIndex("Symbol");  // bullet glyph
    }

    static QByteArray escapeText(const QString& text) {
        QByteArray out;
        for (QChar ch : text) {
            const ushort u = ch.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += static_cast<char>(u);
            } else if (u == '\t') {
                // The space ends the control word; without it a following letter would become part
                // of the name.
                out += "\\tab ";
            } else if (u == QChar::LineSeparator || u == '\n') {
                out += "\\line ";
            } else if (u >= 0x20 && u < 0x80) {
                out += static_cast<char>(u);
            } else if (u < 0x20) {
                // Other control characters have no place in the text and are left out.
                continue;
            } else {
                // Unicode value with the Windows-1256 byte as the fallback.
                const std::string utf8 = QString(ch).toStdString();
                const std::string cp = plat::utf8ToCp1256(utf8);
                out += "\\u" + QByteArray::number(static_cast<int>(static_cast<int16_t>(u)));
                const unsigned char b = cp.empty() ? '?' : static_cast<unsigned char>(cp[0]);
                if (b >= 0x80) {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\'%02x", b);
                    out += hex;
                } else {
                    // A raw brace or backslash here would be read as RTF syntax instead of a
                    // fallback character.
                    out += static_cast<char>(b == '\\' || b == '{' || b == '}' ? '?' : b);
                }
            }
        }
        return out;
    }

    // Visual alignment: without AlignAbsolute, left and right follow the
    // paragraph's direction.
    static const char* alignmentWord(Qt::Alignment alignment, bool rtl) {
        const Qt::Alignment a = alignment & Qt::AlignHorizontal_Mask;
        // Example: AlignLeft without AlignAbsolute in a right-to-left paragraph is seen on the
        // right, so it is written \qr; with AlignAbsolute it stays \ql.
        const bool mirrored = rtl && !(a & Qt::AlignAbsolute);
        if (a & Qt::AlignJustify) return "\\qj";
        if (a & Qt::AlignHCenter) return "\\qc";
        if (a & Qt::AlignRight) return mirrored ? "\\ql" : "\\qr";
        if (a & Qt::AlignLeft) return mirrored ? "\\qr" : "\\ql";
        // No horizontal flag: the side on which the paragraph's direction starts.
        return rtl ? "\\qr" : "\\ql";
    }

    void writeBlock(const QTextBlock& block, QByteArray& out) {
        const QTextBlockFormat bf = block.blockFormat();
        // \pard returns all paragraph properties to their defaults, so values of 0 need not be
        // written below.
        out += "\\pard";
        // With automatic direction the first strong letter of the block decides; an empty block
        // counts as left to right.
        const bool rtl = bf.layoutDirection() == Qt::RightToLeft ||
                         (bf.layoutDirection() == Qt::LayoutDirectionAuto && block.text().isRightToLeft());
        out += rtl ? "\\rtlpar" : "\\ltrpar";
        out += alignmentWord(bf.alignment(), rtl);
        if (bf.leftMargin() != 0) out += "\\li" + QByteArray::number(twips(bf.leftMargin()));
        if (bf.rightMargin() != 0) out += "\\ri" + QByteArray::number(twips(bf.rightMargin()));
        if (bf.textIndent() != 0) out += "\\fi" + QByteArray::number(twips(bf.textIndent()));
        if (bf.topMargin() != 0) out += "\\sb" + QByteArray::number(twips(bf.topMargin()));
        if (bf.bottomMargin() != 0) out += "\\sa" + QByteArray::number(twips(bf.bottomMargin()));
        switch (bf.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // 240 stands for one line: 150 percent gives 150 * 2.4 = 360.
            out += "\\sl" + QByteArray::number(static_cast<int>(std::lround(bf.lineHeight() * 2.4))) + "\\slmult1";
            break;
        case QTextBlockFormat::FixedHeight:
            // The minus sign is what makes the height exact; the same number without it is a
            // minimum.
            out += "\\sl-" + QByteArray::number(twips(bf.lineHeight())) + "\\slmult0";
            break;
        case QTextBlockFormat::MinimumHeight:
            out += "\\sl" + QByteArray::number(twips(bf.lineHeight())) + "\\slmult0";
            break;
        default:
            break;
        }
        if (QTextList* list = block.textList()) {
            // Any style other than ListDecimal is written as a bullet.
            const bool numbered = list->format().style() == QTextListFormat::ListDecimal;
            if (numbered) {
                out += "{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta .}}";
                // Ready-made number for programs that do not know \pn; those that do, the reader
                // here included, skip it. itemNumber counts from 0, hence the + 1.
                out += "{\\pntext " + QByteArray::number(list->itemNumber(block) + 1) + ".\\tab}";
            } else {
                const QByteArray sym = "\\f" + QByteArray::number(fontIndex("Symbol"));
                out += "{\\*\\pn\\pnlvlblt\\pnf" + QByteArray::number(fontIndex("Symbol")) +
                       "\\pnindent360{\\pntxtb\\'b7}}";
                out += "{\\pntext" + sym + "\\'b7\\tab}";
            }
        }
        out += "\n";
        for (auto it = block.begin(); !it.atEnd(); ++it) writeFragment(it.fragment(), rtl, out);
    }

    // Pieces of a fragment's text by direction: a piece that a left-to-right
    // mark, embedding or override opens is a left-to-right run up to the next
    // right-to-left mark or pop; the other pieces are right to left when
    // their first strong letter is, else left to right in a left-to-right
    // paragraph and of no stated direction in a right-to-left one (a reader
    // that keeps an explicit left-to-right run would mark them).
    enum class Direction { Rtl, Ltr, Unstated };
    struct Piece {
        QString text;
        Direction direction;
    };
    // Cuts at the marks but keeps them: a mark is the first character of the piece it begins. In a
    // right-to-left paragraph U+200E 12 U+200F followed by Arabic words gives a left-to-right
    // piece with "12" and a right-to-left one from U+200F on.
    static std::vector<Piece> directionPieces(const QString& text, bool rtlParagraph) {
        std::vector<Piece> pieces;
        QString piece;
        bool marked = false;
        // Labels the finished piece by the state it was read in, and only then switches to the
        // state of the next one. Empty pieces are dropped, as when the text opens with a mark.
        auto flush = [&](bool nextMarked) {
            if (!piece.isEmpty()) {
                const Direction d = marked                   ? Direction::Ltr
                                    : piece.isRightToLeft() ? Direction::Rtl
                                    : rtlParagraph          ? Direction::Unstated
                                                            : Direction::Ltr;
                pieces.push_back({piece, d});
            }
            piece.clear();
            marked = nextMarked;
        };
        for (QChar c : text) {
            const ushort u = c.unicode();
            if (u == 0x200E || u == 0x202A || u == 0x202D) flush(true);
            else if (marked && (u == 0x200F || u == 0x202B || u == 0x202C || u == 0x202E)) flush(false);
            piece += c;
        }
        // The last piece has no mark after it to end it.
        flush(false);
        return pieces;
    }

    void writeFragment(const QTextFragment& fragment, bool rtlParagraph, QByteArray& out) {
        const QTextCharFormat f = fragment.charFormat();
        QString text = fragment.text();
        // isolate marks are the editor's display aid, not part of the text
        text.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
        // A fragment of isolate marks alone leaves nothing to write, not even an empty group.
        if (text.isEmpty()) return;
        for (const Piece& p : directionPieces(text, rtlParagraph)) writeRun(f, p.text, p.direction, out);
    }

    // The braces confine the formatting, so a run states what it turns on and the next one starts
    // from the document's defaults.
    void writeRun(const QTextCharFormat& f, const QString& text, Direction direction, QByteArray& out) {
        const bool rtlRun = direction == Direction::Rtl;
        out += "{";
        if (direction != Direction::Unstated) out += rtlRun ? "\\rtlch" : "\\ltrch";
        out += "\\f" + QByteArray::number(fontIndex(familyOf(f, doc_)));
        double size = f.fontPointSize();
        // A size not set in points falls back to the default font. If that is set in pixels,
        // pointSizeF is -1 and \fs is left out.
        if (size <= 0) size = doc_.defaultFont().pointSizeF();
        // \fs counts half points: 12.5 points give \fs25.
        if (size > 0) out += "\\fs" + QByteArray::number(static_cast<int>(std::lround(size * 2)));
        // right-to-left runs carry the associated forms as well, for other readers
        if (f.fontWeight() >= QFont::Bold) out += rtlRun ? "\\b\\ab" : "\\b";
        if (f.fontItalic()) out += rtlRun ? "\\i\\ai" : "\\i";
        if (f.fontUnderline()) out += "\\ul";
        if (f.fontStrikeOut()) out += "\\strike";
        if (f.hasProperty(QTextFormat::ForegroundBrush)) out += "\\cf" + QByteArray::number(colourIndex(f.foreground().color()));
        if (f.hasProperty(QTextFormat::BackgroundBrush)) {
            const QByteArray n = QByteArray::number(colourIndex(f.background().color()));
            // Programs differ in which of the two words they honour; the reader here takes either.
            out += "\\highlight" + n + "\\chcbpat" + n;
        }
        if (f.boolProperty(ProtectedProperty)) out += "\\protect";
        // Ends the last control word, so text that starts with a digit or letter is not taken into
        // it. Readers swallow this one space, and spaces of the text itself stay.
        out += " ";
        out += escapeText(text);
        out += "}";
    }
};

}  // namespace

QByteArray write(const QTextDocument& document) { return Writer(document).run(); }

// Five bytes are enough for the test, and Reader::run passes just those.
bool isRtf(const QByteArray& leading) { return leading.startsWith("{\\rtf"); }

}  // namespace rtf
