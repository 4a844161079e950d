/*
 * Turns path names with backslashes and any letter case into paths as the disk spells them, and
 * picks the folders for settings, shipped defaults and the program. Lookups compare names folded
 * by foldCase with directory listings; resolvePath builds on findFileCaseInsensitive for files
 * still to be made. Settings are read from the user's folder first, then an old folder, then the
 * defaults, and written to the user's folder. The folder overrides share gMutex; without one, a
 * folder is derived from the environment or the executable's place.
 */
#include "platform/core/paths.h"
#include "platform/core/path_lookup.h"
#include "platform/core/program_folder.h"

#include "platform/core/vb_error.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace plat {

namespace {

// Guards the three folder strings below. It is not recursive, so a function must release it before
// calling another that locks it. The observer is atomic instead and needs no lock.
std::mutex gMutex;
std::string gUserFolder;      // set by setUserSettingsFolder
std::string gDefaultsFolder;  // set by setShippedDefaultsFolder
std::string gProgramFolder;   // set by setExecutableFolder
std::atomic<PathLookupObserver> gLookupObserver{nullptr};


// Case folding of names: ASCII and the Latin-1 letters (UTF-8 C3 80-9E, not the
// multiplication sign), which covers the German and French names of the original.
std::string foldCase(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto d = static_cast<unsigned char>(out[i + 1]);
            // Upper and lower case lie 0x20 apart in the second byte: C3 84 (Ä) becomes C3 A4 (ä).
            // The length never changes, which matchInDirectory relies on.
            if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
            // Steps over the second byte of the pair, so it is not looked at as a character of its
            // own.
            ++i;
        }
    }
    return out;
}

bool existsExact(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

bool isDirectory(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> splitComponents(const std::string& normalized) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty pieces are dropped, so leading, doubled and trailing slashes vanish: "/a//b/" gives
    // "a" and "b". Callers must remember for themselves whether the path was absolute.
    while (start <= normalized.size()) {
        size_t j = normalized.find('/', start);
        if (j == std::string::npos) j = normalized.size();
        if (j > start) parts.push_back(normalized.substr(start, j - start));
        start = j + 1;
    }
    return parts;
}

// The entry of `dir` whose name matches `name` case-insensitively, or empty.
std::string matchInDirectory(const std::string& dir, const std::string& name) {
    // An empty dir means the current folder, as for a relative path without a slash.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    // Several spellings of one name: the first in byte order, so the choice is stable.
    const std::string want = foldCase(name);
    std::string found;
    while (dirent* e = ::readdir(d)) {
        const std::string_view entry = e->d_name;
        // Folding keeps the length, so names of another length are ruled out before the costlier
        // fold.
        if (entry.size() == want.size() && foldCase(entry) == want && (found.empty() || entry < found))
            found = entry;
    }
    ::closedir(d);
    return found;
}

void makeFolders(const std::string& folder) {
    std::string cur;
    // Creates each level at its slash, parents first: "/a/b" makes "/a/" in the loop and "/a/b"
    // after it. The root alone is skipped. A failed mkdir is not reported here.
    for (size_t i = 0; i < folder.size(); ++i) {
        cur += folder[i];
        if (folder[i] == '/' && cur.size() > 1 && !isDirectory(cur)) ::mkdir(cur.c_str(), 0777);
    }
    if (!cur.empty() && !isDirectory(cur)) ::mkdir(cur.c_str(), 0777);
}

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to the empty string counts as not set.
    return v && *v ? std::string(v) : std::string();
}

// A settings file name relative to its folder; ".." may not lead out of it.
std::string settingsRelativeName(std::string_view name) {
    std::string n = normalizeSeparators(name);
    size_t i = 0;
    while (i < n.size() && n[i] == '/') ++i;
    // Leading slashes go, so the name is taken relative to the settings folder even when given as
    // "/x.ini".
    n = n.substr(i);
    // Backslashes are already slashes here, so "..\x" is caught too. Whole components are
    // compared: "a..b" passes, while "x/../y" is refused although it would stay inside.
    for (const std::string& part : splitComponents(n))
        if (part == "..") throw VbError(kErrUnsafePath, "اسم الملف غير مسموح به: يخرج من مجلد البيانات (..)", std::string(name));
    return n;
}

}  // namespace

