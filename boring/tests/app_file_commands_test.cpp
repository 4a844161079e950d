// The File menu of the boring program through its own start-up on the layered
// example: a copy saved under another name stays a copy, the save question at
// the end answered each way, a recent file deleted meanwhile.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boring/gui/frm_layers.h"
#include "boring/gui/page_dialogs.h"
#include "boring/gui/soil_dialogs.h"
#include "boring/tests/support/boring_driving.h"
#include "files/boring/boring_file.h"
#include "testing/enter_keys.h"

namespace {

using namespace boring_test;

class BoringFileCommands : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        root_ = vorna_test::programTestRoot("boring_file_commands", true);
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", root_ / "project");
        // the office lines of an installed system
        std::ofstream(root_ / "user" / "Firma", std::ios::binary) << "Office One\r\nStreet 2\r\n"
                                                                  << std::string(68, '-') << "\r\n";
    }
    void TearDown() override {
        PELORAClass::DataIsChanged = false;
        window_.reset();
        plat::setUserSettingsFolder({});
        plat::setShippedDefaultsFolder({});
        fs::remove_all(root_);
    }
    fs::path bau() const { return root_ / "project" / "LAYERED.BAU"; }
    std::string firstName(const fs::path& file) const {
        return kalfiles::readBoringFile(file.string()).Data.Borings.at(0).BoringName;
    }
    // The layer dialog opened from its menu item, the first boring renamed, OK.
    void renameFirstBoring(const std::string& name) {
        bool shown = false;
        vorna_test::whenShown<vornaboring::FrmLayers>([&](vornaboring::FrmLayers& d) {
            shown = true;
            d.txtBPN->setFocus();
            d.txtBPN->selectAll();
            QTest::keyClicks(d.txtBPN, QString::fromStdString(name));
            d.cmdOK->click();
        });
        ASSERT_TRUE(click(*window_, "mnuSoil"));
        ASSERT_TRUE(shown);
        ASSERT_TRUE(PELORAClass::DataIsChanged);
    }
    // File > Exit; the question is answered with button and its text returned.
    std::vector<std::string> exitAnswering(QMessageBox::StandardButton button) {
        std::vector<std::string> asked;
        vorna_test::whenShown<QMessageBox>([&](QMessageBox& box) {
            asked.push_back(plain(box.text()) + " | " + plain(box.windowTitle()));
            box.button(button)->click();
        });
        window_->item("mnuFileExit")->trigger();
        settle();
        return asked;
    }

    fs::path root_;
    std::unique_ptr<MDIGraphic> window_;
};

// Save As writes the copy; the program goes on with the project's file, which
// the save question at the end writes.
TEST_F(BoringFileCommands, ACopySavedUnderAnotherNameStaysACopy) {
    window_ = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(window_);
    const std::string before = firstName(bau());
    ASSERT_NO_FATAL_FAILURE(renameFirstBoring("NEW1"));
    const fs::path copy = root_ / "project" / "COPY.BAU";
    vorna_test::whenShown<QFileDialog>([&](QFileDialog& d) {
        vorna_test::typeFileName(d, QString::fromStdString(copy.string()));
        static_cast<QDialog&>(d).accept();
    });
    ASSERT_TRUE(click(*window_, "mnuSaveAs"));
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(firstName(copy), "NEW1");
    EXPECT_EQ(firstName(bau()), before);
    EXPECT_EQ(plain(window_->graphicWindow()->windowTitle()), "LAYERED");
    // the change is still the project's: Exit asks, Yes writes the project's file
    const auto asked = exitAnswering(QMessageBox::Yes);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "هل تريد حفظ التغييرات التي أجريتها على الجسات؟ | اغلاق ملف جسة");
    EXPECT_TRUE(window_->exited());
    EXPECT_EQ(firstName(bau()), "NEW1");
}

// The save question: Cancel keeps the program and the file, No ends it
// without writing.
TEST_F(BoringFileCommands, TheSaveQuestionCancelKeepsNoEndsWithoutWriting) {
    window_ = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(window_);
    const std::string bytes = filesOf(root_ / "project").at("LAYERED.BAU");
    ASSERT_NO_FATAL_FAILURE(renameFirstBoring("NEW2"));
    EXPECT_EQ(exitAnswering(QMessageBox::Cancel).size(), 1u);
    EXPECT_FALSE(window_->exited());
    EXPECT_EQ(exitAnswering(QMessageBox::No).size(), 1u);
    EXPECT_TRUE(window_->exited());
    EXPECT_EQ(filesOf(root_ / "project").at("LAYERED.BAU"), bytes);
}

