// The record of the calculation files: hashes against published values, a
// record read back as written, and every damage of it refused naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "files/codecs/calculation_record.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch(const std::string& name) {
    const fs::path d = fs::temp_directory_path() / ("calculation_record_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d / name;
}

TEST(CalculationRecordHash, MatchesThePublishedFnv1aValues) {
    // FNV-1a, 64 bits: offset basis 0xcbf29ce484222325, prime 0x100000001b3.
    EXPECT_EQ(kalfiles::fnv1a("", 0), 0xcbf29ce484222325ull);
    EXPECT_EQ(kalfiles::fnv1a("a", 1), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(kalfiles::fnv1a("foobar", 6), 0x85944171f73967e8ull);
    // Shorter than a word: the word hash is FNV-1a.
    EXPECT_EQ(kalfiles::wordHash("foobar", 6), 0x85944171f73967e8ull);
}

TEST(CalculationRecordHash, OfAFileIsItsSizeAndTheHashOfItsBytesInOneOrManyBlocks) {
    std::string bytes;
    for (int k = 0; k < 3'000'000; ++k) bytes += static_cast<char>('0' + k % 71);
    const fs::path f = scratch("big.PF1");
    std::ofstream(f, std::ios::binary) << bytes;
    const auto d = kalfiles::digestOfFile(f.string());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->size, bytes.size());
    EXPECT_EQ(d->hash, kalfiles::wordHash(bytes.data(), bytes.size()));
    bytes[1'500'001] ^= 1;  // one bit
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_NE(kalfiles::digestOfFile(f.string())->hash, d->hash);
    EXPECT_FALSE(kalfiles::digestOfFile(scratch("missing.PF1").string()));
    fs::remove_all(f.parent_path());
}

TEST(CalculationRecordFile, IsReadAsWrittenAndEveryDamageIsRefusedNamingIt) {
    const fs::path f = scratch("A.PDG");
    EXPECT_FALSE(kalfiles::readCalculationRecord(f.string()));  // none yet: nothing to check
    kalfiles::CalculationRecord r;
    r["A.PF1"] = {123456, 0x0123456789abcdefull};
    r["A.PH1"] = {0, 0xcbf29ce484222325ull};
    kalfiles::writeCalculationRecord(f.string(), r);
    const auto back = kalfiles::readCalculationRecord(f.string());
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == r);
    kalfiles::writeCalculationRecord(f.string(), {});
    EXPECT_TRUE(kalfiles::readCalculationRecord(f.string())->empty());

    const std::string sound = kalfiles::calculationRecordText(r);
    std::vector<std::string> damaged = {sound.substr(0, sound.size() / 2), sound.substr(0, sound.size() - 2),
                                        sound.substr(sound.find("\r\n") + 2), ""};
    for (const char* from : {"123456", "0123456789abcdef", "A.PH1", "\"END\",2"}) {
        std::string d = sound;
        const size_t at = d.find(from);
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

}  // namespace
