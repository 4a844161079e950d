// Drawing settings: file names, item names, defaults, reading and saving.
#include "common/drawing/setting_class.h"

#include <algorithm>
#include <exception>

#include "common/core/cls_kalder.h"
#include "common/drawing/setting_dialog_runner.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace {

using P = VORNAPrograms;

bool isData(P p) { return p == P::VORNAData; }
bool isGraphicOrData(P p) { return p == P::VORNAData || p == P::VORNAGraphic; }
bool isBoring(P p) { return p == P::VORNAPELORA || p == P::ProgPELORA; }

// Upper bound of a 1-based array whose element 0 is unused: 36 elements give 35. An empty array
// gives 0 instead of wrapping below zero, so the loops from 1 to the bound do not run.
int32_t upper(size_t size) { return size == 0 ? 0 : static_cast<int32_t>(size) - 1; }

// Writes outside the array are dropped without an error. The default tables can therefore be
// written in full into an array that has fewer elements than the program has items.
template <typename T>
void setAt(std::vector<T>& a, int32_t i, const T& v) {
    if (i >= 0 && i < static_cast<int32_t>(a.size())) a[i] = v;
}

// The number is joined directly to the text, so any space between them must already be in the
// text: "x " with count 3 gives "x 1", "x 2", "x 3".
std::vector<std::string> numbered(const std::string& text, int count, int from = 1) {
    std::vector<std::string> out;
    for (int k = from; k < from + count; ++k) out.push_back(text + std::to_string(k));
    return out;
}

// A name's place in the list fixes its item number: the first name is item 1, and the same number
// selects the item's element in the caller's arrays and its record in the settings file. A name
// inserted in the middle would shift the meaning of saved values. The lists hold 35 names for data
// and graphic, 19 for the section program, 9 for VORNAPELORA and 12 for ProgPELORA.
std::vector<std::string> lineNames(P p) {
    if (isGraphicOrData(p))
        return {"حدود البلاطة", "العناصر", "رسم مجسم منظوري", "منحنيات توزيع النتائج", "خطوط الكنتور",
                "مفتاح", "ديجرامات الدوائر", "أسهم ردود الأفعال", "حدود الصفحة", "صندوق التوصيف",
                "عيدان العزم الرئيسي الموجب", "عيدان العزم الرئيسي السالب", "أبعاد البلاطة", "الأحمال",
                "شروط حدية", "جسات", "تخانة البلاطة", "محاور", "عناصر الكمرات", "ركائز يايات", "محور التماثل",
                "رمز التماثل", "متجهات التشوه في التربة", "الشبكة المشوهة للتشوه في التربة", "أسهم المحاور",
                "محاور الكمرات", "الخوازيق في المسقط الأفقي", "طول الخازول", "تظليل الخازوق", "هبوط تربة إضافي",
                "نقط وخطوط مرجعية", "الأعمدة", "المحاور المتعامدة",
                "Punching shear مساحة القطاع الحرج في القص الثاقب", "حواف العناصر القالبية"};
    if (p == P::VORNASection) {
        std::vector<std::string> v{"الشبكة", "حدود الصفحة", "صندوق التوصيف", "محاور", "موقع القطاع"};
        for (auto& s : numbered("قطاع رقم", 13)) v.push_back(s);
        v.push_back("قطاع رقم>=14");
        return v;
    }
    if (isBoring(p)) {
        std::vector<std::string> v{"صندوق التوصيف", "حدود الصفحة", "حدود الجسات", "مناسيب طبقات التربة",
                                   "رموز التربة", "المياه الجوفية", "الأساس", "شريط القياس"};
        if (p == P::VORNAPELORA) {
            v.push_back("العمق الفعال");
        } else {
            for (const char* s : {"القوام", "نماذج التربة", "عينات اللب", "عينات خاصة"}) v.push_back(s);
        }
        return v;
    }
    return {};
}

