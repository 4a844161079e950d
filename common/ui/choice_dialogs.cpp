// The check-list and option-list choice dialogs, the more/less switch of
// dialogs and the number lists of combo boxes.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "common/ui/kalder_ui.h"
#include "platform/core/vb_error.h"

namespace {

const QString kOk = QString::fromUtf8("&نعم");
const QString kCancel = QString::fromUtf8("&إلغاء الأمر");
const QString kHelp = QString::fromUtf8("&تعليمات");
// A text that starts with these 12 characters becomes a greyed option: "//Disabled//Loads" is
// shown as "Loads" and cannot be clicked.
const std::string kDisabledMarker = "//Disabled//";

QPushButton* makeButton(QDialog* dlg, const QString& text, const char* name) {
    auto* b = new QPushButton(text, dlg);
    b->setObjectName(name);
    return b;
}

// The widget must have its final size before this call, because the offset is half of the free
// room. On a 1920 wide area a 400 wide dialog lands at x 760; r.x() is added for screens that do
// not start at 0.
void centreOnScreen(QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect r = s->availableGeometry();
    w->move(r.x() + (r.width() - w->width()) / 2, r.y() + (r.height() - w->height()) / 2);
}

// Twips to pixels of the dialog's screen.
int px(const QWidget* w, double twips) {
    // There are 1440 twips to an inch, so at 96 dpi 1215 twips give 81 pixels and 375 give 25. A
    // widget that reports no resolution is taken as 96 dpi.
    const double dpi = w->logicalDpiX() > 0 ? w->logicalDpiX() : 96.0;
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

int screenWidth(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().width() : 1920;
}

int textWidth(const QWidget* w, const QString& text) { return w->fontMetrics().horizontalAdvance(text); }

constexpr double kButtonWidth = 1215, kButtonHeight = 375;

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
    // The result is the reverse of chooseControl: true means cancelled or failed, and only an
    // accepted dialog turns it to false.
    bool cancelled = true;
    try {
        // Slot 0 of OptText holds no entry, the texts start at index 1. A vector of size 1 is an
        // empty list and still opens the dialog; one without slot 0 throws, lands in the catch
        // below and counts as cancelled.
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
        // Places in twips: the list at 120, 480, 2100 high; the buttons and
        // the select-all box in one column to its right.
        int w = 0;
        const int indicator = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
        for (int i = 0; i < list->count(); ++i)
            w = std::max(w, textWidth(list, list->item(i)->text()) + indicator);
        w += px(&dlg, 300);
        const int okWidth = px(&dlg, kButtonWidth), okHeight = px(&dlg, kButtonHeight);
        w = std::max(w, textWidth(label, label->text()));
        // The title runs over the list and the button column, so the list has to cover only what
        // the button width leaves of it.
        w = std::max(w, textWidth(&dlg, dlg.windowTitle()) - okWidth);
        const int screen = screenWidth(&dlg);
        if (okWidth + w + px(&dlg, 600) > screen)
            w = static_cast<int>(w * static_cast<double>(screen) / (okWidth + w + px(&dlg, 600)));
        label->move(px(&dlg, 120), px(&dlg, 120));
        label->adjustSize();
        list->setGeometry(px(&dlg, 120), px(&dlg, 480), w, px(&dlg, 2100));
        const int left = w + px(&dlg, 360);
        const int okTop = px(&dlg, 480 + 120);
        ok->setGeometry(left, okTop, okWidth, okHeight);
        cancel->setGeometry(left, okTop + px(&dlg, 480), okWidth, okHeight);
        helpButton->setGeometry(left, okTop + px(&dlg, 480 + 540), okWidth, okHeight);
        all->setGeometry(left, okTop + px(&dlg, 480 + 540 + 540), okWidth, okHeight);
        // The 600 twips are 120 left of the list, 240 between list and buttons and 240 at the
        // right edge. The height is 3060 twips, 204 pixels at 96 dpi.
        dlg.setFixedSize(okWidth + w + px(&dlg, 600), px(&dlg, 480 + 2100 + 480));

        // The select-all box and the list keep each other in step.
        enum class Guard { None, FromBox, FromList };
        // Ticking all entries in a loop fires itemChanged for each one that changes. FromBox makes
        // syncBox skip these, otherwise the first ticked entry of three would already turn the box
        // to partly checked. The slots hold these locals by reference, which works because exec()
        // keeps this function running.
        Guard guard = Guard::None;
        // The box has already changed its own state when clicked arrives, and once it was partly
        // checked Qt lets a click step through three states. boxState keeps the state from before
        // the click, so the next one can be worked out from it.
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
            // Unticked and partly checked both lead to all ticked; only a fully ticked box clears
            // the list. setBox then overwrites the state the click itself left.
            const Qt::CheckState next = boxState == Qt::Checked ? Qt::Unchecked : Qt::Checked;
            guard = Guard::FromBox;
            setBox(next);
            for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(next);
            guard = Guard::None;
        });

