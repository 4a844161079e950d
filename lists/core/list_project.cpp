/*
 * Reads a project's path parts and flags and keeps the open projects in a list with a current
 * index that counts from 1. Opening and re-reading both go through readListProject, which reports
 * failure by throwing; open and makeCurrent catch plat::VbError, turn it into text with
 * readFailureText and leave the list as it was. The free functions at the end word messages about
 * files and build and find the keys of viewers.
 */
#include "lists/core/list_project.h"

#include <cctype>
#include <filesystem>

#include "common/core/cls_kalder.h"
#include "common/core/user_error_detail.h"
#include "platform/core/vb_error.h"

namespace lists {

ListProject readListProject(const std::string& po1Path) {
    namespace fs = std::filesystem;
    const fs::path p(po1Path);
    std::string ext = p.extension().string();
    // The cast to unsigned char keeps toupper defined for bytes above 127. Upper-casing lets
    // ".po1" pass the test below as well.
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext != ".PO1") throw plat::VbError(plat::kErrBadFileNameOrNumber, "ليس ملف مشروع (.PO1)", po1Path);
    ListProject project;
    project.CompleteFileName = po1Path;
    // A bare file name has no parent path and gets "./"; "/a/b.PO1" gives DataDir "/a/" and Proda
    // "b".
    project.DataDir = p.parent_path().empty() ? std::string("./") : p.parent_path().string() + "/";
    project.Proda = p.stem().string();
    project.flags = readProjectFlags(project.DataDir, project.Proda);
    return project;
}

namespace {

void noteMissing(const plat::VbError& e, std::string* missingFile) {
    // Other errors leave the string alone, so callers clear it before they start reading.
    if (missingFile && e.number() == plat::kErrFileNotFound) *missingFile = e.path();
}

}  // namespace

bool ListProjectState::open(const std::string& po1Path, std::string& error, bool* alreadyOpen, std::string* missingFile) {
    if (alreadyOpen) *alreadyOpen = false;
    if (missingFile) missingFile->clear();
    try {
        // Read into a local first: if this throws, neither open_ nor CurrentProject has been
        // touched.
        ListProject next = readListProject(po1Path);
        error.clear();
        if (const int i = indexOf(po1Path); i > 0) {
            // Replacing the entry in its place keeps the numbers of the other open projects valid.
            open_[static_cast<size_t>(i - 1)] = std::move(next);
            CurrentProject = i;
            if (alreadyOpen) *alreadyOpen = true;
            return true;
        }
        open_.push_back(std::move(next));
        CurrentProject = OpenProjectCount();
        return true;
    } catch (const plat::VbError& e) {
        error = readFailureText(e);
        noteMissing(e, missingFile);
        return false;
    }
}

bool ListProjectState::close() {
    if (CurrentProject <= 0) return false;
    open_.erase(open_.begin() + (CurrentProject - 1));
    // After the erase the same number names the following project. With 3 open and the third
    // current, the count drops to 2 and so does the index; closing the only project gives 0,
    // meaning none.
    if (CurrentProject > OpenProjectCount()) CurrentProject = OpenProjectCount();
    return true;
}

bool ListProjectState::makeCurrent(int i, std::string& error, std::string* missingFile) {
    if (missingFile) missingFile->clear();
    if (i < 1 || i > OpenProjectCount()) {
        error = "المشروع رقم " + std::to_string(i) + " غير مفتوح";
        return false;
    }
    try {
        ListProject again = readListProject(open_[static_cast<size_t>(i - 1)].CompleteFileName);
        open_[static_cast<size_t>(i - 1)] = std::move(again);
        CurrentProject = i;
        error.clear();
        return true;
    } catch (const plat::VbError& e) {
        error = readFailureText(e);
        noteMissing(e, missingFile);
        return false;
    }
}

int ListProjectState::indexOf(const std::string& po1Path) const {
    for (size_t i = 0; i < open_.size(); ++i)
        if (open_[i].CompleteFileName == po1Path) return static_cast<int>(i) + 1;
    return 0;
}

std::string readFailureText(const std::exception& e) {
    const auto* v = dynamic_cast<const plat::VbError*>(&e);
    // Without a path there is no file to name, so the exception's own text is used.
    if (!v || v->path().empty()) return e.what();
    const std::string name = std::filesystem::path(v->path()).filename().string();
    switch (v->number()) {
    case plat::kErrFileNotFound: return missingFileMessage(v->path()).text;
    case plat::kErrPathNotFound:
    case plat::kErrPathFileAccess: return "تعذر فتح الملف '" + name + "'";
    default: return "خطأ بالملف '" + name + "': " + ClsKalderText::UserErrorDetail(*v);
    }
}

FileMessage missingFileMessage(const std::string& path) {
    const std::string kind = BasGlobal::FileKindText(path);
    return {"ملف '" + path + "' غير موجود!", kind.empty() ? std::string("خطأ") : kind};
}

std::string readingFileText(const std::string& path) {
    const std::string kind = BasGlobal::FileKindText(path);
    return "ملف '" + path + "' يتم قراءته!" + (kind.empty() ? std::string() : " (" + kind + ")");
}

std::string viewerTag(const std::string& po1Path, const std::string& tableName) { return po1Path + "-" + tableName; }

// Counts from 0, unlike indexOf, which is why no match is -1 here and 0 there.
int findViewer(const std::vector<std::string>& tags, const std::string& tag) {
    for (size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == tag) return static_cast<int>(i);
    return -1;
}

}  // namespace lists
