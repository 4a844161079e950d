// Shared readers of the file manager and the version check of older files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/core/cls_kalder.h"
#include "files/boring/boring_file.h"
#include "files/readers/cls_data_version.h"
#include "files/readers/cls_read_files.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace {

std::string fixture(const std::string& name) { return std::string(VORNA_FIXTURES) + "/readers/" + name; }

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Opening for output empties an existing file first, so a second spit to the same path replaces
// the content; the converters below count on that. Binary mode keeps "\r\n" as the two bytes
// given.
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Every test gets a temporary folder of its own and a scripted user. The readers keep their state
// in static members, so SetUp has to put that back before each test, or one test would see what
// another left.
class ReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the template must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/readers_test_XXXXXX";
        dir_ = mkdtemp(tmpl);
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        ClsKalder::Prod.clear();
        // An empty function unregisters a converter. The tests register lambdas that hold
        // references to their own locals, so none may stay registered into the next test.
        for (int k = 0; k < BasDataVersion::kConversionKindCount; ++k) BasDataVersion::SetConverter(k, {});
    }
    void TearDown() override {
        fs::remove_all(dir_);
        // An answer still queued means that a question the test expected was never asked. This
        // catches it even where the test itself checks only the result.
        EXPECT_EQ(ui_.pendingAnswers(), 0u);
    }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    // For tests that could change a file: a conversion rewrites it in place, and the fixtures must
    // stay as they are. copy_file throws if the target already exists.
    std::string copy(const std::string& fixtureName, const std::string& name) {
        fs::copy_file(fixture(fixtureName), file(name));
        return file(name);
    }

    // Declared before scope_, which refers to it: members are built in this order and destroyed in
    // reverse, so the scope ends while ui_ still exists.
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction scope_{ui_};
    std::string dir_;
};

}  // namespace

// ---------------------------------------------------------------------------
// ReadMethod

TEST_F(ReadersTest, ReadMethodGivesTheStoredValues) {
    // ReadMethod takes no path; it reads the file named by Prod, here with its extension.
    // ReadFENet differs: it takes the name without extension and sets Prod itself.
    ClsKalder::Prod = fixture("proj.PO1");
    int32_t sym = 0, method = 0;
    int16_t f[13] = {}, cont = -1;
    ASSERT_FALSE(ClsReadFiles::ReadMethod(sym, method, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9],
                                          f[10], f[11], f[12], cont));
    EXPECT_EQ(sym, 4);
    EXPECT_EQ(method, 16);
    const int16_t want[13] = {2, 2, 2, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(f[i], want[i]) << i;
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(ReadersTest, ReadMethodRefusesADamagedHeader) {
    const std::string path = file("bad.PO1");
    // The first line is the current marker, so no question comes and no answer is queued. The read
    // fails on the third line, where a word stands in place of a number.
    spit(path, "Version 9\r\n1\r\nseven\r\n1\r\n");
    ClsKalder::Prod = path;
    kalfiles::MethodHeaderData h;
    h.MethodNo = 99;
    EXPECT_TRUE(ClsReadFiles::ReadMethod(h));
    EXPECT_EQ(h.MethodNo, 99);  // the caller's values stay
    ASSERT_EQ(ui_.messages().size(), 1u);
}

TEST_F(ReadersTest, ReadMethodOfAnOldHeaderAsksFirst) {
    ClsKalder::Prod = copy("old.PO1", "old.PO1");
    // The answer must be queued before the call, because the question is asked and answered inside
    // it. Cancel makes ReadMethod return true, the same result as for a damaged file.
    ui_.expect(plat::vbCancel);
    kalfiles::MethodHeaderData h;
    EXPECT_TRUE(ClsReadFiles::ReadMethod(h));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].buttons(), plat::vbOKCancel);
}

// ---------------------------------------------------------------------------
// ReadFENet and ReadGrid

