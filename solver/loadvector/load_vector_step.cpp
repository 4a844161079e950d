/*
 * Builds the load vector of each slab in the project and the result files that belong to it.
 * RunLoadVectorStep loops over the slabs; for each one AssembleLoadVector reads and checks the
 * inputs, renumbers the nodes, spreads the loads over the net, forms totals and pressures, and
 * writes the output files together. Piled rafts then get pile forces or spring stiffnesses,
 * computed from the files just written, so that step must come second. Failure travels in two
 * ways: a false result with the shared exit state set, or a VbError caught in RunLoadVectorStep.
 * Arrays count from 1 with a filler in slot 0, and node data changes from editor to solver
 * numbering halfway through.
 */
#include "solver/loadvector/load_vector_step.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>

#include "analysis/soil/piles_class.h"
#include "common/core/cls_kalder.h"
#include "files/boring/boring_file.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "files/readers/cls_data_version.h"
#include "files/readers/cls_read_files.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/loadvector/load_distribution.h"
#include "solver/loadvector/overburden.h"
#include "solver/loadvector/piles.h"
#include "solver/loadvector/solver_files.h"
#include "solver/matrices/parallel_for.h"

using namespace loadvector;

namespace {

// Degrees to radians: Beta = 90 times this factor gives 1.5708.
constexpr double kPiDeg = 3.14159265358979323846 / 180;

// The closure keeps the raw pointer, so the form must outlive it. With a null form the callback
// does nothing, which lets the readers run without a window.
WindowCloser closerOf(StepContext* form) {
    return [form] {
        if (form) form->unload();
    };
}

// Ends the slab as failed: nothing of it is written and the step stops.
bool endSlab() {
    // Returning false lets callers write "return endSlab()" and set the exit state and the result
    // in one go.
    solver::setExitState(SolvingState::ExitWithoutSaving);
    return false;
}

// Callers treat true as the wish to stop and end the slab. In AssembleLoadVector the checks all
// stand before writeFiles, so a cancelled slab leaves its old output files as they were.
bool cancelled(StepContext* form) { return solver::activateDoEvents(form); }

// The missing-file rule of the step for an input read by a codec.
bool inputExists(const std::string& path, FileOpenMode mode, StepContext* form) {
    // File 1 is opened just to test that the file is there and is closed again at once, because
    // the codecs open the path themselves. When the opening fails, nothing is left to close.
    solver::setProd(path);
    if (GLOBAL::OpenDataFile(path, mode, 1, kShowFileName, form) != 0) return false;
    GLOBAL::CloseDataFile(1);
    return true;
}

// The parts are joined without a separator, so DataDir has to end with one and ext has to bring
// its own dot.
std::string dataPath(const std::string& slab, const char* ext) { return solverProject().DataDir + slab + ext; }

// Writes an output file through the step's file helpers (status texts, file 1;
// the file replaces the old one only when it was written to its end).
template <class Write>
void writeFile(const std::string& path, StepContext* form, bool showWindow, Write write) {
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, showWindow ? kShowFileName : kNoWindow, form);
    write(GLOBAL::dataFile(1).out());
    GLOBAL::CloseDataFile(1);
}

// Output files at once (their disk waits overlap), with the file name of the first
// in the wait window; a file replaces its old one only when written to its end.
void writeFiles(const std::vector<std::string>& paths, StepContext* form,
                const std::function<void(size_t, plat::TextFileWriter&)>& write) {
    // The list must hold at least one path, since the first one names the whole batch.
    solver::setProd(paths.front());
    ClsKalder::GetTextInf(paths.front());
    if (form) form->showWaitText(ClsKalder::StartWait(static_cast<int>(FileStat::SavingFile), false));
    solver::statusWait(FileOpenMode::OutputMode);
    // The files are filled on several threads (each writer only reads), then made in order.
    plat::writeTextFiles(paths, write, matrices::fillOnWorkers);
    solver::statusClear();
}

// A depth in the user's first length unit, at the precision it is stored with.
std::string lengthText(double metres) {
    // The value is stored in metres and multiplied by the user's factor: with a factor of 100, a
    // depth of 1.5 shows as 150 followed by the unit symbol.
    const UnitSettings& u = unitSettings();
    return BasUnits::FormatValue(metres * u.Unit_Length1Factor, "") + " " + u.Unit_Length1Symb;
}

// i is the number shown to the user, counted from 1; callers with a loop index from 0 pass i + 1.
std::string numbered(const char* kind, size_t i) { return std::string(kind) + " رقم " + std::to_string(i); }

// value: the part of the load left off the net; whole: the size of the load;
// total: the load as value measures it (what is left when nothing is taken).
// The loads' values and places are Single numbers, so a rest within their
// rounding (2^-23 of the load, with room for the sums of the shares) is no load lost.
void addUnplaced(std::vector<UnplacedLoad>& list, const char* kind, size_t i, double value, bool moment,
                 double whole, double total) {
    // 64 * 2^-23 is about 7.6e-6, so for a load of 1000 a rest up to about 0.0076 is dropped as
    // rounding. With a whole of 0 the limit is 0 and a nonzero rest is reported. A rest that is
    // not a number fails the comparison too and is therefore listed.
    if (std::fabs(value) <= 64 * std::ldexp(std::fabs(whole), -23)) return;
    list.push_back({numbered(kind, i), moment, value, total});
}
// For loads with a single value the size and the total are the same number; its sign does no harm,
// as the limit uses the absolute value.
void addUnplaced(std::vector<UnplacedLoad>& list, const char* kind, size_t i, double value, bool moment,
                 double whole) {
    addUnplaced(list, kind, i, value, moment, whole, whole);
}

// A line load's whole: its length times the mean of its end values.
double lineLoadTotal(const kalfiles::LineLoad& m) {
    // The sum keeps its signs, so end values of -10 and 10 over 4 m give 0. The coordinates are
    // widened to double before subtracting, which avoids a further Single rounding.
    return std::hypot(double(m.X2) - m.X1, double(m.Y2) - m.Y1) * (double(m.StartValue) + m.EndValue) / 2;
}

// The size of a line load: its length times the mean of its end values.
double lineLoadSize(const kalfiles::LineLoad& m) {
    // Absolute end values keep opposite signs from cancelling: -10 and 10 over 4 m give 40 here.
    // The rounding limit needs this size, because a limit taken from a total of 0 would report the
    // smallest rest as a lost load.
    return std::hypot(double(m.X2) - m.X1, double(m.Y2) - m.Y1) * (std::fabs(m.StartValue) + std::fabs(m.EndValue)) / 2;
}