// For data and graphic, 11 single items are followed by five groups of 14, which makes 81. Each
// group has numbers 1 to 13 and one shared entry for 14 and above. The groups begin after items
// 11, 25, 39, 53 and 67, so pile model 3 is item 53 + 3 = 56. SetDefaultPaintColors relies on the
// same starts.
std::vector<std::string> paintNames(P p) {
    if (isGraphicOrData(p)) {
        std::vector<std::string> v{"الأحمال", "شروط حدية", "يايات", "المنطقة I: استكمال ثلاثي",
                                   "المنطقة II: استكمال ثنائي", "المنطقة III: العقد المصاحبة لجسه", "دائرة الجسة",
                                   "هبوط تربة إضافي", "ديجرامات دوائر موجبة", "ديجرامات دوائر سالبة",
                                   "Punching shear مساحة القطاع الحرج في القص الثاقب"};
        for (const char* g : {"مادة بلاطة رقم ", "نموذج كمرات رقم ", "منطقة جزئية رقم ", "نموذج خوازيق رقم ",
                              "نموذج أعمدة رقم "}) {
            for (auto& s : numbered(g, 13)) v.push_back(s);
            v.push_back(std::string(g) + ">=14");
        }
        return v;
    }
    if (p == P::ProgPELORA) return {"المياه الجوفية", "الأساس", "شريط القياس", "عينات خاصة"};
    if (p == P::VORNAPELORA)
        return {"المياه الجوفية", "الأساس", "شريط القياس", "الإجهاد الناشئ من الأساس",
                "الإجهاد الناشئ من الأساسات المجاورة", "الإجهاد الناشئ من وزن التربة"};
    return {};
}

// The positions tie in with the numbers used in SetDefaultOrdinates; item 14 for data and graphic,
// for instance, is the largest diameter of the circular diagrams. The two boring programs share
// items 1 to 6, and only ProgPELORA has a seventh.
std::vector<std::string> ordinateNames(P p) {
    if (isGraphicOrData(p))
        return {"أقصى طول للحدود الدائرية", "أقصى طول ضلع للحدود الانتقالية", "أقصى طول للأحمال كأسهم",
                "أقصى طول لليايات الرأسية", "أقصى قطر لليايات الدورانية", "أقصى قطر للأحمال في المسقط الأفقي",
                "أقصى قطر للجسات", "أقصى طول لرمز التماثل", "أقصى طول للمسافة بين العناصر المنفصلة",
                "أقصى طول للنقط المرجعية", "أقصى بعد لرسومات المجسم المنظوري", "أقصى بعد لتخانة البلاطة",
                "أقصى بعد لمنحنيات توزيع النتائج", "أقصى قطر لديجرامات الدوائر", "أقصى طول لردود الأفعال كأسهم",
                "أقصى طول للعزوم الرئيسية، الإجهادات والانفعالات كعيدان",
                "أقصى طول للتشوه في التربة على هيئة متجهات", "أقصى طول للتشوه في التربة على هيئة شبكة مشوهة",
                "أقصى طول لأسهم المحاور", "أقصى طول للخوازيق"};
    if (p == P::VORNASection) return {"العلامات", "المحور الرئسي"};
    if (isBoring(p)) {
        std::vector<std::string> v{"قطاع الجسة", "الأساس", "شريط القياس", "المسافة بين الجسات", "منسوب المياه",
                                   "العمق الفعال"};
        if (p == P::ProgPELORA) v.push_back("العينات");
        return v;
    }
    return {};
}

// Data and graphic agree on items 1 to 6 but not on item 7, which is additional settlement in one
// and internal beam forces in the other. Their switches are kept in different files, unlike their
// line, paint and ordinate settings.
std::vector<std::string> displayNames(P p) {
    if (isData(p))
        return {"الأحمال", "شروط حدية", "ركائز يايات", "نماذج العناصر", "نظام كمري", "مجموعة", "هبوط تربة إضافي"};
    if (p == P::VORNAGraphic)
        return {"الأحمال", "شروط حدية", "ركائز يايات", "نماذج العناصر", "نظام كمري", "مجموعة",
                "القوى الداخلية للكمرات", "المحاور", "ردود الأفعال على شكل اسهم", "تخانة البلاطة",
                "رسم مجسم منظوري", "خطوط كنتور", "ديجرامات الدوائر", "منحنيات توزيع النتائج",
                "التشوه في التربة على هيئة متجهات", "التشوه في التربة على هيئة شبكة مشوهة", "القص الثاقب",
                "نماذج الأعمدة"};
    if (isBoring(p)) {
        std::vector<std::string> v{"اسم الجسة", "وصف الطبقة", "عمق الطبقة", "إظهار نصوص رموز الجسات",
                                   "شريط القياس", "الأساس", "منسوب المياه"};
        if (p == P::VORNAPELORA) {
            v.push_back("العمق الفعال");
            v.push_back("قيمة الإجهاد");
        }
        return v;
    }
    return {};
}

