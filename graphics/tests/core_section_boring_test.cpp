// A picked section line in the slab's local system; the boring program's start.
#include <gtest/gtest.h>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/core/boring_command.h"
#include "graphics/core/section_request.h"
#include "platform/core/vb_error.h"

TEST(GraphicsSectionRequest, PickedLineInTheLocalSystem) {
    // x_l = (x - Xo) cos b + (y - yo) sin b, y_l = (y - yo) cos b - (x - Xo) sin b; b = 90 degrees.
    VORNAGraphicClass::Xo = 2;
    VORNAGraphicClass::yo = 1;
    VORNAGraphicClass::Beta = 90;
    graphics::SectionRequest r;
    graphics::setPickedLine(r, 300, 100, 200, 600);  // (3, 1) and (2, 6) metres
    VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
    EXPECT_NEAR(r.Xpt1, 0, 1e-4);
    EXPECT_NEAR(r.Ypt1, -1, 1e-4);
    EXPECT_NEAR(r.Xpt2, 5, 1e-4);
    EXPECT_NEAR(r.Ypt2, 0, 1e-4);
    for (float v : {r.Xpt_x1, r.Xpt_y1, r.Xpt_L1}) EXPECT_EQ(v, r.Xpt1);
    for (float v : {r.Ypt_x2, r.Ypt_y2, r.Ypt_L2}) EXPECT_EQ(v, r.Ypt2);
    EXPECT_EQ(graphics::sectionKindText(1), "قطاع في اتجاه-س");
    EXPECT_EQ(graphics::sectionKindText(5), "أقصى/ أدنى قيم في اتجاه-ص");
    EXPECT_EQ(graphics::sectionKindText(7), "قطاع إختياري");
}

TEST(GraphicsBoringProgram, StartedWithAnArgumentListForTheFirstSlab) {
    graphics::ProjectList l;
    l.DataDir = "/data/my projects/";
    l.ProjectName = {"", "RAFT; rm -rf x", "SECOND"};
    l.NProject = 2;
    const graphics::ProgramStart s = graphics::boringProgramStart("/opt/vorna/", l);
    EXPECT_EQ(s.program, "/opt/vorna/vornaboringqe9");
    EXPECT_EQ(s.args, (std::vector<std::string>{"/vorna-graphic.exe/", "/data/my projects/RAFT; rm -rf x.BAU"}))
        << "the name stays one argument, never a shell command";
    l.ProjectName[1] = "../../etc/x";
    EXPECT_THROW(graphics::boringProgramStart("/opt/vorna/", l), plat::VbError);
    l.NProject = 0;
    l.ProjectName = {""};
    EXPECT_THROW(graphics::boringProgramStart("/opt/vorna/", l), plat::VbError);
}
