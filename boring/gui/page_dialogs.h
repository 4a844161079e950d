#pragma once
// The drawing-parameter dialog frmPlotPar and the legend dialog frmLegend of the
// boring page, over their models.
#include <QDialog>

#include "boring/dialogs/page_dialog_models.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vornaboring {

class FrmPlotPar : public QDialog {
    Q_OBJECT
public:
    FrmPlotPar(DrawingParameters& p, ProgramMode mode, double lengthFactor, const std::string& formatDim,
               const std::string& programFolder, QWidget* parent = nullptr);
    FrmPlotParModel& model() { return model_; }

    QGroupBox *Frame4 = nullptr, *fraFoundation = nullptr, *Frame7 = nullptr, *Frame6 = nullptr,
              *fraDrawParameter = nullptr;
    QCheckBox *chkColourBoringLayer = nullptr, *chkWaterTable = nullptr, *chkVerDarst = nullptr,
              *chkSettingSoilColor = nullptr, *chkDisplayC_Fhi = nullptr, *ChkFoundColor = nullptr,
              *ChkFoundDraw = nullptr, *ChkDrawAxis = nullptr, *ChkLimitDepthColor = nullptr, *chkRand = nullptr;
    QLineEdit* txtDy = nullptr;
    QPushButton *UpInterval = nullptr, *DownInterval = nullptr;
    QPushButton *CmdOK = nullptr, *cmdSave = nullptr, *CmdCancel = nullptr, *cmdHelp = nullptr;

    void cmdOK_Click();
    void cmdSave_Click();

private:
    void toModel();
    DrawingParameters& p_;
    FrmPlotParModel model_;
};

class FrmLegend : public QDialog {
    Q_OBJECT
public:
    FrmLegend(LegendSettings& s, int16_t& legendStartEntry, double length2Factor, const std::string& length2Symbol,
              const std::string& formatDim, const std::string& programFolder, QWidget* parent = nullptr);
    FrmLegendModel& model() { return model_; }

    QComboBox* CboLegend = nullptr;
    QLineEdit *txtHeight = nullptr, *txtWidth = nullptr;
    QCheckBox* ChkLegend = nullptr;
    QPushButton *CmdOK = nullptr, *CmdSave = nullptr, *CmdCancel = nullptr, *cmdHelp = nullptr;

    void cmdOK_Click();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(int entry);
    void store(int member);
    LegendSettings& s_;
    FrmLegendModel model_;
};

}  // namespace vornaboring
