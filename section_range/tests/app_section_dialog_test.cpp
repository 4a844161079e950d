// The section range dialog as the section program opens it on a calculated
// example: the net preview's pens, margins and section lines (recorded and in
// the picture), and the help of each kind through the help interface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <unistd.h>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/setting_class.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "section_range/gui/frm_section_rang.h"
#include "section_range/tests/record_lines.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "testing/program_start.h"
#include "testing/project_folders.h"
#include "program_common/units/bas_units.h"

namespace fs = std::filesystem;
using section_range::FrmSectionRang;
using rangetest::Pen;
using rangetest::Segment;
using rangetest::segments;

namespace {

// A fresh folder of this run, removed when the run ends.
fs::path fresh(const std::string& name) { return vorna_test::freshDir("section_dialog_" + name); }

QApplication& app() {
    static const fs::path settings = fresh("settings");
    return vorna_test::testApplicationWithSettings("test", settings);
}

fs::path calculatedRaft() {
    static const fs::path dir = vorna_test::calculatedExample("raft", "RAFT");
    return dir;
}

// A line setting: colour index, pen style + 1, width in millimetres.
struct Line {
    int32_t colour, style;
    float width;
};

void saveLines(VORNAPrograms program, const std::map<int, Line>& items) {
    SettingWorkingCopy c;
    c.kind = SettingKind::Line;
    c.program = program;
    c.n = std::max(31, SettingClass::NamedItemCount(SettingKind::Line, program));
    c.names = SettingClass::ItemNames(SettingKind::Line, program, c.n);
    c.color.assign(static_cast<size_t>(c.n) + 1, 0);
    c.style.assign(static_cast<size_t>(c.n) + 1, 1);
    c.width.assign(static_cast<size_t>(c.n) + 1, 0.2f);
    for (const auto& [i, l] : items) {
        c.color[static_cast<size_t>(i)] = l.colour;
        c.style[static_cast<size_t>(i)] = static_cast<int16_t>(l.style);
        c.width[static_cast<size_t>(i)] = l.width;
    }
    ASSERT_TRUE(SettingClass::SaveWorkingCopy(c));
}

Pen penOf(const Line& l) {
    // 5 logical units per millimetre of width: the host's pen rule at 0.05 / AF.
    return {l.style - 1, static_cast<int32_t>(std::nearbyint(l.width * 5)),
            static_cast<uint32_t>(SettingClass::PaletteColor(l.colour))};
}

class SectionDialog : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        raft_ = calculatedRaft();
        ASSERT_FALSE(raft_.empty()) << "the example was not calculated";
        saveLines(VORNAPrograms::VORNASection, {{5, section_}});
        saveLines(VORNAPrograms::VORNAGraphic, {{1, border_}, {2, elements_}, {31, reference_}});
        window_ = sections::startSectionProgram(app(), 0);
        plat::setInteraction(&ui_);  // the start-up installs the windows' interaction
        ASSERT_TRUE(window_->openProject((raft_ / "RAFT.PO1").string()));
    }
    void TearDown() override {
        FrmSectionRang::OnShow = nullptr;
        window_.reset();
        plat::setInteraction(nullptr);
    }
    // Opens the dialog of a Sections bar button with the first result.
    void open(const char* key, std::function<void(FrmSectionRang&)> act) {
        bool shown = false;
        FrmSectionRang::OnShow = [&](FrmSectionRang& d) {
            shown = true;
            act(d);
            if (d.isVisible()) d.clickCancel();
        };
        QMenu* drop = window_->resultDropDown(key);
        ASSERT_NE(drop, nullptr) << key;
        ASSERT_FALSE(drop->actions().isEmpty());
        drop->actions()[0]->trigger();
        FrmSectionRang::OnShow = nullptr;
        EXPECT_TRUE(shown) << key;
    }

    const Line section_{12, 1, 0.4f}, border_{4, 2, 1.0f}, elements_{2, 1, 0.2f}, reference_{9, 3, 0.6f};
    fs::path raft_;
    plat::ScriptedInteraction ui_;
    std::unique_ptr<sections::MDISection> window_;
};

}  // namespace

