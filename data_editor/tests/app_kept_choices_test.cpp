// Choices of the data editor that must be kept, driven through the program's
// own start-up and menus: each of the five design-code limits entered by the
// user (saved, shown again, saved again unchanged, read by the design's
// reader), Esc of that dialog; the triangulation settings of the FE-net wizard
// and of a refined window (saved in ".PL8", offered again after the program
// started anew, in m, cm and ft); the headings of the pile groups' chart.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data_dialogs/forms/cls_data_lib.h"
#include "data_editor/core/global_data.h"
#include "data_editor/dialogs/gui/data_dialog_forms.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/codecs/design_code_parameters_file.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "mesh/forms/frm_wizard.h"
#include "platform/core/paths.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_kept_choices_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;

std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> linesOf(const fs::path& p) {
    std::vector<std::string> lines;
    std::istringstream in(bytes(p));
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
    return lines;
}

// Types into a box as a user does: the old text selected and replaced (keys
// for Latin text, the edit signal of a typed text otherwise).
void typeInto(QLineEdit* e, const QString& text) {
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    bool latin = true;
    for (QChar c : text) latin = latin && c.unicode() < 128;
    if (latin) return QTest::keyClicks(e, text);
    e->setText(text);
    emit e->textEdited(text);
}

// The number of a text as the files and boxes write it (".4" is 0.4).
double number(const std::string& text) { return plat::vbParseNumber(text).value_or(-1e30); }

// The label in the row of a box in its grid.
QString rowLabel(QLineEdit* e) {
    auto* grid = e && e->parentWidget() ? qobject_cast<QGridLayout*>(e->parentWidget()->layout()) : nullptr;
    if (!grid) return {};
    int row = -1, col, rs, cs;
    grid->getItemPosition(grid->indexOf(e), &row, &col, &rs, &cs);
    QLayoutItem* item = grid->itemAtPosition(row, 0);
    auto* l = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return l ? l->text() : QString();
}

class KeptChoices : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_kept_choices", user_);
    }
    void TearDown() override { endShown(user_); }
    // The program ended and started again on the same folders (settings kept).
    void restart() {
        closeSubWindows();
        window_.reset();
        settle();
        DataShell::project() = DataShell::ProjectState{};
        G::Proda.clear();
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
        startProgram();
        showWindow();
    }
    void trigger(const char* item) {
        QAction* a = window_->item(item);
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
        settle();
    }
    // The design-code dialog of the main menu, acted on by `act` (which closes it).
    void designParameters(std::function<void(dedialogs::DesignParametersForm&)> act) {
        bool shown = false;
        user_->then("frmMainRftCode", [&shown, act](QWidget* w) {
            auto* d = dynamic_cast<dedialogs::DesignParametersForm*>(w);
            ASSERT_NE(d, nullptr);
            shown = true;
            act(*d);
        });
        trigger("MnuRftParameter");
        EXPECT_TRUE(shown) << user_->all();
        EXPECT_TRUE(user_->script.empty());
        user_->script.clear();
    }
    fs::path rft() const { return root_ / "user" / "RFT"; }

    std::unique_ptr<User> user_;
};

// ---------------------------------------------------------------------------
// Design-code parameters

