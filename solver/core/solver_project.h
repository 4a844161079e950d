#pragma once
// Reading the slab list and the method headers, opening a project and choosing
// the steps it offers.
#include <array>
#include <string>

#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

namespace GLOBAL {
// Fills SlabNames and NSlab (and SystemMethodNo for a system). True on failure
// or when a stop was requested. Slab names must be plain names in the data
// folder: anything else is an error naming the slab.
bool ReadSlabList(const std::string& projectName, int kind, StepContext* form);
// Reads DataDir + slab + ".PO1" into slabOptions() and derives the method kinds
// (for the project's IsolatedSlab). True on failure or stop.
bool ReadSlabMethod(const std::string& slab, int unused, StepContext* form);
}  // namespace GLOBAL

namespace solver {

inline const std::string kAppTitle = "VORNA-حسابات";
inline const std::string kUntitled = "بدون عنوان";
std::string windowCaption(const std::string& projectName);  // "VORNA-حسابات - [name]"

// What the window shows after an open.
struct OpenOutcome {
    bool changed = false;       // false: the window keeps its caption and steps
    bool menuEnabled = false;   // Calculations menu and calculate-all
    std::string caption;
    std::array<bool, kStepItemCount> offered{};
};

// Services the open uses that live outside the core (launcher, project check).
class OpenHost {
public:
    virtual ~OpenHost() = default;
    virtual void notifyLauncher(const std::string& completeFileName) { (void)completeFileName; }
    virtual void showProjectCheck(const std::string& dataDir, const std::string& slab) {
        (void)dataDir;
        (void)slab;
    }
    // Packs the project at base (folder + name) on leaving it, unless it is newFile.
    virtual void compressProject(const std::string& base, int32_t compressFlag, const std::string& newFile) {
        (void)base;
        (void)compressFlag;
        (void)newFile;
    }
};

// The project state as it was before a new project was named.
struct ProjectSnapshot {
    SolverProjectState project;
    SlabOptions options;
    static ProjectSnapshot take();
    void restore() const;  // keeps ProgrDir, StartMode and OpenFromLauncher
};

// Opens the project whose CompleteFileName, DataDir and Proda are set. On a
// failed read the state of previous (taken before the caller named the new
// project) is put back, so the old steps never run under the new name.
OpenOutcome OpenProject(OpenHost& host, const ProjectSnapshot& previous);

// Splits a ".po1"/".po2" file name (blanks around it allowed) into
// CompleteFileName, DataDir and Proda. False (nothing changed) when the name is
// not an existing project file.
bool VORNAFile(const std::string& fileName);

// Leaves the open project (packs it) before newFile is opened.
void LeaveProject(OpenHost& host, const std::string& newFile);

// The command line's or the launcher's open: leaves the open project, names
// the new one and opens it. An empty name does nothing; a name that is no
// project file leaves everything as it was (after packing). The outcome says
// what the window is to show.
OpenOutcome OpenProjectFile(const std::string& fileName, OpenHost& host);

// The system of slabs (".PO2" in dataDir) whose slab list names the slab
// proda, as its path; empty when no system there holds it. Unreadable slab
// lists are passed over.
std::string systemOfSlab(const std::string& dataDir, const std::string& proda);
// The question before a slab of a system is calculated alone, and the batch's refusal.
std::string aloneInSystemQuestion(const std::string& proda, const std::string& system);
std::string aloneInSystemRefusal(const std::string& proda, const std::string& system);

// Process values of the solver's start: program number, data folder and
// packing flags, iteration defaults, derived flags cleared.
void InitializeSolverProcess();

}  // namespace solver
