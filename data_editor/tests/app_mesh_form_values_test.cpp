// The mesh forms of the net editor through the program's own start-up, in SI,
// centimetres and ft/in/kip and with the dimension format as shipped, "0" and
// "0.0": the Cartesian grid dialog and its spacing table confirmed without an
// edit keep the raster exactly (".PL8" byte-identical), the refinement window
// confirmed without an edit keeps its settings exactly, the wizard's untouched
// Delaunay settings are its presets as lengths, and the table of spacings
// shows the spacing typed before it is opened.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/codecs/fe_net_file.h"
#include "mesh/forms/frm_generation.h"
#include "mesh/forms/frm_grid_based.h"
#include "mesh/forms/frm_wizard.h"
#include "platform/qt/qt_wait_window.h"
#include "testing/file_bytes.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_mesh_form_values_test"); }

using User = vorna_test::ScriptedUser;

std::string bytes(const fs::path& p) { return vorna_test::readAll(p); }

const char* const kFormats[] = {"", "0", "0.0"};

class MeshFormValues : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_mesh_form_values", user_);
    }
    void TearDown() override { endShown(user_); }
    // Every unit system with every dimension format: the project copied
    // afresh (its mesh input prepared by `prepare`), opened, its net editor open.
    void forEach(const std::function<void(NetEditorWindow&, const fs::path&, const vorna_test::UnitSystem&)>& body,
                 const std::function<void(kalfiles::MeshInputData&)>& prepare) {
        int n = 0;
        for (const vorna_test::UnitSystem& u : vorna_test::unitSystems())
            for (const char* format : kFormats) {
                SCOPED_TRACE(std::string(u.name) + ", format '" + format + "'");
                chooseUnits(*window_, u);
                if (*format) vorna_test::chooseNumberFormats(*window_, {{vorna_test::kDimensionsFormatEntry, format}});
                const fs::path header = copyExample("raft", "RAFT.PO1", "case" + std::to_string(n++));
                const fs::path pl8 = header.parent_path() / "RAFT.PL8";
                kalfiles::MeshInputData m = kalfiles::readMeshInput(pl8.string());
                prepare(m);
                kalfiles::writeMeshInput(pl8.string(), m);
                open(header);
                ASSERT_EQ(G::Proda, "RAFT") << user_->all();
                NetEditorWindow* e = openEditor("mnuNet");
                ASSERT_NE(e, nullptr) << user_->all();
                body(*e, header, u);
                closeEditors();
                user_->script.clear();
                if (*format) vorna_test::chooseNumberFormats(*window_, {{vorna_test::kDimensionsFormatEntry, "0.00"}});
            }
    }
    std::unique_ptr<User> user_;
};

std::vector<float> raster(std::initializer_list<float> widths) {
    std::vector<float> lines{0};
    for (float w : widths) lines.push_back(lines.back() + w);
    return lines;
}

}  // namespace

// A raster of widths 3.3333, 3.3334, 3.3333, 2 across and 0.5 x 0.25 shown
// in the grid dialog and its table, both confirmed without an edit: the
// mesh input saved with the net is byte-identical.
TEST_F(MeshFormValues, GridDialogAndSpacingTableConfirmedWithoutAnEditKeepTheRaster) {
    forEach(
        [&](NetEditorWindow& e, const fs::path& header, const vorna_test::UnitSystem&) {
            const fs::path pl8 = header.parent_path() / "RAFT.PL8";
            const kalfiles::MeshInputData before = G::MeshInput;
            bool grid = false, table = false;
            user_->then("FrmGridBased", [&](QWidget* w) {
                auto* d = qobject_cast<FrmGridBased*>(w);
                ASSERT_NE(d, nullptr);
                grid = true;
                EXPECT_FALSE(d->chkConstantDim[0]->isChecked()) << "widths that differ";
                EXPECT_TRUE(d->chkConstantDim[1]->isChecked());
                d->cmdElementSize[0]->click();
                d->CmdOK->click();
            });
            user_->then("FrmGridInput", [&](QWidget* w) {
                table = true;
                w->findChild<QPushButton*>("cmdOK")->click();
            });
            click(e, "MnuGridBased");
            EXPECT_TRUE(grid && table) << user_->all();
            EXPECT_EQ(G::MeshInput.xElement, before.xElement);
            EXPECT_EQ(G::MeshInput.yElement, before.yElement);
            const std::string was = bytes(pl8);
            click(e, "mnuFileSave");
            EXPECT_EQ(bytes(pl8), was);
        },
        [](kalfiles::MeshInputData& m) {
            m.xElement = raster({3.3333f, 3.3334f, 3.3333f, 2});
            m.yElement = std::vector<float>(33);
            for (size_t k = 0; k < m.yElement.size(); ++k) m.yElement[k] = 0.25f * static_cast<float>(k);
        });
}

