#pragma once
// The small dialogs of the data dialogs library without their windows: the T/L
// replacement girder, change loads by formula, foundation depth, unit weight,
// pile material and column-load distribution. Each model holds the texts of its
// boxes; confirm() checks them in order through ClsKalder::InputType (the first
// refused box ends the check) and stores the values; the members write the
// caller's values only after a confirmed dialog.
#include <functional>
#include <string>

#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"
#include "files/codecs/value_ranges.h"

namespace datalib {

inline const std::string kLibraryAppTitle = "VORNA-Data Library";

// The modal part of a member: runs the dialog on the model, true when confirmed.
template <typename Model>
using DialogRunner = std::function<bool(Model&)>;

// ---- T/L girder replacement section ----
struct GirderInput {
    bool innerGirderT = true;       // false: edge girder L
    bool flangesGiven = false;
    int sectionLocation = 0;        // 0..4, cases (1)..(5)
    float h_w = 0.5f, h_f = 0.5f, b_w = 0.5f, b_eff1 = 0, b_eff2 = 0, span1 = 5, span2 = 5;
};
struct GirderResult {
    float l_o = 0, b_eff = 0, b_eff1 = 0, b_eff2 = 0, A = 0, I_pb = 0, I_Ers = 0, J_Ers = 0, h_Ers = 0, b_w = 0;
    float ratio = 0, eta = 0;
    bool hasRectangle = false;  // b_w and h_Ers positive
    bool spanComputed = false;  // l_o is known only when the flange widths are computed
};
// The span symbol shown for a section location ("l_1", "l_2", "l_3").
std::string girderSpanSymbol(int sectionLocation);
GirderResult computeReplacementGirder(const GirderInput& in);
// Torsion coefficient of a rectangle of side ratio r >= 1.
double torsionCoefficient(double r);

class GirderDialog {
public:
    // The default section (sizes 0.5 m, spans 5 m) in the unit shown, lengthFactor m -> unit.
    explicit GirderDialog(double lengthFactor = 1);
    KalderTextValue h_w, h_f, b_w, b_eff1, b_eff2, span1, span2;
    bool innerGirderT = true;
    bool flangesGiven = false;
    int sectionLocation = 0;
    bool beff1Enabled() const { return flangesGiven; }
    bool beff2Enabled() const { return flangesGiven && innerGirderT; }
    bool span1Enabled() const { return !flangesGiven; }
    bool span2Enabled() const { return !flangesGiven && sectionLocation == 2; }
    // Checks the boxes and computes; false when a box was refused.
    bool compute();
    GirderResult result;
    bool webOrHeightNotPositive() const { return !result.hasRectangle; }
};

// Member AddTorLSection. Values in the caller's units; true when cancelled.
bool AddTorLSection(float& SngJ_Ers, float& SngI_Ers, float& Sngh_Ers, float& Sngb_w, double dblUnit_Length1Factor,
                    double dblUnit_m4Factor, const DialogRunner<GirderDialog>& run);

// ---- change loads by formula ----
std::string loadSymbol(const std::string& FormulaHeadGrid);
class LoadingFormulaDialog {
public:
    explicit LoadingFormulaDialog(std::string FormulaHeadGrid);
    std::string symbol, formulaCaption, deltaCaption, frameCaption;
    KalderTextValue factorLoad{"1"}, deltaLoad{"0"}, factorCoord{"1"}, deltaX{"0"}, deltaY{"0"};
    bool confirm();
    float FactorLoad = 1, FactorCoord = 1, DeltaLoad = 0, DeltaX = 0, DeltaY = 0;
};
bool LoadingFormula(float& SngFactorLoad, float& SngFactorCoord, float& SngDeltaLoad, float& SngDeltaXCoord,
                    float& SngDeltaYCoord, const std::string& FormulaHeadGrid,
                    const DialogRunner<LoadingFormulaDialog>& run);
// The loads after the formula: value = factor * value + delta, x, y likewise.
struct FormulaLoad {
    double p, x, y;
};
void applyLoadingFormula(std::vector<FormulaLoad>& loads, double factorLoad, double factorCoord, double deltaLoad,
                         double deltaX, double deltaY);

// ---- foundation depth ----
class FoundationDepthDialog {
public:
    // Depths as stored (m), shown `factor` times in the format; varying only
    // with more than one element group. The box of the other case stays empty.
    FoundationDepthDialog(int NG, double Tk, double Tf, const std::string& flag, double factor, std::string format);
    kalder::ValueBox tk, tf;
    std::string unit;              // the length unit shown (range messages)
    bool varying = false;          // the check box
    bool varyingAllowed = true;    // false for a single element group
    void setVarying(bool on);
    bool confirm();
    // The depths handed back (m): the box's value for the case chosen, the other as it came in.
    double Tk, Tf;
    std::string flag() const { return varying ? "J" : "N"; }
};
bool GetFoundationDepth(int NG, float& SngTk, float& SngTf, std::string& StrTypeOfFoundationDepth,
                        double dblUnit_Length1Factor, const std::string& StrFormatDim,
                        const DialogRunner<FoundationDepthDialog>& run);

// ---- unit weight, pile material, column-load distribution ----
class UnitWeightDialog {
public:
    // The unit weight as stored, shown `factor` times.
    UnitWeightDialog(std::string material, double Gb, double factor = 1);
    std::string material;
    kalder::ValueBox gb;
    std::string unit;  // the unit shown (range messages)
    void clear() { gb.text.clear(); }  // "جديد"
    bool confirm();
    double Gb;  // as stored
};
bool GetUnitWeight(const std::string& MatrialUnitWeight, float& SngGB, double dblUnit_kNm3Factor,
                   const DialogRunner<UnitWeightDialog>& run);

class PileMaterialDialog {
public:
    PileMaterialDialog(double Gp, double Ep, double gpFactor = 1, double epFactor = 1);
    kalder::ValueBox gp, ep;
    std::string gpUnit, epUnit;  // the units shown (range messages)
    bool confirm();
    double Gp, Ep;  // as stored
};
bool GetPileMaterial(float& SngGP, float& SngEP, double dblUnit_kNm3Factor, double dblUnit_kNm2Factor,
                     const DialogRunner<PileMaterialDialog>& run);

struct ColumnLoadDialog {
    bool distribute = false;
};
bool GetDistributingColumnLoad(bool& BlnDistributingColumnLoad, const DialogRunner<ColumnLoadDialog>& run);

// ClsKalder::InputType on a value box (InputSingle); true when refused. A box
// left as shown is judged by its value, an emptied one reads "0" afterwards.
bool refusedBox(kalder::ValueBox& box, double max, double min, const std::string& description);
// The box's value as it will be stored against the range its reader accepts;
// true (the range told in the unit shown, the item named) when outside.
bool refusedRange(const kalder::ValueBox& box, const kalfiles::ValueRange& range, const std::string& description,
                  const std::string& unit);

}  // namespace datalib
