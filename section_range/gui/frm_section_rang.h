#pragma once
// The section range dialog: the four coordinates of a section kind, OK,
// cancel, help, the mouse button and the net preview with the section line.
#include <QDialog>
#include <functional>
#include <string>

#include "section_range/core/cls_section_lib.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace section_range {

class NetPreview;

class FrmSectionRang : public QDialog {
    Q_OBJECT
public:
    explicit FrmSectionRang(RangeDialogData& data, QWidget* parent = nullptr);
    // 1 OK, 2 mouse button, 0 cancel.
    int outcome() const { return outcome_; }
    void texts(std::string (&out)[4]) const;
    void setText(int box, const std::string& t);
    void clickOK();
    void clickCancel();
    void clickByMouse();
    bool previewShown() const;
    void setPreviewShown(bool shown);
    // Tests drive the modal dialog through this hook (called when it shows).
    static inline std::function<void(FrmSectionRang&)> OnShow;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool validate();
    void updatePreview();
    RangeDialogData& data_;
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
};

// The library's hooks in the registry.
void declareSectionRangeHooks();
// Installs the dialog behind ClsSectionLib::DialogHook.
void installSectionRangeDialog(QWidget* parent = nullptr);

}  // namespace section_range
