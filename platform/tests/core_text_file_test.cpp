/*
 * Checks how typed values and text lines go into and come out of sequential text files, and what
 * stays on disk when a write is refused or abandoned. Output given to a TextFileWriter takes the
 * place of the target at commit; the tests then compare the raw bytes or let a TextFileReader take
 * the fields back. The reader keeps one position in the file, so its calls must follow the order
 * in which the fields were written. Refusals arrive as VbError and are told apart by number. The
 * last part writes hundreds of files in one call, with and without a thread pool filling them, and
 * checks the texts of the errors.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/atomic_file.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// Gives each test a temporary folder of its own, removed with its contents afterwards, so file
// counts and leftovers can be checked exactly. The members are public because the free function
// filesWrittenSideBySide uses them through a reference to the fixture.
class TextFileTest : public ::testing::Test {
public:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the template has to be a writable string and
        // holds the real folder name only after the call.
        std::string tmpl = (fs::temp_directory_path() / "vorna_text_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before a reader opens it. Binary mode keeps CR LF and 0x1A as given.
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // Reads the raw bytes without the reader under test. A file that does not exist gives an empty
    // string, which lets the refusal test compare before and after even for files that are never
    // made.
    std::string get(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir_;
};

// Returns 0 when nothing is thrown, so an expected refusal that does not come shows up as a wrong
// number. Exceptions of other types pass through and fail the test.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

// Values written on one line are joined by commas, and endLine puts CR LF instead of a further
// comma. A number has no zero before its decimal point, and a Single keeps seven digits: 12345678
// becomes 1.234568E+07. Double quotes inside a string turn into single ones, since a double quote
// would end the field.
TEST_F(TextFileTest, WriteStatementForms) {
    TextFileWriter w(path("a.PL6"));
    w.print("Version 9").endLine();
    w.writeInteger(-5).writeLong(70000).writeSingle(0.5f).writeDouble(-1e-5).endLine();
    w.writeString("a, \"b\"").writeString("").writeBoolean(true).writeBoolean(false).endLine();
    w.writeSingle(12345678.0f).writeDouble(0.0001).endLine();
    w.endLine();
    w.commit();
    EXPECT_EQ(get("a.PL6"),
              "Version 9\r\n"
              "-5,70000,.5,-1E-05\r\n"
              "\"a, 'b'\",\"\",#TRUE#,#FALSE#\r\n"
              "1.234568E+07,.0001\r\n"
              "\r\n");
}

// A printed number has a place for its sign, blank when positive, and a blank after it. The two
// blanks before 1E-05 are therefore the one that follows -.5 and the empty sign place.
TEST_F(TextFileTest, PrintStatementForms) {
    TextFileWriter w(path("p.txt"));
    w.printLong(5).printSingle(-0.5f).printDouble(1e-5).printLine("end");
    w.printLine();
    w.commit();
    EXPECT_EQ(get("p.txt"), " 5 -.5  1E-05 end\r\n\r\n");
}

TEST_F(TextFileTest, PrintZonesTabsAndNumbersSeparatedByBlanks) {
    {
        TextFileWriter w(path("z.LST"));
        // Print zones are 14 columns wide: "ab" is filled up with 12 blanks and "c" with 13, and 7
        // then brings its own sign place and closing blank.
        w.print("ab").printNextZone().print("c").printNextZone().printLong(7).printLine();
        // Tab columns count from 1, so tab 5 leaves four blanks before x. After y the line already
        // stands beyond column 3, so tab 3 starts a new line and puts z there.
        w.printTab(5).print("x").printSpc(2).print("y").printTab(3).print("z").printLine();
        w.printLong(5).printLong(-6).printDouble(0.25).printLine();
        w.commit();
    }
    EXPECT_EQ(get("z.LST"), std::string("ab") + std::string(12, ' ') + "c" + std::string(13, ' ') + " 7 \r\n" +
                                "    x  y\r\n  z\r\n" + " 5 -6  .25 \r\n");
    TextFileReader r(path("z.LST"));
    EXPECT_EQ(r.lineInput().substr(0, 2), "ab");
    r.lineInput();
    r.lineInput();
    // Printed numbers have no commas between them; a blank is enough to end a numeric field.
    // Taking the last one also uses up its closing blank and line end, so the reader is at the end
    // of the file.
    EXPECT_EQ(r.inputLong(), 5);
    EXPECT_EQ(r.inputLong(), -6);
    EXPECT_EQ(r.inputDouble(), 0.25);
    EXPECT_TRUE(r.eof());
}

TEST_F(TextFileTest, AQuoteInsideAStringDoesNotShiftTheFields) {
    {
        TextFileWriter w(path("q.AUF"));
        w.writeString("say \"hi\", then").writeInteger(3).endLine();
        w.commit();
    }
    TextFileReader r(path("q.AUF"));
    EXPECT_EQ(r.inputString(), "say 'hi', then");
    EXPECT_EQ(r.inputInteger(), 3);
}

TEST_F(TextFileTest, RoundTripOfEveryType) {
    {
        TextFileWriter w(path("r.P23"));
        w.print("Version 9").endLine();
        // The smallest Long is written as a subtraction because 2147483648 does not fit an int, so
        // negating it would give a wider type.
        w.writeInteger(-32768).writeInteger(32767).writeLong(-2147483647 - 1).endLine();
        w.writeSingle(3.25f).writeSingle(-1.0f / 3).writeSingle(1e-30f).endLine();
        w.writeDouble(2.0 / 3).writeDouble(-6.02214076e23).writeDouble(0).endLine();
        w.writeString("قاعدة, base").writeBoolean(true).writeBoolean(false).endLine();
        w.printLine("a line, with \"quotes\"");
        w.commit();
    }
    TextFileReader r(path("r.P23"));
    EXPECT_EQ(r.lineInput(), "Version 9");
    EXPECT_EQ(r.inputInteger(), -32768);
    EXPECT_EQ(r.inputInteger(), 32767);
    EXPECT_EQ(r.inputLong(), -2147483647 - 1);
    EXPECT_EQ(r.inputSingle(), 3.25f);
    // A third has no finite decimal form, so the written digits give back a value that is close
    // but need not be the same bits; 3.25 is short enough to compare exactly.
    EXPECT_FLOAT_EQ(r.inputSingle(), -1.0f / 3);
    EXPECT_FLOAT_EQ(r.inputSingle(), 1e-30f);
    EXPECT_NEAR(r.inputDouble(), 2.0 / 3, 1e-15);
    EXPECT_NEAR(r.inputDouble(), -6.02214076e23, 1e9);
    EXPECT_EQ(r.inputDouble(), 0);
    EXPECT_EQ(r.inputString(), "قاعدة, base");
    EXPECT_TRUE(r.inputBoolean());
    EXPECT_FALSE(r.inputBoolean());
    EXPECT_FALSE(r.eof());
    // Taking the last field of a line also takes its line end. Otherwise this call would return
    // the empty rest of the line with the Booleans instead of the next line.
    EXPECT_EQ(r.lineInput(), "a line, with \"quotes\"");
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(errorNumber([&] { r.inputDouble(); }), kErrInputPastEndOfFile);
    EXPECT_EQ(errorNumber([&] { r.lineInput(); }), kErrInputPastEndOfFile);
}

TEST_F(TextFileTest, ReadsTheNumberFormsOfTheOriginal) {
    // The forms include D as an exponent letter (1D2 is 100), blanks around a number and a bare LF
    // as line end. The blank line before 7 is skipped and gives no value, while the empty field
    // between the commas of 8,,9 counts as 0.
    put("n.txt", "0.5,.5,-.5,-0.5\r\n1E-05,1.234568E+07, 3 ,1D2\r\n\r\n  7\r\n.0001\n8,,9\r\n");
    TextFileReader r(path("n.txt"));
    const double expected[] = {0.5, 0.5, -0.5, -0.5, 1e-5, 12345680, 3, 100, 7, 0.0001, 8, 0, 9};
    for (double e : expected) EXPECT_DOUBLE_EQ(r.inputDouble(), e);
    EXPECT_TRUE(r.eof());
}

TEST_F(TextFileTest, FieldsSpanLinesAndQuotedStringsHoldCommas) {
    // Inside quotes a comma belongs to the text. Without quotes the comma ends the field and the
    // blank before it is dropped.
    put("s.txt", "\"one, two\",plain text ,\"\"\r\n5,\"x\"\r\n");
    TextFileReader r(path("s.txt"));
    EXPECT_EQ(r.inputString(), "one, two");
    EXPECT_EQ(r.inputString(), "plain text");
    EXPECT_EQ(r.inputString(), "");
    EXPECT_EQ(r.inputInteger(), 5);
    EXPECT_EQ(r.inputString(), "x");
    EXPECT_TRUE(r.eof());
}

// Strings are UTF-8 in memory and one byte a letter in the file: the five letters of the first
// word become five bytes between the quotes. Reading converts back, both for quoted fields and for
// whole lines.
TEST_F(TextFileTest, ArabicStringsAreWindows1256InTheFile) {
    {
        TextFileWriter w(path("ar.AUF"));
        w.writeString("مشروع").endLine();
        w.printLine("وصف");
        w.commit();
    }
    EXPECT_EQ(get("ar.AUF"), "\"\xE3\xD4\xD1\xE6\xDA\"\r\n\xE6\xD5\xDD\r\n");
    TextFileReader r(path("ar.AUF"));
    EXPECT_EQ(r.inputString(), "مشروع");
    EXPECT_EQ(r.lineInput(), "وصف");
}

TEST_F(TextFileTest, EndOfFileRules) {
    put("e1.txt", "5");
    // The byte 0x1A marks the end of the text: once the first line is read, eof is true and a
    // further read fails although that byte is still there.
    put("e2.txt", "5\r\n\x1A");
    put("e3.txt", "");
    TextFileReader r1(path("e1.txt"));
    EXPECT_FALSE(r1.eof());
    EXPECT_EQ(r1.inputInteger(), 5);
    EXPECT_TRUE(r1.eof());
    TextFileReader r2(path("e2.txt"));
    EXPECT_EQ(r2.lineInput(), "5");
    EXPECT_TRUE(r2.eof());
    EXPECT_EQ(errorNumber([&] { r2.inputString(); }), kErrInputPastEndOfFile);
    TextFileReader r3(path("e3.txt"));
    EXPECT_TRUE(r3.eof());
}

TEST_F(TextFileTest, DamagedInputGivesTypedErrors) {
    // A refused field is still consumed, so each expectation below meets the next one. 40000 is
    // above the Integer limit of 32767, 1E+39 above the largest Single and 1E+400 above the
    // largest Double. The failed xyz takes its line end along, so the next read gives the 1 of the
    // second line.
    put("bad.txt", "1.2.3,abc,40000,1E+39,1E+400,#TRUE#,xyz\r\n1,2\r\n");
    TextFileReader r(path("bad.txt"));
    EXPECT_EQ(errorNumber([&] { r.inputDouble(); }), kErrTypeMismatch);
    EXPECT_EQ(errorNumber([&] { r.inputLong(); }), kErrTypeMismatch);
    EXPECT_EQ(errorNumber([&] { r.inputInteger(); }), kErrOverflow);
    EXPECT_EQ(errorNumber([&] { r.inputSingle(); }), kErrOverflow);
    EXPECT_EQ(errorNumber([&] { r.inputDouble(); }), kErrOverflow);
    EXPECT_EQ(r.inputInteger(), -1);  // #TRUE# as a number
    EXPECT_EQ(errorNumber([&] { r.inputBoolean(); }), kErrTypeMismatch);
    // A missing field: the reader wants three values of a two-value line.
    EXPECT_EQ(r.inputInteger(), 1);
    EXPECT_EQ(r.inputInteger(), 2);
    EXPECT_EQ(errorNumber([&] { r.inputInteger(); }), kErrInputPastEndOfFile);
    // An unterminated quote runs to the end of the file and does not crash.
    put("q.txt", "\"open");
    TextFileReader q(path("q.txt"));
    EXPECT_EQ(q.inputString(), "open");
    EXPECT_EQ(errorNumber([&] { q.inputString(); }), kErrInputPastEndOfFile);
}

// The refusal comes from the write call itself and not from commit. The writer then goes out of
// scope uncommitted, so even the accepted 1.5 does not reach the file.
TEST_F(TextFileTest, NumbersThatAreNotFiniteAreNotWritten) {
    put("inf.PH1", "old\r\n");
    {
        TextFileWriter w(path("inf.PH1"));
        w.writeDouble(1.5);
        EXPECT_EQ(errorNumber([&] { w.writeDouble(std::nan("")); }), kErrOverflow);
        EXPECT_EQ(errorNumber([&] { w.writeSingle(static_cast<float>(1e39)); }), kErrOverflow);
        EXPECT_EQ(errorNumber([&] { w.printDouble(-HUGE_VAL); }), kErrOverflow);
    }
    EXPECT_EQ(get("inf.PH1"), "old\r\n");
}

TEST_F(TextFileTest, RandomGarbageGivesOnlyTypedErrors) {
    // The fixed seed gives the same bytes and the same calls on each run, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    // Mixes the characters that steer the parser: separators, signs, exponent letters, quotes, #,
    // the letters of TRUE and FALSE, &H, the end mark 0x1A and bytes outside ASCII.
    const std::string alphabet = "0123456789.,-+eEdD#\"\r\n \tTRUEFALS&H\x1A\xE3\xFF";
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        const int n = static_cast<int>(rng() % 60);
        for (int i = 0; i < n; ++i) bytes += alphabet[rng() % alphabet.size()];
        put("g.txt", bytes);
        TextFileReader r(path("g.txt"));
        // Reading goes on after an error, so the reader also has to stay usable after a failed
        // field and at the end of the file. An exception that is not a VbError is not caught here
        // and fails the test.
        for (int k = 0; k < 40; ++k) {
            try {
                switch (rng() % 7) {
                    case 0: r.inputInteger(); break;
                    case 1: r.inputLong(); break;
                    case 2: r.inputSingle(); break;
                    case 3: r.inputDouble(); break;
                    case 4: r.inputString(); break;
                    case 5: r.inputBoolean(); break;
                    default: r.lineInput(); break;
                }
            } catch (const VbError& e) {
                EXPECT_TRUE(e.number() == kErrTypeMismatch || e.number() == kErrOverflow ||
                            e.number() == kErrInputPastEndOfFile)
                    << e.what();
            }
        }
    }
}

TEST_F(TextFileTest, MissingFileIsErrorFiftyThree) {
    EXPECT_EQ(errorNumber([&] { TextFileReader r(path("none.PL6")); }), kErrFileNotFound);
    // A missing folder is reported when the writer is constructed, before anything is written, and
    // with another number than a missing file.
    EXPECT_EQ(errorNumber([&] { TextFileWriter w(path("no/such/folder/x.PL6")); }), kErrPathNotFound);
}

// Leaving the scope without commit drops the output, whether the block ends normally or through an
// exception. The last part shows that abandoned writers do not hinder a later one for the same
// path.
TEST_F(TextFileTest, FailedWriteLeavesTheOldFileIntact) {
    put("old.PL6", "old contents\r\n");
    {
        TextFileWriter w(path("old.PL6"));
        w.printLine("half-written");
        // no commit: an error left the procedure
    }
    EXPECT_EQ(get("old.PL6"), "old contents\r\n");
    try {
        TextFileWriter w(path("old.PL6"));
        w.writeInteger(1);
        throw VbError(kErrSubscriptOutOfRange, "Subscript out of range");
    } catch (const VbError&) {
    }
    EXPECT_EQ(get("old.PL6"), "old contents\r\n");
    // Nothing but the target is left in the folder.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir_)) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1);
    TextFileWriter w(path("old.PL6"));
    w.printLine("new");
    w.commit();
    EXPECT_EQ(get("old.PL6"), "new\r\n");
}

TEST_F(TextFileTest, FilesAreFoundCaseInsensitively) {
    fs::create_directory(dir_ / "Proj");
    put("Proj/slab.po1", "Version 9\r\n1\r\n");
    // Folder and file are given in another case, and with a backslash as separator. path() returns
    // the spelling found on disk, not the one asked for.
    TextFileReader r(path("PROJ\\slab.PO1"));
    EXPECT_EQ(r.path(), path("Proj/slab.po1"));
    EXPECT_EQ(r.lineInput(), "Version 9");
    {
        TextFileWriter w(path("proj/SLAB.PO1"));  // replaces the existing file, no second one
        w.printLine("Version 9");
        w.commit();
    }
    EXPECT_EQ(get("Proj/slab.po1"), "Version 9\r\n");
    // Holds only on a file system that tells case apart; elsewhere the existing slab.po1 would
    // answer to this name too.
    EXPECT_FALSE(fs::exists(dir_ / "Proj" / "SLAB.PO1"));
    {
        TextFileWriter w(path("proj/New.PL6"));  // a new file gets the case the code gives
        w.printLine("x");
        w.commit();
    }
    EXPECT_TRUE(fs::exists(dir_ / "Proj" / "New.PL6"));
}

TEST_F(TextFileTest, ReadOnlyTargetAndFolderAreNotReplaced) {
    put("ro.PL6", "keep\r\n");
    fs::permissions(path("ro.PL6"), fs::perms::owner_read);
    if (access(path("ro.PL6").c_str(), W_OK) != 0) {  // not when running as root
        EXPECT_EQ(errorNumber([&] { TextFileWriter w(path("ro.PL6")); }), kErrPathFileAccess);
        EXPECT_EQ(get("ro.PL6"), "keep\r\n");
    }
    fs::create_directory(dir_ / "sub");
    // The folder exists, so both directions report an access error and not a missing file.
    EXPECT_EQ(errorNumber([&] { TextFileWriter w(path("sub")); }), kErrPathFileAccess);
    EXPECT_EQ(errorNumber([&] { TextFileReader r(path("sub")); }), kErrPathFileAccess);
}

// Renaming a new file onto the link's own name would replace the link and leave real.PL6 as it
// was, so the link has to be followed to its target first.
TEST_F(TextFileTest, WritingThroughALinkReplacesItsTarget) {
    put("real.PL6", "old");
    fs::create_symlink(path("real.PL6"), path("link.PL6"));
    writeFileAtomically(path("link.PL6"), "new");
    EXPECT_TRUE(fs::is_symlink(path("link.PL6")));
    EXPECT_EQ(get("real.PL6"), "new");
}

// Uses no fixture, so it makes and removes its own folder.
TEST(AtomicFile, WholeFileHelpers) {
    std::string tmpl = (fs::temp_directory_path() / "vorna_atomic_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::string p = tmpl + "/f.bin";
    // The length is needed because a string built from the literal alone would stop at the zero
    // byte.
    writeFileAtomically(p, std::string("a\0b", 3));
    EXPECT_EQ(readWholeFile(p), std::string("a\0b", 3));
    // The lookup that ignores case also serves the whole-file helpers.
    EXPECT_EQ(readWholeFile(tmpl + "/F.BIN"), std::string("a\0b", 3));
    // Sets a mode that a new file would not normally get, so the check after the second write
    // shows that replacing the contents keeps the permissions.
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeFileAtomically(p, "second");
    EXPECT_EQ(readWholeFile(p), "second");
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    try {
        readWholeFile(tmpl + "/missing");
        ADD_FAILURE();
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), kErrFileNotFound);
    }
    fs::remove_all(tmpl);
}

}  // namespace

namespace {

// Files written side by side: each holds what its own writer gave it; a file that
// cannot be made or whose filling fails keeps the old one, the others are written,
// and the first failure in the order of the paths is the one thrown. With fillAll
// the files are filled first by it.
void filesWrittenSideBySide(TextFileTest& t, const FillAll& fillAll) {
    // These names stand in for the fixture's members, which a free function cannot call
    // unqualified.
    const auto path = [&](const std::string& name) { return t.path(name); };
    const auto put = [&](const std::string& name, const std::string& bytes) { t.put(name, bytes); };
    const auto get = [&](const std::string& name) { return t.get(name); };
    const fs::path& dir_ = t.dir_;
    const auto writeTextFiles = [&](const std::vector<std::string>& paths,
                                    const std::function<void(size_t, TextFileWriter&)>& write) {
        // An empty function object tests as false and selects the call without a fill step of the
        // caller's own.
        if (fillAll)
            plat::writeTextFiles(paths, write, fillAll);
        else
            plat::writeTextFiles(paths, write);
    };
    // The mask can be read only by setting it, so it is set to a dummy value and put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    constexpr int kFiles = 300;  // more than are open at once
    std::vector<std::string> paths;
    for (int i = 0; i < kFiles; ++i) paths.push_back(path("R" + std::to_string(i) + ".PPU"));
    paths[7] = path("missing/R7.PPU");
    put("R30.PPU", "old\r\n");
    put("R40.PPU", "old\r\n");
    ASSERT_EQ(::chmod(path("R40.PPU").c_str(), 0640), 0);
    put("r50.ppu", "old\r\n");  // another spelling: replaced, not doubled
    // Works from its index alone and changes nothing shared, so several threads may run it at the
    // same time. It does not commit; that is left to writeTextFiles.
    auto fill = [](size_t i, TextFileWriter& out) {
        if (i == 30) throw VbError(kErrOverflow, "Overflow");
        out.writeLong(static_cast<int32_t>(i)).endLine().writeSingle(static_cast<float>(i) / 4).endLine();
    };
    try {
        writeTextFiles(paths, fill);
        // FAIL and the ASSERT macros return from the function, which therefore has to be void.
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), kErrPathNotFound);  // R7's, not R30's
    }
    for (int i = 0; i < kFiles; ++i) {
        if (i == 7) continue;
        const std::string name = i == 50 ? "r50.ppu" : "R" + std::to_string(i) + ".PPU";
        if (i == 30) {
            EXPECT_EQ(get(name), "old\r\n");
            continue;
        }
        std::string want = std::to_string(i) + "\r\n";
        // The second line is a quarter of the index: 8 gives 2, while 2 gives .5 in the form used
        // for a Single. Quarters are exact in a float, so the text can be compared exactly.
        want += (i % 4 == 0 ? std::to_string(i / 4) : vbWriteNumber(i / 4.0, VbNumKind::Single)) + "\r\n";
        EXPECT_EQ(get(name), want) << name;
        // New files get the usual permissions, a replaced file keeps its own.
        struct stat st {};
        ASSERT_EQ(::stat(path(name).c_str(), &st), 0);
        // With a mask of 022 a new file comes out as 0644. R40 was set to 0640 beforehand and must
        // still have that.
        EXPECT_EQ(st.st_mode & 0777, i == 40 ? 0640 : 0666 & ~mask) << name;
    }
    const mode_t after = ::umask(022);
    ::umask(after);
    // The mask belongs to the whole process, so a change left behind would affect files made later
    // by other code.
    EXPECT_EQ(after, mask);
    // Only the files and no temporary ones are left.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
    // Of the 300 paths only R7 has no file. R30 counts because its old contents stay.
    EXPECT_EQ(files, kFiles - 1);
    writeTextFiles({}, fill);  // nothing to write
}

TEST_F(TextFileTest, FilesWrittenSideBySide) { filesWrittenSideBySide(*this, {}); }

// Runs the same checks with the caller's own way of filling. The function gets the number of files
// and a callback for one index, and has to return only when all indexes are done.
TEST_F(TextFileTest, FilesFilledOnSeveralThreadsThenWrittenSideBySide) {
    std::atomic<int> fills{0};
    filesWrittenSideBySide(*this, [&](size_t count, const std::function<void(size_t)>& fill) {
        std::atomic<size_t> next{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < 6; ++t)
            pool.emplace_back([&] {
                // The atomic counter hands out each index once: next++ returns the old value, and
                // a thread stops when it gets count or more.
                for (size_t k; (k = next++) < count;) {
                    // The fill for index 30 throws, yet the count below includes it, so the error
                    // has to be kept inside this callback. An exception leaving a std::thread
                    // function would end the program.
                    fill(k);
                    ++fills;
                }
            });
        // The threads use next, fill and the counter by reference, so they must finish before this
        // function returns.
        for (std::thread& t : pool) t.join();
    });
    EXPECT_EQ(fills.load(), 300);
}

}  // namespace

// Every refusal of the sequential layer reaches the user as its detail: Arabic,
// with the file it concerns, and no file is changed.
TEST_F(TextFileTest, RefusalsAreArabicAndNameTheFile) {
    put("short.PL6", "1\r\n");
    put("text.PL6", "1\r\nabc\r\n");
    put("ro.PL6", "kept\r\n");
    ::chmod(path("ro.PL6").c_str(), 0444);
    fs::create_directory(dir_ / "folder.PL6");
    // One refused operation: run performs it, file is the name the error has to carry, and says is
    // a piece of text its detail must contain.
    struct Case {
        const char* name;
        const char* file;
        int number;
        std::function<void()> run;
        const char* says;
    };
    std::vector<Case> cases = {
        {"missing", "none.PL6", kErrFileNotFound, [&] { TextFileReader in(path("none.PL6")); }, "غير موجود"},
        {"past the end", "short.PL6", kErrInputPastEndOfFile,
         [&] {
             // The file holds a single number, so the first read succeeds and the second one meets
             // the end.
             TextFileReader in(path("short.PL6"));
             in.inputLong();
             in.inputLong();
         },
         "انتهى الملف"},
        {"line past the end", "short.PL6", kErrInputPastEndOfFile,
         [&] {
             TextFileReader in(path("short.PL6"));
             in.lineInput();
             in.lineInput();
         },
         "انتهى الملف"},
        {"not a number", "text.PL6", kErrTypeMismatch,
         [&] {
             TextFileReader in(path("text.PL6"));
             in.inputLong();
             in.inputDouble();
         },
         "\"abc\" ليست عددا"},
        {"not finite", "out.PL6", kErrOverflow,
         [&] { TextFileWriter(path("out.PL6")).writeDouble(std::nan("")); }, "غير منته"},
        {"a folder", "folder.PL6", kErrPathFileAccess, [&] { TextFileWriter out(path("folder.PL6")); }, "مجلد"},
    };
    if (::geteuid() != 0)  // the superuser writes into a read-only file
        cases.push_back(
            {"read only", "ro.PL6", kErrPathFileAccess, [&] { TextFileWriter out(path("ro.PL6")); }, "للقراءة فقط"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = get(c.file);
        try {
            c.run();
            ADD_FAILURE() << "not refused";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), c.number);
            // A first byte of 0x80 or more means the text does not start with an ASCII character.
            // The quoted abc may therefore appear in the message but not open it.
            EXPECT_TRUE(static_cast<unsigned char>(e.detail()[0]) >= 0x80) << e.detail();
            EXPECT_NE(e.detail().find(c.says), std::string::npos) << e.detail();
            // Only the file name is compared, since the temporary folder differs from run to run.
            EXPECT_EQ(fs::path(e.path()).filename(), c.file) << e.path();
        }
        EXPECT_EQ(get(c.file), before);
    }
    ::chmod(path("ro.PL6").c_str(), 0644);
}
