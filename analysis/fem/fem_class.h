#pragma once
// Finite-element building blocks of the solver: half-band assembly, boundary
// conditions, band solver, plate, girder, frame and wall elements, symmetry
// conditions and node geometry. Degree of freedom j of node n is equation
// NFreedom*(n-1)+j; the band matrix A(r, b) holds K(r, r+b-1) (b = 1 is the diagonal).
#include <functional>
#include <string>

#include "analysis/fem/fem_array.h"

namespace vorna {

class FEM_Class {
public:
    // Progress and cancel of the long loops. progress gets the step value, the
    // maximum, the step caption and the remaining-time caption (empty when hidden).
    // cancelRequested is the cancel test; both default to plat::interaction().
    struct Hooks {
        std::function<void(int value, int maximum, const std::string& step, const std::string& time)> progress;
        std::function<bool()> cancelRequested;
        // Runs body(i) for i in [0, count), possibly side by side, and passes the
        // first exception on; empty: all on the calling thread. The band solver
        // splits the factorisation of a large system over it; progress and cancel
        // are asked on the calling thread only, so one body should run there.
        std::function<void(int count, const std::function<void(int)>& body)> parallelFor;
    };

    FEM_Class();
    Hooks& hooks() { return hooks_; }
    void setProgressMaximum(int maximum) { progressMax_ = maximum; }
    // SolveMatrix takes a pivot at or below ratio times its equation's assembled
    // diagonal for a mechanism (1e-12 unless set). A caller that has measured
    // the restraints of every rigid motion itself passes 0: only a pivot that
    // vanished is one then.
    void setMechanismRatio(double ratio) { mechanismRatio_ = ratio; }

    // --- assembly, boundary conditions, band width, solver
    void GlobalStiffnessMatrix(Matrix& A, const Matrix& SK, int NFreedom, int NNode, const IntVector& Node);
    void GlobalLoadVector(Vector& Q, const Vector& BE, int NFreedom, int NNode, const IntVector& Node);
    void AdditionalStiffness(double NFreedom, double NNode, double NV, const IntVector& KV, const Vector& Fk,
                             const IntVector& Node, Matrix& ST);
    bool SetBoundaryToMatrix(int Nw, int NF, Matrix& A, Vector& Q, const Vector& AufL, const IntVector& NS);
    void SetBoundaryInSystem(int NFreedom, int NDesp, int NA, const IntVector& KA, Array1<std::string>& De,
                             int& NF, IntVector& NS, Vector& AufL);
    // Band width over the elements and, when given, the girders/members that couple
    // nodes (NBeams entries of BeamStart, BeamEnd).
    bool GetBandWidth(int& Nw, int NE, const IntVector& I_ElementType, const Array2<int>& I_Corner,
                      int NBeams = 0, const IntVector* BeamStart = nullptr, const IntVector* BeamEnd = nullptr);
    // Solves the band system in place: A gets the factors, Q the solution.
    // Returns true when the user cancelled. A pivot that vanishes in an equation
    // that had stiffness (a mechanism) fails with VbError 11.
    bool SolveMatrix(int Nw, int N3, Matrix& A, Vector& Q, bool PrograssBarMode = false);
    void ProgressBarValue(int& ProgressValue);
    void RemoveRepeatedConstraints(int& NF, IntVector& NS, Vector& AufL);

    // --- plate bending (w, dw/dx, dw/dy per corner)
    void SetElementStiffnessMatrix(Matrix& SK, double e, double T, double bnu, int& NNode, const Vector& XE,
                                   const Vector& YE);
    void SetRecElementStiffness(Matrix& SK, double e, double T, double bnu, double A, double B);
    void SetTriElementStiffness(Matrix& SK, double e, double T, double bnu, const Vector& X, const Vector& Y);
    void SetElementLoadVector(Vector& BE, double P, int& NNode, const Vector& XE, const Vector& YE);
    void SetRecElementLoadVector(Vector& BE, double P, double A, double B);
    void SetTriElementLoadVector(Vector& BE, double P, const Vector& X, const Vector& Y);

    // --- grid beams
    void BeamData(int StartNode, int EndNode, int ElementType, const Vector& EmGrid, const Vector& GridInertia,
                  const Vector& GModul, const Vector& GridTorsion, const Vector& XGriD, const Vector& YGriD,
                  double& EI, double& GJ, double& XD, double& YD, int* i = nullptr, int* J = nullptr);
    void TransformationMatrix(Matrix& TR, double XD, double YD, double EI, double GJ, double& F1, double& F2,
                              double& ALE, double& SI, double& CO, double& S2, double& C2, double& CS);
    void BeamStiffness(Matrix& ST, double F1, double F2, double ALE, double SI, double CO, double S2, double C2,
                       double CS);
    void BeamLoadVector(Vector& UG, const Matrix& TR, double PP, double ALE);
    bool SetBeamStiffnessMatrix(const IntVector& NodeStart, const IntVector& NodeEnd, const IntVector& NTy,
                                const Vector& EmGrid, const Vector& GridInertia, const Vector& GModul,
                                const Vector& GridTorsion, const Vector& XGriD, const Vector& YGriD, int NEGrid,
                                const Vector& QL, Vector& Q, Matrix& A, bool PrograssBarMode = false);

    // --- plane frame (u, v, clockwise rotation) and plane-stress triangle (u, v)
    void BeamPlaneStiffness(Matrix& ST, double G, double EI, double EA, double AL, double CO, double SI);
    void BeamPlaneLoadVector(Vector& QK, double Px, double Py, double XL, double YL, int IG);
    void PlaneTransformationMatrix(Matrix& TR, double CO, double SI);
    void SetStressElementStiffness(Matrix& SK, const Vector& X, const Vector& Y, double e, double T, double bnu,
                                   double AL);

    // --- symmetry conditions and node geometry; Isym holds a SymmetricCase value
    void SymmetricalBoundaryWall(int Nk, const Vector& XGriD, const Vector& YGriD, int Isym, int& NF, Vector& AufL,
                                 IntVector& NS);
    void SymmetricalBoundaryFrame(int NE, const IntVector& Np1, const IntVector& Np2, const Vector& XGriD,
                                  const Vector& YGriD, int Isym, int& NF, Vector& AufL, IntVector& NS);
    void SymmetricalBoundaryPlate(int Nk, const Vector& XGriD, const Vector& YGriD, int Isym, int& NF, Vector& AufL,
                                  IntVector& NS);
    void SetFoundationLevel(int Nk, int NE, const IntVector& I_ElementType, const Array2<int>& I_Corner, double& TF,
                            double Tk, const std::string& Ngs, const IntVector& MGRU, const Vector& pt,
                            Vector& TFV);
    void GetGlobalNodeCoordinate(int N, Vector& X, Vector& Y, double Beta, double Xo, double yo);

private:
    bool cancelTest();
    Hooks hooks_;
    double startTime_ = 0.0;  // seconds since midnight at the first step of a progress sequence
    int progressMax_ = 0;
    double mechanismRatio_ = 1e-12;
};

}  // namespace vorna
