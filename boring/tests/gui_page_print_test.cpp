// The profile page recorded and printed: to a PDF that turns into a picture, and a
// print that cannot be written is reported as failed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "boring/gui/page_drawing.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "platform/gdi/gdi.h"

using namespace vornaboring;
namespace fs = std::filesystem;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // kept until the process ends
    return *a;
}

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
        PELORAGraphicClass::AdjustmentFactor(0.5f);
        DrawingParameters plot;
        plot.DrawWaterTable = true;
        LegendSettings legend = DefaultLegendSettings();
        legend[1] = {1.0f, 1.0f, true};
        mf_ = RecordProfilePage(s_, page_, PageFonts{}, plot, legend, "0.00", 1.0, "m");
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
    if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is missing";
    const std::string cmd = "pdftoppm -r 40 -png -singlefile '" + (dir_ / "page.pdf").string() + "' '" +
                            (dir_ / "page").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    QImage img(QString::fromStdString((dir_ / "page.png").string()));
    ASSERT_FALSE(img.isNull());
    if (const char* shots = std::getenv("VORNA_SCREENSHOT_DIR")) img.save(QString(shots) + "/printed_page.png");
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

TEST_F(PagePrint, AFailedPrintIsReported) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir_ / "missing" / "page.pdf").string()));
    std::string error;
    EXPECT_FALSE(PrintPage(&printer, mf_, page_, "P", &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(PrintPage(&printer, 0, page_, "P", &error));
    EXPECT_FALSE(error.empty());
}

// The page reaches the foundation's base below the columns and its plate above the ground.
TEST(PageExtents, FoundationBaseAndPlateTopWithTheSignOfTheData) {
    app();
    PELORAGraphicClass::AdjustmentFactor(0.5f);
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

}  // namespace
