// The drawing-parameter and legend dialogs: shown values in the display units, the
// refused entries, what OK and Save store, and the settings files they write read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "boring/dialogs/page_dialog_models.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "platform/core/interaction.h"

using namespace vornaboring;

namespace {

class PageDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("page_dialogs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        folder_ = dir_.string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string fileText(const char* name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
    std::filesystem::path dir_;
    std::string folder_;
};

TEST_F(PageDialogs, IntervalInTheLengthUnitAndItsLimits) {
    // Centimetres: 2 m shows as 200.00, a typed 150 is stored as 1.5 m.
    FrmPlotParModel m(ProgramMode::ViewMode, 100, "0.00", folder_);
    DrawingParameters p;
    m.Load(p);
    EXPECT_EQ(m.txtDy.text(), "200.00");
    EXPECT_TRUE(m.chkColourBoringLayer && m.chkSettingSoilColor && m.chkDisplayC_Fhi);
    EXPECT_FALSE(m.chkRand || m.ChkFoundDraw || m.ChkDrawAxis);
    m.txtDy.setText("150");
    ASSERT_TRUE(m.Ok(p));
    EXPECT_FLOAT_EQ(p.MeasuringBarInterval, 1.5f);
    EXPECT_TRUE(ClsKalder::chooseControl);
    // Metres: 0.004 refused with a message and nothing stored, 0.005 taken.
    FrmPlotParModel metres(ProgramMode::ViewMode, 1, "0.00", folder_);
    metres.Load(p);
    metres.txtDy.setText("0.004");
    ui_.clear();
    EXPECT_FALSE(metres.Ok(p));
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_FLOAT_EQ(p.MeasuringBarInterval, 1.5f);
    metres.txtDy.setText("0.005");
    EXPECT_TRUE(metres.Ok(p));
    EXPECT_FLOAT_EQ(p.MeasuringBarInterval, 0.005f);
    // Up and down arrows: +1, and -1 only above 1.
    metres.txtDy.setText("1.5");
    metres.DownClick();
    EXPECT_EQ(metres.txtDy.text(), "0.5");
    metres.DownClick();
    EXPECT_EQ(metres.txtDy.text(), "0.5");
    metres.UpClick();
    EXPECT_EQ(metres.txtDy.text(), "1.5");
}

TEST_F(PageDialogs, EditModeKeepsTheHiddenFieldsAndSaveWritesTheFile) {
    DrawingParameters p;
    p.SheetWithMargins = true;  // hidden in edit mode
    p.ColourLimitDepth = false;
    FrmPlotParModel m(ProgramMode::EditMode, 1, "0.00", folder_);
    EXPECT_TRUE(m.BoringSectionOnly());
    m.Load(p);
    m.chkRand = false;
    m.ChkLimitDepthColor = true;
    m.chkVerDarst = true;
    m.chkSettingSoilColor = false;
    ASSERT_TRUE(m.Ok(p));
    EXPECT_TRUE(p.SheetWithMargins);
    EXPECT_FALSE(p.ColourLimitDepth);
    EXPECT_TRUE(p.SimplifiedProfiles);
    EXPECT_EQ(p.SoilColoursDIN4023, 0.0f);
    ASSERT_TRUE(m.Save(p));
    EXPECT_EQ(std::filesystem::file_size(dir_ / "PLOTPAR.BOR"), 10u * 128 + 2);
    // The start-up reader gives back what was saved (edit mode switches its three off).
    const DrawingParameters back = ReadPlotParameters(folder_, ProgramMode::ViewMode);
    EXPECT_EQ(back, p);
    // Save then Cancel: the saved values stay, no redraw.
    m.Cancel();
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_EQ(ReadPlotParameters(folder_, ProgramMode::ViewMode), p);
}

// Edit mode draws without the sheet frame, the foundation and the measuring
// bar; its Save keeps them in the file as they were for the view mode.
TEST_F(PageDialogs, EditModeSaveKeepsTheFilesFieldsOfTheHiddenFrames) {
    DrawingParameters onFile;
    onFile.SheetWithMargins = onFile.DrawFoundation = onFile.DrawMeasuringBar = true;
    onFile.ColourFoundation = false;
    onFile.MeasuringBarInterval = 2.375f;
    ASSERT_TRUE(WritePlotParameters(folder_, onFile));
    const std::string bytes = fileText("PLOTPAR.BOR");
    DrawingParameters file = ReadPlotParameters(folder_, ProgramMode::ViewMode);
    ASSERT_EQ(file, onFile);
    DrawingParameters p = PlotParametersForMode(file, ProgramMode::EditMode);
    EXPECT_FALSE(p.SheetWithMargins || p.DrawFoundation || p.DrawMeasuringBar);
    FrmPlotParModel m(ProgramMode::EditMode, 3.2808399, "0", folder_, &file);
    m.Load(p);
    ASSERT_TRUE(m.Save(p));
    EXPECT_EQ(fileText("PLOTPAR.BOR"), bytes) << "saved without an edit";
    EXPECT_FALSE(p.SheetWithMargins || p.DrawFoundation || p.DrawMeasuringBar) << "still drawn without them";
    // a change of a shown box reaches the file, the hidden fields stay
    m.chkVerDarst = true;
    ASSERT_TRUE(m.Save(p));
    DrawingParameters expected = onFile;
    expected.SimplifiedProfiles = true;
    EXPECT_EQ(ReadPlotParameters(folder_, ProgramMode::ViewMode), expected);
    EXPECT_EQ(file, expected);
}

TEST_F(PageDialogs, SaveIntoAFolderThatCannotBeWrittenIsReported) {
    DrawingParameters p;
    FrmPlotParModel m(ProgramMode::ViewMode, 1, "0.00", folder_ + "missing/");
    m.Load(p);
    ui_.clear();
    EXPECT_FALSE(m.Save(p));
    EXPECT_EQ(ui_.messages().size(), 1u);
    LegendSettings l = DefaultLegendSettings();
    int16_t start = 1;
    FrmLegendModel lm(1, "0.00", folder_ + "missing/");
    lm.Load(l, start);
    ui_.clear();
    EXPECT_FALSE(lm.Save(l));
    EXPECT_EQ(ui_.messages().size(), 1u);
}

TEST_F(PageDialogs, LegendEntriesInTheSmallUnitSwitchingAndSave) {
    // Millimetres: 3 cm shows as 30.00; a typed 45 is stored as 4.5 cm.
    LegendSettings l = DefaultLegendSettings();
    int16_t start = 2;
    FrmLegendModel m(10, "0.00", folder_);
    m.Load(l, start);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(m.CurrentEntry, 2);  // opened on the boring-section key
    EXPECT_EQ(m.txtHeight.text(), "10.00");
    m.Choose(1);
    EXPECT_EQ(m.txtHeight.text(), "30.00");
    EXPECT_EQ(m.txtWidth.text(), "115.00");
    m.txtHeight.setText("45");
    m.StoreText(0);
    m.ShownChanged(false);
    // Entry 2 and back: the edits of entry 1 are kept.
    m.Choose(2);
    m.txtWidth.setText("0");  // a size of 0 is accepted
    m.StoreText(1);
    m.Choose(1);
    EXPECT_EQ(m.txtHeight.text(), "45.00");
    EXPECT_FALSE(m.ChkLegend);
    ASSERT_TRUE(m.Save(l));
    EXPECT_EQ(l[0], (LegendBox{4.5f, 11.5f, false}));
    EXPECT_EQ(l[1], (LegendBox{1.0f, 0.0f, true}));
    EXPECT_EQ(fileText("LEGENDE.BOR"), "4.5,11.5,#FALSE#\r\n1,0,#TRUE#\r\n");
    EXPECT_EQ(ReadLegendSettings(folder_, ProgramMode::ViewMode), l);
    // A negative size is refused and nothing is stored.
    m.txtHeight.setText("-1");
    ui_.clear();
    LegendSettings before = l;
    EXPECT_FALSE(m.Ok(l));
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(l, before);
    // An empty box is a size of 0, no refusal.
    m.Choose(1);
    m.txtHeight.setText("");
    m.txtWidth.setText("  ");
    ui_.clear();
    ASSERT_TRUE(m.Ok(l));
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(l[0].KeyHeight, 0.0f);
    EXPECT_EQ(l[0].KeyWidth, 0.0f);
    m.Choose(2);
    m.txtHeight.setText("");
    EXPECT_TRUE(m.StoreText(0));
    ASSERT_TRUE(m.Save(l));
    EXPECT_EQ(l[1].KeyHeight, 0.0f);
    EXPECT_EQ(ReadLegendSettings(folder_, ProgramMode::ViewMode), l);
    // The defaults written give the lines of the shipped file.
    LegendSettings d = DefaultLegendSettings();
    ASSERT_TRUE(WriteLegendSettings(folder_, d));
    EXPECT_EQ(fileText("LEGENDE.BOR"), "3,11.5,#TRUE#\r\n1,1,#TRUE#\r\n");
}

// The scale dialog shows the scale drawn: every n / 1000 kept as a Single
// opens as n, never n - 1 (1:105 is not "104").
TEST_F(PageDialogs, ScaleDialogShowsTheScaleDrawnForEveryScale) {
    std::vector<std::string> wrong;
    for (int n = 1; n <= 5000; ++n) {
        FrmScaleModel m;
        m.Load(static_cast<float>(n) / 1000.0f);
        if (m.txtScale.text() != std::to_string(n)) wrong.push_back(std::to_string(n) + " -> " + m.txtScale.text());
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " scales, first " << wrong.front();
    // OK without an edit keeps the scale exactly
    FrmScaleModel m;
    m.Load(0.105f);
    PageGeometry page;
    float scale = 0.105f;
    ASSERT_TRUE(m.Ok(page, scale));
    EXPECT_EQ(scale, 0.105f);
}

TEST_F(PageDialogs, ScaleDialogPresetsArrowsLimitsAndRescaledPage) {
    FrmScaleModel m;
    m.Load(0.05f);
    EXPECT_EQ(m.txtScale.text(), "50");
    EXPECT_EQ(m.Option, 5);
    EXPECT_FALSE(m.InputChanged);
    m.ChoosePreset(2);
    EXPECT_EQ(m.txtScale.text(), "125");
    // Down at 10 gives 0, which OK refuses; at 9 only a beep.
    m.txtScale.setText("10");
    EXPECT_TRUE(m.DownClick());
    EXPECT_EQ(m.txtScale.text(), "0");
    EXPECT_FALSE(m.DownClick());
    PageGeometry page;
    page.PageLeft = -1, page.PageRight = 4, page.PageBottom = -6, page.PageTop = 1;
    float scale = 0.05f;
    ui_.clear();
    EXPECT_FALSE(m.Ok(page, scale));
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(scale, 0.05f);
    m.txtScale.setText("");  // empty: no value, refused
    EXPECT_FALSE(m.Ok(page, scale));
    // 47.5 passes and is used as 48 (halves to even); the page grows by 48 / 50.
    m.txtScale.setText("47.5");
    ASSERT_TRUE(m.Ok(page, scale));
    EXPECT_FLOAT_EQ(scale, 0.048f);
    EXPECT_FLOAT_EQ(page.PageRight, 4 * 0.96f);
    EXPECT_FLOAT_EQ(page.PageBottom, -6 * 0.96f);
    EXPECT_FLOAT_EQ(PELORAGraphicClass::AdjustmentFactor(), 0.05f / 0.048f);
    EXPECT_TRUE(ClsKalder::chooseControl);
    // Up has no limit; Cancel leaves the data unmarked.
    m.UpClick();
    EXPECT_EQ(m.txtScale.text(), "58");
    m.Cancel();
    EXPECT_FALSE(m.InputChanged);
    EXPECT_FALSE(ClsKalder::chooseControl);
}

// The unit systems and number formats the settings offer (a length and a
// small length factor, the number format of the dialogs).
struct Shown {
    const char* name;
    double length, small;
    const char* format;
};
const Shown kShown[] = {{"SI 0.00", 1, 1, "0.00"}, {"ft/in 0.00", 3.2808399, 0.39370079, "0.00"},
                        {"SI 0", 1, 1, "0"}, {"ft/in 0", 3.2808399, 0.39370079, "0"}};

// OK and Save without an edit store every size as it came, whatever the
// format rounds it to on the screen; the scale stays as it is.
TEST_F(PageDialogs, UntouchedBoxesKeepTheirValuesInEveryUnitAndFormat) {
    for (const Shown& shown : kShown) {
        for (float v : {0.875f, 12.345f, 1234.5f, 2.375f}) {
            SCOPED_TRACE(std::string(shown.name) + " " + std::to_string(v));
            for (ProgramMode mode : {ProgramMode::ViewMode, ProgramMode::EditMode}) {
                DrawingParameters p;
                p.MeasuringBarInterval = v;
                const DrawingParameters before = p;
                FrmPlotParModel m(mode, shown.length, shown.format, folder_);
                m.Load(p);
                ASSERT_TRUE(m.Ok(p));
                EXPECT_EQ(p, before);
                ASSERT_TRUE(m.Save(p));
                EXPECT_EQ(ReadPlotParameters(folder_, ProgramMode::ViewMode).MeasuringBarInterval, v);
            }
            LegendSettings l{LegendBox{v, 2 * v, true}, LegendBox{v / 4, 0.875f, false}};
            const LegendSettings before = l;
            int16_t start = 2;
            FrmLegendModel m(shown.small, shown.format, folder_);
            m.Load(l, start);
            m.Choose(1);  // both entries shown in turn
            ASSERT_TRUE(m.Save(l));
            EXPECT_EQ(l, before);
            EXPECT_EQ(ReadLegendSettings(folder_, ProgramMode::ViewMode), before);
            ASSERT_TRUE(m.Ok(l));
            EXPECT_EQ(l, before);
        }
    }
    // the automatic scale 1:53.7 shows as the nearest whole scale, 54, and stays 1:53.7
    FrmScaleModel m;
    m.Load(0.0537f);
    EXPECT_EQ(m.txtScale.text(), "54");
    PageGeometry page;
    page.PageRight = 4, page.PageBottom = -6;
    const PageGeometry before = page;
    float scale = 0.0537f;
    ASSERT_TRUE(m.Ok(page, scale));
    EXPECT_EQ(scale, 0.0537f);
    EXPECT_EQ(page.PageRight, before.PageRight);
    EXPECT_EQ(page.PageBottom, before.PageBottom);
    EXPECT_TRUE(ClsKalder::chooseControl);
}

// A typed size with more digits than the format shows is stored as typed,
// converted from the unit shown; the legend keeps it across a change of entry
// and the arrows count from it.
TEST_F(PageDialogs, TypedValuesAreStoredAsTypedInEveryUnitAndFormat) {
    for (const Shown& shown : kShown) {
        for (const char* typed : {"0.875", "12.345", "1234.5"}) {
            SCOPED_TRACE(std::string(shown.name) + " " + typed);
            const double t = std::stod(typed);
            DrawingParameters p;
            FrmPlotParModel m(ProgramMode::ViewMode, shown.length, shown.format, folder_);
            m.Load(p);
            m.txtDy.setText(typed);
            ASSERT_TRUE(m.Save(p));
            EXPECT_EQ(p.MeasuringBarInterval, static_cast<float>(t / shown.length));
            EXPECT_EQ(ReadPlotParameters(folder_, ProgramMode::ViewMode).MeasuringBarInterval,
                      static_cast<float>(t / shown.length));

            LegendSettings l = DefaultLegendSettings();
            int16_t start = 1;
            FrmLegendModel lm(shown.small, shown.format, folder_);
            lm.Load(l, start);
            lm.txtHeight.setText(typed);
            lm.StoreText(0);
            lm.Choose(2);
            lm.txtWidth.setText(typed);
            lm.StoreText(1);
            lm.Choose(1);
            ASSERT_TRUE(lm.Save(l));
            EXPECT_EQ(l[0].KeyHeight, static_cast<float>(t / shown.small));
            EXPECT_EQ(l[0].KeyWidth, 11.5f);
            EXPECT_EQ(l[1].KeyWidth, static_cast<float>(t / shown.small));
            EXPECT_EQ(ReadLegendSettings(folder_, ProgramMode::ViewMode), l);
        }
        // the arrows step from the value, not from its rounded text: 0.875 + 1
        DrawingParameters p;
        p.MeasuringBarInterval = static_cast<float>(0.875 / shown.length);
        FrmPlotParModel m(ProgramMode::ViewMode, shown.length, shown.format, folder_);
        m.Load(p);
        m.UpClick();
        EXPECT_EQ(m.txtDy.text(), "1.875");
        LegendSettings l{LegendBox{static_cast<float>(2.875 / shown.small), 1, true}, LegendBox{1, 1, true}};
        int16_t start = 1;
        FrmLegendModel lm(shown.small, shown.format, folder_);
        lm.Load(l, start);
        lm.DownClick(0);
        EXPECT_EQ(lm.txtHeight.text(), " 1.875");
    }
}

kalfiles::BoringData threeBorings() {
    kalfiles::BoringData d;
    for (const char* name : {"B1", " B2", "B3"}) {
        kalfiles::Boring b;
        b.BoringName = name;
        d.Borings.push_back(b);
    }
    return d;
}

TEST_F(PageDialogs, BoringGroupWithAndWithoutLimitDepths) {
    std::vector<int16_t> chosen;
    std::vector<int32_t> kinds;
    FrmGroupBoringModel plain;
    ASSERT_TRUE(plain.Fill(threeBorings(), LimitDepthResults{}, chosen, kinds));
    EXPECT_EQ(plain.Available.size(), 3u);
    EXPECT_FALSE(plain.WithKinds());
    // No group yet: boring 1 is chosen; Cancel keeps that group.
    EXPECT_EQ(chosen, (std::vector<int16_t>{1}));
    ASSERT_EQ(plain.Chosen.size(), 1u);
    EXPECT_FALSE(plain.DeleteEnabled());
    plain.Cancel();
    EXPECT_EQ(chosen, (std::vector<int16_t>{1}));

    // Borings 1 and 3 with limit depths: five available rows; boring 1 twice, once per kind.
    LimitDepthResults limit;
    limit.LimitDepthCount = 2;
    limit.LimitDepthBorings = {1, 3};
    FrmGroupBoringModel m;
    ASSERT_TRUE(m.Fill(threeBorings(), limit, chosen, kinds));
    ASSERT_EQ(m.Available.size(), 5u);
    EXPECT_EQ(m.Available[1], (FrmGroupBoringModel::Row{2, "B2", "قطاع"}));  // leading blank removed
    EXPECT_EQ(m.Available[3], (FrmGroupBoringModel::Row{1, "B1", "العمق الفعال"}));
    m.Insert(1, 5);  // row 1 is chosen already
    ASSERT_EQ(m.Chosen.size(), 5u);
    EXPECT_EQ(m.Chosen[1].Boring, 2);
    EXPECT_EQ(m.Chosen[3], (FrmGroupBoringModel::Row{1, "B1", "العمق الفعال"}));
    m.Insert(4, 4);
    EXPECT_EQ(m.Chosen.size(), 5u);
    // Delete asks; No keeps the row, Yes removes it.
    ui_.expect(plat::vbNo);
    EXPECT_FALSE(m.Delete(2));
    ui_.expect(plat::vbYes);
    EXPECT_TRUE(m.Delete(2));
    EXPECT_EQ(ui_.messages().back().text, "هل تريد بالتأكيد حذف الجسة رقم 2؟");
    ASSERT_EQ(m.Chosen.size(), 4u);
    EXPECT_EQ(m.Chosen[1].Boring, 3);
    ASSERT_TRUE(m.Ok(chosen, kinds));
    EXPECT_EQ(chosen, (std::vector<int16_t>{1, 3, 1, 3}));
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 0, 1, 1}));
    // New then OK: at least one boring.
    m.New();
    ui_.clear();
    EXPECT_FALSE(m.Ok(chosen, kinds));
    EXPECT_EQ(ui_.messages().back().text, "يتطلب جسة واحدة على الأقل.");
    EXPECT_EQ(chosen.size(), 4u);
    // A chosen boring that no longer exists: reported, the dialog closes.
    std::vector<int16_t> stale{7};
    std::vector<int32_t> staleKinds{0};
    ui_.clear();
    EXPECT_FALSE(m.Fill(threeBorings(), limit, stale, staleKinds));
    EXPECT_EQ(ui_.messages().size(), 1u);
}

}  // namespace

