// The text editor as an automation server: ClsTextExe's members by name.
#pragma once

#include <string>

namespace texted {

// Serves ClsTextExe on the socket; false when it cannot listen.
bool serveTextEditorAutomation(const std::string& socketName);

}  // namespace texted
