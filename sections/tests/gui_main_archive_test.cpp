// The section program started as its main starts it, on calculated examples:
// a packed project opened (unpacked, drawn) and packed again when another one
// is opened, a damaged archive refused naming it, the combination's projects
// described by their project line and packed when they leave the list, the
// plan's border pens and boundary-node squares, and the settlements offered
// in the real result choice of the layered raft; the data a project lacks
// listed when it is opened from the File menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "files/archive/project_archive.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "section_range/core/cls_section_lib.h"
#include "sections/core/section_project.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "sections/tests/section_gui_support.h"
#include "sections/tests/section_request.h"
#include "sections/tests/section_test_support.h"
#include "testing/program_start.h"
#include "testing/file_bytes.h"

namespace fs = std::filesystem;
using namespace sections;

namespace {

using vorna_test::readAll;

// Every file of a folder (not its sub-folders) with its bytes.
std::map<std::string, std::string> folderFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().filename().string()] = readAll(e.path());
    return files;
}

int32_t compressState(const fs::path& po1) { return kalfiles::readMethodHeader(po1.string()).compressState; }


fs::path copyOf(const fs::path& from, const std::string& as) {
    const fs::path dir = sections_test::freshDir("arch_" + as);
    fs::copy(from, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return dir;
}

void writeDescription(const fs::path& dir, const std::string& proda, const std::string& project) {
    std::ofstream(dir / (proda + ".AUF"), std::ios::binary) << "Title\r\n01.01.2026\r\n" << project << "\r\n";
}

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

class SectionArchive : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        raft_ = new fs::path(sections_test::calculatedExample("raft", "RAFT", ".PO1", true));
        layered_ = new fs::path(sections_test::calculatedExample("layered_raft", "LAYERED", ".PO1", true));
    }
    static void TearDownTestSuite() {
        delete raft_;
        delete layered_;
    }
    void SetUp() override {
        ASSERT_FALSE(raft_->empty()) << "the example was not calculated";
        root_ = vorna_test::programTestRoot("sec_archive", true);
        // The data folder packs every group of files.
        std::ofstream(root_ / "user" / "STEU", std::ios::binary) << (root_ / "data").string() << "\r\n7\r\n";
        window_ = startSectionProgram(vorna_test::testApplication("vornasectionqe9"), 0);
        plat::setInteraction(&ui_);
    }
    void TearDown() override {
        window_.reset();
        plat::setInteraction(nullptr);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void request(MDISection& w) { sections_test::requestSectionInX(w); }
    std::string messages() const {
        std::string t;
        for (const auto& m : ui_.messages()) t += m.text + "\n";
        return t;
    }
    static fs::path* raft_;
    static fs::path* layered_;
    fs::path root_;
    plat::ScriptedInteraction ui_;
    std::unique_ptr<MDISection> window_;
};
fs::path* SectionArchive::raft_ = nullptr;
fs::path* SectionArchive::layered_ = nullptr;

}  // namespace

TEST_F(SectionArchive, APackedProjectIsUnpackedDrawnAndPackedAgainWithNothingLost) {
    MDISection& w = *window_;
    EXPECT_EQ(w.CompressFlag, 7) << "the start-up reads the data folder's packing bits";
    const fs::path a = copyOf(*raft_, "a"), b = copyOf(*raft_, "b");
    const std::map<std::string, std::string> original = folderFiles(a);
    // Packed with the system's own archive code; the packed files leave the folder.
    const std::vector<std::string> packed = kalfiles::ClsCompression::ProjectFiles((a / "RAFT").string(), 7);
    ASSERT_GT(packed.size(), 5u);
    ASSERT_FALSE(kalfiles::ClsCompression().CompressProject((a / "RAFT").string(), 7, ""));
    ASSERT_TRUE(fs::exists(a / "RAFT.zip"));
    for (const std::string& f : packed) fs::remove(f);
    ASSERT_FALSE(fs::exists(a / "RAFT.PH1"));

    ASSERT_TRUE(w.openProject((a / "RAFT.PO1").string())) << messages();
    EXPECT_FALSE(fs::exists(a / "RAFT.zip")) << "opened unpacked";
    EXPECT_EQ(compressState(a / "RAFT.PO1"), 0);
    for (const auto& [name, bytes] : original) {
        if (name == "RAFT.PO1") continue;
        EXPECT_EQ(readAll(a / name), bytes) << name;
    }
    request(w);
    EXPECT_NE(w.state.MetafileHandle, 0) << messages();
    EXPECT_GT(w.state.samples.pointsInside(), 3) << "the sections are drawn from the unpacked results";

    // Switching to another project packs the first one again, not the one opened.
    ASSERT_TRUE(w.openProject((b / "RAFT.PO1").string())) << messages();
    EXPECT_TRUE(fs::exists(a / "RAFT.zip"));
    EXPECT_NE(compressState(a / "RAFT.PO1"), 0);
    EXPECT_FALSE(fs::exists(b / "RAFT.zip"));
    EXPECT_EQ(compressState(b / "RAFT.PO1"), 0);
    // Nothing lost: the archive alone gives back every file.
    for (const std::string& f : packed) fs::remove(f);
    ASSERT_FALSE(kalfiles::ClsCompression().ExtractProject((a / "RAFT").string()));
    for (const auto& [name, bytes] : original) {
        if (name == "RAFT.PO1") continue;
        EXPECT_EQ(readAll(a / name), bytes) << name;
    }
    EXPECT_TRUE(ui_.messages().empty()) << messages();

    // The end of the program packs the listed project.
    window_->close();
    EXPECT_TRUE(fs::exists(b / "RAFT.zip"));
    EXPECT_NE(compressState(b / "RAFT.PO1"), 0);
}