// Max/min in x over y 2..6 from x 1 to 11: the first and last line and ten
// strokes in the section pen, elements, slab border and reference lines in
// theirs, the box of the net with 11 % below and 10 % above.
TEST_F(SectionDialog, PreviewDrawsTheNetAndTheFamilyWithTheLineSettings) {
    const sections::SectionNet& net = window_->state.project.net;
    float xa = 1e30f, xb = -1e30f, ya = 1e30f, yb = -1e30f;
    int boundarySides = 0;
    for (int32_t e = 1; e <= net.NE; ++e) {
        const FElementType& el = net.FElement[static_cast<size_t>(e)];
        for (int k = 1; k <= static_cast<int>(el.Type); ++k) {
            xa = std::min(xa, net.XGriD[static_cast<size_t>(el.Node[k])]), xb = std::max(xb, net.XGriD[static_cast<size_t>(el.Node[k])]);
            ya = std::min(ya, net.YGriD[static_cast<size_t>(el.Node[k])]), yb = std::max(yb, net.YGriD[static_cast<size_t>(el.Node[k])]);
            if (el.Side[k] & static_cast<int32_t>(FElementSideType::BoundarySide)) ++boundarySides;
        }
    }
    ASSERT_LT(xa, xb);
    ASSERT_LT(ya, yb);
    bool ran = false;
    open("mnuSections(1)", [&](FrmSectionRang& d) {
        ran = true;
        EXPECT_TRUE(d.previewShown()) << "first use: the preview is shown";
        const float AF = VORNAGraphicClass::AdjustmentFactor();
        // Margins: XMax = b + 0.1 (b - a), then XMin = a - 0.1 (XMax - a) = a - 0.11 (b - a).
        const section_range::NetExtentBox& box = d.netExtent();
        EXPECT_NEAR(box.XMax, xb + 0.1 * (xb - xa), 1e-4);
        EXPECT_NEAR(box.YMax, yb + 0.1 * (yb - ya), 1e-4);
        EXPECT_NEAR(box.XMin, xa - 0.11 * (xb - xa), 1e-4);
        EXPECT_NEAR(box.YMin, ya - 0.11 * (yb - ya), 1e-4);
        const section_range::PreviewWindowBox& win = d.previewWindow();
        EXPECT_EQ(win.WindowExtX, std::lround(1.21 * (xb - xa) * 100 * AF));
        EXPECT_EQ(win.WindowExtY, std::lround(1.21 * (yb - ya) * 100 * AF));
        EXPECT_EQ(win.WindowOrgX, std::lround((xa - 0.11 * (xb - xa)) * 100 * AF));

        // The boxes: first and last section at y 2 and 6, the range x 1 .. 11.
        d.setText(0, "2"), d.setText(1, "6"), d.setText(2, "1"), d.setText(3, "11");
        std::vector<Pen> selected;
        const std::vector<Segment> lines = rangetest::recordedSegments([&] { d.DrawGrid(); }, &selected);
        auto L = [&](double m) { return static_cast<int32_t>(std::lround(m * 100 * AF)); };
        std::vector<Segment> sectionLines, borderLines, referenceLines, elementLines;
        for (const Segment& s : lines) {
            if (s.pen == penOf(section_)) sectionLines.push_back(s);
            else if (s.pen == penOf(border_)) borderLines.push_back(s);
            else if (s.pen == penOf(reference_)) referenceLines.push_back(s);
            else if (s.pen == penOf(elements_)) elementLines.push_back(s);
            else ADD_FAILURE() << "a line in an unknown pen, style " << s.pen.style << " width " << s.pen.width;
        }
        ASSERT_EQ(sectionLines.size(), 12u) << "first and last line and ten strokes";
        auto near = [](gdi::Point p, int32_t x, int32_t y) { return std::abs(p.x - x) <= 1 && std::abs(p.y - y) <= 1; };
        EXPECT_TRUE(near(sectionLines[0].a, L(1), L(2)) && near(sectionLines[0].b, L(11), L(2))) << "first line";
        EXPECT_TRUE(near(sectionLines[1].a, L(1), L(6)) && near(sectionLines[1].b, L(11), L(6))) << "last line";
        for (int k = 1; k <= 10; ++k) {
            const Segment& s = sectionLines[static_cast<size_t>(k + 1)];
            EXPECT_TRUE(near(s.a, L(1 + (k - 1)), L(2)) && near(s.b, L(1 + k), L(6))) << "stroke " << k;
        }
        ASSERT_FALSE(borderLines.empty());
        for (const Segment& s : borderLines)
            for (gdi::Point p : {s.a, s.b})
                EXPECT_TRUE(std::abs(p.x - L(xa)) <= 1 || std::abs(p.x - L(xb)) <= 1 || std::abs(p.y - L(ya)) <= 1 ||
                            std::abs(p.y - L(yb)) <= 1)
                    << "a border point inside the slab";
        EXPECT_FALSE(elementLines.empty());
        EXPECT_EQ(referenceLines.size(), static_cast<size_t>(boundarySides)) << "one line per reference side";
        // The pens in the order of drawing: elements, slab border, reference lines, section.
        const std::vector<Pen> order = {penOf(elements_), penOf(border_), penOf(reference_), penOf(section_)};
        EXPECT_EQ(selected, order);

        // The picture: the lower left corner of the slab in the border's colour
        // at 11 % of the box from the picture's lower left corner.
        d.RefreshPreview();
        const QImage img = d.previewImage();
        ASSERT_FALSE(img.isNull());
        if (const char* shots = std::getenv("VORNA_SCREENSHOTS")) d.grab().save(QString(shots) + "/section_range_preview.png");
        const double scale = std::min(img.width() / double(win.WindowExtX), img.height() / double(win.WindowExtY));
        const int cx = static_cast<int>(std::lround((L(xa) - win.WindowOrgX) * scale));
        const int cy = img.height() - static_cast<int>(std::lround((L(ya) - win.WindowOrgY) * scale));
        const QColor borderColour(static_cast<int>(penOf(border_).colour & 0xFF), static_cast<int>((penOf(border_).colour >> 8) & 0xFF),
                                  static_cast<int>((penOf(border_).colour >> 16) & 0xFF));
        bool found = false;
        for (int dy = -3; dy <= 3 && !found; ++dy)
            for (int dx = -3; dx <= 3 && !found; ++dx)
                if (img.rect().contains(cx + dx, cy + dy) && img.pixelColor(cx + dx, cy + dy) == borderColour) found = true;
        EXPECT_TRUE(found) << "no border pixel near (" << cx << ", " << cy << ")";
        // Nothing drawn in the margins' outer parts.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < std::max(1, cx - 4); ++x)
                if (img.pixelColor(x, y) != QColor(255, 255, 255)) {
                    ADD_FAILURE() << "drawn in the left margin at " << x << ", " << y;
                    return;
                }
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
}

// The help button: a topic of the section program's help per kind and
// direction, the popup with its three texts for the arbitrary section.
TEST_F(SectionDialog, HelpAsksForTheTopicOfTheKindAndShowsThePopupForTheArbitrarySection) {
    const fs::path help = fresh("help");
    fs::create_directories(help / "vorna_ar" / "vorna_section");
    for (const char* t : {"6_1", "6_2", "6_3", "6_4", "6_5", "6_6"})
        std::ofstream(help / "vorna_ar" / "vorna_section" / (std::string("vorna_section_") + t + ".htm")) << "<html></html>";
    ClsKalderUi::setHelpFolder(help.string() + "/");
    ClsKalder::GetHelpFileName("vorna");
    std::vector<std::string> opened;
    std::vector<QString> popups;
    ClsKalderUi::setHelpOpener([&](const QUrl& url) {
        opened.push_back(url.toLocalFile().toStdString());
        return true;
    });
    ClsKalderUi::setHelpPopupShower([&](const QPoint&, const QString& text) { popups.push_back(text); });
    struct Case {
        const char* key;
        const char* topic;
    } cases[] = {{"mnuSections(0)", "6_1"}, {"mnuSections(1)", "6_2"}, {"mnuSections(2)", "6_3"},
                 {"mnuSections(4)", "6_4"}, {"mnuSections(5)", "6_5"}, {"mnuSections(6)", "6_6"}};
    for (const Case& c : cases) {
        opened.clear();
        open(c.key, [](FrmSectionRang& d) { d.clickHelp(); });
        ASSERT_EQ(opened.size(), 1u) << c.key;
        EXPECT_EQ(fs::path(opened[0]).filename().string(), std::string("vorna_section_") + c.topic + ".htm") << c.key;
    }
    EXPECT_TRUE(popups.empty());
    opened.clear();
    open("mnuSections(8)", [](FrmSectionRang& d) { d.clickHelp(); });
    EXPECT_TRUE(opened.empty()) << "no topic for the arbitrary section";
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].toStdString(),
              "قطاع اعتباطي:\n\nلتحديد أي قطاع اعتباطي، حدد إحداثيات نقطتين اعتباطيتين. لتحديد أي قطاع اعتباطي "
              "بالفارة، انقر نقطتين اعتباطيتين بزر الفارة الشمال. \r\n");
    // A title of no kind in x asks for nothing.
    opened.clear(), popups.clear();
    section_range::SectionRangeArgs a;
    a.FormCaption = "قطاع";
    a.direction = "س";
    a.FElement.push_back(FElementType{});
    a.ElementExist.push_back(1);
    a.NEExist = 1;
    bool shown = false;
    FrmSectionRang::OnShow = [&](FrmSectionRang& d) {
        shown = true;
        d.clickHelp();
        d.clickCancel();
    };
    section_range::ClsSectionLib().ShowSectionRang(a);
    FrmSectionRang::OnShow = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(popups.empty());
    ClsKalderUi::setHelpOpener(nullptr);
    ClsKalderUi::setHelpPopupShower(nullptr);
    ClsKalderUi::setHelpFolder({});
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
}

