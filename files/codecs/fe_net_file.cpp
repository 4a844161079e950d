/*
 * Reads, checks and writes two text formats: the finite-element net with its nodes and three- or
 * four-cornered elements, and the input of the mesh generation with border, openings, boundary
 * conditions and raster. A net goes through findNetFault both after reading and before writing; it
 * tests corner numbers first, then the extent, then the shapes, since the later tests look nodes
 * up without a bounds check. Mesh input passes checkMeshInput in both directions in the same way,
 * and applyDefaultRaster fills in a missing raster. Node numbers in the data count from 1, while
 * the vectors count from 0.
 */
#include "files/codecs/fe_net_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "files/codecs/codec_io.h"

namespace kalfiles {

namespace {

// Coordinates beyond this (m) are no slab's; a net wider than kMaxProportion
// times its typical element is one whose nodes are out of all proportion.
constexpr double kMaxCoordinate = 1e7;
constexpr double kMaxProportion = 1e5;

// Six significant digits with a point, whatever the locale.
std::string number(double v) {
    // With six digits the longest result, such as -1.23457e-308, is far shorter than the buffer,
    // so the error code needs no test. 12.5 gives "12.5" and 1234567 gives "1.23457e+06".
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

// The node at fault, for the user: "العقدة k (x, y)".
std::string nodeText(size_t k, const SinglePoint& p) {
    return "العقدة " + std::to_string(k + 1) + " (" + number(p.X) + ", " + number(p.Y) + ")";
}

// Refuses a net with a node that is not finite, lies beyond any slab, or makes
// the net's extent out of all proportion to its elements: the error's detail
// names the node for the user.
void checkNetExtent(const std::string& path, const FeNetData& net) {
    // Needs corner numbers already known to lie within the net, because the side lengths below
    // index the nodes directly.
    for (size_t k = 0; k < net.nodes.size(); ++k) {
        const SinglePoint& p = net.nodes[k];
        // Written as a negated "within" so that NaN, for which each comparison is false, is
        // refused as well.
        if (!(std::fabs(p.X) <= kMaxCoordinate && std::fabs(p.Y) <= kMaxCoordinate))
            throw plat::VbError(plat::kErrDamagedFile, nodeText(k, p) + " " + "خارج حدود أي بلاطة", path);
    }
    // Without elements or nodes there is no median to take, and the indexing below would run past
    // an empty vector.
    if (net.elements.empty() || net.nodes.empty()) return;
    std::vector<double> sizes;
    sizes.reserve(net.elements.size());
    for (const auto& e : net.elements) {
        // An element's size is its longest side. Corners sit in slots 1 to n, and c % n + 1 leads
        // from the last back to the first: for n = 4, slot 4 is followed by slot 1.
        double s = 0;
        const int n = static_cast<int>(e.Type);
        for (int c = 1; c <= n; ++c) {
            const SinglePoint& a = net.nodes[static_cast<size_t>(e.Node[c] - 1)];
            const SinglePoint& b = net.nodes[static_cast<size_t>(e.Node[c % n + 1] - 1)];
            s = std::max(s, std::hypot(double(a.X) - b.X, double(a.Y) - b.Y));
        }
        sizes.push_back(s);
    }
    // The median, not the mean: a stray node stretches the few elements that touch it, which would
    // raise a mean and hide the fault. nth_element puts the middle value in place without a full
    // sort.
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    const double typical = sizes[sizes.size() / 2];
    std::vector<double> xs, ys;
    for (const auto& p : net.nodes) xs.push_back(p.X), ys.push_back(p.Y);
    // The centre is taken from medians for the same reason, so a far node cannot pull it towards
    // itself. The x and y may come from different nodes.
    std::nth_element(xs.begin(), xs.begin() + xs.size() / 2, xs.end());
    std::nth_element(ys.begin(), ys.begin() + ys.size() / 2, ys.end());
    const double cx = xs[xs.size() / 2], cy = ys[ys.size() / 2];
    // Elements of 0.5 m allow a distance of 50 km from the centre. The floor of 1 mm keeps the
    // limit at 100 m or more when the typical element has shrunk to almost nothing; such elements
    // are left for shapeFault to name.
    const double limit = kMaxProportion * std::max(typical, 1e-3);
    for (size_t k = 0; k < net.nodes.size(); ++k) {
        const SinglePoint& p = net.nodes[k];
        if (std::hypot(p.X - cx, p.Y - cy) > limit)
            throw plat::VbError(plat::kErrDamagedFile, nodeText(k, p) + " " + "بعيدة جدا بالنسبة لأبعاد العناصر", path);
    }
}

bool finite(const SinglePoint& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

std::string fileNameOf(const std::string& path) {
    // Accepts both kinds of separator; a path with neither is returned whole.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A border or an opening must close: each segment starts where the one before
// it ends and the last ends where the first starts, within a thousandth of the
// chain's extent (at most 1 mm), as the generation joins its nodes. `what`
// names the chain; the message names the file and the segment.
void checkClosedChain(const std::string& path, const std::vector<MeshSegment>& chain, const std::string& what) {
    // An empty chain passes: this function judges closure, not whether a border exists.
    if (chain.empty()) return;
    // The extent comes from the segment ends alone; the bulge of an arc and its centre are not
    // counted.
    double x0 = chain[0].Pt1.X, x1 = x0, y0 = chain[0].Pt1.Y, y1 = y0;
    for (const MeshSegment& s : chain)
        for (const SinglePoint& p : {s.Pt1, s.Pt2}) {
            x0 = std::min<double>(x0, p.X), x1 = std::max<double>(x1, p.X);
            y0 = std::min<double>(y0, p.Y), y1 = std::max<double>(y1, p.Y);
        }
    // A 10 m border gets the full 1 mm, while an opening 0.2 m wide gets 0.2 mm, so small chains
    // are not closed by a tolerance that is large beside their own size.
    const double tol = std::min(0.001, 0.001 * std::max(x1 - x0, y1 - y0));
    for (size_t k = 0; k < chain.size(); ++k) {
        const SinglePoint& end = chain[k].Pt2;
        // The modulus leads from the last segment back to the first. A chain of one segment is
        // compared with itself, so its end must meet its own start, as with a full circle.
        const SinglePoint& next = chain[(k + 1) % chain.size()].Pt1;
        // x and y are compared separately, in double. A difference that is not a number fails the
        // test and is reported as a gap.
        if (std::fabs(double(end.X) - next.X) <= tol && std::fabs(double(end.Y) - next.Y) <= tol) continue;
        const std::string n = std::to_string(k + 1);
        const std::string m = std::to_string((k + 1) % chain.size() + 1);
        throw plat::VbError(plat::kErrDamagedFile,
                            "الملف " + fileNameOf(path) + ": " + what + " غير مغلقة، نهاية القطعة " + n + " (" +
                                number(end.X) + ", " + number(end.Y) + ") لا تتصل ببداية القطعة " + m + " (" +
                                number(next.X) + ", " + number(next.Y) + ")",
                            path);
    }
}

[[noreturn]] void refuseNet(const std::string& path, const std::string& what) {
    throw plat::VbError(plat::kErrDamagedFile, what, path);
}

std::string elementText(size_t e) { return "العنصر " + std::to_string(e + 1); }

// The first fault of a net that no slab can have: an element that names a
// node twice, has no area, crosses itself (a bow-tie) or turns the other way
// than the net's first element (folded), and two nodes at one place.
std::optional<NetFault> shapeFault(const FeNetData& net) {
    // 0 means not yet fixed. The first element sets the sense, so a net that runs clockwise
    // throughout is as good as a counterclockwise one.
    int orientation = 0;
    for (size_t e = 0; e < net.elements.size(); ++e) {
        const FElementType& el = net.elements[e];
        const int n = static_cast<int>(el.Type);
        const int32_t index = static_cast<int32_t>(e);
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                if (el.Node[a] == el.Node[b])
                    return NetFault{index, -1, elementText(e) + ": العقدة " + std::to_string(el.Node[a]) +
                                                   " مكررة في أركان العنصر"};
        double corner[4] = {};
        // Sums the shoelace terms to twice the signed area, positive for counterclockwise corners.
        // A unit square gives 2, and each of its corners a turn of 1.
        double area2 = 0, longest = 0;
        for (int c = 0; c < n; ++c) {
            // c counts from 0 and the slots from 1. For c = 0 and n = 4 the three lookups use
            // slots 4, 1 and 2: the corner before, the corner itself and the one after.
            const SinglePoint& p0 = net.nodes[static_cast<size_t>(el.Node[(c + n - 1) % n + 1] - 1)];
            const SinglePoint& p1 = net.nodes[static_cast<size_t>(el.Node[c + 1] - 1)];
            const SinglePoint& p2 = net.nodes[static_cast<size_t>(el.Node[(c + 1) % n + 1] - 1)];
            corner[c] = (double(p1.X) - p0.X) * (double(p2.Y) - p1.Y) - (double(p1.Y) - p0.Y) * (double(p2.X) - p1.X);
            area2 += double(p1.X) * p2.Y - double(p2.X) * p1.Y;
            longest = std::max(longest, std::hypot(double(p2.X) - p1.X, double(p2.Y) - p1.Y));
        }
        // Turns and areas grow with the square of the length, so the threshold does too, and the
        // verdict does not depend on the element's size. A longest side of 1 m gives 1e-9 m2.
        const double tiny = 1e-9 * longest * longest;
        // Nearly straight corners count on neither side. A concave quadrilateral has three turns
        // one way and one the other and is accepted. The corners (0,0), (1,1), (1,0), (0,1) give
        // two each way. That test has to precede the area test, because the two halves of this
        // bow-tie cancel to an area of 0 and it would be reported as empty.
        int positive = 0, negative = 0;
        for (int c = 0; c < n; ++c) {
            if (corner[c] > tiny) ++positive;
            else if (corner[c] < -tiny) ++negative;
        }
        // Two corners turning each way: the sides cross.
        if (n == 4 && positive == 2 && negative == 2)
            return NetFault{index, -1, elementText(e) + " " + "متقاطع الأضلاع (الشبكة مطوية)"};
        // The negated comparison also catches an area that is not a number.
        if (!(std::fabs(area2) > tiny)) return NetFault{index, -1, elementText(e) + " " + "مساحته صفر"};
        const int sense = area2 > 0 ? 1 : -1;
        if (orientation == 0) orientation = sense;
        else if (sense != orientation)
            return NetFault{index, -1, elementText(e) + " " + "مقلوب الاتجاه بالنسبة لباقي الشبكة (الشبكة مطوية)"};
    }
    // Sorts node indices instead of the nodes, so the original numbers remain available for the
    // message.
    std::vector<size_t> order(net.nodes.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Ordering by x, then y, brings coincident nodes side by side and spares comparing all pairs.
    // Ties go by index, so the higher number is reported as lying on the lower. The order is only
    // valid without NaN, which checkNetExtent has refused by now.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const SinglePoint &p = net.nodes[a], &q = net.nodes[b];
        return p.X < q.X || (p.X == q.X && (p.Y < q.Y || (p.Y == q.Y && a < b)));
    });
    for (size_t i = 1; i < order.size(); ++i) {
        const SinglePoint &p = net.nodes[order[i - 1]], &q = net.nodes[order[i]];
        // Exact equality is meant: nodes that are merely close together are not reported here.
        if (p.X == q.X && p.Y == q.Y)
            return NetFault{-1, static_cast<int32_t>(order[i]),
                            nodeText(order[i], q) + " " + "تقع على العقدة " + std::to_string(order[i - 1] + 1)};
    }
    return std::nullopt;
}

}  // namespace

// Reads the nodes, then the elements, and refuses any non-blank text after the last element. A net
// with neither nodes nor elements is not refused by the shape checks; a caller that needs a real
// net uses checkNetPresent.
FeNetData readFeNet(const std::string& path) {
    FeNetData net;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        // A node takes two numbers, x and y. The count is read together with the file size so it
        // can be judged before the vector is resized.
        const int32_t nk = inputCount(in, 2, size, "عدد العقد");
        net.nodes.resize(nk);
        for (auto& p : net.nodes) {
            p.X = in.inputSingle();
            p.Y = in.inputSingle();
        }
        // Seven is the least an element takes: its corner count and a node and side number for
        // each of three corners. A four-cornered one takes nine.
        const int32_t ne = inputCount(in, 7, size, "عدد العناصر");
        net.elements.resize(ne);
        for (auto& e : net.elements) {
            // Tested before it serves as loop limit and is converted to the enum, since it decides
            // how many numbers belong to this element.
            const int32_t type = in.inputLong();
            if (type != 3 && type != 4)
                throwDamaged(path, "العنصر " + std::to_string(&e - net.elements.data() + 1) + " عدد أركانه ليس 3 ولا 4");
            e.Type = static_cast<ElementType>(type);
            for (int c = 1; c <= type; ++c) {
                e.Node[c] = in.inputLong();
                if (e.Node[c] < 1 || e.Node[c] > nk)
                    throwDamaged(path, "العنصر " + std::to_string(&e - net.elements.data() + 1) + " له ركن عند العقدة " +
                                           std::to_string(e.Node[c]) + " خارج الشبكة");
                e.Side[c] = in.inputLong();
            }
        }
        // What follows the last element is an element the count left out.
        while (!in.eof())
            if (in.lineInput().find_first_not_of(" \t\r") != std::string::npos)
                refuseNet(path, "عدد العناصر " + std::to_string(ne) + " أقل من العناصر المكتوبة في الملف");
        // Comes after the whole file is parsed, because orientation, typical size and coincident
        // nodes are properties of the net as a whole.
        checkFeNet(path, net);
    });
    return net;
}

// Returns the first fault instead of throwing, so a net in memory can be examined without a file.
// The fault carries the element's or the node's index from 0, with -1 for the one that does not
// apply.
std::optional<NetFault> findNetFault(const FeNetData& net) {
    const int32_t nk = static_cast<int32_t>(net.nodes.size());
    for (size_t e = 0; e < net.elements.size(); ++e) {
        const FElementType& el = net.elements[e];
        const int type = static_cast<int>(el.Type);
        const int32_t index = static_cast<int32_t>(e);
        // Repeats the reader's tests on purpose: a net about to be written need not have come from
        // readFeNet.
        if (type != 3 && type != 4) return NetFault{index, -1, elementText(e) + " عدد أركانه ليس 3 ولا 4"};
        for (int c = 1; c <= type; ++c)
            if (el.Node[c] < 1 || el.Node[c] > nk)
                return NetFault{index, -1,
                                elementText(e) + " له ركن عند العقدة " + std::to_string(el.Node[c]) + " خارج الشبكة"};
    }
    // checkNetExtent reports by throwing, so its exception is turned into a fault here. The node
    // is then named in the text alone, and both indices are -1.
    try {
        checkNetExtent(std::string(), net);
    } catch (const plat::VbError& e) {
        return NetFault{-1, -1, e.detail()};
    }
    return shapeFault(net);
}

// Turns the first fault into an error for `path`; the reader and the writer share it, so they
// refuse the same nets.
void checkFeNet(const std::string& path, const FeNetData& net) {
    if (const auto fault = findNetFault(net)) refuseNet(path, fault->text);
}

// Kept apart from checkFeNet, which lets an empty net through because it finds no faulty element
// or node in it.
void checkNetPresent(const std::string& path, const FeNetData& net) {
    // a net of no node or no element is no net: the slab would have no area
    if (net.nodes.empty() || net.elements.empty())
        refuseNet(path, "شبكة العناصر المحددة غير متاحة! (عدد العقد " + std::to_string(net.nodes.size()) +
                            "، عدد العناصر " + std::to_string(net.elements.size()) + ")");
}

void writeFeNet(const std::string& path, const FeNetData& net) {
    // what is written is what the reader reads back: Single values
    checkFeNet(path, net);
    // Opened only after the check, so a refused net does not touch the file.
    plat::TextFileWriter out(path);
    out.writeLong(static_cast<int32_t>(net.nodes.size())).endLine();
    for (const auto& p : net.nodes) {
        out.writeSingle(p.X).endLine();
        out.writeSingle(p.Y).endLine();
    }
    out.writeLong(static_cast<int32_t>(net.elements.size())).endLine();
    for (const auto& e : net.elements) {
        const int type = static_cast<int>(e.Type);
        if (type != 3 && type != 4)
            throw plat::VbError(plat::kErrInvalidCall, "عنصر عدد أركانه ليس 3 ولا 4", path);
        out.writeLong(type).endLine();
        // Only the slots in use are written, node before side, in the order readFeNet takes them.
        // A triangle's fourth slot is not saved.
        for (int c = 1; c <= type; ++c) {
            out.writeLong(e.Node[c]).endLine();
            out.writeLong(e.Side[c]).endLine();
        }
    }
    out.commit();
}

namespace {

// Takes eight values, the figure given to inputCount for border and opening segments; a change
// here must be made there and in writeSegment too. Centre and direction are read for straight
// segments as well, otherwise the next segment would start at the wrong value.
void readSegment(plat::TextFileReader& in, MeshSegment& s) {
    s.ArcType = in.inputBoolean();
    s.Pt1.X = in.inputSingle();
    s.Pt1.Y = in.inputSingle();
    s.Pt2.X = in.inputSingle();
    s.Pt2.Y = in.inputSingle();
    s.Center.X = in.inputSingle();
    s.Center.Y = in.inputSingle();
    s.ReverseDirection = in.inputBoolean();
}

void writeSegment(plat::TextFileWriter& out, const MeshSegment& s) {
    out.writeBoolean(s.ArcType).endLine();
    out.writeSingle(s.Pt1.X).writeSingle(s.Pt1.Y).endLine();
    out.writeSingle(s.Pt2.X).writeSingle(s.Pt2.Y).endLine();
    out.writeSingle(s.Center.X).writeSingle(s.Center.Y).endLine();
    out.writeBoolean(s.ReverseDirection).endLine();
}

void defaultAxis(std::vector<float>& lines) {
    if (lines.size() > 1) return;
    lines.assign(11, 0.0f);
    for (int i = 1; i <= 10; ++i) lines[i] = lines[i - 1] + 1.0f;
}

}  // namespace

void applyDefaultRaster(MeshInputData& mesh) {
    defaultAxis(mesh.xElement);
    defaultAxis(mesh.yElement);
}

// Tests coordinates first and closure last, so the extents from which checkClosedChain derives its
// tolerance are finite. The raster lines are not examined.
void checkMeshInput(const std::string& path, const MeshInputData& mesh) {
    if (mesh.openingSegmentBound < 0) refuseNet(path, "الحد الأعلى لقطع الفتحات سالب");
    // Coordinates the generator can place: finite and within any slab's reach.
    auto placeable = [](const SinglePoint& p) {
        return finite(p) && std::fabs(p.X) <= kMaxCoordinate && std::fabs(p.Y) <= kMaxCoordinate;
    };
    auto segmentPlaceable = [&](const MeshSegment& s) {
        // The centre matters for an arc only; a straight segment may carry any value there.
        return placeable(s.Pt1) && placeable(s.Pt2) && (!s.ArcType || placeable(s.Center));
    };
    for (const auto& s : mesh.border)
        if (!segmentPlaceable(s)) refuseNet(path, "نقطة من حدود البلاطة خارج حدود أي بلاطة");
    for (const auto& o : mesh.openings)
        for (const auto& s : o)
            if (!segmentPlaceable(s)) refuseNet(path, "نقطة من حدود فتحة خارج حدود أي بلاطة");
    for (const auto& p : mesh.points)
        if (!placeable(p)) refuseNet(path, "شرط حدي عند نقطة خارج حدود أي بلاطة");
    for (const auto& l : mesh.lines)
        if (!placeable(l.start) || !placeable(l.end)) refuseNet(path, "شرط حدي على خط خارج حدود أي بلاطة");
    checkClosedChain(path, mesh.border, "حدود البلاطة");
    for (size_t i = 0; i < mesh.openings.size(); ++i)
        checkClosedChain(path, mesh.openings[i], "حدود الفتحة رقم " + std::to_string(i + 1));
}

// The sections follow one another without markers, so each count must be read exactly where it
// stands. Faults found while parsing and those found by checkMeshInput both end in an error, and
// nothing is returned.
MeshInputData readMeshInput(const std::string& path) {
    MeshInputData mesh;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        mesh.border.resize(inputCount(in, 8, size, "عدد قطع حدود البلاطة"));
        for (auto& s : mesh.border) readSegment(in, s);
        // An opening takes at least one number, its own segment count. The upper bound for
        // segments stands between the number of openings and the first of them.
        const int32_t nOpening = inputCount(in, 1, size, "عدد الفتحات");
        mesh.openingSegmentBound = in.inputLong();
        if (mesh.openingSegmentBound < 0) throwDamaged(path, "الحد الأعلى لقطع الفتحات سالب");
        mesh.openings.resize(nOpening);
        for (auto& opening : mesh.openings) {
            const int32_t n = inputCount(in, 8, size, "عدد قطع حدود الفتحة");
            // The bound applies to each opening by itself, not to their sum.
            if (n > mesh.openingSegmentBound) throwDamaged(path, "عدد قطع حدود الفتحة أكبر من حده الأعلى");
            opening.resize(n);
            for (auto& s : opening) readSegment(in, s);
        }
        // Both counts stand before the first point, so the number of lines has to be read before
        // the points are.
        const int32_t nPoint = inputCount(in, 2, size, "عدد الشروط الحدية عند النقاط");
        const int32_t nLine = inputCount(in, 4, size, "عدد الشروط الحدية على الخطوط");
        mesh.points.resize(nPoint);
        for (auto& p : mesh.points) {
            p.X = in.inputSingle();
            p.Y = in.inputSingle();
        }
        mesh.lines.resize(nLine);
        for (auto& l : mesh.lines) {
            l.start.X = in.inputSingle();
            l.start.Y = in.inputSingle();
            l.end.X = in.inputSingle();
            l.end.Y = in.inputSingle();
        }
        mesh.meshGenerationType = in.inputLong();
        mesh.minAngle = in.inputSingle();
        mesh.circumRadius = in.inputSingle();
        mesh.minCircumRadius = in.inputSingle();
        const int32_t nx = inputCount(in, 1, size, "عدد حقول الشبكة");
        const int32_t ny = inputCount(in, 1, size, "عدد حقول الشبكة");
        // The file counts fields, and n fields have n + 1 lines. A count of 0 still has one line
        // to read, and applyDefaultRaster then replaces that axis.
        mesh.xElement.resize(static_cast<size_t>(nx) + 1);
        for (auto& v : mesh.xElement) v = in.inputSingle();
        mesh.yElement.resize(static_cast<size_t>(ny) + 1);
        for (auto& v : mesh.yElement) v = in.inputSingle();
        checkMeshInput(path, mesh);
        applyDefaultRaster(mesh);
    });
    return mesh;
}

