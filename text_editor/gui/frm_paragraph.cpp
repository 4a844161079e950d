/*
 * Shows and changes the indents, alignment and spacing of the current paragraph of a
 * RichEditControl. The owner calls setRichEdit before showing the dialog; it keeps the pointer
 * without owning it and fills the fields, turning twips into inches. OK runs apply, which checks
 * the five numbers, turns them back into twips and writes them to the same control. A refused
 * number keeps the dialog open.
 */
#include "text_editor/gui/frm_paragraph.h"
#include "common/ui/line_edit_input.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "text_editor/core/page_layout.h"
#include "text_editor/gui/rich_edit_control.h"

namespace texted {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// The list reads left, centre, right, justified, but right is code 2 and centre is code 3, so the
// two middle entries are swapped: position 1 gives 3.
const int kAlignCodes[4] = {1, 3, 2, 4};  // list position -> alignment code

// An inch is 1440 twips, so 720 shows as 0.5.
QString inches(long twips) { return QString::fromStdString(ClsKalder::NumberText(static_cast<float>(twips) / 1440.0)); }

}  // namespace

frmParagraph::frmParagraph(QWidget* owner) : QDialog(owner) {
    setWindowTitle(u("فقرة"));
    auto* indents = new QGroupBox(u("الاتجاه والمحاذ&اة (بالبوصة):"), this);
    auto* spacing = new QGroupBox(u("مساف&ة (بالبوصة):"), this);
    txtLeft = new QLineEdit(this);
    txtRight = new QLineEdit(this);
    txtFirstLine = new QLineEdit(this);
    cboAlignment = new QComboBox(this);
    txtBefore = new QLineEdit(this);
    txtAfter = new QLineEdit(this);
    cboType = new QComboBox(this);
    for (const char* t : {"يسار", "توسيط", "يمين", "مضبوطة"}) cboAlignment->addItem(u(t));
    for (const char* t : {"مفرد", "1.5 سطر", "مزدوج"}) cboType->addItem(u(t));
    auto* fi = new QFormLayout(indents);
    fi->addRow(u("ي&سار:"), txtLeft);
    fi->addRow(u("ي&مين:"), txtRight);
    fi->addRow(u("السطر ا&لأول:"), txtFirstLine);
    fi->addRow(u("محاذ&اة:"), cboAlignment);
    auto* fs = new QFormLayout(spacing);
    fs->addRow(u("قب&ل:"), txtBefore);
    fs->addRow(u("ب&عد:"), txtAfter);
    fs->addRow(u("تبا&عد الأسطر:"), cboType);
    cmdOK = new QPushButton(u("نعم"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(u("إلغاء الأمر"), this);
    cmdHelp = new QPushButton(u("&تعليمات"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(indents);
    left->addWidget(spacing);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(buttons);
    // accept runs only when apply took every value; otherwise the dialog stays for a correction.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (apply()) accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ClsKalderUi::ShowHelp(this, "7_2"); });
    ClsKalderUi::SetRightToLeft(this);
}

// Call this before the dialog is shown. With null the fields stay as they are and apply returns
// false.
void frmParagraph::setRichEdit(RichEditControl* edit) {
    edit_ = edit;
    if (!edit_) return;
    const int rule = edit_->LineSpacingRule();
    // Rules 0 to 2 are the list positions themselves; a higher rule has no entry and shows as no
    // choice.
    cboType->setCurrentIndex(rule <= 2 ? rule : -1);
    long first = 0, l = 0, r = 0;
    edit_->GetIndents(first, l, r);
    txtFirstLine->setText(inches(first));
    txtLeft->setText(inches(l));
    txtRight->setText(inches(r));
    const int code = edit_->ParagraphAlignment();
    // Searches the table for the position of the code: code 2 is found at position 2, code 3 at
    // position 1.
    for (int i = 0; i < 4; ++i)
        if (kAlignCodes[i] == code) cboAlignment->setCurrentIndex(i);
    long before = 0, after = 0;
    edit_->GetSpacing(before, after);
    txtAfter->setText(inches(after));
    txtBefore->setText(inches(before));
}

bool frmParagraph::apply() {
    if (!edit_) return false;
    edit_->SetLineSpacingRule(cboType->currentIndex());
    const std::string title = windowTitle().toStdString();
    // a hanging first line may reach back to the left indent, no further
    LineEditInput left(txtLeft);
    // With a left indent of 0.5 the lowest first-line value is -0.5. A negative left indent counts
    // as 0 here and meets its own lower bound of 0 in the loop.
    const double leftValue = ClsKalder::CSngPrivate(left.text());
    struct Box {
        QLineEdit* edit;
        double min;
    } boxes[5] = {{txtFirstLine, -std::max(0.0, leftValue)}, {txtLeft, 0}, {txtRight, 0}, {txtAfter, 0}, {txtBefore, 0}};
    for (const Box& b : boxes) {
        LineEditInput input(b.edit);
        // InputType answers true for a value it refuses, so the first bad field ends the check and
        // no indent or spacing is written.
        if (ClsKalder::InputType(input, InputTypeMode::InputSingle, 100, b.min, title)) return false;
    }
    // Inches go back to whole twips, so 0.25 becomes 360.
    auto twips = [](QLineEdit* e) { return roundEven(ClsKalder::CSngPrivate(e->text().toStdString()) * 1440.0); };
    edit_->SetIndents(twips(txtFirstLine), twips(txtLeft), twips(txtRight));
    // No choice in the list is index -1, which must not reach the table; the paragraph then keeps
    // its alignment.
    if (cboAlignment->currentIndex() >= 0) edit_->setParagraphAlignment(kAlignCodes[cboAlignment->currentIndex()]);
    edit_->SetSpacing(twips(txtBefore), twips(txtAfter));
    return true;
}

}  // namespace texted
