// The listing dialogs, printing to a PDF and the hand-over to the text editor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "lists/tests/temp_dir.h"
#include "common/core/cls_kalder.h"
#include "files/showedit/cls_show_edit.h"
#include "lists/core/page_model.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/frm_plot_page.h"
#include "lists/gui/frm_vi_list.h"
#include "lists/gui/list_start.h"
#include "testing/printed_page.h"
#include "lists/gui/listing_output.h"
#include "lists/listing/listing_generator.h"
#include "platform/core/codepage.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "testing/printed_page.h"
#include "testing/action_click.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
using lists::FrmPageForm;
using lists::FrmPlotPage;

namespace {

using liststest::freshDir;

QApplication& app() {
    static const fs::path settings = freshDir("gui_listing_settings");
    return vorna_test::testApplicationWithSettings("test", settings);
}

// Runs f on the next modal dialog of type D once it is shown.
template <class D>
void whenShown(std::function<void(D*)> f) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            f(d);
        }
    });
    timer->start(10);
}

std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

class Capture : public BasShowEdit::TextEditorTransport {
public:
    bool Show(const std::string& path, std::function<void()> done) override {
        paths.push_back(path);
        contents.push_back(readAll(path));
        done();
        return true;
    }
    bool ShowTitled(const std::string& path, const std::string& caption, const std::string& folder,
                    std::function<void()> done) override {
        captions.push_back(caption);
        folders.push_back(folder);
        return Show(path, std::move(done));
    }
    std::vector<std::string> paths, contents, captions, folders;
};

// Keeps a picture of the window where screenshots are asked for.
void keepPicture(QWidget* w, const char* name) {
    const char* dir = std::getenv("VORNA_SCREENSHOT_DIR");
    if (!dir) return;
    w->show();
    QApplication::processEvents();
    w->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

}  // namespace

// Print options: the start number is stored less one, bad numbers keep the
// dialog open with the range message, the choices come back next time, the
// copies start from one.
TEST(GuiListingDialogs, PrintOptionsValidateAndRemember) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    {
        FrmPlotPage d(lists::PrintResult, false);
        keepPicture(&d, "print_options");
        EXPECT_EQ(d.windowTitle(), "طباعة");
        d.TxtPageNo->setText("0");
        d.CmdOK->click();
        EXPECT_FALSE(d.confirmed());
        EXPECT_EQ(script.messages().size(), 1u) << "the range message";
        d.TxtPageNo->setText("32001");
        d.CmdOK->click();
        EXPECT_FALSE(d.confirmed());
        d.TxtPageNo->setText("3");
        d.txtCopyNo->setText("0");
        d.CmdOK->click();
        EXPECT_FALSE(d.confirmed());
        EXPECT_EQ(script.messages().size(), 3u);
        d.txtCopyNo->setText("2");
        d.ChkFirma->setChecked(false);
        d.CmdOK->click();
        ASSERT_TRUE(d.confirmed());
        EXPECT_EQ(d.options().PageNumber, 2);
        EXPECT_EQ(d.options().CopyCount, 2);
        EXPECT_FALSE(d.options().PrintFirma);
        EXPECT_TRUE(d.options().PrintAuftrag);
        EXPECT_TRUE(ClsKalder::chooseControl);
    }
    {
        FrmPlotPage d(lists::PrintResult, false);
        EXPECT_EQ(d.TxtPageNo->text(), "3");
        EXPECT_EQ(d.txtCopyNo->text(), "1") << "the copies of the last print are not kept";
        EXPECT_FALSE(d.ChkFirma->isChecked());
        d.OptPageNo1->setChecked(true);
        EXPECT_FALSE(d.TxtPageNo->isEnabled());
        d.CmdOK->click();
        EXPECT_EQ(d.options().PageNumber, -2);
    }
    {
        FrmPlotPage d(lists::ResultThroughTextEditor, false);
        EXPECT_EQ(d.windowTitle(), "تحميل منسق-النصوص");
        EXPECT_EQ(d.ChkFirma->text(), "إظهار رؤوس الصفحات");
        EXPECT_TRUE(d.OptPageNo1->isChecked()) << "the no-number choice was kept";
        EXPECT_EQ(d.TxtPageNo->text(), "1");
        EXPECT_TRUE(d.FrmCopyNo->isHidden());
        EXPECT_EQ(d.helpText().indexOf("نسخ:"), -1);
        d.CmdCancel->click();
        EXPECT_FALSE(d.confirmed());
        EXPECT_FALSE(ClsKalder::chooseControl);
    }
    {
        FrmPlotPage d(lists::PrintData, true);
        keepPicture(&d, "print_options_title_page");
        EXPECT_TRUE(d.FrmPageNo->isHidden());
        EXPECT_TRUE(d.FrmPageHead->isHidden());
        EXPECT_FALSE(d.FrmCopyNo->isHidden());
        EXPECT_TRUE(d.helpText().startsWith("نسخ:"));
    }
}

