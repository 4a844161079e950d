#pragma once
// Plane frame analysis (method 21): members with three degrees of freedom per
// node (u, v, rotation clockwise), supports, hinges, springs, nodal and member
// loads; displacements, reactions and member end forces.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/fem/fem_array.h"

class StepContext;

namespace BasPlaneFrame {

struct FrameMember {
    int32_t Np1 = 0, Np2 = 0;             // end nodes, solver positions
    int32_t NodeStart = 0, NodeEnd = 0;   // the same in the data editor's numbering
    int32_t hinge = 0;                    // 1 at the start, 2 at the end, 3 at both
    int32_t loadType = 0;                 // 1 self weight, 2 ice, 3 wind (0 none)
    double loadValue = 0, QL = 0;         // member load and group weight per length
    double EI = 0, EA = 0;
};
struct FrameSupport {
    int32_t node = 0;                     // solver position
    std::string u = "F", v = "F", rotation = "F";
};
struct FrameSpring {
    int32_t node = 0;
    double kh = 0, kv = 0, kt = 0;
};
struct FrameNodalLoad {
    int32_t node = 0;
    double P1 = 0, P2 = 0, P3 = 0;        // +x, downward, clockwise
};

// The frame in solver numbering; coordinates 1..Nk (entry 0 unused).
struct FrameModel {
    int32_t Nk = 0;
    std::vector<double> x{0.0}, y{0.0};
    std::vector<int32_t> editorNode{0};   // data editor's number of each position (messages)
    std::vector<FrameMember> members;
    std::vector<FrameSupport> supports;
    std::vector<FrameSpring> springs;
    std::vector<FrameNodalLoad> loads;
    int32_t ISymtery = 1;
};

struct MemberForces {
    double N1 = 0, M1 = 0, V1 = 0, N2 = 0, M2 = 0, V2 = 0;
};

struct FrameResults {
    vorna::Vector Q;                      // 1..3 Nk: u, v, rotation per position
    int NF = 0;
    vorna::IntVector NS;
    vorna::Vector AufL;
    std::vector<double> Rh, Rv, M;        // 1..Nk, solver positions
    std::vector<MemberForces> forces;     // per member
    double u(int p) const { return Q(3 * p - 2); }
    double v(int p) const { return Q(3 * p - 1); }
    double rotation(int p) const { return Q(3 * p); }
};

// Load intensities of a member: Px in +x per vertical projection, Py in -y per
// horizontal projection. dx may be replaced by 1e-6 for a vertical member.
struct MemberGeometry {
    double dx = 0, dy = 0, L = 0, co = 0, si = 0;
    bool loaded = false;
    double Px = 0, Py = 0;
};
MemberGeometry SetMemberGeometry(const FrameModel& model, const FrameMember& member);

// Assembles and solves the frame, then member forces and reactions. False when
// the user cancelled (form may be null). A mechanism is VbError 11.
bool SolveFrame(const FrameModel& model, FrameResults& results, StepContext* form);

// The step "تحليل إطار مستوى": reads the project's files, solves, writes the results.
void AnalysePlaneFrame(StepContext& form);

}  // namespace BasPlaneFrame
