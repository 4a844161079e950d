/*
 * Reads and writes the settings files and turns the unit texts picked in a dialog into stored
 * symbols and factors. The data folder, units and number formats pass through the shared kalder
 * and ClsKalder functions. The plot parameters and preferences are read and written here value by
 * value, so each reader must keep the order of its writer. Reading the number formats also
 * refreshes the editor's four formats in memory; writing them does not.
 */
#include "data_editor/core/settings_files.h"

#include <functional>

#include "data_editor/core/global_files.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "program_common/units/bas_units.h"

namespace GLOBAL {

namespace {

// Reads a settings file: defaults silently when it is missing, defaults after
// one report when it cannot be read; never a partly read record.
template <class T>
T readSettings(const char* name, const std::function<T(plat::TextFileReader&)>& body) {
    const std::string path = plat::settingsFileForRead(name);
    ClsKalder::Prod = path;
    if (!plat::fileExists(path)) return T{};
    try {
        plat::TextFileReader in(path);
        // The body fills a local record and hands it over at the end, so an exception halfway, for
        // example at the fifth value, discards the four values already read.
        return body(in);
    } catch (...) {
        HandleError();
        return T{};
    }
}

std::string writePath(const char* name) {
    const std::string path = plat::settingsFileForWrite(name);
    ClsKalder::Prod = path;
    return path;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// ---- STEU ----

DataFolderSettings ReadDataFolder() { return kalder::loadDataFolder(); }

void WriteDataFolder(const DataFolderSettings& s) { kalder::saveDataFolder(s); }

// ---- Units ----

const std::array<UnitEntry, 6>& LengthUnits() {
    // Index 0 is the base unit with factor 1 and the fallback of the text search. The search loops
    // address the entries by position, so a new or moved entry has to be followed there.
    static const std::array<UnitEntry, 6> u{{{"متر", "[م]", "[m]", 1},
                                             {"قدم", "[قدم]", "[ft]", 3.28083989501312},
                                             {"بوصة", "[بوصة]", "[in]", 39.3700787401575},
                                             {"سنتيمتر", "[سم]", "[cm]", 100},
                                             {"ميليمتر", "[مم]", "[mm]", 1000},
                                             {"ياردة", "[ياردة]", "[yd]", 1.09361329833771}}};
    return u;
}

// Kilogram-force counts 1 kN as 1000 / 9.80665; the kilogram and the tonne as 100 and 0.1.
const std::array<UnitEntry, 9>& ForceUnits() {
    static const std::array<UnitEntry, 9> u{{{"كيلونيوتن", "[كن]", "[kN]", 1},
                                             {"نيوتن", "[نيوتن]", "[N]", 1000},
                                             {"ثقل كيلوجرام", "[ث كجم]", "[kgf]", 101.971621297793},
                                             {"كيلو رطل", "[ك رطل]", "[kip]", 0.224808923655339},
                                             {"ثقل رطل", "[رطل]", "[lbf]", 224.808923655339},
                                             {"ثقل طن", "[ث طن]", "[tonf]", 0.112404474462434},
                                             {"كيلوجرام", "[كجم]", "[kg]", 100},
                                             {"طن", "[طن]", "[ton]", 0.1},
                                             {"ميجانيوتن", "[ميجن]", "[MN]", 0.001}}};
    return u;
}

const std::array<UnitEntry, 4>& TemperatureUnits() {
    // The factor has no use for temperatures: UnitsFromChoices takes just the symbol from this
    // table.
    static const std::array<UnitEntry, 4> u{{{"سيليزي(مئوي)", "[°C]", "[°C]", 0},
                                             {"كيلفن", "[K]", "[°K]", 0},
                                             {"فهرنهايت", "[°F]", "[°F]", 0},
                                             {"رانكين", "[°R]", "[°R]", 0}}};
    return u;
}

// The symbol goes in with its brackets, and the searches below match it with them. That keeps
// similar units apart: "[كجم]" is not found inside "[ث كجم]".
std::string UnitEntryText(const UnitEntry& e) { return std::string(e.name) + ", " + e.symbol; }

// The symbols are searched in a fixed order so that "[رطل]" does not catch
// "[ك رطل]" and "[طن]" does not catch "[ث طن]".
const UnitEntry& LengthUnitOfText(const std::string& text) {
    const auto& u = LengthUnits();
    // Metre is left out of the search because it is what remains when no other symbol matches, so
    // an empty or unknown text also gives metre.
    for (int i : {1, 2, 3, 4, 5})
        if (contains(text, u[i].symbol)) return u[i];
    return u[0];
}

const UnitEntry& ForceUnitOfText(const std::string& text) {
    const auto& u = ForceUnits();
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8})
        if (contains(text, u[i].symbol)) return u[i];
    return u[0];
}

const UnitEntry& TemperatureUnitOfText(const std::string& text) {
    const auto& u = TemperatureUnits();
    for (int i : {2, 1, 3})
        if (contains(text, u[i].symbol)) return u[i];
    return u[0];
}

KalderUnits UnitsFromChoices(const std::string& length1, const std::string& length2, const std::string& force1,
                             const std::string& force2, const std::string& temperature) {
    KalderUnits u;
    const UnitEntry& l1 = LengthUnitOfText(length1);
    const UnitEntry& l2 = LengthUnitOfText(length2);
    const UnitEntry& f1 = ForceUnitOfText(force1);
    const UnitEntry& f2 = ForceUnitOfText(force2);
    u.Unit_Length1Symb = l1.symbol;
    u.Unit_Length1Factor = l1.factor;
    u.Unit_Length2Symb = l2.symbol;
    // The table counts units per metre, and a metre has 100 centimetres: inch gives
    // 39.3700787401575 / 100, about 0.3937 per centimetre, and centimetre gives 1.
    u.Unit_Length2Factor = l2.factor / 100;
    u.Unit_Force1Symb = f1.symbol;
    u.Unit_Force1Factor = f1.factor;
    u.Unit_Force2Symb = f2.symbol;
    // A meganewton is 1000 kilonewtons: the table's 0.001 for MN becomes 1, and 0.1 for the tonne
    // becomes 100.
    u.Unit_Force2Factor = f2.factor * 1000;
    u.Unit_TemperatureSymb = TemperatureUnitOfText(temperature).symbol;
    return u;
}

KalderUnits ReadUnitsFile() { return ClsKalder::ReadUnits(); }

void WriteUnitsFile(const KalderUnits& u) { kalder::saveUnits(u); }

// ---- NOFORMAT ----

void SetEditorFormats(const AllNumberFormats& f) {
    // The positions belong to the shared set, in which loads are 0, settlements 1, reinforcement 7
    // and dimensions 8. A changed order there would mix up the formats here without an error.
    NumberFormat.FormatLoads = f.format[0];
    NumberFormat.FormatSettlements = f.format[1];
    NumberFormat.FormatReinforcement = f.format[7];
    NumberFormat.FormatDimensions = f.format[8];
}

// Unlike ReadAllNumberFormats, this also replaces the shared numberFormats(), which the dialog's
// reader leaves untouched.
void ReadStartupNumberFormats() {
    numberFormats() = kalder::loadNumberFormats();
    SetEditorFormats(numberFormats());
}

AllNumberFormats ReadAllNumberFormats() {
    const AllNumberFormats f = kalder::loadNumberFormats();
    SetEditorFormats(f);
    return f;
}

void WriteNumberFormats(const AllNumberFormats& f) { kalder::saveNumberFormats(f); }

bool IsInvalidFormat(const std::string& format) { return !kalder::isNumberFormat(format); }

// ---- PLOTPAR.DAT ----

PlotFlagsType ReadPlotParameters() {
    return readSettings<PlotFlagsType>("PLOTPAR.DAT", [](plat::TextFileReader& in) {
        PlotFlagsType f;
        // The pointer list fixes the file order: eight flags, the snap mode, then five more flags,
        // 14 values in all. WritePlotParameters repeats this order.
        for (bool* b : {&f.ShowNodeNumbers, &f.ShowCoordinates, &f.ShowElementNumbers, &f.ColourElementGroups,
                        &f.ColourBoringAreas, &f.ShowBoringAreaBorders, &f.MarkBoringAreas, &f.ShowRaster})
            *b = in.inputBoolean();
        f.SnapMode = in.inputLong();
        // A number outside 0 to 2, such as 7, falls back to no snapping without rejecting the
        // other values of the file.
        if (f.SnapMode < 0 || f.SnapMode > 2) f.SnapMode = 0;
        for (bool* b : {&f.RasterOverEntireArea, &f.ShowColumnType, &f.SeparatedElements, &f.ShowGirderThickness,
                        &f.ColourGirders})
            *b = in.inputBoolean();
        return f;
    });
}

void WritePlotParameters(const PlotFlagsType& f) {
    plat::TextFileWriter out(writePath("PLOTPAR.DAT"));
    for (bool b : {f.ShowNodeNumbers, f.ShowCoordinates, f.ShowElementNumbers, f.ColourElementGroups,
                   f.ColourBoringAreas, f.ShowBoringAreaBorders, f.MarkBoringAreas, f.ShowRaster})
        out.writeBoolean(b).endLine();
    out.writeLong(f.SnapMode).endLine();
    for (bool b : {f.RasterOverEntireArea, f.ShowColumnType, f.SeparatedElements, f.ShowGirderThickness, f.ColourGirders})
        out.writeBoolean(b).endLine();
    out.commit();
}

// ---- Preferen.dat ----

PreferencesType ReadPreferences() {
    return readSettings<PreferencesType>("Preferen.dat", [](plat::TextFileReader& in) {
        PreferencesType p;
        // Four values in the order in which WritePreferences writes them; a field added on one
        // side needs the same place on the other.
        p.MinNodeDistance = in.inputSingle();
        p.CheckElementDimensions = in.inputBoolean();
        p.CheckElementOverlaps = in.inputBoolean();
        p.ForcesAtElementNodes = in.inputBoolean();
        return p;
    });
}

void WritePreferences(const PreferencesType& p) {
    plat::TextFileWriter out(writePath("Preferen.dat"));
    out.writeSingle(p.MinNodeDistance).endLine();
    out.writeBoolean(p.CheckElementDimensions).endLine();
    out.writeBoolean(p.CheckElementOverlaps).endLine();
    out.writeBoolean(p.ForcesAtElementNodes).endLine();
    out.commit();
}

}  // namespace GLOBAL
