// The text editor opening a complete listing as the list program hands it
// over: about 190 kB in some 3,800 lines (every data table of a layered raft,
// written in Windows-1256). The goal is well under 1 s per open.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "examples/generator/example_projects.h"
#include "lists/core/table_catalogue.h"
#include "lists/listing/listing_generator.h"
#include "platform/core/codepage.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/mdi_editor.h"

namespace fs = std::filesystem;

namespace {

// The process id in the name keeps benchmark runs that overlap in time apart, and it makes
// repeated calls within one process give the same path.
fs::path folder() { return fs::temp_directory_path() / ("text_editor_open_bench_" + std::to_string(::getpid())); }

struct Listing {
    std::string path;
    size_t bytes = 0;
    size_t lines = 0;
};

// The listing is generated on the first call only; later calls return the same object, so its cost
// arises once per process.
const Listing& listing() {
    static const Listing made = [] {
        Listing l;
        const fs::path dir = folder();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // std::atexit takes a plain function pointer, so the lambda can't capture dir and asks
        // folder() again. The error_code form keeps a failed removal from throwing during exit.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder(), ec);
        });
        examples::writeLayeredRaft(dir, "RAFT", 34, 24, 0.5);
        lists::ListingRequest r;
        r.DocType = lists::DataThroughTextEditor;
        r.dataDir = dir.string() + "/";
        r.proda = "RAFT";
        r.flags = lists::readProjectFlags(r.dataDir, "RAFT");
        r.ChosenTables = lists::buildTableCatalogue(r.DocType, r.flags, [] { return 2; });
        const lists::Listing text = lists::buildListing(r);
        const std::string bytes = plat::utf8ToCp1256(text.text()) + "\r\n";
        l.path = (dir / "VOR1-listing.txt").string();
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before the editor opens it. Binary mode keeps the line ends and makes the
        // file's size equal to bytes.size().
        std::ofstream(l.path, std::ios::binary) << bytes;
        l.bytes = bytes.size();
        l.lines = text.lineCount();
        return l;
    }();
    return made;
}

// QApplication keeps references to argc and argv, which is why they are static. The platform
// variable has to be set before the constructor runs, because the constructor picks the platform
// plug-in.
QApplication& app() {
    static int argc = 1;
    static char name[] = "text_editor_open_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

void BM_OpenHandedOverListing(benchmark::State& state) {
    app();
    plat::MemorySettingsStore store;
    plat::setSettingsStore(&store);
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scoped(script);
    // The empty function takes the place of the editor's end-of-process action, so that the
    // benchmark goes on to its counters after the documents close.
    texted::state().endProcess = [] {};
    texted::MDIEditor* main = texted::startEditor(0, {});
    main->resize(1000, 700);
    main->show();
    // Fetched ahead of the loop, so that generating the listing isn't part of the measured time.
    const Listing& l = listing();
    bool unchanged = true;
    for (auto _ : state) {
        // the open and the first paint of the window (the paragraphs out of
        // sight are laid out afterwards, between events)
        main->OpenDocumentFromCommand(QString::fromStdString(l.path));
        // grab() renders the window into a pixmap at once, which brings the painting into the
        // timed part without waiting for the event loop.
        const QPixmap shown = main->grab();
        state.PauseTiming();
        if (qEnvironmentVariableIsSet("TEXT_EDITOR_GRAB")) shown.save(qEnvironmentVariable("TEXT_EDITOR_GRAB"));
        QApplication::processEvents();
        texted::RichEditor* w = main->activeDocument();
        // One open that yields no document, or one already marked as modified, turns the counter
        // to 0 for the whole run.
        unchanged = unchanged && w && !w->CtlREditor->Modified();
        // Closing happens while the timer is paused, so neither it nor the leftover events count
        // towards the next open.
        for (texted::RichEditor* d : main->documents()) d->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(l.bytes);
    state.counters["lines"] = static_cast<double>(l.lines);
    state.counters["unchanged"] = unchanged ? 1 : 0;
    // The window goes first, while the settings store and the interaction are still installed. The
    // store is a local object, so its pointer has to be withdrawn before the function returns.
    delete main;
    texted::state() = texted::EditorState{};
    plat::setSettingsStore(nullptr);
}
BENCHMARK(BM_OpenHandedOverListing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
