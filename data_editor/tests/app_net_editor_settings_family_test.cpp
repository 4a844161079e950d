// Every settings dialog of the net editor and the data editor's main window,
// through the program's own start-up on the example that holds the data a
// setting draws: a setting changed and confirmed changes the editor's picture
// (the net editor's own at once); confirmed again without a change, the picture
// stays; saved, the program ended (its drawing state forgotten) and started
// again, the editor draws the changed picture. The rows: "إعدادات الرسم",
// "إظهار القيم", the font, line colours, fill colours and sizes, each for the
// items the example draws (the raft turned into a slab with girders, and into a
// slab under line loads and moments, for the items no example holds); units and
// number formats of the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/drawing/setting_dialogs.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/shell/settings_dialogs.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/method_files.h"
#include "files/loads/slab_loads.h"
#include "testing/program_start.h"
#include "testing/enter_keys.h"
#include "testing/setting_dialog_rows.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

// Qt widgets can be built once an application object exists, so the fixture's SetUp calls this
// before a row starts the program.
QApplication& app() { return vorna_test::testApplication("app_net_editor_settings_family_test"); }

using User = vorna_test::ScriptedUser;

// One setting: the editor that draws it, the menu item of its dialog, and
// what the user does there before OK (nothing: the unchanged confirmation).
struct Row {
    // Goes into SCOPED_TRACE, so that a failed comparison of two pictures names the setting it
    // belongs to.
    const char* name;
    // With `header` it goes to copyExample, so `prepare` and the saves of a row work on a copy of
    // the example.
    const char* folder;  // example project
    const char* header;
    // The main window item that opens the editor; used for the first picture and again after the
    // restart, so both show the same editor.
    const char* editor;
    const char* menu;
    // Runs while the dialog is open, from the handler that `confirm` queues, and is skipped there
    // when `change` is false. It may queue the answer to a further dialog itself.
    std::function<void(QWidget*)> change;
    // Edits the project's files, so it has to run before openProject reads them. Empty means the
    // example is used as it is; the loop tests for that before the call.
    std::function<void(const fs::path&)> prepare = {};  // on the copied header, before the start
    // -1 stands for none, because 0 is a real index into the check boxes.
    int plotFirst = -1;  // a plot parameter switched on and saved before the first picture
};

void chooseCombo(SettingDialogBase& d, int index) { vorna_test::chooseItem(d, index); }

// Finds an item by its exact displayed text, so a row does not depend on the item's position in
// the list.
int itemNamed(SettingDialogBase& d, const std::string& name) {
    for (int i = 0; i < d.CboItem->count(); ++i)
        if (d.CboItem->itemText(i).toStdString() == name) return i;
    // An ASSERT needs a function returning void, so the failure is only recorded here; the caller
    // goes on with item 0 and the test still fails.
    ADD_FAILURE() << "no item " << name;
    return 0;
}

// The returned handler toggles box `k` instead of setting it, so the outcome depends on the state
// the dialog opens with. `k` is captured by value because the handler runs long after this call
// has returned.
std::function<void(QWidget*)> plotCheck(int k) {
    return [k](QWidget* w) {
        auto* d = qobject_cast<DataShell::FrmPlotPar*>(w);
        // An ASSERT inside a handler leaves just that handler; `confirm` goes on and closes the
        // dialog, and the failure stays recorded.
        ASSERT_NE(d, nullptr);
        // The cast to size_t also turns a negative `k` away, as it becomes a huge number.
        ASSERT_LT(size_t(k), std::size(d->checks));
        // Qt ignores click() on a disabled box. Without this line such a row would fail later, as
        // a picture that did not change, and hide the reason.
        ASSERT_TRUE(d->checks[size_t(k)]->isEnabled()) << k;
        d->checks[size_t(k)]->click();
    };
}

