// The list program, started as its main starts it, on broken copies of the
// layered example: each broken data or result file is refused with the Arabic
// message that names it and says what is wrong, the message the solver gives
// for the same file, and no file of the project is changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lists/core/table_catalogue.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps carriage returns and zero bytes as they are. A file that cannot be opened
// gives an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A record (128 bytes, from 1) of a random-access file set to a Single.
void setSingle(const fs::path& p, int record, float v) {
    std::string b = readBytes(p);
    // Record 10 begins at byte 9 * 128 = 1152. Only the first four bytes of the record change, and
    // the file must reach that far, as memcpy checks no bounds.
    std::memcpy(b.data() + (record - 1) * 128, &v, 4);
    writeBytes(p, b);
}

// Works as a pair with writeLines: the carriage return taken off here is put back there, so a case
// edits bare lines and the file keeps its line ends.
std::vector<std::string> lines(const fs::path& p) {
    std::vector<std::string> out;
    std::istringstream in(readBytes(p));
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

void writeLines(const fs::path& p, const std::vector<std::string>& ls) {
    std::string out;
    for (const auto& l : ls) out += l + "\r\n";
    writeBytes(p, out);
}

// Results of the layered example's 425 nodes as the solver writes them: nodal
// areas with their count, settlements and rotations without.
void writeResults(const fs::path& dir) {
    // 425 matches the node count of the example. LAYERED.PL4 gets 426 lines, its count first; the
    // other three get 425 each, so line k belongs to node k.
    std::string areas = "425\r\n", w, t;
    for (int i = 0; i < 425; ++i) areas += "0.25\r\n", w += "0.012\r\n", t += "0.0001\r\n";
    writeBytes(dir / "LAYERED.PL4", areas);
    writeBytes(dir / "LAYERED.PH1", w);
    writeBytes(dir / "LAYERED.THX", t);
    writeBytes(dir / "LAYERED.THY", t);
}

std::map<std::string, std::string> snapshot(const fs::path& dir) {
    // Whole contents by file name, so comparing two snapshots shows a changed, an added and a
    // removed file alike.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().filename().string()] = readBytes(e.path());
    return files;
}

struct Case {
    // Also the name of the case's folder and of its test, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<void(const fs::path&)> breakIt;
    // What is asked of the program: a data table (a name of the data tables)
    // or the settlements (empty).
    std::string table;
    const char* brokenFile;
    // Phrases that must all stand in one message, together with brokenFile.
    std::vector<std::string> says;
};

const std::string kNet = "إحداثيات العقد";
const std::string kSlab = "خواص البلاطة/ منسوب التأسيس";
const std::string kSoil = "معطيات التربة";
const std::string kLoads = "معطيات الأحمال";

std::vector<Case> cases() {
    auto net = [](std::function<void(std::vector<std::string>&)> f) {
        // f is captured by value because the test calls this long after net() has returned.
        return [f](const fs::path& d) {
            auto l = lines(d / "LAYERED.PL6");
            f(l);
            writeLines(d / "LAYERED.PL6", l);
        };
    };
    // The same for .PH1, which has no count line, so l[10] is node 11.
    auto result = [](std::function<void(std::vector<std::string>&)> f) {
        return [f](const fs::path& d) {
            auto l = lines(d / "LAYERED.PH1");
            f(l);
            writeLines(d / "LAYERED.PH1", l);
        };
    };
    // .PL6 lines: 1 the node count, 2k and 2k + 1 node k, 852 the element count.
    return {
        {"thickness_0", [](const fs::path& d) { setSingle(d / "LAYERED.P21", 10, 0); }, kSlab, "LAYERED.P21",
         {"مجموعة العناصر 1", "السمك"}},
        {"poisson_1", [](const fs::path& d) { setSingle(d / "LAYERED.P21", 12, 1); }, kSlab, "LAYERED.P21",
         {"مجموعة العناصر 1", "نسبة بواسون"}},
        {"unit_weight_nan", [](const fs::path& d) { setSingle(d / "LAYERED.P21", 1, std::nanf("")); }, kSlab,
         "LAYERED.P21", {"الوزن النوعي للبلاطة"}},
        {"bow_tie", net([](auto& l) { std::swap(l[2 * 2 - 1], l[2 * 3 - 1]); }), kNet, "LAYERED.PL6",
         {"العنصر 2", "متقاطع الأضلاع"}},
        {"element_count_one_short", net([](auto& l) { l[851] = "383"; }), kNet, "LAYERED.PL6", {"عدد العناصر 383"}},
        {"node_moved_onto_another", net([](auto& l) { l[2 * 214 - 1] = l[2 * 215 - 1], l[2 * 214] = l[2 * 215]; }), kNet,
         "LAYERED.PL6", {"تقع على العقدة"}},
        {"point_load_x_nan", [](const fs::path& d) { setSingle(d / "LAYERED.PC1", 12, std::nanf("")); }, kLoads,
         "LAYERED.PC1", {"الحمل المركز 1", "خارج حدود"}},
        {"column_side_negative", [](const fs::path& d) { setSingle(d / "LAYERED.PC1", 42, -0.5f); }, kLoads,
         "LAYERED.PC1", {"نوع العمود 1", "البعد"}},
        {"bau_version_record_zeroed",
         [](const fs::path& d) {
             std::string b = readBytes(d / "LAYERED.BAU");
             // Record 80, from byte 79 * 128 = 10112; the file keeps its length, so only the
             // content is wrong.
             std::memset(b.data() + 79 * 128, 0, 128);
             writeBytes(d / "LAYERED.BAU", b);
         },
         kSoil, "LAYERED.BAU", {"سجل الإصدار 9", "تالف"}},
        {"bau_layer_depths_not_increasing", [](const fs::path& d) { setSingle(d / "LAYERED.BAU", 21, 2); }, kSoil,
         "LAYERED.BAU", {"الجسة 1", "الطبقة 2", "عمق الطبقة السابقة"}},
        {"bau_unit_weight_negative", [](const fs::path& d) { setSingle(d / "LAYERED.BAU", 19, -18); }, kSoil,
         "LAYERED.BAU", {"الجسة 1", "الطبقة 1", "الوزن النوعي"}},
        {"bau_groundwater_nan", [](const fs::path& d) { setSingle(d / "LAYERED.BAU", 1, std::nanf("")); }, kSoil,
         "LAYERED.BAU", {"عمق المياه الجوفية"}},
        {"settlements_one_short", result([](auto& l) { l.pop_back(); }), "", "LAYERED.PH1",
         {"انتهى الملف قبل آخر قيمة"}},
        {"settlement_not_a_number", result([](auto& l) { l[10] = "abc"; }), "", "LAYERED.PH1", {"ليست عددا"}},
        {"settlement_nan", result([](auto& l) { l[10] = "nan"; }), "", "LAYERED.PH1", {"ليست عددا"}},
        {"nodal_areas_count_not_a_number", [](const fs::path& d) { writeBytes(d / "LAYERED.PL4", "abc\r\n"); }, "",
         "LAYERED.PL4", {"ليست عددا"}},
        // A missing or cut file of a listing: the Arabic missing-file and damaged-file messages.
        {"bau_missing", [](const fs::path& d) { fs::remove(d / "LAYERED.BAU"); }, kSoil, "LAYERED.BAU", {"غير موجود"}},
        {"pl6_cut", net([](auto& l) { l.resize(300); }), kNet, "LAYERED.PL6", {"خطأ بالملف"}},
        {"pc1_missing", [](const fs::path& d) { fs::remove(d / "LAYERED.PC1"); }, kLoads, "LAYERED.PC1", {"غير موجود"}},
        // a result file missing under the grid viewer: the common missing-file message
        {"ph1_missing", [](const fs::path& d) { fs::remove(d / "LAYERED.PH1"); }, "", "LAYERED.PH1", {"' غير موجود!"}},
        {"p21_cut",
         [](const fs::path& d) {
             std::string b = readBytes(d / "LAYERED.P21");
             // 643 bytes: five whole records and three bytes of the sixth, so the file ends inside
             // a record.
             writeBytes(d / "LAYERED.P21", b.substr(0, 5 * 128 + 3));
         },
         kSlab, "LAYERED.P21", {"خطأ بالملف"}},
        {"version_91",
         [](const fs::path& d) {
             auto l = lines(d / "LAYERED.PO1");
             l[0] = "Version 91";
             writeLines(d / "LAYERED.PO1", l);
         },
         kSlab, "LAYERED.PO1", {"سطر الإصدار 9"}},
    };
}

// Three Latin words in a row, quoted names left out.
bool holdsLatinSentence(const std::string& line) {
    int words = 0;
    size_t i = 0;
    while (i < line.size()) {
        const char ch = line[i];
        if (ch == '\'' || ch == '"') {
            const size_t close = line.find(ch, i + 1);
            i = close == std::string::npos ? line.size() : close + 1;
            words = 0;
            continue;
        }
        // The bytes of Arabic letters are negative where char is signed, and isalpha is undefined
        // for such values without the cast.
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            size_t j = i;
            while (j < line.size() && std::isalpha(static_cast<unsigned char>(line[j]))) ++j;
            // A single letter sets the count back to 0. "file not found" counts 1, 2, 3 and is
            // reported, while in "LAYERED.PO1" the digit ends the run at 2.
            words = j - i >= 2 ? words + 1 : 0;
            if (words >= 3) return true;
            i = j;
            continue;
        }
        // Blanks and this punctuation keep the count; a digit or an Arabic byte starts it over.
        if (std::strchr(" ,:;.()-", ch) == nullptr) words = 0;
        ++i;
    }
    return false;
}