// Page format: margins within the page, and never margins that leave no room
// for a table (refused with a message); Save writes the user's "PAGELAYO.LST".
TEST(GuiListingDialogs, PageFormatChecksMarginsAgainstThePage) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path prog = freshDir("gui_listing_layout");
    FrmPageForm d({5, 2, 2}, 66, 95);
    keepPicture(&d, "page_format");
    EXPECT_EQ(d.lbMaxZeilenProSeite->text(), "66");
    EXPECT_EQ(d.TxtLR->text(), "5");
    struct Case {
        const char *lr, *ro, *ru;
        bool accepted;
    } cases[] = {{"95", "2", "2", false}, {"90", "2", "2", false}, {"5", "40", "30", false},
                 {"5", "x", "2", false},  {"75", "28", "30", true}};
    for (const Case& c : cases) {
        script.clear();
        d.TxtLR->setText(c.lr);
        d.TxtRo->setText(c.ro);
        d.TxtRu->setText(c.ru);
        d.CmdOK->click();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted) << c.lr << " " << c.ro << " " << c.ru;
        EXPECT_EQ(script.messages().size(), c.accepted ? 0u : 1u);
    }
    EXPECT_EQ(d.layout(), (lists::PageLayout{75, 28, 30}));
    d.TxtLR->setText("6");
    d.TxtRo->setText("1");
    d.TxtRu->setText("3");
    d.cmdSave->click();
    EXPECT_EQ(readAll(fs::path(plat::userSettingsFolder()) / "PAGELAYO.LST"), "6\r\n1\r\n3\r\n");
    EXPECT_EQ(lists::readPageLayout(prog.string() + "/"), (lists::PageLayout{6, 1, 3}));
}

