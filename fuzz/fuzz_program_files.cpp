// Files read by one program only: the data editor's undo snapshots (the first
// byte chooses the action code), the boring program's ".BAU" as it opens a
// project, and the rich text the programs take from the clipboard and files.
#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include "boring/core/boring_data_set.h"
#include "common/rtf/rtf.h"
#include "data_editor/core/undo_journal.h"
#include "fuzz_support.h"
#include "platform/core/interaction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
    static plat::ScopedInteraction scope{ui};
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    if (size < 2) return 0;
    ui.clear();
    const int reader = data[0] % 3, code = data[1];
    data += 2, size -= 2;
    VORNA_FUZZ_GUARD({
        switch (reader) {
            case 0:
                if (!BasDoAction::PartsOfAction(code).empty())
                    BasDoAction::ReadSnapshot(fuzz::inputFile("UNDO.TMP", data, size), code);
                break;
            case 1: {
                fuzz::inputFile("B.BAU", data, size);
                vornaboring::state().Mode = vornaboring::ProgramMode::EditMode;
                vornaboring::BasMain::ReadBoringData(fuzz::folder(), "B");
                break;
            }
            default: {
                QTextDocument document;
                rtf::read(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), document);
                break;
            }
        }
    });
    return 0;
}
