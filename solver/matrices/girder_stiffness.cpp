// Girder stiffness: the girders of the slab assembled into their own band matrix.
#include <algorithm>
#include <cstdlib>

#include "analysis/fem/fem_class.h"
#include "files/readers/cls_read_files.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/matrix_steps.h"
#include "solver/matrices/step_support.h"

namespace BasBeamStifness {

using namespace matrices;

// Reads the net, the girders and the node order, turns the girders' end nodes into solver numbers
// and has the FEM class assemble them into a band system, written as ".GF1". A read that fails, or
// an assembly that reports true, ends the step before that file is touched.
void AssembleBeamStiffness(StepContext& form) {
    const std::string& slab = solverProject().Proda;
    if (!readSlabOptions(slab, form)) return endStep();
    PlateNet net;
    if (!readPlateNet(slab + ".PL9", net, true, kShowFileName, &form)) return endStep();

    int32_t NEGrid = 0, NGridGruppe = 0;
    std::vector<int32_t> NodeStart, NodeEnd, NTy;
    std::vector<float> QL, EmGirder, GmGirder, GirderInertia, GirderTorsion;
    if (ClsReadFiles::ReadGrid(solverProject().DataDir + slab, NEGrid, NodeStart, NodeEnd, QL, NTy, NGridGruppe,
                               EmGirder, GmGirder, GirderInertia, GirderTorsion, kShowFileName,
                               [&form] { form.unload(); }))
        return endStep();

    std::vector<int32_t> NodeOrder;
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", net.Nk, NodeOrder, kShowFileName, &form) != 0)
        return endStep();
    auto solverNode = [&](int32_t n, int32_t g) {
        // The order vector is indexed from 1, so the end node is tested before it is used as an
        // index; the message names the girder and the node as the user's file numbers them.
        if (n < 1 || n > net.Nk)
            throw plat::VbError(plat::kErrDamagedFile,
                                "الكمرة " + std::to_string(g) + " تنتهي عند العقدة " + std::to_string(n) + " وهي ليست في الشبكة");
        return NodeOrder[static_cast<size_t>(n)];
    };
    vorna::IntVector start(NEGrid), end(NEGrid), type(NEGrid);
    vorna::Vector load(NEGrid);
    // Largest distance between the solver numbers of one girder's two ends; it alone decides the
    // band width, so it has to be taken after the renumbering.
    int32_t d = 0;
    for (int32_t k = 1; k <= NEGrid; ++k) {
        start(k) = solverNode(NodeStart[static_cast<size_t>(k)], k);
        end(k) = solverNode(NodeEnd[static_cast<size_t>(k)], k);
        const int32_t t = NTy[static_cast<size_t>(k)];
        // The group number indexes the four property vectors below, which run from 1 to
        // NGridGruppe.
        if (t < 1 || t > NGridGruppe)
            throw plat::VbError(plat::kErrDamagedFile, "الكمرة " + std::to_string(k) + " لها المجموعة " +
                                                           std::to_string(t) + " من أصل " + std::to_string(NGridGruppe));
        type(k) = t;
        load(k) = QL[static_cast<size_t>(k)];
        d = std::max(d, std::abs(start(k) - end(k)));
    }
    vorna::Vector Em(NGridGruppe), Gm(NGridGruppe), Inertia(NGridGruppe), Torsion(NGridGruppe);
    for (int32_t g = 1; g <= NGridGruppe; ++g) {
        Em(g) = EmGirder[static_cast<size_t>(g)];
        Gm(g) = GmGirder[static_cast<size_t>(g)];
        Inertia(g) = GirderInertia[static_cast<size_t>(g)];
        Torsion(g) = GirderTorsion[static_cast<size_t>(g)];
    }

    const auto startTime = Clock::now();
    BandSystem band;
    // Three equations per node: the first one of a node and the last one of a node d numbers
    // further on lie 3d + 2 apart, and the diagonal adds one. With d = 4 the width is 15; without
    // girders d stays 0 and the width 3 is still valid.
    band.resize(3 * (d + 1), 3 * net.Nk);
    form.firstStepSetting("تجميع مصفوفة الـصلابه للكمرات!", NEGrid);
    vorna::FEM_Class fem;
    attachProgress(fem, form);
    vorna::Vector XG = toFem(net.XGriD), YG = toFem(net.YGriD);
    if (fem.SetBeamStiffnessMatrix(start, end, type, Em, Inertia, Gm, Torsion, XG, YG, NEGrid, load, band.Q, band.A,
                                   true))
        return endStep();
    // The band is passed as an lvalue, so the copying overload writes it: nothing of it is kept in
    // memory for the next reader.
    writeBandFile(slab + ".GF1", band);
    form.computationTime(startTime);
}

}  // namespace BasBeamStifness
