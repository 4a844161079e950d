/*
 * Turns the digests of calculation files, and optionally the step order and data lookups, into
 * text and back, in three versions told apart by the head line. Writing builds the whole text in
 * memory, closes it with an END line and passes it to an atomic write. Reading works from the end:
 * the END line and its hash are checked first, then the lines before it are sorted into files,
 * steps and lookups, and finally counted. A missing file gives nullopt, while a line that fails
 * its checks ends in damaged().
 */
#include "files/codecs/calculation_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"

namespace kalfiles {
namespace {

constexpr const char* kHead = "\"VORNA-PDG\",1";
constexpr const char* kOrderedHead = "\"VORNA-PDG\",2";
constexpr const char* kReadsHead = "\"VORNA-PDG\",3";

// Sixteen digits and the closing zero fill the 17 characters; 255 becomes 00000000000000ff.
std::string hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

[[noreturn]] void damaged(const std::string& path, const std::string& why) {
    throw plat::VbError(plat::kErrDamagedFile,
                        "سجل ملفات الحساب تالف (" + why + "): لا يعرف منه أي ملفات الحساب بقيت كما كتبها "
                        "البرنامج. احسب المشروع من جديد بـ\"حساب الكل\"",
                        path);
}

// The fields of a line: quoted texts without their quotes, numbers as written.
std::vector<std::string> fieldsOf(const std::string& line) {
    // Quotes only switch the state and are dropped, so a comma between them stays in its field:
    // "a,b",5 gives a,b and 5.
    std::vector<std::string> out;
    std::string field;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) {
            out.push_back(field);
            field.clear();
        } else field += c;
    }
    // The last field has no comma after it. Even an empty line yields one empty field.
    out.push_back(field);
    return out;
}

// Takes -1 or one to three digits, so atoi cannot overflow. Callers that need a real step refuse
// the negative value themselves.
bool itemOf(const std::string& text, int& item) {
    if (text == "-1") {
        item = -1;
        return true;
    }
    if (text.empty() || text.size() > 3) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    item = std::atoi(text.c_str());
    return true;
}

// The character test comes before strtoull because that function alone would also take leading
// blanks, a sign or a 0x prefix. Hex letters must be lower case, as hex() writes them.
bool unsignedOf(const std::string& text, int base, uint64_t& v) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (!(c >= '0' && c <= '9') && !(base == 16 && ((c >= 'a' && c <= 'f')))) return false;
    char* end = nullptr;
    v = std::strtoull(text.c_str(), &end, base);
    return *end == 0;
}

}  // namespace

std::string calculationRecordText(const CalculationRecord& record) {
    std::string text = std::string(kHead) + "\r\n";
    for (const auto& [name, f] : record)
        text += "\"" + name + "\"," + std::to_string(f.size) + "," + hex(f.hash) + "\r\n";
    // The right side is evaluated before text grows, so the hash covers the head and the file
    // lines but not this line.
    text += "\"END\"," + std::to_string(record.size()) + "," + hex(fnv1a(text.data(), text.size())) + "\r\n";
    return text;
}

void writeCalculationRecord(const std::string& path, const CalculationRecord& record) {
    plat::writeFileAtomically(path, calculationRecordText(record));
}

// Accepts all three versions through the log reader and keeps only the files.
std::optional<CalculationRecord> readCalculationRecord(const std::string& path) {
    auto log = readCalculationLog(path);
    if (!log) return std::nullopt;
    return std::move(log->files);
}

// Without steps the result is 0. Steps with ran 7, changed 4 and ran 6, changed 6 give 7.
uint64_t CalculationLog::lastStamp() const {
    uint64_t last = 0;
    for (const auto& [item, run] : steps) last = std::max({last, run.ran, run.changed});
    return last;
}

// The ordered flag is not consulted: a log without readsKnown is written as version 2, with writer
// -1 and an empty quoted list for a file whose steps are not known.
std::string calculationLogText(const CalculationLog& log) {
    std::string text = std::string(log.readsKnown ? kReadsHead : kOrderedHead) + "\r\n";
    for (const auto& [name, f] : log.files) {
        const auto w = log.writers.find(name);
        std::string made;
        if (const auto p = log.producers.find(name); p != log.producers.end())
            for (int k : p->second) made += (made.empty() ? "" : " ") + std::to_string(k);
        text += "\"" + name + "\"," + std::to_string(f.size) + "," + hex(f.hash) + "," +
                std::to_string(w == log.writers.end() ? -1 : w->second) + ",\"" + made + "\"\r\n";
    }
    for (const auto& [item, run] : log.steps)
        text += "\"STEP\"," + std::to_string(item) + "," + std::to_string(run.ran) + "," + std::to_string(run.changed) +
                "\r\n";
    // Lookups are nested by step, so their lines are counted while written; 3 files, 2 steps and 4
    // lookups make an END count of 9.
    size_t dataLines = 0;
    if (log.readsKnown)
        for (const auto& [item, files] : log.reads)
            for (const auto& [name, d] : files) {
                text += "\"DATA\"," + std::to_string(item) + ",\"" + name + "\"," +
                        (d ? std::to_string(d->size) + "," + hex(d->hash) : std::string("-1,") + hex(0)) + "\r\n";
                ++dataLines;
            }
    text += "\"END\"," + std::to_string(log.files.size() + log.steps.size() + dataLines) + "," +
            hex(fnv1a(text.data(), text.size())) + "\r\n";
    return text;
}

