/*
 * Runs the mesh library on the net and mesh input of the data model. The wizard, the automatic
 * generation and the raster dialog build an Arrays object, which copies the model into arrays
 * counted from 1, and the library changes those copies. After a usable result the take methods
 * write back the raster, the boundaries or the net, whichever the command may change, so a
 * cancelled run leaves the model as it was. RunNetOperation follows the same rule with plain
 * copies of the net. NetVersionProblem stands apart and works on a project's header file.
 */
#include "data_editor/app/net_generation.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/core/settings_files.h"
#include "files/archive/project_archive.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/readers/cls_data_version.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "program_common/units/bas_units.h"

namespace DataEditorNet {

namespace {

namespace G = GLOBAL;

// ArcDataType begins with the two points, MeshSegment with the arc type. The braces fill fields by
// position, so a change to the field order of either struct must be followed in both functions.
ArcDataType toArc(const kalfiles::MeshSegment& s) { return {s.Pt1, s.Pt2, s.ArcType, s.Center, s.ReverseDirection}; }
kalfiles::MeshSegment fromArc(const ArcDataType& a) { return {a.ArcType, a.Pt1, a.Pt2, a.Center, a.ReverseDirection}; }

// The library's arrays (index 1 up) of the data model's mesh input and net.
struct Arrays {
    // The counts leave out the unused element 0, so entries run from 1 to the count. NxElement and
    // NyElement count the spans between raster lines, one fewer than the lines.
    int32_t NBorderPoint = 0, Nk = 0, NE = 0, NxElement = 0, NyElement = 0, NE_Opening = 0, NLineBoundary = 0,
            NPointBoundary = 0;
    std::vector<ArcDataType> BorderSegment;
    std::vector<float> XGriD, YGriD, XElement, YElement;
    std::vector<FElementType> FElement;
    std::vector<int32_t> OpeningNBorderPoint;
    std::vector<std::vector<ArcDataType>> OpeningSegment;
    std::vector<SinglePoint> lineBoundary1, lineBoundary2, PointBoundary;

    Arrays() {
        // The default raster goes into a copy; it reaches the model only if takeRaster runs later.
        kalfiles::MeshInputData m = G::MeshInput;
        kalfiles::applyDefaultRaster(m);
        NBorderPoint = static_cast<int32_t>(m.border.size());
        BorderSegment.assign(1, {});
        for (const auto& s : m.border) BorderSegment.push_back(toArc(s));
        Nk = G::Nk, NE = G::NE;
        XGriD = G::XGriD, YGriD = G::YGriD, FElement = G::FElement;
        // Four lines give n = 3 and five elements, with the lines in out[1] to out[4]. No lines
        // give n = 0 and two zeros, so out[1] exists even then.
        auto raster = [](const std::vector<float>& lines, int32_t& n, std::vector<float>& out) {
            n = std::max<int32_t>(0, static_cast<int32_t>(lines.size()) - 1);
            out.assign(static_cast<size_t>(n) + 2, 0.0f);
            for (size_t i = 0; i < lines.size(); ++i) out[i + 1] = lines[i];
        };
        raster(m.xElement, NxElement, XElement);
        raster(m.yElement, NyElement, YElement);
        NE_Opening = static_cast<int32_t>(m.openings.size());
        OpeningNBorderPoint.assign(1, 0);
        // Rows are all as wide as the longest opening plus element 0: openings of 3 and 5 segments
        // both get rows of 6. The true length of row i is OpeningNBorderPoint[i].
        size_t most = 0;
        for (const auto& o : m.openings) most = std::max(most, o.size());
        OpeningSegment.assign(1, std::vector<ArcDataType>(most + 1));
        for (const auto& o : m.openings) {
            OpeningNBorderPoint.push_back(static_cast<int32_t>(o.size()));
            std::vector<ArcDataType> segs(most + 1);
            for (size_t j = 0; j < o.size(); ++j) segs[j + 1] = toArc(o[j]);
            OpeningSegment.push_back(std::move(segs));
        }
        NLineBoundary = static_cast<int32_t>(m.lines.size());
        lineBoundary1.assign(1, {}), lineBoundary2.assign(1, {});
        for (const auto& l : m.lines) lineBoundary1.push_back(l.start), lineBoundary2.push_back(l.end);
        NPointBoundary = static_cast<int32_t>(m.points.size());
        PointBoundary.assign(1, {});
        for (const auto& p : m.points) PointBoundary.push_back(p);
    }

