/*
 * Designs the reinforcement of the project's slabs and checks their columns for punching.
 * DesignSlab reads and checks the inputs of all slabs before it writes a result, then writes a
 * column list for each slab and, for those with concrete design, runs the bending design and after
 * it the punching check, which needs the steel found for bending. Node vectors are held in the
 * solver's order from index 1, and NodeOrder links that order to the node numbers of the data
 * files. Heavy work runs on several threads, while progress, stop requests and errors are handled
 * afterwards in node or column order. A false return means a stop or an input already reported,
 * and DesignSlab then ends the step through fail; damaged data is thrown as a VbError.
 */
#include "solver/design/design_step.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>

#include "common/core/cls_kalder.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/run_inputs.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/parallel_for.h"

namespace BasSlabRft {
namespace {

using solver::setExitState;

const char* const kBendingText = "جاري حساب تسليح البلاطة!";
const char* const kPunchingText = "يتم تنفيذ التأكد من القص الثاقب!";
const char* const kDesignTitle = "تسليح البلاطة";

// Nothing is put between the two parts, so DataDir has to bring its own separator.
std::string dataPath(const std::string& name) { return solverProject().DataDir + name; }

// A coordinate in the user's first length unit and the format of dimensions.
std::string shownLength(double metres) {
    const UnitSettings& u = unitSettings();
    return BasUnits::FormatComputed(metres * u.Unit_Length1Factor, numberFormats()[kalder::NumberFormatSet::Dimensions]) +
           " " + u.Unit_Length1Symb;
}

// The path travels with the error: DesignSlab shows the message that names the file only when the
// path is not empty.
[[noreturn]] void damaged(const std::string& path, const std::string& what) {
    throw plat::VbError(plat::kErrDamagedFile, what, path);
}

// Whether an input file exists; a missing one is reported and ends the step.
bool present(const std::string& name, StepContext& form) {
    const std::string path = dataPath(name);
    solver::setProd(path);
    // The file is opened just to find out whether it can be, and closed again at once, because the
    // readers called afterwards take the path and not file number 1.
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kShowFileName, &form) != 0) return false;
    GLOBAL::CloseDataFile(1);
    return true;
}

// Turns a node number from a data file into the solver's number. The range is tested before
// NodeOrder is indexed; in a net of 100 nodes, 0 and 101 are both refused with the file and the
// element that named them.
int32_t solverNode(const SlabInputs& s, int32_t node, const std::string& path, const std::string& what) {
    if (node < 1 || node > s.net.Nk)
        damaged(path, what + " عند العقدة " + std::to_string(node) + "، خارج الشبكة ذات " +
                          std::to_string(s.net.Nk) + " عقدة");
    return s.NodeOrder[static_cast<size_t>(node)];
}

// Values that can be read but make no sense are treated like a damaged file, so the design does
// not start with them.
kalfiles::ReinforcementData readReinforcement(const std::string& slab) {
    const std::string path = dataPath(slab + ".P23");
    solver::setProd(path);
    ClsKalder::GetTextInf(path);
    kalfiles::ReinforcementData d = kalfiles::readReinforcementData(path);
    if (const std::string fault = solver::reinforcementDataFault(d); !fault.empty()) damaged(path, fault);
    return d;
}

// Makes a column out of a reaction at solver node e, which must already have passed solverNode.
// Kind -1 marks a force from below; designSlab takes the top steel for such a column.
Column columnAt(const SlabInputs& s, int32_t e, double a, double b, bool circular) {
    Column c;
    c.A = a;
    c.B = b;
    c.X = s.net.XGriD[static_cast<size_t>(e)];
    c.Y = s.net.YGriD[static_cast<size_t>(e)];
    c.P = s.Reaction[static_cast<size_t>(e)];
    c.Kind = -1;
    c.Circular = circular;
    return c;
}

// Type numbers in the files count from 1 and the vector from 0, so type 1 is types[0]; 0 or a
// number above the count is reported as damage.
kalfiles::ColumnDimensions columnType(const std::vector<kalfiles::ColumnDimensions>& types, int32_t t,
                                      const std::string& path, const std::string& what) {
    if (t < 1 || t > static_cast<int32_t>(types.size()))
        damaged(path, what + ": نوع العمود " + std::to_string(t) + " غير موجود (عدد أنواع الأعمدة " + std::to_string(types.size()) + ")");
    return types[static_cast<size_t>(t - 1)];
}

