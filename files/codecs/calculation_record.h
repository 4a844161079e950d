#pragma once
// ".PDG": what the solver's steps left in the project's calculation files, so
// that a file changed afterwards by anything else is found before a step reads
// it. Sequential text, one line per file:
//   "VORNA-PDG",1
//   "<file name>",<size in bytes>,<hash of the bytes (wordHash), 16 hex digits>
//   ...
//   "END",<count of file lines>,<FNV-1a hash of every byte before this line, 16 hex digits>
// The last line makes a changed or cut record known as such. The record of a
// run in step order is of version 2: each file line ends with the step item
// that wrote the file last (-1 not known) and, quoted, the items of every step
// that wrote it (blank-separated), and after the files one line a step
//   "STEP",<item>,<stamp of its last complete run>,<stamp of the last run that changed its files>
// (stamps count the step runs of the project); END then counts every line.
// Version 3 adds, after the steps, one line for each data file a step looked
// up in its last complete run, with the file as it then was (size -1: absent):
//   "DATA",<item>,"<file name>",<size in bytes>,<hash, 16 hex digits>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/core/file_digest.h"

namespace kalfiles {

inline constexpr const char* kCalculationRecordExtension = ".PDG";

// The size and hash of a file's bytes.
using FileDigest = plat::ContentDigest;

// The digest of each file as the solver wrote it last, by file name (as in
// the folder, without the folder).
using CalculationRecord = std::map<std::string, FileDigest>;

using plat::fnv1a;
// A 64-bit hash taken eight bytes at a time (files of many megabytes), the
// bytes after the last whole word by fnv1a.
using plat::wordHash;
// The digest of a file; nullopt when it cannot be read. A file this process
// wrote or read, unchanged since, is not read again.
using plat::digestOfFile;

// nullopt when the file is missing; VbError kErrDamagedFile naming the file
// when it is not a whole record as the writer leaves it.
std::optional<CalculationRecord> readCalculationRecord(const std::string& path);

// When a step last ran to its end, and when a run of it last changed the
// files it leaves (0: never).
struct StepRun {
    uint64_t ran = 0;
    uint64_t changed = 0;
    bool operator==(const StepRun&) const = default;
};
// The record with the order the steps ran in.
struct CalculationLog {
    CalculationRecord files;
    std::map<std::string, int> writers;  // the step item that wrote each file last
    std::map<std::string, std::set<int>> producers;  // every step item that wrote it while it stayed
    std::map<int, StepRun> steps;
    // The data files each step looked up in its last complete run, as they
    // were (nullopt: not there), by name.
    std::map<int, std::map<std::string, std::optional<FileDigest>>> reads;
    bool ordered = false;     // of version 2 or 3: the steps' order is known
    bool readsKnown = false;  // of version 3: the data files the steps read are known
    uint64_t lastStamp() const;
    bool operator==(const CalculationLog&) const = default;
};
// As readCalculationRecord; a record of version 1 gives its files, unordered.
std::optional<CalculationLog> readCalculationLog(const std::string& path);
std::string calculationLogText(const CalculationLog& log);
void writeCalculationLog(const std::string& path, const CalculationLog& log);
std::string calculationRecordText(const CalculationRecord& record);
// Written whole through a temporary file.
void writeCalculationRecord(const std::string& path, const CalculationRecord& record);

}  // namespace kalfiles
