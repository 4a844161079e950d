#pragma once
// Geometry of the punching check: the slab net, the critical perimeter of a
// column, the part of the slab inside it as a small net of its own, the
// boundary edges of both nets, and nodal values at any point of the slab.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BasSlabRft {

struct ElementIndex;

// The slab net in the solver numbering; lists from 1 (entry 0 spare).
struct SlabNet {
    int32_t Nk = 0;
    std::vector<double> XGriD, YGriD;
    int32_t NE = 0;
    std::vector<int32_t> I_ElementType;           // corner count 3 or 4
    std::vector<std::array<int32_t, 5>> I_Corner;  // corners 1..4, counterclockwise
    std::vector<int32_t> MGRU;                    // element group
    std::vector<double> GroupThickness;           // per group [m]
    // Set by IndexElements once the coordinates and corners are final; the
    // searches below then look only at the elements near a point.
    std::shared_ptr<const ElementIndex> index;
};

// The elements in a grid of cells by the region that counts as inside them, and
// their boxes: the searches give the same elements as without it, much faster.
void IndexElements(SlabNet& net);

struct Edge {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // start x, end x, start y, end y
};

struct Point {
    double x = 0, y = 0;
};

// The critical-area sub-net; lists from 1.
struct SubNet {
    std::vector<double> SubX{0.0}, SubY{0.0};
    std::vector<std::vector<int32_t>> SubElementNode{{}};  // corners of element s, from index 0
    std::vector<int32_t> ParentElement{0};                 // net element of each sub-net element
    int32_t nodeCount() const { return static_cast<int32_t>(SubX.size()) - 1; }
    int32_t elementCount() const { return static_cast<int32_t>(SubElementNode.size()) - 1; }
    int32_t addNode(double x, double y);  // an existing node within 0.001 in x and y, or a new one
};

// Design-code family of the perimeter shape.
struct CriticalArea {
    bool inNet = false;      // the column centre lies on an element of the net
    double D = 0;            // effective depth at the column [m]
    std::vector<Point> perimeter;  // counterclockwise
    SubNet sub;
    double perimeterLength() const;
};

// The perimeter polygon of a column of the code at effective depth d: a
// rectangle at d/2 (ACI, ECP), a rounded rectangle or circle at 1.5 d (EC 2),
// a circle of diameter dst + d, or dst + 2 d for the load area (DIN 1045).
std::vector<Point> criticalPerimeter(const std::string& code, double X, double Y, double A, double B, double d,
                                     bool loadArea, bool circular);

// The thickness at the column less the mean bottom cover [cm], the perimeter
// and the slab inside it. d2x and d2y are the bottom covers [cm].
CriticalArea BuildCriticalArea(const SlabNet& net, const std::string& code, double d2x, double d2y, double X,
                               double Y, double A, double B, bool loadArea, bool circular);

// The sides that belong to one element only, in element and side order.
std::vector<Edge> FindBoundaryEdges(const SlabNet& net);

// Whether segment v lies on segment e (within 0.1 mm).
bool onEdge(const Edge& v, const Edge& e);

// The boundary sides of the sub-net less those on a slab boundary edge.
// complete: no side was dropped.
std::vector<Edge> FindPerimeterEdges(const SubNet& sub, const std::vector<Edge>& slabEdges, bool& complete);

// The value of a nodal list at (X, Y) by inverse-distance weighting of the
// corners of the first element containing the point; 0 outside the net.
double InterpolateNodalValue(const SlabNet& net, const std::vector<double>& values, double X, double Y);

// Corners of element e as points, in stored order.
std::vector<Point> elementCorners(const SlabNet& net, int32_t e);
// Convex polygon (counterclockwise), a point on a side counts as inside.
bool pointInPolygon(const std::vector<Point>& polygon, double x, double y);
double polygonArea(const std::vector<Point>& polygon);  // counterclockwise: positive

}  // namespace BasSlabRft
