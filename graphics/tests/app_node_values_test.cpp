// A double click on a node of the values picture shows the node's value in
// the units and number format in force, in SI, SI with cm, ft/in/kip and the
// coarse format "0": a settlement, a moment and a reinforcement area, and a
// section whose design failed as "***", never as its marker converted.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"

using namespace gtest_support;

namespace {

// One run of a test's loop: the units to put in force, and whether each number format is replaced
// by "0". The name goes into the failure trace.
struct Family {
    const char* name;
    UnitSettings units;
    bool coarse;
};

// Reads a result file so that a node number can be used directly as the index: values are appended
// behind one dummy entry.
std::vector<double> fileValues(const fs::path& file) {
    plat::TextFileReader in(file.string());
    // The dummy at index 0, since nodes are numbered from 1: the file's first value lands in v[1],
    // and the vector's size is one more than the count of values read.
    std::vector<double> v(1, 0.0);
    while (!in.eof()) v.push_back(in.inputDouble());
    return v;
}

// One value per node, as the solver writes a result file.
void writeNodeValues(const fs::path& file, const std::vector<double>& v) {
    // Binary mode, so the "\r\n" written below is not changed by the platform's own line-end
    // translation.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Starts at 1 to leave out the dummy of fileValues, otherwise each value would move on by one
    // node when read again. The stream's default of six significant digits writes 99999 in full.
    for (size_t i = 1; i < v.size(); ++i) out << v[i] << "\r\n";
}

// Takes the bracket off each end of a unit symbol, so that symbols can be joined inside one new
// pair. The symbol needs both brackets: the length is counted as size minus 2.
std::string inner(const std::string& symbol) { return symbol.substr(1, symbol.size() - 2); }

}  // namespace

#ifdef VORNASOLVER
TEST(NodeValues, ADoubleClickShowsTheNodesValueInEveryUnitFamily) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    // Both functions give access to shared settings that the loop overwrites, so copies are kept
    // for restoring at the end. The kept units also serve as the family "SI".
    const UnitSettings keptUnits = unitSettings();
    const NumberFormats keptFormats = numberFormats();
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    // node 40 of the top reinforcement in x: a section whose design failed
    const int failed = 40, node = 41;
    std::vector<double> as = fileValues(dir / "RAFT.H13");
    // Covers both indices used below, as 41 is the larger.
    ASSERT_GT(as.size(), static_cast<size_t>(node));
    as[failed] = 99999;
    writeNodeValues(dir / "RAFT.H13", as);
    ASSERT_NE(as[node], 0);
    // at() throws when a file holds fewer values than the node number, rather than reading past
    // the end. The three values must be non-zero because each one is later expected to show as
    // non-zero.
    const double w = fileValues(dir / "RAFT.PH1").at(node), my = fileValues(dir / "RAFT.PH4").at(node);
    ASSERT_NE(w, 0);
    ASSERT_NE(my, 0);

    // The first length factor converts from metres and the second from centimetres, which is why
    // centimetres appear here once with 100 and once with 1.
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    const Family families[] = {{"SI", keptUnits, false}, {"SI with cm", cm, false}, {"ft, in, kip", ft, false},
                               {"SI, format 0", keptUnits, true}, {"ft, format 0", ft, true}};
    const std::string topX = "تسليح علوي في الاتجاه-س As,topx";
    for (const Family& fam : families) {
        SCOPED_TRACE(fam.name);
        const UnitSettings& u = fam.units;
        unitSettings() = u;
        // Starts again from the kept formats in each round, so that a "0" set for one family does
        // not stay for the next.
        numberFormats() = keptFormats;
        if (fam.coarse)
            for (std::string& f : numberFormats().format) f = "0";
        graphics::MDIGraphic win;
        graphics::installGraphicWindow(win);
        win.resize(1200, 800);
        win.show();
        ASSERT_TRUE(win.openProject((dir / "RAFT.PO1").string()));
        // The nets are indexed from 1, so a single slab's net is at 1.
        const graphics::SlabNet& net = win.project()->nets.at(1);
        ChoiceDriver choices;
        // (title, symbol, unit text, value in that unit)
        struct Case {
            std::string title, symbol, unit;
            double value;
        };
        // The expected values, worked out here from the file's values. In feet and inches a
        // settlement of 0.01 m becomes 0.01 * 100 / 2.54 = 0.394 in, and 10 cm² per m becomes 10 /
        // 2.54² / 3.28084 = 0.472 in² per ft. In the moment per length the two lengths cancel, so
        // only the force factor applies.
        const Case cases[] = {
            // metres to centimetres, then to the second length unit
            {"ازاحات w", "w", u.Unit_Length2Symb, w * 100 * u.Unit_Length2Factor},
            {"عزوم my", "my", "[" + inner(u.Unit_Force1Symb) + "." + inner(u.Unit_Length1Symb) + "/" + inner(u.Unit_Length1Symb) + "]",
             my * u.Unit_Force1Factor},
            // cm² per m: second length unit squared per first length unit
            {topX, "As,topx", "[" + inner(u.Unit_Length2Symb) + "2/" + inner(u.Unit_Length1Symb) + "]",
             as[node] * u.Unit_Length2Factor * u.Unit_Length2Factor / u.Unit_Length1Factor},
        };
        // All cases use the same window. The reinforcement has to stay last, because the check of
        // the failed section after the loop clicks on the picture it leaves behind.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.title);
            choices.clear();
            choices.answer(c.title);
            vorna_test::clickAction(win, "mnuDrawGraphic(3)");
            ASSERT_EQ(win.state.ResultTitle, c.title);
            ASSERT_NE(win.view.MetafileHandle, 0);
            // Empties the message list so that the count of one below belongs to this click alone.
            ui.clear();
            QTest::mouseDClick(win.frmGraphiK, Qt::LeftButton, {}, win.frmGraphiK->pixelOf(net.XGriD[node], net.YGriD[node]));
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].title, c.title);
            const std::string& text = ui.messages()[0].text;
            const std::string head = "عقدة رقم:" + std::to_string(node) + "\r\r" + c.symbol + " = ";
            // rfind from position 0 can match only at the start, so this tests that the text
            // begins with the node number and the symbol.
            ASSERT_EQ(text.rfind(head, 0), 0u) << text;
            // The tail is a space, the unit and "\r", hence the unit's size plus 2. Sizes are in
            // bytes on both sides, so Arabic letters do not upset the count.
            EXPECT_EQ(text.substr(text.size() - c.unit.size() - 2), " " + c.unit + "\r") << text;
            // Reading starts right behind the head and stops at the space before the unit.
            const double shown = std::strtod(text.c_str() + head.size(), nullptr);
            // Matters most with the format "0", where 0.472 would round to 0. The tolerance of 0.5
            // below would let that pass.
            EXPECT_NE(shown, 0) << text << ": a non-zero value shown as zero";
            // Allows 6 % of the value plus the rounding of the format: half a unit for "0",
            // otherwise 0.06.
            EXPECT_NEAR(shown, c.value, std::abs(c.value) * 0.06 + (fam.coarse ? 0.5 : 0.06)) << text;
        }
        // the failed section: the marker, as the picture writes it
        ASSERT_EQ(win.state.ResultTitle, topX);
        ui.clear();
        QTest::mouseDClick(win.frmGraphiK, Qt::LeftButton, {}, win.frmGraphiK->pixelOf(net.XGriD[failed], net.YGriD[failed]));
        ASSERT_EQ(ui.messages().size(), 1u);
        // The whole text is compared, so neither a unit nor a number may appear. Converted like a
        // real value, 99999 would show as about 4724 in² per ft.
        EXPECT_EQ(ui.messages()[0].text, "عقدة رقم:" + std::to_string(failed) + "\r\rAs,topx = ***\r");
    }
    unitSettings() = keptUnits;
    numberFormats() = keptFormats;
}

