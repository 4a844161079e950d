// The list program as a user meets it after its start-up: every table its
// table choice offers for every example opens, none is refused; a listing's
// wait window names the program and cancels by the command's caption; a
// project without its soil file is one message on opening; the navigator
// shows the table names whole; a listing printed to PDF goes where the
// printer set-up proposed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDockWidget>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPrinter>
#include <QTableView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include "platform/qt/qt_wait_window.h"
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/splash/frm_project_check.h"
#include "common/core/cls_kalder.h"
#include "common/dialogs/common_dialog.h"
#include "files/showedit/cls_show_edit.h"
#include "files/codecs/method_files.h"
#include "lists/core/result_table.h"
#include "lists/core/table_catalogue.h"
#include "program_common/units/bas_units.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/frm_plot_page.h"
#include "lists/gui/frm_vi_list.h"
#include "lists/gui/list_start.h"
#include "lists/tests/temp_dir.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/qt/qt_interaction.h"
#include "program_common/shell/program_start.h"
#include "testing/file_bytes.h"
#include "testing/program_start.h"
#include "testing/project_folders.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
    static const fs::path settings = liststest::freshDir("gui_offered_settings");
    return vorna_test::testApplicationWithSettings("vornalistqe9", settings);
}

// Answers the program's dialogs as a user does while a command runs: the
// table lists choose `choose` (all of a marked list when empty), the print
// options are confirmed, the project check and message boxes are read and
// closed. Wait windows are caught as they show.
class Driver : public QObject {
public:
    std::string choose;
    std::vector<std::string> offered;  // the options of the last table list
    std::vector<std::string> boxes;    // "[title] text" of the message boxes and project checks
    std::vector<std::string> waitTitles, waitCancels, waitTexts;
    std::function<void(QPrintDialog&)> printSetup;

    Driver() {
        qApp->installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(5);
    }
    ~Driver() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<FrmWaitMessage*>(o)) {
                waitTitles.push_back(w->windowTitle().toStdString());
                for (const QPushButton* b : w->findChildren<QPushButton*>()) waitCancels.push_back(b->text().toStdString());
            }
        // a new caption of the window shown, and each text as it is drawn
        if (e->type() == QEvent::WindowTitleChange)
            if (auto* w = qobject_cast<FrmWaitMessage*>(o); w && w->isVisible())
                waitTitles.push_back(w->windowTitle().toStdString());
        if (e->type() == QEvent::Paint)
            if (auto* l = qobject_cast<QLabel*>(o); l && qobject_cast<FrmWaitMessage*>(l->parentWidget()))
                if (waitTexts.empty() || waitTexts.back() != l->text().toStdString()) waitTexts.push_back(l->text().toStdString());
        return false;
    }

private:
    void poll() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        if (auto* b = qobject_cast<QMessageBox*>(m)) {
            boxes.push_back("[" + b->windowTitle().toStdString() + "] " + b->text().toStdString());
            b->done(QMessageBox::Ok);
        } else if (auto* c = qobject_cast<FrmProjectCheck*>(m)) {
            boxes.push_back("[" + c->windowTitle().toStdString() + "] " + c->txtProjectCheck->toPlainText().toStdString());
            c->CmdOK->click();
        } else if (auto* p = qobject_cast<lists::FrmPlotPage*>(m)) {
            p->txtCopyNo->setText("1");
            p->CmdOK->click();
        } else if (auto* d = qobject_cast<QPrintDialog*>(m)) {
            if (printSetup) printSetup(*d);
            else d->accept();
        } else if (m->objectName() == "frmMnuView") {
            offered.clear();
            QRadioButton* pick = nullptr;
            for (QRadioButton* r : m->findChildren<QRadioButton*>()) {
                offered.push_back(r->text().toStdString());
                if (r->text().toStdString() == choose) pick = r;
            }
            if (pick) pick->click();
            m->findChild<QPushButton*>("CmdOK")->click();
        } else if (m->objectName() == "frmGroupList") {
            auto* list = m->findChild<QListWidget*>("LstGroup");
            offered.clear();
            for (int i = 0; i < list->count(); ++i) {
                offered.push_back(list->item(i)->text().toStdString());
                if (choose.empty() || list->item(i)->text().toStdString() == choose) list->item(i)->setCheckState(Qt::Checked);
            }
            m->findChild<QPushButton*>("CmdOK")->click();
        }
    }
    QTimer timer_;
};

