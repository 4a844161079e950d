/*
 * Renumbers the nodes of a finite element net so that neighbouring nodes get close numbers, and
 * moves per-node values between the two numberings, in memory and in files. OptimizeBandWidth
 * checks the net, tries a breadth-first numbering from the nodes on one or more threads, and
 * applies the winner to the elements and to NodeOrder. That order then drives the permutations,
 * which the node vector readers run after reading and the writers before writing, so the files
 * stay in the editor's numbering. Vectors and tables are used from index 1, with position 0 as a
 * spare. The single-file functions share data file channel 1, and the result writers also report
 * to the result guard.
 */
#include "solver/core/node_order.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <type_traits>

#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/worker_count.h"
#include "files/matrix/matrix_files.h"
#include "solver/core/solver_services.h"
#include "solver/core/result_guard.h"
#include "solver/core/solver_state.h"

namespace BasBW_Optimization {
namespace {

using Neighbours = std::vector<std::vector<int32_t>>;

// Everything after this check indexes tables by corner numbers without testing them again, so it
// has to run before the neighbour lists are built. It throws at the first fault and changes
// nothing.
void checkNet(int32_t Nk, int32_t NE, const std::vector<std::vector<int32_t>>& I_Corner,
              const std::vector<int32_t>& I_ElementType) {
    if (Nk < 0 || NE < 0) throw plat::VbError(plat::kErrDamagedFile, "عدد العقد أو العناصر سالب");
    // Row 0 is unused, so NE = 10 needs at least 11 rows; a table of exactly NE rows is refused.
    if (static_cast<int64_t>(I_Corner.size()) <= NE || static_cast<int64_t>(I_ElementType.size()) <= NE)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "جدول العناصر أقصر من عدد العناصر");
    for (int32_t e = 1; e <= NE; ++e) {
        const int32_t corners = I_ElementType[e];
        // The row's length is tested only after the corner count is known to be 3 or 4. With
        // column 0 unused, a triangle needs at least 4 entries and a quadrilateral 5.
        if ((corners != 3 && corners != 4) || static_cast<int32_t>(I_Corner[e].size()) <= corners)
            throw plat::VbError(plat::kErrDamagedFile,
                                "العنصر " + std::to_string(e) + " ليس له عدد أركان صالح");
        for (int32_t c = 1; c <= corners; ++c) {
            const int32_t node = I_Corner[e][c];
            if (node < 1 || node > Nk)
                throw plat::VbError(plat::kErrDamagedFile, "العنصر " + std::to_string(e) + " له ركن عند العقدة " +
                                                               std::to_string(node) + " خارج الشبكة");
        }
    }
}

// Neighbours are the nodes joined by an element side; the two diagonals of a quadrilateral do not
// count. For corners 1, 2, 3, 4 node 1 gets 4 and then 2, node 2 gets 1 and then 3. The order in
// which they are found is kept, because the breadth-first numbering follows it and another order
// could give another result. Corner numbers must have passed checkNet.
Neighbours neighbourLists(int32_t Nk, int32_t NE, const std::vector<std::vector<int32_t>>& I_Corner,
                          const std::vector<int32_t>& I_ElementType) {
    Neighbours list(static_cast<size_t>(Nk) + 1);
    for (int32_t e = 1; e <= NE; ++e) {
        const int32_t corners = I_ElementType[e];
        for (int32_t c = 1; c <= corners; ++c) {
            const int32_t b = I_Corner[e][c];
            const int32_t prev = I_Corner[e][c == 1 ? corners : c - 1];
            const int32_t next = I_Corner[e][c == corners ? 1 : c + 1];
            std::vector<int32_t>& l = list[b];
            // Two elements sharing a side both name its end nodes, so a neighbour already listed
            // from an earlier element is not added again.
            const bool hasPrev = std::find(l.begin(), l.end(), prev) != l.end();
            const bool hasNext = std::find(l.begin(), l.end(), next) != l.end();
            if (!hasPrev) l.push_back(prev);
            if (!hasNext) l.push_back(next);
        }
    }
    return list;
}

}  // namespace

