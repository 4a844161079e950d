// Plane frame and wall plate examples calculated by the solver: the results
// offered are the ones written, and a section reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "sections/core/section_project.h"
#include "sections/core/section_run.h"
#include "sections/tests/section_test_support.h"

namespace fs = std::filesystem;
using namespace sections;

namespace {

// Copies the example into a test folder and runs the solver there, so the shipped files stay
// untouched and the results are newly made. The settings folder lies inside the copy, which keeps
// the user's own settings out, and the offscreen platform needs no display. A non-zero exit gives
// an empty path, which the tests assert on; what the solver printed is in run.log.
fs::path calculated(const std::string& example, const std::string& proda) {
    const fs::path dir = sections_test::freshDir("calc_" + example);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
    // VORNASOLVER is a macro holding a string literal, joined with its neighbours at compile time.
    // The paths stand in single quotes so that the shell takes each as one word even with blanks
    // in it.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (dir / (proda + ".PO1")).string() + "' >'" + (dir / "run.log").string() + "' 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    return dir;
}

// Reads the numbers of a result file so that entry k belongs to node k: nodes count from 1, and
// the leading 0 fills the unused place. Reading ends at the first text that is no number, and a
// file that cannot be opened gives just that one entry.
std::vector<float> fileValues(const std::string& path) {
    std::vector<float> v{0.0f};
    std::ifstream in(plat::resolvePath(path));
    float x;
    while (in >> x) v.push_back(x);
    return v;
}

bool has(const std::vector<std::string>& v, const std::string& t) { return std::find(v.begin(), v.end(), t) != v.end(); }

// Every sample that lies on a node carries that node's value (times factor).
int checkOnNodes(const SectionProgram& s, const std::vector<float>& node, double factor) {
    // The matches are counted and returned because a cut that meets no node would compare nothing
    // and pass; callers require more than 0.
    int n = 0;
    const SectionNet& net = s.project.net;
    for (int j = 1; j <= s.samples.PointCount; ++j)
        for (int32_t k = 1; k <= net.NK; ++k)
            if (std::fabs(net.XGriD[k] - s.samples.X[1][j]) < 1e-5 && std::fabs(net.YGriD[k] - s.samples.Y[1][j]) < 1e-5) {
                // The tolerance has a fixed and a relative part: for a value of 2000 it is 0.00001
                // + 0.02, for values near 0 the fixed part alone remains.
                EXPECT_NEAR(s.samples.Value[1][j], static_cast<float>(node[static_cast<size_t>(k)] * factor),
                            1e-5 + 1e-5 * std::fabs(node[static_cast<size_t>(k)] * factor));
                ++n;
            }
    return n;
}

}  // namespace

// Cuts the wall along the vertical line through node 1 and compares the drawn samples with the
// files the solver wrote, once for a stress and once for a displacement.
TEST(CalculatedPlanes, WallPlateStressesAreOfferedAndRead) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    const fs::path dir = calculated("wall_plate", "WALL");
    ASSERT_FALSE(dir.empty()) << "the example was not calculated";
    SectionProgram s;
    openSectionProject(s, (dir / "WALL.PO1").string());
    const auto options = resultOptions(s);
    EXPECT_EQ(options.front(), "ازاحات رأسية w");
    EXPECT_TRUE(has(options, "الإجهادات في اتجاه س Sigma_x"));
    EXPECT_TRUE(has(options, "الإجهادات القصوى max_Sigma"));
    const SectionNet& n = s.project.net;
    s.Tag = kindCaption(SectionKind::Single, kDirY);
    s.def.SectionDirection = kDirY;
    // Taking x from a node, not from a typed number, makes sure that the cut runs through at least
    // one node.
    s.def.Xpt1 = s.def.Xpt2 = n.XGriD[1];
    s.def.Ypt1 = n.NetYmin, s.def.Ypt2 = n.NetYmax;
    // Replaces the step chosen at opening, which follows from the span, by a finer one.
    s.DyInt = 0.25f;
    // Both results are drawn with the same SectionProgram, so a unit factor left over from the
    // stresses would show in the displacements as an error of 100 times.
    for (const char* caption : {"الإجهادات في اتجاه س Sigma_x", "ازاحات رأسية w"}) {
        s.def.ResultCaption = caption;
        s.SectionDrawState = 4;
        ASSERT_EQ(runSections(s), RunResult::Drawn) << caption << (ui.messages().empty() ? "" : ui.messages().back().text);
        const bool w = std::string(caption) == "ازاحات رأسية w";
        // Stresses are compared as written in .S_X, displacements from .PH1 times 100 because they
        // are shown in cm: 0.002 in the file must be read as 0.2.
        EXPECT_GT(checkOnNodes(s, fileValues(s.project.base() + (w ? ".PH1" : ".S_X")), w ? 100 : 1), 0) << caption;
    }
    if (s.MetafileHandle) gdi::DeleteMetaFile(s.MetafileHandle);
}

