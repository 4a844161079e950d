#pragma once
// ClsListExe over the automation transport: VORNAGroup (get, let), MDIHide,
// SetProgFocus, MDIShow(StrPrjFileName), RestToolBar. Dropping the last
// reference ends the program.
#include <string>

namespace lists {

class FrmListMain;

// Starts serving on the socket named after "--automation"; false when the
// socket cannot be opened.
bool serveListAutomation(FrmListMain& window, const std::string& socketName);

}  // namespace lists
