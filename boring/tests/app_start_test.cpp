// The boring program started as its main starts it (offscreen) on the layered
// example: every hook without a default is installed, Qt's texts are the
// Arabic ones, the page is drawn.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QMessageBox>
#include <QTimer>
#include <QPrintDialog>
#include <QImage>
#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "boring/gui/edit_box.h"
#include "boring/gui/frm_layers.h"
#include "boring/gui/mdi_graphic.h"
#include "boring/gui/page_dialogs.h"
#include "boring/profile/edit_hits.h"
#include "boring/profile/page_layout.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/dialogs/graphic_dialogs.h"
#include "common/drawing/init_graphic_state.h"
#include "platform/core/bidi.h"
#include "testing/action_click.h"
#include "testing/print_replace.h"
#include "testing/enter_keys.h"
#include "testing/modal_dialog.h"
#include "boring_lib/core/pelora_class.h"
#include "files/boring/boring_file.h"
#include "boring_start.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_program_start.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "vornaboringqe9";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// The text of a PDF as pdftotext reads it; empty when poppler is missing.
std::string pdfText(const fs::path& pdf) {
    const fs::path out = pdf.string() + ".txt";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + out.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += n + "\n";
    return out;
}

TEST(BoringStart, MainsStartUpLeavesNoHookEmptyAndSpeaksArabic) {
    QApplication& a = app();
    const fs::path dir = fs::temp_directory_path() / ("boring_start_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", dir / "project");
    qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString((dir / "settings").string()));
    // the office lines of an installed system
    std::ofstream(dir / "settings" / "Firma", std::ios::binary) << "Office One\r\nStreet 2\r\n" << std::string(68, '-')
                                                                << "\r\n";
    // A message box of the start-up is answered and remembered, never left waiting.
    std::vector<std::string> boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        }
    });
    answer.start(50);

    const std::unique_ptr<vornaboring::MDIGraphic> window =
        vornaboring::StartBoringProgram(a, {(dir / "project" / "LAYERED.BAU").string()});
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> missing = plat::MissingHooks();
    EXPECT_TRUE(missing.empty()) << "hooks left empty:\n" << joined(missing);
    EXPECT_TRUE(boxes.empty()) << joined(boxes);
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    if (plat::qtTranslationsInstalled()) {
        EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
    }
    EXPECT_EQ(vornaboring::shell().ControlInitGraphic, 1);
    EXPECT_NE(vornaboring::shell().PageMetafile, 0);
    answer.stop();
    plat::setInteraction(nullptr);
    fs::remove_all(dir);
}

// A boring file opened in one run is on the recent-file list of the next run:
// the settings store is the persistent one of the start road.
TEST(BoringStart, TheRecentFilesOutliveTheProgram) {
    QApplication& a = app();
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("boring_restart_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", dir / "project");
    qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString((dir / "settings").string()));
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
    });
    answer.start(50);
    auto recent = [](vornaboring::MDIGraphic& w) {
        const QAction* item = w.item("MnuRecentFile(1)");
        return item && item->isVisible() ? item->text().toStdString() : std::string();
    };
    {
        const auto window = vornaboring::StartBoringProgram(a, {(dir / "project" / "LAYERED.BAU").string()});
        ASSERT_NE(window, nullptr);
        EXPECT_NE(recent(*window).find("LAYERED.BAU"), std::string::npos) << recent(*window);
        PELORAClass::DataIsChanged = false;
    }
    // A new process: nothing of the first run is left in memory.
    plat::MemorySettingsStore fresh;
    plat::setSettingsStore(&fresh);
    {
        const auto window = vornaboring::StartBoringProgram(a, {});
        ASSERT_NE(window, nullptr);
        EXPECT_NE(recent(*window).find("LAYERED.BAU"), std::string::npos) << recent(*window);
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
    }
    answer.stop();
    plat::setSettingsStore(nullptr);
    plat::setInteraction(nullptr);
    fs::remove_all(dir);
}

