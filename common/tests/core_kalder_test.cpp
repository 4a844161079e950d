// Services object: placeholders, conversions, array helpers, error wording,
// missing-file check and status texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>

#include "common/core/cls_kalder.h"
#include "common/core/user_error_detail.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace {

// Gives a test an empty temporary folder, cleared shared state and a scripted user interface.
// Prod, TextInf and the separator hook are static, so what one test leaves in them would reach the
// next. Tests then read back through messages() and ui_.status() what the code under test showed
// the user.
class KalderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClsKalder::Prod.clear();
        ClsKalder::TextInf.clear();
        ClsKalder::DecimalSeparatorHook = nullptr;
        // The test's own name is part of the path, so two tests of one run work in different
        // folders.
        dir_ = fs::temp_directory_path() / ("kalder_core_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left behind by an interrupted run could make a file look present that a test
        // expects to be missing. remove_all accepts a path that does not exist.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Reset here as well as in SetUp, because the plain TEST cases of this program do not run
        // the fixture and would read numbers with a leftover separator.
        ClsKalder::DecimalSeparatorHook = nullptr;
        fs::remove_all(dir_);
    }
    // Makes a one-byte file in the test's folder and returns its full path. The stream is a
    // temporary that closes at the end of its statement, so the file is on disk before the path is
    // handed out.
    std::string touch(const std::string& name) {
        const fs::path p = dir_ / name;
        std::ofstream(p) << "x";
        return p.string();
    }
    const std::vector<plat::MessageRequest>& messages() const { return ui_.messages(); }

    // ui_ has to stand before scope_: members are built in this order and destroyed in reverse, so
    // the interaction that scope_ was given outlives it.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    fs::path dir_;
};

// ---- placeholders -----------------------------------------------------------

struct ResolveCase {
    const char* label;
    std::string text;
    std::vector<std::string> list;
    // Index of the first list element as the caller counts it. It decides what a list of one
    // element means: {"zz"} at 0 is treated as no list at all, while {"|1"} at 1 is a text to find
    // that has no replacement and is therefore deleted.
    int lowerBound;
    std::string expected;
};

