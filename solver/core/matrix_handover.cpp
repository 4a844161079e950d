#include "solver/core/matrix_handover.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <list>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "files/matrix/matrix_files.h"
#include "platform/core/text_file.h"
#include "solver/matrices/parallel_for.h"

namespace matrixhandover {
namespace {

namespace fs = std::filesystem;

struct Stamp {
    std::uintmax_t size = 0;
    fs::file_time_type time{};
    bool valid = false;
};

Stamp stampOf(const std::string& path) {
    std::error_code e1, e2;
    Stamp s;
    s.size = fs::file_size(path, e1);
    s.time = fs::last_write_time(path, e2);
    s.valid = !e1 && !e2;
    return s;
}

// One written file. The writer thread only writes the file and, when done, sets
// error and stamp before done; everything else is the calling thread's.
struct Entry {
    std::string path;
    std::shared_ptr<Eigen::MatrixXd> matrix;  // null once taken; only read while shared with a writer
    int32_t first = 0, n = 0;                  // the square inside the matrix
    std::thread writer;
    std::atomic<bool> done{false};
    std::exception_ptr error;
    Stamp stamp;
    int step = -1;  // the step that started the write
};

void joinAll(std::list<Entry>& list) {
    for (Entry& e : list)
        if (e.writer.joinable()) e.writer.join();
}

struct Entries {
    std::list<Entry> list;
    ~Entries() { joinAll(list); }
};

Entries& entries() {
    static Entries e;
    return e;
}

int& writingStep() {
    static int item = -1;
    return item;
}

std::string key(const std::string& path) { return fs::path(path).lexically_normal().string(); }

// Joins the writer of e; its error is thrown once.
void finish(Entry& e) {
    if (e.writer.joinable()) e.writer.join();
    if (e.error) {
        std::exception_ptr error = std::exchange(e.error, nullptr);
        e.matrix.reset();
        std::rethrow_exception(error);
    }
}

void runWrite(Entry& e, const FileWriter& write) {
    try {
        plat::TextFileWriter out(e.path);
        write(out);
        out.commit();
        e.stamp = stampOf(e.path);
    } catch (...) {
        e.error = std::current_exception();
    }
    e.done.store(true, std::memory_order_release);
}

// The kept matrix of e into m: moved when no writer shares it any more, else copied.
void take(Entry& e, Eigen::MatrixXd& m) {
    const bool whole = e.first == 0 && e.matrix->rows() == e.n && e.matrix->cols() == e.n;
    if (whole && e.matrix.use_count() == 1) {
        m = std::move(*e.matrix);
        return;
    }
    m = e.matrix->block(e.first, e.first, e.n, e.n);
}

// Waits for a write of path still running and forgets its entry.
void dropEntry(const std::string& path, const std::string& k) {
    awaitWrites(path);
    entries().list.remove_if([&](const Entry& e) { return e.path == k; });
}

// Formatting threads of one file written in the background (two or three
// such files are written at a time).
constexpr int kBackgroundFormattingThreads = 3;

// Writes e's file (the newest entry) through write: before returning, or on a
// thread of its own when background (write and what it holds end there).
void startWrite(Entry& e, FileWriter write, bool background) {
    e.step = writingStep();
    if (!background) {
        runWrite(e, write);
        try {
            finish(e);
        } catch (...) {
            entries().list.pop_back();
            throw;
        }
        return;
    }
    e.writer = std::thread([&e, write = std::move(write)]() mutable {
        // Beside the steps' dense work, which takes every processor: a few threads format the text.
        const matrixfiles::FormattingThreadLimit limit(kBackgroundFormattingThreads);
        runWrite(e, write);
        write = nullptr;  // what it holds goes here, not on the caller's thread
    });
}

}  // namespace

void writeSquare(const std::string& path, Eigen::MatrixXd m, const SquareWriter& write, bool background, bool keep) {
    const auto n = static_cast<int32_t>(m.rows());
    if (m.cols() != m.rows()) {  // not square: the writer's own handling, nothing kept
        dropEntry(path, key(path));
        plat::TextFileWriter out(path);
        write(out, m);
        out.commit();
        return;
    }
    writeSquareBlock(path, std::move(m), 0, n, write, background, keep);
}

void writeSquareBlock(const std::string& path, Eigen::MatrixXd m, int32_t first, int32_t n,
                      const SquareWriter& write, bool background, bool keep) {
    const std::string k = key(path);
    dropEntry(path, k);
    // Kept as the file reads back: no -0 (in place: no second matrix of the
    // order), and finite, in one pass over the square, in blocks of columns on
    // several threads.
    constexpr int32_t kColumns = 64;
    const int32_t pieces = (n + kColumns - 1) / kColumns;
    std::vector<char> finitePiece(static_cast<size_t>(pieces), 1);
    matrices::parallelForBlocks(n, kColumns, [&](int32_t begin, int32_t end) {
        bool finite = true;
        for (int32_t j = first + begin; j < first + end; ++j)
            for (double *v = m.col(j).data() + first, *last = v + n; v != last; ++v) {
                finite &= std::isfinite(*v);
                if (*v == 0) *v = 0.0;
            }
        finitePiece[static_cast<size_t>(begin / kColumns)] = finite ? 1 : 0;
    });
    const bool finite = std::all_of(finitePiece.begin(), finitePiece.end(), [](char f) { return f != 0; });
    if (!finite) {
        plat::TextFileWriter out(path);
        write(out, m.block(first, first, n, n));  // throws the writer's error for the value (0 and -0 read alike)
        out.commit();
        return;
    }
    Entry& e = entries().list.emplace_back();
    e.path = k;
    e.first = first;
    e.n = n;
    e.matrix = std::make_shared<Eigen::MatrixXd>(std::move(m));
    std::shared_ptr<const Eigen::MatrixXd> written = e.matrix;  // the writer's, gone with its end
    startWrite(
        e,
        [&e, written = std::move(written), write](plat::TextFileWriter& out) {
            write(out, written->block(e.first, e.first, e.n, e.n));
        },
        background);
    if (!keep) e.matrix.reset();
}

void writeFile(const std::string& path, FileWriter write, bool background) {
    const std::string k = key(path);
    dropEntry(path, k);
    Entry& e = entries().list.emplace_back();
    e.path = k;
    startWrite(e, std::move(write), background);
}

bool writing(const std::string& path) {
    const std::string k = key(path);
    for (const Entry& e : entries().list)
        if (e.path == k && e.writer.joinable() && !e.done.load(std::memory_order_acquire)) return true;
    return false;
}

bool writtenStamp(const std::string& path, std::uintmax_t& size, fs::file_time_type& time) {
    const std::string k = key(path);
    for (Entry& e : entries().list) {
        if (e.path != k || !e.done.load(std::memory_order_acquire) || e.error || !e.stamp.valid) continue;
        if (e.writer.joinable()) e.writer.join();
        size = e.stamp.size;
        time = e.stamp.time;
        return true;
    }
    return false;
}

namespace {

// The entry of path whose kept matrix may be taken (the file still being
// written from it, or unchanged since), its matrix no longer kept but given
// to give; false when there is none.
template <typename Give>
bool takeKept(const std::string& path, const Give& give) {
    const std::string k = key(path);
    for (Entry& e : entries().list) {
        if (e.path != k || !e.matrix) continue;
        if (!e.done.load(std::memory_order_acquire)) {
            // Still being written from it: the file will be this matrix.
            give(e);
            e.matrix.reset();  // the writer holds its own reference
            return true;
        }
        finish(e);
        const Stamp now = stampOf(k);
        const bool same = e.stamp.valid && now.valid && now.size == e.stamp.size && now.time == e.stamp.time;
        if (same) give(e);
        e.matrix.reset();
        return same;
    }
    return false;
}

}  // namespace

bool takeSquare(const std::string& path, Eigen::MatrixXd& m) {
    return takeKept(path, [&m](Entry& e) { take(e, m); });
}

bool takeSharedSquare(const std::string& path, SharedSquare& m) {
    return takeKept(path, [&m](Entry& e) {
        m.whole = e.matrix;
        m.first = e.first;
        m.n = e.n;
    });
}

bool keepSquareAgain(const std::string& path, const SharedSquare& m) {
    if (!m.whole) return false;
    const std::string k = key(path);
    for (Entry& e : entries().list) {
        if (e.path != k || e.matrix) continue;
        if (e.first != m.first || e.n != m.n) return false;
        if (e.done.load(std::memory_order_acquire)) {
            if (e.error) return false;
            const Stamp now = stampOf(k);
            if (!(e.stamp.valid && now.valid && now.size == e.stamp.size && now.time == e.stamp.time)) return false;
        }
        // Only read while shared: the next taker copies it unless it holds it alone.
        e.matrix = std::const_pointer_cast<Eigen::MatrixXd>(m.whole);
        return true;
    }
    return false;
}

void setWritingStep(int item) { writingStep() = item; }

std::map<std::string, int> runningWrites() {
    std::map<std::string, int> steps;
    for (const Entry& e : entries().list)
        if (e.writer.joinable() && !e.done.load(std::memory_order_acquire))
            steps[fs::path(e.path).filename().string()] = e.step;
    return steps;
}

void awaitWrites(const std::string& path) {
    const std::string k = path.empty() ? std::string() : key(path);
    std::exception_ptr first;
    for (Entry& e : entries().list) {
        if (!k.empty() && e.path != k) continue;
        try {
            finish(e);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

void reset() {
    joinAll(entries().list);
    entries().list.clear();
}

}  // namespace matrixhandover
