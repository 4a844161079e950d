#include "solver/matrices/rigid_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/vb_error.h"
#include "solver/matrices/parallel_for.h"

namespace matrices {
namespace {

// Rows of the band per piece of a parallel pass: many band widths, so that the
// rows before a piece that reach into it are a small share of its work.
int32_t bandPassRows(const BandSystem& band) { return std::max<int32_t>(1024, 8 * band.Nw); }

// The band's storage, read row by row: A(i, j) at data[i * stride + j].
const double* bandData(const BandSystem& band) {
    if (band.N3 > 0 && (band.A.rows() < band.N3 || band.A.cols() < band.Nw))
        vorna::throwSubscript("matrix index");
    return band.A.data();
}

// The relative resolution of the net's Single coordinates, with a margin.
constexpr double kCoordinateResolution = 8 * 1.1920929e-07;

// The deflection of node n under the motions: (1, xi, eta).
Eigen::RowVector3d deflectionRow(const PlateNet& net, const RigidMotionFix& f, int32_t n) {
    const auto k = static_cast<size_t>(n);
    return {1.0, (net.XGriD[k] - f.xc) / f.L, (net.YGriD[k] - f.yc) / f.L};
}

// The unknown eq (1..3 Nk) under the motions; slopes scaled by L.
Eigen::RowVector3d unknownRow(const PlateNet& net, const RigidMotionFix& f, int32_t eq) {
    const int32_t n = (eq + 2) / 3, dof = eq - 3 * (n - 1);
    if (dof == 1) return deflectionRow(net, f, n);
    return dof == 2 ? Eigen::RowVector3d(0, 1, 0) : Eigen::RowVector3d(0, 0, 1);
}

// The outermost nodes in the directions x, y and the two diagonals.
std::vector<int32_t> outermostNodes(const PlateNet& net) {
    const double dir[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    std::vector<int32_t> out;
    for (const auto& d : dir) {
        int32_t lo = 1, hi = 1;
        auto along = [&](int32_t n) {
            return d[0] * net.XGriD[static_cast<size_t>(n)] + d[1] * net.YGriD[static_cast<size_t>(n)];
        };
        for (int32_t n = 2; n <= net.Nk; ++n) {
            if (along(n) < along(lo)) lo = n;
            if (along(n) > along(hi)) hi = n;
        }
        for (int32_t n : {lo, hi})
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    return out;
}

// The m outermost nodes whose deflections hold the free motions of f best.
void chooseHoldingNodes(const PlateNet& net, RigidMotionFix& f) {
    f.nodes.clear();
    const auto m = static_cast<int>(f.modes.cols());
    if (m == 0) return;

    const std::vector<int32_t> cand = outermostNodes(net);
    const auto nc = static_cast<int>(cand.size());
    double best = 1e-9;
    std::vector<int> idx(static_cast<size_t>(m));
    auto score = [&] {
        Eigen::MatrixXd M(m, m);
        for (int j = 0; j < m; ++j)
            M.row(j) = deflectionRow(net, f, cand[static_cast<size_t>(idx[static_cast<size_t>(j)])]) * f.modes;
        return std::fabs(M.determinant());
    };
    auto search = [&](auto&& self, int depth, int from) -> void {
        if (depth == m) {
            const double v = score();
            if (v > best) {
                best = v;
                f.nodes.clear();
                for (int i : idx) f.nodes.push_back(cand[static_cast<size_t>(i)]);
            }
            return;
        }
        for (int i = from; i < nc; ++i) {
            idx[static_cast<size_t>(depth)] = i;
            self(self, depth + 1, i + 1);
        }
    };
    search(search, 0, 0);
}

}  // namespace

RigidMotionFix freeRigidMotions(const PlateNet& net, const std::vector<int32_t>& heldEquations) {
    RigidMotionFix f;
    if (net.Nk < 1) return f;
    double xmin = net.XGriD[1], xmax = xmin, ymin = net.YGriD[1], ymax = ymin;
    for (int32_t n = 2; n <= net.Nk; ++n) {
        xmin = std::min(xmin, net.XGriD[static_cast<size_t>(n)]);
        xmax = std::max(xmax, net.XGriD[static_cast<size_t>(n)]);
        ymin = std::min(ymin, net.YGriD[static_cast<size_t>(n)]);
        ymax = std::max(ymax, net.YGriD[static_cast<size_t>(n)]);
    }
    f.xc = (xmin + xmax) / 2;
    f.yc = (ymin + ymax) / 2;
    f.L = std::max(xmax - xmin, ymax - ymin);
    if (!(f.L > 0)) f.L = 1;

    std::vector<int32_t> held;
    for (int32_t eq : heldEquations)
        if (eq >= 1 && eq <= 3 * net.Nk) held.push_back(eq);
    if (held.empty()) {
        f.modes = Eigen::Matrix3d::Identity();
    } else {
        Eigen::MatrixXd C(static_cast<Eigen::Index>(held.size()), 3);
        for (size_t r = 0; r < held.size(); ++r) C.row(static_cast<Eigen::Index>(r)) = unknownRow(net, f, held[r]);
        const Eigen::JacobiSVD<Eigen::MatrixXd> svd(C, Eigen::ComputeFullV);
        const Eigen::VectorXd& s = svd.singularValues();
        // The net's coordinates are Singles: points off a line by no more than
        // their rounding lie on it (and a rotation about it is held by nothing).
        Eigen::Index rank = 0;
        while (rank < s.size() && s(rank) > kCoordinateResolution * s(0)) ++rank;
        f.modes = svd.matrixV().rightCols(3 - rank);
    }
    chooseHoldingNodes(net, f);
    return f;
}

std::vector<double> rigidMotionReactions(const PlateNet& net, const RigidMotionFix& f, const std::vector<double>& Q) {
    const auto m = static_cast<Eigen::Index>(f.nodes.size());
    if (m == 0 || m != f.modes.cols()) return {};
    // Work of the loads along each free motion; K annihilates the motions, so
    // the reactions R satisfy M^T R = -work, M(j, k) the deflection of node j in motion k.
    Eigen::VectorXd work = Eigen::VectorXd::Zero(m);
    for (int32_t eq = 1; eq <= 3 * net.Nk && eq < static_cast<int32_t>(Q.size()); ++eq)
        work += (unknownRow(net, f, eq) * f.modes).transpose() * Q[static_cast<size_t>(eq)] *
                (eq % 3 == 1 ? 1.0 : 1.0 / f.L);
    Eigen::MatrixXd M(m, m);
    for (Eigen::Index j = 0; j < m; ++j) M.row(j) = deflectionRow(net, f, f.nodes[static_cast<size_t>(j)]) * f.modes;
    const Eigen::VectorXd R = M.transpose().fullPivLu().solve(-work);
    return {R.data(), R.data() + R.size()};
}

Eigen::MatrixXd springStiffnessOfMotions(const PlateNet& net, const RigidMotionFix& f,
                                         const std::vector<double>& springs) {
    const Eigen::Index m = f.modes.cols();
    Eigen::MatrixXd G = Eigen::MatrixXd::Zero(m, m);
    const int32_t n3 = std::min<int32_t>(3 * net.Nk, static_cast<int32_t>(springs.size()) - 1);
    for (int32_t eq = 1; eq <= n3; ++eq) {
        const double k = springs[static_cast<size_t>(eq)];
        if (k == 0) continue;
        Eigen::RowVectorXd r = unknownRow(net, f, eq) * f.modes;
        if (eq % 3 != 1) r /= f.L;
        G += k * r.transpose() * r;
    }
    return G;
}

RigidMotionFix unrestrainedRigidMotions(const PlateNet& net, const std::vector<int32_t>& heldEquations,
                                        const std::vector<double>& springs) {
    // The springs' stiffness against a motion, sum k r^2, is above zero as soon
    // as one spring moves with it: a spring holds what a support there would.
    std::vector<int32_t> held = heldEquations;
    const int32_t n3 = std::min<int32_t>(3 * net.Nk, static_cast<int32_t>(springs.size()) - 1);
    for (int32_t eq = 1; eq <= n3; ++eq)
        if (springs[static_cast<size_t>(eq)] != 0) held.push_back(eq);
    return freeRigidMotions(net, held);
}

namespace {

// The passes over the band in pieces of rows on the workers; each piece of rows
// [from, to] takes the terms of the rows before it that reach into it first,
// row by row, then its own: each sum in the order of one pass over all rows.
// The residual where net is given (and matches the band), the parts and the
// row magnitudes where asked.
SlabBandScan passOverBand(const PlateNet* net, const BandSystem& band, const std::vector<double>* springs,
                          bool wantParts, bool wantRowAbs) {
    SlabBandScan out;
    const int32_t N3 = band.N3;
    // The plate's rigid motions r on the unknowns, K r - S r in y, its terms' magnitudes in scale.
    const bool residual = net && springs && net->Nk * 3 == N3 && N3 > 0;
    if (!residual && !wantParts && !wantRowAbs) return out;
    const double* data = bandData(band);
    const size_t stride = band.A.stride();
    const int32_t rows = bandPassRows(band);
    const int32_t pieces = N3 > 0 ? (N3 + rows - 1) / rows : 0;

    Eigen::MatrixXd r, y, scale;
    if (residual) {
        RigidMotionFix f;
        double xmin = net->XGriD[1], xmax = xmin, ymin = net->YGriD[1], ymax = ymin;
        for (int32_t n = 1; n <= net->Nk; ++n) {
            const auto k = static_cast<size_t>(n);
            xmin = std::min(xmin, net->XGriD[k]), xmax = std::max(xmax, net->XGriD[k]);
            ymin = std::min(ymin, net->YGriD[k]), ymax = std::max(ymax, net->YGriD[k]);
        }
        f.xc = (xmin + xmax) / 2, f.yc = (ymin + ymax) / 2;
        f.L = std::max({xmax - xmin, ymax - ymin, 1e-30});
        r.resize(N3 + 1, 3);
        r.row(0).setZero();
        for (int32_t eq = 1; eq <= N3; ++eq) {
            Eigen::RowVector3d row = unknownRow(*net, f, eq);
            if (eq % 3 != 1) row /= f.L;
            r.row(eq) = row;
        }
        y = Eigen::MatrixXd::Zero(N3 + 1, 3);
        scale = y;
    }
    // The parts: each piece joins the nodes its rows couple in a forest of its
    // own; the forests are joined after (the parts do not depend on the order).
    const int32_t nk = N3 / 3, n3 = 3 * nk;
    auto find = [](std::vector<int32_t>& root, int32_t n) {
        while (root[static_cast<size_t>(n)] != n)
            n = root[static_cast<size_t>(n)] = root[static_cast<size_t>(root[static_cast<size_t>(n)])];
        return n;
    };
    auto unite = [&](std::vector<int32_t>& root, int32_t a, int32_t b) {
        const int32_t ra = find(root, a), rb = find(root, b);
        if (ra != rb) root[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
    };
    std::vector<std::vector<int32_t>> roots(wantParts ? static_cast<size_t>(pieces) : 0);
    std::vector<std::vector<char>> touched(roots.size());
    if (wantRowAbs) out.rowAbs.assign(static_cast<size_t>(N3) + 1, 0.0);
    double* rowAbs = out.rowAbs.data();

    parallelFor(pieces, [&](int t) {
        const int32_t from = 1 + t * rows, to = std::min(N3, from + rows - 1);
        std::vector<int32_t>* root = nullptr;
        std::vector<char>* coupled = nullptr;
        if (wantParts) {
            root = &roots[static_cast<size_t>(t)];
            coupled = &touched[static_cast<size_t>(t)];
            root->resize(static_cast<size_t>(nk) + 1);
            for (int32_t n = 0; n <= nk; ++n) (*root)[static_cast<size_t>(n)] = n;
            coupled->assign(static_cast<size_t>(nk) + 1, 0);
        }
        for (int32_t i = std::max(1, from - band.Nw + 1); i <= to; ++i) {
            const double* row = data + static_cast<size_t>(i) * stride;
            const bool own = i >= from;
            if (own && residual) {
                const double s = static_cast<size_t>(i) < springs->size() ? (*springs)[static_cast<size_t>(i)] : 0.0;
                y.row(i) -= s * r.row(i);
                scale.row(i) += std::fabs(s) * r.row(i).cwiseAbs();
            }
            const int32_t node = (i + 2) / 3;
            int32_t last = node;  // the node joined last from this row
            for (int32_t j = own ? 1 : from - i + 1; j <= band.Nw && i + j - 1 <= N3; ++j) {
                const double a = row[j];
                if (a == 0) continue;  // adds nothing to any sum
                const int32_t c = i + j - 1;
                const bool into = j > 1 && c <= to;  // a term of a later row of this piece
                if (wantRowAbs) {
                    const double v = std::fabs(a);
                    if (own) rowAbs[i] += v;
                    if (into) rowAbs[c] += v;
                }
                if (wantParts && own && j > 1 && i <= n3 && c <= n3) {
                    const int32_t b = (i + j + 1) / 3;
                    if (b != last) {
                        (*coupled)[static_cast<size_t>(node)] = (*coupled)[static_cast<size_t>(b)] = 1;
                        unite(*root, node, b);
                        last = b;
                    }
                }
                if (!residual) continue;
                if (own) {
                    y.row(i) += a * r.row(c);
                    scale.row(i) += std::fabs(a) * r.row(c).cwiseAbs();
                }
                if (!into) continue;
                y.row(c) += a * r.row(i);
                scale.row(c) += std::fabs(a) * r.row(i).cwiseAbs();
            }
        }
    });

    if (residual) {
        // Each row's residuals against the largest of its terms along the motions:
        // where a motion's terms vanish in a row (the node on its axis, couplings
        // that the elements around the node cancel, as alternating diagonals do),
        // what is left there is the rounding of those cancelled coefficients, of
        // the size of the row's whole terms, not of the motion's own.
        for (int32_t i = 1; i <= N3; ++i) {
            const double rowScale = scale.row(i).maxCoeff();
            for (int k = 0; k < 3; ++k) {
                const double ratio = rowScale > 0 ? std::fabs(y(i, k)) / rowScale : 0.0;
                if (!(ratio <= out.residual.ratio)) out.residual.ratio = ratio, out.residual.equation = i;
            }
        }
    }
    if (wantParts) {
        std::vector<int32_t> root(static_cast<size_t>(nk) + 1);
        for (int32_t n = 0; n <= nk; ++n) root[static_cast<size_t>(n)] = n;
        std::vector<char> coupled(static_cast<size_t>(nk) + 1, 0);
        for (size_t t = 0; t < roots.size(); ++t)
            for (int32_t n = 1; n <= nk; ++n) {
                if (touched[t][static_cast<size_t>(n)]) coupled[static_cast<size_t>(n)] = 1;
                const int32_t top = find(roots[t], n);
                if (top != n) unite(root, n, top);
            }
        std::vector<int32_t> partOf(static_cast<size_t>(nk) + 1, -1);
        for (int32_t n = 1; n <= nk; ++n) {
            if (!coupled[static_cast<size_t>(n)]) continue;
            int32_t& p = partOf[static_cast<size_t>(find(root, n))];
            if (p < 0) {
                p = static_cast<int32_t>(out.parts.size());
                out.parts.emplace_back();
            }
            out.parts[static_cast<size_t>(p)].push_back(n);
        }
    }
    return out;
}

}  // namespace

std::vector<std::vector<int32_t>> connectedParts(const BandSystem& band) {
    return passOverBand(nullptr, band, nullptr, true, false).parts;
}

std::vector<double> bandRowMagnitudes(const BandSystem& band) {
    return passOverBand(nullptr, band, nullptr, false, true).rowAbs;
}

RigidMotionResidual rigidMotionResidual(const PlateNet& net, const BandSystem& band, const std::vector<double>& springs) {
    return passOverBand(&net, band, &springs, false, false).residual;
}

SlabBandScan scanSlabBand(const PlateNet& net, const BandSystem& band, const std::vector<double>& springs) {
    return passOverBand(&net, band, &springs, true, true);
}

std::vector<SlabPart> slabParts(const PlateNet& net, const BandSystem& band, const std::vector<int32_t>& heldEquations,
                                const std::vector<double>& springs) {
    return slabParts(net, connectedParts(band), heldEquations, springs);
}

std::vector<SlabPart> slabParts(const PlateNet& net, const std::vector<std::vector<int32_t>>& parts,
                                const std::vector<int32_t>& heldEquations, const std::vector<double>& springs) {
    std::vector<SlabPart> out;
    std::vector<int32_t> local(static_cast<size_t>(net.Nk) + 1, 0);  // a node's number in its part
    for (const std::vector<int32_t>& nodes : parts) {
        SlabPart part;
        part.net.XGriD = {0.0};
        part.net.YGriD = {0.0};
        for (int32_t n : nodes) {
            if (n > net.Nk) continue;
            part.nodes.push_back(n);
            part.net.XGriD.push_back(net.XGriD[static_cast<size_t>(n)]);
            part.net.YGriD.push_back(net.YGriD[static_cast<size_t>(n)]);
            local[static_cast<size_t>(n)] = static_cast<int32_t>(part.nodes.size());
        }
        part.net.Nk = static_cast<int32_t>(part.nodes.size());
        auto localEquation = [&](int32_t eq) {
            const int32_t n = (eq + 2) / 3;
            if (n < 1 || n > net.Nk || local[static_cast<size_t>(n)] == 0) return 0;
            return 3 * (local[static_cast<size_t>(n)] - 1) + eq - 3 * (n - 1);
        };
        for (int32_t eq : heldEquations)
            if (const int32_t e = localEquation(eq)) part.held.push_back(e);
        part.springs.assign(3 * part.nodes.size() + 1, 0.0);
        for (int32_t eq = 1; eq < static_cast<int32_t>(springs.size()); ++eq)
            if (const int32_t e = localEquation(eq)) part.springs[static_cast<size_t>(e)] = springs[static_cast<size_t>(eq)];
        for (int32_t n : part.nodes) local[static_cast<size_t>(n)] = 0;
        part.unsupported = freeRigidMotions(part.net, part.held);
        part.free = unrestrainedRigidMotions(part.net, part.held, part.springs);
        out.push_back(std::move(part));
    }
    return out;
}

double balanceRigidMotions(const SlabPart& part, const std::vector<double>& Q, std::vector<double>& d,
                           const std::vector<double>& rowAbs) {
    const RigidMotionFix& f = part.unsupported;
    const Eigen::Index m = f.modes.cols();
    if (m == 0 || part.free.free()) return 0.0;
    // The loads' work along the motions less the springs' forces at d, and the
    // size of the matrix's own terms along them (their rounding's scale).
    Eigen::VectorXd out = Eigen::VectorXd::Zero(m), scale = Eigen::VectorXd::Zero(m);
    const PlateNet& net = part.net;
    double dmax = 0;
    for (int32_t eq = 1; eq <= 3 * net.Nk; ++eq) {
        const int32_t n = (eq + 2) / 3;
        const auto slab = static_cast<size_t>(3 * (part.nodes[static_cast<size_t>(n - 1)] - 1) + eq - 3 * (n - 1));
        dmax = std::max(dmax, std::fabs(d.at(slab)));
    }
    for (int32_t eq = 1; eq <= 3 * net.Nk; ++eq) {
        const int32_t n = (eq + 2) / 3;
        const auto slab = static_cast<size_t>(3 * (part.nodes[static_cast<size_t>(n - 1)] - 1) + eq - 3 * (n - 1));
        Eigen::RowVectorXd r = unknownRow(net, f, eq) * f.modes;
        if (eq % 3 != 1) r /= f.L;
        const double load = slab < Q.size() ? Q[slab] : 0.0;
        out += r.transpose() * (load - part.springs[static_cast<size_t>(eq)] * d.at(slab));
        if (slab < rowAbs.size()) scale += r.transpose().cwiseAbs() * (rowAbs[slab] * dmax);
    }
    double ratio = 0;
    for (Eigen::Index k = 0; k < m; ++k)
        ratio = std::max(ratio, scale(k) > 0 ? std::fabs(out(k)) / scale(k) : (out(k) != 0 ? 1.0 : 0.0));
    const Eigen::VectorXd a = springStiffnessOfMotions(net, f, part.springs).ldlt().solve(out);
    if (!a.allFinite()) return ratio;
    for (int32_t eq = 1; eq <= 3 * net.Nk; ++eq) {
        const int32_t n = (eq + 2) / 3;
        const auto slab = static_cast<size_t>(3 * (part.nodes[static_cast<size_t>(n - 1)] - 1) + eq - 3 * (n - 1));
        Eigen::RowVectorXd r = unknownRow(net, f, eq) * f.modes;
        if (eq % 3 != 1) r /= f.L;
        d.at(slab) += r * a;
    }
    return ratio;
}

SpringMotion springRigidMotion(const SlabPart& part, const std::vector<double>& Q) {
    SpringMotion m;
    const PlateNet& net = part.net;
    const RigidMotionFix& f = part.unsupported;
    const Eigen::Index k = f.modes.cols();
    if (k == 0 || part.free.free()) return m;
    Eigen::VectorXd work = Eigen::VectorXd::Zero(k);
    for (int32_t eq = 1; eq <= 3 * net.Nk; ++eq) {
        const int32_t n = (eq + 2) / 3;
        const auto slab = static_cast<size_t>(3 * (part.nodes[static_cast<size_t>(n - 1)] - 1) + eq - 3 * (n - 1));
        Eigen::RowVectorXd r = unknownRow(net, f, eq) * f.modes;
        if (eq % 3 != 1) r /= f.L;
        work += r.transpose() * (slab < Q.size() ? Q[slab] : 0.0);
    }
    const Eigen::VectorXd a = springStiffnessOfMotions(net, f, part.springs).ldlt().solve(work);
    if (!a.allFinite()) return m;
    for (int32_t n = 1; n <= net.Nk; ++n)
        m.deflection = std::max(m.deflection, std::fabs((deflectionRow(net, f, n) * f.modes * a)(0)));
    // w = a0 + b xi + c eta with xi = (x - xc) / L: the slopes are b / L and c / L.
    const Eigen::Vector3d plane = f.modes * a;
    m.tilt = std::hypot(plane(1), plane(2)) / f.L;
    return m;
}

namespace {

std::string coordinateText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}

}  // namespace

std::string freeMotionText(const PlateNet& net, const RigidMotionFix& f, const std::function<int32_t(int32_t)>& nodeNumber) {
    const Eigen::Index m = f.modes.cols();
    auto number = [&](int32_t n) { return std::to_string(nodeNumber(n)); };
    // The net's node at (xi, eta), or 0.
    auto nodeAt = [&](double xi, double eta) {
        for (int32_t n = 1; n <= net.Nk; ++n) {
            const Eigen::RowVector3d r = deflectionRow(net, f, n);
            if (std::hypot(r(1) - xi, r(2) - eta) <= 1e-6) return n;
        }
        return 0;
    };
    if (m >= 3) return "الهبوط الرأسي والدوران حول المحورين x وy، أي البلاطة كلها";
    if (m == 2) {
        // Both motions leave the point (1, xi, eta) ~ n at rest.
        const Eigen::Vector3d n = Eigen::Vector3d(f.modes.col(0)).cross(Eigen::Vector3d(f.modes.col(1)));
        if (std::fabs(n(0)) > 1e-9 * n.norm()) {
            const double xi = n(1) / n(0), eta = n(2) / n(0);
            if (const int32_t node = nodeAt(xi, eta)) return "الدوران حول العقدة " + number(node) + " في أي اتجاه";
            return "الدوران في أي اتجاه حول النقطة (" + coordinateText(f.xc + xi * f.L) + "، " +
                   coordinateText(f.yc + eta * f.L) + ") m";
        }
        return "الهبوط الرأسي ودوران حول محور";
    }
    if (m == 0) return {};
    const Eigen::Vector3d v = f.modes.col(0);
    const double slope = std::hypot(v(1), v(2));
    if (!(slope > 1e-9 * v.norm())) return "الهبوط الرأسي للبلاطة كلها دون دوران";
    // The axis a + b xi + c eta = 0: the two of its nodes farthest apart.
    std::vector<int32_t> on;
    for (int32_t n = 1; n <= net.Nk; ++n)
        if (std::fabs(deflectionRow(net, f, n) * v) <= 1e-6 * slope) on.push_back(n);
    int32_t a = 0, b = 0;
    double far = -1;
    for (size_t i = 0; i < on.size(); ++i)
        for (size_t j = i + 1; j < on.size(); ++j) {
            const Eigen::RowVector3d p = deflectionRow(net, f, on[i]), q = deflectionRow(net, f, on[j]);
            const double d = std::hypot(p(1) - q(1), p(2) - q(2));
            if (d > far) far = d, a = on[i], b = on[j];
        }
    if (a != 0 && nodeNumber(a) > nodeNumber(b)) std::swap(a, b);
    if (a != 0 && b != 0) return "الدوران حول المستقيم المار بالعقدتين " + number(a) + " و" + number(b);
    if (on.size() == 1) return "الدوران حول محور يمر بالعقدة " + number(on[0]);
    // A point of the axis (its foot from the centre) and its direction.
    const double t = -v(0) / (slope * slope);
    return "الدوران حول المحور المار بالنقطة (" + coordinateText(f.xc + t * v(1) * f.L) + "، " +
           coordinateText(f.yc + t * v(2) * f.L) + ") m في اتجاه (" + coordinateText(-v(2) / slope) + "، " +
           coordinateText(v(1) / slope) + ")";
}

std::vector<double> cornerAreas(const PlateNet& net) {
    std::vector<double> area(static_cast<size_t>(net.Nk) + 1, 0.0);
    for (int32_t e = 1; e <= net.NE; ++e) {
        const int32_t c = net.I_ElementType[e];
        double twice = 0;
        for (int32_t a = 1; a <= c; ++a) {
            const auto p = static_cast<size_t>(net.I_Corner[e][a]);
            const auto q = static_cast<size_t>(net.I_Corner[e][a % c + 1]);
            twice += net.XGriD[p] * net.YGriD[q] - net.XGriD[q] * net.YGriD[p];
        }
        const std::array<double, 4> share = cornerShares(net, e, std::fabs(twice) / 2);
        for (int32_t a = 1; a <= c; ++a) area[static_cast<size_t>(net.I_Corner[e][a])] += share[static_cast<size_t>(a - 1)];
    }
    return area;
}

void removeRigidMotion(const PlateNet& net, const RigidMotionFix& f, const std::vector<double>& area,
                       std::vector<double>& d) {
    const Eigen::Index m = f.modes.cols();
    if (m == 0) return;
    // Least squares: min sum A_n (w_n - phi_n Z c)^2.
    Eigen::MatrixXd N = Eigen::MatrixXd::Zero(m, m);
    Eigen::VectorXd r = Eigen::VectorXd::Zero(m);
    for (int32_t n = 1; n <= net.Nk; ++n) {
        const auto k = static_cast<size_t>(n);
        const Eigen::RowVectorXd z = deflectionRow(net, f, n) * f.modes;
        N += area[k] * z.transpose() * z;
        r += area[k] * d[3 * k - 2] * z.transpose();
    }
    const Eigen::Vector3d motion = f.modes * N.ldlt().solve(r);
    for (int32_t n = 1; n <= net.Nk; ++n) {
        const auto k = static_cast<size_t>(n);
        d[3 * k - 2] -= deflectionRow(net, f, n) * motion;
        d[3 * k - 1] -= motion(1) / f.L;
        d[3 * k] -= motion(2) / f.L;
    }
}

}  // namespace matrices