// Page format reached from its menu after the program's start-up, typed as a
// user types: Enter in a margin box goes on to the next box and from the last
// to OK, never closing the dialog; Enter on OK takes the margins typed.
TEST(GuiListingDialogs, EnterGoesFromMarginToMarginAndOnToOk) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    std::unique_ptr<lists::FrmListMain> w = lists::startListProgram(app(), 0);
    w->endHook = [] {};
    w->show();
    QApplication::processEvents();
    struct Case {
        const char *side, *top, *bottom;
    } cases[] = {{"7", "3", "4"}, {"0", "0", "0"}, {"12", "1", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + c.top + " " + c.bottom);
        std::vector<std::string> focus;
        bool openUntilOk = true;
        whenShown<FrmPageForm>([&](FrmPageForm* d) {
            const std::pair<QLineEdit*, const char*> boxes[] = {{d->TxtLR, c.side}, {d->TxtRo, c.top}, {d->TxtRu, c.bottom}};
            d->TxtLR->setFocus();
            QApplication::processEvents();
            for (const auto& [box, text] : boxes) {
                if (!d->isVisible()) return;
                box->selectAll();
                QTest::keyClicks(QApplication::focusWidget(), text);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                openUntilOk = openUntilOk && d->isVisible();
                focus.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
            }
            if (d->isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        vorna_test::clickMenuItem(*w, "mnuPageFormat");
        EXPECT_TRUE(openUntilOk) << "Enter in a margin box closed the dialog";
        EXPECT_EQ(focus, (std::vector<std::string>{"TxtRo", "TxtRu", "CmdOK"}));
        EXPECT_EQ(w->pageLayout(), (lists::PageLayout{std::atoi(c.side), std::atoi(c.top), std::atoi(c.bottom)}));
        EXPECT_TRUE(script.messages().empty()) << script.messages().front().text;
    }
}

// Printing with no printer gives a PDF whose pages hold the listing, the
// pages of every copy numbered from the start; the text editor gets the
// listing as a temporary text file.
TEST(GuiListingOutput, PrintsToPdfAndHandsOverToTheEditor) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = freshDir("gui_listing_print");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir);
    lists::FrmListMain w;
    ASSERT_TRUE(w.openProject((dir / "RAFT.PO1").string()));
    const fs::path pdf = dir / "out.pdf";
    w.setPdfOutput(pdf.string());

    whenShown<FrmPlotPage>([](FrmPlotPage* d) {
        d->OptPageNo0->setChecked(true);
        d->TxtPageNo->setText("1");
        d->txtCopyNo->setText("2");
        d->ChkFirma->setChecked(true);
        d->ChkAuftragsdaten->setChecked(true);
        d->CmdOK->click();
    });
    ASSERT_TRUE(w.listTables(lists::PrintData, {"إحداثيات العقد"})) << (script.messages().empty() ? "" : script.messages()[0].text);
    ASSERT_TRUE(fs::exists(pdf));
    if (const char* shots = std::getenv("VORNA_SCREENSHOT_DIR")) {
        const std::string cmd = "pdftoppm -f 1 -l 1 -r 60 -png '" + pdf.string() + "' '" + shots + "/lists_pdf' 2>/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }

    // The same listing built headless: its pages, per copy.
    lists::ListingRequest r;
    r.DocType = lists::PrintData;
    r.ChosenTables = {"إحداثيات العقد"};
    r.dataDir = dir.string() + "/";
    r.proda = "RAFT";
    r.flags = w.project()->flags;
    const lists::PrinterMetrics m = lists::printerMetrics(w.printer());
    r.LinesPerPage = m.LinesPerPage;
    r.CharsPerLine = m.CharsPerLine;
    r.layout = w.pageLayout();
    r.PrintFirma = r.PrintAuftrag = true;
    struct Pages : lists::ListingPrinter {
        std::vector<std::pair<int, lists::ListingPage>> pages;
        void printPage(const lists::ListingPage& p, int copy) override { pages.emplace_back(copy, p); }
    } expected;
    const int printed = lists::printListing(r, 2, expected);
    EXPECT_EQ(printed, static_cast<int>(expected.pages.size()));
    ASSERT_GE(expected.pages.size(), 4u);
    const size_t perCopy = expected.pages.size() / 2;
    // Each copy is numbered as a whole: the second starts at page 1 again.
    auto pageNumberOf = [](const lists::ListingPage& p) {
        const std::string word = "صفحة ";
        for (const auto& l : p.lines)
            if (const size_t at = l.rfind(word); at != std::string::npos && at + word.size() < l.size() &&
                                                 l.find_first_not_of("0123456789", at + word.size()) == std::string::npos)
                return std::stoi(l.substr(at + word.size()));
        return -1;
    };
    EXPECT_EQ(pageNumberOf(expected.pages[0].second), 1);
    EXPECT_EQ(pageNumberOf(expected.pages[perCopy - 1].second), static_cast<int>(perCopy));
    EXPECT_EQ(pageNumberOf(expected.pages[perCopy].second), 1) << "the second copy numbers from the start";
    EXPECT_EQ(pageNumberOf(expected.pages.back().second), static_cast<int>(perCopy));

    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "pdftotext is not installed: the PDF's text is not checked";
    }
    const fs::path txt = dir / "out.txt";
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'").c_str()), 0);
    const std::string text = readAll(txt);
    const size_t sheets = static_cast<size_t>(std::count(text.begin(), text.end(), '\f'));
    EXPECT_EQ(sheets, expected.pages.size()) << "one sheet per page";
    // Every coordinate of every page is on its sheet.
    std::vector<std::string> sheetTexts(1);
    for (char c : text) {
        if (c == '\f') sheetTexts.emplace_back();
        else sheetTexts.back() += c;
    }
    for (size_t s = 0; s < expected.pages.size() && s < sheetTexts.size(); ++s)
        for (const std::string& line : expected.pages[s].second.lines) {
            const size_t dot = line.find('.');
            if (dot == std::string::npos || line.find_first_not_of(" 0123456789.") != std::string::npos) continue;
            std::istringstream in(line);
            for (std::string f; in >> f;) EXPECT_NE(sheetTexts[s].find(f), std::string::npos) << f << " on sheet " << s;
        }

    // The text editor: the listing in a temporary file.
    auto capture = std::make_shared<Capture>();
    BasShowEdit::SetTextEditorTransport(capture);
    whenShown<FrmPlotPage>([](FrmPlotPage* d) { d->CmdOK->click(); });
    ASSERT_TRUE(w.listTables(lists::DataThroughTextEditor, {"إحداثيات العقد", "العقد الواصلة"}));
    BasShowEdit::SetTextEditorTransport(nullptr);
    ASSERT_EQ(capture->contents.size(), 1u);
    // Windows-1256, or UTF-8 with its mark when a run needs an override
    // ("Nkـ = 425" reads left to right only so).
    const std::string& bytes = capture->contents[0];
    ASSERT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "the node count line holds a run with a tatweel";
    const std::string handed = bytes.substr(3);
    EXPECT_NE(handed.find("\xE2\x80\xADNk\xD9\x80 = "), std::string::npos) << "overridden left to right";
    EXPECT_NE(handed.find("إحداثيات العقد"), std::string::npos);
    EXPECT_NE(handed.find("العقد الواصلة"), std::string::npos);
    EXPECT_NE(handed.find("\r\n"), std::string::npos);
    // The hand-over file stays where the user can find what was shown, also after the editor let go of it.
    EXPECT_TRUE(fs::exists(capture->paths[0])) << "kept after the editor let go of it";
    // The editor names it by the project and what it lists, and saves it in the project folder.
    ASSERT_EQ(capture->captions.size(), 1u);
    EXPECT_EQ(capture->captions[0], "RAFT - قوائم المعطيات");
    EXPECT_EQ(fs::path(capture->folders[0]), fs::path(dir.string() + "/"));
}

