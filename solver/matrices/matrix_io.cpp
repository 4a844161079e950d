/*
 * Moves the net, band systems, square matrices, restraints, piles and springs between the
 * project's files and the solver's memory. Most readers open data file 1, parse it and close it
 * through closeAndAsk, so false means either that the file did not open or that the user stopped.
 * Damaged values are thrown as VbError, with the node translated back to the net's numbering. A
 * band written from an rvalue also stays in a single static slot, from which the next read of the
 * same file takes it without parsing; square matrices pass through matrixhandover in a like
 * manner. Writing a band empties that slot first, so it cannot outlive the file it mirrors.
 */
#include "solver/matrices/matrix_io.h"

#include "files/codecs/value_ranges.h"

#include <charconv>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

#include "analysis/fem/discrete_kirchhoff.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/pile_results_file.h"
#include "files/codecs/support_files.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "solver/core/matrix_handover.h"
#include "files/matrix/matrix_files.h"
#include "solver/core/solver_net_file.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/parallel_for.h"

namespace matrices {

// Gathers the coordinates of the element's corners, numbered from 1 in the net and from 0 here,
// and leaves the split of the area to plateCornerShares. A triangle leaves the fourth pair at
// zero. e must be a valid index of the element arrays; a corner number beyond the coordinates
// throws from at().
std::array<double, 4> cornerShares(const PlateNet& net, int32_t e, double area) {
    const int32_t n = net.I_ElementType[static_cast<size_t>(e)];
    double x[4] = {}, y[4] = {};
    for (int32_t k = 1; k <= n && k <= 4; ++k) {
        const auto c = static_cast<size_t>(net.I_Corner[static_cast<size_t>(e)][static_cast<size_t>(k)]);
        x[k - 1] = net.XGriD.at(c);
        y[k - 1] = net.YGriD.at(c);
    }
    return vorna::plateCornerShares(n, x, y, area);
}
namespace {

bool openInput(const std::string& name, int kind, StepContext* form) {
    const std::string path = dataPath(name);
    // Set before the opening, so the current path names this file even when the opening fails.
    solver::setProd(path);
    return GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kind, form) == 0;
}

// The writer belongs to data file 1: the caller ends with CloseDataFile(1) and must not use the
// reference after it.
plat::TextFileWriter& openOutput(const std::string& name) {
    const std::string path = dataPath(name);
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, kNoWindow, nullptr);
    return GLOBAL::dataFile(1).out();
}

// Closes before asking, so that a stop leaves no file open. The caller's data are already filled
// by then, but false tells it to go no further.
bool closeAndAsk(StepContext* form) {
    GLOBAL::CloseDataFile(1);
    return GLOBAL::stopAnswer(form) == 0;
}

int32_t solverNode(const std::vector<int32_t>& NodeOrder, int32_t node, const std::string& path) {
    // Entry 0 of the order is unused, so its size is one more than the number of nodes: a size of
    // 101 admits the nodes 1 to 100.
    if (node < 1 || node >= static_cast<int32_t>(NodeOrder.size()))
        throw plat::VbError(plat::kErrDamagedFile, "العقدة " + std::to_string(node) + " ليست في الشبكة", path);
    return NodeOrder[static_cast<size_t>(node)];
}

}  // namespace

std::string dataPath(const std::string& name) { return solverProject().DataDir + name; }

namespace {
// Six significant digits with a decimal point, whatever the locale.
std::string gText(double v) {
    char t[32];
    // to_chars writes no terminating zero, hence the string is cut at r.ptr. Six digits with sign
    // and exponent, such as -1.23457e-05, take 12 characters, well within the buffer.
    const auto r = std::to_chars(t, t + sizeof t, v, std::chars_format::general, 6);
    return std::string(t, r.ptr);
}

// "[kN]" becomes "kN", so that two units can share one pair of brackets; a symbol without the
// opening bracket stays as it is.
std::string bare(const std::string& symbol) {
    return symbol.size() >= 2 && symbol.front() == '[' ? symbol.substr(1, symbol.size() - 2) : symbol;
}

// A modulus of subgrade reaction in the user's unit, with its unit text.
std::string modulusText(double ks) { return gText(ks * BasUnits::GetUnitFactor(3)) + " " + BasUnits::GetUnitSymbol(3); }

// A settlement per unit force in the user's units, with their unit text.
std::string flexibilityText(double f) {
    const UnitSettings& u = unitSettings();
    // A length over a force: the length factor multiplies and the force factor divides. With
    // factors 1000 and 1, 0.002 reads as 2.
    return gText(f * u.Unit_Length1Factor / u.Unit_Force1Factor) + " [" + bare(u.Unit_Length1Symb) + "/" +
           bare(u.Unit_Force1Symb) + "]";
}
}  // namespace