// The size of a polygon load: its area times the mean of its corner values.
double polygonLoadSize(const std::vector<double>& values, const std::vector<Pt>& corners) {
    // The cross products of neighbouring corners add up to twice the signed area. A rectangle of 2
    // by 3 with 5 at each corner gives 12, so an area of 6 and a size of 30. values must be as
    // long as corners; with no corners the result is 0.
    double twiceArea = 0, mean = 0;
    for (size_t k = 0; k < corners.size(); ++k) {
        const Pt& a = corners[k];
        // The modulo leads the last corner back to the first and closes the outline.
        const Pt& b = corners[(k + 1) % corners.size()];
        twiceArea += a.x * b.y - b.x * a.y;
        mean += std::fabs(values[k]) / static_cast<double>(values.size());
    }
    // The absolute value makes the result the same for corners given clockwise or anticlockwise.
    return std::fabs(twiceArea) / 2 * mean;
}

// Inputs of one slab as read from its files. The vectors that start with one element keep slot 0
// as a filler, so element e, node i and boring b sit at their own numbers. Node numbers are those
// of the data editor here; AssembleLoadVector later turns those of the supports and girders into
// solver numbers, in place.
struct Inputs {
    std::vector<FeElement> fe{FeElement{}};
    std::vector<double> x{0.0}, y{0.0};
    int Nk = 0;
    SlabProperties slab;
    std::vector<int> feGroups{0};
    double Xo = 0, yo = 0, Beta = 0;
    kalfiles::SlabLoads loads;
    Girders girders;
    std::vector<Support> supports;
    std::vector<int> supportFeNode;
    // Layered soil model.
    int NB = 0;
    std::vector<double> bx{0.0}, by{0.0}, boringOverburden{0.0};
    BoringZones zones;
};

// Every value of the loads a number, every column type in the table: the
// error names the load and the file, before anything is computed from it.
void checkLoads(const kalfiles::SlabLoads& L, const std::string& path) {
    // Takes the index from 0 and reports the number from 1. It leaves by throwing, so the first
    // bad value found ends the check.
    auto bad = [&](const std::string& what, size_t i, const std::string& why) {
        throw plat::VbError(plat::kErrDamagedFile, what + " " + std::to_string(i + 1) + ": " + why, path);
    };
    // Both infinities and NaN are refused. One such value would otherwise spread through the sums
    // into the load vector and the totals.
    auto finite = [&](const std::string& what, size_t i, std::initializer_list<float> v) {
        for (float x : v)
            if (!std::isfinite(x)) bad(what, i, "قيمة ليست عدداً");
    };
    for (size_t i = 0; i < L.LineLoads.size(); ++i) {
        const auto& m = L.LineLoads[i];
        finite("الحمل الخطي", i, {m.StartValue, m.EndValue, m.X1, m.Y1, m.X2, m.Y2});
    }
    for (size_t i = 0; i < L.LineMoments.size(); ++i) {
        const auto& m = L.LineMoments[i];
        finite("العزم الخطي", i, {m.StartValue, m.EndValue, m.X1, m.Y1, m.X2, m.Y2});
    }
    for (size_t i = 0; i < L.DistLoads.size(); ++i) {
        const auto& r = L.DistLoads[i];
        finite("الحمل الموزع", i, {r.P, r.X1, r.Y1, r.X2, r.Y2});
    }
    for (size_t i = 0; i < L.PointLoads.size(); ++i) {
        const auto& p = L.PointLoads[i];
        finite("الحمل المركز", i, {p.P, p.X, p.Y});
        // Numbers count from 1: with three types in the table, 1 to 3 name a row and 4 is refused.
        // 0 passes as well, and distributeLoads then uses a column with sides of 0. Without column
        // distribution the type is not looked at.
        if (L.BlnDistributingColumnLoad && (p.ColumnTypeNo < 0 || size_t(p.ColumnTypeNo) > L.ColumnTypes.size()))
            bad("الحمل المركز", i, "نوع العمود " + std::to_string(p.ColumnTypeNo) + " غير موجود في جدول أنواع الأعمدة (" +
                                       std::to_string(L.ColumnTypes.size()) + " نوع)");
    }
    for (size_t i = 0; i < L.MomentsX.size(); ++i) finite("العزم Mx", i, {L.MomentsX[i].M, L.MomentsX[i].X, L.MomentsX[i].Y});
    for (size_t i = 0; i < L.MomentsY.size(); ++i) finite("العزم My", i, {L.MomentsY[i].M, L.MomentsY[i].X, L.MomentsY[i].Y});
    for (size_t i = 0; i < L.ColumnTypes.size(); ++i) finite("نوع العمود", i, {L.ColumnTypes[i].A, L.ColumnTypes[i].B});
    for (size_t i = 0; i < L.LoadPolygons.size(); ++i)
        for (const auto& q : L.LoadPolygons[i].Points) finite("مضلع الحمل", i, {q.X, q.Y, q.Value});
}

