// A project file its reader refuses, opened through the data editor's own
// start-up in the window that edits it and saved without an edit: the file
// stays byte for byte as it was, the window opens with nothing to save, and
// the user is told, with the file's name, why nothing was written. Under the
// shipped settings, in feet, inches and kips, and with every number format "0".
// The frame springs are a hand-made file with a negative constant.
#include <gtest/gtest.h>

#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "data_editor/tests/support/scripted_user.h"
#include "program_common/units/bas_units.h"
#include "testing/data_editor_settings.h"
#include "testing/file_bytes.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

constexpr int kCentimetreEntry = 3;  // lengths

QApplication& app() { return vorna_test::testApplication("app_refused_files_kept_test"); }

std::string bytesOf(const fs::path& p) { return vorna_test::readAll(p); }

// A file cut in the middle: its counts promise more than it holds. The slab
// file gets what a table once took: a group of thickness 0 (cut, it would be
// read as written for a smaller net), the soil file a unit weight of 1234.5.
void damage(const fs::path& p) {
    if (p.extension() == ".P21") {  // the thickness record of group 1 (record 10) made 0
        kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties(p.string(), 0);
        ASSERT_FALSE(d.groups.empty());
        std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
        const float zero = 0;
        f.seekp(9 * 128);
        f.write(reinterpret_cast<const char*>(&zero), sizeof zero);
        return;
    }
    if (p.extension() == ".BAU") {  // a unit weight beyond any soil's
        kalfiles::BoringData d = kalfiles::readBoringFile(p.string()).Data;
        d.SoilUnitWeight = 1234.5f;
        kalfiles::writeBoringFile(p.string(), d);
        return;
    }
    if (p.extension() == ".P81") {  // a negative spring constant, as a table once took it (the writer refuses it)
        std::ofstream(p, std::ios::binary | std::ios::trunc)
            << "Version 9\r\n2\r\n1\r\n500\r\n1000\r\n0\r\n2\r\n0\r\n-1000\r\n0\r\n";
        return;
    }
    const std::string b = bytesOf(p);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << b.substr(0, b.size() / 2);
}

enum class Settings { Shipped, FeetInchKip, CoarseFormats, Centimetres };
const char* settingsName(Settings s) {
    return s == Settings::Shipped       ? "shipped"
           : s == Settings::FeetInchKip ? "ftinkip"
           : s == Settings::Centimetres ? "cm"
                                        : "format0";
}
void makeSettings(Settings s) {
    using namespace vorna_test;
    if (s == Settings::Centimetres) setAllUnitsInDataEditor(kCentimetreEntry, kCentimetreEntry, 0, 0);
    if (s == Settings::FeetInchKip) setAllUnitsInDataEditor(kFootEntry, kInchEntry, kKipEntry, kKipEntry);
    if (s == Settings::CoarseFormats) {
        std::vector<std::pair<int, std::string>> all;
        for (int e = 0; e < kNumberFormatEntries; ++e) all.emplace_back(e, "0");
        ASSERT_TRUE(setNumberFormatsInDataEditor(all));
    }
}

// The file of a kind, the example that has it and the main-menu item of its window.
struct Kind {
    const char* name;
    const char* folder;
    const char* header;
    const char* file;
    const char* item;
    bool editor;  // a net editor with its own Save; else a dialog closed with OK
    bool springs = false;  // the project made one with springs, its file written by hand
    int flag = -1;         // the project made one with this option, its file empty
};

const Kind kKinds[] = {
    {"element_groups", "raft", "RAFT.PO1", "RAFT.P21", "mnuMatrial", true},
    {"slab_loads", "raft", "RAFT.PO1", "RAFT.PC1", "mnuLoads", true},
    {"piles", "piled_raft", "PILED.PO1", "PILED.PIL", "mnuPiles", true},
    {"springs", "sprung_raft", "SPRUNG.PO1", "SPRUNG.P35", "MnuSpringSupport", true},
    {"supports", "slab_floor", "FLOOR.PO1", "FLOOR.P31", "mnuBoundaryCondition", true},
    {"frame_loads", "plane_frame", "FRAME.PO1", "FRAME.PCF", "mnuLoads", true},
    {"frame_supports", "plane_frame", "FRAME.PO1", "FRAME.P61", "mnuBoundaryCondition", true},
    {"wall_supports", "wall_plate", "WALL.PO1", "WALL.P71", "mnuBoundaryCondition", true},
    {"wall_loads", "wall_plate", "WALL.PO1", "WALL.PCW", "mnuLoads", true},
    {"soil", "raft", "RAFT.PO1", "RAFT.BAU", "mnuSoil", false},
    {"frame_springs", "plane_frame", "FRAME.PO1", "FRAME.P81", "MnuSpringSupport", true, true},
    {"frame_beams", "plane_frame", "FRAME.PO1", "FRAME.GL1", "mnuBeamElement", true},
    {"boring_zones", "sprung_raft", "SPRUNG.PO1", "SPRUNG.P41", "mnuArrangementOfBoring", true},
    {"mesh_input", "raft", "RAFT.PO1", "RAFT.PL8", "mnuNet", true},
    {"wall_groups", "wall_plate", "WALL.PO1", "WALL.P21", "mnuMatrial", true},
    {"fe_net", "raft", "RAFT.PO1", "RAFT.PL6", "mnuNet", true},
    {"reinforcement", "raft", "RAFT.PO1", "RAFT.P23", "MnuRft", false},
    {"temperature", "raft", "RAFT.PO1", "RAFT.PT1", "mnuTemperatureChange", false, false,
     kalfiles::FlagTemperatureChange},
};

