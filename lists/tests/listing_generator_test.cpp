// Complete listings of calculated example projects: every table's values equal
// the project files, the pages match hand-checked fixtures, and bad or missing
// files end the listing with an error that names them.
#include <gtest/gtest.h>

#include <tuple>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "lists/tests/listing_compare.h"
#include "platform/core/vb_number.h"
#include "lists/tests/listing_rules.h"
#include "lists/tests/temp_dir.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/design_code_parameters_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/reinforcement_data_file.h"
#include "files/codecs/support_files.h"
#include "files/boring/boring_file.h"
#include "lists/core/result_table.h"
#include "lists/core/table_catalogue.h"
#include "lists/listing/listing_generator.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace fs = std::filesystem;
using lists::Listing;
using lists::ListingRequest;

namespace {

using liststest::freshDir;

std::vector<double> numbers(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<double> v;
    std::string l;
    while (std::getline(f, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) v.push_back(std::stod(l));
    }
    return v;
}

// Whitespace-separated fields of a listing line.
std::vector<std::string> fields(const std::string& line) {
    std::istringstream s(line);
    std::vector<std::string> f;
    for (std::string w; s >> w;) f.push_back(w);
    return f;
}

// The rows of one table (sub-table sub) of a listing: the lines between the
// rule under its heading rows and its closing rule, on every page it runs on.
std::vector<std::vector<std::string>> bodyRows(const Listing& l, const std::string& tableName, size_t sub = 0,
                                               size_t dashWidth = 85) {
    std::vector<std::vector<std::string>> rows;
    bool inTable = false;
    size_t seen = 0;
    int state = 0;  // 0 outside, 1 heading rows, 2 body
    for (const auto& page : l.pages) {
        for (const std::string& line : page.lines) {
            if (line.find(tableName) != std::string::npos && line.find("صفحة") != std::string::npos) inTable = true;
            if (!inTable) continue;
            if (line.find("تكملة الجدول") != std::string::npos) {
                state = 0;
                continue;
            }
            const auto f = fields(line);
            if (f.size() == 1 && f[0].find_first_not_of('-') == std::string::npos && f[0].size() != dashWidth) {
                if (state == 2) ++seen;
                state = (state + 1) % 3;
                continue;
            }
            if (state == 2 && seen == sub) rows.push_back(f);
        }
        if (inTable && page.endsTable) break;
    }
    return rows;
}

struct Project {
    fs::path dir;
    std::string proda;
    lists::ProjectFlags flags;
};

// A copy of an example, calculated once by the solver program.
Project calculated(const char* example, const char* proda) {
    static std::map<std::string, Project> done;
    if (auto it = done.find(example); it != done.end()) return it->second;
    const fs::path dir = freshDir(std::string("listing_calc_") + example);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (dir / (std::string(proda) + ".PO1")).string() + "' >'" + (dir / "run.log").string() +
                            "' 2>&1";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "calculate-all failed, see " << dir / "run.log";
    Project p{dir, proda, lists::readProjectFlags(dir.string() + "/", proda)};
    done[example] = p;
    return p;
}

ListingRequest request(const Project& p, int kind) {
    ListingRequest r;
    r.DocType = kind;
    r.dataDir = p.dir.string() + "/";
    r.proda = p.proda;
    r.flags = p.flags;
    r.LinesPerPage = 60;
    r.CharsPerLine = 90;
    r.layout = {5, 2, 2};
    const int boringCount = [&] {
        try {
            return lists::readBoringCount(r.dataDir, p.proda);
        } catch (const plat::VbError&) {
            return 0;
        }
    }();
    r.ChosenTables = lists::buildTableCatalogue(kind, p.flags,
                                                [&] { return boringCount; });
    return r;
}

// The first two pages of every table: the pages a fixture holds.
std::string firstPages(const Listing& l) {
    std::string s;
    int inTable = 0;
    for (const auto& page : l.pages) {
        if (inTable < 2)
            for (const std::string& line : page.lines) s += line + "\n";
        ++inTable;
        if (page.endsTable) {
            s += "=== end of table\n";
            inTable = 0;
        }
    }
    return s;
}

std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

void expectFixture(const std::string& actual, const std::string& name) {
    const fs::path fixture = fs::path(VORNA_SOURCE_DIR) / "lists/tests/fixtures" / name;
    if (std::getenv("VORNA_WRITE_FIXTURES")) std::ofstream(fixture, std::ios::binary) << actual;
    ASSERT_TRUE(fs::exists(fixture)) << fixture;
    if (const auto m = liststest::compareListing(actual, readAll(fixture)))
        ADD_FAILURE() << name << " line " << m->line << ":\n  got      [" << m->got << "]\n  expected [" << m->expected
                      << "]";
}

// The fixed format of a column: `places` decimals, or more where the
// column's largest magnitude needs them to show three significant digits.
std::string columnFormat(int places, const std::vector<double>& column) {
    double largest = 0;
    for (double v : column) largest = std::max(largest, std::fabs(v));
    if (largest > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2e", largest);
        places = std::max(places, 2 - std::atoi(std::strchr(buf, 'e') + 1));
    }
    return places > 0 ? "0." + std::string(static_cast<size_t>(places), '0') : "0";
}

// A cell by a fixed column format: rounded once; a value that rounds to no
// significant digit, or in the exponent form lies below 1e-7 of the column's
// largest, is a plain zero.
std::string cellOf(double v, const std::string& format, double largest = 0) {
    const bool exponent = format.find('E') != std::string::npos;
    std::string t = plat::vbFormat(exponent && std::fabs(v) < 1e-7 * largest ? 0.0 : v, format);
    if (!exponent && t.find_first_of("123456789") == std::string::npos) t = plat::vbFormat(0.0, format);
    for (size_t e; (e = t.find('E')) != std::string::npos;) t.replace(e, 1, "أ");
    return t;
}

class ListingCalculated : public ::testing::Test {
protected:
    void SetUp() override {
        units_ = unitSettings();
        formats_ = numberFormats();
        numberFormats() = NumberFormats::defaults();
    }
    void TearDown() override {
        unitSettings() = units_;
        numberFormats() = formats_;
    }
    UnitSettings units_;
    NumberFormats formats_;
};

}  // namespace

