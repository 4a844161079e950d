/*
 * Brings the data files of an older project to the version 9 layouts, one kind at a time or as a
 * whole project. A run reads an old file, checks its counts and indexes, builds the new data in
 * memory and writes it to a staged temporary file; the real files are replaced only after the
 * steps have succeeded. The old net is read once per run and shared, because girders, supports and
 * slab properties must agree with it on node and element numbers. In a project run the method
 * header comes first, since its flags decide which steps follow. The same converters also run
 * without a commit, to tell a convertible old file from a damaged one.
 */
#include "files/convert/old_project_files.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "common/core/cls_kalder.h"
#include "files/boring/boring_file.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/codec_io.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "files/readers/cls_data_version.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/random_file.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace kalfiles::convert {

namespace {

// The one way out for bad content found by the checks here. The error carries the path separately
// from the text, so that callers up to the registered converter can name the file at fault.
[[noreturn]] void damaged(const std::string& path, const std::string& what) {
    throw plat::VbError(plat::kErrDamagedFile, "ملف المشروع القديم تالف: " + what, path);
}

// Runs body; any run-time error of the reading names the old file.
template <class F>
auto readingOld(const std::string& path, F&& body) {
    try {
        return body();
    } catch (const plat::VbError& e) {
        // An error that already names this file passes unchanged, and so does a missing file,
        // whose own path must survive: OldLayoutProblem compares it with the file being checked.
        // Any other error is thrown again with the same number and detail but with this path.
        if (e.path() == path || e.number() == plat::kErrFileNotFound) throw;
        throw plat::VbError(e.number(), e.detail(), path);
    }
}

// Takes a count just read from a text file and returns it only when it is plausible. The parameter
// is 64 bits wide so that a product such as rows times columns arrives here without overflow. The
// limit of 32767 is the largest 16-bit integer; perItem and the file size go on to checkTextCount
// for the comparison with the text itself.
int32_t checkedCount(int64_t n, int64_t perItem, int64_t fileSize, const std::string& path, const char* what) {
    if (n < 0) damaged(path, std::string(what) + " سالب");
    if (n > INT16_MAX) damaged(path, std::string(what) + " أكبر من 32767");
    return checkTextCount(n, perItem, fileSize, path, what);
}

// Record numbers of the marker in today's random-access files.
constexpr int32_t kSlabPropertiesMarkerRecord = 3;
constexpr int32_t kSlabLoadsMarkerRecord = 9;

// Mode and record say where the marker stands: mode 3 with one of the record numbers above for the
// random-access files, mode 1 with record 1 for the text files.
bool hasMarker(const std::string& path, int32_t mode, int32_t record) {
    return BasDataVersion::ReadVersionMarker(path, mode, record) == "Version 9";
}

// True when every byte of the file from offset on is 0.
bool emptyFrom(const std::string& path, int64_t offset) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    char buf[4096];
    // The last block is usually shorter than the buffer, so read() fails although bytes arrived;
    // gcount() keeps the loop going for them. With a file of 5000 bytes and offset 0 the first
    // pass checks 4096 bytes and the second 904. An offset at the end of the file leaves nothing
    // to check and gives true.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        for (std::streamsize k = 0; k < in.gcount(); ++k)
            if (buf[k] != 0) return false;
        if (!in) break;
    }
    return true;
}

// Raises the file-not-found error with the resolved path, before a reader is opened on the file. A
// converter started on its own stops here, while optionalStep tests for the file beforehand and
// only leaves a note.
void requireFile(const ConversionRun& run, const std::string& ext) {
    if (!run.exists(ext))
        throw plat::VbError(plat::kErrFileNotFound, "الملف غير موجود!", run.pathOf(ext));
}

// Together with the process number it makes temporary names distinct, both between runs in this
// process and between processes working in the same folder.
std::atomic<unsigned> g_stageCounter{0};

}  // namespace

// ---------------------------------------------------------------- staged files

StagedFiles::~StagedFiles() {
    // Without a commit, the temporary files are deleted here; this covers cancelling, an error and
    // a check run, where commit returns before setting the flag. The error code form of remove is
    // used so that a failed deletion cannot throw out of the destructor.
    if (committed_) return;
    std::error_code ec;
    for (const auto& [target, temp] : staged_) fs::remove(temp, ec);
}

std::string StagedFiles::stage(const std::string& target, bool copyOriginal) {
    // A target has one temporary file per run. Staging it again returns the same name, so a later
    // write goes to the same file and commit sees the target once.
    for (const auto& [t, temp] : staged_)
        if (t == target) return temp;
    const std::string unique = ".~conv" + std::to_string(::getpid()) + "-" +
                               std::to_string(g_stageCounter.fetch_add(1)) + ".tmp";
    std::error_code ec;
    // A real conversion puts the temporary file beside its target, so that the rename in commit
    // stays within one folder and does not have to cross file systems. A scratch run writes to the
    // system's temporary folder instead and leaves the project folder alone.
    const std::string temp =
        scratch_ ? (fs::temp_directory_path(ec) / ("vorna-check" + unique)).string() : target + unique;
    fs::remove(temp, ec);
    // A copy is made only when the target already exists; otherwise the writer starts with no file
    // under the temporary name.
    if (copyOriginal && fs::exists(target)) {
        fs::copy_file(target, temp, fs::copy_options::overwrite_existing, ec);
        if (ec) throw plat::VbError(plat::kErrPathFileAccess, "تعذر نسخ الملف لتحويله", target);
    }
    staged_.emplace_back(target, temp);
    return temp;
}

// Puts the staged files in place of their targets and returns the paths of the copies kept. The
// work has three phases that must stay in this order: sort the header to the end, copy the
// originals, then rename. For a scratch run it does nothing, and the destructor removes the files.
std::vector<std::string> StagedFiles::commit(bool keepOriginals) {
    std::vector<std::string> kept;
    if (scratch_) return kept;
    auto isHeader = [](const std::string& p) {
        std::string ext = p.size() >= 4 ? p.substr(p.size() - 4) : p;
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        return ext == ".po1";
    };
    // The ".po1" header carries the version line, so it is replaced last: if an earlier rename
    // fails, the project still has its old header and is not marked as version 9. The partition is
    // stable, which keeps the other files in the order they were staged.
    std::stable_partition(staged_.begin(), staged_.end(), [&](const auto& s) { return !isHeader(s.first); });
    if (keepOriginals) {
        // Every copy is made before the first original is replaced.
        for (const auto& [target, temp] : staged_) {
            std::error_code ec;
            // A target that does not exist yet, such as a newly created net file, has no original
            // to keep.
            if (!fs::exists(temp) || !fs::exists(target)) continue;
            std::string copy = target + ".bak";
            // Looks for a free name: x.GL1.bak, then x.GL1.bak1, x.GL1.bak2 and so on up to
            // .bak999. If that last one is taken too, the copy below fails because
            // copy_options::none refuses an existing file, so an earlier backup is not
            // overwritten.
            for (int n = 1; fs::exists(copy, ec) && n < 1000; ++n) copy = target + ".bak" + std::to_string(n);
            fs::copy_file(target, copy, fs::copy_options::none, ec);
            if (ec) throw plat::VbError(plat::kErrPathFileAccess, "تعذر الاحتفاظ بنسخة من الملف القديم", target);
            kept.push_back(copy);
        }
    }
    for (const auto& [target, temp] : staged_) {
        std::error_code ec;
        if (!fs::exists(temp)) continue;  // a converter that wrote nothing there
        // The rename replaces an existing target. If one fails, the targets before it are already
        // new and those after it still old, with the originals available as the copies made above.
        fs::rename(temp, target, ec);
        if (ec) throw plat::VbError(plat::kErrPathFileAccess, "تعذر استبدال الملف القديم", target);
    }
    // Set only after the last rename. If one of them throws, the destructor still removes the
    // temporary files that were not moved; for those already moved the removal finds nothing.
    committed_ = true;
    return kept;
}

