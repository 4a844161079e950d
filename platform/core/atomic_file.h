#pragma once
// Whole-file writes through a temporary file in the target's folder, renamed
// over the target only by commit(); without commit the target is untouched.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/file_digest.h"

namespace plat {

class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);  // VbError when the temp file cannot be made
    struct Resolved {};
    AtomicFile(std::string resolvedPath, Resolved);  // the path as resolvePath gave it
    ~AtomicFile();                                  // removes the temp file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);  // VbError 57 on failure
    // Flush, sync, rename; VbError on failure. While a DeferredSyncRun is
    // active: flush, rename at once, and the sync (and close) is left to the
    // run's background threads.
    void commit();
    // Several files synced at once: the write-back of all is started before
    // each is waited for; commit() then only renames. A file whose sync failed
    // is synced by its own commit(). Nothing while a DeferredSyncRun is active.
    static void syncTogether(const std::vector<AtomicFile*>& files);
    const std::string& path() const { return path_; }

private:
    std::string path_;      // target (resolved case-insensitively)
    std::string tempPath_;
    std::FILE* f_ = nullptr;
    bool committed_ = false;
    bool synced_ = false;  // by syncTogether
    uint64_t written_ = 0;  // bytes written
    uint64_t started_ = 0;  // bytes whose writing to the disk was started
    WordHasher hasher_;     // of the bytes written, known to the process once committed
    void rememberCommitted(const struct stat& written);
};

// A run whose files are synced in the background: while it is active, every
// AtomicFile committed in the process (on any thread) replaces its target at
// once and a few background threads sync and close it. One at a time per
// process, begun and finished on the main thread; a second one while one is
// active does nothing.
class DeferredSyncRun {
public:
    DeferredSyncRun();
    ~DeferredSyncRun();  // waits for every sync (no error reported)
    DeferredSyncRun(const DeferredSyncRun&) = delete;
    DeferredSyncRun& operator=(const DeferredSyncRun&) = delete;
    // Ends the run once every file handed over is synced and closed; VbError 57
    // naming the first file (in commit order) whose sync or close failed.
    void finish();
    static bool active();

private:
    bool owner_ = false;
};

namespace detail {
// Test seam: the sync of a file of a DeferredSyncRun (0 when done, as fsync),
// null for fsync; returns the one before.
using DeferredSyncFunction = int (*)(int fd, const std::string& path);
DeferredSyncFunction setDeferredSyncFunction(DeferredSyncFunction sync);
// Test seam: false makes every DeferredSyncRun do nothing (commits sync as
// outside a run); returns the setting before.
bool setDeferredSyncRunsAllowed(bool allowed);
}  // namespace detail

void writeFileAtomically(const std::string& path, std::string_view bytes);
std::string readWholeFile(const std::string& path);  // VbError 53 when missing
// The file opened for reading ("rb"), found case-insensitively (its path into found),
// with the errors of readWholeFile; *size its size when known, else 0.
std::FILE* openForReading(const std::string& path, std::string& found, uint64_t* size);

}  // namespace plat
