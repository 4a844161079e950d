// The effective-depth diagram of the boring program through its own start-up
// on the layered example with a limit-depth result written as the solver
// writes it, in kN and m, in cm, in feet and kips and with every number format
// "0": the boring group dialog offers the diagram, and the page shows the
// stresses and the effective depth in the user's units and the curves at the
// depths and lengths worked out by hand.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boring/tests/support/boring_driving.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace {

using namespace boring_test;

// Hand values of one metre and of one kN/m² in the family's units.
struct Family {
    Units units;
    double metre, stress;
};

class LimitDepthDiagram : public ::testing::TestWithParam<Family> {
protected:
    fs::path dir() const { return root_ / "project"; }
    void SetUp() override {
        app();
        root_ = vorna_test::programTestRoot("boring_limit_depth_diagram", true);
        ASSERT_NO_FATAL_FAILURE(prepareLayeredProject(root_, GetParam().units));
        // the office lines of an installed system
        std::ofstream(root_ / "user" / "Firma", std::ios::binary) << "Office One\r\nStreet 2\r\n"
                                                                  << std::string(68, '-') << "\r\n";
        // boring 1 marked for the effective depth
        std::ofstream ldh(dir() / "LAYERED.LDH", std::ios::binary);
        ldh << "1,1\r\nJ\r\n";
        for (int i = 0; i < 40; ++i) ldh << "N\r\n";
        // rows: depth, SE, SD, sum, SV, ratio; then the effective depth
        std::ofstream ld1(dir() / "LAYERED1.LD1", std::ios::binary);
        ld1 << "1,0.5,2\r\n"
            << "0,100,0,100,0,0\r\n"
            << "1,60,5,65,18,3.6\r\n"
            << "2,30,10,40,36,1.1\r\n"
            << "2.6\r\n";
    }
    void TearDown() override { forgetTestSettings(root_); }
    fs::path root_;
};

std::string unmarked(std::string t) {
    for (const char* mark : {"\u2066", "\u2067", "\u2068", "\u2069"})
        for (size_t at; (at = t.find(mark)) != std::string::npos;) t.erase(at, 3);
    return t;
}

struct Drawn {
    std::vector<std::string> texts;
    std::vector<std::vector<std::pair<double, double>>> polygons;  // page units
};

Drawn pageRecording() {
    Drawn d;
    const double k = 100.0 * PELORAGraphicClass::AdjustmentFactor();
    for (const auto& c : gdi::EnumMetaFile(vornaboring::shell().PageMetafile)) {
        const std::string n = gdi::MetaFunctionName(c.function);
        if (n == "TextOut") d.texts.push_back(unmarked(c.text));
        if (n == "Polygon") {
            std::vector<std::pair<double, double>> p;
            for (size_t i = 0; i + 1 < c.params.size(); i += 2) p.emplace_back(c.params[i] / k, c.params[i + 1] / k);
            d.polygons.push_back(p);
        }
    }
    return d;
}

// The number after "name = " in the first text that starts so, with its unit.
bool valueOf(const Drawn& d, const std::string& name, double& value, std::string& unit) {
    for (const std::string& t : d.texts) {
        if (t.rfind(name + " = ", 0) != 0) continue;
        const std::string rest = t.substr(name.size() + 3);
        const size_t blank = rest.find(' ');
        value = std::stod(rest.substr(0, blank));
        unit = blank == std::string::npos ? "" : rest.substr(blank + 1);
        return true;
    }
    return false;
}

