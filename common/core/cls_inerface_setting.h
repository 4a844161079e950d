// Per-program interface settings kept in the registry store: recent files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/core/kalder_enums.h"

// Menu entries 0..4: 0 the separator above the files, 1..4 the files.
using RecentMenu = std::array<RecentMnuData, 5>;

class ClsInerfaceSetting {
public:
    // Fills the menu entries from the stored list.
    void Set_RecentFile(const std::string& AppTitle, RecentMenu& mnuFile);
    // Puts a file at the top of the list; false when the list was updated.
    bool SetFileAtTheTopList(const std::string& LastFileName, const std::string& AppTitle,
                             RecentMenu& mnuFile);
    // The stored path of entry RecentFileNumber when the file exists, else
    // empty (a vanished file is reported and dropped from the list).
    std::string RecentFileI(const std::string& AppTitle, int32_t RecentFileNumber, RecentMenu& mnuFile);

    // Caption text of a path: whole below 50 characters, else "..." + the
    // part from the last separator.
    static std::string RecentDisplayText(const std::string& path);

private:
    using RecentList = std::array<std::string, 5>;
    int ReadRecentFiles(const std::string& AppTitle, RecentList& files);
    void StoreRecentFiles(const std::string& AppTitle, const RecentList& files);
};