struct Example {
    const char* folder;
    const char* proda;
    const char* calculate;
};

const Example kExamples[] = {
    {"flexible_tank", "TANK", "TANK.PO1"},   {"iterated_raft", "ITERATED", "ITERATED.PO1"},
    {"layered_raft", "LAYERED", "LAYERED.PO1"}, {"nonlinear_raft", "NONLINEAR", "NONLINEAR.PO1"},
    {"piled_raft", "PILED", "PILED.PO1"},    {"plane_frame", "FRAME", "FRAME.PO1"},
    {"raft", "RAFT", "RAFT.PO1"},             {"rigid_raft", "RIGID", "RIGID.PO1"},
    {"slab_floor", "FLOOR", "FLOOR.PO1"},     {"slab_system", "RAFT1", "SYSTEM.PO2"},
    {"slab_system", "RAFT2", "SYSTEM.PO2"},   {"sprung_raft", "SPRUNG", "SPRUNG.PO1"},
    {"wall_plate", "WALL", "WALL.PO1"},
};

fs::path calculated(const Example& e) {
    static std::map<std::string, fs::path> done;
    const std::string key = e.folder;
    if (auto it = done.find(key); it != done.end()) return it->second;
    const std::string calc = e.calculate;
    const fs::path dir = vorna_test::calculatedExample(e.folder, calc.substr(0, calc.size() - 4), calc.substr(calc.size() - 4));
    done[key] = dir;
    return dir;
}

}  // namespace

// Every table the table choice offers, for every example and both view
// commands, opens in its viewer: none is refused with a message, and a
// command whose kind has no tables is off.
TEST(ListOffered, EveryOfferedTableOfEveryExampleOpens) {
    app();
    std::unique_ptr<lists::FrmListMain> w = lists::startListProgram(app(), 0);
    w->endHook = [] {};
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    Driver driver;
    int opened = 0;
    for (const Example& e : kExamples) {
        const fs::path dir = calculated(e);
        ASSERT_FALSE(dir.empty()) << e.folder << ": the solver did not calculate it";
        ASSERT_TRUE(w->openProject((dir / (std::string(e.proda) + ".PO1")).string())) << e.proda;
        for (const char* command : {"mnuViewData", "mnuViewResult"}) {
            const int kind = std::string(command) == "mnuViewData" ? lists::ViewData : lists::ViewResultType;
            const std::vector<std::string> catalogue = w->offeredTables(kind);
            if (!w->itemEnabled(command)) {
                EXPECT_TRUE(catalogue.empty()) << e.proda << " " << command << " is off with tables to offer";
                continue;
            }
            ASSERT_FALSE(catalogue.empty()) << e.proda << " " << command;
            for (const std::string& table : catalogue) {
                SCOPED_TRACE(std::string(e.proda) + " " + table);
                ui.clear();
                driver.choose = table;
                vorna_test::clickMenuItem(*w, command);
                if (catalogue.size() > 1) EXPECT_EQ(driver.offered, catalogue) << "the choice offers the catalogue";
                for (const plat::MessageRequest& m : ui.messages()) ADD_FAILURE() << "refused: [" << m.title << "] " << m.text;
                lists::FrmViList* v = w->activeViewer();
                ASSERT_NE(v, nullptr);
                EXPECT_EQ(v->tableName(), table);
                const bool shown = v->isGrid() ? v->grid()->model()->rowCount() > 0 : !v->text().empty();
                EXPECT_TRUE(shown) << "an empty viewer";
                if (!v->isGrid()) {
                    // a listing reads in its fixed pitch at 8 points, plain
                    const QFont shown = v->findChild<QPlainTextEdit*>()->font();
                    const QFontInfo font(shown);
                    const QFontMetrics pitch(shown);
                    EXPECT_EQ(pitch.horizontalAdvance(QLatin1Char('i')), pitch.horizontalAdvance(QLatin1Char('W')))
                        << font.family().toStdString();
                    EXPECT_EQ(font.pointSize(), 8);
                    EXPECT_FALSE(font.bold() || font.italic() || font.underline() || font.strikeOut());
                }
                ++opened;
            }
        }
        w->closeProject();
    }
    EXPECT_TRUE(driver.boxes.empty()) << driver.boxes.front();
    EXPECT_GT(opened, 130);
}

