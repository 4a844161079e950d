// Each result graphic on calculated examples: the solver computes a copy of
// an example, the graphic is recorded as a metafile, its records are checked
// (primitives, value texts at their nodes) and the picture rendered from it
// offscreen shows them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <set>

#include "common/drawing/cls_kal_graphic.h"
#include "graphics/results/result_catalogue.h"
#include "graphics/results/result_graphics.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace fs = std::filesystem;

namespace {

// Copies the example into a temp directory named after the example and the process id, so test
// processes running side by side never share files, and runs the solver there. Any leftover of the
// same name is removed first. The caller owns the returned directory and has to delete it. A
// failed run still returns the path, so tests that use it then fail on the results they look for.
fs::path calculate(const char* example, const char* proda) {
    const fs::path dir = fs::temp_directory_path() / (std::string("results_calc_") + example + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
    // The child process gets its own settings directory inside the copy, so the run neither reads
    // nor changes the settings of whoever starts the tests. Leak detection is off because a leak
    // report would turn a good calculation into a non-zero exit code. Both output streams go to
    // run.log, which the failure message points to.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (dir / (std::string(proda) + ".PO1")).string() + "' >'" + (dir / "run.log").string() +
                            "' 2>&1";
    // ADD_FAILURE records the failure without leaving the function; a fatal ASSERT would not
    // compile here, because the function returns a value.
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "calculate-all failed, see " << dir / "run.log";
    return dir;
}

// Reads n numbers in file order into slots 1 to n, so that an index equals a node number. Slot 0
// stays 0 and belongs to no node.
std::vector<float> fileValues(const fs::path& path, int n) {
    plat::TextFileReader in(path.string());
    std::vector<float> v(static_cast<size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i) v[static_cast<size_t>(i)] = in.inputSingle();
    return v;
}

// One recorded graphic: its records for checking and the metafile handle for playing back. The
// struct does not free the handle. Either render() deletes it, or a test that skips render() has
// to call DeleteMetaFile itself.
struct Recording {
    std::vector<gdi::MetaCall> calls;
    int32_t hmf = 0;
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += gdi::MetaFunctionName(c.function) == name;
        return n;
    }
    // Finds the first TextOut whose whole string equals t, or nullptr. The pointer points into
    // calls, so it is valid only while this Recording lives and its list is unchanged.
    const gdi::MetaCall* text(const std::string& t) const {
        for (const auto& c : calls)
            if (gdi::MetaFunctionName(c.function) == "TextOut" && c.text == t) return &c;
        return nullptr;
    }
};

class ResultsCalculated : public ::testing::Test {
protected:
    // Solves the three examples once for the whole suite, since each one starts a separate solver
    // process. argc, name and argv are static because QGuiApplication keeps references to them for
    // its whole lifetime. The application is created only if the process has none yet, as Qt
    // allows just one.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "results_calculated_test";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp) new QGuiApplication(argc, argv);
        raft_ = new fs::path(calculate("raft", "RAFT"));
        wall_ = new fs::path(calculate("wall_plate", "WALL"));
        frame_ = new fs::path(calculate("plane_frame", "FRAME"));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*raft_);
        fs::remove_all(*wall_);
        delete raft_;
        delete wall_;
        fs::remove_all(*frame_);
        delete frame_;
    }
    // The drawing classes keep rotation, scale, font and options in static state that outlives a
    // test. Resetting it here keeps an option set by one test, such as the colour bands, from
    // changing the graphics of the next, and the coordinate checks rely on the zero rotations.
    void SetUp() override {
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
        VORNAGraphicClass::AdjustmentFactor(1);
        ClsKalGraphic::FontHeight = 12;
        ClsKalGraphic::FontFaceName = "DejaVu Sans";
        ClsKalGraphic::Texthand_Object = 0;
        gres::resultDrawOptions() = gres::ResultDrawOptions{};
    }
    // Draws kind with the title into a fresh recording.
    Recording draw(int kind, const fs::path& dir, const char* proda, const std::string& title, bool expectOk = true) {
        const std::string base = (dir / proda).string();
        // The drawing call takes a position in the offered list, not a title, so the title is
        // looked up first. A missing title is reported and position 0 is then drawn, which keeps
        // the index non-negative.
        const auto choices = gres::ResultChoices(kind, base);
        int choice = -1;
        for (size_t i = 0; i < choices.size(); ++i)
            if (choices[i] == title) choice = static_cast<int>(i);
        if (expectOk) {
            EXPECT_GE(choice, 0) << title << " not offered";
        }
        if (choice < 0) choice = 0;
        Recording r;
        const int32_t rec = gdi::CreateMetaFile();
        // The graphic classes draw to this static device, so it has to hold the recording before
        // DrawResultGraphic runs. It is set back to 0 once the recording is closed.
        ClsKalGraphic::TargetDevice_hDC = rec;
        VORNAGraphicClass g;
        std::string message;
        const bool ok = gres::DrawResultGraphic(kind, g, base, choice, message);
        EXPECT_EQ(ok, expectOk) << message;
        message_ = message;
        // The text object is static and would outlast this recording. It is deleted while the
        // recording is still open, and the zero keeps the next drawing from picking up a deleted
        // handle.
        gdi::DeleteObject(ClsKalGraphic::Texthand_Object);
        ClsKalGraphic::Texthand_Object = 0;
        // Closing turns the recording device into a metafile handle; only that handle can be
        // enumerated or played.
        r.hmf = gdi::CloseMetaFile(rec);
        ClsKalGraphic::TargetDevice_hDC = 0;
        r.calls = gdi::EnumMetaFile(r.hmf);
        return r;
    }
    // The picture of the recording over the net's range (device units of
    // hundredths of a metre, y up), 800 pixels wide; saved beside the build.
    QImage render(const Recording& r, const std::string& png) {
        // The range comes from the last drawn context, so render() has to follow the draw() of the
        // same recording before another graphic is drawn. For a net from x = 0 to 10, x0 is -150
        // and w is 1000 + 300 = 1300 units.
        const gres::LoadedNet& n = gres::lastResultContext().net;
        const int margin = 150;
        const int x0 = static_cast<int>(std::floor(n.RangeXStart * 100)) - margin;
        const int y0 = static_cast<int>(std::floor(n.RangeYStart * 100)) - margin;
        const int w = static_cast<int>(std::ceil((n.RangeXEnd - n.RangeXStart) * 100)) + 2 * margin;
        const int h = static_cast<int>(std::ceil((n.RangeYEnd - n.RangeYStart) * 100)) + 2 * margin;
        // The height follows the ratio h / w, so the isotropic mapping fills the image without an
        // unused strip. The multiplication comes first because h / w alone would be cut to an
        // integer.
        QImage img(800, 800 * h / w, QImage::Format_RGB32);
        img.fill(Qt::white);
        const int32_t dc = gdi::CreateImageDC(&img);
        gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
        // The negative height turns the y axis upwards: the window origin y0 + h falls on the top
        // pixel row and y0 on the bottom edge. In GDI the isotropic mode wants the window extent
        // set before the viewport extent.
        gdi::SetWindowExtEx(dc, w, -h);
        gdi::SetWindowOrgEx(dc, x0, y0 + h);
        gdi::SetViewportExtEx(dc, img.width(), img.height());
        gdi::SetViewportOrgEx(dc, 0, 0);
        gdi::PlayMetaFile(dc, r.hmf);
        // The device paints into img, so it is flushed and released before the image is saved or
        // its pixels are read.
        gdi::GdiFlush(dc);
        gdi::DeleteDC(dc);
        // The metafile is used up here, so a recording can be rendered only once. Its calls list
        // remains usable afterwards.
        gdi::DeleteMetaFile(r.hmf);
        img.save(QString::fromStdString((fs::path(VORNA_BINARY_DIR) / png).string()));
        // Kept for pixel(), which is therefore only meaningful after a render() and refers to the
        // latest one.
        scale_ = img.width() / static_cast<double>(w);
        x0_ = x0, y0_ = y0, h_ = h;
        return img;
    }
    // Pixel of a device point of the recording.
    QPoint pixel(int x, int y) const {
        // Repeats the window mapping of render() by hand, with y measured down from the top edge.
        // With x0 = -150 and w = 1300 the scale is 800 / 1300, so x = 0 lands on pixel 150 * 0.615
        // = 92.
        return {static_cast<int>((x - x0_) * scale_), static_cast<int>((y0_ + h_ - y) * scale_)};
    }
    // Clips the area to the image first, so a text near the border cannot cause reads outside it;
    // an area wholly outside gives 0. The bounds are inclusive because QRect::bottom() and right()
    // name the last row and column inside.
    static int darkPixels(const QImage& img, QRect area) {
        area = area.intersected(img.rect());
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += qGray(img.pixel(x, y)) < 128;
        return n;
    }
    // Counts pixels whose red or green differs from blue by more than 60, which leaves out white,
    // black and grey lines. Only every second pixel in both directions is sampled, so a count of
    // 2000 stands for roughly 8000 coloured pixels.
    static int colouredPixels(const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) {
                const QRgb p = img.pixel(x, y);
                n += std::abs(qRed(p) - qBlue(p)) > 60 || std::abs(qGreen(p) - qBlue(p)) > 60;
            }
        return n;
    }
    // Owned by the suite: filled in SetUpTestSuite and shared by its tests, so a test that needs
    // to change or delete files must work on its own copy.
    static inline fs::path* raft_ = nullptr;
    static inline fs::path* wall_ = nullptr;
    static inline fs::path* frame_ = nullptr;
    std::string message_;
    double scale_ = 1;
    int x0_ = 0, y0_ = 0, h_ = 1;
    // The order of these two members matters: scoped_ refers to ui_, so it has to be constructed
    // after it and destroyed before it.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scoped_{ui_};
};