// Ended as a user ends it (File > Exit, answered OK) while its settings file
// cannot be written: the program says so once, naming the file, and ends.
TEST(BoringStart, AnExitThatCannotSaveItsSettingsSaysWhichFile) {
    QApplication& a = app();
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("boring_exit_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", dir / "project");
    qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString((dir / "settings").string()));
    auto window = vornaboring::StartBoringProgram(a, {(dir / "project" / "LAYERED.BAU").string()});
    ASSERT_NE(window, nullptr);
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    // the file's place taken by a folder: not writable, whoever runs the test
    const fs::path ini = dir / "settings" / (QCoreApplication::applicationName().toStdString() + ".ini");
    fs::remove(ini);
    ASSERT_TRUE(fs::create_directories(ini));
    PELORAClass::DataIsChanged = false;
    ui.expect(plat::vbOK);  // the exit question
    vorna_test::clickAction(*window, "mnuFileExit");
    EXPECT_TRUE(window->exited());
    std::string all;
    int told = 0;
    for (const plat::MessageRequest& m : ui.messages()) {
        all += m.text + "\n";
        told += m.text.find("تعذر حفظ الإعدادات") != std::string::npos && m.text.find(ini.string()) != std::string::npos;
    }
    EXPECT_EQ(told, 1) << all;
    window.reset();
    fs::remove_all(dir);
}

// A project that has only its method header and its borings, started as the
// graphics program starts it for viewing and printing: no file it does not
// need is asked for, the page is drawn, the print dialog offers the
// project's own PDF in the project folder, and the print writes it.
TEST(BoringStart, ABoringWithoutANetIsViewedAndPrintedFromTheWindow) {
    QApplication& a = app();
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("boring_no_net_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    fs::create_directories(dir / "project");
    const fs::path example = fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft";
    fs::copy_file(example / "LAYERED.PO1", dir / "project" / "BOR.PO1");
    fs::copy_file(example / "LAYERED.BAU", dir / "project" / "BOR.BAU");
    qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString((dir / "settings").string()));
    std::vector<std::string> boxes;
    QString offered;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            offered = print->printer()->outputFileName();
            print->accept();
        }
    });
    answer.start(50);

    const std::unique_ptr<vornaboring::MDIGraphic> window = vornaboring::StartBoringProgram(
        a, {"/vorna-graphic.exe/", (dir / "project" / "BOR.BAU").string()});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(boxes.empty()) << joined(boxes);
    EXPECT_NE(vornaboring::shell().PageMetafile, 0);
    const QAction* print = window->item("mnuPrintGraphic");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isVisible() && print->isEnabled());

    vorna_test::clickAction(*window, "mnuPrintGraphic");
    const fs::path pdf = dir / "project" / "BOR_borings.pdf";
    if (!offered.isEmpty()) { EXPECT_EQ(fs::path(offered.toStdString()), pdf); }
    EXPECT_TRUE(boxes.empty()) << joined(boxes);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 1000u);
    // the boring shown first is on the paper
    const std::string text = pdfText(pdf);
    const auto borings = kalfiles::readBoringFile((dir / "project" / "BOR.BAU").string()).Data.Borings;
    ASSERT_FALSE(borings.empty());
    if (!text.empty()) { EXPECT_NE(text.find(borings[0].BoringName), std::string::npos) << text; }
    PELORAClass::DataIsChanged = false;
    answer.stop();
    plat::setInteraction(nullptr);
    fs::remove_all(dir);
}

using vorna_test::waitFor;

std::string plain(const QString& text) { return plat::withoutBidiMarks(text.toStdString()); }

// The layered example in a folder of its own, the program started on it.
struct Started {
    fs::path dir;
    std::unique_ptr<vornaboring::MDIGraphic> window;
    Started(const std::string& name, const std::vector<std::string>& marker) {
        QApplication& a = app();
        dir = fs::path(VORNA_TEST_CONFIG) / (name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "settings");
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", dir / "project");
        qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString((dir / "settings").string()));
        std::vector<std::string> args = marker;
        args.push_back((dir / "project" / "LAYERED.BAU").string());
        window = vornaboring::StartBoringProgram(a, args);
        if (window) window->resize(1200, 800);
        QApplication::processEvents();
    }
    ~Started() {
        PELORAClass::DataIsChanged = false;
        window.reset();
        plat::setInteraction(nullptr);
        fs::remove_all(dir);
    }
    // File > Exit clicked; the question it asks is answered with button.
    std::vector<std::string> exitAnswering(QMessageBox::StandardButton button) {
        std::vector<std::string> asked;
        vorna_test::whenShown<QMessageBox>([&](QMessageBox& box) {
            asked.push_back(plain(box.text()));
            box.button(button)->click();
        });
        window->item("mnuFileExit")->trigger();
        QApplication::processEvents();
        return asked;
    }
    // A point of the page (metres) in the page window's pixels.
    QPoint pixel(float x, float y) const {
        const auto dx = static_cast<int32_t>(std::nearbyint(x * 100)), dy = static_cast<int32_t>(std::nearbyint(y * 100));
        return window->graphic()->pixelRect(vornaboring::edit::HitRect{dx, dy, dx, dy}).topLeft();
    }
};

