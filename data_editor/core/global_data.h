#pragma once
// The data editor's project data held in memory (one set per process).
// Arrays are used from index 1; index 0 holds nothing.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"
#include "boring_lib/zones/boring_zone_state.h"
#include "files/codecs/fe_net_file.h"

namespace GLOBAL {

// ---- project path and editing state ----
inline std::string DataDir, Proda, ProgrDir;
inline std::string EditDataDir, EditProda;
inline bool NetChanged = false;
inline bool MetafileRecording = false;
inline bool SaveSucceeded = false;
inline int32_t MethodNo = 1;  // CalculationMethod of the project
inline int32_t ISymtery = 1;  // SymmetricCase

// Tag of the net editor window: "End Form" while it closes with saving; a
// refused save sets "Don't End Form" so that it stays open.
inline constexpr const char* kNetEditorClosing = "End Form";
inline constexpr const char* kNetEditorStaysOpen = "Don't End Form";
inline std::string NetEditorTag;

// Menu items of the main window whose check marks say that a data kind has a
// file ("mnuNet", "mnuMatrial", "mnuPiles", "mnuAdditionalSettlement",
// "mnuArrangementOfBoring", "mnuBeamElement", "mnuBoundaryCondition", "MnuSpringSupport").
inline std::set<std::string> CheckedMenus;
inline std::function<void(const std::string& menuItem)> CheckMenuHook;
inline std::function<void(const std::string& menuItem)> UncheckMenuHook;
void CheckMenu(const std::string& menuItem);
// The data kind's file counts as not stored: the item loses its check mark.
void UncheckMenu(const std::string& menuItem);
// Declares the hooks of the data store in the hook registry.
void declareDataCoreHooks();

// Net editor commands that depend on the number of element groups.
inline bool ElementMarkEnabled = false;
// Closes a running metafile recording of the net editor (set by the editor).
inline std::function<void()> EndMetafileRecordingHook;

// ---- FE net ----
inline int32_t Nk = 0, NE = 0;
inline std::vector<float> XGriD, YGriD;
inline std::vector<FElementType> FElement;

// ---- mesh input and generation settings ----
inline kalfiles::MeshInputData MeshInput;

// ---- slab properties and element groups ----
inline float SlabUnitWeight = 0;
inline int32_t NElementGroup = 0;
inline std::vector<float> GroupThickness, GroupElasticModulus, GroupPoissonRatio;
inline std::vector<int16_t> ElementGroupNumber;
inline float Xo = 0, yo = 0, Beta = 0;  // slab origin and angle in the global system
inline float FoundationLevel = 0;
inline std::string StrTypeOfFoundationDepth = "N";
inline float SngTk = 0, SngTf = 0;

// ---- piles ----
inline float SngGP = 0, SngEP = 0;
inline int32_t NPile = 0;
inline std::vector<int32_t> PileNode, PileGroupNumber;
inline int32_t NPGTimp = 0;
inline std::vector<int32_t> NzTimp;
inline std::vector<int16_t> CalculationAccordingTimp;
inline std::vector<float> DTimp, DfTimp, QSSUTimp, CUUTimp, SIGTimp, SIG1Timp, SIGGRTimp, PileStiffness;
inline std::vector<std::string> PzTimp;
// Layer arrays indexed [layer][group], layer 0..largest NzTimp, group 0..NPGTimp.
inline std::vector<std::vector<float>> L1Timp, QssTimp, CuTimp, TauTimp;
inline std::vector<std::vector<int16_t>> SkinFrictionInputTimp;

// ---- additional settlements (centimetres) ----
inline int32_t NAddSettlement = 0;
inline std::vector<int32_t> AddSettlementNode;
inline std::vector<float> AddSettlementValue;

// ---- boring zones ----
using BoringZonesType = PeloraLayout::BoringZonesType;
inline BoringZonesType BoringZones;

// ---- beams ----
inline int32_t NEGrid = 0;
inline std::vector<int32_t> NTy, NodeStart, NodeEnd;
inline int32_t NGridGruppe = 0;
inline std::vector<float> EmGirder, GmGirder, GirderInertia, GirderTorsion, GirderWeight, GirderHeight,
    GirderWidth, GirderArea;
inline bool GirderRectangular = false;
inline int32_t NM = 0;
inline std::vector<int32_t> Mp1, Mp2, MTy;
inline std::vector<float> QL;
inline int32_t NME = 0;
inline std::vector<int32_t> IME, KME;

// ---- supports and spring supports ----
struct SupportDataType {
    int32_t NSupport = 0;
    std::vector<int32_t> SupportNode, SupportColumnType;
    std::vector<std::string> SupportW, SupportThetaX, SupportThetaY, SupportU, SupportTheta;
    int32_t NSupportColumnType = 0;
    std::vector<float> SupportColumnA, SupportColumnB;
    int32_t NHinge = 0;
    std::vector<int32_t> HingeBeam;
    std::vector<int16_t> HingeKind;
};
struct SpringSupportDataType {
    int32_t NSpring = 0;
    std::vector<int32_t> SpringNode, SpringColumnType;
    std::vector<float> SpringVertical, SpringRotationX, SpringRotationY, SpringHorizontal;
    int32_t NSpringColumnType = 0;
    std::vector<float> SpringColumnA, SpringColumnB;
};
inline SupportDataType SupportData;
inline SpringSupportDataType SpringSupportData;

}  // namespace GLOBAL
