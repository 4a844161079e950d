/*
 * Two dialogs ask how a listing is printed and what margins its page has. The print dialog fills
 * its controls from private settings, and its OK checks the numbers, fills a PrintOptions, raises
 * the shared ClsKalder::chooseControl and writes the settings back; storedPrintOptions() rebuilds
 * the options from those same keys without a dialog. The page dialog works on a copy of the
 * caller's PageLayout, which OK or Save replaces once the margins pass the checks. In both dialogs
 * a refused value leaves the window open and the earlier result untouched.
 */
#include "lists/gui/frm_plot_page.h"

#include "common/core/user_error_detail.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/core/cls_kalder.h"
#include "common/core/user_error_detail.h"
#include "common/dialogs/dialog_layout.h"
#include "common/ui/line_edit_input.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace lists {

// Besides being a title, this text is the application key under which the print settings are read
// and saved, so changing it cuts the dialog off from the choices stored so far. The extern
// declaration in the header gives the constant external linkage.
const char* const kListAppTitle = "VORNA-جداول";

namespace {

constexpr const char* kSection = "List frmPlotPage";
constexpr int kRtl = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

std::string setting(const char* key, const char* def) {
    return ClsKalder::GetPrivateSettingText(kListAppTitle, kSection, key, def);
}
// A missing, non-numeric or out-of-range entry yields the default: the default goes in as text and
// comes back through stoi, and a failed conversion ends in the catch. stoi stops at the first
// character that is no digit, so "12x" reads as 12.
int settingInt(const char* key, int def) {
    try {
        return std::stoi(setting(key, std::to_string(def).c_str()));
    } catch (...) {
        return def;
    }
}
void save(const char* key, int v) { ClsKalder::SavePrivateSetting(kListAppTitle, kSection, key, std::to_string(v)); }

// Empty, non-numeric and overflowing text all count as 0, so the result cannot tell a typed 0 from
// a bad entry. Where that matters, checkedNumber() tests the text first.
int boxNumber(const QLineEdit* e) {
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Up and down arrows beside a number box.
QWidget* spinner(QLineEdit* box, int low, int high, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(box);
    auto* up = new QToolButton(w);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(w);
    down->setArrowType(Qt::DownArrow);
    h->addWidget(up);
    h->addWidget(down);
    // The box is the context object of both connections, so Qt drops them when the box is
    // destroyed and the lambdas do not run with a dangling pointer.
    QObject::connect(up, &QToolButton::clicked, box, [box, high] {
        const int v = boxNumber(box);
        // A value already at or above the limit is pulled back to it: with high 80, both 80 and a
        // typed 95 end as 80 with a beep, and 79 becomes 80 silently.
        if (high > 0 && v >= high) {
            QApplication::beep();
            box->setText(QString::number(high));
        } else {
            box->setText(QString::number(v + 1));
        }
    });
    QObject::connect(down, &QToolButton::clicked, box, [box, low] {
        const int v = boxNumber(box);
        if (v <= low) {
            QApplication::beep();
            box->setText(QString::number(low));
        } else {
            box->setText(QString::number(v - 1));
        }
    });
    return w;
}

// Enter in a box hands the focus to the next control and goes no further.
class EnterMovesFocus : public QObject {
public:
    // The filter is a child of the box and is destroyed with it, so the caller keeps no pointer.
    // The next control is merely referenced and must live as long as the box can receive keys.
    EnterMovesFocus(QWidget* box, QWidget* next) : QObject(box), next_(next) { box->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        next_->setFocus(Qt::TabFocusReason);
        // Returning true swallows the key press. If it went on to the dialog, QDialog would answer
        // Enter by clicking its default button.
        return true;
    }

private:
    QWidget* next_;
};

// True when the box holds a whole number in [low, high]; else the user is told.
bool checkedNumber(QLineEdit* box, int low, int high, const char* description, int& value) {
    LineEditInput in(box);
    // InputType() returns true when the entry is refused, and it takes the upper limit before the
    // lower one. On refusal the caller's value stays as it was.
    if (ClsKalder::InputType(in, InputTypeMode::InputInteger, high, low, description)) return false;
    value = boxNumber(box);
    return true;
}

}  // namespace

PrintOptions storedPrintOptions() {
    PrintOptions o;
    // Numbering is stored as -1 for on and 0 for off; any other non-zero number also counts as on,
    // and a missing entry means on.
    const bool numbered = settingInt("OptPageNo", -1) != 0;
    const int start = settingInt("NSeite", 1);
    // The page number is kept as the start less one: a stored start of 5 gives 4, and a start of 1
    // or less gives 0. With numbering off the value is -2, whatever start is stored.
    o.PageNumber = numbered ? std::max(1, start) - 1 : -2;
    o.CopyCount = 1;  // copies are chosen for one print, never kept for the next
    o.PrintFirma = settingInt("Firma", 1) != 0;
    o.PrintAuftrag = settingInt("Auftrag", 1) != 0;
    return o;
}

FrmPlotPage::FrmPlotPage(int docType, bool onlyTitlePage, QWidget* parent) : QDialog(parent) {
    setLayoutDirection(Qt::RightToLeft);
    const bool editor = docType == ResultThroughTextEditor || docType == DataThroughTextEditor;
    setWindowTitle(editor ? "تحميل منسق-النصوص" : "طباعة");
    // Cleared before the dialog is shown and set again in ok() alone, so closing the window by its
    // frame or with Escape counts as a cancel too.
    ClsKalder::chooseControl = false;

    FrmPageHead = new QGroupBox("العنوان", this);
    ChkFirma = new QCheckBox(editor ? "إظهار رؤوس الصفحات" : "طباعة رؤوس الصفحات", FrmPageHead);
    ChkAuftragsdaten = new QCheckBox(editor ? "إظهار توصيف المشروع" : "طباعة توصيف المشروع", FrmPageHead);
    auto* vh = new QVBoxLayout(FrmPageHead);
    vh->addWidget(ChkFirma);
    vh->addWidget(ChkAuftragsdaten);

    FrmPageNo = new QGroupBox("ترقيم الصفحات", this);
    OptPageNo0 = new QRadioButton("بدء الترقيم بـ:", FrmPageNo);
    OptPageNo1 = new QRadioButton("عدم تضمين رقم الصفحة", FrmPageNo);
    TxtPageNo = new QLineEdit(FrmPageNo);
    TxtPageNo->setObjectName("TxtPageNo");
    TxtPageNo->setMaxLength(7);
    auto* gp = new QGridLayout(FrmPageNo);
    gp->addWidget(OptPageNo0, 0, 0);
    // The arrows have no upper limit here; the limit of 32000 is applied when OK is pressed.
    gp->addWidget(spinner(TxtPageNo, 1, 0, FrmPageNo), 0, 1);
    gp->addWidget(OptPageNo1, 1, 0, 1, 2);

    FrmCopyNo = new QGroupBox("نسخ", this);
    txtCopyNo = new QLineEdit(FrmCopyNo);
    txtCopyNo->setObjectName("txtCopyNo");
    txtCopyNo->setMaxLength(10);
    auto* gc = new QHBoxLayout(FrmCopyNo);
    gc->addWidget(new QLabel("عدد النسخ:", FrmCopyNo));
    gc->addWidget(spinner(txtCopyNo, 1, 0, FrmCopyNo));

    CmdOK = new QPushButton("&نعم", this);
    CmdCancel = new QPushButton("&إلغاء الأمر", this);
    cmdHelp = new QPushButton("&تعليمات", this);
    CmdOK->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    auto* frames = new QVBoxLayout;
    frames->addWidget(FrmPageNo);
    frames->addWidget(FrmCopyNo);
    frames->addWidget(FrmPageHead);
    auto* top = new QHBoxLayout(this);
    top->addLayout(frames);
    top->addLayout(buttons);

    // The stored choices.
    ChkFirma->setChecked(settingInt("Firma", 1) != 0);
    ChkAuftragsdaten->setChecked(settingInt("Auftrag", 1) != 0);
    const bool numbered = settingInt("OptPageNo", -1) != 0;
    (numbered ? OptPageNo0 : OptPageNo1)->setChecked(true);
    // Set by hand because the toggled signal is connected further down, after the stored choice
    // has been applied.
    TxtPageNo->setEnabled(numbered);
    // One copy unless the user asks for more for this print: a count kept
    // from the last print would repeat every later listing unasked.
    txtCopyNo->setText("1");
    TxtPageNo->setText(QString::number(std::max(1, settingInt("NSeite", 1))));
    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // choosing the second one unchecks the first, and its toggled(false) disables the box.
    connect(OptPageNo0, &QRadioButton::toggled, TxtPageNo, &QLineEdit::setEnabled);

    if (editor) FrmCopyNo->hide();
    if (docType == PrintData && onlyTitlePage) {
        FrmPageNo->hide();
        FrmPageHead->hide();
        // Only the copies remain: the compact layout (twips), the copies at
        // 120, 240 and the buttons at 2500 from the top 120 down, mirrored.
        delete top;
        // The form's 4000 x 1965 twips less its borders and caption bar.
        const QRect area(0, 0, kaldlg::px(4000 - 120), kaldlg::px(1965 - 495));
        setFixedSize(area.size());
        txtCopyNo->setFixedWidth(kaldlg::px(700));
        FrmCopyNo->adjustSize();
        const int clientTw = kaldlg::tw(area.width());
        const QSize copies = FrmCopyNo->sizeHint();
        // The width is capped at 2320 twips: starting at 120, the frame then ends at 2440 and
        // leaves 60 free before the buttons at 2500.
        kaldlg::placeMirrored(FrmCopyNo, clientTw, 120, 240, std::min(kaldlg::tw(copies.width()), 2500 - 120 - 60),
                              kaldlg::tw(copies.height()));
        int buttonTop = 120;
        // The tops come out at 120, 600 and 1080. The last button ends at 1455, just inside the
        // client height of 1470, so a larger step or a fourth button would need a taller dialog.
        for (QPushButton* b : {CmdOK, CmdCancel, cmdHelp}) {
            kaldlg::placeMirrored(b, clientTw, 2500, buttonTop, 1215, 375);
            buttonTop += 480;
        }
        move(kaldlg::px(2910), kaldlg::px(2760));
    }
    connect(CmdOK, &QPushButton::clicked, this, &FrmPlotPage::ok);
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = false;
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        plat::msgBox(helpText().toStdString(), plat::vbInformation | kRtl, "تعليمات");
    });
}

