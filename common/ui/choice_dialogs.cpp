// The check-list and option-list choice dialogs, the more/less switch of
// dialogs and the number lists of combo boxes.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/ui/kalder_ui.h"
#include "platform/core/vb_error.h"

namespace {

const QString kOk = QString::fromUtf8("&نعم");
const QString kCancel = QString::fromUtf8("&إلغاء الأمر");
const QString kHelp = QString::fromUtf8("&تعليمات");
const std::string kDisabledMarker = "//Disabled//";

QPushButton* makeButton(QDialog* dlg, const QString& text, const char* name) {
    auto* b = new QPushButton(text, dlg);
    b->setObjectName(name);
    return b;
}

void centreOnScreen(QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect r = s->availableGeometry();
    w->move(r.x() + (r.width() - w->width()) / 2, r.y() + (r.height() - w->height()) / 2);
}

void fixedDialog(QDialog& dlg, const std::string& caption, const char* name) {
    dlg.setObjectName(name);
    dlg.setWindowTitle(QString::fromStdString(caption));
    dlg.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace

// ---------------------------------------------------------------------------

bool ClsKalderUi::ShowGroupList(const std::string& FormCaption, const std::string& LblCaption,
                                std::vector<std::string>& OptText, std::vector<std::string>& OptChoosen) {
    chooseControl = false;
    bool cancelled = true;
    try {
        if (OptText.empty()) throw plat::VbError(plat::kErrSubscriptOutOfRange, "no option texts");
        const int n = static_cast<int>(OptText.size()) - 1;

        QDialog dlg;
        fixedDialog(dlg, FormCaption, "frmGroupList");
        auto* label = new QLabel(QString::fromStdString(LblCaption), &dlg);
        label->setObjectName("Label1");
        auto* list = new QListWidget(&dlg);
        list->setObjectName("LstGroup");
        auto* ok = makeButton(&dlg, kOk, "CmdOK");
        ok->setDefault(true);
        auto* cancel = makeButton(&dlg, kCancel, "CmdCancel");
        auto* helpButton = makeButton(&dlg, kHelp, "cmdHelp");
        auto* all = new QCheckBox(QString::fromUtf8("ت&حديد الكل"), &dlg);
        all->setObjectName("ChkSelectAll");

        for (int i = 1; i <= n; ++i) {
            auto* item = new QListWidgetItem(QString::fromStdString(OptText[static_cast<size_t>(i)]), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        const int textWidth = list->sizeHintForColumn(0);
        list->setMinimumWidth(std::max(textWidth + 40, label->sizeHint().width()));

        auto* grid = new QGridLayout(&dlg);
        grid->addWidget(label, 0, 0, 1, 2);
        grid->addWidget(list, 1, 0);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        buttons->addWidget(helpButton);
        buttons->addWidget(all);
        buttons->addStretch();
        grid->addLayout(buttons, 1, 1);

        // The select-all box and the list keep each other in step.
        enum class Guard { None, FromBox, FromList };
        Guard guard = Guard::None;
        Qt::CheckState boxState = Qt::Unchecked;
        auto setBox = [&](Qt::CheckState s) {
            boxState = s;
            all->setCheckState(s);
        };
        auto syncBox = [&] {
            if (guard == Guard::FromBox || list->count() == 0) return;
            guard = Guard::FromList;
            const Qt::CheckState first = list->item(0)->checkState();
            bool same = true;
            for (int i = 1; i < list->count(); ++i) same = same && list->item(i)->checkState() == first;
            setBox(!same ? Qt::PartiallyChecked : first == Qt::Checked ? Qt::Checked : Qt::Unchecked);
            guard = Guard::None;
        };
        QObject::connect(list, &QListWidget::itemChanged, &dlg, [&](QListWidgetItem*) { syncBox(); });
        QObject::connect(all, &QCheckBox::clicked, &dlg, [&] {
            if (guard == Guard::FromList) return;
            const Qt::CheckState next = boxState == Qt::Checked ? Qt::Unchecked : Qt::Checked;
            guard = Guard::FromBox;
            setBox(next);
            for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(next);
            guard = Guard::None;
        });

        // Preselection: the first entry equal to each chosen text.
        if (ClsKalder::UBoundPrivate(OptChoosen) >= 1) {
            for (size_t j = 1; j < OptChoosen.size(); ++j)
                for (int i = 0; i < list->count(); ++i)
                    if (list->item(i)->text() == QString::fromStdString(OptChoosen[j])) {
                        list->item(i)->setCheckState(Qt::Checked);
                        break;
                    }
        }
        syncBox();

        QObject::connect(ok, &QPushButton::clicked, &dlg, [&dlg] {
            chooseControl = true;
            dlg.accept();
        });
        QObject::connect(cancel, &QPushButton::clicked, &dlg, [&dlg] {
            chooseControl = false;
            dlg.reject();
        });
        QObject::connect(helpButton, &QPushButton::clicked, &dlg, [] { BasGlobal::ShowHelpPopup(HelpTitle); });

        SetRightToLeft(&dlg);
        if (n == 0) {
            all->setEnabled(false);
            list->setEnabled(false);
        }
        dlg.adjustSize();
        centreOnScreen(&dlg);
        // the dialog's own answer: a flag of the common services may be set
        // by any window while it is open
        const bool accepted = dlg.exec() == QDialog::Accepted;
        chooseControl = ClsKalder::chooseControl = accepted;
        if (accepted) {
            std::vector<std::string> chosen{std::string()};
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->checkState() == Qt::Checked) chosen.push_back(list->item(i)->text().toStdString());
            OptChoosen = std::move(chosen);
            cancelled = false;
        }
    } catch (...) {
        KalderErrorHandling();
        cancelled = true;
    }
    return cancelled;
}

// ---------------------------------------------------------------------------

bool BasGlobal::ShowMenuViewDialog(const std::string& FormCaption, std::vector<std::string>& OptText,
                                   std::string& OptChoosen, const std::string& LblCaption,
                                   const std::string& HelpTopicNo) {
    ClsKalder::chooseControl = false;
    bool cancelled = true;
    const int n = ClsKalder::UBoundPrivate(OptText);
    if (n == 0) return true;
    if (n == 1) {
        ClsKalder::chooseControl = true;
        OptChoosen = OptText[1];
        return false;
    }
    try {
        QDialog dlg;
        fixedDialog(dlg, FormCaption, "frmMnuView");
        dlg.setProperty("Tag", QString::fromStdString(HelpTopicNo));
        auto* label = new QLabel(LblCaption.empty() ? QString::fromUtf8("حدد اختيار واحد ليتم رسمه:")
                                                    : QString::fromStdString(LblCaption),
                                 &dlg);
        label->setObjectName("Label1");
        auto* ok = makeButton(&dlg, kOk, "CmdOK");
        ok->setDefault(true);
        auto* cancel = makeButton(&dlg, kCancel, "CmdCancel");
        auto* helpButton = makeButton(&dlg, kHelp, "cmdHelp");

        // Options 1 .. n-4 in pairs (left, right), the last four in the left column.
        auto* grid = new QGridLayout(&dlg);
        grid->addWidget(label, 0, 0, 1, 3);
        auto* group = new QButtonGroup(&dlg);
        group->setExclusive(true);
        std::vector<QRadioButton*> options;
        int row = 1;
        int okRow = 1;
        for (int i = 1; i <= n; ++i) {
            std::string text = OptText[static_cast<size_t>(i)];
            const bool disabled = text.rfind(kDisabledMarker, 0) == 0;
            if (disabled) text = text.substr(kDisabledMarker.size());
            auto* opt = new QRadioButton(QString::fromStdString(text), &dlg);
            opt->setObjectName(QString("OptList(%1)").arg(i - 1));
            opt->setEnabled(!disabled);
            group->addButton(opt, i - 1);
            options.push_back(opt);
            const bool lastFour = i >= n - 3;
            const bool rightOfPair = !lastFour && (i % 2 == 0);
            if (i == n - 3 && n > 4) okRow = row;
            grid->addWidget(opt, row, rightOfPair ? 1 : 0);
            if (lastFour || rightOfPair || i == n - 4) ++row;
        }
        OptText.clear();

        options[0]->setChecked(true);
        for (QRadioButton* opt : options)
            if (opt->text() == QString::fromStdString(OptChoosen)) {
                opt->setChecked(true);
                break;
            }

        grid->addWidget(ok, okRow, 2);
        grid->addWidget(cancel, okRow + 1, 2);
        grid->addWidget(helpButton, okRow + 2, 2);
        grid->setRowStretch(std::max(row, okRow + 3), 1);

        QObject::connect(ok, &QPushButton::clicked, &dlg, [&dlg] {
            ClsKalder::chooseControl = true;
            dlg.accept();
        });
        QObject::connect(cancel, &QPushButton::clicked, &dlg, [&dlg] {
            ClsKalder::chooseControl = false;
            dlg.reject();
        });
        QObject::connect(helpButton, &QPushButton::clicked, &dlg, [&dlg] {
            const std::string topic = dlg.property("Tag").toString().toStdString();
            if (topic.empty()) ShowHelpPopup(ClsKalder::HelpTitle);
            else ShowHelpTopic(&dlg, topic, 0);
        });

        MirrorFormRightToLeft(&dlg);
        dlg.adjustSize();
        centreOnScreen(&dlg);
        const bool accepted = dlg.exec() == QDialog::Accepted;
        ClsKalder::chooseControl = accepted;
        if (accepted) {
            if (QAbstractButton* chosen = group->checkedButton()) OptChoosen = chosen->text().toStdString();
            cancelled = false;
        }
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        cancelled = true;
    }
    return cancelled;
}

bool ClsKalderUi::ShowMenuView(const std::string& FormCaption, std::vector<std::string>& OptText,
                               std::string& OptChoosen, const std::string& LblCaption,
                               const std::string& HelpTopicNo) {
    return BasGlobal::ShowMenuViewDialog(FormCaption, OptText, OptChoosen, LblCaption, HelpTopicNo);
}

// ---------------------------------------------------------------------------

void BasGlobal::ToggleMoreLess(QWidget* ObjFrm, QWidget* ObjPct, bool MoreState, int MaxHeight) {
    (void)MaxHeight;
    if (!ObjFrm) return;
    auto* button = ObjFrm->findChild<QAbstractButton*>("cmdMoreLess");
    if (button) button->setText(MoreState ? QString::fromUtf8("<< أقل") : QString::fromUtf8("أكثر >>"));
    if (ObjPct) ObjPct->setVisible(MoreState);
    if (ObjFrm->layout()) {
        ObjFrm->adjustSize();
    } else if (MoreState && ObjPct) {
        ObjFrm->resize(ObjFrm->width(), ObjPct->y() + ObjPct->height() + 40);
    } else if (!MoreState && button) {
        ObjFrm->resize(ObjFrm->width(), button->mapTo(ObjFrm, QPoint(0, button->height())).y() + 33);
    }
    if (!ObjFrm->isMaximized()) centreOnScreen(ObjFrm);
}

void ClsKalderUi::ChangeMoreState(QWidget* ObjFrm, QWidget* ObjPct, bool MoreState, int MaxHeight) {
    BasGlobal::ToggleMoreLess(ObjFrm, ObjPct, MoreState, MaxHeight);
}

void ClsKalderUi::AddCmbData(QComboBox* CmbData, int NData, int IData, int IBaseData, bool BlnCmbVisible) {
    if (!CmbData) return;
    if (BlnCmbVisible) CmbData->setVisible(true);
    CmbData->clear();
    const bool withEmpty = IBaseData == -1;
    if (withEmpty) CmbData->addItem(QString());
    const int first = withEmpty ? 1 : IBaseData;
    for (int i = first; i <= NData; ++i) CmbData->addItem(QString::number(i));
    CmbData->setCurrentIndex(-1);
    if (withEmpty) return;
    if (IData >= IBaseData && IData <= NData) CmbData->setCurrentIndex(CmbData->findText(QString::number(IData)));
}
