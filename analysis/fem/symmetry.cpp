// Conditions on the symmetry cuts of a half or quarter net, foundation levels
// and the turn of a net into the project system.
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/fem/fem_class.h"

namespace vorna {
namespace {

// Values of Isym. kXYSym runs the branches of both kXSym and kYSym, while each antisymmetric case
// has branches of its own.
enum Case { kUnsymmetric = 1, kXSym = 2, kYSym = 3, kXYSym = 4, kXAnti = 5, kYAnti = 6 };
// An absolute distance in the unit of the coordinates, not scaled to the net: a node 0.0005 short
// of the largest coordinate is on the axis, one 0.002 short is not.
constexpr double kAxisTol = 0.001;

// Adds one condition with the value zero. NF is both the count and the 1-based index of the last
// entry, so NS and AufL must grow with it; conditions already in the list are kept.
void append(int& NF, IntVector& NS, Vector& AufL, int equation) {
    ++NF;
    NS.redimPreserve(NF);
    AufL.redimPreserve(NF);
    NS(NF) = equation;
    AufL(NF) = 0.0;
}

// Finds the cuts from the net itself: they lie at the largest x and the largest y, so the modelled
// half or quarter must be on the lower side of them. Starting from minus infinity lets nets with
// only negative coordinates work too.
struct Axes {
    double xmax = -std::numeric_limits<double>::infinity();
    double ymax = -std::numeric_limits<double>::infinity();
    void add(double x, double y) { xmax = std::max(xmax, x); ymax = std::max(ymax, y); }
    bool onX(double x) const { return std::fabs(x - xmax) < kAxisTol; }  // on the axis x = xmax
    bool onY(double y) const { return std::fabs(y - ymax) < kAxisTol; }  // on the axis y = ymax
};

}  // namespace

// Node n owns equations 3(n-1)+1 to 3(n-1)+3, so freedom 3 of node 4 is equation 12. On a given
// cut, symmetry holds one freedom and antisymmetry the other two.
void FEM_Class::SymmetricalBoundaryPlate(int Nk, const Vector& XGriD, const Vector& YGriD, int Isym, int& NF,
                                         Vector& AufL, IntVector& NS) {
    if (Isym == kUnsymmetric) return;
    Axes ax;
    for (int n = 1; n <= Nk; ++n) ax.add(XGriD(n), YGriD(n));
    if (Isym == kXSym || Isym == kXYSym)
        for (int n = 1; n <= Nk; ++n)
            if (ax.onY(YGriD(n))) append(NF, NS, AufL, 3 * (n - 1) + 3);
    if (Isym == kYSym || Isym == kXYSym)
        for (int n = 1; n <= Nk; ++n)
            if (ax.onX(XGriD(n))) append(NF, NS, AufL, 3 * (n - 1) + 2);
    if (Isym == kXAnti)
        for (int n = 1; n <= Nk; ++n)
            if (ax.onY(YGriD(n))) {
                append(NF, NS, AufL, 3 * (n - 1) + 1);
                append(NF, NS, AufL, 3 * (n - 1) + 2);
            }
    if (Isym == kYAnti)
        for (int n = 1; n <= Nk; ++n)
            if (ax.onX(XGriD(n))) {
                append(NF, NS, AufL, 3 * (n - 1) + 1);
                append(NF, NS, AufL, 3 * (n - 1) + 3);
            }
    RemoveRepeatedConstraints(NF, NS, AufL);
}

// Goes through members rather than nodes, so a node that no member uses neither moves the axes nor
// receives a condition.
void FEM_Class::SymmetricalBoundaryFrame(int NE, const IntVector& Np1, const IntVector& Np2, const Vector& XGriD,
                                         const Vector& YGriD, int Isym, int& NF, Vector& AufL, IntVector& NS) {
    if (Isym == kUnsymmetric) return;
    Axes ax;
    for (int m = 1; m <= NE; ++m) {
        ax.add(XGriD(Np1(m)), YGriD(Np1(m)));
        ax.add(XGriD(Np2(m)), YGriD(Np2(m)));
    }
    // For every member, the given freedom of its start and end node when on the axis.
    auto pass = [&](bool onXAxis, int dof) {
        // A node shared by several members is appended once for each of them: freedom 1 of node 3
        // with two members gives equation 7 twice. The call to RemoveRepeatedConstraints at the
        // end is there for these repeats.
        for (int m = 1; m <= NE; ++m)
            for (int node : {Np1(m), Np2(m)}) {
                const bool on = onXAxis ? ax.onX(XGriD(node)) : ax.onY(YGriD(node));
                if (on) append(NF, NS, AufL, 3 * (node - 1) + dof);
            }
    };
    if (Isym == kYSym || Isym == kXYSym) {
        pass(true, 1);
        pass(true, 3);
    }
    if (Isym == kXSym || Isym == kXYSym) {
        pass(false, 2);
        pass(false, 3);
    }
    if (Isym == kXAnti) pass(false, 1);
    if (Isym == kYAnti) pass(true, 2);
    RemoveRepeatedConstraints(NF, NS, AufL);
}

// Here a node has two equations, so freedom 2 of node 4 is equation 8. Symmetry holds one of the
// two on a cut, antisymmetry the other.
void FEM_Class::SymmetricalBoundaryWall(int Nk, const Vector& XGriD, const Vector& YGriD, int Isym, int& NF,
                                        Vector& AufL, IntVector& NS) {
    if (Isym == kUnsymmetric) return;
    Axes ax;
    for (int n = 1; n <= Nk; ++n) ax.add(XGriD(n), YGriD(n));
    auto pass = [&](bool onXAxis, int dof) {
        for (int n = 1; n <= Nk; ++n) {
            const bool on = onXAxis ? ax.onX(XGriD(n)) : ax.onY(YGriD(n));
            if (on) append(NF, NS, AufL, 2 * (n - 1) + dof);
        }
    };
    if (Isym == kYSym || Isym == kXYSym) pass(true, 1);
    if (Isym == kXSym || Isym == kXYSym) pass(false, 2);
    if (Isym == kXAnti) pass(false, 1);
    if (Isym == kYAnti) pass(true, 2);
    RemoveRepeatedConstraints(NF, NS, AufL);
}

// TF goes in as the uniform level and, for varying thickness, comes out as the largest node level.
// With levels 1.4 and 1.6 in two adjoining elements, a node on their common side gets 1.5.
void FEM_Class::SetFoundationLevel(int Nk, int NE, const IntVector& I_ElementType, const Array2<int>& I_Corner,
                                   double& TF, double Tk, const std::string& Ngs, const IntVector& MGRU,
                                   const Vector& pt, Vector& TFV) {
    TFV.redim(Nk);
    if (Ngs != "J") {
        for (int n = 1; n <= Nk; ++n) TFV(n) = TF;
        return;
    }
    // Varying thickness: a node takes the mean level of the elements around it;
    // the slab's level becomes the deepest node level.
    std::vector<double> sum(static_cast<size_t>(Nk) + 1, 0.0);
    std::vector<int> count(static_cast<size_t>(Nk) + 1, 0);
    for (int e = 1; e <= NE; ++e) {
        const double level = Tk + pt(MGRU(e));
        // The element type doubles as its number of corners.
        for (int k = 1; k <= I_ElementType(e); ++k) {
            const int n = I_Corner(e, k);
            // The two std::vectors do not check their index, so a bad corner number has to be
            // stopped before the sums are written.
            if (n < 1 || n > Nk) throwSubscript("element corner outside the net");
            sum[static_cast<size_t>(n)] += level;
            ++count[static_cast<size_t>(n)];
        }
    }
    double deepest = -std::numeric_limits<double>::infinity();
    for (int n = 1; n <= Nk; ++n) {
        const size_t i = static_cast<size_t>(n);
        // A node without elements keeps the level passed in, which also avoids dividing by zero.
        TFV(n) = count[i] ? sum[i] / count[i] : TF;
        deepest = std::max(deepest, TFV(n));
    }
    // Without nodes deepest is still minus infinity and must not reach TF.
    if (Nk > 0) TF = deepest;
}

// Turns the first N points in place by Beta degrees, anticlockwise with x to the right and y up,
// then shifts them. With Beta 90 and a shift of (1, 1), the point (2, 0) becomes (1, 3).
void FEM_Class::GetGlobalNodeCoordinate(int N, Vector& X, Vector& Y, double Beta, double Xo, double yo) {
    const double pi = 4.0 * std::atan(1.0);
    const double b = Beta * pi / 180.0;
    const double c = std::cos(b), s = std::sin(b);
    for (int i = 1; i <= N; ++i) {
        // Both old values are copied first, because the new Y still needs the old X.
        const double x = X(i), y = Y(i);
        X(i) = x * c - y * s + Xo;
        Y(i) = x * s + y * c + yo;
    }
}

}  // namespace vorna
