// Project archive: packing and unpacking by file groups, the compression state in
// ".PO1", stale and damaged archives, hostile entries, and the opening check.
#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "files/archive/project_archive.h"
#include "files/archive/zip_reader.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "testing/arabic_text.h"
#include "testing/file_bytes.h"

namespace fs = std::filesystem;
using namespace kalfiles;

namespace {

using vorna_test::readAll;
using vorna_test::writeAll;

// Lists the archive with the project's own reader. Filename counts from 1, and the set makes
// comparisons independent of the order of entries.
std::set<std::string> entriesOf(const fs::path& archive) {
    cUnzip u;
    u.ZipFile(archive.string());
    EXPECT_EQ(u.Directory(), 0);
    std::set<std::string> names;
    for (int i = 1; i <= u.FileCount(); ++i) names.insert(u.Filename(i));
    return names;
}

// Writes an archive directly with libzip, so that it can hold names and states the packer would
// not produce. ZIP_TRUNCATE drops whatever stood at the path before. A failing ASSERT leaves only
// this helper, not the test that called it.
void makeZip(const fs::path& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
    int err = 0;
    zip_t* za = zip_open(archive.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, data] : entries) {
        // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
        // zip_close: entries must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(za), 0);
}

// Gives each test a project "slab1" in a folder of its own, named by process and test so that
// parallel runs do not meet. Messages and waits go to a scripted interaction, which the tests can
// query or tell to cancel.
class ProjectArchive : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("archive_project_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        // The project sits one level below root_, so an entry "../x" that escaped would land in
        // root_, where a test can see it and TearDown removes it.
        dir_ = root_ / "data";
        fs::create_directories(dir_);
        fs::copy_file(fs::path(VORNA_FIXTURES) / "archive" / "slab1.PO1", dir_ / "slab1.PO1");
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string project() const { return (dir_ / "slab1").string(); }
    // Read from the header on disk at each call, so it shows what was really written. 0 stands for
    // a project that is not packed.
    int32_t state() const { return readMethodHeader((dir_ / "slab1.PO1").string()).compressState; }
    // The content carries the file's own name, which shows up data restored under the wrong name.
    void files(std::initializer_list<const char*> names) {
        for (const char* n : names) writeAll(dir_ / n, std::string("content of ") + n + "\r\n");
    }
    // Names only: a file whose content changed goes unnoticed here, so tests that care compare the
    // bytes with readAll as well.
    std::set<std::string> folderFiles() const {
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(dir_)) s.insert(e.path().filename().string());
        return s;
    }

    fs::path root_, dir_;
    // Declared before guard_, which is built from it; members are destroyed in reverse order, so
    // the guard goes first.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction guard_{ui_};
};

}  // namespace

