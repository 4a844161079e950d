#pragma once
// The calculation files the solver's steps write (the project's intermediate
// and final results), checked against the record of what the steps left in
// them: a file changed afterwards by anything else refuses the next step that
// is clicked, instead of being read as if the solver had written it. Input
// data, which the data editor writes, is never recorded.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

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

// Throws VbError kErrDamagedFile naming the first recorded file whose bytes
// differ from the record, or the record itself when it is damaged. A missing
// record (a project calculated before) checks nothing. now: the folder's
// digests, as calculationFilesNow gives them.
void checkCalculationFiles(const CalculationFiles& now);

// After a step ran: the files it wrote (bytes or identity unlike before) are
// recorded as they are, files gone are taken out of the record. The record is
// written only when it changed. A damaged record is replaced.
void recordStepFiles(const CalculationFiles& before, const CalculationFiles& after);

}  // namespace solver
