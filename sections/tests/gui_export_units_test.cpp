// The section program started as its main starts it, its sections drawn
// through the bar's result lists and the range dialog, in metres and in
// feet, inches and kips, with the shipped and with changed number formats:
// the values table exported from the File menu heads and gives its positions
// in the user's unit, a reaction stands only where it exists, the key and
// axes dialogs show the user's unit and keep an untouched value exactly, and
// the print command writes the file it proposes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QComboBox>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <array>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "files/codecs/method_files.h"
#include "testing/modal_dialog.h"
#include "common/dialogs/common_dialog.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "platform/qt/qt_wait_window.h"
#include "program_common/units/bas_units.h"
#include "section_range/gui/frm_section_rang.h"
#include "sections/core/section_project.h"
#include "sections/core/section_run.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "sections/tests/section_test_support.h"
#include "testing/print_replace.h"
#include "testing/program_start.h"
#include "testing/setting_dialog_rows.h"
#include "common/drawing/setting_dialogs.h"
#include "section_range/tests/record_lines.h"

namespace fs = std::filesystem;
using namespace sections;
using section_range::FrmSectionRang;

namespace {

// Runs f on the next modal dialog that shows (polled, so a nested exec is reached).
void onNextDialog(const std::function<void(QDialog&)>& f) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            f(*d);
        }
    });
    timer->start(20);
}

std::vector<std::vector<std::string>> readCsv(const fs::path& p) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) cells.push_back(cell), cell.clear();
            else cell += c;
        }
        cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

const UnitSettings kFeet{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};

class SectionUnits : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = vorna_test::programTestRoot("sec_units", true);
        saved_ = unitSettings();
        window_ = startSectionProgram(vorna_test::testApplication("vornasectionqe9"), 0);
        programUi_ = &plat::interaction();
        plat::setInteraction(&ui_);
        window_->SettingsFolder = (root_ / "user").string() + "/";
        dir_ = root_ / "project";
        fs::create_directories(dir_);
        // 12 x 6 squares of 1 m; a settlement and a moment field, a reaction at node (0, 0) only
        const std::string po1 = sections_test::writeGridProject(dir_, "PLATE", 12, 6, 1);
        sections_test::writeField(dir_ / "PLATE.PH1", 12, 6, 1, [](double x, double y) { return 0.001 * x + 0.0001 * y; });
        sections_test::writeField(dir_ / "PLATE.PH3", 12, 6, 1, [](double x, double y) { return 10 * x - 3 * y; });
        sections_test::writeField(dir_ / "PLATE.H10", 12, 6, 1, [](double x, double y) { return x == 0 && y == 0 ? 576.5 : 0.0; });
        sections_test::writeField(dir_ / "PLATE.H11", 12, 6, 1, [](double, double) { return 0.0; });
        sections_test::writeField(dir_ / "PLATE.H12", 12, 6, 1, [](double, double) { return 0.0; });
        supports(po1, true, "3\r\n");
        ASSERT_TRUE(window_->openProject(po1));
    }
    void TearDown() override {
        FrmSectionRang::OnShow = nullptr;
        MDISection::DialogOnShow = nullptr;
        window_.reset();
        unitSettings() = saved_;
        plat::setInteraction(nullptr);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The supports flag of the project's header and the solver's count of fixed
    // degrees of freedom (".P33", none when count is null).
    static void supports(const std::string& po1, bool on, const char* count) {
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(po1);
        h.flags[5] = on ? 1 : 2;
        kalfiles::writeMethodHeader(po1, h);
        const fs::path p33 = fs::path(po1).replace_extension(".P33");
        std::error_code ec;
        fs::remove(p33, ec);
        if (count) std::ofstream(p33, std::ios::binary) << count;
    }
    // A section of a bar button with a result of its list, the four boxes typed in the unit shown.
    void draw(const char* key, const std::string& result, const std::array<double, 4>& metres) {
        attempt(key, result, metres);
        ASSERT_NE(window_->state.MetafileHandle, 0) << (ui_.messages().empty() ? "" : ui_.messages().back().text);
    }
    // The same, whatever the run does.
    void attempt(const char* key, const std::string& result, const std::array<double, 4>& metres) {
        bool shown = false;
        FrmSectionRang::OnShow = [&](FrmSectionRang& d) {
            shown = true;
            const double f = unitSettings().Unit_Length1Factor;
            for (int i = 0; i < 4; ++i) d.setText(i, ClsKalder::NumberText(metres[static_cast<size_t>(i)] * f));
            d.clickOK();
            if (d.isVisible()) {
                ADD_FAILURE() << "the range dialog refused the section";
                d.clickCancel();
            }
        };
        QMenu* drop = window_->resultDropDown(key);
        ASSERT_NE(drop, nullptr) << key;
        QAction* pick = nullptr;
        for (QAction* a : drop->actions())
            if (a->text().toStdString() == result) pick = a;
        if (!pick) {
            std::string all;
            for (QAction* a : drop->actions()) all += a->text().toStdString() + "|";
            FAIL() << result << " not in " << all;
        }
        pick->trigger();
        FrmSectionRang::OnShow = nullptr;
        ASSERT_TRUE(shown);
    }
    // The values table through File > Export values, saved under the name given.
    std::vector<std::vector<std::string>> exportValues(const std::string& name) {
        const fs::path csv = dir_ / name;
        onNextDialog([csv, this](QDialog& d) {
            dialogTitle_ = d.windowTitle().toStdString();
            // the name typed into the dialog's name box, as a user would
            if (auto* name = d.findChild<QLineEdit*>("fileNameEdit")) name->setText(QString::fromStdString(csv.string()));
            else if (auto* f = qobject_cast<QFileDialog*>(&d)) vorna_test::typeFileName(*f, QString::fromStdString(csv.string()));
            QMetaObject::invokeMethod(&d, [&d] { d.accept(); }, Qt::QueuedConnection);
        });
        window_->action("MnuExportValues")->trigger();
        EXPECT_EQ(dialogTitle_, "حفظ باسم") << "the save dialog's own Arabic title";
        return readCsv(csv);
    }
    std::string dialogTitle_;
    fs::path root_, dir_;
    UnitSettings saved_;
    plat::ScriptedInteraction ui_;
    plat::Interaction* programUi_ = nullptr;  // the one the program's start installed
    std::unique_ptr<MDISection> window_;
};

}  // namespace

