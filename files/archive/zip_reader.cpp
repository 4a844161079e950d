/*
 * Lists the file entries of a zip archive through libzip and extracts the chosen ones into one
 * folder. Directory() appends what it finds to entries_, where a caller can switch single entries
 * off; Unzip() turns those flags into the names in include_, and extract() looks these up in the
 * archive, which it opens again from the same path. Extraction has two passes: entries are
 * unpacked into temporary files beside their targets, and renaming starts after the last one was
 * read in full. With nothing listed beforehand, Unzip() takes the whole archive.
 */
#include "files/archive/zip_reader.h"

#include <zip.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "platform/core/codepage.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace kalfiles {
namespace {

// The lead byte gives the number n of continuation bytes, and each of those must begin with the
// bits 10. The lead byte 0xD8, for example, gives n = 1 because 0xD8 >> 5 is 6.
bool isValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n;
        if (c < 0x80) n = 0;
        else if ((c >> 5) == 0x6) n = 1;
        else if ((c >> 4) == 0xE) n = 2;
        else if ((c >> 3) == 0x1E) n = 3;
        else return false;
        // The last continuation byte sits at i + n and has to exist: a two-byte lead at index 3 of
        // a 4-byte string gives 3 + 1 >= 4 and is refused before the loop reads past the end.
        if (n > 0 && i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n + 1;
    }
    return true;
}

// Entry names: UTF-8 when they are valid UTF-8, otherwise the ANSI code page.
std::string entryName(zip_t* za, zip_uint64_t i) {
    const char* raw = zip_get_name(za, i, ZIP_FL_ENC_RAW);
    if (!raw) return {};
    const std::string bytes = raw;
    return isValidUtf8(bytes) ? bytes : plat::cp1256ToUtf8(bytes);
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

struct ZipCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

int32_t openArchive(const std::string& path, ZipHandle& out) {
    if (path.empty()) return UnzipNotFound;
    const std::string real = plat::findFileCaseInsensitive(path);
    if (real.empty()) return UnzipNotFound;
    int err = 0;
    zip_t* za = zip_open(real.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) return err == ZIP_ER_NOENT ? UnzipNotFound : UnzipFormatError;
    out.reset(za);
    return UnzipOk;
}

struct PendingFile {
    std::string temp;
    std::string target;
    std::string name;
};

}  // namespace

// Joins with forward slashes because extract() compares in that form: folder "a\b" and name
// "c.txt" give "a/b/c.txt".
std::string cUnzip::EntryPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    std::string p = folder + "/" + name;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

const UnzipDirEntry& cUnzip::Entry(int32_t lIndex) const {
    if (lIndex < 1 || lIndex > FileCount())
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range", zipFile_);
    return entries_[lIndex - 1];
}

void cUnzip::FileSelected(int32_t i, bool v) {
    Entry(i);
    entries_[i - 1].FileSelected = v;
}

int32_t cUnzip::Directory() {
    ZipHandle za;
    const int32_t opened = openArchive(zipFile_, za);
    if (opened != UnzipOk) return opened;
    const zip_int64_t n = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
        std::string path = entryName(za.get(), static_cast<zip_uint64_t>(i));
        if (path.empty() || path.back() == '/' || path.back() == '\\') continue;
        std::replace(path.begin(), path.end(), '/', '\\');
        UnzipDirEntry e;
        const size_t cut = path.rfind('\\');
        if (cut == std::string::npos) {
            e.Filename = path;
        } else {
            e.FileDirectory = path.substr(0, cut);
            e.Filename = path.substr(cut + 1);
        }
        if (e.Filename.empty()) continue;
        e.FileSize = static_cast<int32_t>(std::min<zip_uint64_t>(st.comp_size, INT32_MAX));
        // The ratio is the percentage saved: 250 bytes packed from 1000 give 100 - 25 = 75. An
        // empty entry gets 0, which also avoids a division by zero; one that grew in packing comes
        // out negative.
        e.FileCompressionRatio =
            st.size > 0 ? static_cast<int16_t>(100 - static_cast<int64_t>(st.comp_size * 100 / st.size)) : 0;
        e.FileCompressionMethod = st.comp_method == ZIP_CM_STORE     ? "Stored"
                                  : st.comp_method == ZIP_CM_DEFLATE ? "Defl:N"
                                                                     : "Unk:" + std::to_string(st.comp_method);
        e.FileDate = st.mtime;
        e.FileCRC = static_cast<int32_t>(st.crc);
        e.FileEncrypted = st.encryption_method != ZIP_EM_NONE;
        e.FileSelected = true;
        entries_.push_back(e);
        if (OnProgress) OnProgress(1, e.Filename);
    }
    return UnzipOk;
}

