// Page geometry of a printed document (twips, 1440 per inch) and the
// paragraph dialog's unit conversions.
#pragma once

#include <vector>

namespace texted {

constexpr double kTwipsPerCm = 566.9291338582677;
constexpr int kTwipsPerInch = 1440;

// Nearest whole number, halves to the even neighbour.
long roundEven(double value);

struct PageGeometry {
    long width = 0, height = 0;        // page, twips
    double left = 0, right = 0, top = 0, bottom = 0;  // margins, twips
    long originX = 0, originY = 0;     // start of the text block from the printable corner
    long drawWidth = 0, drawHeight = 0;  // text block
};

// physWidth/physHeight: physical page in device pixels; dpi: pixels per inch.
// margin and minMargin: index 1..4 = left, right, top, bottom in cm.
PageGeometry pageGeometry(long physWidth, long physHeight, int dpiX, int dpiY, const std::vector<float>& margin,
                          const std::vector<float>& minMargin);

// The printed line width in twips for the screen's wrapping: from the
// printer's width in mm and pixels and the physical page width.
long lineWidthTwips(double horzSizeMm, long horzRes, long physWidth, const std::vector<float>& margin);

struct PageRange {
    int start = 1;
    int end = 0;  // end < start: nothing to print
};
// First and last page to print of pageCount pages (0 or below: the first or last).
PageRange pageRange(int startPage, int endPage, int pageCount);

}  // namespace texted
