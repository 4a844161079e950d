/*
 * Reads a .PO1 slab or a .PO2 slab system into one GraphicProject. The project names are collected
 * first, slabs before neighbours; then the method header of each slab is read and its options
 * folded into flags, and last come the nets and the files that depend on them. The order matters
 * because later readers test flags and counts that earlier ones left in p.method and p.data, and
 * the node count of a loaded net bounds the reaction files. Headers go through the shared
 * ClsKalder::Prod, so one project is read at a time.
 */
#include "graphics/core/graphic_project.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

#include "analysis/services/element_sides.h"
#include "common/core/cls_kalder.h"
#include "graphics/core/data_file.h"
#include "files/archive/project_archive.h"
#include "files/boring/boring_file.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/method_files.h"
#include "files/readers/cls_data_version.h"
#include "files/readers/cls_read_files.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/random_file.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace graphics {

namespace {

// Takes the last n characters in upper case, so "Raft.po1" with n = 4 gives ".PO1"; a shorter
// string is taken whole. The cast to unsigned char is needed because toupper is undefined for
// negative char values, which non-ASCII names can hold.
std::string upperTail(const std::string& s, size_t n) {
    std::string t = s.size() >= n ? s.substr(s.size() - n) : s;
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// Passes the name through unchanged or throws, naming the file it was read from. Names taken from
// project files go through here before they enter ProjectName, because path() joins them to the
// data folder without a check of its own.
std::string checkedName(const std::string& name, const std::string& file) {
    if (!isPlainProjectName(name))
        throw plat::VbError(plat::kErrUnsafePath, "اسم المشروع '" + name + "' ليس اسما بسيطا في مجلد البيانات",
                            file);
    return name;
}

using Graphik::DataFile;

// The first value of an optional file; 0 when it is missing.
int32_t firstValue(const std::string& path) {
    if (!plat::fileExists(path)) return 0;
    const DataFile open(path, FileOpenMode::InputMode);
    plat::TextFileReader in(path);
    return in.eof() ? 0 : in.inputLong();
}

// True when one of the first n values of the file is not zero.
bool anyNonZero(const std::string& path, int32_t n) {
    // Stops at the first non-zero value, at n values or at the end of the file, whichever comes
    // first; a missing or short file is no error, and n = 0 gives false.
    if (!plat::fileExists(path)) return false;
    const DataFile open(path, FileOpenMode::InputMode);
    plat::TextFileReader in(path);
    for (int32_t i = 0; i < n && !in.eof(); ++i)
        if (in.inputDouble() != 0) return true;
    return false;
}

// Fills the per-project part of p.method, overwriting what the header read before left there. The
// Any... and Has... flags are not touched; deriveFlags builds those. Both calls return true on
// failure, which ends the opening with kErrAlreadyReported.
void readMethodOf(GraphicProject& p, int i) {
    ClsKalder::Prod = p.path(i, ".PO1");
    // The file manager converts older files and unpacks a packed project first.
    const std::string header = plat::findFileCaseInsensitive(ClsKalder::Prod);
    if (!header.empty() && kalfiles::CheckProjectFile(header))
        throw plat::VbError(kErrAlreadyReported, "تعذر فتح المشروع", ClsKalder::Prod);
    // Set again just before ReadMethod, which is given no path, because CheckProjectFile has run
    // in between.
    ClsKalder::Prod = p.path(i, ".PO1");
    kalfiles::MethodHeaderData h;
    if (ClsReadFiles::ReadMethod(h))
        throw plat::VbError(kErrAlreadyReported, "تعذرت قراءة ملف طريقة الحساب", ClsKalder::Prod);
    ProjectMethod& m = p.method;
    m.ISymtery = h.ISymtery;
    m.MethodNo = h.MethodNo;
    // The position in this table is the link to h.flags: entry k receives flag k of the header.
    // Reordering the entries would swap options without any error, and the table must hold
    // kMethodFlagCount pointers.
    int16_t* flags[] = {&m.FlagExternalSlabs,  &m.FlagTemperatureChange, &m.FlagAdditionalSetllement,
                        &m.FlagConcreteDesign, &m.FlagSystemWithSprings, &m.FlagSupportsBoundaryConditions,
                        &m.FlagSlabWithGirders, &m.FlagLimitDepth,       &m.FlagNonlinearSoil,
                        &m.FlagSoilDisplacements, &m.FlagSoilStresses,   &m.FlagSoilStrains,
                        &m.FlagPiledRaft};
    for (int k = 0; k < kalfiles::kMethodFlagCount; ++k) *flags[k] = h.flags[static_cast<size_t>(k)];
}

// Folds the header read last into the flags for all slabs. The |= only ever sets a flag: if slab 1
// has FlagPiledRaft 1 and slab 2 has 2, AnyPiledRaft stays true. Call it after readMethodOf and
// before the readers that test these flags.
void deriveFlags(ProjectMethod& m) {
    m.AnyConcreteDesign |= m.FlagConcreteDesign == 1;
    m.AnySprings |= m.FlagSystemWithSprings == 1;
    m.AnySupports |= m.FlagSupportsBoundaryConditions == 1;
    m.AnyGirders |= m.FlagSlabWithGirders == 1;
    m.AnyPiledRaft |= m.FlagPiledRaft == 1;
    m.AnySoilDisplacements |= m.FlagSoilDisplacements == 1;
    m.AnySoilStresses |= m.FlagSoilStresses == 1;
    m.AnySoilStrains |= m.FlagSoilStrains == 1;
    m.BeamSystem |= m.MethodNo == 16 || m.MethodNo == 21;
    m.PlaneSystem |= m.MethodNo == 21 || m.MethodNo == 22;
    const int mn = m.MethodNo;
    // SystemMethod comes from a .PO2 only and stays 0 for a .PO1, so a single slab gets this flag
    // from its method number alone.
    m.HasBorings |= (m.SystemMethod >= 10 && m.SystemMethod <= 12) || mn == 1 || mn == 5 || mn == 6 || mn == 7 ||
                    mn == 9 || mn == 13;
}

// Appends the neighbouring slabs of project i from its ".PP1".
void appendNeighbours(GraphicProject& p, int i) {
    // Adds names only; the nets are loaded much later. A slab without the file simply has no
    // neighbours to add. Must run after the names of all opened slabs are in the list, since a
    // neighbour is recognised by its index lying above NSlabProject.
    const std::string file = p.path(i, ".PP1");
    if (!plat::fileExists(file)) return;
    const DataFile open(file, FileOpenMode::InputMode);
    plat::TextFileReader in(file);
    const int32_t n = in.inputLong();
    // Checked before the loop, so that a damaged count cannot drive it.
    if (n < 0 || n > 10000) throw plat::VbError(plat::kErrDamagedFile, "عدد البلاطات المجاورة غير صالح", file);
    for (int32_t k = 0; k < n; ++k) {
        std::string name = in.lineInput();
        // Reading the number can leave the rest of its line unread, so the first lineInput may
        // return an empty string; only then is one more line taken.
        if (k == 0 && name.empty()) name = in.lineInput();  // the count's line end
        while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
        // The length test keeps a lone quote, which is both front and back of the string, from
        // being cut as if it were a pair.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        p.list.ProjectName.push_back(checkedName(name, file));
    }
    // Added after the names, to keep ProjectName at NProject + 1 entries, with entry 0 unused.
    p.list.NProject += n;
}

// Turns the zero-based lists of the net file into arrays from index 1: node k of the file goes to
// entry k + 1. Node numbers inside the elements already count from 1 and are copied as they are.
SlabNet loadNet(const std::string& base) {
    SlabNet net;
    const kalfiles::FeNetData d = kalfiles::readFeNet(base + ".PL6");
    net.NK = static_cast<int32_t>(d.nodes.size());
    net.NE = static_cast<int32_t>(d.elements.size());
    net.XGriD.assign(static_cast<size_t>(net.NK) + 1, 0.f);
    net.YGriD.assign(static_cast<size_t>(net.NK) + 1, 0.f);
    net.FElement.assign(static_cast<size_t>(net.NE) + 1, FElementType{});
    for (int32_t k = 0; k < net.NK; ++k) {
        net.XGriD[static_cast<size_t>(k) + 1] = d.nodes[static_cast<size_t>(k)].X;
        net.YGriD[static_cast<size_t>(k) + 1] = d.nodes[static_cast<size_t>(k)].Y;
    }
    for (int32_t e = 0; e < net.NE; ++e) {
        const FElementType& el = d.elements[static_cast<size_t>(e)];
        // The numeric value of Type is used as the number of corners. Each corner must name a node
        // 1..NK, so in a net of 4 nodes a corner naming node 5 ends the load; code that indexes
        // XGriD and YGriD by Node relies on this.
        const int corners = static_cast<int>(el.Type);
        for (int j = 1; j <= corners; ++j)
            if (el.Node[j] < 1 || el.Node[j] > net.NK)
                throw plat::VbError(plat::kErrDamagedFile, "العنصر " + std::to_string(e + 1) + " يذكر عقدة خارج الشبكة",
                                    base + ".PL6");
        net.FElement[static_cast<size_t>(e) + 1] = el;
    }
    ClassifyUnflaggedSides(net.FElement, net.NE);
    // An empty net keeps its extents at 0, as there would be no element to dereference. The search
    // starts at entry 1 because the unused 0 in entry 0 would count as a node: nodes from x = 5 to
    // 9 would give Xmin 0.
    if (net.NK > 0) {
        auto [x0, x1] = std::minmax_element(net.XGriD.begin() + 1, net.XGriD.end());
        auto [y0, y1] = std::minmax_element(net.YGriD.begin() + 1, net.YGriD.end());
        net.Xmin = *x0, net.Xmax = *x1, net.Ymin = *y0, net.Ymax = *y1;
    }
    net.NetLoaded = true;
    return net;
}

// The optional data files read at opening: borings, soil net in depth,
// girders and piles. A missing file is skipped; a damaged one ends the opening.
void readOpeningFiles(GraphicProject& p, int i) {
    // Runs once for each opened slab, after deriveFlags. The values are replaced rather than added
    // up, so the last slab that has the file decides the boring count and the soil levels.
    ProjectMethod& m = p.method;
    ProjectData& d = p.data;
    ClsKalder::TextInf = "معطيات التربة";
    const std::string bau = plat::findFileCaseInsensitive(p.path(i, ".BAU"));
    if (!bau.empty()) {  // a project without one keeps the count of the one before
        const DataFile open(bau, FileOpenMode::GetRandomMode);
        d.NBoring = static_cast<int32_t>(kalfiles::readBoringFile(bau).Data.Borings.size());
    }
    if (m.AnySoilDisplacements || m.AnySoilStresses || m.AnySoilStrains) {
        const std::string dss = plat::findFileCaseInsensitive(p.path(i, ".DSS"));
        if (!dss.empty()) {
            const DataFile open(dss, FileOpenMode::InputMode);
            const kalfiles::SoilNetData soil = kalfiles::readSoilNet(dss);
            const std::vector<float> levels = kalfiles::soilNetLevels(soil);
            p.list.NZSoilNet = static_cast<int32_t>(soil.Dz.size());
            // Starts over with the unused entry 0, so that the first level lands at index 1 and
            // levels of an earlier slab do not remain.
            p.list.ZSoilNet.assign(1, 0.f);
            p.list.ZSoilNet.insert(p.list.ZSoilNet.end(), levels.begin(), levels.end());
        }
    }
}

void readNetFiles(GraphicProject& p, int i) {
    ProjectMethod& m = p.method;
    ProjectData& d = p.data;
    // The members of a beam system (grid beams, plane frames) are its girders.
    if (m.BeamSystem && !plat::findFileCaseInsensitive(p.path(i, ".GL1")).empty()) m.AnyGirders = true;
    // AnyGirders and AnyPiledRaft hold for all slabs together, so a slab may get here without a
    // file of its own; it then leaves the data of the slab before in place.
    if (m.AnyGirders) {
        const std::string gl1 = plat::findFileCaseInsensitive(p.path(i, ".GL1"));
        if (!gl1.empty()) {
            const DataFile open(gl1, FileOpenMode::InputMode);
            const kalfiles::BeamFileData b = kalfiles::readBeams(gl1);
            d.NEGrid = static_cast<int32_t>(b.beams.size());
            d.NGirderGroup = static_cast<int32_t>(b.groups.size());
            // The three arrays run in parallel: entry k of each belongs to girder element k.
            // Resetting them to the unused entry 0 keeps the members of several slabs from piling
            // up.
            d.NodeStart.assign(1, 0), d.NodeEnd.assign(1, 0), d.NGridGruppe.assign(1, 0);
            for (const kalfiles::BeamRecord& r : b.beams) {
                d.NodeStart.push_back(r.nodeStart);
                d.NodeEnd.push_back(r.nodeEnd);
                d.NGridGruppe.push_back(r.type);
            }
            d.GirderDepth.assign(1, 0.f), d.GirderWidth.assign(1, 0.f);
            for (const kalfiles::BeamGroupRecord& g : b.groups) {
                d.GirderDepth.push_back(g.Height);
                d.GirderWidth.push_back(g.Width);
            }
        }
    }
    if (m.AnyPiledRaft) {
        const std::string pil = plat::findFileCaseInsensitive(p.path(i, ".PIL"));
        if (!pil.empty()) {
            const DataFile open(pil, FileOpenMode::InputMode);
            const kalfiles::PileData piles = kalfiles::readPiles(pil);
            d.NPileType = static_cast<int32_t>(piles.groups.size());
            d.PileTypeLength.assign(1, 0.f);
            for (const kalfiles::PileGroup& g : piles.groups) {
                float length = 0;
                // The pile length is the sum over the segments: L1 of 4 and 6 give 10. A group
                // without segments gets 0.
                for (const kalfiles::PileLayer& l : g.layers) length += l.L1;
                d.PileTypeLength.push_back(length);
            }
        }
    }
}

// The load and punching files read with the method header: point loads and
// punching columns, and the flags they give.
void readLoadValues(GraphicProject& p, int i) {
    // Needs the flags of deriveFlags for this slab. Counts are kept as the largest of any slab, so
    // slabs with 3, 0 and 5 point loads leave 5, and the flags below are only ever set, never
    // cleared.
    ProjectMethod& m = p.method;
    ProjectData& d = p.data;
    const int mn = m.MethodNo;
    if (mn != 7 && mn != 13 && mn != 19 && mn != 20 && mn != 21 && mn != 22) {
        const std::string loads = p.path(i, ".PC1");
        // An older load file is converted first; a refused one gives no point loads.
        if (plat::fileExists(loads) && !ClsDataVersion::IsOldVersionProblem(plat::findFileCaseInsensitive(loads), 3, 9)) {
            // Looked up only after the version check, which may have converted the file.
            const std::string file = plat::findFileCaseInsensitive(loads);
            const DataFile open(file, FileOpenMode::GetRandomMode);
            plat::RandomFile f(file, plat::RandomFile::Mode::Read);
            d.NPointLoads = std::max(d.NPointLoads, static_cast<int32_t>(f.getInteger(3)));
        }
    }
    if (m.AnyConcreteDesign) d.NPunching = std::max(d.NPunching, firstValue(p.path(i, ".PPU")));
    // columns stand on slabs: a plane frame or a wall plate has none
    m.HasColumnTypes |= mn != 21 && mn != 22 && (m.AnySupports || m.AnySprings || d.NPointLoads > 0);
    m.HasPunchingShear |= m.AnyConcreteDesign && d.NPunching > 0;
}

// The place of a slab's net in the plan (".P21"); none: in place at 0.
void readSlabPlace(const GraphicProject& p, int i, SlabNet& net) {
    // The place is optional: with no file the net stays at the origin without a turn. The handler
    // resets all three values again because the read may have set some of them before it failed.
    net.Xo = net.yo = net.Beta = 0;
    const std::string p21 = plat::findFileCaseInsensitive(p.path(i, ".P21"));
    if (p21.empty()) return;
    try {
        const DataFile open(p21, FileOpenMode::GetRandomMode);
        kalfiles::readSlabOrigin(p21, net.Xo, net.yo, net.Beta);
    } catch (const plat::VbError&) {
        net.Xo = net.yo = net.Beta = 0;
    }
}

// A neighbouring foundation: its net at its place, nothing else of it.
SlabNet neighbourNet(const GraphicProject& p, int i) {
    SlabNet net = loadNet(p.list.DataDir + p.list.ProjectName[static_cast<size_t>(i)]);
    readSlabPlace(p, i, net);
    return net;
}

// Leaves out the neighbours whose net is missing or cannot be read, each
// named in one message; the project opens without them.
void dropUnreadableNeighbours(GraphicProject& p) {
    ProjectList& l = p.list;
    // Walks from the last neighbour down, so that an erase moves only entries already visited.
    // With 1 slab and 3 neighbours it visits 4, 3 and 2 and never the slab itself.
    for (int32_t i = l.NProject; i > l.NSlabProject && l.NSlabProject > 0; --i) {
        const std::string& name = l.ProjectName[static_cast<size_t>(i)];
        const std::string file = p.path(i, ".PL6");
        std::string why;
        if (plat::findFileCaseInsensitive(file).empty()) {
            why = "الملف '" + file + "' غير موجود";
        } else {
            try {
                (void)kalfiles::readFeNet(plat::findFileCaseInsensitive(file));
            } catch (const std::exception&) {
                why = "الملف '" + file + "' معيب ولا يمكن قراءته";
            }
        }
        if (why.empty()) continue;
        plat::msgBox("الأساس المجاور '" + name + "' لا يرسم: " + why + "\r\nيرسم المشروع '" + l.Proda + "' بدونه",
                     plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "الأساسات المجاورة");
        // Name and count shrink together. This has to happen before methodOf, beamSystemOf and
        // nets are sized from NProject, or their indices would no longer match the names. The
        // reference name is dead after the erase, so the message comes first.
        l.ProjectName.erase(l.ProjectName.begin() + i);
        --l.NProject;
    }
}

// Springs and supports of project i (method mn).
void readSupportValues(GraphicProject& p, int i, int mn) {
    // The file with the springs depends on the method: .P81 for 21, .P91 for 22, .P35 for the
    // others. Its first line is skipped and the count read after it. Both counts keep the largest
    // value over the slabs.
    ProjectMethod& m = p.method;
    ProjectData& d = p.data;
    if (m.AnySprings) {
        const std::string f = p.path(i, mn == 21 ? ".P81" : mn == 22 ? ".P91" : ".P35");
        if (plat::fileExists(f)) {
            const DataFile open(f, FileOpenMode::InputMode);
            plat::TextFileReader in(f);
            in.lineInput();
            if (!in.eof()) d.NSprings = std::max(d.NSprings, in.inputLong());
        }
    }
    if (m.AnySupports) d.NSupportNodes = std::max(d.NSupportNodes, firstValue(p.path(i, ".P33")));
}

// The reaction flags of project i, read when it is held by supports, springs or piles.
void readReactionFlags(GraphicProject& p, int i, int mn) {
    // Call after loadNet, which gives NK, and after readSupportValues, which gives the two counts.
    // A flag is set when the file holds a non-zero value among the first NK.
    ProjectMethod& m = p.method;
    const ProjectData& d = p.data;
    if (d.NSupportNodes > 0 || d.NSprings > 0 || m.AnyPiledRaft || m.AnySupports) {
        const bool plane = mn == 21 || mn == 22;
        const int32_t nk = p.nets[static_cast<size_t>(i)].NK;
        // The same files carry different reactions by method: for 21 and 22, .H10 and .H11 are Rh
        // and Rv; for slabs they are V and My. .H12 is M for 21, Mx for slabs, and is not read for
        // 22.
        if (anyNonZero(p.path(i, ".H10"), nk)) (plane ? m.HasReactionRh : m.HasReactionV) = true;
        if (anyNonZero(p.path(i, ".H11"), nk)) (plane ? m.HasReactionRv : m.HasReactionMy) = true;
        if (mn != 22 && anyNonZero(p.path(i, ".H12"), nk)) (mn == 21 ? m.HasReactionM : m.HasReactionMx) = true;
    }
}

}  // namespace

// Besides the platform's test, separators and the colon are refused explicitly, so a name such as
// "../Raft1" or "C:Raft1" cannot lead out of the data folder.
bool isPlainProjectName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && plat::isPlainFileName(name) &&
           name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find(':') == std::string::npos;
}