// The exit question belongs to the boring program: above its own window and
// active, also when another program's window was in front; Cancel keeps the
// program, OK ends it.
TEST(BoringExit, TheExitQuestionStandsAboveTheProgramsOwnWindow) {
    Started p("boring_exit_question", {"/vorna-graphic.exe/"});
    ASSERT_NE(p.window, nullptr);
    QWidget other;
    other.resize(600, 400);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &other; }));
    std::string text;
    QWidget* owner = nullptr;
    bool active = false;
    vorna_test::whenShown<QMessageBox>([&](QMessageBox& box) {
        text = plain(box.text());
        owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
        active = waitFor([&] { return QApplication::activeWindow() == &box; });
        box.button(QMessageBox::Cancel)->click();
    });
    p.window->item("mnuFileExit")->trigger();
    EXPECT_EQ(text, "خروج من البرنامج!");
    EXPECT_EQ(owner, p.window.get());
    EXPECT_TRUE(active);
    EXPECT_FALSE(p.window->exited());
    EXPECT_EQ(p.exitAnswering(QMessageBox::Ok), std::vector<std::string>{"خروج من البرنامج!"});
    EXPECT_TRUE(p.window->exited());
}

// In view mode the project description and a heading line confirmed as they
// were change nothing: Exit asks its exit question. Once a text is another,
// Exit says that the change of the page is lost, naming the file, and Cancel
// keeps the program.
TEST(BoringExit, AConfirmedTextIsAChangeOnlyWhenItIsAnother) {
    Started p("boring_confirmed_text", {"/vorna-graphic.exe/"});
    ASSERT_NE(p.window, nullptr);
    ASSERT_NE(vornaboring::shell().PageMetafile, 0);
    const vornaboring::ShellState& sh = vornaboring::shell();
    const float s = sh.Page.DrawingScale;
    ASSERT_TRUE(sh.Legend[0].ShowKey);
    // inside the project field of the title block: near its left, low in the box
    const QPoint description = p.pixel(sh.Page.PageLeft + 5 * s, sh.Page.PageBottom + 0.2f * s * 10 * sh.Legend[0].KeyHeight);
    auto confirmDescription = [&](const QString& project) {
        bool shown = false;
        vorna_test::whenShown<FrmAuftrag>([&](FrmAuftrag& d) {
            shown = true;
            if (!project.isNull()) d.txtProj->setText(project);
            d.CmdSave->click();
        });
        QTest::mouseDClick(p.window->graphic(), Qt::LeftButton, {}, description);
        return shown;
    };
    ASSERT_TRUE(confirmDescription({}));
    EXPECT_FALSE(PELORAClass::DataIsChanged);
    // the first lower heading line, confirmed in its box as it stands
    const auto& furniture = sh.Drawn.furniture;
    const float ht = std::nearbyint(furniture.Fonts[vornaboring::LAYOUT::FontTitle].Size * 100 * s) / 100;
    const float g = s * sh.Drawn.set.FontSize1;
    ASSERT_FALSE(vornaboring::state().Titles.TitelU1.empty());
    bool boxShown = false;
    vorna_test::whenShown<vornaboring::FrmEditBox>([&](vornaboring::FrmEditBox& d) {
        boxShown = true;
        d.cmdOK->click();
    });
    QTest::mouseDClick(p.window->graphic(), Qt::LeftButton, {},
                       p.pixel(0.05f, sh.Page.DrawingBottom - 0.25f * ht - g - 0.5f * ht));
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(PELORAClass::DataIsChanged);
    EXPECT_EQ(p.exitAnswering(QMessageBox::Cancel), std::vector<std::string>{"خروج من البرنامج!"});
    EXPECT_FALSE(p.window->exited());

    ASSERT_TRUE(confirmDescription(QString::fromUtf8("مشروع آخر")));
    EXPECT_TRUE(PELORAClass::DataIsChanged);
    const std::vector<std::string> asked = p.exitAnswering(QMessageBox::Cancel);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find((p.dir / "project" / "LAYERED.BAU").string()), std::string::npos) << asked[0];
    EXPECT_FALSE(p.window->exited());
    EXPECT_EQ(p.exitAnswering(QMessageBox::Ok).size(), 1u);
    EXPECT_TRUE(p.window->exited());
}

