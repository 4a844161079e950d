// The layers on the raft example calculated by the solver: the punching-shear
// layer and summary against the design step's ".PPU" files, the loads and the
// column types of its eight columns; and one picture of every kind of layer,
// rendered offscreen beside the build.
#include "graphics/layers/tests/layer_test_support.h"

#include <QImage>

#include <cstdlib>
#include <tuple>

#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/support_files.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/graphic_kinds.h"
#include "graphics/layers/punching_files.h"
#include "graphics/page/core/page_items_off.h"
#include "platform/core/text_file.h"

namespace {

using layer_test::Call;
using layer_test::LayerTest;
using namespace graphics::layers;
using graphics::gt;
namespace fs = std::filesystem;

// Copies the raft example to a temporary folder and has the solver calculate it there. The path is
// kept in a static, so the first call pays for the calculation and later calls in the same process
// just return the folder. The process id in the name keeps test programs running side by side
// apart.
fs::path calculatedRaft() {
    static fs::path dir;
    if (!dir.empty()) return dir;
    dir = fs::temp_directory_path() / ("layers_raft_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Without the recursive option this copies the files lying directly in the example folder, not
    // its subfolders.
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", dir);
    // The solver runs without a display, keeps its settings inside the copy instead of the user's
    // own, and has leak detection off so that a leak report cannot turn a good calculation into a
    // failing exit code. The paths stand in single quotes so that spaces in them survive the
    // shell.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (dir / "RAFT.PO1").string() + "' >'" + (dir / "run.log").string() + "' 2>&1";
    // ASSERT_* needs a function returning void, so the failure is only recorded here. The folder
    // is returned anyway, with run.log in it for the cause.
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "calculate-all failed, see " << dir / "run.log";
    return dir;
}

// Runs the layers on the calculated raft instead of the small net. All tests of the suite share
// one folder, so a file that a test adds there is seen by the tests after it unless that test
// removes it.
class LayersRaft : public LayerTest {
protected:
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(calculatedRaft(), ec);
    }
    void SetUp() override {
        LayerTest::SetUp();
        // the line colours as the program's line settings give them by default (navy)
        graphics::page::pageDrawingSettings().lineColor.fill(static_cast<int32_t>(gdi::RGB(0, 0, 128)));
        raft_ = calculatedRaft();
        c_.DataDir = raft_.string() + "/";
        // Projects are counted from 1, so entry 0 stays empty.
        c_.ProjectName = {std::string(), "RAFT"};
        // Symbol sizes are given in millimetres of paper; at 0.05 a radius of 2 mm becomes 0.1 m
        // in the net.
        c_.DrawingScale = 0.05f;
        const kalfiles::FeNetData net = kalfiles::readFeNet((raft_ / "RAFT.PL6").string());
        c_.net.NK = static_cast<int32_t>(net.nodes.size());
        // Nodes and elements are numbered from 1. The dummy entry 0 lets a number from the files
        // serve directly as an index.
        c_.net.XGriD.assign(1, 0.0f), c_.net.YGriD.assign(1, 0.0f);
        for (const auto& p : net.nodes) c_.net.XGriD.push_back(p.X), c_.net.YGriD.push_back(p.Y);
        c_.net.FElement.assign(1, FElementType{});
        c_.net.FElement.insert(c_.net.FElement.end(), net.elements.begin(), net.elements.end());
        // Comes after the net is filled; picture() takes its window from DrawXmin to DrawYmax of
        // this net.
        c_.setFullRange();
    }
    // The recording with the net under it, as a picture of the net's range.
    QImage picture(const std::string& png) {
        // Ends the current recording: the net is stroked into it, then it is closed, played into
        // an image, saved as a PNG in the build folder and deleted. A test that wants to draw
        // another layer afterwards has to open a new metafile first.
        VORNAGraphicClass g;
        // Black has equal colour channels, so the net's strokes add nothing to what coloured()
        // counts; the layers' navy lines do.
        gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, gdi::GetStockObject(gdi::BLACK_PEN));
        for (size_t e = 1; e < c_.net.FElement.size(); ++e) {
            const FElementType& el = c_.net.FElement[e];
            // The element type serves as its number of corners. Type 4 gives the edges 1-2, 2-3,
            // 3-4 and 4-1, the last one closed by going back to corner 1. An edge shared by two
            // elements is stroked twice.
            const int n = static_cast<int>(el.Type);
            for (int j = 1; j <= n; ++j) {
                const int32_t a = el.Node[j], b = el.Node[j == n ? 1 : j + 1];
                g.MovePen(c_.net.XGriD[static_cast<size_t>(a)], c_.net.YGriD[static_cast<size_t>(a)], 0, true, true);
                g.plot(c_.net.XGriD[static_cast<size_t>(b)], c_.net.YGriD[static_cast<size_t>(b)], 0, true, true);
            }
        }
        const int32_t hmf = gdi::CloseMetaFile(rec_);
        // The recording context ended with CloseMetaFile, so neither the fixture nor the graphic
        // class may keep its handle.
        rec_ = 0;
        ClsKalGraphic::TargetDevice_hDC = 0;
        // The recording counts in hundredths of a metre, so the margin is 2 m on each side. A
        // range of 12 x 8 m gives w = 1200 + 400 = 1600 and h = 800 + 400 = 1200, hence an image
        // of 1000 x 750 pixels with the same proportions.
        const int margin = 200;
        const int x0 = static_cast<int>(c_.net.DrawXmin * 100) - margin, y0 = static_cast<int>(c_.net.DrawYmin * 100) - margin;
        const int w = static_cast<int>((c_.net.DrawXmax - c_.net.DrawXmin) * 100) + 2 * margin;
        const int h = static_cast<int>((c_.net.DrawYmax - c_.net.DrawYmin) * 100) + 2 * margin;
        QImage img(1000, 1000 * h / w, QImage::Format_RGB32);
        img.fill(Qt::white);
        const int32_t dc = gdi::CreateImageDC(&img);
        gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
        // The negative height turns the y axis upwards. The origin is therefore the upper left
        // corner (x0, y0 + h), and y0 falls on the bottom edge of the image. In the isotropic mode
        // the window extent has to be set before the viewport extent.
        gdi::SetWindowExtEx(dc, w, -h);
        gdi::SetWindowOrgEx(dc, x0, y0 + h);
        gdi::SetViewportExtEx(dc, img.width(), img.height());
        gdi::SetViewportOrgEx(dc, 0, 0);
        gdi::PlayMetaFile(dc, hmf);
        gdi::GdiFlush(dc);
        gdi::DeleteDC(dc);
        // The records are copied out before the metafile is deleted, because the tests still ask
        // for texts() and calls() after taking the picture.
        all_.clear();
        for (const auto& m : gdi::EnumMetaFile(hmf)) all_.push_back({gdi::MetaFunctionName(m.function), m.params, m.text});
        gdi::DeleteMetaFile(hmf);
        img.save(QString::fromStdString((fs::path(VORNA_BINARY_DIR) / png).string()));
        return img;
    }
    // Counts pixels whose red, green and blue differ, so white, black and grey do not count. Only
    // every second pixel in each direction is looked at, about a quarter of the image; the limits
    // in the tests refer to this reduced count.
    static int coloured(const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) {
                const QRgb p = img.pixel(x, y);
                n += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
            }
        return n;
    }
    fs::path raft_;
};

