// The list program started as its main starts it: no hook left empty, the
// example projects opened through its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "files/showedit/cls_show_edit.h"
#include "lists/core/table_catalogue.h"
#include "common/core/cls_kalder.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/frm_plot_page.h"
#include "lists/gui/frm_vi_list.h"
#include "lists/gui/list_start.h"
#include "platform/automation/auto_value.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "testing/action_click.h"
#include "testing/modal_dialog.h"

namespace fs = std::filesystem;

namespace {

class ListStart : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        qputenv("VORNA_SETTINGS_DIR", dir_->filePath("settings").toUtf8());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vornalistqe9";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        window_ = lists::startListProgram(*app_, 0).release();
        window_->endHook = [] {};
    }
    static void TearDownTestSuite() {
        delete window_;
        delete dir_;
    }
    static std::string example(const std::string& folder, const std::string& po1) {
        const fs::path to = fs::path(dir_->path().toStdString()) / folder;
        if (!fs::exists(to)) fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / folder, to);
        return (to / po1).string();
    }
    static QApplication* app_;
    static lists::FrmListMain* window_;
    static QTemporaryDir* dir_;
};
QApplication* ListStart::app_ = nullptr;
lists::FrmListMain* ListStart::window_ = nullptr;
QTemporaryDir* ListStart::dir_ = nullptr;

}  // namespace

TEST_F(ListStart, LeavesNoHookEmpty) {
    std::string names;
    for (const std::string& n : plat::MissingHooks()) names += n + " ";
    EXPECT_TRUE(plat::MissingHooks().empty()) << names;
    // The table input and drawing dialogs of the common library are among those installed.
    bool grid = false, titel = false;
    for (const plat::HookEntry& e : plat::hookRegistry().entries()) {
        grid |= e.name == "ClsKalder::ShowGridInputHook" && e.isSet();
        titel |= e.name == "ClsKalGraphic::ShowTitelHook" && e.isSet();
    }
    EXPECT_TRUE(grid);
    EXPECT_TRUE(titel);
}