// Borings inserted from a file that holds none: the dialog says so, naming
// the file, and the borings stay as they were.
// The project description by keyboard: Enter walks title, date and project
// to the save button without saving; Enter there saves the lines as typed.
TEST(BoringExit, TheProjectDescriptionIsSavedByEnterOnItsSaveButton) {
    Started p("boring_description_keys", {"/vorna-graphic.exe/"});
    ASSERT_NE(p.window, nullptr);
    const vornaboring::ShellState& sh = vornaboring::shell();
    const float s = sh.Page.DrawingScale;
    const QPoint description = p.pixel(sh.Page.PageLeft + 5 * s, sh.Page.PageBottom + 0.2f * s * 10 * sh.Legend[0].KeyHeight);
    std::vector<std::string> walked;
    bool openAfterWalk = false;
    vorna_test::whenShown<FrmAuftrag>([&](FrmAuftrag& d) {
        d.activateWindow();
        d.txtAuftr->setFocus();
        vorna_test::waitFor([&] { return QApplication::focusWidget() == d.txtAuftr; }, 2000);
        d.txtAuftr->setText(QString::fromUtf8("عنوان آخر"));
        for (int i = 0; i < 3; ++i) {
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            walked.push_back(f->objectName().toStdString());
            QTest::keyClick(f, Qt::Key_Return);
        }
        openAfterWalk = d.isVisible();
        ASSERT_EQ(QApplication::focusWidget(), d.CmdSave);
        QTest::keyClick(d.CmdSave, Qt::Key_Return);
    });
    QTest::mouseDClick(p.window->graphic(), Qt::LeftButton, {}, description);
    EXPECT_EQ(walked, (std::vector<std::string>{"txtAuftr", "txtDatum", "txtProj"}));
    EXPECT_TRUE(openAfterWalk) << "Enter in the project box only moves to the save button";
    EXPECT_EQ(vornaboring::state().Titles.Auftr, "عنوان آخر");
    EXPECT_TRUE(PELORAClass::DataIsChanged);
    EXPECT_EQ(p.exitAnswering(QMessageBox::Ok).size(), 1u);
}

// The page number and the heading lines by keyboard: Enter walks the boxes to
// OK and Enter there takes the texts; Enter on a focused Cancel keeps them.
TEST(BoringExit, PageNumberAndHeadingsAreTakenByEnterOnOk) {
    Started p("boring_page_keys", {"/vorna-graphic.exe/"});
    ASSERT_NE(p.window, nullptr);
    bool closed = false;
    vorna_test::whenShown<FrmPageNo>([&](FrmPageNo& d) {
        d.txtPageNo->setText("7a");
        d.activateWindow();
        d.txtPageNo->setFocus();
        closed = (vorna_test::enterUntilClosed(d), !d.isVisible());
    });
    p.window->item("MnuPageNo")->trigger();
    EXPECT_TRUE(closed);
    EXPECT_EQ(vornaboring::state().Titles.Seite, "7a");
    closed = false;
    vorna_test::whenShown<FrmTitel>([&](FrmTitel& d) {
        d.txtTitelUe1->setText(QString::fromUtf8("بئر 1"));
        d.activateWindow();
        d.txtTitelUe1->setFocus();
        closed = (vorna_test::enterUntilClosed(d), !d.isVisible());
    });
    p.window->item("mnuTitle")->trigger();
    EXPECT_TRUE(closed);
    EXPECT_EQ(vornaboring::state().Titles.TitelUe1, "بئر 1");
    vorna_test::whenShown<FrmPageNo>([&](FrmPageNo& d) {
        d.txtPageNo->setText("8");
        d.activateWindow();
        d.CmdCancel->setFocus();
        QTest::keyClick(d.CmdCancel, Qt::Key_Return);
        closed = !d.isVisible();
    });
    p.window->item("MnuPageNo")->trigger();
    EXPECT_TRUE(closed);
    EXPECT_EQ(vornaboring::state().Titles.Seite, "7a");
    EXPECT_EQ(p.exitAnswering(QMessageBox::Ok).size(), 1u);
}

