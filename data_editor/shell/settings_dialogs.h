#pragma once
// The settings dialogs of the main window: data folder ("STEU"), units,
// number formats, plot parameters and preferences. Each reads its file when
// it opens (a damaged file is reported and gives the defaults) and writes it
// to the user's settings folder on Save; a write error is reported and the
// dialog stays open. Right to left throughout.
#include <QDialog>

#include <array>
#include <functional>
#include <string>

#include "common/core/value_box.h"

#include "data_editor/core/settings_files.h"

class QLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QPushButton;
class QVBoxLayout;

namespace DataShell {

// Save, Cancel and Help below the dialog's own rows.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(const QString& caption, QWidget* parent);
    QPushButton* cmdSave = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    QVBoxLayout* body_ = nullptr;
    void finish();  // adds the buttons and mirrors the dialog
    // Runs a writer; true when written, false after the error report.
    static bool write(const std::function<void()>& writer);
};

class FrmDataDir : public SettingsDialog {
    Q_OBJECT
public:
    explicit FrmDataDir(QWidget* parent = nullptr);
    int compressFlag() const { return compressFlag_; }
    bool SaveDataFolder();
    QLineEdit* txtDataDir = nullptr;
    QPushButton* CmdBrowse = nullptr;
    std::array<QCheckBox*, 3> chkCompressFlag{};

private:
    void browse();
    int compressFlag_ = 2;
};

class FrmUnits : public SettingsDialog {
    Q_OBJECT
public:
    explicit FrmUnits(QWidget* parent = nullptr);
    bool SaveUnits();
    std::array<QComboBox*, 2> CboLength{};
    std::array<QComboBox*, 2> CboForce{};
    QComboBox* CboTemperature = nullptr;
};

class FrmNoFormat : public SettingsDialog {
    Q_OBJECT
public:
    explicit FrmNoFormat(QWidget* parent = nullptr);
    bool SaveNumberFormats();
    const GLOBAL::AllNumberFormats& formats() const { return formats_; }
    QComboBox* CboFormat = nullptr;
    QLineEdit* txtFormat = nullptr;
    QLabel* lblNo = nullptr;
    QLabel* lblFormatedNo = nullptr;

private:
    bool storeCurrent();  // false when the text is invalid (reported)
    void select(int index);
    GLOBAL::AllNumberFormats formats_;
    int current_ = 0;
};

class FrmPlotPar : public SettingsDialog {
    Q_OBJECT
public:
    // The raster frame is named as the net editor's grid command (its caption).
    static constexpr const char* kGridCommand = "&المحاور المتعامدة...";
    explicit FrmPlotPar(QWidget* parent = nullptr, const std::string& gridCommand = kGridCommand);
    GLOBAL::PlotFlagsType taken() const;
    QPushButton* CmdOK = nullptr;
    std::array<QCheckBox*, 13> checks{};  // the Boolean flags in file order (snap mode left out)
    std::array<QRadioButton*, 3> OptSnap{};

private:
    bool savedTaken_ = false;  // a Save took the values shown
};

class FrmPreferences : public SettingsDialog {
    Q_OBJECT
public:
    explicit FrmPreferences(QWidget* parent = nullptr);
    bool SavePreferences();
    QCheckBox* ChkElementOverlaps = nullptr;
    QCheckBox* ChkElementDimensions = nullptr;
    QLineEdit* txtMinNodeDistance = nullptr;
    QLabel* lblMinNodeDistance = nullptr;
    QLabel* lblLm = nullptr;
    std::array<QRadioButton*, 2> optInternalForces{};

private:
    void enableDistance();
    kalder::ValueBox minDistance_;  // the distance as read, and as shown
};


}  // namespace DataShell
