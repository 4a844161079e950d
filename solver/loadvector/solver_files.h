#pragma once
// The solver's net and load files of a slab (sequential text, one value per
// line, Integers as Integers, the net as Singles and the loads with every digit
// of their double, matrix_files.h). Vectors are
// indexed from 1. Every writer goes through a temporary file, so a failed write
// leaves the former file as it was; errors are plat::VbError.
#include <string>
#include <vector>

#include "solver/loadvector/load_totals.h"
#include "solver/loadvector/restraints.h"
#include "solver/loadvector/solver_net.h"

namespace plat {
class TextFileWriter;
}

namespace loadvector {

// ".PL9": Nk, x y per node, NE, per element its corner count and corners, then the groups.
void writeSolverNet(const std::string& path, const SolverNet& net);
void writeSolverNet(plat::TextFileWriter& out, const SolverNet& net);
// Reads ".PL9" back; a count that does not fit the file is VbError kErrDamagedFile.
SolverNet readSolverNet(const std::string& path);

// ".PC5": the 3 Nk load entries, then the net pressure of each element.
void writeLoadVectorFile(const std::string& path, const std::vector<double>& loadVector, int Nk,
                         const std::vector<double>& elementLoad, int NE);
void writeLoadVectorFile(plat::TextFileWriter& out, const std::vector<double>& loadVector, int Nk,
                         const std::vector<double>& elementLoad, int NE);

// ".PC6": the pressure of each node, then each node's offset from the centroid.
void writeContactPressureFile(const std::string& path, const std::vector<double>& pressure, const SolverNet& net,
                              double X0, double Y0);
void writeContactPressureFile(plat::TextFileWriter& out, const std::vector<double>& pressure, const SolverNet& net,
                              double X0, double Y0);

// ".PC7": Qo, P, SumMx, SumMy, A, Pw, Pe, Ix, Iy, Ixy, then the overburden of each boring.
void writeLoadTotalsFile(const std::string& path, const LoadTotals& t, const std::vector<double>& boringOverburden);
void writeLoadTotalsFile(plat::TextFileWriter& out, const LoadTotals& t, const std::vector<double>& boringOverburden);

// ".PC8": Qo, X0, Y0, A, V.
void writeSlabValuesFile(const std::string& path, const LoadTotals& t);
void writeSlabValuesFile(plat::TextFileWriter& out, const LoadTotals& t);

// ".PC9": the centroid of each element.
void writeElementCentresFile(const std::string& path, const std::vector<double>& xs, const std::vector<double>& ys,
                             int NE);
void writeElementCentresFile(plat::TextFileWriter& out, const std::vector<double>& xs, const std::vector<double>& ys,
                             int NE);

// Plain vectors: ".PC3", ".PL4" with a count line, ".PC4", ".PL7", ".QPF", ".FKP" without.
void writeValues(const std::string& path, const std::vector<double>& v, int n, bool countLine);
void writeValues(plat::TextFileWriter& out, const std::vector<double>& v, int n, bool countLine);

// ".P33": NF, then each equation number and its prescribed value.
void writeRestraintsFile(const std::string& path, const Restraints& r);
void writeRestraintsFile(plat::TextFileWriter& out, const Restraints& r);

// First values of a text file (".PC7", ".PC8").
std::vector<double> readLeadingValues(const std::string& path, int count);

}  // namespace loadvector
