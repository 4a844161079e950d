#pragma once
// Net loading, drawing range and visible elements; the plane of the soil in
// which results are drawn.
#include <string>

#include "graphics/results/result_state.h"

namespace gres {

// Reads the net of the current project and places the local slab system on
// the drawing layer; resets the range and the selection. False (nothing
// changed) when the net cannot be read.
bool LoadProjectNet(ResultContext& c);
// A net read without side flags (every flag 0) gets them here, in memory: a
// side of one element OuterSide, a shared side InnerSide in its first
// element and RepeatedSide in the second. Flagged nets stay as they are.
void ClassifyUnflaggedSides(LoadedNet& net);
void SelectNodesInRange(ResultContext& c);
bool IsNodeInRange(const LoadedNet& net, int32_t node);
void SelectElementsInRange(ResultContext& c);
void GetElementCentre(const LoadedNet& net, int32_t element, float& X, float& Y);

// Value at (X, Y) of the slab system inside the element from its corner
// values (corner coordinates of the slab net): inverse-distance weighting,
// a corner's own value within 1e-8 of it.
float InterpolateElementValue(const LoadedNet& net, const FElementType& element, float X, float Y,
                              const std::vector<float>& Values);

// Builds the grid net of a vertical soil plane (3: x-z at PlaneY, 4: y-z at
// PlaneX) over the slab net kept in XGriDSlab/YGriDSlab, from s to e in
// steps of d along the line.
void BuildVerticalPlaneGrid(ResultContext& c, float s, float e, float d);

// Prepares the net and the drawing range of the chosen plane. axisStart,
// axisEnd, axisStep: the grid line of a vertical plane.
bool ApplyChosenPlane(ResultContext& c, float axisStart, float axisEnd, float axisStep);

// The text a distance box of the plane dialog shows for a stored plane
// position, and the position a confirmed text stores: the sign is kept.
std::string PlanePositionText(float position, double lengthFactor, const std::string& format);
bool PlanePositionFromText(const std::string& text, double lengthFactor, float& position);

}  // namespace gres
