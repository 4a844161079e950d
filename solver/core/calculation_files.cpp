#include "solver/core/calculation_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <vector>

#include "files/browser/project_list.h"
#include "platform/core/paths.h"
#include "solver/core/file_helpers.h"
#include "platform/core/path_lookup.h"
#include "platform/core/vb_error.h"
#include "solver/core/solver_state.h"
#include "platform/core/atomic_file.h"
#include "solver/core/result_guard.h"
#include "solver/core/step_registry.h"

namespace solver {
namespace {

std::string folder() {
    const SolverProjectState& p = solverProject();
    return p.DataDir.empty() ? std::string("./") : p.DataDir;
}

bool isRemovalMark(const std::string& name) { return upperAscii(name).ends_with(kTensionRemovalExtension); }

// A file of the project's folder by its name in any case: the path found
// (empty when none) and, when it is a file and not a folder, its digest.
struct FoundFile {
    std::string path;
    bool file = false;
    std::optional<kalfiles::FileDigest> digest;
};
FoundFile foundFile(const std::string& name, bool withDigest) {
    FoundFile f{plat::findFileCaseInsensitive(folder() + name)};
    f.file = !f.path.empty() && plat::fileExists(f.path);
    if (f.file && withDigest) f.digest = plat::digestOfFile(f.path);
    return f;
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
        if (!n.empty() && seen.insert(upperAscii(n)).second) names.push_back(n);
    };
    if (!p.CompleteFileName.empty()) add(std::filesystem::path(p.CompleteFileName).stem().string());
    for (size_t i = 1; i < p.SlabNames.size(); ++i) add(p.SlabNames[i]);
    add(p.Proda);
    return names;
}

// The record kept in memory while a DeferredRecord is alive.
struct PendingRecord {
    int depth = 0;
    bool held = false;   // log below is the record (read or written since)
    bool dirty = false;  // written since: the file is behind
    std::string path;
    kalfiles::CalculationLog log;
};
PendingRecord& pending() {
    static PendingRecord p;
    return p;
}

std::optional<kalfiles::CalculationRecord> readRecord() {
    if (pending().held) return pending().log.files;
    return kalfiles::readCalculationRecord(folder() + recordName());
}

// The names (in capitals) of the files of one folder looked up while a
// DataLookups is alive.
struct LookupCollection {
    std::mutex mutex;
    bool active = false;
    std::string folder;  // with '/' and a trailing one; empty: the working folder
    std::set<std::string> names;
    plat::PathLookupObserver previous = nullptr;
};
LookupCollection& lookups() {
    static LookupCollection c;
    return c;
}

void observeLookup(const std::string& path) {
    LookupCollection& c = lookups();
    std::string dir = plat::folderOf(path);
    if (dir == "./") dir.clear();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.active && dir == c.folder) c.names.insert(upperAscii(plat::fileNameOf(path)));
    if (c.previous) c.previous(path);
}

}  // namespace

DataLookups::DataLookups() {
    LookupCollection& c = lookups();
    std::string dir = plat::withTrailingSeparator(folder());
    if (dir == "./") dir.clear();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        c.active = true;
        c.folder = dir;
        c.names.clear();
    }
    const plat::PathLookupObserver before = plat::setPathLookupObserver(&observeLookup);
    std::lock_guard<std::mutex> lock(c.mutex);
    c.previous = before == &observeLookup ? nullptr : before;
}

DataLookups::~DataLookups() {
    if (active_) finish();
}

DataReads DataLookups::finish() {
    LookupCollection& c = lookups();
    std::set<std::string> names;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (!active_) return {};
        active_ = false;
        c.active = false;
        names.swap(c.names);
        plat::setPathLookupObserver(c.previous);
        c.previous = nullptr;
    }
    const SolverProjectState& p = solverProject();
    for (const std::string& base : bases()) names.insert(upperAscii(base + ".PO1"));
    if (!p.IsolatedSlab && !p.Proda.empty()) names.insert(upperAscii(p.Proda + ".PO2"));
    const std::vector<std::string>& inputs = kalfiles::browser::vornaInputSuffixes();
    DataReads reads;
    for (const std::string& name : names) {
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || !plat::isPlainFileName(name) ||
            std::find(inputs.begin(), inputs.end(), name.substr(dot)) == inputs.end())
            continue;
        const FoundFile f = foundFile(name, true);
        if (!f.path.empty() && !f.file) continue;  // a folder
        reads[name] = f.digest;
    }
    return reads;
}

