// Help books, topics, popups and the help-language dialog.
#include <QComboBox>
#include <QCursor>
#include <QRegularExpression>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"

namespace {

// Section and key under which the choice is stored. With other texts here the choices already
// saved would no longer be found.
const char* const kLanguageSection = "Language setting";
const char* const kLanguageKey = "Language";
// These texts serve three ends: they are the entries of the combo box, the value stored in the
// settings and what HelpFileFor compares with. A changed text would turn a stored choice into an
// unknown one, which is treated as Arabic.
const char* const kGerman = "الألمانية";
const char* const kEnglish = "الإنجليزية";
const char* const kArabic = "العربية";

// State shared by the help functions of the whole process. An empty opener or popup selects the
// built-in way, the desktop's browser or QWhatsThis.
struct HelpState {
    std::string folder;  // empty: the programs' folder + "help/"
    std::function<bool(const QUrl&)> opener;
    std::function<void(const QPoint&, const QString&)> popup;
    bool windowOpen = false;
};

// The state is built at the first call, so a setter may be used early without depending on the
// order in which static objects are initialised.
HelpState& help() {
    static HelpState s;
    return s;
}

// One help language for every program, whatever help book it opens: kept
// under the system's help name. A choice kept under another book's name by
// an earlier version is taken while nothing is kept there.
const char* const kSharedLanguageName = "vorna";

// The value under the book's own name is only the default for the second lookup, so the shared
// entry wins as soon as it exists. With English under the own name and no shared entry the result
// is English; with German shared it is German; with neither it is Arabic.
std::string storedLanguage(const std::string& helpName) {
    const std::string own = ClsKalder::GetPrivateSettingText(helpName, kLanguageSection, kLanguageKey, "");
    const std::string fallback = own.empty() ? std::string(kArabic) : own;
    return ClsKalder::GetPrivateSettingText(kSharedLanguageName, kLanguageSection, kLanguageKey, fallback);
}

void storeLanguage(const std::string& language) {
    ClsKalder::SavePrivateSetting(kSharedLanguageName, kLanguageSection, kLanguageKey, language);
}

// The extension is matched without regard to case: Book.CHM gives Book, and a name without the
// extension comes back unchanged. The size is tested first because the unsigned subtraction would
// wrap round for names shorter than four characters.
std::string withoutChmExtension(const std::string& file) {
    const std::string ext = ".chm";
    if (file.size() >= ext.size() &&
        QString::fromStdString(file.substr(file.size() - ext.size())).compare(".chm", Qt::CaseInsensitive) == 0)
        return file.substr(0, file.size() - ext.size());
    return file;
}

}  // namespace

// ---------------------------------------------------------------------------

std::string BasGlobal::HelpTopicFolder(int programIndex) {
    // The folder name is also the first part of the page names in it, as HelpTopicAddress puts
    // them together. Programs 9 and 10 share one folder; a number not listed gives an empty name.
    switch (programIndex) {
        case 1: return "vorna_data";
        case 2: return "vorna_graphic";
        case 3: return "vorna_list";
        case 4: return "vorna_section";
        case 5: return "vorna_solver";
        case 8: return "kalder_text";
        case 9:
        case 10: return "vorna_boring";
        default: return {};
    }
}

// Any language other than German and English, an empty one included, leads to the Arabic book. For
// vorna and English the result is the help folder followed by vorna_en.chm.
std::string BasGlobal::HelpFileFor(const std::string& helpName, const std::string& language) {
    std::string suffix = "_ar.chm";
    if (language == kGerman) suffix = "_gr.chm";
    else if (language == kEnglish) suffix = "_en.chm";
    return plat::withTrailingSeparator(ClsKalderUi::helpFolder()) + helpName + suffix;
}

// Builds an address in the form book::/folder\page. The file h/vorna_en.chm with topic 7_1 and
// program 1 gives h/vorna_en.chm::/vorna_data\vorna_data_7_1.htm. The program number matters only
// in the last branch; an empty topic and the named ones have fixed pages.
std::string BasGlobal::HelpTopicAddress(const std::string& helpFile, const std::string& topic, int programIndex) {
    std::string topicPart;
    std::string pagePart;
    if (topic.empty()) {
        topicPart = "::/vorna_description";
        pagePart = "\\short_description.htm";
    } else if (topic == "vorna_new") {
        topicPart = "::/vorna_new";
        pagePart = "\\vorna_new.htm";
    } else if (topic == "text8_new") {
        topicPart = "::/text8_new";
        pagePart = "\\text_8.htm";
    } else if (topic == "text_titel") {
        topicPart = "::";
        pagePart = "\\text_titel.htm";
    } else if (topic == "pelora_titel") {
        topicPart = "::";
        pagePart = "\\pelora_titel.htm";
    } else {
        const std::string folder = HelpTopicFolder(programIndex);
        topicPart = "::/" + folder;
        pagePart = "\\" + folder + "_" + topic + ".htm";
    }
    return helpFile + topicPart + pagePart;
}

