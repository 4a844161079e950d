/*
 * Reads, checks and writes the random file of slab properties: nine fixed records, then three per
 * element group, then one group number per element. The full readers go through readSlab, which
 * works out the record positions from the group count in record 2. They differ in whether the file
 * may hold fewer elements than the net, and in whether a value outside its range is refused or
 * replaced from a fallback. The writer runs the same value check before it opens the file, so a
 * refused set of data leaves the file as it was. Two small readers fetch single fixed records
 * without that check.
 */
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/value_ranges.h"
#include "files/codecs/value_refusal.h"

#include "files/codecs/codec_io.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kalfiles {

namespace {

using namespace ranges;

using refusal::valueText;

using refusal::refuse;

// The values a slab can have: unit weight at least 0, per group a thickness
// above 0, a modulus above 0 and Poisson's ratio from 0 to 0.5; a varying
// foundation depth needs more than one element group.
void checkSlabValues(const std::string& path, const SlabPropertiesData& d) {
    if (!kUnitWeight.holds(d.SlabUnitWeight))
        refuse(path, "الوزن النوعي للبلاطة " + valueText(d.SlabUnitWeight) + " يجب أن يكون " +
                         kUnitWeight.text(1, "ك.ن/م3"));
    // One range serves both kinds of depth; the kind chooses just the wording, basement depth for
    // "J" and foundation depth for other texts.
    if (!kDepth.holds(d.depth))
        refuse(path, (d.StrTypeOfFoundationDepth == "J" ? std::string("عمق البدروم ") : std::string("عمق التأسيس ")) +
                         valueText(d.depth) + " ليس عمقا صالحا: يجب أن يكون " + kDepth.text(1, "م"));
    if (!kDepth.holds(d.FoundationLevel))
        refuse(path, "منسوب التأسيس " + valueText(d.FoundationLevel) + " ليس منسوبا صالحا: يجب أن يكون " +
                         kDepth.text(1, "م"));
    if (!kCoordinate.holds(d.Xo) || !kCoordinate.holds(d.yo))
        refuse(path, "نقطة الأصل (" + valueText(d.Xo) + "، " + valueText(d.yo) + ") يجب أن تكون " +
                         kCoordinate.text(1, "م"));
    // The angle has no range, so being finite is its one condition; 400 passes.
    if (!std::isfinite(d.Beta)) refuse(path, "زاوية الدوران " + valueText(d.Beta) + " ليست عددا منتهيا");
    for (size_t g = 0; g < d.groups.size(); ++g) {
        const ElementGroupValues& v = d.groups[g];
        const std::string group = "مجموعة العناصر " + std::to_string(g + 1) + ": ";
        // The lower end is open and the upper closed: 0 is refused, 100 accepted. holds() also
        // refuses NaN and infinity.
        if (!kThickness.holds(v.thickness))
            refuse(path, group + "السمك " + valueText(v.thickness) + " يجب أن يكون " + kThickness.text(1, "م"));
        if (!kSlabModulus.holds(v.elasticModulus))
            refuse(path, group + "معامل المرونة " + valueText(v.elasticModulus) + " يجب أن يكون أكبر من صفر");
        if (!kPoisson.holds(v.poissonRatio))
            refuse(path, group + "نسبة بواسون " + valueText(v.poissonRatio) + " يجب أن تكون " + kPoisson.text());
    }
}

}  // namespace

namespace {
// A null elementsInFile demands a record for each of the elementCount elements. With a pointer a
// shorter file is accepted and the number of elements found is stored there. With checked false
// the layout is still tested but the values are returned as read.
SlabPropertiesData readSlab(const std::string& path, int32_t elementCount, int32_t* elementsInFile,
                            bool checked = true) {
    SlabPropertiesData d;
    withFilePath(path, [&] {
        plat::RandomFile f(path, plat::RandomFile::Mode::Read);
        f.setStrict(true);
        const int64_t records = f.recordCount();
        d.SlabUnitWeight = f.getSingle(1);
        // Three records per group after nine fixed ones. The count is compared with the length of
        // the file before groups is sized by it.
        const int32_t ng = checkRecordCount(f.getInteger(2), 3, 9, records, path, "عدد مجموعات العناصر");
        d.Xo = f.getSingle(4);
        d.yo = f.getSingle(5);
        d.Beta = f.getSingle(6);
        d.FoundationLevel = f.getSingle(7);
        d.StrTypeOfFoundationDepth = f.getString(8);
        d.depth = f.getSingle(9);
        int32_t held = elementCount;
        if (elementsInFile) {
            // A count of 0 tests the fixed and group records alone, since element records may be
            // missing here.
            checkRecordCount(0, 1, 9 + 3 * int64_t(ng), records, path, "عدد مجموعات العناصر");
            // With 2 groups and 75 records, 75 - 9 - 6 = 60 elements are held; a net of 100 then
            // has 40 without a record. Surplus records are cut off at elementCount, which must not
            // be negative, as clamp needs its lower bound not above the upper.
            held = static_cast<int32_t>(std::clamp<int64_t>(records - 9 - 3 * int64_t(ng), 0, elementCount));
            *elementsInFile = held;
        } else {
            checkRecordCount(elementCount, 1, 9 + 3 * int64_t(ng), records, path, "عدد العناصر");
        }
        d.groups.resize(ng);
        for (int32_t g = 0; g < ng; ++g) {
            const int64_t r = 10 + 3 * int64_t(g);
            d.groups[g] = {f.getSingle(r), f.getSingle(r + 1), f.getSingle(r + 2)};
        }
        // Group 1 is set for the whole net first, so elements from held onwards keep it.
        d.elementGroup.assign(elementCount, 1);
        for (int32_t e = 0; e < held; ++e) d.elementGroup[e] = f.getInteger(10 + 3 * int64_t(ng) + e);
        if (checked) checkSlabValues(path, d);
    });
    return d;
}
}  // namespace