// Entry 0 is unused and skipped. The index is a solver position, translated to the net's node only
// for the message, and the first value outside the range ends the search.
void refuseNegativeModuli(const std::string& file, const std::vector<double>& ks, const std::vector<int32_t>& NodeOrder) {
    for (size_t i = 1; i < ks.size(); ++i)
        if (!kalfiles::ranges::kSubgradeModulus.holds(static_cast<float>(ks[i])))
            throw plat::VbError(plat::kErrDamagedFile,
                                "معامل رد فعل التربة للعقدة " +
                                    std::to_string(netNodeOf(NodeOrder, static_cast<int32_t>(i))) + " يساوي " +
                                    modulusText(ks[i]) + "، وهو ليس قيمة موجبة",
                                dataPath(file));
}

// Checks the diagonal first, because the tolerance of the other entries is built from it, and then
// all entries in parallel. The fault reported is the first in column order, whichever thread finds
// one first, so the same file gives the same message. f must be square; an empty matrix passes.
void refuseNegativeFlexibility(const std::string& file, const Eigen::Ref<const Eigen::MatrixXd>& f,
                               const std::vector<int32_t>& NodeOrder) {
    const Eigen::Index n = f.rows();
    auto node = [&](Eigen::Index i) { return std::to_string(netNodeOf(NodeOrder, static_cast<int32_t>(i + 1))); };
    // Written as a negated comparison so that a NaN is refused as well.
    for (Eigen::Index i = 0; i < n; ++i)
        if (!(f(i, i) >= 0) || !std::isfinite(f(i, i)))
            throw plat::VbError(plat::kErrDamagedFile,
                                "هبوط العقدة " + node(i) + " تحت حملها يساوي " + flexibilityText(f(i, i)) +
                                    "، وهو ليس قيمة موجبة",
                                dataPath(file));
    // The first entry at fault column by column, in blocks of columns on several threads.
    std::vector<double> diagonal(static_cast<size_t>(n));
    double largest = 0;
    for (Eigen::Index i = 0; i < n; ++i) largest = std::max(largest, diagonal[static_cast<size_t>(i)] = f(i, i));
    // What the mirror images of a part leave of a zero beside the nodes on an
    // antisymmetry line (whose own settlement is zero): rounding of the largest.
    const double rounding = 1e-12 * largest;
    constexpr Eigen::Index kColumns = 32;
    const Eigen::Index blocks = (n + kColumns - 1) / kColumns;
    // Each block writes only its own element, so the threads need no lock here.
    std::vector<Eigen::Index> faultAt(static_cast<size_t>(blocks), -1);  // j * n + i of the block's first
    std::atomic<Eigen::Index> firstFaultBlock{blocks};
    parallelForBlocks(n, kColumns, [&](Eigen::Index begin, Eigen::Index end) {
        const Eigen::Index block = begin / kColumns;
        // Only blocks after a known fault are skipped; earlier ones are still searched, since they
        // may hold the one to report. A stale value costs a needless search and nothing else,
        // which is why the relaxed load is enough.
        if (firstFaultBlock.load(std::memory_order_relaxed) < block) return;  // an earlier fault is reported
        const double* d = diagonal.data();
        // No lift beyond the soil's rounding: the entry (i, j) of column j.
        auto sound = [d, rounding](Eigen::Index i, double dj, double v) {
            // With own settlements of 2 and 5 the limit is 1 % of 5: -0.04 passes and -0.06 is a
            // fault. The finite test is there for +infinity, which the comparison would let
            // through.
            return v >= -std::max(0.01 * std::max(d[i], dj), rounding) && std::isfinite(v);
        };
        for (Eigen::Index j = begin; j < end; ++j) {
            const double* column = f.col(j).data();
            const double dj = d[j];
            bool all = true;
            // Runs through the whole column without leaving early, which keeps the loop simple for
            // the usual sound column; only a column at fault is searched again for its row.
            for (Eigen::Index i = 0; i < n; ++i) all &= sound(i, dj, column[i]);
            if (all) continue;
            for (Eigen::Index i = 0; i < n; ++i) {
                if (sound(i, dj, column[i])) continue;
                faultAt[static_cast<size_t>(block)] = j * n + i;
                Eigen::Index seen = firstFaultBlock.load();
                // Lowers the shared minimum: a failed exchange reloads seen, and the loop ends
                // once this block is stored or a smaller one is already there.
                while (block < seen && !firstFaultBlock.compare_exchange_weak(seen, block)) {
                }
                return;
            }
        }
    });
    const Eigen::Index block = firstFaultBlock.load();
    if (block == blocks) return;
    // Undoes j * n + i: with n = 100 the value 307 is row 7 of column 3, both counted from 0.
    const Eigen::Index at = faultAt[static_cast<size_t>(block)], i = at % n, j = at / n;
    throw plat::VbError(plat::kErrDamagedFile,
                        "هبوط العقدة " + node(i) + " تحت حمل العقدة " + node(j) + " يساوي " + flexibilityText(f(i, j)) +
                            "، وهو رفع لا تعطيه التربة",
                        dataPath(file));
}

