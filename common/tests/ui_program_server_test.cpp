// The server members every program shares, driven as the launcher drives
// them: a reload of the same project and the settings-changed flags.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <map>
#include <utility>

#include "common/ui/program_server.h"
#include "platform/core/interaction.h"
#include "platform/qt/qt_interaction.h"
#include "testing/program_start.h"

namespace {

using plat::automation::Args;
using plat::automation::AutoObject;
using plat::automation::CallKind;
using plat::automation::Value;

// The launcher's flag properties, indexed by receiver slot.
class FlagGroup : public AutoObject {
public:
    // Reading a flag that was never set creates it as false, so a test need not fill in all of
    // them.
    std::map<std::pair<std::string, int>, bool> flags;
    bool& flag(const std::string& name, int index) { return flags[std::make_pair(name, index)]; }
    // The first argument is the slot and, when a flag is set, the second is its new value. Other
    // kinds of call change nothing and give an empty value.
    Value invoke(const std::string& member, CallKind kind, Args& args) override {
        const auto key = std::make_pair(member, static_cast<int>(args.at(0).toInt()));
        if (kind == CallKind::Get) return Value(flags[key]);
        if (kind == CallKind::Let) flags[key] = args.at(1).toBool();
        return Value();
    }
};

struct Counts {
    int firma = 0, units = 0, formats = 0, hides = 0, resets = 0;
    std::vector<std::string> opened;
};

// Builds a server for slot 3 whose actions only count or record. They hold references to the
// caller's window, group and counts, so these have to outlive the server.
std::shared_ptr<kalder::ProgramServer> makeServer(QWidget& window, std::shared_ptr<AutoObject>& group, Counts& c,
                                                  bool withFirma = true) {
    kalder::ProgramServer::Actions a;
    a.flagIndex = 3;
    a.window = &window;
    // The group lives in the test's own variable, so the test can see directly what the server was
    // given.
    a.group = [&group] { return group; };
    a.setGroup = [&group](std::shared_ptr<AutoObject> g) { group = std::move(g); };
    a.hide = [&c] { ++c.hides; };
    a.open = [&c](const std::string& path) { c.opened.push_back(path); };
    a.resetBars = [&c] { ++c.resets; };
    if (withFirma) a.rereads.firma = [&c] { ++c.firma; };
    a.rereads.units = [&c] { ++c.units; };
    a.rereads.numberFormats = [&c] { ++c.formats; };
    return std::make_shared<kalder::ProgramServer>(std::move(a));
}

void needApplication() {
    if (qApp) return;
    static int argc = 1;
    static char name[] = "ui_program_server_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until exit
}

TEST(ProgramServer, ReloadsTheSameProjectAndTakesTheLauncherFlags) {
    needApplication();
    QWidget window;
    std::shared_ptr<AutoObject> group;
    Counts c;
    auto server = makeServer(window, group, c);
    auto launcher = std::make_shared<FlagGroup>();
    // Value takes a pointer to the base class, so the pointer to FlagGroup is converted first.
    server->let("VORNAGroup", {Value(std::static_pointer_cast<AutoObject>(launcher))});
    ASSERT_EQ(group, launcher);
    EXPECT_EQ(server->get("VORNAGroup").toObject(), launcher);

    // The launcher names the project whenever it must be read again.
    server->call("MDIShow", {Value(std::string("/p/A.PO1"))});
    server->call("MDIShow", {Value(std::string("/p/A.PO1"))});
    // An empty path only shows the window: three calls leave two entries in the list of opened
    // projects.
    server->call("MDIShow", {Value(std::string())});
    EXPECT_EQ(c.opened, (std::vector<std::string>{"/p/A.PO1", "/p/A.PO1"}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(c.firma + c.units + c.formats, 0) << "no flag set: nothing read again";

    // Flags of this program's slot are taken and cleared; other slots stay.
    launcher->flag("Update_Firma", 3) = true;
    launcher->flag("Update_mnuUnits", 3) = true;
    launcher->flag("Update_NumberFormat", 3) = true;
    // Slot 1 belongs to another program, and clearing it would make that program miss the change.
    launcher->flag("Update_mnuUnits", 1) = true;
    // No project is named here, so the flags are taken on every show and not only when one is
    // opened.
    server->call("MDIShow", {Value(std::string())});
    EXPECT_EQ(c.firma, 1);
    EXPECT_EQ(c.units, 1);
    EXPECT_EQ(c.formats, 1);
    EXPECT_FALSE(launcher->flag("Update_Firma", 3));
    EXPECT_FALSE(launcher->flag("Update_mnuUnits", 3));
    EXPECT_FALSE(launcher->flag("Update_NumberFormat", 3));
    EXPECT_TRUE(launcher->flag("Update_mnuUnits", 1));

    server->call("MDIHide");
    server->call("RestToolBar");
    EXPECT_EQ(c.hides, 1);
    EXPECT_EQ(c.resets, 1);
}

TEST(ProgramServer, AFlagWithoutAReReadIsLeftToItsOwnerAndAFailingReReadStillClears) {
    auto launcher = std::make_shared<FlagGroup>();
    launcher->flag("Update_Firma", 4) = true;
    launcher->flag("Update_mnuUnits", 4) = true;
    kalder::LauncherRereads r;
    // The error must not come out of takeLauncherFlags, or the test would end at the call below.
    r.units = [] { throw std::runtime_error("Units unreadable"); };
    kalder::takeLauncherFlags(launcher, 4, r);
    // Nothing is given for this flag, so it stays set. The units flag is cleared although its
    // action failed, and so the failure is not repeated at every show.
    EXPECT_TRUE(launcher->flag("Update_Firma", 4));
    EXPECT_FALSE(launcher->flag("Update_mnuUnits", 4));
}

using vorna_test::waitFor;

// A question the program asks stands above its window, not above the window
// that was in front; the launcher's show and focus members bring it forward
// with the window, also when the window was minimised.
TEST(ProgramServer, TheQuestionOfTheProgramComesForwardWithItsWindow) {
    needApplication();
    QWidget window;
    window.resize(500, 400);
    window.show();
    std::shared_ptr<AutoObject> group;
    Counts c;
    auto server = makeServer(window, group, c);
    // Makes this window the owner of message boxes, which is checked further down through the
    // parent of the box.
    plat::QtInteraction::install(&window);
    QWidget other;  // the program the user switched to
    other.resize(300, 200);
    other.show();
    other.activateWindow();
    // The switch of the active window reaches the program as an event, so it has to be waited for.
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &other; }));

