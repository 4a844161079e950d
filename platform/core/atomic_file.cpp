#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <random>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/folder_error.h"
#include "platform/core/system_reason.h"
#include "platform/core/vb_error.h"

namespace plat {

namespace {

int openErrorNumber(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR: return kErrPathNotFound;
        case ENOSPC: return 61;
        default: return kErrPathFileAccess;
    }
}

// A new temporary file beside the target, "0666 less the umask" as any new file;
// the random part of its name as mkstemp makes it.
int createTemporary(const std::string& tmplPrefix, std::string& made) {
    static std::atomic<uint64_t> counter{0};
    static const uint64_t seed = std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32);
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t x = seed + 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 29;
        std::string name = tmplPrefix;
        for (int i = 0; i < 6; ++i, x /= 62) name += kChars[x % 62];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            made = std::move(name);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// The files of a DeferredSyncRun: committed (renamed) files whose sync and
// close a few threads do in the background.
class DeferredSyncer {
public:
    static DeferredSyncer& instance() {
        static DeferredSyncer s;
        return s;
    }

    bool begin() {
        std::lock_guard<std::mutex> lock(m_);
        if (active_ || !allowed_) return false;
        active_ = true;
        failed_ = false;
        failedPath_.clear();
        return true;
    }

    // A place for one more file, waiting while too many are open; false when
    // no run is active (or no thread could be started): the caller syncs itself.
    bool reserve() {
        std::unique_lock<std::mutex> lock(m_);
        if (!active_) return false;
        if (threads_.empty()) {
            try {
                while (threads_.size() < kThreads) threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                if (threads_.empty()) return false;
            }
        }
        room_.wait(lock, [this] { return !active_ || queue_.size() + busy_ + reserved_ < kMaxOpen; });
        if (!active_) return false;
        ++reserved_;
        return true;
    }

    void release() {
        std::lock_guard<std::mutex> lock(m_);
        --reserved_;
        changed();
    }

    void handOver(std::FILE* f, const std::string& path) {
        {
            std::lock_guard<std::mutex> lock(m_);
            try {
                queue_.push_back(Item{f, path, handed_});
                ++handed_;
                --reserved_;
                work_.notify_one();
                return;
            } catch (const std::bad_alloc&) {
            }
        }
        const bool ok = syncAndClose(f, path);  // no room in memory: synced here
        std::lock_guard<std::mutex> lock(m_);
        Item item{nullptr, path, handed_++};
        --reserved_;
        failedAt(item, ok);
        changed();
    }

    // Waits for every file handed over and stops the threads; the path of the
    // first failed one, or empty.
    std::string end() {
        std::vector<std::thread> threads;
        std::string failed;
        {
            std::unique_lock<std::mutex> lock(m_);
            active_ = false;  // later commits sync themselves
            room_.notify_all();
            idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0 && reserved_ == 0; });
            stopping_ = true;
            work_.notify_all();
            threads.swap(threads_);
        }
        for (std::thread& t : threads) t.join();
        std::lock_guard<std::mutex> lock(m_);
        stopping_ = false;
        if (failed_) failed = failedPath_.empty() ? std::string("?") : failedPath_;
        failed_ = false;
        failedPath_.clear();
        handed_ = 0;
        return failed;
    }

    bool active() {
        std::lock_guard<std::mutex> lock(m_);
        return active_;
    }

    bool setAllowed(bool allowed) {
        std::lock_guard<std::mutex> lock(m_);
        return std::exchange(allowed_, allowed);
    }

    std::atomic<detail::DeferredSyncFunction> sync{nullptr};

private:
    // Many small files (a slab's column files) each wait for their own sync:
    // more of them side by side keep the disk's queue full.
    static constexpr size_t kThreads = 16;
    static constexpr size_t kMaxOpen = 256;  // files open at once
    struct Item {
        std::FILE* f;
        std::string path;
        uint64_t order;
    };

    void changed() {
        room_.notify_all();
        idle_.notify_all();
    }

    void work() {
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Item item = std::move(queue_.front());
            queue_.pop_front();
            ++busy_;
            lock.unlock();
            const bool ok = syncAndClose(item.f, item.path);
            lock.lock();
            --busy_;
            failedAt(item, ok);
            changed();
        }
    }

    bool syncAndClose(std::FILE* f, const std::string& path) {
        const detail::DeferredSyncFunction fn = sync.load();
        const int fd = ::fileno(f);
        const bool ok = (fn ? fn(fd, path) : ::fsync(fd)) == 0;
        return std::fclose(f) == 0 && ok;
    }

    // Keeps the first failed file in commit order.
    void failedAt(Item& item, bool ok) {
        if (ok || (failed_ && item.order >= failedOrder_)) return;
        failed_ = true;
        failedOrder_ = item.order;
        failedPath_ = std::move(item.path);
    }

    std::mutex m_;
    std::condition_variable work_, room_, idle_;
    std::deque<Item> queue_;
    std::vector<std::thread> threads_;
    size_t busy_ = 0, reserved_ = 0;
    uint64_t handed_ = 0;
    bool active_ = false, allowed_ = true, stopping_ = false;
    bool failed_ = false;
    uint64_t failedOrder_ = 0;
    std::string failedPath_;
};

}  // namespace