// x, y and arbitrary sections, in metres and in feet, with the shipped and a
// changed dimension format: the position column says its direction and unit,
// and its numbers are the distances along the section in that unit and format,
// as the page's axis and the workbook give them.
TEST_F(SectionUnits, TheValuesTableGivesPositionsInTheUsersUnit) {
    const std::string mx = "عزوم mx";
    struct Kind {
        const char* key;
        std::array<double, 4> box;  // in metres, as the dialog's boxes
        const char* head;
        double step;  // metres between the first two points
        double span;  // metres of the whole section, its last position
    } kinds[] = {{"mnuSections(0)", {3, 3, 0, 12}, "x", 1, 12},
                 {"mnuSections(4)", {4, 4, 0, 6}, "y", 1, 6},
                 {"mnuSections(8)", {0, 0, 12, 6}, "s", std::hypot(12, 6) / std::round(std::hypot(12, 6)), std::hypot(12, 6)}};
    int n = 0;
    for (const bool feet : {false, true})
        for (const char* dimension : {"0.00", "0.0"})
            for (const Kind& k : kinds) {
                SCOPED_TRACE(std::string(feet ? "ft " : "m ") + dimension + " " + k.head);
                unitSettings() = feet ? kFeet : saved_;
                window_->state.settings.FmtDimension = dimension;
                window_->state.DxInt = window_->state.DyInt = 1;
                draw(k.key, mx, k.box);
                const UnitSettings& u = unitSettings();
                const auto rows = exportValues("values" + std::to_string(++n) + ".csv");
                ASSERT_GE(rows.size(), 3u) << (ui_.messages().empty() ? std::string() : ui_.messages().back().text)
                                           << " " << window_->statusBar()->currentMessage().toStdString();
                EXPECT_EQ(rows[0][0], std::string(k.head) + " " + u.Unit_Length1Symb);
                // one precision for the column: the format's places, or those
                // that show its largest position with three significant digits
                char largest[32];
                std::snprintf(largest, sizeof largest, "%.2e", k.span * u.Unit_Length1Factor);
                const int places = std::max(static_cast<int>(std::string(dimension).size()) - 2,
                                            2 - std::atoi(std::strchr(largest, 'e') + 1));
                const std::string column = "0." + std::string(static_cast<size_t>(places), '0');
                EXPECT_EQ(rows[1][0], BasUnits::FormatValue(0, column));
                EXPECT_EQ(rows[2][0], BasUnits::FormatValue(k.step * u.Unit_Length1Factor, column));
                // the workbook's x column in the same unit and format, its title naming the unit
                const DrawChartRequest chart = sectionChartRequest(window_->state);
                EXPECT_NE(chart.X_Title.find(u.Unit_Length1Symb), std::string::npos) << chart.X_Title;
                EXPECT_NEAR(chart.CellTxt[2][1] - chart.CellTxt[1][1], std::stod(rows[2][0]) - std::stod(rows[1][0]),
                            std::pow(10.0, -(static_cast<int>(std::string(dimension).size()) - 2)) + 1e-9);
                // the curve's title on the page in the same unit
                if (k.head != std::string("s"))
                    EXPECT_NE(window_->state.CurveTexts.at(0).find(u.Unit_Length1Symb), std::string::npos);
            }
}

