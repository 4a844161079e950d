/*
 * Builds a modal dialog from a layout description, lets the user edit one list of string values,
 * and replaces them only after they pass a check. The constructor gets captions, fields and
 * picture from InputData::MakeLayout and lays out one row per field; confirm() collects the texts
 * and lets InputData::Confirm decide whether the dialog may close. The outcome leaves by two
 * routes: the new values through values(), and success through the shared flag
 * ClsKalder::chooseControl. InstallInputDataDialog puts this whole sequence behind
 * ShowInputDataHook.
 */
#include "data_editor/tables/gui/frm_input_data.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/splash/frm_splash.h"
#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "data_editor/core/global_data.h"

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }
// The program's title names its per-user settings.
std::string appTitle() { return ss(QCoreApplication::applicationName()); }

// A combo box seen as a checked control.
class ComboValue : public KalderInputControl {
public:
    explicit ComboValue(QComboBox* c) : c_(c) {}
    // No selection reads as an empty text, so confirm() can pass it to the same check as an empty
    // box.
    std::string text() const override { return c_->currentIndex() < 0 ? std::string() : ss(c_->currentText()); }
    bool setFocus() override {
        c_->setFocus();
        return true;
    }

private:
    QComboBox* c_;
};

}  // namespace

FrmInputData::FrmInputData(int inputKind, int dataKind, const std::vector<std::string>& values, QWidget* parent)
    : QDialog(parent), kind_(inputKind), dataKind_(dataKind), values_(values) {
    setObjectName("FrmInputData");
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Cleared before anything is shown, so that every way of leaving other than a successful
    // confirm() reads as a cancel.
    ClsKalder::chooseControl = false;
    const std::string section = std::to_string(inputKind);
    const std::string state = ClsKalder::GetPrivateSettingText(appTitle(), section, "More State", "True");
    // Stored per input kind. Anything but exactly "False" or "0" counts as expanded.
    more_ = state != "False" && state != "0";

    layout_ = InputData::MakeLayout(inputKind, dataKind, static_cast<int>(values.size()));
    setWindowTitle(qs(layout_.caption));
    auto* main = new QVBoxLayout(this);
    FraInputData = new QGroupBox(qs(layout_.frameCaption), this);
    auto* grid = new QGridLayout(FraInputData);
    main->addWidget(FraInputData);
    const int n = static_cast<int>(layout_.fields.size());
    // With a choice list, the combo box stands in for the first field only; later fields keep
    // their line edits.
    const bool choices = !layout_.fixedChoices.empty() || (n > 0 && layout_.fields[0].type == 1);
    for (int i = 0; i < n; ++i) {
        const auto& fd = layout_.fields[i];
        auto* label = new QLabel(qs(fd.label), FraInputData);
        auto* box = new QLineEdit(FraInputData);
        auto* unit = new QLabel(qs(fd.unit), FraInputData);
        label->setObjectName(QString("LblInputData%1").arg(i));
        box->setObjectName(QString("TxtInputData%1").arg(i));
        unit->setObjectName(QString("LblInputUnit%1").arg(i));
        // numbers in 9 characters, or the whole value shown (0.1 cm is "0.03937008" in), so an
        // unchanged value is never cut; a text field holds its whole words ("الوزن الذاتي", "حمل الجليد")
        const bool text = fd.type == static_cast<int>(InputTypeMode::InputString);
        // values may be shorter than the field list; missing entries are displayed from an empty
        // string.
        const QString shown = qs(InputData::DisplayText(fd, i < static_cast<int>(values.size()) ? values[i] : "", dataKind));
        // Has to come before setText, which cuts to the maximum length: a 10-character number
        // raises the limit to 10, while a 4-character one still leaves room for 9.
        box->setMaxLength(text ? std::max<int>(40, shown.size()) : std::max<int>(9, shown.size()));
        if (!text) box->setLayoutDirection(Qt::LeftToRight);  // numbers read left to right
        box->setFixedWidth(text ? 160 : 110);
        box->setEnabled(fd.enabled);
        box->setText(shown);
        box->installEventFilter(this);
        unit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, i, 0);
        grid->addWidget(unit, i, 1);
        grid->addWidget(box, i, 2);
        // The three vectors share their index with layout_.fields, and confirm() relies on it to
        // find the box of a failed field.
        LblInputData.push_back(label);
        TxtInputData.push_back(box);
        LblInputUnit.push_back(unit);
    }
    grid->setColumnStretch(0, 1);
    CmbInputData = new QComboBox(FraInputData);
    CmbInputData->setObjectName("CmbInputData");
    CmbInputData->hide();
    if (choices && n > 0) {
        if (!layout_.fixedChoices.empty()) {
            for (const auto& c : layout_.fixedChoices) CmbInputData->addItem(qs(c));
        } else {
            // Both ends are included: min 1 and max 4 give the items 1, 2, 3 and 4.
            for (int v = static_cast<int>(layout_.fields[0].min); v <= static_cast<int>(layout_.fields[0].max); ++v)
                CmbInputData->addItem(QString::number(v));
        }
        // findText gives -1 when the value is not in the list, which leaves the combo box without
        // a selection.
        CmbInputData->setCurrentIndex(CmbInputData->findText(qs(values.empty() ? "" : values[0])));
        grid->addWidget(CmbInputData, 0, 2);
        // The box is hidden but stays in TxtInputData, so the indexes of the other fields don't
        // shift. confirm() tells which control is in use from the combo box's isHidden().
        TxtInputData[0]->hide();
        CmbInputData->show();
    }

    auto* buttons = new QHBoxLayout;
    CmdOK = new QPushButton(qs("&" + std::string("نعم")), this);
    CmdCancel = new QPushButton(qs("&" + std::string("إلغاء الأمر")), this);
    cmdHelp = new QPushButton(qs("&" + std::string("تعليمات")), this);
    CmdMoreLess = new QPushButton(this);
    for (auto* b : {CmdOK, CmdCancel, cmdHelp, CmdMoreLess}) {
        // Buttons in a QDialog are auto-default, so Enter in a box could press one of them; with
        // this off, eventFilter can use Enter to move between boxes.
        b->setAutoDefault(false);
        b->installEventFilter(this);  // Enter presses the button that has the focus
        buttons->addWidget(b);
    }
    CmdOK->setObjectName("CmdOK");
    CmdCancel->setObjectName("CmdCancel");
    main->addLayout(buttons);
    PctInput = new QLabel(this);
    PctInput->setObjectName("PctInput");
    PctInput->setAlignment(Qt::AlignCenter);
    main->addWidget(PctInput);
    if (!layout_.picture.empty()) {
        ClsKalder::TextInf = layout_.caption;
        GetPictureFromFile(PctInput, ss(QCoreApplication::applicationDirPath()) + "/" + layout_.picture);
        ClsKalderUi::ChangeMoreState(this, PctInput, more_);
        // The caption names what the next click does, not the present state.
        CmdMoreLess->setText(qs(more_ ? "<< " + std::string("أقل") : std::string("أكثر") + " >>"));
    } else {
        CmdMoreLess->hide();
        PctInput->hide();
    }
    connect(CmdOK, &QPushButton::clicked, this, &FrmInputData::confirm);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdMoreLess, &QPushButton::clicked, this, &FrmInputData::toggleMore);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (!layout_.helpTopic.empty()) {
            ClsKalder::ShowHelp(layout_.helpTopic);
        } else {
            // HelpMsg gets only the caption as argument, so the text is put in the shared HelpText
            // first.
            ClsKalder::HelpText = layout_.helpText;
            ClsKalder::HelpMsg(layout_.caption);
        }
    });
}

