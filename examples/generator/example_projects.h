#pragma once
// The example projects, written through the file codecs. Each writer puts the
// data editor's files of one slab into folder (which must exist) as NAME.*.
#include <filesystem>
#include <string>

namespace examples {

// The 12 m x 8 m raft of the conventional method (raft/RAFT), designed by EC 2.
void writeRaft(const std::filesystem::path& folder);

// A slab floor of nx by ny square elements of side h on simply supported
// edges under 5 kN/m2 and its own weight (method 15), designed by EC 2.
// slab_floor/FLOOR is 24 x 16 of 0.25 m.
void writeSlabFloor(const std::filesystem::path& folder, const std::string& name, int nx, int ny, double h);

// The raft's columns on two borings of three layers (method 1, or the method
// given). layered_raft/LAYERED is 24 x 16 elements of 0.5 m; a larger net
// spreads columns in a 3 m grid over the raft and puts the borings at the
// middle of its short edges.
void writeLayeredRaft(const std::filesystem::path& folder, const std::string& name, int nx, int ny, double h,
                      int method = 1);

// A square raft side x side of n x n square elements, thickness t, on the
// subgrade modulus ks (kN/m3; method 3, or the method given), under four area
// loads of load kN/m2, one on each quarter: the whole raft uniformly loaded.
void writeSubgradeRaft(const std::filesystem::path& folder, const std::string& name, double side, int n,
                       double thickness, double ks, double load, int method = 3);

// A square piled raft side x side of elements x elements square elements,
// thickness t, on the half-space of soilModulus (kN/m2, nu 0.3): columns x
// columns column loads of load kN in a regular grid, a bored pile of the
// diameter and length given (m) under each (method 2, piled raft).
void writePiledRaftGrid(const std::filesystem::path& folder, const std::string& name, double side, int elements,
                        double thickness, int columns, double load, double diameter, double length,
                        double soilModulus);

// Every example into its folder below root (raft, slab_floor, layered_raft,
// plane_frame, wall_plate, iterated_raft, rigid_raft, flexible_tank,
// nonlinear_raft, piled_raft, slab_system).
void writeAll(const std::filesystem::path& root);

}  // namespace examples
