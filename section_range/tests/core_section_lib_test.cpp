// ClsSectionLib: what the range dialog shows for each kind and what it writes back.
#include <gtest/gtest.h>

#include "common/core/cls_kalder.h"
#include "section_range/core/cls_section_lib.h"

using namespace section_range;

namespace {

// Builds arguments in which the x family, the y family and the free line each have their own
// corner coordinates, so a kind that reads another kind's fields shows a wrong number. Lengths are
// in metres; with the factor 100 and the format "0.0", 2 m appears as "200.0".
SectionRangeArgs args(const std::string& caption, const std::string& dir) {
    SectionRangeArgs a;
    a.FormCaption = caption;
    a.direction = dir;
    a.Xpt_x1 = 1, a.Ypt_x1 = 2, a.Xpt_x2 = 11, a.Ypt_x2 = 6;
    a.Xpt_y1 = 3, a.Ypt_y1 = 4, a.Xpt_y2 = 13, a.Ypt_y2 = 8;
    a.Xpt_L1 = 0.5f, a.Ypt_L1 = 1.5f, a.Xpt_L2 = 9.5f, a.Ypt_L2 = 7.5f;
    a.dblUnit_LengthFactor = 100;  // centimetres shown
    a.StrFormatDim = "0.0";
    a.StrUnit_LengthSymb = "[cm]";
    return a;
}

// The hook is static and outlives a test, so the destructor clears it even when an assertion
// leaves the test early. It resets to null and does not restore an earlier hook.
struct HookGuard {
    explicit HookGuard(RangeDialogHook h) { ClsSectionLib::DialogHook = std::move(h); }
    ~HookGuard() { ClsSectionLib::DialogHook = nullptr; }
};

}  // namespace