// Each limit of the compression zone entered by the user, alone (the other
// four by the code): saved as #FALSE# with its value, shown again on the
// option and in the box it was entered in, saved again without an edit
// unchanged, and read so by the reader the design uses.
TEST_F(KeptChoices, EachEnteredLimitOfTheDesignCodesIsKept) {
    struct Case {
        size_t flag;        // 0 Xi, 1 Chi, 2 Beta1 (ACI), 3 Rmax (ACI), 4 Rmax (ECP)
        const char* box;
        const char* value;  // as typed
        int valueLine;      // line of the value in "RFT"
    };
    const Case cases[] = {{0, "txtXi", "0.4", 17},       {1, "txtChi", "0.7", 18},     {2, "txtBeta1ACI", "0.78", 26},
                          {3, "txtRmaxACI", "0.72", 19}, {4, "txtRmaxECP", "0.6", 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        fs::remove(rft());
        designParameters([&c](dedialogs::DesignParametersForm& d) {
            for (size_t k = 0; k < 5; ++k) EXPECT_TRUE(d.byCode[k]->isChecked()) << "standard values: by the code " << k;
            EXPECT_FALSE(d.edit(c.box)->isEnabled());
            d.entered[c.flag]->click();
            EXPECT_TRUE(d.edit(c.box)->isEnabled()) << "the entered value's box opens";
            typeInto(d.edit(c.box), c.value);
            d.button("cmdSave")->click();
        });
        ASSERT_TRUE(fs::exists(rft()));
        const std::vector<std::string> lines = linesOf(rft());
        ASSERT_EQ(lines.size(), 32u);
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(lines[k], k == c.flag ? "#FALSE#" : "#TRUE#") << "line " << k + 1;
        EXPECT_DOUBLE_EQ(number(lines[static_cast<size_t>(c.valueLine - 1)]), number(c.value));
        const std::string saved = bytes(rft());

        // the design's reader: the user's choice and value
        const kalfiles::DesignCodeParameters p = kalfiles::readDesignCodeParameters(rft().string());
        const bool byCode[5] = {p.XiByCode, p.ChiByCode, p.Beta1ByCode, p.RmaxByCodeACI, p.RmaxByCodeECP};
        const float entered[5] = {p.Xi, p.Chi, p.Beta1ACI, p.RmaxACI, p.RmaxECP};
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(byCode[k], k != c.flag) << k;
        EXPECT_FLOAT_EQ(entered[c.flag], std::stof(c.value));

        // opened again: found as saved; Save without an edit writes the same file
        designParameters([&c](dedialogs::DesignParametersForm& d) {
            for (size_t k = 0; k < 5; ++k) {
                EXPECT_EQ(d.entered[k]->isChecked(), k == c.flag) << k;
                EXPECT_EQ(d.byCode[k]->isChecked(), k != c.flag) << k;
            }
            EXPECT_TRUE(d.edit(c.box)->isEnabled());
            EXPECT_DOUBLE_EQ(number(d.edit(c.box)->text().toStdString()), number(c.value));
            d.button("cmdSave")->click();
        });
        EXPECT_EQ(bytes(rft()), saved) << "saved again without an edit";
    }
}

// The texts of the entered options and of the two entered limits' rows.
TEST_F(KeptChoices, DesignCodeOptionAndRowTexts) {
    designParameters([](dedialogs::DesignParametersForm& d) {
        EXPECT_EQ(d.entered[2]->text().toStdString(), "معامل ايجاد عمق مكعب الضغط طبقا لتعريف المستخدم");
        for (size_t k : {0, 1, 3, 4})
            EXPECT_EQ(d.entered[k]->text().toStdString(), "نسبة عمق محور التعادل طبقا لتعريف المستخدم") << k;
        EXPECT_EQ(d.byCode[2]->text().toStdString(),
                  "معامل ايجاد عمق مكعب الضغط طبقا للمواصفات الأمريكية Beta1<=0.85, 0.65<=Beta1 ACI");
        EXPECT_EQ(d.byCode[3]->text().toStdString(), "نسبة عمق محور التعادل طبقا للمواصفات الأمريكية Rmax=0.75) ACI)");
        EXPECT_EQ(rowLabel(d.edit("txtRmaxACI")).toStdString(), "Rmax");
        EXPECT_EQ(rowLabel(d.edit("txtRmaxECP")).toStdString(), "Beta");
        // the Beta1 options stand with their box among the factors, the Rmax ones in the limits' frame
        EXPECT_EQ(d.entered[2]->parentWidget()->objectName(), "fraFactors2");
        EXPECT_EQ(d.entered[3]->parentWidget()->objectName(), "fraXi2");
        d.button("CmdCancel")->click();
    });
}

// Esc runs Standard values: the dialog stays open with the standard values
// and writes nothing; Cancel then closes it without writing.
TEST_F(KeptChoices, EscapeRunsTheStandardValues) {
    designParameters([](dedialogs::DesignParametersForm& d) {
        d.entered[3]->click();
        typeInto(d.edit("txtRmaxACI"), "0.6");
        d.button("cmdSave")->click();
    });
    const std::string saved = bytes(rft());
    designParameters([](dedialogs::DesignParametersForm& d) {
        EXPECT_TRUE(d.entered[3]->isChecked());
        typeInto(d.edit("txtGammaEC2"), "1.9");
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible()) << "Esc does not close the dialog";
        EXPECT_DOUBLE_EQ(number(d.edit("txtGammaEC2")->text().toStdString()), 1.4);
        EXPECT_DOUBLE_EQ(number(d.edit("txtRmaxACI")->text().toStdString()), 0.75);
        for (size_t k = 0; k < 5; ++k) EXPECT_TRUE(d.byCode[k]->isChecked()) << k;
        EXPECT_FALSE(d.edit("txtRmaxACI")->isEnabled());
        d.button("CmdCancel")->click();
    });
    EXPECT_EQ(bytes(rft()), saved) << "Esc and Cancel write nothing";
}