TEST(CalculatedPlanes, PlaneFrameOffersItsDisplacements) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    const fs::path dir = calculated("plane_frame", "FRAME");
    ASSERT_FALSE(dir.empty()) << "the example was not calculated";
    SectionProgram s;
    openSectionProject(s, (dir / "FRAME.PO1").string());
    const auto options = resultOptions(s);
    // An assertion that ends the test, since the next two lines index the list and a shorter one
    // would be read past its end.
    ASSERT_GE(options.size(), 2u);
    EXPECT_EQ(options[0], "ازاحات رأسية w");
    EXPECT_EQ(options[1], "ازاحات أفقية u");
    EXPECT_FALSE(has(options, "الإجهادات في اتجاه س Sigma_x")) << "a frame has no wall stresses";
}

// Every result of the section program on the calculated raft and wall plate,
// in feet, inches and kips: the unit text and factor are the quantity's
// (the symbol ends the caption), and the heading names that unit.
TEST(CalculatedPlanes, EveryResultCarriesTheUnitOfItsQuantity) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    // The units are shared by the whole process, so the set found here is put back after the loop.
    const UnitSettings saved = unitSettings();
    // L1 is feet per metre, L2 inches per centimetre, F1 kips per kilonewton. F2 only fills its
    // place in the settings; no expected factor below is built from it.
    const double L1 = 3.28084, L2 = 1 / 2.54, F1 = 0.224809, F2 = 0.145038;
    unitSettings() = UnitSettings{"[قدم]", L1, "[بوصة]", L2, "[كيب]", F1, "[كسي]", F2, "[°F]"};
    struct Expected {
        const char* text;
        double factor;
    };
    // Works out unit text and factor from the symbol alone, apart from the code under test. The
    // tests run from top to bottom and the first match returns, so whole symbols and beginnings of
    // symbols must not be reordered carelessly.
    auto expected = [&](const std::string& sym) -> Expected {
        auto starts = [&](const char* p) { return sym.rfind(p, 0) == 0; };
        if (sym == "s" || sym == "w" || sym == "u" || sym == "St" || sym == "Se" || sym == "Ss") return {"[بوصة]", L2};
        // The beginnings max_ and min_ cover stresses and strains alike, so the branch splits
        // again: max_Gamma gives no unit and factor 1, max_Sigma a pressure with 0.224809 /
        // 3.28084² = 0.02089.
        if (sym == "q" || sym == "qul" || starts("Sigma") || starts("Tau") || starts("max_") || starts("min_"))
            return {starts("max_Gamma") || starts("max_Epsilon") || starts("min_Epsilon") ? "[-]" : "[كيب/قدم2]",
                    starts("max_Gamma") || starts("max_Epsilon") || starts("min_Epsilon") ? 1 : F1 / (L1 * L1)};
        // Moments per unit of width: the length in the moment cancels the length of the strip, so
        // only the force factor is left.
        if (sym == "mx" || sym == "my" || sym == "mxy" || sym == "hm1" || sym == "hm2") return {"[كيب.قدم/قدم]", F1};
        if (sym == "Qx" || sym == "Qy") return {"[كيب/قدم]", F1 / L1};
        if (sym == "V" || sym == "Rh" || sym == "Rv") return {"[كيب]", F1};
        // Whole moments keep their length, unlike those per width above: 0.224809 x 3.28084 =
        // 0.7376.
        if (sym == "My" || sym == "Mx" || sym == "M") return {"[كيب.قدم]", F1 * L1};
        // Area per width, from square centimetres per metre: 0.3937² / 3.28084 = 0.04724.
        if (starts("As,")) return {"[بوصة2/قدم]", L2 * L2 / L1};
        if (sym == "ks") return {"[كيب/قدم3]", F1 / (L1 * L1 * L1)};
        // Whatever no line above has caught is expected without a unit, so a new result that has
        // one fails here until it gets its own line.
        return {"[-]", 1};  // strains
    };
    // The counters and the flag keep the loop from passing on short or empty result lists; they
    // are checked after it.
    int checked = 0, strains = 0;
    bool reinforcement = false;
    for (const auto& [example, proda] : {std::pair{"raft", "RAFT"}, std::pair{"wall_plate", "WALL"}}) {
        const fs::path dir = calculated(example, proda);
        ASSERT_FALSE(dir.empty()) << example;
        SectionProgram s;
        openSectionProject(s, (dir / (std::string(proda) + ".PO1")).string());
        // The user's formats, the strains' their own.
        kalder::NumberFormatSet formats;
        // Only the strains' format is set here, so a strain result that took its format from
        // another quantity can be noticed.
        formats[kalder::NumberFormatSet::Strains] = "0.000E+00";
        takeNumberFormats(formats, s.settings);
        for (const std::string& caption : resultOptions(s)) {
            SCOPED_TRACE(caption);
            s.def.ResultCaption = caption;
            selectResultUnit(s);
            // Takes what follows the last space. In a caption without one, rfind gives npos and
            // npos + 1 wraps to 0, so the whole caption is the symbol.
            const std::string sym = caption.substr(caption.rfind(' ') + 1);
            const Expected e = expected(sym);
            EXPECT_EQ(s.ResultUnitText, e.text) << sym;
            if (std::string(e.text) == "[-]") {
                EXPECT_EQ(s.ResultNumberFormat, "0.000E+00") << sym << " in the strains' format";
                ++strains;
            }
            // The tolerance is relative, so a small factor such as that of ks, about 0.0064, is
            // checked as strictly as a large one.
            EXPECT_NEAR(s.ResultUnitFactor, e.factor, 1e-9 * e.factor) << sym;
            reinforcement = reinforcement || sym.rfind("As,", 0) == 0;
            ++checked;
        }
    }
    unitSettings() = saved;
    EXPECT_TRUE(reinforcement) << "the raft's reinforcement was checked";
    EXPECT_GT(strains, 0) << "the wall's strains were checked";
    EXPECT_GE(checked, 15);
}

