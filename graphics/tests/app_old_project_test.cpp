// An older project opened in the graphics program: the conversion is asked
// for first, as the other programs ask, and the list of missing data comes
// after it; refused, nothing else is said and the project stays closed.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

#include "analysis/services/vorna_class.h"
#include "files/readers/cls_data_version.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "testing/old_project.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

size_t firstHolding(const std::vector<plat::MessageRequest>& m, const std::string& text) {
    for (size_t i = 0; i < m.size(); ++i)
        if (m[i].text.find(text) != std::string::npos) return i;
    return m.size();
}

}  // namespace

TEST(GraphicsOldProject, TheConversionIsAskedBeforeTheMissingDataAreListed) {
    QApplication& qapp = graphicProgramApp();
    (void)qapp;
    for (const bool convert : {true, false}) {
        SCOPED_TRACE(convert ? "converted" : "refused");
        const fs::path dir = freshDir(convert ? "graphics_old_yes" : "graphics_old_no");
        vorna_test::writeOldSlabFloor(dir, false);  // without its loads
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        plat::ScopedInteraction scope{ui};
        ui.expect(convert ? plat::vbOK : plat::vbCancel);
        // the list of missing data, noted where it comes among the messages
        const auto keptHook = VORNAClass::ProjectCheckDialogHook;
        size_t listedAt = 0;
        std::string listed;
        VORNAClass::ProjectCheckDialogHook = [&](const ProjectCheckRequest& r) {
            listedAt = ui.messages().size();
            listed = r.TxtResidulaData;
            return true;
        };
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->show();
        settle();
        // as File > Open and the recent files open it: with the check of its data
        const bool opened = w->openProject((dir / "OLD.po1").string(), false, true);
        VORNAClass::ProjectCheckDialogHook = keptHook;
        const std::vector<plat::MessageRequest>& m = ui.messages();
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(firstHolding(m, "إصدار سابق"), 0u) << m[0].text;
        if (convert) {
            EXPECT_FALSE(BasDataVersion::CheckDataVersion((dir / "OLD.po1").string(), 1, 1, {})) << "converted";
            EXPECT_NE(listed.find("معطيات الأحمال"), std::string::npos) << "the loads are missing: " << listed;
            EXPECT_GT(listedAt, 0u) << "listed after the question";
        } else {
            EXPECT_FALSE(opened);
            EXPECT_TRUE(listed.empty()) << "nothing listed for a project not converted: " << listed;
            EXPECT_EQ(w->project(), nullptr);
        }
    }
}
