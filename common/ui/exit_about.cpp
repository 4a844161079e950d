// The exit question and the about box.
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>

#include "common/ui/focused_button_enter.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"

namespace {

// Program paragraphs by program index.
const char* programParagraph(int program) {
    // Lines are parted by '\r', which ShowAbout turns into '\n' for its label. An index without a
    // paragraph gives an empty string and not nullptr, because DescribeAbout appends the result to
    // a std::string.
    switch (program) {
        case 1:
            return "المعطيات:\r\rVORNA-معطيات يستخدم لتعريف المعطيات التالية:\rطرق الحساب، شبكة العناصر المحددة، وصف المشروع، الشروط الحدية، الركائز، خواص التربة، خواص البلاطة، الأحمال، مناطق الجسات، التسليح، الأساسات المجاورة، التغير في درجات الحرارة، الهبوط الإضافي ...الخ.\rVORNA-معطيات يمكن استخدامه أيضا لتعديل مدخلات مشروع موجود بالفعل.";
        case 2:
            return "إظهار المعطيات والنتائج في صور رُسومية:\r\rيتم إستخدام VORNA-رسومات في العرض الرسومي للنتائج المحسوبة (الهبوط، ضغوط التلامس، التشوه، القوى الداخلية، معامل رد فعل التربة، ردود الأفعال، التسليح) ومدخلات المعطيات (الأحمال، تخانة البلاطة، الشروط الحدية، نماذج العناصر، الإحداثيات س/ ص، ترقيم البلاطة، موقع الجسات، التربة، ترتيب الأساسات المجاورة).\r\rرسومات المعطيات والنتائج يمكن إظهارها أولا على الشاشة، ثم إرسالها بعد ذلك للطابعة أو الراسم.";
        case 3:
            return "عرض وطباعة النتائج والمعطيات في جداول:\r\rيستخدم VORNA-جداول في عرض وطباعة مدخلات المعطيات (معطيات النظام، الأحمال، التربة) والنتائج المحسوبة (الهبوط، ضغوط التلامس، التشوه، القوى الداخلية، معامل رد فعل التربة، ردود الأفعال، التسليح مصفوفة المرونة ومصفوفة الصلابة).\r\rجداول المعطيات والنتائج يمكن إظهارها أولا على الشاشة، ثم إرسالها بعد ذلك للطابعة.";
        case 4:
            return "تعريف ورسم القطاعات:\r\rيستخدم VORNA-قطاعات في رسم قطاعات النتائج المحسوبة (الهبوط، ضغوط التلامس، التشوه، القوى الداخلية، معامل رد فعل التربة، التسليح،... الخ).\r\rالقطاعات المرسومة يمكن إظهارها أولا على الشاشة، ثم إرسالها بعد ذلك للطابعة أو الراسم.";
        case 5:
            return "حسابات المشروع:\r\rيستخدم VORNA-حسابات في تجميع مصفوفات الـمرونة للتربة، الـصلابة للتربة،  الصلابة للبلاطة.\rوفي تحديد أيضاً معاملات رد فعل التربة، الهبوط نتيجة أساسات مجاورة، الأحمال النسبية نتيجة هبوط إضافي، التشوهات النسبية نتيجة التغير في درجات الحرارة.\rثم، أخيرا في حل نظام المعادلات الخطية.";
        case 6:
            return "KalTools يستخدم في دراسة العديد من المسائل في هندسة التقنية الأرضية.";
        case 9:
        case 10:
            return "البرنامج يستخدم لرسم طبقات التربة برموز مختلفة طبقا للمواصفات الألمانية DIN 4023";
        default:
            return "";
    }
}
// Program 8 has no paragraph above; DescribeAbout shows this text in the place of the method
// section.
const char* const kEditorSection = "جدولة المعطيات و النتائج من خلال KALDER-نصوص\r\rKALDER-نصوص هو برنامج منسق كلمات مبسط. يمكن إظهار، تغيير أو طبع معطيات المشروع أو النتائج من KALDER-نصوص.\r\rالمعطيات أو النتائج يمكن حفظها حسب الرغبة على هيئة ملفات نصوص ASCII، الملفات يمكن تصديرها إلى برامج النوافذ التطبيقية الأخرى (كمثال وورد أو وورد برفكت) لإعداد التقارير أو تزويد النص بمعلومات إضافية.";

const char* const kSlabFoundation = "تحليل بلاطة أساس";
const char* const kSystemOfSlabs = "نظام من البلاطات";
const char* const kMethodHeading = "طريقة الحساب:";
const char* const kLayered = "نموذج تربة طبقي";
const char* const kHalfSpace = "نموذج تربة نصف فراغي";

std::string kindName(int method) {
    // The numbers here and those in methodLines do not overlap, so a value gives a kind, a method
    // or neither. The empty string marks a value that is no kind; callers test for it before use.
    switch (method) {
        case 15: return "تحليل بلاطة سقف";
        case 16: return "تحليل شبكة كمرية";
        case 21: return "تحليل إطار مستوى";
        case 22: return "تحليل حائط";
        default: return {};
    }
}

struct MethodLines {
    const char* number;
    const char* soil;  // nullptr: none
    const char* name;
};

bool methodLines(int method, MethodLines& out) {
    // The number shown is not the argument: 1 is shown as (7). Methods that differ only in the
    // soil model share a number, as 5 and 17 do with (6). out is written only when the result is
    // true.
    switch (method) {
        case 1: out = {" (7)", kLayered, "معامل الأنضغاط (حذف)"}; return true;
        case 2: out = {" (5)", kHalfSpace, "مرن متجانس وممتد لانهائياً"}; return true;
        case 3: out = {" (3)", nullptr, "معامل رد فعل التربة محدد بواسطة المستخدم"}; return true;
        case 4: out = {" (1)", nullptr, "ضغط التلامس الخطي (الطريقة التقليدية)"}; return true;
        case 5: out = {" (6)", kLayered, "معامل الأنضغاط (تكرار)"}; return true;
        case 6: out = {" (4)", kLayered, "تحسين معامل رد فعل التربة بالتكرار"}; return true;
        case 7: out = {" (8)", kLayered, "بلاطة جاسئة"}; return true;
        case 8: out = {" (2)", kHalfSpace, "معامل رد فعل التربة تم حسابه من نموذج تربة نصف فراغي"}; return true;
        case 9: out = {" (3)", kLayered, "معامل رد فعل التربة تم حسابه من طبقات التربة"}; return true;
        case 13: out = {" (9)", kLayered, "أساس طيع"}; return true;
        case 17: out = {" (6)", kHalfSpace, "معامل الأنضغاط (تكرار)"}; return true;
        case 18: out = {" (4)", kHalfSpace, "تحسين معامل رد فعل التربة بالتكرار"}; return true;
        case 19: out = {" (8)", kHalfSpace, "بلاطة جاسئة"}; return true;
        case 20: out = {" (9)", kHalfSpace, "أساس طيع"}; return true;
        default: return false;
    }
}

}  // namespace

