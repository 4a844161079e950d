// Help books and topics, help popups, the help-language dialog and right-to-left mirroring.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"

namespace fs = std::filesystem;

namespace {

// Points the help code at a temporary folder and replaces its opener and popup with recorders, so
// that a test can read what would have been shown.
class HelpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!qApp) {
            // QApplication keeps references to argc and argv for its whole life, so both have to
            // be static.
            static int argc = 1;
            static char name[] = "ui_help_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);  // lives until exit
        }
    }
    void SetUp() override {
        // The name of the running test is part of the folder name, which keeps the tests apart.
        folder_ = fs::temp_directory_path() /
                  (std::string("vorna_help_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run skips TearDown, so its remains are cleared here first.
        fs::remove_all(folder_);
        // A book is a plain folder beside the place its .chm name points to. Only the Arabic vorna
        // book gets pages, which makes every other book a missing one.
        fs::create_directories(folder_ / "vorna_ar" / "vorna_data");
        std::ofstream(folder_ / "vorna_ar" / "vorna_data" / "vorna_data_5_2.htm") << "<html></html>";
        std::ofstream(folder_ / "vorna_ar" / "text_titel.htm") << "<html></html>";
        plat::setSettingsStore(&store_);
        ClsKalderUi::setHelpFolder(folder_.string() + "/");
        ClsKalderUi::setHelpOpener([this](const QUrl& url) {
            opened_.push_back(url.toLocalFile().toStdString());
            return true;
        });
        ClsKalderUi::setHelpPopupShower([this](const QPoint&, const QString& text) { popups_.push_back(text); });
        // The running program and the help text are static, so a value left by one test would
        // reach the next.
        ClsKalder::VORNAProg = static_cast<VORNAPrograms>(0);
        ClsKalder::HelpText.clear();
    }
    void TearDown() override {
        // The recorders capture this fixture and are held in static state. They have to go before
        // the fixture does, or a later call would reach a destroyed object.
        ClsKalderUi::setHelpOpener(nullptr);
        ClsKalderUi::setHelpPopupShower(nullptr);
        ClsKalderUi::setHelpFolder({});
        ClsKalder::AppHelpFile.clear();
        ClsKalder::VORNAProg = static_cast<VORNAPrograms>(0);
        // The store is a member, so its registered pointer is withdrawn while the object still
        // exists.
        plat::setSettingsStore(nullptr);
        fs::remove_all(folder_);
    }

    fs::path folder_;
    plat::MemorySettingsStore store_;
    plat::ScriptedInteraction ui_;
    // Declared after ui_ because it refers to it. Members are destroyed in reverse order, so the
    // guard goes before the object it installed.
    plat::ScopedInteraction guard_{ui_};
    std::vector<std::string> opened_;
    std::vector<QString> popups_;
};

// Has to be called before the dialog is shown, because showing it blocks the caller. The zero
// timer then fires inside the dialog's own event loop and hands the dialog to act.
void onModal(std::function<void(QDialog&)> act, int tries = 50) {
    QTimer::singleShot(0, [act, tries] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            act(*d);
            return;
        }
        // The dialog may not be up at the first tick, so the look is repeated. With tries at 50
        // there are 51 looks before giving up.
        if (tries > 0) {
            onModal(act, tries - 1);
            return;
        }
        // Rejecting what is still visible lets a blocked show call return, so the test goes on to
        // its checks and does not hang.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    });
}

}  // namespace

