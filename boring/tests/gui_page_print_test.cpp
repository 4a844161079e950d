// The profile page recorded and printed: to a PDF that turns into a picture, and a
// print that cannot be written is reported as failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>

#include <fstream>

#include "platform/core/interaction.h"

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "boring/gui/page_drawing.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"

using namespace vornaboring;
namespace fs = std::filesystem;

namespace {

// Records profile pages of sample borings as metafiles, then prints them through QPrinter to PDF
// files or walks the recorded calls. The fixture arranges the page, sets the process-wide
// adjustment factor and records; its tests print, cancel or inspect, and TearDown deletes the
// metafile and puts the factor back to 0. The two tests outside the fixture go through the same
// steps by hand. Both routes first call the function below, which makes the one QApplication on
// its first call and hands out the same object afterwards, because Qt's fonts and printers need
// it.
QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // kept until the process ends
    return *a;
}

// Three borings of three layers, all chosen with kind 0. Each depth is worked out before the
// push_back, from the number of layers already stored: b = 1 gives 3, 5 and 7, and the deepest
// bottom of all is 8, at b = 2.
BoringProgramState sample() {
    BoringProgramState s;
    s.Mode = ProgramMode::ViewMode;
    s.Data.GroundwaterDepth = 1.0f;
    for (int b = 0; b < 3; ++b) {
        kalfiles::Boring bor;
        bor.BoringName = "B" + std::to_string(b + 1);
        for (const char* t : {"G/ge", "S,u/or", "T/vi"}) {
            kalfiles::BoringLayer l;
            l.LayerDepth = (bor.Layers.size() + 1) * 2.0f + b;
            l.LayerSoilText = t;
            bor.Layers.push_back(l);
        }
        s.Data.Borings.push_back(bor);
    }
    s.ChosenBorings = {1, 2, 3};
    s.ChosenBoringKinds = {0, 0, 0};
    s.Titles.TitelU1 = "قطاع الجسات";
    return s;
}

class PagePrint : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        dir_ = fs::temp_directory_path() / ("boring_print_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        s_ = sample();
        page_ = ArrangeProfiles(s_, 0.1f, 2.5f);
        // The factor is static state shared by every test in the process. Recorded coordinates are
        // page units times 100 times this factor, so at 0.5 a page position of 2 is recorded as
        // 100.
        PELORAGraphicClass::AdjustmentFactor(0.5f);
        DrawingParameters plot;
        plot.DrawWaterTable = true;
        LegendSettings legend = DefaultLegendSettings();
        legend[1] = {1.0f, 1.0f, true};
        mf_ = RecordProfilePage(s_, page_, PageFonts{}, plot, legend, "0.00", 1.0, "m");
        // A fatal failure here keeps the test body from running, but TearDown still runs and
        // resets the factor and removes the directory.
        ASSERT_NE(mf_, 0);
    }
    void TearDown() override {
        gdi::DeleteMetaFile(mf_);
        PELORAGraphicClass::AdjustmentFactor(0.0f);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    BoringProgramState s_;
    PageGeometry page_;
    int32_t mf_ = 0;
};

TEST_F(PagePrint, PdfTurnsIntoANonEmptyPicture) {
    // The key left of the ground's origin widens the page.
    EXPECT_LT(page_.PageLeft, 0.0f);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir_ / "page.pdf").string()));
    std::string error;
    ASSERT_TRUE(PrintPage(&printer, mf_, page_, "P", &error)) << error;
    ASSERT_GT(fs::file_size(dir_ / "page.pdf"), 0u);
    // The PDF itself has been checked by now, so a machine without the converter skips only the
    // picture half.
    if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is missing";
    // With -singlefile the converter adds no page number to the name, so the output is exactly
    // page.png, which is loaded below.
    const std::string cmd = "pdftoppm -r 40 -png -singlefile '" + (dir_ / "page.pdf").string() + "' '" +
                            (dir_ / "page").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    QImage img(QString::fromStdString((dir_ / "page.png").string()));
    ASSERT_FALSE(img.isNull());
    if (const char* shots = std::getenv("VORNA_SCREENSHOT_DIR")) img.save(QString(shots) + "/printed_page.png");
    // A pixel is yellow with red and green above 200 and blue below 80, so (255, 255, 0) counts
    // and white does not. The limits leave room for pixels blended at the edges when rendering at
    // only 40 dpi.
    int yellow = 0, dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            yellow += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80;
            dark += qGray(p) < 80;
        }
    EXPECT_GT(yellow, 50);  // the gravel layers
    EXPECT_GT(dark, 50);    // lines and texts
}

