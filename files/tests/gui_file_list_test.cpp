// The project browser driven through its commands with the scripted
// interaction: listing, sorting by each column, delete, pack, unpack and the
// four list outputs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTableWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/core/cls_kalder.h"
#include "common/ui/desktop_open.h"
#include "common/ui/kalder_ui.h"
#include "files/browser_gui/frm_file_list.h"
#include "files/codecs/method_files.h"
#include "files/readers/cls_data_version.h"
#include "files/showedit/cls_show_edit.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"

namespace fs = std::filesystem;

namespace {

class Browser : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "gui_test";
        static char* argv[] = {arg0, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("file_list_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        ::setenv("VORNA_SETTINGS_DIR", (dir_ / "settings").c_str(), 1);
        ::setenv("TMPDIR", dir_.c_str(), 1);
        project("BETA", "برج الماء", "2025-03-01", "قاعدة 2");
        project("ALPHA", "مخزن", "2026-01-10", "قاعدة 1");
        project("GAMMA", "مدرسة", "2024-12-31", "قاعدة 3");
        for (const char* f : {"ALPHA.PL6", "ALPHA.PH1", "ALPHA1.PO1", "ALPHA10.PPU"}) std::ofstream(dir_ / f) << "1";
        FrmFileList::FileRemover = [this](const std::vector<std::string>& files) {
            removed_ = files;
            for (const auto& f : files) fs::remove(f);
        };
        FrmFileList::TextPrinter = [this](const std::string& text) { printed_.push_back(text); };
        FrmFileList::WorkbookPath = [this] { return (dir_ / "list.xlsx").string(); };
        kallib::setDesktopOpener([this](const std::string& p) {
            desktop_.push_back(p);
            return false;
        });
        BasShowEdit::SetDesktopOpener([this](const std::string& p) {
            desktop_.push_back(p);
            return true;
        });
    }
    void TearDown() override {
        ClsKalder::ShowGroupListHook = {};
        ClsKalder::ShowMenuViewHook = {};
        FrmPrintFileList::Hook = {};
        FrmFileList::FileRemover = {};
        FrmFileList::TextPrinter = {};
        FrmFileList::WorkbookPath = {};
        kallib::setDesktopOpener({});
        BasShowEdit::SetDesktopOpener({});
        ::unsetenv("TMPDIR");
        fs::remove_all(dir_);
        EXPECT_EQ(ui_.pendingAnswers(), 0u);
    }
    void project(const std::string& name, const std::string& title, const std::string& date, const std::string& text) {
        kalfiles::MethodHeaderData h;
        h.hasCompressState = true;
        kalfiles::writeMethodHeader((dir_ / (name + ".PO1")).string(), h);
        plat::TextFileWriter auf((dir_ / (name + ".AUF")).string());
        auf.printLine(title).printLine(date).printLine(text);
        auf.commit();
        std::ofstream(dir_ / (name + ".PC1")) << "loads";
    }
    std::vector<std::string> column(FrmFileList& w, int c) const {
        std::vector<std::string> v;
        for (int r = 0; r < w.grid()->rowCount(); ++r) v.push_back(w.grid()->item(r, c)->text().toStdString());
        return v;
    }
    // Opens the browser on the folder (one message: ALPHA1 has no description).
    void open(FrmFileList& w) {
        w.setDataDir(dir_.string());
        w.setKind("po1");
        w.show();
        QApplication::processEvents();
    }
    int row(FrmFileList& w, const std::string& name) const {
        const auto names = column(w, 0);
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin()) + 1;
    }

