// Node values on a double click, read from the solver's result files.
#include <gtest/gtest.h>

#include "graphics/core/node_values.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

using namespace gtest_support;

TEST(GraphicsNodeValues, TheFirstNodeInsideTheSquareWindow) {
    graphics::SlabNet net;
    net.NK = 3;
    // Node numbers start at 1; slot 0 is only a filler, so three nodes need four entries.
    net.XGriD = {0, 1.0f, 1.02f, 5};
    net.YGriD = {0, 1.0f, 1.0f, 5};
    // Node 1 is 0.015 away and node 2 only 0.005, both within 0.03, and the lower number wins. At
    // x = 1.04 in the next check node 1 is 0.04 away and drops out, which leaves node 2.
    EXPECT_EQ(graphics::nodeAt(net, 1.015f, 1.0f, 0.03f), 1) << "first in order, not the nearest";
    EXPECT_EQ(graphics::nodeAt(net, 1.04f, 1.0f, 0.03f), 2);
    // 0 means that no node was hit, which cannot be confused with a node because numbering starts
    // at 1.
    EXPECT_EQ(graphics::nodeAt(net, 3, 3, 0.03f), 0);
    EXPECT_TRUE(graphics::showsNodeValues(3));
    EXPECT_FALSE(graphics::showsNodeValues(1));
}

TEST(GraphicsNodeValues, ValueOfTheCalculatedRaftFromItsResultFile) {
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    const graphics::GraphicProject p = graphics::openGraphicProject((dir / "RAFT.PO1").string());
    const graphics::SlabNet& net = p.nets.at(1);
    // Looks up node 10 by its own coordinates with a window of 1 mm, so the number used below
    // comes from the same search as a click.
    const int32_t n = graphics::nodeAt(net, net.XGriD[10], net.YGriD[10], 0.001f);
    ASSERT_EQ(n, 10);
    // The 10th value of ".PH3" (moment mx), in the first force unit.
    plat::TextFileReader in((dir / "RAFT.PH3").string());
    double v = 0;
    // The file is read in order, one value per node, so after ten reads `v` holds the value of
    // node 10.
    for (int i = 0; i < 10; ++i) v = in.inputDouble();
    // The settings are shared by the whole program, so they are fixed here before any text is
    // built from them.
    unitSettings() = UnitSettings{"[m]", 1, "[cm]", 1, "[kN]", 1, "[kN]", 1000, "[C]"};
    graphics::NodeValueMessage m;
    ASSERT_TRUE(graphics::nodeValueMessage(p, 1, n, "عزوم mx", m));
    EXPECT_EQ(m.title, "عزوم mx");
    EXPECT_EQ(m.text, "عقدة رقم:10\r\rmx = " + BasUnits::FormatValue(v, numberFormats().format[3]) + " " +
                          BasUnits::GetUnitSymbol(1) + "\r");
    // Displacements are stored in metres and shown in the second length unit.
    plat::TextFileReader s((dir / "RAFT.PH1").string());
    double w = 0;
    for (int i = 0; i < 10; ++i) w = s.inputDouble();
    ASSERT_TRUE(graphics::nodeValueMessage(p, 1, n, "ازاحات w", m));
    // The file holds metres, so the factor 100 gives centimetres: 0.002 would be shown as 0.2.
    EXPECT_EQ(m.text, "عقدة رقم:10\r\rw = " + BasUnits::FormatValue(w * 100, numberFormats().format[1]) + " [cm]\r");
    // The numbering of the net is a drawing choice without a result value, so there is no message
    // for it.
    EXPECT_FALSE(graphics::nodeValueMessage(p, 1, n, "ترقيم الشبكة", m));
}

TEST(GraphicsNodeValues, MissingOrShortResultFilesAreNamed) {
    const fs::path dir = freshDir("nodevalues");
    writeGridProject(dir, "PLATE", 2, 1, 1.0f);
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    const graphics::GraphicProject p = graphics::openGraphicProject((dir / "PLATE.PO1").string());
    graphics::NodeValueMessage m;
    try {
        // The grid project was written without results, so the error must carry the path of the
        // file that is absent.
        graphics::nodeValueMessage(p, 1, 2, "ازاحات w", m);
        FAIL();
    } catch (const plat::VbError& e) {
        EXPECT_NE(e.path().find("PLATE.PH1"), std::string::npos);
    }
    // Two values for a net of six nodes: node 5 lies past the end of the file, which counts as a
    // damaged file and not as a value of zero.
    writeValues(dir / "PLATE.PH1", {0.001, 0.002});
    try {
        graphics::nodeValueMessage(p, 1, 5, "ازاحات w", m);
        FAIL();
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrDamagedFile);
    }
}