// The counterpart of plotCheck for the list of displayed values: row `k`, counted from 0, gets the
// opposite check state.
std::function<void(QWidget*)> displayItem(int k) {
    return [k](QWidget* w) {
        auto* d = dynamic_cast<frmflags*>(w);
        ASSERT_NE(d, nullptr);
        QListWidgetItem* i = d->LstGroup->item(k);
        // Anything but Checked becomes Checked, so a partly checked row would be switched on, not
        // off.
        i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
}

// Drives the program through several starts inside one test: a row calls startShown, opens a
// project, confirms dialogs through `confirm`, may call `restart`, and finishes with endShown.
// `user_` holds the queue of dialog answers throughout.
class SettingsFamily : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override { app(); }
    // A row left early by an ASSERT has not reached its own endShown; when `user_` is still set,
    // the program is ended here instead.
    void TearDown() override {
        if (user_) endShown(user_);
    }
    // The dialog of `menu` shown, `act` done (when given), OK; the picture then.
    // With `save` the values shown are saved before OK.
    QImage confirm(NetEditorWindow& e, const Row& r, bool change, bool save = false) {
        // Proves that the dialog came up. Without it a menu item that does nothing would pass the
        // comparisons that expect an unchanged picture.
        bool shown = false;
        // The menu item decides which dialog comes, so any dialog class is taken. A colour dialog
        // is passed over, since the fill rows queue their own answer for it.
        user_->script.push_back({[](QWidget* w) { return qobject_cast<QDialog*>(w) && !qobject_cast<QColorDialog*>(w); },
                                 [&](QWidget* w) {
                                     shown = true;
                                     if (change) r.change(w);
                                     // The plot parameters dialog is handled apart from the
                                     // SettingDialogBase family: its buttons are members of its
                                     // own class, with Save spelled `cmdSave` there.
                                     if (auto* s = dynamic_cast<SettingDialogBase*>(w)) {
                                         if (save) s->CmdSave->click();
                                         // Save may already have closed the dialog, so OK is
                                         // pressed only while it is still visible.
                                         if (s->isVisible()) s->CmdOK->click();
                                     } else if (auto* p = qobject_cast<DataShell::FrmPlotPar*>(w)) {
                                         if (save) p->cmdSave->click();
                                         if (p->isVisible()) p->CmdOK->click();
                                     }
                                 }});
        // The handler holds references to `shown`, `r` and the flags of this call, so it has to
        // run before the function returns; `shown` is read right afterwards.
        click(e, r.menu);
        EXPECT_TRUE(shown) << user_->all();
        // An answer that was not used must not stay queued: it refers to locals of this call and
        // would also take the next dialog that appears.
        user_->script.clear();
        settle();
        return e.viewImage();
    }
    // Returns the editor, so it can report with EXPECT but not stop the test; the result may be
    // null and callers assert it before use.
    NetEditorWindow* openProject(const fs::path& header, const char* editor) {
        open(header);
        // The project name is the header's file name without extension: ".../RAFT.PO1" has to give
        // "RAFT". A mismatch means the project was not opened.
        EXPECT_EQ(G::Proda, header.stem().string()) << user_->all();
        NetEditorWindow* e = openEditor(editor);
        EXPECT_NE(e, nullptr) << user_->all();
        settle();
        return e;
    }
    // The program ended with its drawing state forgotten, started again on the same folders.
    void restart() {
        // Windows are closed from the inside out, editors first and the main window last. Editor
        // pointers obtained earlier must not be used after this call.
        closeEditors();
        closeSubWindows();
        window_.reset();
        // The process itself does not end, so global drawing state would survive the main window.
        // Both resets stand before the new start; otherwise a setting that was never saved would
        // still be drawn and look as if it had been kept.
        Graphik::SetDefaultDrawingSettings();
        G::PlotFlags = G::PlotFlagsType{};
        startProgram();
        showWindow();
    }
    // Filled by startShown and handed back to endShown. Rows queue answers in its `script`, and
    // `all()` is appended to failure messages to tell what the user was shown.
    std::unique_ptr<User> user_;
};

}  // namespace

