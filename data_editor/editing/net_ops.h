#pragma once
// Small operations on the FE net of GLOBAL shared by the editing commands.
#include <cstdint>
#include <vector>

namespace NetOps {

// Removes the marked nodes (mark[i] != 0, i = 1..Nk), every element that uses
// one of them and the nodes left without an element; renumbers nodes and
// elements without gaps and classifies the element sides again. Returns the
// new number of every old node (0 = removed), indices 1..old Nk.
std::vector<int32_t> RemoveMarkedNodes(const std::vector<char>& mark);

// Outer, inner and repeated side flags of every element.
void ClassifySides();

// The first node in number order within the square of half-width tol
// (world units) around (x, y); 0 when none.
int32_t FindNodeAt(float x, float y, float tol);

}  // namespace NetOps
