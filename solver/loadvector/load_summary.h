#pragma once
// The load summary of a slab: an Arabic report of the totals, the section
// values and every load that could not be placed on the net.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "solver/loadvector/load_totals.h"

namespace loadvector {

// A load, or the part of one, that found no element.
struct UnplacedLoad {
    std::string name;       // kind and record number, e.g. "حمل مركز رقم 3"
    bool isMoment = false;  // value in moment units
    double value = 0;
    double whole = 0;       // the size of the whole load; 0: the whole load is off
    // True when only a part of the load (over an opening or beyond the edge) is off.
    bool partial() const;
};

// Units and number formats of the report. Kinds: 0 force per area, 2 moment,
// 5 length to the fourth, 6 volume, 7 area.
struct SummaryUnits {
    std::string Unit_Force1Symb = "kN";
    double Unit_Force1Factor = 1;
    std::string Unit_Length2Symb = "cm";
    double Unit_Length2Factor = 1;
    std::function<std::string(int)> unitSymbol;
    std::function<double(int)> unitFactor;
    std::array<std::string, 10> NumberFormats;  // 1..9
    std::function<std::string(double, const std::string&)> formatValue;
};

// Metres and kilonewtons with the formats "0.00" ("0.0" for forces).
SummaryUnits defaultSummaryUnits();

struct SummaryInput {
    LoadTotals totals;
    int MethodNo = 0;
    bool LayeredSoilModel = false;
    std::string TypeOfFoundationDepth;
    std::vector<UnplacedLoad> unplaced;
    std::vector<std::string> notes;  // further warnings, one line each
};

struct SummaryOutput {
    std::string LoadSummaryText;
    bool upliftVisible = false;
    bool overburdenVisible = false;
    bool overburdenAtUpliftPlace = false;  // cmdOverburden moves to Left 120
};

SummaryOutput buildLoadSummary(const SummaryInput& in, const SummaryUnits& units);

// The warning of unplaced loads and notes (empty when there is nothing to say).
std::string unplacedLoadsWarning(const SummaryInput& in, const SummaryUnits& units);

// The loads that found no element, each with its value, named with the load
// file: the batch run's refusal, or (question) the window's question whether
// to go on without them.
std::string unplacedLoadsText(const std::vector<UnplacedLoad>& loads, const std::string& loadFile,
                              const SummaryUnits& units, bool question);

// The uplift warning text (groundwater force above the downward loads).
std::string upliftWarning(const LoadTotals& t, const SummaryUnits& units);

inline const std::string kLoadVectorTitle = "تجميع متجه الأحمال";

}  // namespace loadvector
