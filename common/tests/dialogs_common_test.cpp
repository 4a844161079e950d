// Common dialogs, printer and page setup, project description: driven by code.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QListView>
#include <QLibraryInfo>
#include <QTranslator>

#include <QPageLayout>

#include <QApplication>
#include <QScreen>
#include <QColorDialog>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/core/cls_kalder.h"
#include "testing/modal_dialog.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/dialogs/common_dialog.h"
#include "common/drawing/print_file.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "platform/core/vb_error.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Creates the one QApplication on first use and leaves it alive until the process ends. The
// arguments are static because Qt keeps referring to argc and argv for as long as the application
// object lives.
QApplication& app() {
    static int argc = 1;
    static char name[] = "dialogs_common_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Schedules act to run inside a modal dialog that is about to open. It must be called before the
// blocking call: the zero timer fires only once an event loop runs, and that is the dialog's own
// loop. The action is captured by value since the timer fires after this function has returned.
template <typename D>
void whenShown(std::function<void(D*)> act) {
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) return act(d);
        ADD_FAILURE() << "dialog not shown";
        // A dialog of another type is rejected, so that its event loop ends and the test goes on
        // to fail instead of waiting for a user.
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
    });
}

// Built by count and character, because a string made from the literal "\0" would stop at the
// terminator and be empty.
const std::string NUL(1, '\0');

// Gives each test a settings store in memory, a recorded interaction and a temp folder of its own.
// The process id and the test name in the folder name keep parallel runs apart.
class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Widgets need the application object, so it is created before the test body runs.
        app();
        plat::setSettingsStore(&store_);
        dir_ = fs::temp_directory_path() /
               ("dialogs_common_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The store is a member and dies with the fixture, so the global pointer is cleared first.
        plat::setSettingsStore(nullptr);
        fs::remove_all(dir_);
    }
    // Creates a real file, which the dialogs and the code behind them can find on disk, and
    // returns its full path.
    std::string file(const std::string& name) {
        std::ofstream(dir_ / name) << "x";
        return (dir_ / name).string();
    }
    std::string stored(const std::string& section, const std::string& key) {
        return store_.get("Graphic", section, key).value_or("<none>");
    }

    plat::MemorySettingsStore store_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    fs::path dir_;
    ClsShowDialog show_;
};

// ---------------------------------------------------------------------------
// Filters and names

TEST_F(CommonDialogTest, OpenFiltersByFileGroup) {
    std::string ext;
    // A filter is a label with the patterns in brackets, a NUL, the patterns, and a closing NUL.
    // With a single pattern the extension comes back empty; with two it is "PO1", without star and
    // dot.
    EXPECT_EQ(ClsShowDialog::OpenFilter({"*.PO1"}, ext),
              "ملفات بلاطة أساسات منفصلة (*.PO1)" + NUL + "*.PO1" + NUL);
    EXPECT_EQ(ext, "");
    EXPECT_EQ(ClsKalder::TextInf, "ملفات بلاطة أساسات منفصلة");
    const std::string two = ClsShowDialog::OpenFilter({"*.PO1", "*.PO2"}, ext);
    EXPECT_EQ(two.substr(0, two.find(NUL)), "ملفات-VORNA (*.PO1;*.PO2)");
    EXPECT_EQ(ext, "PO1");
    // Entries are counted from 1, and a lookup returns the label and its patterns joined by a NUL.
    EXPECT_EQ(GCommonDialog::LookupFilter(two, 1), "ملفات-VORNA (*.PO1;*.PO2)" + NUL + "*.PO1;*.PO2");
    // The order of the patterns matters for the label: with *.BAU second it names the borings,
    // with *.BAU first it names VORNA.
    const std::string boring = ClsShowDialog::OpenFilter({"*.PO1", "*.BAU"}, ext);
    EXPECT_EQ(boring.substr(0, boring.find(NUL)), "ملفات-الجسات (*.PO1;*.BAU)");
    const std::string project = ClsShowDialog::OpenFilter({"*.BAU", "*.PO1"}, ext);
    EXPECT_EQ(project.substr(0, project.find(NUL)), "ملفات-VORNA (*.BAU;*.PO1)");
    // Save filters are given as a bare extension, and the "*." is added here. The check starts at
    // the bracket, leaving the label itself open.
    const std::string save = ClsShowDialog::SaveFilter({"PP1"});
    EXPECT_EQ(save.substr(save.find(" (")), " (*.PP1) " + NUL + "*.PP1" + NUL);
}