// A row passes through a chain of exact image comparisons: `first` differs from `changed`, two
// confirmations without a change keep `changed`, then a redrawn `whole` has to equal the picture
// after the restart. The items a row names must be drawn by its example, or the first comparison
// fails.
TEST_F(SettingsFamily, EverySettingChangesThePictureAtOnceStaysWithoutAChangeAndIsAppliedAfterARestart) {
    // a magenta fill chosen in the colour dialog
    auto magentaFill = [this](const char* item) {
        // Captures `this` for the answer queue and the item name as a pointer; the callers pass
        // string literals, which outlive the handler.
        return [this, item](QWidget* w) {
            auto* d = dynamic_cast<frmPaintColors*>(w);
            ASSERT_NE(d, nullptr);
            // The item comes first, because the colour goes to the item selected when the colour
            // dialog is opened.
            chooseCombo(*d, itemNamed(*d, item));
            user_->then("QColorDialog", [](QWidget* c) {
                auto* cd = qobject_cast<QColorDialog*>(c);
                cd->setCurrentColor(QColor(255, 0, 255));
                cd->accept();
            });
            // Opens the colour dialog, so the answer to it has to be queued before this click;
            // queued after it, nobody would close that dialog.
            d->CmdSet->click();
        };
    };
    // one line item magenta
    auto magentaLine = [](const char* item) {
        return [item](QWidget* w) {
            auto* d = dynamic_cast<frmSetLine*>(w);
            ASSERT_NE(d, nullptr);
            chooseCombo(*d, itemNamed(*d, item));
            d->ShpLine[13]->click();
        };
    };
    // one size three times and one more
    auto larger = [](const char* item) {
        // Works on the size shown in the dialog instead of setting a fixed one, so it differs from
        // whatever value is in effect.
        return [item](QWidget* w) {
            auto* d = dynamic_cast<frmMaxOrdinate*>(w);
            ASSERT_NE(d, nullptr);
            chooseCombo(*d, itemNamed(*d, item));
            // The added 1 makes even a size of 0 change: 0 becomes 1, 2 becomes 7. Text that is no
            // number reads as 0 and also gives 1.
            d->txtOrdinate->setText(QString::number(d->txtOrdinate->text().toDouble() * 3 + 1));
        };
    };
    // Joins two changes made in the same open dialog. `a` runs first, so the test in `b` that its
    // box is enabled sees the dialog as `a` left it.
    auto both = [](std::function<void(QWidget*)> a, std::function<void(QWidget*)> b) {
        return [a, b](QWidget* w) { a(w), b(w); };
    };
    // the first support of the floor settles by a prescribed 5 mm
    auto prescribedSettlement = [](const fs::path& header) {
        // replace_extension changes the path in place, so it is applied to a copy and the caller's
        // header path stays as it is.
        fs::path p31 = header;
        p31.replace_extension(".P31");
        std::ifstream in(p31);
        std::vector<std::string> lines;
        // Drops the carriage return and what follows it. For a line without one, find gives npos
        // and substr keeps the whole line.
        for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
        // The same file is written below, so the reading stream is closed first.
        in.close();
        ASSERT_GT(lines.size(), 6u);
        // Guards the fixed line index: if the example's support data were laid out differently,
        // the row stops here and no other value is overwritten.
        ASSERT_EQ(lines[5], "0");  // w of support 1 (type, node, w, theta x, theta y)
        lines[5] = "0.005";
        // Opening truncates the file. Binary mode keeps the "\r\n" below as written; in text mode
        // Windows would turn it into "\r\r\n".
        std::ofstream out(p31, std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
    };
    // the font dialog of the font-name button answered by `act`
    auto fontChoice = [this](std::function<void(QFontDialog&)> act) {
        // Two dialogs are nested here: the setting dialog is open while its button brings up the
        // font dialog. The answer for the inner one is queued before the click, as for the fill
        // colours.
        return [this, act](QWidget* w) {
            auto* d = dynamic_cast<frmFont*>(w);
            ASSERT_NE(d, nullptr);
            user_->then("QFontDialog", [act](QWidget* f) {
                auto* fd = qobject_cast<QFontDialog*>(f);
                act(*fd);
                fd->accept();
            });
            d->cmdFontName->click();
        };
    };
    auto styled = [](std::function<void(QFont&)> set) {
        return [set](QFontDialog& fd) {
            // Starts from the font in effect and alters one attribute, so family and size stay and
            // the picture can differ by that attribute alone.
            QFont f = fd.currentFont();
            set(f);
            fd.setCurrentFont(f);
        };
    };
    // the raft as a slab with girders: 24 beams of group 1, 0.4 m wide, along y = 4 m (nodes 201..225)
    auto withGirders = [](const fs::path& header) {
        // The header is read, one flag is set and everything is written back, so the other
        // settings of the example are kept.
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
        h.flags[kalfiles::FlagSlabWithGirders] = 1;
        kalfiles::writeMethodHeader(header.string(), h);
        kalfiles::BeamFileData b;
        // Runs from 201 to 224 and joins each node to the next: 201-202, 202-203, up to 224-225.
        // That makes 24 beams over 25 nodes; a bound of 225 included would reach past the last
        // node of the line.
        for (int32_t n = 201; n < 225; ++n) b.beams.push_back({1, n, n + 1});
        b.groups.push_back({3.0e7f, 1.25e7f, 0.0072f, 0.005f, 6.0f, 0.6f, 0.4f});
        b.rectangular = true;
        fs::path gl1 = header;
        // replace_extension changes `gl1` and returns it, so the beams go next to the header under
        // the same name with the extension ".GL1".
        kalfiles::writeBeams(gl1.replace_extension(".GL1").string(), b);
    };
    // the raft's loads replaced by a line load, a line moment and a point moment (arrows)
    auto lineLoads = [](const fs::path& header) {
        fs::path pc1 = header;
        pc1.replace_extension(".PC1");
        kalfiles::SlabLoads l = kalfiles::readSlabLoads(pc1.string());
        // The old loads have to go before the new ones are added, so that the rows with
        // `lineLoads` show the line loads and moments and not the raft's own loads as well.
        kalfiles::clearLoads(l);
        l.LineLoads.push_back({20, 40, 1, 6, 11, 6});
        l.LineMoments.push_back({15, 15, 1, 2, 11, 2});
        l.MomentsX.push_back({50, 6, 4});
        l.ColumnTypes.push_back({0.5f, 0.5f});
        kalfiles::writeSlabLoads(pc1.string(), l);
    };
    // Folder and header belong together and are passed as a pair, for instance `raft` with
    // `raftH`; a mixed pair would name a header the folder does not have.
    const char *raft = "raft", *raftH = "RAFT.PO1", *floor = "slab_floor", *floorH = "FLOOR.PO1";
    const char *sprung = "sprung_raft", *sprungH = "SPRUNG.PO1", *piled = "piled_raft", *piledH = "PILED.PO1";
    const char *layered = "layered_raft", *layeredH = "LAYERED.PO1";
    // The last two members of a row may be left out: without `prepare` the example is unchanged,
    // without `plotFirst` nothing is switched on beforehand. The row for separated elements gives
    // an empty `prepare` to reach `plotFirst` 10, the box that "plot: separated elements" toggles.
    const std::vector<Row> rows = {
        {"plot: node numbers", raft, raftH, "mnuNet", "mnuPlotPar", plotCheck(0)},
        {"plot: coordinates", raft, raftH, "mnuNet", "mnuPlotPar", plotCheck(1)},
        {"plot: element numbers", raft, raftH, "mnuNet", "mnuPlotPar", plotCheck(2)},
        {"plot: element groups coloured", raft, raftH, "mnuMatrial", "mnuPlotPar", plotCheck(3)},
        {"plot: separated elements", raft, raftH, "mnuNet", "mnuPlotPar", plotCheck(10)},
        {"plot: boring areas coloured", raft, raftH, "mnuArrangementOfBoring", "mnuPlotPar", plotCheck(4)},
        {"plot: boring areas marked", raft, raftH, "mnuArrangementOfBoring", "mnuPlotPar", plotCheck(6)},
        {"plot: boring area borders", layered, layeredH, "mnuArrangementOfBoring", "mnuPlotPar",
         both(plotCheck(4), plotCheck(5))},
        {"plot: grid of axes", raft, raftH, "mnuNet", "mnuPlotPar", plotCheck(7)},
        {"plot: grid over the entire area", raft, raftH, "mnuNet", "mnuPlotPar", plotCheck(8)},
        {"plot: columns at supports", floor, floorH, "mnuBoundaryCondition", "mnuPlotPar", plotCheck(9)},
        {"plot: columns at springs", sprung, sprungH, "MnuSpringSupport", "mnuPlotPar", plotCheck(9)},
        {"display: loads", raft, raftH, "mnuLoads", "mnuBeschriftung", displayItem(0)},
        {"display: boundary conditions", floor, floorH, "mnuBoundaryCondition", "mnuBeschriftung", displayItem(1),
         prescribedSettlement},
        {"display: springs", sprung, sprungH, "MnuSpringSupport", "mnuBeschriftung", displayItem(2)},
        {"display: element groups", raft, raftH, "mnuMatrial", "mnuBeschriftung", displayItem(3)},
        {"display: piles", piled, piledH, "mnuPiles", "mnuBeschriftung", displayItem(5)},
        {"display: settlement", sprung, sprungH, "mnuAdditionalSettlement", "mnuBeschriftung", displayItem(6)},
        {"font: larger", raft, raftH, "mnuLoads", "mnuFontSizeandName",
         [](QWidget* w) {
             // Steps up from the size in effect, so the row needs no knowledge of the default font
             // size.
             auto* d = dynamic_cast<frmFont*>(w);
             ASSERT_NE(d, nullptr);
             for (int i = 0; i < 4; ++i) d->UpDnUp->click();
         }},
        {"font: colour", raft, raftH, "mnuLoads", "mnuFontSizeandName", fontChoice([](QFontDialog& fd) {
             // The colour box is looked up by object name because QFontDialog has no member for
             // it; the pointer is asserted, since findChild gives null when there is none.
             auto* c = fd.findChild<QComboBox*>("cboFontColor");
             ASSERT_NE(c, nullptr);
             // Selects by the stored colour value and not by position, so the order of the list
             // does not matter.
             c->setCurrentIndex(c->findData(0x0000FF));
         })},
        {"font: bold", raft, raftH, "mnuLoads", "mnuFontSizeandName",
         fontChoice(styled([](QFont& f) { f.setBold(!f.bold()); }))},
        {"font: italic", raft, raftH, "mnuLoads", "mnuFontSizeandName",
         fontChoice(styled([](QFont& f) { f.setItalic(!f.italic()); }))},
        {"font: underline", raft, raftH, "mnuLoads", "mnuFontSizeandName",
         fontChoice(styled([](QFont& f) { f.setUnderline(!f.underline()); }))},
        {"font: strike-out", raft, raftH, "mnuLoads", "mnuFontSizeandName",
         fontChoice(styled([](QFont& f) { f.setStrikeOut(!f.strikeOut()); }))},
        {"lines: every item magenta", raft, raftH, "mnuNet", "MnuLineFormat",
         [](QWidget* w) {
             auto* d = dynamic_cast<frmSetLine*>(w);
             ASSERT_NE(d, nullptr);
             // Counts down to 0, so every item is coloured and the dialog is confirmed with the
             // first item selected. An empty list would run no step.
             for (int i = d->CboItem->count() - 1; i >= 0; --i) {
                 chooseCombo(*d, i);
                 d->ShpLine[13]->click();
             }
         }},
        {"lines: loads", raft, raftH, "mnuLoads", "MnuLineFormat", magentaLine("الأحمال")},
        {"lines: elements", raft, raftH, "mnuNet", "MnuLineFormat", magentaLine("العناصر")},
        {"lines: boundary conditions", floor, floorH, "mnuBoundaryCondition", "MnuLineFormat", magentaLine("شروط حدية")},
        {"lines: springs", sprung, sprungH, "MnuSpringSupport", "MnuLineFormat", magentaLine("ركائز يايات")},
        {"lines: piles", piled, piledH, "mnuPiles", "MnuLineFormat", magentaLine("الخوازيق في المسقط الأفقي")},
        {"lines: pile hatching", piled, piledH, "mnuPiles", "MnuLineFormat", magentaLine("تظليل الخازوق")},
        {"lines: settlement", sprung, sprungH, "mnuAdditionalSettlement", "MnuLineFormat", magentaLine("هبوط تربة إضافي")},
        {"lines: borings", layered, layeredH, "mnuArrangementOfBoring", "MnuLineFormat", magentaLine("جسات")},
        {"fill: loads", raft, raftH, "mnuLoads", "MnuPainFormat", magentaFill("الأحمال")},
        {"fill: slab material 1", raft, raftH, "mnuMatrial", "MnuPainFormat", magentaFill("مادة بلاطة رقم 1")},
        {"fill: boundary conditions", floor, floorH, "mnuBoundaryCondition", "MnuPainFormat", magentaFill("شروط حدية")},
        {"fill: springs", sprung, sprungH, "MnuSpringSupport", "MnuPainFormat", magentaFill("يايات")},
        {"fill: settlement", sprung, sprungH, "mnuAdditionalSettlement", "MnuPainFormat", magentaFill("هبوط تربة إضافي")},
        {"fill: pile group 1", piled, piledH, "mnuPiles", "MnuPainFormat", magentaFill("نموذج خوازيق رقم 1")},
        {"fill: boring zone II", layered, layeredH, "mnuArrangementOfBoring", "MnuPainFormat",
         magentaFill("المنطقة II: استكمال ثنائي")},
        {"size: loads in plan", raft, raftH, "mnuLoads", "mnuOrdinate", larger("أقصى قطر للأحمال في المسقط الأفقي")},
        {"size: boundary conditions", floor, floorH, "mnuBoundaryCondition", "mnuOrdinate",
         larger("أقصى طول ضلع للحدود الانتقالية")},
        {"size: vertical springs", sprung, sprungH, "MnuSpringSupport", "mnuOrdinate", larger("أقصى طول لليايات الرأسية")},
        {"size: separated elements", raft, raftH, "mnuNet", "mnuOrdinate",
         larger("أقصى طول للمسافة بين العناصر المنفصلة"), {}, 10},
        {"size: borings", layered, layeredH, "mnuArrangementOfBoring", "mnuOrdinate", larger("أقصى قطر للجسات")},
        {"plot: girder thickness", raft, raftH, "mnuBeamElement", "mnuPlotPar", plotCheck(11), withGirders},
        {"plot: girders coloured", raft, raftH, "mnuBeamElement", "mnuPlotPar", plotCheck(12), withGirders},
        {"display: girder system", raft, raftH, "mnuBeamElement", "mnuBeschriftung", displayItem(4), withGirders},
        {"lines: girders", raft, raftH, "mnuBeamElement", "MnuLineFormat", magentaLine("عناصر الكمرات"), withGirders},
        {"fill: girder group 1", raft, raftH, "mnuBeamElement", "MnuPainFormat", magentaFill("نموذج كمرات رقم 1"),
         withGirders},
        {"font: girder labels larger", raft, raftH, "mnuBeamElement", "mnuFontSizeandName",
         [](QWidget* w) {
             auto* d = dynamic_cast<frmFont*>(w);
             ASSERT_NE(d, nullptr);
             for (int i = 0; i < 4; ++i) d->UpDnUp->click();
         },
         withGirders},
        {"display: line loads", raft, raftH, "mnuLoads", "mnuBeschriftung", displayItem(0), lineLoads},
        {"lines: line loads", raft, raftH, "mnuLoads", "MnuLineFormat", magentaLine("الأحمال"), lineLoads},
        {"size: load arrows", raft, raftH, "mnuLoads", "mnuOrdinate", larger("أقصى طول للأحمال كأسهم"), lineLoads},
        {"font: line load labels larger", raft, raftH, "mnuLoads", "mnuFontSizeandName",
         [](QWidget* w) {
             auto* d = dynamic_cast<frmFont*>(w);
             ASSERT_NE(d, nullptr);
             for (int i = 0; i < 4; ++i) d->UpDnUp->click();
         },
         lineLoads},
    };
    // Numbers the copies "case0", "case1" and so on, so that no row opens files another row has
    // changed.
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        startShown("app_settings_family", user_);
        const fs::path header = copyExample(r.folder, r.header, "case" + std::to_string(n++));
        // Calling an empty std::function throws, hence the test. An ASSERT inside `prepare` leaves
        // only the lambda; the macro passes that failure on and ends the test.
        if (r.prepare) {
            ASSERT_NO_FATAL_FAILURE(r.prepare(header));
        }
        NetEditorWindow* e = openProject(header, r.editor);
        ASSERT_NE(e, nullptr);
        // Has to come before `first` is taken, so that the row's own setting is the only
        // difference between the pictures. It is saved, not just confirmed, because the restart
        // would forget it otherwise.
        if (r.plotFirst >= 0)
            confirm(*e, {"first", r.folder, r.header, r.editor, "mnuPlotPar", plotCheck(r.plotFirst)}, true, true);
        const QImage first = e->viewImage();
        const QImage changed = confirm(*e, r, true);
        EXPECT_NE(changed, first) << "the picture changes at once";
        // Catches a dialog that alters a value merely by showing it and taking it back, for
        // example by rounding.
        EXPECT_EQ(confirm(*e, r, false), changed) << "confirmed without a change";
        // The only confirmation of the row's setting that presses Save; the restart below relies
        // on it, since the two before it pressed OK alone.
        EXPECT_EQ(confirm(*e, r, false, true), changed) << "saved without a change";
        // a setting change keeps the zoom; a new start frames the whole page
        click(*e, "mnuRedraw");
        settle();
        // The reference for the restart. `changed` will not do, as it may have been drawn at
        // another zoom than the one a fresh editor starts with.
        const QImage whole = e->viewImage();
        restart();
        // The earlier editor was closed by the restart, so the pointer is taken anew before it is
        // used.
        e = openProject(header, r.editor);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->viewImage(), whole) << "applied after a restart";
        // Shuts out the case in which the redraw and the restart both fell back to the unchanged
        // setting: they would equal each other and pass the line above.
        EXPECT_NE(e->viewImage(), first);
        endShown(user_);
    }
}

