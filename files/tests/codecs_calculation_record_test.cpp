// The record of the calculation files: hashes against published values, a
// record read back as written, and every damage of it refused naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>

#include <unistd.h>

#include "files/codecs/calculation_record.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace {

// The folder carries the process id, so two runs at once do not share files, while the tests of
// one process do. Each call creates the folder again if needed, because each test ends by removing
// the whole of it, not just its own file.
fs::path scratch(const std::string& name) {
    const fs::path d = fs::temp_directory_path() / ("calculation_record_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d / name;
}

// A record whose last line is true to its other lines.
std::string withEnd(std::string body) {
    size_t lines = 0;
    for (size_t at = body.find("\r\n"); at != std::string::npos; at = body.find("\r\n", at + 2)) ++lines;
    // Sixteen hex digits, padded with zeros, and the terminating null.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(kalfiles::fnv1a(body.data(), body.size())));
    return body + "\"END\"," + std::to_string(lines - 1) + "," + hash + "\r\n";
}

// Each text in f is refused as a damaged record naming f, in Arabic.
void expectEachDamaged(const fs::path& f, const std::vector<std::string>& damaged) {
    for (const std::string& d : damaged) {
        SCOPED_TRACE(d);
        // The temporary stream closes at the end of this statement, so the reader sees the whole
        // text. Binary mode keeps each \r\n as it stands.
        std::ofstream(f, std::ios::binary | std::ios::trunc) << d;
        try {
            kalfiles::readCalculationLog(f.string());
            ADD_FAILURE() << "a damaged record was read";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile);
            EXPECT_EQ(e.path(), f.string());
            // Only a first byte outside ASCII is checked, as an Arabic letter has in UTF-8. An
            // empty detail makes at(0) throw and fails the test.
            EXPECT_GE(static_cast<unsigned char>(e.detail().at(0)), 0x80u) << "an Arabic detail";
        }
    }
}

TEST(CalculationRecordHash, MatchesThePublishedFnv1aValues) {
    // FNV-1a, 64 bits: offset basis 0xcbf29ce484222325, prime 0x100000001b3.
    EXPECT_EQ(kalfiles::fnv1a("", 0), 0xcbf29ce484222325ull);
    // One byte is enough to fix the order of the two operations: XOR with the byte first, then
    // multiply by the prime. The other order gives another value.
    EXPECT_EQ(kalfiles::fnv1a("a", 1), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(kalfiles::fnv1a("foobar", 6), 0x85944171f73967e8ull);
    // Shorter than a word: the word hash is FNV-1a.
    EXPECT_EQ(kalfiles::wordHash("foobar", 6), 0x85944171f73967e8ull);
}

TEST(CalculationRecordHash, OfAFileIsItsSizeAndTheHashOfItsBytesInOneOrManyBlocks) {
    std::string bytes;
    // The bytes run from '0' to 'v' and repeat every 71. As 71 is odd, blocks with a power of two
    // as their size do not line up with the pattern, so a block skipped or read twice would show
    // in the hash.
    for (int k = 0; k < 3'000'000; ++k) bytes += static_cast<char>('0' + k % 71);
    const fs::path f = scratch("big.PF1");
    std::ofstream(f, std::ios::binary) << bytes;
    const auto d = kalfiles::digestOfFile(f.string());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->size, bytes.size());
    // The digest of a file uses the word hash, not plain FNV-1a, and must equal one pass over the
    // whole text however the file is read.
    EXPECT_EQ(d->hash, kalfiles::wordHash(bytes.data(), bytes.size()));
    // Byte 1500001 is 'g' (1500001 % 71 = 55) and becomes 'f'. The size stays the same, so only
    // the hash can tell the two files apart.
    bytes[1'500'001] ^= 1;  // one bit
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_NE(kalfiles::digestOfFile(f.string())->hash, d->hash);
    // A missing file gives no digest, which differs from the digest of an empty file.
    EXPECT_FALSE(kalfiles::digestOfFile(scratch("missing.PF1").string()));
    fs::remove_all(f.parent_path());
}

