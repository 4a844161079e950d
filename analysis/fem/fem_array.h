#pragma once
// Dynamic arrays with the lower bound 0 and checked element access, as the
// analysis classes take them: callers use the indexes 1..n, element 0 is spare.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "platform/core/vb_error.h"

namespace vorna {

namespace detail {

// From this size on an array is mapped by itself and cleared on several threads.
inline constexpr size_t kLargeArrayBytes = size_t{16} << 20;

// Large blocks: on Linux fresh zero pages, aligned to 2 MB and marked for huge
// pages (far fewer page faults); elsewhere a plain allocation.
inline void* allocateArray(size_t bytes) {
    if (bytes == 0) return nullptr;
#if defined(__linux__)
    if (bytes >= kLargeArrayBytes) {
        constexpr size_t huge = size_t{2} << 20, page = 4096;
        const size_t length = (bytes + page - 1) / page * page;
        void* m = mmap(nullptr, length + huge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) throw std::bad_alloc();
        char* base = static_cast<char*>(m);
        char* start = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(base) + huge - 1) / huge * huge);
        if (start > base) munmap(base, static_cast<size_t>(start - base));
        const size_t tail = static_cast<size_t>(base + length + huge - (start + length));
        if (tail > 0) munmap(start + length, tail);
#if defined(MADV_HUGEPAGE)
        madvise(start, length, MADV_HUGEPAGE);  // a hint only
#endif
        return start;
    }
#endif
    void* p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    return p;
}

// True when allocateArray(bytes) gives pages the system has just mapped, which
// read as zero until written: nothing to clear.
inline bool freshZeroArray(size_t bytes) {
#if defined(__linux__)
    return bytes >= kLargeArrayBytes;
#else
    (void)bytes;
    return false;
#endif
}

inline void freeArray(void* p, size_t bytes) {
    if (!p) return;
#if defined(__linux__)
    if (bytes >= kLargeArrayBytes) {
        munmap(p, (bytes + 4095) / 4096 * 4096);
        return;
    }
#endif
    std::free(p);
}

// Zero bytes at p; a large block in slices on up to eight threads, so that its
// first page faults are taken side by side.
inline void clearArray(void* p, size_t bytes) {
    if (bytes < kLargeArrayBytes) {
        if (bytes > 0) std::memset(p, 0, bytes);
        return;
    }
    const unsigned hw = std::thread::hardware_concurrency();
    const size_t threads = std::clamp<size_t>(hw == 0 ? 1 : hw, 1, 8);
    constexpr size_t grain = size_t{2} << 20;
    const size_t slices = (bytes + grain - 1) / grain;
    auto slice = [&](size_t t) {
        const size_t from = std::min(bytes, slices * t / threads * grain);
        const size_t to = std::min(bytes, slices * (t + 1) / threads * grain);
        std::memset(static_cast<char*>(p) + from, 0, to - from);
    };
    std::vector<std::thread> pool;
    try {
        for (size_t t = 1; t < threads; ++t) pool.emplace_back(slice, t);
    } catch (...) {
        for (std::thread& th : pool) th.join();
        std::memset(p, 0, bytes);
        return;
    }
    slice(0);
    for (std::thread& th : pool) th.join();
}

// The elements of a two-dimensional array: a plain block of trivially copyable values.
template <typename T>
class ArrayStorage {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    ArrayStorage() = default;
    ArrayStorage(const ArrayStorage& o) : p_(allocate(o.n_)), n_(o.n_) {
        if (n_ > 0) std::memcpy(p_, o.p_, n_ * sizeof(T));
    }
    ArrayStorage(ArrayStorage&& o) noexcept : p_(std::exchange(o.p_, nullptr)), n_(std::exchange(o.n_, 0)) {}
    ArrayStorage& operator=(ArrayStorage o) noexcept {
        std::swap(p_, o.p_);
        std::swap(n_, o.n_);
        return *this;
    }
    ~ArrayStorage() { freeArray(p_, n_ * sizeof(T)); }