    // Reverses the raster lambda of the constructor: n spans stand for n + 1 lines, so the copy
    // runs to n + 1. The test against the size ends it early if a count exceeds its array.
    void takeRaster() const {
        auto lines = [](const std::vector<float>& in, int32_t n) {
            std::vector<float> out;
            for (int32_t i = 1; i <= n + 1 && i < static_cast<int32_t>(in.size()); ++i) out.push_back(in[i]);
            return out;
        };
        G::MeshInput.xElement = lines(XElement, NxElement);
        G::MeshInput.yElement = lines(YElement, NyElement);
    }
    // Replaces the stored border, openings, lines and points. The loops start at 1 to drop the
    // unused element and stop at the count or the end of the array, whichever comes first.
    void takeBoundaries() const {
        auto& m = G::MeshInput;
        m.border.clear();
        for (int32_t k = 1; k <= NBorderPoint && k < static_cast<int32_t>(BorderSegment.size()); ++k)
            m.border.push_back(fromArc(BorderSegment[k]));
        m.openings.clear();
        int32_t bound = 0;
        for (int32_t i = 1; i <= NE_Opening && i < static_cast<int32_t>(OpeningSegment.size()); ++i) {
            std::vector<kalfiles::MeshSegment> o;
            const int32_t n = i < static_cast<int32_t>(OpeningNBorderPoint.size()) ? OpeningNBorderPoint[i] : 0;
            for (int32_t j = 1; j <= n && j < static_cast<int32_t>(OpeningSegment[i].size()); ++j)
                o.push_back(fromArc(OpeningSegment[i][j]));
            bound = std::max(bound, n);
            m.openings.push_back(std::move(o));
        }
        // The bound only grows: with 8 stored and a longest opening of 5 it stays 8.
        m.openingSegmentBound = std::max(m.openingSegmentBound, bound);
        m.lines.clear();
        for (int32_t i = 1; i <= NLineBoundary && i < static_cast<int32_t>(lineBoundary1.size()) &&
                        i < static_cast<int32_t>(lineBoundary2.size());
             ++i)
            m.lines.push_back({lineBoundary1[i], lineBoundary2[i]});
        m.points.clear();
        for (int32_t i = 1; i <= NPointBoundary && i < static_cast<int32_t>(PointBoundary.size()); ++i)
            m.points.push_back(PointBoundary[i]);
    }
    void takeNet() const {
        G::Nk = Nk, G::NE = NE;
        G::XGriD = XGriD, G::YGriD = YGriD, G::FElement = FElement;
    }
};

std::string lengthSymbol() { return unitSettings().Unit_Length1Symb; }
// A factor that is zero, negative or not a number is replaced by 1.
double lengthFactor() {
    const double f = unitSettings().Unit_Length1Factor;
    return f > 0 ? f : 1;
}

}  // namespace

int32_t RunNetWizard() {
    Arrays a;
    Clsmeshgeneration mesh;
    const int32_t r = mesh.FENetGenerationForRegularSlab(
        a.NBorderPoint, a.BorderSegment, a.Nk, a.XGriD, a.YGriD, a.NE, a.FElement, a.NxElement, a.XElement,
        a.NyElement, a.YElement, a.NE_Opening, a.OpeningNBorderPoint, a.OpeningSegment, a.NLineBoundary,
        a.lineBoundary1, a.lineBoundary2, a.NPointBoundary, a.PointBoundary, lengthSymbol(), lengthFactor(),
        G::NumberFormat.FormatDimensions);
    // Nothing has been written to the model up to here, so a negative result needs no undoing.
    if (r < 0) return r;
    a.takeRaster();
    a.takeBoundaries();
    // the type and the triangulation settings chosen serve the generation of a drawn outline
    // too, and are what ".PL8" keeps
    G::MeshInput.meshGenerationType = static_cast<int32_t>(mesh.MeshGenerationType());
    G::MeshInput.minAngle = mesh.MinAngle();
    G::MeshInput.circumRadius = mesh.CircumRadius();
    G::MeshInput.minCircumRadius = mesh.MinCircumRadius();
    if (r != 44) a.takeNet();
    return r;
}

bool RunAutoGeneration() {
    Arrays a;
    Clsmeshgeneration mesh;
    mesh.MeshGenerationType(static_cast<MeshGenerationTypes>(G::MeshInput.meshGenerationType));
    // the settings of the triangulation: the stored ones, else those the net wizard presets
    auto& m = G::MeshInput;
    mesh.MinAngle(m.minAngle > 0 ? m.minAngle : 30.0f);
    mesh.CircumRadius(m.circumRadius > 0 ? m.circumRadius : 1.0f);  // lengths in metres, as stored
    mesh.MinCircumRadius(m.minCircumRadius > 0 ? m.minCircumRadius : 0.25f);
    const bool cancelled = mesh.FENetGeneration(
        a.NBorderPoint, a.BorderSegment, a.Nk, a.XGriD, a.YGriD, a.NE, a.FElement, a.NxElement, a.XElement,
        a.NyElement, a.YElement, a.NE_Opening, a.OpeningNBorderPoint, a.OpeningSegment, a.NLineBoundary,
        a.lineBoundary1, a.lineBoundary2, a.NPointBoundary, a.PointBoundary, lengthSymbol(), lengthFactor(),
        G::NumberFormat.FormatDimensions);
    // A run without nodes or elements counts as failed even if it was not cancelled. Only the
    // copies in a have changed by now.
    if (cancelled || a.Nk <= 0 || a.NE <= 0) return false;
    // For other types the presets used above for unset values stay out of the model.
    if (m.meshGenerationType == static_cast<int32_t>(MeshGenerationTypes::Delaunay)) {
        m.minAngle = mesh.MinAngle();
        m.circumRadius = mesh.CircumRadius();
        m.minCircumRadius = mesh.MinCircumRadius();
    }
    // The boundaries are not written back here, unlike in the wizard: the stored outline is input
    // to this run and stays as it is.
    a.takeRaster();
    a.takeNet();
    return true;
}

bool RunGenerationType() {
    Clsmeshgeneration mesh;
    mesh.MeshGenerationType(static_cast<MeshGenerationTypes>(G::MeshInput.meshGenerationType));
    if (mesh.ShowGenerationType()) return false;
    G::MeshInput.meshGenerationType = static_cast<int32_t>(mesh.MeshGenerationType());
    return true;
}

bool RunGridBased() {
    Arrays a;
    Clsmeshgeneration mesh;
    if (mesh.ShowGridBased(a.NxElement, a.XElement, a.NyElement, a.YElement, lengthSymbol(), lengthFactor(),
                           G::NumberFormat.FormatDimensions))
        return false;
    a.takeRaster();
    return true;
}

bool RunNetOperation(bool smooth) {
    Clsmeshgeneration mesh;
    // The library changes these copies, so a failure halfway cannot leave the model with new
    // coordinates and old elements.
    int32_t nk = G::Nk, ne = G::NE;
    auto x = G::XGriD, y = G::YGriD;
    auto e = G::FElement;
    const bool failed = smooth ? mesh.Smoother(nk, x, y, ne, e) : mesh.BoundaryFrontPoint(nk, x, y, ne, e);
    if (failed) return false;
    G::Nk = nk, G::NE = ne, G::XGriD = std::move(x), G::YGriD = std::move(y), G::FElement = std::move(e);
    return true;
}

// dir and name are joined as they stand, so dir must end with its separator. The lower-case
// extension is tried only when .PO1 is not found, which matters where file names are
// case-sensitive. If neither exists, CheckProjectFile gets the .PO1 path.
bool NetVersionProblem(const std::string& dir, const std::string& name) {
    std::string header = dir + name + ".PO1";
    if (!std::filesystem::exists(header) && std::filesystem::exists(dir + name + ".po1")) header = dir + name + ".po1";
    // the opening check every program runs: an old project converted, a packed one unpacked
    return kalfiles::CheckProjectFile(header);
}

}  // namespace DataEditorNet
