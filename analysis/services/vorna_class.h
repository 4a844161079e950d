// Application services of the analysis library: the process-wide exit state
// of long jobs, cancel tests, the project completeness check, the command-line
// project file and the splash hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"

// The exit state: one 32-bit value per process, holding SolvingState values.
class ExitStateValue {
public:
    constexpr ExitStateValue() = default;
    ExitStateValue& operator=(SolvingState s) { value_ = enumValue(s); return *this; }
    ExitStateValue& operator=(int32_t v) { value_ = v; return *this; }
    int32_t value() const { return value_; }
    SolvingState state() const { return static_cast<SolvingState>(value_); }
    bool operator==(SolvingState s) const { return value_ == enumValue(s); }
    bool operator==(int32_t v) const { return value_ == v; }

private:
    int32_t value_ = 0;
};

// Closes and releases a progress window (empty: no window).
using WindowCloser = std::function<void()>;

// What the completeness check lists; the dialog shows it.
struct ProjectCheckRequest {
    std::string Proda;
    bool BlnCloseProject = false;
    std::string TxtResidulaData;
};

class VORNAClass {
public:
    static inline ExitStateValue Exitcontrol;
    // The user asked the running job to stop (a cancel, not a failure).
    static inline bool CancelRequested = false;

    // Lets pending GUI events run; with exit state 3 closes the window and returns true.
    static bool ActivateDoEvents(const WindowCloser& FrmShow = {});
    // Cancel/OK button of a progress window.
    static void OKCancel(const WindowCloser& FrmShow = {});
    // Adds NIncrment to NDim and sizes the three arrays to 0..NDim, keeping values.
    static void ExpandDim(int32_t& NDim, int32_t NIncrment, std::vector<float>& Array1,
                          std::vector<float>& Array2, std::vector<float>& Array3);
    static std::string Private_Space(int32_t NumberOfSpaces);
    // Appends one tab-aligned line of a result text.
    static void SetLineList(std::string& ResultText, const std::string& LineText, const std::string& LineSymbol,
                            const std::string& LineUnit, const std::string& LineValue, int32_t TabNode,
                            int32_t TabNo);

    // True when nothing is missing or the user confirmed the list of missing data.
    static bool ShowProjectCheck(const std::string& DataDir, const std::string& Proda, bool BlnIgnorIdentFile,
                                 bool BlnCloseProject, std::string& TxtResidulaData, bool BlnSystemOfSlab);

    static void ShowSplash(const std::string& PlatFormName);
    static void EndSplash();

    // False when StrCommand names an existing ".po1" / ".po2" file; the four
    // outputs are written only then.
    static bool VORNAFile(const std::string& StrCommand, std::string& CompleteFileName, std::string& DataDir,
                          std::string& Proda, std::string& Extension);

    // ---- hooks installed by the GUI (none: headless behaviour) ----
    // The missing-data dialog; returns true after OK.
    static inline std::function<bool(const ProjectCheckRequest&)> ProjectCheckDialogHook;
    static inline std::function<void(const std::string&)> ShowSplashHook;
    static inline std::function<void()> EndSplashHook;
    static inline std::function<void()> HourglassPointerHook;
};

// Procedures behind the members, for the library's own callers.
namespace Global {

bool CheckExitRequest(const WindowCloser& FrmShow);
void CancelOrClose(const WindowCloser& FrmShow);
void GrowSingleArrays(int32_t& NDim, int32_t NIncrment, std::vector<float>& Array1, std::vector<float>& Array2,
                      std::vector<float>& Array3);
// Reports the exception being handled (call inside a catch block).
void HandleError();

}  // namespace Global
