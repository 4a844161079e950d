// Printed result values as a reader meets them on paper, in SI, SI with
// centimetres, ft/in/kip and the coarse format "0": each value is the result
// file's value in the unit shown, rounded once; a half net prints the
// reactions on its symmetry axis marked as those of the half.
#include <array>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "files/codecs/fe_net_file.h"
#include "files/matrix/matrix_files.h"
#include "lists/core/table_catalogue.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/frm_plot_page.h"
#include "lists/gui/list_start.h"
#include "lists/tests/temp_dir.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "program_common/units/bas_units.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
    static const fs::path settings = liststest::freshDir("gui_values_settings");
    return vorna_test::testApplicationWithSettings("test", settings);
}

std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

// Answers the dialogs of a print command as a user does: the table list
// checks `choose`, the print options print one copy, message boxes are read.
class Driver : public QObject {
public:
    std::string choose;
    Driver() {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(5);
    }

private:
    void poll() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        if (auto* p = qobject_cast<lists::FrmPlotPage*>(m)) {
            p->txtCopyNo->setText("1");
            p->CmdOK->click();
        } else if (m->objectName() == "frmGroupList") {
            auto* list = m->findChild<QListWidget*>("LstGroup");
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(list->item(i)->text().toStdString() == choose ? Qt::Checked : Qt::Unchecked);
            m->findChild<QPushButton*>("CmdOK")->click();
        } else if (auto* b = qobject_cast<QMessageBox*>(m)) {
            b->done(QMessageBox::Ok);
        }
    }
    QTimer timer_;
};

// The rows of words of every sheet of a PDF, each row read from left to right,
// pieces that touch joined (a sign, a mark after a number).
std::vector<std::vector<std::string>> pdfRows(const fs::path& pdf) {
    const fs::path html = pdf.string() + ".html";
    std::vector<std::vector<std::string>> rows;
    if (std::system(("pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "'").c_str()) != 0) return rows;
    const std::string s = readAll(html);
    struct Box {
        std::string text;
        double x0, x1, y0;
    };
    for (size_t page = s.find("<page "); page != std::string::npos;) {
        const size_t end = s.find("</page>", page);
        std::vector<Box> boxes;
        for (size_t at = s.find("<word ", page); at != std::string::npos && at < end; at = s.find("<word ", at + 1)) {
            auto attr = [&](const char* name) {
                const size_t p = s.find(std::string(name) + "=\"", at);
                return std::strtod(s.c_str() + p + std::strlen(name) + 2, nullptr);
            };
            const size_t b = s.find('>', at) + 1, e = s.find("</word>", b);
            boxes.push_back({s.substr(b, e - b), attr("xMin"), attr("xMax"), attr("yMin")});
        }
        std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return std::fabs(a.y0 - b.y0) > 1.0 ? a.y0 < b.y0 : a.x0 < b.x0;
        });
        std::vector<Box> row;
        auto flush = [&] {
            if (row.empty()) return;
            std::vector<std::string> words;
            for (size_t k = 0; k < row.size(); ++k) {
                if (k > 0 && row[k].x0 - row[k - 1].x1 < 0.5) words.back() += row[k].text;
                else words.push_back(row[k].text);
            }
            rows.push_back(words);
            row.clear();
        };
        for (const Box& b : boxes) {
            if (!row.empty() && std::fabs(row.front().y0 - b.y0) > 1.0) flush();
            row.push_back(b);
        }
        flush();
        page = end == std::string::npos ? end : s.find("<page ", end);
    }
    return rows;
}

// A row of Arabic words as the page reads: the words from right to left, the
// letters of each in their own order and basic forms.
std::string logicalLine(const std::vector<std::string>& row) {
    std::string line;
    for (auto w = row.rbegin(); w != row.rend(); ++w) {
        QString word = QString::fromStdString(plat::withoutBidiMarks(*w)).normalized(QString::NormalizationForm_KC);
        if (plat::hasRightToLeft(word.toStdString())) std::reverse(word.begin(), word.end());
        line += (line.empty() ? "" : " ") + word.toStdString();
    }
    return line;
}

bool isPlainNumber(const std::string& w) {
    size_t i = (!w.empty() && w[0] == '-') ? 1 : 0, digits = 0, points = 0;
    for (; i < w.size(); ++i) {
        if (w[i] >= '0' && w[i] <= '9') ++digits;
        else if (w[i] == '.') ++points;
        else return false;
    }
    return digits > 0 && points <= 1;
}

// The value rounded once to `decimals` places, half away from zero, from its
// decimal of fifteen significant digits; empty when it rounds to zero.
std::string onceRounded(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // d.dddddddddddddde+XX
    std::string digits = std::string(1, buf[0]) + std::string(buf + 2, buf + 16);
    const int exponent = std::atoi(buf + 17);
    // digits d1 d2 ... stand for 0.d1d2... x 10^(exponent + 1)
    const int keep = exponent + 1 + decimals;  // digits kept
    if (keep < 0) return {};
    std::string kept = digits.substr(0, static_cast<size_t>(std::min<int>(keep, 15)));
    while (static_cast<int>(kept.size()) < keep) kept += '0';
    const bool up = keep < 15 && digits[static_cast<size_t>(keep)] >= '5';
    int lead = exponent + 1;  // digits before the point
    if (up) {
        int k = static_cast<int>(kept.size()) - 1;
        for (; k >= 0 && kept[static_cast<size_t>(k)] == '9'; --k) kept[static_cast<size_t>(k)] = '0';
        if (k < 0) kept.insert(kept.begin(), '1'), ++lead;
        else ++kept[static_cast<size_t>(k)];
    }
    if (kept.find_first_not_of('0') == std::string::npos) return {};
    // the integer part and the places
    std::string whole, places;
    const int n = static_cast<int>(kept.size());
    for (int k = 0; k < n; ++k) (k < lead ? whole : places) += kept[static_cast<size_t>(k)];
    if (lead < 0) places = std::string(static_cast<size_t>(-lead), '0') + places;
    places = places.substr(0, static_cast<size_t>(decimals));
    while (static_cast<int>(places.size()) < decimals) places += '0';
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty()) whole = "0";
    return (v < 0 ? "-" : "") + whole + (decimals > 0 ? "." + places : "");
}

