#pragma once
// Services of the boring class library: the process-wide data-changed flag, the
// error report, the splash of a stand-alone start and the check of the file named
// on the command line. Every instance sees the same flags.
#include <exception>
#include <functional>
#include <string>

class PELORAClass {
public:
    static inline bool VORNAFlag = false;
    // True while the boring data have unsaved changes.
    static inline bool DataIsChanged = false;

    // Reports the exception being handled (call inside a catch block), or the given one.
    static void PELORAErrorHandling();
    static void PELORAErrorHandling(const std::exception& error);

    // The splash window belongs to the GUI module, which installs these.
    static inline std::function<void(const std::string&)> ShowSplashHook;
    static inline std::function<void()> EndSplashHook;
    static void ShowSplash(const std::string& StrProgName);
    // Closes the splash not earlier than its minimum display time.
    static void EndSplash();

    // 0 when StrCommand (trimmed) names an existing file whose last four characters
    // equal Extension ignoring case; fills CompleteFileName, DataDir (up to and with
    // the last separator) and Proda (name without extension). -1 otherwise, the
    // out-arguments unchanged.
    static int IsPELORAFile(const std::string& StrCommand, std::string& CompleteFileName, std::string& DataDir,
                            std::string& Proda, const std::string& Extension);
};

// Declares the hooks of the boring class library in the hook registry (the
// splash pair, which installPeloraSplash() sets).
void declarePeloraHooks();
