// Every file a project holds has a kind text for the status bar, the open and
// save dialogs and the messages: the files of the archive's groups and the files
// of every example project, whatever the case of their names.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "common/core/cls_kalder.h"
#include "files/archive/project_archive.h"

namespace fs = std::filesystem;

namespace {

std::string kindOf(const std::string& path) {
    ClsKalder::TextInf = "stale";
    ClsKalder::GetTextInf(path);
    return ClsKalder::TextInf;
}

std::string cased(std::string s, bool up) {
    for (char& c : s)
        c = static_cast<char>(up ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The file names an entry of a group stands for ("*.U_X" is "<project>1.U_X" and so on).
std::vector<std::string> namesOf(const std::string& entry) {
    std::string e = entry;
    if (!e.empty() && e[0] == '*') e = "1" + e.substr(1);
    if (e == ".PH*") return {".PH1", ".PH2", ".PH3", ".PH4", ".PH5", ".PH6", ".PH7", ".PH8", ".PH9"};
    if (e == ".H*") return {".H10", ".H11", ".H12", ".H13", ".H14", ".H15", ".H16"};
    return {e};
}

TEST(FileKinds, EveryFileOfTheArchiveGroupsHasAKindInAnyCase) {
    int checked = 0;
    for (const std::string& entry : kalfiles::ClsCompression::GroupEntries(1 | 2 | 4)) {
        ASSERT_EQ(entry.find('?'), std::string::npos) << entry;
        for (const std::string& name : namesOf(entry)) {
            const std::string upper = kindOf("/data/SLAB" + cased(name, true));
            EXPECT_FALSE(upper.empty()) << entry;
            EXPECT_EQ(kindOf("/data/slab" + cased(name, false)), upper) << entry;
            ++checked;
        }
    }
    EXPECT_GT(checked, 80);
}

TEST(FileKinds, EveryFileOfEveryExampleProjectHasAKind) {
    int checked = 0;
    for (const auto& dir : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples")) {
        if (!dir.is_directory() || dir.path().filename() == "generator") continue;
        for (const auto& f : fs::directory_iterator(dir.path())) {
            EXPECT_FALSE(kindOf(f.path().string()).empty()) << f.path();
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