    fs::path dir_;
    std::vector<std::string> removed_, printed_, desktop_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

TEST_F(Browser, ListsAndSortsByEachColumn) {
    FrmFileList w;
    open(w);
    EXPECT_EQ(w.windowTitle().toStdString(), "قائمة ملفات VORNA");
    ASSERT_EQ(w.grid()->columnCount(), 5);
    EXPECT_EQ(w.grid()->horizontalHeaderItem(4)->text().toStdString(), "انضغاط");
    EXPECT_FALSE(w.compressButton()->isHidden());
    EXPECT_EQ(column(w, 0), (std::vector<std::string>{"ALPHA", "ALPHA1", "BETA", "GAMMA"}));
    EXPECT_EQ(column(w, 4)[0], "غير مضغوط");

    // Each click moves none -> ascending -> descending -> none, on any column.
    w.sortByHeading(2);  // date, ascending
    EXPECT_EQ(column(w, 0), (std::vector<std::string>{"ALPHA1", "GAMMA", "BETA", "ALPHA"}));
    w.sortByHeading(1);  // title, descending
    EXPECT_EQ(column(w, 0)[0], "GAMMA");  // "مدرسة" after "مخزن" and "برج الماء"
    w.sortByHeading(3);  // none: the order stays
    EXPECT_EQ(column(w, 0)[0], "GAMMA");
    w.sortByHeading(0);
    EXPECT_EQ(column(w, 0), (std::vector<std::string>{"ALPHA", "ALPHA1", "BETA", "GAMMA"}));
    w.sortByHeading(4);
    w.sortByHeading(9);  // beyond the last column: the last column
    EXPECT_EQ(column(w, 0).size(), 4u);

    // The stored sort is kept per kind: a boring list does not take column 4.
    FrmFileList boh;
    boh.setDataDir(dir_.string());
    boh.setKind("boh");
    boh.show();
    QApplication::processEvents();
    EXPECT_EQ(boh.grid()->columnCount(), 4);
    EXPECT_EQ(boh.grid()->rowCount(), 0);
    EXPECT_TRUE(boh.compressButton()->isHidden());
    EXPECT_FALSE(boh.deleteButton()->isEnabled());
}

TEST_F(Browser, DeletePackAndUnpack) {
    FrmFileList w;
    open(w);
    ui_.clear();
    // Pack BETA's input data.
    ClsKalder::ShowGroupListHook = [](const std::string&, const std::string&, std::vector<std::string>& opts,
                                      std::vector<std::string>& chosen) {
        // as the real list: entries and ticks counted from 1
        EXPECT_EQ(opts.at(0), "");
        chosen = {"", opts.at(1)};
        return false;
    };
    w.selectRows(row(w, "BETA"), row(w, "BETA"));
    w.CmdCompress_Click();
    EXPECT_TRUE(fs::exists(dir_ / "BETA.zip"));
    EXPECT_EQ(column(w, 4)[row(w, "BETA") - 1], "مضغوط (مدخلات المشروع)");
    w.selectRows(row(w, "BETA"), row(w, "BETA"));
    w.CmdExtract_Click();
    EXPECT_FALSE(fs::exists(dir_ / "BETA.zip"));
    EXPECT_EQ(column(w, 4)[row(w, "BETA") - 1], "غير مضغوط");

    // Delete ALPHA whole: only its own files, never those of ALPHA1.
    std::string offered;
    ClsKalder::ShowMenuViewHook = [&](const std::string& caption, std::vector<std::string>& opts, std::string& chosen,
                                      const std::string&, const std::string&) {
        offered = caption;
        // as the real list: entries counted from 1
        EXPECT_EQ(opts.at(0), "");
        chosen = opts.at(1);
        return false;
    };
    w.selectRows(row(w, "ALPHA"), row(w, "ALPHA"));
    ui_.expect(plat::vbYes);
    w.CmdDelete_Click();
    EXPECT_EQ(offered, "حذف المشروع 'ALPHA'");
    EXPECT_FALSE(fs::exists(dir_ / "ALPHA.PO1"));
    EXPECT_FALSE(fs::exists(dir_ / "ALPHA.PL6"));
    EXPECT_TRUE(fs::exists(dir_ / "ALPHA1.PO1"));
    EXPECT_TRUE(fs::exists(dir_ / "ALPHA10.PPU"));
    EXPECT_EQ(column(w, 0), (std::vector<std::string>{"ALPHA1", "BETA", "GAMMA"}));
    EXPECT_EQ(ClsKalder::GetPrivateSettingText("VORNA-FileManager", "List Files", "File types", ""),
              "حذف ال&مشروع بالكامل");

    // A packed project deleted whole loses its archive and every file of it.
    w.selectRows(row(w, "GAMMA"), row(w, "GAMMA"));
    w.CmdCompress_Click();
    ASSERT_TRUE(fs::exists(dir_ / "GAMMA.zip"));
    std::ofstream(dir_ / "GAMMA.PH1") << "1";
    w.selectRows(row(w, "GAMMA"), row(w, "GAMMA"));
    ui_.expect(plat::vbYes);
    w.CmdDelete_Click();
    for (const char* f : {"GAMMA.zip", "GAMMA.PO1", "GAMMA.AUF", "GAMMA.PH1"}) EXPECT_FALSE(fs::exists(dir_ / f)) << f;

    // No at the first of two selected rows: nothing goes.
    w.selectRows(1, 2);
    ui_.expect(plat::vbNo);
    removed_.clear();
    w.CmdDelete_Click();
    EXPECT_TRUE(removed_.empty());
    EXPECT_EQ(column(w, 0).size(), 2u);
}

namespace {

// Answers the real choice dialog of a delete: the option of that index
// checked, then OK; the texts it offered noted. The dialog is modal: the
// answer runs from the event loop it opens.
class ChoiceAnswer {
public:
    explicit ChoiceAnswer(int option) : option_(option) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(5);
    }
    std::vector<std::vector<std::string>> offered;

private:
    void tick() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != "frmMnuView" || w->property("answered").toBool()) return;
        w->setProperty("answered", true);
        std::vector<std::string> texts;
        for (auto* b : w->findChildren<QRadioButton*>()) texts.push_back(b->text().toStdString());
        offered.push_back(texts);
        if (auto* b = w->findChild<QRadioButton*>(QString("OptList(%1)").arg(option_))) b->setChecked(true);
        if (auto* ok = w->findChild<QPushButton*>("CmdOK")) ok->click();
    }
    int option_;
    QTimer timer_;
};

}  // namespace