TEST_F(PagePrint, SendPageWaitsWithItsTextAndCanBeCancelled) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scoped(ui);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir_ / "sent.pdf").string()));
    std::string error;
    ui.cancelWaitAfter(0);  // Cancel before the page is started: nothing printed
    EXPECT_EQ(SendPage(&printer, mf_, page_, "P", &error), SendResult::Cancelled);
    // The second call prints to this same path, so the check must come before it; later the file
    // exists.
    EXPECT_FALSE(fs::exists(dir_ / "sent.pdf"));
    EXPECT_FALSE(ui.waitOpen());
    // The second run goes through without a cancel. The interaction is cleared in between because
    // the log check below expects exactly one status entry, which must hold both texts.
    ui.cancelWaitAfter(-1);
    ui.clear();
    EXPECT_EQ(SendPage(&printer, mf_, page_, "P", &error), SendResult::Printed) << error;
    EXPECT_GT(fs::file_size(dir_ / "sent.pdf"), 0u);
    ASSERT_EQ(ui.statusLog().size(), 1u);
    EXPECT_NE(ui.statusLog()[0].find("من فضلك انتظر!"), std::string::npos);
    EXPECT_NE(ui.statusLog()[0].find("جاري طباعة !"), std::string::npos);
    EXPECT_FALSE(ui.waitOpen());
}

// The white sheet under the drawing has no outline: a frame only when the sheet frame is on.
TEST_F(PagePrint, NoFrameWithTheSheetFrameOff) {
    // Both settings are run so that the detection proves itself: a search that never found a frame
    // would pass with the frame off but fail with it on.
    for (bool frame : {false, true}) {
        SCOPED_TRACE(frame);
        DrawingParameters plot;
        plot.SheetWithMargins = frame;
        LegendSettings legend = DefaultLegendSettings();
        legend[0].ShowKey = false;  // no title block
        PageGeometry page = ArrangeProfiles(s_, 0.1f, 2.5f);
        const int32_t mf = RecordProfilePage(s_, page, PageFonts{}, plot, legend, "0.00", 1.0, "m");
        ASSERT_NE(mf, 0);
        // pen style by object slot; the outlines drawn with a visible pen around the whole page
        std::map<int32_t, int32_t> penStyle;
        // Recorded calls name objects by slot number, not by handle, so the loop rebuilds the slot
        // table. A new object takes the lowest free slot: after creating 0, 1 and 2 and deleting
        // 1, the next one created is 1 again, and only then 3.
        std::vector<int32_t> freeSlots;
        int32_t created = 0, current = -1, framed = 0;
        // The page edges in recorded units; 0.5 repeats the adjustment factor set in SetUp and
        // must change together with it.
        const double l = page.PageLeft * 100 * 0.5, r = page.PageRight * 100 * 0.5;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
            const std::string n = gdi::MetaFunctionName(c.function);
            if (n == "CreatePen" || n == "CreateBrush" || n == "CreateFont") {
                int32_t slot = created;
                if (!freeSlots.empty()) {
                    slot = *std::min_element(freeSlots.begin(), freeSlots.end());
                    freeSlots.erase(std::find(freeSlots.begin(), freeSlots.end(), slot));
                } else {
                    ++created;
                }
                // Brushes and fonts use up slots as well, so they are entered with -1. Leaving
                // them out would shift the numbers of all later pens.
                penStyle[slot] = n == "CreatePen" ? c.params.at(0) : -1;
            } else if (n == "DeleteObject") {
                freeSlots.push_back(c.params.at(0));
            } else if (n == "SelectObject") {
                // Selecting a brush or font must not replace the remembered pen, hence the test
                // for a style of 0 or more.
                if (penStyle.count(c.params.at(0)) && penStyle[c.params.at(0)] >= 0) current = penStyle[c.params.at(0)];
            } else if (n == "Polygon" || n == "Rectangle") {
                // Parameters are taken as x, y pairs and only the x values are compared. A call
                // without parameters leaves lo at its maximum and so never counts as page-wide.
                int32_t lo = INT32_MAX, hi = INT32_MIN;
                for (size_t i = 0; i + 1 < c.params.size(); i += 2) {
                    lo = std::min(lo, c.params[i]);
                    hi = std::max(hi, c.params[i]);
                }
                // The allowance of 60 recorded units is 1.2 page units at this factor (60 / 50),
                // so an outline slightly inside the page edge is still recognised.
                const bool wholeWidth = lo <= l + 60 && hi >= r - 60;
                if (wholeWidth && current != gdi::PS_NULL) ++framed;
            }
        }
        gdi::DeleteMetaFile(mf);
        EXPECT_EQ(framed > 0, frame) << framed;
    }
}

