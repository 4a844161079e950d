/*
 * Reads and writes soil boring data as a file of numbered records, each holding one number or one
 * string. The position of a value follows from the counts: five head records, five per boring,
 * then blocks of layer values and values of the uniform soil, and a version marker at the end.
 * readBoringFile checks the counts against the file length before it sizes anything by them,
 * converts files of an older version and checks the value ranges last. writeBoringFile checks
 * first that the data fits, then puts the records in the same order, so both functions have to
 * change together.
 */
#include "files/boring/boring_file.h"
#include "files/codecs/value_refusal.h"

#include <cmath>
#include <cstdio>

#include "platform/core/random_file_output.h"
#include "platform/core/codepage.h"
#include "platform/core/random_file.h"
#include "platform/core/vb_error.h"

namespace kalfiles {
namespace {

[[noreturn]] void damaged(const std::string& path, const std::string& what) {
    throw plat::VbError(plat::kErrDamagedFile, "ملف الجسات تالف: " + what, path);
}

int64_t layerTotal(const BoringData& data) {
    int64_t l = 0;
    for (const auto& b : data.Borings) l += static_cast<int64_t>(b.Layers.size());
    return l;
}

void checkStorable(const std::string& path, const BoringData& data) {
    auto tooMany = [&](const std::string& what) {
        throw plat::VbError(plat::kErrOverflow, "عدد " + what + " أكبر مما يتسع له ملف الجسات", path);
    };
    auto checkText = [&](const std::string& s) {
        // The length is measured in the code page of the file, not in UTF-8: 100 Arabic letters
        // are 200 bytes in UTF-8 but 100 here.
        if (plat::utf8ToCp1256(s).size() > static_cast<size_t>(kBoringStringLimit))
            throw plat::VbError(plat::kErrBadRecordLength,
                                "نص أطول من 126 حرفا لا يتسع له ملف الجسات: \"" + s + "\"",
                                path);
    };
    if (data.Borings.size() > 32767) tooMany("الجسات");
    for (const auto& b : data.Borings) {
        if (b.Layers.size() > 32767) tooMany("الطبقات");
        checkText(b.BoringName);
        for (const auto& l : b.Layers) checkText(l.LayerSoilText);
    }
    // record numbers are 16-bit like the counts
    const int64_t records = boringFileRecordCount(data);
    // Each count can pass its own limit while the total does not: 2000 borings with 10 layers each
    // need 14 + 12000 + 180000 = 192014 records.
    if (records > kBoringRecordLimit)
        throw plat::VbError(plat::kErrOverflow,
                            "عدد الجسات والطبقات أكبر مما يتسع له ملف الجسات: " + std::to_string(records) +
                                " سجل، والحد الأقصى " + std::to_string(kBoringRecordLimit),
                            path);
}

using refusal::valueText;

using refusal::refuse;

std::string rangeText(const SoilRange& r, const char* unit) {
    return std::string(" يجب أن يكون من ") + valueText(r.low) + (r.highOpen ? " إلى أقل من " : " إلى ") +
           valueText(r.high) + unit;
}

// The values a soil can have (the ranges of the header), layers that do not
// rise from one to the next; Poisson's ratio where the definition is by E and
// Poisson's ratio (kind 1 of a layer, 4 of the uniform soil; Es keeps an
// unused value there, compression indices e0).
void checkSoilValues(const std::string& path, const BoringData& d) {
    if (!soil::GroundwaterDepth.holds(d.GroundwaterDepth))
        refuse(path, "عمق المياه الجوفية " + valueText(d.GroundwaterDepth) + " م" +
                         rangeText(soil::GroundwaterDepth, " م"));
    if (d.SoilDefinition == 4 && !soil::Poisson.holds(d.SoilPoisson))
        refuse(path, "نسبة بواسون للتربة المنتظمة " + valueText(d.SoilPoisson) + rangeText(soil::Poisson, ""));
    if (!soil::UnitWeight.holds(d.SoilUnitWeight))
        refuse(path, "الوزن النوعي للتربة المنتظمة " + valueText(d.SoilUnitWeight) +
                         rangeText(soil::UnitWeight, " ك.ن/م3"));
    for (size_t b = 0; b < d.Borings.size(); ++b) {
        const Boring& boring = d.Borings[b];
        // Starts again at 0 for each boring, so depths are compared within one boring. Equal
        // depths pass: 2, 5, 5 is accepted, 2, 5, 4 is refused at the third layer.
        double above = 0;
        for (size_t l = 0; l < boring.Layers.size(); ++l) {
            const BoringLayer& layer = boring.Layers[l];
            const std::string where = "الجسة " + std::to_string(b + 1) + " '" + boring.BoringName + "'، الطبقة " +
                                      std::to_string(l + 1) + ": ";
            auto check = [&](double v, const SoilRange& r, const std::string& what, const char* unit) {
                if (!r.holds(v)) refuse(path, where + what + " " + valueText(v) + rangeText(r, unit));
            };
            if (!soil::LayerDepth.holds(layer.LayerDepth))
                refuse(path, where + "العمق " + valueText(layer.LayerDepth) + " م ليس عمقا صالحا:" +
                                 rangeText(soil::LayerDepth, " م"));
            if (layer.LayerDepth < above)
                refuse(path, where + "العمق " + valueText(layer.LayerDepth) + " م أقل من عمق الطبقة السابقة " +
                                 valueText(above) + " م: الطبقات تتتابع إلى أسفل");
            above = layer.LayerDepth;
            // Definition 3 gives three fields another meaning: the moduli hold Cc and Cr, and
            // LayerPoisson holds e0. The moduli keep the same range, only label and unit change;
            // e0 has a range of its own.
            const bool indices = layer.LayerDefinition == 3;
            check(layer.LayerModulus1, soil::Modulus, indices ? "دليل الانضغاط Cc" : "معامل المرونة",
                  indices ? "" : " ك.ن/م2");
            check(layer.LayerModulus2, soil::Modulus, indices ? "دليل إعادة الانضغاط Cr" : "معامل المرونة الثاني",
                  indices ? "" : " ك.ن/م2");
            check(layer.LayerUnitWeight, soil::UnitWeight, "الوزن النوعي", " ك.ن/م3");
            check(layer.LayerFriction, soil::Friction, "زاوية الاحتكاك", " درجة");
            check(layer.LayerCohesion, soil::Cohesion, "التماسك", " ك.ن/م2");
            if (layer.LayerDefinition == 1) check(layer.LayerPoisson, soil::Poisson, "نسبة بواسون", "");
            if (indices) check(layer.LayerPoisson, soil::VoidRatio, "نسبة الفراغ الابتدائية eo", "");
        }
    }
}

// Whether record k holds the end marker; a record that holds no string does not.
bool markerAt(plat::RandomFile& f, int64_t k) {
    try {
        return f.getString(k) == kBoringFileVersion;
    } catch (const plat::VbError& e) {
        if (e.number() != plat::kErrDamagedFile) throw;
        return false;
    }
}

}  // namespace

// The sum of the blocks: 5 head records, 5n + 5L, 2L, n, 2, 2L, 6 and the marker. With 2 borings
// and 5 layers in all this is 14 + 12 + 45 = 71, the record in which the marker stands. A change
// of the layout has to be made here, in the reader and in the writer.
int64_t boringFileRecordCount(const BoringData& data) {
    return 14 + 6 * static_cast<int64_t>(data.Borings.size()) + 9 * layerTotal(data);
}

// Overwrites without looking at what is there, so it may run only on data known to come from an
// old file. Such a file has one Poisson's ratio for all layers, which is copied into each of them.
void convertOldBoringData(BoringData& data) {
    data.SoilUnitWeight = 18.0f;
    for (auto& b : data.Borings)
        for (auto& l : b.Layers) {
            l.LayerPoisson = data.SoilPoisson;
            l.LayerDefinition = 1;
        }
    data.SoilDefinition = 4;
    data.LimitDistance = 100.0f;
    data.BearingFactorsCode = 1;
    data.CiiOption = 2;
    data.CijOption = 2;
}

BoringFileContent readBoringFile(const std::string& path) {
    plat::RandomFile f(path, plat::RandomFile::Mode::Read);
    f.setStrict(true);
    const std::string& p = f.path();
    const int64_t records = f.recordCount();
    // Seven is the shortest file possible: five head records and the two values of the uniform
    // soil, with no borings.
    if (records < 7) damaged(p, "الملف أقصر مما يجب");

    BoringFileContent content;
    BoringData& d = content.Data;
    d.GroundwaterDepth = f.getSingle(1);
    d.SoilPoisson = f.getSingle(2);
    d.SettlementReduction = f.getSingle(3);
    const int16_t n = f.getInteger(4);
    d.SoilModulus = f.getSingle(5);
    if (n < 0) damaged(p, "عدد الجسات سالب");
    // Up to the uniform cohesion a file holds 7 + 6n + 7L records.
    if (7 + 6 * static_cast<int64_t>(n) > records)
        damaged(p, "عدد الجسات يحتاج سجلات أكثر مما في الملف");

    d.Borings.resize(n);
    d.BoringKs.resize(n);
    d.BoringQult.resize(n);
    int64_t totalLayers = 0;
    for (int64_t i = 1; i <= n; ++i) {
        Boring& b = d.Borings[i - 1];
        // Boring i owns records 5i + 1 to 5i + 5: boring 1 has 6 to 10, boring 2 has 11 to 15.
        b.BoringX = f.getSingle(5 * i + 1);
        b.BoringY = f.getSingle(5 * i + 2);
        b.BoringName = f.getString(5 * i + 3);
        const int16_t layers = f.getInteger(5 * i + 4);
        if (layers < 0) damaged(p, "عدد طبقات الجسة " + std::to_string(i) + " سالب");
        d.BoringKs[i - 1] = f.getSingle(5 * i + 5);
        totalLayers += layers;
        // Tested after each boring and before its layers are allocated, so a false count cannot
        // ask for more memory than the file length justifies. One boring with 3 layers needs 7 + 6
        // + 21 = 34 records.
        if (7 + 6 * static_cast<int64_t>(n) + 7 * totalLayers > records)
            damaged(p, "أعداد الطبقات تحتاج سجلات أكثر مما في الملف");
        b.Layers.resize(layers);
    }

    // First record after the borings: 16 for 2 borings. From here on r only counts up, so each
    // read must stay in the order in which writeBoringFile puts the values.
    int64_t r = 5 * static_cast<int64_t>(n) + 6;
    for (auto& b : d.Borings)
        for (auto& l : b.Layers) {
            l.LayerDepth = f.getSingle(r++);
            l.LayerModulus1 = f.getSingle(r++);
            l.LayerModulus2 = f.getSingle(r++);
            l.LayerUnitWeight = f.getSingle(r++);
            l.LayerSoilText = f.getString(r++);
        }
    // Friction and cohesion form a block of their own behind the first values of all layers, hence
    // the second pass.
    for (auto& b : d.Borings)
        for (auto& l : b.Layers) {
            l.LayerFriction = f.getSingle(r++);
            l.LayerCohesion = f.getSingle(r++);
        }
    for (auto& q : d.BoringQult) q = f.getSingle(r++);
    d.SoilFriction = f.getSingle(r++);
    d.SoilCohesion = f.getSingle(r++);

    // Files written before version 9 end here; what lies beyond reads as 0 and is
    // replaced by the conversion below.
    const int64_t olderEnd = r;
    // olderEnd is the first record after the uniform cohesion, where the search for a misplaced
    // marker begins. A file written for 2 borings without layers has its marker in record 26; read
    // with a count of 3, olderEnd is 26 and the marker is expected in 32.
    f.setStrict(false);
    for (auto& b : d.Borings)
        for (auto& l : b.Layers) {
            l.LayerPoisson = f.getSingle(r++);
            l.LayerDefinition = f.getInteger(r++);
        }
    d.SoilUnitWeight = f.getSingle(r++);
    d.SoilDefinition = f.getInteger(r++);
    d.LimitDistance = f.getSingle(r++);
    d.BearingFactorsCode = f.getInteger(r++);
    d.CiiOption = f.getInteger(r++);
    d.CijOption = f.getInteger(r++);
    // (leftover bytes of an old file may stand where the marker would)
    if (!markerAt(f, r)) {
        // The marker standing before its place: the counts claim records that the
        // data set does not have (a boring too many without layers reaches just that far).
        for (int64_t k = olderEnd; k < r && k <= records; ++k)
            if (markerAt(f, k))
                refuse(p, "سجل الإصدار 9 في السجل " + std::to_string(k) + " والأعداد تضعه في السجل " +
                              std::to_string(r) + ": عدد الجسات " + std::to_string(n) +
                              " أو أعداد الطبقات لا تطابق ما في الملف");
        // An older file ends after the uniform cohesion: a file that reaches the
        // marker's record with values of this version before it, but no marker
        // there, is a current file whose marker was lost.
        bool currentValues = d.SoilUnitWeight != 0 || d.SoilDefinition != 0 || d.LimitDistance != 0 ||
                             d.BearingFactorsCode != 0 || d.CiiOption != 0 || d.CijOption != 0;
        for (const auto& b : d.Borings)
            for (const auto& l : b.Layers) currentValues = currentValues || l.LayerPoisson != 0 || l.LayerDefinition != 0;
        // Only both conditions together refuse the file: a shorter file can be an old one, and so
        // can a longer one whose extra records read as zero.
        if (records >= r && currentValues)
            refuse(p, "سجل الإصدار 9 (السجل " + std::to_string(r) +
                          ") مفقود، والملف يحمل بيانات هذا الإصدار: الملف تالف وليس ملفا من إصدار سابق");
        convertOldBoringData(d);
        content.ConvertedFromOldVersion = true;
    }
    // Comes after the conversion so that the values filled in there pass the same checks.
    checkSoilValues(p, d);
    return content;
}

void writeBoringFile(const std::string& path, const BoringData& data) {
    checkStorable(path, data);
    const int64_t n = static_cast<int64_t>(data.Borings.size());
    // Ks and Qult are padded with 0 or cut to one value per boring in copies, because the layout
    // has exactly n records for each and the caller's vectors may differ in length.
    std::vector<float> ks = data.BoringKs, qult = data.BoringQult;
    ks.resize(n, 0.0f);
    qult.resize(n, 0.0f);

    plat::RandomFileOutput out(path);
    plat::RandomFile& f = out.file();
    f.putSingle(1, data.GroundwaterDepth);
    f.putSingle(2, data.SoilPoisson);
    f.putSingle(3, data.SettlementReduction);
    f.putInteger(4, static_cast<int16_t>(n));
    f.putSingle(5, data.SoilModulus);
    for (int64_t i = 1; i <= n; ++i) {
        const Boring& b = data.Borings[i - 1];
        f.putSingle(5 * i + 1, b.BoringX);
        f.putSingle(5 * i + 2, b.BoringY);
        f.putString(5 * i + 3, b.BoringName);
        f.putInteger(5 * i + 4, static_cast<int16_t>(b.Layers.size()));
        f.putSingle(5 * i + 5, ks[i - 1]);
    }
    int64_t r = 5 * n + 6;
    for (const auto& b : data.Borings)
        for (const auto& l : b.Layers) {
            f.putSingle(r++, l.LayerDepth);
            f.putSingle(r++, l.LayerModulus1);
            f.putSingle(r++, l.LayerModulus2);
            f.putSingle(r++, l.LayerUnitWeight);
            f.putString(r++, l.LayerSoilText);
        }
    for (const auto& b : data.Borings)
        for (const auto& l : b.Layers) {
            f.putSingle(r++, l.LayerFriction);
            f.putSingle(r++, l.LayerCohesion);
        }
    for (float q : qult) f.putSingle(r++, q);
    f.putSingle(r++, data.SoilFriction);
    f.putSingle(r++, data.SoilCohesion);
    for (const auto& b : data.Borings)
        for (const auto& l : b.Layers) {
            f.putSingle(r++, l.LayerPoisson);
            f.putInteger(r++, l.LayerDefinition);
        }
    f.putSingle(r++, data.SoilUnitWeight);
    f.putInteger(r++, data.SoilDefinition);
    f.putSingle(r++, data.LimitDistance);
    f.putInteger(r++, data.BearingFactorsCode);
    f.putInteger(r++, data.CiiOption);
    f.putInteger(r++, data.CijOption);
    // r has now reached boringFileRecordCount(data). The marker tells the reader that the file is
    // current; without it the file is converted as an old one or refused.
    f.putString(r, kBoringFileVersion);
    out.commit();
}

}  // namespace kalfiles
