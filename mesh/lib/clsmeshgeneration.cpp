/*
 * Runs mesh generation and net editing on one shared set of work arrays. A call loads the caller's
 * 1-based arrays into MeshWork(), picks an operation code and starts it under a wait window, whose
 * callback leads to the dispatcher. The resulting net is checked before it is copied back, and
 * copying it out empties the work net. Errors inside the dispatcher are reported there and
 * remembered in the message holder; errors around it are caught by the calling operation. Since
 * the work arrays, the window and the message holder are shared, one operation has to finish
 * before the next starts.
 */
#include "mesh/lib/clsmeshgeneration.h"

#include <algorithm>
#include <memory>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"
#include "mesh/lib/cls_mesh_wait_message.h"

using vmesh::MeshWork;
using vmesh::MeshWorkArrays;

namespace {

// Stays alive after a run so that operationFailed() can still read its outcome; the next run
// replaces it and reportError() clears it.
std::unique_ptr<ClsMeshWaitMessage> ObjMeshWaitMessage;
std::unique_ptr<vmesh::MeshWaitWindow> ObjWaitWindow;

// Copies entries 1 to n and leaves entry 0 at its default. The target has n + 1 entries even when
// the source is shorter: n = 3 with a source of size 3 gives four entries, the last one default. A
// negative n gives a single entry. The two vectors must be different objects, because the target
// is overwritten before the source is read.
template <typename T>
void copyFrom1(std::vector<T>& to, const std::vector<T>& from, int32_t n) {
    to.assign(static_cast<size_t>(std::max(n, 0)) + 1, T{});
    for (int32_t i = 1; i <= n && i < static_cast<int32_t>(from.size()); ++i) to[i] = from[i];
}

void CopyNetIn(int32_t Nk, const std::vector<float>& XGriD, const std::vector<float>& YGriD, int32_t NE,
               const std::vector<FElementType>& FElement) {
    MeshWorkArrays& w = MeshWork();
    // Index 0 is unused, so a count of 4 needs at least 5 entries. All checks come before the
    // first write to the work arrays, and the later loops index by these node numbers without
    // checking them again.
    if (Nk < 0 || NE < 0 || XGriD.size() < static_cast<size_t>(Nk) + 1 || YGriD.size() < static_cast<size_t>(Nk) + 1 ||
        FElement.size() < static_cast<size_t>(NE) + 1)
        throw vmesh::MeshInputError("شبكة العناصر غير صالحة!");
    for (int32_t i = 1; i <= NE; ++i) {
        const FElementType& e = FElement[i];
        // The numeric value of the element type is also its node count, 3 or 4, and serves as the
        // loop bound here and in the checks below.
        const int n = enumValue(e.Type);
        if (n != 3 && n != 4) throw vmesh::MeshInputError("شبكة العناصر غير صالحة!");
        for (int j = 1; j <= n; ++j)
            if (e.Node[j] < 1 || e.Node[j] > Nk) throw vmesh::MeshInputError("شبكة العناصر غير صالحة!");
    }
    w.Nk = Nk;
    copyFrom1(w.XGriD, XGriD, Nk);
    copyFrom1(w.YGriD, YGriD, Nk);
    w.NE = NE;
    copyFrom1(w.FElement, FElement, NE);
}

// The work net as a net: counts within their arrays, every element a triangle
// or quadrilateral of existing nodes (what an interrupted operation hands back).
bool workNetValid() {
    const MeshWorkArrays& w = MeshWork();
    // A released net has empty vectors, which fail the size test even for zero nodes. It still
    // counts as valid when both counts are zero.
    if (w.Nk < 0 || w.NE < 0 || w.XGriD.size() < static_cast<size_t>(w.Nk) + 1 ||
        w.YGriD.size() < static_cast<size_t>(w.Nk) + 1 || w.FElement.size() < static_cast<size_t>(w.NE) + 1)
        return w.Nk == 0 && w.NE == 0;
    for (int32_t i = 1; i <= w.NE; ++i) {
        const FElementType& e = w.FElement[i];
        const int n = enumValue(e.Type);
        if (n != 3 && n != 4) return false;
        for (int j = 1; j <= n; ++j)
            if (e.Node[j] < 1 || e.Node[j] > w.Nk) return false;
    }
    return true;
}

// Nodes of the work net that no element uses.
std::vector<int32_t> nodesWithoutElement() {
    const MeshWorkArrays& w = MeshWork();
    // Node numbers index this table directly and are not range-checked here, so the net must have
    // passed workNetValid() or CopyNetIn() first.
    std::vector<char> used(static_cast<size_t>(std::max(w.Nk, 0)) + 1, 0);
    for (int32_t i = 1; i <= w.NE; ++i) {
        const FElementType& e = w.FElement[i];
        for (int j = 1; j <= enumValue(e.Type); ++j) used[static_cast<size_t>(e.Node[j])] = 1;
    }
    std::vector<int32_t> out;
    for (int32_t k = 1; k <= w.Nk; ++k)
        if (!used[static_cast<size_t>(k)]) out.push_back(k);
    return out;
}

// A net with more nodes outside every element than `before` is refused,
// naming the first such node where the user sees it.
void refuseNodesWithoutElement(size_t before) {
    const std::vector<int32_t> loose = nodesWithoutElement();
    // Loose nodes that the caller already had are tolerated. With before = 2, two loose nodes
    // pass, while three are refused and reported as one.
    if (loose.size() <= before) return;
    const MeshWorkArrays& w = MeshWork();
    const int32_t k = loose[before];
    // Coordinates are stored in metres and multiplied only for the message: 2.5 with a factor of
    // 100 is shown as 250. A factor that is zero or negative falls back to 1.
    const double f = w.dblUnit_LengthFactor > 0 ? w.dblUnit_LengthFactor : 1.0;
    const std::string unit = w.StrUnit_LengthSymb.empty() ? std::string("[م]") : w.StrUnit_LengthSymb;
    throw vmesh::MeshInputError("الشبكة المولدة بها " + std::to_string(loose.size() - before) +
                                " عقدة لا تنتمي إلى أي عنصر، أولها العقدة " + std::to_string(k) + " عند (" +
                                kalder::shortestSingleText(w.XGriD[k] * f) + "، " +
                                kalder::shortestSingleText(w.YGriD[k] * f) + ") " + unit + "! لم تتغير الشبكة.");
}

// Empties only the nodes and elements. Borders, openings, grid lines and settings stay in the work
// arrays until something overwrites them.
void ReleaseNet() {
    MeshWorkArrays& w = MeshWork();
    w.NE = 0;
    w.Nk = 0;
    w.XGriD.clear();
    w.YGriD.clear();
    w.FElement.clear();
}

// Hands the net over and then empties the work net, so it must be the last step that reads it; a
// second call would return an empty net.
void CopyNetOut(int32_t& Nk, std::vector<float>& XGriD, std::vector<float>& YGriD, int32_t& NE,
                std::vector<FElementType>& FElement) {
    MeshWorkArrays& w = MeshWork();
    Nk = w.Nk;
    copyFrom1(XGriD, w.XGriD, w.Nk);
    copyFrom1(YGriD, w.YGriD, w.Nk);
    NE = w.NE;
    copyFrom1(FElement, w.FElement, w.NE);
    ReleaseNet();
}

void copyGridIn(int32_t NxElement, const std::vector<float>& XElement, int32_t NyElement,
                const std::vector<float>& YElement) {
    MeshWorkArrays& w = MeshWork();
    w.NxElement = NxElement;
    // N elements are bounded by N + 1 grid lines, held at indexes 1 to N + 1. Ten elements
    // therefore need 11 coordinates in a vector of 12 entries.
    copyFrom1(w.XElement, XElement, NxElement + 1);
    w.NyElement = NyElement;
    copyFrom1(w.YElement, YElement, NyElement + 1);
}

void copyGridOut(int32_t& NxElement, std::vector<float>& XElement, int32_t& NyElement, std::vector<float>& YElement) {
    const MeshWorkArrays& w = MeshWork();
    NxElement = w.NxElement;
    copyFrom1(XElement, w.XElement, w.NxElement + 1);
    NyElement = w.NyElement;
    copyFrom1(YElement, w.YElement, w.NyElement + 1);
}

void storeUnits(const std::string& symb, double factor, const std::string& format) {
    MeshWorkArrays& w = MeshWork();
    w.StrUnit_LengthSymb = symb;
    w.dblUnit_LengthFactor = factor;
    w.StrFormatDim = format;
}

// Shared ending for exceptions caught outside the dispatcher. After it the holder is null, so
// operationFailed() answers false; callers must return their failure value themselves rather than
// ask again.
void reportError() {
    vmesh::BasGlobal::HandleError();
    VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
    // The message holds a bare pointer to the window, so it is dropped before the window is.
    ObjMeshWaitMessage.reset();
    ObjWaitWindow.reset();
    ReleaseNet();
}

}  // namespace

