// Every dialog of the boring program, driven through its own start-up on a
// copy of every example's boring file: opened from its menu item or by a
// double-click on the page, confirmed without an edit (Save and OK where it
// has both), the project saved where the program edits it, and every file of
// the project and of the user's settings stays byte for byte as it was. In
// edit mode (as the data editor starts it) and in view mode, each under the
// shipped settings, in feet, inches and kips, and with every number format
// "0", made in the data editor's and the boring program's own dialogs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "boring/tests/support/boring_driving.h"
#include "program_common/units/bas_units.h"

namespace {

using namespace boring_test;
namespace edit = vornaboring::edit;

struct Example {
    const char* folder;
    const char* file;  // the boring file, without ".BAU"
};
const Example kExamples[] = {{"raft", "RAFT"},         {"slab_floor", "FLOOR"},     {"layered_raft", "LAYERED"},
                             {"iterated_raft", "ITERATED"}, {"rigid_raft", "RIGID"}, {"flexible_tank", "TANK"},
                             {"nonlinear_raft", "NONLINEAR"}, {"piled_raft", "PILED"}, {"slab_system", "RAFT1"},
                             {"slab_system", "RAFT2"},   {"sprung_raft", "SPRUNG"}};
const Settings kSettings[] = {Settings::Shipped, Settings::FeetInchKip, Settings::CoarseFormats};

// The dialogs of the menus (each where the mode offers it).
const char* const kDialogItems[] = {"mnuSoil",        "mnuMainSoilData", "mnuRedisplay",   "mnuPreferences",
                                    "mnuPlotParameter", "mnuLegendeFormat", "mnuScale",     "mnuTitle",
                                    "MnuPageNo",      "MnuLineFormat",   "MnuPainFormat",  "mnuOrdinate",
                                    "mnuBeschriftung", "mnuFontFormat",  "MnuZoom",        "mnuPrintInstall"};

enum class Mode { Edit, View };

class NoEdit : public ::testing::TestWithParam<std::tuple<Example, Settings>> {
protected:
    const Example& example() const { return std::get<0>(GetParam()); }
    Settings settings() const { return std::get<1>(GetParam()); }
    fs::path bau() const { return root_ / "project" / (std::string(example().file) + ".BAU"); }

    void SetUp() override {
        app();
        root_ = vorna_test::programTestRoot("boring_no_edit", true);
        // the office lines of an installed system
        std::ofstream(root_ / "user" / "Firma", std::ios::binary) << "Office One\r\nStreet 2\r\n"
                                                                  << std::string(68, '-') << "\r\n";
        ASSERT_NO_FATAL_FAILURE(makeDataEditorSettings(settings()));
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example().folder, root_ / "project");
        projectBefore_ = filesOf(root_ / "project");
        ASSERT_NO_FATAL_FAILURE(makeBoringSettings());
        settingsBefore_ = filesOf(root_ / "user");
        ASSERT_TRUE(settingsBefore_.count("PLOTPAR.BOR") && settingsBefore_.count("LEGENDE.BOR"));
    }
    void TearDown() override {
        window_.reset();
        forgetTestSettings(root_);
    }

    // The boring program's own settings, made in its dialogs in a run of their
    // own: the number format (every format "0"), the water table and the
    // measuring bar drawn at an interval, the legend sizes, each saved.
    void makeBoringSettings() {
        if (settings() == Settings::CoarseFormats) {
            // the preferences are offered where the program edits the borings
            ASSERT_NO_FATAL_FAILURE(saveCoarseBoringFormat(bau()));
        }
        std::unique_ptr<MDIGraphic> w = startBoring({bau().string()});
        ASSERT_TRUE(w);
        vorna_test::whenShown<vornaboring::FrmPlotPar>([](vornaboring::FrmPlotPar& d) {
            d.chkWaterTable->setChecked(true);
            d.ChkDrawAxis->setChecked(true);
            d.txtDy->setText("2.375");
            d.cmdSave->click();
            d.CmdOK->click();
        });
        ASSERT_TRUE(click(*w, "mnuPlotParameter"));
        vorna_test::whenShown<vornaboring::FrmLegend>([](vornaboring::FrmLegend& d) {
            d.CboLegend->setCurrentIndex(0);
            d.txtHeight->setText("3.125");
            d.txtWidth->setText("11.375");
            d.CboLegend->setCurrentIndex(1);
            d.txtHeight->setText("0.875");
            d.txtWidth->setText("1.125");
            d.CmdSave->click();
            d.CmdOK->click();
        });
        ASSERT_TRUE(click(*w, "mnuLegendeFormat"));
        // the settings of the page's lines, fills, fonts and values saved as they are
        {
            NoEditUser user;
            for (const char* item : {"MnuLineFormat", "MnuPainFormat", "mnuOrdinate", "mnuBeschriftung", "mnuFontFormat"})
                EXPECT_TRUE(click(*w, item)) << item;
        }
        endBoring(w);
    }

    void start(Mode mode) {
        NoEditUser starting;
        window_ = startBoring({(mode == Mode::Edit ? "/vorna.exe/" : "") + bau().string()});
        ASSERT_TRUE(window_);
        ASSERT_FALSE(window_->exited());
        EXPECT_TRUE(starting.messages.empty()) << "at the start:\n" << starting.all();
        mode_ = mode;
        // the program runs with the settings made before its start
        if (settings() == Settings::FeetInchKip) {
            ASSERT_EQ(unitSettings().Unit_Length1Symb, "[قدم]");
            ASSERT_EQ(unitSettings().Unit_Length2Symb, "[بوصة]");
        }
        if (settings() == Settings::CoarseFormats) {
            ASSERT_EQ(vornaboring::shell().FormatDim, "0");
        }
        ASSERT_TRUE(vornaboring::shell().Plot.DrawWaterTable);
    }

