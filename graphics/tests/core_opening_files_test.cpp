// The data files read when a project is opened: borings (".BAU"), the soil
// net in depth (".DSS"), girders (".GL1") and piles (".PIL"), through the
// file manager's codecs; missing ones are skipped, damaged ones refused.
#include <gtest/gtest.h>

#include <fstream>

#include "files/boring/boring_file.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "graphics/core/graphic_project.h"
#include "graphics/core/plane_choice.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

using namespace gtest_support;

namespace {

// Reads the header, changes it and writes it back, so everything else in it stays as it was. Flags
// are only switched on here; one already set is not cleared.
void setFlags(const fs::path& po1, int method, std::initializer_list<kalfiles::MethodFlag> used) {
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(po1.string());
    h.MethodNo = method;
    for (kalfiles::MethodFlag f : used) h.flags[static_cast<size_t>(f)] = 1;
    kalfiles::writeMethodHeader(po1.string(), h);
}

// Makes n borings B1, B2, ... at x = 0, 1, ... metres, each with a single default layer.
kalfiles::BoringData borings(int n) {
    kalfiles::BoringData d;
    for (int i = 0; i < n; ++i) {
        kalfiles::Boring b;
        b.BoringName = "B" + std::to_string(i + 1);
        b.BoringX = static_cast<float>(i);
        b.Layers.push_back(kalfiles::BoringLayer{});
        d.Borings.push_back(b);
    }
    return d;
}

}  // namespace

TEST(GraphicsOpeningFiles, BoringsSoilNetGirdersAndPiles) {
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    const fs::path dir = freshDir("opening_files");
    writeGridProject(dir, "SLAB", 2, 2, 1.0f);
    // The flags announce girders, piles and soil displacements before any of those files exists,
    // so the first opening meets data that are expected but absent.
    setFlags(dir / "SLAB.PO1", 3,
             {kalfiles::FlagSlabWithGirders, kalfiles::FlagPiledRaft, kalfiles::FlagSoilDisplacements});

    // Nothing but the header and the net: every optional file is skipped.
    graphics::GraphicProject p = graphics::openGraphicProject((dir / "SLAB.PO1").string());
    EXPECT_EQ(p.data.NBoring, 0);
    EXPECT_EQ(p.list.NZSoilNet, 0);
    EXPECT_EQ(p.data.NEGrid, 0);
    EXPECT_EQ(p.data.NPileType, 0);
    EXPECT_EQ(p.TitelUe1, "طريقة (3)") << "method 3 without one single boring";

    kalfiles::writeBoringFile((dir / "SLAB.BAU").string(), borings(1));
    // Two layer thicknesses, 1.0 and 2.5, which the project turns into levels below the surface.
    kalfiles::writeSoilNet((dir / "SLAB.DSS").string(), kalfiles::SoilNetData{{1.0f, 2.5f}});
    kalfiles::BeamFileData beams;
    // The second beam runs from node 2 to node 3 in group 2. The file data count from 0, while the
    // project's arrays count from 1, so it is found in the slots [2] below.
    beams.beams = {{1, 1, 2}, {2, 2, 3}};
    beams.groups.resize(2);
    beams.groups[0].Height = 0.6f, beams.groups[0].Width = 0.3f;
    beams.groups[1].Height = 0.9f, beams.groups[1].Width = 0.4f;
    kalfiles::writeBeams((dir / "SLAB.GL1").string(), beams);
    kalfiles::PileData piles;
    kalfiles::PileGroup g;
    g.layers = {{4.0f, 0, 0, 0, 0}, {6.5f, 0, 0, 0, 0}};
    // Both groups are copies of `g`, so taking the last layer from the second leaves the first
    // whole: 4.0 + 6.5 = 10.5 against 4.0.
    piles.groups = {g, g};
    piles.groups[1].layers.pop_back();
    piles.piles = {{5, 1}, {9, 2}};
    kalfiles::writePiles((dir / "SLAB.PIL").string(), piles);

    p = graphics::openGraphicProject((dir / "SLAB.PO1").string());
    EXPECT_EQ(p.data.NBoring, 1);
    // The header was not touched since the first opening, where the title showed (3); the single
    // boring now changes it to (2).
    EXPECT_EQ(p.TitelUe1, "طريقة (2)") << "one boring";
    EXPECT_EQ(p.list.NZSoilNet, 2);
    // Two layers have three levels, and slot 0 is unused, which makes four entries. The levels add
    // up downwards: 0, -1.0, -1.0 - 2.5 = -3.5.
    ASSERT_EQ(p.list.ZSoilNet.size(), 4u);
    EXPECT_FLOAT_EQ(p.list.ZSoilNet[1], 0.f);
    EXPECT_FLOAT_EQ(p.list.ZSoilNet[2], -1.f);
    EXPECT_FLOAT_EQ(p.list.ZSoilNet[3], -3.5f);
    EXPECT_EQ(p.data.NEGrid, 2);
    EXPECT_EQ(p.data.NGirderGroup, 2);
    EXPECT_EQ(p.data.NodeStart[2], 2);
    EXPECT_EQ(p.data.NodeEnd[2], 3);
    EXPECT_EQ(p.data.NGridGruppe[2], 2);
    EXPECT_FLOAT_EQ(p.data.GirderDepth[2], 0.9f);
    EXPECT_FLOAT_EQ(p.data.GirderWidth[1], 0.3f);
    EXPECT_EQ(p.data.NPileType, 2);
    EXPECT_FLOAT_EQ(p.data.PileTypeLength[1], 10.5f) << "the segment lengths summed";
    EXPECT_FLOAT_EQ(p.data.PileTypeLength[2], 4.0f);
    // Covers both openings: the missing files of the first one must not have raised a message
    // either.
    EXPECT_TRUE(ui.messages().empty());

    // A damaged boring file: a clear error naming it, nothing opened.
    {
        // The block closes the stream, so the text is on disk before the project is opened again.
        std::ofstream f(dir / "SLAB.BAU", std::ios::binary | std::ios::trunc);
        f << "garbage";
    }
    try {
        graphics::openGraphicProject((dir / "SLAB.PO1").string());
        FAIL() << "a damaged boring file opened";
    } catch (const plat::VbError& e) {
        // The file may be named in the error's path or in its text, so both are searched together.
        EXPECT_NE((e.path() + " " + e.what()).find("SLAB.BAU"), std::string::npos) << e.what();
    }
}