// A reaction at node (0, 0) only, on an arbitrary line along the edge x = 0:
// in every unit the table gives it at that node and nowhere else.
TEST_F(SectionUnits, AReactionStandsOnlyWhereItExists) {
    const std::string V = "ردود الأفعال V";
    int n = 0;
    for (const bool feet : {false, true})
        for (const char* format : {"0.0", "0.000"}) {
            SCOPED_TRACE(std::string(feet ? "ft " : "m ") + format);
            unitSettings() = feet ? kFeet : saved_;
            window_->state.settings.FmtReaction = format;
            window_->state.DxInt = window_->state.DyInt = 0.8f;
            draw("mnuSections(8)", V, {0, 0, 0, 6});
            const auto rows = exportValues("reaction" + std::to_string(++n) + ".csv");
            ASSERT_GE(rows.size(), 4u);
            EXPECT_EQ(rows[1][1], BasUnits::FormatValue(576.5 * unitSettings().Unit_Force1Factor, format));
            for (size_t r = 2; r < rows.size(); ++r)
                EXPECT_TRUE(rows[r].size() < 2 || rows[r][1].empty()) << "at " << rows[r][0] << ": " << rows[r][1];
        }
}

// The key dialog in inches: each size in the second length unit and the
// dimension format; OK and Save with the boxes untouched keep every size
// exactly, a typed size is taken in inches. The axes dialog in kips keeps
// its untouched values too.
TEST_F(SectionUnits, UntouchedDialogBoxesKeepTheirValues) {
    unitSettings() = kFeet;
    window_->state.DxInt = window_->state.DyInt = 1;
    draw("mnuSections(0)", "عزوم mx", {3, 3, 0, 12});
    LegendSettings& l = window_->state.settings.legend;
    l.TitleBlockWidth = 8, l.TitleBlockHeight = 3, l.SymbolsWidth = 2.2f;
    const LegendSettings before = l;
    std::string width, symbols;
    MDISection::DialogOnShow = [&](QDialog& d) {
        width = d.findChild<QLineEdit*>("txtLegende(1)")->text().toStdString();
        symbols = d.findChild<QLineEdit*>("txtLegende(3)")->text().toStdString();
        d.findChild<QPushButton*>("cmdSave")->click();
        d.findChild<QPushButton*>("cmdOK")->click();
    };
    window_->command("mnuLegendeFormat");
    const std::string& dim = window_->state.settings.FmtDimension;
    EXPECT_EQ(width, BasUnits::FormatValue(8 / 2.54, dim));
    EXPECT_EQ(symbols, BasUnits::FormatValue(2.2f / 2.54, dim));
    EXPECT_TRUE(l == before) << "the sizes as they were: " << l.TitleBlockWidth << " " << l.SymbolsWidth;
    const LegendSettings file = readLegendSettings(window_->SettingsFolder);
    EXPECT_EQ(file.TitleBlockWidth, 8.0f);
    EXPECT_EQ(file.SymbolsWidth, 2.2f);
    MDISection::DialogOnShow = [&](QDialog& d) {
        d.findChild<QLineEdit*>("txtLegende(1)")->setText("2");
        d.findChild<QPushButton*>("cmdOK")->click();
    };
    window_->command("mnuLegendeFormat");
    EXPECT_NEAR(l.TitleBlockWidth, 5.08, 1e-5) << "2 in";
    EXPECT_EQ(l.SymbolsWidth, 2.2f);

    const ValueAxis axis = window_->state.axis;
    const float dx = window_->state.DxInt;
    MDISection::DialogOnShow = [](QDialog& d) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->objectName() == "cmdOK") b->click();
    };
    window_->command("mnuAchsen");
    EXPECT_EQ(window_->state.axis.Minimum, axis.Minimum);
    EXPECT_EQ(window_->state.axis.Maximum, axis.Maximum);
    EXPECT_EQ(window_->state.axis.Interval, axis.Interval);
    EXPECT_EQ(window_->state.DxInt, dx) << "1 m shown in feet and kept";
}

