// Tables of the listing built from small project files written here: the
// values equal the files in the chosen units, missing files are said, large
// nets list every node, every copy numbers its pages from the start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lists/tests/temp_dir.h"
#include "files/codecs/dialog_data_files.h"
#include "files/boring/boring_file.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/support_files.h"
#include "lists/listing/listing_generator.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace fs = std::filesystem;
using lists::Listing;
using lists::ListingRequest;

namespace {

using liststest::freshDir;

// A grid net of nx x ny nodes, 1 m apart, without elements.
void writeNet(const fs::path& p, int nx, int ny) {
    kalfiles::FeNetData net;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) net.nodes.push_back({float(i), float(j)});
    kalfiles::writeFeNet(p.string(), net);
}

void writeBorings(const fs::path& p, int n) {
    kalfiles::BoringData b;
    for (int i = 1; i <= n; ++i) {
        kalfiles::Boring br;
        br.BoringName = "BE" + std::to_string(i);
        br.BoringX = 2.5f * i;
        br.BoringY = 1.25f * i;
        br.Layers.push_back(kalfiles::BoringLayer{});
        br.Layers[0].LayerDepth = 5;
        b.Borings.push_back(br);
    }
    kalfiles::writeBoringFile(p.string(), b);
}

ListingRequest request(const fs::path& dir, int kind, std::vector<std::string> tables, int method = 8) {
    ListingRequest r;
    r.DocType = kind;
    r.dataDir = dir.string() + "/";
    r.proda = "P";
    r.flags.MethodNo = method;
    r.ChosenTables = std::move(tables);
    r.LinesPerPage = 50;
    r.CharsPerLine = 90;
    return r;
}

std::vector<std::string> fields(const std::string& line) {
    std::istringstream s(line);
    std::vector<std::string> f;
    for (std::string w; s >> w;) f.push_back(w);
    return f;
}

class ListingTables : public ::testing::Test {
protected:
    void SetUp() override { units_ = unitSettings(); }
    void TearDown() override { unitSettings() = units_; }
    UnitSettings units_;
};

}  // namespace

// Mean subgrade moduli per boring: the values of ".PW2" in the unit chosen;
// without ".PW2" the table says the file is missing instead of listing zeros.
TEST_F(ListingTables, PerBoringValuesAndTheirMissingFile) {
    const fs::path dir = freshDir("listing_ksm");
    writeBorings(dir / "P.BAU", 2);
    const std::string ksm = "متوسط معامل رد فعل التربة ksm";
    unitSettings().Unit_Length1Factor = 100;  // cm
    unitSettings().Unit_Length1Symb = "[سم]";
    {
        const Listing l = lists::buildListing(request(dir, lists::ResultThroughTextEditor, {ksm}));
        const std::string t = l.text();
        EXPECT_NE(t.find("الملف غير موجود: P.PW2"), std::string::npos);
        for (const auto& p : l.pages)
            for (const auto& line : p.lines) EXPECT_NE(fields(line).size() == 5 && fields(line)[4] == "0", true) << line;
    }
    std::ofstream(dir / "P.PW2") << "20000\r\n35000\r\n";
    const Listing l = lists::buildListing(request(dir, lists::ResultThroughTextEditor, {ksm}));
    std::vector<std::vector<std::string>> rows;
    for (const auto& p : l.pages)
        for (const auto& line : p.lines) {
            const auto f = fields(line);
            if (f.size() == 5 && f[1].rfind("ـBE", 0) == 0) rows.push_back(f);
        }
    ASSERT_EQ(rows.size(), 2u);
    // kN/m3 to kN/cm3: x 1e-6; coordinates m to cm: x 100.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "ـBE1ـ", "250", "125", "0.02"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "ـBE2ـ", "500", "250", "0.035"}));
    EXPECT_EQ(l.text().find("الملف غير موجود"), std::string::npos);
}

