// What the codecs' writers write, their readers read back: random edits of a
// net, its mesh input, a slab file and boring zones go through the writer,
// which either refuses them (nothing written, the file as it was) or writes a
// file the reader takes. A seeded loop of small edits; also the refusals the
// writers give by name (file and item).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <fstream>
#include <string>
#include <vector>

#include "files/codecs/boring_zones_file.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "platform/core/vb_error.h"
#include "testing/file_bytes.h"

using namespace kalfiles;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/codecs_writer_check_XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(dir_); }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};


// A grid of nx by ny quadrilaterals, 1 m wide, counter-clockwise.
FeNetData gridNet(int nx, int ny) {
    FeNetData net;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) net.nodes.push_back({float(i), float(j)});
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            const int32_t a = j * (nx + 1) + i + 1;
            e.Node[1] = a, e.Node[2] = a + 1, e.Node[3] = a + nx + 2, e.Node[4] = a + nx + 1;
            net.elements.push_back(e);
        }
    return net;
}

std::string refusal(const std::function<void()>& write) {
    try {
        write();
    } catch (const plat::VbError& e) {
        return e.detail() + " @" + e.path();
    }
    return {};
}

// The writer refuses (the file stays byte for byte) or the reader takes what it wrote.
template <typename Write, typename Read>
void writerOrReader(const std::string& path, Write write, Read read, const std::string& what) {
    const std::string before = fs::exists(path) ? vorna_test::readAll(path) : std::string();
    bool refused = false;
    try {
        write();
    } catch (const plat::VbError&) {
        refused = true;
    }
    if (refused) {
        EXPECT_EQ(vorna_test::readAll(path), before) << what << ": a refused write changed the file";
        return;
    }
    try {
        read();
    } catch (const plat::VbError& e) {
        ADD_FAILURE() << what << ": written, then refused by the reader: " << e.detail();
    }
}

TEST(WriterCheck, RandomNetEditsAreRefusedOrReadBack) {
    TempDir dir;
    const std::string path = dir.file("R.PL6");
    std::mt19937 rng(20261231);
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_real_distribution<float> shift(-0.3f, 0.3f);
    int refusedCount = 0, written = 0;
    for (int run = 0; run < 300; ++run) {
        FeNetData net = gridNet(4, 3);
        const int edits = 1 + run % 3;
        for (int k = 0; k < edits; ++k) {
            const int n = static_cast<int>(net.nodes.size()), m = static_cast<int>(net.elements.size());
            switch (kind(rng)) {
                case 0: {  // a node moved (a drag, a typed coordinate)
                    auto& p = net.nodes[rng() % n];
                    p.X += shift(rng), p.Y += shift(rng);
                    break;
                }
                case 1: {  // a corner changed (the element table)
                    auto& e = net.elements[rng() % m];
                    e.Node[1 + rng() % 4] = static_cast<int32_t>(1 + rng() % n);
                    break;
                }
                case 2:  // a node onto another
                    net.nodes[rng() % n] = net.nodes[rng() % n];
                    break;
                case 3:  // a node far away or not a number
                    net.nodes[rng() % n].X = run % 2 ? 3e9f : std::nanf("");
                    break;
                default:  // a corner beyond the nodes
                    net.elements[rng() % m].Node[1 + rng() % 4] = n + 1 + static_cast<int32_t>(rng() % 3);
                    break;
            }
        }
        bool refused = false;
        const std::string before = fs::exists(path) ? vorna_test::readAll(path) : std::string();
        try {
            writeFeNet(path, net);
        } catch (const plat::VbError&) {
            refused = true;
        }
        if (refused) {
            ++refusedCount;
            EXPECT_EQ(vorna_test::readAll(path), before) << "run " << run;
            continue;
        }
        ++written;
        EXPECT_NO_THROW(readFeNet(path)) << "run " << run;
    }
    // both ways were taken
    EXPECT_GT(refusedCount, 30);
    EXPECT_GT(written, 20);
}