// ---------------------------------------------------------------------------
// Dispatcher

void ClsMeshWaitMessage::ObjFENetGeneration_RunWaitMessage() {
    namespace D = vmesh::BasDelaunay;
    MeshWorkArrays& w = MeshWork();
    vmesh::MeshWaitWindow* wait = window_;
    // Published only for the length of the run and set back to null at the end, since the next run
    // destroys this window.
    w.ActiveWait = wait;
    w.ZeroSideReported = false;
    failed_ = false;
    try {
        if (VORNAClass::HourglassPointerHook) VORNAClass::HourglassPointerHook();
        // Optional finishing steps, smoothing first and boundary direction second. Cancellation is
        // tested before each one, so a cancel during smoothing also skips the second step.
        auto afterwards = [&] {
            if (w.SmoothMeshFlag && !wait->cancelled()) D::SmoothNet();
            if (w.BoundaryFrontPointFlag && !wait->cancelled()) D::DirectBoundaryElements();
        };
        // Codes without a case, such as 3, change nothing and simply close the window.
        switch (w.MeshOperationCode) {
            case 0:
                // The grid-based generators get none of the finishing steps; only the Delaunay
                // branch calls them.
                if (w.MeshGenerationType != MeshGenerationTypes::Delaunay) {
                    if (Clsmeshgeneration::GridBasedGeneration) Clsmeshgeneration::GridBasedGeneration();
                    else vmesh::RunGridBasedGenerator();
                } else {
                    D::GenerateDelaunayMesh();
                    afterwards();
                }
                break;
            case 1: D::AddNodeToNet(); break;
            case 2: D::RemoveListedNodes(); break;
            case 4:
                D::RefineWindow();
                afterwards();
                break;
            case 5: D::SmoothNet(); break;
            case 6:
                if (Clsmeshgeneration::RegularSlabGeneration) Clsmeshgeneration::RegularSlabGeneration();
                else vmesh::BasGlobal::GenerateRegularSlab();
                // A ring slab keeps the net exactly as its generator made it; the other slab kinds
                // get the finishing steps when their flags are set.
                if (w.WizardSlabKind != enumValue(UserBottomType::RingSlab)) afterwards();
                break;
            case 7: D::DirectBoundaryElements(); break;
            default: break;
        }
        wait->EndWaitMessage();
    } catch (...) {
        // The exception stops here and does not travel through the wait window that called this
        // method. The failure is recorded before the window is closed, so code that continues
        // after the closing already sees it.
        vmesh::BasGlobal::HandleError();
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        failed_ = true;
        wait->EndWaitMessage();
    }
    w.ActiveWait = nullptr;
}