    // n elements, all zero. A block freshly mapped is zero already: its pages
    // are first touched by whoever writes them (the threads of an assembly).
    void assignZero(size_t n) {
        if (n != n_) {
            clear();
            p_ = allocate(n);
            n_ = n;
            if (freshZeroArray(n_ * sizeof(T))) return;
        }
        clearArray(p_, n_ * sizeof(T));
    }
    void clear() {
        freeArray(p_, n_ * sizeof(T));
        p_ = nullptr;
        n_ = 0;
    }
    bool empty() const { return n_ == 0; }
    T& operator[](size_t i) { return p_[i]; }
    const T& operator[](size_t i) const { return p_[i]; }
    T* data() { return p_; }
    const T* data() const { return p_; }

private:
    static T* allocate(size_t n) {
        if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(allocateArray(n * sizeof(T)));
    }
    T* p_ = nullptr;
    size_t n_ = 0;
};

}  // namespace detail

[[noreturn]] inline void throwSubscript(const char* what) {
    throw plat::VbError(plat::kErrSubscriptOutOfRange, std::string("subscript out of range: ") + what);
}

// One dimension, indexes 0..ubound().
template <typename T>
class Array1 {
public:
    Array1() = default;
    explicit Array1(int ubound) { redim(ubound); }
    Array1(std::initializer_list<T> oneBased) : v_(oneBased.size() + 1) {
        std::copy(oneBased.begin(), oneBased.end(), v_.begin() + 1);
    }

    // Takes over a vector indexed from 0 (element 0 spare), without a copy.
    explicit Array1(std::vector<T> zeroBased) : v_(std::move(zeroBased)) {}

    bool created() const { return !v_.empty(); }
    int ubound() const { return static_cast<int>(v_.size()) - 1; }
    std::vector<T>& storage() { return v_; }
    const std::vector<T>& storage() const { return v_; }

    // ReDim a(0 To n): all elements reset.
    void redim(int ubound) {
        if (ubound < 0) throwSubscript("negative bound");
        v_.assign(static_cast<size_t>(ubound) + 1, T{});
    }
    // ReDim Preserve a(0 To n).
    void redimPreserve(int ubound) {
        if (ubound < 0) throwSubscript("negative bound");
        v_.resize(static_cast<size_t>(ubound) + 1, T{});
    }
    void erase() { v_.clear(); }

    T& operator()(int i) {
        if (i < 0 || i > ubound()) throwSubscript("vector index");
        return v_[static_cast<size_t>(i)];
    }
    const T& operator()(int i) const {
        if (i < 0 || i > ubound()) throwSubscript("vector index");
        return v_[static_cast<size_t>(i)];
    }

    T* data() { return v_.data(); }
    const T* data() const { return v_.data(); }

private:
    std::vector<T> v_;
};

// Two dimensions, indexes (0..rows(), 0..cols()), stored row by row.
template <typename T>
class Array2 {
public:
    Array2() = default;
    Array2(int rows, int cols) { redim(rows, cols); }

    bool created() const { return !v_.empty(); }
    int rows() const { return rows_; }  // upper bound of the first index
    int cols() const { return cols_; }  // upper bound of the second index
    size_t stride() const { return static_cast<size_t>(cols_) + 1; }

    void redim(int rows, int cols) {
        if (rows < 0 || cols < 0) throwSubscript("negative bound");
        rows_ = rows;
        cols_ = cols;
        v_.assignZero((static_cast<size_t>(rows) + 1) * (static_cast<size_t>(cols) + 1));
    }
    // Keeps every element whose indexes lie inside both the old and new bounds.
    void redimPreserve(int rows, int cols) {
        if (rows < 0 || cols < 0) throwSubscript("negative bound");
        if (!created()) { redim(rows, cols); return; }
        Array2 next(rows, cols);
        for (int i = 0; i <= std::min(rows, rows_); ++i)
            for (int j = 0; j <= std::min(cols, cols_); ++j) next.v_[next.at(i, j)] = v_[at(i, j)];
        *this = std::move(next);
    }
    void erase() { v_.clear(); rows_ = cols_ = -1; }

    T& operator()(int i, int j) {
        check(i, j);
        return v_[at(i, j)];
    }
    const T& operator()(int i, int j) const {
        check(i, j);
        return v_[at(i, j)];
    }

    T* data() { return v_.data(); }
    const T* data() const { return v_.data(); }

private:
    size_t at(int i, int j) const { return static_cast<size_t>(i) * stride() + static_cast<size_t>(j); }
    void check(int i, int j) const {
        if (i < 0 || i > rows_ || j < 0 || j > cols_) throwSubscript("matrix index");
    }
    detail::ArrayStorage<T> v_;
    int rows_ = -1;
    int cols_ = -1;
};

using Vector = Array1<double>;
using Matrix = Array2<double>;
using IntVector = Array1<int>;

}  // namespace vorna
