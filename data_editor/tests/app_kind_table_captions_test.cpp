// The table entries of the net editor carry the captions of the data kind
// opened, through the program's own start-up on the examples: the column
// types, the six load tables under the captions of the add-load entries, the
// tables of supports, springs, settlements, piles, beams, boring zones, frame
// and wall-plate data; the net keeps its boundary tables.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "platform/ui/kaltbar.h"
#include "testing/data_editor_settings.h"

namespace {

QApplication& app() { return vorna_test::testApplication("app_kind_table_captions_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;

class KindTableCaptions : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        // The QApplication has to exist before startShown brings up any window, since Qt cannot
        // create widgets without one.
        app();
        startShown("app_kind_table_captions", user_);
    }
    void TearDown() override { endShown(user_); }
    std::unique_ptr<User> user_;
};

struct KindCase {
    const char *folder, *header, *item;
    // The position in the list is the menu index, and the length sets how many entries must be
    // visible, so a table left out here makes the test expect its entry to be hidden.
    std::vector<std::string> tables;  // captions of Mnutable(0), (1), ... that are shown
    // Left empty by the cases that have no add-load captions to compare; their second loop then
    // runs zero times.
    std::vector<std::string> withFormula;  // MnuLoadWithFormula(0), (1), ...
};

TEST_F(KindTableCaptions, TableEntriesNameTheTablesOfTheKindOpened) {
    const std::vector<std::string> loads = {"&أحمال مركزة...",          "عزوم M&x...", "عزوم M&y...",
                                            "أحمال &خطية...",           "&عزوم خطية...",
                                            "أحمال &موزعة (مضلع) ...", "أحمال موزعة (م&ستطيل) ..."};
    // The column table comes first and the seven load captions follow, so loads[i] is expected at
    // Mnutable(i + 1) and the raft's loads fill all eight entries, 0 to 7.
    std::vector<std::string> loadTables = {"&نماذج الأعمدة..."};
    loadTables.insert(loadTables.end(), loads.begin(), loads.end());
    // The & belongs to the expected text, so an access key moved to another letter fails the
    // comparison as well as a changed word.
    const std::vector<KindCase> cases = {
        {"raft", "RAFT.PO1", "mnuNet",
         {"&اركان البلاطة...", "اركان ال&فتحات...", "نقط مرجعية...", "خطوط مرجعية...", "&إحداثيات العقد...",
          "&العقد الواصلة..."}},
        {"raft", "RAFT.PO1", "mnuBoundaryCondition", {"&نماذج الأعمدة...", "&قيود العقد..."}},
        {"raft", "RAFT.PO1", "mnuMatrial", {"&نماذج العناصر...", "&مناطق النماذج..."}},
        {"raft", "RAFT.PO1", "mnuLoads", loadTables, loads},
        {"raft", "RAFT.PO1", "mnuAdditionalSettlement", {"&هبوط إضافي..."}},
        {"sprung_raft", "SPRUNG.PO1", "MnuSpringSupport", {"&نماذج الأعمدة...", "ركائ&ز يايات..."}},
        {"piled_raft", "PILED.PO1", "mnuPiles",
         {"&نماذج الخوازيق...", "&مواقع الخوازيق ونماذجها...", "مادة &الخازوق..."}},
        {"layered_raft", "LAYERED.PO1", "mnuArrangementOfBoring",
         {"&منطقة النوع I...", "من&طقة النوع II...", "منطقة النو&ع III..."}},
        {"plane_frame", "FRAME.PO1", "mnuBeamElement", {"&نماذج الكمرات...", "ال&كمرات..."}},
        {"plane_frame", "FRAME.PO1", "mnuBoundaryCondition", {"&قيود العقد...", "&المفصلات..."}},
        {"plane_frame", "FRAME.PO1", "MnuSpringSupport", {"ركائ&ز يايات..."}},
        {"plane_frame", "FRAME.PO1", "mnuLoads", {"&أحمال عقدية...", "&حمل العناصر..."}},
        {"wall_plate", "WALL.PO1", "mnuBoundaryCondition", {"&قيود العقد..."}},
        {"wall_plate", "WALL.PO1", "mnuLoads", {"&أحمال عقدية..."}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.item);
        // The raft example is opened for five kinds; adding the item to the name, as in
        // "raft_mnuNet", gives each case its own copy.
        open(copyExample(c.folder, c.header, std::string(c.folder) + "_" + c.item));
        NetEditorWindow* e = openEditor(c.item);
        ASSERT_NE(e, nullptr);
        // Entries beyond the list are checked too: they must exist but be hidden. For
        // mnuAdditionalSettlement, with one table, Mnutable(0) is visible and 1 to 7 are not.
        for (int i = 0; i < 8; ++i) {
            const std::string key = "Mnutable(" + std::to_string(i) + ")";
            KalTBar::MenuItem* it = e->item(key);
            ASSERT_NE(it, nullptr) << key;
            const bool shown = i < static_cast<int>(c.tables.size());
            EXPECT_EQ(it->Visible(), shown) << key;
            // The guard also keeps the index inside c.tables, which is often shorter than eight.
            if (shown) EXPECT_EQ(plain(it->Caption()), c.tables[i]) << key;
        }
        // Only captions are compared here, not visibility.
        for (size_t i = 0; i < c.withFormula.size(); ++i) {
            const std::string key = "MnuLoadWithFormula(" + std::to_string(i) + ")";
            KalTBar::MenuItem* it = e->item(key);
            ASSERT_NE(it, nullptr) << key;
            EXPECT_EQ(plain(it->Caption()), c.withFormula[i]) << key;
        }
        // The next case opens another project in the same window, so the editors and then the
        // project are closed first; e must not be used after this.
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace
