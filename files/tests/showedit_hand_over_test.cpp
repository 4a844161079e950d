// Text hand-over: a new temporary text file of its own for every text, shown
// through the editor's transport or the desktop, and kept after it was shown.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "files/showedit/cls_show_edit.h"
#include "files/tests/fixtures/hand_records.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the editor: it notes each path and keeps the callback without calling it, so a
// test decides when the editor is done. Show returning false means that the editor did not take
// the text, and nothing is noted then.
struct FakeEditor : BasShowEdit::TextEditorTransport {
    bool reachable = true;
    std::vector<std::string> shown;
    std::vector<std::function<void()>> done;
    bool Show(const std::string& path, std::function<void()> d) override {
        if (!reachable) return false;
        shown.push_back(path);
        done.push_back(std::move(d));
        return true;
    }
};

class HandOver : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs at the same time out of each other's folder. A folder
        // left by an earlier run with the same id is removed first.
        dir_ = fs::temp_directory_path() / ("handover_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Copied into a string at once, since setenv may invalidate the pointer. ShowTextEditor is
        // given no temporary folder, so TMPDIR is what leads its files into dir_. An empty old
        // value is treated as unset in TearDown.
        const char* old = std::getenv("TMPDIR");
        oldTmp_ = old ? old : "";
        ::setenv("TMPDIR", dir_.c_str(), 1);
        opened_.clear();
        // Notes the path before it answers, so opened_ also holds texts that the desktop could not
        // show. desktopWorks_ is read at each call, and a test can change it midway.
        BasShowEdit::SetDesktopOpener([this](const std::string& p) {
            opened_.push_back(p);
            return desktopWorks_;
        });
    }
    void TearDown() override {
        BasShowEdit::SetTextEditorTransport(nullptr);
        // The opener holds a pointer to this fixture and must not stay registered after it is
        // gone.
        BasShowEdit::SetDesktopOpener({});
        if (oldTmp_.empty()) ::unsetenv("TMPDIR"); else ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        fs::remove_all(dir_);
    }
    std::vector<fs::path> texts() const {
        std::vector<fs::path> v;
        for (const auto& e : fs::directory_iterator(dir_)) v.push_back(e.path());
        return v;
    }
    fs::path dir_;
    std::string oldTmp_;
    std::vector<std::string> opened_;
    bool desktopWorks_ = true;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

TEST_F(HandOver, EachTextGetsANewPrivateFile) {
    const std::string a = BasShowEdit::WriteTempText("قائمة المشروعات", dir_.string());
    const std::string b = BasShowEdit::WriteTempText("قائمة المشروعات", dir_.string());
    EXPECT_NE(a, b);
    // For process 1234 a name looks like VOR1234-0123456789abcdef.txt: 8 + 16 + 4 = 28 characters.
    // The first character after the head that is no hex digit must be the dot, which fixes the
    // random part at 16 digits.
    const std::string name = fs::path(a).filename().string(), head = "VOR" + std::to_string(::getpid()) + "-";
    ASSERT_EQ(name.size(), head.size() + 16 + 4) << a;
    EXPECT_EQ(name.substr(0, head.size()), head);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", head.size()), head.size() + 16) << a;
    EXPECT_EQ(name.substr(name.size() - 4), ".txt");
    // Windows-1256 bytes and one line end.
    EXPECT_EQ(handrecords::fileBytes(a), "\xDE\xC7\xC6\xE3\xC9 \xC7\xE1\xE3\xD4\xD1\xE6\xDA\xC7\xCA\r\n");
    struct stat st{};
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    // Only the owner may read or write the text; the mask drops the file type bits from st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_THROW(BasShowEdit::WriteTempText("x", (dir_ / "missing").string()), plat::VbError);
}

