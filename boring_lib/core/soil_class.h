#pragma once
// The soil vocabulary of the boring program: main soil types, secondary soil types
// and soil colours (symbol, comma, blank, Arabic name), the soil type and colour
// numbers of a symbol and the parts of a layer's short soil text. Stateless.
#include <string>
#include <vector>

class SoilClass {
public:
    // Each list is made anew with index 0 empty: main 0..47, secondary 0..15, colours 0..16.
    static void GetMainSoilList(std::vector<std::string>& SoilType);
    static void GetSubSoilList(std::vector<std::string>& SoilType);
    static void GetSoilColors(std::vector<std::string>& SoilType);
    // Text before the first comma of a list entry; "-" without a comma.
    static std::string SoilSymbole(const std::string& SoilLable);
    // 1..46 for a main soil symbol, 0 otherwise ("mG"/"mg" 3 and "Mg" 22 by case).
    static int SoilArtNumber(const std::string& SoilSymbole);
    // 1..15 for a colour symbol (case-sensitive), 0 for "-" and anything else.
    static int ColorNumber(const std::string& ColorSymbole);
    // W made anew 0..5: W(1) main 1, W(2) main 2, W(3) secondary 1, W(4) secondary 2,
    // W(5) colour; "-" for a missing part, W(0) empty.
    static void ExplodeSoilSymbole(const std::string& ShortSoilTxt, std::vector<std::string>& W);
    // Colour symbol of a main soil 1 after DIN 4023 (exact comparison); "-" when none.
    static std::string Din4023Colour(const std::string& MainSoilSymbol);
};
