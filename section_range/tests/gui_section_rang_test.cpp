// The section range dialog driven by code: typed values, a refused entry, the
// mouse button, a picture of the dialog, and the net preview's recorded lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <cmath>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"
#include "section_range/gui/frm_section_rang.h"
#include "section_range/tests/record_lines.h"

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
        d.setText(2, "0.5");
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
        d.setText(2, "abc");  // the preview's redraw leaves a box being typed alone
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
    EXPECT_EQ(whileTyping, 0u) << "nothing is judged while it is typed";
    ASSERT_EQ(ui_.messages().size(), 1u) << "one for OK";
    EXPECT_FLOAT_EQ(a.Xpt1, 2);
}

// Typed key by key: a minus, a point or an exponent on its way to a number is
// no error while it is typed; the box is judged when it is left by Tab or
// Enter and on OK, and "-2.5" reaches the caller as -2.5.
TEST_F(RangeDialog, ANumberIsTypedKeyByKey) {
    std::vector<std::string> problems;
    FrmSectionRang::OnShow = [&](FrmSectionRang& d) {
        d.setPreviewShown(true);
        d.activateWindow();
        if (!QTest::qWaitForWindowActive(&d)) problems.push_back("the dialog is not the active window");
        auto* box = qobject_cast<QLineEdit*>(d.box(2));
        for (const char* partial : {"-", "-.", ".", "1e", "1e-", "-2.", "+"}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, partial);
            if (box->text() != partial) problems.push_back(std::string("typed '") + partial + "', box '" + box->text().toStdString() + "'");
            if (!ui_.messages().empty()) problems.push_back(std::string("a message while typing '") + partial + "'");
            ui_.clear();
        }
        // left by Tab with a partial entry: judged once, the focus stays in the box
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "-");
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        if (ui_.messages().size() != 1) problems.push_back("Tab out of '-': " + std::to_string(ui_.messages().size()) + " messages");
        else if (ui_.messages()[0].text.find("'-'") == std::string::npos) problems.push_back("message: " + ui_.messages()[0].text);
        if (QApplication::focusWidget() != box) problems.push_back("the focus left the refused box");
        ui_.clear();
        // Enter with a partial entry: OK refuses it, the focus stays
        box->selectAll();
        QTest::keyClicks(box, "1e");
        QTest::keyClick(box, Qt::Key_Return);
        if (ui_.messages().size() != 1) problems.push_back("Enter on '1e': " + std::to_string(ui_.messages().size()) + " messages");
        if (!d.isVisible()) problems.push_back("Enter closed the dialog");
        if (QApplication::focusWidget() != box) problems.push_back("the focus left the box refused on Enter");
        ui_.clear();
        // OK with a partial entry: refused, the dialog stays
        box->selectAll();
        QTest::keyClicks(box, "-.");
        d.clickOK();
        if (d.outcome() != 0 || ui_.messages().size() != 1) problems.push_back("OK with '-.' was not refused once");
        ui_.clear();
        box->selectAll();
        QTest::keyClicks(box, "-2.5");
        if (box->text() != "-2.5") problems.push_back("typed -2.5, box " + box->text().toStdString());
        QTest::keyClick(box, Qt::Key_Tab);
        if (!ui_.messages().empty()) problems.push_back("a message for -2.5: " + ui_.messages()[0].text);
        d.clickOK();
    };
    SectionRangeArgs a = gridArgs(ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", "س"}), "س");
    ClsSectionLib lib;
    EXPECT_FALSE(lib.ShowSectionRang(a));
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_FLOAT_EQ(a.Xpt1, -2.5f);
    EXPECT_FLOAT_EQ(a.HMinAxis, -2.5f);
}

