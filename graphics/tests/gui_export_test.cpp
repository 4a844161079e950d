// The exported WMF of a graphic in a real reader and a print to PDF turned
// into an image; skipped with a message when the reader is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPrinter>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "graphics/gui/mdi_graphic.h"
#include <QComboBox>
#include "platform/gdi/gdi.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"

using namespace gtest_support;

namespace {

// Qt keeps references to argc and argv for as long as the application exists, so both are static.
// The object is made on the first call and never deleted, so no destructor of it runs at process
// exit.
QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// The shell's own lookup answers: std::system gives 0 only if command -v found the program. The
// name goes into the line unquoted, so pass a bare program name.
bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Dark pixels of an image: the drawn lines.
int darkPixels(const QImage& img) {
    // Threshold by example: pure red has a qGray of 87, green 127 and blue 39, so such lines
    // count; yellow at 215 and light grey do not. A null image has no pixels and gives 0.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 160) ++n;
    return n;
}

class GraphicsExport : public ::testing::Test {
protected:
    // The application must exist before the window is built, which is why the window is a pointer
    // filled here. A failed ASSERT in SetUp keeps the test body from running, so each body starts
    // with a recorded graphic.
    void SetUp() override {
        app();
        dir = freshDir("export");
        writeGridProject(dir, "PLATE", 8, 4, 1.0f);
        window = std::make_unique<graphics::MDIGraphic>();
        ASSERT_TRUE(w().openProject((dir / "PLATE.PO1").string()));
        // opening draws nothing: the net alone is drawn as a new graphic
        ASSERT_EQ(w().view.MetafileHandle, 0);
        w().state.GraphicType = 0;
        w().ControlInitGraphic = InitGraphic::RedrawNewView;
        ASSERT_TRUE(w().DrawCurrentGraphic());
        ASSERT_NE(w().view.MetafileHandle, 0);
    }
    // scope refers to ui and so comes after it. Destruction runs backwards: the window goes first,
    // while its messages still have a receiver, then scope, then ui.
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    fs::path dir;
    std::unique_ptr<graphics::MDIGraphic> window;
    graphics::MDIGraphic& w() { return *window; }
};

}  // namespace

TEST_F(GraphicsExport, WmfOpensInARealReader) {
    const fs::path wmf = dir / "PLATE.WMF";
    ASSERT_TRUE(w().exportWmf(wmf.string()));
    EXPECT_TRUE(ui.messages().empty());
    // A metafile without drawing records is 46 bytes even with the placeable header (22 + 18 + 6),
    // so more than 100 means something was recorded.
    EXPECT_GT(fs::file_size(wmf), 100u);
    if (!have("libreoffice") || !have("unzip"))
        GTEST_SKIP() << "libreoffice or unzip is not installed: the WMF was not opened in a reader";
    // The word processor alone reads it as a picture of a page: LibreOffice's
    // own metafile import renders it into the document.
    {
        // The inner block closes the stream, so the page is fully on disk before the converter
        // reads it.
        std::ofstream html(dir / "view.html");
        html << "<html><body><img src=\"file://" << wmf.string() << "\" width=\"900\" height=\"600\"></body></html>";
    }
    const fs::path out = dir / "converted";
    // HOME inside the test folder keeps the converter's profile away from the user's own, and
    // timeout ends a hang after 120 seconds. The && chain makes any failing step fail the whole
    // command. An odt is a zip archive; -o overwrites without a prompt that would block the test.
    const std::string cmd = "cd '" + dir.string() + "' && HOME='" + dir.string() +
                            "' timeout 120 libreoffice --headless --convert-to odt --outdir '" + out.string() +
                            "' view.html >/dev/null 2>&1 && unzip -o -q '" + (out / "view.odt").string() +
                            "' 'Pictures/*' -d '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    QImage png;
    // unzip fails when nothing matches the pattern, so the folder exists here. If there were
    // several pictures, the last one visited would stay in png.
    for (const auto& f : fs::directory_iterator(out / "Pictures")) png.load(QString::fromStdString(f.path().string()));
    ASSERT_FALSE(png.isNull()) << "the reader made no picture";
    EXPECT_GT(png.width(), 100);
    EXPECT_GT(darkPixels(png), 500) << "the net's lines are in the picture";
    png.save(QString::fromStdString((fs::temp_directory_path() / "graphics_wmf_in_reader.png").string()));
}