class RefusedFileKept : public ::testing::TestWithParam<std::tuple<Kind, Settings>>,
                        protected vorna_test::NetEditorDriving {
protected:
    const Kind& kind() const { return std::get<0>(GetParam()); }
    void SetUp() override {
        app();
        prepareStart("app_refused_kept", true);
        ASSERT_NO_FATAL_FAILURE(makeSettings(std::get<1>(GetParam())));
        user_ = std::make_unique<vorna_test::ScriptedUser>();
        user_->confirm = true;
        // the soil dialogs confirm with their Save
        user_->then("QDialog", [](QWidget* w) {
            for (const char* name : {"cmdSave", "CmdOK"})
                for (auto* b : w->findChildren<QAbstractButton*>())
                    if (b->objectName().compare(name, Qt::CaseInsensitive) == 0 && b->isEnabled()) return b->click();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        });
        startProgram();
        showWindow();
        const fs::path header = copyExample(kind().folder, kind().header);
        file_ = header.parent_path() / kind().file;
        header_ = header;
        if (kind().springs || kind().flag >= 0) {
            kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
            h.flags[kind().springs ? kalfiles::FlagSystemWithSprings : kind().flag] = 1;
            kalfiles::writeMethodHeader(header.string(), h);
            std::ofstream(file_, std::ios::binary) << "";
        }
        ASSERT_TRUE(fs::exists(file_)) << file_;
        ASSERT_NO_FATAL_FAILURE(damage(file_));
        damaged_ = bytesOf(file_);
        open(header_);
        ASSERT_FALSE(G::Proda.empty());
    }
    void TearDown() override {
        G::NetChanged = false;
        closeEditors();
        window_.reset();
        user_.reset();
        endProgram();
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
    }
    // A message the user saw that names the damaged file.
    bool toldAboutFile() const {
        for (const auto& t : user_->texts)
            if (t.find(file_.filename().string()) != std::string::npos) return true;
        return false;
    }
    std::unique_ptr<vorna_test::ScriptedUser> user_;
    fs::path header_, file_;
    std::string damaged_;
};

TEST_P(RefusedFileKept, SavedWithoutAnEditTheFileStaysAsItWas) {
    if (kind().editor) {
        NetEditorWindow* e = openEditor(kind().item);
        ASSERT_NE(e, nullptr) << kind().item << "\n" << user_->all();
        EXPECT_FALSE(G::NetChanged) << kind().file << ": a file the reader refused opens marked changed";
        ASSERT_NO_FATAL_FAILURE(click(*e, "mnuFileSave"));
        EXPECT_FALSE(G::NetChanged) << kind().file << ": the kept file leaves something to save";
    } else {
        vorna_test::clickMenuItem(*window_, kind().item);
        settle();
    }
    EXPECT_TRUE(bytesOf(file_) == damaged_) << kind().file << " written over by a save without an edit\n"
                                            << user_->all();
    EXPECT_TRUE(toldAboutFile()) << kind().file << ": nothing said\n" << user_->all();
    closeEditors();
    EXPECT_TRUE(bytesOf(file_) == damaged_) << kind().file << " written over on closing\n" << user_->all();
}