// The layered raft (method 1): its settlements s are offered first and a
// section along its middle reads them in cm.
TEST(CalculatedPlanes, LayeredRaftOffersItsSettlements) {
    // Checks the whole way from the solver's .PH1 file to the drawn samples for a raft, where the
    // settlement must head the list and not merely be in it.
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    const fs::path dir = calculated("layered_raft", "LAYERED");
    ASSERT_FALSE(dir.empty()) << "the example was not calculated";
    SectionProgram s;
    openSectionProject(s, (dir / "LAYERED.PO1").string());
    const auto options = resultOptions(s);
    ASSERT_FALSE(options.empty());
    EXPECT_EQ(options[0], "هبوط s");
    s.def.ResultCaption = "هبوط s";
    s.Tag = kindCaption(SectionKind::Single, kDirX);
    s.def.SectionDirection = kDirX;
    const SectionNet& n = s.project.net;
    // Half the sum of the y limits is the middle even when the net does not start at 0. The check
    // at the end also needs nodes on this line, or nothing would be compared.
    s.def.Xpt1 = n.NetXmin, s.def.Xpt2 = n.NetXmax, s.def.Ypt1 = s.def.Ypt2 = 0.5f * (n.NetYmin + n.NetYmax);
    s.SectionDrawState = 4;
    ASSERT_EQ(runSections(s), RunResult::Drawn) << (ui.messages().empty() ? "" : ui.messages()[0].text);
    const std::vector<float> ph1 = fileValues((dir / "LAYERED.PH1").string());
    EXPECT_GT(checkOnNodes(s, ph1, 100.0), 0) << "samples on nodes read the nodal settlements";
    if (s.MetafileHandle) gdi::DeleteMetaFile(s.MetafileHandle);
}

