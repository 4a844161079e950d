/*
 * Holds the drawing switches, the legend key sizes and the page drawing settings as one
 * process-wide record each, and moves the first two to and from text files. The files carry bare
 * values without names, so a reader and its writer must walk the fields in the same order. Both
 * settings readers fill a local record and hand it over after the last value, so the caller gets
 * either the whole file or the defaults. The neighbour list has its own reader, which throws on a
 * short file instead of falling back.
 */
#include "graphics/page/core/page_settings.h"

#include <exception>
#include <limits>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"

namespace graphics::page {

namespace {

constexpr const char* kPlotParFile = "PLOTPAR.GRA";
constexpr const char* kLegendFile = "LEGENDE.GRA";

// The Boolean fields in file order, with the writing factor and the light
// vector between them (fields 13 and 20..22).
template <class P, class F>
void forEachBool(P& p, F&& f) {
    // Reading and writing both walk this array, so its order is the layout of the first twelve
    // lines of the file. A switch moved or inserted here shifts the meaning of the values in files
    // already saved.
    bool* first[] = {&p.DrawFENet, &p.SheetWithMargins, &p.ColourContours, &p.ColourCircles,
                     &p.ContourWithConstantInterval, &p.DrawContourLines, &p.SlabDimension,
                     &p.ColourBoringAreas, &p.DrawBoringAreaBorders, &p.MarkBoringAreas,
                     &p.ColourElementgrup, &p.DrawAxes};
    for (bool* b : first) f(*b);
}

// Reports a damaged settings file through the common error handler with the
// file kind taken from its name.
void reportDamaged(const std::string& path, const std::exception& e) {
    // The path is handed to ClsKalder first because KalderErrorHandling itself receives only the
    // exception.
    ClsKalder::Prod = path;
    ClsKalder::GetTextInf(path);
    ClsKalder::KalderErrorHandling(e);
}

}  // namespace

bool operator==(const PlotParameters& a, const PlotParameters& b) {
    // Every field is compared, so a field added to PlotParameters has to be added here too.
    // Numbers are compared exactly: a light vector of -10 and one of -10.001 count as different.
    return a.DrawFENet == b.DrawFENet && a.SheetWithMargins == b.SheetWithMargins &&
           a.ColourContours == b.ColourContours && a.ColourCircles == b.ColourCircles &&
           a.ContourWithConstantInterval == b.ContourWithConstantInterval && a.DrawContourLines == b.DrawContourLines &&
           a.SlabDimension == b.SlabDimension && a.ColourBoringAreas == b.ColourBoringAreas &&
           a.DrawBoringAreaBorders == b.DrawBoringAreaBorders && a.MarkBoringAreas == b.MarkBoringAreas &&
           a.ColourElementgrup == b.ColourElementgrup && a.DrawAxes == b.DrawAxes &&
           a.WritingFactor == b.WritingFactor && a.DrawExtFoundation == b.DrawExtFoundation &&
           a.AxisDirection == b.AxisDirection && a.DrawSolidElements == b.DrawSolidElements &&
           a.DrawElementBorder == b.DrawElementBorder && a.ColorSolidElement == b.ColorSolidElement &&
           a.SeparatedElements == b.SeparatedElements && a.LightVector.X == b.LightVector.X &&
           a.LightVector.Y == b.LightVector.Y && a.LightVector.Z == b.LightVector.Z &&
           a.DrawGirderThickness == b.DrawGirderThickness && a.ColorGirder == b.ColorGirder &&
           a.ColorPunchingShear == b.ColorPunchingShear && a.ReferenceLines == b.ReferenceLines;
}

LegendSettings::LegendSettings() {
    // Kind 1 starts with a key 3 high and 7 wide, the other kinds with 1 by 1, and all are shown.
    // Entry 0 keeps its zeros and false, as kinds are used as indexes directly.
    for (int k = 1; k <= kLegendKinds; ++k) {
        KeyHeight[k] = k == 1 ? 3.f : 1.f;
        KeyWidth[k] = k == 1 ? 7.f : 1.f;
        ShowKey[k] = true;
    }
}

const std::vector<std::string>& legendKindNames() {
    // Built once, at the first call. The list must hold kLegendKinds names after the empty entry,
    // because the legend dialog indexes it from 1 to 18 without checking its length.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"",
                                      "صندوق التوصيف",
                                      "خطوط الكنتور",
                                      "ديجرامات الدوائر",
                                      "نماذج العناصر",
                                      "الأحمال",
                                      "شروط حدية",
                                      "ركائز يايات",
                                      "الجسات",
                                      "تشوه",
                                      "|1ردود الأفعال على هيئة اسهم",
                                      "العزوم الرئيسية، الإجهادات والانفعالات كعيدان",
                                      "منحنيات توزيع النتائج",
                                      "رسم مجسم منظوري",
                                      "الت|1شوه في التربة على هيئة متجهات",
                                      "ال|1تشوه في التربة على هيئة شبكة مشوهة",
                                      "مواقع الخوازيق ونماذجها",
                                      "نماذج الأعمدة",
                                      "نظام كمري"};
        for (std::string& s : n) s = ClsKalder::ResolveString(s);
        return n;
    }();
    return names;
}

