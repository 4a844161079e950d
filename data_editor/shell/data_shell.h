#pragma once
// Process-wide state of the data editor's main window and the hooks through
// which the windows of the net editor, the data tables and the data dialogs
// are opened (set by those modules; unset, the command says it is not there).
#include <array>
#include <cstdint>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace plat::automation {
class AutoObject;
}

namespace DataShell {

inline const std::string kAppTitle = "VORNA-معطيات";
inline const std::string kUntitled = "بدون عنوان";

struct ProjectState {
    int StartMode = 0;  // 1: server of the launcher
    std::string CompleteFileName;
    bool IsolatedSlab = true;
    int32_t CompressFlag = 2;
    std::array<int16_t, 13> Flags{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    struct {
        bool SubgradeModuli = false, LayeredSoil = false, HalfSpaceSoil = false, GroundwaterOnly = false;
    } SoilDataEntered;
    bool FENetLoaded = false;
    bool MDIShowOpening = false;
    // True while the launcher shows the window again with the project already open:
    // its files are read again, its opening check is not repeated.
    bool ShownAgain = false;
    std::string MaterialMenuCaption = "خواص البلاطة";
    // The launcher's callback object (server mode), called by member name.
    std::shared_ptr<plat::automation::AutoObject> VORNAGroup;
};
ProjectState& project();

// The header path of the open project: DataDir + Proda + ".PO1" / ".PO2".
std::string headerPath();

// ---- hooks of the other modules ----
// The net editor as an MDI child for a data kind ("FENet", "Loads" ...).
inline std::function<QWidget*(const std::string& dataKind, QWidget* mdiParent)> OpenNetEditorHook;
// Closes the open net editor with its save prompts; false when it stays open.
inline std::function<bool()> CloseNetEditorHook;
// A data dialog by the key of its menu item ("mnuAuftrag", "MnuRft",
// "mnuExternalFoundation", "mnuTemperatureChange", "mnuSoil", "mnuSoilNet",
// "mnuLimitDepth", "mnuArrangementOfBoring", "mnuFirmaData", "MnuRftParameter").
// Returns false when the dialog is not there.
inline std::function<bool(const std::string& commandKey, QWidget* parent)> ShowDataDialogHook;
// Enables and captions the data items for the method and the option flags;
// unset, the built-in rule of the main window runs.
inline std::function<void()> SetDataMenuStateHook;

// ---- dialogs that tests drive ----
// File choosers: (start folder, extension "PO1"/"PO2", proposed name) -> path.
inline std::function<std::optional<std::string>(const std::string& dir, const std::string& ext)> OpenFileHook;
inline std::function<std::optional<std::string>(const std::string& dir, const std::string& ext,
                                                const std::string& proposed)>
    SaveFileHook;
// The method wizard: edits the values and writes the header; true when cancelled.
inline std::function<bool(std::string& Proda, std::string& DataDir, bool& IsolatedSlab, int32_t& ISymtery,
                          int32_t& MethodNo, std::array<int16_t, 13>& flags)>
    MethodWizardHook;

// The boring program (beside this program, else on PATH); empty when it is not installed.
std::string boringProgramPath();
inline std::string BoringProgramOverride;  // tests

// Declares the hooks of the main window in the hook registry.
void declareShellHooks();

}  // namespace DataShell