// The largest settlement appears as text at its node, and on the picture.
TEST_F(ResultsCalculated, ValuesShowTheLargestSettlementAtItsNode) {
    const Recording r = draw(gres::ValueTabulation, *raft_, "RAFT", "هبوط s");
    const gres::ResultContext& c = gres::lastResultContext();
    const auto ph1 = fileValues(*raft_ / "RAFT.PH1", c.net.NK);
    int node = 1;
    // The strict comparison keeps the first node when several share the largest value, and MaxNode
    // is expected to agree with that choice.
    for (int i = 1; i <= c.net.NK; ++i)
        if (ph1[static_cast<size_t>(i)] > ph1[static_cast<size_t>(node)]) node = i;
    // the line and the picture write the values with the precision of the largest of them
    double largest = 0;
    for (int i = 1; i <= c.net.NK; ++i) largest = std::max(largest, std::fabs(static_cast<double>(ph1[static_cast<size_t>(i)])));
    // Scales a file value to the shown unit. The same factor goes into the value and into the
    // largest magnitude, because the precision is chosen from the scaled number.
    const double f = 100.0 * unitSettings().Unit_Length2Factor;
    const std::string expected =
        BasUnits::ShownPrecision(gres::numberFormat(2), largest * f).text(ph1[static_cast<size_t>(node)] * f);
    EXPECT_EQ(c.graphic.MaxNode, node);
    EXPECT_NE(c.graphic.TitelU2.find(expected), std::string::npos) << c.graphic.TitelU2;
    const gdi::MetaCall* t = r.text(expected);
    ASSERT_NE(t, nullptr) << expected;
    // at the node, offset by half a text height (0.06 m) in x and y
    float gx = 0, gy = 0;
    VORNAGraphicClass g;
    // Record coordinates are hundredths of the global ones, so the offset of 0.06 adds 6: a node
    // at global x = 2.5 should have its text at 256. The tolerance of 1.01 allows one unit of
    // integer rounding.
    g.LocalToGlobal(c.net.XGriD[static_cast<size_t>(node)], c.net.YGriD[static_cast<size_t>(node)], gx, gy);
    EXPECT_NEAR(t->params[0], gx * 100 + 6, 1.01);
    EXPECT_NEAR(t->params[1], gy * 100 + 6, 1.01);
    EXPECT_EQ(r.count("TextOut"), c.net.NVisibleNodes);
    const QImage img = render(r, "results_values.png");
    const QPoint p = pixel(t->params[0], t->params[1]);
    // The box reaches 40 pixels to either side and mostly upwards from the text point, so it
    // catches the digits whether they sit beside or above it.
    EXPECT_GT(darkPixels(img, QRect(p.x() - 40, p.y() - 20, 80, 25)), 10) << "no text drawn at the node";
}

