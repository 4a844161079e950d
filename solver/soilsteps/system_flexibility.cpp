// Flexibility coefficients between the slabs of a system: the settlement at
// the nodes of slab i under unit forces on the nodal areas of slab j.
#include <chrono>

#include "analysis/fem/fem_class.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_net_file.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilsteps/soil_step_support.h"
#include "solver/soilsteps/soil_steps.h"
#include "solver/soilsteps/system_file_names.h"

namespace BasFlexibilityMatrix {

namespace {

using soilsteps::kReadKind;

// Slab j as the loaded net: its nodes, elements, centres, areas and slab data
// over those of slab i. False ends the step.
bool readLoadedSlab(const std::string& slab, StepContext& form) {
    // Fills the loaded side of the kernel state from four sources: net, element centres, nodal
    // areas and slab data. It overwrites the elements, P and the slab's position and levels, but
    // not the evaluation points, which the caller must have set from slab i beforehand.
    SoilKernelState& s = soilKernelState();
    const std::string dir = solverProject().DataDir;
    std::string path = dir + slab + ".PL9";
    solver::setProd(path);
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kKeepText, &form) != 0) return false;
    {
        plat::TextFileReader& in = GLOBAL::dataFile(1).in();
        solvernet::SolverNetReadOptions options;
        options.minCorners = 0;
        const solvernet::SolverNetRecords r = solvernet::readSolverNetRecords(in, path, options);
        s.NAreas = r.Nk;
        s.XAreas.redim(s.NAreas);
        s.YAreas.redim(s.NAreas);
        for (int32_t n = 1; n <= s.NAreas; ++n) {
            s.XAreas(n) = r.XGriD[n];
            s.YAreas(n) = r.YGriD[n];
        }
        s.NCentres = r.NE;
        s.I_ElementType.redim(s.NCentres);
        s.I_Corner.redim(s.NCentres, 4);
        s.MGRU.redim(s.NCentres);
        for (int32_t e = 1; e <= s.NCentres; ++e) {
            s.I_ElementType(e) = r.I_ElementType[e];
            for (int32_t c = 1; c <= r.I_ElementType[e]; ++c) s.I_Corner(e, c) = r.I_Corner[e][c];
            s.MGRU(e) = r.ElementGroup[e];
        }
    }
    // Channel 1 serves the next file too, so it is closed first. The stop request is looked at
    // only after closing, so a stop here leaves no file open.
    GLOBAL::CloseDataFile(1);
    if (solver::activateDoEvents(&form)) return false;

    path = dir + slab + ".PC9";
    solver::setProd(path);
    s.XCentres.redim(s.NCentres);
    s.YCentres.redim(s.NCentres);
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kKeepText, &form) != 0) return false;
    {
        plat::TextFileReader& in = GLOBAL::dataFile(1).in();
        // The number of centres is not read from this file but taken from the net, which therefore
        // has to be read first.
        for (int32_t e = 1; e <= s.NCentres; ++e) {
            s.XCentres(e) = in.inputDouble();
            s.YCentres(e) = in.inputDouble();
        }
    }
    GLOBAL::CloseDataFile(1);
    if (solver::activateDoEvents(&form)) return false;

    Vector1 p;
    int32_t n = 0;
    if (GLOBAL::ReadVector(slab + ".PL4", n, p, kKeepText, &form, true) != 0) return false;
    // Areas and nodes are matched by number alone, so a different count would put areas on the
    // wrong nodes.
    if (n != s.NAreas)
        throw plat::VbError(plat::kErrDamagedFile, "مساحات العقد لعدد " + std::to_string(n) + " عقدة، والشبكة لها " +
                                                       std::to_string(s.NAreas),
                            dir + slab + ".PL4");
    s.P = Vector(std::move(p));
    if (ReadSlabData(slab, kKeepText, &form) != 0) return false;

    // The elements in the state are slab j's now: the nodal areas are built
    // from all of them, and no mirror image of another net is added.
    s.NE = s.NCentres;
    // Local copies left by an earlier step belong to a different net from the one now loaded.
    s.XLocal.erase();
    s.YLocal.erase();
    s.XCentreLocal.erase();
    s.YCentreLocal.erase();

    vorna::FEM_Class fem;
    // Beta, Xo and yo are slab j's only after ReadSlabData above. Nodes and centres are turned in
    // place, which brings them into the same global system as the points of slab i.
    fem.GetGlobalNodeCoordinate(s.NAreas, s.XAreas, s.YAreas, s.Beta, s.Xo, s.yo);
    fem.GetGlobalNodeCoordinate(s.NCentres, s.XCentres, s.YCentres, s.Beta, s.Xo, s.yo);
    fem.SetFoundationLevel(s.NAreas, s.NCentres, s.I_ElementType, s.I_Corner, s.TF, s.Tk, s.Ngs, s.MGRU, s.pt,
                           s.AreaLevels);
    // Coordinates, corners and areas have all been replaced, so geometry derived from the previous
    // net must not be used again.
    s.invalidateGeometry();
    return true;
}

}  // namespace

