#pragma once
// Wall plate analysis (method 22): constant-strain triangles in plane stress
// with two degrees of freedom per node (u, v), supports, springs and nodal
// loads; displacements, reactions, element strains and stresses and their
// nodal means.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/fem/fem_array.h"

class StepContext;

namespace BasWallPlate {

struct WallGroup {
    double T = 0, E = 0, nu = 0;  // thickness, modulus, Poisson's ratio
};
struct WallSupport {
    int32_t node = 0;             // solver position
    std::string u = "F", v = "F";
};
struct WallSpring {
    int32_t node = 0;
    double kh = 0, kv = 0;
};
struct WallLoad {
    int32_t node = 0;
    double Ph = 0, Pv = 0;        // along +x and along +y
};

// The wall in solver numbering; nodes 1..Nk, elements 1..NE (entry 0 unused).
struct WallModel {
    int32_t Nk = 0;
    std::vector<double> x{0.0}, y{0.0};
    std::vector<int32_t> editorNode{0};
    std::vector<std::array<int32_t, 4>> corners{{}};  // corners 1..3, counterclockwise
    std::vector<int32_t> group{0};
    std::vector<WallGroup> groups{{}};                // 1..NG
    std::vector<WallSupport> supports;
    std::vector<WallSpring> springs;
    std::vector<WallLoad> loads;
    int32_t ISymtery = 1;
    int32_t NE() const { return static_cast<int32_t>(corners.size()) - 1; }
};

// Per element (1..NE) and per node (1..Nk, means over the elements at the node;
// 0 at a node of no element).
struct StrainStress {
    std::vector<double> ex, ey, gxy, sx, sy, txy;
    void resize(int32_t n) {
        for (auto* v : {&ex, &ey, &gxy, &sx, &sy, &txy}) v->assign(static_cast<size_t>(n) + 1, 0.0);
    }
};

struct WallResults {
    vorna::Vector Q;              // 1..2 Nk: u, v per position
    int NF = 0;
    vorna::IntVector NS;
    vorna::Vector AufL;
    std::vector<double> H10, H11; // 1..Nk: K d - F in x, F - K d in y at fixed freedoms and springs
    StrainStress element, node;
    double u(int p) const { return Q(2 * p - 1); }
    double v(int p) const { return Q(2 * p); }
};

// False when the user cancelled (form may be null). A mechanism is VbError 11.
bool SolveWall(const WallModel& model, WallResults& results, StepContext* form);

// The step "تحليل إجهادات مستوى".
void AnalyseWallPlate(StepContext& form);

}  // namespace BasWallPlate
