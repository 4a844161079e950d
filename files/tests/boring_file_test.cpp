// Boring file ".BAU": record layout, the layout written before version 9, damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/boring/boring_file.h"
#include "files/tests/fixtures/hand_records.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;
using namespace kalfiles;

namespace {

using handrecords::Records;
using handrecords::fileBytes;

// Two borings: "B1" with two layers, "B2" with one; records up to the uniform cohesion.
Records oldLayout() {
    // With n borings and L layers in all, this layout takes 7 + 6n + 7L records: 5 general ones, 5
    // for each boring, 5 and then 2 for each layer, 1 for each boring, and 2 at the end. Here that
    // is 7 + 12 + 21 = 40.
    Records r;
    r.f32(1, 2.5f);     // groundwater
    r.f32(2, 0.35f);    // Poisson's ratio of the uniform soil
    r.f32(3, 0.9f);     // settlement reduction
    // The boring count. It fixes where the layers begin, and the layer counts in records 9 and 14
    // fix all that follows; a wrong count therefore shifts the meaning of later records.
    r.i16(4, 2);
    r.f32(5, 12000);
    r.f32(6, 1);        // boring 1: x, y, name, layers, ks
    r.f32(7, 2);
    r.str(8, "B1");
    r.i16(9, 2);
    r.f32(10, 5000);
    r.f32(11, 10);      // boring 2
    r.f32(12, 20);
    r.str(13, "\xC8\x32");  // Arabic letter beh and "2" in Windows-1256
    r.i16(14, 1);
    r.f32(15, 6000);
    // The layers of all borings follow one another without a mark between them. The counts 2 and 1
    // give l = 0 and 1 to the first boring and l = 2 to the second, whose layer so gets depth 12
    // and the moduli 3000 and 9000.
    int64_t a = 16;     // block A: 5n + 6
    const float depth[3] = {3, 8, 12};
    for (int l = 0; l < 3; ++l) {
        r.f32(a++, depth[l]);
        r.f32(a++, 1000.0f * (l + 1));
        r.f32(a++, 3000.0f * (l + 1));
        r.f32(a++, 17.0f + l);
        r.str(a++, l == 0 ? "G/ge" : "S");
    }
    for (int l = 0; l < 3; ++l) {  // block B
        r.f32(a++, 25.0f + l);
        r.f32(a++, static_cast<float>(l));
    }
    // One bearing capacity for each boring, read back as BoringQult.
    r.f32(a++, 150);  // block C
    r.f32(a++, 250);
    r.f32(a++, 28);   // uniform friction, cohesion
    r.f32(a++, 4);
    // 41 is the next free record number, the place where the current layout goes on.
    EXPECT_EQ(a, 16 + 15 + 6 + 2 + 2);
    return r;
}

// Each test works in an empty folder of its own, so counting the files there shows whether a write
// left a temporary one.
class BoringFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("boring_file_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name = "prj.BAU") const { return (dir_ / name).string(); }
    fs::path dir_;
};

// The smallest complete content, with values the reader accepts. Other tests change a single thing
// in it, so an error can be put down to that change. BoringKs and BoringQult hold one value for
// each boring.
BoringData oneBoring() {
    BoringData d;
    d.GroundwaterDepth = 1;
    d.SoilPoisson = 0.3f;
    d.SettlementReduction = 1;
    d.SoilModulus = 10000;
    Boring b;
    b.BoringName = "B1";
    b.Layers.push_back(BoringLayer{10, 10000, 10000, 18, "G/ge", 30, 0, 0.3f, 1});
    d.Borings.push_back(b);
    d.BoringKs = {0};
    d.BoringQult = {0};
    d.SoilFriction = 30;
    d.SoilUnitWeight = 18;
    d.LimitDistance = 100;
    return d;
}

}  // namespace