TEST_F(ListStart, OpensTheExampleProjectsOfEveryKind) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    struct Case {
        const char* folder;
        const char* po1;
        int method;
    } cases[] = {{"raft", "RAFT.PO1", 4}, {"plane_frame", "FRAME.PO1", 21}, {"wall_plate", "WALL.PO1", 22},
                 {"slab_floor", "FLOOR.PO1", 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_TRUE(window_->openProject(example(c.folder, c.po1)));
        EXPECT_EQ(window_->project()->flags.MethodNo, c.method);
        EXPECT_FALSE(window_->offeredTables(1).empty());
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
    EXPECT_EQ(window_->projects().OpenProjectCount(), 4);
}

// File > Open through the open dialog every program shares: both project
// kinds under their Arabic names (no Latin label), the name box left to right,
// and a single slab or a system of slabs opens from it.
TEST_F(ListStart, FileOpenOffersBothProjectKindsByTheirArabicNames) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    const struct Case {
        const char* folder;
        const char* file;
    } cases[] = {{"raft", "RAFT.PO1"}, {"slab_system", "SYSTEM.PO2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = example(c.folder, c.file);
        QStringList filters;
        Qt::LayoutDirection nameDirection = Qt::RightToLeft;
        bool shown = false;
        vorna_test::whenShown<QFileDialog>([&](QFileDialog& d) {
            shown = true;
            filters = d.nameFilters();
            if (auto* name = d.findChild<QLineEdit*>("fileNameEdit")) nameDirection = name->layoutDirection();
            vorna_test::typeFileName(d, QString::fromStdString(path));
            static_cast<QDialog&>(d).accept();
        });
        vorna_test::clickAction(*window_, "MnuFileOpen");
        ASSERT_TRUE(shown);
        ASSERT_EQ(filters.size(), 3) << filters.join('|').toStdString();
        EXPECT_TRUE(filters[0].contains("*.PO1") && filters[0].contains("*.PO2")) << filters[0].toStdString();
        for (const QString& f : filters) {
            EXPECT_FALSE(f.startsWith("VORNA")) << f.toStdString();
            EXPECT_TRUE(f.contains(QChar(0x0645)) || f.contains(QChar(0x0644))) << "an Arabic kind: " << f.toStdString();
        }
        EXPECT_EQ(nameDirection, Qt::LeftToRight);
        ASSERT_NE(window_->project(), nullptr);
        EXPECT_EQ(fs::weakly_canonical(window_->project()->DataDir), fs::weakly_canonical(fs::path(path).parent_path()))
            << "the chosen project opened";
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
}

TEST_F(ListStart, AProjectWithoutSlabPropertiesHasNoFoundationDepth) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    const std::string po1 = example("raft", "RAFT.PO1");
    ASSERT_TRUE(window_->openProject(po1));
    EXPECT_TRUE(window_->project()->flags.HasFoundationDepth) << "the raft example has a foundation depth";
    const fs::path copy = fs::path(dir_->path().toStdString()) / "raft_without_p21";
    fs::copy(fs::path(po1).parent_path(), copy);
    fs::remove(copy / "RAFT.P21");
    ASSERT_TRUE(window_->openProject((copy / "RAFT.PO1").string()));
    EXPECT_FALSE(window_->project()->flags.HasFoundationDepth);
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
}

TEST_F(ListStart, UnreadableSystemsOfSlabsAndMissingFilesAreRefused) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    const int before = window_->projects().OpenProjectCount();
    // A system of slabs whose slab list names no slab: no version question,
    // nothing opened, and a message that names the file and what to open.
    const fs::path po2 = fs::path(dir_->path().toStdString()) / "SYSTEM.PO2";
    std::ofstream(po2) << "1\r\n2\r\n";
    EXPECT_FALSE(window_->openProject(po2.string()));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find(po2.string()), std::string::npos) << ui.messages()[0].text;
    EXPECT_EQ(window_->projects().OpenProjectCount(), before);
    ui.clear();
    // A project whose header is missing: the message names the file in Arabic,
    // under the file's kind.
    const std::string header = (fs::path(dir_->path().toStdString()) / "none" / "X.PO1").string();
    EXPECT_FALSE(window_->openProject(header));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "ملف '" + header + "' غير موجود!");
    EXPECT_EQ(ui.messages()[0].title, BasGlobal::FileKindText(header));
    EXPECT_FALSE(ui.messages()[0].title.empty());
    EXPECT_EQ(ui.messages()[0].text.find("Error"), std::string::npos) << ui.messages()[0].text;
    EXPECT_EQ(window_->projects().OpenProjectCount(), before);
}

TEST_F(ListStart, TheLayeredExampleListsItsBoringZones) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    ASSERT_TRUE(window_->openProject(example("layered_raft", "LAYERED.PO1")));
    std::string text;
    ASSERT_TRUE(window_->listingText(1, "معطيات مناطق الجسات", text));
    // Every node in the linear zone between borings 1 and 2: "ـIIـ", zone 1, borings 1 and 2.
    EXPECT_NE(text.find("ـIIـ"), std::string::npos) << text.substr(0, 2000);
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
}

