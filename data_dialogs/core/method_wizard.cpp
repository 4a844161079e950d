/*
 * Keeps the state behind a wizard that chooses an analysis type, a calculation method, a symmetry
 * and thirteen options, and writes it as a .PO1 method header or, for a system of slabs, as a .PO2
 * slab list. Each accepted choice ends in applyMethodRules, which greys and unchecks the options
 * that the method number in v_.Shws does not take. The write target is the pair userDir_ and
 * userProda_: loading and saving set it first, and the writers build their path from it.
 * ClsKalder::Prod is shared static state and is set to the file in hand before each read or write.
 */
#include "data_dialogs/core/method_wizard.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "common/core/cls_kalder.h"
#include "files/codecs/method_files.h"
#include "files/readers/cls_read_files.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

namespace datalib {

namespace {

const std::string kSystemTitle = "تحليل نظام من بلاطات الأساسات";
const std::string kSlabTypeWarning = "البلاطة يجب ان تكون مرنة (طريقة 6)، جاسئة (طريقة 8) أو طيعة (طريقة 9)!";
// Added to each message box here, so that the Arabic text is right aligned and read from right to
// left.
constexpr int kRtl = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

bool among(int32_t m, std::initializer_list<int32_t> list) {
    return std::find(list.begin(), list.end(), m) != list.end();
}

// An empty folder stays empty: a slash added to it would turn a relative file name into one in the
// root.
std::string withSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    return dir;
}

// Key for comparing two folders spelled differently. weakly_canonical resolves links and dots
// without needing the whole path to exist; if it fails, the path is only tidied as text. Trailing
// separators are cut so that "/a/b/" equals "/a/b", and the size test keeps a lone "/".
std::string folderKey(const std::string& dir) {
    if (dir.empty()) return {};
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(std::filesystem::path(dir), ec);
    if (ec) p = std::filesystem::path(dir).lexically_normal();
    std::string s = p.string();
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

}  // namespace

// Position in the type list to type number. Two numbers steer the wizard: 0 is the type that
// visits step 1, 5 (option 2) the one saved as a slab list. Anything out of range counts as 0.
int analysisTypeOfOption(int option) {
    static const int types[] = {0, 2, 5, 6, 7, 8};
    return option >= 0 && option < 6 ? types[option] : 0;
}

// Joins the two choices into one method number. Method option 1 has three sources (3, 8, 9);
// options 2, 4, 6 and 7 have two, where source 0 gives 17 to 20: option 4 is 17 with source 0 and
// 5 with source 1. The switch in showMethodHeader is the inverse, so a change here needs the same
// change there.
int32_t methodOfOption(int methodOption, int sourceOption) {
    switch (methodOption) {
        case 0: return 4;
        case 1: return sourceOption == 1 ? 8 : sourceOption == 2 ? 9 : 3;
        case 2: return sourceOption == 0 ? 18 : 6;
        case 3: return 2;
        case 4: return sourceOption == 0 ? 17 : 5;
        case 5: return 1;
        case 6: return sourceOption == 0 ? 19 : 7;
        case 7: return sourceOption == 0 ? 20 : 13;
        default: return 4;
    }
}

// The two groups share no number. Methods 4, 15, 16, 21 and 22 are in neither, so they get no
// source choice and no antisymmetric half.
bool isSubgradeMethod(int32_t m) { return among(m, {3, 8, 9}); }
bool isContinuumMethod(int32_t m) { return among(m, {1, 2, 5, 6, 7, 13, 17, 18, 19, 20}); }

bool pilesOfferedForMethod(int32_t m) {
    return kalfiles::isValidCalculationMethod(m) && kalfiles::methodTakesPiles(m);
}

bool girdersOfferedForMethod(int32_t m) {
    return kalfiles::isValidCalculationMethod(m) && kalfiles::methodTakesGirders(m) && !kalfiles::methodIsMembers(m);
}

// Same order as flagOfItem. Items are numbered from 1, the arrays from 0, so item 4 (piles) is
// text 3.
const std::array<std::string, 13>& optionItemTexts() {
    static const std::array<std::string, 13> texts = {
        "بلاطة مع كمرات", "يايات إضافية", "ركائز/ شروط حدية", "خوازيق", "تحديد العمق الفعال",
        "تصميم خرساني", "نموذج غير خطي للتربة", "تحديد الإزاحات في التربة", "تحديد الإجهادات في التربة",
        "تحديد الانفعالات في التربة", "تأثير الأساسات المجاورة على البلاطة",
        "تأثير التغير في درجات الحرارة على البلاطة", "تأثير الهبوط الإضافي على البلاطة"};
    return texts;
}

// Translates an item number into its index in the header's flag array. The item must be 1 to 13;
// there is no range check, and the callers loop over just that range.
int flagOfItem(int item) {
    using namespace kalfiles;
    static const int flags[] = {FlagSlabWithGirders, FlagSystemWithSprings, FlagSupportsBoundaryConditions,
                                FlagPiledRaft, FlagLimitDepth, FlagConcreteDesign, FlagNonlinearSoil,
                                FlagSoilDisplacements, FlagSoilStresses, FlagSoilStrains, FlagExternalSlabs,
                                FlagTemperatureChange, FlagAdditionalSetllement};
    return flags[item - 1];
}

std::string slabTypeOfMethod(int32_t m) { return kalfiles::systemSlabType(m); }

// The name is later joined to a folder and an extension, so it must not carry a path, a drive or a
// dot folder of its own.
bool isPlainSlabName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string::npos;
}