// Data and list have a single font; the others have four or five, with the title second and the
// label box third. SetDefaultFonts depends on these two positions.
std::vector<std::string> fontNames(P p) {
    switch (p) {
        case P::VORNAData: return {"معطيات"};
        case P::VORNAGraphic: return {"معطيات/ نتائج", "عنوان", "صندوق التوصيف", "مفتاح", "محاور"};
        case P::VORNAList: return {"معطيات/ نتائج"};
        case P::VORNASection: return {"نتائج", "عنوان", "صندوق التوصيف", "مفتاح", "محاور"};
        case P::VORNAPELORA: return {"معطيات تقنية-أرضية للطبقة", "عنوان", "صندوق التوصيف", "مفتاح"};
        case P::ProgPELORA: return {"وصف", "عنوان", "صندوق التوصيف", "مفتاح"};
        default: return {};
    }
}

// A program without a table for the kind gets an empty list. NamedItemCount is then 0 and
// ItemNames returns only blank names, which is not treated as an error.
std::vector<std::string> namesOf(SettingKind kind, P p) {
    switch (kind) {
        case SettingKind::Line: return lineNames(p);
        case SettingKind::Paint: return paintNames(p);
        case SettingKind::Ordinate: return ordinateNames(p);
        case SettingKind::Font: return fontNames(p);
        case SettingKind::Display: return displayNames(p);
    }
    return {};
}

// Path of the kind's file for the running program ("" when it has none);
// the file error reports name it through Prod.
std::string chooseFile(SettingKind kind, bool forWrite, VORNAPrograms program = ClsKalder::VORNAProg) {
    const std::string name = SettingClass::SettingFileName(kind, program);
    if (name.empty()) return {};
    // Reading and saving ask for the path separately, so the two calls need not be assumed to give
    // the same location.
    const std::string path = forWrite ? plat::settingsFileForWrite(name) : plat::settingsFileForRead(name);
    ClsKalder::Prod = path;
    return path;
}

// Reads the kind's file into the caller's arrays with `readItems`; a missing
// file gives the defaults silently, a damaged one the error report and the defaults.
void readPattern(SettingKind kind, const std::function<void(plat::TextFileReader&)>& readItems,
                 const std::function<void()>& defaults) {
    // Finding the path, opening the file and reading it share one try block, so a failure at any
    // of these steps ends in the same report followed by the defaults. The readers passed in
    // change the caller's arrays only after their last item, so the defaults never start from a
    // half-read set.
    try {
        const std::string path = chooseFile(kind, false);
        if (path.empty() || !plat::fileExists(path)) {
            defaults();
            return;
        }
        plat::TextFileReader in(path);
        readItems(in);
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        defaults();
    }
}

// Turns an array that is too short into a reported error before it is indexed, since operator[] on
// a vector does no check itself. With n = 35 the array needs at least 36 elements, because element
// 0 counts too; longer arrays pass.
template <typename T>
void requireLength(const std::vector<T>& a, int32_t n) {
    if (upper(a.size()) < n) throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
}

// The show pattern: an error while the dialog is prepared is reported and
// leaves the caller's values as they were.
bool runDialog(SettingWorkingCopy& copy) {
    // Reset before the dialog runs, so that an exception thrown by it leaves False here and not
    // the True of an earlier OK. An installed DialogRunner takes the place of the built-in dialog.
    ClsKalder::chooseControl = false;
    const bool ok = SettingClass::DialogRunner ? SettingClass::DialogRunner(copy) : runSettingDialog(copy);
    ClsKalder::chooseControl = ok;
    return ok;
}

