/*
 * Turns the net of a plane frame or wall plate into the list of triangles and right-angled
 * quadrilaterals the solver works on. PrepareCalculation reads and checks the net, sorts each
 * element's corners, converts the elements one by one into a ConvertedElements list, lets
 * OrderNodes renumber the nodes and writes the result. The order matters: the conversion relies on
 * sorted corners, and the renumbering relies on the finished list. Coordinates stay in the net's
 * numbering until the new order is known.
 */
#include "solver/frames/preparing_calc.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "analysis/fem/geometry_class.h"
#include "files/codecs/slab_properties_file.h"
#include "files/readers/cls_data_version.h"
#include "files/readers/cls_read_files.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_net_file.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/frames/plane_common.h"
#include "solver/matrices/dense_solver.h"

namespace BasPreparingCalc {
namespace {

// The distance is rounded to float, so the right-angle test and the diagonal comparison below work
// with about seven significant digits.
float length(double x1, double y1, double x2, double y2) {
    return static_cast<float>(std::hypot(x2 - x1, y2 - y1));
}

// The three lists grow together, which keeps one index valid for type, corners and group. A
// triangle gets 0 in corner slot 4 whatever d is.
void append(ConvertedElements& out, int32_t a, int32_t b, int32_t c, int32_t d, int32_t type, int32_t group) {
    out.I_ElementType.push_back(type);
    out.I_Corner.push_back({0, a, b, c, type == 4 ? d : 0});
    out.MGRU.push_back(group);
}

}  // namespace

// Entry 0 is skipped, as elements count from 1. Types other than 3 and 4 keep their corners. The
// node numbers travel with the coordinates through the sort and are then copied back, so only
// el.Node changes.
void SortElementCorners(std::vector<FElementType>& elements, const std::vector<double>& x,
                        const std::vector<double>& y) {
    vorna::Geometry_Class geometry;
    for (size_t i = 1; i < elements.size(); ++i) {
        FElementType& el = elements[i];
        const int n = static_cast<int>(el.Type);
        if (n != 3 && n != 4) continue;
        vorna::Vector X(n + 1), Y(n + 1);
        vorna::IntVector slots(n + 1);
        for (int k = 1; k <= n; ++k) {
            slots(k) = el.Node[k];
            X(k) = x.at(static_cast<size_t>(el.Node[k]));
            Y(k) = y.at(static_cast<size_t>(el.Node[k]));
        }
        geometry.SortingPolygonPoints(n, X, Y, slots);
        for (int k = 1; k <= n; ++k) el.Node[k] = slots(k);
    }
}

// Tests with Pythagoras whether the diagonal 1-3 is the hypotenuse at both corner 2 and corner 4.
// The meaning of slots depends on the result: four corners when true; when false, slots 1 to 3 are
// the first triangle and slot 4 is the first corner of the second.
bool CheckRightAngledQuadrilateral(const FElementType& element, const std::vector<double>& x,
                                   const std::vector<double>& y, std::array<int32_t, 5>& slots) {
    double X[5], Y[5];
    for (int k = 1; k <= 4; ++k) {
        slots[k] = element.Node[k];
        X[k] = x.at(static_cast<size_t>(slots[k]));
        Y[k] = y.at(static_cast<size_t>(slots[k]));
    }
    const double L12 = length(X[1], Y[1], X[2], Y[2]), L23 = length(X[2], Y[2], X[3], Y[3]);
    const double L13 = length(X[1], Y[1], X[3], Y[3]), L34 = length(X[3], Y[3], X[4], Y[4]);
    const double L14 = length(X[1], Y[1], X[4], Y[4]);
    // The tolerance applies to squared lengths and does not grow with the element. Sides 4 and 3
    // with diagonal 5 give 25 - 16 - 9 = 0 and pass; a diagonal of 5.01 gives about 0.1 and fails.
    const bool right = std::fabs(L13 * L13 - L12 * L12 - L23 * L23) <= 0.001 &&
                       std::fabs(L13 * L13 - L34 * L34 - L14 * L14) <= 0.001;
    if (right) {
        float xmin = static_cast<float>(X[1]), xmax = xmin, ymin = static_cast<float>(Y[1]), ymax = ymin;
        for (int k = 2; k <= 4; ++k) {
            xmin = std::min(xmin, static_cast<float>(X[k]));
            xmax = std::max(xmax, static_cast<float>(X[k]));
            ymin = std::min(ymin, static_cast<float>(Y[k]));
            ymax = std::max(ymax, static_cast<float>(Y[k]));
        }
        auto near = [](double v, float bound) { return std::fabs(static_cast<float>(v) - bound) < 0.001f; };
        for (int k = 1; k <= 4; ++k) {
            const int32_t n = element.Node[k];
            // Slots run lower left, lower right, upper right, upper left of the bounding box. A
            // corner that lies on no box corner changes nothing, so a square turned by 45 degrees
            // keeps the sorted order set at the start.
            if (near(X[k], xmin) && near(Y[k], ymin)) slots[1] = n;
            else if (near(X[k], xmax) && near(Y[k], ymin)) slots[2] = n;
            else if (near(X[k], xmax) && near(Y[k], ymax)) slots[3] = n;
            else if (near(X[k], xmin) && near(Y[k], ymax)) slots[4] = n;
        }
        return true;
    }
    const float L24 = length(X[2], Y[2], X[4], Y[4]);
    // The cut follows the shorter diagonal, and equal diagonals are cut along 2-4. With L13 = 6
    // and L24 = 4 the triangles are 1-2-4 and 2-3-4; the other way round they are 1-2-3 and 1-3-4.
    if (static_cast<float>(L13) >= L24)
        slots = {0, element.Node[1], element.Node[2], element.Node[4], element.Node[2]};
    else
        slots = {0, element.Node[1], element.Node[2], element.Node[3], element.Node[1]};
    return false;
}

// One net element gives one or two entries, all in the same group; a type that is neither triangle
// nor quadrilateral gives none.
void ConvertElement(const FElementType& element, int32_t group, int32_t method, const std::vector<double>& x,
                    const std::vector<double>& y, ConvertedElements& out) {
    const int32_t* n = element.Node;
    if (element.Type == ElementType::TriangularElement) {
        append(out, n[1], n[2], n[3], 0, 3, group);
    } else if (element.Type == ElementType::QuadrilateralElement) {
        if (method == kMethodWallPlate) {
            // A wall plate has triangles only, so even a rectangle is cut, here along diagonal 1-3
            // whatever its length.
            append(out, n[1], n[2], n[3], 0, 3, group);
            append(out, n[1], n[3], n[4], 0, 3, group);
        } else {
            std::array<int32_t, 5> s{};
            if (CheckRightAngledQuadrilateral(element, x, y, s)) {
                append(out, s[1], s[2], s[3], s[4], 4, group);
            } else {
                append(out, s[1], s[2], s[3], 0, 3, group);
                // s[4] is corner 2 or corner 1, depending on the diagonal chosen; corners 3 and 4
                // belong to the second triangle in both cases.
                append(out, s[4], n[3], n[4], 0, 3, group);
            }
        }
    }
}

// Only nodes used by an element take part in the band optimization, so they are first numbered
// without gaps. Corners must be in 1..Nk; anything else throws before it can index compact.
bool OrderNodes(int32_t Nk, ConvertedElements& elements, std::vector<int32_t>& NodeOrder) {
    const int32_t NE = elements.count();
    std::vector<int32_t> compact(static_cast<size_t>(Nk) + 1, 0);  // node -> number among the element nodes
    for (int32_t e = 1; e <= NE; ++e)
        for (int32_t c = 1; c <= elements.I_ElementType[e]; ++c) {
            const int32_t node = elements.I_Corner[e][c];
            if (node < 1 || node > Nk)
                throw plat::VbError(plat::kErrDamagedFile, "العنصر " + std::to_string(e) + " له ركن عند العقدة " +
                                                               std::to_string(node) + " خارج الشبكة");
            compact[node] = 1;
        }
    int32_t m = 0;
    // The marks become running numbers: with Nk = 5 and elements using only nodes 2 and 5, compact
    // is 1 at node 2, 2 at node 5 and 0 elsewhere, and m is 2.
    for (int32_t n = 1; n <= Nk; ++n)
        if (compact[n]) compact[n] = ++m;

    std::vector<std::vector<int32_t>> corners(static_cast<size_t>(NE) + 1, std::vector<int32_t>(5, 0));
    for (int32_t e = 1; e <= NE; ++e)
        for (int32_t c = 1; c <= elements.I_ElementType[e]; ++c) corners[e][c] = compact[elements.I_Corner[e][c]];
    std::vector<int32_t> inner;
    // Without element nodes inner stays empty. That does no harm, because every compact entry is
    // then 0 and the loop below never reads inner.
    if (m > 0) BasBW_Optimization::OptimizeBandWidth(m, NE, corners, elements.I_ElementType, inner);

    // Element nodes by their new number, then the free nodes in their order.
    NodeOrder.assign(static_cast<size_t>(Nk) + 1, 0);
    int32_t next = m;
    bool identity = true;
    for (int32_t n = 1; n <= Nk; ++n) {
        // Free nodes continue after m. In the example with nodes 2 and 5, nodes 1, 3 and 4 become
        // 3, 4 and 5.
        NodeOrder[n] = compact[n] ? inner[compact[n]] : ++next;
        identity = identity && NodeOrder[n] == n;
    }
    for (int32_t e = 1; e <= NE; ++e)
        for (int32_t c = 1; c <= elements.I_ElementType[e]; ++c)
            elements.I_Corner[e][c] = NodeOrder[elements.I_Corner[e][c]];
    return !identity;
}

// A file that cannot be read ends the step through planes::endStep, damaged data throws, and a
// cancel during the loop returns before either output file is written.
void PrepareCalculation(StepContext& form) {
    SolverProjectState& project = solverProject();
    const std::string& name = project.Proda;
    if (GLOBAL::ReadSlabList(name, 4, &form)) return planes::endStep();
    if (GLOBAL::ReadSlabMethod(name, 4, &form)) return planes::endStep();
    const int32_t method = slabOptions().MethodNo;
    if (method != kMethodPlaneFrame && method != kMethodWallPlate)
        throw plat::VbError(plat::kErrInvalidCall, "خطوة التحضير للإطارات المستوية وبلاطات الحوائط فقط");

    int32_t NE = 0, Nk = 0;
    std::vector<FElementType> elements;
    std::vector<float> xs, ys;
    WindowCloser closer = [&form] { form.unload(); };
    if (ClsReadFiles::ReadFENet(project.DataDir + name, NE, elements, Nk, xs, ys, 4, closer)) return planes::endStep();
    std::vector<double> x(static_cast<size_t>(Nk) + 1, 0.0), y(static_cast<size_t>(Nk) + 1, 0.0);
    for (int32_t i = 1; i <= Nk; ++i) {
        x[i] = xs.at(static_cast<size_t>(i));
        y[i] = ys.at(static_cast<size_t>(i));
    }
    const std::string pl6 = planes::projectPath(".PL6");
    for (int32_t e = 1; e <= NE; ++e) {
        const FElementType& el = elements.at(static_cast<size_t>(e));
        // This has to come before sorting and conversion: the area test further down indexes x and
        // y by corner without a range check.
        for (int k = 1; k <= static_cast<int>(el.Type) && k <= 4; ++k)
            if (el.Node[k] < 1 || el.Node[k] > Nk)
                throw plat::VbError(plat::kErrDamagedFile,
                                    "العنصر " + std::to_string(e) + " له ركن خارج الشبكة", pl6);
    }

    // Plane frames keep group 1 for all elements; only wall plates replace it from the properties
    // file.
    std::vector<int32_t> groups(static_cast<size_t>(NE) + 1, 1);
    if (method == kMethodWallPlate) {
        const std::string p21 = planes::projectPath(".P21");
        solver::setProd(p21);
        if (ClsDataVersion::IsOldVersionProblem(p21, FileOpenMode::GetRandomMode, 3, closer)) return planes::endStep();
        if (!planes::inputExists(p21, form, FileOpenMode::GetRandomMode)) return planes::endStep();
        const kalfiles::SlabPropertiesData props = kalfiles::readSlabProperties(p21, NE);
        for (int32_t e = 1; e <= NE; ++e) {
            // elementGroup counts from 0, elements from 1, so element 1 is found at entry 0.
            const int32_t g = props.elementGroup.at(static_cast<size_t>(e) - 1);
            if (g < 1 || g > static_cast<int32_t>(props.groups.size()))
                throw plat::VbError(plat::kErrDamagedFile,
                                    "العنصر " + std::to_string(e) + " له مجموعة خارج جدول مجموعات العناصر", p21);
            groups[e] = g;
        }
        if (solver::activateDoEvents(&form)) return;
    }

    SortElementCorners(elements, x, y);
    const auto start = std::chrono::steady_clock::now();
    form.firstStepSetting("تنفيذ إعداد الحساب!", NE);
    ConvertedElements converted;
    for (int32_t i = 1; i <= NE; ++i) {
        form.progressBarValue(i);
        if (solver::activateDoEvents(&form)) return;
        // Remembers where this element's entries begin, so that only the triangles just added are
        // tested.
        const int32_t first = converted.count() + 1;
        ConvertElement(elements[i], groups[i], method, x, y, converted);
        for (int32_t e = first; method == kMethodWallPlate && e <= converted.count(); ++e) {
            const auto& c = converted.I_Corner[e];
            // This is twice the signed area, positive for counterclockwise corners: (0,0), (4,0),
            // (0,3) gives 4 * 3 - 0 * 0 = 12. The negated comparison also rejects a result that is
            // not a number.
            const double area =
                (x[c[2]] - x[c[1]]) * (y[c[3]] - y[c[1]]) - (x[c[3]] - x[c[1]]) * (y[c[2]] - y[c[1]]);
            if (!(area > 0)) {
                solver::setProd(pl6);
                throw matrices::StepFailure(
                    plat::kErrDamagedFile,
                    "العنصر " + std::to_string(i) + " من الشبكة بدون مساحة (أركانه على خط واحد)!",
                    "العنصر " + std::to_string(i) + " من الشبكة يعطي مثلثا بدون مساحة");
            }
        }
    }

    std::vector<int32_t> NodeOrder;
    solvernet::SolverNetRecords net;
    net.Nk = Nk;
    net.XGriD = x;
    net.YGriD = y;
    // x and y still hold the old numbering, so no value is overwritten before it is read. As
    // NodeOrder is a permutation, each position 1..Nk is filled; for the identity the copies made
    // above are already right.
    if (OrderNodes(Nk, converted, NodeOrder))
        for (int32_t i = 1; i <= Nk; ++i) {
            net.XGriD[NodeOrder[i]] = x[i];
            net.YGriD[NodeOrder[i]] = y[i];
        }
    // The count comes from the converted list, which is longer than the net's when quadrilaterals
    // were cut.
    net.NE = converted.count();
    net.I_ElementType = converted.I_ElementType;
    net.I_Corner = converted.I_Corner;
    net.ElementGroup = converted.MGRU;

    planes::writeFile(planes::projectPath(".PL9"),
                      [&](plat::TextFileWriter& out) { solvernet::writeSolverNetRecords(out, net); });
    // The coordinates and corners in ".PL9" are in the new numbering, so this order is needed to
    // relate them to the net's own node numbers.
    BasBW_Optimization::WriteIntegerVector(planes::projectName(".PL3"), Nk, NodeOrder);
    form.computationTime(start);
}

}  // namespace BasPreparingCalc
