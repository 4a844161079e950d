// Incremental Delaunay triangulation of the work net: insertion in the
// Bowyer-Watson manner with exact orientation and in-circle tests, slot reuse
// through the element stack, edge recovery by flips.
//
// The cavity of a node is the connected set of triangles around the
// triangle(s) holding the node whose circumcircle holds the node or passes it
// by less than the cavity tolerance (0.001 on squared lengths, scaled down
// with the triangle below a circumradius of 1),
// shrunk until every side of its boundary is seen from the node (no
// overlapping triangles, no node swallowed). The fast search (walk from a
// located start, neighbour search) and the literal one (a scan of every
// triangle) build the same set, and both replace it in increasing element
// number, so they give the same net.
#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <array>

#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"
#include "mesh/core/predicates.h"
#include "platform/core/vb_error.h"

namespace vmesh::BasDelaunay {

namespace {

constexpr float kSameNode = 0.001f;
constexpr double kCavityTolerance = 0.001;
constexpr double kRelativeTolerance = 1e-6;  // of the squared circumradius

// The coincidence tolerance of nodes: 0.001, and a hundredth of the element
// size below an element size of 0.1.
// A thousandth of the border's extent when one is set, so that a small slab
// keeps its corners apart.
float borderExtent = 0.0f;

float sameNodeTolerance() {
    const float r = MeshWork().CircumRadius;
    float tol = r > 0.0f ? std::min(kSameNode, 0.01f * r) : kSameNode;
    if (borderExtent > 0.0f) tol = std::min(tol, 0.001f * borderExtent);
    return tol;
}

// Nodes 5.. by cells of thirty times the coincidence tolerance (open addressing
// on a 32-bit tag of the cell; a tag shared by two cells only costs a look at
// the coordinates, which decide).
class NodeHash {
public:
    void clear() {
        slots_.assign(1024, Slot{});
        used_ = 0;
        hashed_ = 4;
        tol_ = sameNodeTolerance();
        perCell_ = 1.0 / (30.0 * tol_);
    }
    int32_t hashed() const { return hashed_; }
    void rebuild(const MeshWorkArrays& w) {
        clear();
        for (int32_t n = 5; n <= w.Nk; ++n) add(n, w.XGriD[n], w.YGriD[n], static_cast<size_t>(w.Nk));
    }
    // `room`: the nodes that the node arrays hold room for; the table takes
    // them at once instead of growing step by step (up to 64 times its nodes
    // and 64k more: the room may be left from a larger net)
    void add(int32_t n, float x, float y, size_t room = 0) {
        if ((used_ + 1) * 2 > slots_.size()) grow(std::min(room, 64 * (used_ + 1024)));
        put(tag(cell(x), cell(y)), n);
        hashed_ = n;
    }
    void removeLast(int32_t n, float x, float y) {
        const uint32_t t = tag(cell(x), cell(y));
        for (size_t i = t & mask();; i = (i + 1) & mask()) {
            if (slots_[i].node == kEmpty) break;
            if (slots_[i].tag == t && slots_[i].node == n) {
                slots_[i].node = kGone;
                break;
            }
        }
        hashed_ = n - 1;
    }
    // The lowest node within the tolerance of (x, y) in x and in y, else 0.
    int32_t find(const MeshWorkArrays& w, float x, float y) const {
        const double reach = 1.1 * tol_;
        const int64_t i0 = cell(x - reach), i1 = cell(x + reach);
        const int64_t j0 = cell(y - reach), j1 = cell(y + reach);
        int32_t best = 0;
        for (int64_t i = i0; i <= i1; ++i) {
            for (int64_t j = j0; j <= j1; ++j) {
                const uint32_t t = tag(i, j);
                for (size_t s = t & mask();; s = (s + 1) & mask()) {
                    const Slot& e = slots_[s];
                    if (e.node == kEmpty) break;
                    if (e.node == kGone || e.tag != t) continue;
                    const int32_t n = e.node;
                    if (std::fabs(w.XGriD[n] - x) < tol_ && std::fabs(w.YGriD[n] - y) < tol_ &&
                        (best == 0 || n < best))
                        best = n;
                }
            }
        }
        return best;
    }

private:
    static constexpr int32_t kEmpty = 0, kGone = -1;
    struct Slot {
        int32_t node = kEmpty;
        uint32_t tag = 0;
    };
    // floor(v * perCell_) as an integer, without a library call
    int64_t cell(double v) const {
        const double t = v * perCell_;
        const int64_t i = static_cast<int64_t>(t);
        return t < static_cast<double>(i) && i != INT64_MIN ? i - 1 : i;
    }
    static uint32_t tag(int64_t i, int64_t j) {
        const uint64_t k = (static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(j);
        return static_cast<uint32_t>((k * 0xBF58476D1CE4E5B9ull) >> 32);
    }
    size_t mask() const { return slots_.size() - 1; }
    void put(uint32_t t, int32_t n) {
        size_t i = t & mask();
        while (slots_[i].node != kEmpty) i = (i + 1) & mask();
        slots_[i] = Slot{n, t};
        ++used_;
    }
    void grow(size_t room) {
        size_t size = slots_.size() * 2;
        while (size < room * 2 && size < (size_t{1} << 31)) size *= 2;
        std::vector<Slot> live;
        live.reserve(used_);
        for (const Slot& s : slots_)
            if (s.node > 0) live.push_back(s);
        slots_.assign(size, Slot{});  // in the storage of an earlier run when it has the room
        used_ = 0;
        for (const Slot& s : live) put(s.tag, s.node);
    }
    std::vector<Slot> slots_ = std::vector<Slot>(1024);
    size_t used_ = 0;
    int32_t hashed_ = 4;
    float tol_ = kSameNode;
    double perCell_ = 1.0 / 0.03;
};

// Start triangles for the walk: the last triangle made in each cell.
struct Locator {
    static constexpr int kCoarse = 8;  // fine cells per coarse cell and direction
    int G = 0, Gc = 0;
    double x0 = 0, y0 = 0, sx = 1, sy = 1;
    std::vector<int32_t> hint, coarse;  // the last triangle made in each fine and coarse cell
    int32_t last = 1;
    struct Cell {
        int i, j;
    };
    void note(Cell c, int32_t t) {
        hint[static_cast<size_t>(c.j) * G + c.i] = t;
        coarse[static_cast<size_t>(c.j / kCoarse) * Gc + c.i / kCoarse] = t;
    }
    // the fine cell only (the coarse cells, a fallback, follow the inserted nodes)
    void noteFine(Cell c, int32_t t) { hint[static_cast<size_t>(c.j) * G + c.i] = t; }
    // a start near the cell: a fine cell within two, else a coarse cell within one
    int32_t near(Cell c) const {
        const int ci = c.i, cj = c.j;
        int32_t h = hint[static_cast<size_t>(cj) * G + ci];
        for (int r = 1; r <= 2 && h == 0; ++r)
            for (int j = std::max(0, cj - r); j <= std::min(G - 1, cj + r) && h == 0; ++j)
                for (int i = std::max(0, ci - r); i <= std::min(G - 1, ci + r) && h == 0; ++i) h = hint[j * G + i];
        const int ki = ci / kCoarse, kj = cj / kCoarse;
        for (int r = 0; r <= 1 && h == 0; ++r)
            for (int j = std::max(0, kj - r); j <= std::min(Gc - 1, kj + r) && h == 0; ++j)
                for (int i = std::max(0, ki - r); i <= std::min(Gc - 1, ki + r) && h == 0; ++i) h = coarse[j * Gc + i];
        return h;
    }
    const int32_t* hintOf(Cell c) const { return &hint[static_cast<size_t>(c.j) * G + c.i]; }
    Cell cellOf(double x, double y) const {
        const double top = G - 1, u = (x - x0) * sx, v = (y - y0) * sy;  // NaN goes to cell 0
        return {static_cast<int>(u > 0 ? std::min(u, top) : 0.0), static_cast<int>(v > 0 ? std::min(v, top) : 0.0)};
    }
};

// The kernel's own compact copy of the triangles (corners, neighbours and
// circle in one record) and of the node coordinates, for the hot loops; the
// work arrays are written alongside.
struct Tri {
    int32_t v[3];
    int32_t nb[3];
    float cx, cy, r2;
    uint32_t mark;  // stamp of the search that took it
};

// A record may straddle two cache lines: fetch both.
inline void prefetchTri(const std::vector<Tri>& tri, int32_t t) {
    const char* r = reinterpret_cast<const char*>(tri.data() + t);
    __builtin_prefetch(r);
    __builtin_prefetch(r + sizeof(Tri) - 1);
}

// The first and second nodes of up to eight fan rows, for the search of the
// last row starting or ending at a node (-1: none).
struct RowNodes {
    static constexpr size_t kRows = 8;
    alignas(16) int32_t first[kRows], second[kRows];
    template <typename Row>
    void fill(const std::vector<Row>& rows) {
        for (size_t j = 0; j < kRows; ++j) {
            first[j] = j < rows.size() ? rows[j].a : -1;  // nodes are 1 and up
            second[j] = j < rows.size() ? rows[j].b : -1;
        }
    }
    int lastFirst(int32_t v) const { return last(first, v); }
    int lastSecond(int32_t v) const { return last(second, v); }

private:
    static int last(const int32_t* list, int32_t v) {
#if defined(__SSE2__)
        const __m128i key = _mm_set1_epi32(v);
        const __m128i lo = _mm_cmpeq_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(list)), key);
        const __m128i hi = _mm_cmpeq_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(list + 4)), key);
        const unsigned bits = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(lo))) |
                              static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(hi))) << 4;
        return bits ? 31 - __builtin_clz(bits) : -1;
