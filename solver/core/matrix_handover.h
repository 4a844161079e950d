#pragma once
// The square matrices (".PD1", ".PE1") a step writes and the next step of the
// same run reads: the reader takes the matrix from memory instead of parsing its
// 17-digit text again, and during calculate-all the file is written on a thread
// of its own beside the work, so that a step run alone later still reads it.
// A kept matrix is taken only while its file is the one written (the write
// still running, or its name, size and time unchanged since). Other files (the
// slab's band file) are written beside the work the same way, nothing kept.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <Eigen/Dense>

namespace plat {
class TextFileWriter;
}

namespace matrixhandover {

// Writes the file of path through write(out, m) (a plain name in the data folder
// already resolved by the caller) and, with keep, keeps m for takeSquare. In the
// background when background is set, else before returning. A matrix that is not
// finite is written at once (its error comes from the writer as before) and not kept.
using SquareWriter = std::function<void(plat::TextFileWriter& out, const Eigen::Ref<const Eigen::MatrixXd>& m)>;
void writeSquare(const std::string& path, Eigen::MatrixXd m, const SquareWriter& write, bool background,
                 bool keep = true);
// The same for the square m(first..first + n - 1, first..first + n - 1) of a
// larger whole, which is kept (and written from) as it is: no copy of the square.
void writeSquareBlock(const std::string& path, Eigen::MatrixXd whole, int32_t first, int32_t n,
                      const SquareWriter& write, bool background, bool keep = true);

// Writes the file of path through write(out), on a thread of its own when
// background is set (write and what it holds end there), else before returning.
// Nothing is kept: readers of path wait for the write (awaitWrites).
using FileWriter = std::function<void(plat::TextFileWriter& out)>;
void writeFile(const std::string& path, FileWriter write, bool background);
// True while a write of path is still running.
bool writing(const std::string& path);
// The size and time of path's file as its last write here left it; false when
// there was none, it failed or still runs.
bool writtenStamp(const std::string& path, std::uintmax_t& size, std::filesystem::file_time_type& time);

// The kept matrix of path (0-based, as the file reads back), and no longer kept;
// false when none is kept or the file changed since it was written.
bool takeSquare(const std::string& path, Eigen::MatrixXd& m);

// A kept matrix shared read-only with its writer: the n x n square at
// (first, first) of *whole.
struct SharedSquare {
    std::shared_ptr<const Eigen::MatrixXd> whole;
    int32_t first = 0, n = 0;
    Eigen::Block<const Eigen::MatrixXd> square() const { return whole->block(first, first, n, n); }
    bool isWhole() const { return whole && first == 0 && whole->rows() == n && whole->cols() == n; }
};
// The same as takeSquare without a copy: the matrix is shared with the writer
// still writing the file from it.
bool takeSharedSquare(const std::string& path, SharedSquare& m);

// Keeps m, taken from path with takeSharedSquare, for the next reader again,
// while its file is still the one written (as takeSharedSquare would find it);
// false (nothing kept) otherwise.
bool keepSquareAgain(const std::string& path, const SharedSquare& m);

// The step (menu item) whose run starts the writes from now on; -1 none.
void setWritingStep(int item);
// The files whose writes still run (by file name, without the folder), each
// with the step that started its write (-1: none).
std::map<std::string, int> runningWrites();

// Waits for the write of path; an empty path waits for all of them. The error of
// a failed write is thrown here (once).
void awaitWrites(const std::string& path = {});

// Waits for every write (errors dropped) and forgets every kept matrix.
void reset();

}  // namespace matrixhandover