// Reads in a fixed order: the method and options come first because they decide which of the later
// files are needed. It returns false after endSlab when a file cannot be read or the user cancels,
// and throws VbError when a file's content does not fit the net.
bool readInputs(const std::string& slabName, StepContext* form, Inputs& in, BasLoadVector::SlabOutcome& out) {
    SlabOptions& o = slabOptions();
    if (GLOBAL::ReadSlabMethod(slabName, 4, form)) return endSlab();
    // The copy has to follow ReadSlabMethod, which reads this slab's method; taken earlier, it
    // would hold what the shared options contained before.
    const SlabOptions opt = o;
    const int method = opt.MethodNo;

    int32_t NE = 0, Nk = 0;
    std::vector<FElementType> fel;
    std::vector<float> xs, ys;
    // A true result of the reader means failure. The vectors it fills are indexed from 1 below,
    // like those of Inputs.
    if (ClsReadFiles::ReadFENet(solverProject().DataDir + slabName, NE, fel, Nk, xs, ys, 4, closerOf(form)))
        return endSlab();
    in.Nk = Nk;
    in.x.assign(size_t(Nk) + 1, 0.0);
    in.y.assign(size_t(Nk) + 1, 0.0);
    for (int i = 1; i <= Nk; ++i) {
        in.x[i] = xs.at(i);
        in.y[i] = ys.at(i);
    }
    in.fe.assign(size_t(NE) + 1, FeElement{});
    for (int e = 1; e <= NE; ++e) {
        in.fe[e].Type = static_cast<int>(fel.at(e).Type);
        for (int j = 1; j <= 4; ++j) {
            // Type serves as the number of corners. For Type 3 the fourth node is copied but not
            // checked, so it may hold any number; a corner in use must lie within 1..Nk because it
            // indexes the coordinates later.
            const int n = fel[e].Node[j];
            if (j <= in.fe[e].Type && (n < 1 || n > Nk))
                throw plat::VbError(plat::kErrDamagedFile, "ركن عنصر خارج الشبكة",
                                    solverProject().DataDir + slabName + ".PL6");
            in.fe[e].Node[j] = n;
        }
    }

    // Slab properties.
    in.feGroups.assign(size_t(NE) + 1, 1);
    if (method == 16) {
        // The table gets one group of thickness 0, matching the group 1 given to each element
        // above. Group lookups then work without a .P21 file, and the unit weight stays 0.
        in.slab.GroupThickness = {0.0, 0.0};
    } else {
        const std::string p21 = dataPath(slabName, ".P21");
        solver::setProd(p21);
        if (ClsDataVersion::IsOldVersionProblem(p21, FileOpenMode::GetRandomMode, 3, closerOf(form))) return endSlab();
        const kalfiles::SlabPropertiesData sp = kalfiles::readSlabProperties(p21, NE);
        in.slab.UnitWeight = sp.SlabUnitWeight;
        // Slot 0 is a filler, so group g is found at index g.
        in.slab.GroupThickness.assign(1, 0.0);
        for (const auto& g : sp.groups) in.slab.GroupThickness.push_back(g.thickness);
        for (int e = 1; e <= NE; ++e) {
            // The codec's list counts from 0, the elements from 1.
            const int g = sp.elementGroup.at(size_t(e) - 1);
            // The size includes the filler: two groups give a size of 3, and 1 and 2 are accepted.
            // Later lookups in the thickness table rely on this range.
            if (g < 1 || g >= int(in.slab.GroupThickness.size()))
                throw plat::VbError(plat::kErrDamagedFile, "مجموعة عناصر خارج جدول المجموعات", p21);
            in.feGroups[e] = g;
        }
        // Method 15 takes weights and thicknesses from the file but leaves the origin, the
        // rotation and the foundation depth at 0.
        if (method != 15) {
            in.Xo = sp.Xo;
            in.yo = sp.yo;
            in.Beta = sp.Beta;
            // A varying foundation depth follows the element groups: one group cannot vary.
            if (sp.StrTypeOfFoundationDepth == "J" && sp.groups.size() < 2)
                throw plat::VbError(plat::kErrDamagedFile,
                                    std::string("عمق التأسيس المتغير (J) يحتاج إلى أكثر من مجموعة عناصر واحدة، ") +
                                        "والبلاطة لها مجموعة واحدة",
                                    p21);
            in.slab.TypeOfFoundationDepth = sp.StrTypeOfFoundationDepth;
            // The one depth in the file has two uses. For "J" it goes to Tk, to which each
            // element's own thickness is added later; otherwise it is the depth Tf of the whole
            // slab.
            if (sp.StrTypeOfFoundationDepth == "J") in.slab.Tk = sp.depth;
            else in.slab.Tf = sp.depth;
        }
    }
    if (cancelled(form)) return endSlab();

    // Groundwater and borings.
    kalfiles::BoringData boring;
    // Methods 15 and 16 work without groundwater and soil, so a missing .BAU does not stop them.
    if (method != 15 && method != 16) {
        const std::string bau = dataPath(slabName, ".BAU");
        if (!inputExists(bau, FileOpenMode::GetRandomMode, form)) return endSlab();
        const std::optional<kalfiles::BoringFileContent> read =
            BasDataVersion::ReadBoringFileOfThisVersion(bau, closerOf(form));
        if (!read) return endSlab();
        boring = read->Data;
        // A boring whose layers all lie at depth 0 holds no soil to settle.
        for (size_t b = 0; b < boring.Borings.size(); ++b) {
            // Only the last layer is tested, which relies on layers being listed downwards. The
            // negated comparison also refuses a depth that is not a number. A boring without
            // layers passes here.
            const auto& layers = boring.Borings[b].Layers;
            if (!layers.empty() && !(layers.back().LayerDepth > 0))
                throw plat::VbError(plat::kErrDamagedFile,
                                    "الجسة " + std::to_string(b + 1) + " '" + boring.Borings[b].BoringName +
                                        "': كل طبقاتها على العمق 0، ولا توجد تربة تحت البلاطة",
                                    bau);
        }
        in.slab.GroundwaterDepth = boring.GroundwaterDepth;
    }
    if (cancelled(form)) return endSlab();

    // Slab loads.
    const std::string pc1 = dataPath(slabName, ".PC1");
    solver::setProd(pc1);
    if (ClsDataVersion::IsOldVersionProblem(pc1, FileOpenMode::GetRandomMode, 9, closerOf(form))) return endSlab();
    in.loads = kalfiles::readSlabLoads(pc1);
    // Must run before any load is used: distributeLoads does no such check of its own.
    checkLoads(in.loads, pc1);
    if (cancelled(form)) return endSlab();

    // Girders.
    if (opt.BlnSlabWithGirders) {
        int32_t NEGrid = 0, NGridGruppe = 0;
        std::vector<int32_t> ns, ne, nty;
        std::vector<float> ql, em, gm, gi, gt;
        if (ClsReadFiles::ReadGrid(solverProject().DataDir + slabName, NEGrid, ns, ne, ql, nty, NGridGruppe, em, gm, gi,
                                   gt, 4, closerOf(form)))
            return endSlab();
        in.girders.NodeStart.assign(size_t(NEGrid) + 1, 0);
        in.girders.NodeEnd.assign(size_t(NEGrid) + 1, 0);
        in.girders.QL.assign(size_t(NEGrid) + 1, 0.0);
        for (int j = 1; j <= NEGrid; ++j) {
            in.girders.NodeStart[j] = ns.at(j);
            // These are editor numbers; AssembleLoadVector looks them up in its node order, so the
            // range check below also protects that lookup.
            in.girders.NodeEnd[j] = ne.at(j);
            in.girders.QL[j] = ql.at(j);
            if (ns[j] < 1 || ns[j] > Nk || ne[j] < 1 || ne[j] > Nk)
                throw plat::VbError(plat::kErrDamagedFile, "عقدة كمرة خارج الشبكة",
                                    solverProject().DataDir + slabName + ".GL2");
        }
    }

    // Supports.
    if (opt.BlnSupportsBoundaryConditions) {
        const std::string p31 = dataPath(slabName, ".P31");
        if (!inputExists(p31, FileOpenMode::InputMode, form)) return endSlab();
        const kalfiles::SupportFileData sf = kalfiles::readSupports(p31, kalfiles::SupportVariant::Slab, Nk);
        for (const auto& r : sf.supports) {
            // The node number is used as an index into the node order later, so it must be within
            // the net.
            if (r.node < 1 || r.node > Nk)
                throw plat::VbError(plat::kErrDamagedFile, "عقدة ركيزة خارج الشبكة", p31);
            in.supports.push_back({r.node, r.w, r.thetaY, r.thetaX});
        }
        if (cancelled(form)) return endSlab();
    }

    // Without the layered model NB stays 0 and the zones stay empty. The boring data read above
    // has then served for the groundwater depth alone.
    if (!opt.LayeredSoilModel) return true;

    // Borings with their layers, boring zones, overburden per boring.
    in.NB = int(boring.Borings.size());
    if (in.NB == 0)
        throw plat::VbError(plat::kErrDamagedFile, "نموذج التربة ذو الطبقات يحتاج جسة واحدة على الأقل", dataPath(slabName, ".BAU"));
    in.bx.assign(size_t(in.NB) + 1, 0.0);
    in.by.assign(size_t(in.NB) + 1, 0.0);
    for (int b = 1; b <= in.NB; ++b) {
        in.bx[b] = boring.Borings[b - 1].BoringX;
        in.by[b] = boring.Borings[b - 1].BoringY;
    }
    BoringZones& z = in.zones;
    z.NodeSubarea.assign(size_t(Nk) + 1, 0);
    // With a single boring there is nothing to choose between: every node gets zone 1 and type
    // "C", and no .P41 is needed. From two borings on, the zones come from that file.
    if (in.NB < 2) {
        z.ZoneMethod = 3;
        z.ZoneNumber.assign(size_t(Nk) + 1, 1);
        z.ZoneType.assign(size_t(Nk) + 1, "C");
    } else {
        const std::string p41 = dataPath(slabName, ".P41");
        if (!inputExists(p41, FileOpenMode::GetRandomMode, form)) return endSlab();
        const kalfiles::BoringZonesData zd = kalfiles::readBoringZones(p41, Nk, in.NB);
        z.ZoneMethod = zd.ZoneMethod;
        z.ZoneNumber.assign(size_t(Nk) + 1, 0);
        z.ZoneType.assign(size_t(Nk) + 1, "");
        // Each zone method fills its own part of the tables. Method 1 gives zones per node and one
        // direction per boring, method 2 just a subarea per node, method 3 zones per node with
        // lists of boring pairs and triangles. What a method does not use keeps its neutral start
        // value.
        if (z.ZoneMethod == 1) {
            for (int k = 1; k <= Nk; ++k) {
                z.ZoneNumber[k] = zd.InterpolationZone.at(k - 1);
                z.ZoneType[k] = zd.InterpolationZoneType.at(k - 1);
            }
            z.ZoneBoringX.assign(1, 0.0);
            z.ZoneBoringY.assign(1, 0.0);
            for (int b = 1; b <= in.NB; ++b) {
                z.ZoneBoringX.push_back(zd.EdgeDirY.at(b - 1));
                z.ZoneBoringY.push_back(zd.EdgeDirX.at(b - 1));
            }
        } else if (z.ZoneMethod == 2) {
            for (int k = 1; k <= Nk; ++k) z.NodeSubarea[k] = zd.SubareaNo.at(k - 1);
        } else if (z.ZoneMethod == 3) {
            for (int k = 1; k <= Nk; ++k) {
                z.ZoneNumber[k] = zd.HandZone.at(k - 1);
                z.ZoneType[k] = zd.HandZoneType.at(k - 1);
            }
            z.ZoneBoringX.assign(1, 0.0);
            z.ZoneBoringY.assign(1, 0.0);
            z.ZoneBoringPair1.assign(1, 0);
            z.ZoneBoringPair2.assign(1, 0);
            // Pairs and triangles are appended after the filler, so the first of each has number
            // 1.
            for (const auto& l : zd.Linears) {
                z.ZoneBoringX.push_back(l.dirY);
                z.ZoneBoringY.push_back(l.dirX);
                z.ZoneBoringPair1.push_back(l.boring1);
                z.ZoneBoringPair2.push_back(l.boring2);
            }
            z.TriangleBoring1.assign(1, 0);
            z.TriangleBoring2.assign(1, 0);
            z.TriangleBoring3.assign(1, 0);
            for (const auto& t : zd.Triangles) {
                z.TriangleBoring1.push_back(t.boring1);
                z.TriangleBoring2.push_back(t.boring2);
                z.TriangleBoring3.push_back(t.boring3);
            }
        }
    }
    if (cancelled(form)) return endSlab();

    // A slab of varying depth needs one level for the overburden, so the plain mean over the
    // elements is taken, not weighted by area. With Tk = 1.0 and thicknesses of 0.5 and 0.7 the
    // depths are 1.5 and 1.7, and Tf becomes 1.6. This must come before the loop over the borings,
    // which uses Tf.
    if (in.slab.TypeOfFoundationDepth == "J" && NE > 0) {
        double sum = 0;
        for (int e = 1; e <= NE; ++e) sum += in.slab.Tk + in.slab.GroupThickness.at(in.feGroups[e]);
        in.slab.Tf = sum / NE;
    }
    in.boringOverburden.assign(size_t(in.NB) + 1, 0.0);
    for (int b = 1; b <= in.NB; ++b) {
        BoringLayers layers;
        // The filler also keeps LayerDepth.back() in the note below valid for a boring without
        // layers.
        layers.LayerDepth.assign(1, 0.0);
        layers.LayerUnitWeight.assign(1, 0.0);
        for (const auto& l : boring.Borings[b - 1].Layers) {
            layers.LayerDepth.push_back(l.LayerDepth);
            layers.LayerUnitWeight.push_back(l.LayerUnitWeight);
        }
        bool below = false;
        in.boringOverburden[b] = boringOverburden(layers, in.slab.Tf, &below);
        // A foundation level deeper than the last layer is no error: the run goes on, and the note
        // tells the user how the missing depth was treated.
        if (below)
            out.summaryInput.notes.push_back(
                "منسوب التأسيس " + lengthText(in.slab.Tf) + " أسفل آخر طبقة (حتى " +
                lengthText(layers.LayerDepth.back()) + ") في الجسة رقم " + std::to_string(b) + " '" +
                boring.Borings[b - 1].BoringName + "' في الملف '" + dataPath(slabName, ".BAU") +
                "': وزن الطبقة الأخيرة حتى منسوب التأسيس");
    }
    if (cancelled(form)) return endSlab();
    return true;
}

