// A dialog's file its reader refuses, opened through the data editor's own
// start-up from the main menu: saved without an edit the file stays byte for
// byte and the user is told; edited and saved the user is asked first, naming
// the file; No keeps the file and the dialog with its edits, Yes writes a file
// that a fresh read takes and that the dialog then opens without a word.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "data_editor/core/global_data.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/frm_out_of_data_msg.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/boring/boring_file.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "files/codecs/reinforcement_data_file.h"
#include "testing/file_bytes.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_refused_dialog_files_test"); }

std::string bytesOf(const fs::path& p) { return vorna_test::readAll(p); }

// A soil file whose boring count (record 4) promises more borings than it holds.
void spoilBoringCount(const fs::path& p) {
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    const int16_t count = 30000;
    f.seekp(3 * 128);
    f.write(reinterpret_cast<const char*>(&count), sizeof count);
}

// The file of a dialog, how it is spoilt, the box typed in and the fresh read of
// the file the dialog writes (the typed value found in it).
struct Kind {
    const char* name;
    const char* folder;
    const char* header;
    const char* extension;
    const char* item;
    const char* damaged;  // the whole file; nullptr: the example's soil file with a spoilt boring count
    const char* box;      // nullptr: no box to type in (untouched only)
    const char* typed;
    std::function<bool(const std::string&)> holdsTyped;
    const char* option = nullptr;  // a choice clicked instead of a box typed in
};

const Kind kKinds[] = {
    {"reinforcement", "raft", "RAFT.PO1", ".P23", "MnuRft", "abc\r\n", "Txtd1x", "4",
     [](const std::string& p) { return kalfiles::readReinforcementData(p).D1x == 4.0f; }},
    {"temperature", "raft", "RAFT.PO1", ".PT1", "mnuTemperatureChange", "abc\r\n", "txtDT", "12",
     [](const std::string& p) { return kalfiles::readTemperature(p).Td == 12.0f; }},
    {"description", "raft", "RAFT.PO1", ".AUF", "mnuAuftrag", "Title only\r\n", "txtProj", "P7",
     [](const std::string& p) { return kalfiles::readProjectDescription(p).Project == "P7"; }},
    {"groundwater", "raft", "RAFT.PO1", ".BAU", "mnuSoil", nullptr, "txtGw", "10",
     [](const std::string& p) { return kalfiles::readBoringFile(p).Data.GroundwaterDepth == 10.0f; }},
    {"half_space", "piled_raft", "PILED.PO1", ".BAU", "mnuSoil", nullptr, "txtGw", "10",
     [](const std::string& p) { return kalfiles::readBoringFile(p).Data.GroundwaterDepth == 10.0f; }},
    {"subgrade_moduli", "nonlinear_raft", "NONLINEAR.PO1", ".BAU", "mnuSoil", nullptr, "txtGw", "10",
     [](const std::string& p) { return kalfiles::readBoringFile(p).Data.GroundwaterDepth == 10.0f; }},
    {"half_space_option", "piled_raft", "PILED.PO1", ".BAU", "mnuSoil", nullptr, nullptr, nullptr,
     [](const std::string& p) { return kalfiles::readBoringFile(p).Data.BearingFactorsCode == 2; }, "OptFactors_1"},
    {"soil_net", "raft", "RAFT.PO1", ".DSS", "mnuSoilNet", "abc\r\n", "txtNz", "5",
     [](const std::string& p) { return kalfiles::readSoilNet(p).Dz.size() == 5; }},
    {"soil_net_negative", "raft", "RAFT.PO1", ".DSS", "mnuSoilNet", "2\r\n1\r\n-1\r\n0\r\n-1\r\n0\r\n", "txtNz", "5",
     [](const std::string& p) { return kalfiles::readSoilNet(p).Dz.size() == 5; }},
    {"limit_depth", "layered_raft", "LAYERED.PO1", ".LDH", "mnuLimitDepth", "0.5\r\n0.2\r\n", "txtCs", "0.3",
     [](const std::string& p) {
         int32_t held = 0;
         return kalfiles::readLimitDepth(p, 2, held).Cs == 0.3f && held == 2;
     }},
    {"neighbours", "raft", "RAFT.PO1", ".PP1", "mnuExternalFoundation", "abc\r\n", nullptr, nullptr, {}},
};

