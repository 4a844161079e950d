/*
 * Reads and writes the seven lines of reinforcement design data, six numbers and the name of the
 * design code, and supplies the concrete and steel grades belonging to a code. The code name links
 * the two halves: the grade lists are found by exactly the text stored in the file.
 */
#include "files/codecs/reinforcement_data_file.h"

#include <cmath>
#include <optional>

#include "files/codecs/codec_io.h"
#include "platform/core/vb_number.h"

namespace kalfiles {
namespace {

// One number on a line of its own (a comma would split it in two values).
float numberLine(plat::TextFileReader& in, int line) {
    // Taking the whole line keeps the line number in the message right, because each call uses up
    // exactly one line.
    const std::string text = in.lineInput();
    const std::optional<double> v = plat::vbParseNumber(text);
    // The limit lies just below the largest float, so the cast below cannot overflow: 1e39 parses
    // as a double but is refused here.
    if (!v || std::fabs(*v) > 3.4e38)
        throw plat::VbError(plat::kErrTypeMismatch, "السطر " + std::to_string(line) + " \"" + text + "\" ليس عددا",
                            in.path());
    return static_cast<float>(*v);
}
}  // namespace

ReinforcementData readReinforcementData(const std::string& path) {
    ReinforcementData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        int line = 1;
        // The order of the members is the file format and must stay the same as in
        // writeReinforcementData.
        for (float* v : {&d.Fck, &d.Fyk, &d.D1x, &d.D2x, &d.D1y, &d.D2y}) *v = numberLine(in, line++);
        d.DesignCode = in.lineInput();
    });
    return d;
}

// The code name is the last line, and the reader takes one line for it, so a name with a line
// break would come back cut short.
void writeReinforcementData(const std::string& path, const ReinforcementData& data) {
    if (data.DesignCode.find_first_of("\r\n") != std::string::npos)
        throw plat::VbError(plat::kErrInvalidCall, "اسم كود التصميم يحتوي على فاصل أسطر", path);
    withFilePath(path, [&] {
        plat::TextFileWriter out(path);
        for (float v : {data.Fck, data.Fyk, data.D1x, data.D2x, data.D1y, data.D2y}) out.writeSingle(v).endLine();
        out.printLine(data.DesignCode);
        out.commit();
    });
}

// The comparison is exact, so case and spaces count: "EC 2" can match where "EC2" does not.
bool isDesignCode(const std::string& text) {
    for (const char* c : kDesignCodes)
        if (text == c) return true;
    return false;
}

// The value need not be the number in the name, and one name can have different values: "C 250" is
// 20 under "ECP (Limit)" but 9.5 under "ECP (Working)". A grade therefore means nothing without
// its code. An unknown code gives an empty list.
std::vector<DesignGrade> concreteGrades(const std::string& code) {
    if (code == "EC 2")
        return {{"C 12/15", 12}, {"C 16/20", 16}, {"C 20/25", 20}, {"C 25/30", 25}, {"C 30/37", 30},
                {"C 35/45", 35}, {"C 40/50", 40}, {"C 45/55", 45}, {"C 50/60", 50}};
    if (code == "DIN 1045")
        return {{"B 5", 3.5f}, {"B 10", 7}, {"B 15", 10.5f}, {"B 25", 17.5f}, {"B 35", 23}, {"B 45", 27}, {"B 55", 30}};
    if (code == "ACI")
        return {{"C 7", 7}, {"C 14", 14}, {"C 21", 21}, {"C 25", 25}, {"C 28", 28}, {"C 35", 35}, {"C 42", 42}};
    if (code == "ECP (Limit)")
        return {{"C 150", 12}, {"C 175", 14}, {"C 200", 16}, {"C 225", 18}, {"C 250", 20}, {"C 275", 22}, {"C 300", 25}};
    if (code == "ECP (Working)")
        return {{"C 150", 6.5f}, {"C 175", 7}, {"C 200", 8}, {"C 225", 9}, {"C 250", 9.5f}, {"C 275", 10}, {"C 300", 10.5f}};
    return {};
}

// As with concrete, the code decides the value: "S 36/52" gives 360 under "ECP (Limit)" and 200
// under "ECP (Working)".
std::vector<DesignGrade> steelGrades(const std::string& code) {
    if (code == "EC 2")
        return {{"BSt 220", 220}, {"BSt 420", 420}, {"BSt 500", 500}, {"BSt 550", 550}, {"BSt 600", 600}};
    if (code == "DIN 1045") return {{"BSt 220", 220}, {"BSt 420", 420}, {"BSt 500", 500}};
    if (code == "ACI") return {{"S 240", 240}, {"S 280", 280}, {"S 350", 350}, {"S 420", 420}};
    if (code == "ECP (Limit)") return {{"S 24/35", 240}, {"S 28/45", 280}, {"S 36/52", 360}, {"S 40/60", 400}};
    if (code == "ECP (Working)") return {{"S 24/35", 140}, {"S 28/45", 160}, {"S 36/52", 200}, {"S 40/60", 220}};
    return {};
}

}  // namespace kalfiles
