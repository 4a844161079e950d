// Plane-frame and wall-plate load files ".PCF" and ".PCW".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/loads/frame_loads.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;
using namespace kalfiles;

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class FrameLoadFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("loads_frame_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

}  // namespace

TEST_F(FrameLoadFile, WrittenLinesFollowTheLayout) {
    FrameLoads none;
    writeFrameLoads(file("a.PCF"), none);
    EXPECT_EQ(fileText(file("a.PCF")), "Version 9\r\n0\r\n0\r\n");

    FrameLoads frame;
    frame.NodalLoads = {{3, 10, 2, 4}};  // node, Pv, Ph, M
    frame.MemberLoads = {{8, 3, 1.5f}};
    writeFrameLoads(file("b.PCF"), frame);
    EXPECT_EQ(fileText(file("b.PCF")),
              "Version 9\r\n1\r\n1\r\n3\r\n2\r\n10\r\n4\r\n8\r\n3\r\n1.5\r\n");

    FrameLoads wall;
    wall.NodalLoads = {{7, 10, 5, 0}};
    writeWallLoads(file("c.PCW"), wall);
    EXPECT_EQ(fileText(file("c.PCW")), "Version 9\r\n1\r\n7\r\n5\r\n10\r\n");
}

TEST_F(FrameLoadFile, HandMadeFilesRead) {
    const FrameLoads frame = readFrameLoads(VORNA_FIXTURES "/loads/frame.PCF");
    EXPECT_EQ(frame.NodalLoads, (std::vector<NodalLoad>{{3, 10, 2, 4}}));
    EXPECT_EQ(frame.MemberLoads, (std::vector<MemberLoad>{{8, 3, 1.5f}}));

    FrameLoads model = frame;
    readWallLoads(VORNA_FIXTURES "/loads/wall.PCW", model);
    // Node, Pv and Ph replaced; the first entry keeps its moment, member loads stay.
    EXPECT_EQ(model.NodalLoads, (std::vector<NodalLoad>{{7, 10, 5, 4}, {9, 2500, -0.5f, 0}}));
    EXPECT_EQ(model.MemberLoads, frame.MemberLoads);
}

TEST_F(FrameLoadFile, RoundTrip) {
    FrameLoads m;
    m.NodalLoads = {{1, -3.25f, 0.125f, 7}, {32000, 1e-6f, 1e7f, -2}};
    m.MemberLoads = {{4, 1, 2.5f}, {5, 2, -0.75f}};
    writeFrameLoads(file("r.PCF"), m);
    EXPECT_EQ(readFrameLoads(file("r.PCF")), m);

    writeWallLoads(file("r.PCW"), m);
    FrameLoads w;
    readWallLoads(file("r.PCW"), w);
    ASSERT_EQ(w.NodalLoads.size(), 2u);
    EXPECT_EQ(w.NodalLoads[1].NodalLoadNode, 32000);
    EXPECT_EQ(w.NodalLoads[1].NodalForceH, 1e7f);
    EXPECT_EQ(w.NodalLoads[1].NodalMoment, 0);
}

TEST_F(FrameLoadFile, DamagedFilesGiveAClearErrorAndChangeNothing) {
    struct Case {
        const char* text;
        int error;
        bool wallFails;  // the same text read as ".PCW"
    };
    const Case cases[] = {
        {"Version 9\r\n30000\r\n0\r\n1\r\n2\r\n", plat::kErrDamagedFile, true},
        {"Version 9\r\n-1\r\n0\r\n", plat::kErrDamagedFile, true},
        {"Version 9\r\n0\r\n32767\r\n", plat::kErrDamagedFile, false},
        {"Version 9\r\n1\r\n0\r\n3\r\n2\r\n", plat::kErrInputPastEndOfFile, false},
        {"Version 9\r\n1\r\n0\r\n3\r\nabc\r\n10\r\n4\r\n", plat::kErrTypeMismatch, true},
        {"Version 9\r\n", plat::kErrInputPastEndOfFile, true},
        {"", plat::kErrInputPastEndOfFile, true},
    };
    for (const Case& c : cases) {
        writeText(file("d.PCF"), c.text);
        writeText(file("d.PCW"), c.text);
        try {
            readFrameLoads(file("d.PCF"));
            ADD_FAILURE() << c.text;
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), c.error) << c.text;
            EXPECT_NE(e.path().find("d.PCF"), std::string::npos);
        }
        FrameLoads kept;
        kept.NodalLoads = {{1, 2, 3, 4}};
        const FrameLoads before = kept;
        if (!c.wallFails) continue;
        EXPECT_THROW(readWallLoads(file("d.PCW"), kept), plat::VbError) << c.text;
        EXPECT_EQ(kept, before);
    }
    try {
        readFrameLoads(file("none.PCF"));
        ADD_FAILURE();
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrFileNotFound);
    }
}