TEST_F(HelpTest, TopicAddresses) {
    struct Case {
        const char* topic;
        int program;
        const char* address;
    };
    // An empty topic gives the short description for any program, and title pages lie at the root
    // of the book. Other topics take their folder and file prefix from the program: "5_2" with 1
    // becomes vorna_data\vorna_data_5_2.htm. Programs 6, 7 and 11 have an empty prefix, which
    // leaves "\_7_2.htm". The match on special topics heeds case, so "Vorna_new" counts as an
    // ordinary topic.
    const Case cases[] = {
        {"", 3, "F.chm::/vorna_description\\short_description.htm"},
        {"", 0, "F.chm::/vorna_description\\short_description.htm"},
        {"vorna_new", 1, "F.chm::/vorna_new\\vorna_new.htm"},
        {"text8_new", 5, "F.chm::/text8_new\\text_8.htm"},
        {"text_titel", 8, "F.chm::\\text_titel.htm"},
        {"pelora_titel", 9, "F.chm::\\pelora_titel.htm"},
        {"5_2", 1, "F.chm::/vorna_data\\vorna_data_5_2.htm"},
        {"Vorna_new", 1, "F.chm::/vorna_data\\vorna_data_Vorna_new.htm"},
        {"8_4", 2, "F.chm::/vorna_graphic\\vorna_graphic_8_4.htm"},
        {"7_2", 3, "F.chm::/vorna_list\\vorna_list_7_2.htm"},
        {"8_2", 4, "F.chm::/vorna_section\\vorna_section_8_2.htm"},
        {"1", 5, "F.chm::/vorna_solver\\vorna_solver_1.htm"},
        {"7_2", 6, "F.chm::/\\_7_2.htm"},
        {"7_2", 7, "F.chm::/\\_7_2.htm"},
        {"2", 8, "F.chm::/kalder_text\\kalder_text_2.htm"},
        {"7_5", 9, "F.chm::/vorna_boring\\vorna_boring_7_5.htm"},
        {"7_5", 10, "F.chm::/vorna_boring\\vorna_boring_7_5.htm"},
        {"7_2", 11, "F.chm::/\\_7_2.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.topic) + " / " + std::to_string(c.program));
        EXPECT_EQ(BasGlobal::HelpTopicAddress("F.chm", c.topic, c.program), c.address);
    }
    // The part before ".chm::" becomes a folder, and the mixed slashes of the address become plain
    // ones.
    EXPECT_EQ(BasGlobal::HelpPagePath("/h/vorna_ar.chm::/vorna_data\\vorna_data_5_2.htm"),
              "/h/vorna_ar/vorna_data/vorna_data_5_2.htm");
    EXPECT_EQ(BasGlobal::HelpPagePath("/h/vorna_ar.chm::\\text_titel.htm"), "/h/vorna_ar/text_titel.htm");
    // The empty folder name must not leave a doubled slash in the path.
    EXPECT_EQ(BasGlobal::HelpPagePath("/h/vorna_ar.chm::/\\_7_2.htm"), "/h/vorna_ar/_7_2.htm");
    // An address that climbs out of its book with ".." gives an empty path, not a file elsewhere.
    EXPECT_EQ(BasGlobal::HelpPagePath("/h/vorna_ar.chm::/x\\..\\..\\secret.htm"), "");
}

TEST_F(HelpTest, HelpFileFollowsStoredLanguage) {
    const std::string base = folder_.string() + "/";
    // With no language stored the Arabic book is taken. The name is both returned and kept in
    // AppHelpFile, which ShowHelp later works from.
    EXPECT_EQ(ClsKalderUi::GetHelpFileName(), base + "vorna_ar.chm");
    EXPECT_EQ(ClsKalder::AppHelpFile, base + "vorna_ar.chm");
    // "Deutsch" is not one of the stored spellings, so it falls back to the Arabic book like a
    // missing entry.
    const std::pair<const char*, const char*> cases[] = {
        {"الألمانية", "pelora_gr.chm"}, {"الإنجليزية", "pelora_en.chm"}, {"العربية", "pelora_ar.chm"},
        {"Deutsch", "pelora_ar.chm"}};
    for (auto [language, file] : cases) {
        SCOPED_TRACE(file);
        store_.save("pelora", "Language setting", "Language", language);
        EXPECT_EQ(ClsKalderUi::GetHelpFileName("pelora"), base + file);
    }
}

TEST_F(HelpTest, TopicOpensPageOfRunningProgram) {
    // Fills AppHelpFile. Without this call ShowHelp has no book and would only report that.
    ClsKalderUi::GetHelpFileName();
    ClsKalder::VORNAProg = VORNAPrograms::VORNAData;
    EXPECT_FALSE(ClsKalderUi::helpWindowOpen());
    // No program is passed, so the running one decides the folder: VORNAData turns "5_2" into
    // vorna_data_5_2.htm.
    ClsKalderUi::ShowHelp(nullptr, "5_2");
    // An explicit program takes the place of the running one, but a title page lies at the root
    // and so is the same for each program.
    ClsKalderUi::ShowHelp(nullptr, "text_titel", VORNAPrograms::VORNAGraphic);
    // Asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(fs::path(opened_[0]), folder_ / "vorna_ar" / "vorna_data" / "vorna_data_5_2.htm");
    EXPECT_EQ(fs::path(opened_[1]), folder_ / "vorna_ar" / "text_titel.htm");
    EXPECT_TRUE(ClsKalderUi::helpWindowOpen());
    EXPECT_TRUE(ui_.messages().empty());
    ClsKalderUi::CloseHelpProg();
    EXPECT_FALSE(ClsKalderUi::helpWindowOpen());

    // A page that is not there is reported and nothing opens.
    ClsKalderUi::ShowHelp(nullptr, "9_9");
    // The count still stands at the two pages opened before, so the opener was not called for the
    // missing page.
    EXPECT_EQ(opened_.size(), 2u);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("vorna_data_9_9.htm"), std::string::npos);
    EXPECT_EQ(ui_.messages()[0].title, "ملف HTML مجمع");
}