// Walks round each element and closes the ring from the last corner to the first. Corners 5, 9, 6
// give differences 4, 3 and 1, so the band is 4. Without elements it is 0. The tables are not
// checked here, so they must already hold NE + 1 rows and valid corner counts.
int32_t SideBand(int32_t NE, const std::vector<std::vector<int32_t>>& I_Corner,
                 const std::vector<int32_t>& I_ElementType) {
    int32_t band = 0;
    for (int32_t e = 1; e <= NE; ++e) {
        const int32_t corners = I_ElementType[e];
        for (int32_t c = 1; c <= corners; ++c) {
            const int32_t next = I_Corner[e][c == corners ? 1 : c + 1];
            band = std::max(band, std::abs(I_Corner[e][c] - next));
        }
    }
    return band;
}

std::string nodeOfNoElementText(int32_t node) {
    return "العقدة " + std::to_string(node) + " لا تنتمي إلى أي عنصر: الشبكة معيبة";
}

// Works in four stages: check the net and list the neighbours, measure the present band, try the
// starts in parallel while remembering only the best band and its start, then rebuild that one
// numbering and apply it. The trials store no numbering, which keeps the shared state down to one
// 64-bit word.
bool OptimizeBandWidth(int32_t Nk, int32_t NE, std::vector<std::vector<int32_t>>& I_Corner,
                       const std::vector<int32_t>& I_ElementType, std::vector<int32_t>& NodeOrder, int workers) {
    // The identity order is ready before anything can fail or return early, so a false result
    // needs no further work on it. A negative Nk is raised to 0 here, since the cast would
    // otherwise ask for a huge vector before checkNet could refuse it.
    NodeOrder.assign(static_cast<size_t>(std::max(Nk, 0)) + 1, 0);
    for (int32_t n = 1; n <= Nk; ++n) NodeOrder[n] = n;
    checkNet(Nk, NE, I_Corner, I_ElementType);

    const Neighbours nb = neighbourLists(Nk, NE, I_Corner, I_ElementType);
    // A node without neighbours could never be reached from another start, so no trial would
    // number the whole net; it is reported by its number instead.
    for (int32_t n = 1; n <= Nk; ++n)
        if (nb[n].empty())
            throw plat::VbError(plat::kErrDamagedFile,
                                nodeOfNoElementText(n));

    // The neighbour lists in one array, in their order: the numbering depends on it.
    std::vector<int32_t> first(static_cast<size_t>(Nk) + 2, 0), adjacent;
    // The neighbours of node n lie at first[n] up to, but not including, first[n + 1]. The extra
    // entry at Nk + 1 closes the list of the last node, so no special case is needed for it.
    for (int32_t n = 1; n <= Nk; ++n) {
        first[n] = static_cast<int32_t>(adjacent.size());
        adjacent.insert(adjacent.end(), nb[n].begin(), nb[n].end());
    }
    first[static_cast<size_t>(Nk) + 1] = static_cast<int32_t>(adjacent.size());

    // The band of the numbering as it came in. It is the mark to beat: startBand keeps it to tell
    // at the end whether any start did better.
    int32_t bestBand = 0;
    for (int32_t i = 1; i <= Nk; ++i)
        for (int32_t k : nb[i]) bestBand = std::max(bestBand, std::abs(i - k));
    const int32_t startBand = bestBand;

    // Breadth-first numbering from every node; the first start (in node order) of
    // the smallest band below the present one is kept. A start's numbering does
    // not depend on the others, so the starts are tried in any order on several
    // threads against the best band and start found so far (band << 32 | start):
    // a start before the best one has to beat its band, one after it to go below
    // it. A trial is given up as soon as a side reaches that limit.
    std::atomic<uint64_t> found{static_cast<uint64_t>(bestBand) << 32};
    // Returns the band at which a trial is given up. With band 7 from start 40 found so far, start
    // 12 gets limit 8 and may still tie with 7, while start 50 gets limit 7 and needs 6 or less.
    // Start 0 means nothing is found yet, so the incoming band has to be beaten outright. The
    // limit for a given start never rises as better results arrive, so a value read late only
    // costs extra work and never drops a winner.
    const auto limitFor = [&found](int32_t s) {
        const uint64_t f = found.load(std::memory_order_relaxed);
        const auto band = static_cast<int32_t>(f >> 32), start = static_cast<int32_t>(f & 0xFFFFFFFFu);
        return start != 0 && s < start ? band + 1 : band;
    };
    // Nets of at most eight neighbours a node (all usual ones) get the lists in
    // rows of a fixed width, filled up with node 0, which counts as numbered.
    int32_t maxDegree = 0;
    for (int32_t n = 1; n <= Nk; ++n) maxDegree = std::max(maxDegree, first[n + 1] - first[n]);
    // Width 0 selects the general path over the packed lists, for nets where some node has more
    // than eight neighbours; rows then stays empty.
    const int32_t width = maxDegree <= 4 ? 4 : maxDegree <= 8 ? 8 : 0;
    std::vector<int32_t> rows;
    if (width > 0) {
        // The row of node n starts at n * width. With width 4, node 3 with neighbours 2 and 7
        // fills positions 12 to 15 with 2, 7, 0, 0.
        rows.assign((static_cast<size_t>(Nk) + 1) * static_cast<size_t>(width), 0);
        for (int32_t n = 1; n <= Nk; ++n)
            std::copy(adjacent.begin() + first[n], adjacent.begin() + first[n + 1],
                      rows.begin() + static_cast<ptrdiff_t>(n) * width);
    }
    // A node is numbered in a trial when its mark is the trial's stamp (no clearing
    // between trials). Its band is the largest distance from a node to the last
    // one it numbered; the distance grows within a node, so it is checked after
    // each node.
    const auto trial = [&]<int32_t W>(std::integral_constant<int32_t, W>, int32_t s, uint32_t stamp,
                                       std::vector<uint32_t>& mark, std::vector<int32_t>& queue) {
        // Returns the band of the numbering from s, or -1 when it is given up or cannot cover the
        // net. mark and queue belong to the calling thread alone, and stamp must differ from the
        // earlier ones used with the same mark.
        int32_t limit = limitFor(s);
        // The neighbours of the start get 2..degree + 1: a band of at least the degree.
        if (Nk > 1 && first[s + 1] - first[s] >= limit) return -1;
        uint32_t* const m = mark.data();
        int32_t* const q = queue.data();
        // Marks the filler node 0 as already numbered, so the padding in the fixed-width rows is
        // skipped by the same test as visited nodes.
        m[0] = stamp;
        q[1] = s;
        m[s] = stamp;
        int32_t j = 1;
        int32_t trialBand = 0;
        // q[p] is the node with new number p, and j is the highest number given so far. The loop
        // may stop once j reaches Nk: the remaining nodes number nobody, and with j fixed the
        // distance j - p only shrinks.
        for (int32_t p = 1; j < Nk; ++p) {
            if (p > j) return -1;  // the net falls apart: never all nodes from this start
            // The shared limit is read again every 64 nodes, which spares an atomic load per node
            // and still ends hopeless trials soon.
            if ((p & 63) == 0) limit = limitFor(s);  // other starts may have lowered it
            const int32_t h = q[p];
            if constexpr (W > 0) {
                const int32_t* const row = rows.data() + static_cast<size_t>(h) * W;
                for (int32_t a = 0; a < W; ++a) {
                    const int32_t k = row[a];
                    if (m[k] == stamp) continue;
                    m[k] = stamp;
                    q[++j] = k;
                }
            } else {
                for (int32_t a = first[h], e = first[h + 1]; a < e; ++a) {
                    const int32_t k = adjacent[static_cast<size_t>(a)];
                    if (m[k] == stamp) continue;
                    m[k] = stamp;
                    q[++j] = k;
                }
            }
            // After node p has been handled, all its neighbours have numbers up to j, so j - p
            // bounds its distance to the later ones. If it numbered nobody, j is unchanged and the
            // value is smaller than the one before, so the maximum stays exact. With p = 3 and j =
            // 8 the distance is 5.
            const int32_t L = j - p;
            if (L >= limit) return -1;
            trialBand = std::max(trialBand, L);
        }
        return Nk <= 1 ? -1 : trialBand;
    };
    // Records a finished trial if it has a smaller band, or the same band from an earlier start.
    // The limit may have moved since the trial read it, so the comparison is made again here. When
    // another thread changes the word first, or the weak exchange fails for no reason, f is
    // reloaded and the test repeated. The final result is therefore the same for every thread
    // count and timing.
    const auto keep = [&found](int32_t s, int32_t band) {
        const uint64_t mine = static_cast<uint64_t>(band) << 32 | static_cast<uint32_t>(s);
        uint64_t f = found.load();
        for (;;) {
            const auto fBand = static_cast<int32_t>(f >> 32), fStart = static_cast<int32_t>(f & 0xFFFFFFFFu);
            if (!(band < fBand || (band == fBand && fStart != 0 && s < fStart))) return;
            if (found.compare_exchange_weak(f, mine)) return;
        }
    };

    // A requested count is cut to the number of nodes but stays at least 1. Without a request,
    // nets under 2000 nodes run on the calling thread alone.
    const int threads = workers > 0 ? std::min(workers, std::max(Nk, 1)) : Nk < 2000 ? 1 : solver::workerCount();
    // Each thread has its own mark and queue, allocated before the threads start. Marks begin at 0
    // and stamps at 1, so a fresh mark never looks like a numbered node.
    std::vector<std::vector<uint32_t>> marks(static_cast<size_t>(threads));
    std::vector<std::vector<int32_t>> queues(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        marks[static_cast<size_t>(t)].assign(static_cast<size_t>(Nk) + 1, 0);
        queues[static_cast<size_t>(t)].assign(static_cast<size_t>(Nk) + 2, 0);
    }
    constexpr int32_t kStartsPerTake = 8;
    std::atomic<int32_t> nextStart{1};
    const auto work = [&]<int32_t W>(std::integral_constant<int32_t, W> w, int t) {
        std::vector<uint32_t>& mark = marks[static_cast<size_t>(t)];
        std::vector<int32_t>& queue = queues[static_cast<size_t>(t)];
        uint32_t stamp = 0;  // one per start: at most Nk < 2^32
        // Each turn takes eight consecutive starts, so the shared counter is touched less often.
        // With Nk = 20 the turns are 1 to 8, 9 to 16 and 17 to 24, the last one stopping at 20.
        for (int32_t s0; (s0 = nextStart.fetch_add(kStartsPerTake)) <= Nk;)
            for (int32_t s = s0; s < s0 + kStartsPerTake && s <= Nk; ++s) {
                const int32_t band = trial(w, s, ++stamp, mark, queue);
                if (band >= 0) keep(s, band);
            }
    };
    // Turns the width found at run time into a template constant, so the inner loop of a trial has
    // a fixed length. The packed lists are the fallback.
    const auto run = [&](int t) {
        if (width == 4)
            work(std::integral_constant<int32_t, 4>{}, t);
        else if (width == 8)
            work(std::integral_constant<int32_t, 8>{}, t);
        else
            work(std::integral_constant<int32_t, 0>{}, t);
    };
    if (threads == 1) {
        run(0);
    } else {
        // The calling thread works as number 0 beside the pool. All threads must be joined before
        // found is read, and before the local vectors they refer to go away.
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(run, t);
        run(0);
        for (std::thread& t : pool) t.join();
    }
    bestBand = static_cast<int32_t>(found.load() >> 32);
    const auto bestStart = static_cast<int32_t>(found.load() & 0xFFFFFFFFu);
    std::vector<int32_t> best(static_cast<size_t>(Nk) + 1, 0);
    // Only the winning start was stored, so its numbering is produced again from the same
    // neighbour order. Here best[k] == 0 means not yet numbered, and the position in the queue is
    // the new number.
    if (bestStart > 0) {  // the kept numbering once more, in full
        std::vector<int32_t>& queue = queues[0];
        queue[1] = bestStart;
        best[bestStart] = 1;
        int32_t j = 1;
        for (int32_t p = 1; p <= j && j < Nk; ++p)
            for (int32_t a = first[queue[p]], e = first[queue[p] + 1]; a < e; ++a) {
                const int32_t k = adjacent[static_cast<size_t>(a)];
                if (best[k] == 0) {
                    queue[++j] = k;
                    best[k] = j;
                }
            }
    }

    // An accepted start must lie below the incoming band, so an equal band means none was
    // accepted. The corners are still untouched and NodeOrder is still the identity. A net in
    // separate parts also ends here, as no trial covers it.
    if (bestBand == startBand) return false;
    for (int32_t n = 1; n <= Nk; ++n) NodeOrder[n] = best[n];
    // The corners are replaced one by one through the complete order. NodeOrder is indexed by the
    // old number, so each corner may be mapped only once.
    for (int32_t e = 1; e <= NE; ++e)
        for (int32_t c = 1; c <= I_ElementType[e]; ++c) I_Corner[e][c] = NodeOrder[I_Corner[e][c]];
    return true;
}

