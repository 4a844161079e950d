// The shipped files of the program folder as the build stages them for the
// install: every listed file is there, the pictures are real pictures of the
// format their name gives, and the defaults read back without a message with
// the standard values.
#include <gtest/gtest.h>

#include <algorithm>

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "boring/core/boring_data_set.h"
#include "common/core/cls_kalder.h"
#include "data_editor/core/settings_files.h"
#include "files/boring/boring_file.h"
#include "files/codecs/design_code_parameters_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;

namespace {

const std::string kStage = VORNA_PROGRAM_FOLDER_STAGE "/";

std::vector<std::pair<std::string, std::string>> listed() {
    std::ifstream in(VORNA_PROGRAM_FOLDER_LIST);
    std::vector<std::pair<std::string, std::string>> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream l(line);
        std::string kind, name;
        l >> kind >> name;
        out.emplace_back(kind, name);
    }
    return out;
}

QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "resources_program_folder_test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication a(argc, argv);
    return a;
}

std::string head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

TEST(ProgramFolder, PicturesAreRealPicturesOfTheirFormat) {
    app();
    int pictures = 0;
    for (const auto& [kind, name] : listed()) {
        if (kind != "picture") continue;
        ++pictures;
        const std::string path = kStage + name;
        ASSERT_TRUE(fs::exists(path)) << name;
        const std::string ext = name.substr(name.rfind('.') + 1);
        // The dialogs open "X.bmp": a Windows bitmap, not a PNG under that name.
        if (ext == "bmp") {
            EXPECT_EQ(head(path, 2), "BM") << name;
        } else if (ext == "ico") {
            EXPECT_EQ(head(path, 4), std::string("\0\0\1\0", 4)) << name;
        }
        QImageReader reader(QString::fromStdString(path));
        EXPECT_EQ(reader.format().toStdString(), ext) << name;
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << name << ": " << reader.errorString().toStdString();
        if (ext == "ico") {
            EXPECT_EQ(image.size(), QSize(16, 16)) << name;
        } else {
            EXPECT_GE(image.width(), 200) << name;
            // Not a blank page: a drawing has dark strokes.
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 96;
            EXPECT_GT(dark, 200) << name;
        }
    }
    EXPECT_GE(pictures, 25);
}

// The icon strips of the tool bars: 16 x 16 pictures side by side, one for
// every icon number the program's menu tree gives (the boring program's
// numbers 0 to 36, of which 4, 8, 11, 28, 29, 31 and 32 are given to no item),
// each drawn, the unused ones blank.
TEST(ProgramFolder, IconStripsHoldAPictureForEveryIconOfTheMenu) {
    app();
    struct Strip {
        const char* name;
        int count;
        std::vector<int> unused;
    };
    for (const Strip& s : {Strip{"1616pelora.bmp", 37, {4, 8, 11, 28, 29, 31, 32}}, Strip{"1616section.bmp", 32, {}}}) {
        SCOPED_TRACE(s.name);
        const QImage image(QString::fromStdString(kStage + s.name));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.height(), 16);
        ASSERT_GE(image.width(), 16 * s.count);
        for (int i = 0; i < s.count; ++i) {
            int drawn = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 16 * i; x < 16 * i + 16; ++x) drawn += qGray(image.pixel(x, y)) < 200;
            const bool unused = std::find(s.unused.begin(), s.unused.end(), i) != s.unused.end();
            if (unused) EXPECT_EQ(drawn, 0) << "icon " << i;
            else EXPECT_GT(drawn, 12) << "icon " << i;
        }
    }
}

class ProgramFolderDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vorna_defaults_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        user_ = tmpl;
        plat::setUserSettingsFolder(user_.string());
        plat::setShippedDefaultsFolder(kStage + "defaults");
    }
    void TearDown() override {
        plat::setUserSettingsFolder({});
        plat::setShippedDefaultsFolder({});
        fs::remove_all(user_);
    }
    fs::path user_;
};

