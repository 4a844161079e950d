// The summary and the questions "vornasolverqe9 --calculate-all" writes to
// standard error are in the units saved in the data editor's units dialog: the
// shipped raft and sprung raft (whose tension the batch run removes) in SI, in
// SI with centimetres and in ft/in/kip, each run as a child process on a copy
// with its own settings folder; the loads, moments and areas are the SI run's
// times the unit's factor. The tension question names the contact-pressure
// file and gives its sums in the number formats of loads and dimensions, also
// the coarse "0".
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/paths.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

struct Summary {
    double V = 0, contact = 0;
    std::string force, moment;
    std::vector<double> moments;  // load, contact of each moment line
    std::vector<double> tension;  // Q+ve, Q-ve, A+ve, A-ve of the removal's question
    std::string area;
    int sumLines = 0;  // control-sum lines of the first slab
};

struct Units {
    const char* name;
    int length1, length2, force1, force2;
    double forceFactor, momentFactor, areaFactor;  // from kN, kN.m and m2
    const char* force;
    const char* moment;
    const char* area;
};

// 1 kip = 4.4482216152605 kN, 1 ft = 0.3048 m.
constexpr double kKip = 1 / 4.4482216152605, kFoot = 1 / 0.3048;
const Units kSi{"Si", 0, 3, 0, 0, 1, 1, 1, "[كن]", "[كن.م]", "[م2]"};
const Units kFamilies[] = {
    {"SiWithCm", 3, 3, 0, 0, 1, 100, 1e4, "[كن]", "[كن.سم]", "[سم2]"},
    {"FtInKip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry, kKip,
     kKip * kFoot, kFoot * kFoot, "[ك رطل]", "[ك رطل.قدم]", "[قدم2]"},
};

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class BatchUnits : public ::testing::Test {
protected:
    void SetUp() override {
        vorna_test::testApplication("solver_batch_units");
        root_ = fs::path(VORNA_TEST_CONFIG) / ("solver_batch_units_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        userBefore_ = plat::userSettingsFolder();
    }
    void TearDown() override {
        plat::setUserSettingsFolder(userBefore_);
        fs::remove_all(root_);
    }

    // The units saved in the data editor's dialog in a settings folder of
    // their own, then the batch run on a copy of the raft; its first summary line.
    Summary run(const Units& u, const std::string& example, const std::string& project, bool coarse = false) {
        const fs::path dir = root_ / (std::string(u.name) + (coarse ? "_coarse_" : "_") + example),
                       settings = dir / "settings";
        fs::create_directories(settings);
        plat::setUserSettingsFolder(settings.string() + "/");
        vorna_test::setAllUnitsInDataEditor(u.length1, u.length2, u.force1, u.force2);
        if (coarse) {
            std::vector<std::pair<int, std::string>> formats;
            for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) formats.emplace_back(e, "0");
            EXPECT_TRUE(vorna_test::setNumberFormatsInDataEditor(formats));
        }
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir / example);
        const fs::path err = dir / "stderr.txt";
        const std::string command = "cd '" + (dir / example).string() +
                                    "' && ASAN_OPTIONS=detect_leaks=0 VORNA_SETTINGS_DIR='" + settings.string() +
                                    "' timeout 600 '" VORNA_SOLVER_EXE "' --calculate-all " + project + " > /dev/null 2> '" +
                                    err.string() + "'";
        const int status = std::system(command.c_str());
        log_ = readBytes(err);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << u.name << "\n" << log_;
        Summary s;
        std::istringstream in(log_);
        const std::string number = "(-?[0-9.]+(?:e[-+][0-9]+)?)";
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            const std::regex q("Q\\+ve = " + number + " (\\[[^\\]]+\\])  Q-ve = " + number + " (\\[[^\\]]+\\])");
            const std::regex a("A\\+ve = " + number + " (\\[[^\\]]+\\])  A-ve = " + number + " (\\[[^\\]]+\\])");
            if (s.tension.empty() && std::regex_search(line, m, q)) {
                s.tension = {std::stod(m[1]), std::stod(m[3])};
                EXPECT_EQ(m[2], u.force) << line;
                EXPECT_EQ(m[4], u.force) << line;
            } else if (s.tension.size() == 2 && std::regex_search(line, m, a)) {
                s.tension.push_back(std::stod(m[1]));
                s.tension.push_back(std::stod(m[3]));
                EXPECT_EQ(m[2], u.area) << line;
                EXPECT_EQ(m[4], u.area) << line;
            }
            if (line.rfind("البلاطة 1: V = ", 0) == 0) ++s.sumLines;
            if (line.rfind("البلاطة 1: V = ", 0) != 0 || s.V != 0) continue;
            const std::regex v("V = " + number + " (\\[[^\\]]+\\])، ضغوط التلامس وردود الأفعال = " + number);
            if (!std::regex_search(line, m, v)) continue;
            s.V = std::stod(m[1]);
            s.force = m[2];
            s.contact = std::stod(m[3]);
            const std::regex moment("M[xy] = " + number + " / " + number + " (\\[[^\\]]+\\])");
            for (auto it = std::sregex_iterator(line.begin(), line.end(), moment); it != std::sregex_iterator(); ++it) {
                s.moments.push_back(std::stod((*it)[1]));
                s.moments.push_back(std::stod((*it)[2]));
                s.moment = (*it)[3];
            }
        }
        return s;
    }

    fs::path root_;
    std::string userBefore_, log_;
};