// Inverse of the node order by linear search, meant for messages rather than inner loops. With the
// order {0, 3, 1, 2}, position 3 gives node 1. A position not found comes back unchanged, so a
// message still has a number to show.
int32_t netNodeOf(const std::vector<int32_t>& NodeOrder, int32_t position) {
    for (size_t j = 1; j < NodeOrder.size(); ++j)
        if (NodeOrder[j] == position) return static_cast<int32_t>(j);
    return position;
}

std::string plateMechanismText(const std::string& slab, int32_t equation, const std::vector<int32_t>& NodeOrder) {
    static const char* const freedoms[] = {"الهبوط الرأسي w", "الدوران dw/dx", "الدوران dw/dy"};
    // Three equations per node: equation 8 belongs to position (8 + 2) / 3 = 3, and (8 - 1) % 3 =
    // 1 picks dw/dx. The max keeps the index from going negative for equation 0, which
    // mechanismEquation returns when it finds no number.
    const int32_t node = netNodeOf(NodeOrder, (equation + 2) / 3);
    return "نظام معادلات البلاطة '" + slab + "' منفرد: المعادلة " + std::to_string(equation) + " (" +
           freedoms[(std::max(equation, 1) - 1) % 3] + " للعقدة " + std::to_string(node) +
           ") لم تبق لها جساءة، أي أن جزءا من البلاطة حول العقدة " + std::to_string(node) +
           " حر الحركة (آلية) لا تمسكه ركائز ولا نوابض ولا تربة. راجع الركائز والنوابض والتربة ومجموعات "
           "العناصر عند هذه العقدة في المشروع '" + dataPath(slab + ".PO1") + "'";
}

// Takes the number after the first occurrence of the word in an error's detail, so it depends on
// the wording of the texts that carry it. Gives 0 when the word is missing or no number follows.
int32_t mechanismEquation(const std::string& detail) {
    const std::string word = "المعادلة ";
    const size_t at = detail.find(word);
    return at == std::string::npos ? 0 : std::atoi(detail.c_str() + at + word.size());
}

// Tests by really opening the file, so one that is there but cannot be opened counts as missing
// too. The current path stays set to this file.
bool fileExists(const std::string& name, int kind, StepContext* form) {
    if (!openInput(name, kind, form)) return false;
    GLOBAL::CloseDataFile(1);
    return true;
}

