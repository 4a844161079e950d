// Every setting of the graphics program survives a restart as an ordinary
// user starts the installed program (a program folder that cannot be
// written): set it, end the program, start it again as main does, and find it
// shown and used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "analysis/splash/frm_project_check.h"
#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

using graphics::MDIGraphic;
using namespace gtest_support;

namespace {

// A value "= [-]d…d.dddd " of exactly `decimals` decimals in the text.
bool hasValueWithDecimals(const std::string& text, int decimals) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t at = text.find("= "); at != std::string::npos; at = text.find("= ", at + 1)) {
        size_t k = at + 2;
        if (k < text.size() && text[k] == '-') ++k;
        const size_t first = k;
        while (k < text.size() && digit(text[k])) ++k;
        if (k == first || k >= text.size() || text[k] != '.') continue;
        const size_t point = ++k;
        while (k < text.size() && digit(text[k])) ++k;
        if (static_cast<int>(k - point) == decimals && k < text.size() && text[k] == ' ') return true;
    }
    return false;
}

QApplication& app() { return vorna_test::testApplication("vornagraphicqe9"); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// What a new process starts with: nothing of the run before in memory.
void forgetProcessState() {
    numberFormats() = NumberFormats::defaults();
    ClsKalder::AppHelpFile.clear();
}

// The program as main starts it, started alone; its questions then go to ui.
std::unique_ptr<MDIGraphic> start(plat::ScriptedInteraction& ui) {
    forgetProcessState();
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), {});
    EXPECT_FALSE(started.exitCode);
    plat::setInteraction(&ui);
    settle();
    return std::move(started.window);
}

// The user's exit: File > Exit, answered OK.
void endProgram(std::unique_ptr<MDIGraphic>& w, plat::ScriptedInteraction& ui) {
    ui.expect(plat::vbOK);
    w->runCommand("mnuFileExit");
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

const std::string kHelpPage = "help/vorna_en/vorna_graphic/vorna_graphic_Titel.htm";

struct Case {
    const char* setting;
    std::function<void(MDIGraphic&, plat::ScriptedInteraction&)> set;
    std::function<void(MDIGraphic&, plat::ScriptedInteraction&)> check;
};

}  // namespace

