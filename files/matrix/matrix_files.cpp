#include "files/matrix/matrix_files.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "files/codecs/codec_io.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace matrixfiles {

namespace {

constexpr size_t kValueChars = 40;

// The text of a finite v into out (kValueChars at least); returns the end.
// The pieces are moved with copies of a fixed length (more than the digits):
// the bytes past the end are scratch, overwritten by whatever comes next.
char* valueTextTo(char* out, double v) {
    if (v == 0) {
        *out++ = '0';
        return out;
    }
    if (v < 0) *out++ = '-';
    // Shortest digits that read back to v, as d[.ddd]e+xx (no trailing zeros):
    // at most 16 digits after the first, an exponent of 2 or 3 digits.
    constexpr size_t kCopy = 16;
    char buf[48] = {};
    const char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific).ptr;
    const char* e = end[-4] == 'e' ? end - 4 : end - 5;
    int exp = (e[2] - '0') * 10 + (e[3] - '0');
    if (e + 5 == end) exp = exp * 10 + (e[4] - '0');
    if (e[1] == '-') exp = -exp;
    const char* frac = buf[1] == '.' ? buf + 2 : e;  // the digits after the first
    const auto fracCount = static_cast<size_t>(e - frac);
    // The runtime's Write form of a Double: plain from 1E-04 up to 15 integer digits.
    if (exp >= -4 && exp < 15) {
        if (exp >= 0) {
            const auto whole = static_cast<size_t>(exp);  // digits after the first before the point
            out[0] = buf[0];
            if (fracCount <= whole) {
                std::memcpy(out + 1, frac, kCopy);
                std::memset(out + 1 + fracCount, '0', kCopy);
                return out + 1 + whole;
            }
            std::memcpy(out + 1, frac, kCopy);
            out[1 + whole] = '.';
            std::memcpy(out + 2 + whole, frac + whole, kCopy);
            return out + 2 + fracCount;
        }
        const auto zeros = static_cast<size_t>(-exp - 1);
        std::memcpy(out, ".000", 4);
        out += 1 + zeros;
        out[0] = buf[0];
        std::memcpy(out + 1, frac, kCopy);
        return out + 1 + fracCount;
    }
    // d.dddE+xx: the scientific text with a capital E (two exponent digits at least).
    const auto length = static_cast<size_t>(end - buf);
    std::memcpy(out, buf, 24);
    out[e - buf] = 'E';
    return out + length;
}

}  // namespace

std::string valueText(double v, const std::string& path) {
    if (!std::isfinite(v)) throw plat::VbError(plat::kErrOverflow, "عدد غير منته أو خارج المدى", path);
    char buf[kValueChars];
    return std::string(buf, valueTextTo(buf, v));
}

uint64_t saturatingProduct(uint64_t a, uint64_t b) {
    if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a) return std::numeric_limits<uint64_t>::max();
    return a * b;
}

// ---------------------------------------------------------------- Writer

Writer& Writer::count(int32_t n) {
    out_.writeLong(n).endLine();
    return *this;
}

Writer& Writer::counts(int32_t a, int32_t b) {
    out_.writeLong(a).writeLong(b).endLine();
    return *this;
}

Writer& Writer::value(double v) {
    if (!std::isfinite(v)) throw plat::VbError(plat::kErrOverflow, "عدد غير منته أو خارج المدى", out_.path());
    char buf[kValueChars];
    out_.printAscii(std::string_view(buf, static_cast<size_t>(valueTextTo(buf, v) - buf))).endLine();
    return *this;
}

Writer& Writer::values(const double* v, size_t n) {
    for (size_t i = 0; i < n; ++i) value(v[i]);
    return *this;
}

Writer& Writer::line(std::initializer_list<double> v) {
    std::string text;
    for (double x : v) {
        if (!text.empty()) text += ',';
        text += valueText(x, out_.path());
    }
    out_.print(text).endLine();
    return *this;
}

// ---------------------------------------------------------------- Reader

Reader::Reader(plat::TextFileReader& in) : in_(in) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(in.path(), ec);
    bytes_ = ec ? 0 : static_cast<uint64_t>(size);
}

const std::string& Reader::path() const { return in_.path(); }

void Reader::damaged(const std::string& what) const { kalfiles::throwDamaged(in_.path(), what); }

void Reader::require(uint64_t values, const char* what) const {
    // Every value takes at least one byte (an empty field before a comma reads as 0).
    if (values > bytes_) damaged(std::string(what) + " أكبر مما يتسع له الملف");
}

int32_t Reader::count(const char* what, uint64_t valuesPerItem) {
    const double v = in_.inputDouble();
    if (!(v >= 0)) damaged(std::string(what) + " سالب");
    if (v > static_cast<double>(std::numeric_limits<int32_t>::max()) || v != std::floor(v))
        damaged(std::string(what) + " ليس عددا صحيحا");
    const auto n = static_cast<int32_t>(v);
    require(saturatingProduct(static_cast<uint64_t>(n), valuesPerItem), what);
    return n;
}

double Reader::value() { return in_.inputDouble(); }

void Reader::values(double* v, size_t n) { in_.inputDoubles(v, n); }

int32_t Reader::integer() { return in_.inputLong(); }

// ---------------------------------------------------------------- files

void writeVector(plat::TextFileWriter& out, const std::vector<double>& v, int32_t n, bool countLine) {
    Writer w(out);
    if (countLine) w.count(n);
    if (n > 0 && v.size() < static_cast<size_t>(n) + 1)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "المتجه أقصر من عدده", out.path());
    for (int32_t i = 1; i <= n; ++i) w.value(v[static_cast<size_t>(i)]);
}

void readVector(plat::TextFileReader& in, int32_t& n, std::vector<double>& v, bool countLine) {
    Reader r(in);
    if (countLine) {
        n = r.count("طول المتجه");
    } else {
        if (n < 0) r.damaged("طول المتجه سالب");
        r.require(static_cast<uint64_t>(n), "طول المتجه");
    }
    v.assign(static_cast<size_t>(n) + 1, 0.0);
    for (int32_t i = 1; i <= n; ++i) v[static_cast<size_t>(i)] = r.value();
}

namespace {

// The texts of the values met last on this thread, by their bits: the
// matrices of a regular net hold many equal values. Direct-mapped; used while
// it finds enough of them.
class RecentTexts {
public:
    struct Entry {
        uint64_t bits = 0;
        uint32_t length = 0;  // 0: empty
        char text[28];
    };
    static constexpr int kShift = 51;  // 2^13 entries
    Entry& at(uint64_t bits) {
        if (entries_.empty()) entries_.resize(size_t(1) << (64 - kShift));
        return entries_[static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> kShift)];
    }

private:
    std::vector<Entry> entries_;
};

