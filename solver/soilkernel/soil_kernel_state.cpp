#include "solver/soilkernel/soil_kernel_state.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "files/boring/boring_file.h"
#include "files/codecs/boring_zones_file.h"
#include "files/readers/cls_data_version.h"
#include "platform/core/text_file.h"
#include "program_common/units/bas_units.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "files/matrix/matrix_files.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_net_file.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

namespace BasFlexibilityMatrix {

SoilKernelState& soilKernelState() {
    static SoilKernelState state;
    return state;
}

namespace {

[[noreturn]] void damaged(const std::string& what, const std::string& path) {
    throw plat::VbError(plat::kErrDamagedFile, what, path);
}

// A modulus in the user's unit of the given kind, with its unit text.
std::string inUserUnit(double v, int kind) {
    return BasUnits::FormatValue(v * BasUnits::GetUnitFactor(kind), "") + " " + BasUnits::GetUnitSymbol(kind);
}

// A count that the file can hold (every item takes a byte at least).
int32_t readCount(plat::TextFileReader& in, const std::string& what, const std::string& path) {
    (void)path;
    return matrixfiles::Reader(in).count(what.c_str());
}

// Opens a text file of the data folder as file 1; false when it is missing.
bool openText(const std::string& path, int kind, StepContext* form) {
    solver::setProd(path);
    return GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kind, form) == 0;
}

// Reports a missing random file the common way; true when it exists.
bool randomFileExists(const std::string& path, int kind, StepContext* form) {
    solver::setProd(path);
    if (GLOBAL::OpenDataFile(path, FileOpenMode::GetRandomMode, 1, kind, form) != 0) return false;
    GLOBAL::CloseDataFile(1);
    return true;
}

int finishRead(StepContext* form) {
    GLOBAL::CloseDataFile(1);
    return GLOBAL::stopAnswer(form);
}

void requireNodeOrder(const SoilKernelState& s) {
    if (static_cast<int64_t>(s.NodeOrder.size()) < static_cast<int64_t>(s.Nk) + 1)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "ترتيب العقد لم يقرأ قبل مناطق الجسات");
}

// The borings that the zones of the nodes name must be borings of the project
// (0 stands for a node without a zone). Nodes in the data editor's numbering.
void checkZoneBorings(const kalfiles::BoringZonesData& z, int32_t nk, int32_t nb, const std::string& path) {
    auto boring = [&](int64_t b, const std::string& item) {
        if (b < 0 || b > nb)
            damaged("الجسة رقم " + std::to_string(b) + " " + item + " ليست من جسات المشروع (1 إلى " +
                        std::to_string(nb) + ")",
                    path);
    };
    auto letter = [](const std::vector<std::string>& type, size_t i) {
        return i < type.size() && !type[i].empty() ? static_cast<char>(std::toupper(static_cast<unsigned char>(type[i][0])))
                                                   : ' ';
    };
    const auto T = static_cast<int64_t>(z.Triangles.size()), L = static_cast<int64_t>(z.Linears.size());
    for (int32_t n = 1; n <= nk; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        const std::string node = "في منطقة العقدة " + std::to_string(n);
        if (z.ZoneMethod == 2 && i < z.SubareaNo.size()) boring(z.SubareaNo[i], node);
        if (z.ZoneMethod == 1 && i < z.InterpolationZone.size()) {
            const int64_t k = z.InterpolationZone[i];
            switch (letter(z.InterpolationZoneType, i)) {
            case 'C':
            case 'L': boring(k, node); break;
            case 'T': boring(k > 0 ? k + 2 : k, node); break;  // borings 1, k + 1 and k + 2
            default: break;
            }
        }
        if (z.ZoneMethod == 3 && i < z.HandZone.size()) {
            const int64_t k = z.HandZone[i];
            const char c = letter(z.HandZoneType, i);
            if (c == 'C') boring(k, node);
            if ((c == 'L' && (k < 0 || k > L)) || (c == 'T' && (k < 0 || k > T)))
                damaged("المنطقة رقم " + std::to_string(k) + " " + node + " ليست من المناطق " +
                            (c == 'L' ? "الخطية" : "المثلثية") + " المرسومة (" + std::to_string(c == 'L' ? L : T) +
                            ")",
                        path);
        }
    }
    if (z.ZoneMethod != 3) return;
    for (int64_t j = 1; j <= T; ++j) {
        const kalfiles::TriangleZone& t = z.Triangles[static_cast<size_t>(j - 1)];
        for (int64_t b : {int64_t{t.boring1}, int64_t{t.boring2}, int64_t{t.boring3}})
            boring(b, "في المنطقة المثلثية " + std::to_string(j));
    }
    for (int64_t j = 1; j <= L; ++j) {
        const kalfiles::LinearZone& l = z.Linears[static_cast<size_t>(j - 1)];
        for (int64_t b : {int64_t{l.boring1}, int64_t{l.boring2}}) boring(b, "في المنطقة الخطية " + std::to_string(j));
    }
}