TEST_F(ReadersTest, ReadFENetFillsArraysFromOne) {
    int32_t ne = 0, nk = 0;
    std::vector<FElementType> el;
    std::vector<float> x, y;
    const std::string base = fixture("proj");
    ASSERT_FALSE(ClsReadFiles::ReadFENet(base, ne, el, nk, x, y));
    EXPECT_EQ(ClsKalder::Prod, base + ".PL6");
    ASSERT_EQ(nk, 4);
    // Four nodes need five places: index 0 is unused and the nodes are 1 to 4. The same holds for
    // the two elements in el, and for Node and Side within an element.
    ASSERT_EQ(x.size(), 5u);
    EXPECT_FLOAT_EQ(x[3], 2.0f);
    EXPECT_FLOAT_EQ(y[4], 1.5f);
    ASSERT_EQ(ne, 2);
    ASSERT_EQ(el.size(), 3u);
    EXPECT_EQ(el[2].Type, ElementType::TriangularElement);
    EXPECT_EQ(el[2].Node[3], 4);
    EXPECT_EQ(el[2].Side[3], 1);
    EXPECT_EQ(el[1].Side[1], 1);
}

TEST_F(ReadersTest, ReadFENetMissingAndDamaged) {
    // Start values that a failed read must leave alone. 7 and the matching array size 8 differ
    // from what the damaged files hold, so a partly stored result would show.
    int32_t ne = 7, nk = 7;
    std::vector<FElementType> el(3);
    std::vector<float> x(8, 1.0f), y(8, 1.0f);
    bool closed = false;
    // Missing with display mode 7: no reading text, but the exit state and the form.
    EXPECT_TRUE(ClsReadFiles::ReadFENet(file("none"), ne, el, nk, x, y, 7, [&] { closed = true; }));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving);
    EXPECT_EQ(ui_.messages().size(), 1u);
    // The failed read above left the exit state set. With it still set, the following calls could
    // return true for that reason alone and would prove nothing about damaged files.
    VORNAClass::Exitcontrol = SolvingState::StartSolving;

    spit(file("cut.PL6"), "2\r\n0\r\n0\r\n1\r\n");
    EXPECT_TRUE(ClsReadFiles::ReadFENet(file("cut"), ne, el, nk, x, y));
    EXPECT_EQ(ui_.messages().size(), 2u);
    EXPECT_NE(ui_.messages()[1].text.find("cut.PL6"), std::string::npos);  // names the file
    EXPECT_EQ(nk, 7);
    EXPECT_EQ(x.size(), 8u);

    // A huge first number with nothing behind it must end in a message and a true result like
    // other damage. The count is 3 because the messages of the three calls add up; ui_ is not
    // cleared in between.
    spit(file("huge.PL6"), "2000000000\r\n");
    EXPECT_TRUE(ClsReadFiles::ReadFENet(file("huge"), ne, el, nk, x, y));
    EXPECT_EQ(ui_.messages().size(), 3u);
}