MethodWizard::MethodWizard(WizardValues values, FileChooser openDialog, FileChooser saveDialog)
    : v_(std::move(values)), open_(std::move(openDialog)), saveDlg_(std::move(saveDialog)) {
    v_.DataDir = withSeparator(v_.DataDir);
    showStep(0);
    if (!v_.Proda.empty()) {
        existing_ = true;
        // The options as the project was opened with them. confirmDroppedOptions compares against
        // this copy, because v_.flags changes with later choices, loads and saves.
        used_ = v_.flags;
        userDir_ = v_.DataDir;
        userProda_ = v_.Proda;
        if (v_.IsolatedSlab) showMethodHeader();
        else if (!readSlabList()) chooseAnalysisType(SlabFoundation);
        // The showStep(0) above ran before existing_ was set, so saving is allowed here
        // explicitly. A new project has to reach step 3 or 4 first.
        saveAllowed_ = true;
    } else {
        chooseAnalysisType(SlabFoundation);
        newSlabList();
    }
}

// Only ever switches saving on: going back from the last step does not take it away again.
void MethodWizard::showStep(int step) {
    if (step == 3 || step == 4) saveAllowed_ = true;
    if (existing_) saveAllowed_ = true;
    step_ = step;
}

// Steps 3 and 4 are the ends. Type 0 goes 0, 1, 2, 3; type 5 goes 0, 4; the other types skip step
// 1 and go 0, 2, 3. back() walks the same paths in reverse, so the two must be changed together.
void MethodWizard::next() {
    if (step_ == 3 || step_ == 4) return;
    if (analysisType() == 5) showStep(4);
    else if (step_ == 0 && analysisType() != 0) showStep(2);
    else showStep(step_ + 1);
}

void MethodWizard::back() {
    if (step_ == 0) return;
    if (analysisType() == 5) showStep(0);
    else if (step_ == 2 && analysisType() != 0) showStep(0);
    else showStep(step_ - 1);
}