// Two slabs drawn together: a double click on a node of the second slab, at
// its place on the common drawing, shows that slab's node and value.
TEST(NodeValues, InASystemOfSlabsTheSlabUnderTheCursorAnswers) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    const fs::path dir = calculatedExample("slab_system", "SYSTEM", ".PO2");
    ASSERT_FALSE(dir.empty());
    graphics::MDIGraphic win;
    graphics::installGraphicWindow(win);
    win.resize(1200, 800);
    win.show();
    ASSERT_TRUE(win.openProject((dir / "SYSTEM.PO2").string()));
    ASSERT_EQ(win.project()->list.NProject, 2);
    ChoiceDriver choices;
    choices.answer("عزوم my");
    vorna_test::clickAction(win, "mnuDrawGraphic(3)");
    ASSERT_EQ(win.state.ResultTitle, "عزوم my");
    // The picture is drawn once, before the loop, and both slabs are clicked on that same drawing.
    for (int slab : {1, 2}) {
        SCOPED_TRACE(slab);
        const graphics::SlabNet& net = win.project()->nets.at(static_cast<size_t>(slab));
        // Node 7, or the last node of a smaller net. The next check stops an empty net from being
        // indexed with 0.
        const int node = std::min(7, net.NK);
        ASSERT_GE(node, 1);
        // The origin and angle are static members shared with the drawing code. They are set to
        // this slab's for the conversion and put back before the click, so that the click meets
        // the state the drawing left.
        const float keep[3] = {VORNAGraphicClass::Xo, VORNAGraphicClass::yo, VORNAGraphicClass::Beta};
        VORNAGraphicClass::Xo = net.Xo, VORNAGraphicClass::yo = net.yo, VORNAGraphicClass::Beta = net.Beta;
        float gx = 0, gy = 0;
        VORNAGraphicClass().LocalToGlobal(net.XGriD[static_cast<size_t>(node)], net.YGriD[static_cast<size_t>(node)], gx, gy);
        VORNAGraphicClass::Xo = keep[0], VORNAGraphicClass::yo = keep[1], VORNAGraphicClass::Beta = keep[2];
        // Each slab has its own result file, numbered by slab, with nodes counted from 1 again.
        // The same node number therefore stands for a different value in each.
        const double my = fileValues(dir / ("RAFT" + std::to_string(slab) + ".PH4")).at(static_cast<size_t>(node));
        ui.clear();
        QTest::mouseDClick(win.frmGraphiK, Qt::LeftButton, {}, win.frmGraphiK->pixelOf(gx, gy));
        ASSERT_EQ(ui.messages().size(), 1u);
        // Compared exactly, since the expected text is built with the program's own factor, format
        // and symbol for moments.
        EXPECT_EQ(ui.messages()[0].text, "عقدة رقم:" + std::to_string(node) + "\r\rmy = " +
                                             BasUnits::FormatValue(my * BasUnits::GetResultUnitFactor(1),
                                                                   numberFormats().format[3]) +
                                             " " + BasUnits::GetResultUnitSymbol(1) + "\r");
    }
}

