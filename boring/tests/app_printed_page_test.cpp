// The printed page of the boring program, read back from the PDF as a reader
// reads it (pdftotext -bbox): through the program's own start-up on the
// examples, with the units and number formats saved in the data editor's and
// the boring program's own dialogs, every word lies inside the paper's
// printable area and no non-zero stored value is printed as zero.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "boring/tests/support/boring_driving.h"
#include "program_common/units/bas_units.h"
#include "files/boring/boring_file.h"
#include "testing/file_bytes.h"

namespace {

using namespace boring_test;

struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The words of page 1 with their boxes (points), and the page's size.
std::vector<Word> printedWords(const fs::path& pdf, double& width, double& height) {
    const fs::path html = pdf.string() + ".html";
    const std::string cmd = "pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' '" + html.string() + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    const std::string text = vorna_test::readAll(html);
    std::smatch m;
    width = height = 0;
    if (std::regex_search(text, m, std::regex("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""))) {
        width = std::stod(m[1]);
        height = std::stod(m[2]);
    }
    std::vector<Word> words;
    const std::regex word("<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    return words;
}

enum class Units { Shipped, Centimetre, FeetInchKip, CoarseFormats };
const char* unitsName(Units u) {
    switch (u) {
    case Units::Shipped: return "shipped";
    case Units::Centimetre: return "cm";
    case Units::FeetInchKip: return "ftinkip";
    case Units::CoarseFormats: return "format0";
    }
    return "";
}

struct Example {
    const char* folder;
    const char* file;
    float shallowLayer = 0;  // when set, the first layer of the first boring ends this deep [m]
};

class PrintedPage : public ::testing::TestWithParam<std::tuple<Example, Units>> {
protected:
    void SetUp() override {
        app();
        root_ = vorna_test::programTestRoot("boring_printed_page", true);
        std::ofstream(root_ / "user" / "Firma", std::ios::binary) << "Office One\r\nStreet 2\r\n"
                                                                  << std::string(68, '-') << "\r\n";
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / std::get<0>(GetParam()).folder, root_ / "project");
        if (const float shallow = std::get<0>(GetParam()).shallowLayer) {
            kalfiles::BoringData d = kalfiles::readBoringFile(bau().string()).Data;
            ASSERT_FALSE(d.Borings.empty() || d.Borings[0].Layers.empty());
            d.Borings[0].Layers[0].LayerDepth = shallow;
            kalfiles::writeBoringFile(bau().string(), d);
        }
        const Units u = std::get<1>(GetParam());
        using namespace vorna_test;
        if (u == Units::Centimetre) setAllUnitsInDataEditor(3, 3, 0, 0);
        if (u == Units::FeetInchKip) setAllUnitsInDataEditor(kFootEntry, kInchEntry, kKipEntry, kKipEntry);
        if (u == Units::CoarseFormats) {
            std::vector<std::pair<int, std::string>> all;
            for (int e = 0; e < kNumberFormatEntries; ++e) all.emplace_back(e, "0");
            ASSERT_TRUE(setNumberFormatsInDataEditor(all));
            ASSERT_NO_FATAL_FAILURE(saveCoarseBoringFormat(bau()));
        }
    }
    void TearDown() override {
        window_.reset();
        forgetTestSettings(root_);
    }
    fs::path bau() const { return root_ / "project" / (std::string(std::get<0>(GetParam()).file) + ".BAU"); }

    fs::path root_;
    std::unique_ptr<MDIGraphic> window_;
};

TEST_P(PrintedPage, EveryWordInsideThePaperAndNoValuePrintedAsZero) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    {
        NoEditUser starting;
        window_ = startBoring({bau().string()});
        ASSERT_TRUE(window_);
    }
    // the project's own print file, offered by the print dialog
    const fs::path pdf = root_ / "project" / (std::string(std::get<0>(GetParam()).file) + "_borings.pdf");
    std::vector<std::string> said;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            print->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
            print->printer()->setPageSize(QPageSize(QPageSize::A3));
            print->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            said.push_back(plain(box->text()));
            box->accept();
        }
    });
    watch.start(10);
    ASSERT_TRUE(click(*window_, "mnuPrintGraphic"));
    watch.stop();
    EXPECT_TRUE(said.empty()) << said.front();
    ASSERT_TRUE(fs::exists(pdf));
    double width = 0, height = 0;
    const std::vector<Word> words = printedWords(pdf, width, height);
    ASSERT_FALSE(words.empty());
    // At the default margins of 0 the page keeps clear of the printer's
    // unprintable border (a little over 3 mm for the PDF writer) on all sides.
    const double border = 3.0 * 72 / 25.4;
    std::string all;  // the words in reading order, one space apart
    double lowestWord = 0;
    for (const Word& w : words) {
        all += w.text + " ";
        lowestWord = std::max(lowestWord, w.yMax);
        EXPECT_TRUE(w.xMin >= border && w.yMin >= border && w.xMax <= width - border && w.yMax <= height - border)
            << "'" << w.text << "' at " << w.xMin << "," << w.yMin << "-" << w.xMax << "," << w.yMax;
    }
    // The drawing with its frames lies inside the border too, and the title
    // block's last row stands inside its frame, above the frame's bottom line.
    if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        const int dpi = 40;
        const std::string png = pdf.string() + ".page";
        ASSERT_EQ(std::system(("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile '" + pdf.string() + "' '" + png + "'").c_str()), 0);
        const QImage img(QString::fromStdString(png + ".png"));
        ASSERT_FALSE(img.isNull());
        int left = img.width(), right = -1, top = img.height(), bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "nothing printed";
        const int edge = static_cast<int>(border / 72 * dpi) - 1;
        EXPECT_GE(left, edge);
        EXPECT_GE(top, edge);
        EXPECT_LE(right, img.width() - 1 - edge) << "cut at the right";
        EXPECT_LE(bottom, img.height() - 1 - edge) << "cut at the bottom";
        EXPECT_LT(lowestWord, (bottom + 1) * 72.0 / dpi) << "the title block's last row inside its frame";
    }
    // The depth of each layer under its symbol: the stored metres times the
    // length unit's factor (1 m = 100 cm = 1/0.3048 ft), two places, or with
    // every format "0" the whole number, below one the places its first three
    // digits need (0.4 m as "0.4", never "0").
    const Units u = std::get<1>(GetParam());
    const double factor = u == Units::Centimetre ? 100.0 : u == Units::FeetInchKip ? 1 / 0.3048 : 1.0;
    const auto& s = vornaboring::state();
    int depths = 0;
    for (int16_t b : s.ChosenBorings) {
        ASSERT_GE(b, 1);
        if (static_cast<size_t>(b) > s.Data.Borings.size()) continue;  // a file without borings: the title block alone
        for (const auto& layer : s.Data.Borings.at(b - 1).Layers) {
            const double v = layer.LayerDepth * factor;
            char want[32];
            if (u != Units::CoarseFormats) std::snprintf(want, sizeof want, "%.2f", v);
            else std::snprintf(want, sizeof want, std::fabs(v) >= 1 ? "%.0f" : "%.3g", v);
            ++depths;
            EXPECT_NE((" " + all).find(" " + std::string(want) + " "), std::string::npos)
                << "depth " << layer.LayerDepth << " m printed as " << want << " in: " << all;
        }
    }
    if (std::string(std::get<0>(GetParam()).file) == "LAYERED") EXPECT_GT(depths, 0);
    endBoring(window_);
}

const Example kExamples[] = {{"layered_raft", "LAYERED"}, {"raft", "RAFT"}, {"piled_raft", "PILED"},
                             {"layered_raft", "LAYERED", 0.4f}};
INSTANTIATE_TEST_SUITE_P(Settings, PrintedPage,
                         ::testing::Combine(::testing::ValuesIn(kExamples),
                                            ::testing::Values(Units::Shipped, Units::Centimetre, Units::FeetInchKip,
                                                              Units::CoarseFormats)),
                         [](const auto& info) {
                             const Example& e = std::get<0>(info.param);
                             return std::string(e.file) + (e.shallowLayer ? "_shallow_" : "_") +
                                    unitsName(std::get<1>(info.param));
                         });

}  // namespace
