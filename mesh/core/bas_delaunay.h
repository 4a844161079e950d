// The net generator and the net operations on the work data (MeshWork()).
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/core/mesh_types.h"

namespace vmesh {

namespace BasGlobal {
// The library's error handler: reports the exception being handled (call
// inside a catch block) and closes file number 1.
void HandleError();
// The wizard's slab: its border (and a ring's hole), then its net by the generation type.
void GenerateRegularSlab();
void BuildRegularSlabBorder();
// Polar net of a circular or ring slab (types 6 and 7).
void GenerateCircularNet();
}  // namespace BasGlobal

// The grid-based generator (types 0 to 4); another one may be installed (tests).
void SetGridBasedGenerator(void (*generator)());
void RunGridBasedGenerator();

namespace BasDelaunay {

// ---- arcs and directions ----
constexpr double kDegToRad = 0.0174532;
float GetSegmentAngle(const SinglePoint& S, const SinglePoint& E);
// Points along an arc about `spacing` apart, from Pt1 (entry 1) towards Pt2 (excluded).
void DivideArc(std::vector<SinglePoint>& points, const ArcDataType& A, float spacing);

// ---- triangulation kernel ----
void InitTriangulation();
// Ends the kernel's own copy of the triangles (after the generation's clean-up).
void EndTriangulation();
// Tells the kernel that triangles outside the region are marked (Type -1).
void NoteOutsideMarks();
// The larger side of the border's bounding box (0: none); the coincidence
// tolerance of nodes stays below a thousandth of it.
void SetBorderExtent(float extent);
int32_t FindOrAddNode(float X, float Y, bool SkipCorners);
void ComputeCircumcircle(int32_t e);
int32_t ElementStack(int32_t v);
// Inserts node p (coordinates stored) into the triangulation; a refusal
// removes the node again.
void InsertNode(int32_t p);
// Inserts the nodes first..last (up to Nk) in order, polling the wait window
// after each (a progress step when `progress`); the work elements and circles
// are brought up to date once at the end.
void InsertNodes(int32_t first, int32_t last, bool progress);
bool IsCircumcentreInWindow(int32_t e, int32_t WindowMode);
// Neighbour table of the work triangles (sides 1..3) from their corners, and the point locator.
void BuildSideNeighbours();
// Brings the work table of side neighbours up to the kernel's (after insertions).
void SyncSideNeighbours();
void PrepareLocator();
// Makes every pair of the list a triangle side by diagonal flips; a piece that
// runs through a node is split there (the list grows). `required`: a piece that
// cannot be recovered raises MeshInputError; else it stays as it is.
void RecoverEdges(std::vector<NodePair>& edges, int32_t& count, bool required);

// ---- quality refinement ----
// The largest smallest angle that the refinement reaches; above it refinement runs away.
constexpr float kLargestMinAngle = 34.0f;
// The most nodes that a size goal may ask for, and the message when it asks for more.
constexpr double kLargestNodeEstimate = 2.0e6;
extern const char* const kSizeTooSmallText;
void CheckRefinementSettings();
void RefineBadTriangles(int32_t WindowMode);
int32_t InsertNodeInNet();
int32_t TestTriangleAngles(int32_t Element, double& SmallestAngleCos);
void GetTriangleAngles(float X1, float X2, float X3, float Y1, float Y2, float Y3, double& Cos1, double& Cos2,
                       double& Cos3, int32_t& LongestSideCorner);

// ---- net operations ----
void SmoothNet();
void DirectBoundaryElements();
void AddNodeToNet();
void RemoveListedNodes();
void RefineWindow();
// The window refinement's work after the boundary marks are collected: splits
// the quadrilaterals with a corner in the window, divides the line-boundary
// pieces and refines by cavities; false when stopped.
bool RefineWindowNet();

// ---- boundary marks ----
void CollectBoundaryNodesAndSides();
void ResetElementSideFlags();
void MarkBoundaryNodesAndSides();

// ---- generation ----
void GenerateDelaunayMesh();
void MarkInsideElements();
void RecoverLineEdges();

}  // namespace BasDelaunay

namespace BasFEMesh {
// Outer, inner and repeated sides of every element 1..upper bound.
void ClassifyElementSides(std::vector<FElementType>& FElement, MeshWaitWindow* ObjClsWaitMessage);
// The same for a net read without any side flag; a net with flags is kept.
void ClassifyUnflaggedSides(std::vector<FElementType>& FElement);
}  // namespace BasFEMesh

}  // namespace vmesh
