/*
 * Holds the state and the commands of the soil layers dialog: borings and layers are edited as
 * texts, and the fields show one layer of one boring, picked by BoringNo and LayerNo. Load turns
 * stored data into texts in the user's units and keeps a copy for comparison. The Show methods
 * fill the fields and the Store methods write them back to the current numbers, so a move has to
 * store before it changes those numbers. The short soil text is split into five list selections
 * and built again from them. Ok checks the layers and then replaces the caller's borings in one
 * step.
 */
#include "boring/dialogs/frm_layers_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "boring/core/boring_data_set.h"
#include "common/core/value_box.h"
#include "boring_lib/core/pelora_class.h"
#include "boring_lib/core/soil_class.h"
#include "files/convert/old_project_files.h"
#include "files/readers/cls_data_version.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace vornaboring {

namespace {

// Stands in place of a unit symbol for Cc and Cr, which are plain ratios.
const char* const kRatio = "[ـ]";
const char* const kElastic = "خواص مرونة التربة";

std::string trimLeft(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
}

std::string num(int v) { return std::to_string(v); }

// The list order differs from the stored kinds: kind 2 (Es) is entry 0, kind 1 (E) is entry 1 and
// kind 3 (Cc) is entry 2. An unknown kind gives -1, which ShowLayerFields does not select. Both
// functions must change together.
int definitionIndex(int kind) { return kind == 1 ? 1 : kind == 2 ? 0 : kind == 3 ? 2 : -1; }
int16_t kindOfIndex(int index) { return static_cast<int16_t>(index == 0 ? 2 : index == 1 ? 1 : 3); }

float N(const std::string& text) { return ClsKalder::CSngPrivate(KalderVariant(text)); }

}  // namespace

// Copies the current factors and symbols once, so a later change of the program's units does not
// reach a dialog that already has its DialogUnits.
DialogUnits DialogUnits::FromProgram(const std::string& formatDim) {
    DialogUnits u;
    u.LengthFactor = unitSettings().Unit_Length1Factor;
    u.LengthSymbol = unitSettings().Unit_Length1Symb;
    u.StressFactor = BasUnits::GetUnitFactor(0);
    u.StressSymbol = BasUnits::GetUnitSymbol(0);
    u.WeightFactor = BasUnits::GetUnitFactor(3);
    u.WeightSymbol = BasUnits::GetUnitSymbol(3);
    u.FormatDim = formatDim;
    return u;
}

// The result is rounded by FormatDim and is meant for showing; whoever needs the exact length back
// keeps a ValueBox beside the text.
std::string FormattedLength(double metres, const DialogUnits& u) {
    return trimLeft(BasUnits::FormatValue(static_cast<float>(metres * u.LengthFactor), u.FormatDim));
}

std::string PlainValue(double value) { return BasUnits::FormatValue(value, ""); }

std::string ValueAsText(float value) { return BasMain::PlainNumber(value); }

namespace {

// v rounded to seven significant digits, never beyond v in the given
// direction (locale-free: to_chars and from_chars).
double sevenDigits(double v) {
    // Seven significant digits with sign and exponent fit well within the 40 bytes, so the error
    // code of to_chars is not looked at.
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7).ptr;
    double t = v;
    std::from_chars(buf, end, t);
    return t;
}

// Example with down set: 1.23456789 rounds to 1.234568, which lies above v, so one unit of the
// seventh digit (0.000001) is taken off and 1.234567 results. With down false, a value rounded
// below v is raised by one unit in the same way.
double inward(double v, bool down) {
    // Zero and infinity have no usable logarithm for the digit position below and are returned as
    // they are.
    if (v == 0 || !std::isfinite(v)) return v;
    const double t = sevenDigits(v);
    if (down ? t <= v : t >= v) return t;
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(t))) - 6);
    return sevenDigits(down ? t - unit : t + unit);
}

}  // namespace

// The low limit is rounded up and the high limit down, so that a limit the user reads in a message
// and types back lies within the range. A factor that is not positive counts as 1.
std::pair<double, double> ShownLimits(const kalfiles::SoilRange& range, double factor) {
    const double f = factor > 0 ? factor : 1;
    return {inward(range.low * f, false), inward(range.high * f, true)};
}

