#pragma once
// The choice of the tables a listing command works on: the dialog texts per
// listing kind, and the choice itself over the catalogue (one table for the
// two view kinds, a marked list for printing and the text editor).
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace lists {

struct ListDocState {
    int DocType = 0;     // 1..6, set by the listing command
    int TableCount = 0;  // tables the catalogue offered
    std::string ChosenTable;                  // kinds 1 and 2
    std::array<std::string, 18> ChosenTables;  // kinds 3..6, in list order, then empty
};

// The process's listing state.
ListDocState& listDocState();

struct ChoiceTexts {
    std::string title, prompt, helpTitle, helpText;
};
ChoiceTexts choiceTexts(int docType);

// Asks for the tables of ListDocState::DocType among those the catalogue
// gives (offered() may throw; the error is reported through the common
// handler). 0 when a choice was stored; -1 when cancelled, nothing marked, no
// project open (methodNo 0) or the catalogue failed. The dialogs are the
// common library's option and check lists.
int ChooseTables(ListDocState& s, int methodNo, const std::function<std::vector<std::string>()>& offered);

}  // namespace lists