TEST_F(GraphicsExport, PrintToPdfGivesAPage) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const fs::path pdf = dir / "PLATE.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(w().printGraphic(&printer));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_GT(fs::file_size(pdf), 500u);
    if (!have("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed: the PDF was not turned into an image";
    const std::string cmd = "pdftoppm -r 40 -png '" + pdf.string() + "' '" + (dir / "page").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    QImage page;
    // pdftoppm adds the page number and extension to the prefix, as in page-1.png, so the file is
    // found by its beginning: rfind with position 0 can match only at the front.
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().filename().string().rfind("page", 0) == 0) page.load(QString::fromStdString(f.path().string()));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(darkPixels(page), 100);
}

TEST_F(GraphicsExport, FailedExportsAndPrintsAreReported) {
    // A missing parent folder makes the write fail whatever rights the test runs with.
    const fs::path blocked = dir / "no such folder" / "PLATE.WMF";
    EXPECT_FALSE(w().exportWmf(blocked.string()));
    EXPECT_EQ(ui.messages().size(), 1u) << "the failed export is reported";
    EXPECT_EQ(w().statusText().indexOf("PLATE.WMF"), -1) << "never shown as done";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir / "no such folder" / "x.pdf").string()));
    EXPECT_FALSE(w().printGraphic(&printer));
    // The messages are not cleared in between, so going from 1 to 2 means exactly one report for
    // the failed print.
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_FALSE(w().printGraphic(nullptr));
}

// The exported file read back with our own reader and replayed: at every zoom
// its window maps y upwards (a negative y extent) and the title block, in the
// sheet's lower-left corner, is at the bottom of the picture.
TEST_F(GraphicsExport, ZoomedWmfReadsBackUpright) {
    for (const char* zoom : {"100", "400"}) {
        w().CmbZoom->setCurrentText(zoom);
        w().ApplyZoomPercent();
        const fs::path wmf = dir / (std::string("PLATE_") + zoom + ".WMF");
        ASSERT_TRUE(w().exportWmf(wmf.string()));
        const gdi::HMETAFILE back = gdi::GetMetaFile(wmf.string());
        ASSERT_NE(back, 0);
        int extents = 0;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(back))
            if (gdi::MetaFunctionName(c.function) == "SetWindowExt" && c.params.size() >= 2) {
                ++extents;
                EXPECT_GT(c.params[0], 0) << zoom;
                EXPECT_LT(c.params[1], 0) << zoom;
            }
        EXPECT_EQ(extents, 1) << zoom;
        // A new QImage holds undefined pixels; without the white fill the dark counts would mean
        // nothing.
        QImage img(800, 600, QImage::Format_RGB32);
        img.fill(Qt::white);
        const gdi::HDC dc = gdi::CreateImageDC(&img);
        // The viewport extent only takes effect in a mapping mode that allows scaling, so the mode
        // is set first. The file's own window extent is then stretched over the 800 by 600 image.
        gdi::SetMapMode(dc, gdi::MM_ANISOTROPIC);
        gdi::SetViewportExtEx(dc, img.width(), img.height());
        EXPECT_TRUE(gdi::PlayMetaFile(dc, back));
        gdi::DeleteDC(dc);
        gdi::DeleteMetaFile(back);
        // Both samples are 200 by 60 at the left edge; the lower one covers rows 540 to 599. The
        // margin of 200 pixels keeps a few stray lines from deciding the result.
        const QImage top = img.copy(0, 0, 200, 60), bottom = img.copy(0, 540, 200, 60);
        EXPECT_GT(darkPixels(bottom), darkPixels(top) + 200) << zoom << ": the title block is at the bottom";
    }
}