// Started with a project path relative to the start folder: the project is
// read by its absolute path, the print dialog proposes the file beside the
// project, the page is written there, and what the settings keep for later
// prints is a file that can be written; a kept file in a folder that is not
// there is not proposed again.
TEST_F(SectionUnits, ARelativeProjectPathPrintsAndKeepsAbsolutePaths) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    window_.reset();
    const fs::path before = fs::current_path();
    fs::current_path(root_);
    progshell::ProgramArguments args;
    args.words = {"project/PLATE.PO1"};
    auto started = progshell::startProgram(vorna_test::testApplication("vornasectionqe9"), sectionProgram(), args);
    ASSERT_FALSE(started.exitCode);
    window_ = std::move(started.window);
    plat::setInteraction(&ui_);
    window_->SettingsFolder = (root_ / "user").string() + "/";
    fs::current_path("/");
    EXPECT_EQ(window_->state.project.DataDir, dir_.string() + "/");
    draw("mnuSections(0)", "عزوم mx", {3, 3, 0, 12});
    const fs::path want = dir_ / ("PLATE" + window_->state.def.ResultSymbol + ".pdf");
    std::string proposed;
    onNextDialog([&](QDialog& d) {
        if (auto* p = qobject_cast<QPrintDialog*>(&d)) proposed = p->printer()->outputFileName().toStdString();
        d.accept();
    });
    window_->command("mnuPrintGraphic");
    EXPECT_EQ(proposed, want.string()) << "proposed beside the project";
    EXPECT_TRUE(fs::exists(want) && fs::file_size(want) > 500) << want;
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    const QString kept = GCommonDialog::CreatePrinterHDc("VORNA-قطاعات")->outputFileName();
    EXPECT_TRUE(QFileInfo(kept).isAbsolute() && QFileInfo(QFileInfo(kept).absolutePath()).isDir()) << kept.toStdString();
    // A file kept in a folder that is gone is not proposed again.
    ClsKalder::SavePrivateSetting("VORNA-قطاعات", "Device Name", "extra", std::string("/no such folder/x.pdf"));
    const QString again = GCommonDialog::CreatePrinterHDc("VORNA-قطاعات")->outputFileName();
    EXPECT_TRUE(QFileInfo(QFileInfo(again).absolutePath()).isDir()) << again.toStdString();
    fs::current_path(before);
}

