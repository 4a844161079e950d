/*
 * Runs one group of cooperating programs, each in its own server process, behind a tray menu. The
 * programs call back through one shared automation object, whose members turn those calls into
 * group actions. Switches and closing are posted to the event loop so that the asking call can
 * return first, while project updates and section drawing run inside the call. The slots in
 * Servers, the reload flags and the two project paths decide whether a program is started, hidden,
 * released or told to open the project. Events are pumped in the middle of many steps, so
 * busyDepth_, Switching and closing_ keep queued work from cutting into a running one.
 */
#include "launcher/group/bas_vorna_group.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <optional>

#include "analysis/services/vorna_class.h"
#include "common/core/settings_saves.h"
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"

using plat::automation::Args;
using plat::automation::Value;

namespace launcher {

namespace {

// The upper bound is itself allowed. The test is made on 64 bits, before the caller narrows the
// value to int, so a huge number cannot wrap into a valid index.
void checkIndex(int64_t i, int64_t upper) {
    if (i < 0 || i > upper) throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
}

// Index 0 passes too: it stands for no program and has neither a server class nor a name.
int programIndex(const Value& v) {
    const int64_t i = v.toInt();
    checkIndex(i, kProgramCount);
    return static_cast<int>(i);
}

}  // namespace

// Counts instead of setting a flag, so nested scopes work: InCall stays true until the outermost
// one ends, also when that happens through an exception.
struct BusyScope {
    explicit BusyScope(BasVORNAGroup& g) : group(g) { ++group.busyDepth_; }
    ~BusyScope() { --group.busyDepth_; }
    BasVORNAGroup& group;
};

// An index outside 1 to kProgramCount gives an empty string, which ProgramAvailable takes as not
// available.
std::string serverClass(int index) {
    static const char* const names[] = {"", "ClsDataExe", "ClsGraphicExe", "ClsListExe", "ClsSectionExe",
                                        "ClsSolverExe"};
    return index >= 1 && index <= kProgramCount ? names[index] : "";
}

std::string programName(int index) {
    static const char* const names[] = {"", "معطيات", "رسومات", "جداول", "قطاعات", "حسابات"};
    return index >= 1 && index <= kProgramCount ? names[index] : "";
}

// ---------------------------------------------------------------- callback object

CLsVORNAGroup::CLsVORNAGroup(BasVORNAGroup& group) : group_(group) {
    method("VORNAGroup_EndProg", [this](Args&) {
        group_.PostClose();
        return Value();
    });
    // Both indexes are checked here, before posting, so a bad one fails in the calling program and
    // not later in a timer.
    method("SwitchProg", [this](Args& a) {
        group_.PostSwitch(programIndex(arg(a, 0)), programIndex(arg(a, 1)));
        return Value();
    });
    method("Update_File", [this](Args& a) {
        group_.UpdateFile(static_cast<int>(arg(a, 0).toInt()));
        return Value();
    });
    property(
        "PrjFileName", [this](Args&) { return Value(group_.GroupProjectFile); },
        [this](Args& a) {
            // Only stores the path. The other programs are released and flagged for reloading when
            // Update_File follows.
            group_.GroupProjectFile = arg(a, 0).toString();
            return Value();
        });
    // One indexed property per flag array: reading takes the index, writing the index and then the
    // value. The bound comes from the array's own size, so arrays of different lengths can share
    // this code.
    auto flags = [this](const char* name, auto member) {
        property(
            name,
            [this, member](Args& a) {
                auto& f = group_.*member;
                const int64_t i = arg(a, 0).toInt();
                checkIndex(i, static_cast<int64_t>(f.size()) - 1);
                return Value(static_cast<bool>(f[static_cast<size_t>(i)]));
            },
            [this, member](Args& a) {
                auto& f = group_.*member;
                const int64_t i = arg(a, 0).toInt();
                checkIndex(i, static_cast<int64_t>(f.size()) - 1);
                f[static_cast<size_t>(i)] = arg(a, 1).toBool();
                return Value();
            });
    };
    flags("Update_Firma", &BasVORNAGroup::UpdateFirmaFlags);
    flags("Update_NumberFormat", &BasVORNAGroup::UpdateNumberFormatFlags);
    flags("Update_mnuUnits", &BasVORNAGroup::UpdateUnitsFlags);
    method("MDIDrawSection", [this](Args& a) {
        // DrawSection indexes the arguments without a check of its own and relies on this count.
        if (a.size() != 21) throw plat::VbError(450, "MDIDrawSection takes 21 arguments");
        group_.DrawSection(a);
        return Value();
    });
}

// ---------------------------------------------------------------- group

BasVORNAGroup::BasVORNAGroup() : GroupObject(std::make_shared<CLsVORNAGroup>(*this)) {}

// Servers still waiting in retiring_ have already left their slots, so both places must be
// emptied.
BasVORNAGroup::~BasVORNAGroup() {
    for (auto& s : Servers)
        if (s) s->release();
    for (auto& s : retiring_) s->release();
}

void BasVORNAGroup::doEvents() { QCoreApplication::processEvents(); }

bool BasVORNAGroup::ProgramAvailable(int index) const {
    const std::string cls = serverClass(index);
    return !cls.empty() && !plat::automation::ServerRegistry::findExecutable(cls).empty();
}

Value BasVORNAGroup::callServer(int index, const std::string& member, Args args) {
    std::shared_ptr<plat::automation::ServerProcess> server = Servers.at(static_cast<size_t>(index));
    if (!server || !server->object())
        throw plat::VbError(91, "البرنامج '" + programName(index) + "' لا يعمل");
    // The local copies of server and object keep both alive until the call returns, even if an
    // event handled meanwhile empties the slot.
    std::shared_ptr<plat::automation::AutoObject> object = server->object();
    return object->call(member, std::move(args));
}

// True while a group operation is under way or a server reports itself busy. Posted switches and
// closings wait on this.
bool BasVORNAGroup::InCall() const {
    if (busyDepth_ > 0) return true;
    for (const auto& s : Servers)
        if (s && s->busy()) return true;
    return false;
}

void BasVORNAGroup::Main(const std::string& commandLine) {
    BusyScope busy(*this);
    try {
        VORNAClass::ShowSplash("");
        if (SetTrayTag) SetTrayTag("Wait");
        const std::string last = ClsKalder::GetPrivateSettingText(kAppTitle, "Settings", "Last Program", "1");
        char* end = nullptr;
        const long value = std::strtol(last.c_str(), &end, 10);
        // The whole text must be a number: "3" gives 3, while "3x" leaves end at the x and is
        // refused, as is an empty text.
        if (last.empty() || (end && *end)) throw plat::VbError(plat::kErrTypeMismatch, "القيمة المحفوظة للبرنامج الأخير \"Last Program\" ليست عددا: " + last);
        CurrentProgram = static_cast<int>(value);
        // Until every program stands, the group starts with the first that does.
        if (CurrentProgram >= 1 && CurrentProgram <= kProgramCount && !ProgramAvailable(CurrentProgram))
            for (int i = 1; i <= kProgramCount; ++i)
                if (ProgramAvailable(i)) {
                    CurrentProgram = i;
                    break;
                }
        // The project of the command line is the group's: every program
        // started later opens it too.
        if (!commandLine.empty()) {
            GroupProjectFile = commandLine;
            HandedProjectFile = commandLine;
            // The starting program gets the path directly with MDIShow below. With program 2
            // starting, the flags of 1, 3, 4 and 5 are set, and each opens the project when first
            // switched to.
            for (int i = 1; i <= kProgramCount; ++i) ReloadFlags[static_cast<size_t>(i)] = i != CurrentProgram;
        }
        CreateServer(CurrentProgram);
        VORNAClass::EndSplash();
        if (SetTrayTag) SetTrayTag("");
        callServer(CurrentProgram, "MDIShow", {commandLine});
        if (CheckProgramItem) CheckProgramItem(CurrentProgram, true);
    } catch (const std::exception& e) {
        // The group stays usable from its tray menu.
        VORNAClass::EndSplash();
        if (SetTrayTag) SetTrayTag("");
        HandleError(e);
    }
}

// Makes sure the slot holds a running server that knows the group object. A server already running
// is kept, so callers may call this before every use.
void BasVORNAGroup::CreateServer(int index) {
    checkIndex(index, kProgramCount);
    auto& slot = Servers[static_cast<size_t>(index)];
    if (slot && !slot->running()) ReleaseServer(index);  // it ended on its own
    struct Hourglass {
        explicit Hourglass(BasVORNAGroup& g) : group(g) {
            if (group.SetHourglass) group.SetHourglass(true);
        }
        ~Hourglass() {
            if (group.SetHourglass) group.SetHourglass(false);
        }
        BasVORNAGroup& group;
    };
    // Filled only when a process has to be started. It lasts to the end of the function, so the
    // hourglass also goes away when starting fails.
    std::optional<Hourglass> hourglass;
    if (!slot) {
        if (index == 0) throw plat::VbError(91, "Object variable or With block variable not set");
        hourglass.emplace(*this);
        slot = plat::automation::createServer(serverClass(index), timeouts);
        // SwitchProgram ends programs 1 and 5 on leaving them, so a new process of theirs has no
        // project open and must be handed it again.
        if (index == 1 || index == 5) ReloadFlags[static_cast<size_t>(index)] = true;
        doEvents();
    }
    std::shared_ptr<plat::automation::ServerProcess> server = slot;
    // Asked first, so that the callback object is handed over once per server.
    if (!server->object()->get("VORNAGroup").toObject()) {
        server->object()->let("VORNAGroup", {Value(std::shared_ptr<plat::automation::AutoObject>(GroupObject))});
        doEvents();
    }
}

void BasVORNAGroup::SwitchProgram(int FromProg, int ToProg) {
    BusyScope busy(*this);
    try {
        checkIndex(FromProg, kProgramCount);
        checkIndex(ToProg, kProgramCount);
        // Tested before the old program is touched, so a refused switch leaves it on screen.
        if (!ProgramAvailable(ToProg)) {
            plat::msgBox("البرنامج '" + programName(ToProg) + "' غير متوفر في هذه النسخة.",
                         plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, kAppTitle);
            return;
        }
        // A program that has ended on its own is only dropped.
        if (Servers[static_cast<size_t>(FromProg)] && !Servers[static_cast<size_t>(FromProg)]->running())
            ReleaseServer(FromProg);
        // With a project open, going from 2 to 3 only hides 2, which keeps its state; going from 1
        // to 3 ends 1. Without a project every program left is ended.
        if (FromProg != 1 && FromProg != 5 && !GroupProjectFile.empty()) {
            if (Servers[static_cast<size_t>(FromProg)]) callServer(FromProg, "MDIHide");
        } else {
            ReleaseServer(FromProg);
        }
        doEvents();
        CreateServer(ToProg);
        // Read after CreateServer, which may just have set the flag for a new process.
        const bool reload = ReloadFlags[static_cast<size_t>(ToProg)];
        callServer(ToProg, "MDIShow", {reload ? GroupProjectFile : std::string()});
        if (reload && !GroupProjectFile.empty()) HandedProjectFile = GroupProjectFile;
        doEvents();
        // Cleared only after MDIShow has returned. If that call throws, the flag stays set and the
        // next switch hands over the project again.
        ReloadFlags[static_cast<size_t>(ToProg)] = false;
        if (CheckProgramItem) {
            CheckProgramItem(FromProg, false);
            CheckProgramItem(ToProg, true);
        }
        CurrentProgram = ToProg;
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

void BasVORNAGroup::FocusProgram(int index) {
    BusyScope busy(*this);
    try {
        CreateServer(index);
        callServer(index, "SetProgFocus");
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

std::vector<std::string> BasVORNAGroup::ToolbarLayoutFiles() {
    return {"\\MDIData.xml", "\\SDIData.xml", "\\MDISolver.xml", "\\MDIGraphic.xml",
            "\\MDIPelora.xml", "\\MDITools.xml", "\\MDISection.xml", "\\MDIList.xml"};
}

void BasVORNAGroup::ResetToolbars() {
    BusyScope busy(*this);
    try {
        doEvents();
    } catch (...) {
    }
    // Each file has its own try, so one that cannot be removed does not keep the others.
    for (const std::string& name : ToolbarLayoutFiles()) {
        try {
            plat::removeFile(plat::settingsFileForWrite(name));
        } catch (...) {
        }
    }
    try {
        callServer(CurrentProgram, "RestToolBar");
    } catch (...) {
    }
}

// Example: with "A" already handed out, program 2 reporting "A" returns early. If it reports "B",
// programs 1, 3, 4 and 5 are released and flagged, while 2 keeps running unflagged because it has
// "B" already. Reports arriving during a switch are ignored, since they would release the servers
// being switched.
void BasVORNAGroup::UpdateFile(int FromProg) {
    if (Switching) return;
    // Graphics, lists and sections only read the project: reporting the one
    // the others already have (a list node chosen again, a table exported)
    // changes nothing for them, so they keep running with their pictures.
    if ((FromProg == 2 || FromProg == 3 || FromProg == 4) && !GroupProjectFile.empty() &&
        GroupProjectFile == HandedProjectFile)
        return;
    HandedProjectFile = GroupProjectFile;
    for (int i = 1; i <= kProgramCount; ++i) {
        ReloadFlags[static_cast<size_t>(i)] = true;
        if (i != FromProg) ReleaseServer(i);
    }
    checkIndex(FromProg, kProgramCount);
    ReloadFlags[static_cast<size_t>(FromProg)] = false;
}

void BasVORNAGroup::PostSwitch(int FromProg, int ToProg) {
    // Even with no call running the work goes through the event loop. Otherwise it looks again
    // every 50 ms until the call is over.
    QTimer::singleShot(InCall() ? 50 : 0, [this, FromProg, ToProg] {
        if (closing_) return;
        if (InCall()) return PostSwitch(FromProg, ToProg);  // after the call in progress
        if (FromProg == ToProg) return FocusProgram(ToProg);
        Switching = true;
        SwitchProgram(FromProg, ToProg);
        Switching = false;
    });
}

void BasVORNAGroup::PostClose() {
    QTimer::singleShot(InCall() ? 50 : 0, [this] {
        if (InCall()) return PostClose();
        CloseGroup();
    });
}

void BasVORNAGroup::DrawSection(Args& args) {
    // The two strings are copied before the switch.
    args[1] = Value(args[1].toString());
    args[2] = Value(args[2].toString());
    // Makes the switch hand the project to program 4 even if it has been running all along.
    ReloadFlags[4] = true;
    Switching = true;
    SwitchProgram(2, 4);
    Switching = false;
    // Without the section program the switch has said so; nothing to forward.
    if (CurrentProgram != 4 || !Servers[4]) return;
    callServer(4, "MDIDrawSection", args);
}

void BasVORNAGroup::ReleaseServer(int index) {
    if (index < 0 || index > kProgramCount) return;
    // The slot is emptied before anything else, so a new server can take it while the old one is
    // still ending.
    std::shared_ptr<plat::automation::ServerProcess> server = std::move(Servers[static_cast<size_t>(index)]);
    if (!server) return;
    if (server->busy()) {  // never from inside its own call
        retiring_.push_back(std::move(server));
        QTimer::singleShot(20, [this] { releaseRetiring(); });
        return;
    }
    server->release();
    doEvents();
}

void BasVORNAGroup::releaseRetiring() {
    // The list is taken over whole, so servers that retire during the loop go into the fresh list
    // and do not disturb the iteration.
    auto waiting = std::move(retiring_);
    retiring_.clear();
    for (auto& s : waiting) {
        // While closing, busy servers are released as well, because no later round can be counted
        // on.
        if (s->busy() && !closing_) retiring_.push_back(s);
        else s->release();
    }
    if (!retiring_.empty()) QTimer::singleShot(20, [this] { releaseRetiring(); });
}

void BasVORNAGroup::CloseGroup() {
    if (closing_) return;
    // Set first: a second request returns at once, and switches still posted are dropped.
    closing_ = true;
    SettingsSaves saves;
    saves.attempt([&] { ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", std::to_string(CurrentProgram)); });
    saves.report();
    for (int i = 1; i <= kProgramCount; ++i) {
        try {
            ReleaseServer(i);
        } catch (...) {
        }
    }
    releaseRetiring();
    try {
        if (RemoveTrayIcon) RemoveTrayIcon();
        doEvents();
    } catch (...) {
    }
    ended_ = true;
    if (EndProcess) EndProcess();
    else QCoreApplication::exit(0);
}

void BasVORNAGroup::HandleError(const std::exception& e) {
    // A failure between the programs says what happened, not only its number.
    const auto* vb = dynamic_cast<const plat::VbError*>(&e);
    // These three errors carry their explanation in the detail text, so it is passed on with the
    // number. Everything else takes the general handling.
    if (vb && (vb->number() == plat::automation::kErrCantCreateObject ||
               vb->number() == plat::automation::kErrAutomation ||
               vb->number() == plat::automation::kErrServerUnavailable)) {
        ClsKalder::KalderErrorHandling(vb->number(), vb->detail());
        return;
    }
    ClsKalder::KalderErrorHandling(e);
}

}  // namespace launcher