// Boring zones of a net whose record numbers pass 32767: every node is listed
// with its boring and the boring's name.
TEST_F(ListingTables, BoringZonesOfALargeNet) {
    const fs::path dir = freshDir("listing_zones");
    const int nx = 200, ny = 100, nk = nx * ny;
    writeNet(dir / "P.PL6", nx, ny);
    writeBorings(dir / "P.BAU", 2);
    kalfiles::BoringZonesData z;
    z.ZoneMethod = 2;
    z.InterpolationZone.assign(nk, 0);
    z.InterpolationZoneType.assign(nk, "");
    z.HandZone.assign(nk, 0);
    z.HandZoneType.assign(nk, "");
    z.SubareaNo.resize(nk);
    for (int i = 0; i < nk; ++i) z.SubareaNo[i] = static_cast<int16_t>(i % 3);  // 0: no boring
    z.EdgeDirX.assign(2, 0);
    z.EdgeDirY.assign(2, 0);
    z.BorderEndX.assign(4, 0);
    z.BorderEndY.assign(4, 0);
    kalfiles::writeBoringZones((dir / "P.P41").string(), z);
    const Listing l = lists::buildListing(request(dir, lists::DataThroughTextEditor, {"معطيات مناطق الجسات"}));
    int rows = 0;
    for (const auto& p : l.pages)
        for (const auto& line : p.lines) {
            const auto f = fields(line);
            if (f.empty() || f[0].find_first_not_of("0123456789") != std::string::npos) continue;
            const int node = std::stoi(f[0]);
            ++rows;
            ASSERT_EQ(node, rows);
            const int b = (node - 1) % 3;
            ASSERT_EQ(f.size(), b == 0 ? 2u : 3u) << line;
            EXPECT_EQ(f[1], std::to_string(b));
            if (b) {
                EXPECT_EQ(f[2], "BE" + std::to_string(b));
            }
        }
    EXPECT_EQ(rows, nk);
    EXPECT_NE(l.text().find("طريقة تقسيم المساحات"), std::string::npos);
}

// Spring supports: kz is a force per length, listed and headed in the force
// unit over the length unit; the rotational springs in moment per radian. In
// SI, SI with centimetres and ft/in/kip (1000 kN/m: 10 kN/cm, 68.52 kip/ft).
TEST_F(ListingTables, SpringStiffnessHasTheUnitOfItsValues) {
    const fs::path dir = freshDir("listing_springs");
    kalfiles::SpringFileData s;
    s.springs.push_back({7, 1, 1000, 50, 60, 0});
    s.columnTypes.push_back({0.4f, 0.5f});
    kalfiles::writeSprings((dir / "P.P35").string(), kalfiles::SupportVariant::Slab, s);
    struct Case {
        const char* length;
        double lengthFactor;
        const char* force;
        double forceFactor;
        const char* kzUnit;
        double kz, kt;
    } cases[] = {{"[م]", 1, "[كن]", 1, "[كن/م]", 1000, 50},
                 {"[سم]", 100, "[كن]", 1, "[كن/سم]", 10, 5000},
                 {"[قدم]", 3.280839895, "[ك رطل]", 0.2248089431, "[ك رطل/قدم]", 1000 * 0.2248089431 / 3.280839895,
                  50 * 0.2248089431 * 3.280839895}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kzUnit);
        unitSettings() = units_;
        unitSettings().Unit_Length1Factor = c.lengthFactor;
        unitSettings().Unit_Length1Symb = c.length;
        unitSettings().Unit_Length2Factor = 1000;  // mm: no spring constant takes it
        unitSettings().Unit_Length2Symb = "[مم]";
        unitSettings().Unit_Force1Factor = c.forceFactor;
        unitSettings().Unit_Force1Symb = c.force;
        const Listing l = lists::buildListing(request(dir, lists::DataThroughTextEditor, {"ركائز اليايات"}));
        const std::string t = l.text();
        EXPECT_NE(t.find(c.kzUnit), std::string::npos) << "kz headed in its unit\n" << t;
        EXPECT_EQ(t.find("[مم]"), std::string::npos) << "no spring constant in a length unit";
        bool found = false;
        for (const auto& p : l.pages)
            for (const auto& line : p.lines) {
                const auto f = fields(line);
                if (f.size() == 5 && f[0] == "7") {
                    found = true;
                    EXPECT_NEAR(std::stod(f[2]), c.kz, 1e-4 * c.kz) << "kz";
                    EXPECT_NEAR(std::stod(f[3]), c.kt, 1e-4 * c.kt) << "ktx";
                    EXPECT_NEAR(std::stod(f[4]), c.kt * 60 / 50, 1e-4 * c.kt) << "kty";
                }
            }
        EXPECT_TRUE(found);
    }
}

