// Window positions in the settings store, tool bar layouts in layout files,
// and small services on tool bars: the window and layout half of the
// interface settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/cls_inerface_setting.h"
#include "common/core/kalder_enums.h"

class QWidget;
namespace KalTBar {
class cToolbar;
class DockContainers;
}  // namespace KalTBar

class ClsInerfaceSettingUi : public ClsInerfaceSetting {
public:
    // The number in parentheses of a key ("MnuRecentFile(2)" gives 2); -1 without
    // "(" or a ")" after it; text that is no number: VbError 13.
    static int32_t GetIndexFromKey(const std::string& SKey);
    // Height and width of the bar when its buttons stand in a column.
    static int32_t getVerticalHeight(const KalTBar::cToolbar& tbrThis);
    static int32_t getVerticalWidth(const KalTBar::cToolbar& tbrThis);
    static void TbrButtonsEnabled(KalTBar::cToolbar& tbrThis, bool bEnabled);

    // "WindowState", "MainLeft", "MainTop", "MainWidth", "MainHeight" (pixels).
    static void SaveFormSetting(QWidget& ObjFrm, const std::string& AppTitle, const std::string& StrSection);
    static void GetFormSetting(QWidget& ObjFrm, const std::string& AppTitle, const std::string& StrSection);

    // Applies the saved layout of the window kind to its four containers; false
    // when applied, true when there is none (the caller builds its default
    // layout). SKey and hwnd (the bars' keys and windows) are emptied after use.
    static bool GetTbarSetting(KalTBar::DockContainers& Objform, FormIndex IForm,
                               std::vector<std::string>& SKey, std::vector<QWidget*>& hwnd);
    static void SaveTbarSetting(KalTBar::DockContainers& Objform, FormIndex IForm);

    // Layout file name of a window kind ("MDIData.xml" ...); empty outside 0..7.
    static std::string TbarSettingFileName(FormIndex IForm);
    // Deletes the layout file of a window kind (the default bars come back).
    static void RemoveTbarSetting(FormIndex IForm);
};