// The list holds pairs of find and replacement, applied one pair after the other to the result so
// far. With {"a", "b", "b", "c"} the text "a" becomes "b" and then "c". Without a list the marker
// "|1" is removed once, so "a|1b|1c" keeps its second marker.
TEST(ResolveString, Table) {
    // Two rows need tracing. In "a b c" the last find "c" has no partner and takes over the
    // previous replacement "1", giving "1 1 1". In "aab" replacing "ab" by "b" gives "ab", which
    // matches again from the first character and ends as "b".
    const std::vector<ResolveCase> cases = {
        {"empty list removes the first marker only", "a|1b|1c", {}, 0, "ab|1c"},
        {"single element at 0 acts as empty list", "x|1y", {"zz"}, 0, "xy"},
        {"menu marker becomes access key", "الأساسات المجاو|1رة", {"|1", "&"}, 0, "الأساسات المجاو&رة"},
        {"window caption drops the marker", "الأساسات المجاو|1رة", {}, 0, "الأساسات المجاورة"},
        {"every occurrence replaced", "|1-|1-|1", {"|1", "ab"}, 0, "ab-ab-ab"},
        {"pairs applied in order", "|1 |2", {"|1", "س", "|2", "Asx1"}, 0, "س Asx1"},
        {"later pair sees earlier result", "a", {"a", "b", "b", "c"}, 0, "c"},
        {"case-sensitive", "Abc abc", {"abc", "X"}, 0, "Abc X"},
        {"find absent leaves text", "hello", {"zz", "y"}, 0, "hello"},
        {"odd list reuses previous replacement", "a b c", {"a", "1", "b", "1", "c"}, 0, "1 1 1"},
        {"lone find at 1..1 removes every occurrence", "a|1b|1", {"|1"}, 1, "ab"},
        {"search restarts from the first character", "aab", {"ab", "b"}, 0, "b"},
        // These two would never end with a plain repeated search.
        {"replacement containing the find", "a-a", {"a", "aa"}, 0, "aa-aa"},
        {"empty find is skipped", "abc", {"", "x", "b", "y"}, 0, "ayc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClsKalder::ResolveString(c.text, c.list, c.lowerBound), c.expected) << c.label;
}

// Values that are not text are converted before they take part in the replacement. The last check
// expects a Null to raise an error although the text "v" contains nothing to replace, so the
// conversion may not depend on a match.
TEST(ResolveString, NumbersBecomeText) {
    EXPECT_EQ(ClsKalder::ResolveStringValues("n=|1", {std::string("|1"), int32_t{5}}), "n=5");
    EXPECT_EQ(ClsKalder::ResolveStringValues("v=|1", {std::string("|1"), 2.5}), "v=2.5");
    EXPECT_THROW(ClsKalder::ResolveStringValues("v", {KalderNull{}, std::string("x")}), plat::VbError);
}

// Only a run of three dots counts as the ellipsis: "Wait.." keeps its two. The blank before the
// dots is not trimmed, so the Arabic caption keeps its trailing space.
TEST(TextFromMenu, StripsAccessKeysAndEllipsis) {
    EXPECT_EQ(ClsKalder::TextFromMenu("&Open..."), "Open");
    EXPECT_EQ(ClsKalder::TextFromMenu("&فتح ..."), "فتح ");
    EXPECT_EQ(ClsKalder::TextFromMenu("Wait.."), "Wait..");
}

// The extension carries no dot and is appended directly to a name, as the second check shows.
TEST(VersionExtension, IsConstant) {
    EXPECT_EQ(ClsKalder::VersionExtension(), "qe9");
    EXPECT_EQ("vornaboring" + ClsKalder::VersionExtension(), "vornaboringqe9");
}

// ---- safe conversions ---------------------------------------------------------

TEST(SafeConversions, Table) {
    // One input with the results of both conversions, because the two must agree on what counts as
    // zero and differ just in rounding.
    struct Case {
        KalderVariant value;
        int32_t asLong;
        float asSingle;
    };
    // True is -1, as in Visual Basic. Halves go to the even neighbour when a whole number is
    // wanted: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, while the single keeps the fraction.
    // Empty, Null and unreadable text give 0 instead of an error, and blanks around a number are
    // ignored.
    const std::vector<Case> cases = {
        {true, -1, -1.0f},
        {false, 0, 0.0f},
        {2.5, 2, 2.5f},
        {3.5, 4, 3.5f},
        {-2.5, -2, -2.5f},
        {std::monostate{}, 0, 0.0f},
        {KalderNull{}, 0, 0.0f},
        {std::string(""), 0, 0.0f},
        {std::string("abc"), 0, 0.0f},
        {std::string(" 12.25 "), 12, 12.25f},
        {int32_t{7}, 7, 7.0f},
    };
    // The rows have no label, so the index is printed to find the failing one.
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(ClsKalder::CIntPrivate(cases[i].value), cases[i].asLong) << "case " << i;
        EXPECT_FLOAT_EQ(ClsKalder::CSngPrivate(cases[i].value), cases[i].asSingle) << "case " << i;
    }
}

// Text that is no number gives 0, but a number that does not fit is an error. 3000000000 lies
// above the 32-bit limit of 2147483647, and 1e300 lies above the largest single, about 3.4e38.
TEST(SafeConversions, OverflowIsError6) {
    try {
        ClsKalder::CIntPrivate(std::string("3000000000"));
        // Reached when nothing was thrown. FAIL records the failure and returns from the test, so
        // it does not end up in the catch block below.
        FAIL() << "no overflow";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrOverflow);
    }
    EXPECT_THROW(ClsKalder::CSngPrivate(1e300), plat::VbError);
}

TEST(SafeConversions, DecimalCommaReadsCommaText) {
    // The hook stands in for the decimal separator of the system, so the test gives the same
    // result under any regional setting. With a comma as separator "1,5" is read as 1.5.
    ClsKalder::DecimalSeparatorHook = [] { return ','; };
    EXPECT_FLOAT_EQ(ClsKalder::CSngPrivate(std::string("1,5")), 1.5f);
    // No fixture clears this test's state, and the hook is shared by the process, so it is taken
    // out again here.
    ClsKalder::DecimalSeparatorHook = nullptr;
}

