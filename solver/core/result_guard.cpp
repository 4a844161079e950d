/*
 * Keeps the state of the running calculation command in memory and removes the project's final
 * result files when they must not stand. A command begins by clearing the flags, the writers set
 * one as they write, and the checks either clear it or refuse the solution; resultsToDiscard then
 * tells whether discardResults is due. The tension removal marks, by contrast, live on the disk
 * and outlast the command. The flags and the control sums are single process-wide values without a
 * lock.
 */
#include "solver/core/result_guard.h"

#include <filesystem>
#include <set>

#include "files/browser/project_list.h"
#include "files/codecs/calculation_record.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_state.h"

namespace solver {
namespace {
struct ResultCommand {
    bool written = false;
    bool refused = false;
};
std::string& controlSums() {
    static std::string text;
    return text;
}
ResultCommand& command() {
    static ResultCommand c;
    return c;
}

// The project's own name and its slabs' names.
std::vector<std::string> projectBases() {
    // Gives each name once, the project first and then its slabs from index 1. The loop is bounded
    // by NSlab and by the vector's real length. Proda serves only when neither source gave a name.
    const SolverProjectState& p = solverProject();
    std::vector<std::string> names;
    std::set<std::string> seen;
    auto add = [&](const std::string& n) {
        if (!n.empty() && seen.insert(n).second) names.push_back(n);
    };
    if (!p.CompleteFileName.empty()) add(std::filesystem::path(p.CompleteFileName).stem().string());
    for (int32_t i = 1; i <= p.NSlab && i < static_cast<int32_t>(p.SlabNames.size()); ++i)
        add(p.SlabNames[static_cast<size_t>(i)]);
    if (names.empty()) add(p.Proda);
    return names;
}
}  // namespace

void beginResultCommand() {
    command() = ResultCommand{};
    controlSums().clear();
}
void noteResultWritten() { command().written = true; }
void refuseResults() { command().refused = true; }
// Clears only the written flag: a refusal stays in force until a new command begins or the results
// are discarded.
void resultsChecked() { command().written = false; }
bool resultsToDiscard() { return command().refused || command().written; }

std::vector<std::string> finalResultFiles() {
    const SolverProjectState& p = solverProject();
    std::vector<std::string> files;
    std::set<std::string> seen;
    // A project named without its folder lies in the working folder.
    const std::string dir = p.DataDir.empty() ? std::string("./") : p.DataDir;
    for (const std::string& name : projectBases())
        for (const std::string& f : kalfiles::browser::deleteFiles(dir + name, kalfiles::browser::ListKind::Vorna,
                                                                   kalfiles::browser::DeleteFinalResults, false))
            if (seen.insert(f).second) files.push_back(f);
    return files;
}

std::vector<std::string> discardResults() {
    std::vector<std::string> kept;
    const std::string record = kalfiles::kCalculationRecordExtension;
    for (const std::string& f : finalResultFiles()) {
        // The record of the intermediate files stays: they are not removed.
        if (f.size() >= record.size() && upperAscii(f.substr(f.size() - record.size())) == record) continue;
        // With an error code the removal does not throw, so one locked file does not stop the
        // others. A file already gone is no error and is not reported as kept.
        std::error_code ec;
        std::filesystem::remove(f, ec);
        if (ec) kept.push_back(f);
    }
    // Both flags are cleared even if some files stayed, so from here on only the returned list
    // tells of them.
    command() = ResultCommand{};
    return kept;
}

bool tensionRemovalRecorded() {
    const SolverProjectState& p = solverProject();
    const std::string dir = p.DataDir.empty() ? std::string("./") : p.DataDir;
    for (const std::string& name : projectBases()) {
        std::error_code ec;
        if (std::filesystem::exists(dir + name + kTensionRemovalExtension, ec)) return true;
    }
    return false;
}

// Failures are ignored; a mark that could not be removed is still found by tensionRemovalRecorded.
void clearTensionRemoval() {
    const SolverProjectState& p = solverProject();
    const std::string dir = p.DataDir.empty() ? std::string("./") : p.DataDir;
    for (const std::string& name : projectBases()) {
        std::error_code ec;
        std::filesystem::remove(dir + name + kTensionRemovalExtension, ec);
    }
}

void setControlSumsText(std::string text) { controlSums() = std::move(text); }

std::string takeControlSumsText() {
    // Hands the text out once: the next call gets an empty string. The explicit clear is needed
    // because a moved-from string has no defined content.
    std::string text = std::move(controlSums());
    controlSums().clear();
    return text;
}

std::string discardedResultsText(const std::string& project) {
    return "لم تقبل نتائج حساب \"" + project + "\" فحذفت ملفاتها: يجب حساب المشروع من جديد";
}

}  // namespace solver
