// Export of the section page: the WMF file opened by a real reader, the PDF
// print turned into an image, the values as CSV, and failures reported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "sections/gui/mdi_section.h"
#include "sections/tests/section_test_support.h"

namespace fs = std::filesystem;
using namespace sections;

namespace {

// Makes one QApplication on the first call and keeps it to the end of the process. argc and argv
// are static because Qt refers to them as long as the application lives.
QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// The shell's "command -v" exits with 0 only when it finds the program, so tests can skip steps
// whose tool is absent.
bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Each comparison adds 0 or 1. White has grey 255 and is left out, while coloured lines count too:
// pure red gives 255 * 11 / 32 = 87, below 160.
int darkPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 160;
    return n;
}

// Gives each test a new project folder and a window with one section already drawn, so a test only
// has to export or print it.
class SectionExport : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        plat::setInteraction(&ui);
        dir = sections_test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        const std::string po1 = sections_test::writeGridProject(dir, "PLATE", 12, 6, 1);
        // The field is symmetric about x = 6: at y = 3 it gives 0.042 at x = 0 and x = 12, and
        // 0.006 at x = 6. The value tests below rely on these numbers.
        sections_test::writeField(dir / "PLATE.PH1", 12, 6, 1, [](double x, double y) { return 0.001 * (x - 6) * (x - 6) + 0.002 * y; });
        window = std::make_unique<MDISection>();
        window->SettingsFolder = dir.string() + "/";
        ASSERT_TRUE(window->openProject(po1));
        // The first sixteen numbers repeat one line four times, from (0, 3) to (12, 3), along the
        // whole length of the slab.
        std::vector<float> c = {0, 3, 12, 3, 0, 3, 12, 3, 0, 3, 12, 3, 0, 3, 12, 3, 0, 0};
        window->MDIDrawSection(0, ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س", c);
        ASSERT_NE(window->state.MetafileHandle, 0);
        // Messages from opening and drawing are dropped, so what a test finds here comes from its
        // own export or print.
        ui.clear();
    }
    // The window goes first, while ui is still installed to take anything it says; then the global
    // pointer is cleared before ui itself is destroyed.
    void TearDown() override {
        window.reset();
        plat::setInteraction(nullptr);
    }
    plat::ScriptedInteraction ui;
    fs::path dir;
    std::unique_ptr<MDISection> window;
};

}  // namespace

// Checks the file in two stages. The skip in the middle ends the test there, but checks already
// made still count.
TEST_F(SectionExport, WmfOpensInARealReader) {
    const fs::path wmf = dir / "PLATEw.WMF";
    ASSERT_TRUE(window->exportWmf(wmf.string()));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_GT(fs::file_size(wmf), 100u);
    // Our own reader first: the records come back.
    const gdi::HMETAFILE back = gdi::GetMetaFile(wmf.string());
    ASSERT_NE(back, 0);
    EXPECT_GT(gdi::MetaFileRecordCount(back), 50);
    gdi::DeleteMetaFile(back);
    if (!have("libreoffice") || !have("unzip"))
        GTEST_SKIP() << "libreoffice or unzip is not installed: the WMF was not opened in a reader";
    {
        // The inner block closes the stream, so the page is fully on disk before the converter
        // reads it.
        std::ofstream html(dir / "view.html");
        html << "<html><body><img src=\"file://" << wmf.string() << "\" width=\"900\" height=\"600\"></body></html>";
    }
    const fs::path out = dir / "converted";
    // HOME points into the test folder to keep the reader's profile away from the user's, and the
    // timeout turns a hang into a failure. An odt file is a zip archive, so the converted picture
    // can be unpacked from its Pictures folder; unzip also fails if nothing there matches.
    const std::string cmd = "cd '" + dir.string() + "' && HOME='" + dir.string() +
                            "' timeout 120 libreoffice --headless --convert-to odt --outdir '" + out.string() +
                            "' view.html >/dev/null 2>&1 && unzip -o -q '" + (out / "view.odt").string() +
                            "' 'Pictures/*' -d '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    QImage png;
    // The page embeds one picture, so one file is expected; a file Qt cannot read leaves png null.
    for (const auto& f : fs::directory_iterator(out / "Pictures")) png.load(QString::fromStdString(f.path().string()));
    ASSERT_FALSE(png.isNull()) << "the reader made no picture";
    EXPECT_GT(darkPixels(png), 500) << "the diagram's lines are in the picture";
}

// Prints without a dialog, straight to a PDF, then has the page rendered to see that something is
// drawn on it.
TEST_F(SectionExport, PrintToPdfGivesAPage) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const fs::path pdf = dir / "PLATE.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(window->printPage(&printer));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_GT(fs::file_size(pdf), 500u);
    if (!have("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed: the PDF was not turned into an image";
    // 40 dots per inch is enough to find lines: an A4 page becomes about 331 by 468 pixels.
    const std::string cmd = "pdftoppm -r 40 -png '" + pdf.string() + "' '" + (dir / "page").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    QImage page;
    // pdftoppm adds a page number to the given prefix, so the image is found by how its name
    // starts.
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().filename().string().rfind("page", 0) == 0) page.load(QString::fromStdString(f.path().string()));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(darkPixels(page), 100);
    const QString shots = qEnvironmentVariable("VORNA_SCREENSHOTS");
    if (!shots.isEmpty()) page.save(shots + "/section_pdf_page.png");
}