// The text of values[0..count), one per line, into out; returns the end, or
// nullptr at a value that is not finite.
char* formatValueLines(char* out, const double* values, size_t count) {
    thread_local RecentTexts recent;
    constexpr size_t kTrial = 4096;  // values looked up before the hits are counted
    size_t looked = 0, found = 0;
    bool use = true;
    for (size_t i = 0; i < count; ++i) {
        const double v = values[i];
        if (v == 0) {  // most of a band
            out[0] = '0';
            out[1] = '\r';
            out[2] = '\n';
            out += 3;
            continue;
        }
        if (!std::isfinite(v)) return nullptr;
        if (!use) {
            out = valueTextTo(out, v);
        } else {
            const uint64_t bits = std::bit_cast<uint64_t>(v);
            RecentTexts::Entry& e = recent.at(bits);
            ++looked;
            if (e.length != 0 && e.bits == bits) {
                ++found;
                std::memcpy(out, e.text, sizeof e.text);  // the room of a value's text and line end
                out += e.length;
            } else {
                char* end = valueTextTo(out, v);
                e.bits = bits;
                e.length = static_cast<uint32_t>(end - out);
                std::memcpy(e.text, out, e.length);
                out = end;
            }
            if (looked == kTrial && found < kTrial / 8) use = false;  // few repeat: not worth the look-ups
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    return out;
}

[[noreturn]] void notFinite(const std::string& path) {
    throw plat::VbError(plat::kErrOverflow, "عدد غير منته أو خارج المدى", path);
}

thread_local int formattingThreadLimit = 0;  // 0: none

// Rows x cols values cut into blocks of rows, each formatted as a whole.
struct RowBlocks {
    int32_t rows, rowsPerBlock, blocks;
    size_t values, chars;  // room for a block's values and for their text
    int threads;           // formatting threads (1 for a small matrix)
    RowBlocks(int32_t rows, int32_t cols)
        : rows(rows),
          rowsPerBlock(std::max<int32_t>(1, 32768 / cols)),
          blocks((rows + rowsPerBlock - 1) / rowsPerBlock),
          values(static_cast<size_t>(rowsPerBlock) * static_cast<size_t>(cols)),
          chars(values * (kValueChars + 2)) {
        const unsigned hw = std::thread::hardware_concurrency();
        threads = static_cast<int64_t>(rows) * cols < 100000 ? 1 : std::clamp(static_cast<int>(hw), 1, 8);
        if (formattingThreadLimit > 0) threads = std::min(threads, formattingThreadLimit);
    }
    // The rows of block k: the first in r0, the count returned.
    int32_t rowsOf(int32_t k, int32_t& r0) const {
        r0 = k * rowsPerBlock;
        return std::min(rows, r0 + rowsPerBlock) - r0;
    }
};

}  // namespace

FormattingThreadLimit::FormattingThreadLimit(int threads) : before_(formattingThreadLimit) {
    const int limit = std::max(threads, 1);
    formattingThreadLimit = before_ > 0 ? std::min(before_, limit) : limit;
}

FormattingThreadLimit::~FormattingThreadLimit() { formattingThreadLimit = before_; }

void writeRowBlocks(plat::TextFileWriter& out, int32_t rows, int32_t cols, const RowBlockFill& fill) {
    if (rows <= 0 || cols <= 0) return;
    const RowBlocks layout(rows, cols);
    const int threads = layout.threads;
    const int32_t blocks = layout.blocks;
    const size_t blockValues = layout.values, blockChars = layout.chars;
    auto rowsOf = [&](int32_t k, int32_t& r0) { return layout.rowsOf(k, r0); };
    auto inOrder = [&] {
        const std::unique_ptr<char[]> chars(new char[blockChars]);
        std::vector<double> values(blockValues);
        for (int32_t k = 0; k < blocks; ++k) {
            int32_t r0 = 0;
            const int32_t n = rowsOf(k, r0);
            fill(r0, n, values.data());
            const char* end = formatValueLines(chars.get(), values.data(), static_cast<size_t>(n) * cols);
            if (!end) notFinite(out.path());
            out.printAsciiLines(std::string_view(chars.get(), static_cast<size_t>(end - chars.get())));
        }
    };
    if (threads == 1 || blocks == 1) return inOrder();
    // Step by step the threads fill and format a batch of blocks while this
    // thread writes the batch before, then helps; two batches of text at a time.
    struct Block {
        std::unique_ptr<char[]> chars;
        size_t length = 0;
        bool notFinite = false;
        std::exception_ptr error;
    };
    const int32_t batch = threads * 2;
    const int32_t steps = (blocks + batch - 1) / batch + 1;
    std::vector<Block> ring(2 * static_cast<size_t>(batch));
    std::vector<std::atomic<int32_t>> next(static_cast<size_t>(steps));  // blocks of the step taken
    std::atomic<bool> cancel{false};
    std::barrier sync(threads);
    auto format = [&](int32_t step, std::vector<double>& v) {
        const int32_t b0 = step * batch, count = std::min(batch, blocks - b0);
        for (int32_t i; count > 0 && !cancel && (i = next[static_cast<size_t>(step)]++) < count;) {
            const int32_t k = b0 + i;
            Block& block = ring[static_cast<size_t>(k % (2 * batch))];
            block.error = nullptr;
            block.length = 0;
            int32_t r0 = 0;
            const int32_t n = rowsOf(k, r0);
            try {
                if (v.empty()) v.resize(blockValues);
                if (!block.chars) block.chars.reset(new char[blockChars]);
                fill(r0, n, v.data());
                const char* end = formatValueLines(block.chars.get(), v.data(), static_cast<size_t>(n) * cols);
                block.notFinite = !end;
                if (end) block.length = static_cast<size_t>(end - block.chars.get());
            } catch (...) {
                block.error = std::current_exception();
            }
        }
    };
    // The threads wait at the gate until all of them are there (1), or are sent home (2).
    std::atomic<int> gate{0};
    std::vector<std::thread> pool;
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back([&] {
                gate.wait(0);
                if (gate.load() != 1) return;
                std::vector<double> v;
                for (int32_t step = 0; step < steps; ++step) {
                    format(step, v);
                    sync.arrive_and_wait();
                }
            });
    } catch (...) {
        gate = 2;
        gate.notify_all();
        for (std::thread& t : pool) t.join();
        return inOrder();
    }
    gate = 1;
    gate.notify_all();
    std::vector<double> v;
    std::exception_ptr error;
    for (int32_t step = 0; step < steps; ++step) {
        const int32_t w0 = (step - 1) * batch;
        for (int32_t k = std::max(w0, 0); !cancel && k < std::min(blocks, w0 + batch); ++k) {
            const Block& block = ring[static_cast<size_t>(k % (2 * batch))];
            try {
                if (block.error) std::rethrow_exception(block.error);
                if (block.notFinite) notFinite(out.path());
                out.printAsciiLines(std::string_view(block.chars.get(), block.length));
            } catch (...) {
                error = std::current_exception();
                cancel = true;  // nothing more: the threads only pass the barriers
            }
        }
        format(step, v);
        sync.arrive_and_wait();
    }
    for (std::thread& t : pool) t.join();
    if (error) std::rethrow_exception(error);
}

