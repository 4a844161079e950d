// Reinforcement data ".P23" and design-code parameters "RFT": hand-made files
// in the layouts the data editor's dialogs write, round trips, damaged files,
// and the grade tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "files/codecs/design_code_parameters_file.h"
#include "files/codecs/reinforcement_data_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"

using namespace kalfiles;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, made before it runs and deleted with its content afterwards.
// file() writes a text there under a given name and returns the path, read() gives a file's bytes
// back. file() replaces a file of the same name, so the loops below can reuse "RFT".
class DesignFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep the folders apart when several test
        // processes run at once.
        dir_ = fs::temp_directory_path() / ("codecs_design_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const char* name, const std::string& text) {
        const fs::path p = dir_ / name;
        // Binary mode keeps "\r\n" as it stands. The unnamed stream closes at the end of this
        // statement, so the text is in the file before the path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::string read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    fs::path dir_;
};

const char* const kRft =
    "#TRUE#\r\n#FALSE#\r\n#TRUE#\r\n#TRUE#\r\n#FALSE#\r\nmax (1) and (2)\r\nAs_c [cm2/m]\r\n"
    "1.35\r\n1.15\r\n1.5\r\n1.75\r\n1.6\r\n.9\r\n1.5\r\n1.15\r\n1.5\r\n.35\r\n.75\r\n.75\r\n.67\r\n"
    ".85\r\n.95\r\n.85\r\n.67\r\n.8\r\n.8\r\n.8\r\n.15\r\n.15\r\n20\r\n12\r\n21\r\n";

TEST_F(DesignFiles, ParametersReadInTheDialogsOrder) {
    const DesignCodeParameters p = readDesignCodeParameters(file("RFT", kRft));
    EXPECT_TRUE(p.XiByCode);
    EXPECT_FALSE(p.ChiByCode);
    EXPECT_FALSE(p.RmaxByCodeECP);
    EXPECT_EQ(p.MinAsTOption, "max (1) and (2)");
    EXPECT_EQ(p.MinAsCOption, "As_c [cm2/m]");
    EXPECT_FLOAT_EQ(p.GammaEC2, 1.35f);
    EXPECT_FLOAT_EQ(p.Chi, 0.75f);
    EXPECT_FLOAT_EQ(p.RohC2, 20);
    // Line 31 is the compression, line 32 the tension minimum.
    EXPECT_FLOAT_EQ(p.AsC, 12);
    EXPECT_FLOAT_EQ(p.AsT, 21);
    const std::string again = (dir_ / "again").string();
    writeDesignCodeParameters(again, p);
    EXPECT_EQ(readDesignCodeParameters(again), p);
    // The first 8 bytes are the first flag with its line end, so this pins the flag's spelling as
    // well as "\r\n".
    EXPECT_EQ(read(again).substr(0, 8), "#TRUE#\r\n");
    // The default parameters must pass the reader's range checks too, as they stand in for a
    // missing file.
    writeDesignCodeParameters(again, DesignCodeParameters{});
    EXPECT_EQ(readDesignCodeParameters(again), DesignCodeParameters{});
}

TEST_F(DesignFiles, DamagedParametersNameTheFile) {
    const std::string good = kRft;
    std::string badRule = good;
    badRule.replace(badRule.find("max (1) and (2)"), 15, "max(1) and (2)");
    std::string badFlag = good;
    badFlag.replace(0, 6, "#MAYBE");
    std::string badNumber = good;
    badNumber.replace(badNumber.find("1.35"), 4, "1,35");
    for (const std::string& text : {good.substr(0, good.size() - 10), badRule, badFlag, badNumber}) {
        const std::string path = file("RFT", text);
        try {
            readDesignCodeParameters(path);
            ADD_FAILURE() << "read: " << text;
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.path(), path) << e.what();
        }
    }
}

// The file as the lines of kRft, line n (from 1) replaced.
std::string withLine(int n, const std::string& text) {
    std::string s = kRft;
    size_t at = 0;
    for (int i = 1; i < n; ++i) at = s.find("\r\n", at) + 2;
    return s.replace(at, s.find("\r\n", at) - at, text);
}