bool readPlateNet(const std::string& name, PlateNet& net, bool nodesOnly, int kind, StepContext* form) {
    if (!openInput(name, kind, form)) return false;
    const std::string path = dataPath(name);
    plat::TextFileReader& in = GLOBAL::dataFile(1).in();
    solvernet::SolverNetReadOptions options;
    options.nodesOnly = nodesOnly;
    solvernet::SolverNetRecords r = solvernet::readSolverNetRecords(in, path, options);
    // Replaced only after the records have been read whole: a reader that throws leaves the
    // caller's net as it was, and nothing of an earlier net remains in the new one.
    net = PlateNet{};
    net.Nk = r.Nk;
    net.XGriD = std::move(r.XGriD);
    net.YGriD = std::move(r.YGriD);
    net.NE = r.NE;
    net.I_ElementType = std::move(r.I_ElementType);
    net.I_Corner = std::move(r.I_Corner);
    net.ElementGroup = std::move(r.ElementGroup);
    return closeAndAsk(form);
}

void BandSystem::resize(int32_t nw, int32_t n3) {
    if (nw < 1 || n3 < 0) throw plat::VbError(plat::kErrDamagedFile, "نظام شريطي عرضه " + std::to_string(nw) + " غير صالح");
    Nw = nw;
    N3 = n3;
    A.redim(n3, nw);
    // The load vector runs nw - 1 places past the last equation, so that i + j - 1 stays inside
    // for each row i and band column j: 300 equations with a width of 15 give an upper bound of
    // 314.
    Q.redim(n3 + nw - 1);
}

// Gives the dimensions without reading the coefficients, for a caller that needs only the size of
// the system.
bool readBandHeader(const std::string& name, int32_t& Nw, int32_t& rows, int kind, StepContext* form) {
    if (!openInput(name, kind, form)) return false;
    matrixfiles::Reader in(GLOBAL::dataFile(1).in());
    const matrixfiles::BandHeader h = matrixfiles::readBandHeader(in);
    Nw = h.Nw;
    rows = h.rows;
    return closeAndAsk(form);
}

namespace {

// The band system handed over by the step that wrote it to the step that reads
// the same file next (the slab stiffness to the solution): the file holds every
// digit of its values, so reading it back would give them again. Taken only while
// the file is the one written (its name, size and time unchanged), or while
// it is still being written beside the work (during calculate-all).
struct KeptBand {
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    BandSystem band;
    // The band counts only while this is true; an empty slot sends the reader to the file.
    bool held = false;
    bool background = false;  // size and time come with the end of the write
};

KeptBand& keptBand() {
    static KeptBand k;
    return k;
}

// The error_code forms turn a missing or unreadable file into false instead of an exception, so a
// failed stamp merely means that nothing is reused.
bool fileStamp(const std::string& path, std::uintmax_t& size, std::filesystem::file_time_type& time) {
    std::error_code ec1, ec2;
    size = std::filesystem::file_size(path, ec1);
    time = std::filesystem::last_write_time(path, ec2);
    return !ec1 && !ec2;
}

// The kept band when it is that of the open file (and no longer kept), else false.
bool takeKeptBand(const std::string& path, BandSystem& band) {
    KeptBand& k = keptBand();
    if (!k.held) return false;
    // A band written in the background has no stamp of its own yet. If the finished write cannot
    // supply one, nothing ties the file to the band, so the slot is emptied and the file is read.
    if (k.background && !matrixhandover::writtenStamp(k.path, k.size, k.time)) {
        k = KeptBand{};
        return false;
    }
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    std::error_code ec;
    // Size and time show that the file has not changed since; equivalent() then accepts another
    // spelling of the same path, which a comparison of strings would refuse.
    const bool same = fileStamp(path, size, time) && size == k.size && time == k.time &&
                      std::filesystem::equivalent(path, k.path, ec) && !ec;
    // Emptied whether it matched or not: the memory is released at once, and a second read of the
    // file parses it.
    k.held = false;
    if (same) band = std::move(k.band);
    k.band = BandSystem{};
    return same;
}

// The kept band of path while its file is still being written from it: the
// file will be this system.
bool takeBandBeingWritten(const std::string& path, BandSystem& band) {
    KeptBand& k = keptBand();
    if (!k.held || !k.background || k.path != path || !matrixhandover::writing(path)) return false;
    band = std::move(k.band);
    k = KeptBand{};
    return true;
}

}  // namespace