namespace {

// The title of the wait window of each operation.
std::string operationCaption(int32_t code) {
    // Codes 0 and 6 are both generation and share the default title.
    switch (code) {
        case 1: return "إضافة عقدة إلى الشبكة";
        case 2: return "حذف عقد من الشبكة";
        case 4: return "تدقيق الشبكة";
        case 5: return "تنعيم الشبكة";
        case 7: return "توجيه العناصر الحدية";
        default: return "توليد لشبكة العناصر المحددة";
    }
}

}  // namespace

// Runs one operation on work arrays that the caller has already filled. A false result covers both
// cancel and error; callers that treat them differently ask operationFailed() afterwards.
bool Clsmeshgeneration::runOperation(int32_t code) {
    MeshWork().MeshOperationCode = code;
    ObjMeshWaitMessage = std::make_unique<ClsMeshWaitMessage>();
    ObjWaitWindow = std::make_unique<vmesh::MeshWaitWindow>();
    ObjWaitWindow->Caption = operationCaption(code);
    ObjMeshWaitMessage->ObjFENetGeneration(ObjWaitWindow.get());
    // The callback captures nothing and looks up the holder when it is called, so the holder must
    // not be replaced while the window is running.
    ObjWaitWindow->RunWaitMessage = [] { ObjMeshWaitMessage->ObjFENetGeneration_RunWaitMessage(); };
    // The outcome is read on the next line, so the operation has to be over when this call
    // returns.
    ObjWaitWindow->StartWaitMessage();
    return !ObjWaitWindow->cancelled() && !ObjMeshWaitMessage->failed();
}