// Collects what can punch through the slab, in the order point loads, springs, supports, piles.
// That order gives each column its number in the result files and in the messages, so changing it
// renumbers the columns.
bool readColumns(SlabInputs& s, StepContext& form) {
    const std::string& slab = s.name;
    if (!present(slab + ".PC1", form)) return false;
    {
        const std::string path = dataPath(slab + ".PC1");
        const kalfiles::SlabLoads loads = kalfiles::readSlabLoads(path);
        for (size_t k = 0; k < loads.PointLoads.size(); ++k) {
            const kalfiles::PointLoad& p = loads.PointLoads[k];
            const int32_t t = p.ColumnTypeNo;
            if (t < 1 || t > static_cast<int32_t>(loads.ColumnTypes.size()))
                damaged(path, "الحمل المركز " + std::to_string(k + 1) + ": نوع العمود " + std::to_string(t) +
                                  " غير موجود (عدد أنواع الأعمدة " + std::to_string(loads.ColumnTypes.size()) + ")");
            const kalfiles::ColumnType& type = loads.ColumnTypes[static_cast<size_t>(t - 1)];
            // A type without a first dimension has no area to punch with. The load is left out and
            // takes no number, so column numbers can differ from the load numbers in the file. A
            // second dimension of 0 marks a circular column.
            if (type.A == 0) continue;
            s.columns.push_back({type.A, type.B, p.X, p.Y, p.P, 1, type.B == 0, 0});
        }
    }
    if (solver::activateDoEvents(&form)) return false;
    const SlabOptions& o = s.options;
    // Method 15 goes without contact pressures; designSlab passes a null pointer for it in their
    // place.
    if (o.MethodNo != 15 && BasBW_Optimization::ReadNodeVector(slab + ".PH2", s.net.Nk, s.ContactPressure, s.NodeOrder,
                                                               kShowFileName, &form) != 0)
        return false;
    // Springs, supports and piles share this one vector of reactions, so it has to be read before
    // any of the three blocks below looks up a node in it.
    if (o.BlnSystemWithSprings || o.BlnPiledRaft || o.BlnSupportsBoundaryConditions)
        if (BasBW_Optimization::ReadNodeVector(slab + ".H10", s.net.Nk, s.Reaction, s.NodeOrder, kShowFileName,
                                               &form) != 0)
            return false;
    if (o.BlnSystemWithSprings) {
        if (!present(slab + ".P35", form)) return false;
        const std::string path = dataPath(slab + ".P35");
        const kalfiles::SpringFileData d = kalfiles::readSprings(path, kalfiles::SupportVariant::Slab, s.net.Nk);
        for (size_t k = 0; k < d.springs.size(); ++k) {
            const std::string what = "ركيزة الياي " + std::to_string(k + 1);
            const int32_t e = solverNode(s, d.springs[k].node, path, what);
            const kalfiles::ColumnDimensions t = columnType(d.columnTypes, d.springs[k].columnType, path, what);
            // A node without reaction does not punch, and a type without size cannot be checked;
            // both are skipped without a message.
            if (s.Reaction[static_cast<size_t>(e)] != 0 && t.a != 0) s.columns.push_back(columnAt(s, e, t.a, t.b, t.b == 0));
        }
    }
    if (o.BlnSupportsBoundaryConditions) {
        if (!present(slab + ".P31", form)) return false;
        const std::string path = dataPath(slab + ".P31");
        const kalfiles::SupportFileData d = kalfiles::readSupports(path, kalfiles::SupportVariant::Slab, s.net.Nk);
        for (size_t k = 0; k < d.supports.size(); ++k) {
            const std::string what = "الركيزة " + std::to_string(k + 1);
            const int32_t e = solverNode(s, d.supports[k].node, path, what);
            const kalfiles::ColumnDimensions t = columnType(d.columnTypes, d.supports[k].columnType, path, what);
            if (s.Reaction[static_cast<size_t>(e)] != 0 && t.a != 0) s.columns.push_back(columnAt(s, e, t.a, t.b, t.b == 0));
        }
    }
    if (o.BlnPiledRaft) {
        if (!present(slab + ".PIL", form)) return false;
        const std::string path = dataPath(slab + ".PIL");
        const kalfiles::PileData d = kalfiles::readPiles(path, s.net.Nk);
        for (size_t k = 0; k < d.piles.size(); ++k) {
            const std::string what = "الخازوق " + std::to_string(k + 1);
            const int32_t e = solverNode(s, d.piles[k].node, path, what);
            const int32_t g = d.piles[k].group;
            if (g < 1 || g > static_cast<int32_t>(d.groups.size()))
                damaged(path, what + ": نوع الخازوق " + std::to_string(g) + " غير موجود (عدد أنواع الخوازيق " + std::to_string(d.groups.size()) + ")");
            const double D = d.groups[static_cast<size_t>(g - 1)].D;
            // A pile is entered with its diameter as first dimension and 0 as second, the same
            // form a circular column has, so equal sizes share one section.
            if (s.Reaction[static_cast<size_t>(e)] != 0 && D != 0) s.columns.push_back(columnAt(s, e, D, 0, true));
        }
    }
    // Runs after the last source, since the section numbers depend on the whole list of columns.
    assignSections(s.columns, s.sections);
    return true;
}