// Left untouched, every box gives back its coordinate exactly, in any unit
// and format; an edited box the number typed in the unit shown.
TEST_F(RangeDialog, UntouchedBoxesKeepTheirCoordinates) {
    struct Unit {
        double factor;
        const char* symbol;
        const char* format;
    } units[] = {{1, "[m]", "0.00"}, {3.28084, "[قدم]", "0.00"}, {3.28084, "[قدم]", "0"}, {100, "[سم]", "0.0"}};
    for (const Unit& u : units) {
        SCOPED_TRACE(u.symbol + std::string(" ") + u.format);
        std::string shown;
        FrmSectionRang::OnShow = [&](FrmSectionRang& d) {
            shown = qobject_cast<QLineEdit*>(d.box(3))->text().toStdString();
            d.clickOK();
        };
        SectionRangeArgs a = gridArgs(ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", "س"}), "س");
        a.Xpt_x1 = 0.1234567f, a.Ypt_x1 = 1.0004f, a.Xpt_x2 = 7.9999f, a.Ypt_x2 = 3.3333333f;
        a.dblUnit_LengthFactor = u.factor, a.StrUnit_LengthSymb = u.symbol, a.StrFormatDim = u.format;
        ClsSectionLib lib;
        ASSERT_FALSE(lib.ShowSectionRang(a));
        EXPECT_EQ(shown, BasUnits::FormatValue(7.9999f * u.factor, u.format)) << "shown in the unit and format";
        EXPECT_EQ(a.Xpt1, 0.1234567f);
        EXPECT_EQ(a.Ypt1, 1.0004f);
        EXPECT_EQ(a.Xpt2, 7.9999f);
        EXPECT_EQ(a.Ypt2, 3.3333333f);
        // an edited box: the number typed, from the unit shown
        FrmSectionRang::OnShow = [](FrmSectionRang& d) {
            d.setText(3, "5");
            d.clickOK();
        };
        ASSERT_FALSE(lib.ShowSectionRang(a));
        EXPECT_NEAR(a.Xpt2, 5 / u.factor, 1e-6);
        EXPECT_EQ(a.Xpt1, 0.1234567f);
    }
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


namespace {

using rangetest::Segment;

// 4 x 2 elements of 2 m with their side flags and a reference line along
// x = 4 (the right sides of the second column).
SectionRangeArgs flaggedArgs(const std::string& caption, const std::string& dir) {
    SectionRangeArgs a = gridArgs(caption, dir);
    const int32_t outer = static_cast<int32_t>(FElementSideType::OuterSide),
                  inner = static_cast<int32_t>(FElementSideType::InnerSide),
                  repeated = static_cast<int32_t>(FElementSideType::RepeatedSide),
                  reference = static_cast<int32_t>(FElementSideType::BoundarySide);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            FElementType& e = a.FElement[static_cast<size_t>(j * 4 + i + 1)];
            e.Side[1] = j == 0 ? outer : repeated;
            e.Side[2] = i == 3 ? outer : inner | (i == 1 ? reference : 0);
            e.Side[3] = j == 1 ? outer : inner;
            e.Side[4] = i == 0 ? outer : repeated;
        }
    return a;
}

// The dialog's net and section line recorded; the lines per pen kind.
struct Drawn {
    std::vector<Segment> section, border, reference, elements;
};
Drawn record(FrmSectionRang& d) {
    std::vector<rangetest::Pen> selected;
    const std::vector<Segment> lines = rangetest::recordedSegments([&] { d.DrawGrid(); }, &selected);
    // Pens in the order the preview selects them: 7, 6, 8, 5.
    Drawn out;
    if (selected.size() != 4) {
        ADD_FAILURE() << selected.size() << " pens selected";
        return out;
    }
    for (const Segment& s : lines) {
        if (s.selection == 3) out.section.push_back(s);
        else if (s.selection == 1) out.border.push_back(s);
        else if (s.selection == 2) out.reference.push_back(s);
        else if (s.selection == 0) out.elements.push_back(s);
    }
    return out;
}

// Runs f on the dialog when it shows; the dialog is closed afterwards also
// when f stops at a failed assertion.
void drive(std::function<void(FrmSectionRang&)> f) {
    FrmSectionRang::OnShow = [f](FrmSectionRang& d) {
        f(d);
        if (d.isVisible()) d.clickCancel();
    };
}

// Logical units of the preview: metres x 100 x the adjustment factor.
int32_t L(double m) { return static_cast<int32_t>(std::lround(m * 100 * VORNAGraphicClass::AdjustmentFactor())); }
bool at(const Segment& s, double x1, double y1, double x2, double y2) {
    auto near = [](gdi::Point p, double x, double y) { return std::abs(p.x - L(x)) <= 1 && std::abs(p.y - L(y)) <= 1; };
    return near(s.a, x1, y1) && near(s.b, x2, y2);
}

}  // namespace

// A family along y: first and last line at x 1 and 7 from y 0.5 to 3.5, ten
// strokes between them; the border, the elements and the reference line
// each in its pen, the pens the line settings' widths times 5.
TEST_F(RangeDialog, PreviewOfAFamilyAlongYWithReferenceLines) {
    bool ran = false;
    drive([&](FrmSectionRang& d) {
        ran = true;
        d.setPreviewShown(true);
        d.setText(0, "1"), d.setText(1, "7"), d.setText(2, "0.5"), d.setText(3, "3.5");
        const Drawn w = record(d);
        ASSERT_EQ(w.section.size(), 12u);
        EXPECT_TRUE(at(w.section[0], 1, 0.5, 1, 3.5));
        EXPECT_TRUE(at(w.section[1], 7, 0.5, 7, 3.5));
        for (int k = 1; k <= 10; ++k)
            EXPECT_TRUE(at(w.section[static_cast<size_t>(k + 1)], 1, 0.5 + (k - 1) * 0.3, 7, 0.5 + k * 0.3)) << "stroke " << k;
        EXPECT_EQ(w.border.size(), 12u) << "the outer sides";
        ASSERT_EQ(w.reference.size(), 2u);
        EXPECT_TRUE(at(w.reference[0], 4, 0, 4, 2));
        EXPECT_TRUE(at(w.reference[1], 4, 2, 4, 4));
        EXPECT_EQ(w.elements.size(), 8u) << "inner sides that are no reference line";
        const section_range::PreviewLineSettings& s = d.previewLines();
        ASSERT_EQ(s.NetThickness.size(), 4u);
        ASSERT_EQ(s.Thickness.size(), 6u);
        ClsKalGraphic::TargetDevice_hDC = 0;
        d.RefreshPreview();
        EXPECT_EQ(ClsKalGraphic::TargetDevice_hDC, 0) << "the host's target comes back";
    });
    SectionRangeArgs a = flaggedArgs(ClsKalder::ResolveString("أقصى/ أدنى قيم في اتجاه-|1", {"|1", "ص"}), "ص");
    EXPECT_TRUE(ClsSectionLib().ShowSectionRang(a));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ui_.messages().empty());
}