// A type other than slab foundation or system of slabs brings its own method. Slab foundation
// keeps the current method if it is valid and not one of those four numbers, else falls back to 4;
// a system of slabs leaves the number alone and only clears IsolatedSlab.
void MethodWizard::chooseAnalysisType(int option) {
    if (option < 0 || option > 5) return;
    v_.IsolatedSlab = true;
    analysisOption_ = option;
    auto& f = v_.flags;
    switch (option) {
        case SlabFoundation:
            if (among(v_.Shws, {15, 16, 21, 22})) v_.Shws = 4;
            if (!kalfiles::isValidCalculationMethod(v_.Shws)) v_.Shws = 4;
            break;
        case SlabFloor: v_.Shws = 15; break;
        case SystemOfSlabs: v_.IsolatedSlab = false; break;
        // In the flags 1 means used and 2 not used.
        case Grid: v_.Shws = 16; f[kalfiles::FlagSlabWithGirders] = 1; f[kalfiles::FlagConcreteDesign] = 2; break;
        case PlaneFrame: v_.Shws = 21; f[kalfiles::FlagSlabWithGirders] = 1; f[kalfiles::FlagConcreteDesign] = 2; break;
        case WallPlate: v_.Shws = 22; f[kalfiles::FlagConcreteDesign] = 2; break;
    }
    applyMethodRules();
}

void MethodWizard::chooseMethod(int methodOption) {
    if (methodOption < 0 || methodOption > 7) return;
    methodOption_ = methodOption;
    // The source is brought into the range of the new method before it is used. Coming from method
    // 9 (source 2) to method option 2, the source becomes 1 and the method 6. Options without a
    // source leave it as it was.
    if (methodOption == 1) {
        if (sourceOption_ < 0 || sourceOption_ > 2) sourceOption_ = 0;
    } else if (among(methodOption, {2, 4, 6, 7})) {
        if (sourceOption_ != 0) sourceOption_ = 1;
    }
    v_.Shws = methodOfOption(methodOption, sourceOption_);
    applyMethodRules();
}

// Goes by the current method number and stays within its family: 18 with source 1 becomes 6. For a
// method without sources, or a source out of range, nothing changes.
void MethodWizard::chooseSource(int sourceOption) {
    const int32_t m = v_.Shws;
    if (isSubgradeMethod(m)) {
        if (sourceOption < 0 || sourceOption > 2) return;
        v_.Shws = sourceOption == 0 ? 3 : sourceOption == 1 ? 8 : 9;
    } else if (among(m, {5, 17, 6, 18, 7, 19, 13, 20})) {
        if (sourceOption < 0 || sourceOption > 1) return;
        const bool half = sourceOption == 0;
        if (among(m, {5, 17})) v_.Shws = half ? 17 : 5;
        else if (among(m, {6, 18})) v_.Shws = half ? 18 : 6;
        else if (among(m, {7, 19})) v_.Shws = half ? 19 : 7;
        else v_.Shws = half ? 20 : 13;
    } else {
        return;
    }
    sourceOption_ = sourceOption;
    applyMethodRules();
}

// 1 stands for the three-way source choice, 2 for the two-way choice, 0 for none; the groups match
// the branches of chooseSource.
int MethodWizard::sourceFrameKind() const {
    if (isSubgradeMethod(v_.Shws)) return 1;
    if (among(v_.Shws, {5, 17, 6, 18, 7, 19, 13, 20})) return 2;
    return 0;
}

bool MethodWizard::symmetryOptionEnabled(int option) const {
    // The antisymmetric half only for a method the solver calculates it with.
    if (option == 4) return isContinuumMethod(v_.Shws) && kalfiles::antisymmetricCaseOffered(v_.Shws);
    return option >= 0 && option <= 3;
}

void MethodWizard::chooseSymmetry(int option) {
    if (!symmetryOptionEnabled(option)) return;
    symmetryOption_ = option;
    // Options count from 0, the stored symmetry from 1: the antisymmetric option 4 is stored as 5.
    v_.Isym = option + 1;
    applyMethodRules();
}