// ---------------------------------------------------------------------------
// Triangulation settings

// The FE-net wizard's Delaunay settings (angle, R, Rmin in the length unit)
// make the net and are saved with it; the refinement window opens on them.
// A refinement with other settings is one undo step; its settings stay, are
// saved, and are offered again after the program started anew.
TEST_F(KeptChoices, TriangulationSettingsOfTheWizardAndOfARefinementAreKept) {
    for (const vorna_test::UnitSystem& u : vorna_test::unitSystems()) {
        SCOPED_TRACE(u.name);
        const double f = u.length1PerMetre;
        auto shown = [f](double metres) { return QString::number(metres * f, 'f', 2); };
        chooseUnits(*window_, u);
        const fs::path header = copyExample("raft", "RAFT.PO1", std::string("wizard_") + u.name);
        open(header);
        ASSERT_EQ(G::Proda, "RAFT") << user_->all();
        NetEditorWindow* e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr) << user_->all();

        // the wizard: a 12 x 8 rectangle, Delaunay with 25 degrees, R 0.5 m, Rmin 0.1 m (typed in the unit)
        bool wizard = false;
        user_->then("frmWizard", [&](QWidget* w) {
            auto* d = qobject_cast<frmWizard*>(w);
            ASSERT_NE(d, nullptr);
            wizard = true;
            d->OptSlabType[2]->click();
            d->TxtSlabDimension[0]->setText(shown(12));
            d->TxtSlabDimension[1]->setText(shown(8));
            d->cmdNav[3]->click();
            d->OptType[1][5]->click();
            d->cmdNav[3]->click();
            EXPECT_TRUE(d->settingsPage->isVisibleTo(d)) << "Delaunay asks its settings";
            d->TxtInputData[0]->setText("25");
            d->TxtInputData[1]->setText(shown(0.5));
            d->TxtInputData[2]->setText(shown(0.1));
            d->cmdNav[4]->click();
        });
        click(*e, "mnuFileNew");
        ASSERT_TRUE(wizard) << user_->all();
        ASSERT_GT(G::NE, 0) << user_->all();
        for (int32_t i = 1; i <= G::NE; ++i) ASSERT_EQ(G::FElement[i].Type, ElementType::TriangularElement);
        click(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        const fs::path pl8 = header.parent_path() / "RAFT.PL8";
        // what was typed, converted to metres
        auto metres = [f](const QString& typed) { return typed.toDouble() / f; };
        kalfiles::MeshInputData saved = kalfiles::readMeshInput(pl8.string());
        EXPECT_FLOAT_EQ(saved.minAngle, 25.f);
        EXPECT_NEAR(saved.circumRadius, metres(shown(0.5)), 1e-6);
        EXPECT_NEAR(saved.minCircumRadius, metres(shown(0.1)), 1e-6);

        // the refinement window opens on them; confirmed with 20 degrees, R 0.4 m, Rmin 0.08 m
        auto refine = [&](std::function<void(QWidget*)> act) {
            bool opened = false;
            user_->then("frmGeneration", [&opened, act](QWidget* d) {
                opened = true;
                act(d);
            });
            click(*e, "MnuRefine");
            drag(*e, {2.2, 2.2}, {5.6, 4.8});
            EXPECT_TRUE(opened) << user_->all();
            user_->script.clear();
        };
        auto boxes = [](QWidget* d) {
            std::vector<std::string> t;
            for (int i = 0; i < 3; ++i) t.push_back(d->findChild<QLineEdit*>(QString("TxtInputData%1").arg(i))->text().toStdString());
            return t;
        };
        auto confirm = [](QWidget* d) {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text().remove('&') == QStringLiteral("نعم")) return b->click();
            ADD_FAILURE() << "no Yes button";
        };
        const int32_t nodes = G::Nk;
        const int16_t steps = BasDoAction::journal().UndoCount;
        refine([&](QWidget* d) {
            EXPECT_EQ(boxes(d), (std::vector<std::string>{"25", shown(0.5).toStdString(), shown(0.1).toStdString()}));
            d->findChild<QLineEdit*>("TxtInputData0")->setText("20");
            d->findChild<QLineEdit*>("TxtInputData1")->setText(shown(0.4));
            d->findChild<QLineEdit*>("TxtInputData2")->setText(shown(0.08));
            confirm(d);
        });
        ASSERT_GT(G::Nk, nodes) << user_->all();
        EXPECT_EQ(BasDoAction::journal().UndoCount, steps + 1);
        const int32_t refined = G::Nk;
        click(*e, "mnuUndo");
        EXPECT_EQ(G::Nk, nodes);
        click(*e, "mnuRedo");
        EXPECT_EQ(G::Nk, refined);
        click(*e, "mnuFileSave");
        saved = kalfiles::readMeshInput(pl8.string());
        EXPECT_FLOAT_EQ(saved.minAngle, 20.f);
        EXPECT_NEAR(saved.circumRadius, metres(shown(0.4)), 1e-6);
        EXPECT_NEAR(saved.minCircumRadius, metres(shown(0.08)), 1e-6);

        // the program ended and started again: the project's next refinement offers them
        restart();
        open(header);
        ASSERT_EQ(G::Proda, "RAFT");
        e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr);
        refine([&](QWidget* d) {
            EXPECT_EQ(boxes(d), (std::vector<std::string>{"20", shown(0.4).toStdString(), shown(0.08).toStdString()}));
            std::vector<std::string> labels;
            for (QLabel* l : d->findChildren<QLabel*>()) labels.push_back(plain(l->text()));
            for (const std::string& unit : {std::string("R ") + u.length1Symbol, std::string("Min. R ") + u.length1Symbol})
                EXPECT_NE(std::find(labels.begin(), labels.end(), unit), labels.end()) << unit;
            qobject_cast<QDialog*>(d)->reject();
        });
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