// Answers the printer dialog once it shows: accepted or rejected.
void answerPrinterDialog(bool accept) {
    // The dialog's exec blocks the caller, so this must be called before the command. The dialog's
    // own event loop then delivers the ticks, which look for it every 20 ms.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, accept] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the answer so that no later tick answers another dialog; deleteLater
            // because the timer is still in its own signal here.
            timer->stop();
            timer->deleteLater();
            accept ? d->accept() : d->reject();
        }
    });
    timer->start(20);
}

TEST_F(SectionExport, ThePrintCommandPrintsThePage) {
    // Counts PDF files over 500 bytes in the project folder, so an empty or barely begun file is
    // not taken for a page.
    auto printedPages = [&] {
        int n = 0;
        for (const auto& f : fs::directory_iterator(dir)) n += f.path().extension() == ".pdf" && fs::file_size(f.path()) > 500;
        return n;
    };
    // The printer dialog cancelled: nothing is printed.
    answerPrinterDialog(false);
    window->command("mnuPrintGraphic");
    EXPECT_EQ(printedPages(), 0);
    answerPrinterDialog(true);
    window->command("mnuPrintGraphic");
    // The text after the check is evaluated only when it fails, so messages()[0] is not read from
    // an empty list.
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    EXPECT_EQ(printedPages(), 1) << "a page was printed beside the project";
}

// Reads the heading and the first data row. rfind with position 0 tests how a line starts, leaving
// the rest of it free.
TEST_F(SectionExport, ValuesAsATable) {
    const fs::path csv = dir / "PLATE.csv";
    ASSERT_TRUE(window->exportValues(csv.string()));
    std::ifstream in(csv);
    std::string head, first;
    std::getline(in, head);
    std::getline(in, first);
    EXPECT_EQ(head.rfind("x " + unitSettings().Unit_Length1Symb + ",", 0), 0u) << head;
    // x = 0, y = 3: (0.036 + 0.006) m = 4.2 cm.
    EXPECT_EQ(first.rfind("0.00,4.20", 0), 0u) << first;
}

// Each target lies in a folder that does not exist. The first export may give several messages, so
// the count is taken after it; the next two failures must add exactly one each.
TEST_F(SectionExport, FailedExportsAndPrintsAreReported) {
    const fs::path blocked = dir / "no such folder" / "PLATE.WMF";
    EXPECT_FALSE(window->exportWmf(blocked.string()));
    EXPECT_GE(ui.messages().size(), 1u) << "the failed export is reported";
    const size_t n = ui.messages().size();
    EXPECT_FALSE(window->exportValues((dir / "no such folder" / "v.csv").string()));
    EXPECT_EQ(ui.messages().size(), n + 1);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir / "no such folder" / "x.pdf").string()));
    EXPECT_FALSE(window->printPage(&printer));
    EXPECT_EQ(ui.messages().size(), n + 2);
    // Without a printer only the false result is required, not a message.
    EXPECT_FALSE(window->printPage(nullptr));
}

