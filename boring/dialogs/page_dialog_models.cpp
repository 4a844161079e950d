/*
 * Holds the state and checks behind four page dialogs: drawing parameters, legend, drawing scale
 * and the choice of borings. Load or Fill copies the caller's data into fields, the buttons change
 * those fields, and Ok or Save writes them back once the checks that apply have passed. Lengths,
 * sizes and the scale sit in value boxes that pair the stored number with its text on screen, so a
 * text left as shown gives back the stored number and not its rounding. The shared flag
 * ClsKalder::chooseControl is cleared when the first three dialogs load and set by an accepted Ok.
 */
#include "boring/dialogs/page_dialog_models.h"

#include <algorithm>
#include <cmath>

#include "boring/core/boring_data_set.h"
#include "boring/dialogs/frm_layers_model.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace vornaboring {

// ---- drawing parameters ----

FrmPlotParModel::FrmPlotParModel(ProgramMode mode, double lengthFactor, std::string formatDim,
                                 std::string programFolder, DrawingParameters* onFile)
    : mode_(mode),
      lengthFactor_(lengthFactor > 0 ? lengthFactor : 1),
      formatDim_(std::move(formatDim)),
      programFolder_(std::move(programFolder)),
      onFile_(onFile) {}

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
    // The setting is a number used as a flag: anything but 0 loads as ticked, and it is written
    // back as -1 or 0.
    chkSettingSoilColor = p.SoilColoursDIN4023 != 0.0f;
    chkDisplayC_Fhi = p.DrawSoilProperties;
    // The interval is multiplied by the length factor for display, so a stored 0.5 with a factor
    // of 100 appears as 50. dyShown_ remembers both sides and is the base for the arrows and for
    // storing.
    dyShown_ = kalder::showIn(txtDy, p.MeasuringBarInterval, lengthFactor_,
                         BasUnits::FormatValue(p.MeasuringBarInterval * lengthFactor_, formatDim_));
}

// Never fails and does not touch the interval. Both callers run it after the interval check, so a
// refused interval leaves the caller's settings as they were.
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

// Empty is tested first because an empty box holds no value. The limits follow with the upper one
// first, and p is written only when both tests pass.
bool FrmPlotParModel::takeInterval(DrawingParameters& p) {
    if (RefusedEmpty(txtDy, "فترة") || kalder::refusedInput(txtDy, dyShown_, 1e38, 0.005, "فترة")) return false;
    // The value comes back in the file's unit. A text left as shown gives the interval that was
    // loaded, even where the format had rounded it.
    p.MeasuringBarInterval = static_cast<float>(dyShown_.with(txtDy.text()).value());
    return true;
}

bool FrmPlotParModel::Ok(DrawingParameters& p) {
    // In edit mode the interval is neither checked nor stored here, so its text cannot hold up OK;
    // Save checks it in every mode.
    if (mode_ != ProgramMode::EditMode && !takeInterval(p)) return false;
    applyCheckBoxes(p);
    ClsKalder::chooseControl = true;
    return true;
}

bool FrmPlotParModel::Save(DrawingParameters& p) {
    if (!takeInterval(p)) return false;
    applyCheckBoxes(p);
    ClsKalder::chooseControl = true;
    // A copy goes to the file, because in edit mode the file and the settings in use may differ in
    // the five fields below.
    DrawingParameters written = p;
    // applyCheckBoxes skipped these five in edit mode, so the file gets back what it already held
    // instead of the values in p. Without onFile_ the values of p are written.
    if (mode_ == ProgramMode::EditMode && onFile_) {
        written.SheetWithMargins = onFile_->SheetWithMargins;
        written.ColourFoundation = onFile_->ColourFoundation;
        written.DrawFoundation = onFile_->DrawFoundation;
        written.DrawMeasuringBar = onFile_->DrawMeasuringBar;
        written.ColourLimitDepth = onFile_->ColourLimitDepth;
    }
    if (!WritePlotParameters(programFolder_, written)) return false;
    // Updated only after a successful write, so that the next Save in edit mode starts from what
    // the file really holds.
    if (onFile_) *onFile_ = written;
    return true;
}

