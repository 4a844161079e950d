/*
 * Adds files to a zip archive or deletes entries from it through libzip. Zip() and Delete() share
 * run(), which turns the file specifications into a list of files or into name patterns, opens the
 * archive and registers the changes. Questions for a password or a comment come before the archive
 * is opened. libzip holds the changes back until zip_close(), so a cancel or an error before that
 * leaves the file on disk as it was. Options and specifications have to be set before either call.
 */
#include "files/archive/zip_writer.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/paths.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace kalfiles {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Matches p from i against s from j. After a run of stars it tries the rest of the pattern at each
// remaining position: "*.txt" on "a.b.txt" fails at positions 0 to 2 and matches at 3. Both
// strings must be used up, so "a.t" does not match "a.txt".
bool matchFrom(const std::string& p, size_t i, const std::string& s, size_t j) {
    while (i < p.size()) {
        if (p[i] == '*') {
            while (i < p.size() && p[i] == '*') ++i;
            if (i == p.size()) return true;
            for (size_t k = j; k <= s.size(); ++k)
                if (matchFrom(p, i, s, k)) return true;
            return false;
        }
        if (j == s.size()) return false;
        if (p[i] != '?' && lower(p[i]) != lower(s[j])) return false;
        ++i;
        ++j;
    }
    return j == s.size();
}

bool hasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

struct FileToAdd {
    std::string path;
    std::string entryName;
};

}  // namespace

bool matchFileNamePattern(const std::string& pattern, const std::string& name) {
    return matchFrom(pattern, 0, name, 0);
}

// StoreDirectories and StoreFolderNames keep their flags inverted, so a zeroed options_ would read
// as on for both; the setters write 1 here to turn them off.
cZip::cZip() {
    StoreDirectories(false);
    StoreFolderNames(false);
    RecurseSubDirs(false);
    MessageLevel(2);
}

int32_t cZip::MessageLevel() const {
    if (field(48)) return 0;
    if (field(52)) return 1;
    return 2;
}

void cZip::MessageLevel(int32_t level) {
    switch (level) {
        case 0: setFlag(48, true); setFlag(52, false); break;
        case 1: setFlag(48, false); setFlag(52, true); break;
        case 2: setFlag(48, false); setFlag(52, false); break;
        default: break;
    }
}

std::string cZip::FileSpec(int32_t nIndex) const {
    if (nIndex < 1 || nIndex > FileSpecCount())
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    return specs_[nIndex - 1];
}

void cZip::Zip() {
    lastResult_ = 0;
    if (static_cast<int64_t>(specs_.size()) > kMaxFileSpecs)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "أكثر من 1022 ملفا في أرشيف واحد");
    lastResult_ = run(false);
}

namespace {
std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    return s.substr(b);
}
}  // namespace

void cZip::Delete() { run(true); }