// Every result column of every example in the viewer, in SI, in cm, in
// ft/in/kip and with every number format "0": one precision per column keeps
// the order of its values (a < b reads a' <= b') and shows each value within
// half a step of the third significant digit of the column's largest value.
TEST(ListOffered, EveryColumnKeepsItsOrderAndItsLargestsDigits) {
    app();
    std::unique_ptr<lists::FrmListMain> w = lists::startListProgram(app(), 0);
    w->endHook = [] {};
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    Driver driver;
    const UnitSettings keepUnits = unitSettings();
    const NumberFormats keepFormats = numberFormats();
    struct Family {
        const char* name;
        const char* length;
        double lengthFactor;
        const char* force;
        double forceFactor;
        bool coarse;  // every format "0"
    } families[] = {{"SI", "[م]", 1, "[كن]", 1, false},
                    {"cm", "[سم]", 100, "[كن]", 1, false},
                    {"ft/in/kip", "[قدم]", 3.28083989501312, "[كيب]", 0.224808923655339, false},
                    {"SI 0", "[م]", 1, "[كن]", 1, true}};
    int columns = 0;
    for (const Family& f : families) {
        UnitSettings& u = unitSettings();
        u = keepUnits;
        u.Unit_Length1Symb = f.length, u.Unit_Length1Factor = f.lengthFactor;
        u.Unit_Force1Symb = f.force, u.Unit_Force1Factor = f.forceFactor;
        numberFormats() = NumberFormats::defaults();
        if (f.coarse) numberFormats().format.fill("0");
        for (const Example& e : kExamples) {
            const fs::path dir = calculated(e);
            ASSERT_FALSE(dir.empty()) << e.folder;
            ASSERT_TRUE(w->openProject((dir / (std::string(e.proda) + ".PO1")).string())) << e.proda;
            for (const std::string& table : w->offeredTables(lists::ViewResultType)) {
                if (!lists::isGridTable(table) || table == lists::resultTable(17) || table == lists::resultTable(18) ||
                    table == lists::resultTable(19))
                    continue;
                SCOPED_TRACE(std::string(f.name) + " " + e.proda + " " + table);
                driver.choose = table;
                vorna_test::clickMenuItem(*w, "mnuViewResult");
                lists::FrmViList* v = w->activeViewer();
                ASSERT_NE(v, nullptr);
                if (!v->isGrid()) continue;
                // the values the files hold, by the one reader
                lists::ReadRequest r;
                r.dataDir = dir.string() + "/";
                r.proda = e.proda;
                r.units = lists::UnitFactors::fromSettings();
                const QAbstractItemModel* m = v->grid()->model();
                lists::ResultTable t;
                r.MethodNo = kalfiles::readMethodHeader((dir / (std::string(e.proda) + ".PO1")).string()).MethodNo;
                ASSERT_TRUE(lists::readResultTable(table, r, t));
                for (int c = 1; c < m->columnCount() && c <= t.ColumnCount; ++c) {
                    std::vector<std::pair<double, double>> values;  // file's value, shown value
                    double largest = 0;
                    for (int row = 0; row < m->rowCount(); ++row) {
                        const int n = m->index(row, 0).data().toString().toInt();
                        QString text = m->index(row, c).data().toString();
                        text.replace(QString::fromUtf8("أ"), "E");
                        bool ok = false;
                        const double shown = text.toDouble(&ok);
                        if (!ok || n < 1 || n > t.RowCount || !std::isfinite(t.at(n, c))) continue;
                        values.emplace_back(t.at(n, c), shown);
                        largest = std::max(largest, std::fabs(t.at(n, c)));
                    }
                    std::sort(values.begin(), values.end());
                    for (size_t i = 0; i < values.size(); ++i) {
                        EXPECT_LE(std::fabs(values[i].second - values[i].first), 0.005 * largest * (1 + 1e-9) + 1e-12)
                            << "column " << c << ": " << values[i].first << " shown " << values[i].second;
                        if (i > 0)
                            EXPECT_LE(values[i - 1].second, values[i].second)
                                << "column " << c << ": " << values[i - 1].first << " < " << values[i].first;
                    }
                    ++columns;
                }
            }
            w->closeProject();
        }
    }
    unitSettings() = keepUnits;
    numberFormats() = keepFormats;
    EXPECT_GT(columns, 200);
}