// Opened from the recent files or the open dialog, a project's missing data
// are listed, after it was unpacked; OK goes on with the opening. Opened by
// its path (command line, launcher) nothing is listed.
TEST_F(SectionArchive, OpeningFromTheFileMenuListsTheMissingDataAndGoesOnAfterOk) {
    struct Case {
        std::string name;
        bool description;      // an ".AUF" written
        bool packed;           // the project's files only in its archive
        std::string removed;   // a data file taken away
        std::vector<std::string> lists;  // the lists shown, one per dialog
    };
    const std::vector<Case> cases = {
        {"no_description", false, false, "", {"توصيف المشروع\n"}},
        {"packed", false, true, "", {"توصيف المشروع\n"}},
        {"no_loads", true, false, "RAFT.PC1", {"معطيات الأحمال\n"}},
        {"no_loads_no_description", false, false, "RAFT.PC1", {"توصيف المشروع\nمعطيات الأحمال\n"}},
        {"whole", true, false, "", {}},
    };
    MDISection& w = *window_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = copyOf(*raft_, "check_" + c.name), other = copyOf(*raft_, "check_other_" + c.name);
        writeDescription(other, "RAFT", "Other");
        if (c.description) writeDescription(dir, "RAFT", "Checked");
        else fs::remove(dir / "RAFT.AUF");  // the example's own description taken away
        if (!c.removed.empty()) fs::remove(dir / c.removed);
        const std::vector<std::string> packed =
            c.packed ? kalfiles::ClsCompression::ProjectFiles((dir / "RAFT").string(), 7) : std::vector<std::string>{};
        if (c.packed) {
            ASSERT_FALSE(kalfiles::ClsCompression().CompressProject((dir / "RAFT").string(), 7, ""));
            for (const std::string& f : packed) fs::remove(f);
        }
        const std::string po1 = (dir / "RAFT.PO1").string();
        sections_test::ProjectCheckAnswered answered;
        ASSERT_TRUE(w.openProject(po1)) << messages();
        ASSERT_TRUE(w.openProject((other / "RAFT.PO1").string())) << messages();
        EXPECT_TRUE(answered.lists.empty()) << "an opening by path lists nothing";
        if (c.packed) {
            // Packed again when the other one opened; its files only in the archive.
            ASSERT_TRUE(fs::exists(dir / "RAFT.zip"));
            for (const std::string& f : packed) fs::remove(f);
            ASSERT_FALSE(fs::exists(dir / "RAFT.PC1"));
        }
        ui_.clear();
        w.command("MnuRecentFile(2)");
        EXPECT_EQ(answered.lists, c.lists);
        for (const std::string& caption : answered.captions) EXPECT_EQ(caption, "فتح مشروع - [RAFT]");
        // The opening went on: the project is read and its sections are drawn.
        ASSERT_EQ(w.state.project.CompleteFileName, po1) << messages();
        EXPECT_GT(w.state.project.net.NK, 0);
        EXPECT_EQ(w.windowTitle().toStdString(), std::string(MDISection::kTitle) + " - [RAFT]");
        request(w);
        EXPECT_NE(w.state.MetafileHandle, 0) << messages();
        EXPECT_GT(w.state.samples.pointsInside(), 3);
    }

    // The open dialog's way: the file chosen in it, its list, then the project opened.
    const fs::path chosen = copyOf(*raft_, "check_chosen");
    fs::remove(chosen / "RAFT.AUF");  // the description missing: the check lists it
    const std::string po1 = (chosen / "RAFT.PO1").string();
    sections_test::ProjectCheckAnswered answered;
    QTimer files;
    QObject::connect(&files, &QTimer::timeout, [&po1] {
        auto* f = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!f || f->property("answered").toBool()) return;
        f->setProperty("answered", true);
        QTimer::singleShot(0, f, [f, name = QString::fromStdString(po1)] {
            if (auto* edit = f->findChild<QLineEdit*>("fileNameEdit")) edit->setText(name);
            static_cast<QDialog*>(f)->accept();
        });
    });
    files.start(20);
    w.command("mnuOpen");
    EXPECT_EQ(answered.lists, std::vector<std::string>{"توصيف المشروع\n"});
    EXPECT_EQ(w.state.project.CompleteFileName, po1) << messages();
    EXPECT_GT(w.state.project.net.NK, 0);
}

