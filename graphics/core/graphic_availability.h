#pragma once
// Which graphic kinds and results an opened project can show: a kind needs
// its data (supports, soil results, borings ...) and, for result graphics,
// the solver's result files. What is missing is said in the reason.
#include <string>
#include <vector>

#include "graphics/core/choice_lists.h"
#include "graphics/core/graphic_project.h"

namespace graphics {

struct KindAvailability {
    bool enabled = false;
    std::string reason;  // why not, for the status bar and the menu's tip
};

// The reason of every kind of a project opened for its borings alone.
inline constexpr const char* kNoNetYet =
    "لم تولد شبكة العناصر المحددة لهذا المشروع بعد: يمكن عرض قطاعات الجسات وطباعتها فقط";

KindAvailability kindAvailability(const GraphicProject& p, int kind);

// The kind's choice list without the results whose files are missing in
// every slab; leftOut gets "title: file" for each of them.
ChoiceList availableChoices(const GraphicProject& p, int kind, int chosenPlane,
                            std::vector<std::string>* leftOut = nullptr);

// True when every slab has the result file of the title (titles without a
// file of their own count as present).
bool resultFilesPresent(const GraphicProject& p, const std::string& title, std::string* missingFile = nullptr);

// True when the vertical plane (3: xz at y = at, 4: yz at x = at, local
// metres) meets an element of the slab's net, its border included.
bool verticalPlaneMeetsSlab(const SlabNet& net, int chosenPlane, float at);

// The reason given when a result file is missing: the project must be calculated (again).
std::string missingResultText(const std::string& file);

}  // namespace graphics
