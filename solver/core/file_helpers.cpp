/*
 * Moves a calculation step's data between project files and its 1-based vectors and matrices. A
 * reader opens numbered slot 1, parses text through matrixfiles or fetches records by number,
 * closes the slot and ends with the stop question; a writer opens, writes and commits on close.
 * The slots are shared static state, so opening a number drops whatever it still held. An
 * exception in the middle of a read or write leaves the slot open until HandleStepError or the
 * next open abandons it, so half-written output is not committed.
 */
#include "solver/core/file_helpers.h"
#include "solver/core/run_inputs.h"

#include "solver/core/matrix_handover.h"

#include <array>

#include "common/core/cls_kalder.h"
#include "files/codecs/slab_properties_file.h"
#include "platform/core/interaction.h"
#include "platform/core/random_file.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "files/matrix/matrix_files.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

// Constructor and destructor are defined here because the unique_ptr members need the complete
// reader and writer types, which the header only forward-declares.
DataFile::DataFile() = default;
DataFile::~DataFile() = default;

// Throws rather than dereferencing null when the slot is closed or holds another form; open()
// leaves at most one of the three pointers set.
plat::TextFileReader& DataFile::in() {
    if (!in_) throw plat::VbError(plat::kErrBadFileMode, "file not open for input");
    return *in_;
}

plat::TextFileWriter& DataFile::out() {
    if (!out_) throw plat::VbError(plat::kErrBadFileMode, "file not open for output");
    return *out_;
}

plat::RandomFile& DataFile::random() {
    if (!random_) throw plat::VbError(plat::kErrBadFileMode, "file not open for random access");
    return *random_;
}

void DataFile::open(const std::string& path, FileOpenMode mode) {
    // Whatever the slot held goes first; an uncommitted output is discarded, not saved.
    abandon();
    switch (mode) {
    case FileOpenMode::InputMode: in_ = std::make_unique<plat::TextFileReader>(path); break;
    case FileOpenMode::OutputMode: out_ = std::make_unique<plat::TextFileWriter>(path); break;
    case FileOpenMode::GetRandomMode:
        random_ = std::make_unique<plat::RandomFile>(path, plat::RandomFile::Mode::Read);
        break;
    case FileOpenMode::PutRandomMode:
        random_ = std::make_unique<plat::RandomFile>(path, plat::RandomFile::Mode::Write);
        break;
    default: return;
    }
    // Set last: if a constructor above throws, mode_ stays 0 and the slot counts as closed.
    mode_ = static_cast<int>(mode);
}

void DataFile::close() {
    if (out_) {
        // The writer is moved out and the mode cleared before the commit, so the slot is already
        // closed if commit() throws.
        std::unique_ptr<plat::TextFileWriter> w = std::move(out_);
        mode_ = 0;
        w->commit();
    }
    if (random_) random_->flush();
    abandon();
}

void DataFile::abandon() {
    in_.reset();
    out_.reset();
    random_.reset();
    mode_ = 0;
}

