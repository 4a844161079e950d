// The data editor ended as a user ends it while its settings file cannot be
// written: the window places are not lost without a word; the user is told,
// naming the settings file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <filesystem>
#include <memory>
#include <string>

#include "data_editor/shell/data_shell.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() { return vorna_test::testApplication("app_settings_write_failure_test"); }

class SettingsWriteFailure : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_settings_write_failure", user_);
    }
    void TearDown() override { endShown(user_); }
    std::unique_ptr<vorna_test::ScriptedUser> user_;
};

}  // namespace

TEST_F(SettingsWriteFailure, EndingTheProgramSaysWhichSettingsFileWasNotWritten) {
    const QString folder = qEnvironmentVariable("VORNA_SETTINGS_DIR");
    ASSERT_FALSE(folder.isEmpty());
    const QString ini = QDir(folder).filePath(QString::fromStdString(DataShell::kAppTitle) + ".ini");
    QFile::remove(ini);
    // the file's place taken by a folder: not writable, whoever runs the test
    ASSERT_TRUE(QDir().mkpath(ini));
    user_->texts.clear();
    window_->close();
    settle();
    bool told = false;
    for (const auto& t : user_->texts)
        told |= t.find("تعذر حفظ الإعدادات") != std::string::npos &&
                t.find(DataShell::kAppTitle + ".ini") != std::string::npos;
    EXPECT_TRUE(told) << user_->all();
    QDir(ini).removeRecursively();
}
