// Help > About of the section program, clicked in the program as its main
// starts it: the common about box of every program, naming the program; the
// method part comes with a project (see the main window test).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>

#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "testing/modal_dialog.h"
#include "testing/program_start.h"
#include "testing/action_click.h"

namespace {

TEST(SectionAbout, TheAboutItemShowsTheCommonAboutBox) {
    QApplication& app = vorna_test::testApplication("vornasectionqe9");
    const auto root = vorna_test::programTestRoot("section_about", true);
    auto started = progshell::startProgram(app, sections::sectionProgram(), {});
    ASSERT_FALSE(started.exitCode);
    ASSERT_TRUE(started.window);
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    QString title, description;
    bool commonBox = false;
    vorna_test::whenShown<QDialog>([&](QDialog& d) {
        commonBox = d.objectName() == "frmAbout";
        if (auto* l = d.findChild<QLabel*>("lblTitle")) title = l->text();
        if (auto* l = d.findChild<QLabel*>("lblDescription")) description = l->text();
        d.accept();
    });
    QAction* about = started.window->action("mnuAbout");
    ASSERT_NE(about, nullptr);
    about->trigger();
    EXPECT_TRUE(commonBox) << "no plain message box";
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    // the program's own slab analysis, as for a slab alone (no project: no method part)
    EXPECT_EQ(title.toStdString(), "تحليل بلاطة أساس");
    EXPECT_FALSE(description.contains(QString::fromUtf8("طريقة الحساب:"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QString::fromUtf8("VORNA-قطاعات"))) << description.toStdString();
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*started.window, "mnuFileExit");
    started.window.reset();
    plat::setInteraction(nullptr);
    std::filesystem::remove_all(root);
}

}  // namespace
