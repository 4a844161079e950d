// Rich text in RTF: one writer and one reader over QTextDocument, shared by
// the text editor and the word-processor export of the list program.
//
// Covered: code page 1256 and Unicode escapes, font and colour tables with
// character sets, paragraph alignment, indents, spacing and line spacing,
// right-to-left paragraphs and runs (a left-to-right run of a right-to-left
// paragraph, written as \ltrch and opened by a direction mark in the text,
// keeps its direction through marks when read; see the reader), bold, italic, underline, strike-out,
// colours, highlight, protected text, bullets and numbering (old-style
// paragraph numbering, and the list tables other programs write).
//
// Units: indents and spacing of the document are points (RTF twips / 20).
#pragma once

#include <QByteArray>
#include <QTextFormat>

class QTextDocument;

namespace rtf {

// Character property of protected text (bool).
constexpr int ProtectedProperty = QTextFormat::UserProperty + 1;

// The whole document as RTF (7-bit text).
QByteArray write(const QTextDocument& document);

// Replaces the document's content by the RTF text. Throws plat::VbError
// (damaged file) when the text is not RTF or its groups do not close.
void read(const QByteArray& rtf, QTextDocument& document);

// True when the leading bytes start a rich-text document ("{\rtf").
bool isRtf(const QByteArray& leading);

}  // namespace rtf
