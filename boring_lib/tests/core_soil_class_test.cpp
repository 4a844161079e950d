// The soil vocabulary: lists, symbol and colour numbers, short soil texts.
#include <gtest/gtest.h>

#include "boring_lib/core/soil_class.h"

namespace {

// Fixes the list sizes and some positions, then ties lists and numbers together by sending entries
// through SoilSymbole and back to their index. A soil inserted in one table but not in the other
// fails here.
TEST(SoilVocabulary, ListsHaveAnEmptyEntryZeroAndTheirClosingNoSymbolEntry) {
    std::vector<std::string> main, sub, colours;
    SoilClass::GetMainSoilList(main);
    SoilClass::GetSubSoilList(sub);
    SoilClass::GetSoilColors(colours);
    ASSERT_EQ(main.size(), 48u);
    ASSERT_EQ(sub.size(), 16u);
    ASSERT_EQ(colours.size(), 17u);
    EXPECT_EQ(main[0], "");
    EXPECT_EQ(main[1], "G, زلط");
    // The only main entry with two commas, which shows that the name is kept whole.
    EXPECT_EQ(main[17], "Zv, صخر, متعري");
    EXPECT_EQ(main[46], "Bl, ميكا");
    EXPECT_EQ(main[47], "-, بدون رمز");
    EXPECT_EQ(sub[15], "-, بدون رمز");
    EXPECT_EQ(colours[14], "gü, أخضر");
    EXPECT_EQ(colours[16], "-, بدون لون");
    // Every main entry 1..46 carries the number of its position.
    for (int i = 1; i <= 46; ++i) EXPECT_EQ(SoilClass::SoilArtNumber(SoilClass::SoilSymbole(main[i])), i) << main[i];
    // Stops at 15, because the closing "-" entry at index 16 has colour number 0 and not its
    // position.
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(SoilClass::ColorNumber(SoilClass::SoilSymbole(colours[i])), i);
}

TEST(SoilVocabulary, SymbolOfAnEntry) {
    EXPECT_EQ(SoilClass::SoilSymbole("Zv, صخر, متعري"), "Zv");
    EXPECT_EQ(SoilClass::SoilSymbole("-, بدون رمز"), "-");
    EXPECT_EQ(SoilClass::SoilSymbole("no comma"), "-");
    // A leading comma gives an empty symbol, unlike a text without a comma, which gives "-".
    EXPECT_EQ(SoilClass::SoilSymbole(", x"), "");
}

TEST(SoilVocabulary, SoilTypeNumbersMatchCaseOnlyWhereTheSymbolsNeedIt) {
    // "mg" and "Mg" differ by case alone and must give 3 and 22, while "MG" is neither. "g" still
    // gives 1, since the other symbols ignore case.
    const std::vector<std::pair<std::string, int>> cases = {
        {"gg", 2}, {"GST", 30}, {"mG", 3}, {"mg", 3}, {"Mg", 22}, {"MG", 0}, {"-", 0}, {"g", 1}, {"fs", 8},
        {"O", 12}, {"F", 12}, {"L\u0650", 23}, {"L\u0650l", 24}, {"loe", 23}, {"Qq", 0}, {"", 0}};
    for (const auto& [symbol, number] : cases) EXPECT_EQ(SoilClass::SoilArtNumber(symbol), number) << symbol;
}

TEST(SoilVocabulary, ColourNumbersAreCaseSensitive) {
    EXPECT_EQ(SoilClass::ColorNumber("GR"), 0);
    EXPECT_EQ(SoilClass::ColorNumber("gr"), 15);
    EXPECT_EQ(SoilClass::ColorNumber("gü"), 14);
    EXPECT_EQ(SoilClass::ColorNumber("-"), 0);
    EXPECT_EQ(SoilClass::ColorNumber("ol"), 1);
}

// One short text with the parts expected from it; W[0] is checked separately.
struct ShortTextCase {
    std::string text;
    std::vector<std::string> parts;  // W(1)..W(5)
};

TEST(SoilVocabulary, ShortSoilTextsSplitIntoTheirFiveParts) {
    // The cases cover each branch of the split. "G/" and "G" differ: an empty text after the slash
    // leaves the colour empty, while a missing slash gives "-". "G+S+U" loses its third main soil,
    // and "G,s,u,t" keeps "u,t" together in the last soil part.
    const std::vector<ShortTextCase> cases = {
        {"G+S,u,t/gr", {"G", "S", "u", "t", "gr"}},
        {"G,u", {"G", "-", "u", "-", "-"}},
        {"G+S+U", {"G", "S", "-", "-", "-"}},
        {"G,s,u,t", {"G", "-", "s", "u,t", "-"}},
        {"", {"", "-", "-", "-", "-"}},
        {"/gr", {"", "-", "-", "-", "gr"}},
        {"G/", {"G", "-", "-", "-", ""}},
        {"G/ge/x", {"G", "-", "-", "-", "ge/x"}},
        {"L\u0650+T/ol", {"Loe", "T", "-", "-", "ol"}},
        {"L\u0650l/ol", {"Loel", "-", "-", "-", "ol"}},
        {"S+G,u/or", {"S", "G", "u", "-", "or"}},
        {"T,s/-", {"T", "-", "s", "-", "-"}},
    };
    for (const auto& c : cases) {
        // Starts with old content of the wrong size to prove that the function rebuilds the
        // vector.
        std::vector<std::string> w{"stale"};
        SoilClass::ExplodeSoilSymbole(c.text, w);
        ASSERT_EQ(w.size(), 6u);
        EXPECT_EQ(w[0], "");
        // Skips W[0], so that parts[0] lines up with W[1].
        EXPECT_EQ(std::vector<std::string>(w.begin() + 1, w.end()), c.parts) << c.text;
    }
}

TEST(SoilVocabulary, Din4023ColoursOfMainSoils) {
    // "g" gives "-" although "G" has a colour, because the comparison is exact. The spelling with
    // U+0650 is looked up directly, without ExplodeSoilSymbole rewriting it first.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"G", "ge"}, {"S", "or"}, {"U", "ol"}, {"Mg", "vibl"}, {"A", "-"}, {"X", "-"}, {"Y", "-"},
        {"Z", "gü"}, {"Mu", "gebr"}, {"g", "-"}, {"Ma", "ro"}, {"Q", "ros"}, {"L\u0650l", "ol"}};
    for (const auto& [symbol, colour] : cases) EXPECT_EQ(SoilClass::Din4023Colour(symbol), colour) << symbol;
}

}  // namespace