// Reads everything one slab needs, in an order where each step serves the next: the options decide
// which files are read, the net gives the node and element counts, and NodeOrder is needed to read
// the node vectors. False means that a file could not be read or a stop was requested.
bool readSlabInputs(const std::string& slab, SlabInputs& s, StepContext& form) {
    s = SlabInputs{};
    s.name = slab;
    if (GLOBAL::ReadSlabMethod(slab, kShowFileName, &form)) return false;
    // Taken directly after ReadSlabMethod, because slabOptions() holds the slab read last and
    // DesignSlab goes on to read the next one.
    s.options = slabOptions();
    s.design = s.options.BlnConcreteDesign;
    matrices::PlateNet pn;
    if (!matrices::readPlateNet(slab + ".PL9", pn, false, kShowFileName, &form)) return false;
    SlabNet& net = s.net;
    net.Nk = pn.Nk;
    net.XGriD = std::move(pn.XGriD);
    net.YGriD = std::move(pn.YGriD);
    net.NE = pn.NE;
    net.I_ElementType = std::move(pn.I_ElementType);
    net.I_Corner = std::move(pn.I_Corner);
    net.MGRU = std::move(pn.ElementGroup);
    IndexElements(net);
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", net.Nk, s.NodeOrder, kShowFileName, &form) != 0)
        return false;
    // NodeOrder values are used as indices later without another test, so each one must lie in
    // 1..Nk before any vector is read through it.
    for (int32_t i = 1; i <= net.Nk; ++i)
        if (s.NodeOrder[static_cast<size_t>(i)] < 1 || s.NodeOrder[static_cast<size_t>(i)] > net.Nk)
            damaged(dataPath(slab + ".PL3"), "العقدة " + std::to_string(i) + " لها رقم ترتيب غير صالح " +
                                                 std::to_string(s.NodeOrder[static_cast<size_t>(i)]));
    int32_t groups = 0;
    Vector1 E, nu;
    if (GLOBAL::ReadElementGroups(dataPath(slab), groups, E, nu, net.GroupThickness, kShowFileName, &form) != 0)
        return false;
    // Group numbers index GroupThickness in nodeThicknesses; a wrong one is reported here with its
    // element, while the file it came from is still known.
    for (int32_t e = 1; e <= net.NE; ++e)
        if (net.MGRU[static_cast<size_t>(e)] < 1 || net.MGRU[static_cast<size_t>(e)] > groups)
            damaged(dataPath(slab + ".PL9"), "العنصر " + std::to_string(e) + " له مجموعة العناصر " +
                                                 std::to_string(net.MGRU[static_cast<size_t>(e)]) + " من أصل " +
                                                 std::to_string(groups));
    // The load vector holds three values per node followed by one per element. With 100 nodes and
    // 81 elements it has 381 entries, and the load of element 1 is entry 301.
    int32_t total = 3 * net.Nk + net.NE;
    Vector1 pc5;
    if (GLOBAL::ReadVector(slab + ".PC5", total, pc5, kShowFileName, &form, false) != 0) return false;
    s.ElementLoad.assign(static_cast<size_t>(net.NE) + 1, 0.0);
    for (int32_t e = 1; e <= net.NE; ++e) s.ElementLoad[static_cast<size_t>(e)] = pc5[static_cast<size_t>(3 * net.Nk + e)];
    if (BasBW_Optimization::ReadNodeVector(slab + ".PH3", net.Nk, s.Mx, s.NodeOrder, kShowFileName, &form) != 0 ||
        BasBW_Optimization::ReadNodeVector(slab + ".PH4", net.Nk, s.My, s.NodeOrder, kShowFileName, &form) != 0)
        return false;
    // A slab without concrete design needs neither code parameters nor reinforcement data. Its
    // columns are read all the same, because its column list is still written.
    if (s.design) {
        const auto parameters = readParameters();
        if (!parameters) return false;
        s.parameters = *parameters;
        if (solver::activateDoEvents(&form)) return false;
        if (!present(slab + ".P23", form)) return false;
        s.data = readReinforcement(slab);
        if (solver::activateDoEvents(&form)) return false;
    }
    return readColumns(s, form);
}

