// Drawing state and the export of a recorded picture to a WMF file or the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>

#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/instan_graphic.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"

namespace {

// Checks the state that drawing instances share, the release of brushes and pens, scroll bar
// limits, and the export of a recorded picture to a WMF file or, when the proposed name is empty,
// to the clipboard. Each test starts with a freshly recorded one-line picture, and a scripted
// interaction collects the messages so that a test can count them. A hook takes the place of the
// save dialog. The drawing state and the hook are static, so a value set in one test lasts into
// the next unless it is put back.
class DrawingExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps a reference to argc and uses argv as long as it lives, so these must
        // outlast this function; hence static.
        static int argc = 1;
        static char name[] = "drawing_export_test";
        static char* argv[] = {name, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }
    void SetUp() override {
        HDC rec = gdi::CreateMetaFile();
        gdi::MoveToEx(rec, 0, 0);
        gdi::LineTo(rec, 1000, 500);
        picture_ = gdi::CloseMetaFile(rec);
    }
    // The hook is static and its lambdas capture locals of a test by reference, so it must be
    // cleared before another test can call it.
    void TearDown() override {
        gdi::DeleteMetaFile(picture_);
        InstanGraphic::SaveFileHook = nullptr;
    }
    using HDC = int32_t;
    int32_t picture_ = 0;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    // Built from ui_ and therefore declared after it: members are destroyed in reverse order, so
    // the scope ends while ui_ still exists.
    plat::ScopedInteraction scoped_{ui_};
};

// Lists just the window extent and origin records, in recorded order, so a comparison also checks
// that the extent comes before the origin. Each entry reads name, x, y.
std::vector<std::string> mappingOf(int32_t hmf) {
    std::vector<std::string> out;
    for (const auto& c : gdi::EnumMetaFile(hmf)) {
        const std::string n = gdi::MetaFunctionName(c.function);
        if (n == "SetWindowExt" || n == "SetWindowOrg")
            out.push_back(n + " " + std::to_string(c.params[0]) + " " + std::to_string(c.params[1]));
    }
    return out;
}

}  // namespace

TEST_F(DrawingExport, StateIsSharedByEveryInstance) {
    ClsKalGraphic a, b;
    a.TargetDevice_hDC = 1234;
    a.FontFaceName = "Arial";
    EXPECT_EQ(b.TargetDevice_hDC, 1234);
    EXPECT_EQ(ClsKalGraphic::FontFaceName, "Arial");
    // Put back to 0 because the static value would otherwise reach the following tests.
    ClsKalGraphic::TargetDevice_hDC = 0;
}

TEST_F(DrawingExport, TextWidthScalesWithTheHeight) {
    EXPECT_EQ(ClsKalGraphic::GetTextWidth("", 10), 0.0f);
    const float w10 = ClsKalGraphic::GetTextWidth("Slab", 10, "Arial");
    EXPECT_GT(w10, 5);
    EXPECT_LT(w10, 40);
    EXPECT_NEAR(ClsKalGraphic::GetTextWidth("Slab", 20, "Arial"), 2 * w10, 1e-3);
    // A height argument of 0 falls back on FontHeight, so with 10 stored the width must equal the
    // one measured at 10.
    ClsKalGraphic::FontHeight = 10;
    EXPECT_NEAR(ClsKalGraphic::GetTextWidth("Slab", 0, "Arial"), w10, 1e-3);
    ClsKalGraphic::FontHeight = 0;
}