void readZones(SoilKernelState& s, const std::string& slab, int kind, StepContext* form, int& result) {
    s.SubArea.redim(s.Nk);
    s.ZoneNo.redim(s.Nk);
    s.ZoneType.assign(static_cast<size_t>(s.Nk) + 1, std::string());
    if (s.NB == 1) {
        s.BoringMethod = 3;
        for (int32_t n = 1; n <= s.Nk; ++n) s.ZoneNo(n) = 1;
        s.ZoneType.assign(static_cast<size_t>(s.Nk) + 1, std::string(1, 'C'));
        s.ZoneType[0].clear();
        return;
    }
    const std::string path = solverProject().DataDir + slab + ".P41";
    if (!randomFileExists(path, kind, form)) {
        result = -1;
        return;
    }
    requireNodeOrder(s);
    const kalfiles::BoringZonesData z = kalfiles::readBoringZones(path, s.Nk, s.NB);
    checkZoneBorings(z, s.Nk, s.NB, path);
    s.BoringMethod = z.ZoneMethod;
    auto perNode = [&](const std::vector<int16_t>& zone, const std::vector<std::string>* type) {
        if (static_cast<int64_t>(zone.size()) < s.Nk) damaged("مناطق الجسات أقصر من شبكة العناصر: لا تغطي كل عقد الشبكة", path);
        std::vector<int32_t> no(static_cast<size_t>(s.Nk) + 1, 0);
        for (int32_t n = 1; n <= s.Nk; ++n) no[static_cast<size_t>(n)] = zone[static_cast<size_t>(n - 1)];
        BasBW_Optimization::ReorderIntegerVector(s.Nk, no, s.NodeOrder);
        for (int32_t n = 1; n <= s.Nk; ++n) (type ? s.ZoneNo(n) : s.SubArea(n)) = no[static_cast<size_t>(n)];
        if (!type) return;
        std::vector<std::string> text(static_cast<size_t>(s.Nk) + 1);
        for (int32_t n = 1; n <= s.Nk; ++n) text[static_cast<size_t>(n)] = (*type)[static_cast<size_t>(n - 1)];
        BasBW_Optimization::ReorderTextVector(s.Nk, text, s.NodeOrder);
        s.ZoneType = std::move(text);
    };
    switch (s.BoringMethod) {
    case 1:
        perNode(z.InterpolationZone, &z.InterpolationZoneType);
        s.XLineDir.redim(s.NB);
        s.YLineDir.redim(s.NB);
        for (int32_t k = 1; k <= s.NB && k <= static_cast<int32_t>(z.EdgeDirX.size()); ++k) {
            s.XLineDir(k) = z.EdgeDirX[static_cast<size_t>(k - 1)];
            s.YLineDir(k) = z.EdgeDirY[static_cast<size_t>(k - 1)];
        }
        break;
    case 2: perNode(z.SubareaNo, nullptr); break;
    case 3: {
        perNode(z.HandZone, &z.HandZoneType);
        const int32_t T = static_cast<int32_t>(z.Triangles.size());
        const int32_t L = static_cast<int32_t>(z.Linears.size());
        s.TriangleBoring1.redim(T);
        s.TriangleBoring2.redim(T);
        s.TriangleBoring3.redim(T);
        s.LineBoring1.redim(L);
        s.LineBoring2.redim(L);
        s.XLineDir.redim(L);
        s.YLineDir.redim(L);
        for (int32_t j = 1; j <= T; ++j) {
            const kalfiles::TriangleZone& t = z.Triangles[static_cast<size_t>(j - 1)];
            s.TriangleBoring1(j) = t.boring1;
            s.TriangleBoring2(j) = t.boring2;
            s.TriangleBoring3(j) = t.boring3;
        }
        for (int32_t j = 1; j <= L; ++j) {
            const kalfiles::LinearZone& l = z.Linears[static_cast<size_t>(j - 1)];
            s.LineBoring1(j) = l.boring1;
            s.LineBoring2(j) = l.boring2;
            s.XLineDir(j) = l.dirX;
            s.YLineDir(j) = l.dirY;
        }
        break;
    }
    default: break;
    }
    result = GLOBAL::stopAnswer(form);
}