// Changes the letters a to z and no other byte, so names in other scripts pass through unaltered.
// It lets checkResultNames treat names that differ in case as the same file.
std::string upper(std::string t) {
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return t;
}

// The result files of every slab must be distinct (slab S1 column 12 and slab
// S11 column 2 would both write "S112.PPU").
void checkResultNames(const std::vector<SlabInputs>& slabs) {
    std::map<std::string, std::string> owner;
    // Records who writes a file and throws when the name is already taken. emplace leaves the
    // first owner in place, so the message can name both sides.
    auto claim = [&](const std::string& file, const std::string& what) {
        const auto [it, fresh] = owner.emplace(upper(file), what);
        if (!fresh)
            damaged(dataPath(file), "ملف نتائج الاختراق \"" + file + "\" الخاص بـ" + what + " هو أيضا ملف " +
                                        it->second + ": غير اسم إحدى البلاطتين");
    };
    // The list files are claimed before the column files because the two can also meet: column 1
    // of slab S would write S1.PPU, which is the column list of slab S1.
    for (const SlabInputs& s : slabs) claim(s.name + ".PPU", "قائمة أعمدة البلاطة " + s.name);
    for (const SlabInputs& s : slabs) {
        // Column files are written for designed slabs only, so the others claim nothing more.
        if (!s.design) continue;
        for (size_t j = 1; j <= s.columns.size(); ++j)
            claim(s.name + std::to_string(j) + ".PPU", "العمود " + std::to_string(j) + " من البلاطة " + s.name);
    }
}

// The writer returned belongs to file number 1, which every output here shares. The caller has to
// close it before the next file is opened; after an error DesignSlab abandons it.
plat::TextFileWriter& openOutput(const std::string& name) {
    const std::string path = dataPath(name);
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, kNoWindow, nullptr);
    return GLOBAL::dataFile(1).out();
}

// Writes both counts first, then load, position and section number of each column, then the
// sections themselves. A column refers to its size by number, so the sections must go out in the
// order assignSections gave them.
void writeColumnList(const SlabInputs& s) {
    plat::TextFileWriter& out = openOutput(s.name + ".PPU");
    out.writeLong(static_cast<int32_t>(s.columns.size())).endLine();
    out.writeLong(static_cast<int32_t>(s.sections.size())).endLine();
    for (const Column& c : s.columns) {
        for (double v : {c.P, c.X, c.Y}) out.writeSingle(static_cast<float>(v)).endLine();
        out.writeLong(c.Section).endLine();
    }
    for (const auto& [a, b] : s.sections) out.writeSingle(static_cast<float>(a)).endLine().writeSingle(static_cast<float>(b)).endLine();
    GLOBAL::CloseDataFile(1);
}