// ---------------------------------------------------------------- run

std::string ConversionRun::pathOf(const std::string& ext) const { return plat::resolvePath(base_ + ext); }

bool ConversionRun::exists(const std::string& ext) const {
    std::error_code ec;
    return fs::is_regular_file(pathOf(ext), ec);
}

// Keeps each text once and in the order of first use, because RunConversion shows the notes
// together in a single message at the end.
void ConversionRun::note(const std::string& text) {
    if (std::find(notes_.begin(), notes_.end(), text) == notes_.end()) notes_.push_back(text);
}

// Called once per record or row in the long loops. It moves the progress display on and is the
// point where the user can stop the run: the exception unwinds to RunConversion, and the staged
// files are dropped on the way. A dry run touches no display and so cannot be cancelled here.
void ConversionRun::poll() {
    if (dryRun_) return;
    auto& ui = plat::interaction();
    ui.setWaitProgress(++progress_);
    if (ui.waitCancelled()) throw ConversionCancelled{};
}

// Starts a new stage of the progress display, so the counter goes back to 0 even when a dry run
// shows nothing.
void ConversionRun::message(const std::string& text) {
    progress_ = 0;
    if (dryRun_) return;
    plat::interaction().setWaitProgress(0, text);
}

// Reads ".PL2" at the first call and keeps the result for the steps that follow, which may hold
// the returned reference as long as the run lives. If the reading fails, nothing is stored and the
// error passes to the caller.
const OldNet& ConversionRun::oldNet() {
    if (!net_) {
        requireFile(*this, ".PL2");
        net_ = readOldNet(pathOf(".PL2"), this);
    }
    return *net_;
}

// ---------------------------------------------------------------- old net

int32_t OldNet::gridNodeChecked(int32_t j, int32_t i, const std::string& path) const {
    // Grid points are numbered from 1, and a grid of nx by ny intervals has one more point than
    // intervals in each direction: with nx = 4, j runs from 1 to 5. The path is a parameter
    // because the indexes come from a girder or support file, which is then the damaged one, not
    // the net.
    if (j < 1 || j > nx + 1 || i < 1 || i > ny + 1)
        damaged(path, "نقطة الشبكة (" + std::to_string(j) + ", " + std::to_string(i) + ") خارج شبكة المشروع القديم");
    return node(j, i);
}

// Reads the old net strictly in the order of the text: slab shape, grid size, marker and node of
// each grid point, row and column positions, node coordinates. Values that the conversion does not
// use are still read, since skipping one would shift everything after it. The run may be null;
// then there is no progress and no cancelling.
OldNet readOldNet(const std::string& path, ConversionRun* run) {
    return readingOld(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        OldNet n;
        n.kind = in.inputInteger();
        switch (n.kind) {
        case 1: {
            const int32_t count = checkedCount(in.inputInteger(), 2, size, path, "عدد أركان حدود البلاطة");
            in.lineInput();
            in.inputSingle();
            for (int32_t k = 0; k < count; ++k) {
                SinglePoint p;
                p.X = in.inputSingle();
                p.Y = in.inputSingle();
                n.corners.push_back(p);
            }
            break;
        }
        case 2: case 6: case 3:
            n.dims = {in.inputSingle()};
            in.inputSingle();
            break;
        case 4: case 5: case 7:
            // The braces matter: in a braced list the two reads are evaluated from left to right,
            // so dims[0] gets the first number of the file and dims[1] the second.
            n.dims = {in.inputSingle(), in.inputSingle()};
            in.inputSingle();
            break;
        default:
            break;
        }
        n.nx = in.inputInteger();
        n.ny = in.inputInteger();
        const int32_t nodes = in.inputInteger();
        in.inputInteger();
        // This must come before the sizes are computed below. At the limit of 32765 intervals, nx
        // + 2 is 32767, still within the 16-bit range; the product of the points is then formed in
        // 64 bits and checked as a count of its own.
        if (n.nx < 0 || n.ny < 0 || n.nx > 32765 || n.ny > 32765) damaged(path, "عدد فترات الشبكة سالب أو أكبر من 32765");
        checkedCount(int64_t(n.nx + 1) * (n.ny + 1), 2, size, path, "عدد نقاط الشبكة");
        checkedCount(nodes, 2, size, path, "عدد العقد");
        // Both tables are stored row by row with index 0 left unused, but their row lengths
        // differ: nx + 3 for the markers and nx + 2 for the nodes. With nx = 4, the point j = 2, i
        // = 3 has its marker at 3 * 7 + 2 = 23 and its node at 3 * 6 + 2 = 20. The spare rows and
        // columns stay 0.
        n.gridPoint.assign(static_cast<size_t>(n.nx + 3) * (n.ny + 3), 0);
        n.gridNode.assign(static_cast<size_t>(n.nx + 2) * (n.ny + 2), 0);
        for (int32_t i = 1; i <= n.ny + 1; ++i) {
            for (int32_t j = 1; j <= n.nx + 1; ++j) {
                const int16_t marker = in.inputInteger();
                const int16_t node = in.inputInteger();
                // The node number is checked only where the marker is not 0. For a point with
                // marker 0 it is stored as read, so code that takes nodes from arbitrary grid
                // points has to check them itself.
                if (marker != 0 && (node < 1 || node > nodes))
                    damaged(path, "نقطة الشبكة (" + std::to_string(j) + ", " + std::to_string(i) +
                                      ") لها العقدة " + std::to_string(node) + " خارج المدى 1.." +
                                      std::to_string(nodes));
                n.gridPoint[static_cast<size_t>(i) * (n.nx + 3) + j] = marker;
                n.gridNode[static_cast<size_t>(i) * (n.nx + 2) + j] = node;
            }
            if (run) run->poll();
        }
        // Rows come before columns in the file, with ny + 1 and nx + 1 positions, one for each
        // grid line.
        for (int32_t i = 0; i <= n.ny; ++i) n.yRow.push_back(in.inputSingle());
        for (int32_t j = 0; j <= n.nx; ++j) n.xColumn.push_back(in.inputSingle());
        // Node numbers start at 1, so the arrays have one extra entry and index 0 is a filler.
        n.xNode.assign(nodes + 1, 0.0f);
        n.yNode.assign(nodes + 1, 0.0f);
        for (int32_t k = 1; k <= nodes; ++k) {
            n.xNode[k] = in.inputSingle();
            n.yNode[k] = in.inputSingle();
        }
        if (run) run->poll();
        // Counts the cells that become elements. UpdateFENet and UpdateSlabProperties go through
        // the cells in this same order, row by row, and use the same test; that is what makes
        // their element numbers agree with each other and with this count.
        for (int32_t i = 1; i <= n.ny; ++i)
            for (int32_t j = 1; j <= n.nx; ++j)
                if (n.cellIsElement(j, i)) ++n.ne;
        if (n.ne > INT16_MAX) damaged(path, "عدد العناصر أكبر من 32767");
        return n;
    });
}

