// Slab load file ".PC1": hand-made record images, round trips and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "files/loads/slab_loads.h"
#include "files/tests/fixtures/hand_records.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;
using namespace kalfiles;

namespace {

using handrecords::Records;
using handrecords::fileBytes;

// Checks the slab load codec from both sides, with files built record by record for the reader and
// written files inspected at fixed record numbers. The helpers header and onePointLoadAndAPolygon
// lay out sound images that the damage cases then alter in one or two places, while fullModel
// supplies a model with entries in every group for round trips and refused writes. Tests on the
// fixture share one path inside a directory of their own, so a second write in a test replaces the
// first, and several tests depend on that. Positions follow from the counts in records 1 to 8, so
// adding a load to an image moves everything after it.
int16_t i16At(const std::string& bytes, int64_t r) {
    int16_t v;
    // Records count from 1 and take 128 bytes each, so record 11 starts at byte 1280. at() throws
    // when that start lies past the end, so a file that came out too short fails the test instead
    // of being read beyond its bytes.
    std::memcpy(&v, &bytes.at((r - 1) * 128), 2);
    return v;
}

float f32At(const std::string& bytes, int64_t r) {
    float v;
    std::memcpy(&v, &bytes.at((r - 1) * 128), 4);
    return v;
}

class SlabLoadFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in different
        // processes apart. The directory is emptied first because an aborted run may have left one
        // under the same name.
        dir_ = fs::temp_directory_path() /
               ("loads_slab_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Only builds the path; nothing is created until a test saves or writes there.
    std::string file(const std::string& name = "slab.PC1") const { return (dir_ / name).string(); }
    fs::path dir_;
};

// The arguments stand in the order of records 1 to 8. The polygon count comes before the column
// type count, although in the data that follows the column types precede the polygons.
Records header(int16_t line, int16_t dist, int16_t point, int16_t mx, int16_t my,
               int16_t lineM, int16_t poly, int16_t col) {
    Records rec;
    const int16_t counts[8] = {line, dist, point, mx, my, lineM, poly, col};
    for (int i = 0; i < 8; ++i) rec.i16(i + 1, counts[i]);
    rec.str(9, "Version 9");
    return rec;
}

// A file with one point load on a column type and a polygon of two points.
Records onePointLoadAndAPolygon() {
    // Uses 24 records: 10 to 13 hold the point load, 14 and 15 the column type, 16 the
    // distribution flag, 17 the polygon capacity, 18 the point count and 19 to 24 the two points.
    // The damage cases below address these numbers directly, so a change here must be carried over
    // to them.
    Records rec = header(0, 0, 1, 0, 0, 0, 1, 1);
    rec.i16(10, 1);
    rec.f32(11, 5);
    rec.f32(14, 0.5f);
    rec.f32(15, 0.5f);
    rec.i16(16, 0);
    rec.i16(17, 2);
    rec.i16(18, 2);
    for (int i = 0; i < 6; ++i) rec.f32(19 + i, 1);
    return rec;
}

SlabLoads fullModel() {
    SlabLoads m;
    m.LineLoads = {{10, 20, 1, 2, 3, 4}, {-1.5f, 0, 5, 6, 7, 8}};
    m.LineMoments = {{3, 4, 0.5f, 0.25f, 9, 9.5f}};
    m.DistLoads = {{7.5f, 0, 0, 2, 3}};
    // With distribution switched on, a point load must name an existing column type, so types 1
    // and 2 here need the two entries in ColumnTypes.
    m.PointLoads = {{1, 100, 2, 3}, {2, 250.5f, -1, 4}};
    m.MomentsX = {{12, 1, 1}};
    m.MomentsY = {{-8, 2, 2}, {4, 0, 0}};
    m.ColumnTypes = {{0.3f, 0.3f}, {0.4f, 0.6f}};
    m.LoadPolygons = {{{{0, 0, 1}, {1, 0, 2}, {1, 1, 3}}}, {{{2, 2, 5}, {3, 2, 5}, {3, 3, 5}, {2, 3, 6}}}};
    m.BlnDistributingColumnLoad = true;
    // Must equal the size of the largest polygon. The writer raises a smaller value, and the model
    // read back would then differ from this one.
    m.MaxPolygonPoints = 4;
    return m;
}

}  // namespace

