#pragma once
// The main soil data dialog, the groundwater depth dialog and the preferences
// dialog without their windows: the fields, their checks and what OK stores.
#include <array>
#include <string>

#include "boring/dialogs/frm_layers_model.h"
#include "common/core/value_box.h"
#include "common/core/cls_kalder.h"
#include "files/boring/boring_file.h"

namespace vornaboring {

class FrmMainSoilDataModel {
public:
    explicit FrmMainSoilDataModel(DialogUnits units = {}) : units_(std::move(units)) {}
    void Load(const kalfiles::BoringData& data);  // ShowSoilData

    static constexpr size_t kBoxChars = 7;  // the boxes' length
    KalderTextValue txtAlfa{"", "txtAlfa"}, txtGw{"", "txtGw"}, txtLimitDistance{"", "txtLimitDistance"};
    int OptFactors = -1;        // button 0..4 for codes 1..5
    int OptCoefficientii = -1;  // buttons 0, 1, 2 for codes 2, 3, 1
    int OptCoefficientij = -1;  // buttons 0, 1 for codes 2, 1
    int Tab = 0;
    bool DialogDataChanged = false;
    std::string FocusField;

    // True when stored (chooseControl and DialogDataChanged set); false leaves data
    // untouched and the dialog on the tab of the refused field.
    bool Ok(kalfiles::BoringData& data);
    void Cancel();

    static std::string Caption();  // "المعطيات الرئيسية للتربة"
    static std::string HelpText();
    static const std::array<const char*, 5>& FactorCaptions();
    static const std::array<const char*, 3>& CoefficientiiCaptions();
    static const std::array<const char*, 2>& CoefficientijCaptions();

private:
    DialogUnits units_;
    kalder::ValueBox alfaShown_, gwShown_, limitShown_;
};

struct GroundwaterRow {
    double Depth = 0;  // metres
    bool Shown = false;
    std::string Date, Label;
};

class FrmGroundwaterModel {
public:
    explicit FrmGroundwaterModel(DialogUnits units = {}) : units_(std::move(units)) {}
    // Row 3 and the deepest depth accepted (display unit).
    void Load(const GroundwaterRow& row, double depthLimit);

    KalderTextValue txtDepthSteadyState{"", "txtDepthSteadyState"};
    bool DialogDataChanged = false;
    GroundwaterRow Row;
    double DialogDepthLimit = 0;  // the bottom of the boring, unit shown

    void KeyTyped() { DialogDataChanged = true; }
    // True when accepted (Row holds the new depth); a text that is no number is
    // refused with a message instead of being taken as 0. A box left as shown
    // hands back the depth as it came, judged by that depth.
    bool Ok();
    void Cancel();
    double DepthLimit() const;

private:
    DialogUnits units_;
    kalder::ValueBox depthShown_;
};

// Preferences: every character of a number format must be one of "+.0Ee".
// True when the format is accepted; otherwise the message has been shown.
bool CheckNumberFormat(const std::string& format);

}  // namespace vornaboring