namespace {
// An entry of 0 is allowed and means the spare position; negative entries and those beyond the
// vector are refused. Both permutation directions call this before changing the vector.
void checkOrder(int32_t n, size_t size, const std::vector<int32_t>& order) {
    if (n < 0 || static_cast<size_t>(n) >= size || static_cast<size_t>(n) >= order.size())
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "ترتيب العقد أو المتجه أقصر من عدد العقد");
    for (int32_t i = 1; i <= n; ++i)
        if (order[i] < 0 || static_cast<size_t>(order[i]) >= size)
            throw plat::VbError(plat::kErrSubscriptOutOfRange,
                                "ترتيب العقدة " + std::to_string(i) + " خارج الشبكة");
}

// Moves the value of old node i to position order[i]: with order[3] = 7 the value of node 3 ends
// at 7. A second vector is needed because the moves overlap. The spare position is copied back as
// well, so a value sent to 0 is there when ToOriginalOrder looks for it.
template <typename T>
void permuteToSolver(int32_t n, std::vector<T>& v, const std::vector<int32_t>& order) {
    checkOrder(n, v.size(), order);
    std::vector<T> w(v.size());
    for (int32_t i = 1; i <= n; ++i) w[order[i]] = v[i];
    for (int32_t i = 1; i <= n; ++i) v[i] = w[i];
    v[0] = w[0];
}
}  // namespace

