#pragma once
// The page model of the listings: character places per line and lines per
// page of the printable area in the list font.
#include <cstdint>
#include <string>

namespace lists {

// Entry 1 of the list font.
struct ListFont {
    std::string FaceName = "DejaVu Sans Mono";
    float Size = 0;        // points; not above 0: unset (8 is used)
    int32_t Weight = 400;  // 700 prints bold, any other weight regular
    bool Italic = false;
    int32_t Color = 0;
    // The size the printer uses; an unset size becomes 8.
    float effectiveSize();
    bool bold() const { return Weight == 700; }
};
ListFont& listFont();

struct PageModel {
    int CharsPerLine = 0;
    int LinesPerPage = 0;
};
// W x H the printable area, w x h one blank of the font, all in one unit
// (twips): each rounded to a whole number (halves to even), then
// CharsPerLine = W / w - 1 and LinesPerPage = H / h - 1, rounded to even.
// A blank of zero width or height throws plat::VbError 11 (division by zero).
PageModel pageModel(double W, double H, double w, double h);

}  // namespace lists