TEST_F(SlabLoadFile, HandMadeFileReadsByTheLayout) {
    // Two line loads, one distributed load, one point load and two polygons.
    Records rec = header(2, 1, 1, 0, 0, 0, 2, 1);
    // Only the first pair of coordinates is swapped in the file: 2, 1, 3, 4 in records 12 to 15
    // becomes 1, 2, 3, 4 in the model.
    const float line[12] = {10, 20, 2, 1, 3, 4, 5, 6, 8, 7, 9, 10};  // y1 before x1
    for (int i = 0; i < 12; ++i) rec.f32(10 + i, line[i]);
    // Here too the first pair is swapped, so the file's 7, 1, 2, 3, 4 is expected as {7, 2, 1, 3,
    // 4}.
    const float dist[5] = {7, 1, 2, 3, 4};  // P, Y1, X1, X2, Y2
    for (int i = 0; i < 5; ++i) rec.f32(22 + i, dist[i]);
    rec.i16(27, 1);  // first point load's column type: 10 + 12 + 5
    rec.f32(28, 50);
    rec.f32(29, 1.5f);
    rec.f32(30, 2.5f);
    rec.f32(31, 0.4f);  // column type a, b
    rec.f32(32, 0.6f);
    rec.i16(33, -1);  // column loads distributed
    rec.i16(34, 4);
    rec.i16(35, 3);
    for (int i = 0; i < 9; ++i) rec.f32(36 + i, static_cast<float>(i));
    // The first polygon fills records 36 to 44 with its 3 x 3 values, so the next count follows at
    // 45 and its 12 values end at record 57.
    rec.i16(45, 4);
    for (int i = 0; i < 12; ++i) rec.f32(46 + i, 100.0f + i);
    rec.save(file());

    const SlabLoads m = readSlabLoads(file());
    ASSERT_EQ(m.LineLoads.size(), 2u);
    EXPECT_EQ(m.LineLoads[0], (LineLoad{10, 20, 1, 2, 3, 4}));
    EXPECT_EQ(m.LineLoads[1], (LineLoad{5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(m.DistLoads.size(), 1u);
    EXPECT_EQ(m.DistLoads[0], (DistLoad{7, 2, 1, 3, 4}));
    ASSERT_EQ(m.PointLoads.size(), 1u);
    EXPECT_EQ(m.PointLoads[0], (PointLoad{1, 50, 1.5f, 2.5f}));
    EXPECT_EQ(m.ColumnTypes, (std::vector<ColumnType>{{0.4f, 0.6f}}));
    EXPECT_TRUE(m.BlnDistributingColumnLoad);
    EXPECT_EQ(m.MaxPolygonPoints, 4);
    ASSERT_EQ(m.LoadPolygons.size(), 2u);
    ASSERT_EQ(m.LoadPolygons[0].Points.size(), 3u);
    EXPECT_EQ(m.LoadPolygons[0].Points[2], (PolygonPoint{6, 7, 8}));
    ASSERT_EQ(m.LoadPolygons[1].Points.size(), 4u);
    EXPECT_EQ(m.LoadPolygons[1].Points[0], (PolygonPoint{100, 101, 102}));
    EXPECT_EQ(m.LoadPolygons[1].Points[3], (PolygonPoint{109, 110, 111}));
}

TEST_F(SlabLoadFile, WriterPlacesEveryValueInItsRecord) {
    SlabLoads m;
    m.LineLoads = {{10, 20, 1, 2, 3, 4}};
    writeSlabLoads(file(), m);
    std::string b = fileBytes(file());
    const float expect[6] = {10, 20, 2, 1, 3, 4};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f32At(b, 10 + i), expect[i]) << "record " << 10 + i;
    // A string record starts with its length in two bytes, low byte first, followed by the
    // characters: 2 + 9 = 11 bytes. The explicit size is needed because the literal contains a
    // zero byte, at which a plain C string would end.
    EXPECT_EQ(b.substr(8 * 128, 11), std::string("\x09\x00Version 9", 11));

    // Two polygons of 3 and 4 points: each count in a record of its own.
    SlabLoads p;
    p.LoadPolygons = {{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}, {{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 44}}}};
    writeSlabLoads(file(), p);
    b = fileBytes(file());
    // 9 header records, the flag and the capacity make 11; the polygons add 1 + 9 and 1 + 12,
    // giving 34.
    EXPECT_EQ(b.size(), 34u * 128);
    EXPECT_EQ(i16At(b, 11), 4);   // MaxPolygonPoints raised to the largest polygon
    EXPECT_EQ(i16At(b, 12), 3);
    EXPECT_EQ(f32At(b, 21), 9);   // last value of the first polygon survives
    EXPECT_EQ(i16At(b, 22), 4);
    EXPECT_EQ(f32At(b, 34), 44);
}

TEST_F(SlabLoadFile, EmptyModelIsElevenRecordsAndKeepsTheFlag) {
    SlabLoads m;
    m.BlnDistributingColumnLoad = true;
    writeSlabLoads(file(), m);
    const std::string b = fileBytes(file());
    EXPECT_EQ(b.size(), 11u * 128);
    // True is stored as -1, all bits of the 16-bit value set, and not as 1.
    EXPECT_EQ(i16At(b, 10), -1);
    EXPECT_EQ(i16At(b, 11), 0);
    EXPECT_EQ(readSlabLoads(file()), m);
}

TEST_F(SlabLoadFile, RoundTripOfEveryGroup) {
    const SlabLoads m = fullModel();
    writeSlabLoads(file(), m);
    EXPECT_EQ(readSlabLoads(file()), m);
}

TEST_F(SlabLoadFile, RecordNumbersBeyond32767) {
    SlabLoads m;
    // The count 6000 fits its 16-bit record, but the loads occupy records 10 to 36009, so record
    // numbers need more than 16 bits. The last load differs from the rest and a polygon follows
    // it, so a wrapped position would show up in the comparison.
    m.LineLoads.resize(6000, LineLoad{1, 2, 3, 4, 5, 6});  // 36000 records
    m.LineLoads.back() = {7, 8, 9, 10, 11, 12};
    m.LoadPolygons = {{{{1, 2, 3}}}};
    m.MaxPolygonPoints = 1;
    writeSlabLoads(file(), m);
    EXPECT_EQ(readSlabLoads(file()), m);
}

TEST_F(SlabLoadFile, RewriteShorterGivesNoStaleTail) {
    writeSlabLoads(file(), fullModel());
    writeSlabLoads(file(), SlabLoads{});
    // The length is checked as well as the content, since a reader that stops after the expected
    // records would not notice old ones behind them.
    EXPECT_EQ(fileBytes(file()).size(), 11u * 128);
    EXPECT_EQ(readSlabLoads(file()), SlabLoads{});
}

TEST_F(SlabLoadFile, FailedWriteLeavesTheOldFile) {
    writeSlabLoads(file(), fullModel());
    const std::string before = fileBytes(file());
    SlabLoads tooMany;
    // 40000 loads exceed 32767, the largest count a 16-bit record can hold, so the write has to
    // fail with an overflow.
    tooMany.PointLoads.resize(40000);
    try {
        writeSlabLoads(file(), tooMany);
        FAIL() << "no error";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrOverflow);
    }
    EXPECT_EQ(fileBytes(file()), before);
    // The old file must be the only entry left: a failed write may not leave a temporary file
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    EXPECT_THROW(writeSlabLoads((dir_ / "missing" / "x.PC1").string(), fullModel()), plat::VbError);
}

TEST_F(SlabLoadFile, DamagedFilesGiveAClearError) {
    struct Case {
        const char* name;
        void (*damage)(Records&);
    };
    // Records 1, 3 and 7 are counts, 18 is the polygon's point count, and 9 holds the version,
    // whose length 5000 is more than a 128-byte record can hold. Cutting to 20 records ends the
    // file inside the polygon, which needs 24; cutting to 5 ends it inside the counts.
    const Case cases[] = {
        {"huge line load count", [](Records& r) { r.i16(1, 32767); }},
        {"negative count", [](Records& r) { r.i16(3, -5); }},
        {"huge polygon count", [](Records& r) { r.i16(7, 30000); }},
        {"huge point count of a polygon", [](Records& r) { r.i16(18, 32000); }},
        {"negative point count of a polygon", [](Records& r) { r.i16(18, -2); }},
        {"version record", [](Records& r) { r.str(9, "Version 8"); }},
        {"version string length", [](Records& r) { r.i16(9, 5000); }},
        {"cut short", [](Records& r) { r.bytes().resize(20 * 128); }},
        {"too short for the header", [](Records& r) { r.bytes().resize(5 * 128); }},
    };
    for (const Case& c : cases) {
        Records rec = onePointLoadAndAPolygon();
        c.damage(rec);
        rec.save(file());
        try {
            readSlabLoads(file());
            // ADD_FAILURE lets the loop go on, so one accepted image does not hide the results of
            // the later cases.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile) << c.name;
            EXPECT_NE(e.path().find("slab.PC1"), std::string::npos) << c.name;
        }
    }
    EXPECT_THROW(readSlabLoads(file("none.PC1")), plat::VbError);
}