void ToSolverOrder(int32_t n, std::vector<double>& v, const std::vector<int32_t>& NodeOrder) {
    permuteToSolver(n, v, NodeOrder);
}

// The inverse of ToSolverOrder: with NodeOrder[3] = 7 position 3 takes its value from 7. Position
// 0 is read for entries of 0 but is itself left as it was.
void ToOriginalOrder(int32_t n, std::vector<double>& v, const std::vector<int32_t>& NodeOrder) {
    checkOrder(n, v.size(), NodeOrder);
    std::vector<double> w(v.size());
    for (int32_t i = 1; i <= n; ++i) w[i] = v[NodeOrder[i]];
    for (int32_t i = 1; i <= n; ++i) v[i] = w[i];
}

void ReorderTextVector(int32_t n, std::vector<std::string>& v, const std::vector<int32_t>& NodeOrder) {
    permuteToSolver(n, v, NodeOrder);
}

void ReorderIntegerVector(int32_t n, std::vector<int32_t>& v, const std::vector<int32_t>& NodeOrder) {
    permuteToSolver(n, v, NodeOrder);
}

// The values arrive in the editor's order and are permuted only after a successful read. On -1 the
// vector has not been brought into the solver's order and must not be used as if it had.
int ReadNodeVector(const std::string& name, int32_t n, std::vector<double>& v,
                   const std::vector<int32_t>& NodeOrder, int kind, StepContext* form) {
    v.assign(static_cast<size_t>(std::max(n, 0)) + 1, 0.0);
    int32_t count = n;
    if (GLOBAL::ReadVector(name, count, v, kind, form, false) != 0) return -1;
    ToSolverOrder(n, v, NodeOrder);
    return 0;
}