TEST(WriterCheck, RandomMeshInputEditsAreRefusedOrReadBack) {
    TempDir dir;
    const std::string path = dir.file("R.PL8");
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> shift(-1.0f, 1.0f);
    for (int run = 0; run < 200; ++run) {
        MeshInputData mesh;
        const SinglePoint c[4] = {{0, 0}, {10, 0}, {10, 8}, {0, 8}};
        for (int k = 0; k < 4; ++k) mesh.border.push_back({false, c[k], c[(k + 1) % 4], {}, false});
        mesh.points = {{2, 2}};
        mesh.lines = {{{1, 1}, {3, 3}}};
        switch (rng() % 4) {
            case 0: mesh.border[rng() % 4].Pt2.X += shift(rng); break;  // the border opens
            case 1: mesh.points[0].Y = run % 2 ? 5e7f : std::nanf(""); break;
            case 2: mesh.lines[0].end.X += shift(rng) * 1e8f; break;
            default: mesh.openingSegmentBound = -1 - static_cast<int32_t>(rng() % 3); break;
        }
        writerOrReader(path, [&] { writeMeshInput(path, mesh); }, [&] { readMeshInput(path); },
                       "mesh input run " + std::to_string(run));
    }
}

TEST(WriterCheck, RandomSlabEditsAreRefusedOrReadBack) {
    TempDir dir;
    const std::string path = dir.file("R.P21");
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> wide(-3e4, 3e4);
    const float odd[] = {0.0f, -1.0f, 0.5f, 0.49f, 1e-30f, 101.0f, 9999.0f, 12192.0f, 2e7f, std::nanf(""), INFINITY};
    for (int run = 0; run < 300; ++run) {
        SlabPropertiesData d;
        d.SlabUnitWeight = 25;
        d.depth = 1;
        d.groups = {{0.6f, 3.3e7f, 0.2f}, {0.4f, 3e7f, 0.2f}};
        d.elementGroup.assign(6, 1);
        const float v = rng() % 2 ? odd[rng() % std::size(odd)] : static_cast<float>(wide(rng));
        switch (rng() % 9) {
            case 0: d.SlabUnitWeight = v; break;
            case 1: d.depth = v; break;
            case 2: d.FoundationLevel = v; break;
            case 3: d.Xo = v * 1e4f; break;
            case 4: d.yo = v; break;
            case 5: d.groups[rng() % 2].thickness = v; break;
            case 6: d.groups[rng() % 2].elasticModulus = v; break;
            case 7: d.groups[rng() % 2].poissonRatio = v; break;
            default: d.Beta = run % 2 ? std::nanf("") : v; break;
        }
        writerOrReader(path, [&] { writeSlabProperties(path, d); }, [&] { readSlabProperties(path, 6); },
                       "slab run " + std::to_string(run));
    }
}

// Zones for n nodes and b borings by the method, each node in boring 1's zone.
BoringZonesData zonesFor(int n, int b, int16_t method) {
    BoringZonesData d;
    d.ZoneMethod = method;
    d.InterpolationZone.assign(n, 1);
    d.InterpolationZoneType.assign(n, "Constant");
    d.SubareaNo.assign(n, 1);
    d.HandZone.assign(n, 1);
    d.HandZoneType.assign(n, "Constant");
    d.EdgeDirY.assign(b, 0), d.EdgeDirX.assign(b, 1);
    d.BorderEndX.assign(2 * b, 0), d.BorderEndY.assign(2 * b, 0);
    d.SubareaList = {1, 2};
    d.SubareaPointX = {0}, d.SubareaPointY = {0};
    return d;
}