// ToSingleOrZero changes the caller's variable when the text is no number: the string is replaced
// by an int32_t. Text that can be read stays a string. CSngPrivate gives 0 for the same bad text
// but leaves the variable alone, so the two are not interchangeable.
TEST(SafeConversions, ToSingleOrZeroResetsCallerValue) {
    KalderVariant bad = std::string("abc");
    EXPECT_FLOAT_EQ(BasGlobal::ToSingleOrZero(bad), 0.0f);
    EXPECT_TRUE(std::holds_alternative<int32_t>(bad));
    KalderVariant good = std::string("2.5");
    EXPECT_FLOAT_EQ(BasGlobal::ToSingleOrZero(good), 2.5f);
    EXPECT_EQ(std::get<std::string>(good), "2.5");
    KalderVariant keep = std::string("abc");
    ClsKalder::CSngPrivate(keep);
    EXPECT_EQ(std::get<std::string>(keep), "abc");
}

// ---- array helpers -------------------------------------------------------------

TEST(ArrayHelpers, UBoundNeverFails) {
    std::vector<int> never;
    EXPECT_EQ(ClsKalder::UBoundPrivate(never), 0);
    std::vector<int> one(4);
    EXPECT_EQ(ClsKalder::UBoundPrivate(one), 3);
    EXPECT_EQ(ClsKalder::UBoundPrivate(one, 2), 0);
    // Three rows of six columns: dimension 1 ends at 2 and dimension 2 at 5.
    std::vector<std::vector<int>> two(3, std::vector<int>(6));
    EXPECT_EQ(ClsKalder::UBoundPrivate(two, 1), 2);
    EXPECT_EQ(ClsKalder::UBoundPrivate(two, 2), 5);
    EXPECT_EQ(ClsKalder::UBoundPrivate(two, 3), 0);
}

// Fills each cell with 10 * row + column + 1, so a value tells where it came from: 22 was at
// [2][1]. No cell holds 0, which lets the tests recognise new or cleared cells. Values are unique
// up to ten columns.
std::vector<std::vector<int>> numbered(int rows, int cols) {
    std::vector<std::vector<int>> a(rows, std::vector<int>(cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) a[r][c] = 10 * r + c + 1;
    return a;
}

// The arguments are upper bounds, not sizes: 2 and 3 ask for three rows of four columns. The first
// bound is already 2, so row 0 is carried over with the rest.
TEST(ArrayHelpers, ReDimSameFirstBoundKeepsRowZero) {
    auto a = numbered(3, 2);  // (0..2, 0..1)
    ClsKalder::ReDimPreserveTwoDimArray(a, 2, 3);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(a[0].size(), 4u);
    EXPECT_EQ(a[0][0], 1);
    EXPECT_EQ(a[0][1], 2);
    // Columns that are added hold 0.
    EXPECT_EQ(a[0][3], 0);
    EXPECT_EQ(a[2][1], 22);
}

// When the first bound changes, copying starts at row 1 and row 0 comes back as zeros. Here the
// bound goes from 2 to 4: the 1 and 2 of row 0 are gone, while 11 and 22 stay in their places.
// Code that keeps data in row 0 loses it this way.
TEST(ArrayHelpers, ReDimNewFirstBoundDropsRowZero) {
    auto a = numbered(3, 2);
    ClsKalder::ReDimPreserveTwoDimArray(a, 4, 1);
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0][0], 0);
    EXPECT_EQ(a[0][1], 0);
    EXPECT_EQ(a[1][0], 11);
    EXPECT_EQ(a[2][1], 22);
    EXPECT_EQ(a[4][1], 0);
    ClsKalder::ReDimPreserveTwoDimArray(a, 1, 0);  // shrink
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(a[1].size(), 1u);
    // Column 0 is not treated like row 0. The cell [1][0] lies inside the old and the new bounds
    // and keeps its 11.
    EXPECT_EQ(a[1][0], 11);
}

