// The list program's main window: opening projects, one viewer per table,
// and the export of the active viewer.
#include <QFileDialog>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTreeWidget>
#include <QTableView>
#include <QToolBar>

#include <filesystem>
#include <fstream>

#include "common/ui/desktop_open.h"
#include "common/ui/program_bars.h"
#include "platform/ui/kaltbar.h"
#include "testing/modal_dialog.h"
#include "testing/program_start.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/frm_vi_list.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name};
    static QApplication* a = new QApplication(argc, argv);  // lives to the end of the process
    return *a;
}

void write(const fs::path& p, const std::vector<double>& v) {
    std::ofstream f(p, std::ios::binary);
    for (double x : v) f << x << "\r\n";
}

}  // namespace

TEST(ListMainWindow, OpensViewsAndExports) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = fs::temp_directory_path() / ("lists_main_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir);
    // Results of three nodes, as the solver writes them.
    write(dir / "RAFT.PL4", {3, 1, 1, 1});
    write(dir / "RAFT.PH1", {0.01, 0.02, 0.03});
    write(dir / "RAFT.THX", {0, 0.001, 0});
    write(dir / "RAFT.THY", {0.002, 0, 0});

    lists::FrmListMain w;
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.viewResultTable(lists::resultTable(4)), nullptr);  // no project yet
    const std::string po1 = (dir / "RAFT.PO1").string();
    ASSERT_TRUE(w.openProject(po1));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("VORNA-جداول - [RAFT]"));
    const auto offered = w.offeredTables(2);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), lists::resultTable(2));

    lists::FrmViList* deformation = w.viewResultTable(lists::resultTable(4));
    ASSERT_NE(deformation, nullptr);
    EXPECT_TRUE(deformation->isGrid());
    EXPECT_EQ(deformation->grid()->model()->rowCount(), 3);
    const QWidget* frame = deformation->parentWidget();  // the viewer's window in the area
    EXPECT_GE(frame->width(), 400) << "a table opens at a size to read it";
    EXPECT_GE(frame->height(), 250);
    EXPECT_LE(frame->geometry().right(), frame->parentWidget()->width()) << "whole within the area";
    // The moments' files are missing: reported, and no viewer, node or window item is left.
    EXPECT_EQ(w.viewResultTable(lists::resultTable(5)), nullptr);
    EXPECT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(w.viewerCount(), 1);
    EXPECT_EQ(w.navigator()->topLevelItem(0)->childCount(), 1);
    EXPECT_FALSE(w.itemVisible("MnuForms(2)"));
    // The same table again: the viewer already open, found by its whole key.
    EXPECT_EQ(w.viewResultTable(lists::resultTable(4)), deformation);
    EXPECT_EQ(w.viewerCount(), 1);
    EXPECT_EQ(w.activeViewer(), deformation);
    EXPECT_TRUE(w.itemEnabled("MnuExportExcel"));

    EXPECT_TRUE(w.exportSpreadsheet((dir / "t.xlsx").string()));
    EXPECT_TRUE(w.exportDocument((dir / "t.rtf").string()));
    EXPECT_TRUE(fs::file_size(dir / "t.xlsx") > 0 && fs::file_size(dir / "t.rtf") > 0);
    // File > Export: the save dialog under its own Arabic title (a grid goes to a spreadsheet).
    // The shared save dialog: the kind in Arabic, in the project's folder,
    // and a name typed without an extension gets the workbook's.
    for (const char* command : {"MnuExportExcel"}) {
        std::string title, suffix, folder;
        QStringList kinds;
        bool shared = false;
        vorna_test::whenShown<QFileDialog>([&](QFileDialog& d) {
            title = d.windowTitle().toStdString();
            kinds = d.nameFilters();
            suffix = d.defaultSuffix().toStdString();
            folder = d.directory().absolutePath().toStdString();
            shared = d.testOption(QFileDialog::DontUseNativeDialog);
            d.reject();
        });
        vorna_test::clickMenuItem(w, command);
        EXPECT_EQ(title, "حفظ باسم") << command;
        EXPECT_EQ(kinds, QStringList{QString::fromUtf8("مصنف إكسل (*.xlsx)")}) << command;
        EXPECT_EQ(suffix, "xlsx") << command;
        EXPECT_EQ(fs::path(folder), fs::path(w.project()->DataDir).lexically_normal().parent_path()) << command;
        EXPECT_TRUE(shared) << command << ": not the shared save dialog";
    }
    {
        vorna_test::whenShown<QFileDialog>([&dir](QFileDialog& d) {
            vorna_test::typeFileName(d, QString::fromStdString((dir / "typed").string()));
            QMetaObject::invokeMethod(&d, "accept");
        });
        std::vector<std::string> opened;
        kallib::setDesktopOpener([&opened](const std::string& path) {
            opened.push_back(path);
            return true;
        });
        vorna_test::clickMenuItem(w, "MnuExportExcel");
        kallib::setDesktopOpener(nullptr);
        EXPECT_GT(fs::exists(dir / "typed.xlsx") ? fs::file_size(dir / "typed.xlsx") : 0u, 0u);
        EXPECT_EQ(opened, std::vector<std::string>{(dir / "typed.xlsx").string()});
    }
    // Opened after writing by the desktop; where no program opens it, the
    // message says it was written and where.
    script.clear();
    std::vector<std::string> opened;
    bool opens = true;
    kallib::setDesktopOpener([&](const std::string& path) {
        opened.push_back(path);
        return opens;
    });
    EXPECT_TRUE(w.exportSpreadsheet((dir / "q_table.xlsx").string(), true));
    EXPECT_GT(fs::file_size(dir / "q_table.xlsx"), 0u);
    EXPECT_EQ(opened, std::vector<std::string>{(dir / "q_table.xlsx").string()});
    EXPECT_TRUE(script.messages().empty());
    opens = false;
    EXPECT_TRUE(w.exportSpreadsheet((dir / "q_table.xlsx").string(), true));
    kallib::setDesktopOpener(nullptr);
    ASSERT_EQ(script.messages().size(), 1u);
    for (const auto& m : script.messages()) {
        EXPECT_NE(m.text.find("تم حفظ الملف '" + (dir / "q_table.xlsx").string() + "'"), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find("تعذر"), std::string::npos) << m.text;
    }

    // A failed open keeps the project and its viewers.
    script.clear();
    EXPECT_FALSE(w.openProject((dir / "NONE.PO1").string()));
    EXPECT_EQ(script.messages().size(), 1u);
    ASSERT_NE(w.project(), nullptr);
    EXPECT_EQ(w.project()->CompleteFileName, po1);
    EXPECT_EQ(w.viewerCount(), 1);

    QApplication::processEvents();
    if (const char* shot = std::getenv("VORNA_SCREENSHOT_DIR")) w.grab().save(QString(shot) + "/lists_main.png");

    w.closeProject();
    EXPECT_EQ(w.project(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(w.viewerCount(), 0);
    fs::remove_all(dir);
}

TEST(ListMainWindow, ExportNamesGetTheirSuffix) {
    const struct {
        const char* path;
        const char* suffix;
        const char* expected;
    } cases[] = {{"/d/t", ".xlsx", "/d/t.xlsx"},
                 {"/d/t.xlsx", ".xlsx", "/d/t.xlsx"},
                 {"/d/t.XLSX", ".xlsx", "/d/t.XLSX"},
                 {"/d/t.rtf", ".xlsx", "/d/t.rtf.xlsx"},
                 {"/d/t", ".rtf", "/d/t.rtf"}};
    for (const auto& c : cases) EXPECT_EQ(lists::withSuffix(c.path, c.suffix), c.expected) << c.path;
}

// Under the launcher the program bar offers the other programs, never this one.
TEST(ListMainWindow, ProgramBarLeavesOutTheListProgram) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    lists::FrmListMain w(nullptr, 1);
    w.show();
    QApplication::processEvents();
    w.SetProgramBar();
    ASSERT_NE(w.bars().programBar(), nullptr);
    QToolBar* bar = w.bars().programBar()->hWnd();
    EXPECT_FALSE(bar->isHidden());
    QStringList programs;
    for (QAction* p : bar->actions())
        if (p->isVisible()) programs << p->text();
    EXPECT_EQ(programs, QStringList({"&معطيات", "&رسومات", "&قطاعات", "&حسابات"}));
}