TEST(WriterCheck, RandomZoneEditsAreRefusedOrReadBack) {
    TempDir dir;
    const std::string path = dir.file("R.P41");
    std::mt19937 rng(41);
    const int n = 12, b = 3;
    const char* types[] = {"Constant", "Linear  ", "Triangle", "", "X", "Constant"};
    for (int run = 0; run < 300; ++run) {
        BoringZonesData d = zonesFor(n, b, static_cast<int16_t>(1 + run % 3));
        const size_t i = rng() % n;
        const int16_t k = static_cast<int16_t>(static_cast<int>(rng() % 7) - 2);
        switch (rng() % 3) {
            case 0: d.InterpolationZone[i] = k, d.InterpolationZoneType[i] = types[rng() % 6]; break;
            case 1: d.SubareaNo[i] = k; break;
            default: d.HandZone[i] = k, d.HandZoneType[i] = types[rng() % 6]; break;
        }
        writerOrReader(path, [&] { writeBoringZones(path, d); }, [&] { readBoringZones(path, n, b); },
                       "zones run " + std::to_string(run));
    }
}

// The writers' refusals name the file and the item, and write nothing.
TEST(WriterCheck, RefusalsNameFileAndItem) {
    TempDir dir;
    FeNetData folded = gridNet(2, 1);
    folded.nodes[1].X = 3.5f;  // node 2 beyond node 3: element 2 crosses itself
    std::string why = refusal([&] { writeFeNet(dir.file("F.PL6"), folded); });
    EXPECT_NE(why.find("العنصر 2 متقاطع الأضلاع"), std::string::npos) << why;
    EXPECT_NE(why.find("F.PL6"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(dir.file("F.PL6")));

    why = refusal([&] { checkNetPresent(dir.file("E.PL6"), FeNetData{}); });
    EXPECT_NE(why.find("شبكة العناصر المحددة غير متاحة!"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(dir.file("E.PL6")));

    SlabPropertiesData d;
    d.SlabUnitWeight = 25;
    d.depth = 12192;
    d.groups = {{0.6f, 3.3e7f, 0.2f}};
    why = refusal([&] { writeSlabProperties(dir.file("S.P21"), d); });
    EXPECT_NE(why.find("عمق التأسيس 12192"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(dir.file("S.P21")));
    d.depth = 1;
    d.Xo = 1e28f;
    why = refusal([&] { writeSlabProperties(dir.file("S.P21"), d); });
    EXPECT_NE(why.find("نقطة الأصل"), std::string::npos) << why;

    BoringZonesData z = zonesFor(5, 2, 3);
    z.InterpolationZone[3] = 0, z.InterpolationZoneType[3].clear();  // the zones as an emptied list leaves them
    why = refusal([&] { writeBoringZones(dir.file("Z.P41"), z); });
    EXPECT_NE(why.find("العقدة 4"), std::string::npos) << why;
    EXPECT_NE(why.find("Z.P41"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(dir.file("Z.P41")));
}

// The method header: a symmetric case, a method or an option flag its reader
// would refuse is not written; the header there stays as it was, and the
// refusal names the file and the value.
TEST(WriterCheck, MethodHeaderValuesTheReaderRefusesAreNotWritten) {
    TempDir dir;
    const std::string po1 = dir.file("M.PO1");
    MethodHeaderData good;
    good.MethodNo = 17;
    good.flags[FlagPiledRaft] = 1;
    writeMethodHeader(po1, good);
    const std::string before = vorna_test::readAll(po1);
    struct Case {
        const char* item;
        void (*edit)(MethodHeaderData&);
    };
    const Case cases[] = {
        {"حالة التماثل 0", [](MethodHeaderData& h) { h.ISymtery = 0; }},
        {"حالة التماثل 7", [](MethodHeaderData& h) { h.ISymtery = 7; }},
        {"طريقة الحساب 14", [](MethodHeaderData& h) { h.MethodNo = 14; }},
        {"طريقة الحساب 0", [](MethodHeaderData& h) { h.MethodNo = 0; }},
        {"اختيار الحساب 1 ", [](MethodHeaderData& h) { h.flags[FlagExternalSlabs] = 0; }},
        {"اختيار الحساب 13 ", [](MethodHeaderData& h) { h.flags[FlagPiledRaft] = 0; }},
        {"اختيار الحساب 9 ", [](MethodHeaderData& h) { h.flags[FlagNonlinearSoil] = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        MethodHeaderData bad = good;
        c.edit(bad);
        const std::string why = refusal([&] { writeMethodHeader(po1, bad); });
        EXPECT_NE(why.find(c.item), std::string::npos) << why;
        EXPECT_NE(why.find("M.PO1"), std::string::npos) << why;
        EXPECT_EQ(vorna_test::readAll(po1), before);
        EXPECT_EQ(readMethodHeader(po1), good);
    }
}

// A kept file (the values the check refuses from the fallback, every other value as stored).
TEST(WriterCheck, KeptSlabValuesAreTheFilesButTheRefusedOnes) {
    TempDir dir;
    const std::string path = dir.file("K.P21");
    SlabPropertiesData d;
    d.SlabUnitWeight = 24;
    d.depth = 1.5f;
    d.groups = {{0.6f, 3.3e7f, 0.2f}, {0.45f, 3.1e7f, 0.15f}};
    d.elementGroup = {1, 2, 2};
    writeSlabProperties(path, d);
    // the depth record made one no reader takes, as an older program once wrote it
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        const float bad = 12192.0f;
        f.seekp(8 * 128);
        f.write(reinterpret_cast<const char*>(&bad), sizeof bad);
    }
    EXPECT_THROW(readSlabProperties(path, 3), plat::VbError);
    SlabPropertiesData fallback;
    fallback.SlabUnitWeight = 25;
    fallback.groups = {{1.0f, 2e7f, 0.25f}};
    const SlabPropertiesData kept = readSlabPropertiesKept(path, 3, fallback);
    EXPECT_EQ(kept.depth, 0.0f);
    EXPECT_EQ(kept.SlabUnitWeight, 24.0f);
    EXPECT_EQ(kept.groups, d.groups);
    EXPECT_EQ(kept.elementGroup, d.elementGroup);
    EXPECT_NO_THROW(checkSlabProperties(path, kept));
}

// The soil net in depth: a size below 0 (or not a number) is refused by the
// writer, nothing written, and by the reader, naming the file and the element;
// 0 is taken (two levels at one depth).
struct SoilNetCase {
    const char* name;
    std::vector<float> sizes;
    bool refused;
};

class SoilNetSizes : public ::testing::TestWithParam<SoilNetCase> {};

TEST_P(SoilNetSizes, RefusedByWriterAndReaderAlike) {
    const SoilNetCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("S.DSS");
    std::ofstream(path, std::ios::binary) << "1\r\n2\r\n0\r\n-2\r\n";
    const std::string before = vorna_test::readAll(path);
    const std::string told = refusal([&] { writeSoilNet(path, SoilNetData{c.sizes}); });
    if (!c.refused) {
        EXPECT_TRUE(told.empty()) << told;
        EXPECT_EQ(readSoilNet(path).Dz, c.sizes);
        return;
    }
    EXPECT_NE(told.find("S.DSS"), std::string::npos) << told;
    EXPECT_NE(told.find("مقاس عنصر التربة 2"), std::string::npos) << told;
    EXPECT_EQ(vorna_test::readAll(path), before) << "a refused write changed the file";
    // the same sizes by hand: count, sizes, levels
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << c.sizes.size() << "\r\n";
    for (float v : c.sizes) out << v << "\r\n";
    for (size_t i = 0; i <= c.sizes.size(); ++i) out << "0\r\n";
    out.close();
    const std::string read = refusal([&] { readSoilNet(path); });
    EXPECT_NE(read.find("S.DSS"), std::string::npos) << read;
    // a size written as no number is refused as such
    if (std::isfinite(c.sizes[1])) EXPECT_NE(read.find("مقاس عنصر التربة 2"), std::string::npos) << read;
}

INSTANTIATE_TEST_SUITE_P(Cases, SoilNetSizes,
                         ::testing::Values(SoilNetCase{"negative", {1, -0.5f, 1}, true},
                                           SoilNetCase{"nan", {1, std::nanf(""), 1}, true},
                                           SoilNetCase{"zero", {1, 0, 1}, false},
                                           SoilNetCase{"positive", {0.5f, 1, 2}, false}),
                         [](const ::testing::TestParamInfo<SoilNetCase>& i) { return std::string(i.param.name); });

}  // namespace
