/*
 * Builds text rows for the projects of a folder, orders and prints those rows, and works out and
 * removes the files that belong to a project. listProjects and deleteFiles both start from one
 * sorted directory scan made by folderFiles. Rows then pass through sortRows, listingText or
 * cellText, with the sort choice kept between runs through ClsKalder's private settings. Deleting
 * takes two steps: deleteFiles just names existing paths, and deleteToTrash removes the paths it
 * is given. listProjects overwrites the shared ClsKalder::Prod as it goes and leaves it at the
 * last file handled.
 */
#include "files/browser/project_list.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "common/core/cls_kalder.h"
#include "files/readers/cls_data_version.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace fs = std::filesystem;

namespace kalfiles::browser {

namespace {

const char* kApp = "VORNA-FileManager";
const char* kSection = "List Files";

std::string lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of non-ASCII names would give where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string withSeparator(std::string folder) {
    // An empty folder stays empty, so a name appended to it is relative to the working folder; a
    // lone '/' would point at the root.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

// True only when strtod consumes the whole text: "12.5" passes, "12.5 m" stops at the space and
// stays text. Empty text is refused first, because strtod would stop at its terminator and make it
// look like a number.
bool number(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// File names of the folder (exact letter case, in byte order), for the look-ups
// below. resolved: the folder as found, the empty one being the working folder.
std::vector<std::string> folderFiles(const std::string& folder, std::string* resolved = nullptr) {
    std::vector<std::string> names;
    std::error_code ec;
    const std::string found = folder.empty() ? std::string() : plat::resolvePath(folder);
    if (resolved) *resolved = found;
    const std::string dir = folder.empty() ? std::string(".") : found;
    // The error_code forms keep an unreadable folder from throwing; the scan ends and the names
    // found so far, perhaps none, are returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (it->is_regular_file(fec)) names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified. deleteFiles depends on this order twice: for its
    // binary_search and for keeping the first spelling of names that differ only in case.
    std::sort(names.begin(), names.end());
    return names;
}

// A setting may come back as integer, double or text, so all three are converted. Text without a
// leading number gives 0 through atoi, the same as a missing setting.
int settingInt(const std::string& key) {
    const KalderVariant v = ClsKalder::GetPrivateSetting(kApp, kSection, key, int32_t{0});
    if (const auto* i = std::get_if<int32_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<int>(*d);
    if (const auto* t = std::get_if<std::string>(&v)) return std::atoi(t->c_str());
    return 0;
}

}  // namespace

// kind is left untouched when the tag is unknown, so the caller has to look at the result first.
bool kindOfTag(const std::string& tag, ListKind& kind) {
    if (tag == "po1") kind = ListKind::Vorna;
    else if (tag == "boh") kind = ListKind::Pelora;
    else if (tag == "po3") kind = ListKind::KalTools;
    else return false;
    return true;
}

std::string kindName(ListKind k) {
    return k == ListKind::Vorna ? "VORNA" : k == ListKind::Pelora ? "PELORA" : "KalTools";
}
std::string kindExtension(ListKind k) { return k == ListKind::Vorna ? ".PO1" : k == ListKind::Pelora ? ".BOH" : ".po3"; }
// The fifth column holds the packing state. headings and the row[4] write in listProjects rely on
// the same count.
int columnCount(ListKind k) { return k == ListKind::Vorna ? 5 : 4; }

std::vector<std::string> headings(ListKind k) {
    std::vector<std::string> h = {"ملف", "العنوان", "التاريخ", "المشروع"};
    if (k == ListKind::Vorna) h.push_back("انضغاط");
    return h;
}

// Only the three lowest bits count, one for each group name. State 5 (1 + 4) lists the first and
// third groups; state 8 reads as not packed.
std::string compressStateText(int32_t state) {
    if ((state & 7) == 0) return "غير مضغوط";
    std::string groups;
    const char* names[] = {"مدخلات المشروع", "النتائج الوسيطة", "النتائج النهائية"};
    for (int b = 0; b < 3; ++b)
        if (state & (1 << b)) groups += (groups.empty() ? "" : ", ") + std::string(names[b]);
    return "مضغوط (" + groups + ")";
}

std::vector<Row> listProjects(const std::string& folderText, ListKind kind, const std::function<bool()>& stop) {
    std::vector<Row> rows;
    const std::string folder = withSeparator(folderText);
    const std::string ext = lower(kindExtension(kind));
    for (const std::string& f : folderFiles(folder)) {
        // The size test drops a file called just ".PO1", which would leave an empty project name.
        // The extension is compared without regard to case.
        if (f.size() <= 4 || lower(f.substr(f.size() - 4)) != ext) continue;
        const std::string name = f.substr(0, f.size() - 4);
        Row row(columnCount(kind));
        row[0] = name;
        ClsKalder::Prod = folder + name + ".auf";
        // The description may be spelt in another case on disk. If no match is found, the built
        // path is passed on instead, so OpenDataFile still receives a file name.
        const std::string auf = plat::findFileCaseInsensitive(ClsKalder::Prod);
        if (BasDataVersion::OpenDataFile(auf.empty() ? ClsKalder::Prod : auf, 1, 1, 0, {}) == 0) {
            try {
                plat::TextFileReader in(auf);
                // Lines one to three fill cells 1 to 3, which exist for every kind. A shorter file
                // leaves the remaining cells empty, and an exception while reading keeps the row
                // with what was read so far.
                for (int c = 1; c <= 3 && !in.eof(); ++c) row[c] = in.lineInput();
            } catch (...) {
            }
        }
        if (kind == ListKind::Vorna) {
            ClsKalder::Prod = folder + f;
            row[4] = compressStateText(BasDataVersion::ReadCompressState(folder + f));
        }
        rows.push_back(std::move(row));
        // Asked after the push, so a stopped list still contains the row just finished.
        if (stop && stop()) break;
    }
    return rows;
}

int nextSortType(int stored) { return stored + 1 > 2 ? 0 : stored + 1; }

// Numeric cells compare by value, so "9" comes before "10", and both come before "abc". Texts
// compare by bytes, which puts "Z" before "a". A row too short for the column compares as empty
// text.
void sortRows(std::vector<Row>& rows, int column, int type) {
    if ((type != 1 && type != 2) || column < 0) return;
    auto less = [column](const Row& a, const Row& b) {
        const std::string& x = column < static_cast<int>(a.size()) ? a[column] : std::string();
        const std::string& y = column < static_cast<int>(b.size()) ? b[column] : std::string();
        double u = 0, v = 0;
        const bool nx = number(x, u), ny = number(y, v);
        if (nx && ny) return u < v;
        if (nx != ny) return nx;
        return x < y;
    };
    // Descending order swaps the arguments instead of reversing the result; this keeps equal rows
    // in their existing order. Texts then come before numbers.
    if (type == 1)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return less(b, a); });
}

SortSetting loadSort(ListKind kind) {
    const std::string suffix = " " + kindName(kind);
    SortSetting s;
    s.type = settingInt("Sort type" + suffix);
    s.column = settingInt("Sort Column" + suffix);
    // Stored values are not trusted to fit: column 4 is valid for a Vorna list but falls back to 0
    // for the four-column kinds.
    if (s.type < 0 || s.type > 2) s.type = 0;
    if (s.column < 0 || s.column >= columnCount(kind)) s.column = 0;
    return s;
}

void saveSort(ListKind kind, const SortSetting& s) {
    // The keys must match those in loadSort letter for letter; the kind name at the end gives each
    // list its own sort.
    const std::string suffix = " " + kindName(kind);
    ClsKalder::SavePrivateSetting(kApp, kSection, "Sort type" + suffix, int32_t{s.type});
    ClsKalder::SavePrivateSetting(kApp, kSection, "Sort Column" + suffix, int32_t{s.column});
}

std::vector<std::string> deleteChoiceTexts() {
    return {"حذف ال&مشروع بالكامل", "حذف فقط النتائج ال&وسيطة", "حذف فقط النتائج ال&نهائية"};
}

const std::vector<std::string>& vornaInputSuffixes() {
    static const std::vector<std::string> suffixes = {
        ".PO1", ".PO2", ".AUF", ".BAU", ".LDH", ".PC1", ".PCF", ".PCW", ".PL6", ".PL8", ".GL1", ".GL2", ".P21",
        ".P23", ".P31", ".P61", ".P71", ".P35", ".P81", ".P91", ".P41", ".PT1", ".PP1", ".PV1", ".DSS", ".PIL"};
    return suffixes;
}

// Collects paths without deleting anything. Candidate names are built from the project name, an
// optional counter and a known suffix, then checked against the folder listing, so the disk is not
// searched again for each of the many candidates.
std::vector<std::string> deleteFiles(const std::string& base, ListKind kind, DeleteChoice choice, bool packed) {
    const std::string folder = plat::folderOf(plat::normalizeSeparators(base));
    const std::string name = plat::fileNameOf(plat::normalizeSeparators(base));
    std::string shownFolder;
    const std::vector<std::string> names = folderFiles(folder, &shownFolder);
    // Each name in small letters with its spelling on the disk: the first in
    // byte order, as the case-insensitive look-up takes it.
    std::map<std::string, std::string> present;
    for (const auto& n : names) present.emplace(lower(n), n);
    // Names of the other projects of the folder that begin with this one's name
    // followed by digits ("A1" beside "A").
    std::vector<std::string> longer;
    for (const auto& n : names) {
        const std::string l = lower(n);
        if (l.size() <= 4) continue;
        const std::string ext = l.substr(l.size() - 4);
        if (ext != ".po1" && ext != ".po2" && ext != ".boh") continue;
        const std::string stem = l.substr(0, l.size() - 4);
        // For project "A", the stem "a1" is recorded but "ab" is not, since what follows the name
        // must be digits. The length test keeps the project itself out.
        if (stem.size() > name.size() && stem.compare(0, name.size(), lower(name)) == 0 &&
            std::all_of(stem.begin() + static_cast<long>(name.size()), stem.end(),
                        [](unsigned char c) { return std::isdigit(c); }))
            longer.push_back(stem);
    }
    std::vector<std::string> out;
    std::set<std::string> taken;
    // counter: the digits written between the name and the suffix.
    auto collect = [&](const std::string& counter, const std::string& suffix) {
        const std::string file = name + counter + suffix;
        const std::string l = lower(file);
        const auto spelt = present.find(l);
        // The taken set is needed because suffix lists overlap and different counters can give the
        // same name.
        if (spelt == present.end() || taken.count(l)) return;
        // With "A1" beside "A", the file "A12.PPU" could be counter 12 of "A" or counter 2 of
        // "A1", so it is left alone.
        for (const auto& other : longer)
            if (l.compare(0, other.size(), other) == 0 && other.size() <= name.size() + counter.size()) return;
        taken.insert(l);
        // from the listing, not looked up again: an exact spelling wins
        const bool exact = std::binary_search(names.begin(), names.end(), file);
        out.push_back(shownFolder + (exact ? file : spelt->second));
    };
    auto each = [&](std::initializer_list<const char*> suffixes) {
        for (const char* s : suffixes) collect("", s);
    };
    // choice and packed have no effect for this kind.
    if (kind == ListKind::Pelora) {
        each({".AUF", ".BOH", ".PAR"});
        return out;
    }
    if (kind != ListKind::Vorna) return out;
    const bool whole = choice == DeleteWholeProject;
    // Of these, .ZIP is the one suffix missing from vornaInputSuffixes; the others would be
    // collected below anyway, and taken drops the repeats.
    if (whole && packed) each({".AUF", ".BAU", ".ZIP", ".PO1", ".PO2"});
    if (whole)
        for (const std::string& s : vornaInputSuffixes()) collect("", s);
    if (whole || choice == DeleteIntermediateResults) {
        each({".PL3", ".PL4", ".PL5", ".PL7", ".PL9", ".PC3", ".PC4", ".PC5", ".PC6", ".PC7", ".PC8", ".PC9", ".P33",
              ".PI1", ".PI2", ".PT2", ".PP2", ".QUB", ".PW2", ".GF1", ".PE1", ".PE2", ".PD1", ".PD2", ".FP1", ".FP2",
              ".FP3", ".FP4", ".FP5", ".FKP", ".QPF", ".PF1", ".PF2", ".PG1", ".PS1", ".PNR", ".PDG"});
        // The two numbers are joined without a separator, so the pairs 1, 11 and 11, 1 both give
        // "111" and yield one path.
        for (int i = 1; i <= 20; ++i)
            for (int j = 1; j <= 20; ++j)
                if (i != j) collect(std::to_string(i) + std::to_string(j), ".PD3");
        // The R belongs to the suffix and follows the counter, as in "A0R.S_X".
        for (int k = 0; k <= 50; ++k)
            for (const char* s : {"R.S_X", "R.S_Y", "R.S_Z", "R.TXY", "R.TXZ", "R.TYZ"}) collect(std::to_string(k), s);
    }
    // .PDG is in this list and in the intermediate one, so either partial choice takes it.
    if (whole || choice == DeleteFinalResults) {
        each({".PT3", ".PP3", ".PV2", ".LD1", ".GH1", ".QUN", ".PW1", ".PH1", ".PH2", ".PH3", ".PH4", ".PH5", ".PH6",
              ".PH7", ".PH8", ".PH9", ".H10", ".H11", ".H12", ".H13", ".H14", ".H15", ".H16", ".THY", ".THX", ".THZ",
              ".PPU", ".DZZ", ".FP6", ".PEI", ".PIT", ".PDG", ".PK0", ".PK1"});
        for (int k = 0; k <= 200; ++k) collect(std::to_string(k), ".PPU");
        each({".U_X", ".S_X", ".S_Y", ".TXY", ".VAX", ".VAY", ".VXY"});
        for (int k = 0; k <= 50; ++k)
            for (const char* s : {".U_X", ".V_Y", ".W_Z", ".S_X", ".S_Y", ".S_Z", ".TXY", ".TXZ", ".TYZ", ".VAX",
                                  ".VAY", ".VAZ", ".VXY", ".VXZ", ".VYZ"})
                collect(std::to_string(k), s);
    }
    return out;
}

std::string listingText(const std::string& kindName, const std::string& folderText, const std::vector<Row>& rows) {
    const std::string indent(5, ' '), rule(61, '='), eol = "\r\n";
    std::string t;
    for (int i = 0; i < 5; ++i) t += eol;
    t += indent + rule + eol;
    t += indent + "قائمة ملفات " + kindName + " , " + folderText + eol;
    t += indent + rule + eol + eol;
    // Lets rows with fewer than four cells print with empty values.
    auto cell = [](const Row& r, size_t c) { return c < r.size() ? r[c] : std::string(); };
    for (const Row& r : rows) {
        if (cell(r, 0).empty()) continue;
        t += indent + indent + "اسم الملف" + ": " + cell(r, 0) + eol;
        t += indent + indent + "العنوان" + ": " + cell(r, 1) + eol;
        t += indent + indent + "التاريخ" + ": " + cell(r, 2) + eol;
        t += indent + indent + "المشروع" + ": " + cell(r, 3) + eol;
        t += indent + rule + eol;
    }
    return t;
}

// Separators stand between cells and rows, with none at the end: rows {a, b} and {c} give a, tab,
// b, carriage return, c.
std::string cellText(const std::vector<Row>& rows) {
    std::string t;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r) t += '\r';
        for (size_t c = 0; c < rows[r].size(); ++c) t += (c ? "\t" : "") + rows[r][c];
    }
    return t;
}

std::vector<std::string> deleteToTrash(const std::vector<std::string>& files,
                                       const std::function<bool(const std::string&)>& moveToTrash) {
    std::vector<std::string> left;
    // Files that no longer exist are skipped without calling moveToTrash and are not reported as
    // left over.
    for (const std::string& f : files)
        if (plat::fileExists(f) && !moveToTrash(f)) left.push_back(f);
    if (left.empty()) return left;
    const int answer = plat::msgBox(
        "لا يمكن نقل " + std::to_string(left.size()) + " من الملفات إلى سلة المحذوفات، منها '" + left.front() +
            "'.\r\rهل تريد حذفها نهائياً؟ لا يمكن استرجاعها بعد ذلك.",
        plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
        "حذف المشروع");
    // Any answer other than Yes keeps the files, and No is the default button, so permanent
    // deletion takes a deliberate choice.
    if (answer != plat::vbYes) return left;
    std::vector<std::string> kept;
    for (const std::string& f : left) {
        std::error_code ec;
        // The error_code form lets the loop go on after a failure; files that could not be removed
        // are returned to the caller.
        if (!std::filesystem::remove(plat::resolvePath(f), ec) || ec) kept.push_back(f);
    }
    return kept;
}

}  // namespace kalfiles::browser
