// Snapshot parts of the slab loads and the frame/wall loads in the undo journal. Every list is written
// as its count and one row per entry; a reader reads its whole part before
// anything is put in place.
#include <algorithm>
#include <functional>

#include "data_editor/core/undo_journal.h"
#include "data_editor/loads/load_input.h"
#include "data_editor/loads/load_model.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace BasLoad {

namespace {

using plat::TextFileReader;
using plat::TextFileWriter;
using Apply = std::function<void()>;
using BasDoAction::Part;

// Reads a count and checks it before a list is sized with it: a negative number cast to size_t
// would ask for a huge allocation. 32767 still passes, 32768 throws with the path of the file.
int32_t count(TextFileReader& in) {
    const int32_t n = in.inputLong();
    if (n < 0 || n > 32767)  // the load file stores its counts as Integer
        throw plat::VbError(plat::kErrDamagedFile, "العدد " + std::to_string(n) + " خارج المدى", in.path());
    return n;
}

// One codec for both moment lists; the member pointer picks the list. SlabLoads is looked up when
// the writer or the Apply runs, not at registration, so the codec follows the current loads.
BasDoAction::PartCodec moments(std::vector<kalfiles::PointMoment> kalfiles::SlabLoads::*list) {
    return {[list](TextFileWriter& o) {
                const auto& v = SlabLoads.*list;
                o.writeLong(static_cast<int32_t>(v.size())).endLine();
                // The rows carry no field names, so the order M, X, Y is the format and the reader
                // must keep to it. Two moments make three lines: the count and two rows.
                for (const auto& m : v) o.writeSingle(m.M).writeSingle(m.X).writeSingle(m.Y).endLine();
            },
            [list](TextFileReader& in) -> Apply {
                std::vector<kalfiles::PointMoment> v(static_cast<size_t>(count(in)));
                // The comma operator runs from left to right, which keeps the reads in file order.
                for (auto& m : v) m.M = in.inputSingle(), m.X = in.inputSingle(), m.Y = in.inputSingle();
                // Nothing has touched SlabLoads up to here, so a throw while reading leaves the
                // loads as they were. The lambda is mutable because it moves its list out; an
                // Apply therefore serves for one call.
                return [list, v = std::move(v)]() mutable { SlabLoads.*list = std::move(v); };
            }};
}

// Same scheme as moments, for line loads and line moments: six numbers a row, the values at both
// ends first and then the two end points.
BasDoAction::PartCodec lines(std::vector<kalfiles::LineLoad> kalfiles::SlabLoads::*list) {
    return {[list](TextFileWriter& o) {
                const auto& v = SlabLoads.*list;
                o.writeLong(static_cast<int32_t>(v.size())).endLine();
                for (const auto& l : v)
                    o.writeSingle(l.StartValue).writeSingle(l.EndValue).writeSingle(l.X1).writeSingle(l.Y1)
                        .writeSingle(l.X2).writeSingle(l.Y2).endLine();
            },
            [list](TextFileReader& in) -> Apply {
                std::vector<kalfiles::LineLoad> v(static_cast<size_t>(count(in)));
                for (auto& l : v) {
                    // Must match the writer's order field by field; swapping two reads would raise
                    // no error, as all six are plain numbers, but would move or change the load.
                    l.StartValue = in.inputSingle(), l.EndValue = in.inputSingle();
                    l.X1 = in.inputSingle(), l.Y1 = in.inputSingle(), l.X2 = in.inputSingle(), l.Y2 = in.inputSingle();
                }
                return [list, v = std::move(v)]() mutable { SlabLoads.*list = std::move(v); };
            }};
}

// The loads of a plane frame or wall plate: their nodal loads and member loads.
BasDoAction::PartCodec frameLoads() {
    // Two lists in one part, each with its own count. The second count comes right after the last
    // nodal row, so the reader finds it only if it takes exactly the rows the first count
    // promised.
    return {[](TextFileWriter& o) {
                const auto& L = FrameLoads;
                o.writeLong(static_cast<int32_t>(L.NodalLoads.size())).endLine();
                for (const auto& n : L.NodalLoads)
                    o.writeInteger(n.NodalLoadNode).writeSingle(n.NodalForceV).writeSingle(n.NodalForceH)
                        .writeSingle(n.NodalMoment).endLine();
                o.writeLong(static_cast<int32_t>(L.MemberLoads.size())).endLine();
                for (const auto& m : L.MemberLoads)
                    o.writeInteger(m.MemberLoadBeam).writeInteger(m.MemberLoadType).writeSingle(m.MemberLoadValue).endLine();
            },
            [](TextFileReader& in) -> Apply {
                // Filled as a local object, so damage found in the member loads cannot leave new
                // nodal loads beside old member loads.
                kalfiles::FrameLoads L;
                L.NodalLoads.resize(static_cast<size_t>(count(in)));
                for (auto& n : L.NodalLoads) {
                    n.NodalLoadNode = in.inputInteger();
                    n.NodalForceV = in.inputSingle(), n.NodalForceH = in.inputSingle(), n.NodalMoment = in.inputSingle();
                }
                L.MemberLoads.resize(static_cast<size_t>(count(in)));
                for (auto& m : L.MemberLoads) {
                    m.MemberLoadBeam = in.inputInteger();
                    m.MemberLoadType = in.inputInteger();
                    m.MemberLoadValue = in.inputSingle();
                }
                // Replaces FrameLoads as a whole; both lists change together.
                return [L = std::move(L)]() mutable { FrameLoads = std::move(L); };
            }};
}

}  // namespace

