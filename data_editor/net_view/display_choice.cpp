// The display choice of the net editor: which other data kinds are drawn over
// the one being edited.
#include <algorithm>

#include "data_editor/net_view/menu_model.h"

namespace NetMenu {

namespace {

// One row of the choice: the menu key, the data kinds for which it is not offered, and its layer
// code for slab, frame and wall.
struct Item {
    const char* key;
    std::vector<int32_t> notKinds;
    int32_t code, frameCode, wallCode;
};

// Built once, on the first call. The row order is also the order of the offers, so moving a row
// can change which one falls to the limit in DisplayOffers.
const std::vector<Item>& items() {
    static const std::vector<Item> t = {
        {"MnuSpringSupport", {1, 7, 12, 13}, 42, 43, 44},
        {"mnuBoundaryCondition", {1, 2, 10, 11}, 39, 40, 41},
        {"mnuAdditionalSettlement", {1, 8}, 59, 59, 59},
        {"mnuPiles", {1, 9}, 58, 58, 58},
        {"mnuMatrial", {1, 3}, 35, 35, 35},
        {"mnuLoads", {4, 14, 15}, 37, 45, 46},
        {"mnuBeamElement", {1, 5}, 47, 47, 47},
        {"mnuArrangementOfBoring", {6}, 57, 57, 57},
    };
    return t;
}

// Method 21 takes the frame code, 22 the wall code and every other number the slab code.
int32_t codeOf(const Item& it, int32_t methodNo) {
    return methodNo == 21 ? it.frameCode : methodNo == 22 ? it.wallCode : it.code;
}

// A caption from the caller comes first, and the default replaces an empty one. Offers and lookups
// both use this function, so their texts can be compared directly.
std::string captionOf(const std::function<std::string(const std::string&)>& caption, const std::string& key,
                      int32_t methodNo) {
    std::string c = caption ? caption(key) : std::string();
    if (c.empty()) c = DefaultDataMenuCaption(key, methodNo);
    return TextFromMenu(PlainName(c));
}

}  // namespace

// An unknown key gives an empty text. Only the material caption depends on the method.
std::string DefaultDataMenuCaption(const std::string& key, int32_t methodNo) {
    if (key == "MnuSpringSupport") return "ركائز يايات";
    if (key == "mnuBoundaryCondition") return "ركائز/ شروط حدية";
    if (key == "mnuAdditionalSettlement") return "هبوط إضافي";
    if (key == "mnuPiles") return "الخوازيق";
    if (key == "mnuMatrial") return methodNo == 21 || methodNo == 22 ? "خواص المادة" : "خواص البلاطة";
    if (key == "mnuLoads") return "الأحمال";
    if (key == "mnuBeamElement") return "كمرات";
    if (key == "mnuArrangementOfBoring") return "مناطق الجسات";
    return {};
}

std::vector<DisplayOffer> DisplayOffers(int32_t dataKind, int32_t methodNo, bool slabAtGlobalOrigin,
                                        const std::function<bool(const std::string&)>& available,
                                        const std::function<std::string(const std::string&)>& caption) {
    std::vector<DisplayOffer> out;
    for (const Item& it : items()) {
        // At most seven offers. For a kind that no row excludes, the first seven rows can fill the
        // list, and the boring zones in the eighth are dropped.
        if (out.size() >= 7) break;
        if (std::find(it.notKinds.begin(), it.notKinds.end(), dataKind) != it.notKinds.end()) continue;
        if (std::string(it.key) == "mnuArrangementOfBoring" && !slabAtGlobalOrigin) continue;
        // Without a test function every row counts as available.
        if (available && !available(it.key)) continue;
        out.push_back({it.key, captionOf(caption, it.key, methodNo), codeOf(it, methodNo)});
    }
    return out;
}

// Turns chosen texts back into layer codes. It needs the same method and caption function that
// produced the texts; a text without a match is dropped, and the first matching row wins.
std::vector<int32_t> DisplayCodesOf(const std::vector<std::string>& chosen, int32_t methodNo,
                                    const std::function<std::string(const std::string&)>& caption) {
    std::vector<int32_t> out;
    for (const std::string& text : chosen)
        for (const Item& it : items())
            if (captionOf(caption, it.key, methodNo) == text) {
                out.push_back(codeOf(it, methodNo));
                break;
            }
    return out;
}

// The reverse of DisplayCodesOf. A code of another method finds no row: 42 gives no text under
// method 21, where the springs have code 43.
std::vector<std::string> DisplayTextsOf(const std::vector<int32_t>& codes, int32_t methodNo,
                                        const std::function<std::string(const std::string&)>& caption) {
    std::vector<std::string> out;
    for (int32_t c : codes)
        for (const Item& it : items())
            if (codeOf(it, methodNo) == c) {
                out.push_back(captionOf(caption, it.key, methodNo));
                break;
            }
    return out;
}

}  // namespace NetMenu
