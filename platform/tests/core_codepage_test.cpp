/*
 * Converts between UTF-8 and Windows-1256 in both directions and compares the results with fixed
 * strings, single table entries, the whole byte range and input that has no byte in the code page.
 * The tests share no state, so their order does not matter. The Arabic literals need this source
 * to be read as UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/core/codepage.h"

using namespace plat;

namespace {

TEST(Codepage, ArabicTextToWindows1256AndBack) {
    const std::string arabic = "مرحبا";  // meem reh hah beh alef
    const std::string bytes = utf8ToCp1256(arabic);
    EXPECT_EQ(bytes, "\xE3\xD1\xCD\xC8\xC7");
    EXPECT_EQ(cp1256ToUtf8(bytes), arabic);
    const std::string mixed = "Slab 1 - بلاطة، ١";  // Arabic comma; Arabic-Indic digit has no code point
    EXPECT_EQ(cp1256ToUtf8(utf8ToCp1256(mixed)), "Slab 1 - بلاطة، ?");
}

TEST(Codepage, KnownTableEntries) {
    const std::pair<unsigned char, const char*> entries[] = {
        {0x80, "€"}, {0x81, "پ"}, {0x8A, "ٹ"}, {0x8D, "چ"}, {0x8E, "ژ"}, {0x90, "گ"}, {0x98, "ک"},
        {0x9D, "\u200C"}, {0xA0, "\u00A0"}, {0xA1, "،"}, {0xBA, "؛"}, {0xBF, "؟"}, {0xC1, "ء"},
        {0xC7, "ا"}, {0xD7, "×"}, {0xD8, "ط"}, {0xDC, "ـ"}, {0xE0, "à"}, {0xE1, "ل"}, {0xEC, "ى"},
        {0xED, "ي"}, {0xF0, "\u064B"}, {0xF7, "÷"}, {0xFA, "\u0652"}, {0xFD, "\u200E"}, {0xFE, "\u200F"},
        {0xFF, "ے"}, {0xB0, "°"},
    };
    for (const auto& [b, utf8] : entries) {
        // The byte is printed as an int on failure, as a char from 0x80 up would be unreadable
        // alone.
        EXPECT_EQ(cp1256ToUtf8(std::string(1, static_cast<char>(b))), utf8) << int(b);
        EXPECT_EQ(utf8ToCp1256(utf8), std::string(1, static_cast<char>(b))) << int(b);
    }
}

TEST(Codepage, EveryByteRoundTrips) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = cp1256ToUtf8(all);
    EXPECT_EQ(utf8ToCp1256(utf8), all);
    EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos);  // no undefined byte in this code page
}

TEST(Codepage, CharactersWithoutCodePointBecomeQuestionMarks) {
    // One mark per character, not per byte: six bytes of UTF-8 give two marks.
    EXPECT_EQ(utf8ToCp1256("日本"), "??");
    EXPECT_EQ(utf8ToCp1256("Ωx"), "?x");
    // The literal is split because "\xFFb" would be read as one longer hex escape.
    EXPECT_EQ(utf8ToCp1256("a\xFF" "b"), "a?b");  // malformed UTF-8
    EXPECT_EQ(utf8ToCp1256("\xE3\x81"), "??");      // truncated sequence
    EXPECT_EQ(utf8ToCp1256("plain ASCII, \"quoted\""), "plain ASCII, \"quoted\"");
}

}  // namespace