void writeEdges(plat::TextFileWriter& out, const std::vector<Edge>& edges) {
    out.writeLong(static_cast<int32_t>(edges.size())).endLine();
    // Both x values go out before both y values, not point by point.
    for (const Edge& e : edges)
        for (double v : {e.x1, e.x2, e.y1, e.y2}) out.writeSingle(static_cast<float>(v)).endLine();
}

// Writes the governing values, then the sub-net around the column, then the two sets of edges.
// Each list is preceded by its length, and element nodes are numbers from 1 into the node list
// written just before.
void writeColumnResult(plat::TextFileWriter& out, const PunchingResult& r) {
    for (double v : {r.governing, r.q, r.A, r.u, r.D, r.ratio}) out.writeSingle(static_cast<float>(v)).endLine();
    out.writeLong(r.sub.nodeCount()).endLine();
    for (int32_t i = 1; i <= r.sub.nodeCount(); ++i)
        out.writeSingle(static_cast<float>(r.sub.SubX[static_cast<size_t>(i)]))
            .endLine()
            .writeSingle(static_cast<float>(r.sub.SubY[static_cast<size_t>(i)]))
            .endLine();
    out.writeLong(r.sub.elementCount()).endLine();
    for (int32_t e = 1; e <= r.sub.elementCount(); ++e) {
        const auto& nodes = r.sub.SubElementNode[static_cast<size_t>(e)];
        out.writeLong(static_cast<int32_t>(nodes.size())).endLine();
        for (int32_t n : nodes) out.writeLong(n).endLine();
    }
    writeEdges(out, r.loadEdges);
    writeEdges(out, r.perimeterEdges);
}

// The column files of columns 1..results.size(), written side by side (one small
// file per column: the waits for the disk overlap).
void writeColumnResults(const SlabInputs& s, const std::vector<PunchingResult>& results) {
    std::vector<std::string> paths;
    for (size_t j = 1; j <= results.size(); ++j) paths.push_back(dataPath(s.name + std::to_string(j) + ".PPU"));
    // An empty list is possible when the first column already failed; front() would then have
    // nothing to return.
    if (paths.empty()) return;
    solver::setProd(paths.front());
    plat::writeTextFiles(
        paths, [&](size_t i, plat::TextFileWriter& out) { writeColumnResult(out, results[i]); },
        matrices::fillOnWorkers);
}

