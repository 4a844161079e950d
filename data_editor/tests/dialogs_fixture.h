/*
 * Gives each test deriving from DialogTest a new temporary project and known global state, so
 * results don't depend on the tests before it. SetUp points the data, program and settings folders
 * into one new directory and resets the listed globals. Messages raised during the test collect in
 * ui_, which also holds the answers queued for questions. TearDown deletes the directory and fails
 * the test if a queued answer was never used. A fixture with its own SetUp has to call this one
 * first.
 */
#pragma once
// A project folder of its own, default units and formats, and the scripted
// interaction for the dialog model tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data_editor/core/global_data.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "program_common/units/bas_units.h"

namespace dialogtest {

namespace fs = std::filesystem;

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/de_dialogs_test_XXXXXX";
        // mkdtemp fills in the X's in place, so the template must be a writable array. The
        // trailing slash lets file names be appended directly, as in dir_ + "P" + ".BAU".
        dir_ = std::string(mkdtemp(tmpl)) + "/";
        GLOBAL::DataDir = GLOBAL::ProgrDir = dir_;
        GLOBAL::Proda = "P";
        GLOBAL::CheckedMenus.clear();
        GLOBAL::MethodNo = 2;
        GLOBAL::ISymtery = 1;
        GLOBAL::Nk = GLOBAL::NE = 0;
        GLOBAL::XGriD.clear();
        GLOBAL::YGriD.clear();
        GLOBAL::FElement.clear();
        GLOBAL::MeshInput = {};
        GLOBAL::BoringZones = {};
        GLOBAL::SaveSucceeded = false;
        const KalderUnits d = ClsKalder::DefaultUnits();
        unitSettings() = d;
        numberFormats() = NumberFormats{};
        dedialogs::recordUndoHook() = {};
        plat::setUserSettingsFolder(dir_);
        plat::setShippedDefaultsFolder(dir_ + "defaults/");
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EXPECT_EQ(ui_.pendingAnswers(), 0u);
        dedialogs::recordUndoHook() = {};
        plat::setUserSettingsFolder({});
        plat::setShippedDefaultsFolder({});
    }
    std::string path(const char* ext) const { return dir_ + "P" + ext; }
    // The last message's text, or "".
    std::string lastMessage() const { return ui_.messages().empty() ? std::string() : ui_.messages().back().text; }
    std::string lastTitle() const { return ui_.messages().empty() ? std::string() : ui_.messages().back().title; }

    plat::ScriptedInteraction ui_;
    // Refers to ui_, so it must be declared after it: built later, destroyed earlier.
    plat::ScopedInteraction scope_{ui_};
    std::string dir_;
};

}  // namespace dialogtest
