#pragma once
// A print to a file: asked for before it replaces a file that is there, and
// written beside the file until the whole print is in it, so that a cancelled
// or failed print leaves the earlier file as it was and no partial one.
#include <string>

class QPrinter;

// True when the printer writes no file, its file is not there yet, or the
// user agrees to replace it; No keeps the file and nothing is printed.
bool mayPrintOverFile(const QPrinter* printer, const std::string& title);

// The print dialog has itself asked before replacing file, and the user agreed:
// the next mayPrintOverFile for that file does not ask a second time.
void notePrintFileReplaceConfirmed(const std::string& file);

// While it lives the printer writes "<file>.part"; finish() gives the part the
// file's name. Left unfinished, the part is removed. Either way the printer
// keeps its own file name.
class PrintFileGuard {
public:
    explicit PrintFileGuard(QPrinter* printer);
    ~PrintFileGuard();
    PrintFileGuard(const PrintFileGuard&) = delete;
    PrintFileGuard& operator=(const PrintFileGuard&) = delete;

    // The file the print goes to; empty for a printer.
    const std::string& file() const { return file_; }
    // Empty when the file holds the print, else the message naming the file.
    std::string finish();

private:
    void restore();
    QPrinter* printer_;
    std::string file_, part_;
};
