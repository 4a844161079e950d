/*
 * Reads, checks and writes the binary file that assigns nodes to boring zones, one value per
 * numbered record starting at 1. The layout turns the counts into block offsets used by both
 * directions. When reading, node and boring counts come from the caller, while the sub-area,
 * triangle and line counts come from the file and are checked before the blocks sized by them. The
 * zone check runs at the end of a read and before a write touches the file.
 */
#include "files/codecs/boring_zones_file.h"

#include "files/codecs/codec_io.h"

namespace kalfiles {

// Computes the offsets the records are counted from. N=4, B=2, S=3, E=2, T=1, L=1 gives P=10,
// Q=14, R=22, U=26, C=43, G=57 and last=65. P, Q, R and U depend on N and B alone, so they are
// valid before the other counts are known.
BoringZonesLayout::BoringZonesLayout(int64_t N, int64_t B, int64_t S, int64_t E, int64_t T, int64_t L) {
    P = 2 * N + 2;
    Q = 2 * N + 2 * B + 2;
    R = 2 * N + 6 * B + 2;
    U = 3 * N + 6 * B + 2;
    // The sub-area block exists only with two or more borings. For S of at least 1 it takes 2
    // counts, S list entries and 2(S - 1) coordinates, together 3S, then 4 values per border.
    C = B > 1 ? U + 3 * S + 4 * E : U;
    // G leaves out the two count records after C, so the first triangle starts at G + 3.
    G = C + 2 * N + 6 * L;
    last = C + 2 * N + 9 * L + 3 * T + 2;
}

namespace {

// Gives the first letter in upper case, so 't' and 'T' count as the same type. A missing or empty
// entry becomes a space, which matches none of the known letters.
char zoneLetter(const std::vector<std::string>& type, size_t i) {
    if (i >= type.size() || type[i].empty()) return ' ';
    const char c = type[i][0];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Throws at the first node without a usable zone, naming it from 1. Under method 1, zone 0 with
// type T passes, zone 0 with type C fails, and zone 2 with an empty type fails on its letter.
// Method 3 looks at the zone number only.
void checkBoringZones(const std::string& path, const BoringZonesData& d, int32_t boringCount) {
    // one boring (or none): every node takes the first, the zones are not used;
    // sub-areas name their borings themselves
    if (boringCount < 2 || (d.ZoneMethod != 1 && d.ZoneMethod != 3)) return;
    for (size_t i = 0; i < d.InterpolationZone.size(); ++i) {
        const char c = zoneLetter(d.InterpolationZoneType, i);
        const std::string node = "العقدة " + std::to_string(i + 1) + ": ";
        // every node lies in a zone (a triangle zone 0 takes the first three borings)
        if (d.InterpolationZone[i] < 1 && !(d.ZoneMethod == 1 && c == 'T'))
            throw plat::VbError(plat::kErrDamagedFile,
                                node + "ليس لها منطقة جسة (المنطقة " + std::to_string(d.InterpolationZone[i]) + ")", path);
        if (d.ZoneMethod == 1 && c != 'C' && c != 'L' && c != 'T')
            throw plat::VbError(plat::kErrDamagedFile, node + "ليس لها منطقة جسة (نوع المنطقة فارغ أو غير معروف)", path);
    }
}

// Reads the blocks in file order, since the place of each later block depends on counts found in
// earlier ones. Both arguments must be those the file was written with: the node count is not
// stored, and the stored boring count is returned but not used for the offsets.
BoringZonesData readBoringZones(const std::string& path, int32_t nodeCount, int32_t boringCount) {
    BoringZonesData d;
    withFilePath(path, [&] {
        if (nodeCount < 0 || boringCount < 0)
            throw plat::VbError(plat::kErrInvalidCall, "عدد العقد أو الجسات سالب", path);
        plat::RandomFile f(path, plat::RandomFile::Mode::Read);
        f.setStrict(true);
        const int64_t records = f.recordCount();
        const int64_t N = nodeCount, B = boringCount;
        // With the open counts at 0 this is the smallest possible layout; C + 2 covers the fixed
        // blocks and two count records.
        BoringZonesLayout base(N, B, 0, 0, 0, 0);
        if (base.C + 2 > records) throwDamaged(path, "الملف أقصر مما تحتاجه الشبكة والجسات");

        d.ZoneMethod = f.getInteger(1);
        d.storedBoringCount = f.getInteger(2);
        d.InterpolationZone.resize(N);
        d.InterpolationZoneType.resize(N);
        for (int64_t i = 1; i <= N; ++i) {
            d.InterpolationZone[i - 1] = f.getInteger(2 * i + 1);
            d.InterpolationZoneType[i - 1] = f.getString(2 * i + 2);
        }
        d.EdgeDirY.resize(B);
        d.EdgeDirX.resize(B);
        for (int64_t i = 1; i <= B; ++i) {
            // The Y part comes before the X part here, unlike the border ends below, which store X
            // first.
            d.EdgeDirY[i - 1] = f.getSingle(base.P + 2 * i - 1);
            d.EdgeDirX[i - 1] = f.getSingle(base.P + 2 * i);
        }
        d.BorderEndX.resize(2 * B);
        d.BorderEndY.resize(2 * B);
        for (int64_t j = 1; j <= 2 * B; ++j) {
            d.BorderEndX[j - 1] = f.getSingle(base.Q + 2 * j - 1);
            d.BorderEndY[j - 1] = f.getSingle(base.Q + 2 * j);
        }
        d.SubareaNo.resize(N);
        for (int64_t i = 1; i <= N; ++i) d.SubareaNo[i - 1] = f.getInteger(base.R + i);

        int64_t S = 0, E = 0;
        const int64_t U = base.U;
        if (B > 1) {
            S = checkRecordCount(f.getInteger(U + 1), 3, U + 2, records, path, "عدد قوائم المناطق الجزئية");
            E = checkRecordCount(f.getInteger(U + 2), 4, U + 2 + 3 * S, records, path, "عدد حدود المناطق الجزئية");
            // Bounds the list by the borings: 2 borings allow at most 3 entries.
            if (S > B + 1) throwDamaged(path, "قائمة المناطق الجزئية أطول مما تسمح به الجسات");
            d.SubareaList.resize(S);
            for (int64_t j = 1; j <= S; ++j) d.SubareaList[j - 1] = f.getInteger(U + 2 + j);
            // There is one point fewer than list entries, and none for an empty list.
            const int64_t points = S > 0 ? S - 1 : 0;
            d.SubareaPointX.resize(points);
            d.SubareaPointY.resize(points);
            for (int64_t j = 1; j <= points; ++j) {
                d.SubareaPointX[j - 1] = f.getSingle(U + S + 2 * j + 1);
                d.SubareaPointY[j - 1] = f.getSingle(U + S + 2 * j + 2);
            }
            d.SubareaBorders.resize(E);
            for (int64_t k = 1; k <= E; ++k) {
                // The first border record follows the last point: with U=26 and S=3 the points end
                // at 35 and border 1 takes 36 to 39.
                const int64_t r = U + 3 * S + 4 * k - 3;
                d.SubareaBorders[k - 1] = {f.getSingle(r), f.getSingle(r + 1), f.getSingle(r + 2), f.getSingle(r + 3)};
            }
        }
        // Same formula as in the layout class, needed here because T and L, which a full layout
        // takes, are stored right after C.
        const int64_t C = B > 1 ? U + 3 * S + 4 * E : U;
        if (C + 2 > records) throwDamaged(path, "جزء المناطق المرسومة يدويا يتجاوز نهاية الملف");
        const int64_t T0 = f.getInteger(C + 1);
        const int64_t L0 = f.getInteger(C + 2);
        if (T0 < 0 || L0 < 0) throwDamaged(path, "عدد المناطق سالب");
        // Built only once the counts are known to be non-negative. Comparing its last record with
        // the file length comes before the vectors are sized and the remaining blocks read.
        const BoringZonesLayout lay(N, B, S, E, T0, L0);
        if (lay.last > records) throwDamaged(path, "المناطق المرسومة يدويا تتجاوز نهاية الملف");
        const int64_t T = T0, L = L0;

        d.HandZone.resize(N);
        d.HandZoneType.resize(N);
        for (int64_t i = 1; i <= N; ++i) {
            d.HandZone[i - 1] = f.getInteger(C + 2 * i + 1);
            d.HandZoneType[i - 1] = f.getString(C + 2 * i + 2);
        }
        d.Linears.resize(L);
        for (int64_t k = 1; k <= L; ++k) {
            auto& z = d.Linears[k - 1];
            z.dirY = f.getSingle(C + 2 * N + 2 * k + 1);
            z.dirX = f.getSingle(C + 2 * N + 2 * k + 2);
        }
        for (int64_t j = 1; j <= 2 * L; ++j) {
            // Two points belong to each line zone: j = 3 and j = 4 both give index 1, the odd one
            // filling end 1 and the even one end 2.
            auto& z = d.Linears[(j - 1) / 2];
            const float x = f.getSingle(C + 2 * N + 2 * L + 2 * j + 1);
            const float y = f.getSingle(C + 2 * N + 2 * L + 2 * j + 2);
            if (j % 2) { z.end1X = x; z.end1Y = y; } else { z.end2X = x; z.end2Y = y; }
        }
        d.Triangles.resize(T);
        for (int64_t k = 1; k <= T; ++k)
            d.Triangles[k - 1] = {f.getInteger(lay.G + 3 * k), f.getInteger(lay.G + 3 * k + 1),
                                  f.getInteger(lay.G + 3 * k + 2)};
        // The borings and side of a line zone lie after the triangles, apart from its direction
        // and ends, so each entry is completed in this third pass.
        for (int64_t k = 1; k <= L; ++k) {
            auto& z = d.Linears[k - 1];
            z.boring1 = f.getInteger(lay.G + 3 * T + 3 * k);
            z.boring2 = f.getInteger(lay.G + 3 * T + 3 * k + 1);
            z.side = f.getInteger(lay.G + 3 * T + 3 * k + 2);
        }
        checkBoringZones(path, d, boringCount);
    });
    return d;
}

// Reads the first record alone, so neither node nor boring count is needed and the zones are not
// checked.
int16_t readBoringZoneMethod(const std::string& path) {
    int16_t m = 0;
    withFilePath(path, [&] {
        plat::RandomFile f(path, plat::RandomFile::Mode::Read);
        f.setStrict(true);
        m = f.getInteger(1);
    });
    return m;
}

// Checks sizes, count limits and zones before the file is opened for update, so data refused here
// leaves it unchanged. The record order mirrors readBoringZones, and the two must be changed
// together.
void writeBoringZones(const std::string& path, const BoringZonesData& d) {
    // The vector sizes decide N and B; storedBoringCount is ignored, and B is written in its
    // place.
    const int64_t N = static_cast<int64_t>(d.InterpolationZone.size());
    const int64_t B = static_cast<int64_t>(d.EdgeDirY.size());
    auto sizeIs = [&](size_t n, int64_t want) { return static_cast<int64_t>(n) == want; };
    if (!sizeIs(d.InterpolationZoneType.size(), N) || !sizeIs(d.SubareaNo.size(), N) ||
        !sizeIs(d.HandZone.size(), N) || !sizeIs(d.HandZoneType.size(), N) || !sizeIs(d.EdgeDirX.size(), B) ||
        !sizeIs(d.BorderEndX.size(), 2 * B) || !sizeIs(d.BorderEndY.size(), 2 * B))
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "مناطق الجسات لا تطابق شبكة العناصر", path);
    // With fewer than two borings the sub-area data is left out, matching the reader, which then
    // expects no such block.
    const int64_t S = B > 1 ? static_cast<int64_t>(d.SubareaList.size()) : 0;
    const int64_t E = B > 1 ? static_cast<int64_t>(d.SubareaBorders.size()) : 0;
    const int64_t T = static_cast<int64_t>(d.Triangles.size());
    const int64_t L = static_cast<int64_t>(d.Linears.size());
    // Counts are stored in 16-bit records, so this must precede the casts below: 32767 still fits,
    // 32768 does not.
    if (S > INT16_MAX || E > INT16_MAX || T > INT16_MAX || L > INT16_MAX || B > INT16_MAX)
        throw plat::VbError(plat::kErrOverflow, "عدد مناطق الجسات أكبر مما يتسع له الملف", path);
    // The write loop indexes S - 1 points, so fewer would run past the vectors; surplus points are
    // not written.
    if (B > 1 && S > 0 &&
        (static_cast<int64_t>(d.SubareaPointX.size()) < S - 1 || static_cast<int64_t>(d.SubareaPointY.size()) < S - 1))
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "نقاط المناطق الجزئية ناقصة", path);
    const BoringZonesLayout lay(N, B, S, E, T, L);
    checkBoringZones(path, d, static_cast<int32_t>(B));

