// Application services: exit-state protocol, result lines, project
// completeness check and the command-line project file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace {

// ---- exit state ------------------------------------------------------------------

class ExitStateTest : public ::testing::Test {
protected:
    void SetUp() override { VORNAClass::Exitcontrol = SolvingState::StartSolving; }
    void TearDown() override { VORNAClass::Exitcontrol = SolvingState::StartSolving; }
    int closed_ = 0;
    WindowCloser window_ = [this] { ++closed_; };
};

TEST_F(ExitStateTest, ActivateDoEvents) {
    for (SolvingState s : {SolvingState::StartSolving, SolvingState::StopAndSaveResults, SolvingState::MakePause,
                           SolvingState::EndSolving}) {
        VORNAClass::Exitcontrol = s;
        EXPECT_FALSE(VORNAClass::ActivateDoEvents(window_)) << enumValue(s);
        EXPECT_EQ(VORNAClass::Exitcontrol.state(), s);
    }
    EXPECT_EQ(closed_, 0);
    VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
    EXPECT_TRUE(VORNAClass::ActivateDoEvents());  // no window
    EXPECT_TRUE(VORNAClass::ActivateDoEvents(window_));
    EXPECT_EQ(closed_, 1);
}

TEST_F(ExitStateTest, OKCancel) {
    struct Case {
        SolvingState before;
        SolvingState after;
        int closes;
    };
    const std::vector<Case> cases = {
        {SolvingState::StartSolving, SolvingState::ExitWithoutSaving, 0},
        {SolvingState::MakePause, SolvingState::ExitWithoutSaving, 0},  // a paused job is cancelled
        {SolvingState::StopAndSaveResults, SolvingState::ExitWithoutSaving, 0},
        {SolvingState::EndSolving, SolvingState::EndSolving, 1},
        {SolvingState::EndSolvingByAccuracy, SolvingState::EndSolvingByAccuracy, 1},
        {SolvingState::EndSolvingByCycleNo, SolvingState::EndSolvingByCycleNo, 1},
        {SolvingState::EndSingleIteration, SolvingState::ExitWithoutSaving, 0},
    };
    for (const auto& c : cases) {
        closed_ = 0;
        VORNAClass::Exitcontrol = c.before;
        VORNAClass::OKCancel(window_);
        EXPECT_EQ(VORNAClass::Exitcontrol.state(), c.after) << enumValue(c.before);
        EXPECT_EQ(closed_, c.closes) << enumValue(c.before);
    }
}

TEST_F(ExitStateTest, JobSeesCancelAtNextTest) {
    // A job loop that tests the exit state; the Cancel button writes 3 meanwhile.
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    int steps = 0;
    for (int i = 0; i < 10; ++i) {
        if (VORNAClass::ActivateDoEvents(window_)) break;
        ++steps;
        if (i == 3) VORNAClass::OKCancel(window_);
    }
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(closed_, 1);
    // At a normal end the button reads OK and closes the window.
    VORNAClass::Exitcontrol = SolvingState::EndSolving;
    VORNAClass::OKCancel(window_);
    EXPECT_EQ(closed_, 2);
}

TEST_F(ExitStateTest, AnyValueIsStored) {
    VORNAClass::Exitcontrol = int32_t{8};
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 8);
    VORNAClass a;
    EXPECT_EQ(a.Exitcontrol.value(), 8);  // one value per process
}

// ---- arrays and result lines -------------------------------------------------------

TEST(ExpandDim, GrowsAndKeepsValues) {
    int32_t n = 10;
    std::vector<float> a(11), b(11), c(11);
    for (int i = 0; i <= 10; ++i) a[i] = b[i] = c[i] = static_cast<float>(i) + 0.5f;
    VORNAClass::ExpandDim(n, 5, a, b, c);
    EXPECT_EQ(n, 15);
    ASSERT_EQ(a.size(), 16u);
    ASSERT_EQ(c.size(), 16u);
    EXPECT_FLOAT_EQ(a[10], 10.5f);
    EXPECT_FLOAT_EQ(b[0], 0.5f);
    EXPECT_FLOAT_EQ(c[15], 0.0f);
    int32_t big = INT32_MAX;
    EXPECT_THROW(VORNAClass::ExpandDim(big, 1, a, b, c), plat::VbError);
    EXPECT_EQ(big, INT32_MAX);
    EXPECT_EQ(a.size(), 16u);
}

TEST(PrivateSpace, Counts) {
    EXPECT_EQ(VORNAClass::Private_Space(0), "");
    EXPECT_EQ(VORNAClass::Private_Space(-3), "");
    EXPECT_EQ(VORNAClass::Private_Space(3), "   ");
}

