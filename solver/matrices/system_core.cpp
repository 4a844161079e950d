#include "solver/matrices/system_core.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <map>
#include <thread>
#include <utility>

#include "analysis/fem/discrete_kirchhoff.h"
#include "analysis/fem/fem_class.h"
#include "analysis/fem/math_class.h"
#include "platform/core/vb_error.h"
#include "solver/core/background_release.h"
#include "solver/matrices/huge_pages.h"
#include "solver/matrices/lu_kernels.h"
#include "solver/matrices/parallel_for.h"

namespace matrices {

int32_t plateBandWidth(const PlateNet& net) {
    int32_t d = 0;
    for (int32_t e = 1; e <= net.NE; ++e) {
        const int32_t c = net.I_ElementType[e];
        for (int32_t a = 1; a <= c; ++a)
            for (int32_t b = a + 1; b <= c; ++b) d = std::max(d, std::abs(net.I_Corner[e][a] - net.I_Corner[e][b]));
    }
    return 3 * (d + 1);
}

void shareSpringsOutToCorners(const PlateNet& net, int32_t NV, const vorna::IntVector& KV, vorna::Vector& Fk) {
    std::vector<int32_t> corners(static_cast<size_t>(net.Nk) + 1, 0);
    for (int32_t e = 1; e <= net.NE; ++e)
        for (int32_t a = 1; a <= net.I_ElementType[e]; ++a) ++corners[static_cast<size_t>(net.I_Corner[e][a])];
    for (int32_t s = 1; s <= NV; ++s) {
        const int32_t node = KV(s);
        const int32_t c = node >= 1 && node <= net.Nk ? corners[static_cast<size_t>(node)] : 0;
        if (c == 0)
            throw plat::VbError(plat::kErrDivisionByZero,
                                "النابض " + std::to_string(s) + " يقع عند العقدة " + std::to_string(node) +
                                    " التي لا تنتمي إلى أي عنصر");
        for (int32_t k = 0; k < 3; ++k) Fk(3 * s - 2 + k) /= c;
    }
}

namespace {

// The stiffness matrix and load vector of element e, subgrade springs and spring
// supports added, as the band takes them.
void elementMatrices(const SlabAssemblyInput& in, int32_t e, vorna::FEM_Class& fem, vorna::Matrix& SK,
                     vorna::Vector& BE, vorna::Vector& XE, vorna::Vector& YE, vorna::IntVector& Node) {
    const PlateNet& net = *in.net;
    int NNode = net.I_ElementType[e];
    for (int a = 1; a <= NNode; ++a) {
        Node(a) = net.I_Corner[e][a];
        XE(a) = net.XGriD[static_cast<size_t>(Node(a))];
        YE(a) = net.YGriD[static_cast<size_t>(Node(a))];
    }
    if (in.withoutPlateStiffness) {
        fem.SetElementStiffnessMatrix(SK, 0, 0, 0, NNode, XE, YE);
    } else {
        const int32_t groups = static_cast<int32_t>(in.T.size()) - 1;
        const int32_t g = net.ElementGroup[e];
        if (g < 1 || g > groups)
            throw plat::VbError(plat::kErrSubscriptOutOfRange, "العنصر " + std::to_string(e) + " له المجموعة " +
                                                                   std::to_string(g) + " من أصل " + std::to_string(groups));
        fem.SetElementStiffnessMatrix(SK, in.E[g], in.T[g], in.nu[g], NNode, XE, YE);
    }
    fem.SetElementLoadVector(BE, in.ElementLoad.at(static_cast<size_t>(e)), NNode, XE, YE);
    if (!in.ks.empty()) {
        const double x[4] = {XE(1), XE(2), XE(3), NNode == 4 ? XE(4) : 0.0};
        const double y[4] = {YE(1), YE(2), YE(3), NNode == 4 ? YE(4) : 0.0};
        const std::array<double, 4> share =
            vorna::plateCornerShares(NNode, x, y, in.ElementArea.at(static_cast<size_t>(e)));
        for (int a = 1; a <= NNode; ++a)
            SK(3 * a - 2, 3 * a - 2) += share[static_cast<size_t>(a - 1)] * in.ks.at(static_cast<size_t>(Node(a)));
    }
    if (in.NV > 0) fem.AdditionalStiffness(3, NNode, in.NV, in.KV, in.Fk, Node, SK);
}

bool assembleInOrder(const SlabAssemblyInput& in, BandSystem& band, const ElementTick& tick) {
    const PlateNet& net = *in.net;
    vorna::FEM_Class fem;
    vorna::Matrix SK;
    vorna::Vector BE, XE(4), YE(4);
    vorna::IntVector Node(4);
    for (int32_t e = 1; e <= net.NE; ++e) {
        if (tick && tick(e)) return false;
        elementMatrices(in, e, fem, SK, BE, XE, YE, Node);
        fem.GlobalStiffnessMatrix(band.A, SK, 3, net.I_ElementType[e], Node);
        fem.GlobalLoadVector(band.Q, BE, 3, net.I_ElementType[e], Node);
    }
    return true;
}

// Adds the terms of element e (its matrices SK and BE) to the rows rowFrom..rowTo
// of the band, in the order GlobalStiffnessMatrix and GlobalLoadVector add them.
void addRows(const PlateNet& net, int32_t e, const vorna::Matrix& SK, const vorna::Vector& BE, BandSystem& band,
             int32_t rowFrom, int32_t rowTo) {
    const int NNode = net.I_ElementType[e];
    const std::array<int32_t, 5>& corner = net.I_Corner[e];
    double* A = band.A.data();
    const size_t stride = band.A.stride(), skStride = SK.stride();
    const double* sk = SK.data();
    for (int i = 1; i <= NNode; ++i) {
        const int baseI = 3 * (corner[static_cast<size_t>(i)] - 1);
        for (int j = 1; j <= 3; ++j) {
            const int r = baseI + j;
            if (r < rowFrom || r > rowTo) continue;
            double* row = A + static_cast<size_t>(r) * stride;
            const double* sr = sk + static_cast<size_t>(3 * (i - 1) + j) * skStride;
            for (int k = 1; k <= NNode; ++k) {
                const int baseK = 3 * (corner[static_cast<size_t>(k)] - 1);
                for (int l = 1; l <= 3; ++l) {
                    const int b = baseK + l - r + 1;
                    if (b > 0) row[b] += sr[3 * (k - 1) + l];
                }
            }
        }
    }
    double* Q = band.Q.data();
    const double* be = BE.data();
    for (int i = 1; i <= NNode; ++i)
        for (int k = 1; k <= 3; ++k) {
            const int r = 3 * (corner[static_cast<size_t>(i)] - 1) + k;
            if (r >= rowFrom && r <= rowTo) Q[r] += be[3 * (i - 1) + k];
        }
}

// The same on several threads, chunk by chunk of elements: the rows a chunk
// reaches are split among the threads, and each adds the terms of its rows
// element after element as assembleInOrder does (computing the matrices of the
// elements that reach them), so that every entry gets the same sums in the same
// order. The ticks and the errors come on this thread in the order of the elements.
bool assembleOnThreads(const SlabAssemblyInput& in, BandSystem& band, const ElementTick& tick, int threads) {
    const PlateNet& net = *in.net;
    constexpr int32_t kChunk = 8192;
    const int32_t N3 = band.N3, Nw = band.Nw;
    std::vector<int32_t> firstRow(static_cast<size_t>(kChunk)), lastRow(static_cast<size_t>(kChunk));
    // The first element each thread could not add, and its error.
    struct Failure {
        int32_t element = 0;
        std::exception_ptr error;
    };
    std::vector<Failure> failures(static_cast<size_t>(threads));
    vorna::FEM_Class fem;
    vorna::Matrix SK;
    vorna::Vector BE, XE(4), YE(4);
    vorna::IntVector Node(4);
    for (int32_t e0 = 1; e0 <= net.NE; e0 += kChunk) {
        const int32_t e1 = std::min(net.NE, e0 + kChunk - 1);
        int32_t limit = e1 + 1;  // the elements e0..limit - 1 are added
        bool stopped = false;
        std::exception_ptr tickError, failure;
        if (tick) {
            for (int32_t e = e0; e <= e1; ++e) {
                try {
                    stopped = tick(e);
                } catch (...) {
                    tickError = std::current_exception();
                }
                if (stopped || tickError) {
                    limit = e;
                    break;
                }
            }
        }
        // The rows of every element; one outside the band or of no usual shape
        // goes the way of assembleInOrder here, to its error if it has one.
        int32_t lo = N3 + 1, hi = 0;
        for (int32_t e = e0; e < limit; ++e) {
            const auto K = static_cast<size_t>(e - e0);
            firstRow[K] = N3 + 1;
            lastRow[K] = 0;
            const int NNode = net.I_ElementType[e];
            int32_t l = N3 + 1, h = 0;
            for (int a = 1; a <= NNode && a <= 4; ++a) {
                l = std::min(l, 3 * (net.I_Corner[e][static_cast<size_t>(a)] - 1) + 1);
                h = std::max(h, 3 * net.I_Corner[e][static_cast<size_t>(a)]);
            }
            if (NNode >= 1 && NNode <= 4 && l >= 1 && h <= N3 && h - l + 1 <= Nw) {
                firstRow[K] = l;
                lastRow[K] = h;
                lo = std::min(lo, l);
                hi = std::max(hi, h);
                continue;
            }
            try {
                elementMatrices(in, e, fem, SK, BE, XE, YE, Node);
                if (NNode >= 1) fem.GlobalStiffnessMatrix(band.A, SK, 3, NNode, Node);  // outside the band: throws
            } catch (...) {
                failure = std::current_exception();
                limit = e;
                break;
            }
        }
        for (Failure& f : failures) f = Failure{};
        auto work = [&](int t) {
            const int64_t span = hi - lo + 1;
            const int32_t rowFrom = lo + static_cast<int32_t>(span * t / threads);
            const int32_t rowTo = lo + static_cast<int32_t>(span * (t + 1) / threads) - 1;
            vorna::FEM_Class f;
            vorna::Matrix sk;
            vorna::Vector be, xe(4), ye(4);
            vorna::IntVector node(4);
            for (int32_t e = e0; e < limit; ++e) {
                const auto K = static_cast<size_t>(e - e0);
                if (lastRow[K] < rowFrom || firstRow[K] > rowTo) continue;
                try {
                    elementMatrices(in, e, f, sk, be, xe, ye, node);
                } catch (...) {
                    failures[static_cast<size_t>(t)] = Failure{e, std::current_exception()};
                    return;
                }
                addRows(net, e, sk, be, band, rowFrom, rowTo);
            }
        };
        if (lo <= hi) {
            std::vector<std::thread> pool;
            int t = 1;
            try {
                for (; t < threads; ++t) pool.emplace_back(work, t);
            } catch (...) {
                for (; t < threads; ++t) work(t);  // without more threads: their rows here
            }
            work(0);
            for (std::thread& th : pool) th.join();
        }
        const Failure* first = nullptr;
        for (const Failure& f : failures)
            if (f.error && (!first || f.element < first->element)) first = &f;
        if (first) std::rethrow_exception(first->error);
        if (failure) std::rethrow_exception(failure);
        if (tickError) std::rethrow_exception(tickError);
        if (stopped) return false;
    }
    return true;
}

}  // namespace

bool assembleSlabBand(const SlabAssemblyInput& in, const std::vector<double>& loadVector, BandSystem& band,
                      const ElementTick& tick, int threads) {
    const PlateNet& net = *in.net;
    const int32_t N3 = 3 * net.Nk;
    band.resize(std::max(plateBandWidth(net), in.minBandWidth), N3);
    for (int32_t i = 1; i <= N3; ++i) band.Q(i) = loadVector.at(static_cast<size_t>(i));
    if (threads <= 0) threads = net.NE >= 4096 ? workerCount() : 1;
    if (threads <= 1) return assembleInOrder(in, band, tick);
    return assembleOnThreads(in, band, tick, threads);
}

void invertFlexibility(Eigen::MatrixXd& D, bool excludeZeroNodes) {
    const Eigen::Index n = D.rows();
    std::vector<Eigen::Index> kept;
    kept.reserve(static_cast<size_t>(n));
    for (Eigen::Index i = 0; i < n; ++i) {
        const bool zero = excludeZeroNodes && (D.row(i).array() == 0.0).all() && (D.col(i).array() == 0.0).all();
        if (!zero) kept.push_back(i);
    }
    DenseLu lu;
    if (static_cast<Eigen::Index>(kept.size()) == n) {
        lu.factorize(std::move(D), "مصفوفة مرونة التربة");
        D = lu.inverse();
        return;
    }
    const auto m = static_cast<Eigen::Index>(kept.size());
    Eigen::MatrixXd sub(m, m);
    for (Eigen::Index i = 0; i < m; ++i)
        for (Eigen::Index j = 0; j < m; ++j) sub(i, j) = D(kept[i], kept[j]);
    lu.factorize(std::move(sub), "مصفوفة مرونة التربة");
    const Eigen::MatrixXd inv = lu.inverse();
    for (Eigen::Index i = 0; i < m; ++i)
        for (Eigen::Index j = 0; j < m; ++j) D(kept[i], kept[j]) = inv(i, j);
}

Eigen::MatrixXd invertedFlexibility(const Eigen::Ref<const Eigen::MatrixXd>& D) {
    DenseLu lu;
    lu.factorizeCopy(D, "مصفوفة مرونة التربة");
    Eigen::MatrixXd inverse = lu.inverse();
    solver::releaseInBackground(std::move(lu));  // the factors' pages unmapped off this thread
    return inverse;
}

namespace {

constexpr int32_t kPanel = 64;  // deflection columns per panel of Y

// Unknown d (0-based) of node d / 3: 0 the deflection, 1 and 2 the rotations.
bool isRotation(int32_t d) { return d % 3 != 0; }
int32_t rotationIndex(int32_t d) { return 2 * (d / 3) + d % 3 - 1; }
int32_t rotationUnknown(int32_t r) { return 3 * (r / 2) + r % 2 + 1; }

// The first rotation at or after unknown d.
int32_t firstRotationFrom(int32_t d) { return d % 3 == 0 ? rotationIndex(d + 1) : rotationIndex(d); }

}  // namespace

void SlabSoilSystem::prepare(const BandSystem& band, const Eigen::MatrixXd& K, const std::vector<Restraint>& restraints) {
    const int32_t n3 = band.N3;
    const Eigen::Index nn = K.rows();
    if (K.cols() != nn || 3 * nn != n3)
        throw plat::VbError(plat::kErrDamagedFile, "مصفوفة جساءة التربة لعدد " + std::to_string(nn) +
                                                       " عقدة، والبلاطة لعدد " + std::to_string(n3 / 3));
    n3_ = n3;
    restraints_ = restraints;
    // The columns of the full matrix at the restrained unknowns, for the right sides.
    restraintColumns_ = Eigen::MatrixXd::Zero(n3, static_cast<Eigen::Index>(restraints_.size()));
    for (size_t e = 0; e < restraints_.size(); ++e) {
        const int32_t c = restraints_[e].eq;  // 1-based
        auto col = restraintColumns_.col(static_cast<Eigen::Index>(e));
        for (int32_t r = std::max(1, c - band.Nw + 1); r <= std::min(n3, c + band.Nw - 1); ++r)
            col(r - 1) = r <= c ? band.A(r, c - r + 1) : band.A(c, r - c + 1);
        if (!isRotation(c - 1))
            for (Eigen::Index k = 0; k < nn; ++k) col(3 * k) += K(k, (c - 1) / 3);
    }
}

void SlabSoilSystem::buildFull(const BandSystem& band, const Eigen::MatrixXd& K,
                               const std::vector<Restraint>& restraints) {
    prepare(band, K, restraints);
    condensed_ = false;
    panels_.clear();
    rotationFactor_.reset();
    const int32_t n3 = n3_;
    const Eigen::Index nn = K.rows();
    Eigen::MatrixXd A = Eigen::MatrixXd::Zero(n3, n3);
    for (int32_t i = 1; i <= n3; ++i)
        for (int32_t j = 1; j <= band.Nw && i + j - 1 <= n3; ++j) {
            const double v = band.A(i, j);
            A(i - 1, i + j - 2) = v;
            A(i + j - 2, i - 1) = v;
        }
    for (Eigen::Index r = 0; r < nn; ++r)
        for (Eigen::Index c = 0; c < nn; ++c) A(3 * r, 3 * c) += K(r, c);
    for (const Restraint& r : restraints_) {
        A.col(r.eq - 1).setZero();
        A.row(r.eq - 1).setZero();
        A(r.eq - 1, r.eq - 1) = 1.0;
    }
    // An unknown that nothing couples to has the solution 0.
    free_.clear();
    std::vector<char> coupled(static_cast<size_t>(n3), 0);
    for (Eigen::Index j = 0; j < n3; ++j)
        for (Eigen::Index i = 0; i < n3; ++i)
            if (A(i, j) != 0.0) coupled[static_cast<size_t>(i)] = coupled[static_cast<size_t>(j)] = 1;
    for (int32_t k = 0; k < n3; ++k)
        if (!coupled[static_cast<size_t>(k)]) {
            A(k, k) = 1.0;
            free_.push_back(k);
        }
    lu_.factorize(std::move(A), "مصفوفة البلاطة والتربة");
}

void SlabSoilSystem::build(const BandSystem& band, const Eigen::MatrixXd& K, const std::vector<Restraint>& restraints) {
    prepare(band, K, restraints);
    if (!condense(band, K)) buildFull(band, K, restraints);
}

namespace detail {

// Built for AVX2 as well (without FMA), as bandLowerSolve.
__attribute__((target_clones("avx2", "default"))) bool bandCholesky(double* L, int32_t kb, int32_t m,
                                                                   const double* diagonal) {
    const auto ld = static_cast<size_t>(kb) + 1;
    for (int32_t c = 0; c < m; ++c) {
        double* col = &L[static_cast<size_t>(c) * ld];
        const double d = col[0];
        // Not positive definite, or a pivot lost to cancellation: the full system decides.
        if (!(d > kLostPivotRatio * diagonal[c]) || !std::isfinite(d)) return false;
        const double l = std::sqrt(d);
        col[0] = l;
        const int32_t len = std::min(kb, m - 1 - c);
        for (int32_t k = 1; k <= len; ++k) col[k] /= l;
        for (int32_t jj = 1; jj <= len; ++jj) {
            double* cj = &L[static_cast<size_t>(c + jj) * ld];
            const double f = col[jj];
            if (f == 0.0) continue;
            for (int32_t k = 0; k <= len - jj; ++k) cj[k] -= col[jj + k] * f;
        }
    }
    return true;
}

// Row r of the factor on column c of y, as the row-by-row solve takes it.
static inline void bandLowerSolveRow(const double* L, int32_t kb, int32_t m, const BandColumns& y, int32_t r, int32_t c) {
    if (r < y.firstRow[c]) return;
    const double* col = L + static_cast<size_t>(r) * (static_cast<size_t>(kb) + 1);
    const int32_t len = std::min(kb, m - 1 - r);
    double* yr = y.columns[c] + (r - y.start);
    const double v = yr[0] /= col[0];
    if (v == 0.0) return;
    for (int32_t k = 1; k <= len; ++k) yr[k] -= col[k] * v;
}

void bandLowerSolveByRows(const double* L, int32_t kb, int32_t m, const BandColumns& y, int32_t from) {
    for (int32_t r = from; r < m; ++r)
        for (int32_t c = 0; c < y.count; ++c) bandLowerSolveRow(L, kb, m, y, r, c);
}

// Built for AVX2 as well (without FMA: every product and difference rounded as
// in the plain build), chosen at run time.
__attribute__((target_clones("avx2", "default"))) void bandLowerSolve(const double* L, int32_t kb, int32_t m,
                                                                     const BandColumns& y, int32_t from) {
    if (kb < 3) return bandLowerSolveByRows(L, kb, m, y, from);
    const auto ld = static_cast<size_t>(kb) + 1;
    // Rows r..r + 3 of column c, as the row-by-row solve takes them.
    auto byRows = [&](int32_t r, int32_t c) {
        for (int32_t q = r; q < r + 4; ++q) bandLowerSolveRow(L, kb, m, y, q, c);
    };
    // Four rows whose terms reach kb rows below each: the quotients of the
    // four first (each after the terms of the rows before it), then each entry
    // below them takes the four rows' terms in their order.
    const int32_t lastFull = m - 1 - kb;
    int32_t r = from;
    for (; r + 3 <= lastFull; r += 4) {
        const double* l0 = L + static_cast<size_t>(r) * ld;
        const double *l1 = l0 + ld, *l2 = l1 + ld, *l3 = l2 + ld;
        for (int32_t c = 0; c < y.count; ++c) {
            if (r < y.firstRow[c]) {
                byRows(r, c);
                continue;
            }
            double* v = y.columns[c] + (r - y.start);
            const double a0 = v[0] /= l0[0];
            if (a0 != 0.0) {
                v[1] -= l0[1] * a0;
                v[2] -= l0[2] * a0;
                v[3] -= l0[3] * a0;
            }
            const double a1 = v[1] /= l1[0];
            if (a1 != 0.0) {
                v[2] -= l1[1] * a1;
                v[3] -= l1[2] * a1;
            }
            const double a2 = v[2] /= l2[0];
            if (a2 != 0.0) v[3] -= l2[1] * a2;
            const double a3 = v[3] /= l3[0];
            if (a0 != 0.0 && a1 != 0.0 && a2 != 0.0 && a3 != 0.0) {
                for (int32_t k = 4; k <= kb; ++k) {
                    double t = v[k];
                    t -= l0[k] * a0;
                    t -= l1[k - 1] * a1;
                    t -= l2[k - 2] * a2;
                    t -= l3[k - 3] * a3;
                    v[k] = t;
                }
                double t = v[kb + 1];
                t -= l1[kb] * a1;
                t -= l2[kb - 1] * a2;
                t -= l3[kb - 2] * a3;
                v[kb + 1] = t;
                t = v[kb + 2];
                t -= l2[kb] * a2;
                t -= l3[kb - 1] * a3;
                v[kb + 2] = t;
                v[kb + 3] -= l3[kb] * a3;
                continue;
            }
            if (a0 != 0.0)
                for (int32_t k = 4; k <= kb; ++k) v[k] -= l0[k] * a0;
            if (a1 != 0.0)
                for (int32_t k = 4; k <= kb + 1; ++k) v[k] -= l1[k - 1] * a1;
            if (a2 != 0.0)
                for (int32_t k = 4; k <= kb + 2; ++k) v[k] -= l2[k - 2] * a2;
            if (a3 != 0.0)
                for (int32_t k = 4; k <= kb + 3; ++k) v[k] -= l3[k - 3] * a3;
        }
    }
    bandLowerSolveByRows(L, kb, m, y, r);
}

}  // namespace detail

bool SlabSoilSystem::condense(const BandSystem& band, const Eigen::MatrixXd& K) {
    const int32_t n3 = n3_, nw = band.Nw;
    const auto nn = static_cast<int32_t>(K.rows());
    const int32_t m = 2 * nn;  // rotations
    // The slab band with the restraints applied (row and column cleared, 1 on the diagonal).
    std::vector<char> restrained(static_cast<size_t>(n3), 0);
    for (const Restraint& r : restraints_) restrained[static_cast<size_t>(r.eq - 1)] = 1;
    // s(i, j), 0-based, |i - j| < nw.
    auto s = [&](int32_t i, int32_t j) -> double {
        if (i > j) std::swap(i, j);
        if (restrained[static_cast<size_t>(i)] || restrained[static_cast<size_t>(j)]) return i == j ? 1.0 : 0.0;
        return band.A(i + 1, j - i + 1);
    };
    // An unknown that nothing couples to has the solution 0: coupled are those
    // with a nonzero in their row or column of the band, and the deflections
    // with one in their row or column of the soil. The band's part first, in
    // pieces on several threads: the rotations' part is all of theirs.
    std::vector<char> coupled(static_cast<size_t>(n3), 0);
    parallelForBlocks(n3, int32_t{256}, [&](int32_t begin, int32_t end) {
        for (int32_t k = begin; k < end; ++k) {
            bool held = false;
            for (int32_t i = std::max(0, k - nw + 1); i <= k && !held; ++i) held = s(i, k) != 0.0;
            for (int32_t j = k + 1; j < std::min(n3, k + nw) && !held; ++j) held = s(k, j) != 0.0;
            coupled[static_cast<size_t>(k)] = held ? 1 : 0;
        }
    });
    std::vector<char> isFree(static_cast<size_t>(n3), 0);
    for (int32_t k = 0; k < n3; ++k)
        if (isRotation(k)) isFree[static_cast<size_t>(k)] = !coupled[static_cast<size_t>(k)];
    auto entry = [&](int32_t i, int32_t j) -> double {
        if (isFree[static_cast<size_t>(i)] || isFree[static_cast<size_t>(j)]) return i == j ? 1.0 : 0.0;
        return s(i, j);
    };

    // Band of the rotation block: for each rotation i the farthest rotation j
    // of the slab band (j - i < nw) after it.
    int32_t kb = 0;
    for (int32_t i = 0; i < n3; ++i)
        if (isRotation(i)) {
            int32_t j = std::min(n3, i + nw) - 1;
            while (j > i && !isRotation(j)) --j;
            if (j > i) kb = std::max(kb, rotationIndex(j) - rotationIndex(i));
        }
    kb_ = kb;
    // The band and its Cholesky factor, filled in pieces of columns on several threads.
    const auto ld = static_cast<size_t>(kb) + 1;
    rotationFactor_.reset(new double[static_cast<size_t>(m) * ld]);
    double* const L = rotationFactor_.get();
    std::vector<double> diagonal(static_cast<size_t>(m));
    parallelForBlocks(m, int32_t{256}, [&](int32_t begin, int32_t end) {
        for (int32_t c = begin; c < end; ++c) {
            double* col = L + static_cast<size_t>(c) * ld;
            std::fill(col, col + ld, 0.0);
            const int32_t dc = rotationUnknown(c);
            for (int32_t k = 0; k <= kb && c + k < m; ++k) {
                const int32_t dr = rotationUnknown(c + k);
                if (dr - dc < nw) col[k] = entry(dc, dr);
            }
            diagonal[static_cast<size_t>(c)] = col[0];
        }
    });
    // The factorisation (one thread, column after column) beside the copy of
    // the deflection block: soil, then the slab's deflection entries, restrained
    // nodes cleared; copied in column blocks on the other threads, which also
    // note the rows and the columns holding a nonzero.
    auto factorRotations = [&] { return detail::bandCholesky(L, kb, m, diagonal.data()); };
    Eigen::MatrixXd C(nn, nn);
    preferHugePages(C);
    std::vector<int32_t> restrainedNodes;
    for (int32_t q = 0; q < nn; ++q)
        if (restrained[static_cast<size_t>(3 * q)]) restrainedNodes.push_back(q);
    constexpr int32_t kColumns = 64;
    const int32_t pieces = (nn + kColumns - 1) / kColumns;
    std::vector<std::vector<char>> rowHeld(static_cast<size_t>(pieces));
    std::vector<char> columnHeld(static_cast<size_t>(nn), 0);
    bool positive = true;
    parallelFor(1 + pieces, [&](int t) {
        if (t == 0) {
            positive = factorRotations();
            return;
        }
        const int b = t - 1;
        std::vector<char>& rows = rowHeld[static_cast<size_t>(b)];
        rows.assign(static_cast<size_t>(nn), 0);
        for (int32_t j = b * kColumns; j < std::min(nn, (b + 1) * kColumns); ++j) {
            double* c = C.col(j).data();
            if (restrained[static_cast<size_t>(3 * j)]) {
                std::fill(c, c + nn, 0.0);
                continue;
            }
            std::copy_n(K.col(j).data(), nn, c);
            for (int32_t q : restrainedNodes) c[q] = 0.0;
            char any = 0;
            for (int32_t i = 0; i < nn; ++i) {
                const char held = c[i] != 0.0;
                rows[static_cast<size_t>(i)] |= held;
                any |= held;
            }
            columnHeld[static_cast<size_t>(j)] = any;
        }
    });
    if (!positive) return false;
    // The soil's part of the deflections' coupling, then the free unknowns in order.
    for (int32_t q = 0; q < nn; ++q) {
        char held = columnHeld[static_cast<size_t>(q)];
        for (const std::vector<char>& rows : rowHeld) held |= rows[static_cast<size_t>(q)];
        if (held) coupled[static_cast<size_t>(3 * q)] = 1;
    }
    free_.clear();
    for (int32_t k = 0; k < n3; ++k)
        if (!coupled[static_cast<size_t>(k)]) free_.push_back(k);
    for (int32_t k : free_) isFree[static_cast<size_t>(k)] = 1;

    // Y = L^-1 (rotation-deflection block), in panels of deflection columns,
    // each panel in pieces of columns on several threads (the columns are
    // independent; the first panels are the longest).
    Eigen::initParallel();
    const int32_t panels = (nn + kPanel - 1) / kPanel;
    panels_.assign(static_cast<size_t>(panels), Eigen::MatrixXd());
    panelStart_.assign(static_cast<size_t>(panels), 0);
    for (int32_t p = 0; p < panels; ++p) {
        const int32_t start = std::min(m, firstRotationFrom(std::max(0, 3 * p * kPanel - nw + 1)));
        panelStart_[static_cast<size_t>(p)] = start;
        panels_[static_cast<size_t>(p)].resize(m - start, std::min(kPanel, nn - p * kPanel));  // set by its pieces
    }
    constexpr int32_t kPieceColumns = 16, piecesPerPanel = kPanel / kPieceColumns;
    parallelFor(panels * piecesPerPanel, [&](int t) {
        const int32_t p = t / piecesPerPanel, q0 = p * kPanel, width = std::min(kPanel, nn - q0);
        const int32_t c0 = t % piecesPerPanel * kPieceColumns, c1 = std::min(width, c0 + kPieceColumns);
        if (c0 >= c1) return;
        const int32_t start = panelStart_[static_cast<size_t>(p)];
        Eigen::MatrixXd& Y = panels_[static_cast<size_t>(p)];
        std::vector<int32_t> firstOf(static_cast<size_t>(width), m);  // each column's first nonzero
        int32_t first = m;
        for (int32_t c = c0; c < c1; ++c) {
            const int32_t dw = 3 * (q0 + c);
            Y.col(c).setZero();
            double* y = Y.col(c).data();  // y[r - start] for rotation r
            int32_t& f = firstOf[static_cast<size_t>(c)];
            for (int32_t d = std::max(0, dw - nw + 1); d < std::min(n3, dw + nw); ++d)
                if (isRotation(d)) {
                    const double v = entry(d, dw);
                    if (v != 0.0) {
                        y[rotationIndex(d) - start] = v;
                        f = std::min(f, rotationIndex(d));
                    }
                }
            first = std::min(first, f);
        }
        // Rows of L across the panel's columns: each column of L read once a panel.
        std::array<double*, kPieceColumns> columns{};
        for (int32_t c = c0; c < c1; ++c) columns[static_cast<size_t>(c - c0)] = Y.col(c).data();
        detail::bandLowerSolve(L, kb, m, detail::BandColumns{columns.data(), firstOf.data() + c0, c1 - c0, start}, first);
    });

    // C = soil + slab deflection block - Y'Y, block by block (Y'Y is symmetric).
    // The slab's deflection entries column by column on several threads (each
    // entry of C gets one), a free deflection's diagonal then 1.
    const int32_t reach = (nw - 1) / 3;  // nodes apart that the slab band couples
    parallelForBlocks(nn, kColumns, [&](int32_t begin, int32_t end) {
        for (int32_t q = begin; q < end; ++q) {
            double* c = C.col(q).data();
            for (int32_t p = std::max(0, q - reach); p <= std::min(nn - 1, q + reach); ++p)
                c[p] += entry(3 * std::min(p, q), 3 * std::max(p, q));
            if (isFree[static_cast<size_t>(3 * q)]) c[q] = 1.0;
        }
    });
    std::vector<std::pair<int32_t, int32_t>> blocks;
    for (int32_t a = 0; a < panels; ++a)
        for (int32_t b = 0; b <= a; ++b) blocks.emplace_back(a, b);
    parallelFor(static_cast<int>(blocks.size()), [&](int t) {
        const auto [a, b] = blocks[static_cast<size_t>(t)];
        const Eigen::MatrixXd& Ya = panels_[static_cast<size_t>(a)];
        const Eigen::MatrixXd& Yb = panels_[static_cast<size_t>(b)];
        const int32_t start = panelStart_[static_cast<size_t>(a)], rows = m - start;
        if (rows <= 0) return;
        // Y_a' Y_b over the rows of a (rows of b before `start` meet zeros of a).
        Eigen::MatrixXd G(Ya.cols(), Yb.cols());
        lu::kernels().transposedProduct(Ya.data(), Ya.rows(), Yb.data() + (Yb.rows() - rows), Yb.rows(), rows,
                                        Ya.cols(), Yb.cols(), G.data());
        C.block(a * kPanel, b * kPanel, G.rows(), G.cols()) -= G;
        if (a != b) C.block(b * kPanel, a * kPanel, G.cols(), G.rows()) -= G.transpose();
    });
    condensed_ = true;
    lu_.factorize(std::move(C), "مصفوفة البلاطة والتربة");
    return true;
}

Eigen::VectorXd SlabSoilSystem::rightSide(const Eigen::VectorXd& rhs) const {
    Eigen::VectorXd b = rhs;
    for (size_t e = 0; e < restraints_.size(); ++e)
        b -= restraintColumns_.col(static_cast<Eigen::Index>(e)) * restraints_[e].value;
    for (const Restraint& r : restraints_) b(r.eq - 1) = r.value;
    for (int32_t k : free_) b(k) = 0.0;
    return b;
}

Eigen::VectorXd SlabSoilSystem::solve(const Eigen::VectorXd& rhs) const {
    const Eigen::VectorXd b = rightSide(rhs);
    if (!condensed_) return lu_.solve(b);
    const int32_t nn = n3_ / 3, m = 2 * nn;
    const auto ld = static_cast<size_t>(kb_) + 1;
    const double* const L = rotationFactor_.get();
    // z = L^-1 b(rotations); w = C^-1 (b(deflections) - Y'z); rotations = L^-T (z - Y w).
    Eigen::VectorXd z(m), t(nn);
    for (int32_t r = 0; r < m; ++r) z(r) = b(rotationUnknown(r));
    for (int32_t q = 0; q < nn; ++q) t(q) = b(3 * q);
    for (int32_t r = 0; r < m; ++r) {
        const double* col = &L[static_cast<size_t>(r) * ld];
        const double v = z(r) /= col[0];
        const int32_t len = std::min(kb_, m - 1 - r);
        for (int32_t k = 1; k <= len; ++k) z(r + k) -= col[k] * v;
    }
    // The panels on several threads: Y'z a panel a piece; Y w a block of rows a
    // piece, every row taking the panels in their order.
    const int panels = static_cast<int>(panels_.size());
    parallelFor(panels, [&](int p) {
        const Eigen::MatrixXd& Y = panels_[static_cast<size_t>(p)];
        t.segment(static_cast<Eigen::Index>(p) * kPanel, Y.cols()) -= Y.transpose() * z.tail(Y.rows());
    });
    const Eigen::VectorXd w = lu_.solve(t);
    Eigen::VectorXd u = z;
    parallelForBlocks(m, int32_t{128}, [&](int32_t r0, int32_t r1) {
        for (int p = 0; p < panels; ++p) {
            const Eigen::MatrixXd& Y = panels_[static_cast<size_t>(p)];
            const auto start = static_cast<int32_t>(m - Y.rows());  // Y's first row in u
            const int32_t from = std::max(r0, start);
            if (from >= r1) continue;
            u.segment(from, r1 - from) -=
                Y.middleRows(from - start, r1 - from) * w.segment(static_cast<Eigen::Index>(p) * kPanel, Y.cols());
        }
    });
    for (int32_t r = m - 1; r >= 0; --r) {
        const double* col = &L[static_cast<size_t>(r) * ld];
        double v = u(r);
        const int32_t len = std::min(kb_, m - 1 - r);
        for (int32_t k = 1; k <= len; ++k) v -= col[k] * u(r + k);
        u(r) = v / col[0];
    }
    Eigen::VectorXd x(n3_);
    for (int32_t q = 0; q < nn; ++q) x(3 * q) = w(q);
    for (int32_t r = 0; r < m; ++r) x(rotationUnknown(r)) = u(r);
    return x;
}

namespace {
// (slab band, both triangles) x, in blocks of rows on several threads. Each
// entry sums its terms in the order of the band's rows: first those of the
// rows above it (its column in the upper triangle), then its own row.
Eigen::VectorXd bandProduct(const BandSystem& band, const Eigen::VectorXd& x) {
    const int32_t n3 = band.N3, nw = band.Nw;
    Eigen::VectorXd y(n3);
    parallelForBlocks(n3, int32_t{256}, [&](int32_t begin, int32_t end) {
        for (int32_t i = begin + 1; i <= end; ++i) {
            double v = 0.0;
            for (int32_t k = std::max(1, i - nw + 1); k < i; ++k) v += band.A(k, i - k + 1) * x(k - 1);
            v += band.A(i, 1) * x(i - 1);
            for (int32_t j = 2; j <= nw && i + j - 1 <= n3; ++j) v += band.A(i, j) * x(i + j - 2);
            y(i - 1) = v;
        }
    });
    return y;
}

// The sum over the deflection rows of |band| |x|: the absolute terms whose
// rounding the slab's own vertical sum keeps.
double bandDeflectionTerms(const BandSystem& band, const Eigen::VectorXd& x) {
    const int32_t n3 = band.N3, nw = band.Nw;
    double sum = 0.0;
    for (int32_t i = 1; i <= n3; i += 3) {
        double v = 0.0;
        for (int32_t k = std::max(1, i - nw + 1); k < i; ++k) v += std::fabs(band.A(k, i - k + 1) * x(k - 1));
        for (int32_t j = 1; j <= nw && i + j - 1 <= n3; ++j) v += std::fabs(band.A(i, j) * x(i + j - 2));
        sum += v;
    }
    return sum;
}

std::map<std::string, double>& balanceShares() {
    static std::map<std::string, double> shares;
    return shares;
}
}  // namespace

Eigen::VectorXd denseProduct(const Eigen::Ref<const Eigen::MatrixXd>& K, const Eigen::VectorXd& w) {
    const int n = static_cast<int>(K.rows()), m = static_cast<int>(K.cols());
    if (w.size() != m) throw plat::VbError(plat::kErrSubscriptOutOfRange, "طول المتجه لا يطابق أعمدة المصفوفة");
    vorna::Vector V(m);
    for (int j = 1; j <= m; ++j) V(j) = w(j - 1);
    Eigen::VectorXd y(n);
    // the library's product, a block of rows on each worker (each row's sum is
    // the same whatever the blocks)
    parallelForBlocks(n, 256, [&](int r0, int r1) {
        vorna::Vector U;
        vorna::Math_Class().ProductUnsymmetricalMatrxByVector(r1 - r0, m, K.middleRows(r0, r1 - r0), V, U);
        for (int i = r0; i < r1; ++i) y(i) = U(i - r0 + 1);
    });
    return y;
}

SoilStiffnessCheck checkSoilStiffness(const Eigen::Ref<const Eigen::MatrixXd>& D, const Eigen::MatrixXd& K,
                                      const std::vector<Eigen::Index>& piles, bool excludeZeroNodes) {
    SoilStiffnessCheck c;
    const Eigen::Index n = D.rows();
    if (D.cols() != n || K.rows() != n || K.cols() != n || n == 0) {
        c.right = c.left = std::numeric_limits<double>::infinity();
        return c;
    }
    // The nodes the probes leave at 0: piles, and nodes out of the inversion.
    std::vector<char> out(static_cast<size_t>(n), 0);
    std::vector<double> dDiagonal(static_cast<size_t>(n));
    for (Eigen::Index i = 0; i < n; ++i) dDiagonal[static_cast<size_t>(i)] = D(i, i);
    for (Eigen::Index p : piles)
        if (p >= 0 && p < n) {
            out[static_cast<size_t>(p)] = 1;
            dDiagonal[static_cast<size_t>(p)] = 1;
            c.pileDiagonalsZero = c.pileDiagonalsZero && K(p, p) == 0;
        }
    if (excludeZeroNodes)
        for (Eigen::Index i = 0; i < n; ++i)
            if ((D.row(i).array() == 0.0).all() && (D.col(i).array() == 0.0).all()) {
                out[static_cast<size_t>(i)] = 1;
                dDiagonal[static_cast<size_t>(i)] = 0;
            }
    // Probes: all ones, alternating, and two spread ones of a fixed sequence
    // (the columns of x; one all zero is left out).
    constexpr int kProbes = 4;
    Eigen::Matrix<double, Eigen::Dynamic, kProbes> x(n, kProbes);
    std::array<double, kProbes> size{};
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / 9007199254740992.0 * 2 - 1;
    };
    for (int probe = 0; probe < kProbes; ++probe) {
        for (Eigen::Index i = 0; i < n; ++i)
            x(i, probe) = out[static_cast<size_t>(i)] ? 0.0 : probe == 0 ? 1.0 : probe == 1 ? (i % 2 ? -1.0 : 1.0) : next();
        size[static_cast<size_t>(probe)] = x.col(probe).cwiseAbs().maxCoeff();
    }
    // One pass over each matrix, K first (D's products need K x and K' x), in
    // blocks of columns on several threads: the column sums, the largest
    // differences of opposite entries, the products with the transpose (one
    // dot product a column), and each block's share of the row sums and of the
    // products (added block after block: the same bits whatever the threads).
    constexpr Eigen::Index kColumnsPerPiece = 64;
    const Eigen::Index pieces = (n + kColumnsPerPiece - 1) / kColumnsPerPiece;
    using Probes = Eigen::Matrix<double, Eigen::Dynamic, kProbes>;
    struct Sums {
        Eigen::VectorXd rows, columns;  // of the absolute values
        Probes product, transposed;     // M x, M' x (M' with D's diagonal as inverted)
        double largest = 0, asymmetry = 0;
    };
    // M with the diagonal given (null: its own); right and left the probes of M x and M' x.
    auto pass = [&](const Eigen::Ref<const Eigen::MatrixXd>& M, const std::vector<double>* diagonal,
                    const Probes& right, const Probes& left) {
        std::vector<Eigen::VectorXd> rowShare(static_cast<size_t>(pieces));
        std::vector<Probes> productShare(static_cast<size_t>(pieces));
        std::vector<double> largestOf(static_cast<size_t>(pieces), 0.0), asymmetryOf(largestOf);
        Sums s;
        s.columns.resize(n);
        s.transposed.resize(n, kProbes);
        parallelForBlocks(n, kColumnsPerPiece, [&](Eigen::Index c0, Eigen::Index c1) {
            const auto piece = static_cast<size_t>(c0 / kColumnsPerPiece);
            Eigen::VectorXd& rows = rowShare[piece];
            Probes& product = productShare[piece];
            rows = Eigen::VectorXd::Zero(n);
            product = Probes::Zero(n, kProbes);
            double largest = 0, asymmetry = 0;
            const double *x0 = left.col(0).data(), *x1 = left.col(1).data(), *x2 = left.col(2).data(),
                         *x3 = left.col(3).data();
            double *y0 = product.col(0).data(), *y1 = product.col(1).data(), *y2 = product.col(2).data(),
                   *y3 = product.col(3).data();
            double* r = rows.data();
            for (Eigen::Index j = c0; j < c1; ++j) {
                const double* m = M.col(j).data();
                const double z0 = right(j, 0), z1 = right(j, 1), z2 = right(j, 2), z3 = right(j, 3);
                double column = 0, t0 = 0, t1 = 0, t2 = 0, t3 = 0;
                auto add = [&](Eigen::Index i, double v) {
                    const double a = std::fabs(v);
                    column += a;
                    largest = std::max(largest, a);
                    r[i] += a;
                    y0[i] += v * z0;
                    y1[i] += v * z1;
                    y2[i] += v * z2;
                    y3[i] += v * z3;
                    t0 += v * x0[i];
                    t1 += v * x1[i];
                    t2 += v * x2[i];
                    t3 += v * x3[i];
                };
                for (Eigen::Index i = 0; i < j; ++i) add(i, m[i]);
                add(j, diagonal ? (*diagonal)[static_cast<size_t>(j)] : m[j]);
                for (Eigen::Index i = j + 1; i < n; ++i) add(i, m[i]);
                s.columns(j) = column;
                s.transposed(j, 0) = t0;
                s.transposed(j, 1) = t1;
                s.transposed(j, 2) = t2;
                s.transposed(j, 3) = t3;
            }
            // Above the diagonal of these columns (the entries as stored), a tile of rows at a time.
            constexpr Eigen::Index kTile = 64;
            for (Eigen::Index i0 = 0; i0 < c1; i0 += kTile)
                for (Eigen::Index j = c0; j < c1; ++j)
                    for (Eigen::Index i = i0; i < std::min(j, i0 + kTile); ++i)
                        asymmetry = std::max(asymmetry, std::fabs(M(i, j) - M(j, i)));
            largestOf[piece] = largest;
            asymmetryOf[piece] = asymmetry;
        });
        s.rows = Eigen::VectorXd::Zero(n);
        s.product = Probes::Zero(n, kProbes);
        for (size_t p = 0; p < rowShare.size(); ++p) {
            s.rows += rowShare[p];
            s.product += productShare[p];
            s.largest = std::max(s.largest, largestOf[p]);
            s.asymmetry = std::max(s.asymmetry, asymmetryOf[p]);
        }
        return s;
    };
    const Sums k = pass(K, nullptr, x, x);
    // D' (K x) and D'' (K' x), D' being D with its diagonal as inverted.
    const Sums d = pass(D, &dDiagonal, k.product, k.transposed);
    const Probes& right = d.product;
    const Probes& left = d.transposed;
    c.asymmetry = k.asymmetry;
    const double dRows = d.rows.maxCoeff(), dColumns = d.columns.maxCoeff(), kRows = k.rows.maxCoeff(),
                 kColumns = k.columns.maxCoeff(), kMax = k.largest, dAsymmetry = d.asymmetry;
    const double eps = std::numeric_limits<double>::epsilon(), order = static_cast<double>(n);
    c.residualLimit = order * eps * dRows * kRows;
    c.leftLimit = order * eps * dColumns * kColumns;
    // K - K' = K (D' - D) K' for an exact inverse; and the rounding of each entry.
    c.asymmetryLimit = kRows * order * dAsymmetry * kColumns + order * eps * dRows * kRows * kMax;
    for (int probe = 0; probe < kProbes; ++probe) {
        const double s = size[static_cast<size_t>(probe)];
        if (!(s > 0)) continue;
        c.right = std::max(c.right, (right.col(probe) - x.col(probe)).cwiseAbs().maxCoeff() / s);
        c.left = std::max(c.left, (left.col(probe) - x.col(probe)).cwiseAbs().maxCoeff() / s);
    }
    if (!std::isfinite(c.right)) c.right = std::numeric_limits<double>::infinity();
    if (!std::isfinite(c.left)) c.left = std::numeric_limits<double>::infinity();
    if (!std::isfinite(c.asymmetry)) c.asymmetry = std::numeric_limits<double>::infinity();
    return c;
}

