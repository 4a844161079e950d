/*
 * Builds the rows of the single-item dialog and carries each value from internal units to the text
 * shown and back. MakeLayout takes captions, units and limits from the current global data and
 * unit settings; DisplayText multiplies a stored value by the factor of its unit; Confirm checks
 * the texts row by row and divides them again through StoredText. Rows and values are matched by
 * position alone, so the field order of a layout is also the order of the values. The layout, the
 * data kind and the unit settings must stay the same between showing a value and confirming it, or
 * it is converted back with another factor.
 */
#include "data_editor/tables/core/input_data.h"

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/loads/load_model.h"
#include "files/codecs/value_ranges.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"

namespace InputData {

namespace G = GLOBAL;

namespace {

// Values of Field::type, handed on to ClsKalder::InputType. Confirm treats two of them specially:
// kString rows are taken over unchecked, and kVariant rows may hold the letter F instead of a
// number.
constexpr int kInt = 1, kSingle = 2, kString = 4, kVariant = 5;

// The unit label and factor of a quantity kind of the data editor's table (9 moment per radian).
std::string U(int k) { return BasUnits::GetResultUnitSymbol(k); }
// A stored value times this factor is the value shown; a typed value divided by it is the value
// stored.
double factorOf(int k) { return BasUnits::GetResultUnitFactor(k); }
const KalderUnits& units() { return unitSettings(); }

// Takes min before max, while InputType in Confirm takes max before min. Both limits are compared
// with the typed text, so they are in the unit shown, unlike Field::range, which applies to the
// stored value.
Field f(std::string label, std::string unit, int type = kSingle, double min = -1e38, double max = 1e38) {
    Field x;
    x.label = std::move(label), x.unit = std::move(unit), x.type = type, x.min = min, x.max = max;
    return x;
}
// The upper limit is the count at the time the layout is made; a layout kept while groups or types
// are added would still refuse the new numbers.
Field numbered(std::string label, int count) { return f(std::move(label), "[ـ]", kInt, 1, count); }
// A field whose stored value its file's reader holds to `range`.
Field ranged(Field x, const kalfiles::ValueRange& range, std::string unit) {
    // The range stays in internal units. The unit text only labels the message in Confirm; the
    // numbers there are converted with shownFactor.
    x.range = range;
    x.rangeUnit = std::move(unit);
    return x;
}
Field spring(std::string label, int unitKind) {
    return ranged(f(std::move(label), U(unitKind)), kalfiles::ranges::kSpring, U(unitKind));
}
// `unit` is the text beside the field and may carry a load symbol, as in "P " plus the force unit;
// `symbol` is the bare unit for the range message.
Field load(std::string label, std::string unit, const std::string& symbol) {
    return ranged(f(std::move(label), std::move(unit)), kalfiles::ranges::kLoadValue, symbol);
}
Field place(std::string label, const std::string& unit) {
    return ranged(f(std::move(label), unit), kalfiles::ranges::kCoordinate, unit);
}

// The letter F described here works because these rows are kVariant: DisplayText and StoredText
// pass it through without a conversion.
const std::string kSupportsHelp = std::string("في هذه القائمة، يتم تحديد نقط الركائز.") + "\r" + "\r" +
                                  "مدخلات الأحرف:" + "\r" + "'0' يعني ركيزة جاسئة،" + "\r" + "'F'" +
                                  " يعني ركيزة حره،" + "\r" + "'0<أو>0' يعني ركيزة مرنة.";
const std::string kSpringsHelp =
    std::string("في هذه النافذة، يتم وصف الركائز المرنة") + " من خلال تعريف جساءة اليايات.";

// Data kinds whose displacements or settlements are shown in the second length unit. For these the
// first length unit is never matched, so the data kind decides which of the two factors applies to
// a length.
bool lengthTwoKind(int dataKind) { return dataKind == 2 || dataKind == 8 || dataKind == 10 || dataKind == 11; }
// The empty part is excluded because find() reports an empty string as found everywhere; a unit
// without a symbol would then match every field.
bool contains(const std::string& s, const std::string& part) { return !part.empty() && s.find(part) != std::string::npos; }
std::string trim(std::string s) {
    // Strips leading blanks only. For a text of blanks alone find_first_not_of gives npos, and
    // erase then empties the string.
    s.erase(0, s.find_first_not_of(' '));
    return s;
}
// Formats with an empty format text, for values that must not be cut to the decimals of a display
// format.
std::string plain(double v) { return trim(BasUnits::FormatValue(v, {})); }
// Accepts a decimal comma, so "2,5" and "2.5" both give 2.5. A text that is no number gives 0,
// which is why Confirm runs InputType before anything is converted.
double parse(const std::string& s) {
    std::string t = s;
    for (char& c : t)
        if (c == ',') c = '.';
    return plat::vbParseNumber(t).value_or(0.0);
}

// The choice of a list that takes no typed text.
class ListChoice : public KalderInputControl {
public:
    // The text is fixed at construction, so Confirm reads back exactly the chosen entry after the
    // check.
    explicit ListChoice(std::string text) : text_(std::move(text)) {}
    std::string text() const override { return text_; }

private:
    std::string text_;
};

}  // namespace

// Kind 8 is split further by the data kind; the other kinds ignore it. At the end the rows are
// fitted to the values: surplus rows are cut, and missing ones are added as blank fields up to
// six. With two values a four-row layout keeps its first two rows; a negative count changes
// nothing. An unknown kind also gets blank rows, so callers must look at `known` and not at the
// number of fields.
Layout MakeLayout(int kind, int dataKind, int count) {
    Layout l;
    const std::string L1 = units().Unit_Length1Symb, L2 = units().Unit_Length2Symb, F1 = units().Unit_Force1Symb;
    const bool grid = G::MethodNo == 16;
    // With method 16 the positions of point loads and moments are shown but locked; the other
    // layouts do not use this.
    auto xy = [&](Field& x) { x.enabled = !grid; };
    // The corners come without a file range. The load layouts add the coordinate range to each
    // one, while the reference line takes them as they are.
    auto corners = [&](const char* a, const char* b) {
        return std::vector<Field>{f(std::string(a) + " " + "س1", L1), f(std::string(a) + " " + "ص1", L1),
                                  f(std::string(b) + " " + "س2", L1), f(std::string(b) + " " + "ص2", L1)};
    };
    if (kind == 8) {
        switch (dataKind) {
        case 2:
            // The braces follow the member order of Layout; the last two flags are numberedChoices
            // and known. The field list stays empty here and is filled by the next statement.
            l = {"ركائز/ شروط حدية", "قيود العقد", "Boundary.bmp", "5_6_3_3", {}, {}, {}, true, true};
            l.fields = {numbered("نماذج الأعمدة", G::SupportData.NSupportColumnType),
                        f(std::string("ازاحة") + " w", L2, kVariant), f(std::string("دوران") + " Theta x", "[دائري]", kVariant),
                        f(std::string("دوران") + " Theta y", "[دائري]", kVariant)};
            break;
        case 6:
            l = {"مناطق الجسات", std::string("مناطق الجسات") + ":", "", "5_15_3_4", {}, {}, {}, true, true};
            l.fields = {numbered("المنطقة تابعة للجسة رقم", G::BoringZones.NB)};
            break;
        case 7:
            l = {"ركائز يايات", "ركائز يايات", "Spring.bmp", "5_5_3_3", {}, {}, {}, true, true};
            // Unit kind 4 serves the translational spring and 9 the rotational ones, so their
            // factors differ although all three share the same spring range.
            l.fields = {numbered("نماذج الأعمدة", G::SpringSupportData.NSpringColumnType),
                        spring(std::string("ياي رأسي") + " kz", 4), spring(std::string("ياي دوران") + " ktx", 9),
                        spring(std::string("ياي دوران") + " kty", 9)};
            break;
        case 8:
            l = {"هبوط إضافي", "هبوط تربة إضافي", "", "5_19_3_3", {}, {}, {}, false, true};
            l.fields = {f(std::string("هبوط تربة إضافي") + " Ss", L2)};
            break;
        case 9:
            l = {"نماذج الخوازيق", std::string("نماذج الخوازيق") + ":", "", "",
                 "من خلال هذه القائمة، يتم تحديد الخازوق عند العقدة i. ", {}, {}, true, true};
            l.fields = {numbered("رقم نموذج الخوازيق", G::NPGTimp)};
            break;
        case 10:
        case 11:
            l = {"ركائز/ شروط حدية", "قيود العقد", dataKind == 10 ? "BoundaryPlaneFrame.bmp" : "BoundaryPlaneStress.bmp",
                 "", kSupportsHelp, {}, {}, false, true};
            l.fields = {f(std::string("ازاحة") + " u", L2, kVariant), f(std::string("ازاحة") + " w", L2, kVariant)};
            // Only data kind 10 has a rotation, and it is added last so that the rows for u and w
            // keep their places in both kinds.
            if (dataKind == 10) l.fields.push_back(f(std::string("دوران") + " Theta", "[دائري]", kVariant));
            break;
        case 12:
        case 13:
            l = {"ركائز يايات", "ركائز يايات", dataKind == 12 ? "SpringPlaneFrame.bmp" : "SpringPlaneStress.bmp", "",
                 kSpringsHelp, {}, {}, false, true};
            l.fields = {spring(std::string("ياي أفقي") + " kh", 4), spring(std::string("ياي رأسي") + " kv", 4)};
            if (dataKind == 12) l.fields.push_back(spring(std::string("ياي دوران") + " kt", 9));
            break;
        case 14:
        case 15:
            l = {"أحمال عقدية", "أحمال عقدية", dataKind == 14 ? "LoadConstFrame.bmp" : "LoadPlaneStress.bmp", "",
                 dataKind == 14 ? "في هذه القائمة، يتم تحديد الحمل الخارجية Pv, Ph, M."
                                : "في هذه القائمة، يتم تحديد الحمل الخارجية Pv, Ph.",
                 {}, {}, false, true};
            l.fields = {f(std::string("الحمل") + " Pv", F1), f(std::string("الحمل") + " Ph", F1)};
            if (dataKind == 14) l.fields.push_back(f(std::string("عزم") + " M", U(2)));
            break;
        default:
            // Reached by data kinds without node values here; the caption and the texts stay
            // empty.
            l.known = false;
        }
    } else {
        switch (kind) {
        case 10: {
            l = {"التحميل", std::string("أحمال مركزة") + ":", "PointLoad.bmp", "5_16_4_1", {}, {}, {}, true, true};
            Field x = place("موضع-س", L1), y = place("موضع-ص", L1);
            xy(x), xy(y);
            l.fields = {numbered("نماذج الأعمدة", static_cast<int>(BasLoad::SlabLoads.ColumnTypes.size())),
                        load("الحمل", "P " + F1, F1), x, y};
            break;
        }
        case 11:
        case 12: {
            const bool mx = kind == 11;
            l = {"التحميل", std::string("عزوم") + (mx ? " Mx:" : " My:"), mx ? "MomentX.bmp" : "MomentY.bmp",
                 mx ? "5_16_4_2" : "5_16_4_3", {}, {}, {}, false, true};
            Field x = place("موضع-س", L1), y = place("موضع-ص", L1);
            xy(x), xy(y);
            l.fields = {load(std::string("عزوم") + (mx ? " Mx" : " My"), U(2), U(2)), x, y};
            break;
        }
        case 13:
        case 14: {
            const bool moment = kind == 14;
            l = {"التحميل", std::string(moment ? "عزوم خطية" : "أحمال خطية") + ":", "LineLoad.bmp", "5_16_4_4", {}, {}, {},
                 false, true};
            // The unit kind differs between line moments (1) and line loads (4). The same kind
            // must go into the unit text and into the range unit, since the factor is found from
            // the text and the message shows the other.
            const std::string u = moment ? "Ml " + U(1) : "pl " + U(4);
            l.fields = {load("قيمة الحمل الإبتدائية", u, U(moment ? 1 : 4)), load("قيمة الحمل النهائية", u, U(moment ? 1 : 4))};
            for (auto& c : corners("بداية الحمل", "نهاية الحمل")) l.fields.push_back(ranged(c, kalfiles::ranges::kCoordinate, L1));
            break;
        }
        case 16:
            l = {"التحميل", std::string("أحمال موزعة") + ":", "DistLoad.bmp", "5_16_4_5", {}, {}, {}, false, true};
            l.fields = {load("قيمة الحمل", "p " + U(0), U(0))};
            for (auto& c : corners("بداية الحمل", "نهاية الحمل")) l.fields.push_back(ranged(c, kalfiles::ranges::kCoordinate, L1));
            break;
        case 21:
        case 22:
            l = {"عناصر الكمرات", std::string("عناصر الكمرات") + ":", "", "5_4_3_3", {}, {}, {}, true, true};
            l.fields = {numbered("رقم المجموعة", G::NGridGruppe), f("بداءً من العقدة رقم", "[ـ]", kInt, 1, G::Nk),
                        f("انتهاءً الى العقدة رقم", "[ـ]", kInt, 1, G::Nk)};
            break;
        case 30:
            l = {"مناطق النماذج", std::string("مناطق النماذج") + ":", "", "5_13_3", {}, {}, {}, true, true};
            l.fields = {numbered("رقم المجموعة", G::NElementGroup)};
            break;
        case 35:
        case 37: {
            const bool hinge = kind == 35;
            l = {hinge ? "تحرير المفصلات" : "تحرير حمل العنصر",
                 std::string(hinge ? "تحرير المفصلات" : "تحرير حمل العنصر") + ":",
                 hinge ? "HingePlaneFrame.bmp" : "LoadDistFrame.bmp", "",
                 hinge ? std::string("في هذه القائمة، يتم تحديد العناصر الكمرية المفصلية.") + "\r"
                       : std::string("في هذه القائمة، يتم تحديد الأحمال الخطية الخارجية.") + "\r",
                 {}, {}, false, true};
            // Row 0 offers these texts as its choices. It is a kString field, so Confirm returns
            // the chosen text itself and not a position in the list.
            l.fixedChoices = hinge ? std::vector<std::string>{"I     مفصلة", "J     مفصلة", "I و J مفصلة"}
                                   : std::vector<std::string>{"الوزن الذاتي", "حمل الجليد", "حمل الرياح"};
            l.fields = {f(hinge ? "أنواع المفصلات" : "نوع الحمل", "", kString)};
            // Member loads get one row more than hinges, so the two node rows stand at 2 and 3 for
            // loads but at 1 and 2 for hinges.
            if (!hinge) l.fields.push_back(f("حمل العناصر", "p " + U(4)));
            Field a = f("بداءً من العقدة رقم", "I =", kInt, 1, G::Nk), b = f("انتهاءً الى العقدة رقم", "J =", kInt, 1, G::Nk);
            // The member's end nodes are for information only. Confirm does not look at `enabled`,
            // so their texts are still checked against 1 to the number of nodes.
            a.enabled = b.enabled = false;
            l.fields.push_back(a);
            l.fields.push_back(b);
            break;
        }
        case 46:
            l = {"مرجع", std::string("خط مرجعي") + ":", "", "5_3_10_7", {}, {}, {}, false, true};
            l.fields = corners("بداية المرجع", "نهاية المرجع");
            break;
        case 47:
            l = {"مرجع", std::string("نقطة مرجعية") + ":", "", "5_3_10_6", {}, {}, {}, false, true};
            l.fields = {f("موضع-س", L1), f("موضع-ص", L1)};
            break;
        case 477: {
            const std::string c = "منسوب التأسيس بالنسبة إلى منسوب إسناد ثابت";
            l = {c, c + ":", "FixdDatum.bmp", "5_13_5_4", {}, {}, {}, false, true};
            // the range the slab file's reader takes, in the unit shown
            const double k = units().Unit_Length1Factor;
            // The limits are multiplied by the length factor because they are compared with the
            // typed text: with a factor of 100, a limit of 5 becomes 500.
            l.fields = {f(c, "Hm " + L1, kSingle, kalfiles::ranges::kDepth.low * k, kalfiles::ranges::kDepth.high * k)};
            break;
        }
        case 478:
            l = {"إحداثي نقطة الأصل", std::string("إحداثي نقطة الأصل") + ":", "Coord.bmp", "5_13_5_3", {}, {}, {}, false,
                 true};
            l.fields = {f("الإحداثي-س", "Xo " + L1, kSingle, kalfiles::ranges::kCoordinate.low * units().Unit_Length1Factor,
                          kalfiles::ranges::kCoordinate.high * units().Unit_Length1Factor),
                        f("الإحداثي-ص", "Yo " + L1, kSingle, kalfiles::ranges::kCoordinate.low * units().Unit_Length1Factor,
                          kalfiles::ranges::kCoordinate.high * units().Unit_Length1Factor),
                        f("دوران نظام المحاور", std::string("Beta o ") + "[°]", kSingle, 0, 360)};
            break;
        default:
            l.known = false;
        }
    }
    // As many rows as values (at most six).
    if (count >= 0 && static_cast<int>(l.fields.size()) > count) l.fields.resize(count);
    while (static_cast<int>(l.fields.size()) < count && l.fields.size() < 6) l.fields.push_back(Field{});
    return l;
}

// The first unit symbol found in the field's unit text decides the factor. The order of the tests
// must stay the same as in shownFactor and StoredText, otherwise a value would be shown with one
// factor and stored with another.
std::string DisplayText(const Field& fd, const std::string& value, int dataKind) {
    const auto& u = units();
    // Tested before the conversion, as the letter is no number; a small f is shown as a capital.
    if (fd.type == kVariant && (value == "F" || value == "f")) return "F";
    const double v = ClsKalder::CSngPrivate(KalderVariant(value));
    if (contains(fd.unit, u.Unit_Length1Symb) && !lengthTwoKind(dataKind))
        return trim(BasUnits::FormatValue(v * u.Unit_Length1Factor, numberFormats().format[8]));
    if (contains(fd.unit, u.Unit_Length2Symb) && lengthTwoKind(dataKind))
        return plain(static_cast<float>(v * u.Unit_Length2Factor));
    if (contains(fd.unit, u.Unit_Force1Symb))
        return trim(BasUnits::FormatValue(v * u.Unit_Force1Factor, numberFormats().format[0]));
    for (int k : {0, 1, 2, 4})
        if (contains(fd.unit, U(k)))
            return trim(BasUnits::FormatValue(v * factorOf(k), numberFormats().format[0]));
    // These kinds are shown without a display format, unlike the ones above, which are cut to the
    // load format.
    for (int k : {3, 5, 9})
        if (contains(fd.unit, U(k))) return plain(static_cast<float>(v * factorOf(k)));
    // A unit text with none of the symbols, such as that of a node number, means the value is
    // shown as stored.
    return value;
}

// The factor of the unit a field shows its value in (as StoredText converts).
double shownFactor(const Field& fd, int dataKind) {
    const auto& u = units();
    if (contains(fd.unit, u.Unit_Length1Symb) && !lengthTwoKind(dataKind)) return u.Unit_Length1Factor;
    if (contains(fd.unit, u.Unit_Length2Symb) && lengthTwoKind(dataKind)) return u.Unit_Length2Factor;
    if (contains(fd.unit, u.Unit_Force1Symb)) return u.Unit_Force1Factor;
    for (int k : {0, 1, 2, 4, 3, 5, 9})
        if (contains(fd.unit, U(k))) return factorOf(k);
    // No unit found: the typed number is the stored number, so ranges are compared and shown
    // unconverted.
    return 1;
}

// Reverse of DisplayText. With a length factor of 100, the typed "250" is divided to 2.5 and
// returned as text in internal units.
std::string StoredText(const Field& fd, const std::string& text, int dataKind) {
    const auto& u = units();
    if (fd.type == kVariant && text == "F") return text;
    // as typed, converted from the unit shown: never rounded to the display format
    const double t = parse(trim(text));
    // Narrowed to single precision before formatting, the same precision in which Confirm tests
    // the range.
    auto typed = [&](double factor) { return plain(static_cast<float>(t / factor)); };
    if (contains(fd.unit, u.Unit_Length1Symb) && !lengthTwoKind(dataKind)) return typed(u.Unit_Length1Factor);
    if (contains(fd.unit, u.Unit_Length2Symb) && lengthTwoKind(dataKind))
        return plain(static_cast<float>(t / u.Unit_Length2Factor));
    if (contains(fd.unit, u.Unit_Force1Symb)) return typed(u.Unit_Force1Factor);
    for (int k : {0, 1, 2, 4})
        if (contains(fd.unit, U(k))) return typed(factorOf(k));
    for (int k : {3, 5, 9})
        if (contains(fd.unit, U(k))) return plain(static_cast<float>(t / factorOf(k)));
    return text;
}

// Each row passes through the type check, the conversion and then the range test. After a refusal
// `values` is a mix of new and old entries, so it may be used only when the result is true.
bool Confirm(const Layout& layout, int dataKind, std::vector<std::string> texts, std::vector<std::string>& values,
             int& failed, const std::vector<std::string>& originals) {
    values.resize(layout.fields.size());
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        const Field& fd = layout.fields[i];
        // Missing texts count as empty and still go through the check of their field.
        std::string text = i < texts.size() ? texts[i] : std::string();
        if (fd.type != kString) {
            // row 0 of whole numbers is a list without free text: no choice stays empty
            KalderTextValue box(text, fd.label);
            ListChoice choice(text);
            KalderInputControl& checked = i == 0 && fd.type == kInt ? static_cast<KalderInputControl&>(choice) : box;
            // InputType returns true when it refuses the text, the opposite of this function's own
            // result.
            if (ClsKalder::InputType(checked, fd.type, fd.max, fd.min, fd.label)) {
                failed = static_cast<int>(i);
                return false;
            }
            // Read back from the control, so the steps below use what it holds after the check.
            text = checked.text();
        }
        // Compares with the text the original would be shown as. If 1.23456 is displayed as 1.23
        // and the text is still 1.23, the original 1.23456 is kept instead of the rounded number.
        // Without originals every row counts as typed.
        const bool unchanged = i < originals.size() && text == DisplayText(fd, originals[i], dataKind);
        values[i] = fd.type == kString ? text : unchanged ? originals[i] : StoredText(fd, text, dataKind);
        // a typed value as it will be stored, against the range its file's reader holds
        if (!unchanged && fd.range && fd.type != kString && !(fd.type == kVariant && values[i] == "F")) {
            const double typed = parse(trim(text));
            // Recomputed from the typed text, not from values[i], and narrowed to float so that
            // the bounds meet the number as it is stored. A value already outside the range passes
            // as long as the user leaves it unchanged.
            const float stored = static_cast<float>(typed / shownFactor(fd, dataKind));
            if (!fd.range->holds(stored)) {
                BasGlobal::DefaultMousePointer();
                plat::msgBox("'" + trim(text) + "' " + fd.label + ": القيمة يجب أن تكون " +
                                 fd.range->text(shownFactor(fd, dataKind), fd.rangeUnit),
                             plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                             fd.label);
                // The index of the refused row lets the caller return to it; the rows after it
                // have not been looked at.
                failed = static_cast<int>(i);
                return false;
            }
        }
    }
    // -1 tells the caller that no row was refused, since 0 is a valid row.
    failed = -1;
    return true;
}

}  // namespace InputData