void writeCalculationLog(const std::string& path, const CalculationLog& log) {
    plat::writeFileAtomically(path, calculationLogText(log));
}

std::optional<CalculationLog> readCalculationLog(const std::string& path) {
    const std::string found = plat::findFileCaseInsensitive(path);
    if (found.empty() || !plat::fileExists(found)) return std::nullopt;
    const std::string bytes = plat::readWholeFile(found);
    // The last occurrence is taken, and it must begin a line, so the same text inside a line does
    // not pass as the end.
    const size_t endLine = bytes.rfind("\"END\",");
    if (endLine == std::string::npos || (endLine > 0 && bytes[endLine - 1] != '\n')) damaged(found, "لا ينتهي بسطر نهايته");
    std::string last = bytes.substr(endLine);
    // The END line is outside its own hash; requiring its line break reveals a file cut within it.
    if (last.size() < 2 || last.compare(last.size() - 2, 2, "\r\n") != 0) damaged(found, "سطر نهايته مقطوع");
    last.resize(last.size() - 2);
    const std::vector<std::string> tail = fieldsOf(last);
    uint64_t count = 0, hash = 0;
    if (tail.size() != 3 || !unsignedOf(tail[1], 10, count) || !unsignedOf(tail[2], 16, hash))
        damaged(found, "سطر نهايته ليس كما يكتبه البرنامج");
    // Checked before the lines are parsed, so the later messages concern text whose hash agrees.
    if (hash != fnv1a(bytes.data(), endLine)) damaged(found, "تغيرت سطوره بعد أن كتبها البرنامج");
    std::istringstream in(bytes.substr(0, endLine));
    std::string line;
    std::getline(in, line);
    // getline splits at the line feed only and leaves the carriage return behind.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    CalculationLog log;
    if (line == kOrderedHead) log.ordered = true;
    else if (line == kReadsHead) log.ordered = log.readsKnown = true;
    else if (line != kHead) damaged(found, "سطره الأول ليس رأس السجل");
    const size_t fileFields = log.ordered ? 5 : 3;
    // The head is already consumed and END was cut off, so this counts just what the END count
    // covers.
    uint64_t lines = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> f = fieldsOf(line);
        ++lines;
        if (log.readsKnown && !f.empty() && f[0] == "DATA") {
            int item = 0;
            uint64_t size = 0, h = 0;
            const bool absent = f.size() == 5 && f[3] == "-1";
            // The field count is tested first because the later tests index into f. The duplicate
            // test comes last, when item is already parsed, since reads[item] creates the entry.
            if (f.size() != 5 || !itemOf(f[1], item) || item < 0 || !plat::isPlainFileName(f[2]) ||
                (!absent && !unsignedOf(f[3], 10, size)) || !unsignedOf(f[4], 16, h) || log.reads[item].count(f[2]))
                damaged(found, "السطر '" + line + "' ليس كما يكتبه البرنامج");
            log.reads[item][f[2]] = absent ? std::nullopt : std::optional<FileDigest>(FileDigest{size, h});
            continue;
        }
        // Once a DATA line has been taken, only DATA lines may follow.
        if (!log.reads.empty()) damaged(found, "السطر '" + line + "' ليس كما يكتبه البرنامج");
        if (log.ordered && !f.empty() && f[0] == "STEP") {
            int item = 0;
            StepRun run;
            if (f.size() != 4 || !itemOf(f[1], item) || item < 0 || !unsignedOf(f[2], 10, run.ran) ||
                !unsignedOf(f[3], 10, run.changed) || log.steps.count(item))
                damaged(found, "السطر '" + line + "' ليس كما يكتبه البرنامج");
            log.steps[item] = run;
            continue;
        }
        uint64_t size = 0, h = 0;
        int writer = -1;
        // A non-empty steps map refuses the line too, which keeps all files ahead of the steps; a
        // repeated name is refused instead of overwriting the first.
        if (f.size() != fileFields || !plat::isPlainFileName(f[0]) || !unsignedOf(f[1], 10, size) ||
            !unsignedOf(f[2], 16, h) || (log.ordered && !itemOf(f[3], writer)) || log.files.count(f[0]) ||
            !log.steps.empty())
            damaged(found, "السطر '" + line + "' ليس كما يكتبه البرنامج");
        std::set<int> made;
        if (log.ordered) {
            std::istringstream items(f[4]);
            for (std::string word; items >> word;) {
                int k = 0;
                if (!itemOf(word, k) || k < 0) damaged(found, "السطر '" + line + "' ليس كما يكتبه البرنامج");
                made.insert(k);
            }
        }
        log.files[f[0]] = FileDigest{size, h};
        // An unknown writer gets no entry, which the writer turns back into -1.
        if (writer >= 0) log.writers[f[0]] = writer;
        if (!made.empty()) log.producers[f[0]] = made;
    }
    // The hash does not cover the count on the END line, so it is compared separately.
    if (lines != count) damaged(found, "عدد سطوره غير الذي كتبه البرنامج");
    return log;
}

}  // namespace kalfiles