// The journal is given a writer and a reader for each part. Every pair must agree on its row
// layout, so a field added to a load has to be added to both in the same place.
void RegisterUndoParts() {
    using BasDoAction::RegisterPart;
    // Frame and wall loads live in the same FrameLoads object, so both parts use the same codec
    // and restoring either one replaces that object.
    RegisterPart(Part::FrameLoads, frameLoads());
    RegisterPart(Part::WallLoads, frameLoads());
    // A row is the column type number, then P, X and Y; the number is written and read as an
    // integer, unlike the rest.
    RegisterPart(Part::PointLoads,
                 {[](TextFileWriter& o) {
                      o.writeLong(static_cast<int32_t>(SlabLoads.PointLoads.size())).endLine();
                      for (const auto& p : SlabLoads.PointLoads)
                          o.writeInteger(p.ColumnTypeNo).writeSingle(p.P).writeSingle(p.X).writeSingle(p.Y).endLine();
                  },
                  [](TextFileReader& in) -> Apply {
                      std::vector<kalfiles::PointLoad> v(static_cast<size_t>(count(in)));
                      for (auto& p : v) {
                          p.ColumnTypeNo = in.inputInteger();
                          p.P = in.inputSingle(), p.X = in.inputSingle(), p.Y = in.inputSingle();
                      }
                      return [v = std::move(v)]() mutable { SlabLoads.PointLoads = std::move(v); };
                  }});
    // The two moment parts, like the two line parts below, differ only in the list they point to,
    // so each can be restored without the other.
    RegisterPart(Part::MomentsMx, moments(&kalfiles::SlabLoads::MomentsX));
    RegisterPart(Part::MomentsMy, moments(&kalfiles::SlabLoads::MomentsY));
    RegisterPart(Part::LineLoads, lines(&kalfiles::SlabLoads::LineLoads));
    RegisterPart(Part::LineMoments, lines(&kalfiles::SlabLoads::LineMoments));
    // P comes first, then the two opposite corners of the rectangle in the order they are stored;
    // neither side sorts them.
    RegisterPart(Part::DistributedLoads,
                 {[](TextFileWriter& o) {
                      o.writeLong(static_cast<int32_t>(SlabLoads.DistLoads.size())).endLine();
                      for (const auto& d : SlabLoads.DistLoads)
                          o.writeSingle(d.P).writeSingle(d.X1).writeSingle(d.Y1).writeSingle(d.X2).writeSingle(d.Y2)
                              .endLine();
                  },
                  [](TextFileReader& in) -> Apply {
                      std::vector<kalfiles::DistLoad> v(static_cast<size_t>(count(in)));
                      for (auto& d : v) {
                          d.P = in.inputSingle(), d.X1 = in.inputSingle(), d.Y1 = in.inputSingle();
                          d.X2 = in.inputSingle(), d.Y2 = in.inputSingle();
                      }
                      return [v = std::move(v)]() mutable { SlabLoads.DistLoads = std::move(v); };
                  }});
    RegisterPart(Part::LoadPolygons,
                 {[](TextFileWriter& o) {
                      const auto& v = SlabLoads.LoadPolygons;
                      // The first line holds two numbers, the polygon count and MaxPolygonPoints.
                      // Each polygon follows with its own corner count and one row per corner, so
                      // a triangle and a quadrilateral take 1 + 4 + 5 = 10 lines.
                      o.writeLong(static_cast<int32_t>(v.size())).writeLong(SlabLoads.MaxPolygonPoints).endLine();
                      for (const auto& p : v) {
                          o.writeLong(static_cast<int32_t>(p.Points.size())).endLine();
                          for (const auto& c : p.Points) o.writeSingle(c.X).writeSingle(c.Y).writeSingle(c.Value).endLine();
                      }
                  },
                  [](TextFileReader& in) -> Apply {
                      std::vector<kalfiles::LoadPolygon> v(static_cast<size_t>(count(in)));
                      // Not a count of rows that follow, but read through count() all the same:
                      // the range check makes sure that it fits the int16_t it is cast to later.
                      const int32_t maxPoints = count(in);
                      for (auto& p : v) {
                          // Every polygon's corner count is checked as well, before its points are
                          // allocated.
                          p.Points.resize(static_cast<size_t>(count(in)));
                          for (auto& c : p.Points) c.X = in.inputSingle(), c.Y = in.inputSingle(), c.Value = in.inputSingle();
                      }
                      return [v = std::move(v), maxPoints]() mutable {
                          // The polygons must be in place first, because the next statement
                          // measures them in SlabLoads.
                          SlabLoads.LoadPolygons = std::move(v);
                          // The larger of the stored and the measured number wins: stored 3 and
                          // measured 5 give 5, stored 8 and measured 5 keep 8. The maximum is thus
                          // never below what was measured.
                          SlabLoads.MaxPolygonPoints = static_cast<int16_t>(
                              std::max<int>(maxPoints, kalfiles::largestPolygonPointCount(SlabLoads)));
                      };
                  }});
    // A part of its own, apart from the point loads that carry a ColumnTypeNo; restoring one
    // leaves the other as it is.
    RegisterPart(Part::ColumnTypes,
                 {[](TextFileWriter& o) {
                      o.writeLong(static_cast<int32_t>(SlabLoads.ColumnTypes.size())).endLine();
                      for (const auto& c : SlabLoads.ColumnTypes) o.writeSingle(c.A).writeSingle(c.B).endLine();
                  },
                  [](TextFileReader& in) -> Apply {
                      std::vector<kalfiles::ColumnType> v(static_cast<size_t>(count(in)));
                      for (auto& c : v) c.A = in.inputSingle(), c.B = in.inputSingle();
                      return [v = std::move(v)]() mutable { SlabLoads.ColumnTypes = std::move(v); };
                  }});
    // A single switch, so there is no count line. The Apply holds a plain copy of the value and,
    // unlike those of the lists, gives nothing away when it runs.
    RegisterPart(Part::LoadDistribution,
                 {[](TextFileWriter& o) { o.writeBoolean(SlabLoads.BlnDistributingColumnLoad).endLine(); },
                  [](TextFileReader& in) -> Apply {
                      const bool on = in.inputBoolean();
                      return [on] { SlabLoads.BlnDistributingColumnLoad = on; };
                  }});
}

}  // namespace BasLoad
