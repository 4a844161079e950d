// Two slabs whose soil, reinforcement, design-code, temperature and neighbour
// data were entered only through the dialogs' models, calculated end to end by
// the solver: the neighbour and the design steps write their results.
#include <unistd.h>

#include <cstdlib>
#include <iterator>

#include "data_editor/core/settings_files.h"
#include "data_editor/dialogs/core/design_dialogs.h"
#include "data_editor/tests/dialogs_fixture.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "platform/core/paths.h"

using namespace dedialogs;
using dialogtest::DialogTest;
namespace fs = std::filesystem;

namespace {

class SolverChain : public DialogTest {
protected:
    // The raft example as project `name` on the half-space, its origin at x = xo.
    void copyRaft(const std::string& name, float xo, bool neighbours) {
        const fs::path src = fs::path(VORNA_SOURCE_DIR) / "examples" / "raft";
        for (const char* ext : {".PO1", ".PL6", ".P21", ".PC1"})
            fs::copy_file(src / (std::string("RAFT") + ext), dir_ + name + ext);
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(dir_ + name + ".PO1");
        h.MethodNo = 2;
        h.flags[kalfiles::FlagConcreteDesign] = 1;
        h.flags[kalfiles::FlagTemperatureChange] = neighbours ? 1 : 2;
        h.flags[kalfiles::FlagExternalSlabs] = neighbours ? 1 : 2;
        kalfiles::writeMethodHeader(dir_ + name + ".PO1", h);
        const int32_t ne = static_cast<int32_t>(kalfiles::readFeNet(dir_ + name + ".PL6").elements.size());
        kalfiles::SlabPropertiesData p = kalfiles::readSlabProperties(dir_ + name + ".P21", ne);
        p.Xo = xo;
        kalfiles::writeSlabProperties(dir_ + name + ".P21", p);
    }
    // The dialogs of one project, each saved as its user would.
    void enterData(const std::string& name, bool neighbours) {
        GLOBAL::Proda = name;
        GLOBAL::CheckedMenus.clear();
        {
            HalfSpaceSoilDialog soil;
            soil.txtEs.setText("20000");
            soil.txtNue.setText("0.3");
            soil.txtGw.setText("5");
            ASSERT_TRUE(soil.save()) << lastMessage();
        }
        {
            ReinforcementDialog rft;
            rft.chooseCode(0);
            rft.chooseConcrete(5);  // C 30/37
            ASSERT_TRUE(rft.save()) << lastMessage();
        }
        if (!neighbours) return;
        {
            NeighbourDialog n;
            ASSERT_TRUE(n.insert(dir_ + "NEXT.PO1"));
            ASSERT_TRUE(n.save()) << lastMessage();
        }
        {
            TemperatureDialog t;
            t.txtDT.setText("10");
            ASSERT_TRUE(t.save()) << lastMessage();
        }
    }
    int calculate(const std::string& name, const std::string& solver = VORNASOLVER) {
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" + dir_ +
                                "settings' '" + solver + "' --calculate-all '" + dir_ + name + ".PO1' >'" + dir_ +
                                name + ".log' 2>&1";
        return std::system(cmd.c_str());
    }
};

}  // namespace

TEST_F(SolverChain, DialogDataCalculateEndToEnd) {
    copyRaft("NEXT", 14, false);
    copyRaft("RAFT", 0, true);
    enterData("NEXT", false);
    enterData("RAFT", true);
    fs::create_directories(dir_ + "settings");
    plat::setUserSettingsFolder(dir_ + "settings/");  // the solver's VORNA_SETTINGS_DIR
    {
        DesignParametersDialog p;
        p.field("txtGammaEC2")->box.setText("1.35");
        ASSERT_TRUE(p.save()) << lastMessage();
    }
    ASSERT_EQ(calculate("NEXT"), 0) << dialogtest::slurp(dir_ + "NEXT.log");
    ASSERT_EQ(calculate("RAFT"), 0) << dialogtest::slurp(dir_ + "RAFT.log");
    // The neighbour step: settlements and equivalent loads from NEXT's contact pressures.
    for (const char* ext : {".PP2", ".PP3"}) EXPECT_TRUE(fs::exists(dir_ + "RAFT" + ext)) << ext;
    EXPECT_FALSE(fs::exists(dir_ + "NEXT.PP3"));
    // The design step: required reinforcement of every node.
    for (const char* ext : {".H13", ".H14", ".H15", ".H16"}) {
        const std::string text = dialogtest::slurp(dir_ + "RAFT" + ext);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25 * 17) << ext;
    }
    EXPECT_TRUE(fs::exists(dir_ + "NEXT.H13"));
}

// The choice of internal forces at the element nodes that the data editor
// saves in the user's folder reaches the solver started from a read-only
// program folder; a file an older version left there counts while the user
// has none.
TEST_F(SolverChain, ForcesAtNodesChoiceReachesTheSolver) {
    const fs::path src = fs::path(VORNA_SOURCE_DIR) / "examples" / "slab_floor";
    for (const auto& f : fs::directory_iterator(src)) fs::copy_file(f.path(), dir_ + f.path().filename().string());
    const fs::path prog = fs::path(dir_) / "prog";
    fs::create_directories(prog);
    const fs::path solver = prog / "vornasolverqe9";
    std::error_code ec;
    fs::create_hard_link(VORNASOLVER, solver, ec);
    if (ec) fs::copy_file(VORNASOLVER, solver);
    auto readOnly = [&] {
        fs::permissions(prog, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    };
    fs::create_directories(dir_ + "settings");
    plat::setUserSettingsFolder(dir_ + "settings/");
    auto momentsWith = [&](const char* label) {
        EXPECT_EQ(calculate("FLOOR", solver.string()), 0) << label << dialogtest::slurp(dir_ + "FLOOR.log");
        return dialogtest::slurp(dir_ + "FLOOR.PH3");
    };
    GLOBAL::PreferencesType p;
    p.ForcesAtElementNodes = true;
    GLOBAL::WritePreferences(p);
    // An old file in the program folder that the user's copy overrides.
    std::ofstream(prog / "Preferen.dat", std::ios::binary) << ".05\r\n#TRUE#\r\n#TRUE#\r\n#FALSE#\r\n";
    readOnly();
    const std::string atNodes = momentsWith("at the nodes");
    p.ForcesAtElementNodes = false;
    GLOBAL::WritePreferences(p);
    const std::string atCentres = momentsWith("at the centres");
    ASSERT_FALSE(atNodes.empty());
    EXPECT_NE(atNodes, atCentres);
    fs::remove(dir_ + "settings/Preferen.dat");
    EXPECT_EQ(momentsWith("the old file"), atCentres);
    EXPECT_EQ(std::distance(fs::directory_iterator(prog), fs::directory_iterator()), 2) << "nothing written beside the solver";
    fs::permissions(prog, fs::perms::owner_all);
}