void FrmPlotParModel::Cancel() { ClsKalder::chooseControl = false; }

// The arrows count from the value in the box, not from its rounded text.
void FrmPlotParModel::UpClick() {
    const kalder::ValueBox now = dyShown_.with(txtDy.text());
    // A text left as shown needs no parsing, since the stored value stands behind it; only an
    // edited text must prove to be a number.
    if (now.edited() && !TypedNumber(now.text)) return;  // no number to count from: OK refuses it
    const double v = now.shownValue();
    // With a factor of 1, a stored 0.333 shown as 0.33 goes up to 1.333, not to 1.33.
    txtDy.setText(BasMain::PlainNumber(static_cast<float>(v + 1)));
}

void FrmPlotParModel::DownClick() {
    const kalder::ValueBox now = dyShown_.with(txtDy.text());
    if (now.edited() && !TypedNumber(now.text)) return;
    const double v = now.shownValue();
    // Nothing happens at 1 or below, so the arrow never reaches 0 or a negative interval: 1.5
    // becomes 0.5 and then stays.
    if (v > 1) txtDy.setText(BasMain::PlainNumber(static_cast<float>(v - 1)));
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

// legendStartEntry is read and then reset to 1, so a request to open on entry 2 holds for one
// opening. The entry arrays count from 1, the settings from 0.
void FrmLegendModel::Load(const LegendSettings& s, int16_t& legendStartEntry) {
    auto shown = [this](float stored) {
        return kalder::ValueBox::of(stored, factor_,
                                    BasUnits::FormatValue(static_cast<float>(stored * factor_), formatDim_));
    };
    for (int e = 1; e <= 2; ++e) {
        const LegendBox& b = s[static_cast<size_t>(e - 1)];
        EntryHeight[static_cast<size_t>(e)] = shown(b.KeyHeight);
        EntryWidth[static_cast<size_t>(e)] = shown(b.KeyWidth);
        EntryShown[static_cast<size_t>(e)] = b.ShowKey;
    }
    Choose(legendStartEntry == 2 ? 2 : 1);
    legendStartEntry = 1;
    ClsKalder::chooseControl = false;
}

// Any number but 2 selects entry 1. Both boxes are refilled from the entry, so a typed size must
// have gone through StoreText before the switch or it is lost.
void FrmLegendModel::Choose(int entry) {
    CurrentEntry = entry == 2 ? 2 : 1;
    for (int member : {0, 1}) {
        // The parameter hides the method of the same name, hence the this.
        kalder::ValueBox& b = this->entry(member);
        b.text = b.shown;
        box(member).setText(b.shown);
    }
    ChkLegend = EntryShown[static_cast<size_t>(CurrentEntry)];
}

void FrmLegendModel::ShownChanged(bool ticked) {
    ChkLegend = ticked;
    // The tick is kept per entry at once, so it survives a switch to the other entry. A
    // CurrentEntry below 1 means that none is chosen.
    if (CurrentEntry >= 1) EntryShown[static_cast<size_t>(CurrentEntry)] = ticked;
}

// An empty size box is a size of 0.
void FrmLegendModel::emptyIsZero(int member) {
    const std::string& t = box(member).text();
    // Spaces and tabs alone count as empty too. The interval and scale boxes differ: they refuse
    // an empty text.
    if (t.find_first_not_of(" \t") == std::string::npos) box(member).setText("0");
}

// An edited size is taken as typed, once checked; the entry shows it again in
// the number format and keeps the typed value while that text is left as it is.
bool FrmLegendModel::StoreText(int member) {
    if (CurrentEntry < 1) return true;
    emptyIsZero(member);
    kalder::ValueBox& b = entry(member);
    const kalder::ValueBox now = b.with(box(member).text());
    // Leaving early keeps the stored size exact; going on would be needless for a text nobody
    // changed.
    if (!now.edited()) return true;
    if (kalder::refusedInput(box(member), b, 1e38, 0, SizeFrameCaption())) return false;
    // With a factor of 100 and the format 0.00, a typed 12.346 is stored as 0.12346 and shown as
    // 12.35.
    b = kalder::ValueBox::of(now.value(), factor_,
                             BasUnits::FormatValue(static_cast<float>(now.shownValue()), formatDim_));
    return true;
}

// The arrows count from the value in the box, not from its rounded text; a
// text that is no size is refused first.
void FrmLegendModel::UpClick(int member) {
    // StoreText runs before the step, so a refused text stops here and the sum below always starts
    // from a checked size.
    if (CurrentEntry < 1 || !StoreText(member)) return;
    const float v = static_cast<float>(entry(member).with(box(member).text()).shownValue() + 1);
    box(member).setText((v > 0 ? " " : "") + BasMain::PlainNumber(v));
    // The stepped text is stored like a typed one, so it meets the same limits and the entry holds
    // the new size at once.
    StoreText(member);
}

void FrmLegendModel::DownClick(int member) {
    if (CurrentEntry < 1 || !StoreText(member)) return;
    const double v = entry(member).with(box(member).text()).shownValue();
    // The arrow stops at 1 or below, though a size of 0 can still be typed. A size typed before
    // the click has already been stored by then.
    if (v <= 1) return;
    const float w = static_cast<float>(v - 1);
    box(member).setText((w > 0 ? " " : "") + BasMain::PlainNumber(w));
    StoreText(member);
}

// Writes to s only after both boxes of the current entry have passed, so a refusal never leaves
// the caller with half the sizes.
bool FrmLegendModel::takeOver(LegendSettings& s) {
    for (int member : {0, 1}) {
        if (CurrentEntry >= 1) emptyIsZero(member);
        // Checked here as well because StoreText lets an unedited text through without looking at
        // its range.
        if (CurrentEntry >= 1 && kalder::refusedInput(box(member), entry(member), 1e38, 0, SizeFrameCaption()))
            return false;
        // The result can be ignored: the same check has just passed.
        StoreText(member);
    }
    if (CurrentEntry >= 1) EntryShown[static_cast<size_t>(CurrentEntry)] = ChkLegend;
    // Both entries are written, not just the one on screen, since the other may have been edited
    // before a switch.
    for (int e = 1; e <= 2; ++e) {
        LegendBox& b = s[static_cast<size_t>(e - 1)];
        b.KeyHeight = static_cast<float>(EntryHeight[static_cast<size_t>(e)].value());
        b.KeyWidth = static_cast<float>(EntryWidth[static_cast<size_t>(e)].value());
        b.ShowKey = EntryShown[static_cast<size_t>(e)];
    }
    return true;
}

bool FrmLegendModel::Ok(LegendSettings& s) {
    if (!takeOver(s)) return false;
    ClsKalder::chooseControl = true;
    return true;
}

// s already holds the new values when the write is tried, so false can mean a refused size or a
// failed write.
bool FrmLegendModel::Save(LegendSettings& s) {
    if (!takeOver(s)) return false;
    return WriteLegendSettings(programFolder_, s);
}

void FrmLegendModel::Cancel() {}

// ---- drawing scale ----

std::string FrmScaleModel::Caption() { return ClsKalder::ResolveString("م|1قياس الرسم"); }

std::string FrmScaleModel::HelpText() {
    return std::string("باستخدام الأمر ’مقياس الرسم’ فإنه يمكن تعريف معامل القياس للرسم.") + "\r\r" +
           "القيمة الافتراضية لمعامل القياس تم اختيارها لتناسب تهيئة صفحة الطابعة الفعالة.";
}

void FrmScaleModel::Load(float drawingScale) {
    ClsKalder::chooseControl = false;
    // The box shows the stored scale times 1000 as a whole number: 0.05 appears as 50, and 0.0333
    // as 33 while the exact value stays in scaleShown_.
    scaleShown_ = kalder::showIn(txtScale, drawingScale, 1000,
                            std::to_string(std::lround(static_cast<double>(drawingScale) * 1000)));
    InputChanged = false;
    // Option is 5 whenever the scale does not come from a preset; the arrows set it again for that
    // reason.
    Option = 5;
}

void FrmScaleModel::ChoosePreset(int index) {
    if (index < 0 || index >= static_cast<int>(Presets.size())) return;
    Option = index;
    txtScale.setText(std::to_string(Presets[static_cast<size_t>(index)]));
    InputChanged = true;
}

void FrmScaleModel::UpClick() {
    if (!TypedNumber(txtScale.text())) return;  // no number to count from
    // Steps by 10 from the whole number in the box, 50 to 60. The upper limit is left to Ok.
    txtScale.setText(std::to_string(ClsKalder::CIntPrivate(KalderVariant(txtScale.text())) + 10));
    InputChanged = true;
    Option = 5;
}

// Returns whether the text changed. A scale of 9 or less stays as it is, while 25 becomes 15.
bool FrmScaleModel::DownClick() {
    if (!TypedNumber(txtScale.text())) return false;
    const int v = ClsKalder::CIntPrivate(KalderVariant(txtScale.text()));
    if (v <= 9) return false;
    txtScale.setText(std::to_string(v - 10));
    InputChanged = true;
    Option = 5;
    return true;
}

bool FrmScaleModel::Ok(PageGeometry& page, float& drawingScale) {
    // a whole scale 1:n, n from 1
    const std::string title = "معامل مقياس الرسم";
    if (RefusedEmpty(txtScale, title) || kalder::refusedInput(txtScale, scaleShown_, 32767, 1, title)) return false;
    // An untouched box keeps the exact scale, so 0.0333 shown as 33 does not turn into 0.033. That
    // holds only if the caller's scale is still the one that was loaded; otherwise the number in
    // the box is taken.
    const bool asShown = !scaleShown_.with(txtScale.text()).edited() && scaleShown_.stored == drawingScale;
    const double s = asShown ? static_cast<double>(drawingScale)
                             : ClsKalder::CIntPrivate(KalderVariant(txtScale.text())) / 1000.0;
    if (s != static_cast<double>(drawingScale)) {
        // Guards the division; with an old scale of 0 there is no ratio and the page distances
        // stay unchanged.
        if (drawingScale > 0) {
            // The page distances follow the scale: going from 50 to 100 gives f = 2, and a
            // distance of 0.5 becomes 1. This must come before drawingScale is overwritten, as f
            // needs the old value.
            const double f = s / drawingScale;
            for (float* v : {&page.PageTop, &page.PageBottom, &page.PageRight, &page.PageLeft})
                *v = static_cast<float>(*v * f);
        }
        drawingScale = static_cast<float>(s);
        page.DrawingScale = drawingScale;
        // Uses the new scale, so it has to follow the assignment: a scale of 50 gives a factor of
        // 1, and 100 gives 0.5.
        PELORAGraphicClass::AdjustmentFactor(0.05f / drawingScale);
    }
    ClsKalder::chooseControl = true;
    return true;
}

void FrmScaleModel::Cancel() {
    ClsKalder::chooseControl = false;
    InputChanged = false;
}

// ---- boring group ----

std::string FrmGroupBoringModel::Caption() { return "قائمة الجسات"; }
std::string FrmGroupBoringModel::SectionKind() { return "قطاع"; }
std::string FrmGroupBoringModel::LimitDepthKind() { return "العمق الفعال"; }
std::string FrmGroupBoringModel::HelpText() { return std::string("لرسم الجسات،") + " يتطلب اختيار تلك الجسات."; }

// Boring numbers count from 1. A number outside the list throws, which Fill catches and reports.
std::string FrmGroupBoringModel::nameOf(int16_t boring) const {
    if (boring < 1 || boring > static_cast<int>(names_.size()))
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range",
                            "boring " + std::to_string(boring));
    std::string n = names_[static_cast<size_t>(boring - 1)];
    // Drops leading blanks; a name made only of blanks becomes empty, because erase then runs to
    // the end.
    n.erase(0, n.find_first_not_of(' '));
    return n;
}