TEST_F(HelpTest, MissingHelpBookIsReportedAtEveryClick) {
    // SetUp makes no vorna_en folder, so choosing English selects a book that is not there.
    store_.save("vorna", "Language setting", "Language", "الإنجليزية");
    ClsKalderUi::GetHelpFileName();
    ClsKalderUi::ShowHelp(nullptr, "5_2", VORNAPrograms::VORNAData);
    ClsKalderUi::ShowHelp(nullptr, "5_3", VORNAPrograms::VORNAData);
    EXPECT_TRUE(opened_.empty());
    // Two clicks give two messages: the report is not held back after the first time.
    ASSERT_EQ(ui_.messages().size(), 2u);
    EXPECT_NE(ui_.messages()[0].text.find("vorna_en"), std::string::npos);
    // each message names its topic and says the help is not installed
    const std::pair<size_t, const char*> topics[] = {{0, "vorna_data_5_2.htm"}, {1, "vorna_data_5_3.htm"}};
    for (const auto& [n, page] : topics) {
        const std::string& text = ui_.messages()[n].text;
        EXPECT_NE(text.find(page), std::string::npos) << text;
        EXPECT_NE(text.find("التعليمات غير مثبتة"), std::string::npos) << text;
    }

    // No help file at all.
    ClsKalder::AppHelpFile.clear();
    // An empty file name is reported as well and adds the third message, with nothing handed to
    // the opener.
    ClsKalderUi::ShowHelp(nullptr, "5_2", VORNAPrograms::VORNAData);
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(ui_.messages().size(), 3u);
}

TEST_F(HelpTest, PopupTexts) {
    ClsKalder::HelpText = "نص";
    ClsKalderUi::HelpMsg("عنوان");
    ClsKalder::HelpText.clear();
    // An empty help text still gives a popup, with only the title and the fixed ending.
    ClsKalderUi::HelpMsg("T");
    // two sentences of a choice list's help, "\r\r" between them
    ClsKalder::HelpText = "الجملة الأولى.\r\rالجملة الثانية.";
    ClsKalderUi::HelpMsg("قائمة");
    ClsKalder::HelpText.clear();
    ASSERT_EQ(popups_.size(), 3u);
    // The popup is the title, a colon, an empty line, the text, then a blank and a line end.
    EXPECT_EQ(popups_[0], QString::fromUtf8("عنوان:\n\nنص \r\n"));
    EXPECT_EQ(popups_[1], QString("T:\n\n \r\n"));
    // Each "\r" inside the text has become "\n", so the pair between the sentences shows as one
    // empty line.
    EXPECT_EQ(popups_[2], QString::fromUtf8("قائمة:\n\nالجملة الأولى.\n\nالجملة الثانية. \r\n"));
}