TEST_F(SectionExport, ValuesAndChartInAWorkbook) {
    const fs::path xlsx = dir / "PLATE.xlsx";
    ASSERT_TRUE(window->exportChart(xlsx.string()));
    ASSERT_GT(fs::file_size(xlsx), 1000u);
    if (std::system("command -v unzip >/dev/null 2>&1") == 0) {
        // The chart's look: the key on the left, Times New Roman, gridlines on both axes.
        const fs::path part = dir / "chart1.xml";
        // A workbook is a zip archive too; -p writes the chart's XML to standard output, and from
        // there to a file.
        ASSERT_EQ(std::system(("unzip -p '" + xlsx.string() + "' xl/charts/chart1.xml > '" + part.string() + "'").c_str()), 0);
        std::ifstream c(part);
        const std::string xml((std::istreambuf_iterator<char>(c)), std::istreambuf_iterator<char>());
        EXPECT_NE(xml.find("<c:legendPos val=\"l\"/>"), std::string::npos);
        EXPECT_NE(xml.find("typeface=\"Times New Roman\""), std::string::npos);
        size_t grids = 0;
        // Searching on from at + 1 steps past the last hit. Closing tags begin with "</" and are
        // not counted.
        for (size_t at = xml.find("<c:majorGridlines"); at != std::string::npos; at = xml.find("<c:majorGridlines", at + 1)) ++grids;
        EXPECT_EQ(grids, 2u);
    }
    if (std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "openpyxl is not installed: the workbook was not read back";
    const fs::path out = dir / "cells.txt";
    // Three heading rows, then one row per sample point (x = 0, 2, .., 12).
    const std::string last = std::to_string(3 + window->state.samples.PointCount);
    // Prints position and value of the first and last data rows, then the number of chart parts in
    // the archive, in the order they are read below.
    const std::string cmd = "/usr/bin/python3 -c \"import openpyxl,sys,zipfile; ws=openpyxl.load_workbook(sys.argv[1]).active; "
                            "print(ws.cell(4,1).value, ws.cell(4,2).value, ws.cell(" + last + ",1).value, ws.cell(" + last + ",2).value, "
                            "sum(n.startswith('xl/charts/chart') for n in zipfile.ZipFile(sys.argv[1]).namelist()))\" '" +
                            xlsx.string() + "' > '" + out.string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream line(text);
    // An empty cell prints "None", which stops the reading: the values after it stay at -1 and
    // fail their checks.
    double x0 = -1, v0 = -1, x12 = -1, v12 = -1;
    int charts = 0;
    line >> x0 >> v0 >> x12 >> v12 >> charts;
    SCOPED_TRACE(text);
    // x = 0 and x = 12 at y = 3: 100 (0.001 * 36 + 0.006) = 4.2 cm.
    EXPECT_DOUBLE_EQ(x0, 0);
    EXPECT_NEAR(v0, 4.2, 1e-4);
    EXPECT_DOUBLE_EQ(x12, 12);
    EXPECT_NEAR(v12, 4.2, 1e-4);
    EXPECT_EQ(charts, 1);
}

// A section that runs off the slab: the points outside have no value. In the
// workbook their cells stay empty, and no row is marked failed ("***").
TEST_F(SectionExport, PointsOffTheSlabAreEmptyCellsNotFailures) {
    // The slab spans x = 0 to 12, so this line runs 3 m past it at both ends. Drawing it replaces
    // the section from SetUp.
    std::vector<float> c = {-3, 3, 15, 3, -3, 3, 15, 3, -3, 3, 15, 3, -3, 3, 15, 3, 0, 0};
    window->MDIDrawSection(0, ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س", c);
    ASSERT_NE(window->state.MetafileHandle, 0);
    const SectionSamples& sm = window->state.samples;
    ASSERT_EQ(sm.SectionCount, 1);
    int outside = 0;
    // Sections and points are counted from 1, so the only section is Inside[1].
    for (int j = 1; j <= sm.PointCount; ++j) outside += !sm.Inside[1][static_cast<size_t>(j)];
    ASSERT_GT(outside, 0) << "the section reaches beyond the net";
    // Points must lie on both sides of the edge, or one of the two cases below would go untested.
    ASSERT_LT(outside, sm.PointCount);
    EXPECT_FALSE(sm.FailureFlag);

    const fs::path xlsx = dir / "OFF.xlsx";
    ASSERT_TRUE(window->exportChart(xlsx.string()));
    if (std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "openpyxl is not installed: the workbook was not read back";
    const fs::path out = dir / "off.txt";
    // The rows: the sample points and the drawn extremes between them (inside the slab).
    const std::vector<ExportPoint> points = exportedPoints(window->state);
    // Per data row: x, "-" for an empty value cell, and whatever stands in column 3.
    const std::string cmd = "/usr/bin/python3 -c \"import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1]).active; "
                            "[print(r[0], '-' if r[1] is None else 'v', r[2]) for r in ws.iter_rows(min_row=4, max_row=" +
                            std::to_string(3 + points.size()) + ", max_col=3, values_only=True)]\" '" + xlsx.string() +
                            "' > '" + out.string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    int empty = 0, rows = 0;
    std::string x, value, third;
    while (in >> x >> value >> third) {
        ++rows;
        // Stops the test before a surplus row could index past the end of points.
        ASSERT_LE(static_cast<size_t>(rows), points.size());
        const ExportPoint& e = points[static_cast<size_t>(rows) - 1];
        // A positive Sample is the point's index in Inside; other rows are the extremes, which
        // must have a value.
        const bool off = e.Sample > 0 && !sm.Inside[1][static_cast<size_t>(e.Sample)];
        EXPECT_EQ(third, "None") << "row " << rows << ": nothing beside the value";
        EXPECT_EQ(value == "-", off) << "row " << rows;
        empty += value == "-";
    }
    // The loop also ends early on short output, so the row count is checked separately.
    EXPECT_EQ(static_cast<size_t>(rows), points.size());
    EXPECT_GE(points.size(), static_cast<size_t>(sm.PointCount)) << "every sample a row";
    EXPECT_EQ(empty, outside);
    // The project box: five labelled lines, the file name and page number among them.
    const std::string project = sectionChartRequest(window->state).ProjectData;
    // Four line breaks make five lines, as the last one has none after it.
    EXPECT_EQ(std::count(project.begin(), project.end(), '\n'), 4) << project;
    EXPECT_EQ(project.rfind("العنوان: ", 0), 0u) << project;
    EXPECT_NE(project.find("\nملف: PLATE\n"), std::string::npos) << project;
    EXPECT_NE(project.find("\nرقم الصفحة: "), std::string::npos) << project;
}