TEST_F(CommonDialogTest, FilterLookupAndNames) {
    // Filters separated by bars are understood as well as those separated by NULs. The blank
    // before the pattern is kept, and the indexes 0 and 2 of a one-entry filter give an empty
    // text.
    EXPECT_EQ(GCommonDialog::LookupFilter("All (*.*)| *.*", 1), "All (*.*)" + NUL + " *.*");
    EXPECT_EQ(GCommonDialog::LookupFilter("A|*.a|B|*.b", 2), "B" + NUL + "*.b");
    EXPECT_EQ(GCommonDialog::LookupFilter("A|*.a", 0), "");
    EXPECT_EQ(GCommonDialog::LookupFilter("A|*.a", 2), "");
    EXPECT_EQ(GCommonDialog::TrimAtNull("abc" + NUL + "def"), "abc");
    EXPECT_EQ(GCommonDialog::VBGetFileTitle("/data/slab1.po1"), "slab1.po1");

    struct Case {
        std::string path, dir, proda;
    };
    // The folder keeps its closing separator, the project name loses its extension, and both kinds
    // of slash are recognised. A bare file name sets the folder to empty, which the preset "old"
    // makes visible.
    for (const Case& c : {Case{"C:\\data\\slab1.po1", "C:\\data\\", "slab1"}, Case{"slab1.po1", "", "slab1"},
                          Case{"/home/u/raft.po2", "/home/u/", "raft"}}) {
        std::string dir = "old", proda = "old";
        ClsShowDialog::SeparateFileAndDir(c.path, dir, proda);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(proda, c.proda) << c.path;
    }
    // The name "ab" has no extension to cut off, which raises error 5. The folder has not been
    // assigned at that point, so the caller's value is still there.
    std::string dir = "keep", proda = "keep";
    try {
        ClsShowDialog::SeparateFileAndDir("C:\\data\\ab", dir, proda);
        ADD_FAILURE() << "no error";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), 5);
    }
    EXPECT_EQ(dir, "keep");
}

TEST_F(CommonDialogTest, MultipleSelectionBuffers) {
    cCommonDialog dlg;
    struct Case {
        std::string buffer, dir;
        std::vector<std::string> files;
    };
    // Three shapes of the buffer: a plain path, split into folder and name; a folder followed by
    // several names, NUL between them and two NULs at the end; and one path closed by two NULs,
    // which stays whole as the file while the folder is empty.
    const std::vector<Case> cases = {
        {"C:\\Data\\a.po1", "C:\\Data", {"a.po1"}},
        {"C:\\Data" + NUL + "a.po1" + NUL + "b.po1" + NUL + NUL, "C:\\Data", {"a.po1", "b.po1"}},
        {"/d/a.po1" + NUL + NUL, "", {"/d/a.po1"}},
    };
    for (const Case& c : cases) {
        dlg.Filename = c.buffer;
        std::string sDir;
        std::vector<std::string> files;
        int32_t count = 0;
        dlg.ParseMultiFileName(sDir, files, count);
        EXPECT_EQ(sDir, c.dir);
        ASSERT_EQ(count, static_cast<int32_t>(c.files.size()));
        // The file list is filled from index 1.
        for (size_t i = 0; i < c.files.size(); ++i) EXPECT_EQ(files[i + 1], c.files[i]);
    }
    // Indexes 16 and -1 are outside the custom colours: reading them gives -1, and writing to 16
    // is ignored without an error.
    EXPECT_EQ(dlg.CustomColor(16), -1);
    EXPECT_EQ(dlg.CustomColor(-1), -1);
    dlg.setCustomColor(16, 5);
    dlg.setCustomColor(3, 0x123456);
    EXPECT_EQ(dlg.CustomColor(3), 0x123456);
    // With no handler set, OK is accepted.
    EXPECT_TRUE(dlg.ConfirmOK());

    // Without an owner the dialog is centred on the work area.
    QDialog box;
    box.resize(200, 100);
    dlg.CentreDialog(&box);
    int32_t l = 0, t = 0, w = 0, h = 0;
    dlg.GetDialogSize(&box, l, t, w, h);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Left edge plus half the width must meet the middle of the work area; the tolerance of one
    // pixel absorbs the halving of whole numbers.
    EXPECT_NEAR(l + w / 2, area.center().x(), 1);
    EXPECT_NEAR(t + h / 2, area.center().y(), 1);
}

// ---------------------------------------------------------------------------
// File dialogs

TEST_F(CommonDialogTest, OpenDialogReturnsPathFolderAndProject) {
    const std::string path = file("slab1.po1");
    whenShown<QFileDialog>([&](QFileDialog* d) {
        // The folder is passed with a closing slash, but the dialog reports it without one.
        EXPECT_EQ(d->directory().absolutePath(), QString::fromStdString(dir_.string()));
        vorna_test::typeFileName(*d, QString::fromStdString(path));
        // The cast is needed because accept() is protected in QFileDialog and public in QDialog;
        // the call is virtual, so the file dialog's own checks still run.
        static_cast<QDialog*>(d)->accept();
    });
    std::string complete, userDir, proda;
    std::vector<std::string> kinds = {"*.PO1", "*.PO2"};
    // The three outputs are the full path, the folder with its closing slash and the name without
    // extension.
    EXPECT_TRUE(show_.ShowOpenDialog(nullptr, complete, dir_.string() + "/", userDir, proda, kinds).confirmed());
    EXPECT_EQ(complete, path);
    EXPECT_EQ(userDir, dir_.string() + "/");
    EXPECT_EQ(proda, "slab1");
}