QString FrmPlotPage::helpText() const {
    QString t;
    // isHidden() reports what the constructor hid on purpose. isVisible() would be false for all
    // three frames until the dialog is on screen, and the help text would then be empty.
    const bool pages = !FrmPageNo->isHidden(), copies = !FrmCopyNo->isHidden(), head = !FrmPageHead->isHidden();
    if (pages) {
        t += "ترقيم الصفحات:\r\r";
        t += "من خلال الاختيار ’بدء الترقيم من’، يتم إعادة ترقيم الصفحات.\r";
        t += "لتغيير ترقيم الصفحة، اكتب بداية الترقيم الجديد في الصندوق المقابل للاختيار ’بدء الترقيم من’.\r";
        t += "إذا كان الاختيار ’عدم تضمين رقم الصفحة’ قد تم تفعيله، فإن المستندات المطبوعة لن تتضمن رقم الصفحة.";
        // The gap is added when another section follows, so the text does not end in blank lines;
        // with the page numbers and the heading shown but no copies, exactly one gap separates the
        // two.
        if (copies || head) t += "\r\r";
    }
    if (copies) {
        t += "نسخ:\r\rمن خلال صندوق الحوار ’عدد النسخ’، يتم تحديد عدد النسخ التي يتطلب طباعتها.";
        if (head) t += "\r\r";
    }
    if (head) {
        t += "العنوان:\r\rمن خلال تفعيل صندوق التحكم ’طباعة رؤوس الصفحات’، يتم طباعة رؤوس الصفحات.\r";
        t += " من خلال تفعيل صندوق التحكم ’طباعة توصيف المشروع’، يتم طباعة توصيف المشروع.";
    }
    return t;
}

