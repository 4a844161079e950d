/*
 * Computes how the loads on nodal areas act on the calculation points, and adds the results to the
 * shared SoilKernelState: a point's own area goes to the vectors W1 and W2, every point and area
 * pair within the limit distance to the matrices C1 and C2. Both loops hand their rows to runRows,
 * which shares them out among threads; each row works on its own KernelCursor and writes only its
 * own elements, so the results need no lock. The assembly routine reads a slab's data, prepares
 * that state step by step and then runs the self influence alone, returning W1 to its caller.
 */
#include "solver/soilkernel/flexibility_matrix.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "analysis/fem/fem_class.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/soilkernel/soil_kernel.h"

namespace BasFlexibilityMatrix {

namespace {

constexpr int32_t kRowBlock = 64;  // rows per block at most
constexpr int32_t kTileRows = 8;   // rows collected before they are added to the matrices

// A positive setting wins. The library may report 0 when it cannot tell the number of hardware
// threads, and one thread is used then.
int threadCount(const SoilKernelState& s) {
    if (s.ThreadCount > 0) return s.ThreadCount;
    const unsigned h = std::thread::hardware_concurrency();
    return h == 0 ? 1 : static_cast<int>(h);
}

// Runs work for the rows 1..n in blocks, each row with a fresh copy of base.
// true when poll asked to stop. An error of any row is thrown here after every
// worker has ended.
int32_t rowsPerBlock(int threads, int32_t n) {
    // The threads are limited to the number of rows, and each gets about eight blocks, so that
    // slow rows even out. For n = 1000 and 4 threads a block has 1000 / 32 = 31 rows; for n = 20
    // the division gives 0 and a block is one row.
    threads = std::max(1, std::min<int>(threads, n));
    return std::max<int32_t>(1, std::min<int32_t>(kRowBlock, n / (8 * threads)));
}

// work(cursor, i, slot): row i of a block, slot its place in the block (0 for
// the first row); end(first, last) on the thread of the block's rows after
// them; poll(rows done) -> stop.
struct NoBlockEnd {
    void operator()(int32_t, int32_t) const {}
};

// The work and end callbacks run at the same time on several threads and may write only what
// belongs to their rows. The poll callback runs on the calling thread alone, so it may touch the
// user interface.
template <class Work, class Poll, class BlockEnd = NoBlockEnd>
bool runRows(const KernelCursor& base, int threads, int32_t n, const Work& work, const Poll& poll,
             const BlockEnd& end = {}) {
    if (n < 1) return false;
    const int32_t block = rowsPerBlock(threads, n);
    threads = std::max(1, std::min<int>(threads, n));
    // Rounded up, so the last block may be short: 1000 rows in blocks of 31 make 33 blocks, the
    // last with 8 rows.
    const int32_t blocks = (n + block - 1) / block;
    auto runBlock = [&](int32_t bk) {
        const int32_t first = bk * block + 1, last = std::min(n, first + block - 1);
        for (int32_t i = first; i <= last; ++i) {
            KernelCursor c = base;
            work(c, i, i - first);
        }
        // Called before the block is counted as done, so the number given to poll covers only rows
        // whose results are already stored.
        end(first, last);
        return last - first + 1;
    };
    if (threads == 1) {
        int32_t done = 0;
        for (int32_t bk = 0; bk < blocks; ++bk) {
            done += runBlock(bk);
            // After the last block poll is not asked any more: a run that has finished cannot be
            // reported as stopped.
            if (done < n && poll(done)) return true;
        }
        return false;
    }

    std::atomic<int32_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex m;
    std::condition_variable cv;
    int32_t done = 0;
    int finished = 0;
    std::exception_ptr error;
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // The stop flag is looked at between blocks only. A block that has begun is carried
            // through with its end call, unless a row throws.
            while (!stop.load()) {
                const int32_t bk = next.fetch_add(1);
                if (bk >= blocks) break;
                int32_t rows = 0;
                try {
                    rows = runBlock(bk);
                } catch (...) {
                    // An exception leaving a thread function would end the program, so it is kept
                    // for the caller. Only the first one is kept, and the other workers stop after
                    // their current block.
                    std::lock_guard<std::mutex> lock(m);
                    if (!error) error = std::current_exception();
                    stop = true;
                }
                std::lock_guard<std::mutex> lock(m);
                done += rows;
                cv.notify_one();
            }
            std::lock_guard<std::mutex> lock(m);
            // Counted under the lock that guards the wait condition, also when the worker ended
            // early; the calling thread leaves its loop only when all workers are counted here.
            ++finished;
            cv.notify_one();
        });

