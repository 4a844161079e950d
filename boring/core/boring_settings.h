#pragma once
// Settings files of the boring page read at start-up: the drawing parameters
// "PLOTPAR.BOR" (random access, one value per record) and the legend boxes
// "LEGENDE.BOR" (one line per box: height, width, shown).
#include <array>
#include <string>

#include "boring/core/boring_data_set.h"

namespace vornaboring {

struct DrawingParameters {
    bool SheetWithMargins = false;
    bool ColourFillProfiles = true;
    bool DrawWaterTable = false;
    bool SimplifiedProfiles = false;
    bool ColourFoundation = true;
    bool DrawFoundation = false;
    bool DrawMeasuringBar = false;
    float MeasuringBarInterval = 2.0f;  // metres
    bool ColourLimitDepth = true;
    float SoilColoursDIN4023 = -1.0f;
    bool DrawSoilProperties = true;
    bool operator==(const DrawingParameters&) const = default;
};

struct LegendBox {
    float KeyHeight = 0, KeyWidth = 0;  // cm
    bool ShowKey = true;
    bool operator==(const LegendBox&) const = default;
};
// Item 0: the description box, item 1: the borings section key.
using LegendSettings = std::array<LegendBox, 2>;
LegendSettings DefaultLegendSettings();

// A missing file gives the defaults silently, an unreadable one the error report
// and the defaults. Edit mode switches off the sheet frame, the foundation and the
// measuring bar (parameters) and both legend boxes.
DrawingParameters ReadPlotParameters(const std::string& programFolder, ProgramMode mode);
// The parameters as the mode draws with them (edit mode: those three off).
DrawingParameters PlotParametersForMode(DrawingParameters p, ProgramMode mode);
LegendSettings ReadLegendSettings(const std::string& programFolder, ProgramMode mode);

// Writers of the Save buttons: records 1..11 of "PLOTPAR.BOR" (overwritten record by
// record), the two lines of "LEGENDE.BOR" (replaced whole). False with the error
// reported when the file cannot be written; the values in memory stay.
bool WritePlotParameters(const std::string& programFolder, const DrawingParameters& p);
bool WriteLegendSettings(const std::string& programFolder, const LegendSettings& s);

// The folders of these files: read from the user's copy, else the one left in
// the program folder, else the shipped default; written to the user's
// settings folder (the program folder may not be writable).
std::string SettingsFolderForRead(const std::string& name, const std::string& programFolder);
std::string SettingsFolderForWrite();

}  // namespace vornaboring
