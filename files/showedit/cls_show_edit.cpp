/*
 * Shows a text to the user by way of a temporary file. ShowTextInEditor writes the file, offers it
 * to the installed editor transport, then to the desktop opener, and as a last resort tells the
 * user where it lies. The file name carries the number of the writing process, which lets
 * RemoveStaleTempTexts leave the files of running processes alone. WriteTempText and
 * IsHandOverName must agree on the name pattern, since clean-up deletes only names that the latter
 * accepts.
 */
#include "files/showedit/cls_show_edit.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "common/core/cls_kalder.h"
#include "platform/core/codepage.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace BasShowEdit {

namespace {

constexpr const char* kPrefix = "VOR";

std::shared_ptr<TextEditorTransport>& transport() {
    static std::shared_ptr<TextEditorTransport> t;
    return t;
}

std::function<bool(const std::string&)>& desktopOpener() {
    static std::function<bool(const std::string&)> f;
    return f;
}

long processId() {
#ifdef _WIN32
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

bool processRuns(long pid) {
#ifdef _WIN32
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return false;
    DWORD code = 0;
    // GetExitCodeProcess reports STILL_ACTIVE for a process that has not ended; a handle alone
    // proves little, as it can also be opened for an ended process that others still hold.
    const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return running;
#else
    // Signal 0 delivers nothing and only tests whether the process exists. EPERM means it exists
    // but may not be signalled by this user, so it counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

fs::path folderOrTemp(const std::string& folder) {
    return folder.empty() ? fs::temp_directory_path() : fs::path(folder);
}

// Ignores a failed removal, so that WriteTempText can still throw its own write error.
void removeQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

void SetTextEditorTransport(std::shared_ptr<TextEditorTransport> t) { transport() = std::move(t); }
void SetDesktopOpener(std::function<bool(const std::string&)> opener) { desktopOpener() = std::move(opener); }

std::string WriteTempText(const std::string& text, const std::string& folder) {
    const fs::path dir = folderOrTemp(folder);
    static std::random_device device;
    // Two draws fill the upper and lower half of the 64-bit seed.
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    // Windows-1256 has no byte for the directional embeddings and overrides
    // (U+202A to U+202E): text that holds one goes as UTF-8 with its mark.
    const bool embeds = text.find("\xE2\x80\xAA") != std::string::npos || text.find("\xE2\x80\xAB") != std::string::npos ||
                        text.find("\xE2\x80\xAC") != std::string::npos || text.find("\xE2\x80\xAD") != std::string::npos ||
                        text.find("\xE2\x80\xAE") != std::string::npos;
    const std::string bytes = embeds ? "\xEF\xBB\xBF" + text + "\r\n" : plat::utf8ToCp1256(text) + "\r\n";
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        // Process 4711 with the random value 0x2a gives "VOR4711-000000000000002a.txt". The zero
        // padding to 16 digits is what IsHandOverName relies on.
        std::snprintf(name, sizeof name, "%s%ld-%016llx.txt", kPrefix, processId(),
                      static_cast<unsigned long long>(random()));
        const std::string path = (dir / name).string();
#ifndef _WIN32
        // The mask applies to the whole process, so it is put back right after the file is
        // created. 077 turns the usual 0666 of fopen into 0600.
        const mode_t before = ::umask(077);  // readable by the user only
#endif
        // "x": created here or not at all; an existing file is never reused.
        std::FILE* f = std::fopen(path.c_str(), "wbx");
#ifndef _WIN32
        ::umask(before);
#endif
        if (!f) {
            // Only a name clash is worth another random name. Any other cause would meet the next
            // name too, so the loop ends and the path error is thrown.
            if (errno == EEXIST) continue;
            break;
        }
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // fclose stands first so that it runs even after a short write, and its result counts
        // because buffered bytes may fail only on closing. The partial file is removed before the
        // throw.
        if (std::fclose(f) != 0 || !ok) {
            removeQuietly(path);
            throw plat::VbError(plat::kErrDeviceIO, "تعذرت كتابة النص", path);
        }
        return path;
    }
    throw plat::VbError(plat::kErrPathFileAccess, "تعذر إنشاء ملف مؤقت", dir.string());
}

bool IsHandOverName(const std::string& name) {
    // VOR<digits>-<16 hex digits>.txt and nothing else.
    if (name.size() < 26 || name.compare(0, 3, kPrefix) != 0 || name.compare(name.size() - 4, 4, ".txt") != 0)
        return false;
    // For "VOR4711-000000000000002a.txt" the length is 28 and the dash lies at 7, leaving 28 - 7 -
    // 1 = 20 characters: 16 hex digits and ".txt". A dash at 3 would mean no process number.
    const size_t dash = name.find('-', 3);
    if (dash == std::string::npos || dash == 3 || name.size() - dash - 1 != 16 + 4) return false;
    const std::string digits = name.substr(3, dash - 3);
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 10) return false;
    return name.substr(dash + 1, 16).find_first_not_of("0123456789abcdef") == std::string::npos;
}

int RemoveStaleTempTexts(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    // The error code serves both opening and advancing, so an unreadable folder ends the loop with
    // the count so far instead of throwing.
    for (fs::directory_iterator it(folderOrTemp(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsHandOverName(name)) continue;
        const long pid = std::stol(name.substr(3, name.find('-', 3) - 3));
        // Files of this process and of any other running one stay. If the system has given an old
        // number to a new process, the file is merely kept until a later call.
        if (pid == processId() || processRuns(pid)) continue;
        std::error_code rec;
        // A folder that happens to match the pattern is left, and only a removal that took place
        // is counted.
        if (it->is_regular_file(rec) && fs::remove(it->path(), rec)) ++removed;
    }
    return removed;
}

void ShowTextInEditor(const std::string& /*ProgrDir*/, const std::string& InputText, const std::string& caption,
                      const std::string& folder) {
    ClsKalder::TextInf = "KALDER-نصوص";
    // The ".txt" of a hand-over is kept, also after the editor closed: an edit
    // saved in place stays (the files accumulate in the temporary folder).
    std::string path;
    try {
        // Without a folder argument the file goes to the temporary directory; the folder parameter
        // of this function is passed only to the editor.
        path = WriteTempText(InputText);
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return;
    }
    // The local shared pointer keeps the editor alive to the end of the block, even when
    // transport() is reset or replaced meanwhile.
    if (auto editor = transport()) {
        bool shown = false;
        try {
            shown = editor->ShowTitled(path, caption, folder, [] {});
        } catch (...) {
            // After the report shown is still false, so an editor that throws is dropped like one
            // that refuses, and the text goes on to the desktop opener.
            ClsKalder::KalderErrorHandling();
        }
        if (shown) return;
        transport().reset();  // the next text starts the editor anew
    }
    // Without the editor the desktop's program for texts shows the file.
    if (desktopOpener() && desktopOpener()(path)) return;
    plat::msgBox("تعذر فتح النص.\r\nتم حفظ النص في:\r\n" + path,
                 plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, ClsKalder::TextInf);
}

}  // namespace BasShowEdit