namespace GLOBAL {
namespace {

// The two parts are joined without a separator, so DataDir has to end with one.
std::string dataPath(const std::string& name) { return solverProject().DataDir + name; }

bool isReadMode(FileOpenMode mode) {
    return mode == FileOpenMode::InputMode || mode == FileOpenMode::GetRandomMode;
}

// Opens name in the data folder for reading; false when it could not be opened.
bool openForInput(const std::string& path, int kind, StepContext* form) {
    solver::setProd(path);
    return OpenDataFile(path, FileOpenMode::InputMode, 1, kind, form) == 0;
}

// The result can be ignored: the -1 return exists for read modes, and other failures arrive as
// exceptions.
void openForOutput(const std::string& path) {
    solver::setProd(path);
    OpenDataFile(path, FileOpenMode::OutputMode, 1, kNoWindow, nullptr);
}

// Whether an input is missing, after saying so. In calculate-all a missing
// input that ends its step also says where it is entered and that the run ends.
bool inputMissing(const std::string& path, int kind) {
    // Optional inputs (kind 0 or below) and runs outside calculate-all take the ordinary check;
    // the rest of the function builds the longer message itself.
    if (kind <= 0 || !solverProject().CalculateAllRunning) return ClsKalder::FileNotExist(path, false);
    if (!ClsKalder::FileNotExist(path, true)) return false;
    BasGlobal::DefaultMousePointer();
    const std::string title = ClsKalder::TextInf.empty() ? std::string("خطأ") : ClsKalder::TextInf;
    plat::msgBox(solver::missingInputText(path),
                 plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, title);
    return true;
}

// Guards the vector sizes computed as size_t(n) + 1: a count of -5 would wrap to an enormous size.
// Zero passes and gives vectors holding just the spare position 0.
void checkCount(int32_t n, const std::string& path) {
    if (n < 0) throw plat::VbError(plat::kErrDamagedFile, "عدد سالب " + std::to_string(n) + " في الملف", path);
}

}  // namespace

DataFile& dataFile(int fileNumber) {
    // Created on first use and kept until the program ends; file number 1 is element 0.
    static std::array<DataFile, 4> files;
    if (fileNumber < 1 || fileNumber > 4)
        throw plat::VbError(plat::kErrBadFileNameOrNumber, "bad file number " + std::to_string(fileNumber));
    return files[fileNumber - 1];
}

int OpenDataFile(const std::string& path, FileOpenMode mode, int fileNumber, int kind, StepContext* form) {
    // Must come before the existence check: a file still being written could look missing or be
    // read half done. A background write that failed throws its error here.
    matrixhandover::awaitWrites(path);  // a file still being written beside the work
    ClsKalder::GetTextInf(path);
    if (isReadMode(mode) && inputMissing(path, kind)) {
        // A missing optional input returns -1 without touching the exit state or the form, so the
        // step can go on.
        if (kind <= 0) return -1;
        solver::setExitState(SolvingState::ExitWithoutSaving);
        if (form) form->unload();
        return -1;
    }
    if (kind > 0 && kind != kKeepText && form) {
        const int textKind = isReadMode(mode) ? static_cast<int>(FileStat::ReadingFile)
                                              : static_cast<int>(FileStat::SavingFile);
        form->showWaitText(ClsKalder::StartWait(textKind, false));
    }
    solver::statusWait(mode);
    dataFile(fileNumber).open(path, mode);
    return 0;
}

int OpenDataFile(const std::string& path, int mode, int fileNumber, int kind, StepContext* form) {
    return OpenDataFile(path, static_cast<FileOpenMode>(mode), fileNumber, kind, form);
}

// The status text goes first, so it is cleared even when committing the file throws.
int CloseDataFile(int fileNumber) {
    solver::statusClear();
    dataFile(fileNumber).close();
    return 0;
}

// Reports before cleaning up, and swallows errors of the cleanup so that they cannot replace the
// one reported.
void HandleStepError(const std::exception& error) {
    solver::reportError(error);
    try {
        dataFile(1).abandon();
        solver::statusClear();
    } catch (...) {
    }
}

void HandleStepError() {
    try {
        // Rethrows the exception in flight to learn its type; outside a catch block this would
        // terminate the program. Anything not derived from std::exception is reported as a generic
        // VbError.
        throw;
    } catch (const std::exception& e) {
        HandleStepError(e);
    } catch (...) {
        HandleStepError(plat::VbError(plat::kErrInvalidCall, "خطأ غير معروف في خطوة الحساب"));
    }
}

// The readers ask this after closing the file, so a -1 from here comes with the outputs already
// filled, unlike the -1 for a file that could not be opened.
int stopAnswer(StepContext* form) { return solver::activateDoEvents(form) ? -1 : 0; }

int ReadVector(const std::string& name, int32_t& n, Vector1& v, int kind, StepContext* form, bool countLine) {
    const std::string path = dataPath(name);
    if (!openForInput(path, kind, form)) return -1;
    matrixfiles::readVector(dataFile(1).in(), n, v, countLine);
    CloseDataFile(1);
    return stopAnswer(form);
}

void WriteVector(const std::string& name, int32_t n, const Vector1& v, bool countLine) {
    openForOutput(dataPath(name));
    matrixfiles::writeVector(dataFile(1).out(), v, n, countLine);
    CloseDataFile(1);
}

int ReadSquareMatrix(const std::string& name, int32_t& n, Matrix1& a, int kind, StepContext* form) {
    const std::string path = dataPath(name);
    if (!openForInput(path, kind, form)) return -1;
    matrixfiles::Reader in(dataFile(1).in());
    n = matrixfiles::readSquareOrder(in);
    // Row and column 0 stay zero as spares: order 3 gives a 4 x 4 matrix with values in 1..3. The
    // file is consumed row by row.
    a = Matrix1::Zero(n + 1, n + 1);
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j) a(i, j) = in.value();
    CloseDataFile(1);
    return stopAnswer(form);
}