SystemResidual systemResidualAndSlab(const BandSystem& band, const Eigen::MatrixXd& K,
                                     const std::vector<Restraint>& restraints, const Eigen::VectorXd& rhs,
                                     const Eigen::VectorXd& x, const Eigen::VectorXd* soilForces) {
    const Eigen::Index nn = K.rows();
    SystemResidual s;
    s.slab = bandProduct(band, x);
    s.residual = rhs - s.slab;
    Eigen::VectorXd formed;
    if (!soilForces || soilForces->size() != nn) {
        Eigen::VectorXd w(nn);
        for (Eigen::Index k = 0; k < nn; ++k) w(k) = x(3 * k);
        formed = denseProduct(K, w);
    }
    const Eigen::VectorXd& soil = formed.size() == nn ? formed : *soilForces;
    for (Eigen::Index k = 0; k < nn; ++k) s.residual(3 * k) -= soil(k);
    for (const Restraint& c : restraints) s.residual(c.eq - 1) = 0;
    return s;
}

Eigen::VectorXd systemResidual(const BandSystem& band, const Eigen::MatrixXd& K, const std::vector<Restraint>& restraints,
                               const Eigen::VectorXd& rhs, const Eigen::VectorXd& x) {
    return systemResidualAndSlab(band, K, restraints, rhs, x).residual;
}

