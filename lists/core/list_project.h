#pragma once
// The opened project of the list program: its path parts and flags, replaced
// only by a project that was read completely, and the viewers' keys.
#include <optional>
#include <string>
#include <vector>

#include "lists/core/table_catalogue.h"

namespace lists {

struct ListProject {
    std::string CompleteFileName;  // the ".PO1" path
    std::string DataDir;           // with its trailing separator
    std::string Proda;             // the name without extension
    ProjectFlags flags;
};

// Reads the project of a ".PO1" path. Throws plat::VbError naming the file at
// fault; nothing is kept of a project that fails.
ListProject readListProject(const std::string& po1Path);

// The open projects in opening order and the current one (the navigator's
// record). Only a project read completely is added.
class ListProjectState {
public:
    // Opens path and makes it current. A path already open (exact,
    // case-sensitive) is made current again and read anew; alreadyOpen tells
    // so. On failure the open projects and the current one stay as they were
    // and error holds the reason.
    // missingFile: the path of the file whose absence made it fail, else empty.
    bool open(const std::string& po1Path, std::string& error, bool* alreadyOpen = nullptr,
              std::string* missingFile = nullptr);
    // Closes the current project; the one after it (or the new last) becomes
    // current. False when none is open.
    bool close();
    // Makes project i (1-based) current and reads it anew; false (error set,
    // nothing changed) when it cannot be read any more.
    bool makeCurrent(int i, std::string& error, std::string* missingFile = nullptr);
    const ListProject* current() const { return CurrentProject > 0 ? &open_[CurrentProject - 1] : nullptr; }
    int OpenProjectCount() const { return static_cast<int>(open_.size()); }
    const ListProject& project(int i) const { return open_[static_cast<size_t>(i - 1)]; }
    // 1-based index of the open project with exactly this ".PO1" path; 0 when none.
    int indexOf(const std::string& po1Path) const;
    int CurrentProject = 0;

private:
    std::vector<ListProject> open_;
};

// The reason of a failed read for the Arabic messages: a missing or unreadable
// file named in Arabic, other errors as they come.
std::string readFailureText(const std::exception& e);

// A missing file told to the user: "ملف '<path>' غير موجود!", titled with the
// file's kind ("خطأ" for a file of no known kind).
struct FileMessage {
    std::string text, title;
};
FileMessage missingFileMessage(const std::string& path);

// The status text while a file is read: "ملف '<path>' يتم قراءته!" and the
// file's kind in brackets.
std::string readingFileText(const std::string& path);

// The navigator key of a viewer: the ".PO1" path, "-", the table name.
std::string viewerTag(const std::string& po1Path, const std::string& tableName);

// The index of the viewer whose key is exactly tag; -1 when none is.
int findViewer(const std::vector<std::string>& tags, const std::string& tag);

}  // namespace lists
