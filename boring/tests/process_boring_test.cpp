// The boring program as the data editor and the graphics program start it: a real
// process with the argument list of each run mode. In edit mode it writes the
// boring file and the data editor reads the new borings back; in view mode it
// writes nothing.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

#include "boring/core/boring_data_set.h"
#include "boring/core/boring_shell.h"
#include "common/core/cls_kalder.h"
#include "platform/qt/qt_settings_store.h"
#include "files/boring/boring_file.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;

namespace {

// Starts the boring program as a separate process, steers it by a script file and compares the
// project directory before and after. Each test begins with a P.BAU holding the data set built
// below, passes the caller's name and the project path as arguments, and checks the exit code, the
// bytes on disk and sometimes the printed output. BoringKs and BoringQult run parallel to Borings,
// one entry per boring, so a test that adds or removes a boring must change all three.
kalfiles::BoringData sample() {
    kalfiles::BoringData d;
    d.GroundwaterDepth = 2;
    d.SettlementReduction = 1;
    d.LimitDistance = 100;
    d.Borings = {kalfiles::Boring{"B1", 0, 0, {{1.5f, 10000, 20000, 18, "Mu/gebr", 30, 0, 0.3f, 1},
                                               {4, 20000, 40000, 19, "S+G,u/or", 32, 0, 0.3f, 1}}},
                 kalfiles::Boring{"B2", 12, 0, {{7, 6000, 12000, 19, "U,t/ol", 25, 5, 0.35f, 1}}}};
    d.BoringKs = {3, 4};
    d.BoringQult = {5, 6};
    return d;
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, so two missing files would compare equal.
std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A set, because directory iteration has no fixed order.
std::set<std::string> listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

class BoringProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests apart that run at the same time; whatever an
        // earlier run left under the same name is removed first.
        dir_ = fs::temp_directory_path() /
               ("boring_process_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "project");
        fs::create_directories(dir_ / "settings");
        kalfiles::writeBoringFile(project("P.BAU"), sample());
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string project(const std::string& name) const { return (dir_ / "project" / name).string(); }

    // Runs the program with the arguments and the script; its exit code.
    int run(const QStringList& args, const std::string& script) {
        const fs::path scriptPath = dir_ / "script.txt";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the process starts.
        std::ofstream(scriptPath) << script;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Settings go to the test's own directory, which keeps the user's real preferences out of
        // the result and lets a test prepare them in advance.
        env.insert("VORNA_SETTINGS_DIR", QString::fromStdString((dir_ / "settings").string()));
        env.insert("VORNA_BORING_SCRIPT", QString::fromStdString(scriptPath.string()));
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        p.setProcessEnvironment(env);
        // Error output is merged in, so output_ holds everything the process printed when a check
        // fails.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(VORNA_BORING_EXE, args);
        EXPECT_TRUE(p.waitForStarted(10000));
        const bool finished = p.waitForFinished(60000);
        output_ = p.readAll().toStdString();
        EXPECT_TRUE(finished) << output_;
        // A process still running after 60 seconds is killed and waited for. The result -1 stands
        // for a timeout, a failed start or a crash, so comparing with 0 catches them all.
        if (!finished) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    fs::path dir_;
    std::string output_;
};

TEST_F(BoringProcess, EditModeInsertsSavesAndTheDataEditorReadsTheNewBorings) {
    kalfiles::BoringData other;
    other.Borings = {kalfiles::Boring{"X1", 30, 5, {{3, 0.2f, 0.05f, 17, "Loe/ol", 28, 2, 1.1f, 3},
                                                    {8, 9000, 18000, 20, "Z/gü", 40, 0, 0.25f, 1}}}};
    kalfiles::writeBoringFile(project("OTHER.BAU"), other);
    const std::string script = "insert " + project("OTHER.BAU") + "\nkey mnuSave\nkey mnuFileExit\n";
    ASSERT_EQ(run({"/VORNA.EXE/", QString::fromStdString(project("P.BAU"))}, script), 0) << output_;

    // The inserted boring is expected last, with 0 in both parallel lists. The expected file goes
    // through the same writer, so the byte comparison tests the data and not the format.
    kalfiles::BoringData expected = sample();
    expected.Borings.push_back(other.Borings[0]);
    expected.BoringKs.push_back(0);
    expected.BoringQult.push_back(0);
    kalfiles::writeBoringFile(project("EXPECTED.BAU"), expected);
    EXPECT_EQ(bytes(project("P.BAU")), bytes(project("EXPECTED.BAU")));

    // The data editor, once the process has ended, reads the borings again.
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction guard(ui);
    // The state is global to the test process: it is reset before reading, so that the three
    // borings can only come from the file, and again at the end for later tests.
    vornaboring::state() = vornaboring::BoringProgramState{};
    vornaboring::state().Mode = vornaboring::ProgramMode::EditMode;
    vornaboring::BasMain::ReadBoringData((dir_ / "project").string() + "/", "P");
    const auto& borings = vornaboring::state().Data.Borings;
    ASSERT_EQ(borings.size(), 3u);
    EXPECT_EQ(borings[2].BoringName, "X1");
    EXPECT_EQ(borings[2].Layers[0].LayerDefinition, 3);
    EXPECT_TRUE(ui.messages().empty());
    vornaboring::state() = vornaboring::BoringProgramState{};
}

TEST_F(BoringProcess, EditModeExitWithoutChangesWritesNothing) {
    const std::string before = bytes(project("P.BAU"));
    // Equal bytes alone would not reveal a file rewritten with the same content; the time stamp
    // does.
    const auto time = fs::last_write_time(project("P.BAU"));
    // Here the caller's name and the path form one argument, while the insert test passes them as
    // two and writes the name in capitals.
    ASSERT_EQ(run({"/vorna.exe/" + QString::fromStdString(project("P.BAU"))}, "key mnuFileExit\n"), 0) << output_;
    EXPECT_EQ(bytes(project("P.BAU")), before);
    EXPECT_EQ(fs::last_write_time(project("P.BAU")), time);
}

TEST_F(BoringProcess, EditModeForAProjectWithoutSoilDataTakesTheDefaultSoilFileAndSavesOnExit) {
    // The default soil data file of the preferences, as the user's setting.
    kalfiles::BoringData defaults = sample();
    // Cut to one boring so that the default differs from the data set SetUp wrote as P.BAU; the
    // comparison at the end cannot pass with the old content.
    defaults.Borings.resize(1);
    defaults.BoringKs = {0};
    defaults.BoringQult = {0};
    kalfiles::writeBoringFile(project("Default.BAU"), defaults);
    // The store must be installed before the setting is saved, and on the same directory that
    // run() hands to the process. The setting holds the path without ".BAU".
    plat::QtSettingsStore::install(QString::fromStdString((dir_ / "settings").string()));
    ClsKalder::SavePrivateSetting(vornaboring::kProgramTitle, "Prefernces", "DefaultSoilFile", project("Default"));
    fs::remove(project("P.BAU"));
    // Exit asks to save the new data set under the project's name: Yes.
    ASSERT_EQ(run({"/vorna.exe/FirstTimeDataFile/" + QString::fromStdString(project("P.BAU"))},
                  "answer 6\nkey mnuFileExit\n"),
              0)
        << output_;
    // Checked first and fatally, because bytes() would return an empty string for a missing file.
    ASSERT_TRUE(fs::exists(project("P.BAU"))) << output_;
    EXPECT_EQ(bytes(project("P.BAU")), bytes(project("Default.BAU")));
    EXPECT_NE(output_.find("هل تريد حفظ التغييرات التي أجريتها على الجسات؟"), std::string::npos) << output_;
}

TEST_F(BoringProcess, ViewModeFromTheGraphicsProgramWritesNothing) {
    std::ofstream(project("P.PO1")) << "Version 9\r\n";
    const std::string before = bytes(project("P.BAU"));
    const auto time = fs::last_write_time(project("P.BAU"));
    // Taken after P.PO1 is written, so only files added or removed by the process make a
    // difference. The script lies one level up and does not show in this listing.
    const auto files = listing(dir_ / "project");
    // A save command does not exist in view mode; the exit question is answered OK.
    ASSERT_EQ(run({"/vorna-graphic.exe/", QString::fromStdString(project("P.BAU"))},
                  "key mnuSave\nanswer 1\nkey mnuFileExit\n"),
              0)
        << output_;
    EXPECT_EQ(bytes(project("P.BAU")), before);
    EXPECT_EQ(fs::last_write_time(project("P.BAU")), time);
    EXPECT_EQ(listing(dir_ / "project"), files);
    EXPECT_NE(output_.find("خروج من البرنامج!"), std::string::npos) << output_;
}

}  // namespace
