#pragma once
// The section run: the node values of the chosen result in every combined
// project, the sample points along the section lines, their location in the
// net and interpolation, max/min envelopes, the titles, the value axis, the
// legend texts, and the recording of the page into a metafile.
#include <string>
#include <vector>

#include "sections/core/section_state.h"

namespace sections {

// ---- result values ----
struct ResultFileInfo {
    bool known = false;
    std::string symbol;
    std::vector<std::string> files;  // extensions, in reading order
    bool times100 = false;
};
ResultFileInfo resultFiles(const std::string& caption, int32_t methodNo);
// Reads the node values (1..NK) of the caption from the files of base (path
// and project name); VbError naming the file when one is missing or short.
// Unknown captions give zeros and read nothing.
std::vector<float> readResultValues(const std::string& caption, int32_t methodNo, const std::string& base, int32_t NK);
// Unit text, factor and number format of a caption.
void selectResultUnit(SectionProgram& s);
bool zeroMeansNoValue(const std::string& caption);
bool isReinforcementCaption(const std::string& caption);

// ---- geometry ----
// Value at (x, y) in element IEle: a point on a corner takes the corner's
// value; otherwise the inverse-distance mean of the corners that hold a value
// (99999 marks none; 99999 when no corner holds one). Where zero means no
// value (reactions, reinforcement), a point on a side takes the value
// straight between its two nodes and a point inside the mean of the corners,
// each only when all of those nodes hold a value: a value at a node is not
// spread to points where the result does not exist.
float interpolateElementValue(const SectionNet& net, int32_t IEle, float x, float y, const std::vector<float>& value,
                              bool zeroMeansNoValue = false);
// Element holding the point (the lowest-numbered); 0 when none.
int32_t locatePoint(const SectionNet& net, float x, float y);

// Builds the sample rows of the definition (first project's geometry):
// PointCount, SectionCount, X, Y, HMinAxis and HMaxAxis. rows: rows to
// dimension (at least the family count).
void buildSampleGeometry(SectionProgram& s, bool isMaxMin, int32_t projectCount);

// ---- axis and titles ----
void computeValueAxis(SectionProgram& s, float nodeMax, float nodeMin, bool recompute);
void buildTitles(SectionProgram& s);
void buildLegendTexts(SectionProgram& s, bool isMaxMin);

// The points row i is drawn through: its curve where the run made one, else
// its samples.
std::vector<CurvePoint> drawnPoints(const SectionProgram& s, size_t i);

// A row of the exported values: a sample point (Sample, from 1) or, between
// the samples, an extreme of a drawn curve (Sample 0); Position along the
// section (metres, as the diagram's abscissa); per row i (from 1) the value
// drawn there and whether the row has one.
inline constexpr float kExportNoValue = 99999.0f;
struct ExportPoint {
    int32_t Sample = 0;
    double Position = 0;
    std::vector<float> Value;
    std::vector<char> Inside;
};
// The sample points and the extremes of the drawn curves between them, in
// order along the section: what the page draws, for the values and the chart.
std::vector<ExportPoint> exportedPoints(const SectionProgram& s);

// ---- the whole run ----
enum class RunResult { Drawn, Cancelled, NotDrawn };
// Runs the section computation under the wait window of the interaction and
// records the page (s.MetafileHandle). Messages go through the interaction.
RunResult runSections(SectionProgram& s);

// ---- page ----
// Records the page of the samples into a new metafile (the old one deleted).
void recordSectionPage(SectionProgram& s);
// Logical page coordinates of a drawing point (the recorded units).
// The field of the title block at a page point (world metres) that a double
// click opens; None outside the title block or when no page is drawn.
enum class PageField { None, OfficeName, JobDescription, PageNumber, Scale, FileName, Legend, Title, Axes };
PageField titleBlockFieldAt(const SectionProgram& s, double x, double y);
// The field of the page at a point (world metres) that a double click opens:
// the title block's fields, then the symbols box and the section-position
// box (Legend), the two heading bands (Title) and the labels of the value
// axis and of the horizontal axis (Axes); None elsewhere or with no page.
PageField pageFieldAt(const SectionProgram& s, double x, double y);

int32_t logicalX(double x);
int32_t logicalY(double y);
// The view that shows the whole page: window origin and extents (logical).
struct PageView {
    int32_t orgX = 0, orgY = 0, extX = 1, extY = 1;
};
PageView wholePageView(const SectionProgram& s);

// The values of the drawn sections as a table: one row per sample point,
// position along the section (in the user's length unit and dimension
// format, headed by the direction and the unit) then one column per curve
// ("" where none).
std::vector<std::vector<std::string>> sectionValueTable(const SectionProgram& s);
// Writes the table as CSV (UTF-8, comma separated); VbError when not written.
void writeSectionValues(const SectionProgram& s, const std::string& path);

}  // namespace sections