// OK applies a setting until the program ends and writes nothing; Save keeps
// it. Confirmed with OK alone, the program ended and started again draws as
// before the change, one row per kind of settings file.
TEST_F(SettingsFamily, ASettingConfirmedWithOkAloneLastsUntilTheProgramEnds) {
    // Chooses no item and so colours the one the dialog opens on; the net has to draw that item,
    // or the row fails at its first comparison.
    auto magentaLine = [](QWidget* w) {
        auto* d = dynamic_cast<frmSetLine*>(w);
        ASSERT_NE(d, nullptr);
        d->ShpLine[13]->click();
    };
    auto larger = [](QWidget* w) {
        auto* d = dynamic_cast<frmMaxOrdinate*>(w);
        ASSERT_NE(d, nullptr);
        chooseCombo(*d, itemNamed(*d, "أقصى قطر للأحمال في المسقط الأفقي"));
        d->txtOrdinate->setText(QString::number(d->txtOrdinate->text().toDouble() * 3 + 1));
    };
    auto fontLarger = [](QWidget* w) {
        auto* d = dynamic_cast<frmFont*>(w);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < 4; ++i) d->UpDnUp->click();
    };
    // `prepare` and `plotFirst` are left out in these rows, so nothing is saved before the change
    // under test.
    const std::vector<Row> rows = {
        {"plot parameters", "raft", "RAFT.PO1", "mnuNet", "mnuPlotPar", plotCheck(0)},
        {"display values", "raft", "RAFT.PO1", "mnuLoads", "mnuBeschriftung", displayItem(0)},
        {"lines", "raft", "RAFT.PO1", "mnuNet", "MnuLineFormat", magentaLine},
        {"sizes", "raft", "RAFT.PO1", "mnuLoads", "mnuOrdinate", larger},
        {"font", "raft", "RAFT.PO1", "mnuLoads", "mnuFontSizeandName", fontLarger},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        startShown("app_settings_ok_alone", user_);
        const fs::path header = copyExample(r.folder, r.header, "ok" + std::to_string(n++));
        NetEditorWindow* e = openProject(header, r.editor);
        ASSERT_NE(e, nullptr);
        const QImage first = e->viewImage();
        // `confirm` is called without `save`, so the dialog is closed by OK alone. The change must
        // show here, or the comparison after the restart would prove nothing.
        EXPECT_NE(confirm(*e, r, true), first) << "applied at once";
        restart();
        e = openProject(header, r.editor);
        ASSERT_NE(e, nullptr);
        // Both pictures come from an editor just opened, so they are framed alike and can be
        // compared without a redraw first.
        EXPECT_EQ(e->viewImage(), first) << "OK alone is not kept after the program ends";
        endShown(user_);
    }
}