// Marks each element side as outer, inner or repeated by looking for the same pair of nodes in the
// elements before it. A side starts as outer. When a second element has it too, the first one's
// side becomes inner and the second one's repeated. Example: for elements with nodes 1, 2, 5, 4
// and 2, 3, 6, 5, the common side 2-5 is side 2 of the first, now inner, and side 4 of the second,
// now repeated.
void classifyElementSides(std::vector<FElementType>& elements) {
    using S = FElementSideType;
    // Mask that removes the three position flags and leaves the other bits of Side as they are.
    const int32_t clear = ~(enumValue(S::OuterSide) | enumValue(S::InnerSide) | enumValue(S::RepeatedSide));
    std::map<std::pair<int32_t, int32_t>, std::pair<size_t, int>> first;  // side -> element, corner
    for (size_t e = 0; e < elements.size(); ++e) {
        FElementType& el = elements[e];
        const int corners = static_cast<int>(el.Type);
        for (int c = 1; c <= corners; ++c) {
            el.Side[c] = (el.Side[c] & clear) | enumValue(S::OuterSide);
            // The last corner joins back to the first. The numeric value of the element type
            // serves as its number of corners.
            const int32_t a = el.Node[c], b = el.Node[c == corners ? 1 : c + 1];
            // Neighbouring elements run along their common side in opposite directions, so the
            // pair is ordered by size: 2-5 and 5-2 give the same key.
            const auto key = std::minmax(a, b);
            auto it = first.find(key);
            if (it == first.end()) {
                first.emplace(key, std::make_pair(e, c));
                continue;
            }
            auto& [e0, c0] = it->second;
            int32_t& s0 = elements[e0].Side[c0];
            s0 = (s0 & clear) | enumValue(S::InnerSide);
            el.Side[c] = (el.Side[c] & clear) | enumValue(S::RepeatedSide);
        }
    }
}

// ---------------------------------------------------------------- method header

void UpdateMethod(ConversionRun& run) {
    run.message("تحديث طرق التحليل!");
    run.poll();
    requireFile(run, ".po1");
    const std::string path = run.pathOf(".po1");
    MethodHeaderData h;
    readingOld(path, [&] {
        plat::TextFileReader in(path);
        h.ISymtery = in.inputLong();
        h.MethodNo = in.inputLong();
        for (int k = 0; k < 3; ++k) h.flags[k] = in.inputInteger();
        // Later flags exist in longer old headers only: 5 more, then 1, then 4.
        const int groups[] = {5, 1, 4};
        // The first three flags are always present and fill indexes 0 to 2; the groups continue at
        // 3, and a header with all of them ends at index 12. The reading stops quietly wherever
        // the text ends.
        int next = 3;
        for (int g : groups) {
            if (in.eof()) break;
            for (int k = 0; k < g && !in.eof(); ++k, ++next) {
                try {
                    h.flags[next] = in.inputInteger();
                } catch (const plat::VbError&) {
                    // A later flag that cannot be read counts as 2, the value that runConverters
                    // takes as "not present" for girders and supports, and the index still moves
                    // on.
                    h.flags[next] = 2;
                }
            }
        }
        return 0;
    });
    if (h.ISymtery < 1 || h.ISymtery > 6) damaged(path, "حالة التماثل " + std::to_string(h.ISymtery) + " ليست من 1 إلى 6");
    if (!isValidCalculationMethod(h.MethodNo)) damaged(path, "طريقة الحساب " + std::to_string(h.MethodNo) + " غير معروفة");
    // Covers the whole array, including flags that a short header did not hold and that kept their
    // initial value.
    for (int16_t& f : h.flags)
        if (f != 1 && f != 2) damaged(path, "أحد اختيارات الحساب ليس 1 ولا 2");
    h.versionLine = "Version 9";
    h.hasCompressState = true;
    h.compressState = 0;
    writeMethodHeader(run.staged().stage(path), h);
    run.header = h;
    run.poll();
}

// ---------------------------------------------------------------- FE net

namespace {

MeshSegment straight(SinglePoint a, SinglePoint b) {
    MeshSegment s;
    s.Pt1 = a;
    s.Pt2 = b;
    return s;
}

// Joins the points in order and closes the outline: with four points the last segment runs from
// point 3 to point (3 + 1) % 4 = 0. An empty list gives no segments, and the modulo is then never
// evaluated.
std::vector<MeshSegment> polygon(const std::vector<SinglePoint>& pts) {
    std::vector<MeshSegment> out;
    for (size_t k = 0; k < pts.size(); ++k) out.push_back(straight(pts[k], pts[(k + 1) % pts.size()]));
    return out;
}

// Builds a full circle from four quarter arcs that share one centre, starting at the largest x and
// going on to the largest y. For centre (5, 5) and radius 5 the points are (10, 5), (5, 10), (0,
// 5) and (5, 0).
std::vector<MeshSegment> circle(float cx, float cy, float r) {
    const SinglePoint p[4] = {{cx + r, cy}, {cx, cy + r}, {cx - r, cy}, {cx, cy - r}};
    std::vector<MeshSegment> out;
    for (int k = 0; k < 4; ++k) {
        MeshSegment s = straight(p[k], p[(k + 1) % 4]);
        s.ArcType = true;
        s.ReverseDirection = true;
        s.Center = {cx, cy};
        out.push_back(s);
    }
    return out;
}

}  // namespace

// Turns the old grid into explicit nodes and four-sided elements for ".PL6", and rebuilds the slab
// outline from its kind and dimensions for ".PL8". The old ".PL2" is only read and stays as it is,
// so the other steps can go on using its grid numbering.
void UpdateFENet(ConversionRun& run) {
    run.message("تحديث شبكة العناصر المحددة!");
    run.poll();
    const OldNet& n = run.oldNet();
    FeNetData net;
    for (int32_t k = 1; k <= n.nodeCount(); ++k) net.nodes.push_back({n.xNode[k], n.yNode[k]});
    for (int32_t i = 1; i <= n.ny; ++i) {
        for (int32_t j = 1; j <= n.nx; ++j) {
            if (!n.cellIsElement(j, i)) continue;
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            // The corners go round the cell: along the row, up to the next row and back.
            // classifyElementSides needs this, as it takes consecutive corners for the ends of a
            // side.
            e.Node[1] = n.node(j, i);
            e.Node[2] = n.node(j + 1, i);
            e.Node[3] = n.node(j + 1, i + 1);
            e.Node[4] = n.node(j, i + 1);
            net.elements.push_back(e);
        }
        run.poll();
    }
    classifyElementSides(net.elements);

    MeshInputData mesh;
    const auto& d = n.dims;
    switch (n.kind) {
    case 1: mesh.border = polygon(n.corners); break;
    // The dimension is a diameter, and the centre lies at half of it in both directions, so the
    // circle touches both axes.
    case 2: case 6: mesh.border = circle(d[0] / 2, d[0] / 2, d[0] / 2); mesh.openingSegmentBound = 4; break;
    case 3: mesh.border = polygon({{0, 0}, {d[0], 0}, {d[0], d[0]}, {0, d[0]}}); mesh.openingSegmentBound = 4; break;
    // The second dimension runs along x and the first along y: with d = {6, 10} the rectangle is
    // 10 wide and 6 high.
    case 4: mesh.border = polygon({{0, 0}, {d[1], 0}, {d[1], d[0]}, {0, d[0]}}); mesh.openingSegmentBound = 4; break;
    case 5: case 7: {
        // A ring: the second dimension is the outer diameter, the first the inner one. Both
        // circles share the centre of the outer one, and the inner one is entered as an opening.
        const float D = d[1], di = d[0];
        mesh.border = circle(D / 2, D / 2, D / 2);
        mesh.openings.push_back(circle(D / 2, D / 2, di / 2));
        mesh.openingSegmentBound = 4;
        break;
    }
    default: break;
    }
    mesh.meshGenerationType = 0;
    mesh.minAngle = 30;
    mesh.circumRadius = 1;
    mesh.minCircumRadius = 0.25f;
    mesh.xElement = n.xColumn;
    mesh.yElement = n.yRow;

    run.message("يتم الآن حفظ شبكة العناصر المحددة!");
    run.poll();
    // When the file exists its resolved path is taken, so that commit replaces that file;
    // otherwise a new one is named after the project base.
    const std::string pl6 = run.exists(".PL6") ? run.pathOf(".PL6") : run.base() + ".PL6";
    const std::string pl8 = run.exists(".pl8") ? run.pathOf(".pl8") : run.base() + ".PL8";
    writeFeNet(run.staged().stage(pl6), net);
    writeMeshInput(run.staged().stage(pl8), mesh);
}

