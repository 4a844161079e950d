// The page dialogs and the print window driven by code (offscreen): defaults,
// refused values keeping the dialog open, what OK stores; a PDF print of a
// recorded page turned into an image. With PAGE_SCREENSHOTS set to a folder
// every window is saved there as PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "graphics/page/gui/page_windows.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;
using namespace graphics::page;

namespace {

// Saves a picture of w and does nothing unless PAGE_SCREENSHOTS is set. w is hidden again
// afterwards, so the checks that follow run on a hidden dialog with or without pictures.
void shoot(QWidget& w, const char* name) {
    const char* dir = std::getenv("PAGE_SCREENSHOTS");
    if (!dir) return;
    w.adjustSize();
    w.show();
    QApplication::processEvents();
    w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
    w.hide();
}

// Creates the one QApplication on first use; it must exist before any widget. It keeps references
// to argc and argv, so these are static, and it is not deleted, which avoids tearing Qt down among
// other statics at exit.
QApplication& app() {
    static int argc = 1;
    static char name[] = "page_gui_page_windows_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Runs the dialogs against a temporary settings folder and scripted messages. The dialogs share
// process-wide state, namely the current settings and a context of pointers to the caller's
// values, so it is reset before each test.
class PageWindows : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        dir = fs::temp_directory_path() / ("page_windows_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Must come before a dialog saves or loads, otherwise it would touch the user's own
        // settings files.
        plat::setUserSettingsFolder(dir.string());
        plotParameters() = PlotParameters{};
        legendSettings() = LegendSettings{};
        // Tests store the addresses of their local variables here; a fresh context drops those of
        // the test before.
        pageDialogContext() = PageDialogContext{};
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction guard{ui};
};

}  // namespace

TEST_F(PageWindows, PlotParameterDialogDefaultsRefusalsAndSave) {
    FrmPlotPar d;
    EXPECT_EQ(d.windowTitle().toStdString(), "إعدادات الرسم");
    EXPECT_EQ(d.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(d.sstParameter->count(), 5);
    EXPECT_FALSE(d.checks[chckFarbigeIsolinien]->isChecked());
    EXPECT_FALSE(d.checks[ChkSeparatedElements]->isChecked());
    EXPECT_TRUE(d.checks[chkGrid]->isChecked());
    EXPECT_EQ(d.txtWritingFactor->text().toStdString(), "20");
    EXPECT_EQ(d.txtLight[0]->text().toStdString(), "-10.00");
    EXPECT_FALSE(d.checks[chkLinienZeichnen]->isEnabled());
    shoot(d, "frmPlotPar");
    d.sstParameter->setCurrentIndex(4);
    shoot(d, "frmPlotPar_net");
    // Switching solids off disables the light and colour fields. The second click switches solids
    // on again, so the settings saved later keep that default.
    d.checks[ChkDrawSolidElements]->click();
    EXPECT_FALSE(d.txtLight[0]->isEnabled());
    EXPECT_FALSE(d.checks[ChkColorSolidElement]->isEnabled());
    d.checks[ChkDrawSolidElements]->click();
    // A refused writing factor keeps the dialog open and applies nothing.
    d.txtWritingFactor->setText("40000");
    EXPECT_FALSE(d.CmdOK_Click());
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(ui.messages().back().title, "معامل الكتابة");
    EXPECT_EQ(d.sstParameter->currentIndex(), 3);
    EXPECT_TRUE(plotParameters() == PlotParameters{});
    // Save writes the file and keeps the dialog open.
    d.txtWritingFactor->setText("7");
    d.checks[chkAchsenkreuz]->click();
    // Starts true, so false can only come from the callback. The switch is on by default and the
    // click turns it off.
    bool neighbours = true;
    pageDialogContext().neighboursChanged = [&](bool on) { neighbours = on; };
    d.checks[ChkDrawExtFoundation]->click();
    ASSERT_TRUE(d.cmdSave_Click()) << ui.messages().back().text;
    EXPECT_FALSE(neighbours);
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(plotParameters().WritingFactor, 7);
    EXPECT_FALSE(plotParameters().DrawAxes);
    PlotParameters back;
    // Saving must do both: change the settings in memory and write the same values to the file.
    ASSERT_TRUE(readPlotParameters(plotParameterFileForRead(), back));
    EXPECT_TRUE(back == plotParameters());
    ASSERT_TRUE(d.CmdOK_Click());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(PageWindows, LegendDialog) {
    // The dialog opens on the caller's kind. The list counts from 0 and kinds from 1, so kind 13
    // is entry 12, and entry 0 below is kind 1 with its 3 by 7 key.
    int32_t kind = 13;
    pageDialogContext().legendKind = &kind;
    FrmLegend d;
    EXPECT_EQ(d.windowTitle().toStdString(), "مفتاح");
    EXPECT_EQ(d.CboLegend->count(), 18);
    EXPECT_EQ(d.CboLegend->currentText().toStdString(), "رسم مجسم منظوري");
    EXPECT_EQ(d.txtLegende[0]->text().toStdString(), "1.00");
    d.CboLegend->setCurrentIndex(0);
    EXPECT_EQ(d.txtLegende[0]->text().toStdString(), "3.00");
    EXPECT_EQ(d.txtLegende[1]->text().toStdString(), "7.00");
    shoot(d, "frmLegend");
    d.txtLegende[0]->setText("-1");
    EXPECT_FALSE(d.CmdOK_Click());
    EXPECT_EQ(ui.messages().back().title, "مقاس المفتاح:");
    d.txtLegende[0]->setText("4");
    d.ChkLegend->setChecked(false);
    ASSERT_TRUE(d.CmdSave_Click());
    EXPECT_FLOAT_EQ(legendSettings().KeyHeight[1], 4);
    EXPECT_FALSE(legendSettings().ShowKey[1]);
    LegendSettings back;
    ASSERT_TRUE(readLegendSettings(legendFileForRead(), back));
    EXPECT_FLOAT_EQ(back.KeyHeight[1], 4);
}

TEST_F(PageWindows, ScaleRangeAndAxisDialogs) {
    // The number shown is the scale factor times 1000: 0.1 appears as 100, and 175 is stored as
    // 0.175.
    float sf = 0.1f, x0 = 0, x1 = 27.7f, y0 = 0, y1 = 19;
    PageDialogContext& c = pageDialogContext();
    c.scaleFactor = &sf, c.xmin = &x0, c.xmax = &x1, c.ymin = &y0, c.ymax = &y1;
    {
        FrmScale d;
        EXPECT_EQ(d.windowTitle().toStdString(), "مقياس الرسم");
        EXPECT_EQ(d.txtScale->text().toStdString(), "100");
        EXPECT_EQ(d.presets[0]->text().toStdString(), "1:50");
        shoot(d, "frmScale");
        d.txtScale->setText("0");
        EXPECT_FALSE(d.cmdOk_Click());
        EXPECT_FLOAT_EQ(sf, 0.1f);
        d.presets[4]->click();
        EXPECT_EQ(d.txtScale->text().toStdString(), "175");
        ASSERT_TRUE(d.cmdOk_Click());
        EXPECT_FLOAT_EQ(sf, 0.175f);
        // The range grows with the scale, so the sheet width stays the same: 27.7 / 0.1 = 277 and
        // 48.475 / 0.175 = 277.
        EXPECT_NEAR(x1, 27.7 * 1.75, 1e-3);
    }
    DrawingRangeValues r{0, 12, 0, 8, 0, -10};
    PlaneRangeValues p;
    c.range = &r, c.plane = &p, c.soilInDepth = true, c.xs = {0, 0, 12}, c.ys = {0, 0, 8}, c.deepestLevel = -10;
    c.chosenPlane = 3;
    {
        FrmBereiche d;
        EXPECT_EQ(d.windowTitle().toStdString(), "تحديد المدى");
        EXPECT_EQ(d.txtBereich[1]->text().toStdString(), "12.00");
        shoot(d, "frmBereiche");
        d.txtBereich[1]->setText("-1");
        EXPECT_FALSE(d.CmdOK_Click());
        // A hidden window has no keyboard focus, so the focus is asked for only while the dialog
        // is visible.
        EXPECT_TRUE(d.txtBereich[1]->hasFocus() || !d.isVisible());
        d.txtBereich[1]->setText("6");
        // With soilInDepth the vertical range is typed as depths, positive downwards, and stored
        // as levels: depth 10 becomes -10 and, being the deepest, the minimum.
        d.txtBereich[4]->setText("0");
        d.txtBereich[5]->setText("10");
        ASSERT_TRUE(d.CmdOK_Click());
        EXPECT_FLOAT_EQ(r.XEnd, 6);
        EXPECT_FLOAT_EQ(p.VertMin, -10);
    }
    Axes a;
    a.MinXaxis = -2, a.MaxXaxis = 12, a.DxInt = 2, a.MinYaxis = -2, a.MaxYaxis = 10, a.DyInt = 2;
    c.axes = &a;
    c.soilInDepth = false;
    {
        FrmAxis d;
        EXPECT_EQ(d.windowTitle().toStdString(), "محاور");
        // isVisibleTo asks whether the group would appear once d is shown; isVisible would be
        // false for every child of a hidden dialog.
        EXPECT_FALSE(d.fraZAxis->isVisibleTo(&d));
        shoot(d, "frmAxis");
        // 0.004 is above zero and still refused: the interval has to be more than just positive.
        // Box 2 is the x interval, as the 5 stored below shows.
        d.boxes[2]->setText("0.004");
        EXPECT_FALSE(d.CmdOK_Click());
        EXPECT_EQ(ui.messages().back().title, "فترة س");
        d.boxes[2]->setText("5");
        ASSERT_TRUE(d.CmdOK_Click());
        EXPECT_FLOAT_EQ(a.DxInt, 5);
    }
}

namespace {

// A recorded page: a 10 m x 6 m slab outline with its page items, 1:100 on A4 landscape.
gdi::HMETAFILE recordPage(PageBoxes& b) {
    // Draws a page into a metafile and returns its handle, which the caller has to delete. b is
    // filled on the way, and the callers hand its ranges on to the print context.
    PageContent c;
    c.GraphicType = 2;
    c.LegendKind = 2;
    c.LegendTexts = {"", "1.0", "2.0", "3.0", "4.0"};
    c.TitelUe1 = "معامل رد فعل التربة";
    c.TitelU1 = "عزوم س";
    c.Proda = "TEST";
    c.axes.MinXaxis = -2, c.axes.MaxXaxis = 12, c.axes.DxInt = 2, c.axes.MinYaxis = -2, c.axes.MaxYaxis = 8, c.axes.DyInt = 2;
    NetBox n{0, 10, 0, 6, true};
    c.nets = {n};
    b.ScaleFactor = 0.1f;
    b.Xmin = b.PageXmin = -2, b.Xmax = b.PageXmax = 12, b.Ymin = b.PageYmin = -2, b.Ymax = b.PageYmax = 8;
    // At 0.1 m per mm the box of 14 m by 10 m covers 140 by 100 mm; it is widened for a sheet of
    // 277 by 190 mm, allowing for the legend strip. drawPageItems takes the same b, so this has to
    // come first.
    widenToSheet(b, c, 277, 190, legendStripWidth(b, c));
    const gdi::HDC dc = gdi::CreateMetaFile();
    // The drawing calls take no device argument; they draw to this static handle. It must be set
    // before the first line is drawn and is cleared after CloseMetaFile, because dc is no longer
    // valid then.
    ClsKalGraphic::TargetDevice_hDC = dc;
    VORNAGraphicClass::AdjustmentFactor(0.5f);
    VORNAGraphicClass g;
    g.MovePen(0, 0);
    for (auto [x, y] : {std::pair{10., 0.}, {10., 6.}, {0., 6.}, {0., 0.}}) g.plot(x, y);
    drawPageItems(b, c);
    const gdi::HMETAFILE mf = gdi::CloseMetaFile(dc);
    ClsKalGraphic::TargetDevice_hDC = 0;
    return mf;
}

}  // namespace

TEST_F(PageWindows, PdfPrintOfARecordedPageIsNotEmpty) {
    PageBoxes b;
    const gdi::HMETAFILE mf = recordPage(b);
    ASSERT_NE(mf, 0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(150);
    printer.setPageOrientation(QPageLayout::Landscape);
    const std::string pdf = (dir / "page.pdf").string();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    PageDialogContext& c = pageDialogContext();
    // The print gets everything through the context. It holds plain pointers, so printer and b
    // must outlive the showFrmSendPage call.
    c.printer = &printer, c.metafile = mf, c.projectName = "TEST", c.resultTitle = "عزوم";
    c.xmin = &b.Xmin, c.xmax = &b.Xmax, c.ymin = &b.Ymin, c.ymax = &b.Ymax;
    FrmSendPage w;
    EXPECT_EQ(w.windowTitle().toStdString(), "طباعة");
    EXPECT_EQ(w.LblInfText->text().toStdString(), "جاري طباعة عزوم!\n");
    shoot(w, "frmSendPage");
    ASSERT_TRUE(showFrmSendPage(nullptr));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 1000u);
    EXPECT_EQ(ui.status(), "تمت الطباعة إلى '" + pdf + "'");
    const QString tool = QStandardPaths::findExecutable("pdftoppm");
    if (tool.isEmpty()) {
        // GTEST_SKIP returns from the test, so the handle is freed before it.
        gdi::DeleteMetaFile(mf);
        GTEST_SKIP() << "pdftoppm is not installed: the PDF was not turned into an image";
    }
    QProcess p;
    // With -singlefile the tool adds no page number to the name, so the result is page.png, which
    // is read below.
    p.start(tool, {"-png", "-r", "40", "-singlefile", QString::fromStdString(pdf), QString::fromStdString((dir / "page").string())});
    ASSERT_TRUE(p.waitForFinished(15000));
    QImage img(QString::fromStdString((dir / "page.png").string()));
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(img.width(), img.height()) << "landscape";
    // A PDF with a blank page could pass the size check, so dark pixels are counted: a white page
    // has none, while the drawing must give more than 200.
    long dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 200) << "the page has its drawing";
    if (const char* d = std::getenv("PAGE_SCREENSHOTS")) {
        QProcess big;
        big.start(tool, {"-png", "-r", "110", "-singlefile", QString::fromStdString(pdf), QString::fromUtf8(d) + "/printed_page"});
        big.waitForFinished(15000);
    }
    gdi::DeleteMetaFile(mf);
}

TEST_F(PageWindows, AFailedPrintIsReportedNeverShownAsSuccess) {
    PageBoxes b;
    const gdi::HMETAFILE mf = recordPage(b);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nonexistent-folder/page.pdf");
    PageDialogContext& c = pageDialogContext();
    c.printer = &printer, c.metafile = mf, c.projectName = "TEST", c.resultTitle = "عزوم";
    c.xmin = &b.Xmin, c.xmax = &b.Xmax, c.ymin = &b.Ymin, c.ymax = &b.Ymax;
    EXPECT_FALSE(showFrmSendPage(nullptr));
    ASSERT_FALSE(ui.messages().empty());
    // The success text goes to the status, so an empty status shows that no success was claimed.
    EXPECT_EQ(ui.status(), "");
    // No graphic: reported too.
    c.metafile = 0;
    // Drops the first failure's message, so that the count of 1 belongs to the second attempt.
    ui.clear();
    EXPECT_FALSE(showFrmSendPage(nullptr));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "لا يوجد رسم للطباعة");
    gdi::DeleteMetaFile(mf);
}

// Printed without a printer installed: the page goes to a PDF named after
// the project, in the project's folder or, without one, the temporary folder,
// and one message names the file written.
TEST_F(PageWindows, APrintWithoutPrinterNamesTheFileWritten) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    PageBoxes b;
    const gdi::HMETAFILE mf = recordPage(b);
    // This file lies in the shared temporary folder, so the process id keeps parallel runs apart.
    const fs::path tmp = fs::temp_directory_path() / ("P2_" + std::to_string(getpid()) + ".pdf");
    struct Case {
        std::string folder, project;
        fs::path expected;
    };
    // The first folder ends in a slash; the path must still come out with a single one. An empty
    // folder selects the temporary folder.
    const Case cases[] = {{dir.string() + "/", "P1", dir / "P1.pdf"},
                          {"", "P2_" + std::to_string(getpid()), tmp}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected.string());
        // A new printer for each case: the first print sets it to a PDF file, and the second call
        // then stays silent.
        QPrinter printer;
        PageDialogContext& c = pageDialogContext();
        c.printer = &printer, c.metafile = mf, c.projectName = k.project, c.resultTitle = "عزوم mx";
        c.pdfFolder = k.folder;
        c.xmin = &b.Xmin, c.xmax = &b.Xmax, c.ymin = &b.Ymin, c.ymax = &b.Ymax;
        ui.clear();
        EXPECT_TRUE(showFrmSendPage(nullptr));
        EXPECT_TRUE(fs::exists(k.expected));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_NE(ui.messages()[0].text.find("'" + k.expected.string() + "'"), std::string::npos) << ui.messages()[0].text;
        EXPECT_NE(ui.messages()[0].text.find("عزوم mx"), std::string::npos);
        EXPECT_EQ(ui.messages()[0].title, "طباعة");
        // printed to a file the user chose: nothing more to say than the status
        ui.clear();
        EXPECT_TRUE(showFrmSendPage(nullptr));
        EXPECT_TRUE(ui.messages().empty());
        // printer ends with this pass while the context lives on, so the pointer is cleared.
        c.printer = nullptr;
        // The second case writes outside dir, where TearDown does not reach.
        fs::remove(k.expected);
    }
    gdi::DeleteMetaFile(mf);
}

TEST_F(PageWindows, NoPrinterInstalledPrintsToPdf) {
    QPrinter printer;
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    ASSERT_TRUE(usePdfWhenNoPrinter(printer, dir.string(), "P1"));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName().toStdString(), (dir / "P1.pdf").string());
}

