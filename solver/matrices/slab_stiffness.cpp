// Slab stiffness: the plate elements with subgrade springs, spring supports,
// piles and girders in the half band, and the right-hand side of the slab.
#include <algorithm>
#include <utility>

#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/matrix_steps.h"
#include "solver/matrices/step_support.h"
#include "solver/matrices/system_core.h"

namespace BasSlabStiffness {

using namespace matrices;

// A read that fails or is cancelled leaves through endStep; sizes that contradict each other
// throw. The loads in Q and ElementLoad must be complete before assembleSlabBand runs, because it
// copies Q into the band and integrates the element loads into it. The band file is written last,
// so a stop on the way leaves no half-built .PF1.
void AssembleSlabStiffness(StepContext& form) {
    const std::string& slab = solverProject().Proda;
    if (!readSlabOptions(slab, form)) return endStep();
    const SlabOptions& o = slabOptions();
    const int32_t method = o.MethodNo;

    PlateNet net;
    if (!readPlateNet(slab + ".PL9", net, false, kShowFileName, &form)) return endStep();
    if (solver::activateDoEvents(&form)) return endStep();
    // Each node has three equations: the deflection at 3 * i - 2, then two rotations. Node 5 owns
    // 13, 14 and 15.
    const int32_t Nk = net.Nk, NE = net.NE, N3 = 3 * Nk;
    std::vector<double> RelativeLoadSum(static_cast<size_t>(Nk) + 1, 0.0);

    std::vector<int32_t> NodeOrder;
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", Nk, NodeOrder, kShowFileName, &form) != 0)
        return endStep();
    SlabAssemblyInput in;
    in.net = &net;
    int32_t n = NE;
    if (GLOBAL::ReadVector(slab + ".PL7", n, in.ElementArea, kShowFileName, &form, false) != 0) return endStep();

    std::vector<double> NodalArea;
    if (o.SubgradeMethod && o.BlnPiledRaft) {
        int32_t count = 0;
        if (GLOBAL::ReadVector(slab + ".PL4", count, NodalArea, kShowFileName, &form, true) != 0) return endStep();
        // The areas are later looked up by node number and used as divisors, so a list of another
        // length cannot be matched to this net.
        if (count != Nk)
            throw plat::VbError(plat::kErrDamagedFile, "مساحات العقد لعدد " + std::to_string(count) + " عقدة، والشبكة ذات " +
                                                           std::to_string(Nk), dataPath(slab + ".PL4"));
    }
    // Without a subgrade method in.ks stays empty, and elementMatrices takes an empty vector to
    // mean that there are no subgrade springs.
    if (o.SubgradeMethod &&
        BasBW_Optimization::ReadNodeVector(slab + ".PW1", Nk, in.ks, NodeOrder, kShowFileName, &form) != 0)
        return endStep();
    // Checks the moduli as read; the entries at pile nodes are replaced only further down.
    if (o.SubgradeMethod) refuseNegativeModuli(slab + ".PW1", in.ks, NodeOrder);

    form.showWaitText("تحديد عرض المحدد المسموح!");
    if (o.BlnSlabWithGirders) {
        int32_t rows = 0;
        // The girders' band width is needed before assembly, since the band is sized once, to the
        // wider of plate and girders. With corner numbers at most 10 apart the plate needs 3 * (10
        // + 1) = 33; a girder width of 45 then widens the band to 45.
        if (!readBandHeader(slab + ".GF1", in.minBandWidth, rows, kShowFileName, &form)) return endStep();
        if (rows != N3)
            throw plat::VbError(plat::kErrDamagedFile, "مصفوفة الكمرات من " + std::to_string(rows) + " صف، والبلاطة من " +
                                                           std::to_string(N3) + " معادلة", dataPath(slab + ".GF1"));
    }

    // Load vector and element loads.
    std::vector<double> Q(static_cast<size_t>(N3) + 1, 0.0);
    in.ElementLoad.assign(static_cast<size_t>(NE) + 1, 0.0);
    {
        // One vector holds both kinds of load: the N3 equation loads first, then one load per
        // element. With 4 nodes and 1 element it has 13 values, and v[13] belongs to the element.
        int32_t total = N3 + NE;
        Vector1 v;
        if (GLOBAL::ReadVector(slab + ".PC5", total, v, kShowFileName, &form, false) != 0) return endStep();
        for (int32_t i = 1; i <= N3; ++i) Q[static_cast<size_t>(i)] = v[static_cast<size_t>(i)];
        for (int32_t e = 1; e <= NE; ++e) in.ElementLoad[static_cast<size_t>(e)] = v[static_cast<size_t>(N3 + e)];
    }

    std::vector<PileNode> piles;
    std::vector<double> pileStiffness;
    if (o.BlnPiledRaft) {
        if (!readPileNodes(slab, NodeOrder, piles, &form)) return endStep();
        // Methods 8 and 9 read one stiffness per pile; method 3 takes the typeStiffness that came
        // with the pile nodes.
        if (method == 8 || method == 9) {
            int32_t np = static_cast<int32_t>(piles.size());
            if (GLOBAL::ReadVector(slab + ".FKP", np, pileStiffness, kShowFileName, &form, false) != 0)
                return endStep();
        }
    }
    // With method 4 the forces below the slab are already known, so they are subtracted from the
    // loads and not modelled as stiffness.
    if (method == 4) {
        if (o.BlnPiledRaft) {
            int32_t np = static_cast<int32_t>(piles.size());
            Vector1 forces;
            if (GLOBAL::ReadVector(slab + ".QPF", np, forces, kShowFileName, &form, false) != 0) return endStep();
            // The force acts on the deflection equation of the pile's node: a pile at node 7
            // changes Q[19]. The list of piles counts from 0 and the forces from 1.
            for (size_t p = 0; p < piles.size(); ++p) Q[static_cast<size_t>(3 * piles[p].node - 2)] -= forces[p + 1];
        } else {
            int32_t count = Nk;
            Vector1 pressure;
            if (GLOBAL::ReadVector(slab + ".PC6", count, pressure, kShowFileName, &form, false) != 0) return endStep();
            // An element load is uniform, so the nodal pressures enter as the mean over the
            // element's 3 or 4 corners. Corner pressures 10, 12, 14 and 16 take 52 / 4 = 13 off
            // the load.
            for (int32_t e = 1; e <= NE; ++e) {
                const int32_t c = net.I_ElementType[e];
                double sum = 0;
                for (int32_t a = 1; a <= c; ++a) sum += pressure[static_cast<size_t>(net.I_Corner[e][a])];
                in.ElementLoad[static_cast<size_t>(e)] -= sum / c;
            }
        }
    }
    if (solver::activateDoEvents(&form)) return endStep();

    bool embedded = false;
    // Without plate stiffness elementMatrices passes zeros for the material values and never looks
    // up an element group, so the groups are not read and E, nu and T stay empty.
    if (method == 16) {
        in.withoutPlateStiffness = true;
    } else {
        if (!readEmbedded(slab, o.LayeredSoilModel, embedded, &form)) return endStep();
        int32_t groups = 0;
        Vector1 E, nu, T;
        if (GLOBAL::ReadElementGroups(dataPath(slab), groups, E, nu, T, kShowFileName, &form) != 0) return endStep();
        in.E = E;
        in.nu = nu;
        in.T = T;
    }
    if (solver::activateDoEvents(&form)) return endStep();

    // A pile becomes a modulus at its node, replacing the subgrade value there. It is divided by
    // the nodal area because elementMatrices multiplies it by the corner's share of each element's
    // area: k = 50000 on an area of 2 gives 25000, and four shares of 0.5 add up to 50000 again.
    if (o.BlnPiledRaft && o.SubgradeMethod) {
        for (size_t p = 0; p < piles.size(); ++p) {
            const int32_t node = piles[p].node;
            const double area = NodalArea.at(static_cast<size_t>(node));
            // A floating-point division by zero would not stop by itself but would put an infinite
            // stiffness into the band.
            if (area == 0)
                throw plat::VbError(plat::kErrDivisionByZero, "الخازوق " + std::to_string(p + 1) + " عند العقدة " +
                                                                  std::to_string(node) + " التي مساحتها صفر",
                                    dataPath(slab + ".PL4"));
            const double k = method == 3 ? piles[p].typeStiffness : pileStiffness.at(p + 1);
            in.ks.at(static_cast<size_t>(node)) = k / area;
        }
    }

    struct RelativeLoad {
        bool used;
        const char* ext;
    };
    // Each file in use is added twice: to the deflection equations in Q, and to RelativeLoadSum,
    // which keeps these parts separate from the other loads for .PF2.
    for (const RelativeLoad& r : {RelativeLoad{o.FlagExternalSlabs == 1, ".PP2"},
                                  RelativeLoad{o.FlagAdditionalSetllement == 1, ".PV2"},
                                  RelativeLoad{o.FlagTemperatureChange == 1, ".PT2"}}) {
        if (!r.used) continue;
        std::vector<double> v;
        if (BasBW_Optimization::ReadNodeVector(slab + r.ext, Nk, v, NodeOrder, kShowFileName, &form) != 0)
            return endStep();
        for (int32_t i = 1; i <= Nk; ++i) {
            RelativeLoadSum[static_cast<size_t>(i)] += v[static_cast<size_t>(i)];
            Q[static_cast<size_t>(3 * i - 2)] += v[static_cast<size_t>(i)];
        }
    }
    if (o.HasAddedSettlements) GLOBAL::WriteVector(slab + ".PF2", Nk, RelativeLoadSum, false);

    // .PE2 is the embedment vector that AssembleSoilStiffness writes, so that step must have run
    // for this slab first.
    if (method == 1 && embedded) {
        int32_t count = Nk;
        Vector1 v;
        if (GLOBAL::ReadVector(slab + ".PE2", count, v, kShowFileName, &form, false) != 0) return endStep();
        for (int32_t i = 1; i <= Nk; ++i) Q[static_cast<size_t>(3 * i - 2)] += v[static_cast<size_t>(i)];
    }
    if (o.BlnSystemWithSprings) {
        if (!readSpringSupports(slab, NodeOrder, in.NV, in.KV, in.Fk, &form)) return endStep();
        // Springs are added element by element, so each stiffness is first divided by the number
        // of elements that meet at its node: 1000 at a node of four elements becomes 250 in each.
        // A spring at a node without elements throws.
        shareSpringsOutToCorners(net, in.NV, in.KV, in.Fk);
    }

    // Timing starts here, so the time spent reading the input files is not counted.
    const auto startTime = Clock::now();
    form.firstStepSetting("تجميع مصفوفة الـصلابة للبلاطة!", NE);
    BandSystem band;
    StepContext* f = &form;
    // The callback returns true to stop, and assembleSlabBand then returns false with the band
    // only partly filled; it must not be written in that case.
    if (!assembleSlabBand(in, Q, band, [f](int32_t e) {
            f->progressBarValue(e);
            return solver::activateDoEvents(f);
        }))
        return endStep();

    if (o.BlnSlabWithGirders) {
        BandSystem girders;
        if (!readBandFile(slab + ".GF1", girders, kKeepText, &form, false)) return endStep();
        // The loop below indexes the slab's band with the girders' sizes, so the equations must
        // agree and the girders' band may not be wider.
        if (girders.N3 != N3 || girders.Nw > band.Nw)
            throw plat::VbError(plat::kErrDamagedFile, "مصفوفة الكمرات لا تطابق البلاطة", dataPath(slab + ".GF1"));
        // Both half bands keep the coupling of equations i and i + j - 1 in A(i, j), whatever
        // their width. A(4, 3) joins equations 4 and 6 in both, so entries are added without a
        // shift.
        for (int32_t i = 1; i <= N3; ++i) {
            for (int32_t j = 1; j <= girders.Nw; ++j) band.A(i, j) += girders.A(i, j);
            band.Q(i) += girders.Q(i);
        }
    }
    writeBandFile(slab + ".PF1", std::move(band));
    // Stores the moduli with the pile values in place of those read from .PW1. A further run sets
    // the pile nodes anew and does not add to them.
    if (o.SubgradeMethod && o.BlnPiledRaft) BasBW_Optimization::WriteResultNodeVector(slab + ".PW1", Nk, in.ks, NodeOrder);
    form.computationTime(startTime);
}

}  // namespace BasSlabStiffness