TEST_F(CommonDialogTest, OpenDialogRefusesOtherKindsAndCancel) {
    const std::string other = file("notes.txt");
    // Choosing a file that no pattern admits has the same outcome as cancelling: outputs unchanged
    // and no message.
    const std::vector<std::pair<const char*, std::function<void(QFileDialog*)>>> ways = {
        {"other kind",
         [&](QFileDialog* d) {
             vorna_test::typeFileName(*d, QString::fromStdString(other));
             static_cast<QDialog*>(d)->accept();
         }},
        {"cancel", [](QFileDialog* d) { d->reject(); }},
    };
    for (const auto& [name, act] : ways) {
        whenShown<QFileDialog>(act);
        // Three different letters, so the joined text "cdp" shows at once that none of the outputs
        // was touched.
        std::string complete = "c", userDir = "d", proda = "p";
        std::vector<std::string> kinds = {"*.PO1"};
        EXPECT_TRUE(show_.ShowOpenDialog(nullptr, complete, dir_.string(), userDir, proda, kinds).cancelled()) << name;
        EXPECT_EQ(complete + userDir + proda, "cdp") << name;
        EXPECT_TRUE(ui_.messages().empty()) << name;
    }
}

TEST_F(CommonDialogTest, SaveDialogProposesTheProjectName) {
    QString proposed;
    // The proposed name is read before typing replaces it; it is found as the text of a line edit
    // that is not empty.
    whenShown<QFileDialog>([&](QFileDialog* d) {
        const auto edits = d->findChildren<QLineEdit*>();
        for (QLineEdit* e : edits)
            if (!e->text().isEmpty()) proposed = e->text();
        vorna_test::typeFileName(*d, QString::fromStdString((dir_ / "newslab.PP1").string()));
        static_cast<QDialog*>(d)->accept();
    });
    std::string complete, userDir, proda = "raft";
    std::vector<std::string> kinds = {"PP1"};
    EXPECT_TRUE(show_.ShowSaveFile(nullptr, complete, dir_.string(), userDir, proda, kinds).confirmed());
    // The project name passed in is proposed as the file name, and the name confirmed in the
    // dialog replaces it.
    EXPECT_EQ(proposed, "raft");
    EXPECT_EQ(proda, "newslab");
    EXPECT_EQ(complete, (dir_ / "newslab.PP1").string());
}

TEST_F(CommonDialogTest, CancelledFileDialogsClearTheirOutputs) {
    // At this lower level a cancel does alter the arguments: name, title and filter are emptied
    // and the flags become 0, whereas ShowOpenDialog leaves its caller's values alone. The filter
    // index becomes -1 after the open dialog but 0 after the save dialog. The read-only choice is
    // not touched.
    GCommonDialog g;
    std::string name = "a", title = "b", filter = "A|*.a|B|*.b";
    int32_t index = 2, flags = 5;
    bool readOnly = true;
    whenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(g.VBGetOpenFileName(name, title, true, false, readOnly, false, filter, index, dir_.string(), "", "",
                                     nullptr, flags));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(flags, 0);
    EXPECT_TRUE(name.empty() && title.empty() && filter.empty());
    EXPECT_TRUE(readOnly);
    // The cancelled call emptied the filter and set the index to -1, so both are filled again for
    // the save dialog.
    filter = "A|*.a";
    index = 1;
    whenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(g.VBGetSaveFileName(name, title, true, filter, index, dir_.string(), "", "", nullptr, flags));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(ClsKalder::chooseControl);
    // An overlong start name of 300 characters is refused with an error before a dialog opens;
    // none is scheduled to be answered here.
    EXPECT_THROW(g.VBGetSaveFileName(name = std::string(300, 'x'), title, true, filter, index, "", "", "", nullptr,
                                     flags),
                 plat::VbError);
}

TEST_F(CommonDialogTest, ConfirmRefusedByTheHandlerKeepsTheDialogOpen) {
    const std::string path = file("a.po1");
    cCommonDialog dlg;
    int refusals = 0;
    bool initialised = false;
    dlg.HookDialog = true;
    dlg.onInitDialog = [&](QWidget*) { initialised = true; };
    // Refuses the first OK and accepts the second. The counter therefore counts the calls, not
    // just the refusals, and ends at 2.
    dlg.onDialogOK = [&](bool& cancel) { cancel = ++refusals == 1; };
    dlg.Filter = "P|*.po1";
    dlg.InitDir = dir_.string();
    whenShown<QFileDialog>([&](QFileDialog* d) {
        vorna_test::typeFileName(*d, QString::fromStdString(path));
        static_cast<QDialog*>(d)->accept();
        // The first accept returned with the dialog still open, because the handler set cancel;
        // the next call closes it.
        EXPECT_TRUE(d->isVisible());
        static_cast<QDialog*>(d)->accept();
    });
    dlg.ShowOpen();
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(dlg.Filename, path);
    EXPECT_EQ(dlg.FileTitle, "a.po1");
    EXPECT_EQ(dlg.FilterIndex, 1);
}

// ---------------------------------------------------------------------------
// Colour and font

