#pragma once
// Settings files that every program of the suite reads and the data editor's
// dialogs write: "STEU" (data folder), "Units", "NOFORMAT", "PLOTPAR.DAT" and
// "Preferen.dat". They are read from the per-user settings folder, else the
// shipped defaults, and written to the per-user folder.
//
// Readers: a missing file gives the defaults without a message; a file that
// cannot be read is reported once and gives all defaults. Writers throw
// plat::VbError (the caller reports it).
#include <array>
#include <cstdint>
#include <string>

#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"

namespace GLOBAL {

// ---- STEU ----
using DataFolderSettings = kalder::DataFolderSettings;
// The shared reader's values: kalder::defaultDataFolder() and 2 when the file
// is missing or unreadable.
DataFolderSettings ReadDataFolder();
void WriteDataFolder(const DataFolderSettings& s);

// ---- Units ----
struct UnitEntry {
    const char* name;    // shown name
    const char* symbol;  // symbol in memory
    const char* file;    // symbol in the file
    double factor;       // units per metre / per kilonewton
};
const std::array<UnitEntry, 6>& LengthUnits();
const std::array<UnitEntry, 9>& ForceUnits();
const std::array<UnitEntry, 4>& TemperatureUnits();
// "name, [symbol]" as the dialog's lists show it.
std::string UnitEntryText(const UnitEntry& e);
// The unit of a shown text: the first symbol of the list found in the text
// (metre, kilonewton, degree Celsius when none).
const UnitEntry& LengthUnitOfText(const std::string& text);
const UnitEntry& ForceUnitOfText(const std::string& text);
const UnitEntry& TemperatureUnitOfText(const std::string& text);
// The settings from the five shown texts (length 2 per centimetre, force 2
// per meganewton).
KalderUnits UnitsFromChoices(const std::string& length1, const std::string& length2, const std::string& force1,
                             const std::string& force2, const std::string& temperature);
// Reads through the common reader (ClsKalder::ReadUnits).
KalderUnits ReadUnitsFile();
void WriteUnitsFile(const KalderUnits& u);

// ---- NOFORMAT ----
using AllNumberFormats = kalder::NumberFormatSet;
// The data editor's four formats in memory.
struct EditorNumberFormats {
    std::string FormatLoads = "0.0", FormatSettlements = "0.00", FormatReinforcement = "0.00",
                FormatDimensions = "0.00";
};
inline EditorNumberFormats NumberFormat;
void SetEditorFormats(const AllNumberFormats& f);
// Start-up: the shared formats and the four in-memory ones, by the one reader
// of every program.
void ReadStartupNumberFormats();
// The number formats dialog: the same reader. Sets the four in-memory formats too.
AllNumberFormats ReadAllNumberFormats();
void WriteNumberFormats(const AllNumberFormats& f);
// True when the format holds a character other than "+.0Ee".
bool IsInvalidFormat(const std::string& format);

// ---- PLOTPAR.DAT ----
struct PlotFlagsType {
    bool ShowNodeNumbers = true;
    bool ShowCoordinates = false;
    bool ShowElementNumbers = false;
    bool ColourElementGroups = true;
    bool ColourBoringAreas = true;
    bool ShowBoringAreaBorders = false;
    bool MarkBoringAreas = false;
    bool ShowRaster = true;
    int32_t SnapMode = 0;  // 0 none, 1 raster, 2 nodes
    bool RasterOverEntireArea = false;
    bool ShowColumnType = false;
    bool SeparatedElements = false;
    bool ShowGirderThickness = true;
    bool ColourGirders = true;
    bool operator==(const PlotFlagsType&) const = default;
};
inline PlotFlagsType PlotFlags;
PlotFlagsType ReadPlotParameters();
void WritePlotParameters(const PlotFlagsType& f);

// ---- Preferen.dat ----
struct PreferencesType {
    float MinNodeDistance = 0.05f;  // metres
    bool CheckElementDimensions = true;
    bool CheckElementOverlaps = true;
    bool ForcesAtElementNodes = true;
    bool operator==(const PreferencesType&) const = default;
};
inline PreferencesType Preferences;
PreferencesType ReadPreferences();
void WritePreferences(const PreferencesType& p);

}  // namespace GLOBAL
