#include "data_editor/tables/core/beam_sections.h"

#include <cmath>

namespace BeamSections {

double RectangleInertia(double h, double b) { return h * h * h * b / 12.0; }

// F(1) = 0.7109 / 5.0540 = 0.1407; for very large r it tends to 2.370592 / 7.111777 = 0.3333.
double TorsionFactor(double r) {
    return ((2.370592 * r - 2.486211) * r + 0.826518) / ((7.111777 * r - 3.057824) * r + 1.0);
}

double TorsionConstant(double h, double b) {
    if (!(h > 0 && b > 0)) return 0;
    float r = static_cast<float>(h / b);
    double t = b;
    if (!(r > 1)) {
        r = static_cast<float>(b / h);
        t = h;
    }
    const float f = static_cast<float>(TorsionFactor(r));
    // t is the shorter side, so h * b * t * t is the longer side times the shorter one cubed.
    return t * (f * h * b * t);
}

EquivalentRectangle SearchEquivalentRectangle(float I, float J) {
    EquivalentRectangle out;
    if (I == 0) return out;
    float step = 0.01f, trial = 0.05f, h = 0, b = 0;
    int pass = 1;
    for (;;) {
        if (trial <= h) {
            trial -= step;
            step /= 10;
        }
        trial += step;
        h = trial;
        b = static_cast<float>(12.0 * I / (static_cast<double>(h) * h * h));
        float r = h / b;
        if (r > 1) {
            h = static_cast<float>(J / (static_cast<double>(b) * b * b * static_cast<float>(TorsionFactor(r))));
        } else {
            r = b / h;
            h = static_cast<float>(std::cbrt(J / (static_cast<float>(TorsionFactor(r)) * static_cast<double>(b))));
        }
        ++pass;
        if (pass > 10000) break;
        if (std::fabs(h - trial) < 0.001f) break;
    }
    out.h = h;
    out.b = b;
    out.passes = pass - 1;
    return out;
}

void Derive(Layout layout, Section& s) {
    auto rectangle = [&] {
        s.I = static_cast<float>(RectangleInertia(s.h, s.b));
        s.J = s.h > 0 && s.b > 0 ? static_cast<float>(TorsionConstant(s.h, s.b)) : 0.0f;
    };
    switch (layout) {
    case Layout::SlabRectangular:
        rectangle();
        break;
    case Layout::SlabGeneral: {
        const auto e = SearchEquivalentRectangle(s.I, s.J);
        s.h = e.h;
        s.b = e.b;
        break;
    }
    case Layout::FrameRectangular:
        s.A = s.b * s.h;
        rectangle();
        break;
    case Layout::FrameGeneral:
        // I = b h^3 / 12 and A = b h give h = sqrt(12 I / A): I 0.0020833 and A 0.1 yield h 0.5, b
        // 0.2.
        if (s.I != 0 && s.A != 0) {
            s.h = static_cast<float>(std::sqrt(12.0 * s.I / s.A));
            s.b = static_cast<float>(s.A / static_cast<double>(s.h));
        } else {
            s.h = s.b = 0;
        }
        s.G = 8e6f;
        if (s.h > 0 && s.b > 0) rectangle();
        else s.J = 0;
        break;
    }
}

FlangedSection Flanged(double bw, double h, double flangeLeft, double flangeRight, double hf) {
    FlangedSection f;
    const double flange = flangeLeft + flangeRight;
    const double aWeb = bw * h, aFlange = flange * hf;
    f.A = aWeb + aFlange;
    f.bw = bw;
    if (f.A <= 0) return f;
    f.centroidFromTop = (aWeb * h / 2 + aFlange * hf / 2) / f.A;
    // Centroid distances for the parallel axis terms of I.
    const double dWeb = h / 2 - f.centroidFromTop, dFlange = hf / 2 - f.centroidFromTop;
    f.I = RectangleInertia(h, bw) + aWeb * dWeb * dWeb + RectangleInertia(hf, flange) + aFlange * dFlange * dFlange;
    if (bw > 0) {
        f.hReplacement = std::cbrt(12.0 * f.I / bw);
        f.J = TorsionConstant(f.hReplacement, bw);
    }
    return f;
}

}  // namespace BeamSections