void FrmInputData::toggleMore() {
    more_ = !more_;
    ClsKalderUi::ChangeMoreState(this, PctInput, more_);
    CmdMoreLess->setText(qs(more_ ? "<< " + std::string("أقل") : std::string("أكثر") + " >>"));
}

// On failure the dialog stays open and values_ keeps its old contents, because the results go to a
// separate list first. A failed index of -1 means there is no field to send the focus to.
void FrmInputData::confirm() {
    std::vector<std::string> texts;
    for (size_t i = 0; i < TxtInputData.size(); ++i) {
        if (i == 0 && !CmbInputData->isHidden()) {
            texts.push_back(ComboValue(CmbInputData).text());
        } else {
            texts.push_back(ss(TxtInputData[i]->text()));
        }
    }
    std::vector<std::string> out;
    int failed = -1;
    if (!InputData::Confirm(layout_, dataKind_, texts, out, failed, values_)) {
        if (failed == 0 && !CmbInputData->isHidden()) {
            CmbInputData->setFocus();
        } else if (failed >= 0) {
            TxtInputData[failed]->setFocus();
            TxtInputData[failed]->selectAll();
        }
        return;
    }
    values_ = out;
    // Set on every successful confirm, even when the values come out the same as before.
    GLOBAL::NetChanged = true;
    ClsKalder::chooseControl = true;
    // accept() ends exec(), and the hook then reads the flag and the values, so both are set
    // before it.
    accept();
}

// OK, Cancel and closing the window all pass through here, so the picture state is remembered even
// when the edit is dropped.
void FrmInputData::done(int r) {
    ClsKalder::SavePrivateSetting(appTitle(), std::to_string(kind_), "More State",
                                  KalderVariant(std::string(more_ ? "True" : "False")));
    QDialog::done(r);
}

bool FrmInputData::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // no button is the default one, so Enter on a button would do nothing
            if (auto* b = qobject_cast<QPushButton*>(watched)) {
                if (b->isEnabled()) b->click();
                return true;
            }
            for (size_t i = 0; i < TxtInputData.size(); ++i)
                if (TxtInputData[i] == watched) {
                    // With three enabled boxes, Enter goes from 0 to 1 to 2 and then to OK. A
                    // disabled or hidden next box sends the focus straight to OK; later boxes
                    // aren't tried.
                    if (i + 1 < TxtInputData.size() && TxtInputData[i + 1]->isEnabled() && TxtInputData[i + 1]->isVisible())
                        TxtInputData[i + 1]->setFocus();
                    else
                        CmdOK->setFocus();
                    return true;
                }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void InputData::InstallInputDataDialog() {
    // DataKind is read at each call, not at installation. The caller's values are overwritten only
    // on success; on a cancel they stay untouched and the hook returns false.
    ShowInputDataHook = [](int kind, std::vector<std::string>& values) {
        FrmInputData form(kind, DataKind, values, QApplication::activeWindow());
        form.exec();
        if (!ClsKalder::chooseControl) return false;
        values = form.values();
        return true;
    };
}