FormattedLines formatRowBlocks(int32_t rows, int32_t cols, const RowBlockFill& fill, const std::string& path) {
    FormattedLines text;
    if (rows <= 0 || cols <= 0) return text;
    const RowBlocks layout(rows, cols);
    const int32_t blocks = layout.blocks;
    const int threads = std::min(blocks, layout.threads);
    const size_t blockValues = layout.values, blockChars = layout.chars;
    text.blocks_.resize(static_cast<size_t>(blocks));
    std::atomic<int32_t> next{0};
    std::atomic<bool> cancel{false};
    std::vector<std::exception_ptr> errors(static_cast<size_t>(blocks));
    std::vector<char> notFiniteAt(static_cast<size_t>(blocks), 0);
    // Each thread formats into its own room and keeps a block's text in memory
    // of its length: only the bytes of the file are held.
    auto work = [&] {
        std::vector<double> v;
        std::unique_ptr<char[]> room;
        for (int32_t k; !cancel && (k = next++) < blocks;) {
            const auto K = static_cast<size_t>(k);
            try {
                if (!room) {
                    v.resize(blockValues);
                    room.reset(new char[blockChars]);
                }
                int32_t r0 = 0;
                const int32_t n = layout.rowsOf(k, r0);
                fill(r0, n, v.data());
                const char* end = formatValueLines(room.get(), v.data(), static_cast<size_t>(n) * cols);
                if (!end) {
                    notFiniteAt[K] = 1;
                    cancel = true;
                    continue;
                }
                FormattedLines::Text& block = text.blocks_[K];
                block.length = static_cast<size_t>(end - room.get());
                block.chars.reset(new char[block.length]);
                std::memcpy(block.chars.get(), room.get(), block.length);
            } catch (...) {
                errors[K] = std::current_exception();
                cancel = true;
            }
        }
    };
    std::vector<std::thread> pool;
    try {
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    } catch (...) {  // fewer threads: the others take their blocks
    }
    work();
    for (std::thread& t : pool) t.join();
    // The first block at fault, as a writer in order would meet it.
    for (size_t k = 0; k < errors.size(); ++k) {
        if (errors[k]) std::rethrow_exception(errors[k]);
        if (notFiniteAt[k]) notFinite(path);
    }
    return text;
}

void FormattedLines::writeTo(plat::TextFileWriter& out) const {
    for (const Text& t : blocks_) out.printAsciiLines(std::string_view(t.chars.get(), t.length));
}

size_t FormattedLines::size() const {
    size_t n = 0;
    for (const Text& t : blocks_) n += t.length;
    return n;
}

