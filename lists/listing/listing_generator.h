#pragma once
// The listing generator: the chosen data or result tables of a project written
// as fixed-width pages (see listing_page.h). Headless; the program's forms show
// its progress, offer cancelling and send the pages to the printer or the
// text editor.
#include <functional>
#include <string>
#include <vector>

#include "lists/core/table_catalogue.h"
#include "lists/listing/listing_page.h"

namespace lists {

struct ListingRequest {
    int DocType = PrintData;
    std::vector<std::string> ChosenTables;  // in order; empty entries write nothing
    std::string dataDir;                    // with its trailing separator
    std::string proda;
    ProjectFlags flags;
    ListingIdentity identity;  // MethodNo and ISymtery are taken from flags
    int LinesPerPage = 66;
    int CharsPerLine = 95;
    PageLayout layout;         // as configured; the view kinds use a margin of 1
    int PageNumber = 0;        // the last number before the first page; -2 none
    bool PrintFirma = false;
    bool PrintAuftrag = false;
    // Asked after every row and table start; true cancels (ListingCancelled).
    std::function<bool()> cancelled;
    // Told the table, and each file being read ("ملف '…' يتم قراءته! (kind)").
    std::function<void(const std::string&)> status;
    // Told at every table's start what happens to it: the name followed by
    // " يتم طباعته (طباعتها)!" when printed, else " يتم إظهاره (إظهارها) في قوائم!".
    std::function<void(const std::string&)> tableBegun;
    // Told every table's name at its start, and the path of each file read.
    std::function<void(const std::string& table)> tableNamed;
    std::function<void(const std::string& path)> reading;
    // Told why a chosen table is left out (no reactions), with the table's name.
    std::function<void(const std::string& text, const std::string& table)> warn;
};

// Builds the listing. Print kinds hand every page to printPage as it is full
// and return an empty listing; the other kinds return all pages. A missing or
// damaged project file throws plat::VbError naming it (nothing is kept of the
// run); a cancel throws ListingCancelled.
Listing buildListing(const ListingRequest& request, const std::function<void(const ListingPage&)>& printPage = {});

// Where printed pages go: one sheet per page, one job for all copies.
class ListingPrinter {
public:
    virtual ~ListingPrinter() = default;
    virtual void printPage(const ListingPage& page, int copy) = 0;
};
// Prints copies of the listing; the page numbers run on from the request's
// start through the copies. Returns the pages printed.
int printListing(const ListingRequest& request, int copies, ListingPrinter& printer);

// The project description ".AUF" (three text items: title, date, project);
// empty texts when the file is missing.
void readProjectDescription(const std::string& dataDir, const std::string& proda, ListingIdentity& identity);

}  // namespace lists