// Both lines are cleared first, so an unlisted method leaves them empty. NBoring must already be
// read, because it picks the number in the heading.
void methodHeadings(const GraphicProject& p, std::string& TitelUe1, std::string& TitelUe2) {
    TitelUe1.clear();
    TitelUe2.clear();
    if (!p.list.IsolatedSlab) {
        const int s = p.method.SystemMethod;
        if (s >= 10 && s <= 12) TitelUe2 = "نظام من البلاطات";
        return;
    }
    const std::string m = "طريقة";
    const std::string layered = " (نموذج تربة طبقي)";
    const std::string half = " (نموذج تربة نصف فراغي)";
    // Only a count of exactly 1 gives (2); 0 or several borings give (3). Methods 3 and 9 use it.
    const std::string boring = p.data.NBoring == 1 ? " (2)" : " (3)";
    switch (p.method.MethodNo) {
    case 1: TitelUe1 = m + " (7)" + layered; TitelUe2 = "معامل الأنضغاط (حذف)"; break;
    case 2: TitelUe1 = m + " (5)" + half; TitelUe2 = "مرن متجانس وممتد لانهائيا"; break;
    case 3: TitelUe1 = m + boring; TitelUe2 = "معامل رد فعل التربة محدد بواسطة المستخدم"; break;
    case 4: TitelUe1 = m + " (1)"; TitelUe2 = "ضغط التلامس الخطي (الطريقة التقليدية)"; break;
    case 5: TitelUe1 = m + " (6)" + layered; TitelUe2 = "معامل الأنضغاط (تكرار)"; break;
    case 6: TitelUe1 = m + " (4)" + layered; TitelUe2 = "تحسين معامل رد فعل التربة بالتكرار"; break;
    case 7: TitelUe1 = m + " (8)" + layered; TitelUe2 = "بلاطة جاسئة"; break;
    case 8: TitelUe1 = m + " (2)" + half; TitelUe2 = "معامل رد فعل التربة تم حسابه من نموذج تربة نصف فراغي"; break;
    case 9: TitelUe1 = m + boring + layered; TitelUe2 = "معامل رد فعل التربة تم حسابه من طبقات التربة"; break;
    case 13: TitelUe1 = m + " (9)" + layered; TitelUe2 = "أساس طيع"; break;
    case 15: TitelUe2 = "تحليل بلاطة سقف"; break;
    case 16: TitelUe2 = "تحليل شبكة كمرية"; break;
    case 17: TitelUe1 = m + " (6)" + half; TitelUe2 = "معامل الأنضغاط (تكرار)"; break;
    case 18: TitelUe1 = m + " (4)" + half; TitelUe2 = "تحسين معامل رد فعل التربة بالتكرار"; break;
    case 19: TitelUe1 = m + " (8)" + half; TitelUe2 = "بلاطة جاسئة"; break;
    case 20: TitelUe1 = m + " (9)" + half; TitelUe2 = "أساس طيع"; break;
    case 21: TitelUe2 = "تحليل إطار مستوى"; break;
    case 22: TitelUe2 = "تحليل إجهادات مستوى"; break;
    default: break;
    }
}