// The raft (conventional method with design): the data and result listings
// against their fixtures, and the values of the tables against the files.
TEST_F(ListingCalculated, RaftListingsMatchTheirFixturesAndFiles) {
    const Project p = calculated("raft", "RAFT");
    ASSERT_EQ(p.flags.MethodNo, 4);
    const Listing data = lists::buildListing(request(p, lists::DataThroughTextEditor));
    const Listing results = lists::buildListing(request(p, lists::ResultThroughTextEditor));
    expectFixture(firstPages(data), "raft_data.txt");
    expectFixture(firstPages(results), "raft_results.txt");
    for (const Listing* l : {&data, &results})
        for (const auto& page : l->pages) EXPECT_GE(page.lines.size(), 60u) << "text pages are padded";

    // Node coordinates: one row per node of ".PL6", in the dimension format.
    const kalfiles::FeNetData net = kalfiles::readFeNet((p.dir / "RAFT.PL6").string());
    const auto nodes = bodyRows(data, "إحداثيات العقد");
    ASSERT_EQ(nodes.size(), net.nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        ASSERT_EQ(nodes[i].size(), 3u);
        EXPECT_EQ(nodes[i][0], std::to_string(i + 1));
        EXPECT_EQ(nodes[i][1], BasUnits::FormatValue(net.nodes[i].X, "0.00"));
        EXPECT_EQ(nodes[i][2], BasUnits::FormatValue(net.nodes[i].Y, "0.00"));
    }
    const auto elements = bodyRows(data, "العقد الواصلة");
    ASSERT_EQ(elements.size(), net.elements.size());
    for (size_t e = 0; e < elements.size(); ++e)
        for (int k = 1; k <= static_cast<int>(net.elements[e].Type); ++k)
            EXPECT_EQ(elements[e].at(static_cast<size_t>(k)), std::to_string(net.elements[e].Node[k]));

    // Contact pressures: ".PH2" in the pressure format; slab deformation: ".PH1"
    // in cm, the rotations ".THY", ".THX" in the exponent form.
    const auto ph2 = numbers(p.dir / "RAFT.PH2");
    const auto q = bodyRows(results, "ضغوط التلامس q");
    ASSERT_EQ(q.size(), ph2.size());
    std::vector<double> pressures;
    for (double v : ph2) pressures.push_back(static_cast<float>(v));
    const std::string pressure = columnFormat(1, pressures);
    for (size_t i = 0; i < q.size(); ++i) EXPECT_EQ(q[i].at(1), cellOf(pressures[i], pressure));
    const auto ph1 = numbers(p.dir / "RAFT.PH1"), thy = numbers(p.dir / "RAFT.THY");
    const auto d = bodyRows(results, "تشوه البلاطة");
    ASSERT_EQ(d.size(), ph1.size());
    std::vector<double> settlements;
    for (double v : ph1) settlements.push_back(static_cast<float>(static_cast<float>(v) * 100.0));
    const std::string settlement = columnFormat(2, settlements);
    double largestThy = 0;
    for (double v : thy) largestThy = std::max(largestThy, std::fabs(static_cast<double>(static_cast<float>(v))));
    for (size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].at(1), cellOf(settlements[i], settlement));
        EXPECT_EQ(d[i].at(2), cellOf(static_cast<float>(thy[i]), "0000E+00", largestThy));
        EXPECT_NE(d[i].at(2).find("أ"), std::string::npos);
    }
}

