#pragma once
// Settings made in the data editor's own dialogs, driven by code as a user
// fills them: the number-format dialog (NOFORMAT) and the units dialog
// (Units), both written to the user's settings folder. A test of another
// program links vornadata_shell for them; the data editor's values in memory
// are then forgotten, as that program is another process.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QApplication>

#include <string>
#include <utility>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "data_editor/shell/settings_dialogs.h"
#include "platform/qt/qt_settings_store.h"
#include "program_common/units/bas_units.h"

namespace vorna_test {

// Each (entry of the dialog's list, format) typed in turn, then Save.
inline bool setNumberFormatsInDataEditor(const std::vector<std::pair<int, std::string>>& formats) {
    bool saved = false;
    {
        DataShell::FrmNoFormat d;
        for (const auto& [entry, format] : formats) {
            d.CboFormat->setCurrentIndex(entry);
            emit d.CboFormat->activated(entry);
            d.txtFormat->setText(QString::fromStdString(format));
            emit d.txtFormat->editingFinished();
        }
        d.cmdSave->click();
        saved = d.result() == QDialog::Accepted;
    }
    numberFormats() = NumberFormats::defaults();
    return saved;
}

// The second length unit (settlements, section dimensions) and the first
// force unit chosen by their entries in the lists, then Save.
inline void setUnitsInDataEditor(int length2Entry, int force1Entry) {
    {
        DataShell::FrmUnits d;
        d.CboLength[1]->setCurrentIndex(length2Entry);
        d.CboForce[0]->setCurrentIndex(force1Entry);
        d.cmdSave->click();
    }
    unitSettings() = ClsKalder::DefaultUnits();
}

// Every unit chosen by its entry in the lists (lengths 1 and 2, forces 1 and 2), then Save.
inline void setAllUnitsInDataEditor(int length1Entry, int length2Entry, int force1Entry, int force2Entry) {
    {
        DataShell::FrmUnits d;
        d.CboLength[0]->setCurrentIndex(length1Entry);
        d.CboLength[1]->setCurrentIndex(length2Entry);
        d.CboForce[0]->setCurrentIndex(force1Entry);
        d.CboForce[1]->setCurrentIndex(force2Entry);
        d.cmdSave->click();
    }
    unitSettings() = ClsKalder::DefaultUnits();
}

inline void setUnitsInDataEditor(int length1Entry, int length2Entry, int force1Entry, int force2Entry) {
    setAllUnitsInDataEditor(length1Entry, length2Entry, force1Entry, force2Entry);
}

// The help language chosen in the help-language dialog the data editor's
// command opens (shown as the dialog lists it, e.g. "الألمانية"), then Save;
// kept in the persistent store the data editor's start-up installs.
inline void chooseHelpLanguageInDataEditor(const char* language) {
    plat::QtSettingsStore::install();
    QTimer::singleShot(0, [language] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        if (auto* box = d->findChild<QComboBox*>("CmbLanguage")) box->setCurrentText(QString::fromUtf8(language));
        if (auto* save = d->findChild<QPushButton*>("cmdSave")) save->click();
    });
    ClsKalderUi::ShowLanguageSetting("vorna");
    ClsKalder::AppHelpFile.clear();
}

// Entries of the data editor's lists.
inline constexpr int kSettlementsEntry = 1;  // number formats: settlements
inline constexpr int kMillimetreEntry = 4;   // lengths
inline constexpr int kKilogramEntry = 6;     // forces
inline constexpr int kFootEntry = 1;         // lengths
inline constexpr int kInchEntry = 2;         // lengths
inline constexpr int kKipEntry = 3;          // forces
inline constexpr int kNumberFormatEntries = 16;  // the lists of the number-format dialog

// A number "d.ddd" of exactly `decimals` decimals, standing alone in text.
inline bool hasNumberWithDecimals(const std::string& text, int decimals) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t p = text.find('.'); p != std::string::npos; p = text.find('.', p + 1)) {
        if (p == 0 || !digit(text[p - 1])) continue;
        size_t k = p + 1;
        while (k < text.size() && digit(text[k])) ++k;
        const bool ends = k >= text.size() || !(digit(text[k]) || text[k] == '.' || text[k] == 'E');
        if (ends && static_cast<int>(k - p - 1) == decimals) return true;
    }
    return false;
}

}  // namespace vorna_test
