#pragma once
// Required bending reinforcement of one slab section of 1 m width by the design
// codes "EC 2", "DIN 1045", "ACI", "ECP (Limit)" and "ECP (Working)", with the
// minimum-reinforcement rules of the design-code parameters.
#include <cstdint>
#include <string>

#include "files/codecs/design_code_parameters_file.h"
#include "files/codecs/reinforcement_data_file.h"

namespace BasSlabRft {

struct SectionResult {
    double As1 = 0;  // tension face [cm2/m]
    double As2 = 0;  // compression face [cm2/m]
    bool compression = false;  // the section needs compression reinforcement
};

// The design of one slab: the parameters, the material and code of its
// reinforcement data, and the design strengths derived from them.
class SectionDesign {
public:
    // The code must be one of the five (VbError kErrDamagedFile otherwise).
    SectionDesign(const kalfiles::DesignCodeParameters& parameters, const kalfiles::ReinforcementData& data);

    // M [kN.m/m] (>= 0: tension at the bottom face), h the thickness [m], c1 and
    // c2 the top and bottom covers [m]. An effective depth of 0 or less, or a
    // compression cover outside the compression zone, is a VbError.
    SectionResult design(double M, double h, double c1, double c2) const;

    const std::string& code() const { return code_; }
    double fck() const { return fck_; }  // ECP (Limit): the cube strength fcu = stored value / 0.8
    double fyk() const { return fyk_; }
    double fcd() const { return fcd_; }
    double fyd() const { return fyd_; }
    const kalfiles::DesignCodeParameters& parameters() const { return p_; }

private:
    void tensionMinimum(SectionResult& r, double h) const;
    void designEC2(double MEd, double d, double d2, SectionResult& r) const;
    void designDIN(double MEd, double d, double d2, SectionResult& r) const;
    void designACI(double Mu, double d, double d2, SectionResult& r) const;
    void designECPLimit(double MEd, double d, double d2, SectionResult& r) const;
    void designECPWorking(double M, double d, double d2, SectionResult& r) const;

    kalfiles::DesignCodeParameters p_;
    std::string code_;
    double fck_ = 0, fyk_ = 0, fcd_ = 0, fyd_ = 0;
    double rohT_ = 0, rohC1_ = 0, rohC2_ = 0;  // fractions
};

}  // namespace BasSlabRft