// Windows-1256 has no byte for a directional override: such a text goes as
// UTF-8 with its byte-order mark, whole; marks that the code page holds keep
// the text in Windows-1256.
TEST_F(HandOver, TextWithAnOverrideGoesAsUtf8) {
    // Some literals are split because a hex escape takes every hex digit that follows: "\x8E12"
    // would be read as one escape. In the last row the two marks have bytes of their own, FE and
    // FD, so no byte-order mark is written.
    const struct {
        std::string text, bytes;
    } cases[] = {
        {"\xE2\x80\x8F\xE2\x80\xAD-1006\xD8\xA3-06\xE2\x80\xAC\xE2\x80\x8F",
         "\xEF\xBB\xBF\xE2\x80\x8F\xE2\x80\xAD-1006\xD8\xA3-06\xE2\x80\xAC\xE2\x80\x8F\r\n"},
        {"\xE2\x80\xAE" "abc\xE2\x80\xAC", "\xEF\xBB\xBF\xE2\x80\xAE" "abc\xE2\x80\xAC\r\n"},
        {"\xE2\x80\x8F\xE2\x80\x8E" "12\xE2\x80\x8F", "\xFE\xFD" "12\xFE\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(handrecords::fileBytes(BasShowEdit::WriteTempText(c.text, dir_.string())), c.bytes);
}

TEST_F(HandOver, EditorShowsTheFileAndItStaysWhenTheEditorIsDone) {
    auto editor = std::make_shared<FakeEditor>();
    BasShowEdit::SetTextEditorTransport(editor);
    ClsShowEdit::ShowTextEditor("/ignored", "one");
    ClsShowEdit::ShowTextEditor("/other", "two");
    ASSERT_EQ(editor->shown.size(), 2u);
    // The file lies in the temporary folder; the path passed as first argument plays no part in
    // it.
    EXPECT_EQ(fs::path(editor->shown[0]).parent_path(), dir_);
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(texts().size(), 2u);
    // An edit saved in place in the editor is kept when the editor is done.
    { std::ofstream(editor->shown[0], std::ios::binary) << "edited\r\n"; }
    editor->done[0]();
    EXPECT_TRUE(fs::exists(editor->shown[0]));
    EXPECT_EQ(handrecords::fileBytes(editor->shown[0]), "edited\r\n");
    editor->done[1]();
    EXPECT_EQ(texts().size(), 2u) << "the hand-over's files stay";
}

TEST_F(HandOver, WithoutTheEditorTheDesktopShowsTheText) {
    auto editor = std::make_shared<FakeEditor>();
    editor->reachable = false;
    BasShowEdit::SetTextEditorTransport(editor);
    // One call tries the editor, is refused and goes on to the desktop, so the text is not lost
    // and no message appears.
    ClsShowEdit::ShowTextEditor("", "text");
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_TRUE(fs::exists(opened_[0]));
    // The unreachable editor is dropped: the next text goes to the desktop at once.
    editor->reachable = true;
    ClsShowEdit::ShowTextEditor("", "again");
    EXPECT_TRUE(editor->shown.empty());
    EXPECT_EQ(opened_.size(), 2u);
    EXPECT_TRUE(ui_.messages().empty());

    // Nothing can show it: the message says where the text is.
    desktopWorks_ = false;
    ClsShowEdit::ShowTextEditor("", "third");
    ASSERT_EQ(ui_.messages().size(), 1u);
    // The message has to name the path, as the file is then the only place where the user can find
    // the text.
    EXPECT_NE(ui_.messages()[0].text.find(opened_.back()), std::string::npos);
}

TEST_F(HandOver, FilesOfEndedProgramsAreRemovedAtTheNextStart) {
    const pid_t child = ::fork();
    // _exit leaves at once, without the exit handlers and buffered output that the child copied
    // from the test program.
    if (child == 0) ::_exit(0);
    // The child must be waited for: until then its id still counts as a process, and its file
    // would not be taken for a leftover.
    int status = 0;
    ::waitpid(child, &status, 0);  // a process id that no longer runs
    const fs::path dead = dir_ / ("VOR" + std::to_string(child) + "-0123456789abcdef.txt");
    const fs::path mine = BasShowEdit::WriteTempText("open", dir_.string());
    // "1x" is not a process id, so the name does not fit the pattern and the file must stay, like
    // the foreign one.
    const fs::path other = dir_ / "VOR1x-0123456789abcdef.txt";
    const fs::path foreign = dir_ / "notes.txt";
    for (const auto& p : {dead, other, foreign}) std::ofstream(p) << "x";
    // Only the file of the ended child goes. The one written by this running process stays, since
    // its text may still be open.
    EXPECT_EQ(BasShowEdit::RemoveStaleTempTexts(dir_.string()), 1);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(foreign));
}
