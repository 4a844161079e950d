#pragma once
// The program group: one server per main program, one shown at a time, the
// project file they share, reload and settings-changed flags, section
// requests and closing. CLsVORNAGroup is the object the programs call back.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/auto_value.h"
#include "platform/automation/transport.h"

namespace launcher {

constexpr const char* kAppTitle = "VORNA 9.0";
constexpr int kProgramCount = 5;  // indexes 1 data editor, 2 graphics, 3 lists, 4 sections, 5 solver

// Server class and plain program name of an index 1..5 (empty otherwise).
std::string serverClass(int index);
std::string programName(int index);

class BasVORNAGroup;

// The group object handed to every server; members called by name.
class CLsVORNAGroup : public plat::automation::DispatchObject {
public:
    explicit CLsVORNAGroup(BasVORNAGroup& group);

private:
    BasVORNAGroup& group_;
};

class BasVORNAGroup {
public:
    BasVORNAGroup();
    ~BasVORNAGroup();

    // ---- group state ----
    std::shared_ptr<CLsVORNAGroup> GroupObject;
    std::array<std::shared_ptr<plat::automation::ServerProcess>, kProgramCount + 1> Servers;
    std::array<bool, kProgramCount + 1> ReloadFlags{};
    std::array<bool, 4> UpdateFirmaFlags{};
    std::array<bool, 5> UpdateNumberFormatFlags{};
    std::array<bool, 5> UpdateUnitsFlags{};
    int CurrentProgram = 1;
    std::string GroupProjectFile;
    // The project the running programs were last told of (reported or handed on).
    std::string HandedProjectFile;
    bool Switching = false;
    plat::automation::Timeouts timeouts;

    // ---- what the tray window provides ----
    std::function<void(int index, bool checked)> CheckProgramItem;
    std::function<void(const std::string& tag)> SetTrayTag;  // "Wait" while starting
    std::function<void()> RemoveTrayIcon;
    std::function<void(bool busy)> SetHourglass;  // the application's mouse pointer
    std::function<void()> EndProcess;  // default: QCoreApplication::exit(0)

    // Start-up after the single-instance test: splash, "Last Program", its
    // server, MDIShow with the launcher's command line (one argument).
    void Main(const std::string& commandLine);
    void CreateServer(int index);
    // Leaves FromProg and shows ToProg; a program whose executable is missing
    // is refused with a message and nothing changes.
    void SwitchProgram(int FromProg, int ToProg);
    // The tray's choice of the program that is shown: bring it to the front.
    void FocusProgram(int index);
    // Deletes the eight bar layout files and resets the shown program's bars.
    void ResetToolbars();
    void CloseGroup();
    void HandleError(const std::exception& e);

    // Members of CLsVORNAGroup.
    void UpdateFile(int FromProg);
    // A program's SwitchProg and VORNAGroup_EndProg return to it first; the
    // group acts once the call is over.
    void PostSwitch(int FromProg, int ToProg);
    void PostClose();
    void DrawSection(plat::automation::Args& args);

    // The program's executable stands beside the launcher or on the path.
    bool ProgramAvailable(int index) const;
    // Drops the server: asks it to quit, waits, kills it after the time-out;
    // a server inside a call of ours is released when that call is over.
    void ReleaseServer(int index);
    bool closing() const { return closing_; }
    // True while the group is starting, switching or waiting in a call to a
    // program; group actions wait until it is over.
    bool InCall() const;

    static std::vector<std::string> ToolbarLayoutFiles();

private:
    plat::automation::Value callServer(int index, const std::string& member, plat::automation::Args args = {});
    void releaseRetiring();
    void doEvents();

    std::vector<std::shared_ptr<plat::automation::ServerProcess>> retiring_;
    bool closing_ = false;
    bool ended_ = false;
    int busyDepth_ = 0;
    friend struct BusyScope;
};

}  // namespace launcher