// A slab floor with supports: the reactions list only the supported nodes
// with a sum of the vertical reactions; the layered raft lists its borings.
TEST_F(ListingCalculated, FloorAndLayeredRaftListings) {
    const Project floor = calculated("slab_floor", "FLOOR");
    const Listing fr = lists::buildListing(request(floor, lists::ResultThroughTextEditor));
    expectFixture(firstPages(fr), "floor_results.txt");
    const Listing fd = lists::buildListing(request(floor, lists::DataThroughTextEditor));
    expectFixture(firstPages(fd), "floor_data.txt");

    const auto v = numbers(floor.dir / "FLOOR.H10"), my = numbers(floor.dir / "FLOOR.H11"),
               mx = numbers(floor.dir / "FLOOR.H12");
    const auto rows = bodyRows(fr, "ردود الأفعال");
    size_t kept = 0;
    double sum = 0;
    std::vector<double> column;
    for (size_t i = 0; i < v.size(); ++i)
        if (static_cast<float>(v[i]) != 0 || static_cast<float>(my[i]) != 0 || static_cast<float>(mx[i]) != 0)
            column.push_back(static_cast<float>(v[i])), sum += static_cast<float>(v[i]);
    column.push_back(sum);  // the sum under the column shares its precision
    const std::string force = columnFormat(1, column);
    for (size_t i = 0; i < v.size(); ++i) {
        if (static_cast<float>(v[i]) == 0 && static_cast<float>(my[i]) == 0 && static_cast<float>(mx[i]) == 0) continue;
        ASSERT_LT(kept, rows.size());
        EXPECT_EQ(rows[kept][0], std::to_string(i + 1));
        EXPECT_EQ(rows[kept][1], cellOf(static_cast<float>(v[i]), force));
        ++kept;
    }
    EXPECT_EQ(rows.size(), kept);
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, v.size()) << "nodes without a reaction are left out";
    EXPECT_NE(fr.text().find("المجموع" + std::string(15 - 1 - lists::charCount(cellOf(sum, force)), ' ') + cellOf(sum, force)),
              std::string::npos);

    const Project layered = calculated("layered_raft", "LAYERED");
    const Listing ld = lists::buildListing(request(layered, lists::DataThroughTextEditor));
    expectFixture(firstPages(ld), "layered_data.txt");
    const Listing lr = lists::buildListing(request(layered, lists::ResultThroughTextEditor));
    expectFixture(firstPages(lr), "layered_results.txt");
}

// The reinforcement data list the design-code parameters the solver reads: the
// user's "RFT" (the program folder is read-only when installed).
TEST_F(ListingCalculated, ReinforcementDataTakeTheUsersDesignCodeFile) {
    const Project p = calculated("raft", "RAFT");
    const fs::path user = freshDir("listing_rft_user");
    const std::string before = plat::userSettingsFolder();
    plat::setUserSettingsFolder(user.string() + "/");
    kalfiles::DesignCodeParameters c;
    c.RohT = 0.37f;
    kalfiles::writeDesignCodeParameters((user / "RFT").string(), c);
    ListingRequest r = request(p, lists::DataThroughTextEditor);
    std::vector<std::string> read;
    r.status = [&](const std::string& s) { read.push_back(s); };
    const Listing l = lists::buildListing(r);
    plat::setUserSettingsFolder(before);
    EXPECT_NE(l.text().find("Min As_t = 0.37%Ac"), std::string::npos);
    // The status bar says which file is read, and that it is read.
    EXPECT_NE(std::find(read.begin(), read.end(), "ملف '" + (user / "RFT").string() + "' يتم قراءته! (إعدادات مواصفات التصميم)"),
              read.end());
}

