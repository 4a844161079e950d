#pragma once
// The process-wide drawing target and font state, text widths, the deletion
// of a drawing step's brushes and pens, and the scroll bars of a drawing window.
#include <cstdint>
#include <string>
#include <vector>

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
