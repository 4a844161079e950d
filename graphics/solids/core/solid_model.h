#pragma once
// The solid model of the 3D view: view angles, the member rotation matrix,
// and the solids of slab element groups, piles and girders collected in one
// scene that the 3D renderer sorts and fills. Headless.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"
#include "analysis/three_d/cls3d_graphics.h"
#include "platform/gdi/gdi.h"

namespace graphics {

// Registers the solid layers (element groups, slab thickness, girders, piles)
// with the draw dispatcher.
void registerSolidGraphics();
namespace solids {
class SolidModel;
struct SolidSettings;
// The one solid model of the program and its drawing switches.
SolidModel& programSolidModel();
SolidSettings& programSolidSettings();
// The layer code of the piles (drawn as solids or as symbols).
inline constexpr int kPileLayer = 58;
// The solid layer a data graphic stands for: the slab's element groups (35)
// or its thickness (36) shown as such; 0 for any other graphic.
int32_t graphicSolidLayer(int32_t graphicType, const std::string& resultTitle);
// Draws that graphic's slab solid into the scene of the draw, with the solid
// layers added to it (the scene drawn after the last of them).
bool drawSolidGraphic(const std::string& base, std::string& message);
}  // namespace solids

namespace solids {

// ---- view angles ----
// Solids are drawn when they are switched on and the view is turned about x or y.
bool drawSolidsFor(bool drawSolidElements, int x, int y);
// A valid angle text: a number 0..360. value gets the number.
bool parseAngle(const std::string& text, float& value);
// The angle as stored: the 32-bit value rounded to the whole degree, halves to even.
int16_t roundAngle(float value);
// The up-down step of an angle box: +-5, wrapped into 0..360 (360 stays).
std::string stepAngle(const std::string& text, bool up);
// Validates the three boxes (x, y, z); on success writes the view angles.
// Returns the index of the first invalid box, or -1.
int applyViewAngles(const std::array<std::string, 3>& texts);

// ---- member rotation matrix: Rot(0..12, 0..12), rows and columns 1..12 set ----
using RotMatrix = std::array<std::array<float, 13>, 13>;
void RotateAboutAxis(float dx, float dy, float dz, RotMatrix& Rot, float Angle);

// ---- inputs ----
struct SolidNet {
    int32_t NE = 0;
    std::vector<float> XGriD{0.0f}, YGriD{0.0f};   // 1..NK
    std::vector<FElementType> FElement{FElementType{}};  // 1..NE
    int32_t NG = 0;                                 // element groups
    std::vector<float> GroupThickness{0.0f};        // 1..NG
    std::vector<int32_t> ElementGroup{0};           // 1..NE
    std::string StrTypeOfFoundationDepth;           // "J": varying depth
    std::vector<int32_t> VisibleElement{0};         // 1..NVisibleElement, ascending
    // Node in the drawing range (everything when empty).
    std::function<bool(int32_t)> IsNodeInRange;
};

struct GirderData {
    int32_t NEGrid = 0;
    std::vector<int32_t> NodeStart{0}, NodeEnd{0}, NTy{0};
    int32_t NGridGruppe = 0;
    std::vector<float> GirderHeight{0.0f}, GirderWidth{0.0f};
    int32_t MethodNo = 1;
    bool BeamSystem = false;
};

struct PileData {
    int32_t NPileTypes = 0;
    std::vector<float> PileLength{0.0f};  // per type
};

// The drawing switches the solids use.
struct SolidSettings {
    bool DrawSolidElements = true;
    bool DrawElementBorder = true;
    bool ColorSolidElement = true;
    Vec3 LightVector{-10, -10, -10};
};

// The 82 fill colours of the graphics program (index 0..81), its defaults.
std::vector<int32_t> defaultPaintColors();

// ---- the scene ----
struct SolidScene {
    std::vector<Vec3> Vertx{Vec3{}};
    std::vector<FVertex> SurfaceVertex{FVertex{}};
    bool BlnDrawSolids = false;
    bool BlnSlabSolidsShown = false, BlnPileSolidsShown = false, BlnGirderSolidsShown = false;
    bool BlnSortSurfaces = false;
    bool BlnLightChange = false;
    int32_t LastGenerationID = 0;
    int32_t PlaneIDBase = 0;
    std::vector<Vec3> SlabVertx{Vec3{}};
    std::vector<FVertex> SlabSurfaceVertex{FVertex{}};
    bool BlnSlabSolidsBuilt = false;
    std::vector<Vec3> GirderVertx{Vec3{}};
    std::vector<FVertex> GirderSurfaceVertex{FVertex{}};
    bool BlnGirderSolidsBuilt = false;
    std::vector<FElementType> OrientedElement;
    std::vector<std::vector<int32_t>> ElementNeighbour;  // [e][1..Type]
    bool BlnElementTableBuilt = false;
};

class SolidModel {
public:
    SolidScene scene;
    std::vector<int32_t> PaintColors = defaultPaintColors();
    SolidNet net;
    GirderData girders;
    PileData piles;
    int32_t projectsDrawn = 1;

    // Step A of a draw: the scene emptied, the solid switch set.
    void startDraw(bool drawSolidElements);
    // Step B: which kinds of solids the draw contains.
    void setKinds(int32_t graphicType, const std::string& dataTitle, const std::vector<int32_t>& layers);
    // Resets: project opened, drawing range changed, net loaded.
    void projectOpened();
    void rangeChanged();
    void netLoaded() { scene.BlnElementTableBuilt = false; }

    void OrientElement(const FElementType& Src, FElementType& Dst, int16_t Op);
    void BuildElementTable();
    void AddSlabSolids();
    void BuildSlabSolids();
    void AddPileSolid(int32_t PileNo, const std::vector<int32_t>& PileNode, const std::vector<int32_t>& PileType,
                      const std::vector<float>& PileDiameter);
    // After the last pile of a layer.
    void endPileLayer() { scene.PlaneIDBase += 2 * piles.NPileTypes; }
    void AddGirderSolids();
    void BuildGirderSolids();
    void AddGirderBox(int32_t Node1, int32_t Node2, int32_t Group, std::vector<Vec3>& Points, RotMatrix& Rot);
    // Step D: sorts (once per draw) and draws the scene with the pen selected.
    void closeDraw(const SolidSettings& s, gdi::HPEN edgePen);

    Cls3dGraphics& renderer() { return g3_; }

private:
    void copyPart(const std::vector<Vec3>& pv, const std::vector<FVertex>& pf, bool girderPart);
    bool inRange(int32_t node) const { return !net.IsNodeInRange || net.IsNodeInRange(node); }
    Cls3dGraphics g3_;
};

}  // namespace solids
}  // namespace graphics