// Builds both lists anew: every boring as a section, then those with a limit depth as extra rows.
// Kinds are labelled only when limit depths exist. On false the lists may be partly filled.
bool FrmGroupBoringModel::Fill(const kalfiles::BoringData& data, const LimitDepthResults& limit,
                               std::vector<int16_t>& chosen, std::vector<int32_t>& kinds) {
    names_.clear();
    for (const auto& b : data.Borings) names_.push_back(b.BoringName);
    withKinds_ = limit.LimitDepthCount > 0;
    Available.clear();
    Chosen.clear();
    try {
        for (size_t i = 1; i <= names_.size(); ++i)
            Available.push_back({static_cast<int16_t>(i), nameOf(static_cast<int16_t>(i)), withKinds_ ? SectionKind() : ""});
        // Stops at the shorter of the count and the list, so a count that is too large reads
        // nothing past the end.
        for (int j = 0; j < limit.LimitDepthCount && j < static_cast<int>(limit.LimitDepthBorings.size()); ++j) {
            const int16_t b = limit.LimitDepthBorings[static_cast<size_t>(j)];
            Available.push_back({b, nameOf(b), LimitDepthKind()});
        }
        // With nothing chosen yet, boring 1 is preset as a section. If the data has no borings,
        // nameOf(1) throws and Fill returns false.
        if (chosen.empty()) {
            chosen = {1};
            kinds = {0};
        }
        for (size_t i = 0; i < chosen.size(); ++i) {
            // kinds may be shorter than chosen; a missing kind counts as a section.
            const bool limitKind = i < kinds.size() && kinds[i] == 1;
            Chosen.push_back({chosen[i], nameOf(chosen[i]),
                              withKinds_ ? (limitKind ? LimitDepthKind() : SectionKind()) : ""});
        }
        return true;
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
        return false;
    }
}

