// Loading and saving the editor's documents: rich text (RTF) or plain text in
// Windows-1256 or UTF-8. The kind of a file is decided by its content.
#pragma once

#include <QByteArray>
#include <QString>
#include <Qt>

class QTextDocument;

namespace texted {

enum DocumentType { PlainText = 1, RichText = 2 };
enum class TextEncoding { Cp1256, Utf8, Utf8Bom };
enum class LineEnd { CrLf, Lf, Cr };

// What a loaded file was, so it can be written back in the same form.
struct DocumentForm {
    DocumentType type = PlainText;
    TextEncoding encoding = TextEncoding::Cp1256;
    LineEnd lineEnd = LineEnd::CrLf;  // a file without line ends gets CR LF
};

// The line end a plain text uses: the first one in it (CR LF without any).
LineEnd lineEndOf(const QByteArray& bytes);

// The kind from the leading bytes (the first 10 are enough).
DocumentType documentKind(const QByteArray& leading);

// Reads the file's first 10 bytes (VbError 53 when missing).
QByteArray leadingBytes(const QString& path);

// Loads the file as the given type into the document; the form the file had
// comes back. Throws plat::VbError (53 missing, damaged-file for bad RTF);
// the document is unchanged then.
DocumentForm loadDocument(const QString& path, DocumentType type, QTextDocument& document);

// Writes the document through a temporary file (the old file stays whole on
// failure). Plain text keeps the given encoding and line end; Windows-1256 text whose
// characters have no code point there is written as UTF-8 instead.
void saveDocument(const QString& path, const DocumentForm& form, const QTextDocument& document);

// Plain-text decoding: a UTF-8 byte-order mark or valid UTF-8 with non-ASCII
// bytes is UTF-8, anything else Windows-1256.
QString decodePlainText(const QByteArray& bytes, TextEncoding& encoding);

// What a plain text of the document would drop: list markers, paragraph
// alignment other than the right edge plain text is shown at, indents and
// spacing, character formats other than the document's font.
struct PlainTextLoss {
    bool numbering = false;
    bool bullets = false;
    bool alignment = false;
    bool paragraph = false;   // indents, spacing, line spacing
    bool characters = false;  // fonts, styles, colours, protection
    bool any() const { return numbering || bullets || alignment || paragraph || characters; }
};
PlainTextLoss plainTextLoss(const QTextDocument& document);

// The type by the path's last three letters ("RTF" -> rich text).
DocumentType typeByExtension(const QString& path);

}  // namespace texted
