#pragma once
// Copies the input files of a project to a new folder and name, all or
// nothing: every file goes to a temporary name beside its target first; only
// when all copies succeeded are they renamed over the targets. A failure
// removes the copies already made and names the file that failed.
#include <string>
#include <vector>

namespace GLOBAL {

struct ProjectCopyResult {
    bool ok = true;
    std::string failedFile;  // the source or target that failed
    std::string reason;
};

// extensions without the dot, in copy order; a missing source is skipped, a
// target that is the source itself is left alone.
ProjectCopyResult CopyProjectFiles(const std::string& oldDir, const std::string& oldName, const std::string& newDir,
                                   const std::string& newName, const std::vector<std::string>& extensions);

// The extensions of the checked data items, in the order of the save-as
// table; `checked` tells whether a menu item ("mnuNet" ...) is checked.
template <class Checked>
std::vector<std::string> SaveAsExtensions(bool isolatedSlab, int methodNo, Checked checked) {
    const char* spring = methodNo == 21 ? "P81" : methodNo == 22 ? "P91" : "P35";
    const char* support = methodNo == 21 ? "P61" : methodNo == 22 ? "P71" : "P31";
    const char* loads = methodNo == 21 ? "PCF" : methodNo == 22 ? "PCW" : "PC1";
    const std::vector<std::pair<const char*, std::vector<std::string>>> groups = {
        {"mnuMethod", {isolatedSlab ? "PO1" : "PO2"}},
        {"mnuAuftrag", {"AUF"}},
        {"mnuNet", {"PL6", "PL8", "PL9"}},
        {"MnuSpringSupport", {spring}},
        {"mnuBoundaryCondition", {support}},
        {"mnuBeamElement", {"GL1", "GL2"}},
        {"mnuLimitDepth", {"LDH"}},
        {"mnuSoilNet", {"DSS"}},
        {"mnuSoil", {"BAU"}},
        {"mnuPiles", {"PIL"}},
        {"mnuMatrial", {"P21"}},
        {"MnuRft", {"P23"}},
        {"mnuArrangementOfBoring", {"P41"}},
        {"mnuLoads", {loads}},
        {"mnuExternalFoundation", {"PP1"}},
        {"mnuTemperatureChange", {"PT1"}},
        {"mnuAdditionalSettlement", {"PV1"}}};
    std::vector<std::string> out;
    for (const auto& [item, exts] : groups)
        if (checked(std::string(item))) out.insert(out.end(), exts.begin(), exts.end());
    return out;
}

}  // namespace GLOBAL