TEST_F(BoringFile, OldLayoutIsReadAndConverted) {
    // Saved without a version marker, which makes the reader take it for the old layout.
    oldLayout().save(file());
    const BoringFileContent c = readBoringFile(file());
    const BoringData& d = c.Data;
    EXPECT_TRUE(c.ConvertedFromOldVersion);
    EXPECT_EQ(d.GroundwaterDepth, 2.5f);
    EXPECT_EQ(d.SoilModulus, 12000);
    ASSERT_EQ(d.Borings.size(), 2u);
    // The file holds the single byte C8 for the letter; in memory it is the two bytes D8 A8. The
    // "2" is the same in both.
    EXPECT_EQ(d.Borings[1].BoringName, "\xD8\xA8" "2");  // UTF-8 of the Arabic letter
    EXPECT_EQ(d.Borings[1].BoringX, 10);
    EXPECT_EQ(d.BoringKs, (std::vector<float>{5000, 6000}));
    EXPECT_EQ(d.BoringQult, (std::vector<float>{150, 250}));
    ASSERT_EQ(d.Borings[0].Layers.size(), 2u);
    ASSERT_EQ(d.Borings[1].Layers.size(), 1u);
    // The layer with l = 2: second modulus 3000 x 3 = 9000, friction 25 + 2 = 27, cohesion 2. A
    // slip in sharing out the layers would show here.
    const BoringLayer& l = d.Borings[1].Layers[0];
    EXPECT_EQ(l.LayerDepth, 12);
    EXPECT_EQ(l.LayerModulus2, 9000);
    EXPECT_EQ(l.LayerSoilText, "S");
    EXPECT_EQ(l.LayerFriction, 27);
    EXPECT_EQ(l.LayerCohesion, 2);
    EXPECT_EQ(d.SoilFriction, 28);
    EXPECT_EQ(d.SoilCohesion, 4);
    // Conversion values.
    EXPECT_EQ(d.SoilUnitWeight, 18.0f);
    EXPECT_EQ(d.SoilDefinition, 4);
    EXPECT_EQ(d.LimitDistance, 100.0f);
    EXPECT_EQ(d.BearingFactorsCode, 1);
    EXPECT_EQ(d.CiiOption, 2);
    EXPECT_EQ(d.CijOption, 2);
    for (const auto& b : d.Borings)
        for (const auto& layer : b.Layers) {
            // The old layout has one ratio for the whole soil, in record 2; each layer receives
            // it.
            EXPECT_EQ(layer.LayerPoisson, 0.35f);
            EXPECT_EQ(layer.LayerDefinition, 1);
        }
}

// The current layout keeps the old records in place and appends to them: 2 for each layer in 41 to
// 46, six general values in 47 to 52, and the marker in 53.
TEST_F(BoringFile, CurrentLayoutByHand) {
    Records r = oldLayout();
    int64_t a = 41;  // block D after the uniform cohesion
    for (int l = 0; l < 3; ++l) {
        r.f32(a++, 0.2f + 0.1f * l);
        r.i16(a++, static_cast<int16_t>(l + 1));
    }
    r.f32(a++, 19);
    r.i16(a++, 5);
    r.f32(a++, 80);
    r.i16(a++, 3);
    r.i16(a++, 1);
    r.i16(a++, 2);
    r.str(a, "Version 9");
    // a was not raised after the marker, so it is the marker's own number: 14 + 12 + 27 = 53,
    // which is also the number of records in the file.
    EXPECT_EQ(a, 14 + 6 * 2 + 9 * 3);
    r.save(file());
    const BoringFileContent c = readBoringFile(file());
    EXPECT_FALSE(c.ConvertedFromOldVersion);
    // From l = 2: 0.2 + 0.1 x 2 = 0.4, and definition 2 + 1 = 3.
    EXPECT_EQ(c.Data.Borings[1].Layers[0].LayerPoisson, 0.4f);
    EXPECT_EQ(c.Data.Borings[1].Layers[0].LayerDefinition, 3);
    EXPECT_EQ(c.Data.SoilUnitWeight, 19);
    EXPECT_EQ(c.Data.SoilDefinition, 5);
    EXPECT_EQ(c.Data.LimitDistance, 80);
    EXPECT_EQ(c.Data.BearingFactorsCode, 3);
    EXPECT_EQ(c.Data.CiiOption, 1);
    EXPECT_EQ(c.Data.CijOption, 2);

    writeBoringFile(file("again.BAU"), c.Data);
    // The comparison of whole files also covers the unused bytes of each record, so the writer
    // must fill them just as the hand-made records do.
    EXPECT_EQ(fileBytes(file("again.BAU")), fileBytes(file()));
}