// The page format saved from the program's menu goes to the user's folder, the
// program folder (read-only when installed) is left as it is, and the next
// start of the program reads the layout back.
TEST_F(ListStart, PageFormatIsKeptWithAReadOnlyProgramFolder) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    const fs::path prog = fs::path(dir_->path().toStdString()) / "prog";
    fs::create_directories(prog);
    std::ofstream(prog / "PAGELAYO.LST", std::ios::binary) << "9\r\n1\r\n0\r\n";  // left by an older version
    fs::permissions(prog, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string programFolder = window_->programFolder;
    window_->programFolder = prog.string() + "/";
    bool shown = false;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&shown, timer] {
        auto* d = qobject_cast<lists::FrmPageForm*>(QApplication::activeModalWidget());
        if (!d) return;
        timer->stop();
        timer->deleteLater();
        shown = true;
        d->TxtLR->setText("7");
        d->TxtRo->setText("0");
        d->TxtRu->setText("3");
        d->cmdSave->click();
        d->CmdOK->click();
    });
    timer->start(10);
    vorna_test::clickAction(*window_, "mnuPageFormat");
    window_->programFolder = programFolder;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
    EXPECT_EQ(window_->pageLayout(), (lists::PageLayout{7, 0, 3}));
    auto read = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), {});
    };
    EXPECT_EQ(read(fs::path(plat::userSettingsFolder()) / "PAGELAYO.LST"), "7\r\n0\r\n3\r\n");
    EXPECT_EQ(read(prog / "PAGELAYO.LST"), "9\r\n1\r\n0\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(prog), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(window_->programFolder + "PAGELAYO.LST"));
    {
        auto again = lists::startListProgram(*app_, 0);
        again->endHook = [] {};
        EXPECT_EQ(again->pageLayout(), (lists::PageLayout{7, 0, 3}));
    }
    fs::permissions(prog, fs::perms::owner_all);
}

// An old project opens converted once agreed, through the one opening check
// with the converters installed; declined, it is not opened and nothing changes.
TEST_F(ListStart, OldProjectOpensConvertedOrStaysAsItWas) {
    const fs::path fixtures = fs::path(VORNA_SOURCE_DIR) / "files/tests/fixtures/convert";
    for (bool agreed : {false, true}) {
        SCOPED_TRACE(agreed ? "agreed" : "declined");
        const fs::path dir = fs::path(dir_->path().toStdString()) / (agreed ? "old_yes" : "old_no");
        fs::create_directories(dir);
        for (const char* f : {"OLD.po1", "OLD.PL2", "OLD.P31"}) fs::copy_file(fixtures / f, dir / f);
        auto bytes = [](const fs::path& p) {
            std::ifstream in(p, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string header = bytes(dir / "OLD.po1");
        plat::ScriptedInteraction ui(plat::ScriptedInteraction::Mode::Test);
        plat::ScopedInteraction scope(ui);
        ui.expect(agreed ? plat::vbOK : plat::vbCancel);
        const bool opened = window_->openProject((dir / "OLD.po1").string());
        for (const auto& m : ui.messages()) EXPECT_EQ(m.text.find("conversion"), std::string::npos) << m.text;
        if (!agreed) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(bytes(dir / "OLD.po1"), header);
            EXPECT_FALSE(fs::exists(dir / "OLD.PL6"));
            continue;
        }
        EXPECT_TRUE(opened);
        EXPECT_EQ(bytes(dir / "OLD.po1").substr(0, 9), "Version 9");
        EXPECT_TRUE(fs::exists(dir / "OLD.PL6"));
    }
}

namespace {

// The text editor's side of a hand-over: what it was given.
class Handed : public BasShowEdit::TextEditorTransport {
public:
    bool Show(const std::string& path, std::function<void()> done) override {
        std::ifstream in(path, std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        done();
        return true;
    }
    std::vector<std::string> contents;
};

// Confirms the print options dialog of the next listing once it is shown.
void confirmPrintOptions() {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (auto* d = qobject_cast<lists::FrmPlotPage*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            d->CmdOK->click();
        }
    });
    timer->start(10);
}

bool holdsArabic(const std::string& s) {
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) == 0xD8 || static_cast<unsigned char>(s[i]) == 0xD9) return true;
    return false;
}

// The whitespace-separated fields of every line of a listing text.
std::vector<std::vector<std::string>> fieldLines(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        std::istringstream w(l);
        std::vector<std::string> f;
        for (std::string x; w >> x;) f.push_back(x);
        out.push_back(f);
    }
    return out;
}

bool hasRow(const std::string& text, const std::vector<std::string>& row) {
    for (const auto& f : fieldLines(text))
        if (f == row) return true;
    return false;
}

}  // namespace