TEST_F(ResultsCalculated, IsometricSurfaceAndDeformedNet) {
    Recording r = draw(gres::ResultIsometric, *raft_, "RAFT", "هبوط s");
    const gres::ResultContext& c = gres::lastResultContext();
    int sides = 0;  // the example's net carries no side flags: classified on loading
    // Counts the drawn sides as the graphic should: visible elements only, and per element as many
    // sides as the numeric value of its type. Both lists are 1-based.
    for (int i = 1; i <= c.net.NVisibleElements; ++i) {
        const FElementType& e = c.net.FElement[static_cast<size_t>(c.net.VisibleElements[static_cast<size_t>(i)])];
        for (int k = 1; k <= static_cast<int>(e.Type); ++k) sides += (e.Side[k] & gres::kDrawnSides) != 0;
    }
    // one line per drawn side, plus the vertical node lines of the net option
    EXPECT_EQ(r.count("LineTo"), sides + c.net.NVisibleNodes);
    EXPECT_GT(darkPixels(render(r, "results_isometric.png"), QRect(0, 0, 800, 800)), 500);
    r = draw(gres::Deformation, *raft_, "RAFT", "هبوط s");
    EXPECT_GT(r.count("LineTo"), sides);
    // This recording is never rendered, so its metafile has to be deleted here.
    gdi::DeleteMetaFile(r.hmf);
}