// A listing's wait window, after the program's own start-up: it opens under
// the program's caption, is then captioned by the table it lists and names
// each file it reads, for every listing kind; it cancels by the command's caption.
TEST(ListOffered, TheWaitWindowOfEveryListingNamesItsTableAndTheFileRead) {
    app();
    const fs::path dir = calculated(kExamples[6]);  // the raft
    ASSERT_FALSE(dir.empty());
    Driver driver;
    auto started = progshell::startProgram(app(), lists::listProgram(), {});
    ASSERT_FALSE(started.exitCode);
    lists::FrmListMain& w = *started.window;
    w.endHook = [] {};
    ASSERT_NE(dynamic_cast<plat::QtInteraction*>(&plat::interaction()), nullptr) << "the windows' interaction";
    ASSERT_TRUE(w.openProject((dir / "RAFT.PO1").string()));
    w.setPdfOutput((dir / "wait.pdf").string());
    struct Capture : BasShowEdit::TextEditorTransport {
        bool Show(const std::string&, std::function<void()> done) override {
            done();
            return true;
        }
    };
    BasShowEdit::SetTextEditorTransport(std::make_shared<Capture>());
    for (const char* command : {"mnuPrintData", "mnuPrintResult", "mnuDataTextEditor", "mnuResultTextEditor"}) {
        SCOPED_TRACE(command);
        driver.waitTitles.clear();
        driver.waitCancels.clear();
        driver.waitTexts.clear();
        const bool data = command == std::string("mnuPrintData") || command == std::string("mnuDataTextEditor");
        driver.choose = data ? "إحداثيات العقد" : lists::resultTable(5);
        vorna_test::clickMenuItem(w, command);
        ASSERT_FALSE(driver.waitTitles.empty()) << "no wait window";
        EXPECT_EQ(driver.waitTitles.front(), "VORNA-جداول");
        // then by each table listed (those checked earlier are listed too)
        const std::vector<std::string> offered = w.offeredTables(data ? lists::PrintData : lists::PrintResult);
        EXPECT_NE(std::find(driver.waitTitles.begin() + 1, driver.waitTitles.end(), driver.choose), driver.waitTitles.end())
            << "captioned by the table";
        for (size_t k = 1; k < driver.waitTitles.size(); ++k)
            EXPECT_NE(std::find(offered.begin(), offered.end(), driver.waitTitles[k]), offered.end()) << driver.waitTitles[k];
        // the file read, by its path and its kind
        const std::string file = (dir / (data ? "RAFT.PL6" : "RAFT.PH3")).string();
        bool named = false;
        for (const std::string& t : driver.waitTexts) {
            const std::string plain = plat::withoutBidiMarks(t);
            named = named || (plain.find("ملف '" + file) != std::string::npos && plain.find(" (") != std::string::npos);
        }
        std::string seen;
        for (const std::string& t : driver.waitTexts) seen += plat::withoutBidiMarks(t) + " | ";
        EXPECT_TRUE(named) << "the wait window never names " << file << ": " << seen;
        for (const std::string& c : driver.waitCancels) EXPECT_EQ(c, "&إلغاء الأمر");
    }
    // The viewer reads its table under the same wait window: a data table
    // (a text of the generator) and a grid of results.
    struct View {
        const char* command;
        std::string table;
        const char* file;
    } views[] = {{"mnuViewData", "إحداثيات العقد", "RAFT.PL6"}, {"mnuViewResult", lists::resultTable(5), "RAFT.PH3"}};
    for (const View& v : views) {
        SCOPED_TRACE(v.command + std::string(" ") + v.table);
        driver.waitTitles.clear();
        driver.waitCancels.clear();
        driver.waitTexts.clear();
        driver.choose = v.table;
        vorna_test::clickMenuItem(w, v.command);
        ASSERT_FALSE(driver.waitTitles.empty()) << "no wait window";
        EXPECT_NE(std::find(driver.waitTitles.begin(), driver.waitTitles.end(), v.table), driver.waitTitles.end())
            << "captioned by the table";
        const std::string file = (dir / v.file).string();
        bool named = false;
        for (const std::string& t : driver.waitTexts)
            named = named || plat::withoutBidiMarks(t).find("ملف '" + file) != std::string::npos;
        EXPECT_TRUE(named) << "the wait window never names " << file;
        ASSERT_FALSE(driver.waitCancels.empty()) << "a cancel button";
        for (const std::string& c : driver.waitCancels) EXPECT_EQ(c, "&إلغاء الأمر");
    }
    BasShowEdit::SetTextEditorTransport(nullptr);
    w.closeProject();
    started.window.reset();
}

