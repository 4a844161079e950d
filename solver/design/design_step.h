#pragma once
// The slab design step: per slab the required bending reinforcement at the
// nodes (".H13" top x, ".H14" bottom x, ".H15" top y, ".H16" bottom y) and the
// punching shear check of its columns (column list ".PPU", one result file per
// column). Every input of every slab is read and checked before anything is
// written.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/codecs/design_code_parameters_file.h"
#include "files/codecs/reinforcement_data_file.h"
#include "solver/core/solver_state.h"
#include "solver/design/punching_check.h"
#include "solver/design/section_design.h"

class StepContext;

namespace BasSlabRft {

// Everything the step reads of one slab; node lists in the solver numbering.
struct SlabInputs {
    std::string name;
    SlabOptions options;
    SlabNet net;
    std::vector<int32_t> NodeOrder;
    std::vector<double> ElementLoad;      // 1..NE
    std::vector<double> Mx, My;           // 1..Nk
    std::vector<double> ContactPressure;  // empty for a slab floor (method 15)
    std::vector<double> Reaction;         // empty without springs, piles and supports
    bool design = false;
    kalfiles::DesignCodeParameters parameters;
    kalfiles::ReinforcementData data;
    std::vector<Column> columns;
    std::vector<std::pair<double, double>> sections;  // distinct (a, b) of the columns
};

// Per node (solver numbering) [cm2/m].
struct BendingResult {
    std::vector<double> AsTopX, AsBotX, AsTopY, AsBotY;
    int32_t NCompr = 0;
};

// The design-code parameters: the settings file "RFT", or the standard values
// when there is none; nullopt (reported) when it is short or damaged.
std::optional<kalfiles::DesignCodeParameters> readParameters();

// The mean thickness of the elements at each node (VbError for a node of no element).
std::vector<double> nodeThicknesses(const SlabNet& net);

// The sections of the columns: of equal (a, b) pairs the last occurrence
// stays; each column gets the number of its section.
void assignSections(std::vector<Column>& columns, std::vector<std::pair<double, double>>& sections);

// Bending stage; false when a stop was requested. The nodes are designed on
// several threads; the progress, the stop after a node and the first error in
// node order are as one node after the other.
bool designBending(const SlabInputs& s, const SectionDesign& design, BendingResult& r, StepContext* form);

// The step's executor.
void DesignSlab(StepContext& form);

}  // namespace BasSlabRft