// A section is drawn under the program's wait window: titled, its message
// line above "من فضلك انتظر!", and no other progress window.
TEST_F(SectionUnits, TheDrawingRunsUnderTheTitledWaitWindow) {
    ASSERT_NE(programUi_, nullptr);
    struct Watch : QObject {
        std::vector<std::string> titles, messages, pleaseWait;
        int others = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
            if (auto* w = qobject_cast<FrmWaitMessage*>(o)) {
                titles.push_back(w->windowTitle().toStdString());
                messages.push_back(plat::withoutBidiMarks(w->Lblmessage->text().toStdString()));
                pleaseWait.push_back(w->lblPlaeseWaite->text().toStdString());
            } else if (qobject_cast<QProgressDialog*>(o)) {
                ++others;
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    plat::setInteraction(programUi_);
    draw("mnuSections(0)", "عزوم mx", {3, 3, 0, 12});
    plat::setInteraction(&ui_);
    qApp->removeEventFilter(&watch);
    ASSERT_FALSE(watch.titles.empty());
    EXPECT_EQ(watch.others, 0);
    for (size_t k = 0; k < watch.titles.size(); ++k) {
        EXPECT_EQ(watch.titles[k], "VORNA-قطاعات");
        EXPECT_EQ(watch.pleaseWait[k], "من فضلك انتظر!");
        EXPECT_NE(watch.messages[k].find("يتم الآن رسم القطاعات!"), std::string::npos) << watch.messages[k];
    }
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<FrmWaitMessage*>(w) && w->isVisible());
}

// A result picked, then the section dialog cancelled: the pick stays the
// result for the next command, the drawn page stays as it was drawn.
TEST_F(SectionUnits, APickedResultStaysWhenTheSectionDialogIsCancelled) {
    draw("mnuSections(0)", "ازاحات w", {3, 3, 0, 12});
    const int32_t page = window_->state.MetafileHandle;
    const std::string title = window_->state.TitelU1;
    bool shown = false;
    FrmSectionRang::OnShow = [&](FrmSectionRang& d) {
        shown = true;
        d.clickCancel();
    };
    for (QAction* a : window_->resultDropDown("mnuSections(0)")->actions())
        if (a->text().toStdString() == "عزوم mx") a->trigger();
    FrmSectionRang::OnShow = nullptr;
    ASSERT_TRUE(shown);
    EXPECT_EQ(window_->state.def.ResultCaption, "عزوم mx");
    EXPECT_EQ(window_->state.MetafileHandle, page);
    EXPECT_EQ(window_->state.TitelU1, title);
}

// The scale dialog confirmed, with and without a page: the drawing layer's
// factor follows the scale, 0.05 / DrawingScale.
TEST_F(SectionUnits, TheScaleDialogSetsTheDrawingLayersFactor) {
    for (const bool withPage : {false, true}) {
        SCOPED_TRACE(withPage ? "with a page" : "no page");
        if (withPage) draw("mnuSections(0)", "ازاحات w", {3, 3, 0, 12});
        MDISection::DialogOnShow = [](QDialog& d) {
            auto* e = d.findChild<QLineEdit*>("txtScale");
            e->setText(QStringLiteral("200"));
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->objectName() == "cmdOK" || b->objectName() == "CmdOK") return b->click();
        };
        window_->command("mnuScale");
        MDISection::DialogOnShow = nullptr;
        EXPECT_FLOAT_EQ(window_->state.DrawingScale, 0.2f);
        EXPECT_FLOAT_EQ(VORNAGraphicClass::StoredAdjustmentFactor(), 0.05f / 0.2f);
    }
}

// A run cancelled in its wait window, or refused (a section outside the
// net), keeps the section drawn before: its definition, its title, its values
// export, and the page a drawing-settings dialog draws anew.
TEST_F(SectionUnits, ACancelledOrRefusedRunKeepsTheDrawnSection) {
    draw("mnuSections(0)", "ازاحات w", {3, 3, 0, 12});
    const std::string title = window_->state.TitelU1, unit = window_->state.ResultUnitText;
    const std::vector<std::vector<std::string>> drawn = exportValues("drawn.csv");
    ASSERT_GT(drawn.size(), 3u);
    const int32_t page = window_->state.MetafileHandle;
    auto expectDrawn = [&](const std::string& where) {
        EXPECT_EQ(window_->state.def.ResultCaption, "ازاحات w") << where;
        EXPECT_EQ(window_->state.TitelU1, title) << where;
        EXPECT_EQ(window_->state.ResultUnitText, unit) << where;
        EXPECT_EQ(window_->state.MetafileHandle, page) << where;
        EXPECT_EQ(exportValues("now.csv"), drawn) << where;
    };
    // Cancelled while the moments are sampled.
    ui_.cancelWaitAfter(3);
    attempt("mnuSections(1)", "عزوم mx", {0, 6, 0, 12});
    ui_.cancelWaitAfter(-1);
    expectDrawn("cancelled");
    // The axes dialog confirmed: the drawn section drawn anew.
    MDISection::DialogOnShow = [](QDialog& d) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->objectName() == "cmdOK") b->click();
    };
    window_->command("mnuAchsen");
    MDISection::DialogOnShow = nullptr;
    EXPECT_EQ(window_->state.def.ResultCaption, "ازاحات w");
    EXPECT_EQ(window_->state.TitelU1, title) << "redrawn with the drawn section's title";
    EXPECT_EQ(exportValues("redrawn.csv"), drawn);
    // Refused: a section beside the net.
    ui_.clear();
    attempt("mnuSections(0)", "عزوم mx", {99, 99, 0, 12});
    EXPECT_FALSE(ui_.messages().empty()) << "the refusal is said";
    EXPECT_EQ(window_->state.def.ResultCaption, "ازاحات w");
    EXPECT_EQ(window_->state.TitelU1, title);
    EXPECT_EQ(exportValues("refused.csv"), drawn);
}

