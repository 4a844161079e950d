// The result tables of the list program on a 10,100-node project: every node
// result table read from its files and made into the shown table (goal: under
// 0.5 s for a table), and the viewer scrolling a 100,000-row table page by
// page (a model/view table: only the painted cells are asked for).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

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
        cells = shown.rows.size() * shown.headings.size();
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
    auto table = std::make_shared<lists::ShownTable>();
    table->headings = {"رقم العقدة", "s [سم]", "θx", "θy"};
    table->rows.resize(100000);
    for (size_t i = 0; i < table->rows.size(); ++i)
        table->rows[i] = {{std::to_string(i + 1), static_cast<double>(i + 1)},
                          {"1.25", 1.25},
                          {"0.0012", 0.0012},
                          {"-0.0031", -0.0031}};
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

}  // namespace

BENCHMARK_MAIN();