// One column symbol per column of the ".PPU" and the chosen quantity written
// at every column as the check file holds it (Qp under "EC 2": unit kind 8).
TEST_F(LayersRaft, PunchingLayerOneColumnPerSummaryEntry) {
    ClsKalGraphic::FontHeight = 25;
    ASSERT_TRUE(fs::exists(raft_ / "RAFT.PPU"));
    // The summary file begins with the number of columns. Each column i has its own file,
    // RAFT1.PPU to RAFT8.PPU, beginning with six values in the order of PunchingQuantity, so
    // quantity 5 is v[5].
    plat::TextFileReader in((raft_ / "RAFT.PPU").string());
    const int32_t nc = in.inputLong();
    ASSERT_EQ(nc, 8);
    layerSettings().PunchingQuantity = 5;  // the ratio, "0.0" without factor
    ASSERT_TRUE(DrawColumns(c_, true)) << c_.message;
    std::vector<std::string> expected;
    for (int i = 1; i <= nc; ++i) {
        plat::TextFileReader col((raft_ / ("RAFT" + std::to_string(i) + ".PPU")).string());
        float v[6];
        for (float& x : v) x = col.inputSingle();
        expected.push_back(BasUnits::FormatValue(v[5], "0.0"));
    }
    const QImage img = picture("layers_punching.png");
    // Compares the order as well: the layer has to write its values in the order of the column
    // numbers.
    EXPECT_EQ(texts(), expected);
    EXPECT_GT(coloured(img), 100);
    EXPECT_EQ(layerState().LegendTexts.size(), 2u);
    // All eight columns have the same size, so the legend has one size entry, at index 1.
    EXPECT_EQ(layerState().LegendTexts[1], "0.40*0.40 [m2]");
}

