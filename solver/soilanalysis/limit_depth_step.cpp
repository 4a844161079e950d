// The limit depth of every chosen boring under every slab of the list, with
// its stress profile.
#include <chrono>
#include <cmath>

#include "analysis/fem/fem_class.h"
#include "analysis/fem/geometry_class.h"
#include "files/boring/boring_file.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/soilanalysis/limit_depth.h"
#include "solver/soilanalysis/soil_analysis_steps.h"
#include "solver/soilanalysis/soil_results.h"
#include "solver/soilanalysis/step_common.h"
#include "solver/soilanalysis/step_stop.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilsteps/soil_step_support.h"

namespace BasFlexibilityMatrix {

namespace {

using soilsteps::kReadKind;

// The limit-depth choice of a slab (".LDH").
struct LimitDepthChoice {
    // x and y count only when pointKind is neither "CharacteristicPoint" nor "SlabCenter"; they
    // are then coordinates in the slab's own axes.
    double Dz = 0, Cs = 0;
    std::vector<std::string> used;  // 1..NB
    std::string pointKind;
    double x = 0, y = 0;
};

// The values are read strictly in order, with one line per boring ahead of the point, so nb must
// match the number of boring lines in the file; another count would shift every later value. False
// means that the file did not open or that the step is to stop.
bool readChoice(const std::string& slab, int32_t nb, int kind, StepContext& form, LimitDepthChoice& c) {
    const std::string path = solverProject().DataDir + slab + ".LDH";
    solver::setProd(path);
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kind, &form) != 0) return false;
    plat::TextFileReader& in = GLOBAL::dataFile(1).in();
    c.Dz = in.inputSingle();
    c.Cs = in.inputSingle();
    c.used.assign(static_cast<size_t>(nb) + 1, std::string());
    for (int32_t k = 1; k <= nb; ++k) c.used[static_cast<size_t>(k)] = in.lineInput();
    c.pointKind = in.lineInput();
    c.x = in.inputSingle();
    c.y = in.inputSingle();
    GLOBAL::CloseDataFile(1);
    return !solver::activateDoEvents(&form);
}

// q * A is the total load with which a slab acts on the others. xc and yc are in the slab's own
// axes and must pass through toGlobal before distances between slabs are taken.
struct SlabSummary {
    double q = 0, xc = 0, yc = 0, A = 0;
};

bool readSummary(const std::string& slab, int kind, StepContext& form, SlabSummary& m) {
    Vector1 v;
    int32_t n = 4;
    if (GLOBAL::ReadVector(slab + ".PC8", n, v, kind, &form, false) != 0) return false;
    m = {v[1], v[2], v[3], v[4]};
    return true;
}

// Turns the point by beta degrees and then shifts it by the origin: with beta = 90 the local point
// (1, 0) lands at about (xo, yo + 1).
void toGlobal(double x, double y, double beta, double xo, double yo, double& gx, double& gy) {
    const double b = static_cast<float>(beta * GLOBAL::Pi / 180);
    gx = x * std::cos(b) - y * std::sin(b) + xo;
    gy = x * std::sin(b) + y * std::cos(b) + yo;
}

// Foundation depth below the ground at the point: the element that holds it,
// or (outside the net) the element whose centre lies nearest.
double foundationDepthAt(const SoilKernelState& s, double x, double y) {
    // Without "J" in Ngs one depth holds for the whole slab and the net is not searched.
    if (s.Ngs != "J") return s.TF;
    vorna::Geometry_Class geo;
    int32_t nearest = 0;
    double best = INFINITY;
    for (int32_t e = 1; e <= s.NE; ++e) {
        const int n = s.I_ElementType(e);
        Vector px(n), py(n);
        for (int c = 1; c <= n; ++c) {
            px(c) = s.XGriD(s.I_Corner(e, c));
            py(c) = s.YGriD(s.I_Corner(e, c));
        }
        // The first element that contains the point wins, so the lowest element number decides if
        // several do. The point must be in the same axes as the net, which is why the caller turns
        // the net to global first.
        if (geo.PointInPolygon(n, px, py, x, y)) return s.Tk + s.pt(s.MGRU(e));
        const double d = std::hypot(s.XCentre(e) - x, s.YCentre(e) - y);
        if (d < best) {
            best = d;
            nearest = e;
        }
    }
    return nearest > 0 ? s.Tk + s.pt(s.MGRU(nearest)) : s.TF;
}

