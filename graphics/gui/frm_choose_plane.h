#pragma once
// The soil-plane dialog frmChoosePlane: the foundation, a level of the soil
// net, or a vertical plane along x or y at a distance from the origin.
#include <QDialog>

#include <functional>

#include <string>
#include <vector>

#include "graphics/core/plane_choice.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace graphics {

struct PlaneDialogInput {
    int kind = 1;                  // the graphic kind in the window's Tag
    std::string planeText;         // " في المسقط الأفقي" ...
    bool isolatedSlab = true;
    std::vector<float> zSoilNet;   // 1..nzSoilNet + 1
    int32_t nzSoilNet = 0;
    std::string programFolder;     // holds "PlaneEn.bmp"
};

class FrmChoosePlane : public QDialog {
    Q_OBJECT
public:
    // The load changes choice at once (a soil-only kind, a system of slabs).
    FrmChoosePlane(const PlaneDialogInput& in, PlaneChoice& choice, QWidget* parent = nullptr);
    ~FrmChoosePlane() override;

    QGroupBox* fraSelectItem = nullptr;
    QRadioButton* optSelectItem[4] = {};
    QComboBox* cmbSelectItem = nullptr;
    QLineEdit* txtPlane[3] = {};  // 1: y of the xz-plane, 2: x of the yz-plane
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LblUnit[3] = {};
    QLabel* lblDistanceFromOrigin = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdMoreLess = nullptr;
    QLabel* PctSubSoil = nullptr;
    QWidget* morePanel = nullptr;

    void optionClicked(int index);
    void CmdOK_Click();
    void CmdCancel_Click();
    void cmdHelp_Click();
    void CmdMoreLess_Click();
    bool moreState() const { return more_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlaneChoice& choice_;
    std::string caption_;
    QString shownPosition_[3];  // the distances as the dialog wrote them
    bool more_ = true;
};

// Shows the dialog modally; true when confirmed (the choice then holds the
// plane). A hook replaces the window (tests, batch runs).
bool ShowChoosePlane(QWidget* parent, const PlaneDialogInput& in, PlaneChoice& choice);
inline std::function<bool(const PlaneDialogInput&, PlaneChoice&)> ChoosePlaneHook;

}  // namespace graphics