std::string normalizeSeparators(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

PathLookupObserver setPathLookupObserver(PathLookupObserver observer) { return gLookupObserver.exchange(observer); }

std::string findFileCaseInsensitive(std::string_view path) {
    if (path.empty()) return {};
    const std::string norm = normalizeSeparators(path);
    // Told before any look at the disk, so files that turn out to be missing are reported as well.
    if (const PathLookupObserver observe = gLookupObserver.load(std::memory_order_acquire)) observe(norm);
    if (existsExact(norm)) return norm;
    // The usual case: the folder is spelt right and only the name is looked for.
    const size_t slash = norm.find_last_of('/');
    // Names directly under the root and paths ending in a slash are left to the component walk
    // below.
    if (slash != std::string::npos && slash > 0 && norm.back() != '/') {
        const std::string folder = norm.substr(0, slash);
        const std::string name = norm.substr(slash + 1);
        if (name != "." && name != ".." && isDirectory(folder)) {
            const std::string match = matchInDirectory(folder + "/", name);
            // The folder exists as spelt, so a name not found in it ends the search; other
            // spellings of the folder are not tried.
            return match.empty() ? std::string() : folder + "/" + match;
        }
    }
    const bool absolute = norm[0] == '/';
    const bool trailing = norm.back() == '/';
    std::string cur = absolute ? "/" : "";
    for (const std::string& part : splitComponents(norm)) {
        std::string next = cur + part;
        // A component that exists as given is kept without listing the folder, so an exact
        // spelling wins over other matches. "." and ".." are passed through, not matched.
        if (part == "." || part == ".." || existsExact(next)) {
            cur = next + "/";
            continue;
        }
        const std::string match = matchInDirectory(cur, part);
        if (match.empty()) return {};
        cur += match + "/";
    }
    if (!trailing && cur.size() > 1) cur.pop_back();
    // Checked as a whole once more: with a trailing slash kept, "dir/file/" fails here when file
    // is a regular file.
    return existsExact(cur) ? cur : std::string();
}

// Always gives a usable name, found or not. For "Data/new.txt" with a folder "data" on the disk
// and no such file, the result is "data/new.txt"; when the folder is not found either, the path
// comes back with only its separators changed.
std::string resolvePath(std::string_view path) {
    const std::string norm = normalizeSeparators(path);
    std::string found = findFileCaseInsensitive(norm);
    if (!found.empty()) return found;
    // New file: keep the given name, but use the existing folder's spelling.
    const size_t slash = norm.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return norm;
    const std::string folder = findFileCaseInsensitive(norm.substr(0, slash));
    if (folder.empty()) return norm;
    return folder + norm.substr(slash);
}

// Resolves many paths while listing each folder once, with results in the order of the input.
// Paths answered from a listing do not reach the lookup observer; those handed to resolvePath do.
std::vector<std::string> resolvePaths(const std::vector<std::string>& paths) {
    struct Folder {
        bool listed = false;
        std::unordered_map<std::string, std::string> byFolded;  // folded name -> first spelling in byte order
    };
    std::unordered_map<std::string, Folder> folders;
    std::vector<std::string> out;
    out.reserve(paths.size());
    for (const std::string& p : paths) {
        const std::string norm = normalizeSeparators(p);
        const size_t slash = norm.find_last_of('/');
        const std::string name = slash == std::string::npos ? norm : norm.substr(slash + 1);
        const std::string folder = slash == std::string::npos ? std::string() : norm.substr(0, slash);
        // The listing serves only a plain name in a folder that is spelt right; everything else
        // takes the slower single lookup.
        if (slash == 0 || name.empty() || name == "." || name == ".." || !isDirectory(folder.empty() ? "." : folder)) {
            out.push_back(resolvePath(p));
            continue;
        }
        Folder& f = folders[folder];
        if (!f.listed) {
            // Set before opendir, so a folder that cannot be opened is not tried again for each of
            // its files.
            f.listed = true;
            if (DIR* d = ::opendir(folder.empty() ? "." : folder.c_str())) {
                while (dirent* e = ::readdir(d)) {
                    const std::string entry = e->d_name;
                    auto [it, added] = f.byFolded.emplace(foldCase(entry), entry);
                    if (!added && entry < it->second) it->second = entry;
                }
                ::closedir(d);
            }
        }
        const auto it = f.byFolded.find(foldCase(name));
        // An exact spelling wins over any other.
        std::string found = it == f.byFolded.end() ? name : it->second;
        // With "A.txt" and "a.txt" both present the listing holds "A.txt", first in byte order; a
        // request for "a.txt" is set right here. The extra stat is made only when the spellings
        // differ.
        if (found != name && existsExact(norm)) found = name;
        out.push_back(folder.empty() ? found : folder + "/" + found);
    }
    return out;
}

bool fileExists(std::string_view path) {
    const std::string f = findFileCaseInsensitive(path);
    return !f.empty() && !isDirectory(f);
}

// True means there is no such file afterwards, so a missing one counts as success, also when it
// vanishes between lookup and unlink. Folders are refused.
bool removeFile(std::string_view path) {
    const std::string f = findFileCaseInsensitive(path);
    if (f.empty()) return true;
    if (isDirectory(f)) return false;
    return ::unlink(f.c_str()) == 0 || errno == ENOENT;
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Unsigned, so that the bytes of UTF-8 letters, negative in a signed char, do not fall
        // below 0x20 and get refused.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::string withTrailingSeparator(std::string_view folder) {
    std::string f = normalizeSeparators(folder);
    // An empty folder becomes "/", the root; that is why the setters test for empty before calling
    // this.
    if (f.empty() || f.back() != '/') f += '/';
    return f;
}

std::string fileNameOf(std::string_view path) {
    const size_t i = path.find_last_of("/\\");
    return std::string(i == std::string_view::npos ? path : path.substr(i + 1));
}

// Keeps the separator, so folderOf and fileNameOf together give back the whole path: "a/b.txt"
// splits into "a/" and "b.txt".
std::string folderOf(std::string_view path) {
    const size_t i = path.find_last_of("/\\");
    return i == std::string_view::npos ? std::string() : std::string(path.substr(0, i + 1));
}

std::string userSettingsFolder() {
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        folder = gUserFolder;
    }
    // Each source is tried only when the one before gave nothing: override, own variable,
    // XDG_CONFIG_HOME, HOME, /tmp. With HOME=/home/u alone set the result is
    // "/home/u/.config/vorna/".
    if (folder.empty()) folder = envValue("VORNA_SETTINGS_DIR");
    if (folder.empty()) {
        std::string base = envValue("XDG_CONFIG_HOME");
        if (base.empty()) {
            const std::string home = envValue("HOME");
            base = (home.empty() ? std::string("/tmp") : home) + "/.config";
        }
        folder = withTrailingSeparator(base) + "vorna/";
    }
    folder = withTrailingSeparator(folder);
    // Made on demand at each call, outside the lock, so callers can append a file name and open
    // it.
    if (!isDirectory(folder)) makeFolders(folder);
    return folder;
}

