/*
 * Looks for missing or refused input files before a calculate-all starts, so the run does not stop
 * halfway through. Each slab's method header tells which options are on; combined with the chosen
 * steps, that decides which files are needed. Faults are collected with the step that needs the
 * file and a hint where to enter the data. The user is then either told that nothing will run or,
 * if only optional steps are affected, asked whether to leave them out. The same hints serve the
 * message for a file found missing during the run.
 */
#include "solver/core/run_inputs.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "files/codecs/dialog_data_files.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "solver/core/file_helpers.h"
#include "platform/core/vb_error.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"

namespace solver {
namespace {

// These numbers index the steps array and are also passed to titleStepCaption, so they have to
// stay in line with the step items.
constexpr int kLoadVectorItem = 0;
constexpr int kLimitDepthItem = 3;
constexpr int kSoilStiffnessItem = 8;
constexpr int kNeighbourItem = 9;
constexpr int kTemperatureItem = 10;
constexpr int kAddedSettlementItem = 11;
constexpr int kDesignItem = 24;
constexpr int kSoilResultsItem = 25;
// Steps whose results no later step reads: a run may leave them out.
constexpr int kOptionalItems[] = {kDesignItem, kSoilResultsItem};

// A step's title without the caption's outer spaces.
std::string stepName(int item) {
    // A caption of nothing but spaces gives an empty name; without that test substr would be
    // called with npos and throw.
    std::string t = titleStepCaption(item);
    const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

std::string dataCommand(const std::string& command) {
    return "أدخلها في برنامج المعطيات: قائمة \"معطيات\"، الأمر \"" + command + "\"";
}

// Only a VbError with a detail text supplies its own reason. Any other exception gets a general
// text saying the file cannot be read.
std::string errorText(const std::exception& e) {
    if (const auto* vb = dynamic_cast<const plat::VbError*>(&e); vb && !vb->detail().empty()) return vb->detail();
    return "لا يمكن قراءته";
}

// Appends to the caller's vector through a reference, so it must not outlive that vector. The
// faults keep the order in which the checks find them.
class Collector {
public:
    explicit Collector(std::vector<RunInputFault>& faults) : faults_(faults) {}

    // A data file of the slab the step reads; false when it is missing.
    bool require(const std::string& slab, const std::string& ext, int32_t method, int item) {
        const std::string path = solverProject().DataDir + slab + ext;
        if (plat::fileExists(path)) return true;
        faults_.push_back({path, "غير موجود", dataEntryText(ext, method), item});
        return false;
    }
    void add(RunInputFault f) { faults_.push_back(std::move(f)); }

private:
    std::vector<RunInputFault>& faults_;
};

// A missing file ends the check, so one file gives one fault. A file that cannot be read and a
// file with refused values are both reported as refused, with the reason appended.
void checkReinforcement(Collector& c, const std::string& slab, int32_t method) {
    if (!c.require(slab, ".P23", method, kDesignItem)) return;
    const std::string path = solverProject().DataDir + slab + ".P23";
    std::string fault;
    try {
        fault = reinforcementDataFault(kalfiles::readReinforcementData(path));
    } catch (const std::exception& e) {
        fault = errorText(e);
    }
    if (!fault.empty()) c.add({path, "مرفوض: " + fault, dataEntryText(".P23", method), kDesignItem});
}

void checkNeighbours(Collector& c, const std::string& slab, int32_t method, bool soilStiffness) {
    const SolverProjectState& p = solverProject();
    // The soil stiffness step is not part of this run, so the fault is the option itself: it names
    // the slab's .PO1 file and advises switching the option off, and the neighbour list is not
    // looked at.
    if (!soilStiffness) {
        // Their settlements become loads through the slab's soil stiffness,
        // which this method does not assemble.
        c.add({p.DataDir + slab + ".PO1", "يطلب خيار \"تأثير الأساسات المجاورة\" الذي لا يحسب بطريقة الحساب " +
                                              std::to_string(method) + " لهذه البلاطة",
               "ألغ الخيار في برنامج المعطيات: قائمة \"معطيات\"، الأمر \"طرق التحليل\"", kNeighbourItem});
        return;
    }
    if (!c.require(slab, ".PP1", method, kNeighbourItem)) return;
    const std::string list = p.DataDir + slab + ".PP1";
    kalfiles::NeighbourList names;
    try {
        names = kalfiles::readNeighbourList(list);
    } catch (const std::exception& e) {
        c.add({list, "مرفوض: " + errorText(e), dataEntryText(".PP1", method), kNeighbourItem});
        return;
    }
    for (const std::string& name : names.Names) {
        // The name is tested before it becomes part of a path, so an entry with a folder in it is
        // reported and never looked up. The other names are still checked.
        if (!plat::isPlainFileName(name)) {
            c.add({list, "المشروع المجاور '" + name + "' ليس اسما بسيطا في مجلد البيانات", dataEntryText(".PP1", method),
                   kNeighbourItem});
            continue;
        }
        // Its net, slab data and contact pressures, as its own calculation wrote them.
        for (const char* ext : {".PL9", ".PC9", ".P21", ".PL3", ".PL4", ".PH2"}) {
            const std::string path = p.DataDir + name + ext;
            if (plat::fileExists(path)) continue;
            c.add({path, "غير موجود",
                   "احسب المشروع المجاور '" + name + "' أولا (الأمر \"حساب الكل\" في برنامج الحسابات)",
                   kNeighbourItem});
            // One missing file is enough, because calculating the neighbour is the remedy for all
            // of them. The user sees one fault per neighbour instead of up to six.
            break;
        }
    }
}

void checkSlab(Collector& c, const std::string& slab, const std::array<bool, kStepItemCount>& steps) {
    const SolverProjectState& p = solverProject();
    SlabOptions o;
    if (readMethodHeader(p.DataDir + slab + ".PO1", o)) return;  // the open read it; the steps report it
    o.setBlnFromFlags();
    const int32_t m = o.MethodNo;
    // A file is demanded only if its step is in the run. For the load step, method 16 needs .PL6
    // and .PC1, method 15 also .P21, and the other methods .P21 and .BAU as well; .P31 is added
    // when the slab has boundary conditions.
    if (steps[kLoadVectorItem]) {
        c.require(slab, ".PL6", m, kLoadVectorItem);
        if (m != 16) c.require(slab, ".P21", m, kLoadVectorItem);
        // The groundwater depth of every method but the slab floor and the grid.
        if (m != 15 && m != 16) c.require(slab, ".BAU", m, kLoadVectorItem);
        c.require(slab, ".PC1", m, kLoadVectorItem);
        if (o.BlnSupportsBoundaryConditions) c.require(slab, ".P31", m, kLoadVectorItem);
    }
    if (steps[kLimitDepthItem] && o.BlnLimitDepth) c.require(slab, ".LDH", m, kLimitDepthItem);
    // Whether the soil stiffness step runs is passed along, since neighbour settlements can act as
    // loads only through it.
    if (steps[kNeighbourItem] && o.BlnExternalSlabs) checkNeighbours(c, slab, m, steps[kSoilStiffnessItem]);
    if (steps[kTemperatureItem] && o.BlnTemperatureChange) c.require(slab, ".PT1", m, kTemperatureItem);
    if (steps[kAddedSettlementItem] && o.BlnAdditionalSettlement) c.require(slab, ".PV1", m, kAddedSettlementItem);
    if (steps[kDesignItem] && o.BlnConcreteDesign) checkReinforcement(c, slab, m);
    if (steps[kSoilResultsItem] && (o.BlnSoilDisplacements || o.BlnSoilStresses || o.BlnSoilStrains))
        c.require(slab, ".DSS", m, kSoilResultsItem);
}

bool optional(int item) {
    for (int k : kOptionalItems)
        if (k == item) return true;
    return false;
}

}  // namespace

// The extension is compared in capitals, so ".bau" and ".BAU" give the same hint. An unknown
// extension gives an empty text, and the callers then leave the hint out. The method number only
// changes the wording for .BAU and .P21.
std::string dataEntryText(const std::string& extension, int32_t methodNo) {
    const std::string ext = upperAscii(extension);
    if (ext == ".BAU")
        return methodNo == 4 ? dataCommand("خواص التربة") + " (منسوب المياه الجوفية)" : dataCommand("خواص التربة");
    if (ext == ".P21") return dataCommand(methodNo == 15 ? "خواص البلاطة" : "خصائص الأساسات");
    if (ext == ".P23") return dataCommand("التسليح");
    if (ext == ".PP1") return dataCommand("الأساسات المجاورة");
    if (ext == ".LDH") return dataCommand("العمق الفعال");
    if (ext == ".DSS") return dataCommand("شبكة عناصر التربة في اتجاه ع");
    if (ext == ".PT1") return dataCommand("تغير درجات الحرارة");
    if (ext == ".PV1") return dataCommand("هبوط إضافي");
    if (ext == ".PIL") return dataCommand("الخوازيق");
    if (ext == ".P31" || ext == ".P61" || ext == ".P71") return dataCommand("ركائز/ شروط حدية");
    if (ext == ".P35" || ext == ".P81" || ext == ".P91") return dataCommand("ركائز يايات");
    if (ext == ".GL1" || ext == ".GL2") return dataCommand("كمرات");
    if (ext == ".P41") return dataCommand("مناطق الجسات");
    if (ext == ".PC1" || ext == ".PCF" || ext == ".PCW") return dataCommand("الأحمال");
    if (ext == ".PL6" || ext == ".PL8") return dataCommand("شبكة العناصر المحددة");
    if (ext == ".PO1") return dataCommand("طرق التحليل");
    return {};
}

std::string reinforcementDataFault(const kalfiles::ReinforcementData& d) {
    if (!kalfiles::isDesignCode(d.DesignCode))
        return "السطر 7 \"" + d.DesignCode +
               "\" لا يذكر كود تصميم معروفا (EC 2, DIN 1045, ACI, ECP (Limit), ECP (Working))";
    // Written as a negated comparison so that a NaN is refused too, as every comparison with it is
    // false. The covers below are tested the same way, but there zero is allowed.
    if (!(d.Fck > 0) || !(d.Fyk > 0)) return "مقاومة الخرسانة ومقاومة الصلب يجب أن تكونا أكبر من صفر";
    for (float c : {d.D1x, d.D2x, d.D1y, d.D2y})
        if (!(c >= 0)) return "أحد أغطية الخرسانة سالب";
    return {};
}

std::vector<RunInputFault> runInputFaults(const std::array<bool, kStepItemCount>& steps) {
    const SolverProjectState& p = solverProject();
    std::vector<RunInputFault> faults;
    Collector c(faults);
    // Names start at index 1. With a vector of 4 entries slabs 1 to 3 are checked, but an isolated
    // slab limits the check to slab 1. An empty vector gives no passes.
    const size_t count = p.IsolatedSlab ? std::min<size_t>(2, p.SlabNames.size()) : p.SlabNames.size();
    for (size_t i = 1; i < count; ++i)
        if (!p.SlabNames[i].empty()) checkSlab(c, p.SlabNames[i], steps);
    return faults;
}

// True means the run may start with steps as they now stand. steps is changed only when the user
// agrees to leave optional steps out; on a refusal it is returned as it came.
bool confirmRunInputs(std::array<bool, kStepItemCount>& steps) {
    const std::vector<RunInputFault> faults = runInputFaults(steps);
    if (faults.empty()) return true;
    const SolverProjectState& p = solverProject();
    std::string text = "لا يبدأ حساب الكل للمشروع '" + p.DataDir + p.Proda +
                       "': الخيارات المختارة تحتاج معطيات ناقصة أو مرفوضة:\r";
    // A single fault in a step that is not optional blocks the whole run, however many optional
    // ones there are beside it.
    bool allOptional = true;
    std::vector<int> leftOut;
    for (const RunInputFault& f : faults) {
        text += "\r- الملف '" + f.path + "' " + f.problem + " (الخطوة \"" + stepName(f.item) + "\")";
        if (!f.entry.empty()) text += ". " + f.entry;
        text += ".";
        allOptional = allOptional && optional(f.item);
        // Several slabs can lack data for the same step, so each step is listed once and the
        // question does not repeat its name.
        bool known = false;
        for (int k : leftOut) known = known || k == f.item;
        if (!known) leftOut.push_back(f.item);
    }
    const int style = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
    if (!allOptional) {
        plat::msgBox(text + "\r\rلم تنفذ أي خطوة ولم يتغير أي ملف.", plat::vbOKOnly | plat::vbExclamation | style,
                     kAppTitle);
        return false;
    }
    std::string names;
    for (int k : leftOut) names += std::string(names.empty() ? "" : " و") + "\"" + stepName(k) + "\"";
    // The second button, No, is the default, so pressing Enter without reading does not drop a
    // step from the run.
    const int answer = plat::msgBox(text + "\r\rهل تريد حساب الكل بدون الخطوة " + names +
                                        "؟\r(لا: لا تنفذ أي خطوة ولا يتغير أي ملف)",
                                    plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | style, kAppTitle);
    if (answer != plat::vbYes) return false;
    for (int k : leftOut) steps[static_cast<size_t>(k)] = false;
    return true;
}

// The file's stem decides the advice. If it matches a slab or the project, ignoring case, the hint
// names the data command for that extension. If it belongs to another project, recognised by its
// .PO1 file in the data folder, the advice is to calculate that project first. Otherwise the
// message carries no advice.
std::string missingInputText(const std::string& path) {
    const SolverProjectState& p = solverProject();
    const std::filesystem::path file(path);
    const std::string stem = upperAscii(file.stem().string());
    std::string entry;
    bool own = false;
    for (size_t i = 1; i < p.SlabNames.size(); ++i) own = own || upperAscii(p.SlabNames[i]) == stem;
    own = own || upperAscii(p.Proda) == stem;
    // The wording follows the method of the slab options in force at this moment, which matters
    // for .BAU and .P21.
    if (own) entry = dataEntryText(file.extension().string(), slabOptions().MethodNo);
    else if (plat::isPlainFileName(file.stem().string()) && plat::fileExists(p.DataDir + file.stem().string() + ".PO1"))
        entry = "احسب المشروع '" + file.stem().string() + "' أولا، أو صحح الملف الذي يذكره";
    std::string text = "ملف '" + path + "' غير موجود!";
    if (!entry.empty()) text += "\r\r" + entry + ".";
    text += "\r\rينتهي حساب الكل هنا: لم تنفذ هذه الخطوة ولا الخطوات التي بعدها.";
    return text;
}

}  // namespace solver