// Multiplies while reading, so the matrix is never held in memory. result must not be the same
// vector as v, because it is zeroed before v is used.
int ReadMatrixTimesVector(const std::string& name, Vector1& result, const Vector1& v, int kind,
                          StepContext* form, bool showProgress) {
    const std::string path = dataPath(name);
    if (!openForInput(path, kind, form)) return -1;
    matrixfiles::Reader in(dataFile(1).in());
    const int32_t n = matrixfiles::readSquareOrder(in);
    // v is read up to v[n], so order 3 needs at least 4 elements. The comparison is made in 64
    // bits so that n + 1 cannot overflow.
    if (static_cast<int64_t>(v.size()) < static_cast<int64_t>(n) + 1)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "المتجه أقصر من رتبة المصفوفة في الملف", path);
    result.assign(static_cast<size_t>(n) + 1, 0.0);
    for (int32_t row = 1; row <= n; ++row) {
        if (showProgress && form) form->progressBarValue(row);
        // Asked before each row so a long product can be interrupted; result then holds the
        // finished rows and zeros after them.
        if (solver::activateDoEvents(form)) {
            CloseDataFile(1);
            return -1;
        }
        double sum = 0;
        for (int32_t j = 1; j <= n; ++j) sum += in.value() * v[j];
        result[row] = sum;
    }
    CloseDataFile(1);
    return stopAnswer(form);
}

void WriteMatrixAndVector(const std::string& name, int32_t a, int32_t b, const Matrix1& A, const Vector1& Q) {
    openForOutput(dataPath(name));
    // The callback supplies one equation at a time. row counts from 0 and A from 1, so column 1
    // goes to row[0]; Q.at throws if Q is too short.
    matrixfiles::writeBand(dataFile(1).out(), a, b, [&](int32_t i, double* row, double& q) {
        for (int32_t j = 1; j <= a; ++j) row[j - 1] = A(i, j);
        q = Q.at(static_cast<size_t>(i));
    });
    CloseDataFile(1);
}

int ReadIntegerValue(const std::string& name, int32_t& value, int kind, StepContext* form) {
    if (!openForInput(dataPath(name), kind, form)) return -1;
    value = dataFile(1).in().inputLong();
    CloseDataFile(1);
    return stopAnswer(form);
}

int ReadSingleValue(const std::string& name, double& value, int kind, StepContext* form) {
    if (!openForInput(dataPath(name), kind, form)) return -1;
    value = dataFile(1).in().inputDouble();
    CloseDataFile(1);
    return stopAnswer(form);
}

int ReadNodalAreas(const std::string& slab, int32_t n, Vector1& first, Vector1& x, Vector1& y, int kind,
                   StepContext* form) {
    const std::string path = dataPath(slab + ".PC6");
    // n comes from the caller, and must be non-negative before it is cast to unsigned below.
    checkCount(n, path);
    if (!openForInput(path, kind, form)) return -1;
    matrixfiles::Reader in(dataFile(1).in());
    // Asks for all 3n values before allocating, 300 for n = 100; the product saturates instead of
    // wrapping.
    in.require(matrixfiles::saturatingProduct(static_cast<uint64_t>(n), 3), "node count");
    first.assign(static_cast<size_t>(n) + 1, 0.0);
    x.assign(static_cast<size_t>(n) + 1, 0.0);
    y.assign(static_cast<size_t>(n) + 1, 0.0);
    for (int32_t i = 1; i <= n; ++i) first[i] = in.value();
    // The coordinates are interleaved, unlike the block before them: for n = 2 the file order is
    // first1, first2, x1, y1, x2, y2.
    for (int32_t i = 1; i <= n; ++i) {
        x[i] = in.value();
        y[i] = in.value();
    }
    CloseDataFile(1);
    return stopAnswer(form);
}

int ReadNodalPointLoads(const std::string& slab, int32_t& NF, std::vector<int32_t>& NS, Vector1& AufL,
                        int kind, StepContext* form) {
    const std::string path = dataPath(slab + ".P33");
    if (!openForInput(path, kind, form)) return -1;
    matrixfiles::readRestraints(dataFile(1).in(), NF, NS, AufL);
    CloseDataFile(1);
    return stopAnswer(form);
}