void sizeLayerArrays(SoilKernelState& s) {
    const int rows = s.MaxLayers + 1;
    for (Array2<double>* a : {&s.LayerDepth, &s.LayerModulus1, &s.LayerModulus2, &s.LayerUnitWeight,
                              &s.LayerFriction, &s.LayerCohesion, &s.LayerPoisson})
        a->redim(rows, s.NB);
    s.LayerDefinition.redim(rows, s.NB);
}

}  // namespace

int ReadOptimisedNet(const std::string& slab, int kind, StepContext* form) {
    SoilKernelState& s = soilKernelState();
    s.invalidateGeometry();
    const std::string dir = solverProject().DataDir;
    std::string path = dir + slab + ".PL9";
    if (!openText(path, kind, form)) return -1;
    {
        plat::TextFileReader& in = GLOBAL::dataFile(1).in();
        solvernet::SolverNetReadOptions options;
        options.minCorners = 0;
        const solvernet::SolverNetRecords r = solvernet::readSolverNetRecords(in, path, options);
        s.Nk = r.Nk;
        s.XGriD.redim(s.Nk);
        s.YGriD.redim(s.Nk);
        for (int32_t n = 1; n <= s.Nk; ++n) {
            s.XGriD(n) = r.XGriD[n];
            s.YGriD(n) = r.YGriD[n];
        }
        s.NE = r.NE;
        s.I_Corner.redim(s.NE, 4);
        s.I_ElementType.redim(s.NE);
        s.MGRU.redim(s.NE);
        for (int32_t e = 1; e <= s.NE; ++e) {
            s.I_ElementType(e) = r.I_ElementType[e];
            for (int32_t c = 1; c <= r.I_ElementType[e]; ++c) s.I_Corner(e, c) = r.I_Corner[e][c];
            s.MGRU(e) = r.ElementGroup[e];
        }
    }
    if (finishRead(form) != 0) return -1;

    path = dir + slab + ".PC9";
    s.XCentre.redim(s.NE);
    s.YCentre.redim(s.NE);
    if (!openText(path, kind, form)) return -1;
    {
        plat::TextFileReader& in = GLOBAL::dataFile(1).in();
        for (int32_t e = 1; e <= s.NE; ++e) {
            s.XCentre(e) = in.inputDouble();
            s.YCentre(e) = in.inputDouble();
        }
    }
    return finishRead(form);
}

