#pragma once
// The settings files every program of the system shares, one codec each:
// "NOFORMAT" (number formats), "Units" (unit system), "STEU" (data folder and
// packing bits) and "Firma" (office name).
//
//   decode...(path)          the values of the file; a short or damaged file is
//                            a VbError naming the file, with an Arabic detail
//                            naming the line or value at fault;
//   encode...(path, values)  writes the file (VbError when it cannot);
//   load...()                the user's copy, else the shipped default, by the
//                            one rule of every program: a missing file gives the
//                            defaults without a message; a short or damaged one
//                            is reported once (file and item named), then gives
//                            all the defaults, never a part of the file;
//   save...(values)          writes the user's copy.
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "common/core/cls_kalder.h"

namespace kalder {

// ---- NOFORMAT ----
// One number picture a line, as typed in the number-format dialog.
struct NumberFormatSet {
    enum Entry : int {
        Loads, Settlements, ContactPressures, Moments, ShearForces, Reactions, SubgradeModuli, Reinforcement,
        Dimensions, Strains, Permeability, Compressibility, UnitWeights, Factors, Percentages, Times
    };
    static constexpr int kCount = 16;
    // Files of earlier versions end after the dimensions or the strains (the
    // programs that read only the first nine lines find all theirs): the
    // kinds after them keep their defaults, silently. Files that end earlier
    // still are read alike, and said so.
    static constexpr int kLeastLines = Dimensions + 1;
    static constexpr int kLongestFormat = 10;  // the dialog's box takes no more

    std::array<std::string, kCount> format{"0.0",  "0.00",   "0.0",       "0.0",    "0.0",  "0.0",
                                           "0.0",  "0.00",   "0.00",      "0.0000", "0.0000000",
                                           "0.0000", "0.00", "0.00",      "0.00",   "0.0"};
    static NumberFormatSet defaults() { return {}; }
    const std::string& operator[](Entry e) const { return format[static_cast<size_t>(e)]; }
    std::string& operator[](Entry e) { return format[static_cast<size_t>(e)]; }
    bool operator==(const NumberFormatSet&) const = default;
};
// The kind of value of entry e (0-based), as the dialog's list names it.
std::string numberFormatKind(int e);
// A picture the dialog accepts: only "+", ".", "0", "E", "e" (the empty one
// means general notation), at most kLongestFormat characters.
bool isNumberFormat(const std::string& format);

// A file of fewer lines than kCount keeps its lines, the kinds after them
// their defaults (linesRead: the lines taken); an empty file is refused.
NumberFormatSet decodeNumberFormats(const std::string& path, int* linesRead = nullptr);
void encodeNumberFormats(const std::string& path, const NumberFormatSet& f);
NumberFormatSet loadNumberFormats();
void saveNumberFormats(const NumberFormatSet& f);
// The reader of a program that takes only the first `needed` lines (the
// solver and the lists: nine): a file of fewer lines is an error (end of
// file, the file named) and gives every default; a line after them is taken
// when it is a format and otherwise keeps its default, never reported.
NumberFormatSet decodeLeadingNumberFormats(const std::string& path, int needed);
// Reads NOFORMAT so; a failure is reported once and gives every default.
NumberFormatSet loadLeadingNumberFormats(int needed);

// ---- Units ----
// The file holds the Latin symbols ("[m]", "[kN]", "[°C]"), the programs the
// Arabic ones ("[م]", "[كن]"); a symbol outside the tables stays as it is.
std::string arabicLengthSymbol(const std::string& fileSymbol);
std::string arabicForceSymbol(const std::string& fileSymbol);
std::string arabicTemperatureSymbol(const std::string& fileSymbol);

KalderUnits decodeUnits(const std::string& path);
void encodeUnits(const std::string& path, const KalderUnits& u);
KalderUnits loadUnits();
void saveUnits(const KalderUnits& u);

// ---- STEU ----
struct DataFolderSettings {
    std::string DataDir;       // line 1, as typed; blank: defaultDataFolder()
    int32_t CompressFlag = 2;  // line 2: bits 1 input data, 2 intermediate, 4 final results
    bool operator==(const DataFolderSettings&) const = default;
};
// The data folder of a user who has chosen none, with its trailing separator:
// the projects folder the installer makes ($VORNA_PROJECTS, else
// ~/vorna-projects) when it exists, else the home folder; the program folder
// (which an installed system cannot write) only without a home folder.
std::string defaultDataFolder();
DataFolderSettings defaultDataFolderSettings();

DataFolderSettings decodeDataFolder(const std::string& path);
void encodeDataFolder(const std::string& path, const DataFolderSettings& s);
DataFolderSettings loadDataFolder();
void saveDataFolder(const DataFolderSettings& s);

// ---- Firma ----
struct OfficeName {
    std::string Firma1, Firma2;  // lines 1 and 2; line 3 is a rule of 68 dashes
    bool operator==(const OfficeName&) const = default;
};
constexpr size_t kOfficeLineLimit = 100;  // characters per line in the dialog

OfficeName decodeOfficeName(const std::string& path);
void encodeOfficeName(const std::string& path, const OfficeName& o);
// The lines, or empty lines by the one rule.
OfficeName loadOfficeName();
void saveOfficeName(const OfficeName& o);

// ---- the one rule, for the codec of another shared settings file ----
// The file `name` of the settings folders decoded; missing: the defaults
// silently; any failure: reported once through the common error report, then
// the defaults, and *failed set. ClsKalder::Prod names the file afterwards.
template <class T>
T loadSettingsFile(const std::string& name, const T& defaults, const std::function<T(const std::string&)>& decode,
                   bool* failed = nullptr);

// The path a shared settings file is read from (the user's copy, else the
// shipped default, else the user's path).
std::string settingsPathForRead(const std::string& name);
// Reports a failure of reading a settings file (the error names the file).
void reportSettingsFileError(const std::exception& e);

template <class T>
T loadSettingsFile(const std::string& name, const T& defaults, const std::function<T(const std::string&)>& decode,
                   bool* failed) {
    if (failed) *failed = false;
    const std::string path = settingsPathForRead(name);
    ClsKalder::Prod = path;
    if (BasGlobal::FileMissing(path, true)) return defaults;
    try {
        return decode(path);
    } catch (const std::exception& e) {
        reportSettingsFileError(e);
        if (failed) *failed = true;
        return defaults;
    }
}

}  // namespace kalder