// The description box's extremes are those of the check files, with their column numbers.
TEST_F(LayersRaft, PunchingSummaryAgreesWithTheDesignStep) {
    for (int q = 0; q < 6; ++q) {
        layerSettings().PunchingQuantity = q;
        ASSERT_TRUE(ReadPunchingShearSummary(c_)) << c_.message;
        float mx = -1e30f, mn = 1e30f;
        int imx = 0, imn = 0;
        for (int i = 1; i <= 8; ++i) {
            plat::TextFileReader col((raft_ / ("RAFT" + std::to_string(i) + ".PPU")).string());
            float v[6];
            for (float& x : v) x = col.inputSingle();
            // The strict comparisons keep the first column when values are equal, so MaxNode and
            // MinNode are expected to name the lowest column number in that case.
            if (v[q] > mx) mx = v[q], imx = i;
            if (v[q] < mn) mn = v[q], imn = i;
        }
        const LayerState& s = layerState();
        EXPECT_EQ(s.MaxValue, mx) << q;
        EXPECT_EQ(s.MinValue, mn) << q;
        EXPECT_EQ(s.MaxNode, imx) << q;
        EXPECT_EQ(s.MinNode, imn) << q;
    }
    // The loop ended with quantity 5, so the state now describes the ratio. The reference stays
    // bound to the shared state and shows quantity 0 after the next reading below.
    const LayerState& s = layerState();
    EXPECT_EQ(s.ResultSymbol, "Rpa");
    EXPECT_EQ(s.UnitText, "[%]");
    EXPECT_EQ(s.NumberFormat, "0.0");
    layerSettings().PunchingQuantity = 0;
    ASSERT_TRUE(ReadPunchingShearSummary(c_));
    EXPECT_EQ(s.ResultSymbol, "Qp");
    EXPECT_EQ(s.UnitText, BasUnits::GetResultUnitSymbol(kUnitForce2PerArea));
}

// The eight column loads of the raft: a circle and its value each.
TEST_F(LayersRaft, LoadsPicture) {
    ClsKalGraphic::FontHeight = 25;
    ASSERT_TRUE(DrawLoads(c_)) << c_.message;
    const QImage img = picture("layers_loads.png");
    EXPECT_EQ(calls("Chord").size(), 8u);
    const auto t = texts();
    ASSERT_EQ(t.size(), 8u);
    EXPECT_NE(std::find(t.begin(), t.end(), "1600.0"), t.end());
    EXPECT_GT(coloured(img), 100);
}

// Column types from the loads: one box each, labelled with its type; the legend
// gives a x b in the area unit of the display (here cm and cm2).
TEST_F(LayersRaft, ColumnTypesPicture) {
    ClsKalGraphic::FontHeight = 25;
    unitSettings().Unit_Length1Factor = 100;
    unitSettings().Unit_Length1Symb = "[cm]";
    layerSettings().ColumnSource = 0;
    ASSERT_TRUE(DrawColumns(c_, false)) << c_.message;
    picture("layers_columns.png");
    EXPECT_EQ(texts(), std::vector<std::string>(8, "1"));
    ASSERT_EQ(layerState().LegendTexts.size(), 2u);
    // The side of 0.40 m times the factor 100 is shown as 40.00.
    EXPECT_EQ(layerState().LegendTexts[1], "40.00*40.00 [cm2]");
}

