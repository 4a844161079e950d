// Flexibility coefficients of the soil under every slab of the list.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/dense_solver.h"
#include "solver/matrices/matrix_io.h"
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

// nodes: from 1.
bool among(int32_t i, const std::vector<int32_t>& nodes) {
    for (size_t k = 1; k < nodes.size(); ++k)
        if (nodes[k] == i) return true;
    return false;
}

void clearRowsAndColumns(Eigen::MatrixXd& c, int32_t nk, const std::vector<int32_t>& nodes) {
    for (int32_t i = 1; i <= nk; ++i) {
        if (!among(i, nodes)) continue;
        c.row(i).setZero();
        c.col(i).setZero();
    }
}

// The nodes on the antisymmetry line of a part (symmetric cases 5 and 6)
// settle by nothing and carry no pressure: their rows and columns are zero.
// The mirror image of a uniform load on a node's half area there cancels its
// own only to the rounding, which would leave them in the soil's system. On
// the line as the kernel cuts the nodal areas there (y = YSym, x = XSym).
std::vector<int32_t> antisymmetryLineNodes(const SoilKernelState& s, int32_t isym) {
    std::vector<int32_t> line(1, 0);
    if (isym != 5 && isym != 6) return line;
    for (int32_t n = 1; n <= s.Nk; ++n)
        if (isym == 5 ? s.YLocal(n) == s.YSym : s.XLocal(n) == s.XSym) line.push_back(n);
    return line;
}

// The element of the slab whose longest side is the most times its shortest.
std::pair<int32_t, double> mostOblongElement(const SoilKernelState& s) {
    std::pair<int32_t, double> most{0, 1.0};
    for (int32_t e = 1; e <= s.NE; ++e) {
        const int n = s.I_ElementType(e);
        double shortest = std::numeric_limits<double>::infinity(), longest = 0;
        for (int c = 1; c <= n; ++c) {
            const int a = s.I_Corner(e, c), b = s.I_Corner(e, c % n + 1);
            const double l = std::hypot(s.XGriD(a) - s.XGriD(b), s.YGriD(a) - s.YGriD(b));
            shortest = std::min(shortest, l);
            longest = std::max(longest, l);
        }
        if (shortest > 0 && longest / shortest > most.second) most = {e, longest / shortest};
    }
    return most;
}

// A soil takes work to settle under any contact pressure: a flexibility whose
// symmetric part is not positive definite (some pressures would settle the
// slab against their own direction) is no soil, and the solutions taken from
// it give pressures that alternate from node to node. Nodes without a row
// (piles, nodes on an antisymmetry line) are left out.
void refuseIndefiniteFlexibility(const std::string& slab, const SoilKernelState& s, const Eigen::MatrixXd& c,
                                 int32_t nk) {
    std::vector<int32_t> kept;
    for (int32_t i = 1; i <= nk; ++i)
        if (c(i, i) > 0) kept.push_back(i);
    const auto m = static_cast<Eigen::Index>(kept.size());
    Eigen::MatrixXd sym(m, m);
    matrices::parallelForBlocks(m, Eigen::Index{64}, [&](Eigen::Index c0, Eigen::Index c1) {
        for (Eigen::Index j = c0; j < c1; ++j) {
            const int32_t cj = kept[static_cast<size_t>(j)];
            for (Eigen::Index i = j; i < m; ++i) {
                const int32_t ci = kept[static_cast<size_t>(i)];
                sym(i, j) = 0.5 * (c(ci, cj) + c(cj, ci));
            }
        }
    });
    if (matrices::positiveDefinite(std::move(sym))) return;
    const auto [element, ratio] = mostOblongElement(s);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ratio);
    const std::string dir = solverProject().DataDir;
    const std::string longest = "أطول عناصر الشبكة '" + dir + slab + ".PL6' العنصر " + std::to_string(element) +
                                "، أطول أضلاعه " + text + " مثل أقصرها";
    std::string cause;
    if (s.CijOption == 2)
        cause = "يحدث هذا مع الحمل المركز بين العقد (c(i,j) = 2 في ملف التربة '" + dir + slab +
                ".BAU') على عناصر طولها أربعة أمثال عرضها أو أكثر، و" + longest +
                ". اختر في بيانات التربة الحمل المنتظم على مساحة العقدة (c(i,j) = 1)، أو شبكة عناصرها أقرب إلى "
                "المربع.";
    else
        cause = longest + ": اختر شبكة عناصرها أقرب إلى المربع، وراجع بيانات التربة في '" + dir + slab + ".BAU'.";
    throw solver::DataRefusal("مصفوفة المرونة للبلاطة '" + slab +
                              "' ليست موجبة التحديد: بعض توزيعات ضغط التلامس تهبط بها البلاطة عكس اتجاهها، وهذا "
                              "لا تعطيه التربة، ولا يعتمد على حل يؤخذ منها، فلم يكتب الملف '" +
                              matrices::dataPath(slab + ".PD1") + "'.\r\r" + cause);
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
    std::vector<int32_t> antisymmetryLine(1, 0);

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
        antisymmetryLine = antisymmetryLineNodes(s, isym);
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
        if (o.BlnPiledRaft) clearRowsAndColumns(s.C2, nk, pileNodes);
        clearRowsAndColumns(s.C2, nk, antisymmetryLine);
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

    if (o.BlnPiledRaft) clearRowsAndColumns(s.C1, nk, pileNodes);
    clearRowsAndColumns(s.C1, nk, antisymmetryLine);
    refuseIndefiniteFlexibility(slab, s, s.C1, nk);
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
