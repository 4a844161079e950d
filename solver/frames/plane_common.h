#pragma once
// Helpers shared by the preparing step and the plane frame and wall plate
// analyses: project file names, the missing-file rule of an input read by a
// codec, output files, the net and node order, loaded equations without
// stiffness, the band solution and the files ".P33" and ".PG1".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/fem/fem_array.h"
#include "common/core/kalder_enums.h"

class StepContext;
namespace plat {
class TextFileWriter;
}
namespace solvernet {
struct SolverNetRecords;
struct SolverNetReadOptions;
}
namespace vorna {
class FEM_Class;
}

namespace planes {

// DataDir + Proda + ext.
std::string projectPath(const char* ext);
std::string projectName(const char* ext);  // Proda + ext (no folder)

// The step ends as failed (nothing written).
void endStep();

// Opens and closes the input through the file helpers: false when it is missing
// (reported; the window is unloaded and the exit state set).
bool inputExists(const std::string& path, StepContext& form, FileOpenMode mode = FileOpenMode::InputMode);

// Writes path through file 1; the file replaces the old one when complete.
void writeFile(const std::string& path, const std::function<void(plat::TextFileWriter&)>& write);

// ".PL3" must be a permutation of 1..Nk (entry 0 unused).
void checkNodeOrder(int32_t Nk, const std::vector<int32_t>& NodeOrder, const std::string& path);

// The net ".PL9" through file 1 and the checked node order ".PL3"; false when
// a file is missing or the user stopped.
bool readNetAndOrder(StepContext& form, const solvernet::SolverNetReadOptions& options,
                     solvernet::SolverNetRecords& net, std::vector<int32_t>& NodeOrder);

// The node coordinates 1..Nk as the symmetry conditions take them.
void nodeCoordinates(int Nk, const std::vector<double>& x, const std::vector<double>& y, vorna::Vector& X,
                     vorna::Vector& Y);

// Progress and cancel of the FEM routines through the step window (none without).
void attachProgress(vorna::FEM_Class& fem, StepContext* form);

// A free equation that carries a load but no stiffness at all cannot be solved:
// the band solver's mechanism error. Fixed equations are skipped.
void checkLoadedEquations(int N, const vorna::Matrix& A, const vorna::Vector& F, int NF, const vorna::IntVector& NS);

// The band system A Q: the loads kept in F (1..N), loaded equations without
// stiffness refused, the fixed freedoms set and the solution put in solution
// (1..N); false when the user stopped or the solver gave up.
bool solveBand(vorna::FEM_Class& fem, StepContext* form, int N, int Nw, vorna::Matrix& A, vorna::Vector& Q, int NF,
               const vorna::IntVector& NS, const vorna::Vector& AufL, vorna::Vector& F, vorna::Vector& solution);

// ".P33": NF, then per entry its equation and prescribed value.
void writeFixedDofs(const std::string& name, int NF, const vorna::IntVector& NS, const vorna::Vector& AufL);

// ".P33" and all N displacements of the solution Q in ".PG1".
void writeSolution(int N, int NF, const vorna::IntVector& NS, const vorna::Vector& AufL, const vorna::Vector& Q);

// A support condition as the boundary routines take it: "F" (free) for any
// case and surrounding blanks, otherwise the text.
std::string supportCondition(const std::string& text);
// The same for a support read from `path` at node `node` of the data editor:
// a text that is neither "F" nor a number is refused naming the file, the node
// and the freedom.
std::string supportCondition(const std::string& text, const std::string& path, int32_t node, const char* freedom);

// A number in a message: the node of the data editor's numbering.
std::string nodeName(int32_t editorNode);

}  // namespace planes

namespace planes {
// Runs solve; a mechanism error of the band solver becomes the singular-system
// failure of the matrix steps, naming the matrix, the equation and its node
// (data editor's numbering).
template <class Solve>
auto namingMechanismNode(const char* matrixName, int dofsPerNode, const std::vector<int32_t>& editorNode,
                         const std::vector<const char*>& freedomNames, Solve solve) -> decltype(solve());
[[noreturn]] void rethrowMechanism(const std::exception& error, const char* matrixName, int dofsPerNode,
                                   const std::vector<int32_t>& editorNode,
                                   const std::vector<const char*>& freedomNames);
}  // namespace planes

template <class Solve>
auto planes::namingMechanismNode(const char* matrixName, int dofsPerNode, const std::vector<int32_t>& editorNode,
                                 const std::vector<const char*>& freedomNames, Solve solve) -> decltype(solve()) {
    try {
        return solve();
    } catch (const std::exception& e) {
        rethrowMechanism(e, matrixName, dofsPerNode, editorNode, freedomNames);
    }
}