// The flag decides whether anything is deleted: false leaves objects and lists alone, true deletes
// the objects and resets the flag, so a second call does nothing until it is set again.
TEST_F(DrawingExport, BrushesAndPensOfADrawingStepAreDeleted) {
    std::vector<int32_t> brushes{gdi::CreateSolidBrush(0), gdi::CreateSolidBrush(1)};
    std::vector<int32_t> pens{gdi::CreatePen(0, 0, 0)};
    bool flag = false;
    ClsKalGraphic::DelPaintAndPenobject(flag, brushes, pens);
    EXPECT_EQ(brushes.size(), 2u);
    EXPECT_EQ(gdi::GetObjectType(pens[0]), gdi::OBJ_PEN);
    flag = true;
    ClsKalGraphic::DelPaintAndPenobject(flag, brushes, pens);
    EXPECT_FALSE(flag);
    EXPECT_TRUE(brushes.empty());
    // Unlike the brush list, the pen list keeps its entry after the deletion. The handle in it is
    // dead, which is why its object type is 0.
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(gdi::GetObjectType(pens[0]), 0);
    flag = true;  // empty lists: nothing to delete, no fault
    ClsKalGraphic::DelPaintAndPenobject(flag, brushes, pens);
    EXPECT_FALSE(flag);
}

TEST_F(DrawingExport, ScrollBarValuesStayInRange) {
    QWidget w;
    auto* h = new QScrollBar(Qt::Horizontal, &w);
    h->setObjectName("HSbgrh");
    auto* v = new QScrollBar(Qt::Vertical, &w);
    v->setObjectName("VSbgrh");
    h->setRange(0, 100);
    v->setRange(-50, 50);
    int16_t init = 5;
    // Both values lie outside their bars' ranges: 150 ends at the maximum 100, -80 at the minimum
    // -50. The caller's hv must still be 150 afterwards, so the limit is not written back.
    int32_t hv = 150, vv = -80;
    ClsKalGraphic::SetVertAndHorzScrollBarValus(h, v, init, hv, vv);
    EXPECT_EQ(h->value(), 100);
    EXPECT_EQ(v->value(), -50);
    EXPECT_EQ(init, 5);
    EXPECT_EQ(hv, 150);
    ClsKalGraphic::SetVertAndHorzScrollBar(h, v, init);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 0);
    w.resize(300, 200);
    ClsKalGraphic::SetScrollPosition(&w);
    // Positions follow the parent's frame width. With a frame 300 wide, the horizontal bar is 276
    // wide and the vertical bar starts at 274.
    EXPECT_EQ(h->geometry().width(), w.frameGeometry().width() - 24);
    EXPECT_EQ(v->geometry().left(), w.frameGeometry().width() - 26);
    QWidget bare;
    ClsKalGraphic::SetScrollPosition(&bare);  // no bars: reported, nothing thrown
    EXPECT_EQ(ui_.messages().size(), 1u);
}

TEST_F(DrawingExport, ExportToAChosenWmfFile) {
    QTemporaryDir dir;
    const std::string proposed = dir.filePath("Plan.WMF").toStdString();
    std::string seenDir, seenName;
    // The hook receives the proposed folder and name, and puts the chosen path in its reference
    // argument. Returning false goes on with the export, true cancels it.
    InstanGraphic::SaveFileHook = [&](QWidget*, std::string& path, const std::string& d, const std::string& n) {
        seenDir = d, seenName = n;
        path = dir.filePath("chosen.wmf").toStdString();
        return false;
    };
    int32_t target = 0;
    CopyWMFile(proposed, target, 2000, -1500, 10, 20, picture_, nullptr);
    // The proposed path is split for the dialog: the folder keeps its closing slash and the name
    // loses its extension, so "Plan.WMF" arrives as "Plan".
    EXPECT_EQ(seenDir, dir.path().toStdString() + "/");
    EXPECT_EQ(seenName, "Plan");
    EXPECT_NE(target, 0);
    EXPECT_EQ(gdi::GetObjectType(target), 0);  // the export's recording is closed
    const int32_t back = gdi::GetMetaFile(dir.filePath("chosen.wmf").toStdString());
    ASSERT_NE(back, 0);
    // Extents (cx, -cy); origin y = cy + sign(cy) * orgY = -1500 - 20.
    EXPECT_EQ(mappingOf(back), (std::vector<std::string>{"SetWindowExt 2000 1500", "SetWindowOrg 10 -1520"}));
    // Two mapping records plus the picture's MoveTo and LineTo make four, so the drawing itself
    // was copied as well.
    EXPECT_GE(gdi::EnumMetaFile(back).size(), 4u);
    gdi::DeleteMetaFile(back);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(gdi::GetObjectType(picture_), gdi::OBJ_METAFILE);  // the caller's picture stays
}