MeasuredBalance measureBalance(const BandSystem& band, const Eigen::MatrixXd& K, const SystemResidual& s,
                               const Eigen::VectorXd& rhs, const Eigen::VectorXd& x, const Eigen::VectorXd& refined) {
    MeasuredBalance m;
    const Eigen::Index nn = K.rows();
    const Eigen::VectorXd& r = s.residual;
    const Eigen::VectorXd& slab = s.slab;
    Eigen::VectorXd dw(nn);
    for (Eigen::Index k = 0; k < nn; ++k) {
        m.residualSum += r(3 * k);
        m.slabSum += slab(3 * k);
        m.loadScale += std::fabs(rhs(3 * k));
        dw(k) = refined(3 * k) - x(3 * k);
    }
    m.refinementSum = denseProduct(K, dw).sum();
    m.slabTerms = bandDeflectionTerms(band, x);
    return m;
}

MeasuredBalance measureBalance(const BandSystem& band, const Eigen::MatrixXd& K, const std::vector<Restraint>& restraints,
                               const Eigen::VectorXd& rhs, const Eigen::VectorXd& x, const Eigen::VectorXd& refined) {
    return measureBalance(band, K, systemResidualAndSlab(band, K, restraints, rhs, x), rhs, x, refined);
}

double MeasuredBalance::share() const {
    if (!(loadScale > 0)) return 0.0;
    // The slab's own vertical sum is 0 but for the rounding of its terms (a
    // rigid translation stores no strain): that rounding, not the sum itself,
    // founds the tolerance, so that a damaged band still fails.
    const double slabRounding = kSlabSumRounding * std::numeric_limits<double>::epsilon() * slabTerms;
    return (std::fabs(residualSum) + slabRounding + std::fabs(refinementSum)) / loadScale;
}

void recordBalanceShare(const std::string& slabPath, double share) { balanceShares()[slabPath] = share; }

double measuredBalanceShare(const std::string& slabPath) {
    const auto it = balanceShares().find(slabPath);
    return it == balanceShares().end() ? -1.0 : it->second;
}

}  // namespace matrices
