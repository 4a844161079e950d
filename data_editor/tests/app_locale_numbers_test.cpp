// Numbers under a decimal-comma environment (LC_ALL=de_DE.UTF-8): the data
// editor started through its own start-up shows, reads and writes every
// number with a point, as under any other locale. The mesh forms confirmed
// untouched pass their check and keep the stored values; typed "1.00" is a
// number; the texts of numbers are those of the C locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "mesh/forms/frm_generation.h"
#include "mesh/forms/frm_grid_based.h"
#include "mesh/forms/frm_wizard.h"
#include "files/codecs/fe_net_file.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

// The German locale made for this process (none is installed), then the
// environment set to it before the application reads it. False when the
// system cannot make it.
bool germanEnvironment() {
    static const bool made = [] {
        const fs::path folder = fs::temp_directory_path() / ("locale_numbers_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const std::string make = "localedef -i de_DE -f UTF-8 " + (folder / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return false;
        ::setenv("LOCPATH", folder.c_str(), 1);
        ::setenv("LC_ALL", "de_DE.UTF-8", 1);
        ::setenv("LANG", "de_DE.UTF-8", 1);
        return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }();
    return made;
}

QApplication& app() { return vorna_test::testApplication("app_locale_numbers_test"); }

using User = vorna_test::ScriptedUser;

bool refused(const User& u) {
    for (const std::string& t : u.texts)
        if (t.find("ليس قيمة عددية") != std::string::npos || t.find("لا تقع داخل المدى") != std::string::npos)
            return true;
    return false;
}

class LocaleNumbers : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        if (!germanEnvironment()) GTEST_SKIP() << "no de_DE locale can be made here";
        app();
        startShown("app_locale_numbers", user_);
    }
    void TearDown() override {
        if (user_) endShown(user_);
    }
    std::unique_ptr<User> user_;
};

}  // namespace

// The environment is German, yet every number text of the program has a point.
TEST_F(LocaleNumbers, NumberTextsKeepThePoint) {
    EXPECT_EQ(QLocale::system().decimalPoint(), QStringLiteral(",")) << "the environment's locale did not take";
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    EXPECT_EQ(ClsKalder::DecimalSystem(), SystemType::SystemPoint);
    struct Case {
        std::string shown, expected;
    };
    const Case cases[] = {
        {ClsKalder::NumberText(1.5), "1.5"},
        {ClsKalder::NumberText(-0.25), "-0.25"},
        {ClsKalder::NumberText(1e20), "1E+20"},
        {ClsKalder::NumberText(1.0 / 3), "0.333333333333333"},
        {kalder::shortestSingleText(0.1), "0.1"},
        {kalder::shortestSingleText(105), "105"},
        {plat::vbFormat(1.0, "0.00"), "1.00"},
        {plat::vbFormat(5459.3472, "0.0"), "5459.3"},
        {std::to_string(1.5), "1.500000"},
        {QString::number(0.06).toStdString(), "0.06"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected);
    struct Parse {
        const char* text;
        double value;
    };
    for (const Parse& p : {Parse{"1.00", 1.0}, Parse{"0.25", 0.25}, Parse{"-2.5E-3", -0.0025}}) {
        SCOPED_TRACE(p.text);
        const auto v = kalder::ValueBox::of(0, 1, "").with(p.text).typed();
        ASSERT_TRUE(v.has_value());
        EXPECT_DOUBLE_EQ(*v, p.value);
    }
}

// The net reader names a gap of an outline with points, also with the C
// library's numbers in the German form.
TEST_F(LocaleNumbers, NetReaderMessagesKeepThePoint) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 1.5);
    EXPECT_STREQ(probe, "1,5") << "the C library's numbers take the comma here";
    auto seg = [](float x1, float y1, float x2, float y2) {
        kalfiles::MeshSegment m;
        m.Pt1 = {x1, y1};
        m.Pt2 = {x2, y2};
        return m;
    };
    kalfiles::MeshInputData mesh;
    mesh.border = {seg(0, 0, 4.5f, 0), seg(4.5f, 0, 4.5f, 2.25f), seg(4.5f, 2.25f, 0, 2.25f), seg(0, 2.25f, 0, 0.5f)};
    const fs::path file = fs::temp_directory_path() / ("locale_gap_" + std::to_string(::getpid()) + ".PL8");
    std::string said;
    try {  // the writer refuses it with the reader's words
        kalfiles::writeMeshInput(file.string(), mesh);
        kalfiles::readMeshInput(file.string());
    } catch (const plat::VbError& e) {
        said = e.detail();
    }
    std::setlocale(LC_NUMERIC, before.c_str());
    fs::remove(file);
    EXPECT_NE(said.find("(0, 0.5)"), std::string::npos) << said;
    EXPECT_NE(said.find("(0, 0)"), std::string::npos) << said;
    EXPECT_EQ(said.find("0,5"), std::string::npos) << said;
}