// Concrete and steel strengths are stresses: the listing gives them in the
// strength unit over the length unit squared, in SI, SI with centimetres and
// ft/in/kip (30 and 500 MN/m2: 30000 kN/m2, 3 kN/cm2, 626.6 kip/ft2).
TEST_F(ListingCalculated, StrengthsAreListedAsStressesInEveryUnit) {
    const Project p = calculated("raft", "RAFT");
    struct Case {
        const char* name;
        std::string length;
        double lengthFactor;
        std::string force;
        double forceFactor;
        double fck, fyk;
    } cases[] = {{"SI", "[م]", 1, "[كن]", 1000, 30000, 500000},
                 {"cm", "[سم]", 100, "[كن]", 1000, 3, 50},
                 {"ft/in/kip", "[قدم]", 3.280839895, "[ك رطل]", 224.8089431, 30 * 224.8089431 / (3.280839895 * 3.280839895),
                  500 * 224.8089431 / (3.280839895 * 3.280839895)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitSettings u = ClsKalder::DefaultUnits();
        u.Unit_Length1Symb = c.length, u.Unit_Length1Factor = c.lengthFactor;
        u.Unit_Force2Symb = c.force, u.Unit_Force2Factor = c.forceFactor;
        unitSettings() = u;
        ListingRequest r = request(p, lists::DataThroughTextEditor);
        r.ChosenTables = {"معطيات التسليح"};
        const std::string text = lists::buildListing(r).text();
        const std::string unit = "[" + c.force.substr(1, c.force.size() - 2) + "/" + c.length.substr(1, c.length.size() - 2) + "2]";
        for (const auto& [symbol, expected] : {std::pair<std::string, double>{"fck ", c.fck}, {"fyk ", c.fyk}}) {
            const size_t at = text.find(symbol + unit + " = ");
            ASSERT_NE(at, std::string::npos) << symbol << unit << " in\n" << text.substr(0, 3000);
            const double v = std::stod(text.substr(at + symbol.size() + unit.size() + 3));
            EXPECT_NEAR(v, expected, 5e-4 * expected) << symbol;
        }
    }
}

// The load summary in centimetres: the raft's 96 m2 and 0.6 m give its area
// and volume with no digits beyond the single values' own (57.6 m3 is
// 57600000 cm3, not 57600002.29).
TEST_F(ListingCalculated, TheLoadSummaryInCentimetresKeepsTheValuesDigits) {
    const Project p = calculated("raft", "RAFT");
    UnitSettings u = ClsKalder::DefaultUnits();
    u.Unit_Length1Symb = "[سم]", u.Unit_Length1Factor = 100;
    unitSettings() = u;
    numberFormats()[NumberFormats::Dimensions] = "0.00";
    ListingRequest r = request(p, lists::DataThroughTextEditor);
    r.ChosenTables = {"معطيات الأحمال"};
    const std::string text = lists::buildListing(r).text();
    for (const auto& [symbol, expected] : {std::pair<std::string, std::string>{"A  ", "960000.00"}, {"V  ", "57600000.00"}}) {
        const size_t at = text.find(symbol);
        ASSERT_NE(at, std::string::npos) << symbol << "\n" << text;
        const size_t eq = text.find("= ", at);
        EXPECT_EQ(text.substr(eq + 2, text.find_first_of("\r\n", eq) - eq - 2), expected) << symbol;
    }
}

// A short or damaged "RFT" is read as the solver reads it: one message that
// names it, then the standard values in the reinforcement data.
TEST_F(ListingCalculated, AShortOrDamagedDesignCodeFileIsReportedAndListsTheStandardValues) {
    const Project p = calculated("raft", "RAFT");
    const fs::path user = freshDir("listing_rft_broken");
    const std::string before = plat::userSettingsFolder();
    plat::setUserSettingsFolder(user.string() + "/");
    kalfiles::DesignCodeParameters c;
    c.RohT = 0.37f;
    const std::string rft = (user / "RFT").string();
    kalfiles::writeDesignCodeParameters(rft, c);
    const std::string good = readAll(rft);
    std::string zero = good;
    zero.replace(zero.find("1.4"), 3, "0");
    for (const std::string& bytes : {good.substr(0, good.size() / 2), zero}) {
        std::ofstream(rft, std::ios::binary | std::ios::trunc) << bytes;
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        plat::ScopedInteraction scope{ui};
        ListingRequest r = request(p, lists::DataThroughTextEditor);
        const Listing l = lists::buildListing(r);
        EXPECT_NE(l.text().find("Min As_t = 0.15%Ac"), std::string::npos) << "the standard value, not half the file";
        EXPECT_EQ(l.text().find("Min As_t = 0.37%Ac"), std::string::npos);
        int naming = 0;
        for (const plat::MessageRequest& m : ui.messages()) naming += m.text.find("'" + rft + "'") != std::string::npos;
        EXPECT_EQ(naming, 1);
    }
    plat::setUserSettingsFolder(before);
}

// ECP's concrete block factor: 0.67 as the standard value when no "RFT"
// is found anywhere, and the same from the file shipped with the programs.
TEST_F(ListingCalculated, EcpAlfaIsTheStandardWithoutDesignCodeFileAndTheShippedValueWithIt) {
    const Project base = calculated("raft", "RAFT");
    const fs::path dir = freshDir("listing_ecp_alfa");
    for (const auto& e : fs::directory_iterator(base.dir))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
    kalfiles::ReinforcementData rd = kalfiles::readReinforcementData((dir / "RAFT.P23").string());
    rd.DesignCode = "ECP (Limit)";
    rd.Fck = 20, rd.Fyk = 360;
    kalfiles::writeReinforcementData((dir / "RAFT.P23").string(), rd);
    const Project p{dir, "RAFT", base.flags};
    const fs::path user = freshDir("listing_ecp_alfa_user"), empty = freshDir("listing_ecp_alfa_shipped");
    const std::string beforeUser = plat::userSettingsFolder();
    plat::setUserSettingsFolder(user.string() + "/");
    auto alfaLine = [&](const fs::path& shipped) {
        plat::setShippedDefaultsFolder(shipped.string() + "/");
        ListingRequest r = request(p, lists::DataThroughTextEditor);
        const Listing l = lists::buildListing(r);
        plat::setShippedDefaultsFolder({});
        std::string found;
        for (const auto& page : l.pages)
            for (const std::string& line : page.lines)
                if (line.find("Alfa    = ") != std::string::npos) found = line.substr(line.find("Alfa    = "));
        return found;
    };
    const std::string standard = alfaLine(empty);
    const std::string shipped = alfaLine(fs::path(VORNA_SOURCE_DIR) / "resources" / "defaults");
    plat::setUserSettingsFolder(beforeUser);
    EXPECT_EQ(standard, "Alfa    = 0.67") << "no RFT: the standard value";
    EXPECT_EQ(shipped, "Alfa    = 0.67") << "the shipped RFT";
}

// Every table of every example slab, listed on a narrow line and on a wide
// one: on the narrow line a table wider than the line goes in parts, every
// heading and row within its rules and within the line, and the parts hold
// every value the wide table holds.
TEST_F(ListingCalculated, WideTablesGoInPartsAndLoseNoColumn) {
    const std::pair<const char*, const char*> slabs[] = {
        {"flexible_tank", "TANK"}, {"iterated_raft", "ITERATED"}, {"layered_raft", "LAYERED"}, {"nonlinear_raft", "NONLINEAR"},
        {"piled_raft", "PILED"},   {"raft", "RAFT"},              {"rigid_raft", "RIGID"},     {"slab_floor", "FLOOR"},
        {"sprung_raft", "SPRUNG"}};
    int parts = 0;
    for (const auto& [example, proda] : slabs) {
        const Project p = calculated(example, proda);
        for (const int kind : {lists::DataThroughTextEditor, lists::ResultThroughTextEditor}) {
            SCOPED_TRACE(std::string(proda) + (kind == lists::DataThroughTextEditor ? " data" : " results"));
            ListingRequest narrow = request(p, kind), wide = request(p, kind);
            narrow.CharsPerLine = 70;
            wide.CharsPerLine = 400;
            const Listing n = lists::buildListing(narrow), w = lists::buildListing(wide);
            for (const std::string& bad : liststest::linesOutsideRules(n.pages, 70, narrow.layout.SideMargin, false))
                ADD_FAILURE() << bad;
            for (const std::string& bad : liststest::linesOutsideRules(w.pages, 400, wide.layout.SideMargin, true))
                ADD_FAILURE() << bad;
            EXPECT_EQ(liststest::tableValues(n.pages, 70, narrow.layout.SideMargin),
                      liststest::tableValues(w.pages, 400, wide.layout.SideMargin));
            // The parts: more tables on the narrow line than on the wide one.
            auto rules = [](const Listing& l, int chars, int margin) {
                int count = 0;
                liststest::walkTables(l.pages, chars, margin,
                                      [&](size_t, int state, const std::string&, const std::vector<plat::TableCell>&,
                                          size_t, size_t) { count += state == -1; });
                return count;
            };
            parts += rules(n, 70, narrow.layout.SideMargin) - rules(w, 400, wide.layout.SideMargin);
        }
    }
    EXPECT_GT(parts, 0) << "some tables went in parts";
}
