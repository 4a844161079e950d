/*
 * Maps a graphic kind number to what the plane dialog offers, and converts soil levels and plane
 * positions between stored metres and text in the user's length unit. The stored choice goes
 * through adjustPlaneOnLoad first, which corrects a plane that the kind or project cannot use.
 * Positions are written and read with the same unit factor, so a shown text converts back to
 * metres, up to the rounding of the number format.
 */
#include "graphics/core/plane_choice.h"

#include <cmath>

#include "common/core/cls_kalder.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"

namespace graphics {

// drawsVerticalPlane tests this too, so a kind added here can also be drawn in a vertical soil
// plane. Kinds 28 and 29 are soil-only but get no dialog.
bool offersPlaneChoice(int kind) { return (kind >= 1 && kind <= 5) || (kind >= 11 && kind <= 14); }

bool soilOnlyKind(int kind) { return (kind >= 11 && kind <= 14) || kind == 28 || kind == 29; }

// Only kinds 3 and 4 append planeText; an unlisted kind gets the general caption.
std::string planeDialogCaption(int kind, const std::string& planeText) {
    auto r = [](const char* s) { return ClsKalder::ResolveString(s); };
    switch (kind) {
        case 1: return "النتائج في رسم مجسم منظوري";
        case 2: return "النتائج على هيئة خطوط كنتور";
        case 3: return "قيم النتائج" + planeText;
        case 4: return "منحنيات توزيع النتائج" + planeText;
        case 5: return "النتائج على هيئة ديجرامات الدوائر";
        case 11: return r("الت|1شوه في التربة على هيئة متجهات");
        case 12: return r("ال|1تشوه في التربة على هيئة شبكة مشوهة");
        case 13: return r("الإ|1جهادات الرئيسية في التربة على هيئة عيدان");
        case 14: return r("الا|1نفعالات الرئيسية في التربة على هيئة عيدان");
        case 28: return r("الإ|1جهادات في الحائط الرئيسية على هيئة عيدان");
        case 29: return r("الا|1نفعالات الرئيسية في الحائط على هيئة عيدان");
        default: return "عرض رسومي للنتائج";
    }
}

std::vector<std::string> planeLevelTexts(const std::vector<float>& z, int32_t nz) {
    std::vector<std::string> out;
    const UnitSettings& u = unitSettings();
    // Index 0 of z is not a level, so list entry 0 is level k = 1. The size test ends the list
    // early when z is shorter than nz + 2.
    for (int32_t k = 1; k <= nz + 1 && static_cast<size_t>(k) < z.size(); ++k)
        out.push_back("ع = " +
                      BasUnits::FormatValue(std::fabs(z[static_cast<size_t>(k)] * u.Unit_Length1Factor),
                                            numberFormats().format[8]) +
                      " " + u.Unit_Length1Symb + ",       k = " + std::to_string(k));
    return out;
}

std::string planePositionText(float position) {
    return BasUnits::FormatValue(position * unitSettings().Unit_Length1Factor, numberFormats().format[8]);
}

bool planePositionFromText(const std::string& text, float& position) {
    std::string t;
    // Blanks go and a comma counts as the decimal point, so "2 ,5" is read as 2.5.
    for (char ch : text)
        if (ch != ' ') t += ch == ',' ? '.' : ch;
    double v = 0;
    const double f = unitSettings().Unit_Length1Factor;
    // Every refusal comes before the assignment, so position keeps its old value when false is
    // returned.
    if (t.empty() || f == 0 || !plat::vbParseNumberTo(t, v) || !std::isfinite(v) || std::fabs(v) > 1e38) return false;
    position = static_cast<float>(v / f);
    return true;
}

bool adjustPlaneOnLoad(PlaneChoice& c, int kind, bool isolatedSlab) {
    const bool foundation = !soilOnlyKind(kind);
    // Only ChosenPlane changes here; the stored level and both positions stay as they were.
    if (!foundation && c.ChosenPlane == 1) c.ChosenPlane = 2;
    if (!isolatedSlab && (c.ChosenPlane == 3 || c.ChosenPlane == 4)) c.ChosenPlane = 1;
    return foundation;
}

}  // namespace graphics