// Supports, springs, piles and borings written for the raft, each drawn and pictured.
TEST_F(LayersRaft, SupportSpringPileAndBoringPictures) {
    // The raft is shared by the suite's tests: the data added here goes with this test.
    struct Added {
        fs::path dir;
        // Runs however the test ends, also when a fatal assertion returns early. The dispatcher
        // test expects the raft to have no springs, so RAFT.P35 must not stay behind. With the
        // error code a file that was never written does not throw.
        ~Added() {
            std::error_code ec;
            for (const char* ext : {"RAFT.P31", "RAFT.P35", "RAFT.PIL"}) fs::remove(dir / ext, ec);
        }
    } added{raft_};
    ClsKalGraphic::FontHeight = 25;
    // Finds the node at exactly these coordinates. The exact comparison works because values such
    // as 1.5 and 12 have no rounding in a float. The result 0 means no such node, as numbering
    // starts at 1.
    const auto corner = [&](float x, float y) {
        for (int32_t k = 1; k <= c_.net.NK; ++k)
            if (c_.net.XGriD[static_cast<size_t>(k)] == x && c_.net.YGriD[static_cast<size_t>(k)] == y) return k;
        return 0;
    };
    kalfiles::SupportFileData sup;
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, std::pair{12.0f, 0.0f}, std::pair{12.0f, 8.0f}, std::pair{0.0f, 8.0f}}) {
        kalfiles::SupportRecord r;
        r.node = corner(x, y), r.columnType = 1, r.w = "0", r.thetaX = "0", r.thetaY = "0.002";
        sup.supports.push_back(r);
    }
    kalfiles::writeSupports((raft_ / "RAFT.P31").string(), kalfiles::SupportVariant::Slab, sup);
    ASSERT_TRUE(DrawBoundaryConditions(c_)) << c_.message;
    picture("layers_supports.png");
    // One label per support: the prescribed rotation 0.002 is written, while the conditions fixed
    // with "0" show only their symbol.
    EXPECT_EQ(texts().size(), 4u);

    // picture() closed the previous recording, so each further layer gets a new one as its target.
    rec_ = gdi::CreateMetaFile();
    ClsKalGraphic::TargetDevice_hDC = rec_;
    kalfiles::SpringFileData spr;
    for (auto [x, y] : {std::pair{6.0f, 0.0f}, std::pair{6.0f, 8.0f}}) {
        kalfiles::SpringRecord s;
        s.node = corner(x, y), s.columnType = 1, s.vertical = 20000, s.rotationX = 500;
        spr.springs.push_back(s);
    }
    kalfiles::writeSprings((raft_ / "RAFT.P35").string(), kalfiles::SupportVariant::Slab, spr);
    ASSERT_TRUE(DrawSpringSupports(c_)) << c_.message;
    picture("layers_springs.png");
    // Two springs with two constants each, 20000 and 500.
    EXPECT_EQ(texts().size(), 4u);

    rec_ = gdi::CreateMetaFile();
    ClsKalGraphic::TargetDevice_hDC = rec_;
    kalfiles::PileData pil;
    kalfiles::PileGroup g1;
    g1.D = 0.8f;
    g1.layers = {{12, 0, 0, 0, 0}};
    pil.groups = {g1};
    for (float x : {1.5f, 4.5f, 7.5f, 10.5f}) pil.piles.push_back({corner(x, 1.5f), 1});
    kalfiles::writePiles((raft_ / "RAFT.PIL").string(), pil);
    ASSERT_TRUE(DrawPiles(c_)) << c_.message;
    const QImage piles = picture("layers_piles.png");
    EXPECT_EQ(calls("Chord").size(), 4u);
    EXPECT_GT(coloured(piles), 50);

    rec_ = gdi::CreateMetaFile();
    ClsKalGraphic::TargetDevice_hDC = rec_;
    // the two borings and linear zone of the layered raft, on the same net
    const fs::path layered = fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft";
    fs::copy_file(layered / "LAYERED.BAU", raft_ / "RAFT.BAU", fs::copy_options::overwrite_existing);
    fs::copy_file(layered / "LAYERED.P41", raft_ / "RAFT.P41", fs::copy_options::overwrite_existing);
    kalfiles::BoringData bau = kalfiles::readBoringFile((raft_ / "RAFT.BAU").string()).Data;
    // The measuring pass works on a copy, so c_ keeps its own extents and still draws. The first
    // and last node start the range, and the boring profiles widen it.
    LayerContext m = c_;
    m.ExtentsOnly = true;
    for (int32_t k : {1, c_.net.NK}) ExtendDrawingExtents(m, c_.net.XGriD[static_cast<size_t>(k)], c_.net.YGriD[static_cast<size_t>(k)], 0);
    ASSERT_TRUE(DrawBoringProfiles(m)) << m.message;
    // The measured range is handed over in the shared state before the drawing pass.
    layerState().ZoneXmin = m.Xmin, layerState().ZoneXmax = m.Xmax;
    layerState().ZoneYmin = m.Ymin, layerState().ZoneYmax = m.Ymax;
    ASSERT_TRUE(DrawBoringProfiles(c_)) << c_.message;
    DrawNodeZoneLabels(c_);
    const QImage zones = picture("layers_borings.png");
    EXPECT_GT(coloured(zones), 1000);
    EXPECT_EQ(layerState().BoringCount, static_cast<int32_t>(bau.Borings.size()));
}

