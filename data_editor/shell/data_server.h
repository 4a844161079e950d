#pragma once
// ClsDataExe over the automation transport: VORNAGroup (get, let), MDIHide,
// SetProgFocus, MDIShow(StrPrjFileName), RestToolBar. Releasing the last
// reference ends the program without asking and without calling back.
#include <string>

namespace DataShell {

class FrmData;

void MDIHide(FrmData& window);
void SetProgFocus(FrmData& window);
void MDIShow(FrmData& window, const std::string& StrPrjFileName);

// Starts serving on the socket named after "--automation"; false when the
// socket cannot be opened.
bool serveDataAutomation(FrmData& window, const std::string& socketName);

}  // namespace DataShell