// Places a plain picture ("0.00", "0") shows; -1 for any other picture.
int placesOf(const std::string& format) {
    const size_t point = format.find('.');
    const std::string head = format.substr(0, point);
    if (head.empty() || head.find_first_not_of("0#") != std::string::npos) return -1;
    if (point == std::string::npos) return 0;
    const std::string tail = format.substr(point + 1);
    if (tail.find_first_not_of('0') != std::string::npos) return -1;
    return static_cast<int>(tail.size());
}

std::vector<double> resultVector(const fs::path& file, int32_t n) {
    plat::TextFileReader in(file.string());
    std::vector<double> v;
    matrixfiles::readVector(in, n, v, false);
    return v;
}

struct Family {
    const char* name;
    int length1, length2, force1, force2;           // the entries of the units dialog
    std::vector<std::pair<int, std::string>> formats;  // number formats typed
};

std::vector<std::pair<int, std::string>> allFormats(const std::string& f) {
    std::vector<std::pair<int, std::string>> v;
    for (int e = 0; e < NumberFormats::kCount; ++e) v.emplace_back(e, f);
    return v;
}

const Family kFamilies[] = {
    {"Si", 0, 3, 0, 0, {}},
    {"SiWithCm", 3, 3, 0, 0, {}},
    {"FtInKip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry, {}},
    {"FtInKipCoarse", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
     allFormats("0")},
};

// The family's units and formats saved in the data editor's dialogs, in a user
// folder of its own, then the list program started; undone when it goes.
class Started {
public:
    explicit Started(const Family& f) : family_(f.name) {
        userBefore_ = plat::userSettingsFolder();
        plat::setUserSettingsFolder(liststest::freshDir(std::string("gui_values_user_") + f.name).string() + "/");
        vorna_test::setAllUnitsInDataEditor(f.length1, f.length2, f.force1, f.force2);
        if (!f.formats.empty()) vorna_test::setNumberFormatsInDataEditor(f.formats);
        window = lists::startListProgram(app(), 0);
        plat::setInteraction(&ui);
        window->endHook = [] {};
    }
    ~Started() {
        window.reset();
        plat::setInteraction(nullptr);
        plat::setUserSettingsFolder(userBefore_);
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
    }
    // The table printed through the menu to the project's PDF; its rows.
    std::vector<std::vector<std::string>> print(const fs::path& dir, const std::string& proda, const std::string& table,
                                                bool data = false, bool told = false) {
        const fs::path pdf = dir / (proda + (data ? "_data.pdf" : "_results.pdf"));
        fs::remove(pdf);
        driver.choose = table;
        if (!told) ui.clear();
        vorna_test::clickMenuItem(*window, data ? "mnuPrintData" : "mnuPrintResult");
        if (!told)
            for (const plat::MessageRequest& m : ui.messages())
                if (m.text.find("تمت الطباعة") == std::string::npos) ADD_FAILURE() << "[" << m.title << "] " << m.text;
        if (!told) EXPECT_TRUE(fs::exists(pdf)) << table << " not printed";
        if (const char* shot = std::getenv("VORNA_SCREENSHOT_DIR"); shot && fs::exists(pdf)) {
            std::error_code ec;
            fs::copy_file(pdf, fs::path(shot) / (proda + "_" + family_ + ".pdf"), fs::copy_options::overwrite_existing, ec);
        }
        return fs::exists(pdf) ? pdfRows(pdf) : std::vector<std::vector<std::string>>{};
    }
    std::unique_ptr<lists::FrmListMain> window;
    plat::ScriptedInteraction ui;
    Driver driver;
    std::string family_;

private:
    std::string userBefore_;
};

// A copy of an example, changed by `edit` before the solver calculates it.
fs::path calculated(const std::string& example, const std::string& proda, const std::string& as,
                    const std::function<void(const fs::path&)>& edit = {}) {
    static std::map<std::string, fs::path> done;
    if (auto it = done.find(as); it != done.end()) return it->second;
    const fs::path dir = liststest::freshDir("gui_values_" + as);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
    if (edit) edit(dir);
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (dir / (proda + ".PO1")).string() + "' >'" + (dir / "run.log").string() + "' 2>&1";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "calculate-all failed, see " << dir / "run.log";
    done[as] = dir;
    return dir;
}

// The symmetry case (second line) of a method header set.
void setSymmetry(const fs::path& po1, int symmetry) {
    std::string s = readAll(po1);
    const size_t a = s.find('\n') + 1, b = s.find('\n', a);
    s.replace(a, b - a, std::to_string(symmetry) + (s[b - 1] == '\r' ? "\r" : ""));
    std::ofstream(po1, std::ios::binary) << s;
}

class Values : public ::testing::TestWithParam<Family> {};

}  // namespace

