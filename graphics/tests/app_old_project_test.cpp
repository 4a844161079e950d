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
#include "files/tests/fixtures/hand_records.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The old slab floor of the conversion fixtures without its loads: the
// header, net and supports as text files, the slab built record by record.
void writeOldProject(const fs::path& dir) {
    const fs::path fixtures = fs::path(VORNA_SOURCE_DIR) / "files/tests/fixtures/convert";
    for (const char* f : {"OLD.po1", "OLD.PL2", "OLD.P31"}) fs::copy_file(fixtures / f, dir / f);
    handrecords::Records p21;
    p21.f32(1, 0);
    p21.i16(2, 1);
    p21.i16(3, 0);
    p21.str(8, "N");
    p21.f32(10, 0.2f);
    p21.f32(11, 3e7f);
    p21.f32(12, 0.3f);
    for (int e = 0; e < 16; ++e) p21.i16(13 + e, 1);
    p21.save((dir / "OLD.P21").string());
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
        writeOldProject(dir);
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