// The boring group dialog answered as the user chooses the effective depth
// of boring 1 alone: the diagram's row inserted, the profile deleted, OK.
void chooseTheDiagramAlone(std::vector<std::string>& problems) {
    vorna_test::whenShown<vornaboring::FrmGroupBoring>([&](vornaboring::FrmGroupBoring& d) {
        int row = -1;
        for (int r = 0; r < d.GrdPeloraList->rowCount(); ++r)
            for (int c = 0; c < d.GrdPeloraList->columnCount(); ++c)
                if (auto* it = d.GrdPeloraList->item(r, c); it && plain(it->text()) == "العمق الفعال") row = r;
        if (row < 0) {
            problems.push_back("no effective depth offered");
            d.CmdCancel->click();
            return;
        }
        d.activateWindow();
        for (int i = 0; i < 500 && QApplication::activeWindow() != &d; ++i) QTest::qWait(5);
        d.GrdPeloraList->setFocus();
        settle();
        const int before = d.GrdInput->rowCount();
        const QRect cell = d.GrdPeloraList->visualRect(d.GrdPeloraList->model()->index(row, 0));
        QTest::mouseClick(d.GrdPeloraList->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
        d.cmdInsert->click();
        settle();
        if (d.GrdInput->rowCount() != before + 1)
            problems.push_back("insert gave " + std::to_string(d.GrdInput->rowCount()) + " rows after " +
                               std::to_string(before));
        d.GrdInput->setFocus();
        settle();
        const QRect first = d.GrdInput->visualRect(d.GrdInput->model()->index(0, 1));
        QTest::mouseClick(d.GrdInput->viewport(), Qt::LeftButton, {}, first.center());
        settle();
        if (!d.cmdDelete->isEnabled()) problems.push_back("delete off in the chosen list of two rows");
        const std::vector<std::string> asked = [&] {
            QTimer yes;
            std::vector<std::string> a;
            QObject::connect(&yes, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible()) return;
                a.push_back(plain(box->text()));
                box->button(QMessageBox::Yes)->click();
            });
            yes.start(5);
            d.cmdDelete->click();
            yes.stop();
            return a;
        }();
        if (asked.size() != 1) problems.push_back("delete asked " + std::to_string(asked.size()) + " times");
        d.cmdOK->click();
    });
}

TEST_P(LimitDepthDiagram, OfferedInTheGroupAndDrawnInTheUsersUnits) {
    const Family fam = GetParam();
    std::unique_ptr<MDIGraphic> w = startBoring({(dir() / "LAYERED.BAU").string()});
    ASSERT_TRUE(w);
    if (fam.units == Units::CoarseFormats) ASSERT_EQ(vornaboring::shell().FormatDim, "0");
    ASSERT_EQ(vornaboring::state().LimitDepth.LimitDepthCount, 1);
    // the user chooses the effective depth of boring 1 alone
    std::vector<std::string> problems;
    chooseTheDiagramAlone(problems);
    ASSERT_TRUE(click(*w, "mnuRedisplay"));
    ASSERT_TRUE(problems.empty()) << vorna_test::joined(problems);
    ASSERT_EQ(vornaboring::state().ChosenBorings, std::vector<int16_t>{1});
    ASSERT_EQ(vornaboring::state().ChosenBoringKinds, std::vector<int32_t>{1});

    const Drawn d = pageRecording();
    // The stresses: SV and SD at the last row, SE at the foundation level.
    const struct {
        const char* name;
        double kNm2;
    } stresses[] = {{"SV", 36}, {"SE", 100}, {"SD", 10}};
    for (const auto& s : stresses) {
        double v = 0;
        std::string unit;
        ASSERT_TRUE(valueOf(d, s.name, v, unit)) << s.name << " not drawn";
        EXPECT_NEAR(v, s.kNm2 * fam.stress, s.kNm2 * fam.stress * 1e-4) << s.name;
        EXPECT_EQ(unit, BasUnits::GetUnitSymbol(0)) << s.name << ": the program's stress unit";
    }
    // The effective depth as stored (2.6 m), in the length unit and format.
    const std::string depth = BasUnits::FormatValue(2.6 * fam.metre, vornaboring::shell().FormatDim);
    EXPECT_NE(depth.find_first_of("123456789"), std::string::npos);
    const std::string symbol = unitSettings().Unit_Length1Symb;
    EXPECT_TRUE(std::count(d.texts.begin(), d.texts.end(), "العمق الفعال = " + depth + " " + symbol) == 1)
        << "no 'العمق الفعال = " << depth << " " << symbol << "' among " << vorna_test::joined(d.texts);

    // The key names the three curves drawn.
    ASSERT_TRUE(vornaboring::shell().Legend[1].ShowKey) << "the key is shown in view mode";
    for (const char* k : {"[SE]", "[SD]", "[SV]"})
            EXPECT_EQ(std::count(d.texts.begin(), d.texts.end(), k), 1) << k << " not in the key";

    // The curves. The slab file gives the foundation depth directly (1 m), so
    // the rows lie at 1, 2 and 3 m; the largest stress (SE 100 at row 0) is
    // drawn the effective-depth ordinate long.
    const auto& sh = vornaboring::shell();
    const double scale = sh.Page.DrawingScale;
    const double ss = sh.Drawn.set.LimitDepthOrdinate * scale / 100.0;
    ASSERT_GT(ss, 0);
    const double x0 = sh.Drawn.geo.ColumnX.at(0), xE = x0 + 0.15 * ss * 100 + ss * 10;
    const double tol = 1.5 / (100.0 * PELORAGraphicClass::AdjustmentFactor()) + 1e-6;  // one logical unit and a half
    auto same = [&](const std::vector<std::pair<double, double>>& got, const std::vector<std::pair<double, double>>& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (std::abs(got[i].first - want[i].first) > tol || std::abs(got[i].second - want[i].second) > tol) return false;
        return true;
    };
    const std::vector<std::vector<std::pair<double, double>>> want = {
        {{x0, 0}, {x0 - ss * 18, -2}, {x0 - ss * 36, -3}, {x0, -3}},                           // SV from the ground
        {{xE, -1}, {xE + ss * 100, -1}, {xE + ss * 60, -2}, {xE + ss * 30, -3}, {xE, -3}},    // SE from the foundation
        {{xE, -1}, {xE - ss * 0, -1}, {xE - ss * 5, -2}, {xE - ss * 10, -3}, {xE, -3}}};      // SD
    for (size_t c = 0; c < want.size(); ++c) {
        const bool found = std::any_of(d.polygons.begin(), d.polygons.end(), [&](const auto& p) { return same(p, want[c]); });
        EXPECT_TRUE(found) << "curve " << c << " not drawn where the hand values put it";
    }
    endBoring(w);
}

