#pragma once
// The boring program's shell without its windows: the run mode from the argument
// list, the automatic drawing scale, the plain page arrangement and the view-mode
// opening of a project through the file manager's version check and archive.
#include <string>
#include <vector>

#include "boring/core/boring_data_set.h"

namespace vornaboring {

inline constexpr const char* kProgramTitle = "VORNA-جسات";
inline constexpr const char* kExtension = ".BAU";
inline constexpr const char* kUntitled = "بدون عنوان";

struct StartArguments {
    ProgramMode Mode = ProgramMode::ViewMode;
    bool FromGraphics = false;   // the graphics program started the process: no splash
    bool Empty = true;           // no arguments at all
    bool FirstTime = false;      // "FirstTimeDataFile/": a project without soil data
    std::string File;            // the boring file named (may be empty)
};

// The arguments after the program path, joined by blanks as one command line:
// " /vorna.exe/" (edit mode, any letter case) or " /vorna-graphic.exe/" cut from the
// front, then "FirstTimeDataFile/" (exact case), then the path.
StartArguments ParseStartArguments(const std::vector<std::string>& args);

// Page extents in metres (depths negative) and the drawing scale.
struct PageGeometry {
    float PageLeft = 0, PageRight = 0, PageBottom = 0, PageTop = 0;
    float DrawingBottom = 0, DrawingTop = 0;  // the arranged drawing before title and key room
    float DrawingScale = 0;       // drawing units per millimetre of paper
    std::vector<float> ColumnX;   // left edge of each chosen boring's column
    float ColumnWidth = 0;
};

// Drawing-scale factor n / 1000 for a page of the given height on the usable
// paper height (paper less twice the title font with 15 % room): the denominator
// with 30 % room rounded down to a multiple of 5. A page too small for 1:5 or a
// paper without usable height gives 0 with *message set.
float AutomaticScaleFactor(float pageTop, float pageBottom, float paperVertMm, float titleFontMm,
                           std::string* message);
// The smallest scale factor drawn (1:5).
inline constexpr float kSmallestScaleFactor = 0.005f;

// Arranges the chosen borings side by side at the scale factor (0 arranges at 1:100
// for the first estimate): columns 20 mm wide, 15 mm apart, room for the names
// above the ground and for the depth texts below the deepest boring.
PageGeometry ArrangeProfiles(const BoringProgramState& s, float scaleFactor, float fontMm);

// The view mode's opening of the project DataDir + Proda: false when the project
// must not be read. Checks the version without converting (an older project is
// refused with a message) and unpacks a packed project; *extracted tells the
// repacking after reading whether this process unpacked it.
bool ViewModeOpenCheck(const std::string& project, bool* extracted);
// Packs again what ViewModeOpenCheck unpacked; nothing otherwise.
void ViewModeRepack(const std::string& project, CompressFlagTypes flag, bool extracted);
// Installs the two view-mode hooks of the boring data set.
void InstallViewModeProjectHooks();

}  // namespace vornaboring
