// The complete listing of a 10,100-node project (100 x 101 nodes, method 1 on
// two borings): every data table the project offers, and every node result
// table from result files of that size, as text for the text editor and as
// printed pages. The goal is under 2 s for data and results together.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "examples/generator/example_projects.h"
#include "lists/core/table_catalogue.h"
#include "lists/listing/listing_generator.h"

namespace fs = std::filesystem;

namespace {

struct Project {
    fs::path dir;
    lists::ProjectFlags flags;
    int nodes = 0;
};

// Builds the project on the first call and hands out the same object afterwards. The benchmarks
// reach it through request() before their loops, so writing the files is never timed.
const Project& project() {
    static const Project p = [] {
        Project p;
        p.dir = fs::temp_directory_path() / ("vorna_listing_bench_" + std::to_string(::getpid()));
        fs::remove_all(p.dir);
        fs::create_directories(p.dir);
        // An exit handler takes a plain function pointer, so the lambda can capture nothing and
        // forms the path again from the process id. The error code overload keeps a failed removal
        // from throwing during exit, which would terminate the program.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("vorna_listing_bench_" + std::to_string(::getpid())), ec);
        });
        // 99 x 100 elements give 100 x 101 nodes, so the node count below must change with these
        // arguments.
        examples::writeLayeredRaft(p.dir, "BIG", 99, 100, 0.25);
        p.nodes = 100 * 101;
        // The fixed seed repeats the same values in every run. All files draw from this one
        // generator, so adding or reordering a file changes the numbers in those written after it.
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> u(-1e3, 1e3);
        // With count set, the node count goes first, then a constant for each node, and scale has
        // no effect. Otherwise each node gets a random value within ±1000 times scale: 1e-6 gives
        // at most ±0.001.
        auto values = [&](const char* ext, bool count, double scale) {
            std::ofstream f(p.dir / (std::string("BIG") + ext), std::ios::binary);
            if (count) f << p.nodes << "\r\n";
            for (int i = 0; i < p.nodes; ++i) f << (count ? 0.0625 : u(rng) * scale) << "\r\n";
        };
        values(".PL4", true, 1);
        for (const char* e : {".PH1", ".PH8", ".THX", ".THY", ".PT3", ".PP3", ".PV1"}) values(e, false, 1e-6);
        for (const char* e : {".PH2", ".PH9", ".PH3", ".PH4", ".PH5", ".PH6", ".PH7", ".H10", ".H11", ".H12", ".H13",
                              ".H14", ".H15", ".H16", ".PW1", ".QUN", ".PT2", ".PP2", ".PV2"})
            values(e, false, 1);
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the flags are read from the directory.
        std::ofstream(p.dir / "BIG.PW2") << "20000\r\n30000\r\n";
        p.flags = lists::readProjectFlags(p.dir.string() + "/", "BIG");
        return p;
    }();
    return p;
}

lists::ListingRequest request(int kind) {
    const Project& p = project();
    lists::ListingRequest r;
    r.DocType = kind;
    r.dataDir = p.dir.string() + "/";
    r.proda = "BIG";
    r.flags = p.flags;
    r.LinesPerPage = 66;
    r.CharsPerLine = 95;
    // Result kinds take a fixed choice of tables; the data kinds take whatever the catalogue
    // offers for the project's flags.
    if (lists::isResultKind(kind)) {
        // Every node result table (the soil matrices are never listed).
        for (int n : {1, 2, 3, 4, 5, 6, 10, 11, 12, 14, 15, 16, 20, 23}) r.ChosenTables.push_back(lists::resultTable(n));
    } else {
        r.ChosenTables = lists::buildTableCatalogue(kind, p.flags, [] { return 2; });
    }
    return r;
}

void BM_DataListing(benchmark::State& state) {
    const lists::ListingRequest r = request(lists::DataThroughTextEditor);
    size_t lines = 0;
    for (auto _ : state) {
        const lists::Listing l = lists::buildListing(r);
        lines = l.lineCount();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["tables"] = static_cast<double>(r.ChosenTables.size());
}
BENCHMARK(BM_DataListing)->Unit(benchmark::kMillisecond);

void BM_ResultListing(benchmark::State& state) {
    const lists::ListingRequest r = request(lists::ResultThroughTextEditor);
    size_t lines = 0;
    for (auto _ : state) {
        const lists::Listing l = lists::buildListing(r);
        // Holds the length of the text in bytes here, not a number of lines; joining the text is
        // part of the timed work.
        lines = l.text().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["bytes"] = static_cast<double>(lines);
}
BENCHMARK(BM_ResultListing)->Unit(benchmark::kMillisecond);

// Printed pages handed over one by one (the printer itself not timed).
void BM_PrintedResultPages(benchmark::State& state) {
    const lists::ListingRequest r = request(lists::PrintResult);
    // Stands in for the printer and only counts the pages, so the time is that of making them.
    struct Count : lists::ListingPrinter {
        int pages = 0;
        void printPage(const lists::ListingPage&, int) override { ++pages; }
    };
    int pages = 0;
    for (auto _ : state) {
        // A new counter for each pass, so the reported number is the pages of one listing and not
        // the sum over all passes.
        Count c;
        lists::printListing(r, 1, c);
        pages = c.pages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintedResultPages)->Unit(benchmark::kMillisecond);

}  // namespace

// No Qt application is needed here, so the library's standard main will do; the exit handler
// removes the project directory.
BENCHMARK_MAIN();