// Through the draw dispatcher: the loads and the punching shear added over a
// graphic, drawn for the opened project by their layer codes.
TEST_F(LayersRaft, DispatcherDrawsTheAddedLayers) {
    graphics::page::switchPageItemsOff();  // only the layers' texts are counted
    graphics::registerDataLayers();
    graphics::GraphicProject p = graphics::openGraphicProject((raft_ / "RAFT.PO1").string());
    graphics::GraphicState s;
    s.GraphicType = 2;
    s.PunchingShearKind = 5;  // the ratio, "0.0"
    s.AddedDataLayers = {gt(GraphicType::AddData_SystemLoading), gt(GraphicType::AddData_PunchingShear)};
    graphics::ViewState v;
    v.DrawingScale = 0.05f;
    int16_t ci = 3;
    graphics::DrawRequest r;
    // The request holds only pointers, so the project, state, view and control value must live
    // until the draw call has returned.
    r.project = &p, r.state = &s, r.view = &v, r.controlInitGraphic = &ci;
    const graphics::DrawOutcome out = graphics::drawCurrentGraphic(r);
    // Done before the first fatal check, so that a failed drawing cannot leave the codes
    // registered for later tests.
    for (int code : {37, 38, 39, 42, 57, 58, 60, 19, 23}) graphics::unregisterGraphic(code);
    ASSERT_TRUE(out.drawn);
    int chords = 0, loads = 0, ratios = 0;
    for (const auto& m : gdi::EnumMetaFile(v.MetafileHandle)) {
        const std::string name = gdi::MetaFunctionName(m.function);
        const std::string t = plain(m.text);
        chords += name == "Chord";
        loads += name == "TextOut" && (t == "1600.0" || t == "800.0");
        // The length tells ratios from loads: "1600.0" has six characters and "800.0" five, while
        // a ratio up to "99.9" has at most four.
        ratios += name == "TextOut" && t.find('.') != std::string::npos && t.size() <= 4;
    }
    gdi::DeleteMetaFile(v.MetafileHandle);
    EXPECT_EQ(chords, 8);  // the load circles (the punching columns are boxes)
    EXPECT_EQ(loads, 4);
    EXPECT_EQ(ratios, 8);  // one punching value per column
    // the page layout's measure of the loads: the circles, radius 2 mm x 0.05 x P / 1600
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    ASSERT_TRUE(graphics::measureDataLayer(p, 1, 37, v, x0, x1, y0, y1));
    // The radius for 1100 is 0.1 x 1100 / 1600 = 0.06875, so the range runs from 1.43125 to
    // 10.56875 in x. The smaller circles of the outer columns lie inside it.
    EXPECT_NEAR(x0, 1.5 - 0.1 * 1100 / 1600, 1e-5);
    EXPECT_NEAR(x1, 10.5 + 0.1 * 1100 / 1600, 1e-5);
    EXPECT_NEAR(y0, 1.5 - 0.1, 1e-5);  // the 1600 kN columns at y = 1.5
    // 0.1 x 1200 / 1600 = 0.075 above y = 6.5 gives 6.575.
    EXPECT_NEAR(y1, 6.5 + 0.1 * 1200 / 1600, 1e-5);
    EXPECT_FALSE(graphics::measureDataLayer(p, 1, 42, v, x0, x1, y0, y1));  // no springs
    EXPECT_EQ(graphics::dataLayerCodeOfTitle("شروط حدية"), 39);
    // A title that belongs to no data layer gives 0.
    EXPECT_EQ(graphics::dataLayerCodeOfTitle("ترقيم الشبكة"), 0);
}

