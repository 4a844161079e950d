#pragma once
// File procedures of the net editor for its data kinds; each works on
// GLOBAL::EditDataDir + GLOBAL::EditProda and the data in GLOBAL.
namespace MeshFiles {

void WriteFENet();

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