#else
        for (int j = static_cast<int>(kRows) - 1; j >= 0; --j)
            if (list[j] == v) return j;
        return -1;
#endif
    }
};

struct Kernel {
    NodeHash nodes;
    float sameNode = kSameNode;  // coincidence tolerance of this run
    bool active = false;
    std::vector<Tri> tri;
    std::vector<std::array<float, 2>> pt;  // the node coordinates (single, as stored), compact
    Locator locator;
    // stamps instead of cleared marks
    std::vector<uint32_t> vertMark;
    bool outsideMarked = false;  // some triangle carries a negative Type
    bool sidesStale = false;     // the work table of side neighbours lags behind
    bool deferWork = false;      // a run of insertions: the work elements and circles follow at its end
    bool fanMade = false;        // a node went in during that run
    uint32_t stamp = 0;
    std::vector<int32_t> seeds, cavity, queue, next, bad;
    struct Row {
        int32_t a, b, outer, slot;
    };
    std::vector<Row> rows;
    uint32_t newStamp() {
        if (++stamp == 0) {
            for (Tri& t : tri) t.mark = 0;
            std::fill(vertMark.begin(), vertMark.end(), 0u);
            stamp = 1;
        }
        return stamp;
    }
    // two consecutive stamps s and s + 1; the first is returned
    uint32_t newStampPair() {
        if (stamp >= UINT32_MAX - 2) {
            for (Tri& t : tri) t.mark = 0;
            std::fill(vertMark.begin(), vertMark.end(), 0u);
            stamp = 0;
        }
        stamp += 2;
        return stamp - 1;
    }
    void fit(const MeshWorkArrays& w) {
        if (vertMark.size() < static_cast<size_t>(w.Nk) + 1) vertMark.resize(static_cast<size_t>(w.Nk) * 2 + 16, 0u);
    }
};

Kernel& kernel() {
    static Kernel k;
    return k;
}

inline double orientNodes(const MeshWorkArrays& w, int32_t a, int32_t b, double x, double y) {
    return predicates::orient2d(w.XGriD[a], w.YGriD[a], w.XGriD[b], w.YGriD[b], x, y);
}

inline int32_t cornerOf(const FElementType& e, int s) { return e.Node[s % 3 + 1]; }  // corner s+1 (0-based s)

inline double orientPt(const Kernel& k, int32_t a, int32_t b, double x, double y) {
    const auto& A = k.pt[static_cast<size_t>(a)];
    const auto& B = k.pt[static_cast<size_t>(b)];
    return predicates::orient2d(A[0], A[1], B[0], B[1], x, y);
}

// The kernel copy of triangle t from the work arrays.
void copyTri(const MeshWorkArrays& w, Kernel& k, int32_t t) {
    if (k.tri.size() < static_cast<size_t>(t) + 1) k.tri.resize(static_cast<size_t>(t) + 1);
    Tri& r = k.tri[static_cast<size_t>(t)];
    for (int c = 0; c < 3; ++c) r.v[c] = w.FElement[t].Node[c + 1], r.nb[c] = w.SideNeighbours[t][c];
    const auto& c = w.Circumcircles[t];
    r.cx = c[0], r.cy = c[1], r.r2 = c[2];
}

void syncPoints(const MeshWorkArrays& w, Kernel& k) {
    if (k.pt.size() != static_cast<size_t>(w.Nk) + 1) {
        k.pt.resize(static_cast<size_t>(w.Nk) + 1);
        for (int32_t n = 0; n <= w.Nk; ++n) k.pt[n] = {w.XGriD[n], w.YGriD[n]};
        return;
    }
    for (int32_t n = 1; n <= 4 && n <= w.Nk; ++n) k.pt[n] = {w.XGriD[n], w.YGriD[n]};
}

bool containsPoint(const Kernel& k, int32_t t, double x, double y) {
    const Tri& e = k.tri[static_cast<size_t>(t)];
    return orientPt(k, e.v[0], e.v[1], x, y) >= 0 && orientPt(k, e.v[1], e.v[2], x, y) >= 0 &&
           orientPt(k, e.v[2], e.v[0], x, y) >= 0;
}

// The cavity test: inside or on the circumcircle (exact), or beyond it by no
// more than the tolerance, which shrinks with the triangle so that it never
// reaches across the net's own element size.
inline bool inCircle(const Kernel& k, int32_t t, double x, double y) {
    const Tri& c = k.tri[static_cast<size_t>(t)];
    const double dx = x - c.cx, dy = y - c.cy;
    const double r2 = c.r2;
    if (r2 == 0.0) {  // degenerate: near its centroid only
        const double tol = std::min<double>(kCavityTolerance, static_cast<double>(k.sameNode) * k.sameNode);
        return dx * dx + dy * dy <= tol;
    }
    const double tol = std::min(kCavityTolerance, kRelativeTolerance * r2);
    const double power = dx * dx + dy * dy - r2;
    if (power <= tol) return true;
    // beyond what the single-precision circle can be off by: surely outside;
    // (r2 + 1) / 2 bounds the root from above, so the cheap test never says
    // "outside" where the one with the root would not
    const double reach = std::fabs(c.cx) + std::fabs(c.cy);
    if (power > tol + 1e-6 * (r2 + (r2 + 1.0) * 0.5 * reach)) return false;
    const double margin = 1e-6 * (r2 + std::sqrt(r2) * reach);
    if (power > tol + margin) return false;
    const auto& A = k.pt[static_cast<size_t>(c.v[0])];
    const auto& B = k.pt[static_cast<size_t>(c.v[1])];
    const auto& C = k.pt[static_cast<size_t>(c.v[2])];
    return predicates::incircle(A[0], A[1], B[0], B[1], C[0], C[1], x, y) >= 0.0;
}