// File > Export values opens the shared save dialog with its Arabic kind,
// proposes the project's name and result, and a name typed without an
// extension is saved as a values table.
TEST_F(SectionUnits, TheValuesDialogGivesItsKindAndExtension) {
    draw("mnuSections(0)", "ازاحات w", {3, 3, 0, 12});
    const std::vector<std::vector<std::string>> drawn = exportValues("drawn.csv");
    ASSERT_GT(drawn.size(), 3u);
    QStringList kinds;
    std::string suffix, proposed;
    bool shared = false;
    const fs::path typed = dir_ / "typed";
    onNextDialog([&](QDialog& d) {
        auto* f = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(f, nullptr) << "a file dialog";
        kinds = f->nameFilters();
        suffix = f->defaultSuffix().toStdString();
        shared = f->testOption(QFileDialog::DontUseNativeDialog);
        if (auto* name = d.findChild<QLineEdit*>("fileNameEdit")) {
            proposed = name->text().toStdString();
            name->setText(QString::fromStdString(typed.string()));
        } else {
            vorna_test::typeFileName(*f, QString::fromStdString(typed.string()));
        }
        QMetaObject::invokeMethod(&d, [&d] { d.accept(); }, Qt::QueuedConnection);
    });
    window_->action("MnuExportValues")->trigger();
    EXPECT_EQ(kinds, QStringList{QString::fromUtf8("قيم القطاعات (*.csv)")});
    EXPECT_EQ(suffix, "csv");
    EXPECT_TRUE(shared) << "the shared save dialog";
    EXPECT_EQ(proposed, window_->state.project.Proda + window_->state.def.ResultSymbol + ".csv");
    EXPECT_EQ(readCsv(dir_ / "typed.csv"), drawn) << "saved with the values table's extension";
    EXPECT_FALSE(fs::exists(typed)) << "not saved without an extension";
}

// The print command proposes the project's name and the result beside the
// project, in the printer dialog, and writes its page there.
TEST_F(SectionUnits, ThePrintCommandWritesTheFileItProposes) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    for (const bool feet : {false, true}) {
        SCOPED_TRACE(feet ? "ft" : "m");
        unitSettings() = feet ? kFeet : saved_;
        draw("mnuSections(0)", "عزوم mx", {3, 3, 0, 12});
        const fs::path want = dir_ / ("PLATE" + window_->state.def.ResultSymbol + ".pdf");
        std::error_code ec;
        fs::remove(want, ec);
        std::string proposed;
        onNextDialog([&](QDialog& d) {
            if (auto* p = qobject_cast<QPrintDialog*>(&d)) proposed = p->printer()->outputFileName().toStdString();
            d.accept();
        });
        window_->command("mnuPrintGraphic");
        EXPECT_EQ(fs::path(proposed), want) << "the dialog proposes the project's file";
        EXPECT_TRUE(fs::exists(want) && fs::file_size(want) > 500) << want;
        EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
        EXPECT_NE(window_->statusBar()->currentMessage().toStdString().find(want.string()), std::string::npos);
    }
}

// The page printed twice to the file the command proposes: the second print
// asks before it replaces the first, No keeping the file, Yes replacing it.
TEST_F(SectionUnits, ASecondPrintAsksBeforeReplacingTheFirst) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    draw("mnuSections(0)", "عزوم mx", {3, 3, 0, 12});
    QAction* print = window_->action("mnuPrintGraphic");
    ASSERT_NE(print, nullptr);
    const fs::path pdf = dir_ / ("PLATE" + window_->state.def.ResultSymbol + ".pdf");
    vorna_test::expectPrintAsksBeforeReplacing(pdf, [&](int answer) {
        if (answer) ui_.expect(answer);
        const size_t before = ui_.messages().size();
        onNextDialog([](QDialog& d) { d.accept(); });
        print->trigger();
        EXPECT_EQ(ui_.pendingAnswers(), 0u);
        std::vector<std::string> asked;
        for (size_t i = before; i < ui_.messages().size(); ++i) asked.push_back(ui_.messages()[i].text);
        return asked;
    });
    const std::string text = vorna_test::printedText(pdf);
    EXPECT_NE(text.find("PLATE"), std::string::npos) << text;
}