BasGlobal::AboutTexts BasGlobal::DescribeAbout(int programIndex, int Shws, int Shys, bool PrbIsIsolatedSlab) {
    AboutTexts t;
    // The title is built in two steps: this switch picks the base text, then the chain below may
    // replace it and append the program's name. Cases that set no icon keep the default of
    // AboutTexts.
    switch (programIndex) {
        case 6: t.title = "تحليل مسائل متنوعة في هندسة التقنية الأرضية"; break;
        case 8: t.title = "جدولة المعطيات و النتائج"; t.icon = 2; break;
        case 9:
        case 10: t.title = "رسم طبقات التربة طبقا للمواصفات الألمانية DIN 4023"; t.icon = 1; break;
        default: t.title = kSlabFoundation; break;
    }
    // Programs 10, 8 and 6 are tested first, so their titles do not depend on Shws or Shys.
    if (programIndex == 10) {
        t.title += " باستخدام برنامج PELORA";
    } else if (programIndex == 8) {
        t.title += " باستخدام برنامج KALDER-نصوص";
    } else if (programIndex == 6) {
        t.title += " باستخدام برنامج KalTools";
    } else if (!PrbIsIsolatedSlab) {
        // A kind has the last word: Shys 10 sets the system title, but Shws 15 then replaces it,
        // and the package name goes behind whichever text is left.
        if (Shys == 10 || Shys == 11 || Shys == 12) t.title = kSystemOfSlabs;
        if (!kindName(Shws).empty()) t.title = kindName(Shws);
        t.title += " باستخدام حزمة برامج VORNA";
    }

    std::string section;
    // A Shws of 0 and program 9 get no method section; the description then starts with a line
    // break.
    if (Shws != 0 && programIndex != 9) {
        section = std::string(kMethodHeading) + "\r";
        if (PrbIsIsolatedSlab) {
            if (!kindName(Shws).empty()) section += "\r" + kindName(Shws) + "\r\r";
            MethodLines m;
            // For Shws 5 this adds the number (6) with the layered soil model in brackets, then
            // the method name on its own line. A kind such as 15 was added above and finds nothing
            // here.
            if (methodLines(Shws, m)) {
                section += std::string("طريقة") + m.number;
                if (m.soil) section += std::string(" (") + m.soil + ")";
                section += std::string("\r") + m.name + "\r";
                if (Shws == 2) section += "\r";
            }
        } else {
            section += std::string("\r") + kSystemOfSlabs + "\r\r";
        }
    }
    // Placed last so that it replaces anything built above, also when Shws is 0.
    if (programIndex == 8) section = kEditorSection;
    t.methodSection = section;
    t.description = section + "\r" + programParagraph(programIndex);
    return t;
}