TEST(BoringExit, InsertingFromAFileWithoutBoringsSaysSo) {
    Started p("boring_insert_none", {"/vorna.exe/"});
    ASSERT_NE(p.window, nullptr);
    kalfiles::BoringData none;
    const fs::path empty = p.dir / "project" / "EMPTY.BAU";
    kalfiles::writeBoringFile(empty.string(), none);
    const size_t borings = vornaboring::state().Data.Borings.size();
    std::vector<std::string> said;
    std::string proposed;
    size_t shownBorings = 0;
    vorna_test::whenShown<vornaboring::FrmLayers>([&](vornaboring::FrmLayers& d) {
        d.chkfromFile->setChecked(true);
        vorna_test::whenShown<QFileDialog>([&](QFileDialog& fd) {
            // the program's remembered file proposed
            if (auto* typed = fd.findChild<QLineEdit*>("fileNameEdit")) proposed = plain(typed->text());
            fd.setDirectory(QString::fromStdString(empty.parent_path().string()));
            vorna_test::typeFileName(fd, QString::fromStdString(empty.string()));  // as a click on it
            static_cast<QDialog&>(fd).accept();
        });
        vorna_test::whenShown<QMessageBox>([&](QMessageBox& box) {
            said.push_back(plain(box.text()));
            box.done(QMessageBox::Ok);
        });
        d.cmdInsertBoring->click();
        shownBorings = d.model().Edit.size();
    });
    p.window->item("mnuSoil")->trigger();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(empty.string()), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("لا يحتوي على أي جسة"), std::string::npos) << said[0];
    EXPECT_EQ(shownBorings, borings);
    EXPECT_EQ(vornaboring::state().Data.Borings.size(), borings);
    EXPECT_EQ(proposed, "LAYERED.BAU");
    // the chosen file is remembered for the next file dialog
    EXPECT_EQ(fs::path(vornaboring::shell().CompleteFileName), empty);
}

}  // namespace

namespace {

// The boring-group dialog's buttons follow the focused list: the available
// list inserts (Delete off), the chosen list deletes while it holds more than
// one row (Insert off); a double-click inserts or deletes and keeps the rule.
TEST(BoringGroup, InsertAndDeleteFollowTheFocusedList) {
    Started p("boring_group_focus", {"/vorna.exe/"});
    ASSERT_NE(p.window, nullptr);
    ASSERT_GT(vornaboring::state().Data.Borings.size(), 1u);
    bool shown = false;
    vorna_test::whenShown<vornaboring::FrmGroupBoring>([&](vornaboring::FrmGroupBoring& d) {
        shown = true;
        d.activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &d; }));
        d.GrdPeloraList->setFocus();
        ASSERT_TRUE(waitFor([&] { return d.GrdPeloraList->hasFocus(); }));
        EXPECT_TRUE(d.cmdInsert->isEnabled());
        EXPECT_FALSE(d.cmdDelete->isEnabled());
        d.GrdInput->setFocus();
        ASSERT_TRUE(waitFor([&] { return d.GrdInput->hasFocus(); }));
        EXPECT_FALSE(d.cmdInsert->isEnabled());
        EXPECT_EQ(d.cmdDelete->isEnabled(), d.GrdInput->rowCount() > 1);
        // a double-click on the second available boring inserts it; the list's rule holds
        d.GrdPeloraList->setFocus();
        ASSERT_TRUE(waitFor([&] { return d.GrdPeloraList->hasFocus(); }));
        const int before = d.GrdInput->rowCount();
        d.GrdPeloraList->selectRow(1);
        const QRect cell = d.GrdPeloraList->visualRect(d.GrdPeloraList->model()->index(1, 0));
        QTest::mouseClick(d.GrdPeloraList->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d.GrdPeloraList->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(d.GrdInput->rowCount(), before + 1)
            << d.GrdPeloraList->rowCount() << " available, cell " << cell.x() << "," << cell.y() << " " << cell.width()
            << "x" << cell.height() << " chosen " << d.GrdInput->item(0, 0)->text().toStdString();
        EXPECT_TRUE(d.cmdInsert->isEnabled());
        EXPECT_FALSE(d.cmdDelete->isEnabled());
        d.GrdInput->setFocus();
        ASSERT_TRUE(waitFor([&] { return d.GrdInput->hasFocus(); }));
        EXPECT_FALSE(d.cmdInsert->isEnabled());
        EXPECT_TRUE(d.cmdDelete->isEnabled());
        d.CmdCancel->click();
    });
    p.window->item("mnuRedisplay")->trigger();
    EXPECT_TRUE(shown);
}

}  // namespace