// ---- the common error report -------------------------------------------------

TEST_F(KalderTest, ErrorWording) {
    struct Case {
        int number;
        std::string prod, textInf, description;
        std::string text;
        int icon;
    };
    const std::vector<Case> cases = {
        {53, "", "", "", "ملف '' غير موجود!", plat::vbExclamation},
        {53, "/d/a.PO1", "x", "", "ملف '/d/a.PO1' غير موجود!", plat::vbExclamation},
        {62, "/d/a.BAU", "", "", "خطأ بالملف '/d/a.BAU' !\r\r", plat::vbCritical},
        {62, "/d/a.BAU", "معطيات التربة", "", "خطأ بالملف '/d/a.BAU' !\r\r (معطيات التربة) ", plat::vbCritical},
        {76, "/d/a", "", "Path not found", "Path not found", plat::vbCritical},
        {plat::kErrDamagedFile, "/d/a.PL6", "", "", "خطأ بالملف '/d/a.PL6' !\r\r", plat::vbCritical},
        {13, "", "", "", "قيمة من نوع غير متوقع", plat::vbCritical},
    };
    for (const auto& c : cases) {
        ui_.clear();
        // This form of the call receives no file, so Prod and TextInf have to be set before it.
        ClsKalder::Prod = c.prod;
        ClsKalder::TextInf = c.textInf;
        ClsKalder::KalderErrorHandling(c.number, c.description);
        // ASSERT rather than EXPECT, because the next lines read messages()[0], which must not be
        // touched when the list is empty.
        ASSERT_EQ(messages().size(), 1u) << c.number;
        EXPECT_EQ(messages()[0].text, c.text);
        EXPECT_EQ(messages()[0].title, "خطأ");
        EXPECT_EQ(messages()[0].icon(), c.icon);
        EXPECT_EQ(messages()[0].buttons(), plat::vbOKOnly);
        EXPECT_TRUE(messages()[0].rightToLeft());
    }
    // Number 0 means that no error occurred, so nothing may be shown.
    ui_.clear();
    ClsKalder::KalderErrorHandling(0, "");
    EXPECT_TRUE(messages().empty());
}

// Called without arguments, the handler finds the exception by itself, which works only while a
// catch block is running. This error carries no file, so the message takes the name from Prod; its
// English detail "short" is not shown.
TEST_F(KalderTest, ErrorReportOfTheExceptionBeingHandled) {
    ClsKalder::Prod = "/p/x.PL6";
    try {
        throw plat::VbError(plat::kErrInputPastEndOfFile, "short");
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "خطأ بالملف '/p/x.PL6' !\r\r");
    ui_.clear();
    ClsKalder::KalderErrorHandling();  // nothing being handled
    EXPECT_TRUE(messages().empty());
}

// An error that carries its file is reported with that file and its kind, not
// with the stale current file; the current file stays as it was.
TEST_F(KalderTest, ErrorNamesItsOwnFile) {
    ClsKalder::Prod = "/p/LAYERED.PO1";
    // GetTextInf stores the description that belongs to a file name in TextInf. It is called for
    // both files to learn the two descriptions, and then the one of the PO1 file is put back, so
    // the handler starts with file and description both out of date.
    ClsKalder::GetTextInf(ClsKalder::Prod);
    const std::string staleKind = ClsKalder::TextInf;
    ClsKalder::GetTextInf("/p/LAYERED.PL6");
    const std::string netKind = ClsKalder::TextInf;
    ClsKalder::TextInf = staleKind;
    try {
        // The third argument is the file the error belongs to. It has to win over Prod.
        throw plat::VbError(plat::kErrInputPastEndOfFile, "cut", "/p/LAYERED.PL6");
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].text.find("'/p/LAYERED.PL6'"), std::string::npos) << messages()[0].text;
    EXPECT_EQ(messages()[0].text.find("LAYERED.PO1"), std::string::npos) << messages()[0].text;
    // Searching for an empty string succeeds in any text, so the check would prove nothing without
    // a description.
    if (!netKind.empty()) {
        EXPECT_NE(messages()[0].text.find(netKind), std::string::npos) << messages()[0].text;
    }
    EXPECT_EQ(ClsKalder::Prod, "/p/LAYERED.PO1");
    EXPECT_EQ(ClsKalder::TextInf, staleKind);
}