// ---------------------------------------------------------------- girders

void equivalentRectangle(float inertia, float torsion, float& depth, float& width) {
    // J = beta * long * short^3 with beta(r) the fitted rational function of the
    // side ratio r; the depth is searched upwards from 0.05, the step refined
    // tenfold whenever the search passes the depth that J gives.
    float step = 0.01f;
    // Finds the rectangle whose moment of inertia and torsion constant are the two given. For each
    // trial depth the width follows from I = width * depth^3 / 12, and the torsion constant then
    // gives a depth of its own; the search ends when the two depths agree to less than 0.001.
    // Inertia must not be 0, which the caller checks, since the width would become 0 and is
    // divided by.
    float trial = 0.05f;
    depth = 0;
    width = 0;
    for (int iteration = 1;; ++iteration) {
        // The depth found starts below the trial, and the search goes on while it stays there.
        // Once the trial is no longer larger, the solution has been passed: go back one step and
        // continue with a step ten times smaller, for example 0.01 and then 0.001.
        if (!(trial > depth)) {
            trial -= step;
            step /= 10;
        }
        trial += step;
        width = 12.0f * inertia / (trial * trial * trial);
        const float h = trial, b = width;
        float r, t;
        if (h / b > 1.0f) {
            // r is the longer side divided by the shorter, so it is at least 1, and t is the
            // shorter side.
            r = h / b;
            t = b;
        } else {
            r = b / h;
            t = h;
        }
        // The fit gives about 0.1407 for a square, r = 1, and approaches 1/3 for a very flat
        // section.
        const float beta = static_cast<float>((r * (r * 2.370592 - 2.486211) + 0.826518) /
                                              (r * (r * 7.111777 - 3.057824) + 1));
        // Solves the torsion formula for the depth: long * short^3 equals depth * width * t^2,
        // whichever side is the longer, so the depth is J / (beta * width * t^2).
        depth = torsion / (t * beta * b * t);
        // Limits the search to 10000 passes. After that the last width and depth are returned even
        // if they do not agree.
        if (iteration + 1 > 10000) break;
        if (std::fabs(static_cast<float>(depth - trial)) < 0.001f) break;
    }
}

namespace {

struct IntPoint {
    int64_t x, y;
};

// Converts a coordinate to whole hundredths, so 1.25 becomes 125. Strip corners and nodes are
// rounded in the same way, and the comparison between them is then made on whole numbers.
int64_t hundredths(double v) { return static_cast<int64_t>(std::nearbyint(v * 100.0)); }

// Alternate-rule point-in-polygon test on integer coordinates.
bool inPolygon(const IntPoint (&poly)[4], IntPoint p) {
    bool inside = false;
    // b trails a by one corner, and the first pass takes the closing edge from corner 3 to corner
    // 0.
    for (int a = 0, b = 3; a < 4; b = a++) {
        const IntPoint& u = poly[a];
        const IntPoint& v = poly[b];
        // Only edges that pass the height of p count. A level edge fails this test, so the
        // division by v.y - u.y below never has a zero divisor.
        if ((u.y > p.y) != (v.y > p.y)) {
            const double xCross = double(v.x - u.x) * double(p.y - u.y) / double(v.y - u.y) + double(u.x);
            if (double(p.x) < xCross) inside = !inside;
        }
    }
    return inside;
}

}  // namespace