namespace {

// A drawing larger than the paper chosen in the print dialog: before
// printing the program says so, naming the file and the paper the drawing
// needs; Cancel prints nothing. On the paper it was drawn for, no word.
TEST(BoringPrint, ADrawingLargerThanThePaperIsSaidBeforePrinting) {
    Started p("boring_print_cut", {"/vorna-graphic.exe/"});
    ASSERT_NE(p.window, nullptr);
    ASSERT_NE(vornaboring::shell().PageMetafile, 0);
    const fs::path pdf = p.dir / "project" / "LAYERED_borings.pdf";
    for (const bool small : {true, false}) {
        SCOPED_TRACE(small ? "A7" : "A4, as drawn");
        fs::remove(pdf);
        std::vector<std::string> said;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                said.push_back(plain(box->text()));
                box->done(QMessageBox::Cancel);
            } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
                print->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
                print->printer()->setPageSize(QPageSize(small ? QPageSize::A7 : QPageSize::A4));
                print->accept();
            }
        });
        answer.start(10);
        p.window->item("mnuPrintGraphic")->trigger();
        answer.stop();
        if (small) {
            ASSERT_EQ(said.size(), 1u) << joined(said);
            EXPECT_NE(said[0].find("لا يتسع في الورقة"), std::string::npos) << said[0];
            EXPECT_NE(said[0].find((p.dir / "project" / "LAYERED.BAU").string()), std::string::npos) << said[0];
            EXPECT_FALSE(fs::exists(pdf));
        } else {
            EXPECT_TRUE(said.empty()) << joined(said);
            EXPECT_TRUE(fs::exists(pdf));
        }
    }
}

// The page printed twice to the file the print dialog proposes: the second
// print asks before it replaces the first, No keeping the file, Yes replacing it.
TEST(BoringPrint, ASecondPrintAsksBeforeReplacingTheFirst) {
    Started p("boring_print_twice", {"/vorna-graphic.exe/"});
    ASSERT_NE(p.window, nullptr);
    ASSERT_NE(vornaboring::shell().PageMetafile, 0);
    const fs::path pdf = p.dir / "project" / "LAYERED_borings.pdf";
    vorna_test::expectPrintAsksBeforeReplacing(pdf, [&](int answer) {
        std::vector<std::string> asked;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked.push_back(plain(box->text()));
                QAbstractButton* b = box->button(answer == plat::vbYes ? QMessageBox::Yes : QMessageBox::No);
                if (b) b->click();
                else box->reject();
            } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
                if (print->printer()->outputFormat() != QPrinter::PdfFormat)
                    print->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
                print->accept();
            }
        });
        watch.start(10);
        p.window->item("mnuPrintGraphic")->trigger();
        watch.stop();
        return asked;
    });
    const auto borings = kalfiles::readBoringFile((p.dir / "project" / "LAYERED.BAU").string()).Data.Borings;
    ASSERT_FALSE(borings.empty());
    const std::string text = vorna_test::printedText(pdf);
    EXPECT_NE(text.find(borings[0].BoringName), std::string::npos) << text;
}

