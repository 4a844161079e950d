// The soil values through the boring program's own start-up, in kN and m, in
// cm, in feet and kips and with every number format "0": each quantity of the
// layer dialog and the groundwater depth of the main soil dialog refused just
// beyond the reader's range, with the range message in the unit shown, and
// taken at its end; saved, ended, started again and read back. A boring file
// the reader refuses is never written over by a save without an edit, and
// with one only when the user agrees.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boring/gui/frm_layers.h"
#include "boring/gui/page_dialogs.h"
#include "boring/gui/soil_dialogs.h"
#include "boring/tests/support/boring_driving.h"
#include "files/boring/boring_file.h"
#include "testing/modal_dialog.h"

namespace {

using namespace boring_test;
namespace soil = kalfiles::soil;

std::string text(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9G", v);
    return buf;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SoilRanges : public ::testing::TestWithParam<Units> {
protected:
    fs::path bau() const { return root_ / "project" / "LAYERED.BAU"; }
    void SetUp() override {
        app();
        root_ = vorna_test::programTestRoot("boring_soil_ranges", true);
        ASSERT_NO_FATAL_FAILURE(prepareLayeredProject(root_, GetParam()));
    }
    void TearDown() override {
        forgetTestSettings(root_);
    }
    void checkUnits() {
        if (GetParam() == Units::Centimetre) ASSERT_EQ(unitSettings().Unit_Length1Symb, "[سم]");
        if (GetParam() == Units::FeetInchKip) ASSERT_EQ(unitSettings().Unit_Length1Symb, "[قدم]");
        if (GetParam() == Units::CoarseFormats) ASSERT_EQ(vornaboring::shell().FormatDim, "0");
    }
    fs::path root_;
};

TEST_P(SoilRanges, BeyondTheReadersRangeRefusedInTheUnitShownTheEndsTakenSavedAndReadBack) {
    std::unique_ptr<MDIGraphic> w = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(checkUnits());
    struct Quantity {
        int box;  // -1 depth, 0..5 txtText1..6
        kalfiles::SoilRange range;
        int factorKind;  // 0 none, 1 length, 2 stress, 3 weight
        bool upper;      // the end tried
    };
    const Quantity quantities[] = {{-1, soil::LayerDepth, 1, true}, {0, soil::Modulus, 2, true},
                                   {1, soil::Modulus, 2, false},    {2, soil::UnitWeight, 3, true},
                                   {3, soil::Friction, 0, true},    {4, soil::Cohesion, 2, true},
                                   {5, soil::Poisson, 0, true}};
    std::vector<double> taken;  // the values taken, file's unit
    bool shown = false;
    std::vector<std::string> problems;
    vorna_test::whenShown<vornaboring::FrmLayers>([&](vornaboring::FrmLayers& d) {
        shown = true;
        const vornaboring::DialogUnits& u = d.model().units();
        d.VSbSec->setValue(d.VSbSec->maximum());  // the last layer: any depth of the range is its own
        d.cmbDefiningSoilProperties->setCurrentIndex(1);  // E, W and Nue
        settle();
        for (const Quantity& q : quantities) {
            const double factor = q.factorKind == 1 ? u.LengthFactor
                                  : q.factorKind == 2 ? u.StressFactor
                                  : q.factorKind == 3 ? u.WeightFactor
                                                      : 1.0;
            const auto [lo, hi] = vornaboring::ShownLimits(q.range, factor);
            const double end = q.upper ? hi : lo;
            const double beyond = q.range.highOpen ? hi : q.upper ? hi * (1 + 1e-3) : lo - std::fabs(lo) * 1e-3;
            QLineEdit* box = q.box < 0 ? d.txtDepth : d.txtText[static_cast<size_t>(q.box)];
            box->setText(QString::fromStdString(text(beyond)));
            const std::vector<std::string> said = clickAnsweringOk(d.cmdOK);
            if (said.size() != 1 || said[0].find("لا تقع داخل المدى") == std::string::npos || !d.isVisible())
                problems.push_back(std::to_string(q.box) + " " + text(beyond) + ": " + (said.empty() ? "no message" : said[0]));
            const double at = q.range.highOpen ? 0.4999 : end;
            box->setText(QString::fromStdString(text(at)));
            taken.push_back(static_cast<float>(at / factor));
        }
        const std::vector<std::string> said = clickAnsweringOk(d.cmdOK);
        if (!said.empty()) problems.push_back("the ends refused: " + said[0]);
    });
    ASSERT_TRUE(click(*w, "mnuSoil"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(problems.empty()) << vorna_test::joined(problems);
    // groundwater: 99999 m, "no groundwater", taken; beyond the range refused
    double gwTyped = 0;
    vorna_test::whenShown<vornaboring::FrmMainSoilData>([&](vornaboring::FrmMainSoilData& d) {
        const double f = unitSettings().Unit_Length1Factor;
        const std::string beyond = text(std::floor(soil::GroundwaterDepth.high * f * 1.001));
        std::vector<std::string> said;
        if (beyond.size() <= static_cast<size_t>(d.txtGw->maxLength())) {  // else the box cannot hold it
            d.txtGw->setText(QString::fromStdString(beyond));
            said = clickAnsweringOk(d.cmdOK);
            EXPECT_EQ(said.size(), 1u);
            if (!said.empty()) EXPECT_NE(said[0].find("لا تقع داخل المدى"), std::string::npos) << said[0];
        }
        gwTyped = std::round(99999 * f) / f;
        d.txtGw->setText(QString::fromStdString(text(std::round(99999 * f))));
        said = clickAnsweringOk(d.cmdOK);
        EXPECT_TRUE(said.empty()) << (said.empty() ? "" : said[0]);
    });
    ASSERT_TRUE(click(*w, "mnuMainSoilData"));
    EXPECT_TRUE(PELORAClass::DataIsChanged);
    ASSERT_TRUE(click(*w, "mnuSave"));
    EXPECT_FALSE(PELORAClass::DataIsChanged);
    const kalfiles::BoringData saved = vornaboring::state().Data;
    endBoring(w);

    // read back by the reader and by the program started again
    kalfiles::BoringData read;
    ASSERT_NO_THROW(read = kalfiles::readBoringFile(bau().string()).Data);
    EXPECT_EQ(read, saved);
    const kalfiles::BoringLayer& last = read.Borings[0].Layers.back();
    const double got[] = {last.LayerDepth,      last.LayerModulus1, last.LayerModulus2, last.LayerUnitWeight,
                          last.LayerFriction,   last.LayerCohesion, last.LayerPoisson};
    ASSERT_EQ(taken.size(), std::size(got));
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_NEAR(got[i], taken[i], std::fabs(taken[i]) * 1e-6) << i;
    EXPECT_NEAR(read.GroundwaterDepth, gwTyped, 0.01);
    NoEditUser user;
    std::unique_ptr<MDIGraphic> again = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(again);
    EXPECT_TRUE(user.messages.empty()) << user.all();
    EXPECT_EQ(vornaboring::state().Data, saved);
    endBoring(again);
}

// A boring file that the reader refuses (a Poisson's ratio of 0.6, a
// groundwater above the ground): the start says why, naming the file; Save
// without an edit says that the file stays and leaves it byte for byte;
// after an edit Save asks, and No leaves it too.
TEST_P(SoilRanges, ARefusedFileIsNeverWrittenOverBySaveWithoutAnEdit) {
    kalfiles::BoringData d = kalfiles::readBoringFile(bau().string()).Data;
    struct Damage {
        const char* name;
        void (*apply)(kalfiles::BoringData&);
    };
    const Damage damages[] = {
        {"Poisson 0.6", [](kalfiles::BoringData& x) {
             x.Borings[0].Layers[0].LayerDefinition = 1;
             x.Borings[0].Layers[0].LayerPoisson = 0.6f;
         }},
        {"groundwater -1 m", [](kalfiles::BoringData& x) { x.GroundwaterDepth = -1; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        kalfiles::BoringData bad = d;
        damage.apply(bad);
        kalfiles::writeBoringFile(bau().string(), bad);
        const std::string before = bytesOf(bau());
        std::unique_ptr<MDIGraphic> w;
        {
            NoEditUser user;
            w = startBoring({"/vorna.exe/" + bau().string()});
            ASSERT_TRUE(w);
            ASSERT_EQ(user.messages.size(), 1u) << user.all();
            EXPECT_NE(user.messages[0].find(bau().string()), std::string::npos) << user.messages[0];
        }
        ASSERT_NO_FATAL_FAILURE(checkUnits());
        EXPECT_FALSE(PELORAClass::DataIsChanged);
        {
            NoEditUser user;
            ASSERT_TRUE(click(*w, "mnuSave"));
            ASSERT_EQ(user.messages.size(), 1u) << user.all();
            EXPECT_NE(user.messages[0].find(bau().string()), std::string::npos) << user.messages[0];
        }
        EXPECT_EQ(bytesOf(bau()), before);
        // an edit, then Save: the question, answered No
        vorna_test::whenShown<vornaboring::FrmLayers>([](vornaboring::FrmLayers& d) {
            QTest::keyClicks(d.txtBPN, "x");
            d.cmdOK->click();
        });
        ASSERT_TRUE(click(*w, "mnuSoil"));
        {
            NoEditUser user;
            ASSERT_TRUE(click(*w, "mnuSave"));
            ASSERT_EQ(user.messages.size(), 1u) << user.all();
            EXPECT_NE(user.messages[0].find(bau().string()), std::string::npos) << user.messages[0];
        }
        EXPECT_EQ(bytesOf(bau()), before);
        PELORAClass::DataIsChanged = false;
        endBoring(w);
        EXPECT_EQ(bytesOf(bau()), before);
    }
}

// The groundwater mark double-clicked on the page: the bottom of the boring
// as the page writes it is taken; a negative depth, however small, and a
// depth below the bottom are refused with the limit in the digits shown.
TEST_P(SoilRanges, TheGroundwaterMarkTakesTheBottomAsThePageShowsItAndRefusesANegativeDepth) {
    std::unique_ptr<MDIGraphic> w = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(checkUnits());
    vorna_test::whenShown<vornaboring::FrmPlotPar>([](vornaboring::FrmPlotPar& d) {
        d.chkWaterTable->setChecked(true);
        d.CmdOK->click();
    });
    ASSERT_TRUE(click(*w, "mnuPlotParameter"));
    const auto& bor = vornaboring::state().Data.Borings[0];
    const std::string bottom =
        vornaboring::FormattedLength(bor.Layers.back().LayerDepth, w->dialogUnits());
    struct Typed {
        std::string text;
        bool taken;
    };
    const Typed typed[] = {{"-0.004", false}, {"-0", true}, {text(std::stod(bottom) + 1), false}, {bottom, true}};
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        std::map<vornaboring::edit::Target, QPoint> places = editablePlaces(*w);
        ASSERT_TRUE(places.count(vornaboring::edit::Target::Groundwater));
        std::vector<std::string> said;
        bool shown = false;
        vorna_test::whenShown<vornaboring::FrmGroundwater>([&](vornaboring::FrmGroundwater& d) {
            shown = true;
            d.txtDepthSteadyState->setText(QString::fromStdString(t.text));
            said = clickAnsweringOk(d.CmdOK);
        });
        doubleClick(*w, places[vornaboring::edit::Target::Groundwater]);
        ASSERT_TRUE(shown);
        if (t.taken) {
            EXPECT_TRUE(said.empty()) << (said.empty() ? "" : said[0]);
            continue;
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("لا تقع داخل المدى 0 و "), std::string::npos) << said[0];
        // the limit with the digits of a Single, never float noise
        const std::string limit = said[0].substr(said[0].rfind(' ') + 1);
        EXPECT_LE(limit.size(), 9u) << said[0];
    }
    EXPECT_NEAR(vornaboring::state().Data.GroundwaterDepth,
                std::stod(bottom) / unitSettings().Unit_Length1Factor, 1.0 / unitSettings().Unit_Length1Factor);
    PELORAClass::DataIsChanged = false;
    endBoring(w);
}

// The borings of another boring file inserted through the layer dialog, the
// file chosen in the open dialog: each shows as the same boring shows when the
// project is read, and, not edited, is saved exactly as it was in that file.
TEST_P(SoilRanges, BoringsInsertedFromAFileShowAndSaveAsRead) {
    const fs::path other = root_ / "project" / "OTHER.BAU";
    fs::copy_file(bau(), other);
    const kalfiles::BoringData before = kalfiles::readBoringFile(bau().string()).Data;
    ASSERT_FALSE(before.Borings.empty());
    std::unique_ptr<MDIGraphic> w = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(checkUnits());
    std::vector<std::string> problems;
    bool shown = false;
    vorna_test::whenShown<vornaboring::FrmLayers>([&](vornaboring::FrmLayers& d) {
        shown = true;
        d.HSbSec->setValue(1);
        settle();
        auto fields = [&d] {
            std::vector<std::string> f{plain(d.txtBPN->text()), plain(d.txtXBP->text()), plain(d.txtYBP->text())};
            for (int layer = d.VSbSec->minimum(); layer <= d.VSbSec->maximum(); ++layer) {
                d.VSbSec->setValue(layer);
                settle();
                f.push_back(plain(d.txtDepth->text()));
                for (QLineEdit* e : d.txtText) f.push_back(plain(e->text()));
            }
            d.VSbSec->setValue(d.VSbSec->minimum());
            return f;
        };
        const std::vector<std::string> read = fields();
        d.chkfromFile->setChecked(true);
        vorna_test::whenShown<QFileDialog>([&](QFileDialog& f) {
            vorna_test::typeFileName(f, QString::fromStdString(other.string()));
            static_cast<QDialog&>(f).accept();
        });
        d.cmdInsertBoring->click();
        settle();
        if (d.HSbSec->value() != 2) problems.push_back("not moved to the inserted boring");
        const std::vector<std::string> inserted = fields();
        if (inserted != read) problems.push_back("inserted: " + vorna_test::joined(inserted) + " read: " + vorna_test::joined(read));
        const std::vector<std::string> said = clickAnsweringOk(d.cmdOK);
        if (!said.empty()) problems.push_back("OK: " + said[0]);
    });
    ASSERT_TRUE(click(*w, "mnuSoil"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(problems.empty()) << vorna_test::joined(problems);
    ASSERT_TRUE(click(*w, "mnuSave"));
    endBoring(w);
    const kalfiles::BoringData after = kalfiles::readBoringFile(bau().string()).Data;
    ASSERT_EQ(after.Borings.size(), 2 * before.Borings.size());
    EXPECT_TRUE(after.Borings[0] == before.Borings[0]);
    for (size_t i = 0; i < before.Borings.size(); ++i)
        EXPECT_TRUE(after.Borings[i + 1] == before.Borings[i]) << "inserted boring " << i + 1 << " as in its file";
}

// A layer may not lie above the one over it as that one is stored, whatever
// its box rounds it to: just above the stored depth is refused with that
// depth as the range's start; at or below the next layer it is taken, saved
// and read back in a new start with the depths in order.
TEST_P(SoilRanges, ALayerIsNeverTakenAboveTheStoredDepthOfTheLayerOverIt) {
    std::unique_ptr<MDIGraphic> w = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(checkUnits());
    const kalfiles::Boring before = vornaboring::state().Data.Borings[0];
    ASSERT_GE(before.Layers.size(), 3u);
    const double d1 = before.Layers[0].LayerDepth, d3 = before.Layers[2].LayerDepth;
    std::vector<std::string> said, problems;
    double typed = 0;
    vorna_test::whenShown<vornaboring::FrmLayers>([&](vornaboring::FrmLayers& d) {
        const double f = d.model().units().LengthFactor;
        d.VSbSec->setValue(2);
        settle();
        // a hair above layer 1, closer than any number format shows
        d.txtDepth->setText(QString::fromStdString(text(d1 * f * (1 - 2e-6))));
        said = clickAnsweringOk(d.cmdOK);
        if (!d.isVisible()) problems.push_back("taken above layer 1");
        if (d.VSbSec->value() != 2) problems.push_back("not left at layer 2");
        if (d.focusWidget() != d.txtDepth) problems.push_back("focus not in the depth");
        typed = (d1 + (d3 - d1) / 2) * f;
        d.txtDepth->setText(QString::fromStdString(text(typed)));
        const std::vector<std::string> again = clickAnsweringOk(d.cmdOK);
        if (!again.empty()) problems.push_back("refused between layers 1 and 3: " + again[0]);
        typed /= f;
    });
    ASSERT_TRUE(click(*w, "mnuSoil"));
    EXPECT_TRUE(problems.empty()) << vorna_test::joined(problems);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("مدخلات المعطيات لا تقع داخل المدى"), std::string::npos) << said[0];
    const double f = unitSettings().Unit_Length1Factor;
    const double start = std::stod(said[0].substr(said[0].find("المدى ") + std::string("المدى ").size()));
    EXPECT_NEAR(start, d1 * f, d1 * f * 1e-6) << said[0];
    ASSERT_TRUE(click(*w, "mnuSave"));
    endBoring(w);
    std::unique_ptr<MDIGraphic> again = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(again);
    const kalfiles::Boring after = vornaboring::state().Data.Borings[0];
    EXPECT_NEAR(after.Layers[1].LayerDepth, typed, typed * 1e-6);
    for (size_t k = 1; k < after.Layers.size(); ++k)
        EXPECT_GE(after.Layers[k].LayerDepth, after.Layers[k - 1].LayerDepth) << k;
    EXPECT_EQ(after.Layers[0].LayerDepth, before.Layers[0].LayerDepth);
    endBoring(again);
}

// The limit distance Zr has no upper limit: a negative one is refused with
// the range 0 to 1E+38 in every unit, on its own tab with the focus in its
// box; one typed in the unit shown is stored in metres, saved and shown as
// typed after a restart.
TEST_P(SoilRanges, TheLimitDistanceHasNoUpperLimitInEveryUnitAndIsKeptAsTyped) {
    std::unique_ptr<MDIGraphic> w = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(checkUnits());
    const double f = unitSettings().Unit_Length1Factor;
    std::vector<std::string> said, problems;
    vorna_test::whenShown<vornaboring::FrmMainSoilData>([&](vornaboring::FrmMainSoilData& d) {
        d.sstSoilProperties->setCurrentIndex(2);
        d.txtLimitDistance->setText("-1");
        said = clickAnsweringOk(d.cmdOK);
        if (!d.isVisible()) problems.push_back("a negative Zr taken");
        if (d.sstSoilProperties->currentIndex() != 1) problems.push_back("not on the tab of Zr");
        if (d.focusWidget() != d.txtLimitDistance) problems.push_back("focus not in Zr");
        d.txtLimitDistance->setText("37");
        const std::vector<std::string> again = clickAnsweringOk(d.cmdOK);
        if (!again.empty()) problems.push_back("37 refused: " + again[0]);
    });
    ASSERT_TRUE(click(*w, "mnuMainSoilData"));
    EXPECT_TRUE(problems.empty()) << vorna_test::joined(problems);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "مدخلات المعطيات لا تقع داخل المدى 0 و 1E+38");
    EXPECT_FLOAT_EQ(vornaboring::state().Data.LimitDistance, static_cast<float>(37 / f));
    ASSERT_TRUE(click(*w, "mnuSave"));
    endBoring(w);

    std::unique_ptr<MDIGraphic> again = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(again);
    QString shown;
    vorna_test::whenShown<vornaboring::FrmMainSoilData>([&](vornaboring::FrmMainSoilData& d) {
        shown = d.txtLimitDistance->text();
        d.CmdCancel->click();
    });
    ASSERT_TRUE(click(*again, "mnuMainSoilData"));
    EXPECT_NEAR(std::stod(shown.toStdString()), 37, 0.5) << shown.toStdString();
    endBoring(again);
}

INSTANTIATE_TEST_SUITE_P(Units, SoilRanges,
                         ::testing::Values(Units::Metre, Units::Centimetre, Units::FeetInchKip, Units::CoarseFormats),
                         [](const auto& info) { return std::string(unitsName(info.param)); });

}  // namespace