// Printed through the menus to the PDF writer: the data and the results of a
// project go to two files; a print onto a file already there asks first, and
// No keeps the file as it was; a print cancelled or stopped by a missing
// result file leaves no partial file and keeps the one before.
TEST(ListOffered, NoPrintReplacesAnotherUnasked) {
    app();
    const fs::path calc = calculated(kExamples[6]);  // the raft
    ASSERT_FALSE(calc.empty());
    const fs::path dir = liststest::freshDir("gui_offered_replace");
    for (const auto& f : fs::directory_iterator(calc))
        if (f.is_regular_file() && f.path().extension() != ".pdf") fs::copy_file(f.path(), dir / f.path().filename());
    std::unique_ptr<lists::FrmListMain> w = lists::startListProgram(app(), 0);
    plat::ScriptedInteraction ui;
    plat::setInteraction(&ui);
    w->endHook = [] {};
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    if (w->printer()->outputFormat() != QPrinter::PdfFormat) GTEST_SKIP() << "a printer is installed";
    const fs::path data = dir / "RAFT_data.pdf", results = dir / "RAFT_results.pdf";
    auto pdfs = [&] {
        std::vector<std::string> names;
        for (const auto& f : fs::directory_iterator(dir))
            if (f.path().filename().string().find(".pdf") != std::string::npos) names.push_back(f.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    auto questions = [&] {
        int n = 0;
        for (const plat::MessageRequest& m : ui.messages()) n += m.buttons() == plat::vbYesNo;
        return n;
    };
    Driver driver;
    driver.choose = "إحداثيات العقد";
    vorna_test::clickMenuItem(*w, "mnuPrintData");
    ASSERT_TRUE(fs::exists(data));
    const std::string first = vorna_test::readAll(data);
    driver.choose = lists::resultTable(5);
    vorna_test::clickMenuItem(*w, "mnuPrintResult");
    EXPECT_TRUE(fs::exists(results)) << "the results in a file of their own";
    EXPECT_TRUE(vorna_test::readAll(data) == first) << "the data's file untouched by the results";
    EXPECT_EQ(questions(), 0) << "no question for new files";
    EXPECT_EQ(pdfs(), (std::vector<std::string>{"RAFT_data.pdf", "RAFT_results.pdf"}));

    // Again onto the data's file: asked, naming it; No keeps it.
    driver.choose = "العقد الواصلة";
    ui.clear();
    ui.expect(plat::vbNo);
    vorna_test::clickMenuItem(*w, "mnuPrintData");
    ASSERT_EQ(questions(), 1);
    EXPECT_NE(ui.messages()[0].text.find(data.string()), std::string::npos) << ui.messages()[0].text;
    EXPECT_TRUE(vorna_test::readAll(data) == first) << "kept on No";
    // Yes replaces it.
    ui.clear();
    ui.expect(plat::vbYes);
    vorna_test::clickMenuItem(*w, "mnuPrintData");
    const std::string second = vorna_test::readAll(data);
    EXPECT_TRUE(second != first) << "replaced on Yes";

    // Cancelled in its wait window: the file before stays, no partial file.
    ui.clear();
    ui.expect(plat::vbYes);
    ui.cancelWaitAfter(3);
    driver.choose = "إحداثيات العقد";
    vorna_test::clickMenuItem(*w, "mnuPrintData");
    ui.cancelWaitAfter(-1);
    EXPECT_TRUE(vorna_test::readAll(data) == second) << "a cancelled print keeps the file before";
    EXPECT_EQ(pdfs(), (std::vector<std::string>{"RAFT_data.pdf", "RAFT_results.pdf"}));
    // and says that nothing was written, naming the file
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_NE(ui.messages().back().text.find("لم يكتب شيء إلى الملف '" + data.string() + "'"), std::string::npos)
        << ui.messages().back().text;
    EXPECT_NE(ui.messages().back().text.find("بقي الملف السابق"), std::string::npos) << ui.messages().back().text;
    // Stopped by a missing result file: the same.
    const std::string resultsBefore = vorna_test::readAll(results);
    fs::remove(dir / "RAFT.PH3");
    ui.clear();
    ui.expect(plat::vbYes);
    driver.choose = lists::resultTable(5);
    vorna_test::clickMenuItem(*w, "mnuPrintResult");
    bool named = false;
    for (const plat::MessageRequest& m : ui.messages()) named = named || m.text.find("RAFT.PH3") != std::string::npos;
    EXPECT_TRUE(named) << "the missing file is named";
    EXPECT_TRUE(vorna_test::readAll(results) == resultsBefore) << "a stopped print keeps the file before";
    EXPECT_EQ(pdfs(), (std::vector<std::string>{"RAFT_data.pdf", "RAFT_results.pdf"}));
    w->closeProject();
    plat::setInteraction(nullptr);
}

// A project without its soil file opened from the command line: the project
// check lists the soil data, and no second message tells of the same file.
// Opened without the check (the launcher's reload), the missing file is one
// message in the list program's words, under the file's kind.
TEST(ListOffered, AMissingSoilFileIsOneMessageOnOpening) {
    app();
    for (const char* example : {"layered_raft", "raft"}) {
        SCOPED_TRACE(example);
        const std::string proda = example == std::string("raft") ? "RAFT" : "LAYERED";
        const fs::path dir = liststest::freshDir(std::string("gui_offered_nobau_") + example);
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
        fs::remove(dir / (proda + ".BAU"));
        Driver driver;
        progshell::ProgramArguments args;
        args.words = {(dir / (proda + ".PO1")).string()};
        auto started = progshell::startProgram(app(), lists::listProgram(), args);
        ASSERT_FALSE(started.exitCode);
        started.window->endHook = [] {};
        ASSERT_NE(started.window->project(), nullptr) << "the project opened";
        ASSERT_EQ(driver.boxes.size(), 1u) << driver.boxes.front() << "\n" << driver.boxes.back();
        EXPECT_NE(driver.boxes[0].find(BasGlobal::FileKindText(".BAU")), std::string::npos) << driver.boxes[0];
        // The launcher's reload: no check, one message in the Part's words.
        driver.boxes.clear();
        plat::ScriptedInteraction ui;
        plat::ScopedInteraction scope(ui);
        ASSERT_TRUE(started.window->reloadProject(started.window->project()->CompleteFileName));
        started.window->offeredTables(lists::ViewData);
        const std::string bau = (dir / (proda + ".BAU")).string();
        if (proda == "LAYERED") {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].text, "ملف '" + bau + "' غير موجود!");
            EXPECT_EQ(ui.messages()[0].title, BasGlobal::FileKindText(bau));
        } else {
            EXPECT_TRUE(ui.messages().empty()) << "the raft's tables need no borings";
        }
        // The tables that need no borings are still offered.
        EXPECT_FALSE(started.window->offeredTables(lists::ViewData).empty());
        started.window.reset();
    }
}

