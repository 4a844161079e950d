// The shared reader of the solver net file ".PL9" on hand-written files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/solver_net_file.h"

namespace {

namespace fs = std::filesystem;

// Four nodes, one square element of group 2 and one triangle of group 1.
const char* const kGoodNet =
    "4\r\n0\r\n0\r\n1\r\n0\r\n1\r\n1\r\n0\r\n1\r\n"
    "2\r\n4\r\n1\r\n2\r\n3\r\n4\r\n3\r\n1\r\n2\r\n3\r\n"
    "2\r\n1\r\n";

// Damaged input has to end in a VbError with the error number and the path. The good net runs:
// node count 4, an x and a y for each node, element count 2, per element its corner count and
// corner numbers, and last the groups 2 and 1 of both elements.
TEST(SolverNetFile, ReadsAndRefusesDamagedFiles) {
    struct Case {
        const char* what;
        std::string text;
        int error;  // 0: read
    };
    // The corner rows are complete files, so nothing but the named defect can stop the reader. In
    // "corner outside the net" two nodes are followed by an element with corners 1, 2 and 3, and 3
    // exceeds the node count.
    const Case cases[] = {
        {"good file", kGoodNet, 0},
        {"node count larger than the file", "2000000000\r\n0\r\n0\r\n", plat::kErrDamagedFile},
        {"element count larger than the file", "1\r\n0\r\n0\r\n1000000\r\n3\r\n1\r\n1\r\n1\r\n1\r\n",
         plat::kErrDamagedFile},
        {"negative element count", "1\r\n0\r\n0\r\n-1\r\n", plat::kErrDamagedFile},
        {"five corners", "1\r\n0\r\n0\r\n1\r\n5\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", plat::kErrDamagedFile},
        {"two corners", "2\r\n0\r\n0\r\n1\r\n0\r\n1\r\n2\r\n1\r\n2\r\n1\r\n", plat::kErrDamagedFile},
        {"corner outside the net", "2\r\n0\r\n0\r\n1\r\n0\r\n1\r\n3\r\n1\r\n2\r\n3\r\n1\r\n",
         plat::kErrDamagedFile},
        {"corner zero", "3\r\n0\r\n0\r\n1\r\n0\r\n1\r\n1\r\n1\r\n3\r\n0\r\n2\r\n3\r\n1\r\n", plat::kErrDamagedFile},
    };
    const fs::path path = fs::temp_directory_path() / "solvershell_net_file.PL9";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner block closes the stream, so the text is written out before the reader
            // opens the file. Truncation drops the previous case.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.text;
        }
        plat::TextFileReader in(path.string());
        if (c.error == 0) {
            const solvernet::SolverNetRecords net = solvernet::readSolverNetRecords(in, path.string());
            ASSERT_EQ(net.Nk, 4);
            // Arrays count from 1: node 2 lies at (1, 0) and node 3 at (1, 1).
            EXPECT_DOUBLE_EQ(net.XGriD[2], 1.0);
            EXPECT_DOUBLE_EQ(net.YGriD[3], 1.0);
            ASSERT_EQ(net.NE, 2);
            EXPECT_EQ(net.I_ElementType[1], 4);
            EXPECT_EQ(net.I_Corner[1][4], 4);
            EXPECT_EQ(net.I_ElementType[2], 3);
            EXPECT_EQ(net.I_Corner[2][3], 3);
            EXPECT_EQ(net.ElementGroup[1], 2);
            EXPECT_EQ(net.ElementGroup[2], 1);
            continue;
        }
        try {
            solvernet::readSolverNetRecords(in, path.string());
            // Reached only if the reader returns normally; without it a damaged file read without
            // complaint would pass.
            ADD_FAILURE() << "no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_EQ(e.path(), path.string());
        }
    }
    fs::remove(path);
}

// One file is read three ways, with a new reader each time: a node at (2, 3), then one element
// with 0 corners and group 7.
TEST(SolverNetFile, OptionsForNodesOnlyAndEmptyElements) {
    const fs::path path = fs::temp_directory_path() / "solvershell_net_options.PL9";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "1\r\n2\r\n3\r\n1\r\n0\r\n7\r\n";
    }
    {
        plat::TextFileReader in(path.string());
        solvernet::SolverNetReadOptions options;
        options.nodesOnly = true;
        const solvernet::SolverNetRecords net = solvernet::readSolverNetRecords(in, path.string(), options);
        EXPECT_EQ(net.Nk, 1);
        EXPECT_DOUBLE_EQ(net.YGriD[1], 3.0);
        EXPECT_EQ(net.NE, 0);
    }
    {
        plat::TextFileReader in(path.string());
        // With default options an element of 0 corners is refused, though nodesOnly above accepts
        // the same file and reports NE as 0.
        EXPECT_THROW(solvernet::readSolverNetRecords(in, path.string()), plat::VbError);
    }
    {
        plat::TextFileReader in(path.string());
        solvernet::SolverNetReadOptions options;
        // Lowering the limit lets the empty element in; no corner numbers follow its 0, so 7 is
        // read as the group.
        options.minCorners = 0;
        const solvernet::SolverNetRecords net = solvernet::readSolverNetRecords(in, path.string(), options);
        ASSERT_EQ(net.NE, 1);
        EXPECT_EQ(net.I_ElementType[1], 0);
        EXPECT_EQ(net.ElementGroup[1], 7);
    }
    fs::remove(path);
}

}  // namespace