// Builds the part of the working copy common to all kinds; the caller adds the value arrays
// afterwards. The running program is stored in the copy, and a save from the dialog uses that
// stored program to choose its file.
SettingWorkingCopy prepare(SettingKind kind, int32_t n) {
    SettingWorkingCopy c;
    c.kind = kind;
    c.program = ClsKalder::VORNAProg;
    c.n = n;
    if (n < 1) throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    // The array must cover every named item: line settings of the graphic program need n of at
    // least 35. A larger n is accepted, and the items beyond the table have blank names.
    if (n < SettingClass::NamedItemCount(kind, c.program))
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    c.names = SettingClass::ItemNames(kind, c.program, n);
    return c;
}

}  // namespace

// ---- tables ----

std::string SettingClass::SettingFileName(SettingKind kind, VORNAPrograms program) {
    // Data and graphic share one file for lines, paint and ordinates, and the two boring programs
    // share one for each kind. A change in the items of one program therefore also concerns the
    // file the other looks for. An empty name makes reading fall back to the defaults and saving
    // return false.
    const bool gd = isGraphicOrData(program), bor = isBoring(program), sec = program == P::VORNASection;
    switch (kind) {
        case SettingKind::Line: return gd ? "lineform.gra" : sec ? "lineform.sec" : bor ? "lineform.bor" : "";
        case SettingKind::Paint: return gd ? "paint.gra" : bor ? "paint.bor" : "";
        case SettingKind::Ordinate: return gd ? "ordinate.gra" : sec ? "ordinate.sec" : bor ? "ordinate.bor" : "";
        case SettingKind::Font:
            switch (program) {
                case P::VORNAData: return "font.dat";
                case P::VORNAGraphic: return "font.gra";
                case P::VORNAList: return "font.lst";
                case P::VORNASection: return "font.sec";
                default: return bor ? "font.bor" : "";
            }
        case SettingKind::Display:
            return program == P::VORNAData ? "nodispla.dat"
                   : program == P::VORNAGraphic ? "nodispla.gra"
                   : bor ? "nodispla.bor"
                         : "";
    }
    return {};
}

// Moves the 0-based table to 1-based item numbers, so table[0] lands in out[1]. The result has n +
// 1 elements even where the table is shorter; table entries beyond n are left out, and a negative
// n gives just the empty element 0.
std::vector<std::string> SettingClass::ItemNames(SettingKind kind, VORNAPrograms program, int32_t n) {
    std::vector<std::string> out(static_cast<size_t>(std::max(0, n)) + 1);
    const std::vector<std::string> table = namesOf(kind, program);
    for (int32_t i = 1; i <= n && i <= static_cast<int32_t>(table.size()); ++i) out[i] = table[i - 1];
    return out;
}

int32_t SettingClass::NamedItemCount(SettingKind kind, VORNAPrograms program) {
    return static_cast<int32_t>(namesOf(kind, program).size());
}

