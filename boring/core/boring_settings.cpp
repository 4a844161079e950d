#include "boring/core/boring_settings.h"

#include "common/core/cls_kalder.h"
#include "platform/core/random_file.h"
#include "platform/core/text_file.h"

namespace vornaboring {

LegendSettings DefaultLegendSettings() { return {LegendBox{3.0f, 11.5f, true}, LegendBox{1.0f, 1.0f, true}}; }

DrawingParameters ReadPlotParameters(const std::string& programFolder, ProgramMode mode) {
    DrawingParameters p;
    const std::string path = programFolder + "PLOTPAR.BOR";
    try {
        if (!ClsKalder::FileNotExist(path, true)) {
            ClsKalder::Prod = path;
            plat::RandomFile f(path, plat::RandomFile::Mode::Read);
            f.setStrict(true);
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
            if (p.MeasuringBarInterval <= 0) p.MeasuringBarInterval = 2.0f;
        }
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
        p = DrawingParameters{};
    }
    if (mode == ProgramMode::EditMode) {
        p.SheetWithMargins = false;
        p.DrawFoundation = false;
        p.DrawMeasuringBar = false;
    }
    return p;
}

LegendSettings ReadLegendSettings(const std::string& programFolder, ProgramMode mode) {
    LegendSettings s = DefaultLegendSettings();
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

}  // namespace vornaboring