// Every moment of the raft on paper is the result file's value in the unit
// shown, rounded once by the moments' format (the principal moments from the
// three stored ones): none goes through a rounding of its own first.
TEST_P(Values, EveryPrintedMomentIsTheFilesValueRoundedOnce) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    app();
    const fs::path dir = calculated("raft", "RAFT", "raft");
    Started s(GetParam());
    lists::FrmListMain& w = *s.window;
    ASSERT_TRUE(w.openProject((dir / "RAFT.PO1").string()));
    if (w.printer()->outputFormat() != QPrinter::PdfFormat) GTEST_SKIP() << "a printer is installed";
    const std::string table = lists::resultTable(5);
    const std::string format = lists::getTableFormats(table, numberFormats()).main;
    const int places = placesOf(format);
    ASSERT_GE(places, 0) << format;
    const double k = BasUnits::GetUnitFactor(1);
    int32_t nodes = 0;
    {
        std::vector<double> areas;
        plat::TextFileReader in((dir / "RAFT.PL4").string());
        nodes = matrixfiles::Reader(in).count("nodes");
    }
    const std::vector<double> mx = resultVector(dir / "RAFT.PH3", nodes), my = resultVector(dir / "RAFT.PH4", nodes),
                              mxy = resultVector(dir / "RAFT.PH5", nodes);
    auto shownOf = [&](size_t i) {
        const double a = (mx[i] + my[i]) / 2, r = std::sqrt((mx[i] - my[i]) * (mx[i] - my[i]) / 4 + mxy[i] * mxy[i]);
        return std::array<double, 5>{mx[i] * k, my[i] * k, mxy[i] * k, (a + r) * k, (a - r) * k};
    };
    // One precision per column: the format's places, or more where the
    // column's largest magnitude needs them for three significant digits.
    std::array<int, 5> columnPlaces;
    for (int c = 0; c < 5; ++c) {
        double largest = 0;
        for (size_t i = 1; i <= static_cast<size_t>(nodes); ++i) largest = std::max(largest, std::fabs(shownOf(i)[c]));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2e", largest);  // the largest as three digits show it
        columnPlaces[static_cast<size_t>(c)] = largest > 0 ? std::max(places, 2 - std::atoi(std::strchr(buf, 'e') + 1)) : places;
    }
    // A value whose decimal of seven digits lies on the half of the last place
    // shown: a rounding through a Single's digits first prints it one place off.
    int onTheHalf = 0;
    std::set<int> seen;
    int checked = 0;
    for (const std::vector<std::string>& row : s.print(dir, "RAFT", table)) {
        std::vector<std::string> numbers;
        for (const std::string& word : row)
            if (isPlainNumber(plat::withoutBidiMarks(word))) numbers.push_back(plat::withoutBidiMarks(word));
        if (numbers.size() != 6 || row.size() != 6) continue;
        // read from right to left: the node, then mx, my, mxy, mh1, mh2
        std::reverse(numbers.begin(), numbers.end());
        const int node = std::atoi(numbers[0].c_str());
        if (numbers[0].find('.') != std::string::npos || node < 1 || node > nodes || !seen.insert(node).second) continue;
        const size_t i = static_cast<size_t>(node);
        const std::array<double, 5> shown = shownOf(i);
        for (int c = 0; c < 5; ++c) {
            const int places = columnPlaces[static_cast<size_t>(c)];
            std::string want = onceRounded(shown[static_cast<size_t>(c)], places);
            if (want.empty()) want = places > 0 ? "0." + std::string(static_cast<size_t>(places), '0') : "0";  // zero
            EXPECT_EQ(numbers[static_cast<size_t>(c) + 1], want)
                << "node " << node << " column " << c + 1 << ": " << shown[static_cast<size_t>(c)] << " by " << format;
            ++checked;
            char seven[32];
            std::snprintf(seven, sizeof seven, "%.6e", static_cast<float>(shown[static_cast<size_t>(c)]));
            if (onceRounded(std::strtod(seven, nullptr), places) != want) ++onTheHalf;
        }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), nodes) << "every node's row read on paper";
    EXPECT_GT(checked, 3 * nodes);
    // the raft in ft/in/kip has such values: the sweep meets what a double rounding gets wrong
    if (std::string(GetParam().name) == "FtInKip") EXPECT_GT(onTheHalf, 0);
    std::printf("%s: %d values checked, %d of them a place off through a Single's digits\n", GetParam().name, checked,
                onTheHalf);
}

