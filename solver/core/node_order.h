#pragma once
// Node renumbering for a small band width, and the node order that moves
// per-node vectors between the data editor's numbering and the solver's.
#include <cstdint>
#include <string>
#include <vector>

class StepContext;

namespace BasBW_Optimization {

// I_Corner[e][c] for e = 1..NE, c = 1..4 (row and column 0 unused);
// I_ElementType[e] = 3 or 4. NodeOrder is resized to 0..Nk.
// Returns true when a numbering with a smaller band was found; it is then
// applied to I_Corner and NodeOrder(n) is the new number of node n. Otherwise
// I_Corner is unchanged and NodeOrder(n) = n.
// A node that is a corner of no element, or a corner outside 1..Nk, makes the
// net faulty: VbError kErrDamagedFile naming the node or element, nothing changed.
// The message of a node that is a corner of no element (the net's file is named by the caller).
std::string nodeOfNoElementText(int32_t node);

// workers: the threads the starts are tried on (0: the solver's workers, one
// for nets under 2,000 nodes); every count gives the same numbering.
bool OptimizeBandWidth(int32_t Nk, int32_t NE, std::vector<std::vector<int32_t>>& I_Corner,
                       const std::vector<int32_t>& I_ElementType, std::vector<int32_t>& NodeOrder, int workers = 0);

// Largest difference between the numbers of two nodes on one element side.
int32_t SideBand(int32_t NE, const std::vector<std::vector<int32_t>>& I_Corner,
                 const std::vector<int32_t>& I_ElementType);

// Permutations (vectors 0..n; a NodeOrder entry of 0 uses the spare position 0).
void ToSolverOrder(int32_t n, std::vector<double>& v, const std::vector<int32_t>& NodeOrder);
void ToOriginalOrder(int32_t n, std::vector<double>& v, const std::vector<int32_t>& NodeOrder);
void ReorderTextVector(int32_t n, std::vector<std::string>& v, const std::vector<int32_t>& NodeOrder);
void ReorderIntegerVector(int32_t n, std::vector<int32_t>& v, const std::vector<int32_t>& NodeOrder);

// Node vector files: n values, one per line, in the data editor's numbering.
// name is without the data folder. 0, or -1 when not opened or a stop was asked.
// WriteNodeVector keeps every digit (files the solver reads back); result files
// that the other programs read are written as Singles by WriteResultNodeVector.
int ReadNodeVector(const std::string& name, int32_t n, std::vector<double>& v,
                   const std::vector<int32_t>& NodeOrder, int kind, StepContext* form);
// Leaves v in the data editor's order.
void WriteNodeVector(const std::string& name, int32_t n, std::vector<double>& v,
                     const std::vector<int32_t>& NodeOrder);
void WriteResultNodeVector(const std::string& name, int32_t n, std::vector<double>& v,
                           const std::vector<int32_t>& NodeOrder);
// Several node vector files at once (the disk waits overlap), each as the
// one-file writers above write it; the vectors are left in the editor's order.
struct NodeVectorFile {
    std::string name;
    std::vector<double>* values;
};
void WriteNodeVectors(const std::vector<NodeVectorFile>& files, int32_t n, const std::vector<int32_t>& NodeOrder);
void WriteResultNodeVectors(const std::vector<NodeVectorFile>& files, int32_t n,
                            const std::vector<int32_t>& NodeOrder);
// ".PL3" reader: a line outside 1..n or a node on two lines is a damaged file.
int ReadIntegerVector(const std::string& name, int32_t n, std::vector<int32_t>& v, int kind,
                      StepContext* form);
// ".PL3" writer: NodeOrder(1) to NodeOrder(n), one Integer per line.
void WriteIntegerVector(const std::string& name, int32_t n, const std::vector<int32_t>& v);

}  // namespace BasBW_Optimization
