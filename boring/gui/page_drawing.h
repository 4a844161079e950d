#pragma once
// The recorded page of the boring program: a page frame, one plain column per
// chosen boring with its name, layer levels and depths, and in view mode the four
// title lines. The profile hatching belongs to the profile drawing.
#include <cstdint>
#include <string>
#include <vector>

class QPrinter;

#include "boring/core/boring_settings.h"
#include "boring/core/boring_shell.h"
#include "boring/profile/page_layout.h"
#include "boring/profile/profile_drawing.h"

namespace vornaboring {

struct PageFonts {
    std::string Face1 = "Arial", Face2 = "Arial";
    float Size1 = 2.5f, Size2 = 3.5f;  // millimetres of paper
};

// What a recorded profile page was drawn from: the double-click editing finds
// its items in the same arrangement.
struct PageDrawn {
    profile::ProfileGeometry geo;
    profile::ProfileSettings set;
    LAYOUT::PageFurniture furniture;
    int keyRows = 0;
    LAYOUT::PaperNeed Need;  // the printable paper the drawing needs at its scale
};

// The profile settings of a page: base (or the defaults) with the fonts, the
// number format and units, and the project of the limit-depth results.
profile::ProfileSettings PageProfileSettings(const BoringProgramState& s, const PageFonts& fonts,
                                             const std::string& formatDim, double lengthFactor,
                                             const std::string& lengthSymbol, const std::string& dataDir,
                                             const std::string& proda, const profile::ProfileSettings* base);

// Records the page into a new metafile and returns it (0 on failure).
int32_t RecordPlainPage(const BoringProgramState& s, const PageGeometry& page, const PageFonts& fonts,
                        const std::string& formatDim, double lengthFactor);

// Records the profile page: the profiles with their hatching, groundwater and
// foundation, the key, in view mode the heading lines, the sheet frame and the title
// block; the arranged page fitted to the paper at the drawing scale. settings:
// the sizes and switches of the drawing settings (fonts and units are given
// apart). 0 when a limit-depth results file is missing (reported).
int32_t RecordProfilePage(BoringProgramState& s, PageGeometry& page, const PageFonts& fonts,
                          const DrawingParameters& plot, const LegendSettings& legend, const std::string& formatDim,
                          double lengthFactor, const std::string& lengthSymbol,
                          const LAYOUT::PageFurniture& furniture = {},
                          const profile::ProfileSettings* settings = nullptr, PageDrawn* drawn = nullptr);

// Plays the page onto one printed page, the whole page fitted to the paper less the
// margins (cm, 1..4: left, right, top, bottom; without them the printable area).
// False with *error set when the printer cannot begin the document or the page, or
// when a PDF output file is not written.
bool PrintPage(QPrinter* printer, int32_t pageMetafile, const PageGeometry& page, const std::string& docName,
               std::string* error, const std::vector<float>& margin = {}, const std::vector<float>& minMargin = {});

// frmSendPage: the print under the wait window "طباعة" ("من فضلك انتظر!", "جاري طباعة !"),
// whose Cancel, when it comes before the page is started, skips the print.
enum class SendResult { Printed, Cancelled, Failed };
SendResult SendPage(QPrinter* printer, int32_t pageMetafile, const PageGeometry& page, const std::string& docName,
                    std::string* error, const std::vector<float>& margin = {}, const std::vector<float>& minMargin = {});

}  // namespace vornaboring
