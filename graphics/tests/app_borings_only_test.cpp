// A project that has its soil data but no FE net yet opens in the graphics
// program for its boring profiles alone: no file is asked for, every other
// graphic says why it is not offered, and the boring program is started on
// the project's ".BAU" for viewing and printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "graphics/app/graphic_start.h"
#include "graphics/core/boring_command.h"
#include "graphics/core/graphic_availability.h"
#include "graphics/gui/mdi_graphic.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"

namespace fs = std::filesystem;

namespace {

// Copies example projects without their nets into a temporary folder and opens them in the started
// graphics program. With a ".PO1" and its ".BAU" a project opens for its borings only, and all 25
// graphic kinds are refused with the same reason. With the ".PO1" alone the opening fails and
// names the net file. Both tests share one QApplication and its settings folder, while each builds
// and removes a project folder of its own.
QApplication& app() {
    static int argc = 1;
    static char name[] = "vornagraphicqe9";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        // The process id keeps test processes running at the same time out of each other's
        // settings.
        const fs::path settings = fs::path(VORNA_TEST_CONFIG) / ("graphics_borings_" + std::to_string(::getpid()));
        fs::remove_all(settings);
        // Set before the application exists and before startProgram runs, so that no settings are
        // looked up elsewhere first.
        qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString(settings.string()));
        return new QApplication(argc, argv);
    }();
    return *a;
}

// The method header and the soil data of every single-slab example that has
// borings, copied without anything else.
struct BoringOnlyProject {
    std::string example, name;
    fs::path folder;
};

std::vector<BoringOnlyProject> boringOnlyCopies(const fs::path& root) {
    std::vector<BoringOnlyProject> out;
    for (const auto& e : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples")) {
        if (!e.is_directory()) continue;
        fs::path po1, bau;
        for (const auto& f : fs::directory_iterator(e.path())) {
            fs::path soil = f.path();
            soil.replace_extension(".BAU");
            // Directory order is unspecified, so the smallest path wins and the choice is the same
            // on every machine. With A.PO1, B.PO1 and only B.BAU, A is passed over for lack of
            // soil data and B is taken.
            if (f.path().extension() == ".PO1" && fs::exists(soil) && (po1.empty() || f.path() < po1))
                po1 = f.path(), bau = soil;
        }
        // An example without a matching pair is left out, not counted as a failure.
        if (po1.empty()) continue;
        BoringOnlyProject p{e.path().filename().string(), po1.stem().string(), root / e.path().filename()};
        fs::create_directories(p.folder);
        // Only these two files are copied; the absent net is what makes the project open for
        // borings only.
        fs::copy_file(po1, p.folder / po1.filename());
        fs::copy_file(bau, p.folder / bau.filename());
        out.push_back(p);
    }
    return out;
}

}  // namespace

TEST(GraphicsBoringsOnly, AProjectWithoutItsNetOpensForItsBoringsInEveryExample) {
    const fs::path root = fs::path(VORNA_TEST_CONFIG) / ("borings_only_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const std::vector<BoringOnlyProject> projects = boringOnlyCopies(root);
    // Guards against a loop over nothing: with no examples found, every check below would pass
    // unseen.
    ASSERT_GE(projects.size(), 8u);
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), {});
    ASSERT_FALSE(started.exitCode);
    // One window serves all projects, so each opening also has to replace the project before it.
    graphics::MDIGraphic& w = *started.window;
    for (const BoringOnlyProject& p : projects) {
        SCOPED_TRACE(p.example);
        // A fresh one for each project, so messages from an earlier example cannot count against
        // this one.
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        plat::ScopedInteraction scope{ui};
        ASSERT_TRUE(w.openProject((p.folder / (p.name + ".PO1")).string()));
        // The text after << is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
        const graphics::GraphicProject* opened = w.project();
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->BoringsOnly);
        EXPECT_EQ(w.statusText().toStdString(), graphics::kNoNetYet);
        for (int kind = 1; kind <= 25; ++kind) {
            const graphics::KindAvailability a = graphics::kindAvailability(*opened, kind);
            EXPECT_FALSE(a.enabled) << kind;
            EXPECT_EQ(a.reason, graphics::kNoNetYet) << kind;
        }
        // The layers item follows the project's own HasBorings flag, so it is compared with that
        // instead of being expected enabled everywhere.
        EXPECT_EQ(w.itemEnabled("mnuPeloraLayers"), opened->method.HasBorings);
        const graphics::ProgramStart s = graphics::boringProgramStart("/opt/vorna/", opened->list);
        ASSERT_EQ(s.args.size(), 2u);
        EXPECT_EQ(s.args[0], "/vorna-graphic.exe/");
        // Compared as paths, not strings, so that doubled separators make no difference.
        EXPECT_EQ(fs::path(s.args[1]), p.folder / (p.name + ".BAU"));
        // nothing was written into the project
        EXPECT_EQ(std::distance(fs::directory_iterator(p.folder), fs::directory_iterator{}), 2);
    }
    fs::remove_all(root);
}

// Without its soil data either, the missing net is what the opening says.
TEST(GraphicsBoringsOnly, WithoutBoringsTheMissingNetIsNamed) {
    const fs::path root = fs::path(VORNA_TEST_CONFIG) / ("no_net_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // The ".BAU" is left behind on purpose: with it, this project would open for its borings as in
    // the test above.
    fs::copy_file(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft" / "LAYERED.PO1", root / "LAYERED.PO1");
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), {});
    ASSERT_FALSE(started.exitCode);
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    EXPECT_FALSE(started.window->openProject((root / "LAYERED.PO1").string()));
    ASSERT_EQ(ui.messages().size(), 1u);
    // The expected name is the project's own with ".PL6", so the user learns which file is
    // missing.
    EXPECT_NE(ui.messages()[0].text.find("LAYERED.PL6"), std::string::npos) << ui.messages()[0].text;
    // The window was newly started, so a null project shows that the failed opening left nothing
    // half loaded.
    EXPECT_EQ(started.window->project(), nullptr);
    fs::remove_all(root);
}