bool cUnzip::Unzip() {
    if (zipFile_.empty()) return false;
    include_.clear();
    bool all = true;
    for (const auto& e : entries_) {
        if (e.FileSelected)
            include_.push_back(EntryPath(e.FileDirectory, e.Filename));
        else
            all = false;
    }
    // An empty list stands for the whole archive, so a full selection skips the lookup by name. An
    // empty listing leaves all true and ends here too.
    if (all) include_.clear();
    lastResult_ = extract();
    return lastResult_ != 0;
}

int32_t cUnzip::extract() {
    ZipHandle za;
    const int32_t opened = openArchive(zipFile_, za);
    if (opened != UnzipOk) return opened;

    // The entries to extract.
    const zip_int64_t n = zip_get_num_entries(za.get(), 0);
    std::vector<std::pair<zip_uint64_t, std::string>> chosen;
    if (include_.empty()) {
        for (zip_int64_t i = 0; i < n; ++i) {
            const std::string name = entryName(za.get(), static_cast<zip_uint64_t>(i));
            if (!name.empty() && name.back() == '/') continue;  // folder entry
            chosen.emplace_back(static_cast<zip_uint64_t>(i), name);
        }
    } else {
        // Each wanted name takes the first entry that matches it, with separators unified on both
        // sides; the comparison is case-sensitive. One missing name ends the extraction with
        // UnzipNoMatch before anything is written.
        for (const std::string& want : include_) {
            bool found = false;
            for (zip_int64_t i = 0; i < n && !found; ++i) {
                std::string name = entryName(za.get(), static_cast<zip_uint64_t>(i));
                std::replace(name.begin(), name.end(), '\\', '/');
                if (name == want) {
                    chosen.emplace_back(static_cast<zip_uint64_t>(i),
                                        entryName(za.get(), static_cast<zip_uint64_t>(i)));
                    found = true;
                }
            }
            if (!found) return UnzipNoMatch;
        }
    }
    // Only bare file names go into the folder; anything else refuses the whole archive.
    for (const auto& c : chosen)
        if (!plat::isPlainFileName(c.second)) return UnzipUnsafeEntry;

    const std::string folder = plat::withTrailingSeparator(plat::resolvePath(
        UnzipFolder.empty() ? std::string(".") : plat::normalizeSeparators(UnzipFolder)));
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return UnzipDiskError;

    std::vector<PendingFile> pending;
    std::string password;  // asked at the first encrypted entry
    auto discard = [&](int32_t result) {
        for (const auto& p : pending) {
            std::error_code rec;
            fs::remove(p.temp, rec);
        }
        return result;
    };
    std::set<std::string> planned;
    bool replaceAll = OverwriteExisting(), replaceNone = false;
    std::vector<char> buf(1 << 16);
    for (const auto& [index, name] : chosen) {
        bool cancel = false;
        if (OnCancel) OnCancel(name, cancel);
        if (cancel) return discard(UnzipAborted);
        // Names are compared in lower case, so of "A.txt" and "a.txt" the first wins. Two pending
        // files with one target would overwrite each other at the renaming.
        if (!planned.insert(lowerAscii(name)).second) continue;  // same name twice

        // An existing file is found whatever its case and is replaced under the spelling it has on
        // disk.
        std::string target = plat::findFileCaseInsensitive(folder + name);
        if (!target.empty()) {
            if (fs::is_directory(target, ec)) continue;
            bool replace = replaceAll;
            if (!replace && !replaceNone) {
                // ReplaceNo is the answer when no handler is set, so the file is kept. ReplaceAll
                // and ReplaceNone are remembered for the entries that follow; ReplaceYes counts
                // for this one alone.
                int32_t answer = ReplaceNo;
                if (OnOverwritePrompt) OnOverwritePrompt(name, answer);
                replace = answer == ReplaceYes || answer == ReplaceAll;
                replaceAll = answer == ReplaceAll;
                replaceNone = answer == ReplaceNone;
            }
            if (!replace) continue;
        } else {
            target = folder + name;
        }

        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), index, 0, &st) != 0) return discard(UnzipFormatError);
        if (st.encryption_method != ZIP_EM_NONE && password.empty()) {
            bool cancel = false;
            if (OnPasswordRequest) OnPasswordRequest(password, cancel);
            if (cancel || password.empty()) return discard(UnzipAborted);
        }
        zip_file_t* zf = st.encryption_method != ZIP_EM_NONE
                             ? zip_fopen_index_encrypted(za.get(), index, 0, password.c_str())
                             : zip_fopen_index(za.get(), index, 0);
        if (!zf) return discard(UnzipFormatError);
        // The temporary file lies in the target folder itself, so the later rename stays on one
        // file system and need not copy. Process id and position keep the names apart: the first
        // file of process 1234 is ".~unz1234_0".
        PendingFile p{folder + ".~unz" + std::to_string(::getpid()) + "_" + std::to_string(pending.size()),
                      target, name};
        std::FILE* out = std::fopen(p.temp.c_str(), "wb");
        if (!out) {
            zip_fclose(zf);
            return discard(UnzipDiskError);
        }
        // Registered before the first byte is written, so that a failed copy is removed by
        // discard() as well.
        pending.push_back(p);
        zip_uint64_t total = 0;
        int32_t failure = UnzipOk;
        for (;;) {
            const zip_int64_t got = zip_fread(zf, buf.data(), buf.size());
            if (got < 0) { failure = UnzipFormatError; break; }
            if (got == 0) break;
            total += static_cast<zip_uint64_t>(got);
            if (std::fwrite(buf.data(), 1, static_cast<size_t>(got), out) != static_cast<size_t>(got)) {
                failure = UnzipDiskError;
                break;
            }
        }
        if (zip_fclose(zf) != 0 && failure == UnzipOk) failure = UnzipFormatError;
        // Closing flushes the buffer, so a full disk may show up only at this point. An earlier
        // failure keeps its code.
        if (std::fclose(out) != 0 && failure == UnzipOk) failure = UnzipDiskError;
        // A stream that ends early without an error is caught by comparing the bytes read with the
        // size the archive states.
        if (failure == UnzipOk && (st.valid & ZIP_STAT_SIZE) && total != st.size) failure = UnzipFormatError;
        if (failure != UnzipOk) return discard(failure);
    }

    for (size_t i = 0; i < pending.size(); ++i) {
        fs::rename(pending[i].temp, pending[i].target, ec);
        if (ec) {
            // The first i files are already in place and stay there; they leave the list so that
            // discard() deals with the unmoved temporary files alone, the failed one included.
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(i));
            return discard(UnzipDiskError);
        }
        if (OnProgress) OnProgress(1, "  inflating: " + pending[i].name);
    }
    return UnzipOk;
}

void cUnzip::GetVersion(int32_t& lMajor, int32_t& lMinor, int32_t& lRevision, double& /*dDate*/,
                        std::string& sExtraInfo) {
    const std::string v = zip_libzip_version();
    lMajor = lMinor = lRevision = 0;
    // A version "1.10.1" gives 1, 10 and 1; fields that sscanf cannot fill stay 0. Whatever begins
    // at the first character that is neither digit nor dot goes to sExtraInfo.
    std::sscanf(v.c_str(), "%d.%d.%d", &lMajor, &lMinor, &lRevision);
    const size_t extra = v.find_first_not_of("0123456789.");
    sExtraInfo = extra == std::string::npos ? std::string() : v.substr(extra);
}

}  // namespace kalfiles