// Each of the three choices through the real choice dialog, on two selected
// projects: every choice is offered every time, and each deletes what it
// names and nothing else.
TEST_F(Browser, EveryDeleteChoiceDeletesWhatItNamesOnly) {
    installKalderUiHooks();
    const std::vector<std::string> inputs{".PO1", ".AUF", ".PC1", ".PL6", ".P21", ".BAU"},
        intermediate{".PL3", ".PC3", ".PI1"}, final{".PH1", ".PPU", ".PV2"};
    const std::vector<std::string> texts{"حذف ال&مشروع بالكامل", "حذف فقط النتائج ال&وسيطة",
                                         "حذف فقط النتائج ال&نهائية"};
    for (int option = 0; option < 3; ++option) {
        SCOPED_TRACE(texts[option]);
        for (const char* name : {"BETA", "GAMMA"})
            for (const auto* group : {&inputs, &intermediate, &final})
                for (const auto& ext : *group)
                    if (!fs::exists(dir_ / (name + ext))) std::ofstream(dir_ / (name + ext)) << "1";
        FrmFileList w;
        open(w);
        ui_.clear();
        const int beta = row(w, "BETA"), gamma = row(w, "GAMMA");
        ASSERT_EQ(gamma, beta + 1);
        w.selectRows(beta, gamma);
        ui_.expect(plat::vbYes);
        ui_.expect(plat::vbYes);
        ChoiceAnswer answer(option);
        w.CmdDelete_Click();
        ASSERT_EQ(answer.offered.size(), 2u);
        for (const auto& o : answer.offered) EXPECT_EQ(o, texts);
        for (const char* name : {"BETA", "GAMMA"}) {
            for (const auto& ext : inputs) EXPECT_EQ(fs::exists(dir_ / (name + ext)), option != 0) << name << ext;
            for (const auto& ext : intermediate)
                EXPECT_EQ(fs::exists(dir_ / (name + ext)), option == 2) << name << ext;
            for (const auto& ext : final) EXPECT_EQ(fs::exists(dir_ / (name + ext)), option == 1) << name << ext;
        }
        EXPECT_TRUE(fs::exists(dir_ / "ALPHA.PO1"));  // not selected
        EXPECT_EQ(ClsKalder::GetPrivateSettingText("VORNA-FileManager", "List Files", "File types", ""), texts[option]);
        if (option == 0) {
            project("BETA", "برج الماء", "2025-03-01", "قاعدة 2");
            project("GAMMA", "مدرسة", "2024-12-31", "قاعدة 3");
        }
    }
}