namespace {

// The operation just run ended in an error it has reported.
bool operationFailed() { return ObjMeshWaitMessage && ObjMeshWaitMessage->failed(); }

}  // namespace

// ---------------------------------------------------------------------------
// Settings

MeshGenerationTypes Clsmeshgeneration::MeshGenerationType() const { return MeshWork().MeshGenerationType; }
// The settings live in the shared work arrays, not in the object: a value set through one instance
// is what another instance reads and what the next run uses.
void Clsmeshgeneration::MeshGenerationType(MeshGenerationTypes value) { MeshWork().MeshGenerationType = value; }
float Clsmeshgeneration::MinAngle() const { return MeshWork().MinAngle; }
void Clsmeshgeneration::MinAngle(float value) { MeshWork().MinAngle = value; }
float Clsmeshgeneration::CircumRadius() const { return MeshWork().CircumRadius; }
void Clsmeshgeneration::CircumRadius(float value) { MeshWork().CircumRadius = value; }
float Clsmeshgeneration::MinCircumRadius() const { return MeshWork().MinCircumRadius; }
void Clsmeshgeneration::MinCircumRadius(float value) { MeshWork().MinCircumRadius = value; }

bool Clsmeshgeneration::ShowGridBased(int32_t& NxElement, std::vector<float>& XElement, int32_t& NyElement,
                                      std::vector<float>& YElement, const std::string& StrUnit_LengthSymb,
                                      double dblUnit_LengthFactor, const std::string& StrFormatDim) {
    storeUnits(StrUnit_LengthSymb, dblUnit_LengthFactor, StrFormatDim);
    copyGridIn(NxElement, XElement, NyElement, YElement);
    // Starting from false makes a missing dialog count as a cancel. The dialog answers true for
    // OK, while this method returns true for cancelled, hence the reversed test below.
    ClsKalder::chooseControl = false;
    if (GridBasedDialog) ClsKalder::chooseControl = GridBasedDialog();
    if (!ClsKalder::chooseControl) return true;
    // Reached only after OK. On a cancel the edited grid stays in the work arrays and the caller's
    // vectors are not written.
    copyGridOut(NxElement, XElement, NyElement, YElement);
    return false;
}

bool Clsmeshgeneration::ShowGenerationType() {
    ClsKalder::chooseControl = false;
    if (GenerationTypeDialog) ClsKalder::chooseControl = GenerationTypeDialog();
    return !ClsKalder::chooseControl;
}

// ---------------------------------------------------------------------------
// Generation