int ReadSlabData(const std::string& slab, int kind, StepContext* form) {
    SoilKernelState& s = soilKernelState();
    const std::string base = solverProject().DataDir + slab;
    if (GLOBAL::ReadSlabOrigin(base, s.Xo, s.yo, s.Beta, s.SlabLevel, s.Ngs, s.Tk, s.TF, kind, form) != 0)
        return -1;
    Vector1 E, nu, t;
    int32_t n = 0;
    if (GLOBAL::ReadElementGroups(base, n, E, nu, t, kind, form) != 0) return -1;
    s.NGroup = n;
    s.pt.redim(n);
    for (int32_t g = 1; g <= n; ++g) s.pt(g) = t[static_cast<size_t>(g)];
    return 0;
}

void CheckSoilModuli(const std::string& slab) {
    const SoilKernelState& s = soilKernelState();
    const SlabOptions& o = slabOptions();
    const std::string path = solverProject().DataDir + slab + ".BAU";
    if (o.HalfSpaceModel) {
        if (s.SoilDefinition != 6 && !(s.SoilModulus > 0))
            damaged("معامل مرونة نموذج التربة نصف الفراغي E = " + inUserUnit(s.SoilModulus, 0) + " ليس أكبر من صفر", path);
        return;
    }
    if (o.MethodNo == 3) {
        for (int32_t k = 1; k <= s.NB; ++k)
            if (!(s.BoringKs(k) > 0))
                damaged("معامل رد فعل التربة ks = " + inUserUnit(s.BoringKs(k), 3) + " في الجسة " +
                            std::to_string(k) + " ليس أكبر من صفر",
                        path);
        return;
    }
    for (int32_t k = 1; k <= s.NB; ++k)
        for (int32_t l = 1; l <= s.LayerCount(k); ++l) {
            const int32_t def = s.LayerDefinition(l, k);
            if (def == 3) continue;
            const std::string where = " في الطبقة " + std::to_string(l) + " من الجسة " + std::to_string(k);
            if (!(s.LayerModulus1(l, k) > 0))
                damaged("معامل المرونة Es = " + inUserUnit(s.LayerModulus1(l, k), 0) + where + " ليس أكبر من صفر", path);
            // Every coefficient divides by the reloading modulus as well.
            if (!(s.LayerModulus2(l, k) > 0))
                damaged(std::string("معامل إعادة التحميل ") + (def == 1 ? "W" : "Ws") + " = " +
                            inUserUnit(s.LayerModulus2(l, k), 0) + where + " ليس أكبر من صفر",
                        path);
        }
}

