#include "solver/core/calculation_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <vector>

#include "files/browser/project_list.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

namespace solver {
namespace {

std::string folder() {
    const SolverProjectState& p = solverProject();
    return p.DataDir.empty() ? std::string("./") : p.DataDir;
}

std::string upper(std::string t) {
    for (char& c : t) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return t;
}

std::string recordName() {
    const SolverProjectState& p = solverProject();
    const std::string base =
        !p.CompleteFileName.empty() ? std::filesystem::path(p.CompleteFileName).stem().string() : p.Proda;
    return base + kalfiles::kCalculationRecordExtension;
}

// The project's own name and its slabs' names.
std::vector<std::string> bases() {
    const SolverProjectState& p = solverProject();
    std::vector<std::string> names;
    std::set<std::string> seen;
    auto add = [&](const std::string& n) {
        if (!n.empty() && seen.insert(upper(n)).second) names.push_back(n);
    };
    if (!p.CompleteFileName.empty()) add(std::filesystem::path(p.CompleteFileName).stem().string());
    for (size_t i = 1; i < p.SlabNames.size(); ++i) add(p.SlabNames[i]);
    add(p.Proda);
    return names;
}

std::optional<kalfiles::CalculationRecord> readRecord() {
    return kalfiles::readCalculationRecord(folder() + recordName());
}

}  // namespace

std::string calculationRecordPath() {
    const std::string found = plat::findFileCaseInsensitive(folder() + recordName());
    return found.empty() ? folder() + recordName() : found;
}

CalculationFiles calculationFilesNow() {
    namespace br = kalfiles::browser;
    CalculationFiles files;
    const std::string record = upper(recordName());
    for (const std::string& base : bases())
        for (br::DeleteChoice choice : {br::DeleteIntermediateResults, br::DeleteFinalResults})
            for (const std::string& path : br::deleteFiles(folder() + base, br::ListKind::Vorna, choice, false)) {
                const std::string name = plat::fileNameOf(plat::normalizeSeparators(path));
                if (upper(name) == record || files.count(name)) continue;
                struct stat st {};
                if (::stat(plat::resolvePath(path).c_str(), &st) != 0) continue;
                const auto d = kalfiles::digestOfFile(path);
                if (!d) continue;
                files[name] = CalculationFile{*d, static_cast<uint64_t>(st.st_ino),
                                              int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec,
                                              int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec};
            }
    return files;
}

void checkCalculationFiles(const CalculationFiles& now) {
    const std::optional<kalfiles::CalculationRecord> record = readRecord();
    if (!record) return;
    for (const auto& [name, recorded] : *record) {
        const auto it = now.find(name);
        if (it == now.end() || it->second.digest == recorded) continue;
        throw plat::VbError(plat::kErrDamagedFile,
                            "تغير الملف بعد أن كتبه الحساب، فلا تقرأ قيمه كأن البرنامج كتبها. لم يتغير أي ملف من "
                            "ملفات المشروع؛ احسب المشروع من جديد بـ\"" +
                                titleStepCaption(kCalculateAllItem) + "\"",
                            folder() + name);
    }
}

void recordStepFiles(const CalculationFiles& before, const CalculationFiles& after) {
    kalfiles::CalculationRecord record;
    bool sound = true;
    try {
        if (auto r = readRecord()) record = std::move(*r);
    } catch (const plat::VbError&) {
        sound = false;  // written anew from what this step leaves
    }
    kalfiles::CalculationRecord next;
    for (const auto& [name, file] : after) {
        const auto was = before.find(name);
        const auto kept = record.find(name);
        if (was != before.end() && was->second == file) {
            if (kept != record.end()) next[name] = kept->second;
            continue;
        }
        next[name] = file.digest;
    }
    if (sound && next == record) return;
    if (next.empty() && sound && !plat::fileExists(folder() + recordName())) return;
    kalfiles::writeCalculationRecord(calculationRecordPath(), next);
}

}  // namespace solver
