/*
 * Carries data between the solver's 1-based arrays, the analysis library's types and the slab's
 * files. The products come in two forms, one through Eigen directly and one that copies the
 * operands into library types, calls Math_Class and copies back. Entry 0 is a spare throughout, so
 * an array for n nodes needs n + 1 entries. The remaining helpers guard divisions and file sizes,
 * and merge springs and piles into one list.
 */
#include "solver/iteration/slab_files.h"

#include "analysis/fem/math_class.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "files/matrix/matrix_files.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/step_support.h"
#include "solver/results/result_step.h"

namespace iteration {

void requireOrder(const std::string& name, int32_t found, int32_t expected) {
    if (found != expected)
        throw plat::VbError(plat::kErrDamagedFile,
                            "الملف يحوي " + std::to_string(found) + " عقدة، والبلاطة لها " + std::to_string(expected) + " عقدة",
                            matrices::dataPath(name));
}

// M must have at least n + 1 rows and columns, as the block taken includes row and column 0; x(0)
// = 0 keeps column 0 out of the sums. With n = 2, M = (1 2; 3 4), v = (5, 6) and a = (2, 1), x is
// (10, 6) and the result (22, 54).
Vector1 productTwoVectorsByMatrix(const Matrix1& M, const Vector1& v, const Vector1& a, int32_t n) {
    Eigen::VectorXd x = Eigen::VectorXd::Zero(n + 1);
    for (int32_t j = 1; j <= n; ++j) x(j) = v.at(static_cast<size_t>(j)) * a.at(static_cast<size_t>(j));
    const Eigen::VectorXd u = M.topLeftCorner(n + 1, n + 1) * x;
    Vector1 out(static_cast<size_t>(n) + 1, 0.0);
    for (int32_t i = 1; i <= n; ++i) out[static_cast<size_t>(i)] = u(i);
    return out;
}

Vector1 productMatrixByVector(const Matrix1& M, const Vector1& v, int32_t n) {
    Eigen::VectorXd x = Eigen::VectorXd::Zero(n + 1);
    for (int32_t j = 1; j <= n; ++j) x(j) = v.at(static_cast<size_t>(j));
    const Eigen::VectorXd u = M.topLeftCorner(n + 1, n + 1) * x;
    Vector1 out(static_cast<size_t>(n) + 1, 0.0);
    for (int32_t i = 1; i <= n; ++i) out[static_cast<size_t>(i)] = u(i);
    return out;
}

vorna::Vector libraryVector(const Vector1& v, int32_t n) {
    vorna::Vector out(n);
    for (int32_t i = 1; i <= n; ++i) out(i) = v.at(static_cast<size_t>(i));
    return out;
}

vorna::Matrix libraryMatrix(const Matrix1& M, int32_t rows, int32_t cols) {
    // The comparison is <= because row and column 0 count in the size: five nodes need a matrix of
    // six rows.
    if (M.rows() <= rows || M.cols() <= cols) throw plat::VbError(plat::kErrSubscriptOutOfRange, "مصفوفة أصغر من عدد العقد");
    vorna::Matrix out(rows, cols);
    for (int32_t i = 1; i <= rows; ++i)
        for (int32_t j = 1; j <= cols; ++j) out(i, j) = M(i, j);
    return out;
}

Vector1 fromLibrary(const vorna::Vector& v, int32_t n) {
    Vector1 out(static_cast<size_t>(n) + 1, 0.0);
    for (int32_t i = 1; i <= n; ++i) out[static_cast<size_t>(i)] = v(i);
    return out;
}

Vector1 libraryProduct(const Matrix1& M, const Vector1& v, int32_t n) {
    vorna::Vector u;
    vorna::Math_Class().ProductMatrxByVector(n, libraryMatrix(M, n, n), libraryVector(v, n), u);
    return fromLibrary(u, n);
}

Vector1 libraryProductTwoVectors(const Matrix1& M, const Vector1& v, const Vector1& a, int32_t n) {
    vorna::Vector u;
    vorna::Math_Class().ProductTwoVectorsByMatrix(n, u, libraryMatrix(M, n, n), libraryVector(v, n), libraryVector(a, n));
    return fromLibrary(u, n);
}

// The sum is formed in a library copy that is both operand and result, then written back; entry 0
// of u keeps its value.
void libraryAddInPlace(Vector1& u, const Vector1& v, int32_t n) {
    vorna::Vector w = libraryVector(u, n);
    vorna::Math_Class().AddVectorToVector(n, w, libraryVector(v, n), w);
    for (int32_t i = 1; i <= n; ++i) u.at(static_cast<size_t>(i)) = w(i);
}

// Callers divide nodal forces by this value to get pressures, hence the error instead of a zero.
double area(const Vector1& A, int32_t i) {
    const double a = A.at(static_cast<size_t>(i));
    if (a == 0) throw plat::VbError(plat::kErrDivisionByZero, "العقدة " + std::to_string(i) + " مساحتها صفر",
                                          matrices::dataPath(solverProject().Proda + ".PL4"));
    return a;
}

bool compressionSettlement(const std::string& slab, const Vector1& q, Vector1& s) {
    // The calculation is reached through an installed function, so it must be installed before a
    // slab with such soil is iterated; otherwise this throws.
    const matrices::CompressionSettlement& fn = matrices::installedCompressionSettlement();
    if (!fn)
        throw plat::VbError(plat::kErrInvalidCall, "هبوط التربة المعرفة بمعامل الانضغاط غير متاح");
    return fn(slab, q, s);
}

void writeNodeVector(const std::string& name, int32_t n, const Vector1& v, const std::vector<int32_t>& NodeOrder) {
    Vector1 copy = v;
    BasBW_Optimization::WriteNodeVector(name, n, copy, NodeOrder);
}

void writeResultNodeVector(const std::string& name, int32_t n, const Vector1& v,
                           const std::vector<int32_t>& NodeOrder) {
    Vector1 copy = v;
    BasBW_Optimization::WriteResultNodeVector(name, n, copy, NodeOrder);
}

bool readSpringsAndPiles(const std::string& slab, const std::vector<int32_t>& NodeOrder, SpringList& list, int kind,
                         StepContext& ctx) {
    (void)kind;
    const SlabOptions& o = slabOptions();
    // The fresh list already holds the spare entries, so piles can be appended even when no
    // springs are read. After a false return the list may be partly filled.
    list = SpringList{};
    if (o.BlnSystemWithSprings &&
        BasControl::ReadSpringSupports(slab, list.count, list.nodes, list.constants, NodeOrder, &ctx) != 0)
        return false;
    if (!o.BlnPiledRaft) return true;
    std::vector<matrices::PileSpring> piles;
    if (!matrices::readPileSprings(slab, NodeOrder, piles, kNoWindow, nullptr)) return false;
    const auto np = static_cast<int32_t>(piles.size());
    // The search covers the springs read from the file, not those appended for piles. With springs
    // at nodes 4 and 9 and piles at 9 and 12, the first pile sets constants[4], the second becomes
    // spring 3 with its stiffness in constants[7], and pileNodes is (0, 9, 12).
    const int32_t m = list.count;
    list.pileCount = np;
    list.pileNodes.assign(static_cast<size_t>(np) + 1, 0);
    for (int32_t k = 1; k <= np; ++k) {
        const matrices::PileSpring& pile = piles[static_cast<size_t>(k - 1)];
        list.pileNodes[static_cast<size_t>(k)] = pile.node;
        bool found = false;
        for (int32_t sp = 1; sp <= m && !found; ++sp)
            if (list.nodes[static_cast<size_t>(sp)] == pile.node) {
                list.constants[3 * static_cast<size_t>(sp) - 2] = pile.stiffness;
                found = true;
            }
        if (found) continue;
        ++list.count;
        list.nodes.push_back(pile.node);
        list.constants.insert(list.constants.end(), {pile.stiffness, 0.0, 0.0});
    }
    return true;
}

// ax is the slope along y and ay the slope along x: the rigid iteration forms w = w0 + ax * y + ay
// * x.
void writePlane(const std::string& slab, double w0, double ax, double ay) {
    const std::string path = matrices::dataPath(slab + ".PS1");
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, kNoWindow, nullptr);
    matrixfiles::Writer(GLOBAL::dataFile(1).out()).line({w0, ax, ay});
    GLOBAL::CloseDataFile(1);
}

}  // namespace iteration
