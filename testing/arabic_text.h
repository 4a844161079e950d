#pragma once
// Whether a message shown to the user reads as English: three Latin words in a
// row, quoted names and texts left out (file names, keys and units are Latin).
#include <cctype>
#include <cstring>
#include <string>

namespace vorna_test {

inline bool holdsLatinSentence(const std::string& line) {
    int words = 0;
    size_t i = 0;
    while (i < line.size()) {
        const char ch = line[i];
        if (ch == '\'' || ch == '"') {
            const size_t close = line.find(ch, i + 1);
            i = close == std::string::npos ? line.size() : close + 1;
            words = 0;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            size_t j = i;
            while (j < line.size() && std::isalpha(static_cast<unsigned char>(line[j]))) ++j;
            words = j - i >= 2 ? words + 1 : 0;
            if (words >= 3) return true;
            i = j;
            continue;
        }
        if (std::strchr(" ,:;.()-", ch) == nullptr) words = 0;
        ++i;
    }
    return false;
}

// Arabic from its first letter, as the error handlers recognise a text written
// for the user.
inline bool startsArabic(const std::string& text) {
    return !text.empty() && static_cast<unsigned char>(text[0]) >= 0x80;
}

}  // namespace vorna_test
