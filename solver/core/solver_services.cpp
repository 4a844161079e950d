/*
 * Joins the solver to the shared services for messages, status, exit state and file headers. Many
 * of these services take the current file from the global ClsKalder::Prod rather than from an
 * argument, so functions here set it before they call. reportError puts the old value back
 * afterwards, while readMethodHeader leaves its own path there.
 */
#include "solver/core/solver_services.h"

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "common/core/user_error_detail.h"
#include "files/codecs/method_files.h"
#include "files/readers/cls_data_version.h"
#include "files/readers/cls_read_files.h"
#include "solver/core/step_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "solver/core/solver_state.h"

namespace solver {
SolvingState exitState() { return VORNAClass::Exitcontrol.state(); }
void setExitState(SolvingState state) { VORNAClass::Exitcontrol = state; }

void setProd(const std::string& path) { ClsKalder::Prod = path; }
std::string prod() { return ClsKalder::Prod; }

// The error names the file it came from (not the last one opened) and keeps
// its own detail: which value, which record.
void reportError(const std::exception& error) {
    // An exception that is not a VbError has no number, path or detail to work with, so the
    // general handler gets it whole.
    const auto* vb = dynamic_cast<const plat::VbError*>(&error);
    if (!vb) {
        ClsKalder::KalderErrorHandling(error);
        return;
    }
    // Tested before the general treatment because a refusal is also a VbError; its detail is shown
    // alone, with no file named.
    if (dynamic_cast<const DataRefusal*>(&error)) {
        plat::msgBox(vb->detail(), plat::vbOKOnly | plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     "خطأ");
        return;
    }
    const std::string saved = ClsKalder::Prod;
    // A system without a solution is no fault of the file read last; its detail names the slab and node.
    const bool ownCause = vb->path().empty() && vb->number() == plat::kErrDivisionByZero;
    // The error's own path wins. Without one, the last file set in Prod is named, except for a
    // division by zero, which then names no file.
    const std::string path = vb->path().empty() && !ownCause ? saved : vb->path();
    const std::string description = ClsKalderText::ArabicErrorDescription(vb->number());
    std::string detail = vb->detail();
    // A detail that only repeats the standard error text would say the same thing twice beside the
    // Arabic description.
    if (detail == plat::vbErrorDescription(vb->number()) || detail == "Overflow") detail.clear();
    const int n = vb->number();
    if (n == plat::kErrDamagedFile || n == plat::kErrInputPastEndOfFile || n == plat::kErrTypeMismatch ||
        n == plat::kErrOverflow) {
        // Arabic letters in UTF-8 begin with a byte of 0x80 or more: a detail starting with "عدد"
        // (first byte 0xD8) stands alone, while one starting with a Latin letter follows the
        // description after a colon.
        std::string text = "خطأ بالملف '" + path + "' !";
        // A detail written for the user (Arabic) says what is wrong on its own.
        if (!detail.empty() && static_cast<unsigned char>(detail[0]) >= 0x80) text += "\r\r" + detail;
        else {
            text += "\r\r" + description;
            if (!detail.empty()) text += ": " + detail;
        }
        plat::msgBox(text, plat::vbOKOnly | plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "خطأ");
        return;
    }
    // Prod names the failing file while the handler runs and is restored after it, so reporting
    // does not change the current file.
    ClsKalder::Prod = path;
    std::string text = description;
    if (!path.empty()) text += " '" + path + "'";
    if (!detail.empty()) text += ": " + detail;
    ClsKalder::KalderErrorHandling(n, text);
    ClsKalder::Prod = saved;
}

void reportMissingFile(const std::string& path) {
    ClsKalder::GetTextInf(path);
    ClsKalder::FileNotExist(path, false);
}

void statusWait(FileOpenMode mode) { ClsKalder::StatusWait(static_cast<int>(mode)); }
void statusClear() { ClsKalder::StatusClear(); }

// ReadMethod is given no path, so Prod must be set first. On failure o is left untouched. Only the
// raw flags are filled; the caller derives the rest, as ReadSlabMethod does.
bool readMethodHeader(const std::string& path, SlabOptions& o) {
    ClsKalder::Prod = path;
    kalfiles::MethodHeaderData h;
    // These three start from their present values, so a flag that ReadMethod does not set keeps
    // what o already had.
    h.flags[kalfiles::FlagExternalSlabs] = o.FlagExternalSlabs;
    h.flags[kalfiles::FlagTemperatureChange] = o.FlagTemperatureChange;
    h.flags[kalfiles::FlagAdditionalSetllement] = o.FlagAdditionalSetllement;
    if (ClsReadFiles::ReadMethod(h)) return true;
    o.ISymtery = h.ISymtery;
    o.MethodNo = h.MethodNo;
    o.FlagExternalSlabs = h.flags[kalfiles::FlagExternalSlabs];
    o.FlagTemperatureChange = h.flags[kalfiles::FlagTemperatureChange];
    o.FlagAdditionalSetllement = h.flags[kalfiles::FlagAdditionalSetllement];
    o.FlagConcreteDesign = h.flags[kalfiles::FlagConcreteDesign];
    o.FlagSystemWithSprings = h.flags[kalfiles::FlagSystemWithSprings];
    o.FlagSupportsBoundaryConditions = h.flags[kalfiles::FlagSupportsBoundaryConditions];
    o.FlagSlabWithGirders = h.flags[kalfiles::FlagSlabWithGirders];
    o.FlagLimitDepth = h.flags[kalfiles::FlagLimitDepth];
    o.FlagNonlinearSoil = h.flags[kalfiles::FlagNonlinearSoil];
    o.FlagSoilDisplacements = h.flags[kalfiles::FlagSoilDisplacements];
    o.FlagSoilStresses = h.flags[kalfiles::FlagSoilStresses];
    o.FlagSoilStrains = h.flags[kalfiles::FlagSoilStrains];
    o.FlagPiledRaft = h.flags[kalfiles::FlagPiledRaft];
    return false;
}

bool oldVersionProblem(const std::string& path, StepContext* form) {
    // Without a form the closer stays empty. Otherwise it holds the bare pointer, so the form must
    // outlive the call.
    WindowCloser closer;
    if (form) closer = [form] { form->unload(); };
    return ClsDataVersion::IsOldVersionProblem(path, FileOpenMode::GetRandomMode, 3, closer);
}

}  // namespace solver