bool ClsKalderUi::ExitMessage(bool* Cancel, int UnloadMode) {
    // Unloaded by the program itself: no question.
    if (UnloadMode == 1) return false;
    const int answer = plat::msgBox("خروج من البرنامج!", 0x00180021, "إنهاء البرنامج");
    // Cancel is set whatever the answer was, so a caller learns from the return value alone
    // whether the program may end. A null Cancel is allowed; askToEndProgram passes one.
    if (Cancel) *Cancel = true;
    return answer == plat::vbOK;
}

bool ClsKalderUi::StartSysInfo() {
    // the desktop's system information program, where one is installed
    for (const char* name : {"hardinfo2", "hardinfo", "kinfocenter"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        // A program that is found but does not start leads on to the next name. startDetached lets
        // it run on after this program ends.
        if (!program.isEmpty() && QProcess::startDetached(program, {})) return true;
    }
    plat::msgBox("معلومات النظام غير متوفرة الآن.", plat::vbOKOnly | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                 "معلومات");
    return false;
}

void ClsKalderUi::ShowAbout(CalculationMethod Shws, CalculationMethod Shys, bool PrbIsIsolatedSlab) {
    try {
        const BasGlobal::AboutTexts t = BasGlobal::DescribeAbout(
            static_cast<int>(VORNAProg), static_cast<int>(Shws), static_cast<int>(Shys), PrbIsIsolatedSlab);
        // The method section is kept in HelpText as well and remains there when the box is closed.
        HelpText = t.methodSection;

        // The dialog lives on the stack and owns its widgets through their parent, so all go when
        // the try block ends, also on an exception.
        QDialog dlg;
        dlg.setObjectName("frmAbout");
        dlg.setWindowTitle(QString::fromUtf8("معلومات"));
        dlg.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        auto* icon = new QLabel(&dlg);
        // The icon index goes only into the object name; the picture is the same for every
        // program.
        icon->setObjectName(QString("picIcon(%1)").arg(t.icon));
        icon->setPixmap(dlg.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
        auto* title = new QLabel(QString::fromStdString(t.title), &dlg);
        title->setObjectName("lblTitle");
        title->setWordWrap(true);
        auto* version = new QLabel(QString::fromUtf8("الإصدار 9.0"), &dlg);
        version->setObjectName("lblVersion");
        auto* description = new QLabel(QString::fromStdString(t.description).replace('\r', '\n'), &dlg);
        description->setObjectName("lblDescription");
        description->setWordWrap(true);
        description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        // A wrapped label could otherwise be laid out narrow and very tall; 480 pixels keep the
        // paragraphs readable.
        description->setMinimumWidth(480);
        auto* line = new QFrame(&dlg);
        line->setObjectName("Line1");
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        auto* ok = new QPushButton(QString::fromUtf8("&نعم"), &dlg);
        ok->setObjectName("cmdOK");
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
        auto* sysInfo = new QPushButton(QString::fromUtf8("...&معلومات النظام"), &dlg);
        sysInfo->setObjectName("cmdSysInfo");
        // Push buttons in a dialog become the default when focused. With this switched off, OK
        // stays the default button.
        sysInfo->setAutoDefault(false);
        kalui::enterClicksWhenFocused(sysInfo);
        QObject::connect(sysInfo, &QPushButton::clicked, &dlg, [] { StartSysInfo(); });

        // The icon spans the rows of title and version; the description and the line span both
        // columns.
        auto* grid = new QGridLayout(&dlg);
        grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
        grid->addWidget(title, 0, 1);
        grid->addWidget(version, 1, 1);
        grid->addWidget(description, 2, 0, 1, 2);
        grid->addWidget(line, 3, 0, 1, 2);
        grid->addWidget(ok, 4, 1, Qt::AlignRight);
        grid->addWidget(sysInfo, 5, 1, Qt::AlignRight);

        SetRightToLeft(&dlg);
        // The result of exec() is not needed: the box only informs, and OK and close end it alike.
        dlg.exec();
    } catch (...) {
        KalderErrorHandling();
    }
}
