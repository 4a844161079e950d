/*
 * Turns soil and colour symbols into list entries, numbers and DIN 4023 colours, and cuts a
 * layer's short text into its parts. The constant tables at the top drive the lookups, and the
 * position of an entry in a list is also its number. The list arrays, the symbol table and the
 * colour symbols must therefore change together. A list entry goes through SoilSymbole first, and
 * the symbol it yields can then go to SoilArtNumber or ColorNumber.
 */
#include "boring_lib/core/soil_class.h"

#include <array>
#include <utility>

namespace {

// L followed by the combining mark U+0650; the number and colour tables accept this spelling
// beside Loe and Loel.
const char* const kLoess = "L\u0650";
const char* const kLoessLoam = "L\u0650l";

// The order is binding: array index i becomes list index i + 1, which must equal the number in
// artSymbols(). Loe stands at index 22 and has number 23.
const std::array<const char*, 47> kMainSoils = {
    "G, زلط", "gG, زلط كبير", "mG, زلط متوسط", "fG, زلط رفيع", "S, رمل", "gS, رمل حرش",
    "mS, رمل متوسط", "fS, رمل ناعم", "U, طمي", "T, طين", "H, بيت", "F, حجر وحلي", "A, ردم",
    "X, أحجار", "Y, رجام", "Z, صخر", "Zv, صخر, متعري", "Mu, تربة علوية", "L, خليط متعري",
    "Lx, ميل مفتت", "Lg, خليط رجامي", "Mg, رجام طباشيري", "Loe, طمي طفلي", "Loel, خليط طميي طفليي",
    "Kl, شليك", "Wk, مواد عضوية", "Bt, طين مخلط", "V, رماد بركاني", "Bk, فحم بني", "Gst, كونجولوميت",
    "Sst, حجر رملي", "Ust, حجر طميي", "Tst, حجر طيني", "Mst, حجر طباشيري", "Kst, حجر جيري",
    "Dst, حجر دولوميت", "Krst, صخر جيري", "Ktst, طف", "Ahst, أنهيدريت", "Gyst, جبس", "Sast, حجر ملحي",
    "Vst, حجر مسامي", "Stk, فحم", "Q, كوارتز", "Ma, جرانيت", "Bl, ميكا", "-, بدون رمز"};

const std::array<const char*, 15> kSubSoils = {
    "g, زلطي", "gg, زلطي كبير", "mg, زلطي متوسط", "fg, زلطي رفيع", "s, رملي", "gs, رملي حرش",
    "ms, رملي متوسط", "fs, رملي ناعم", "u, طميي", "t, طيني", "h, بيتي", "o, خليط عضوي", "x, حجري",
    "y, مع رجام", "-, بدون رمز"};

const std::array<const char*, 16> kColours = {
    "ol, زيتوني", "ge, أصفر", "gebr, بني مصفر", "ros, وردي", "or, برتقالي", "dbr, بني غامق", "ro, أحمر",
    "li, عنبري", "vi, بنفسجي", "vibl, بنفسجي مزرق", "dbl, أزرق غامق", "hbl, أزرق فاتح",
    "gegü, أخضر مصفر", "gü, أخضر", "gr, رمادي", "-, بدون لون"};

// The index is the colour number. The "-" comes first here to get 0, whereas it closes kColours at
// list index 16; the other entries keep the same order in both.
const std::array<const char*, 16> kColourSymbols = {"-",   "ol",   "ge",  "gebr", "ros", "or",   "dbr", "ro",
                                                    "li",  "vi",   "vibl", "dbl", "hbl", "gegü", "gü",  "gr"};

// Symbols in the order of the case-insensitive test, with their numbers.
const std::vector<std::pair<std::string, int>>& artSymbols() {
    // mG and Mg are absent because both become "mg" in lower case; SoilArtNumber settles them
    // before the search. O has no list entry of its own and shares number 12 with F.
    static const std::vector<std::pair<std::string, int>> table = {
        {"G", 1},     {"gG", 2},    {"fG", 4},    {"S", 5},     {"gS", 6},    {"mS", 7},    {"fS", 8},
        {"U", 9},     {"T", 10},    {"H", 11},    {"O", 12},    {"F", 12},    {"A", 13},    {"X", 14},
        {"Y", 15},    {"Z", 16},    {"Zv", 17},   {"Mu", 18},   {"L", 19},    {"Lx", 20},   {"Lg", 21},
        {kLoess, 23}, {"Loe", 23},  {kLoessLoam, 24}, {"Loel", 24}, {"Kl", 25}, {"Wk", 26},  {"Bt", 27},
        {"V", 28},    {"Bk", 29},   {"Gst", 30},  {"Sst", 31},  {"Ust", 32},  {"Tst", 33},  {"Mst", 34},
        {"Kst", 35},  {"Dst", 36},  {"Krst", 37}, {"Ktst", 38}, {"Ahst", 39}, {"Gyst", 40}, {"Sast", 41},
        {"Vst", 42},  {"Stk", 43},  {"Q", 44},    {"Ma", 45},   {"Bl", 46}};
    return table;
}

// Changes A to Z and leaves other bytes alone, so the UTF-8 bytes of U+0650 survive and the locale
// has no influence.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

template <size_t N>
void fill(std::vector<std::string>& list, const std::array<const char*, N>& source) {
    // assign() drops whatever the caller's vector held and leaves index 0 empty, so the entries
    // count from 1.
    list.assign(N + 1, std::string());
    for (size_t i = 0; i < N; ++i) list[i + 1] = source[i];
}

}  // namespace

