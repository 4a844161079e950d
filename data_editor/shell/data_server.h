#pragma once
// ClsDataExe over the automation transport: VORNAGroup (get, let), MDIHide,
// SetProgFocus, MDIShow(StrPrjFileName), RestToolBar. Releasing the last
// reference ends the program without calling back (ReleasedByLauncher).
#include <string>

namespace DataShell {

class FrmData;

void MDIHide(FrmData& window);
void SetProgFocus(FrmData& window);
void MDIShow(FrmData& window, const std::string& StrPrjFileName);
// The launcher let the program go (another program chosen, or the launcher
// ended): an open editor closes with its questions first; its Cancel keeps the
// program running on its own with the editor and its input, else it ends.
void ReleasedByLauncher(FrmData& window);

// Starts serving on the socket named after "--automation"; false when the
// socket cannot be opened.
bool serveDataAutomation(FrmData& window, const std::string& socketName);

}  // namespace DataShell
