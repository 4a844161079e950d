#pragma once
// Digests of file contents (size and a 64-bit hash taken eight bytes at a
// time), computed while a file is written, and the digests this process knows
// of files on the disk: a file is known by its identity (device, inode, size,
// modification and change times) and read again only when that changed.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

inline constexpr uint64_t kFnvBasis = 0xcbf29ce484222325ull;

uint64_t fnv1a(const void* data, size_t size, uint64_t hash = kFnvBasis);
// Eight bytes at a time, the bytes after the last whole word by fnv1a. Blocks
// of a multiple of eight bytes chain to the hash of the whole.
uint64_t wordHash(const void* data, size_t size, uint64_t hash = kFnvBasis);

struct ContentDigest {
    uint64_t size = 0;
    uint64_t hash = 0;
    bool operator==(const ContentDigest&) const = default;
};

// wordHash of bytes given in pieces of any size: the same as of the whole.
class WordHasher {
public:
    void add(const void* data, size_t size);
    ContentDigest digest() const { return {size_, fnv1a(tail_, tailSize_, hash_)}; }

private:
    uint64_t hash_ = kFnvBasis;
    uint64_t size_ = 0;
    unsigned char tail_[8] = {};
    size_t tailSize_ = 0;
};

// The digest of the file st describes, when this process wrote it (an
// AtomicFile) or read it since it last changed; nullopt otherwise.
std::optional<ContentDigest> knownDigest(const struct stat& st);
// A file committed by this process (st as it stands after the rename).
void rememberWrittenDigest(const struct stat& st, const ContentDigest& digest);
// The file of path opened for writing in place: its digest is no longer known.
void forgetDigest(const std::string& path);

// The digest of the file at path (resolved case-insensitively), from what this
// process knows when the file is unchanged, else read (and remembered once the
// file has been unchanged for longer than the file system's clock can tell
// apart). nullopt when it cannot be read.
std::optional<ContentDigest> digestOfFile(const std::string& path);

}  // namespace plat
