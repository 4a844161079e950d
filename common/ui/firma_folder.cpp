// The office-name dialog, the folder picker, centring and the installation
// of the window hooks of the services object.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/core/settings_files.h"
#include "common/ui/focused_button_enter.h"
#include "common/ui/kalder_ui.h"
#include "platform/qt/qt_program_start.h"

namespace {

// Enter in a line moves the focus on and is swallowed.
class EnterMovesFocus : public QObject {
public:
    // The filter becomes a child of parent, so the dialog passed here deletes it and the callers
    // can drop the pointer that new returns. Installing it on from lets eventFilter see a key
    // before the widget itself does.
    EnterMovesFocus(QObject* parent, QWidget* from, QWidget* to) : QObject(parent), from_(from), to_(to) {
        from->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == from_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The tab reason makes a QLineEdit select its whole text on arrival, so typing
                // replaces the old line. Returning true below ends the key press here; from_ does
                // not see it and it does not travel on to the dialog.
                to_->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    QWidget* from_;
    QWidget* to_;
};

}  // namespace

// Both strings go in and out: they fill the two lines at the start and are overwritten only after
// Save. Cancel, Escape and the close box return false and leave them as they were.
bool ClsKalderUi::ShowFirmaDialog(std::string& Firma1, std::string& Firma2) {
    QDialog dlg(QApplication::activeWindow());
    dlg.setObjectName("frmFirma");
    dlg.setWindowTitle(QString::fromUtf8("بيانات المكتب"));
    dlg.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
    auto* frame = new QGroupBox(QString::fromUtf8("بيانات المكتب:"), &dlg);
    frame->setObjectName("FraParData");
    auto* lbl1 = new QLabel(QString::fromUtf8("1. سطر"), frame);
    lbl1->setObjectName("Panel3D2");
    auto* lbl2 = new QLabel(QString::fromUtf8("2. سطر"), frame);
    lbl2->setObjectName("Panel3D3");
    auto* txt1 = new QLineEdit(frame);
    txt1->setObjectName("txtFirma1");
    auto* txt2 = new QLineEdit(frame);
    txt2->setObjectName("txtFirma2");
    for (QLineEdit* t : {txt1, txt2}) {
        // The limit also applies to the setText calls below: a longer text is cut to it and
        // counted in UTF-16 units, not in the bytes of the std::string.
        t->setMaxLength(static_cast<int>(kalder::kOfficeLineLimit));
        t->setMinimumWidth(360);
    }
    txt1->setText(QString::fromStdString(Firma1));
    txt2->setText(QString::fromStdString(Firma2));
    auto* save = new QPushButton(QString::fromUtf8("&حفظ"), &dlg);
    save->setObjectName("cmdSave");
    auto* cancel = new QPushButton(QString::fromUtf8("&إلغاء الأمر"), &dlg);
    cancel->setObjectName("CmdCancel");
    auto* helpButton = new QPushButton(QString::fromUtf8("&تعليمات"), &dlg);
    helpButton->setObjectName("cmdHelp");
    for (QPushButton* b : {save, cancel, helpButton}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line
        // could then click one of them. With this off, Enter acts on a button only through the
        // filter installed next, while that button has the focus.
        b->setAutoDefault(false);
        kalui::enterClicksWhenFocused(b);
    }
    // Enter in the first line goes to the second, Enter there goes to Save, and a third Enter
    // clicks Save.
    new EnterMovesFocus(&dlg, txt1, txt2);
    new EnterMovesFocus(&dlg, txt2, save);

    auto* fl = new QGridLayout(frame);
    fl->addWidget(lbl1, 0, 0);
    fl->addWidget(txt1, 0, 1);
    fl->addWidget(lbl2, 1, 0);
    fl->addWidget(txt2, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);
    buttons->addStretch();
    auto* top = new QHBoxLayout(&dlg);
    top->addWidget(frame);
    top->addLayout(buttons);

    QObject::connect(save, &QPushButton::clicked, &dlg, [&dlg] {
        chooseControl = true;
        dlg.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    QObject::connect(helpButton, &QPushButton::clicked, &dlg,
                     [] { ClsKalder::ShowHelp("7_1", VORNAPrograms::VORNAData); });

    SetRightToLeft(&dlg);
    txt1->setFocus();
    // The flag outlives the dialog and is shared with ShowLanguageSetting, so it may still be true
    // from an earlier Save. It has to be cleared before exec, as the Save handler only ever sets
    // it.
    chooseControl = false;
    if (dlg.exec() != QDialog::Accepted || !chooseControl) return false;
    Firma1 = txt1->text().toStdString();
    Firma2 = txt2->text().toStdString();
    return true;
}

// An empty result means that no folder was chosen, and the folder hook below relies on that.
// Without an owner the active window becomes the parent. The path comes back with the separators
// of the platform, so on Windows C:/a/b is returned as C:\a\b.
std::string ClsKalderUi::PickFolder(const std::string& current, QWidget* owner) {
    QFileDialog dlg(owner ? owner : QApplication::activeWindow(), QString::fromUtf8("تحديد مجلد فرعي"),
                    QString::fromStdString(current));
    dlg.setObjectName("dlgSelectFolder");
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    // Qt's own dialog: translated, right to left and driven the same everywhere.
    plat::prepareFileDialog(dlg);
    if (dlg.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dlg.selectedFiles();
    if (chosen.isEmpty()) return {};
    return QDir::toNativeSeparators(chosen.front()).toStdString();
}

// Works in coordinates relative to the free area of the window's screen and adds the origin of
// that area back before moving. If the area starts at x = 1920 and the window stands at 2000, left
// goes in as 80; should it come back as 300, the window moves to 2220. A null window, or no screen
// at all, changes nothing.
void ClsKalderUi::CenterForm(QWidget* ObjFrm) {
    if (!ObjFrm) return;
    const QScreen* s = ObjFrm->screen() ? ObjFrm->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect r = s->availableGeometry();
    const QRect f = ObjFrm->frameGeometry();
    double left = f.x() - r.x(), top = f.y() - r.y();
    BasGlobal::CenterOnScreen(ObjFrm->isMaximized() ? 2 : 0, r.width(), r.height(), f.width(), f.height(), left,
                              top);
    ObjFrm->move(r.x() + static_cast<int>(left), r.y() + static_cast<int>(top));
}

// Gives ClsKalder its way into the user interface: the core calls these hooks and they pass the
// call on to ClsKalderUi. The lambdas capture nothing, so they depend on no object's lifetime, and
// a second call merely sets the same functions again.
void installKalderUiHooks() {
    ClsKalder::FirmaDialogHook = [](std::string& a, std::string& b) { return ClsKalderUi::ShowFirmaDialog(a, b); };
    // PickFolder reports a cancelled choice as an empty string; here it becomes nullopt, so a
    // caller can tell it from a folder.
    ClsKalder::FolderPickerHook = [](const std::string& current) -> std::optional<std::string> {
        std::string folder = ClsKalderUi::PickFolder(current);
        if (folder.empty()) return std::nullopt;
        return folder;
    };
    // Override cursors form a stack and one restore removes just the top one. The loop empties the
    // stack, however many waits were begun.
    ClsKalder::DefaultPointerHook = [] {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };
    // Numbers are typed, shown and stored with a point under every locale.
    ClsKalder::DecimalSeparatorHook = [] { return '.'; };
    ClsKalder::HelpMsgHook = [](const std::string& title) { ClsKalderUi::HelpMsg(title); };
    ClsKalder::ShowHelpHook = [](const std::string& topic, VORNAPrograms program) {
        ClsKalderUi::ShowHelp(QApplication::activeWindow(), topic, program);
    };
    ClsKalder::CloseHelpProgHook = [] { ClsKalderUi::CloseHelpProg(); };
    ClsKalder::GetHelpFileNameHook = [](const std::string& name) { return ClsKalderUi::GetHelpFileName(name); };
    ClsKalder::ShowLanguageSettingHook = [](const std::string& name) { ClsKalderUi::ShowLanguageSetting(name); };
    // Cancel is changed only if ExitMessage reports through asked that it put the question;
    // otherwise the caller's value stays. The return value is passed on separately.
    ClsKalder::ExitMessageHook = [](int& Cancel, int& UnloadMode) {
        bool asked = false;
        const bool end = ClsKalderUi::ExitMessage(&asked, UnloadMode);
        if (asked) Cancel = -1;
        return end;
    };
    ClsKalder::CenterFormHook = [](QWidget* frm) { ClsKalderUi::CenterForm(frm); };
    ClsKalder::ShowAboutHook = [](CalculationMethod a, CalculationMethod b, bool isolated) {
        ClsKalderUi::ShowAbout(a, b, isolated);
    };
    ClsKalder::ShowGroupListHook = [](const std::string& caption, const std::string& label,
                                      std::vector<std::string>& texts, std::vector<std::string>& chosen) {
        return ClsKalderUi::ShowGroupList(caption, label, texts, chosen);
    };
    ClsKalder::ShowMenuViewHook = [](const std::string& caption, std::vector<std::string>& texts,
                                     std::string& chosen, const std::string& label, const std::string& topic) {
        return ClsKalderUi::ShowMenuView(caption, texts, chosen, label, topic);
    };
}