class RefusedDialogFile : public ::testing::TestWithParam<Kind>, protected vorna_test::NetEditorDriving {
protected:
    const Kind& kind() const { return GetParam(); }
    void SetUp() override {
        app();
        prepareStart("app_refused_dialog", true);
        user_ = std::make_unique<vorna_test::ScriptedUser>();
        startProgram();
        showWindow();
        header_ = copyExample(kind().folder, kind().header);
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header_.string());
        for (int f : {kalfiles::FlagTemperatureChange, kalfiles::FlagExternalSlabs, kalfiles::FlagConcreteDesign,
                      kalfiles::FlagSoilDisplacements, kalfiles::FlagLimitDepth})
            h.flags[f] = 1;
        kalfiles::writeMethodHeader(header_.string(), h);
        file_ = header_;
        file_.replace_extension(kind().extension);
        if (kind().damaged) std::ofstream(file_, std::ios::binary | std::ios::trunc) << kind().damaged;
        else spoilBoringCount(file_);
        damaged_ = bytesOf(file_);
        open(header_);
        ASSERT_FALSE(G::Proda.empty());
    }
    void TearDown() override {
        window_.reset();
        user_.reset();
        endProgram();
    }
    // The dialog of the kind: `box` typed (when given), then its Save; a dialog
    // still open after it is noted and cancelled.
    void saveInDialog(const char* box, const char* typed, const char* option = nullptr) {
        stayedOpen_ = false;
        user_->script.push_back({[](QWidget* w) { return qobject_cast<QDialog*>(w) && !qobject_cast<QMessageBox*>(w); },
                                 [this, box, typed, option](QWidget* w) {
                                     if (option) {
                                         auto* b = w->findChild<QAbstractButton*>(option);
                                         if (!b) ADD_FAILURE() << "no choice " << option;
                                         else b->click();
                                     }
                                     if (box) {
                                         auto* e = w->findChild<QLineEdit*>(box);
                                         if (!e) ADD_FAILURE() << "no box " << box;
                                         else e->setText(QString::fromUtf8(typed));
                                     }
                                     for (auto* b : w->findChildren<QAbstractButton*>())
                                         if (b->objectName() == "cmdSave") {
                                             b->click();
                                             break;
                                         }
                                     if (w->isVisible()) {
                                         stayedOpen_ = true;
                                         qobject_cast<QDialog*>(w)->reject();
                                     }
                                 }});
        vorna_test::clickMenuItem(*window_, kind().item);
        settle();
    }
    // The question before a refused file is replaced, answered with `button`.
    void answer(QMessageBox::StandardButton button) {
        user_->script.push_front({[](QWidget* w) {
                                      auto* b = qobject_cast<QMessageBox*>(w);
                                      return b && vorna_test::plain(b->text()).find(kQuestion) != std::string::npos;
                                  },
                                  [this, button](QWidget* w) {
                                      ++asked_;
                                      asking_ = vorna_test::plain(qobject_cast<QMessageBox*>(w)->text());
                                      qobject_cast<QMessageBox*>(w)->button(button)->click();
                                  }});
    }
    bool toldAboutFile() const {
        for (const auto& t : user_->texts)
            if (t.find(file_.filename().string()) != std::string::npos) return true;
        return false;
    }
    static constexpr const char* kQuestion = "هل تريد الكتابة فوق هذا الملف";
    std::unique_ptr<vorna_test::ScriptedUser> user_;
    fs::path header_, file_;
    std::string damaged_, asking_;
    int asked_ = 0;
    bool stayedOpen_ = false;
};

TEST_P(RefusedDialogFile, SavedWithoutAnEditTheFileStaysAndTheUserIsTold) {
    saveInDialog(nullptr, nullptr);
    EXPECT_TRUE(bytesOf(file_) == damaged_) << kind().name << ": written over without an edit\n" << user_->all();
    EXPECT_TRUE(toldAboutFile()) << kind().name << ": nothing said\n" << user_->all();
    EXPECT_EQ(asked_, 0);
}

TEST_P(RefusedDialogFile, EditedTheUserIsAskedNoKeepsTheFileYesWritesOneTheReaderTakes) {
    if (!kind().box && !kind().option) GTEST_SKIP() << "no box to type in";
    answer(QMessageBox::No);
    saveInDialog(kind().box, kind().typed, kind().option);
    EXPECT_EQ(asked_, 1) << user_->all();
    EXPECT_NE(asking_.find(file_.filename().string()), std::string::npos) << asking_;
    EXPECT_TRUE(stayedOpen_) << kind().name << ": the dialog closed on No, its edits lost";
    EXPECT_TRUE(bytesOf(file_) == damaged_) << kind().name << ": No wrote over the file\n" << user_->all();

    answer(QMessageBox::Yes);
    saveInDialog(kind().box, kind().typed, kind().option);
    EXPECT_EQ(asked_, 2) << user_->all();
    EXPECT_FALSE(stayedOpen_) << user_->all();
    ASSERT_FALSE(bytesOf(file_) == damaged_) << kind().name << ": Yes wrote nothing\n" << user_->all();
    bool holds = false;
    try {
        holds = kind().holdsTyped(file_.string());
    } catch (const std::exception& e) {
        ADD_FAILURE() << kind().name << ": the written file is refused: " << e.what();
    }
    EXPECT_TRUE(holds) << kind().name;

    // opened again: read without a word about the file, saved without a question
    user_->texts.clear();
    saveInDialog(nullptr, nullptr);
    EXPECT_FALSE(toldAboutFile()) << kind().name << "\n" << user_->all();
    EXPECT_EQ(asked_, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedDialogFile, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& i) { return std::string(i.param.name); });

