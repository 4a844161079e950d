/*
 * Asks before a PDF print replaces an existing file and has the printer write to a side file that
 * takes the real name only at the end. A confirmation given in the print dialog waits in one
 * function-local string until the next PDF check uses it up. finish() judges the part by its size
 * on disk, so the printing must have ended before it is called.
 */
#include "common/drawing/print_file.h"

#include <QPrinter>

#include <filesystem>

#include "platform/core/interaction.h"

namespace fs = std::filesystem;

namespace {
std::string& confirmedFile() {
    static std::string file;
    return file;
}
}  // namespace

void notePrintFileReplaceConfirmed(const std::string& file) { confirmedFile() = file; }

bool mayPrintOverFile(const QPrinter* printer, const std::string& title) {
    if (!printer || printer->outputFormat() != QPrinter::PdfFormat) return true;
    const std::string file = printer->outputFileName().toStdString();
    const bool confirmed = !file.empty() && confirmedFile() == file;
    // Cleared whichever file was asked about: a confirmation noted for a.pdf is gone once b.pdf
    // has been checked.
    confirmedFile().clear();
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec) || confirmed) return true;
    return plat::msgBox("الملف '" + file + "' موجود بالفعل.\r\nهل تريد استبداله بالطباعة الجديدة؟",
                        plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight |
                            plat::vbMsgBoxRtlReading,
                        title) == plat::vbYes;
}

PrintFileGuard::PrintFileGuard(QPrinter* printer) : printer_(printer) {
    if (!printer_) return;
    file_ = printer_->outputFileName().toStdString();
    if (file_.empty()) return;
    part_ = file_ + ".part";
    std::error_code ec;
    // A stale part would pass the non-empty test in finish() although nothing was printed.
    fs::remove(part_, ec);
    printer_->setOutputFileName(QString::fromStdString(part_));
}

PrintFileGuard::~PrintFileGuard() {
    if (part_.empty()) return;
    std::error_code ec;
    fs::remove(part_, ec);
    restore();
}

void PrintFileGuard::restore() {
    if (printer_ && !file_.empty()) printer_->setOutputFileName(QString::fromStdString(file_));
}

std::string PrintFileGuard::finish() {
    if (part_.empty()) return {};
    restore();
    const std::string part = part_;
    // Emptied before the tests, so the destructor then has nothing left to do.
    part_.clear();
    std::error_code ec;
    const std::string failed = "تعذرت كتابة الملف '" + file_ + "'";
    if (!fs::exists(part, ec) || fs::file_size(part, ec) == 0) {
        fs::remove(part, ec);
        return failed;
    }
    fs::rename(part, file_, ec);
    if (ec) {
        fs::remove(part, ec);
        return failed;
    }
    return {};
}
