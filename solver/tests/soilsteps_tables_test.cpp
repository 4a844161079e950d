// The tables of the subgrade-moduli step in the common table dialog: values
// left alone come back unrounded, typed ones are taken, cancel writes nothing.
#include <gtest/gtest.h>

#include "solver/loadvector/register_steps.h"
#include "solver/soilsteps/register_steps.h"
#include "solver/soilsteps/subgrade_table.h"
#include "solver/tests/fixtures/soil_project.h"

#ifdef VORNA_HAVE_SOILSTEPS_GUI
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/dialogs/frm_grid_input.h"
#include "solver/soilsteps_gui/moduli_tables.h"
#endif

namespace {

using namespace soiltest;

#ifdef VORNA_HAVE_SOILSTEPS_GUI
// Built on the first call and reused, since a process may hold only one QApplication. argc and
// argv are static because Qt keeps referring to them for as long as the application lives.
QApplication& app() {
    static int argc = 1;
    static char name[] = "soilsteps_tables_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Runs one action on each table dialog as it is shown.
void onEachDialog(std::shared_ptr<std::vector<std::function<void(FrmGridInput*)>>> actions, size_t i = 0) {
    // The modal dialog blocks its caller, so the action must already be queued before run()
    // starts; the zero timer fires once an event loop is turning. Capturing the shared pointer by
    // value keeps the list alive between callbacks.
    QTimer::singleShot(0, [actions, i] {
        auto* d = qobject_cast<FrmGridInput*>(QApplication::activeModalWidget());
        if (!d) {
            // No table is up yet: poll again with the same index, so that no action is used up.
            if (i < actions->size()) onEachDialog(actions, i);
            return;
        }
        (*actions)[i](d);
        // With two actions, index 0 queues index 1, and index 1 queues nothing, which ends the
        // polling.
        if (i + 1 < actions->size()) onEachDialog(actions, i + 1);
    });
}

// The first character goes to the grid and the rest to txtInput: "777.5" is sent as "7", then
// "77.5", then Return. The text must not be empty, because at(0) is read.
void typeInto(FrmGridInput* d, int r, int c, const QString& text) {
    FlexGrid(d->GrdInput).setCurrent(r, c);
    QTest::keyClick(d->GrdInput, text.at(0).toLatin1());
    QTest::keyClicks(d->txtInput, text.mid(1));
    QTest::keyClick(d->txtInput, Qt::Key_Return);
}
#endif

class ModuliTables : public SoilProject {
protected:
    void SetUp() override {
        SoilProject::SetUp();
#ifndef VORNA_HAVE_SOILSTEPS_GUI
        GTEST_SKIP() << "the table window is not built";
#else
        app();
        soilsteps_gui::installModuliTables();
        Slab s;
        s.header.MethodNo = 3;
        s.loads.DistLoads = {{10, 0, 0, 2, 2}};
        kalfiles::Boring b;
        b.BoringX = 1;
        b.BoringY = 1;
        s.boring.Borings = {b};
        s.boring.BoringKs = {12345.678f};
        openSingle(s);
        registerLoadvectorSteps(registry_);
        registerSoilstepsSteps(registry_);
        // Step 4 needs the files of step 0. A failure here is fatal, so the test body does not
        // run.
        ASSERT_EQ(run(registry_, 0), 4);
#endif
    }
    void TearDown() override {
        // The editor outlives the fixture, so it is reset here to keep it from reaching later
        // tests.
        soilsteps::setModuliTableEditor({});
        SoilProject::TearDown();
    }
    StepRegistry registry_;
};

#ifdef VORNA_HAVE_SOILSTEPS_GUI
TEST_F(ModuliTables, UnchangedValuesStayTypedOnesAreTaken) {
    QString shown;
    auto actions = std::make_shared<std::vector<std::function<void(FrmGridInput*)>>>();
    // The first table holds the moduli of the borings, the second those of the nodes.
    actions->push_back([&](FrmGridInput* d) {
        shown = FlexGrid(d->GrdInput).text(1, 1);
        d->cmdOK->click();
    });
    actions->push_back([&](FrmGridInput* d) {
        typeInto(d, 3, 1, "777.5");
        d->cmdOK->click();
    });
    onEachDialog(actions);
    EXPECT_EQ(run(registry_, 4), 4);
    EXPECT_EQ(shown, "12345.7");
    const std::vector<double> pw1 = numbers(path("PLATE", ".PW1"));
    ASSERT_EQ(pw1.size(), 9u);
    // Row 3 of the table is node 3, at index 2 of the values read from the file.
    EXPECT_FLOAT_EQ(pw1[2], 777.5f);
    EXPECT_FLOAT_EQ(pw1[0], 12345.678f) << "not rounded to the display format";
    EXPECT_FLOAT_EQ(numbers(path("PLATE", ".PW2")).at(0), 12345.678f);
}

TEST_F(ModuliTables, CancelWritesNothing) {
    auto actions = std::make_shared<std::vector<std::function<void(FrmGridInput*)>>>();
    // One action is enough, as rejecting the first table ends the step before the second is shown.
    actions->push_back([](FrmGridInput* d) { d->reject(); });
    onEachDialog(actions);
    EXPECT_EQ(run(registry_, 4), 3);
    EXPECT_FALSE(fs::exists(path("PLATE", ".PW1")));
    EXPECT_FALSE(fs::exists(path("PLATE", ".PW2")));
}
#endif

}  // namespace
