/*
 * Declares three Qt dialogs and the state behind them. The soil data and groundwater dialogs own a
 * model by value and expose it through model(), while the preferences dialog holds references to
 * two strings of its caller. Widget pointers are public and null until assigned, so code that uses
 * them has to run after they are set. Each class overrides eventFilter, which Qt calls for the
 * objects the filter is installed on.
 */
#pragma once
// The main soil data dialog, the groundwater depth dialog and the preferences
// dialog: windows over their models.
#include <QDialog>
#include <array>
#include <string>

#include "boring/dialogs/soil_dialog_models.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QLabel;

namespace vornaboring {

class FrmMainSoilData : public QDialog {
    Q_OBJECT
public:
    FrmMainSoilData(kalfiles::BoringData& data, DialogUnits units, QWidget* parent = nullptr);
    FrmMainSoilDataModel& model() { return model_; }

    QTabWidget* sstSoilProperties = nullptr;
    QLineEdit* txtAlfa = nullptr;
    QLineEdit* txtGw = nullptr;
    QLineEdit* txtLimitDistance = nullptr;
    std::array<QRadioButton*, 5> OptFactors{};
    std::array<QRadioButton*, 3> OptCoefficientii{};
    std::array<QRadioButton*, 2> OptCoefficientij{};
    QPushButton* cmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A reference, not a copy: the boring data passed to the constructor has to outlive the
    // dialog.
    kalfiles::BoringData& data_;
    FrmMainSoilDataModel model_;
};

class FrmGroundwater : public QDialog {
    Q_OBJECT
public:
    FrmGroundwater(const GroundwaterRow& row, double depthLimit, DialogUnits units, QWidget* parent = nullptr);
    FrmGroundwaterModel& model() { return model_; }

    QLineEdit* txtDepthSteadyState = nullptr;
    QLabel* lblGWVorna = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmGroundwaterModel model_;
};

class FrmPreferences : public QDialog {
    Q_OBJECT
public:
    // Edits the number format and the default soil data file (without ".BAU").
    FrmPreferences(std::string& formatDim, std::string& defaultSoilFile, const std::string& appTitle,
                   const std::string& programFolder, QWidget* parent = nullptr);

    QLineEdit* TxtDim = nullptr;
    QLineEdit* txtDefaultSoilFile = nullptr;
    QPushButton* cmdDefaultSoilFile = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    void cmdSave_Click();
    static std::string HelpText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Both references point at the caller's strings, so an assignment here changes the caller's
    // setting at once, and the strings must outlive the dialog.
    std::string& formatDim_;
    std::string& defaultSoilFile_;
    // Held as copies, so the constructor's title and folder arguments may be temporaries.
    std::string appTitle_, programFolder_;
};

}  // namespace vornaboring