DeferredSyncRun::DeferredSyncRun() : owner_(DeferredSyncer::instance().begin()) {}

DeferredSyncRun::~DeferredSyncRun() {
    if (owner_) DeferredSyncer::instance().end();
}

void DeferredSyncRun::finish() {
    if (!owner_) return;
    owner_ = false;
    const std::string failed = DeferredSyncer::instance().end();
    if (!failed.empty()) throw VbError(kErrDeviceIO, "Device I/O error", failed);
}

bool DeferredSyncRun::active() { return DeferredSyncer::instance().active(); }

namespace detail {
DeferredSyncFunction setDeferredSyncFunction(DeferredSyncFunction sync) {
    return DeferredSyncer::instance().sync.exchange(sync);
}
bool setDeferredSyncRunsAllowed(bool allowed) { return DeferredSyncer::instance().setAllowed(allowed); }
}  // namespace detail

AtomicFile::AtomicFile(const std::string& path) : AtomicFile(resolvePath(path), Resolved{}) {}

AtomicFile::AtomicFile(std::string resolvedPath, Resolved) : path_(std::move(resolvedPath)) {
    if (path_.empty() || path_.back() == '/')
        throw VbError(kErrBadFileNameOrNumber, "اسم الملف غير صالح", path_);
    struct stat st;
    bool exists = ::lstat(path_.c_str(), &st) == 0;
    // A link is followed: the file it points to is replaced, the link stays.
    if (exists && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path_.c_str(), nullptr)) {
            path_ = real;
            std::free(real);
        }
        exists = ::stat(path_.c_str(), &st) == 0;
    }
    if (exists) {
        if (S_ISDIR(st.st_mode)) throw VbError(kErrPathFileAccess, "المسار مجلد وليس ملفا", path_);
        // A read-only file stays as it is, as an Output open of it would fail.
        if (::access(path_.c_str(), W_OK) != 0) throw VbError(kErrPathFileAccess, "الملف للقراءة فقط ولا يمكن الكتابة فيه", path_);
    }
    const int fd = createTemporary(folderOf(path_) + "." + fileNameOf(path_) + ".tmp.", tempPath_);
    if (fd < 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM || err == EROFS) throw folderNotWritable(path_);
        throw VbError(openErrorNumber(err), "تعذر إنشاء الملف: " + systemReasonText(err), path_);
    }
    // Keep the permissions of the file being replaced; new files get the usual ones.
    if (exists) ::fchmod(fd, st.st_mode & 07777);
    f_ = ::fdopen(fd, "wb");
    if (!f_) {
        ::close(fd);
        ::unlink(tempPath_.c_str());
        throw VbError(kErrPathFileAccess, "تعذر الوصول إلى الملف", path_);
    }
}

AtomicFile::~AtomicFile() {
    if (f_) std::fclose(f_);
    if (!committed_ && !tempPath_.empty()) ::unlink(tempPath_.c_str());
}

void AtomicFile::write(std::string_view bytes) {
    if (!f_ || committed_) throw VbError(kErrBadFileMode, "الملف ليس مفتوحا للكتابة", path_);
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size())
        throw VbError(kErrDeviceIO, "Device I/O error", path_);
    written_ += bytes.size();
    hasher_.add(bytes.data(), bytes.size());
#ifdef __linux__
    // A large file goes to the disk while it is written: the sync of commit()
    // then waits for its last part only.
    constexpr uint64_t kStartEvery = uint64_t{8} << 20;
    if (written_ - started_ >= kStartEvery) {
        if (std::fflush(f_) != 0) throw VbError(kErrDeviceIO, "Device I/O error", path_);
        ::sync_file_range(::fileno(f_), static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                          SYNC_FILE_RANGE_WRITE);
        started_ = written_;
    }
#endif
}

