// Digests of files: the hash of bytes given in pieces is the hash of the
// whole; a file written through AtomicFile is known by its digest, and every
// change of the file afterwards, in place or replaced, gives its new digest.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/core/file_digest.h"
#include "platform/core/random_file.h"

namespace fs = std::filesystem;

namespace {

class FileDigest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vorna_digest_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

plat::ContentDigest digestOf(const std::string& bytes) {
    return {bytes.size(), plat::wordHash(bytes.data(), bytes.size())};
}

// Writes bytes over the start of the file in place (same inode), as an
// editor saving in place does.
void overwriteInPlace(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

// Sets the file's modification time back to what st says (its change time
// still moves: it can only stay within one tick of the file system's clock).
void keepModificationTime(const std::string& path, const struct stat& st) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(WordHasher, PiecesOfAnySizeHashAsTheWhole) {
    std::mt19937 rng(7);
    std::string bytes(5000, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    EXPECT_EQ(plat::wordHash("foobar", 6), 0x85944171f73967e8ull);
    for (size_t size : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{16}, size_t{4999}, size_t{5000}}) {
        const std::string whole = bytes.substr(0, size);
        for (size_t piece : {size_t{1}, size_t{3}, size_t{8}, size_t{13}, size_t{64}, size_t{4096}}) {
            plat::WordHasher h;
            for (size_t at = 0; at < size; at += piece) h.add(whole.data() + at, std::min(piece, size - at));
            EXPECT_EQ(h.digest(), digestOf(whole)) << size << " bytes in pieces of " << piece;
        }
        plat::WordHasher random;  // pieces of varying size, empty ones too
        for (size_t at = 0; at < size;) {
            const size_t n = std::min<size_t>(rng() % 20, size - at);
            random.add(whole.data() + at, n);
            at += n;
        }
        EXPECT_EQ(random.digest(), digestOf(whole)) << size << " bytes in random pieces";
    }
}

TEST_F(FileDigest, AWrittenFileIsKnownAndEveryLaterChangeGivesItsNewDigest) {
    const std::string file = path("R.PE1");
    const std::string first(100000, 'a'), second = std::string(99999, 'a') + "b";
    plat::writeFileAtomically(file, first);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    ASSERT_TRUE(plat::knownDigest(st));
    EXPECT_EQ(*plat::knownDigest(st), digestOf(first));
    EXPECT_EQ(plat::digestOfFile(file), digestOf(first));

    // Replaced by another AtomicFile at once: the same size, the new bytes.
    plat::writeFileAtomically(file, second);
    EXPECT_EQ(plat::digestOfFile(file), digestOf(second));

    // Written in place through a record file of the same size.
    {
        plat::RandomFile r(file, plat::RandomFile::Mode::Write, 4);
        r.putLong(1, 0x63636363);  // "cccc"
    }
    const std::string third = "cccc" + second.substr(4);
    EXPECT_EQ(plat::digestOfFile(file), digestOf(third));

    // Written in place by another program a second later.
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    overwriteInPlace(file, "d");
    st.st_mtim.tv_sec += 1;
    keepModificationTime(file, st);
    EXPECT_EQ(plat::digestOfFile(file), digestOf("d" + third.substr(1)));
}

TEST_F(FileDigest, AFileReadJustAfterItChangedIsReadAgain) {
    // A file written by another program and read at once: a change in place
    // within the same tick of the clock keeps its times, so its digest is not
    // kept until the file is older than a tick.
    const std::string file = path("R.PH1");
    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("12345678abc", f);
        std::fclose(f);
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(plat::digestOfFile(file), digestOf("12345678abc"));
    overwriteInPlace(file, "9");
    keepModificationTime(file, st);
    EXPECT_EQ(plat::digestOfFile(file), digestOf("92345678abc"));
    EXPECT_FALSE(plat::digestOfFile(path("missing.PH1")));
}

}  // namespace
