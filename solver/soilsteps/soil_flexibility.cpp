// Flexibility coefficients of the soil under every slab of the list.
#include <algorithm>
#include <chrono>

#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/parallel_for.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilsteps/soil_step_support.h"
#include "solver/soilsteps/soil_steps.h"

namespace BasFlexibilityMatrix {

namespace {

using soilsteps::kReadKind;

const std::string kAssemblyText = "تجميع مصفوفة الـمرونة!";

std::string firstText(bool isolated, int32_t isym, int32_t slab) {
    if (!isolated) return "تجميع مصفوفة المرونة للبلاطة " + std::to_string(slab) + "!";
    switch (isym) {
    case 1: return kAssemblyText;
    case 2:
    case 3:
    case 5:
    case 6: return kAssemblyText + "\r\n" + soilsteps::partLine(1, 2);
    case 4: return kAssemblyText + "\r\n" + soilsteps::partLine(1, 4);
    default: return {};
    }
}

bool touchesPile(int32_t i, const std::vector<int32_t>& pileNodes) {
    for (size_t k = 1; k < pileNodes.size(); ++k)
        if (pileNodes[k] == i) return true;
    return false;
}

void clearPileRowsAndColumns(Eigen::MatrixXd& c, int32_t nk, const std::vector<int32_t>& pileNodes) {
    for (int32_t i = 1; i <= nk; ++i) {
        if (!touchesPile(i, pileNodes)) continue;
        c.row(i).setZero();
        c.col(i).setZero();
    }
}

// One slab; false ends the step.
bool slabFlexibility(int32_t slabIndex, StepContext& form) {
    SoilKernelState& s = soilKernelState();
    const SlabOptions& o = slabOptions();
    const std::string slab = solverProject().SlabNames[static_cast<size_t>(slabIndex)];

    if (soilsteps::readNetOrderAndAreas(slab, form) != 0) return false;
    if (ReadSlabData(slab, kReadKind, &form) != 0) return false;
    s.OverburdenRelief = o.LayeredSoilModel && (s.TF > 0 || s.Ngs == "J");
    Vector overburden;
    if (s.OverburdenRelief && soilsteps::readPlainVector(slab + ".PC4", s.Nk, overburden, form) != 0) return false;
    if (ReadSoilData(slab, kReadKind, &form) != 0) return false;
    BasFlexibilityMatrix::CheckSoilModuli(slab);
    if (o.BlnLimitDepth && ReadLimitDepths(slab, kReadKind, &form) != 0) return false;
    std::vector<int32_t> pileNodes(1, 0);
    if (o.BlnPiledRaft && soilsteps::readPileNodes(slab, pileNodes, form) != 0) return false;

    const int32_t nk = s.Nk;
    const int32_t isym = o.ISymtery;

    soilsteps::setFoundationLevels(s);
    soilsteps::setHalfDiagonal(s, isym);
    if (isym != 1) soilsteps::makeLocalCopies(s);
    const vorna::Array2<int> cornersOfNet = s.I_Corner;

    Vector reloadingForce(nk);
    Vector reloadingCoefficient(nk);
    if (s.OverburdenRelief) {
        for (int32_t k = 1; k <= nk; ++k) {
            reloadingForce(k) = overburden(k) * s.P(k);
            if (!(static_cast<float>(s.MeanContactPressure * s.P(k)) > reloadingForce(k))) reloadingForce(k) = 0;
        }
        s.W2.redim(nk);
        if (o.CompressionIndexSoil) {
            s.FOverburden.redim(nk);
            s.FNet.redim(nk);
            for (int32_t k = 1; k <= nk; ++k) {
                s.FOverburden(k) = reloadingForce(k);
                s.FNet(k) = s.MeanContactPressure * s.P(k) - s.FOverburden(k);
            }
            s.W1.redim(nk);
        }
    }
    soilsteps::turnNetToGlobal(s);
    s.LevelDifference = 0;

    // The slab itself.
    s.KernelComponent = 1;
    s.ProgressMode = 1;
    SetNodeInfluencePoints();
    s.C1 = soilsteps::zeroMatrix(nk + 1, nk + 1);
    s.C2 = soilsteps::zeroMatrix(nk + 1, nk + 1);
    form.firstStepSetting(firstText(solverProject().IsolatedSlab, isym, slabIndex), nk);
    if (AddMutualInfluence(&form) != 0) return false;

    // Mirror images of a symmetric net.
    if (isym != 1) {
        s.InfluenceFactor = soilsteps::mirrorFactor(isym);
        double xmax = 0, ymax = 0;
        soilsteps::localCopyExtent(s, xmax, ymax);
        for (const soilsteps::MirrorImage& image : soilsteps::mirrorImages(isym)) {
            form.firstStepSetting(kAssemblyText + "\r\n" + soilsteps::partLine(image.part, image.of), nk);
            if (soilsteps::addMirrorImage(s, image, xmax, ymax, cornersOfNet, form) != 0) return false;
        }
        // The net as read again: the reloading pass and the state left behind
        // are those of the slab's own nodes.
        s.I_Corner = cornersOfNet;
        SetNodeInfluencePoints();
    }

    if (s.OverburdenRelief) {
        if (o.CompressionIndexSoil) {
            s.KernelComponent = 13;
            AddSelfInfluence();
            for (int32_t k = 1; k <= nk; ++k) {
                reloadingCoefficient(k) = reloadingForce(k) == 0 ? 0.0 : s.W2(k) / reloadingForce(k);
                s.C2(k, k) += reloadingCoefficient(k);
            }
        }
        if (o.BlnPiledRaft) clearPileRowsAndColumns(s.C2, nk, pileNodes);
        s.W2.redim(nk);
        // Every row's sum in the order of its columns, the matrix read down its
        // columns; pieces of rows on several threads.
        std::vector<double> sum(static_cast<size_t>(nk) + 1, 0.0);
        matrices::parallelForBlocks(nk, int32_t{256}, [&](int32_t begin, int32_t end) {
            for (int32_t j = 1; j <= nk; ++j) {
                const double f = reloadingForce(j);
                const double* column = s.C2.col(j).data();
                for (int32_t i = begin + 1; i <= end; ++i) sum[static_cast<size_t>(i)] += column[i] * f;
            }
        });
        for (int32_t i = 1; i <= nk; ++i) s.W2(i) = sum[static_cast<size_t>(i)];
        for (int32_t k = 1; k <= nk; ++k) reloadingForce(k) = reloadingForce(k) / s.P(k);
    }

    if (o.BlnPiledRaft) clearPileRowsAndColumns(s.C1, nk, pileNodes);
    soilsteps::writeSquareMatrix(slab + ".PD1", nk, std::move(s.C1), true);  // the soil stiffness takes it
    if (s.OverburdenRelief) {
        std::vector<double> w2 = s.W2.storage();
        BasBW_Optimization::WriteResultNodeVector(slab + ".PH8", nk, w2, s.NodeOrder);
        s.W2 = Vector(w2);
        std::vector<double> qu = reloadingForce.storage();
        BasBW_Optimization::WriteResultNodeVector(slab + ".PH9", nk, qu, s.NodeOrder);
        soilsteps::writeSquareMatrix(slab + ".PD2", nk, std::move(s.C2), false);  // no step of the run reads it
    }
    // The coefficients are in the files now; the next steps read them from there.
    s.C1 = Eigen::MatrixXd();
    s.C2 = Eigen::MatrixXd();
    return true;
}

}  // namespace

void ComputeSoilFlexibility(StepContext& form) {
    SolverProjectState& p = solverProject();
    if (GLOBAL::ReadSlabList(p.Proda, kReadKind, &form)) return;
    auto start = std::chrono::steady_clock::now();
    for (int32_t i = 1; i <= p.NSlab; ++i) {
        if (GLOBAL::ReadSlabMethod(p.SlabNames[static_cast<size_t>(i)], kReadKind, &form)) return;
        start = std::chrono::steady_clock::now();
        if (!slabFlexibility(i, form)) return;
    }
    form.computationTime(start);
}

}  // namespace BasFlexibilityMatrix