// A constant spacing whose lines do not add up exactly in single precision
// (0.3 m across, 0.7 m up from a first line at 1 m) opens as constant, its
// count and spacing in the boxes; OK lays the lines from 0, one equal width
// after the other.
TEST_F(MeshFormValues, AConstantSpacingOpensAsConstantAndOkStartsTheRasterAtZero) {
    forEach(
        [&](NetEditorWindow& e, const fs::path&, const vorna_test::UnitSystem& u) {
            bool shown = false;
            user_->then("FrmGridBased", [&](QWidget* w) {
                auto* d = qobject_cast<FrmGridBased*>(w);
                ASSERT_NE(d, nullptr);
                shown = true;
                for (int i = 0; i < 2; ++i) {
                    EXPECT_TRUE(d->chkConstantDim[i]->isChecked()) << i;
                    EXPECT_TRUE(d->txtDElement[i]->isEnabled()) << i;
                }
                EXPECT_EQ(d->txtNElement[0]->text().toStdString(), "10");
                EXPECT_EQ(d->txtNElement[1]->text().toStdString(), "6");
                // the spacing in the unit shown, to the places of the format ("0" gives at least one digit)
                for (auto [i, metres] : {std::pair{0, 0.3}, std::pair{1, 0.7}}) {
                    const double v = d->txtDElement[i]->text().toDouble();
                    EXPECT_NEAR(v, metres * u.length1PerMetre, 0.5 * metres * u.length1PerMetre)
                        << d->txtDElement[i]->text().toStdString();
                }
                d->CmdOK->click();
            });
            click(e, "MnuGridBased");
            EXPECT_TRUE(shown) << user_->all();
            for (const std::vector<float>* lines : {&G::MeshInput.xElement, &G::MeshInput.yElement}) {
                ASSERT_GE(lines->size(), 2u);
                EXPECT_EQ((*lines)[0], 0.0f) << "the first line at 0";
                const float width = (*lines)[1] - (*lines)[0];
                for (size_t k = 1; k < lines->size(); ++k) EXPECT_EQ((*lines)[k], (*lines)[k - 1] + width) << k;
            }
            EXPECT_EQ(G::MeshInput.xElement.size(), 11u);
            EXPECT_EQ(G::MeshInput.yElement.size(), 7u);
            EXPECT_EQ(G::MeshInput.xElement[1], 0.3f) << "the untouched spacing as stored";
            G::NetChanged = false;
        },
        [](kalfiles::MeshInputData& m) {
            m.xElement.clear();
            m.yElement.clear();
            for (int k = 0; k <= 10; ++k) m.xElement.push_back(0.3f * static_cast<float>(k));
            for (int k = 0; k <= 6; ++k) m.yElement.push_back(1.0f + 0.7f * static_cast<float>(k));
        });
}

// The refinement window on the stored settings 25 / 0.55 / 0.12 m confirmed
// without an edit keeps them exactly; the wizard's Delaunay page left as
// shown keeps its presets of 30, 1 m and 0.25 m, and the net is the same in
// every unit.
TEST_F(MeshFormValues, UntouchedTriangulationSettingsAreKeptAndPresetsAreLengths) {
    int32_t nodesInSi = 0;
    forEach(
        [&](NetEditorWindow& e, const fs::path&, const vorna_test::UnitSystem& u) {
            bool shown = false;
            user_->then("frmGeneration", [&](QWidget* w) {
                auto* d = qobject_cast<frmGeneration*>(w);
                ASSERT_NE(d, nullptr);
                shown = true;
                d->CmdOK->click();
            });
            click(e, "MnuRefine");
            drag(e, {2.2, 2.2}, {5.6, 4.8});
            EXPECT_TRUE(shown) << user_->all();
            user_->script.clear();
            EXPECT_FLOAT_EQ(G::MeshInput.minAngle, 25.f);
            EXPECT_EQ(G::MeshInput.circumRadius, 0.55f);
            EXPECT_EQ(G::MeshInput.minCircumRadius, 0.12f);

            bool wizard = false;
            user_->then("frmWizard", [&](QWidget* w) {
                auto* d = qobject_cast<frmWizard*>(w);
                ASSERT_NE(d, nullptr);
                wizard = true;
                d->OptSlabType[2]->click();
                d->TxtSlabDimension[0]->setText(QString::number(12 * u.length1PerMetre, 'g', 12));
                d->TxtSlabDimension[1]->setText(QString::number(8 * u.length1PerMetre, 'g', 12));
                d->cmdNav[3]->click();
                d->OptType[1][5]->click();
                d->cmdNav[3]->click();
                d->cmdNav[4]->click();
            });
            click(e, "mnuFileNew");
            EXPECT_TRUE(wizard) << user_->all();
            user_->script.clear();
            EXPECT_EQ(G::MeshInput.minAngle, 30.f);
            EXPECT_EQ(G::MeshInput.circumRadius, 1.0f);
            EXPECT_EQ(G::MeshInput.minCircumRadius, 0.25f);
            ASSERT_GT(G::Nk, 0);
            if (nodesInSi == 0) nodesInSi = G::Nk;
            EXPECT_NEAR(G::Nk, nodesInSi, 0.02 * nodesInSi) << "the same lengths make about the same net";
            G::NetChanged = false;
        },
        [](kalfiles::MeshInputData& m) {
            m.minAngle = 25;
            m.circumRadius = 0.55f;
            m.minCircumRadius = 0.12f;
        });
}