// Edited after it was refused (File New of the kind, a real edit of every
// kind) and saved: the user is asked, naming the file and what the save
// writes; No keeps the file byte for byte, Yes writes a file the editor then
// opens without a word.
TEST_P(RefusedFileKept, EditedAndSavedTheUserIsAskedFirst) {
    const std::string name = kind().name;
    if (!kind().editor || name == "fe_net" || name == "mesh_input") GTEST_SKIP() << "edited in another test";
    NetEditorWindow* e = openEditor(kind().item);
    ASSERT_NE(e, nullptr) << kind().item << "\n" << user_->all();
    ASSERT_NO_FATAL_FAILURE(click(*e, "mnuFileNew"));
    ASSERT_TRUE(G::NetChanged) << user_->all();
    int asked = 0;
    const std::string question = "هل تريد الكتابة فوق هذا الملف";
    auto answer = [&](QMessageBox::StandardButton button) {
        user_->script.push_front({[question](QWidget* w) {
                                      auto* b = qobject_cast<QMessageBox*>(w);
                                      return b && vorna_test::plain(b->text()).find(question) != std::string::npos;
                                  },
                                  [button, &asked](QWidget* w) {
                                      ++asked;
                                      qobject_cast<QMessageBox*>(w)->button(button)->click();
                                  }});
    };
    answer(QMessageBox::No);
    user_->texts.clear();
    ASSERT_NO_FATAL_FAILURE(click(*e, "mnuFileSave"));
    EXPECT_EQ(asked, 1) << user_->all();
    bool named = false;
    for (const auto& t : user_->texts)
        named |= t.find(question) != std::string::npos && t.find(file_.filename().string()) != std::string::npos &&
                 t.find("سيكتب الحفظ بدلا مما يحتويه الملف") != std::string::npos;
    EXPECT_TRUE(named) << user_->all();
    EXPECT_TRUE(bytesOf(file_) == damaged_) << kind().file << ": No wrote over the file";
    EXPECT_TRUE(G::NetChanged);
    answer(QMessageBox::Yes);
    ASSERT_NO_FATAL_FAILURE(click(*e, "mnuFileSave"));
    EXPECT_EQ(asked, 2) << user_->all();
    EXPECT_FALSE(G::NetChanged) << kind().file << "\n" << user_->all();
    EXPECT_FALSE(bytesOf(file_) == damaged_) << kind().file << ": Yes wrote nothing";
    closeEditors();
    // opened again: the file written is read without a word about it
    user_->texts.clear();
    e = openEditor(kind().item);
    ASSERT_NE(e, nullptr) << user_->all();
    EXPECT_FALSE(toldAboutFile()) << kind().file << "\n" << user_->all();
    EXPECT_FALSE(G::NetChanged);
    closeEditors();
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedFileKept,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(Settings::Shipped, Settings::Centimetres,
                                                              Settings::FeetInchKip, Settings::CoarseFormats)),
                         [](const ::testing::TestParamInfo<std::tuple<Kind, Settings>>& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + settingsName(std::get<1>(i.param));
                         });

}  // namespace

namespace {

// The data editor started with the settings on a copy of the raft example,
// its slab file at hand; ended as a user ends it.
class OnTheRaft : protected vorna_test::NetEditorDriving {
protected:
    void startOnTheRaft(const char* folder, Settings settings) {
        app();
        prepareStart(folder, true);
        ASSERT_NO_FATAL_FAILURE(makeSettings(settings));
        user_ = std::make_unique<vorna_test::ScriptedUser>();
        startProgram();
        showWindow();
        header_ = copyExample("raft", "RAFT.PO1");
        p21_ = header_.parent_path() / "RAFT.P21";
    }
    void endOnTheRaft() {
        G::NetChanged = false;
        closeEditors();
        window_.reset();
        user_.reset();
        endProgram();
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
    }
    std::unique_ptr<vorna_test::ScriptedUser> user_;
    fs::path header_, p21_;
};

// The slab file of a smaller net (the net grew and the offered correction
// was declined): the element-group editor keeps unit weight, groups and
// foundation depth, gives the new elements group 1 and says so; its Save
// writes a file the strict reader takes for the whole net.
class GrownNet : public ::testing::TestWithParam<Settings>, protected OnTheRaft {
protected:
    void SetUp() override { startOnTheRaft("app_grown_net", GetParam()); }
    void TearDown() override { endOnTheRaft(); }
};

TEST_P(GrownNet, ElementGroupsKeepWhatTheFileHolds) {
    open(header_);
    const int32_t ne = G::NE;
    ASSERT_GT(ne, 4);
    kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties(p21_.string(), ne);
    d.SlabUnitWeight = 23.5f;
    d.depth = 1.75f;
    d.elementGroup.resize(ne - 4);
    fs::remove(p21_);
    kalfiles::writeSlabProperties(p21_.string(), d);
    EXPECT_ANY_THROW(kalfiles::readSlabProperties(p21_.string(), ne));  // as the solver reads it
    closeEditors();
    open(header_);

    user_->texts.clear();
    NetEditorWindow* e = openEditor("mnuMatrial");
    ASSERT_NE(e, nullptr) << user_->all();
    bool told = false;
    for (const auto& t : user_->texts)
        told |= t.find("RAFT.P21") != std::string::npos && t.find(std::to_string(ne - 3)) != std::string::npos;
    EXPECT_TRUE(told) << user_->all();
    EXPECT_EQ(G::SlabUnitWeight, 23.5f);
    EXPECT_EQ(G::NElementGroup, static_cast<int32_t>(d.groups.size()));
    EXPECT_EQ(G::GroupThickness[1], d.groups[0].thickness);
    ASSERT_NO_FATAL_FAILURE(click(*e, "mnuFileSave"));
    closeEditors();

    const kalfiles::SlabPropertiesData back = kalfiles::readSlabProperties(p21_.string(), ne);
    EXPECT_EQ(back.SlabUnitWeight, 23.5f);
    EXPECT_EQ(back.depth, 1.75f);
    EXPECT_EQ(back.groups, d.groups);
    for (int32_t i = 0; i < ne - 4; ++i) EXPECT_EQ(back.elementGroup[i], d.elementGroup[i]) << i;
    for (int32_t i = ne - 4; i < ne; ++i) EXPECT_EQ(back.elementGroup[i], 1) << i;
}

INSTANTIATE_TEST_SUITE_P(Settings, GrownNet,
                         ::testing::Values(Settings::Shipped, Settings::FeetInchKip, Settings::CoarseFormats),
                         [](const ::testing::TestParamInfo<Settings>& i) { return settingsName(i.param); });

}  // namespace