namespace {

// The settings of the main window's "معطيات رئيسية" menu that the editors draw
// with: the unit and the number format of a quantity, seen in the editor that
// writes it.
struct MainRow {
    // Names the row in failure messages through SCOPED_TRACE.
    const char* name;
    const char* folder;
    const char* header;
    // Closed before the main window's dialog is used and opened again for the picture, so the new
    // setting is seen in a freshly opened editor.
    const char* editor;
    const char* menu;                   // of the main window
    int box;                            // unit box (0..3) or number format entry
    bool coordinates;                   // the node coordinates shown first
    bool changes = true;                // false: the picture shows nothing of that setting
};

}  // namespace

// Unlike the net editor's own settings, these are made in the main window: `through` closes the
// editors, saves the dialog and opens the editor again. Each row compares the picture before,
// after the change, after a save without a change and after a restart.
TEST_F(SettingsFamily, EveryUnitAndNumberFormatChangesTheEditorsPictureStaysWithoutAChangeAndIsAppliedAfterARestart) {
    const std::vector<MainRow> rows = {
        {"units: lengths (1) of the coordinates", "raft", "RAFT.PO1", "mnuNet", "mnuUnits", 0, true},
        {"units: lengths (2) of the settlements", "sprung_raft", "SPRUNG.PO1", "mnuAdditionalSettlement", "mnuUnits", 1, false},
        {"units: forces (1) of the loads", "raft", "RAFT.PO1", "mnuLoads", "mnuUnits", 2, false},
        {"units: forces (1) of the springs", "sprung_raft", "SPRUNG.PO1", "MnuSpringSupport", "mnuUnits", 2, false},
        {"formats: loads", "raft", "RAFT.PO1", "mnuLoads", "mnuNoFormat", 0, false},
        {"formats: settlements", "sprung_raft", "SPRUNG.PO1", "mnuAdditionalSettlement", "mnuNoFormat", 1, false},
        // spring labels are the constants' plain text: no number format reaches them
        {"formats: subgrade reaction", "sprung_raft", "SPRUNG.PO1", "MnuSpringSupport", "mnuNoFormat", 6, false, false},
        {"formats: dimensions of the coordinates", "raft", "RAFT.PO1", "mnuNet", "mnuNoFormat", 8, true},
    };
    // The main window's dialog shown from its menu, changed (or not), saved; the editor's picture then.
    auto through = [this](const MainRow& r, bool change) {
        // Makes the caller's editor pointer stale, which is why this lambda returns a picture and
        // the loop does not use the old pointer afterwards.
        closeEditors();
        bool shown = false;
        // Matches the common base of both dialogs; the handler then finds out which of the two it
        // has.
        user_->script.push_back({[](QWidget* w) { return qobject_cast<DataShell::SettingsDialog*>(w) != nullptr; },
                                 [&](QWidget* w) {
                                     shown = true;
                                     if (auto* u = qobject_cast<DataShell::FrmUnits*>(w)) {
                                         // One index covers two arrays: 0 and 1 are the length
                                         // boxes, 2 and 3 the force boxes. A row with `box` 2
                                         // therefore reaches CboForce[0].
                                         QComboBox* b = r.box < 2 ? u->CboLength[size_t(r.box)]
                                                                  : u->CboForce[size_t(r.box - 2)];
                                         // Takes the next unit and wraps round at the end: in a
                                         // box with three entries, index 2 goes to 0. With two or
                                         // more entries the unit always differs from the one
                                         // before.
                                         if (change) b->setCurrentIndex((b->currentIndex() + 1) % b->count());
                                         u->cmdSave->click();
                                     } else if (auto* f = qobject_cast<DataShell::FrmNoFormat*>(w)) {
                                         // QComboBox sends `activated` for a choice by the user,
                                         // not for setCurrentIndex, so the signal is emitted by
                                         // hand to make the dialog turn to this entry.
                                         emit f->CboFormat->activated(r.box);
                                         // Read after the signal, so that it is the format of the
                                         // chosen entry and not of the one shown when the dialog
                                         // opened.
                                         const QString t = f->txtFormat->text();
                                         // Gives more decimals in either case: "0.0" becomes
                                         // "0.000", and a format without a point, such as "0", is
                                         // replaced by "0.000".
                                         if (change) f->txtFormat->setText(t.contains('.') ? t + "00" : "0.000");
                                         f->cmdSave->click();
                                     }
                                 }});
        vorna_test::clickMenuItem(*window_, r.menu);
        settle();
        EXPECT_TRUE(shown) << user_->all();
        user_->script.clear();
        NetEditorWindow* e = openEditor(r.editor);
        settle();
        EXPECT_NE(e, nullptr) << user_->all();
        // A missing editor has already been reported; the null image lets the lambda return
        // instead of using a null pointer.
        return e ? e->viewImage() : QImage();
    };
    int n = 0;
    for (const MainRow& r : rows) {
        SCOPED_TRACE(r.name);
        startShown("app_settings_family_main", user_);
        const fs::path header = copyExample(r.folder, r.header, "case" + std::to_string(n++));
        NetEditorWindow* e = openProject(header, r.editor);
        ASSERT_NE(e, nullptr);
        // The net editor's coordinates must be switched on for their unit or format to show. They
        // are saved as well, since the picture after the restart needs them too.
        if (r.coordinates) confirm(*e, {"coordinates", r.folder, r.header, r.editor, "mnuPlotPar", plotCheck(1)}, true, true);
        const QImage first = e->viewImage();
        const QImage changed = through(r, true);
        // A row with `changes` false asserts the opposite, so a setting that began to affect that
        // picture would be noticed.
        if (r.changes) EXPECT_NE(changed, first) << "the picture changes";
        else EXPECT_EQ(changed, first) << "the picture stays";
        EXPECT_EQ(through(r, false), changed) << "saved without a change";
        restart();
        e = openProject(header, r.editor);
        ASSERT_NE(e, nullptr);
        // `changed` serves as the reference without a redraw, because `through` took it from a
        // newly opened editor, framed like the one after the restart.
        EXPECT_EQ(e->viewImage(), changed) << "applied after a restart";
        endShown(user_);
    }
}

