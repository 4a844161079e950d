#pragma once
// The range of each physical quantity of the project files, in the files'
// units: what the readers accept, the dialogs and tables accept and the solver
// calculates with. A dialog checks the value as it will be stored (the Single
// of the file), so what it accepts the reader reads back.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kalfiles {

struct ValueRange {
    double low, high;
    bool lowOpen = false, highOpen = false;  // the end itself is outside

    bool holds(double v) const {
        if (!std::isfinite(v)) return false;
        if (lowOpen ? !(v > low) : !(v >= low)) return false;
        return highOpen ? v < high : v <= high;
    }

    // "من 0 إلى 1000 [ك.ن/م3]" with the ends in a unit `factor` times the file's,
    // each to six digits rounded inwards: an end typed as told is taken. Large
    // and small ends in the system's form "1E+12".
    std::string text(double factor = 1, const std::string& unit = {}) const {
        auto number = [](double x, bool lower) {
            std::string t = digits(x, lower);
            for (char& c : t)
                if (c == 'e') c = 'E';
            return t;
        };
        std::string s = std::string(lowOpen ? "أكبر من " : "من ") + number(low * factor, true) + " إلى " +
                        (highOpen ? "أقل من " : "") + number(high * factor, false);
        return unit.empty() ? s : s + " " + unit;
    }

    // One end in a unit `factor` times the file's, as text() tells it
    // (rounded inwards: the end as told is inside the range).
    std::string endText(double factor, bool lower) const {
        std::string t = digits((lower ? low : high) * factor, lower);
        for (char& c : t)
            if (c == 'e') c = 'E';
        return t;
    }

private:
    static std::string digits(double x, bool lower) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.6g", x);
        if (!std::isfinite(x) || x == 0) return std::string(buf);
        const auto inside = [&] {
            const double told = std::strtod(buf, nullptr);
            return lower ? told >= x : told <= x;
        };
        if (inside()) return std::string(buf);
        const double told = std::strtod(buf, nullptr);
        const double step = std::pow(10.0, std::floor(std::log10(std::fabs(told))) - 5);
        std::snprintf(buf, sizeof buf, "%.6g", lower ? told + step : told - step);
        if (!inside()) std::snprintf(buf, sizeof buf, "%.17g", x);
        return std::string(buf);
    }
};

namespace ranges {

// Unit weights of slab, soil and pile material [kN/m3].
inline constexpr ValueRange kUnitWeight{0, 1000};
// Slab thickness [m]: a slab has one, and none is thicker than this.
inline constexpr ValueRange kThickness{0, 100, true, false};
// Elastic modulus of a slab group [kN/m2]: above 0.
inline constexpr ValueRange kSlabModulus{0, 3.4e38, true, false};
// Poisson's ratio of slab and soil: 0.5 (incompressible) too, as no formula
// of the plate or soil divides by 1 - 2 nu.
inline constexpr ValueRange kPoisson{0, 0.5};
// Foundation depth, foundation level, groundwater depth [m].
inline constexpr ValueRange kDepth{-10000, 10000};
// Pile diameters and layer thicknesses [m].
inline constexpr ValueRange kPileLength{0, 10000};
// Elastic modulus of the pile material [kN/m2]: above 0 (a file may hold 0,
// the material not given, which the solver refuses where piles stand).
inline constexpr ValueRange kPileModulus{0, 1e12, true, false};
// Resistances and stresses of a pile type: qs, Cu, base and skin resistances [MN/m2].
inline constexpr ValueRange kPileStress{0, 1e12};
// Column sides of slab loads, supports and springs [m].
inline constexpr ValueRange kColumnSide{0, 1000};
// Spring constants: stiffnesses.
inline constexpr ValueRange kSpring{0, 1e20};
// Prescribed displacements of supports: settlement w, horizontal u [m].
inline constexpr ValueRange kPrescribedDisplacement{-10, 10};
// Prescribed rotations of supports [rad].
inline constexpr ValueRange kPrescribedRotation{-10, 10};
// Moduli of subgrade reaction [kN/m3]: not below 0, any finite Single.
inline constexpr ValueRange kSubgradeModulus{0, 3.4e38};
// Load values [kN, kN/m, kN/m2, kNm].
inline constexpr ValueRange kLoadValue{-1e12, 1e12};
// Positions on a slab [m].
inline constexpr ValueRange kCoordinate{-1e7, 1e7};

// Soil of the boring file [m, kN/m2, degrees]; unit weight and Poisson's ratio above.
// Depth of a layer's bottom below the ground.
inline constexpr ValueRange kLayerDepth{0, 10000};
// Groundwater depth of a soil: one below every boring (99999 m, say) is the
// usual "no groundwater".
inline constexpr ValueRange kGroundwaterDepth{0, 100000};
// E, Es, W, Ws [kN/m2]; compression indices Cc, Cr.
inline constexpr ValueRange kSoilModulus{-1e12, 1e12};
inline constexpr ValueRange kCohesion{0, 1e12};
inline constexpr ValueRange kFriction{0, 1e38};
// Initial void ratio eo.
inline constexpr ValueRange kVoidRatio{0, 1e38};
// Size of an element of the soil net in depth [m]; 0 gives two levels at one depth.
inline constexpr ValueRange kSoilNetSize{0, 1e38};

}  // namespace ranges

}  // namespace kalfiles
