/*
 * Reads and writes typed values at numbered records of one open file. The getters decode
 * little-endian bytes that readRaw fetches through readAt and its block cache; the putters encode
 * a value and hand it to writeRaw, which goes through the FILE buffer. A write empties the cache
 * and sets a flag, and the next read flushes the buffer before it looks at the file. The stored
 * digest of the path is dropped both after opening and after closing.
 */
#include "platform/core/random_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/file_digest.h"
#include "platform/core/paths.h"
#include "platform/core/system_reason.h"
#include "platform/core/vb_error.h"

namespace plat {

namespace {

int openErrorNumber(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR: return kErrPathNotFound;
        default: return kErrPathFileAccess;
    }
}

// The value is built by shifts, so the host's byte order does not matter: the bytes 34 12 give
// 0x1234. It is narrowed to an integer of T's own size before the memcpy, because copying the
// first bytes of the 64-bit value would take the wrong half on a big-endian host.
template <typename T>
T fromLittleEndian(const unsigned char* b) {
    static_assert(sizeof(T) <= 8);
    uint64_t u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<uint64_t>(b[i]) << (8 * i);
    T v;
    if constexpr (sizeof(T) == 2) { const uint16_t x = static_cast<uint16_t>(u); std::memcpy(&v, &x, 2); }
    else if constexpr (sizeof(T) == 4) { const uint32_t x = static_cast<uint32_t>(u); std::memcpy(&v, &x, 4); }
    else { std::memcpy(&v, &u, 8); }
    return v;
}

// The reverse of fromLittleEndian: the bits of v are copied, not converted, so a float keeps its
// exact pattern, and int16 -1 becomes FF FF.
template <typename T>
void toLittleEndian(T v, unsigned char* b) {
    uint64_t u = 0;
    if constexpr (sizeof(T) == 2) { uint16_t x; std::memcpy(&x, &v, 2); u = x; }
    else if constexpr (sizeof(T) == 4) { uint32_t x; std::memcpy(&x, &v, 4); u = x; }
    else { std::memcpy(&u, &v, 8); }
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<unsigned char>(u >> (8 * i));
}

}  // namespace