// Viewing a data table or a one-value result: the listing text without page
// headings, with the margin of one character; a missing file is reported and
// opens no viewer.
TEST(GuiListingOutput, DataTablesAndOneValueResultsAreViewedAsText) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = freshDir("gui_listing_view");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir);
    lists::FrmListMain w;
    w.resize(900, 600);
    w.show();
    QApplication::processEvents();
    ASSERT_TRUE(w.openProject((dir / "RAFT.PO1").string()));
    lists::FrmViList* v = w.viewResultTable("إحداثيات العقد");
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->isGrid());
    const std::string text = v->text();
    EXPECT_EQ(text.find("صفحة"), std::string::npos) << "no page headings in a view";
    EXPECT_NE(text.find(" أبـعـــــــاد"), std::string::npos);
    EXPECT_NE(text.find("\n --------"), std::string::npos) << "the margin of one character";
    keepPicture(&w, "data_view");
    EXPECT_EQ(w.viewResultTable("الازاحة عند مركز البلاطة"), nullptr) << "no \".PS1\" yet";
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_NE(script.messages()[0].text.find("RAFT.PS1"), std::string::npos);
}

// A printed page fills the printable area the page model was measured on:
// its lines stand one list-font line apart, the font is the list font's size,
// and the page's last line ends near the bottom of the printable area.
TEST(GuiListingOutput, PrintedPageFillsThePrintableArea) {
    app();
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = freshDir("gui_listing_fill");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir);
    std::unique_ptr<lists::FrmListMain> started = lists::startListProgram(app(), 0);
    plat::setInteraction(&script);  // the start-up installs the window's interaction
    lists::FrmListMain& w = *started;
    ASSERT_TRUE(w.openProject((dir / "RAFT.PO1").string()));
    const fs::path pdf = dir / "fill.pdf";
    w.setPdfOutput(pdf.string());
    // The list font as the font command leaves it; the listing measures anew.
    for (const float size : {3.f, 8.f, 10.f, 14.f}) {
        SCOPED_TRACE(size);
        lists::listFont().Size = size;
        whenShown<FrmPlotPage>([](FrmPlotPage* d) {
            d->txtCopyNo->setText("1");
            d->CmdOK->click();
        });
        ASSERT_TRUE(w.listTables(lists::PrintData, {"إحداثيات العقد"}));
        const lists::PrinterMetrics m = lists::printerMetrics(w.printer());
        const QRectF area = w.printer()->pageRect(QPrinter::Point);

        const fs::path box = dir / "fill.html";
        ASSERT_EQ(std::system(("pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' '" + box.string() + "'").c_str()), 0);
        const std::string html = readAll(box);
        // Word boxes in points from the page's top left corner.
        std::vector<double> tops, heights;
        double bottom = 0;
        for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
            auto attr = [&](const char* name) {
                const size_t p = html.find(std::string(name) + "=\"", at);
                return std::stod(html.substr(p + std::strlen(name) + 2));
            };
            const double y0 = attr("yMin"), y1 = attr("yMax");
            tops.push_back(y0);
            heights.push_back(y1 - y0);
            bottom = std::max(bottom, y1);
        }
        ASSERT_GT(tops.size(), 50u);
        std::sort(tops.begin(), tops.end());
        tops.erase(std::unique(tops.begin(), tops.end(), [](double a, double b) { return std::fabs(a - b) < 0.5; }),
                   tops.end());
        // The smallest step between two lines is one line of the page model.
        double step = 1e9;
        for (size_t i = 1; i < tops.size(); ++i) step = std::min(step, tops[i] - tops[i - 1]);
        const double line = area.height() / (m.LinesPerPage + 1);
        EXPECT_NEAR(step, line, 0.03 * line) << "line step in points";
        std::sort(heights.begin(), heights.end());
        // A word box is the face's ascent + descent, about 1.16 em.
        const double fontSize = size;
        EXPECT_NEAR(heights[heights.size() / 2], fontSize * 1.16, 0.1 * fontSize) << "word height in points";
        // The page reaches the lower part of the printable area.
        EXPECT_GT(bottom, area.top() + 0.8 * area.height());
        EXPECT_LE(bottom, area.bottom() + 0.5);
    }
}

