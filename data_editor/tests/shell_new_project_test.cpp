// A new project made through the data editor's commands: the method wizard,
// the net wizard of the mesh library, a support edge and a load, saved,
// calculated by the solver, and reopened unchanged.
#include <gtest/gtest.h>

#include <QApplication>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "data_dialogs/core/method_wizard.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/data_start.h"
#include "data_editor/shell/frm_data.h"
#include "files/codecs/method_files.h"
#include "files/loads/slab_loads.h"
#include "mesh/core/mesh_types.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/qt/qt_program_start.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

// Made at the first call and kept until the process ends. QApplication holds references to argc
// and argv, so they must live as long as it does.
QApplication& app() {
    static int argc = 1;
    static char arg0[] = "shell_new_project_test";
    static char* argv[] = {arg0, nullptr};
    static QApplication* a = [] {
        auto* q = new QApplication(argc, argv);
        plat::startGuiProgram(*q);
        return q;
    }();
    return *a;
}

// Reads the bytes unchanged, line ends included, since the test compares whole files before and
// after a save.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The method wizard's model as the user steps through it: a slab floor with
// supports, saved as NEU.PO1 in the data folder.
bool wizard(std::string& proda, std::string& dir, bool& isolated, int32_t& isym, int32_t& method,
            std::array<int16_t, 13>& flags) {
    // The wizard works on a copy of the values passed in. The reference arguments are written only
    // after a successful save, so a cancelled wizard leaves them as they were.
    datalib::WizardValues v;
    v.Proda = proda;
    v.DataDir = dir;
    // Answers the question for a file name: with the extension PO1 it gives NEU.PO1 in the data
    // folder. The folder is captured by value, so it does not change when dir is assigned below.
    datalib::MethodWizard m(v, {}, [dir](const std::string& ext, const std::string&) {
        return std::optional<std::string>(dir + "NEU." + ext);
    });
    m.chooseAnalysisType(datalib::SlabFloor);
    m.next();
    m.next();
    m.next();
    // The items count from 1 in the order of the page, which need not be that of the flags, so the
    // supports item is looked up through flagOfItem. It is ticked only if the wizard offers it for
    // this analysis type.
    for (int item = 1; item <= 13; ++item)
        if (datalib::flagOfItem(item) == kalfiles::FlagSupportsBoundaryConditions && m.itemEnabled(item))
            m.setItemChecked(item, true);
    // True tells the caller that the wizard was cancelled, false that the values are ready.
    if (!m.save()) return true;
    proda = m.values().Proda;
    dir = m.values().DataDir;
    isolated = m.values().IsolatedSlab;
    isym = m.values().Isym;
    method = m.values().Shws;
    flags = m.values().flags;
    return false;
}

