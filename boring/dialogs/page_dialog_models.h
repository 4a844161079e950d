#pragma once
// The drawing-parameter and legend dialogs of the boring page without their
// windows: the controls' state, the checks of OK and Save, what they store.
#include <array>
#include <cstdint>
#include <string>

#include <vector>

#include "boring/core/boring_data_set.h"
#include "boring/core/boring_settings.h"
#include "boring/core/boring_shell.h"
#include "common/core/value_box.h"
#include "common/core/cls_kalder.h"

namespace vornaboring {

class FrmPlotParModel {
public:
    // onFile: the parameters as the file holds them; Save in edit mode writes
    // the fields of the hidden frames from there, not the ones the mode
    // switched off for its drawing, and keeps it up to date.
    FrmPlotParModel(ProgramMode mode, double lengthFactor, std::string formatDim, std::string programFolder,
                    DrawingParameters* onFile = nullptr);
    void Load(const DrawingParameters& p);

    // Check boxes by their fields.
    bool chkRand = false, chkColourBoringLayer = false, chkWaterTable = false, chkVerDarst = false;
    bool ChkFoundColor = false, ChkFoundDraw = false, ChkDrawAxis = false, ChkLimitDepthColor = false;
    bool chkSettingSoilColor = false, chkDisplayC_Fhi = false;
    KalderTextValue txtDy{"", "txtDy"};  // interval in the length unit

    // Edit mode shows only the boring-section frame.
    bool BoringSectionOnly() const { return mode_ == ProgramMode::EditMode; }
    // False when the interval is refused (message shown, the dialog stays open).
    bool Ok(DrawingParameters& p);
    // Takes the values over and writes "PLOTPAR.BOR"; false when refused or not written.
    bool Save(DrawingParameters& p);
    void Cancel();
    void UpClick();
    void DownClick();

    static std::string Caption();  // "إعدادات الرسم"
    static std::string HelpText();

private:
    bool takeInterval(DrawingParameters& p);
    void applyCheckBoxes(DrawingParameters& p) const;
    ProgramMode mode_;
    double lengthFactor_;
    std::string formatDim_, programFolder_;
    DrawingParameters* onFile_ = nullptr;
    kalder::ValueBox dyShown_;
};

class FrmLegendModel {
public:
    // Sizes are shown in the small length unit (centimetres x factor).
    FrmLegendModel(double length2Factor, std::string formatDim, std::string programFolder);
    // Opens on entry 2 when legendStartEntry is 2; resets it to 1.
    void Load(const LegendSettings& s, int16_t& legendStartEntry);

    // 1..2: each size as its box holds it (the stored centimetres, the text
    // shown or typed), so that a size left as shown is stored again exactly.
    std::array<kalder::ValueBox, 3> EntryHeight{}, EntryWidth{};
    std::array<bool, 3> EntryShown{};
    int CurrentEntry = 0;
    KalderTextValue txtHeight{"", "txtLegende(0)"}, txtWidth{"", "txtLegende(1)"};
    bool ChkLegend = false;

    void Choose(int entry);            // a choice in the entry list
    void ShownChanged(bool ticked);    // the check box
    // A text box loses the focus (0 height, 1 width): a typed size is checked
    // and stored; false when refused (the message shown, the old size kept).
    bool StoreText(int member);
    void UpClick(int member);
    void DownClick(int member);
    bool Ok(LegendSettings& s);
    bool Save(LegendSettings& s);
    void Cancel();

    static std::string Caption();  // "مفتاح"
    static std::string EntryName(int entry);
    static std::string SizeFrameCaption();  // "مقاس المفتاح:"
    static std::string HelpText();

private:
    KalderTextValue& box(int member) { return member == 0 ? txtHeight : txtWidth; }
    void emptyIsZero(int member);
    kalder::ValueBox& entry(int member) {
        return (member == 0 ? EntryHeight : EntryWidth)[static_cast<size_t>(CurrentEntry)];
    }
    bool takeOver(LegendSettings& s);
    double factor_;
    std::string formatDim_, programFolder_;
};

// The drawing scale 1:n: five presets or any whole number.
class FrmScaleModel {
public:
    static constexpr std::array<int, 5> Presets{50, 75, 125, 150, 175};
    void Load(float drawingScale);

    KalderTextValue txtScale{"", "txtScale"};
    int Option = -1;  // 0..4 a preset, 5 "مخصص 1:"
    bool InputChanged = false;

    void Edited() { InputChanged = true; }
    void ChoosePreset(int index);
    void UpClick();
    bool DownClick();  // false: nothing changed (a beep)
    // Validates and applies: the page extents scaled by the change, the drawing
    // scale and the adjustment factor set; a number left as shown keeps the
    // scale as it was. False when refused (the dialog stays).
    bool Ok(PageGeometry& page, float& drawingScale);
    void Cancel();

    static std::string Caption();  // "مقياس الرسم"
    static std::string HelpText();

private:
    kalder::ValueBox scaleShown_;  // the scale (n / 1000) shown as the whole number n
};

// The group of borings drawn on the page, chosen from the available ones.
class FrmGroupBoringModel {
public:
    struct Row {
        int16_t Boring = 0;
        std::string Name, Kind;  // kind text only with limit-depth results
        bool operator==(const Row&) const = default;
    };
    // Fills both lists; an empty group starts as boring 1 of kind 0. False (reported)
    // when a chosen boring does not exist: the dialog closes.
    bool Fill(const kalfiles::BoringData& data, const LimitDepthResults& limit, std::vector<int16_t>& chosen,
              std::vector<int32_t>& kinds);

    std::vector<Row> Available, Chosen;
    bool WithKinds() const { return withKinds_; }
    bool DeleteEnabled() const { return Chosen.size() > 1; }

    // Appends available rows first..last (1-based) not chosen yet with the same kind.
    void Insert(int first, int last);
    // Asks, then removes chosen row r (1-based). False when kept.
    bool Delete(int r);
    void New() { Chosen.clear(); }
    // Stores the group; an empty list gives the message and false.
    bool Ok(std::vector<int16_t>& chosen, std::vector<int32_t>& kinds);
    void Cancel();

    static std::string Caption();  // "قائمة الجسات"
    static std::string SectionKind();     // "قطاع"
    static std::string LimitDepthKind();  // "العمق الفعال"
    static std::string HelpText();

private:
    std::string nameOf(int16_t boring) const;
    std::vector<std::string> names_;
    bool withKinds_ = false;
};

}  // namespace vornaboring
