/*
 * Opens a project, either one slab or a system of slabs, and works out which calculation steps the
 * window may offer. OpenProjectFile packs the old project, takes a snapshot, names the new project
 * and hands over to OpenProject, which reads the slab list and then each slab's method header. All
 * of it works on the shared solverProject() and slabOptions(), so a failed read puts the snapshot
 * back. The bool readers in GLOBAL return true for failure or stop, while VORNAFile in solver
 * returns true for success.
 */
#include "solver/core/solver_project.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "files/archive/project_archive.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"

namespace GLOBAL {

// IsolatedSlab must be set before the call, since it decides whether a file is read at all. NSlab
// and SlabNames are assigned only after every name has passed, so a refused list leaves them as
// they were.
bool ReadSlabList(const std::string& projectName, int kind, StepContext* form) {
    SolverProjectState& p = solverProject();
    if (p.IsolatedSlab) {
        p.NSlab = 1;
        // Entry 0 is a filler: slabs are numbered from 1, as ISlab counts them.
        p.SlabNames = {std::string(), p.Proda};
        return solver::activateDoEvents(form);
    }
    const std::string path = p.DataDir + projectName + ".PO2";
    solver::setProd(path);
    if (OpenDataFile(path, FileOpenMode::InputMode, 1, kind, form) != 0) return true;
    dataFile(1).abandon();
    kalfiles::SlabListData list;
    try {
        list = kalfiles::readSlabList(path);
        for (const std::string& slab : list.slabs)
            if (!plat::isPlainFileName(slab))
                throw plat::VbError(plat::kErrUnsafePath, "اسم البلاطة \"" + slab + "\" ليس اسم ملف بسيطا في مجلد المشروع", path);
    } catch (const plat::VbError& e) {
        // Other errors go on to the caller; OpenProject catches them and restores the old project.
        if (e.number() != plat::kErrUnsafePath) throw;
        // The common report names only the file; the user needs the slab.
        plat::msgBox("خطأ بالملف '" + e.path() + "' !\r\r" + e.detail(), plat::vbCritical, solver::kAppTitle);
        return true;
    }
    slabOptions().SystemMethodNo = list.systemMethod;
    p.NSlab = static_cast<int32_t>(list.slabs.size());
    p.SlabNames.assign(1, std::string());
    p.SlabNames.insert(p.SlabNames.end(), list.slabs.begin(), list.slabs.end());
    CloseDataFile(1);
    return solver::activateDoEvents(form);
}

bool ReadSlabMethod(const std::string& slab, int /*unused*/, StepContext* form) {
    SlabOptions& o = slabOptions();
    if (solver::readMethodHeader(solverProject().DataDir + slab + ".PO1", o)) return true;
    // The derived values come from the flags just read, so both calls must follow
    // readMethodHeader.
    o.setBlnFromFlags();
    o.setMethodKinds(solverProject().IsolatedSlab);
    return solver::activateDoEvents(form);
}

}  // namespace GLOBAL