TEST_F(SectionArchive, ADamagedArchiveIsNamedAndNothingChanges) {
    MDISection& w = *window_;
    const fs::path b = copyOf(*raft_, "shown"), c = copyOf(*raft_, "damaged");
    ASSERT_TRUE(w.openProject((b / "RAFT.PO1").string()));
    const std::vector<std::string> packed = kalfiles::ClsCompression::ProjectFiles((c / "RAFT").string(), 7);
    ASSERT_FALSE(kalfiles::ClsCompression().CompressProject((c / "RAFT").string(), 7, ""));
    for (const std::string& f : packed) fs::remove(f);
    const std::string zip = readAll(c / "RAFT.zip");
    std::ofstream(c / "RAFT.zip", std::ios::binary | std::ios::trunc) << zip.substr(0, zip.size() / 2);
    const auto before = folderFiles(c);
    ui_.clear();
    EXPECT_FALSE(w.openProject((c / "RAFT.PO1").string()));
    ASSERT_EQ(ui_.messages().size(), 1u) << messages();
    EXPECT_NE(ui_.messages()[0].text.find("خطأ بالملف"), std::string::npos) << messages();
    EXPECT_NE(ui_.messages()[0].text.find((c / "RAFT.zip").string()), std::string::npos) << messages();
    EXPECT_EQ(folderFiles(c), before) << "the archive and the header stay as they were";
    EXPECT_EQ(w.state.project.CompleteFileName, (b / "RAFT.PO1").string()) << "the shown project stays";
    EXPECT_FALSE(fs::exists(b / "RAFT.zip")) << "the shown project is not packed by a refused open";

    // A system of slabs is refused too, after the listed projects were packed;
    // the drawing shown stays.
    request(w);
    const int32_t page = w.state.MetafileHandle;
    ASSERT_NE(page, 0);
    std::ofstream(b / "SYSTEM.PO2", std::ios::binary) << "Version 9\r\n1\r\n";
    ui_.clear();
    EXPECT_FALSE(w.openProject((b / "SYSTEM.PO2").string()));
    EXPECT_EQ(ui_.messages().size(), 1u) << messages();
    EXPECT_NE(compressState(b / "RAFT.PO1"), 0);
    EXPECT_EQ(w.state.MetafileHandle, page);
    EXPECT_EQ(w.state.project.CompleteFileName, (b / "RAFT.PO1").string());
}