// Every listing kind of every example project, not calculated: the data
// listings end with their pages (or pass over, naming the project, what the
// structure has not); the result listings end with an Arabic message naming
// the missing file. No message is English, and a printed listing says where
// its file was written.
TEST_F(ListStart, EveryListingOfEveryExampleEndsWithPagesOrANamedFile) {
    auto handed = std::make_shared<Handed>();
    BasShowEdit::SetTextEditorTransport(handed);
    const fs::path root = fs::path(VORNA_SOURCE_DIR) / "examples";
    int projects = 0;
    for (const auto& e : fs::directory_iterator(root)) {
        if (!e.is_directory()) continue;
        for (const auto& f : fs::directory_iterator(e.path())) {
            if (f.path().extension() != ".PO1") continue;
            const std::string folder = e.path().filename().string();
            const std::string proda = f.path().stem().string();
            SCOPED_TRACE(folder + "/" + proda);
            ++projects;
            plat::ScriptedInteraction ui;
            plat::ScopedInteraction scope(ui);
            const std::string po1 = example(folder, f.path().filename().string());
            ASSERT_TRUE(window_->openProject(po1));
            auto expectArabicNaming = [&](const std::string& what) {
                ASSERT_FALSE(ui.messages().empty()) << what << ": refused without a message";
                for (const plat::MessageRequest& m : ui.messages()) {
                    EXPECT_TRUE(holdsArabic(m.text)) << what << ": " << m.text;
                    EXPECT_EQ(m.text.find("Error"), std::string::npos) << what << ": " << m.text;
                    EXPECT_EQ(m.text.find("\u200B"), std::string::npos) << what << ": " << m.text;
                }
                const std::string& last = ui.messages().back().text;
                EXPECT_NE(last.find(proda), std::string::npos) << what << ": the message names no file: " << last;
            };
            // Each data table viewed alone.
            for (const std::string& t : window_->offeredTables(lists::ViewData)) {
                ui.clear();
                std::string text;
                if (window_->listingText(lists::ViewData, t, text)) {
                    EXPECT_FALSE(text.empty()) << t;
                    EXPECT_TRUE(ui.messages().empty()) << t << ": " << ui.messages()[0].text;
                } else {
                    expectArabicNaming(t);
                }
            }
            // The data printed and handed to the editor, all tables at once.
            const std::vector<std::string> data = window_->offeredTables(lists::PrintData);
            const fs::path pdf = fs::path(po1).parent_path() / (proda + "_data.pdf");
            window_->setPdfOutput(pdf.string());
            ui.clear();
            confirmPrintOptions();
            EXPECT_TRUE(window_->listTables(lists::PrintData, data)) << (ui.messages().empty() ? "" : ui.messages()[0].text);
            EXPECT_TRUE(fs::exists(pdf));
            ASSERT_FALSE(ui.messages().empty());
            EXPECT_NE(ui.messages().back().text.find(pdf.string()), std::string::npos) << "where the listing was written";
            ui.clear();
            const size_t before = handed->contents.size();
            confirmPrintOptions();
            EXPECT_TRUE(window_->listTables(lists::DataThroughTextEditor, window_->offeredTables(lists::DataThroughTextEditor)));
            EXPECT_EQ(handed->contents.size(), before + 1);
            // Results, not calculated yet: refused, naming the missing file.
            if (!window_->offeredTables(lists::PrintResult).empty()) {
                for (int kind : {lists::PrintResult, lists::ResultThroughTextEditor}) {
                    ui.clear();
                    confirmPrintOptions();
                    EXPECT_FALSE(window_->listTables(kind, window_->offeredTables(kind)));
                    expectArabicNaming("results " + std::to_string(kind));
                }
            }
            window_->setPdfOutput({});
            window_->closeProject();
        }
    }
    BasShowEdit::SetTextEditorTransport(nullptr);
    EXPECT_GE(projects, 13);
}

