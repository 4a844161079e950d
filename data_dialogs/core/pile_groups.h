#pragma once
// Pile groups without their window: the caller's arrays, the library's copy in
// display units, the editor's working copy with its input modes, the check and
// write-back of OK, and the load-settlement curve of a pile.
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "common/chart/cls_draw_chart.h"
#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"

namespace datalib {

enum PileCalculationAccording { DIN4014 = 1, Given = 2 };

// The caller's arrays of GetPileGroups, internal units (m, MN/m2); element 0 unused,
// two-dimensional arrays indexed [layer][group].
struct PileGroupArrays {
    int NPG = 0;
    std::vector<int> Nz, CalculationAccording;
    std::vector<std::vector<int>> SkinFrictionInput;
    std::vector<std::string> Pz;
    std::vector<float> D, Df, QSSU, CUU, SIG, SIG1, SIGGR;
    std::vector<std::vector<float>> L1, Tau, Qss, Cu;
};

struct PileUnits {
    std::string Length1Symb = "[m]";
    double Length1Factor = 1;
    std::string Length2Symb = "[cm]";
    double Length2Factor = 1;
    std::string FormatDim = "0.00";
    std::string MNm2Symb = "[MN/m2]";
    double MNm2Factor = 1;
    std::string FormatStress;  // number format of the stresses; empty: their plain text
    // The text of a value by a number format (the programs' shared road); unset: the runtime's Format.
    std::function<std::string(double value, const std::string& format)> Format;
    // the loads of the load-settlement curve: MN to the force unit shown
    std::string ForceSymb = "[MN]";
    double ForceFactor = 1;
    // The project's folder and name without extension: the curve's workbook
    // goes beside the project ("<project>_pile<group>.xlsx"); empty: the
    // temporary folder.
    std::string ProjectBase;
};

// A box of the editor: the stored value (m, MN/m2), its unit factor and the
// text shown; a box left as shown hands back the stored value exactly.
using PileBox = kalder::ValueBox;

struct PileLayerEdit {
    int SkinFrictionInput = 1;   // 1 tables 4/5 (chkTable45 checked), 2 given
    int SkinFrictionCode = 1;    // the code as read, written back while its reading holds
    int soilOption = 0;          // 0 cone resistance, 1 undrained cohesion
    PileBox L1, Tau, Qss, Cu;
};

struct PileGroupEdit {
    int CalculationAccording = DIN4014;  // chkTable12 checked
    int CalculationCode = DIN4014;       // the code as read, written back while its reading holds
    int soilOption = 0;                  // under the tip: 0 cone, 1 cohesion
    std::string Pz;
    PileBox D, Df, QSSU, CUU, SIG, SIG1, SIGGR;
    std::vector<PileLayerEdit> layers;   // 0-based
};

// Where the check stopped.
struct PileCheckFailure {
    int group = 0, layer = 0;  // 1-based; layer 0 for a group box
    std::string box;           // txtD, txtDf, txtQssu, ...
};

struct PileCurve {
    std::vector<std::vector<double>> table;  // (1..5, 1..5), bounds 0..5
    DrawChartRequest chart;
};

class PileGroupsEditor {
public:
    PileGroupsEditor(const PileGroupArrays& in, PileUnits units, std::string titelUe1 = {},
                     std::string titelUe2 = {}, std::string projectData = {}, int maxPileGroupExist = -1);

    std::vector<PileGroupEdit> groups;  // the working copy, display units
    const PileUnits& units() const { return units_; }

    // Default group of New: one group of three layers.
    static PileGroupEdit defaultGroup(const PileUnits& u);
    // An inserted group ("P" + its number) and layer: every value 0 in the units shown.
    PileGroupEdit emptyGroup(int number) const;
    PileLayerEdit emptyLayer() const;
    void newGroups();
    void addGroup();
    void deleteGroup(int g);           // 1-based; the last group stays
    void addLayer(int g);
    void deleteLayer(int g, int l);    // the last layer stays
    // The commands of the editor on its current page (1-based): a new group
    // or layer goes directly after the current one, a copy of it likewise;
    // each returns the number of the new group or layer.
    int insertGroup(int current);      // default group "P" + its number
    int copyGroup(int current);
    int insertLayer(int g, int current);
    int copyLayer(int g, int current);

    // OK's check of every page; on success the result holds the arrays to hand back.
    bool checkAndStore(PileCheckFailure* failure = nullptr);
    // True when the dialog must stay open (the piles need more groups and the user said No).
    bool confirmPileReferences() const;
    // OK: check, question; true when the dialog closes with the stored data.
    bool ok(PileCheckFailure* failure = nullptr);
    const PileGroupArrays& stored() const { return stored_; }

    // The curve command: check and store, then the load-settlement line of group g.
    std::optional<PileCurve> curve(int g, PileCheckFailure* failure = nullptr);
    // The curve sent to the spreadsheet program; false when the check or the computation failed.
    bool sendCurveToChart(int g, std::string* writtenPath = nullptr);

    std::string firma1, firma2;  // office lines for the chart

private:
    PileUnits units_;
    std::string titelUe1_, titelUe2_, projectData_;
    int maxPileGroupExist_;
    PileGroupArrays stored_;
};

// Member GetPileGroups: true when cancelled (arrays untouched).
bool GetPileGroups(PileGroupArrays& arrays, const PileUnits& units, const std::string& titelUe1,
                   const std::string& titelUe2, const std::string& projectData, int maxPileGroupExist,
                   const std::function<bool(PileGroupsEditor&)>& run);

}  // namespace datalib