    // One row: the window opened as `open` says (false: not offered here),
    // confirmed by the user without an edit, the project saved where the
    // program edits it; then every file as it was.
    // `window` false: the command opens no window here and acts at once.
    void row(const std::string& name, const std::function<bool()>& open, bool window = true) {
        NoEditUser user;
        if (!open()) return;
        ++rows_;
        reached_.push_back(name);
        if (mode_ == Mode::Edit) {
            EXPECT_TRUE(click(*window_, "mnuSave")) << name;
        }
        const std::string where = std::string(example().file) + " " + name;
        if (window) EXPECT_FALSE(user.seen.empty()) << where << ": no window opened";
        EXPECT_TRUE(user.refused.empty()) << where << ": OK refused\n" << user.all();
        EXPECT_TRUE(user.messages.empty()) << where << ": a message\n" << user.all();
        const std::string d = differences(projectBefore_, filesOf(root_ / "project")) +
                              differences(settingsBefore_, filesOf(root_ / "user"));
        if (d.empty()) return;
        ADD_FAILURE() << where << ":\n" << d << user.all();
        restore();
    }
    // The files put back as they were and the project read again.
    void restore() {
        for (const auto& [dir, files] : {std::pair{root_ / "project", &projectBefore_}, {root_ / "user", &settingsBefore_}}) {
            for (const auto& f : fs::directory_iterator(dir)) fs::remove_all(f.path());
            for (const auto& [name, bytes] : *files) std::ofstream(dir / name, std::ios::binary) << bytes;
        }
        window_->OpenProjectFromCommand(bau().string());
        settle();
    }

    void everyDialog() {
        // the borings to show are chosen in a window only when there is a choice
        const auto& s = vornaboring::state();
        const bool choice = s.Data.Borings.size() > 1 || s.LimitDepth.LimitDepthCount > 0;
        for (const char* item : kDialogItems)
            row(item, [&] { return click(*window_, item); }, choice || std::string(item) != "mnuRedisplay");
        std::map<edit::Target, QPoint> places = editablePlaces(*window_);
        std::vector<edit::Target> targets;
        for (const auto& [target, unused] : places) targets.push_back(target);
        for (edit::Target target : targets) {
            if (target == edit::Target::FileName || target == edit::Target::MissingResults) continue;
            row(std::string("double-click on the ") + targetName(target), [&, target] {
                if (!stillOver(*window_, places[target], target)) places = editablePlaces(*window_);
                if (!places.count(target)) return false;
                doubleClick(*window_, places[target]);
                return true;
            });
        }
    }
    static float deepestLayer() {
        float d = 0;
        for (const auto& b : vornaboring::state().Data.Borings)
            for (const auto& l : b.Layers) d = std::max(d, l.LayerDepth);
        return d;
    }
    std::string reached() const {
        std::string s;
        for (const auto& r : reached_) s += "  " + r + "\n";
        return s;
    }

    fs::path root_;
    std::unique_ptr<MDIGraphic> window_;
    Mode mode_ = Mode::View;
    std::map<std::string, std::string> projectBefore_, settingsBefore_;
    int rows_ = 0;
    std::vector<std::string> reached_;
};

// As the data editor starts it to edit the project's borings.
TEST_P(NoEdit, EditModeEveryDialogConfirmedWithoutAnEditKeepsEveryFile) {
    ASSERT_NO_FATAL_FAILURE(start(Mode::Edit));
    everyDialog();
    for (const char* item : {"mnuSoil", "mnuMainSoilData", "mnuPlotParameter", "mnuPreferences"})
        EXPECT_NE(std::find(reached_.begin(), reached_.end(), item), reached_.end()) << item << "\n" << reached();
    // the water level is on the page where the borings reach down to it
    const auto& geo = vornaboring::shell().Drawn.geo;
    const bool water = geo.SteadyStateShown && geo.SteadyStateDepth <= deepestLayer();
    if (water) {
        EXPECT_NE(std::find(reached_.begin(), reached_.end(), "double-click on the groundwater"), reached_.end())
            << reached();
    }
}

// Viewing and printing: the page's settings dialogs write the settings files.
TEST_P(NoEdit, ViewModeEveryDialogConfirmedWithoutAnEditKeepsEveryFile) {
    ASSERT_NO_FATAL_FAILURE(start(Mode::View));
    everyDialog();
    for (const char* item : {"mnuPlotParameter", "mnuLegendeFormat", "mnuScale", "mnuFontFormat"})
        EXPECT_NE(std::find(reached_.begin(), reached_.end(), item), reached_.end()) << item << "\n" << reached();
    // a page without a layer has no depth to measure: no bar is drawn
    if (deepestLayer() > 0) {
        EXPECT_NE(std::find(reached_.begin(), reached_.end(), "double-click on the measuring bar"), reached_.end())
            << reached();
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, NoEdit, ::testing::Combine(::testing::ValuesIn(kExamples), ::testing::ValuesIn(kSettings)),
                         [](const ::testing::TestParamInfo<std::tuple<Example, Settings>>& i) {
                             return std::string(std::get<0>(i.param).file) + "_" + settingsName(std::get<1>(i.param));
                         });

}  // namespace