TEST(CalculationRecordFile, IsReadAsWrittenAndEveryDamageIsRefusedNamingIt) {
    const fs::path f = scratch("A.PDG");
    EXPECT_FALSE(kalfiles::readCalculationRecord(f.string()));  // none yet: nothing to check
    kalfiles::CalculationRecord r;
    r["A.PF1"] = {123456, 0x0123456789abcdefull};
    // An empty file: size 0 with the hash of no bytes, the offset basis.
    r["A.PH1"] = {0, 0xcbf29ce484222325ull};
    kalfiles::writeCalculationRecord(f.string(), r);
    const auto back = kalfiles::readCalculationRecord(f.string());
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == r);
    // A record without files is still a record: it reads back as present and empty, unlike the
    // missing file above.
    kalfiles::writeCalculationRecord(f.string(), {});
    EXPECT_TRUE(kalfiles::readCalculationRecord(f.string())->empty());

    const std::string sound = kalfiles::calculationRecordText(r);
    // Cut in half, without the last line end, without the head line, and an empty file.
    std::vector<std::string> damaged = {sound.substr(0, sound.size() / 2), sound.substr(0, sound.size() - 2),
                                        sound.substr(sound.find("\r\n") + 2), ""};
    for (const char* from : {"123456", "0123456789abcdef", "A.PH1", "\"END\",2"}) {
        std::string d = sound;
        const size_t at = d.find(from);
        // The second character of the match moves up by one: 123456 becomes 133456, A.PH1 becomes
        // A/PH1 and END becomes FND. A 9 goes down instead, so that a digit stays a digit.
        d[at + 1] = d[at + 1] == '9' ? '8' : static_cast<char>(d[at + 1] + 1);
        damaged.push_back(d);
    }
    for (const std::string& d : damaged) {
        SCOPED_TRACE(d);
        std::ofstream(f, std::ios::binary | std::ios::trunc) << d;
        try {
            kalfiles::readCalculationRecord(f.string());
            ADD_FAILURE() << "a damaged record was read";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile);
            EXPECT_EQ(e.path(), f.string());
            EXPECT_GE(static_cast<unsigned char>(e.detail().at(0)), 0x80u) << "an Arabic detail";
        }
    }
    fs::remove_all(f.parent_path());
}

// The record of a run in step order: every file's last writer and all its
// writers, and one line a step, read back as written; a version-1 record is
// read as its files, unordered; every damage of a version-2 line is refused.
TEST(CalculationRecordFile, TheOrderOfTheStepsIsReadAsWrittenAndItsDamageRefused) {
    const fs::path f = scratch("B.PDG");
    kalfiles::CalculationLog log;
    // This flag alone gives a version 2 record; readsKnown, set in the next test, gives version 3.
    log.ordered = true;
    log.files["B.PF1"] = {123456, 0x0123456789abcdefull};
    log.files["B.PH1"] = {77, 0xcbf29ce484222325ull};
    log.files["B.PIT"] = {5, 0x1ull};
    log.writers["B.PF1"] = 13;
    log.writers["B.PH1"] = 21;  // B.PIT: writer not known
    log.producers["B.PF1"] = {13};
    // The writers in step order; the last of them is the one in log.writers.
    log.producers["B.PH1"] = {15, 21};
    log.steps[13] = {1, 1};
    log.steps[15] = {2, 2};
    // The two numbers differ and the first skips 3, so exchanged fields would show, and lastStamp
    // has to return the highest stamp, 4, not the count of steps, 3.
    log.steps[21] = {4, 3};
    kalfiles::writeCalculationLog(f.string(), log);
    const std::string sound = kalfiles::calculationLogText(log);
    {
        std::ifstream in(f, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), sound);
    }
    EXPECT_EQ(sound.rfind("\"VORNA-PDG\",2\r\n", 0), 0u) << sound;
    EXPECT_NE(sound.find("\"B.PH1\",77,cbf29ce484222325,21,\"15 21\"\r\n"), std::string::npos) << sound;
    // An unknown writer is written as -1 with an empty list, and the hash 1 is padded to sixteen
    // digits.
    EXPECT_NE(sound.find("\"B.PIT\",5,0000000000000001,-1,\"\"\r\n"), std::string::npos) << sound;
    EXPECT_NE(sound.find("\"STEP\",21,4,3\r\n"), std::string::npos) << sound;
    // Three files and three steps make 6; the head and the END line are not counted.
    EXPECT_NE(sound.find("\"END\",6,"), std::string::npos) << "files and steps counted: " << sound;
    const auto back = kalfiles::readCalculationLog(f.string());
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == log);
    EXPECT_EQ(back->lastStamp(), 4u);
    // The plain record reader also takes a version 2 file and returns its files alone.
    EXPECT_TRUE(*kalfiles::readCalculationRecord(f.string()) == log.files);

    // Version 1: its files, no order.
    kalfiles::writeCalculationRecord(f.string(), log.files);
    const auto old = kalfiles::readCalculationLog(f.string());
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->ordered);
    EXPECT_TRUE(old->files == log.files);
    EXPECT_TRUE(old->steps.empty() && old->writers.empty());

    const std::string head = "\"VORNA-PDG\",2\r\n";
    const std::string file = "\"B.PF1\",123456,0123456789abcdef,13,\"13\"\r\n";
    // The sound text must pass first. It shows that withEnd closes a record correctly, so the
    // refusals below come from the altered lines and not from the closing one.
    EXPECT_NO_THROW({
        std::ofstream(f, std::ios::binary | std::ios::trunc) << withEnd(head + file + "\"STEP\",13,1,1\r\n");
        kalfiles::readCalculationLog(f.string());
    });
    // Count and hash are true in all but the last text, so the reader has to check each line
    // itself. The last loses its line end and one digit of the hash.
    const std::vector<std::string> damaged = {
        withEnd(head + "\"B.PF1\",123456,0123456789abcdef\r\n"),              // a version-1 line
        withEnd(head + "\"B.PF1\",123456,0123456789abcdef,x,\"13\"\r\n"),      // writer not a step
        withEnd(head + "\"B.PF1\",123456,0123456789abcdef,13,\"13 -2\"\r\n"),  // writers not steps
        withEnd(head + "\"B.PF1\",123456,0123456789abcdef,1300,\"\"\r\n"),
        withEnd(head + file + "\"STEP\",13,1\r\n"),                           // too short
        withEnd(head + file + "\"STEP\",-1,1,1\r\n"),
        withEnd(head + file + "\"STEP\",13,1,1\r\n\"STEP\",13,2,2\r\n"),      // twice
        withEnd(head + file + "\"STEP\",13,x,1\r\n"),
        withEnd(head + "\"STEP\",13,1,1\r\n" + file),                         // a file after the steps
        sound.substr(0, sound.size() - 3),
    };
    expectEachDamaged(f, damaged);
    fs::remove_all(f.parent_path());
}