int32_t cZip::run(bool deleteEntries) {
    if (ZipFile.empty()) return ZipCreateError;
    std::string password;
    if (!deleteEntries && Encrypt()) {
        constexpr int32_t kPasswordBuffer = 256;
        std::string first, again;
        bool cancel = false;
        if (OnPasswordRequest) OnPasswordRequest(first, kPasswordBuffer, false, cancel);
        first = trimmed(first);
        // Without a handler first stays empty, so encryption that was asked for ends in ZipAborted
        // and does not fall back to a plain archive.
        if (cancel || first.empty() || !OnPasswordRequest) return ZipAborted;
        OnPasswordRequest(again, kPasswordBuffer, true, cancel);
        if (cancel || trimmed(again) != first) return ZipAborted;
        password = first.substr(0, kPasswordBuffer - 1);
    }

    std::vector<FileToAdd> files;
    std::vector<std::string> patterns;  // entry name patterns for Delete
    for (const std::string& spec : specs_) {
        std::string path = plat::normalizeSeparators(spec);
        if (!BasePath.empty() && !path.empty() && path[0] != '/')
            path = plat::withTrailingSeparator(plat::normalizeSeparators(BasePath)) + path;
        const std::string folder = plat::folderOf(path);
        const std::string name = plat::fileNameOf(path);
        if (deleteEntries) {
            patterns.push_back(name);
            continue;
        }
        if (name.empty()) continue;
        std::vector<FileToAdd> found;
        if (hasWildcard(name)) {
            const std::string dir = folder.empty() ? std::string(".") : plat::resolvePath(folder);
            std::error_code ec;
            // An unreadable folder sets ec and simply yields no files. Errors of a single entry go
            // to fec, so they skip that entry without ending the loop.
            for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
                std::error_code fec;
                if (!it->is_regular_file(fec)) continue;
                const std::string fileName = it->path().filename().string();
                if (matchFileNamePattern(name, fileName))
                    found.push_back({it->path().string(), fileName});
            }
            // Directory iteration has no fixed order; sorting by name makes the order of the
            // entries repeatable.
            std::sort(found.begin(), found.end(),
                      [](const FileToAdd& a, const FileToAdd& b) { return a.entryName < b.entryName; });
        } else {
            const std::string real = plat::findFileCaseInsensitive(path);
            std::error_code ec;
            if (!real.empty() && fs::is_regular_file(real, ec))
                found.push_back({real, plat::fileNameOf(real)});
        }
        for (auto& f : found) {
            if (StoreFolderNames()) {
                std::string rel = plat::normalizeSeparators(spec);
                f.entryName = plat::folderOf(rel) + f.entryName;
                while (!f.entryName.empty() && f.entryName[0] == '/') f.entryName.erase(0, 1);
            }
            files.push_back(f);
        }
    }
    // Checked before zip_open, so a run that matches nothing neither creates nor touches an
    // archive. A single specification without a match is passed over silently.
    if (!deleteEntries && files.empty()) return ZipNothingToDo;

    std::string comment;
    if (!deleteEntries && AddComment()) {
        bool cancel = false;
        if (OnCommentRequest) OnCommentRequest(comment, cancel);
        if (cancel || comment.empty()) return ZipAborted;
    }

    int err = 0;
    const std::string archive = plat::resolvePath(ZipFile);
    zip_t* za = zip_open(archive.c_str(), deleteEntries ? 0 : ZIP_CREATE, &err);
    if (!za) return (err == ZIP_ER_NOZIP || err == ZIP_ER_INCONS) ? ZipFormatError : ZipCreateError;

    auto abandon = [&](int32_t result) {
        zip_discard(za);
        return result;
    };
    if (deleteEntries) {
        const zip_int64_t n = zip_get_num_entries(za, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
            if (!raw) continue;
            const std::string entry = raw;
            // The pattern may fit the whole entry name or just its last part, so "a.txt" also
            // takes "x/a.txt".
            for (const auto& p : patterns)
                if (matchFileNamePattern(p, entry) || matchFileNamePattern(p, plat::fileNameOf(entry))) {
                    // zip_delete marks the entry; indexes do not shift before zip_close, so the
                    // loop can go on counting to n.
                    zip_delete(za, static_cast<zip_uint64_t>(i));
                    break;
                }
        }
    } else {
        for (const FileToAdd& f : files) {
            bool cancel = false;
            if (OnCancel) OnCancel(f.entryName, cancel);
            if (cancel) return abandon(ZipAborted);
            // The file's content is not packed yet: libzip reads it in zip_close, so it has to
            // stay in place until then.
            zip_source_t* src = zip_source_file_create(f.path.c_str(), 0, -1, nullptr);
            if (!src) return abandon(ZipOpenError);
            const zip_int64_t idx =
                zip_file_add(za, f.entryName.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
            if (idx < 0) {
                // The archive takes over src only when the call succeeds; after a failure it is
                // still ours to free.
                zip_source_free(src);
                return abandon(ZipWriteError);
            }
            // Level 0 asks for the default deflate level, not for storing.
            zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 0);
            if (!password.empty() &&
                zip_file_set_encryption(za, static_cast<zip_uint64_t>(idx), ZIP_EM_AES_256, password.c_str()) != 0)
                return abandon(ZipBadParameters);
            if (OnProgress) OnProgress(1, "  adding: " + f.entryName);
        }
        // Compression runs when the archive is closed: keep polling for a cancel.
        zip_register_cancel_callback_with_state(
            za,
            [](zip_t*, void* self) -> int {
                // A lambda passed to C cannot capture, so the object arrives through the state
                // pointer. OnCancel gets an empty name here, as no single file is at hand.
                auto* z = static_cast<cZip*>(self);
                bool cancel = false;
                if (z->OnCancel) z->OnCancel(std::string(), cancel);
                return cancel ? 1 : 0;
            },
            nullptr, this);
        if (!comment.empty()) zip_set_archive_comment(za, comment.c_str(), static_cast<zip_uint16_t>(std::min<size_t>(comment.size(), 255)));
    }
    // The actual writing happens here. A failed zip_close does not free the archive, so abandon()
    // still has to discard it; after a success za is gone.
    if (zip_close(za) != 0) {
        const int ze = zip_error_code_zip(zip_get_error(za));
        if (ze == ZIP_ER_CANCELLED) return abandon(ZipAborted);
        return abandon((ze == ZIP_ER_OPEN || ze == ZIP_ER_READ) ? ZipOpenError : ZipWriteError);
    }
    return ZipOk;
}

}  // namespace kalfiles
