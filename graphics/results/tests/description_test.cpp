// Symbol, unit and format of a result, and the description lines with the
// extremes of the current result.
#include <gtest/gtest.h>

#include "graphics/results/result_catalogue.h"
#include "graphics/results/result_graphics.h"
#include "program_common/units/bas_units.h"

namespace {

// The symbol depends on title, method and kind of graphic together: the same settlement title
// gives "w" with method 4, "s" with method 1, and "w" again when method 1 is drawn as a
// deformation.
TEST(ResultsDescription, SymbolUnitAndFormatByTitle) {
    gres::ResultContext c;
    struct Case {
        const char* title;
        int method, kind;
        const char* symbol;
        int format;
    } cases[] = {
        {"هبوط s", 4, gres::ResultIsometric, "w", 2},  // conventional method: w
        {"هبوط s", 1, gres::ResultIsometric, "s", 2},
        {"هبوط s", 1, gres::Deformation, "w", 2},
        {"عزوم mx", 1, gres::ContourLines, "mx", 4},
        {"قوى القص Qy", 1, gres::ContourLines, "Qy", 5},
        {"ردود الأفعال V", 1, gres::ReactionArrows, "V", 6},
        {"الانفعالات في اتجاه س Epsilon_x", 22, gres::ValueTabulation, "Epsilon_x", 10},
    };
    // One context serves all cases, so each turn sets the three inputs anew and any symbol or
    // format left over from the case before has to be overwritten.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        c.graphic.ResultTitle = k.title;
        c.method.MethodNo = k.method;
        c.graphic.GraphicType = k.kind;
        gres::SetResultSymbolAndUnit(c);
        EXPECT_EQ(c.graphic.ResultSymbol, k.symbol);
        EXPECT_EQ(c.graphic.NumberFormat, gres::numberFormat(k.format));
    }
    // The title is built by the library and compared with its literal text, so a change of wording
    // shows up here and not only as a lost symbol.
    c.graphic.ResultTitle = gres::reinforcementTitle(true, false);
    EXPECT_EQ(c.graphic.ResultTitle, "تسليح علوي في الاتجاه-س As,topx");
    gres::SetResultSymbolAndUnit(c);
    EXPECT_EQ(c.graphic.ResultSymbol, "As,topx");
    // reinforcement per length: L2^2 / L1, the unit text of the second length unit
    EXPECT_EQ(c.graphic.UnitFactor, BasUnits::GetResultUnitFactor(BasUnits::kResultReinforcement));
    // Unit symbols carry their own brackets, which substr strips before the parts are joined:
    // "[cm]" and "[m]" would give "[cm2/m]".
    EXPECT_EQ(c.graphic.UnitText, "[" + unitSettings().Unit_Length2Symb.substr(1, unitSettings().Unit_Length2Symb.size() - 2) +
                                      "2/" + unitSettings().Unit_Length1Symb.substr(1, unitSettings().Unit_Length1Symb.size() - 2) + "]");
    // The loading system is no result with values, so it gets an empty symbol and the neutral
    // factor 1.
    c.graphic.ResultTitle = "نظام التحميل";
    gres::SetResultSymbolAndUnit(c);
    EXPECT_EQ(c.graphic.ResultSymbol, "");
    EXPECT_EQ(c.graphic.UnitFactor, 1);
}

