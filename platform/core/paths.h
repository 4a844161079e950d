#pragma once
// Paths: case-insensitive lookup of project files, separators, plain-name checks,
// and the per-user settings folder with shipped defaults.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// '\' and '/' both separate folders; returns the path with '/'.
std::string normalizeSeparators(std::string_view path);

// The existing file whose path matches case-insensitively (each component),
// or an empty string when there is none. An exact match wins.
std::string findFileCaseInsensitive(std::string_view path);

// The existing variant of the path, or the normalised path itself when none exists
// (new files get the case the code gives).
std::string resolvePath(std::string_view path);

// resolvePath of many paths, each folder read once (files written side by side).
std::vector<std::string> resolvePaths(const std::vector<std::string>& paths);

bool fileExists(std::string_view path);  // case-insensitive
bool removeFile(std::string_view path);  // case-insensitive; true when removed or absent

// A bare file name: not empty, no separators, no drive colon, not "." or "..",
// no control characters.
bool isPlainFileName(std::string_view name);

std::string withTrailingSeparator(std::string_view folder);
std::string fileNameOf(std::string_view path);    // after the last separator
std::string folderOf(std::string_view path);      // up to and including the last separator

// Per-user settings folder (created on first use): $VORNA_SETTINGS_DIR, else the
// platform's config location + "/vorna/". Ends with '/'.
std::string userSettingsFolder();
void setUserSettingsFolder(std::string_view folder);  // tests and batch runs

// Folder of the defaults shipped beside the programs: $VORNA_DEFAULTS_DIR, else
// <executable folder>/defaults/, else <source>/resources/defaults/. Ends with '/'.
std::string shippedDefaultsFolder();
void setShippedDefaultsFolder(std::string_view folder);

// A settings file to read: the user's copy, else the shipped default, else the
// user's path (which then does not exist). Names are relative to the folders (a
// leading separator is ignored); a ".." component is VbError kErrUnsafePath.
std::string settingsFileForRead(std::string_view name);
// The same for a file that older versions kept in the program folder: the
// user's copy, else the one left in oldFolder, else the shipped default, else
// the user's path.
std::string settingsFileForRead(std::string_view name, std::string_view oldFolder);
// A settings file to write: always in the user's folder.
std::string settingsFileForWrite(std::string_view name);

// Folder of the running executable, ending with '/'.
std::string executableFolder();

}  // namespace plat
