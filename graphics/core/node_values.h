#pragma once
// The value of the current result at the node under a double click.
#include <functional>
#include <string>
#include <vector>

#include "graphics/core/graphic_project.h"
#include "graphics/page/core/page_dialogs.h"

namespace graphics {

// The first visible node within tol metres in x and in y of (x, y), in node
// order (a square window, not the nearest); 0 when none.
// With a drawing range, only the nodes inside it (the ones the picture draws).
int32_t nodeAt(const SlabNet& net, float x, float y, float tol, const page::DrawingRangeValues* range = nullptr);

// Graphic kinds whose nodes show their values on a double click.
bool showsNodeValues(int graphicType);

struct NodeValueMessage {
    std::string title;  // the caption: the result title
    std::string text;
};

// Reads the node's value of the result from the slab's result file and
// builds the message. Throws plat::VbError naming the file when it is
// missing or damaged; false when the title is no node result.
bool nodeValueMessage(const GraphicProject& p, int project, int32_t node, const std::string& resultTitle,
                      NodeValueMessage& out);

// The results derived from several files (principal values, soil planes,
// strains, wall stresses): the result library reads them for the graphic
// kind shown; false when it knows no such result. Installed by the program.
using DerivedNodeValue = std::function<bool(const GraphicProject& p, int project, int32_t node, int graphicType,
                                            const std::string& resultTitle, NodeValueMessage& out)>;
DerivedNodeValue& derivedNodeValue();

// A vertical plane in the soil is drawn in its own axes (along the line,
// depth): the node of the plane's grid within tol metres in x and in y of
// the drawing point (x, y) and its values; false when no node is there.
// Installed by the program.
using PlaneNodeValue = std::function<bool(const GraphicProject& p, float x, float y, float tol, int graphicType,
                                          const std::string& resultTitle, NodeValueMessage& out)>;
PlaneNodeValue& planeNodeValue();

}  // namespace graphics