// The permutation is done in place, so writing the same vector again with the same order would
// permute it a second time. A caller that goes on computing with it has to call ToSolverOrder
// first.
void WriteNodeVector(const std::string& name, int32_t n, std::vector<double>& v,
                     const std::vector<int32_t>& NodeOrder) {
    ToOriginalOrder(n, v, NodeOrder);
    GLOBAL::WriteVector(name, n, v, false);
}

void WriteResultNodeVector(const std::string& name, int32_t n, std::vector<double>& v,
                           const std::vector<int32_t>& NodeOrder) {
    ToOriginalOrder(n, v, NodeOrder);
    const std::string path = solverProject().DataDir + name;
    solver::setProd(path);
    // Noted before the file is opened, so a write that breaks off halfway already counts as an
    // unchecked result for resultsToDiscard.
    solver::noteResultWritten();
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, 0, nullptr);
    plat::TextFileWriter& out = GLOBAL::dataFile(1).out();
    for (int32_t i = 1; i <= n; ++i) out.writeSingle(static_cast<float>(v.at(static_cast<size_t>(i)))).endLine();
    GLOBAL::CloseDataFile(1);
}

namespace {
// All vectors are permuted before the first write, so the callback only reads them. A vector
// listed twice would be permuted twice. Only the first path is passed to setProd, for the whole
// group.
void writeNodeFiles(const std::vector<NodeVectorFile>& files, int32_t n, const std::vector<int32_t>& NodeOrder,
                    bool singles) {
    if (files.empty()) return;
    std::vector<std::string> paths;
    for (const NodeVectorFile& f : files) {
        ToOriginalOrder(n, *f.values, NodeOrder);
        paths.push_back(solverProject().DataDir + f.name);
    }
    solver::setProd(paths.front());
    solver::statusWait(FileOpenMode::OutputMode);
    plat::writeTextFiles(paths, [&](size_t i, plat::TextFileWriter& out) {
        const std::vector<double>& v = *files[i].values;
        if (!singles) return matrixfiles::writeVector(out, v, n, false);
        for (int32_t k = 1; k <= n; ++k) out.writeSingle(static_cast<float>(v.at(static_cast<size_t>(k)))).endLine();
    });
    solver::statusClear();
}
}  // namespace

