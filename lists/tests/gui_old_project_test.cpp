// An older project opened in the list program as its main starts it: the
// conversion is offered, and after OK the project is converted and opened,
// never "تحويل هذا الملف الأقدم غير متاح" (the shared start-up installs the
// converters for every program).
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>

#include "files/readers/cls_data_version.h"
#include "files/tests/fixtures/hand_records.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "testing/damaged_settings.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

// The old slab floor of the conversion fixtures: the header, net and supports
// as text files, the slab and loads built record by record.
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
    handrecords::Records pc1;
    pc1.i16(1, 0);
    pc1.i16(2, 1);
    pc1.i16(5, 0);
    int r = 6;
    for (float v : {10.f, 0.f, 0.f, 4.f, 4.f}) pc1.f32(r++, v);
    pc1.save((dir / "OLD.PC1").string());
    // the project's description, of any version
    fs::copy_file(fs::path(VORNA_SOURCE_DIR) / "examples/raft/RAFT.AUF", dir / "OLD.AUF");
}

TEST(ListsOldProject, IsConvertedAfterOkAndOpened) {
    QApplication& app = vorna_test::testApplication("vornalistqe9");
    const fs::path root = vorna_test::programTestRoot("lists_old_project", true);
    fs::create_directories(root / "old");
    writeOldProject(root / "old");
    const std::string header = (root / "old" / "OLD.po1").string();
    // every box answered with its default button: OK to "... هل تريد استكمال تحميل المشروع؟"
    const vorna_test::ShownMessageBoxes shown;
    progshell::ProgramArguments args;
    args.words = {header};
    auto started = progshell::startProgram(app, lists::listProgram(), args);
    ASSERT_TRUE(started.window);
    started.window->endHook = [] {};
    bool offered = false;
    for (const plat::MessageRequest& m : shown.messages()) {
        offered = offered || m.text.find("إصدار سابق") != std::string::npos;
        EXPECT_EQ(m.text.find("غير متاح"), std::string::npos) << m.text;
    }
    EXPECT_TRUE(offered) << "the conversion was not offered";
    EXPECT_TRUE(fs::exists(root / "old" / "OLD.po1.bak")) << "the original kept beside";
    EXPECT_FALSE(BasDataVersion::CheckDataVersion(header, 1, 1, {})) << "the header now of this version";
    started.window.reset();
    fs::remove_all(root);
}

}  // namespace