int32_t Clsmeshgeneration::FENetGenerationForRegularSlab(
    int32_t& NBorderPoint, std::vector<ArcDataType>& BorderSegment, int32_t& Nk, std::vector<float>& XGriD,
    std::vector<float>& YGriD, int32_t& NE, std::vector<FElementType>& FElement, int32_t& NxElement,
    std::vector<float>& XElement, int32_t& NyElement, std::vector<float>& YElement, int32_t& NE_Opening,
    std::vector<int32_t>& OpeningNBorderPoint, std::vector<std::vector<ArcDataType>>& OpeningSegment,
    int32_t& NLineBoundary, std::vector<SinglePoint>& lineBoundary1, std::vector<SinglePoint>& lineBoundary2,
    int32_t& NPointBoundary, std::vector<SinglePoint>& PointBoundary, const std::string& StrUnit_LengthSymb,
    double dblUnit_LengthFactor, const std::string& StrFormatDim) {
    try {
        MeshWorkArrays& w = MeshWork();
        storeUnits(StrUnit_LengthSymb, dblUnit_LengthFactor, StrFormatDim);
        // the presets are lengths (metres, as stored) whatever the unit shown
        w.MinAngle = 30;
        w.CircumRadius = 1.0f;
        w.MinCircumRadius = 0.25f;
        w.MeshGenerationType = MeshGenerationTypes::GridBased_Rect;
        w.NxElement = w.NyElement = 10;
        w.XElement.assign(12, 0.0f);
        w.YElement.assign(12, 0.0f);
        for (int i = 1; i <= 10; ++i) {
            w.XElement[i + 1] = w.XElement[i] + 1.0f;
            w.YElement[i + 1] = w.YElement[i] + 1.0f;
        }
        ClsKalder::chooseControl = false;
        if (WizardDialog) ClsKalder::chooseControl = WizardDialog();
        // Nothing of the caller's has been written up to here, so a cancelled wizard leaves all
        // arguments as they were.
        if (!ClsKalder::chooseControl) return -1;
        auto emptyBoundaries = [&] {
            NLineBoundary = 0;
            lineBoundary1.assign(1, SinglePoint{});
            lineBoundary2.assign(1, SinglePoint{});
            NPointBoundary = 0;
            PointBoundary.assign(1, SinglePoint{});
        };
        // An irregular slab has no border yet, so no generator runs. The caller gets the grid,
        // empty borders, openings and boundaries, and code 44, while its node and element
        // arguments are not touched.
        if (w.WizardSlabKind == enumValue(UserBottomType::IrregularSlab)) {
            copyGridOut(NxElement, XElement, NyElement, YElement);
            emptyBoundaries();
            NE_Opening = 0;
            OpeningNBorderPoint.assign(1, 0);
            OpeningSegment.assign(1, std::vector<ArcDataType>(1));
            NBorderPoint = 0;
            BorderSegment.assign(1, ArcDataType{});
            return 44;
        }
        // The work arrays outlive an operation, so openings and boundaries from an earlier run are
        // cleared before the slab generator starts.
        w.NE_Opening = 0;
        w.OpeningNBorderPoint.assign(1, 0);
        w.OpeningSegment.assign(1, std::vector<ArcDataType>(1));
        w.NLineBoundary = 0;
        w.lineBoundary1.assign(1, SinglePoint{});
        w.lineBoundary2.assign(1, SinglePoint{});
        w.NPointBoundary = 0;
        w.PointBoundary.assign(1, SinglePoint{});
        ReleaseNet();
        // A cancel gives up the partial net here, unlike in FENetGeneration, which hands it back.
        if (!runOperation(6) || !workNetValid()) {
            ReleaseNet();
            return -1;
        }
        // Has to come before the first copy to the caller, because it throws and the catch below
        // returns -1 with the arguments still unchanged.
        refuseNodesWithoutElement(0);
        NBorderPoint = w.NBorderPoint;
        copyFrom1(BorderSegment, w.BorderSegment, w.NBorderPoint);
        NE_Opening = w.NE_Opening;
        copyFrom1(OpeningNBorderPoint, w.OpeningNBorderPoint, w.NE_Opening);
        // The table is rectangular: each row is as long as the largest opening needs. Openings of
        // 4 and 8 points both get rows of 9 entries, and the short one ends in default entries.
        int32_t m = 0;
        for (int32_t i = 1; i <= w.NE_Opening; ++i) m = std::max(m, w.OpeningNBorderPoint[i]);
        OpeningSegment.assign(static_cast<size_t>(w.NE_Opening) + 1, std::vector<ArcDataType>(static_cast<size_t>(m) + 1));
        for (int32_t i = 1; i <= w.NE_Opening; ++i)
            for (int32_t j = 1; j <= w.OpeningNBorderPoint[i]; ++j) OpeningSegment[i][j] = w.OpeningSegment[i][j];
        emptyBoundaries();
        copyGridOut(NxElement, XElement, NyElement, YElement);
        // Comes last because it also releases the work net.
        CopyNetOut(Nk, XGriD, YGriD, NE, FElement);
        return 0;
    } catch (...) {
        reportError();
        return -1;
    }
}