// Every kind of error the handler receives: an Arabic text thrown reaches the
// user unchanged (with its file when it names one); any other gets an Arabic text.
TEST_F(KalderTest, EveryArabicMessageArrivesAsThrown) {
    const std::string section = "برنامج القطاعات غير متاح: برنامج الرسومات يعمل بدون مجموعة البرامج";
    const std::string value = "العقدة 12: قيمة الهبوط ليست عددا";
    struct Case {
        const char* label;
        // The throw is wrapped in a function so that it happens inside the try block of the loop
        // and not while the table is built.
        std::function<void()> raise;
        // Parts the message must contain. The whole text is not compared, because a file name may
        // be added to it.
        std::vector<std::string> contains;
        int icon;
    };
    // The rows fall into two groups. Arabic texts must come through unchanged, whatever the error
    // number or exception type. English texts, and exceptions without any text such as the thrown
    // 42, must be replaced by Arabic wording; an English file error still has to name its file.
    // Just the missing file uses the exclamation icon.
    const std::vector<Case> cases = {
        {"object error with an Arabic text", [&] { throw plat::VbError(91, section); }, {section}, plat::vbCritical},
        {"invalid call with an Arabic text", [&] { throw plat::VbError(plat::kErrInvalidCall, section); }, {section},
         plat::vbCritical},
        {"file error with an Arabic text and its file",
         [&] { throw plat::VbError(plat::kErrPathFileAccess, section, "/p/LEGENDE.BOR"); },
         {section, "/p/LEGENDE.BOR"}, plat::vbCritical},
        {"missing file with an Arabic text", [&] { throw plat::VbError(plat::kErrFileNotFound, section); }, {section},
         plat::vbExclamation},
        {"damaged file with an Arabic detail",
         [&] { throw plat::VbError(plat::kErrDamagedFile, value, "/p/RAFT.PL6"); }, {value, "/p/RAFT.PL6"},
         plat::vbCritical},
        {"short file with an Arabic detail",
         [&] { throw plat::VbError(plat::kErrInputPastEndOfFile, value, "/p/RAFT.PL6"); }, {value, "/p/RAFT.PL6"},
         plat::vbCritical},
        {"short file with an Arabic detail and no file", [&] { throw plat::VbError(plat::kErrInputPastEndOfFile, value); },
         {value}, plat::vbCritical},
        {"standard error with an Arabic text", [&] { throw std::runtime_error(section); }, {section}, plat::vbCritical},
        {"file error in English", [&] { throw plat::VbError(plat::kErrPathFileAccess, "open failed", "/p/X.BOR"); },
         {"/p/X.BOR", "تعذر الوصول"}, plat::vbCritical},
        {"object error in English", [&] { throw plat::VbError(91, "Object variable not set"); }, {"كائن غير مهيأ"},
         plat::vbCritical},
        {"standard error in English", [&] { throw std::out_of_range("vector::_M_range_check"); }, {"خطأ داخلي"},
         plat::vbCritical},
        {"out of memory", [&] { throw std::bad_alloc(); }, {"الذاكرة"}, plat::vbCritical},
        {"not a standard error", [&] { throw 42; }, {"خطأ داخلي"}, plat::vbCritical},
    };
    for (const Case& c : cases) {
        ui_.clear();
        // Set again for each case to a file that none of the errors concerns, so a message that
        // falls back on the current file is noticed by the search for "OLD.PO1" below.
        ClsKalder::Prod = "/p/OLD.PO1";
        try {
            c.raise();
        } catch (...) {
            ClsKalder::KalderErrorHandling();
        }
        ASSERT_EQ(messages().size(), 1u) << c.label;
        const std::string& text = messages()[0].text;
        for (const std::string& part : c.contains) EXPECT_NE(text.find(part), std::string::npos) << c.label << ": " << text;
        EXPECT_TRUE(ClsKalderText::IsUserText(text)) << c.label << ": " << text;
        EXPECT_EQ(text.find("OLD.PO1"), std::string::npos) << c.label << ": " << text;
        // Fragments of English wording that would show that a technical text slipped into the
        // message.
        for (const char* english : {"Object variable", "Internal error", "Path/File", "vector::"})
            EXPECT_EQ(text.find(english), std::string::npos) << c.label << ": " << text;
        EXPECT_EQ(messages()[0].title, "خطأ") << c.label;
        EXPECT_EQ(messages()[0].icon(), c.icon) << c.label;
        EXPECT_EQ(ClsKalder::Prod, "/p/OLD.PO1") << c.label;
    }
}