// first and last are row numbers in Available, counted from 1 and both included; rows outside the
// list are skipped.
void FrmGroupBoringModel::Insert(int first, int last) {
    for (int r = first; r <= last; ++r) {
        if (r < 1 || r > static_cast<int>(Available.size())) continue;
        const Row& a = Available[static_cast<size_t>(r - 1)];
        const bool already = std::any_of(Chosen.begin(), Chosen.end(), [&](const Row& c) {
            // With kinds in use, the same boring may be chosen twice, once as a section and once
            // for its limit depth. Without them the boring number alone decides.
            return c.Boring == a.Boring && (!withKinds_ || c.Kind == a.Kind);
        });
        if (!already) Chosen.push_back(a);
    }
}

// r is a row of Chosen, counted from 1, not a boring number. The second button is the default, so
// pressing Enter at once deletes nothing.
bool FrmGroupBoringModel::Delete(int r) {
    if (r < 1 || r > static_cast<int>(Chosen.size())) return false;
    const int answer = plat::msgBox("هل تريد بالتأكيد حذف الجسة رقم " + std::to_string(r) + "؟",
                                    plat::vbYesNo | plat::vbDefaultButton2 | plat::vbQuestion |
                                        plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                                    "حذف جسة");
    if (answer != plat::vbYes) return false;
    Chosen.erase(Chosen.begin() + (r - 1));
    return true;
}

bool FrmGroupBoringModel::Ok(std::vector<int16_t>& chosen, std::vector<int32_t>& kinds) {
    // Delete can remove the last row, so the minimum of one boring is enforced here, before the
    // caller's lists are cleared.
    if (Chosen.empty()) {
        ClsKalder::HelpText = "يتطلب جسة واحدة على الأقل.";
        plat::msgBox(ClsKalder::HelpText,
                     plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, Caption());
        return false;
    }
    chosen.clear();
    kinds.clear();
    for (const Row& c : Chosen) {
        chosen.push_back(c.Boring);
        // Kept in step with chosen, entry by entry: 1 for limit depth, 0 for section. The kind is
        // recognised by its label, so Fill and this test must use the same text.
        kinds.push_back(withKinds_ && c.Kind == LimitDepthKind() ? 1 : 0);
    }
    ClsKalder::chooseControl = true;
    return true;
}

void FrmGroupBoringModel::Cancel() { ClsKalder::chooseControl = false; }

}  // namespace vornaboring
