/*
 * Turns a bare program name into the full path of a file that can be run, trying the running
 * program's folder before those on PATH. Each folder goes through one helper, which answers with
 * an empty string unless the joined path is a regular executable file, so the first non-empty
 * answer ends the search.
 */
#include "platform/core/program_locator.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/paths.h"

namespace plat {

namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    // Folders can pass the X_OK test too, so the file type is checked first.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::access(path.c_str(), X_OK) == 0;
}

std::string inFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return {};
    const std::string path = withTrailingSeparator(normalizeSeparators(folder)) + name;
    return isExecutableFile(path) ? path : std::string();
}

}  // namespace

std::string findProgram(std::string_view name) {
    if (!isPlainFileName(name)) return {};
    std::string file(name);
#ifdef _WIN32
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".exe") != 0) file += ".exe";
    const char listSeparator = ';';
#else
    const char listSeparator = ':';
#endif
    if (std::string beside = inFolder(executableFolder(), file); !beside.empty()) return beside;
    const char* path = std::getenv("PATH");
    if (!path) return {};
    const std::string folders(path);
    size_t start = 0;
    // "/a::/b" gives the entries [0,2), the empty [3,3) and [4,6); start then becomes 7 and the
    // loop ends.
    while (start <= folders.size()) {
        size_t end = folders.find(listSeparator, start);
        if (end == std::string::npos) end = folders.size();
        // An empty entry would mean the current folder: never searched.
        if (end > start) {
            if (std::string found = inFolder(folders.substr(start, end - start), file); !found.empty()) return found;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace plat
