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

class ListProjectState {
public:
    // Opens path in place of the current project. On failure the current
    // project stays as it was and error holds the reason.
    bool open(const std::string& po1Path, std::string& error);
    void close() { current_.reset(); }
    const ListProject* current() const { return current_ ? &*current_ : nullptr; }

private:
    std::optional<ListProject> current_;
};

// The navigator key of a viewer: the ".PO1" path, "-", the table name.
std::string viewerTag(const std::string& po1Path, const std::string& tableName);

// The index of the viewer whose key is exactly tag; -1 when none is.
int findViewer(const std::vector<std::string>& tags, const std::string& tag);

}  // namespace lists