    bool stopped = false;
    int32_t reported = 0;
    for (;;) {
        int32_t now;
        bool allEnded;
        {
            std::unique_lock<std::mutex> lock(m);
            // Wakes when rows were added or all workers have ended. The values are copied under
            // the lock, and poll is called after its release, so that a slow poll does not hold up
            // the workers.
            cv.wait_for(lock, std::chrono::milliseconds(50), [&] { return done != reported || finished == threads; });
            now = done;
            allEnded = finished == threads;
        }
        if (allEnded) break;
        if (!stopped && now != reported) {
            reported = now;
            if (poll(now)) {
                stopped = true;
                stop = true;
            }
        }
    }
    for (std::thread& t : pool) t.join();
    // All threads are joined by now, so nothing still uses the locals they captured by reference.
    // An error takes precedence over a stop.
    if (error) std::rethrow_exception(error);
    return stopped;
}

// The kernel values of one row of the influence loop by the distance and the
// loaded level of the pair, for the pairs whose values depend on nothing else:
// a pair met again in the row takes them from here. One per thread.
class RowValues {
public:
    struct Entry {
        uint64_t r = 0, level = 0;
        double c1 = 0, c2 = 0;
        uint32_t row = 0;  // the row the entry belongs to (0: none)
    };
    // A new row of at most n pairs; the entries of earlier rows are dropped.
    void start(int32_t n) {
        // The size is a power of two and at least twice the pairs, so a mask can replace the
        // remainder and the table stays at most half full. For n = 100 it grows 64, 128, 256, and
        // the shift becomes 64 - 8 = 56, leaving the top 8 bits as the slot number.
        size_t size = 64;
        while (size < 2 * static_cast<size_t>(std::max<int32_t>(n, 0))) size *= 2;
        if (slots_.size() != size) {
            slots_.assign(size, Entry{});
            stamp_ = 0;
            shift_ = 64 - std::countr_zero(size);
        }
        // Raising the stamp makes every old entry count as empty without clearing the table. When
        // the counter wraps to 0, the mark of an empty entry, the table is really cleared, as old
        // stamps could otherwise match again.
        if (++stamp_ == 0) {
            std::fill(slots_.begin(), slots_.end(), Entry{});
            stamp_ = 1;
        }
        count_ = 0;
    }
    // The entry of the key; a new one (row set, values to fill) when it has none.
    Entry* find(uint64_t r, uint64_t level, bool& found) {
        // Needs a start before it, since the mask is made from the table size. The keys are the
        // bit patterns of the doubles, so only exactly equal values match. Collisions move on to
        // the next slot, going round at the end.
        const size_t mask = slots_.size() - 1;
        for (size_t i = static_cast<size_t>(((r ^ (level * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull) >> shift_);;
             i = (i + 1) & mask) {
            Entry& e = slots_[i];
            if (e.row != stamp_) {
                found = false;
                // At least half of the slots stay free, so the search always reaches an empty one
                // and ends. The caller must then do without an entry and compute the values.
                if (2 * (count_ + 1) > slots_.size()) return nullptr;  // full: not kept
                ++count_;
                e.r = r;
                e.level = level;
                e.row = stamp_;
                return &e;
            }
            if (e.r == r && e.level == level) {
                found = true;
                return &e;
            }
        }
    }

private:
    std::vector<Entry> slots_;
    uint32_t stamp_ = 0;
    int shift_ = 58;
    size_t count_ = 0;
};

// The matrices are indexed from 1 with row 0 and column 0 left unused, so 10 points need at least
// 11 rows.
void requireSize(const Eigen::MatrixXd& C, int32_t rows, int32_t cols, const char* name) {
    if (C.rows() <= rows || C.cols() <= cols)
        throw plat::VbError(plat::kErrSubscriptOutOfRange,
                            "مصفوفة المعاملات " + std::string(name) + " أصغر من عدد نقاط حساب التأثير");
}

bool writesSubArea(const SoilKernelState& s) {
    const SlabOptions& o = slabOptions();
    return o.LayeredSoilModel && o.MethodNo != 9 && s.BoringMethod != 2;
}

[[noreturn]] void readFailed() {
    if (solver::exitState() == SolvingState::ExitWithoutSaving)
        throw plat::VbError(plat::kErrInvalidCall, "هبوط التربة: توقف الحساب أثناء القراءة", solver::prod());
    throw plat::VbError(plat::kErrFileNotFound, "هبوط التربة: ملف المعطيات غير موجود", solver::prod());
}

}  // namespace

// Adds to W1 and W2 instead of setting them, so the caller decides what they hold beforehand.
// Point and area share one level here because a point is paired with its own nodal area.
int AddSelfInfluence() {
    SoilKernelState& s = soilKernelState();
    prepareKernelGeometry(s);
    if (s.NPoints > s.W1.ubound() || s.NPoints > s.W2.ubound())
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "متجها النتائج W1 و W2 أقصر من عدد نقاط الحساب");
    const double factor = s.InfluenceFactor;
    const bool subArea = writesSubArea(s);
    SoilKernelState* writable = &s;
    // Copies only the cursor part of the state, after the geometry has been prepared; each row
    // starts from it.
    const KernelCursor base = s;
    runRows(base, threadCount(s), s.NPoints,
            [&](KernelCursor& c, int32_t i, int32_t) {
                c.IPoint = i;
                c.XPoint = s.XPoints(i);
                c.YPoint = s.YPoints(i);
                c.PointLevel = c.AreaLevel = s.PointLevels(i);
                double c1 = 0, c2 = 0;
                NodalAreaCoefficient(s, c, c1, c2);
                writable->W1(i) += factor * c1;
                writable->W2(i) += factor * c2;
                if (subArea && c.PointBoring > 0 && i <= s.SubArea.ubound()) writable->SubArea(i) = c.PointBoring;
            },
            [](int32_t) { return false; });
    // Leaves the counter one past the last point, as a counting loop from 1 would.
    s.IPoint = std::max<int32_t>(s.NPoints, 0) + 1;
    return 0;
}

