#pragma once
// Influence functions of a vertical unit load on the surface of an elastic
// half-space (Boussinesq), for a point load and for a load spread over a
// triangle whose apex lies above the point of interest.
//
// Units: lengths in any one unit, modulus of elasticity 1 (callers scale by the
// soil's modulus). Settlements, the downward displacement w and compressive
// normal stresses are positive.
//
// Point-load members take the point of interest (x1, y1) at depth ZG and the
// load at (x2, y2), in the argument order x1, x2, y1, y2 (Fxy: x1, y1, x2, y2).
//
// Triangle members take the triangle O-j-k with apex O above the point of
// interest as FT (height of O above the base j-k), Dt (distance from j to the
// foot F of the height, towards k; negative when F lies beyond j) and ET
// (distance from k to F, towards j). The load of total magnitude 1 is spread
// over AreaNode; the member returns the share of the triangle. The horizontal
// members (Txz_q_ST, Tyz_q_ST, Ux_q_Tr, Uy_q_Tr) return the magnitude as a value
// <= 0; the caller gives it its direction.
//
// Failures raise plat::VbError: 11 division by zero, 6 overflow or 0 / 0,
// 5 logarithm or root out of range and arguments that are not numbers, a
// negative depth or thickness, or a Poisson's ratio outside (-1, 0.5].

#include <cmath>

namespace vorna::soil {

// The depth values of one triangle in Co_q_LM, kept by a caller that evaluates
// the same triangle for several layers (the bottom of one layer is the top of
// the next). The values belong to the triangle (FT, Dt, ET) they were made
// for; another triangle starts them afresh. Results do not change with it.
struct LayerTermCache {
    double FT = 0, Dt = 0, ET = 0;
    bool valid = false, a0set = false;
    double a0[2] = {0, 0};  // [0]: atan(D / FT) summed over the parts (Dt, ET)
    double s[2] = {0, 0};   // per part: sqrt(FT^2 + D^2)
    struct Depth {
        double z = 0;
        bool set = false;
        double log[2] = {0, 0}, az[2] = {0, 0};  // [0]: the parts' logarithms and arctangents summed
    };
    Depth depth[2];
    int next = 0;  // the slot the next new depth goes to
};

class Soil_Class {
public:
    // Shortening of the layer from ZG to ZG + Ho under a point load.
    double Co_P_LM(double x1, double x2, double y1, double y2, double ZG, double Ho, double Anue) const;
    // The same under the triangle load.
    double Co_q_LM(double FT, double Dt, double ET, double ZG, double Ho, double AreaNode, double Anue,
                   LayerTermCache* cache = nullptr) const;
    // Surface settlement under a point load.
    double Co_P_HS(double x1, double x2, double y1, double y2, double Anue) const;
    // Surface settlement under the apex, triangle load.
    double Co_q_HS(double FT, double Dt, double ET, double AreaNode, double Anue) const;
    // Vertical stress under the apex, triangle load.
    double Sz_q_ST(double FT, double Dt, double ET, double ZG, double AreaNode) const;
    double Ux_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const;
    double Vy_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const;
    double Wz_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const;
    // Vertical displacement under the apex, triangle load.
    double Wz_q_ST(double FT, double Dt, double ET, double ZG, double AreaNode, double Anue) const;
    double Sz_P_ST(double x1, double x2, double y1, double y2, double ZG) const;
    double Sx_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const;
    double Sy_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const;
    double Txy_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const;
    double Txz_P_ST(double x1, double x2, double y1, double y2, double ZG) const;
    double Tyz_P_ST(double x1, double x2, double y1, double y2, double ZG) const;
    // Shear stress under the apex along the height (x) and along the base (y).
    double Txz_q_ST(double FT, double Dt, double ET, double ZG, double AreaNode) const;
    double Tyz_q_ST(double FT, double Dt, double ET, double ZG, double AreaNode) const;
    // Surface displacement under the apex along the height (x) and along the base (y).
    double Ux_q_Tr(double FT, double Dt, double ET, double AreaNode, double Anue) const;
    double Uy_q_Tr(double FT, double Dt, double ET, double AreaNode, double Anue) const;
    // Point-load component by number: 2 u, 3 v, 4 w, 5 sx, 6 sy, 7 sz, 8 txy,
    // 9 txz, 10 tyz; any other number gives 0. Depth 0 is evaluated at 0.1.
    double Fxy(double x1, double y1, double x2, double y2, double ZG, double Nue, int I_Par) const;

private:
    double radialDisplacement(double dx, double dy, double z, double nu, const char* where) const;
    double normalStress(double d, double dx, double dy, double z, double nu, const char* where) const;

    double Pi = 4.0 * std::atan(1.0);
};

}  // namespace vorna::soil