TEST(SectionLib, DialogTextsByKind) {
    // Box order depends on the kind. Along x, boxes 0 and 1 hold y (2 and 6 m) and boxes 2 and 3
    // hold x (1 and 11 m); along y the two pairs swap axes. The free line lists X1, Y1, X2, Y2.
    struct Case {
        std::string caption, dir;
        std::string texts[4];
        bool single;
    } cases[] = {
        {ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س", {"200.0", "600.0", "100.0", "1100.0"}, true},
        {ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", "ص"}), "ص", {"300.0", "1300.0", "400.0", "800.0"}, false},
        {arbitraryCaption(), "ل", {"50.0", "150.0", "950.0", "750.0"}, false},
    };
    for (const Case& c : cases) {
        const RangeDialogData d = dialogData(args(c.caption, c.dir));
        SCOPED_TRACE(c.caption);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d.texts[i], c.texts[i]);
        EXPECT_EQ(d.singleSection, c.single);
        EXPECT_EQ(d.title, c.caption);
        EXPECT_EQ(d.unit, "[cm]");
    }
    const RangeDialogData single = dialogData(args(cases[0].caption, "س"));
    EXPECT_EQ(single.labels[0], "قطاع عند إحداثي-ص");
    EXPECT_EQ(dialogData(args(arbitraryCaption(), "ل")).frameSection, "بداية إحداثي القطاع:");
    // An overlay along y placed at x: each box named by its own coordinate,
    // the letters س/ص apart from the word, the Latin name of that coordinate.
    const RangeDialogData overlay = dialogData(args(cases[1].caption, "ص"));
    EXPECT_EQ(overlay.frameSection, "تحديد المدى في اتجاه-x: ");
    EXPECT_EQ(overlay.frameRange, "تحديد المدى في اتجاه-y: ");
    EXPECT_EQ(overlay.labels[0], "من إحداثي-س X1");
    EXPECT_EQ(overlay.labels[1], "إلى إحداثي-س X2");
    EXPECT_EQ(overlay.labels[2], "من إحداثي-ص Y1");
    EXPECT_EQ(overlay.labels[3], "إلى إحداثي-ص Y2");
    // A section along x: its range is an x range.
    const RangeDialogData alongX = dialogData(args(ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", "س"}), "س"));
    EXPECT_EQ(alongX.labels[2], "من إحداثي-س X1");
    EXPECT_EQ(alongX.labels[3], "إلى إحداثي-س X2");
    EXPECT_EQ(alongX.labels[0], "من إحداثي-ص Y1");
    EXPECT_EQ(alongX.frameSection, "تحديد المدى في اتجاه-y: ");
    EXPECT_EQ(alongX.frameRange, "تحديد المدى في اتجاه-x: ");
}

TEST(SectionLib, OkWritesTheCoordinatesOfTheKindInMetres) {
    const std::string texts[4] = {"250", "750", "0", "1000"};
    // Stands in for the user: it fills the four boxes in centimetres and returns 1, the outcome
    // for OK.
    HookGuard h([&](RangeDialogData&, std::string (&t)[4]) {
        for (int i = 0; i < 4; ++i) t[i] = texts[i];
        return 1;
    });
    ClsSectionLib lib;
    SectionRangeArgs x = args(ClsKalder::ResolveString("أقصى/ أدنى قيم في اتجاه-|1", {"|1", "س"}), "س");
    // ShowSectionRang returns true for a cancelled dialog, so false here means the range was
    // accepted.
    EXPECT_FALSE(lib.ShowSectionRang(x));
    EXPECT_TRUE(ClsKalder::chooseControl);
    // Boxes 2 and 3 give x: 0 / 100 = 0 and 1000 / 100 = 10. Boxes 0 and 1 give y: 2.5 and 7.5.
    // The end of the range also becomes HMaxAxis.
    EXPECT_FLOAT_EQ(x.Xpt1, 0);
    EXPECT_FLOAT_EQ(x.Xpt2, 10);
    EXPECT_FLOAT_EQ(x.Ypt1, 2.5f);
    EXPECT_FLOAT_EQ(x.Ypt2, 7.5f);
    EXPECT_FLOAT_EQ(x.Ypt_x2, 7.5f);
    EXPECT_FLOAT_EQ(x.HMaxAxis, 10);
    SectionRangeArgs sx = args(ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س");
    EXPECT_FALSE(lib.ShowSectionRang(sx));
    EXPECT_FLOAT_EQ(sx.Ypt2, sx.Ypt1) << "a single section lies at one y";
    EXPECT_FLOAT_EQ(sx.Ypt_x2, 7.5f) << "the family copy keeps the last-section box";
    SectionRangeArgs sy = args(ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "ص"}), "ص");
    EXPECT_FALSE(lib.ShowSectionRang(sy));
    // Along y the first box is the x position, so 250 gives 2.5 for both ends.
    EXPECT_FLOAT_EQ(sy.Xpt1, 2.5f);
    EXPECT_FLOAT_EQ(sy.Xpt2, 2.5f);
    EXPECT_FLOAT_EQ(sy.Ypt1, 0);
    EXPECT_FLOAT_EQ(sy.Ypt2, 10);
    SectionRangeArgs l = args(arbitraryCaption(), "ل");
    // A marker value: an axis update from the last box would turn it into 10.
    l.HMaxAxis = 42;
    EXPECT_FALSE(lib.ShowSectionRang(l));
    EXPECT_FLOAT_EQ(l.Xpt1, 2.5f);
    EXPECT_FLOAT_EQ(l.Ypt1, 7.5f);
    EXPECT_FLOAT_EQ(l.Xpt2, 0);
    EXPECT_FLOAT_EQ(l.Ypt2, 10);
    EXPECT_FLOAT_EQ(l.Xpt_L2, 0);
    EXPECT_FLOAT_EQ(l.HMaxAxis, 42) << "the line keeps the axis range";
}

TEST(SectionLib, CancelAndMouseWriteNoCoordinates) {
    ClsSectionLib lib;
    // Captured by reference, so one hook plays both cancel (0) and the mouse button (2).
    int outcome = 0;
    HookGuard h([&](RangeDialogData&, std::string (&t)[4]) {
        // Would arrive as 9.99 m if either outcome wrote the boxes back.
        t[0] = "999";
        return outcome;
    });
    SectionRangeArgs a = args(ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س");
    const SectionRangeArgs before = a;
    EXPECT_TRUE(lib.ShowSectionRang(a));
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_FLOAT_EQ(a.Ypt1, before.Ypt1);
    outcome = 2;
    // Choosing the mouse is not a cancel: the result is false, and ByMouse tells the caller that
    // no coordinates were entered.
    EXPECT_FALSE(lib.ShowSectionRang(a));
    EXPECT_TRUE(a.ByMouse);
    EXPECT_FLOAT_EQ(a.Ypt1, before.Ypt1);
    ClsSectionLib::DialogHook = nullptr;
    EXPECT_TRUE(lib.ShowSectionRang(a)) << "without a dialog: cancelled";
}