// Adds each load of the slab to lv and el through one distributor, so the contributions build up
// in the same vectors. The net must already be in solver numbering. Each call returns the part
// that found no place on the net, and addUnplaced decides whether it is worth reporting. The last
// argument selects the kind: 0 for Mx, 1 for My, 2 for forces, 3 for line moments.
void distributeLoads(const Inputs& in, const SolverNet& net, const ElementSections& sec, std::vector<double>& lv,
                     std::vector<double>& el, std::vector<UnplacedLoad>& lost) {
    LoadDistributor d(net, sec, lv, el);
    const kalfiles::SlabLoads& L = in.loads;
    for (size_t i = 0; i < L.MomentsX.size(); ++i)
        addUnplaced(lost, "عزم Mx", i + 1, d.DistributePointLoad(L.MomentsX[i].M, L.MomentsX[i].X, L.MomentsX[i].Y, 0), true,
                    L.MomentsX[i].M);
    for (size_t i = 0; i < L.MomentsY.size(); ++i)
        addUnplaced(lost, "عزم My", i + 1, d.DistributePointLoad(L.MomentsY[i].M, L.MomentsY[i].X, L.MomentsY[i].Y, 1), true,
                    L.MomentsY[i].M);
    for (size_t i = 0; i < L.PointLoads.size(); ++i) {
        const kalfiles::PointLoad& p = L.PointLoads[i];
        double rest;
        if (L.BlnDistributingColumnLoad) {
            double a = 0, b = 0;
            // For type number 0 both sides stay 0; checkLoads has already refused numbers beyond
            // the table.
            if (p.ColumnTypeNo >= 1 && size_t(p.ColumnTypeNo) <= L.ColumnTypes.size()) {
                a = L.ColumnTypes[p.ColumnTypeNo - 1].A;
                b = L.ColumnTypes[p.ColumnTypeNo - 1].B;
            }
            rest = d.DistributeColumnLoad(p.P, p.X, p.Y, a, b, in.slab.GroupThickness);
            addUnplaced(lost, "حمل عمود", i + 1, rest, false, p.P);
        } else {
            rest = d.DistributePointLoad(p.P, p.X, p.Y, 2);
            addUnplaced(lost, "حمل مركز", i + 1, rest, false, p.P);
        }
    }
    for (size_t i = 0; i < L.LineMoments.size(); ++i) {
        const kalfiles::LineLoad& m = L.LineMoments[i];
        // Size and total are passed separately: the size sets the rounding limit, while the signed
        // total is comparable with the returned rest.
        addUnplaced(lost, "عزم خطي", i + 1, d.DistributeLineLoad(m.StartValue, m.EndValue, m.X1, m.Y1, m.X2, m.Y2, 3), true,
                    lineLoadSize(m), lineLoadTotal(m));
    }
    for (size_t i = 0; i < L.LineLoads.size(); ++i) {
        const kalfiles::LineLoad& m = L.LineLoads[i];
        addUnplaced(lost, "حمل خطي", i + 1, d.DistributeLineLoad(m.StartValue, m.EndValue, m.X1, m.Y1, m.X2, m.Y2, 2), false,
                    lineLoadSize(m), lineLoadTotal(m));
    }
    for (size_t i = 0; i < L.DistLoads.size(); ++i) {
        const kalfiles::DistLoad& r = L.DistLoads[i];
        // The absolute differences allow the two corners in any order. One uniform value cannot
        // cancel itself, so no separate size is needed.
        addUnplaced(lost, "حمل موزع", i + 1, d.DistributeRectangleLoad(r.P, r.X1, r.Y1, r.X2, r.Y2), false,
                    static_cast<double>(r.P) * std::fabs(double(r.X2) - r.X1) * std::fabs(double(r.Y2) - r.Y1));
    }
    for (size_t i = 0; i < L.LoadPolygons.size(); ++i) {
        std::vector<double> values;
        std::vector<Pt> corners;
        for (const auto& p : L.LoadPolygons[i].Points) {
            values.push_back(p.Value);
            corners.push_back({p.X, p.Y});
        }
        addUnplaced(lost, "مضلع أحمال", i + 1, d.DistributePolygonLoad(values, corners), false,
                    polygonLoadSize(values, corners), LoadDistributor::PolygonLoadTotal(values, corners));
    }
}

}  // namespace

