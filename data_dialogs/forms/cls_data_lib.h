#pragma once
// ClsDataLib: the eight members the data editor calls, each opening one modal
// form over the headless models of data_dialogs/core. True when cancelled.
#include <QDialog>
#include <functional>
#include <string>

#include "data_dialogs/core/method_wizard.h"
#include "data_dialogs/core/pile_groups.h"
#include "data_dialogs/core/small_dialogs.h"

class QLineEdit;
class QLabel;
class QGridLayout;
class QVBoxLayout;
class QStackedWidget;
class QButtonGroup;
class QListWidget;
class QCheckBox;
class QTableWidget;
class QGroupBox;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QKeyEvent;

namespace datalib {

// Runs a dialog modally; tests replace it to drive the dialog without waiting.
using ModalRunner = std::function<int(QDialog&)>;
void setModalRunner(ModalRunner runner);  // empty: QDialog::exec
int runModal(QDialog& dialog);

class ClsDataLib {
public:
    bool AddTorLSection(float& SngJ_Ers, float& SngI_Ers, float& Sngh_Ers, float& Sngb_w,
                        const std::string& StrUnit_Length1Symb, double dblUnit_Length1Factor,
                        const std::string& StrFormatDim, const std::string& StrUnit_m4Symb, double dblUnit_m4Factor);
    bool LoadingFormula(float& SngFactorLoad, float& SngFactorCoord, float& SngDeltaLoad, float& SngDeltaXCoord,
                        float& SngDeltaYCoord, const std::string& FormulaHeadGrid,
                        const std::string& StrUnit_Length1Symb, const std::string& StrUnit_ForceSymb);
    bool GetFoundationDepth(int NG, float& SngTk, float& SngTf, std::string& StrTypeOfFoundationDepth,
                            const std::string& StrUnit_Length1Symb, double dblUnit_Length1Factor,
                            const std::string& StrFormatDim);
    bool GetDistributingColumnLoad(bool& BlnDistributingColumnLoad);
    bool GetUnitWeight(const std::string& MatrialUnitWeight, float& SngGB, const std::string& StrUnit_kNm3Symb,
                       double dblUnit_kNm3Factor);
    bool GetPileMaterial(float& SngGP, float& SngEP, const std::string& StrUnit_kNm3Symb, double dblUnit_kNm3Factor,
                         const std::string& StrUnit_kNm2Symb, double dblUnit_kNm2Factor);
    bool GetPileGroups(const std::string& StrTitelUe1, const std::string& StrTitelUe2,
                       const std::string& StrProjectData, int BlnMaxPileGroupExist, PileGroupArrays& groups,
                       const PileUnits& units);
    bool ShowMethodWizard(std::string& Proda1, std::string& DataDir1, bool& IsolatedSlab1, int32_t& Isym,
                          int32_t& Shws, std::array<int16_t, 13>& flags);
};

// ---- the forms (kept small: they copy boxes into the models and back) ----

// A form with OK, Cancel and Help; OK runs accept_ and closes when it returns true.
class DataForm : public QDialog {
    Q_OBJECT
public:
    DataForm(const QString& caption, QWidget* parent = nullptr);
    QLineEdit* addBox(const QString& name, const QString& label, const QString& unit, const std::string& text,
                      int maxLength = 0);
    // A box showing a stored value: a text longer than the box is shown rounded to fit.
    QLineEdit* addBox(const QString& name, const QString& label, const QString& unit, kalder::ValueBox& value,
                      int maxLength = 0);
    std::function<bool()> accept_;
    std::string helpTopic;
    std::string helpText;
    // The explanatory picture (program folder + picture) with the More/Less
    // button; its state is kept per user under section.
    void addMoreLess(const std::string& section, const std::string& picture);
    bool moreState() const { return more_; }
    void done(int r) override;
    // Enter in box moves the focus to what next gives (a null: on along the focus chain).
    void setEnterChain(QLineEdit* box, std::function<QWidget*()> next);
    // A box of addBox is enabled or disabled together with its caption and unit labels.
    void setBoxEnabled(QLineEdit* box, bool enabled);
    bool escapeOpensHelp = false;  // Esc opens the help instead of cancelling
    QGridLayout* grid_;
    QVBoxLayout* main_;
    int row_ = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QObject* enterChain_ = nullptr;  // the filter of the boxes' Enter
    QPushButton* help_ = nullptr;
    std::string moreSection_;
    bool more_ = true;
    QLabel* picture_ = nullptr;
};

class FrmWizard : public QDialog {
    Q_OBJECT
public:
    explicit FrmWizard(MethodWizard& model, QWidget* parent = nullptr);
    MethodWizard& model;
    void refresh();

protected:
    // F1 anywhere on the form opens the help as the Help button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildPages();
    QStackedWidget* pages_;
    QButtonGroup *types_, *methods_, *sources_, *symmetry_;
    QListWidget* options_;
    QCheckBox* selectAll_;
    QTableWidget* slabs_;
    QPushButton *back_, *next_, *save_, *saveAs_, *remove_;
    QGroupBox* sourceFrame_;
    bool updating_ = false;
};

class FrmPileGroups : public QDialog {
    Q_OBJECT
public:
    explicit FrmPileGroups(PileGroupsEditor& editor, QWidget* parent = nullptr);
    PileGroupsEditor& editor;
    int currentGroup = 1, currentLayer = 1;
    void showPage();
    void storePage();
    QLineEdit* box(const char* name) const;

private:
    QScrollBar *groupNo_, *layerNo_;
    std::function<void()> modes_;  // enables the boxes by the modes shown
    bool showing_ = false;
    QGroupBox *groupFrame_, *layerFrame_;
};

}  // namespace datalib