// A net symmetric about an axis prints each reaction of a node on that axis
// marked "*" and says below the table that it is the half system's; the other
// nodes and a whole net carry no mark.
TEST_P(Values, AHalfNetMarksTheReactionsOnItsAxis) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    app();
    const std::string table = lists::resultTable(10);
    struct Case {
        const char* as;
        int symmetry;
    };
    for (const Case c : {Case{"floor_whole", 1}, Case{"floor_half_x", 2}, Case{"floor_half_y", 3}, Case{"floor_quarter", 4}}) {
        SCOPED_TRACE(c.as);
        const fs::path dir = calculated("slab_floor", "FLOOR", c.as, [&](const fs::path& d) { setSymmetry(d / "FLOOR.PO1", c.symmetry); });
        Started s(GetParam());
        lists::FrmListMain& w = *s.window;
        ASSERT_TRUE(w.openProject((dir / "FLOOR.PO1").string()));
        if (w.printer()->outputFormat() != QPrinter::PdfFormat) GTEST_SKIP() << "a printer is installed";
        const kalfiles::FeNetData net = kalfiles::readFeNet((dir / "FLOOR.PL6").string());
        double xmax = -1e30, ymax = -1e30;
        for (const auto& n : net.nodes) xmax = std::max(xmax, double(n.X)), ymax = std::max(ymax, double(n.Y));
        auto axesOf = [&](int node) {
            const auto& n = net.nodes[static_cast<size_t>(node) - 1];
            const bool onX = (c.symmetry == 2 || c.symmetry == 4) && std::fabs(n.Y - ymax) < 1e-3;
            const bool onY = (c.symmetry == 3 || c.symmetry == 4) && std::fabs(n.X - xmax) < 1e-3;
            return int(onX) + int(onY);
        };
        const std::vector<std::vector<std::string>> rows = s.print(dir, "FLOOR", table);
        int marked[3] = {0, 0, 0};
        bool note1 = false, note2 = false;
        for (const std::vector<std::string>& row : rows) {
            const std::string line = logicalLine(row);
            note1 = note1 || line.find("على محور التماثل: رد فعل نصف النظام") != std::string::npos;
            note2 = note2 || line.find("على محوري التماثل: رد فعل ربع النظام") != std::string::npos;
            if (row.size() != 4) continue;
            // the node (rightmost) with its marks, then V, My, Mx
            std::string node = plat::withoutBidiMarks(row.back());
            const size_t stars = node.size() - std::min(node.size(), node.find_last_not_of('*') + 1);
            node.resize(node.size() - stars);
            bool values = true;
            for (size_t k = 0; k + 1 < row.size(); ++k) values = values && isPlainNumber(plat::withoutBidiMarks(row[k]));
            if (!values || node.empty() || node.find_first_not_of("0123456789") != std::string::npos) continue;
            const int n = std::atoi(node.c_str());
            ASSERT_GE(n, 1);
            ASSERT_LE(n, static_cast<int>(net.nodes.size()));
            EXPECT_EQ(static_cast<int>(stars), axesOf(n)) << "node " << n;
            ++marked[std::min<size_t>(stars, 2)];
        }
        EXPECT_GT(marked[0] + marked[1] + marked[2], 10) << "reaction rows read on paper";
        if (c.symmetry == 1) EXPECT_EQ(marked[1] + marked[2], 0);
        else EXPECT_GT(marked[1] + marked[2], 0) << "reactions on the axis";
        EXPECT_EQ(note1, marked[1] > 0);
        EXPECT_EQ(note2, marked[2] > 0);
        w.closeProject();
    }
}

