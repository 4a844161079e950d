#pragma once
// The net editor's generation commands on the mesh library: the net wizard of
// File New and the automatic generation inside the slab boundary, both on the
// net and mesh input of the data model.
#include <cstdint>
#include <string>

namespace DataEditorNet {

// The wizard: -1 cancelled (nothing changed), 44 an irregular slab (the raster
// is taken, the boundary, openings, reference lines and points are emptied and
// the net stays), 0 a regular slab generated (boundary, openings, raster and
// net taken).
int32_t RunNetWizard();

// The automatic generation: true when a net was made and taken; false when
// cancelled or failed (the net as it was).
bool RunAutoGeneration();

// The generation type and the raster dialogs of the mesh library; false when cancelled.
bool RunGenerationType();
bool RunGridBased();
// Smoothing (true) or the directing of the boundary front points (false) of
// the net; false when cancelled or failed (the net as it was).
bool RunNetOperation(bool smooth);

// Before a net of another project is opened: the file manager's check of its
// project header (an old version converted, a packed project unpacked); true
// when the net must not be opened (no header, a refused or failed conversion).
bool NetVersionProblem(const std::string& dir, const std::string& name);

}  // namespace DataEditorNet
