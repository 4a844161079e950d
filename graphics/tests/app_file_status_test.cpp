// The graphics program started on its start road: the status texts that name
// each data file while a project is opened and while a result is drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/core/cls_kalder.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "program_common/shell/program_start.h"
#include "testing/action_click.h"
#include "testing/program_start.h"

using namespace gtest_support;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "vornagraphicqe9";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        // This process's own settings store (layout file and settings keys).
        const fs::path settings = fs::path(VORNA_TEST_CONFIG) / ("graphics_status_" + std::to_string(::getpid()));
        fs::remove_all(settings);
        qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString(settings.string()));
        return new QApplication(argc, argv);
    }();
    return *a;
}

// The program as main starts it, started alone.
progshell::StartedProgram<graphics::MDIGraphic> startGraphics() {
    return progshell::startProgram(app(), graphics::graphicProgram(), {});
}

// The status text while a file is read: the file word, the path in quotes and
// the kind of file in parentheses.
std::string readingText(const fs::path& file, const std::string& kind) {
    return "ملف '" + file.string() + "' يتم قراءته!   (" + kind + ") ";
}

// The texts shown, without the empty texts between them; every text must be
// emptied again before the next one.
std::vector<std::string> shownTexts(const plat::ScriptedInteraction& ui, std::string& unclosed) {
    std::vector<std::string> shown;
    bool open = false;
    for (const std::string& t : ui.statusLog()) {
        if (t.empty()) {
            open = false;
            continue;
        }
        if (open) unclosed += shown.back() + "\n";
        shown.push_back(t);
        open = true;
    }
    if (open) unclosed += shown.back() + "\n";
    return shown;
}

// The graphics program started alone with a calculated copy of the raft open,
// the texts of the opening cleared; answering through ui while it lives.
struct RaftOpen {
    fs::path raft;
    progshell::StartedProgram<graphics::MDIGraphic> started;
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    std::optional<plat::ScopedInteraction> scope;
    // Call through ASSERT_NO_FATAL_FAILURE.
    void open() {
        raft = calculatedExample("raft", "RAFT");
        ASSERT_FALSE(raft.empty());
        started = startGraphics();
        ASSERT_FALSE(started.exitCode);
        scope.emplace(ui);
        ASSERT_TRUE(started.window->openProject((raft / "RAFT.PO1").string()));
        ui.clear();
    }
};

}  // namespace

TEST(GraphicsFileStatus, OpeningAProjectNamesEachFileItReadsInOrder) {
    const fs::path raft = calculatedExample("raft", "RAFT");
    const fs::path system = calculatedExample("slab_system", "SYSTEM", ".PO2");
    ASSERT_FALSE(raft.empty());
    ASSERT_FALSE(system.empty());
    auto started = startGraphics();
    ASSERT_FALSE(started.exitCode);
    graphics::MDIGraphic& w = *started.window;

    struct Case {
        fs::path project;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        // One slab: soil data, loads and punching columns with the method header, its
        // description, then the slab's place.
        {raft / "RAFT.PO1",
         {readingText(raft / "RAFT.BAU", "معطيات التربة"), readingText(raft / "RAFT.PC1", "معطيات الأحمال"),
          readingText(raft / "RAFT.PPU", "نتائج اختراق القص"), readingText(raft / "RAFT.AUF", "توصيف المشروع"),
          readingText(raft / "RAFT.P21", "خصائص البلاطة")}},
        // A system: its list, the data values of every slab, its description, then every slab's net files.
        {system / "SYSTEM.PO2",
         {readingText(system / "SYSTEM.PO2", "ملفات نظام بلاطات أساسات متعددة"),
          readingText(system / "RAFT1.BAU", "معطيات التربة"), readingText(system / "RAFT1.PC1", "معطيات الأحمال"),
          readingText(system / "RAFT2.BAU", "معطيات التربة"), readingText(system / "RAFT2.PC1", "معطيات الأحمال"),
          readingText(system / "SYSTEM.AUF", "توصيف المشروع"), readingText(system / "RAFT1.P21", "خصائص البلاطة"), readingText(system / "RAFT2.P21", "خصائص البلاطة")}},
    };
    for (const Case& c : cases) {
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        plat::ScopedInteraction scope{ui};
        ASSERT_TRUE(w.openProject(c.project.string())) << c.project;
        std::string unclosed;
        EXPECT_EQ(shownTexts(ui, unclosed), c.texts) << c.project;
        EXPECT_EQ(unclosed, "") << "left standing";
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    }
}