// The printed listing lies where the page margins of the printer's page set-up
// say, on a portrait and a landscape page: its lines end at the right margin
// (the text runs right to left), start at the top margin, and no word reaches
// into a margin.
TEST(GuiListingOutput, ThePrintedListingLiesWithinThePageMargins) {
    app();
    if (std::system("command -v pdftotext >/dev/null && command -v pdftocairo >/dev/null") != 0)
        GTEST_SKIP() << "poppler's tools are not installed";
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = freshDir("gui_listing_margins");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir);
    std::unique_ptr<lists::FrmListMain> started = lists::startListProgram(app(), 0);
    plat::setInteraction(&script);
    lists::FrmListMain& w = *started;
    ASSERT_TRUE(w.openProject((dir / "RAFT.PO1").string()));
    const fs::path pdf = dir / "margins.pdf";
    w.setPdfOutput(pdf.string());
    lists::listFont().Size = 8;
    struct Case {
        double left, right, top, bottom;  // mm
        QPageLayout::Orientation orientation;
    };
    for (const Case& c : {Case{30, 10, 40, 10, QPageLayout::Portrait}, Case{15, 25, 10, 20, QPageLayout::Landscape}}) {
        SCOPED_TRACE(c.orientation == QPageLayout::Portrait ? "portrait" : "landscape");
        w.printer()->setPageOrientation(c.orientation);
        w.printer()->setPageMargins(QMarginsF(c.left, c.top, c.right, c.bottom), QPageLayout::Millimeter);
        whenShown<FrmPlotPage>([](FrmPlotPage* d) {
            d->txtCopyNo->setText("1");
            d->CmdOK->click();
        });
        ASSERT_TRUE(w.listTables(lists::PrintData, {"إحداثيات العقد"}));
        const vorna_test::PrintedPage page = vorna_test::printedPage(pdf);
        ASSERT_GT(page.words.size(), 50u);
        EXPECT_NEAR(page.width, c.orientation == QPageLayout::Portrait ? 595 : 842, 1);
        const double mm = 72 / 25.4;
        const vorna_test::PdfBox box = vorna_test::marginBox(page, c.left / 10, c.right / 10, c.top / 10, c.bottom / 10);
        const double l = box.x0, r = box.x1, t = box.y0;
        EXPECT_EQ(vorna_test::outsideOf(page.all(), box, 0.5 * mm), "");
        // the lines end the list's side margin (characters) before the right
        // margin; the first keeps the list's top margin (lines) below the top one
        const lists::PrinterMetrics m = lists::printerMetrics(w.printer());
        const QRectF area = w.printer()->pageRect(QPrinter::Point);
        EXPECT_NEAR(area.width(), r - l, 0.5 * mm);
        const double cell = area.width() / m.CharsPerLine, line = area.height() / (m.LinesPerPage + 1);
        const lists::PageLayout& layout = w.pageLayout();
        EXPECT_NEAR(page.words_box.x1, r - layout.SideMargin * cell, 1.5 * cell);
        EXPECT_GE(page.words_box.y0, t + (layout.TopMargin - 0.5) * line);
        EXPECT_LE(page.words_box.y0, t + (layout.TopMargin + 3) * line) << "the page header's lines first";
    }
}