    updateRandomFile(path, [&](plat::RandomFile& f) {
        f.putInteger(1, d.ZoneMethod);
        f.putInteger(2, static_cast<int16_t>(B));
        for (int64_t i = 1; i <= N; ++i) {
            f.putInteger(2 * i + 1, d.InterpolationZone[i - 1]);
            f.putString(2 * i + 2, d.InterpolationZoneType[i - 1]);
        }
        for (int64_t i = 1; i <= B; ++i) {
            f.putSingle(lay.P + 2 * i - 1, d.EdgeDirY[i - 1]);
            f.putSingle(lay.P + 2 * i, d.EdgeDirX[i - 1]);
        }
        for (int64_t j = 1; j <= 2 * B; ++j) {
            f.putSingle(lay.Q + 2 * j - 1, d.BorderEndX[j - 1]);
            f.putSingle(lay.Q + 2 * j, d.BorderEndY[j - 1]);
        }
        for (int64_t i = 1; i <= N; ++i) f.putInteger(lay.R + i, d.SubareaNo[i - 1]);
        const int64_t U = lay.U;
        if (B > 1) {
            f.putInteger(U + 1, static_cast<int16_t>(S));
            f.putInteger(U + 2, static_cast<int16_t>(E));
            for (int64_t j = 1; j <= S; ++j) f.putInteger(U + 2 + j, d.SubareaList[j - 1]);
            // The signed index makes an empty list run zero times, as the bound is then -1.
            for (int64_t j = 1; j <= S - 1; ++j) {
                f.putSingle(U + S + 2 * j + 1, d.SubareaPointX[j - 1]);
                f.putSingle(U + S + 2 * j + 2, d.SubareaPointY[j - 1]);
            }
            for (int64_t k = 1; k <= E; ++k) {
                const auto& b = d.SubareaBorders[k - 1];
                const int64_t r = U + 3 * S + 4 * k - 3;
                f.putSingle(r, b.midX);
                f.putSingle(r + 1, b.midY);
                f.putSingle(r + 2, b.normalX);
                f.putSingle(r + 3, b.normalY);
            }
        }
        const int64_t C = lay.C;
        f.putInteger(C + 1, static_cast<int16_t>(T));
        f.putInteger(C + 2, static_cast<int16_t>(L));
        for (int64_t i = 1; i <= N; ++i) {
            f.putInteger(C + 2 * i + 1, d.HandZone[i - 1]);
            f.putString(C + 2 * i + 2, d.HandZoneType[i - 1]);
        }
        for (int64_t k = 1; k <= L; ++k) {
            f.putSingle(C + 2 * N + 2 * k + 1, d.Linears[k - 1].dirY);
            f.putSingle(C + 2 * N + 2 * k + 2, d.Linears[k - 1].dirX);
        }
        // Same pairing as in the reader: odd j writes end 1 of the zone and even j writes end 2.
        for (int64_t j = 1; j <= 2 * L; ++j) {
            const auto& z = d.Linears[(j - 1) / 2];
            f.putSingle(C + 2 * N + 2 * L + 2 * j + 1, j % 2 ? z.end1X : z.end2X);
            f.putSingle(C + 2 * N + 2 * L + 2 * j + 2, j % 2 ? z.end1Y : z.end2Y);
        }
        for (int64_t k = 1; k <= T; ++k) {
            f.putInteger(lay.G + 3 * k, d.Triangles[k - 1].boring1);
            f.putInteger(lay.G + 3 * k + 1, d.Triangles[k - 1].boring2);
            f.putInteger(lay.G + 3 * k + 2, d.Triangles[k - 1].boring3);
        }
        // For the last zone, the side lands on lay.last: with T=1 and L=1 that is G + 8, or 65 for
        // G=57.
        for (int64_t k = 1; k <= L; ++k) {
            f.putInteger(lay.G + 3 * T + 3 * k, d.Linears[k - 1].boring1);
            f.putInteger(lay.G + 3 * T + 3 * k + 1, d.Linears[k - 1].boring2);
            f.putInteger(lay.G + 3 * T + 3 * k + 2, d.Linears[k - 1].side);
        }
    });
}

}  // namespace kalfiles
