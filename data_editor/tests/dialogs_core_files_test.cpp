// Round trips of the dialogs' text files and their refusals of damaged input.
#include "data_editor/tests/dialogs_fixture.h"
#include "files/codecs/dialog_data_files.h"
#include "platform/core/vb_error.h"

using dialogtest::DialogTest;
using dialogtest::slurp;

namespace {
// Tests the codecs directly, without a dialog: values are written, read back and compared, some
// also byte for byte. Damaged texts are put on disk raw and must raise a VbError that names the
// file's place. The writers must refuse bad data before they touch the existing file.
class DialogFiles : public DialogTest {
protected:
    // Binary mode keeps the CR LF as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before it is read.
    void put(const char* ext, const std::string& text) { std::ofstream(path(ext), std::ios::binary) << text; }
};
}  // namespace

TEST_F(DialogFiles, RoundTrips) {
    const kalfiles::LimitDepthData l{0.25, 0.3f, {"J", "N", "J"}, "CertainPoint", 8.7, 2.625};
    kalfiles::writeLimitDepth(path(".LDH"), l);
    // The J/N lines have no count in the file, so the caller passes how many to expect.
    EXPECT_EQ(kalfiles::readLimitDepth(path(".LDH"), 3), l);
    EXPECT_EQ(slurp(path(".LDH")), ".25\r\n.3\r\nJ\r\nN\r\nJ\r\nCertainPoint\r\n8.7\r\n2.625\r\n");
    const kalfiles::SoilNetData n{{0.5f, 0.5f, 1.25f}};
    kalfiles::writeSoilNet(path(".DSS"), n);
    EXPECT_EQ(kalfiles::readSoilNet(path(".DSS")), n);
    // The count and the spacings are followed by one level more than spacings, summed downwards:
    // 0, -.5, -1, -2.25.
    EXPECT_EQ(slurp(path(".DSS")), "3\r\n.5\r\n.5\r\n1.25\r\n0\r\n-.5\r\n-1\r\n-2.25\r\n");
    const kalfiles::NeighbourList p{{"A", "slab 2"}};
    kalfiles::writeNeighbourList(path(".PP1"), p);
    EXPECT_EQ(kalfiles::readNeighbourList(path(".PP1")), p);
    const kalfiles::TemperatureData t{-12.5f, 1.2e-5f};
    kalfiles::writeTemperature(path(".PT1"), t);
    EXPECT_EQ(kalfiles::readTemperature(path(".PT1")), t);
    const kalfiles::ProjectDescription d{"عنوان, \"x\"", "19 December 2026", "  P"};
    kalfiles::writeProjectDescription(path(".AUF"), d);
    EXPECT_EQ(kalfiles::readProjectDescription(path(".AUF")), d);
}

TEST_F(DialogFiles, DamagedFilesAreClearErrors) {
    struct Case {
        const char* ext;
        const char* text;
    };
    // Covers files that end early, words in place of numbers, and counts that are zero or larger
    // than the lines that follow.
    const Case cases[] = {{".LDH", ".5\r\n.2\r\nJ\r\n"},        {".LDH", "x\r\n"},
                          {".DSS", "0\r\n"},                    {".DSS", "5\r\n1\r\n"},
                          {".DSS", "1e9\r\n"},                  {".PP1", "3\r\nA\r\n"},
                          {".PP1", "two\r\n"},                  {".PT1", "1\r\n"},
                          {".PT1", "1\r\nabc\r\n"},             {".AUF", "title only\r\n"}};
    for (const Case& c : cases) {
        put(c.ext, c.text);
        const std::string p = path(c.ext);
        auto read = [&] {
            const std::string e = c.ext;
            if (e == ".LDH") kalfiles::readLimitDepth(p, 2);
            if (e == ".DSS") kalfiles::readSoilNet(p);
            if (e == ".PP1") kalfiles::readNeighbourList(p);
            if (e == ".PT1") kalfiles::readTemperature(p);
            if (e == ".AUF") kalfiles::readProjectDescription(p);
        };
        try {
            read();
            // Reached only when a reader accepts the damaged text.
            ADD_FAILURE() << c.ext << " " << c.text;
        } catch (const plat::VbError& e) {
            EXPECT_NE(std::string(e.what()).find(dir_), std::string::npos) << e.what();
        }
    }
    // Writers refuse what the file cannot hold and leave the old file.
    kalfiles::writeNeighbourList(path(".PP1"), {{"A"}});
    EXPECT_THROW(kalfiles::writeNeighbourList(path(".PP1"), {}), plat::VbError);
    // A name with a line break would read back as two lines and no longer fit the count.
    EXPECT_THROW(kalfiles::writeNeighbourList(path(".PP1"), {{"a\r\nb"}}), plat::VbError);
    EXPECT_EQ(slurp(path(".PP1")), "1\r\nA\r\n");
    EXPECT_THROW(kalfiles::writeSoilNet(path(".DSS"), {}), plat::VbError);
}
