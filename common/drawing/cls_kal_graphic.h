#pragma once
// The process-wide drawing target and font state, text widths, the deletion
// of a drawing step's brushes and pens, and the scroll bars of a drawing window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/core/kalder_variant.h"

class QScrollBar;
class QWidget;

class ClsKalGraphic {
public:
    // ---- process-wide state: every instance reads and writes these ----
    static inline int32_t FontHeight = 0;      // drawing units (hundredths of a world unit)
    static inline int32_t FontEscapement = 0;  // tenths of a degree
    static inline int32_t FontWeight = 0;
    static inline int32_t Font_Color = 0;      // 0x00BBGGRR
    static inline bool FontItalicOut = false;
    static inline bool FontUnderlineOut = false;
    static inline bool FontStrikeOut = false;
    static inline std::string FontFaceName;
    static inline int32_t Texthand_Object = 0;   // font selected by the drawing layer
    static inline int32_t TargetDevice_hDC = 0;  // device context of all drawing

    // The page dialogs belong to the dialog library, which installs them.
    // Each returns true when cancelled (also without a dialog installed).
    static inline std::function<bool(std::string& Seite)> ShowPageNoHook;
    static inline std::function<bool(float& ScalePercentage)> ShowZoomHook;
    static inline std::function<bool(std::string& TitelUe1, std::string& TitelUe2, std::string& TitelU1,
                                     std::string& TitelU2, const KalderVariant& controlInitGraphic)>
        ShowTitelHook;
    static bool ShowPageNo(std::string& Seite);
    static bool ShowZoom(float& ScalePercentage);  // 1 = 100 %
    static bool ShowTitel(std::string& TitelUe1, std::string& TitelUe2, std::string& TitelU1, std::string& TitelU2,
                          const KalderVariant& controlInitGraphic);

    // Width of the text in the unit of the height (0: FontHeight), measured
    // with the face (empty: FontFaceName) at 25 points bold and scaled.
    static float GetTextWidth(const std::string& StrText, float SngFontHeight = 0,
                              const std::string& StrFontFaceName = {});
    // With the flag set: deletes every brush and pen, empties the brush list
    // (the pen list keeps its deleted handles) and clears the flag.
    static void DelPaintAndPenobject(bool& SetPaintAndPenobjectFlage, std::vector<int32_t>& Painthand_Object,
                                     std::vector<int32_t>& Penhand_Object);
    // Places the child scroll bars "HSbgrh" and "VSbgrh" along the window's edges.
    static void SetScrollPosition(QWidget* FrmShow);
    static void SetVertAndHorzScrollBar(QScrollBar* HSbgrh, QScrollBar* VSbgrh, int16_t& controlInitGraphic);
    static void SetVertAndHorzScrollBarValus(QScrollBar* HSbgrh, QScrollBar* VSbgrh, int16_t& controlInitGraphic,
                                             int32_t& HorzValue, int32_t& VertValue);
};
