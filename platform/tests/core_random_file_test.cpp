/*
 * Checks RandomFile, a file of fixed-length records counted from 1, in which a value starts at the
 * beginning of its record. Most tests write through one object, close it by leaving its scope, and
 * then read through another or look at the raw bytes. Others put damaged bytes on disk and expect
 * a VbError with a definite number. Numbers past the end read as zero unless strict mode is on.
 * One test keeps a single file open to check that cached reads see later writes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "platform/core/random_file.h"
#include "platform/core/vb_error.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

class RandomFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vorna_random_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Reads the raw bytes without RandomFile, so a mistake made alike in writing and reading still
    // shows.
    std::string get(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir_;
};

// Returns the number of the VbError that f throws, or 0 if it returns normally. Other exceptions
// pass through and fail the test.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(RandomFileTest, RoundTripOfEveryType) {
    {
        // The braces end the writer before the same file is opened for reading.
        RandomFile f(path("s.P21"), RandomFile::Mode::Write);
        f.putString(1, "Version 9");
        f.putInteger(2, -12345);
        f.putLong(3, -2000000000);
        f.putSingle(4, 3.5f);
        f.putDouble(5, -1.0 / 3);
        f.putBoolean(6, true);
        f.putBoolean(7, false);
        f.putString(8, "بلاطة");
        f.putString(9, "");
        EXPECT_EQ(f.recordCount(), 9);
    }
    RandomFile f(path("s.P21"), RandomFile::Mode::Read);
    EXPECT_EQ(f.getString(1), "Version 9");
    EXPECT_EQ(f.getInteger(2), -12345);
    EXPECT_EQ(f.getLong(3), -2000000000);
    EXPECT_EQ(f.getSingle(4), 3.5f);
    // Exact equality is right even for a third, because the eight bytes of the double are stored
    // and not a decimal text.
    EXPECT_EQ(f.getDouble(5), -1.0 / 3);
    EXPECT_TRUE(f.getBoolean(6));
    EXPECT_FALSE(f.getBoolean(7));
    EXPECT_EQ(f.getString(8), "بلاطة");
    EXPECT_EQ(f.getString(9), "");
}

TEST_F(RandomFileTest, ByteLayoutIsLittleEndianFromTheRecordStart) {
    {
        RandomFile f(path("b.PC1"), RandomFile::Mode::Write);
        f.putInteger(1, 0x0102);
        f.putLong(2, 0x01020304);
        f.putDouble(3, 1.0);
        f.putString(4, "مAB");
        f.putBoolean(5, true);
    }
    const std::string b = get("b.PC1");
    // The last record holds only a two-byte boolean, yet the file ends on a full record: 5 * 128 =
    // 640 bytes.
    ASSERT_EQ(b.size(), 5u * 128);
    EXPECT_EQ(b.substr(0, 2), "\x02\x01");
    EXPECT_EQ(b.substr(128, 4), "\x04\x03\x02\x01");
    // The length is passed because the literal contains zero bytes, at which a plain C string
    // would end.
    EXPECT_EQ(b.substr(256, 8), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
    // A string is stored as a two-byte length and then its bytes. The Arabic letter takes two
    // bytes in this source but one, E3, in the file, so the length is 3. The literal is split
    // because A and B are hex digits and would be read as part of the escape.
    EXPECT_EQ(b.substr(384, 5), std::string("\x03\x00\xE3" "AB", 5));
    // True is stored as -1 in 16 bits, so both bytes are FF.
    EXPECT_EQ(b.substr(512, 2), "\xFF\xFF");
}

TEST_F(RandomFileTest, BeyondTheEndReadsZerosUnlessStrict) {
    { RandomFile f(path("z.P41"), RandomFile::Mode::Write); f.putLong(2, 7); }
    RandomFile f(path("z.P41"), RandomFile::Mode::Read);
    EXPECT_EQ(f.getLong(1), 0);  // a gap reads as zeros
    EXPECT_EQ(f.getLong(2), 7);
    EXPECT_EQ(f.getInteger(50), 0);
    EXPECT_EQ(f.getDouble(50), 0.0);
    EXPECT_EQ(f.getString(50), "");
    // The same reads that gave zero or an empty string now throw. A record number below 1 has an
    // error of its own, distinct from reading past the end.
    f.setStrict(true);
    EXPECT_EQ(errorNumber([&] { f.getDouble(50); }), kErrInputPastEndOfFile);
    EXPECT_EQ(errorNumber([&] { f.getString(3); }), kErrInputPastEndOfFile);
    EXPECT_EQ(errorNumber([&] { f.getLong(0); }), kErrBadRecordNumber);
    EXPECT_EQ(errorNumber([&] { f.getLong(-1); }), kErrBadRecordNumber);
}

TEST_F(RandomFileTest, DamagedFilesGiveTypedErrors) {
    // A string record whose length runs past the end of a truncated file.
    std::ofstream(path("t.BAU"), std::ios::binary) << std::string("\x0A\x00" "abc", 5);
    // A string length that does not fit its record.
    std::ofstream(path("l.BAU"), std::ios::binary) << std::string("\xC8\x00", 2) + std::string(126, 'x');
    RandomFile t(path("t.BAU"), RandomFile::Mode::Read);
    // The length says 10 and only three bytes follow. The reader is not strict, so a string cut
    // short is an error even where a missing record would read as empty.
    EXPECT_EQ(errorNumber([&] { t.getString(1); }), kErrDamagedFile);
    RandomFile l(path("l.BAU"), RandomFile::Mode::Read);
    // The file has its full 128 bytes, but the length C8 is 200 and a record has room for 126
    // after the length.
    EXPECT_EQ(errorNumber([&] { l.getString(1); }), kErrDamagedFile);
    // A value cut off by truncation, in strict mode.
    std::ofstream(path("d.BAU"), std::ios::binary) << std::string("\x01\x02\x03", 3);
    RandomFile d(path("d.BAU"), RandomFile::Mode::Read);
    d.setStrict(true);
    EXPECT_EQ(errorNumber([&] { d.getDouble(1); }), kErrInputPastEndOfFile);
    // Strict mode asks for the bytes the value needs, not for a full record: three bytes are too
    // few for a double but enough for an integer, and 01 02 give 0x0201.
    EXPECT_EQ(d.getInteger(1), 0x0201);
}

TEST_F(RandomFileTest, RandomGarbageGivesOnlyTypedErrors) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 rng(11);
    for (int round = 0; round < 100; ++round) {
        // Lengths run from 0 to 599 bytes. Record 6 starts at byte 640, so it lies past the end in
        // each round, and shorter files cut earlier records as well.
        std::string bytes(rng() % 600, '\0');
        for (char& c : bytes) c = static_cast<char>(rng() % 256);
        std::ofstream(path("g.bin"), std::ios::binary) << bytes;
        RandomFile f(path("g.bin"), RandomFile::Mode::Read);
        f.setStrict(rng() % 2 == 0);
        for (int record = 1; record <= 6; ++record) {
            try {
                // A string read that throws skips the two number reads of the same record.
                f.getString(record);
                f.getDouble(record);
                f.getInteger(record);
            } catch (const VbError& e) {
                EXPECT_TRUE(e.number() == kErrDamagedFile || e.number() == kErrInputPastEndOfFile) << e.what();
            }
        }
    }
}

TEST_F(RandomFileTest, ModesAndLimits) {
    EXPECT_EQ(errorNumber([&] { RandomFile f(path("missing.P21"), RandomFile::Mode::Read); }), kErrFileNotFound);
    // Write mode creates a missing file but not its folder, and the two cases have different error
    // numbers.
    EXPECT_EQ(errorNumber([&] { RandomFile f(path("no/dir/x.P21"), RandomFile::Mode::Write); }), kErrPathNotFound);
    RandomFile f(path("m.P21"), RandomFile::Mode::Write);
    // The record has 128 bytes and the length takes two, so 126 is the longest string and 127 is
    // refused.
    EXPECT_EQ(errorNumber([&] { f.putString(1, std::string(127, 'x')); }), kErrBadRecordLength);
    f.putString(1, std::string(126, 'x'));
    // A file opened for writing can be read through the same object.
    EXPECT_EQ(f.getString(1), std::string(126, 'x'));
    EXPECT_EQ(errorNumber([&] { f.putInteger(0, 1); }), kErrBadRecordNumber);
}

TEST_F(RandomFileTest, WritingNeverTruncatesAndUpdatesInPlace) {
    {
        RandomFile f(path("u.PC1"), RandomFile::Mode::Write);
        for (int r = 1; r <= 10; ++r) f.putLong(r, r * 11);
    }
    const auto size = fs::file_size(path("u.PC1"));
    {
        // Write mode opens the existing file and keeps its content. The other spelling must lead
        // to the same file and not create a second one.
        RandomFile f(path("U.pc1"), RandomFile::Mode::Write);  // found case-insensitively
        f.putLong(3, -1);
        // Records carry no type. This one held the number 44 and now holds a string, so the reader
        // has to know what to ask for.
        f.putString(4, "x");
    }
    EXPECT_EQ(fs::file_size(path("u.PC1")), size);
    RandomFile f(path("u.PC1"), RandomFile::Mode::Read);
    EXPECT_EQ(f.getLong(2), 22);
    EXPECT_EQ(f.getLong(3), -1);
    EXPECT_EQ(f.getString(4), "x");
    EXPECT_EQ(f.getLong(10), 110);
    EXPECT_EQ(f.recordCount(), 10);
}

TEST_F(RandomFileTest, RecordNumbersBeyondThirtyTwoBitOffsets) {
    // The record starts at 19,999,999 * 128 = 2,559,999,872, which a signed 32-bit offset cannot
    // hold.
    const int64_t far = 20'000'000;  // byte offset above 2^31
    {
        RandomFile f(path("big.PF1"), RandomFile::Mode::Write);
        f.putDouble(far, 2.5);
    }
    RandomFile f(path("big.PF1"), RandomFile::Mode::Read);
    EXPECT_EQ(f.recordCount(), far);
    EXPECT_EQ(f.getDouble(far), 2.5);
    EXPECT_EQ(f.getDouble(far - 1), 0.0);
}

// Reads go through a cache of whole blocks: every value read after a write in
// the same open file is the one written, records across block ends and strings
// that cross a block end read whole, and short records at the end stay short.
TEST_F(RandomFileTest, ReadsAfterWritesAndAcrossBlockEndsSeeTheWrittenValues) {
    // 65536 is 655 * 100 + 36, so record 656 covers bytes 65500 to 65599 and crosses the first
    // block end.
    constexpr int kLength = 100;  // 64 KiB is no multiple of it: records straddle block ends
    const int records = 3000;
    {
        RandomFile f(path("z.P41"), RandomFile::Mode::Write, kLength);
        for (int r = 1; r <= records; ++r) {
            // Each seventh record is a string of at most 89 bytes, below the 98 that fit. Record
            // 630 gets an empty one, as 630 % 90 is 0.
            if (r % 7 == 0) f.putString(r, std::string(static_cast<size_t>(r % 90), 'a' + r % 26));
            else f.putDouble(r, r * 0.25);
        }
    }
    // Write mode again, because this object first reads all records and then changes some.
    RandomFile f(path("z.P41"), RandomFile::Mode::Write, kLength);
    for (int r = 1; r <= records; ++r) {
        if (r % 7 == 0) ASSERT_EQ(f.getString(r), std::string(static_cast<size_t>(r % 90), 'a' + r % 26)) << r;
        else ASSERT_EQ(f.getDouble(r), r * 0.25) << r;
    }
    // A write between two reads of the same cached block, then beyond the end.
    EXPECT_EQ(f.getDouble(11), 2.75);
    // Records 11 and 12 lie in the same block, which the read above has used. The new value must
    // show at once and the neighbour must keep its 2.75.
    f.putDouble(12, -1.5);
    EXPECT_EQ(f.getDouble(12), -1.5);
    EXPECT_EQ(f.getDouble(11), 2.75);
    // Record 3005 lies beyond the old end but in the same 64 KiB block, which the loop has read
    // when it was shorter. Record 3004 was not written and reads as zero.
    f.putLong(records + 5, 77);
    EXPECT_EQ(f.getLong(records + 5), 77);
    EXPECT_EQ(f.getLong(records + 4), 0);
    EXPECT_EQ(f.recordCount(), records + 5);
    // A string whose bytes the file cuts short is a damaged file, also when cached.
    {
        std::ofstream cut(path("cut.P41"), std::ios::binary);
        // The length says 10, but the file ends after two bytes of text.
        const char bytes[] = {10, 0, 'a', 'b'};
        cut.write(bytes, sizeof bytes);
    }
    RandomFile c(path("cut.P41"), RandomFile::Mode::Read, kLength);
    EXPECT_EQ(errorNumber([&] { c.getString(1); }), kErrDamagedFile);
}

}  // namespace

// Every refusal of the record layer reaches the user as its detail: Arabic,
// with the file it concerns, and the file stays as it was.
TEST_F(RandomFileTest, RefusalsAreArabicAndNameTheFile) {
    std::ofstream(path("t.BAU"), std::ios::binary) << std::string("\x0A\x00" "abc", 5);
    std::ofstream(path("l.BAU"), std::ios::binary) << std::string("\xC8\x00", 2) + std::string(126, 'x');
    std::ofstream(path("d.BAU"), std::ios::binary) << std::string("\x01\x02\x03", 3);
    fs::create_directory(dir_ / "folder.BAU");
    // One refusal: run provokes it, number and file are what the error must carry, and says is a
    // piece of text its detail must contain.
    struct Case {
        const char* name;
        const char* file;
        int number;
        std::function<void()> run;
        const char* says;
    };
    // The lambdas open the file themselves, so a refused open is caught just like a refused read.
    // In the last row the file is open for reading only, and the error is still the one about the
    // length.
    const std::vector<Case> cases = {
        {"missing", "none.BAU", kErrFileNotFound, [&] { RandomFile(path("none.BAU"), RandomFile::Mode::Read); },
         "غير موجود"},
        {"a folder", "folder.BAU", kErrPathFileAccess,
         [&] { RandomFile(path("folder.BAU"), RandomFile::Mode::Read); }, "مجلد"},
        {"record length 0", "d.BAU", kErrBadRecordLength, [&] { RandomFile(path("d.BAU"), RandomFile::Mode::Read, 0); },
         "طول السجل"},
        {"record 0", "d.BAU", kErrBadRecordNumber,
         [&] { RandomFile(path("d.BAU"), RandomFile::Mode::Read).getLong(0); }, "رقم السجل 0"},
        {"string cut short", "t.BAU", kErrDamagedFile,
         [&] { RandomFile(path("t.BAU"), RandomFile::Mode::Read).getString(1); }, "السجل 1"},
        {"string longer than its record", "l.BAU", kErrDamagedFile,
         [&] { RandomFile(path("l.BAU"), RandomFile::Mode::Read).getString(1); }, "السجل 1"},
        {"value past the end", "d.BAU", kErrInputPastEndOfFile,
         [&] {
             RandomFile f(path("d.BAU"), RandomFile::Mode::Read);
             f.setStrict(true);
             f.getDouble(1);
         },
         "انتهى الملف"},
        {"string too long to write", "d.BAU", kErrBadRecordLength,
         [&] { RandomFile(path("d.BAU"), RandomFile::Mode::Read).putString(1, std::string(200, 'x')); }, "أطول"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = get(c.file);
        try {
            c.run();
            ADD_FAILURE() << "not refused";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), c.number);
            // Arabic letters start with a byte above 0x7F in UTF-8, so a detail that begins with
            // an English word fails here. The cast is needed because char may be signed, and such
            // a byte would then compare as negative.
            EXPECT_TRUE(static_cast<unsigned char>(e.detail()[0]) >= 0x80) << e.detail();
            EXPECT_NE(e.detail().find(c.says), std::string::npos) << e.detail();
            EXPECT_EQ(fs::path(e.path()).filename(), c.file) << e.path();
        }
        // Read again after the refusal, to show that the failed call left the bytes alone.
        EXPECT_EQ(get(c.file), before);
    }
}