// The boring program leaves a soil file whose boring count promises one boring
// more than it holds: the soil command ends with the reader's message; the
// limit depth keeps its two profile lines (no offer to fit them, though the
// user would take it), the boring zones stay, and the borings of the data
// editor stay those read before.
class RefusedAfterBoringProgram : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        prepareStart("app_refused_after_boring", true);
        user_ = std::make_unique<vorna_test::ScriptedUser>();
        user_->then("FrmOutofDataMsg", [this](QWidget* w) {
            offered_ = true;
            dynamic_cast<FrmOutofDataMsg*>(w)->cmdFix->click();
        });
        startProgram();
        showWindow();
        header_ = copyExample("layered_raft", "LAYERED.PO1");
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header_.string());
        h.flags[kalfiles::FlagLimitDepth] = 1;
        kalfiles::writeMethodHeader(header_.string(), h);
        const fs::path dir = header_.parent_path();
        bau_ = dir / "LAYERED.BAU";
        ASSERT_EQ(kalfiles::readBoringFile(bau_.string()).Data.Borings.size(), 2u);
        kalfiles::LimitDepthData ldh;
        ldh.ProfileFlag = {"J", "N"};
        ldh.Mode = "SlabCenter";
        ldh.X = 6;
        ldh.Y = 4;
        kalfiles::writeLimitDepth((dir / "LAYERED.LDH").string(), ldh);
        // the spoilt copy the boring program leaves
        const fs::path spoilt = dir / "spoilt.bin";
        fs::copy_file(bau_, spoilt);
        {
            std::fstream f(spoilt, std::ios::in | std::ios::out | std::ios::binary);
            const int16_t three = 3;
            f.seekp(3 * 128);
            f.write(reinterpret_cast<const char*>(&three), sizeof three);
        }
        spoiltBytes_ = bytesOf(spoilt);
        const fs::path script = dir / "boring.sh";
        std::ofstream(script) << "#!/bin/sh\ncp '" << spoilt.string() << "' '" << bau_.string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        DataShell::BoringProgramOverride = script.string();
        open(header_);
        ASSERT_FALSE(G::Proda.empty());
        ldhBytes_ = bytesOf(dir / "LAYERED.LDH");
        p41Bytes_ = bytesOf(dir / "LAYERED.P41");
    }
    void TearDown() override {
        DataShell::BoringProgramOverride.clear();
        window_.reset();
        user_.reset();
        endProgram();
    }
    std::unique_ptr<vorna_test::ScriptedUser> user_;
    fs::path header_, bau_;
    std::string spoiltBytes_, ldhBytes_, p41Bytes_;
    bool offered_ = false;
};

TEST_F(RefusedAfterBoringProgram, TheSoilCommandEndsAndNothingElseIsRewritten) {
    ASSERT_EQ(G::BoringZones.NB, 2);
    const std::vector<float> x = G::BoringZones.BoringX, y = G::BoringZones.BoringY;
    ASSERT_TRUE(window_->isChecked("mnuLimitDepth"));
    user_->texts.clear();
    vorna_test::clickMenuItem(*window_, "mnuSoil");
    settle();
    ASSERT_TRUE(bytesOf(bau_) == spoiltBytes_) << "the boring program did not run\n" << user_->all();
    bool told = false;
    for (const auto& t : user_->texts) told |= t.find("LAYERED.BAU") != std::string::npos;
    EXPECT_TRUE(told) << user_->all();
    EXPECT_FALSE(offered_) << "the limit depth was offered for a refused soil file\n" << user_->all();
    EXPECT_TRUE(bytesOf(header_.parent_path() / "LAYERED.LDH") == ldhBytes_) << user_->all();
    EXPECT_TRUE(bytesOf(header_.parent_path() / "LAYERED.P41") == p41Bytes_);
    EXPECT_EQ(G::BoringZones.NB, 2);
    EXPECT_EQ(G::BoringZones.BoringX, x);
    EXPECT_EQ(G::BoringZones.BoringY, y);
    EXPECT_EQ(kalfiles::readLimitDepth((header_.parent_path() / "LAYERED.LDH").string(), 2).ProfileFlag,
              (std::vector<std::string>{"J", "N"}));
}

}  // namespace