TEST(SetLineList, ColumnsAndLigatures) {
    std::string text = "x";
    VORNAClass::SetLineList(text, "لا", "ab", "[kN]", "1.5E-03", 5, 6);
    // "لا" is one pair: 5 - 2 + 1 = 4 blanks; symbol 4 blanks; unit 2 blanks.
    EXPECT_EQ(text, "x" + std::string("لا") + "    " + "    ab" + "  [kN]" + " =" + " 1.5أ-03" + "\r\n");

    std::string longLine;
    VORNAClass::SetLineList(longLine, "abcdefgh", "s", "u", "2", 4, 3);
    EXPECT_EQ(longLine, "abcdefgh  s  u = 2\r\n");
}

// ---- project completeness check --------------------------------------------------

class ProjectCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               (std::string("vorna_check_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        dataDir_ = dir_.string() + "/";
        VORNAClass::ProjectCheckDialogHook = [this](const ProjectCheckRequest& r) {
            ++dialogs_;
            lastRequest_ = r;
            return dialogAnswer_;
        };
    }
    void TearDown() override {
        VORNAClass::ProjectCheckDialogHook = nullptr;
        fs::remove_all(dir_);
    }
    void method(const std::string& fixture) {
        fs::copy_file(fs::path(VORNA_FIXTURES) / "services" / fixture, dir_ / "slab.PO1",
                      fs::copy_options::overwrite_existing);
    }
    void touch(std::initializer_list<const char*> exts) {
        for (const char* e : exts) std::ofstream(dir_ / (std::string("slab") + e)) << "Version 9\r\n";
    }
    // Soil file with the number of borings in record 4 (128-byte records).
    void soil(int16_t borings) {
        std::string bytes(512, '\0');
        bytes[384] = static_cast<char>(borings & 0xFF);
        bytes[385] = static_cast<char>((borings >> 8) & 0xFF);
        std::ofstream(dir_ / "slab.BAU", std::ios::binary) << bytes;
    }
    bool check(std::string& list, bool ignoreIdent = false, bool closing = false, bool system = false) {
        return VORNAClass::ShowProjectCheck(dataDir_, "slab", ignoreIdent, closing, list, system);
    }

    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    fs::path dir_;
    std::string dataDir_;
    int dialogs_ = 0;
    bool dialogAnswer_ = true;
    ProjectCheckRequest lastRequest_;
};

TEST_F(ProjectCheckTest, CompleteProjectShowsNothing) {
    method("method_full.PO1");
    touch({".AUF", ".PL6", ".P31", ".P21", ".P23", ".P41", ".PC1", ".PIL"});
    soil(3);
    std::string list = "stale";
    EXPECT_TRUE(check(list));
    EXPECT_EQ(list, "");
    EXPECT_EQ(dialogs_, 0);
}

TEST_F(ProjectCheckTest, MissingFilesListedInOrder) {
    method("method_full.PO1");
    touch({".PL6", ".P21"});
    soil(2);
    std::string list;
    dialogAnswer_ = false;
    EXPECT_FALSE(check(list, false, true));
    EXPECT_EQ(list, "توصيف المشروع\r\n"
                    "معطيات الركائز/ الشروط الحدية\r\n"
                    "تسليح\r\n"
                    "معطيات مناطق الجسات\r\n"
                    "معطيات الأحمال\r\n"
                    "معطيات الخوازيق\r\n");
    EXPECT_EQ(dialogs_, 1);
    EXPECT_TRUE(lastRequest_.BlnCloseProject);
    EXPECT_EQ(lastRequest_.TxtResidulaData, list);
    EXPECT_EQ(ClsKalder::HelpTitle, "إغلاق مشروع");
}

TEST_F(ProjectCheckTest, BoringZonesDependOnBoringCount) {
    method("method_oldest.PO1");  // given subgrade, neighbouring foundations
    touch({".AUF", ".PL6", ".P21", ".PC1", ".PP1"});
    soil(1);
    std::string list;
    EXPECT_TRUE(check(list));
    EXPECT_EQ(list, "");
    soil(2);
    EXPECT_TRUE(check(list));
    EXPECT_EQ(list, "معطيات مناطق الجسات\r\n");
    fs::remove(dir_ / "slab.BAU");
    EXPECT_TRUE(check(list));
    EXPECT_EQ(list, "معطيات التربة\r\nمعطيات مناطق الجسات\r\n");
}

