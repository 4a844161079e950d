// The result tables of the list program on a 10,100-node project: every node
// result table read from its files and made into the shown table (goal: under
// 0.5 s for a table), and the viewer scrolling a 100,000-row table page by
// page (a model/view table: only the painted cells are asked for).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "examples/generator/example_projects.h"
#include "lists/core/result_table.h"
#include "lists/core/shown_table.h"
#include "lists/core/table_catalogue.h"
#include "lists/gui/list_table_model.h"
#include "platform/core/text_file.h"
#include "files/matrix/matrix_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path& projectDir() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("vorna_list_table_bench_" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("vorna_list_table_bench_" + std::to_string(::getpid())), ec);
        });
        examples::writeLayeredRaft(d, "BIG", 99, 100, 0.25);
        const int nodes = 100 * 101;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> u(-1e3, 1e3);
        auto values = [&](const char* ext, bool count, double scale) {
            std::ofstream f(d / (std::string("BIG") + ext), std::ios::binary);
            if (count) f << nodes << "\r\n";
            for (int i = 0; i < nodes; ++i) f << (count ? 0.0625 : u(rng) * scale) << "\r\n";
        };
        values(".PL4", true, 1);
        for (const char* e : {".PH1", ".PH8", ".THX", ".THY", ".PT3", ".PP3", ".PV1"}) values(e, false, 1e-6);
        for (const char* e : {".PH2", ".PH9", ".PH3", ".PH4", ".PH5", ".PH6", ".PH7", ".H10", ".H11", ".H12", ".H13",
                              ".H14", ".H15", ".H16", ".PW1", ".QUN", ".PT2", ".PP2", ".PV2"})
            values(e, false, 1);
        return d;
    }();
    return dir;
}

lists::ReadRequest request() {
    lists::ReadRequest r;
    r.dataDir = projectDir().string() + "/";
    r.proda = "BIG";
    r.MethodNo = 1;
    return r;
}

// One node result table (by its number) read and formatted for the viewer.
void BM_ReadAndShowNodeTable(benchmark::State& state) {
    const std::string name = lists::resultTable(static_cast<int>(state.range(0)));
    const lists::ReadRequest r = request();
    size_t cells = 0;
    for (auto _ : state) {
        lists::ResultTable t;
        lists::readResultTable(name, r, t);
        const lists::ShownTable shown = lists::shownTable(name, t, {});
        cells = static_cast<size_t>(shown.rowCount()) * shown.headings.size();
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = static_cast<double>(cells);
}
// Deformations, moments, shear forces, contact pressures, settlements.
BENCHMARK(BM_ReadAndShowNodeTable)->Arg(4)->Arg(5)->Arg(6)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

QApplication& app() {
    static int argc = 1;
    static char name[] = "list_table_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *a;
}

// A 100,000-row table in the viewer's table view: one page down per step,
// painted into an image as the screen would be.
void BM_ScrollLargeTable(benchmark::State& state) {
    app();
    auto values = std::make_shared<lists::ResultTable>();
    values->resize(100000, 3);
    for (int i = 1; i <= values->RowCount; ++i)
        values->at(i, 1) = 1.25f, values->at(i, 2) = 0.0012f, values->at(i, 3) = -0.0031f;
    const std::string name = lists::resultTable(4);
    auto table = std::make_shared<const lists::ShownTable>(lists::shownTable(name, values, {}));
    lists::ListTableModel model;
    model.setTable(table);
    QTableView view;
    view.setModel(&model);
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32);
    QScrollBar* bar = view.verticalScrollBar();
    int at = 0;
    for (auto _ : state) {
        at = (at + bar->pageStep()) % (bar->maximum() + 1);
        bar->setValue(at);
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = static_cast<double>(model.rowCount());
}
BENCHMARK(BM_ScrollLargeTable)->Unit(benchmark::kMillisecond);

// A flexibility matrix of a 3,000-node project (3,000 x 3,000 values) read
// and shown: the shown table keeps the numbers and formats only the cells
// painted (goal: well under the 6 s and 500 MB of a table of ready texts).
void BM_ReadAndShowLargeMatrix(benchmark::State& state) {
    app();
    const int n = static_cast<int>(state.range(0));
    const fs::path file = projectDir() / ("BIG_" + std::to_string(n) + ".PD1");
    if (!fs::exists(file)) {
        Eigen::MatrixXd m(n, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) m(i, j) = 1e-5 / (1.0 + std::abs(i - j));
        plat::TextFileWriter out(file.string());
        matrixfiles::writeSquare(out, m);
        out.commit();
    }
    const fs::path dir = projectDir() / ("matrix_" + std::to_string(n));
    fs::create_directories(dir);
    fs::copy_file(file, dir / "BIG.PD1", fs::copy_options::overwrite_existing);
    fs::copy_file(projectDir() / "BIG.PL4", dir / "BIG.PL4", fs::copy_options::overwrite_existing);
    lists::ReadRequest r = request();
    r.dataDir = dir.string() + "/";
    const std::string name = lists::resultTable(17);
    for (auto _ : state) {
        auto values = std::make_shared<lists::ResultTable>();
        lists::readResultTable(name, r, *values);
        auto shown = std::make_shared<const lists::ShownTable>(lists::shownTable(name, values, {}));
        lists::ListTableModel model;
        model.setTable(shown);
        QTableView view;
        view.setModel(&model);
        view.resize(800, 600);
        view.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["cells"] = static_cast<double>(n) * n;
}
BENCHMARK(BM_ReadAndShowLargeMatrix)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