namespace {

// A slab file whose elements name a group the file does not define (beyond
// the count, or negative), saved from the element-group editor: nothing is
// written and the user is told the file, the element and its group. Group 0
// is let through and the file is written.
struct GroupCase {
    const char* name;
    int16_t group;  // of the third element
    bool refused;
};
const GroupCase kGroupCases[] = {{"beyond", 0, true}, {"negative", -1, true}, {"zero", 0, false}};

class ElementGroupCheck : public ::testing::TestWithParam<std::tuple<GroupCase, Settings>>, protected OnTheRaft {
protected:
    void SetUp() override { startOnTheRaft("app_group_check", std::get<1>(GetParam())); }
    void TearDown() override { endOnTheRaft(); }
};

TEST_P(ElementGroupCheck, SaveRefusesGroupsTheFileDoesNotDefine) {
    const GroupCase& c = std::get<0>(GetParam());
    open(header_);
    const int32_t ne = G::NE;
    ASSERT_GE(ne, 3);
    kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties(p21_.string(), ne);
    const int16_t groups = static_cast<int16_t>(d.groups.size());
    const int16_t group = std::string(c.name) == "beyond" ? static_cast<int16_t>(groups + 2) : c.group;
    d.elementGroup[2] = group;
    kalfiles::writeSlabProperties(p21_.string(), d);
    const std::string before = bytesOf(p21_);
    closeEditors();
    open(header_);

    NetEditorWindow* e = openEditor("mnuMatrial");
    ASSERT_NE(e, nullptr) << user_->all();
    user_->texts.clear();
    user_->seen.clear();
    ASSERT_NO_FATAL_FAILURE(click(*e, "mnuFileSave"));
    const std::string check = "العناصر تحتوي على نماذج غير صحيحة. هل تريد بالتأكيد تغيير نماذج العناصر؟";
    std::string told;
    for (const auto& t : user_->texts)
        if (t.find(check) != std::string::npos) told = t;
    if (!c.refused) {
        EXPECT_TRUE(told.empty()) << told;
        EXPECT_EQ(kalfiles::readSlabProperties(p21_.string(), ne).elementGroup[2], 0);
        return;
    }
    EXPECT_TRUE(bytesOf(p21_) == before) << "written despite the check\n" << user_->all();
    ASSERT_FALSE(told.empty()) << user_->all();
    EXPECT_NE(told.find("RAFT.P21"), std::string::npos) << told;
    EXPECT_NE(told.find("العنصر 3: النموذج " + std::to_string(group) + "، وعدد النماذج " + std::to_string(groups)),
              std::string::npos)
        << told;
    EXPECT_NE(user_->all().find("'تعريف نماذج العناصر'"), std::string::npos) << user_->all();
}

INSTANTIATE_TEST_SUITE_P(Cases, ElementGroupCheck,
                         ::testing::Combine(::testing::ValuesIn(kGroupCases),
                                            ::testing::Values(Settings::Shipped, Settings::Centimetres,
                                                              Settings::FeetInchKip, Settings::CoarseFormats)),
                         [](const ::testing::TestParamInfo<std::tuple<GroupCase, Settings>>& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + settingsName(std::get<1>(i.param));
                         });

}  // namespace