// Values no load can have are refused with an Arabic detail naming the load;
// a column of sides 0 and a load beside the slab are read.
TEST_F(SlabLoadFile, ValuesNoLoadCanHaveAreRefusedNamingTheLoad) {
    struct Case {
        const char* name;
        void (*damage)(Records&);
        std::vector<std::string> says;  // empty: read without an error
    };
    // Record 11 is the load's value, 12 its x, 15 a column side and 22 the first value of the
    // second polygon point. A column type number beyond the list is refused only while record 16
    // switches distribution on, which is why type 2 of 1 appears twice with opposite results.
    const std::vector<Case> cases = {
        {"sound", [](Records&) {}, {}},
        {"column of sides 0", [](Records& r) { r.f32(14, 0), r.f32(15, 0); }, {}},
        {"point load far beside the slab", [](Records& r) { r.f32(12, 5000); }, {}},
        {"point load x not a number", [](Records& r) { r.f32(12, std::numeric_limits<float>::quiet_NaN()); }, {"الحمل المركز 1", "خارج حدود"}},
        {"point load value 1e30", [](Records& r) { r.f32(11, 1e30f); }, {"الحمل المركز 1", "قيمة الحمل"}},
        {"column side negative", [](Records& r) { r.f32(15, -0.5f); }, {"نوع العمود 1", "البعد"}},
        {"polygon point beyond any slab", [](Records& r) { r.f32(22, 1e20f); }, {"مضلع الحمل 1", "خارج حدود"}},
        {"distributed column load on type 2 of 1", [](Records& r) { r.i16(10, 2), r.i16(16, -1); },
         {"الحمل المركز 1", "نوع العمود 2"}},
        {"column type 2 of 1 without distribution", [](Records& r) { r.i16(10, 2); }, {}},
    };
    for (const Case& c : cases) {
        Records rec = onePointLoadAndAPolygon();
        c.damage(rec);
        rec.save(file());
        try {
            readSlabLoads(file());
            EXPECT_TRUE(c.says.empty()) << c.name << ": no error";
        } catch (const plat::VbError& e) {
            ASSERT_FALSE(c.says.empty()) << c.name << ": " << e.what();
            EXPECT_EQ(e.number(), plat::kErrDamagedFile) << c.name;
            for (const auto& w : c.says) EXPECT_NE(e.detail().find(w), std::string::npos) << c.name << ": " << e.detail();
        }
    }
}