// Turns such an address into the path of a page in an unpacked book, a folder beside the .chm name
// and called the same without the extension. The example above becomes
// h/vorna_en/vorna_data/vorna_data_7_1.htm. The result is empty without "::", without a page, or
// when one part of the path is exactly two dots; dots inside a longer name do no harm.
std::string BasGlobal::HelpPagePath(const std::string& address) {
    const size_t sep = address.find("::");
    if (sep == std::string::npos) return {};
    std::string inner = address.substr(sep + 2);
    for (char& c : inner)
        if (c == '\\') c = '/';
    while (!inner.empty() && inner.front() == '/') inner.erase(0, 1);
    // A page outside its help book is not opened.
    if (inner.empty() || QString::fromStdString(inner).split('/').contains(".."))
        return {};
    return withoutChmExtension(address.substr(0, sep)) + "/" + inner;
}

void BasGlobal::ShowHelpTopic(QWidget* owner, const std::string& topic, int programIndex) {
    (void)owner;
    try {
        // Zero stands for the program that is running. It must be replaced before the address is
        // built, since HelpTopicFolder has no entry for zero.
        if (programIndex == 0) programIndex = static_cast<int>(ClsKalder::VORNAProg);
        const std::string file = ClsKalder::AppHelpFile;
        DescribeFileKind(file.empty() ? std::string(".chm") : file);
        const std::string book = withoutChmExtension(file);
        // The test is for the unpacked folder and not for the .chm file, because the pages are
        // opened from that folder.
        if (file.empty() || !QDir(QString::fromStdString(book)).exists()) {
            // Told at every click (the user otherwise sees nothing happen):
            // the help is not installed, so no topic of it can be shown.
            std::string page = file.empty() ? std::string() : HelpPagePath(HelpTopicAddress(file, topic, programIndex));
            // The message names just the page's file name, or the topic itself if no path could be
            // formed.
            page = page.empty() ? topic : QFileInfo(QString::fromStdString(page)).fileName().toStdString();
            plat::msgBox("التعليمات غير مثبتة على هذا الجهاز، لذلك لا يمكن عرض الموضوع '" + page + "'." + "\r\n" +
                             "(" + (file.empty() ? std::string("لا يوجد ملف تعليمات") : book + "/") + ")",
                         plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, ClsKalder::TextInf);
            return;
        }
        const std::string page = HelpPagePath(HelpTopicAddress(file, topic, programIndex));
        // Here the book is installed but this page is not in it. FileMissing gets the page, or the
        // book when the address gave no path.
        if (page.empty() || !QFileInfo(QString::fromStdString(page)).isFile()) {
            FileMissing(page.empty() ? file : page, false);
            return;
        }
        // One help window at a time: the former one counts as closed.
        help().windowOpen = false;
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(page));
        // The flag takes the opener's answer, so a failed start leaves it false. As it was cleared
        // before, it also stays false if the opener throws.
        help().windowOpen = help().opener ? help().opener(url) : QDesktopServices::openUrl(url);
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
}

// The body comes from the shared HelpText, which has to be set before the popup is asked for, as
// the help button of the language dialog does.
std::string BasGlobal::HelpPopupText(const std::string& title) {
    return title + ":" + "\n" + "\n" + ClsKalder::HelpText + " " + "\r\n";
}

void BasGlobal::ShowHelpPopup(const std::string& title) {
    // every line end of the help texts ("\r\n", "\n", a lone "\r" as in
    // "\r\r" between two sentences) is a line break of the popup
    QString text = QString::fromStdString(HelpPopupText(title));
    // Only a "\r" without "\n" after it is changed, so "\r\r\n" becomes "\n\r\n" and still counts
    // as two line breaks.
    text.replace(QRegularExpression("\r(?!\n)"), "\n");
    const QPoint at = QCursor::pos();
    // A shower that was set gets the plain text, untrimmed and with its "\r\n" pairs; the HTML
    // below is made for QWhatsThis alone.
    if (help().popup) {
        help().popup(at, text);
        return;
    }
    // Escaping has to come before the tags are put in, or they would be escaped too; a "<" in a
    // help text is thus shown as a character.
    QString html = text.trimmed().toHtmlEscaped();
    // The pairs go first. Replacing "\n" first would leave a stray "\r" before each break.
    html.replace("\r\n", "<br>").replace('\n', "<br>");
    QWhatsThis::showText(at, "<div dir=\"rtl\" align=\"right\">" + html + "</div>");
}

// ---------------------------------------------------------------------------

void ClsKalderUi::setHelpFolder(const std::string& folder) { help().folder = folder; }

// An empty folder brings back the default beside the program. A folder set without a trailing
// separator will do, as HelpFileFor adds one.
std::string ClsKalderUi::helpFolder() {
    return help().folder.empty() ? plat::executableFolder() + "help/" : help().folder;
}

// The function's result becomes the answer of helpWindowOpen. Setting an empty function returns to
// the desktop's browser.
void ClsKalderUi::setHelpOpener(std::function<bool(const QUrl&)> opener) { help().opener = std::move(opener); }