// A recent file deleted since: a warning naming it, the entry gone, the page
// of the open file still there.
TEST_F(BoringFileCommands, ARecentFileDeletedMeanwhileIsNamedAndDropped) {
    const fs::path other = root_ / "project" / "OTHER.BAU";
    fs::copy_file(bau(), other);
    window_ = startBoring({other.string()});
    ASSERT_TRUE(window_);
    endBoring(window_);
    window_ = startBoring({bau().string()});
    ASSERT_TRUE(window_);
    ASSERT_NE(plain(window_->item("MnuRecentFile(2)")->text()).find("OTHER.BAU"), std::string::npos)
        << plain(window_->item("MnuRecentFile(2)")->text());
    fs::remove(other);
    const auto page = vornaboring::shell().PageMetafile;
    ASSERT_NE(page, 0);
    std::vector<std::string> said;
    vorna_test::whenShown<QMessageBox>([&](QMessageBox& box) {
        said.push_back(plain(box.text()));
        box.accept();
    });
    ASSERT_TRUE(click(*window_, "MnuRecentFile(2)"));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("OTHER.BAU"), std::string::npos) << said[0];
    EXPECT_FALSE(window_->item("MnuRecentFile(2)")->isVisible());
    EXPECT_EQ(vornaboring::shell().PageMetafile, page);
    EXPECT_EQ(plain(window_->graphicWindow()->windowTitle()), "LAYERED");
    endBoring(window_);
}

// The borings and layers dialog: with fewer borings after OK the choice of
// the borings shown is made again, in the boring-group dialog while there is
// a choice, at once for the one boring left.
TEST_F(BoringFileCommands, FewerBoringsAfterTheLayerDialogAskForTheChoiceAgain) {
    window_ = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(window_);
    auto& s = vornaboring::state();
    int groups = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
            else box->accept();
        } else if (auto* group = qobject_cast<vornaboring::FrmGroupBoring*>(modal)) {
            ++groups;
            group->CmdCancel->click();
        }
    });
    watch.start(10);
    // Two copies of the first boring: more borings, the choice stays.
    vorna_test::whenShown<vornaboring::FrmLayers>([](vornaboring::FrmLayers& d) {
        d.cmdCopyBoring->click();
        d.cmdCopyBoring->click();
        d.cmdOK->click();
    });
    ASSERT_TRUE(click(*window_, "mnuSoil"));
    const size_t n = s.Data.Borings.size();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(groups, 0);
    EXPECT_FALSE(s.ChosenBorings.empty());
    // One deleted: several left, the boring-group dialog asks.
    vorna_test::whenShown<vornaboring::FrmLayers>([](vornaboring::FrmLayers& d) {
        d.cmdDeleteBoring->click();
        d.cmdOK->click();
    });
    ASSERT_TRUE(click(*window_, "mnuSoil"));
    EXPECT_EQ(s.Data.Borings.size(), n - 1);
    EXPECT_EQ(groups, 1);
    // All but one deleted: the one boring is shown without a question.
    vorna_test::whenShown<vornaboring::FrmLayers>([](vornaboring::FrmLayers& d) {
        while (d.cmdDeleteBoring->isEnabled()) d.cmdDeleteBoring->click();
        d.cmdOK->click();
    });
    ASSERT_TRUE(click(*window_, "mnuSoil"));
    watch.stop();
    EXPECT_EQ(s.Data.Borings.size(), 1u);
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(s.ChosenBorings, (std::vector<int16_t>{1}));
    EXPECT_NE(vornaboring::shell().PageMetafile, 0);
    PELORAClass::DataIsChanged = false;
}

// The soil dialogs from their menu items: Enter from box to box moves on to
// OK or Save, and Enter there confirms. In the preferences the browse button
// is passed over, not pressed; Save stores the format.
TEST_F(BoringFileCommands, EnterGoesFromBoxToBoxAndConfirmsOnTheButton) {
    window_ = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(window_);
    std::string title;
    std::vector<std::string> walked;
    vorna_test::whenShown<vornaboring::FrmPreferences>([&](vornaboring::FrmPreferences& d) {
        title = plain(d.windowTitle());
        d.TxtDim->setFocus();
        d.TxtDim->selectAll();
        QTest::keyClicks(d.TxtDim, "0.000");
        walked = vorna_test::enterUntilClosed(d, d.TxtDim);
    });
    ASSERT_TRUE(click(*window_, "mnuPreferences"));
    EXPECT_EQ(title, "إعدادات");
    EXPECT_EQ(walked, (std::vector<std::string>{"TxtDim", "txtDefaultSoilFile", "cmdDefaultSoilFile", "cmdSave"}));
    EXPECT_EQ(vornaboring::shell().FormatDim, "0.000");

    bool accepted = false;
    vorna_test::whenShown<vornaboring::FrmMainSoilData>([&](vornaboring::FrmMainSoilData& d) {
        walked = vorna_test::enterUntilClosed(d, d.txtAlfa);
        accepted = d.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(click(*window_, "mnuMainSoilData"));
    EXPECT_EQ(walked, (std::vector<std::string>{"txtAlfa", "txtGw", "cmdOK"}));
    EXPECT_TRUE(accepted);
    EXPECT_FALSE(PELORAClass::DataIsChanged);  // nothing edited
    endBoring(window_);

    // the legend sizes, where the page is viewed
    window_ = startBoring({bau().string()});
    ASSERT_TRUE(window_);
    accepted = false;
    vorna_test::whenShown<vornaboring::FrmLegend>([&](vornaboring::FrmLegend& d) {
        walked = vorna_test::enterUntilClosed(d, d.txtHeight);
        accepted = d.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(click(*window_, "mnuLegendeFormat"));
    EXPECT_EQ(walked, (std::vector<std::string>{"txtLegende0", "txtLegende1", "CmdOK"}));
    EXPECT_TRUE(accepted);
}

}  // namespace