TEST(GraphicsFileStatus, ChoosingAResultNamesItsFile) {
    RaftOpen r;
    ASSERT_NO_FATAL_FAILURE(r.open());
    const fs::path& raft = r.raft;
    graphics::MDIGraphic& w = *r.started.window;
    plat::ScriptedInteraction& ui = r.ui;
    ChoiceDriver choices;
    choices.answer(std::vector<std::string>{});
    w.ShowGraphicKind(3);  // the values of the first result: the displacements w
    ASSERT_EQ(w.state.ResultTitle, "ازاحات w");
    std::string unclosed;
    const std::vector<std::string> shown = shownTexts(ui, unclosed);
    // The net's place is read with the net, then the result file.
    const auto place = std::find(shown.begin(), shown.end(), readingText(raft / "RAFT.P21", "خصائص البلاطة"));
    const auto result = std::find(shown.begin(), shown.end(), readingText(raft / "RAFT.PH1", "هبوط s/ ازاحات w"));
    EXPECT_NE(result, shown.end()) << vorna_test::joined(shown);
    EXPECT_LT(place, result) << vorna_test::joined(shown);
    EXPECT_EQ(unclosed, "");
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

TEST(GraphicsFileStatus, AMissingSystemFileIsNamedOnceAndTheOpenProjectStays) {
    RaftOpen r;
    ASSERT_NO_FATAL_FAILURE(r.open());
    const fs::path& raft = r.raft;
    graphics::MDIGraphic& w = *r.started.window;
    plat::ScriptedInteraction& ui = r.ui;
    const fs::path missing = raft / "NOSYSTEM.PO2";
    EXPECT_FALSE(w.openProject(missing.string()));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "ملف '" + missing.string() + "' غير موجود!");
    std::string unclosed;
    EXPECT_TRUE(shownTexts(ui, unclosed).empty()) << "nothing read";
    ASSERT_NE(w.project(), nullptr);
    EXPECT_EQ(w.project()->list.Proda, "RAFT");
}

// A data layer added over a result names the layer's file while it is read,
// and empties the status again.
TEST(GraphicsFileStatus, AnAddedDataLayerNamesItsFile) {
    struct Case {
        const char* example;
        const char* proda;
        const char* layer;
        const char* ext;
    };
    const Case cases[] = {{"raft", "RAFT", "نظام التحميل", ".PC1"},
                          {"piled_raft", "PILED", "مواقع الخوازيق ونماذجها", ".PIL"}};
    auto started = startGraphics();
    ASSERT_FALSE(started.exitCode);
    graphics::MDIGraphic& w = *started.window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        const fs::path dir = calculatedExample(c.example, c.proda);
        ASSERT_FALSE(dir.empty());
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        plat::ScopedInteraction scope{ui};
        ASSERT_TRUE(w.openProject((dir / (std::string(c.proda) + ".PO1")).string()));
        ChoiceDriver choices;
        choices.answer(std::vector<std::string>{});
        w.ShowGraphicKind(3);
        ASSERT_EQ(w.ControlInitGraphic, 1) << w.statusText().toStdString();
        ui.clear();
        choices.clear();
        choices.answer(std::vector<std::string>{c.layer});
        vorna_test::clickAction(w, "mnuAddData");
        ASSERT_EQ(w.ControlInitGraphic, 1) << w.statusText().toStdString();
        ASSERT_EQ(w.state.AddedDataLayers.size(), 1u);
        std::string unclosed;
        const std::vector<std::string> shown = shownTexts(ui, unclosed);
        const std::string file = "ملف '" + (dir / (std::string(c.proda) + c.ext)).string() + "' يتم قراءته!";
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const std::string& t) { return t.rfind(file, 0) == 0; }))
            << vorna_test::joined(shown);
        EXPECT_EQ(unclosed, "");
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    }
}

// A layer whose file is missing is reported under that file's kind, not under
// the kind of the file read before it (the result's), in the warning's title.
TEST(GraphicsFileStatus, AMissingLayerFileIsReportedUnderItsOwnKind) {
    struct Case {
        const char* example;
        const char* proda;
        const char* layer;
        const char* ext;
    };
    const Case cases[] = {{"raft", "RAFT", "نظام التحميل", ".PC1"},
                          {"piled_raft", "PILED", "مواقع الخوازيق ونماذجها", ".PIL"},
                          {"layered_raft", "LAYERED", "مواقع الجسات", ".BAU"},
                          {"layered_raft", "LAYERED", "مواقع الجسات", ".P41"}};
    auto started = startGraphics();
    ASSERT_FALSE(started.exitCode);
    graphics::MDIGraphic& w = *started.window;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.example) + c.ext);
        const fs::path dir = calculatedExample(c.example, c.proda);
        ASSERT_FALSE(dir.empty());
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        plat::ScopedInteraction scope{ui};
        ASSERT_TRUE(w.openProject((dir / (std::string(c.proda) + c.ext)).replace_extension(".PO1").string()));
        ChoiceDriver choices;
        choices.answer(std::vector<std::string>{});
        w.ShowGraphicKind(3);
        ASSERT_EQ(w.ControlInitGraphic, 1) << w.statusText().toStdString();
        const fs::path missing = dir / (std::string(c.proda) + c.ext);
        ASSERT_TRUE(fs::remove(missing));
        ui.clear();
        choices.clear();
        choices.answer(std::vector<std::string>{c.layer});
        vorna_test::clickAction(w, "mnuAddData");
        const std::string text = "ملف '" + missing.string() + "' غير موجود!";
        const auto& m = ui.messages();
        const auto at = std::find_if(m.begin(), m.end(), [&](const auto& r) { return r.text == text; });
        ASSERT_NE(at, m.end()) << (m.empty() ? std::string("no message") : m.front().text);
        EXPECT_EQ(at->title, BasGlobal::FileKindText(missing.string()));
        EXPECT_FALSE(at->title.empty());
        EXPECT_NE(at->title, "خطأ");
    }
}