// ---- missing-file check ---------------------------------------------------------

TEST_F(KalderTest, FileNotExistCases) {
    const std::string file = touch("slab.PO1");
    touch(".hidden");
    fs::create_directories(dir_ / "folder");
    const std::string d = dir_.string() + "/";
    struct Case {
        std::string path;
        bool missing;
    };
    // Names match regardless of case, and * and ? work as wildcards: "sl?b.*" finds slab.PO1. A
    // folder and a file whose name starts with a dot count as missing although both were created
    // above, and so does an empty path.
    const std::vector<Case> cases = {
        {file, false},
        {d + "SLAB.po1", false},  // case-insensitive lookup
        {d + "*.po1", false},
        {d + "sl?b.*", false},
        {d + "*.xyz", true},
        {d + "folder", true},
        {d + ".hidden", true},
        {d + "none.PO1", true},
        {"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(ClsKalder::FileNotExist(c.path, true), c.missing) << c.path;
    EXPECT_TRUE(messages().empty());
}

TEST_F(KalderTest, FileNotExistMessage) {
    ClsKalder::TextInf.clear();
    EXPECT_TRUE(ClsKalder::FileNotExist("/no/such/file.txt"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "ملف '/no/such/file.txt' غير موجود!");
    EXPECT_EQ(messages()[0].title, "خطأ");
    EXPECT_EQ(messages()[0].icon(), plat::vbExclamation);
    // With no description set, the word for error becomes the title and is also stored in TextInf,
    // so the call changes shared state. The second half shows that a description set beforehand is
    // used as the title.
    EXPECT_EQ(ClsKalder::TextInf, "خطأ");

    ui_.clear();
    ClsKalder::TextInf = "بيانات المكتب";
    EXPECT_TRUE(ClsKalder::FileNotExist(""));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "ملف '' غير موجود!");
    EXPECT_EQ(messages()[0].title, "بيانات المكتب");
}

// True means that the file is missing, as with FileNotExist. A reading mode reports it, while the
// writing modes accept a missing file without a message. The call also sets TextInf from the file
// name, here the description for "Firma".
TEST_F(KalderTest, OpenDataFileChecksOnlyReadingModes) {
    const std::string missing = dir_.string() + "/Firma";
    EXPECT_TRUE(BasGlobal::OpenDataFile(missing, FileOpenMode::GetRandomMode));
    EXPECT_EQ(ClsKalder::TextInf, "بيانات المكتب");
    ASSERT_EQ(messages().size(), 1u);
    ui_.clear();
    EXPECT_FALSE(BasGlobal::OpenDataFile(missing, FileOpenMode::PutRandomMode));
    EXPECT_FALSE(BasGlobal::OpenDataFile(missing, FileOpenMode::OutputMode));
    EXPECT_TRUE(messages().empty());
}

// An empty path becomes "/", which is the root folder and not the current one. A path that already
// ends in a slash or a backslash is left as it is.
TEST(WithBackslash, AppendsSeparatorOnce) {
    EXPECT_EQ(BasGlobal::WithBackslash(""), "/");
    EXPECT_EQ(BasGlobal::WithBackslash("/a/b"), "/a/b/");
    EXPECT_EQ(BasGlobal::WithBackslash("/a/b/"), "/a/b/");
    EXPECT_EQ(BasGlobal::WithBackslash("C:\\data\\"), "C:\\data\\");
}

// ---- status and wait texts -------------------------------------------------------

TEST_F(KalderTest, StatusTexts) {
    ClsKalder::Prod = "/d/a.BAU";
    ClsKalder::TextInf = "معطيات التربة";
    struct Case {
        int mode;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1, "ملف '/d/a.BAU' يتم قراءته!   (معطيات التربة) "},
        {3, "ملف '/d/a.BAU' يتم قراءته!   (معطيات التربة) "},
        {2, "ملف '/d/a.BAU' يتم حفظه!   (معطيات التربة) "},
        {4, "ملف '/d/a.BAU' يتم حفظه!   (معطيات التربة) "},
        {5, "معطيات التربة"},
        {0, "معطيات التربة"},
    };
    for (const auto& c : cases) {
        ClsKalder::StatusWait(c.mode);
        EXPECT_EQ(ui_.status(), c.text) << c.mode;
    }
    ClsKalder::StatusClear();
    EXPECT_EQ(ui_.status(), "");
}

// The modes are numbered differently from StatusWait: here 2 is reading and 3 is saving, while
// StatusWait uses 2 for saving and 3 for reading. Mode 1 returns TextInf bare, and 4 and 7 return
// it in brackets. An empty TextInf leaves the brackets out.
TEST_F(KalderTest, WaitTexts) {
    ClsKalder::Prod = "/d/a.PL6";
    ClsKalder::TextInf = "";
    EXPECT_EQ(ClsKalder::StartWait(2), "ملف '/d/a.PL6' يتم قراءته! \r\r");
    ClsKalder::TextInf = "ك";
    EXPECT_EQ(ClsKalder::StartWait(1), "ك");
    EXPECT_EQ(ClsKalder::StartWait(3), "ملف '/d/a.PL6' يتم حفظه! \r\r (ك) ");
    EXPECT_EQ(ClsKalder::StartWait(4), " (ك) ");
    EXPECT_EQ(ClsKalder::StartWait(7), " (ك) ");
    // With true as second argument the text also goes to the status line, where it is checked.
    ClsKalder::StartWait(2, true);
    EXPECT_EQ(ui_.status(), "ملف '/d/a.PL6' يتم قراءته! \r\r (ك) ");
}

// ---- published values -------------------------------------------------------------

TEST(PublishedEnums, SixteenBitTwinsAndGaps) {
    EXPECT_EQ(enumValue(EPrintDialog::PD_ENABLESETUPTEMPLATE), -32768);
    EXPECT_EQ(enumValue(EPrintDialog::PD_ENABLESETUPTEMPLATE_C), 32768);
    EXPECT_EQ(enumValue(EOpenFile::OFN_NOREADONLYRETURN_C), 32768);
    EXPECT_EQ(enumValue(EChooseFont::CF_WYSIWYG), -32768);
    EXPECT_EQ(enumValue(EChooseFont::CF_FontNotSupported),
              enumValue(EChooseFont::CF_Apply) | enumValue(EChooseFont::CF_EnableHook) |
                  enumValue(EChooseFont::CF_EnableTemplate) | enumValue(EChooseFont::CF_EnableTemplateHandle));
    EXPECT_EQ(enumValue(EFontType::Simulated_FontType_C), 32768);
    EXPECT_EQ(enumValue(EDialogError::CDERR_DIALOGFAILURE), -1);
    // A difference of 2 means that one number in between is skipped. Renumbering these enums
    // without gaps would change the values.
    EXPECT_EQ(enumValue(CalculationMethod::FlexibleFoundation) + 2, enumValue(CalculationMethod::MethodSlabFloor));
    EXPECT_EQ(enumValue(SolvingState::EndSingleIteration) + 2, enumValue(SolvingState::EndSystemIteration));
    EXPECT_EQ(enumValue(PaintStartNo::ColumnGroupStartNo) - enumValue(PaintStartNo::MaterialStartNo), 4 * 14);
}

// ---- shared state ----------------------------------------------------------------

TEST(SharedState, ProcessWideExceptGridWidths) {
    ClsKalder a;
    ClsKalder b;
    a.Prod = "/x";
    a.chooseControl = true;
    a.VORNAProg = VORNAPrograms::VORNASolver;
    a.ColWidthGrid = 1200;
    EXPECT_EQ(b.Prod, "/x");
    EXPECT_TRUE(b.chooseControl);
    EXPECT_EQ(b.VORNAProg, VORNAPrograms::VORNASolver);
    EXPECT_EQ(b.ColWidthGrid, 0);
    // These values outlive both objects, so they are put back for the tests that follow.
    a.chooseControl = false;
    a.Prod.clear();
}

}  // namespace

