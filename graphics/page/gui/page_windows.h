#pragma once
// The page settings dialogs of the result graphics (plot parameters, legend,
// drawing scale, drawing range, axis scaling) and the print window, over the
// models of graphics/page/core. Each has an entry function for the main
// window's hook table: true when confirmed (ClsKalder::chooseControl too).
#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "graphics/page/core/page_dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace graphics::page {

// What the entry functions work on; the program points these at its state.
struct PageDialogContext {
    // Drawing scale and extents of the view.
    float* scaleFactor = nullptr;
    float *xmin = nullptr, *xmax = nullptr, *ymin = nullptr, *ymax = nullptr;
    int32_t* legendKind = nullptr;
    // Drawing range of the net and the plane it is drawn in.
    DrawingRangeValues* range = nullptr;
    PlaneRangeValues* plane = nullptr;
    int32_t chosenPlane = 1;
    bool soilInDepth = false;
    std::vector<float> xs, ys;  // node coordinates from 1
    std::vector<std::vector<int32_t>> elements;  // corner nodes of each element (indexes of xs, ys)
    // The net file of a single slab, whose range must hold a node; empty for a system.
    std::string netFile;
    float deepestLevel = 0;
    Axes* axes = nullptr;
    // Called when the neighbouring-foundations switch changed with an apply.
    std::function<void(bool drawNeighbours)> neighboursChanged;
    // The recorded graphic for printing.
    gdi::HMETAFILE metafile = 0;
    std::string projectName, resultTitle;
    QPrinter* printer = nullptr;
    std::array<float, 5> margin{0, 1, 1, 1, 1}, minMargin{0, 0, 0, 0, 0};
    std::string pdfFolder;  // where a PDF goes when no printer is installed
};
PageDialogContext& pageDialogContext();

class FrmPlotPar : public QDialog {
public:
    explicit FrmPlotPar(QWidget* parent = nullptr);
    PlotParDialogModel& model() { return model_; }
    QTabWidget* sstParameter = nullptr;
    std::array<QCheckBox*, 27> checks{};
    QGroupBox* FraBorParamter = nullptr;
    QLineEdit* txtWritingFactor = nullptr;
    std::array<QLineEdit*, 3> txtLight{};
    std::array<QToolButton*, 6> UpDnLight{};
    QPushButton *CmdOK = nullptr, *cmdSave = nullptr, *CmdCancel = nullptr, *cmdHelp = nullptr;
    QWidget* Picture2 = nullptr;
    gdi::GdiWindow* Picture1 = nullptr;  // the solid preview
    bool CmdOK_Click();
    bool cmdSave_Click();
    void DrawSolidPreview();

private:
    void toModel();
    void fromModel();  // check states and enabling
    void textsFromModel();
    bool apply(bool save);
    PlotParDialogModel model_;
    PreviewBeam beam_;
    bool busy_ = true;
};

class FrmLegend : public QDialog {
public:
    explicit FrmLegend(QWidget* parent = nullptr);
    LegendDialogModel& model() { return model_; }
    QComboBox* CboLegend = nullptr;
    std::array<QLineEdit*, 2> txtLegende{};
    QCheckBox* ChkLegend = nullptr;
    QPushButton *CmdOK = nullptr, *CmdSave = nullptr, *CmdCancel = nullptr, *cmdHelp = nullptr;
    bool CmdOK_Click();
    bool CmdSave_Click();

private:
    void show(int kind);
    void store(int i);
    LegendDialogModel model_;
};

class FrmScale : public QDialog {
public:
    explicit FrmScale(QWidget* parent = nullptr);
    ScaleDialogModel& model() { return model_; }
    std::array<QRadioButton*, 5> presets{};
    QRadioButton* OptAndere = nullptr;
    QLineEdit* txtScale = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;
    bool cmdOk_Click();

private:
    ScaleDialogModel model_;
};

class FrmBereiche : public QDialog {
public:
    explicit FrmBereiche(QWidget* parent = nullptr);
    RangeDialogModel& model() { return model_; }
    std::array<QLineEdit*, 6> txtBereich{};
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr, *cmdHelp = nullptr;
    bool CmdOK_Click();

private:
    RangeDialogModel model_;
};

class FrmAxis : public QDialog {
public:
    explicit FrmAxis(QWidget* parent = nullptr);
    AxisDialogModel& model() { return model_; }
    std::array<QLineEdit*, 9> boxes{};
    QGroupBox* fraZAxis = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr, *cmdHelp = nullptr;
    bool CmdOK_Click();

private:
    AxisDialogModel model_;
};

// The print window: prints the recorded graphic on its first showing and
// closes itself. A failed print is reported, never shown as success.
class FrmSendPage : public QDialog {
public:
    explicit FrmSendPage(QWidget* parent = nullptr);
    QLabel *LblFlashing = nullptr, *LblInfText = nullptr;
    QPushButton* CmdCancel = nullptr;
    bool printed() const { return printed_; }
    bool printNow();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool busy_ = false, printed_ = false;
};

// Replays the metafile once on one page of the printer, fitted into the
// margins. False with the reason when the device refused any step.
bool printMetafile(QPrinter* printer, gdi::HMETAFILE mf, float xmin, float xmax, float ymin, float ymax, double af,
                   const std::array<float, 5>& margin, const std::array<float, 5>& minMargin,
                   const std::string& docName, std::string& why);
// No printer installed and the printer not writing a file: it is pointed at a
// PDF file named after the project in the folder. True when it now prints.
bool usePdfWhenNoPrinter(QPrinter& printer, const std::string& folder, const std::string& project);

bool showFrmPlotPar(QWidget* parent);
bool showFrmLegend(QWidget* parent);
bool showFrmScale(QWidget* parent);
bool showFrmBereiche(QWidget* parent);
bool showFrmAxis(QWidget* parent);
bool showFrmSendPage(QWidget* parent);

}  // namespace graphics::page