TEST_F(ResultsCalculated, ContourColourBandsAndLines) {
    gres::resultDrawOptions().plot.FarbigeIsolinien = true;
    Recording r = draw(gres::ContourLines, *raft_, "RAFT", "عزوم mx");
    // More polygons than elements means that at least some elements were split into several colour
    // bands.
    EXPECT_GT(r.count("Polygon"), gres::lastResultContext().net.NVisibleElements);
    std::set<int32_t> brushes;
    // The set holds distinct values of the second brush parameter, so creating the same brush
    // again for another element does not raise the count.
    for (const auto& k : r.calls)
        if (gdi::MetaFunctionName(k.function) == "CreateBrush") brushes.insert(k.params.empty() ? 0 : k.params[1]);
    EXPECT_GE(brushes.size(), 13u);
    const QImage img = render(r, "results_contour_bands.png");
    EXPECT_GT(colouredPixels(img), 2000);
    // lines only, with labels
    gres::resultDrawOptions().plot.FarbigeIsolinien = false;
    r = draw(gres::ContourLines, *raft_, "RAFT", "عزوم mx");
    // Without a single polygon the bands are really off, and the lines counted next are the
    // contours and the net.
    EXPECT_EQ(r.count("Polygon"), 0);
    EXPECT_GT(r.count("LineTo"), 50);
    EXPECT_GT(r.count("TextOut"), 0);
    render(r, "results_contour_lines.png");
}

TEST_F(ResultsCalculated, PrincipalMomentBars) {
    const Recording r = draw(gres::PrincipalMoments, *raft_, "RAFT", "عزوم رئيسية hm");
    const gres::ResultContext& c = gres::lastResultContext();
    // One component value per node plus the unused slot 0.
    ASSERT_EQ(c.result.Component1.size(), static_cast<size_t>(c.net.NK) + 1);
    // Two bars per visible node, one for each principal direction; further lines may come from the
    // net.
    EXPECT_GE(r.count("LineTo"), 2 * c.net.NVisibleNodes);
    EXPECT_GT(darkPixels(render(r, "results_principal_moments.png"), QRect(0, 0, 800, 800)), 500);
}

TEST_F(ResultsCalculated, CircleDiagramsOfContactPressure) {
    const Recording r = draw(gres::CircularDiagramms, *raft_, "RAFT", "ضغوط التلامس q");
    EXPECT_EQ(r.count("Chord"), gres::lastResultContext().net.NVisibleNodes);
    EXPECT_GT(colouredPixels(render(r, "results_circles.png")), 2000);
}

TEST_F(ResultsCalculated, WallPlatePrincipalStressesAndDeformation) {
    Recording r = draw(gres::WallPrincipalStresses, *wall_, "WALL", "الإجهادات الرئيسية في الحائط Sigma");
    EXPECT_GE(r.count("LineTo"), 2 * gres::lastResultContext().net.NVisibleNodes);
    render(r, "results_wall_principal.png");
    r = draw(gres::ValueTabulation, *wall_, "WALL", "التشوه في الحائط Delta");
    EXPECT_GT(r.count("TextOut"), 0);
    gdi::DeleteMetaFile(r.hmf);
}