// A result file that is missing or ends too early: one message that names
// it, the page drawn no further, and the program goes on.
TEST_P(LimitDepthDiagram, AMissingOrShortResultFileIsNamedOnce) {
    const struct {
        const char* what;
        const char* bytes;  // nullptr: no file
    } cases[] = {{"missing", nullptr}, {"short", "1,0.5,2\r\n0,100,0,100,0,0\r\n1,60\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path ld1 = dir() / "LAYERED1.LD1";
        fs::remove(ld1);
        if (c.bytes) std::ofstream(ld1, std::ios::binary) << c.bytes;
        std::unique_ptr<MDIGraphic> w = startBoring({(dir() / "LAYERED.BAU").string()});
        ASSERT_TRUE(w);
        std::vector<std::string> problems, said;
        chooseTheDiagramAlone(problems);
        {
            // the messages of the drawing, answered OK
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible() || box->button(QMessageBox::Yes)) return;  // the group's own question
                said.push_back(plain(box->text()));
                box->done(QMessageBox::Ok);
            });
            watch.start(5);
            ASSERT_TRUE(click(*w, "mnuRedisplay"));
        }
        EXPECT_TRUE(problems.empty()) << vorna_test::joined(problems);
        ASSERT_EQ(said.size(), 1u) << vorna_test::joined(said);
        EXPECT_NE(said[0].find("LAYERED1.LD1"), std::string::npos) << said[0];
        const Drawn d = pageRecording();
        for (const char* k : {"[SE]", "[SV]"})
            EXPECT_EQ(std::count(d.texts.begin(), d.texts.end(), k), 0) << k << ": the key is not drawn";
        endBoring(w);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, LimitDepthDiagram,
                         ::testing::Values(Family{Units::Metre, 1.0, 1.0},
                                           Family{Units::Centimetre, 100.0, 1e-4},
                                           Family{Units::FeetInchKip, 3.280839895, 0.224808943 / (3.280839895 * 3.280839895)},
                                           Family{Units::CoarseFormats, 1.0, 1.0}),
                         [](const auto& info) { return std::string(unitsName(info.param.units)); });

}  // namespace