// Adds the influence of every area on every point to C1 and C2. Returns -1 when the user stops it;
// rows added until then stay in the matrices, and the counters in the state are not moved to their
// end values.
int AddMutualInfluence(StepContext* form) {
    SoilKernelState& s = soilKernelState();
    prepareKernelGeometry(s);
    requireSize(s.C1, s.NPoints, s.NAreas, "C1");
    requireSize(s.C2, s.NPoints, s.NAreas, "C2");
    const double factor = s.InfluenceFactor;
    const bool subArea = writesSubArea(s);
    SoilKernelState* writable = &s;
    const KernelCursor base = s;
    if (solver::activateDoEvents(form)) return -1;
    // Rows are collected on their thread, kTileRows at a time, and added column
    // by column: the matrices are stored by columns, and a row of them touches
    // a new page with every coefficient.
    const int32_t nAreas = std::max<int32_t>(0, s.NAreas);
    // A tile is never taller than a block. Both sizes come from rowsPerBlock with the same
    // arguments as in runRows, which keeps a tile within the rows of one thread.
    const auto rows = static_cast<size_t>(std::min(kTileRows, rowsPerBlock(threadCount(s), s.NPoints)));
    struct Tile {
        std::vector<double> c1, c2;  // (row - first row of the tile, area) at row + rows (area - 1)
        std::vector<char> set;
    };
    auto tile = [&]() -> Tile& {
        thread_local Tile t;
        return t;
    };
    // Each thread's coefficients of the pairs met so far in this loop.
    static std::atomic<uint64_t> loops{0};
    // Each call gets a number of its own, which is passed to reset along with the state so that
    // the memo can tell the loops apart.
    const uint64_t loop = ++loops;
    auto memo = [&]() -> CoefficientMemo& {
        thread_local CoefficientMemo m;
        m.reset(&s, loop);
        return m;
    };
    auto flush = [&](int32_t first, int32_t last) {  // the tile's rows first..last
        const Tile& t = tile();
        // Every column is on a page of its own: the columns some way ahead are
        // asked for while these are added.
        constexpr int32_t kAhead = 8;
        double* const c1 = writable->C1.data();
        double* const c2 = writable->C2.data();
        const auto ld1 = static_cast<size_t>(writable->C1.rows()), ld2 = static_cast<size_t>(writable->C2.rows());
        // The row number is used directly as the matrix index, since row 0 is unused. The height
        // is the distance to the last row, one less than the number of rows.
        const auto top = static_cast<size_t>(first), height = static_cast<size_t>(last - first);
        for (int32_t j = 1; j <= nAreas; ++j) {
            const auto col = static_cast<size_t>(j);
            if (j + kAhead <= nAreas) {
                // The first and last row are both requested: 8 doubles fill 64 bytes and may lie
                // across two cache lines. The check above keeps the addresses inside the matrix.
                const size_t ahead = col + kAhead;
                __builtin_prefetch(c1 + ahead * ld1 + top, 1);
                __builtin_prefetch(c1 + ahead * ld1 + top + height, 1);
                __builtin_prefetch(c2 + ahead * ld2 + top, 1);
                __builtin_prefetch(c2 + ahead * ld2 + top + height, 1);
            }
            const size_t column = rows * (col - 1);
            for (size_t k = 0; k <= height; ++k) {
                const size_t at = column + k;
                // Pairs beyond the limit distance were never computed; their place in the tile may
                // still hold values of an earlier tile.
                if (!t.set[at]) continue;
                c1[col * ld1 + top + k] += t.c1[at];
                c2[col * ld2 + top + k] += t.c2[at];
            }
        }
    };
    // Pairs of distinct nodes under point loads on a layered soil: their values
    // depend on the distance and the levels only.
    const bool byDistance = s.CijOption == 2 && slabOptions().LayeredSoilModel;
    const double coincidence = kernelGeometry(s).Net.Coincidence;
    auto rowValues = [&]() -> RowValues& {
        thread_local RowValues v;
        return v;
    };
    const auto tileRows = static_cast<int32_t>(rows);
    const bool stopped = runRows(
        base, threadCount(s), s.NPoints,
        [&](KernelCursor& c, int32_t i, int32_t slot) {
            Tile& t = tile();
            const size_t size = rows * static_cast<size_t>(nAreas);
            // The tile outlives a single row and is reused, so only a change of size allocates.
            // Old values do no harm, because the mark of each pair is cleared before it is looked
            // at.
            if (t.c1.size() != size) {
                t.c1.assign(size, 0.0);
                t.c2.assign(size, 0.0);
                t.set.assign(size, 0);
            }
            const auto row = static_cast<size_t>(slot % tileRows);
            c.Memo = &memo();
            c.IPoint = i;
            c.XPoint = s.XPoints(i);
            c.YPoint = s.YPoints(i);
            c.PointLevel = s.PointLevels(i);
            RowValues& known = rowValues();
            bool rowByDistance = byDistance;
            if (rowByDistance) known.start(nAreas);
            for (int32_t j = 1; j <= nAreas; ++j) {
                const size_t at = row + rows * static_cast<size_t>(j - 1);
                t.set[at] = 0;
                c.IArea = j;
                c.XArea = s.XAreas(j);
                c.YArea = s.YAreas(j);
                c.AreaLevel = s.AreaLevels(j);
                const double r = pairDistance(c.XPoint, c.YPoint, c.XArea, c.YArea);
                // A distance that is not a number passes this comparison; the finite check below
                // then keeps it out of the table.
                if (r > s.LimitDistance) continue;
                double c1 = 0, c2 = 0;
                // The nodal area of the point itself has values of its own.
                if (rowByDistance && std::isfinite(r) &&
                    !(std::fabs(c.XArea - c.XPoint) < coincidence && std::fabs(c.YArea - c.YPoint) < coincidence)) {
                    bool found = false;
                    RowValues::Entry* e =
                        known.find(std::bit_cast<uint64_t>(r), std::bit_cast<uint64_t>(c.AreaLevel), found);
                    if (found) {
                        c1 = e->c1;
                        c2 = e->c2;
                    } else {
                        // PairValues is compared before and after the computation. A change means
                        // the result belongs to this pair alone and must not be reused for another
                        // at the same distance. The entry just made then stays unfilled, which is
                        // harmless: the row does no more lookups, and the next start drops it.
                        const uint32_t before = c.PairValues;
                        if (!MemoNodalAreaCoefficient(s, c, r, c1, c2)) NodalAreaCoefficient(s, c, c1, c2);
                        if (c.PairValues != before)
                            rowByDistance = false;  // values of the pair alone: the row computes every pair
                        else if (e) {
                            e->c1 = c1;
                            e->c2 = c2;
                        }
                    }
                } else {
                    NodalAreaCoefficient(s, c, c1, c2);
                }
                t.c1[at] = factor * c1;
                t.c2[at] = factor * c2;
                t.set[at] = 1;
            }
            if (subArea && c.PointBoring > 0 && i <= s.SubArea.ubound()) writable->SubArea(i) = c.PointBoring;
            // Slots count from 0 in each block. A block of rows 1 to 31 with tiles of 8 is added
            // as 1 to 8, 9 to 16 and 17 to 24 here, and 25 to 31 by the end callback.
            if ((slot + 1) % tileRows == 0) flush(i - tileRows + 1, i);
        },
        [&](int32_t done) {
            if (s.ProgressMode == 1 && form) form->progressBarValue(done);
            return solver::activateDoEvents(form);
        },
        [&](int32_t first, int32_t last) {  // the rows of the block's last tile, when it is not full
            const int32_t left = (last - first + 1) % tileRows;
            if (left > 0) flush(last - left + 1, last);
        });
    // Worker threads release their storage when they end, but the calling thread lives on and
    // would keep its tile and memo.
    tile() = Tile{};  // the calling thread's, when it ran rows itself
    memo() = CoefficientMemo{};
    if (stopped) return -1;
    if (s.ProgressMode == 1 && form) form->progressBarValue(s.NPoints);
    s.IPoint = std::max<int32_t>(s.NPoints, 0) + 1;
    s.IArea = std::max<int32_t>(s.NAreas, 0) + 1;
    return 0;
}