TEST_F(ProgramFolderDefaults, SettingsReadBackWithoutMessageWithTheirStandardValues) {
    plat::ScriptedInteraction script;
    plat::ScopedInteraction guard(script);
    std::string firma1 = "x", firma2 = "y";
    ClsKalder::ReadFirma(firma1, firma2);
    // The office name is empty until the user gives it.
    EXPECT_EQ(firma1, "");
    EXPECT_EQ(firma2, "");
    const KalderUnits u = ClsKalder::ReadUnits();
    const KalderUnits d = ClsKalder::DefaultUnits();
    EXPECT_EQ(u.Unit_Length1Symb, "[م]");
    EXPECT_EQ(u.Unit_Length2Symb, "[سم]");
    EXPECT_EQ(u.Unit_Force1Symb, "[كن]");
    EXPECT_EQ(u.Unit_Force2Symb, "[كن]");
    EXPECT_EQ(u.Unit_TemperatureSymb, "[°C]");
    EXPECT_EQ(u.Unit_Length1Factor, d.Unit_Length1Factor);
    EXPECT_EQ(u.Unit_Length2Factor, d.Unit_Length2Factor);
    EXPECT_EQ(u.Unit_Force1Factor, d.Unit_Force1Factor);
    EXPECT_EQ(u.Unit_Force2Factor, 1000);
    EXPECT_EQ(GLOBAL::ReadAllNumberFormats().format, GLOBAL::AllNumberFormats{}.format);
    // The design code's standard parameters, as the data editor's dialog resets
    // them: ECP's concrete block 0.67 fcu / gamma_c among them.
    const kalfiles::DesignCodeParameters shippedRft = kalfiles::readDesignCodeParameters(plat::settingsFileForRead("RFT"));
    EXPECT_EQ(shippedRft, kalfiles::DesignCodeParameters{});
    EXPECT_FLOAT_EQ(shippedRft.AlfaECP, 0.67f);
    EXPECT_TRUE(script.messages().empty()) << script.messages().front().text;
    // Read from the shipped folder, nothing written into the user's.
    EXPECT_TRUE(fs::is_empty(user_));
    // The file layouts: Latin unit symbols, CR LF, the degree sign as one byte.
    EXPECT_EQ(head(kStage + "defaults/Units", 200),
              "\"[m]\",1\r\n\"[cm]\",1\r\n\"[kN]\",1\r\n\"[kN]\",1000\r\n\"[\xB0" "C]\"\r\n");
    EXPECT_EQ(head(kStage + "defaults/Firma", 200), "\r\n\r\n" + std::string(68, '-') + "\r\n");
}

TEST(ProgramFolder, DefaultSoilFileIsTheNewDataSetOfTheBoringProgram) {
    const kalfiles::BoringFileContent c = kalfiles::readBoringFile(kStage + "Default.BAU");
    EXPECT_FALSE(c.ConvertedFromOldVersion);
    ASSERT_EQ(c.Data.Borings.size(), 1u);
    EXPECT_EQ(c.Data.Borings[0].BoringName, "B1");
    ASSERT_EQ(c.Data.Borings[0].Layers.size(), 1u);
    EXPECT_EQ(c.Data.Borings[0].Layers[0].LayerDepth, 10.0f);
    EXPECT_EQ(c.Data.Borings[0].Layers[0].LayerSoilText, "G/ge");
    vornaboring::state().Mode = vornaboring::ProgramMode::EditMode;
    vornaboring::BasMain::NewBoringData();
    EXPECT_EQ(c.Data, vornaboring::state().Data);
}

TEST(ProgramFolder, CheckedInDefaultsAreWhatTheWritersWrite) {
    // resources/defaults serves programs run from a build tree; it must not drift.
    int n = 0;
    for (const auto& [kind, name] : listed()) {
        if (kind != "made" || name.rfind("defaults/", 0) != 0) continue;
        ++n;
        const std::string source = std::string(VORNA_SOURCE_DIR) + "/resources/" + name;
        ASSERT_TRUE(fs::exists(source)) << name;
        EXPECT_EQ(head(source, 1 << 16), head(kStage + name, 1 << 16)) << name;
    }
    EXPECT_GE(n, 4);
}

TEST(ProgramFolder, EveryListedFileIsStagedOrBuilt) {
    for (const auto& [kind, name] : listed()) {
        if (kind == "program") continue;  // checked in the installed folder
        EXPECT_TRUE(fs::is_regular_file(kStage + name)) << kind << " " << name;
    }
}

}  // namespace