// The extremes of the line share one precision: a minimum below half its step
// beside a large maximum reads a plain 0 (never a signed zero); beside a small
// maximum it prints as the number it is.
TEST(ResultsDescription, AValueRoundingToZeroHasNoSign) {
    gres::ResultContext c;
    c.net.NK = 3;
    c.graphic.ResultTitle = "عزوم mx";
    // Slot 0 is unused; nodes 1 to 3 hold -0.004, 5 and 2, so the minimum is at node 1 and the
    // maximum at node 2.
    c.result.Values = {0, -0.004f, 5, 2};
    gres::BuildDescriptionLines(c);
    const std::string& t = c.graphic.TitelU2;
    const std::string& f = c.graphic.NumberFormat;
    EXPECT_EQ(t.find("-0.0"), std::string::npos) << t;
    // Rebuilds the precision the line should have used, taken from the largest magnitude 5. At
    // that step -0.004 rounds to zero and has to read exactly like 0.0.
    const BasUnits::ShownPrecision large(f, 5.0);
    EXPECT_EQ(large.text(-0.004), large.text(0.0));
    EXPECT_NE(t.find("أدنى قيمة = " + large.text(0.0) + " عند العقدة 1"), std::string::npos) << t;
    EXPECT_NE(t.find("أقصى قيمة = " + large.text(5.0) + " عند العقدة 2"), std::string::npos) << t;
    c.result.Values = {0, -0.004f, 0.002f, 0.001f};
    gres::BuildDescriptionLines(c);
    // The largest magnitude is now 0.004, and it comes from the minimum, not from the maximum
    // 0.002. The finer step has to keep -0.004 apart from zero.
    const BasUnits::ShownPrecision p(f, 0.004);
    EXPECT_NE(p.text(-0.004), BasUnits::FormatValue(0.0, f));
    EXPECT_NE(c.graphic.TitelU2.find("أدنى قيمة = " + p.text(-0.004f) + " عند العقدة 1"), std::string::npos) << c.graphic.TitelU2;
    EXPECT_NE(c.graphic.TitelU2.find("أقصى قيمة = " + p.text(0.002f) + " عند العقدة 2"), std::string::npos) << c.graphic.TitelU2;
}

TEST(ResultsDescription, ExtremesSkipZeroReactionsAndFailedSections) {
    gres::ResultContext c;
    c.net.NK = 4;
    c.graphic.ResultTitle = "ردود الأفعال V";
    // Nodes 1 and 3 have no reaction. Only -5 and 7 compete, which gives node 2 as minimum and
    // node 4 as maximum.
    c.result.Values = {0, 0, -5, 0, 7};
    c.result.ReactionSum = 2;
    gres::BuildDescriptionLines(c);
    EXPECT_FLOAT_EQ(c.graphic.MaxValue, 7);
    EXPECT_EQ(c.graphic.MaxNode, 4);
    EXPECT_FLOAT_EQ(c.graphic.MinValue, -5);  // zeros never become the minimum
    EXPECT_EQ(c.graphic.MinNode, 2);
    EXPECT_NE(c.graphic.TitelU2.find("المجموع"), std::string::npos);

    c.graphic.ResultTitle = gres::reinforcementTitle(false, true);
    c.graphic.ReinforcementResult = true;
    // The value 99999 marks a failed section. It sets the flag and the note in the first line but
    // stays out of the extremes, so the maximum is 3 at node 1.
    c.result.Values = {0, 3, 99999, 1, 0};
    gres::BuildDescriptionLines(c);
    EXPECT_TRUE(c.result.HasFailedSections);
    EXPECT_FLOAT_EQ(c.graphic.MaxValue, 3);
    EXPECT_NE(c.graphic.TitelU1.find("( *** = قطاع في حالة انهيار)"), std::string::npos);

    // principal moments: the node of a second value is the node itself
    c.graphic.ReinforcementResult = false;
    c.graphic.ResultTitle = "عزوم رئيسية hm";
    // Principal values come as two runs of NK numbers, the second starting at slot NK + 1. The
    // smallest, -9, is in slot 5 and so belongs to node 5 - 4 = 1. LargestValue takes the
    // magnitude, 9, although the maximum is 4.
    c.result.Values = {0, 1, 2, 3, 4, -9, 0, 0, 0};
    gres::BuildDescriptionLines(c);
    EXPECT_EQ(c.graphic.MinNode, 1);
    EXPECT_EQ(c.graphic.MaxNode, 4);
    EXPECT_FLOAT_EQ(c.graphic.LargestValue, 9);
}

}  // namespace

#include <fstream>
#include <filesystem>
#include <unistd.h>