TEST_F(HelpTest, LanguageDialogStoresOnlyOnSave) {
    store_.save("vorna", "Language setting", "Language", "الإنجليزية");
    ClsKalderUi::GetHelpFileName();
    const std::string before = ClsKalder::AppHelpFile;
    QString preselected;
    // Set up before ShowLanguageSetting, which does not return until the dialog is closed.
    onModal([&](QDialog& d) {
        auto* box = d.findChild<QComboBox*>("CmbLanguage");
        preselected = box->currentText();
        // Changes the choice before cancelling, so that an unchanged store proves Cancel drops it.
        box->setCurrentIndex(0);
        d.findChild<QPushButton*>("CmdCancel")->click();
    });
    ClsKalderUi::ShowLanguageSetting();
    EXPECT_EQ(preselected, QString::fromUtf8("الإنجليزية"));
    EXPECT_EQ(store_.get("vorna", "Language setting", "Language"), "الإنجليزية");

    QStringList entries;
    onModal([&](QDialog& d) {
        auto* box = d.findChild<QComboBox*>("CmbLanguage");
        for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
        box->setCurrentIndex(0);
        // Help has to leave the dialog open, since the save button is pressed right after it.
        d.findChild<QPushButton*>("cmdHelp")->click();
        d.findChild<QPushButton*>("cmdSave")->click();
    });
    ClsKalderUi::ShowLanguageSetting();
    EXPECT_EQ(entries, (QStringList{QString::fromUtf8("الألمانية"), QString::fromUtf8("الإنجليزية"),
                                    QString::fromUtf8("العربية")}));
    // Entry 0 of the list is German, and the store receives the Arabic name shown in the box, not
    // a language code.
    EXPECT_EQ(store_.get("vorna", "Language setting", "Language"), "الألمانية");
    ASSERT_EQ(popups_.size(), 1u);
    EXPECT_TRUE(popups_[0].startsWith(QString::fromUtf8("إعدادات لغة المساعدة:\n\n")));
    // The help file changes only when asked for again.
    EXPECT_EQ(ClsKalder::AppHelpFile, before);
    // The new choice takes effect here, where the name is worked out again from the store.
    EXPECT_NE(ClsKalderUi::GetHelpFileName().find("vorna_gr.chm"), std::string::npos);
}

// One help language for every program: chosen in the text editor's dialog
// ("text") it is the analysis programs' ("vorna") and the boring program's
// ("pelora"), and the other way round.
TEST_F(HelpTest, TheLanguageChosenForOneHelpBookIsEveryBooks) {
    const std::string base = folder_.string() + "/";
    // Picks an entry in the dialog of one book and saves it. The inner function may refer to entry
    // because the dialog is closed before this call returns.
    auto choose = [&](const char* book, int entry) {
        onModal([&](QDialog& d) {
            d.findChild<QComboBox*>("CmbLanguage")->setCurrentIndex(entry);
            d.findChild<QPushButton*>("cmdSave")->click();
        });
        ClsKalderUi::ShowLanguageSetting(book);
    };
    choose("text", 1);  // English
    for (const char* book : {"vorna", "text", "pelora"})
        EXPECT_EQ(ClsKalderUi::GetHelpFileName(book), base + book + "_en.chm") << book;
    // Goes the other way round and overwrites the earlier choice, so the last dialog saved wins
    // for all three books.
    choose("vorna", 0);  // German
    for (const char* book : {"vorna", "text", "pelora"})
        EXPECT_EQ(ClsKalderUi::GetHelpFileName(book), base + book + "_gr.chm") << book;
    QString preselected;
    onModal([&](QDialog& d) {
        preselected = d.findChild<QComboBox*>("CmbLanguage")->currentText();
        d.findChild<QPushButton*>("CmdCancel")->click();
    });
    ClsKalderUi::ShowLanguageSetting("text");
    EXPECT_EQ(preselected, QString::fromUtf8("الألمانية")) << "the text editor's dialog shows the choice of the others";
}

// A child without a layout moves to parent width minus its left edge minus its own width.
TEST_F(HelpTest, FormsAreMirroredOnce) {
    QWidget form;
    form.resize(300, 200);
    auto* label = new QLabel("x", &form);
    label->setGeometry(10, 10, 50, 20);
    auto* frame = new QFrame(&form);
    frame->setGeometry(40, 50, 200, 100);
    auto* edit = new QLineEdit(frame);
    edit->setGeometry(20, 10, 30, 20);
    ClsKalderUi::SetRightToLeft(&form);
    EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(edit->isRightToLeft());
    EXPECT_EQ(label->x(), 300 - 10 - 50);
    EXPECT_EQ(frame->x(), 300 - 40 - 200);
    // The edit is mirrored within its frame, not the form: 200 - 20 - 30 = 150.
    EXPECT_EQ(edit->x(), 200 - 20 - 30);
    // A second pass would undo the first and put the label back at 10, so a form already mirrored
    // has to be left as it is.
    ClsKalderUi::SetRightToLeft(&form);
    EXPECT_EQ(label->x(), 240);
    EXPECT_EQ(edit->x(), 150);

    // Laid-out forms are mirrored by their layouts; line edits keep their own inner parts.
    QDialog dlg;
    auto* lay = new QVBoxLayout(&dlg);
    auto* e2 = new QLineEdit(&dlg);
    lay->addWidget(e2);
    ClsKalderUi::SetRightToLeft(&dlg);
    EXPECT_TRUE(e2->isRightToLeft());
}
