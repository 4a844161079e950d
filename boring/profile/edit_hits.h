#pragma once
// Double-click editing of the boring page without windows: where each
// editable item stands, recomputed from the same arrangement and settings the
// page was drawn with, and the first item under a click point.
#include <cstdint>
#include <string>

#include "boring/core/boring_settings.h"
#include "boring/core/boring_shell.h"
#include "boring/profile/page_layout.h"
#include "boring/profile/profile_drawing.h"

namespace vornaboring::edit {

// Drawing units (page units x 100), y upward.
struct HitRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
HitRect MakeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Left <= x < Right and Bottom < y <= Top.
bool PointInRect(const HitRect& r, int32_t x, int32_t y);
// A rectangle of page-unit corners, each x 100 and rounded half to even.
HitRect PageRect(float x1, float y1, float x2, float y2);

enum class Target {
    None,
    OfficeName,           // title block: the office lines
    ProjectDescription,   // title block: title, date, project
    PageNumber,
    DrawingScale,
    FileName,             // opens another boring file
    Key,                  // the boring-section key: the legend dialog on entry 2
    Heading,              // index 1..4: TitelUe1, TitelUe2, TitelU1, TitelU2
    LayerSymbols,         // boring, layer: the soil-symbol panel
    LayerDepth,           // the depth panel
    LayerProperties,      // the soil-property panel
    BoringName,           // boring: edited in place
    Groundwater,          // boring: the steady-state depth
    MeasuringBar,         // the measuring-bar frame of the drawing parameters
    MissingResults        // view mode: a limit-depth file is missing (reported)
};

struct Hit {
    Target target = Target::None;
    int index = 0;       // heading line 1..4
    int16_t boring = 0;  // 1-based
    int layer = 0;       // 1-based
    size_t column = 0;   // 0-based page column
    HitRect rect;        // where an in-place box goes
    std::string text;    // the text edited in place
};

// What the page was drawn from.
struct PageModel {
    const BoringProgramState* s = nullptr;
    const PageGeometry* page = nullptr;              // extents and scale after fitting
    const profile::ProfileGeometry* geo = nullptr;   // the arrangement the drawing used
    const profile::ProfileSettings* set = nullptr;
    const DrawingParameters* par = nullptr;
    const LegendSettings* legend = nullptr;
    const LAYOUT::PageFurniture* furniture = nullptr;
    int LegendEntryCount = 0;  // rows of the key drawn
};

// The first item under (x, y) in drawing units, in the order of the tests:
// title block, key, heading lines (view mode), the columns' layers, names,
// labels, property lines and water-level marks (edit mode), the measuring bar.
Hit FindHit(const PageModel& m, int32_t x, int32_t y);

}  // namespace vornaboring::edit
