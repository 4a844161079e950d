// The grid-based net generator (types 0 to 4) on the work data (MeshWork()).
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/core/mesh_types.h"

namespace vmesh::BasGridBased {

// The whole generation: nodes on the grid inside the border, on the boundaries
// and at their crossings with the grid lines, then the elements of the cells.
void GenerateGridBasedMesh();

// Key points: the number of a known point within 0.001, else the new one.
int32_t AddKeyPoint(const SinglePoint& p);
void ResetKeyPoints();
float FindGridIntervalX(float x);
float FindGridIntervalY(float y);
float NearestGridI(float x);
float NearestGridJ(float y);
void AddNode();
void SplitSegmentAtGridLines(const ArcDataType& Segment, bool BlnLineBoundary);

// The grid lines of the last run (from entry 0), and its key node count.
std::vector<float> UsedGridX();
std::vector<float> UsedGridY();
int32_t KeyNodeCount();
// Sets the grid lines directly (tests of the grid routines).
void SetGrid(const std::vector<float>& GridX, const std::vector<float>& GridY);

}  // namespace vmesh::BasGridBased