int32_t locateByScan(const MeshWorkArrays& w, const Kernel& k, double x, double y) {
    for (int32_t t = 1; t <= w.NE; ++t)
        if (containsPoint(k, t, x, y)) return t;
    return 0;
}

// The triangle holding (x, y), walking from `start` (0: a start near the
// point); `strict`: the point lies inside it, off its sides.
int32_t locateByWalk(const MeshWorkArrays& w, const Kernel& k, double x, double y, int32_t start, bool& strict) {
    strict = false;
    int32_t t = k.locator.last;
    const Locator& L = k.locator;
    if (start > 0) t = start;
    else if (L.G > 0) {
        const int32_t h = L.near(L.cellOf(x, y));
        if (h > 0) t = h;
    }
    if (t < 1 || t > w.NE) t = 1;
    int32_t prev = 0;
    unsigned rot = 0;
    const int64_t limit = int64_t{w.NE} * 2 + 64;
    for (int64_t steps = 0; steps < limit; ++steps) {
        const Tri& e = k.tri[static_cast<size_t>(t)];
        for (int q = 0; q < 3; ++q) prefetchTri(k.tri, e.nb[q]);
        int32_t next = -1;
        bool onSide = false;
        const unsigned r = rot++ % 3;
        for (unsigned q = 0; q < 3; ++q) {
            const unsigned s = r + q >= 3 ? r + q - 3 : r + q;
            const int32_t n = e.nb[s];
            if (n == prev && prev != 0) continue;  // crossed from there
            const double o = orientPt(k, e.v[s], e.v[s == 2 ? 0 : s + 1], x, y);
            if (o < 0) {
                next = n;
                break;
            }
            onSide = onSide || o == 0;
        }
        if (next < 0) {
            // the side crossed last as well (a net of clockwise triangles may leave the point off it)
            for (int q = 0; q < 3 && prev != 0; ++q) {
                if (e.nb[q] != prev) continue;
                const double o = orientPt(k, e.v[q], e.v[q == 2 ? 0 : q + 1], x, y);
                if (o < 0) return locateByScan(w, k, x, y);
                onSide = onSide || o == 0;
            }
            strict = !onSide;
            return t;
        }
        if (next == 0) return 0;  // outside the triangulation
        prev = t;
        t = next;
    }
    return locateByScan(w, k, x, y);
}

void refuseNode(MeshWorkArrays& w, int32_t p) {
    ElementStack(-1);
    if (p != w.Nk) return;  // not the last node: it stays without element
    Kernel& k = kernel();
    if (k.nodes.hashed() == p) k.nodes.removeLast(p, w.XGriD[p], w.YGriD[p]);
    if (k.pt.size() == static_cast<size_t>(p) + 1) k.pt.pop_back();
    --w.Nk;
    w.XGriD.resize(static_cast<size_t>(w.Nk) + 1);
    w.YGriD.resize(static_cast<size_t>(w.Nk) + 1);
}

// Shrinks the cavity (marked with `mark`) until p sees every boundary side and
// no node lies inside it. False: no valid cavity (p is refused).
bool shrinkCavity(double x, double y, uint32_t& mark) {
    Kernel& k = kernel();
    for (int round = 0; round < 64; ++round) {
        // the connected part around the seeds
        const uint32_t comp = k.newStamp();
        k.next.clear();
        for (int32_t s : k.seeds) {
            k.tri[s].mark = comp;
            k.next.push_back(s);
        }
        for (size_t i = 0; i < k.next.size(); ++i) {
            const int32_t t = k.next[i];
            for (int s = 0; s < 3; ++s) {
                const int32_t n = k.tri[t].nb[s];
                if (n > 0 && k.tri[n].mark == mark) {
                    k.tri[n].mark = comp;
                    k.next.push_back(n);
                }
            }
        }
        mark = comp;
        k.cavity.swap(k.next);
        // boundary sides seen from p
        k.bad.clear();
        auto isSeed = [&](int32_t t) { return std::find(k.seeds.begin(), k.seeds.end(), t) != k.seeds.end(); };
        size_t boundary = 0;
        for (int32_t t : k.cavity) {
            const Tri& e = k.tri[t];
            for (int s = 0; s < 3; ++s) {
                const int32_t n = e.nb[s];
                if (n > 0 && k.tri[n].mark == mark) continue;
                ++boundary;
                if (orientPt(k, e.v[s], e.v[s == 2 ? 0 : s + 1], x, y) <= 0) {
                    if (isSeed(t)) return false;
                    k.bad.push_back(t);
                }
            }
        }
        // a disk of T triangles without inner node has T + 2 boundary sides
        if (k.bad.empty() && boundary == k.cavity.size() + 2) return true;
        const uint32_t vb = k.newStamp();
        for (int32_t t : k.cavity) k.tri[t].mark = mark = vb;  // keep membership under the new stamp
        for (int32_t t : k.cavity) {
            const Tri& e = k.tri[t];
            for (int s = 0; s < 3; ++s) {
                const int32_t n = e.nb[s];
                if (n > 0 && k.tri[n].mark == mark) continue;
                k.vertMark[e.v[s]] = vb;
                k.vertMark[e.v[s == 2 ? 0 : s + 1]] = vb;
            }
        }
        for (int32_t t : k.cavity) {
            const Tri& e = k.tri[t];
            for (int c = 0; c < 3; ++c) {
                const int32_t v = e.v[c];
                if (k.vertMark[v] == vb) continue;
                bool any = false;
                for (int32_t u : k.cavity) {
                    const Tri& f = k.tri[u];
                    if ((f.v[0] == v || f.v[1] == v || f.v[2] == v) && !isSeed(u)) {
                        k.bad.push_back(u);
                        any = true;
                    }
                }
                if (!any) return false;
                k.vertMark[v] = vb;
            }
        }
        if (k.bad.empty()) return true;
        for (int32_t t : k.bad) k.tri[t].mark = 0;
    }
    return false;
}

// Increasing order; cavities are mostly a handful of triangles.
void sortSmall(std::vector<int32_t>& v) {
    if (v.size() <= 8) {
        // by rank: the numbers are distinct, so each one's place is the count of smaller ones
        int32_t in[8];
        for (size_t i = 0; i < 8; ++i) in[i] = i < v.size() ? v[i] : INT32_MAX;
        for (size_t i = 0; i < v.size(); ++i) {
            size_t r = 0;
            for (size_t j = 0; j < 8; ++j) r += in[j] < in[i];
            v[r] = in[i];
        }
        return;
    }
    if (v.size() > 24) {
        std::sort(v.begin(), v.end());
        return;
    }
    for (size_t i = 1; i < v.size(); ++i) {
        const int32_t t = v[i];
        size_t j = i;
        for (; j > 0 && v[j - 1] > t; --j) v[j] = v[j - 1];
        v[j] = t;
    }
}

