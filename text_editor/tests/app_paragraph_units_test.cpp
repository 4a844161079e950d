// The paragraph dialog of the text editor through its own start-up, with the
// units and number formats of the system set in the data editor's dialogs
// (kN and m, cm, feet and kips, every format "0"): the indents and spacings
// are shown in inches as the dialog's captions say, never rounded to the
// system's formats; the keys go from box to box in the dialog's order; a
// refused box keeps the focus; the values applied are saved with the file and
// shown again when a new run of the editor opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/bidi.h"
#include "program_common/shell/program_start.h"
#include "testing/action_click.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/frm_paragraph.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/rich_edit_control.h"

namespace {

namespace fs = std::filesystem;
using texted::MDIEditor;

QApplication& app() {
    static int argc = 1;
    static char name[] = "kaledita8";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

std::string plain(const QString& t) { return plat::withoutBidiMarks(t.toStdString()); }

enum class Units { Metre, Centimetre, FeetInchKip, CoarseFormats };
const char* unitsName(Units u) {
    return u == Units::Metre ? "metre" : u == Units::Centimetre ? "centimetre" : u == Units::FeetInchKip ? "ftinkip" : "format0";
}

// The editor as its main starts it on a file; a new process: nothing of a
// run before in memory.
std::unique_ptr<MDIEditor> start(const std::string& file) {
    texted::state() = texted::EditorState{};
    texted::state().endProcess = [] {};
    progshell::ProgramArguments args;
    args.words = {file};
    auto started = progshell::startProgram(app(), texted::textEditorProgram(), args);
    EXPECT_FALSE(started.exitCode);
    texted::state().endProcess = [] {};
    if (started.window) {
        started.window->resize(1000, 700);
        started.window->show();
    }
    settle();
    return std::move(started.window);
}

// File > Exit, its question answered OK.
void end(std::unique_ptr<MDIEditor>& w) {
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
    });
    ok.start(5);
    w->mnuFileExit->trigger();
    ok.stop();
    w.reset();
    settle();
}

// Runs act on the paragraph dialog once it is shown.
void whenParagraphShown(std::function<void(texted::frmParagraph&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* d = qobject_cast<texted::frmParagraph*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(*d);
        if (d->isVisible()) d->reject();
    });
    timer->start();
}

// A button clicked, each message box it shows answered OK and noted.
std::vector<std::string> clickAnsweringOk(QPushButton* b) {
    std::vector<std::string> said;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        said.push_back(plain(box->text()));
        box->done(QMessageBox::Ok);
    });
    watch.start(5);
    b->click();
    watch.stop();
    settle();
    return said;
}

void typeInto(QLineEdit* e, const char* text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromUtf8(text));
}

class ParagraphUnits : public ::testing::TestWithParam<Units> {
protected:
    void SetUp() override {
        app();
        root_ = vorna_test::programTestRoot("text_paragraph_units", true);
        switch (GetParam()) {
        case Units::Metre: break;
        case Units::Centimetre: vorna_test::setAllUnitsInDataEditor(3, 3, 0, 0); break;
        case Units::FeetInchKip:
            vorna_test::setAllUnitsInDataEditor(vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry,
                                                vorna_test::kKipEntry);
            break;
        case Units::CoarseFormats: {
            std::vector<std::pair<int, std::string>> all;
            for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) all.emplace_back(e, "0");
            ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor(all));
            break;
        }
        }
        file_ = (root_ / "note.rtf").string();
        QFile f(QString::fromStdString(file_));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard paragraph one\\par}");
    }
    void TearDown() override {
        texted::state() = texted::EditorState{};
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
        plat::setUserSettingsFolder({});
        plat::setShippedDefaultsFolder({});
        fs::remove_all(root_);
    }
    fs::path root_;
    std::string file_;
};

