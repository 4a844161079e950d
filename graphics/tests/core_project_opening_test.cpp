// Opening calculated examples, a system of slabs, a project without results,
// damaged and unsafe files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "files/codecs/method_files.h"
#include "graphics/core/graphic_availability.h"
#include "graphics/core/graphic_project.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

using namespace gtest_support;
using graphics::GraphicProject;
using graphics::openGraphicProject;

namespace {

// Sets up scripted interaction for each test, so messages are collected in `ui` and can be
// counted.
class GraphicsOpening : public ::testing::Test {
protected:
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};

    // The raft is calculated on the first call and the folder is then shared by the tests that ask
    // for it. They must treat it as read-only; an empty path means that the calculation failed, so
    // it is asserted first.
    static const fs::path& raft() {
        static const fs::path dir = calculatedExample("raft", "RAFT");
        return dir;
    }
};

}  // namespace

TEST_F(GraphicsOpening, CalculatedSingleSlab) {
    ASSERT_FALSE(raft().empty()) << "the solver did not calculate the raft";
    const GraphicProject p = openGraphicProject((raft() / "RAFT.PO1").string());
    EXPECT_TRUE(p.list.IsolatedSlab);
    EXPECT_EQ(p.list.NProject, 1);
    EXPECT_EQ(p.list.ProjectName.at(1), "RAFT");
    EXPECT_EQ(p.method.MethodNo, 4);
    // The header holds method 4 while the title shows (1): the number in the title is not simply
    // MethodNo.
    EXPECT_EQ(p.TitelUe1, "طريقة (1)");
    EXPECT_EQ(p.TitelUe2, "ضغط التلامس الخطي (الطريقة التقليدية)");
    const graphics::SlabNet& net = p.nets.at(1);
    ASSERT_TRUE(net.NetLoaded);
    // The net file is read a second time straight through its codec, so the counts are compared
    // with the file and not with fixed numbers.
    const kalfiles::FeNetData file = kalfiles::readFeNet((raft() / "RAFT.PL6").string());
    EXPECT_EQ(net.NK, static_cast<int32_t>(file.nodes.size()));
    EXPECT_EQ(net.NE, static_cast<int32_t>(file.elements.size()));
    EXPECT_FLOAT_EQ(net.Xmax - net.Xmin, 12.f) << "the 12 m x 8 m raft";
    EXPECT_FLOAT_EQ(net.Ymax - net.Ymin, 8.f);
    for (int kind : {1, 2, 3, 4, 5, 7, 8}) EXPECT_TRUE(graphics::kindAvailability(p, kind).enabled) << kind;
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(GraphicsOpening, SystemOfTwoSlabs) {
    ASSERT_FALSE(raft().empty());
    const fs::path dir = freshDir("system");
    // One calculation serves for both slabs: every file named RAFT is copied under each of the two
    // names with its extension kept.
    for (const char* name : {"WEST", "EAST"})
        for (const auto& f : fs::directory_iterator(raft())) {
            const std::string stem = f.path().stem().string(), ext = f.path().extension().string();
            if (stem == "RAFT") fs::copy_file(f.path(), dir / (std::string(name) + ext));
        }
    kalfiles::SlabListData list;
    list.systemMethod = 10;
    list.slabs = {"WEST", "EAST"};
    kalfiles::writeSlabList((dir / "SYS.PO2").string(), list);
    // Opened in lower case although the file was written as SYS.PO2, so the name has to be found
    // whatever its case.
    const GraphicProject p = openGraphicProject((dir / "sys.po2").string());
    EXPECT_FALSE(p.list.IsolatedSlab);
    ASSERT_EQ(p.list.NProject, 2);
    EXPECT_EQ(p.list.ProjectName.at(1), "WEST");
    EXPECT_EQ(p.list.ProjectName.at(2), "EAST");
    EXPECT_EQ(p.method.SystemMethod, 10);
    // A system has no method title of its own; only the second line says what it is.
    EXPECT_TRUE(p.TitelUe1.empty());
    EXPECT_EQ(p.TitelUe2, "نظام من البلاطات");
    EXPECT_TRUE(p.nets.at(1).NetLoaded && p.nets.at(2).NetLoaded);
    int code = -1;
    // The same result title belongs to a slab that could be cut, but the first argument is false
    // for a system and that alone must refuse it.
    EXPECT_FALSE(graphics::sectionResultCode(p.list.IsolatedSlab, 3, "هبوط s", code)) << "no sections of a system";
}

TEST_F(GraphicsOpening, MissingResultFilesDisableTheirGraphicsWithTheReason) {
    const fs::path dir = freshDir("uncalculated");
    writeGridProject(dir, "PLATE", 4, 2, 1.0f);
    const GraphicProject p = openGraphicProject((dir / "PLATE.PO1").string());
    // This 15 is the method number of the grid project; that the net also has 15 nodes is a
    // coincidence.
    ASSERT_EQ(p.method.MethodNo, 15);
    for (int kind : {1, 2, 3, 4, 5, 7, 8}) {
        const graphics::KindAvailability a = graphics::kindAvailability(p, kind);
        EXPECT_FALSE(a.enabled) << kind;
        EXPECT_NE(a.reason.find("غير موجود"), std::string::npos) << kind << ": " << a.reason;
    }
    EXPECT_NE(graphics::kindAvailability(p, 7).reason.find("PLATE.PH1"), std::string::npos);
    EXPECT_TRUE(graphics::kindAvailability(p, 17).enabled) << "the data graphics need no results";
    // Only the moments written: the list keeps them and says what is left out.
    writeValues(dir / "PLATE.PH3", std::vector<double>(15, 1.0));
    std::vector<std::string> leftOut;
    const graphics::ChoiceList c = graphics::availableChoices(p, 3, 1, &leftOut);
    EXPECT_EQ(c.OptText, (std::vector<std::string>{"عزوم mx", "عزوم رئيسية hm1", "عزوم رئيسية hm2"}));
    // Each entry left out reads "title: file", so the user sees which file is missing for which
    // result.
    EXPECT_EQ(leftOut.front(), "ازاحات w: PLATE.PH1");
    // One result that can be drawn is enough to offer the kind, though others of its list are left
    // out.
    EXPECT_TRUE(graphics::kindAvailability(p, 3).enabled);
}

// The nonlinear raft calculated, then refused: its loads three times over
// reach the soil's capacity and the solver takes away the results it had
// written. No result graphic is offered; each says that the project must be
// calculated again and names the missing file.
TEST_F(GraphicsOpening, ARefusedRunLeavesNoResultToDraw) {
    const fs::path dir = calculatedExample("nonlinear_raft", "NONLINEAR");
    ASSERT_FALSE(dir.empty()) << "the solver did not calculate the nonlinear raft";
    // All kinds are offered first, so their loss further down must come from the refused run.
    for (int kind : {1, 2, 3, 4, 5, 7, 8})
        EXPECT_TRUE(graphics::kindAvailability(openGraphicProject((dir / "NONLINEAR.PO1").string()), kind).enabled)
            << kind;
    {
        // Point loads from record 10: column type, P, x, y; 128-byte records.
        std::fstream pc1(dir / "NONLINEAR.PC1", std::ios::in | std::ios::out | std::ios::binary);
        for (int k = 0; k < 8; ++k) {
            // Records count from 1 and a column takes four of them, with P in its second. Column 0
            // has P in record 11, at byte 10 * 128 = 1280; column 1 in record 15, at byte 14 * 128
            // = 1792.
            const std::streamoff at = (11 + 4 * k - 1) * 128;
            float v = 0;
            pc1.seekg(at);
            pc1.read(reinterpret_cast<char*>(&v), 4);
            v *= 3;
            // Reading moved the position four bytes on, and a file stream needs a seek between
            // reading and writing, so this goes back to the start of the same value.
            pc1.seekp(at);
            pc1.write(reinterpret_cast<const char*>(&v), 4);
        }
    }
    // The solver runs without a screen, keeps its settings in the test folder and writes its
    // output to a log there. The paths stand in single quotes so that blanks do not split them.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (dir / "NONLINEAR.PO1").string() + "' >'" + (dir / "refused.log").string() + "' 2>&1";
    ASSERT_NE(std::system(cmd.c_str()), 0) << "the overloaded raft is refused";
    // Opened only after the run, and opening must still succeed: the data files are intact, only
    // the results are gone.
    const GraphicProject p = openGraphicProject((dir / "NONLINEAR.PO1").string());
    for (int kind : {1, 2, 3, 4, 5, 7, 8}) {
        const graphics::KindAvailability a = graphics::kindAvailability(p, kind);
        EXPECT_FALSE(a.enabled) << kind;
        EXPECT_NE(a.reason.find("يجب حساب المشروع من جديد"), std::string::npos) << kind << ": " << a.reason;
        // The prefix is enough, since which of the result files is named depends on the kind.
        EXPECT_NE(a.reason.find("NONLINEAR.PH"), std::string::npos) << kind << ": " << a.reason;
    }
    EXPECT_TRUE(graphics::kindAvailability(p, 17).enabled) << "the data are still there to draw";
}

TEST_F(GraphicsOpening, DamagedFilesGiveAClearErrorAndKeepNothing) {
    const fs::path dir = freshDir("damaged");
    writeGridProject(dir, "GOOD", 2, 1, 1.0f);
    const GraphicProject open = openGraphicProject((dir / "GOOD.PO1").string());
    writeGridProject(dir, "BAD", 2, 1, 1.0f);
    {
        std::ofstream f(dir / "BAD.PL6", std::ios::binary | std::ios::trunc);
        // The first lines are numbers, then text stands where a number is read, so the error
        // occurs in the middle of the net.
        f << "6\r\n0\r\n0\r\nnot a number\r\n";
    }
    // The opening throws before the assignment takes place, so `current` still holds the earlier
    // project. A caller that replaces its project this way needs no rollback.
    GraphicProject current = open;
    try {
        current = openGraphicProject((dir / "BAD.PO1").string());
        FAIL() << "a damaged net was opened";
    } catch (const plat::VbError& e) {
        EXPECT_NE(e.path().find("BAD.PL6"), std::string::npos) << e.what();
    }
    EXPECT_EQ(current.list.Proda, "GOOD") << "the open project stays";
    // The 2 x 1 grid of the good project has 3 x 2 = 6 nodes.
    EXPECT_EQ(current.nets.at(1).NK, 6);

    // A method header the file manager refuses is reported by it once.
    {
        std::ofstream f(dir / "BAD.PO1", std::ios::binary | std::ios::trunc);
        f << "Version 9\r\n1\r\n77\r\n";
    }
    try {
        openGraphicProject((dir / "BAD.PO1").string());
        FAIL();
    } catch (const plat::VbError& e) {
        // This number tells the caller that the user has already seen a message, so it must not
        // show a second one.
        EXPECT_EQ(e.number(), graphics::kErrAlreadyReported);
    }
    // Exactly one message in the whole test so far: the damaged net before it was only thrown, not
    // shown.
    EXPECT_EQ(ui.messages().size(), 1u);
    // The file exists and can be read, so it is refused for its kind and not because it is
    // missing.
    EXPECT_THROW(openGraphicProject((dir / "GOOD.PL6").string()), plat::VbError) << "not a project file";
}

TEST_F(GraphicsOpening, NamesFromTheSlabListAndNeighbourFileArePlainNames) {
    const fs::path dir = freshDir("unsafe");
    writeGridProject(dir, "HOME", 2, 1, 1.0f);
    {
        std::ofstream f(dir / "SYS.PO2", std::ios::binary);
        // A system with one slab whose name leads to the parent folder.
        f << "10\r\n1\r\n\"../HOME\"\r\n";
    }
    try {
        openGraphicProject((dir / "SYS.PO2").string());
        FAIL() << "a slab outside the data folder was opened";
    } catch (const plat::VbError& e) {
        // The number matters: a file that is simply not there would also end in an error, but here
        // the name itself must be refused.
        EXPECT_EQ(e.number(), plat::kErrUnsafePath) << e.what();
    }
    kalfiles::MethodHeaderData m;
    m.MethodNo = 15;
    // The flag announces neighbouring slabs, whose names stand in the ".PP1" file written next:
    // first their count, then each name in quotes.
    m.flags[kalfiles::FlagExternalSlabs] = 1;
    kalfiles::writeMethodHeader((dir / "HOME.PO1").string(), m);
    {
        std::ofstream f(dir / "HOME.PP1", std::ios::binary);
        f << "1\r\n\"../../etc/passwd\"\r\n";
    }
    EXPECT_THROW(openGraphicProject((dir / "HOME.PO1").string()), plat::VbError);
    // A name with a separator or one that means the parent folder is refused, while an ordinary
    // project name passes.
    EXPECT_FALSE(graphics::isPlainProjectName("a/b"));
    EXPECT_FALSE(graphics::isPlainProjectName(".."));
    EXPECT_TRUE(graphics::isPlainProjectName("RAFT"));
}

TEST_F(GraphicsOpening, NeighbouringSlabsAreDrawnWithTheSlab) {
    const fs::path dir = freshDir("neighbours");
    writeGridProject(dir, "MAIN", 2, 1, 1.0f);
    writeGridProject(dir, "NEXT", 1, 1, 1.0f);
    kalfiles::MethodHeaderData m;
    m.MethodNo = 15;
    m.flags[kalfiles::FlagExternalSlabs] = 1;
    kalfiles::writeMethodHeader((dir / "MAIN.PO1").string(), m);
    {
        std::ofstream f(dir / "MAIN.PP1", std::ios::binary);
        f << "1\r\n\"NEXT\"\r\n";
    }
    // The second argument decides whether neighbours are taken in. The slab itself stays number 1
    // and the neighbour follows as 2, which also means that the project no longer counts as an
    // isolated slab.
    const GraphicProject with = openGraphicProject((dir / "MAIN.PO1").string(), true);
    EXPECT_FALSE(with.list.IsolatedSlab);
    ASSERT_EQ(with.list.NProject, 2);
    EXPECT_EQ(with.list.ProjectName.at(2), "NEXT");
    // The same files opened without neighbours give a single slab, although the flag in the header
    // is still set.
    const GraphicProject without = openGraphicProject((dir / "MAIN.PO1").string(), false);
    EXPECT_TRUE(without.list.IsolatedSlab);
    EXPECT_EQ(without.list.NProject, 1);
}

// The principal-moment entry follows the method: every method and system kind
// over a project whose moment files are all there.
TEST_F(GraphicsOpening, ThePrincipalMomentEntryFollowsTheMethod) {
    const fs::path dir = freshDir("principal_rules");
    writeGridProject(dir, "PLATE", 4, 2, 1.0f);
    // Again 15 values for 5 x 3 nodes. With all three moment files present, a disabled entry can
    // only be due to the method.
    for (const char* ext : {".PH3", ".PH4", ".PH5"}) writeValues(dir / (std::string("PLATE") + ext), std::vector<double>(15, 1.0));
    GraphicProject p = openGraphicProject((dir / "PLATE.PO1").string());
    struct Case {
        int method, system;
        bool beams;
        bool enabled;
    };
    std::vector<Case> cases;
    for (int method = 1; method <= 22; ++method) {
        // Six of the 22 methods have no principal moments, so 16 of these cases expect the entry
        // to be enabled.
        const bool excluded = method == 7 || method == 12 || method == 13 || method == 19 || method == 20 || method == 22;
        cases.push_back({method, 0, false, !excluded});
    }
    // Method 4 alone is enabled in the loop above, so here the system kind 11 makes the
    // difference; with kind 10 the entry stays.
    cases.push_back({4, 11, false, false});  // a system of rigid slabs
    cases.push_back({4, 10, false, true});   // a system of elastic slabs
    // Method 15 is enabled as well when it stands alone, so only the beam system switches it off.
    cases.push_back({15, 0, true, false});   // a beam system
    for (const Case& c : cases) {
        // The opened project is changed in memory only. The availability is worked out anew from
        // these fields at each call, so one project serves all 25 cases.
        p.method.MethodNo = c.method;
        p.method.SystemMethod = c.system;
        p.method.BeamSystem = c.beams;
        const graphics::KindAvailability a = graphics::kindAvailability(p, 8);
        EXPECT_EQ(a.enabled, c.enabled) << "method " << c.method << ", system " << c.system << ", beams " << c.beams;
        // The reason must say that the entry is not offered for this method, which differs from
        // the text about a missing file.
        if (!a.enabled) { EXPECT_NE(a.reason.find("لا يتاح"), std::string::npos) << a.reason; }
    }
}
