#pragma once
// What the soil analysis steps share: the mirror images of a symmetric net
// added to the current evaluation points, the loaded-point set of another
// project (another slab of the system or a neighbouring project), and the
// checks of names read from files.
#include <cstdint>
#include <string>
#include <vector>

#include "solver/soilkernel/soil_kernel_state.h"

class StepContext;

namespace soilanalysis {

using BasFlexibilityMatrix::SoilKernelState;
using vorna::Vector;

// A neighbouring project's name from ".PP1": a plain file name in the data
// folder. VbError kErrUnsafePath otherwise.
void requirePlainProjectName(const std::string& name, const std::string& listFile);

// Adds the mirror images of a symmetric net (XLocal, YLocal, XCentreLocal,
// YCentreLocal made) as loaded points to C1 and C2 for the current evaluation
// points and KernelComponent, InfluenceFactor -1 for the antisymmetric cases.
// The corners are sorted from cornersOfNet for every image. Afterwards the
// slab's own net is the loaded set again (global coordinates, corners as read).
// -1 when a stop was asked.
int addMirrorImages(SoilKernelState& s, int32_t isym, const vorna::Array2<int>& cornersOfNet, StepContext& form);

// Another project's nodes as the loaded points: its net, node order, contact
// pressures, nodal areas and slab data are read; the state then holds its
// element tables, nodal areas, slab data and foundation levels, and the own
// slab's nodes stay the evaluation points (NPoints = own Nk, PointLevels the
// own levels). forces(m) = contact pressure x nodal area of its node m (its
// solver order). Returns -1 when a file is missing or a stop was asked.
struct OwnSlab {
    SoilKernelState state;  // a copy of the own slab's state, restored afterwards
};
int loadOtherProject(SoilKernelState& s, const std::string& project, const OwnSlab& own, int kind,
                     StepContext& form, std::vector<double>& forces);

// The own slab's state back (the loaded set included).
void restoreOwnSlab(SoilKernelState& s, const OwnSlab& own);

// Writes v (1..Nk, solver order) as a node vector file in the data editor's
// numbering; v itself is left as it is.
void writeSolverNodeVector(const std::string& name, const SoilKernelState& s, const std::vector<double>& v);

// Packs the neighbouring projects that are not slabs of the list again,
// according to the project's compression setting (each name once).
void repackNeighbours(const std::vector<std::string>& names);

// The last line of a refusal: the step failed, and a calculate-all ends here.
std::string stepEndText(const std::string& step);

// A message of the step (right to left, titled with the step's caption) that
// says the step failed (and the run ends); the step then ends with the exit
// state 3 and the window closes.
void refuseStep(const std::string& text, StepContext& form);

// The message for a file name that two slabs would share.
std::string sharedFileNameText(const std::string& name);

// Level of a node vector file name: slab + number + extension.
std::string numberedName(const std::string& slab, int number, const std::string& ext);

}  // namespace soilanalysis