// The colour chosen with the list font is the colour of the printed text:
// a red list font prints red words, the black one black.
TEST(GuiListingOutput, TheListFontsColourIsPrinted) {
    app();
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = freshDir("gui_listing_colour");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir);
    std::unique_ptr<lists::FrmListMain> started = lists::startListProgram(app(), 0);
    plat::setInteraction(&script);
    lists::FrmListMain& w = *started;
    ASSERT_TRUE(w.openProject((dir / "RAFT.PO1").string()));
    const lists::ListFont before = lists::listFont();
    auto inkOf = [&](int32_t colour) {
        lists::listFont().Color = colour;
        const fs::path pdf = dir / ("colour" + std::to_string(colour) + ".pdf");
        w.setPdfOutput(pdf.string());
        whenShown<FrmPlotPage>([](FrmPlotPage* d) {
            d->txtCopyNo->setText("1");
            d->CmdOK->click();
        });
        EXPECT_TRUE(w.listTables(lists::PrintData, {"إحداثيات العقد"}));
        const std::string png = (dir / ("colour" + std::to_string(colour))).string();
        EXPECT_EQ(std::system(("pdftoppm -f 1 -l 1 -r 50 -png '" + pdf.string() + "' '" + png + "'").c_str()), 0);
        QImage page;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().string().rfind(png + "-", 0) == 0 && e.path().extension() == ".png")
                page.load(QString::fromStdString(e.path().string()));
        int red = 0, dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++red;
                if (c.red() < 100 && c.green() < 100 && c.blue() < 100) ++dark;
            }
        return std::pair{red, dark};
    };
    const auto [redOfBlack, darkOfBlack] = inkOf(0);
    const auto [redOfRed, darkOfRed] = inkOf(0x0000FF);  // red, as 0x00BBGGRR
    lists::listFont() = before;
    EXPECT_GT(redOfRed, 100) << "red words";
    EXPECT_LT(darkOfRed, redOfRed / 10) << "no black words";
    EXPECT_EQ(redOfBlack, 0);
    EXPECT_GT(darkOfBlack, 100);
}

