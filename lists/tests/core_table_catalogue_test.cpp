// The tables a project offers by its method, options and files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "files/codecs/method_files.h"
#include "lists/core/table_catalogue.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace fs = std::filesystem;
using lists::ProjectFlags;

namespace {

// The names keep the order of the numbers given. The expected lists are compared as whole vectors,
// so a table out of place fails a case just as a missing one does.
std::vector<std::string> results(std::initializer_list<int> ns) {
    std::vector<std::string> v;
    for (int n : ns) v.push_back(lists::resultTable(n));
    return v;
}
// A 0 in the list stands for kSlabPropertiesOnly, which is not reached through dataTable(). So
// data({2, 3, 6, 0, 10}) has that name in fourth place, between data tables 6 and 10.
std::vector<std::string> data(std::initializer_list<int> ns) {
    std::vector<std::string> v;
    for (int n : ns) v.push_back(n == 0 ? std::string(lists::kSlabPropertiesOnly) : lists::dataTable(n));
    return v;
}

// Flags built in memory, without project files. SubgradeMethod follows from the number and is true
// for 3, 8 and 9 only; a test switches on the other options it needs by hand.
ProjectFlags method(int m) {
    ProjectFlags f;
    f.MethodNo = m;
    f.SubgradeMethod = m == 3 || m == 8 || m == 9;
    return f;
}

}  // namespace

// Each case gives a document type, flags and a number of borings. Types 2, 4 and 5 all yield
// result tables here, while the data tables of types 1, 3 and 6 have their own test below.
TEST(TableCatalogue, ResultTablesByMethodAndOptions) {
    struct Case {
        const char* what;
        int docType;
        ProjectFlags flags;
        int borings;
        std::vector<std::string> expected;
    };
    ProjectFlags floor = method(15);
    // Design brings table 11 and punching table 24, supports table 10. Soil tables such as 1 and 2
    // stay out for method 15 whatever the options.
    floor.HasGirders = floor.HasSupports = floor.HasDesign = floor.HasPunching = true;
    ProjectFlags conv = method(4);
    conv.HasPiledRaft = true;
    ProjectFlags m1 = method(1);
    m1.HasFoundationDepth = m1.HasNonlinearSoil = m1.HasTemperature = true;
    ProjectFlags m13 = method(13);
    ProjectFlags beams = method(16);
    beams.HasSprings = true;
    ProjectFlags sub = method(8);
    ProjectFlags m7 = method(7);
    m7.HasNonlinearSoil = true;
    // The iterated subgrade modulus has the soil's stiffness matrix only with
    // neighbours or an added settlement (the solver assembles it for them).
    ProjectFlags m6 = method(6), m6n = method(6);
    m6n.HasNeighbours = true;
    // Several rows differ from a neighbour in one input, so a failure points to one rule. Method 1
    // with three borings offers table 22 and with one boring does not; changing its type from 2 to
    // 4 drops 17, 18 and 19 and nothing else.
    const std::vector<Case> cases{
        {"slab floor: structural tables only", 2, floor, 0, results({4, 5, 6, 7, 8, 9, 10, 11, 24})},
        {"conventional: R2, reactions for piles alone", 2, conv, 0, results({2, 4, 5, 6, 10})},
        {"method 1: R12 first, depth, matrices", 2, m1, 3,
         results({12, 1, 2, 4, 5, 6, 14, 17, 18, 19, 22, 23})},
        {"method 1 printed: no matrices", 4, m1, 3, results({12, 1, 2, 4, 5, 6, 14, 22, 23})},
        {"method 1, one boring: no R22", 2, m1, 1, results({12, 1, 2, 4, 5, 6, 14, 17, 18, 19, 23})},
        {"method 13: no R19", 2, m13, 0, results({12, 3, 17})},
        {"grid beams", 2, beams, 0, results({4, 7, 8, 9, 10})},
        {"subgrade method 8", 5, sub, 0, results({3, 4, 5, 6, 12, 20})},
        {"method 7", 2, m7, 2, results({12, 3, 17, 19, 21, 22, 23})},
        {"iterated: no soil stiffness", 2, m6, 0, results({12, 3, 4, 5, 6, 17})},
        {"iterated with neighbours: soil stiffness", 2, m6n, 0, results({12, 3, 4, 5, 6, 15, 17, 19})},
        {"nothing opened", 2, method(0), 0, results({12})},
        {"plane frame: no soil, no subgrade moduli", 2, method(21), 0, results({})},
        {"wall plate: no soil, no subgrade moduli", 2, method(22), 0, results({})},
    };
    for (const Case& c : cases) {
        // The number of borings goes in as a callback, not as a value, so the catalogue can leave
        // it unasked for methods that do not need it.
        EXPECT_EQ(lists::buildTableCatalogue(c.docType, c.flags, [&] { return c.borings; }), c.expected) << c.what;
    }
}

