/*
 * Recognises a file's kind, encoding and line end from its bytes, loads it into a QTextDocument
 * and writes it back. A caller picks the type first, for instance with leadingBytes and
 * documentKind, because loadDocument takes the type as given. The DocumentForm it returns must be
 * kept for saveDocument, since the document itself records neither encoding nor line end. In
 * memory the line ends of plain text are paragraphs, and they turn back into bytes only on saving.
 * plainTextLoss only reads the document, so it can run before a change to plain text.
 */
#include "text_editor/core/document_io.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "common/rtf/rtf.h"
#include "platform/core/atomic_file.h"
#include "platform/core/codepage.h"
#include "platform/core/vb_error.h"

namespace texted {

namespace {

// nonAscii is set at the first byte from 0x80 up, even if the check then fails, so it has a
// meaning only together with a true result. Empty input gives true with nonAscii false.
bool validUtf8(const QByteArray& bytes, bool& nonAscii) {
    nonAscii = false;
    int i = 0;
    const int n = bytes.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        if (c < 0x80) { ++i; continue; }
        nonAscii = true;
        // The lead byte tells how many continuation bytes follow. 0xC0 and 0xC1 could only begin
        // overlong forms of ASCII, and lead bytes above 0xF4 would lie past U+10FFFF, so both are
        // refused.
        if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n) return false;
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

// A negative limit reads the whole file. Existence is tested before opening, so that a missing
// file and an unreadable one raise different errors.
QByteArray readFile(const QString& path, qint64 limit = -1) {
    QFile f(path);
    if (!f.exists()) throw plat::VbError(plat::kErrFileNotFound, "الملف غير موجود!", path.toStdString());
    if (!f.open(QIODevice::ReadOnly)) throw plat::VbError(plat::kErrPermissionDenied, "تعذرت قراءة الملف: لا توجد صلاحية", path.toStdString());
    return limit < 0 ? f.readAll() : f.read(limit);
}

}  // namespace

LineEnd lineEndOf(const QByteArray& bytes) {
    const qsizetype cr = bytes.indexOf('\r');
    const qsizetype lf = bytes.indexOf('\n');
    // A missing character has index -1, so a text without CR is settled before positions are
    // compared. In "a\r\nb" cr is 1 and lf is 2, which gives CrLf; in "a\rb\n" lf is 3, which
    // gives Cr.
    if (cr < 0) return lf < 0 ? LineEnd::CrLf : LineEnd::Lf;
    if (lf >= 0 && lf < cr) return LineEnd::Lf;
    return lf == cr + 1 ? LineEnd::CrLf : LineEnd::Cr;
}

DocumentType documentKind(const QByteArray& leading) { return rtf::isRtf(leading) ? RichText : PlainText; }

QByteArray leadingBytes(const QString& path) { return readFile(path, 10); }

QString decodePlainText(const QByteArray& bytes, TextEncoding& encoding) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = TextEncoding::Utf8Bom;
        return QString::fromUtf8(bytes.mid(3));
    }
    bool nonAscii = false;
    // ASCII bytes read the same in both encodings and are reported as Windows-1256; only a valid
    // sequence beyond ASCII is evidence of UTF-8.
    if (validUtf8(bytes, nonAscii) && nonAscii) {
        encoding = TextEncoding::Utf8;
        return QString::fromUtf8(bytes);
    }
    encoding = TextEncoding::Cp1256;
    return QString::fromStdString(plat::cp1256ToUtf8(std::string_view(bytes.constData(), bytes.size())));
}

DocumentForm loadDocument(const QString& path, DocumentType type, QTextDocument& document) {
    const QByteArray bytes = readFile(path);
    DocumentForm form;
    form.type = type;
    if (type == RichText) {
        try {
            rtf::read(bytes, document);
        } catch (const plat::VbError& e) {
            // Number and detail are kept, and the path is added because rtf::read gets only the
            // bytes.
            throw plat::VbError(e.number(), e.detail(), path.toStdString());
        }
        return form;
    }
    const QString text = decodePlainText(bytes, form.encoding);
    form.lineEnd = lineEndOf(bytes);
    // line ends of either form become paragraphs
    QString normalised = text;
    // The pairs must go first: with the lone CR replaced first, each CR LF would become two line
    // feeds and so an extra empty paragraph. A file with mixed line ends is saved later with the
    // first kind throughout.
    normalised.replace("\r\n", "\n");
    normalised.replace('\r', '\n');
    document.setPlainText(normalised);
    return form;
}

