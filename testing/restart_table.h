#pragma once
// The rows of a settings restart table: each in a fresh program folder that
// cannot be written, the program started, the setting made, the program ended
// and started again, the setting found; nothing may reach the program folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "testing/installed_program.h"

namespace vorna_test {

// Neither a message naming the program folder nor a file added to it.
inline void expectNothingWrittenToProgramFolder(const ReadOnlyProgramFolder& folder,
                                                const std::vector<std::string>& shipped,
                                                const plat::ScriptedInteraction& ui) {
    for (const plat::MessageRequest& m : ui.messages())
        EXPECT_EQ(m.text.find(folder.program().string()), std::string::npos) << "a write to the program folder: " << m.text;
    EXPECT_EQ(folder.programFiles(), shipped) << "nothing written to the program folder";
}

// The page a help command opens (empty when none is opened).
inline QUrl helpPageOpenedBy(const std::function<void()>& command) {
    QUrl opened;
    ClsKalderUi::setHelpOpener([&](const QUrl& u) {
        opened = u;
        return true;
    });
    command();
    ClsKalderUi::setHelpOpener({});
    return opened;
}

// The window row: a normal window at 98, 120 of 800 x 600 is set, and is
// found so after the restart.
inline void placeWindow(QWidget& w) {
    auto settle = [] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    w.showNormal();
    settle();
    w.move(98, 120);
    w.resize(800, 600);
    settle();
}
inline void expectPlacedWindow(const QWidget& w) {
    EXPECT_FALSE(w.isMaximized()) << "no maximised window over the stored normal state";
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.x(), 98);
    EXPECT_EQ(w.width(), 800);
    EXPECT_EQ(w.height(), 600);
}

// Each row's set(window, ui) in one run and check(window, ui) in the next,
// with start(ui) giving the window and end(window, ui) ending the program.
template <class Rows, class Start, class End>
void runRestartRows(const std::string& prefix, const std::vector<std::pair<std::string, std::string>>& programFiles,
                    const Rows& rows, plat::ScriptedInteraction& ui, Start start, End end) {
    for (const auto& r : rows) {
        SCOPED_TRACE(r.setting);
        ui.clear();
        ReadOnlyProgramFolder folder(prefix, programFiles);
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const std::vector<std::string> shipped = folder.programFiles();
        auto w = start(ui);
        ASSERT_TRUE(w);
        r.set(*w, ui);
        end(w, ui);
        w = start(ui);
        ASSERT_TRUE(w);
        r.check(*w, ui);
        end(w, ui);
        expectNothingWrittenToProgramFolder(folder, shipped, ui);
    }
}

}  // namespace vorna_test