// Tries three sources in order: the band whose file is still being written, the kept band of a
// finished file, and the text itself. With stopTest the user can interrupt; the result is then
// false and the band is not to be used.
bool readBandFile(const std::string& name, BandSystem& band, int kind, StepContext* form, bool stopTest) {
    // Has to come before the opening, as a file still being written may be incomplete.
    if (takeBandBeingWritten(dataPath(name), band)) {
        solver::setProd(dataPath(name));
        if (stopTest && solver::activateDoEvents(form)) return false;
        return GLOBAL::stopAnswer(form) == 0;
    }
    if (!openInput(name, kind, form)) return false;
    if (takeKeptBand(GLOBAL::dataFile(1).in().path(), band)) {
        if (stopTest && solver::activateDoEvents(form)) {
            GLOBAL::dataFile(1).abandon();
            return false;
        }
        return closeAndAsk(form);
    }
    matrixfiles::Reader in(GLOBAL::dataFile(1).in());
    const matrixfiles::BandHeader h = matrixfiles::readBandHeader(in);
    band.resize(h.Nw, h.rows);
    for (int32_t i = 1; i <= h.rows; ++i) {
        in.values(&band.A(i, 1), static_cast<size_t>(h.Nw));  // a row's coefficients lie side by side
        band.Q(i) = in.value();
        // Events are handled once per block of rows and after the last row, since doing so at each
        // row would slow the reading down.
        if (stopTest && (i % matrixfiles::kRowBlock == 0 || i == h.rows) && solver::activateDoEvents(form)) {
            GLOBAL::dataFile(1).abandon();
            return false;
        }
    }
    return closeAndAsk(form);
}

void writeBandFile(const std::string& name, const BandSystem& band) {
    keptBand() = KeptBand{};  // the file is replaced
    plat::TextFileWriter& out = openOutput(name);
    // The callback only reads the band, so rows may be asked for in whatever order the writer
    // likes.
    matrixfiles::writeBand(out, band.Nw, band.N3, [&](int32_t i, double* row, double& q) {
        for (int32_t j = 1; j <= band.Nw; ++j) row[j - 1] = band.A(i, j);
        q = band.Q(i);
    });
    GLOBAL::CloseDataFile(1);
}

// Writes the file and then moves the band into the slot for the next reader. Afterwards the
// caller's band must be taken as moved from.
void writeBandFile(const std::string& name, BandSystem&& band) {
    // The row arithmetic below and the claim that the kept band equals the file both need arrays
    // of exactly these dimensions; others are just written, without being kept.
    if (band.A.rows() != band.N3 || band.A.cols() != band.Nw || band.Q.ubound() != band.N3 + band.Nw - 1)
        return writeBandFile(name, static_cast<const BandSystem&>(band));
    keptBand() = KeptBand{};  // the file is replaced
    // Kept as the file reads back: nothing outside the rows and columns it
    // holds, and no -0. Each row is made so while it is copied for its text
    // (every row is copied once, by one thread).
    double* a = band.A.data();
    const size_t stride = band.A.stride();
    std::fill(a, a + stride, 0.0);
    const auto row = [&](int32_t i, double* values, double& q) {
        double* r = a + static_cast<size_t>(i) * stride;
        r[0] = 0.0;
        for (int32_t j = 1; j <= band.Nw; ++j) {
            const double v = r[j];
            values[j - 1] = v;
            // A -0 compares equal to 0 and is overwritten by +0, while the text still gets the
            // original value. The write stays inside row i, so rows handled by different threads
            // do not meet.
            if (v == 0) r[j] = 0.0;
        }
        q = band.Q(i);
    };
    const std::string path = dataPath(name);
    // During calculate-all the text is made here and written beside the next
    // steps; the band goes on from memory.
    bool background = solverProject().CalculateAllRunning;
    if (background) {
        solver::setProd(path);
        std::shared_ptr<const matrixfiles::FormattedLines> text;
        try {
            // Formatted here and not in the background, because the band is moved into the slot
            // further down and may be taken by the next step while the write is still running.
            text = std::make_shared<const matrixfiles::FormattedLines>(
                matrixfiles::formatBand(band.Nw, band.N3, row, path));
        } catch (...) {
            background = false;  // written as below, to its own error
        }
        if (background)
            matrixhandover::writeFile(
                path,
                [text = std::move(text), nw = band.Nw, n3 = band.N3](plat::TextFileWriter& out) mutable {
                    // Works from the captured text and the two dimensions alone, with no reference
                    // to the band; the reset frees the text as soon as it is written.
                    matrixfiles::writeBandHeader(out, nw, n3);
                    text->writeTo(out);
                    text.reset();
                },
                true);
    }
    if (!background) {
        plat::TextFileWriter& out = openOutput(name);
        matrixfiles::writeBand(out, band.Nw, band.N3, row);
        GLOBAL::CloseDataFile(1);
    }
    double* q = band.Q.data();
    // Done after the text is made, because row reads Q. Index 0 and the places past N3 are not in
    // the file and are cleared; a -0 becomes 0.
    for (int32_t i = 0; i <= band.Q.ubound(); ++i)
        if (i == 0 || i > band.N3 || q[i] == 0) q[i] = 0.0;
    KeptBand& k = keptBand();
    k.path = path;
    k.background = background;
    // A file written directly is stamped now, and without a stamp the slot stays unheld. For a
    // background write the stamp is fetched by takeKeptBand.
    if (!background && !fileStamp(k.path, k.size, k.time)) return;
    k.band = std::move(band);
    k.held = true;
}