DeferredRecord::DeferredRecord() { ++pending().depth; }

DeferredRecord::~DeferredRecord() {
    if (--pending().depth > 0) return;
    try {
        finish();
    } catch (...) {
        // finish() reports the error of a record not written; here it is dropped
    }
    pending() = PendingRecord{};
}

void DeferredRecord::finish() {
    PendingRecord& p = pending();
    if (!p.dirty) return;
    p.dirty = false;
    kalfiles::writeCalculationLog(p.path, p.log);
}

std::string calculationRecordPath() {
    const std::string found = plat::findFileCaseInsensitive(folder() + recordName());
    return found.empty() ? folder() + recordName() : found;
}

namespace {
// The calculation files in the project's folder but the record: each file's
// path, as the folder spells it, by its name.
std::map<std::string, std::string> calculationFilePaths() {
    namespace br = kalfiles::browser;
    std::map<std::string, std::string> paths;
    const std::string record = upperAscii(recordName());
    for (const std::string& base : bases())
        for (br::DeleteChoice choice : {br::DeleteIntermediateResults, br::DeleteFinalResults})
            for (const std::string& path : br::deleteFiles(folder() + base, br::ListKind::Vorna, choice, false)) {
                const std::string name = plat::fileNameOf(plat::normalizeSeparators(path));
                if (upperAscii(name) != record) paths.emplace(name, path);
            }
    return paths;
}
}  // namespace

