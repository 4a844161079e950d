// Assembly into the half band, springs, boundary conditions, band width and
// the progress step of the long loops.
#include "analysis/fem/fem_class.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/interaction.h"
#include "platform/core/wait_cancel_note.h"
#include "platform/core/vb_number.h"

namespace vorna {
namespace {

// Counts from UTC midnight, so the value runs from 0 to just under 86400 and then drops back,
// which ProgressBarValue allows for.
double secondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto day = floor<days>(now);
    return duration<double>(now - day).count();
}

std::string twoDigits(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02.0f", plat::vbRoundHalfEven(v));
    return buf;
}

// Boundary values: a number in the decimal-point form, or 0 for any other text.
double boundaryValue(const std::string& text) {
    if (auto v = plat::vbParseNumber(text)) return *v;
    std::string comma = text;
    std::replace(comma.begin(), comma.end(), ',', '.');
    if (auto v = plat::vbParseNumber(comma)) return *v;
    return 0.0;
}

}  // namespace

// Installs default hooks that go to plat::interaction(); a caller may replace them through
// hooks(). The default progress hook ignores the remaining-time caption and clears the status text
// at the last step.
FEM_Class::FEM_Class() {
    hooks_.progress = [](int value, int maximum, const std::string& step, const std::string&) {
        auto& ui = plat::interaction();
        ui.setWaitProgress(value, step);
        ui.setStatusText(value == maximum ? std::string() : "  " + step);
        ui.processEvents();
    };
    hooks_.cancelRequested = [] {
        auto& ui = plat::interaction();
        ui.processEvents();
        if (!ui.waitCancelled()) return false;
        plat::noteWaitCancel();
        return true;
    };
}

bool FEM_Class::cancelTest() { return hooks_.cancelRequested && hooks_.cancelRequested(); }

// Adds an element matrix to the half band. Terms left of the diagonal are skipped, since their
// mirror image is added when the two corners change roles, so SK has to be symmetric.
void FEM_Class::GlobalStiffnessMatrix(Matrix& A, const Matrix& SK, int NFreedom, int NNode, const IntVector& Node) {
    // Every target is checked before anything is added, so a term outside the
    // band fails without touching A.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= NNode; ++i) {
            const int baseI = NFreedom * (Node(i) - 1);
            for (int j = 1; j <= NFreedom; ++j) {
                const int r = baseI + j;
                for (int k = 1; k <= NNode; ++k) {
                    const int baseK = NFreedom * (Node(k) - 1);
                    for (int l = 1; l <= NFreedom; ++l) {
                        // Global column less row, plus 1. With 3 freedoms, node 5 freedom 1 is row
                        // 13 and node 7 freedom 2 is column 20: b = 8, while the mirrored term has
                        // b = -6 and is left out.
                        const int b = baseK + l - r + 1;
                        if (b <= 0) continue;
                        const double v = SK(NFreedom * (i - 1) + j, NFreedom * (k - 1) + l);
                        if (pass == 0) {
                            if (r < 1 || r > A.rows() || b > A.cols())
                                throw plat::VbError(plat::kErrSubscriptOutOfRange,
                                                    "element term outside the band matrix (equation " +
                                                        std::to_string(r) + ", band column " + std::to_string(b) +
                                                        ")");
                        } else {
                            A(r, b) += v;
                        }
                    }
                }
            }
        }
    }
}

void FEM_Class::GlobalLoadVector(Vector& Q, const Vector& BE, int NFreedom, int NNode, const IntVector& Node) {
    for (int i = 1; i <= NNode; ++i)
        for (int k = 1; k <= NFreedom; ++k) Q(NFreedom * (Node(i) - 1) + k) += BE(NFreedom * (i - 1) + k);
}

// Adds nodal springs to the diagonal of an element matrix, so it has to run before
// GlobalStiffnessMatrix takes that matrix. Each call adds the full Fk: a node passed through here
// with four elements gets it four times.
void FEM_Class::AdditionalStiffness(double NFreedom, double NNode, double NV, const IntVector& KV, const Vector& Fk,
                                    const IntVector& Node, Matrix& ST) {
    const int nf = plat::vbCInt(NFreedom), nn = plat::vbCInt(NNode), nv = plat::vbCInt(NV);
    for (int s = 1; s <= nv; ++s)
        for (int j = 1; j <= nn; ++j) {
            if (Node(j) != KV(s)) continue;
            for (int k = 1; k <= nf; ++k) {
                const int d = nf * (j - 1) + k;
                ST(d, d) += Fk(nf * (s - 1) + k);
            }
        }
}

// Turns the boundary texts into a list of prescribed equations. F leaves a freedom free; text that
// is no number counts as 0 and so fixes it. De keeps the scaled values, so a second call would
// scale them again.
void FEM_Class::SetBoundaryInSystem(int NFreedom, int NDesp, int NA, const IntVector& KA, Array1<std::string>& De,
                                    int& NF, IntVector& NS, Vector& AufL) {
    for (int i = 1; i <= NA; ++i)
        for (int j = 1; j <= NDesp; ++j) {
            std::string& s = De(NFreedom * (i - 1) + j);
            // Only the first NDesp freedoms of a node are scaled: 2 becomes 0.02.
            if (s != "F") s = plat::vbWriteNumber(boundaryValue(s) / 100.0, plat::VbNumKind::Double);
        }
    NF = 0;
    for (int i = 1; i <= NA; ++i)
        for (int j = 1; j <= NFreedom; ++j) {
            const std::string& s = De(NFreedom * (i - 1) + j);
            if (s == "F") continue;
            ++NF;
            NS.redimPreserve(NF);
            AufL.redimPreserve(NF);
            NS(NF) = NFreedom * (KA(i) - 1) + j;
            AufL(NF) = boundaryValue(s);
        }
}

