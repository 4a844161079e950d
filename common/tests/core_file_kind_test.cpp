// File-kind look-up: case-blind, by extension or settings name, nothing for an unknown kind.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"

namespace {

struct KindCase {
    std::string key;
    std::string text;
};

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string kindOf(const std::string& path) {
    ClsKalder::TextInf = "stale";
    ClsKalder::GetTextInf(path);
    return ClsKalder::TextInf;
}

// The kinds of the files a project holds are checked against the archive's file
// groups in files/tests; here the look-up itself.
TEST(FileKind, TheLookUpIsCaseBlindAndTakesTheExtensionOnly) {
    for (const char* ext : {".ph1", ".pl6", ".bau", ".h15", ".s_x", ".pei"}) {
        const std::string lower = kindOf(std::string("/data/project/slab1") + ext);
        ASSERT_FALSE(lower.empty()) << ext;
        EXPECT_EQ(kindOf(std::string("C:\\DATA\\SLAB1") + upper(ext) + "   "), lower) << ext;
        EXPECT_EQ(kindOf(std::string("other") + upper(ext)), lower) << ext;
    }
}

TEST(FileKind, TheShippedSettingsFilesHaveAKind) {
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(VORNA_SOURCE_DIR) / "resources" / "defaults"))
        EXPECT_FALSE(kindOf(e.path().string()).empty()) << e.path();
    for (const char* name : {"STEU", "Preferen.dat", "plotpar.gra", "legende.gra", "LEGENDE.SEC", "font.lst"})
        EXPECT_FALSE(kindOf(std::string("/prog/") + name).empty()) << name;
}

TEST(FileKind, TailRules) {
    const std::vector<KindCase> cases = {
        {"/prog/Units.txt", "ملفات نصوص"},           // last five characters are "s.txt"
        {"/docs/report.rtf", "ملفات على هيئة نص مثري"},  // not the design-code name
        {"/d/a.h15", "تسليح علوي في الاتجاه-" + std::string("ص") + " " + "Asy1"},
        {"/d/a.abc", ""},
        {"/d/a.pcfx", ""},   // four-letter extension
        {"", ""},
        {"pil", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(kindOf(c.key), c.text) << c.key;
}

}  // namespace