// Works on a local project that is returned only at the end, so an exception on the way leaves the
// caller's one alone. The headers are read in two passes: the first finds the neighbours, the
// second collects flags and data.
GraphicProject openGraphicProject(const std::string& path, bool drawNeighbours, bool fromLauncher) {
    static uint64_t openings = 0;
    GraphicProject p;
    // The first opening gets 1, so 0 marks a project that never went through here. A failed
    // opening uses up its number too.
    p.Opening = ++openings;
    ProjectList& l = p.list;
    l.CompleteFileName = path;
    l.DataDir = plat::folderOf(path);
    // path() puts folder and name together without adding a separator, so the folder must never be
    // empty.
    if (l.DataDir.empty()) l.DataDir = "./";
    std::string file = plat::fileNameOf(path);
    const std::string tail = upperTail(path, 4);
    if (tail != ".PO1" && tail != ".PO2")
        throw plat::VbError(plat::kErrBadFileNameOrNumber, "ليس ملف مشروع (.PO1 أو .PO2)", path);
    l.Proda = file.substr(0, file.size() - 4);
    l.OpeningFromLauncher = fromLauncher;
    l.ProjectName.assign(1, std::string());
    if (tail == ".PO2") {
        // The inner block closes the list file before the files of the slabs are opened.
        kalfiles::SlabListData list;
        {
            const DataFile open(path, FileOpenMode::InputMode);
            if (!open.opened()) throw plat::VbError(kErrAlreadyReported, "ملف نظام البلاطات غير موجود", path);
            list = kalfiles::readSlabList(path);  // refuses unsafe names
        }
        if (list.slabs.empty()) throw plat::VbError(plat::kErrDamagedFile, "نظام البلاطات لا يحوي أي بلاطة", path);
        p.method.SystemMethod = list.systemMethod;
        for (const std::string& s : list.slabs) l.ProjectName.push_back(checkedName(s, path));
        l.NProject = static_cast<int32_t>(list.slabs.size());
        l.IsolatedSlab = false;
        // Fixed before neighbours are appended, since appendNeighbours raises NProject while the
        // loop runs. With 3 slabs and 2 neighbours, NSlabProject stays 3 and NProject ends at 5.
        const int32_t own = l.NProject;
        l.NSlabProject = own;
        for (int32_t i = 1; i <= own; ++i) {
            readMethodOf(p, i);
            if (p.method.FlagExternalSlabs == 1 && drawNeighbours) appendNeighbours(p, i);
        }
    } else {
        l.ProjectName.push_back(l.Proda);
        l.NProject = 1;
        l.NSlabProject = 1;
        l.IsolatedSlab = true;
        readMethodOf(p, 1);
        if (p.method.FlagExternalSlabs == 1 && drawNeighbours) {
            appendNeighbours(p, 1);
            l.IsolatedSlab = false;
        }
    }
    // The method header and the data values of every project first, then the
    // description lines, then the net and the net files of every project.
    // A neighbour is drawn from its net alone: its method and data are not the
    // project's. One whose net cannot be read is left out, naming the file.
    dropUnreadableNeighbours(p);
    // p.method holds one header at a time, so the method of each slab is kept here for the net
    // loop below. Entries of neighbours stay 0 and are not used.
    std::vector<int> methodOf(static_cast<size_t>(l.NProject) + 1, 0);
    std::vector<bool> beamSystemOf(static_cast<size_t>(l.NProject) + 1, false);
    for (int32_t i = 1; i <= l.NSlabProject && i <= l.NProject; ++i) {
        l.CurrentProject = i;
        // Read again because the first pass left the header of the last slab in p.method. After
        // this loop it is again the last slab's header, and the plane text and headings at the end
        // go by it.
        readMethodOf(p, i);
        deriveFlags(p.method);
        methodOf[static_cast<size_t>(i)] = p.method.MethodNo;
        beamSystemOf[static_cast<size_t>(i)] = p.method.MethodNo == 16 || p.method.MethodNo == 21;
        readOpeningFiles(p, i);
        readLoadValues(p, i);
    }
    l.CurrentProject = 1;
    const std::string auf = l.DataDir + l.Proda + ".AUF";
    if (plat::fileExists(auf)) {
        const DataFile open(auf, FileOpenMode::InputMode);
        plat::TextFileReader in(auf);
        // The three description lines are optional; a shorter file leaves the remaining ones
        // empty.
        if (!in.eof()) l.Auftr = in.lineInput();
        if (!in.eof()) l.Datum = in.lineInput();
        if (!in.eof()) l.Proj = in.lineInput();
    }
    p.nets.assign(static_cast<size_t>(l.NProject) + 1, SlabNet{});
    // A boring needs no net: a slab that has its soil data but no net yet is
    // opened for the boring profiles only.
    if (l.NSlabProject == 1 && plat::findFileCaseInsensitive(p.path(1, ".PL6")).empty() &&
        !plat::findFileCaseInsensitive(p.path(1, ".BAU")).empty()) {
        // Returns before any net is loaded: nets keeps entry 0 and one entry with NetLoaded false.
        // Neighbours are cut from the list so that names, count and nets agree.
        p.BoringsOnly = true;
        l.NProject = 1;  // the borings are the slab's alone
        l.ProjectName.resize(2);
        p.nets.resize(2);
        p.method.PlaneText = " في المسقط الأفقي";
        methodHeadings(p, p.TitelUe1, p.TitelUe2);
        return p;
    }
    for (int32_t i = 1; i <= l.NProject; ++i) {
        l.CurrentProject = i;
        if (l.isNeighbour(i)) {
            p.nets[static_cast<size_t>(i)] = neighbourNet(p, i);
            continue;
        }
        const int mn = methodOf[static_cast<size_t>(i)];
        // The reference stays valid for the rest of the pass because nets got its full size before
        // the loop. The net comes first, as readReactionFlags takes NK from it.
        SlabNet& net = p.nets[static_cast<size_t>(i)] = loadNet(l.DataDir + l.ProjectName[static_cast<size_t>(i)]);
        // Floors, wall plates and beam systems are drawn in their own system.
        if (mn != 15 && mn != 22 && !beamSystemOf[static_cast<size_t>(i)]) {
            readSlabPlace(p, i, net);
        }
        readSupportValues(p, i, mn);
        readNetFiles(p, i);
        readReactionFlags(p, i, mn);
    }
    l.CurrentProject = 1;
    p.method.PlaneText = p.method.MethodNo == 21 ? " في المستوى" : " في المسقط الأفقي";
    methodHeadings(p, p.TitelUe1, p.TitelUe2);
    return p;
}

}  // namespace graphics
