#pragma once
// A section picked on the graphic or chosen in the section dialog, as it
// travels to the section program: result code, caption, direction letter and
// the four point pairs in metres of the slab's local system.
#include <string>

namespace graphics {

struct SectionRequest {
    int32_t DrawSection = 0;
    std::string FormCaption;
    std::string Strdirection;  // "س" parallel to x, "ص" parallel to y, "ل" arbitrary line
    float Xpt1 = 0, Ypt1 = 0, Xpt2 = 0, Ypt2 = 0;
    float Xpt_x1 = 0, Ypt_x1 = 0, Xpt_x2 = 0, Ypt_x2 = 0;
    float Xpt_y1 = 0, Ypt_y1 = 0, Xpt_y2 = 0, Ypt_y2 = 0;
    float Xpt_L1 = 0, Ypt_L1 = 0, Xpt_L2 = 0, Ypt_L2 = 0;
};

// The line picked from a to b (drawing units: hundredths of a metre on the
// global plane) becomes every point pair of the request, in the local system
// of the drawing layer (Xo, yo, Beta).
void setPickedLine(SectionRequest& r, int32_t ax, int32_t ay, int32_t bx, int32_t by);

// A family of sections picked as the rectangle from a to b (drawing units):
// its corners in the local system, the smaller coordinates first, become
// every point pair; hMin, hMax are its extent along the sections (x for "س",
// y for "ص"), as the section-range dialog gives them for a typed family.
void setPickedRectangle(SectionRequest& r, int32_t ax, int32_t ay, int32_t bx, int32_t by, float& hMin, float& hMax);

// A vertical soil plane applied (3: x-z, 4: y-z) puts the start and end of
// its grid line into the single section: Xpt1/Xpt2 for x-z, Ypt1/Ypt2 for y-z.
void setPlaneGridLine(SectionRequest& r, int plane, float start, float end);

// The seven section kinds of the export list, in list order.
std::string sectionKindText(int kind);  // 1..7

}  // namespace graphics