void WriteNodeVectors(const std::vector<NodeVectorFile>& files, int32_t n, const std::vector<int32_t>& NodeOrder) {
    writeNodeFiles(files, n, NodeOrder, false);
}

void WriteResultNodeVectors(const std::vector<NodeVectorFile>& files, int32_t n,
                            const std::vector<int32_t>& NodeOrder) {
    // An empty list writes nothing, so it must not mark the command as having unchecked results.
    if (!files.empty()) solver::noteResultWritten();
    writeNodeFiles(files, n, NodeOrder, true);
}

int ReadIntegerVector(const std::string& name, int32_t n, std::vector<int32_t>& v, int kind,
                      StepContext* form) {
    // Tested before the cast, which would turn a negative count into a huge vector size.
    if (n < 0) throw plat::VbError(plat::kErrDamagedFile, "عدد العقد سالب في الملف '" + name + "'");
    v.assign(static_cast<size_t>(n) + 1, 0);
    const std::string path = solverProject().DataDir + name;
    solver::setProd(path);
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kind, form) != 0) return -1;
    plat::TextFileReader& in = GLOBAL::dataFile(1).in();
    for (int32_t i = 1; i <= n; ++i) v[i] = in.inputLong();
    GLOBAL::CloseDataFile(1);
    // A node order names each of the n nodes once.
    std::vector<int32_t> at(static_cast<size_t>(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t k = v[static_cast<size_t>(i)];
        if (k < 1 || k > n)
            throw plat::VbError(plat::kErrDamagedFile,
                                "ترتيب العقد تالف: السطر " + std::to_string(i) + " يحمل العقدة " + std::to_string(k) +
                                    "، والشبكة عقدها من 1 إلى " + std::to_string(n),
                                path);
        if (at[static_cast<size_t>(k)] != 0)
            throw plat::VbError(plat::kErrDamagedFile,
                                "ترتيب العقد تالف: العقدة " + std::to_string(k) + " في السطرين " +
                                    std::to_string(at[static_cast<size_t>(k)]) + " و" + std::to_string(i),
                                path);
        at[static_cast<size_t>(k)] = i;
    }
    return GLOBAL::stopAnswer(form);
}

// Position 0 is not written, so line i of the file belongs to node i, as ReadIntegerVector
// expects.
void WriteIntegerVector(const std::string& name, int32_t n, const std::vector<int32_t>& v) {
    const std::string path = solverProject().DataDir + name;
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, 0, nullptr);
    plat::TextFileWriter& out = GLOBAL::dataFile(1).out();
    for (int32_t i = 1; i <= n; ++i) out.writeLong(v.at(i)).endLine();
    GLOBAL::CloseDataFile(1);
}

}  // namespace BasBW_Optimization