// Everything is gathered in a local PrintOptions and taken over after both numbers have passed, so
// an early return changes neither options() nor the settings. Hidden frames take part as well:
// their controls still hold the values loaded by the constructor.
void FrmPlotPage::ok() {
    PrintOptions o;
    int start = 0;
    if (OptPageNo0->isChecked()) {
        if (!checkedNumber(TxtPageNo, 1, 32000, "ترقيم الصفحات", start)) return;
        o.PageNumber = start - 1;
    } else {
        o.PageNumber = -2;
    }
    if (!checkedNumber(txtCopyNo, 1, 32000, "عدد النسخ", o.CopyCount)) return;
    o.PrintFirma = ChkFirma->isChecked();
    o.PrintAuftrag = ChkAuftragsdaten->isChecked();
    options_ = o;
    confirmed_ = true;
    ClsKalder::chooseControl = true;
    save("Firma", o.PrintFirma ? 1 : 0);
    save("Auftrag", o.PrintAuftrag ? 1 : 0);
    save("OptPageNo", OptPageNo0->isChecked() ? -1 : 0);
    save("NoCopy", o.CopyCount);
    // A start of 5 was held as 4 and is stored as 5 again. With numbering off, -2 is stored as -1,
    // which the readers raise to 1.
    save("NSeite", o.PageNumber + 1);
    accept();
}