namespace {

bool readSquareFile(const std::string& name, Eigen::MatrixXd& m, int kind, StepContext* form) {
    if (!openInput(name, kind, form)) return false;
    // A true answer from the callback stops the reading, and the half-read file is then abandoned
    // instead of closed.
    if (!matrixfiles::readSquare(GLOBAL::dataFile(1).in(), m, [form](int32_t) { return solver::activateDoEvents(form); })) {
        GLOBAL::dataFile(1).abandon();
        return false;
    }
    return closeAndAsk(form);
}

}  // namespace

bool readSquare(const std::string& name, Eigen::MatrixXd& m, int kind, StepContext* form) {
    // The matrix the step before has just written, as its file would give it.
    if (matrixhandover::takeSquare(dataPath(name), m)) {
        // No file is opened on this path, so the current path is set here as openInput would have
        // done.
        solver::setProd(dataPath(name));
        return GLOBAL::stopAnswer(form) == 0;
    }
    return readSquareFile(name, m, kind, form);
}

// Like readSquare, but the result is shared instead of owned by the caller. m is emptied first, so
// a file that cannot be read leaves no earlier matrix in it.
bool readSharedSquare(const std::string& name, matrixhandover::SharedSquare& m, int kind, StepContext* form) {
    m = matrixhandover::SharedSquare{};
    if (matrixhandover::takeSharedSquare(dataPath(name), m)) {
        solver::setProd(dataPath(name));
        return GLOBAL::stopAnswer(form) == 0;
    }
    auto read = std::make_shared<Eigen::MatrixXd>();
    if (!readSquareFile(name, *read, kind, form)) return false;
    m.n = static_cast<int32_t>(read->rows());
    m.whole = std::move(read);
    return true;
}

// The explicit copy is an rvalue and so selects the overload below; passing m itself would call
// this function again without end.
void writeSquare(const std::string& name, const Eigen::MatrixXd& m) { writeSquare(name, Eigen::MatrixXd(m)); }

void writeSquare(const std::string& name, Eigen::MatrixXd&& m) {
    const std::string path = dataPath(name);
    solver::setProd(path);
    matrixhandover::writeSquare(
        path, std::move(m),
        [](plat::TextFileWriter& out, const Eigen::Ref<const Eigen::MatrixXd>& v) { matrixfiles::writeSquare(out, v); },
        solverProject().CalculateAllRunning);
}