TEST(GraphicsOpeningFiles, PlaneChoiceTexts) {
    // caption by kind, the marker of the access key removed
    EXPECT_EQ(graphics::planeDialogCaption(13, ""), "الإجهادات الرئيسية في التربة على هيئة عيدان");
    // The second argument is appended to the caption of the kind, and with an empty one the
    // caption stands alone. Kind 40 in the next check gets a general caption.
    EXPECT_EQ(graphics::planeDialogCaption(4, " في المستوى"), "منحنيات توزيع النتائج في المستوى");
    EXPECT_EQ(graphics::planeDialogCaption(40, ""), "عرض رسومي للنتائج");
    for (int k : {1, 2, 3, 4, 5, 11, 12, 13, 14}) EXPECT_TRUE(graphics::offersPlaneChoice(k)) << k;
    for (int k : {7, 9, 16, 17}) EXPECT_FALSE(graphics::offersPlaneChoice(k)) << k;
    float v = 0;
    EXPECT_TRUE(graphics::planePositionFromText("-3.25", v));
    EXPECT_FLOAT_EQ(v, -3.25f);
    EXPECT_EQ(graphics::planePositionText(v), "-3.25") << "the sign is kept";
    // Text that is no number is refused and the target keeps its old value, so a dialog can go on
    // with the last valid position.
    EXPECT_FALSE(graphics::planePositionFromText("x1", v));
    EXPECT_FLOAT_EQ(v, -3.25f);
}