// The boundary sides of the cavity (marked with `mark`, listed in
// k.cavity) as rows of the fan, in the order of the list and of the sides.
// True when p sees every one and they are T + 2: a disk without inner node.
// p is known to see the sides of triangle `around` (0: none).
bool boundaryRows(Kernel& k, double x, double y, uint32_t mark, int32_t around) {
    // every side is written, and the count moves past the boundary ones only
    if (k.rows.size() < 3 * k.cavity.size()) k.rows.resize(3 * k.cavity.size() + 16);
    Kernel::Row* rows = k.rows.data();
    const Tri* tri = k.tri.data();
    size_t m = 0;
    for (int32_t t : k.cavity) {
        const Tri& e = tri[t];
        for (int s = 0; s < 3; ++s) {
            const int32_t n = e.nb[s];
            const bool inner = n > 0 && tri[n > 0 ? n : 0].mark == mark;
            rows[m] = {e.v[s], e.v[s == 2 ? 0 : s + 1], n, t};  // slot: the cavity triangle, for now
            m += !inner;
        }
    }
    k.rows.resize(m);
    if (m != k.cavity.size() + 2) return false;
    for (size_t i = 0; i < m; ++i)
        if (rows[i].slot != around && !(orientPt(k, rows[i].a, rows[i].b, x, y) > 0)) return false;
    return true;
}

}  // namespace

void InitTriangulation() {
    MeshWorkArrays& w = MeshWork();
    w.BoundaryEdgeCount = 0;
    w.BoundaryEdges.assign(1, NodePair{0, 0});
    w.Nk = 4;
    w.NE = 2;
    w.Circumcircles.assign(3, {0.0f, 0.0f, 0.0f});
    w.FElement.assign(3, FElementType{});
    w.XGriD.assign(5, 0.0f);
    w.YGriD.assign(5, 0.0f);
    for (int e = 1; e <= 2; ++e) w.FElement[e].Type = static_cast<ElementType>(0);
    w.FElement[1].Node[1] = 1, w.FElement[1].Node[2] = 2, w.FElement[1].Node[3] = 3;
    w.FElement[2].Node[1] = 1, w.FElement[2].Node[2] = 3, w.FElement[2].Node[3] = 4;
    w.XGriD[2] = 10, w.XGriD[3] = 10, w.YGriD[3] = 10, w.YGriD[4] = 10;
    w.SideNeighbours.assign(3, {0, 0, 0});
    w.SideNeighbours[1] = {0, 0, 2};
    w.SideNeighbours[2] = {1, 0, 0};
    w.FixedNodeCount = 0;
    w.FixedNodes.assign(1, 0);
    w.LineEdgeCount = 0;
    w.LineEdges.assign(1, NodePair{0, 0});
    ElementStack(-1);
    Kernel& k = kernel();
    k.nodes.clear();
    k.sameNode = sameNodeTolerance();
    k.locator = Locator{};
    k.active = true;
    k.outsideMarked = false;
    k.sidesStale = false;
    k.deferWork = false;
    k.tri.assign(3, Tri{});
    copyTri(w, k, 1);
    copyTri(w, k, 2);
    k.pt.clear();
}

void NoteOutsideMarks() { kernel().outsideMarked = true; }

void SetBorderExtent(float extent) { borderExtent = extent > 0.0f && std::isfinite(extent) ? extent : 0.0f; }

void EndTriangulation() {
    Kernel& k = kernel();
    k.active = false;
    k.sidesStale = false;
    k.deferWork = false;
    std::vector<Tri>().swap(k.tri);
    std::vector<std::array<float, 2>>().swap(k.pt);
}

int32_t FindOrAddNode(float X, float Y, bool SkipCorners) {
    MeshWorkArrays& w = MeshWork();
    int32_t found = 0;
    if (!SkipCorners) {
        const float tol = kernel().sameNode;
        for (int32_t n = 1; n <= w.Nk && !found; ++n)
            if (std::fabs(w.XGriD[n] - X) < tol && std::fabs(w.YGriD[n] - Y) < tol) found = n;
    } else {
        Kernel& k = kernel();
        if (k.nodes.hashed() != w.Nk) k.nodes.rebuild(w);
        found = k.nodes.find(w, X, Y);
    }
    if (found) {
        const int32_t pending = w.Nk + 1;
        for (int32_t i = 1; i <= w.BoundaryEdgeCount; ++i)
            for (int32_t& n : w.BoundaryEdges[i])
                if (n == pending) n = found;
        for (int32_t i = 1; i <= w.LineEdgeCount; ++i)
            for (int32_t& n : w.LineEdges[i])
                if (n == pending) n = found;
        return found;
    }
    if (w.Nk == INT32_MAX) throw plat::VbError(plat::kErrOverflow, "عدد العقد أكبر من الحد الأقصى");
    ++w.Nk;
    w.XGriD.push_back(X);
    w.YGriD.push_back(Y);
    Kernel& k = kernel();
    if (SkipCorners) k.nodes.add(w.Nk, X, Y, w.XGriD.capacity());
    if (k.active && k.pt.size() == static_cast<size_t>(w.Nk)) k.pt.push_back({X, Y});
    return w.Nk;
}

