/*
 * Asks the user which tables a listing command is to work on and keeps the answer in a
 * ListDocState. The caller sets DocType first; ChooseTables then fetches the texts for that kind,
 * gets the offered names and opens a single-choice or a check-list dialog. The answer is stored
 * only after a confirmed dialog, so a cancelled one leaves the former choice in place.
 */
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
    ChoiceTexts t;
    if (docType == 1 || docType == 2) {
        t.title = docType == 1 ? "إظهار جداول المعطيات" : "إظهار جداول النتائج";
        t.prompt = "اختار العنصر الذى يتطلب إظهاره";
        t.helpTitle = std::string("قائمة من ") + (docType == 1 ? "المعطيات" : "النتائج");
        t.helpText = "هذه النافذة تتيح بإظهار " + t.helpTitle + " على الشاشة." + cr2 +
                     "اختار إحدى العناصر التي يتطلب إظهارها من خلال " + t.helpTitle + "، ثم أضغط على زر ’نعم’.";
        return t;
    }
    // The check-list kinds 3..6: title, prompt, help title, the help text's first sentence.
    struct Row {
        const char *title, *prompt, *helpTitle, *help;
    };
    static const Row rows[4] = {
        {"طباعة جداول المعطيات", "اختار العناصر التي يتطلب طباعتها", "طبع حداول المعطيات",
         "تتيح هذه القائمة من طباعة المعطيات المختارة."},
        {"طباعة جداول النتائج", "اختار العناصر التي يتطلب طباعتها", "طبع جداول النتائج",
         "تتيح هذه القائمة من طباعة النتائج المختارة."},
        {"عرض جداول النتائج من خلال منسق-نصوص", "اختار العناصر التي يتطلب إظهارها من خلال منسق-نصوص",
         "قائمة جداول النتائج من خلال منسق نصوص", "تتيح هذه القائمة إظهار النتائج المختارة من خلال منسق نصوص."},
        {"عرض جداول المعطيات من خلال منسق-نصوص", "اختار العناصر التي يتطلب إظهارها من خلال منسق-نصوص",
         "قائمة جداول المعطيات من خلال منسق نصوص", "تتيح هذه القائمة إظهار المعطيات المختارة من خلال منسق نصوص."}};
    // Outside 1 to 6 the texts stay empty. The test must come before the index below: kind 3 takes
    // row 0 and kind 6 row 3.
    if (docType < 3 || docType > 6) return t;
    const Row& r = rows[docType - 3];
    t.title = r.title;
    t.prompt = r.prompt;
    t.helpTitle = r.helpTitle;
    t.helpText = std::string(r.help) + cr2 + "اختار العناصر المطلوبة ثم أضغط على زر ’نعم’.";
    return t;
}

int ChooseTables(ListDocState& s, int methodNo, const std::function<std::vector<std::string>()>& offered) {
    try {
        const ChoiceTexts t = choiceTexts(s.DocType);
        // The help texts are set before the first return, so they fit this command even when no
        // dialog opens.
        ClsKalder::HelpTitle = t.helpTitle;
        ClsKalder::HelpText = t.helpText;
        if (methodNo == 0) return -1;
        std::vector<std::string> tables = offered();
        // The check-list kinds store their answer in a fixed array of 18, so 20 offered names are
        // cut to the first 18. The view kinds keep a single name and need no cut.
        if (tables.size() > s.ChosenTables.size() && s.DocType >= 3) tables.resize(s.ChosenTables.size());
        s.TableCount = static_cast<int>(tables.size());
        if (tables.empty()) return -1;
        // The common dialogs take their lists from index 1.
        std::vector<std::string> list{std::string()};
        list.insert(list.end(), tables.begin(), tables.end());
        if (s.DocType == 1 || s.DocType == 2) {
            // The dialog works on a copy; cancelling it leaves ChosenTable as it was.
            std::string chosen = s.ChosenTable;
            if (ClsKalder::ShowMenuView(t.title, list, chosen, t.prompt, {})) return -1;
            s.ChosenTable = chosen;
            return 0;
        }
        std::vector<std::string> marked = list;
        if (ClsKalder::ShowGroupList(t.title, t.prompt, list, marked)) return -1;
        // Index 0 is the unused entry, so an upper bound below 1 means that nothing was marked.
        if (ClsKalder::UBoundPrivate(marked) < 1) return -1;
        // Cleared first, or names of a longer earlier choice would remain behind a shorter new
        // one. The loop then shifts by one: marked[1] goes to ChosenTables[0].
        s.ChosenTables.fill(std::string());
        for (size_t k = 1; k < marked.size() && k - 1 < s.ChosenTables.size(); ++k) s.ChosenTables[k - 1] = marked[k];
        return 0;
    } catch (...) {
        // offered() may throw while it reads project files; the error is reported here and the
        // caller sees the same -1 as for a cancel.
        ClsKalder::KalderErrorHandling();
        return -1;
    }
}

}  // namespace lists
