#pragma once
// The rows of a settings restart table: each in a fresh program folder that
// cannot be written, the program started, the setting made, the program ended
// and started again, the setting found; nothing may reach the program folder.
#include <gtest/gtest.h>

#include <QUrl>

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
