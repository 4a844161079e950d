#pragma once
// The calculation files the solver's steps write (the project's intermediate
// and final results), checked against the record of what the steps left in
// them: a file changed afterwards by anything else refuses the next step that
// is clicked, instead of being read as if the solver had written it. Input
// data, which the data editor writes, is never recorded.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/codecs/calculation_record.h"

namespace solver {

// A calculation file on the disk: its digest, and what tells a rewrite of the
// same bytes (the file's identity and times).
struct CalculationFile {
    kalfiles::FileDigest digest;
    uint64_t inode = 0;
    int64_t modified = 0, changed = 0;  // nanoseconds
    bool operator==(const CalculationFile&) const = default;
};
// Each calculation file of the open project on the disk, by name.
using CalculationFiles = std::map<std::string, CalculationFile>;
CalculationFiles calculationFilesNow();

// The record file of the open project.
std::string calculationRecordPath();

// While one is alive, the record is kept in memory once written and written
// to its file by finish() (or, errors dropped, when the last one ends): a run
// of many steps replaces the file once instead of after every step.
class DeferredRecord {
public:
    DeferredRecord();
    ~DeferredRecord();
    DeferredRecord(const DeferredRecord&) = delete;
    DeferredRecord& operator=(const DeferredRecord&) = delete;
    void finish();  // VbError when the record cannot be written
};

// The data files a step reads (the project's input files), as they were when
// it last ran.
using DataReads = std::map<std::string, std::optional<kalfiles::FileDigest>>;

// While alive, collects the names of the files of the open project's folder
// that are looked up (from any thread): the files a step reads or looks for.
class DataLookups {
public:
    DataLookups();
    ~DataLookups();
    DataLookups(const DataLookups&) = delete;
    DataLookups& operator=(const DataLookups&) = delete;
    // Ends the collection: the input files looked up and the project's
    // headers and slab list (which the menu and every step follow), as they
    // are now.
    DataReads finish();

private:
    bool active_ = true;
};

// Throws VbError kErrDamagedFile naming the first recorded file whose bytes
// differ from the record, or the record itself when it is damaged. A missing
// record (a project calculated before) checks nothing. now: the folder's
// digests, as calculationFilesNow gives them.
void checkCalculationFiles(const CalculationFiles& now);

// After a step ran: the files it wrote (bytes or identity unlike before) are
// recorded as they are, with the step as their writer; files gone are taken
// out of the record. A step that ended (completed) is stamped as run, and as
// having changed its files when their bytes differ; a step that failed after
// changing files counts as not run. item -1: no step. The record is written
// only when it changed. A damaged record is replaced. lateWriters: files an
// earlier step was still writing when its own files were recorded, with that
// step: they are its files (and its change), not item's.
// reads: the data files the step read, recorded with a complete run.
// True when item's own files changed (bytes unlike before, or gone).
bool recordStepFiles(const CalculationFiles& before, const CalculationFiles& after, int item = -1,
                     bool completed = true, const std::map<std::string, int>& lateWriters = {},
                     const DataReads* reads = nullptr);

// Result files were taken away: they leave the record, and the steps that
// wrote them count as not run. left: the folder's files now.
void forgetRemovedFiles(const CalculationFiles& left);

// After step n ran alone (the record's last stamp was stampBefore when the
// command began) and changed its files: the calculation files that a later
// step of the project (visible) wrote last, in a run before n's, are of
// another analysis. They are removed and leave the record, and every such
// later step counts as not run. Nothing is removed when n's run changed no
// byte. Only files recorded as written by a later step are touched.
// failed: n failed after changing its files (the record no longer counts it
// as run): the files of every later step go.
struct LaterResultsRemoved {
    std::vector<int> steps;           // the later steps whose results went
    std::vector<std::string> files;   // the paths removed
    std::vector<std::string> kept;    // the paths that could not be removed
};
LaterResultsRemoved removeLaterResults(int n, const std::array<bool, 30>& visible, uint64_t stampBefore,
                                       bool failed = false);
// The status line after later results were removed (empty when none).
std::string laterResultsRemovedText(int n, const LaterResultsRemoved& removed, bool failed = false);

// Why step n may not run alone on the files as they are: the step to run
// first (the first of earlier steps that never ran, whose file is gone, whose
// data files changed after it ran, or that ran before an earlier step changed
// what it reads) and the reason, for
// the project's steps in menu order (visible). item -1: it may run.
// A step whose own file a later step wrote last on what it left (its results
// built on it) is refused too, unless its own last run is no longer current or
// the step before it ran again after that later step: alone it would leave its
// state under the later step's results. laterWriter: that step, else -1.
struct StepToRunFirst {
    int item = -1;
    std::string reason;
    int laterWriter = -1;
};
StepToRunFirst stepToRunFirst(int n, const std::array<bool, 30>& visible, const CalculationFiles& now);

// The final result files, the marks of a removal of tension and the record as
// a command found them, to be put back when the command is cancelled.
struct ResultSnapshot {
    std::map<std::string, std::string> files;  // path -> bytes
    std::map<std::string, std::string> marks;  // the removal marks, path -> bytes
    std::optional<kalfiles::CalculationLog> log;
    bool taken = false;
};
ResultSnapshot takeResultSnapshot();
// Puts the final result files back as they were; the record names their
// earlier writers again, and a step whose files were put back counts as not run.
// The removal marks come back with the record when every other calculation
// file is as the command found it.
void restoreResultSnapshot(const ResultSnapshot& snapshot);

}  // namespace solver