#include "files/codecs/method_files.h"
#include "graphics/results/girders.h"

namespace {

TEST(ResultsDescription, DataGraphicsCountNodesElementsGroupsPilesAndBorings) {
    gres::ResultContext c;
    c.net.NK = 12;
    c.net.NE = 6;
    // Node and element arrays are 1-based, so they need NK + 1 = 13 and NE + 1 = 7 entries.
    c.net.XGriD.assign(13, 0.f);
    c.net.YGriD.assign(13, 0.f);
    c.net.FElement.assign(7, FElementType{});
    c.graphic.GraphicType = gres::DataPlan;
    c.graphic.MaxValue = 5;  // kept: the data graphics have no extremes
    struct Case {
        const char* title;
        bool nodes, elements;
        const char* second;
    } cases[] = {
        {"ترقيم الشبكة", true, false, "عدد العقد = 12"},
        {"ترقيم الشبكة", true, true, "عدد العقد = 12/ عدد العناصر = (6)"},
        {"ترقيم الشبكة", false, true, "عدد العناصر = (6)"},
        {"ترقيم الشبكة", false, false, ""},
        {"نظام التحميل", true, false, ""},
        {"شروط حدية", true, false, ""},
        {"نظام كمري", true, false, ""},
    };
    // The counts appear only under the numbering title and only for the numbers switched on; the
    // other titles leave the second line empty even with node numbers on. MaxValue has to stay 5
    // through all cases.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.title) + (k.nodes ? " nodes" : "") + (k.elements ? " elements" : ""));
        c.graphic.ResultTitle = k.title;
        c.graphic.NumberNodes = k.nodes;
        c.graphic.NumberElements = k.elements;
        gres::BuildDescriptionLines(c);
        EXPECT_EQ(c.graphic.TitelU2, k.second);
        EXPECT_FLOAT_EQ(c.graphic.MaxValue, 5);
    }
    c.graphic.ResultTitle = "نظام التحميل";
    gres::BuildDescriptionLines(c);
    // rfind with position 0 can match only at the start, so this checks how the line begins.
    EXPECT_EQ(c.graphic.TitelU1.rfind("الأحمال", 0), 0u) << "the loading system is named by its loads";

    c.graphic.ResultTitle = "نماذج الأعمدة";
    // The three column kinds share one title and differ only in the suffix that the kind selects.
    for (int kind = 0; kind <= 2; ++kind) {
        c.graphic.ColumnTypeKind = kind;
        gres::BuildDescriptionLines(c);
        static const char* names[3] = {" (نظام التحميل)", " (شروط حدية)", " (ركائز يايات)"};
        EXPECT_NE(c.graphic.TitelU1.find(names[kind]), std::string::npos) << kind;
        EXPECT_EQ(c.graphic.TitelU2, "");
    }

    c.graphic.ResultTitle = "مواقع الخوازيق ونماذجها";
    c.project.NPileType = 3;
    // Slot 0 is unused. The largest of types 1 to 3 is 12.5, at type 2, so taking the first or the
    // last type would fail the check.
    c.project.PileTypeLength = {0.f, 8.f, 12.5f, 10.f};
    gres::BuildDescriptionLines(c);
    EXPECT_EQ(c.graphic.TitelU2, "No. of pile groups = 3");
    EXPECT_FLOAT_EQ(c.graphic.LargestValue, 12.5f) << "the longest pile type sets the value scale";

    c.graphic.ResultTitle = "نماذج العناصر";
    c.net.ElementGroupsRead = true;
    c.net.MaxNElementGroup = 4;
    // Four groups in slots 1 to 4. The scale comes from the thickest, 0.8, which is neither first
    // nor last.
    c.net.GroupThickness = {0.f, 0.4f, 0.8f, 0.6f, 0.5f};
    gres::BuildDescriptionLines(c);
    EXPECT_EQ(c.graphic.TitelU2, "عدد نماذج العناصر = 4");
    EXPECT_FLOAT_EQ(c.graphic.LargestValue, 0.8f);

