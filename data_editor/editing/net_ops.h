#pragma once
// Small operations on the FE net of GLOBAL shared by the editing commands.
#include <cstdint>
#include <string>
#include <vector>

#include "mesh/core/mesh_types.h"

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

// What a net operation of the mesh library did. The library answers True when
// it was cancelled or failed (the arrays untouched) and False when it changed
// the net; these wrappers name that answer so no caller reads it the wrong way.
enum class MeshEdit { Changed, NotChanged };

MeshEdit InsertNodeWithElement(float x, float y, int32_t& Nk, std::vector<float>& XGriD, std::vector<float>& YGriD,
                               int32_t& NE, std::vector<FElementType>& FElement);
MeshEdit RefineMesh(float x1, float y1, float x2, float y2, int32_t& Nk, std::vector<float>& XGriD,
                    std::vector<float>& YGriD, int32_t& NE, std::vector<FElementType>& FElement,
                    const std::string& lengthSymbol, double lengthFactor, const std::string& formatDim);
MeshEdit RemoveChosenNodes(int32_t& Nk, std::vector<float>& XGriD, std::vector<float>& YGriD,
                           std::vector<int32_t>& chosen, int32_t& NE, std::vector<FElementType>& FElement);

}  // namespace NetOps