namespace {

// Centre and squared radius of a triangle's circumcircle (as stored); the
// centroid and 0 for a degenerate one.
inline std::array<float, 3> circleOf(double x1, double y1, double x2, double y2, double x3, double y3, float tol) {
    const float D = static_cast<float>(x1 * y2 - x1 * y3 - x2 * y1 + y1 * x3 - y2 * x3 + x2 * y3);
    auto near = [tol](double a, double b, double c, double d) {
        return std::fabs(static_cast<float>(a - c)) < tol && std::fabs(static_cast<float>(b - d)) < tol;
    };
    if (D == 0.0f || near(x1, y1, x2, y2) || near(x1, y1, x3, y3) || near(x3, y3, x2, y2))
        return {static_cast<float>((x1 + x2 + x3) / 3), static_cast<float>((y1 + y2 + y3) / 3), 0.0f};
    const double s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2, s3 = x3 * x3 + y3 * y3;
    const double cx = (s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / (2.0 * D);
    const double cy = (s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / (2.0 * D);
    const double r2 = ((cx - x1) * (cx - x1) + (cy - y1) * (cy - y1) + (cx - x2) * (cx - x2) +
                       (cy - y2) * (cy - y2) + (cx - x3) * (cx - x3) + (cy - y3) * (cy - y3)) / 3.0;
    return {static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r2)};
}

#if defined(__SSE2__)
// The circles of two triangles (x1, y1) (x2[i], y2[i]) (x3[i], y3[i]) at once,
// by the operations of circleOf in its order, so with the same bits.
void circlePair(double x1, double y1, std::array<float, 2> x2, std::array<float, 2> y2, std::array<float, 2> x3,
                std::array<float, 2> y3, float tol, std::array<float, 3> out[2]) {
    const __m128d X1 = _mm_set1_pd(x1), Y1 = _mm_set1_pd(y1);
    const __m128d X2 = _mm_set_pd(x2[1], x2[0]), Y2 = _mm_set_pd(y2[1], y2[0]);
    const __m128d X3 = _mm_set_pd(x3[1], x3[0]), Y3 = _mm_set_pd(y3[1], y3[0]);
    __m128d d = _mm_sub_pd(_mm_mul_pd(X1, Y2), _mm_mul_pd(X1, Y3));
    d = _mm_sub_pd(d, _mm_mul_pd(X2, Y1));
    d = _mm_add_pd(d, _mm_mul_pd(Y1, X3));
    d = _mm_sub_pd(d, _mm_mul_pd(Y2, X3));
    d = _mm_add_pd(d, _mm_mul_pd(X2, Y3));
    const __m128 Df = _mm_cvtpd_ps(d);
    // degenerate: D zero (as single) or two corners within the tolerance
    const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)), T = _mm_set1_ps(tol);
    auto near = [&](__m128d a, __m128d b, __m128d c, __m128d e) {
        const __m128 u = _mm_and_ps(_mm_cvtpd_ps(_mm_sub_pd(a, c)), signless);
        const __m128 v = _mm_and_ps(_mm_cvtpd_ps(_mm_sub_pd(b, e)), signless);
        return _mm_and_ps(_mm_cmplt_ps(u, T), _mm_cmplt_ps(v, T));
    };
    const __m128 bad = _mm_or_ps(_mm_or_ps(_mm_cmpeq_ps(Df, _mm_setzero_ps()), near(X1, Y1, X2, Y2)),
                                 _mm_or_ps(near(X1, Y1, X3, Y3), near(X3, Y3, X2, Y2)));
    const int degenerate = _mm_movemask_ps(bad) & 3;
    const __m128d twoD = _mm_mul_pd(_mm_set1_pd(2.0), _mm_cvtps_pd(Df));
    const __m128d S1 = _mm_add_pd(_mm_mul_pd(X1, X1), _mm_mul_pd(Y1, Y1));
    const __m128d S2 = _mm_add_pd(_mm_mul_pd(X2, X2), _mm_mul_pd(Y2, Y2));
    const __m128d S3 = _mm_add_pd(_mm_mul_pd(X3, X3), _mm_mul_pd(Y3, Y3));
    __m128d nx = _mm_add_pd(_mm_mul_pd(S1, _mm_sub_pd(Y2, Y3)), _mm_mul_pd(S2, _mm_sub_pd(Y3, Y1)));
    nx = _mm_add_pd(nx, _mm_mul_pd(S3, _mm_sub_pd(Y1, Y2)));
    __m128d ny = _mm_add_pd(_mm_mul_pd(S1, _mm_sub_pd(X3, X2)), _mm_mul_pd(S2, _mm_sub_pd(X1, X3)));
    ny = _mm_add_pd(ny, _mm_mul_pd(S3, _mm_sub_pd(X2, X1)));
    const __m128d cx = _mm_div_pd(nx, twoD), cy = _mm_div_pd(ny, twoD);
    auto sq = [](__m128d a) { return _mm_mul_pd(a, a); };
    __m128d r2 = _mm_add_pd(sq(_mm_sub_pd(cx, X1)), sq(_mm_sub_pd(cy, Y1)));
    r2 = _mm_add_pd(r2, sq(_mm_sub_pd(cx, X2)));
    r2 = _mm_add_pd(r2, sq(_mm_sub_pd(cy, Y2)));
    r2 = _mm_add_pd(r2, sq(_mm_sub_pd(cx, X3)));
    r2 = _mm_add_pd(r2, sq(_mm_sub_pd(cy, Y3)));
    r2 = _mm_div_pd(r2, _mm_set1_pd(3.0));
    alignas(16) float fx[4], fy[4], fr[4];
    _mm_store_ps(fx, _mm_cvtpd_ps(cx));
    _mm_store_ps(fy, _mm_cvtpd_ps(cy));
    _mm_store_ps(fr, _mm_cvtpd_ps(r2));
    for (int i = 0; i < 2; ++i)
        out[i] = degenerate >> i & 1 ? circleOf(x1, y1, x2[i], y2[i], x3[i], y3[i], tol)
                                     : std::array<float, 3>{fx[i], fy[i], fr[i]};
}
#endif

}  // namespace

void ComputeCircumcircle(int32_t e) {
    MeshWorkArrays& w = MeshWork();
    if (w.Circumcircles.size() < static_cast<size_t>(w.NE) + 1) w.Circumcircles.resize(static_cast<size_t>(w.NE) + 1);
    const FElementType& el = w.FElement[e];
    Kernel& k = kernel();
    auto& c = w.Circumcircles[e];
    c = circleOf(w.XGriD[el.Node[1]], w.YGriD[el.Node[1]], w.XGriD[el.Node[2]], w.YGriD[el.Node[2]],
                 w.XGriD[el.Node[3]], w.YGriD[el.Node[3]], k.sameNode);
    if (k.active && static_cast<size_t>(e) < k.tri.size()) {
        Tri& t = k.tri[static_cast<size_t>(e)];
        t.cx = c[0], t.cy = c[1], t.r2 = c[2];
    }
}

int32_t ElementStack(int32_t v) {
    std::vector<int32_t>& s = MeshWork().ElementStackData;
    if (v == 0) {
        if (s.empty()) return 0;
        const int32_t top = s.back();
        s.pop_back();
        return top;
    }
    if (v == -1) {
        s.clear();
        return 0;
    }
    s.push_back(v);
    return v;
}

namespace {

// The work elements and circles of a run of insertions from the kernel
// (every slot holds a triangle once a node is in).
void syncDeferred(MeshWorkArrays& w, Kernel& k) {
    if (!k.deferWork) return;
    k.deferWork = false;
    w.FElement.resize(static_cast<size_t>(w.NE) + 1);
    w.Circumcircles.resize(static_cast<size_t>(w.NE) + 1);
    if (!k.fanMade) return;
    for (int32_t t = 1; t <= w.NE; ++t) {
        const Tri& r = k.tri[static_cast<size_t>(t)];
        FElementType& e = w.FElement[t];
        e.Type = ElementType::TriangularElement;
        e.Node[1] = r.v[0], e.Node[2] = r.v[1], e.Node[3] = r.v[2];
        w.Circumcircles[t] = {r.cx, r.cy, r.r2};
    }
}

}  // namespace

void SyncSideNeighbours() {
    MeshWorkArrays& w = MeshWork();
    Kernel& k = kernel();
    if (!k.active || !k.sidesStale) return;
    syncDeferred(w, k);
    w.SideNeighbours.resize(static_cast<size_t>(w.NE) + 1);
    for (int32_t t = 1; t <= w.NE; ++t) {
        const Tri& r = k.tri[static_cast<size_t>(t)];
        w.SideNeighbours[t] = {r.nb[0], r.nb[1], r.nb[2]};
    }
    k.sidesStale = false;
}

void BuildSideNeighbours() {
    MeshWorkArrays& w = MeshWork();
    w.SideNeighbours.assign(static_cast<size_t>(w.NE) + 1, {0, 0, 0});
    std::unordered_map<uint64_t, std::pair<int32_t, int>> open;
    open.reserve(static_cast<size_t>(w.NE) * 2);
    for (int32_t t = 1; t <= w.NE; ++t) {
        const FElementType& e = w.FElement[t];
        for (int s = 0; s < 3; ++s) {
            const uint32_t a = static_cast<uint32_t>(e.Node[s + 1]), b = static_cast<uint32_t>(cornerOf(e, s + 1));
            const uint64_t key = (uint64_t{std::min(a, b)} << 32) | std::max(a, b);
            auto it = open.find(key);
            if (it == open.end()) {
                open.emplace(key, std::make_pair(t, s));
            } else {
                w.SideNeighbours[t][s] = it->second.first;
                w.SideNeighbours[it->second.first][it->second.second] = t;
                open.erase(it);
            }
        }
    }
    Kernel& k = kernel();
    k.active = true;
    k.sidesStale = false;
    k.deferWork = false;
    k.tri.assign(static_cast<size_t>(w.NE) + 1, Tri{});
    for (int32_t t = 1; t <= w.NE; ++t) copyTri(w, k, t);
    k.pt.clear();
}