namespace BasLoadVector {

// One object for the whole program, created on the first call. Since a reference is returned, a
// change made by useUserSummaryUnits shows in every later summary.
loadvector::SummaryUnits& summaryUnits() {
    static loadvector::SummaryUnits units = loadvector::defaultSummaryUnits();
    return units;
}

void useUserSummaryUnits() {
    loadvector::SummaryUnits& u = summaryUnits();
    const UnitSettings& us = unitSettings();
    u.Unit_Force1Symb = us.Unit_Force1Symb;
    u.Unit_Force1Factor = us.Unit_Force1Factor;
    u.Unit_Length2Symb = us.Unit_Length2Symb;
    u.Unit_Length2Factor = us.Unit_Length2Factor;
    // The lookups run when a text is built, while the force and length units above are copied now.
    // After a change of units this function has to be called again for the copies to follow.
    u.unitSymbol = [](int kind) { return BasUnits::GetUnitSymbol(kind); };
    u.unitFactor = [](int kind) { return BasUnits::GetUnitFactor(kind); };
    // The summary's formats count from 1, the user's from 0: format 1 here is the user's
    // format[0]. The user's table must therefore have at least size - 1 entries.
    for (size_t i = 1; i < u.NumberFormats.size(); ++i) u.NumberFormats[i] = numberFormats().format[i - 1];
    u.formatValue = [](double v, const std::string& f) { return BasUnits::FormatValue(v, f); };
}

// Carries one slab from its input files to its output files. out is cleared first, so after an
// early return it holds nothing from a previous slab. A false result comes with the exit state set
// by endSlab; bad data and faulty nets arrive as VbError.
bool AssembleLoadVector(const std::string& SlabName, StepContext* form, SlabOutcome& out) {
    out = SlabOutcome{};
    Inputs in;
    if (!readInputs(SlabName, form, in, out)) return false;
    const SlabOptions opt = slabOptions();
    const int method = opt.MethodNo;
    // Decides three things together: whether uplift is counted, whether the linear contact
    // pressure is computed, and whether .PC3 is written.
    const bool withWater = method != 15 && method != 16;

    // Solver elements and node order.
    if (form) form->showWaitText("جاري تحديد العرض الأمثل للمصفوفة القطرية!");
    // The corners must be sorted before convertElements takes them over into the solver elements.
    sortElementCorners(in.fe, in.x, in.y);
    SolverNet net = convertElements(in.fe, in.feGroups, in.x, in.y);
    // The optimizer gets its own 32-bit copy of the corners, so the net stays untouched unless a
    // new order is really adopted.
    std::vector<std::vector<int32_t>> corners(size_t(net.NE) + 1, std::vector<int32_t>(5, 0));
    std::vector<int32_t> types(size_t(net.NE) + 1, 0);
    for (int e = 1; e <= net.NE; ++e) {
        types[e] = net.I_ElementType[e];
        for (int k = 1; k <= 4; ++k) corners[e][k] = net.I_Corner[e][k];
    }
    std::vector<int32_t> NodeOrder;
    bool renumbered = false;
    try {
        renumbered = BasBW_Optimization::OptimizeBandWidth(in.Nk, net.NE, corners, types, NodeOrder);
    } catch (const plat::VbError& e) {
        // The net at fault is the slab's ".PL6", whichever file was read last.
        throw plat::VbError(e.number(), e.detail(), e.path().empty() ? dataPath(SlabName, ".PL6") : e.path());
    }
    // order[i] is the solver number of editor node i. All later translations go through it:
    // supports, girders, overburden and the .PL3 file.
    std::vector<int> order(NodeOrder.begin(), NodeOrder.end());
    if (!renumbered) order.assign(size_t(in.Nk) + 1, 0);
    // Without a new order each node keeps its number, so the code below needs no special case.
    if (!renumbered)
        for (int i = 1; i <= in.Nk; ++i) order[i] = i;
    completeNodeOrder(order, in.Nk);
    // After a renumbering the copy holds the corners in the new numbers, and the net takes them
    // back before its coordinates are put in the same order.
    if (renumbered)
        for (int e = 1; e <= net.NE; ++e)
            for (int k = 1; k <= 4; ++k) net.I_Corner[e][k] = corners[e][k];
    applyNodeOrder(net, order, renumbered);
    // Must happen before buildRestraints, which matches the supports with the coordinates in
    // solver order. Doing it twice would send them to wrong nodes.
    for (Support& s : in.supports) s.Node = order[s.Node];
    if (cancelled(form)) return endSlab();

    const Restraints restraints = buildRestraints(in.supports, net.XGriD, net.YGriD, net.Nk, opt.ISymtery);

    // Section values.
    const ElementSections sec = computeElementSections(net);
    const SlabSection slabSec = computeSlabSection(sec, net.NE);
    const std::vector<double> nodalArea = computeNodalAreas(net, sec);

    // Loads.
    std::vector<double> lv(3 * size_t(net.Nk) + 1, 0.0), el(size_t(net.NE) + 1, 0.0);
    // A reference into the result, so the loads left out also appear in the summary.
    std::vector<UnplacedLoad>& lost = out.summaryInput.unplaced;
    distributeLoads(in, net, sec, lv, el, lost);
    if (cancelled(form)) return endSlab();
    // A load that cannot be applied is not carried: without a user the run
    // fails; the user may go on without it.
    if (!lost.empty()) {
        const std::string pc1 = dataPath(SlabName, ".PC1");
        const bool ask = !plat::interaction().unattended();
        // The preset button is No, so a hasty Enter does not drop loads from the computation.
        const int style = (ask ? plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 : plat::vbCritical) |
                          plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
        // Only a Yes to a real question goes on. The test of ask ends an unattended run whatever
        // the message box returns.
        if (plat::msgBox(unplacedLoadsText(lost, pc1, summaryUnits(), ask), style, kLoadVectorTitle) != plat::vbYes ||
            !ask)
            return endSlab();
    }

    // Totals.
    LoadTotals t;
    t.A = slabSec.A;
    t.X0 = slabSec.X0;
    t.Y0 = slabSec.Y0;
    t.Ix = slabSec.Ix;
    t.Iy = slabSec.Iy;
    t.Ixy = slabSec.Ixy;
    // el still holds the applied loads here. It must be summed before toNetElementPressure
    // replaces its content with net pressures.
    t.Pa = appliedLoad(net, sec, lv, el);
    // Stays null for a slab without girders, which tells the functions below to count none.
    const Girders* girders = nullptr;
    if (opt.BlnSlabWithGirders) {
        for (int j = 1; j <= in.girders.count(); ++j) {
            // Translated in place, once, before the girder weight and the flexible pressure are
            // formed. Both expect solver numbers.
            in.girders.NodeStart[j] = order[in.girders.NodeStart[j]];
            in.girders.NodeEnd[j] = order[in.girders.NodeEnd[j]];
        }
        girders = &in.girders;
    }
    t.Pe = selfWeight(net, sec, in.slab, girders);
    std::vector<double> water(size_t(net.NE) + 1, 0.0);
    if (withWater) {
        water = waterPressures(net, sec, in.slab, t);
        // Uplift above weight plus load is a warning, not a stop: with Pe = 800, Pa = 1000 and Pw
        // = 2000 the user is told and the computation goes on.
        if (t.Pw > t.Pe + t.Pa)
            plat::msgBox(upliftWarning(t, summaryUnits()), plat::vbOKOnly | plat::vbExclamation, kLoadVectorTitle);
    }
    // Needs Pe, Pa and Pw in t and the unchanged el. It supplies the resultant and the moments
    // from which linearContactPressure works.
    computeResultant(net, sec, in.slab, lv, el, water, girders, opt.ISymtery, withWater, t);
    std::vector<double> linear(size_t(net.Nk) + 1, 0.0), flexible;
    if (withWater) linear = linearContactPressure(net, t);
    // From here on el means weight plus load less water. The flexible pressure below and the .PC5
    // file use it in this sense, so the order of these calls matters.
    toNetElementPressure(net, in.slab, el, water, withWater);
    if (method == 13 || method == 20) flexible = flexibleContactPressure(net, sec, lv, el, nodalArea, girders);

    std::vector<double> overburden(size_t(net.Nk) + 1, 0.0);
    if (opt.LayeredSoilModel) {
        // Global coordinates of the data editor's nodes, then into solver order.
        std::vector<double> gx(in.x.size(), 0.0), gy(in.y.size(), 0.0);
        // Turns the slab's own axes by Beta and shifts them to its origin, as the borings lie in
        // global coordinates. With Beta = 90, Xo = 10 and yo = 5, the node (2, 0) goes to (10, 7).
        const double c = std::cos(in.Beta * kPiDeg), s = std::sin(in.Beta * kPiDeg);
        for (int i = 1; i <= in.Nk; ++i) {
            gx[i] = in.x[i] * c - in.y[i] * s + in.Xo;
            gy[i] = in.x[i] * s + in.y[i] * c + in.yo;
        }
        std::vector<double> fe;
        try {
            fe = nodalOverburden(gx, gy, in.Nk, in.bx, in.by, in.boringOverburden, in.zones);
        } catch (const plat::VbError& e) {
            // A zone that names no boring of the project: the slab's zone file
            // is at fault (one boring needs none); borings of a zone in one
            // place or on one line: the soil file.
            if (in.NB < 2 || !e.path().empty()) throw;
            if (e.number() == plat::kErrSubscriptOutOfRange)
                throw plat::VbError(plat::kErrDamagedFile, e.detail(), dataPath(SlabName, ".P41"));
            if (e.number() == plat::kErrDivisionByZero)
                throw plat::VbError(plat::kErrDamagedFile, e.detail(), dataPath(SlabName, ".BAU"));
            throw;
        }
        // The overburden was computed for editor nodes; each value moves to the slot of its solver
        // number.
        for (int i = 1; i <= in.Nk; ++i) overburden[order[i]] = fe[i];
    }
    // The result pressure of the flexible and the conventional method, in the editor's order.
    std::vector<double> resultPressure;
    // These are copies, because the next step reorders them in place while .PC6 still needs linear
    // in solver order. For other methods the vector stays empty and no .PH2 is written.
    if (method == 13 || method == 20) resultPressure = flexible;
    else if (method == 4) resultPressure = linear;
    const std::vector<int32_t> order32(order.begin(), order.end());
    if (!resultPressure.empty()) BasBW_Optimization::ToOriginalOrder(net.Nk, resultPressure, order32);

    // Files, all written together.
    using Writer = std::function<void(plat::TextFileWriter&)>;
    // The writers hold references to local variables and run inside writeFiles, while those are
    // still alive. They may run at the same time, so a new writer must not change shared data.
    std::vector<std::pair<const char*, Writer>> files;
    files.push_back({".PL9", [&](plat::TextFileWriter& p) { writeSolverNet(p, net); }});
    files.push_back({".PL3", [&](plat::TextFileWriter& p) {
                         // Line i holds the solver number of editor node i. ComputePileForces
                         // reads the list back to place its piles.
                         for (int32_t i = 1; i <= net.Nk; ++i) p.writeLong(order32.at(size_t(i))).endLine();
                     }});
    files.push_back({".PC5", [&](plat::TextFileWriter& p) { writeLoadVectorFile(p, lv, net.Nk, el, net.NE); }});
    files.push_back({".PC6", [&](plat::TextFileWriter& p) { writeContactPressureFile(p, linear, net, t.X0, t.Y0); }});
    files.push_back({".PC7", [&](plat::TextFileWriter& p) { writeLoadTotalsFile(p, t, in.boringOverburden); }});
    files.push_back({".PC8", [&](plat::TextFileWriter& p) { writeSlabValuesFile(p, t); }});
    files.push_back(
        {".PC9", [&](plat::TextFileWriter& p) { writeElementCentresFile(p, sec.ElementXs, sec.ElementYs, net.NE); }});
    if (withWater) files.push_back({".PC3", [&](plat::TextFileWriter& p) { writeValues(p, water, net.NE, true); }});
    files.push_back({".PC4", [&](plat::TextFileWriter& p) { writeValues(p, overburden, net.Nk, false); }});
    if (!resultPressure.empty())
        files.push_back({".PH2", [&](plat::TextFileWriter& p) {
                             for (int32_t i = 1; i <= net.Nk; ++i)
                                 p.writeSingle(static_cast<float>(resultPressure.at(size_t(i)))).endLine();
                         }});
    files.push_back({".PL4", [&](plat::TextFileWriter& p) { writeValues(p, nodalArea, net.Nk, true); }});
    files.push_back({".PL7", [&](plat::TextFileWriter& p) { writeValues(p, sec.ElementArea, net.NE, false); }});
    files.push_back({".P33", [&](plat::TextFileWriter& p) { writeRestraintsFile(p, restraints); }});
    std::vector<std::string> paths;
    // paths and files keep the same order, so index i in the callback finds the writer that
    // belongs to path i.
    for (const auto& f : files) paths.push_back(dataPath(SlabName, f.first));
    writeFiles(paths, form, [&](size_t i, plat::TextFileWriter& p) { files[i].second(p); });

    // Summary.
    out.summaryInput.totals = t;
    out.summaryInput.MethodNo = method;
    out.summaryInput.LayeredSoilModel = opt.LayeredSoilModel;
    out.summaryInput.TypeOfFoundationDepth = in.slab.TypeOfFoundationDepth;
    out.summary = buildLoadSummary(out.summaryInput, summaryUnits());
    out.elementCount = net.NE;
    out.boringCount = in.NB;
    // Set after the files are written, so it stays false on every early return and every throw
    // before that.
    out.written = true;
    // The loads left out were asked about above; the notes are still told.
    SummaryInput notes = out.summaryInput;
    notes.unplaced.clear();
    const std::string warning = unplacedLoadsWarning(notes, summaryUnits());
    if (!warning.empty()) plat::msgBox(warning, plat::vbOKOnly | plat::vbExclamation, kLoadVectorTitle);
    return true;
}

}  // namespace BasLoadVector