void setUserSettingsFolder(std::string_view folder) {
    std::lock_guard<std::mutex> lock(gMutex);
    gUserFolder = folder.empty() ? std::string() : withTrailingSeparator(folder);
}

std::string shippedDefaultsFolder() {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gDefaultsFolder.empty()) return gDefaultsFolder;
    }
    const std::string env = envValue("VORNA_DEFAULTS_DIR");
    if (!env.empty()) return withTrailingSeparator(env);
    // executableFolder locks gMutex itself, so the block above must have ended by now.
    const std::string beside = executableFolder() + "defaults/";
    if (isDirectory(beside)) return beside;
#ifdef VORNA_SOURCE_DIR
    const std::string source = std::string(VORNA_SOURCE_DIR) + "/resources/defaults/";
    if (isDirectory(source)) return source;
#endif
    // Returned even though it is no folder, so the caller still gets a path to look under.
    return beside;
}

void setExecutableFolder(std::string_view folder) {
    std::lock_guard<std::mutex> lock(gMutex);
    gProgramFolder = folder.empty() ? std::string() : withTrailingSeparator(folder);
}

void setShippedDefaultsFolder(std::string_view folder) {
    std::lock_guard<std::mutex> lock(gMutex);
    gDefaultsFolder = folder.empty() ? std::string() : withTrailingSeparator(folder);
}

std::string settingsFileForRead(std::string_view name) { return settingsFileForRead(name, {}); }

std::string settingsFileForRead(std::string_view name, std::string_view oldFolder) {
    const std::string rel = settingsRelativeName(name);
    const std::string user = userSettingsFolder() + rel;
    const std::string u = findFileCaseInsensitive(user);
    // A folder that bears the file's name is passed over, and the search goes on to the next
    // place.
    if (!u.empty() && !isDirectory(u)) return u;
    if (!oldFolder.empty()) {
        const std::string o = findFileCaseInsensitive(withTrailingSeparator(oldFolder) + rel);
        if (!o.empty() && !isDirectory(o)) return o;
    }
    const std::string d = findFileCaseInsensitive(shippedDefaultsFolder() + rel);
    if (!d.empty() && !isDirectory(d)) return d;
    // Found nowhere: the answer is the path in the user's folder, which need not exist, so the
    // caller must be ready for a failed open.
    return resolvePath(user);
}

std::string settingsFileForWrite(std::string_view name) {
    const std::string rel = settingsRelativeName(name);
    const std::string path = resolvePath(userSettingsFolder() + rel);
    const std::string folder = folderOf(path);
    // The name may hold subfolders, as in "sub/x.ini"; they are created so that the file can be
    // opened for writing.
    if (!folder.empty() && !isDirectory(folder)) makeFolders(folder);
    return path;
}

std::string executableFolder() {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gProgramFolder.empty()) return gProgramFolder;
    }
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "./";
    // readlink writes no terminating zero, so the string is built from the count it returned.
    return folderOf(std::string(buf.data(), static_cast<size_t>(n)));
}

}  // namespace plat