PageDrawingSettings::PageDrawingSettings() {
    // Data/result, title, title block, legend and axes fonts (mm of paper).
    const float sizes[6] = {0, 2.5f, 4.f, 3.f, 2.5f, 2.5f};
    // Starts at 1, so sizes[0] is only a placeholder and font 0 keeps the size given in the Font
    // struct.
    for (int i = 1; i <= 5; ++i) fonts[static_cast<size_t>(i)].size = sizes[i];
    fonts[2].weight = 700;
    // The fill sets all entries and comes first; the single assignments below it then override
    // their items.
    lineThickness.fill(0.25f);
    lineThickness[9] = 0.5f;   // page border
    lineThickness[10] = 0.35f; // title block
    lineColor.fill(0);
    ordinate.fill(10.f);
    ordinate[8] = 5.f;    // symmetry symbol
    ordinate[11] = 20.f;  // isometric
    ordinate[13] = 15.f;  // distribution curves
    ordinate[19] = 10.f;  // axis arrows
    for (size_t i = 0; i < fillColor.size(); ++i) {
        // The pattern repeats after 14 entries: entry 17 gives k = 3 and so RGB(90 + 123, 110 +
        // 61, 250 - 111) = (213, 171, 139). The remainders keep red within 90..249, green within
        // 110..249 and blue within 101..250.
        const int k = static_cast<int>(i) % 14;
        fillColor[i] = static_cast<int32_t>(gdi::RGB(90 + 41 * k % 160, 110 + 67 * k % 140, 250 - 37 * k % 150));
    }
    // These fixed colours must follow the loop, which has already put a pattern colour into the
    // same entries.
    fillColor[0] = static_cast<int32_t>(gdi::RGB(0, 0, 0));
    fillColor[1] = static_cast<int32_t>(gdi::RGB(255, 150, 150));  // loads
    fillColor[2] = static_cast<int32_t>(gdi::RGB(90, 90, 220));    // supports
    fillColor[3] = static_cast<int32_t>(gdi::RGB(120, 200, 120));  // springs
    fillColor[4] = static_cast<int32_t>(gdi::RGB(255, 240, 170));  // zone type I
    fillColor[5] = static_cast<int32_t>(gdi::RGB(190, 230, 255));  // zone type II
    fillColor[6] = static_cast<int32_t>(gdi::RGB(210, 255, 200));  // zone type III
    fillColor[7] = static_cast<int32_t>(gdi::RGB(60, 60, 60));     // boring circle
    fillColor[11] = static_cast<int32_t>(gdi::RGB(255, 200, 120)); // punching critical area
}

// The three accessors return references to objects created at first use and kept until the process
// ends. A change through the reference is seen by every later caller.
PlotParameters& plotParameters() {
    static PlotParameters p;
    return p;
}
LegendSettings& legendSettings() {
    static LegendSettings s;
    return s;
}
PageDrawingSettings& pageDrawingSettings() {
    static PageDrawingSettings s;
    return s;
}

bool drawSolids(const PlotParameters& p, int xRotation, int yRotation) {
    // With both angles 0 the result is false even when the switch is on; with a y angle of 30 it
    // is simply the switch.
    return p.DrawSolidElements && (xRotation != 0 || yRotation != 0);
}

std::string plotParameterFileForRead() { return plat::settingsFileForRead(kPlotParFile); }
std::string plotParameterFileForWrite() { return plat::settingsFileForWrite(kPlotParFile); }
std::string legendFileForRead() { return plat::settingsFileForRead(kLegendFile); }
std::string legendFileForWrite() { return plat::settingsFileForWrite(kLegendFile); }

bool readPlotParameters(const std::string& path, PlotParameters& out) {
    // Reset before anything else, so that a missing file leaves the defaults and not the caller's
    // former values.
    out = PlotParameters{};
    if (!plat::fileExists(path)) return true;
    try {
        plat::TextFileReader in(plat::findFileCaseInsensitive(path));
        // Values go into this local record; a file that breaks off half way therefore never leaves
        // a mixture in out.
        PlotParameters p;
        forEachBool(p, [&](bool& b) { b = in.inputBoolean(); });
        // Read as 32 bits and checked before narrowing: 40000 is reported as an overflow, where a
        // plain cast would turn it into -25536.
        const int32_t wf = in.inputLong();
        if (wf > std::numeric_limits<int16_t>::max() || wf < std::numeric_limits<int16_t>::min())
            throw plat::VbError(plat::kErrOverflow, "معامل الكتابة خارج المدى", path);
        p.WritingFactor = static_cast<int16_t>(wf);
        // This group, the light vector and the third group must keep the order used in
        // writePlotParameters.
        bool* second[] = {&p.DrawExtFoundation, &p.AxisDirection, &p.DrawSolidElements,
                          &p.DrawElementBorder, &p.ColorSolidElement, &p.SeparatedElements};
        for (bool* b : second) *b = in.inputBoolean();
        p.LightVector.X = in.inputDouble();
        p.LightVector.Y = in.inputDouble();
        p.LightVector.Z = in.inputDouble();
        bool* third[] = {&p.DrawGirderThickness, &p.ColorGirder, &p.ColorPunchingShear, &p.ReferenceLines};
        for (bool* b : third) *b = in.inputBoolean();
        // A negative factor is replaced by 20 without a report; 0 is kept.
        if (p.WritingFactor < 0) p.WritingFactor = 20;
        out = p;
        return true;
    } catch (const std::exception& e) {
        reportDamaged(path, e);
        out = PlotParameters{};
        return false;
    }
}