namespace BasPileForces {

namespace {
// The share of the load's moment the Single values of the load files round.
constexpr double kPileMomentShare = 1e-5;

// The moment in the user's units (kN.m within the computation).
std::string pileMomentText(const std::string& pil, double missed) {
    const std::string value =
        BasUnits::FormatComputed(missed * BasUnits::GetUnitFactor(2), numberFormats()[NumberFormats::Moments]);
    return "الخوازيق في الملف '" + pil + "' على خط واحد لا تحمل عزم الأحمال حول هذا الخط: يبقى " + value + " " +
           BasUnits::GetUnitSymbol(2) + " بلا حامل. أضف خوازيق خارج هذا الخط أو أزل العزم!";
}
}  // namespace

// Distributes the load over the piles of a rigid cap. It reads the files AssembleLoadVector wrote
// for the same slab, so it cannot run before that. carryMoment turns on the check that the piles
// can take the whole moment.
bool ComputePileForces(const std::string& SlabName, StepContext* form, bool carryMoment) {
    const std::string pc7 = dataPath(SlabName, ".PC7"), pc8 = dataPath(SlabName, ".PC8");
    const std::string pl9 = dataPath(SlabName, ".PL9"), pil = dataPath(SlabName, ".PIL");
    for (const std::string& p : {pc7, pc8, pl9, pil})
        if (!inputExists(p, FileOpenMode::InputMode, form)) return endSlab();
    solver::setProd(pc7);
    // The values are indexed from 1 below: the resultant and its moments are in totals[2] to
    // totals[4], the centroid in slab[2] and slab[3].
    const std::vector<double> totals = readLeadingValues(pc7, 4);
    solver::setProd(pc8);
    const std::vector<double> slab = readLeadingValues(pc8, 3);
    solver::setProd(pl9);
    const SolverNet net = readSolverNet(pl9);
    solver::setProd(pil);
    const kalfiles::PileData piles = kalfiles::readPiles(pil, net.Nk);
    std::vector<int32_t> NodeOrder;
    if (BasBW_Optimization::ReadIntegerVector(SlabName + ".PL3", net.Nk, NodeOrder, kShowFileName, form) != 0)
        return endSlab();
    std::vector<double> xp, yp;
    for (const auto& p : piles.piles) {
        if (p.node < 1 || p.node > net.Nk) throw plat::VbError(plat::kErrDamagedFile, "عقدة خازوق خارج الشبكة", pil);
        // The pile file names editor nodes, the net is in solver order. A pile on node 5 with
        // NodeOrder[5] = 12 stands at the coordinates of solver node 12.
        const int n = NodeOrder[p.node];
        // Catches an order that does not belong to this net before it is used as an index.
        if (n < 1 || n > net.Nk) throw plat::VbError(plat::kErrDamagedFile, "ترتيب العقد لا يطابق الشبكة");
        xp.push_back(net.XGriD[n]);
        yp.push_back(net.YGriD[n]);
    }
    const PileGroupLoad load{totals[2], totals[3], totals[4], slab[2], slab[3]};
    const std::vector<double> f = rigidCapPileForces(load, xp, yp);
    // Piles on one line carry no moment about it: a moment left over beyond the
    // rounding of the load files is no result.
    double extent = 0;
    // The greatest distance of a node from the centroid along either axis gives the load a lever
    // arm, so the limit below grows with load and slab size.
    for (int n = 1; n <= net.Nk; ++n)
        extent = std::max({extent, std::fabs(net.XGriD[n] - slab[2]), std::fabs(net.YGriD[n] - slab[3])});
    const double missed = uncarriedPileMoment(load, xp, yp, f);
    // With P = 10000, an extent of 10 and no moments, the limit is 1e-5 * 100000 = 1 kN.m. A
    // missed moment above it ends the slab before .QPF is written.
    if (carryMoment && missed > kPileMomentShare * (std::fabs(load.P) * extent + std::fabs(load.SumMx) + std::fabs(load.SumMy))) {
        plat::msgBox(pileMomentText(pil, missed), plat::vbOKOnly | plat::vbCritical | plat::vbMsgBoxRight |
                                                      plat::vbMsgBoxRtlReading, kLoadVectorTitle);
        return endSlab();
    }
    // writeValues takes vectors that count from 1, so a filler goes in front of the forces.
    std::vector<double> v(1, 0.0);
    v.insert(v.end(), f.begin(), f.end());
    writeFile(dataPath(SlabName, ".QPF"), form, false,
              [&](plat::TextFileWriter& p) { writeValues(p, v, int(f.size()), false); });
    return true;
}

}  // namespace BasPileForces