// The writer refuses what the reader refuses, naming the file and the load, and
// the file that was there stays byte for byte.
TEST_F(SlabLoadFile, WriterRefusesWhatTheReaderRefusesAndKeepsTheFile) {
    struct Case {
        const char* name;
        void (*edit)(SlabLoads&);
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {"point load 2e12", [](SlabLoads& m) { m.PointLoads.push_back({0, 2e12f, 1, 1}); }, {"الحمل المركز", "قيمة الحمل"}},
        {"point load -2e12", [](SlabLoads& m) { m.PointLoads.push_back({0, -2e12f, 1, 1}); }, {"الحمل المركز"}},
        {"moment Mx beyond", [](SlabLoads& m) { m.MomentsX.push_back({1.5e12f, 0, 0}); }, {"العزم Mx"}},
        {"point load x beyond any slab", [](SlabLoads& m) { m.PointLoads.push_back({0, 5, 2e7f, 1}); }, {"خارج حدود"}},
        {"column side negative", [](SlabLoads& m) { m.ColumnTypes.push_back({-0.5f, 0.5f}); }, {"نوع العمود"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a freshly written sound file, so the comparison of bytes below
        // does not depend on how the case before it ended.
        writeSlabLoads(file(), fullModel());
        const std::string before = fileBytes(file());
        SlabLoads m = fullModel();
        c.edit(m);
        try {
            writeSlabLoads(file(), m);
            ADD_FAILURE() << c.name << ": written";
        } catch (const plat::VbError& e) {
            // A refused value gives the same number as a damaged file, unlike too many loads,
            // which give kErrOverflow.
            EXPECT_EQ(e.number(), plat::kErrDamagedFile) << c.name;
            EXPECT_NE(e.path().find("slab.PC1"), std::string::npos) << c.name;
            for (const auto& w : c.says) EXPECT_NE(e.detail().find(w), std::string::npos) << c.name << ": " << e.detail();
        }
        EXPECT_EQ(fileBytes(file()), before) << c.name;
        EXPECT_NO_THROW(readSlabLoads(file())) << c.name;
    }
}

TEST_F(SlabLoadFile, UnderstatedPolygonCapacityIsRaised) {
    Records rec = header(0, 0, 0, 0, 0, 0, 1, 0);
    rec.i16(10, 0);
    // The stored capacity 1 is smaller than the count 3 in the next record. The reader takes all
    // three points and reports 3 as the capacity, so the third point comes from records 19 to 21.
    rec.i16(11, 1);
    rec.i16(12, 3);
    for (int i = 0; i < 9; ++i) rec.f32(13 + i, static_cast<float>(i));
    rec.save(file());
    const SlabLoads m = readSlabLoads(file());
    EXPECT_EQ(m.MaxPolygonPoints, 3);
    EXPECT_EQ(m.LoadPolygons.at(0).Points.at(2), (PolygonPoint{6, 7, 8}));
}

TEST(SlabLoadModel, ClearAndDefaultColumnType) {
    SlabLoads m = fullModel();
    clearLoads(m);
    SlabLoads expected;
    // Clearing also empties the column types and resets the polygon capacity to its default, but
    // distribution is still on afterwards.
    expected.BlnDistributingColumnLoad = true;
    EXPECT_EQ(m, expected);

    std::vector<ColumnType> types;
    // An empty list receives one column of 0.5 by 0.5; a list that already has entries gets none
    // added.
    ensureColumnType(types);
    EXPECT_EQ(types, (std::vector<ColumnType>{{0.5f, 0.5f}}));
    types = {{1, 2}, {3, 4}};
    ensureColumnType(types);
    EXPECT_EQ(types.size(), 2u);
}

TEST(SlabLoadFixture, HandWrittenFile) {
    // The path is joined by literal concatenation, so VORNA_FIXTURES has to be defined as a string
    // literal when this is built.
    const SlabLoads m = readSlabLoads(VORNA_FIXTURES "/loads/slab.PC1");
    SlabLoads expected;
    expected.LineLoads = {{10, 20, 1, 2, 3, 4}};
    expected.LoadPolygons = {{{{0, 0, 5}, {4, 0, 5}, {4, 3, 6}}}};
    expected.MaxPolygonPoints = 3;
    EXPECT_EQ(m, expected);
}
