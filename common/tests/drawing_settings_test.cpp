// Drawing-settings files: defaults by program, round trips of every kind,
// damaged and short files, shared files, failed saves and failed dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/core/cls_kalder.h"
#include "common/drawing/setting_class.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;
using P = VORNAPrograms;

namespace {

// Runs the drawing settings through their whole path: file name by kind and program, reading into
// the caller's arrays, saving a working copy, and editing through a dialog. Reads take the program
// from the static ClsKalder::VORNAProg, while a save takes it from the working copy, so a test
// that saves for one program must switch VORNAProg before reading back. Arrays are indexed from 1
// and have n + 1 entries; entry 0 carries no item. Files live in a temporary user folder made for
// each test, and messages are collected for counting.
class DrawingSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs and separate tests out of each other's
        // folders. Leftovers of an earlier run are removed before the folders are made.
        root_ = fs::temp_directory_path() /
                ("drawing_settings_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "user");
        // Nothing is put in this folder by the tests, so a file absent from the user folder leads
        // to the built-in defaults.
        fs::create_directories(root_ / "shipped");
        plat::setUserSettingsFolder((root_ / "user").string() + "/");
        plat::setShippedDefaultsFolder((root_ / "shipped").string() + "/");
        // Static state shared by all tests. Several of them switch the program, so each must start
        // from a known one.
        ClsKalder::VORNAProg = P::VORNAGraphic;
        ClsKalder::Prod.clear();
        SettingClass::DialogRunner = nullptr;
    }
    void TearDown() override {
        // A runner may hold references to locals of the finished test, so it must not stay
        // installed.
        SettingClass::DialogRunner = nullptr;
        fs::remove_all(root_);
    }
    void putFixture(const std::string& fixture, const std::string& as) {
        // Stored under the name the reader looks for, which need not be the fixture's own.
        // Overwriting is needed because one test places several fixtures as the same file.
        fs::copy_file(fs::path(VORNA_FIXTURES) / "drawing" / fixture, root_ / "user" / as,
                      fs::copy_options::overwrite_existing);
    }
    std::string userFile(const std::string& name) {
        // Binary mode keeps each "\r\n" as written, so comparisons see the exact bytes on every
        // platform.
        std::ifstream in(root_ / "user" / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path root_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scoped_{ui_};
};

// Fills in the header fields; the caller still has to add the arrays that belong to the kind, each
// with n + 1 entries.
SettingWorkingCopy copyOf(SettingKind kind, VORNAPrograms program, int32_t n) {
    SettingWorkingCopy c;
    c.kind = kind;
    c.program = program;
    c.n = n;
    return c;
}

struct Lines {
    std::vector<int32_t> color, style;
    std::vector<float> width;
    // The fill value differs from the defaults, so an entry the reader did not touch can be told
    // from one it set.
    explicit Lines(int n, int32_t c = 99) : color(n + 1, c), style(n + 1, c), width(n + 1, c) {}
};

// One entry per item in eight parallel arrays, filled with values unlike the defaults. The flags
// start as true, so a false after reading must come from the reader.
struct Fonts {
    std::vector<std::string> face;
    std::vector<float> size;
    std::vector<int32_t> esc, weight, color;
    std::vector<bool> italic, underline, strike;
    explicit Fonts(int n)
        : face(n + 1, "x"), size(n + 1, 9), esc(n + 1, 9), weight(n + 1, 9), color(n + 1, 9), italic(n + 1, true),
          underline(n + 1, true), strike(n + 1, true) {}
    void read() { SettingClass().ReadFontSetting(face, size, esc, weight, italic, underline, strike, color); }
};

}  // namespace

// An empty name means that the program has no file of that kind. Programs may share one kind and
// not another: the data editor uses "lineform.gra" but has its own "font.dat".
TEST_F(DrawingSettings, FileNamesByProgram) {
    struct Case {
        SettingKind kind;
        P program;
        const char* name;
    } cases[] = {
        {SettingKind::Line, P::VORNAData, "lineform.gra"},   {SettingKind::Line, P::VORNASection, "lineform.sec"},
        {SettingKind::Line, P::ProgPELORA, "lineform.bor"},  {SettingKind::Line, P::VORNAList, ""},
        {SettingKind::Paint, P::VORNAGraphic, "paint.gra"},  {SettingKind::Paint, P::VORNASection, ""},
        {SettingKind::Ordinate, P::VORNASection, "ordinate.sec"}, {SettingKind::Font, P::VORNAData, "font.dat"},
        {SettingKind::Font, P::VORNAList, "font.lst"},       {SettingKind::Font, P::VORNAPELORA, "font.bor"},
        {SettingKind::Display, P::VORNAData, "nodispla.dat"}, {SettingKind::Display, P::VORNAGraphic, "nodispla.gra"},
        {SettingKind::Display, P::VORNASolver, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingClass::SettingFileName(c.kind, c.program), c.name);
}

TEST_F(DrawingSettings, MissingFilesGiveTheDefaultsSilently) {
    Lines l(35);
    SettingClass().ReadLineSetting(l.color, l.style, l.width);
    for (int i = 1; i <= 35; ++i) {
        EXPECT_EQ(l.color[i], 1);
        EXPECT_EQ(l.style[i], 1);
        EXPECT_EQ(l.width[i], 0.5f);
    }
    EXPECT_EQ(l.color[0], 99);  // index 0 carries nothing
    // Reading leaves the path it looked up in Prod, even when no file was there.
    EXPECT_EQ(ClsKalder::Prod, plat::settingsFileForRead("lineform.gra"));

    std::vector<float> ord(21, -1);
    SettingClass().ReadOrdinateSetting(ord);
    // The leading -1 is the caller's own entry 0; the twenty defaults start at index 1.
    EXPECT_EQ(ord, (std::vector<float>{-1, 10, 2, 10, 5, 5, 2, 4, 10, 2, 3, 10, 10, 10, 2, 10, 10, 10, 10, 10, 10}));

    ClsKalder::VORNAProg = P::VORNAPELORA;
    std::vector<float> bor(7, -1);
    SettingClass().ReadOrdinateSetting(bor);
    EXPECT_EQ(bor, (std::vector<float>{-1, -1, 20, 2, -1, 4, 40}));  // items 1 and 4 keep the caller's values

    ClsKalder::VORNAProg = P::VORNAData;
    std::vector<int32_t> paint(82, 0);
    SettingClass().ReadPaintSetting(paint);
    // Colours hold red in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000
    // is blue.
    const int32_t red = 0x0000FF, blue = 0xFF0000, green = 0x00FF00;
    EXPECT_EQ((std::vector<int32_t>(paint.begin() + 1, paint.begin() + 12)),
              (std::vector<int32_t>{red, blue, blue, blue, red, green, blue, blue, red, blue, red}));
    EXPECT_EQ(paint[12], SettingClass::PaletteColor(1));  // slab material 1 dark blue
    EXPECT_EQ(paint[24], 0xFF00FF);                       // material 13 magenta
    EXPECT_EQ(paint[25], 0x00FFFF);                       // 14 and above yellow
    EXPECT_EQ(paint[81], 0x00FFFF);
    // After eleven single items come groups of fourteen. The last starts at 12 + 4 * 14 = 68 and
    // ends at 81, and its colours begin again with the first palette colour.
    EXPECT_EQ(paint[68], SettingClass::PaletteColor(1));

    ClsKalder::VORNAProg = P::VORNAList;
    Fonts list(1);
    list.read();
    EXPECT_EQ(list.face[1], "Simplified Arabic Fixed");
    EXPECT_EQ(list.size[1], 10.0f);
    EXPECT_EQ(list.weight[1], 400);
    EXPECT_FALSE(list.italic[1]);
    ClsKalder::VORNAProg = P::VORNAGraphic;
    Fonts gra(5);
    gra.read();
    // The first 9 is the filler of entry 0, not a default size.
    EXPECT_EQ(gra.size, (std::vector<float>{9, 3, 4, 4, 3, 3}));
    EXPECT_EQ(gra.italic, (std::vector<bool>{true, false, true, false, false, false}));
    EXPECT_EQ(gra.weight, (std::vector<int32_t>{9, 400, 400, 700, 400, 400}));

    std::vector<bool> shown(19, false);
    SettingClass().ReadDisplayVal(shown);
    // All entries started as false, so eighteen true ones were set by the reader. Missing settings
    // mean that everything is displayed.
    EXPECT_EQ(std::count(shown.begin() + 1, shown.end(), true), 18);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(DrawingSettings, EveryKindRoundTrips) {
    SettingWorkingCopy line = copyOf(SettingKind::Line, P::VORNAData, 3);
    line.color = {0, 4, 15, 12};
    line.style = {0, 2, 5, 1};
    line.width = {0, 1, 0.25f, 1.75f};
    ASSERT_TRUE(SettingClass::SaveWorkingCopy(line));
    // One line per item in the order colour, style, width; seven characters cover item 1 with its
    // line end.
    EXPECT_EQ(userFile("lineform.gra").substr(0, 7), "4,2,1\r\n");
    ClsKalder::VORNAProg = P::VORNAGraphic;  // the file is shared with the data editor
    // Three items are enough for the reader although the program names 35 lines: the arrays set
    // the count. Filled with 0, entry 0 equals that of the saved copy, so whole vectors can be
    // compared.
    Lines l(3, 0);
    SettingClass().ReadLineSetting(l.color, l.style, l.width);
    EXPECT_EQ(l.color, line.color);
    EXPECT_EQ(l.style, (std::vector<int32_t>{0, 2, 5, 1}));
    EXPECT_EQ(l.width, line.width);

    SettingWorkingCopy font = copyOf(SettingKind::Font, P::VORNASection, 2);
    font.face = {"", "Courier New", "Arial"};
    font.value = {0, 3, 4.5f};
    font.escapement = {0, 900, 0};
    font.weight = {0, 700, 400};
    font.color = {0, 255, 16711680};
    font.italic = {false, true, false};
    font.underline = {false, false, true};
    font.strikeOut = {false, true, true};
    ASSERT_TRUE(SettingClass::SaveWorkingCopy(font));
    // A font takes four lines: face, size, then escapement, weight and colour, then italic,
    // underline and strikeout. Sizes use a decimal point, and flags are spelled #TRUE# or #FALSE#.
    EXPECT_EQ(userFile("font.sec"),
              "Courier New\r\n3\r\n900,700,255\r\n#TRUE#,#FALSE#,#TRUE#\r\n"
              "Arial\r\n4.5\r\n0,400,16711680\r\n#FALSE#,#TRUE#,#TRUE#\r\n");
    ClsKalder::VORNAProg = P::VORNASection;
    Fonts f(2);
    f.read();
    // Entry 0 still holds the filler "x", not the empty name of the saved copy, because the file
    // starts with item 1.
    EXPECT_EQ(f.face, (std::vector<std::string>{"x", "Courier New", "Arial"}));
    EXPECT_EQ(f.size, (std::vector<float>{9, 3, 4.5f}));
    EXPECT_EQ(f.esc, (std::vector<int32_t>{9, 900, 0}));
    EXPECT_EQ(f.color, (std::vector<int32_t>{9, 255, 16711680}));
    EXPECT_EQ(f.italic, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(f.underline, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(f.strike, (std::vector<bool>{true, true, true}));

    SettingWorkingCopy disp = copyOf(SettingKind::Display, P::ProgPELORA, 3);
    disp.flag = {false, true, false, true};
    ASSERT_TRUE(SettingClass::SaveWorkingCopy(disp));
    ClsKalder::VORNAProg = P::VORNAPELORA;  // both boring programs share "nodispla.bor"
    // Filled with true, so the false of item 2 can come only from the file.
    std::vector<bool> b(4, true);
    SettingClass().ReadDisplayVal(b);
    EXPECT_EQ(b, (std::vector<bool>{true, true, false, true}));

    SettingWorkingCopy ord = copyOf(SettingKind::Ordinate, P::VORNASection, 2);
    ord.value = {0, 2, 100};
    ASSERT_TRUE(SettingClass::SaveWorkingCopy(ord));
    EXPECT_EQ(userFile("ordinate.sec"), "2\r\n100\r\n");

    SettingWorkingCopy paint = copyOf(SettingKind::Paint, P::VORNAGraphic, 2);
    paint.color = {0, 16711680, 255};
    ASSERT_TRUE(SettingClass::SaveWorkingCopy(paint));
    // Fill colours are written as decimal numbers: 16711680 is 0xFF0000, blue in this byte order.
    EXPECT_EQ(userFile("paint.gra"), "16711680\r\n255\r\n");
    EXPECT_TRUE(ui_.messages().empty());
}

// A file counts as a whole: one that ends early or holds a bad value gives a single message naming
// it, and every item gets its default, so valid and default settings are never mixed.
TEST_F(DrawingSettings, DamagedOrShortFilesGiveOneReportAndTheDefaults) {
    struct Case {
        const char* fixture;
        int n;
    } cases[] = {{"lineform_two_items.gra", 3}, {"lineform_not_a_number.gra", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ui_.clear();
        putFixture(c.fixture, "lineform.gra");
        // The filler 7 is neither a default nor a value of the first item, so a leftover of either
        // kind would fail the checks below.
        Lines l(c.n, 7);
        SettingClass().ReadLineSetting(l.color, l.style, l.width);
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_NE(ui_.messages()[0].text.find("lineform.gra"), std::string::npos);
        for (int i = 1; i <= c.n; ++i) {  // also the items read before the fault
            EXPECT_EQ(l.color[i], 1);
            EXPECT_EQ(l.style[i], 1);
            EXPECT_EQ(l.width[i], 0.5f);
        }
    }
    // More lines than items: the first ones, without a message.
    ui_.clear();
    putFixture("lineform_two_items.gra", "lineform.gra");
    // Asking for one item of a two-item file reads "4,2,1" and ignores the rest; surplus lines are
    // not damage.
    Lines one(1);
    SettingClass().ReadLineSetting(one.color, one.style, one.width);
    EXPECT_EQ(one.color[1], 4);
    EXPECT_EQ(one.style[1], 2);
    EXPECT_EQ(one.width[1], 1.0f);
    EXPECT_TRUE(ui_.messages().empty());
    // A fill file written for fewer items than the caller has.
    putFixture("ordinate_short.gra", "paint.gra");
    // 81 items are wanted and the file has fewer, so item 1 must be the default red, not the
    // filler 5.
    std::vector<int32_t> paint(82, 5);
    SettingClass().ReadPaintSetting(paint);
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(paint[1], 0x0000FF);
}

TEST_F(DrawingSettings, FontFileOfTheListProgram) {
    ClsKalder::VORNAProg = P::VORNAList;
    putFixture("font_one_item.lst", "font.lst");
    Fonts f(1);
    f.read();
    EXPECT_EQ(f.face[1], "Simplified Arabic Fixed");
    // The size tells that the file was read: the default for this program is 10, while the face
    // and weight equal their defaults.
    EXPECT_EQ(f.size[1], 3.0f);
    EXPECT_EQ(f.weight[1], 400);
    EXPECT_FALSE(f.strike[1]);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(DrawingSettings, FailedSaveKeepsTheFormerFile) {
    SettingWorkingCopy ord = copyOf(SettingKind::Ordinate, P::VORNASection, 2);
    ord.value = {0, 2, 100};
    ASSERT_TRUE(SettingClass::SaveWorkingCopy(ord));
    const std::string before = userFile("ordinate.sec");
    // Infinity stands at index 1, the first entry that is written. The save must report it once
    // and leave the earlier file byte for byte as it was.
    ord.value = {0, std::numeric_limits<float>::infinity(), 3};  // cannot be written
    EXPECT_FALSE(SettingClass::SaveWorkingCopy(ord));
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(userFile("ordinate.sec"), before);
    // A program without a file of the kind writes nothing.
    SettingWorkingCopy none = copyOf(SettingKind::Paint, P::VORNASection, 1);
    none.color = {0, 1};
    // The name table has no fill file for this program, so the save returns false and must not
    // fall back on the graphics program's "paint.gra".
    EXPECT_FALSE(SettingClass::SaveWorkingCopy(none));
    EXPECT_FALSE(fs::exists(root_ / "user" / "paint.gra"));
}

TEST_F(DrawingSettings, DialogAppliesOnlyAfterOk) {
    Lines l(35, 3);
    // The runner takes the dialog's place: it edits the working copy, and its result says whether
    // the user pressed OK.
    SettingClass::DialogRunner = [](SettingWorkingCopy& w) {
        EXPECT_EQ(w.n, 35);
        EXPECT_EQ(w.names[1], "حدود البلاطة");
        EXPECT_EQ(w.names[35], "حواف العناصر القالبية");
        // Changed before cancelling to show that an edit in the copy does not reach the caller's
        // arrays.
        w.color[2] = 12;
        return false;  // cancelled
    };
    SettingClass().ShowLineSetting(l.color, l.style, l.width);
    EXPECT_EQ(l.color[2], 3);
    // chooseControl tells the caller how the dialog ended: false after a cancel, true after OK.
    EXPECT_FALSE(ClsKalder::chooseControl);
    SettingClass::DialogRunner = [](SettingWorkingCopy& w) {
        w.color[2] = 12;
        w.style[3] = 4;
        return true;
    };
    SettingClass().ShowLineSetting(l.color, l.style, l.width);
    EXPECT_EQ(l.color[2], 12);
    EXPECT_EQ(l.style[3], 4);
    EXPECT_TRUE(ClsKalder::chooseControl);
}

TEST_F(DrawingSettings, DialogThatCannotBePreparedKeepsTheCallersValues) {
    bool shown = false;
    // The assignment is also the return value, so the runner would both record the call and accept
    // the dialog.
    SettingClass::DialogRunner = [&](SettingWorkingCopy&) { return shown = true; };
    // Fewer items than the program names (35 lines in the graphics program).
    Lines l(20, 3);
    // Reading accepts arrays shorter than the program's list of names, but the dialog refuses
    // them.
    SettingClass().ShowLineSetting(l.color, l.style, l.width);
    // A style that does not fit 16 bits.
    Lines big(35, 3);
    // 70000 exceeds 32767, the largest signed 16-bit number; the call must report it and leave the
    // value as it is, not cut it down.
    big.style[5] = 70000;
    SettingClass().ShowLineSetting(big.color, big.style, big.width);
    // A font array shorter than the face names.
    Fonts f(5);
    // The faces still have six entries while the sizes now have three, so the arrays no longer
    // describe the same items.
    f.size.resize(3);
    SettingClass().ShowFontSetting(f.face, f.size, f.esc, f.weight, f.italic, f.underline, f.strike, f.color);
    EXPECT_FALSE(shown);
    // One message for each refused call, and the runner was not reached in any of them.
    EXPECT_EQ(ui_.messages().size(), 3u);
    EXPECT_EQ(l.color, std::vector<int32_t>(21, 3));
    EXPECT_EQ(big.style[5], 70000);
    EXPECT_EQ(f.face[1], "x");
}

TEST_F(DrawingSettings, ItemNamesOfThePrograms) {
    const auto sec = SettingClass::ItemNames(SettingKind::Line, P::VORNASection, 20);
    // Section numbers are the index less 5: 6 gives 1 and 18 gives 13. Index 19 gathers 14 and
    // above, and an index past the last name gets an empty string.
    EXPECT_EQ(sec[6], "قطاع رقم1");
    EXPECT_EQ(sec[18], "قطاع رقم13");
    EXPECT_EQ(sec[19], "قطاع رقم>=14");
    EXPECT_EQ(sec[20], "");
    const auto paint = SettingClass::ItemNames(SettingKind::Paint, P::VORNAGraphic, 81);
    EXPECT_EQ(paint[12], "مادة بلاطة رقم 1");
    // For slab materials the number is the index less 11, so 25 is the collecting entry for 14 and
    // above, matching the yellow default there.
    EXPECT_EQ(paint[25], "مادة بلاطة رقم >=14");
    EXPECT_EQ(paint[81], "نموذج أعمدة رقم >=14");
    EXPECT_EQ(SettingClass::NamedItemCount(SettingKind::Display, P::VORNAGraphic), 18);
    // Seven names here, although the defaults test reads with room for six items: this count binds
    // the dialog, not the reader.
    EXPECT_EQ(SettingClass::NamedItemCount(SettingKind::Ordinate, P::ProgPELORA), 7);
    EXPECT_EQ(SettingClass::NamedItemCount(SettingKind::Line, P::VORNAPELORA), 9);
    EXPECT_EQ(SettingClass::NamedItemCount(SettingKind::Font, P::VORNAData), 1);
    EXPECT_EQ(SettingClass::NamedItemCount(SettingKind::Paint, P::ProgPELORA), 4);
}