TEST_F(SectionArchive, TheCombinationDescribesByTheProjectLineAndPacksTheProjectsThatLeave) {
    MDISection& w = *window_;
    const fs::path a = copyOf(*raft_, "first"), d = copyOf(*raft_, "second");
    writeDescription(a, "RAFT", "Variant A");
    writeDescription(d, "RAFT", "Variant D");
    ASSERT_TRUE(w.openProject((a / "RAFT.PO1").string()));
    ASSERT_EQ(w.state.cases.ProjectCount, 1);
    EXPECT_EQ(w.state.cases.Description[1], "Variant A") << "the description is the project line of .AUF";
    ASSERT_EQ(w.combine({(a / "RAFT.PO1").string(), (d / "RAFT.PO1").string()}).count, 2) << messages();
    EXPECT_EQ(w.state.cases.Description[2], "Variant D");

    // The dialog: a description typed in column 2 is taken with OK.
    std::vector<std::string> shown;
    onNextDialog([&](QDialog& dlg) {
        auto* grid = dlg.findChild<QTableWidget*>("grdProjects");
        for (int r = 0; grid && r < grid->rowCount(); ++r) shown.push_back(grid->item(r, 2)->text().toStdString());
        if (grid) grid->item(1, 2)->setText("Second variant");
        dlg.findChild<QPushButton*>("cmdOK")->click();
    });
    w.command("mnuManyProjects");
    EXPECT_EQ(shown, (std::vector<std::string>{"Variant A", "Variant D"}));
    ASSERT_EQ(w.state.cases.ProjectCount, 2);
    EXPECT_EQ(w.state.cases.Description[2], "Second variant");
    EXPECT_FALSE(fs::exists(d / "RAFT.zip")) << "a project kept in the list is not packed";

    // New cuts the table back to the opened project: the other one leaves and is packed.
    onNextDialog([](QDialog& dlg) {
        dlg.findChild<QPushButton*>("cmdNeu")->click();
        dlg.findChild<QPushButton*>("cmdOK")->click();
    });
    w.command("mnuManyProjects");
    EXPECT_EQ(w.state.cases.ProjectCount, 1);
    EXPECT_TRUE(fs::exists(d / "RAFT.zip"));
    EXPECT_NE(compressState(d / "RAFT.PO1"), 0);
    EXPECT_FALSE(fs::exists(a / "RAFT.zip")) << "the opened project stays unpacked";
    EXPECT_EQ(compressState(a / "RAFT.PO1"), 0);

    // Three combined (the packed one unpacked for it), then one of them opened:
    // the two others are packed again, the opened one is not.
    const fs::path e = copyOf(*raft_, "third");
    ASSERT_EQ(w.combine({(a / "RAFT.PO1").string(), (d / "RAFT.PO1").string(), (e / "RAFT.PO1").string()}).count, 3)
        << messages();
    EXPECT_EQ(compressState(d / "RAFT.PO1"), 0) << "a listed project is prepared (unpacked)";
    EXPECT_FALSE(fs::exists(d / "RAFT.zip"));
    ASSERT_TRUE(w.openProject((d / "RAFT.PO1").string()));
    EXPECT_NE(compressState(a / "RAFT.PO1"), 0);
    EXPECT_NE(compressState(e / "RAFT.PO1"), 0);
    EXPECT_EQ(compressState(d / "RAFT.PO1"), 0);
    EXPECT_FALSE(fs::exists(d / "RAFT.zip"));
    EXPECT_EQ(w.state.cases.ProjectCount, 1);
    EXPECT_TRUE(ui_.messages().empty()) << messages();
}

