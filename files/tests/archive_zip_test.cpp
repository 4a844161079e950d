// Zip archive writer and reader: options, listing, stored and deflated entries,
// selection, existing files and damaged archives.
#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/archive/zip_reader.h"
#include "files/archive/zip_writer.h"
#include "platform/core/vb_error.h"
#include "testing/file_bytes.h"

namespace fs = std::filesystem;
using namespace kalfiles;

namespace {

using vorna_test::readAll;
using vorna_test::writeAll;

// One entry to be written; stored keeps the bytes uncompressed, otherwise they are deflated. The
// reader has to handle both.
struct Entry {
    std::string name, data;
    bool stored;
};

// Builds test archives with libzip alone, so the reader is tested without the project's writer and
// with names that writer might not produce.
void makeZip(const fs::path& archive, const std::vector<Entry>& entries) {
    int err = 0;
    zip_t* za = zip_open(archive.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& e : entries) {
        // libzip does not copy the data: entries must outlive zip_close, which does the writing.
        zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        const zip_int64_t i = zip_file_add(za, e.name.c_str(), src, 0);
        ASSERT_GE(i, 0);
        // The method is set through the index returned by zip_file_add, hence the check that it is
        // not negative before the cast.
        zip_set_file_compression(za, static_cast<zip_uint64_t>(i), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// A folder for each test and process. "out" starts empty, so the tests can judge an extraction by
// what lies in it afterwards.
class ZipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("archive_zip_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "out");
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

// The numbered option fields need not match the accessors: fields 36 and 64 hold 1 while
// StoreDirectories and StoreFolderNames are false, and RecurseSubDirs(true) shows as 2 in field
// 116. Changing one side alone would break this mapping.
TEST(ZipWriterOptions, FieldsAndDefaults) {
    cZip z;
    EXPECT_FALSE(z.StoreDirectories());
    EXPECT_EQ(z.OptionField(36), 1);
    EXPECT_FALSE(z.StoreFolderNames());
    EXPECT_EQ(z.OptionField(64), 1);
    EXPECT_EQ(z.MessageLevel(), 2);
    z.RecurseSubDirs(true);
    EXPECT_TRUE(z.RecurseSubDirs());
    EXPECT_EQ(z.OptionField(116), 2);
    z.MessageLevel(0);
    // A level of 5 is not accepted and raises no error; the 0 set just before stays.
    z.MessageLevel(5);
    EXPECT_EQ(z.MessageLevel(), 0);
    EXPECT_EQ(z.OptionField(48), 1);
    EXPECT_EQ(z.FileSpecCount(), 0);
    z.AddFileSpec("a");
    // Specifications count from 1, so with a single one both 0 and 2 are out of range.
    EXPECT_EQ(z.FileSpec(1), "a");
    EXPECT_THROW(z.FileSpec(2), plat::VbError);
    EXPECT_THROW(z.FileSpec(0), plat::VbError);
}

// The pattern "p.PH*" finds p.PH1 and p.ph2, which with p.PL6 makes three entries and three
// progress calls. The specification that matches nothing does not spoil the success.
TEST_F(ZipFiles, WriterAddsPatternsAsBareNamesDeflatedAndUpdates) {
    writeAll(dir_ / "p.PH1", std::string(5000, 'a'));
    writeAll(dir_ / "p.ph2", "two");
    writeAll(dir_ / "p.PL6", "net");
    cZip z;
    z.ZipFile = (dir_ / "p.zip").string();
    z.AddFileSpec((dir_ / "p.PH*").string());
    z.AddFileSpec((dir_ / "P.pl6").string());  // found without regard to case
    z.AddFileSpec((dir_ / "missing.X").string());
    int progress = 0;
    z.OnProgress = [&](int32_t, const std::string&) { ++progress; };
    z.Zip();
    ASSERT_TRUE(z.Success());
    EXPECT_EQ(progress, 3);

    cUnzip u;
    u.ZipFile((dir_ / "p.zip").string());
    ASSERT_EQ(u.Directory(), 0);
    ASSERT_EQ(u.FileCount(), 3);
    EXPECT_EQ(u.Filename(1), "p.PH1");
    EXPECT_EQ(u.FileDirectory(1), "");
    EXPECT_EQ(u.Entry(1).FileCompressionMethod, "Defl:N");
    // FileSize gives the packed size: 5000 equal letters deflate to far fewer bytes.
    EXPECT_LT(u.FileSize(1), 5000);

    // An existing archive is updated: same names replaced, others kept.
    writeAll(dir_ / "p.PL6", "net 2");
    cZip again;
    again.ZipFile = (dir_ / "p.zip").string();
    again.AddFileSpec((dir_ / "p.PL6").string());
    again.Zip();
    EXPECT_TRUE(again.Success());
    // Setting ZipFile again empties the listing. Without it Directory would append to the three
    // entries already there.
    u.ZipFile((dir_ / "p.zip").string());
    u.Directory();
    EXPECT_EQ(u.FileCount(), 3);

    cZip none;
    none.ZipFile = (dir_ / "q.zip").string();
    // No specification at all has a result code of its own, apart from success.
    none.Zip();
    EXPECT_EQ(none.LastResult(), ZipNothingToDo);
    cZip cancelled;
    cancelled.ZipFile = (dir_ / "c.zip").string();
    cancelled.AddFileSpec((dir_ / "p.PL6").string());
    // Setting the flag stops the run before an archive appears, so a cancelled new archive leaves
    // no partial file behind.
    cancelled.OnCancel = [](const std::string&, bool& b) { b = true; };
    cancelled.Zip();
    EXPECT_EQ(cancelled.LastResult(), ZipAborted);
    EXPECT_FALSE(fs::exists(dir_ / "c.zip"));
}

// Of three entries two are listed, as "dir/" is only a folder. Folders are shown with backslashes
// and a leading slash is dropped; EntryPath turns folder and name back into the form with forward
// slashes.
TEST_F(ZipFiles, ListingSplitsFoldersAndSkipsFolderEntries) {
    makeZip(dir_ / "l.zip", {{"dir/sub/file.PL6", "x", false}, {"dir/", "", true}, {"/top.PL8", "y", true}});
    cUnzip u;
    u.ZipFile((dir_ / "l.zip").string());
    ASSERT_EQ(u.Directory(), 0);
    ASSERT_EQ(u.FileCount(), 2);
    EXPECT_EQ(u.Filename(1), "file.PL6");
    EXPECT_EQ(u.FileDirectory(1), "dir\\sub");
    EXPECT_EQ(u.Filename(2), "top.PL8");
    EXPECT_EQ(u.FileDirectory(2), "");
    EXPECT_EQ(cUnzip::EntryPath("dir\\sub", "file.PL6"), "dir/sub/file.PL6");
    // Directory adds to the listing, so a second call gives 2 + 2 entries. Naming the archive
    // again clears it, even when the path is the same.
    u.Directory();
    EXPECT_EQ(u.FileCount(), 4);  // listed twice
    u.ZipFile((dir_ / "l.zip").string());
    EXPECT_EQ(u.FileCount(), 0);
    EXPECT_THROW(u.Filename(1), plat::VbError);

    cUnzip empty;
    // Unzip returns true for a failure. Without an archive name there is nothing to do, which
    // counts as no failure.
    EXPECT_FALSE(empty.Unzip());
    cUnzip missing;
    missing.ZipFile((dir_ / "none.zip").string());
    EXPECT_EQ(missing.Directory(), UnzipNotFound);
}

// One stored and two deflated entries. The selection belongs to the listing, so Directory has to
// run before FileSelected can refer to entry 3.
TEST_F(ZipFiles, ExtractsStoredAndDeflatedEntriesBySelection) {
    makeZip(dir_ / "e.zip", {{"a.PL6", std::string(4000, 's'), true},
                             {"b.PL8", std::string(4000, 'd'), false},
                             {"c.PC1", "third", false}});
    cUnzip u;
    u.ZipFile((dir_ / "e.zip").string());
    u.Directory();
    u.UnzipFolder = (dir_ / "out").string();
    u.FileSelected(3, false);
    EXPECT_FALSE(u.Unzip());
    EXPECT_EQ(u.IncludeNames(), (std::vector<std::string>{"a.PL6", "b.PL8"}));
    EXPECT_EQ(readAll(dir_ / "out" / "a.PL6"), std::string(4000, 's'));
    EXPECT_EQ(readAll(dir_ / "out" / "b.PL8"), std::string(4000, 'd'));
    EXPECT_FALSE(fs::exists(dir_ / "out" / "c.PC1"));

    // All selected: no include names, the whole archive; existing files kept
    // unless the prompt answers yes.
    writeAll(dir_ / "out" / "a.PL6", "mine");
    fs::remove(dir_ / "out" / "b.PL8");
    // Differs from the entry "b.PL8" only in case and counts as the same file. After the prompt's
    // yes its content is replaced under the name it has on disk.
    writeAll(dir_ / "out" / "B.pl8", "mine too");
    u.FileSelected(3, true);
    // The prompt receives the name from the archive. For a.PL6 the answer is left as it came, and
    // that keeps the file.
    u.OnOverwritePrompt = [](const std::string& name, int32_t& answer) {
        if (name == "b.PL8") answer = ReplaceYes;
    };
    EXPECT_FALSE(u.Unzip());
    EXPECT_TRUE(u.IncludeNames().empty());
    EXPECT_EQ(readAll(dir_ / "out" / "a.PL6"), "mine");
    EXPECT_EQ(readAll(dir_ / "out" / "B.pl8"), std::string(4000, 'd'));
    EXPECT_EQ(readAll(dir_ / "out" / "c.PC1"), "third");
    int files = 0;
    for (auto& e : fs::directory_iterator(dir_ / "out")) files += e.is_regular_file();
    // a.PL6, B.pl8 and c.PC1. A separate b.PL8 beside B.pl8 would make it 4.
    EXPECT_EQ(files, 3);  // no temporary files left
}

// A single bad name refuses the archive before ok.PL6, which stands first, is written. "C:evil" is
// refused as well, although a colon is an ordinary character in many file systems. Unzip is called
// without Directory here and reads the listing itself.
TEST_F(ZipFiles, UnsafeOrDamagedArchivesExtractNothing) {
    struct Case {
        std::vector<Entry> entries;
        int32_t result;
    };
    const Case cases[] = {
        {{{"ok.PL6", "ok", false}, {"../evil", "x", false}}, UnzipUnsafeEntry},
        {{{"ok.PL6", "ok", false}, {"sub/evil", "x", false}}, UnzipUnsafeEntry},
        {{{"ok.PL6", "ok", false}, {"/abs_evil", "x", false}}, UnzipUnsafeEntry},
        {{{"ok.PL6", "ok", false}, {"C:evil", "x", false}}, UnzipUnsafeEntry},
    };
    for (const Case& c : cases) {
        makeZip(dir_ / "h.zip", c.entries);
        cUnzip u;
        u.ZipFile((dir_ / "h.zip").string());
        u.UnzipFolder = (dir_ / "out").string();
        EXPECT_TRUE(u.Unzip());
        EXPECT_EQ(u.LastResult(), c.result) << c.entries[1].name;
        EXPECT_TRUE(fs::is_empty(dir_ / "out"));
        EXPECT_FALSE(fs::exists(dir_ / "evil"));
        EXPECT_FALSE(fs::exists("/abs_evil"));
    }
    // Begins with the signature of a zip entry, but no valid entry or directory follows.
    writeAll(dir_ / "d.zip", "PK\x03\x04 damaged");
    cUnzip d;
    d.ZipFile((dir_ / "d.zip").string());
    EXPECT_EQ(d.Directory(), UnzipFormatError);
    d.UnzipFolder = (dir_ / "out").string();
    EXPECT_TRUE(d.Unzip());
    EXPECT_EQ(d.LastResult(), UnzipFormatError);
    EXPECT_TRUE(fs::is_empty(dir_ / "out"));
}

namespace {

// An encrypted archive round trip: the writer asks the password and its
// confirmation, the reader asks it once; a wrong or missing password extracts nothing.
TEST_F(ZipFiles, EncryptedArchiveAsksThePasswordOnBothSides) {
    writeAll(dir_ / "A.PL6", "net data");
    const fs::path archive = dir_ / "A.ZIP";
    cZip z;
    z.ZipFile = archive.string();
    z.Encrypt(true);
    z.AddFileSpec((dir_ / "A.PL6").string());
    std::vector<bool> confirms;
    std::string answer = "secret";
    // Called twice by one Zip, first for the password and then for its confirmation. The limit
    // must exceed 6, the length of "secret".
    z.OnPasswordRequest = [&](std::string& pw, int32_t maxLength, bool confirm, bool& cancel) {
        EXPECT_GT(maxLength, 6);
        confirms.push_back(confirm);
        pw = answer;
        cancel = false;
    };
    z.Zip();
    ASSERT_TRUE(z.Success()) << z.LastResult();
    EXPECT_EQ(confirms, (std::vector<bool>{false, true}));

    cUnzip u;
    u.ZipFile(archive.string());
    ASSERT_EQ(u.Directory(), UnzipOk);
    ASSERT_EQ(u.FileCount(), 1);
    EXPECT_TRUE(u.Entry(1).FileEncrypted);
    u.UnzipFolder = (dir_ / "out").string();
    int asked = 0;
    std::string given = "wrong";
    // Captures given by reference, so changing the variable changes the answer of the next run.
    // Each Unzip asks once: the wrong try and the right one make 2.
    u.OnPasswordRequest = [&](std::string& pw, bool& cancel) {
        ++asked;
        pw = given;
        cancel = false;
    };
    EXPECT_TRUE(u.Unzip()) << "a wrong password fails";
    EXPECT_FALSE(fs::exists(dir_ / "out" / "A.PL6"));
    given = "secret";
    EXPECT_FALSE(u.Unzip()) << u.LastResult();
    EXPECT_EQ(readAll(dir_ / "out" / "A.PL6"), "net data");
    EXPECT_EQ(asked, 2);

    // A confirmation that differs, or no password: nothing is written.
    fs::remove(archive);
    std::vector<std::string> answers{"one", "two"};
    size_t k = 0;
    // The cancel flag stays untouched, so the abort comes from "one" and "two" being different. A
    // third question would make at() throw.
    z.OnPasswordRequest = [&](std::string& pw, int32_t, bool, bool&) { pw = answers.at(k++); };
    z.Zip();
    EXPECT_EQ(z.LastResult(), ZipAborted);
    EXPECT_FALSE(fs::exists(archive));
}

// The limit applies to the number of specifications and not of files: the same file named 1022
// times passes. The next AddFileSpec is still accepted, and only Zip throws.
TEST_F(ZipFiles, MoreThan1022SpecificationsAreRefusedAndTheVersionIsKnown) {
    writeAll(dir_ / "A.PL6", "x");
    cZip z;
    z.ZipFile = (dir_ / "A.ZIP").string();
    for (int i = 0; i < cZip::kMaxFileSpecs; ++i) z.AddFileSpec((dir_ / "A.PL6").string());
    z.Zip();
    EXPECT_TRUE(z.Success()) << "1022 specifications pass";
    z.AddFileSpec((dir_ / "A.PL6").string());
    EXPECT_THROW(z.Zip(), plat::VbError);
    // Starting values of -1 show whether GetVersion filled them in.
    int32_t major = -1, minor = -1, revision = -1;
    double date = 0;
    std::string extra;
    cUnzip::GetVersion(major, minor, revision, date, extra);
    EXPECT_GE(major, 1);
    EXPECT_GE(minor, 0);
}

}  // namespace
