/*
 * Lets a test call a table by key and play the person at the grid: a hook notes what the grid
 * would show, passes the texts to the test's edit function and hands the result back as typed
 * input. The project data lives in globals, so SetUp resets what the tables touch and installs the
 * hooks, and TearDown takes them out again. Before a change the record hook saves the named kinds
 * under a second project name, and undo() loads them from there.
 */
#pragma once
// A project folder, a scripted user, a scripted table dialog and a small undo
// journal that keeps the files of the recorded data kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/tables/core/data_tables.h"
#include "data_editor/tests/support/row_of_squares.h"
#include "files/readers/cls_read_files.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

namespace tabletest {

namespace G = GLOBAL;
using Texts = std::vector<std::vector<std::string>>;  // rows 1..n, cells 1..m

// The files of one data kind: written to and read from base + extension.
struct KindFiles {
    // The path is put together when the function runs, so changing EditProda beforehand redirects
    // it. Beams and boring zones ignore the name: they have one copy in memory, shared by all
    // project names.
    std::function<void()> save, load;  // on GLOBAL::EditDataDir + EditProda
};

inline G::BoringZonesType& boringZonesCopy() {
    static G::BoringZonesType z;
    return z;
}

// Filled by position in kindFiles(), so the field order must stay NEGrid, NTy, NGridGruppe,
// EmGirder, GirderInertia. An undo of the beams brings back these five; node ends, heights and
// torsions stay as they are.
struct BeamsCopy {
    int32_t n = 0;
    std::vector<int32_t> ty;
    int32_t groups = 0;
    std::vector<float> e, i;
};
inline BeamsCopy& beamsCopy() {
    static BeamsCopy b;
    return b;
}

// Net and mesh input share one writer but have separate readers. Frame and wall loads share
// BasLoad::FrameLoads: loading frame loads assigns the whole object, while wall loads are read
// into the existing one, so frame loads go first when both are loaded.
inline std::map<std::string, KindFiles> kindFiles() {
    return {
        {DataTables::kNetKind,
         {[] { G::WriteFENetFiles(G::EditDataDir + G::EditProda); },
          [] {
              ClsReadFiles::ReadFENet(G::EditDataDir + G::EditProda, G::NE, G::FElement, G::Nk, G::XGriD, G::YGriD);
          }}},
        {DataTables::kMeshInputKind,
         {[] { G::WriteFENetFiles(G::EditDataDir + G::EditProda); },
          [] { G::ReadMeshGenerationData(G::EditDataDir + G::EditProda); }}},
        {DataTables::kSupportsKind, {[] { MeshFiles::WriteSupports(); }, [] { MeshFiles::ReadSupports(); }}},
        {DataTables::kSpringsKind,
         {[] { MeshFiles::WriteSpringSupports(); }, [] { MeshFiles::ReadSpringSupports(); }}},
        {DataTables::kSettlementsKind,
         {[] { MeshFiles::WriteAdditionalSettlements(); }, [] { MeshFiles::ReadAdditionalSettlements(); }}},
        {DataTables::kElementGroupsKind,
         {[] { MeshFiles::WriteElementGroups(); }, [] { MeshFiles::ReadElementGroups(); }}},
        {DataTables::kPilesKind, {[] { MeshFiles::WritePiles(); }, [] { MeshFiles::ReadPiles(); }}},
        {DataTables::kFrameSupportsKind,
         {[] { MeshFiles::WriteFrameSupports(); }, [] { MeshFiles::ReadFrameSupports(); }}},
        {DataTables::kWallSupportsKind,
         {[] { MeshFiles::WriteWallSupports(); }, [] { MeshFiles::ReadWallSupports(); }}},
        {DataTables::kFrameSpringsKind,
         {[] { MeshFiles::WriteFrameSprings(); }, [] { MeshFiles::ReadFrameSprings(); }}},
        {DataTables::kWallSpringsKind,
         {[] { MeshFiles::WriteWallSprings(); }, [] { MeshFiles::ReadWallSprings(); }}},
        {DataTables::kBeamsKind,  // in memory: writing the beam file asks about the groups in use
         {[] { beamsCopy() = {G::NEGrid, G::NTy, G::NGridGruppe, G::EmGirder, G::GirderInertia}; },
          [] {
              // Copied out, not moved, so the same state can be loaded again.
              const auto& b = beamsCopy();
              G::NEGrid = b.n, G::NTy = b.ty, G::NGridGruppe = b.groups, G::EmGirder = b.e;
              G::GirderInertia = b.i;
          }}},
        {DataTables::kBoringZonesKind,  // kept in memory: the zone file is tied to the soil data
         {[] { boringZonesCopy() = G::BoringZones; }, [] { G::BoringZones = boringZonesCopy(); }}},
        {BasLoad::kSlabLoadsKind,
         {[] { kalfiles::writeSlabLoads(G::EditDataDir + G::EditProda + ".PC1", BasLoad::SlabLoads); },
          [] { BasLoad::SlabLoads = kalfiles::readSlabLoads(G::EditDataDir + G::EditProda + ".PC1"); }}},
        {BasLoad::kFrameLoadsKind,
         {[] { kalfiles::writeFrameLoads(G::EditDataDir + G::EditProda + ".PCF", BasLoad::FrameLoads); },
          [] { BasLoad::FrameLoads = kalfiles::readFrameLoads(G::EditDataDir + G::EditProda + ".PCF"); }}},
        {BasLoad::kWallLoadsKind,
         {[] { kalfiles::writeWallLoads(G::EditDataDir + G::EditProda + ".PCW", BasLoad::FrameLoads); },
          [] { kalfiles::readWallLoads(G::EditDataDir + G::EditProda + ".PCW", BasLoad::FrameLoads); }}},
    };
}

class TableTest : public ::testing::Test {
protected:
    // Nodes, elements and mesh input are not reset here; a test that needs a net calls
    // rowOfSquares(). A derived fixture calls this first and then sets its own data, or its values
    // would be cleared.
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it can't be a pointer to a literal.
        // The slash added below is needed because paths are plain concatenations: folder + "P" +
        // ".PC1".
        char tmpl[] = "/tmp/tables_test_XXXXXX";
        dir_ = std::string(mkdtemp(tmpl)) + "/";
        G::DataDir = G::EditDataDir = dir_;
        G::Proda = G::EditProda = "P";
        G::MethodNo = 1;
        G::SupportData = {};
        G::SpringSupportData = {};
        G::NAddSettlement = 0, G::AddSettlementNode.clear(), G::AddSettlementValue.clear();
        G::NPile = 0, G::PileNode.clear(), G::PileGroupNumber.clear(), G::NPGTimp = 0;
        G::NElementGroup = 0, G::ElementGroupNumber.clear();
        G::NEGrid = 0, G::NGridGruppe = 0, G::NM = 0;
        G::BoringZones = {};
        BasLoad::SlabLoads = {};
        BasLoad::FrameLoads = {};
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
        // Returns true for cancel and false for OK. The size of the grid comes from the static
        // NoRowGrid and NoColGrid, and index 0 of rows and columns is unused.
        ClsKalder::ShowGridInputHook = [this](ClsKalder& k, std::vector<std::string>& titles,
                                              std::vector<std::vector<KalderVariant>>& grid, std::vector<int>& types,
                                              std::vector<double>& maxima, std::vector<double>& minima,
                                              std::vector<std::string>& infos) {
            ++dialogs_;
            titles_ = titles, infos_ = infos, maxima_ = maxima, minima_ = minima;
            widths_ = {k.FixedRowHeightGrid, k.FixedColWidthGrid, k.ColWidthGrid};
            const int rows = ClsKalder::NoRowGrid, cols = ClsKalder::NoColGrid;
            shown_.assign(rows + 1, std::vector<std::string>(cols + 1));
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= cols; ++c) shown_[r][c] = BasGlobal::VariantText(grid[r][c]);
            // The edit works on a copy, so shown_ still holds what was displayed when the test
            // checks it afterwards.
            Texts edited = shown_;
            (void)types;
            // With no answer set the dialog counts as cancelled, and grid and row count stay
            // untouched.
            if (!edit_ || edit_(edited)) return true;  // cancelled
            // Row 0 is not counted, so an edit has to leave it in place: one shown row plus one
            // push_back gives size 3 and 2 rows.
            ClsKalder::NoRowGrid = static_cast<int32_t>(edited.size()) - 1;
            // As the dialog: a single row left empty is no row.
            if (ClsKalder::NoRowGrid == 1 &&
                std::all_of(edited[1].begin(), edited[1].end(), [](const std::string& s) { return s.empty(); }))
                ClsKalder::NoRowGrid = 0, edited.resize(1);
            // Every cell goes back as text, even an unedited one. Short rows are filled up with
            // empty strings and cells beyond the last column are dropped.
            grid.assign(edited.size(), std::vector<KalderVariant>(cols + 1));
            for (size_t r = 1; r < edited.size(); ++r)
                for (int c = 1; c <= cols; ++c)
                    grid[r][c] = c < static_cast<int>(edited[r].size()) ? edited[r][c] : std::string();
            ClsKalder::chooseControl = true;
            return false;
        };
        // There is a single slot: a new record replaces the kinds and overwrites the "U" files. A
        // kind without an entry in files_ makes at() throw.
        DataTables::RecordUndoHook = [this](const std::vector<std::string>& kinds) {
            ++recorded_;
            slot_ = kinds;
            withProject("U", [&] {
                for (const auto& k : kinds) files_.at(k).save();
            });
            return true;
        };
        DataTables::RollBackUndoHook = [this] { undo(); };
    }
    // The hooks capture this fixture, so they must be gone before it is destroyed. The last check
    // fails a test that announced an answer with ui_.expect() to a question that never came.
    void TearDown() override {
        ClsKalder::ShowGridInputHook = {};
        DataTables::RecordUndoHook = {};
        DataTables::RollBackUndoHook = {};
        std::filesystem::remove_all(dir_);
        EXPECT_EQ(ui_.pendingAnswers(), 0u);
    }

    template <typename F>
    void withProject(const std::string& name, F f) {
        const std::string keep = G::EditProda;
        G::EditProda = name;
        f();
        G::EditProda = keep;
    }
    // Writes the kinds' files of the project and reads them back into memory.
    void saveAndReload(const std::vector<std::string>& kinds) {
        // All kinds are written before the first is read, since kinds can share data and an early
        // load could change what a later save writes.
        for (const auto& k : kinds) files_.at(k).save();
        for (const auto& k : kinds) files_.at(k).load();
    }
    // Undo: the data of the last slot from its files.
    void undo() {
        // The slot is kept, so a second undo loads the same state again; before any record it does
        // nothing.
        withProject("U", [&] {
            for (const auto& k : slot_) files_.at(k).load();
        });
    }

    // The dialog's answer: edit the shown texts (false) or cancel (true).
    void answer(std::function<bool(Texts&)> f) { edit_ = std::move(f); }
    // The edit stays in force for later dialogs until another answer replaces it.
    void okWith(std::function<void(Texts&)> f) {
        edit_ = [f](Texts& t) {
            f(t);
            return false;
        };
    }
    void cancel() {
        edit_ = [](Texts&) { return true; };
    }
    std::string lastMessage() const { return ui_.messages().empty() ? std::string() : ui_.messages().back().text; }

    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    // Declared after ui_, which it refers to, so that it is built later and destroyed earlier.
    plat::ScopedInteraction scope_{ui_};
    std::string dir_;
    std::map<std::string, KindFiles> files_ = kindFiles();
    std::function<bool(Texts&)> edit_;
    Texts shown_;
    std::vector<std::string> titles_, infos_;
    std::vector<double> maxima_, minima_;
    std::vector<int> widths_;
    std::vector<std::string> slot_;
    int recorded_ = 0, dialogs_ = 0;
};

// A row of three unit squares: nodes 1..4 at y = 0, 5..8 at y = 1; no mesh input.
inline void rowOfSquares() {
    detest::setRowOfSquares();
    G::MeshInput = {};
}

}  // namespace tabletest
