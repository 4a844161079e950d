/*
 * Writes a shown table to a workbook or its text to an RTF document. The spreadsheet path walks
 * the cells of a ShownTable one by one; the document path builds a QTextDocument in fillDocument
 * and passes its bytes to a QSaveFile.
 */
#include "lists/export/table_export.h"

#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "common/rtf/rtf.h"
#include "common/sheet/spreadsheet_export.h"
#include "platform/core/table_line.h"
#include "platform/core/vb_error.h"

namespace lists {

void exportSpreadsheet(const std::string& path, const ShownTable& t) {
    kallib::SheetTable sheet;
    sheet.sheetName = t.title;
    sheet.rightToLeft = true;
    sheet.headerRows = 1;
    kallib::SheetRow head;
    for (const std::string& h : t.headings) head.emplace_back(h);
    sheet.rows.push_back(std::move(head));
    for (int r = 0; r < t.rowCount(); ++r) {
        kallib::SheetRow row;
        row.reserve(static_cast<size_t>(t.columnCount()));
        for (int col = 0; col < t.columnCount(); ++col) {
            const ShownCell c = t.cell(r, col);
            // A cell with a number is handed over as a number, so the spreadsheet can calculate
            // with it; the others, such as row labels, go as text.
            if (c.number)
                row.emplace_back(*c.number);
            else
                row.emplace_back(c.text);
        }
        sheet.rows.push_back(std::move(row));
    }
    // One width per heading, so the list must be as long as the heading row.
    sheet.columnWidths.assign(t.headings.size(), 14.0);
    kallib::writeWorkbook(path, sheet);
}

void fillDocument(QTextDocument& document, const std::string& text) {
    document.clear();
    QTextBlockFormat block;
    block.setLayoutDirection(Qt::RightToLeft);
    block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    block.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
    QTextCharFormat chars;
    chars.setFontFamilies(QStringList{"Courier New", "Simplified Arabic Fixed"});
    chars.setFontFixedPitch(true);
    chars.setFontPointSize(8);
    chars.setFontWeight(QFont::Normal);
    chars.setFontItalic(false);
    QTextCursor cursor(&document);
    // A cleared document still has one empty paragraph. It gets its format here and takes the
    // first line; insertBlock starts new paragraphs from the second line on.
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(chars);
    QString all = QString::fromStdString(text);
    // Carriage returns go first, so that a text ending in "\r\n" is seen to end in "\n". Dropping
    // that one line end avoids an empty last paragraph: "a\nb\n" gives two paragraphs.
    all.remove(QChar('\r'));
    if (all.endsWith('\n')) all.chop(1);
    const QStringList lines = all.split('\n');
    // Each line marked as the listings handed to the text editor: its runs
    // (formulas, signed numbers, exponents) read left to right in their
    // places, whatever word processor lays out the paragraph.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) cursor.insertBlock(block, chars);
        cursor.insertText(QString::fromStdString(plat::markTableLine(lines[i].toStdString())), chars);
    }
}

void exportDocument(const std::string& path, const std::string& text) {
    QTextDocument document;
    fillDocument(document, text);
    const QByteArray bytes = rtf::write(document);
    QSaveFile f(QString::fromStdString(path));
    // The order matters: commit() is reached only after a full write. Without it QSaveFile throws
    // its temporary file away and the former file stays.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw plat::VbError(plat::kErrPathFileAccess, "تعذرت كتابة المستند", path);
}

}  // namespace lists
