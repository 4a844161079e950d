#pragma once
// Section values of the beam groups: the rectangle's moment of inertia, the
// torsion constant fitted for rectangles, the rectangle equivalent to given I
// and J, the rules that fill in what a layout of the beam group table does not
// show, and the replacement rectangle of a T- or L-section.
#include <cstdint>

namespace BeamSections {

// I = h^3 b / 12.
double RectangleInertia(double h, double b);
// F(r) of the torsion fit for the side ratio r >= 1.
double TorsionFactor(double r);
// J of a rectangle h x b (both > 0): F(r) times the longer side times the cube of the shorter one.
double TorsionConstant(double h, double b);

struct EquivalentRectangle {
    float h = 0, b = 0;
    int passes = 0;
};
// The rectangle with h^3 b / 12 = I and the torsion fit equal to J.
EquivalentRectangle SearchEquivalentRectangle(float I, float J);

enum class Layout { SlabRectangular, SlabGeneral, FrameRectangular, FrameGeneral };

struct Section {
    float h = 0, b = 0, A = 0, I = 0, J = 0, G = 0;
};
// Fills in the values that the layout derives from the entered ones.
void Derive(Layout layout, Section& s);

// A flanged section: web b_w x h (h the whole height), flange widths beside the
// web (left and right; 0 for the missing side of an L) and flange thickness h_f
// at the top. I about the horizontal axis through the centroid, and the
// replacement rectangle of web width b_w with that I.
struct FlangedSection {
    double A = 0, centroidFromTop = 0, I = 0;
    double hReplacement = 0, bw = 0, J = 0;
};
FlangedSection Flanged(double bw, double h, double flangeLeft, double flangeRight, double hf);

}  // namespace BeamSections