TEST_F(PagePrint, AFailedPrintIsReported) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The directory "missing" is never created, so the printer has nowhere to write the file.
    printer.setOutputFileName(QString::fromStdString((dir_ / "missing" / "page.pdf").string()));
    std::string error;
    EXPECT_FALSE(PrintPage(&printer, mf_, page_, "P", &error));
    EXPECT_FALSE(error.empty());
    // Emptied so that the message of the first failure cannot satisfy the check after the second,
    // where the metafile is 0.
    error.clear();
    EXPECT_FALSE(PrintPage(&printer, 0, page_, "P", &error));
    EXPECT_FALSE(error.empty());
}

// The page reaches the foundation's base below the columns and its plate above the ground.
TEST(PageExtents, FoundationBaseAndPlateTopWithTheSignOfTheData) {
    app();
    PELORAGraphicClass::AdjustmentFactor(0.5f);
    // The first pair lies below all layers: base at -12, top at 0.5 - 12 = -11.5, while the
    // deepest boring ends at 8. The second has a negative tf, which puts the base at +1 and the
    // top at 0.6 + 1 = 1.6, above the ground. The comparisons below are strict, so the page must
    // reach past both levels.
    for (auto [tf, d] : {std::pair{12.0f, 0.5f}, std::pair{-1.0f, 0.6f}}) {
        SCOPED_TRACE(tf);
        auto s = sample();
        s.Foundation = {d, tf, true};
        auto page = ArrangeProfiles(s, 0.1f, 2.5f);
        DrawingParameters plot;
        plot.DrawFoundation = true;
        const int32_t mf = RecordProfilePage(s, page, PageFonts{}, plot, DefaultLegendSettings(), "0.00", 1.0, "m");
        ASSERT_NE(mf, 0);
        gdi::DeleteMetaFile(mf);
        EXPECT_LT(page.PageBottom, -tf);
        EXPECT_GT(page.PageTop, d - tf);
    }
    PELORAGraphicClass::AdjustmentFactor(0.0f);
}