// Reads row, column and node girders with their groups, splits each girder into elements between
// neighbouring nodes, removes duplicates, and writes the girders to ".GL1" and their elements to
// ".GL2". The node and group numbers of a girder are checked before they are used as indexes.
void UpdateGirders(ConversionRun& run) {
    run.message("تحديث الكمرات!");
    run.poll();
    const OldNet& n = run.oldNet();
    requireFile(run, ".GL1");
    const std::string path = run.pathOf(".GL1");

    // A girder along one grid line: line is the row or the column, and from and to are the grid
    // points on it, not node numbers.
    struct GridGirder {
        int32_t line, group, from, to;
    };
    struct NodeGirder {
        int32_t group, a, b;
    };
    std::vector<GridGirder> rows, columns;
    std::vector<NodeGirder> nodeGirders;
    BeamFileData beams;
    readingOld(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        const int32_t na = checkedCount(in.inputInteger(), 4, size, path, "عدد كمرات الصفوف");
        const int32_t nb = checkedCount(in.inputInteger(), 4, size, path, "عدد كمرات الأعمدة");
        const int32_t nc = checkedCount(in.inputInteger(), 3, size, path, "عدد كمرات العقد");
        const int32_t ng = checkedCount(in.inputInteger(), 5, size, path, "عدد مجموعات الكمرات");
        if (int64_t(na) + nb + nc > INT16_MAX) damaged(path, "عدد الكمرات أكبر من 32767");
        for (int32_t k = 0; k < na; ++k) {
            GridGirder g;
            g.line = in.inputInteger();
            g.group = in.inputInteger();
            g.from = in.inputInteger();
            g.to = in.inputInteger();
            rows.push_back(g);
            run.poll();
        }
        for (int32_t k = 0; k < nb; ++k) {
            GridGirder g;
            g.line = in.inputInteger();
            g.group = in.inputInteger();
            g.from = in.inputInteger();
            g.to = in.inputInteger();
            columns.push_back(g);
            run.poll();
        }
        for (int32_t k = 0; k < nc; ++k) {
            NodeGirder g;
            g.group = in.inputInteger();
            g.a = in.inputInteger();
            g.b = in.inputInteger();
            nodeGirders.push_back(g);
            run.poll();
        }
        for (int32_t k = 0; k < ng; ++k) {
            BeamGroupRecord g;
            g.Em = in.inputSingle();
            g.Gm = in.inputSingle();
            g.Inertia = in.inputSingle();
            g.Torsion = in.inputSingle();
            g.Weight = in.inputSingle();
            beams.groups.push_back(g);
            run.poll();
        }
        // Longer files end with a flag and the height and width of each group. If the text ends
        // before that, the sizes are worked out from inertia and torsion, and the section is
        // recorded as not rectangular.
        if (!in.eof()) {
            beams.rectangular = in.inputBoolean();
            for (auto& g : beams.groups) {
                g.Height = in.inputSingle();
                g.Width = in.inputSingle();
                run.poll();
            }
        } else {
            beams.rectangular = false;
            for (auto& g : beams.groups) {
                if (g.Inertia == 0) damaged(path, "مجموعة كمرات عزم قصورها الذاتي 0");
                equivalentRectangle(g.Inertia, g.Torsion, g.Height, g.Width);
                run.poll();
            }
        }
        return 0;
    });
    const int32_t ng = static_cast<int32_t>(beams.groups.size());
    auto checkGroup = [&](int32_t g) {
        if (g < 1 || g > ng) damaged(path, "مجموعة الكمرات " + std::to_string(g) + " خارج المدى 1.." + std::to_string(ng));
    };
    auto checkNode = [&](int32_t k) {
        if (k < 1 || k > n.nodeCount())
            damaged(path, "العقدة " + std::to_string(k) + " خارج شبكة المشروع القديم (1.." + std::to_string(n.nodeCount()) +
                              ")");
    };

    // Girders in file order of the new ".GL1": node girders, rows, columns; each
    // with the elements it gives.
    struct Girder {
        BeamRecord record;
        std::vector<std::pair<int32_t, int32_t>> elements;
    };
    std::vector<Girder> girders;
    for (const auto& g : nodeGirders) {
        checkGroup(g.group);
        checkNode(g.a);
        checkNode(g.b);
        Girder out{{g.group, g.a, g.b}, {}};
        const int32_t s = std::min(g.a, g.b), e = std::max(g.a, g.b);
        // The search goes from the lower node number to the higher one, while the record keeps the
        // two ends as the file gives them.
        const double x1 = n.xNode[s], y1 = n.yNode[s], x2 = n.xNode[e], y2 = n.yNode[e];
        const double L = std::hypot(x2 - x1, y2 - y1);
        if (s != e && L == 0) damaged(path, "كمرة بين عقدتين في الموضع نفسه");
        if (s != e) {
            // (ux, uy) is the girder's direction with a length of 0.02, and (-uy, ux) is square to
            // it, so the strip reaches 0.02 to each side. For a girder from (0, 0) to (4, 0) the
            // corners in hundredths are (0, 2), (0, -2), (400, -2) and (400, 2), and a node at (2,
            // 0) becomes (200, 0), which is inside.
            const float ux = static_cast<float>((x2 - x1) / L * 0.02), uy = static_cast<float>((y2 - y1) / L * 0.02);
            const IntPoint strip[4] = {{hundredths(x1 - uy), hundredths(y1 + ux)},
                                       {hundredths(x1 + uy), hundredths(y1 - ux)},
                                       {hundredths(x2 + uy), hundredths(y2 - ux)},
                                       {hundredths(x2 - uy), hundredths(y2 + ux)}};
            int32_t previous = s;
            // Only nodes numbered between the two ends are tried, and they are chained in the
            // order of their numbers. With ends 1 and 4 and nodes 2 and 3 in the strip, the
            // elements are 1-2, 2-3 and 3-4; with none in the strip there is one element from end
            // to end.
            for (int32_t m = s + 1; m < e; ++m) {
                if (inPolygon(strip, {hundredths(n.xNode[m]), hundredths(n.yNode[m])})) {
                    out.elements.emplace_back(previous, m);
                    previous = m;
                }
            }
            out.elements.emplace_back(previous, e);
        }
        girders.push_back(std::move(out));
        run.poll();
    }
    for (const auto& g : rows) {
        checkGroup(g.group);
        // Both ends are checked against the grid here, which also keeps every point between them
        // in range for the loop below. An element is made only where two neighbouring points both
        // have marker 1, so a girder is interrupted where it crosses an opening or leaves the
        // slab.
        Girder out{{g.group, n.gridNodeChecked(g.from, g.line, path), n.gridNodeChecked(g.to, g.line, path)}, {}};
        for (int32_t j = std::min(g.from, g.to); j < std::max(g.from, g.to); ++j)
            if (n.point(j, g.line) == 1 && n.point(j + 1, g.line) == 1)
                out.elements.emplace_back(n.node(j, g.line), n.node(j + 1, g.line));
        girders.push_back(std::move(out));
        run.poll();
    }
    // The same as for the rows with the indexes exchanged: the line is now j, and from and to
    // count along i.
    for (const auto& g : columns) {
        checkGroup(g.group);
        Girder out{{g.group, n.gridNodeChecked(g.line, g.from, path), n.gridNodeChecked(g.line, g.to, path)}, {}};
        for (int32_t i = std::min(g.from, g.to); i < std::max(g.from, g.to); ++i)
            if (n.point(g.line, i) == 1 && n.point(g.line, i + 1) == 1)
                out.elements.emplace_back(n.node(g.line, i), n.node(g.line, i + 1));
        girders.push_back(std::move(out));
        run.poll();
    }

    // A girder given twice, or an element that two girders share, would add its
    // stiffness twice: each is kept once.
    std::set<std::tuple<int32_t, int32_t, int32_t>> seenGirders;
    // The key has no group, unlike that of the girders. If girder 1-3 of group 1 comes before
    // girder 2-4 of group 2, the first takes elements 1-2 and 2-3, and the second is left with
    // 3-4. The first in the order node girders, rows, columns wins.
    std::set<std::pair<int32_t, int32_t>> seenElements;
    BeamElementFileData derived;
    int droppedGirders = 0, droppedElements = 0;
    for (const auto& g : girders) {
        const auto [lo, hi] = std::minmax(g.record.nodeStart, g.record.nodeEnd);
        // The ends are ordered, so 3-1 repeats 1-3 if the group is the same. With another group it
        // stays as a girder of its own.
        if (!seenGirders.insert({g.record.type, lo, hi}).second) {
            ++droppedGirders;
            continue;
        }
        beams.beams.push_back(g.record);
        int32_t count = 0;
        for (const auto& [a, b] : g.elements) {
            if (!seenElements.insert(std::minmax(a, b)).second) {
                ++droppedElements;
                continue;
            }
            // Groups are numbered from 1, hence the - 1; checkGroup has already made sure that the
            // index is valid.
            derived.elements.push_back({a, b, beams.groups[g.record.type - 1].Weight, g.record.type});
            ++count;
        }
        // Links a girder, by its number counted from 1 in the new ".GL1", to the number of
        // elements it has there. The elements lie one after the other in girder order, so entries
        // with a count of 0 must stay in the list too.
        derived.beams.push_back({static_cast<int32_t>(beams.beams.size()), count});
    }
    derived.groups = beams.groups;
    // The weight has gone into each element above, so the groups of ".GL2" carry 0. This works on
    // a copy; the groups written to ".GL1" keep their weight.
    for (auto& g : derived.groups) g.Weight = 0;
    if (droppedGirders)
        run.note(std::string("ملف") + " '" + path + "': " + "كمرات معرفة مرتين، تم الاحتفاظ بكل منها مرة واحدة: " +
                 std::to_string(droppedGirders));
    if (droppedElements)
        run.note(std::string("ملف") + " '" + path + "': " +
                 "عناصر كمرات مشتركة بين كمرتين، تم الاحتفاظ بكل منها مرة واحدة: " + std::to_string(droppedElements));

    run.message("يتم الآن حفظ الكمرات!");
    writeBeams(run.staged().stage(path), beams);
    const std::string gl2 = run.exists(".GL2") ? run.pathOf(".GL2") : run.base() + ".GL2";
    writeBeamElements(run.staged().stage(gl2), derived);
    if (derived.elements.empty())
        plat::msgBox("الكمرات غير متاحة!", plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     "كمرات");
}

// ---------------------------------------------------------------- supports