// The plan of the net beside the diagram: inner sides with pen 21, outer sides
// with pen 20, the other boundary sides with pen 22, and a hollow square of
// 1 mm (the drawing scale) on each boundary node, drawn with pen 22.
TEST_F(SectionArchive, ThePlanDrawsTheBorderPensAndTheBoundaryNodeSquares) {
    MDISection& w = *window_;
    const fs::path a = copyOf(*raft_, "plan");
    // Flags as the net editor writes them: outer sides, a line of inner
    // boundary sides at y = 4, boundary nodes on the left edge.
    kalfiles::FeNetData net = kalfiles::readFeNet((a / "RAFT.PL6").string());
    std::map<std::pair<int32_t, int32_t>, int> uses;
    auto key = [](int32_t p, int32_t q) { return p < q ? std::make_pair(p, q) : std::make_pair(q, p); };
    for (const FElementType& e : net.elements)
        for (int k = 1; k <= static_cast<int>(e.Type); ++k) ++uses[key(e.Node[k], e.Node[k % static_cast<int>(e.Type) + 1])];
    std::set<std::pair<int32_t, int32_t>> seen;
    int outer = 0, boundary = 0, inner = 0;
    std::vector<std::pair<float, float>> squares;
    for (FElementType& e : net.elements) {
        const int t = static_cast<int>(e.Type);
        for (int k = 1; k <= t; ++k) {
            const int32_t p = e.Node[k], q = e.Node[k % t + 1];
            const auto& P = net.nodes[static_cast<size_t>(p - 1)];
            const auto& Q = net.nodes[static_cast<size_t>(q - 1)];
            const bool first = seen.insert(key(p, q)).second;
            if (uses[key(p, q)] == 1) {
                e.Side[k] = 1;
                ++outer;
                if (P.X == 0 && Q.X == 0) {
                    e.Side[k] |= 2;
                    squares.emplace_back(P.X, P.Y);
                }
            } else if (!first) {
                e.Side[k] = 32;
            } else if (P.Y == 4 && Q.Y == 4) {
                e.Side[k] = 4;
                ++boundary;
            } else {
                e.Side[k] = 8;
                ++inner;
            }
        }
    }
    ASSERT_GT(boundary, 0);
    ASSERT_GT(squares.size(), 0u);
    kalfiles::writeFeNet((a / "RAFT.PL6").string(), net);

    ASSERT_TRUE(w.openProject((a / "RAFT.PO1").string())) << messages();
    // Pens told apart by widths that no other line item has (colour and width kept).
    std::vector<LineSetting>& ls = w.state.settings.lines;
    const float mm[3] = {5.0f, 8.0f, 11.0f};
    ls[20].thickness = mm[0], ls[21].thickness = mm[1], ls[22].thickness = mm[2];
    request(w);
    ASSERT_NE(w.state.MetafileHandle, 0) << messages();
    const double af = VORNAGraphicClass::StoredAdjustmentFactor();
    auto width = [&](float t) { return static_cast<int32_t>(std::nearbyint(t * 100 * w.state.DrawingScale * af)); };
    auto keyOf = [](uint32_t colour, int32_t wd) { return (static_cast<uint64_t>(static_cast<uint32_t>(wd)) << 32) | colour; };
    std::set<int32_t> otherWidths;
    for (int i = 1; i <= 19; ++i) otherWidths.insert(width(ls[static_cast<size_t>(i)].thickness));
    for (float m : mm) ASSERT_FALSE(otherWidths.count(width(m))) << m << " mm: " << width(m);
    ASSERT_TRUE(width(mm[0]) != width(mm[1]) && width(mm[1]) != width(mm[2]));
    const uint64_t c20 = keyOf(paletteColour(ls[20].colour), width(mm[0]));
    const uint64_t c21 = keyOf(paletteColour(ls[21].colour), width(mm[1]));
    const uint64_t c22 = keyOf(paletteColour(ls[22].colour), width(mm[2]));

    // The records replayed as a reader would: object slots, the selected pen.
    constexpr uint64_t kFree = ~uint64_t{0};
    std::vector<std::pair<bool, uint64_t>> objects;  // (is a pen, colour and width)
    uint64_t pen = 0;
    std::map<uint64_t, int> lines;
    std::vector<std::vector<int32_t>> boxes;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(w.state.MetafileHandle)) {
        const std::string f = gdi::MetaFunctionName(c.function);
        if (f == "CreatePen" || f == "CreateBrush" || f == "CreateFont") {
            size_t s = 0;
            while (s < objects.size() && objects[s].second != kFree) ++s;
            if (s == objects.size()) objects.emplace_back();
            objects[s] = {f == "CreatePen", f == "CreatePen" ? keyOf(static_cast<uint32_t>(c.params[2]), c.params[1]) : 0u};
        } else if (f == "DeleteObject" && !c.params.empty()) {
            objects[static_cast<size_t>(c.params[0])] = {false, kFree};
        } else if (f == "SelectObject" && !c.params.empty()) {
            if (objects[static_cast<size_t>(c.params[0])].first) pen = objects[static_cast<size_t>(c.params[0])].second;
        } else if (f == "LineTo") {
            ++lines[pen];
        } else if (f == "Polygon" && pen == c22) {
            boxes.push_back(c.params);
        }
    }
    EXPECT_EQ(lines[c21], inner);
    EXPECT_EQ(lines[c20], outer);
    EXPECT_EQ(lines[c22], boundary);
    // Each square: 1 mm on paper (DrawingScale world units) centred on its node in the plan.
    ASSERT_EQ(boxes.size(), squares.size());
    const double side = w.state.DrawingScale * 100 * VORNAGraphicClass::StoredAdjustmentFactor();
    std::set<int32_t> centresY;
    for (const auto& p : boxes) {
        ASSERT_EQ(p.size(), 8u);
        EXPECT_NEAR(std::abs(p[2] - p[0]), side, 2.0);
        EXPECT_NEAR(std::abs(p[5] - p[3]), side, 2.0);
        EXPECT_EQ(p[0] + p[2], p[4] + p[6]);
        centresY.insert((p[1] + p[5]) / 2);
    }
    EXPECT_EQ(centresY.size(), squares.size()) << "one square on each boundary node";
}

// The layered raft (a slab on the modulus of compressibility): the real
// choose-one dialog of a section command offers its settlements first.
TEST_F(SectionArchive, TheLayeredRaftOffersItsSettlementsInTheResultChoice) {
    ASSERT_FALSE(layered_->empty()) << "the example was not calculated";
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*layered_ / "LAYERED.PO1").string())) << messages();
    const std::vector<std::string> expected = resultOptions(w.state);
    std::vector<std::string> offered;
    onNextDialog([&](QDialog& dlg) {
        for (int i = 0;; ++i) {
            auto* o = dlg.findChild<QRadioButton*>(QString("OptList(%1)").arg(i));
            if (!o) break;
            offered.push_back(o->text().toStdString());
            if (o->text() == "هبوط s") o->setChecked(true);
        }
        dlg.findChild<QPushButton*>("CmdOK")->click();
        // The range dialog that follows: its proposal taken.
        onNextDialog([](QDialog& range) {
            for (QPushButton* b : range.findChildren<QPushButton*>())
                if (b->text() == "&نعم") {
                    b->click();
                    return;
                }
            range.accept();
        });
    });
    w.command("mnuSections(0)");
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), "هبوط s");
    EXPECT_EQ(offered, expected) << "every result of the list is offered, the first too";
    EXPECT_EQ(w.state.def.ResultCaption, "هبوط s");
}

