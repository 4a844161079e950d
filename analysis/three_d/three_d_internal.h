#pragma once
// Helpers shared by the renderer's files.
#include <cstdint>
#include <vector>

#include "analysis/services/vorna_enums.h"
#include "platform/gdi/gdi.h"

namespace three_d {

// Nearest 32-bit integer, ties to even; out of range is an overflow.
int32_t roundEven(double v);
// A vertex of a list; a number outside the list is a subscript error.
const Vec3& vertexAt(const std::vector<Vec3>& list, int32_t k);
// Vert and Edge hold entries 1..Count.
void checkSurface(const FVertex& s);
// Upper bound of a list numbered from 1 (0 for an empty one).
int32_t upperBound(size_t size);
// A 16-bit count or number; beyond is an overflow.
void check16(int64_t v);

// The screen outline of a surface: its turned corners rounded.
std::vector<gdi::Point> outline(const std::vector<Vec3>& turned, const FVertex& s);
// Region of an outline (0 for no corners); the caller deletes it.
gdi::HRGN outlineRegion(const std::vector<gdi::Point>& pts);
// Pixel box of an outline, half-open as regions are; false when empty.
struct IBox {
    int32_t l = 0, t = 0, r = 0, b = 0;
    bool empty = true;
};
IBox outlineBox(const std::vector<gdi::Point>& pts);
inline bool boxesMeet(const IBox& a, const IBox& b) {
    return !a.empty && !b.empty && a.l <= b.r && b.l <= a.r && a.t <= b.b && b.t <= a.b;
}

}  // namespace three_d
