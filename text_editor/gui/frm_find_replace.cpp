/*
 * Builds the modeless find and replace dialog in code and holds its choices between searches. It
 * searches nothing itself: the buttons emit DoFind or DoReplace with the texts as they stand at
 * the click, and texts worth remembering come back through AddFindHistory and AddReplaceHistory,
 * which rebuild the drop-down lists. One mode number decides whether the replace widgets show.
 * Cancelling and closing both only hide the dialog, so one object serves the whole life of its
 * owner.
 */
#include "text_editor/gui/frm_find_replace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

#include "common/ui/kalder_ui.h"

namespace texted {

namespace {
QString u(const char* t) { return QString::fromUtf8(t); }
}

frmFindReplace::frmFindReplace(QWidget* owner) : QDialog(owner) {
    setWindowTitle(u("بحث واستبدال"));
    setModal(false);
    lblFindWhat = new QLabel(u("البح&ث عن:"), this);
    cboFindWhat = new QComboBox(this);
    cboFindWhat->setEditable(true);
    lblFindWhat->setBuddy(cboFindWhat);
    lblReplace = new QLabel(u("ا&ستبدال بـ:"), this);
    cboReplaceWith = new QComboBox(this);
    cboReplaceWith->setEditable(true);
    lblReplace->setBuddy(cboReplaceWith);
    const char* options[3] = {"م&طابقة حالة الأحرف", "بحث عن الكل&مة بالكامل فقط", "بحث &عن الاختيار فقط"};
    for (int i = 0; i < 3; ++i) {
        chkOption[i] = new QCheckBox(u(options[i]), this);
        // The index is copied into the handler and fixes which flag a box drives: 0 match case, 1
        // whole word, 2 selection only. The captions above must stay in that order.
        connect(chkOption[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (i == 0) MatchCase = on;
            else if (i == 1) WholeWord = on;
            else SelectionOnly = on;
        });
    }
    cmdFindNext = new QPushButton(u("بحث عن التال&ي"), this);
    cmdFindNext->setDefault(true);
    cmdCancel = new QPushButton(u("إلغاء الأمر"), this);
    cmdReplace = new QPushButton(this);
    cmdReplaceAll = new QPushButton(u("استبدال ال&كل"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(lblFindWhat, 0, 0);
    grid->addWidget(cboFindWhat, 0, 1);
    grid->addWidget(lblReplace, 1, 0);
    grid->addWidget(cboReplaceWith, 1, 1);
    for (int i = 0; i < 3; ++i) grid->addWidget(chkOption[i], 2 + i, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdFindNext, cmdCancel, cmdReplace, cmdReplaceAll}) {
        // room for the joined word whatever the access-key drawing
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text().remove('&')) + 32);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addLayout(grid, 1);
    top->addLayout(buttons);

    connect(cmdFindNext, &QPushButton::clicked, this, [this] {
        emit DoFind(cboFindWhat->currentText(), optionsWord(), true, SelectionOnly);
    });
    connect(cmdReplace, &QPushButton::clicked, this, [this] {
        // In find mode the first click replaces nothing and only unfolds the replace row; the next
        // click, now in mode 1, emits DoReplace.
        if (mode_ == 0) {
            setMode(1);
            return;
        }
        emit DoReplace(cboFindWhat->currentText(), cboReplaceWith->currentText(), optionsWord(), true, SelectionOnly,
                       false);
    });
    connect(cmdReplaceAll, &QPushButton::clicked, this, [this] {
        emit DoReplace(cboFindWhat->currentText(), cboReplaceWith->currentText(), optionsWord(), true, SelectionOnly,
                       true);
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::hide);
    // the lists hold what was found: Enter runs the search, it adds nothing
    cboFindWhat->setInsertPolicy(QComboBox::NoInsert);
    cboReplaceWith->setInsertPolicy(QComboBox::NoInsert);
    // the texts, then the buttons, then the options
    QWidget* order[] = {cboFindWhat, cboReplaceWith, cmdFindNext, cmdCancel, cmdReplace,
                        cmdReplaceAll, chkOption[0], chkOption[1], chkOption[2]};
    // Nine widgets make eight pairs, each linking a widget to the one after it, hence the bound of
    // i + 1.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    ClsKalderUi::SetRightToLeft(this);
    // Must come after the widgets exist: it gives cmdReplace its first caption and hides the
    // replace row.
    setMode(0);
}

void frmFindReplace::setMode(int eMode) {
    mode_ = eMode;
    cmdReplace->setText(eMode != 0 ? u("اس&تبدال") : u("...اس&تبدال"));
    lblReplace->setVisible(eMode == 1);
    cboReplaceWith->setVisible(eMode == 1);
    cmdReplaceAll->setVisible(eMode == 1);
}

// Clearing and refilling an editable box also changes its edit line, so the typed text is saved
// first and put back last. History items count from 1.
void frmFindReplace::refill(QComboBox* box, const TextHistory& history) {
    const QString current = box->currentText();
    box->clear();
    for (int i = 1; i <= history.count(); ++i) box->addItem(history.item(i));
    box->setCurrentText(current);
}

void frmFindReplace::AddFindHistory(const QString& text) {
    find_.add(text);
    refill(cboFindWhat, find_);
}

void frmFindReplace::AddReplaceHistory(const QString& text) {
    replace_.add(text);
    refill(cboReplaceWith, replace_);
}

void frmFindReplace::setFindWhat(const QString& text) { cboFindWhat->setCurrentText(text); }
void frmFindReplace::setReplaceWith(const QString& text) { cboReplaceWith->setCurrentText(text); }

// setChecked emits toggled only when a box changes, so the flags are also set directly and are
// right even when no signal comes.
void frmFindReplace::setOptions(bool matchCase, bool wholeWord, bool selectionOnly) {
    chkOption[0]->setChecked(matchCase);
    chkOption[1]->setChecked(wholeWord);
    chkOption[2]->setChecked(selectionOnly);
    MatchCase = matchCase;
    WholeWord = wholeWord;
    SelectionOnly = selectionOnly;
}

// The close request is refused and the dialog hidden instead, which keeps the object, its texts
// and its options for the next show.
void frmFindReplace::closeEvent(QCloseEvent* event) {
    // closing only hides: the histories stay
    event->ignore();
    hide();
}

}  // namespace texted
