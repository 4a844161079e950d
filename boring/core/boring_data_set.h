#pragma once
// The boring program's data set: the boring data with the derived layer text lines,
// the foundation, title and limit-depth values of the page, and the procedures that
// read, write and renew it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/core/kalder_enums.h"
#include "files/boring/boring_file.h"

namespace vornaboring {

enum class ProgramMode : int16_t { EditMode = 1, ViewMode = 2 };

struct FoundationData {
    float PlateThickness = 0;
    float FoundationDepth = 0;
    bool FoundationShown = false;
};

struct TitleTexts {
    std::string Seite, TitelUe1, TitelUe2, TitelU1, TitelU2;
    std::string Auftr, Datum, Proj;
};

struct LimitDepthResults {
    int16_t LimitDepthCount = 0;
    std::vector<int16_t> LimitDepthBorings;
};

// The six property lines drawn beside a layer.
using LayerTextLines = std::array<std::string, 6>;

// Unit factor and symbol of a quantity kind (0 stress, 3 unit weight) as the units
// module gives them.
struct BoringUnits {
    std::function<double(int)> UnitFactor = [](int) { return 1.0; };
    std::function<std::string(int)> UnitSymbol = [](int kind) {
        return std::string(kind == 3 ? "[kN/m³]" : "[kN/m²]");
    };
};

// Process-wide state of the boring program.
struct BoringProgramState {
    ProgramMode Mode = ProgramMode::EditMode;
    kalfiles::BoringData Data;
    std::vector<std::vector<LayerTextLines>> LayerTexts;  // per boring, per layer
    FoundationData Foundation;
    TitleTexts Titles;
    LimitDepthResults LimitDepth;
    std::vector<int16_t> ChosenBorings{1};
    std::vector<int32_t> ChosenBoringKinds{0};
    float DrawingScaleFactor = 0;
    std::string LastScaleMessage;  // the page-scale message told for this data set
    bool DataIsChanged = false;
    // The boring file the last reading refused (its place taken by the
    // built-in data set): never written over unasked.
    std::string RefusedFile;
    // Menu state the main window applies.
    bool TitleMenuEnabled = false;
    std::string RedisplayCaption;
    // Values of the last ".P21" read in this process.
    std::string StrTypeOfFoundationDepth;
    float SngTk = 0, SngTf = 0;
    // Preference DefaultSoilFile (without ".BAU") and the compress flag read at start-up.
    std::string DefaultSoilFile;
    CompressFlagTypes CompressFlag = CompressFlagTypes::NoCompressedFlag;

    BoringUnits Units;
    // Today's date in the long date form.
    std::function<std::string()> TodayText;
    // View mode: version check and unpacking of the project (true = problem, stop),
    // and packing it again afterwards. Given the project path without extension.
    std::function<bool(const std::string& project)> OpenProjectCheck;
    std::function<void(const std::string& project, CompressFlagTypes flag)> RepackProject;
    // The common error report; defaults to ClsKalder::KalderErrorHandling.
    std::function<void(const std::exception&)> ReportError;
};

inline constexpr const char* kRedisplayCaption = "عرض ق&طاعات الجسات";
inline constexpr const char* kRedisplayLimitDepthCaption = "عرض ق&طاعات الجسات/ العمق الفعال";

BoringProgramState& state();

namespace BasMain {

// Reads DataDir & Proda & ".BAU" (and in view mode the page's foundation, limit-depth
// choice and project lines). An unreadable boring file gives the built-in data set.
void ReadBoringData(const std::string& DataDir, const std::string& Proda);
// Writes the data set; false after an error (reported; the changed flag stays).
// Over a file the reading refused it writes only an edited data set, and
// only when the user agrees; unedited, the file stays as it is, with a word.
bool WriteBoringData(const std::string& DataDir, const std::string& Proda, bool edited = true);
// Replaces the data set by the built-in defaults of the current mode.
void NewBoringData();
// The New command: the data set from the default soil file, today's date.
void MakeNewDataSet();

// The six lines of a layer (empty for an unknown definition).
LayerTextLines BuildLayerTexts(const kalfiles::BoringLayer& layer, const BoringUnits& units);
void BuildAllLayerTexts();

// Number as text without a leading blank and with a leading zero ("0.3").
std::string PlainNumber(float value);

}  // namespace BasMain
}  // namespace vornaboring
