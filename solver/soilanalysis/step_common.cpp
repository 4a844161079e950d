/*
 * Helpers shared by the soil analysis steps, most of them working on one mutable SoilKernelState.
 * For another project's influence, loadOtherProject swaps that project in as the loaded set while
 * the own nodes stay the evaluation points; restoreOwnSlab then brings the own state back but
 * keeps the matrices computed in between. addMirrorImages likewise changes the loaded set for a
 * while and puts it back itself. The remaining functions write node vectors, pack neighbouring
 * projects and build or show the texts of a failed step.
 */
#include "solver/soilanalysis/step_common.h"

#include <cctype>

#include "analysis/fem/fem_class.h"
#include "files/archive/project_archive.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilsteps/soil_step_support.h"

namespace soilanalysis {

namespace bfm = BasFlexibilityMatrix;

void requirePlainProjectName(const std::string& name, const std::string& listFile) {
    if (!plat::isPlainFileName(name))
        throw plat::VbError(plat::kErrUnsafePath,
                            "المشروع المجاور '" + name + "' ليس اسما بسيطا في مجلد البيانات", listFile);
}

int addMirrorImages(SoilKernelState& s, int32_t isym, const vorna::Array2<int>& cornersOfNet, StepContext& form) {
    if (isym == 1) return 0;
    double xmax = 0, ymax = 0;
    soilsteps::localCopyExtent(s, xmax, ymax);
    const int32_t factor = s.InfluenceFactor;
    const int32_t component = s.KernelComponent;
    s.InfluenceFactor = soilsteps::mirrorFactor(isym);
    int stop = 0;
    for (const soilsteps::MirrorImage& image : soilsteps::mirrorImages(isym)) {
        stop = soilsteps::addMirrorImage(s, image, xmax, ymax, cornersOfNet, form, component);
        // Leaves the loop instead of returning, so that the corners, the factor and the loaded
        // points are put back after a stop as well.
        if (stop != 0) break;
    }
    s.I_Corner = cornersOfNet;
    s.InfluenceFactor = factor;
    bfm::SetLoadedPoints(s.XGriD, s.YGriD, s.XCentre, s.YCentre);
    return stop;
}

int loadOtherProject(SoilKernelState& s, const std::string& project, const OwnSlab& own, int kind,
                     StepContext& form, std::vector<double>& forces) {
    const SoilKernelState& o = own.state;
    // The readers take no state argument, yet s.Nk is used right after them, so s has to be the
    // state they fill. The order matters: the net gives Nk, and the node order from ".PL3" is
    // needed to read ".PH2". A return of -1 can leave s partly overwritten, so the own slab has to
    // be restored then too.
    if (bfm::ReadOptimisedNet(project, kind, &form) != 0) return -1;
    std::vector<int32_t> order;
    if (BasBW_Optimization::ReadIntegerVector(project + ".PL3", s.Nk, order, kind, &form) != 0) return -1;
    std::vector<double> q;
    if (BasBW_Optimization::ReadNodeVector(project + ".PH2", s.Nk, q, order, kind, &form) != 0) return -1;
    Vector1 p;
    int32_t n = 0;
    if (GLOBAL::ReadVector(project + ".PL4", n, p, kind, &form, true) != 0) return -1;
    if (n != s.Nk)
        throw plat::VbError(plat::kErrDamagedFile,
                            "مساحات العقد لعدد " + std::to_string(n) + " عقدة، والشبكة لها " + std::to_string(s.Nk) + " عقدة",
                            solverProject().DataDir + project + ".PL4");
    if (bfm::ReadSlabData(project, kind, &form) != 0) return -1;

    vorna::FEM_Class fem;
    // Has to run while Xo, yo and Beta still describe the other project; they are replaced by the
    // own slab's values further down.
    fem.GetGlobalNodeCoordinate(s.Nk, s.XGriD, s.YGriD, s.Beta, s.Xo, s.yo);
    fem.GetGlobalNodeCoordinate(s.NE, s.XCentre, s.YCentre, s.Beta, s.Xo, s.yo);
    fem.SetFoundationLevel(s.Nk, s.NE, s.I_ElementType, s.I_Corner, s.TF, s.Tk, s.Ngs, s.MGRU, s.pt, s.TFV);

    // Geometry prepared for the previous loaded set does not fit the points assigned next.
    s.invalidateGeometry();
    s.NAreas = s.Nk;
    s.XAreas = s.XGriD;
    s.YAreas = s.YGriD;
    s.AreaLevels = s.TFV;
    s.NCentres = s.NE;
    s.XCentres = s.XCentre;
    s.YCentres = s.YCentre;
    s.P = Vector(p);
    forces.assign(static_cast<size_t>(s.Nk) + 1, 0.0);
    for (int32_t m = 1; m <= s.Nk; ++m) forces[m] = q[m] * p[m];
    s.LevelDifference = s.SlabLevel - o.SlabLevel;

    // The own nodes are the evaluation points; results are turned into the
    // own slab's system.
    s.Nk = o.Nk;
    s.XGriD = o.XGriD;
    s.YGriD = o.YGriD;
    s.NodeOrder = o.NodeOrder;
    s.TFV = o.TFV;
    s.Xo = o.Xo;
    s.yo = o.yo;
    s.Beta = o.Beta;
    s.XLocal = Vector();
    s.YLocal = Vector();
    s.XCentreLocal = Vector();
    s.YCentreLocal = Vector();
    // Set after the slab data were read, so these two values hold whatever the other project's
    // files say.
    s.OverburdenRelief = false;
    s.InfluenceFactor = 1;
    s.NPoints = o.Nk;
    s.XPoints = o.XGriD;
    s.YPoints = o.YGriD;
    s.PointLevels = o.TFV;
    // One extra row and column, because points and areas are counted from 1.
    s.C1 = Eigen::MatrixXd::Zero(s.NPoints + 1, s.NAreas + 1);
    s.C2 = Eigen::MatrixXd::Zero(s.NPoints + 1, s.NAreas + 1);
    return 0;
}

void restoreOwnSlab(SoilKernelState& s, const OwnSlab& own) {
    // The matrices are moved out first; assigning the saved state would otherwise overwrite the
    // influence values just computed for the other project.
    Eigen::MatrixXd c1 = std::move(s.C1), c2 = std::move(s.C2);
    s = own.state;
    s.C1 = std::move(c1);
    s.C2 = std::move(c2);
    s.invalidateGeometry();
}

void writeSolverNodeVector(const std::string& name, const SoilKernelState& s, const std::vector<double>& v) {
    std::vector<double> copy = v;
    // Pads with zeros or cuts to entries 0..Nk, so the writer gets a vector of the length it is
    // told.
    copy.resize(static_cast<size_t>(s.Nk) + 1, 0.0);
    BasBW_Optimization::WriteNodeVector(name, s.Nk, copy, s.NodeOrder);
}

void repackNeighbours(const std::vector<std::string>& names) {
    const SolverProjectState& p = solverProject();
    // Paths are compared in lower case, so "Slab2" and "SLAB2" count as one project and are packed
    // once.
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    std::vector<std::string> done;
    for (const std::string& n : names) {
        if (n.empty()) continue;
        const std::string path = lower(p.DataDir + n);
        bool skip = false;
        for (int32_t i = 1; i <= p.NSlab; ++i)
            if (path == lower(p.DataDir + p.SlabNames[static_cast<size_t>(i)])) skip = true;
        for (const std::string& d : done)
            if (d == path) skip = true;
        if (skip) continue;
        done.push_back(path);
        kalfiles::ClsCompression().CompressProject(p.DataDir + n, p.CompressFlag, p.DataDir + n);
    }
}

std::string stepEndText(const std::string& step) {
    const bool all = solverProject().CalculateAllRunning;
    return "لم تتم الخطوة \"" + step + "\"" + (all ? "، وينتهي هنا حساب الكل." : ".");
}

void refuseStep(const std::string& text, StepContext& form) {
    plat::msgBox(text + "\r\r" + stepEndText(form.title()),
                 plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, form.title());
    // Set before unload, so that code run by the unloading already finds the exit state.
    solver::setExitState(SolvingState::ExitWithoutSaving);
    form.unload();
}

std::string sharedFileNameText(const std::string& name) {
    return "اسم الملف '" + name + "' ينتج عن بلاطتين مختلفتين، لذلك لا يمكن حفظ النتائج.";
}

// For example slab "P", number 3 and ".Vax" give "P3.Vax".
std::string numberedName(const std::string& slab, int number, const std::string& ext) {
    return slab + std::to_string(number) + ext;
}

}  // namespace soilanalysis