        // Preselection: the first entry equal to each chosen text.
        if (ClsKalder::UBoundPrivate(OptChoosen) >= 1) {
            // Chosen texts start at index 1 as well. The break leaves later duplicates alone:
            // entries A, B, B with B chosen tick only the first B. A chosen text that no entry has
            // is skipped.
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
        // With no entries the dialog still opens; OK then returns a list with just the empty slot
        // 0.
        if (n == 0) {
            all->setEnabled(false);
            list->setEnabled(false);
        }
        centreOnScreen(&dlg);
        // the dialog's own answer: a flag of the common services may be set
        // by any window while it is open
        const bool accepted = dlg.exec() == QDialog::Accepted;
        // The title bar's close counts as a rejection too. Both flags are set again from the
        // dialog's result, over whatever the slots put there.
        chooseControl = ClsKalder::chooseControl = accepted;
        if (accepted) {
            // Slot 0 stays empty to give the result the same shape as the input: B and D ticked
            // give "", B, D, in list order. After a cancel the caller's OptChoosen is untouched.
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

        // Options 1 .. n-4 in pairs (left, right), the last four in the left
        // column; places in twips, the columns as wide as their texts.
        auto* group = new QButtonGroup(&dlg);
        group->setExclusive(true);
        std::vector<QRadioButton*> options;
        std::vector<bool> inRight;
        int w1 = textWidth(label, label->text()), w2 = w1;
        for (int i = 1; i <= n; ++i) {
            std::string text = OptText[static_cast<size_t>(i)];
            const bool disabled = text.rfind(kDisabledMarker, 0) == 0;
            if (disabled) text = text.substr(kDisabledMarker.size());
            auto* opt = new QRadioButton(QString::fromStdString(text), &dlg);
            opt->setObjectName(QString("OptList(%1)").arg(i - 1));
            opt->setEnabled(!disabled);
            group->addButton(opt, i - 1);
            options.push_back(opt);
            // With 8 options, 2 and 4 go right and 1, 3 and 5 to 8 go left. The last four stay
            // left because the space beside them is kept for the three buttons. The side is
            // stored, since places can be set only after all texts have been measured.
            const bool right = i < n - 3 && i % 2 == 0;
            inRight.push_back(right);
            const int t = opt->sizeHint().width();
            (right ? w2 : w1) = std::max(right ? w2 : w1, t);
        }
        // The texts now live in the buttons; the caller gets its vector back empty, also after a
        // cancel.
        OptText.clear();
        w1 += px(&dlg, 120), w2 += px(&dlg, 120);
        const int screen = screenWidth(&dlg);
        if (w1 + w2 + px(&dlg, 360) > screen) {
            const double f = static_cast<double>(screen) / (w1 + w2 + px(&dlg, 360));
            w1 = static_cast<int>(w1 * f), w2 = static_cast<int>(w2 * f);
        }
        label->move(px(&dlg, 120), px(&dlg, 120));
        label->adjustSize();
        const int optHeight = px(&dlg, 280);
        int top = px(&dlg, 120);
        int okTop = px(&dlg, 120);
        for (int i = 1; i <= n; ++i) {
            QRadioButton* opt = options[static_cast<size_t>(i - 1)];
            // A right option takes the current row and does not advance it, so it stands beside
            // the option before it, which has an odd number and is therefore on the left.
            if (inRight[static_cast<size_t>(i - 1)]) {
                opt->setGeometry(w1 + px(&dlg, 240), top, w2, optHeight);
                continue;
            }
            top += px(&dlg, 360);
            opt->setGeometry(px(&dlg, 120), top, w1, optHeight);
            // With 8 options the rows lie at 480, 840, 1200, 1560, 1920 and 2280 twips; option 5
            // is the first of the last four, so OK starts at 1200, beside it.
            if (i == n - 3 && n > 4) okTop = top;
        }
        const int okWidth = px(&dlg, kButtonWidth), okHeight = px(&dlg, kButtonHeight);
        // With more than 4 options the buttons end flush with the right column, whose edge is w1 +
        // w2 + 240 twips; otherwise they stand to the right of the only column.
        const int okLeft = n > 4 ? w1 + w2 + px(&dlg, 240) - okWidth : w1 + px(&dlg, 240);
        if (n <= 4) okTop = px(&dlg, 120);
        ok->setGeometry(okLeft, okTop, okWidth, okHeight);
        cancel->setGeometry(okLeft, okTop + px(&dlg, 480), okWidth, okHeight);
        helpButton->setGeometry(okLeft, okTop + px(&dlg, 960), okWidth, okHeight);
        // The last option is always in the left column and thus the lowest one. The minimum of
        // 2025 twips leaves room for the buttons, which end at 1455 when they start at the top.
        const QRadioButton* last = options.back();
        dlg.setFixedSize(okLeft + okWidth + px(&dlg, 240),
                         std::max(last->y() + last->height() + px(&dlg, 550), px(&dlg, 2025)));

        // The first option is the preset for an OptChoosen that matches nothing. A match takes
        // over because the group is exclusive; the comparison uses the text without the marker.
        options[0]->setChecked(true);
        for (QRadioButton* opt : options)
            if (opt->text() == QString::fromStdString(OptChoosen)) {
                opt->setChecked(true);
                break;
            }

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
    // The panel's visibility has to change first: a layout gives hidden widgets no room, so
    // adjustSize then finds the new size.
    if (ObjFrm->layout()) {
        ObjFrm->adjustSize();
    } else if (MoreState && ObjPct) {
        // Without a layout the height is set by hand, 40 pixels below the panel: top 300 and
        // height 200 give 540.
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
    // A base of -1 asks for an empty first entry followed by 1 to NData, with nothing selected and
    // IData unused. Any other base lists base to NData: base 0 and NData 3 give 0, 1, 2, 3.
    const bool withEmpty = IBaseData == -1;
    if (withEmpty) CmbData->addItem(QString());
    const int first = withEmpty ? 1 : IBaseData;
    for (int i = first; i <= NData; ++i) CmbData->addItem(QString::number(i));
    // Qt selects the first entry added to an empty box by itself; -1 takes that back.
    CmbData->setCurrentIndex(-1);
    if (withEmpty) return;
    // The entry is searched by its text, because its index equals IData only for base 0: with base
    // 1 the number 2 is at index 1. An IData out of range leaves nothing selected.
    if (IData >= IBaseData && IData <= NData) CmbData->setCurrentIndex(CmbData->findText(QString::number(IData)));
}
