#pragma once
// The analysis-method wizard without its window: analysis type, method and
// soil-model source, symmetric case, the thirteen options, the slab list of a
// system of foundations, navigation and the writing of ".PO1" / ".PO2".
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace datalib {

// The caller's values of ShowMethodWizard. flags in the file order of the
// method header (Aext, Atem, Asen, ConD, Spri, Supp, SGir, LimD, NonS, Disp,
// Stre, Stra, Piled), 1 used, 2 not used.
struct WizardValues {
    std::string Proda;    // empty for a new project
    std::string DataDir;  // with its trailing separator
    bool IsolatedSlab = true;
    int32_t Isym = 1;
    int32_t Shws = 4;
    std::array<int16_t, 13> flags{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
};

// Analysis type options (index 0..5) and their SystemOfAnalysis values.
enum AnalysisOption { SlabFoundation, SlabFloor, SystemOfSlabs, Grid, PlaneFrame, WallPlate };
int analysisTypeOfOption(int option);  // 0, 2, 5, 6, 7, 8

// Method codes of the method options 0..7 by source option.
int32_t methodOfOption(int methodOption, int sourceOption);
// Half-space / layered pairs and the subgrade group.
bool isSubgradeMethod(int32_t m);
bool isContinuumMethod(int32_t m);

// The piles item for method m: offered where the solver calculates the piles
// (kalfiles::methodTakesPiles).
bool pilesOfferedForMethod(int32_t m);
// The beams item: offered where the solver stiffens the slab with beams; a
// grid and a plane frame are their members, the item is not theirs to choose.
bool girdersOfferedForMethod(int32_t m);

// Texts of the option list, items 1..13 (index 0..12).
const std::array<std::string, 13>& optionItemTexts();
// The method-header flag (file order) of each item.
int flagOfItem(int item);  // item 1..13

struct SlabRow {
    std::string name;
    std::string type;  // "مرنة", "جاسئة" or "طيعة"
};

// The slab type of a method header that may join a system; empty when refused.
std::string slabTypeOfMethod(int32_t method);
// A slab name is a plain file name: no folder part, not "." or "..".
bool isPlainSlabName(const std::string& name);

class MethodWizard {
public:
    // Open and save dialogs: (filter extension "PO1"/"PO2", start folder) -> full path, nullopt when cancelled.
    using FileChooser = std::function<std::optional<std::string>(const std::string& ext, const std::string& dir)>;

    explicit MethodWizard(WizardValues values, FileChooser openDialog = {}, FileChooser saveDialog = {});

    // ---- pages ----
    int currentStep() const { return step_; }
    void next();
    void back();
    bool backEnabled() const { return step_ != 0; }
    bool nextEnabled() const { return step_ != 3 && step_ != 4; }
    bool saveEnabled() const { return saveAllowed_; }

    // ---- page 0 ----
    void chooseAnalysisType(int option);
    int analysisOption() const { return analysisOption_; }
    int analysisType() const { return analysisTypeOfOption(analysisOption_); }
    // ---- page 1 ----
    void chooseMethod(int methodOption);
    void chooseSource(int sourceOption);
    int methodOption() const { return methodOption_; }
    int sourceOption() const { return sourceOption_; }
    // 0 disabled, 1 subgrade form (three options), 2 soil-model form (two options)
    int sourceFrameKind() const;
    // ---- page 2 ----
    void chooseSymmetry(int option);  // Isym = option + 1
    bool symmetryOptionEnabled(int option) const;
    int symmetryOption() const { return symmetryOption_; }
    // ---- page 3 ----
    bool itemEnabled(int item) const { return enabled_[item - 1]; }
    bool itemChecked(int item) const { return checked_[item - 1]; }
    // Checking a dimmed item is undone; false then.
    bool setItemChecked(int item, bool checked);
    void setSelectAll(bool checked);
    enum SelectAll { Unchecked = 0, Checked = 1, Grey = 2 };
    SelectAll selectAllState() const;
    // ---- page 4: the slab list ----
    const std::vector<SlabRow>& slabs() const { return slabs_; }
    int systemMethod() const { return shys_; }
    // Add: open dialog, check, append. True when a slab was added.
    bool addSlab();
    // Adds the slab project at path (full path of its ".PO1"). True when added.
    bool addSlabFile(const std::string& path);
    // Removes row (0-based) after the question; true when removed.
    bool removeSlab(int row);
    bool removeEnabled() const { return slabs_.size() >= 2; }
    void newSlabList();

    // ---- commands ----
    // Load: reads a ".PO1" chosen in the open dialog; true when shown.
    bool load();
    // Save as: writes to a chosen file. True when written. For an existing
    // project the wizard stays open on that project; a new project becomes the
    // project written (savedAsProject(): the wizard closes and its values go back as after Save).
    bool saveAs();
    bool savedAsProject() const { return savedAsProject_; }
    // Save: true when written (the form then closes and the values go back).
    bool save();

    const WizardValues& values() const { return v_; }
    int32_t method() const { return v_.Shws; }

    // Apply the method rules (after every change).
    void applyMethodRules();
    // Puts the working values onto the pages.
    void showMethodHeader();

private:
    bool writeMethodHeader();
    bool confirmDroppedOptions(const std::array<int16_t, 13>& flags);
    bool writeSlabList();
    bool checkSlab(const std::string& path, std::string& type);
    bool readSlabList();
    bool writeTo(const std::string& chosen);
    void showStep(int step);
    bool splitChosen(const std::string& path);

    WizardValues v_;
    std::optional<std::array<int16_t, 13>> used_;  // the flags of the project the wizard was opened for
    FileChooser open_, saveDlg_;
    int step_ = 0;
    bool saveAllowed_ = false;
    bool existing_ = false;
    bool savedAsProject_ = false;
    int analysisOption_ = 0;
    int methodOption_ = 0;
    int sourceOption_ = 0;
    int symmetryOption_ = 0;
    std::array<bool, 13> enabled_{};
    std::array<bool, 13> checked_{};
    std::vector<SlabRow> slabs_;
    int32_t shys_ = 10;
    std::string userDir_, userProda_;
    std::string slabDir_;  // the folder the slab projects of the list lie in
};

}  // namespace datalib
