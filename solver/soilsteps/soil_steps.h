#pragma once
// The soil steps of the Calculations menu: moduli of subgrade reaction (item 4),
// flexibility coefficients of the soil (item 6) and of a system of slabs (item 7).
// Each runs in its step window and ends with the window's exit state.
class StepContext;

namespace BasFlexibilityMatrix {

// ".PW1" (ks per node) and ".PW2" (mean ks per boring) of the project's slab.
void ComputeSubgradeModuli(StepContext& form);
// ".PD1" for every slab, and ".PD2", ".PH8", ".PH9" for a slab founded below ground.
void ComputeSoilFlexibility(StepContext& form);
// <project><i><j>".PD3" for every ordered pair of different slabs of the list.
void ComputeSystemFlexibility(StepContext& form);

}  // namespace BasFlexibilityMatrix