// The layout is layer, depth and n, then three lines for each step 0..n, then the limit depth
// below ground and the position text. The loop ends at n, so the extra last entry of p.z is not
// written as a step.
void writeProfile(const std::string& name, const soilanalysis::LimitDepthProfile& p) {
    const std::string path = solverProject().DataDir + name;
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, kNoWindow, nullptr);
    plat::TextFileWriter& out = GLOBAL::dataFile(1).out();
    out.writeLong(p.layer).endLine();
    out.writeSingle(static_cast<float>(p.depth)).endLine();
    out.writeLong(p.n).endLine();
    for (int j = 0; j <= p.n; ++j) {
        out.writeSingle(static_cast<float>(p.z[j])).endLine();
        out.writeSingle(static_cast<float>(p.SE[j]))
            .writeSingle(static_cast<float>(p.SD[j]))
            .writeSingle(static_cast<float>(p.ST[j]))
            .writeSingle(static_cast<float>(p.SV[j]))
            .endLine();
        out.writeSingle(static_cast<float>(p.R[j])).endLine();
    }
    out.writeSingle(static_cast<float>(p.limitBelowGround)).endLine();
    out.printLine(p.positionText());
    GLOBAL::CloseDataFile(1);
}

// One slab and boring: false ends the step.
bool boringProfile(int32_t i, int32_t k, const std::vector<SlabSummary>& summaries, StepContext& form) {
    // Returning true does not mean that a profile was written, because a boring that is absent or
    // not chosen also gives true. The slab is read anew on each call, and the shared kernel state
    // is then set up for a single point, so nothing set here may be relied on by the next slab.
    SoilKernelState& s = soilKernelState();
    const SolverProjectState& p = solverProject();
    const SlabOptions& o = slabOptions();
    const std::string slab = p.SlabNames[static_cast<size_t>(i)];
    const int kind = kKeepText;

    if (soilsteps::readNetOrderAndAreas(slab, form) != 0) return false;
    if (ReadSlabData(slab, kind, &form) != 0) return false;
    if (ReadSoilData(slab, kind, &form) != 0) return false;
    if (!o.LayeredSoilModel) {
        // The method of the slab's header has no borings with layers.
        soilanalysis::refuseStep("العمق المحدد يحتاج إلى طبقات الجسات.\r\rطريقة الحساب " +
                                     std::to_string(o.MethodNo) + " للبلاطة '" + slab + "' في الملف '" + p.DataDir +
                                     slab + ".PO1' لا تستعمل نموذج التربة الطبقية.",
                                 form);
        return false;
    }
    // A slab with fewer borings than the first has no profile for this one.
    if (k > s.NB) return true;
    LimitDepthChoice choice;
    if (!readChoice(slab, s.NB, kind, form, choice)) return false;
    SlabSummary own;
    if (!readSummary(slab, kind, form, own)) return false;
    if (solver::activateDoEvents(&form)) return false;
    s.MeanContactPressure = own.q;
    // This test comes before the check of Cs and Dz, so a bad value stops the run only when a
    // boring that uses it is chosen.
    if (choice.used[static_cast<size_t>(k)] != "J") return true;
    // computeLimitDepth would refuse the same values, but here the message can name the file and
    // the value. The negated comparison also catches NaN, and Cs is reported first when both are
    // bad.
    if (!(choice.Cs > 0) || !(choice.Dz > 0)) {
        // The text of the refused value, then the file and the value found there.
        const bool cs = !(choice.Cs > 0);
        const std::string found = cs ? "Cs = " + BasUnits::FormatValue(choice.Cs, "")
                                     : "Dz = " + BasUnits::FormatValue(choice.Dz * unitSettings().Unit_Length1Factor,
                                                                       numberFormats().format[8]) +
                                           " " + unitSettings().Unit_Length1Symb;
        soilanalysis::refuseStep(std::string(cs ? "نسبة الإجهاد Cs للعمق الفعال يجب أن تكون أكبر من الصفر."
                                                : "خطوة العمق Dz للعمق الفعال يجب أن تكون أكبر من الصفر.") +
                                     "\r\rالقيمة " + found + " في الملف '" + p.DataDir + slab + ".LDH'",
                                 form);
        return false;
    }

    double xmax = 0, ymax = 0;
    soilsteps::localExtent(s, xmax, ymax);
    double x = choice.x, y = choice.y;
    const bool characteristic = choice.pointKind == "CharacteristicPoint";
    if (characteristic) {
        x = 0.87 * xmax;
        y = 0.13 * ymax;
    } else if (choice.pointKind == "SlabCenter") {
        x = own.xc;
        y = own.yc;
    }
    soilsteps::setFoundationLevels(s);
    s.NPoints = 1;
    s.XPoints.redim(1);
    s.YPoints.redim(1);
    s.PointLevels.redim(1);
    double gx = 0, gy = 0, cx = 0, cy = 0;
    // (gx, gy) is the point where the slab's own stress is wanted. (cx, cy) is the slab's centre,
    // from which otherStress measures its distances, whichever point was chosen.
    toGlobal(x, y, s.Beta, s.Xo, s.yo, gx, gy);
    toGlobal(own.xc, own.yc, s.Beta, s.Xo, s.yo, cx, cy);
    s.XPoints(1) = gx;
    s.YPoints(1) = gy;
    // The local copies and the corner table have to be taken before turnNetToGlobal changes the
    // net; addMirrorImages is given this corner table at each depth.
    if (o.ISymtery != 1) soilsteps::makeLocalCopies(s);
    const vorna::Array2<int> cornersOfNet = s.I_Corner;
    soilsteps::turnNetToGlobal(s);
    // The slab acts as its own loaded area here: its nodes, element centres and levels are copied
    // after the turn, so that load and point share the global axes.
    s.NAreas = s.Nk;
    s.NCentres = s.NE;
    s.XAreas = s.XGriD;
    s.YAreas = s.YGriD;
    s.AreaLevels = s.TFV;
    s.XCentres = s.XCentre;
    s.YCentres = s.YCentre;
    s.InfluenceFactor = 1;
    s.invalidateGeometry();
    const double TFp = foundationDepthAt(s, gx, gy);
    s.LevelDifference = 0;
    // Starts the point at foundation level; ownStress then sets ZPoint to TFp + z for each depth.
    s.PointLevels(1) = TFp;

    soilanalysis::LimitDepthInput in;
    in.Dz = choice.Dz;
    in.Cs = choice.Cs;
    in.TFp = TFp;
    const int32_t nl = s.LayerCount(k);
    in.layers.count = nl;
    in.layers.depth.assign(static_cast<size_t>(nl) + 1, 0.0);
    in.layers.gamma.assign(static_cast<size_t>(nl) + 1, 0.0);
    for (int32_t l = 1; l <= nl; ++l) {
        in.layers.depth[l] = s.LayerDepth(l, k);
        in.layers.gamma[l] = s.LayerUnitWeight(l, k);
    }

    // The characteristic point uses the closed formula for a uniformly loaded rectangle. Any other
    // point goes through the kernel, where the nodal values s.P weight the coefficients and own.q
    // scales the sum.
    auto ownStress = [&](double z) {
        if (characteristic) return own.q * soilanalysis::characteristicPointFactor(xmax, ymax, z);
        s.ZPoint = TFp + z;
        s.KernelComponent = 7;
        // The coefficients are cleared for each depth so that none are left from the one before.
        // Two rows are enough, because indices start at 1 and there is a single point.
        s.C1 = Eigen::MatrixXd::Zero(2, s.Nk + 1);
        s.C2 = Eigen::MatrixXd::Zero(2, s.Nk + 1);
        // The callback can only return a stress, so a stop leaves it as an exception, which is
        // caught around computeLimitDepth and turned into false.
        if (AddMutualInfluence(&form) != 0) throw soilanalysis::StepStopped{};
        if (o.ISymtery != 1 && soilanalysis::addMirrorImages(s, o.ISymtery, cornersOfNet, form) != 0)
            throw soilanalysis::StepStopped{};
        double sum = 0;
        for (int32_t m = 1; m <= s.Nk; ++m) sum += s.C1(1, m) * s.P(m);
        return sum * own.q;
    };
    // Each other slab is replaced by a point load q * A at its centre, and its stress follows
    // Boussinesq's formula. Its origin is read from file again at each depth step.
    auto otherStress = [&](double z) {
        double sd = 0;
        for (int32_t j = 1; j <= p.NSlab; ++j) {
            if (j == i) continue;
            const SlabSummary& m = summaries[static_cast<size_t>(j)];
            double xo = 0, yo = 0, beta = 0, level = 0, tk = 0, tf = 0;
            std::string ngs;
            if (GLOBAL::ReadSlabOrigin(p.DataDir + p.SlabNames[static_cast<size_t>(j)], xo, yo, beta, level, ngs, tk,
                                       tf, kind, &form) != 0)
                throw soilanalysis::StepStopped{};
            double xj = 0, yj = 0;
            toGlobal(m.xc, m.yc, beta, xo, yo, xj, yj);
            // Converts the depth below this slab into the depth below the other one. With z = 1,
            // SlabLevel = 10 and level = 12 it is 3; with level = 8 it is -1, and that slab adds
            // nothing at this depth.
            const double zz = z - s.SlabLevel + level;
            if (!(zz > 0)) continue;
            const double r2 = (xj - cx) * (xj - cx) + (yj - cy) * (yj - cy);
            const double R = std::sqrt(zz * zz + r2);
            // This equals 3 Q zz^3 / (2 pi R^5) with Q = q * A. For Q = 1000 and zz = 2 directly
            // under the load it gives about 119.4.
            sd += 3 * m.q * m.A * std::pow(zz / R, 3) / (R * R) / (2 * GLOBAL::Pi);
        }
        return sd;
    };
    soilanalysis::LimitDepthProfile profile;
    // Only a stop is caught here; a VbError, such as the one for too many steps, passes on to the
    // caller. In both cases no profile is written for this boring.
    try {
        profile = soilanalysis::computeLimitDepth(in, ownStress, otherStress);
    } catch (const soilanalysis::StepStopped&) {
        return false;
    }
    writeProfile(soilanalysis::numberedName(slab, k, ".LD1"), profile);
    return true;
}

}  // namespace

