/*
 * Runs a three-page dialog as a state machine over the shared MeshWork() data. Clicks set the slab
 * kind and one option per group; ShowStep then stores the page being left and fills the next, but
 * only when moving forward, and UpdateNavButtons makes the new step current. StoreStep returns
 * true for a refused input, which keeps the page where it is. The spacing_ tables hold interval
 * widths and are converted to and from the line coordinates in the work arrays. Finish stores the
 * current page, then checks the grid or builds a uniform one.
 */
#include "mesh/lib/wizard_driver.h"

#include <algorithm>
#include <cmath>

#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_types.h"
#include "mesh/lib/shown_length.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_number.h"
#include "common/core/value_box.h"

namespace vmesh {

namespace {

const char* const kLetters[2] = {"س", "ص"};
// The circle divisions that the polar net's arrays and element shapes allow.
constexpr int kMaxCircleDivision = 90;

std::string withLetter(const char* text, int i) { return ClsKalder::ResolveString(text, {"|1", kLetters[i]}); }

// A factor of 0 counts as 1, the rule ShownLength follows too, so a box's text and the factor
// passed beside it agree.
double factor() {
    const double f = MeshWork().dblUnit_LengthFactor;
    return f != 0 ? f : 1.0;
}

int typeValue() { return enumValue(MeshWork().MeshGenerationType); }

struct KindRow {
    int kind;
    const char* caption;
    const char* label0;
    const char* unit0;
    const char* label1;  // null: row 1 hidden
    const char* unit1;
};

// Indexed by button, while kind is the number stored in WizardSlabKind, and the two differ: button
// 3 stores kind 2. The null caption of row 0 makes OptSlabType_Click leave the texts alone.
const KindRow kKinds[5] = {
    {1, nullptr, nullptr, nullptr, nullptr, nullptr},
    {3, "بلاطة مربعة", "طول/ عرض البلاطة المربعة", "L/ B ", nullptr, nullptr},
    {4, "بلاطة مستطيلة", "طول البلاطة المستطيلة", "L ", "عرض البلاطة المستطيلة", "B "},
    {2, "بلاطة دائرية", "قطر البلاطة الدائرية", "D ", nullptr, nullptr},
    {5, "بلاطة حلقية", "القطر الخارجي للبلاطة الحلقية", "D1 ", "القطر الداخلي للبلاطة الحلقية", "D2 "},
};

}  // namespace

std::string WizardDriver::Caption() { return "توليد شبكة العناصر المحددة"; }

std::string WizardDriver::StepCaption(int step) {
    static const char* const captions[3] = {"نوع البلاطة", "نوع التوليد", "إعدادات التوليد"};
    return captions[std::clamp(step, 0, 2)];
}

std::string WizardDriver::directionCaption(int i) { return withLetter("المحاور في اتجاه-|1", i); }

std::string WizardDriver::shownLength(double value) const {
    return ShownLength(value);
}

// The raster is read into spacing_ and the slab defaults are set before a page is filled.
// ShowStep(0, 0) has direction 0 and fills nothing, so FillStep(0) has to follow it.
WizardDriver::WizardDriver() {
    MeshWorkArrays& w = MeshWork();
    const std::string& unit = w.StrUnit_LengthSymb;
    dimCaption_ = std::string("بلاطة مستطيلة") + ":";
    dimLabel_[0] = "طول البلاطة المستطيلة";
    dimLabel_[1] = "عرض البلاطة المستطيلة";
    dimUnit_[0] = "L " + unit;
    dimUnit_[1] = "B " + unit;
    dimensionEnabled_ = false;
    if (w.WizardSlabKind == 2 || w.WizardSlabKind == 3) row1Visible_ = false;
    // defaults
    w.NCircleDivision = 5;
    w.WizardSlabDim1 = 20;  // metres, whatever the unit shown
    w.WizardSlabDim2 = 14;
    int32_t counts[2] = {w.NxElement, w.NyElement};
    const std::vector<float>* lines[2] = {&w.XElement, &w.YElement};
    for (int i = 0; i < 2; ++i) {
        spacing_[i].assign(1, 0.0f);
        // Lines count from 1, so n intervals need entries 1 to n + 1; the size test ends the loop
        // early when the array is shorter than its count claims.
        for (int32_t k = 1; k <= counts[i] && static_cast<size_t>(k) + 1 < lines[i]->size(); ++k)
            spacing_[i].push_back((*lines[i])[k + 1] - (*lines[i])[k]);
    }
    w.SmoothMeshFlag = w.BoundaryFrontPointFlag = false;
    chkSmoothMesh = chkBoundaryFrontPoint = false;
    step_ = 0;
    ShowStep(0, 0);
    FillStep(0);
}

int WizardDriver::shownGroup() const {
    switch (MeshWork().WizardSlabKind) {
        case 3: return 0;
        case 4: return 1;
        case 2: return 2;
        case 5: return 3;
        default: return 4;
    }
}

bool WizardDriver::gridPageShown() const { return typeValue() >= 0 && typeValue() <= 4; }

int WizardDriver::settingsRows() const { return typeValue() == 5 ? 3 : 1; }

std::string WizardDriver::inputLabel(int row) const {
    if (typeValue() == 5) {
        static const char* const labels[3] = {"أقل زاوية", "قطر دائرة العنصر", "أقل قطر دائرة للعنصر"};
        return labels[std::clamp(row, 0, 2)];
    }
    return row == 0 ? "عدد تقسيمات الدائرة" : "";
}

std::string WizardDriver::inputUnit(int row) const {
    const std::string& unit = MeshWork().StrUnit_LengthSymb;
    if (typeValue() == 5) {
        if (row == 0) return "theta [°]";
        return (row == 1 ? "r " : "rmin ") + unit;
    }
    return row == 0 ? "[-]" : "";
}

// Writes the kind at once instead of on Next, so shownGroup and sideOf follow the click
// immediately.
void WizardDriver::OptSlabType_Click(int index) {
    if (closed_ || step_ != 0 || index < 0 || index > 4) return;
    MeshWorkArrays& w = MeshWork();
    const KindRow& k = kKinds[index];
    slabButton_ = index;
    w.WizardSlabKind = k.kind;
    dimensionEnabled_ = index != 0;
    row1Visible_ = true;
    if (k.caption) {
        dimCaption_ = std::string(k.caption) + ":";
        dimLabel_[0] = k.label0;
        dimUnit_[0] = k.unit0 + w.StrUnit_LengthSymb;
        if (k.label1) {
            dimLabel_[1] = k.label1;
            dimUnit_[1] = k.unit1 + w.StrUnit_LengthSymb;
        } else {
            row1Visible_ = false;
        }
    }
    next_ = true;
}

// Group 4 goes through UpdateNavButtons, which writes the type to the work data at once and allows
// Finish from this step. The other groups just remember the option, which StoreStep(1) writes on
// Next.
void WizardDriver::OptGenerationType_Click(int index) {
    if (closed_ || step_ != 1) return;
    const int g = shownGroup();
    if (index < 0 || index >= groupOptionCount(g)) return;
    if (g == 4 && !elementTypesEnabled_) return;
    option_[g] = index;
    if (g != 4) next_ = true;
    else UpdateNavButtons(1);
}

// Changes the text of the count box alone; spacing_ stays as it is until TakeConstantSpacing or
// StoreStep reads the box.
bool WizardDriver::UpDownNElement(int i, bool up) {
    const int32_t n = ClsKalder::CIntPrivate(txtNElement[i].text());
    if (up) txtNElement[i].setText(std::to_string(n + 1));
    else if (n > 1) txtNElement[i].setText(std::to_string(n - 1));
    else return false;
    return true;
}

// Slot 0 is a filler so that width k sits at index k. The spacing box shows the first width even
// when the widths differ, or 0 for an empty list.
void WizardDriver::SetSpacings(int i, const std::vector<float>& widths) {
    spacing_[i].assign(1, 0.0f);
    for (float v : widths) spacing_[i].push_back(v);
    txtNElement[i].setText(std::to_string(widths.size()));
    const double first = spacing_[i].size() > 1 ? spacing_[i][1] : 0.0;
    spacingShown_[i] = kalder::showIn(txtDElement[i], first, factor(), shownLength(first));
}

void WizardDriver::TakeConstantSpacing(int i) {
    const std::string count = std::to_string(spacing_[i].size() - 1);
    const kalder::ValueBox d = spacingShown_[i].with(txtDElement[i].text());
    // Unchanged boxes must not touch the table, or unequal widths would be flattened: widths 2 and
    // 3 show count 2 and spacing 2, and writing those back would give 2 and 2.
    if (txtNElement[i].text() == count && !d.edited()) return;
    const int32_t n = ClsKalder::CIntPrivate(txtNElement[i].text());
    const std::optional<double> typed = d.edited() ? d.typed() : std::optional<double>(d.shownValue());
    // Unusable input is dropped without a message and the table stays. The negated comparison also
    // turns away a NaN, which a plain < 0 would let through.
    if (n < 1 || n > 32000 || !typed || !(*typed >= 0)) return;
    spacing_[i].assign(static_cast<size_t>(n) + 1, static_cast<float>(d.value()));
    spacing_[i][0] = 0;
    spacingShown_[i] = kalder::showIn(txtDElement[i], spacing_[i][1], factor(), shownLength(spacing_[i][1]));
}

void WizardDriver::Next() {
    if (!closed_ && next_ && step_ < 2) ShowStep(step_ + 1, +1);
}

void WizardDriver::Back() {
    if (closed_ || !back_ || step_ == 0) return;
    // Finish on the first step would keep a generation type chosen for another slab
    if (step_ - 1 == 0) finishAllowed_ = false;
    ShowStep(step_ - 1, -1);
}

void WizardDriver::Cancel() {
    if (closed_) return;
    ClsKalder::chooseControl = false;
    closed_ = true;
}

void WizardDriver::Help() const {
    ClsKalder::HelpText = std::string("من خلال نوافذ المساعد الساحر يمكن تحديد نوع البلاطة،") + "\r" +
                          "الأبعاد، نوع التوليد، إعدادات التوليد و المحاور المتعامدة.";
    ClsKalder::HelpMsg(Caption());
}

// The store comes first because CheckBeforeFinish reads the work data and spacing_, not the boxes.
// chooseControl becomes true only after both have passed; otherwise the wizard stays open.
void WizardDriver::Finish() {
    if (closed_ || !finishAllowed_) return;
    if (StoreStep(step_)) return;
    if (CheckBeforeFinish()) return;
    ClsKalder::chooseControl = true;
    finished_ = closed_ = true;
}

// StoreStep must run while step_ still names the page being left, since UpdateNavButtons
// overwrites it. A refusal returns before the new page is touched.
void WizardDriver::ShowStep(int step, int direction) {
    if (direction > 0 && StoreStep(step_)) return;
    if (step == 2) finishAllowed_ = true;
    if (direction > 0) FillStep(step);
    UpdateNavButtons(step);
    if (step == 1 && shownGroup() == 4) elementTypesEnabled_ = typeValue() >= 0 && typeValue() <= 5;
}

// Besides setting the buttons, step 1 copies the shown group's remembered option into the work
// data, so coming back to this step restores that group's type. With no option chosen, Next stays
// off and the type is left alone.
void WizardDriver::UpdateNavButtons(int step) {
    step_ = step;
    if (step == 0) {
        back_ = false;
        next_ = slabButton_ >= 0;
    } else if (step == 1) {
        back_ = true;
        next_ = false;
        const int g = shownGroup();
        if (option_[g] >= 0) {
            MeshWork().MeshGenerationType = static_cast<MeshGenerationTypes>(option_[g]);
            next_ = true;
            if (g == 4) finishAllowed_ = true;
        }
    } else {
        back_ = true;
        next_ = false;
    }
}

void WizardDriver::FillStep(int step) {
    const MeshWorkArrays& w = MeshWork();
    if (step == 0) {
        dimShown_[0] = kalder::showIn(TxtSlabDimension[0], w.WizardSlabDim1, factor(), shownLength(w.WizardSlabDim1));
        dimShown_[1] = kalder::showIn(TxtSlabDimension[1], w.WizardSlabDim2, factor(), shownLength(w.WizardSlabDim2));
    } else if (step == 1) {
        // Only the irregular slab's group is preselected from the work data; the other groups have
        // no choice until one is clicked.
        if (typeValue() >= 0 && typeValue() <= 4) option_[4] = typeValue();
        UpdateNavButtons(1);
    } else if (typeValue() == 5) {
        inputShown_[0] = kalder::showIn(TxtInputData[0], w.MinAngle, 1, ClsKalder::NumberText(w.MinAngle));
        inputShown_[1] = kalder::showIn(TxtInputData[1], w.CircumRadius, factor(), shownLength(w.CircumRadius));
        inputShown_[2] = kalder::showIn(TxtInputData[2], w.MinCircumRadius, factor(), shownLength(w.MinCircumRadius));
    } else if (typeValue() == 6 || typeValue() == 7) {
        inputShown_[0] = kalder::showIn(TxtInputData[0], w.NCircleDivision, 1, std::to_string(w.NCircleDivision));
    } else {
        for (int i = 0; i < 2; ++i) {
            std::vector<float>& s = spacing_[i];
            // A single interval counts as constant, as the comparison starts at the second width.
            // Five constant intervals on a side of 20 become 4 each.
            bool constant = true;
            // constant when the stored spacings are, not when their rounded texts agree
            for (size_t k = 2; k < s.size() && constant; ++k) constant = s[k] == s[1];
            // a constant raster spans the square or rectangular slab: its count kept, its spacing the side's share
            if (constant && s.size() > 1 && sideOf(i) > 0) s.assign(s.size(), static_cast<float>(sideOf(i) / (s.size() - 1)));
            if (!s.empty()) s[0] = 0;
            chkConstantDim[i] = constant;
            txtNElement[i].setText(std::to_string(s.size() - 1));
            const double first = s.size() > 1 ? s[1] : 0.0;
            spacingShown_[i] = kalder::showIn(txtDElement[i], first, factor(), shownLength(first));
        }
    }
}

// Returns true when an input is refused. Values are written box by box, so a refusal at a later
// box leaves the earlier ones stored.
bool WizardDriver::StoreStep(int step) {
    MeshWorkArrays& w = MeshWork();
    if (step == 0) {
        const int kind = w.WizardSlabKind;
        if (kind == 1) return false;
        if (kalder::refusedInput(TxtSlabDimension[0], dimShown_[0], 1e38, 0.005, dimLabel_[0])) return true;
        const float d1 = static_cast<float>(dimShown_[0].with(TxtSlabDimension[0].text()).value());
        // The one dimension goes into both fields because CheckBeforeFinish also divides
        // WizardSlabDim2, for the y count; the hidden second box is not read.
        if (kind == 3 || kind == 2) {
            w.WizardSlabDim1 = w.WizardSlabDim2 = d1;
            return false;
        }
        w.WizardSlabDim1 = d1;
        if (kalder::refusedInput(TxtSlabDimension[1], dimShown_[1], 1e38, 0.005, dimLabel_[1])) return true;
        const float d2 = static_cast<float>(dimShown_[1].with(TxtSlabDimension[1].text()).value());
        if (kind == 5 && !(d2 < d1)) {
            plat::msgBox("القطر الداخلي للحلقة يجب أن يكون أكبر من صفر وأصغر من القطر الخارجي!",
                         plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                         dimLabel_[1]);
            TxtSlabDimension[1].setFocus();
            return true;
        }
        w.WizardSlabDim2 = d2;
        return false;
    }
    if (step == 1) {
        const int g = shownGroup();
        if (option_[g] >= 0) w.MeshGenerationType = static_cast<MeshGenerationTypes>(option_[g]);
        SetGenerationType(typeValue());
        return false;
    }
    w.SmoothMeshFlag = chkSmoothMesh;
    w.BoundaryFrontPointFlag = chkBoundaryFrontPoint;
    const int t = typeValue();
    if (t == 5) {
        // refinement cannot reach a smallest angle above its limit: it would run away
        if (kalder::refusedInput(TxtInputData[0], inputShown_[0], BasDelaunay::kLargestMinAngle, 0.005, inputLabel(0)))
            return true;
        w.MinAngle = static_cast<float>(inputShown_[0].with(TxtInputData[0].text()).value());
        if (kalder::refusedInput(TxtInputData[1], inputShown_[1], 1e38, 0.005, inputLabel(1))) return true;
        w.CircumRadius = static_cast<float>(inputShown_[1].with(TxtInputData[1].text()).value());
        if (kalder::refusedInput(TxtInputData[2], inputShown_[2], 1e38, 0.005, inputLabel(2))) return true;
        w.MinCircumRadius = static_cast<float>(inputShown_[2].with(TxtInputData[2].text()).value());
        return false;
    }
    if (t == 6 || t == 7) {
        if (ClsKalder::InputType(TxtInputData[0], InputTypeMode::InputSingle, kMaxCircleDivision, 1, inputLabel(0)))
            return true;
        w.NCircleDivision = ClsKalder::CIntPrivate(TxtInputData[0].text());
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        // With varying widths the table in spacing_ is stored as it stands and the boxes are not
        // read.
        if (!chkConstantDim[i]) continue;
        if (ClsKalder::InputType(txtNElement[i], InputTypeMode::InputInteger, 32000, 1,
                                 withLetter("عدد الفرغات بين المحاور في اتجاه-|1", i)))
            return true;
        if (kalder::refusedInput(txtDElement[i], spacingShown_[i], 1e38, 0, withLetter("تباعد المحاور في اتجاه-|1", i)))
            return true;
        const int32_t n = ClsKalder::CIntPrivate(txtNElement[i].text());
        const kalder::ValueBox box = spacingShown_[i].with(txtDElement[i].text());
        float d = static_cast<float>(box.value());
        // on a square or rectangular slab a typed count takes the side's share
        // as its spacing; a typed spacing is taken as typed
        if (const double side = sideOf(i);
            side > 0 && d > 0 && !box.edited() && std::fabs(n * static_cast<double>(d) - side) > 1e-4 * side) {
            d = static_cast<float>(side / n);
            spacingShown_[i] = kalder::showIn(txtDElement[i], d, factor(), shownLength(d));
        }
        spacing_[i].assign(static_cast<size_t>(n) + 1, d);
        spacing_[i][0] = 0;
    }
    int32_t* counts[2] = {&w.NxElement, &w.NyElement};
    std::vector<float>* lines[2] = {&w.XElement, &w.YElement};
    for (int i = 0; i < 2; ++i) {
        *counts[i] = static_cast<int32_t>(spacing_[i].size()) - 1;
        // Turns widths into running coordinates that start with 0 at index 1: {0, 2, 3} gives
        // lines {0, 0, 2, 5} and a count of 2. Index 0 is unused, hence the extra entry.
        lines[i]->assign(spacing_[i].size() + 1, 0.0f);
        for (size_t k = 1; k < spacing_[i].size(); ++k) (*lines[i])[k + 1] = (*lines[i])[k] + spacing_[i][k];
    }
    return false;
}

void WizardDriver::SetGenerationType(int type) {
    MeshWork().MeshGenerationType = static_cast<MeshGenerationTypes>(type);
    elementTypesEnabled_ = type >= 0 && type <= 4;
    UpdateNavButtons(1);
    MeshWork().MeshGenerationType = static_cast<MeshGenerationTypes>(type);
}

double WizardDriver::sideOf(int i) const {
    const MeshWorkArrays& w = MeshWork();
    if (w.WizardSlabKind == 3) return w.WizardSlabDim1;
    if (w.WizardSlabKind == 4) return i == 0 ? w.WizardSlabDim1 : w.WizardSlabDim2;
    return 0;
}

// Returns true when the wizard must stay open. Types 0 to 4 only have their raster checked; for
// the others a raster is built here from the slab dimensions, replacing the one in the work data.
bool WizardDriver::CheckBeforeFinish() {
    MeshWorkArrays& w = MeshWork();
    ClsKalder::TextInf = "إعدادات التوليد";
    const int t = typeValue();
    if (t >= 0 && t <= 4) {
        std::string what;
        const int32_t counts[2] = {w.NxElement, w.NyElement};
        // The first gap found ends the search, so the message names one item. A width of 0 counts
        // as missing, because two lines would coincide.
        for (int i = 0; i < 2 && what.empty(); ++i) {
            if (counts[i] <= 0) what = withLetter("عدد الفرغات بين المحاور في اتجاه-|1", i);
            for (size_t k = 1; k < spacing_[i].size() && what.empty(); ++k)
                if (spacing_[i][k] == 0) what = withLetter("تباعد المحاور في اتجاه-|1", i);
        }
        if (!what.empty()) {
            ClsKalder::TextInf = what;
            plat::msgBox(std::string("المعطيات غير مكتملة.") + "\n" + "يجب ان تكمل المعطيات قبل ان تسطيع الأستمرار.",
                         plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                         ClsKalder::TextInf);
            ShowStep(2, 0);
            return true;
        }
        return false;
    }
    float s = 0;
    int32_t nx = 0, ny = 0;
    if (t == 5) {
        s = w.CircumRadius;
        // Adding 0.5 before floor rounds to the nearest count. The width s is kept rather than the
        // side: 20 with s = 3 gives 7 intervals that reach 21.
        nx = static_cast<int32_t>(std::floor(w.WizardSlabDim1 / s + 0.5f));
        ny = static_cast<int32_t>(std::floor(w.WizardSlabDim2 / s + 0.5f));
    } else {
        s = 0.5f * static_cast<float>(w.NCircleDivision);
        nx = ny = static_cast<int32_t>(std::floor(w.WizardSlabDim1 / s + 0.5f));
    }
    // A spacing more than twice the side rounds to 0 intervals, as 1 / 4 + 0.5 floors to 0, and
    // the raster needs at least one.
    nx = std::max(nx, 1);
    ny = std::max(ny, 1);
    w.NxElement = nx;
    w.NyElement = ny;
    w.XElement.assign(static_cast<size_t>(nx) + 2, 0.0f);
    w.YElement.assign(static_cast<size_t>(ny) + 2, 0.0f);
    for (int32_t k = 1; k <= nx; ++k) w.XElement[k + 1] = w.XElement[k] + s;
    for (int32_t k = 1; k <= ny; ++k) w.YElement[k + 1] = w.YElement[k] + s;
    return false;
}

}  // namespace vmesh