void MethodWizard::applyMethodRules() {
    const int32_t m = v_.Shws;
    // Must come before the greying, which depends on Isym. chooseSymmetry gives at most 5, but a
    // loaded header's number is taken as it stands, so 6 is caught too.
    if (!symmetryOptionEnabled(4) && (v_.Isym == 5 || v_.Isym == 6)) {
        symmetryOption_ = 0;
        v_.Isym = 1;
    }
    // Starts from everything enabled and only takes away, so the rules below add up in any order
    // and nothing is left over from the previous method. Method 3, for one, loses item 5 here and
    // items 8 to 11 further down.
    enabled_.fill(true);
    auto dim = [&](std::initializer_list<int> items) { for (int i : items) enabled_[i - 1] = false; };
    if (among(m, {2, 3, 8, 17, 18, 19, 20})) dim({5});
    if (among(m, {4, 15, 16, 21, 22})) dim({5, 7, 8, 9, 10, 11, 12, 13});
    if (among(m, {16, 21, 22})) dim({6});
    if (among(m, {7, 13, 19, 20})) dim({3, 6, 12});
    // Beams only where the solver stiffens the slab with them (a grid is its beams).
    if (!girdersOfferedForMethod(m)) dim({1});
    if (among(m, {13, 20})) dim({2, 7});
    // Piles only where the solver calculates a slab of this method with piles.
    if (analysisType() != 0 || !pilesOfferedForMethod(m)) dim({4});
    if (isSubgradeMethod(m)) dim({8, 9, 10, 11});
    // Symmetry 1 is the unsymmetrical system; neighbouring foundations and temperature change are
    // offered for it alone.
    if (v_.Isym != 1) dim({11, 12});
    // A greyed item also loses its check, and returning to the earlier method does not bring it
    // back. Item 1 is the exception: greyed under methods 16 and 21 it stays checked, since there
    // the beams are the system itself.
    for (int i = 0; i < 13; ++i)
        if (!enabled_[i]) checked_[i] = (i == 0 && among(m, {16, 21}));
}

bool MethodWizard::setItemChecked(int item, bool checked) {
    if (item < 1 || item > 13) return false;
    if (!enabled_[item - 1]) return false;
    checked_[item - 1] = checked;
    return true;
}

// Greyed items keep their state, so the fixed check on the beams of a grid survives unchecking
// all.
void MethodWizard::setSelectAll(bool checked) {
    for (int i = 0; i < 13; ++i)
        if (enabled_[i]) checked_[i] = checked;
}

// Only enabled items count: 5 checked out of 9 enabled gives Grey. With nothing enabled the answer
// is Unchecked.
MethodWizard::SelectAll MethodWizard::selectAllState() const {
    int on = 0, count = 0;
    for (int i = 0; i < 13; ++i)
        if (enabled_[i]) {
            ++count;
            on += checked_[i];
        }
    if (count == 0 || on == 0) return Unchecked;
    return on == count ? Checked : Grey;
}

// Rebuilds the wizard's choices from the header values in v_. chooseAnalysisType may overwrite
// both method and flags, so they are copied before it and put back after it. The checks are then
// read from the flags, and the last applyMethodRules clears those the method does not take.
void MethodWizard::showMethodHeader() {
    const int32_t m = v_.Shws;
    int option = SlabFoundation;
    if (m == 15) option = SlabFloor;
    else if (m == 16) option = Grid;
    else if (m == 21) option = PlaneFrame;
    else if (m == 22) option = WallPlate;
    const auto stored = v_.flags;
    chooseAnalysisType(option);
    v_.Shws = m;  // kept as shown
    v_.flags = stored;  // the header's options, not those of a new project of its type
    for (int i = 0; i < 13; ++i) checked_[i] = v_.flags[flagOfItem(i + 1)] == 1;
    if (v_.Isym < 1) v_.Isym = 1;
    if (v_.Isym <= 4) symmetryOption_ = v_.Isym - 1;
    switch (m) {
        case 3: sourceOption_ = 0; methodOption_ = 1; break;
        case 8: sourceOption_ = 1; methodOption_ = 1; break;
        case 9: sourceOption_ = 2; methodOption_ = 1; break;
        case 5: sourceOption_ = 1; methodOption_ = 4; break;
        case 17: sourceOption_ = 0; methodOption_ = 4; break;
        case 6: sourceOption_ = 1; methodOption_ = 2; break;
        case 18: sourceOption_ = 0; methodOption_ = 2; break;
        case 7: sourceOption_ = 1; methodOption_ = 6; break;
        case 19: sourceOption_ = 0; methodOption_ = 6; break;
        case 13: sourceOption_ = 1; methodOption_ = 7; break;
        case 20: sourceOption_ = 0; methodOption_ = 7; break;
        case 1: methodOption_ = 5; break;
        case 2: methodOption_ = 3; break;
        default: methodOption_ = 0; break;
    }
    applyMethodRules();
}