// Neighbouring foundations: each name is the whole line the data editor
// wrote, a comma in it included, and none is lost after it.
TEST_F(ListingTables, NeighbourNamesAreWholeLines) {
    const fs::path dir = freshDir("listing_neighbours");
    const std::vector<std::string> names = {"NACHBAR, ALT", "/data/projects/B 2, Haus/B2", "LETZTE"};
    kalfiles::writeNeighbourList((dir / "P.PP1").string(), {names});
    const Listing l = lists::buildListing(request(dir, lists::DataThroughTextEditor, {"معطيات الأساسات المجاورة"}));
    const std::string t = l.text();
    size_t at = 0;
    for (const std::string& n : names) {
        const size_t found = t.find(n, at);
        EXPECT_NE(found, std::string::npos) << n << " whole and in order in\n" << t;
        if (found != std::string::npos) at = found + n.size();
    }
    EXPECT_NE(t.find("Nex"), std::string::npos);
    EXPECT_NE(t.find("= 3"), std::string::npos) << "three names";
}

// Supports: free conditions marked, all-free supports counted but not listed.
TEST_F(ListingTables, SupportConditions) {
    const fs::path dir = freshDir("listing_supports");
    kalfiles::SupportFileData s;
    auto support = [&](int node, int type, const char* w, const char* thetaY, const char* thetaX) {
        kalfiles::SupportRecord r;
        r.node = node;
        r.columnType = type;
        r.w = w;
        r.thetaY = thetaY;
        r.thetaX = thetaX;
        s.supports.push_back(r);
    };
    support(3, 1, "F", "0", "F");
    support(5, 1, "F", "F", "F");
    support(9, 2, "1.5", "0", "0");
    support(7, 1, "f", "f", "f");  // free in lower case as well
    support(11, 1, "f", "0", "f");
    s.columnTypes = {{0.4f, 0.4f}, {0.3f, 0.6f}};
    kalfiles::writeSupports((dir / "P.P31").string(), kalfiles::SupportVariant::Slab, s);
    unitSettings().Unit_Length2Factor = 100;
    const Listing l = lists::buildListing(request(dir, lists::DataThroughTextEditor, {"معطيات الركائز/ الشروط الحدية"}));
    std::vector<std::vector<std::string>> rows;
    for (const auto& p : l.pages)
        for (const auto& line : p.lines) {
            const auto f = fields(line);
            if (f.size() == 5 && (f[0] == "3" || f[0] == "5" || f[0] == "9" || f[0] == "7" || f[0] == "11"))
                rows.push_back(f);
        }
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"3", "1", "ـFـ", "0", "ـFـ"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"9", "2", "150", "0", "0"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"11", "1", "ـFـ", "0", "ـFـ"})) << "a free w is not a fixed 0";
    EXPECT_NE(l.text().find("Naـ  = 5"), std::string::npos);
}

// A missing file ends the whole listing with an error naming it; a cancel
// ends it too.
TEST_F(ListingTables, MissingFileAndCancelEndTheListing) {
    const fs::path dir = freshDir("listing_missing");
    writeNet(dir / "P.PL6", 30, 30);
    ListingRequest r = request(dir, lists::DataThroughTextEditor, {"إحداثيات العقد", "ركائز اليايات", "إحداثيات العقد"});
    try {
        lists::buildListing(r);
        ADD_FAILURE() << "no error";
    } catch (const plat::VbError& e) {
        EXPECT_NE(std::string(e.what()).find("P.P35"), std::string::npos) << e.what();
    }
    int polls = 0;
    r.ChosenTables = {"إحداثيات العقد"};
    r.cancelled = [&] { return ++polls > 100; };
    EXPECT_THROW(lists::buildListing(r), lists::ListingCancelled);
    EXPECT_EQ(polls, 101);
}