// A plane frame and a wall plate are listed from their own files: supports
// ".P61" / ".P71", loads ".PCF" / ".PCW", the frame's members ".GL1"; the soil
// (and a frame's slab) are passed over with a message naming the project.
TEST_F(ListStart, FrameAndWallAreListedFromTheirOwnFiles) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    std::string text;
    ASSERT_TRUE(window_->openProject(example("plane_frame", "FRAME.PO1")));
    // ".P61": nodes 1 and 7 fixed in u, v and the rotation; no hinges.
    ASSERT_TRUE(window_->listingText(lists::ViewData, "معطيات الركائز/ الشروط الحدية", text)) << ui.messages()[0].text;
    EXPECT_TRUE(hasRow(text, {"1", "0", "0", "0"})) << text;
    EXPECT_TRUE(hasRow(text, {"7", "0", "0", "0"})) << text;
    EXPECT_NE(text.find("Nh" + std::string("ـ") + "  = 0"), std::string::npos) << text;
    // ".PCF": 20 kN along x at node 29; 15 on member 2 as an ice load (type 2).
    ASSERT_TRUE(window_->listingText(lists::ViewData, "معطيات الأحمال", text));
    EXPECT_TRUE(hasRow(text, {"1", "29", "20", "0", "0"})) << text;
    EXPECT_TRUE(hasRow(text, {"1", "2", "حمل", "جليد", "15"})) << text;
    // ".GL1": 14 members.
    ASSERT_TRUE(window_->listingText(lists::ViewData, "العقد الواصلة", text));
    EXPECT_NE(text.find("عناصر الإطار:"), std::string::npos) << text;
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
    for (const char* t : {"معطيات التربة", "خواص البلاطة/ منسوب التأسيس"}) {
        ui.clear();
        EXPECT_FALSE(window_->listingText(lists::ViewData, t, text)) << t;
        ASSERT_EQ(ui.messages().size(), 1u) << t;
        EXPECT_NE(ui.messages()[0].text.find("'FRAME'"), std::string::npos) << ui.messages()[0].text;
        EXPECT_EQ(ui.messages()[0].title, t);
    }
    window_->closeProject();
    ui.clear();
    ASSERT_TRUE(window_->openProject(example("wall_plate", "WALL.PO1")));
    // ".P71": node 1 pinned, node 13 on a roller (u free).
    ASSERT_TRUE(window_->listingText(lists::ViewData, "معطيات الركائز/ الشروط الحدية", text));
    EXPECT_TRUE(hasRow(text, {"1", "0", "0"})) << text;
    EXPECT_TRUE(hasRow(text, {"13", "ـFـ", "0"})) << text;
    // ".PCW": 13 loads of Pv = 40 at the top nodes 79 to 91.
    ASSERT_TRUE(window_->listingText(lists::ViewData, "معطيات الأحمال", text));
    for (int i = 1; i <= 13; ++i) EXPECT_TRUE(hasRow(text, {std::to_string(i), std::to_string(78 + i), "0", "40"})) << i;
    // ".P21": the wall's element group, no foundation depth.
    ASSERT_TRUE(window_->listingText(lists::ViewData, "خواص البلاطة/ منسوب التأسيس", text));
    EXPECT_EQ(text.find("عمق"), std::string::npos) << text;
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
    ui.clear();
    EXPECT_FALSE(window_->listingText(lists::ViewData, "معطيات التربة", text));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("'WALL'"), std::string::npos);
    window_->closeProject();
}

