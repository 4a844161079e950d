#pragma once
// The check of the FE net before the net editor is left, and its corrections.
// Works on the net of GLOBAL (Nk, XGriD, YGriD, NE, FElement).
#include <cstdint>
#include <string>
#include <vector>

namespace NetCheck {

// Defect kinds found, and after the list the corrections chosen.
enum Flag : int32_t {
    SmallAngle = 1,          // an element with an angle below the smallest angle
    CloseNodes = 2,          // two nodes closer than the smallest node distance (duplicates too)
    NodeWithoutElement = 4,  // a node that no element uses
    NodeInsideElement = 8,   // a node inside an element it does not belong to
    InvertedElement = 16,    // corners turning clockwise
    RepeatedCorner = 32,     // an element that names one node at two corners
    UnconnectedParts = 64,   // elements that share no node with the rest of the net
    MissingNode = 128,       // an element that names a node number outside 1..Nk
    OverlappingElements = 256,  // an element repeated, or crossing another one that shares no node with it
};

struct Settings {
    bool CheckElementOverlaps = true;
    bool CheckElementDimensions = true;
    float MinNodeDistance = 0.05f;  // metres
    float MinAngle = 20.0f;         // degrees, the smallest element angle of the mesh settings
};
inline Settings Preferences;

// The defects of the net (bits of Flag); each test stops at its first defect.
// cancelled: the wait window was cancelled during the tests.
int32_t CheckNet(const Settings& s, bool* cancelled = nullptr);

// Applies the chosen corrections in their fixed order. False when cancelled
// (the changes made so far stay). Nodes left without an element by a
// correction are removed with the marked nodes.
bool CorrectNet(int32_t flags, const Settings& s);

// The texts of the correction list, in list order, for the defects in flags.
std::vector<std::string> CorrectionTexts(int32_t flags);
int32_t FlagOfCorrectionText(const std::string& text);

// The whole check before leaving: tests under the wait window, the correction
// list (ClsKalder::ShowGroupList), the chosen corrections as one undo step
// (action 62). True when the editor must stay open (the corrections were cancelled).
bool RunNetCheck(const Settings& s = Preferences);

// Corner cosines of a triangle and the corner opposite its longest side.
void CornerAngleCosine(float x1, float x2, float x3, float y1, float y2, float y3, double& cos1, double& cos2,
                       double& cos3, int32_t& longest);
// 0 when the element is no triangle or has no angle below minAngle; else the
// corner opposite its longest side, with the largest corner cosine in cosMax.
int32_t HasSmallAngle(int32_t element, float minAngle, double& cosMax);

}  // namespace NetCheck