namespace {

// Drops supports at nodes outside the net and merges several at one node into
// the first (by `merge`); both are listed in the run's notes.
template <class Record, class Merge>
std::vector<Record> cleanByNode(const std::vector<Record>& in, int32_t nodeCount, const std::string& path,
                                ConversionRun& run, const char* what, Merge merge) {
    // Keeps the order in which the nodes first appear. With 10 nodes and records at 3, 12 and 3,
    // the result is one record at node 3, 12 is reported as outside and 3 as merged. A negative
    // nodeCount means that no net is known, and the range test is left out.
    std::vector<Record> out;
    // Holds positions in the result rather than pointers, because the vector may move its records
    // when it grows.
    std::map<int32_t, size_t> at;
    std::vector<int32_t> outside, repeated;
    for (const Record& r : in) {
        if (nodeCount >= 0 && (r.node < 1 || r.node > nodeCount)) {
            outside.push_back(r.node);
            continue;
        }
        auto it = at.find(r.node);
        if (it != at.end()) {
            merge(out[it->second], r);
            repeated.push_back(r.node);
            continue;
        }
        at.emplace(r.node, out.size());
        out.push_back(r);
    }
    auto list = [](const std::vector<int32_t>& v) {
        std::string s;
        for (size_t k = 0; k < v.size(); ++k) s += (k ? ", " : "") + std::to_string(v[k]);
        return s;
    };
    const std::string file = std::string("ملف") + " '" + path + "': ";
    if (!outside.empty())
        run.note(file + "تم حذف " + what + " عند عقد خارج حدود شبكة العناصر المحددة (1.." +
                 std::to_string(nodeCount) + "): " + list(outside));
    if (!repeated.empty())
        run.note(file + "تم دمج " + what + " معرفة أكثر من مرة عند العقد: " + list(repeated));
    return out;
}

}  // namespace

// Spreads supports given for points, rows and columns into one record per node, checks the
// conditions, and merges records that meet at a node. A row and a column that cross therefore give
// a single support at the crossing.
void UpdateSupports(ConversionRun& run) {
    run.message("تحديث ركائز/ شروط حدية!");
    run.poll();
    const OldNet& n = run.oldNet();
    requireFile(run, ".P31");
    const std::string path = run.pathOf(".P31");
    std::vector<SupportRecord> list;
    readingOld(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        const int32_t np = checkedCount(in.inputInteger(), 4, size, path, "عدد ركائز النقاط");
        const int32_t nr = checkedCount(in.inputInteger(), 6, size, path, "عدد ركائز الصفوف");
        const int32_t nc = checkedCount(in.inputInteger(), 6, size, path, "عدد ركائز الأعمدة");
        auto conditions = [&](SupportRecord& s) {
            s.w = in.lineInput();  // the file order of today's layout
            s.thetaY = in.lineInput();
            s.thetaX = in.lineInput();
        };
        for (int32_t k = 0; k < np; ++k) {
            SupportRecord s;
            s.node = in.inputInteger();
            conditions(s);
            list.push_back(s);
            run.poll();
        }
        // The first pass reads the rows, the second the columns. The three conditions are read
        // once per line and then copied to each node from "from" to "to", both included; if "from"
        // is larger than "to", no node gets a support.
        for (int pass = 0; pass < 2; ++pass) {
            for (int32_t k = 0; k < (pass == 0 ? nr : nc); ++k) {
                const int32_t line = in.inputInteger(), from = in.inputInteger(), to = in.inputInteger();
                SupportRecord s;
                conditions(s);
                for (int32_t m = from; m <= to; ++m) {
                    s.node = pass == 0 ? n.gridNodeChecked(m, line, path) : n.gridNodeChecked(line, m, path);
                    list.push_back(s);
                }
                run.poll();
            }
        }
        return 0;
    });
    // This comes before the merging, which has to tell a free condition from a given value.
    for (SupportRecord& s : list) {
        s.columnType = 1;
        for (std::string* c : {&s.w, &s.thetaX, &s.thetaY})
            if (!normalizeSupportCondition(*c))
                damaged(path, "شرط الركيزة \"" + *c + "\" عند العقدة " + std::to_string(s.node) +
                                  " ليس F ولا عددا");
    }
    SupportFileData data;
    // Several supports at one node act together: each restraint of either is
    // kept (a free condition takes the other's; of two given values the first stays).
    data.supports = cleanByNode(list, n.nodeCount(), path, run, "ركائز/ شروط حدية",
                                [](SupportRecord& a, const SupportRecord& b) {
                                    auto isFree = [](const std::string& c) { return c.empty() || c == "F" || c == "f"; };
                                    // Example: the first support has w = 0 and thetaX = F, the
                                    // second w = 0.5 and thetaX = 0. The result is w = 0, since
                                    // the first value stays, and thetaX = 0, since the free
                                    // condition takes the other's.
                                    for (auto [to, from] : {std::pair{&a.w, &b.w}, std::pair{&a.thetaX, &b.thetaX},
                                                            std::pair{&a.thetaY, &b.thetaY}})
                                        if (isFree(*to) && !isFree(*from)) *to = *from;
                                });
    // The old layout knows no column types. One entry of zero size is written, and the records
    // above refer to it with type 1.
    data.columnTypes = {{0, 0}};
    run.message("يتم الآن حفظ ركائز/ شروط حدية!");
    writeSupports(run.staged().stage(path), SupportVariant::Slab, data);
}

// Converts the spring constants and removes those at nodes that the net does not have. It runs
// only when asked for by its own kind, not in a project conversion.
void UpdateSprings(ConversionRun& run) {
    run.message("تحديث ركائز يايات!");
    run.poll();
    requireFile(run, ".P35");
    const std::string path = run.pathOf(".P35");
    std::vector<SpringRecord> list;
    readingOld(path, [&] {
        plat::TextFileReader in(path);
        const int32_t count = checkedCount(in.inputInteger(), 4, fileSizeOf(path), path, "عدد ركائز الياي");
        for (int32_t k = 0; k < count; ++k) {
            SpringRecord s;
            s.columnType = 1;
            s.node = in.inputInteger();
            s.vertical = in.inputSingle();
            s.rotationX = in.inputSingle();
            s.rotationY = in.inputSingle();
            list.push_back(s);
            run.poll();
        }
        return 0;
    });
    // The net the springs belong to: today's net when it exists, else the old one.
    int32_t nodeCount = -1;
    if (run.exists(".PL6")) {
        nodeCount = static_cast<int32_t>(readFeNet(run.pathOf(".PL6")).nodes.size());
    } else if (run.exists(".PL2")) {
        nodeCount = run.oldNet().nodeCount();
    }
    SpringFileData data;
    // Two springs at one node act side by side: their constants add up.
    data.springs = cleanByNode(list, nodeCount, path, run, "ركائز يايات", [](SpringRecord& a, const SpringRecord& b) {
        a.vertical += b.vertical;
        a.rotationX += b.rotationX;
        a.rotationY += b.rotationY;
    });
    data.columnTypes = {{0, 0}};
    run.message("يتم الآن حفظ ركائز يايات!");
    writeSprings(run.staged().stage(path), SupportVariant::Slab, data);
}

// ---------------------------------------------------------------- slab properties