// The soil matrices are for viewing only: printed, handed to the editor or
// asked for as listing text they write no page, and that is a failure with a
// message naming the table, never an empty hand-over reported as done.
TEST_F(ListStart, SoilMatricesHandOverNothingAndSaySo) {
    auto handed = std::make_shared<Handed>();
    BasShowEdit::SetTextEditorTransport(handed);
    plat::ScriptedInteraction opening;
    plat::ScopedInteraction openingScope(opening);
    ASSERT_TRUE(window_->openProject(example("layered_raft", "LAYERED.PO1")));
    for (int n : {17, 18, 19}) {
        const std::string& table = lists::resultTable(n);
        SCOPED_TRACE(table);
        for (int kind : {lists::ResultThroughTextEditor, lists::PrintResult}) {
            plat::ScriptedInteraction ui;
            plat::ScopedInteraction scope(ui);
            window_->setPdfOutput((fs::path(dir_->path().toStdString()) / "matrix.pdf").string());
            confirmPrintOptions();
            EXPECT_FALSE(window_->listTables(kind, {table})) << kind;
            ASSERT_FALSE(ui.messages().empty()) << kind;
            EXPECT_TRUE(holdsArabic(ui.messages().back().text));
            if (kind == lists::ResultThroughTextEditor) {
                EXPECT_NE(ui.messages().back().text.find(table), std::string::npos) << ui.messages().back().text;
            }
        }
        plat::ScriptedInteraction ui;
        plat::ScopedInteraction scope(ui);
        std::string text = "left";
        EXPECT_FALSE(window_->listingText(lists::ResultThroughTextEditor, table, text));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_NE(ui.messages()[0].text.find(table), std::string::npos);
    }
    EXPECT_TRUE(handed->contents.empty()) << "nothing handed over";
    window_->setPdfOutput({});
    BasShowEdit::SetTextEditorTransport(nullptr);
    window_->closeProject();
}

namespace {

// The launcher's members the list program sets when a project is read.
class LauncherGroup : public plat::automation::DispatchObject {
public:
    LauncherGroup() {
        using plat::automation::Args;
        using plat::automation::Value;
        property(
            "PrjFileName", [this](Args&) { return Value(prjFileName); },
            [this](Args& a) {
                prjFileName = a.empty() ? std::string() : a.back().toString();
                return Value();
            });
        method("Update_File", [](Args&) { return Value(); });
    }
    std::string prjFileName;
};

}  // namespace

// A system of slabs opened for the launcher: looking at a slab in the
// navigator leaves the system the project the other programs calculate, and
// the tables of the two slabs name their slab.
TEST_F(ListStart, ASlabOfASystemLookedAtLeavesTheSystemTheProject) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    auto w = lists::startListProgram(*app_, 1);
    w->endHook = [] {};
    auto group = std::make_shared<LauncherGroup>();
    w->setGroup(group);
    const std::string po2 = example("slab_system", "SYSTEM.PO2");
    ASSERT_TRUE(w->openProject(po2));
    const std::string system = plat::resolvePath(po2);
    EXPECT_EQ(group->prjFileName, system);
    QTreeWidget* tree = w->navigator();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    std::vector<std::string> titles;
    for (int i : {1, 0, 1}) {
        QTreeWidgetItem* slab = tree->topLevelItem(i);
        w->TrVData_NodeClick(slab);
        EXPECT_EQ(w->project()->Proda, slab->text(0).toStdString());
        EXPECT_EQ(group->prjFileName, system) << "looking at " << slab->text(0).toStdString();
        if (titles.size() < 2) {
            lists::FrmViList* v = w->viewResultTable("إحداثيات العقد");
            ASSERT_NE(v, nullptr);
            titles.push_back(v->windowTitle().toStdString());
            EXPECT_NE(titles.back().find(w->project()->Proda), std::string::npos) << titles.back();
        }
    }
    EXPECT_NE(titles[0], titles[1]);
    // A project of its own is the project it is.
    const std::string raft = example("raft", "RAFT.PO1");
    ASSERT_TRUE(w->openProject(raft));
    EXPECT_EQ(group->prjFileName, plat::resolvePath(raft));
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
}