void SoilClass::GetMainSoilList(std::vector<std::string>& SoilType) { fill(SoilType, kMainSoils); }
void SoilClass::GetSubSoilList(std::vector<std::string>& SoilType) { fill(SoilType, kSubSoils); }
void SoilClass::GetSoilColors(std::vector<std::string>& SoilType) { fill(SoilType, kColours); }

std::string SoilClass::SoilSymbole(const std::string& SoilLable) {
    // Cuts at the first comma, because an Arabic name may hold another one, as the entry for Zv
    // does.
    const size_t comma = SoilLable.find(',');
    return comma == std::string::npos ? std::string("-") : SoilLable.substr(0, comma);
}

int SoilClass::SoilArtNumber(const std::string& symbol) {
    // The exact spellings whose case decides are handled first. For "mG" the search below finds
    // nothing and 3 is returned; "MG" matches neither spelling and stays 0.
    int result = 0;
    if (symbol == "mg" || symbol == "mG")
        result = 3;
    else if (symbol == "Mg")
        result = 22;
    const std::string low = lowerAscii(symbol);
    for (const auto& [s, n] : artSymbols())
        if (lowerAscii(s) == low) return n;
    return result;
}

int SoilClass::ColorNumber(const std::string& ColorSymbole) {
    for (size_t i = 0; i < kColourSymbols.size(); ++i)
        if (ColorSymbole == kColourSymbols[i]) return static_cast<int>(i);
    return 0;
}

void SoilClass::ExplodeSoilSymbole(const std::string& ShortSoilTxt, std::vector<std::string>& W) {
    W.assign(6, std::string());
    // The colour is split off first so that separators after the slash cannot reach the soil
    // parts. Later slashes stay in the colour: "G/ge/x" gives "ge/x".
    const size_t slash = ShortSoilTxt.find('/');
    if (slash != std::string::npos) {
        W[1] = ShortSoilTxt.substr(0, slash);
        W[5] = ShortSoilTxt.substr(slash + 1);
    } else {
        W[1] = ShortSoilTxt;
        W[5] = "-";
    }
    // W[k] holds the text not yet split, and each pass moves the remainder to a later part.
    // "G+S,u,t" gives W[1] "G" and W[2] "S,u,t", then W[2] "S" and W[3] "u,t", then W[3] "u" and
    // W[4] "t"; k is now 4 and the loop ends.
    int k = 1;
    while (k <= 3) {
        // A copy is needed, since W[k] is overwritten while its text is still being cut.
        const std::string t = W[k];
        const size_t l = t.find_first_of(",+");
        const char sep = l == std::string::npos ? '\0' : t[l];
        if (k == 1 && sep == '+') {
            W[2] = t.substr(l + 1);
            W[1] = t.substr(0, l);
            k = 2;
        } else if (k == 1 && sep == ',') {
            // A comma straight after the first main soil means there is no second one, so the
            // remainder skips to W[3].
            W[2] = "-";
            W[3] = t.substr(l + 1);
            W[1] = t.substr(0, l);
            k = 3;
        } else if (k > 1 && sep == ',') {
            // W[4] is not split further: "G,s,u,t" leaves "u,t" there.
            W[k + 1] = t.substr(l + 1);
            W[k] = t.substr(0, l);
            ++k;
        } else {
            // Reached without a separator, or with a plus after the first main soil. In the second
            // case the rest is dropped: "G+S+U" keeps "S" and loses "U".
            W[k] = l == std::string::npos ? t : t.substr(0, l);
            for (int j = k + 1; j <= 4; ++j) W[j] = "-";
            break;
        }
    }
    // Done after the split, when W[1] is the bare symbol; W[2] keeps its spelling.
    if (W[1] == kLoess) W[1] = "Loe";
    else if (W[1] == kLoessLoam) W[1] = "Loel";
}

std::string SoilClass::Din4023Colour(const std::string& s) {
    // Both spellings of Loe and Loel are listed, because a symbol may arrive without having passed
    // through ExplodeSoilSymbole.
    static const std::vector<std::pair<std::vector<std::string>, std::string>> table = {
        {{"G", "gG", "mG", "fG", "x", "Gst", "y"}, "ge"},
        {{"S", "gS", "mS", "Sst", "fS"}, "or"},
        {{"U", kLoess, kLoessLoam, "Loe", "Loel", "Ust"}, "ol"},
        {{"T", "Bt", "Tst", "Bl"}, "vi"},
        {{"H", "Bk", "Stk"}, "dbr"},
        {{"F", "Kl"}, "li"},
        {{"Z", "Zv"}, "gü"},
        {{"Mu"}, "gebr"},
        {{"L", "Lx", "Lg", "V", "Vst"}, "gr"},
        {{"Mg", "Mst"}, "vibl"},
        {{"Wk", "Krst", "Ktst"}, "hbl"},
        {{"Kst", "Dst"}, "dbl"},
        {{"Ahst", "Gyst", "Sast"}, "gegü"},
        {{"Q"}, "ros"},
        {{"Ma"}, "ro"}};
    for (const auto& [symbols, colour] : table)
        for (const auto& t : symbols)
            if (t == s) return colour;
    return "-";
}