TEST_P(ParagraphUnits, InchesShownAndTakenInTheDialogsKeyOrderAndKeptInTheFile) {
    std::unique_ptr<MDIEditor> w = start(file_);
    ASSERT_TRUE(w);
    ASSERT_NE(w->activeDocument(), nullptr);
    std::vector<std::string> problems, refused;
    whenParagraphShown([&](texted::frmParagraph& d) {
        d.activateWindow();
        for (int i = 0; i < 400 && QApplication::activeWindow() != &d; ++i) QTest::qWait(5);
        // the frames name the unit of their boxes
        for (QGroupBox* g : d.findChildren<QGroupBox*>())
            if (plain(g->title()).find("بالبوصة") == std::string::npos)
                problems.push_back("frame without its unit: " + plain(g->title()));
        if (d.focusWidget() != d.txtLeft) problems.push_back("the dialog does not open in the left indent");
        // Tab goes through the boxes in the dialog's order
        const std::vector<QWidget*> order = {d.txtLeft,  d.txtRight, d.txtFirstLine, d.cboAlignment, d.txtBefore,
                                             d.txtAfter, d.cboType,  d.cmdOK,        d.cmdCancel,    d.cmdHelp};
        d.txtLeft->setFocus();
        settle();
        for (size_t i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
            if (QApplication::focusWidget() != order[i]) {
                problems.push_back("Tab after box " + std::to_string(i - 1) + " went to " +
                                   (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                : std::string("nothing")));
                break;
            }
        }
        typeInto(d.txtLeft, "0.5");
        typeInto(d.txtFirstLine, "0.25");
        typeInto(d.txtAfter, "0.0625");
        typeInto(d.txtBefore, "abc");
        d.cboType->setCurrentIndex(2);  // double
        refused = clickAnsweringOk(d.cmdOK);
        if (!d.isVisible()) problems.push_back("a box of letters taken");
        else if (d.focusWidget() != d.txtBefore) problems.push_back("focus not in the refused box");
        typeInto(d.txtBefore, "0.125");
        QTest::keyClick(d.txtBefore, Qt::Key_Return);  // Enter is OK
        settle();
        if (d.isVisible()) problems.push_back("Enter left the dialog open");
    });
    ASSERT_TRUE(vorna_test::clickAction(*w, "mnuFormat(1)"));
    settle();
    EXPECT_TRUE(problems.empty()) << vorna_test::joined(problems);
    EXPECT_EQ(refused.size(), 1u);
    texted::RichEditControl* c = w->activeDocument()->CtlREditor;
    long first = -1, left = -1, right = -1, before = -1, after = -1;
    c->GetIndents(first, left, right);
    c->GetSpacing(before, after);
    // inches x 1440
    EXPECT_EQ(left, 720);
    EXPECT_EQ(first, 360);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(before, 180);
    EXPECT_EQ(after, 90);
    EXPECT_EQ(c->LineSpacingRule(), 2);
    // File > Save, then a new run opens the file
    ASSERT_TRUE(vorna_test::clickAction(*w, "mnuFile(4)"));
    EXPECT_FALSE(c->Modified());
    end(w);

    w = start(file_);
    ASSERT_TRUE(w);
    ASSERT_NE(w->activeDocument(), nullptr);
    std::vector<std::string> shown;
    int spacing = -2;
    whenParagraphShown([&](texted::frmParagraph& d) {
        for (QLineEdit* e : {d.txtLeft, d.txtRight, d.txtFirstLine, d.txtBefore, d.txtAfter})
            shown.push_back(plain(e->text()));
        spacing = d.cboType->currentIndex();
        d.cmdCancel->click();
    });
    ASSERT_TRUE(vorna_test::clickAction(*w, "mnuFormat(1)"));
    settle();
    EXPECT_EQ(shown, (std::vector<std::string>{"0.5", "0", "0.25", "0.125", "0.0625"}))
        << "shown in inches after the file was read again";
    EXPECT_EQ(spacing, 2) << "double line spacing read again";
    end(w);
}

INSTANTIATE_TEST_SUITE_P(Families, ParagraphUnits,
                         ::testing::Values(Units::Metre, Units::Centimetre, Units::FeetInchKip, Units::CoarseFormats),
                         [](const auto& info) { return std::string(unitsName(info.param)); });

}  // namespace