    c.graphic.GraphicType = gres::kBoringPositions;
    c.graphic.ResultTitle = "مواقع الجسات";
    c.project.NBoring = 7;
    c.project.IsolatedSlab = false;  // a system keeps the boring count
    gres::BuildDescriptionLines(c);
    EXPECT_EQ(c.graphic.TitelU1, "مواقع الجسات");
    EXPECT_EQ(c.graphic.TitelU2, "عدد الجسات = 7");
}

TEST(ResultsDescription, PunchingAndGirderExtremesComeFromTheCaller) {
    gres::ResultContext c;
    c.graphic.GraphicType = gres::kPunchingShear;
    c.graphic.ResultTitle = "نسبة إجهاد القص الثاقب";
    c.graphic.MaxValue = 1.25f, c.graphic.MaxNode = 14;
    c.graphic.MinValue = -0.5f, c.graphic.MinNode = 3;
    c.result.Values = {0, 9, 9, 9};  // not the punching values: never looked at
    // The second argument makes the function keep the extremes already in the context.
    // LargestValue is still derived from them, as the larger magnitude of 1.25 and -0.5.
    gres::BuildDescriptionLines(c, true);
    EXPECT_FLOAT_EQ(c.graphic.MaxValue, 1.25f);
    EXPECT_EQ(c.graphic.MaxNode, 14);
    EXPECT_FLOAT_EQ(c.graphic.LargestValue, 1.25f);
    EXPECT_NE(c.graphic.TitelU2.find("عند العقدة 14"), std::string::npos) << c.graphic.TitelU2;
}

TEST(ResultsGirders, SlabCheckOfASystemOfSlabs) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("results_girder_check_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The two headers differ only in the girder flag, and both slabs get the same force file
    // below. Any difference in the results therefore comes from the header alone.
    kalfiles::MethodHeaderData with, without;
    with.flags[kalfiles::FlagSlabWithGirders] = 1;
    kalfiles::writeMethodHeader((dir / "S1.PO1").string(), with);
    kalfiles::writeMethodHeader((dir / "S2.PO1").string(), without);
    for (const char* s : {"S1", "S2"}) {
        std::ofstream f(dir / (std::string(s) + ".GH1"), std::ios::binary);
        // One girder: the count, two integers, then five values. Binary mode keeps the \r\n line
        // ends exactly as written on every platform.
        f << "1\r\n1,2,10,20,30,40,50\r\n";
    }
    gres::ResultContext c;
    c.graphic.ResultTitle = "عزوم الانحناء-كمرات Mb";
    c.project.DataDir = dir.string() + "/";
    c.project.ProjectName = {"", "S2"};
    c.project.NProject = 1;  // a single project is not checked
    c.method.AnyGirders = true;
    EXPECT_EQ(gres::ReadBeamForces(c).NBeam, 1);
    // With more than one project, AnyGirders is not enough: it is still true here, yet S2 has to
    // come back without girders although its force file exists.
    c.project.NProject = 2;  // a system: the slab's own header decides
    EXPECT_FALSE(gres::SlabHasGirders(c));
    EXPECT_EQ(gres::ReadBeamForces(c).NBeam, 0) << "the slab without girders has no girder forces";
    c.project.ProjectName = {"", "S1"};
    const gres::BeamForces f = gres::ReadBeamForces(c);
    // Fatal, because start(1) and end(1) need the first girder. They are the second and third of
    // its five values, 20 and 30.
    ASSERT_EQ(f.NBeam, 1);
    EXPECT_FLOAT_EQ(f.start(1), 20);
    EXPECT_FLOAT_EQ(f.end(1), 30);
    // With no header file to read, the answer has to be false rather than a failure.
    c.project.ProjectName = {"", "MISSING"};
    EXPECT_FALSE(gres::SlabHasGirders(c)) << "an unreadable header: no girders";
    fs::remove_all(dir);
}

}  // namespace
