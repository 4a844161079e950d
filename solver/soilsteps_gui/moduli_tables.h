#pragma once
// The tables of the subgrade-moduli step in the common table dialog.

namespace soilsteps_gui {

// Makes the subgrade-moduli step show its two tables (mean modulus per
// boring, modulus per node) when it runs on its own.
void installModuliTables();

}  // namespace soilsteps_gui
