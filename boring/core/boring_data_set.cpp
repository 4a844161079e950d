/*
 * Holds the one data set of the program and moves it between memory and the project files. Reading
 * resets the page values, loads the ".BAU" file, derives the layer texts from it and, in view
 * mode, adds foundation, limit-depth choice and title lines from neighbouring files. A failed read
 * puts the built-in data set in place and remembers the refused file, which writing consults
 * before it replaces anything. The procedures share state() and the current path in
 * ClsKalder::Prod, and LayerTexts has to keep the same shape as Data.Borings.
 */
#include "boring/core/boring_data_set.h"

#include <ctime>
#include <filesystem>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/long_date.h"
#include "platform/core/random_file.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

namespace vornaboring {

// Built on the first call and shared by the whole process; the reference stays valid until the
// program ends.
BoringProgramState& state() {
    static BoringProgramState s;
    return s;
}

namespace BasMain {
namespace {

// the long date the data editor writes for a new project
std::string defaultToday() { return plat::todayLongDate(); }

std::string today() {
    const auto& s = state();
    return s.TodayText ? s.TodayText() : defaultToday();
}

void report(const std::exception& e) {
    if (state().ReportError)
        state().ReportError(e);
    else
        ClsKalder::KalderErrorHandling(e);
    // An exception can skip closeDataFile, so the wait status set by openDataFile is cleared here.
    ClsKalder::StatusClear();
}

// Sets Prod and the file kind; for the reading modes a missing file shows the
// not-found message (silently when asked) and gives false.
bool openDataFile(const std::string& path, FileOpenMode mode, bool silent = false) {
    // No file is opened here. The path goes into the shared ClsKalder::Prod, from which the
    // callers open it, so another openDataFile call in between would redirect them.
    ClsKalder::Prod = path;
    ClsKalder::GetTextInf(path);
    // Only the reading modes need an existing file; a write may create it. On false the wait
    // status was never set, so the caller has nothing to close.
    if ((mode == FileOpenMode::InputMode || mode == FileOpenMode::GetRandomMode) &&
        ClsKalder::FileNotExist(path, silent))
        return false;
    ClsKalder::StatusWait(static_cast<int>(mode));
    return true;
}

// Ends the wait status only; the file objects close themselves when they go out of scope.
void closeDataFile() { ClsKalder::StatusClear(); }

std::string valueText(float value, int kind, const BoringUnits& units) {
    // The product is formed in double and narrowed to float, so that the text has the digits of a
    // single. With the default units, 18 of kind 3 becomes "18[kN/m³]".
    return PlainNumber(static_cast<float>(value * units.UnitFactor(kind))) + units.UnitSymbol(kind);
}

void resetForRead(BoringProgramState& s) {
    // Boring numbers count from 1, so this chooses the first boring; the kinds list gets one
    // matching entry.
    s.ChosenBorings = {1};
    s.ChosenBoringKinds = {0};
    s.DrawingScaleFactor = 0;
    s.LastScaleMessage.clear();
    s.LimitDepth = LimitDepthResults{};
    s.Titles = TitleTexts{};
    s.Foundation.PlateThickness = 0;
    s.Foundation.FoundationDepth = 0;
    if (s.Mode == ProgramMode::ViewMode) s.TitleMenuEnabled = true;
}

// The page's foundation from the project's ".P21"; a missing file leaves
// thickness 0 without a word: a boring needs no slab.
void readFoundation(BoringProgramState& s, const std::string& DataDir, const std::string& Proda) {
    const std::string path = DataDir + Proda + ".P21";
    int16_t groups = 0;
    double sum = 0;
    if (openDataFile(path, FileOpenMode::GetRandomMode, true)) {
        plat::RandomFile f(ClsKalder::Prod, plat::RandomFile::Mode::Read);
        f.setStrict(true);
        groups = f.getInteger(2);
        // Each group has its thickness three records after the previous one, starting at record
        // 10. Four groups need records 10, 13, 16 and 19, so a file with 18 records is refused
        // before the loop. The 64-bit type keeps the comparison free of overflow.
        if (groups < 0 || (groups > 0 && 10 + 3 * (static_cast<int64_t>(groups) - 1) > f.recordCount()))
            throw plat::VbError(plat::kErrDamagedFile,
                                "ملف خواص البلاطة تالف: عدد مجموعات العناصر غير صالح", f.path());
        s.StrTypeOfFoundationDepth = f.getString(8);
        // "J" marks record 9 as a value to which the plate thickness is still added; otherwise it
        // is the foundation depth itself. With 1.5 in the record and a mean thickness of 0.5, the
        // depth is 2.0 in the first case and 1.5 in the second.
        if (s.StrTypeOfFoundationDepth == "J")
            s.SngTk = f.getSingle(9);
        else
            s.SngTf = f.getSingle(9);
        for (int64_t m = 1; m <= groups; ++m) sum += f.getSingle(10 + 3 * (m - 1));
        closeDataFile();
    }
    // The thickness is the plain mean over the groups; the test for zero groups avoids a division
    // by zero.
    s.Foundation.PlateThickness = groups > 0 ? static_cast<float>(sum / groups) : 0.0f;
    s.Foundation.FoundationDepth = s.StrTypeOfFoundationDepth == "J"
                                       ? s.SngTk + s.Foundation.PlateThickness
                                       : s.SngTf;
}

// False when the file passed the existence test but the open routine then missed it.
bool readLimitDepth(BoringProgramState& s, const std::string& path) {
    if (!openDataFile(path, FileOpenMode::InputMode)) return false;
    plat::TextFileReader in(ClsKalder::Prod);
    // Two leading entries are skipped; after them comes one line per boring.
    in.inputString();
    in.inputString();
    // The number of lines to read comes from the loaded data set, so the ".BAU" file must have
    // been read before.
    const int n = static_cast<int>(s.Data.Borings.size());
    for (int i = 1; i <= n; ++i) {
        if (in.lineInput() == "J") {
            // The stored numbers count from 1. "J" on the first and third of three lines gives the
            // list 1, 3 and the count 2.
            s.LimitDepth.LimitDepthBorings.push_back(static_cast<int16_t>(i));
            ++s.LimitDepth.LimitDepthCount;
        }
    }
    closeDataFile();
    return true;
}

void readProjectLines(BoringProgramState& s, const std::string& path) {
    if (!openDataFile(path, FileOpenMode::InputMode)) return;
    plat::TextFileReader in(ClsKalder::Prod);
    // The three lines are told apart by their order alone.
    s.Titles.Auftr = in.lineInput();
    s.Titles.Datum = in.lineInput();
    s.Titles.Proj = in.lineInput();
    closeDataFile();
}

}  // namespace

std::string PlainNumber(float value) {
    std::string t = plat::vbWriteNumber(value, plat::VbNumKind::Single);
    // rfind with position 0 tests the beginning of the text only. ".3" becomes "0.3", and "-.5"
    // becomes "-0.5" by dropping the sign and putting "-0" in front.
    if (t.rfind(".", 0) == 0) return "0" + t;
    if (t.rfind("-.", 0) == 0) return "-0" + t.substr(1);
    return t;
}

// The definition decides slots 0, 1 and 5, while slots 2 to 4 are common to all three. Definition
// 2 leaves slot 5 empty. Values of definition 3 have no unit, so they bypass the unit conversion.
LayerTextLines BuildLayerTexts(const kalfiles::BoringLayer& l, const BoringUnits& u) {
    LayerTextLines t;
    const int def = l.LayerDefinition;
    if (def < 1 || def > 3) return t;
    const std::string ratio = "[ـ]";
    switch (def) {
        case 1:
            t[0] = "E   = " + valueText(l.LayerModulus1, 0, u);
            t[1] = "W   = " + valueText(l.LayerModulus2, 0, u);
            t[5] = "Nue = " + PlainNumber(l.LayerPoisson) + ratio;
            break;
        case 2:
            t[0] = "Es  = " + valueText(l.LayerModulus1, 0, u);
            t[1] = "Ws  = " + valueText(l.LayerModulus2, 0, u);
            break;
        case 3:
            t[0] = "Cc  = " + PlainNumber(l.LayerModulus1) + ratio;
            t[1] = "Cr  = " + PlainNumber(l.LayerModulus2) + ratio;
            t[5] = "eo  = " + PlainNumber(l.LayerPoisson) + ratio;
            break;
    }
    t[2] = "Gam = " + valueText(l.LayerUnitWeight, 3, u);
    t[3] = "Fhi = " + PlainNumber(l.LayerFriction) + "[°]";
    t[4] = "C   = " + valueText(l.LayerCohesion, 0, u);
    return t;
}

// LayerTexts[b][i] belongs to layer i of boring b. Run this after any change to borings, layers or
// units, or the indexes and texts no longer fit the data.
void BuildAllLayerTexts() {
    auto& s = state();
    s.LayerTexts.assign(s.Data.Borings.size(), {});
    for (size_t b = 0; b < s.Data.Borings.size(); ++b)
        for (const auto& layer : s.Data.Borings[b].Layers)
            s.LayerTexts[b].push_back(BuildLayerTexts(layer, s.Units));
}

void NewBoringData() {
    auto& s = state();
    kalfiles::BoringData d;
    // The edit-mode soil values also serve in view mode, so that every value is defined.
    d.GroundwaterDepth = 1.0f;
    d.SoilPoisson = 0.3f;
    d.SettlementReduction = 1.0f;
    d.SoilModulus = 10000.0f;
    d.SoilFriction = 30.0f;
    d.SoilCohesion = 0;
    d.SoilUnitWeight = 18.0f;
    d.SoilDefinition = 4;
    d.LimitDistance = 100.0f;
    d.BearingFactorsCode = 1;
    d.CiiOption = 2;
    d.CijOption = 2;
    kalfiles::Boring b;
    b.BoringName = "B1";
    kalfiles::BoringLayer l;
    l.LayerDepth = 10.0f;
    l.LayerSoilText = "G/ge";
    l.LayerModulus1 = 10000.0f;
    l.LayerModulus2 = 10000.0f;
    l.LayerUnitWeight = 18.0f;
    l.LayerFriction = 30.0f;
    l.LayerCohesion = 0;
    l.LayerPoisson = 0.3f;
    l.LayerDefinition = 1;
    b.Layers.push_back(l);
    d.Borings.push_back(b);
    // One entry per boring, as WriteBoringData also ensures before saving.
    d.BoringKs = {0};
    d.BoringQult = {0};
    s.Data = d;

    s.Titles.TitelUe1.clear();
    s.Titles.TitelUe2.clear();
    s.Titles.TitelU1.clear();
    s.Titles.TitelU2.clear();
    s.Titles.Seite.clear();
    // One boring with one layer, the same shape as the data set above.
    s.LayerTexts.assign(1, std::vector<LayerTextLines>(1));
    if (s.Mode == ProgramMode::EditMode) {
        BuildAllLayerTexts();
    } else {
        s.Titles.Auftr.clear();
        s.Titles.Proj.clear();
        // Only view mode gives the title lines and the foundation new values; in edit mode they
        // stay as they were.
        s.Titles.Datum = today();
        s.Foundation.FoundationDepth = 1.5f;
        s.Foundation.PlateThickness = 0.75f;
    }
}

void ReadBoringData(const std::string& DataDir, const std::string& Proda) {
    auto& s = state();
    resetForRead(s);
    // Cleared at the start, so that a refusal from an earlier read doesn't affect the new project.
    s.RefusedFile.clear();
    const bool view = s.Mode == ProgramMode::ViewMode;
    try {
        if (view) {
            // A true result leaves the previous borings in memory, with the page values already
            // reset.
            if (s.OpenProjectCheck && s.OpenProjectCheck(DataDir + Proda)) return;
            readFoundation(s, DataDir, Proda);
            if (s.RepackProject) s.RepackProject(DataDir + Proda, s.CompressFlag);
        }

        const std::string path = DataDir + Proda + ".BAU";
        if (!openDataFile(path, FileOpenMode::GetRandomMode)) {
            // A missing file isn't a refused one: RefusedFile stays empty, and a later save to
            // this path asks nothing.
            NewBoringData();
            return;
        }
        // Read into a local object first, so an exception can't leave s.Data half filled.
        kalfiles::BoringFileContent content = kalfiles::readBoringFile(ClsKalder::Prod);
        closeDataFile();
        s.Data = std::move(content.Data);
        BuildAllLayerTexts();

        if (view) {
            const std::string ldh = DataDir + Proda + ".LDH";
            // The ".LDH" file is optional, so its absence is tested silently.
            if (!ClsKalder::FileNotExist(ldh, true) && !readLimitDepth(s, ldh)) return;
        }
        // Depends on the count from readLimitDepth, so it must follow that step.
        s.RedisplayCaption =
            s.LimitDepth.LimitDepthCount < 1 ? kRedisplayCaption : kRedisplayLimitDepthCaption;
        if (view) {
            const std::string auf = DataDir + Proda + ".AUF";
            if (!ClsKalder::FileNotExist(auf, true)) readProjectLines(s, auf);
        }
        s.Foundation.FoundationShown = view && s.Foundation.PlateThickness != 0;
        s.DataIsChanged = false;
    } catch (const std::exception& e) {
        report(e);
        const std::string bau = DataDir + Proda + ".BAU";
        std::error_code ec;
        // Any exception of the block arrives here, one from the ".P21" file included. The ".BAU"
        // file is marked if it exists, since the borings in memory don't come from it. The
        // error_code form keeps the test itself from throwing.
        if (std::filesystem::exists(bau, ec)) s.RefusedFile = bau;
        NewBoringData();
    }
}

namespace {

bool samePlace(const std::string& a, const std::string& b) {
    // An empty path means that no file was refused, so it matches nothing.
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    // This recognises one file under two spellings of its path. It fails when the files can't be
    // examined, and then the texts are compared.
    if (std::filesystem::equivalent(a, b, ec)) return true;
    return a == b;
}

// False when the refused file is to stay as it is.
bool mayWriteOverRefused(const std::string& path, bool edited) {
    constexpr int kStyle = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
    const std::string title = "حفظ معطيات التربة";
    if (!edited) {
        plat::msgBox("لم يحفظ الملف '" + path +
                         "': تعذرت قراءته، والجسات المعروضة بدلا منه لم تعدل. بقي الملف كما هو.",
                     plat::vbOKOnly | plat::vbExclamation | kStyle, title);
        return false;
    }
    return plat::msgBox("تعذرت قراءة الملف '" + path +
                            "' عند فتحه. هل تريد استبدال محتواه بالجسات المعروضة؟",
                        plat::vbYesNo | plat::vbDefaultButton2 | plat::vbQuestion | kStyle, title) == plat::vbYes;
}

}  // namespace

bool WriteBoringData(const std::string& DataDir, const std::string& Proda, bool edited) {
    auto& s = state();
    try {
        const std::string path = DataDir + Proda + ".BAU";
        // Asked before anything is opened, so a refusal leaves both the file and the changed flag
        // as they were.
        if (samePlace(path, s.RefusedFile) && !mayWriteOverRefused(path, edited)) return false;
        openDataFile(path, FileOpenMode::PutRandomMode);
        const size_t n = s.Data.Borings.size();
        // Both lists are brought to one value per boring. With three borings and two values the
        // third becomes 0; surplus values at the end are cut off.
        s.Data.BoringKs.resize(n, 0.0f);
        s.Data.BoringQult.resize(n, 0.0f);
        kalfiles::writeBoringFile(ClsKalder::Prod, s.Data);
        closeDataFile();
        // The file now holds the data set from memory, so later saves need no question. After an
        // exception the mark stays.
        if (samePlace(path, s.RefusedFile)) s.RefusedFile.clear();
        s.DataIsChanged = false;
        return true;
    } catch (const std::exception& e) {
        report(e);
        return false;
    }
}

void MakeNewDataSet() {
    auto& s = state();
    s.DrawingScaleFactor = 0;
    // The extension is appended first and cut off again below, so the name has at least four
    // characters and the subtraction can't go below zero. "C:/p/Default" gives the folder "C:/p/"
    // and the name "Default".
    const std::string tpl = s.DefaultSoilFile + ".BAU";
    const size_t cut = tpl.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : tpl.substr(0, cut + 1);
    std::string name = cut == std::string::npos ? tpl : tpl.substr(cut + 1);
    name = name.substr(0, name.size() - 4);
    ReadBoringData(folder, name);
    // The date has to follow the read, which clears the title lines and may fill them from the
    // template's own project lines.
    s.Titles.Datum = today();
}

}  // namespace BasMain
}  // namespace vornaboring
