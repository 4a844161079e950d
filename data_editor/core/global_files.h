#pragma once
// File helpers and the data files of the data editor's global module.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/core/kalder_enums.h"
#include "data_editor/core/global_data.h"

namespace GLOBAL {
// The data editor's own file helpers: an inline namespace keeps their symbols
// apart from the solver's helpers of the same names linked into the program.
inline namespace data_editor_files {

// Tells the common services the file kind, checks that an input file exists
// (-1 with the not-found message when not) and shows the reading or saving
// text. The file itself is opened by its codec. A mode outside 1..4 shows the
// file kind alone and returns 0.
int32_t OpenDataFile(const std::string& path, int32_t mode, int32_t fileNumber = 1);
int32_t CloseDataFile(int32_t fileNumber = 1);
// The common error handler: call inside a catch block. Its message is also
// the status bar's text (in place of the file's reading or saving text).
void HandleError();
// Runs a report whose message boxes the status bar tells too (their text on one line).
void ReportWithStatus(const std::function<void()>& report);
void SetStatusText(const std::string& text);

// A coordinate picked by mouse (metres) as a dialog starts with it, in metres: rounded
// to `format` in the length unit of `lengthFactor`, so that the value shown is the value
// taken when the dialog is left as it is; a coordinate of a node of the net (1..Nk of
// `nodeCoordinates`, a pick snapped to it) is kept exactly.
std::string PickedCoordinateText(double v, const std::vector<float>& nodeCoordinates, double lengthFactor,
                                 const std::string& format);

// Runs a file procedure: sets ClsKalder::Prod, runs the open check of the mode,
// then `body`; any error goes to HandleError. True when the body did not run
// to its end (missing file or error).
bool RunFileProcedure(const std::string& path, FileOpenMode mode, const std::function<void()>& body);

// ---- FE net and mesh input ----
// Writes base + ".PL6" and base + ".PL8"; a raster of no fields becomes the
// default raster in memory too. True on failure (reported).
bool WriteFENetFiles(const std::string& base);
// Writes base + ".PL8" only (a slab boundary without a net). True on failure (reported).
bool WriteMeshInputFile(const std::string& base);
// Base path of the FE net kept when its editor opens, for the correction when
// it closes: "OldFETemp" in the user's settings folder (the program folder may
// be read-only).
std::string OldNetFileBase();
// Reads base + ".PL8" into MeshInput. True when the file is missing (reported);
// other errors reach the caller as VbError.
bool ReadMeshGenerationData(const std::string& base);

// ---- slab origin ----
void ReadSlabOrigin();

// ---- borings and boring zones ----
// NB, BoringX, BoringY, BoringName from the project's ".BAU" (records 4, 5i + 1..5i + 3),
// all or nothing: a file its reader refuses is reported and leaves them as they were (false).
bool ReadBoringPositions();
// Writes ".P41"; VbError reaches the caller's trap. True when written.
bool WriteBoringZones();
// Reads ".P41" for the current Nk and NB; on a damaged or mismatched file tells
// the user that the net or the soil data changed and sets the defaults.
// False when the file was missing or its reader fell back to the defaults.
bool ReadBoringZones();
// Derives the edge directions and border end points of the interpolation
// method from the boring positions (set by the boring-zone layout); false when
// two consecutive borings coincide (the hook has told the user).
inline std::function<bool(BoringZonesType&)> DeriveBoringBordersHook;

// ---- beams ----
// True when a beam has a group above GroupCount and the user declined to go on.
bool ConfirmBeamTypeChange(int32_t GroupCount);
// Derives the beam elements from the beams and the net, writes ".GL1" and ".GL2".
void WriteBeamElements();
// Reads ".GL1"; false when the file was missing, old or not readable.
bool ReadBeamElements();
// Splits the beams into element sides that lie on them (NM, Mp1, Mp2, MTy, QL,
// NME, IME, KME); a beam not covered exactly by sides stays one element.
void DeriveBeamElements();

using BeamMatrix = std::array<std::array<float, 13>, 13>;  // indices 1..12
void BeamTransformationMatrix(float Cx, float Cy, float Cz, BeamMatrix& T, float Beta);

}  // namespace data_editor_files
}  // namespace GLOBAL