// Every example, calculated by the solver (a system through its slab list):
// for every result it offers, a section along and one across the middle of
// the slab. The value axis holds the whole curve: no point of it lies beyond
// the axis ends (a float's rounding of the interval allowed), and the ends
// are multiples of the interval.
TEST(CalculatedPlanes, EveryCurveOfEveryExampleLiesOnItsAxis) {
    // Walks the examples folder, so a new example is covered without a change here. Each is
    // calculated once in its own copy, then every slab is opened and each result offered is cut in
    // both directions.
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    int drawn = 0, examples = 0;
    for (const auto& e : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples")) {
        if (!e.is_directory()) continue;
        const std::string example = e.path().filename().string();
        std::vector<std::string> slabs;
        std::string project;
        for (const auto& f : fs::directory_iterator(e.path())) {
            // Each .PO1 file is a slab to open later; a .PO2 file, where there is one, is what the
            // solver is started with.
            if (f.path().extension() == ".PO1") slabs.push_back(f.path().stem().string());
            if (f.path().extension() == ".PO2") project = f.path().filename().string();
        }
        // A folder without slabs is passed over before it is counted, so it does not help to reach
        // the number of examples asked for at the end.
        if (slabs.empty()) continue;
        if (project.empty()) project = slabs[0] + ".PO1";
        const fs::path dir = sections_test::freshDir("axis_" + example);
        fs::copy(e.path(), dir);
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                                (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                                (dir / project).string() + "' >'" + (dir / "run.log").string() + "' 2>&1";
        // An iteration that stops converging keeps the results of its cycle.
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << example << ": calculate-all failed, see " << dir / "run.log";
        // Reached after a failed calculation too: ADD_FAILURE marks the test as failed but does
        // not leave it, so the results that were written are still checked.
        ++examples;
        for (const std::string& slab : slabs) {
            SectionProgram s;
            openSectionProject(s, (dir / (slab + ".PO1")).string());
            const SectionNet& n = s.project.net;
            for (const std::string& caption : resultOptions(s)) {
                for (const std::string& direction : {kDirX, kDirY}) {
                    SCOPED_TRACE(example + "/" + slab + " " + caption + " " + direction);
                    s.def.ResultCaption = caption;
                    s.Tag = kindCaption(SectionKind::Single, direction);
                    s.def.SectionDirection = direction;
                    // The middle is taken from both limits, as a net may start away from 0. One
                    // cut runs along x at ym, the other along y at xm.
                    const float xm = 0.5f * (n.NetXmin + n.NetXmax), ym = 0.5f * (n.NetYmin + n.NetYmax);
                    if (direction == kDirX)
                        s.def.Xpt1 = n.NetXmin, s.def.Xpt2 = n.NetXmax, s.def.Ypt1 = s.def.Ypt2 = ym;
                    else
                        s.def.Ypt1 = n.NetYmin, s.def.Ypt2 = n.NetYmax, s.def.Xpt1 = s.def.Xpt2 = xm;
                    s.SectionDrawState = 4;
                    ui.clear();
                    if (runSections(s) != RunResult::Drawn) continue;  // a result without values is refused
                    ++drawn;
                    const ValueAxis& a = s.axis;
                    // Measured in intervals because results differ widely in size: an interval of
                    // 5 allows 0.0005 beyond the axis ends.
                    const double tol = 1e-4 * a.Interval;
                    // std::remainder gives the signed distance to the nearest multiple. For an end
                    // of 1.9999 and an interval of 0.5 that is -0.0001, within the 0.0005 allowed,
                    // where fmod would give 0.4999.
                    EXPECT_NEAR(std::remainder(a.Maximum, a.Interval), 0, 1e-3 * a.Interval) << a.Maximum;
                    EXPECT_NEAR(std::remainder(a.Minimum, a.Interval), 0, 1e-3 * a.Interval) << a.Minimum;
                    // Curves count from 1, so entry 0 is left out.
                    for (size_t k = 1; k < s.samples.Curve.size(); ++k)
                        for (const CurvePoint& p : s.samples.Curve[k]) {
                            // Points drawn: inside the net, with a value (zero is none for some results).
                            if (!p.Inside || p.Value == 99999.0f || (s.ZeroMeansNoValue && p.Value == 0)) continue;
                            EXPECT_LE(p.Value, a.Maximum + tol) << "above the axis, which ends at " << a.Maximum;
                            EXPECT_GE(p.Value, a.Minimum - tol) << "below the axis, which ends at " << a.Minimum;
                        }
                }
            }
            // One SectionProgram draws all the cuts of a slab, and the handle it still holds at
            // the end is released once.
            if (s.MetafileHandle) gdi::DeleteMetaFile(s.MetafileHandle);
        }
    }
    // Refused results are skipped in the loop, so without these lower limits a run that drew
    // hardly anything would pass.
    EXPECT_GE(examples, 12);
    EXPECT_GE(drawn, 100);
}