// ---- slab list ----

bool MethodWizard::checkSlab(const std::string& path, std::string& type) {
    // A slab can join the system only with symmetry 1 and a method that yields a slab type.
    // ReadMethod gets no path, so Prod must name the file first; true from it means failure. On
    // success type holds the slab type, and Prod stays on this file.
    kalfiles::MethodHeaderData h;
    ClsKalder::Prod = path;
    if (ClsReadFiles::ReadMethod(h)) return false;
    type.clear();
    if (h.ISymtery == 1) {
        type = slabTypeOfMethod(h.MethodNo);
        if (!type.empty()) return true;
        plat::msgBox(kSlabTypeWarning, plat::vbExclamation | kRtl, kSystemTitle);
        return false;
    }
    plat::msgBox("استخدام تماثل النظام لا يمكن تطبيقه في تحليل نظام من بلاطات الأساسات!.\r"
                 " اختار 'نظام غير متماثل' من صندوق"
                 " الخيارات 'تماثل النظام' في قائمة 'طرق التحليل'. ومن ثم قم بإدخال معطيات المشروع كاملة.",
                 plat::vbExclamation | kRtl, kSystemTitle);
    return false;
}

bool MethodWizard::addSlab() {
    if (!open_) return false;
    const auto chosen = open_("PO1", slabDir_.empty() ? v_.DataDir : slabDir_);
    if (!chosen) return false;
    return addSlabFile(*chosen);
}

bool MethodWizard::addSlabFile(const std::string& chosen) {
    namespace fs = std::filesystem;
    const fs::path p(chosen);
    std::string name = p.stem().string();
    const std::string dir = withSeparator(p.parent_path().string());
    if (!isPlainSlabName(name)) return false;
    // The slab list names slabs only: every reader finds them in the folder of the list.
    const std::string listDir = !userDir_.empty() ? userDir_ : slabDir_;
    if (!listDir.empty() && folderKey(listDir) != folderKey(dir)) {
        plat::msgBox("مشروع البلاطة يجب ان يكون في مجلد النظام:\r" + listDir, plat::vbExclamation | kRtl,
                     kSystemTitle);
        return false;
    }
    std::string type;
    if (!checkSlab(dir + name + ".PO1", type)) return false;
    // Set only after the slab has passed its check, so a refused file does not tie the list to its
    // folder.
    if (listDir.empty()) slabDir_ = dir;
    slabs_.push_back({name, type});
    return true;
}

// Rows count from 0, the question shows them from 1. No is the default button.
bool MethodWizard::removeSlab(int row) {
    if (!removeEnabled() || row < 0 || row >= static_cast<int>(slabs_.size())) return false;
    const int answer = plat::msgBox("هل تريد بالتأكيد حذف المشروع رقم  " + ClsKalder::NumberText(row + 1) + "?",
                                    plat::vbYesNo | plat::vbDefaultButton2 | plat::vbQuestion | kRtl,
                                    ClsKalder::ResolveString("|1حذف مشروع"));
    if (answer != plat::vbYes) return false;
    slabs_.erase(slabs_.begin() + row);
    return true;
}

void MethodWizard::newSlabList() {
    shys_ = 10;
    slabs_.clear();
}

bool MethodWizard::readSlabList() {
    const std::string path = userDir_ + userProda_ + ".PO2";
    ClsKalder::Prod = path;
    if (ClsKalder::FileNotExist(path)) return false;
    kalfiles::SlabListData list;
    try {
        list = kalfiles::readSlabList(path);
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
        return false;
    }
    // Rows are gathered aside and moved in only when each slab has passed, so a failure leaves the
    // present list untouched.
    std::vector<SlabRow> rows;
    for (const std::string& name : list.slabs) {
        std::string type;
        if (!checkSlab(userDir_ + name + ".PO1", type)) return false;
        rows.push_back({name, type});
    }
    shys_ = list.systemMethod;
    slabs_ = std::move(rows);
    // From here the type is no longer 0, so applyMethodRules also greys the piles.
    analysisOption_ = SystemOfSlabs;
    v_.IsolatedSlab = false;
    applyMethodRules();
    return true;
}