TEST(NewProject, MadeSavedCalculatedAndReopenedUnchanged) {
    app();
    char tmpl[] = "/tmp/shell_new_project_XXXXXX";
    const fs::path root = mkdtemp(tmpl);
    const fs::path data = root / "مشاريع";
    fs::create_directories(data);
    fs::create_directories(root / "user");
    plat::setUserSettingsFolder((root / "user").string() + "/");
    BasDoAction::SetUndoBaseFolder((root / "tmp").string());
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    VORNAClass::ProjectCheckDialogHook = [](const ProjectCheckRequest&) { return true; };
    DataShell::project() = DataShell::ProjectState{};
    DataShell::ReadStartupSettings();
    // Set after ReadStartupSettings, so that the start-up cannot put its own data folder over this
    // one.
    G::DataDir = data.string() + "/";
    // Must be in place before the New Project command below, which runs it instead of the real
    // wizard.
    DataShell::MethodWizardHook = wizard;

    DataShell::FrmData w;
    DataShell::StartMainWindow(w, 0);
    vorna_test::clickMenuItem(w, "mnuNewProject");
    ASSERT_EQ(G::Proda, "NEU");
    EXPECT_EQ(G::MethodNo, 15);
    EXPECT_TRUE(w.item("mnuData")->isEnabled());
    // The wizard ticked the supports, so their menu item has to be open for input.
    EXPECT_TRUE(w.item("mnuBoundaryCondition")->isEnabled());
    EXPECT_EQ(w.windowTitle().toStdString(), "VORNA-معطيات - [NEU]");

    // The net: the mesh library's wizard for a rectangular slab of 6 m x 4 m.
    Clsmeshgeneration::WizardDialog = [] {
        // Writes into the shared work arrays what the user would enter in the dialog; returning
        // true confirms it.
        vmesh::MeshWorkArrays& m = vmesh::MeshWork();
        m.WizardSlabKind = enumValue(UserBottomType::RectangularSlab);
        m.WizardSlabDim1 = 6;
        m.WizardSlabDim2 = 4;
        m.MeshGenerationType = MeshGenerationTypes::GridBased_Rect;
        m.SmoothMeshFlag = m.BoundaryFrontPointFlag = false;
        return true;
    };
    {
        int32_t nb = 0, nx = 0, ny = 0, nOpen = 0, nLines = 0, nPoints = 0;
        // The counts start at 0, but every list already holds one unused entry, because the
        // numbering begins at 1.
        std::vector<ArcDataType> border{ArcDataType{}};
        std::vector<float> xe{0}, ye{0};
        std::vector<int32_t> openCount{0};
        std::vector<std::vector<ArcDataType>> openings{std::vector<ArcDataType>(1)};
        std::vector<SinglePoint> l1{SinglePoint{}}, l2{SinglePoint{}}, pts{SinglePoint{}};
        Clsmeshgeneration g;
        ASSERT_EQ(g.FENetGenerationForRegularSlab(nb, border, G::Nk, G::XGriD, G::YGriD, G::NE, G::FElement, nx, xe,
                                                  ny, ye, nOpen, openCount, openings, nLines, l1, l2, nPoints, pts,
                                                  "[م]", 1.0, "0.00"),
                  0);
        Clsmeshgeneration::WizardDialog = nullptr;
        // A division into nx parts has nx + 1 lines, held in xe from 1 to nx + 1, while MeshInput
        // counts from 0. With 12 parts the entries 1 to 13 are copied and the unused one at 0 is
        // left out.
        G::MeshInput.xElement.assign(xe.begin() + 1, xe.begin() + nx + 2);
        G::MeshInput.yElement.assign(ye.begin() + 1, ye.begin() + ny + 2);
    }
    ASSERT_GT(G::NE, 0);
    // The MeshFiles calls below get no path, so folder and project name have to be set before
    // them.
    G::EditDataDir = G::DataDir;
    G::EditProda = G::Proda;
    const std::string base = G::DataDir + G::Proda;
    // The write functions return true on failure, hence ASSERT_FALSE.
    ASSERT_FALSE(G::WriteFENetFiles(base));

    // Slab properties: one group of 0.18 m concrete.
    G::NElementGroup = 1;
    G::GroupThickness = {0, 0.18f};
    G::GroupElasticModulus = {0, 3.1e7f};
    G::GroupPoissonRatio = {0, 0.2f};
    // One entry for each element and the unused one at 0, all assigned to group 1.
    G::ElementGroupNumber.assign(G::NE + 1, 1);
    G::SlabUnitWeight = 25;
    MeshFiles::WriteElementGroups();
    // A support: every node of the edge x = 0 and x = 6 held (w = 0).
    G::SupportData = {};
    // All five lists of the supports start with an unused entry and must grow together, so that
    // index 1 is the first support in each. NSupport counts without that entry.
    G::SupportData.SupportNode.push_back(0);
    for (auto* v : {&G::SupportData.SupportW, &G::SupportData.SupportThetaX, &G::SupportData.SupportThetaY})
        v->push_back("");
    G::SupportData.SupportColumnType.push_back(0);
    for (int32_t n = 1; n <= G::Nk; ++n) {
        // The coordinates are floats, so the edges are found within 1e-4 and not by equality. A
        // node at x = 3 is away from both edges and is skipped; one at x = 6 fails only the first
        // comparison and is held.
        if (std::fabs(G::XGriD[n]) > 1e-4f && std::fabs(G::XGriD[n] - 6) > 1e-4f) continue;
        G::SupportData.SupportNode.push_back(n);
        G::SupportData.SupportW.push_back("0");
        G::SupportData.SupportThetaX.push_back("F");
        G::SupportData.SupportThetaY.push_back("F");
        // Type 1 is entry 1 of the two column lists filled below, a column of 0.3 by 0.3.
        G::SupportData.SupportColumnType.push_back(1);
        ++G::SupportData.NSupport;
    }
    G::SupportData.NSupportColumnType = 1;
    G::SupportData.SupportColumnA = {0, 0.3f};
    G::SupportData.SupportColumnB = {0, 0.3f};
    MeshFiles::WriteSupports();
    // A load: 5 kN/m2 over the slab.
    kalfiles::SlabLoads loads;
    // The load reaches from corner (0, 0) to corner (6, 4), which is the whole slab. Unlike the
    // supports, these lists have no unused first entry.
    loads.DistLoads = {{5.0f, 0, 0, 6, 4}};
    loads.ColumnTypes = {{0.3f, 0.3f}};
    kalfiles::writeSlabLoads(base + ".PC1", loads);
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;

    // Reopened: the data items are checked from the files.
    w.OpenProjectFromCommand(base + ".PO1");
    EXPECT_TRUE(w.isChecked("mnuNet"));
    EXPECT_TRUE(w.isChecked("mnuBoundaryCondition"));
    EXPECT_TRUE(w.isChecked("mnuLoads"));
    EXPECT_TRUE(w.isChecked("mnuMatrial"));

    // Open and save without a change: the files stay byte for byte.
    std::map<std::string, std::string> before;
    // The state to compare with is taken after reopening and before any further write.
    for (const char* ext : {".PO1", ".PL6", ".PL8", ".P21", ".P31", ".PC1"}) before[ext] = slurp(base + ext);
    // Everything is read back before it is written, so the second save rests on what the files
    // hold and not on the values set above.
    MeshFiles::ReadElementGroups();
    MeshFiles::ReadSupports();
    ASSERT_FALSE(G::ReadMeshGenerationData(base));
    ASSERT_FALSE(G::WriteFENetFiles(base));
    MeshFiles::WriteElementGroups();
    MeshFiles::WriteSupports();
    // The argument is evaluated first, so the file has been read completely before it is opened
    // for writing.
    kalfiles::writeSlabLoads(base + ".PC1", kalfiles::readSlabLoads(base + ".PC1"));
    for (const auto& [ext, text] : before) EXPECT_EQ(slurp(base + ext), text) << ext;

    // The solver calculates it.
    const std::string cmd = std::string("\"") + VORNASOLVER + "\" --calculate-all \"" + base + ".PO1\" > \"" +
                            (root / "solver.log").string() + "\" 2>&1";
    // The paths are quoted for the shell, and both outputs go to the log, whose text is printed if
    // the solver does not end with 0.
    const int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << slurp(root / "solver.log");
    bool results = false;
    // An exit code of 0 alone does not show that anything was calculated, so a result file must
    // exist too, with its extension in capitals or small letters.
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().extension() == ".PH1" || e.path().extension() == ".ph1") results = true;
    EXPECT_TRUE(results) << slurp(root / "solver.log");

    // The hooks are static and outlive this test, so they are emptied.
    DataShell::MethodWizardHook = {};
    VORNAClass::ProjectCheckDialogHook = {};
    // The undo files lie below root and have to be deleted before the folder goes.
    BasDoAction::DeleteUndoFiles();
    fs::remove_all(root);
}

}  // namespace