namespace {

struct PdfWord {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The page size and the words of a one-page PDF as pdftotext -bbox gives them (points).
bool pdfWords(const fs::path& pdf, double& width, double& height, std::vector<PdfWord>& words) {
    const fs::path out = pdf.string() + ".html";
    const std::string cmd = "pdftotext -bbox '" + pdf.string() + "' '" + out.string() + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return false;
    const std::string html = readAll(out);
    const size_t page = html.find("<page width=\"");
    if (page == std::string::npos) return false;
    std::sscanf(html.c_str() + page, "<page width=\"%lf\" height=\"%lf\"", &width, &height);
    for (size_t at = html.find("<word ", page); at != std::string::npos; at = html.find("<word ", at + 1)) {
        PdfWord w{};
        if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &w.xMin, &w.yMin,
                        &w.xMax, &w.yMax) != 4)
            continue;
        const size_t open = html.find('>', at), close = html.find("</word>", at);
        w.text = html.substr(open + 1, close - open - 1);
        words.push_back(w);
    }
    return true;
}

}  // namespace

// The printed page as a reader sees it: every word inside the paper less the
// margins, the method heading above the diagram at its right, the file name
// in the title block at the lower left, the job named by project and result;
// Cancel before the job starts prints nothing.
TEST_F(SectionArchive, ThePrintedPageHoldsEveryWordInsideItsMargins) {
    MDISection& w = *window_;
    const fs::path a = copyOf(*raft_, "print");
    ASSERT_TRUE(w.openProject((a / "RAFT.PO1").string()));
    request(w);
    ASSERT_NE(w.state.MetafileHandle, 0) << messages();
    EXPECT_EQ(w.printDocumentName(), "VORNA-قطاعات (RAFT) - " + w.state.def.ResultCaption);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const fs::path pdf = a / "page.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    // Cancel in the print window before the job starts: no page, no message.
    ui_.cancelWaitAfter(0);
    EXPECT_FALSE(w.printPage(&printer));
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(ui_.messages().empty()) << messages();
    ui_.cancelWaitAfter(-1);

    ASSERT_TRUE(w.printPage(&printer)) << messages();
    ASSERT_FALSE(ui_.waitTitles().empty());
    EXPECT_EQ(ui_.waitTitles().back(), "طباعة");
    EXPECT_EQ(printer.docName().toStdString(), w.printDocumentName());
    const QString shots = qEnvironmentVariable("VORNA_SCREENSHOTS");
    if (!shots.isEmpty())
        fs::copy_file(pdf, fs::path(shots.toStdString()) / "section_printed_page.pdf", fs::copy_options::overwrite_existing);
    double width = 0, height = 0;
    std::vector<PdfWord> words;
    ASSERT_TRUE(pdfWords(pdf, width, height, words)) << "pdftotext could not read the page";
    ASSERT_GT(width, 0);
    ASSERT_GT(words.size(), 20u) << "the page's texts are in the PDF";
    // 1 cm margins all round (28.35 pt), half a point for the glyph boxes.
    const double m = 72 / 2.54 - 0.5;
    for (const PdfWord& word : words) {
        EXPECT_GE(word.xMin, m) << word.text;
        EXPECT_LE(word.xMax, width - m) << word.text;
        EXPECT_GE(word.yMin, m) << word.text;
        EXPECT_LE(word.yMax, height - m) << word.text;
    }
    // The file name of the title block: lower left of the page.
    const PdfWord* file = nullptr;
    for (const PdfWord& word : words)
        if (word.text == "RAFT") file = &word;
    ASSERT_NE(file, nullptr) << "the title block names the file";
    EXPECT_GT(file->yMin, height / 2);
    EXPECT_LT(file->xMax, width / 2);
    // The method heading: the topmost line of the page, above the axis
    // numbers, its right end at the diagram's right edge (the centre of the
    // last number of the horizontal axis).
    const PdfWord* top = &words.front();
    for (const PdfWord& word : words)
        if (word.yMin < top->yMin) top = &word;
    double rightOfTopLine = 0;
    for (const PdfWord& word : words)
        if (std::abs(word.yMin - top->yMin) < 2) rightOfTopLine = std::max(rightOfTopLine, word.xMax);
    auto number = [](const std::string& t) {
        char* end = nullptr;
        std::strtod(t.c_str(), &end);
        return !t.empty() && end == t.c_str() + t.size();
    };
    const PdfWord* lastTick = nullptr;  // the rightmost number of the uppermost row of numbers
    for (const PdfWord& word : words) {
        // the method's number belongs to the heading's line
        if (!number(word.text) || std::abs(word.yMax - top->yMax) < 2) continue;
        EXPECT_GT(word.yMin, top->yMax) << "the heading stands above the axis numbers: " << word.text;
        if (!lastTick || word.yMin < lastTick->yMin - 2 ||
            (std::abs(word.yMin - lastTick->yMin) < 2 && word.xMax > lastTick->xMax))
            lastTick = &word;
    }
    ASSERT_NE(lastTick, nullptr);
    EXPECT_NEAR(rightOfTopLine, (lastTick->xMin + lastTick->xMax) / 2, 2.0) << "the heading ends at the diagram's right edge";
}

