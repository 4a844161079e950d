// The two-dimensional arrays of the analysis classes, small ones and large ones
// (mapped by themselves: fresh pages are zero, a block used again is cleared on
// several threads): every element zero after a ReDim, whatever the array held,
// and copies independent of the original.
#include <gtest/gtest.h>

#include <cstddef>

#include "analysis/fem/fem_array.h"

namespace {

using vorna::Array2;

template <typename T>
bool allZero(const Array2<T>& a) {
    const size_t n = static_cast<size_t>(a.rows() + 1) * a.stride();
    for (size_t i = 0; i < n; ++i)
        if (a.data()[i] != T{}) return false;
    return true;
}

template <typename T>
void fillIndexes(Array2<T>& a) {
    for (int i = 0; i <= a.rows(); ++i)
        for (int j = 0; j <= a.cols(); ++j) a(i, j) = static_cast<T>(i * 7 + j + 1);
}

TEST(Array2, EveryElementIsZeroAfterReDimAndCopiesAreIndependent) {
    // 3 x 4, about 1 MB, and 20 MB and 37 MB (large: a multiple of no page size).
    for (const auto& [rows, cols] : {std::pair{3, 4}, std::pair{400, 300}, std::pair{2500, 1000}, std::pair{4001, 1151}}) {
        Array2<double> a(rows, cols);
        ASSERT_TRUE(allZero(a)) << rows;
        fillIndexes(a);
        Array2<double> copy = a;
        EXPECT_EQ(copy(rows, cols), rows * 7 + cols + 1) << rows;
        a.redim(rows, cols);  // the same size: cleared in place
        EXPECT_TRUE(allZero(a)) << rows;
        EXPECT_EQ(copy(rows, cols), rows * 7 + cols + 1) << rows;
        EXPECT_EQ(copy(1, 2), 10) << rows;
        a = copy;
        EXPECT_EQ(a(rows - 1, cols - 1), (rows - 1) * 7 + cols) << rows;
        Array2<double> moved = std::move(copy);
        EXPECT_EQ(moved(0, 0), 1) << rows;
        EXPECT_FALSE(copy.created()) << rows;
        moved.redimPreserve(rows + 1, cols);
        EXPECT_EQ(moved(rows, cols), rows * 7 + cols + 1) << rows;
        EXPECT_EQ(moved(rows + 1, cols), 0) << rows;
        moved.redim(rows / 2 + 1, cols + 3);  // another size
        EXPECT_TRUE(allZero(moved)) << rows;
        moved.erase();
        EXPECT_FALSE(moved.created()) << rows;
        EXPECT_THROW(moved(0, 0), plat::VbError) << rows;
    }
}

TEST(Array2, LargeIntegerArraysTooAreZero) {
    Array2<int> a(3000, 1500);  // 18 MB
    ASSERT_TRUE(allZero(a));
    fillIndexes(a);
    a.redim(3000, 1500);
    EXPECT_TRUE(allZero(a));
}

}  // namespace