bool Clsmeshgeneration::FENetGeneration(
    int32_t& NBorderPoint, std::vector<ArcDataType>& BorderSegment, int32_t& Nk, std::vector<float>& XGriD,
    std::vector<float>& YGriD, int32_t& NE, std::vector<FElementType>& FElement, int32_t& NxElement,
    std::vector<float>& XElement, int32_t& NyElement, std::vector<float>& YElement, int32_t& NE_Opening,
    std::vector<int32_t>& OpeningNBorderPoint, std::vector<std::vector<ArcDataType>>& OpeningSegment,
    int32_t& NLineBoundary, std::vector<SinglePoint>& lineBoundary1, std::vector<SinglePoint>& lineBoundary2,
    int32_t& NPointBoundary, std::vector<SinglePoint>& PointBoundary, const std::string& StrUnit_LengthSymb,
    double dblUnit_LengthFactor, const std::string& StrFormatDim) {
    (void)NBorderPoint;
    (void)NLineBoundary;
    (void)NPointBoundary;
    try {
        MeshWorkArrays& w = MeshWork();
        storeUnits(StrUnit_LengthSymb, dblUnit_LengthFactor, StrFormatDim);
        const int32_t type = enumValue(w.MeshGenerationType);
        // Types 0 to 4 skip the settings dialog, and flags left by an earlier run are switched
        // off. The other types ask for settings first, and a refusal returns before any geometry
        // is loaded.
        if (type >= 0 && type <= 4) {
            w.SmoothMeshFlag = false;
            w.BoundaryFrontPointFlag = false;
        } else {
            ClsKalder::chooseControl = true;
            if (GenerationSettingsDialog) ClsKalder::chooseControl = GenerationSettingsDialog();
            if (!ClsKalder::chooseControl) return true;
        }
        copyGridIn(NxElement, XElement, NyElement, YElement);
        // The count comes from the array itself; the count passed in is ignored, as it is for line
        // and point boundaries.
        w.NBorderPoint = ClsKalder::UBoundPrivate(BorderSegment, 1);
        copyFrom1(w.BorderSegment, BorderSegment, w.NBorderPoint);
        // The stated number of openings is limited to what the array holds and never goes below
        // zero: 3 openings with an array reaching index 2 become 2.
        w.NE_Opening = std::max(0, std::min<int32_t>(NE_Opening, ClsKalder::UBoundPrivate(OpeningNBorderPoint, 1)));
        int32_t m = 0;
        for (int32_t i = 1; i <= w.NE_Opening; ++i) m = std::max(m, OpeningNBorderPoint[i]);
        w.OpeningNBorderPoint.assign(static_cast<size_t>(w.NE_Opening) + 1, 0);
        w.OpeningSegment.assign(static_cast<size_t>(w.NE_Opening) + 1, std::vector<ArcDataType>(static_cast<size_t>(m) + 1));
        for (int32_t i = 1; i <= w.NE_Opening; ++i) {
            const int32_t n = OpeningNBorderPoint[i];
            // Index 0 is unused, so an opening of n points needs a row of at least n + 1 entries.
            // Without this test the copy below could read past the row.
            if (i >= static_cast<int32_t>(OpeningSegment.size()) || n > static_cast<int32_t>(OpeningSegment[i].size()) - 1)
                throw vmesh::MeshInputError("حدود الفتحات غير صالحة!");
            w.OpeningNBorderPoint[i] = n;
            for (int32_t j = 1; j <= n; ++j) w.OpeningSegment[i][j] = OpeningSegment[i][j];
        }
        // A line needs both of its ends, so the shorter of the two arrays decides how many are
        // taken.
        w.NLineBoundary = std::min(ClsKalder::UBoundPrivate(lineBoundary1, 1), ClsKalder::UBoundPrivate(lineBoundary2, 1));
        copyFrom1(w.lineBoundary1, lineBoundary1, w.NLineBoundary);
        copyFrom1(w.lineBoundary2, lineBoundary2, w.NLineBoundary);
        w.NPointBoundary = ClsKalder::UBoundPrivate(PointBoundary, 1);
        copyFrom1(w.PointBoundary, PointBoundary, w.NPointBoundary);
        // Generation starts from an empty net, so nodes left by an earlier operation cannot mix
        // with the new ones.
        ReleaseNet();
        // a cancel inside the generation still hands back what it made; an
        // error (reported) leaves the caller's arrays as they were
        const bool whole = runOperation(0);
        if (operationFailed() || !workNetValid()) {
            ReleaseNet();
            return true;
        }
        // Only a completed run is held to this rule. A cancelled one may have stopped with nodes
        // not yet joined to elements, and its net is still handed back.
        if (whole) refuseNodesWithoutElement(0);
        copyGridOut(NxElement, XElement, NyElement, YElement);
        CopyNetOut(Nk, XGriD, YGriD, NE, FElement);
        return false;
    } catch (...) {
        reportError();
        return true;
    }
}