// Page set-up with a left margin of 2.5 cm, then the print command: the page
// is drawn anew for the paper and printed with every word right of 2.5 cm.
TEST_F(SectionArchive, TheChosenMarginsHoldOnThePrintedPage) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    MDISection& w = *window_;
    const fs::path a = copyOf(*raft_, "margins");
    ASSERT_TRUE(w.openProject((a / "RAFT.PO1").string()));
    request(w);
    ASSERT_NE(w.state.MetafileHandle, 0) << messages();
    bool setUp = false;
    onNextDialog([&](QDialog& d) {
        auto* page = qobject_cast<QPageSetupDialog*>(&d);
        if (page) page->printer()->setPageMargins(QMarginsF(25, 10, 10, 10), QPageLayout::Millimeter);
        setUp = page != nullptr;
        d.accept();
    });
    w.command("mnuPrintInstall");
    ASSERT_TRUE(setUp) << "the page set-up dialog showed";
    ASSERT_NE(w.state.MetafileHandle, 0) << "drawn anew for the paper";
    onNextDialog([](QDialog& d) { d.accept(); });  // the printer dialog
    w.command("mnuPrintGraphic");
    EXPECT_TRUE(ui_.messages().empty()) << messages();
    fs::path pdf;
    for (const auto& f : fs::directory_iterator(a))
        if (f.path().extension() == ".pdf") pdf = f.path();
    ASSERT_FALSE(pdf.empty()) << "the page was printed beside the project";
    double width = 0, height = 0;
    std::vector<PdfWord> words;
    ASSERT_TRUE(pdfWords(pdf, width, height, words));
    ASSERT_GT(words.size(), 20u);
    const double left = 2.5 * 72 / 2.54 - 0.5, other = 72 / 2.54 - 0.5;
    for (const PdfWord& word : words) {
        EXPECT_GE(word.xMin, left) << word.text;
        EXPECT_LE(word.xMax, width - other) << word.text;
        EXPECT_GE(word.yMin, other) << word.text;
        EXPECT_LE(word.yMax, height - other) << word.text;
    }
}

