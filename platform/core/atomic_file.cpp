#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/core/paths.h"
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

// umask can only be read by setting it: one thread at a time, or a second reader
// would see (and leave) the 0 of the first.
mode_t currentUmask() {
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path) : path_(resolvePath(path)) {
    if (path_.empty() || path_.back() == '/')
        throw VbError(kErrBadFileNameOrNumber, "Bad file name or number", path);
    struct stat st;
    // A link is followed: the file it points to is replaced, the link stays.
    if (::lstat(path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path_.c_str(), nullptr)) {
            path_ = real;
            std::free(real);
        }
    }
    if (::stat(path_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) throw VbError(kErrPathFileAccess, "Path/File access error", path_);
        // A read-only file stays as it is, as an Output open of it would fail.
        if (::access(path_.c_str(), W_OK) != 0) throw VbError(kErrPathFileAccess, "Path/File access error", path_);
    }
    const std::string folder = folderOf(path_);
    std::string tmpl = folder + "." + fileNameOf(path_) + ".tmp.XXXXXX";
    std::string buf = tmpl;
    const int fd = ::mkstemp(buf.data());
    if (fd < 0) {
        const int err = errno;
        throw VbError(openErrorNumber(err), std::string("Cannot create the file: ") + std::strerror(err), path_);
    }
    tempPath_ = buf;
    // Keep the permissions of the file being replaced; new files get the usual ones.
    if (::stat(path_.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    else ::fchmod(fd, 0666 & ~currentUmask());
    f_ = ::fdopen(fd, "wb");
    if (!f_) {
        ::close(fd);
        ::unlink(tempPath_.c_str());
        throw VbError(kErrPathFileAccess, "Path/File access error", path_);
    }
}

AtomicFile::~AtomicFile() {
    if (f_) std::fclose(f_);
    if (!committed_ && !tempPath_.empty()) ::unlink(tempPath_.c_str());
}

void AtomicFile::write(std::string_view bytes) {
    if (!f_ || committed_) throw VbError(kErrBadFileMode, "Bad file mode", path_);
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size())
        throw VbError(kErrDeviceIO, "Device I/O error", path_);
}

void AtomicFile::commit() {
    if (committed_) return;
    if (!f_) throw VbError(kErrBadFileMode, "Bad file mode", path_);
    bool ok = std::fflush(f_) == 0;
    ok = ok && ::fsync(::fileno(f_)) == 0;
    ok = (std::fclose(f_) == 0) && ok;
    f_ = nullptr;
    if (!ok) throw VbError(kErrDeviceIO, "Device I/O error", path_);
    if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        const int err = errno;
        throw VbError(openErrorNumber(err), std::string("Cannot replace the file: ") + std::strerror(err), path_);
    }
    committed_ = true;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile f(path);
    f.write(bytes);
    f.commit();
}

std::FILE* openForReading(const std::string& path, std::string& found, uint64_t* size) {
    found = findFileCaseInsensitive(path);
    if (found.empty()) throw VbError(kErrFileNotFound, "File not found", path);
    struct stat st;
    if (::stat(found.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw VbError(kErrPathFileAccess, "Path/File access error", found);
    std::FILE* f = std::fopen(found.c_str(), "rb");
    if (!f) {
        const int err = errno;
        throw VbError(err == ENOENT ? kErrFileNotFound : openErrorNumber(err), "Cannot open the file", found);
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