// Margins of 2 cm chosen in the page set-up: the printed page lies inside
// them, and the job is named by the program and the boring file.
TEST(BoringPrint, ThePrintedPageKeepsTheMarginsOfThePageSetup) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    Started p("boring_print_margins", {"/vorna-graphic.exe/"});
    ASSERT_NE(p.window, nullptr);
    const fs::path pdf = p.dir / "project" / "LAYERED_borings.pdf";
    QString job;
    std::vector<std::string> said;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* setup = qobject_cast<QPageSetupDialog*>(modal)) {
            for (const char* name : {"leftMargin", "rightMargin", "topMargin", "bottomMargin"})
                if (auto* box = setup->findChild<QDoubleSpinBox*>(name)) box->setValue(20);
            setup->accept();
        } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            print->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
            print->printer()->setPageSize(QPageSize(QPageSize::A4));
            print->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            said.push_back(plain(box->text()));
            box->reject();
        }
    });
    watch.start(10);
    p.window->item("mnuPrintInstall")->trigger();
    ASSERT_NEAR(vornaboring::shell().Margin[1], 2.0f, 0.01f);
    p.window->item("mnuPrintGraphic")->trigger();
    watch.stop();
    EXPECT_TRUE(said.empty()) << joined(said);
    ASSERT_TRUE(fs::exists(pdf));
    job = vornaboring::shell().Printer->docName();
    EXPECT_EQ(job.toStdString(), "VORNA-جسات (LAYERED) - ");
    const std::string png = (p.dir / "margins").string();
    ASSERT_EQ(std::system(("pdftoppm -r 40 -png -singlefile '" + pdf.string() + "' '" + png + "'").c_str()), 0);
    QImage img(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(img.isNull());
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "nothing printed";
    // 20 mm at 40 dpi are 31 pixels; two for the pen's width and rounding.
    const int edge = static_cast<int>(40 * 20 / 25.4) - 2;
    EXPECT_GE(left, edge);
    EXPECT_GE(top, edge);
    EXPECT_LE(right, img.width() - 1 - edge);
    EXPECT_LE(bottom, img.height() - 1 - edge);
}

// The custom zoom of the Window menu: the dialog offers the zoom the box
// shows, also where the view of whole units is a hair off that percent;
// 200 % halves the view about its origin and the box then reads 200, as the
// box itself gives it.
TEST(BoringZoom, ACustomZoomSetsTheViewAndTheZoomBox) {
    Started p("boring_custom_zoom", {"/vorna-graphic.exe/"});
    ASSERT_NE(p.window, nullptr);
    vornaboring::ShellState& sh = vornaboring::shell();
    ASSERT_EQ(sh.ControlInitGraphic, InitGraphic::Recorded);
    QComboBox& box = *p.window->CmbZoom;
    auto offeredBy = [&](const QString& typed) {
        QString offered;
        vorna_test::whenShown<QDialog>([&](QDialog& d) {
            auto* zoom = d.findChild<QLineEdit*>("txtZoom");
            if (!zoom) return d.reject();
            offered = zoom->text();
            if (typed.isEmpty()) return d.reject();
            zoom->setText(typed);
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->isDefault()) return b->click();
        });
        p.window->item("MnuZoom")->trigger();
        QApplication::processEvents();
        return offered;
    };
    for (const char* zoom : {"117", "133", "175", "99", "63"}) {
        box.setEditText(zoom);
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        EXPECT_EQ(offeredBy({}).toStdString(), zoom);
    }
    p.window->item("mnuRedraw")->trigger();
    const int32_t wholeX = sh.ViewSizeX, wholeY = sh.ViewSizeY, orgX = sh.ViewOrgX, orgY = sh.ViewOrgY;
    const QString shown = box.currentText();
    EXPECT_EQ(offeredBy("200"), shown);
    EXPECT_NEAR(sh.ViewSizeX, wholeX * std::stod(shown.toStdString()) / 200.0, 1);
    EXPECT_NEAR(sh.ViewSizeY, wholeY * std::stod(shown.toStdString()) / 200.0, 1);
    EXPECT_EQ(sh.ViewOrgX, orgX);
    EXPECT_EQ(sh.ViewOrgY, orgY);
    EXPECT_EQ(box.currentText(), "200");
    const int32_t byMenu = sh.ViewSizeX;
    p.window->item("mnuRedraw")->trigger();
    EXPECT_EQ(sh.ViewSizeX, wholeX);
    box.setEditText("200");
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(sh.ViewSizeX, byMenu) << "the box and the menu give one view";
}

}  // namespace