// The printer set-up of the File menu: the paper chosen is measured anew and
// saved; the program started again prints on the saved printer's paper.
TEST(GuiListingOutput, PrinterSetUpIsAppliedAndKept) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    std::unique_ptr<lists::FrmListMain> started = lists::startListProgram(app(), 0);
    plat::setInteraction(&script);
    const lists::PrinterMetrics portrait = lists::printerMetrics(started->printer());
    ASSERT_EQ(started->printer()->pageLayout().orientation(), QPageLayout::Portrait);
    bool shown = false;
    whenShown<QPrintDialog>([&](QPrintDialog* d) {
        shown = true;
        d->printer()->setPageOrientation(QPageLayout::Landscape);
        static_cast<QDialog*>(d)->accept();
    });
    vorna_test::clickAction(*started, "MnuFilePrinter");
    ASSERT_TRUE(shown) << "the printer set-up dialog";
    EXPECT_EQ(started->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    const lists::PrinterMetrics landscape = lists::printerMetrics(started->printer());
    EXPECT_GT(landscape.CharsPerLine, portrait.CharsPerLine);
    EXPECT_LT(landscape.LinesPerPage, portrait.LinesPerPage);
    started.reset();
    std::unique_ptr<lists::FrmListMain> again = lists::startListProgram(app(), 0);
    plat::setInteraction(&script);
    EXPECT_EQ(again->printer()->pageLayout().orientation(), QPageLayout::Landscape) << "the saved printer's paper";
    EXPECT_TRUE(script.messages().empty()) << script.messages()[0].text;
}

// Printing the title page alone: no page numbers and no headings to set, the
// dialog laid out compactly around the copies and its buttons.
TEST(GuiListingDialogs, TheTitlePageAloneHasTheCompactDialog) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    FrmPlotPage full(lists::PrintData, false);
    FrmPlotPage compact(lists::PrintData, true);
    full.show();
    compact.show();
    QApplication::processEvents();
    EXPECT_FALSE(compact.FrmPageNo->isVisible());
    EXPECT_FALSE(compact.FrmPageHead->isVisible());
    EXPECT_TRUE(compact.FrmCopyNo->isVisible());
    EXPECT_LT(compact.height(), full.height() * 0.8) << "no room kept for the hidden frames";
    // The buttons stand beside the copies, not below them.
    EXPECT_LT(compact.CmdOK->geometry().top(), compact.FrmCopyNo->geometry().bottom());
    full.close();
    compact.close();
}

