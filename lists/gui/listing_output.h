#pragma once
// Where a listing goes: the printer (a PDF file when no printer is installed)
// through the print layer, or the text editor through the file manager's
// hand-over. The list font and the page size in lines and characters.
#include <string>

#include "lists/listing/listing_generator.h"

class QPrinter;

namespace lists {

extern const char* const kListFontFace;

struct PrinterMetrics {
    int LinesPerPage = 66;
    int CharsPerLine = 95;
};
// Lines and characters of the printable area in the list font (10 point).
PrinterMetrics printerMetrics(QPrinter* printer);

// Prints copies of the listing, numbered on from the request's start; the
// printer's output file (a PDF) is replaced. False, with the reason, when
// nothing could be printed or the file was not written. A bad project file
// passes on as plat::VbError, a cancel as ListingCancelled.
bool printListingOn(QPrinter* printer, const ListingRequest& request, int copies, std::string* error);

// Hands the text of the listing to the text editor (a temporary text file),
// captioned there by what it holds; its Save starts in folder.
void showListingInEditor(const Listing& listing, const std::string& programFolder, const std::string& caption = {},
                         const std::string& folder = {});

}  // namespace lists