RandomFile::RandomFile(const std::string& path, Mode mode, int recordLength) : recordLength_(recordLength) {
    if (recordLength < 1 || recordLength > 32767) throw VbError(kErrBadRecordLength, "طول السجل غير صالح", path);
    const std::string found = findFileCaseInsensitive(path);
    struct stat st;
    if (!found.empty() && ::stat(found.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw VbError(kErrPathFileAccess, "المسار مجلد وليس ملفا", found);
    if (mode == Mode::Read) {
        if (found.empty()) throw VbError(kErrFileNotFound, "الملف غير موجود!", path);
        path_ = found;
        // Mode::Read asks for write access too, so the put methods work when the system grants it.
        // After the read-only fallback a put fails with kErrDeviceIO.
        f_ = std::fopen(path_.c_str(), "r+b");
        if (!f_) f_ = std::fopen(path_.c_str(), "rb");  // read-only file: reading still works
    } else {
        path_ = found.empty() ? resolvePath(path) : found;
        // "w+b" would empty an existing file, so it is used only when the lookup found none.
        f_ = std::fopen(path_.c_str(), found.empty() ? "w+b" : "r+b");
    }
    if (!f_) {
        // errno is saved at once, since building the message may change it.
        const int err = errno;
        throw VbError(openErrorNumber(err), "تعذر فتح الملف: " + systemReasonText(err), path_);
    }
    forgetDigest(path_);  // written in place: read again when its digest is asked
}

RandomFile::~RandomFile() {
    if (!f_) return;
    std::fclose(f_);
    // fclose writes out what is still buffered, so the digest is dropped after it; one taken
    // earlier could describe the older bytes.
    forgetDigest(path_);
}

static int64_t recordOffset(int64_t record, int recordLength, const std::string& path) {
    // The bound keeps record * recordLength within int64, so the end of the record fits as well as
    // its start. With length 128, record 3 starts at byte 256.
    if (record < 1 || record - 1 > std::numeric_limits<int64_t>::max() / recordLength - 1)
        throw VbError(kErrBadRecordNumber, "رقم السجل " + std::to_string(record) + " غير صالح", path);
    return (record - 1) * recordLength;
}

// Returns less than n only when the file ends first; errors throw.
size_t RandomFile::readAt(int64_t off, void* dst, size_t n) {
    if (unflushed_) {
        // pread below goes past the FILE buffer, so without this flush a value just put would be
        // read back as its old bytes.
        if (std::fflush(f_) != 0) throw VbError(kErrDeviceIO, "Device I/O error", path_);
        unflushed_ = false;
        cache_.clear();
    }
    auto* out = static_cast<unsigned char*>(dst);
    size_t done = 0;
    while (done < n) {
        const int64_t at = off + static_cast<int64_t>(done);
        const int64_t end = cacheStart_ + static_cast<int64_t>(cache_.size());
        // A value may cross the end of the cached block: 8 bytes at 65532 with [0, 65536) cached
        // take 4 bytes here, and the next pass reads a new block at 65536 for the other 4.
        if (at >= cacheStart_ && at < end) {
            const size_t take = std::min(n - done, static_cast<size_t>(end - at));
            std::memcpy(out + done, cache_.data() + (at - cacheStart_), take);
            done += take;
            continue;
        }
        constexpr size_t kBlock = 64 * 1024;
        cache_.resize(std::max(kBlock, n - done));
        size_t got = 0;
#if defined(_WIN32)
        if (::fseeko(f_, static_cast<off_t>(at), SEEK_SET) != 0) throw VbError(kErrDeviceIO, "Device I/O error", path_);
        got = std::fread(cache_.data(), 1, cache_.size(), f_);
        if (got < cache_.size() && std::ferror(f_)) {
            std::clearerr(f_);
            cache_.clear();
            throw VbError(kErrDeviceIO, "Device I/O error", path_);
        }
        std::clearerr(f_);
#else
        for (;;) {
            const ssize_t r = ::pread(::fileno(f_), cache_.data(), cache_.size(), static_cast<off_t>(at));
            if (r >= 0) {
                got = static_cast<size_t>(r);
                break;
            }
            // A signal interrupted the call before any byte was read, so it is simply repeated.
            if (errno != EINTR) {
                // The buffer was resized while cacheStart_ still names the old block, so it must
                // not be left for the next read.
                cache_.clear();
                throw VbError(kErrDeviceIO, "Device I/O error", path_);
            }
        }
#endif
        // Cut to the bytes really read, so that the unused tail of the block is not served as file
        // contents.
        cache_.resize(got);
        cacheStart_ = at;
        if (got == 0) break;  // the end of the file
    }
    return done;
}

bool RandomFile::readRaw(int64_t record, void* dst, size_t n) {
    const int64_t off = recordOffset(record, recordLength_, path_);
    // Clearing first gives 0 beyond the end. A value cut by the end keeps the bytes that exist: a
    // Long with only 01 02 left reads as 513 when strict mode is off.
    std::memset(dst, 0, n);
    if (readAt(off, dst, n) < n) {
        if (strict_) throw VbError(kErrInputPastEndOfFile, "انتهى الملف قبل آخر قيمة: الملف أقصر مما يجب", path_);
        return false;
    }
    return true;
}

void RandomFile::writeRaw(int64_t record, const void* src, size_t n) {
    const int64_t off = recordOffset(record, recordLength_, path_);
    // Done before the first step that can fail, so even a write that stops halfway leaves no stale
    // bytes in the cache.
    cache_.clear();
    unflushed_ = true;
    if (::fseeko(f_, 0, SEEK_END) != 0) throw VbError(kErrDeviceIO, "Device I/O error", path_);
    const int64_t size = ::ftello(f_);
    if (::fseeko(f_, static_cast<off_t>(off), SEEK_SET) != 0) throw VbError(kErrDeviceIO, "Device I/O error", path_);
    if (std::fwrite(src, 1, n, f_) != n) {
        std::clearerr(f_);
        throw VbError(kErrDeviceIO, "Device I/O error", path_);
    }
    // A record that extends the file is written in full (zeros after the value).
    const int64_t recordEnd = off + recordLength_;
    const int64_t written = off + static_cast<int64_t>(n);
    if (recordEnd > size && recordEnd > written) {
        // Filling starts after both the value and the old end, so existing bytes are kept. A Long
        // put in record 1 of an empty file with length 128 is followed by 124 zeros; if the file
        // already held 100 bytes, only bytes 100 to 127 are filled.
        const int64_t from = std::max(size, written);
        std::vector<unsigned char> zeros(static_cast<size_t>(recordEnd - from), 0);
        if (::fseeko(f_, static_cast<off_t>(from), SEEK_SET) != 0 ||
            std::fwrite(zeros.data(), 1, zeros.size(), f_) != zeros.size()) {
            std::clearerr(f_);
            throw VbError(kErrDeviceIO, "Device I/O error", path_);
        }
    }
}

int16_t RandomFile::getInteger(int64_t record) {
    unsigned char b[2];
    readRaw(record, b, 2);
    return fromLittleEndian<int16_t>(b);
}

int32_t RandomFile::getLong(int64_t record) {
    unsigned char b[4];
    readRaw(record, b, 4);
    return fromLittleEndian<int32_t>(b);
}

float RandomFile::getSingle(int64_t record) {
    unsigned char b[4];
    readRaw(record, b, 4);
    return fromLittleEndian<float>(b);
}

double RandomFile::getDouble(int64_t record) {
    unsigned char b[8];
    readRaw(record, b, 8);
    return fromLittleEndian<double>(b);
}

bool RandomFile::getBoolean(int64_t record) { return getInteger(record) != 0; }

std::string RandomFile::getString(int64_t record) {
    unsigned char b[2];
    if (!readRaw(record, b, 2)) return {};
    // Read as unsigned, so a large count cannot turn negative and pass the check below.
    const size_t len = fromLittleEndian<uint16_t>(b);
    if (len == 0) return {};
    // Two bytes go to the count, which leaves 126 for text in a 128-byte record. The max keeps a
    // record length of 1 from wrapping to a huge limit.
    if (len > static_cast<size_t>(std::max(recordLength_ - 2, 0)))
        throw VbError(kErrDamagedFile, "طول النص " + std::to_string(len) + " في السجل " + std::to_string(record) + " أكبر مما يتسع له السجل", path_);
    std::string bytes(len, '\0');
    // The length is inside the file, so its bytes must be there too.
    const size_t got = readAt(recordOffset(record, recordLength_, path_) + 2, bytes.data(), len);
    if (got < len) {
        throw VbError(kErrDamagedFile, "النص في السجل " + std::to_string(record) + " مقطوع: الملف أقصر مما يجب", path_);
    }
    return cp1256ToUtf8(bytes);
}

void RandomFile::putInteger(int64_t record, int16_t v) {
    unsigned char b[2];
    toLittleEndian(v, b);
    writeRaw(record, b, 2);
}

void RandomFile::putLong(int64_t record, int32_t v) {
    unsigned char b[4];
    toLittleEndian(v, b);
    writeRaw(record, b, 4);
}

void RandomFile::putSingle(int64_t record, float v) {
    unsigned char b[4];
    toLittleEndian(v, b);
    writeRaw(record, b, 4);
}

void RandomFile::putDouble(int64_t record, double v) {
    unsigned char b[8];
    toLittleEndian(v, b);
    writeRaw(record, b, 8);
}

void RandomFile::putBoolean(int64_t record, bool v) { putInteger(record, v ? int16_t(-1) : int16_t(0)); }

void RandomFile::putString(int64_t record, std::string_view utf8) {
    const std::string bytes = utf8ToCp1256(utf8);
    // The limit applies to the converted bytes: 126 Arabic letters take 252 bytes in UTF-8 but 126
    // in Windows-1256, and fit a 128-byte record.
    if (bytes.size() > static_cast<size_t>(std::max(recordLength_ - 2, 0)))
        throw VbError(kErrBadRecordLength, "النص أطول مما يتسع له السجل", path_);
    std::string buf(2 + bytes.size(), '\0');
    toLittleEndian(static_cast<uint16_t>(bytes.size()), reinterpret_cast<unsigned char*>(buf.data()));
    std::memcpy(buf.data() + 2, bytes.data(), bytes.size());
    // Count and text go out in one write. A shorter text over a longer one leaves the old tail in
    // the record, which getString does not reach because it stops at the count.
    writeRaw(record, buf.data(), buf.size());
}

int64_t RandomFile::recordCount() const {
    struct stat st;
    // fstat does not see bytes still in the FILE buffer.
    std::fflush(f_);
    if (::fstat(::fileno(f_), &st) != 0) return 0;
    // Rounds up: 300 bytes with length 128 give 427 / 128 = 3 records.
    return (static_cast<int64_t>(st.st_size) + recordLength_ - 1) / recordLength_;
}

void RandomFile::flush() {
    if (std::fflush(f_) != 0) throw VbError(kErrDeviceIO, "Device I/O error", path_);
}

}  // namespace plat