void AtomicFile::syncTogether(const std::vector<AtomicFile*>& files) {
#ifdef __linux__
    if (DeferredSyncRun::active()) return;  // each commit() leaves its sync to the run
    // Every file's write-back is started first, so the disk takes them
    // together; then each waits for its own data only (a sync of the whole
    // file system would also wait for every other program's writes).
    std::vector<AtomicFile*> open;
    for (AtomicFile* f : files)
        if (f && f->f_ && !f->committed_ && std::fflush(f->f_) == 0) open.push_back(f);
    for (AtomicFile* f : open) ::sync_file_range(::fileno(f->f_), 0, 0, SYNC_FILE_RANGE_WRITE);
    // A failed sync is left to the file's own in commit(), which reports its error.
    // The syncs run side by side on a few threads: the file system then commits
    // the journal once for many of them instead of once a file.
    std::atomic<size_t> next{0};
    const auto syncSome = [&open, &next] {
        for (size_t i; (i = next++) < open.size();) open[i]->synced_ = ::fsync(::fileno(open[i]->f_)) == 0;
    };
    std::vector<std::thread> pool;
    const size_t threads = std::min<size_t>(open.size(), 16);
    try {
        for (size_t t = 1; t < threads; ++t) pool.emplace_back(syncSome);
    } catch (const std::system_error&) {
        // fewer threads: this one takes the rest
    }
    syncSome();
    for (std::thread& t : pool) t.join();
#else
    (void)files;
#endif
}

void AtomicFile::commit() {
    if (committed_) return;
    if (!f_) throw VbError(kErrBadFileMode, "الملف ليس مفتوحا للكتابة", path_);
    if (!synced_ && DeferredSyncer::instance().reserve()) {
        // Renamed at once; the run's threads sync and close it.
        if (std::fflush(f_) != 0) {
            DeferredSyncer::instance().release();
            std::fclose(f_);
            f_ = nullptr;
            throw VbError(kErrDeviceIO, "Device I/O error", path_);
        }
        if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
            const int err = errno;
            DeferredSyncer::instance().release();
            std::fclose(f_);
            f_ = nullptr;
            throw VbError(openErrorNumber(err), "تعذر استبدال الملف: " + systemReasonText(err), path_);
        }
        committed_ = true;
        struct stat written {};
        if (::fstat(::fileno(f_), &written) == 0) rememberCommitted(written);
        DeferredSyncer::instance().handOver(std::exchange(f_, nullptr), path_);
        return;
    }
    bool ok = std::fflush(f_) == 0;
    ok = ok && (synced_ || ::fsync(::fileno(f_)) == 0);
    struct stat written {};
    const bool known = ok && ::fstat(::fileno(f_), &written) == 0;
    ok = (std::fclose(f_) == 0) && ok;
    f_ = nullptr;
    if (!ok) throw VbError(kErrDeviceIO, "Device I/O error", path_);
    if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        const int err = errno;
        throw VbError(openErrorNumber(err), "تعذر استبدال الملف: " + systemReasonText(err), path_);
    }
    committed_ = true;
    if (known) rememberCommitted(written);
}

// The digest of the bytes written, for the file now at path_ when it is the
// one written (the rename changed its change time).
void AtomicFile::rememberCommitted(const struct stat& written) {
    struct stat now {};
    if (::stat(path_.c_str(), &now) != 0 || now.st_dev != written.st_dev || now.st_ino != written.st_ino) return;
    const ContentDigest d = hasher_.digest();
    if (d.size != static_cast<uint64_t>(now.st_size)) return;
    rememberWrittenDigest(now, d);
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile f(path);
    f.write(bytes);
    f.commit();
}

std::FILE* openForReading(const std::string& path, std::string& found, uint64_t* size) {
    found = findFileCaseInsensitive(path);
    if (found.empty()) throw VbError(kErrFileNotFound, "الملف غير موجود!", path);
    struct stat st;
    if (::stat(found.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw VbError(kErrPathFileAccess, "المسار مجلد وليس ملفا", found);
    std::FILE* f = std::fopen(found.c_str(), "rb");
    if (!f) {
        const int err = errno;
        throw VbError(err == ENOENT ? kErrFileNotFound : openErrorNumber(err), "تعذر فتح الملف: " + systemReasonText(err), found);
    }
    if (size) {
        struct stat open {};
        *size = ::fstat(::fileno(f), &open) == 0 && S_ISREG(open.st_mode) && open.st_size > 0
                    ? static_cast<uint64_t>(open.st_size)
                    : 0;
    }
    return f;
}

std::string readWholeFile(const std::string& path) {
    std::string found;
    uint64_t size = 0;
    std::FILE* f = openForReading(path, found, &size);
    std::string data;
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        data.resize(std::fread(data.data(), 1, data.size(), f));
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);  // grown since, or no size
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) throw VbError(kErrDeviceIO, "Device I/O error", found);
    return data;
}

}  // namespace plat