void writeMeshInput(const std::string& path, const MeshInputData& input) {
    // Works on a copy, because the default raster and the raised bound belong in the file and must
    // not alter the caller's data.
    MeshInputData mesh = input;
    applyDefaultRaster(mesh);
    // The bound is raised to the largest opening, since readMeshInput refuses an opening above it:
    // a bound of 4 with an opening of 6 segments is written as 6. A larger bound is kept and a
    // negative one becomes 0.
    int32_t bound = std::max<int32_t>(mesh.openingSegmentBound, 0);
    for (const auto& o : mesh.openings) bound = std::max<int32_t>(bound, static_cast<int32_t>(o.size()));
    mesh.openingSegmentBound = bound;
    checkMeshInput(path, mesh);

    plat::TextFileWriter out(path);
    out.writeLong(static_cast<int32_t>(mesh.border.size())).endLine();
    for (const auto& s : mesh.border) writeSegment(out, s);
    out.writeLong(static_cast<int32_t>(mesh.openings.size())).writeLong(bound).endLine();
    for (const auto& o : mesh.openings) {
        out.writeLong(static_cast<int32_t>(o.size())).endLine();
        for (const auto& s : o) writeSegment(out, s);
    }
    out.writeLong(static_cast<int32_t>(mesh.points.size()))
        .writeLong(static_cast<int32_t>(mesh.lines.size()))
        .endLine();
    for (const auto& p : mesh.points) out.writeSingle(p.X).writeSingle(p.Y).endLine();
    for (const auto& l : mesh.lines) {
        out.writeSingle(l.start.X).writeSingle(l.start.Y).endLine();
        out.writeSingle(l.end.X).writeSingle(l.end.Y).endLine();
    }
    out.writeLong(mesh.meshGenerationType).endLine();
    out.writeSingle(mesh.minAngle).writeSingle(mesh.circumRadius).writeSingle(mesh.minCircumRadius).endLine();
    // Turns lines back into fields. The default raster has ensured at least two lines on each
    // axis, so the counts written are never below 1.
    out.writeLong(static_cast<int32_t>(mesh.xElement.size()) - 1)
        .writeLong(static_cast<int32_t>(mesh.yElement.size()) - 1)
        .endLine();
    for (float v : mesh.xElement) out.writeSingle(v).endLine();
    for (float v : mesh.yElement) out.writeSingle(v).endLine();
    out.commit();
}

}  // namespace kalfiles
