// The data dialogs driven by code: typed boxes saved through the windows,
// Cancel writing nothing, a refused box keeping the dialog open with the box
// focused, the opening editor refusing an opening across the boundary, the
// reinforcement grades following the code; screenshots when
// VORNA_SCREENSHOT_DIR is set.
#include <QGroupBox>
#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QScrollBar>
#include <QTimer>

#include "data_editor/dialogs/gui/data_dialog_forms.h"
#include "data_editor/tests/dialogs_fixture.h"

using namespace dedialogs;
using dialogtest::DialogTest;
using dialogtest::slurp;
namespace fs = std::filesystem;

namespace {

// Does nothing unless the environment variable is set. Otherwise the widget stays shown after the
// grab, and events are processed first so that layout and painting are done before the picture is
// taken.
void shot(QWidget& w, const char* name) {
    const char* dir = std::getenv("VORNA_SCREENSHOT_DIR");
    if (!dir) return;
    w.show();
    w.adjustSize();
    QApplication::processEvents();
    w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// Finds the button by object name. A failed ASSERT leaves only this helper, so the calling test
// runs on with the failure recorded. QPushButton::click() does nothing on a disabled button, so a
// click here can't force a blocked command.
void click(QWidget& d, const char* name) {
    auto* b = d.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

void type(QWidget& d, const char* name, const char* text) {
    auto* e = d.findChild<QLineEdit*>(name);
    ASSERT_NE(e, nullptr) << name;
    e->setText(QString::fromUtf8(text));
    // setText() emits textChanged but not textEdited, which Qt keeps for user input. It is emitted
    // by hand so that handlers of real typing run too.
    emit e->textEdited(e->text());
}

class GuiForms : public DialogTest {
protected:
    // Qt widgets need a QApplication, and only one may exist per process, so it is created on
    // first use and kept for the suites that follow. QApplication holds on to argc and argv, hence
    // the static storage.
    static void SetUpTestSuite() {
        if (!qApp) {
            static int argc = 1;
            static char name[] = "dialogs_gui_forms_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }
    void SetUp() override {
        DialogTest::SetUp();
        // Replaces the file chooser with a fixed reply, so no native dialog opens. The extension
        // arrives without its dot: chosen_ "COPY" with "BAU" gives "COPY.BAU". An empty chosen_
        // returns an empty path, as if nothing had been picked.
        fileChooser() = [this](QWidget*, bool, const std::string& ext, const std::string&) { return chosen_.empty() ? "" : chosen_ + "." + ext; };
    }
    // Runs `body` once the modal dialog is shown.
    static void whenShown(std::function<void(QDialog&)> body) {
        // The zero timer fires only once an event loop runs, which is the modal dialog's own loop.
        // whenShown must therefore be called before the dialog is opened, and body must end by
        // closing it or the opening call never returns. body is captured by value because
        // whenShown has returned by the time it runs.
        QTimer::singleShot(0, [body] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            body(*d);
        });
    }
    // Full path without extension that the replaced file chooser answers with.
    std::string chosen_;
};

}  // namespace

TEST_F(GuiForms, SoilCommandOpensTheHalfSpaceDialogAndSaves) {
    GLOBAL::MethodNo = 2;
    whenShown([](QDialog& d) {
        type(d, "txtFhi", "32.5");
        type(d, "txtGw", "2.345");
        d.findChild<QRadioButton*>("OptFactors_2")->click();
        click(d, "cmdSave");
    });
    // Blocks until the scheduled body has clicked cmdSave. True means the data was saved, which
    // the reads below depend on.
    ASSERT_TRUE(showDataDialog("soil", nullptr));
    const kalfiles::BoringData r = kalfiles::readBoringFile(path(".BAU")).Data;
    EXPECT_FLOAT_EQ(r.SoilFriction, 32.5f);
    EXPECT_EQ(r.GroundwaterDepth, 2.345f);  // as typed
    // The option buttons count from 0 and the stored code from 1, so OptFactors_2 is saved as 3.
    EXPECT_EQ(r.BearingFactorsCode, 3);
    EXPECT_TRUE(menuChecked(kSoilMenu));
    // Cancel after edits leaves the file as it was.
    const std::string before = slurp(path(".BAU"));
    whenShown([](QDialog& d) {
        type(d, "txtFhi", "10");
        click(d, "CmdCancel");
    });
    // False reports the cancelled dialog. The bytes are compared rather than the parsed data, so
    // even a rewrite with different formatting would show up.
    EXPECT_FALSE(showDataDialog("halfspace", nullptr));
    EXPECT_EQ(slurp(path(".BAU")), before);
}

// A Poisson's ratio of 0.7 is refused on saving. The dialog must stay visible, turn to the page
// holding the box and select its whole text, so that the next typing replaces it, and no file may
// be written.
TEST_F(GuiForms, RefusedBoxKeepsTheDialogOpenOnIt) {
    HalfSpaceSoilForm f;
    f.show();
    type(f, "txtNue", "0.7");
    click(f, "cmdSave");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(lastTitle(), "نسبة بواسون للتربة");
    EXPECT_EQ(f.tabs->currentIndex(), 0);
    EXPECT_EQ(f.edit("txtNue")->selectedText(), "0.7");
    EXPECT_FALSE(fs::exists(path(".BAU")));
    // The Cc entry relabels the boxes.
    f.definition->setCurrentIndex(2);
    // setCurrentIndex() doesn't emit activated, which Qt sends only for a user's choice, so the
    // signal that drives the relabelling is sent by hand.
    emit f.definition->activated(2);
    EXPECT_EQ(f.model.lblNue, "eo");
    shot(f, "halfspace_soil");
}

// The table starts with one boring, which can't be deleted. The cells filled below are columns 0,
// 1 and 3: name, x and Ks. Save As writes to the chosen file only, so the project's own .BAU must
// not appear.
TEST_F(GuiForms, BoringTableAndSaveAs) {
    WinklerSoilForm f;
    ASSERT_EQ(f.grid->rowCount(), 1);
    EXPECT_FALSE(f.button("cmdDelete")->isEnabled());
    click(f, "cmdInsert");
    ASSERT_EQ(f.grid->rowCount(), 2);
    f.grid->item(0, 0)->setText("B1");
    f.grid->item(0, 1)->setText("3");
    f.grid->item(0, 3)->setText("25000");
    chosen_ = dir_ + "COPY";
    click(f, "cmdSaveAs");
    const kalfiles::BoringData r = kalfiles::readBoringFile(dir_ + "COPY.BAU").Data;
    ASSERT_EQ(r.Borings.size(), 2u);
    EXPECT_EQ(r.Borings[0].BoringName, "B1");
    EXPECT_FLOAT_EQ(r.Borings[0].BoringX, 3);
    EXPECT_FLOAT_EQ(r.BoringKs[0], 25000);
    EXPECT_FALSE(fs::exists(path(".BAU")));
    shot(f, "boring_table");
}

// The pop-up of the polygon picture: in boundary mode without the opening
// items and their separator; an empty opening editor leaves the picture inert.
TEST_F(GuiForms, OpeningPopUpItemsByMode) {
    for (bool boundary : {true, false}) {
        SCOPED_TRACE(boundary);
        OpeningForm f(boundary);
        ASSERT_NE(f.popupMenu, nullptr);
        EXPECT_EQ(f.popupMenu->objectName(), "mnuPopUpMenu");
        // QAction::isVisible() is the action's own flag, so it can be read without popping up the
        // menu. EXPECT is used because ASSERT can't return from a lambda with a result; the null
        // check then covers a missing action.
        auto visible = [&f](const char* name) {
            QAction* a = f.popupMenu->findChild<QAction*>(name);
            EXPECT_NE(a, nullptr) << name;
            return a && a->isVisible();
        };
        for (const char* n : {"MnuCopySegment", "MnuInsertSegment", "MnuDeletSegment", "MnuDash", "MnuArcData",
                              "MnuReverseRadiusPosition", "MnuReverseRotationDirection"})
            EXPECT_TRUE(visible(n)) << n;
        for (const char* n : {"MnuDash1", "MnuCopyOpening", "MnuInsertOpening", "MnuDeleteOpening"})
            EXPECT_EQ(visible(n), !boundary) << n;
        // no opening stored: only the boundary editor holds a polygon to pick in
        EXPECT_EQ(f.preview->isEnabled(), boundary);
    }
}

TEST_F(GuiForms, OpeningEditorRefusesAnOpeningAcrossTheBoundary) {
    auto seg = [](float x1, float y1, float x2, float y2) {
        kalfiles::MeshSegment s;
        s.Pt1 = {x1, y1};
        s.Pt2 = {x2, y2};
        return s;
    };
    // The slab is a closed 10 by 8 rectangle, each segment starting where the previous one ends.
    GLOBAL::MeshInput.border = {seg(0, 0, 10, 0), seg(10, 0, 10, 8), seg(10, 8, 0, 8), seg(0, 8, 0, 0)};
    OpeningForm f(false);
    f.show();
    EXPECT_FALSE(f.edit("txtX1")->isEnabled());
    click(f, "cmdInsertOpening");
    // The first segment runs from (8, 2) to (12, 2) and so passes the slab edge at x = 10. The
    // radius of 3 entered later fits this chord of length 4, since it is more than half of it, so
    // the refusal comes from the position and not from the arc.
    type(f, "txtX1", "8");
    type(f, "txty1", "2");
    type(f, "txtx2", "12");
    type(f, "txty2", "2");
    f.segmentBar->setValue(2);
    type(f, "txtx2", "9");
    type(f, "txty2", "5");
    f.segmentBar->setValue(1);
    f.arcData->click();  // the first segment an arc
    type(f, "Txtr", "3");
    click(f, "CmdOK");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(lastMessage(), "الفتحة رقم 1 تتقاطع مع أركان البلاطة أو تقع خارجها.");
    // The editor works on its own copy until OK succeeds: a refused opening must not reach the
    // shared mesh input.
    EXPECT_TRUE(GLOBAL::MeshInput.openings.empty());
    // The segment bar still stands on 1, so this moves the end of the first segment to x = 9.5,
    // inside the slab. The chord is now 1.5 long and the arc rises 3 - sqrt(9 - 0.75 * 0.75),
    // about 0.095, above y = 2.
    type(f, "txtx2", "9.5");
    // The short arc about the centre right of the chord bulges up to y = 2.1.
    shot(f, "opening_editor");
    click(f, "CmdOK");
    EXPECT_EQ(f.result(), QDialog::Accepted) << lastMessage();
    ASSERT_EQ(GLOBAL::MeshInput.openings.size(), 1u);
    EXPECT_TRUE(GLOBAL::MeshInput.openings[0][0].ArcType);
}

TEST_F(GuiForms, ReinforcementGradesFollowTheCode) {
    // Must be set before the form is built, as its texts are checked in this unit. The fixture
    // restores the default units for the next test.
    unitSettings().Unit_Force2Factor = 1;  // strengths in MN/m2
    ReinforcementForm f;
    EXPECT_EQ(f.code->currentIndex(), 0);
    EXPECT_TRUE(f.concrete[7]->isChecked());
    EXPECT_EQ(f.concrete[4]->text(), "C 25/30");
    f.concrete[4]->click();
    // The chosen grade is kept by its position in the list: button 4 reads "C 25/30" under code 0
    // and "C 25" under code 2, and stays checked through the change.
    f.code->setCurrentIndex(2);
    emit f.code->activated(2);  // ACI
    EXPECT_TRUE(f.concrete[4]->isChecked());
    EXPECT_EQ(f.concrete[4]->text(), "C 25");
    EXPECT_FALSE(f.concrete[8]->isVisible() && f.isVisible());
    EXPECT_EQ(f.edit("txtFck")->text(), "25.0");
    shot(f, "reinforcement");
    type(f, "Txtd1x", "60");
    click(f, "cmdSave");
    // The value 60 is refused, so no file exists yet; the same form then saves with 4, showing
    // that a refusal doesn't block a later attempt.
    EXPECT_FALSE(fs::exists(path(".P23")));
    type(f, "Txtd1x", "4");
    click(f, "cmdSave");
    const kalfiles::ReinforcementData r = kalfiles::readReinforcementData(path(".P23"));
    EXPECT_EQ(r.DesignCode, "ACI");
    EXPECT_FLOAT_EQ(r.Fck, 25);
    EXPECT_FLOAT_EQ(r.D1x, 4);
}

TEST_F(GuiForms, LoadPolygonEditorKeepsTheStoredDigits) {
    std::vector<kalfiles::LoadPolygon> polys(1);
    // All three values are 5, so the load counts as constant at first. Changing the first to 8
    // gives 8, 5, 5 and the check mark must go. The x of 2.345678 has more digits than a rounded
    // display would keep; it isn't edited, so it must come back unrounded.
    polys[0].Points = {{0, 0, 5}, {2.345678f, 0, 5}, {1, 1.5f, 5}};
    LoadPolygonForm f(polys, 0, false);
    f.show();
    EXPECT_TRUE(f.constantLoad->isChecked());
    type(f, "Txtp1", "8");
    f.segmentBar->setValue(2);
    EXPECT_FALSE(f.constantLoad->isChecked());
    shot(f, "load_polygons");
    click(f, "CmdOK");
    ASSERT_EQ(f.result(), QDialog::Accepted);
    // The accepted polygons are read from the form's written member, not from the vector passed
    // in.
    EXPECT_FLOAT_EQ(f.written.front().Points[1].X, 2.345678f);
    EXPECT_FLOAT_EQ(f.written.front().Points[0].Value, 8);
}

TEST_F(GuiForms, OtherDialogsOpenAndSave) {
    struct Case {
        const char* key;
        const char* ext;
    };
    GLOBAL::ProgrDir = dir_;
    // The project gets its soil file and soil menu mark first, so that the dialogs below open as
    // they would after soil entry.
    kalfiles::writeBoringFile(path(".BAU"), defaultSoilData());
    GLOBAL::CheckMenu(kSoilMenu);
    for (const Case& c : {Case{"groundwater", ".BAU"}, Case{"soilnet", ".DSS"}, Case{"limitdepth", ".LDH"},
                          Case{"temperature", ".PT1"}, Case{"description", ".AUF"}, Case{"rftparameters", "RFT"}}) {
        whenShown([](QDialog& d) { click(d, "cmdSave"); });
        EXPECT_TRUE(showDataDialog(c.key, nullptr)) << c.key << " " << lastMessage();
        // "RFT" has no dot because it is a file name of its own in the program folder, not an
        // extension of project P; path() would turn it into "PRFT".
        const std::string file = std::string(c.ext) == "RFT" ? dir_ + "RFT" : path(c.ext);
        EXPECT_TRUE(fs::exists(file)) << c.key;
    }
    NeighbourForm n;
    chosen_ = dir_ + "NEXT";
    // The chooser's full path is reduced to the bare project name in the grid. The saved file
    // holds the number of neighbours and then one name per line, with CRLF endings.
    click(n, "cmdInsert");
    EXPECT_EQ(n.grid->rowCount(), 1);
    EXPECT_EQ(n.grid->item(0, 0)->text(), "NEXT");
    click(n, "cmdSave");
    EXPECT_EQ(slurp(path(".PP1")), "1\r\nNEXT\r\n");
    if (std::getenv("VORNA_SCREENSHOT_DIR")) {
        LimitDepthForm l;
        shot(l, "limit_depth");
        DesignParametersForm p;
        shot(p, "design_parameters");
        TemperatureForm t;
        shot(t, "temperature");
        SoilNetForm s;
        shot(s, "soil_net");
        shot(n, "neighbours");
        DescriptionForm d;
        shot(d, "description");
    }
}

// Every frame of the design parameters: per code its safety factors, its
// factors and the limits of the compression zone's depth, each with its boxes;
// the minimum reinforcement in one frame for tension and one for compression.
TEST_F(GuiForms, DesignParameterFramesHoldTheirBoxes) {
    DesignParametersForm p;
    struct Frame {
        const char* name;
        const char* caption;
        std::vector<const char*> boxes;
    };
    // The digit at the end of a frame's name is the index of the design code: 0 EC2, 1 DIN 1045, 2
    // ACI, 3 ECP. The two minimum reinforcement frames serve all codes and carry no digit.
    const Frame frames[] = {
        {"fraSafetyfactors0", "معاملات الأمان الجزئية:", {"txtGammaEC2", "txtGamma_sEC2", "txtGamma_cEC2"}},
        {"fraFactors0", "معاملات:", {"txtAlfaEC2", "txtAlfaREC2"}},
        {"fraXi0", "حدود عمق منطقة الضغط:", {"txtXi"}},
        {"fraSafetyfactors1", "معامل الأمان:", {"txtGamma_DIN1045"}},
        {"fraFactors1", "معاملات:", {"txtAlfa_DIN1045"}},
        {"fraXi1", "حدود عمق منطقة الضغط:", {"txtChi"}},
        {"fraSafetyfactors2", "معاملات الأمان الجزئية:", {"txtGammaACI", "txtPhi"}},
        {"fraFactors2", "معاملات:", {"txtAlfaACI", "txtBeta1ACI"}},
        {"fraXi2", "حدود عمق منطقة الضغط:", {"txtRmaxACI"}},
        {"fraSafetyfactors3", "معاملات الأمان الجزئية:", {"txtGammaECP", "txtGamma_sECP", "txtGamma_cECP"}},
        {"fraFactors3", "معاملات:", {"txtAlfaECP", "txtBeta1ECP"}},
        {"fraXi3", "حدود عمق منطقة الضغط:", {"txtRmaxECP"}},
        {"fraMinAsT", "أدنى تسليح شد", {"txtRohT", "txtAsT"}},
        {"fraMinAsC", "أدنى تسليح ضغط", {"txtRohC1", "txtRohC2", "txtAsC"}},
    };
    for (const Frame& f : frames) {
        auto* frame = p.findChild<QGroupBox*>(f.name);
        ASSERT_NE(frame, nullptr) << f.name;
        EXPECT_EQ(frame->title().toStdString(), f.caption) << f.name;
        // The count together with the lookup of every name proves that the frame holds exactly
        // these boxes; a box placed in the wrong frame fails in both.
        EXPECT_EQ(frame->findChildren<QLineEdit*>().size(), static_cast<qsizetype>(f.boxes.size())) << f.name;
        for (const char* box : f.boxes) EXPECT_NE(frame->findChild<QLineEdit*>(box), nullptr) << f.name << " " << box;
    }
    // Each frame has one option more than it has boxes: 3 for 2 in tension, 4 for 3 in
    // compression.
    EXPECT_EQ(p.findChild<QGroupBox*>("fraMinAsT")->findChildren<QRadioButton*>().size(), 3);
    EXPECT_EQ(p.findChild<QGroupBox*>("fraMinAsC")->findChildren<QRadioButton*>().size(), 4);
}

// The safety factors of each code stand in their frame; the reinforcement
// dialog's units are labels of their own beside the boxes.
TEST_F(GuiForms, SafetyFactorFramesAndSeparateUnitLabels) {
    DesignParametersForm p;
    // Code 1 has a single safety factor and so a singular caption; the others have partial
    // factors.
    const std::pair<const char*, const char*> frames[] = {{"fraSafetyfactors0", "معاملات الأمان الجزئية:"},
                                                          {"fraSafetyfactors1", "معامل الأمان:"},
                                                          {"fraSafetyfactors2", "معاملات الأمان الجزئية:"},
                                                          {"fraSafetyfactors3", "معاملات الأمان الجزئية:"}};
    for (auto [name, caption] : frames) {
        auto* frame = p.findChild<QGroupBox*>(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->title().toStdString(), caption);
        EXPECT_FALSE(frame->findChildren<QLineEdit*>().isEmpty()) << name;
    }
    EXPECT_NE(p.findChild<QGroupBox*>("fraSafetyfactors0")->findChild<QLineEdit*>("txtGammaEC2"), nullptr);
    EXPECT_NE(p.findChild<QGroupBox*>("fraSafetyfactors1")->findChild<QLineEdit*>("txtGamma_DIN1045"), nullptr);
    ReinforcementForm f;
    for (const char* name : {"lblfckUnit", "lblfykUnit", "Label1", "Label2", "Label3", "Label4", "lbld1x", "lbld2y"})
        EXPECT_NE(f.findChild<QLabel*>(name), nullptr) << name;
    EXPECT_EQ(f.findChild<QLabel*>("lbld1x")->text().toStdString(), "اتجاة-س علوي");
    // rfind with position 0 can match only at the start, so this tests that the text begins with
    // "d1x " and leaves the rest open.
    EXPECT_EQ(f.findChild<QLabel*>("Label1")->text().toStdString().rfind("d1x ", 0), 0u);
}
