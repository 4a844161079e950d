#pragma once
// The boring and layer dialog without its windows: the working copy of the borings,
// the fields on screen, the five soil-symbol lists, the two scroll bars and the
// editing commands. OK validates the whole working copy through the fields and
// replaces the borings of the data set at once; Cancel drops the copy.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"
#include "files/boring/boring_file.h"

namespace vornaboring {

// Units and number format of the dialogs (factor: stored value -> shown value).
struct DialogUnits {
    double LengthFactor = 1;
    std::string LengthSymbol = "[m]";
    double StressFactor = 1;
    std::string StressSymbol = "[kN/m2]";
    double WeightFactor = 1;
    std::string WeightSymbol = "[kN/m3]";
    std::string FormatDim = "0.00";
    // From the program's unit settings (kinds 0 and 3) and the given format.
    static DialogUnits FromProgram(const std::string& formatDim);
};

// Values as the dialog shows them: lengths formatted, others plain or as text.
std::string FormattedLength(double metres, const DialogUnits& u);
std::string PlainValue(double value);   // shortest text without a leading blank
std::string ValueAsText(float value);   // the Single's text with a leading zero

// The limits of a soil range (file's unit) in a unit `factor` times it,
// rounded inward to the seven digits of a Single.
std::pair<double, double> ShownLimits(const kalfiles::SoilRange& range, double factor);

// The number a text holds as the input check reads it (the decimal
// separator of the user's settings, no grouping); nullopt for any other text.
std::optional<double> TypedNumber(const std::string& text);

// An empty box is refused (a message under the box's title, the box
// focused): it holds no value, and 0 is never taken for one. True when refused.
bool RefusedEmpty(KalderInputControl& field, const std::string& title);

// The input check of a box (shown as `box`, in a unit `factor` times the
// file's) against a soil range: the typed text first (no number, or outside
// the range in the unit shown: the range message), then the value as it
// would be stored. `atLeast` raises the lower limit (unit shown). True when
// refused, the message shown and the box focused with its text selected.
// With `emptyIsZero` an empty box is judged as 0 (the check writes the 0 into
// it); else it is refused as empty.
bool RefusedSoilValue(KalderInputControl& field, const kalder::ValueBox& box, const kalfiles::SoilRange& range,
                      double factor, const std::string& title,
                      double atLeast = -std::numeric_limits<double>::infinity(), bool emptyIsZero = false);

// The moduli, unit weight and cohesion are shown in the chosen unit as the
// shortest text of the stored Single times the unit's factor; a box whose
// text is left as shown stores the value it was given again exactly.
struct EditLayer {
    std::string Depth, Modulus1, Modulus2, UnitWeight, Friction, Cohesion, Poisson;
    int16_t Definition = 1;
    std::string SoilText = "G/ge";
    kalder::ValueBox ShownDepth, ShownModulus1, ShownModulus2, ShownUnitWeight, ShownCohesion;
    bool operator==(const EditLayer&) const = default;
};

struct EditBoring {
    std::string Name;
    float X = 0, Y = 0;  // metres
    kalder::ValueBox ShownX, ShownY;  // the boxes of x and y as last shown
    std::vector<EditLayer> Layers;
    bool operator==(const EditBoring&) const = default;
};

// A layer of the data set in the form the dialog edits (display units).
EditLayer ToEditLayer(const kalfiles::BoringLayer& layer, const DialogUnits& u);

inline constexpr const char* kLayerDialogTitle = "معطيات التربة";

class FrmLayersModel {
public:
    explicit FrmLayersModel(DialogUnits units = {});

    // Form_Load: captions, lists, the working copy; boring 1 and layer 1 shown.
    void Load(const kalfiles::BoringData& data);

    // ---- fields ----
    KalderTextValue txtBPN{"", "txtBPN"}, txtXBP{"", "txtXBP"}, txtYBP{"", "txtYBP"}, txtDepth{"", "txtDepth"};
    std::array<KalderTextValue, 6> txtText{KalderTextValue("", "txtText1"), KalderTextValue("", "txtText2"),
                                           KalderTextValue("", "txtText3"), KalderTextValue("", "txtText4"),
                                           KalderTextValue("", "txtText5"), KalderTextValue("", "txtText6")};
    int cmbDefinition = -1;  // 0 kind 2, 1 kind 1, 2 kind 3
    std::vector<std::string> DefinitionTexts;
    std::array<std::vector<std::string>, 5> SoilLists;  // entries from index 0
    std::array<int, 5> SoilSel{-1, -1, -1, -1, -1};  // -1: a stored part no entry has, shown blank
    std::array<std::string, 5> StoredParts;           // the parts of the text shown, kept where a list is blank
    std::string lblEsCcE = "سطر 1", lblWsCrW = "سطر 2", lblNue = "Nues";
    std::string lblUnitModulus1, lblUnitModulus2;  // stress symbol or "[ـ]"
    bool txtText6Visible = true;
    std::string LblShortTxt, ShortSoilText, LastMainSoil;
    std::string fraBoringsCaption, fraSoilLayersCaption;
    int HSbValue = 1, HSbMax = 1, VSbValue = 1, VSbMax = 1;
    bool cmdDeleteLayerEnabled = false, cmdDeleteBoringEnabled = false;
    int BoringNo = 1, LayerNo = 1;
    bool Settled = false;
    bool DialogDataChanged = false;
    bool InputAccepted = false;
    // Name of the field that the last refusal focused ("" when none).
    std::string FocusField;

    std::vector<EditBoring> Edit;  // the working copy, boring 1 at index 0
    const DialogUnits& units() const { return units_; }

    // ---- events ----
    void SetHSb(int value);  // runs the change handler when the value changes
    void SetVSb(int value);
    void SelectDefinition(int index);
    void SelectSoil(int list, int index);  // runs the list's click handler on a change
    void SoilListEnter(int list);          // Enter in a soil list: rebuilds the text
    void KeyTyped();                       // any key but Enter in a field

    // ---- editing commands ----
    void New();
    void CopyLayer();
    void InsertLayer();
    void DeleteLayer();  // asks first
    void CopyBoring();
    void InsertBoring();
    void DeleteBoring();  // asks first
    // Borings of another boring file after the shown one; false when nothing was
    // inserted (the file refused and reported).
    bool InsertBoringsFromFile(const std::string& path);

    // OK: validate and store into data (borings replaced at once); true when accepted.
    bool Ok(kalfiles::BoringData& data);
    void Cancel();

    // The help popup text.
    static std::string HelpText();

    // Store of the fields on screen into the working copy.
    void StoreLayerFields();
    void StoreBoringFields();
    void ShowBoringFields();
    void ShowLayerFields();

private:
    EditLayer& layer(int k, int b) { return Edit[b - 1].Layers[k - 1]; }
    EditBoring& boring(int b) { return Edit[b - 1]; }
    void WriteCaptions();
    void ShowBoring(int b);
    void Relabel(int index);
    void BuildShortSoilText();
    void ApplyDefaultColour();
    void ParseShortSoilText();
    bool Validate();
    bool CheckZero(KalderTextValue& field, const std::string& label);
    EditLayer NewLayer() const;
    std::vector<EditBoring> loaded_;  // the working copy as Load made it

    DialogUnits units_;
};

}  // namespace vornaboring