namespace {

TEST(WaitLayout, WidensNeverShrinks) {
    // Label 3000 wide in a 3000 window: 3250.
    auto l = ClsKalder::StartWaitLayout(false, 3000, 2000, 1500, 600, 3000, 400, 360);
    // The label is 3000 wide and gets 125 on either side, which makes 3250.
    EXPECT_EQ(l.formWidth, 3250);
    EXPECT_EQ(l.flashingTop, 30);
    EXPECT_EQ(l.infTextTop, 660);
    // The text height passed in is 400 but counts as 600 here, so the button starts at 1380. The
    // height 900 in the maximised case below counts in full.
    EXPECT_EQ(l.okTop, 90 + 600 + 600 + 90);
    EXPECT_EQ(l.formHeight, l.okTop + 360 + 500);
    EXPECT_EQ(l.okLeft, (3250 - 1250) / 2);
    EXPECT_EQ(l.infTextLeft, 125);
    // A wider window keeps its width.
    EXPECT_EQ(ClsKalder::StartWaitLayout(false, 5000, 2000, 1500, 600, 3000, 400, 360).formWidth, 5000);
    // Short label: at least 3200.
    EXPECT_EQ(ClsKalder::StartWaitLayout(false, 2000, 2000, 1500, 600, 100, 400, 360).formWidth, 3200);
    // Maximised: neither width nor height changes.
    l = ClsKalder::StartWaitLayout(true, 3000, 2000, 1500, 600, 3000, 900, 360);
    // The window keeps its 3000 by 2000, yet the button is still placed from the text height: 90 +
    // 600 + 900 + 90 = 1680.
    EXPECT_EQ(l.formWidth, 3000);
    EXPECT_EQ(l.formHeight, 2000);
    EXPECT_EQ(l.okTop, 90 + 600 + 900 + 90);
}

}  // namespace

