// What "vornasolverqe9 --calculate-all" writes to standard error, run as a
// child process on a project named by a relative path as a user types it:
// each line of a message on a line of its own, the answer a question took in
// its button's Arabic text, the reason of a refusal without a file it does not
// concern, and the folder where the originals of a converted project are kept.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/old_project.h"
#include "examples/generator/example_projects.h"
#include "files/codecs/method_files.h"
#include "files/codecs/support_files.h"
#include "files/tests/fixtures/hand_records.h"

namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

class BatchMessages : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(VORNA_TEST_CONFIG) / ("solver_batch_messages_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "project");
        fs::create_directories(root_ / "settings");
        dir_ = fs::canonical(root_ / "project");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The run in the project's folder on the project's bare name; its exit code.
    int calculateAll(const std::string& project) {
        const fs::path err = root_ / "stderr.txt";
        const std::string command = "cd '" + dir_.string() + "' && ASAN_OPTIONS=detect_leaks=0 VORNA_SETTINGS_DIR='" +
                                    (root_ / "settings").string() + "' timeout 600 '" VORNA_SOLVER_EXE
                                    "' --calculate-all " + project + " > /dev/null 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        err_ = readBytes(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root_, dir_;
    std::string err_;
};

// A refusal of several lines (the slab floor without supports, left free to
// move): no carriage return, the cause on the first line, the rest indented.
TEST_F(BatchMessages, EachLineOfAMessageIsALineOfItsOwn) {
    examples::writeSlabFloor(dir_, "FLOOR", 12, 8, 0.5);
    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader((dir_ / "FLOOR.PO1").string());
    header.flags[kalfiles::FlagSupportsBoundaryConditions] = 2;
    kalfiles::writeMethodHeader((dir_ / "FLOOR.PO1").string(), header);
    fs::remove(dir_ / "FLOOR.P31");
    ASSERT_EQ(calculateAll("FLOOR.PO1"), 1) << err_;
    EXPECT_EQ(err_.find('\r'), std::string::npos) << err_;
    const std::vector<std::string> l = lines(err_);
    size_t cause = l.size();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].find("نظام المعادلات الخطية منفرد ولا يمكن حله!") != std::string::npos) cause = i;
    ASSERT_LT(cause + 1, l.size()) << err_;
    // The cause ends its line; the slab and its free motion follow on the next.
    EXPECT_EQ(l[cause].substr(l[cause].size() - std::string("حله!").size()), "حله!") << l[cause];
    EXPECT_EQ(l[cause + 1].rfind("  مصفوفة البلاطة 'FLOOR'", 0), 0u) << l[cause + 1];
    EXPECT_NE(l[cause + 1].find("كجسم صلب"), std::string::npos) << l[cause + 1];
    EXPECT_EQ(l.back().rfind("vornasolverqe9: فشلت الخطوة 15", 0), 0u) << l.back();
}

// The old slab floor of the conversion fixtures, converted on opening after a
// question that the batch run answers with its default: the answer in Arabic,
// the folder of the originals named in full although the path named none.
TEST_F(BatchMessages, AQuestionsAnswerIsItsButtonsArabicTextAndTheFolderIsNamed) {
    vorna_test::writeOldSlabFloor(dir_);

    ASSERT_EQ(calculateAll("OLD.po1"), 0) << err_;
    EXPECT_EQ(err_.find('\r'), std::string::npos) << err_;
    EXPECT_NE(err_.find("هل تريد استكمال تحميل المشروع؟ [موافق]"), std::string::npos) << err_;
    for (const char* english : {"[OK]", "[Yes]", "[No]", "[Cancel]"})
        EXPECT_EQ(err_.find(english), std::string::npos) << english << "\n" << err_;
    EXPECT_NE(err_.find("في المجلد '" + dir_.string() + "/'"), std::string::npos) << err_;
    EXPECT_EQ(err_.find("في المجلد ''"), std::string::npos) << err_;
}

// A rigid slab (method 7) with a support: the reason alone, naming the slab and
// its files, not the result file read last.
TEST_F(BatchMessages, ARefusalForWhatTheDataAskSaysItsReasonOnly) {
    examples::writeLayeredRaft(dir_, "R", 12, 8, 1.0, 7);
    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader((dir_ / "R.PO1").string());
    header.flags[kalfiles::FlagSupportsBoundaryConditions] = 1;
    kalfiles::writeMethodHeader((dir_ / "R.PO1").string(), header);
    kalfiles::SupportFileData s;
    kalfiles::SupportRecord support;
    support.node = 1;
    support.columnType = 1;
    support.w = "0";
    support.thetaX = support.thetaY = "F";
    s.supports = {support};
    s.columnTypes = {{0.3f, 0.3f}};
    kalfiles::writeSupports((dir_ / "R.P31").string(), kalfiles::SupportVariant::Slab, s);

    ASSERT_EQ(calculateAll("R.PO1"), 1) << err_;
    EXPECT_EQ(err_.find("خطأ بالملف"), std::string::npos) << err_;
    EXPECT_EQ(err_.find("R.PG1"), std::string::npos) << err_;
    bool said = false;
    for (const std::string& l : lines(err_))
        said = said || (l.rfind("خطأ: البلاطة R: ركائز البلاطة الجاسئة", 0) == 0 && l.find("R.P31") != std::string::npos &&
                        l.find("R.PO1") != std::string::npos && l.find("ليس لها ردود أفعال") != std::string::npos);
    EXPECT_TRUE(said) << err_;
}

}  // namespace
