/*
 * Hashes file contents and keeps the digests in a process-wide map under one mutex, keyed by
 * device and inode. An entry counts only while the file's size and times still match those stored
 * with it. digestOfFile asks the map first, reads the file on a miss, and stores the result only
 * if the file held still meanwhile.
 */
#include "platform/core/file_digest.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/paths.h"

namespace plat {

uint64_t fnv1a(const void* data, size_t size, uint64_t hash) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t k = 0; k < size; ++k) hash = (hash ^ p[k]) * 1099511628211ull;
    return hash;
}

namespace {
// Copies each word out with memcpy because p may be unaligned. The bytes are taken in the
// machine's own order, so the hash depends on it.
inline uint64_t words(const unsigned char* p, size_t count, uint64_t hash) {
    for (size_t k = 0; k < count; ++k, p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        hash = (hash ^ w) * 0x9e3779b97f4a7c15ull;
        // Multiplication carries changes only towards the high bits; the shift brings them back
        // down.
        hash ^= hash >> 29;
    }
    return hash;
}
}  // namespace

// The last 0 to 7 bytes go through fnv1a one by one. Chaining calls therefore matches a single
// call only when the earlier pieces are multiples of 8 bytes long.
uint64_t wordHash(const void* data, size_t size, uint64_t hash) {
    const auto* p = static_cast<const unsigned char*>(data);
    hash = words(p, size / 8, hash);
    return fnv1a(p + size / 8 * 8, size % 8, hash);
}

// Keeps an unfinished word in tail_ so that the split into calls does not affect the hash. Adding
// 5 and then 12 bytes fills the tail with 3, hashes that word and one more, and leaves 1 byte in
// the tail.
void WordHasher::add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_ += size;
    if (tailSize_ > 0) {
        const size_t take = std::min(size, 8 - tailSize_);
        std::memcpy(tail_ + tailSize_, p, take);
        tailSize_ += take;
        p += take;
        size -= take;
        if (tailSize_ < 8) return;
        hash_ = words(tail_, 1, hash_);
        tailSize_ = 0;
    }
    hash_ = words(p, size / 8, hash_);
    tailSize_ = size % 8;
    std::memcpy(tail_, p + size / 8 * 8, tailSize_);
}

namespace {

struct Identity {
    uint64_t size = 0;
    // The change time is compared too, because a program can set the modification time back.
    int64_t modified = 0, changed = 0;  // nanoseconds
    bool operator==(const Identity&) const = default;
};

int64_t nanoseconds(const struct timespec& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; }

Identity identityOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

using Key = std::pair<uint64_t, uint64_t>;  // device, inode
Key keyOf(const struct stat& st) { return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}; }

struct Known {
    Identity identity;
    ContentDigest digest;
};

std::mutex& knownMutex() {
    static std::mutex m;
    return m;
}
std::map<Key, Known>& known() {
    static std::map<Key, Known> k;
    return k;
}

void remember(const struct stat& st, const ContentDigest& digest) {
    std::lock_guard<std::mutex> lock(knownMutex());
    known()[keyOf(st)] = Known{identityOf(st), digest};
}

// A file changed within this time of its last change can change again with
// the same times: the file system's clock moves in ticks of a few milliseconds.
constexpr int64_t kClockTick = 100'000'000;  // nanoseconds

// Takes the later of the two times: a change 40 ms ago is not settled, one 250 ms ago is. A time
// in the future gives a negative age and is not settled either.
bool settled(const struct stat& st) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const Identity id = identityOf(st);
    return nanoseconds(now) - std::max(id.modified, id.changed) > kClockTick;
}

}  // namespace

std::optional<ContentDigest> knownDigest(const struct stat& st) {
    std::lock_guard<std::mutex> lock(knownMutex());
    const auto it = known().find(keyOf(st));
    if (it == known().end() || !(it->second.identity == identityOf(st))) return std::nullopt;
    return it->second.digest;
}

// Unlike digestOfFile, stores without the settled test, so the caller must pass the state of the
// file that holds exactly these bytes.
void rememberWrittenDigest(const struct stat& st, const ContentDigest& digest) { remember(st, digest); }

void forgetDigest(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    std::lock_guard<std::mutex> lock(knownMutex());
    known().erase(keyOf(st));
}

std::optional<ContentDigest> digestOfFile(const std::string& path) {
    std::FILE* f = std::fopen(resolvePath(path).c_str(), "rb");
    if (!f) return std::nullopt;
    struct stat opened {};
    // Asks the open handle, not the path, so the identity belongs to the bytes read even if the
    // path is replaced meanwhile.
    const bool regular = ::fstat(::fileno(f), &opened) == 0 && S_ISREG(opened.st_mode);
    if (regular)
        if (const auto d = knownDigest(opened)) {
            std::fclose(f);
            return d;
        }
    WordHasher hasher;
    std::vector<char> buffer(1 << 20);
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) hasher.add(buffer.data(), got);
    const bool bad = std::ferror(f) != 0;
    struct stat after {};
    const bool same = regular && ::fstat(::fileno(f), &after) == 0 && identityOf(after) == identityOf(opened);
    std::fclose(f);
    if (bad) return std::nullopt;
    const ContentDigest d = hasher.digest();
    // A digest that fails these tests is still returned, just not remembered.
    if (same && d.size == static_cast<uint64_t>(after.st_size) && settled(after)) remember(after, d);
    return d;
}

}  // namespace plat
