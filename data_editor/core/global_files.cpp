/*
 * Moves the project's data between the in-memory arrays of GLOBAL, used from index 1, and the
 * project files, whose records count from 0. File access is bracketed by OpenDataFile and
 * CloseDataFile, which handle the existence test and the status bar, while the codecs do the real
 * input and output; RunFileProcedure adds the error report. Return values do not share one
 * meaning: RunFileProcedure and the net and mesh functions give true on failure, the boring and
 * beam readers and WriteBoringZones give true on success. Order matters: boring positions and the
 * net must be in memory before the zones are read, and beam elements are derived from net and
 * beams before they are stored.
 */
#include "data_editor/core/global_files.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "analysis/fem/geometry_class.h"
#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"
#include "files/boring/boring_file.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/codec_io.h"
#include "files/codecs/slab_properties_file.h"
#include "files/readers/cls_data_version.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/random_file.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"

namespace GLOBAL {

// The set keeps the state even when no window has installed the hook, so code without a main
// window can still ask which data kinds have a file.
void CheckMenu(const std::string& menuItem) {
    CheckedMenus.insert(menuItem);
    if (CheckMenuHook) CheckMenuHook(menuItem);
}

// Erasing an item that is not in the set does nothing, but the hook is still called.
void UncheckMenu(const std::string& menuItem) {
    CheckedMenus.erase(menuItem);
    if (UncheckMenuHook) UncheckMenuHook(menuItem);
}

// Being inline, the namespace needs no mention by callers: GLOBAL::ReadBoringZones still finds its
// function.
inline namespace data_editor_files {

namespace {

// Added to the box style wherever the message text is Arabic, so that it is aligned and read from
// the right.
constexpr int kRightToLeft = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

// Reads an element that may not exist: an index below 0 or past the end gives 0, an empty string
// or an empty row instead of undefined behaviour. For a vector of size 3, index 2 is the last real
// one and index 3 gives the default.
template <class T>
T entry(const std::vector<T>& v, int64_t i) {
    return i >= 0 && i < static_cast<int64_t>(v.size()) ? v[i] : T{};
}

// Only ever lengthens: existing values stay, including those beyond n, and new places get the
// default value.
template <class T>
void growTo(std::vector<T>& v, size_t n) {
    if (v.size() < n) v.resize(n);
}

}  // namespace


// Opens no handle; the codecs open the file by its path. Only modes 1 and 3 need an existing file
// and can give -1; every other mode gives 0. On -1 the wait text was not set, so the caller has
// nothing to close.
int32_t OpenDataFile(const std::string& path, int32_t mode, int32_t /*fileNumber*/) {
    ClsKalder::GetTextInf(path);
    if (mode == 1 || mode == 3) {
        if (path.empty() || ClsKalder::FileNotExist(path, false)) return -1;
    }
    ClsKalder::StatusWait(mode);
    return 0;
}

// Counterpart of OpenDataFile: it only clears the status text, and the result is 0 in every case.
int32_t CloseDataFile(int32_t /*fileNumber*/) {
    ClsKalder::StatusClear();
    return 0;
}

namespace {

// The interaction of the program with one change: a message box is first told
// in the status bar (its text on one line), so that the bar says what the box
// says instead of what was being done with the file. The bar keeps it afterwards.
class StatusFollowsMessage : public plat::Interaction {
public:
    // Takes the interaction that is current at construction. The object must therefore exist
    // before it is installed itself, or it would forward to itself without end.
    StatusFollowsMessage() : inner_(plat::interaction()) {}
    int message(const plat::MessageRequest& request) override {
        std::string line;
        for (char c : request.text) {
            const bool lineEnd = c == '\r' || c == '\n';
            // A run of line breaks becomes one blank and leading breaks vanish: "A\r\rB" gives "A
            // B", because the second \r finds the blank already there.
            if (lineEnd && (line.empty() || line.back() == ' ')) continue;
            line += lineEnd ? ' ' : c;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // The bar is set and events are processed before the box opens, since the call below
        // returns only when the box has been answered.
        inner_.setStatusText(line);
        inner_.processEvents();
        return inner_.message(request);
    }
    // From here on the calls pass unchanged to the wrapped interaction; only message() adds
    // something.
    void setStatusText(const std::string& text) override { inner_.setStatusText(text); }
    void processEvents() override { inner_.processEvents(); }
    bool unattended() const override { return inner_.unattended(); }
    void beginWait(const std::string& title, const std::string& text, int maximum) override {
        inner_.beginWait(title, text, maximum);
    }
    void setWaitProgress(int value, const std::string& text) override { inner_.setWaitProgress(value, text); }
    void setWaitTitle(const std::string& title) override { inner_.setWaitTitle(title); }
    bool waitCancelled() override { return inner_.waitCancelled(); }
    void endWait() override { inner_.endWait(); }

private:
    // Not owned: the wrapped interaction must outlive this object.
    plat::Interaction& inner_;
};

}  // namespace

// Runs the report with the wrapper installed. The wrapper is declared first and so destroyed last;
// the scope object that refers to it never outlives it, even when the report throws.
void ReportWithStatus(const std::function<void()>& report) {
    StatusFollowsMessage status;
    plat::ScopedInteraction scoped(status);
    report();
}

// Gives the text for a coordinate picked in the net. A value that matches a node's coordinate
// keeps that node's exact number; any other is rounded to what the display format shows in the
// user's unit, then converted back to the stored unit.
std::string PickedCoordinateText(double v, const std::vector<float>& nodeCoordinates, double lengthFactor,
                                 const std::string& format) {
    // Node coordinates are floats, so the comparison is made in single precision. The shortest
    // text then avoids widening noise: 0.1f as a double would read 0.10000000149, while the text
    // "0.1" parses to 0.1.
    const float single = static_cast<float>(v);
    for (int32_t i = 1; i <= Nk && i < static_cast<int32_t>(nodeCoordinates.size()); ++i)
        if (nodeCoordinates[i] == single)
            return ClsKalder::NumberText(plat::vbParseNumber(kalder::shortestSingleText(single)).value_or(single));
    // A factor of zero or less counts as 1, which also keeps the division below valid. With factor
    // 100 and a two-decimal format, 1.23456 is shown as 123.46 and comes back as 1.2346. Text that
    // does not parse leaves v unrounded.
    const double f = lengthFactor > 0 ? lengthFactor : 1.0;
    const std::optional<double> shown = plat::vbParseNumber(BasUnits::FormatValue(v * f, format));
    return ClsKalder::NumberText(shown ? *shown / f : v);
}

// Called here only from catch blocks, so the exception is still the current one while
// KalderErrorHandling runs.
void HandleError() {
    // the file's reading or saving text gives way to the message, which stays in the bar after the box
    ReportWithStatus([] { ClsKalder::KalderErrorHandling(); });
    // A recording still open is ended after the report. An exception from the hook is dropped
    // here, so it cannot leave the catch block that called this function and replace the reported
    // error.
    try {
        if (MetafileRecording && EndMetafileRecordingHook) EndMetafileRecordingHook();
    } catch (...) {
    }
}

// Processing events lets the new text appear while the caller goes on working without returning to
// the event loop.
void SetStatusText(const std::string& text) {
    plat::interaction().setStatusText(text);
    plat::interaction().processEvents();
}

// Common frame for one file: true means failure, false success. A missing file in a mode that
// needs one gives true without running the body or HandleError. An exception from the body is
// reported and also gives true; CloseDataFile is then skipped, because clearing the bar would wipe
// out the message.
bool RunFileProcedure(const std::string& path, FileOpenMode mode, const std::function<void()>& body) {
    try {
        // Set before the body runs, because the bodies take their path from ClsKalder::Prod.
        ClsKalder::Prod = path;
        if (OpenDataFile(path, enumValue(mode)) != 0) return true;
        body();
        CloseDataFile(1);
        return false;
    } catch (...) {
        HandleError();
        return true;
    }
}

// ---------------------------------------------------------------------------
// FE net and mesh input

bool WriteFENetFiles(const std::string& base) {
    // Collects the net in a local copy, moving it from index 1 to index 0. True means that
    // something failed and was reported.
    kalfiles::FeNetData net;
    for (int32_t i = 1; i <= Nk; ++i) net.nodes.push_back({XGriD.at(i), YGriD.at(i)});
    for (int32_t e = 1; e <= NE; ++e) net.elements.push_back(FElement.at(e));
    kalfiles::applyDefaultRaster(MeshInput);
    // both files checked before either is written: never a net without its input
    try {
        ClsKalder::Prod = base + ".PL8";
        // The bound is raised in a copy made for the check, to cover the longest opening. With a
        // bound of 4 and openings of 3 and 6 entries the check sees 6, while MeshInput keeps 4.
        kalfiles::MeshInputData mesh = MeshInput;
        for (const auto& o : mesh.openings)
            mesh.openingSegmentBound = std::max<int32_t>(mesh.openingSegmentBound, static_cast<int32_t>(o.size()));
        kalfiles::checkMeshInput(ClsKalder::Prod, mesh);
    } catch (...) {
        HandleError();
        return true;
    }
    // an empty net is never stored as a net
    if (RunFileProcedure(base + ".PL6", FileOpenMode::OutputMode, [&] {
            kalfiles::checkNetPresent(ClsKalder::Prod, net);
            kalfiles::writeFeNet(ClsKalder::Prod, net);
        }))
        return true;
    // Reached only when .PL6 was written, so a failure there leaves .PL8 untouched.
    return WriteMeshInputFile(base);
}

// Can be called without the net, so it fills in the default raster itself. True means failure.
bool WriteMeshInputFile(const std::string& base) {
    kalfiles::applyDefaultRaster(MeshInput);
    return RunFileProcedure(base + ".PL8", FileOpenMode::OutputMode,
                            [&] { kalfiles::writeMeshInput(ClsKalder::Prod, MeshInput); });
}

// A base path without extension in the user's settings folder, in the form that the functions
// taking a base expect; they append .PL6 or .PL8.
std::string OldNetFileBase() { return plat::userSettingsFolder() + "OldFETemp"; }

// True when the file is missing. Unlike the functions built on RunFileProcedure, it lets a reading
// error go on to the caller; MeshInput then keeps its old content, because it is assigned only
// after the reader has returned.
bool ReadMeshGenerationData(const std::string& base) {
    ClsKalder::Prod = base + ".PL8";
    if (OpenDataFile(ClsKalder::Prod, 1) != 0) return true;
    MeshInput = kalfiles::readMeshInput(ClsKalder::Prod);
    CloseDataFile(1);
    return false;
}

// The result is dropped on purpose of the signature: a missing file simply leaves Xo, yo and Beta
// at the values they had.
void ReadSlabOrigin() {
    RunFileProcedure(DataDir + Proda + ".P21", FileOpenMode::GetRandomMode,
                     [] { kalfiles::readSlabOrigin(ClsKalder::Prod, Xo, yo, Beta); });
}

// ---------------------------------------------------------------------------
// Borings and boring zones

bool ReadBoringPositions() {
    // Turns the result round: true means the borings were read. It sets BoringZones.NB, which
    // ReadBoringZones passes to its reader and uses for array sizes, so it has to run first.
    return !RunFileProcedure(DataDir + Proda + ".BAU", FileOpenMode::GetRandomMode, [] {
        const std::string& path = ClsKalder::Prod;
        // the soil file's own reader: a file it refuses gives no borings at all
        const std::vector<kalfiles::Boring> borings = kalfiles::readBoringFile(path).Data.Borings;
        // The whole file has been read by now, so a refused file changes nothing in BoringZones.
        const int32_t nb = static_cast<int32_t>(borings.size());
        auto& z = BoringZones;
        z.NB = nb;
        // One place more than there are borings, because index 0 stays unused: record i - 1 goes
        // to index i.
        z.BoringX.assign(nb + 1, 0.0f);
        z.BoringY.assign(nb + 1, 0.0f);
        z.BoringName.assign(nb + 1, std::string());
        z.BoringFile = path;
        for (int32_t i = 1; i <= nb; ++i) {
            z.BoringX[i] = borings[i - 1].BoringX;
            z.BoringY[i] = borings[i - 1].BoringY;
            z.BoringName[i] = borings[i - 1].BoringName;
        }
    });
}

// Gathers the sections of every zone method, not only the chosen one, then checks, then writes.
// Arrays that were never filled go out as 0 or empty text through entry(). True means saved.
bool WriteBoringZones() {
    const auto& z = BoringZones;
    const int32_t N = Nk, B = z.NB;
    kalfiles::BoringZonesData d;
    d.ZoneMethod = z.ZoneMethod;
    for (int32_t i = 1; i <= N; ++i) {
        const int16_t zone = entry(z.InterpolationZone, i);
        d.InterpolationZone.push_back(zone);
        d.InterpolationZoneType.push_back(entry(z.InterpolationZoneType, i));
        d.SubareaNo.push_back(entry(z.SubareaNo, i));
        d.HandZone.push_back(entry(z.HandZone, i));
        d.HandZoneType.push_back(entry(z.HandZoneType, i));
    }
    for (int32_t i = 1; i <= B; ++i) {
        d.EdgeDirY.push_back(entry(z.EdgeDirY, i));
        d.EdgeDirX.push_back(entry(z.EdgeDirX, i));
    }
    // The border arrays hold two entries per boring, so 3 borings give indexes 1 to 6.
    for (int32_t j = 1; j <= 2 * B; ++j) {
        d.BorderEndX.push_back(entry(z.BorderEndX, j));
        d.BorderEndY.push_back(entry(z.BorderEndY, j));
    }
    // Only row 1 of SubareaList is stored. A list of S numbers goes with S - 1 points: 5 entries
    // bring 4 points.
    if (B > 1) {
        const int32_t S = entry(z.SubareaListCount, 1);
        const auto row = entry(z.SubareaList, 1);
        for (int32_t j = 1; j <= S; ++j) d.SubareaList.push_back(entry(row, j));
        for (int32_t j = 1; j <= S - 1; ++j) {
            d.SubareaPointX.push_back(entry(z.SubareaPointX, j));
            d.SubareaPointY.push_back(entry(z.SubareaPointY, j));
        }
        for (int32_t k = 1; k <= z.SubareaBorderCount; ++k)
            d.SubareaBorders.push_back({entry(z.SubareaBorderMidX, k), entry(z.SubareaBorderMidY, k),
                                        entry(z.SubareaBorderNormalX, k), entry(z.SubareaBorderNormalY, k)});
    }
    for (int32_t k = 1; k <= z.TriangleCount; ++k)
        d.Triangles.push_back({entry(z.TriangleBoring1, k), entry(z.TriangleBoring2, k), entry(z.TriangleBoring3, k)});
    for (int32_t k = 1; k <= z.LinearCount; ++k)
        d.Linears.push_back({entry(z.LinearBoring1, k), entry(z.LinearBoring2, k), entry(z.LinearSide, k),
                             entry(z.LinearDirY, k), entry(z.LinearDirX, k), entry(z.LinearEndX, 2 * k - 1),
                             entry(z.LinearEndY, 2 * k - 1), entry(z.LinearEndX, 2 * k), entry(z.LinearEndY, 2 * k)});

    ClsKalder::Prod = EditDataDir + EditProda + ".P41";
    // zones the reader would refuse, or naming no boring of the project, are not written: the user is told the node
    try {
        // The check and the loop below do not depend on ZoneMethod. With several borings every
        // node therefore needs an interpolation zone from 1 to B before saving; one never set
        // arrives as 0 and is refused.
        kalfiles::checkBoringZones(ClsKalder::Prod, d, B);
        // one boring: every node takes it, the zones are not used
        for (int32_t i = 1; i <= N && B > 1; ++i)
            if (const int16_t zone = d.InterpolationZone[size_t(i) - 1]; zone < 1 || zone > B)
                throw plat::VbError(plat::kErrDamagedFile,
                                    "العقدة " + std::to_string(i) + ": المنطقة " + std::to_string(zone) +
                                        " ليست من جسات المشروع (1 إلى " + std::to_string(B) + ")",
                                    ClsKalder::Prod);
    } catch (const plat::VbError& e) {
        plat::msgBox("'" + ClsKalder::Prod + "'\r\r" + "عقدة أو أكثر تحتوي على منطقة جسة غير صحيحة." + "\r\r" +
                         e.detail() + "\r\r" + "لم يتم الحفظ.",
                     plat::vbOKOnly | plat::vbExclamation | kRightToLeft, "مناطق الجسات");
        // Only an editor that is closing is told to stay open, so that the refused zones can still
        // be corrected; another tag is left as it is.
        if (NetEditorTag == kNetEditorClosing) NetEditorTag = kNetEditorStaysOpen;
        return false;
    }
    // The result needs no test, since mode 4 cannot give -1.
    OpenDataFile(ClsKalder::Prod, 4);
    kalfiles::writeBoringZones(ClsKalder::Prod, d);
    CloseDataFile(1);
    // Set only after the write has returned: if it throws, the data still count as changed and the
    // menu item gets no new check mark.
    SaveSucceeded = true;
    NetChanged = false;
    CheckMenu("mnuArrangementOfBoring");
    return true;
}

namespace {

// Fallback when the zone file does not fit the project: after the message, triangles and lines are
// dropped and every node is listed as "Constant" with boring 1.
void boringZonesFailure() {
    auto& z = BoringZones;
    // Clears the reading text from the status bar before the message box opens.
    CloseDataFile(1);
    ClsKalder::HelpText = "لقد تغيرت شبكة العناصر المحددة أو معطيات التربة.";
    plat::msgBox("'" + ClsKalder::Prod + "'\r\r" + ClsKalder::HelpText, plat::vbOKOnly | plat::vbInformation | kRightToLeft,
                 ClsKalder::TextInf);
    z.TriangleCount = 0;
    z.LinearCount = 0;
    // The method falls back to 1 when ISymtery is 1 and to 3 for any other value.
    z.ZoneMethod = ISymtery == 1 ? 1 : 3;
    z.ConstantNodeCount = Nk;
    z.ConstantNode.assign(Nk + 1, 0);
    z.ConstantBoring.assign(Nk + 1, 0);
    z.HandZoneType.assign(Nk + 1, std::string());
    for (int32_t i = 1; i <= Nk; ++i) {
        z.HandZoneType[i] = "Constant";
        z.ConstantNode[i] = i;
        z.ConstantBoring[i] = 1;
    }
}

}  // namespace

// Needs the current Nk and BoringZones.NB, because the reader is given both counts. A missing file
// gives false and changes no zones; a failure gives false after the fallback has been set up.
bool ReadBoringZones() {
    auto& z = BoringZones;
    ClsKalder::Prod = EditDataDir + EditProda + ".P41";
    try {
        if (OpenDataFile(ClsKalder::Prod, 3) != 0) return false;
        const int32_t N = Nk, B = z.NB;
        const kalfiles::BoringZonesData d = kalfiles::readBoringZones(ClsKalder::Prod, N, B);
        z.ZoneMethod = d.ZoneMethod;
        // The edge arrays only grow, and entries 1 to B are then overwritten from the file.
        growTo(z.EdgeDirY, B + 1);
        growTo(z.EdgeDirX, B + 1);
        for (int32_t i = 1; i <= B; ++i) {
            z.EdgeDirY[i] = d.EdgeDirY[i - 1];
            z.EdgeDirX[i] = d.EdgeDirX[i - 1];
        }
        const int32_t S = static_cast<int32_t>(d.SubareaList.size());
        const int32_t E = static_cast<int32_t>(d.SubareaBorders.size());
        // With several borings, methods 2 and 3 need a subarea list. The exception is caught at
        // the end of this function and leads to the fallback zones.
        if (B > 1 && (z.ZoneMethod == 2 || z.ZoneMethod == 3) && S < 1)
            throw plat::VbError(plat::kErrSubscriptOutOfRange, "قائمة المناطق الجزئية فارغة", ClsKalder::Prod);
        switch (z.ZoneMethod) {
            // Method 1 takes each node's zone from the file and leaves the borders to the hook;
            // with no hook installed that step is passed over.
            case 1:
                z.InterpolationZone.assign(N + 1, 0);
                z.InterpolationZoneType.assign(N + 1, std::string());
                for (int32_t i = 1; i <= N; ++i) {
                    z.InterpolationZone[i] = d.InterpolationZone[i - 1];
                    z.InterpolationZoneType[i] = d.InterpolationZoneType[i - 1];
                }
                if (DeriveBoringBordersHook && !DeriveBoringBordersHook(z)) {
                    CloseDataFile(1);
                    return true;
                }
                if (B > 1) z.SubareaBorderCount = E;
                break;
            case 2:
                z.SubareaNo.assign(N + 1, 0);
                for (int32_t i = 1; i <= N; ++i) z.SubareaNo[i] = d.SubareaNo[i - 1];
                if (B > 1) {
                    growTo(z.SubareaListCount, B + 1);
                    z.SubareaListCount[1] = static_cast<int16_t>(S);
                    z.SubareaBorderCount = E;
                    // Only row 1 is filled, the row that WriteBoringZones stores.
                    z.SubareaList.assign(B + 2, std::vector<int16_t>(B + 2, 0));
                    for (int32_t j = 1; j <= S; ++j) z.SubareaList[1][j] = d.SubareaList[j - 1];
                    // S places serve indexes 1 to S - 1, one point fewer than the list has
                    // entries. S is at least 1 here because of the check before the switch.
                    z.SubareaPointX.assign(S, 0.0f);
                    z.SubareaPointY.assign(S, 0.0f);
                    for (int32_t j = 1; j <= S - 1; ++j) {
                        z.SubareaPointX[j] = d.SubareaPointX[j - 1];
                        z.SubareaPointY[j] = d.SubareaPointY[j - 1];
                    }
                    for (auto* v : {&z.SubareaBorderMidX, &z.SubareaBorderMidY, &z.SubareaBorderNormalX,
                                    &z.SubareaBorderNormalY})
                        v->assign(E + 1, 0.0f);
                    for (int32_t k = 1; k <= E; ++k) {
                        z.SubareaBorderMidX[k] = d.SubareaBorders[k - 1].midX;
                        z.SubareaBorderMidY[k] = d.SubareaBorders[k - 1].midY;
                        z.SubareaBorderNormalX[k] = d.SubareaBorders[k - 1].normalX;
                        z.SubareaBorderNormalY[k] = d.SubareaBorders[k - 1].normalY;
                    }
                }
                break;
            // Method 3 needs only the counts here; its hand-drawn zones are loaded below, as for
            // the other methods.
            case 3:
                if (B > 1) {
                    growTo(z.SubareaListCount, B + 1);
                    z.SubareaListCount[1] = static_cast<int16_t>(S);
                    z.SubareaBorderCount = E;
                }
                break;
            default:
                break;
        }
        // The zones drawn by hand are kept whatever the method, so that going
        // back to them finds them (the file holds every method's section).
        const int32_t T = static_cast<int32_t>(d.Triangles.size());
        const int32_t L = static_cast<int32_t>(d.Linears.size());
        z.TriangleCount = T;
        z.LinearCount = L;
        z.HandZone.assign(N + 1, 0);
        z.HandZoneType.assign(N + 1, std::string());
        for (int32_t i = 1; i <= N; ++i) {
            z.HandZone[i] = d.HandZone[i - 1];
            z.HandZoneType[i] = d.HandZoneType[i - 1];
        }
        for (auto* v : {&z.LinearDirY, &z.LinearDirX}) v->assign(L + 1, 0.0f);
        // Two ends per line plus the unused index 0: 3 lines need 7 places.
        for (auto* v : {&z.LinearEndX, &z.LinearEndY}) v->assign(2 * L + 1, 0.0f);
        for (auto* v : {&z.LinearBoring1, &z.LinearBoring2, &z.LinearSide}) v->assign(L + 1, 0);
        for (auto* v : {&z.TriangleBoring1, &z.TriangleBoring2, &z.TriangleBoring3}) v->assign(T + 1, 0);
        for (int32_t k = 1; k <= L; ++k) {
            const auto& l = d.Linears[k - 1];
            z.LinearDirY[k] = l.dirY;
            z.LinearDirX[k] = l.dirX;
            z.LinearEndX[2 * k - 1] = l.end1X;
            z.LinearEndY[2 * k - 1] = l.end1Y;
            z.LinearEndX[2 * k] = l.end2X;
            z.LinearEndY[2 * k] = l.end2Y;
            z.LinearBoring1[k] = l.boring1;
            z.LinearBoring2[k] = l.boring2;
            z.LinearSide[k] = l.side;
        }
        for (int32_t k = 1; k <= T; ++k) {
            z.TriangleBoring1[k] = d.Triangles[k - 1].boring1;
            z.TriangleBoring2[k] = d.Triangles[k - 1].boring2;
            z.TriangleBoring3[k] = d.Triangles[k - 1].boring3;
        }
        CloseDataFile(1);

        growTo(z.HandZone, N + 1);
        growTo(z.HandZoneType, N + 1);
        for (int32_t i = 1; i <= N; ++i) {
            // A node without a hand type, or with zone 0, is given boring 1, so the list built
            // below never names boring 0.
            if (z.HandZoneType[i].empty()) z.HandZone[i] = 1;
            if (z.HandZone[i] == 0) z.HandZone[i] = 1;
        }
        // Both lists start with the unused index 0, so the first push_back lands on index 1. If
        // nodes 2 and 5 are constant, ConstantNode becomes {0, 2, 5} and the count is 2.
        z.ConstantNode.assign(1, 0);
        z.ConstantBoring.assign(1, 0);
        for (int32_t i = 1; i <= N; ++i) {
            // A node without a type counts as constant; nodes of any other type stay out of the
            // list.
            if (z.HandZoneType[i] == "Constant" || z.HandZoneType[i].empty()) {
                z.ConstantNode.push_back(i);
                z.ConstantBoring.push_back(z.HandZone[i]);
            }
        }
        z.ConstantNodeCount = static_cast<int32_t>(z.ConstantNode.size()) - 1;
    } catch (...) {
        if (ClsKalder::DefaultPointerHook) ClsKalder::DefaultPointerHook();
        boringZonesFailure();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Beams

bool ConfirmBeamTypeChange(int32_t GroupCount) {
    // True tells the caller to stop, false to go on. The question comes once, at the first beam
    // whose type exceeds GroupCount: with 2 groups and types 1, 3, 4 it is asked at the second
    // beam and not again. The function itself changes no beam type.
    for (int32_t i = 1; i <= NEGrid; ++i) {
        if (entry(NTy, i) <= GroupCount) continue;
        if (ClsKalder::DefaultPointerHook) ClsKalder::DefaultPointerHook();
        const int answer =
            plat::msgBox("بعض الكمرات تحتوي على نموذج كمرة غير صحيح. هل تريد بالتأكيد تغيير نماذج الكمرات؟",
                         plat::vbYesNo | plat::vbDefaultButton2 | kRightToLeft, "نماذج الكمرات");
        if (answer == plat::vbYes) return false;
        if (NetEditorTag == kNetEditorClosing) NetEditorTag = kNetEditorStaysOpen;
        return true;
    }
    return false;
}

// Rebuilds NM, Mp1, Mp2, MTy, NME, IME and KME from the net and the beams. They are assigned only
// after the splitting routine has returned, so an exception before that leaves the old elements in
// place.
void DeriveBeamElements() {
    // the net sides that lie on a beam, each listed once (at most one side of
    // an element per beam), then the one splitting routine of the analysis
    vorna::Geometry_Class geometry;
    vorna::Vector X(Nk), Y(Nk);
    for (int32_t n = 1; n <= Nk; ++n) X(n) = XGriD.at(n), Y(n) = YGriD.at(n);
    std::vector<std::pair<int32_t, int32_t>> candidates;
    // Neighbouring elements can name a shared side in opposite directions. The smaller node goes
    // first in the key, so 7-8 and 8-7 are both {7, 8} and only the first one found becomes a
    // candidate, in its own direction.
    std::set<std::pair<int32_t, int32_t>> listed;
    for (int32_t b = 1; b <= NEGrid; ++b) {
        const int32_t i = NodeStart.at(b), j = NodeEnd.at(b);
        for (int32_t e = 1; e <= NE; ++e) {
            const auto& el = FElement.at(e);
            // The type serves as the number of corners. Side k runs from corner k to k + 1 and the
            // last one returns to corner 1; type 4 gives 1-2, 2-3, 3-4 and 4-1.
            const int type = static_cast<int>(el.Type);
            for (int k = 1; k <= type; ++k) {
                const int32_t n1 = el.Node[k], n2 = el.Node[k == type ? 1 : k + 1];
                int count = 0;
                vorna::Vector px, py;
                geometry.DefiningPoint(X(i), Y(i), X(j), Y(j), X(n1), Y(n1), X(n2), Y(n2), count, px, py);
                if (count != 2) continue;
                if (listed.insert({std::min(n1, n2), std::max(n1, n2)}).second) candidates.emplace_back(n1, n2);
                // Leaves the element even when the side was already listed through a neighbour.
                break;
            }
        }
    }
    int NMe = 0, NMs = static_cast<int>(candidates.size());
    vorna::IntVector IMe, KMe, Np1(NEGrid), Np2(NEGrid), Types(NEGrid), M1(NMs), M2(NMs), MT;
    vorna::Array2<int> LT1, LT2;
    for (int32_t b = 1; b <= NEGrid; ++b) Np1(b) = NodeStart.at(b), Np2(b) = NodeEnd.at(b), Types(b) = NTy.at(b);
    for (int c = 1; c <= NMs; ++c) M1(c) = candidates[c - 1].first, M2(c) = candidates[c - 1].second;
    geometry.Sortingbeamelements(NMe, IMe, KMe, LT1, LT2, Nk, X, Y, NEGrid, NGridGruppe, Np1, Np2, Types, NMs, M1, M2,
                                 MT);
    NME = NMe;
    IME.assign(static_cast<size_t>(NEGrid) + 1, 0);
    KME.assign(static_cast<size_t>(NEGrid) + 1, 0);
    for (int j = 1; j <= NMe && j <= NEGrid; ++j) IME[j] = IMe(j), KME[j] = KMe(j);
    NM = NMs;
    Mp1.assign(static_cast<size_t>(NM) + 1, 0);
    Mp2.assign(static_cast<size_t>(NM) + 1, 0);
    MTy.assign(static_cast<size_t>(NM) + 1, 0);
    // The end nodes are taken from M1 and M2 as the routine leaves them, not from the candidates,
    // so that they stay paired with the types in MT.
    for (int m = 1; m <= NM; ++m) Mp1[m] = M1(m), Mp2[m] = M2(m), MTy[m] = MT(m);
}

// Saves beams and beam elements in turn. There is no return value; success shows in NetChanged and
// the menu check mark, which change only after both files are written.
void WriteBeamElements() {
    if (ConfirmBeamTypeChange(NGridGruppe)) return;
    try {
        DeriveBeamElements();
        QL.assign(NM + 1, 0.0f);
        for (int32_t m = 1; m <= NM; ++m) {
            // An element whose type names no group stops the save here, before either file is
            // opened, even if the user agreed to the question above.
            if (MTy[m] < 1 || MTy[m] > NGridGruppe)
                throw plat::VbError(plat::kErrSubscriptOutOfRange, plat::vbErrorDescription(plat::kErrSubscriptOutOfRange));
            QL[m] = GirderWeight.at(MTy[m]);
        }
    } catch (...) {
        HandleError();
        return;
    }
    // Declared outside the two bodies because the second file reuses the groups that the first one
    // collects.
    kalfiles::BeamFileData beams;
    kalfiles::BeamElementFileData elements;
    if (RunFileProcedure(EditDataDir + EditProda + ".GL1", FileOpenMode::OutputMode, [&] {
            for (int32_t i = 1; i <= NEGrid; ++i) beams.beams.push_back({NTy.at(i), NodeStart.at(i), NodeEnd.at(i)});
            for (int32_t g = 1; g <= NGridGruppe; ++g)
                beams.groups.push_back({EmGirder.at(g), GmGirder.at(g), GirderInertia.at(g), GirderTorsion.at(g),
                                        GirderWeight.at(g), GirderHeight.at(g), GirderWidth.at(g)});
            beams.rectangular = GirderRectangular;
            kalfiles::writeBeams(ClsKalder::Prod, beams);
        }))
        return;
    if (RunFileProcedure(EditDataDir + EditProda + ".GL2", FileOpenMode::OutputMode, [&] {
            for (int32_t m = 1; m <= NM; ++m) elements.elements.push_back({Mp1[m], Mp2[m], QL[m], MTy[m]});
            elements.groups = beams.groups;
            // The girder weight already stands in each element as QL, so the groups of .GL2 carry
            // 0; .GL1 keeps the real weights.
            for (auto& g : elements.groups) g.Weight = 0;
            for (int32_t j = 1; j <= NME; ++j) elements.beams.push_back({IME[j], KME[j]});
            kalfiles::writeBeamElements(ClsKalder::Prod, elements);
        }))
        return;
    NetChanged = false;
    CheckMenu("mnuBeamElement");
}

// True means read. Only the beams and their groups come from .GL1; the element arrays are not
// touched and have to be derived with DeriveBeamElements.
bool ReadBeamElements() {
    const std::string path = EditDataDir + EditProda + ".GL1";
    if (ClsDataVersion::IsOldVersionProblem(path, FileOpenMode::InputMode, 1)) return false;
    return !RunFileProcedure(path, FileOpenMode::InputMode, [&] {
        // Read completely into a local object first, so a file the reader refuses leaves the beams
        // in memory unchanged.
        const auto d = kalfiles::readBeams(path);
        const int32_t nb = static_cast<int32_t>(d.beams.size()), ng = static_cast<int32_t>(d.groups.size());
        NEGrid = nb;
        NTy.assign(nb + 1, 0);
        NodeStart.assign(nb + 1, 0);
        NodeEnd.assign(nb + 1, 0);
        for (int32_t i = 1; i <= nb; ++i) {
            NTy[i] = d.beams[i - 1].type;
            NodeStart[i] = d.beams[i - 1].nodeStart;
            NodeEnd[i] = d.beams[i - 1].nodeEnd;
        }
        NGridGruppe = ng;
        for (auto* v : {&EmGirder, &GmGirder, &GirderInertia, &GirderTorsion, &GirderWeight, &GirderHeight,
                        &GirderWidth, &GirderArea})
            v->assign(ng + 1, 0.0f);
        for (int32_t g = 1; g <= ng; ++g) {
            const auto& r = d.groups[g - 1];
            EmGirder[g] = r.Em;
            GmGirder[g] = r.Gm;
            GirderInertia[g] = r.Inertia;
            GirderTorsion[g] = r.Torsion;
            GirderWeight[g] = r.Weight;
            GirderHeight[g] = r.Height;
            GirderWidth[g] = r.Width;
            // The area is not among the values read but computed, whatever the rectangular flag
            // says: 0.3 by 0.5 gives 0.15.
            GirderArea[g] = r.Width * r.Height;
        }
        GirderRectangular = d.rectangular;
    });
}

// Fills a 12 by 12 matrix, used from index 1, with the same 3 by 3 rotation four times on the
// diagonal. Cx, Cy, Cz must be the direction cosines of the beam axis, a unit vector. The
// parameter Beta is in degrees and hides GLOBAL::Beta, the slab angle.
void BeamTransformationMatrix(float Cx, float Cy, float Cz, BeamMatrix& T, float Beta) {
    for (auto& row : T) row.fill(0.0f);
    const double b = Beta * 3.14159265358979323846 / 180.0;
    const double c = std::cos(b), s = std::sin(b);
    double m[4][4] = {};
    // D is the horizontal part of the axis and a divisor, so nearly vertical beams take the other
    // branch; at the limit of 0.999 it is still about 0.045. A beam along x with Beta 0 has D = 1
    // and gives the identity matrix.
    if (std::abs(Cz) <= 0.999) {
        const double D = std::sqrt(1.0 - double(Cz) * Cz);
        m[1][1] = Cx;
        m[2][1] = Cy;
        m[3][1] = Cz;
        m[1][2] = (-c * Cy - s * Cz * Cx) / D;
        m[2][2] = (c * Cx - s * Cy * Cz) / D;
        m[3][2] = s * D;
        m[1][3] = (s * Cy - c * Cz * Cx) / D;
        m[2][3] = (-s * Cx - c * Cy * Cz) / D;
        m[3][3] = c * D;
    } else {
        // The axis is treated as exactly vertical and Cx and Cy are ignored. For Cz = 1 and Beta =
        // 0 the entries are m[3][1] = 1, m[2][2] = 1 and m[1][3] = -1.
        m[3][1] = Cz;
        m[1][2] = -s * Cz;
        m[2][2] = c;
        m[1][3] = -c * Cz;
        m[2][3] = -s;
    }
    // Block q covers rows and columns 3q + 1 to 3q + 3, so the last one ends at 12; everything
    // outside the blocks keeps the zeros set at the start.
    for (int q = 0; q < 4; ++q)
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) T[i + 3 * q][j + 3 * q] = static_cast<float>(m[i][j]);
}

}  // namespace data_editor_files
}  // namespace GLOBAL
