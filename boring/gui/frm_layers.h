#pragma once
// The boring and layer dialog: the window over FrmLayersModel. Every edit goes to
// the working copy; OK writes it into the data set, Cancel drops it.
#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "boring/dialogs/frm_layers_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vornaboring {

class FrmLayers : public QDialog {
    Q_OBJECT
public:
    // data: the data set that OK rewrites; dataDir and proda start the file choice.
    FrmLayers(kalfiles::BoringData& data, DialogUnits units, std::string dataDir, std::string proda,
              QWidget* parent = nullptr);

    FrmLayersModel& model() { return model_; }
    // The boring file chosen for an insertion (tests replace the open dialog).
    static inline std::function<std::optional<std::string>(QWidget* owner, const std::string& dataDir)>
        ChooseFileHook;

    QGroupBox* fraBorings = nullptr;
    QGroupBox* fraSoilLayers = nullptr;
    QGroupBox* fraInsirtBoring = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3D2 = nullptr;
    QScrollBar* HSbSec = nullptr;
    QScrollBar* VSbSec = nullptr;
    QLineEdit* txtBPN = nullptr;
    QLineEdit* txtXBP = nullptr;
    QLineEdit* txtYBP = nullptr;
    QLineEdit* txtDepth = nullptr;
    std::array<QLineEdit*, 6> txtText{};
    QComboBox* cmbDefiningSoilProperties = nullptr;
    std::array<QComboBox*, 5> cmbSoilSymble{};
    QLabel* LblShortTxt = nullptr;
    QLabel* lblEsCcE = nullptr;
    QLabel* lblWsCrW = nullptr;
    QLabel* lblNue = nullptr;
    QLabel* lblUnitkNm2_1 = nullptr;
    QLabel* lblUnitkNm2_2 = nullptr;
    QLabel* lblUnit_ = nullptr;
    QCheckBox* chkfromFile = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdInsertBoring = nullptr;
    QPushButton* cmdCopyBoring = nullptr;
    QPushButton* cmdDeleteBoring = nullptr;
    QPushButton* cmdInsertLayer = nullptr;
    QPushButton* CmdCopyLayer = nullptr;
    QPushButton* cmdDeleteLayer = nullptr;

    void cmdOK_Click();
    void CmdCancel_Click();
    // The dialog for one boring and layer reduced to one panel: 0 the soil
    // symbols, 1 the layer depth, 2 the soil properties.
    enum Panel { SymbolsPanel = 0, DepthPanel = 1, PropertiesPanel = 2 };
    void ShowPanel(Panel panel, int boring, int layer);
    void cmdInsertBoring_Click();

    // Esc, the window's close button and Cancel alike: nothing is taken over.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void sync();                 // model -> widgets
    void fieldsToModel();        // widgets -> model fields
    void run(const std::function<void()>& command);
    QLineEdit* fieldByName(const std::string& name) const;

    kalfiles::BoringData& data_;
    FrmLayersModel model_;
    std::string dataDir_, proda_;
    bool syncing_ = false;
};

}  // namespace vornaboring
