/*
 * Passes PELORA's error reports on to ClsKalder, runs the splash hooks where they are set, and
 * splits a file argument into its folder and project name.
 */
#include "boring_lib/core/pelora_class.h"

#include <filesystem>

#include "common/core/cls_kalder.h"
#include "platform/core/hook_registry.h"

void PELORAClass::PELORAErrorHandling() { ClsKalder::KalderErrorHandling(); }

void PELORAClass::PELORAErrorHandling(const std::exception& error) { ClsKalder::KalderErrorHandling(error); }

void PELORAClass::ShowSplash(const std::string& StrProgName) {
    if (ShowSplashHook) ShowSplashHook(StrProgName);
}

void PELORAClass::EndSplash() {
    if (EndSplashHook) EndSplashHook();
}

namespace {

// Only spaces are cut, not tabs; a string of nothing but spaces comes back empty.
std::string trimBlanks(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// Bytes outside a to z stay as they are, so UTF-8 text passes unharmed.
std::string upperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

// Returns 0 for an existing file with this extension, else -1; the checks come before any output
// is written. With ".bau", " /p/A.BAU " gives DataDir "/p/" and Proda "A".
int PELORAClass::IsPELORAFile(const std::string& StrCommand, std::string& CompleteFileName, std::string& DataDir,
                              std::string& Proda, const std::string& Extension) {
    try {
        const std::string s = trimBlanks(StrCommand);
        // The length test keeps the subtraction below from wrapping around.
        if (s.empty() || s.size() < Extension.size() || Extension.empty()) return -1;
        std::error_code ec;
        // With ec, a file system error yields false instead of an exception.
        if (!std::filesystem::is_regular_file(std::filesystem::path(s), ec)) return -1;
        if (upperAscii(s.substr(s.size() - Extension.size())) != upperAscii(Extension)) return -1;
        CompleteFileName = s;
        const size_t cut = s.find_last_of("\\/");
        DataDir = cut == std::string::npos ? std::string() : s.substr(0, cut + 1);
        const std::string name = cut == std::string::npos ? s : s.substr(cut + 1);
        Proda = name.substr(0, name.size() - Extension.size());
        return 0;
    } catch (...) {
        return -1;
    }
}

void declarePeloraHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "peloraqe9";
    r.declareHook("PELORAClass::ShowSplashHook", lib, PELORAClass::ShowSplashHook);
    r.declareHook("PELORAClass::EndSplashHook", lib, PELORAClass::EndSplashHook);
}