INSTANTIATE_TEST_SUITE_P(GuiListingValues, Values, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& i) { return std::string(i.param.name); });

// A girder file of the older layout (no version line) is listed only once it
// is converted, as the data editor converts it: refused, with the file named
// and nothing printed, when its older net is not there; converted after the
// question when it is, and then listed with its girder types.
TEST(GuiListingOldFiles, AnOlderGirderFileIsConvertedOrRefusedNeverListedEmpty) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    app();
    const fs::path fixtures = fs::path(VORNA_SOURCE_DIR) / "files/tests/fixtures/convert";
    for (const bool withOldNet : {false, true}) {
        SCOPED_TRACE(withOldNet ? "with the older net" : "without the older net");
        const fs::path dir = liststest::freshDir(withOldNet ? "gui_values_old_girders_net" : "gui_values_old_girders");
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/slab_floor", dir);
        // girders used (the seventh option flag, line 10 of the method header)
        std::string po1 = readAll(dir / "FLOOR.PO1");
        size_t at = 0;
        for (int line = 1; line < 10; ++line) at = po1.find('\n', at) + 1;
        po1[at] = '1';
        std::ofstream(dir / "FLOOR.PO1", std::ios::binary) << po1;
        fs::copy_file(fixtures / "NET.GL1", dir / "FLOOR.GL1");
        if (withOldNet) fs::copy_file(fixtures / "NET.PL2", dir / "FLOOR.PL2");
        const std::string before = readAll(dir / "FLOOR.GL1");
        Started s(kFamilies[0]);
        ASSERT_TRUE(s.window->openProject((dir / "FLOOR.PO1").string(), false));
        s.ui.clear();
        if (withOldNet) s.ui.expect(plat::vbOK);  // convert the project's files
        const auto rows = s.print(dir, "FLOOR", "الكمرات", true, true);
        const std::string gl1 = dir.string() + "/FLOOR.GL1";
        bool named = false;
        for (const plat::MessageRequest& m : s.ui.messages()) named = named || m.text.find(gl1) != std::string::npos;
        EXPECT_EQ(s.ui.pendingAnswers(), 0u) << "the conversion was asked for";
        if (!withOldNet) {
            EXPECT_TRUE(named) << "the refused file is named";
            EXPECT_TRUE(rows.empty()) << "nothing printed";
            EXPECT_EQ(readAll(dir / "FLOOR.GL1"), before) << "the file as it was";
            continue;
        }
        EXPECT_EQ(readAll(dir / "FLOOR.GL1").rfind("Version 9", 0), 0u) << "converted";
        // the two girder types with their moduli (kN/m2) on paper
        std::multiset<double> numbers;
        for (const auto& row : rows)
            for (std::string w : row) {
                w = plat::withoutBidiMarks(w);
                for (size_t k; (k = w.find("أ")) != std::string::npos;) w.replace(k, std::string("أ").size(), "E");
                char* end = nullptr;
                const double v = std::strtod(w.c_str(), &end);
                if (!w.empty() && *end == '\0') numbers.insert(v);
            }
        EXPECT_EQ(numbers.count(3e7), 2u);
        EXPECT_EQ(numbers.count(1.25e7), 2u);
    }
}
