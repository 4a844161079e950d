#include "lists/core/table_choice.h"

#include <exception>

#include "common/core/cls_kalder.h"

namespace lists {

ListDocState& listDocState() {
    static ListDocState s;
    return s;
}

ChoiceTexts choiceTexts(int docType) {
    const std::string cr2 = "\r\r";
    const std::string press = "اختار العناصر المطلوبة ثم أضغط على زر ’نعم’.";
    ChoiceTexts t;
    switch (docType) {
    case 1:
    case 2: {
        t.title = docType == 1 ? "إظهار جداول المعطيات" : "إظهار جداول النتائج";
        t.prompt = "اختار العنصر الذى يتطلب إظهاره";
        t.helpTitle = std::string("قائمة من ") + (docType == 1 ? "المعطيات" : "النتائج");
        t.helpText = "هذه النافذة تتيح بإظهار " + t.helpTitle + " على الشاشة." + cr2 +
                     "اختار إحدى العناصر التي يتطلب إظهارها من خلال " + t.helpTitle + "، ثم أضغط على زر ’نعم’.";
        break;
    }
    case 3:
        t.title = "طباعة جداول المعطيات";
        t.prompt = "اختار العناصر التي يتطلب طباعتها";
        t.helpTitle = "طبع حداول المعطيات";
        t.helpText = "تتيح هذه القائمة من طباعة المعطيات المختارة." + cr2 + press;
        break;
    case 4:
        t.title = "طباعة جداول النتائج";
        t.prompt = "اختار العناصر التي يتطلب طباعتها";
        t.helpTitle = "طبع جداول النتائج";
        t.helpText = "تتيح هذه القائمة من طباعة النتائج المختارة." + cr2 + press;
        break;
    case 5:
        t.title = "عرض جداول النتائج من خلال منسق-نصوص";
        t.prompt = "اختار العناصر التي يتطلب إظهارها من خلال منسق-نصوص";
        t.helpTitle = "قائمة جداول النتائج من خلال منسق نصوص";
        t.helpText = "تتيح هذه القائمة إظهار النتائج المختارة من خلال منسق نصوص." + cr2 + press;
        break;
    case 6:
        t.title = "عرض جداول المعطيات من خلال منسق-نصوص";
        t.prompt = "اختار العناصر التي يتطلب إظهارها من خلال منسق-نصوص";
        t.helpTitle = "قائمة جداول المعطيات من خلال منسق نصوص";
        t.helpText = "تتيح هذه القائمة إظهار المعطيات المختارة من خلال منسق نصوص." + cr2 + press;
        break;
    default:
        break;
    }
    return t;
}

int ChooseTables(ListDocState& s, int methodNo, const std::function<std::vector<std::string>()>& offered) {
    try {
        const ChoiceTexts t = choiceTexts(s.DocType);
        ClsKalder::HelpTitle = t.helpTitle;
        ClsKalder::HelpText = t.helpText;
        if (methodNo == 0) return -1;
        std::vector<std::string> tables = offered();
        if (tables.size() > s.ChosenTables.size() && s.DocType >= 3) tables.resize(s.ChosenTables.size());
        s.TableCount = static_cast<int>(tables.size());
        if (tables.empty()) return -1;
        // The common dialogs take their lists from index 1.
        std::vector<std::string> list{std::string()};
        list.insert(list.end(), tables.begin(), tables.end());
        if (s.DocType == 1 || s.DocType == 2) {
            std::string chosen = s.ChosenTable;
            if (ClsKalder::ShowMenuView(t.title, list, chosen, t.prompt, {})) return -1;
            s.ChosenTable = chosen;
            return 0;
        }
        std::vector<std::string> marked = list;
        if (ClsKalder::ShowGroupList(t.title, t.prompt, list, marked)) return -1;
        if (ClsKalder::UBoundPrivate(marked) < 1) return -1;
        s.ChosenTables.fill(std::string());
        for (size_t k = 1; k < marked.size() && k - 1 < s.ChosenTables.size(); ++k) s.ChosenTables[k - 1] = marked[k];
        return 0;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return -1;
    }
}

}  // namespace lists
