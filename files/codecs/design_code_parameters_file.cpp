/*
 * Reads and writes the design code parameters as a text file of 32 lines: five booleans, two rule
 * names and 25 numbers. Both directions walk the same pointer list from numbers(), so its order is
 * the line order of the file. The reader first parses every number and then checks the ranges.
 */
#include "files/codecs/design_code_parameters_file.h"

#include <array>

#include <cmath>
#include <optional>

#include "common/core/settings_files.h"
#include "files/codecs/codec_io.h"
#include "platform/core/vb_number.h"

namespace kalfiles {
namespace {

// One number on a line of its own (a comma would split it in two values).
float numberLine(plat::TextFileReader& in, int line) {
    // The bound lies just under the largest float, so the narrowing below stays in range.
    const std::string text = in.lineInput();
    const std::optional<double> v = plat::vbParseNumber(text);
    if (!v || std::fabs(*v) > 3.4e38)
        throw plat::VbError(plat::kErrTypeMismatch, "السطر " + std::to_string(line) + " \"" + text + "\" ليس عددا",
                            in.path());
    return static_cast<float>(*v);
}

template <size_t N>
bool among(const std::string& text, const char* const (&rules)[N]) {
    for (const char* r : rules)
        if (text == r) return true;
    return false;
}

constexpr int kFactorCount = 20;  // the numbers before the five least reinforcements

template <typename P>
auto numbers(P& p) {
    return std::array<decltype(&p.GammaEC2), 25>{
        &p.GammaEC2, &p.Gamma_sEC2, &p.Gamma_cEC2, &p.Gamma_DIN1045, &p.GammaACI, &p.Phi, &p.GammaECP,
        &p.Gamma_sECP, &p.Gamma_cECP, &p.Xi, &p.Chi, &p.RmaxACI, &p.RmaxECP, &p.AlfaEC2, &p.Alfa_DIN1045,
        &p.AlfaACI, &p.AlfaECP, &p.AlfaREC2, &p.Beta1ACI, &p.Beta1ECP, &p.RohT, &p.RohC1, &p.RohC2, &p.AsC, &p.AsT};
}

}  // namespace

DesignCodeParameters readDesignCodeParameters(const std::string& path) {
    DesignCodeParameters p;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        for (bool* flag : {&p.XiByCode, &p.ChiByCode, &p.Beta1ByCode, &p.RmaxByCodeACI, &p.RmaxByCodeECP})
            *flag = in.inputBoolean();
        p.MinAsTOption = in.lineInput();
        p.MinAsCOption = in.lineInput();
        // The text must equal a known rule exactly, including case and blanks.
        if (!among(p.MinAsTOption, kMinTensionRules))
            throwDamaged(path, "السطر 6 \"" + p.MinAsTOption + "\" لا يذكر قاعدة معروفة لأقل تسليح شد");
        if (!among(p.MinAsCOption, kMinCompressionRules))
            throwDamaged(path, "السطر 7 \"" + p.MinAsCOption + "\" لا يذكر قاعدة معروفة لأقل تسليح ضغط");
        int line = 8;
        for (float* v : numbers(p)) *v = numberLine(in, line++);
        // The safety, reduction and block factors divide or scale the design;
        // the least reinforcement may be nothing but never less.
        line = 8;
        for (float* v : numbers(p)) {
            const bool rate = line >= 8 + kFactorCount;
            if (rate ? !(*v >= 0) : !(*v > 0))
                throwDamaged(path, "السطر " + std::to_string(line) + " " + plat::vbStrNumber(*v, plat::VbNumKind::Single) +
                                       (rate ? " أقل تسليح سالب" : " معامل ليس أكبر من صفر"));
            ++line;
        }
    });
    return p;
}

DesignCodeParameters loadDesignCodeParameters(bool* failed) {
    return kalder::loadSettingsFile<DesignCodeParameters>("RFT", DesignCodeParameters{}, readDesignCodeParameters,
                                                          failed);
}

void writeDesignCodeParameters(const std::string& path, const DesignCodeParameters& p) {
    withFilePath(path, [&] {
        plat::TextFileWriter out(path);
        for (bool flag : {p.XiByCode, p.ChiByCode, p.Beta1ByCode, p.RmaxByCodeACI, p.RmaxByCodeECP})
            out.writeBoolean(flag).endLine();
        out.printLine(p.MinAsTOption);
        out.printLine(p.MinAsCOption);
        // p is const and would yield pointers to const, which float* cannot take.
        DesignCodeParameters copy = p;
        for (float* v : numbers(copy)) out.writeSingle(*v).endLine();
        out.commit();
    });
}

}  // namespace kalfiles