// The boring count comes from the first slab's file and drives the outer loop, with the slabs
// inside it. Any early return ends the whole step, and profiles already written by then stay on
// disk.
void ComputeLimitDepth(StepContext& form) {
    SoilKernelState& s = soilKernelState();
    SolverProjectState& p = solverProject();
    s.InfluenceFactor = 1;
    s.KernelComponent = 7;
    s.ProgressMode = 2;
    if (GLOBAL::ReadSlabList(p.Proda, 2, &form)) return;

    const std::string bau = p.DataDir + p.SlabNames[1] + ".BAU";
    solver::setProd(bau);
    // Opening and closing the file here only tests that it can be opened, with the usual error
    // handling; readBoringFile then reads it by its path.
    if (GLOBAL::OpenDataFile(bau, FileOpenMode::GetRandomMode, 1, kReadKind, &form) != 0) return;
    GLOBAL::CloseDataFile(1);
    const int32_t nb = static_cast<int32_t>(kalfiles::readBoringFile(plat::resolvePath(bau)).Data.Borings.size());
    if (solver::activateDoEvents(&form)) return;

    // Every file name of the run must be its own before anything is written.
    std::vector<soilanalysis::NumberedName> names;
    for (int32_t i = 1; i <= p.NSlab; ++i)
        for (int32_t k = 1; k <= nb; ++k) names.push_back({p.SlabNames[static_cast<size_t>(i)], k});
    const std::string shared = soilanalysis::collidingNumberedName(names);
    if (!shared.empty()) {
        soilanalysis::refuseStep(soilanalysis::sharedFileNameText(shared + ".LD1"), form);
        return;
    }

    // The load summaries of the slabs, for the influence of the other slabs.
    std::vector<SlabSummary> summaries(static_cast<size_t>(p.NSlab) + 1);
    // With a single slab the entries stay zero and are not used, since otherStress skips the slab
    // itself and boringProfile reads its own summary.
    if (p.NSlab > 1)
        for (int32_t j = 1; j <= p.NSlab; ++j)
            if (!readSummary(p.SlabNames[static_cast<size_t>(j)], kKeepText, form, summaries[static_cast<size_t>(j)]))
                return;

    const auto start = std::chrono::steady_clock::now();
    // Progress is counted in borings, not in slabs, so the bar moves once for a whole pass over
    // the slab list.
    form.firstStepSetting("جاري تحديد العمق الفعال!", nb);
    for (int32_t k = 1; k <= nb; ++k) {
        form.progressBarValue(k);
        for (int32_t i = 1; i <= p.NSlab; ++i)
            if (!boringProfile(i, k, summaries, form)) return;
    }
    form.computationTime(start);
}

}  // namespace BasFlexibilityMatrix
