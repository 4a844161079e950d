#pragma once
// Opening a written file (a workbook, a text) with the desktop's default
// application.
#include <functional>
#include <string>

namespace kallib {

// Opens path with the desktop's default application. When that fails, a message
// says where the file was written; false then.
bool OpenWithDesktop(const std::string& path);
// The same without the message: false when no application took the file.
bool DesktopOpens(const std::string& path);

// Replaces the desktop call (tests); an empty function restores it.
void setDesktopOpener(std::function<bool(const std::string&)> opener);

}  // namespace kallib