namespace solver {
namespace {

std::string upper(std::string s) {
    // The cast keeps bytes from 0x80 up, as in Arabic names, from reaching toupper as negative
    // values, which is undefined behaviour.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}


}  // namespace

ProjectSnapshot ProjectSnapshot::take() { return ProjectSnapshot{solverProject(), slabOptions()}; }

// Assigning the whole struct would also overwrite the three values to be kept, so they are held in
// locals and written back afterwards.
void ProjectSnapshot::restore() const {
    SolverProjectState& p = solverProject();
    const std::string progr = p.ProgrDir;
    const int32_t startMode = p.StartMode;
    const bool launcher = p.OpenFromLauncher;
    p = project;
    slabOptions() = options;
    p.ProgrDir = progr;
    p.StartMode = startMode;
    p.OpenFromLauncher = launcher;
}

std::string windowCaption(const std::string& projectName) {
    return kAppTitle + " - [" + projectName + "]";
}

// Ends in one of three ways. A failed read restores previous and returns an unchanged outcome; a
// refused slab leaves the new project's state in place but offers no step; success returns the
// steps of all slabs together.
OpenOutcome OpenProject(OpenHost& host, const ProjectSnapshot& previous) {
    SolverProjectState& p = solverProject();
    SlabOptions& o = slabOptions();
    auto restore = [&] { previous.restore(); };

    OpenOutcome out;
    try {
        if (p.StartMode == 1) host.notifyLauncher(p.CompleteFileName);
        // Cleared so that no number of the old project survives: ReadSlabList sets SystemMethodNo
        // only for a system, so for a single slab it stays 0.
        o.SystemMethodNo = 0;
        o.MethodNo = 0;
        setProd(p.CompleteFileName);
        const std::string name = p.CompleteFileName;
        // The length test comes first because size() - 3 would wrap round for a shorter name and
        // substr would throw.
        const bool single = name.size() >= 3 && upper(name.substr(name.size() - 3)) == "PO1";
        if (single) {
            // Old headers are converted and packed projects unpacked first.
            if (kalfiles::CheckProjectFile(p.CompleteFileName) || readMethodHeader(p.CompleteFileName, o)) {
                restore();
                return out;
            }
            p.NSlab = 1;
            p.ISlab = 1;
            p.SlabNames = {std::string(), p.Proda};
            p.IsolatedSlab = true;
        } else {
            // Must come before ReadSlabList, which would otherwise take its single slab branch and
            // read no list.
            p.IsolatedSlab = false;
            if (GLOBAL::ReadSlabList(p.Proda, kNoWindow, nullptr)) {
                restore();
                return out;
            }
        }
        BasStart::ResetMethodFlags();
        o.setMethodKinds(p.IsolatedSlab);

        const int32_t count = p.NSlab;
        // A system runs the steps that any of its slabs needs.
        std::array<bool, kStepItemCount> offered{};
        // ISlab itself is the loop counter, so code called from here finds the current slab in the
        // project state. A single slab had its CheckProjectFile above and skips it here, but its
        // header is read again, now with the derived values.
        for (p.ISlab = 1; p.ISlab <= count; ++p.ISlab) {
            const std::string slab = p.SlabNames.at(p.ISlab);
            if ((!p.IsolatedSlab && kalfiles::CheckProjectFile(p.DataDir + slab + ".PO1")) ||
                GLOBAL::ReadSlabMethod(slab, 0, nullptr)) {
                restore();
                return out;
            }
            if (!p.OpenFromLauncher) host.showProjectCheck(p.DataDir, slab);
            // A slab the solver cannot take: said, and no step is offered.
            auto refuse = [&](const std::string& text) {
                plat::msgBox(text, plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                             kAppTitle + " - (" + slab + ")");
                out.changed = true;
                out.menuEnabled = false;
                out.caption = windowCaption(kUntitled);
                return out;
            };
            // Symmetry cases 5 and 6 are the antisymmetric ones, which not every method number can
            // calculate.
            if ((o.ISymtery == 5 || o.ISymtery == 6) && !kalfiles::antisymmetricCaseOffered(o.MethodNo))
                return refuse("طريقة التحليل " + std::to_string(o.MethodNo) +
                              " لا تحسب النصف المتماثل عكسياً (حالة التماثل " + std::to_string(o.ISymtery) +
                              "): احسب البلاطة كاملة أو اختر حالة تماثل أخرى في طرق التحليل!\r" + p.DataDir + slab +
                              ".PO1");
            // The codes as the slab's method header holds them.
            if (!p.IsolatedSlab && kalfiles::systemSlabType(o.MethodNo).empty())
                return refuse("البلاطة أو الأساس يجب ان يكون مرن (طريقة 5 أو 17)، جاسئ (طريقة 7 أو 19) أو طيع (طريقة 13 أو "
                              "20)، وطريقة هذه البلاطة " + std::to_string(o.MethodNo) + " !");
            const auto slabSteps = offeredSteps(o, p.IsolatedSlab);
            // If slab 1 needs steps 0 and 2 and slab 2 needs steps 0 and 3, the system offers 0, 2
            // and 3.
            for (size_t k = 0; k < offered.size(); ++k) offered[k] = offered[k] || slabSteps[k];
        }
        // The loop leaves ISlab one past the end: with 3 slabs it stands at 4 and is set back to
        // 3.
        if (p.ISlab > count) p.ISlab = count;
        o.HasAddedSettlements = o.BlnExternalSlabs || o.BlnTemperatureChange || o.BlnAdditionalSettlement;
        out.changed = true;
        out.menuEnabled = true;
        out.caption = windowCaption(p.Proda);
        out.offered = offered;
        return out;
    } catch (...) {
        // Runs before restore, so it still finds the state of the project that failed. The fresh
        // outcome drops anything already set in out.
        GLOBAL::HandleStepError();
        restore();
        return OpenOutcome{};
    }
}

bool VORNAFile(const std::string& fileName) {
    SolverProjectState& p = solverProject();
    std::string complete, dir, name, ext;
    // This call returns true on failure. It fills locals, so the project state changes only once
    // the name is accepted.
    if (VORNAClass::VORNAFile(fileName, complete, dir, name, ext)) return false;
    p.CompleteFileName = complete;
    p.DataDir = dir;
    p.Proda = name;
    return true;
}

// Must run while DataDir, Proda and SlabNames still describe the old project. A system is packed
// slab by slab; the second limit keeps i inside SlabNames should NSlab be larger.
void LeaveProject(OpenHost& host, const std::string& newFile) {
    const SolverProjectState& p = solverProject();
    if (p.IsolatedSlab) {
        host.compressProject(p.DataDir + p.Proda, p.CompressFlag, newFile);
        return;
    }
    for (int32_t i = 1; i <= p.NSlab && i < static_cast<int32_t>(p.SlabNames.size()); ++i)
        host.compressProject(p.DataDir + p.SlabNames[i], p.CompressFlag, newFile);
}

OpenOutcome OpenProjectFile(const std::string& fileName, OpenHost& host) {
    if (fileName.find_first_not_of(' ') == std::string::npos) return {};
    // LeaveProject and the snapshot both need the old names, which VORNAFile overwrites, so this
    // order must stay.
    LeaveProject(host, fileName);
    const ProjectSnapshot before = ProjectSnapshot::take();
    if (!VORNAFile(fileName)) return {};
    return OpenProject(host, before);
}

std::string systemOfSlab(const std::string& dataDir, const std::string& proda) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = dataDir.empty() ? fs::path(".") : fs::path(dataDir);
    // The error_code forms keep a missing or unreadable folder from throwing: the loop ends and
    // the result is empty. If several systems hold the slab, the first one met is returned, and
    // directory order is unspecified.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (upper(it->path().extension().string()) != ".PO2" || !it->is_regular_file(ec)) continue;
        try {
            // Upper case on both sides lets "slab1" match "SLAB1".
            for (const std::string& slab : kalfiles::readSlabList(it->path().string()).slabs)
                if (upper(slab) == upper(proda)) return it->path().string();
        } catch (const std::exception&) {
            // a slab list that cannot be read holds no slab
        }
    }
    return {};
}