// The value box of the line, size and font dialogs by keyboard: a value typed
// and Enter keeps the dialog open with the focus on OK and writes no file;
// Enter there confirms, and the value typed is the item's from then on.
TEST_F(SettingsFamily, EnterInTheValueBoxMovesToOkWhichConfirms) {
    // The value box is a member of each dialog class and not of the base, so a row brings a
    // function that fetches it.
    struct KeyRow {
        const char* name;
        const char* editor;
        const char* menu;
        std::function<QLineEdit*(SettingDialogBase&)> box;
    };
    // The casts are to references, so a menu item that opened another dialog class would end in
    // std::bad_cast rather than a null pointer.
    const std::vector<KeyRow> rows = {
        {"lines", "mnuNet", "MnuLineFormat", [](SettingDialogBase& d) { return dynamic_cast<frmSetLine&>(d).TxtLinewidth; }},
        {"sizes", "mnuLoads", "mnuOrdinate", [](SettingDialogBase& d) { return dynamic_cast<frmMaxOrdinate&>(d).txtOrdinate; }},
        {"font", "mnuLoads", "mnuFontSizeandName", [](SettingDialogBase& d) { return dynamic_cast<frmFont&>(d).txtFont; }},
    };
    // One start serves all three rows; the project is closed and opened again between them.
    startShown("app_settings_enter", user_);
    const fs::path header = copyExample("raft", "RAFT.PO1", "enter");
    // Maps each file's path to its full content, for the project folder and the user folder.
    // Comparing two such maps shows a file that was added, removed or altered.
    auto files = [&] {
        std::map<std::string, std::string> all;
        // A folder that does not exist is skipped, since the directory iterator throws for one.
        for (const fs::path& dir : {header.parent_path(), root_ / "user"})
            if (fs::exists(dir))
                for (const auto& f : fs::recursive_directory_iterator(dir))
                    if (f.is_regular_file()) {
                        std::ifstream in(f.path(), std::ios::binary);
                        all[f.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
                    }
        return all;
    };
    for (const KeyRow& r : rows) {
        SCOPED_TRACE(r.name);
        NetEditorWindow* e = openProject(header, r.editor);
        ASSERT_NE(e, nullptr);
        // Taken once the project is open, so that files written while opening do not count against
        // the Enter key.
        const auto before = files();
        vorna_test::EnterInBox typed;
        bool confirmed = false;
        std::map<std::string, std::string> afterEnter;
        user_->script.push_back({[](QWidget* w) { return dynamic_cast<SettingDialogBase*>(w) != nullptr; },
                                 [&](QWidget* w) {
                                     auto& d = *dynamic_cast<SettingDialogBase*>(w);
                                     // Item 0 is chosen explicitly here and again in the second
                                     // round, so the value is read back from the item it was typed
                                     // for.
                                     vorna_test::chooseItem(d, 0);
                                     typed = vorna_test::typeAndEnter(d, r.box(d), "7.25");
                                     // Must be taken before OK is pressed, so that it shows the
                                     // effect of Enter in the box alone.
                                     afterEnter = files();
                                     // If Enter closed the dialog there is no OK left to press;
                                     // `confirmed` stays false and the expectations below report
                                     // it.
                                     if (!d.isVisible()) return;
                                     QTest::keyClick(d.CmdOK, Qt::Key_Return);
                                     // Being closed is not enough, as Cancel closes the dialog
                                     // too; `applied()` has to agree.
                                     confirmed = !d.isVisible() && d.applied();
                                     // A dialog left open would keep the click on the menu item
                                     // from returning, so a failed confirmation is cancelled.
                                     if (d.isVisible()) d.CmdCancel->click();
                                 }});
        click(*e, r.menu);
        // An answer is taken out of the queue when its dialog comes, so an empty queue shows that
        // the dialog appeared.
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        user_->script.clear();
        EXPECT_TRUE(typed.stayedOpen) << "Enter in the box closed the dialog";
        EXPECT_EQ(typed.focus, "CmdOK");
        EXPECT_TRUE(afterEnter == before) << "Enter wrote a file";
        EXPECT_TRUE(confirmed) << "Enter on OK";
        // the value typed is the first item's now
        QString shown;
        user_->script.push_back({[](QWidget* w) { return dynamic_cast<SettingDialogBase*>(w) != nullptr; },
                                 [&](QWidget* w) {
                                     auto& d = *dynamic_cast<SettingDialogBase*>(w);
                                     vorna_test::chooseItem(d, 0);
                                     shown = r.box(d)->text();
                                     // The second round just reads the value and leaves by Cancel,
                                     // so it cannot change the setting it looks at.
                                     d.CmdCancel->click();
                                 }});
        click(*e, r.menu);
        user_->script.clear();
        // Compared as numbers, so "7.25" and "7.250" both count. If the dialog did not come,
        // `shown` is empty, reads as 0 and fails.
        EXPECT_EQ(shown.toDouble(), 7.25) << shown.toStdString();
        closeEditors();
        // The next row opens the same header again, so the project is closed first.
        window_->CloseProject(false);
        settle();
    }
}