    std::vector<std::string> seen;
    QWidget* owner = nullptr;
    // msgBox blocks until it is answered, so the steps of the test run from a timer inside its
    // event loop.
    QTimer drive;
    bool handled = false;
    QObject::connect(&drive, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer goes on ticking while the steps below wait, so this flag keeps them from being
        // started a second time.
        if (!box || handled) return;
        handled = true;
        // Noted now, because the box is gone once msgBox has returned.
        owner = box->parentWidget();
        if (!waitFor([&] { return QApplication::activeWindow() == box; })) seen.push_back("not active when asked");
        // Both members have to bring the question forward, each time from a minimised window with
        // the other one in front.
        for (const char* member : {"SetProgFocus", "MDIShow"}) {
            other.activateWindow();
            if (!waitFor([&] { return QApplication::activeWindow() == &other; })) seen.push_back("no switch");
            window.showMinimized();
            server->call(member, {Value(std::string())});
            if (!waitFor([&] { return QApplication::activeWindow() == box; }))
                seen.push_back(std::string("not forward after ") + member);
            if (window.isMinimized()) seen.push_back(std::string("minimised after ") + member);
        }
        // Ends the blocking call, and vbCancel as the answer shows that the box was closed by this
        // click.
        box->button(QMessageBox::Cancel)->click();
    });
    drive.start(10);
    const int answer = plat::msgBox("خروج من البرنامج!", plat::vbOKCancel | plat::vbQuestion, "إنهاء البرنامج");
    drive.stop();
    EXPECT_EQ(answer, plat::vbCancel);
    EXPECT_TRUE(handled);
    EXPECT_EQ(owner, &window);
    EXPECT_EQ(seen, std::vector<std::string>{});
    // The interaction is global and was installed for a window local to this test, so it is taken
    // out before that window is destroyed.
    plat::setInteraction(nullptr);
}

}  // namespace
