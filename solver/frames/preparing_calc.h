#pragma once
// The preparing step of plane frames (method 21) and wall plates (method 22):
// the net's elements turned into the element list of the plane analyses, the
// nodes renumbered for a small band, and the net written as ".PL9" with the
// node order ".PL3".
#include <array>
#include <cstdint>
#include <vector>

#include "analysis/services/vorna_enums.h"

class StepContext;

namespace BasPreparingCalc {

constexpr int32_t kMethodPlaneFrame = 21;
constexpr int32_t kMethodWallPlate = 22;

// The converted element list; entry 0 of every vector is unused.
struct ConvertedElements {
    std::vector<int32_t> I_ElementType{0};            // 3 or 4
    std::vector<std::array<int32_t, 5>> I_Corner{{}};  // corners 1..I_ElementType
    std::vector<int32_t> MGRU{0};
    int32_t count() const { return static_cast<int32_t>(I_ElementType.size()) - 1; }
};

// x, y: node coordinates 1..Nk. Corners of every element ordered by their polar
// angle about the element's centre (counterclockwise, smallest angle first).
void SortElementCorners(std::vector<FElementType>& elements, const std::vector<double>& x,
                        const std::vector<double>& y);

// For a quadrilateral of a plane frame: true when it stays one (right angles at
// sorted corners 2 and 4); slots gets the corners it keeps, or the split slots.
bool CheckRightAngledQuadrilateral(const FElementType& element, const std::vector<double>& x,
                                   const std::vector<double>& y, std::array<int32_t, 5>& slots);

// Appends the elements that net element `element` (corners sorted) becomes.
void ConvertElement(const FElementType& element, int32_t group, int32_t method, const std::vector<double>& x,
                    const std::vector<double>& y, ConvertedElements& out);

// The node order of the converted list: NodeOrder (0..Nk) is a permutation, the
// corners are renumbered in place. Nodes outside every element are numbered
// after the others in their own order. True when the order is not the identity.
bool OrderNodes(int32_t Nk, ConvertedElements& elements, std::vector<int32_t>& NodeOrder);

// The step "إعداد الحساب".
void PrepareCalculation(StepContext& form);

}  // namespace BasPreparingCalc