namespace BasPileStiffness {

// Gives each pile one spring stiffness, in the order of the pile file, from its shaft and the soil
// around it. It needs the .PL9 of the same slab for the number of nodes.
bool ComputePileStiffness(const std::string& SlabName, StepContext* form) {
    const std::string pil = dataPath(SlabName, ".PIL"), pl9 = dataPath(SlabName, ".PL9");
    for (const std::string& p : {pl9, pil})
        if (!inputExists(p, FileOpenMode::InputMode, form)) return endSlab();
    solver::setProd(pl9);
    const int32_t Nk = readSolverNet(pl9).Nk;
    solver::setProd(pil);
    // The piles on nodes of the net, of a pile type with diameters and a length.
    const kalfiles::PileData d = kalfiles::readPiles(pil, Nk);
    kalfiles::checkPileTypesInUse(pil, d);
    const vorna::soil::Piles_class pc;
    std::vector<double> K(1, 0.0);
    for (const auto& p : d.piles) {
        // Type numbers count from 1; the check comes before the table is indexed.
        if (p.group < 1 || size_t(p.group) > d.groups.size())
            throw plat::VbError(plat::kErrDamagedFile, "نوع خازوق غير موجود في جدول الأنواع", pil);
        const kalfiles::PileGroup& g = d.groups[p.group - 1];
        const int nz = int(g.layers.size());
        // The layers are copied into arrays counting from 1, the form in which SinglePile receives
        // them; slot 0 stays unused.
        std::vector<double> L1(nz + 1, 0.0), Qss(nz + 1, 0.0), CU(nz + 1, 0.0), Tau(nz + 1, 0.0);
        std::vector<int> sfi(nz + 1, 0);
        double Lt = 0;
        for (int i = 1; i <= nz; ++i) {
            const kalfiles::PileLayer& l = g.layers[i - 1];
            L1[i] = l.L1;
            Qss[i] = l.Qss;
            CU[i] = l.Cu;
            Tau[i] = l.Tau;
            sfi[i] = l.SkinFrictionInput;
            Lt += l.L1;
        }
        // Written as a negated comparison so that a length that is not a number is refused along
        // with 0 and negative ones. The length is needed for the shaft stiffness right after.
        if (!(Lt > 0)) throw plat::VbError(plat::kErrDamagedFile, "نوع خازوق طوله صفر", pil);
        const double kp = pileShaftStiffness(g.D, d.SngEP, Lt);
        // The stresses are copied because g is constant and shared by all piles of the type. The
        // values starting at 0 are set anew for each pile, so nothing carries over from the one
        // before.
        double SZV = 0, SIG = g.SIG, SIG1 = g.SIG1, SIGGR = g.SIGGR, SV = 0, QSP = 0, QMA = 0, SUMTAU1 = 0, QZV = 0;
        std::vector<double> Qp(6, 0.0), Sp(6, 0.0), QSD(5, 0.0);
        pc.SinglePile(g.CalculationAccording, g.D, g.Df, 0.0, SZV, g.QSSU, g.CUU, nz, SIG, SIG1, SIGGR, L1, Qss, CU, Tau,
                      sfi, SV, QSP, QMA, SUMTAU1, Qp, Sp, QZV, QSD);
        // Checked before the load and settlement at point 5 go into the soil stiffness.
        if (Sp[5] == 0) throw plat::VbError(plat::kErrDamagedFile, "نوع خازوق هبوطه صفر", pil);
        K.push_back(pileSpringStiffness(kp, pileSoilStiffness(Qp[5], Sp[5])));
    }
    writeFile(dataPath(SlabName, ".FKP"), form, false,
              [&](plat::TextFileWriter& p) { writeValues(p, K, int(K.size()) - 1, false); });
    return true;
}

}  // namespace BasPileStiffness