// A factor (lines 8 to 27) scales or divides the design: nothing or less is
// damage; a least reinforcement (lines 28 to 32) may be nothing, never less.
TEST_F(DesignFiles, FactorsAboveZeroAndLeastReinforcementsNotBelowZero) {
    for (int line = 8; line <= 32; ++line) {
        SCOPED_TRACE(line);
        const bool rate = line >= 28;
        // A value just inside the range: 0 for a least reinforcement, .01 for a factor. The text
        // after it takes one just outside: -.01 and 0.
        EXPECT_NO_THROW(readDesignCodeParameters(file("RFT", withLine(line, rate ? "0" : ".01"))));
        const std::string path = file("RFT", withLine(line, rate ? "-.01" : "0"));
        try {
            readDesignCodeParameters(path);
            ADD_FAILURE() << "read";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile);
            EXPECT_EQ(e.path(), path);
            EXPECT_NE(e.detail().find("السطر " + std::to_string(line) + " "), std::string::npos) << e.detail();
        }
    }
}

// The one rule of the shared settings files: missing, the standard values
// silently; short or damaged, one message naming the file, the standard values.
TEST_F(DesignFiles, TheSharedReaderGivesTheStandardValuesOfAMissingShortOrDamagedFile) {
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    plat::setUserSettingsFolder(dir_.string() + "/");
    // This folder is not created, so no shipped file can take the place of the missing one.
    plat::setShippedDefaultsFolder((dir_ / "none").string() + "/");
    // Starts as true, so the check below shows that the call itself clears it.
    bool failed = true;
    EXPECT_EQ(loadDesignCodeParameters(&failed), DesignCodeParameters{});
    EXPECT_FALSE(failed);
    EXPECT_TRUE(ui.messages().empty());
    const std::string path = file("RFT", kRft);
    EXPECT_FLOAT_EQ(loadDesignCodeParameters(&failed).GammaEC2, 1.35f);
    EXPECT_FALSE(failed);
    for (const std::string& text : {std::string(kRft).substr(0, 100), withLine(9, "0")}) {
        ui.clear();
        file("RFT", text);
        EXPECT_EQ(loadDesignCodeParameters(&failed), DesignCodeParameters{});
        EXPECT_TRUE(failed);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_NE(ui.messages()[0].text.find("'" + path + "'"), std::string::npos) << ui.messages()[0].text;
    }
    // Both folders are set through free functions and would outlast the fixture, so they are reset
    // here for the tests that follow.
    plat::setUserSettingsFolder({});
    plat::setShippedDefaultsFolder({});
}

TEST_F(DesignFiles, ReinforcementDataOfTheDialog) {
    const std::string path = file("S.P23", "40\r\n500\r\n5\r\n5\r\n6\r\n6\r\nECP (Limit)\r\n");
    const ReinforcementData d = readReinforcementData(path);
    EXPECT_EQ(d.Fck, 40);
    EXPECT_EQ(d.D2y, 6);
    EXPECT_EQ(d.DesignCode, "ECP (Limit)");
    ReinforcementData w = d;
    w.DesignCode = "ECP Limit";  // a text that names no code is kept as it stands
    w.D1x = 1.5f;
    writeReinforcementData(path, w);
    // The whole file is compared: 1.5 takes the third line, and whole numbers are written without
    // a decimal point.
    EXPECT_EQ(read(path), "40\r\n500\r\n1.5\r\n5\r\n6\r\n6\r\nECP Limit\r\n");
    EXPECT_EQ(readReinforcementData(path), w);
    EXPECT_FALSE(isDesignCode(w.DesignCode));
    EXPECT_TRUE(isDesignCode("DIN 1045"));
    // A line break inside the code's name would give the file an eighth line, so the writer
    // refuses it.
    w.DesignCode = "EC 2\r\nACI";
    EXPECT_THROW(writeReinforcementData(path, w), plat::VbError);
    EXPECT_EQ(readReinforcementData(path).DesignCode, "ECP Limit");  // the former file stays
    for (const char* text : {"40\r\n500\r\n5\r\n", "40\r\nx\r\n5\r\n5\r\n6\r\n6\r\nEC 2\r\n"}) {
        const std::string bad = file("B.P23", text);
        try {
            readReinforcementData(bad);
            ADD_FAILURE() << text;
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.path(), bad);
        }
    }
}

TEST(DesignGrades, StoredStrengthsGiveTheGradesStrength) {
    // ECP (Limit): the grade table's stored strengths, "C 300" as 25.
    const std::vector<float> limit = {12, 14, 16, 18, 20, 22, 25};
    const auto grades = concreteGrades("ECP (Limit)");
    ASSERT_EQ(grades.size(), limit.size());
    for (size_t i = 0; i < limit.size(); ++i) EXPECT_FLOAT_EQ(grades[i].value, limit[i]) << grades[i].caption;
    EXPECT_EQ(concreteGrades("EC 2").size(), 9u);
    EXPECT_EQ(steelGrades("DIN 1045").size(), 3u);
    EXPECT_TRUE(concreteGrades("ECP Limit").empty());
}

}  // namespace
