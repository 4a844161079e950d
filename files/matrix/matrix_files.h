#pragma once
// The codec of the solver's own intermediate files: the band matrices (".PF1",
// ".GF1"), the square matrices (".PD1", ".PD2", ".PE1", ".FP1"-".FP4", the
// coefficient files of a system), the load, deformation and iteration vectors
// (".PC5", ".PF2", ".PG1", ".PE2", ".PL4", ...) and the restraints (".P33").
// Sequential text as Write gives it, one value per line; a value keeps every
// digit of its double (the shortest form that reads back to the same double,
// at most 17 significant digits, still a plain number with a decimal point).
// Readers check every count against the size of the file before they allocate;
// a count that cannot fit is the damaged-file error naming the file.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <Eigen/Dense>

namespace plat {
class TextFileReader;
class TextFileWriter;
}  // namespace plat

namespace matrixfiles {

// The text of one stored value ("0", ".5", "-1.25", "1E-05", "2.0000000000000004").
// Not finite: VbError 6 (Overflow), naming path when given.
std::string valueText(double v, const std::string& path = {});

// a * b, or UINT64_MAX when the product does not fit.
uint64_t saturatingProduct(uint64_t a, uint64_t b);

// Writes onto an open sequential file.
class Writer {
public:
    explicit Writer(plat::TextFileWriter& out) : out_(out) {}
    Writer& count(int32_t n);               // a line holding one Long
    Writer& counts(int32_t a, int32_t b);   // a line "a,b"
    Writer& value(double v);                // a line holding one value
    Writer& values(const double* v, size_t n);  // n lines
    Writer& line(std::initializer_list<double> v);  // one line "a,b,..."
private:
    plat::TextFileWriter& out_;
};

// Reads from an open sequential file.
class Reader {
public:
    explicit Reader(plat::TextFileReader& in);
    // A count 0..INT32_MAX of items of valuesPerItem values each that the file
    // can hold (every value takes at least one byte); damaged-file error otherwise.
    int32_t count(const char* what, uint64_t valuesPerItem = 1);
    // Damaged-file error unless `values` more values can be in the file.
    void require(uint64_t values, const char* what) const;
    double value();
    void values(double* v, size_t n);  // n values in a row
    int32_t integer();
    uint64_t fileBytes() const { return bytes_; }
    const std::string& path() const;
    [[noreturn]] void damaged(const std::string& what) const;
private:
    plat::TextFileReader& in_;
    uint64_t bytes_ = 0;
};

// Plain vectors, v[1..n] (v[0] spare); with or without a count line.
void writeVector(plat::TextFileWriter& out, const std::vector<double>& v, int32_t n, bool countLine);
// With countLine the count is read into n; else n values are read. v gets 0..n.
void readVector(plat::TextFileReader& in, int32_t& n, std::vector<double>& v, bool countLine);

// Readers of whole matrices report after every block of kRowBlock rows (and
// after the last) with the rows read so far; true from the tick stops the read.
inline constexpr int32_t kRowBlock = 64;
using RowTick = std::function<bool(int32_t rowsRead)>;

// Square matrix files: the order n, then n x n values row by row. 0-based.
// m may be a block of a larger matrix (no copy).
void writeSquare(plat::TextFileWriter& out, const Eigen::Ref<const Eigen::MatrixXd>& m);
Eigen::MatrixXd readSquare(plat::TextFileReader& in);
// False when the tick stopped it (m is then incomplete).
bool readSquare(plat::TextFileReader& in, Eigen::MatrixXd& m, const RowTick& tick);
// Only the order, checked against the file (for readers that go row by row).
int32_t readSquareOrder(Reader& in);

// Rectangular coefficient matrix c(1..rows, 1..cols) of an Eigen matrix indexed
// from 1, with or without a count line holding rows.
void writeCoefficients(plat::TextFileWriter& out, int32_t rows, int32_t cols, const Eigen::MatrixXd& c,
                       bool countLine);

// Band files: "Nw,rows", then for every row its Nw coefficients and its right
// side, one value per line. The header is checked against the file.
struct BandHeader {
    int32_t Nw = 0;
    int32_t rows = 0;
};
BandHeader readBandHeader(Reader& in);
// Formats rows x cols values, one per line, row by row: fill(firstRow, count,
// values) puts rows firstRow.. (from 0) into values, count x cols side by side.
// Blocks of rows are filled and formatted on several threads and written in their
// order: fill must only read. A value that is not finite: VbError 6, nothing more written.
using RowBlockFill = std::function<void(int32_t firstRow, int32_t count, double* values)>;
void writeRowBlocks(plat::TextFileWriter& out, int32_t rows, int32_t cols, const RowBlockFill& fill);

// While it lives, the row blocks written or formatted on this thread use at
// most `threads` threads: a file written beside a computation leaves it the
// processors. Limits nest; the bytes are the same for any number of threads.
class FormattingThreadLimit {
public:
    explicit FormattingThreadLimit(int threads);
    ~FormattingThreadLimit();
    FormattingThreadLimit(const FormattingThreadLimit&) = delete;
    FormattingThreadLimit& operator=(const FormattingThreadLimit&) = delete;

private:
    int before_;
};

// The same lines formatted into memory (blocks of rows on several threads) and
// written later by writeTo, byte for byte as writeRowBlocks writes them. A
// value that is not finite: VbError 6 naming path, nothing formatted.
class FormattedLines {
public:
    void writeTo(plat::TextFileWriter& out) const;
    size_t size() const;  // bytes

private:
    friend FormattedLines formatRowBlocks(int32_t, int32_t, const RowBlockFill&, const std::string&);
    struct Text {
        std::unique_ptr<char[]> chars;
        size_t length = 0;
    };
    std::vector<Text> blocks_;
};
FormattedLines formatRowBlocks(int32_t rows, int32_t cols, const RowBlockFill& fill, const std::string& path);

inline void writeBandHeader(plat::TextFileWriter& out, int32_t nw, int32_t rows) { Writer(out).counts(nw, rows); }

// The values of band rows: row(i, coefficients, rightSide) for the rows of a
// block, each line the Nw coefficients and then the right side.
template <typename RowFn>
RowBlockFill bandRowsFill(int32_t nw, RowFn& row) {
    const int32_t width = nw > 0 ? nw : 0, cols = width + 1;
    return [&row, width, cols](int32_t first, int32_t count, double* v) {
        for (int32_t k = 0; k < count; ++k) {
            double* r = v + static_cast<size_t>(k) * static_cast<size_t>(cols);
            r[width] = 0;
            row(first + k + 1, r, r[width]);
        }
    };
}

// Writes the header, then calls row(i, coefficients, rightSide) for i = 1..rows
// with room for Nw coefficients (from several threads, each row once: row must
// change nothing that another row reads).
template <typename RowFn>
void writeBand(plat::TextFileWriter& out, int32_t nw, int32_t rows, RowFn row) {
    writeBandHeader(out, nw, rows);
    writeRowBlocks(out, rows, (nw > 0 ? nw : 0) + 1, bandRowsFill(nw, row));
}

// The rows of writeBand formatted into memory; the header is writeBandHeader.
template <typename RowFn>
FormattedLines formatBand(int32_t nw, int32_t rows, RowFn row, const std::string& path) {
    return formatRowBlocks(rows, (nw > 0 ? nw : 0) + 1, bandRowsFill(nw, row), path);
}

// Restraints (".P33"): NF, then NF pairs of equation number and value; 1-based.
void writeRestraints(plat::TextFileWriter& out, int32_t NF, const std::vector<int32_t>& NS,
                     const std::vector<double>& values);
void readRestraints(plat::TextFileReader& in, int32_t& NF, std::vector<int32_t>& NS, std::vector<double>& values);

}  // namespace matrixfiles