namespace loadvector {

// Entry point of the step. No exception from the work leaves it: the outcome is the exit state,
// EndSolving when all slabs went through and ExitWithoutSaving otherwise. Slabs finished before a
// failure keep their written files. host may be null, and then nobody is asked to confirm.
void RunLoadVectorStep(StepContext& ctx, LoadVectorHost* host) {
    try {
        solver::setExitState(SolvingState::StartSolving);
        SolverProjectState& p = solverProject();
        if (GLOBAL::ReadSlabList(p.Proda, 4, &ctx)) {
            solver::setExitState(SolvingState::ExitWithoutSaving);
            return;
        }
        for (int i = 1; i <= p.NSlab; ++i) {
            if (host) host->slabStarts(i, p.NSlab);
            ctx.showWaitText(p.NSlab == 1 ? std::string("تجميع متجه الأحمال!")
                                          : "تجميع متجه أحمال البلاطة " + std::to_string(i) + "!");
            BasLoadVector::SlabOutcome outcome;
            const std::string& slab = p.SlabNames.at(i);
            // The exit state is tested as well as the result, because it is shared and may say
            // stop although the call returned true.
            if (!BasLoadVector::AssembleLoadVector(slab, &ctx, outcome) || solver::exitState() == SolvingState::ExitWithoutSaving) {
                solver::setExitState(SolvingState::ExitWithoutSaving);
                return;
            }
            // Read after AssembleLoadVector, which loads the options of this slab; before it they
            // could still be those of the previous one.
            const SlabOptions& o = slabOptions();
            if (o.BlnPiledRaft) {
                bool ok = true;
                // Method 4 needs forces, methods 8 and 9 need springs. For other methods ok stays
                // true and the piled raft passes without an extra file.
                if (o.MethodNo == 4) ok = BasPileForces::ComputePileForces(slab, &ctx, true);
                else if (o.MethodNo == 8 || o.MethodNo == 9) ok = BasPileStiffness::ComputePileStiffness(slab, &ctx);
                if (!ok) {
                    solver::setExitState(SolvingState::ExitWithoutSaving);
                    return;
                }
            }
            // When everything is calculated in one run, the summaries are not put up for
            // confirmation.
            if (host && !p.CalculateAllRunning) {
                if (!host->confirmSummary(i, p.NSlab, outcome)) {
                    solver::setExitState(SolvingState::ExitWithoutSaving);
                    return;
                }
                // Puts the state back to running, so that whatever was set during the confirmation
                // does not count against the next slab.
                solver::setExitState(SolvingState::StartSolving);
            }
        }
        solver::setExitState(SolvingState::EndSolving);
    } catch (...) {
        // Called inside the handler, while the exception is still the current one. The exit state
        // is set afterwards so that the failure is what remains.
        GLOBAL::HandleStepError();
        solver::setExitState(SolvingState::ExitWithoutSaving);
        ctx.unload();
    }
}

}  // namespace loadvector