void PrepareLocator() {
    MeshWorkArrays& w = MeshWork();
    kernel().pt.clear();  // corners moved: the coordinates are taken afresh
    Locator& L = kernel().locator;
    L = Locator{};
    if (w.Nk < 5) return;
    // cells over the points, about one and a half points to a cell
    double x0 = w.XGriD[5], x1 = x0, y0 = w.YGriD[5], y1 = y0;
    for (int32_t n = 6; n <= w.Nk; ++n) {
        x0 = std::min<double>(x0, w.XGriD[n]), x1 = std::max<double>(x1, w.XGriD[n]);
        y0 = std::min<double>(y0, w.YGriD[n]), y1 = std::max<double>(y1, w.YGriD[n]);
    }
    const int G = std::clamp(static_cast<int>(std::sqrt((w.Nk - 4) / 1.5)), 1, 4096);
    L.G = G;
    L.x0 = x0, L.y0 = y0;
    L.sx = x1 > x0 ? G / (x1 - x0) : 1.0;
    L.sy = y1 > y0 ? G / (y1 - y0) : 1.0;
    L.hint.assign(static_cast<size_t>(G) * G, 0);
    L.Gc = (G + Locator::kCoarse - 1) / Locator::kCoarse;
    L.coarse.assign(static_cast<size_t>(L.Gc) * L.Gc, 0);
    L.last = 1;
}

namespace {
void insertNode(int32_t p, int32_t startHint);
}  // namespace

void InsertNodes(int32_t first, int32_t last, bool progress) {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    Kernel& k = kernel();
    k.deferWork = true;
    k.fanMade = false;
    // The walks start at triangles looked up two nodes ahead, so that the
    // memory they need is on its way: the start cell three nodes ahead, the
    // start triangle two ahead, its neighbours one ahead.
    int32_t ahead[2] = {0, 0};  // starts of nodes l + 1 and l + 2
    const Locator& L = k.locator;
    auto held = [&k](int32_t t) { return t > 0 && static_cast<size_t>(t) < k.tri.size(); };
    for (int32_t l = first; l <= last && l <= w.Nk; ++l) {
        const int32_t start = l > first ? ahead[0] : 0;
        ahead[0] = ahead[1], ahead[1] = 0;
        if (L.G > 0) {
            if (l + 3 <= w.Nk) __builtin_prefetch(L.hintOf(L.cellOf(w.XGriD[l + 3], w.YGriD[l + 3])));
            if (l + 2 <= w.Nk) {
                ahead[1] = L.near(L.cellOf(w.XGriD[l + 2], w.YGriD[l + 2]));
                if (held(ahead[1])) prefetchTri(k.tri, ahead[1]);
            }
            if (l == first && l + 1 <= w.Nk) ahead[0] = L.near(L.cellOf(w.XGriD[l + 1], w.YGriD[l + 1]));
            if (held(ahead[0])) {
                const Tri& t = k.tri[static_cast<size_t>(ahead[0])];
                for (int32_t n : t.nb) prefetchTri(k.tri, n);
                for (int32_t v : t.v)
                    if (static_cast<size_t>(v) < k.pt.size()) __builtin_prefetch(&k.pt[static_cast<size_t>(v)]);
            }
        }
        insertNode(l, start);
        if (wait.CancelPressed(progress)) break;
    }
    syncDeferred(w, k);
}

void InsertNode(int32_t p) { insertNode(p, 0); }

