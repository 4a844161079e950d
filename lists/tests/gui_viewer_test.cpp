// The table viewer: a model over the shown table, and a reason in place of an
// empty grid when the table cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextDocument>

#include <filesystem>
#include <fstream>

#include "lists/tests/temp_dir.h"
#include "lists/gui/frm_vi_list.h"
#include "lists/gui/list_table_model.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name};
    static QApplication* a = new QApplication(argc, argv);  // lives to the end of the process
    return *a;
}

using liststest::freshDir;

void write(const fs::path& p, const std::vector<double>& v) {
    std::ofstream f(p, std::ios::binary);
    for (double x : v) f << x << "\r\n";
}

}  // namespace

TEST(Viewer, ShowsTheTableReadFromTheFiles) {
    app();
    const fs::path dir = freshDir("lists_viewer");
    const int n = 100000;
    std::vector<double> count{double(n)}, s, q;
    for (int i = 0; i < n; ++i) count.push_back(1), s.push_back(0.001 * (i % 50)), q.push_back(i % 7);
    write(dir / "P.PL4", count);
    write(dir / "P.PH1", s);
    write(dir / "P.PH2", q);
    lists::ReadRequest r;
    r.dataDir = dir.string() + "/";
    r.proda = "P";
    const std::string name = lists::resultTable(3);
    lists::FrmViList viewer;
    ASSERT_TRUE(viewer.showResultTable(name, r, lists::getTableFormats(name, NumberFormats{})));
    ASSERT_TRUE(viewer.isGrid());
    const QAbstractItemModel* m = viewer.grid()->model();
    EXPECT_EQ(m->rowCount(), n);
    EXPECT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->index(2, 1).data().toString(), "0.20");  // 0.002 m = 0.2 cm, settlement format
    EXPECT_EQ(m->index(3, 2).data().toString(), "3.00");  // the column up to 6: three digits of its largest
    EXPECT_EQ(m->index(0, 0).data().toString(), "1");
    EXPECT_EQ(viewer.layoutDirection(), Qt::RightToLeft);
    viewer.show();
    viewer.grid()->scrollToBottom();
    QApplication::processEvents();
    if (const char* shot = std::getenv("VORNA_SCREENSHOT_DIR"))
        viewer.grab().save(QString(shot) + "/lists_viewer.png");
    fs::remove_all(dir);
}

TEST(Viewer, AFailedReadLeavesItsReason) {
    app();
    plat::ScriptedInteraction script;
    plat::setInteraction(&script);
    const fs::path dir = freshDir("lists_viewer_bad");
    write(dir / "P.PL4", {2, 1, 1});
    write(dir / "P.PH1", {0.1, 0.2});  // ".PH2" is missing
    lists::ReadRequest r;
    r.dataDir = dir.string() + "/";
    r.proda = "P";
    lists::FrmViList viewer;
    EXPECT_FALSE(viewer.showResultTable(lists::resultTable(3), r, {}));
    EXPECT_FALSE(viewer.isGrid());
    EXPECT_EQ(viewer.table(), nullptr);
    const std::string shown = viewer.message()->text().toStdString();
    EXPECT_NE(shown.find("P.PH2"), std::string::npos) << shown;
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_NE(script.messages()[0].text.find("P.PH2"), std::string::npos);
    plat::setInteraction(nullptr);
    fs::remove_all(dir);
}

TEST(Viewer, TextTablesShowAsText) {
    app();
    lists::FrmViList viewer;
    viewer.showText(lists::resultTable(21), "  1.0 = w\r\n");
    EXPECT_FALSE(viewer.isGrid());
    EXPECT_EQ(viewer.text(), "  1.0 = w\n");
    // Every line right to left, a line of numbers only too.
    EXPECT_EQ(viewer.textView()->document()->defaultTextOption().textDirection(), Qt::RightToLeft);
    // Every line right to left; a formula, a number with its point in front
    // and a number in exponent form each read left to right in their cells.
    const struct {
        const char* in;
        const char* shown;
    } cases[] = {{"Nue = .3", "\u200F\u200ENue = .3\u200F"},
                 {"q = -.25", "\u200F\u200Eq = -.25\u200F"},
                 {"1.5أ-03 0.3 12.5", "\u200F\u202D1.5أ-03\u202C\u200F \u200E0.3\u200F \u200E12.5\u200F"},
                 {"x = .5أ-02", "\u200F\u202Dx = .5أ-02\u202C\u200F"},
                 {"  1\r\n\r\n", "\u200F  \u200E1\u200F\r\n\r\n"}};
    for (const auto& c : cases) EXPECT_EQ(lists::rightToLeftListingText(c.in), QString::fromUtf8(c.shown)) << c.in;
}

TEST(Viewer, ReactionsOnlyAtTheSupportedNodes) {
    app();
    plat::ScriptedInteraction script;
    plat::setInteraction(&script);
    const fs::path dir = freshDir("lists_viewer_reactions");
    write(dir / "P.PL4", {4, 1, 1, 1, 1});
    lists::ReadRequest r;
    r.dataDir = dir.string() + "/";
    r.proda = "P";
    const std::string name = lists::resultTable(10);
    // Nodes 2 and 4 carry a reaction (a moment alone counts); 1 and 3 are free.
    write(dir / "P.H10", {0, 12.5, 0, 0});
    write(dir / "P.H11", {0, 0, 0, 0.5});
    write(dir / "P.H12", {0, 1, 0, 0});
    {
        lists::FrmViList viewer;
        ASSERT_TRUE(viewer.showResultTable(name, r, lists::getTableFormats(name, NumberFormats{})));
        const QAbstractItemModel* m = viewer.grid()->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 0).data().toString(), "2");  // node numbers, not running numbers
        EXPECT_EQ(m->index(1, 0).data().toString(), "4");
        // Name, symbol and unit on lines of their own.
        EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("عقدة\nن\n[ـ]"));
        EXPECT_TRUE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString().startsWith(QString::fromUtf8("حملV-\nV\n[")));
    }
    EXPECT_TRUE(script.messages().empty());
    // No reaction at any node: the message, no table.
    write(dir / "P.H10", {0, 0, 0, 0});
    write(dir / "P.H11", {0, 0, 0, 0});
    write(dir / "P.H12", {0, 0, 0, 0});
    lists::FrmViList none;
    EXPECT_FALSE(none.showResultTable(name, r, {}));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "ردود الأفعل غير موجودة!");
    EXPECT_EQ(script.messages()[0].title, name);
    plat::setInteraction(nullptr);
    fs::remove_all(dir);
}

TEST(Viewer, FlexibilityMatricesSayTheirLoading) {
    EXPECT_EQ(lists::viewerCaption(lists::resultTable(17)), lists::resultTable(17) + " للتحميل");
    EXPECT_EQ(lists::viewerCaption(lists::resultTable(18)), lists::resultTable(18) + " لإعادة التحميل");
    EXPECT_EQ(lists::viewerCaption(lists::resultTable(19)), lists::resultTable(19));
    const std::vector<std::string> h = lists::viewerHeadings(lists::resultTable(17), 3);
    EXPECT_EQ(h, (std::vector<std::string>{"عقدة\nن\n[ـ]", "1", "2", "3"}));
}