CalculationFiles calculationFilesNow() {
    CalculationFiles files;
    for (const auto& [name, path] : calculationFilePaths()) {
        // the path is spelt as on the disk: one stat tells a known digest
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) continue;
        std::optional<kalfiles::FileDigest> d = plat::knownDigest(st);
        if (!d) d = kalfiles::digestOfFile(path);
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

namespace {
// The record as it stands; a damaged one gives nullopt and sound false.
std::optional<kalfiles::CalculationLog> readLog(bool& sound) {
    sound = true;
    if (pending().held) return pending().log;
    try {
        return kalfiles::readCalculationLog(folder() + recordName());
    } catch (const plat::VbError&) {
        sound = false;  // written anew from what the steps leave
        return std::nullopt;
    }
}

void writeLog(const kalfiles::CalculationLog& log) {
    kalfiles::CalculationLog ordered = log;
    ordered.ordered = true;
    PendingRecord& p = pending();
    if (p.depth > 0) {
        if (!p.held) p.path = calculationRecordPath();
        p.log = std::move(ordered);
        p.held = p.dirty = true;
        return;
    }
    kalfiles::writeCalculationLog(calculationRecordPath(), ordered);
}
}  // namespace

bool recordStepFiles(const CalculationFiles& before, const CalculationFiles& after, int item, bool completed,
                     const std::map<std::string, int>& lateWriters, const DataReads* reads) {
    bool sound = true;
    const std::optional<kalfiles::CalculationLog> old = readLog(sound);
    const kalfiles::CalculationLog log = old ? *old : kalfiles::CalculationLog{};
    kalfiles::CalculationLog next;
    next.steps = log.steps;
    next.reads = log.reads;
    next.readsKnown = true;
    bool changed = false;          // bytes unlike before, of this step's files
    std::set<int> changedEarlier;  // earlier steps whose files ended after they ran
    for (const auto& [name, file] : after) {
        const auto was = before.find(name);
        const bool differs = was == before.end() || !(was->second.digest == file.digest);
        const auto kept = log.files.find(name);
        if (const auto p = log.producers.find(name); p != log.producers.end() && was != before.end())
            next.producers[name] = p->second;
        if (was != before.end() && was->second == file && kept != log.files.end()) {
            next.files[name] = kept->second;
            if (const auto w = log.writers.find(name); w != log.writers.end()) next.writers[name] = w->second;
            continue;
        }
        next.files[name] = file.digest;
        const auto late = lateWriters.find(name);
        const int writer = late != lateWriters.end() && late->second >= 0 ? late->second : item;
        if (differs) {
            if (writer == item || writer < 0) changed = true;
            else changedEarlier.insert(writer);
        }
        if (writer >= 0) {
            next.writers[name] = writer;
            next.producers[name].insert(writer);
        }
        else if (const auto w = log.writers.find(name); w != log.writers.end() && was != before.end() && was->second == file)
            next.writers[name] = w->second;
    }
    for (const auto& [name, file] : before)
        if (!after.count(name)) changed = true;
    for (int earlier : changedEarlier)
        if (const auto run = next.steps.find(earlier); run != next.steps.end() && run->second.ran != 0)
            run->second.changed = run->second.ran;
    if (item >= 0) {
        if (completed) {
            const uint64_t stamp = log.lastStamp() + 1;
            kalfiles::StepRun& run = next.steps[item];
            run.ran = stamp;
            if (changed || run.changed == 0) run.changed = stamp;
            if (reads && !reads->empty()) next.reads[item] = *reads;
            else next.reads.erase(item);
        } else if (changed) {
            next.steps.erase(item);
            next.reads.erase(item);
        }
    }
    next.ordered = true;
    if (sound && old && next == *old) return changed;
    if (next.files.empty() && sound && !old) return changed;
    writeLog(next);
    return changed;
}

namespace {
// Takes the files gone out of the record; the steps that wrote them last
// count as not run. True when the record changed.
bool forgetFiles(kalfiles::CalculationLog& log, const std::function<bool(const std::string&)>& gone) {
    bool changed = false;
    for (auto it = log.files.begin(); it != log.files.end();) {
        if (!gone(it->first)) {
            ++it;
            continue;
        }
        if (const auto w = log.writers.find(it->first); w != log.writers.end()) {
            log.steps.erase(w->second);
            log.reads.erase(w->second);
            log.writers.erase(w);
        }
        log.producers.erase(it->first);
        it = log.files.erase(it);
        changed = true;
    }
    return changed;
}
}  // namespace

void forgetRemovedFiles(const CalculationFiles& left) {
    bool sound = true;
    std::optional<kalfiles::CalculationLog> log = readLog(sound);
    if (!log) return;
    if (forgetFiles(*log, [&left](const std::string& name) { return !left.count(name); })) writeLog(*log);
}

LaterResultsRemoved removeLaterResults(int n, const std::array<bool, 30>& visible, uint64_t stampBefore,
                                       bool failed) {
    LaterResultsRemoved removed;
    if (n < 0 || n >= kSeparatorItem) return removed;
    bool sound = true;
    std::optional<kalfiles::CalculationLog> log = readLog(sound);
    if (!log || !log->ordered) return removed;
    const auto self = log->steps.find(n);
    // Only a run of this command that changed the step's files; after a
    // failure every later run is older than what the step left.
    uint64_t ran = std::numeric_limits<uint64_t>::max();
    if (!failed) {
        if (self == log->steps.end() || self->second.ran <= stampBefore || self->second.changed != self->second.ran)
            return removed;
        ran = self->second.ran;
    }
    std::set<int> stale;  // later steps whose last run came before this one
    for (int k = n + 1; k < kSeparatorItem; ++k) {
        if (!visible[static_cast<size_t>(k)]) continue;
        const auto run = log->steps.find(k);
        if (run == log->steps.end() || run->second.ran < ran) stale.insert(k);
    }
    // The files go unread: only their names in the project's lists are needed.
    const std::map<std::string, std::string> paths = calculationFilePaths();
    std::set<std::string> gone;
    std::set<int> emptied;
    for (const auto& [name, writer] : log->writers) {
        const auto at = paths.find(name);
        if (!stale.count(writer) || at == paths.end()) continue;
        const std::string& path = at->second;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (!std::filesystem::remove(path, ec) || ec) {
            removed.kept.push_back(path);
            continue;
        }
        gone.insert(name);
        emptied.insert(writer);
        removed.files.push_back(path);
    }
    bool changed = forgetFiles(*log, [&gone](const std::string& name) { return gone.count(name) > 0; });
    for (int k : stale) {
        changed = log->steps.erase(k) > 0 || changed;
        changed = log->reads.erase(k) > 0 || changed;
    }
    if (changed) writeLog(*log);
    removed.steps.assign(emptied.begin(), emptied.end());
    return removed;
}

std::string laterResultsRemovedText(int n, const LaterResultsRemoved& removed, bool failed) {
    if (removed.files.empty()) return {};
    const SolverProjectState& p = solverProject();
    std::string steps;
    for (int k : removed.steps) steps += (steps.empty() ? "\"" : "، \"") + titleStepCaption(k) + "\"";
    const std::string step = "\"" + titleStepCaption(n) + "\"", project = "'" + p.DataDir + p.Proda + "'";
    const std::string gone = "فحذف " + std::to_string(removed.files.size()) +
                             " من ملفات نتائج الخطوات التي بعدها لأنها من حساب سابق (" +
                             std::to_string(removed.steps.size()) + " من الخطوات: " + steps + "). ";
    if (failed)
        return "فشلت الخطوة " + step + " للمشروع " + project + " بعد أن غيرت ملفاتها، " + gone +
               "أصلح سبب الفشل ونفذ الخطوة " + step + " من جديد، ثم الخطوات التي بعدها بالترتيب.";
    return "غيرت الخطوة " + step + " ملفاتها للمشروع " + project + "، " + gone +
           "نفذ الخطوات التي بعدها من جديد بالترتيب، أولها \"" + titleStepCaption(removed.steps.front()) + "\".";
}

namespace {
StepToRunFirst earliestReason(int n, const std::array<bool, 30>& visible, const CalculationFiles& now) {
    std::vector<int> earlier;
    for (int k = 0; k < n && k < kSeparatorItem; ++k)
        if (visible[static_cast<size_t>(k)]) earlier.push_back(k);
    if (earlier.empty()) return {};
    bool sound = true;
    const std::optional<kalfiles::CalculationLog> log = readLog(sound);
    if (!log || !log->ordered) {
        // Nothing calculated yet: the inputs' own test names what is missing.
        if (now.empty()) return {};
        return {earlier.front(), "لا يوجد سجل ملفات الحساب '" + calculationRecordPath() +
                                     "'، فلا يعرف أي خطوة كتبت ملفات الحساب الموجودة ولا بأي ترتيب"};
    }
    // Of every reason, the earliest step to run first: the steps in order
    // from it mend them all.
    StepToRunFirst first;
    auto consider = [&first](int item, std::string reason, int laterWriter = -1) {
        if (first.item < 0 || item < first.item) first = {item, std::move(reason), laterWriter};
    };
    for (int k : earlier) {
        const auto run = log->steps.find(k);
        if (run == log->steps.end() || run->second.ran == 0) {
            consider(k, "لم تنفذ الخطوة \"" + titleStepCaption(k) + "\" بعد أن تغيرت ملفاتها، أو لم تنفذ لهذا المشروع");
            break;
        }
    }
    // A data file that an earlier step read and that changed after it ran
    // (or a step whose data files the record does not name). Each file is
    // looked at once, however many steps read it.
    std::map<std::string, FoundFile> dataNow;
    // Why the data files step k read in its last complete run are not as
    // they are now (empty: they are).
    auto dataChange = [&](int k) -> std::string {
        const auto read = log->reads.find(k);
        if (read == log->reads.end())
            return "لا يذكر سجل ملفات الحساب '" + calculationRecordPath() + "' ملفات البيانات التي قرأتها الخطوة \"" +
                   titleStepCaption(k) + "\"";
        for (const auto& [name, was] : read->second) {
            auto at = dataNow.find(name);
            if (at == dataNow.end()) at = dataNow.emplace(name, foundFile(name, true)).first;
            const std::optional<kalfiles::FileDigest>& is = at->second.digest;
            if (is == was) continue;
            const std::string shown = at->second.path.empty() ? folder() + name : at->second.path;
            const std::string step = "\"" + titleStepCaption(k) + "\"";
            if (!was) return "أضيف الملف '" + shown + "' بعد آخر تنفيذ للخطوة " + step + " التي تقرؤه";
            if (!is) return "حذف الملف '" + shown + "' الذي قرأته الخطوة " + step + " بعد آخر تنفيذ لها";
            return "تغير الملف '" + shown + "' الذي قرأته الخطوة " + step + " بعد آخر تنفيذ لها";
        }
        return {};
    };
    for (int k : earlier) {
        if (first.item >= 0 && first.item <= k) break;
        if (log->steps.find(k) == log->steps.end()) break;
        if (std::string reason = dataChange(k); !reason.empty()) {
            consider(k, std::move(reason));
            break;
        }
    }
    for (const auto& [name, digest] : log->files) {
        if (now.count(name)) continue;
        const auto w = log->writers.find(name);
        int writer = w == log->writers.end() ? earlier.front() : w->second;
        if (writer >= n) {
            // Written last by this step or a later one: an earlier step that
            // wrote it makes it again; the mark of a removal of tension only
            // the steps in order from the first.
            writer = -1;
            if (const auto p = log->producers.find(name); p != log->producers.end())
                for (int k : p->second)
                    if (k < n && k < kSeparatorItem && visible[static_cast<size_t>(k)]) writer = k;
            if (writer < 0 && isRemovalMark(name)) writer = earlier.front();
            if (writer < 0) continue;
        }
        const bool offered = writer >= 0 && writer < kSeparatorItem && visible[static_cast<size_t>(writer)];
        consider(offered ? writer : earlier.front(), "الملف '" + folder() + name + "' الذي كتبه الحساب غير موجود");
    }
    // A file an earlier step writes and this step or a later one wrote last:
    // the step would read another state than the earlier step leaves. After a
    // removal of tension the result steps leave the one state it ended in;
    // but a step before them that refines what an earlier step wrote (the
    // nonlinear analyses start from the linear solution) would start from the
    // removal's state instead.
    const bool removal = tensionRemovalRecorded();
    for (const auto& [name, writer] : log->writers) {
        if (writer < n) continue;
        const auto p = log->producers.find(name);
        if (p == log->producers.end()) continue;
        int last = -1;
        for (int k : p->second)
            if (k < n && k < kSeparatorItem && visible[static_cast<size_t>(k)]) last = k;
        if (removal && writer >= 21 && writer <= 23 && !(n < 21 && last >= 0 && p->second.count(n))) continue;
        if (last >= 0)
            consider(last, "الملف '" + folder() + name + "' الذي تكتبه الخطوة \"" + titleStepCaption(last) +
                               "\" أعادت كتابته خطوة بعدها");
    }
    // A file this step writes that a later step of the project wrote last,
    // on what this step left: run alone, the step would leave its own state
    // under that step's results. It runs when its own last run is no longer
    // current (the steps from it run again anyway), or in order after the step
    // before it ran again since.
    const auto self = log->steps.find(n);
    bool current = self != log->steps.end() && self->second.ran != 0 && dataChange(n).empty();
    for (int k : earlier)
        if (const auto run = log->steps.find(k); current && run != log->steps.end())
            current = run->second.changed < self->second.ran;
    const int before = earlier.back();
    const auto previous = log->steps.find(before);
    const uint64_t previousRan = previous == log->steps.end() ? 0 : previous->second.ran;
    for (const auto& [name, writer] : log->writers) {
        if (!current || writer <= n || writer >= kSeparatorItem || !visible[static_cast<size_t>(writer)]) continue;
        if (removal && writer >= 21 && writer <= 23) continue;
        const auto p = log->producers.find(name);
        if (p == log->producers.end() || !p->second.count(n)) continue;
        const auto later = log->steps.find(writer);
        if (later == log->steps.end() || later->second.ran < previousRan) continue;
        consider(before,
                 "الملف '" + folder() + name + "' الذي تكتبه الخطوة \"" + titleStepCaption(n) +
                     "\" كتبته بعدها الخطوة \"" + titleStepCaption(writer) + "\" ونتائجها مبنية عليه",
                 writer);
    }
    uint64_t lastChange = 0;
    int changer = -1;
    for (int k : earlier) {
        const auto run = log->steps.find(k);
        if (run == log->steps.end()) break;
        if (run->second.ran < lastChange) {
            consider(k, "غيرت الخطوة \"" + titleStepCaption(changer) + "\" ما تقرؤه الخطوة \"" + titleStepCaption(k) +
                            "\" بعد آخر تنفيذ لها، فملفاتها من حساب آخر غير حساب المشروع");
            break;
        }
        if (run->second.changed > lastChange) {
            lastChange = run->second.changed;
            changer = k;
        }
    }
    return first;
}
}  // namespace

StepToRunFirst stepToRunFirst(int n, const std::array<bool, 30>& visible, const CalculationFiles& now) {
    StepToRunFirst first = earliestReason(n, visible, now);
    // The step named is one the steps in order may start from: itself not
    // refused for a step before it.
    for (int item = first.item; item >= 0;) {
        item = earliestReason(item, visible, now).item;
        if (item >= 0) first.item = item;
    }
    return first;
}

ResultSnapshot takeResultSnapshot() {
    ResultSnapshot s;
    s.taken = true;
    bool sound = true;
    s.log = readLog(sound);
    const std::string record = upperAscii(kalfiles::kCalculationRecordExtension);
    for (const std::string& path : finalResultFiles()) {
        if (path.size() >= record.size() && upperAscii(path.substr(path.size() - record.size())) == record) continue;
        if (!plat::fileExists(path)) continue;
        s.files[path] = plat::readWholeFile(path);
    }
    for (const std::string& base : bases()) {
        const FoundFile mark = foundFile(base + kTensionRemovalExtension, false);
        if (mark.file) s.marks[mark.path] = plat::readWholeFile(mark.path);
    }
    return s;
}

void restoreResultSnapshot(const ResultSnapshot& snapshot) {
    if (!snapshot.taken) return;
    const std::string record = upperAscii(kalfiles::kCalculationRecordExtension);
    std::vector<std::string> reverted;  // names of the files put back or taken away
    for (const std::string& path : finalResultFiles()) {
        if (path.size() >= record.size() && upperAscii(path.substr(path.size() - record.size())) == record) continue;
        if (snapshot.files.count(path) || !plat::fileExists(path)) continue;
        std::error_code ec;
        std::filesystem::remove(plat::resolvePath(path), ec);
        reverted.push_back(plat::fileNameOf(plat::normalizeSeparators(path)));
    }
    for (const auto& [path, bytes] : snapshot.files) {
        if (plat::fileExists(path) && plat::readWholeFile(path) == bytes) continue;
        plat::writeFileAtomically(path, bytes);
        reverted.push_back(plat::fileNameOf(plat::normalizeSeparators(path)));
    }
    const kalfiles::CalculationLog start = snapshot.log ? *snapshot.log : kalfiles::CalculationLog{};
    size_t recordedMarks = 0;
    for (const auto& [name, digest] : start.files) recordedMarks += isRemovalMark(name);
    // Every file but the marks as the command found it: so are the marks and the record.
    auto asFound = [&](const CalculationFiles& now) {
        bool same = snapshot.log.has_value();
        size_t marks = 0;
        for (const auto& [name, file] : now) {
            if (isRemovalMark(name)) {
                ++marks;
                continue;
            }
            const auto kept = start.files.find(name);
            same = same && kept != start.files.end() && kept->second == file.digest;
        }
        return same && now.size() - marks == start.files.size() - recordedMarks;
    };
    CalculationFiles now = calculationFilesNow();
    bool marksChanged = false;
    if (asFound(now))
        for (const auto& [path, bytes] : snapshot.marks)
            if (!plat::fileExists(path) || plat::readWholeFile(path) != bytes) {
                plat::writeFileAtomically(path, bytes);
                marksChanged = true;
            }
    if (reverted.empty() && !marksChanged) return;
    if (marksChanged) now = calculationFilesNow();
    bool sound = true;
    std::optional<kalfiles::CalculationLog> log = readLog(sound);
    if (!log) log = kalfiles::CalculationLog{};
    if (asFound(now) && now.size() == start.files.size()) {
        writeLog(start);
        return;
    }
    for (const std::string& name : reverted) {
        // The step that wrote the bytes taken back no longer has its files.
        if (const auto w = log->writers.find(name); w != log->writers.end()) {
            log->steps.erase(w->second);
            log->writers.erase(w);
        }
        log->files.erase(name);
        log->producers.erase(name);
        if (const auto sp = start.producers.find(name); sp != start.producers.end()) log->producers[name] = sp->second;
        const auto f = now.find(name);
        const auto kept = start.files.find(name);
        if (f == now.end()) continue;
        log->files[name] = kept != start.files.end() && kept->second == f->second.digest ? kept->second : f->second.digest;
        if (const auto sw = start.writers.find(name); sw != start.writers.end()) log->writers[name] = sw->second;
    }
    writeLog(*log);
}

}  // namespace solver