// Version 3: the data files each step read, present or not, read back as
// written after the steps; every damage of a data line is refused.
TEST(CalculationRecordFile, TheDataFilesTheStepsReadAreReadAsWrittenAndTheirDamageRefused) {
    const fs::path f = scratch("C.PDG");
    kalfiles::CalculationLog log;
    log.ordered = log.readsKnown = true;
    log.files["C.PF1"] = {10, 0xabcull};
    log.writers["C.PF1"] = 13;
    log.producers["C.PF1"] = {13};
    // Step 0 is a valid step, here one that read files and wrote none.
    log.steps[0] = {1, 1};
    log.steps[13] = {2, 2};
    log.reads[0]["C.PC1"] = kalfiles::FileDigest{5760, 0x6b365268b68e1266ull};
    log.reads[0]["C.PO1"] = kalfiles::FileDigest{56, 0x1ull};
    // The entry stays in the map without a digest, written as size -1 and a zero hash. This keeps
    // a file that was looked for and absent apart from one never looked for.
    log.reads[13]["C.P35"] = std::nullopt;  // looked for, not there
    kalfiles::writeCalculationLog(f.string(), log);
    const std::string sound = kalfiles::calculationLogText(log);
    EXPECT_EQ(sound.rfind("\"VORNA-PDG\",3\r\n", 0), 0u) << sound;
    EXPECT_NE(sound.find("\"DATA\",0,\"C.PC1\",5760,6b365268b68e1266\r\n"), std::string::npos) << sound;
    EXPECT_NE(sound.find("\"DATA\",13,\"C.P35\",-1,0000000000000000\r\n"), std::string::npos) << sound;
    // One file, two steps and three data lines.
    EXPECT_NE(sound.find("\"END\",6,"), std::string::npos) << "files, steps and data counted: " << sound;
    const auto back = kalfiles::readCalculationLog(f.string());
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == log);

    const std::string head = "\"VORNA-PDG\",3\r\n";
    const std::string file = "\"C.PF1\",10,0000000000000abc,13,\"13\"\r\n";
    const std::string step = "\"STEP\",13,2,2\r\n";
    const std::string data = "\"DATA\",13,\"C.PC1\",5760,6b365268b68e1266\r\n";
    EXPECT_NO_THROW({
        std::ofstream(f, std::ios::binary | std::ios::trunc) << withEnd(head + file + step + data);
        kalfiles::readCalculationLog(f.string());
    });
    // Lines must come as files, steps, data. Size -1 means absent, so -2 is the first size
    // refused; a negative step, a name with a folder and a repeated step and file are refused too.
    const std::vector<std::string> damaged = {
        withEnd(head + file + data + step),                                       // a step after the data
        withEnd(head + file + step + data + file),                                // a file after the data
        withEnd(head + file + step + data + data),                                // twice
        withEnd(head + file + step + "\"DATA\",13,\"C.PC1\",x,6b365268b68e1266\r\n"),
        withEnd(head + file + step + "\"DATA\",13,\"C.PC1\",-2,0000000000000000\r\n"),
        withEnd(head + file + step + "\"DATA\",-1,\"C.PC1\",1,0000000000000000\r\n"),
        withEnd(head + file + step + "\"DATA\",13,\"../C.PC1\",1,0000000000000000\r\n"),
        withEnd(head + file + step + "\"DATA\",13,\"C.PC1\",1\r\n"),
        withEnd("\"VORNA-PDG\",2\r\n" + file + step + data),                    // no data lines in version 2
    };
    expectEachDamaged(f, damaged);
    fs::remove_all(f.parent_path());
}

}  // namespace