// Bending and punching of one designed slab; false when a stop was requested.
bool designSlab(const SlabInputs& s, StepContext& form, std::vector<std::string>& unchecked) {
    // Built once from the code parameters and the reinforcement data, and used for both the
    // bending design and the column checks.
    const SectionDesign design(s.parameters, s.data);
    BendingResult b;
    if (!designBending(s, design, b, &form)) return false;
    if (b.NCompr > 0) {
        plat::msgBox("يتطلب حديد تسليح ضغط عند " + std::to_string(b.NCompr) + " عقدة",
                     plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, kDesignTitle);
        if (solver::activateDoEvents(&form)) return false;
    }
    {
        // The writer gets copies by address, so whatever it does to them, b keeps the solver order
        // in which checkColumn reads the steel below.
        std::vector<double> topX = b.AsTopX, botX = b.AsBotX, topY = b.AsTopY, botY = b.AsBotY;
        BasBW_Optimization::WriteNodeVectors(
            {{s.name + ".H13", &topX}, {s.name + ".H14", &botX}, {s.name + ".H15", &topY}, {s.name + ".H16", &botY}},
            s.net.Nk, s.NodeOrder);
    }

    // The edges belong to the slab and not to a column, so they are found once. PunchingSlab holds
    // only pointers to them and to the inputs, which must therefore stay alive until the last
    // check has ended.
    const std::vector<Edge> slabEdges = FindBoundaryEdges(s.net);
    if (s.columns.empty()) return true;
    PunchingSlab slab;
    slab.net = &s.net;
    slab.slabEdges = &slabEdges;
    slab.elementLoad = &s.ElementLoad;
    slab.contactPressure = s.options.MethodNo == 15 ? nullptr : &s.ContactPressure;
    slab.d2x = s.data.D2x;
    slab.d2y = s.data.D2y;
    slab.d1x = s.data.D1x;
    slab.d1y = s.data.D1y;
    form.firstStepSetting(kPunchingText, static_cast<int>(s.columns.size()));
    // The files of the columns checked are written once the checks end, also when
    // a stop or an error ends them early.
    std::vector<PunchingResult> results;
    results.reserve(s.columns.size());
    bool stopped = false;
    // The columns are checked block by block on several threads (each check reads
    // the slab only); then taken in column order as one after the other: the
    // progress, the stop after a column and the first error as then.
    constexpr size_t kBlock = 128;
    std::vector<PunchingResult> block;
    std::vector<std::exception_ptr> errors;
    try {
        // Here from counts columns from 1. With 300 columns the blocks start at 1, 129 and 257 and
        // hold 128, 128 and min(128, 300 - 257 + 1) = 44 columns.
        for (size_t from = 1; from <= s.columns.size() && !stopped; from += kBlock) {
            const size_t count = std::min(kBlock, s.columns.size() - from + 1);
            block.assign(count, PunchingResult{});
            errors.assign(count, nullptr);
            matrices::parallelFor(static_cast<int>(count), [&](int i) {
                const Column& c = s.columns[from - 1 + static_cast<size_t>(i)];
                // Over a support, spring or pile (a reaction from below) the slab is in
                // tension at the top, a raft as a slab floor; under a column load at the bottom.
                const bool top = c.Kind == -1;
                // Each thread writes to the slot of its own column alone, so no lock is needed. An
                // error is kept in the same way until the loop below reaches that column.
                try {
                    block[static_cast<size_t>(i)] =
                        checkColumn(slab, design, c, top ? b.AsTopX : b.AsBotX, top ? b.AsTopY : b.AsBotY);
                } catch (...) {
                    errors[static_cast<size_t>(i)] = std::current_exception();
                }
            });
            for (size_t i = 0; i < count && !stopped; ++i) {
                const size_t j = from + i;
                form.progressBarValue(static_cast<int>(j));
                // The results of the columns before this one are already stored and still get
                // written; those of later columns in the block are dropped, as if they had never
                // been checked.
                if (errors[i]) std::rethrow_exception(errors[i]);
                const Column& c = s.columns[j - 1];
                results.push_back(std::move(block[i]));
                const PunchingResult& r = results.back();
                // A column that could not be checked is no error: its result is kept, so the file
                // numbers stay in step with the columns, and the reason is gathered for the one
                // message at the end of DesignSlab.
                if (!r.checked)
                    unchecked.push_back("البلاطة " + s.name + "، العمود " + std::to_string(j) + " عند (" +
                                        shownLength(c.X) + "، " + shownLength(c.Y) + "): " + r.problem);
                stopped = solver::activateDoEvents(&form);
            }
        }
    } catch (...) {
        // Saves what was finished and then passes the error on, so the step still ends as failed.
        writeColumnResults(s, results);
        throw;
    }
    writeColumnResults(s, results);
    return !stopped;
}

// Ends the step as not completed. The exit state is set before the window is unloaded.
void fail(StepContext& form) {
    setExitState(SolvingState::ExitWithoutSaving);
    form.unload();
}

}  // namespace

// Returns an empty optional when the stored parameters cannot be loaded; readSlabInputs then gives
// up on the slab.
std::optional<kalfiles::DesignCodeParameters> readParameters() {
    ClsKalder::GetTextInf(plat::settingsFileForRead("RFT"));
    bool failed = false;
    const kalfiles::DesignCodeParameters p = kalfiles::loadDesignCodeParameters(&failed);
    solver::setProd(ClsKalder::Prod);
    // Reported by the reader; no design with parameters the user did not choose.
    if (failed) return std::nullopt;
    return p;
}