// Red goes into the lowest byte and blue into the third: index 12 (255, 0, 0) gives 255, and index
// 9 (0, 0, 255) gives 255 << 16 = 16711680. An index outside 0 to 15 gives black.
int32_t SettingClass::PaletteColor(int32_t index) {
    static const int32_t rgb[16][3] = {{0, 0, 0},     {0, 0, 128},     {0, 128, 0},   {0, 128, 128},
                                       {128, 0, 0},   {128, 0, 128},   {128, 128, 0}, {192, 192, 192},
                                       {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                       {255, 0, 0},   {255, 0, 255},   {255, 255, 0}, {255, 255, 255}};
    if (index < 0 || index > 15) index = 0;
    return rgb[index][0] | (rgb[index][1] << 8) | (rgb[index][2] << 16);
}

// ---- defaults ----

void SettingClass::SetDefaultLineSettings(std::vector<int32_t>& color_Value, std::vector<int32_t>& Style_Line,
                                          std::vector<float>& Thickness_Line) {
    // The colour array alone sets the number of items; shorter style or width arrays are filled as
    // far as they reach. The colour stored here is a palette number, whereas SetDefaultPaintColors
    // stores full colour values.
    for (int32_t i = 1; i <= upper(color_Value.size()); ++i) {
        setAt(color_Value, i, 1);
        setAt(Style_Line, i, 1);
        setAt(Thickness_Line, i, 0.5f);
    }
}

void SettingClass::SetDefaultPaintColors(std::vector<int32_t>& c, VORNAPrograms program) {
    const int32_t red = PaletteColor(12), blue = PaletteColor(9), green = PaletteColor(10), black = PaletteColor(0);
    if (isGraphicOrData(program)) {
        const int32_t singles[11] = {red, blue, blue, blue, red, green, blue, blue, red, blue, red};
        for (int32_t i = 1; i <= 11; ++i) setAt(c, i, singles[i - 1]);
        // Numbers 1 to 13 of a group take palette colours 1 to 13 and the entry for 14 and above
        // takes colour 14. For the first group that fills items 12 to 24 and then item 25, so the
        // next group begins at 26 without a gap.
        for (int32_t start : {11, 25, 39, 53, 67}) {
            for (int32_t k = 1; k <= 13; ++k) setAt(c, start + k, PaletteColor(k));
            setAt(c, start + 14, PaletteColor(14));
        }
    } else if (isBoring(program)) {
        setAt(c, 1, blue);
        setAt(c, 2, black);
        setAt(c, 3, blue);
        // Items 1 to 3 mean the same in both boring programs, but item 4 does not: special samples
        // here, stress from the foundation in the other program, which also has items 5 and 6.
        if (program == P::ProgPELORA) {
            setAt(c, 4, blue);
        } else {
            setAt(c, 4, green);
            setAt(c, 5, blue);
            setAt(c, 6, red);
        }
    }
}

void SettingClass::SetDefaultOrdinates(std::vector<float>& v, VORNAPrograms program) {
    if (isGraphicOrData(program)) {
        // Every item first gets 10, then the listed pairs of item number and value replace some of
        // them. The order matters, because the loop would overwrite the exceptions if it came
        // second.
        for (int32_t i = 1; i <= upper(v.size()); ++i) v[i] = 10;
        for (auto [i, x] : {std::pair{2, 2.f}, {4, 5.f}, {5, 5.f}, {6, 2.f}, {7, 4.f}, {9, 2.f}, {10, 3.f}, {14, 2.f}})
            setAt(v, i, x);
    } else if (program == P::VORNASection) {
        setAt(v, 1, 2.f);
        setAt(v, 2, 100.f);
    } else if (isBoring(program)) {
        // Items 1 and 4, the boring section and the distance between borings, get no value here
        // and keep what the caller's array already held.
        setAt(v, 2, 20.f);
        setAt(v, 3, 2.f);
        setAt(v, 5, 4.f);
        setAt(v, 6, 40.f);
        if (program == P::ProgPELORA) setAt(v, 7, 4.f);
    }
}

void SettingClass::SetDefaultDisplayValues(std::vector<bool>& b) {
    // Starts at 1 because element 0 belongs to no item; an empty array is left as it is.
    for (size_t i = 1; i < b.size(); ++i) b[i] = true;
}

void SettingClass::SetDefaultFonts(std::vector<std::string>& face, std::vector<float>& size,
                                   std::vector<int32_t>& esc, std::vector<int32_t>& weight,
                                   std::vector<bool>& italic, std::vector<bool>& underline,
                                   std::vector<bool>& strike, std::vector<int32_t>& color, VORNAPrograms program) {
    // The face array sets the number of fonts. Every font first gets the same basic format, and
    // the lines after the loop then adjust single fonts by their position in fontNames.
    const int32_t n = upper(face.size());
    for (int32_t i = 1; i <= n; ++i) {
        setAt(face, i, std::string("Simplified Arabic Fixed"));
        setAt(size, i, 3.f);
        setAt(esc, i, 0);
        setAt(weight, i, 400);
        if (i < static_cast<int32_t>(italic.size())) italic[i] = false;
        if (i < static_cast<int32_t>(underline.size())) underline[i] = false;
        if (i < static_cast<int32_t>(strike.size())) strike[i] = false;
        setAt(color, i, 0);
    }
    if (program == P::VORNAList) setAt(size, 1, 10.f);
    // A program with one font has neither title nor label box, so the adjustments of fonts 2 and 3
    // end here. The list program has already received its larger size of 10 for font 1.
    if (n == 1) return;
    setAt(size, 2, 4.f);
    if (italic.size() > 2) italic[2] = true;
    setAt(size, 3, 4.f);
    setAt(weight, 3, 700);
}

// ---- reading ----

void SettingClass::ReadLineSetting(std::vector<int32_t>& color_Value, std::vector<int32_t>& Style_Line,
                                   std::vector<float>& Thickness_Line) {
    readPattern(
        SettingKind::Line,
        [&](plat::TextFileReader& in) {
            const int32_t n = upper(color_Value.size());
            // Both lengths are checked before the first value is read. If one is too short, the
            // error leads to the defaults, which cope with short arrays because setAt skips
            // missing elements.
            requireLength(Style_Line, n);
            requireLength(Thickness_Line, n);
            std::vector<int32_t> c(color_Value), s(Style_Line);
            std::vector<float> w(Thickness_Line);
            // Each item is read as colour, style and width, the order in which SaveWorkingCopy
            // writes them. The values go into copies that replace the caller's arrays only after
            // item n, so a file that ends early does not leave new colours beside old widths.
            for (int32_t i = 1; i <= n; ++i) {
                c[i] = in.inputLong();
                s[i] = in.inputLong();
                w[i] = in.inputSingle();
            }
            color_Value = std::move(c), Style_Line = std::move(s), Thickness_Line = std::move(w);
        },
        [&] { SetDefaultLineSettings(color_Value, Style_Line, Thickness_Line); });
}

void SettingClass::ReadPaintSetting(std::vector<int32_t>& color_Value) {
    readPattern(
        SettingKind::Paint,
        [&](plat::TextFileReader& in) {
            std::vector<int32_t> c(color_Value);
            // The copy starts from the caller's array, so element 0 survives the exchange. The
            // file must supply a value for each of the n items; values after the last one are not
            // read.
            for (int32_t i = 1; i <= upper(c.size()); ++i) c[i] = in.inputLong();
            color_Value = std::move(c);
        },
        [&] { SetDefaultPaintColors(color_Value, ClsKalder::VORNAProg); });
}

void SettingClass::ReadOrdinateSetting(std::vector<float>& SngOrdinateVal) {
    readPattern(
        SettingKind::Ordinate,
        [&](plat::TextFileReader& in) {
            std::vector<float> v(SngOrdinateVal);
            // Reading into a copy matters for the boring programs, whose defaults skip items 1 and
            // 4. If reading fails at item 3, item 1 still holds the caller's value and not the one
            // just read.
            for (int32_t i = 1; i <= upper(v.size()); ++i) v[i] = in.inputSingle();
            SngOrdinateVal = std::move(v);
        },
        [&] { SetDefaultOrdinates(SngOrdinateVal, ClsKalder::VORNAProg); });
}

void SettingClass::ReadDisplayVal(std::vector<bool>& BlnDisplayVal) {
    readPattern(
        SettingKind::Display,
        [&](plat::TextFileReader& in) {
            std::vector<bool> v(BlnDisplayVal);
            for (int32_t i = 1; i <= upper(v.size()); ++i) v[i] = in.inputBoolean();
            BlnDisplayVal = std::move(v);
        },
        [&] { SetDefaultDisplayValues(BlnDisplayVal); });
}

void SettingClass::ReadFontSetting(std::vector<std::string>& face, std::vector<float>& size,
                                   std::vector<int32_t>& esc, std::vector<int32_t>& weight,
                                   std::vector<bool>& italic, std::vector<bool>& underline,
                                   std::vector<bool>& strike, std::vector<int32_t>& color) {
    readPattern(
        SettingKind::Font,
        [&](plat::TextFileReader& in) {
            const int32_t n = upper(face.size());
            requireLength(size, n), requireLength(esc, n), requireLength(weight, n), requireLength(italic, n);
            requireLength(underline, n), requireLength(strike, n), requireLength(color, n);
            auto f = face;
            auto s = size;
            auto e = esc, w = weight, c = color;
            auto it = italic, u = underline, st = strike;
            // The order per font is face, size, escapement, weight, colour, italic, underline,
            // strikeout. It must stay in step with the font case of SaveWorkingCopy, or numbers
            // would be taken for the wrong property; colour comes before the three switches in
            // both.
            for (int32_t i = 1; i <= n; ++i) {
                f[i] = in.inputString();
                s[i] = in.inputSingle();
                e[i] = in.inputLong();
                w[i] = in.inputLong();
                c[i] = in.inputLong();
                it[i] = in.inputBoolean();
                u[i] = in.inputBoolean();
                st[i] = in.inputBoolean();
            }
            face = std::move(f), size = std::move(s), esc = std::move(e), weight = std::move(w);
            color = std::move(c), italic = std::move(it), underline = std::move(u), strike = std::move(st);
        },
        [&] { SetDefaultFonts(face, size, esc, weight, italic, underline, strike, color, ClsKalder::VORNAProg); });
}

// ---- saving ----

bool SettingClass::SaveWorkingCopy(const SettingWorkingCopy& w) {
    try {
        // Uses the program stored in the working copy, not the running one, so names, values and
        // file belong together.
        const std::string path = chooseFile(w.kind, true, w.program);
        if (path.empty()) return false;  // the program keeps no file of this kind
        plat::TextFileWriter out(path);
        for (int32_t i = 1; i <= w.n; ++i) {
            switch (w.kind) {
                case SettingKind::Line:
                    out.writeLong(w.color[i]).writeLong(w.style[i]).writeSingle(w.width[i]).endLine();
                    break;
                case SettingKind::Paint: out.writeLong(w.color[i]).endLine(); break;
                case SettingKind::Ordinate: out.writeSingle(w.value[i]).endLine(); break;
                case SettingKind::Display: out.writeBoolean(w.flag[i]).endLine(); break;
                // A font takes four lines: face, size, then escapement with weight and colour,
                // then the three switches. The size comes from value, the array that holds the
                // ordinates for the ordinate kind.
                case SettingKind::Font:
                    out.printLine(w.face[i]);
                    out.writeSingle(w.value[i]).endLine();
                    out.writeLong(w.escapement[i]).writeLong(w.weight[i]).writeLong(w.color[i]).endLine();
                    out.writeBoolean(w.italic[i]).writeBoolean(w.underline[i]).writeBoolean(w.strikeOut[i]).endLine();
                    break;
            }
        }
        // Reached only when all items have been written; an exception in the loop goes to the
        // handler without a commit. False therefore means either a reported failure or, without
        // any report, a program that has no file of this kind.
        out.commit();
        return true;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return false;
    }
}

// ---- dialogs ----

void SettingClass::ShowLineSetting(std::vector<int32_t>& color_Value, std::vector<int32_t>& Style_Line,
                                   std::vector<float>& Thickness_Line) {
    try {
        const int32_t n = upper(color_Value.size());
        SettingWorkingCopy w = prepare(SettingKind::Line, n);
        requireLength(Style_Line, n);
        requireLength(Thickness_Line, n);
        // Takes elements 0 to n and leaves any surplus in longer arrays behind. The length checks
        // above must come first, because begin() + n + 1 would otherwise run past the end of a
        // short array.
        w.color.assign(color_Value.begin(), color_Value.begin() + n + 1);
        w.width.assign(Thickness_Line.begin(), Thickness_Line.begin() + n + 1);
        w.style.assign(n + 1, 0);
        for (int32_t i = 1; i <= n; ++i) {
            // The working copy keeps styles in 16 bits. A style of 32768 raises the overflow error
            // before the dialog opens, where a plain cast would turn it into -32768.
            if (Style_Line[i] < -32768 || Style_Line[i] > 32767)
                throw plat::VbError(plat::kErrOverflow, "Overflow");
            w.style[i] = static_cast<int16_t>(Style_Line[i]);
        }
        // Leaving here keeps the caller's arrays unchanged, even if values in the working copy
        // were edited or saved to the file from the dialog. After OK, only elements 1 to n are
        // copied back.
        if (!runDialog(w)) return;
        for (int32_t i = 1; i <= n; ++i) {
            color_Value[i] = w.color[i];
            Style_Line[i] = w.style[i];
            Thickness_Line[i] = w.width[i];
        }
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
}

void SettingClass::ShowPaintSetting(std::vector<int32_t>& color_Value) {
    try {
        const int32_t n = upper(color_Value.size());
        SettingWorkingCopy w = prepare(SettingKind::Paint, n);
        // The whole array can be copied without a length check because n was derived from this
        // same array.
        w.color = color_Value;
        if (!runDialog(w)) return;
        for (int32_t i = 1; i <= n; ++i) color_Value[i] = w.color[i];
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
}

void SettingClass::ShowOrdinateSetting(std::vector<float>& SngOrdinateVal) {
    try {
        const int32_t n = upper(SngOrdinateVal.size());
        SettingWorkingCopy w = prepare(SettingKind::Ordinate, n);
        w.value = SngOrdinateVal;
        if (!runDialog(w)) return;
        // The copy-back indexes up to n without a check, so a dialog or installed runner must keep
        // value at n + 1 elements or more.
        for (int32_t i = 1; i <= n; ++i) SngOrdinateVal[i] = w.value[i];
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
}

void SettingClass::ShowDisplayVal(std::vector<bool>& BlnDisplayVal) {
    try {
        const int32_t n = upper(BlnDisplayVal.size());
        // Programs without display names pass this step as long as n is at least 1; the items then
        // have blank names.
        SettingWorkingCopy w = prepare(SettingKind::Display, n);
        w.flag = BlnDisplayVal;
        if (!runDialog(w)) return;
        for (int32_t i = 1; i <= n; ++i) BlnDisplayVal[i] = w.flag[i];
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
}

void SettingClass::ShowFontSetting(std::vector<std::string>& face, std::vector<float>& size,
                                   std::vector<int32_t>& esc, std::vector<int32_t>& weight,
                                   std::vector<bool>& italic, std::vector<bool>& underline,
                                   std::vector<bool>& strike, std::vector<int32_t>& color, bool FontNameFlagInput) {
    try {
        const int32_t n = upper(face.size());
        SettingWorkingCopy w = prepare(SettingKind::Font, n);
        // All seven companion arrays are checked against the face array before anything is copied,
        // so a short one is reported before the dialog opens.
        requireLength(size, n), requireLength(esc, n), requireLength(weight, n), requireLength(italic, n);
        requireLength(underline, n), requireLength(strike, n), requireLength(color, n);
        w.fontNameFlag = FontNameFlagInput;
        w.face.assign(face.begin(), face.begin() + n + 1);
        w.value.assign(size.begin(), size.begin() + n + 1);
        w.escapement.assign(esc.begin(), esc.begin() + n + 1);
        w.weight.assign(weight.begin(), weight.begin() + n + 1);
        w.color.assign(color.begin(), color.begin() + n + 1);
        w.italic.assign(italic.begin(), italic.begin() + n + 1);
        w.underline.assign(underline.begin(), underline.begin() + n + 1);
        w.strikeOut.assign(strike.begin(), strike.begin() + n + 1);
        if (!runDialog(w)) return;
        // Runs only after OK and undoes the mapping above: value returns to size, while element 0
        // and anything beyond n in the longer arrays stay as the caller had them.
        for (int32_t i = 1; i <= n; ++i) {
            face[i] = w.face[i], size[i] = w.value[i], esc[i] = w.escapement[i], weight[i] = w.weight[i];
            color[i] = w.color[i], italic[i] = w.italic[i], underline[i] = w.underline[i];
            strike[i] = w.strikeOut[i];
        }
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
}