int ReadSoilDefinitionType(const std::string& slab, int kind, StepContext* form) {
    SlabOptions& o = slabOptions();
    // Cleared before opening, so a missing file leaves it false rather than at the previous slab's
    // value.
    o.CompressionIndexSoil = false;
    const std::string path = dataPath(slab + ".BAU");
    solver::setProd(path);
    if (OpenDataFile(path, FileOpenMode::GetRandomMode, 1, kind, form) != 0) return -1;
    plat::RandomFile& f = dataFile(1).random();
    f.setStrict(true);
    const int64_t nb = f.getInteger(4);
    checkCount(static_cast<int32_t>(nb), path);
    int64_t layers = 0;
    // The layer counts sit five records apart, at 9, 14, 19 and so on; their sum fixes where the
    // later records lie.
    for (int64_t i = 1; i <= nb; ++i) {
        const int16_t count = f.getInteger(5 * i + 4);
        checkCount(count, path);
        layers += count;
    }
    // The record position depends on both totals. With nb = 2 and 5 layers, the half-space case
    // reads the single record 12 + 45 + 9 = 66.
    if (o.HalfSpaceModel) {
        if (f.getInteger(6 * nb + 9 * layers + 9) == 6) o.CompressionIndexSoil = true;
    } else {
        // Otherwise there is one record per layer, two apart: with the same totals, records 56,
        // 58, 60, 62 and 64. One value of 3 among them is enough to set the flag.
        for (int64_t k = 1; k <= layers; ++k)
            if (f.getInteger(6 * nb + 7 * layers + 7 + 2 * k) == 3) o.CompressionIndexSoil = true;
    }
    CloseDataFile(1);
    return stopAnswer(form);
}

namespace {
// Shared opening of the ".P21" readers: the version check comes before the file is opened, and
// false covers both a version problem and a missing file.
bool openSlabProperties(const std::string& path, int kind, StepContext* form) {
    if (solver::oldVersionProblem(path, form)) return false;
    solver::setProd(path);
    if (OpenDataFile(path, FileOpenMode::GetRandomMode, 1, kind, form) != 0) return false;
    // The values no slab can have are refused by the file's reader, naming the group.
    kalfiles::readSlabProperties(path, 0);
    return true;
}
}  // namespace

int ReadSlabOrigin(const std::string& pathNoExt, double& Xo, double& yo, double& Beta,
                   double& FoundationReferenceLevel, std::string& TypeOfFoundationDepth, double& Tk,
                   double& Tf, int kind, StepContext* form) {
    if (!openSlabProperties(pathNoExt + ".P21", kind, form)) return -1;
    plat::RandomFile& f = dataFile(1).random();
    Xo = f.getSingle(4);
    yo = f.getSingle(5);
    Beta = f.getSingle(6);
    FoundationReferenceLevel = f.getSingle(7);
    TypeOfFoundationDepth = f.getString(8);
    // Record 9 has two meanings, chosen by the text in record 8. The other of Tk and Tf keeps the
    // caller's value.
    if (TypeOfFoundationDepth == "J")
        Tk = f.getSingle(9);
    else
        Tf = f.getSingle(9);
    CloseDataFile(1);
    return stopAnswer(form);
}

int ReadElementGroups(const std::string& pathNoExt, int32_t& n, Vector1& E, Vector1& nu, Vector1& t, int kind,
                      StepContext* form) {
    const std::string path = pathNoExt + ".P21";
    if (!openSlabProperties(path, kind, form)) return -1;
    plat::RandomFile& f = dataFile(1).random();
    n = f.getInteger(2);
    checkCount(n, path);
    E.assign(static_cast<size_t>(n) + 1, 0.0);
    nu.assign(static_cast<size_t>(n) + 1, 0.0);
    t.assign(static_cast<size_t>(n) + 1, 0.0);
    for (int32_t g = 1; g <= n; ++g) {
        // Groups follow record 9 with three records each: group 1 uses 10 to 12, group 2 uses 13
        // to 15. The stored order is t, E, nu, which differs from the parameter order.
        const int64_t r = 9 + 3 * static_cast<int64_t>(g - 1);
        t[g] = f.getSingle(r + 1);
        E[g] = f.getSingle(r + 2);
        nu[g] = f.getSingle(r + 3);
    }
    CloseDataFile(1);
    return stopAnswer(form);
}

}  // namespace GLOBAL

// Works on its own copy and changes just a to z, independent of the locale, so ".p21" becomes
// ".P21" and bytes of non-ASCII letters stay as they are.
std::string upperAscii(std::string name) {
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name;
}