// Works on the caller's elements without loading the work net. There is no try here, so an
// exception reaches the caller instead of being reported as in the net operations.
void Clsmeshgeneration::GetFENetGrid2(std::vector<FElementType>& FElement, vmesh::MeshWaitWindow* ObjClsWaitMessage) {
    // an exit state left by an earlier operation does not stop the classification
    if (!ObjClsWaitMessage) VORNAClass::Exitcontrol = SolvingState::StartSolving;
    vmesh::BasFEMesh::ClassifyElementSides(FElement, ObjClsWaitMessage);
}

// ---------------------------------------------------------------------------
// Net operations

namespace {

// Common frame of the operations that edit an existing net: load, prepare, run, check, copy back.
// It returns true when the caller's net was left alone. The method to run arrives as a member
// pointer because runOperation is private and this free function cannot name it.
template <typename Prepare>
bool runOnNet(Clsmeshgeneration* self, int32_t code, int32_t& Nk, std::vector<float>& XGriD,
              std::vector<float>& YGriD, int32_t& NE, std::vector<FElementType>& FElement, Prepare prepare,
              bool (Clsmeshgeneration::*run)(int32_t)) {
    try {
        CopyNetIn(Nk, XGriD, YGriD, NE, FElement);
        // Counted before the run as the baseline, so a net that came with loose nodes can still be
        // edited as long as their number does not grow.
        const size_t loose = workNetValid() ? nodesWithoutElement().size() : 0;
        // Must follow the loading, which rebuilds the work vectors and would wipe whatever a
        // preparation had written into them.
        prepare();
        const bool whole = (self->*run)(code);  // a cancel still hands back the net; an error (reported) does not
        if (operationFailed() || !workNetValid()) {
            ReleaseNet();
            return true;
        }
        // The check stands before the copy, so a refused net never reaches the caller.
        if (whole) refuseNodesWithoutElement(loose);
        CopyNetOut(Nk, XGriD, YGriD, NE, FElement);
        return false;
    } catch (...) {
        reportError();
        return true;
    }
}

}  // namespace