FrmPageForm::FrmPageForm(const PageLayout& layout, int linesPerPage, int charsPerLine, QWidget* parent)
    : QDialog(parent), layout_(layout), lines_(linesPerPage), chars_(charsPerLine) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle("تهيئة الصفحة");
    auto* margins = new QGroupBox("حدود الصفحة", this);
    auto* g = new QGridLayout(margins);
    // The box is passed as a reference to the member pointer, so the call both creates the field
    // and sets the member that ok(), save() and the focus chain use later.
    auto row = [&](int r, const char* label, QLineEdit*& box, const char* name, int value, const char* unit, int low,
                   int high) {
        box = new QLineEdit(QString::number(value), margins);
        box->setObjectName(name);
        box->setMaxLength(12);
        g->addWidget(new QLabel(label, margins), r, 0);
        g->addWidget(spinner(box, low, high, margins), r, 1);
        g->addWidget(new QLabel(unit, margins), r, 2);
    };
    row(0, "أيمن", TxtLR, "TxtLR", layout.SideMargin, "[حروف]", 0, charsPerLine);
    row(1, "علوي", TxtRo, "TxtRo", layout.TopMargin, "[أسطر]", 0, linesPerPage);
    row(2, "سفلي", TxtRu, "TxtRu", layout.BottomMargin, "[أسطر]", 1, linesPerPage);
    auto* size = new QGroupBox("حجم الصفحة", this);
    auto* gs = new QGridLayout(size);
    lbMaxZeilenProSeite = new QLabel(QString::number(linesPerPage), size);
    lbMaxCharacterProZeile = new QLabel(QString::number(charsPerLine), size);
    gs->addWidget(new QLabel("عدد الأسطر في الصفحة", size), 0, 0);
    gs->addWidget(lbMaxZeilenProSeite, 0, 1);
    gs->addWidget(new QLabel("عدد الحروف في السطر", size), 1, 0);
    gs->addWidget(lbMaxCharacterProZeile, 1, 1);
    CmdOK = new QPushButton("&نعم", this);
    cmdSave = new QPushButton("&حفظ", this);
    CmdCancel = new QPushButton("&إلغاء الأمر", this);
    cmdHelp = new QPushButton("&تعليمات", this);
    CmdOK->setObjectName("CmdOK");
    cmdSave->setObjectName("cmdSave");
    CmdCancel->setObjectName("CmdCancel");
    cmdHelp->setObjectName("cmdHelp");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {CmdOK, cmdSave, CmdCancel, cmdHelp}) buttons->addWidget(b);
    buttons->addStretch();
    auto* frames = new QVBoxLayout;
    frames->addWidget(margins);
    frames->addWidget(size);
    auto* top = new QHBoxLayout(this);
    top->addLayout(frames);
    top->addLayout(buttons);
    connect(CmdOK, &QPushButton::clicked, this, &FrmPageForm::ok);
    connect(cmdSave, &QPushButton::clicked, this, &FrmPageForm::save);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { ClsKalder::ShowHelp("7_1"); });
    // Enter goes from box to box and on to OK; it never closes the dialog by itself.
    new EnterMovesFocus(TxtLR, TxtRo);
    new EnterMovesFocus(TxtRo, TxtRu);
    new EnterMovesFocus(TxtRu, CmdOK);
}

void FrmPageForm::ok() {
    PageLayout l;
    // Margins count from 0, so the largest one allowed is a unit short of the page: with 80
    // characters to a line, 0 to 79 pass.
    if (!checkedNumber(TxtLR, 0, chars_ - 1, "أيمن", l.SideMargin)) return;
    if (!checkedNumber(TxtRo, 0, lines_ - 1, "علوي", l.TopMargin)) return;
    if (!checkedNumber(TxtRu, 0, lines_ - 1, "سفلي", l.BottomMargin)) return;
    // Margins each within the page may still leave no room for a table.
    const std::string why = checkPageLayout(l, lines_, chars_);
    if (!why.empty()) {
        plat::msgBox(why, plat::vbExclamation | kRtl, "تهيئة الصفحة");
        TxtLR->setFocus();
        return;
    }
    // OK hands the margins to the caller through layout() and writes no file; that is left to
    // save().
    layout_ = l;
    accept();
}

// Saving leaves the dialog open. The accepted margins go into layout_ before the file is written,
// so layout() returns them even if the write fails or the user then cancels.
void FrmPageForm::save() {
    PageLayout l{boxNumber(TxtLR), boxNumber(TxtRo), boxNumber(TxtRu)};
    const std::string why = checkPageLayout(l, lines_, chars_);
    if (!why.empty()) {
        plat::msgBox(why, plat::vbExclamation | kRtl, "تهيئة الصفحة");
        return;
    }
    layout_ = l;
    try {
        writePageLayout(l);
    } catch (const plat::VbError& e) {
        // The file and the cause in the user's language.
        plat::msgBox("تعذر حفظ حدود الصفحة في الملف '" + e.path() + "':\r\n" + ClsKalderText::UserErrorDetail(e),
                     plat::vbExclamation | kRtl, "تهيئة الصفحة");
    }
}

}  // namespace lists