std::optional<double> TypedNumber(const std::string& text) {
    const bool comma = ClsKalder::DecimalSystem() == SystemType::SystemComma;
    // The other system's separator is refused outright: with a decimal comma, "1.5" gives no
    // number instead of a guess at what was meant.
    if (text.find(comma ? '.' : ',') != std::string::npos) return std::nullopt;
    const auto v = BasGlobal::ParseLocaleNumber(text, comma ? ',' : '.');
    // Infinity and NaN count as no number, so callers can calculate with the result at once.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// True means refused: the message has been shown and the focus is back in the field, so the caller
// just stops.
bool RefusedEmpty(KalderInputControl& field, const std::string& title) {
    if (!trimLeft(field.text()).empty()) return false;
    BasGlobal::DefaultMousePointer();
    plat::msgBox("الحقل '" + title + "' فارغ: أدخل قيمة عددية.",
                 plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, title);
    field.setFocus();
    return true;
}

// Checks in three steps: an empty field (unless it counts as 0), the limits as shown in the user's
// unit, and last the value as it would be stored. True means refused, with the message already
// given. atLeast is in the shown unit and can raise the lower limit but not lower it.
bool RefusedSoilValue(KalderInputControl& field, const kalder::ValueBox& box, const kalfiles::SoilRange& range,
                      double factor, const std::string& title, double atLeast, bool emptyIsZero) {
    if (!emptyIsZero && RefusedEmpty(field, title)) return true;
    const auto [lo, hi] = ShownLimits(range, factor);
    const double low = std::max(lo, atLeast);
    if (kalder::refusedInput(field, box, hi, low, title)) return true;
    // The value is judged once more in stored units and as a float, because the shown limits are
    // rounded to seven digits and cannot express an upper end that itself is excluded. An unedited
    // text is judged by its stored value, not by its rounded digits.
    const kalder::ValueBox now = box.with(field.text());
    const float value = static_cast<float>(now.value());
    if (range.holds(value)) return false;
    std::string message = "مدخلات المعطيات لا تقع داخل المدى " + ClsKalder::NumberText(low) + " و ";
    message += range.highOpen ? "أقل من " + ClsKalder::NumberText(hi) : ClsKalder::NumberText(hi);
    BasGlobal::DefaultMousePointer();
    plat::msgBox(message, plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                 title);
    field.setFocus();
    field.select(0, static_cast<int>(BasGlobal::CharCount(field.text())));
    return true;
}

namespace {

// The box's text of a stored value in the unit of factor: the digits a
// Single holds, as the page writes it.
std::string shown(float stored, double factor, kalder::ValueBox& keep) {
    // Remembers the stored value beside its text. If the text comes back unchanged, stored()
    // returns this value, so converting to the user's unit and back does not shift it.
    keep = kalder::ValueBox::of(stored, factor, BasMain::PlainNumber(static_cast<float>(stored * factor)));
    return keep.text;
}

// The box of a field, one that showed nothing when it has none.
kalder::ValueBox boxOf(const kalder::ValueBox& keep, double factor) {
    // A default ValueBox lacks the factor of its field; the one made here carries it, so a number
    // typed into a new layer is still converted.
    return keep.shown.empty() ? kalder::ValueBox::of(0, factor, "") : keep;
}

// The number an input check judges in a box (0 for a text that is none).
double CheckedNumber(const kalder::ValueBox& box) {
    const char sep = ClsKalder::DecimalSystem() == SystemType::SystemComma ? ',' : '.';
    return BasGlobal::ParseLocaleNumber(box.checkedText(), sep).value_or(0.0);
}

// The stored value of a box's text: the value shown, when the text is as it
// was; else the number typed in the unit of factor.
float stored(const std::string& text, const kalder::ValueBox& keep, double factor) {
    // Example: a depth of 3.048 m shown as "3.05" is stored as 3.048 when the text was not
    // touched, and as 3.05 once the user has typed that number over another text.
    return static_cast<float>(boxOf(keep, factor).with(text).value());
}

}  // namespace

// Turns a stored layer into texts. Values with a unit also get a ValueBox; friction and the
// Poisson field have no unit and are kept as plain text.
EditLayer ToEditLayer(const kalfiles::BoringLayer& l, const DialogUnits& u) {
    EditLayer e;
    e.Depth = FormattedLength(l.LayerDepth, u);
    e.ShownDepth = kalder::ValueBox::of(l.LayerDepth, u.LengthFactor, e.Depth);
    e.UnitWeight = shown(l.LayerUnitWeight, u.WeightFactor, e.ShownUnitWeight);
    e.Friction = ValueAsText(l.LayerFriction);
    e.Cohesion = shown(l.LayerCohesion, u.StressFactor, e.ShownCohesion);
    e.Poisson = ValueAsText(l.LayerPoisson);
    e.Definition = l.LayerDefinition;
    // For kind 3 the two moduli are the ratios Cc and Cr. They take no stress factor and no
    // ValueBox, and Validate and Ok make the same distinction.
    if (l.LayerDefinition == 3) {
        e.Modulus1 = ValueAsText(l.LayerModulus1);
        e.Modulus2 = ValueAsText(l.LayerModulus2);
    } else {
        e.Modulus1 = shown(l.LayerModulus1, u.StressFactor, e.ShownModulus1);
        e.Modulus2 = shown(l.LayerModulus2, u.StressFactor, e.ShownModulus2);
    }
    e.SoilText = l.LayerSoilText;
    return e;
}

FrmLayersModel::FrmLayersModel(DialogUnits units) : units_(std::move(units)) {}

// Starts at depth 0 with kind 1 (E). No ShownDepth is set, so the depth is read from its text; New
// sets one itself because its depth is not 0.
EditLayer FrmLayersModel::NewLayer() const {
    EditLayer l;
    l.Depth = FormattedLength(0, units_);
    l.Definition = 1;
    l.SoilText = "G/ge";
    return l;
}

// Fills the lists first, since showing a layer looks its soil up in them. Then the edit copies are
// built, and the first layer of the first boring is shown.
void FrmLayersModel::Load(const kalfiles::BoringData& data) {
    DefinitionTexts = {"خواص التربة يتم تعريفها بمعامل الانضغاط (Es (1/mv",
                       "خواص التربة يتم تعريفها بمعامل المرونة E",
                       "خواص التربة يتم تعريفها بدليل الانضغاط Cc"};
    lblUnitModulus1 = lblUnitModulus2 = units_.StressSymbol;
    std::vector<std::string> list;
    SoilClass::GetMainSoilList(list);
    // Element 0 of the lists from SoilClass is left out throughout. The main soil list stops after
    // element 46 and therefore needs at least 47 elements, while the second list runs to the end.
    SoilLists[0].assign(list.begin() + 1, list.begin() + 47);
    SoilLists[1].assign(list.begin() + 1, list.end());
    SoilClass::GetSubSoilList(list);
    SoilLists[2].assign(list.begin() + 1, list.end());
    SoilLists[3] = SoilLists[2];
    SoilClass::GetSoilColors(list);
    SoilLists[4].assign(list.begin() + 1, list.end());
    // No selection at first, so that SelectSoil sees a change for each entry found when the first
    // layer is shown.
    SoilSel.fill(-1);

    Edit.clear();
    for (const auto& b : data.Borings) {
        EditBoring e;
        e.Name = b.BoringName;
        e.X = b.BoringX;
        e.Y = b.BoringY;
        for (const auto& l : b.Layers) e.Layers.push_back(ToEditLayer(l, units_));
        // A boring in Edit always has a layer, and Edit always has a boring, because the fields
        // need a current layer to show and to store into.
        if (e.Layers.empty()) e.Layers.push_back(NewLayer());
        Edit.push_back(std::move(e));
    }
    if (Edit.empty()) {
        EditBoring e;
        e.Name = "B1";
        e.Layers.push_back(NewLayer());
        Edit.push_back(std::move(e));
    }
    // Both numbers must be set before the Show methods, which look up the current boring and layer
    // through them.
    BoringNo = 1;
    LayerNo = 1;
    ShowBoringFields();
    ShowLayerFields();
    // The scroll values are set directly and not through SetVSb and SetHSb, which would first
    // write the fields back into the current layer.
    VSbValue = 1;
    VSbMax = static_cast<int>(Edit[0].Layers.size());
    HSbValue = 1;
    HSbMax = static_cast<int>(Edit.size());
    cmdDeleteLayerEnabled = VSbMax != 1;
    cmdDeleteBoringEnabled = HSbMax != 1;
    WriteCaptions();
    // Taken after the first boring has been shown, since showing it fills ShownX and ShownY. Ok
    // compares Edit with this copy to find out whether something was edited.
    loaded_ = Edit;
    DialogDataChanged = false;
}

// Has to be called after each change of BoringNo, LayerNo or the number of borings or layers, as
// the captions are not updated by themselves.
void FrmLayersModel::WriteCaptions() {
    fraBoringsCaption =
        "جسة رقم " + num(BoringNo) + " من " + num(static_cast<int>(Edit.size())) + " جسات:";
    fraSoilLayersCaption =
        "طبقة رقم " + num(LayerNo) + " من " + num(static_cast<int>(boring(BoringNo).Layers.size())) + " طبقات:";
}

// A typed coordinate stays as typed until OK has checked it; one left as
// shown is shown again from its value.
void FrmLayersModel::ShowBoringFields() {
    EditBoring& b = boring(BoringNo);
    txtBPN.setText(b.Name);
    // A box whose shown text is still empty has not been on display yet. It takes the second
    // branch, which writes the field and makes the box from the coordinate.
    auto show = [this](KalderTextValue& field, kalder::ValueBox& box, float value) {
        if (!box.shown.empty() && box.edited())
            field.setText(box.text);
        else
            box = kalder::showIn(field, value, units_.LengthFactor, FormattedLength(value, units_));
    };
    show(txtXBP, b.ShownX, b.X);
    show(txtYBP, b.ShownY, b.Y);
}

void FrmLayersModel::ShowLayerFields() {
    // A copy, so the calls below may write to the layer itself while its values are being shown.
    const EditLayer l = layer(LayerNo, BoringNo);
    txtDepth.setText(trimLeft(l.Depth));
    const std::array<std::string, 6> v{l.Modulus1, l.Modulus2, l.UnitWeight, l.Friction, l.Cohesion, l.Poisson};
    for (int i = 0; i < 6; ++i) txtText[i].setText(trimLeft(v[i]));
    // ParseShortSoilText reads its input from ShortSoilText, so the text has to be set before the
    // call.
    ShortSoilText = l.SoilText;
    ParseShortSoilText();
    const int index = definitionIndex(l.Definition);
    if (index >= 0) SelectDefinition(index);
}

// Writes the fields to the layer that BoringNo and LayerNo name at this moment; it must run before
// either changes, or the texts end up in another layer. Nothing is checked here, so half-typed
// input survives moving to another layer and back.
void FrmLayersModel::StoreLayerFields() {
    EditLayer& l = layer(LayerNo, BoringNo);
    l.Depth = txtDepth.text();
    l.Modulus1 = txtText[0].text();
    l.Modulus2 = txtText[1].text();
    l.UnitWeight = txtText[2].text();
    l.Friction = txtText[3].text();
    l.Cohesion = txtText[4].text();
    l.Poisson = txtText[5].text();
    l.SoilText = ShortSoilText;
    // Without a selection the layer keeps the kind it has.
    if (cmbDefinition >= 0) l.Definition = kindOfIndex(cmbDefinition);
}

// Keeps the typed coordinates as text and also takes their numbers over into X and Y, which Ok
// copies without reading the text again.
void FrmLayersModel::StoreBoringFields() {
    EditBoring& b = boring(BoringNo);
    b.Name = txtBPN.text();
    // the text is kept for the check at OK; a number only is taken
    auto take = [](kalder::ValueBox& box, const std::string& text, float& value) {
        // The text goes in first because edited() judges the box by it. A text left as shown gives
        // back the stored number instead of its rounded digits; one that is no number leaves the
        // coordinate as it was, and Validate deals with the text.
        box.text = text;
        if (!box.edited())
            value = static_cast<float>(box.stored);
        else if (trimLeft(text).empty())
            value = 0;  // an empty box is a 0, as the check at OK takes it
        else if (const auto typed = TypedNumber(text); typed && std::isfinite(*typed / box.factor))
            value = static_cast<float>(*typed / box.factor);
    };
    take(b.ShownX, txtXBP.text(), b.X);
    take(b.ShownY, txtYBP.text(), b.Y);
}

// Changes labels and the visibility of the sixth field, not the layer. The labels also serve as
// titles of the messages in Validate, so they must fit the layer being checked.
void FrmLayersModel::Relabel(int index) {
    switch (index) {
        case 0:
            lblEsCcE = "Es";
            lblWsCrW = "Ws";
            lblUnitModulus1 = lblUnitModulus2 = units_.StressSymbol;
            // With Es the sixth field is hidden, and Validate leaves a hidden field unchecked; its
            // text is still kept in the layer and stored by Ok.
            txtText6Visible = false;
            break;
        case 1:
            lblEsCcE = "E";
            lblWsCrW = "W";
            lblUnitModulus1 = lblUnitModulus2 = units_.StressSymbol;
            lblNue = "Nue";
            txtText6Visible = true;
            break;
        case 2:
            lblEsCcE = "Cc";
            lblWsCrW = "Cr";
            lblUnitModulus1 = lblUnitModulus2 = kRatio;
            // For Cc the sixth field holds the void ratio, although it is kept in the layer's
            // Poisson text. Validate picks the range to match.
            lblNue = "eo";
            txtText6Visible = true;
            break;
        default:
            break;
    }
}

// Writes the kind into the current layer at once, without waiting for StoreLayerFields. The texts
// of the moduli are kept as they are.
void FrmLayersModel::SelectDefinition(int index) {
    if (index < 0 || index > 2) return;
    cmbDefinition = index;
    layer(LayerNo, BoringNo).Definition = kindOfIndex(index);
    Relabel(index);
}

// ---- short soil text ----

void FrmLayersModel::SelectSoil(int list, int index) {
    // -1 is allowed and means a blank list, used for a part of the soil text that matches no
    // entry.
    if (list < 0 || list > 4 || index < -1 || index >= static_cast<int>(SoilLists[list].size())) return;
    // Returning on an unchanged selection avoids a rebuild that would set DialogDataChanged for
    // nothing.
    if (SoilSel[list] == index) return;
    SoilSel[list] = index;
    BuildShortSoilText();
}

void FrmLayersModel::SoilListEnter(int list) {
    (void)list;
    BuildShortSoilText();
}

void FrmLayersModel::KeyTyped() { DialogDataChanged = true; }

// Joins the five parts: the second follows "+", the third and fourth follow ",", and the colour
// follows "/". A part "-" is left out, except the first and the colour. The parts G, -, s, -, ge
// give the label "G,s" and the stored text "G,s/ge".
void FrmLayersModel::BuildShortSoilText() {
    // While a layer is being shown Settled is false, and the colour read from its text is not
    // replaced by the default of its main soil.
    if (Settled) ApplyDefaultColour();
    std::array<std::string, 5> part;
    // A blank list falls back on the part found when the layer was shown, so a symbol unknown to
    // the lists survives changes in the other lists.
    for (int i = 0; i < 5; ++i)
        part[i] = SoilSel[i] >= 0 ? SoilClass::SoilSymbole(SoilLists[i][SoilSel[i]])
                  : StoredParts[i].empty() ? std::string("-")
                                           : StoredParts[i];
    std::string text = part[0];
    if (part[1] != "-") text += "+" + part[1];
    if (part[2] != "-") text += "," + part[2];
    if (part[3] != "-") text += "," + part[3];
    LblShortTxt = text;
    ShortSoilText = text + "/" + part[4];
    DialogDataChanged = true;
}

// Chooses the DIN 4023 colour for a newly chosen main soil. As long as the main soil stays the
// same it does nothing, so a colour picked by hand is kept when another list changes.
void FrmLayersModel::ApplyDefaultColour() {
    const std::string e = SoilSel[0] >= 0 ? SoilLists[0][SoilSel[0]] : std::string();
    if (e == LastMainSoil) return;
    // Must come before the SelectSoil calls: they lead through BuildShortSoilText back into this
    // method, which then finds the soil unchanged and returns.
    LastMainSoil = e;
    const std::string colour = SoilClass::Din4023Colour(SoilClass::SoilSymbole(e));
    auto& colours = SoilLists[4];
    // The last colour entry is chosen first and remains if no entry has the wanted symbol.
    SelectSoil(4, static_cast<int>(colours.size()) - 1);
    for (size_t i = 0; i < colours.size(); ++i)
        if (SoilClass::SoilSymbole(colours[i]) == colour) {
            SelectSoil(4, static_cast<int>(i));
            break;
        }
}

void FrmLayersModel::ParseShortSoilText() {
    // Showing a layer selects its lists; the layer's text stays as it was read.
    const std::string text = ShortSoilText;
    // Building the text below sets DialogDataChanged. The old state is put back at the end, so
    // merely looking at a layer does not count as an edit.
    const bool changed = DialogDataChanged;
    std::vector<std::string> w;
    // The five parts are read from w[1] to w[5], in the order of the lists; w[0] is not used.
    SoilClass::ExplodeSoilSymbole(ShortSoilText, w);
    Settled = false;
    // a part that no entry has (an unknown soil, two symbols in one part) shows
    // as a blank list and stays in the text, never replaced by a default
    for (int i = 0; i < 5; ++i) StoredParts[i] = w[i + 1];
    for (int i = 0; i < 5; ++i) {
        const auto& entries = SoilLists[i];
        int found = -1;
        for (size_t j = 0; j < entries.size() && found < 0; ++j)
            if (SoilClass::SoilSymbole(entries[j]) == w[i + 1]) found = static_cast<int>(j);
        // An empty part "-" without an entry of its own selects the first entry in the main soil
        // list and the last entry in the other lists.
        if (found < 0 && w[i + 1] == "-") found = i == 0 ? 0 : static_cast<int>(entries.size()) - 1;
        SelectSoil(i, found);
    }
    BuildShortSoilText();  // the label of this layer's parts, also where no list changed
    // Makes this layer's main soil the known one. Without it, the next change in some other list
    // would look like a new main soil and overwrite the colour.
    LastMainSoil = SoilSel[0] >= 0 ? SoilLists[0][SoilSel[0]] : std::string();
    // The rebuilt text may be spelled differently from the one read; putting the original back
    // keeps an untouched layer equal to its loaded copy.
    ShortSoilText = text;
    DialogDataChanged = changed;
    Settled = true;
}

// ---- scroll bars ----

void FrmLayersModel::ShowBoring(int b) {
    // Shows the first layer of boring b. The fields of the boring left behind are not stored here:
    // SetHSb does that before the call, while New and DeleteBoring have dropped that boring.
    LayerNo = 1;
    BoringNo = b;
    ShowBoringFields();
    ShowLayerFields();
    // Must follow ShowLayerFields. If the scroll value was not 1, SetVSb stores the fields into
    // layer 1 of the new boring, and by now they hold that layer's own texts.
    SetVSb(1);
    VSbMax = static_cast<int>(boring(BoringNo).Layers.size());
    cmdDeleteLayerEnabled = VSbMax != 1;
    WriteCaptions();
}

void FrmLayersModel::SetHSb(int value) {
    if (value < 1 || value > static_cast<int>(Edit.size()) || value == HSbValue) return;
    HSbValue = value;
    Settled = false;
    // BoringNo and LayerNo still name the old place although HSbValue has already moved, so the
    // fields go back where they came from.
    StoreLayerFields();
    StoreBoringFields();
    ShowBoring(value);
    Settled = true;
}

void FrmLayersModel::SetVSb(int value) {
    // A value out of range, or one already set, shows and stores nothing; the scroll value is just
    // brought within 1 and the number of layers, so 7 in a boring with 4 layers becomes 4.
    if (value < 1 || value > static_cast<int>(boring(BoringNo).Layers.size()) || value == VSbValue) {
        VSbValue = std::max(1, std::min(value, static_cast<int>(boring(BoringNo).Layers.size())));
        return;
    }
    VSbValue = value;
    Settled = false;
    // Stores into the old layer; LayerNo changes on the next line and must not do so earlier.
    StoreLayerFields();
    LayerNo = value;
    ShowLayerFields();
    WriteCaptions();
    Settled = true;
}

// ---- editing commands ----

void FrmLayersModel::New() {
    // Throws away all borings without storing the fields, since nothing of them is kept.
    Edit.assign(1, EditBoring{});
    EditBoring& b = Edit[0];
    b.Name = "B1";
    EditLayer l = NewLayer();
    // 10 m, whatever the unit shown
    l.Depth = FormattedLength(10, units_);
    // The box holds exactly 10 m. Shown in feet as 32.81, the untouched depth is still stored as
    // 10 and not as 10.0002.
    l.ShownDepth = kalder::ValueBox::of(10, units_.LengthFactor, l.Depth);
    b.Layers.push_back(l);
    // Both scroll values are set before ShowBoring, so its SetVSb(1) finds nothing to do.
    HSbValue = 1;
    VSbValue = 1;
    ShowBoring(1);
    HSbMax = 1;
    cmdDeleteBoringEnabled = false;
    WriteCaptions();
    DialogDataChanged = true;
}

void FrmLayersModel::CopyLayer() {
    // Stores first, so that the copy also contains what has just been typed.
    StoreLayerFields();
    auto& layers = boring(BoringNo).Layers;
    // The copied element lies in the same vector; insert with a single value allows for that even
    // when the memory moves. The copy becomes the next layer, while the display stays on the
    // original.
    layers.insert(layers.begin() + LayerNo, layers[LayerNo - 1]);
    cmdDeleteLayerEnabled = true;
    VSbMax = static_cast<int>(layers.size());
    WriteCaptions();
    DialogDataChanged = true;
}

void FrmLayersModel::InsertLayer() {
    StoreLayerFields();
    auto& layers = boring(BoringNo).Layers;
    layers.insert(layers.begin() + LayerNo, NewLayer());
    cmdDeleteLayerEnabled = true;
    // The new layer lies directly below the old one. The number moves on before the fields are
    // shown, and the scroll value follows directly, without SetVSb storing anything.
    ++LayerNo;
    ShowLayerFields();
    VSbMax = static_cast<int>(layers.size());
    VSbValue = LayerNo;
    WriteCaptions();
    DialogDataChanged = true;
}

// The fields are not stored, because they belong to the layer that goes. The question has its
// second button, No, as the default.
void FrmLayersModel::DeleteLayer() {
    const int style = plat::vbYesNo | plat::vbDefaultButton2 | plat::vbQuestion | plat::vbMsgBoxRight |
                      plat::vbMsgBoxRtlReading;
    if (plat::msgBox("هل تريد بالتأكيد حذف الطبقة رقم " + num(LayerNo) + " ؟", style, "حذف طبقة") != plat::vbYes)
        return;
    auto& layers = boring(BoringNo).Layers;
    // The last layer of a boring is not deleted, even if the command is reached while its button
    // is disabled.
    if (layers.size() < 2) return;
    layers.erase(layers.begin() + (LayerNo - 1));
    // Moves to the layer above: after deleting layer 3, layer 2 is shown. After deleting layer 1,
    // the former second layer is shown as number 1.
    LayerNo = VSbValue < 2 ? 1 : VSbValue - 1;
    ShowLayerFields();
    VSbMax = static_cast<int>(layers.size());
    VSbValue = LayerNo;
    cmdDeleteLayerEnabled = VSbMax != 1;
    WriteCaptions();
    DialogDataChanged = true;
}

void FrmLayersModel::CopyBoring() {
    // Both Store calls come before the insertion, so the copy gets the typed coordinates as well
    // as the layer on display.
    StoreLayerFields();
    StoreBoringFields();
    Edit.insert(Edit.begin() + BoringNo, Edit[BoringNo - 1]);
    HSbMax = static_cast<int>(Edit.size());
    // The vector has already grown, so the number passes the range check of SetHSb, which then
    // moves the display to the copy.
    SetHSb(BoringNo + 1);
    cmdDeleteBoringEnabled = true;
    WriteCaptions();
    DialogDataChanged = true;
}

void FrmLayersModel::InsertBoring() {
    StoreLayerFields();
    StoreBoringFields();
    Edit.insert(Edit.begin() + BoringNo, EditBoring{});
    ++BoringNo;
    LayerNo = 1;
    EditBoring& b = boring(BoringNo);
    // The layer must exist before ShowLayerFields looks it up.
    b.Layers.push_back(NewLayer());
    // The name follows the position: a boring inserted behind number 2 is called "B3", whatever
    // the others are named.
    b.Name = "B" + num(BoringNo);
    ShowBoringFields();
    ShowLayerFields();
    cmdDeleteBoringEnabled = true;
    HSbMax = static_cast<int>(Edit.size());
    // Called after the new boring is on display: SetHSb stores the fields into BoringNo, which is
    // the new boring already, and then shows it again.
    SetHSb(BoringNo);
    VSbValue = 1;
    VSbMax = 1;
    cmdDeleteLayerEnabled = false;
    WriteCaptions();
    DialogDataChanged = true;
}

void FrmLayersModel::DeleteBoring() {
    const int style = plat::vbYesNo | plat::vbDefaultButton2 | plat::vbQuestion | plat::vbMsgBoxRight |
                      plat::vbMsgBoxRtlReading;
    if (plat::msgBox("هل تريد بالتأكيد حذف الجسة رقم " + num(BoringNo) + " ؟", style, "حذف جسة") != plat::vbYes)
        return;
    // Keeps at least one boring, as DeleteLayer keeps at least one layer.
    if (Edit.size() < 2) return;
    Edit.erase(Edit.begin() + (BoringNo - 1));
    const int show = HSbValue < 2 ? 1 : HSbValue - 1;
    HSbMax = static_cast<int>(Edit.size());
    // Set directly, since SetHSb would write the deleted boring's fields into the one that took
    // its place.
    HSbValue = show;
    VSbValue = 1;
    ShowBoring(show);
    cmdDeleteBoringEnabled = HSbMax != 1;
    WriteCaptions();
    DialogDataChanged = true;
}

namespace {

// A copy of a file in a folder of its own (same name), removed with the object.
class ConvertedCopy {
public:
    explicit ConvertedCopy(const std::string& source) {
        namespace fs = std::filesystem;
        std::random_device rd;
        // create_directory reports false for a folder that exists, so another number is tried and
        // a folder made by someone else is not taken over. After 100 attempts the conversion is
        // given up with an error.
        for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
            const fs::path f = fs::temp_directory_path() / ("boring-insert-" + std::to_string(rd()));
            std::error_code ec;
            if (fs::create_directory(f, ec)) folder_ = f;
        }
        if (folder_.empty()) throw plat::VbError(plat::kErrPathFileAccess, "لا يوجد مجلد لنسخة الملف المحولة", source);
        // Keeps the file name, because the conversion finds the files by the path without its
        // extension.
        path_ = (folder_ / fs::path(source).filename()).string();
        std::error_code ec;
        fs::copy_file(source, path_, ec);
        if (ec) {
            // The destructor does not run for an object whose constructor throws, so the folder
            // has to be removed here.
            fs::remove_all(folder_, ec);
            throw plat::VbError(plat::kErrPathFileAccess, "تعذر نسخ الملف لتحويله", source);
        }
    }
    ~ConvertedCopy() {
        // With an error code remove_all does not throw its file errors out of the destructor; a
        // folder that cannot be removed is left behind.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Two objects with the same folder would both remove it, the first while the second still
    // needs it.
    ConvertedCopy(const ConvertedCopy&) = delete;
    ConvertedCopy& operator=(const ConvertedCopy&) = delete;
    const std::string& path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::string path_;
};

// The borings of an older boring file, read from a converted copy: the
// question names the user's file, which is never changed (so no copy of it
// is kept or promised). False when declined, cancelled or not converted.
bool ConvertOlderCopy(const std::string& path, kalfiles::BoringFileContent& content) {
    namespace cv = kalfiles::convert;
    // Lives until the function ends, so the folder is removed on every way out, including a
    // declined question and an error.
    ConvertedCopy copy(path);
    // Cuts the extension of four characters, such as ".BAU".
    const std::string base = copy.path().substr(0, copy.path().size() - 4);
    // Checked before the question, so the user is not asked about a file that cannot be converted.
    // The error is thrown again with the user's own path in place of the copy's.
    if (std::optional<plat::VbError> problem = cv::OldLayoutProblem(BasDataVersion::ConvertSoil, base, copy.path()))
        throw plat::VbError(problem->number(), problem->detail(), path);
    const std::string userBase = path.size() >= 4 ? path.substr(0, path.size() - 4) : path;
    const std::string prompt = "'" + userBase + "'" + "\r\r" + "هذا المشروع تم تعريفه من خلال إصدار سابق لVORNA" +
                               "\r\n" + " هل تريد استكمال تحميل المشروع؟";
    const int style = plat::vbOKCancel | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
    if (plat::msgBox(prompt, style, std::string("VORNA-") + "إصدار 9") != plat::vbOK) return false;
    cv::ConversionRun run(base);
    // The wait display is ended on the cancelled path, on the error path and after success; a new
    // way out of this block has to end it as well.
    plat::interaction().beginWait(std::string("VORNA-") + "إصدار 9", {}, 0);
    try {
        cv::UpdateSoilData(run);
        run.staged().commit(false);
    } catch (const cv::ConversionCancelled&) {
        plat::interaction().endWait();
        return false;
    } catch (const plat::VbError& e) {
        plat::interaction().endWait();
        throw plat::VbError(e.number(), e.detail(), path);
    }
    plat::interaction().endWait();
    // Read while the temporary copy still exists. A file that still reports an old version after
    // the conversion counts as not converted.
    content = kalfiles::readBoringFile(copy.path());
    return !content.ConvertedFromOldVersion;
}

}  // namespace

// Reads, and if needed converts, the whole file before anything in the dialog changes, so a
// missing, unreadable, declined or empty file leaves the edited borings as they were. True means
// that borings were inserted.
bool FrmLayersModel::InsertBoringsFromFile(const std::string& path) {
    kalfiles::BoringFileContent content;
    try {
        ClsKalder::Prod = path;
        ClsKalder::GetTextInf(path);
        if (ClsKalder::FileNotExist(path, false)) return false;
        content = kalfiles::readBoringFile(path);
        if (content.ConvertedFromOldVersion && !ConvertOlderCopy(path, content)) return false;
    } catch (const std::exception& e) {
        // Set again for the error report, as the calls above may have put another file name there.
        ClsKalder::Prod = path;
        PELORAClass::PELORAErrorHandling(e);
        ClsKalder::StatusClear();
        return false;
    }
    ClsKalder::StatusClear();
    const auto& borings = content.Data.Borings;
    if (borings.empty()) {  // nothing to insert; the dialog stays where it is and says why
        plat::msgBox("الملف '" + path + "' لا يحتوي على أي جسة: لم يتم ادراج شيء.",
                     plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     "ادراج جسة");
        return false;
    }
    // From here on the insertion goes through, and the fields are stored into the old boring
    // before BoringNo moves.
    StoreLayerFields();
    StoreBoringFields();
    std::vector<EditBoring> inserted;
    for (const auto& b : borings) {
        EditBoring e;
        e.Name = b.BoringName;
        e.X = b.BoringX;
        e.Y = b.BoringY;
        // The stored values are turned into texts in the units of this dialog, just as Load does
        // it.
        for (const auto& l : b.Layers) e.Layers.push_back(ToEditLayer(l, units_));
        if (e.Layers.empty()) e.Layers.push_back(NewLayer());
        inserted.push_back(std::move(e));
    }
    // The borings go in behind the current one: with boring 2 on display and three read, they
    // become 3 to 5, and number 3 is shown.
    const int g = BoringNo;
    Edit.insert(Edit.begin() + g, inserted.begin(), inserted.end());
    BoringNo = g + 1;
    LayerNo = 1;
    ShowBoringFields();
    ShowLayerFields();
    cmdDeleteBoringEnabled = true;
    HSbMax = static_cast<int>(Edit.size());
    HSbValue = BoringNo;
    VSbValue = 1;
    VSbMax = static_cast<int>(boring(BoringNo).Layers.size());
    cmdDeleteLayerEnabled = VSbMax != 1;
    WriteCaptions();
    DialogDataChanged = true;
    return true;
}

// ---- OK, validation and store ----

bool FrmLayersModel::CheckZero(KalderTextValue& field, const std::string& label) {
    // Zero has a check of its own because Cc and Cr may be 0 while Es, E, Ws and W may not,
    // although one range serves all of them. True means refused, as with the other checks.
    if (N(field.text()) != 0 || layer(LayerNo, BoringNo).Definition == 3) return false;
    const int style = plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
    plat::msgBox("'" + std::string(kElastic) + " " + label + " = 0 ' غير صالح", style, ClsKalder::TextInf);
    field.setFocus();
    field.select(0, static_cast<int>(field.text().size()));
    FocusField = field.name();
    return true;
}

// Checks the layers by bringing them into the fields one after another, so at a refusal the dialog
// already stands on the layer concerned with the focus in the faulty field. FocusField then names
// that field; it is empty when nothing was refused.
bool FrmLayersModel::Validate() {
    namespace soil = kalfiles::soil;
    FocusField.clear();
    const int n = static_cast<int>(Edit.size());
    for (int b = 1; b <= n; ++b) {
        BoringNo = b;
        ShowBoringFields();
        for (int k = 1; k <= static_cast<int>(boring(b).Layers.size()); ++k) {
            LayerNo = k;
            // Has to come before SetVSb and SetHSb, which write the fields back into the current
            // layer. At a new boring SetHSb also goes back to layer 1, which fits because its
            // value changes only while k is 1.
            ShowLayerFields();
            InputAccepted = false;
            VSbMax = static_cast<int>(boring(b).Layers.size());
            SetVSb(LayerNo);
            HSbMax = n;
            SetHSb(BoringNo);
            EditBoring& eb = boring(b);
            EditLayer& l = layer(k, b);
            auto refused = [this](KalderInputControl& f, const kalder::ValueBox& box, const kalfiles::SoilRange& r,
                                  double factor, const std::string& title, double atLeast) {
                // an empty box is a 0, as the common input check makes it
                if (!RefusedSoilValue(f, boxOf(box, factor), r, factor, title, atLeast, true)) return false;
                FocusField = f.name();
                return true;
            };
            auto refusedCoordinate = [this](KalderTextValue& f, const kalder::ValueBox& box, const std::string& title) {
                if (!kalder::refusedInput(f, boxOf(box, units_.LengthFactor), 1e38, -1e38, title))
                    return false;
                FocusField = f.name();
                return true;
            };
            // Minus infinity as the least value leaves the lower limit of the range in force.
            const double none = -std::numeric_limits<double>::infinity();
            // the layer above as it will be stored, not as its box rounds it
            const double above = k > 1 ? CheckedNumber(boxOf(layer(k - 1, b).ShownDepth, units_.LengthFactor)
                                                           .with(layer(k - 1, b).Depth))
                                       : none;
            // For kind 3 the moduli are ratios: factor 1, no remembered box, and the void ratio
            // range for the sixth field.
            const bool indices = l.Definition == 3;
            const double modulusFactor = indices ? 1.0 : units_.StressFactor;
            const kalder::ValueBox noBox;
            // A layer may not end higher than the one above it: below a layer ending at 3 m, a
            // depth of 2.5 m is refused. The first layer has the range alone as its limit.
            if (refused(txtDepth, l.ShownDepth, soil::LayerDepth, units_.LengthFactor,
                        "عمق الطبقة اسفل منسوب سطح الأرض", above))
                return false;
            // The limits of 1e38 either way stay under the largest float, about 3.4e38.
            if (refusedCoordinate(txtXBP, eb.ShownX, "الأحداثي-س للجسة")) return false;
            if (refusedCoordinate(txtYBP, eb.ShownY, "الأحداثي-ص للجسة")) return false;
            if (refused(txtText[0], indices ? noBox : l.ShownModulus1, soil::Modulus, modulusFactor,
                        std::string(kElastic) + " " + lblEsCcE, none))
                return false;
            if (CheckZero(txtText[0], lblEsCcE)) return false;
            if (refused(txtText[1], indices ? noBox : l.ShownModulus2, soil::Modulus, modulusFactor,
                        std::string(kElastic) + " " + lblWsCrW, none))
                return false;
            if (CheckZero(txtText[1], lblWsCrW)) return false;
            if (refused(txtText[2], l.ShownUnitWeight, soil::UnitWeight, units_.WeightFactor,
                        "وحدة الحجوم للتربة Gam", none))
                return false;
            if (refused(txtText[3], noBox, soil::Friction, 1, "زاوية الاحتكاك الداخلي Fhi", none)) return false;
            if (refused(txtText[4], l.ShownCohesion, soil::Cohesion, units_.StressFactor, "تماسك التربة C", none))
                return false;
            // Runs only for the kinds that show the sixth field, so a leftover text in the hidden
            // field cannot block OK.
            if (txtText6Visible &&
                refused(txtText[5], noBox, indices ? soil::VoidRatio : soil::Poisson, 1, lblNue, none))
                return false;
            InputAccepted = true;
        }
    }
    // Set to false at the start of each layer and to true at its end, so true here means that the
    // last layer passed, and an earlier refusal would have returned already.
    return InputAccepted;
}

// Stores the fields, checks the layers and builds the new borings apart from data, which is
// written in a single move at the end. After a refusal the caller's data is unchanged and the
// dialog stays on the refused layer.
bool FrmLayersModel::Ok(kalfiles::BoringData& data) {
    InputAccepted = false;
    StoreLayerFields();
    StoreBoringFields();
    // Nothing edited: the borings stay as they were read, also where the
    // dialog showed an empty boring or layer for a data set without one.
    if (Edit == loaded_) {
        InputAccepted = true;
        // Marks the dialog as accepted for code outside this class; Cancel sets it to false.
        ClsKalder::chooseControl = true;
        return true;
    }
    if (!Validate()) return false;
    InputAccepted = false;
    std::vector<kalfiles::Boring> borings;
    borings.reserve(Edit.size());
    for (const auto& e : Edit) {
        kalfiles::Boring b;
        b.BoringName = e.Name;
        // The coordinates come as numbers from StoreBoringFields, while the values of the layers
        // are still texts and are converted below.
        b.BoringX = e.X;
        b.BoringY = e.Y;
        for (const auto& l : e.Layers) {
            kalfiles::BoringLayer s;
            // Goes through the remembered box, so a value the user left alone is stored exactly as
            // it was read.
            s.LayerDepth = stored(l.Depth, l.ShownDepth, units_.LengthFactor);
            s.LayerUnitWeight = stored(l.UnitWeight, l.ShownUnitWeight, units_.WeightFactor);
            s.LayerFriction = N(l.Friction);
            s.LayerCohesion = stored(l.Cohesion, l.ShownCohesion, units_.StressFactor);
            s.LayerPoisson = N(l.Poisson);
            s.LayerDefinition = l.Definition;
            // The same distinction as in ToEditLayer: a stress factor applied here would change Cc
            // and Cr with each OK.
            if (l.Definition == 3) {
                s.LayerModulus1 = N(l.Modulus1);
                s.LayerModulus2 = N(l.Modulus2);
            } else {
                s.LayerModulus1 = stored(l.Modulus1, l.ShownModulus1, units_.StressFactor);
                s.LayerModulus2 = stored(l.Modulus2, l.ShownModulus2, units_.StressFactor);
            }
            s.LayerSoilText = l.SoilText;
            b.Layers.push_back(std::move(s));
        }
        borings.push_back(std::move(b));
    }
    // Every table of the borings is replaced at once, never half old and half new.
    data.Borings = std::move(borings);
    InputAccepted = true;
    ClsKalder::chooseControl = true;
    return true;
}

// The edited texts are simply left behind; the caller's data needs no restoring, because nothing
// but a successful Ok writes to it.
void FrmLayersModel::Cancel() {
    ClsKalder::chooseControl = false;
    DialogDataChanged = false;
}

std::string FrmLayersModel::HelpText() {
    return std::string("من خلال هذه القائمة، يتم تحديد نوع التربة ولونها ليتسنى رسم طبقات التربة") +
           " برموز مختلفة طبقاً للمواصفات الألمانية DIN 4023." + "\r\r" + "تحليل بلاطات على تربة طبقية. " +
           "\r\r" + " المعطيات التقنية-الأرضية لكل " +
           "طبقة تحدد من خلال الخواص المرنة للتربة، وحدة الحجوم للتربة، " +
           "زاوية الاحتكاك الداخلي، التماسك للتربة و نسبة بواسون للتربة." + "\r\r" +
           "الخواص المرنة للتربة يمكن تعريفها بمعامل الانضغاط، " +
           "معامل المرونة أو دليل الانضغاط للتحميل وإعادة التحميل ";
}

}  // namespace vornaboring