// The printed page in metres, centimetres and feet, with the shipped and with
// every number format "0": every word inside the paper less the margins, and
// with "0" decimals only on a value below one.
TEST_F(SectionArchive, ThePrintedPageInEveryUnitAndCoarseFormatStaysInsideItsMargins) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    MDISection& w = *window_;
    const UnitSettings keep = unitSettings();
    const SectionSettings shipped = w.state.settings;
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, keep.Unit_Force1Symb, keep.Unit_Force1Factor,
                          keep.Unit_Force2Symb, keep.Unit_Force2Factor, keep.Unit_TemperatureSymb};
    const UnitSettings feet{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    struct Units {
        const char* name;
        UnitSettings u;
    } units[] = {{"SI", keep}, {"cm", cm}, {"ft", feet}};
    const fs::path a = copyOf(*raft_, "print_units");
    for (const Units& un : units)
        for (const bool coarse : {false, true}) {
            SCOPED_TRACE(std::string(un.name) + (coarse ? " 0" : " shipped"));
            unitSettings() = un.u;
            w.state.settings = shipped;
            if (coarse)
                for (std::string* f : {&w.state.settings.FmtSettlement, &w.state.settings.FmtContactPressure,
                                       &w.state.settings.FmtMoment, &w.state.settings.FmtShearForce,
                                       &w.state.settings.FmtReaction, &w.state.settings.FmtSubgradeModulus,
                                       &w.state.settings.FmtReinforcement, &w.state.settings.FmtDimension,
                                       &w.state.settings.FmtStrain})
                    *f = "0";
            for (const auto& f : fs::directory_iterator(a))
                if (f.path().extension() == ".pdf") fs::remove(f.path());
            ASSERT_TRUE(w.openProject((a / "RAFT.PO1").string()));
            request(w);
            ASSERT_NE(w.state.MetafileHandle, 0) << messages();
            onNextDialog([](QDialog& d) { d.accept(); });  // the printer dialog
            w.command("mnuPrintGraphic");
            EXPECT_TRUE(ui_.messages().empty()) << messages();
            fs::path pdf;
            for (const auto& f : fs::directory_iterator(a))
                if (f.path().extension() == ".pdf") pdf = f.path();
            ASSERT_FALSE(pdf.empty()) << "the page was printed beside the project";
            double width = 0, height = 0;
            std::vector<PdfWord> words;
            ASSERT_TRUE(pdfWords(pdf, width, height, words));
            ASSERT_GT(words.size(), 20u);
            const double m = 72 / 2.54 - 0.5;
            int numbers = 0;
            for (const PdfWord& word : words) {
                EXPECT_GE(word.xMin, m) << word.text;
                EXPECT_LE(word.xMax, width - m) << word.text;
                EXPECT_GE(word.yMin, m) << word.text;
                EXPECT_LE(word.yMax, height - m) << word.text;
                char* end = nullptr;
                const double v = std::strtod(word.text.c_str(), &end);
                if (word.text.empty() || end != word.text.c_str() + word.text.size()) continue;
                ++numbers;
                // decimals only where "0" would show a non-zero value as zero
                if (coarse && word.text.find('.') != std::string::npos) EXPECT_LT(std::fabs(v), 1) << word.text;
            }
            EXPECT_GT(numbers, 5) << "the axes carry their numbers";
        }
    unitSettings() = keep;
}

// Two projects combined after a section was drawn: the page is drawn anew
// for both, and File > Print writes that whole page (headings, axes, title
// block), every word inside the margins, not a piece of the page before.
TEST_F(SectionArchive, ACombinedPageIsPrintedWhole) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    MDISection& w = *window_;
    const fs::path a = copyOf(*raft_, "combined_a"), b = copyOf(*raft_, "combined_b");
    ASSERT_TRUE(w.openProject((a / "RAFT.PO1").string()));
    request(w);
    ASSERT_NE(w.state.MetafileHandle, 0) << messages();
    const CombineOutcome out = w.combine({(a / "RAFT.PO1").string(), (b / "RAFT.PO1").string()});
    ASSERT_EQ(out.count, 2);
    ASSERT_EQ(w.state.samples.SectionCount, 2) << "drawn anew for both projects";
    // the zoom commands act on the new page
    w.command("MnuZoomAus");
    EXPECT_LT(w.view.extX, wholePageView(w.state).extX);
    w.command("mnuRedraw");
    EXPECT_EQ(w.view.extX, wholePageView(w.state).extX);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const fs::path pdf = a / "combined.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(w.printPage(&printer)) << messages();
    double width = 0, height = 0;
    std::vector<PdfWord> words;
    ASSERT_TRUE(pdfWords(pdf, width, height, words)) << "pdftotext could not read the page";
    ASSERT_GT(words.size(), 20u);
    const double m = 72 / 2.54 - 0.5;
    for (const PdfWord& word : words) {
        EXPECT_GE(word.xMin, m) << word.text;
        EXPECT_LE(word.xMax, width - m) << word.text;
        EXPECT_GE(word.yMin, m) << word.text;
        EXPECT_LE(word.yMax, height - m) << word.text;
    }
    auto number = [](const std::string& t) {
        char* end = nullptr;
        std::strtod(t.c_str(), &end);
        return !t.empty() && end == t.c_str() + t.size();
    };
    bool file = false;
    double firstNumber = height, firstWord = height, firstTop = height;
    for (const PdfWord& word : words)
        if (!number(word.text)) firstWord = std::min(firstWord, word.yMax), firstTop = std::min(firstTop, word.yMin);
    for (const PdfWord& word : words) {
        file = file || (word.text == "RAFT" && word.yMin > height / 2 && word.xMax < width / 2);
        // the method's number belongs to the heading's line
        if (number(word.text) && std::abs(word.yMin - firstTop) >= 2) firstNumber = std::min(firstNumber, word.yMin);
    }
    EXPECT_TRUE(file) << "the title block names the file at the lower left";
    EXPECT_LT(firstWord, firstNumber) << "the headings stand above the axis numbers";
}
