/*
 * Turns the start arguments into a run mode and a boring file, works out scale and page extents
 * for the drawing, and guards the reading of a project in view mode. The scale from
 * AutomaticScaleFactor can be handed to ArrangeProfiles, whose page extents are in turn what the
 * scale is estimated from. Opening and repacking a project belong together: the check reports
 * whether it unpacked the files, and the repacking acts on that report.
 * InstallViewModeProjectHooks ties the two by one shared flag.
 */
#include "boring/core/boring_shell.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "files/archive/project_archive.h"
#include "files/readers/cls_data_version.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"

namespace vornaboring {

namespace {

// Changes A to Z alone, so the bytes of Arabic text in a path stay as they are and the length is
// kept.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string trimLeft(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
}

std::string trim(const std::string& s) {
    std::string t = trimLeft(s);
    const size_t b = t.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : t.substr(0, b + 1);
}

// Cuts a marker found anywhere from the front (the callers put it first).
bool cutMarker(std::string& cmd, const std::string& marker) {
    // The search runs on a lower-case copy, so the marker has to be passed in lower case; cmd
    // itself keeps its letters for the path that follows.
    if (lowerAscii(cmd).find(marker) == std::string::npos) return false;
    cmd = trimLeft(cmd.size() > marker.size() ? cmd.substr(marker.size()) : std::string());
    return true;
}

constexpr int kWarning = plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

}  // namespace

// The order of the cuts matters, because each one removes its length from the front. "/VORNA.EXE/
// FirstTimeDataFile/a.BAU" gives edit mode, then FirstTime, and leaves "a.BAU" as File.
StartArguments ParseStartArguments(const std::vector<std::string>& args) {
    StartArguments a;
    std::string cmd;
    for (size_t i = 0; i < args.size(); ++i) cmd += (i ? " " : "") + args[i];
    cmd = trimLeft(cmd);
    a.Empty = cmd.empty();
    if (a.Empty) return a;
    if (cutMarker(cmd, "/vorna.exe/")) a.Mode = ProgramMode::EditMode;
    if (cutMarker(cmd, "/vorna-graphic.exe/")) a.FromGraphics = true;
    const std::string first = "FirstTimeDataFile/";
    if (cmd.find(first) != std::string::npos) {
        a.FirstTime = true;
        cmd = cmd.size() > first.size() ? cmd.substr(first.size()) : std::string();
    }
    a.File = trim(cmd);
    return a;
}

float AutomaticScaleFactor(float pageTop, float pageBottom, float paperVertMm, float titleFontMm,
                           std::string* message) {
    const float usable = paperVertMm - titleFontMm * 2.0f * 1.15f;
    // Written as a negation so that a NaN from the inputs is refused too.
    if (!(usable > 0)) {
        if (message) *message = "ارتفاع الورقة لا يكفي لرسم الصفحة!";
        return 0;
    }
    const float ratio = (pageTop - pageBottom) * 1000.0f / usable;
    const float scale = std::floor(ratio * 1.3f / 5.0f) * 5.0f / 1000.0f;
    // A denominator below 5 is rounded down to 0 and ends here.
    if (!(scale > 0)) {
        if (message) *message = "الجسات أقصر من أن ترسم بمقياس رسم تلقائي؛ ترسم بمقياس 1:5";
        return 0;
    }
    if (message) message->clear();
    return scale;
}

// All distances are paper millimetres times mm. At 0.1 a column is 2 m wide, the first starts at
// 2.5 and the second at 2.5 + 2 + 1.5 = 6.
PageGeometry ArrangeProfiles(const BoringProgramState& s, float scaleFactor, float fontMm) {
    PageGeometry g;
    g.DrawingScale = scaleFactor > 0 ? scaleFactor : 0.1f;
    const float mm = g.DrawingScale;
    g.ColumnWidth = 20 * mm;
    float deepest = 0;
    float x = 25 * mm;  // room for the depth texts left of the first column
    for (int16_t chosen : s.ChosenBorings) {
        // Chosen numbers count from 1; one outside the data set is skipped and takes up no column,
        // so ColumnX can be shorter than ChosenBorings.
        if (chosen < 1 || chosen > static_cast<int>(s.Data.Borings.size())) continue;
        const auto& b = s.Data.Borings[chosen - 1];
        for (const auto& l : b.Layers) deepest = std::max(deepest, l.LayerDepth);
        g.ColumnX.push_back(x);
        x += g.ColumnWidth + 15 * mm;
    }
    g.PageLeft = 0;
    // The page is at least 60 mm wide, also when no boring is chosen.
    g.PageRight = std::max(x + 10 * mm, 60 * mm);
    g.PageTop = 4 * fontMm * mm + 10 * mm;
    g.PageBottom = -deepest - 3 * fontMm * mm - 10 * mm;
    return g;
}

// The flag is cleared before the first return, so a refused or already unpacked project is not
// packed again later.
bool ViewModeOpenCheck(const std::string& project, bool* extracted) {
    if (extracted) *extracted = false;
    const std::string header = plat::findFileCaseInsensitive(project + ".po1");
    const std::string po1 = header.empty() ? project + ".po1" : header;
    if (!plat::fileExists(po1)) return true;  // a boring file without its project: nothing to check
    // View mode converts nothing: an older project is opened and converted by the data editor.
    if (BasDataVersion::ReadVersionMarker(po1, 1, 1) != "Version 9") {
        plat::msgBox("'" + project + "'" + "\r\r" + "هذا المشروع تم تعريفه من خلال إصدار سابق لVORNA" + "\r\n" +
                         "يجب فتحه أولا من خلال برنامج إدخال المعطيات.",
                     kWarning, std::string("VORNA-") + "إصدار 9");
        return false;
    }
    // A project open in another program is unpacked already and is left alone.
    if (BasDataVersion::ReadCompressState(po1) != 0) {
        kalfiles::ClsCompression compression;
        // A true result from ExtractProject counts as failure here, and the project is not read.
        if (compression.ExtractProject(project)) return false;
        if (extracted) *extracted = true;
    }
    return true;
}

void ViewModeRepack(const std::string& project, CompressFlagTypes flag, bool extracted) {
    if (!extracted || static_cast<int32_t>(flag) <= 0) return;
    kalfiles::ClsCompression compression;
    compression.CompressProject(project, static_cast<int32_t>(flag), std::string());
}

void InstallViewModeProjectHooks() {
    // Held by a shared pointer because both hooks use it after this function has returned.
    auto extracted = std::make_shared<bool>(false);
    // The hook's result is the reverse of the check's: true stops the opening.
    state().OpenProjectCheck = [extracted](const std::string& project) {
        return !ViewModeOpenCheck(project, extracted.get());
    };
    state().RepackProject = [extracted](const std::string& project, CompressFlagTypes flag) {
        ViewModeRepack(project, flag, *extracted);
        *extracted = false;
    };
}

}  // namespace vornaboring