void checkSlabProperties(const std::string& path, const SlabPropertiesData& data) { checkSlabValues(path, data); }

SlabPropertiesData readSlabPropertiesKept(const std::string& path, int32_t elementCount,
                                          const SlabPropertiesData& fallback) {
    int32_t held = elementCount;
    SlabPropertiesData d = readSlab(path, elementCount, &held, false);
    // A refused group value is replaced from here. If fallback has no groups this is all zeros,
    // and a thickness or modulus of 0 lies outside its range, so pass a fallback with a valid
    // first group.
    const ElementGroupValues standard = fallback.groups.empty() ? ElementGroupValues{} : fallback.groups.front();
    // Works value by value: one that is in range stays even when its neighbours are replaced.
    auto keep = [](float& v, float other, const ValueRange& r) {
        if (!r.holds(v)) v = other;
    };
    keep(d.SlabUnitWeight, fallback.SlabUnitWeight, kUnitWeight);
    keep(d.depth, fallback.depth, kDepth);
    keep(d.FoundationLevel, fallback.FoundationLevel, kDepth);
    keep(d.Xo, fallback.Xo, kCoordinate);
    keep(d.yo, fallback.yo, kCoordinate);
    if (!std::isfinite(d.Beta)) d.Beta = fallback.Beta;
    // The number of groups and the group numbers of the elements stay as the file has them.
    for (auto& g : d.groups) {
        keep(g.thickness, standard.thickness, kThickness);
        keep(g.elasticModulus, standard.elasticModulus, kSlabModulus);
        keep(g.poissonRatio, standard.poissonRatio, kPoisson);
    }
    return d;
}

SlabPropertiesData readSlabProperties(const std::string& path, int32_t elementCount) {
    return readSlab(path, elementCount, nullptr);
}

SlabPropertiesData readSlabProperties(const std::string& path, int32_t elementCount, int32_t& elementsInFile) {
    return readSlab(path, elementCount, &elementsInFile);
}

// Both records are read into locals first, so the caller's variables stay unchanged if either read
// throws. The depth is not compared with its range.
void readFoundationDepth(const std::string& path, std::string& StrTypeOfFoundationDepth, float& depth) {
    withFilePath(path, [&] {
        plat::RandomFile f(path, plat::RandomFile::Mode::Read);
        f.setStrict(true);
        std::string kind = f.getString(8);
        const float value = f.getSingle(9);
        StrTypeOfFoundationDepth = std::move(kind);
        depth = value;
    });
}

void readSlabOrigin(const std::string& path, float& Xo, float& yo, float& Beta) {
    withFilePath(path, [&] {
        plat::RandomFile f(path, plat::RandomFile::Mode::Read);
        f.setStrict(true);
        const float x = f.getSingle(4), y = f.getSingle(5), b = f.getSingle(6);
        Xo = x;
        yo = y;
        Beta = b;
    });
}

void writeSlabProperties(const std::string& path, const SlabPropertiesData& d) {
    // Record 2 is a 16-bit integer: 32767 groups fit, 32768 would wrap in the cast below.
    if (d.groups.size() > INT16_MAX)
        throw plat::VbError(plat::kErrOverflow, "عدد مجموعات العناصر أكبر مما يتسع له الملف", path);
    checkSlabValues(path, d);
    updateRandomFile(path, [&](plat::RandomFile& f) {
        const int32_t ng = static_cast<int32_t>(d.groups.size());
        f.putSingle(1, d.SlabUnitWeight);
        f.putInteger(2, static_cast<int16_t>(ng));
        // readSlab skips this record, so the text does not affect how the file is read.
        f.putString(3, "Version 9");
        f.putSingle(4, d.Xo);
        f.putSingle(5, d.yo);
        f.putSingle(6, d.Beta);
        f.putSingle(7, d.FoundationLevel);
        f.putString(8, d.StrTypeOfFoundationDepth);
        f.putSingle(9, d.depth);
        for (int32_t g = 0; g < ng; ++g) {
            const int64_t r = 10 + 3 * int64_t(g);
            f.putSingle(r, d.groups[g].thickness);
            f.putSingle(r + 1, d.groups[g].elasticModulus);
            f.putSingle(r + 2, d.groups[g].poissonRatio);
        }
        // Element records start right after the groups, at 16 for 2 groups and 19 for 3. A changed
        // group count shifts them, so groups and elements have to be written together.
        for (size_t e = 0; e < d.elementGroup.size(); ++e)
            f.putInteger(10 + 3 * int64_t(ng) + int64_t(e), d.elementGroup[e]);
    });
}

}  // namespace kalfiles
