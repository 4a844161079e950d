/*
 * Keeps an undo and a redo ring of snapshot files and moves the editor's global data between
 * memory and those files. An action code selects a list of parts; each part's codec has a writer
 * for the present values and a reader that returns a closure to put the read values in place
 * later. RecordAction must run before an edit changes data, followed by CommitAction, or by
 * RollbackAction when the edit is given up. Undo and Redo share one step with the rings exchanged.
 * Without the files of CreateUndoFiles, recording and undoing do nothing.
 */
#include "data_editor/core/undo_journal.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <system_error>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#endif

namespace fs = std::filesystem;

namespace BasDoAction {

namespace {

using plat::TextFileReader;
using plat::TextFileWriter;
using Apply = std::function<void()>;

// Upper limit for a count whatever the file size allows; it is the one upper limit left when
// readCount is told that no items follow.
constexpr int32_t kMaxCount = 20'000'000;

// A size that cannot be read counts as 0, so readCount then refuses nearly every count that has
// items instead of letting it pass unchecked.
int64_t snapshotSize(const TextFileReader& in) {
    std::error_code ec;
    const auto size = fs::file_size(in.path(), ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

// A count of items of `valuesPerItem` values each: every value takes at least
// two bytes of the snapshot (the value and its separator), so a count is
// bounded by what the file can hold before anything is sized by it.
int32_t readCount(TextFileReader& in, int64_t valuesPerItem = 1) {
    // The 64-bit valuesPerItem keeps the product from overflowing. The 2 extra bytes are slack for
    // the last separator. Example: 5 nodes of 2 values each need 20 bytes, so a snapshot of 17
    // bytes is refused (20 > 19) and one of 18 passes. The test bounds the allocation; it does not
    // prove that all items are there.
    const int32_t n = in.inputLong();
    if (n < 0 || n > kMaxCount || (valuesPerItem > 0 && n * valuesPerItem * 2 > snapshotSize(in) + 2))
        throw plat::VbError(plat::kErrDamagedFile, "العدد " + std::to_string(n) + " خارج المدى", in.path());
    return n;
}

// Eight values per segment in a fixed order, which readSegment repeats. The readers of the border
// and the openings pass 8 to readCount for that reason, so a field added here also changes
// readSegment and those two counts.
void writeSegment(TextFileWriter& out, const kalfiles::MeshSegment& s) {
    out.writeBoolean(s.ArcType).endLine();
    out.writeSingle(s.Pt1.X).writeSingle(s.Pt1.Y).endLine();
    out.writeSingle(s.Pt2.X).writeSingle(s.Pt2.Y).endLine();
    out.writeSingle(s.Center.X).writeSingle(s.Center.Y).endLine();
    out.writeBoolean(s.ReverseDirection).endLine();
}
kalfiles::MeshSegment readSegment(TextFileReader& in) {
    kalfiles::MeshSegment s;
    s.ArcType = in.inputBoolean();
    s.Pt1.X = in.inputSingle();
    s.Pt1.Y = in.inputSingle();
    s.Pt2.X = in.inputSingle();
    s.Pt2.Y = in.inputSingle();
    s.Center.X = in.inputSingle();
    s.Center.Y = in.inputSingle();
    s.ReverseDirection = in.inputBoolean();
    return s;
}

// Values of one index range 1..n (index 0 kept empty), read in a row.
template <class T, class F>
std::vector<T> readArray(int32_t n, F readOne) {
    // Sized n + 1 so that the restored array is indexed with the same 1-based numbers as the live
    // one; n = 0 gives a vector with just the unused slot 0.
    std::vector<T> v(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) v[i] = readOne();
    return v;
}

// Bounds-checked read for the writers: an index past the end gives a zero or an empty text, so an
// array shorter than its count still yields a full record and the reader finds the number of
// values it expects.
template <class T>
T at(const std::vector<T>& v, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[i] : T{};
}

// A count-bound array that the snapshot does not carry keeps its values and
// grows to the restored count.
template <class T>
void growTo(std::vector<T>& v, int32_t n) {
    // A longer array keeps its tail, since nothing is cut off here; added slots are zero.
    if (v.size() < static_cast<size_t>(n) + 1) v.resize(static_cast<size_t>(n) + 1);
}

// Builds the codecs for the data held in GLOBAL. A writer and its reader must agree value for
// value, because a snapshot holds bare values without names. The readers fill local variables and
// leave the globals alone; the returned closure does the assigning. The mutable closures move
// their vectors out, so they can be run just once.
std::map<Part, PartCodec> builtInParts() {
    using namespace GLOBAL;
    std::map<Part, PartCodec> p;

    p[Part::Nodes] = {[](TextFileWriter& o) {
                          o.writeLong(Nk).endLine();
                          for (int32_t i = 1; i <= Nk; ++i) o.writeSingle(at(XGriD, i)).writeSingle(at(YGriD, i)).endLine();
                      },
                      [](TextFileReader& in) -> Apply {
                          const int32_t n = readCount(in, 2);
                          std::vector<float> x(n + 1), y(n + 1);
                          for (int32_t i = 1; i <= n; ++i) {
                              x[i] = in.inputSingle();
                              y[i] = in.inputSingle();
                          }
                          return [n, x = std::move(x), y = std::move(y)]() mutable {
                              Nk = n;
                              XGriD = std::move(x);
                              YGriD = std::move(y);
                          };
                      }};
    p[Part::Elements] = {[](TextFileWriter& o) {
                             o.writeLong(NE).endLine();
                             for (int32_t e = 1; e <= NE; ++e) {
                                 const FElementType el = at(FElement, e);
                                 // The element type serves as its number of corners, and that many
                                 // pairs of node and side are written; the second limit of the
                                 // loop keeps k within four corners whatever the type holds.
                                 const int t = static_cast<int>(el.Type);
                                 o.writeLong(t).endLine();
                                 for (int k = 1; k <= t && k <= 4; ++k) {
                                     o.writeLong(el.Node[k]).endLine();
                                     o.writeLong(el.Side[k]).endLine();
                                 }
                             }
                         },
                         [](TextFileReader& in) -> Apply {
                             // The smallest record is the type and three pairs of node and side, 1
                             // + 3 * 2 = 7 values. An element with four corners has 9, so the
                             // bound is loose for it but refuses no complete file.
                             const int32_t n = readCount(in, 7);
                             std::vector<FElementType> els(n + 1);
                             for (int32_t e = 1; e <= n; ++e) {
                                 const int32_t t = in.inputLong();
                                 // Checked before the loop, because t becomes the loop limit for
                                 // the corner arrays.
                                 if (t != 3 && t != 4)
                                     throw plat::VbError(plat::kErrDamagedFile, "نوع العنصر " + std::to_string(t) + " ليس 3 ولا 4", in.path());
                                 els[e].Type = static_cast<ElementType>(t);
                                 for (int k = 1; k <= t; ++k) {
                                     els[e].Node[k] = in.inputLong();
                                     els[e].Side[k] = in.inputLong();
                                 }
                             }
                             return [n, els = std::move(els)]() mutable {
                                 NE = n;
                                 FElement = std::move(els);
                             };
                         }};
    p[Part::RasterLines] = {[](TextFileWriter& o) {
                                const auto& m = MeshInput;
                                // The number written is that of the intervals, one less than the
                                // values: five x values give nx = 4. With 0 no coordinates follow,
                                // so the reader must use the same condition, and its loops run
                                // from 0 to nx inclusive.
                                const int32_t nx = m.xElement.empty() ? 0 : static_cast<int32_t>(m.xElement.size()) - 1;
                                const int32_t ny = m.yElement.empty() ? 0 : static_cast<int32_t>(m.yElement.size()) - 1;
                                o.writeLong(nx).writeLong(ny).endLine();
                                if (nx > 0)
                                    for (float v : m.xElement) o.writeSingle(v).endLine();
                                if (ny > 0)
                                    for (float v : m.yElement) o.writeSingle(v).endLine();
                            },
                            [](TextFileReader& in) -> Apply {
                                const int32_t nx = readCount(in), ny = readCount(in);
                                std::vector<float> x, y;
                                if (nx > 0)
                                    for (int32_t i = 0; i <= nx; ++i) x.push_back(in.inputSingle());
                                if (ny > 0)
                                    for (int32_t i = 0; i <= ny; ++i) y.push_back(in.inputSingle());
                                return [x = std::move(x), y = std::move(y)]() mutable {
                                    MeshInput.xElement = std::move(x);
                                    MeshInput.yElement = std::move(y);
                                };
                            }};
    p[Part::SlabBorder] = {[](TextFileWriter& o) {
                               o.writeLong(static_cast<int32_t>(MeshInput.border.size())).endLine();
                               for (const auto& s : MeshInput.border) writeSegment(o, s);
                           },
                           [](TextFileReader& in) -> Apply {
                               const int32_t n = readCount(in, 8);
                               std::vector<kalfiles::MeshSegment> b;
                               for (int32_t i = 0; i < n; ++i) b.push_back(readSegment(in));
                               return [b = std::move(b)]() mutable { MeshInput.border = std::move(b); };
                           }};
    p[Part::Openings] = {[](TextFileWriter& o) {
                             const auto& m = MeshInput;
                             o.writeLong(static_cast<int32_t>(m.openings.size())).writeLong(m.openingSegmentBound).endLine();
                             for (const auto& op : m.openings) {
                                 o.writeLong(static_cast<int32_t>(op.size())).endLine();
                                 for (const auto& s : op) writeSegment(o, s);
                             }
                         },
                         [](TextFileReader& in) -> Apply {
                             // Each opening has at least its own segment count, hence one value
                             // per item. The bound is stored and restored as it is and no items
                             // belong to it, so it is checked with 0 values per item, which skips
                             // the file size test.
                             const int32_t n = readCount(in), bound = readCount(in, 0);
                             std::vector<std::vector<kalfiles::MeshSegment>> ops(n);
                             for (auto& op : ops) {
                                 const int32_t k = readCount(in, 8);
                                 for (int32_t i = 0; i < k; ++i) op.push_back(readSegment(in));
                             }
                             return [bound, ops = std::move(ops)]() mutable {
                                 MeshInput.openings = std::move(ops);
                                 MeshInput.openingSegmentBound = bound;
                             };
                         }};
    p[Part::ReferenceLines] = {[](TextFileWriter& o) {
                                   o.writeLong(static_cast<int32_t>(MeshInput.lines.size())).endLine();
                                   for (const auto& l : MeshInput.lines) {
                                       o.writeSingle(l.start.X).writeSingle(l.start.Y).endLine();
                                       o.writeSingle(l.end.X).writeSingle(l.end.Y).endLine();
                                   }
                               },
                               [](TextFileReader& in) -> Apply {
                                   const int32_t n = readCount(in, 4);
                                   std::vector<kalfiles::MeshLine> ls(n);
                                   for (auto& l : ls) {
                                       l.start.X = in.inputSingle();
                                       l.start.Y = in.inputSingle();
                                       l.end.X = in.inputSingle();
                                       l.end.Y = in.inputSingle();
                                   }
                                   return [ls = std::move(ls)]() mutable { MeshInput.lines = std::move(ls); };
                               }};
    p[Part::ReferencePoints] = {[](TextFileWriter& o) {
                                    o.writeLong(static_cast<int32_t>(MeshInput.points.size())).endLine();
                                    for (const auto& pt : MeshInput.points) o.writeSingle(pt.X).writeSingle(pt.Y).endLine();
                                },
                                [](TextFileReader& in) -> Apply {
                                    const int32_t n = readCount(in, 2);
                                    std::vector<SinglePoint> ps(n);
                                    for (auto& pt : ps) {
                                        pt.X = in.inputSingle();
                                        pt.Y = in.inputSingle();
                                    }
                                    return [ps = std::move(ps)]() mutable { MeshInput.points = std::move(ps); };
                                }};
    p[Part::ElementGroupNumbers] = {[](TextFileWriter& o) {
                                        // The count is NE at the time of writing. The restore
                                        // replaces the group numbers and leaves NE alone, so the
                                        // array fits the net as long as the number of elements has
                                        // not changed since.
                                        o.writeLong(NE).endLine();
                                        for (int32_t e = 1; e <= NE; ++e) o.writeLong(at(ElementGroupNumber, e)).endLine();
                                    },
                                    [](TextFileReader& in) -> Apply {
                                        const int32_t n = readCount(in);
                                        auto g = readArray<int16_t>(n, [&] { return in.inputInteger(); });
                                        return [g = std::move(g)]() mutable { ElementGroupNumber = std::move(g); };
                                    }};
    p[Part::ElementGroupValues] = {[](TextFileWriter& o) {
                                       o.writeLong(NElementGroup).endLine();
                                       for (int32_t g = 1; g <= NElementGroup; ++g)
                                           o.writeSingle(at(GroupElasticModulus, g)).writeSingle(at(GroupPoissonRatio, g))
                                               .writeSingle(at(GroupThickness, g)).endLine();
                                   },
                                   [](TextFileReader& in) -> Apply {
                                       const int32_t n = readCount(in, 3);
                                       std::vector<float> e(n + 1), nu(n + 1), t(n + 1);
                                       for (int32_t g = 1; g <= n; ++g) {
                                           e[g] = in.inputSingle();
                                           nu[g] = in.inputSingle();
                                           t[g] = in.inputSingle();
                                       }
                                       return [n, e = std::move(e), nu = std::move(nu), t = std::move(t)]() mutable {
                                           NElementGroup = n;
                                           GroupElasticModulus = std::move(e);
                                           GroupPoissonRatio = std::move(nu);
                                           GroupThickness = std::move(t);
                                       };
                                   }};
    p[Part::Beams] = {[](TextFileWriter& o) {
                          o.writeLong(NEGrid).endLine();
                          for (int32_t i = 1; i <= NEGrid; ++i)
                              o.writeLong(at(NTy, i)).writeLong(at(NodeStart, i)).writeLong(at(NodeEnd, i)).endLine();
                      },
                      [](TextFileReader& in) -> Apply {
                          const int32_t n = readCount(in, 3);
                          std::vector<int32_t> t(n + 1), s(n + 1), e(n + 1);
                          for (int32_t i = 1; i <= n; ++i) {
                              t[i] = in.inputLong();
                              s[i] = in.inputLong();
                              e[i] = in.inputLong();
                          }
                          return [n, t = std::move(t), s = std::move(s), e = std::move(e)]() mutable {
                              NEGrid = n;
                              NTy = std::move(t);
                              NodeStart = std::move(s);
                              NodeEnd = std::move(e);
                          };
                      }};
    p[Part::BeamGroups] = {[](TextFileWriter& o) {
                               o.writeLong(NGridGruppe).endLine();
                               for (int32_t g = 1; g <= NGridGruppe; ++g) {
                                   o.writeSingle(at(EmGirder, g)).writeSingle(at(GmGirder, g)).writeSingle(at(GirderHeight, g))
                                       .writeSingle(at(GirderWidth, g)).endLine();
                                   o.writeSingle(at(GirderInertia, g)).writeSingle(at(GirderTorsion, g))
                                       .writeSingle(at(GirderWeight, g)).endLine();
                                   o.writeSingle(at(GirderArea, g)).endLine();
                               }
                           },
                           [](TextFileReader& in) -> Apply {
                               const int32_t n = readCount(in, 8);
                               std::array<std::vector<float>, 8> v;
                               for (auto& a : v) a.assign(n + 1, 0.0f);
                               // The inner loop takes one value for each of the eight vectors, so
                               // v[0] to v[7] follow the writer's order from EmGirder to
                               // GirderArea. The assignments below depend on the same positions:
                               // swapping two values in the writer alone would, for example, put a
                               // width into the height.
                               for (int32_t g = 1; g <= n; ++g)
                                   for (auto& a : v) a[g] = in.inputSingle();
                               return [n, v = std::move(v)]() mutable {
                                   NGridGruppe = n;
                                   EmGirder = std::move(v[0]);
                                   GmGirder = std::move(v[1]);
                                   GirderHeight = std::move(v[2]);
                                   GirderWidth = std::move(v[3]);
                                   GirderInertia = std::move(v[4]);
                                   GirderTorsion = std::move(v[5]);
                                   GirderWeight = std::move(v[6]);
                                   GirderArea = std::move(v[7]);
                               };
                           }};

    // Springs: slab (one line each), frame and wall (one value per line).
    auto springs = [](int kind) {
        // One factory serves three layouts chosen by kind: 0 is slab (node, vertical, rotation X,
        // rotation Y), 1 is frame (node, horizontal, vertical, rotation X) and 2 is wall (node,
        // horizontal, vertical). The lambdas capture kind by value because the codec outlives this
        // call.
        PartCodec c;
        c.write = [kind](TextFileWriter& o) {
            const auto& s = SpringSupportData;
            o.writeLong(s.NSpring).endLine();
            for (int32_t i = 1; i <= s.NSpring; ++i) {
                if (kind == 0) {
                    o.writeLong(at(s.SpringNode, i)).writeSingle(at(s.SpringVertical, i))
                        .writeSingle(at(s.SpringRotationX, i)).writeSingle(at(s.SpringRotationY, i)).endLine();
                    continue;
                }
                o.writeLong(at(s.SpringNode, i)).endLine();
                o.writeSingle(at(s.SpringHorizontal, i)).endLine();
                o.writeSingle(at(s.SpringVertical, i)).endLine();
                if (kind == 1) o.writeSingle(at(s.SpringRotationX, i)).endLine();
            }
        };
        c.read = [kind](TextFileReader& in) -> Apply {
            const int32_t n = readCount(in);
            std::vector<int32_t> node(n + 1);
            std::vector<float> v(n + 1), rx(n + 1), ry(n + 1), h(n + 1);
            for (int32_t i = 1; i <= n; ++i) {
                node[i] = in.inputLong();
                if (kind == 0) {
                    v[i] = in.inputSingle();
                    rx[i] = in.inputSingle();
                    ry[i] = in.inputSingle();
                    continue;
                }
                h[i] = in.inputSingle();
                v[i] = in.inputSingle();
                if (kind == 1) rx[i] = in.inputSingle();
            }
            // The closure holds all vectors, also those the kind does not use, but assigns just
            // the arrays of its kind: a frame restore leaves SpringRotationY as it is.
            return [=]() mutable {
                auto& s = SpringSupportData;
                s.NSpring = n;
                s.SpringNode = std::move(node);
                s.SpringVertical = std::move(v);
                if (kind == 0) {
                    s.SpringRotationX = std::move(rx);
                    s.SpringRotationY = std::move(ry);
                } else {
                    s.SpringHorizontal = std::move(h);
                    if (kind == 1) s.SpringRotationX = std::move(rx);
                }
                growTo(s.SpringColumnType, n);
            };
        };
        return c;
    };
    p[Part::SlabSprings] = springs(0);
    p[Part::FrameSprings] = springs(1);
    p[Part::WallSprings] = springs(2);

    // Supports: node, then the conditions as whole lines (slab W, ThetaY,
    // ThetaX; frame U, W, Theta and the hinges; wall U, W).
    auto supports = [](int kind) {
        using Field = std::vector<std::string> SupportDataType::*;
        // The pointers to members say which condition arrays a kind has and in which order they
        // stand in the file; writer, reader and restore all walk this table. It is static, so the
        // lambdas use it without a capture and it lives as long as the codecs.
        static const std::vector<Field> fields[3] = {
            {&SupportDataType::SupportW, &SupportDataType::SupportThetaY, &SupportDataType::SupportThetaX},
            {&SupportDataType::SupportU, &SupportDataType::SupportW, &SupportDataType::SupportTheta},
            {&SupportDataType::SupportU, &SupportDataType::SupportW}};
        PartCodec c;
        c.write = [kind](TextFileWriter& o) {
            const auto& s = SupportData;
            o.writeLong(s.NSupport).endLine();
            if (kind == 1) o.writeLong(s.NHinge).endLine();
            for (int32_t i = 1; i <= s.NSupport; ++i) {
                o.writeLong(at(s.SupportNode, i)).endLine();
                // Conditions are texts and may be empty, so each is written and read as a whole
                // line and not as a separated value.
                for (Field f : fields[kind]) o.printLine(at(s.*f, i));
            }
            if (kind == 1)
                for (int32_t i = 1; i <= s.NHinge; ++i) {
                    o.writeLong(at(s.HingeBeam, i)).endLine();
                    o.writeLong(at(s.HingeKind, i)).endLine();
                }
        };
        c.read = [kind](TextFileReader& in) -> Apply {
            const int32_t n = readCount(in);
            // For slab and wall nh is 0, so the hinge loop below does not run, and the restore
            // leaves the live hinges untouched.
            const int32_t nh = kind == 1 ? readCount(in) : 0;
            std::vector<int32_t> node(n + 1);
            // Indexed first by condition and then by support: kind 0 with 3 supports gives 3
            // vectors of 4 texts, the first text of each unused.
            std::vector<std::vector<std::string>> cond(fields[kind].size(), std::vector<std::string>(n + 1));
            for (int32_t i = 1; i <= n; ++i) {
                node[i] = in.inputLong();
                for (auto& c : cond) c[i] = in.lineInput();
            }
            std::vector<int32_t> beam(nh + 1);
            std::vector<int16_t> hk(nh + 1);
            for (int32_t i = 1; i <= nh; ++i) {
                beam[i] = in.inputLong();
                hk[i] = in.inputInteger();
            }
            return [=]() mutable {
                auto& s = SupportData;
                s.NSupport = n;
                s.SupportNode = std::move(node);
                for (size_t f = 0; f < fields[kind].size(); ++f) s.*fields[kind][f] = std::move(cond[f]);
                if (kind == 1) {
                    s.NHinge = nh;
                    s.HingeBeam = std::move(beam);
                    s.HingeKind = std::move(hk);
                }
                growTo(s.SupportColumnType, n);
            };
        };
        return c;
    };
    // The hinges alone: the beam edits renumber them with the beams.
    p[Part::Hinges] = {[](TextFileWriter& o) {
                           const auto& s = SupportData;
                           // The same hinge data as in the part for frame supports, but without
                           // the supports and with beam and kind on one line. A snapshot of one
                           // part cannot be read as the other.
                           o.writeLong(s.NHinge).endLine();
                           for (int32_t i = 1; i <= s.NHinge; ++i)
                               o.writeLong(at(s.HingeBeam, i)).writeInteger(at(s.HingeKind, i)).endLine();
                       },
                       [](TextFileReader& in) -> Apply {
                           const int32_t n = readCount(in, 2);
                           std::vector<int32_t> beam(n + 1);
                           std::vector<int16_t> kind(n + 1);
                           for (int32_t i = 1; i <= n; ++i) {
                               beam[i] = in.inputLong();
                               kind[i] = in.inputInteger();
                           }
                           return [n, beam = std::move(beam), kind = std::move(kind)]() mutable {
                               SupportData.NHinge = n;
                               SupportData.HingeBeam = std::move(beam);
                               SupportData.HingeKind = std::move(kind);
                           };
                       }};
    p[Part::SlabSupports] = supports(0);
    p[Part::FrameSupportsAndHinges] = supports(1);
    p[Part::WallSupports] = supports(2);

    p[Part::AdditionalSettlements] = {[](TextFileWriter& o) {
                                          o.writeLong(NAddSettlement).endLine();
                                          for (int32_t i = 1; i <= NAddSettlement; ++i)
                                              o.writeLong(at(AddSettlementNode, i)).writeSingle(at(AddSettlementValue, i)).endLine();
                                      },
                                      [](TextFileReader& in) -> Apply {
                                          const int32_t n = readCount(in, 2);
                                          std::vector<int32_t> node(n + 1);
                                          std::vector<float> v(n + 1);
                                          for (int32_t i = 1; i <= n; ++i) {
                                              node[i] = in.inputLong();
                                              v[i] = in.inputSingle();
                                          }
                                          return [=]() mutable {
                                              NAddSettlement = n;
                                              AddSettlementNode = std::move(node);
                                              AddSettlementValue = std::move(v);
                                          };
                                      }};
    p[Part::Piles] = {[](TextFileWriter& o) {
                          o.writeLong(NPile).endLine();
                          for (int32_t i = 1; i <= NPile; ++i) o.writeLong(at(PileNode, i)).writeLong(at(PileGroupNumber, i)).endLine();
                      },
                      [](TextFileReader& in) -> Apply {
                          const int32_t n = readCount(in, 2);
                          std::vector<int32_t> node(n + 1), g(n + 1);
                          for (int32_t i = 1; i <= n; ++i) {
                              node[i] = in.inputLong();
                              g[i] = in.inputLong();
                          }
                          return [=]() mutable {
                              NPile = n;
                              PileNode = std::move(node);
                              PileGroupNumber = std::move(g);
                          };
                      }};
    p[Part::PileGroups] = {[](TextFileWriter& o) {
                               o.writeLong(NPGTimp).endLine();
                               // Two passes: first a record of 11 values per group (two whole
                               // numbers, seven singles, a text line and the stiffness), then the
                               // layers of all groups. The reader needs every layer count before
                               // it can size the layer tables, so the layers do not stand next to
                               // their group.
                               for (int32_t g = 1; g <= NPGTimp; ++g) {
                                   o.writeLong(at(NzTimp, g)).endLine();
                                   o.writeLong(at(CalculationAccordingTimp, g)).endLine();
                                   for (const auto* v : {&DTimp, &DfTimp, &QSSUTimp, &CUUTimp, &SIGTimp, &SIG1Timp, &SIGGRTimp})
                                       o.writeSingle(at(*v, g)).endLine();
                                   o.printLine(at(PzTimp, g));
                                   o.writeSingle(at(PileStiffness, g)).endLine();
                               }
                               // The layer tables are indexed by layer first and group second. A
                               // table with fewer layers than the group's count gives 0 for the
                               // rest, so each layer still writes its five values.
                               auto layer = [](const std::vector<std::vector<float>>& a, int32_t k, int32_t g) {
                                   return k < static_cast<int32_t>(a.size()) ? at(a[k], g) : 0.0f;
                               };
                               for (int32_t g = 1; g <= NPGTimp; ++g)
                                   for (int32_t k = 1; k <= at(NzTimp, g); ++k) {
                                       for (const auto* a : {&L1Timp, &QssTimp, &CuTimp, &TauTimp}) o.writeSingle(layer(*a, k, g)).endLine();
                                       const int16_t sf = k < static_cast<int32_t>(SkinFrictionInputTimp.size())
                                                              ? at(SkinFrictionInputTimp[k], g) : int16_t{0};
                                       o.writeLong(sf).endLine();
                                   }
                           },
                           [](TextFileReader& in) -> Apply {
                               const int32_t n = readCount(in, 11);
                               std::vector<int32_t> nz(n + 1);
                               std::vector<int16_t> calc(n + 1);
                               std::array<std::vector<float>, 8> v;  // D, Df, QSSU, CUU, SIG, SIG1, SIGGR, stiffness
                               for (auto& a : v) a.assign(n + 1, 0.0f);
                               std::vector<std::string> pz(n + 1);
                               // The tables are rectangular, so the largest layer count sizes them
                               // for all groups, and counts that pass alone can be too large
                               // together. Example: 1000 groups need 22000 bytes and 1000 layers
                               // need 10000, so both pass in a snapshot of 40000 bytes; the tables
                               // would take 1001 * 1001 = 1002001 cells each, above the limit of
                               // 16 * 40000 + 262144 = 902144, and the file is refused.
                               int32_t maxNz = 0;
                               for (int32_t g = 1; g <= n; ++g) {
                                   nz[g] = readCount(in, 5);
                                   maxNz = std::max(maxNz, nz[g]);
                                   calc[g] = in.inputInteger();
                                   // The text line stands between the seventh and the eighth
                                   // single, so the stiffness, v[7], is read after it and not in
                                   // this loop.
                                   for (int i = 0; i < 7; ++i) v[i][g] = in.inputSingle();
                                   pz[g] = in.lineInput();
                                   v[7][g] = in.inputSingle();
                               }
                               // the layer tables are sized by the largest layer count times the groups
                               if ((int64_t{maxNz} + 1) * (int64_t{n} + 1) > 16 * snapshotSize(in) + 262144)
                                   throw plat::VbError(plat::kErrDamagedFile, "عدد طبقات الخوازيق خارج المدى", in.path());
                               std::array<std::vector<std::vector<float>>, 4> layers;
                               for (auto& a : layers) a.assign(maxNz + 1, std::vector<float>(n + 1, 0.0f));
                               std::vector<std::vector<int16_t>> skin(maxNz + 1, std::vector<int16_t>(n + 1, 0));
                               // Just layers 1 to nz[g] were written; the remaining cells of a
                               // group with fewer layers stay 0.
                               for (int32_t g = 1; g <= n; ++g)
                                   for (int32_t k = 1; k <= nz[g]; ++k) {
                                       for (auto& a : layers) a[k][g] = in.inputSingle();
                                       skin[k][g] = in.inputInteger();
                                   }
                               return [=]() mutable {
                                   NPGTimp = n;
                                   NzTimp = std::move(nz);
                                   CalculationAccordingTimp = std::move(calc);
                                   DTimp = std::move(v[0]);
                                   DfTimp = std::move(v[1]);
                                   QSSUTimp = std::move(v[2]);
                                   CUUTimp = std::move(v[3]);
                                   SIGTimp = std::move(v[4]);
                                   SIG1Timp = std::move(v[5]);
                                   SIGGRTimp = std::move(v[6]);
                                   PileStiffness = std::move(v[7]);
                                   PzTimp = std::move(pz);
                                   L1Timp = std::move(layers[0]);
                                   QssTimp = std::move(layers[1]);
                                   CuTimp = std::move(layers[2]);
                                   TauTimp = std::move(layers[3]);
                                   SkinFrictionInputTimp = std::move(skin);
                               };
                           }};

    // Zones by hand: three whole numbers per entry.
    using Z = BoringZonesType;
    auto triple = [](int32_t Z::*count, std::vector<int16_t> Z::*a, std::vector<int16_t> Z::*b, std::vector<int16_t> Z::*c) {
        // Serves three parallel arrays and their count, given as pointers to members so that
        // triangles and linear zones share the code. The pointers are captured by value, while
        // BoringZones is accessed when the codec runs, not when it is built.
        PartCodec codec;
        codec.write = [=](TextFileWriter& o) {
            const Z& z = BoringZones;
            o.writeLong(z.*count).endLine();
            for (int32_t i = 1; i <= z.*count; ++i) o.writeLong(at(z.*a, i)).writeLong(at(z.*b, i)).writeLong(at(z.*c, i)).endLine();
        };
        codec.read = [=](TextFileReader& in) -> Apply {
            const int32_t n = readCount(in, 3);
            std::vector<int16_t> va(n + 1), vb(n + 1), vc(n + 1);
            for (int32_t i = 1; i <= n; ++i) {
                va[i] = in.inputInteger();
                vb[i] = in.inputInteger();
                vc[i] = in.inputInteger();
            }
            return [=]() mutable {
                BoringZones.*count = n;
                BoringZones.*a = std::move(va);
                BoringZones.*b = std::move(vb);
                BoringZones.*c = std::move(vc);
            };
        };
        return codec;
    };
    p[Part::HandTriangles] = triple(&Z::TriangleCount, &Z::TriangleBoring1, &Z::TriangleBoring2, &Z::TriangleBoring3);
    p[Part::HandLinearZones] = triple(&Z::LinearCount, &Z::LinearBoring1, &Z::LinearBoring2, &Z::LinearSide);
    p[Part::ConstantNodes] = {[](TextFileWriter& o) {
                                  const Z& z = BoringZones;
                                  o.writeLong(z.ConstantNodeCount).endLine();
                                  for (int32_t i = 1; i <= z.ConstantNodeCount; ++i)
                                      o.writeLong(at(z.ConstantNode, i)).writeLong(at(z.ConstantBoring, i)).endLine();
                              },
                              [](TextFileReader& in) -> Apply {
                                  const int32_t n = readCount(in, 2);
                                  std::vector<int32_t> node(n + 1), b(n + 1);
                                  for (int32_t i = 1; i <= n; ++i) {
                                      node[i] = in.inputLong();
                                      b[i] = in.inputLong();
                                  }
                                  return [=]() mutable {
                                      BoringZones.ConstantNodeCount = n;
                                      BoringZones.ConstantNode = std::move(node);
                                      BoringZones.ConstantBoring = std::move(b);
                                  };
                              }};

    // Single values.
    auto singles = [](std::vector<float*> values, bool oneLine) {
        // The codec holds the addresses of the globals and so works on their value at the time of
        // the call. The oneLine flag changes just the line breaks in the file; the reader takes
        // the values one after another in either case.
        PartCodec c;
        c.write = [=](TextFileWriter& o) {
            for (float* v : values) {
                o.writeSingle(*v);
                if (!oneLine) o.endLine();
            }
            if (oneLine) o.endLine();
        };
        c.read = [=](TextFileReader& in) -> Apply {
            std::vector<float> r;
            for (size_t i = 0; i < values.size(); ++i) r.push_back(in.inputSingle());
            return [=] {
                for (size_t i = 0; i < values.size(); ++i) *values[i] = r[i];
            };
        };
        return c;
    };
    p[Part::PileModuli] = singles({&SngGP, &SngEP}, true);
    p[Part::FoundationLevel] = singles({&FoundationLevel}, false);
    p[Part::SlabOrigin] = singles({&Xo, &yo, &Beta}, false);
    p[Part::SlabUnitWeight] = singles({&SlabUnitWeight}, false);
    p[Part::FoundationDepth] = {[](TextFileWriter& o) { o.writeLong(NElementGroup).writeSingle(SngTk).writeSingle(SngTf).endLine(); },
                                [](TextFileReader& in) -> Apply {
                                    const int32_t n = readCount(in, 0);  // a count only: no item follows
                                    const float tk = in.inputSingle(), tf = in.inputSingle();
                                    // Sets NElementGroup alone; the group arrays, which
                                    // Part::ElementGroupValues restores, keep their size and
                                    // content.
                                    return [=] {
                                        NElementGroup = n;
                                        SngTk = tk;
                                        SngTf = tf;
                                    };
                                }};
    p[Part::MeshGenerationType] = {[](TextFileWriter& o) { o.writeLong(MeshInput.meshGenerationType).endLine(); },
                                   [](TextFileReader& in) -> Apply {
                                       const int32_t t = in.inputLong();
                                       return [=] { MeshInput.meshGenerationType = t; };
                                   }};
    p[Part::ZoneMethod] = {[](TextFileWriter& o) { o.writeLong(BoringZones.ZoneMethod).endLine(); },
                           [](TextFileReader& in) -> Apply {
                               const int16_t m = in.inputInteger();
                               return [=] { BoringZones.ZoneMethod = m; };
                           }};
    return p;
}

// Built on first use and then extended by RegisterPart. The registry has to stay the same between
// writing and reading a snapshot: a part without a codec is skipped on both sides, so one
// registered in between would look for values that were not written.
std::map<Part, PartCodec>& parts() {
    static std::map<Part, PartCodec> p = builtInParts();
    return p;
}

// Says which parts are saved for an action, so data that an action changes outside its list is not
// undone. The order in a list is the order in the snapshot file. Some parts named here, such as
// EditorState, FrameLoads and ViewWindow, have no built-in codec and take part once RegisterPart
// has supplied one.
std::map<int32_t, std::vector<Part>> actionParts() {
    using P = Part;
    std::map<int32_t, std::vector<P>> m;
    auto set = [&](std::initializer_list<int32_t> codes, std::vector<P> list) {
        for (int32_t c : codes) m[c] = list;
    };
    // Elements hold node numbers, so for the codes with this list both parts are saved together
    // and come back from the same moment.
    const std::vector<P> net{P::Nodes, P::Elements};
    set({2, 67, 70}, {P::Nodes});
    set({3}, {P::Elements});
    set({62, 68, 69, 71, 72}, net);
    set({64, 65}, {P::Nodes, P::Elements, P::EditorState});
    set({4}, {P::SlabBorder});
    // a new slab boundary: the boundary and openings it clears, and the mode it leaves
    set({8}, {P::SlabBorder, P::Openings, P::EditorState});
    set({5, 9}, {P::Openings});
    set({6, 10}, {P::ReferenceLines});
    set({7, 11}, {P::ReferencePoints});
    // deleting or editing a beam renumbers or drops its hinges and member loads
    set({12, 14}, {P::Beams, P::Hinges, P::FrameLoads});
    set({13, 15}, {P::Beams});
    set({16}, {P::BeamGroups});
    set({17, 20, 23}, {P::SlabSprings});
    set({18, 21, 24}, {P::FrameSprings});
    set({19, 22, 25}, {P::WallSprings});
    set({26, 30, 33}, {P::SlabSupports});
    set({27, 28, 31, 34, 43, 44}, {P::FrameSupportsAndHinges});
    set({29, 32, 35}, {P::WallSupports});
    set({36, 38, 40, 41, 45, 46}, {P::FrameLoads});
    set({37, 39, 42}, {P::WallLoads});
    set({47, 48, 49}, {P::AdditionalSettlements});
    set({50, 51, 52}, {P::Piles});
    set({53}, {P::PileGroups});
    set({55, 61}, {P::ElementGroupNumbers});
    set({60}, {P::ElementGroupValues});
    set({66}, {P::RasterLines});
    set({73}, {P::HandTriangles});
    set({74}, {P::HandLinearZones});
    set({75}, {P::ConstantNodes});
    set({78}, {P::PointLoads});
    set({79}, {P::MomentsMx});
    set({80}, {P::MomentsMy});
    set({81}, {P::LineLoads});
    set({82}, {P::LineMoments});
    set({83}, {P::LoadPolygons});
    set({84}, {P::DistributedLoads});
    set({85, 86}, {P::PointLoads, P::MomentsMx, P::MomentsMy, P::LineLoads, P::LineMoments, P::LoadPolygons,
                   P::DistributedLoads});
    set({87}, {P::ColumnTypes});
    set({88}, {P::PlotFlags});
    set({89}, {P::DisplayFlags});
    set({90}, {P::Fonts});
    set({91}, {P::LineFormats});
    set({92}, {P::FillColours});
    set({93}, {P::Ordinates});
    set({94}, {P::AddedDataSelection});
    set({54}, {P::PileModuli});
    set({56}, {P::FoundationLevel});
    set({57}, {P::SlabOrigin});
    set({58}, {P::FoundationDepth});
    set({59}, {P::SlabUnitWeight});
    set({63}, {P::MeshGenerationType});
    set({76}, {P::ZoneMethod});
    set({77}, {P::LoadDistribution});
    set({95, 96, 97, 98, 99}, {P::ViewWindow});
    return m;
}

// ---- temporary files ----
std::string& baseOverride() {
    static std::string s;
    return s;
}
std::string& processFolder() {
    static std::string s;
    return s;
}

// The process id in the folder name lets a later start find out whether the owner still runs. The
// Windows form carries 0 instead, and leftBehind goes by age there.
std::string processTag() {
#ifdef _WIN32
    return "undo-0-";
#else
    return "undo-" + std::to_string(::getpid()) + "-";
#endif
}

// A folder of an ended process: its pid no longer runs.
bool leftBehind(const fs::path& folder) {
    const std::string name = folder.filename().string();
    if (name.rfind("undo-", 0) != 0) return false;
#ifdef _WIN32
    std::error_code ec;
    // With no process id in the name, a folder counts as left behind when it was last written more
    // than 48 hours ago. A time that cannot be read keeps the folder.
    const auto age = fs::file_time_type::clock::now() - fs::last_write_time(folder, ec);
    return !ec && age > std::chrono::hours(48);
#else
    // The search starts after the five characters of the prefix: in "undo-1234-567" the next dash
    // is at 9, and the id is the 4 characters from position 5, "1234". A name without that dash,
    // or whose text gives no positive number, is left alone.
    const size_t dash = name.find('-', 5);
    if (dash == std::string::npos) return false;
    const long pid = std::strtol(name.substr(5, dash - 5).c_str(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) return false;
    // Signal 0 delivers nothing and just tests for the process. ESRCH, no such process, is the one
    // answer that counts as ended; a refusal for lack of permission means that the process exists,
    // so its folder stays. The folder also stays when the id has meanwhile gone to another
    // process.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#endif
}

// The per-user base folder: made private, refused when it is a link or
// belongs to someone else.
fs::path privateBase() {
    fs::path base = UndoBaseFolder();
    std::error_code ec;
    // The error code is not looked at here: if the folder could not be made, the directory test
    // below fails and throws.
    fs::create_directories(base, ec);
    if (fs::is_symlink(fs::symlink_status(base, ec)) || !fs::is_directory(base, ec))
        throw plat::VbError(plat::kErrPathFileAccess, "المجلد المؤقت ليس مجلدا خاصا بالمستخدم", base.string());
#ifndef _WIN32
    // lstat looks at the entry itself and not at the target of a link, so the owner compared is
    // that of the entry. The mode is set to 0700 after the checks, since a folder that already
    // existed may have been made with wider access.
    struct stat st {};
    if (::lstat(base.c_str(), &st) != 0 || st.st_uid != ::getuid())
        throw plat::VbError(plat::kErrPermissionDenied, "المجلد المؤقت ملك لمستخدم آخر", base.string());
    ::chmod(base.c_str(), 0700);
#endif
    return base;
}

void updateMenus() {
    Journal& j = journal();
    // Codes 88 to 99 stand for settings such as plot flags, fonts and the view window and do not
    // mark the net as changed. The flag is set here but not cleared, so undoing the last entry
    // leaves NetChanged as it was.
    if (j.UndoCount != 0 && j.LastAction != 0 && !(j.LastAction >= 88 && j.LastAction <= 99)) GLOBAL::NetChanged = true;
    GLOBAL::SetStatusText("");
    if (MenusChangedHook) MenusChangedHook();
}

// Called inside catch handlers. An exception that leaves HandleError is swallowed, so the caller
// can finish its own clean-up and return.
void report() {
    try {
        GLOBAL::HandleError();
    } catch (...) {
    }
}

// Shifts the ring when full (slot 0's file becomes the newest slot's file)
// and stores the code in the newest slot.
void pushSlot(UndoRingType& ring, int32_t code, int16_t& count) {
    // Entries live in slots 1 to 10. With 3 entries the new one goes to slot 4. With 10, entry 2
    // moves to slot 1, entry 1 falls into slot 0 and out of the count, and slot 10 gets the file
    // that slot 0 held, so each slot keeps a file of its own. The oldest entry's snapshot is then
    // still on disk, which lets a caller go back to the ring as it was.
    if (count < 10) {
        ++count;
    } else {
        const std::string spare = ring[0].FileName;
        for (int i = 0; i < 10; ++i) ring[i] = ring[i + 1];
        ring[10].FileName = spare;
    }
    ring[count].ActionCode = code;
}

// One undo (target = redo ring) or redo step. The source snapshot is read
// whole first, then the present state goes into the target ring, then the
// read values are put in place; any failure leaves data and rings as they were.
bool step(int32_t& targetCode, UndoRingType& target, int16_t& targetCount, int32_t& sourceCode,
          UndoRingType& source, int16_t& sourceCount) {
    Journal& j = journal();
    if (j.JournalOff || sourceCount <= 0 || !UndoFilesReady()) return false;
    const UndoSlot& from = source[sourceCount];
    // An entry recorded under another project would put that project's data into the open one. The
    // whole journal is dropped then, not just this entry.
    if (from.Project != j.Project) {
        plat::msgBox("خطوة التراجع لا تخص المشروع المفتوح.", plat::vbExclamation | plat::vbMsgBoxRtlReading,
                     "تراجع");
        ClearJournal();
        return false;
    }
    const int32_t code = from.ActionCode;
    std::function<void()> apply;
    try {
        ClsKalder::Prod = from.FileName;
        if (!fs::exists(from.FileName))
            throw plat::VbError(plat::kErrFileNotFound, "ملف التراجع غير موجود", from.FileName);
        std::vector<Apply> steps;
        TextFileReader in(from.FileName);
        for (Part p : PartsOfAction(code)) {
            auto it = parts().find(p);
            // The reader returns a closure and changes nothing yet, so a later part that turns out
            // damaged leaves the data in memory as it is.
            if (it != parts().end() && it->second.read) steps.push_back(it->second.read(in));
        }
        // Content left over means that the file and the codecs disagree, and values already read
        // could belong to other fields.
        if (!in.eof()) throw plat::VbError(plat::kErrDamagedFile, "ملف التراجع يحوي أكثر من بياناته", from.FileName);
        apply = [steps = std::move(steps)] {
            for (const Apply& a : steps) a();
        };
    } catch (...) {
        report();
        return false;
    }
    // The whole target ring is copied because pushSlot may shift it, which lowering the count
    // could not reverse.
    const UndoRingType savedTarget = target;
    const int16_t savedCount = targetCount;
    const int32_t savedCode = targetCode;
    targetCode = code;
    pushSlot(target, code, targetCount);
    target[targetCount].Project = j.Project;
    try {
        // Written under the same code, so the file holds the same parts and the opposite step can
        // bring the present state back.
        WriteSnapshot(target[targetCount].FileName, code);
    } catch (...) {
        target = savedTarget;
        targetCount = savedCount;
        targetCode = savedCode;
        report();
        return false;
    }
    apply();
    // Lowering the count gives up the source entry, while its file stays for reuse. From 3 entries
    // the count goes to 2 and sourceCode takes the code of slot 2, which the menu caption then
    // shows. At 0 the code comes from slot 0, and the menu captions do not look at it.
    sourceCount = static_cast<int16_t>(std::max(0, sourceCount - 1));
    sourceCode = source[sourceCount].ActionCode;
    if (AfterRestoreHook) AfterRestoreHook(code);
    updateMenus();
    return true;
}

}  // namespace

// Registering a part again replaces its codec, also a built-in one. Snapshots written with the
// former codec may then no longer match, so this belongs before the first recording.
void RegisterPart(Part part, PartCodec codec) { parts()[part] = std::move(codec); }
bool PartRegistered(Part part) { return parts().count(part) != 0; }

const std::vector<Part>& PartsOfAction(int32_t code) {
    // The result refers into a static table, so it stays valid and needs no copy. Code 1 and codes
    // outside the table give an empty list, and their snapshots have no content.
    static const std::map<int32_t, std::vector<Part>> table = actionParts();
    static const std::vector<Part> none;
    auto it = table.find(code);
    return it == table.end() ? none : it->second;
}

Journal& journal() {
    static Journal j;
    return j;
}

std::string UndoBaseFolder() {
    // Without an override the folder lies in the system's temporary folder. Outside Windows its
    // name ends in the user id, for example 1000, so that users who share /tmp get separate
    // folders. /tmp itself is the fallback when the temporary folder cannot be determined.
    if (!baseOverride().empty()) return baseOverride();
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
#ifdef _WIN32
    return (tmp / "vorna").string();
#else
    return (tmp / ("vorna-" + std::to_string(::getuid()))).string();
#endif
}
// Takes effect at the next CreateUndoFiles; files already created stay where they are.
void SetUndoBaseFolder(const std::string& folder) { baseOverride() = folder; }
std::string UndoFolder() { return processFolder(); }

// The file names double as a switch for the journal: one empty name among the 22 slots is enough
// to turn recording and undoing off.
bool UndoFilesReady() {
    const Journal& j = journal();
    for (const auto* ring : {&j.UndoRing, &j.RedoRing})
        for (const UndoSlot& s : *ring)
            if (s.FileName.empty()) return false;
    return true;
}

// Each run gets a new folder with 22 files, made once and reused by later snapshots. A failure is
// reported and clears all file names, which leaves the editor running without undo; the caller
// gets false.
bool CreateUndoFiles() {
    Journal& j = journal();
    j.UndoRing[0].ActionCode = 0;
    try {
        const fs::path base = privateBase();
        std::error_code ec;
        // An error while opening the folder gives an empty iteration, so the clean-up is skipped
        // and the rest continues.
        for (const auto& entry : fs::directory_iterator(base, ec))
            if (entry.is_directory(ec) && leftBehind(entry.path())) fs::remove_all(entry.path(), ec);
        std::random_device rd;
        fs::path folder;
        for (int attempt = 0; attempt < 20; ++attempt) {
            folder = base / (processTag() + std::to_string(rd() % 1000000000u));
            // create_directory returns false for a folder that already exists, so an existing one
            // is not taken over; another number is tried, up to 20 times. Emptying the path after
            // a failed try lets the test below see that no try succeeded.
            if (fs::create_directory(folder, ec)) break;
            folder.clear();
        }
        if (folder.empty()) throw plat::VbError(plat::kErrPathFileAccess, "تعذر إنشاء مجلد التراجع", base.string());
        // Stored before the files are made, so DeleteUndoFiles can remove the folder even if
        // making one of them fails.
        processFolder() = folder.string();
        int n = 0;
        for (int i = 0; i <= 10; ++i)
            for (UndoRingType* ring : {&j.UndoRing, &j.RedoRing}) {
                char name[24];
                // The numbers run across both rings: slot i gets 2i for undo and 2i + 1 for redo,
                // so slot 3 has VOR0006.tmp and VOR0007.tmp, and the last file is VOR0021.tmp.
                std::snprintf(name, sizeof name, "VOR%04d.tmp", n++);
                const fs::path file = folder / name;
                std::ofstream(file, std::ios::binary | std::ios::trunc);
                if (!fs::exists(file)) throw plat::VbError(plat::kErrPathFileAccess, "تعذر إنشاء ملف التراجع", file.string());
                (*ring)[i].FileName = file.string();
            }
        return true;
    } catch (...) {
        for (UndoRingType* ring : {&j.UndoRing, &j.RedoRing})
            for (UndoSlot& s : *ring) s.FileName.clear();
        report();
        return false;
    }
}

// Clearing the names makes UndoFilesReady false, so RecordAction, Undo and Redo do nothing until
// CreateUndoFiles succeeds again. Errors of the removal are ignored.
void DeleteUndoFiles() {
    Journal& j = journal();
    std::error_code ec;
    for (UndoRingType* ring : {&j.UndoRing, &j.RedoRing})
        for (UndoSlot& s : *ring) {
            if (!s.FileName.empty()) fs::remove(s.FileName, ec);
            s.FileName.clear();
        }
    if (!processFolder().empty()) fs::remove_all(processFolder(), ec);
    processFolder().clear();
    j.UndoCount = j.RedoCount = 0;
}

// Writes the present values of the action's parts in list order. Codes outside 1 to 99, and
// actions whose parts have no codec, give a file without content. Errors go to the caller;
// RecordAction and step then put their ring back.
void WriteSnapshot(const std::string& FileName, int32_t ActionCode) {
    TextFileWriter out(FileName);
    if (ActionCode >= 1 && ActionCode <= 99)
        for (Part p : PartsOfAction(ActionCode)) {
            auto it = parts().find(p);
            if (it != parts().end() && it->second.write) it->second.write(out);
        }
    out.commit();
}

// Reads and applies a snapshot without touching the rings. All parts are parsed and the end of the
// file is checked before the first closure runs, so a damaged file changes nothing in memory. The
// inner block ends the reader before the values are put in place. Errors go to the caller.
void ReadSnapshot(const std::string& FileName, int32_t ActionCode) {
    if (!fs::exists(FileName)) throw plat::VbError(plat::kErrFileNotFound, "ملف التراجع غير موجود", FileName);
    std::vector<Apply> steps;
    {
        TextFileReader in(FileName);
        for (Part p : PartsOfAction(ActionCode)) {
            auto it = parts().find(p);
            if (it != parts().end() && it->second.read) steps.push_back(it->second.read(in));
        }
        if (!in.eof()) throw plat::VbError(plat::kErrDamagedFile, "ملف التراجع يحوي أكثر من بياناته", FileName);
    }
    for (const Apply& a : steps) a();
}

void RecordAction(int32_t ActionCode) {
    Journal& j = journal();
    if (j.JournalOff || !UndoFilesReady()) return;
    // The whole ring is saved, not just the count, because pushSlot shifts a full ring. The
    // snapshot goes into the file slot 0 had or into that of the slot after the newest entry, so
    // the files of the saved entries keep their content and the copy can be put back.
    j.SavedUndoRing = j.UndoRing;
    j.SavedUndoCount = j.UndoCount;
    j.SavedLastAction = j.LastAction;
    j.LastAction = ActionCode;
    GLOBAL::SetStatusText(ActionCaption(ActionCode));
    pushSlot(j.UndoRing, ActionCode, j.UndoCount);
    j.UndoRing[j.UndoCount].Project = j.Project;
    try {
        WriteSnapshot(j.UndoRing[j.UndoCount].FileName, ActionCode);
    } catch (...) {
        j.UndoRing = j.SavedUndoRing;
        j.UndoCount = j.SavedUndoCount;
        j.LastAction = j.SavedLastAction;
        // With Recording off, a CommitAction that follows does nothing, so no entry appears for a
        // snapshot that was not written.
        j.Recording = false;
        report();
        return;
    }
    // The new slot is filled but not counted yet: with 3 entries the snapshot lies in slot 4 and
    // the count stays 3 until CommitAction raises it to 4. With a full ring the count stands at 9
    // in between.
    --j.UndoCount;
    j.Recording = true;
}

void CommitAction() {
    Journal& j = journal();
    if (j.JournalOff || !j.Recording) return;
    j.Recording = false;
    // A new edit makes the redo entries obsolete, since they hold states that followed from the
    // data before it.
    j.RedoCount = 0;
    ++j.UndoCount;
    updateMenus();
}

// Puts back the journal, not the data: it is meant for an edit given up before it changed
// anything. The snapshot already written is left unused in its file.
void RollbackAction() {
    Journal& j = journal();
    if (!j.Recording) return;
    j.Recording = false;
    j.UndoRing = j.SavedUndoRing;
    j.UndoCount = j.SavedUndoCount;
    j.LastAction = j.SavedLastAction;
    GLOBAL::SetStatusText("");
}

bool Undo() {
    Journal& j = journal();
    // The target comes first in the arguments: the present state goes to the redo ring, and the
    // snapshot comes from the undo ring. LastRedoAction receives the code that the redo menu
    // shows.
    return step(j.LastRedoAction, j.RedoRing, j.RedoCount, j.LastAction, j.UndoRing, j.UndoCount);
}

bool Redo() {
    Journal& j = journal();
    // The same step with the rings exchanged. Unlike CommitAction it keeps the remaining redo
    // entries, so several redos can follow each other.
    return step(j.LastAction, j.UndoRing, j.UndoCount, j.LastRedoAction, j.RedoRing, j.RedoCount);
}

void ClearJournal(const std::string& project) {
    // New entries are stamped with this project, and step compares the stamp before it restores.
    journal().Project = project;
    ClearJournal();
}

void ClearJournal() {
    Journal& j = journal();
    j.UndoRing[0].ActionCode = 0;
    // Zero counts are enough to make the entries unreachable. The file names stay, so the same
    // files serve the next recordings.
    j.UndoCount = j.RedoCount = 0;
    j.Recording = false;
    for (UndoRingType* ring : {&j.UndoRing, &j.RedoRing})
        for (UndoSlot& s : *ring) s.Project.clear();
    updateMenus();
}

// Gives the text for the status bar and for the undo and redo menus. A few codes have fixed texts,
// code 59 depends on the method, and the others take the caption of a menu item, fetched through
// the hook. Without a hook they give an empty text.
std::string ActionCaption(int32_t code) {
    if (code < 1 || code > 99) return {};
    static const std::map<int32_t, std::string> fixed = {
        {2, "إحداثيات العقد"}, {3, "العقد الواصلة"}, {70, "إحداثيات العقد"},
        {56, "منسوب التأسيس بالنسبة إلى منسوب إسناد ثابت"}, {57, "إحداثي نقطة الأصل"},
        {62, "تصحيح معطيات شبكة العناصر"}};
    if (auto it = fixed.find(code); it != fixed.end()) return it->second;
    if (code == 59)
        return GLOBAL::MethodNo == 15 ? "وزن وحدة الحجوم لمادة البلاطة" : "وزن وحدة الحجوم لمادة الأساس";
    static const std::map<int32_t, std::string> menus = {
        {4, "Mnutable(0)"}, {5, "Mnutable(1)"}, {6, "Mnutable(3)"}, {7, "Mnutable(2)"}, {8, "MnuMeshBoundary"},
        {9, "MnuOpeningBoundary"}, {10, "MnuLineBoundary"}, {11, "MnuNodeBoundary"}, {12, "MnuAddBeamElement(0)"},
        {13, "MnuAddBeamElement(1)"}, {14, "MnuAddBeamElement(2)"}, {15, "Mnutable(1)"}, {17, "mnuEditNode(1)"},
        {18, "mnuEditNode(1)"}, {19, "mnuEditNode(1)"}, {34, "mnuEditNode(1)"}, {48, "mnuEditNode(1)"},
        {51, "mnuEditNode(1)"}, {20, "mnuEditNode(0)"}, {21, "mnuEditNode(0)"}, {22, "mnuEditNode(0)"}, {28, "Mnutable(1)"},
        {30, "mnuEditNode(0)"}, {31, "mnuEditNode(0)"}, {32, "mnuEditNode(0)"}, {33, "mnuEditNode(1)"},
        {35, "mnuEditNode(1)"}, {36, "mnuEditNode(1)"}, {37, "mnuEditNode(1)"}, {38, "mnuEditNode(0)"},
        {39, "mnuEditNode(0)"}, {41, "Mnutable(1)"}, {43, "mnuRemoveHinge"}, {44, "MnuEditHinge"},
        {45, "mnuRemoveFrameDL"}, {46, "MnuEditFrameDL"}, {47, "mnuEditNode(0)"}, {50, "mnuEditNode(0)"},
        {52, "Mnutable(1)"}, {54, "Mnutable(2)"}, {55, "MnuElementData"}, {58, "MnuFoundation(1)"},
        {61, "Mnutable(1)"}, {63, "MnuGenerationType"}, {64, "mnuautoGeneration"}, {65, "MnuNewGeneration"},
        {66, "MnuGridBased"}, {67, "MnuSmoothNode"}, {68, "MnuBoundaryFrontPoint"}, {69, "MnuRefine"},
        {71, "mnuEditNode(1)"}, {72, "mnuEditNode(0)"}, {74, "Mnutable(1)"}, {75, "Mnutable(2)"},
        {77, "mnuDistributingLoad"}, {78, "Mnutable(1)"}, {79, "Mnutable(2)"}, {80, "Mnutable(3)"},
        {81, "Mnutable(4)"}, {82, "Mnutable(5)"}, {83, "Mnutable(6)"}, {84, "Mnutable(7)"}, {85, "mnuAddLoad(7)"},
        {86, "mnuAddLoad(8)"}, {88, "mnuPlotPar"}, {89, "mnuBeschriftung"}, {90, "mnuFontSizeandName"},
        {91, "MnuLineFormat"}, {92, "MnuPainFormat"}, {93, "mnuOrdinate"}, {94, "mnuAddData"}, {95, "MnuZoom"},
        {96, "MnuZoomAus"}, {97, "MnuZoomIn"}, {98, "MnuZoomWindow"}, {99, "mnuRedraw"}};
    // Codes without an entry in the table, 16 or 60 for example, use the caption of this item.
    std::string key = "Mnutable(0)";
    if (auto it = menus.find(code); it != menus.end()) key = it->second;
    // The menu index is one less than ZoneMethod: 3 gives mnuBoringField(2), and 0 is held at
    // index 0. The caption follows the ZoneMethod at the time of the call, not the recorded one.
    if (code == 76) key = "mnuBoringField(" + std::to_string(std::max(0, GLOBAL::BoringZones.ZoneMethod - 1)) + ")";
    if (!MenuCaptionHook) return {};
    std::string caption = MenuCaptionHook(key);
    // Menu captions can carry an & for the access key and dots for a dialog. Each occurrence is
    // removed, so "E&dit..." becomes "Edit"; the text gets shorter with each pass, so the loop
    // ends.
    for (const char* cut : {"&", "..."})
        for (size_t pos; (pos = caption.find(cut)) != std::string::npos;) caption.erase(pos, std::string(cut).size());
    return caption;
}

std::string UndoMenuCaption() {
    const Journal& j = journal();
    // ActionCaption brings no & of its own, so the one in the fixed word is the item's single
    // access key. With no entries the stored code is not looked at.
    return j.UndoCount != 0 ? "ترا&جع-" + ActionCaption(j.LastAction) : "ترا&جع";
}
std::string RedoMenuCaption() {
    const Journal& j = journal();
    return j.RedoCount != 0 ? "إ&عادة-" + ActionCaption(j.LastRedoAction) : "إ&عادة";
}

}  // namespace BasDoAction