// The range dialog's preview draws the section lines and the hatch of a
// family with the page's section-position pen: red as the page's own default,
// and the colour and width the line dialog sets once the user changes them.
TEST_F(SectionUnits, ThePreviewDrawsTheSectionWithThePagesPen) {
    auto preview = [&](std::vector<rangetest::Segment>& lines, rangetest::Pen& pen) {
        bool shown = false;
        FrmSectionRang::OnShow = [&](FrmSectionRang& d) {
            shown = true;
            d.setPreviewShown(true);
            for (int i = 0; i < 4; ++i) d.setText(i, ClsKalder::NumberText(std::array<double, 4>{1, 5, 0, 12}[static_cast<size_t>(i)]));
            std::vector<rangetest::Pen> selected;
            const std::vector<rangetest::Segment> all = rangetest::recordedSegments([&] { d.DrawGrid(); }, &selected);
            if (selected.size() == 4) pen = selected[3];  // elements, border, reference lines, then the section
            lines.clear();
            for (const rangetest::Segment& s : all)
                if (s.selection == 3) lines.push_back(s);
            d.clickCancel();
        };
        QMenu* drop = window_->resultDropDown("mnuSections(1)");  // a family in x
        ASSERT_NE(drop, nullptr);
        ASSERT_FALSE(drop->actions().isEmpty());
        drop->actions()[0]->trigger();
        FrmSectionRang::OnShow = nullptr;
        ASSERT_TRUE(shown);
    };
    struct Case {
        const char* name;
        std::function<void()> set;
        uint32_t colour;
    } cases[] = {
        {"the page's default", [] {}, 0x0000FF},
        {"set in the line dialog",
         [&] {
             vorna_test::whenShown<frmSetLine>(vorna_test::setEveryLineMagentaAndSave);
             vorna_test::clickMenuItem(*window_, "MnuLineFormat");
         },
         0xFF00FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        const LineSetting& page = window_->state.settings.lines[5];
        ASSERT_EQ(paletteColour(page.colour), c.colour) << "the page's section-position colour";
        std::vector<rangetest::Segment> lines;
        rangetest::Pen pen;
        preview(lines, pen);
        EXPECT_EQ(lines.size(), 12u) << "first and last section and ten hatch strokes";
        EXPECT_EQ(pen.colour, c.colour);
        EXPECT_EQ(pen.style, page.style - 1);
        // A width setting in mm gives five logical units per mm in the preview, as on the page.
        EXPECT_EQ(pen.width, static_cast<int32_t>(std::nearbyint(5.0 * page.thickness)));
    }
}

// The reactions are offered only for a project with supports whose solver
// fixed more than one degree of freedom, and only those whose file holds a
// value; a missing count file or job description is said, naming the file.
TEST_F(SectionUnits, ReactionsNeedSupportsAndFixedDegreesOfFreedom) {
    const std::string po1 = (dir_ / "PLATE.PO1").string();
    const std::string V = "ردود الأفعال V";
    struct Case {
        const char* name;
        bool supports;
        const char* count;
        bool offered;
        const char* missing;  // the file a message names; "" for none
    } cases[] = {
        {"supports, 3 fixed", true, "3\r\n", true, ""},
        {"no supports", false, "3\r\n", false, ""},
        {"supports, 1 fixed", true, "1\r\n", false, ""},
        {"supports, 0 fixed", true, "0\r\n", false, ""},
        {"supports, no count file", true, nullptr, false, "PLATE.P33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        supports(po1, c.supports, c.count);
        ui_.clear();
        ASSERT_TRUE(window_->openProject(po1));
        bool offered = false;
        for (QAction* a : window_->resultDropDown("mnuSections(0)")->actions()) offered = offered || a->text().toStdString() == V;
        EXPECT_EQ(offered, c.offered);
        EXPECT_FALSE(window_->state.project.BlnReactionsMx) << "a file of zeros offers nothing";
        std::string said;
        for (const plat::MessageRequest& m : ui_.messages()) said += m.text + "\n";
        if (*c.missing) EXPECT_NE(said.find(std::string(c.missing) + "' غير موجود!"), std::string::npos) << said;
        else EXPECT_EQ(said.find("غير موجود"), std::string::npos) << said;
    }
    // The job description missing: said with its name, the lines empty.
    supports(po1, true, "3\r\n");
    fs::remove(dir_ / "PLATE.AUF");
    ui_.clear();
    ASSERT_TRUE(window_->openProject(po1));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "ملف '" + (dir_ / "PLATE.AUF").string() + "' غير موجود!");
    EXPECT_TRUE(window_->state.project.Auftr.empty());
}

// File > WMF through the library's save dialog, in metres, centimetres and
// feet and with the coarse dimension format: it proposes the project's
// picture in the project's folder under the metafile kind, a name typed
// without an extension is saved with ".WMF", and the file is a metafile.
TEST_F(SectionUnits, ThePictureExportGivesATypedNameItsKindsExtension) {
    UnitSettings centimetres = saved_;
    centimetres.Unit_Length1Symb = "[سم]";
    centimetres.Unit_Length1Factor = 100;
    const struct Family {
        const char* name;
        UnitSettings units;
        const char* dimension;
    } families[] = {{"SI", saved_, "0.00"}, {"cm", centimetres, "0.00"}, {"ft", kFeet, "0.00"}, {"SI 0", saved_, "0"}};
    int n = 0;
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        unitSettings() = f.units;
        window_->state.settings.FmtDimension = f.dimension;
        draw("mnuSections(0)", "عزوم mx", {3, 3, 0, 12});
        ui_.clear();
        const std::string typed = "picture" + std::to_string(++n);
        QString proposed, folder, filters;
        bool fileDialog = false;
        onNextDialog([&](QDialog& d) {
            auto* files = qobject_cast<QFileDialog*>(&d);
            fileDialog = files != nullptr;
            if (!files) return d.reject();
            if (auto* name = d.findChild<QLineEdit*>("fileNameEdit")) proposed = name->text();
            folder = files->directory().absolutePath();
            filters = files->nameFilters().join('|');
            vorna_test::typeFileName(*files, QString::fromStdString(typed));
            QMetaObject::invokeMethod(&d, [&d] { d.accept(); }, Qt::QueuedConnection);
        });
        const std::string inHand = ClsKalder::Prod;
        vorna_test::clickMenuItem(*window_, "MnuWMFFile");
        ASSERT_TRUE(fileDialog) << "the save dialog";
        EXPECT_EQ(ClsKalder::Prod, inHand) << "the file that later reports name is still the project's";
        EXPECT_EQ(proposed.toStdString(), "PLATE" + window_->state.def.ResultSymbol);
        EXPECT_EQ(fs::weakly_canonical(folder.toStdString()), fs::weakly_canonical(dir_));
        EXPECT_NE(filters.indexOf("*.WMF"), -1) << filters.toStdString();
        EXPECT_NE(filters.indexOf(QString::fromUtf8("ملف")), -1) << filters.toStdString();
        const fs::path wmf = dir_ / (typed + ".WMF");
        ASSERT_TRUE(fs::exists(wmf)) << "no " << wmf;
        EXPECT_FALSE(fs::exists(dir_ / typed)) << "saved without its extension";
        const gdi::HMETAFILE read = gdi::GetMetaFile(wmf.string());
        EXPECT_NE(read, 0) << "a metafile that reads back";
        if (read) gdi::DeleteMetaFile(read);
        EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
        EXPECT_NE(window_->statusBar()->currentMessage().toStdString().find(wmf.string()), std::string::npos);
    }
}