// With no width stored, the navigator shows the longest table name whole
// beside the window's viewers; a width the user left is kept.
TEST(ListOffered, TheNavigatorShowsTheTableNamesWhole) {
    app();
    const fs::path dir = calculated(kExamples[2]);  // the layered raft: many tables
    ASSERT_FALSE(dir.empty());
    ClsKalder::SavePrivateSetting("VORNA-جداول", "Settings", "Navigator Width", std::string());
    plat::ScriptedInteraction ui;
    std::unique_ptr<lists::FrmListMain> w = lists::startListProgram(app(), 0);
    plat::setInteraction(&ui);
    w->endHook = [] {};
    w->resize(1200, 800);
    w->show();
    QApplication::processEvents();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    std::string longest;
    for (int kind : {lists::ViewData, lists::ViewResultType})
        for (const std::string& t : w->offeredTables(kind)) {
            if (QString::fromStdString(t).size() > QString::fromStdString(longest).size()) longest = t;
            ASSERT_NE(w->viewResultTable(t), nullptr) << t;
        }
    QApplication::processEvents();
    QTreeWidget* tree = w->navigator();
    EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0) << "names cut at the navigator's edge: " << longest;
    EXPECT_LE(w->navigatorPanel()->width(), w->width() / 2) << "within the window";
    // The width the user leaves comes back.
    w->SaveTBar();
    const int left = w->navigatorPanel()->width();
    w->hide();
    w.reset();
    std::unique_ptr<lists::FrmListMain> again = lists::startListProgram(app(), 0);
    plat::setInteraction(&ui);
    again->endHook = [] {};
    again->show();
    QApplication::processEvents();
    EXPECT_NEAR(again->navigatorPanel()->width(), left, 2);
    again->hide();
    plat::setInteraction(nullptr);
}

