#pragma once
// The view-angle dialog: the angles about x, y and z with up-down steps of 5
// degrees and a live preview of the turned FE nets in a panel that can be
// folded away. OK validates and writes the drawing layer's view angles.
#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "analysis/services/vorna_enums.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace graphics {

// One net of the preview: local node coordinates and elements (from 1) and
// the slab's own system.
struct RotationPreviewNet {
    std::vector<float> XGriD, YGriD;
    std::vector<FElementType> FElement;
    float Xo = 0, yo = 0, Beta = 0;
    bool netLines = true;       // the FE net's lines besides its border
    std::vector<bool> visible;  // per node (from 1) inside the drawing range; empty: every node
};
// Where the preview takes the nets of the loaded projects from (none: empty panel).
void setRotationPreviewSource(std::function<std::vector<RotationPreviewNet>()> source);
// Declares the preview source in the hook registry.
void declareSolidsGuiHooks();

class FrmRotation : public QDialog {
    Q_OBJECT
public:
    explicit FrmRotation(QWidget* parent = nullptr);
    ~FrmRotation() override;

    std::array<QLineEdit*, 3> Txtrotation{};
    std::array<QToolButton*, 3> UpDnrotationUp{}, UpDnrotationDown{};
    std::array<QLabel*, 3> Pnlrotation{};
    QGroupBox* Frame1 = nullptr;
    QWidget* Picture1 = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr, *cmdHelp = nullptr, *CmdMoreLess = nullptr;

    bool moreState() const { return moreState_; }
    int previewsDrawn() const { return previews_; }
    void CmdOK_Click();
    void CmdMoreLess_Click();
    void step(int index, bool up);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class RotationPreview;
    void paintPreview(QWidget* panel);
    bool moreState_ = true;
    bool busy_ = true;
    int previews_ = 0;
};

// Shows the dialog modally; true when confirmed with OK (angles applied).
bool showFrmRotation(QWidget* parent);

}  // namespace graphics