// The title page printed alone through the compact dialog: the copies frame at
// 120, 240 twips with the three buttons beside it (mirrored, right to left),
// the help text of the copies alone; two copies give two sheets that each
// hold the title page, without a page number, at the same places.
TEST(GuiListingOutput, TheTitlePageAloneIsPrintedThroughTheCompactDialog) {
    app();
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = freshDir("gui_listing_title_page");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir);
    std::unique_ptr<lists::FrmListMain> started = lists::startListProgram(app(), 0);
    plat::setInteraction(&script);
    lists::FrmListMain& w = *started;
    ASSERT_TRUE(w.openProject((dir / "RAFT.PO1").string()));
    const fs::path pdf = dir / "title.pdf";
    w.setPdfOutput(pdf.string());
    bool shown = false;
    whenShown<FrmPlotPage>([&](FrmPlotPage* d) {
        shown = true;
        EXPECT_TRUE(d->FrmPageNo->isHidden());
        EXPECT_TRUE(d->FrmPageHead->isHidden());
        EXPECT_FALSE(d->FrmCopyNo->isHidden());
        EXPECT_EQ(d->helpText().toStdString(),
                  "نسخ:\r\rمن خلال صندوق الحوار ’عدد النسخ’، يتم تحديد عدد النسخ التي يتطلب طباعتها.");
        // Twips / 15: the copies at top 240, the buttons at tops 120, 600, 1080.
        EXPECT_EQ(d->FrmCopyNo->geometry().top(), 16);
        EXPECT_EQ(d->CmdOK->geometry().top(), 8);
        EXPECT_EQ(d->CmdCancel->geometry().top(), 40);
        EXPECT_EQ(d->cmdHelp->geometry().top(), 72);
        // Right to left: the copies on the right, the buttons on their left, inside the form.
        EXPECT_NEAR(d->FrmCopyNo->geometry().right(), d->width() - 1 - 8, 1);
        EXPECT_LT(d->CmdOK->geometry().right(), d->FrmCopyNo->geometry().left());
        EXPECT_GE(d->CmdOK->geometry().left(), 0);
        EXPECT_LE(d->cmdHelp->geometry().bottom(), d->height());
        EXPECT_EQ(d->size(), QSize((4000 - 120) / 15, (1965 - 495) / 15));
        d->txtCopyNo->setText("2");
        d->CmdOK->click();
    });
    ASSERT_TRUE(w.listTables(lists::PrintData, {lists::kTitlePageName}))
        << (script.messages().empty() ? "" : script.messages()[0].text);
    ASSERT_TRUE(shown);
    const fs::path box = dir / "title.html";
    ASSERT_EQ(std::system(("pdftotext -bbox '" + pdf.string() + "' '" + box.string() + "'").c_str()), 0);
    const std::string html = readAll(box);
    // Words per sheet with their boxes.
    struct Word {
        std::string text;
        double x, y;
    };
    std::vector<std::vector<Word>> sheets;
    for (size_t at = html.find("<page "); at != std::string::npos; at = html.find("<page ", at + 1)) {
        sheets.emplace_back();
        const size_t end = html.find("</page>", at);
        for (size_t w0 = html.find("<word ", at); w0 != std::string::npos && w0 < end; w0 = html.find("<word ", w0 + 1)) {
            auto attr = [&](const char* name) {
                const size_t p = html.find(std::string(name) + "=\"", w0);
                return std::stod(html.substr(p + std::strlen(name) + 2));
            };
            const size_t t0 = html.find('>', w0) + 1, t1 = html.find("</word>", w0);
            sheets.back().push_back({html.substr(t0, t1 - t0), attr("xMin"), attr("yMin")});
        }
    }
    ASSERT_EQ(sheets.size(), 2u) << "one sheet per copy";
    for (const auto& sheet : sheets) {
        auto has = [&](const std::string& t) {
            return std::any_of(sheet.begin(), sheet.end(), [&](const Word& x) { return x.text == t; });
        };
        EXPECT_TRUE(has("VORNA"));
        EXPECT_TRUE(has("9.0"));
        EXPECT_TRUE(has("RAFT"));
        EXPECT_FALSE(has("صفحة")) << "the title page carries no page number";
    }
    ASSERT_EQ(sheets[0].size(), sheets[1].size());
    for (size_t i = 0; i < sheets[0].size(); ++i) {
        EXPECT_EQ(sheets[0][i].text, sheets[1][i].text);
        EXPECT_NEAR(sheets[0][i].x, sheets[1][i].x, 0.01);
        EXPECT_NEAR(sheets[0][i].y, sheets[1][i].y, 0.01);
    }
    // The one message says where the listing was written.
    ASSERT_EQ(script.messages().size(), 1u) << script.messages()[0].text;
    EXPECT_NE(script.messages()[0].text.find(pdf.string()), std::string::npos) << script.messages()[0].text;
}
