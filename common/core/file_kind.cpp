// Arabic descriptions of file kinds, by settings-file name or extension.
#include <cctype>

#include "common/core/cls_kalder.h"

namespace {

struct KindRow {
    const char* key;
    const char* text;
};

// Settings-file names, recognised at the end of a path.
const KindRow kSettingsNames[] = {
    {"preferen", "إعدادات"},
    {"units", "نظام الوحدات"},
    {"rft", "إعدادات مواصفات التصميم"},
    {"steu", "مجلد المعطيات"},
    {"firma", "بيانات المكتب"},
    {"noformat", "تهيئة الأرقام"},
    {"plotpar", "إعدادات الرسم"},
    {"legende", "مفتاح"},
    {"nodispla", "إظهار القيم"},
    {"font", "خط"},
    {"pagelayo", "إعداد الصفحة"},
    {"ordinate", "أقصى بعد"},
    {"lineform", "تهيئة الخطوط"},
    {"paint", "لون المليء"},
};

// Extension keys: a dot and three lower-case characters.
const KindRow kExtensions[] = {
    {".p21", "خصائص البلاطة"},
    {".p23", "التسليح"},
    {".p31", "ركائز/ شروط حدية"},
    {".p61", "ركائز/ شروط حدية"},
    {".p71", "ركائز/ شروط حدية"},
    {".p33", "ركائز/ شروط حدية"},
    {".p35", "ركائز يايات"},
    {".p81", "ركائز يايات"},
    {".p91", "ركائز يايات"},
    {".p41", "معطيات مناطق الجسات"},
    {".auf", "توصيف المشروع"},
    {".boh", "معطيات التربة"},
    {".bau", "معطيات التربة"},
    {".pc1", "معطيات الأحمال"},
    {".pcf", "معطيات الأحمال"},
    {".pcw", "معطيات الأحمال"},
    {".pc3", "ضغط المياه الأرضية على البلاطة"},
    {".pc4", "ضغط العبء - التحميل"},
    {".pc6", "متجه الأحمال"},
    {".pc5", "متجه الأحمال"},
    {".pc7", "خصائص الأساس"},
    {".pc8", "متوسط ضغط التلامس، انحراف الأحمال ومساحة البلاطة"},
    {".ph1", "هبوط s/ ازاحات w"},
    {".ph2", "ضغوط التلامس q"},
    {".ph3", "عزوم mx"},
    {".ph4", "عزوم my"},
    {".ph5", "عزوم mxy"},
    {".ph6", "قوى القص Qx"},
    {".ph7", "قوى القص Qy"},
    {".ph8", "هبوط إعادة التحميل Sw"},
    {".ph9", "ضغط إعادة التحميل Qu"},
    {".h10", "ردود الأفعال V"},
    {".h11", "ردود الأفعال My"},
    {".h12", "ردود الأفعال Mx"},
    {".h13", nullptr},
    {".h15", nullptr},
    {".h14", nullptr},
    {".h16", nullptr},
    {".pl4", "مساحة منطقة العقد"},
    {".pl5", "نوع العقدة ونموذج العقدة"},
    {".po1", "ملفات بلاطة أساسات منفصلة"},
    {".po2", "ملفات نظام بلاطات أساسات متعددة"},
    {".po3", "ملفات مسائل التقنية الأرضية"},
    {".pp1", "الأساسات المجاورة"},
    {".pp3", "هبوط نتيجةأساسات مجاورة Se"},
    {".pt1", "معطيات تغير الحرارة"},
    {".pt3", "ازاحات نتيجة التغير في درجة الحرارة St"},
    {".pv1", "هبوط تربة إضافي Ss"},
    {".pw1", "معامل رد فعل التربة ks"},
    {".gl2", "كمرات"},
    {".gl1", "كمرات"},
    {".gh1", "القوى الداخلية في الكمرات"},
    {".pf1", "مصفوفة الصلابة للبلاطة"},
    {".pe1", "مصفوفة الـصلابة للتربة"},
    {".pd1", "مصفوفة المرونة [Ce]"},
    {".pd2", "معاملات المرونة للإعادة التحميل"},
    {".gf1", " مصفوفة الصلابة للبلاطة للكمرات"},
    {".pf2", "متجه الأحمال من الحالات الخاصة"},
    {".ps1", "التشوهات"},
    {".pg1", "متجه التشوهات"},
    {".pit", "تغير الهبوط في آخر دورة تكرار"},
    {".pnr", "علامة حذف ضغوط التلامس السالبة"},
    {".pdg", "سجل ملفات الحساب"},
    {".pi1", "متجه ضغوط التلامس (الطريقة التكرارية)"},
    {".pi2", "مصفوفة المرونة المحددة (الطريقة التكرارية)"},
    {".pt2", "متجه الاحمال نتيجة التغير في درجات الحرارة"},
    {".pw2", "معامل رد فعل التربة للجسات"},
    {".pp2", "متجه الاحمال نتيجة الاساسات المجاورة"},
    {".pv2", "متجه الاحمال نتيجة هبوط التربة الإضافي"},
    {".fkp", "جساءة يايات الخوازيق"},
    {".qpf", "قوى الخوازيق"},
    {".pk0", "معامل رد فعل التربة للحل الخطي"},
    {".pk1", "معامل رد فعل التربة للحل اللاخطي"},
    {".pe2", "متجه الأحمال من إعادة التحميل"},
    {".ldh", "معطيات العمق الفعال"},
    {".ld1", "نتائج العمق الفعال"},
    {".par", "إعدادات الجسات"},
    {".rtf", "ملفات على هيئة نص مثري"},
    {".txt", "ملفات نصوص"},
    {".chm", "ملف HTML مجمع"},
    {".qub", "متوسط أقصى قدرة تحمل للتربة qb"},
    {".qun", "أقصى قدرة تحمل للتربة عند العقد qul"},
    {".wmf", "ملف رسومي تعريف للنوافذ"},
    {".pd3", "مصفوفة المرونة [C]"},
    {".u_x", "الإزاحات في اتجاه س"},
    {".v_y", "الإزاحات في اتجاه ص"},
    {".w_z", "الإزاحات في اتجاه ع"},
    {".s_x", "الإجهادات في اتجاه س"},
    {".s_y", "الإجهادات في اتجاه ص"},
    {".s_z", "الإجهادات في اتجاه ع"},
    {".txy", "إجهادات القص في اتجاه س-ص"},
    {".txz", "إجهادات القص في اتجاه س-ع"},
    {".tyz", "إجهادات القص في اتجاه ص-ع"},
    {".vax", "الانفعالات في اتجاه س"},
    {".vay", "الانفعالات في اتجاه ص"},
    {".vaz", "الانفعالات في اتجاه ع"},
    {".vxy", "انفعالات القص في اتجاه س-ص"},
    {".vxz", "انفعالات القص في اتجاه س-ع"},
    {".vyz", "انفعالات القص في اتجاه ص-ع"},
    {".dss", "شبكة عناصر التربة في اتجاه ع"},
    {".pil", "معطيات الخوازيق"},
    {".pl3", "دليل للعقد القديمة/ الجديدة"},
    {".pl6", "إحداثيات العقد و العقد الواصلة"},
    {".pl8", "حدود البلاطة"},
    {".dzz", "شبكة التربة في اتجاه-ع"},
    {".fp1", "محدد المرونة نتيجة ارتكاز الخازوق للتحميل"},
    {".fp2", "محدد المرونة نتيجة ارتكاز الخوازيق للإعادة التحميل"},
    {".fp3", "محدد المرونة نتيجة الاحتكاك الجانبي للخوازيق للتحميل"},
    {".fp4", "حدد المرونة نتيجة الاحتكاك الجانبي للخوازيق للإعادة التحميل"},
    {".fp5", "متجه الجساءة للخوازيق"},
    {".fp6", "متجه الهبوط للخوازيق"},
    {".pc9", "إحداثيات مراكز العناصر"},
    {".pl7", "مساحات العناصر"},
    {".pl9", "إحداثيات العقد، أنواع العناصر و مجموعات العناصر"},
    {".pei", "أحمال الخوازيق و هبوطها"},
    {".thy", "الدوران حول محور-ص"},
    {".thx", "الدوران حول محور-س"},
    {".thz", "الدوران حول محور-ع"},
    {".ppu", "نتائج اختراق القص"},
    {".ssd", "الإجهادات في التربة"},
    {".con", "هبوط التضاغط"},
    {".rat", "درجة التضاغط"},
    {".tst", "منحني الزمن-الهبوط"},
    {".rde", "إزاحة بلاطة جاسئة"},
    {".rco", "تضاغط بلاطة جاسئة"},
    {".spi", "قدرة تحمل وهبوط الخازوق المفرد أو حائط الخوازيق"},
    {".spg", "معطيات التربة فوق كعب الخازوق"},
    {".soi", "معطيات التربة أسفل كعب الخازوق"},
    {".pca", "معطيات هامة الخوازيق"},
    {".pco", "معطيات الخوازيق"},
};

const char* const kTopReinforcement = "تسليح علوي في الاتجاه-|1 |2";
const char* const kBottomReinforcement = "تسليح سفلي في الاتجاه-|1 |2";

std::string lowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// First `count` characters of the last `tail` characters of the name.
std::string tailPart(const std::string& name, size_t tail, size_t count) {
    return lowerAscii(BasGlobal::FirstChars(BasGlobal::LastChars(name, tail), count));
}

std::string reinforcementText(const std::string& key) {
    const bool top = key == ".h13" || key == ".h15";
    const bool x = key == ".h13" || key == ".h14";
    const char* symbol = key == ".h13" ? "Asx1" : key == ".h15" ? "Asy1" : key == ".h14" ? "Asx2" : "Asy2";
    return BasGlobal::ReplacePlaceholders(top ? kTopReinforcement : kBottomReinforcement,
                                          {"|1", x ? "س" : "ص", "|2", symbol});
}

std::string settingsKey(const std::string& name) {
    struct Test {
        size_t tail;
        size_t count;
        const char* key;
    };
    static const Test tests[] = {
        {5, 5, "units"},     {3, 3, "rft"},      {4, 4, "steu"},     {5, 5, "firma"},
        {8, 8, "noformat"},  {12, 8, "preferen"}, {12, 8, "lineform"}, {9, 5, "paint"},
        {11, 7, "legende"},  {12, 8, "nodispla"}, {12, 8, "pagelayo"}, {11, 7, "plotpar"},
        {12, 8, "ordinate"}, {8, 4, "font"},
    };
    for (const Test& t : tests)
        if (tailPart(name, t.tail, t.count) == t.key) return t.key;
    return lowerAscii(BasGlobal::LastChars(name, 4));
}

}  // namespace

std::string BasGlobal::FileKindText(const std::string& pathname) {
    std::string name = pathname;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const std::string key = settingsKey(name);
    for (const KindRow& row : kSettingsNames)
        if (key == row.key) return row.text;
    for (const KindRow& row : kExtensions) {
        if (key != row.key) continue;
        return row.text ? std::string(row.text) : reinforcementText(key);
    }
    return {};
}

void BasGlobal::DescribeFileKind(const std::string& pathname) {
    ClsKalder::TextInf = FileKindText(pathname);
}

void ClsKalder::GetTextInf(const std::string& pathname) { BasGlobal::DescribeFileKind(pathname); }