// Reads the files of the slab, sets up the shared state and returns W1 in w, indexed from 1. No
// matrix is filled here. The net comes first, because the later files are checked or sized by its
// node count Nk.
int AssembleFlexibilityMatrix(const std::string& slab, const std::vector<double>& q, std::vector<double>& w) {
    SoilKernelState& s = soilKernelState();
    const SlabOptions& o = slabOptions();
    if (ReadOptimisedNet(slab, kNoWindow, nullptr) != 0) readFailed();
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", s.Nk, s.NodeOrder, kNoWindow, nullptr) != 0)
        readFailed();
    {
        int32_t n = 0;
        Vector1 P;
        if (GLOBAL::ReadVector(slab + ".PL4", n, P, kNoWindow, nullptr, true) != 0) readFailed();
        if (n != s.Nk)
            throw plat::VbError(plat::kErrDamagedFile, "مساحات العقد لا تطابق الشبكة",
                                solverProject().DataDir + slab + ".PL4");
        s.P.redim(s.Nk);
        for (int32_t i = 1; i <= s.Nk; ++i) s.P(i) = P[static_cast<size_t>(i)];
    }
    if (ReadSlabData(slab, kNoWindow, nullptr) != 0) readFailed();

    s.OverburdenRelief = o.LayeredSoilModel && (s.Ngs == "J" || s.TF > 0);
    Vector1 overburden(static_cast<size_t>(s.Nk) + 1, 0.0);
    if (s.OverburdenRelief) {
        int32_t n = s.Nk;
        if (GLOBAL::ReadVector(slab + ".PC4", n, overburden, kNoWindow, nullptr, false) != 0) readFailed();
    }
    if (o.MethodNo != 9) {
        if (ReadSoilData(slab, kNoWindow, nullptr) != 0) readFailed();
        if (o.BlnLimitDepth && ReadLimitDepths(slab, kNoWindow, nullptr) != 0) readFailed();
    }
    // The pressures are indexed from 1, so Nk nodes need Nk + 1 elements.
    if (static_cast<int64_t>(q.size()) < static_cast<int64_t>(s.Nk) + 1)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "عدد ضغوط التلامس أقل من عدد العقد");

    vorna::FEM_Class fem;
    fem.SetFoundationLevel(s.Nk, s.NE, s.I_ElementType, s.I_Corner, s.TF, s.Tk, s.Ngs, s.MGRU, s.pt, s.TFV);

    double xmax = s.Nk > 0 ? s.XGriD(1) : 0, ymax = s.Nk > 0 ? s.YGriD(1) : 0;
    for (int32_t i = 2; i <= s.Nk; ++i) {
        xmax = std::max(xmax, s.XGriD(i));
        ymax = std::max(ymax, s.YGriD(i));
    }
    // The symmetry axes keep the largest coordinates of the modelled part; only the local copies
    // are doubled below to get the size of the whole slab.
    s.XSym = xmax;
    s.YSym = ymax;
    const int sym = o.ISymtery;
    if (sym == 2 || sym == 4 || sym == 5) ymax *= 2;
    if (sym == 3 || sym == 4 || sym == 6) xmax *= 2;
    // For symmetry 4 with largest coordinates 3 and 4 the whole slab measures 6 by 8, its diagonal
    // is 10 and the result 5.
    s.HalfDiagonal = std::sqrt(xmax * xmax + ymax * ymax) / 2;

    // The local coordinates must be copied, and the maxima above taken, before the conversion to
    // global axes that follows.
    if (sym != 1) {
        s.XLocal = s.XGriD;
        s.YLocal = s.YGriD;
        s.XCentreLocal = s.XCentre;
        s.YCentreLocal = s.YCentre;
    }
    fem.GetGlobalNodeCoordinate(s.Nk, s.XGriD, s.YGriD, s.Beta, s.Xo, s.yo);
    fem.GetGlobalNodeCoordinate(s.NE, s.XCentre, s.YCentre, s.Beta, s.Xo, s.yo);

    s.FOverburden.redim(s.Nk);
    s.FNet.redim(s.Nk);
    s.W1.redim(s.Nk);
    s.W2.redim(s.Nk);
    for (int32_t i = 1; i <= s.Nk; ++i) {
        double relief = overburden[static_cast<size_t>(i)] * s.P(i);
        // Relief counts only where the mean contact pressure exceeds it. With area 2, overburden
        // 30 and mean pressure 50, 100 is above 60, so a contact pressure of 55 leaves a net force
        // of 110 - 60 = 50. With mean pressure 25 the relief becomes 0 and the net force is 110.
        if (s.MeanContactPressure * s.P(i) <= relief) relief = 0;
        s.FOverburden(i) = relief;
        s.FNet(i) = q[static_cast<size_t>(i)] * s.P(i) - relief;
    }
    s.LevelDifference = 0;
    SetNodeInfluencePoints();
    // AddSelfInfluence takes no arguments, so everything it depends on must be in the state before
    // the call.
    s.KernelComponent = 13;
    AddSelfInfluence();
    // The vector is only ever enlarged; a longer one keeps its size and the elements beyond Nk.
    if (static_cast<int64_t>(w.size()) < static_cast<int64_t>(s.Nk) + 1) w.resize(static_cast<size_t>(s.Nk) + 1, 0.0);
    for (int32_t i = 1; i <= s.Nk; ++i) w[static_cast<size_t>(i)] = s.W1(i);
    return 0;
}

}  // namespace BasFlexibilityMatrix
