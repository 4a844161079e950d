#pragma once
// The drawing-setting dialogs driven as the user drives them, for the
// settings restart tables of the drawing programs.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "common/drawing/setting_dialogs.h"
#include "platform/core/paths.h"
#include "testing/action_click.h"
#include "testing/enter_keys.h"
#include "testing/modal_dialog.h"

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

namespace vorna_test {

// The files of the per-user settings folder with their bytes.
inline std::map<std::string, std::string> userSettingsFiles() {
    std::map<std::string, std::string> all;
    const std::filesystem::path dir = plat::userSettingsFolder();
    if (!std::filesystem::exists(dir)) return all;
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir))
        if (f.is_regular_file()) {
            std::ifstream in(f.path(), std::ios::binary);
            all[f.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    return all;
}

// The value box of a line, size or font dialog (`box` of D) reached by `menu`
// of the window, by keyboard: 7.25 typed and Enter keep the dialog open with
// the focus on OK and write no settings file; Enter on OK confirms it.
template <class D>
void expectValueBoxEnterMovesToOk(QObject& window, const char* menu, QLineEdit* D::*box) {
    EnterInBox typed;
    bool confirmed = false, written = false;
    const auto before = userSettingsFiles();
    whenShown<D>([&](D& d) {
        chooseItem(d, 0);
        typed = typeAndEnter(d, d.*box, "7.25");
        written = userSettingsFiles() != before;
        if (!d.isVisible()) return;
        QTest::keyClick(d.CmdOK, Qt::Key_Return);
        confirmed = !d.isVisible() && d.applied();
        if (d.isVisible()) d.CmdCancel->click();
    });
    clickAction(window, menu);
    EXPECT_TRUE(typed.stayedOpen) << menu << ": Enter in the box closed the dialog";
    EXPECT_EQ(typed.focus, "CmdOK") << menu;
    EXPECT_FALSE(written) << menu << ": Enter wrote a settings file";
    EXPECT_TRUE(confirmed) << menu << ": Enter on OK";
    // the value typed is the first item's now
    QString shown;
    whenShown<D>([&](D& d) {
        chooseItem(d, 0);
        shown = (d.*box)->text();
        d.CmdCancel->click();
    });
    clickAction(window, menu);
    EXPECT_EQ(shown.toDouble(), 7.25) << menu << ": " << shown.toStdString();
}

}  // namespace vorna_test