// Tile horizontally puts the viewers one above the other over the whole
// width, tile vertically side by side over the whole height: two different
// arrangements, each filling the window area.
TEST_F(ListStart, TileHorizontallyAndVerticallyDiffer) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    window_->resize(1000, 700);
    window_->show();
    QApplication::processEvents();
    ASSERT_TRUE(window_->openProject(example("raft", "RAFT.PO1")));
    for (const char* t : {"إحداثيات العقد", "العقد الواصلة", "معطيات الأحمال"}) ASSERT_NE(window_->viewResultTable(t), nullptr) << t;
    auto* area = window_->findChild<QMdiArea*>("MDIClient");
    ASSERT_NE(area, nullptr);
    const QRect room = area->viewport()->rect();
    for (int n : {1, 2}) {
        SCOPED_TRACE(n == 1 ? "horizontally" : "vertically");
        vorna_test::clickAction(*window_, "MnuWindowArrange(" + std::to_string(n) + ")");
        QApplication::processEvents();
        std::vector<QRect> g;
        for (QMdiSubWindow* w : area->subWindowList()) g.push_back(w->geometry());
        ASSERT_EQ(g.size(), 3u);
        int covered = 0;
        for (const QRect& r : g) {
            if (n == 1) {
                EXPECT_EQ(r.width(), room.width());
                covered += r.height();
            } else {
                EXPECT_EQ(r.height(), room.height());
                covered += r.width();
            }
        }
        EXPECT_EQ(covered, n == 1 ? room.height() : room.width()) << "the area is filled without overlap";
    }
    window_->hide();
    window_->closeProject();
}

// Every example without its soil file ".BAU": the opening and the table
// catalogues that need the number of borings say in Arabic that the file is
// missing and name it; nothing English, no run-time error number.
TEST_F(ListStart, AMissingSoilFileIsNamedInArabic) {
    int named = 0;
    for (const auto& e : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples")) {
        if (!e.is_directory()) continue;
        for (const auto& f : fs::directory_iterator(e.path())) {
            if (f.path().extension() != ".PO1") continue;
            const std::string proda = f.path().stem().string();
            const fs::path dir = fs::path(dir_->path().toStdString()) / ("nobau_" + e.path().filename().string());
            if (!fs::exists(dir)) fs::copy(e.path(), dir);
            if (!fs::exists(dir / (proda + ".BAU"))) continue;
            fs::remove(dir / (proda + ".BAU"));
            SCOPED_TRACE(proda);
            plat::ScriptedInteraction ui;
            plat::ScopedInteraction scope(ui);
            const bool opened = window_->openProject((dir / (proda + ".PO1")).string());
            if (opened)
                for (int kind : {lists::ViewData, lists::PrintData, lists::ViewResultType}) (void)window_->offeredTables(kind);
            for (const plat::MessageRequest& m : ui.messages()) {
                EXPECT_EQ(m.text.find("Error"), std::string::npos) << m.text;
                EXPECT_NE(m.text.find(proda + ".BAU"), std::string::npos) << m.text;
                EXPECT_NE(m.text.find("غير موجود"), std::string::npos) << m.text;
            }
            named += !ui.messages().empty();
            if (opened) window_->closeProject();
        }
    }
    EXPECT_GE(named, 3) << "the methods that count borings said so";
}

// The page format that cannot be saved (its folder is no folder): the Arabic
// message names the file and the cause, the dialog's layout is still taken.
TEST_F(ListStart, APageFormatThatCannotBeSavedNamesItsFile) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    const std::string folder = plat::userSettingsFolder();
    const fs::path blocker = fs::path(dir_->path().toStdString()) / "not_a_folder";
    std::ofstream(blocker) << "a file";
    plat::setUserSettingsFolder((blocker / "user").string() + "/");
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* d = qobject_cast<lists::FrmPageForm*>(QApplication::activeModalWidget());
        if (!d) return;
        timer->stop();
        timer->deleteLater();
        d->TxtLR->setText("6");
        d->TxtRo->setText("1");
        d->TxtRu->setText("2");
        d->cmdSave->click();
        d->CmdOK->click();
    });
    timer->start(10);
    vorna_test::clickAction(*window_, "mnuPageFormat");
    plat::setUserSettingsFolder(folder);
    ASSERT_EQ(ui.messages().size(), 1u);
    const std::string& m = ui.messages()[0].text;
    EXPECT_NE(m.find("PAGELAYO.LST"), std::string::npos) << m;
    EXPECT_NE(m.find("تعذر حفظ حدود الصفحة"), std::string::npos) << m;
    EXPECT_EQ(m.find("Error"), std::string::npos) << m;
    EXPECT_EQ(window_->pageLayout(), (lists::PageLayout{6, 1, 2}));
}
