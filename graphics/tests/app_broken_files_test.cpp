// The graphics program, started as its main starts it, on broken copies of
// the calculated layered example: each broken data or result file is refused
// with the Arabic message that names it and says what is wrong, the message
// the solver gives for the same file, and no file of the project is changed.
#include <gtest/gtest.h>

#include <QApplication>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"

using namespace gtest_support;

namespace {

// Binary mode keeps CR bytes and zeros as stored, so an edit changes nothing but what it aims at
// and snapshots compare byte for byte.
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
    // Records count from 1, so record 10 starts at byte 9 * 128 = 1152. Four bytes are replaced
    // and the other 124 of the record stay. The file must already reach that far, as the buffer is
    // not grown.
    std::memcpy(b.data() + (record - 1) * 128, &v, 4);
    writeBytes(p, b);
}

std::vector<std::string> lines(const fs::path& p) {
    std::vector<std::string> out;
    std::istringstream in(readBytes(p));
    for (std::string l; std::getline(in, l);) {
        // The file is read in binary, so getline leaves the CR of a CRLF ending. It is taken off
        // here because writeLines adds it again; otherwise an edited file would get doubled CRs.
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

// Keyed by file name, so the order in which the folder is listed does not matter: two snapshots
// differ when a file was added, removed or altered. Subfolders are not looked into.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().filename().string()] = readBytes(e.path());
    return files;
}

struct Case {
    const char* name;
    // Gets the folder of the test's own copy, never the shared calculated example.
    std::function<void(const fs::path&)> breakIt;
    // The data graphic asked for after opening (a title of the data plan), or
    // none: the values of the first result offered are chosen.
    std::string data;
    const char* brokenFile;
    // Texts that must stand together with brokenFile in one and the same message.
    std::vector<std::string> says;
};

std::vector<Case> cases() {
    auto edit = [](const char* file, std::function<void(std::vector<std::string>&)> f) {
        // file and f are captured by value because the returned function runs long after edit has
        // returned.
        return [file, f](const fs::path& d) {
            auto l = lines(d / file);
            f(l);
            writeLines(d / file, l);
        };
    };
    // .PL6 lines: 1 the node count, 2k and 2k + 1 node k, 852 the element count.
    return {
        {"thickness_0", [](const fs::path& d) { setSingle(d / "LAYERED.P21", 10, 0); }, "تخانة البلاطة", "LAYERED.P21",
         {"مجموعة العناصر 1", "السمك"}},
        {"modulus_0", [](const fs::path& d) { setSingle(d / "LAYERED.P21", 11, 0); }, "تخانة البلاطة", "LAYERED.P21",
         {"مجموعة العناصر 1", "معامل المرونة"}},
        {"bow_tie", edit("LAYERED.PL6", [](auto& l) { std::swap(l[2 * 2 - 1], l[2 * 3 - 1]); }), "", "LAYERED.PL6",
         {"العنصر 2", "متقاطع الأضلاع"}},
        {"element_count_one_short", edit("LAYERED.PL6", [](auto& l) { l[851] = "383"; }), "", "LAYERED.PL6",
         {"عدد العناصر 383"}},
        {"repeated_node", edit("LAYERED.PL6", [](auto& l) { l[857] = l[855]; }), "", "LAYERED.PL6",
         {"العنصر 1", "مكررة"}},
        {"point_load_x_nan", [](const fs::path& d) { setSingle(d / "LAYERED.PC1", 12, std::nanf("")); }, "نظام التحميل",
         "LAYERED.PC1", {"الحمل المركز 1", "خارج حدود"}},
        {"bau_version_record_zeroed",
         [](const fs::path& d) {
             std::string b = readBytes(d / "LAYERED.BAU");
             // Offset 79 * 128 is record 80 counted from 1; here the whole record is cleared, not
             // just its first four bytes.
             std::memset(b.data() + 79 * 128, 0, 128);
             writeBytes(d / "LAYERED.BAU", b);
         },
         "", "LAYERED.BAU", {"سجل الإصدار 9", "تالف"}},
        {"bau_layer_depths_not_increasing", [](const fs::path& d) { setSingle(d / "LAYERED.BAU", 21, 2); }, "",
         "LAYERED.BAU", {"الجسة 1", "الطبقة 2", "عمق الطبقة السابقة"}},
        {"bau_groundwater_nan", [](const fs::path& d) { setSingle(d / "LAYERED.BAU", 1, std::nanf("")); }, "",
         "LAYERED.BAU", {"عمق المياه الجوفية"}},
        {"version_91", edit("LAYERED.PO1", [](auto& l) { l[0] = "Version 91"; }), "", "LAYERED.PO1", {"سطر الإصدار 9"}},
        // The first result drawn at opening: the settlements.
        {"settlements_one_short", edit("LAYERED.PH1", [](auto& l) { l.pop_back(); }), "", "LAYERED.PH1",
         {"انتهى الملف قبل آخر قيمة"}},
        {"settlement_not_a_number", edit("LAYERED.PH1", [](auto& l) { l[10] = "abc"; }), "", "LAYERED.PH1",
         {"ليست عددا"}},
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
            // A quote that is never closed hides the rest of the line. The count starts again
            // after a quoted name, so words on both sides of it do not add up.
            i = close == std::string::npos ? line.size() : close + 1;
            words = 0;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            size_t j = i;
            while (j < line.size() && std::isalpha(static_cast<unsigned char>(line[j]))) ++j;
            // A single letter breaks the run. "LAYERED.PO1 not found" gives 1, 2, then 0 at the
            // digit, then 1, 2: no sentence.
            words = j - i >= 2 ? words + 1 : 0;
            if (words >= 3) return true;
            i = j;
            continue;
        }
        // Spaces and this punctuation keep the run going; a digit, a slash or a byte of an Arabic
        // letter ends it.
        if (std::strchr(" ,:;.()-", ch) == nullptr) words = 0;
        ++i;
    }
    return false;
}