namespace {

// Writes rows x cols values of a matrix stored by columns (data(i, j) at
// data[i + j * stride]), one per line, row by row. A block of rows is taken
// column by column: the columns lie far apart, and a row of them touches a
// new page with every value.
void writeStoredByColumns(plat::TextFileWriter& out, int32_t rows, int32_t cols, const double* data,
                          Eigen::Index stride) {
    const auto ld = static_cast<size_t>(stride);
    writeRowBlocks(out, rows, cols, [&](int32_t first, int32_t count, double* v) {
        constexpr size_t kAhead = 8;  // columns asked for ahead of their turn
        const auto width = static_cast<size_t>(cols), height = static_cast<size_t>(count);
        for (size_t j = 0; j < width; ++j) {
            const double* column = data + j * ld + static_cast<size_t>(first);
            if (j + kAhead < width) {
                __builtin_prefetch(column + kAhead * ld);
                __builtin_prefetch(column + kAhead * ld + height - 1);
            }
            for (size_t i = 0; i < height; ++i) v[i * width + j] = column[i];
        }
    });
}

}  // namespace

void writeSquare(plat::TextFileWriter& out, const Eigen::Ref<const Eigen::MatrixXd>& m) {
    Writer w(out);
    const auto n = static_cast<int32_t>(m.rows());
    w.count(n);
    writeStoredByColumns(out, n, n, m.data(), m.outerStride());
}

int32_t readSquareOrder(Reader& in) {
    const int32_t n = in.count("رتبة المصفوفة");
    in.require(saturatingProduct(static_cast<uint64_t>(n), static_cast<uint64_t>(n)), "رتبة المصفوفة");
    return n;
}

Eigen::MatrixXd readSquare(plat::TextFileReader& in) {
    Eigen::MatrixXd m;
    readSquare(in, m, {});
    return m;
}

bool readSquare(plat::TextFileReader& in, Eigen::MatrixXd& m, const RowTick& tick) {
    Reader r(in);
    const int32_t n = readSquareOrder(r);
    m.resize(n, n);
    // The file holds the rows: read into the columns of the transpose, in place.
    for (int32_t i = 0; i < n; ++i) {
        r.values(m.col(i).data(), static_cast<size_t>(n));
        if (tick && ((i + 1) % kRowBlock == 0 || i + 1 == n) && tick(i + 1)) return false;
    }
    m.transposeInPlace();
    return true;
}

void writeCoefficients(plat::TextFileWriter& out, int32_t rows, int32_t cols, const Eigen::MatrixXd& c,
                       bool countLine) {
    Writer w(out);
    if (countLine) w.count(rows);
    if (rows > 0 && cols > 0 && (c.rows() <= rows || c.cols() <= cols))
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "مصفوفة المعاملات أصغر من أعدادها", out.path());
    if (rows > 0 && cols > 0) writeStoredByColumns(out, rows, cols, c.data() + c.outerStride() + 1, c.outerStride());
}

BandHeader readBandHeader(Reader& in) {
    BandHeader h;
    h.Nw = in.integer();
    h.rows = in.integer();
    if (h.Nw < 1 || h.rows < 0)
        in.damaged("عرض الشريط " + std::to_string(h.Nw) + " وعدد الصفوف " + std::to_string(h.rows) + " غير صالحين");
    in.require(saturatingProduct(static_cast<uint64_t>(h.rows), static_cast<uint64_t>(h.Nw) + 1), "مصفوفة الشريط");
    // The system is held with one more row and the right side with Nw more
    // values: without rows the width alone must fit the file too.
    in.require(static_cast<uint64_t>(h.Nw), "عرض الشريط");
    return h;
}

void writeRestraints(plat::TextFileWriter& out, int32_t NF, const std::vector<int32_t>& NS,
                     const std::vector<double>& values) {
    Writer w(out);
    w.count(NF);
    for (int32_t i = 1; i <= NF; ++i) {
        w.count(NS.at(static_cast<size_t>(i)));
        w.value(values.at(static_cast<size_t>(i)));
    }
}

void readRestraints(plat::TextFileReader& in, int32_t& NF, std::vector<int32_t>& NS, std::vector<double>& values) {
    Reader r(in);
    NF = r.count("عدد الشروط الحدية", 2);
    NS.assign(static_cast<size_t>(NF) + 1, 0);
    values.assign(static_cast<size_t>(NF) + 1, 0.0);
    for (int32_t i = 1; i <= NF; ++i) {
        NS[static_cast<size_t>(i)] = r.integer();
        values[static_cast<size_t>(i)] = r.value();
    }
}

}  // namespace matrixfiles