void saveDocument(const QString& path, const DocumentForm& form, const QTextDocument& document) {
    QByteArray bytes;
    if (form.type == RichText) {
        bytes = rtf::write(document);
    } else {
        // the raw text: the plain one would turn no-break spaces into blanks
        QString text = document.toRawText();
        // Raw text has U+2029 between paragraphs, U+2028 for line breaks and U+FDD0 and U+FDD1 at
        // frame and table cell edges. Each becomes one LF, which the next step widens or swaps to
        // the form's line end.
        for (QChar& c : text)
            if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 ||
                c.unicode() == 0xFDD1)
                c = QLatin1Char('\n');
        if (form.lineEnd == LineEnd::CrLf) text.replace("\n", "\r\n");
        else if (form.lineEnd == LineEnd::Cr) text.replace('\n', '\r');
        const std::string utf8 = text.toStdString();
        bool fits = form.encoding == TextEncoding::Cp1256;
        std::string cp;
        if (fits) {
            cp = plat::utf8ToCp1256(utf8);
            // Converting there and back shows whether a character was lost. If the texts differ,
            // the file becomes UTF-8 without a mark, while the caller's form still says Cp1256.
            fits = plat::cp1256ToUtf8(cp) == utf8;
        }
        if (fits) bytes = QByteArray::fromStdString(cp);
        else if (form.encoding == TextEncoding::Utf8Bom) bytes = "\xEF\xBB\xBF" + QByteArray::fromStdString(utf8);
        else bytes = QByteArray::fromStdString(utf8);
    }
    plat::writeFileAtomically(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
}

PlainTextLoss plainTextLoss(const QTextDocument& document) {
    PlainTextLoss loss;
    const QFont base = document.defaultFont();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (const QTextList* list = b.textList()) {
            if (list->format().style() == QTextListFormat::ListDecimal) loss.numbering = true;
            else loss.bullets = true;
        }
        const QTextBlockFormat f = b.blockFormat();
        if (f.leftMargin() != 0 || f.rightMargin() != 0 || f.textIndent() != 0 || f.topMargin() != 0 ||
            f.bottomMargin() != 0 || f.indent() != 0)
            loss.paragraph = true;
        // A proportional height of 100 percent is single spacing too, so it does not count as a
        // loss; 150 percent does.
        const bool singleLines = f.lineHeightType() == QTextBlockFormat::SingleHeight ||
                                 (f.lineHeightType() == QTextBlockFormat::ProportionalHeight && f.lineHeight() == 100);
        if (!singleLines) loss.paragraph = true;
        // plain text is shown right-aligned: only the right edge survives
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        const bool rtl = f.layoutDirection() != Qt::LeftToRight;
        const bool absolute = f.alignment() & Qt::AlignAbsolute;
        const bool right = a == 0 || ((a & Qt::AlignRight) && (absolute || rtl)) ||
                           ((a & Qt::AlignLeft) && !absolute && rtl);
        if (!right) loss.alignment = true;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // Formats are read from text fragments, so an empty paragraph adds nothing to the
            // character loss.
            const QTextCharFormat c = it.fragment().charFormat();
            const bool styled = c.fontWeight() > QFont::Normal || c.fontItalic() || c.fontUnderline() ||
                                c.fontStrikeOut() || c.boolProperty(rtf::ProtectedProperty) || c.isAnchor();
            // Explicit black text and an explicit white background do not count as colours, nor
            // does a brush without a style.
            const bool coloured =
                (c.hasProperty(QTextFormat::ForegroundBrush) && c.foreground().style() != Qt::NoBrush &&
                 c.foreground().color() != QColor(Qt::black)) ||
                (c.hasProperty(QTextFormat::BackgroundBrush) && c.background().style() != Qt::NoBrush &&
                 c.background().color() != QColor(Qt::white));
            const QStringList families = c.fontFamilies().toStringList();
            // Only the first family is compared with the document's default font, and a size
            // counts only when the fragment sets one itself.
            const bool otherFont = (!families.isEmpty() && families.front() != base.family()) ||
                                   (c.hasProperty(QTextFormat::FontPointSize) && c.fontPointSize() != base.pointSizeF());
            if (styled || coloured || otherFont) loss.characters = true;
        }
    }
    return loss;
}

// Only the last three characters are compared, in any case, and the file is not opened.
DocumentType typeByExtension(const QString& path) {
    return path.right(3).toUpper() == "RTF" ? RichText : PlainText;
}

}  // namespace texted
