/*
 * Reads a net and its node order, solves a banded equation system with prescribed displacements,
 * and writes the results to project files. Reading and writing here share data file number 1, so
 * each file is closed before the next one opens. solveBand leaves the solution in Q as well as in
 * its own output, and writeSolution stores such a vector together with the fixed freedoms. A
 * mechanism is first reported by equation number, which rethrowMechanism translates into a node
 * and a freedom.
 */
#include "solver/frames/plane_common.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "analysis/fem/fem_class.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_net_file.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/dense_solver.h"

namespace planes {

std::string projectPath(const char* ext) { return solverProject().DataDir + solverProject().Proda + ext; }
std::string projectName(const char* ext) { return solverProject().Proda + ext; }

void endStep() { solver::setExitState(SolvingState::ExitWithoutSaving); }

// Opens and closes the file only to learn whether it can be opened, leaving file number 1 free for
// the real read.
bool inputExists(const std::string& path, StepContext& form, FileOpenMode mode) {
    solver::setProd(path);
    if (GLOBAL::OpenDataFile(path, mode, 1, kShowFileName, &form) != 0) return false;
    GLOBAL::CloseDataFile(1);
    return true;
}

void writeFile(const std::string& path, const std::function<void(plat::TextFileWriter&)>& write) {
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, kNoWindow, nullptr);
    // File 1 stays open while the callback runs, so the callback must not open another file under
    // that number.
    write(GLOBAL::dataFile(1).out());
    GLOBAL::CloseDataFile(1);
}

void checkNodeOrder(int32_t Nk, const std::vector<int32_t>& NodeOrder, const std::string& path) {
    std::vector<bool> seen(static_cast<size_t>(Nk) + 1, false);
    for (int32_t i = 1; i <= Nk; ++i) {
        const int32_t p = NodeOrder.at(static_cast<size_t>(i));
        // The range test comes first because p then indexes seen. Nk values within 1..Nk without a
        // repeat form a permutation: for three nodes 2, 3, 1 passes, while 2, 2, 1 stops at node
        // 2.
        if (p < 1 || p > Nk || seen[static_cast<size_t>(p)])
            throw plat::VbError(plat::kErrDamagedFile,
                                "ترتيب العقد ليس تبديلا لعقد الشبكة (العقدة " + std::to_string(i) +
                                    ")؛ نفذ خطوة التحضير مرة أخرى",
                                path);
        seen[static_cast<size_t>(p)] = true;
    }
}

// Returns false when a file cannot be read or the user cancels, and net may already be filled by
// then; a damaged node order throws instead.
bool readNetAndOrder(StepContext& form, const solvernet::SolverNetReadOptions& options,
                     solvernet::SolverNetRecords& net, std::vector<int32_t>& NodeOrder) {
    const std::string pl9 = projectPath(".PL9");
    solver::setProd(pl9);
    if (GLOBAL::OpenDataFile(pl9, FileOpenMode::InputMode, 1, kShowFileName, &form) != 0) return false;
    net = solvernet::readSolverNetRecords(GLOBAL::dataFile(1).in(), pl9, options);
    GLOBAL::CloseDataFile(1);
    if (solver::activateDoEvents(&form)) return false;
    // The length of the order list comes from net.Nk, so the net has to be read first.
    if (BasBW_Optimization::ReadIntegerVector(projectName(".PL3"), net.Nk, NodeOrder, kShowFileName, &form) != 0)
        return false;
    checkNodeOrder(net.Nk, NodeOrder, projectPath(".PL3"));
    return true;
}

void nodeCoordinates(int Nk, const std::vector<double>& x, const std::vector<double>& y, vorna::Vector& X,
                     vorna::Vector& Y) {
    // Both sides count from 1; entry 0 of the source lists is not copied.
    X = vorna::Vector(Nk);
    Y = vorna::Vector(Nk);
    for (int p = 1; p <= Nk; ++p) {
        X(p) = x.at(static_cast<size_t>(p));
        Y(p) = y.at(static_cast<size_t>(p));
    }
}

void attachProgress(vorna::FEM_Class& fem, StepContext* form) {
    // The hooks keep the bare form pointer, so the form must live as long as fem can call them.
    // With a null form, progress is dropped and a cancel is never requested.
    fem.hooks().progress = [form](int value, int, const std::string&, const std::string&) {
        if (form) form->progressBarValue(value);
    };
    fem.hooks().cancelRequested = [form] { return form ? solver::activateDoEvents(form) : false; };
}

void checkLoadedEquations(int N, const vorna::Matrix& A, const vorna::Vector& F, int NF, const vorna::IntVector& NS) {
    std::vector<bool> fixed(static_cast<size_t>(N) + 1, false);
    // Equation numbers outside 1..N are ignored, which also keeps the index in range.
    for (int m = 1; m <= NF; ++m)
        if (NS(m) >= 1 && NS(m) <= N) fixed[static_cast<size_t>(NS(m))] = true;
    for (int r = 1; r <= N; ++r) {
        // Only a free equation with a load and exactly zero stiffness is an error; one without
        // load passes, as does a fixed one.
        if (fixed[static_cast<size_t>(r)] || A(r, 1) != 0.0 || F(r) == 0.0) continue;
        throw plat::VbError(plat::kErrDivisionByZero,
                            "نظام المعادلات منفرد: المعادلة " + std::to_string(r) + " محملة ولا جساءة لها (آلية)");
    }
}