// A number may follow the project name in some patterns: "slab112.PD3" is slab1 with number 12 and
// "slab13R.S_X" is slab1 with number 3. "slab1A.PD3" and "slab1xR.S_X" have a letter there and
// stay out, and so does "slab12.PL3", because .PL3 files take no number.
TEST_F(ProjectArchive, PatternsTakeOnlyThisProjectsNumberedFiles) {
    files({"slab1.PL3", "slab1.PC3", "slab1A.PD3", "slab1A.PO1", "slab112.PD3", "slab1.PD3",
           "slab12.PL3", "slab13R.S_X", "slab1xR.S_X"});
    // The result tells of a cancel, not of success: false also comes back when there was nothing
    // to pack or the archive was damaged, so the tests check the files and the state too.
    EXPECT_FALSE(ClsCompression().CompressProject(project(), 2, ""));
    EXPECT_EQ(entriesOf(dir_ / "slab1.zip"),
              (std::set<std::string>{"slab1.PL3", "slab1.PC3", "slab112.PD3", "slab1.PD3", "slab13R.S_X"}));
    EXPECT_EQ(state(), 2);
    // Packing keeps every file and writes the state as the 17th line.
    EXPECT_TRUE(fs::exists(dir_ / "slab1.PL3"));
    EXPECT_EQ(readAll(dir_ / "slab1.PO1"),
              "Version 9\r\n1\r\n1\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
}

// Flag -1 has all bits set and so selects all groups, and the header keeps it as -1. The .BAU,
// .AUF and .PO2 files belong to no packed group and must not turn up in the archive.
TEST_F(ProjectArchive, RoundTripOfAllGroups) {
    const char* packed[] = {"slab1.PL6", "slab1.PC1", "slab1.LDH", "slab1.PL3", "slab12.PD3",
                            "slab1.PH1", "slab1.PH9", "slab1.H10", "slab10.U_X", "slab1.DZZ"};
    for (const char* n : packed) writeAll(dir_ / n, std::string("bytes of ") + n + std::string(3000, 'x'));
    files({"slab1.BAU", "slab1.AUF", "slab1.PO2"});
    EXPECT_FALSE(ClsCompression().CompressProject(project(), -1, ""));
    std::set<std::string> expected(std::begin(packed), std::end(packed));
    EXPECT_EQ(entriesOf(dir_ / "slab1.zip"), expected);
    EXPECT_EQ(state(), -1);

    // Extraction keeps files that exist, so they have to go first or the comparison below would
    // only see the files written above.
    for (const char* n : packed) fs::remove(dir_ / n);
    EXPECT_FALSE(ClsCompression().ExtractProject(project()));
    for (const char* n : packed)
        EXPECT_EQ(readAll(dir_ / n), std::string("bytes of ") + n + std::string(3000, 'x')) << n;
    // A complete unpacking removes the archive and resets the state together; the header must not
    // claim a packed project without its archive.
    EXPECT_FALSE(fs::exists(dir_ / "slab1.zip"));
    EXPECT_EQ(state(), 0);
    EXPECT_TRUE(ui_.messages().empty());
}

// Ways to end without an archive and without touching the header: flag 0, a project held back by
// the third argument, a group without files, and a project that has no header.
TEST_F(ProjectArchive, NothingToDo) {
    files({"slab1.PL6"});
    const std::string header = readAll(dir_ / "slab1.PO1");
    ClsCompression c;
    EXPECT_FALSE(c.CompressProject(project(), 0, ""));
    // The third argument names this project's own header in another case. That alone stops the
    // packing, as flag 1 would otherwise take slab1.PL6.
    EXPECT_FALSE(c.CompressProject(project(), 1, (dir_ / "SLAB1.po1").string()));
    EXPECT_FALSE(c.CompressProject(project(), 4, ""));  // no final results exist
    EXPECT_FALSE(c.CompressProject((dir_ / "none").string(), 1, ""));
    EXPECT_FALSE(fs::exists(dir_ / "slab1.zip"));
    EXPECT_EQ(readAll(dir_ / "slab1.PO1"), header);
}

// Unpacking a project that is neither packed nor has an archive (as after the
// project browser) leaves its header and folder alone and says nothing.
TEST_F(ProjectArchive, UnpackingAnUnpackedProjectChangesNothing) {
    files({"slab1.PL6"});
    const std::string header = readAll(dir_ / "slab1.PO1");
    // Taken after files() has run, so the comparison covers the whole folder, including any
    // archive or temporary file that extraction might leave.
    const auto before = folderFiles();
    EXPECT_FALSE(ClsCompression().ExtractProject(project()));
    EXPECT_EQ(readAll(dir_ / "slab1.PO1"), header);
    EXPECT_EQ(folderFiles(), before);
    EXPECT_TRUE(ui_.messages().empty());
}

// The header says not packed while an archive lies beside it. Its content then counts for nothing:
// it is neither unpacked first nor merged, so slab1.PV1 disappears with it.
TEST_F(ProjectArchive, StaleArchiveIsReplaced) {
    files({"slab1.PL6"});
    makeZip(dir_ / "slab1.zip", {{"slab1.PV1", "stale"}, {"slab1.PL6", "stale"}});
    EXPECT_FALSE(ClsCompression().CompressProject(project(), 1, ""));
    EXPECT_EQ(entriesOf(dir_ / "slab1.zip"), std::set<std::string>{"slab1.PL6"});
    // Removed so that the next check reads the archived copy; it must be the fresh content and not
    // "stale".
    fs::remove(dir_ / "slab1.PL6");
    ClsCompression().ExtractProject(project());
    EXPECT_EQ(readAll(dir_ / "slab1.PL6"), "content of slab1.PL6\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "slab1.PV1"));
}

// Flag 1 does not cover slab1.PL3. If the old archive were simply replaced, the only copy of that
// file would be lost, so the packed state 2 is undone before the new archive is written.
TEST_F(ProjectArchive, RepackingWithAnotherFlagUnpacksFirst) {
    files({"slab1.PL6", "slab1.PL3"});
    ClsCompression c;
    c.CompressProject(project(), 2, "");
    fs::remove(dir_ / "slab1.PL3");  // lives only in the archive now
    EXPECT_FALSE(c.CompressProject(project(), 1, ""));
    EXPECT_EQ(entriesOf(dir_ / "slab1.zip"), std::set<std::string>{"slab1.PL6"});
    EXPECT_TRUE(fs::exists(dir_ / "slab1.PL3"));
    EXPECT_EQ(state(), 1);
}

// A file in the folder wins over its packed copy, so work done after packing survives. The kept
// file does not count as a failure: the state still returns to 0.
TEST_F(ProjectArchive, ExistingFilesAreNotOverwritten) {
    files({"slab1.PL6"});
    ClsCompression().CompressProject(project(), 1, "");
    writeAll(dir_ / "slab1.PL6", "edited after packing");
    ClsCompression().ExtractProject(project());
    EXPECT_EQ(readAll(dir_ / "slab1.PL6"), "edited after packing");
    EXPECT_EQ(state(), 0);
}

// One entry with a path in its name rejects the whole archive. The plain slab1.PL6 stands first in
// each archive and must not appear either, so the names have to be checked before anything is
// written. Archive and state stay as they were.
TEST_F(ProjectArchive, HostileEntriesExtractNothing) {
    // The fixture's header ends before the state; this adds it as 17th line with value 1, as if
    // the project had been packed with flag 1.
    writeAll(dir_ / "slab1.PO1", readAll(dir_ / "slab1.PO1") + "1\r\n");
    const std::vector<std::vector<std::pair<std::string, std::string>>> archives = {
        {{"slab1.PL6", "ok"}, {"../x", "evil"}},
        {{"slab1.PL6", "ok"}, {"/tmp/archive_test_evil_x", "evil"}},
        {{"slab1.PL6", "ok"}, {"a/b", "evil"}},
        {{"slab1.PL6", "ok"}, {"..\\x", "evil"}},
    };
    for (const auto& entries : archives) {
        makeZip(dir_ / "slab1.zip", entries);
        // Taken after makeZip, so the archive itself belongs to the expected files.
        const auto before = folderFiles();
        ui_.clear();
        EXPECT_FALSE(ClsCompression().ExtractProject(project()));
        EXPECT_EQ(folderFiles(), before) << entries[1].first;
        EXPECT_FALSE(fs::exists(root_ / "x"));
        EXPECT_FALSE(fs::exists("/tmp/archive_test_evil_x"));
        EXPECT_FALSE(fs::exists(dir_ / "a"));
        EXPECT_TRUE(fs::exists(dir_ / "slab1.zip"));
        EXPECT_EQ(state(), 1);
        ASSERT_EQ(ui_.messages().size(), 1u) << entries[1].first;
        // Arabic, naming the archive and the entry that is no plain file name.
        const std::string& text = ui_.messages().back().text;
        EXPECT_FALSE(vorna_test::holdsLatinSentence(text)) << text;
        EXPECT_NE(text.find("slab1.zip"), std::string::npos) << text;
        EXPECT_NE(text.find("ليست أسماء ملفات بسيطة"), std::string::npos) << text;
        // The message shows entry names without a leading slash and with forward slashes:
        // "/tmp/archive_test_evil_x" appears as "tmp/archive_test_evil_x" and "..\x" as "../x".
        std::string shown = entries[1].first;
        if (shown.front() == '/') shown = shown.substr(1);
        for (char& c : shown)
            if (c == '\\') c = '/';
        EXPECT_NE(text.find(shown), std::string::npos) << text;
        EXPECT_EQ(text.find("slab1.PL6"), std::string::npos) << "a plain entry is named: " << text;
    }
}

// Three kinds of damage: an archive cut in half, changed bytes inside an entry, and a file that is
// no zip at all. Each must give exactly one message and leave folder, archive and header as they
// were, so that the user can still restore the archive from elsewhere.
TEST_F(ProjectArchive, DamagedArchiveChangesNothing) {
    files({"slab1.PL6", "slab1.PC1"});
    writeAll(dir_ / "slab1.PL8", std::string(20000, 'm'));
    ClsCompression().CompressProject(project(), 1, "");
    const std::string good = readAll(dir_ / "slab1.zip");
    for (const char* n : {"slab1.PL6", "slab1.PC1", "slab1.PL8"}) fs::remove(dir_ / n);
    const std::string header = readAll(dir_ / "slab1.PO1");

    // A zip keeps its central directory at the end, so the first half has lost it.
    std::string cut = good.substr(0, good.size() / 2);
    std::string flipped = good;
    // The first hit is the name in the local header, because the central directory repeats the
    // names only after the entries. The bytes from 40 on lie behind the 9 characters of the name;
    // XOR with a value other than 0 changes each of them.
    const size_t at = good.find("slab1.PL8");  // local header of the large entry
    ASSERT_NE(at, std::string::npos);
    for (size_t i = at + 40; i < at + 60; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    for (const std::string& bad : {cut, flipped, std::string("not a zip archive")}) {
        writeAll(dir_ / "slab1.zip", bad);
        const auto before = folderFiles();
        ui_.clear();
        EXPECT_FALSE(ClsCompression().ExtractProject(project()));
        EXPECT_EQ(folderFiles(), before);
        EXPECT_EQ(readAll(dir_ / "slab1.zip"), bad);
        EXPECT_EQ(readAll(dir_ / "slab1.PO1"), header);
        ASSERT_EQ(ui_.messages().size(), 1u);
        const auto& m = ui_.messages().back();
        EXPECT_FALSE(vorna_test::holdsLatinSentence(m.text)) << m.text;
        EXPECT_FALSE(vorna_test::holdsLatinSentence(m.title)) << m.title;
        EXPECT_NE(m.text.find("slab1.zip"), std::string::npos) << m.text;
    }
}

// State 4 without an archive: there is nothing left to unpack, and a state that stayed would make
// each later opening try again.
TEST_F(ProjectArchive, MissingArchiveClearsTheState) {
    writeAll(dir_ / "slab1.PO1", readAll(dir_ / "slab1.PO1") + "4\r\n");
    EXPECT_FALSE(ClsCompression().ExtractProject(project()));
    EXPECT_EQ(state(), 0);
}

TEST_F(ProjectArchive, CancelLeavesEverythingAsItWas) {
    files({"slab1.PL6", "slab1.PL3"});
    ClsCompression().CompressProject(project(), 1, "");
    const std::string archive = readAll(dir_ / "slab1.zip");
    const std::string header = readAll(dir_ / "slab1.PO1");
    fs::remove(dir_ / "slab1.PL6");

    ui_.cancelWaitAfter(0);
    EXPECT_TRUE(ClsCompression().ExtractProject(project()));
    EXPECT_EQ(readAll(dir_ / "slab1.zip"), archive);
    EXPECT_EQ(readAll(dir_ / "slab1.PO1"), header);
    EXPECT_FALSE(fs::exists(dir_ / "slab1.PL6"));

    // Repacking whose unpacking is cancelled keeps the archive it could not unpack.
    const auto before = folderFiles();
    // Flag 3 differs from the stored 1, so the archive has to be unpacked first. That step is
    // cancelled, yet the result is false: a caller cannot learn of this cancel from the return
    // value.
    EXPECT_FALSE(ClsCompression().CompressProject(project(), 3, ""));
    EXPECT_EQ(folderFiles(), before);
    EXPECT_EQ(readAll(dir_ / "slab1.zip"), archive);
    EXPECT_EQ(readAll(dir_ / "slab1.PO1"), header);
}

// The state is 0, so the old archive is due to be replaced, but it must survive until the new one
// is complete. After the cancel it still lists slab1.PL6 alone, without slab1.PL3.
TEST_F(ProjectArchive, CancelledPackingChangesNothing) {
    files({"slab1.PL6", "slab1.PL3"});
    makeZip(dir_ / "slab1.zip", {{"slab1.PL6", "stale"}});
    const std::string header = readAll(dir_ / "slab1.PO1");
    const auto before = folderFiles();
    ui_.cancelWaitAfter(0);
    EXPECT_TRUE(ClsCompression().CompressProject(project(), 3, ""));
    EXPECT_EQ(folderFiles(), before);
    EXPECT_EQ(readAll(dir_ / "slab1.PO1"), header);
    EXPECT_EQ(entriesOf(dir_ / "slab1.zip"), std::set<std::string>{"slab1.PL6"});
}

// State 2 asks for unpacking before flag 1 can be packed. As that fails, packing stops too:
// overwriting would destroy files that may exist only in this archive. The user sees one message,
// not one for each step.
TEST_F(ProjectArchive, RepackingKeepsAnArchiveThatCannotBeUnpacked) {
    files({"slab1.PL6"});
    writeAll(dir_ / "slab1.PO1", readAll(dir_ / "slab1.PO1") + "2\r\n");
    writeAll(dir_ / "slab1.zip", "damaged");
    ui_.clear();
    EXPECT_FALSE(ClsCompression().CompressProject(project(), 1, ""));
    EXPECT_EQ(readAll(dir_ / "slab1.zip"), "damaged");
    EXPECT_EQ(state(), 2);
    EXPECT_EQ(ui_.messages().size(), 1u);
}

// False lets the opening go on, true stops it. A packed project is unpacked on the way.
// "system.PO2" passes although no such file exists here, whereas a missing ".PO1" stops the
// opening.
TEST_F(ProjectArchive, OpeningCheck) {
    EXPECT_FALSE(CheckProjectFile((dir_ / "system.PO2").string()));
    files({"slab1.PL6"});
    // Not packed: nothing happens.
    EXPECT_FALSE(CheckProjectFile((dir_ / "slab1.PO1").string()));
    EXPECT_FALSE(fs::exists(dir_ / "slab1.zip"));

    // Flag 5 joins the groups 1 and 4; slab1.PL6 comes in through group 1.
    ClsCompression().CompressProject(project(), 5, "");
    fs::remove(dir_ / "slab1.PL6");
    EXPECT_FALSE(CheckProjectFile((dir_ / "slab1.PO1").string()));
    EXPECT_TRUE(fs::exists(dir_ / "slab1.PL6"));
    EXPECT_FALSE(fs::exists(dir_ / "slab1.zip"));
    EXPECT_EQ(state(), 0);
    EXPECT_FALSE(CheckProjectFile((dir_ / "slab1.PO1").string()));

    // Missing header, and an older header whose conversion the user declines.
    ui_.clear();
    EXPECT_TRUE(CheckProjectFile((dir_ / "none.PO1").string()));
    fs::copy_file(fs::path(VORNA_FIXTURES) / "archive" / "old.PO1", dir_ / "old.PO1");
    // Answers the conversion question in advance. Declining must leave the old header byte for
    // byte as it was.
    ui_.expect(plat::vbCancel);
    EXPECT_TRUE(CheckProjectFile((dir_ / "old.PO1").string()));
    EXPECT_EQ(readAll(dir_ / "old.PO1"), readAll(fs::path(VORNA_FIXTURES) / "archive" / "old.PO1"));
}