namespace {

// Inserts node p, its walk starting at triangle `start` (0: one near p).
void insertNode(int32_t p, int32_t startHint) {
    MeshWorkArrays& w = MeshWork();
    Kernel& k = kernel();
    k.fit(w);
    if (!k.active) throw plat::VbError(plat::kErrInvalidCall, "triangulation not started");
    syncPoints(w, k);
    const double x = w.XGriD[p], y = w.YGriD[p];
    bool strict = false;
    const int32_t start = w.UseLiteralSearch ? locateByScan(w, k, x, y) : locateByWalk(w, k, x, y, startHint, strict);
    if (start == 0) {
        refuseNode(w, p);
        return;
    }
    // the triangles holding p (inside one, off its sides: that one alone)
    uint32_t mark = k.newStamp();
    k.seeds.clear();
    k.seeds.push_back(start);
    k.tri[start].mark = mark;
    for (size_t i = 0; i < k.seeds.size() && !strict; ++i)
        for (int s = 0; s < 3; ++s) {
            const int32_t n = k.tri[k.seeds[i]].nb[s];
            if (n > 0 && k.tri[n].mark != mark && containsPoint(k, n, x, y)) {
                k.tri[n].mark = mark;
                k.seeds.push_back(n);
            }
        }
    // candidates: the circle test around the seeds
    if (w.UseLiteralSearch) {
        const uint32_t passes = k.newStamp();
        for (int32_t t = 1; t <= w.NE; ++t)
            if (inCircle(k, t, x, y)) k.tri[t].mark = passes;
        mark = k.newStamp();
        k.queue.assign(k.seeds.begin(), k.seeds.end());
        for (int32_t s : k.seeds) k.tri[s].mark = mark;
        for (size_t i = 0; i < k.queue.size(); ++i)
            for (int s = 0; s < 3; ++s) {
                const int32_t n = k.tri[k.queue[i]].nb[s];
                if (n > 0 && k.tri[n].mark == passes) {
                    k.tri[n].mark = mark;
                    k.queue.push_back(n);
                }
            }
        k.cavity.swap(k.queue);
    } else {
        const uint32_t tested = k.newStampPair();
        mark = tested + 1;
        // the queue holds each triangle at most once: room for all of them, no growth
        if (k.queue.size() < static_cast<size_t>(w.NE) + 1) k.queue.resize(static_cast<size_t>(w.NE) * 2 + 16);
        int32_t* queue = k.queue.data();
        size_t count = 0;
        // fetch ahead the neighbours that are tested next and the corners that the boundary needs
        for (int32_t s : k.seeds) {
            queue[count++] = s;
            k.tri[s].mark = mark;
            for (int q = 0; q < 3; ++q) prefetchTri(k.tri, k.tri[s].nb[q]);
            for (int q = 0; q < 3; ++q) __builtin_prefetch(&k.pt[static_cast<size_t>(k.tri[s].v[q])]);
        }
        Tri* tri = k.tri.data();
        for (size_t i = 0; i < count; ++i)
            for (int s = 0; s < 3; ++s) {
                const int32_t n = tri[queue[i]].nb[s];
                if (n <= 0 || tri[n].mark - tested <= 1u) continue;  // taken or tested already
                if (inCircle(k, n, x, y)) {
                    tri[n].mark = mark;
                    queue[count++] = n;
                    for (int q = 0; q < 3; ++q) prefetchTri(k.tri, tri[n].nb[q]);
                    for (int q = 0; q < 3; ++q) __builtin_prefetch(&k.pt[static_cast<size_t>(tri[n].v[q])]);
                } else {
                    tri[n].mark = tested;
                }
            }
        k.cavity.assign(queue, queue + count);
    }
    // The cavity as found is connected: it stands as it is when p sees every
    // side of its boundary and the boundary has T + 2 sides; else it shrinks.
    sortSmall(k.cavity);
    if (!boundaryRows(k, x, y, mark, strict ? start : 0)) {
        if (!shrinkCavity(x, y, mark)) {
            refuseNode(w, p);
            return;
        }
        sortSmall(k.cavity);
        boundaryRows(k, x, y, mark, 0);
    }
    if (ActiveWait().CancelPressed(false)) return;
    if (k.outsideMarked)
        for (int32_t t : k.cavity) {
            if (enumValue(w.FElement[t].Type) < 0) {
                refuseNode(w, p);
                return;
            }
        }
    // the fan: the cavity's slots go on the element stack, and each new
    // triangle takes the top one (a new slot when it is empty)
    std::vector<int32_t>& stack = w.ElementStackData;
    stack.insert(stack.end(), k.cavity.begin(), k.cavity.end());
    const auto& P = k.pt[static_cast<size_t>(p)];
    Locator& L = k.locator;  // each new triangle becomes the start of its centroid's cell
    k.fanMade = true;
    for (Kernel::Row& r : k.rows) {
        int32_t slot = 0;
        if (!stack.empty()) {
            slot = stack.back();
            stack.pop_back();
        } else {
            if (w.NE == INT32_MAX) throw plat::VbError(plat::kErrOverflow, "عدد العناصر أكبر من الحد الأقصى");
            ++w.NE;
            if (!k.deferWork) {
                w.FElement.resize(static_cast<size_t>(w.NE) + 1);
                w.Circumcircles.resize(static_cast<size_t>(w.NE) + 1);
            }
            k.tri.resize(static_cast<size_t>(w.NE) + 1);
            slot = w.NE;
        }
        r.slot = slot;
        Tri& kt = k.tri[static_cast<size_t>(slot)];
        kt.v[0] = p, kt.v[1] = r.a, kt.v[2] = r.b;
    }
    // the circles, two at a time where the processor allows
    auto store = [&](const Kernel::Row& r, const std::array<float, 3>& c) {
        Tri& kt = k.tri[static_cast<size_t>(r.slot)];
        kt.cx = c[0], kt.cy = c[1], kt.r2 = c[2];
        const auto& A = k.pt[static_cast<size_t>(r.a)];
        const auto& B = k.pt[static_cast<size_t>(r.b)];
        if (L.G > 0) L.noteFine(L.cellOf((P[0] + A[0] + B[0]) / 3.0, (P[1] + A[1] + B[1]) / 3.0), r.slot);
        if (!k.deferWork) {
            FElementType& e = w.FElement[r.slot];
            e.Type = ElementType::TriangularElement;
            e.Node[1] = p, e.Node[2] = r.a, e.Node[3] = r.b;
            w.Circumcircles[r.slot] = c;
        }
    };
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 1 < k.rows.size(); i += 2) {
        const Kernel::Row &r0 = k.rows[i], &r1 = k.rows[i + 1];
        const auto &A0 = k.pt[static_cast<size_t>(r0.a)], &B0 = k.pt[static_cast<size_t>(r0.b)];
        const auto &A1 = k.pt[static_cast<size_t>(r1.a)], &B1 = k.pt[static_cast<size_t>(r1.b)];
        std::array<float, 3> c[2];
        circlePair(P[0], P[1], {A0[0], A1[0]}, {A0[1], A1[1]}, {B0[0], B1[0]}, {B0[1], B1[1]}, k.sameNode, c);
        store(r0, c[0]);
        store(r1, c[1]);
    }
#endif
    for (; i < k.rows.size(); ++i) {
        const Kernel::Row& r = k.rows[i];
        const auto& A = k.pt[static_cast<size_t>(r.a)];
        const auto& B = k.pt[static_cast<size_t>(r.b)];
        store(r, circleOf(P[0], P[1], A[0], A[1], B[0], B[1], k.sameNode));
    }
    k.fit(w);
    // neighbours in the kernel only; the work table follows when it is read (SyncSideNeighbours)
    k.sidesStale = true;
    // across sides p-a and b-p of a new triangle: the (last) rows ending at a
    // and starting at b
    const size_t m = k.rows.size();
    RowNodes nodes;
    const bool few = m <= RowNodes::kRows;
    if (few) nodes.fill(k.rows);
    for (size_t i = 0; i < m; ++i) {
        const Kernel::Row r = k.rows[i];
        int32_t before = 0, after = 0;
        if (few) {
            const int qb = nodes.lastSecond(r.a), qa = nodes.lastFirst(r.b);
            if (qb >= 0) before = k.rows[static_cast<size_t>(qb)].slot;
            if (qa >= 0) after = k.rows[static_cast<size_t>(qa)].slot;
        } else {
            for (size_t j = 0; j < m; ++j) {
                const Kernel::Row& q = k.rows[j];
                before = q.b == r.a ? q.slot : before;
                after = q.a == r.b ? q.slot : after;
            }
        }
        Tri& kt = k.tri[static_cast<size_t>(r.slot)];
        kt.nb[0] = before, kt.nb[1] = r.outer, kt.nb[2] = after;
        kt.mark = 0;
        if (r.outer > 0) {
            Tri& o = k.tri[static_cast<size_t>(r.outer)];
            for (int s = 0; s < 3; ++s)
                if (o.v[s] == r.b && o.v[s == 2 ? 0 : s + 1] == r.a) o.nb[s] = r.slot;
        }
    }
    L.last = k.rows.front().slot;
    if (L.G > 0) L.note(L.cellOf(x, y), L.last);
}

}  // namespace

bool IsCircumcentreInWindow(int32_t e, int32_t WindowMode) {
    const MeshWorkArrays& w = MeshWork();
    const auto& c = w.Circumcircles[e];
    if (c[2] == 0.0f) return false;
    const bool inside = w.XRefineMin <= c[0] && c[0] < w.XRefineMax && w.YRefineMin < c[1] && c[1] <= w.YRefineMax;
    return inside || WindowMode == 0;
}

// ---------------------------------------------------------------------------
// Edge recovery

namespace {

uint64_t edgeKey(int32_t a, int32_t b) {
    const uint32_t u = static_cast<uint32_t>(std::min(a, b)), v = static_cast<uint32_t>(std::max(a, b));
    return (uint64_t{u} << 32) | v;
}

struct Recovery {
    MeshWorkArrays& w;
    std::vector<int32_t> nodeTri;
    std::unordered_set<uint64_t> fixed;

