/*
 * Prints a recorded metafile as a one-page document and works out the viewport that page margins
 * leave on the paper. Both printRecordedPage overloads share one print sequence; the PageWindow
 * form merely supplies a mapping callback to the other. The callback runs once the page has
 * started and before the metafile is played, so its mapping governs the whole picture.
 */
#include "common/drawing/page_print.h"

#include <QPrinter>

#include "common/drawing/print_file.h"

#include <QRect>

#include <algorithm>

// Margins are in centimetres at indexes 1 to 4: left, right, top, bottom. A missing entry counts
// as 0. The result is in device units, measured from the printable area's corner.
MarginViewport marginViewport(gdi::HDC dc, const QPrinter& printer, const std::vector<float>& minMargin,
                              const std::vector<float>& margin) {
    // A capability reported as 0 or less is replaced, which keeps the divisions by hr, vr, mx and
    // my valid.
    auto caps = [&](int index, double fallback) {
        const int v = gdi::GetDeviceCaps(dc, index);
        return v > 0 ? static_cast<double>(v) : fallback;
    };
    const double hs = caps(gdi::HORZSIZE, 210), vs = caps(gdi::VERTSIZE, 290);
    const double hr = caps(gdi::HORZRES, 10000), vr = caps(gdi::VERTRES, 14000);
    const double pw = caps(gdi::PHYSICALWIDTH, hr), ph = caps(gdi::PHYSICALHEIGHT, vr);
    const double mx = hs / hr, my = vs / vr;  // millimetres per device unit
    auto at = [](const std::vector<float>& m, size_t i) { return i < m.size() ? static_cast<double>(m[i]) : 0.0; };
    // The printer's unprintable border on each side (cm): the device's origin lies inside it.
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    const double offX = std::max(0.0, static_cast<double>(gdi::GetDeviceCaps(dc, gdi::PHYSICALOFFSETX)));
    const double offY = std::max(0.0, static_cast<double>(gdi::GetDeviceCaps(dc, gdi::PHYSICALOFFSETY)));
    const double borderLeft = std::max(offX, static_cast<double>(paint.left())) * mx / 10;
    const double borderTop = std::max(offY, static_cast<double>(paint.top())) * my / 10;
    const double borderRight = std::max(0.0, pw - hr - offX) * mx / 10;
    const double borderBottom = std::max(0.0, ph - vr - offY) * my / 10;
    // A margin never reaches into the border nor below the printer's stored smallest margin.
    const double left = std::max({at(margin, 1), at(minMargin, 1), borderLeft});
    const double right = std::max({at(margin, 2), at(minMargin, 2), borderRight});
    const double top = std::max({at(margin, 3), at(minMargin, 3), borderTop});
    const double bottom = std::max({at(margin, 4), at(minMargin, 4), borderBottom});
    MarginViewport v;
    // At 0.1 mm per unit, a paper width of 2100 and margins of 2 and 1 cm leave (210 - 30) / 0.1 =
    // 1800 units.
    v.width = std::max(1.0, (mx * pw - (left + right) * 10) / mx);
    v.height = std::max(1.0, (my * ph - (top + bottom) * 10) / my);
    // The device origin already lies inside the border, so only the rest of the margin is added: 2
    // cm with a border of 0.5 cm at 0.1 mm per unit gives 150.
    v.x = std::max(0.0, (left - borderLeft) * 10 / mx);
    v.y = std::max(0.0, (top - borderTop) * 10 / my);
    return v;
}

std::string printRecordedPage(QPrinter* printer, gdi::HMETAFILE page, const std::string& docName,
                              const PageWindow& window) {
    return printRecordedPage(printer, page, docName, [&window](gdi::HDC dc) {
        gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
        // In isotropic mode GDI shrinks the viewport to keep the proportions of the window, so the
        // window extents must be set before the viewport's.
        gdi::SetWindowExtEx(dc, window.extX, window.extY);
        gdi::SetWindowOrgEx(dc, window.orgX, window.orgY);
        gdi::SetViewportExtEx(dc, gdi::GetDeviceCaps(dc, gdi::HORZRES), gdi::GetDeviceCaps(dc, gdi::VERTRES));
    });
}

std::string printRecordedPage(QPrinter* printer, gdi::HMETAFILE page, const std::string& docName,
                              const std::function<void(gdi::HDC)>& mapPage) {
    if (!printer) return "لا توجد طابعة";
    if (!page) return "لا يوجد رسم للطباعة";
    PrintFileGuard file(printer);
    const gdi::HDC dc = gdi::CreatePrinterDC(printer);
    if (!dc) return "لا توجد طابعة";
    bool ok = gdi::StartDoc(dc, docName) > 0 && gdi::StartPage(dc) > 0;
    if (ok) {
        mapPage(dc);
        ok = gdi::PlayMetaFile(dc, page);
        // The call stands left of && so that the page is closed even when playing failed; EndDoc
        // below follows the same pattern.
        ok = gdi::EndPage(dc) > 0 && ok;
    }
    ok = gdi::EndDoc(dc) > 0 && ok;
    gdi::DeleteDC(dc);
    if (!ok) return "تعذرت الطباعة";
    return file.finish();
}