// 14 + 6 x 1 + 9 x 1 = 29 records of 128 bytes. The last one begins at 28 x 128 = 3584.
TEST_F(BoringFile, OneBoringOneLayerIs29Records) {
    writeBoringFile(file(), oneBoring());
    const std::string b = fileBytes(file());
    EXPECT_EQ(b.size(), 29u * 128);
    // A string record starts with its length in two bytes, low byte first. The explicit 11 is
    // needed since the text holds a zero byte, at which the string would otherwise end.
    EXPECT_EQ(b.substr(3584, 11), std::string("\x09\x00Version 9", 11));
    EXPECT_EQ(boringFileRecordCount(oneBoring()), 29);
    EXPECT_EQ(readBoringFile(file()).Data, oneBoring());
}

// Without borings only the 14 general records remain, and they must still read back equal.
TEST_F(BoringFile, EdgeShapesRoundTrip) {
    BoringData none = oneBoring();
    none.Borings.clear();
    none.BoringKs.clear();
    none.BoringQult.clear();
    writeBoringFile(file("none.BAU"), none);
    EXPECT_EQ(fileBytes(file("none.BAU")).size(), 14u * 128);
    EXPECT_EQ(readBoringFile(file("none.BAU")).Data, none);

    // A boring without layers and borings gained in memory: Ks and Qult fitted with 0.
    BoringData grown = oneBoring();
    grown.Borings.push_back(Boring{"B2", 5, 6, {}});
    // The new boring with its copied layer is complete before push_back can move the vector, so
    // reading from Borings[0] here is valid.
    grown.Borings.push_back(Boring{"B3", 7, 8, {grown.Borings[0].Layers[0]}});
    // The writer fits both lists to the three borings: one Ks is filled up with two zeros, and the
    // fourth Qult is dropped.
    grown.BoringKs = {11};
    grown.BoringQult = {22, 33, 44, 55};
    writeBoringFile(file("grown.BAU"), grown);
    const BoringData back = readBoringFile(file("grown.BAU")).Data;
    EXPECT_EQ(back.BoringKs, (std::vector<float>{11, 0, 0}));
    EXPECT_EQ(back.BoringQult, (std::vector<float>{22, 33, 44}));
    EXPECT_EQ(back.Borings, grown.Borings);
    // Three borings with 1 + 0 + 1 layers: 14 + 6 x 3 + 9 x 2 = 50 records.
    EXPECT_EQ(fileBytes(file("grown.BAU")).size(), (14u + 18 + 18) * 128);

    // The last record number 32767: 14 + 6 + 9 x 3638 = 32762 records fit.
    BoringData big = oneBoring();
    // The layers all share one depth. That reads back, since only a layer above the one before it
    // is refused.
    big.Borings[0].Layers.resize(3638, big.Borings[0].Layers[0]);
    writeBoringFile(file("big.BAU"), big);
    EXPECT_EQ(readBoringFile(file("big.BAU")).Data, big);
}

