#pragma once
// A recorded page played to a printer (or its PDF file) as one page, its
// window mapped isotropically onto the printable area, or as the caller maps it.
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

class QPrinter;

// Where a page with the given margins (cm, indexes 1 to 4: left, right, top,
// bottom) lies on the device (device units): the physical page less the
// margins, each margin at least the printer's smallest one and its unprintable
// border, the origin measured from the device's origin inside that border.
struct MarginViewport {
    double x = 0, y = 0, width = 1, height = 1;
};
MarginViewport marginViewport(gdi::HDC dc, const QPrinter& printer, const std::vector<float>& minMargin,
                              const std::vector<float>& margin);

struct PageWindow {
    int extX = 1, extY = 1;  // window extents (negative y: y upward)
    int orgX = 0, orgY = 0;  // window origin
};

// Empty when printed; else the message to show ("تعذرت الطباعة", the PDF
// not written, no printer, nothing to print). A PDF takes its name only when
// the page is in it: a failed print keeps an earlier file of that name.
std::string printRecordedPage(QPrinter* printer, gdi::HMETAFILE page, const std::string& docName,
                              const PageWindow& window);

// The same with the mapping (and any other device state) the caller sets on the
// printer's device before the page plays.
std::string printRecordedPage(QPrinter* printer, gdi::HMETAFILE page, const std::string& docName,
                              const std::function<void(gdi::HDC)>& mapPage);