void writePlotParameters(const std::string& path, const PlotParameters& src) {
    // The copy is needed because forEachBool hands out non-const references, which a const source
    // cannot give. The file gets 26 lines: 12 switches, the factor, 6 switches, 3 vector
    // components and 4 switches.
    PlotParameters p = src;
    plat::TextFileWriter out(path);
    forEachBool(p, [&](bool& b) { out.writeBoolean(b).endLine(); });
    out.writeInteger(p.WritingFactor).endLine();
    for (bool b : {p.DrawExtFoundation, p.AxisDirection, p.DrawSolidElements, p.DrawElementBorder,
                   p.ColorSolidElement, p.SeparatedElements})
        out.writeBoolean(b).endLine();
    out.writeDouble(p.LightVector.X).endLine();
    out.writeDouble(p.LightVector.Y).endLine();
    out.writeDouble(p.LightVector.Z).endLine();
    for (bool b : {p.DrawGirderThickness, p.ColorGirder, p.ColorPunchingShear, p.ReferenceLines})
        out.writeBoolean(b).endLine();
    out.commit();
}

bool readLegendSettings(const std::string& path, LegendSettings& out) {
    out = LegendSettings{};
    if (!plat::fileExists(path)) return true;
    try {
        plat::TextFileReader in(plat::findFileCaseInsensitive(path));
        LegendSettings s;
        // A record does not name its kind; its place in the file does, the first being kind 1.
        // Within a record the order is height, width, shown, as in writeLegendSettings.
        for (int k = 1; k <= kLegendKinds; ++k) {
            s.KeyHeight[k] = in.inputSingle();
            s.KeyWidth[k] = in.inputSingle();
            s.ShowKey[k] = in.inputBoolean();
        }
        out = s;
        return true;
    } catch (const std::exception& e) {
        reportDamaged(path, e);
        out = LegendSettings{};
        return false;
    }
}

void writeLegendSettings(const std::string& path, const LegendSettings& s) {
    plat::TextFileWriter out(path);
    for (int k = 1; k <= kLegendKinds; ++k)
        out.writeSingle(s.KeyHeight[k]).writeSingle(s.KeyWidth[k]).writeBoolean(s.ShowKey[k]).endLine();
    out.commit();
}

void readPageSettingsAtStart() {
    // The results are ignored on purpose of flow: after a damaged file the defaults are already in
    // place, and the second file is read whatever became of the first.
    readLegendSettings(legendFileForRead(), legendSettings());
    readPlotParameters(plotParameterFileForRead(), plotParameters());
}

std::vector<std::string> readNeighbourList(const std::string& path) {
    plat::TextFileReader in(plat::findFileCaseInsensitive(path));
    // A count of 0 or less skips the loop and gives an empty list.
    const int16_t n = in.inputInteger();
    std::vector<std::string> names;
    // Only remembered here, so that several refused names lead to one message after the loop.
    bool refused = false;
    for (int i = 1; i <= n; ++i) {
        // Tested before each name: a count of 3 followed by two names throws, and the names read
        // so far are not returned.
        if (in.eof()) throw plat::VbError(plat::kErrInputPastEndOfFile, "قائمة الأساسات المجاورة أقصر من عددها", path);
        std::string name = in.lineInput();
        // Reading the count can leave the rest of its line behind. For a file with 2, A and B on
        // separate lines the first lineInput may then be empty, and the next one gives A.
        if (i == 1 && name.empty() && !in.eof()) name = in.lineInput();  // the count's line end
        while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
        // Quotes come off after the trailing blanks, which would otherwise hide the closing quote.
        // The size test keeps a lone quote, which is front and back at once, from being cut as a
        // pair.
        if (!name.empty() && name.front() == '"' && name.back() == '"' && name.size() >= 2)
            name = name.substr(1, name.size() - 2);
        // Checked last, on the bare name, so that quotes and trailing blanks have no say in the
        // decision.
        if (plat::isPlainFileName(name)) names.push_back(name);
        else refused = true;
    }
    if (refused)
        plat::msgBox("أسماء المشروعات المجاورة في '" + path + "' يجب أن تكون أسماء ملفات فقط؛ تم تجاهل الأسماء الأخرى",
                     plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "خطأ");
    return names;
}

}  // namespace graphics::page