// ---------------------------------------------------------------------------
// Pile chart headings

// The chart of a pile group is headed by the method, its soil model and the
// five project lines of the description; a description saved in its dialog
// (Arabic, in the file's code page) heads it after the project was opened again.
TEST_F(KeptChoices, PileChartHeadingsNameTheMethodTheSoilModelAndTheProject) {
    struct Case {
        int32_t method;
        const char* label;
        const char* soilModel;
    };
    const Case cases[] = {{2, "طريقة (5)", "مرن متجانس وممتد لانهائياً"},
                          {5, "طريقة (6)", "معامل الأنضغاط (تكرار) (نموذج تربة طبقي)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const fs::path header = copyExample("piled_raft", "PILED.PO1", "piles_" + std::to_string(c.method));
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
        h.MethodNo = c.method;
        kalfiles::writeMethodHeader(header.string(), h);
        open(header);
        ASSERT_EQ(G::Proda, "PILED") << user_->all();
        const kalfiles::ProjectDescription example =
            kalfiles::readProjectDescription((header.parent_path() / "PILED.AUF").string());

        auto headings = [&](const std::string& title) {
            NetEditorWindow* e = openEditor("mnuPiles");
            ASSERT_NE(e, nullptr) << user_->all();
            bool shown = false;
            user_->then("frmPileGroups", [&](QWidget* w) {
                auto* d = dynamic_cast<datalib::FrmPileGroups*>(w);
                ASSERT_NE(d, nullptr);
                shown = true;
                const auto curve = d->editor.curve(1);
                ASSERT_TRUE(curve.has_value());
                EXPECT_EQ(curve->chart.TitelUe1, c.label);
                EXPECT_EQ(curve->chart.TitelUe2, c.soilModel);
                EXPECT_EQ(curve->chart.ProjectData, "العنوان: " + title + "\nالتاريخ: " + example.Date +
                                                        "\nالمشروع: " + example.Project +
                                                        "\nملف: PILED\nرقم الصفحة: 1");
                d->reject();
            });
            click(*e, "Mnutable(0)");
            EXPECT_TRUE(shown) << user_->all();
            user_->script.clear();
            closeEditors();
        };
        ASSERT_NO_FATAL_FAILURE(headings(example.Title));

        // a title saved in the description dialog heads the chart after the project is opened again
        user_->then("frmAuftrag", [](QWidget* w) {
            auto* d = dynamic_cast<dedialogs::DescriptionForm*>(w);
            ASSERT_NE(d, nullptr);
            typeInto(d->edit("txtAuftr"), QStringLiteral("برج القاهرة، الأساسات"));
            d->button("cmdSave")->click();
        });
        trigger("mnuAuftrag");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        window_->CloseProject(false);
        settle();
        open(header);
        ASSERT_NO_FATAL_FAILURE(headings("برج القاهرة، الأساسات"));
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Picture part of the data dialogs

// The dialogs with an explanatory picture show it at first; hidden by "Less"
// and the dialog closed by its close box, it comes back hidden after the
// program is ended and started again, and shown again once "More" is clicked
// and the dialog cancelled; each dialog keeps its own state and a cancelled
// dialog changes nothing of the project.
TEST_F(KeptChoices, PicturePartOfTheDataDialogsSurvivesARestart) {
    struct Case {
        const char* folder;
        const char* header;
        const char* item;   // the main menu's item
        const char* entry;  // the net editor's entry
        const char* form;
        const char* section;  // where the state is stored
    };
    const Case cases[] = {
        {"raft", "RAFT.PO1", "mnuMatrial", "MnuFoundation(1)", "frmFoundationDepth", "Foundation Depth Form"},
        {"raft", "RAFT.PO1", "mnuLoads", "mnuDistributingLoad", "frmDistColumnLoad", "Load distributing Form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const fs::path header = copyExample(c.folder, c.header, std::string("more_") + c.form);
        auto files = [&] {
            std::vector<std::string> all;
            for (const auto& f : fs::directory_iterator(header.parent_path())) all.push_back(bytes(f.path()));
            return all;
        };
        const auto before = files();
        // The dialog reached through its menu entries; `act` answers it.
        auto dialog = [&](std::function<void(QDialog&, QWidget&)> act) {
            open(header);
            ASSERT_FALSE(G::Proda.empty()) << user_->all();
            NetEditorWindow* e = openEditor(c.item);
            ASSERT_NE(e, nullptr) << user_->all();
            bool shown = false;
            user_->then(c.form, [&](QWidget* w) {
                auto* d = qobject_cast<QDialog*>(w);
                ASSERT_NE(d, nullptr);
                auto* picture = d->findChild<QWidget*>("PctPicture");
                ASSERT_NE(picture, nullptr);
                shown = true;
                act(*d, *picture);
            });
            click(*e, c.entry);
            user_->script.clear();
            EXPECT_TRUE(shown) << user_->all();
            closeEditors();
            window_->CloseProject(false);
            settle();
        };
        auto moreLess = [](QDialog& d) {
            auto* b = d.findChild<QAbstractButton*>("cmdMoreLess");
            ASSERT_NE(b, nullptr);
            b->click();
        };
        bool first = false, afterLess = true, afterRestart = true, afterMore = false, last = false;
        dialog([&](QDialog& d, QWidget& p) {
            first = p.isVisible();
            moreLess(d);
            afterLess = p.isVisible();
            d.close();
        });
        EXPECT_EQ(ClsKalder::GetPrivateSettingText(datalib::kLibraryAppTitle, c.section, "More State", "?"), "False");
        restart();
        dialog([&](QDialog& d, QWidget& p) {
            afterRestart = p.isVisible();
            moreLess(d);
            afterMore = p.isVisible();
            d.findChild<QAbstractButton*>("CmdCancel")->click();
        });
        restart();
        dialog([&](QDialog& d, QWidget& p) {
            last = p.isVisible();
            d.findChild<QAbstractButton*>("CmdCancel")->click();
        });
        EXPECT_TRUE(first);
        EXPECT_FALSE(afterLess);
        EXPECT_FALSE(afterRestart);
        EXPECT_TRUE(afterMore);
        EXPECT_TRUE(last);
        EXPECT_TRUE(files() == before) << "closed and cancelled: nothing stored";
    }
}