// Builds the text only; showing it and acting on the answer are left to the caller.
std::string aloneInSystemQuestion(const std::string& proda, const std::string& system) {
    return "البلاطة '" + proda + "' جزء من نظام البلاطات '" + system +
           "'. حسابها منفردة يكتب نتائج البلاطة المنفردة فوق نتائجها في النظام، ولا تتغير نتائج البلاطات الأخرى. "
           "هل تريد حساب البلاطة منفردة؟";
}

std::string aloneInSystemRefusal(const std::string& proda, const std::string& system) {
    return "البلاطة '" + proda + "' جزء من نظام البلاطات '" + system +
           "': لا تحسب منفردة حتى لا تكتب فوق نتائج النظام، احسب ملف النظام. لم يتغير شيء";
}

void InitializeSolverProcess() {
    ClsKalder::VORNAProg = VORNAPrograms::VORNASolver;
    SolverProjectState& p = solverProject();
    // CompressFlag is stored as int32_t, so it passes through a local of the enum type and is
    // written back after the call.
    CompressFlagTypes flag = static_cast<CompressFlagTypes>(p.CompressFlag);
    ClsKalder::DataDirectory(p.ProgrDir, p.DataDir, flag);
    p.CompressFlag = static_cast<int32_t>(flag);
    iterationSettings().Accuracy = 0.0001;
    iterationSettings().INr = 10;
    BasStart::ResetMethodFlags();
}

}  // namespace solver
