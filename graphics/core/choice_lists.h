#pragma once
// What the user may choose for a graphic kind: the caption and the result or
// data titles of the choice list, the data layers of the combined display,
// the punching-shear values, and the section program's result code of a title.
#include <string>
#include <vector>

#include "graphics/core/graphic_project.h"

namespace graphics {

struct ChoiceList {
    std::string FormCaption;
    std::vector<std::string> OptText;  // the offered titles, in order
};

// The list of the graphic kind (a window Tag that holds no number is kind 0).
// chosenPlane: 1 foundation, 2..4 a plane in the soil.
ChoiceList showOption(int kind, const ProjectMethod& m, int chosenPlane = 1);

// The graphic kind a window Tag carries; 0 when it holds no number.
int kindFromTag(const std::string& tag);

// The four required-reinforcement titles (top x, top y, bottom x, bottom y).
std::vector<std::string> reinforcementTitles();
bool isReinforcementTitle(const std::string& title);

struct DataLayerEntry {
    std::string text;
    int code = 0;
};
// The data layers offered over the current graphic, in table order, without
// the one titled like the current result.
std::vector<DataLayerEntry> offeredDataLayers(const ProjectMethod& m, int chosenPlane, const std::string& resultTitle);
// The title of a layer code; empty for a code that names no layer.
std::string dataLayerTitle(int code);

// The six punching-shear values, by PunchingShearKind 0..5.
const std::vector<std::string>& punchingShearTitles();

// The column-type layers a project offers, in list order: "نظام التحميل"
// when a slab has point loads, "شروط حدية" with supports (not for a rigid
// slab), "ركائز يايات" with springs.
std::vector<std::string> columnTypeChoices(const ProjectMethod& m, const ProjectData& d);
// The kind (0, 1, 2) of a column-type text; -1 for any other text.
int columnTypeKind(const std::string& text);

// The section result code 0..24 of the current result; false when the
// graphic cannot be sent to the section program.
bool sectionResultCode(bool isolatedSlab, int graphicType, const std::string& resultTitle, int& drawSection);

// A result stored one value per node: the file's extension, the factor to the
// shown unit, its symbol and the unit and number format shown.
struct NodeResultFile {
    std::string extension;   // ".PH1" ...
    double storedFactor = 1; // 100 for displacements stored in metres, shown in cm
    std::string symbol;
    int unitKind = -1;       // BasUnits::ResultKind; -1: second length unit; -2: first force unit; -3: none
    int formatLine = 1;      // line of the number formats, 1..10
};
// False for a title whose values are not one file per node.
bool nodeResultFile(const std::string& title, NodeResultFile& out);

}  // namespace graphics
