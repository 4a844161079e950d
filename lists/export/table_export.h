#pragma once
// Export of a shown table: the grid to a spreadsheet workbook (".xlsx"), the
// text to a word-processor document (".rtf"). Each file is written completely
// beside its target and then renamed over it; a failure leaves the former file
// and throws plat::VbError naming the path.
#include <string>

#include "lists/core/shown_table.h"

class QTextDocument;

namespace lists {

// Headings in row 1, the body from cell A2 (row labels in column A), right to left.
void exportSpreadsheet(const std::string& path, const ShownTable& table);

// The text in right-to-left paragraphs of an 8-point fixed-pitch font, one
// paragraph per line, each line marked as plat::markTableLine marks it (the
// cells of a grid's text, parted by tabs, each by itself). The writer puts
// every marked run in a left-to-right run of its own.
void fillDocument(QTextDocument& document, const std::string& text);
void exportDocument(const std::string& path, const std::string& text);

}  // namespace lists