bool solveBand(vorna::FEM_Class& fem, StepContext* form, int N, int Nw, vorna::Matrix& A, vorna::Vector& Q, int NF,
               const vorna::IntVector& NS, const vorna::Vector& AufL, vorna::Vector& F, vorna::Vector& solution) {
    // F keeps a copy of the loads, because Q is overwritten and holds the solution at the end.
    F = vorna::Vector(N);
    for (int i = 1; i <= N; ++i) F(i) = Q(i);
    // Runs on the assembled system, before the prescribed displacements are worked into A and Q.
    checkLoadedEquations(N, A, F, NF, NS);
    if (fem.SetBoundaryToMatrix(Nw, NF, A, Q, AufL, NS)) return false;
    if (form) form->firstStepSetting("حل نظام المعادلات الخطية!", N);
    // A true result from either fem call ends the solve: the function returns false and solution
    // is left untouched.
    if (fem.SolveMatrix(Nw, N, A, Q, true)) return false;
    solution = vorna::Vector(N);
    for (int i = 1; i <= N; ++i) solution(i) = Q(i);
    return true;
}

void writeSolution(int N, int NF, const vorna::IntVector& NS, const vorna::Vector& AufL, const vorna::Vector& Q) {
    // Takes the bare project name, since writeFixedDofs puts the data directory in front itself.
    writeFixedDofs(projectName(".P33"), NF, NS, AufL);
    std::vector<double> all(static_cast<size_t>(N) + 1, 0.0);
    for (int i = 1; i <= N; ++i) all[static_cast<size_t>(i)] = Q(i);
    GLOBAL::WriteVector(projectName(".PG1"), N, all, false);
}

void writeFixedDofs(const std::string& name, int NF, const vorna::IntVector& NS, const vorna::Vector& AufL) {
    writeFile(solverProject().DataDir + name, [&](plat::TextFileWriter& out) {
        // The count comes first, then two lines per fixed freedom, the equation number and its
        // value in single precision; NF = 2 gives five lines.
        out.writeLong(NF).endLine();
        for (int m = 1; m <= NF; ++m) {
            out.writeLong(NS(m)).endLine();
            out.writeSingle(static_cast<float>(AufL(m))).endLine();
        }
    });
}

std::string supportCondition(const std::string& text) {
    std::string t;
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch))) t += ch;
    // Only a lone f is raised to F, so " f " gives F while other text just loses its white space.
    return t == "f" ? "F" : t;
}

std::string supportCondition(const std::string& text, const std::string& path, int32_t node, const char* freedom) {
    const std::string t = supportCondition(text);
    std::string comma = t;
    // The copy with points serves the number test only; "0,5" is accepted and returned with its
    // comma.
    std::replace(comma.begin(), comma.end(), ',', '.');
    if (t == "F" || plat::vbParseNumber(t) || plat::vbParseNumber(comma)) return t;
    throw plat::VbError(plat::kErrDamagedFile,
                        "الركيزة عند العقدة " + std::to_string(node) + ": شرط " + freedom + " \"" + text +
                            "\" ليس F (حر) ولا عددا",
                        path);
}

std::string nodeName(int32_t editorNode) { return "العقدة " + std::to_string(editorNode); }

}  // namespace planes

namespace planes {

// Must be called from a catch handler, because the bare throw statements pass on the exception
// being handled. Errors that are not a mechanism leave unchanged.
void rethrowMechanism(const std::exception& error, const char* matrixName, int dofsPerNode,
                      const std::vector<int32_t>& editorNode, const std::vector<const char*>& freedomNames) {
    const auto* vb = dynamic_cast<const plat::VbError*>(&error);
    if (!vb || vb->number() != plat::kErrDivisionByZero || vb->detail().find("(آلية)") == std::string::npos)
        throw;
    const std::string& d = vb->detail();
    // The word and the mechanism mark must match the text built in checkLoadedEquations; changing
    // one side alone would lose the node from the message.
    const std::string word = "المعادلة ";
    const size_t at = d.find(word);
    if (at == std::string::npos) throw;
    const int equation = std::atoi(d.c_str() + at + word.size());
    // Equations are numbered node by node: with 3 freedoms per node, equation 8 gives position 3
    // and freedom 1, the second name in the list.
    const int position = (equation - 1) / dofsPerNode + 1, freedom = (equation - 1) % dofsPerNode;
    // Text without a number reads as equation 0, which would still give position 1 for several
    // freedoms per node, so it is tested separately. editorNode counts from 1.
    if (equation < 1 || position >= static_cast<int>(editorNode.size())) throw;
    const int32_t node = editorNode[static_cast<size_t>(position)];
    throw matrices::SingularSystem(std::string(matrixName) + ": المعادلة " + std::to_string(equation) + " للعقدة " +
                                       std::to_string(node),
                                   d + " عند " + nodeName(node) + " (" + freedomNames.at(static_cast<size_t>(freedom)) +
                                       ")");
}

}  // namespace planes