void ClsKalderUi::setHelpPopupShower(std::function<void(const QPoint&, const QString&)> shower) {
    help().popup = std::move(shower);
}

// Tells what the last opening reported, not what is on the screen: a browser window closed by the
// user does not change it.
bool ClsKalderUi::helpWindowOpen() { return help().windowOpen; }

void ClsKalderUi::ShowHelp(QWidget* Prghwnd, const std::string& HelpTopicNo, VORNAPrograms IntVORNAProg2) {
    BasGlobal::ShowHelpTopic(Prghwnd, HelpTopicNo, static_cast<int>(IntVORNAProg2));
}

// Also sets AppHelpFile, from which ShowHelpTopic takes its book. Saving a language only writes
// the setting, so this has to be called again before topics open in the new language.
std::string ClsKalderUi::GetHelpFileName(const std::string& StrHelpProgram) {
    AppHelpFile = BasGlobal::HelpFileFor(StrHelpProgram, storedLanguage(StrHelpProgram));
    return AppHelpFile;
}

void ClsKalderUi::HelpMsg(const std::string& HelpTitle1) { BasGlobal::ShowHelpPopup(HelpTitle1); }

void ClsKalderUi::CloseHelpProg() {
    // The desktop's browser owns its windows; the process forgets them.
    help().windowOpen = false;
}

void ClsKalderUi::ShowLanguageSetting(const std::string& StrHelpProgram) {
    QDialog dlg;
    try {
        dlg.setObjectName("frmLanguage");
        dlg.setWindowTitle(QString::fromUtf8("إعدادات لغة المساعدة"));
        dlg.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        auto* frame = new QGroupBox(QString::fromUtf8("إعدادات لغة المساعدة:"), &dlg);
        frame->setObjectName("fraLanguage");
        auto* lbl1 = new QLabel(QString::fromUtf8("يمكنك تغيير لغة المساعدة المستخدمة في تطبيقات البرنامج."), frame);
        lbl1->setObjectName("lblLanguage1");
        lbl1->setWordWrap(true);
        auto* lbl2 = new QLabel(frame);
        lbl2->setObjectName("lblLanguage2");
        auto* lblDisplay = new QLabel(QString::fromUtf8("عرض المساعدة باللغة:"), frame);
        lblDisplay->setObjectName("lblDisplay");
        auto* cmb = new QComboBox(frame);
        cmb->setObjectName("CmbLanguage");
        auto* save = new QPushButton(QString::fromUtf8("&حفظ"), &dlg);
        save->setObjectName("cmdSave");
        // Unlike in the office-name dialog, Save is the default button here, so Enter in the combo
        // box can confirm.
        save->setDefault(true);
        auto* cancel = new QPushButton(QString::fromUtf8("&إلغاء الأمر"), &dlg);
        cancel->setObjectName("CmdCancel");
        auto* helpButton = new QPushButton(QString::fromUtf8("&تعليمات"), &dlg);
        helpButton->setObjectName("cmdHelp");

        auto* fl = new QGridLayout(frame);
        fl->addWidget(lbl1, 0, 0, 1, 2);
        fl->addWidget(lbl2, 1, 0, 1, 2);
        fl->addWidget(lblDisplay, 2, 0);
        fl->addWidget(cmb, 2, 1);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(save);
        buttons->addWidget(cancel);
        buttons->addWidget(helpButton);
        buttons->addStretch();
        auto* top = new QHBoxLayout(&dlg);
        top->addWidget(frame);
        top->addLayout(buttons);

        SetRightToLeft(&dlg);
        const std::string stored = storedLanguage(StrHelpProgram);
        cmb->clear();
        for (const char* lang : {kGerman, kEnglish, kArabic}) cmb->addItem(QString::fromUtf8(lang));
        // An unknown stored text is shown as Arabic, in line with the book that HelpFileFor would
        // pick for it.
        const bool known = stored == kGerman || stored == kEnglish || stored == kArabic;
        cmb->setCurrentText(QString::fromStdString(known ? stored : std::string(kArabic)));

        QObject::connect(save, &QPushButton::clicked, &dlg, [&dlg] {
            chooseControl = true;
            dlg.accept();
        });
        QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
        QObject::connect(helpButton, &QPushButton::clicked, &dlg, [&dlg] {
            // HelpText has to be filled first, because ShowHelpPopup takes the body of the popup
            // from it.
            HelpText = "من خلال الأمر ’إعدادات لغة المساعدة’، يتم تحديد لغة المساعدة المستخدمة في تطبيقات البرنامج.";
            BasGlobal::ShowHelpPopup(dlg.windowTitle().toStdString());
        });

        chooseControl = false;
        dlg.exec();
        // Only Save sets the flag, so every other way out keeps the old choice. The text saved is
        // one of the three entries and goes under the shared name, whatever StrHelpProgram is.
        if (chooseControl) storeLanguage(cmb->currentText().toStdString());
    } catch (...) {
        KalderErrorHandling();
    }
}
