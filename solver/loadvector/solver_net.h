#pragma once
// The solver's element net: triangles and convex quadrilaterals with
// counter-clockwise corners, built from the data editor's FE net.
// Arrays are indexed from 1; entry 0 is unused.
#include <array>
#include <vector>

#include "solver/loadvector/lv_geometry.h"

namespace loadvector {

struct FeElement {
    int Type = 0;                  // 3 or 4 corners
    std::array<int, 5> Node{};     // corners in 1..Type
};

struct SolverNet {
    int Nk = 0;
    std::vector<double> XGriD, YGriD;           // 1..Nk
    int NE = 0;
    std::vector<int> I_ElementType;             // 1..NE: 3 or 4
    std::vector<std::array<int, 5>> I_Corner;   // 1..NE, corners 1..4
    std::vector<int> ElementGroup;              // 1..NE

    std::vector<Pt> corners(int e) const;
};

// Each corner's share of the area of element e (vorna::plateCornerShares).
std::array<double, 4> cornerShares(const SolverNet& net, int e, double area);

// Puts the corners of every element counter-clockwise (increasing angle about
// their mean point, from +x).
void sortElementCorners(std::vector<FeElement>& elements, const std::vector<double>& x,
                        const std::vector<double>& y);

// True when the four corners lie on the corners of their bounding box (within
// 0.001): an axis-parallel rectangle. `ordered` then gets lower left, lower right,
// upper right, upper left.
bool isAxisParallelRectangle(const std::array<int, 5>& node, const std::vector<double>& x,
                             const std::vector<double>& y, std::array<int, 5>& ordered);

// Triangles are taken over, axis-parallel rectangles become one element with
// their corners from the lower left, every other convex quadrilateral one
// element with its corners counter-clockwise; a quadrilateral with a corner of
// 180 degrees or more (nearly) becomes two counter-clockwise triangles along an
// inner diagonal. Elements of another corner count are dropped. `groups` holds the FE element groups (1..FE count).
SolverNet convertElements(const std::vector<FeElement>& elements, const std::vector<int>& groups,
                          const std::vector<double>& x, const std::vector<double>& y);

// Completes a renumbering: nodes that got no solver number (0) take the free
// numbers in ascending order of their FE number. Throws VbError 9 when the
// result is not a permutation of 1..Nk.
void completeNodeOrder(std::vector<int>& nodeOrder, int Nk);

// Moves the node coordinates and the element corners into solver numbering.
// `cornersRenumbered`: the renumbering already rewrote I_Corner.
void applyNodeOrder(SolverNet& net, const std::vector<int>& nodeOrder, bool cornersRenumbered);

}  // namespace loadvector