// Printing copies: the whole listing once per copy, each copy numbered from
// the chosen start, as a reader of one copy counts its pages.
TEST_F(ListingTables, EveryCopyNumbersItsPagesFromTheStart) {
    const fs::path dir = freshDir("listing_copies");
    writeNet(dir / "P.PL6", 10, 10);
    ListingRequest r = request(dir, lists::PrintData, {"إحداثيات العقد"});
    r.PageNumber = 4;  // start number 5
    struct Numbers : lists::ListingPrinter {
        std::vector<std::pair<int, std::string>> lines;
        void printPage(const lists::ListingPage& p, int copy) override {
            for (const auto& l : p.lines)
                if (l.find(" صفحة ") != std::string::npos) lines.emplace_back(copy, fields(l).back());
        }
    } n;
    const int pages = lists::printListing(r, 3, n);
    ASSERT_EQ(pages % 3, 0);
    ASSERT_EQ(n.lines.size(), static_cast<size_t>(pages));
    const int per = pages / 3;
    ASSERT_GE(per, 2);
    for (int i = 0; i < pages; ++i) {
        EXPECT_EQ(n.lines[i].first, i / per + 1);
        EXPECT_EQ(n.lines[i].second, std::to_string(5 + i % per)) << "page " << i;
    }
}

// Reactions all zero: the table is left out with a warning and the listing
// goes on with the next table.
TEST_F(ListingTables, NoReactionsSkipTheTable) {
    const fs::path dir = freshDir("listing_reactions");
    std::ofstream(dir / "P.PL4") << "3\r\n1\r\n1\r\n1\r\n";
    for (const char* e : {".H10", ".H11", ".H12"}) std::ofstream(dir / (std::string("P") + e)) << "0\r\n0\r\n0\r\n";
    std::ofstream(dir / "P.PW1") << "1\r\n2\r\n3\r\n";
    ListingRequest r = request(dir, lists::ResultThroughTextEditor, {"ردود الأفعال", "معامل رد فعل التربة ks"});
    std::vector<std::string> warnings;
    r.warn = [&](const std::string& text, const std::string& table) { warnings.push_back(table + ": " + text); };
    const Listing l = lists::buildListing(r);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "ردود الأفعال: ردود الأفعل غير موجودة!");
    EXPECT_EQ(l.text().find("ردود الأفعال"), std::string::npos);
    EXPECT_NE(l.text().find("معامل رد فعل التربة ks"), std::string::npos);
}

// The soil data's parameter block: Poisson's ratio and the reduction factor
// for the layered methods and the half-space methods 2 and 8 only; the
// modulus of compressibility for 2 and 8; the groundwater depth always.
TEST_F(ListingTables, SoilParametersFollowTheMethod) {
    const fs::path dir = freshDir("listing_soil_methods");
    writeBorings(dir / "P.BAU", 1);
    const struct {
        int method;
        bool poisson, modulus;
    } cases[] = {{1, true, false},  {2, true, true},   {3, false, false}, {4, false, false}, {5, true, false},
                 {6, true, false},  {7, true, false},  {8, true, true},   {9, true, false},  {13, true, false},
                 {17, false, false}, {18, false, false}, {19, false, false}, {20, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const std::string t = lists::buildListing(request(dir, lists::DataThroughTextEditor, {"معطيات التربة"}, c.method)).text();
        EXPECT_NE(t.find("عمق المياة الجوفية"), std::string::npos);
        EXPECT_EQ(t.find("نسبة بواسون للتربة Nue") != std::string::npos, c.poisson);
        EXPECT_EQ(t.find("معامل خفض الهبوط Alfa") != std::string::npos, c.poisson);
        EXPECT_EQ(t.find("معامل الإنضغاط Es") != std::string::npos, c.modulus);
    }
}