// One window serves all cases, since a process can hold just one QApplication at a time; each case
// opens its own copy of the example in it and closes it at the end.
class ListBrokenFiles : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        // Both variables are set before the application and the window exist, because Qt picks its
        // platform when the application is built.
        qputenv("VORNA_SETTINGS_DIR", dir_->filePath("settings").toUtf8());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static, because QApplication keeps a reference to argc and argv, and app_ outlives this
        // function.
        static int argc = 1;
        static char name[] = "vornalistqe9";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        window_ = lists::startListProgram(*app_, 0).release();
        window_->endHook = [] {};
    }
    static void TearDownTestSuite() {
        delete window_;
        delete dir_;
    }
    static QApplication* app_;
    static lists::FrmListMain* window_;
    static QTemporaryDir* dir_;
};
QApplication* ListBrokenFiles::app_ = nullptr;
lists::FrmListMain* ListBrokenFiles::window_ = nullptr;
QTemporaryDir* ListBrokenFiles::dir_ = nullptr;

TEST_P(ListBrokenFiles, AreRefusedNamingTheFile) {
    const Case& c = GetParam();
    const fs::path dir = fs::path(dir_->path().toStdString()) / c.name;
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", dir);
    // The order matters: some cases damage or remove a result file, so the results come first, and
    // the snapshot after the damage is what the project must still equal at the end.
    writeResults(dir);
    c.breakIt(dir);
    const auto before = snapshot(dir);

    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    // The refusal may come at opening; only a project that opens is asked for the table that reads
    // the broken file.
    bool refused = !window_->openProject((dir / "LAYERED.PO1").string());
    if (!refused) {
        if (c.table.empty()) {
            refused = window_->viewResultTable(lists::resultTable(4)) == nullptr;
        } else {
            std::string text;
            refused = !window_->listingText(1, c.table, text);
        }
    }
    EXPECT_TRUE(refused);
    bool named = false;
    for (const plat::MessageRequest& m : ui.messages()) {
        EXPECT_FALSE(holdsLatinSentence(m.text)) << "a message in English: " << m.text;
        // File name and phrases have to meet in the same message; spread over two messages they do
        // not count.
        bool says = m.text.find(c.brokenFile) != std::string::npos;
        for (const std::string& w : c.says) says = says && m.text.find(w) != std::string::npos;
        named = named || says;
    }
    std::string all;
    for (const plat::MessageRequest& m : ui.messages()) all += m.text + "\n";
    EXPECT_TRUE(named) << "no message names " << c.brokenFile << " and says what is wrong:\n" << all;
    // Closed before the second snapshot, so a write at closing is caught too.
    window_->closeProject();
    // EXPECT_TRUE on the comparison keeps the files' bytes out of the failure output.
    EXPECT_TRUE(snapshot(dir) == before) << "a file of the project was changed";
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// cases() runs when the tests are registered, before SetUpTestSuite, so it builds the edits but
// touches no file.
INSTANTIATE_TEST_SUITE_P(LayeredExample, ListBrokenFiles, ::testing::ValuesIn(cases()), caseName);

}  // namespace