// The wizard's grid page: 20 intervals of 0.4 m typed across, then the
// constant spacing unticked: the table shows those 20 intervals.
TEST_F(MeshFormValues, SpacingTableShowsTheSpacingTyped) {
    for (const vorna_test::UnitSystem& u : vorna_test::unitSystems()) {
        SCOPED_TRACE(u.name);
        chooseUnits(*window_, u);
        const fs::path header = copyExample("raft", "RAFT.PO1", std::string("table_") + u.name);
        open(header);
        NetEditorWindow* e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr);
        std::vector<std::string> rows;
        user_->then("frmWizard", [&](QWidget* w) {
            auto* d = qobject_cast<frmWizard*>(w);
            ASSERT_NE(d, nullptr);
            d->OptSlabType[2]->click();
            d->TxtSlabDimension[0]->setText(QString::number(8 * u.length1PerMetre, 'g', 12));
            d->TxtSlabDimension[1]->setText(QString::number(6 * u.length1PerMetre, 'g', 12));
            d->cmdNav[3]->click();
            d->OptType[1][0]->click();
            d->cmdNav[3]->click();
            d->txtNElement[0]->setText("20");
            d->txtDElement[0]->setText(QString::number(0.4 * u.length1PerMetre, 'f', 2));
            d->chkConstantDim[0]->click();
            d->cmdElementSize[0]->click();
            d->cmdNav[4]->click();
        });
        user_->then("FrmGridInput", [&](QWidget* w) {
            auto* t = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(t, nullptr);
            for (int r = 0; r < t->GrdInput->rowCount(); ++r)
                if (QTableWidgetItem* it = t->GrdInput->item(r, 0)) rows.push_back(it->text().toStdString());
            w->findChild<QPushButton*>("cmdOK")->click();
        });
        click(*e, "mnuFileNew");
        user_->script.clear();
        ASSERT_EQ(rows.size(), 20u) << user_->all();
        for (const std::string& r : rows) EXPECT_EQ(r, QString::number(0.4 * u.length1PerMetre, 'f', 2).toStdString());
        ASSERT_EQ(G::MeshInput.xElement.size(), 21u);
        // the spacing as typed, in the unit shown
        const double typed = QString::number(0.4 * u.length1PerMetre, 'f', 2).toDouble() / u.length1PerMetre;
        EXPECT_NEAR(G::MeshInput.xElement.back(), 20 * typed, 1e-4);
        G::NetChanged = false;
        closeEditors();
    }
}

// Smoothing the net runs under the common wait window: its title names the
// operation and it reads "من فضلك انتظر!" under its message line.
TEST_F(MeshFormValues, SmoothingShowsTheWaitWindowWithTitleAndPleaseWait) {
    open(copyExample("raft", "RAFT.PO1", "wait"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    std::vector<std::string> titles, labels, messages;
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<FrmWaitMessage*>(w); p && p->isVisible()) {
                titles.push_back(p->windowTitle().toStdString());
                labels.push_back(vorna_test::plain(p->lblPlaeseWaite->text()));
                messages.push_back(vorna_test::plain(p->Lblmessage->text()));
            }
    });
    look.start();
    click(*e, "MnuSmoothNode");
    look.stop();
    ASSERT_FALSE(titles.empty()) << "no wait window seen; " << user_->all();
    EXPECT_EQ(titles.front(), "تنعيم الشبكة");
    for (const std::string& l : labels) EXPECT_EQ(l, "من فضلك انتظر!");
    // the please-wait line once, below the message line
    for (const std::string& m : messages) EXPECT_EQ(m.find("من فضلك انتظر!"), std::string::npos) << m;
    closeEditors();
}


