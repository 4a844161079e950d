// The boring program started as its main starts it (offscreen) on the layered
// example: every hook without a default is installed, Qt's texts are the
// Arabic ones, the page is drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QMessageBox>
#include <QTimer>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "boring/gui/mdi_graphic.h"
#include "boring_lib/core/pelora_class.h"
#include "files/boring/boring_file.h"
#include "boring_start.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_program_start.h"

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

    window->runCommand("mnuPrintGraphic");
    const fs::path pdf = dir / "project" / "BOR.pdf";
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

}  // namespace