bool MethodWizard::writeSlabList() {
    if (slabs_.empty()) {
        ClsKalder::HelpText = "مطلوب أسماء المشروعات (بلاطات الأساسات).";
        plat::msgBox(ClsKalder::HelpText, plat::vbInformation | kRtl, kSystemTitle);
        return false;
    }
    // The method of the whole system follows from the types of its slabs; a negative result means
    // that they do not go together.
    std::vector<std::string> types;
    for (const auto& s : slabs_) types.push_back(s.type);
    const int32_t shys = kalfiles::slabListSystemMethod(types);
    if (shys < 0) {
        plat::msgBox(kSlabTypeWarning, plat::vbExclamation | kRtl, kSystemTitle);
        return false;
    }
    // For a new project the target folder comes from the save dialog and can differ from that of
    // the slabs. The list stores bare names, which would then not be found.
    if (!slabDir_.empty() && folderKey(slabDir_) != folderKey(userDir_)) {
        plat::msgBox("مشروع البلاطة يجب ان يكون في مجلد النظام:\r" + slabDir_, plat::vbExclamation | kRtl,
                     kSystemTitle);
        return false;
    }
    kalfiles::SlabListData list;
    list.systemMethod = shys;
    for (const auto& s : slabs_) list.slabs.push_back(s.name);
    const std::string path = userDir_ + userProda_ + ".PO2";
    ClsKalder::Prod = path;
    try {
        kalfiles::writeSlabList(path, list);
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
        return false;
    }
    shys_ = shys;
    return true;
}

bool MethodWizard::writeMethodHeader() {
    std::array<bool, 13> items{};
    for (int i = 0; i < 13; ++i) items[i] = checked_[i];
    // The flags come from the checks, the method and the symmetry, not from v_.flags, which takes
    // them over only after the file is written. A refused question or a failed write thus leaves
    // v_.flags as it was.
    auto flags = kalfiles::deriveMethodFlags(items, v_.Shws, v_.Isym, analysisType() == 0);
    if (!pilesOfferedForMethod(v_.Shws)) flags[kalfiles::FlagPiledRaft] = 2;
    if (!confirmDroppedOptions(flags)) return false;
    kalfiles::MethodHeaderData h;
    h.ISymtery = v_.Isym;
    h.MethodNo = v_.Shws;
    h.flags = flags;
    const std::string path = userDir_ + userProda_ + ".PO1";
    ClsKalder::Prod = path;
    try {
        kalfiles::writeMethodHeader(path, h);
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
        return false;
    }
    for (int i = 0; i < 13; ++i) v_.flags[i] = flags[i];
    return true;
}

// Options the project uses that the chosen method, symmetry or analysis type
// leaves out (not unchecked by the user): said, and saved only when confirmed.
bool MethodWizard::confirmDroppedOptions(const std::array<int16_t, 13>& flags) {
    // Asks only when the target is the very project that was opened. A new project has no used_,
    // and a save under another name leaves the opened project as it is.
    if (!used_ || folderKey(userDir_) != folderKey(v_.DataDir) || userProda_ != v_.Proda) return true;
    const std::string base = userDir_ + userProda_;
    std::string list;
    for (int item = 1; item <= 13; ++item) {
        const int f = flagOfItem(item);
        // Only a change from used (1) to not used (2) counts. If the project had piles and the new
        // method greys item 4, piles are listed, with the .PIL file named if it exists.
        if ((*used_)[f] != 1 || flags[f] != 2) continue;
        if (enabled_[item - 1] && !checked_[item - 1]) continue;  // the user's own choice
        list += "\r- \"" + optionItemTexts()[item - 1] + "\"";
        const char* ext = f == kalfiles::FlagPiledRaft ? ".PIL" : f == kalfiles::FlagSlabWithGirders ? ".GL1" : nullptr;
        if (ext && plat::fileExists(base + ext))
            list += " (" + std::filesystem::path(base + ext).filename().string() + ")";
    }
    if (list.empty()) return true;
    const std::string file = std::filesystem::path(base + ".PO1").filename().string();
    const int answer = plat::msgBox("المشروع '" + file + "' يستخدم خيارات لا تأخذها طريقة التحليل رقم " +
                                        ClsKalder::NumberText(v_.Shws) + " المختارة:" + list +
                                        "\r\rعند الحفظ تُحذف هذه الخيارات من المشروع. هل تريد الحفظ بدونها؟",
                                    plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | kRtl, "طرق التحليل");
    return answer == plat::vbYes;
}

