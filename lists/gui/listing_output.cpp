#include "lists/gui/listing_output.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "common/drawing/print_file.h"
#include "files/showedit/cls_show_edit.h"
#include "lists/core/page_model.h"
#include "platform/core/vb_error.h"
#include "platform/core/table_line.h"
#include "platform/gdi/gdi.h"

namespace lists {

const char* const kListFontFace = "DejaVu Sans Mono";

namespace {

// The list font at the printer's resolution.
QFont printerFont(QPrinter* printer) {
    ListFont& lf = listFont();
    QFont f(QString::fromStdString(lf.FaceName.empty() ? std::string(kListFontFace) : lf.FaceName));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(static_cast<int>(std::lround(lf.effectiveSize() * printer->resolution() / 72.0)));
    f.setBold(lf.bold());
    f.setItalic(lf.Italic);
    return f;
}

class GdiListingPrinter : public ListingPrinter {
public:
    GdiListingPrinter(QPrinter* printer, const std::string& docName) {
        dc_ = gdi::CreatePrinterDC(printer);
        ok_ = dc_ && gdi::StartDoc(dc_, docName) > 0;
        if (!ok_) return;
        // One line is the blank height the page model counts lines with, so
        // that a page of the model fills the printable height and no more.
        const QFontMetricsF fm(printerFont(printer), printer);
        lineHeight_ = std::max(1.0, fm.height());
        cellWidth_ = std::max(1.0, fm.horizontalAdvance(QLatin1Char(' ')));
        gdi::LogFont lf;
        // The character height of the list font at the printer's resolution.
        ListFont& list = listFont();
        lf.height = -static_cast<int>(std::lround(list.effectiveSize() * printer->resolution() / 72.0));
        lf.faceName = list.FaceName.empty() ? std::string(kListFontFace) : list.FaceName;
        lf.weight = list.bold() ? 700 : 400;
        lf.italic = list.Italic;
        lf.pitchAndFamily = 1;  // fixed pitch
        font_ = gdi::CreateFontIndirect(lf);
        right_ = gdi::GetDeviceCaps(dc_, gdi::HORZRES) - 1;
    }
    ~GdiListingPrinter() override {
        if (dc_) {
            gdi::EndDoc(dc_);
            gdi::DeleteDC(dc_);
        }
        if (font_) gdi::DeleteObject(font_);
    }
    bool ok() const { return ok_; }
    void printPage(const ListingPage& page, int) override {
        if (!ok_) return;
        if (gdi::StartPage(dc_) <= 0) {
            ok_ = false;
            return;
        }
        const gdi::HGDIOBJ old = gdi::SelectObject(dc_, font_);
        gdi::SetTextAlign(dc_, gdi::TA_RIGHT | gdi::TA_TOP | gdi::TA_RTLREADING);
        gdi::SetBkMode(dc_, gdi::TRANSPARENT);
        gdi::SetTextColor(dc_, static_cast<gdi::COLORREF>(listFont().Color));  // the colour chosen with the list font
        // A page is a table read right to left: the first character of every
        // line at the right edge, each word and each left-to-right run at its
        // own character cells, so that a line of numbers and a line of names
        // share their columns and a formula or a number reads in its order.
        for (size_t i = 0; i < page.lines.size(); ++i) {
            const int y = static_cast<int>(std::lround(static_cast<double>(i) * lineHeight_));
            for (const plat::TableCell& c : plat::tableLinePieces(page.lines[i]))
                gdi::TextOut(dc_, static_cast<int>(std::lround(right_ - c.column * cellWidth_)), y, c.text);
        }
        gdi::SelectObject(dc_, old);
        if (gdi::EndPage(dc_) <= 0) ok_ = false;
        ++pages_;
    }
    int pages() const { return pages_; }

private:
    gdi::HDC dc_ = 0;
    gdi::HFONT font_ = 0;
    double lineHeight_ = 1, cellWidth_ = 1;
    int right_ = 0, pages_ = 0;
    bool ok_ = false;
};

}  // namespace

PrinterMetrics printerMetrics(QPrinter* printer) {
    PrinterMetrics m;
    if (!printer) return m;
    // The printable area and one blank in twips.
    const QFontMetricsF fm(printerFont(printer), printer);
    const QRectF area = printer->pageRect(QPrinter::DevicePixel);
    const double twips = 1440.0 / printer->resolution();
    try {
        const PageModel p = pageModel(area.width() * twips, area.height() * twips,
                                      fm.horizontalAdvance(QLatin1Char(' ')) * twips, fm.height() * twips);
        m.LinesPerPage = std::max(1, p.LinesPerPage);
        m.CharsPerLine = std::max(1, p.CharsPerLine);
    } catch (const plat::VbError&) {
        // A font without metrics keeps the earlier page model.
    }
    return m;
}

bool printListingOn(QPrinter* printer, const ListingRequest& request, int copies, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!printer) return fail("لا توجد طابعة");
    // A file is written beside its name and takes the name only when the whole
    // listing is in it: a cancelled or failed print leaves no partial file and
    // keeps the earlier one.
    PrintFileGuard file(printer);
    const std::string& pdf = file.file();
    int pages = 0;
    {
        GdiListingPrinter out(printer, request.proda);
        if (!out.ok()) return fail("لا توجد طابعة");
        printListing(request, copies, out);
        if (!out.ok()) return fail(pdf.empty() ? "تعذرت الطباعة" : "تعذرت كتابة الملف '" + pdf + "'");
        pages = out.pages();
    }
    if (pages == 0) return fail("لا توجد صفحات للطباعة");
    const std::string why = file.finish();
    return why.empty() || fail(why);
}

void showListingInEditor(const Listing& listing, const std::string& programFolder, const std::string& caption,
                         const std::string& folder) {
    // Every line a right-to-left paragraph whose words keep their cells.
    std::string text;
    for (const ListingPage& p : listing.pages)
        for (const std::string& l : p.lines) {
            text += plat::markTableLine(l);
            text += "\r\n";
        }
    ClsShowEdit::ShowTextEditor(programFolder, text, caption, folder);
}

}  // namespace lists
