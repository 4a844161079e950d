// The section range dialog driven by code: typed values, a refused entry, the
// mouse button, and a picture of the dialog with its net preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "section_range/gui/frm_section_rang.h"

using namespace section_range;

namespace {

SectionRangeArgs gridArgs(const std::string& caption, const std::string& dir) {
    SectionRangeArgs a;
    a.FormCaption = caption;
    a.direction = dir;
    // 4 x 2 elements of 2 m.
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 4; ++i) a.XGriD.push_back(2.0f * i), a.YGriD.push_back(2.0f * j);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            const int n0 = j * 5 + i + 1;
            e.Node[1] = n0, e.Node[2] = n0 + 1, e.Node[3] = n0 + 6, e.Node[4] = n0 + 5;
            a.FElement.push_back(e);
            a.ElementExist.push_back(static_cast<int32_t>(a.FElement.size()) - 1);
        }
    a.NEExist = 8;
    a.Xpt_x1 = 0, a.Ypt_x1 = 1, a.Xpt_x2 = 8, a.Ypt_x2 = 3;
    return a;
}

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

class RangeDialog : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        plat::setInteraction(&ui_);
        installSectionRangeDialog();
    }
    void TearDown() override {
        FrmSectionRang::OnShow = nullptr;
        ClsSectionLib::DialogHook = nullptr;
        plat::setInteraction(nullptr);
    }
    plat::ScriptedInteraction ui_;
};

}  // namespace

TEST_F(RangeDialog, TypedValuesReachTheCaller) {
    FrmSectionRang::OnShow = [](FrmSectionRang& d) {
        d.setText(0, "1.5");
        d.setText(2, "0,5");  // a comma as separator too
        d.setText(3, "7");
        d.clickOK();
    };
    SectionRangeArgs a = gridArgs(ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س");
    ClsSectionLib lib;
    EXPECT_FALSE(lib.ShowSectionRang(a));
    EXPECT_FLOAT_EQ(a.Ypt1, 1.5f);
    EXPECT_FLOAT_EQ(a.Ypt2, 1.5f);
    EXPECT_FLOAT_EQ(a.Xpt1, 0.5f);
    EXPECT_FLOAT_EQ(a.Xpt2, 7);
}

TEST_F(RangeDialog, ARefusedEntryKeepsTheDialogOpen) {
    int attempts = 0;
    size_t whileTyping = 0;
    FrmSectionRang::OnShow = [&](FrmSectionRang& d) {
        d.setPreviewShown(true);
        d.setText(2, "abc");  // the preview's redraw checks the boxes as they are typed
        whileTyping = ui_.messages().size();
        d.clickOK();  // refused: a message, the dialog stays
        ++attempts;
        EXPECT_EQ(d.outcome(), 0);
        d.setText(2, "2");
        d.clickOK();
    };
    SectionRangeArgs a = gridArgs(ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", "س"}), "س");
    ClsSectionLib lib;
    EXPECT_FALSE(lib.ShowSectionRang(a));
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(whileTyping, 1u);
    ASSERT_EQ(ui_.messages().size(), 2u) << "one while typing, one for OK";
    EXPECT_FLOAT_EQ(a.Xpt1, 2);
}

TEST_F(RangeDialog, MouseButtonAndPicture) {
    FrmSectionRang::OnShow = [](FrmSectionRang& d) {
        d.setPreviewShown(true);
        d.resize(d.sizeHint());
        const QString dir = qEnvironmentVariable("VORNA_SCREENSHOTS");
        if (!dir.isEmpty()) d.grab().save(QDir(dir).filePath("section_range_dialog.png"));
        d.clickByMouse();
    };
    SectionRangeArgs a = gridArgs(ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", "س"}), "س");
    a.ByMouse = true;
    ClsSectionLib lib;
    EXPECT_FALSE(lib.ShowSectionRang(a));
    EXPECT_TRUE(a.ByMouse);
}

