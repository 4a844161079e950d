/*
 * Reads and writes a slab's loads as a file of numbered records, one value to a record. Counts and
 * version text come first, then seven groups of fixed-size entries, the column-load flag, the
 * polygon capacity and the polygons of varying length. Reader and writer walk this layout with one
 * running record number, so a change of order or entry size on one side must be made on the other
 * and in the record sum. Both pass the loads through the same value check: the reader before it
 * returns them, the writer before it creates the output.
 */
#include "files/loads/slab_loads.h"
#include "files/codecs/value_ranges.h"
#include "files/codecs/value_refusal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/core/random_file_output.h"
#include "platform/core/random_file.h"
#include "platform/core/vb_error.h"

namespace kalfiles {
namespace {

// Records 1 to 8 hold the counts and record 9 the version text.
constexpr int64_t kFirstGroupRecord = 10;

// The file's eight counts, held in 64 bits for the record arithmetic. Polygons are counted here
// but have no share in groupRecords, as they stand after the flag and differ in length.
struct Counts {
    int64_t lineLoads = 0, distLoads = 0, pointLoads = 0, momentsX = 0, momentsY = 0,
            lineMoments = 0, polygons = 0, columnTypes = 0;

    // Records of the seven groups between record 10 and the column-load flag.
    int64_t groupRecords() const {
        // Each factor is the number of records one entry takes. Example: 2 line loads, 1
        // distributed load, 3 point loads and 1 column type give 12 + 5 + 12 + 2 = 31, so the flag
        // stands in record 41, the capacity in 42 and the first polygon's count in 43.
        return 6 * lineLoads + 5 * distLoads + 4 * pointLoads + 3 * momentsX + 3 * momentsY +
               2 * columnTypes + 6 * lineMoments;
    }
};

[[noreturn]] void damaged(const std::string& path, const std::string& what) {
    throw plat::VbError(plat::kErrDamagedFile, "ملف أحمال البلاطة تالف: " + what, path);
}

// Refuses a count above 32767, the largest int16_t, so the cast is exact.
int16_t checkedCount(size_t n, const char* what, const std::string& path) {
    if (n > 32767)
        throw plat::VbError(plat::kErrOverflow,
                            std::string("عدد ") + what + " أكبر مما يتسع له ملف أحمال البلاطة", path);
    return static_cast<int16_t>(n);
}

// Reads six records and leaves r on the one after them: from r = 10 it takes 10 to 15 and returns
// with r = 16. Line loads and line moments share this form.
LineLoad readLine(plat::RandomFile& f, int64_t& r) {
    LineLoad l;
    l.StartValue = f.getSingle(r++);
    l.EndValue = f.getSingle(r++);
    // The file holds Y1 before X1, but X2 before Y2; writeLine must keep the same order.
    l.Y1 = f.getSingle(r++);
    l.X1 = f.getSingle(r++);
    l.X2 = f.getSingle(r++);
    l.Y2 = f.getSingle(r++);
    return l;
}

void writeLine(plat::RandomFile& f, int64_t& r, const LineLoad& l) {
    f.putSingle(r++, l.StartValue);
    f.putSingle(r++, l.EndValue);
    f.putSingle(r++, l.Y1);
    f.putSingle(r++, l.X1);
    f.putSingle(r++, l.X2);
    f.putSingle(r++, l.Y2);
}

// Takes three records, value first and then the position; used for both Mx and My.
PointMoment readMoment(plat::RandomFile& f, int64_t& r) {
    PointMoment m;
    m.M = f.getSingle(r++);
    m.X = f.getSingle(r++);
    m.Y = f.getSingle(r++);
    return m;
}

void writeMoment(plat::RandomFile& f, int64_t& r, const PointMoment& m) {
    f.putSingle(r++, m.M);
    f.putSingle(r++, m.X);
    f.putSingle(r++, m.Y);
}

// Positions beyond this are no slab's [m] (as the net's nodes); load values
// beyond this are no load's [kN, kN/m, kN/m2, kNm]; column sides beyond this
// are no column's [m].
using ranges::kColumnSide;
using ranges::kCoordinate;
using ranges::kLoadValue;

using refusal::valueText;

// The values no load can have: a value or position that is not finite or out
// of all proportion, and column sides below 0; the detail names the load.
void checkLoadValues(const std::string& path, const SlabLoads& L) {
    // Entries are counted from 1 in the message, so index 0 is reported as 1.
    auto refuse = [&](const std::string& item, size_t i, const std::string& why) {
        throw plat::VbError(plat::kErrDamagedFile, item + " " + std::to_string(i + 1) + ": " + why, path);
    };
    // The two helpers below name the first number out of range and throw, so later entries are not
    // looked at.
    auto values = [&](const char* item, size_t i, std::initializer_list<float> v) {
        for (float x : v)
            if (!kLoadValue.holds(x))
                refuse(item, i, "قيمة الحمل " + valueText(x) + " ليست قيمة صالحة: يجب أن تكون " + kLoadValue.text());
    };
    auto positions = [&](const char* item, size_t i, std::initializer_list<float> v) {
        for (float x : v)
            if (!kCoordinate.holds(x))
                refuse(item, i, "الإحداثي " + valueText(x) + " م خارج حدود أي بلاطة: يجب أن يكون " +
                                    kCoordinate.text(1, "م"));
    };
    for (size_t i = 0; i < L.LineLoads.size(); ++i) {
        const auto& m = L.LineLoads[i];
        values("الحمل الخطي", i, {m.StartValue, m.EndValue});
        positions("الحمل الخطي", i, {m.X1, m.Y1, m.X2, m.Y2});
    }
    for (size_t i = 0; i < L.LineMoments.size(); ++i) {
        const auto& m = L.LineMoments[i];
        values("العزم الخطي", i, {m.StartValue, m.EndValue});
        positions("العزم الخطي", i, {m.X1, m.Y1, m.X2, m.Y2});
    }
    for (size_t i = 0; i < L.DistLoads.size(); ++i) {
        const auto& r = L.DistLoads[i];
        values("الحمل الموزع", i, {r.P});
        positions("الحمل الموزع", i, {r.X1, r.Y1, r.X2, r.Y2});
    }
    for (size_t i = 0; i < L.PointLoads.size(); ++i) {
        values("الحمل المركز", i, {L.PointLoads[i].P});
        positions("الحمل المركز", i, {L.PointLoads[i].X, L.PointLoads[i].Y});
    }
    for (size_t i = 0; i < L.MomentsX.size(); ++i) {
        values("العزم Mx", i, {L.MomentsX[i].M});
        positions("العزم Mx", i, {L.MomentsX[i].X, L.MomentsX[i].Y});
    }
    for (size_t i = 0; i < L.MomentsY.size(); ++i) {
        values("العزم My", i, {L.MomentsY[i].M});
        positions("العزم My", i, {L.MomentsY[i].X, L.MomentsY[i].Y});
    }
    // Column types are checked even when the distributing flag is off; only the type numbers of
    // point loads depend on that flag.
    for (size_t i = 0; i < L.ColumnTypes.size(); ++i)
        for (float v : {L.ColumnTypes[i].A, L.ColumnTypes[i].B})
            if (!kColumnSide.holds(v))
                refuse("نوع العمود", i, "البعد " + valueText(v) + " م يجب أن يكون " + kColumnSide.text(1, "م"));
    for (size_t i = 0; i < L.LoadPolygons.size(); ++i)
        for (const auto& q : L.LoadPolygons[i].Points) {
            values("مضلع الحمل", i, {q.Value});
            positions("مضلع الحمل", i, {q.X, q.Y});
        }
    // A distributed column load needs the column its load stands on; type 0
    // is none: its load spreads over the slab's thickness alone.
    if (L.BlnDistributingColumnLoad)
        for (size_t i = 0; i < L.PointLoads.size(); ++i) {
            const int t = L.PointLoads[i].ColumnTypeNo;
            // Type numbers count from 1, with 0 for none: with 2 column types, 0, 1 and 2 pass and
            // 3 is refused. The test for below 0 must come first, because a negative number cast
            // to size_t would turn into a huge one.
            if (t < 0 || size_t(t) > L.ColumnTypes.size())
                refuse("الحمل المركز", i, "نوع العمود " + std::to_string(t) + " غير موجود (عدد أنواع الأعمدة " +
                                              std::to_string(L.ColumnTypes.size()) + ")");
        }
}

}  // namespace

int largestPolygonPointCount(const SlabLoads& loads) {
    size_t most = 0;
    for (const auto& p : loads.LoadPolygons) most = std::max(most, p.Points.size());
    // Capped at 2^30 so that the cast to int cannot overflow; without polygons the result is 0.
    return static_cast<int>(std::min<size_t>(most, 1u << 30));
}

SlabLoads readSlabLoads(const std::string& path) {
    plat::RandomFile f(path, plat::RandomFile::Mode::Read);
    f.setStrict(true);
    const std::string& p = f.path();
    const int64_t records = f.recordCount();
    // Even a file without loads needs 11 records: nine at the head, the flag in 10 and the
    // capacity in 11.
    if (records < kFirstGroupRecord + 1) damaged(p, "الملف أقصر مما يجب");

    // Reads a count and refuses a negative one, which would otherwise upset the record sum and the
    // sizes of the vectors.
    auto count = [&](int64_t record) {
        int16_t n = f.getInteger(record);
        if (n < 0) damaged(p, "العدد في السجل " + std::to_string(record) + " سالب");
        return static_cast<int64_t>(n);
    };
    Counts c;
    c.lineLoads = count(1);
    c.distLoads = count(2);
    c.pointLoads = count(3);
    c.momentsX = count(4);
    c.momentsY = count(5);
    c.lineMoments = count(6);
    c.polygons = count(7);
    c.columnTypes = count(8);
    if (f.getString(kSlabLoadsVersionRecord) != kSlabLoadsVersion)
        damaged(p, "السجل 9 لا يحوي \"Version 9\"");

    // All counts are checked against the file's length before anything is reserved. With 31 group
    // records and 2 polygons the last record needed is at least 10 + 31 + 1 + 2 = 44: the flag in
    // 41, the capacity in 42 and the polygon counts in 43 and 44 at the earliest.
    const int64_t s = c.groupRecords();
    // Flag and polygon capacity, then at least one record per polygon.
    if (kFirstGroupRecord + s + 1 + c.polygons > records)
        damaged(p, "الأعداد تحتاج سجلات أكثر مما في الملف");

    SlabLoads loads;
    int64_t r = kFirstGroupRecord;
    loads.LineLoads.reserve(c.lineLoads);
    for (int64_t i = 0; i < c.lineLoads; ++i) loads.LineLoads.push_back(readLine(f, r));
    for (int64_t i = 0; i < c.distLoads; ++i) {
        DistLoad d;
        d.P = f.getSingle(r++);
        // Y1 comes before X1 here too, as in the line loads.
        d.Y1 = f.getSingle(r++);
        d.X1 = f.getSingle(r++);
        d.X2 = f.getSingle(r++);
        d.Y2 = f.getSingle(r++);
        loads.DistLoads.push_back(d);
    }
    for (int64_t i = 0; i < c.pointLoads; ++i) {
        PointLoad pl;
        pl.ColumnTypeNo = f.getInteger(r++);
        pl.P = f.getSingle(r++);
        pl.X = f.getSingle(r++);
        pl.Y = f.getSingle(r++);
        loads.PointLoads.push_back(pl);
    }
    for (int64_t i = 0; i < c.momentsX; ++i) loads.MomentsX.push_back(readMoment(f, r));
    for (int64_t i = 0; i < c.momentsY; ++i) loads.MomentsY.push_back(readMoment(f, r));
    // Column types come before the line moments, although their count stands later at the head
    // (record 8 against record 6).
    for (int64_t i = 0; i < c.columnTypes; ++i) {
        ColumnType t;
        t.A = f.getSingle(r++);
        t.B = f.getSingle(r++);
        loads.ColumnTypes.push_back(t);
    }
    for (int64_t i = 0; i < c.lineMoments; ++i) loads.LineMoments.push_back(readLine(f, r));

    // By now r has passed all seven groups and equals 10 + s.
    loads.BlnDistributingColumnLoad = f.getBoolean(r++);
    const int16_t capacity = f.getInteger(r++);
    if (capacity < 0) damaged(p, "سعة نقاط مضلعات الأحمال سالبة");
    loads.MaxPolygonPoints = capacity;

    loads.LoadPolygons.resize(c.polygons);
    for (auto& polygon : loads.LoadPolygons) {
        // r stays on the count's record until both checks are done, so the message names that
        // record and the length test starts from it. Example: a count of 4 in record 43 needs
        // records up to 43 + 3 * 4 = 55; with 54 in the file it is refused before the points are
        // allocated.
        const int16_t n = f.getInteger(r);
        if (n < 0) damaged(p, "عدد نقاط المضلع في السجل " + std::to_string(r) + " سالب");
        if (r + 3 * static_cast<int64_t>(n) > records)
            damaged(p, "مضلع أحمال يحتاج سجلات أكثر مما في الملف");
        ++r;
        polygon.Points.resize(n);
        for (auto& pt : polygon.Points) {
            pt.X = f.getSingle(r++);
            pt.Y = f.getSingle(r++);
            pt.Value = f.getSingle(r++);
        }
        // Keep the capacity invariant for files that understate it.
        loads.MaxPolygonPoints = std::max(loads.MaxPolygonPoints, n);
    }
    // Runs once everything is read, since the column type numbers can be checked only against the
    // full list of types.
    checkLoadValues(p, loads);
    return loads;
}

void writeSlabLoads(const std::string& path, const SlabLoads& loads) {
    // Every count, the points of each polygon included, is checked before the output is created,
    // so an oversized list throws before any record is written.
    const int16_t nLine = checkedCount(loads.LineLoads.size(), "الأحمال الخطية", path);
    const int16_t nDist = checkedCount(loads.DistLoads.size(), "الأحمال الموزعة", path);
    const int16_t nPoint = checkedCount(loads.PointLoads.size(), "الأحمال المركزة", path);
    const int16_t nMx = checkedCount(loads.MomentsX.size(), "العزوم Mx", path);
    const int16_t nMy = checkedCount(loads.MomentsY.size(), "العزوم My", path);
    const int16_t nLineM = checkedCount(loads.LineMoments.size(), "العزوم الخطية", path);
    const int16_t nPoly = checkedCount(loads.LoadPolygons.size(), "مضلعات الأحمال", path);
    const int16_t nCol = checkedCount(loads.ColumnTypes.size(), "أنواع الأعمدة", path);
    for (const auto& polygon : loads.LoadPolygons)
        checkedCount(polygon.Points.size(), "نقاط المضلع", path);
    // The larger of the stored capacity and the longest polygon: 10 stored and 14 points give 14,
    // while -1 stored and no polygons give 0. The cast is exact because the loop above has refused
    // polygons of more than 32767 points.
    const int16_t capacity = std::max<int16_t>(
        loads.MaxPolygonPoints < 0 ? 0 : loads.MaxPolygonPoints,
        static_cast<int16_t>(largestPolygonPointCount(loads)));
    // nothing is written that the reader would refuse
    checkLoadValues(path, loads);

    plat::RandomFileOutput out(path);
    plat::RandomFile& f = out.file();
    // The order of the counts is fixed by the reader's record numbers and differs from the order
    // of the groups that follow.
    f.putInteger(1, nLine);
    f.putInteger(2, nDist);
    f.putInteger(3, nPoint);
    f.putInteger(4, nMx);
    f.putInteger(5, nMy);
    f.putInteger(6, nLineM);
    f.putInteger(7, nPoly);
    f.putInteger(8, nCol);
    f.putString(kSlabLoadsVersionRecord, kSlabLoadsVersion);

    int64_t r = kFirstGroupRecord;
    for (const auto& l : loads.LineLoads) writeLine(f, r, l);
    for (const auto& d : loads.DistLoads) {
        f.putSingle(r++, d.P);
        f.putSingle(r++, d.Y1);
        f.putSingle(r++, d.X1);
        f.putSingle(r++, d.X2);
        f.putSingle(r++, d.Y2);
    }
    for (const auto& pl : loads.PointLoads) {
        f.putInteger(r++, pl.ColumnTypeNo);
        f.putSingle(r++, pl.P);
        f.putSingle(r++, pl.X);
        f.putSingle(r++, pl.Y);
    }
    for (const auto& m : loads.MomentsX) writeMoment(f, r, m);
    for (const auto& m : loads.MomentsY) writeMoment(f, r, m);
    // Must stay ahead of the line moments, where the reader expects the column types.
    for (const auto& t : loads.ColumnTypes) {
        f.putSingle(r++, t.A);
        f.putSingle(r++, t.B);
    }
    for (const auto& l : loads.LineMoments) writeLine(f, r, l);
    f.putBoolean(r++, loads.BlnDistributingColumnLoad);
    f.putInteger(r++, capacity);
    // Each polygon's count has a record of its own after the previous polygon's last value.
    for (const auto& polygon : loads.LoadPolygons) {
        f.putInteger(r++, static_cast<int16_t>(polygon.Points.size()));
        for (const auto& pt : polygon.Points) {
            f.putSingle(r++, pt.X);
            f.putSingle(r++, pt.Y);
            f.putSingle(r++, pt.Value);
        }
    }
    // Comes after the last record; a throw before this point leaves the output uncommitted.
    out.commit();
}

// Puts everything back to its defaults, column types and polygon capacity included, except the
// distributing flag, which is saved before the assignment and restored after it.
void clearLoads(SlabLoads& loads) {
    const bool distributing = loads.BlnDistributingColumnLoad;
    loads = SlabLoads{};
    loads.BlnDistributingColumnLoad = distributing;
}

// Adds one type of 0.5 by 0.5 m to an empty list, which makes type number 1 valid; a list that has
// entries is left as it is.
void ensureColumnType(std::vector<ColumnType>& types) {
    if (!types.empty()) return;
    types.push_back(ColumnType{0.5f, 0.5f});
}

}  // namespace kalfiles