class GraphicsBrokenFiles : public ::testing::TestWithParam<Case> {
protected:
    static const fs::path& calculated() {
        // Calculated once per process and shared by the cases, so tests must copy from it and not
        // write to it. An empty path means the calculation failed.
        static const fs::path dir = calculatedExample("layered_raft", "LAYERED");
        return dir;
    }
    QApplication& qapp = graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    // Refers to ui, so it must be declared after it: members are destroyed in reverse order and
    // the scope ends while ui still exists.
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
};

TEST_P(GraphicsBrokenFiles, AreRefusedNamingTheFile) {
    const Case& c = GetParam();
    ASSERT_FALSE(calculated().empty()) << "the example did not calculate";
    const fs::path dir = freshDir(std::string("broken_") + c.name);
    for (const auto& e : fs::directory_iterator(calculated()))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
    c.breakIt(dir);
    // Taken after the damage, so the comparison at the end shows what the program wrote and not
    // what breakIt did.
    const auto before = snapshot(dir);

    auto w = std::make_unique<graphics::MDIGraphic>();
    graphics::installGraphicWindow(*w);
    w->resize(1000, 700);
    w->show();
    // A file read at opening can end the case here; the others show their damage when a graphic
    // that needs them is asked for.
    bool refused = !w->openProject((dir / "LAYERED.PO1").string());
    if (!refused && !c.data.empty()) {
        choices.answer(c.data);
        // The answers are queued before ShowGraphicKind, which asks for them while it runs.
        choices.answer(std::vector<std::string>{"ترقيم العقد"});
        w->ShowGraphicKind(17);
        refused = w->state.ResultTitle != c.data || w->ControlInitGraphic != 1;
    } else if (!refused) {
        choices.answer(std::vector<std::string>{});  // the first result as offered
        w->ShowGraphicKind(3);
    }
    // What the user is told: the messages, and the status line of a graphic
    // that could not be drawn.
    std::vector<std::string> told;
    for (const plat::MessageRequest& m : ui.messages()) told.push_back(m.text);
    if (!refused) {
        told.push_back(w->statusText().toStdString());
        // On the result path refused is still false here, so a missing picture is what counts as
        // refusal.
        refused = w->view.MetafileHandle == 0 || w->ControlInitGraphic != 1;
    }
    bool named = false;
    std::string all;
    for (const std::string& m : told) {
        EXPECT_FALSE(holdsLatinSentence(m)) << "a message in English: " << m;
        bool says = m.find(c.brokenFile) != std::string::npos;
        // The words may not be spread over several messages: one message has to hold the file name
        // and all of them.
        for (const std::string& word : c.says) says = says && m.find(word) != std::string::npos;
        named = named || says;
        all += m + "\n";
    }
    EXPECT_TRUE(named) << "no message names " << c.brokenFile << " and says what is wrong:\n" << all;
    // A picture may still appear, provided a message named the fault.
    EXPECT_TRUE(refused || named) << "the broken file was drawn";
    // The window goes first, so that anything written while it closes is also caught by the
    // comparison.
    w.reset();
    EXPECT_TRUE(snapshot(dir) == before) << "a file of the project was changed";
}

// GoogleTest accepts only letters, digits and underscores here and needs unique names; the name
// also goes into the test's folder name.
std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }
// Makes GoogleTest print the case name in place of a dump of the object's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// cases() is evaluated when the tests are registered, before any runs, so it may only describe the
// damage; files are touched later, through breakIt.
INSTANTIATE_TEST_SUITE_P(LayeredExample, GraphicsBrokenFiles, ::testing::ValuesIn(cases()), caseName);

}  // namespace