// In every unit: the refinement window confirmed untouched passes its check
// and keeps its settings; typed "1.00" and "0.25" are taken as lengths of the
// unit shown; the grid dialog and its table confirmed untouched pass.
TEST_F(LocaleNumbers, MeshFormsTakeTheirOwnTextsAndTypedPoints) {
    int n = 0;
    for (const vorna_test::UnitSystem& u : vorna_test::unitSystems()) {
        SCOPED_TRACE(u.name);
        vorna_test::chooseUnits(*window_, u);
        const fs::path header = copyExample("raft", "RAFT.PO1", "case" + std::to_string(n++));
        open(header);
        ASSERT_EQ(G::Proda, "RAFT") << user_->all();
        NetEditorWindow* e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr) << user_->all();
        kalfiles::MeshInputData before = G::MeshInput;

        struct Step {
            const char* r;  // typed into R and Min. R; null: untouched
            const char* minR;
        };
        // untouched twice: the second keeps what the first stored
        for (const Step& s : {Step{nullptr, nullptr}, Step{nullptr, nullptr}, Step{"1.00", "0.25"}}) {
            SCOPED_TRACE(s.r ? s.r : "untouched");
            user_->texts.clear();
            bool shown = false, closed = false;
            user_->then("frmGeneration", [&](QWidget* w) {
                auto* d = qobject_cast<frmGeneration*>(w);
                ASSERT_NE(d, nullptr);
                shown = true;
                for (int i = 0; i < 3; ++i)
                    EXPECT_FALSE(d->TxtInputData[i]->text().contains(QLatin1Char(','))) << i;
                if (s.r) {
                    d->TxtInputData[1]->setText(QString::fromLatin1(s.r));
                    d->TxtInputData[2]->setText(QString::fromLatin1(s.minR));
                }
                d->CmdOK->click();
                closed = !d->isVisible();
                if (!closed) d->CmdCancel->click();
            });
            click(*e, "MnuRefine");
            drag(*e, {2.2, 2.2}, {5.6, 4.8});
            user_->script.clear();
            ASSERT_TRUE(shown) << user_->all();
            EXPECT_TRUE(closed && !refused(*user_)) << user_->all();
            if (s.r) {
                EXPECT_NEAR(G::MeshInput.circumRadius, 1.0 / u.length1PerMetre, 1e-6);
                EXPECT_NEAR(G::MeshInput.minCircumRadius, 0.25 / u.length1PerMetre, 1e-6);
            } else if (before.minAngle != 0) {  // the first untouched OK stores the presets
                EXPECT_EQ(G::MeshInput.minAngle, before.minAngle);
                EXPECT_EQ(G::MeshInput.circumRadius, before.circumRadius);
                EXPECT_EQ(G::MeshInput.minCircumRadius, before.minCircumRadius);
            }
            before = G::MeshInput;
        }

        user_->texts.clear();
        bool grid = false;
        user_->then("FrmGridBased", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridBased*>(w);
            ASSERT_NE(d, nullptr);
            grid = true;
            d->CmdOK->click();
            if (d->isVisible()) d->CmdCancel->click();
        });
        click(*e, "MnuGridBased");
        user_->script.clear();
        EXPECT_TRUE(grid) << user_->all();
        EXPECT_FALSE(refused(*user_)) << user_->all();
        closeEditors();
        user_->script.clear();
    }
}

// The wizard's grid page in every unit: the counts typed (with Enter, as the
// user goes from box to box), the spacing the page shows has a point, Finish
// takes it without a refusal and makes the net; a spacing of 1.25 m typed in
// the unit shown (with a point where it has decimals) is taken as typed.
TEST_F(LocaleNumbers, TheWizardsGridPageWritesWhatItReads) {
    int n = 0;
    for (const vorna_test::UnitSystem& u : vorna_test::unitSystems())
        for (const bool typed : {false, true}) {
            const QString spacing = QString::number(1.25 * u.length1PerMetre, 'g', 7);
            SCOPED_TRACE(std::string(u.name) + (typed ? ", typed " + spacing.toStdString() : std::string(", as shown")));
            vorna_test::chooseUnits(*window_, u);
            const fs::path header = copyExample("raft", "RAFT.PO1", "wizard" + std::to_string(n++));
            open(header);
            ASSERT_EQ(G::Proda, "RAFT") << user_->all();
            NetEditorWindow* e = openEditor("mnuNet");
            ASSERT_NE(e, nullptr) << user_->all();
            user_->texts.clear();
            QStringList spacings;
            bool finished = false;
            user_->then("frmWizard", [&](QWidget* w) {
                auto* d = qobject_cast<frmWizard*>(w);
                ASSERT_NE(d, nullptr);
                d->OptSlabType[2]->click();
                d->TxtSlabDimension[0]->setText(QString::number(5 * u.length1PerMetre, 'g', 12));
                d->TxtSlabDimension[1]->setText(QString::number(4 * u.length1PerMetre, 'g', 12));
                d->cmdNav[3]->click();
                d->OptType[1][0]->click();
                d->cmdNav[3]->click();
                for (int i = 0; i < 2; ++i) {
                    d->txtNElement[i]->setFocus();
                    d->txtNElement[i]->setText("4");
                    QTest::keyClick(d->txtNElement[i], Qt::Key_Return);
                    if (typed) d->txtDElement[i]->setText(spacing);
                    QTest::keyClick(d->txtDElement[i], Qt::Key_Return);
                    spacings << d->txtDElement[i]->text();
                }
                d->cmdNav[4]->click();
                finished = !d->isVisible();
                if (!finished) d->cmdNav[1]->click();
            });
            click(*e, "mnuFileNew");
            user_->script.clear();
            ASSERT_EQ(spacings.size(), 2) << user_->all();
            for (const QString& s : spacings) EXPECT_FALSE(s.contains(QLatin1Char(','))) << s.toStdString();
            EXPECT_TRUE(finished && !refused(*user_)) << user_->all();
            EXPECT_GT(G::Nk, 0) << "a net was made";
            if (typed) {
                ASSERT_GE(G::MeshInput.xElement.size(), 2u);
                EXPECT_NEAR(G::MeshInput.xElement[1] - G::MeshInput.xElement[0], 1.25, 1e-5);
            }
            G::NetChanged = false;
            closeEditors();
            user_->script.clear();
        }
}
