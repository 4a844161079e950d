/*
 * Implements the cancel protocol of long jobs, the growth of work arrays, aligned result lines and
 * the splash calls. A progress window's button records a cancel in the process-wide exit state,
 * and the running job notices it when it next polls; the poll processes GUI events first so that
 * the click can arrive. The public members for cancelling and array growth only forward to the
 * Global procedures.
 */
#include "analysis/services/vorna_class.h"

#include <climits>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

// ---------------------------------------------------------------------------
// Exit state protocol

bool Global::CheckExitRequest(const WindowCloser& FrmShow) {
    // Must come before the test: a button click handled here can set the state that the next line
    // reads.
    plat::interaction().processEvents();
    if (!(VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving)) return false;
    // An empty std::function would throw when called. The exit state is left as it is, so later
    // polls also report the request.
    if (FrmShow) FrmShow();
    return true;
}

// One button serves two purposes: in the three ended states it closes the window, in any other
// state it only records the cancel and leaves the closing to the job's next poll.
void Global::CancelOrClose(const WindowCloser& FrmShow) {
    const ExitStateValue s = VORNAClass::Exitcontrol;
    if (s == SolvingState::EndSolving || s == SolvingState::EndSolvingByAccuracy ||
        s == SolvingState::EndSolvingByCycleNo) {
        if (FrmShow) FrmShow();
        return;
    }
    VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
    VORNAClass::CancelRequested = true;
}

void Global::GrowSingleArrays(int32_t& NDim, int32_t NIncrment, std::vector<float>& Array1,
                              std::vector<float>& Array2, std::vector<float>& Array3) {
    // Added in 64 bits so that overflow is seen before narrowing: 2147483647 + 1 throws, with NDim
    // and the arrays unchanged.
    const int64_t sum = static_cast<int64_t>(NDim) + NIncrment;
    if (sum > INT32_MAX || sum < INT32_MIN) throw plat::VbError(plat::kErrOverflow, {});
    NDim = static_cast<int32_t>(sum);
    // Index NDim itself must be valid, hence one extra element: 100 grown by 50 gives 151. A
    // negative NDim empties the arrays.
    const size_t size = NDim >= 0 ? static_cast<size_t>(NDim) + 1 : 0;
    Array1.resize(size, 0.0f);
    Array2.resize(size, 0.0f);
    Array3.resize(size, 0.0f);
}

void Global::HandleError() { ClsKalder::KalderErrorHandling(); }

bool VORNAClass::ActivateDoEvents(const WindowCloser& FrmShow) { return Global::CheckExitRequest(FrmShow); }

void VORNAClass::OKCancel(const WindowCloser& FrmShow) { Global::CancelOrClose(FrmShow); }

void VORNAClass::ExpandDim(int32_t& NDim, int32_t NIncrment, std::vector<float>& Array1,
                           std::vector<float>& Array2, std::vector<float>& Array3) {
    Global::GrowSingleArrays(NDim, NIncrment, Array1, Array2, Array3);
}

// ---------------------------------------------------------------------------
// Result text lines

std::string VORNAClass::Private_Space(int32_t NumberOfSpaces) {
    return NumberOfSpaces > 0 ? std::string(static_cast<size_t>(NumberOfSpaces), ' ') : std::string();
}

namespace {

// Characters of a UTF-8 text as code points.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; a byte that fits no pattern is taken
        // as one character, so the loop still advances.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // Example: bytes D9 84 have length 2, and 0x19 shifted by 6 plus 0x04 gives 0x644.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // The size test stops a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Counts each lam directly followed by one of four alef forms. Arabic script draws such a pair as
// one glyph, so it fills one column less than its character count.
int32_t lamAlefPairs(const std::string& text) {
    const auto cps = codePoints(text);
    int32_t pairs = 0;
    for (size_t k = 1; k < cps.size(); ++k) {
        if (cps[k - 1] != U'\u0644') continue;
        const char32_t c = cps[k];
        if (c == U'\u0627' || c == U'\u0625' || c == U'\u0623' || c == U'\u0622') ++pairs;
    }
    return pairs;
}

int32_t charLength(const std::string& s) { return static_cast<int32_t>(BasGlobal::CharCount(s)); }

}  // namespace

void VORNAClass::SetLineList(std::string& ResultText, const std::string& LineText, const std::string& LineSymbol,
                             const std::string& LineUnit, const std::string& LineValue, int32_t TabNode,
                             int32_t TabNo) {
    ResultText += LineText;
    // Adds back the column each pair saves: with TabNode 20, length 8 and one pair, 13 spaces
    // follow.
    ResultText += Private_Space(TabNode - charLength(LineText) + lamAlefPairs(LineText));
    for (const std::string* field : {&LineSymbol, &LineUnit}) {
        // Right-aligns the field in TabNo columns. A longer field gets no padding and pushes the
        // rest of the line to the right.
        ResultText += Private_Space(TabNo - charLength(*field));
        ResultText += *field;
    }
    ResultText += " =";
    ResultText += " " + ClsKalder::ResolveString(LineValue, {"E", "أ"});
    ResultText += "\r\n";
}

// ---------------------------------------------------------------------------
// Splash hooks

void VORNAClass::ShowSplash(const std::string& PlatFormName) {
    // A failing splash hook is ignored, so it cannot stop the caller.
    try {
        if (ShowSplashHook) ShowSplashHook(PlatFormName);
    } catch (...) {
    }
}

void VORNAClass::EndSplash() {
    try {
        if (EndSplashHook) EndSplashHook();
    } catch (...) {
    }
    // Outside the try block, so the pointer is restored even when the hook throws or none is
    // installed.
    BasGlobal::DefaultMousePointer();
}
