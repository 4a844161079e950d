/*
 * Computes the strains of one level from the stress files of the same run. The moduli at depth
 * s.ZPoint, which the caller sets beforehand, are taken per boring and interpolated to the nodes;
 * they are checked, the stresses are read, and hookeStrains combines both into the six strain
 * files. For compression-index soils the moduli fields of s are first overwritten with equivalent
 * moduli, converted afresh from CompressionCopies on each call. The interpolation used here works
 * on the global soilKernelState(), so s has to be that object.
 */
#include "solver/soilanalysis/strain_pass.h"

#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/soilanalysis/soil_strains.h"
#include "solver/soilanalysis/step_common.h"
#include "solver/core/file_helpers.h"
#include "solver/soilkernel/soil_kernel.h"

namespace soilanalysis {

namespace bfm = BasFlexibilityMatrix;

namespace {

// Both lists follow the component order of SixVectors, because the same index a picks the stress
// file to read and the strain file to write.
const char* const kStrainExt[6] = {".Vax", ".Vay", ".Vaz", ".Vxy", ".Vxz", ".Vyz"};
const char* const kStressExt[6] = {".S_x", ".S_y", ".S_z", ".Txy", ".Txz", ".Tyz"};

// The loading modulus (1), reloading modulus (2) or Poisson's ratio (3) of the
// layer at depth z of every boring.
Vector boringValueAtLevel(const SoilKernelState& s, int property, double z) {
    Vector v(s.NB);
    for (int32_t b = 1; b <= s.NB; ++b) {
        for (int32_t l = 1; l <= s.LayerCount(b); ++l) {
            const double top = l == 1 ? 0.0 : s.LayerDepth(l - 1, b);
            const double bottom = s.LayerDepth(l, b);
            // A depth on a layer boundary belongs to the upper layer: with bottoms at 2 and 5, z =
            // 2 gives layer 1 and z = 2.5 gives layer 2. A boring that ends above z keeps the
            // value the vector was created with.
            if (!(z == bottom || (top <= z && z < bottom))) continue;
            const int def = s.LayerDefinition(l, b);
            if (def == 1 || def == 2 || def == 3) {
                if (property == 1) v(b) = s.LayerModulus1(l, b);
                if (property == 2) v(b) = s.LayerModulus2(l, b);
                if (property == 3) v(b) = def == 1 ? s.LayerPoisson(l, b) : 0.0;
            }
            break;
        }
    }
    return v;
}

// A node without a modulus at the level cannot be strained: the error names
// the node as the data editor numbers it, the depth and the slab's soil file.
void requireModulus(const SoilKernelState& s, const std::vector<double>& m, const char* what,
                    const std::string& slab) {
    for (int32_t k = 1; k <= s.Nk; ++k) {
        // Written as "greater than zero, go on" so that a NaN modulus is refused as well.
        if (m[static_cast<size_t>(k)] > 0) continue;
        int32_t node = k;
        // NodeOrder maps the editor's number to the solver's, so the editor's number is found by
        // searching for k; without a match k itself is shown.
        for (size_t i = 1; i < s.NodeOrder.size(); ++i)
            if (s.NodeOrder[i] == k) node = static_cast<int32_t>(i);
        const UnitSettings& u = unitSettings();
        throw plat::VbError(plat::kErrDivisionByZero,
                            std::string(what) + " عند العقدة " + std::to_string(node) + " على العمق " +
                                BasUnits::FormatValue(s.ZPoint * u.Unit_Length1Factor, "") + " " +
                                u.Unit_Length1Symb + " = " +
                                BasUnits::FormatValue(m[static_cast<size_t>(k)] * BasUnits::GetUnitFactor(0), "") +
                                " " + BasUnits::GetUnitSymbol(0) + "، ليس أكبر من صفر: لا تحسب الانفعالات بدونه",
                            solverProject().DataDir + slab + ".BAU");
    }
}

}  // namespace

// Strains at one level from the stress files of the same run; false ends the step.
bool computeStrainsAtLevel(SoilKernelState& s, const CompressionCopies& w, const std::string& slab, int level,
                           StepContext& form) {
    const SlabOptions& o = slabOptions();
    const int32_t nk = s.Nk;
    const double D = s.HalfDiagonal;
    if (o.CompressionIndexSoil) {
        if (o.HalfSpaceModel && !o.LayeredSoilModel) {
            const CompressionModuli m = convertCompressionIndices(
                w.soilCc, 0, w.soilE0, s.SoilUnitWeight, D, s.SettlementReduction, s.MeanContactPressure, false, 0);
            s.SoilModulus = m.loading;
            s.SoilPoisson = 0;
        } else {
            for (int32_t b = 1; b <= s.NB; ++b) {
                for (int32_t l = 1; l <= s.LayerCount(b); ++l) {
                    if (s.LayerDefinition(l, b) != 3) continue;
                    double cc = w.layerCc(l, b);
                    const double cr = w.layerCr(l, b);
                    // When the overburden at the foundation reaches the contact pressure, the soil
                    // is only loaded again up to a stress it has already carried, so the loading
                    // part uses the reloading index too.
                    if (s.QvBoring(b) >= s.MeanContactPressure) cc = cr;
                    const CompressionModuli m = convertCompressionIndices(
                        cc, cr, w.layerE0(l, b), s.LayerUnitWeight(l, b), D, s.SettlementReduction,
                        s.MeanContactPressure, s.OverburdenRelief, s.QvBoring(b));
                    s.LayerModulus1(l, b) = m.loading;
                    // Without relief the conversion leaves m.reloading at 0, which must not
                    // replace the layer's value.
                    if (s.OverburdenRelief) s.LayerModulus2(l, b) = m.reloading;
                    s.LayerPoisson(l, b) = 0;
                }
            }
        }
    }

    // W stays zero without relief; hookeStrains then gets no reloading stresses and does not read
    // it.
    std::vector<double> E(static_cast<size_t>(nk) + 1, 0.0), W = E, nu = E;
    if (!o.LayeredSoilModel) {
        for (int32_t k = 1; k <= nk; ++k) {
            E[k] = s.SoilModulus;
            nu[k] = s.SoilPoisson;
        }
    } else {
        const Vector e = boringValueAtLevel(s, 1, s.ZPoint);
        const Vector p = boringValueAtLevel(s, 3, s.ZPoint);
        for (int32_t k = 1; k <= nk; ++k) {
            E[k] = bfm::InterpolateBoringValue(e, k);
            nu[k] = bfm::InterpolateBoringValue(p, k);
        }
        if (s.OverburdenRelief) {
            const Vector r = boringValueAtLevel(s, 2, s.ZPoint);
            for (int32_t k = 1; k <= nk; ++k) W[k] = bfm::InterpolateBoringValue(r, k);
        }
    }

    // Checked before the files are read, so a level with an unusable modulus writes no strain
    // file.
    requireModulus(s, E, "معامل مرونة التربة", slab);
    if (s.OverburdenRelief) requireModulus(s, W, "معامل إعادة التحميل للتربة", slab);

    // A stress file that cannot be read ends the step: no strains of zeros.
    auto read = [&](const std::string& infix, SixVectors& v) {
        for (int a = 0; a < 6; ++a)
            if (BasBW_Optimization::ReadNodeVector(numberedName(slab, level, infix + kStressExt[a]), nk,
                                                   v[a], s.NodeOrder, kShowFileName, &form) != 0)
                return false;
        return true;
    };
    SixVectors stress, reloading;
    // The infix separates the two sets: for slab "P" and level 3 the reloading stress is read from
    // "P3R.S_x" and the full stress from "P3.S_x".
    if (s.OverburdenRelief && !read("R", reloading)) return false;
    if (!read("", stress)) return false;
    const SixVectors eps =
        hookeStrains(nk, E, W, nu, stress, s.OverburdenRelief ? &reloading : nullptr);
    for (int a = 0; a < 6; ++a) writeSolverNodeVector(numberedName(slab, level, kStrainExt[a]), s, eps[a]);
    return true;
}

}  // namespace soilanalysis
