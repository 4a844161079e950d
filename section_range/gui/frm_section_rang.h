#pragma once
// The section range dialog: the four coordinates of a section kind, OK,
// cancel, help, the mouse button and the net preview with the section line.
#include <QDialog>
#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "section_range/core/cls_section_lib.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace section_range {

class NetPreview;

// Line settings of the preview: the section program's items 1..5 (grid, page
// border, title block, axes, section location) and the net's items 1..3
// (slab border, elements, reference points and lines); colour index, pen
// style + 1, width in millimetres.
struct PreviewLineSettings {
    std::vector<int32_t> Colour, Style;
    std::vector<float> Thickness;
    std::vector<int32_t> NetColour, NetStyle;
    std::vector<float> NetThickness;
};
// The net's box in metres (rotated view) with its margins.
struct NetExtentBox {
    float XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};
// The logical window of the preview.
struct PreviewWindowBox {
    int32_t WindowExtX = 0, WindowExtY = 0, WindowOrgX = 0, WindowOrgY = 0;
};

class FrmSectionRang : public QDialog {
    Q_OBJECT
public:
    explicit FrmSectionRang(RangeDialogData& data, QWidget* parent = nullptr);
    ~FrmSectionRang() override;
    // 1 OK, 2 mouse button, 0 cancel.
    int outcome() const { return outcome_; }
    void texts(std::string (&out)[4]) const;
    void setText(int box, const std::string& t);
    void clickOK();
    void clickCancel();
    void clickByMouse();
    void clickHelp();
    void clickMoreLess();
    bool previewShown() const;
    void setPreviewShown(bool shown);
    // Enter reaching a text box: the preview redraws and the focus moves on.
    void enterInBox(int box);
    QWidget* box(int i) const;
    QWidget* okButton() const;

    // The net preview: redraws into the picture (nothing while hidden or busy).
    void RefreshPreview();
    // Net and section line into ClsKalGraphic::TargetDevice_hDC.
    void DrawGrid();
    const PreviewLineSettings& previewLines() const { return lines_; }
    int32_t linePen(int i) const { return LinePens[i]; }
    const NetExtentBox& netExtent() const { return netExtent_; }
    const PreviewWindowBox& previewWindow() const { return window_; }
    // The picture as last drawn, and its size in pixels.
    QImage previewImage() const;
    bool busy() const { return busy_; }
    // Tests drive the modal dialog through this hook (called when it shows).
    static inline std::function<void(FrmSectionRang&)> OnShow;

protected:
    void showEvent(QShowEvent* e) override;
    // Escape presses "By Mouse" when it is shown and does nothing when it is hidden.
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The common input check of every box, with its message; false at the first refused box.
    bool validate();
    // The common input check of one box, with its message.
    bool validateBox(int i);
    // Every box holds a number (no message): a partial entry such as "-" or
    // "1e" is left alone while it is typed.
    bool allNumbers() const;
    bool eventFilter(QObject* o, QEvent* e) override;
    void updatePreview();
    void CreateLinePens();
    void DetermineNetExtents();
    RangeDialogData& data_;
    // The listed records of the host's net; the others stay empty.
    std::vector<FElementType> net_;
    PreviewLineSettings lines_;
    int32_t LinePens[9] = {};
    NetExtentBox netExtent_;
    PreviewWindowBox window_;
    bool busy_ = true;
    bool moreState_ = true;
    QGroupBox* fraSection_;
    QGroupBox* frame1_;
    QLabel* labels_[4];
    QLineEdit* boxes_[4];
    QLabel* units_[4];
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdHelp_;
    QPushButton* cmdByMouse_;
    QPushButton* cmdMoreLess_;
    NetPreview* preview_;
    int outcome_ = 0;
    bool shownOnce_ = false;
    bool checking_ = false;
};

// The library's hooks in the registry.
void declareSectionRangeHooks();
// Installs the dialog behind ClsSectionLib::DialogHook.
void installSectionRangeDialog(QWidget* parent = nullptr);

}  // namespace section_range