// The printer set-up with a PDF writer proposes the project's file beside
// it, and the listing is written where it proposed; a file the user chooses
// there instead is the one written.
TEST(ListOffered, APrintedListingGoesWhereThePrinterSetUpProposed) {
    app();
    const fs::path dir = calculated(kExamples[6]);  // the raft
    ASSERT_FALSE(dir.empty());
    std::unique_ptr<lists::FrmListMain> w = lists::startListProgram(app(), 0);
    plat::ScriptedInteraction ui;
    plat::setInteraction(&ui);
    w->endHook = [] {};
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    if (w->printer()->outputFormat() != QPrinter::PdfFormat) GTEST_SKIP() << "a printer is installed";
    Driver driver;
    std::string proposed;
    driver.printSetup = [&](QPrintDialog& d) {
        proposed = d.printer()->outputFileName().toStdString();
        d.accept();
    };
    vorna_test::clickMenuItem(*w, "MnuFilePrinter");
    EXPECT_EQ(proposed, (dir / "RAFT_data.pdf").string()) << "the set-up proposes the project's file";
    fs::remove(dir / "RAFT_data.pdf");
    driver.choose = "إحداثيات العقد";
    vorna_test::clickMenuItem(*w, "mnuPrintData");
    EXPECT_TRUE(fs::exists(dir / "RAFT_data.pdf")) << "written where it was proposed";
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_NE(ui.messages().back().text.find((dir / "RAFT_data.pdf").string()), std::string::npos)
        << ui.messages().back().text;
    // Another file chosen in the set-up.
    const fs::path other = dir / "chosen.pdf";
    driver.printSetup = [&](QPrintDialog& d) {
        // The file typed into the dialog's file box.
        QLineEdit* file = d.findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr);
        file->setText(QString::fromStdString(other.string()));
        d.accept();
    };
    vorna_test::clickMenuItem(*w, "MnuFilePrinter");
    vorna_test::clickMenuItem(*w, "mnuPrintData");
    EXPECT_TRUE(fs::exists(other)) << "written where the user chose";
    plat::setInteraction(nullptr);
}
