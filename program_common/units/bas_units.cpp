#include "program_common/units/bas_units.h"

#include "common/core/cls_kalder.h"
#include "platform/core/paths.h"
#include "platform/core/vb_number.h"

UnitSettings& unitSettings() {
    static UnitSettings units = [] {
        const KalderUnits d = ClsKalder::DefaultUnits();
        return UnitSettings{d.Unit_Length1Symb, d.Unit_Length1Factor, d.Unit_Length2Symb, d.Unit_Length2Factor,
                            d.Unit_Force1Symb,  d.Unit_Force1Factor,  d.Unit_Force2Symb,  d.Unit_Force2Factor,
                            d.Unit_TemperatureSymb};
    }();
    return units;
}

NumberFormats& numberFormats() {
    static NumberFormats formats;
    return formats;
}

namespace BasUnits {
namespace {
std::string inner(const std::string& symbol) {
    if (symbol.size() < 2) return {};
    return symbol.substr(1, symbol.size() - 2);
}
}  // namespace

double GetUnitFactor(int kind) {
    const UnitSettings& u = unitSettings();
    const double L1 = u.Unit_Length1Factor, L2 = u.Unit_Length2Factor;
    const double F1 = u.Unit_Force1Factor, F2 = u.Unit_Force2Factor;
    switch (kind) {
    case 0: return F1 / (L1 * L1);
    case 1: return F1;
    case 2: return F1 * L1;
    case 3: return F1 / (L1 * L1 * L1);
    case 4: return F1 / L1;
    case 5: return L1 * L1 * L1 * L1;
    case 6: return L1 * L1 * L1;
    case 7: return L1 * L1;
    case 8: return L2 * L2 / L1;
    case 9: return F2 / (L1 * L1);
    case 10: return F1 * L1;
    case 11: return L1 * L1;
    case 12: return L1;
    default: return 0;
    }
}

std::string GetUnitSymbol(int kind) {
    const UnitSettings& u = unitSettings();
    const std::string L1 = inner(u.Unit_Length1Symb), L2 = inner(u.Unit_Length2Symb);
    const std::string F1 = inner(u.Unit_Force1Symb), F2 = inner(u.Unit_Force2Symb);
    const std::string angle = inner("[دائري]"), seconds = inner("[ث]");
    switch (kind) {
    case 0: return "[" + F1 + "/" + L1 + "2]";
    case 1: return "[" + F1 + "." + L1 + "/" + L1 + "]";
    case 2: return "[" + F1 + "." + L1 + "]";
    case 3: return "[" + F1 + "/" + L1 + "3]";
    case 4: return "[" + F1 + "/" + L1 + "]";
    case 5: return "[" + L1 + "4]";
    case 6: return "[" + L1 + "3]";
    case 7: return "[" + L1 + "2]";
    case 8: return "[" + L2 + "2/" + L1 + "]";
    case 9: return "[" + F2 + "/" + L1 + "2]";
    case 10: return "[" + F1 + "." + L1 + "/" + angle + "]";
    case 11: return "[" + L1 + "2/" + seconds + "]";
    case 12: return "[" + L1 + "/" + seconds + "]";
    default: return "[]";
    }
}

std::string FormatValue(double value, const std::string& format) {
    if (format.empty()) {
        std::string s = plat::vbStrNumber(static_cast<float>(value), plat::VbNumKind::Single);
        const size_t first = s.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : s.substr(first);
    }
    return plat::vbFormat(value, format);
}

double GetResultUnitFactor(int resultKind) { return GetUnitFactor(ResultKindToTableKind(resultKind)); }

std::string GetResultUnitSymbol(int resultKind) { return GetUnitSymbol(ResultKindToTableKind(resultKind)); }

}  // namespace BasUnits

namespace BasStart {

void ReadUnits() {
    UnitSettings& u = unitSettings();
    ClsKalder::ReadUnits(u.Unit_Length1Symb, u.Unit_Length1Factor, u.Unit_Length2Symb, u.Unit_Length2Factor,
                         u.Unit_Force1Symb, u.Unit_Force1Factor, u.Unit_Force2Symb, u.Unit_Force2Factor,
                         u.Unit_TemperatureSymb);
}

void ReadNumberFormats() { numberFormats() = kalder::loadNumberFormats(); }

}  // namespace BasStart
