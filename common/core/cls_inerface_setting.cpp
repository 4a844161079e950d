#include "common/core/cls_inerface_setting.h"

#include <cctype>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"

namespace {

const char* const kRecentSection = "Recent Files";

std::string keyOf(int i) { return "File" + std::to_string(i); }

std::string trimmedLower(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(' ');
    std::string t = s.substr(a, b - a + 1);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

void hideAll(RecentMenu& menu) {
    for (RecentMnuData& entry : menu) entry.Visible = false;
}

// Removes entry i (1..4): the later entries move up, entry 4 becomes empty.
template <typename List>
void removeEntry(List& files, int i) {
    for (int k = i; k < 4; ++k) files[k] = files[k + 1];
    files[4].clear();
}

}  // namespace

std::string ClsInerfaceSetting::RecentDisplayText(const std::string& path) {
    if (BasGlobal::CharCount(path) < 50) return path;
    const size_t sep = path.find_last_of("\\/");
    return "..." + (sep == std::string::npos ? path : path.substr(sep));
}

int ClsInerfaceSetting::ReadRecentFiles(const std::string& AppTitle, RecentList& files) {
    try {
        files = {};
        for (int i = 1; i <= 4; ++i)
            files[i] = ClsKalder::GetPrivateSettingText(AppTitle, kRecentSection, keyOf(i), "");
        return 0;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        files = {};
        return -1;
    }
}

void ClsInerfaceSetting::StoreRecentFiles(const std::string& AppTitle, const RecentList& files) {
    for (int i = 1; i <= 4; ++i) ClsKalder::SavePrivateSetting(AppTitle, kRecentSection, keyOf(i), files[i]);
}

void ClsInerfaceSetting::Set_RecentFile(const std::string& AppTitle, RecentMenu& mnuFile) {
    try {
        hideAll(mnuFile);
        RecentList files;
        if (ReadRecentFiles(AppTitle, files) != 0) return;
        bool any = false;
        for (int i = 1; i <= 4; ++i) {
            if (files[i].empty()) continue;
            mnuFile[i].Caption = "&" + std::to_string(i) + " " + RecentDisplayText(files[i]);
            mnuFile[i].Visible = true;
            any = true;
        }
        if (any) mnuFile[0].Visible = true;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        hideAll(mnuFile);
    }
}

bool ClsInerfaceSetting::SetFileAtTheTopList(const std::string& LastFileName, const std::string& AppTitle,
                                             RecentMenu& mnuFile) {
    try {
        RecentList files;
        if (ReadRecentFiles(AppTitle, files) != 0) return true;
        files[0] = LastFileName;
        const std::string top = trimmedLower(files[0]);
        for (int i = 1; i <= 4; ++i)
            if (!files[i].empty() && trimmedLower(files[i]) == top) removeEntry(files, i);
        for (int i = 4; i >= 1; --i) files[i] = files[i - 1];
        StoreRecentFiles(AppTitle, files);
        Set_RecentFile(AppTitle, mnuFile);
        return false;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        hideAll(mnuFile);
        return true;
    }
}

std::string ClsInerfaceSetting::RecentFileI(const std::string& AppTitle, int32_t RecentFileNumber,
                                            RecentMenu& mnuFile) {
    try {
        const std::string path =
            ClsKalder::GetPrivateSettingText(AppTitle, kRecentSection, keyOf(RecentFileNumber), "");
        if (path.empty()) return {};
        if (!ClsKalder::FileNotExist(path, true)) return path;
        ClsKalder::TextInf = AppTitle;
        plat::msgBox("ملف" + std::string(" '") + path + "' غير موجود!",
                     plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     AppTitle);
        RecentList files;
        if (ReadRecentFiles(AppTitle, files) == 0 && RecentFileNumber >= 1 && RecentFileNumber <= 4) {
            removeEntry(files, RecentFileNumber);
            StoreRecentFiles(AppTitle, files);
            Set_RecentFile(AppTitle, mnuFile);
        }
        return {};
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return {};
    }
}