bool Clsmeshgeneration::Smoother(int32_t& Nk, std::vector<float>& XGriD, std::vector<float>& YGriD, int32_t& NE,
                                 std::vector<FElementType>& FElement) {
    return runOnNet(this, 5, Nk, XGriD, YGriD, NE, FElement, [] {}, &Clsmeshgeneration::runOperation);
}

bool Clsmeshgeneration::BoundaryFrontPoint(int32_t& Nk, std::vector<float>& XGriD, std::vector<float>& YGriD,
                                           int32_t& NE, std::vector<FElementType>& FElement) {
    return runOnNet(this, 7, Nk, XGriD, YGriD, NE, FElement, [] {}, &Clsmeshgeneration::runOperation);
}

bool Clsmeshgeneration::RemoveChoosenNode(int32_t& Nk, std::vector<float>& XGriD, std::vector<float>& YGriD,
                                          std::vector<int32_t>& NodeChoosenNo, int32_t& NE,
                                          std::vector<FElementType>& FElement) {
    MeshWorkArrays& w = MeshWork();
    const int32_t n = ClsKalder::UBoundPrivate(NodeChoosenNo, 1);
    copyFrom1(w.NodeChoosenNo, NodeChoosenNo, n);
    // The caller's selection is emptied before the run and stays empty even when the operation
    // fails; the removal reads the copy in the work arrays.
    NodeChoosenNo.assign(1, 0);
    return runOnNet(this, 2, Nk, XGriD, YGriD, NE, FElement, [] {}, &Clsmeshgeneration::runOperation);
}

bool Clsmeshgeneration::InsertNodeWithElement(const float& Xpt, const float& Ypt, int32_t& Nk,
                                              std::vector<float>& XGriD, std::vector<float>& YGriD, int32_t& NE,
                                              std::vector<FElementType>& FElement) {
    return runOnNet(
        this, 1, Nk, XGriD, YGriD, NE, FElement,
        [&] {
            // Entry 0, unused by the 1-based net, carries the new point to the operation. It does
            // not leak back, since copying out starts at index 1 and gives entry 0 its default.
            MeshWork().XGriD[0] = Xpt;
            MeshWork().YGriD[0] = Ypt;
        },
        &Clsmeshgeneration::runOperation);
}

float Clsmeshgeneration::SegmentAngle(const SinglePoint& SegmentStartpt, const SinglePoint& SegmentEndpt) {
    return vmesh::BasDelaunay::GetSegmentAngle(SegmentStartpt, SegmentEndpt);
}

bool Clsmeshgeneration::RefineMesh(float XRefine1, float YRefine1, float XRefine2, float YRefine2, int32_t& Nk,
                                   std::vector<float>& XGriD, std::vector<float>& YGriD, int32_t& NE,
                                   std::vector<FElementType>& FElement, const std::string& StrUnit_LengthSymb,
                                   double dblUnit_LengthFactor, const std::string& StrFormatDim) {
    MeshWorkArrays& w = MeshWork();
    storeUnits(StrUnit_LengthSymb, dblUnit_LengthFactor, StrFormatDim);
    // Starting from true lets refinement go on with the current settings when no dialog is
    // installed, the reverse of ShowGridBased.
    ClsKalder::chooseControl = true;
    if (GenerationSettingsDialog) ClsKalder::chooseControl = GenerationSettingsDialog();
    if (!ClsKalder::chooseControl) return true;
    // The two corners may come in either order: 5 and 2 become a minimum of 2 and a maximum of 5.
    w.XRefineMin = std::min(XRefine1, XRefine2);
    w.XRefineMax = std::max(XRefine1, XRefine2);
    w.YRefineMin = std::min(YRefine1, YRefine2);
    w.YRefineMax = std::max(YRefine1, YRefine2);
    return runOnNet(this, 4, Nk, XGriD, YGriD, NE, FElement, [] {}, &Clsmeshgeneration::runOperation);
}