// The thickness at a node is the plain mean over the elements that meet there, not weighted by
// their area: two elements of 0.5 and 0.7 give 0.6. Entry 0 is unused.
std::vector<double> nodeThicknesses(const SlabNet& net) {
    std::vector<double> sum(static_cast<size_t>(net.Nk) + 1, 0.0);
    std::vector<int32_t> count(sum.size(), 0);
    for (int32_t e = 1; e <= net.NE; ++e) {
        const double t = net.GroupThickness.at(static_cast<size_t>(net.MGRU[static_cast<size_t>(e)]));
        for (int32_t k = 1; k <= net.I_ElementType[static_cast<size_t>(e)]; ++k) {
            const auto n = static_cast<size_t>(net.I_Corner[static_cast<size_t>(e)][static_cast<size_t>(k)]);
            sum.at(n) += t;
            ++count.at(n);
        }
    }
    for (int32_t i = 1; i <= net.Nk; ++i) {
        // A node that belongs to no element has nothing to average, and is reported by number
        // before the division could yield a meaningless value.
        if (count[static_cast<size_t>(i)] == 0)
            throw plat::VbError(plat::kErrDivisionByZero,
                                BasBW_Optimization::nodeOfNoElementText(i) + "، فلا سمك لها");
        sum[static_cast<size_t>(i)] /= count[static_cast<size_t>(i)];
    }
    return sum;
}

// Numbers the different column sizes from 1. A size enters the list at its last occurrence, so the
// sizes P, Q, P give the list Q, P and the columns get 2, 1, 2. Comparing doubles exactly works
// here because the list holds unchanged copies of the same values.
void assignSections(std::vector<Column>& columns, std::vector<std::pair<double, double>>& sections) {
    sections.clear();
    for (size_t i = 0; i < columns.size(); ++i) {
        bool later = false;
        for (size_t k = i + 1; k < columns.size() && !later; ++k)
            later = columns[k].A == columns[i].A && columns[k].B == columns[i].B;
        if (!later) sections.emplace_back(columns[i].A, columns[i].B);
    }
    for (Column& c : columns)
        for (size_t k = 0; k < sections.size(); ++k)
            if (sections[k].first == c.A && sections[k].second == c.B) c.Section = static_cast<int32_t>(k) + 1;
}

// Works in two passes: the workers design the sections of all nodes, then one loop in node order
// stores the steel, reports progress and raises the first error. A null form is allowed and leaves
// out the progress. False means that a stop was requested.
bool designBending(const SlabInputs& s, const SectionDesign& design, BendingResult& r, StepContext* form) {
    const int32_t Nk = s.net.Nk;
    const std::vector<double> h = nodeThicknesses(s.net);
    for (auto* v : {&r.AsTopX, &r.AsBotX, &r.AsTopY, &r.AsBotY}) v->assign(static_cast<size_t>(Nk) + 1, 0.0);
    r.NCompr = 0;
    if (form) form->firstStepSetting(kBendingText, Nk);
    // Under this one code NCompr stays 0, so designSlab shows no message about compression steel.
    const bool counts = design.code() != "ECP (Working)";
    const kalfiles::ReinforcementData& d = s.data;
    // The sections of every node, block by block on the workers (each reads
    // only); a block ends at its first error, which is then that node's.
    std::vector<SectionResult> xs(static_cast<size_t>(std::max(Nk, 0)) + 1), ys(xs.size());
    std::vector<std::exception_ptr> errors(xs.size());
    // The blocks are half open and count from 0, the nodes from 1: begin 0 and end 1024 cover
    // nodes 1 to 1024.
    matrices::parallelForBlocks(Nk, int32_t{1024}, [&](int32_t begin, int32_t end) {
        for (int32_t i = begin + 1; i <= end; ++i) {
            const auto n = static_cast<size_t>(i);
            try {
                xs[n] = design.design(s.Mx[n], h[n], d.D1x / 100.0, d.D2x / 100.0);
                ys[n] = design.design(s.My[n], h[n], d.D1y / 100.0, d.D2y / 100.0);
            } catch (...) {
                errors[n] = std::current_exception();
                // The rest of the block stays empty, which does no harm: the loop below throws at
                // this node or at an earlier one and never reads the later results.
                return;
            }
        }
    });
    for (int32_t i = 1; i <= Nk; ++i) {
        if (form) form->progressBarValue(i);
        const auto n = static_cast<size_t>(i);
        try {
            // Thrown again inside the try, so that a VbError from a worker gains the slab and node
            // in its text. Other exceptions go on unchanged.
            if (errors[n]) std::rethrow_exception(errors[n]);
            // The sign of the moment picks the face for As1. A negative Mx with As1 = 8 and As2 =
            // 2 gives 8 at the top and 2 at the bottom; a positive or zero one gives the reverse.
            const SectionResult& x = xs[n];
            (s.Mx[n] < 0 ? r.AsTopX[n] : r.AsBotX[n]) = x.As1;
            (s.Mx[n] < 0 ? r.AsBotX[n] : r.AsTopX[n]) = x.As2;
            const SectionResult& y = ys[n];
            (s.My[n] < 0 ? r.AsTopY[n] : r.AsBotY[n]) = y.As1;
            (s.My[n] < 0 ? r.AsBotY[n] : r.AsTopY[n]) = y.As2;
            // The message counts nodes: one that needs it in both directions counts once.
            if (counts && (x.compression || y.compression)) ++r.NCompr;
        } catch (const plat::VbError& e) {
            // Node numbers of the data editor in the message.
            int32_t node = i;
            // Searches NodeOrder backwards: if entry 7 holds 3, an error at solver node 3 is
            // reported as node 7. The search costs a full pass, but runs only once, for the error
            // that ends the design.
            for (int32_t k = 1; k <= Nk; ++k)
                if (s.NodeOrder[static_cast<size_t>(k)] == i) node = k;
            // A cover that leaves no room names the reinforcement data.
            const std::string path =
                e.path().empty() && e.number() == plat::kErrDamagedFile ? dataPath(s.name + ".P23") : e.path();
            throw plat::VbError(e.number(), "البلاطة " + s.name + "، العقدة " + std::to_string(node) + ": " + e.detail(),
                                path);
        }
        if (solver::activateDoEvents(form)) return false;
    }
    return true;
}

