// The band solver split over several threads against the one-thread solve and
// a closed-form case.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/fem/band_kernel.h"
#include "analysis/fem/fem_class.h"

using namespace vorna;

namespace {

using Body = std::function<void(int)>;

// The hook's contract: body(i) for every i, the first exception passed on.
// Body 0 on the calling thread, every other one on a thread of its own.
void allAtOnce(int count, const Body& body) {
    std::exception_ptr error;
    std::mutex guard;
    auto run = [&](int i) {
        try {
            body(i);
        } catch (...) {
            std::lock_guard<std::mutex> lock(guard);
            if (!error) error = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    for (int i = 1; i < count; ++i) pool.emplace_back(run, i);
    run(0);
    for (std::thread& t : pool) t.join();
    if (error) std::rethrow_exception(error);
}

// Two threads taking the bodies in turn (fewer threads than bodies).
void twoThreads(int count, const Body& body) {
    std::atomic<int> next{0};
    std::exception_ptr error;
    std::mutex guard;
    auto run = [&] {
        for (int i; (i = next++) < count;) {
            try {
                body(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(guard);
                if (!error) error = std::current_exception();
            }
        }
    };
    std::thread other(run);
    run();
    other.join();
    if (error) std::rethrow_exception(error);
}

// One body after the other on the calling thread.
void oneByOne(int count, const Body& body) {
    for (int i = 0; i < count; ++i) body(i);
}

struct Banded {
    int n, nb;
    Matrix A;
    Vector Q;
};

// A slab strip on springs: K = B^T B + ks I, where every row of B (nb random
// terms on consecutive unknowns) sums to zero, so that K 1 = ks 1. Under the
// uniform load p every unknown is then p / ks. With `chain` > 0 the unknowns
// chain .. chain + 2 are left to a free chain of two unit springs alone
// (K = [1 -1 0; -1 2 -1; 0 -1 1], pivots 1, 1 and exactly 0).
Banded springStrip(int n, int nb, double ks, double p, unsigned seed, int chain = 0) {
    Banded s{n, nb, Matrix(n + nb, nb), Vector(n + nb)};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const int h = nb - 1;
    auto inChain = [&](int i) { return chain > 0 && i >= chain && i <= chain + 2; };
    std::vector<double> row(static_cast<size_t>(h) + 1);
    for (int r = 1; r + h <= n; ++r) {
        if (chain > 0 && r <= chain + 2 && r + h >= chain) continue;
        double sum = 0.0;
        for (int t = 0; t < h; ++t) sum += row[static_cast<size_t>(t)] = u(rng);
        row[static_cast<size_t>(h)] = -sum;
        for (int a = 0; a <= h; ++a)
            for (int b = a; b <= h; ++b) s.A(r + a, b - a + 1) += row[static_cast<size_t>(a)] * row[static_cast<size_t>(b)];
    }
    for (int i = 1; i <= n; ++i) {
        if (!inChain(i)) s.A(i, 1) += ks;
        s.Q(i) = p;
    }
    if (chain > 0) {
        s.A(chain, 1) = 1; s.A(chain, 2) = -1;
        s.A(chain + 1, 1) = 2; s.A(chain + 1, 2) = -1;
        s.A(chain + 2, 1) = 1;
    }
    return s;
}

// Solves a copy; true when the hook ran.
bool solve(Banded& s, void (*runner)(int, const Body&)) {
    FEM_Class fem;
    fem.hooks().progress = {};
    fem.hooks().cancelRequested = {};
    bool used = false;
    if (runner)
        fem.hooks().parallelFor = [&](int count, const Body& body) {
            used = true;
            runner(count, body);
        };
    EXPECT_FALSE(fem.SolveMatrix(s.nb, s.n, s.A, s.Q));
    return used;
}

std::string mechanismText(Banded s, void (*runner)(int, const Body&)) {
    try {
        solve(s, runner);
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrDivisionByZero);
        return e.detail();
    }
    return "no error";
}

}  // namespace

TEST(BandSolverSplit, SameFactorsAndSolutionAsOneThreadAndTheSpringDeflection) {
    struct Case {
        int n, nb;
        bool splits;
    };
    const Case cases[] = {{3000, 95, false}, {383, 96, false}, {384, 96, true}, {1000, 150, true},
                          {2000, 130, true}, {1301, 309, true}};
    const double ks = 2.5, p = 10.0;
    unsigned seed = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(bandSolveSplits(c.n, c.nb), c.splits) << c.n << " " << c.nb;
        const Banded input = springStrip(c.n, c.nb, ks, p, seed++);
        Banded one = input, split = input, pair = input, serial = input;
        solve(one, nullptr);
        EXPECT_EQ(solve(split, allAtOnce), c.splits);
        solve(pair, twoThreads);
        solve(serial, oneByOne);
        double worst = 0.0;
        for (int i = 1; i <= c.n; ++i) worst = std::max(worst, std::fabs(one.Q(i) - p / ks));
        // Residual of the rounding in forming K (terms of size nb) and in its factors.
        EXPECT_LT(worst, 1e-9 * p / ks) << c.n << " " << c.nb;
        for (const Banded* b : {&split, &pair, &serial}) {
            int differ = 0;
            for (int i = 1; i <= c.n; ++i) {
                differ += b->Q(i) != one.Q(i);
                for (int k = 1; k <= c.nb; ++k) differ += b->A(i, k) != one.A(i, k);
            }
            EXPECT_EQ(differ, 0) << c.n << " " << c.nb;
        }
    }
}

TEST(BandSolverSplit, MechanismGivesTheSameErrorAsOneThread) {
    // A free chain in the middle: its last pivot is exactly 0 while the tasks of
    // later blocks are under way. Without any springs K = B^T B is singular
    // too, found where rounding leaves a pivot below the mechanism share.
    struct Case {
        int n, nb, chain;
        double ks;
    };
    for (const Case c : {Case{1500, 120, 700, 3.0}, Case{900, 200, 400, 1.0}, Case{800, 120, 0, 0.0}}) {
        const Banded s = springStrip(c.n, c.nb, c.ks, 1.0, 7, c.chain);
        ASSERT_TRUE(bandSolveSplits(c.n, c.nb));
        const std::string one = mechanismText(s, nullptr);
        if (c.chain > 0)
            EXPECT_EQ(one, "نظام المعادلات منفرد: المعادلة " + std::to_string(c.chain + 2) + " لم تبق لها جساءة (آلية)");
        else
            EXPECT_EQ(one.rfind("نظام المعادلات منفرد: المعادلة ", 0), 0u) << one;
        for (auto runner : {allAtOnce, twoThreads, oneByOne}) EXPECT_EQ(mechanismText(s, runner), one);
    }
}

TEST(BandSolverSplit, ProgressAndCancelStayOnTheCallingThread) {
    Banded s = springStrip(1200, 100, 1.0, 1.0, 3);
    FEM_Class fem;
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> values;
    bool elsewhere = false;
    int asked = 0;
    fem.hooks().progress = [&](int v, int, const std::string&, const std::string&) {
        elsewhere |= std::this_thread::get_id() != caller;
        values.push_back(v);
    };
    fem.hooks().cancelRequested = [&] {
        elsewhere |= std::this_thread::get_id() != caller;
        return ++asked == 5;
    };
    fem.hooks().parallelFor = allAtOnce;
    EXPECT_TRUE(fem.SolveMatrix(100, 1200, s.A, s.Q, true));
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(asked, 5);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), 1);

    Banded t = springStrip(1200, 100, 1.0, 1.0, 3);
    values.clear();
    asked = -1000000;
    EXPECT_FALSE(fem.SolveMatrix(100, 1200, t.A, t.Q, true));
    EXPECT_EQ(values.back(), 1200);
    EXPECT_FALSE(elsewhere);
}
