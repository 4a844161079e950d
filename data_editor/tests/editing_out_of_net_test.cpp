// Data outside the net: the case found, the message and its Fix button.
#include <gtest/gtest.h>

#include "data_editor/core/global_data.h"
#include "data_editor/editing/out_of_net.h"
#include "platform/core/interaction.h"

namespace G = GLOBAL;

TEST(OutOfNetTest, CasesAndMessage) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction guard(ui);
    G::Nk = 4;
    G::NEGrid = 1;
    G::NodeStart = {0, 1};
    G::NodeEnd = {0, 2};
    G::SupportData = {};
    G::SpringSupportData = {};
    G::NAddSettlement = 0;
    G::NPile = 0;
    EXPECT_EQ(OutOfNet::FindCase(), 0);
    G::SpringSupportData.NSpring = 1;
    G::SpringSupportData.SpringNode = {0, 5};
    EXPECT_EQ(OutOfNet::FindCase(), 2);
    kalfiles::FrameLoads loads;
    loads.MemberLoads = {{3, 1, 1.0f}};  // a beam that does not exist
    EXPECT_EQ(OutOfNet::FindCase(&loads), 9);

    // springs outside the net while the editor shows another kind: only Ignore
    OutOfNet::OutOfNetCase = 2;
    EXPECT_FALSE(OutOfNet::FixAvailable(2, 12));
    EXPECT_FALSE(OutOfNet::ShowMessage(12, "ركائز يايات"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].buttons(), plat::vbOKOnly);
    EXPECT_EQ(OutOfNet::OutOfNetCase, 0);

    // in the spring editor Fix opens the table of springs
    OutOfNet::OutOfNetCase = 2;
    int opened = -1;
    ui.expect(plat::vbYes);
    EXPECT_TRUE(OutOfNet::ShowMessage(7, "ركائز يايات", [&](int32_t t) { opened = t; }));
    EXPECT_EQ(opened, 1);
    // the origin message always offers Fix and opens no table
    OutOfNet::OutOfNetCase = 4;
    opened = -1;
    ui.expect(plat::vbNo);
    EXPECT_FALSE(OutOfNet::ShowMessage(3, "خواص البلاطة", [&](int32_t t) { opened = t; }));
    EXPECT_EQ(opened, -1);
    EXPECT_EQ(ui.messages().back().text, "لقد تم تغيير نقطة إحداثيات الأصل. اختر زر التصحيح لتعديل مناطق الجسات كما يجب.");
}
