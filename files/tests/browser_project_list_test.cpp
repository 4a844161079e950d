// The project browser's lists: listing, sorting, the stored sort per kind, the
// files a delete removes and the output forms.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "files/browser/project_list.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"

namespace fs = std::filesystem;
using namespace kalfiles::browser;

namespace {

class ProjectList : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("browser_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        ::setenv("VORNA_SETTINGS_DIR", (dir_ / "settings").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void touch(const std::string& name, const std::string& text = "x") { std::ofstream(dir_ / name) << text; }
    void project(const std::string& name, int state, const std::string& title) {
        kalfiles::MethodHeaderData h;
        h.hasCompressState = true;
        h.compressState = state;
        kalfiles::writeMethodHeader((dir_ / (name + ".PO1")).string(), h);
        if (title.empty()) return;
        plat::TextFileWriter auf((dir_ / (name + ".AUF")).string());  // Windows-1256, as the dialog writes it
        auf.printLine(title).printLine("2026-01-02").printLine("قاعدة " + name);
        auf.commit();
    }
    std::string base(const std::string& name) const { return (dir_ / name).string(); }
    static std::vector<std::string> names(const std::vector<std::string>& paths) {
        std::vector<std::string> v;
        for (const auto& p : paths) v.push_back(fs::path(p).filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    fs::path dir_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

TEST_F(ProjectList, RowsOfTheFolder) {
    project("B", 5, "برج");
    project("A", 0, "");  // no description
    touch("C.BOH");
    const auto rows = listProjects(dir_.string(), ListKind::Vorna);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Row{"A", "", "", "", "غير مضغوط"}));
    EXPECT_EQ(rows[1], (Row{"B", "برج", "2026-01-02", "قاعدة B", "مضغوط (مدخلات المشروع, النتائج النهائية)"}));
    ASSERT_EQ(ui_.messages().size(), 1u);  // the missing description is named
    EXPECT_NE(ui_.messages()[0].text.find("A.auf"), std::string::npos) << ui_.messages()[0].text;
    // Stop after the first row keeps it; other kinds list only their files.
    EXPECT_EQ(listProjects(dir_.string(), ListKind::Vorna, [] { return true; }).size(), 1u);
    const auto boh = listProjects(dir_.string() + "/", ListKind::Pelora);
    ASSERT_EQ(boh.size(), 1u);
    EXPECT_EQ(boh[0].size(), 4u);
    EXPECT_TRUE(listProjects((dir_ / "none").string(), ListKind::Vorna).empty());
}

TEST_F(ProjectList, SortingAndTheStoredSortPerKind) {
    std::vector<Row> rows = {{"b", "10"}, {"a", "9"}, {"c", "x"}, {"d", "9"}};
    sortRows(rows, 1, 1);
    EXPECT_EQ(rows, (std::vector<Row>{{"a", "9"}, {"d", "9"}, {"b", "10"}, {"c", "x"}}));
    sortRows(rows, 0, 2);
    EXPECT_EQ(rows[0][0], "d");
    sortRows(rows, 0, 0);
    EXPECT_EQ(rows[0][0], "d");
    sortRows(rows, 7, 1);  // no such column: unchanged
    EXPECT_EQ(rows[0][0], "d");
    EXPECT_EQ(nextSortType(0), 1);
    EXPECT_EQ(nextSortType(1), 2);
    EXPECT_EQ(nextSortType(2), 0);

    saveSort(ListKind::Vorna, {2, 4});
    saveSort(ListKind::Pelora, {1, 2});
    EXPECT_EQ(loadSort(ListKind::Vorna).column, 4);
    EXPECT_EQ(loadSort(ListKind::Vorna).type, 2);
    EXPECT_EQ(loadSort(ListKind::Pelora).column, 2);
    EXPECT_EQ(loadSort(ListKind::KalTools).type, 0);
}

TEST_F(ProjectList, DeleteTakesOnlyThisProjectsFiles) {
    project("A", 0, "t");
    project("A1", 0, "u");
    for (const char* f : {"A.PL6", "A.PL3", "A12.PD3", "A21.PD3", "A11.PD3", "A0R.S_X", "A.PH1", "A7.PPU",
                          "A10.PPU", "A10R.S_X", "A1.PL6", "A1.PH1", "A.ZIP", "AB.PL6", "A.FKP", "A.QPF", "A.PK0", "A.PK1", "A1.FKP"})
        touch(f);
    // "A12.PD3", "A10.PPU" and "A10R.S_X" begin with the name of project "A1":
    // they may be its files and stay.
    EXPECT_EQ(names(deleteFiles(base("A"), ListKind::Vorna, DeleteIntermediateResults, false)),
              (std::vector<std::string>{"A.FKP", "A.PL3", "A.QPF", "A0R.S_X", "A21.PD3"}));
    EXPECT_EQ(names(deleteFiles(base("A"), ListKind::Vorna, DeleteFinalResults, false)),
              (std::vector<std::string>{"A.PH1", "A.PK0", "A.PK1", "A7.PPU"}));
    const auto whole = names(deleteFiles(base("A"), ListKind::Vorna, DeleteWholeProject, true));
    EXPECT_EQ(whole, (std::vector<std::string>{"A.AUF", "A.FKP", "A.PH1", "A.PK0", "A.PK1", "A.PL3", "A.PL6", "A.PO1",
                                               "A.QPF", "A.ZIP", "A0R.S_X", "A21.PD3", "A7.PPU"}));
    touch("P.BOH");
    touch("P.PAR");
    EXPECT_EQ(names(deleteFiles(base("P"), ListKind::Pelora, DeleteWholeProject, false)),
              (std::vector<std::string>{"P.BOH", "P.PAR"}));
    EXPECT_TRUE(deleteFiles(base("A"), ListKind::KalTools, DeleteWholeProject, false).empty());
}

// The names a delete gives are spelt as on the disk: the exact spelling when
// it is there, else the first in byte order of the spellings in other letter
// case; a folder named in other letter case is given as it is spelt.
TEST_F(ProjectList, DeleteNamesTheFilesAsTheyAreSpeltOnTheDisk) {
    fs::create_directories(dir_ / "Sub");
    for (const char* f : {"A.PL3", "a.PH1", "A.PH1", "a.pt3", "A.Pt3", "A.PP3"}) std::ofstream(dir_ / "Sub" / f) << "x";
    const std::string base = (dir_ / "sub" / "a").string();
    const std::string folder = (dir_ / "Sub").string() + "/";
    EXPECT_EQ(deleteFiles(base, ListKind::Vorna, DeleteIntermediateResults, false),
              (std::vector<std::string>{folder + "A.PL3"}));
    const auto final = deleteFiles(base, ListKind::Vorna, DeleteFinalResults, false);
    EXPECT_EQ(std::set<std::string>(final.begin(), final.end()),
              (std::set<std::string>{folder + "A.Pt3", folder + "a.PH1", folder + "A.PP3"}));
    EXPECT_EQ(final.size(), 3u) << "a file given twice";
    // a name without a folder is looked for in the working folder
    const fs::path was = fs::current_path();
    fs::current_path(dir_ / "Sub");
    const auto here = deleteFiles("a", ListKind::Vorna, DeleteIntermediateResults, false);
    fs::current_path(was);
    EXPECT_EQ(here, (std::vector<std::string>{"A.PL3"}));
}

// Every file a calculation writes is known to the delete of its group: the
// moduli the nonlinear analysis keeps beside its final moduli go with the
// final results, never with the intermediate ones.
TEST_F(ProjectList, DeleteKnowsEveryFileACalculationWrites) {
    struct Case {
        const char* file;
        DeleteChoice group;
    };
    const Case cases[] = {{"A.PL3", DeleteIntermediateResults}, {"A.PW2", DeleteIntermediateResults},
                          {"A.PW1", DeleteFinalResults},        {"A.PK0", DeleteFinalResults},
                          {"A.PK1", DeleteFinalResults},        {"A.PH1", DeleteFinalResults}};
    for (const Case& c : cases) touch(c.file);
    for (DeleteChoice choice : {DeleteIntermediateResults, DeleteFinalResults, DeleteWholeProject}) {
        const auto taken = names(deleteFiles(base("A"), ListKind::Vorna, choice, false));
        for (const Case& c : cases) {
            const bool expected = choice == DeleteWholeProject || choice == c.group;
            EXPECT_EQ(std::find(taken.begin(), taken.end(), c.file) != taken.end(), expected)
                << c.file << " in choice " << choice;
        }
    }
}

// A trash that cannot take the files: nothing is deleted for good without a
// Yes; No keeps every file, Yes removes them. Files the trash took are not asked about.
TEST_F(ProjectList, WithoutATrashDeleteAsksBeforeDeletingForGood) {
    for (const char* f : {"A.PL6", "A.PL3", "A.PH1"}) touch(f);
    const std::vector<std::string> files = {base("A.PL6"), base("A.PL3"), base("A.PH1")};
    std::vector<std::string> trashed;
    auto brokenTrash = [&](const std::string& f) {
        if (f == base("A.PH1")) {  // this one the trash takes
            trashed.push_back(f);
            fs::remove(f);
            return true;
        }
        return false;
    };
    ui_.expect(plat::vbNo);
    EXPECT_EQ(deleteToTrash(files, brokenTrash), (std::vector<std::string>{base("A.PL6"), base("A.PL3")}));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("هل تريد حذفها نهائياً"), std::string::npos);
    EXPECT_NE(ui_.messages()[0].text.find(base("A.PL6")), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "A.PL6") && fs::exists(dir_ / "A.PL3")) << "No keeps them";
    ui_.clear();
    ui_.expect(plat::vbYes);
    EXPECT_TRUE(deleteToTrash(files, brokenTrash).empty());
    EXPECT_FALSE(fs::exists(dir_ / "A.PL6") || fs::exists(dir_ / "A.PL3"));
    EXPECT_EQ(trashed.size(), 1u);
}

TEST_F(ProjectList, OutputForms) {
    const std::vector<Row> rows = {{"A", "برج", "2026", "قاعدة", "غير مضغوط"}, {"", "x", "y", "z", ""}};
    const std::string t = listingText("VORNA", "/data", rows);
    const std::string indent(5, ' '), rule(61, '=');
    EXPECT_EQ(t, "\r\n\r\n\r\n\r\n\r\n" + indent + rule + "\r\n" + indent + "قائمة ملفات VORNA , /data\r\n" + indent +
                     rule + "\r\n\r\n" + indent + indent + "اسم الملف: A\r\n" + indent + indent + "العنوان: برج\r\n" +
                     indent + indent + "التاريخ: 2026\r\n" + indent + indent + "المشروع: قاعدة\r\n" + indent + rule +
                     "\r\n");
    EXPECT_EQ(t.find("مضغوط"), std::string::npos);
    EXPECT_EQ(cellText({{"ملف", "العنوان"}, {"A", "b"}}), "ملف\tالعنوان\rA\tb");
}