TEST_F(ProjectCheckTest, PlaneFrameFiles) {
    method("method_frame.PO1");
    touch({".AUF"});
    std::string list;
    EXPECT_TRUE(check(list));
    EXPECT_EQ(list, "معطيات الشبكة\r\n"
                    "معطيات الركائز/ الشروط الحدية\r\n"
                    "ركائز يايات\r\n"
                    "معطيات الأحمال\r\n");
    touch({".PL6", ".P61", ".P81", ".PCF"});
    EXPECT_TRUE(check(list));
    EXPECT_EQ(list, "");
}

TEST_F(ProjectCheckTest, GridBeamsNeedNoSoilOrSlab) {
    method("method_short.PO1");
    touch({".PL6", ".PC1"});
    std::string list;
    EXPECT_TRUE(check(list, true));
    EXPECT_EQ(list, "");
}

TEST_F(ProjectCheckTest, MissingMethodFileIsReportedMissing) {
    touch({".PL6"});
    std::string list;
    dialogAnswer_ = false;
    EXPECT_FALSE(check(list));
    EXPECT_EQ(list, "توصيف المشروع\r\nملفات بلاطة أساسات منفصلة\r\n");
    EXPECT_EQ(dialogs_, 1);
    EXPECT_FALSE(lastRequest_.BlnCloseProject);
}

TEST_F(ProjectCheckTest, SystemOfSlabsChecksOnlyDescription) {
    touch({".AUF"});
    std::string list;
    EXPECT_TRUE(check(list, false, false, true));
    EXPECT_EQ(list, "");
    fs::remove(dir_ / "slab.AUF");
    EXPECT_TRUE(check(list, false, false, true));
    EXPECT_EQ(list, "توصيف المشروع\r\n");
}

TEST_F(ProjectCheckTest, DamagedMethodFileIsReported) {
    method("method_damaged.PO1");
    std::string list;
    EXPECT_FALSE(check(list, true));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "خطأ");
    EXPECT_EQ(dialogs_, 0);
}

TEST_F(ProjectCheckTest, WithoutDialogHookAsksThroughMessages) {
    VORNAClass::ProjectCheckDialogHook = nullptr;
    method("method_frame.PO1");
    touch({".AUF", ".PL6", ".P61", ".P81"});
    std::string list;
    EXPECT_TRUE(check(list));  // opening: information only
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "المعطيات التالية غير موجودة:\rمعطيات الأحمال\r\n");
    ui_.expect(plat::vbCancel);
    EXPECT_FALSE(check(list, false, true));
}

// ---- command-line project file ------------------------------------------------------

class VornaFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               (std::string("vorna_file_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sub folder");
        for (const char* n : {"slab1.PO1", "sys.po2", "geo.po3", "notes.txt", "slab1po1", "sub folder/Plate.Po1"})
            std::ofstream(dir_ / n) << "Version 9\r\n";
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string d() const { return dir_.string() + "/"; }
    fs::path dir_;
};

TEST_F(VornaFileTest, GoodCommandLines) {
    struct Case {
        std::string command, complete, dataDir, proda, ext;
    };
    const std::vector<Case> cases = {
        {"  " + d() + "slab1.PO1  ", d() + "slab1.PO1", d(), "slab1", "PO1"},
        {d() + "sys.po2", d() + "sys.po2", d(), "sys", "PO2"},
        {"\"" + d() + "sub folder/Plate.Po1\"", d() + "sub folder/Plate.Po1", d() + "sub folder/", "Plate", "PO1"},
        {d() + "SLAB1.po1", d() + "SLAB1.po1", d(), "SLAB1", "PO1"},
    };
    for (const auto& c : cases) {
        std::string complete, dataDir, proda, ext;
        EXPECT_FALSE(VORNAClass::VORNAFile(c.command, complete, dataDir, proda, ext)) << c.command;
        EXPECT_EQ(complete, c.complete);
        EXPECT_EQ(dataDir, c.dataDir);
        EXPECT_EQ(proda, c.proda);
        EXPECT_EQ(ext, c.ext);
    }
}

TEST_F(VornaFileTest, BadCommandLinesLeaveOutputs) {
    const std::vector<std::string> commands = {
        "", "   ", d() + "geo.po3", d() + "notes.txt", d() + "missing.po1",
        d() + "slab1po1",  // no dot: not a project file
        "\"", d(), "bad\0name.po1",
    };
    for (const auto& command : commands) {
        std::string complete = "c", dataDir = "d", proda = "p", ext = "e";
        EXPECT_TRUE(VORNAClass::VORNAFile(command, complete, dataDir, proda, ext)) << command;
        EXPECT_EQ(complete + dataDir + proda + ext, "cdpe") << command;
    }
}

}  // namespace