int ReadSoilData(const std::string& slab, int kind, StepContext* form) {
    SoilKernelState& s = soilKernelState();
    SlabOptions& o = slabOptions();
    o.CompressionIndexSoil = false;
    const std::string dir = solverProject().DataDir;
    const std::string path = dir + slab + ".BAU";
    if (!randomFileExists(path, kind, form)) return -1;
    const std::optional<kalfiles::BoringFileContent> read = BasDataVersion::ReadBoringFileOfThisVersion(path);
    if (!read) return -1;
    const kalfiles::BoringData& d = read->Data;
    const int32_t nb = static_cast<int32_t>(d.Borings.size());

    s.NB = nb;
    s.LayerCount.redim(nb);
    // The names, for the messages that name a boring: this project's only.
    s.BoringName.assign(static_cast<size_t>(nb) + 1, std::string());
    for (int32_t k = 1; k <= nb; ++k) {
        s.LayerCount(k) = static_cast<int32_t>(d.Borings[static_cast<size_t>(k - 1)].Layers.size());
        s.BoringName[static_cast<size_t>(k)] = d.Borings[static_cast<size_t>(k - 1)].BoringName;
    }

    if (o.HalfSpaceModel) {
        s.SoilPoisson = d.SoilPoisson;
        s.SettlementReduction = d.SettlementReduction;
        s.SoilModulus = d.SoilModulus;
        s.SoilFriction = d.SoilFriction;
        s.SoilCohesion = d.SoilCohesion;
        s.SoilUnitWeight = d.SoilUnitWeight;
        s.SoilDefinition = d.SoilDefinition;
        s.LimitDistance = d.LimitDistance;
        s.BearingFactorsCode = d.BearingFactorsCode;
        s.CiiOption = d.CiiOption;
        s.CijOption = d.CijOption;
        if (s.SoilDefinition == 6) o.CompressionIndexSoil = true;
        return GLOBAL::stopAnswer(form);
    }

    s.BoringX.redim(nb);
    s.BoringY.redim(nb);
    for (int32_t k = 1; k <= nb; ++k) {
        const kalfiles::Boring& b = d.Borings[static_cast<size_t>(k - 1)];
        s.BoringX(k) = b.BoringX;
        s.BoringY(k) = b.BoringY;
        s.MaxLayers = std::max(s.MaxLayers, s.LayerCount(k));
    }
    if (o.MethodNo == 3) {
        s.BoringKs.redim(nb);
        s.BoringQult.redim(nb);
        for (int32_t k = 1; k <= nb; ++k) {
            if (k <= static_cast<int32_t>(d.BoringKs.size())) s.BoringKs(k) = d.BoringKs[static_cast<size_t>(k - 1)];
            if (k <= static_cast<int32_t>(d.BoringQult.size()))
                s.BoringQult(k) = d.BoringQult[static_cast<size_t>(k - 1)];
        }
    } else {
        s.SettlementReduction = d.SettlementReduction;
        sizeLayerArrays(s);
        for (int32_t k = 1; k <= nb; ++k) {
            const kalfiles::Boring& b = d.Borings[static_cast<size_t>(k - 1)];
            for (int32_t l = 1; l <= s.LayerCount(k); ++l) {
                const kalfiles::BoringLayer& y = b.Layers[static_cast<size_t>(l - 1)];
                s.LayerDepth(l, k) = y.LayerDepth;
                s.LayerModulus1(l, k) = y.LayerModulus1;
                s.LayerModulus2(l, k) = y.LayerModulus2;
                s.LayerUnitWeight(l, k) = y.LayerUnitWeight;
                s.LayerFriction(l, k) = y.LayerFriction;
                s.LayerCohesion(l, k) = y.LayerCohesion;
                s.LayerPoisson(l, k) = y.LayerPoisson;
                s.LayerDefinition(l, k) = y.LayerDefinition;
                if (y.LayerDefinition == 3) o.CompressionIndexSoil = true;
            }
        }
        s.LimitDistance = d.LimitDistance;
        s.BearingFactorsCode = d.BearingFactorsCode;
        s.CiiOption = d.CiiOption;
        s.CijOption = d.CijOption;
    }
    if (GLOBAL::stopAnswer(form) != 0) return -1;

    int result = 0;
    readZones(s, slab, kind, form, result);
    if (result != 0) return -1;

    if (o.MethodNo != 3) {
        Vector1 v;
        int32_t n = 10 + nb;
        if (GLOBAL::ReadVector(slab + ".PC7", n, v, kind, form, false) != 0) return -1;
        s.MeanContactPressure = v[1];
        // An antisymmetric part stands for a whole slab whose loads sum to
        // zero: its mean contact pressure, which chooses loading or reloading
        // moduli, is the whole slab's.
        if (o.ISymtery == 5 || o.ISymtery == 6) s.MeanContactPressure = 0;
        s.PC7Value2 = v[2];
        s.PC7Value3 = v[3];
        s.PC7Value4 = v[4];
        s.PC7Value5 = v[5];
        s.QvBoring.redim(nb);
        for (int32_t k = 1; k <= nb; ++k) s.QvBoring(k) = v[static_cast<size_t>(10 + k)];
    }
    return 0;
}