// A section in x typed key by key through the program's bar button: "-2.5"
// as the range's start is no error while typed and draws the section from
// x = -2.5; in feet the untouched boxes keep the coordinates they showed.
TEST_F(SectionDialog, ANegativeStartTypedKeyByKeyDrawsTheSectionThere) {
    sections::MDISection& w = *window_;
    w.state.def.Xpt_x1 = 0, w.state.def.Xpt_x2 = 12, w.state.def.Ypt_x1 = 3;
    std::string typed;
    size_t whileTyping = 0;
    open("mnuSections(0)", [&](FrmSectionRang& d) {
        auto* box = qobject_cast<QLineEdit*>(d.box(2));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "-2.5");
        typed = box->text().toStdString();
        whileTyping = ui_.messages().size();
        d.clickOK();
    });
    EXPECT_EQ(typed, "-2.5");
    EXPECT_EQ(whileTyping, 0u);
    EXPECT_EQ(w.state.def.Xpt1, -2.5f);
    ASSERT_NE(w.state.MetafileHandle, 0);
    EXPECT_FLOAT_EQ(w.state.samples.X[1][1], -2.5f) << "the first sample at the typed start";
    EXPECT_FALSE(w.state.samples.Inside[1][1]) << "left of the raft";

    // feet: the boxes show feet; OK untouched keeps the coordinates exactly
    const UnitSettings saved = unitSettings();
    unitSettings() = UnitSettings{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    w.state.def.Xpt_x1 = 0.3f, w.state.def.Xpt_x2 = 11.7f, w.state.def.Ypt_x1 = 3.3f;
    std::string shown;
    open("mnuSections(0)", [&](FrmSectionRang& d) {
        shown = qobject_cast<QLineEdit*>(d.box(3))->text().toStdString();
        d.clickOK();
    });
    unitSettings() = saved;
    EXPECT_EQ(shown, BasUnits::FormatValue(11.7f * 3.28084, w.state.settings.FmtDimension));
    EXPECT_EQ(w.state.def.Xpt1, 0.3f);
    EXPECT_EQ(w.state.def.Xpt2, 11.7f);
    EXPECT_EQ(w.state.def.Ypt1, 3.3f);
}