bool readRestraints(const std::string& slab, int32_t N3, std::vector<Restraint>& out, int kind, StepContext* form) {
    int32_t NF = 0;
    std::vector<int32_t> NS;
    Vector1 AufL;
    if (GLOBAL::ReadNodalPointLoads(slab, NF, NS, AufL, kind, form) != 0) return false;
    out.clear();
    for (int32_t i = 1; i <= NF; ++i) {
        const int32_t eq = NS[static_cast<size_t>(i)];
        // Entries outside the system's equations are passed over, not reported. For a repeated
        // equation the last value wins at the place of the first: (5, 1), (9, 2), (5, 3) leaves
        // (5, 3), (9, 2).
        if (eq < 1 || eq > N3) continue;
        auto it = std::find_if(out.begin(), out.end(), [eq](const Restraint& r) { return r.eq == eq; });
        if (it != out.end())
            it->value = AufL[static_cast<size_t>(i)];
        else
            out.push_back({eq, AufL[static_cast<size_t>(i)]});
    }
    return true;
}

// Keeps the piles in the order of their file, on which readPileSprings relies when it pairs pile k
// with the k-th stiffness. A group number outside the list leaves typeStiffness at its initial
// value.
bool readPileNodes(const std::string& slab, const std::vector<int32_t>& NodeOrder, std::vector<PileNode>& piles,
                   StepContext* form) {
    const std::string name = slab + ".PIL";
    if (!fileExists(name, kShowFileName, form)) return false;
    const std::string path = dataPath(name);
    const kalfiles::PileData data = kalfiles::readPiles(path, static_cast<int32_t>(NodeOrder.size()) - 1);
    piles.clear();
    for (const kalfiles::PileEntry& p : data.piles) {
        PileNode n;
        n.node = solverNode(NodeOrder, p.node, path);
        if (p.group >= 1 && p.group <= static_cast<int32_t>(data.groups.size()))
            n.typeStiffness = data.groups[static_cast<size_t>(p.group - 1)].PileStiffness;
        piles.push_back(n);
    }
    return GLOBAL::stopAnswer(form) == 0;
}

bool readPileSprings(const std::string& slab, const std::vector<int32_t>& NodeOrder, std::vector<PileSpring>& piles,
                     int kind, StepContext* form) {
    std::vector<PileNode> nodes;
    if (!readPileNodes(slab, NodeOrder, nodes, form)) return false;
    auto np = static_cast<int32_t>(nodes.size());
    std::vector<double> stiffness;
    if (GLOBAL::ReadVector(slab + ".FKP", np, stiffness, kind, form, false) != 0) return false;
    piles.clear();
    for (size_t k = 1; k <= nodes.size(); ++k) {
        // A group's interaction may leave a pile a negative linear stiffness:
        // taken as the pile flexibility step gave it.
        const double c = stiffness.at(k);
        if (!kalfiles::ranges::kSpring.holds(std::fabs(c)))
            throw plat::VbError(plat::kErrDamagedFile,
                                "صلابة الخازوق " + std::to_string(k) + " عند العقدة " +
                                    std::to_string(netNodeOf(NodeOrder, nodes[k - 1].node)) + " تساوي " +
                                    gText(c * BasUnits::GetUnitFactor(4)) + " " + BasUnits::GetUnitSymbol(4) +
                                    "، وهي ليست صلابة نابض: احسب معاملات المرونة للخوازيق من جديد",
                                dataPath(slab + ".FKP"));
        piles.push_back({nodes[k - 1].node, c});
    }
    // The pile flexibility step gave each pile its starting load (".PEI") over
    // its head settlement: the line's own settlements and the four interaction
    // settlements (".FP6"). A stiffness that is not that is not of these files.
    const std::string pei = dataPath(slab + ".PEI");
    // The comparison needs both files; if one is missing, or there are no piles, the stiffnesses
    // stand as read.
    if (np == 0 || !plat::fileExists(pei) || !plat::fileExists(dataPath(slab + ".FP6"))) return true;
    const std::vector<kalfiles::PileResult> loads = kalfiles::readPileResults(plat::resolvePath(pei), np);
    int32_t four = 4 * np;
    std::vector<double> parts;
    if (GLOBAL::ReadVector(slab + ".FP6", four, parts, kind, form, false) != 0) return false;
    for (size_t k = 1; k <= piles.size(); ++k) {
        const kalfiles::PileResult& r = loads[k - 1];
        // Each pile has four consecutive parts, counted from 1: pile 2 takes the entries 5 to 8.
        const double head = r.elasticShortening + r.curveSettlement + parts.at(4 * k - 3) + parts.at(4 * k - 2) +
                            parts.at(4 * k - 1) + parts.at(4 * k);
        // Forces of 900 and 300 over a head settlement of 0.01 give 120000, and the stiffness may
        // differ from it by 1.2e-7. A zero settlement gives no finite quotient, so the pile is
        // refused.
        const double expected = (r.baseForce + r.skinForce) / head;
        // The files keep every digit: the same quotient, to its last digits.
        if (std::isfinite(expected) && std::fabs(piles[k - 1].stiffness - expected) <= 1e-12 * std::fabs(expected))
            continue;
        throw plat::VbError(plat::kErrDamagedFile,
                            "صلابة الخازوق " + std::to_string(k) + " عند العقدة " +
                                std::to_string(netNodeOf(NodeOrder, piles[k - 1].node)) + " تساوي " +
                                gText(piles[k - 1].stiffness * BasUnits::GetUnitFactor(4)) + " " +
                                BasUnits::GetUnitSymbol(4) + "، وحمله على هبوطه في '" + pei + "' و'" +
                                dataPath(slab + ".FP6") + "' يعطي " +
                                gText(expected * BasUnits::GetUnitFactor(4)) + " " + BasUnits::GetUnitSymbol(4) +
                                ": احسب معاملات المرونة للخوازيق من جديد",
                            dataPath(slab + ".FKP"));
    }
    return true;
}

