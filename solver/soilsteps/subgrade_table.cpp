/*
 * Turns moduli into table texts in the display unit and takes edited texts back as stored values.
 * The builders multiply by the unit factor and the read-back divides by it, so a caller must pass
 * the same factor to both. The editor that shows a table is one function held for the whole
 * program. It has to be set before a step asks for it, and an empty one tests as false. Entry 0 is
 * spare in the value and text lists alike.
 */
#include "solver/soilsteps/subgrade_table.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace soilsteps {

namespace {

ModuliTableEditor& editorSlot() {
    // Created on first use, so an editor can be set even while other static objects are still
    // being initialised.
    static ModuliTableEditor editor;
    return editor;
}

const std::string kLf = "\n";

std::string trimmed(const std::string& t) {
    const size_t a = t.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = t.find_last_not_of(" \t");
    return t.substr(a, b - a + 1);
}

double numberOf(const std::string& text) {
    std::string t = trimmed(text);
    // A comma counts as the decimal sign, never as a thousands separator: "25,5" is 25.5, while
    // "1.234,5" becomes "1.234.5" and is refused because text is left over after the number.
    std::replace(t.begin(), t.end(), ',', '.');
    if (t.empty()) throw plat::VbError(plat::kErrTypeMismatch, "خانة فارغة في الجدول");
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || *end != '\0')
        throw plat::VbError(plat::kErrTypeMismatch, "الخانة '" + text + "' في الجدول ليست عددا");
    return v;
}

std::vector<std::string> cells(const std::vector<double>& v, int count, double factor, const std::string& format) {
    std::vector<std::string> out(static_cast<size_t>(count) + 1);
    for (int k = 1; k <= count; ++k)
        out[static_cast<size_t>(k)] = BasUnits::FormatValue(v.at(static_cast<size_t>(k)) * factor, format);
    // Entry 0 stays an empty text. v must reach index count, otherwise at() throws.
    return out;
}

}  // namespace

void setModuliTableEditor(ModuliTableEditor editor) { editorSlot() = std::move(editor); }
const ModuliTableEditor& moduliTableEditor() { return editorSlot(); }

ModuliTable boringModuliTable(const std::vector<double>& ksm, int count, double factor, const std::string& unit,
                              const std::string& format) {
    ModuliTable t;
    t.HelpTitle = "متوسط رد فعل التربة ksm" + std::string(" ksm");
    t.HelpText = "من خلال هذه القائمة، يتم إظهار وإعادة تحديد متوسط رد فعل التربة للجسات ksm " + unit + ".";
    t.HeadGrid = t.HelpTitle;
    t.TitleGrid0 = "جسة" + kLf + "رقم" + kLf + "I" + kLf + "[ـ]";
    t.TitleGrid1 = "متوسط رد فعل التربة ksm" + kLf + " " + kLf + "ksm" + kLf + unit;
    t.ColumnHelp = "متوسط رد فعل التربة ksm" + std::string(" ksm");
    t.Cells = cells(ksm, count, factor, format);
    t.Factor = factor, t.Unit = unit;
    return t;
}

ModuliTable nodeModuliTable(const std::vector<double>& ks, int count, double factor, const std::string& unit,
                            const std::string& format) {
    ModuliTable t;
    t.HelpTitle = "معامل رد فعل التربة عند العقد" + std::string(" ks");
    t.HelpText = "من خلال هذه القائمة، يتم إظهار وإعادة تحديد معامل رد فعل التربة عند العقد ks " + unit + ".";
    t.HeadGrid = t.HelpTitle;
    t.TitleGrid0 = "عقدة" + kLf + "رقم" + kLf + "I" + kLf + "[ـ]";
    t.TitleGrid1 = "معامل رد فعل التربة عند العقد" + kLf + " " + kLf + "ks" + kLf + unit;
    t.ColumnHelp = "معامل رد فعل التربة عند العقد";
    t.Cells = cells(ks, count, factor, format);
    t.Factor = factor, t.Unit = unit;
    return t;
}

void readBackModuli(const std::vector<std::string>& shown, const std::vector<std::string>& returned, int count,
                    double factor, std::vector<double>& values) {
    // Four returned entries with count 5 give three rows. An empty list gives -1, so the loop does
    // not run.
    const int rows = std::min(count, static_cast<int>(returned.size()) - 1);
    for (int k = 1; k <= rows; ++k) {
        const size_t i = static_cast<size_t>(k);
        // A value 12345.678 shown as "12346" stays 12345.678 if the cell was not edited. Blanks
        // around the text do not count as an edit.
        if (i < shown.size() && trimmed(returned[i]) == trimmed(shown[i])) continue;
        // Tested only once a cell was really edited, so an untouched table passes with any factor.
        if (factor == 0) throw plat::VbError(plat::kErrDivisionByZero, "معامل وحدة المعاملات صفر");
        // With factor 0.001, a typed "25,5" is stored as 25500.
        values.at(i) = numberOf(returned[i]) / factor;
    }
}

}  // namespace soilsteps
