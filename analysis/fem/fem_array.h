#pragma once
// Dynamic arrays with the lower bound 0 and checked element access, as the
// analysis classes take them: callers use the indexes 1..n, element 0 is spare.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/vb_error.h"

namespace vorna {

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
        v_.assign((static_cast<size_t>(rows) + 1) * (static_cast<size_t>(cols) + 1), T{});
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
    std::vector<T> v_;
    int rows_ = -1;
    int cols_ = -1;
};

using Vector = Array1<double>;
using Matrix = Array2<double>;
using IntVector = Array1<int>;

}  // namespace vorna
