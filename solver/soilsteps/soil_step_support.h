#pragma once
// What the soil steps share: reading a slab's net and areas, the extent of the
// net, the local copies and the global coordinates, the mirror images of a
// symmetric net, and the coefficient matrix files.
#include <cstdint>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "solver/soilkernel/soil_kernel_state.h"

class StepContext;

namespace soilsteps {

using BasFlexibilityMatrix::SoilKernelState;
using vorna::Vector;

// Display kind of every input the steps read before their counted work.
constexpr int kReadKind = 4;

// Net, node order (".PL3") and nodal areas (".PL4", whose count line sets Nk)
// of slab into the kernel state. 0, or -1 to end the step.
int readNetOrderAndAreas(const std::string& slab, StepContext& form);

// A node vector file without count line, n Singles, into v (1..n).
int readPlainVector(const std::string& name, int32_t n, Vector& v, StepContext& form);

// Largest local x and y of the nodes (node 1 starts the search).
void localExtent(const SoilKernelState& s, double& xmax, double& ymax);
// The same over the local copies XLocal, YLocal (the axes of the mirror images).
void localCopyExtent(const SoilKernelState& s, double& xmax, double& ymax);
// HalfDiagonal from the extent, doubled across the symmetry axes.
void setHalfDiagonal(SoilKernelState& s, int32_t isym);
// XLocal, YLocal, XCentreLocal, YCentreLocal from the local coordinates.
void makeLocalCopies(SoilKernelState& s);
// Nodes and element centres into the global system of the slab.
void turnNetToGlobal(SoilKernelState& s);
// TFV of the slab's nodes.
void setFoundationLevels(SoilKernelState& s);

// One mirror image of a symmetric net: which axes it crosses and its place in
// the progress text ("part" of "of").
struct MirrorImage {
    bool mirrorX = false;  // x' = 2 Xmax - x
    bool mirrorY = false;  // y' = 2 Ymax - y
    int part = 0;
    int of = 0;
};
// The images of a SymmetricCase, in the order they are added.
std::vector<MirrorImage> mirrorImages(int32_t isym);
// 1, or -1 for the antisymmetric cases.
int32_t mirrorFactor(int32_t isym);

// Adds the influence of one mirror image into C1 and C2 for the KernelComponent
// component (1: settlement coefficients): sorts the corners on the image
// coordinates, makes the image the loaded points and runs the mutual-influence
// loop. The evaluation points and the levels stay as the caller set them.
// cornersOfNet is the element corner order of the net as read; the corners are
// sorted from it, not from the order a previous image left. -1 on a stop.
int addMirrorImage(SoilKernelState& s, const MirrorImage& image, double xmax, double ymax,
                   const vorna::Array2<int>& cornersOfNet, StepContext& form, int32_t component = 1);

// The square matrix c(1..n, 1..n) with its count line (".PD1", ".PD2"), with
// handOver kept for the next step of the run that reads it (matrixhandover);
// during calculate-all written beside the work. c is taken over (no copy).
void writeSquareMatrix(const std::string& name, int32_t n, Eigen::MatrixXd&& c, bool handOver);
// A rows x cols matrix of zeros whose pages are first written on several
// threads (a large new matrix spends most of its zeroing in page faults).
Eigen::MatrixXd zeroMatrix(Eigen::Index rows, Eigen::Index cols);

// Writes a coefficient matrix, rows 1..rows outer, cols 1..cols inner, one
// value per line with every digit, with or without a first line holding rows.
void writeCoefficientMatrix(const std::string& name, int32_t rows, int32_t cols, const Eigen::MatrixXd& c,
                            bool countLine);

// Part text "الجزء k من n أجزاء".
std::string partLine(int part, int of);

// The pile nodes of ".PIL" in solver numbering (NodeOrder must be read).
int readPileNodes(const std::string& slab, std::vector<int32_t>& nodes, StepContext& form);

}  // namespace soilsteps