// Imposes Q(c) = v and keeps A symmetric: the products of v with row and column c move to the
// right-hand side, then both are cleared around a diagonal of 1. A cancel part way leaves A and Q
// half changed, so they need a new assembly.
bool FEM_Class::SetBoundaryToMatrix(int Nw, int NF, Matrix& A, Vector& Q, const Vector& AufL, const IntVector& NS) {
    for (int i = 1; i <= NF; ++i) {
        const int c = NS(i);
        const double v = AufL(i);
        if (cancelTest()) return true;
        // Has to run before the row is cleared. The index reaches c + Nw - 1, so Q needs Nw - 1
        // elements beyond the last constrained equation, or the checked access throws.
        for (int j = 2; j <= Nw; ++j) Q(c + j - 1) -= v * A(c, j);
        A(c, 1) = 1.0;
        Q(c) = v;
        if (cancelTest()) return true;
        for (int j = 2; j <= Nw; ++j) A(c, j) = 0.0;
        if (cancelTest()) return true;
        for (int j = 2; j <= Nw; ++j) {
            // Column c above the diagonal runs aslant through the band: for c = 5 and j = 3,
            // K(3,5) lies in A(3, 3).
            const int h = c - j + 1;
            if (h < 1) continue;
            Q(h) -= A(h, j) * v;
            A(h, j) = 0.0;
        }
    }
    return cancelTest();
}

// Three freedoms per node are built in. For a largest node difference of 4, the farthest coupling
// is 4 * 3 + 2 = 14 columns off the diagonal, so Nw = 3 * (4 + 1) = 15. I_ElementType serves as
// the corner count.
bool FEM_Class::GetBandWidth(int& Nw, int NE, const IntVector& I_ElementType, const Array2<int>& I_Corner,
                             int NBeams, const IntVector* BeamStart, const IntVector* BeamEnd) {
    int d = 0;
    for (int e = 1; e <= NE; ++e) {
        const int corners = I_ElementType(e);
        if (corners > 4) throwSubscript("element with more than four corners");
        for (int a = 1; a <= corners; ++a)
            for (int b = a + 1; b <= corners; ++b) d = std::max(d, std::abs(I_Corner(e, a) - I_Corner(e, b)));
    }
    if (BeamStart && BeamEnd)
        for (int g = 1; g <= NBeams; ++g) d = std::max(d, std::abs((*BeamStart)(g) - (*BeamEnd)(g)));
    Nw = 3 * (d + 1);
    return false;
}

// Step 1 starts the clock, so the later estimates need a sequence that passes through it. The time
// caption stays empty at the first and last steps.
void FEM_Class::ProgressBarValue(int& ProgressValue) {
    const int v = ProgressValue;
    const int maximum = progressMax_;
    std::string time;
    if (v == 1) {
        startTime_ = secondsSinceMidnight();
    } else if (v != maximum && v > 0) {
        double elapsed = secondsSinceMidnight() - startTime_;
        if (elapsed < 0) elapsed += 86400.0;  // past midnight
        // Takes all steps as equally long: 25 of 100 steps in 30 s leave 75 * 1.2 = 90 s, shown as
        // 00:01:30.
        const double remaining = (maximum - v) * (elapsed / v);
        const double minutesAll = std::floor(remaining / 60.0);
        const double s = remaining - 60.0 * minutesAll;
        const double h = std::floor(minutesAll / 60.0);
        const double mi = minutesAll - 60.0 * h;
        time = "الزمن المتبقي = " + twoDigits(h) + ":" + twoDigits(mi) + ":" + twoDigits(s);
    }
    const std::string step = "ن = " + std::to_string(v) + " من " + std::to_string(maximum) + " خطوة";
    if (hooks_.progress) hooks_.progress(v, maximum, step, time);
}

// The first entry for an equation wins. Without this, SetBoundaryToMatrix would put a second,
// different value in Q(c) after the neighbouring equations had been loaded for the first.
void FEM_Class::RemoveRepeatedConstraints(int& NF, IntVector& NS, Vector& AufL) {
    std::vector<int> eq;
    std::vector<double> val;
    for (int j = 1; j <= NF; ++j) {
        if (std::find(eq.begin(), eq.end(), NS(j)) != eq.end()) continue;
        eq.push_back(NS(j));
        val.push_back(AufL(j));
    }
    NF = static_cast<int>(eq.size());
    NS.redim(NF);
    AufL.redim(NF);
    for (int j = 1; j <= NF; ++j) {
        NS(j) = eq[static_cast<size_t>(j - 1)];
        AufL(j) = val[static_cast<size_t>(j - 1)];
    }
}

}  // namespace vorna
