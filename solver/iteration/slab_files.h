#pragma once
// Small helpers of the iteration steps: vector products on the 1-based
// matrices of the file helpers, node vectors written from a copy, the springs
// and piles of a slab in one list, the rigid plane file.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/fem/fem_array.h"
#include "solver/core/file_helpers.h"

class StepContext;

namespace iteration {

// A matrix or vector file whose order does not fit the slab: VbError kErrDamagedFile.
void requireOrder(const std::string& name, int32_t found, int32_t expected);

// u(i) = sum over j of M(i, j) v(j) a(j), i = 1..n.
Vector1 productTwoVectorsByMatrix(const Matrix1& M, const Vector1& v, const Vector1& a, int32_t n);
// u = M v.
Vector1 productMatrixByVector(const Matrix1& M, const Vector1& v, int32_t n);

// The analysis library's arrays of entries 1..n (1..rows x 1..cols) of a
// vector or matrix, and back.
vorna::Vector libraryVector(const Vector1& v, int32_t n);
vorna::Matrix libraryMatrix(const Matrix1& M, int32_t rows, int32_t cols);
Vector1 fromLibrary(const vorna::Vector& v, int32_t n);

// The library's products on the solver's arrays: M v (n x n) and
// sum_j M(i, j) v(j) a(j).
Vector1 libraryProduct(const Matrix1& M, const Vector1& v, int32_t n);
Vector1 libraryProductTwoVectors(const Matrix1& M, const Vector1& v, const Vector1& a, int32_t n);
// u(1..n) += v(1..n) by the library.
void libraryAddInPlace(Vector1& u, const Vector1& v, int32_t n);

// The nodal area of node i; 0 is VbError kErrDivisionByZero naming the node.
double area(const Vector1& A, int32_t i);

// The stress-dependent settlements of a compression-index soil under q (solver
// order); false when its inputs could not be read.
bool compressionSettlement(const std::string& slab, const Vector1& q, Vector1& s);

// Writes v (solver order) into the data editor's order; v is unchanged. Every
// digit for the files only the solver reads, Singles for the result files
// (".PH1", ".PH2", ".PW1") that the other programs read.
void writeNodeVector(const std::string& name, int32_t n, const Vector1& v, const std::vector<int32_t>& NodeOrder);
void writeResultNodeVector(const std::string& name, int32_t n, const Vector1& v,
                           const std::vector<int32_t>& NodeOrder);

// Spring supports with the piles merged in: a pile takes the vertical constant
// of the first spring at its node, or becomes a spring of its own.
struct SpringList {
    int32_t count = 0;
    std::vector<int32_t> nodes{0};       // 1..count, solver order
    std::vector<double> constants{0.0};  // kz, ktx, kty per spring, from 1
    int32_t pileCount = 0;
    std::vector<int32_t> pileNodes{0};  // 1..pileCount
};
// ".P35" with the springs option, ".PIL" and ".FKP" of a piled raft. False when
// a file is missing or a stop was asked.
bool readSpringsAndPiles(const std::string& slab, const std::vector<int32_t>& NodeOrder, SpringList& list, int kind,
                         StepContext& ctx);

// ".PS1": w0, ax, ay on one line.
void writePlane(const std::string& slab, double w0, double ax, double ay);

}  // namespace iteration