// Runs the whole step and settles its exit state: each early return goes through fail, and the
// last line is reached only after all slabs are done.
void DesignSlab(StepContext& form) {
    const auto start = std::chrono::steady_clock::now();
    SolverProjectState& p = solverProject();
    setExitState(SolvingState::StartSolving);
    try {
        if (GLOBAL::ReadSlabList(p.Proda, kShowFileName, &form)) return fail(form);
        // The slabs are stored from index 0 while SlabNames counts from 1, hence the i - 1 in the
        // loop.
        std::vector<SlabInputs> slabs(static_cast<size_t>(p.NSlab));
        for (int32_t i = 1; i <= p.NSlab; ++i) {
            if (!readSlabInputs(p.SlabNames.at(static_cast<size_t>(i)), slabs[static_cast<size_t>(i - 1)], form))
                return fail(form);
            if (solver::activateDoEvents(&form)) return fail(form);
        }
        // Needs the columns of all slabs, and comes before the first write so that a clash of
        // names stops the step before any result file is replaced.
        checkResultNames(slabs);
        std::vector<std::string> unchecked;
        for (const SlabInputs& s : slabs) {
            writeColumnList(s);
            // After a stop the files already written remain, and the message about unchecked
            // columns is not shown.
            if (s.design && !designSlab(s, form, unchecked)) return fail(form);
        }
        if (!unchecked.empty()) {
            std::string text = "لم يتم التحقق من الاختراق (القص الثاقب) عند:";
            for (const std::string& u : unchecked) text += "\n" + u;
            plat::msgBox(text, plat::vbExclamation, kDesignTitle);
        }
    } catch (const plat::VbError& e) {
        // A damaged input names its file and says what is wrong with it.
        if (e.path().empty() || e.number() == plat::kErrFileNotFound) {
            GLOBAL::HandleStepError(e);
        } else {
            // The error may have struck while an output file was open under number 1, so that file
            // is given up before the message appears.
            GLOBAL::dataFile(1).abandon();
            solver::statusClear();
            plat::msgBox("خطأ بالملف '" + e.path() + "' !\r\r" + e.detail(),
                         plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "خطأ");
        }
        return fail(form);
    } catch (...) {
        GLOBAL::HandleStepError();
        return fail(form);
    }
    // Reports the time and sets the exit state to EndSolving, which marks the step as successful.
    form.computationTime(start);
}

}  // namespace BasSlabRft