TEST_F(BatchUnits, TheSummaryAndTheTensionQuestionGiveLoadsMomentsAndAreasInTheUsersUnits) {
    for (const auto& [example, project] : {std::pair{"raft", "RAFT.PO1"}, std::pair{"sprung_raft", "SPRUNG.PO1"}}) {
        SCOPED_TRACE(example);
        const Summary si = run(kSi, example, project);
        ASSERT_GT(si.V, 1) << log_;
        // The control sums of the final solution, once, after every removal of tension.
        EXPECT_EQ(si.sumLines, 1) << log_;
        EXPECT_EQ(si.force, kSi.force) << log_;
        ASSERT_FALSE(si.moments.empty()) << log_;
        EXPECT_EQ(si.moment, kSi.moment) << log_;
        const bool sprung = std::string(example) == "sprung_raft";
        if (sprung) {
            ASSERT_EQ(si.tension.size(), 4u) << "the removal's question\n" << log_;
            EXPECT_NE(log_.find("ظهر ضغوط تلامس سالبة. (الملف '"), std::string::npos) << log_;
            EXPECT_NE(log_.find("SPRUNG.PH2')"), std::string::npos) << log_;
        }
        for (const Units& u : kFamilies) {
            SCOPED_TRACE(u.name);
            const Summary s = run(u, example, project);
            EXPECT_EQ(s.sumLines, 1) << log_;
            EXPECT_EQ(s.force, u.force) << log_;
            EXPECT_EQ(s.moment, u.moment) << log_;
            // Six digits are printed: the converted values agree to their rounding.
            EXPECT_NEAR(s.V, si.V * u.forceFactor, 1e-5 * si.V * u.forceFactor) << log_;
            EXPECT_NEAR(s.contact, si.contact * u.forceFactor, 1e-5 * si.contact * u.forceFactor) << log_;
            ASSERT_EQ(s.moments.size(), si.moments.size()) << log_;
            double largest = 0;
            for (double m : si.moments) largest = std::max(largest, std::fabs(m));
            for (size_t i = 0; i < s.moments.size(); ++i)
                EXPECT_NEAR(s.moments[i], si.moments[i] * u.momentFactor, 1e-5 * largest * u.momentFactor)
                    << "moment value " << i << "\n" << log_;
            ASSERT_EQ(s.tension.size(), si.tension.size()) << log_;
            for (size_t i = 0; i < s.tension.size(); ++i) {
                // loads by "0.0", areas by "0.00": both runs' roundings
                const double factor = i < 2 ? u.forceFactor : u.areaFactor, place = i < 2 ? 0.1 : 0.01;
                EXPECT_NEAR(s.tension[i], si.tension[i] * factor, 0.5 * place * (1 + factor) + 1e-6 * std::fabs(s.tension[i]))
                    << "tension value " << i << "\n" << log_;
            }
        }
        if (sprung) {
            // Every format "0": whole numbers, and no value that is not zero shown as zero.
            const Summary c = run(kSi, example, project, true);
            EXPECT_EQ(c.sumLines, 1) << log_;
            ASSERT_EQ(c.tension.size(), 4u) << log_;
            for (size_t i = 0; i < c.tension.size(); ++i) {
                const double place = i < 2 ? 0.1 : 0.01;
                if (std::fabs(si.tension[i]) >= 1) {
                    EXPECT_EQ(c.tension[i], std::round(c.tension[i])) << "tension value " << i << "\n" << log_;
                    EXPECT_NEAR(c.tension[i], si.tension[i], 0.5 + 0.5 * place) << "tension value " << i << "\n" << log_;
                } else if (si.tension[i] != 0) {
                    EXPECT_NE(c.tension[i], 0) << "tension value " << i << "\n" << log_;
                }
            }
        }
    }
}