// Every box of the page dialogs refuses a text that is no value before it
// is stored (an empty legend size is a size of 0, tested above): the legend
// sizes when the box is left and at OK, the measuring
// bar's interval and the scale at OK; the stored values stay as they were,
// and the arrows never count from a text that is no number.
TEST_F(PageDialogs, EveryBoxRefusesABadEntryBeforeStoring) {
    const char* const bad[] = {"", "abc", "12a", "1,5", "1e400", "-"};
    for (const char* entry : bad) {
        SCOPED_TRACE(std::string("'") + entry + "'");
        // legend: left with the bad text, then OK
        const bool legendRefuses = std::string(entry) != "";
        LegendSettings l;
        l[0] = {3, 11.5f, true};
        l[1] = {1, 1, true};
        const LegendSettings before = l;
        int16_t start = 1;
        FrmLegendModel legend(1, "0.00", folder_);
        legend.Load(l, start);
        legend.txtHeight.setText(entry);
        ui_.clear();
        if (legendRefuses) {
            EXPECT_FALSE(legend.StoreText(0));
            EXPECT_EQ(ui_.messages().size(), 1u);
            legend.UpClick(0);
            EXPECT_EQ(legend.txtHeight.text(), entry) << "the arrow counted from no number";
            ui_.clear();
            EXPECT_FALSE(legend.Ok(l));
            EXPECT_EQ(ui_.messages().size(), 1u);
            EXPECT_EQ(l, before);
        }
        // drawing parameters: the interval (checked where the mode offers it)
        DrawingParameters p;
        p.MeasuringBarInterval = 2;
        const DrawingParameters pBefore = p;
        FrmPlotParModel plot(ProgramMode::ViewMode, 1, "0.00", folder_, nullptr);
        plot.Load(p);
        plot.txtDy.setText(entry);
        plot.UpClick();
        EXPECT_EQ(plot.txtDy.text(), entry);
        ui_.clear();
        EXPECT_FALSE(plot.Ok(p));
        EXPECT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(p, pBefore);
        // scale
        FrmScaleModel scale;
        scale.Load(0.1f);
        scale.txtScale.setText(entry);
        scale.UpClick();
        EXPECT_EQ(scale.txtScale.text(), entry);
        PageGeometry page;
        float s = 0.1f;
        ui_.clear();
        EXPECT_FALSE(scale.Ok(page, s));
        EXPECT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(s, 0.1f);
    }
}