int ReadLimitDepths(const std::string& slab, int kind, StepContext* form) {
    SoilKernelState& s = soilKernelState();
    const std::string dir = solverProject().DataDir;
    std::string path = dir + slab + ".LDH";
    std::vector<std::string> used(static_cast<size_t>(s.NB) + 1);
    if (!openText(path, kind, form)) return -1;
    {
        plat::TextFileReader& in = GLOBAL::dataFile(1).in();
        in.inputSingle();
        in.inputSingle();
        for (int32_t k = 1; k <= s.NB; ++k) used[static_cast<size_t>(k)] = in.lineInput();
    }
    if (finishRead(form) != 0) return -1;
    for (int32_t k = 1; k <= s.NB; ++k) {
        if (used[static_cast<size_t>(k)] != "J") continue;
        path = dir + slab + std::to_string(k) + ".LD1";
        if (!openText(path, kind, form)) return -1;
        plat::TextFileReader& in = GLOBAL::dataFile(1).in();
        const int32_t L = in.inputLong();
        const double depth = in.inputSingle();
        GLOBAL::CloseDataFile(1);
        if (L < 0 || L > s.LayerCount(k))
            damaged("طبقة العمق المحدد " + std::to_string(L) + " ليست من طبقات الجسة " + std::to_string(k), path);
        s.LayerCount(k) = L;
        if (L > 0 && depth < s.LayerDepth(L, k)) s.LayerDepth(L, k) = depth;
    }
    return GLOBAL::stopAnswer(form);
}

int ReadNeighbourProjects(const std::string& slab, int32_t& count, std::vector<std::string>& names, int kind,
                          StepContext* form) {
    const std::string path = solverProject().DataDir + slab + ".PP1";
    if (!openText(path, kind, form)) return -1;
    {
        plat::TextFileReader& in = GLOBAL::dataFile(1).in();
        count = readCount(in, "عدد المشاريع المجاورة", path);
        names.assign(static_cast<size_t>(count) + 1, std::string());
        for (int32_t i = 1; i <= count; ++i) names[static_cast<size_t>(i)] = in.lineInput();
    }
    return finishRead(form);
}

void SetLoadedPoints(const Vector& X, const Vector& Y, const Vector& Xc, const Vector& Yc) {
    SoilKernelState& s = soilKernelState();
    s.invalidateGeometry();
    s.NAreas = s.Nk;
    s.NCentres = s.NE;
    s.XAreas.redim(s.Nk);
    s.YAreas.redim(s.Nk);
    s.XCentres.redim(s.NE);
    s.YCentres.redim(s.NE);
    for (int32_t i = 1; i <= s.Nk; ++i) {
        s.XAreas(i) = X(i);
        s.YAreas(i) = Y(i);
    }
    for (int32_t e = 1; e <= s.NE; ++e) {
        s.XCentres(e) = Xc(e);
        s.YCentres(e) = Yc(e);
    }
}

void SetInfluencePoints(const Vector& X, const Vector& Y, const Vector& Xc, const Vector& Yc) {
    SoilKernelState& s = soilKernelState();
    s.NPoints = s.Nk;
    s.XPoints.redim(s.Nk);
    s.YPoints.redim(s.Nk);
    for (int32_t i = 1; i <= s.Nk; ++i) {
        s.XPoints(i) = s.XGriD(i);
        s.YPoints(i) = s.YGriD(i);
    }
    SetLoadedPoints(X, Y, Xc, Yc);
}

void SetNodeInfluencePoints() {
    SoilKernelState& s = soilKernelState();
    s.InfluenceFactor = 1;
    SetInfluencePoints(s.XGriD, s.YGriD, s.XCentre, s.YCentre);
    s.PointLevels.redim(s.Nk);
    s.AreaLevels.redim(s.Nk);
    for (int32_t i = 1; i <= s.Nk; ++i) {
        const double level = s.TFV.created() && i <= s.TFV.ubound() ? s.TFV(i) : 0.0;
        s.PointLevels(i) = level;
        s.AreaLevels(i) = level;
    }
}

char zoneLetter(const SoilKernelState& s, int32_t node) {
    if (node < 0 || node >= static_cast<int32_t>(s.ZoneType.size())) return ' ';
    const std::string& t = s.ZoneType[static_cast<size_t>(node)];
    if (t.empty()) return ' ';
    return static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
}

}  // namespace BasFlexibilityMatrix
