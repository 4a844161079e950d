/*
 * Reads and writes the plot parameters and the legend boxes, each in a file of its own in a
 * settings folder. The readers always return usable values: a missing file gives the defaults, and
 * an error is reported and gives the defaults as well. Edit mode switches some items off after or
 * instead of reading. Readers and writers have to agree on record numbers and field order, because
 * the files carry no names for their values. The two folder functions supply the path prefix to
 * which the file name is appended directly.
 */
#include "boring/core/boring_settings.h"

#include <algorithm>
#include <filesystem>

#include "common/core/cls_kalder.h"
#include "platform/core/paths.h"
#include "platform/core/random_file.h"
#include "platform/core/text_file.h"

namespace vornaboring {

// Serves as the starting value and again after a failed read, so a partly read legend doesn't
// survive.
LegendSettings DefaultLegendSettings() { return {LegendBox{3.0f, 11.5f, true}, LegendBox{1.0f, 1.0f, true}}; }

DrawingParameters ReadPlotParameters(const std::string& programFolder, ProgramMode mode) {
    DrawingParameters p;
    const std::string path = programFolder + "PLOTPAR.BOR";
    try {
        if (!ClsKalder::FileNotExist(path, true)) {
            ClsKalder::Prod = path;
            plat::RandomFile f(path, plat::RandomFile::Mode::Read);
            f.setStrict(true);
            // Any number other than 0 counts as true; the writer stores -1 for true.
            p.SheetWithMargins = f.getInteger(1) != 0;
            p.ColourFillProfiles = f.getInteger(2) != 0;
            p.DrawWaterTable = f.getInteger(3) != 0;
            p.SimplifiedProfiles = f.getInteger(4) != 0;
            p.ColourFoundation = f.getInteger(5) != 0;
            p.DrawFoundation = f.getInteger(6) != 0;
            p.DrawMeasuringBar = f.getInteger(7) != 0;
            p.MeasuringBarInterval = f.getSingle(8);
            p.ColourLimitDepth = f.getInteger(9) != 0;
            p.SoilColoursDIN4023 = f.getSingle(10);
            p.DrawSoilProperties = f.getInteger(11) != 0;
            // An interval of 0 or below is replaced by 2, so callers get a positive one from the
            // file.
            if (p.MeasuringBarInterval <= 0) p.MeasuringBarInterval = 2.0f;
        }
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
        // The error may come after some records were taken over, so the whole set goes back to its
        // defaults and no mixture remains.
        p = DrawingParameters{};
    }
    return PlotParametersForMode(p, mode);
}

// The parameters come in by value, so the caller's copy keeps what the file said. Edit mode only
// switches items off; nothing is switched on here.
DrawingParameters PlotParametersForMode(DrawingParameters p, ProgramMode mode) {
    if (mode == ProgramMode::EditMode) {
        p.SheetWithMargins = false;
        p.DrawFoundation = false;
        p.DrawMeasuringBar = false;
    }
    return p;
}

LegendSettings ReadLegendSettings(const std::string& programFolder, ProgramMode mode) {
    LegendSettings s = DefaultLegendSettings();
    // Edit mode never opens the file: both boxes keep their default sizes and are hidden.
    if (mode == ProgramMode::EditMode) {
        s[0].ShowKey = s[1].ShowKey = false;
        return s;
    }
    const std::string path = programFolder + "LEGENDE.BOR";
    if (ClsKalder::FileNotExist(path, true)) return s;
    try {
        ClsKalder::Prod = path;
        plat::TextFileReader in(path);
        for (auto& box : s) {
            // Height, width and the flag follow each other for each box, in the order in which
            // WriteLegendSettings puts them.
            box.KeyHeight = in.inputSingle();
            box.KeyWidth = in.inputSingle();
            box.ShowKey = in.inputBoolean();
        }
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
        s = DefaultLegendSettings();
    }
    return s;
}

bool WritePlotParameters(const std::string& programFolder, const DrawingParameters& p) {
    const std::string path = programFolder + "PLOTPAR.BOR";
    try {
        ClsKalder::Prod = path;
        std::error_code ec;
        // The size has to be taken before the file is opened for writing, as it decides below how
        // far the file may be cut.
        const auto before = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
        {
            // The inner block closes the file before its size is measured and changed.
            plat::RandomFile f(path, plat::RandomFile::Mode::Write);
            auto flag = [](bool v) { return static_cast<int16_t>(v ? -1 : 0); };
            f.putInteger(1, flag(p.SheetWithMargins));
            f.putInteger(2, flag(p.ColourFillProfiles));
            f.putInteger(3, flag(p.DrawWaterTable));
            f.putInteger(4, flag(p.SimplifiedProfiles));
            f.putInteger(5, flag(p.ColourFoundation));
            f.putInteger(6, flag(p.DrawFoundation));
            f.putInteger(7, flag(p.DrawMeasuringBar));
            f.putSingle(8, p.MeasuringBarInterval);
            f.putInteger(9, flag(p.ColourLimitDepth));
            // Only zero or not zero is kept: a value of 3 is written as -1 and read back as -1.
            f.putSingle(10, p.SoilColoursDIN4023 != 0.0f ? -1.0f : 0.0f);
            f.putInteger(11, flag(p.DrawSoilProperties));
            f.flush();
        }
        // The last record holds its 2 bytes only, as the runtime's Put leaves it.
        const std::uintmax_t end = std::max<std::uintmax_t>(before, 10 * 128 + 2);
        // Ten records of 128 bytes and the 2 bytes of the eleventh make 1282. A new file that came
        // out at 1408 bytes is cut to 1282, while one that had 1408 before keeps them.
        if (std::filesystem::file_size(path, ec) > end) std::filesystem::resize_file(path, end, ec);
        return true;
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
        return false;
    }
}

bool WriteLegendSettings(const std::string& programFolder, const LegendSettings& s) {
    const std::string path = programFolder + "LEGENDE.BOR";
    try {
        ClsKalder::Prod = path;
        plat::TextFileWriter out(path);
        for (const auto& box : s) out.writeSingle(box.KeyHeight).writeSingle(box.KeyWidth).writeBoolean(box.ShowKey).endLine();
        // Inside the try block, so that a failure while committing is also reported and gives
        // false.
        out.commit();
        return true;
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
        return false;
    }
}

std::string SettingsFolderForRead(const std::string& name, const std::string& programFolder) {
    // Only the folder is returned, because the readers append their own file name; the name given
    // here must therefore be the one the reader uses.
    return plat::folderOf(plat::settingsFileForRead(name, programFolder));
}

// The writers join folder and file name without a separator, so the folder has to end with one.
std::string SettingsFolderForWrite() { return plat::withTrailingSeparator(plat::userSettingsFolder()); }

}  // namespace vornaboring