void UpdateSlabProperties(ConversionRun& run) {
    run.message("تحديث خصائص البلاطة!");
    run.poll();
    const OldNet& n = run.oldNet();
    requireFile(run, ".P21");
    const std::string path = run.pathOf(".P21");
    if (hasMarker(path, 3, kSlabPropertiesMarkerRecord)) return;  // already of this version
    SlabPropertiesData d;
    // A rectangle of the grid and the element group in it; the four limits are grid point numbers,
    // not cells.
    struct Zone {
        int16_t group, j1, j2, i1, i2;
    };
    std::vector<Zone> zones;
    int32_t g = 0;
    readingOld(path, [&] {
        plat::RandomFile f(path, plat::RandomFile::Mode::Read);
        f.setStrict(true);
        d.SlabUnitWeight = f.getSingle(1);
        g = f.getInteger(2);
        int32_t e = f.getInteger(3);
        if (g < 0) damaged(path, "عدد مجموعات العناصر سالب");
        d.Xo = f.getSingle(4);
        d.yo = f.getSingle(5);
        d.Beta = f.getSingle(6);
        d.FoundationLevel = f.getSingle(7);
        d.StrTypeOfFoundationDepth = f.getString(8);
        d.depth = f.getSingle(9);
        checkRecordCount(g, 3, 9, f.recordCount(), path, "عدد مجموعات العناصر");
        for (int32_t k = 0; k < g; ++k) {
            // The fixed values take records 1 to 9, and each group three more: group k = 1 starts
            // at record 13.
            const int64_t r = 10 + 3 * int64_t(k);
            d.groups.push_back({f.getSingle(r), f.getSingle(r + 1), f.getSingle(r + 2)});
        }
        if (g <= 1) e = g == 1 ? 1 : e;
        // Zones matter only with more than one group. With a single group, each element keeps
        // group 1 from the assignment below.
        if (g > 1) {
            if (e < 0) damaged(path, "عدد المناطق سالب");
            // Between groups and zones the old file has one record per element, which is passed
            // over. With g = 2 and 4 elements, the groups take records 10 to 15, the skipped ones
            // 16 to 19, and the first zone starts at 10 + 6 + 4 = 20. A net that does not belong
            // to this file would shift this position.
            const int64_t first = 10 + 3 * int64_t(g) + n.ne;
            checkRecordCount(e, 5, first - 1, f.recordCount(), path, "عدد المناطق");
            for (int32_t k = 0; k < e; ++k) {
                const int64_t r = first + 5 * int64_t(k);
                zones.push_back({f.getInteger(r), f.getInteger(r + 1), f.getInteger(r + 2), f.getInteger(r + 3),
                                 f.getInteger(r + 4)});
            }
        }
        return 0;
    });
    if (g == 0) {
        // The old file holds no group values: one group of a 0.5 thick concrete
        // slab, to be checked by the user.
        d.groups = {{0.5f, 2.1e7f, 0.2f}};
        run.note(std::string("ملف") + " '" + path + "': " +
                 "لا توجد مجموعات عناصر في الملف، تم إنشاء مجموعة واحدة (السمك 0.5، معامل المرونة 2.1e7، "
                 "نسبة بواسون 0.2)، راجع قيمها.");
    }
    for (Zone& z : zones) {
        // Group 0 in a zone is taken as group 1; other values outside the range are refused.
        if (z.group == 0) z.group = 1;
        if (z.group < 0 || z.group > g)
            damaged(path, "منطقة مجموعة العناصر " + std::to_string(z.group) + " خارج المدى 1.." + std::to_string(g));
    }
    d.elementGroup.assign(n.ne, 1);
    int32_t element = 0;
    for (int32_t i = 1; i <= n.ny; ++i) {
        for (int32_t j = 1; j <= n.nx; ++j) {
            if (!n.cellIsElement(j, i)) continue;
            // Cell j lies between grid points j and j + 1, and both must be within the zone: j1 =
            // 2 and j2 = 4 cover the cells 2 and 3. The zones are tried in file order without
            // stopping, so where two overlap the later one counts.
            for (const Zone& z : zones)
                if (z.j1 <= j && j + 1 <= z.j2 && z.i1 <= i && i + 1 <= z.i2) d.elementGroup[element] = z.group;
            // Counts only cells that are elements, so it stays below n.ne and matches the element
            // order written by UpdateFENet.
            ++element;
            run.poll();
        }
    }
    run.message("يتم الآن حفظ خصائص البلاطة!");
    // Here the temporary file starts as a copy of the old one, which the other conversions do not
    // ask for.
    writeSlabProperties(run.staged().stage(path, true), d);
}

// ---------------------------------------------------------------- slab loads

void UpdateLoads(ConversionRun& run) {
    run.message("تحديث معطيات الأحمال!");
    run.poll();
    requireFile(run, ".PC1");
    const std::string path = run.pathOf(".PC1");
    if (hasMarker(path, 3, kSlabLoadsMarkerRecord)) return;  // already of this version
    SlabLoads loads;
    readingOld(path, [&] {
        plat::RandomFile f(path, plat::RandomFile::Mode::Read);
        f.setStrict(true);
        int32_t c[5];
        for (int k = 0; k < 5; ++k) {
            c[k] = f.getInteger(k + 1);
            if (c[k] < 0) damaged(path, "عدد الأحمال في السجل " + std::to_string(k + 1) + " سالب");
        }
        // The five counts are followed by 5 records for each line load and distributed load and 3
        // for each point load and moment. Counts of 2, 1, 4, 0 and 0 need 5 + 10 + 5 + 12 = 32
        // records. Checking this first means that the loops below stay within the file.
        const int64_t need = 5 + 5 * int64_t(c[0]) + 5 * int64_t(c[1]) + 3 * (int64_t(c[2]) + c[3] + c[4]);
        if (need > f.recordCount()) damaged(path, "الأعداد تحتاج سجلات أكثر مما في الملف");
        // Records past the old loads: a file of another layout (today's with
        // its marker lost), not an old one.
        if (!emptyFrom(path, need * f.recordLength()))
            damaged(path, "الملف يحمل أكثر من الأحمال القديمة التي تذكرها أعداده");
        // The counts take records 1 to 5. From here r moves on by one with each value, so the
        // reads must keep this order.
        int64_t r = 6;
        for (int32_t k = 0; k < c[0]; ++k) {
            LineLoad l;
            // The old layout has one value per line load, which becomes the value at both ends.
            // The coordinates follow as Y1, X1, X2, Y2, not in pairs.
            l.StartValue = l.EndValue = f.getSingle(r++);
            l.Y1 = f.getSingle(r++);
            l.X1 = f.getSingle(r++);
            l.X2 = f.getSingle(r++);
            l.Y2 = f.getSingle(r++);
            loads.LineLoads.push_back(l);
            run.poll();
        }
        for (int32_t k = 0; k < c[1]; ++k) {
            DistLoad q;
            q.P = f.getSingle(r++);
            q.Y1 = f.getSingle(r++);
            q.X1 = f.getSingle(r++);
            q.X2 = f.getSingle(r++);
            q.Y2 = f.getSingle(r++);
            loads.DistLoads.push_back(q);
            run.poll();
        }
        for (int32_t k = 0; k < c[2]; ++k) {
            PointLoad p;
            p.ColumnTypeNo = 1;
            p.P = f.getSingle(r++);
            p.X = f.getSingle(r++);
            p.Y = f.getSingle(r++);
            loads.PointLoads.push_back(p);
            run.poll();
        }
        // The moments about the two axes follow each other with the same record layout; c[3]
        // counts the first set and c[4] the second.
        for (int dir = 0; dir < 2; ++dir) {
            for (int32_t k = 0; k < c[3 + dir]; ++k) {
                PointMoment m;
                m.M = f.getSingle(r++);
                m.X = f.getSingle(r++);
                m.Y = f.getSingle(r++);
                (dir == 0 ? loads.MomentsX : loads.MomentsY).push_back(m);
                run.poll();
            }
        }
        return 0;
    });
    loads.ColumnTypes = {{0, 0}};
    loads.BlnDistributingColumnLoad = false;
    loads.MaxPolygonPoints = 0;
    run.message("يتم الآن حفظ معطيات الأحمال!");
    writeSlabLoads(run.staged().stage(path), loads);
}

// ---------------------------------------------------------------- soil

