// The mesh library's public class: generation settings, the generation
// dialogs and every net operation on node and element arrays passed by
// reference. An operation copies the arrays in, runs under the wait window
// and copies the net back only when it ended normally: after a cancel or an
// error the caller's arrays are as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mesh/core/mesh_types.h"

class Clsmeshgeneration {
public:
    MeshGenerationTypes MeshGenerationType() const;
    void MeshGenerationType(MeshGenerationTypes value);
    float MinAngle() const;
    void MinAngle(float value);
    float CircumRadius() const;
    void CircumRadius(float value);
    float MinCircumRadius() const;
    void MinCircumRadius(float value);

    // True when cancelled.
    bool ShowGridBased(int32_t& NxElement, std::vector<float>& XElement, int32_t& NyElement,
                       std::vector<float>& YElement, const std::string& StrUnit_LengthSymb,
                       double dblUnit_LengthFactor, const std::string& StrFormatDim);
    bool ShowGenerationType();

    // -1 cancelled or failed, 44 irregular slab (draw its border), 0 generated.
    int32_t FENetGenerationForRegularSlab(
        int32_t& NBorderPoint, std::vector<ArcDataType>& BorderSegment, int32_t& Nk, std::vector<float>& XGriD,
        std::vector<float>& YGriD, int32_t& NE, std::vector<FElementType>& FElement, int32_t& NxElement,
        std::vector<float>& XElement, int32_t& NyElement, std::vector<float>& YElement, int32_t& NE_Opening,
        std::vector<int32_t>& OpeningNBorderPoint, std::vector<std::vector<ArcDataType>>& OpeningSegment,
        int32_t& NLineBoundary, std::vector<SinglePoint>& lineBoundary1, std::vector<SinglePoint>& lineBoundary2,
        int32_t& NPointBoundary, std::vector<SinglePoint>& PointBoundary, const std::string& StrUnit_LengthSymb,
        double dblUnit_LengthFactor, const std::string& StrFormatDim);

    // True when the settings dialog was cancelled, the generation was
    // cancelled or failed; False: the returned arrays are the new net.
    bool FENetGeneration(int32_t& NBorderPoint, std::vector<ArcDataType>& BorderSegment, int32_t& Nk,
                         std::vector<float>& XGriD, std::vector<float>& YGriD, int32_t& NE,
                         std::vector<FElementType>& FElement, int32_t& NxElement, std::vector<float>& XElement,
                         int32_t& NyElement, std::vector<float>& YElement, int32_t& NE_Opening,
                         std::vector<int32_t>& OpeningNBorderPoint,
                         std::vector<std::vector<ArcDataType>>& OpeningSegment, int32_t& NLineBoundary,
                         std::vector<SinglePoint>& lineBoundary1, std::vector<SinglePoint>& lineBoundary2,
                         int32_t& NPointBoundary, std::vector<SinglePoint>& PointBoundary,
                         const std::string& StrUnit_LengthSymb, double dblUnit_LengthFactor,
                         const std::string& StrFormatDim);

    // Classifies the sides in place, under the given wait window when there is one.
    void GetFENetGrid2(std::vector<FElementType>& FElement, vmesh::MeshWaitWindow* ObjClsWaitMessage = nullptr);

    // The net operations; True when cancelled or failed (arrays untouched).
    bool Smoother(int32_t& Nk, std::vector<float>& XGriD, std::vector<float>& YGriD, int32_t& NE,
                  std::vector<FElementType>& FElement);
    bool BoundaryFrontPoint(int32_t& Nk, std::vector<float>& XGriD, std::vector<float>& YGriD, int32_t& NE,
                            std::vector<FElementType>& FElement);
    bool RemoveChoosenNode(int32_t& Nk, std::vector<float>& XGriD, std::vector<float>& YGriD,
                           std::vector<int32_t>& NodeChoosenNo, int32_t& NE, std::vector<FElementType>& FElement);
    bool InsertNodeWithElement(const float& Xpt, const float& Ypt, int32_t& Nk, std::vector<float>& XGriD,
                               std::vector<float>& YGriD, int32_t& NE, std::vector<FElementType>& FElement);
    float SegmentAngle(const SinglePoint& SegmentStartpt, const SinglePoint& SegmentEndpt);
    bool RefineMesh(float XRefine1, float YRefine1, float XRefine2, float YRefine2, int32_t& Nk,
                    std::vector<float>& XGriD, std::vector<float>& YGriD, int32_t& NE,
                    std::vector<FElementType>& FElement, const std::string& StrUnit_LengthSymb,
                    double dblUnit_LengthFactor, const std::string& StrFormatDim);

    // The dialogs, installed by the library's dialog part; each returns true
    // on OK. Without a settings dialog the settings are taken as they stand;
    // without the other dialogs the call counts as cancelled. The two
    // generators replace the library's own when set (tests).
    static inline std::function<bool()> GenerationSettingsDialog;
    static inline std::function<bool()> GenerationTypeDialog;
    static inline std::function<bool()> GridBasedDialog;
    static inline std::function<bool()> WizardDialog;
    static inline std::function<void()> GridBasedGeneration;
    static inline std::function<void()> RegularSlabGeneration;

private:
    bool runOperation(int32_t code);
};

// The outcome of a net operation of Clsmeshgeneration, named: the class itself
// answers False when the net was made and True when it was cancelled before
// the run or failed, and callers go through MeshNetCall instead of reading
// that Boolean.
enum class MeshNetResult {
    NewNet,     // the arrays hold the net the operation made (also what a cancel in the wait window left)
    NetKept,    // cancelled before the run or failed (reported): the arrays are as they were
};

constexpr MeshNetResult MeshNetResultOf(bool clsmeshgenerationResult) {
    return clsmeshgenerationResult ? MeshNetResult::NetKept : MeshNetResult::NewNet;
}

// The net operations of Clsmeshgeneration with a named result.
struct MeshNetCall {
    Clsmeshgeneration& mesh;

    template <typename... Args>
    MeshNetResult Generate(Args&&... args) {
        return MeshNetResultOf(mesh.FENetGeneration(std::forward<Args>(args)...));
    }
    template <typename... Args>
    MeshNetResult Smooth(Args&&... args) {
        return MeshNetResultOf(mesh.Smoother(std::forward<Args>(args)...));
    }
    template <typename... Args>
    MeshNetResult DirectBoundary(Args&&... args) {
        return MeshNetResultOf(mesh.BoundaryFrontPoint(std::forward<Args>(args)...));
    }
    template <typename... Args>
    MeshNetResult RemoveNodes(Args&&... args) {
        return MeshNetResultOf(mesh.RemoveChoosenNode(std::forward<Args>(args)...));
    }
    template <typename... Args>
    MeshNetResult InsertNode(Args&&... args) {
        return MeshNetResultOf(mesh.InsertNodeWithElement(std::forward<Args>(args)...));
    }
    template <typename... Args>
    MeshNetResult Refine(Args&&... args) {
        return MeshNetResultOf(mesh.RefineMesh(std::forward<Args>(args)...));
    }
};
