#pragma once
// The unit systems and number formats the data editor's tests run in, chosen
// as a user chooses them: the Units and Number formats dialogs of the main
// menu, driven by code, then Save.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "data_dialogs/forms/cls_data_lib.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/settings_dialogs.h"

namespace vorna_test {

// Entries of the units dialog's lists and the factors they stand for (units
// per metre, per kilonewton), from the definitions of the units themselves.
struct UnitSystem {
    const char* name;
    int length1, length2, force1;  // list entries
    const char* length1Symbol;     // as the dialog shows it
    double length1PerMetre, force1PerKilonewton;
};
inline constexpr double kFeetPerMetre = 1 / 0.3048;               // 1 ft = 0.3048 m
inline constexpr double kKipsPerKilonewton = 1 / 4.4482216152605;  // 1 kip = 4.4482216152605 kN
inline const std::vector<UnitSystem>& unitSystems() {
    static const std::vector<UnitSystem> s{{"SI", 0, 3, 0, "[م]", 1, 1},
                                           {"centimetres", 3, 3, 0, "[سم]", 100, 1},
                                           {"ft/in/kip", 1, 2, 3, "[قدم]", kFeetPerMetre, kKipsPerKilonewton}};
    return s;
}

// Units chosen in the program's units dialog (mnuUnits), then Save.
inline void chooseUnits(DataShell::FrmData& w, const UnitSystem& u) {
    bool saved = false;
    datalib::setModalRunner([&](QDialog& d) {
        auto* units = dynamic_cast<DataShell::FrmUnits*>(&d);
        EXPECT_NE(units, nullptr) << "not the units dialog";
        if (units) {
            units->CboLength[0]->setCurrentIndex(u.length1);
            units->CboLength[1]->setCurrentIndex(u.length2);
            units->CboForce[0]->setCurrentIndex(u.force1);
            units->cmdSave->click();
            saved = d.result() == QDialog::Accepted;
        }
        if (d.result() != QDialog::Accepted) d.reject();
        return d.result();
    });
    w.item("mnuUnits")->trigger();
    datalib::setModalRunner({});
    EXPECT_TRUE(saved) << u.name;
}

// Number formats (entry of the dialog's list, format) typed in the program's
// number formats dialog (mnuNoFormat), then Save.
inline void chooseNumberFormats(DataShell::FrmData& w, const std::vector<std::pair<int, std::string>>& formats) {
    bool saved = false;
    datalib::setModalRunner([&](QDialog& d) {
        auto* f = dynamic_cast<DataShell::FrmNoFormat*>(&d);
        EXPECT_NE(f, nullptr) << "not the number formats dialog";
        if (f) {
            for (const auto& [entry, format] : formats) {
                f->CboFormat->setCurrentIndex(entry);
                emit f->CboFormat->activated(entry);
                f->txtFormat->setText(QString::fromStdString(format));
                emit f->txtFormat->editingFinished();
            }
            f->cmdSave->click();
            saved = d.result() == QDialog::Accepted;
        }
        if (d.result() != QDialog::Accepted) d.reject();
        return d.result();
    });
    w.item("mnuNoFormat")->trigger();
    datalib::setModalRunner({});
    EXPECT_TRUE(saved);
}
inline constexpr int kDimensionsFormatEntry = 8;

}  // namespace vorna_test
