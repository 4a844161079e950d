#pragma once
// The solver's file helpers: opening and closing project files with the status
// texts and the missing-file rule, the common error exit of the steps, and the
// readers and writers of the plain vector, square matrix and band matrix files.
// Vectors and matrices are computed in double, stored with every digit of the
// double (matrix_files.h), and indexed from 1 with a spare position 0.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "common/core/kalder_enums.h"

namespace plat {
class TextFileReader;
class TextFileWriter;
class RandomFile;
}  // namespace plat
class StepContext;

// A file name with its ASCII letters in capitals, for comparing extensions.
std::string upperAscii(std::string name);

// Display kinds of the helpers (FileStat values passed as int).
constexpr int kNoWindow = 0;     // no progress window involved
constexpr int kShowFileName = 4; // DisplyFileName
constexpr int kKeepText = 7;     // NotDisplay: the window keeps its text

// One open project file: text input, text output (written through a temporary
// file, committed on close), or random access.
class DataFile {
public:
    DataFile();
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool isOpen() const { return mode_ != 0; }
    FileOpenMode mode() const { return static_cast<FileOpenMode>(mode_); }
    // The open file in the wanted form; VbError 54 (bad file mode) otherwise.
    plat::TextFileReader& in();
    plat::TextFileWriter& out();
    plat::RandomFile& random();

    void open(const std::string& path, FileOpenMode mode);
    void close();    // commits an output file
    void abandon();  // closes; an output file leaves the old file untouched

private:
    int mode_ = 0;
    std::unique_ptr<plat::TextFileReader> in_;
    std::unique_ptr<plat::TextFileWriter> out_;
    std::unique_ptr<plat::RandomFile> random_;
};

using Vector1 = std::vector<double>;  // 0..n, used from 1
using Matrix1 = Eigen::MatrixXd;      // (n+1) x (n+1), used from 1

namespace GLOBAL {

// The file of a file number (1 to 4); every step uses 1.
DataFile& dataFile(int fileNumber = 1);

// 0, or -1 for a missing input file (modes 1 and 3). With kind above 0 a missing
// input file also sets the exit state to ExitWithoutSaving and unloads the form.
int OpenDataFile(const std::string& path, FileOpenMode mode, int fileNumber, int kind,
                 StepContext* form);
int OpenDataFile(const std::string& path, int mode, int fileNumber, int kind, StepContext* form);
// Closes (an output file is committed) and clears the status text; 0.
int CloseDataFile(int fileNumber);

// The common error exit: reports the error, abandons file 1.
void HandleStepError(const std::exception& error);
// Inside a catch block: reports the exception being handled.
void HandleStepError();

// Readers: 0, or -1 when the file could not be opened or a stop was requested.
// name is without the data folder (slab name and extension).
int ReadVector(const std::string& name, int32_t& n, Vector1& v, int kind, StepContext* form,
               bool countLine);
void WriteVector(const std::string& name, int32_t n, const Vector1& v, bool countLine);
int ReadSquareMatrix(const std::string& name, int32_t& n, Matrix1& a, int kind, StepContext* form);
int ReadMatrixTimesVector(const std::string& name, Vector1& result, const Vector1& v, int kind,
                          StepContext* form, bool showProgress);
// a band columns, b equations; A is (b+1) x (a+1), Q 0..b, both used from 1.
void WriteMatrixAndVector(const std::string& name, int32_t a, int32_t b, const Matrix1& A,
                          const Vector1& Q);
int ReadIntegerValue(const std::string& name, int32_t& value, int kind, StepContext* form);
int ReadSingleValue(const std::string& name, double& value, int kind, StepContext* form);

// ".PC6": n linear contact pressures, then n coordinate pairs.
int ReadNodalAreas(const std::string& slab, int32_t n, Vector1& first, Vector1& x, Vector1& y,
                   int kind, StepContext* form);
// ".P33": NF, then NF pairs of equation number and prescribed value.
int ReadNodalPointLoads(const std::string& slab, int32_t& NF, std::vector<int32_t>& NS, Vector1& AufL,
                        int kind, StepContext* form);
// ".BAU": sets slabOptions().CompressionIndexSoil.
int ReadSoilDefinitionType(const std::string& slab, int kind, StepContext* form);
// ".P21" at pathNoExt + ".P21".
int ReadSlabOrigin(const std::string& pathNoExt, double& Xo, double& yo, double& Beta,
                   double& FoundationReferenceLevel, std::string& TypeOfFoundationDepth, double& Tk,
                   double& Tf, int kind, StepContext* form);
int ReadElementGroups(const std::string& pathNoExt, int32_t& n, Vector1& E, Vector1& nu, Vector1& t,
                      int kind, StepContext* form);

// The stop question after a file is closed: -1 when a stop was requested.
int stopAnswer(StepContext* form);

}  // namespace GLOBAL