    explicit Recovery(MeshWorkArrays& work) : w(work), nodeTri(static_cast<size_t>(work.Nk) + 1, 0) {
        for (int32_t t = 1; t <= w.NE; ++t)
            for (int c = 1; c <= 3; ++c) nodeTri[w.FElement[t].Node[c]] = t;
    }
    int position(int32_t t, int32_t u) const {
        for (int c = 0; c < 3; ++c)
            if (w.FElement[t].Node[c + 1] == u) return c;
        return -1;
    }
    std::vector<int32_t> around(int32_t u) const {
        std::vector<int32_t> out;
        const int32_t t0 = nodeTri[u];
        if (t0 == 0) return out;
        int32_t t = t0;
        do {  // counter-clockwise
            out.push_back(t);
            const int i = position(t, u);
            t = w.SideNeighbours[t][(i + 2) % 3];
        } while (t != 0 && t != t0 && out.size() < 100000);
        if (t == 0) {
            t = w.SideNeighbours[t0][position(t0, u)];
            while (t != 0 && out.size() < 100000) {
                out.push_back(t);
                t = w.SideNeighbours[t][position(t, u)];
            }
        }
        return out;
    }
    bool hasEdge(int32_t a, int32_t b) const {
        for (int32_t t : around(a)) {
            const FElementType& e = w.FElement[t];
            if (e.Node[1] == b || e.Node[2] == b || e.Node[3] == b) return true;
        }
        return false;
    }
    // triangle holding the directed side u->v, and that side's index
    std::pair<int32_t, int> sideOf(int32_t u, int32_t v) const {
        for (int32_t t : around(u)) {
            const int i = position(t, u);
            if (cornerOf(w.FElement[t], i + 1) == v) return {t, i};
        }
        return {0, -1};
    }
    double orient(int32_t a, int32_t b, int32_t c) const { return orientNodes(w, a, b, w.XGriD[c], w.YGriD[c]); }
    // c on the open segment a-b (within a small relative tolerance)
    bool onSegment(int32_t a, int32_t b, int32_t c) const {
        const double dx = w.XGriD[b] - w.XGriD[a], dy = w.YGriD[b] - w.YGriD[a];
        const double len2 = dx * dx + dy * dy;
        if (std::fabs(orient(a, b, c)) > 1e-9 * len2) return false;
        const double t = ((w.XGriD[c] - w.XGriD[a]) * dx + (w.YGriD[c] - w.YGriD[a]) * dy) / len2;
        return t > 0.0 && t < 1.0;
    }
    bool crosses(int32_t a, int32_t b, int32_t u, int32_t v) const {
        return orient(a, b, u) * orient(a, b, v) < 0 && orient(u, v, a) * orient(u, v, b) < 0;
    }
    // Flips the side u->v; false when its quadrilateral is not strictly convex.
    bool flip(int32_t u, int32_t v, bool allowOutside, int32_t& w1, int32_t& w2) {
        const auto [t1, i1] = sideOf(u, v);
        if (t1 == 0) return false;
        const int32_t t2 = w.SideNeighbours[t1][i1];
        if (t2 == 0) return false;
        if (!allowOutside && (enumValue(w.FElement[t1].Type) < 0 || enumValue(w.FElement[t2].Type) < 0))
            return false;
        const int i2 = position(t2, v);
        w1 = cornerOf(w.FElement[t1], i1 + 2);
        w2 = cornerOf(w.FElement[t2], i2 + 2);
        if (orient(w1, u, w2) <= 0 || orient(w2, v, w1) <= 0) return false;
        const int32_t n_vw1 = w.SideNeighbours[t1][(i1 + 1) % 3], n_w1u = w.SideNeighbours[t1][(i1 + 2) % 3];
        const int32_t n_uw2 = w.SideNeighbours[t2][(i2 + 1) % 3], n_w2v = w.SideNeighbours[t2][(i2 + 2) % 3];
        FElementType& e1 = w.FElement[t1];
        FElementType& e2 = w.FElement[t2];
        e1.Node[1] = u, e1.Node[2] = w2, e1.Node[3] = w1;
        e2.Node[1] = w2, e2.Node[2] = v, e2.Node[3] = w1;
        w.SideNeighbours[t1] = {n_uw2, t2, n_w1u};
        w.SideNeighbours[t2] = {n_w2v, n_vw1, t1};
        auto repoint = [&](int32_t n, int32_t a, int32_t b, int32_t to) {
            if (n == 0) return;
            for (int s = 0; s < 3; ++s)
                if (w.FElement[n].Node[s + 1] == a && cornerOf(w.FElement[n], s + 1) == b) w.SideNeighbours[n][s] = to;
        };
        repoint(n_uw2, w2, u, t1);
        repoint(n_vw1, w1, v, t2);
        nodeTri[u] = t1, nodeTri[w1] = t1, nodeTri[w2] = t1, nodeTri[v] = t2;
        ComputeCircumcircle(t1);
        ComputeCircumcircle(t2);
        Kernel& k = kernel();
        if (k.active)
            for (int32_t t : {t1, t2, n_uw2, n_vw1})
                if (t > 0) copyTri(w, k, t);
        return true;
    }
    // 0: recovered; a node number: the piece runs through that node; -1: failed.
    int32_t recover(int32_t a, int32_t b, bool allowOutside) {
        if (hasEdge(a, b)) return 0;
        // the sides that the piece crosses, walking from a to b
        std::deque<NodePair> crossing;
        int32_t t = 0, u = 0, v = 0;
        for (int32_t s : around(a)) {
            const int i = position(s, a);
            const int32_t p = cornerOf(w.FElement[s], i + 1), q = cornerOf(w.FElement[s], i + 2);
            if (onSegment(a, b, p)) return p;
            if (onSegment(a, b, q)) return q;
            if (orient(a, p, b) > 0 && orient(a, b, q) > 0) t = s, u = p, v = q;
        }
        if (t == 0) return -1;
        for (size_t guard = 0; guard < 1000000; ++guard) {
            crossing.push_back({u, v});
            const auto [t1, i1] = sideOf(u, v);
            const int32_t t2 = t1 ? w.SideNeighbours[t1][i1] : 0;
            if (t2 == 0) return -1;
            const int32_t c = cornerOf(w.FElement[t2], position(t2, v) + 2);
            if (c == b) break;
            if (onSegment(a, b, c)) return c;
            if (orient(a, b, c) > 0) v = c;
            else u = c;
        }
        for (size_t guard = 0; !crossing.empty(); ++guard) {
            if (guard > 200000 + 100 * crossing.size()) return -1;
            const NodePair e = crossing.front();
            crossing.pop_front();
            if (fixed.count(edgeKey(e[0], e[1]))) return -1;
            int32_t w1 = 0, w2 = 0;
            if (!flip(e[0], e[1], allowOutside, w1, w2)) {
                if (sideOf(e[0], e[1]).first == 0) return -1;
                crossing.push_back(e);
                continue;
            }
            if (crosses(a, b, w1, w2)) crossing.push_back({w1, w2});
        }
        return hasEdge(a, b) ? 0 : -1;
    }
};

}  // namespace

void RecoverEdges(std::vector<NodePair>& edges, int32_t& count, bool required) {
    SyncSideNeighbours();
    MeshWorkArrays& w = MeshWork();
    Recovery r(w);
    for (int32_t i = 1; i <= w.BoundaryEdgeCount; ++i)
        if (w.BoundaryEdges[i][0] != w.BoundaryEdges[i][1]) r.fixed.insert(edgeKey(w.BoundaryEdges[i][0], w.BoundaryEdges[i][1]));
    for (int32_t i = 1; i <= count; ++i)
        if (edges[i][0] != edges[i][1]) r.fixed.insert(edgeKey(edges[i][0], edges[i][1]));
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t a = edges[i][0], b = edges[i][1];
        if (a == b || a < 1 || b < 1) continue;
        r.fixed.erase(edgeKey(a, b));
        const int32_t result = r.recover(a, b, required);
        if (result > 0) {
            // split the piece at the node on it and recover both parts
            edges[i] = {a, result};
            ++count;
            edges.resize(static_cast<size_t>(count) + 1);
            edges[count] = {result, b};
            r.fixed.insert(edgeKey(result, b));
            --i;
            continue;
        }
        r.fixed.insert(edgeKey(a, b));
        if (result < 0 && required)
            throw MeshInputError("حدود البلاطة أو الفتحات متقاطعة أو متلامسة، لا يمكن توليد الشبكة!");
    }
}

}  // namespace vmesh::BasDelaunay