// The plane-frame and wall-plate examples through the dispatcher: their loads
// and supports added over the net, one picture each.
TEST_F(LayersRaft, FrameAndWallLayersPictures) {
    graphics::registerDataLayers();
    for (const auto& [folder, proda, png] : {std::tuple{"plane_frame", "FRAME", "layers_frame.png"},
                                             std::tuple{"wall_plate", "WALL", "layers_wall.png"}}) {
        const fs::path dir = fs::temp_directory_path() / ("layers_" + std::string(folder) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / folder, dir);
        graphics::GraphicProject p = graphics::openGraphicProject((dir / (std::string(proda) + ".PO1")).string());
        graphics::GraphicState s;
        s.GraphicType = 2;
        s.AddedDataLayers = {gt(GraphicType::AddData_SystemLoading), gt(GraphicType::AddData_BoundaryConditions)};
        graphics::ViewState v;
        v.DrawingScale = 0.05f;
        int16_t ci = 3;
        graphics::DrawRequest r;
        r.project = &p, r.state = &s, r.view = &v, r.controlInitGraphic = &ci;
        // Cleared for each project, so the check below sees only the messages of this drawing.
        ui_.clear();
        const graphics::DrawOutcome out = graphics::drawCurrentGraphic(r);
        ASSERT_TRUE(out.drawn);
        EXPECT_TRUE(ui_.messages().empty()) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        // The range comes from the opened project, because c_ still holds the net of the raft; for
        // the same reason picture() cannot be used here.
        graphics::netExtents(p, x0, x1, y0, y1);
        int texts = 0, triangles = 0;
        for (const auto& m : gdi::EnumMetaFile(v.MetafileHandle)) {
            texts += gdi::MetaFunctionName(m.function) == "TextOut";
            // Three corners are six numbers; a filled square would have eight and is not counted.
            triangles += gdi::MetaFunctionName(m.function) == "Polygon" && m.params.size() == 6;
        }
        EXPECT_GT(texts, 0) << folder;
        EXPECT_GT(triangles, 0) << folder;  // the support triangles
        // The same mapping as in picture(), with 1.5 m of margin.
        const int margin = 150;
        const int w = static_cast<int>((x1 - x0) * 100) + 2 * margin, h = static_cast<int>((y1 - y0) * 100) + 2 * margin;
        QImage img(1000, 1000 * h / w, QImage::Format_RGB32);
        img.fill(Qt::white);
        const int32_t dc = gdi::CreateImageDC(&img);
        gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
        gdi::SetWindowExtEx(dc, w, -h);
        gdi::SetWindowOrgEx(dc, static_cast<int>(x0 * 100) - margin, static_cast<int>(y0 * 100) - margin + h);
        gdi::SetViewportExtEx(dc, img.width(), img.height());
        gdi::SetViewportOrgEx(dc, 0, 0);
        gdi::PlayMetaFile(dc, v.MetafileHandle);
        gdi::GdiFlush(dc);
        gdi::DeleteDC(dc);
        // The drawing leaves its metafile in the view and the test deletes it, after counting the
        // records and playing them.
        gdi::DeleteMetaFile(v.MetafileHandle);
        img.save(QString::fromStdString((fs::path(VORNA_BINARY_DIR) / png).string()));
        EXPECT_GT(coloured(img), 50) << folder;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    for (int code : {37, 38, 39, 42, 57, 58, 60, 19, 23}) graphics::unregisterGraphic(code);
}

}  // namespace
