#pragma once
// Opening a project for the section program, the results it offers, the
// captions of the graphics program's result codes, the combination of
// several projects and the settings files of the program.
#include <string>
#include <vector>

#include "common/core/settings_files.h"
#include "sections/core/section_state.h"

namespace sections {

// Reads the ".PO1" at path: method header, option flags, method lines, net,
// net extents, default section coordinates, intervals, automatic scale, the
// job description of ".AUF" and whether non-zero support reactions exist.
// A file that cannot be read throws plat::VbError naming it; the program's
// state then stays as it was. The combined list becomes this project alone,
// described by the project line (the third) of its ".AUF". A missing ".AUF",
// ".P33" or reaction file is said unless sayMissing is false (a project check
// has listed the missing files).
void openSectionProject(SectionProgram& s, const std::string& path, bool sayMissing = true);

// The method lines of a method (TitelUe1, TitelUe2).
void methodLines(int32_t methodNo, int32_t nBoring, std::string& TitelUe1, std::string& TitelUe2);

// Captions offered for the opened project, in list order. Plane frame and
// wall plate results are offered only when their files can be read.
std::vector<std::string> resultOptions(const SectionProgram& s);

// The caption of a result code of the graphics program (0..24); empty for
// another code.
std::string captionForCode(int32_t code, int32_t methodNo);
std::string reinforcementCaption(bool top, bool yDirection);

// Combination of projects: each path is opened in turn and appended; a
// project that fails (missing, unreadable, no ".PO1") is left out and
// named in failures, and the rest go on. The first project becomes the
// program's project. Returns the number of projects in the list. Each
// project is described by the third line of its ".AUF", or by the text of
// descriptions at its place when given.
struct CombineOutcome {
    int32_t count = 0;
    std::vector<std::string> failures;  // "path: reason"
};
CombineOutcome combineProjects(SectionProgram& s, const std::vector<std::string>& paths,
                               const std::vector<std::string>& descriptions = {});
// Removes entry i (1-based) of the combination list; the first project
// follows the new first entry.
void removeCombinedProject(SectionProgram& s, int32_t i);

// Settings files in a folder (with its trailing separator).
LegendSettings readLegendSettings(const std::string& folder);
void writeLegendSettings(const std::string& folder, const LegendSettings& l);
PlotParameters readPlotParameters(const std::string& folder);
void writePlotParameters(const std::string& folder, const PlotParameters& p);
// The settlement to dimension formats of the shared number formats.
void takeNumberFormats(const kalder::NumberFormatSet& formats, SectionSettings& s);
// "NOFORMAT" by the one reader of every program (a short or damaged file is
// reported and gives the defaults).
void readNumberFormats(SectionSettings& s);

// Interval of the horizontal axis for a span (metres): 1, 2, 5 or 10.
float intervalForSpan(float span);

}  // namespace sections