// ---- commands ----

bool MethodWizard::splitChosen(const std::string& path) {
    namespace fs = std::filesystem;
    // Sets the write target from a chosen path and drops its extension. A refused name changes
    // nothing; on success the old target is gone, so load and saveAs copy it beforehand.
    const fs::path p(path);
    const std::string name = p.stem().string();
    if (!isPlainSlabName(name)) return false;
    userDir_ = withSeparator(p.parent_path().string());
    userProda_ = name;
    return true;
}

bool MethodWizard::writeTo(const std::string&) {
    return analysisType() == 5 ? writeSlabList() : writeMethodHeader();
}

// Takes over the method, symmetry and options of another project's header. used_ stays with the
// project first opened, so a later save still asks about options that the loaded method greys.
bool MethodWizard::load() {
    if (!open_) return false;
    const auto chosen = open_("PO1", v_.DataDir);
    if (!chosen) return false;
    const std::string keepDir = userDir_, keepProda = userProda_;
    if (!splitChosen(*chosen)) return false;
    kalfiles::MethodHeaderData h;
    ClsKalder::Prod = *chosen;
    if (ClsReadFiles::ReadMethod(h)) {
        userDir_ = keepDir;
        userProda_ = keepProda;
        return false;
    }
    v_.Isym = h.ISymtery;
    v_.Shws = h.MethodNo;
    v_.flags = h.flags;
    showMethodHeader();
    saveAllowed_ = true;
    // Save still writes the project the wizard was opened for.
    userDir_ = keepDir;
    userProda_ = keepProda;
    return true;
}

bool MethodWizard::saveAs() {
    if (!saveDlg_) return false;
    // A slab list must lie beside its slabs, so the dialog starts in their folder.
    const std::string start = !slabDir_.empty() && analysisType() == 5 ? slabDir_ : v_.DataDir;
    const auto chosen = saveDlg_(analysisType() == 5 ? "PO2" : "PO1", start);
    if (!chosen) return false;
    const std::string keepDir = userDir_, keepProda = userProda_;
    if (!splitChosen(*chosen)) return false;
    const bool ok = writeTo(*chosen);
    if (ok && !existing_) {
        // a new project has no other file to stay with: the one written is the project now
        v_.Proda = userProda_;
        v_.DataDir = userDir_;
        savedAsProject_ = true;
        return true;
    }
    // For an existing project this was only a copy, and after a failed write the target is not
    // valid either: later saves go where they went before.
    userDir_ = keepDir;
    userProda_ = keepProda;
    return ok;
}

bool MethodWizard::save() {
    // A project with a name is written without a dialog. A new one gets its name only after a
    // successful write, so a first save that fails asks again next time.
    if (!v_.Proda.empty()) {
        userDir_ = v_.DataDir;
        userProda_ = v_.Proda;
    } else {
        if (!saveDlg_) return false;
        const std::string start = !slabDir_.empty() && analysisType() == 5 ? slabDir_ : v_.DataDir;
        const auto chosen = saveDlg_(analysisType() == 5 ? "PO2" : "PO1", start);
        if (!chosen || !splitChosen(*chosen)) return false;
    }
    if (!writeTo(userDir_ + userProda_)) return false;
    v_.Proda = userProda_;
    v_.DataDir = userDir_;
    return true;
}

}  // namespace datalib