// A page of two profiles and the limit-depth diagram of the first boring, with
// the foundation and the measuring bar, printed whole.
TEST(LimitDepthPage, DiagramBesideTheProfilesAndThePageFoot) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = fs::temp_directory_path() / ("boring_print_ld_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream f(dir / "P1.LD1", std::ios::binary);
        // The third number is the index of the last point, so 4 announces five rows. Row i = 1 has
        // depth 2.2, the stresses 40, 4, their sum 44 and 39.6, then the ratio 0.2. The limit
        // depth 4.1 and a quoted text close the file.
        f << "1\r\n5\r\n4\r\n";
        for (int i = 0; i <= 4; ++i)
            f << 1.2 + i << "\r\n" << 80.0 / (1 + i) << "," << 4.0 * i << "," << 80.0 / (1 + i) + 4 * i << ","
              << 18.0 * (1.2 + i) << "\r\n0.2\r\n";
        f << 4.1 << "\r\n\"x\"\r\n";
    }
    auto s = sample();
    s.LimitDepth.LimitDepthCount = 1;
    // Boring 1 is chosen twice: with kind 0 as a profile and with kind 1 as the diagram read from
    // P1.LD1.
    s.ChosenBorings = {1, 2, 1};
    s.ChosenBoringKinds = {0, 0, 1};
    s.Foundation = {0.6f, 1.2f, true};
    PELORAGraphicClass::AdjustmentFactor(0.5f);
    DrawingParameters plot;
    plot.DrawWaterTable = plot.DrawFoundation = plot.DrawMeasuringBar = true;
    plot.MeasuringBarInterval = 1;
    LAYOUT::PageFurniture furniture;
    // The results file is looked up by directory, Proda and boring number, so the directory needs
    // its closing slash.
    furniture.DataDir = dir.string() + "/";
    furniture.Proda = "P";
    furniture.PaperWidthMm = 400;  // A3 across: the whole page fits at 1:200
    auto page = ArrangeProfiles(s, 0.2f, 2.5f);
    page.DrawingScale = 0.2f;
    const int32_t mf = RecordProfilePage(s, page, PageFonts{}, plot, DefaultLegendSettings(), "0.00", 1.0, "m", furniture);
    ASSERT_NE(mf, 0);
    EXPECT_TRUE(script.messages().empty());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir / "page.pdf").string()));
    std::string error;
    EXPECT_TRUE(PrintPage(&printer, mf, page, "P", &error)) << error;
    if (const char* shots = std::getenv("VORNA_SCREENSHOT_DIR")) {
        // The whole page extents, as the window shows them.
        const double f = PELORAGraphicClass::AdjustmentFactor();
        QImage whole(1400, 1000, QImage::Format_RGB32);
        whole.fill(Qt::white);
        const gdi::HDC dc = gdi::CreateImageDC(&whole);
        gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
        // The negative height turns the y axis upwards, as page heights grow upwards and image
        // rows downwards. In isotropic mapping the window extent has to be set before the viewport
        // extent, which is then fitted to it.
        gdi::SetWindowExtEx(dc, static_cast<int>((page.PageRight - page.PageLeft) * 100 * f),
                            -static_cast<int>((page.PageTop - page.PageBottom) * 100 * f));
        gdi::SetWindowOrgEx(dc, static_cast<int>(page.PageLeft * 100 * f), static_cast<int>(page.PageTop * 100 * f));
        gdi::SetViewportExtEx(dc, whole.width(), whole.height());
        gdi::PlayMetaFile(dc, mf);
        gdi::DeleteDC(dc);
        whole.save(QString(shots) + "/limit_depth_page_whole.png");
    }
    gdi::DeleteMetaFile(mf);
    PELORAGraphicClass::AdjustmentFactor(0.0f);
    // No GTEST_SKIP here, since the missing-file case below has to run even without the converter.
    if (std::system("command -v pdftoppm > /dev/null 2>&1") == 0) {
        const std::string cmd = "pdftoppm -r 60 -png -singlefile '" + (dir / "page.pdf").string() + "' '" +
                                (dir / "page").string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        QImage img(QString::fromStdString((dir / "page.png").string()));
        ASSERT_FALSE(img.isNull());
        if (const char* shots = std::getenv("VORNA_SCREENSHOT_DIR")) img.save(QString(shots) + "/limit_depth_page.png");
    }
    // The missing results of another boring: reported, no page.
    s.ChosenBorings = {2};
    s.ChosenBoringKinds = {1};
    EXPECT_EQ(RecordProfilePage(s, page, PageFonts{}, plot, DefaultLegendSettings(), "0.00", 1.0, "m", furniture), 0);
    // No message had been reported up to the recording above, so this one belongs to boring 2,
    // which has no P2.LD1.
    EXPECT_EQ(script.messages().size(), 1u);
    fs::remove_all(dir);
}

}  // namespace