TEST(GraphicsSettingsRestart, EverySettingSurvivesARestartWithAProgramFolderThatCannotBeWritten) {
    app();
    const fs::path raft = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(raft.empty());
    const std::string project = (raft / "RAFT.PO1").string();
    const std::vector<Case> cases = {
        {"page margins",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             onPageSetup([](QPageSetupDialog& d) {
                 d.findChild<QDoubleSpinBox*>("leftMargin")->setValue(30);
                 d.findChild<QDoubleSpinBox*>("topMargin")->setValue(25);
             });
             w.runCommand("mnuPrintInstall");
             EXPECT_FLOAT_EQ(w.Margin[1], 3.0f);
         },
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             // read at start: the page layout of every recording takes them
             EXPECT_FLOAT_EQ(w.Margin[1], 3.0f) << "left margin in cm";
             EXPECT_FLOAT_EQ(w.Margin[3], 2.5f) << "top margin in cm";
             double left = -1, top = -1;
             onPageSetup([&](QPageSetupDialog& d) {
                 left = marginBox(d, "leftMargin");
                 top = marginBox(d, "topMargin");
             });
             w.runCommand("mnuPrintInstall");
             EXPECT_NEAR(left, 30, 1e-6) << "shown in the page set-up";
             EXPECT_NEAR(top, 25, 1e-6);
             EXPECT_FLOAT_EQ(w.Margin[1], 3.0f) << "OK writes what it showed";
             EXPECT_EQ(ClsKalder::GetPrivateSettingText("VORNA-رسومات", "Page Margine", "Left", ""), "3");
         }},
        {"window position and size",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             w.showNormal();
             settle();
             w.move(98, 120);
             w.resize(800, 600);
             settle();
         },
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             EXPECT_FALSE(w.isMaximized()) << "no maximised window over the stored normal state";
             EXPECT_TRUE(w.isVisible());
             EXPECT_EQ(w.x(), 98);
             EXPECT_EQ(w.width(), 800);
             EXPECT_EQ(w.height(), 600);
         }},
        {"number formats",
         [](MDIGraphic&, plat::ScriptedInteraction&) {
             // as the data editor's number-format dialog writes it: loads,
             // settlements, pressures, moments ... one a line
             std::ofstream f(plat::settingsFileForWrite("NOFORMAT"), std::ios::binary);
             for (const char* line : {"0.0", "0.000", "0.0", "0.0000", "0.0", "0.0", "0.0", "0.00", "0.00", "0.0000",
                                      "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"})
                 f << line << "\r\n";
         },
         [project](MDIGraphic& w, plat::ScriptedInteraction&) {
             EXPECT_EQ(numberFormats().format[3], "0.0000");
             EXPECT_EQ(numberFormats().format[1], "0.000");
             ASSERT_TRUE(w.openProject(project));
             ChoiceDriver choices;
             choices.answer("عزوم mx");
             w.ShowGraphicKind(3);
             settle();
             ASSERT_EQ(w.ControlInitGraphic, 1) << w.statusText().toStdString();
             const std::string extremes = graphics::page::lastDrawnPage().content.TitelU2;
             EXPECT_TRUE(hasValueWithDecimals(extremes, 4)) << "on the page: " << extremes;
         }},
        {"help language",
         [](MDIGraphic&, plat::ScriptedInteraction&) {
             // the common help-language dialog, driven as a user would
             QTimer::singleShot(0, [] {
                 auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(d, nullptr);
                 d->findChild<QComboBox*>("CmbLanguage")->setCurrentText(QString::fromUtf8("الإنجليزية"));
                 d->findChild<QPushButton*>("cmdSave")->click();
             });
             ClsKalderUi::ShowLanguageSetting("vorna");
         },
         [](MDIGraphic& w, plat::ScriptedInteraction& ui) {
             const std::string file = ClsKalder::AppHelpFile;
             EXPECT_NE(file.find("vorna_en.chm"), std::string::npos) << file;
             QUrl opened;
             ClsKalderUi::setHelpOpener([&](const QUrl& u) {
                 opened = u;
                 return true;
             });
             const size_t before = ui.messages().size();
             w.runCommand("mnuHelpContents");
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
        vorna_test::ReadOnlyProgramFolder folder("graphics_restart", {{kHelpPage, "<html>Titel</html>"}});
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const std::vector<std::string> shipped = folder.programFiles();
        std::unique_ptr<MDIGraphic> w = start(ui);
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

// A project named on the command line is checked for its data files before
// it opens: the piled raft without its piles file lists the piles data (and
// the missing description) in the project-check dialog, and opens after OK.
TEST(GraphicsSettingsRestart, TheCommandLineProjectIsCheckedForItsDataFiles) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("graphics_check");
    const fs::path dir = freshDir("graphics_check_piled");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft", dir);
    ASSERT_TRUE(fs::remove(dir / "PILED.PIL"));
    std::string listed, title;
    int dialogs = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<FrmProjectCheck*>(QApplication::activeModalWidget());
        if (!d || d->property("answered").toBool()) return;
        d->setProperty("answered", true);
        ++dialogs;
        listed = d->txtProjectCheck->toPlainText().toStdString();
        title = d->windowTitle().toStdString();
        d->CmdOK->click();
    });
    timer.start(5);
    forgetProcessState();
    progshell::ProgramArguments args;
    args.words = {(dir / "PILED.PO1").string()};
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), args);
    ASSERT_FALSE(started.exitCode);
    settle();
    EXPECT_EQ(dialogs, 1);
    EXPECT_NE(listed.find("معطيات الخوازيق"), std::string::npos) << listed;
    EXPECT_NE(title.find("PILED"), std::string::npos) << title;
    ASSERT_NE(started.window->project(), nullptr) << "opened after OK";
    EXPECT_EQ(started.window->project()->list.Proda, "PILED");
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    endProgram(started.window, ui);
    plat::setInteraction(nullptr);
}