// For each slab i the evaluation points are set once, then every other slab j is loaded in turn
// and its matrix written at once. Three slabs give six files, since (i, j) and (j, i) are computed
// separately. A stop midway keeps the files already written.
void ComputeSystemFlexibility(StepContext& form) {
    SoilKernelState& s = soilKernelState();
    SolverProjectState& p = solverProject();
    // The state is shared between steps, and the subgrade step can leave -1 here after an
    // antisymmetric case.
    s.InfluenceFactor = 1;
    if (GLOBAL::ReadSlabList(p.Proda, kNoWindow, &form)) return;

    // Two pairs whose numbers run together into one name would share a file:
    // refuse before anything is computed.
    const soilsteps::NameClash clash = soilsteps::firstSystemNameClash(p.Proda, p.NSlab);
    if (clash.found) {
        plat::msgBox("اسم الملف '" + clash.name + "' يتكرر للبلاطات (" + std::to_string(clash.i1) + "، " +
                         std::to_string(clash.j1) + ") و (" + std::to_string(clash.i2) + "، " +
                         std::to_string(clash.j2) + ")! لا يمكن حفظ معاملات المرونة لنظام البلاطات.",
                     plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, form.title());
        solver::setExitState(SolvingState::ExitWithoutSaving);
        form.unload();
        return;
    }

    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 1; i <= p.NSlab; ++i) {
        const std::string slabI = p.SlabNames[static_cast<size_t>(i)];
        // Slab i is read afresh on each pass, because the inner loop of the previous pass left
        // another slab's elements and data in the state.
        if (ReadOptimisedNet(slabI, kReadKind, &form) != 0) return;
        if (ReadSlabData(slabI, kReadKind, &form) != 0) return;
        if (BasBW_Optimization::ReadIntegerVector(slabI + ".PL3", s.Nk, s.NodeOrder, kReadKind, &form) != 0) return;
        // Soil data are read for slab i only. Loading slab j reads none, so all coefficients of
        // this row rest on the soil data of the slab whose settlement is wanted.
        if (ReadSoilData(slabI, kReadKind, &form) != 0) return;
        BasFlexibilityMatrix::CheckSoilModuli(slabI);
        if (slabOptions().BlnLimitDepth && ReadLimitDepths(slabI, kReadKind, &form) != 0) return;
        // Kept in a local because reading slab j's data replaces SlabLevel.
        const double levelI = s.SlabLevel;
        soilsteps::setFoundationLevels(s);
        // Works on local coordinates, so it has to stand before the turn to the global system.
        soilsteps::setHalfDiagonal(s, slabOptions().ISymtery);
        soilsteps::turnNetToGlobal(s);
        // These points and levels stay the same for every j. Only the loaded side changes in the
        // inner loop.
        s.NPoints = s.Nk;
        s.XPoints = s.XGriD;
        s.YPoints = s.YGriD;
        s.PointLevels = s.TFV;

        for (int32_t j = 1; j <= p.NSlab; ++j) {
            if (j == i) continue;
            if (!readLoadedSlab(p.SlabNames[static_cast<size_t>(j)], form)) return;
            // Loaded slab minus settling slab: j at 97.0 and i at 98.5 give -1.5. The pair (j, i)
            // gets the opposite sign.
            s.LevelDifference = s.SlabLevel - levelI;
            s.OverburdenRelief = false;
            // Rows are the nodes of slab i and columns the areas of slab j, so the matrix is
            // generally not square. Fresh zeros are needed for each pair because influence is
            // added in.
            s.C1 = soilsteps::zeroMatrix(s.NPoints + 1, s.NAreas + 1);
            s.C2 = soilsteps::zeroMatrix(s.NPoints + 1, s.NAreas + 1);
            form.firstStepSetting("تجميع مصفوفة المرونة للبلاطة " + std::to_string(i) + " من ضغوط التلامس للبلاطة " +
                                      std::to_string(j) + "!",
                                  s.NPoints);
            s.KernelComponent = 1;
            s.ProgressMode = 1;
            if (AddMutualInfluence(&form) != 0) return;
            // Only C1 is written. The file has no count line, so a reader must know both sizes
            // from the two nets. It is written now because the next j replaces C1.
            soilsteps::writeCoefficientMatrix(soilsteps::systemFileName(p.Proda, i, j), s.NPoints, s.NAreas, s.C1,
                                              false);
        }
    }
    form.computationTime(start);
}

}  // namespace BasFlexibilityMatrix