// A soil without stiffness is refused with the value found, in the user's unit
// of that modulus (Es, W and E as a stress, ks as force per volume), at the
// precision it is stored with whatever the number formats.
TEST_F(BatchUnits, ASoilModulusRefusedIsShownInTheUsersUnit) {
    struct Broken {
        const char *example, *project, *file;
        int record;
        float value;  // kN/m2 or kN/m3
        const char* says;
        bool perVolume;
    };
    const Broken cases[] = {
        {"layered_raft", "LAYERED.PO1", "LAYERED.BAU", 17, -2.0e4f, "معامل المرونة Es = ", false},
        // the reloading modulus of layer 1 of boring 1
        {"layered_raft", "LAYERED.PO1", "LAYERED.BAU", 18, -1.25e4f, "معامل إعادة التحميل W = ", false},
        {"layered_raft", "LAYERED.PO1", "LAYERED.BAU", 18, 0.0f, "معامل إعادة التحميل W = ", false},
        {"nonlinear_raft", "NONLINEAR.PO1", "NONLINEAR.BAU", 10, -5000.0f, "معامل رد فعل التربة ks = ", true},
        {"rigid_raft", "RIGID.PO1", "RIGID.BAU", 5, -1.0e4f, "نموذج التربة نصف الفراغي E = ", false},
    };
    struct Family {
        Units units;
        double stress, perVolume;  // from kN/m2, kN/m3
        const char *stressText, *perVolumeText;
        bool coarse = false;  // every number format "0"
    };
    const Family families[] = {
        {kSi, 1, 1, "[كن/م2]", "[كن/م3]"},
        {kFamilies[0], 1e-4, 1e-6, "[كن/سم2]", "[كن/سم3]"},
        {kFamilies[1], kKip / (kFoot * kFoot), kKip / (kFoot * kFoot * kFoot), "[ك رطل/قدم2]", "[ك رطل/قدم3]"},
        {kFamilies[0], 1e-4, 1e-6, "[كن/سم2]", "[كن/سم3]", true},
    };
    for (const Broken& b : cases)
        for (const Family& f : families) {
            SCOPED_TRACE(::testing::Message() << b.file << " " << b.record << " " << b.value << " " << f.units.name
                                              << (f.coarse ? " coarse" : ""));
            const fs::path dir = root_ / (std::string(f.units.name) + (f.coarse ? "_coarse" : "") + "_broken_" +
                                          b.example + "_" + std::to_string(b.record) + "_" + std::to_string(b.value));
            const fs::path settings = dir / "settings";
            fs::create_directories(settings);
            plat::setUserSettingsFolder(settings.string() + "/");
            vorna_test::setAllUnitsInDataEditor(f.units.length1, f.units.length2, f.units.force1, f.units.force2);
            if (f.coarse) {
                std::vector<std::pair<int, std::string>> formats;
                for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) formats.emplace_back(e, "0");
                ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor(formats));
            }
            fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / b.example, dir / b.example);
            {
                const fs::path bau = dir / b.example / b.file;
                std::string bytes = readBytes(bau);
                ASSERT_GE(bytes.size(), static_cast<size_t>(b.record) * 128);
                std::memcpy(bytes.data() + (b.record - 1) * 128, &b.value, 4);
                std::ofstream(bau, std::ios::binary) << bytes;
            }
            const fs::path err = dir / "stderr.txt";
            const std::string command = "cd '" + (dir / b.example).string() +
                                        "' && ASAN_OPTIONS=detect_leaks=0 VORNA_SETTINGS_DIR='" + settings.string() +
                                        "' timeout 600 '" VORNA_SOLVER_EXE "' --calculate-all " + b.project +
                                        " > /dev/null 2> '" + err.string() + "'";
            const int status = std::system(command.c_str());
            const std::string log = readBytes(err);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << log;
            const size_t at = log.find(b.says);
            ASSERT_NE(at, std::string::npos) << log;
            std::istringstream in(log.substr(at + std::string(b.says).size()));
            double shown = 0;
            in >> shown;
            const double expected = b.value * (b.perVolume ? f.perVolume : f.stress);
            EXPECT_NEAR(shown, expected, 1e-6 * std::fabs(expected)) << log;
            std::string rest;
            std::getline(in, rest);
            const std::string unit = std::string(" ") + (b.perVolume ? f.perVolumeText : f.stressText) + " ";
            EXPECT_EQ(rest.substr(0, unit.size()), unit) << log;
            EXPECT_NE(log.find(b.file), std::string::npos) << log;
        }
}

}  // namespace