TEST(TableCatalogue, DataTablesByMethodAndOptions) {
    ProjectFlags floor = method(15);
    floor.HasSupports = true;
    ProjectFlags m1 = method(1);
    m1.HasGirders = m1.HasDesign = m1.HasNeighbours = true;
    // The same flags with types 1 and 3 differ by data table 1 alone, which type 1 leaves out.
    EXPECT_EQ(lists::buildTableCatalogue(1, floor, [] { return 1; }), data({2, 3, 6, 0, 10}));
    EXPECT_EQ(lists::buildTableCatalogue(3, floor, [] { return 1; }), data({1, 2, 3, 6, 0, 10}));
    EXPECT_EQ(lists::buildTableCatalogue(6, m1, [] { return 2; }), data({1, 2, 3, 4, 7, 8, 9, 10, 12, 14}));
    // No option is set for method 16, so what remains is the pair 2 and 10, and the two borings
    // add nothing.
    EXPECT_EQ(lists::buildTableCatalogue(1, method(16), [] { return 2; }), data({2, 10}));
    // A frame has no soil and no slab; a wall's plate has its properties but no soil.
    ProjectFlags frame = method(21), wall = method(22);
    frame.HasSupports = wall.HasSupports = true;
    EXPECT_EQ(lists::buildTableCatalogue(3, frame, [] { return 2; }), data({1, 2, 3, 6, 10}));
    EXPECT_EQ(lists::buildTableCatalogue(1, wall, [] { return 2; }), data({2, 3, 6, 0, 10}));
    // The boring file is read only where the method needs it; its error passes on.
    EXPECT_THROW(lists::buildTableCatalogue(1, method(1), []() -> int {
                     throw plat::VbError(plat::kErrFileNotFound, "missing", "X.BAU");
                 }),
                 plat::VbError);
    // The callback throws if it is called at all, so a clean return proves that method 4 never
    // asks for the borings.
    EXPECT_NO_THROW(lists::buildTableCatalogue(1, method(4), []() -> int { throw std::logic_error("asked"); }));
}

TEST(TableCatalogue, FormatsPerTable) {
    NumberFormats nf;
    // Every slot holds a different text, so a format taken from the wrong slot shows up by its
    // letter: table 3 must give "s" and "q" from the second and third slots, table 11 "as" from
    // the eighth.
    nf.format = {"a", "s", "q", "m", "v", "r", "k", "as", "d"};
    EXPECT_EQ(lists::getTableFormats(lists::resultTable(3), nf).main, "s");
    EXPECT_EQ(lists::getTableFormats(lists::resultTable(3), nf).second, "q");
    // This exponent format is not among the slots set above: it is fixed for the table and does
    // not follow the user's number formats.
    EXPECT_EQ(lists::getTableFormats(lists::resultTable(4), nf).second, "0000E+00");
    EXPECT_EQ(lists::getTableFormats(lists::resultTable(9), nf).main, "v");
    EXPECT_EQ(lists::getTableFormats(lists::resultTable(11), nf).main, "as");
    EXPECT_EQ(lists::getTableFormats(lists::resultTable(17), nf).main, "0000E+00");
    EXPECT_EQ(lists::getTableFormats(lists::resultTable(21), nf).main, "");
    EXPECT_EQ(lists::getTableFormats(lists::dataTable(2), nf).main, "");
}

// The flags from the project's files: the example raft (method 4, design) with
// and without the column list of the design step.
TEST(TableCatalogue, FlagsFromProjectFiles) {
    // The process number in the name keeps test programs running at the same time out of each
    // other's files. The directory is cleared first, since a number can come round again after a
    // run that broke off.
    const fs::path dir = fs::temp_directory_path() / ("lists_flags_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir);
    // File names are appended straight to this string, as in d + "RAFT.PO1" below, so it must end
    // in a slash.
    const std::string d = dir.string() + "/";
    ProjectFlags f = lists::readProjectFlags(d, "RAFT");
    EXPECT_EQ(f.MethodNo, 4);
    EXPECT_TRUE(f.HasDesign);
    EXPECT_FALSE(f.HasPunching);  // no ".PPU" yet
    EXPECT_FALSE(f.HasGirders);
    {
        // The unnamed stream is closed at the end of the statement, so the file is complete on
        // disk before the flags are read. Its first number is the count of columns: with 0 the
        // file exists but there is no punching table to offer.
        std::ofstream(dir / "RAFT.PPU") << "0\r\n0\r\n";
    }
    EXPECT_FALSE(lists::readProjectFlags(d, "RAFT").HasPunching);
    {
        std::ofstream(dir / "RAFT.PPU") << "2\r\n1\r\n";
    }
    f = lists::readProjectFlags(d, "RAFT");
    EXPECT_TRUE(f.HasPunching);
    // Tables 2, 4, 5 and 6 come from method 4, 11 from the design option and 24 from the column
    // list just written with a count of 2.
    EXPECT_EQ(lists::buildTableCatalogue(2, f, [] { return 1; }), results({2, 4, 5, 6, 11, 24}));
    EXPECT_EQ(lists::readBoringCount(d, "RAFT"), 0);  // the conventional method needs no boring

    // Foundation depth for a method that has it.
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(d + "RAFT.PO1");
    // The header is read, changed in one field and written back, so the rest of the example's
    // settings stay as they were.
    h.MethodNo = 1;
    kalfiles::writeMethodHeader(d + "RAFT.PO1", h);
    EXPECT_EQ(lists::readProjectFlags(d, "RAFT").MethodNo, 1);
    EXPECT_TRUE(lists::readProjectFlags(d, "RAFT").HasFoundationDepth);
    // Without ".P21" the project is read all the same, without a foundation depth.
    fs::remove(dir / "RAFT.P21");
    EXPECT_FALSE(lists::readProjectFlags(d, "RAFT").HasFoundationDepth);

    // The method header goes last because every check above needs it. Unlike ".P21", it cannot be
    // done without, and the error must name it.
    fs::remove(dir / "RAFT.PO1");
    try {
        lists::readProjectFlags(d, "RAFT");
        FAIL() << "no error for a missing method header";
    } catch (const plat::VbError& e) {
        EXPECT_NE(std::string(e.what()).find("RAFT.PO1"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}
