#pragma once
// Distribution of point, line and area loads to the nodes of the solver net.
// An element wholly under an area load keeps the load as its uniform element
// load; a covered piece of an element gives its corners the consistent forces.
// Node n owns LoadVector entries 3n-2 (force), 3n-1 (moment My), 3n (moment Mx);
// a value for node n goes to entry 3n - LoadComponent.
#include <functional>
#include <vector>

#include "solver/loadvector/section_values.h"
#include "solver/loadvector/solver_net.h"

namespace loadvector {

class LoadDistributor {
public:
    // loadVector: 1..3 Nk; elementLoad: 1..NE (uniform load of wholly covered elements).
    LoadDistributor(const SolverNet& net, const ElementSections& sections, std::vector<double>& loadVector,
                    std::vector<double>& elementLoad);

    // First element (ascending) that holds the point; 0 when none.
    int findElement(double x, double y) const;

    // Each Distribute... returns the part of the load that found no element
    // (force, or moment for LoadComponent 0, 1, 3); 0 when all of it was placed.

    // The element's corner shares: bilinear on a rectangle, linear on a triangle,
    // so the shares keep the value and its moment about any point.
    double DistributePointLoad(double P, double X, double Y, int LoadComponent);

    // Intensities Q1 at (X1, Y1) and Q2 at (X2, Y2), linear in between. The line is
    // cut at element sides; each piece is placed exactly (two-point Gauss rule).
    // LoadComponent 2: force; 3: line moment, cos part to 3n, sin part to 3n-1.
    double DistributeLineLoad(double Q1, double Q2, double X1, double Y1, double X2, double Y2,
                              int LoadComponent);

    // P spread uniformly over the part of the (A + t) x (B + t) rectangle about
    // (X, Y) that lies over the net; t is the thickness of the element at the point.
    double DistributeColumnLoad(double P, double X, double Y, double A, double B,
                                const std::vector<double>& groupThickness);

    // Uniform Q over the axis-parallel rectangle with opposite corners (X1, Y1), (X2, Y2).
    double DistributeRectangleLoad(double Q, double X1, double Y1, double X2, double Y2);

    // Intensity values(k) at corner k, inverse-distance weighted in between; the
    // corners may run either way round and the polygon may be concave. A polygon
    // whose sides cross is not loaded: its estimated load is returned.
    double DistributePolygonLoad(const std::vector<double>& values, const std::vector<Pt>& corners);
    // The whole of a polygon load as DistributePolygonLoad measures its rest:
    // what it returns when no element takes any of it.
    static double PolygonLoadTotal(const std::vector<double>& values, const std::vector<Pt>& corners);

    // Adds P at (x, y) to the corners of element e.
    void addToElement(int e, double P, double x, double y, int LoadComponent);

    // Corner weights of element e at (x, y), summing to 1 (entries 1..4).
    void shapeWeights(int e, double x, double y, double w[5]) const;

private:
    // Adds the consistent nodal forces of q over a piece of element e.
    void addPieceToElement(int e, const std::vector<Pt>& piece, const std::function<double(double, double)>& q);
    // Spreads the intensity field over the area; returns the covered area.
    double distributeArea(const std::vector<Pt>& outline, const std::function<double(double, double)>& q);

    const SolverNet& net_;
    const ElementSections& sec_;
    std::vector<double>& lv_;
    std::vector<double>& el_;
    std::vector<std::vector<Pt>> corners_;
    std::vector<double> xmin_, xmax_, ymin_, ymax_;
};

// Inverse-distance weighted intensity of a load polygon at (x, y).
double polygonIntensity(const std::vector<double>& values, const std::vector<Pt>& corners, double x, double y);

}  // namespace loadvector