// The section line of each kind from the four boxes, as OK would return them.
TEST_F(RangeDialog, PreviewSectionLineOfEachKind) {
    struct Case {
        std::string caption, dir;
        std::string texts[4];
        std::vector<std::array<double, 4>> lines;
    } cases[] = {
        {ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س", {"3", "9", "1", "7"}, {{1, 3, 7, 3}}},
        {ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "ص"}), "ص", {"5", "9", "0.5", "3"}, {{5, 0.5, 5, 3}}},
        {arbitraryCaption(), "ل", {"1", "0.5", "7", "3.5"}, {{1, 0.5, 7, 3.5}}},
        // Equal range start and end: the ten strokes lie on top of each other.
        {ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", "س"}), "س", {"1", "3", "4", "4"},
         {{4, 1, 4, 1}, {4, 3, 4, 3}, {4, 1, 4, 3}, {4, 1, 4, 3}, {4, 1, 4, 3}, {4, 1, 4, 3}, {4, 1, 4, 3},
          {4, 1, 4, 3}, {4, 1, 4, 3}, {4, 1, 4, 3}, {4, 1, 4, 3}, {4, 1, 4, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        drive([&](FrmSectionRang& d) {
            for (int i = 0; i < 4; ++i) d.setText(i, c.texts[i]);
            const Drawn w = record(d);
            ASSERT_EQ(w.section.size(), c.lines.size());
            for (size_t i = 0; i < c.lines.size(); ++i)
                EXPECT_TRUE(at(w.section[i], c.lines[i][0], c.lines[i][1], c.lines[i][2], c.lines[i][3])) << i;
            EXPECT_EQ(w.border.size(), 12u) << "a net stored without side flags gets them";
            EXPECT_EQ(w.elements.size(), 10u);
        });
        SectionRangeArgs a = gridArgs(c.caption, c.dir);
        EXPECT_TRUE(ClsSectionLib().ShowSectionRang(a));
    }
    EXPECT_TRUE(ui_.messages().empty());
}

// A box that is no number (yet): the net without a section line, and no
// message while the box is being typed; an emptied box stays empty.
TEST_F(RangeDialog, PreviewOfAnInvalidBoxKeepsTheNetAlone) {
    drive([&](FrmSectionRang& d) {
        d.setPreviewShown(false);  // typing draws nothing meanwhile
        d.setText(3, "x1");
        const Drawn w = record(d);
        EXPECT_TRUE(w.section.empty());
        EXPECT_EQ(w.border.size(), 12u);
        d.setText(3, "");
        (void)record(d);
        std::string t[4];
        d.texts(t);
        EXPECT_EQ(t[3], "") << "the box is left as typed";
    });
    SectionRangeArgs a = gridArgs(ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س");
    EXPECT_TRUE(ClsSectionLib().ShowSectionRang(a));
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
}

// Element record 1 not listed: the box starts at node 0, the origin.
TEST_F(RangeDialog, NetBoxStartsAtTheOriginWithoutElementOne) {
    SectionRangeArgs a = gridArgs(ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س");
    for (size_t i = 1; i < a.XGriD.size(); ++i) a.XGriD[i] += 10, a.YGriD[i] += 20;  // x 10..18, y 20..24
    a.ElementExist.erase(a.ElementExist.begin() + 1);
    a.NEExist = 7;
    drive([&](FrmSectionRang& d) {
        const section_range::NetExtentBox& b = d.netExtent();
        // From (0, 0) to (18, 24): XMax = 18 + 1.8, XMin = 0 - 0.1 x 19.8.
        EXPECT_NEAR(b.XMax, 19.8, 1e-4);
        EXPECT_NEAR(b.XMin, -1.98, 1e-4);
        EXPECT_NEAR(b.YMax, 26.4, 1e-4);
        EXPECT_NEAR(b.YMin, -2.64, 1e-4);
        EXPECT_EQ(d.previewWindow().WindowOrgX, L(-1.98));
        EXPECT_EQ(d.previewWindow().WindowExtY, L(26.4 + 2.64));
    });
    EXPECT_TRUE(ClsSectionLib().ShowSectionRang(a));
}

// Without the net at the form: no preview at first whatever was saved, the
// more button still opens it, and nothing is saved.
TEST_F(RangeDialog, WithoutTheNetAtTheFormThePreviewOpensOnRequestOnly) {
    ClsKalder::SavePrivateSetting("VORNA-SectionLib", "Section Rang", "More State", "1");
    drive([&](FrmSectionRang& d) {
        EXPECT_FALSE(d.previewShown());
        d.clickMoreLess();
        EXPECT_TRUE(d.previewShown());
        d.clickMoreLess();
        EXPECT_FALSE(d.previewShown());
    });
    SectionRangeArgs a = gridArgs(ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س");
    a.DrawFENetAtForm = false;
    EXPECT_TRUE(ClsSectionLib().ShowSectionRang(a));
    EXPECT_EQ(ClsKalder::GetPrivateSettingText("VORNA-SectionLib", "Section Rang", "More State", "?"), "1");
}

// The single section: its one box's own Enter step (where the key reaches it)
// redraws and moves on to the range start.
TEST_F(RangeDialog, EnterInTheSingleSectionBoxMovesToTheRangeStart) {
    drive([&](FrmSectionRang& d) {
        d.box(0)->setFocus();
        d.enterInBox(0);
        EXPECT_EQ(d.focusWidget(), d.box(2));
        d.enterInBox(3);
        EXPECT_EQ(d.focusWidget(), d.okButton());
    });
    SectionRangeArgs a = gridArgs(ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س");
    EXPECT_TRUE(ClsSectionLib().ShowSectionRang(a));
}

// OK is the default button: one Enter in any box, typed as the user types
// it, confirms the range with the typed value (every kind, every box shown).
TEST_F(RangeDialog, EnterInAnyBoxPressesOK) {
    const std::string captions[] = {ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}),
                                    ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", "ص"})};
    for (const std::string& caption : captions)
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(caption + " box " + std::to_string(i));
            bool shown = true, closedByEnter = false;
            ui_.clear();
            drive([&](FrmSectionRang& d) {
                auto* box = qobject_cast<QLineEdit*>(d.box(i));
                shown = box && !box->isHidden();
                if (!shown) return d.clickCancel();
                d.activateWindow();
                box->setFocus();
                QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 2000);
                box->selectAll();
                QTest::keyClicks(box, "-2.5");
                QTest::keyClick(box, Qt::Key_Return);
                closedByEnter = !d.isVisible();
                if (!closedByEnter) d.clickCancel();
            });
            SectionRangeArgs a = gridArgs(caption, caption == captions[0] ? "س" : "ص");
            const bool cancelled = ClsSectionLib().ShowSectionRang(a);
            if (!shown) continue;
            EXPECT_FALSE(cancelled) << "confirmed";
            EXPECT_TRUE(closedByEnter) << "one Enter closes the dialog as OK";
            EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
        }
}

// Every box is judged by the common input check: its messages under the box's
// label, the comma refused where the point is the separator, the bounds of
// +-1E+38; an empty box is 0 without a message. No English word in any message.
TEST_F(RangeDialog, EveryBoxTakesTheCommonInputCheck) {
    struct Case {
        const char* text;
        bool taken;
        const char* says;  // a part of the message
    } cases[] = {
        {"abc", false, "'abc' ليس قيمة عددية."},
        {"3,25", false, "'3,25' ليس قيمة عددية."},
        {"-", false, "ليس قيمة عددية."},
        {"1e39", false, "مدخلات المعطيات لا تقع داخل المدى"},
        {"-1e39", false, "مدخلات المعطيات لا تقع داخل المدى"},
        {"inf", false, ""},
        {"1e37", true, ""},
        {"-2.5", true, ""},
        {"", true, ""},
    };
    for (int box = 0; box < 4; ++box) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(box) + " '" + c.text + "'");
            ui_.clear();
            int outcome = -1;
            std::string refusedTitle;
            FrmSectionRang::OnShow = [&](FrmSectionRang& d) {
                d.setPreviewShown(true);  // the preview draws what the boxes hold, or the net alone
                d.setText(box, c.text);
                ui_.clear();
                d.clickOK();
                outcome = d.outcome();
                if (!ui_.messages().empty()) refusedTitle = ui_.messages()[0].title;
                if (d.outcome() == 0) {
                    d.setText(box, "1");
                    d.clickOK();
                }
            };
            SectionRangeArgs a = gridArgs(ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", "س"}), "س");
            ClsSectionLib lib;
            EXPECT_FALSE(lib.ShowSectionRang(a));
            EXPECT_EQ(outcome == 1, c.taken);
            if (c.taken) {
                EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
                continue;
            }
            ASSERT_FALSE(ui_.messages().empty()) << "refused without a message";
            EXPECT_NE(ui_.messages()[0].text.find(c.says), std::string::npos) << ui_.messages()[0].text;
            EXPECT_FALSE(refusedTitle.empty()) << "the box's label is the title";
            for (const plat::MessageRequest& m : ui_.messages()) {
                EXPECT_EQ(m.text.find("Overflow"), std::string::npos) << m.text;
                EXPECT_EQ(m.text.find("القيمة المدخلة ليست رقما"), std::string::npos) << m.text;
            }
        }
    }
}

// Escape presses "By Mouse" while it is shown, and does nothing while it is hidden.
TEST_F(RangeDialog, EscapePressesByMouseOnlyWhenItIsShown) {
    for (bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse ? "shown" : "hidden");
        bool stayed = false;
        FrmSectionRang::OnShow = [&](FrmSectionRang& d) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &press);
            stayed = d.isVisible();
            if (stayed) d.clickOK();
        };
        SectionRangeArgs a = gridArgs(ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", "س"}), "س");
        a.ByMouse = byMouse;
        ClsSectionLib lib;
        EXPECT_FALSE(lib.ShowSectionRang(a)) << "the dialog ended by a button, not cancelled";
        EXPECT_EQ(stayed, !byMouse);
        EXPECT_EQ(a.ByMouse, byMouse);
    }
}