// A write that cannot succeed must leave the existing file untouched, whether the content has too
// many records or a text is too long for its record.
TEST_F(BoringFile, RefusedWriteLeavesTheOldFile) {
    writeBoringFile(file(), oneBoring());
    const std::string before = fileBytes(file());
    BoringData longName = oneBoring();
    // A record of 128 bytes less the 2 for the length leaves 126 for the text, so 127 is the first
    // length that does not fit.
    longName.Borings.push_back(Boring{std::string(127, 'x'), 0, 0, {}});
    BoringData longText = oneBoring();
    longText.Borings[0].Layers[0].LayerSoilText = std::string(127, 'a');
    // one layer more than fits: 14 + 6 + 9 x 3639 = 32771 records
    BoringData tooBig = oneBoring();
    tooBig.Borings[0].Layers.resize(3639, tooBig.Borings[0].Layers[0]);
    try {
        writeBoringFile(file(), tooBig);
        ADD_FAILURE() << "32771 records written";
    } catch (const plat::VbError& e) {
        // The message states the count needed and the limit, so the user can see by how much the
        // data is too large.
        EXPECT_NE(std::string(e.what()).find("32771 سجل، والحد الأقصى 32767"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fileBytes(file()), before);
    for (const BoringData* d : {&longName, &longText}) {
        EXPECT_THROW(writeBoringFile(file(), *d), plat::VbError);
        EXPECT_EQ(fileBytes(file()), before);
    }
    // One entry in the folder: the refused writes left no partial file beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Each case spoils one place of a valid old file. The reader has to find the damage from the
// counts and the file's size, and report it as a damaged file with its path.
TEST_F(BoringFile, DamagedFilesGiveAClearError) {
    struct Case {
        const char* name;
        void (*damage)(Records&);
    };
    // Record 4 holds the boring count, 9 and 14 the layer counts. Records 8 and 20 are texts, the
    // name of boring 1 and the soil text of the first layer, so a number written there is taken as
    // a length. Block B covers 31 to 36, so 33 records end within it.
    const Case cases[] = {
        {"huge boring count", [](Records& r) { r.i16(4, 32767); }},
        {"negative boring count", [](Records& r) { r.i16(4, -1); }},
        {"huge layer count", [](Records& r) { r.i16(9, 30000); }},
        {"negative layer count", [](Records& r) { r.i16(14, -3); }},
        {"name length", [](Records& r) { r.i16(8, 4000); }},
        {"soil text length", [](Records& r) { r.i16(20, 200); }},
        {"cut in block B", [](Records& r) { r.bytes().resize(33 * 128); }},
        {"too short", [](Records& r) { r.bytes().resize(3 * 128); }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that damage does not add up.
        Records r = oldLayout();
        c.damage(r);
        r.save(file());
        try {
            readBoringFile(file());
            ADD_FAILURE() << c.name << ": no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile) << c.name;
            EXPECT_NE(e.path().find("prj.BAU"), std::string::npos) << c.name;
        }
    }
}

// A boring count one too high over borings without layers reaches exactly the
// records the file has up to its marker (14 + 6n against 13 + 6(n + 1)): refused,
// naming the file, and the file left as it was; the true count still reads.
TEST_F(BoringFile, BoringCountOneTooHighWithoutLayersIsDamaged) {
    // For n = 2 the file has 14 + 12 = 26 records, the last being the marker. With a count of 3
    // the marker is sought at 32, beyond the end, while an old file with 3 borings would end at 7
    // + 18 = 25, just before the real marker. The size alone therefore fits an old file.
    for (int n = 0; n <= 3; ++n) {
        BoringData d = oneBoring();
        d.Borings.clear();
        for (int i = 0; i < n; ++i) d.Borings.push_back(Boring{"B" + std::to_string(i + 1), float(i), float(2 * i), {}});
        d.BoringKs.assign(n, 100.0f);
        d.BoringQult.assign(n, 300.0f);
        writeBoringFile(file(), d);
        // First the true count is read, so a later error can only come from the changed record.
        ASSERT_EQ(readBoringFile(file()).Data, d) << n;
        Records r;
        r.bytes() = fileBytes(file());
        r.i16(4, int16_t(n + 1));
        r.save(file());
        const std::string bytes = fileBytes(file());
        try {
            readBoringFile(file());
            ADD_FAILURE() << n << " borings read as " << n + 1;
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile) << n;
            EXPECT_NE(e.path().find("prj.BAU"), std::string::npos) << n;
            // the counts named (with no boring at all the phantom's layer count already overruns)
            EXPECT_NE(e.detail().find(n == 0 ? "أعداد الطبقات" : "عدد الجسات " + std::to_string(n + 1)),
                      std::string::npos)
                << n << ": " << e.detail();
        }
        EXPECT_EQ(fileBytes(file()), bytes) << n;
    }
}

// Only the marker's place, record 53, is filled; the records 41 to 52 that a current file would
// use are not set. This separates the case from a current file whose marker was wiped, which is
// reported as damaged.
TEST_F(BoringFile, GarbageWhereTheMarkerStandsCountsAsOldFile) {
    Records r = oldLayout();
    // Far above the 126 characters a record can hold, so reading it as a text must not end in an
    // error or reach past the record.
    r.i16(14 + 6 * 2 + 9 * 3, 9999);  // a string length no record can hold
    r.save(file());
    EXPECT_TRUE(readBoringFile(file()).ConvertedFromOldVersion);
}

// Reads a stored file in place of records built by the test's own helper, so a mistake shared by
// helper and reader would show. Unit weight 18, limit distance 100 and definition 1 are the
// conversion values again.
TEST(BoringFileFixture, FileWrittenBeforeVersion9) {
    const BoringFileContent c = readBoringFile(VORNA_FIXTURES "/boring/old.BAU");
    EXPECT_TRUE(c.ConvertedFromOldVersion);
    const BoringData& d = c.Data;
    EXPECT_EQ(d.GroundwaterDepth, 1.5f);
    EXPECT_EQ(d.SettlementReduction, 0.8f);
    EXPECT_EQ(d.SoilModulus, 9000);
    ASSERT_EQ(d.Borings.size(), 1u);
    EXPECT_EQ(d.Borings[0].BoringName, "B1");
    EXPECT_EQ(d.Borings[0].BoringY, 3);
    EXPECT_EQ(d.BoringKs, std::vector<float>{4000});
    EXPECT_EQ(d.BoringQult, std::vector<float>{300});
    EXPECT_EQ(d.Borings[0].Layers,
              (std::vector<BoringLayer>{{5, 8000, 24000, 19, "S/ms", 32.5f, 1.5f, 0.25f, 1}}));
    EXPECT_EQ(d.SoilFriction, 30);
    EXPECT_EQ(d.SoilUnitWeight, 18);
    EXPECT_EQ(d.LimitDistance, 100);
}

// A current file that lost its marker is damaged, never converted.
TEST_F(BoringFile, CurrentFileWithoutItsMarkerIsDamaged) {
    writeBoringFile(file(), oneBoring());
    const int64_t marker = boringFileRecordCount(oneBoring());
    std::string bytes = fileBytes(file());
    // Records count from 1, so record 29 begins at 28 x 128. The data before it stays complete,
    // which tells this file from an old one.
    std::memset(bytes.data() + (marker - 1) * 128, 0, 128);
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the read.
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
    try {
        readBoringFile(file());
        ADD_FAILURE() << "no error";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrDamagedFile);
        // The message has to name the missing version record, and the file must stay as it is,
        // without being rewritten by a conversion.
        EXPECT_NE(e.detail().find("سجل الإصدار 9"), std::string::npos) << e.detail();
    }
    EXPECT_EQ(fileBytes(file()), bytes);
}

// Values no soil can have are refused, naming the boring and the layer.
TEST_F(BoringFile, ImpossibleValuesAreRefusedNamingTheLayer) {
    // The writer does not check these values; the test relies on that to bring them into a file.
    // The reader is the one that refuses them.
    struct Case {
        const char* name;
        void (*change)(BoringData&);
        const char* says;
    };
    // says is the piece of the Arabic message expected for the case. In the fifth case a second
    // layer at depth 5 follows one at depth 10, so the message must name layer 2.
    const Case cases[] = {
        {"groundwater not a number", [](BoringData& d) { d.GroundwaterDepth = std::nanf(""); }, "عمق المياه الجوفية"},
        {"uniform Poisson's ratio 0.51", [](BoringData& d) { d.SoilPoisson = 0.51f; }, "نسبة بواسون للتربة المنتظمة"},
        {"uniform unit weight below 0", [](BoringData& d) { d.SoilUnitWeight = -1; }, "الوزن النوعي للتربة المنتظمة"},
        {"layer below ground level 0", [](BoringData& d) { d.Borings[0].Layers[0].LayerDepth = -1; }, "الطبقة 1: العمق -1"},
        {"layer above the one before",
         [](BoringData& d) { d.Borings[0].Layers.push_back(d.Borings[0].Layers[0]), d.Borings[0].Layers[1].LayerDepth = 5; },
         "الطبقة 2: العمق 5"},
        {"layer unit weight -18", [](BoringData& d) { d.Borings[0].Layers[0].LayerUnitWeight = -18; }, "الوزن النوعي -18"},
        {"layer Poisson's ratio 1", [](BoringData& d) { d.Borings[0].Layers[0].LayerPoisson = 1; }, "نسبة بواسون 1"},
    };
    for (const Case& c : cases) {
        BoringData d = oneBoring();
        c.change(d);
        writeBoringFile(file(), d);
        try {
            readBoringFile(file());
            ADD_FAILURE() << c.name << ": no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile) << c.name;
            EXPECT_NE(e.detail().find(c.says), std::string::npos) << c.name << ": " << e.detail();
            // rfind with position 0 tests whether the name begins with "layer"; the other cases
            // concern the whole soil and have no boring to name.
            if (std::string(c.name).rfind("layer", 0) == 0) {
                EXPECT_NE(e.detail().find("الجسة 1 'B1'"), std::string::npos) << c.name << ": " << e.detail();
            }
        }
    }
    // A compression-index layer holds e0 where the ratio stands: not a ratio.
    BoringData e0 = oneBoring();
    // The definition decides what the field means: with 3 the value 0.9 is read, so the check for
    // ratios must not be applied to such layers.
    e0.Borings[0].Layers[0].LayerDefinition = 3;
    e0.Borings[0].Layers[0].LayerPoisson = 0.9f;
    writeBoringFile(file(), e0);
    EXPECT_EQ(readBoringFile(file()).Data, e0);
}


// Each soil range: its ends are read, a value just beyond either end is
// refused naming the boring, the layer and the range; a groundwater depth of
// 99999 m ("no groundwater") is read.
TEST_F(BoringFile, EachSoilRangeItsEndsReadBeyondThemRefused) {
    namespace soil = kalfiles::soil;
    // at returns the address of one field within the data passed to it, so a single loop can set
    // quite different fields. The pointer is valid only as long as that data.
    struct Quantity {
        const char* name;
        SoilRange range;
        float* (*at)(BoringData&);
    };
    const Quantity quantities[] = {
        {"groundwater", soil::GroundwaterDepth, [](BoringData& d) { return &d.GroundwaterDepth; }},
        {"depth", soil::LayerDepth, [](BoringData& d) { return &d.Borings[0].Layers[0].LayerDepth; }},
        {"modulus 1", soil::Modulus, [](BoringData& d) { return &d.Borings[0].Layers[0].LayerModulus1; }},
        {"modulus 2", soil::Modulus, [](BoringData& d) { return &d.Borings[0].Layers[0].LayerModulus2; }},
        {"unit weight", soil::UnitWeight, [](BoringData& d) { return &d.Borings[0].Layers[0].LayerUnitWeight; }},
        {"friction", soil::Friction, [](BoringData& d) { return &d.Borings[0].Layers[0].LayerFriction; }},
        {"cohesion", soil::Cohesion, [](BoringData& d) { return &d.Borings[0].Layers[0].LayerCohesion; }},
        {"Poisson", soil::Poisson, [](BoringData& d) { return &d.Borings[0].Layers[0].LayerPoisson; }},
    };
    for (const Quantity& q : quantities) {
        // nextafter gives the neighbouring float, the closest value that must already be refused.
        // A fixed small step could vanish in rounding at a large limit.
        const float below = std::nextafter(static_cast<float>(q.range.low), -INFINITY);
        // A closed upper end belongs to the range: high is read and the next float above it
        // refused. With highOpen it moves down by one: the last float below high is read and high
        // itself refused.
        const float top = q.range.highOpen ? std::nextafter(static_cast<float>(q.range.high), 0.0f)
                                           : static_cast<float>(q.range.high);
        const float above = q.range.highOpen ? static_cast<float>(q.range.high)
                                             : std::nextafter(static_cast<float>(q.range.high), INFINITY);
        for (const auto& [value, read] : {std::pair{static_cast<float>(q.range.low), true}, std::pair{top, true},
                                          std::pair{below, false}, std::pair{above, false}}) {
            SCOPED_TRACE(std::string(q.name) + " " + std::to_string(value));
            BoringData d = oneBoring();
            d.Borings[0].Layers.resize(1);
            // Definition 1 makes the Poisson field count as a ratio; with 3 its range would not be
            // checked.
            d.Borings[0].Layers[0].LayerDefinition = 1;
            *q.at(d) = value;
            writeBoringFile(file(), d);
            if (read) {
                EXPECT_EQ(readBoringFile(file()).Data, d);
                continue;
            }
            try {
                readBoringFile(file());
                ADD_FAILURE() << "no error";
            } catch (const plat::VbError& e) {
                EXPECT_EQ(e.number(), plat::kErrDamagedFile);
                // The word that opens the range in the message, so the user learns which values
                // are allowed.
                EXPECT_NE(e.detail().find("من "), std::string::npos) << e.detail();
                // Groundwater is one value for the whole soil, so its message has no boring or
                // layer to name.
                if (std::string(q.name) != "groundwater")
                    EXPECT_NE(e.detail().find("الجسة 1 'B1'، الطبقة 1"), std::string::npos) << e.detail();
            }
        }
    }
    BoringData none = oneBoring();
    none.GroundwaterDepth = 99999;
    writeBoringFile(file(), none);
    EXPECT_EQ(readBoringFile(file()).Data.GroundwaterDepth, 99999.0f);
}
