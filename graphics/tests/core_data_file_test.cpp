// The open and close pair of the graphics program's data files: a missing
// file to be read is refused with the file-not-found message, a file to be
// written may be missing, and the status text names the file while it is open.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "graphics/core/data_file.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"

using namespace gtest_support;
using graphics::Graphik::DataFile;
using graphics::Graphik::DataFileOpen;

namespace {

const std::string kReading = "' يتم قراءته!   (";
const std::string kSaving = "' يتم حفظه!   (";

}  // namespace

TEST(GraphicsDataFile, EachModeChecksAndNamesTheFile) {
    const fs::path dir = freshDir("data_file");
    const fs::path here = dir / "SLAB.BAU";
    std::ofstream(here) << "1\n";
    const fs::path missing = dir / "NONE.BAU";
    struct Case {
        FileOpenMode mode;
        fs::path file;
        DataFileOpen answer;
        std::string status;  // empty: none shown
        bool message;        // the file-not-found message
    };
    const std::string kind = "معطيات التربة) ";
    const std::vector<Case> cases = {
        {FileOpenMode::InputMode, here, DataFileOpen::Opened, "ملف '" + here.string() + kReading + kind, false},
        {FileOpenMode::GetRandomMode, here, DataFileOpen::Opened, "ملف '" + here.string() + kReading + kind, false},
        {FileOpenMode::OutputMode, here, DataFileOpen::Opened, "ملف '" + here.string() + kSaving + kind, false},
        {FileOpenMode::PutRandomMode, here, DataFileOpen::Opened, "ملف '" + here.string() + kSaving + kind, false},
        {FileOpenMode::InputMode, missing, DataFileOpen::Missing, "", true},
        {FileOpenMode::GetRandomMode, missing, DataFileOpen::Missing, "", true},
        {FileOpenMode::OutputMode, missing, DataFileOpen::Opened, "ملف '" + missing.string() + kSaving + kind, false},
        {FileOpenMode::PutRandomMode, missing, DataFileOpen::Opened, "ملف '" + missing.string() + kSaving + kind, false},
        {static_cast<FileOpenMode>(0), missing, DataFileOpen::Opened, "", false},
        {static_cast<FileOpenMode>(5), missing, DataFileOpen::Opened, "", false},
    };
    for (const Case& c : cases) {
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        plat::ScopedInteraction scope{ui};
        const std::string what = c.file.string() + " mode " + std::to_string(static_cast<int>(c.mode));
        {
            const DataFile open(c.file.string(), c.mode);
            EXPECT_EQ(open.opened(), c.answer == DataFileOpen::Opened) << what;
            EXPECT_EQ(ui.status(), c.status) << what;
        }
        EXPECT_EQ(ui.status(), "") << what << ": emptied on closing";
        ASSERT_EQ(ui.messages().size(), c.message ? 1u : 0u) << what;
        if (c.message) {
            EXPECT_EQ(ui.messages()[0].text, "ملف '" + c.file.string() + "' غير موجود!") << what;
        }
        // The pair shows and empties each text once.
        EXPECT_EQ(ui.statusLog().size(), c.status.empty() ? 0u : 2u) << what;
    }
}
