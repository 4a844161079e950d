// The loop over pieces on the workers: every piece once, the same bits as the
// loop on one thread, the first error passed on once with no piece left
// running, loops inside pieces, many short loops in a row and loops from
// several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "solver/matrices/parallel_for.h"

namespace {

using matrices::parallelFor;

// A sum whose last bits depend on the order of its terms: 1/k for k = 1..n
// from the largest term down.
double harmonic(int n) {
    double s = 0;
    for (int k = 1; k <= n; ++k) s += 1.0 / k;
    return s;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ParallelFor, EveryPieceOnceWithTheBitsOfOneThread) {
    for (const int count : {0, 1, 2, 3, 15, 16, 17, 100, 1001}) {
        std::vector<double> serial(static_cast<size_t>(count)), parallel(serial.size(), -1.0);
        for (int i = 0; i < count; ++i) serial[static_cast<size_t>(i)] = harmonic(1000 + 37 * i);
        std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
        parallelFor(count, [&](int i) {
            runs[static_cast<size_t>(i)].fetch_add(1);
            parallel[static_cast<size_t>(i)] = harmonic(1000 + 37 * i);
        });
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 1) << count << " pieces, piece " << i;
            EXPECT_TRUE(sameBits(serial[static_cast<size_t>(i)], parallel[static_cast<size_t>(i)]))
                << count << " pieces, piece " << i;
        }
        // The harmonic number against ln n + Euler's constant + 1/(2n) - 1/(12n^2).
        if (count > 0) {
            const double n = 1000;
            EXPECT_NEAR(parallel[0], std::log(n) + 0.5772156649015329 + 1 / (2 * n) - 1 / (12 * n * n), 1e-12);
        }
    }
}

TEST(ParallelFor, NegativeCountRunsNothing) {
    int runs = 0;
    parallelFor(-3, [&](int) { ++runs; });
    EXPECT_EQ(runs, 0);
}

TEST(ParallelFor, FirstPieceOnTheCallingThread) {
    // Progress and cancel are the calling thread's: it takes part in every loop.
    const std::thread::id caller = std::this_thread::get_id();
    for (int round = 0; round < 200; ++round) {
        std::thread::id first;
        parallelFor(matrices::workerCount() * 2, [&](int i) {
            if (i == 0) first = std::this_thread::get_id();
        });
        ASSERT_EQ(first, caller) << "round " << round;
    }
}

TEST(ParallelFor, ErrorsOfSeveralPiecesReachTheCallerOnce) {
    for (int round = 0; round < 50; ++round) {
        std::atomic<int> running{0}, thrown{0};
        const int count = 4 * matrices::workerCount() + 3;
        int caught = 0;
        std::string what;
        try {
            parallelFor(count, [&](int i) {
                running.fetch_add(1);
                // Long enough that the other threads are inside pieces when one throws.
                volatile double s = harmonic(20000);
                (void)s;
                running.fetch_sub(1);
                if (i % 2 == 1) {
                    thrown.fetch_add(1);
                    throw std::runtime_error("piece " + std::to_string(i));
                }
            });
        } catch (const std::runtime_error& e) {
            ++caught;
            what = e.what();
        }
        ASSERT_EQ(caught, 1) << "round " << round;
        EXPECT_EQ(what.rfind("piece ", 0), 0u) << what;
        EXPECT_GE(thrown.load(), 1);
        EXPECT_EQ(running.load(), 0) << "a piece still running after the loop ended";
    }
    // The workers serve the next loop as before.
    std::vector<int> v(1000, 0);
    parallelFor(1000, [&](int i) { v[static_cast<size_t>(i)] = i * i; });
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(v[static_cast<size_t>(i)], i * i);
}

TEST(ParallelFor, AnErrorStopsThePiecesNotYetBegun) {
    std::atomic<int> begun{0};
    const int count = 100000;
    EXPECT_THROW(parallelFor(count,
                             [&](int i) {
                                 begun.fetch_add(1);
                                 if (i == 0) throw std::logic_error("first");
                                 volatile double s = harmonic(2000);
                                 (void)s;
                             }),
                 std::logic_error);
    EXPECT_LT(begun.load(), count);
}

TEST(ParallelFor, LoopsInsidePiecesRunWithoutDeadlock) {
    const int outer = 3 * matrices::workerCount(), inner = 257;
    std::vector<int64_t> sums(static_cast<size_t>(outer), 0);
    parallelFor(outer, [&](int o) {
        std::vector<int64_t> terms(static_cast<size_t>(inner), 0);
        parallelFor(inner, [&](int i) {
            // A third level as well.
            std::atomic<int64_t> t{0};
            parallelFor(4, [&](int k) { t.fetch_add(k == 0 ? int64_t{o} * inner + i : 0); });
            terms[static_cast<size_t>(i)] = t.load();
        });
        for (int64_t t : terms) sums[static_cast<size_t>(o)] += t;
    });
    // sum over i of (o * inner + i) = o inner^2 + inner (inner - 1) / 2.
    for (int o = 0; o < outer; ++o)
        EXPECT_EQ(sums[static_cast<size_t>(o)], int64_t{o} * inner * inner + int64_t{inner} * (inner - 1) / 2) << o;
}

TEST(ParallelFor, AnErrorInsideAnInnerLoopReachesTheOuterCaller) {
    EXPECT_THROW(parallelFor(8,
                             [&](int o) {
                                 parallelFor(8, [&](int i) {
                                     if (o == 5 && i == 3) throw std::out_of_range("inner");
                                 });
                             }),
                 std::out_of_range);
}

TEST(ParallelFor, ManyShortLoopsInARow) {
    const int workers = matrices::workerCount();
    std::vector<int64_t> slot(static_cast<size_t>(2 * workers + 1), 0);
    for (int round = 0; round < 20000; ++round) {
        const int count = 2 + round % (2 * workers);
        parallelFor(count, [&](int i) { slot[static_cast<size_t>(i)] += round; });
    }
    // Piece i ran in every round whose count exceeds i: count = 2 + round mod 2W.
    for (int i = 0; i < 2 * workers + 1; ++i) {
        int64_t expected = 0;
        for (int round = 0; round < 20000; ++round)
            if (2 + round % (2 * workers) > i) expected += round;
        EXPECT_EQ(slot[static_cast<size_t>(i)], expected) << "piece " << i;
    }
}

TEST(ParallelFor, LoopsFromSeveralThreadsAtOnce) {
    constexpr int kThreads = 4, kRounds = 300, kCount = 64;
    std::vector<int64_t> totals(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                std::vector<int64_t> v(kCount, 0);
                parallelFor(kCount, [&](int i) { v[static_cast<size_t>(i)] = int64_t{t} * 1000 + i; });
                for (int64_t x : v) totals[static_cast<size_t>(t)] += x;
            }
        });
    for (std::thread& th : threads) th.join();
    // Each round: sum of t 1000 + i over i < 64 = 64000 t + 2016.
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(totals[static_cast<size_t>(t)], kRounds * (64000 * int64_t{t} + 2016));
}

}  // namespace
