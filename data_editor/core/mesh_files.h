#pragma once
// File procedures of the net editor for its data kinds; each works on
// GLOBAL::EditDataDir + GLOBAL::EditProda and the data in GLOBAL.
#include <string>

namespace MeshFiles {

void WriteFENet();

// Files their reader refused when the editor read them: the editor holds
// defaults, not their content, so a save without an edit never writes over them.
void NoteRefusedFile(const std::string& path, bool refused);
bool RefusedFile(const std::string& path);
// True when `path` was refused at reading and the save must leave it as it
// is: nothing was edited since (the user told, naming the file), or the user,
// asked whether `replacement` (what the save writes) may replace what the file
// holds, answered No.
bool KeepRefusedFile(const std::string& path, bool edited, const std::string& replacement = {});
// The same question for a file the caller knows was refused at reading.
bool KeepUnreadFile(const std::string& path, bool edited, const std::string& replacement = {});

void WriteElementGroups();
void ReadElementGroups();

void WritePiles();
void ReadPiles();
void WriteAdditionalSettlements();
void ReadAdditionalSettlements();

void ReadDerivedBeamList();

// Supports: conditions are normalised in memory before writing (empty -> "F",
// numbers in their shortest form with the decimal point); a condition that is
// neither "F"/"f" nor a number refuses the save: nothing changes in memory or on disk.
void WriteSupports();
void ReadSupports();
void WriteFrameSupports();
void ReadFrameSupports();
void WriteWallSupports();
void ReadWallSupports();

void WriteSpringSupports();
void ReadSpringSupports();
void WriteFrameSprings();
void ReadFrameSprings();
void WriteWallSprings();
void ReadWallSprings();

}  // namespace MeshFiles