void UpdateSoilData(ConversionRun& run) {
    run.message("تحديث معطيات التربة");
    run.poll();
    requireFile(run, ".BAU");
    const std::string path = run.pathOf(".BAU");
    // Today's reader brings an old layout to version 9 (with the flexibility
    // coefficient option 2, as every reader of the file expects).
    const BoringFileContent content = readingOld(path, [&] { return readBoringFile(path); });
    // A file that is already in the new layout is read but not staged, so commit neither replaces
    // it nor makes a copy of it.
    if (!content.ConvertedFromOldVersion) return;
    run.message("يتم الآن حفظ معطيات التربة");
    writeBoringFile(run.staged().stage(path), content.Data);
}

// ---------------------------------------------------------------- run

namespace {

// In a whole-project run a data file that the project does not have is
// listed and passed over; the others must convert.
void optionalStep(ConversionRun& run, const std::vector<std::string>& needs, void (*step)(ConversionRun&)) {
    for (const std::string& ext : needs) {
        if (!run.exists(ext)) {
            run.note(std::string("ملف") + " '" + run.base() + ext + "' غير موجود!");
            return;
        }
    }
    // A text file of this version is not converted again.
    const std::string& own = needs.back();
    // The files named here are left out because they are not text files with the marker in the
    // first line to be tested, or their step decides for itself: ".P21" and ".PC1" look for the
    // marker in their own record, and ".BAU" relies on its reader.
    if (own != ".PL2" && own != ".PC1" && own != ".P21" && own != ".BAU" && hasMarker(run.pathOf(own), 1, 1)) return;
    step(run);
}

// A project runs the steps in a fixed order with the header first; a single kind calls its
// converter directly, so there a missing file is an error and not a note.
void runConverters(int32_t kind, ConversionRun& run) {
    switch (kind) {
    case BasDataVersion::ConvertProject: {
        UpdateMethod(run);
        const MethodHeaderData& h = run.header;
        optionalStep(run, {".PL2"}, UpdateFENet);
        // A flag of 2 switches the step off. The file is then not looked for, and no note about it
        // appears.
        if (h.flags[FlagSlabWithGirders] != 2) optionalStep(run, {".PL2", ".GL1"}, UpdateGirders);
        if (h.flags[FlagSupportsBoundaryConditions] != 2) optionalStep(run, {".PL2", ".P31"}, UpdateSupports);
        if (h.MethodNo != 16) optionalStep(run, {".PL2", ".P21"}, UpdateSlabProperties);
        optionalStep(run, {".PC1"}, UpdateLoads);
        if (h.MethodNo != 15 && h.MethodNo != 16) optionalStep(run, {".BAU"}, UpdateSoilData);
        break;
    }
    case BasDataVersion::ConvertOldNet: UpdateFENet(run); break;
    case BasDataVersion::ConvertGirders: UpdateGirders(run); break;
    case BasDataVersion::ConvertSlabProperties: UpdateSlabProperties(run); break;
    case BasDataVersion::ConvertSupports: UpdateSupports(run); break;
    case BasDataVersion::ConvertSpringSupports: UpdateSprings(run); break;
    case BasDataVersion::ConvertSlabLoads: UpdateLoads(run); break;
    case BasDataVersion::ConvertSoil: UpdateSoilData(run); break;
    default: break;
    }
}

}  // namespace

// Runs one kind of conversion for the project with this base name. It returns false for an unknown
// kind or when the user cancels, with the project files unchanged in both cases. Errors in a file
// are not caught here but pass to the caller.
bool RunConversion(int32_t kind, const std::string& base) {
    if (kind < 0 || kind >= BasDataVersion::kConversionKindCount) return false;
    ConversionRun run(base);
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    try {
        runConverters(kind, run);
        // The last chance to cancel: once commit has started, the replacement is no longer
        // interrupted by the user.
        run.poll();
        // The files are converted in place: every original stays beside its new file.
        for (const std::string& copy : run.staged().commit(true))
            run.note(std::string("تم الاحتفاظ بالملف الأصلي في") + " '" + copy + "'");
    } catch (const ConversionCancelled&) {
        return false;
    }
    if (!run.notes().empty()) {
        std::string text;
        for (const auto& note : run.notes()) text += note + "\r\n";
        plat::msgBox(text, plat::vbInformation, std::string("VORNA-") + "إصدار 9");
    }
    return true;
}

// Tries the conversion without committing it, and returns the error that it would meet, or nothing
// if the files can be converted. "checked" is the file being opened, which the message has to
// name.
std::optional<plat::VbError> OldLayoutProblem(int32_t kind, const std::string& base, const std::string& checked) {
    // Today's net and no older one beside a header without its marker: a damaged header.
    ConversionRun run(base, true);
    if (kind == BasDataVersion::ConvertProject && run.exists(".PL6") && !run.exists(".PL2"))
        return plat::VbError(plat::kErrDamagedFile,
                             std::string("الملف لا يبدأ بسطر الإصدار 9، وشبكة مشروعه من هذا الإصدار: ") +
                                 "الملف تالف وليس ملفا من إصدار سابق",
                             checked);
    // The global solving state is put back at the end, so that a mere check leaves it as it was.
    const int32_t exitState = VORNAClass::Exitcontrol.value();
    std::optional<plat::VbError> problem;
    try {
        runConverters(kind, run);
    } catch (const plat::VbError& e) {
        // If the file that is missing is not the checked one, the user would be told about an old
        // file they may not know of. The error is therefore replaced by one that names the checked
        // file and calls it damaged. Other errors are returned as they are.
        if (e.number() == plat::kErrFileNotFound && e.path() != checked)
            problem = plat::VbError(plat::kErrDamagedFile,
                                    std::string("الملف لا يحمل علامة الإصدار 9، وملف الإصدار السابق ") +
                                        "الذي يحتاجه تحويله غير موجود",
                                    checked);
        else
            problem = e;
    } catch (const ConversionCancelled&) {
    } catch (const std::bad_alloc&) {
        // Running out of memory while building the data is put down to the content of the file and
        // reported as damage.
        problem = plat::VbError(plat::kErrDamagedFile, "الملف الأقدم تالف", checked);
    }
    VORNAClass::Exitcontrol = exitState;
    return problem;
}

// Registers a converter for each kind and the check for old layouts with the version test. The
// lambdas turn an error into a report and false, so no VbError from a conversion reaches the code
// that opens the file.
void InstallConverters() {
    for (int32_t kind = 0; kind < BasDataVersion::kConversionKindCount; ++kind)
        BasDataVersion::SetConverter(kind, [kind](const std::string& base) {
            try {
                return RunConversion(kind, base);
            } catch (const plat::VbError& e) {
                // The report names the old file at fault, not the one being opened.
                const std::string opened = ClsKalder::Prod;
                // The error handler is called while Prod holds the path of the file at fault, and
                // the previous value is restored right after it. An error without a path leaves
                // the opened file's name in place.
                if (!e.path().empty()) ClsKalder::Prod = e.path();
                ClsKalder::KalderErrorHandling(e);
                ClsKalder::Prod = opened;
                return false;
            }
        });
    BasDataVersion::SetOldLayoutCheck([](int32_t kind, const std::string& base, const std::string& checked) {
        return OldLayoutProblem(kind, base, checked);
    });
}

// Installs the converters first, so that the version check can call on them if the file turns out
// to be an old one. Installing them again simply sets the same functions once more.
DataFileCheck CheckSpringSupportsFile(const std::string& path) {
    InstallConverters();
    // the version check answers True when the file cannot be used
    const bool notUsable = BasDataVersion::CheckDataVersion(path, 1, 1, {});
    return notUsable ? DataFileCheck::NotUsable : DataFileCheck::Ready;
}

}  // namespace kalfiles::convert
