// Every hook of the services object is installed by the one start-up call of
// the GUI library, and each member then shows its window and returns the
// user's choice; without the call a member reports the missing installation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/core/cls_kalder.h"
#include "testing/modal_dialog.h"
#include "common/dialogs/dialog_hooks.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/settings_store.h"
#include "platform/core/text_file.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// QApplication keeps a reference to argc and uses argv as long as it lives, so both are static.
// The object is made on the first call, shared by the tests of the process and left undeleted,
// because Qt allows one application object at a time.
QApplication& app() {
    static int argc = 1;
    static char name[] = "dialogs_kalder_hooks_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Acts on the modal dialog once it is shown; a missing dialog fails the test.
void whenShown(std::function<void(QWidget*)> act) {
    // The zero timer fires once an event loop runs, and here that is the modal loop of the dialog.
    // So whenShown() has to come before the call that opens the dialog: that call blocks until the
    // dialog closes, and a timer armed after it would come too late.
    QTimer::singleShot(0, [act] {
        if (QWidget* w = QApplication::activeModalWidget()) return act(w);
        ADD_FAILURE() << "no dialog shown";
    });
}

// The search goes by object name at any depth and is case-sensitive, so the names must match the
// dialogs exactly: "cmdSave" but "CmdCancel".
QPushButton* button(QWidget* dlg, const char* name) {
    auto* b = dlg->findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// Every hook of ClsKalder: its name and how to remove it.
struct HookCase {
    // Spelled as ClsKalder::MissingHooks() reports it. The registry lists the same hook with
    // "ClsKalder::" in front.
    const char* name;
    std::function<void()> remove;
};

// A hook added to ClsKalder needs a row here too. Without one, removeAllHooks() leaves it
// installed from test to test, and the two checks that walk this table do not cover it.
std::vector<HookCase> allHooks() {
    return {
        {"FirmaDialogHook", [] { ClsKalder::FirmaDialogHook = nullptr; }},
        {"FolderPickerHook", [] { ClsKalder::FolderPickerHook = nullptr; }},
        {"DefaultPointerHook", [] { ClsKalder::DefaultPointerHook = nullptr; }},
        {"DecimalSeparatorHook", [] { ClsKalder::DecimalSeparatorHook = nullptr; }},
        {"HelpMsgHook", [] { ClsKalder::HelpMsgHook = nullptr; }},
        {"ShowHelpHook", [] { ClsKalder::ShowHelpHook = nullptr; }},
        {"CloseHelpProgHook", [] { ClsKalder::CloseHelpProgHook = nullptr; }},
        {"GetHelpFileNameHook", [] { ClsKalder::GetHelpFileNameHook = nullptr; }},
        {"ShowLanguageSettingHook", [] { ClsKalder::ShowLanguageSettingHook = nullptr; }},
        {"ExitMessageHook", [] { ClsKalder::ExitMessageHook = nullptr; }},
        {"CenterFormHook", [] { ClsKalder::CenterFormHook = nullptr; }},
        {"ShowAboutHook", [] { ClsKalder::ShowAboutHook = nullptr; }},
        {"ShowGroupListHook", [] { ClsKalder::ShowGroupListHook = nullptr; }},
        {"ShowMenuViewHook", [] { ClsKalder::ShowMenuViewHook = nullptr; }},
        {"ShowGridInputHook", [] { ClsKalder::ShowGridInputHook = nullptr; }},
        {"ReadGridValuesHook", [] { ClsKalder::ReadGridValuesHook = nullptr; }},
        {"ShowTxtInputBoxHook", [] { ClsKalder::ShowTxtInputBoxHook = nullptr; }},
        {"InputGridCopyHook", [] { ClsKalder::InputGridCopyHook = nullptr; }},
        {"InputGridDeleteHook", [] { ClsKalder::InputGridDeleteHook = nullptr; }},
        {"InputGridInsertHook", [] { ClsKalder::InputGridInsertHook = nullptr; }},
        {"InputGridNewHook", [] { ClsKalder::InputGridNewHook = nullptr; }},
    };
}

// The hooks are static members and outlast a test, so they are emptied one by one instead of going
// away with the fixture.
void removeAllHooks() {
    for (const HookCase& h : allHooks()) h.remove();
}

class KalderHooksTest : public ::testing::Test {
protected:
    // The application object comes first because widgets cannot exist without it. Hooks are
    // installed anew for each test, since TearDown() empties them; a test of the uninstalled state
    // has to remove them itself.
    void SetUp() override {
        app();
        // Process id and test name together keep test processes running side by side out of each
        // other's folders. What an earlier run with the same id may have left is deleted before
        // the folders are made.
        root_ = fs::temp_directory_path() / ("kalder_hooks_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "user");
        fs::create_directories(root_ / "defaults");
        fs::create_directories(root_ / "data" / "sub");
        plat::setUserSettingsFolder((root_ / "user").string() + "/");
        plat::setShippedDefaultsFolder((root_ / "defaults").string() + "/");
        // The store is a member of the fixture and is handed over by address, so the pointer must
        // be withdrawn before the fixture is destroyed.
        plat::setSettingsStore(&store_);
        installCommonDialogHooks();
    }
    // Undoes the process-wide state: hooks, default locale and settings store. It runs before the
    // members are destroyed, so store_ still exists when its pointer is taken back. The locale is
    // reset here as well, in case a test leaves early.
    void TearDown() override {
        removeAllHooks();
        QLocale::setDefault(QLocale::c());
        plat::setSettingsStore(nullptr);
        fs::remove_all(root_);
    }
    // Reads in binary mode so that the carriage returns stay visible to the checks. A file that
    // cannot be opened gives an empty string.
    std::string userFile(const std::string& name) {
        std::ifstream in(root_ / "user" / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    plat::MemorySettingsStore store_;
    // Collects the messages and gives the answers queued with expect(). It is declared before
    // scope_, which refers to it, so it is built earlier and destroyed later.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    fs::path root_;
};

TEST_F(KalderHooksTest, StartUpInstallsEveryHookAndEachMissingOneIsNamed) {
    // The streamed text is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(ClsKalder::MissingHooks().empty()) << "first missing: " << ClsKalder::MissingHooks().front();
    // The list knows every hook: removing any one of them shows up by name.
    for (const HookCase& h : allHooks()) {
        // Puts back the hook removed in the round before. Without this the second round would find
        // two names missing instead of one.
        installCommonDialogHooks();
        h.remove();
        const auto missing = ClsKalder::MissingHooks();
        ASSERT_EQ(missing.size(), 1u) << h.name;
        EXPECT_EQ(missing.front(), h.name);
    }
}

TEST_F(KalderHooksTest, RegistryKnowsTheCommonHooksAndTheStartUpFillsThem) {
    installCommonDialogHooks();
    EXPECT_TRUE(plat::MissingHooks().empty()) << "first missing: " << plat::MissingHooks().front();
    // Every hook the services object counts is declared in the registry too.
    std::vector<std::string> declared;
    // The comparison runs one way: each row of allHooks() must be declared, while the registry may
    // hold further hooks.
    for (const plat::HookEntry& e : plat::hookRegistry().entries()) declared.push_back(e.name);
    for (const HookCase& h : allHooks())
        EXPECT_NE(std::find(declared.begin(), declared.end(), std::string("ClsKalder::") + h.name), declared.end()) << h.name;
    removeAllHooks();
    // The same question that gave an empty list above must now name something, so the registry has
    // to go by the present state of the hooks and not by an earlier installation.
    EXPECT_FALSE(plat::MissingHooks().empty());
    installCommonDialogHooks();
}

TEST_F(KalderHooksTest, WithoutTheStartUpCallAMemberReportsTheMissingInstallation) {
    removeAllHooks();
    std::string a = "a", b = "b";
    std::vector<std::string> options = {"x", "y"}, chosen;
    std::string one;
    // Without its hook a member answers as if the user had cancelled: true from ShowFirma and
    // ShowMenuView, and the folder passed in from SelectedDirctory.
    EXPECT_TRUE(ClsKalder::ShowFirma(a, b));
    EXPECT_EQ(ClsKalder::SelectedDirctory("/cur"), "/cur");
    EXPECT_TRUE(ClsKalder::ShowMenuView("t", options, one));
    const auto& m = ui_.messages();
    // "Firma" is missing (the warning), then one report per member.
    ASSERT_GE(m.size(), 3u);
    // Looks for the member's name in the whole list instead of at a fixed position, because other
    // warnings may stand between the reports.
    for (const char* member : {"ShowFirma", "SelectedDirctory", "ShowMenuView"}) {
        bool found = false;
        for (const auto& r : m) found = found || r.text.find(member) != std::string::npos;
        EXPECT_TRUE(found) << member;
    }
    EXPECT_NE(m.back().text.find("installCommonDialogHooks"), std::string::npos);
}

TEST_F(KalderHooksTest, ShowFirmaSavesTheEnteredLinesAndReadsThemBack) {
    std::string f1 = "old 1", f2 = "old 2";
    whenShown([](QWidget* dlg) {
        EXPECT_EQ(dlg->objectName(), "frmFirma");
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("بيانات المكتب"));
        EXPECT_EQ(dlg->layoutDirection(), Qt::RightToLeft);
        auto* t1 = dlg->findChild<QLineEdit*>("txtFirma1");
        auto* t2 = dlg->findChild<QLineEdit*>("txtFirma2");
        ASSERT_TRUE(t1 && t2);
        EXPECT_EQ(t1->text(), "old 1") << "starts with the values passed in when the file is missing";
        EXPECT_EQ(t1->maxLength(), 100);
        t1->setText(QString::fromUtf8("مكتب الهندسة"));
        // Enter moves on to line 2 and does not close the dialog.
        t1->setFocus();
        // QDialog by default gives Return to its default button. Here the key must do no more than
        // move the focus, which focusWidget() tells for the dialog itself.
        QTest::keyClick(t1, Qt::Key_Return);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->focusWidget(), t2);
        t2->setText("Cairo");
        button(dlg, "cmdSave")->click();
    });
    // False means saved and true means cancelled, the reverse of chooseControl, which is true
    // after a save.
    EXPECT_FALSE(ClsKalder::ShowFirma(f1, f2));
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(f1, "مكتب الهندسة");
    EXPECT_EQ(f2, "Cairo");
    const std::string bytes = userFile("Firma");
    // The file has CRLF line ends, and a rule of 68 dashes follows the second line.
    EXPECT_NE(bytes.find("Cairo\r\n" + std::string(68, '-') + "\r\n"), std::string::npos);
    std::string r1, r2;
    // Reads through ReadFirma, without the dialog, into empty strings, so the Arabic text must
    // have survived the way to the file and back.
    ClsKalder::ReadFirma(r1, r2);
    EXPECT_EQ(r1, "مكتب الهندسة");
    EXPECT_EQ(r2, "Cairo");

    // Cancel: the file is unchanged and the arguments hold the file's lines.
    std::string c1 = "x", c2 = "y";
    whenShown([](QWidget* dlg) {
        dlg->findChild<QLineEdit*>("txtFirma1")->setText("changed");
        button(dlg, "CmdCancel")->click();
    });
    EXPECT_TRUE(ClsKalder::ShowFirma(c1, c2));
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_EQ(c1, "مكتب الهندسة");
    EXPECT_EQ(userFile("Firma"), bytes);
}

TEST_F(KalderHooksTest, FolderPickerGivesTheChosenFolderOrTheCurrentOne) {
    const std::string data = (root_ / "data").string();
    const std::string sub = (root_ / "data" / "sub").string();
    whenShown([sub](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("تحديد مجلد فرعي"));
        EXPECT_EQ(dlg->fileMode(), QFileDialog::Directory);
        vorna_test::typeFileName(*dlg, QString::fromStdString(sub));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object;
        // reject() further down is public in QDialog.
        QMetaObject::invokeMethod(dlg, "accept");
    });
    EXPECT_EQ(ClsKalder::SelectedDirctory(data), sub);
    whenShown([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // Cancelling gives back the folder passed in, not the subfolder chosen a moment before.
    EXPECT_EQ(ClsKalder::SelectedDirctory(data), data);
}

TEST_F(KalderHooksTest, ChoiceDialogsAndExitQuestionGiveTheUsersChoice) {
    std::vector<std::string> options = {"", "أ", "ب"};
    std::string chosen;
    whenShown([](QWidget* dlg) {
        // The options are found by their text. QAbstractButton covers radio buttons and check
        // boxes alike, so the test does not depend on which kind the dialog uses.
        const auto list = dlg->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : list)
            if (b->text() == QString::fromUtf8("ب")) b->click();
        button(dlg, "CmdOK")->click();
    });
    EXPECT_FALSE(ClsKalder::ShowMenuView("اختيار", options, chosen));
    EXPECT_EQ(chosen, "ب");
    options = {"", "أ", "ب"};
    whenShown([](QWidget* dlg) { button(dlg, "CmdCancel")->click(); });
    EXPECT_TRUE(ClsKalder::ShowMenuView("اختيار", options, chosen));

    // The exit question: OK ends the program, Cancel keeps it; both cancel the unload.
    int cancel = 0, mode = 0;
    // The answer is queued before the question, because ExitMessage asks and returns within one
    // call.
    ui_.expect(plat::vbOK);
    EXPECT_TRUE(ClsKalder::ExitMessage(cancel, mode));
    // The return value alone tells whether the program ends. The argument becomes -1 after either
    // answer, so the form's own unload is stopped in both cases.
    EXPECT_EQ(cancel, -1);
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_EQ(ui_.messages().back().icon(), plat::vbQuestion);
    cancel = 0;
    ui_.expect(plat::vbCancel);
    EXPECT_FALSE(ClsKalder::ExitMessage(cancel, mode));
    EXPECT_EQ(cancel, -1);
    // Unloaded by the program: no question, Cancel untouched.
    cancel = 0;
    mode = 1;
    // The count is compared because the last message would still be the earlier question, even if
    // nothing new was asked.
    const size_t asked = ui_.messages().size();
    EXPECT_FALSE(ClsKalder::ExitMessage(cancel, mode));
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(ui_.messages().size(), asked);

    EXPECT_FALSE(ClsKalder::GetHelpFileName("vorna").empty());
}

// Numbers are typed and stored with a point under every locale: a German
// locale reads "2.5" and refuses "2,5"; files keep the point.
TEST_F(KalderHooksTest, CommaLocaleStillReadsTwoPointFiveAndFilesKeepThePoint) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ClsKalder::DecimalSystem(), SystemType::SystemPoint);
    KalderTextValue point("2.5");
    // InputType returns true to refuse a text, so false is the good result for "2.5".
    EXPECT_FALSE(ClsKalder::InputType(point, InputTypeMode::InputSingle, 10, 0)) << "a point is taken";
    KalderTextValue comma("2,5");
    EXPECT_TRUE(ClsKalder::InputType(comma, InputTypeMode::InputSingle, 10, 0)) << "a comma is refused";
    const float value = ClsKalder::CSngPrivate(KalderVariant(point.text()));
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(ClsKalder::NumberText(2.5), "2.5");
    const std::string path = (root_ / "value.txt").string();
    {
        plat::TextFileWriter out(path);
        out.writeSingle(value).endLine();
        out.commit();
    }
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    // getline() drops the line feed and keeps the carriage return, so this one comparison checks
    // both the decimal point and the CRLF line end.
    EXPECT_EQ(line, "2.5\r");

    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(ClsKalder::DecimalSystem(), SystemType::SystemPoint);
}

TEST_F(KalderHooksTest, PointerIsRestoredAndFormsAreCentred) {
    // Override cursors form a stack. With two pushed, a single restore would leave one behind, so
    // a null cursor afterwards shows that the whole stack was emptied.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BasGlobal::DefaultMousePointer();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QWidget w;
    w.resize(300, 200);
    w.move(0, 0);
    w.show();
    ClsKalder::CenterForm(&w);
    const QRect screen = w.screen()->availableGeometry();
    // The frame is measured, not just the client area, against the screen without its task bar.
    // Two pixels of play allow for integer halving.
    EXPECT_NEAR(w.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(w.frameGeometry().center().y(), screen.center().y(), 2);
    w.showMaximized();
    const QPoint at = w.pos();
    ClsKalder::CenterForm(&w);
    EXPECT_EQ(w.pos(), at) << "a maximised form stays";
    ClsKalder::HideMicroSoftLabel(0);
}

}  // namespace
