#pragma once
// Design-code parameters "RFT" (settings file, sequential text, 32 lines): five
// flags, the two minimum-reinforcement rules as text lines, then 25 numbers.
// Line 31 holds the minimum compression and line 32 the minimum tension
// reinforcement, in the order the parameter dialog writes them.
#include <string>

namespace kalfiles {

inline constexpr const char* kMinTensionRules[] = {"roh_t  [%]", "As_t [cm2/m]", "max (1) and (2)"};
inline constexpr const char* kMinCompressionRules[] = {"roh_c1  [%]", "roh_c2  [%]", "As_c [cm2/m]",
                                                       "max (1), (2) and (2)"};

// The standard values are those used when the file does not exist.
struct DesignCodeParameters {
    bool XiByCode = true;       // EC 2: xi_lim by the code rule
    bool ChiByCode = true;      // DIN 1045: chi = 0.8
    bool Beta1ByCode = true;    // ACI: beta1 by the code formula
    bool RmaxByCodeACI = true;  // ACI: Rmax = 0.75
    bool RmaxByCodeECP = true;  // ECP: Rmax = 2/3
    std::string MinAsTOption = "roh_t  [%]";
    std::string MinAsCOption = "roh_c2  [%]";
    float GammaEC2 = 1.4f, Gamma_sEC2 = 1.15f, Gamma_cEC2 = 1.5f;
    float Gamma_DIN1045 = 1.75f;
    float GammaACI = 1.6f, Phi = 0.9f;
    float GammaECP = 1.5f, Gamma_sECP = 1.15f, Gamma_cECP = 1.5f;
    float Xi = 0.35f, Chi = 0.8f, RmaxACI = 0.75f, RmaxECP = 0.67f;
    float AlfaEC2 = 0.85f, Alfa_DIN1045 = 0.95f, AlfaACI = 0.85f, AlfaECP = 0.67f;  // ECP: 0.67 fcu / gamma_c
    float AlfaREC2 = 0.8f, Beta1ACI = 0.8f, Beta1ECP = 0.8f;
    float RohT = 0.15f, RohC1 = 0.15f, RohC2 = 20;  // percent
    float AsC = 19, AsT = 19;                       // cm2/m
    bool operator==(const DesignCodeParameters&) const = default;
};

// Reads the 32 lines. A short file, a flag that is no Boolean or a value that
// is not a number is a VbError naming the file; so is a rule line that names
// none of the rules, a factor (lines 8 to 27) that is not above zero or a least
// reinforcement (lines 28 to 32) below zero (kErrDamagedFile).
DesignCodeParameters readDesignCodeParameters(const std::string& path);
// The user's "RFT", else the shipped one, by the one rule of the shared
// settings files (kalder::loadSettingsFile): missing, the standard values
// silently; short or damaged, reported, then the standard values and *failed
// set.
DesignCodeParameters loadDesignCodeParameters(bool* failed = nullptr);
void writeDesignCodeParameters(const std::string& path, const DesignCodeParameters& p);

}  // namespace kalfiles