bool springFileCurrent(const std::string& path) {
    std::ifstream in(plat::resolvePath(path), std::ios::binary);
    std::string first;
    std::getline(in, first);
    // "Version 9": the layout of this version; an old file begins with its count.
    if (first.rfind("Version", 0) == 0 || !in) return true;
    plat::msgBox("ملف الركائز اليايية '" + path +
                     "' من إصدار قديم، وليس تالفاً: افتح المشروع في برنامج المعطيات ليحوله إلى هذا الإصدار ثم أعد الحساب!",
                 plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "خطأ");
    return false;
}

bool readSpringSupports(const std::string& slab, const std::vector<int32_t>& NodeOrder, int32_t& NV,
                        vorna::IntVector& KV, vorna::Vector& Fk, StepContext* form) {
    const std::string name = slab + ".P35";
    if (!fileExists(name, kShowFileName, form)) return false;
    const std::string path = dataPath(name);
    if (!springFileCurrent(path)) return false;
    const kalfiles::SpringFileData data = kalfiles::readSprings(path, kalfiles::SupportVariant::Slab,
                                                                  static_cast<int32_t>(NodeOrder.size()) - 1);
    NV = static_cast<int32_t>(data.springs.size());
    KV.redim(NV);
    // Three stiffnesses per support, vertical first and then the two rotations: support 2 fills
    // the entries 4 to 6. KV holds the solver's node number, not the net's.
    Fk.redim(3 * NV);
    for (int32_t s = 1; s <= NV; ++s) {
        const kalfiles::SpringRecord& r = data.springs[static_cast<size_t>(s - 1)];
        KV(s) = solverNode(NodeOrder, r.node, path);
        Fk(3 * s - 2) = r.vertical;
        Fk(3 * s - 1) = r.rotationX;
        Fk(3 * s) = r.rotationY;
    }
    return GLOBAL::stopAnswer(form) == 0;
}

bool readEmbedded(const std::string& slab, bool layeredSoil, bool& embedded, StepContext* form) {
    double Xo = 0, yo = 0, Beta = 0, level = 0, Tk = 0, Tf = 0;
    std::string type;
    if (GLOBAL::ReadSlabOrigin(dataPath(slab), Xo, yo, Beta, level, type, Tk, Tf, kShowFileName, form) != 0)
        return false;
    // Layered soil is required in either case; with it, the type or a positive Tf is enough. When
    // the origin cannot be read, embedded keeps the caller's value.
    embedded = layeredSoil && (type == "J" || Tf > 0);
    return true;
}

}  // namespace matrices