TEST_F(Browser, ListOutputs) {
    FrmFileList w;
    open(w);
    ui_.clear();
    auto choose = [](int target, int range) {
        FrmPrintFileList::Hook = [target, range](int& t, int& r) {
            t = target;
            r = range;
            return true;
        };
    };
    // Clipboard, whole list: the heading row first.
    choose(3, 1);
    w.CmdPrintFileList_Click();
    const std::string clip = QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(clip.substr(0, clip.find('\r')), "ملف\tالعنوان\tالتاريخ\tالمشروع\tانضغاط");
    // Printer, two selected rows: one job with two entries.
    w.selectRows(1, 2);
    choose(0, 0);
    w.CmdPrintFileList_Click();
    ASSERT_EQ(printed_.size(), 1u);
    EXPECT_NE(printed_[0].find("اسم الملف: ALPHA\r\n"), std::string::npos);
    EXPECT_NE(printed_[0].find("اسم الملف: ALPHA1\r\n"), std::string::npos);
    EXPECT_EQ(printed_[0].find("BETA"), std::string::npos);
    // Text editor: the hand-over's file, shown by the desktop without an editor.
    choose(1, 1);
    w.CmdPrintFileList_Click();
    ASSERT_EQ(desktop_.size(), 1u);
    EXPECT_EQ(fs::path(desktop_[0]).parent_path(), dir_);
    // Cancel: nothing goes out.
    FrmPrintFileList::Hook = [](int&, int&) { return false; };
    w.CmdPrintFileList_Click();
    EXPECT_EQ(printed_.size(), 1u);
    // Spreadsheet: a workbook; the desktop cannot open it, so the message says where it is.
    choose(2, 1);
    w.CmdPrintFileList_Click();
    const std::string book = (dir_ / "list.xlsx").string();
    ASSERT_TRUE(fs::exists(book));
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_NE(ui_.messages().back().text.find(book), std::string::npos);

    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not installed: the workbook is not read back";
    const std::string cmd = "/usr/bin/python3 -c \"import openpyxl; ws = openpyxl.load_workbook('" + book +
                            "').worksheets[0]; print(ws.sheet_view.rightToLeft); "
                            "[print('|'.join(str(c) for c in r)) for r in ws.iter_rows(values_only=True)]\"";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ASSERT_EQ(::pclose(p), 0) << out;
    EXPECT_EQ(out.substr(0, out.find('\n', out.find('\n') + 1)), "True\nملف|العنوان|التاريخ|المشروع|انضغاط");
    EXPECT_NE(out.find("ALPHA|مخزن|2026-01-10|قاعدة 1|غير مضغوط"), std::string::npos) << out;
    EXPECT_NE(out.find("GAMMA|مدرسة"), std::string::npos) << out;

    if (const char* shots = std::getenv("VORNA_SCREENSHOT_DIR")) {
        w.grab().save(QString::fromStdString(std::string(shots) + "/file_list.png"));
        FrmPrintFileList options;
        options.show();
        QApplication::processEvents();
        options.grab().save(QString::fromStdString(std::string(shots) + "/file_list_output.png"));
    }
}
