// Every setting of the section program survives a restart as an ordinary
// user starts the installed program (a program folder that cannot be
// written): set it, end the program, start it again as main does, and find it
// shown and used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

using sections::MDISection;

namespace {

QApplication& app() { return vorna_test::testApplication("vornasectionqe9"); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The program as main starts it, a new process for what it holds in memory;
// its questions then go to ui.
std::unique_ptr<MDISection> start(plat::ScriptedInteraction& ui) {
    ClsKalder::AppHelpFile.clear();
    auto started = progshell::startProgram(app(), sections::sectionProgram(), {});
    EXPECT_FALSE(started.exitCode);
    plat::setInteraction(&ui);
    settle();
    return std::move(started.window);
}

// The user's exit: File > Exit, answered OK.
void endProgram(std::unique_ptr<MDISection>& w, plat::ScriptedInteraction& ui) {
    ui.expect(plat::vbOK);
    w->commands().run("mnuFileExit");
    w.reset();
    settle();
}

// Runs act on the page set-up dialog once it is shown, then presses OK.
void onPageSetup(std::function<void(QPageSetupDialog&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* d = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        timer->stop();
        timer->deleteLater();
        if (auto* units = d->findChild<QComboBox*>("unitCombo")) units->setCurrentIndex(0);  // millimetres
        act(*d);
        d->accept();
    });
    timer->start();
}

double marginBox(QPageSetupDialog& d, const char* name) {
    auto* box = d.findChild<QDoubleSpinBox*>(name);
    EXPECT_NE(box, nullptr) << name;
    return box ? box->value() : -1;
}

const std::string kHelpPage = "help/vorna_en/vorna_section/vorna_section_Titel.htm";

struct Case {
    const char* setting;
    std::function<void(MDISection&, plat::ScriptedInteraction&)> set;
    std::function<void(MDISection&, plat::ScriptedInteraction&)> check;
};

}  // namespace

TEST(SectionSettingsRestart, EverySettingSurvivesARestartWithAProgramFolderThatCannotBeWritten) {
    app();
    const std::vector<Case> cases = {
        {"page margins",
         [](MDISection& w, plat::ScriptedInteraction&) {
             onPageSetup([](QPageSetupDialog& d) {
                 d.findChild<QDoubleSpinBox*>("leftMargin")->setValue(30);
                 d.findChild<QDoubleSpinBox*>("bottomMargin")->setValue(15);
             });
             w.commands().run("mnuPrintInstall");
             EXPECT_FLOAT_EQ(w.pageMargins()[1], 3.0f);
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             EXPECT_FLOAT_EQ(w.pageMargins()[1], 3.0f) << "left margin in cm, read at start";
             EXPECT_FLOAT_EQ(w.pageMargins()[4], 1.5f) << "bottom margin in cm";
             double left = -1, bottom = -1;
             onPageSetup([&](QPageSetupDialog& d) {
                 left = marginBox(d, "leftMargin");
                 bottom = marginBox(d, "bottomMargin");
             });
             w.commands().run("mnuPrintInstall");
             EXPECT_NEAR(left, 30, 1e-6) << "shown in the page set-up";
             EXPECT_NEAR(bottom, 15, 1e-6);
             EXPECT_FLOAT_EQ(w.pageMargins()[1], 3.0f) << "OK writes what it showed";
             EXPECT_EQ(ClsKalder::GetPrivateSettingText("VORNA-قطاعات", "Page Margine", "Left", ""), "3");
         }},
        {"window position and size",
         [](MDISection& w, plat::ScriptedInteraction&) {
             w.showNormal();
             settle();
             w.move(98, 120);
             w.resize(800, 600);
             settle();
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             EXPECT_FALSE(w.isMaximized()) << "no maximised window over the stored normal state";
             EXPECT_TRUE(w.isVisible());
             EXPECT_EQ(w.x(), 98);
             EXPECT_EQ(w.width(), 800);
             EXPECT_EQ(w.height(), 600);
         }},
        {"help language",
         [](MDISection&, plat::ScriptedInteraction&) {
             QTimer::singleShot(0, [] {
                 auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(d, nullptr);
                 d->findChild<QComboBox*>("CmbLanguage")->setCurrentText(QString::fromUtf8("الإنجليزية"));
                 d->findChild<QPushButton*>("cmdSave")->click();
             });
             ClsKalderUi::ShowLanguageSetting("vorna");
         },
         [](MDISection& w, plat::ScriptedInteraction& ui) {
             EXPECT_NE(ClsKalder::AppHelpFile.find("vorna_en.chm"), std::string::npos) << ClsKalder::AppHelpFile;
             QUrl opened;
             ClsKalderUi::setHelpOpener([&](const QUrl& u) {
                 opened = u;
                 return true;
             });
             const size_t before = ui.messages().size();
             w.commands().run("mnuHelpContents");
             ClsKalderUi::setHelpOpener({});
             EXPECT_EQ(ui.messages().size(), before) << (ui.messages().empty() ? "" : ui.messages().back().text);
             EXPECT_NE(opened.toLocalFile().toStdString().find(kHelpPage), std::string::npos)
                 << opened.toString().toStdString();
         }},
    };
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ui.clear();
        vorna_test::ReadOnlyProgramFolder folder("sections_restart", {{kHelpPage, "<html>Titel</html>"}});
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const std::vector<std::string> shipped = folder.programFiles();
        std::unique_ptr<MDISection> w = start(ui);
        ASSERT_TRUE(w);
        c.set(*w, ui);
        endProgram(w, ui);
        w = start(ui);
        ASSERT_TRUE(w);
        c.check(*w, ui);
        endProgram(w, ui);
        for (const plat::MessageRequest& m : ui.messages())
            EXPECT_EQ(m.text.find(folder.program().string()), std::string::npos) << "a write to the program folder: " << m.text;
        EXPECT_EQ(folder.programFiles(), shipped) << "nothing written to the program folder";
    }
    plat::setInteraction(nullptr);
}
