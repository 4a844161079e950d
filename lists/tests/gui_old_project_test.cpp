// An older project opened in the list program as its main starts it: the
// conversion is offered, and after OK the project is converted and opened,
// never "تحويل هذا الملف الأقدم غير متاح" (the shared start-up installs the
// converters for every program).
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>

#include "files/readers/cls_data_version.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "testing/damaged_settings.h"
#include "testing/old_project.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

// The old slab floor of the conversion fixtures with the project's description.
void writeOldProject(const fs::path& dir) {
    vorna_test::writeOldSlabFloor(dir);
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