namespace {
bool hasSignificantDigit(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[1-9]")));
}
}  // namespace

// Short lengths (a 0.25 m raster, 0.12 m and 0.25 m circumradii) in the grid
// dialog, the refinement window and the wizard's Delaunay page: a coarse
// format shows them with their digits, never as zero, and cancelling keeps
// them as stored.
TEST_F(MeshFormValues, CoarseFormatsShowNoShortLengthAsZero) {
    forEach(
        [&](NetEditorWindow& e, const fs::path&, const vorna_test::UnitSystem&) {
            QStringList grid, refine, wizard;
            user_->then("FrmGridBased", [&](QWidget* w) {
                auto* d = qobject_cast<FrmGridBased*>(w);
                ASSERT_NE(d, nullptr);
                grid << d->txtDElement[1]->text();
                d->CmdCancel->click();
            });
            click(e, "MnuGridBased");
            user_->then("frmGeneration", [&](QWidget* w) {
                auto* d = qobject_cast<frmGeneration*>(w);
                ASSERT_NE(d, nullptr);
                refine << d->TxtInputData[1]->text() << d->TxtInputData[2]->text();
                d->CmdCancel->click();
            });
            click(e, "MnuRefine");
            drag(e, {2.2, 2.2}, {5.6, 4.8});
            user_->then("frmWizard", [&](QWidget* w) {
                auto* d = qobject_cast<frmWizard*>(w);
                ASSERT_NE(d, nullptr);
                d->OptSlabType[2]->click();
                d->cmdNav[3]->click();
                d->OptType[1][5]->click();
                d->cmdNav[3]->click();
                wizard << d->TxtInputData[1]->text() << d->TxtInputData[2]->text();
                d->cmdNav[1]->click();
            });
            click(e, "mnuFileNew");
            user_->script.clear();
            ASSERT_EQ(grid.size(), 1) << user_->all();
            ASSERT_EQ(refine.size(), 2) << user_->all();
            ASSERT_EQ(wizard.size(), 2) << user_->all();
            for (const QString& t : grid + refine + wizard) EXPECT_TRUE(hasSignificantDigit(t)) << t.toStdString();
            EXPECT_EQ(G::MeshInput.circumRadius, 0.55f);
            EXPECT_EQ(G::MeshInput.minCircumRadius, 0.12f);
            EXPECT_EQ(G::MeshInput.yElement[1], 0.25f);
            G::NetChanged = false;
        },
        [](kalfiles::MeshInputData& m) {
            m.yElement = std::vector<float>(33);
            for (size_t k = 0; k < m.yElement.size(); ++k) m.yElement[k] = 0.25f * static_cast<float>(k);
            m.circumRadius = 0.55f;
            m.minCircumRadius = 0.12f;
        });
}

// The refinement window shows its picture at first; hidden by "Less" and the
// window closed by its close box, it comes back hidden after the program is
// ended and started again, and shown again once "More" is clicked.
TEST_F(MeshFormValues, RefinementPictureStateSurvivesARestart) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "more");
    auto refine = [&](std::function<void(frmGeneration&)> act) {
        open(header);
        NetEditorWindow* e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr) << user_->all();
        bool shown = false;
        user_->then("frmGeneration", [&](QWidget* w) {
            auto* d = qobject_cast<frmGeneration*>(w);
            ASSERT_NE(d, nullptr);
            shown = true;
            act(*d);
        });
        click(*e, "MnuRefine");
        drag(*e, {2.2, 2.2}, {5.6, 4.8});
        user_->script.clear();
        EXPECT_TRUE(shown) << user_->all();
        G::NetChanged = false;
        closeEditors();
    };
    auto restart = [&] {
        closeEditors();
        closeSubWindows();
        window_.reset();
        startProgram();
        showWindow();
    };
    bool first = false, afterLess = true, afterRestart = true, afterMore = false;
    refine([&](frmGeneration& d) {
        first = d.PctInput->isVisible();
        d.CmdMoreLess->click();
        afterLess = d.PctInput->isVisible();
        d.close();
    });
    restart();
    refine([&](frmGeneration& d) {
        afterRestart = d.PctInput->isVisible();
        d.CmdMoreLess->click();
        afterMore = d.PctInput->isVisible();
        d.CmdCancel->click();
    });
    EXPECT_TRUE(first);
    EXPECT_FALSE(afterLess);
    EXPECT_FALSE(afterRestart);
    EXPECT_TRUE(afterMore);
    EXPECT_EQ(G::MeshInput.minAngle, kalfiles::readMeshInput((header.parent_path() / "RAFT.PL8").string()).minAngle)
        << "closed and cancelled: nothing stored";
}