// Girder bending moments of the frame: the girder line and a diagram of four
// lines per member, the start value of a member that does not continue the
// previous one written at its corner.
TEST_F(ResultsCalculated, FrameGirderMoments) {
    const std::string title = "عزوم الانحناء-كمرات Mb";
    Recording r = draw(gres::PlanBeamResults, *frame_, "FRAME", title);
    plat::TextFileReader in((*frame_ / "FRAME.GH1").string());
    const int n = in.inputInteger();
    std::vector<float> start;
    // Each member is two integers followed by five numbers, and the second number is the bending
    // moment at its start. All five have to be read to reach the next member.
    for (int i = 0; i < n; ++i) {
        in.inputInteger(), in.inputInteger();
        float v[5];
        for (float& x : v) x = in.inputSingle();
        start.push_back(v[1]);
    }
    // Fatal on purpose: start[0] is read below and would not exist for an empty file.
    ASSERT_GT(n, 0);
    EXPECT_GE(r.count("LineTo"), 4 * n);
    const gres::ResultContext& c = gres::lastResultContext();
    // Formatted with the factor and format the graphic itself ended up with, so the check does not
    // depend on the units in force.
    const std::string first = BasUnits::FormatValue(start[0] * c.graphic.UnitFactor, c.graphic.NumberFormat);
    EXPECT_NE(r.text(first), nullptr) << first;  // the first member's start value
    render(r, "results_frame_moments.png");
    // the normal force is offered for frames, the torsion moment is not
    const auto choices = gres::ResultChoices(gres::PlanBeamResults, (*frame_ / "FRAME").string());
    EXPECT_NE(std::find(choices.begin(), choices.end(), "القوى العمودية-كمرات N"), choices.end());
    EXPECT_EQ(std::find(choices.begin(), choices.end(), "عزوم اللي-كمرات Mt"), choices.end());
}

// Data of the net: node numbers at their nodes; element groups filled.
TEST_F(ResultsCalculated, NetNumberingAndElementGroups) {
    const std::string base = (*raft_ / "RAFT").string();
    const auto titles = gres::DataChoices(base);
    ASSERT_GE(titles.size(), 4u);
    // Records like draw(), but takes the position in the data list directly instead of looking up
    // a title.
    auto drawData = [&](size_t choice) {
        Recording r;
        const int32_t rec = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = rec;
        VORNAGraphicClass g;
        std::string message;
        EXPECT_TRUE(gres::DrawNetDataGraphic(g, base, static_cast<int>(choice), message)) << message;
        r.hmf = gdi::CloseMetaFile(rec);
        ClsKalGraphic::TargetDevice_hDC = 0;
        r.calls = gdi::EnumMetaFile(r.hmf);
        return r;
    };
    Recording r = drawData(0);  // net numbering, node numbers
    const gres::ResultContext& c = gres::lastResultContext();
    EXPECT_EQ(r.count("TextOut"), c.net.NVisibleNodes);
    EXPECT_NE(r.text(std::to_string(c.net.NK)), nullptr);
    render(r, "results_numbering.png");
    r = drawData(2);  // element groups: one filled polygon per element, the group numbers
    EXPECT_EQ(r.count("Polygon"), c.net.NVisibleElements);
    EXPECT_EQ(r.count("TextOut"), c.net.NVisibleElements);
    EXPECT_GE(c.net.NElementGroup, 1);
    render(r, "results_element_groups.png");
}

// A missing component file refuses the graphic and names the file.
TEST_F(ResultsCalculated, MissingComponentRefusesTheGraphic) {
    const fs::path dir = *raft_ / "copy";
    fs::create_directories(dir);
    // The copy lies inside the directory being listed, so the check for regular files also keeps
    // it from being copied into itself. Working on a copy leaves the raft results whole for the
    // other tests.
    for (const auto& e : fs::directory_iterator(*raft_))
        if (e.is_regular_file()) fs::copy(e.path(), dir / e.path().filename());
    fs::remove(dir / "RAFT.PH4");
    const std::string base = (dir / "RAFT").string();
    const int32_t rec = gdi::CreateMetaFile();
    ClsKalGraphic::TargetDevice_hDC = rec;
    // hm is offered only with its three files: ask for it by the moment list of the full project
    EXPECT_TRUE(gres::ResultChoices(gres::PrincipalMoments, base).empty());
    // The catalogue no longer offers the title, so the context is filled by hand to reach the
    // reader directly. Project names are 1-based, hence the empty first entry.
    gres::ResultContext c;
    c.project.DataDir = dir.string() + "/";
    c.project.ProjectName = {"", "RAFT"};
    c.net.NK = gres::lastResultContext().net.NK;
    c.graphic.ResultTitle = "عزوم رئيسية hm";
    const gres::ReadOutcome out = gres::ReadResultValues(c);
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.message.find("RAFT.PH4"), std::string::npos);
    gdi::DeleteMetaFile(gdi::CloseMetaFile(rec));
    ClsKalGraphic::TargetDevice_hDC = 0;
    fs::remove_all(dir);
}

}  // namespace
