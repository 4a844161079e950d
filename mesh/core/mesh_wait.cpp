/*
 * Runs a job behind the platform's wait window and turns the user's cancel into state that the
 * mesh loops can poll. StartWaitMessage clears the counters, opens the window, runs the callback
 * within the same call and closes the window again. Meanwhile the job polls CancelPressed or
 * StopRequested, which share VORNAClass::Exitcontrol with the rest of the program.
 */
#include "mesh/core/mesh_wait.h"

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"

namespace vmesh {

// idle_ makes message, SetProgressBar, CancelPressed and EndWaitMessage return at once, while
// open_ lets isOpen read true. StopRequested still polls ActivateDoEvents on this instance.
MeshWaitWindow& MeshWaitWindow::idle() {
    static MeshWaitWindow w = [] {
        MeshWaitWindow i;
        i.idle_ = true;
        i.open_ = true;
        return i;
    }();
    return w;
}

void MeshWaitWindow::StartWaitMessage() {
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    cancelled_ = false;
    value_ = 0;
    maximum_ = 0;
    lastPercent_ = -1;
    open_ = true;
    plat::interaction().beginWait(Caption, kPleaseWait, 100);
    if (RunWaitMessage) RunWaitMessage();
    EndWaitMessage();
}

void MeshWaitWindow::EndWaitMessage() {
    if (idle_) return;
    if (open_) {
        open_ = false;
        plat::interaction().endWait();
    }
    BasGlobal::DefaultMousePointer();
    VORNAClass::Exitcontrol = SolvingState::EndSolving;
}

bool MeshWaitWindow::StopRequested(bool BlnUpdateProgress) {
    const bool cancelledNow = CancelPressed(BlnUpdateProgress);
    // CancelPressed has already run into a local, so the window check and the bar step happen even
    // when ActivateDoEvents alone would decide.
    if (VORNAClass::ActivateDoEvents() || cancelledNow) {
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        markCancelled();
        return true;
    }
    return false;
}

bool MeshWaitWindow::CancelPressed(bool BlnUpdateProgress) {
    if (idle_) return false;
    if (open_ && plat::interaction().waitCancelled()) {
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
    }
    if (VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving ||
        VORNAClass::Exitcontrol == SolvingState::EndSolving || !open_) {
        // Must precede EndWaitMessage, which overwrites the exit state with EndSolving.
        if (VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving) cancelled_ = true;
        EndWaitMessage();
        return true;
    }
    // The bar stops one short of its maximum: with 10 it ends at 9, or 90 percent.
    if (BlnUpdateProgress && value_ + 1 < maximum_) {
        ++value_;
        report();
    }
    return false;
}

void MeshWaitWindow::message(const std::string& text) {
    if (idle_) return;
    if (!open_) {
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        return;
    }
    text_ = text;
    const std::string shown = text.empty() ? std::string(kPleaseWait) : text + "\n" + kPleaseWait;
    plat::interaction().setWaitProgress(lastPercent_ < 0 ? 0 : lastPercent_, shown);
}

void MeshWaitWindow::SetProgressBar(int32_t value) {
    if (idle_) return;
    if (value > 0) maximum_ = value;
    if (value == -1) maximum_ = 0;
    value_ = 0;
    // No percentage equals -1, so report sends even a 0.
    lastPercent_ = -1;
    report();
}

void MeshWaitWindow::report() {
    if (!open_) return;
    const int percent = maximum_ > 0 ? static_cast<int>(int64_t{value_} * 100 / maximum_) : 0;
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    plat::interaction().setWaitProgress(percent);
}

}  // namespace vmesh
