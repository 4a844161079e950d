#pragma once
// ClsSectionLib: the section range dialog's arguments and their reading and
// writing (the dialog itself is installed by the gui through a hook), and the
// line settings of the section program and of the net preview.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"

namespace section_range {

struct SectionRangeArgs {
    std::string FormCaption, direction;
    float Xpt1 = 0, Ypt1 = 0, Xpt2 = 0, Ypt2 = 0;
    float Xpt_x1 = 0, Ypt_x1 = 0, Xpt_x2 = 0, Ypt_x2 = 0;
    float Xpt_y1 = 0, Ypt_y1 = 0, Xpt_y2 = 0, Ypt_y2 = 0;
    float Xpt_L1 = 0, Ypt_L1 = 0, Xpt_L2 = 0, Ypt_L2 = 0;
    float HMinAxis = 0, HMaxAxis = 0;
    // The net offered to the preview (elements and nodes from 1).
    int32_t NEExist = 0;
    std::vector<int32_t> ElementExist{0};
    std::vector<FElementType> FElement{FElementType{}};
    std::vector<float> XGriD{0.0f}, YGriD{0.0f};
    std::string StrUnit_LengthSymb = "[m]";
    double dblUnit_LengthFactor = 1;
    std::string StrFormatDim = "0.00";
    bool ByMouse = false;
    bool DrawFENetAtForm = true;
    // The host's line settings for the preview: its items 1..5 (index 5 the
    // section location) and the net's items 1..3, each colour index, pen
    // style + 1 and width in mm. Empty: read from the settings files.
    std::vector<int32_t> LineColour{}, LineStyle{};
    std::vector<float> LineThickness{};
    std::vector<int32_t> NetLineColour{}, NetLineStyle{};
    std::vector<float> NetLineThickness{};
};

enum class RangeKind { Single, MaxMin, Overlay, Arbitrary, Other };
RangeKind rangeKind(const std::string& caption, const std::string& direction);
std::string arbitraryCaption();  // "قطاع اعتباطي"

// What the dialog shows: title, the two frame captions, the four labels and
// texts, the unit, whether the last-section box shows and the mouse button.
struct RangeDialogData {
    std::string title, frameSection, frameRange;
    std::string labels[4];   // first section, last section, range start, range end
    std::string texts[4];
    float stored[4] = {0, 0, 0, 0};  // the coordinates behind the texts (metres)
    std::string unit;
    bool singleSection = false;
    bool showByMouse = false;
    bool showPreviewAllowed = true;
    // The net and the direction, for the preview.
    const SectionRangeArgs* args = nullptr;
};
RangeDialogData dialogData(const SectionRangeArgs& a);

// The values written after OK from the four texts (display units). A text
// left as the dialog showed it gives back its coordinate exactly; an edited
// one the number typed. A text that is not a number gives 0.
void applyTexts(SectionRangeArgs& a, const std::string (&texts)[4]);

// Dialog outcome of the hook: 1 OK (texts filled), 2 the mouse button, 0 cancel.
using RangeDialogHook = std::function<int(RangeDialogData& data, std::string (&texts)[4])>;

class ClsSectionLib {
public:
    static inline RangeDialogHook DialogHook;
    // True when cancelled (or no dialog installed, or failed); False when
    // confirmed by OK (coordinates written) or the mouse button (ByMouse True).
    bool ShowSectionRang(SectionRangeArgs& a);
    // The section program's line items (1..upper bound of colour) and the three net items.
    void ReadSection_Line_Init_Values(std::vector<int32_t>& Lngcolor_Line, std::vector<int32_t>& LngStyle_Line,
                                      std::vector<float>& SngThickness_Line, std::vector<int32_t>& Lngcolor_Line_FENet,
                                      std::vector<int32_t>& LngStyle_Line_FENet,
                                      std::vector<float>& SngThickness_Line_FENet);
};

}  // namespace section_range