// A drawing range cut from the slab: a double click where a node outside the
// range lies shows nothing (the picture does not draw it); a node inside the
// range answers.
TEST(NodeValues, NodesOutsideTheDrawingRangeDoNotAnswer) {
    graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    const UnitSettings keptUnits = unitSettings();
    const NumberFormats keptFormats = numberFormats();
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const Family families[] = {{"SI", keptUnits, false}, {"SI with cm", cm, false}, {"ft, format 0", ft, true}};
    for (const Family& fam : families) {
        SCOPED_TRACE(fam.name);
        unitSettings() = fam.units;
        numberFormats() = keptFormats;
        if (fam.coarse)
            for (std::string& f : numberFormats().format) f = "0";
        graphics::MDIGraphic win;
        graphics::installGraphicWindow(win);
        win.resize(1200, 800);
        win.show();
        ASSERT_TRUE(win.openProject((dir / "RAFT.PO1").string()));
        const graphics::SlabNet& net = win.project()->nets.at(1);
        // The range ends at 40 % of the slab's width: for x from 0 to 12 m, the cut is at 4.8 m.
        const float cut = net.Xmin + 0.4f * (net.Xmax - net.Xmin);
        ChoiceDriver choices;
        choices.answer("عزوم my");
        vorna_test::clickAction(win, "mnuDrawGraphic(3)");
        ASSERT_EQ(win.state.ResultTitle, "عزوم my");
        const double range[4] = {net.Xmin, cut, net.Ymin, net.Ymax};  // x from, x to, y from, y to (metres)
        // Registered before the menu click that opens the dialog. The boxes take lengths in the
        // unit in force, so 4.8 m is entered as 15.748032 in feet; nine digits keep the cut close
        // to the metre value.
        choices.onDialog("frmBereiche", [&](QDialog& d) {
            const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
            for (int i = 0; i < 4 && i < boxes.size(); ++i)
                boxes[i]->setText(QString::number(range[i] * unitSettings().Unit_Length1Factor, 'g', 9));
            if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
        });
        vorna_test::clickAction(win, "mnuBereich");
        ASSERT_TRUE(win.state.RangeSet);
        ASSERT_NE(win.view.MetafileHandle, 0);
        // the first node beyond the cut, and one inside, away from the cut and the borders
        int outside = 0, inside = 0;
        // Only nodes within 30 % of the depth on either side of the middle are considered, which
        // keeps both choices away from the upper and lower borders.
        const float midY = (net.Ymin + net.Ymax) / 2;
        for (int32_t n = 1; n <= net.NK; ++n) {
            const float x = net.XGriD[static_cast<size_t>(n)], y = net.YGriD[static_cast<size_t>(n)];
            if (std::abs(y - midY) > 0.3f * (net.Ymax - net.Ymin)) continue;
            // Zero means not found yet, as node numbers start at 1. With the cut at 4.8 m, the
            // outside node lies between 5.0 and 6.3 m and the inside one between 0.2 and 4.3 m, so
            // neither sits on the cut itself.
            if (!outside && x > cut + 0.2f && x < cut + 1.5f) outside = n;
            if (!inside && x > net.Xmin + 0.2f && x < cut - 0.5f) inside = n;
        }
        ASSERT_NE(outside, 0);
        ASSERT_NE(inside, 0);
        ui.clear();
        QTest::mouseDClick(win.frmGraphiK, Qt::LeftButton, {},
                           win.frmGraphiK->pixelOf(net.XGriD[static_cast<size_t>(outside)], net.YGriD[static_cast<size_t>(outside)]));
        // front() is evaluated only if the check fails, and then there is a message to take.
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text << ": a node the picture does not show";
        ui.clear();
        QTest::mouseDClick(win.frmGraphiK, Qt::LeftButton, {},
                           win.frmGraphiK->pixelOf(net.XGriD[static_cast<size_t>(inside)], net.YGriD[static_cast<size_t>(inside)]));
        ASSERT_EQ(ui.messages().size(), 1u);
        // Only the node number is checked here. The "\r\r" after it keeps a longer number with the
        // same first digits from matching.
        EXPECT_EQ(ui.messages()[0].text.rfind("عقدة رقم:" + std::to_string(inside) + "\r\r", 0), 0u) << ui.messages()[0].text;
    }
    // Later tests in the same process use these settings too.
    unitSettings() = keptUnits;
    numberFormats() = keptFormats;
}
#endif
