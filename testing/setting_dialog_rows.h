#pragma once
// The drawing-setting dialogs driven as the user drives them, for the
// settings restart tables of the drawing programs.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/drawing/setting_dialogs.h"

namespace vorna_test {

// Picks item `index` (0-based) of a settings dialog as the user does.
inline void chooseItem(SettingDialogBase& d, int index) {
    d.CboItem->setCurrentIndex(index);
    emit d.CboItem->activated(index);
}

// Every line item magenta, the first 0.9 mm wide; Save, then OK.
inline void setEveryLineMagentaAndSave(frmSetLine& d) {
    for (int i = d.CboItem->count() - 1; i >= 0; --i) {
        chooseItem(d, i);
        d.ShpLine[13]->click();
    }
    d.TxtLinewidth->setText("0.9");
    d.CmdSave->click();
    d.CmdOK->click();
}

}  // namespace vorna_test