// Options > Copy in every unit family: the page goes to the clipboard as a
// picture and the user is told so under the copy title.
TEST_F(SectionUnits, CopyPutsThePageOnTheClipboardAndSaysSo) {
    UnitSettings centimetres = saved_;
    centimetres.Unit_Length1Symb = "[سم]";
    centimetres.Unit_Length1Factor = 100;
    const struct Family {
        const char* name;
        UnitSettings units;
        const char* dimension;
    } families[] = {{"SI", saved_, "0.00"}, {"cm", centimetres, "0.00"}, {"ft", kFeet, "0.00"}, {"SI 0", saved_, "0"}};
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        unitSettings() = f.units;
        window_->state.settings.FmtDimension = f.dimension;
        draw("mnuSections(0)", "عزوم mx", {3, 3, 0, 12});
        QGuiApplication::clipboard()->clear();
        ui_.clear();
        vorna_test::clickMenuItem(*window_, "MnuCopyWMF");
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(ui_.messages()[0].text, "هذه الصفحة تم نسخها على هيئة ملف تعريف للحافظة!");
        EXPECT_EQ(ui_.messages()[0].title, "نسخ");
        const QImage picture = QGuiApplication::clipboard()->image();
        ASSERT_FALSE(picture.isNull());
        int dark = 0;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2) dark += qGray(picture.pixel(x, y)) < 128;
        EXPECT_GT(dark, 100) << "the page drawn in the picture";
    }
}