namespace {

// left and top are passed by reference and are both input and result. State 2 must leave them
// untouched. In state 0 they become (15360 - 5000) / 2 = 5180 and (11520 - 3001) / 2 = 4259.5; the
// odd height is there to produce a half.
TEST(CenterOnScreen, MaximisedStays) {
    double left = 5, top = 7;
    BasGlobal::CenterOnScreen(2, 15360, 11520, 5000, 3001, left, top);
    EXPECT_EQ(left, 5);
    EXPECT_EQ(top, 7);
    BasGlobal::CenterOnScreen(0, 15360, 11520, 5000, 3001, left, top);
    EXPECT_DOUBLE_EQ(left, 5180);
    EXPECT_DOUBLE_EQ(top, 4259.5);  // halves are not rounded
}

// The dialog functions return true for cancelled, so a caller that takes true for success would go
// on with nothing chosen.
TEST(GuiMembers, WithoutWindowsDialogsReportCancelled) {
    std::vector<std::string> options{"a"}, chosen;
    std::string one;
    EXPECT_TRUE(ClsKalder::ShowGroupList("t", "l", options, chosen));
    EXPECT_TRUE(ClsKalder::ShowMenuView("t", options, one));
    EXPECT_EQ(ClsKalder::GetHelpFileName(), "");
    std::string seen;
    ClsKalder::HelpMsgHook = [&](const std::string& t) { seen = t; };
    ClsKalder::HelpMsg("x");
    EXPECT_EQ(seen, "x");
    // The hook holds a reference to the local variable seen, so it must be removed before the test
    // returns.
    ClsKalder::HelpMsgHook = nullptr;
}

}  // namespace