TEST_F(CommonDialogTest, ColourDialogOkAndCancel) {
    // Colours are held with red in the lowest byte, then green, then blue. The choice of red 0,
    // green 128, blue 255 thus becomes 0xFF8000: FF for blue, 80 for green, 00 for red.
    int32_t colour = 0x0000FF;  // red
    QColor shown;
    whenShown<QColorDialog>([&](QColorDialog* d) {
        shown = d->currentColor();
        d->setCurrentColor(QColor(0, 128, 255));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_TRUE(show_.ShowColorDialog(nullptr, colour).confirmed());
    EXPECT_EQ(shown, QColor(255, 0, 0));
    EXPECT_EQ(colour, 0xFF8000);
    whenShown<QColorDialog>([](QColorDialog* d) { d->reject(); });
    EXPECT_TRUE(show_.ShowColorDialog(nullptr, colour).cancelled());
    EXPECT_EQ(colour, 0xFF8000);

    // A system colour starts the dialog with its value.
    cCommonDialog dlg;
    dlg.Color = static_cast<int32_t>(0x80000005u);  // the window colour
    whenShown<QColorDialog>([&](QColorDialog* d) {
        shown = d->currentColor();
        static_cast<QDialog*>(d)->accept();
    });
    dlg.ShowColor();
    EXPECT_EQ(shown, QColor(255, 255, 255));
    // After OK the plain colour replaces the system code, so the result no longer follows the
    // system setting.
    EXPECT_EQ(dlg.Color, 0xFFFFFF);
}

TEST_F(CommonDialogTest, FontDialogEditsTheDrawingFont) {
    DrawingFontState state;
    DrawingFontState* previous = ClsShowDialog::FontState;
    // The font state is reached through a static pointer. It is aimed at a local object here, and
    // the earlier value is put back at the end so that it does not outlive that object.
    ClsShowDialog::FontState = &state;
    show_.SetFontData("Arial", 900, 600, true, false, false, 0x00FF00);
    // SetFontData takes no height, so the start height is set separately. The dialog raises it
    // from 12 to 14.
    state.FontHeight = 12;
    bool bold = true;
    whenShown<QFontDialog>([&](QFontDialog* d) {
        bold = d->currentFont().bold();
        // Only the point size of the current font is changed, so the other properties show what
        // the round trip itself does to them: the escapement of 900 and the italic style survive,
        // while the weight of 600 does not.
        QFont f = d->currentFont();
        f.setPointSize(14);
        d->setCurrentFont(f);
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_TRUE(show_.ShowFontDialog(nullptr, true).confirmed());
    EXPECT_FALSE(bold);               // weight 600 is not bold
    EXPECT_EQ(state.FontWeight, 400);  // and comes back as 400
    EXPECT_EQ(state.FontEscapement, 900);
    EXPECT_EQ(state.FontHeight, 14);
    EXPECT_TRUE(state.FontItalicOut);
    whenShown<QFontDialog>([](QFontDialog* d) { d->reject(); });
    EXPECT_TRUE(show_.ShowFontDialog(nullptr).cancelled());
    // The cancelled dialog leaves the height from the confirmed one.
    EXPECT_EQ(state.FontHeight, 14);
    ClsShowDialog::FontState = previous;
}

TEST_F(CommonDialogTest, FontDialogReturnsTheColourAndHidesTheSizeUnderArabicTexts) {
    // Qt's Arabic texts, as the programs install them
    QTranslator arabic;
    // The translation may not be installed. The test then runs with Qt's built-in texts, and the
    // checks below are the same in both cases.
    const bool translated = arabic.load("qtbase_ar", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (translated) QApplication::installTranslator(&arabic);
    GCommonDialog g;
    DialogFont font;
    font.Name = "Sans";
    font.Size = 10;
    font.Weight = 400;
    int32_t colour = 0x0000FF;  // red (Windows order: blue, green, red from the top)
    int32_t flags = 0;
    // Both start as true and are set to false only inside the dialog, so a handler that did not
    // run would make the checks below fail.
    bool sizeShown = true, listShown = true;
    QString label;
    whenShown<QFontDialog>([&](QFontDialog* d) {
        sizeShown = false;
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            if (e->text() == "10" && e->isVisibleTo(d)) sizeShown = true;
        listShown = false;
        for (QListView* v : d->findChildren<QListView*>())
            if (v->isVisibleTo(d) && v->model()->rowCount() > 0 && v->model()->index(0, 0).data().toString() == "6")
                listShown = true;
        auto* box = d->findChild<QComboBox*>("cboFontColour");
        ASSERT_TRUE(box);
        // Each entry of the colour box carries its colour as data, in the same byte order as the
        // argument, so the box opens on red and blue is looked up as 0xFF0000.
        EXPECT_EQ(box->currentData().toInt(), 0x0000FF);
        box->setCurrentIndex(box->findData(0xFF0000));  // blue
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_TRUE(g.VBChooseFont(font, nullptr, colour, 0, 0, flags, false, nullptr, false));
    EXPECT_FALSE(sizeShown);
    EXPECT_FALSE(listShown);
    EXPECT_EQ(colour, 0xFF0000);
    if (translated) QApplication::removeTranslator(&arabic);
}

// The colour is offered whenever effects are asked for (the font dialog of
// the drawing settings asks for them), black text included; without effects
// and without a colour there is none.
TEST_F(CommonDialogTest, FontDialogOffersTheColourForBlackTextToo) {
    // Start colour and flags on the way in, and what the dialog must offer and return.
    struct Case {
        const char* label;
        int32_t colour;
        int32_t flags;
        bool offered;
        int32_t chosen;  // the colour picked in the dialog, -1: none picked
        int32_t result;
    };
    const int32_t effects = 0x100;  // CF_EFFECTS
    // The effects bit 0x100 is contained in 0x2810B, so the second case counts as asking for
    // effects. Red without effects is offered because a colour other than black is enough; black
    // without effects is the one case with no colour box.
    const Case cases[] = {
        {"black with effects", 0x000000, effects, true, 0x0000FF, 0x0000FF},
        {"black with the drawing font's flags", 0x000000, 0x2810B, true, 0x008000, 0x008000},
        {"red with effects", 0x0000FF, effects, true, -1, 0x0000FF},
        {"red without effects", 0x0000FF, 0, true, -1, 0x0000FF},
        {"black without effects", 0x000000, 0, false, -1, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GCommonDialog g;
        DialogFont font;
        font.Name = "Sans";
        font.Size = 10;
        font.Weight = 400;
        int32_t colour = c.colour, flags = c.flags;
        bool offered = false;
        int32_t shownColour = -1;
        whenShown<QFontDialog>([&](QFontDialog* d) {
            auto* box = d->findChild<QComboBox*>("cboFontColour");
            // A box that is not offered does not exist in the dialog, so its absence is tested by
            // the null pointer.
            offered = box != nullptr;
            if (box) {
                shownColour = box->currentData().toInt();
                // Where nothing is picked, the result must equal the start colour.
                if (c.chosen >= 0) box->setCurrentIndex(box->findData(c.chosen));
            }
            static_cast<QDialog*>(d)->accept();
        });
        EXPECT_TRUE(g.VBChooseFont(font, nullptr, colour, 0, 0, flags, false, nullptr, true));
        EXPECT_EQ(offered, c.offered);
        if (c.offered) { EXPECT_EQ(shownColour, c.colour) << "the start colour is shown"; }
        EXPECT_EQ(colour, c.result);
    }
}

TEST_F(CommonDialogTest, FontSizeHelpPositionAndCommandsOfTheHookedDialog) {
    cCommonDialog dlg;
    // whole points, halves to even
    const std::pair<double, int32_t> sizes[] = {{10.5, 10}, {11.5, 12}, {8.25, 8}, {12.75, 13}};
    for (const auto& [size, whole] : sizes) {
        dlg.Font.Size = size;
        EXPECT_EQ(dlg.FontSize(), whole) << size;
    }
    dlg.setFontSize(14);
    EXPECT_EQ(dlg.Font.Size, 14);
    int32_t x = 10, y = 20, dx = 300, dy = 400;
    dlg.SetHelpPosition(x, y, dx, dy, 1);
    EXPECT_TRUE(dlg.helpPosition().set);
    EXPECT_EQ(dlg.helpPosition().dx, 300);
    EXPECT_EQ(dlg.helpPosition().windowType, 1);
    // a hooked dialog tells its buttons' presses as commands
    std::vector<int32_t> commands;
    // The handler gets the command number in wParam. The test does not fix the number, only that
    // at least one command arrives and that lParam is 0.
    dlg.onWMCommand = [&](QWidget*, int32_t& wParam, int32_t& lParam) {
        commands.push_back(wParam);
        EXPECT_EQ(lParam, 0);
    };
    dlg.HookDialog = true;
    dlg.Color = 0x00FF00;
    whenShown<QColorDialog>([](QColorDialog* d) {
        const QList<QPushButton*> buttons = d->findChildren<QPushButton*>();
        // The first visible button, other than the last one found, is pressed; afterwards the
        // dialog is rejected so that ShowColor returns.
        for (QPushButton* b : buttons)
            if (b->isVisible() && b != buttons.back()) {
                b->click();
                break;
            }
        static_cast<QDialog*>(d)->reject();
    });
    dlg.ShowColor();
    EXPECT_FALSE(commands.empty());
}

TEST_F(CommonDialogTest, FontStateHooksBridgeTheDrawingState) {
    DrawingFontState drawing;
    drawing.FontHeight = 12;
    // The two hooks replace the pointer used in the earlier font test: one hands out a copy of the
    // drawing's state, the other writes a changed state back.
    ClsShowDialog::GetFontStateHook = [&] { return drawing; };
    ClsShowDialog::SetFontStateHook = [&](const DrawingFontState& s) { drawing = s; };
    std::string family;  // an installed family with a bold style
    for (const QString& f : QFontDatabase::families())
        if (QFontDatabase::styles(f).contains("Bold")) {
            family = f.toStdString();
            break;
        }
    if (family.empty()) GTEST_SKIP() << "no bold font installed";
    show_.SetFontData(family, 0, 700, false, true, false, 255);
    EXPECT_EQ(drawing.FontFaceName, family);
    // The height was set only in the drawing's state. It survives because SetFontData starts from
    // the state read through the hook and changes only its own fields.
    EXPECT_EQ(drawing.FontHeight, 12);
    EXPECT_TRUE(drawing.FontUnderlineOut);
    bool bold = false;
    whenShown<QFontDialog>([&](QFontDialog* d) {
        bold = d->currentFont().bold();
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_TRUE(show_.ShowFontDialog(nullptr).confirmed());
    EXPECT_TRUE(bold);
    // A weight of 700 is shown as bold and returns as 700, unlike the 600 above, which is shown as
    // normal and returns as 400.
    EXPECT_EQ(drawing.FontWeight, 700);
    ClsShowDialog::GetFontStateHook = nullptr;
    ClsShowDialog::SetFontStateHook = nullptr;
}

// ---------------------------------------------------------------------------
// Printer and page setup

TEST_F(CommonDialogTest, PageMarginsRoundTripThroughThePageSetup) {
    // Margin arrays use the indexes 1 to 4 for left, right, top and bottom, in centimetres; index
    // 0 is unused, hence the size 5.
    std::vector<float> minMargin(5, 0.0f), margin = {0, 2, 2, 2, 2};
    PrinterDevice printer;
    whenShown<QPageSetupDialog>([](QPageSetupDialog* d) {
        auto* left = d->findChild<QDoubleSpinBox*>("leftMargin");
        auto* top = d->findChild<QDoubleSpinBox*>("topMargin");
        ASSERT_TRUE(left && top);
        // The dialog works in millimetres: the 2 cm passed in are shown as 20, and the 25 entered
        // here comes back as 2.5 cm.
        EXPECT_NEAR(left->value(), 20.0, 0.01);
        left->setValue(25);
        top->setValue(15);
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_TRUE(show_.ShowPageSetupDialog(nullptr, printer, "Graphic", minMargin, margin).confirmed());
    // The device was empty before the call; confirming the page setup creates it.
    ASSERT_TRUE(printer);
    EXPECT_FLOAT_EQ(margin[1], 2.5f);
    EXPECT_FLOAT_EQ(margin[3], 1.5f);
    EXPECT_FLOAT_EQ(margin[2], 2.0f);
    // Margins are stored per program as text in centimetres, each with the printer's minimum
    // beside it.
    EXPECT_EQ(stored("Page Margine", "Left"), "2.5");
    EXPECT_EQ(stored("Page Margine", "MinLeft"), "0");
    EXPECT_EQ(stored("Page Margine", "Top"), "1.5");
    EXPECT_NE(stored("Device Mode", "dmPaperSize"), "<none>");

    // A new device for the program reads the margins back.
    std::vector<float> min2(5, 0.0f), m2(5, 0.0f);
    PrinterDevice again;
    show_.CreatePrinterDevice(again, "Graphic", min2, m2);
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(m2[1], 2.5f);
    EXPECT_FLOAT_EQ(m2[3], 1.5f);
    // Another program keeps its own margins.
    std::vector<float> min3(5, 0.0f), m3 = {0, 1, 1, 1, 1};
    show_.CreatePrinterDevice(again, "List", min3, m3);
    EXPECT_FLOAT_EQ(m3[1], 1.0f);
}

TEST_F(CommonDialogTest, CancelledPageSetupChangesNothing) {
    std::vector<float> minMargin(5, 0.0f), margin = {0, 2, 2, 2, 2};
    PrinterDevice printer;
    whenShown<QPageSetupDialog>([](QPageSetupDialog* d) {
        // A value is changed before the cancel, to show that the edit reaches neither the array
        // nor the store, and that no device is created.
        d->findChild<QDoubleSpinBox*>("leftMargin")->setValue(30);
        d->reject();
    });
    EXPECT_TRUE(show_.ShowPageSetupDialog(nullptr, printer, "Graphic", minMargin, margin).cancelled());
    EXPECT_FALSE(printer);
    EXPECT_FLOAT_EQ(margin[1], 2.0f);
    EXPECT_EQ(stored("Page Margine", "Left"), "<none>");
}

TEST_F(CommonDialogTest, MarginsStayOnThePage) {
    PrinterDevice a4 = GCommonDialog::CreatePrinterHDc("Graphic");  // no printer here: the PDF writer
    ASSERT_TRUE(a4);
    struct Case {
        float stored[4];
        float expected[4];
    };
    // Left, right, top and bottom in centimetres. When two opposite margins do not fit, each
    // becomes half of the page less 1 cm: (21 - 1) / 2 = 10 across and (29.7 - 1) / 2 = 14.35
    // down. A value below the printer's minimum is raised to it, so -1 becomes 0.
    const std::vector<Case> cases = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}},              // the printer's minimum (none for PDF)
        {{15, 15, 2, 2}, {10, 10, 2, 2}},          // wider than the page: both halves of 21 - 1 cm
        {{-1, 2, 20, 20}, {0, 2, 14.35f, 14.35f}},  // below the minimum; taller than the page
    };
    for (const Case& c : cases) {
        // Each margin is followed by its minimum, 0 for all four here.
        GCommonDialog::SavePageMargine("Graphic", c.stored[0], 0, c.stored[1], 0, c.stored[2], 0, c.stored[3], 0);
        // The 9 is a marker: the minimum must be overwritten by the device's own 0.
        std::vector<float> minMargin(5, 9.0f), margin(5, 0.0f);
        GCommonDialog::GetPageMargine(a4, "Graphic", minMargin, margin);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(margin[i + 1], c.expected[i], 1e-4) << i;
            EXPECT_EQ(minMargin[i + 1], 0.0f);
        }
    }
    std::vector<float> margin = {0, 2, 2, 2, 2};
    float vertical = 0, horizontal = 0;
    // Margins go in as centimetres and the printable area comes out in millimetres. With the A4
    // device the height is 297 - 40 = 257. Without a device it is 250, which corresponds to a page
    // height of 290; the width is 210 - 40 = 170 both times.
    show_.GetPaperSize(nullptr, margin, vertical, horizontal);
    EXPECT_FLOAT_EQ(vertical, 250.0f);
    EXPECT_FLOAT_EQ(horizontal, 170.0f);
    show_.GetPaperSize(a4, margin, vertical, horizontal);
    EXPECT_NEAR(vertical, 257.0f, 0.01);
    EXPECT_NEAR(horizontal, 170.0f, 0.01);
}

TEST(PageMargins, MinimumMarginsOfALayoutInAnyUnitAreMillimetres) {
    // 1 in = 25.4 mm, 1 pt = 25.4 / 72 mm
    const struct {
        QPageLayout::Unit unit;
        QMarginsF minimum;
        double mm[4];
    } cases[] = {
        // QMarginsF: left, top, right, bottom; the result: left, right, top, bottom
        {QPageLayout::Inch, {0.25, 0.25, 0.5, 0.5}, {6.35, 12.7, 6.35, 12.7}},
        {QPageLayout::Point, {18, 18, 36, 36}, {6.35, 12.7, 6.35, 12.7}},
        {QPageLayout::Millimeter, {5, 6, 7, 8}, {5, 7, 6, 8}},
    };
    for (const auto& c : cases) {
        // The same values serve as margins and as minimum margins, so the margins lie exactly on
        // the allowed limit.
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, c.minimum, c.unit, c.minimum);
        const std::vector<double> mm = GCommonDialog::MinimumMarginsMm(layout);
        ASSERT_EQ(mm.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(mm[static_cast<size_t>(i)], c.mm[i], 0.01) << c.unit << " " << i;
    }
}

TEST_F(CommonDialogTest, DamagedSettingsAreReportedAndLoseNothing) {
    store_.save("Graphic", "Page Margine", "Left", "2.5");
    store_.save("Graphic", "Page Margine", "Top", "abc");
    // A word where a number belongs, and a number too large for its field.
    store_.save("Graphic", "Device Mode", "dmOrientation", "sideways");
    store_.save("Graphic", "Device Mode", "dmCopies", "99999999");
    const DeviceMode dm = GCommonDialog::ReadPrinterSettings("Graphic");
    // Each unusable entry falls back to its own default, 1 for both here, while the fields that
    // were not stored have their defaults too.
    EXPECT_EQ(dm.get("dmOrientation"), 1);
    EXPECT_EQ(dm.get("dmCopies"), 1);
    EXPECT_EQ(dm.get("dmFields"), 4097);
    EXPECT_EQ(dm.get("dmSize"), 122);

    std::vector<float> minMargin(5, 0.0f), margin = {0, 1, 1, 1, 1};
    PrinterDevice printer;
    show_.CreatePrinterDevice(printer, "Graphic", minMargin, margin);
    EXPECT_TRUE(printer);  // the default printer stands in
    // The unreadable top margin is reported once. The margins count as one set: the stored left
    // value of 2.5 is readable but is not taken either, and the caller's values stay.
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(margin, (std::vector<float>{0, 1, 1, 1, 1}));

    // Margin arrays without the indexes 1 to 4.
    std::vector<float> shortArray(3, 0.0f);
    EXPECT_TRUE(show_.ShowPageSetupDialog(nullptr, printer, "Graphic", shortArray, shortArray).cancelled());
    EXPECT_EQ(ui_.messages().size(), 2u);
}

TEST_F(CommonDialogTest, PrintDialogGivesAPdfPrinterThatIsRemembered) {
    // The output file last used by the program.
    const std::string pdf = (dir_ / "page.pdf").string();
    // The key "extra" holds the output file, which the print dialog then starts with.
    store_.save("Graphic", "Device Name", "extra", pdf);
    whenShown<QPrintDialog>([&](QPrintDialog* d) {
        EXPECT_EQ(d->printer()->outputFileName().toStdString(), pdf);
        static_cast<QDialog*>(d)->accept();
    });
    PrinterDevice printer;
    std::vector<float> minMargin(5, 0.0f), margin(5, 0.0f);
    EXPECT_TRUE(show_.ShowPrinterDialog(nullptr, printer, "Graphic", minMargin, margin).confirmed());
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    {
        // The painter lives in a block of its own, because the PDF is completed when the painter
        // ends; the file size is read only after that.
        QPainter p(printer.get());
        ASSERT_TRUE(p.isActive());
        p.drawText(100, 100, "VORNA");
    }
    EXPECT_GT(fs::file_size(pdf), 0u);
    EXPECT_EQ(stored("Device Name", "extra"), pdf);
    // A device created anew for the same program takes up the remembered file.
    EXPECT_EQ(GCommonDialog::CreatePrinterHDc("Graphic")->outputFileName().toStdString(), pdf);

    whenShown<QPrintDialog>([](QPrintDialog* d) { d->reject(); });
    // Cancelling must leave the very same device in place, not an equal new one.
    PrinterDevice kept = printer;
    EXPECT_TRUE(show_.ShowPrinterDialog(nullptr, printer, "Graphic", minMargin, margin).cancelled());
    EXPECT_EQ(printer, kept);
}

// The print dialog asks on its own before it takes a file that is there; once
// the user agreed there, the program does not ask a second time. A dialog that
// asked nothing leaves the program's question in place.
TEST_F(CommonDialogTest, AReplaceAgreedInThePrintDialogIsNotAskedAgain) {
    const std::string pdf = (dir_ / "page.pdf").string();
    // The output file has to exist beforehand, as the question about replacing it depends on that.
    std::ofstream(pdf) << "%PDF-1.4\n% an earlier print\n";
    bool dialogAsked = false;
    // The question opens while the click on OK below is still being handled, so that handler
    // cannot answer it. The timer keeps firing in the nested event loop and looks every 10 ms for
    // the box.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The print dialog is itself the active window for a while; only a message box with a Yes
        // button is answered.
        if (!box || !box->button(QMessageBox::Yes)) return;
        dialogAsked = true;
        box->button(QMessageBox::Yes)->click();
    });
    answer.start();
    whenShown<QPrintDialog>([&](QPrintDialog* d) {
        auto* buttons = d->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        // Pressing the button runs the dialog's own check of the output file, which a direct call
        // of accept(), as used further down, does not.
        buttons->button(QDialogButtonBox::Ok)->click();  // as the user presses Print
    });
    PrinterDevice printer;
    std::vector<float> minMargin(5, 0.0f), margin(5, 0.0f);
    ASSERT_TRUE(show_.ShowPrinterDialog(nullptr, printer, "Graphic", minMargin, margin, pdf).confirmed());
    answer.stop();
    ASSERT_TRUE(dialogAsked) << "the print dialog asks before it takes a file that is there";
    ASSERT_EQ(printer->outputFileName().toStdString(), pdf);
    // No answer is scripted and no message may be recorded: the Yes given in the dialog is enough.
    EXPECT_TRUE(mayPrintOverFile(printer.get(), "Graphic"));
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front().text;

    // the dialog confirmed without its own question: the program asks
    whenShown<QPrintDialog>([](QPrintDialog* d) { static_cast<QDialog*>(d)->accept(); });
    // The device and the path are as before, but the earlier consent does not carry over to this
    // new confirmation.
    ASSERT_TRUE(show_.ShowPrinterDialog(nullptr, printer, "Graphic", minMargin, margin, pdf).confirmed());
    // Scripts the user's No to the program's own question, so printing over the file is refused.
    ui_.expect(plat::vbNo);
    EXPECT_FALSE(mayPrintOverFile(printer.get(), "Graphic"));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("موجود بالفعل"), std::string::npos) << ui_.messages()[0].text;
}

// ---------------------------------------------------------------------------
// Project description

TEST_F(CommonDialogTest, ProjectDescriptionSaveCancelAndEnter) {
    std::string title = "Raft", date = "1.1.2020", project = "Tower";
    QString caption;
    // Return is pressed in each of the three fields in turn before anything is saved.
    whenShown<FrmAuftrag>([&](FrmAuftrag* d) {
        caption = d->windowTitle();
        QTest::keyClick(d->txtAuftr, Qt::Key_Return);
        QTest::keyClick(d->txtDatum, Qt::Key_Return);
        QTest::keyClick(d->txtProj, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());  // Enter moves on, it does not save
        d->txtProj->setText("Tower B");
        d->CmdSave->click();
    });
    EXPECT_TRUE(show_.ShowAuf(title, date, project).confirmed());
    EXPECT_EQ(caption, QString::fromUtf8("توصيف المشروع"));
    // The field that was edited comes back changed, and the date, which was not, returns as it
    // went in.
    EXPECT_EQ(project, "Tower B");
    EXPECT_EQ(date, "1.1.2020");

    whenShown<FrmAuftrag>([](FrmAuftrag* d) {
        d->txtAuftr->setText("changed");
        // Setting the picker writes the date into the text field in its long form, before anything
        // is saved.
        d->DTPicker1->setDate(QDate(2024, 3, 5));
        // the date as the programs write it for a new project, without the weekday
        EXPECT_EQ(d->txtDatum->text(), QString::fromUtf8("5 مارس 2024"));
        // Closing the window counts as cancel, so the typed title and the picked date are both
        // dropped.
        d->close();
    });
    EXPECT_TRUE(show_.ShowAuf(title, date, project).cancelled());
    EXPECT_EQ(title, "Raft");
    EXPECT_EQ(date, "1.1.2020");

    // a long date shown is read by the picker
    std::string longDate = "5 مارس 2024";
    QDate picked;
    whenShown<FrmAuftrag>([&](FrmAuftrag* d) {
        // The picker must already stand on the date read from the text when the dialog opens;
        // saving without an edit then returns the text unchanged.
        picked = d->DTPicker1->date();
        d->CmdSave->click();
    });
    EXPECT_TRUE(show_.ShowAuf(title, longDate, project).confirmed());
    EXPECT_EQ(picked, QDate(2024, 3, 5));
    EXPECT_EQ(longDate, "5 مارس 2024");
}

}  // namespace
