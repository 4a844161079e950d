#include "solver/soilkernel/flexibility_matrix.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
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

// Row i of a block, slot its place in the block (0 for the first row).
using RowWork = std::function<void(KernelCursor&, int32_t i, int32_t slot)>;
using BlockEnd = std::function<void(int32_t first, int32_t last)>;  // on the thread of the block's rows
using Poll = std::function<bool(int32_t)>;  // rows done -> stop

constexpr int32_t kRowBlock = 64;  // rows per block at most
constexpr int32_t kTileRows = 8;   // rows collected before they are added to the matrices

int threadCount(const SoilKernelState& s) {
    if (s.ThreadCount > 0) return s.ThreadCount;
    const unsigned h = std::thread::hardware_concurrency();
    return h == 0 ? 1 : static_cast<int>(h);
}

// Runs work for the rows 1..n in blocks, each row with a fresh copy of base.
// true when poll asked to stop. An error of any row is thrown here after every
// worker has ended.
int32_t rowsPerBlock(int threads, int32_t n) {
    threads = std::max(1, std::min<int>(threads, n));
    return std::max<int32_t>(1, std::min<int32_t>(kRowBlock, n / (8 * threads)));
}

bool runRows(const KernelCursor& base, int threads, int32_t n, const RowWork& work, const Poll& poll,
             const BlockEnd& end = {}) {
    if (n < 1) return false;
    const int32_t block = rowsPerBlock(threads, n);
    threads = std::max(1, std::min<int>(threads, n));
    const int32_t blocks = (n + block - 1) / block;
    auto runBlock = [&](int32_t bk) {
        const int32_t first = bk * block + 1, last = std::min(n, first + block - 1);
        for (int32_t i = first; i <= last; ++i) {
            KernelCursor c = base;
            work(c, i, i - first);
        }
        if (end) end(first, last);
        return last - first + 1;
    };
    if (threads == 1) {
        int32_t done = 0;
        for (int32_t bk = 0; bk < blocks; ++bk) {
            done += runBlock(bk);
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
            while (!stop.load()) {
                const int32_t bk = next.fetch_add(1);
                if (bk >= blocks) break;
                int32_t rows = 0;
                try {
                    rows = runBlock(bk);
                } catch (...) {
                    std::lock_guard<std::mutex> lock(m);
                    if (!error) error = std::current_exception();
                    stop = true;
                }
                std::lock_guard<std::mutex> lock(m);
                done += rows;
                cv.notify_one();
            }
            std::lock_guard<std::mutex> lock(m);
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
    if (error) std::rethrow_exception(error);
    return stopped;
}

void requireSize(const Eigen::MatrixXd& C, int32_t rows, int32_t cols, const char* name) {
    if (C.rows() <= rows || C.cols() <= cols)
        throw plat::VbError(plat::kErrSubscriptOutOfRange,
                            std::string(name) + " is smaller than the point sets of the influence computation");
}

bool writesSubArea(const SoilKernelState& s) {
    const SlabOptions& o = slabOptions();
    return o.LayeredSoilModel && o.MethodNo != 9 && s.BoringMethod != 2;
}

[[noreturn]] void readFailed() {
    if (solver::exitState() == SolvingState::ExitWithoutSaving)
        throw plat::VbError(plat::kErrInvalidCall, "soil settlements: calculation stopped while reading", solver::prod());
    throw plat::VbError(plat::kErrFileNotFound, "soil settlements: input file missing", solver::prod());
}

}  // namespace

int AddSelfInfluence() {
    SoilKernelState& s = soilKernelState();
    prepareKernelGeometry(s);
    if (s.NPoints > s.W1.ubound() || s.NPoints > s.W2.ubound())
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "W1/W2 smaller than the evaluation points");
    const double factor = s.InfluenceFactor;
    const bool subArea = writesSubArea(s);
    SoilKernelState* writable = &s;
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
    s.IPoint = std::max<int32_t>(s.NPoints, 0) + 1;
    return 0;
}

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
    const uint64_t loop = ++loops;
    auto memo = [&]() -> CoefficientMemo& {
        thread_local CoefficientMemo m;
        m.reset(&s, loop);
        return m;
    };
    auto flush = [&](int32_t first, int32_t last) {  // the tile's rows first..last
        const Tile& t = tile();
        for (int32_t j = 1; j <= nAreas; ++j) {
            const size_t column = rows * static_cast<size_t>(j - 1);
            for (int32_t i = first; i <= last; ++i) {
                const size_t at = column + static_cast<size_t>(i - first);
                if (!t.set[at]) continue;
                writable->C1(i, j) += t.c1[at];
                writable->C2(i, j) += t.c2[at];
            }
        }
    };
    const auto tileRows = static_cast<int32_t>(rows);
    const bool stopped = runRows(
        base, threadCount(s), s.NPoints,
        [&](KernelCursor& c, int32_t i, int32_t slot) {
            Tile& t = tile();
            const size_t size = rows * static_cast<size_t>(nAreas);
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
            for (int32_t j = 1; j <= nAreas; ++j) {
                const size_t at = row + rows * static_cast<size_t>(j - 1);
                t.set[at] = 0;
                c.IArea = j;
                c.XArea = s.XAreas(j);
                c.YArea = s.YAreas(j);
                c.AreaLevel = s.AreaLevels(j);
                const double dx = c.XArea - c.XPoint, dy = c.YArea - c.YPoint;
                if (std::sqrt(dx * dx + dy * dy) > s.LimitDistance) continue;
                double c1 = 0, c2 = 0;
                NodalAreaCoefficient(s, c, c1, c2);
                t.c1[at] = factor * c1;
                t.c2[at] = factor * c2;
                t.set[at] = 1;
            }
            if (subArea && c.PointBoring > 0 && i <= s.SubArea.ubound()) writable->SubArea(i) = c.PointBoring;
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
    tile() = Tile{};  // the calling thread's, when it ran rows itself
    memo() = CoefficientMemo{};
    if (stopped) return -1;
    if (s.ProgressMode == 1 && form) form->progressBarValue(s.NPoints);
    s.IPoint = std::max<int32_t>(s.NPoints, 0) + 1;
    s.IArea = std::max<int32_t>(s.NAreas, 0) + 1;
    return 0;
}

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
            throw plat::VbError(plat::kErrDamagedFile, "nodal areas do not fit the net",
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
    if (static_cast<int64_t>(q.size()) < static_cast<int64_t>(s.Nk) + 1)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "fewer contact pressures than nodes");

    vorna::FEM_Class fem;
    fem.SetFoundationLevel(s.Nk, s.NE, s.I_ElementType, s.I_Corner, s.TF, s.Tk, s.Ngs, s.MGRU, s.pt, s.TFV);

    double xmax = s.Nk > 0 ? s.XGriD(1) : 0, ymax = s.Nk > 0 ? s.YGriD(1) : 0;
    for (int32_t i = 2; i <= s.Nk; ++i) {
        xmax = std::max(xmax, s.XGriD(i));
        ymax = std::max(ymax, s.YGriD(i));
    }
    s.XSym = xmax;
    s.YSym = ymax;
    const int sym = o.ISymtery;
    if (sym == 2 || sym == 4 || sym == 5) ymax *= 2;
    if (sym == 3 || sym == 4 || sym == 6) xmax *= 2;
    s.HalfDiagonal = std::sqrt(xmax * xmax + ymax * ymax) / 2;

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
        if (s.MeanContactPressure * s.P(i) <= relief) relief = 0;
        s.FOverburden(i) = relief;
        s.FNet(i) = q[static_cast<size_t>(i)] * s.P(i) - relief;
    }
    s.LevelDifference = 0;
    SetNodeInfluencePoints();
    s.KernelComponent = 13;
    AddSelfInfluence();
    if (static_cast<int64_t>(w.size()) < static_cast<int64_t>(s.Nk) + 1) w.resize(static_cast<size_t>(s.Nk) + 1, 0.0);
    for (int32_t i = 1; i <= s.Nk; ++i) w[static_cast<size_t>(i)] = s.W1(i);
    return 0;
}

}  // namespace BasFlexibilityMatrix
