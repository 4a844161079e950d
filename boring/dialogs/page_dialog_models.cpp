#include "boring/dialogs/page_dialog_models.h"

#include "boring/core/boring_data_set.h"
#include "program_common/units/bas_units.h"

namespace vornaboring {

// ---- drawing parameters ----

FrmPlotParModel::FrmPlotParModel(ProgramMode mode, double lengthFactor, std::string formatDim,
                                 std::string programFolder)
    : mode_(mode),
      lengthFactor_(lengthFactor > 0 ? lengthFactor : 1),
      formatDim_(std::move(formatDim)),
      programFolder_(std::move(programFolder)) {}

std::string FrmPlotParModel::Caption() { return ClsKalder::ResolveString("إعدادات ال|1رسم"); }

std::string FrmPlotParModel::HelpText() {
    return std::string("إعدادات الرسم يمكن اعتبارها كقيم افتراضية من البرنامج، ") +
           "أو تحديدها بالكامل من خلال المستخدم.";
}

void FrmPlotParModel::Load(const DrawingParameters& p) {
    ClsKalder::chooseControl = false;
    chkRand = p.SheetWithMargins;
    chkColourBoringLayer = p.ColourFillProfiles;
    chkWaterTable = p.DrawWaterTable;
    chkVerDarst = p.SimplifiedProfiles;
    ChkFoundColor = p.ColourFoundation;
    ChkFoundDraw = p.DrawFoundation;
    ChkDrawAxis = p.DrawMeasuringBar;
    ChkLimitDepthColor = p.ColourLimitDepth;
    chkSettingSoilColor = p.SoilColoursDIN4023 != 0.0f;
    chkDisplayC_Fhi = p.DrawSoilProperties;
    txtDy.setText(BasUnits::FormatValue(p.MeasuringBarInterval * lengthFactor_, formatDim_));
}

void FrmPlotParModel::applyCheckBoxes(DrawingParameters& p) const {
    p.ColourFillProfiles = chkColourBoringLayer;
    p.DrawWaterTable = chkWaterTable;
    p.SimplifiedProfiles = chkVerDarst;
    p.DrawSoilProperties = chkDisplayC_Fhi;
    if (mode_ != ProgramMode::EditMode) {
        // Their frames are hidden in edit mode: the fields keep their values there.
        p.SheetWithMargins = chkRand;
        p.ColourFoundation = ChkFoundColor;
        p.DrawFoundation = ChkFoundDraw;
        p.DrawMeasuringBar = ChkDrawAxis;
        p.ColourLimitDepth = ChkLimitDepthColor;
    }
    p.SoilColoursDIN4023 = chkSettingSoilColor ? -1.0f : 0.0f;
}

bool FrmPlotParModel::takeInterval(DrawingParameters& p) {
    if (ClsKalder::InputType(txtDy, InputTypeMode::InputSingle, 1e38, 0.005, "فترة")) return false;
    p.MeasuringBarInterval =
        static_cast<float>(ClsKalder::CSngPrivate(KalderVariant(txtDy.text())) / lengthFactor_);
    return true;
}

bool FrmPlotParModel::Ok(DrawingParameters& p) {
    if (mode_ != ProgramMode::EditMode && !takeInterval(p)) return false;
    applyCheckBoxes(p);
    ClsKalder::chooseControl = true;
    return true;
}

bool FrmPlotParModel::Save(DrawingParameters& p) {
    if (!takeInterval(p)) return false;
    applyCheckBoxes(p);
    ClsKalder::chooseControl = true;
    return WritePlotParameters(programFolder_, p);
}

void FrmPlotParModel::Cancel() { ClsKalder::chooseControl = false; }

void FrmPlotParModel::UpClick() {
    const float v = ClsKalder::CSngPrivate(KalderVariant(txtDy.text()));
    txtDy.setText(BasMain::PlainNumber(v + 1));
}

void FrmPlotParModel::DownClick() {
    const float v = ClsKalder::CSngPrivate(KalderVariant(txtDy.text()));
    if (v > 1) txtDy.setText(BasMain::PlainNumber(v - 1));
}

// ---- legend ----

FrmLegendModel::FrmLegendModel(double length2Factor, std::string formatDim, std::string programFolder)
    : factor_(length2Factor > 0 ? length2Factor : 1),
      formatDim_(std::move(formatDim)),
      programFolder_(std::move(programFolder)) {}

std::string FrmLegendModel::Caption() { return ClsKalder::ResolveString("|1مفتاح"); }

std::string FrmLegendModel::EntryName(int entry) { return entry == 2 ? "قطاع الجسات" : "صندوق التوصيف"; }

std::string FrmLegendModel::SizeFrameCaption() { return "مقاس المفتاح:"; }

std::string FrmLegendModel::HelpText() {
    const std::string cr = "\r";
    return std::string("إظهار المفتاح:") + cr +
           "من خلال صندوق إظهار المفتاح، يتم اختيار المفاتيح التي يتطلب إظهارها." + cr + cr + "مقاس المفتاح:" +
           cr + "من خلال صندوق مقاس المفتاح، يتم تحديد ارتفاع وعرض المفاتيح.";
}

void FrmLegendModel::Load(const LegendSettings& s, int16_t& legendStartEntry) {
    for (int e = 1; e <= 2; ++e) {
        const LegendBox& b = s[static_cast<size_t>(e - 1)];
        EntryHeight[static_cast<size_t>(e)] = static_cast<float>(b.KeyHeight * factor_);
        EntryWidth[static_cast<size_t>(e)] = static_cast<float>(b.KeyWidth * factor_);
        EntryShown[static_cast<size_t>(e)] = b.ShowKey;
    }
    Choose(legendStartEntry == 2 ? 2 : 1);
    legendStartEntry = 1;
    ClsKalder::chooseControl = false;
}

void FrmLegendModel::Choose(int entry) {
    CurrentEntry = entry == 2 ? 2 : 1;
    txtHeight.setText(BasUnits::FormatValue(EntryHeight[static_cast<size_t>(CurrentEntry)], formatDim_));
    txtWidth.setText(BasUnits::FormatValue(EntryWidth[static_cast<size_t>(CurrentEntry)], formatDim_));
    ChkLegend = EntryShown[static_cast<size_t>(CurrentEntry)];
}

void FrmLegendModel::ShownChanged(bool ticked) {
    ChkLegend = ticked;
    if (CurrentEntry >= 1) EntryShown[static_cast<size_t>(CurrentEntry)] = ticked;
}

void FrmLegendModel::StoreText(int member) {
    if (CurrentEntry < 1) return;
    const float v = ClsKalder::CSngPrivate(KalderVariant(box(member).text()));
    (member == 0 ? EntryHeight : EntryWidth)[static_cast<size_t>(CurrentEntry)] = v;
}

void FrmLegendModel::UpClick(int member) {
    const float v = ClsKalder::CSngPrivate(KalderVariant(box(member).text())) + 1;
    box(member).setText((v > 0 ? " " : "") + BasMain::PlainNumber(v));
    StoreText(member);
}

void FrmLegendModel::DownClick(int member) {
    const float v = ClsKalder::CSngPrivate(KalderVariant(box(member).text()));
    if (v <= 1) return;
    box(member).setText((v - 1 > 0 ? " " : "") + BasMain::PlainNumber(v - 1));
    StoreText(member);
}

bool FrmLegendModel::takeOver(LegendSettings& s) {
    for (int member : {0, 1}) {
        if (ClsKalder::InputType(box(member), InputTypeMode::InputSingle, 1e38, 0, SizeFrameCaption())) return false;
        StoreText(member);
    }
    if (CurrentEntry >= 1) EntryShown[static_cast<size_t>(CurrentEntry)] = ChkLegend;
    for (int e = 1; e <= 2; ++e) {
        LegendBox& b = s[static_cast<size_t>(e - 1)];
        b.KeyHeight = static_cast<float>(EntryHeight[static_cast<size_t>(e)] / factor_);
        b.KeyWidth = static_cast<float>(EntryWidth[static_cast<size_t>(e)] / factor_);
        b.ShowKey = EntryShown[static_cast<size_t>(e)];
    }
    return true;
}

bool FrmLegendModel::Ok(LegendSettings& s) {
    if (!takeOver(s)) return false;
    ClsKalder::chooseControl = true;
    return true;
}

bool FrmLegendModel::Save(LegendSettings& s) {
    if (!takeOver(s)) return false;
    return WriteLegendSettings(programFolder_, s);
}

void FrmLegendModel::Cancel() {}

}  // namespace vornaboring