TEST_F(DrawingExport, CancelledExportWritesNothing) {
    QTemporaryDir dir;
    InstanGraphic::SaveFileHook = [](QWidget*, std::string&, const std::string&, const std::string&) { return true; };
    int32_t target = 0;
    CopyWMFile(dir.filePath("Plan.WMF").toStdString(), target, 2000, 1500, 0, 0, picture_, nullptr);
    EXPECT_FALSE(QFile::exists(dir.filePath("Plan.WMF")));
    // A cancelled export leaves the caller's target as it was.
    EXPECT_EQ(target, 0);
}

TEST_F(DrawingExport, ExportFailuresAreReported) {
    QTemporaryDir dir;
    InstanGraphic::SaveFileHook = [&](QWidget*, std::string& path, const std::string&, const std::string&) {
        path = dir.filePath("no/such/folder/x.wmf").toStdString();
        return false;
    };
    int32_t target = 0;
    CopyWMFile("x.WMF", target, 2000, 1500, 0, 0, picture_, nullptr);
    ASSERT_EQ(ui_.messages().size(), 1u);
    // Without this the message of the failed write would be counted again and the next check would
    // find two.
    ui_.clear();
    CopyWMFile("", target, 2000, 0, 0, 0, picture_, nullptr);  // zero height: division by zero
    ASSERT_EQ(ui_.messages().size(), 1u);
}

TEST_F(DrawingExport, CopyToTheClipboard) {
    // Emptied first so that the format checks below cannot be met by earlier contents.
    QApplication::clipboard()->clear();
    int32_t target = 0;
    CopyWMFile("", target, 2000, 1000, 0, 0, picture_, nullptr);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasImage());
    EXPECT_TRUE(mime->hasFormat("image/x-wmf"));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "نسخ");
    EXPECT_EQ(ui_.messages()[0].text, "هذه الصفحة تم نسخها على هيئة ملف تعريف للحافظة!");
    // The clipboard step from a WMF file.
    QTemporaryDir dir;
    std::string path = dir.filePath("p.wmf").toStdString();
    ASSERT_TRUE(gdi::WriteMetaFile(picture_, path));
    std::string title = "Graphic";
    // The title is passed by reference and doubles as the sign of success: it is replaced after a
    // copy, while a missing file leaves it alone.
    InstanGraphic().SetMetaToClp(path, 2000, 1000, title);
    EXPECT_EQ(title, "نسخ");
    std::string missing = dir.filePath("none.wmf").toStdString();
    std::string title2 = "x";
    InstanGraphic().SetMetaToClp(missing, 2000, 1000, title2);  // silently nothing
    EXPECT_EQ(title2, "x");
}

TEST_F(DrawingExport, TemporaryNamesAndShortPaths) {
    InstanGraphic g;
    std::string name;
    // With number 0 the method picks a free name and creates the file, so the test has to remove
    // it.
    ASSERT_TRUE(g.GetTempFilename("VOR", 0, name));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(name)));
    EXPECT_NE(name.find("/VOR"), std::string::npos);
    EXPECT_EQ(g.GetShortPathName(name), name);
    QFile::remove(QString::fromStdString(name));
    // The same name was accepted while the file existed; once it is removed, the call throws.
    EXPECT_THROW(g.GetShortPathName(name), plat::VbError);
    std::string fixed;
    ASSERT_TRUE(g.GetTempFilename("VORNA", 0x1A, fixed));
    // The prefix is cut to three letters and the number written in hexadecimal: "VORNA" and 0x1A
    // give "VOR1A.TMP", ten characters with the slash.
    EXPECT_EQ(fixed.substr(fixed.size() - 10), "/VOR1A.TMP");
}