TEST_F(ReadersTest, ReadFENetStopsOnAnExitRequest) {
    int32_t ne = 0, nk = 0;
    std::vector<FElementType> el;
    std::vector<float> x, y;
    // Set before a read of a good file: the result is true and the form is closed, yet nk is 4
    // afterwards. So a true result does not always mean that the caller's values are unchanged.
    VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
    bool closed = false;
    EXPECT_TRUE(ClsReadFiles::ReadFENet(fixture("proj"), ne, el, nk, x, y, 1, [&] { closed = true; }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(nk, 4);
}

TEST_F(ReadersTest, ReadGridTakesElementsAndGroupValues) {
    int32_t n = 0, ng = 0;
    std::vector<int32_t> i, j, t;
    std::vector<float> ql, e, g, in, tor;
    ASSERT_FALSE(ClsReadFiles::ReadGrid(fixture("proj"), n, i, j, ql, t, ng, e, g, in, tor));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(i[1], 1);
    EXPECT_EQ(j[1], 3);
    EXPECT_FLOAT_EQ(ql[1], 2.5f);
    EXPECT_EQ(t[1], 1);
    ASSERT_EQ(ng, 1);
    EXPECT_FLOAT_EQ(tor[1], 2e-4f);

    bool closed = false;
    EXPECT_TRUE(ClsReadFiles::ReadGrid(fixture("nogirders"), n, i, j, ql, t, ng, e, g, in, tor, 1,
                                       [&] { closed = true; }));
    // The first call left n at 1, so the 0 shows that the count is overwritten even when the call
    // reports a problem.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ng, 1);  // the groups are read all the same
    ASSERT_EQ(ui_.messages().size(), 1u);
    // the text, then the girder file that holds none
    EXPECT_EQ(ui_.messages()[0].text,
              "الكمرات غير متاحة!\r\rالملف '" + fixture("nogirders") + ".GL2' لا يحتوي على أي عنصر كمرة.");
    EXPECT_EQ(ui_.messages()[0].style, 1572912);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving);
}

// ---------------------------------------------------------------------------
// Version check

namespace {

// One row of the decision table: the file to create, how it is checked, what the user and the
// converter do, and the expected outcome.
struct VersionCase {
    const char* name;
    const char* file;
    std::string bytes;      // empty: no file
    int mode;
    // Record number that holds the marker in random mode, counted from 1. The rows for text files
    // pass 1.
    int position;
    int answer;             // 0: no question expected
    int converter;          // 0 none, 1 writes version 9 and succeeds, 2 fails, 3 throws, 4 claims success only
    // Expected result of the check; true means that the caller must not go on with the file.
    bool problem;
    // Counts the question as well. An old file without a converter gives 2: the question, then the
    // text that follows the OK.
    size_t messages;
};

// Builds a file of 128-byte records with the marker in the last one. A string in a record is its
// length in two bytes, then the text. For record 3 the file has 384 bytes, the length 9 stands at
// offset 256 and the text starts at 258.
std::string randomWithVersionAt(int record) {
    std::string bytes(static_cast<size_t>(record) * 128, '\0');
    const uint16_t n = 9;
    std::memcpy(&bytes[(record - 1) * 128], &n, 2);
    std::memcpy(&bytes[(record - 1) * 128 + 2], "Version 9", 9);
    return bytes;
}

}  // namespace

TEST_F(ReadersTest, VersionCheckDecisionTable) {
    const std::string v9 = "Version 9\r\n1\r\n";
    const std::string v8 = "Version 8\r\n1\r\n";
    // The rows with OK show that the converter's word is not enough. With converter 1 the file
    // then starts with "Version 9" and the problem is gone; with converter 4 it reports success
    // but leaves "Version 8", and the result stays true. A converter that returns false adds no
    // message to the question, one that throws adds one.
    const std::vector<VersionCase> cases = {
        {"current text file", "a.P31", v9, 1, 1, 0, 0, false, 0},
        {"missing file", "none.P31", "", 1, 1, 0, 0, true, 1},
        {"other letter case counts as old", "a.P31", "version 9\r\n", 1, 1, plat::vbCancel, 1, true, 1},
        {"shorter than the marker", "a.P35", "Vers", 1, 1, plat::vbCancel, 1, true, 1},
        // The marker is the whole first line.
        {"a longer version number", "a.P31", "Version 91\r\n1\r\n", 1, 1, plat::vbCancel, 1, true, 1},
        {"a version with decimals", "a.P31", "Version 9.5\r\n1\r\n", 1, 1, plat::vbCancel, 1, true, 1},
        {"letters after the number", "a.P31", "Version 9xyz\r\n1\r\n", 1, 1, plat::vbCancel, 1, true, 1},
        {"marker without a line end", "a.P31", "Version 9", 1, 1, 0, 0, false, 0},
        {"old, declined", "a.GL1", v8, 1, 1, plat::vbCancel, 1, true, 1},
        {"old, converted", "a.GL1", v8, 1, 1, plat::vbOK, 1, false, 1},
        {"old, no converter", "a.GL1", v8, 1, 1, plat::vbOK, 0, true, 2},
        {"old, converter fails", "a.GL1", v8, 1, 1, plat::vbOK, 2, true, 1},
        {"old, converter throws", "a.GL1", v8, 1, 1, plat::vbOK, 3, true, 2},
        {"old, file still old after conversion", "a.GL1", v8, 1, 1, plat::vbOK, 4, true, 1},
        {"old, extension without a conversion", "a.XYZ", v8, 1, 1, plat::vbOK, 1, true, 1},
        {"random, marker in its record", "a.P21", randomWithVersionAt(3), 3, 3, 0, 0, false, 0},
        {"random, marker elsewhere", "a.PC1", randomWithVersionAt(3), 3, 9, plat::vbCancel, 1, true, 1},
        {"random, record beyond the end", "a.P21", randomWithVersionAt(1), 3, 3, plat::vbCancel, 1, true, 1},
        {"output mode is refused", "a.P31", v8, 2, 1, 0, 1, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(c.file);
        // Rows share file names, so the file of the row before must go first. A row with empty
        // bytes then really has no file; remove does not mind if there was none.
        fs::remove(path);
        if (!c.bytes.empty()) spit(path, c.bytes);
        std::string convertedBase;
        int calls = 0;
        if (c.converter) {
            // Is -1 for "a.XYZ", which has no conversion. Every kind still gets a converter, so a
            // call through the wrong slot is noticed by the comparison of k with kind.
            const int kind = BasDataVersion::ConversionKindOf(path);
            for (int k = 0; k < BasDataVersion::kConversionKindCount; ++k)
                BasDataVersion::SetConverter(k, [&, kind, k](const std::string& base) -> bool {
                    // calls and convertedBase are held by reference and live for one row only.
                    // That works because each row sets all the converters anew before its check
                    // runs.
                    ++calls;
                    EXPECT_EQ(k, kind);
                    convertedBase = base;
                    if (c.converter == 1) spit(path, "Version 9\r\n1\r\n");
                    if (c.converter == 3) throw plat::VbError(plat::kErrInputPastEndOfFile, "cut short", path);
                    return c.converter != 2;
                });
        } else {
            for (int k = 0; k < BasDataVersion::kConversionKindCount; ++k) BasDataVersion::SetConverter(k, {});
        }
        if (c.answer) ui_.expect(c.answer);
        // Comes after expect(), so it may drop only the recorded messages; the queued answer has
        // to survive for the question in the next call.
        ui_.clear();
        const bool problem = ClsDataVersion::IsOldVersionProblem(path, c.mode, c.position);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(ui_.messages().size(), c.messages);
        // After an OK the converter runs exactly once and gets the path without its extension, "a"
        // for "a.GL1". In the other rows, the unknown extension included, it must not run at all.
        if (c.answer == plat::vbOK && c.converter && std::string(c.file) != "a.XYZ") {
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(convertedBase, file("a"));
        } else {
            EXPECT_EQ(calls, 0);
        }
        // Opening the file for output would have emptied it, so unchanged bytes show that the mode
        // was refused before any opening.
        if (c.mode == 2) {
            EXPECT_EQ(slurp(path), v8);  // not opened for output
        }
    }
}

// The extension decides, in any letter case and with trailing blanks ignored. -1 stands for no
// conversion, both for an extension without one and for a name without any extension.
TEST_F(ReadersTest, ConversionKindsByExtension) {
    EXPECT_EQ(BasDataVersion::ConversionKindOf("/d/P.PC1"), BasDataVersion::ConvertSlabLoads);
    EXPECT_EQ(BasDataVersion::ConversionKindOf("/d/P.po1  "), BasDataVersion::ConvertProject);
    EXPECT_EQ(BasDataVersion::ConversionKindOf("/d/P.Bau"), BasDataVersion::ConvertSoil);
    EXPECT_EQ(BasDataVersion::ConversionKindOf("/d/P.PL6"), -1);
    EXPECT_EQ(BasDataVersion::ConversionKindOf("x"), -1);
}

TEST_F(ReadersTest, CompressStateOfTheHeader) {
    spit(file("p.PO1"), "Version 9\r\n1\r\n1\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n5\r\n");
    EXPECT_EQ(BasDataVersion::ReadCompressState(file("p.PO1")), 5);
    EXPECT_EQ(BasDataVersion::ReadCompressState(fixture("proj.PO1")), 0);
    // An unreadable header gives 0 and no error, the same value as the good fixture, so a caller
    // cannot tell the two apart by the result.
    spit(file("q.PO1"), "garbage");
    EXPECT_EQ(BasDataVersion::ReadCompressState(file("q.PO1")), 0);
}

// ---------------------------------------------------------------------------
// A ".BAU" of an older version goes through the version check like the others.

namespace {

kalfiles::BoringData soilOfOneBoring() {
    kalfiles::BoringData d;
    d.GroundwaterDepth = 2;
    // Differs on purpose from the 0.25 given to the layer below. After a conversion the layer's
    // value shows which of the two was used.
    d.SoilPoisson = 0.3f;
    d.SettlementReduction = 1;
    d.SoilModulus = 10000;
    kalfiles::Boring b;
    b.BoringName = "B1";
    b.Layers.push_back(kalfiles::BoringLayer{10, 10000, 30000, 18, "S", 30, 0, 0.25f, 1});
    d.Borings.push_back(b);
    d.BoringKs = {0};
    d.BoringQult = {0};
    d.SoilUnitWeight = 18;
    d.LimitDistance = 100;
    return d;
}

}  // namespace

TEST_F(ReadersTest, AnOlderBoringFileIsConvertedOnlyThroughTheVersionCheck) {
    const std::string bau = file("a.BAU");
    const kalfiles::BoringData d = soilOfOneBoring();
    // The old file is made by writing the current form and cutting off its end. With one boring
    // and one layer, 7 + 6 + 7 = 20 records stay, which is 2560 bytes.
    kalfiles::writeBoringFile(bau, d);
    // Before version 9 the file ended after the uniform cohesion: 7 + 6n + 7L records.
    fs::resize_file(bau, (7 + 6 + 7) * 128);
    const std::string old = slurp(bau);

    // Declined: nothing is read, the file stays as it was.
    ui_.expect(plat::vbCancel);
    EXPECT_FALSE(BasDataVersion::ReadBoringFileOfThisVersion(bau).has_value());
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(slurp(bau), old);

    // Converted: the data are read from the converted file.
    int calls = 0;
    BasDataVersion::SetConverter(BasDataVersion::ConvertSoil, [&](const std::string& base) {
        ++calls;
        EXPECT_EQ(base, file("a"));
        // readBoringFile takes the old form without asking. Going through
        // ReadBoringFileOfThisVersion here would start the version check again from inside the
        // conversion.
        kalfiles::BoringData converted = kalfiles::readBoringFile(bau).Data;
        kalfiles::writeBoringFile(bau, converted);
        return true;
    });
    ui_.expect(plat::vbOK);
    const auto read = BasDataVersion::ReadBoringFileOfThisVersion(bau);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(calls, 1);
    // The flag tells about the file as it was read. By then the converter had rewritten it in the
    // current form, so it is false although a conversion took place.
    EXPECT_FALSE(read->ConvertedFromOldVersion);
    EXPECT_EQ(read->Data.Borings.at(0).Layers.at(0).LayerPoisson, 0.3f) << "the uniform ratio, as converted";

    // A current file reads without a question.
    ui_.clear();
    // Written again from d, because the conversion left 0.3 in the layer and the comparison with d
    // needs the original 0.25. No answer is queued, so a question would be noticed.
    kalfiles::writeBoringFile(bau, d);
    const auto current = BasDataVersion::ReadBoringFileOfThisVersion(bau);
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->Data, d);
    EXPECT_TRUE(ui_.messages().empty());
}

