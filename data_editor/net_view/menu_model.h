#pragma once
// The net editor's menu as data: the keyed tree, each entry's caption,
// visibility, enabled state and check mark; the menu set of each data kind,
// the menu states after a mode change, the run-time captions, and the heading
// texts of the pile-groups chart. The window mirrors this onto its menus.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace NetMenu {

struct ItemState {
    std::string caption;
    bool visible = true, enabled = true, checked = false;
};

struct TreeEntry {
    std::string key, parent;  // parent "" for the root
    int icon = -1;
    std::string shortcut;
    bool separator = false;
};

// The tree in the order of addition (root "GrMENUBAR" first).
const std::vector<TreeEntry>& MenuTree();

// What the kind-dependent rules read.
struct MenuInputs {
    int32_t dataKind = 1;
    bool netPresent = false;
    int32_t nBorderPoint = 0;
    int32_t methodNo = 1;
    int32_t nElementGroup = 1;
    int32_t nEGrid = 0;
    int16_t boringMethod = 3;  // written back for a symmetric project
    int32_t iSymtery = 1;
    int32_t nB = 0;
    int32_t nPileType = 0, nHinge = 0, nMemberLoad = 0;
    std::string materialMenuCaption = "خواص البلاطة";
    std::string pilesMenuCaption = "&الخوازيق...";
    // Captions of the main window's entries taken over (View, Help).
    std::map<std::string, std::string> mainWindowCaptions;
};

class Model {
public:
    Model();
    ItemState& operator[](const std::string& key) { return items_[key]; }
    const ItemState& at(const std::string& key) const;
    bool has(const std::string& key) const { return items_.count(key) != 0; }
    // Visible with every menu above it.
    bool Shown(const std::string& key) const;
    const std::map<std::string, ItemState>& items() const { return items_; }

    // Captions of the fixed entries and the kind's title; returns NetEditorTitle.
    std::string SetNetEditorCaptions(const MenuInputs& in);
    // Shows, enables and captions the entries of the kind.
    void ApplyKindMenuSet(const MenuInputs& in);
    // Enabled and checked states after a change of mode, kind or net.
    void MnuCheck(int32_t mode, MenuInputs& in);
    // Icon of an entry for the kind (kind icons over the tree's icons); -1 none.
    int KindIcon(const std::string& key, int32_t dataKind) const;

private:
    void showNodeDataItems(int32_t kind);
    std::map<std::string, ItemState> items_;
};

// "name(i)"
std::string Key(const std::string& name, int index);
// Caption composition: A "&"+t, B "&"+t+"...", C t+"...", D t, E t with "|1" -> "&" and "...", F as E without "...".
std::string Compose(char how, const std::string& text);
// The text without its first "|1" marker; a caption without "&" and "...".
std::string PlainName(const std::string& marked);
std::string TextFromMenu(const std::string& caption);

// Keys of the Standard bar of a data kind, after the edit entries ("-" a separator).
std::vector<std::string> StandardBarKeys(int32_t dataKind);
// Help topic of a data kind.
std::string HelpTopic(int32_t dataKind);
// The save question of a data kind.
std::string SaveQuestion(int32_t dataKind);
// Extension of a kind's file ("PL6", "P31", ...) and its open patterns.
std::string KindExtension(int32_t dataKind);
std::vector<std::string> KindOpenPatterns(int32_t dataKind);
// Item of the main window's Data menu whose check mark says the kind has a file.
std::string KindDataItem(int32_t dataKind);

// The display choice: the other data kinds offered for drawing over the kind
// edited, each with its main-window Data item and its display code.
struct DisplayOffer {
    std::string menuKey, caption;
    int32_t code = 0;
};
// At most 7 offers, in the table order (spring supports, supports, additional
// settlements, piles, element groups, loads, beams, boring arrangement); an
// item is offered when `available` (checked and enabled in the main window),
// not excluded by the kind edited, and the borings only while the slab's
// system is the global one. `caption` gives the item's caption.
std::vector<DisplayOffer> DisplayOffers(int32_t dataKind, int32_t methodNo, bool slabAtGlobalOrigin,
                                        const std::function<bool(const std::string& menuKey)>& available,
                                        const std::function<std::string(const std::string& menuKey)>& caption);
// The display codes of the chosen texts, in their order: each text takes the
// code of the first item whose caption it is; a text of no item is left out.
std::vector<int32_t> DisplayCodesOf(const std::vector<std::string>& chosen, int32_t methodNo,
                                    const std::function<std::string(const std::string& menuKey)>& caption);
// The texts of display codes (the choice's pre-chosen entries).
std::vector<std::string> DisplayTextsOf(const std::vector<int32_t>& codes, int32_t methodNo,
                                        const std::function<std::string(const std::string& menuKey)>& caption);
// The main window's caption of a Data item when none is given (no access key, no "...").
std::string DefaultDataMenuCaption(const std::string& menuKey, int32_t methodNo);

// Heading texts of the pile-groups chart: method label, description, project lines.
void GetHeadingTexts(int32_t methodNo, int32_t nB, const std::string& aufPath, const std::string& proda,
                     std::string& titel1, std::string& titel2, std::string& projectData);

}  // namespace NetMenu
