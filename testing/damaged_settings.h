#pragma once
// Short and damaged copies of the settings files every program shares, for the
// tables that start a program on them: each must give one Arabic message that
// names the file, then the defaults.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "common/core/user_error_detail.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"

namespace vorna_test {

struct BrokenSettingsFile {
    std::string file;   // "NOFORMAT", "Units", "STEU", "Firma", "RFT"
    std::string how;    // "short" or "damaged"
    std::string bytes;  // as the user's copy holds them
};

// Formats that are none of the defaults ("0.000000" a line).
inline std::string numberFormatLines(int n, const std::string& format = "0.000000") {
    std::string s;
    for (int i = 0; i < n; ++i) s += format + "\r\n";
    return s;
}

// Feet, inches and kips: a unit system that is not the default one.
inline const std::string kImperialUnits =
    "\"[ft]\",3.28083989501312\r\n\"[in]\",.393700787401575\r\n\"[kip]\",.224808923655339\r\n"
    "\"[kip]\",224.808923655339\r\n\"[\xB0" "F]\"\r\n";

// The short and the damaged form of each named file. The data folder named
// in "STEU" is dataFolder (not the default one).
inline std::vector<BrokenSettingsFile> brokenSettingsFiles(const std::vector<std::string>& files,
                                                           const std::string& dataFolder = "/data/projects/") {
    std::vector<BrokenSettingsFile> out;
    for (const std::string& f : files) {
        if (f == "NOFORMAT") {
            out.push_back({f, "short", ""});  // fewer lines are taken as far as they go
            out.push_back({f, "damaged", numberFormatLines(3) + "0,000\r\n" + numberFormatLines(12)});
        } else if (f == "Units") {
            out.push_back({f, "short", kImperialUnits.substr(0, kImperialUnits.find("\"[kip]\""))});
            out.push_back({f, "damaged", "\"[ft]\",feet\r\n" + kImperialUnits.substr(kImperialUnits.find("\"[in]\""))});
        } else if (f == "STEU") {
            out.push_back({f, "short", ""});  // the folder line alone is a whole file
            out.push_back({f, "damaged", dataFolder + "\r\nall\r\n"});
        } else if (f == "Firma") {
            out.push_back({f, "short", "Office of the test\r\n"});
            out.push_back({f, "damaged", ""});
        }
    }
    return out;
}

// Writes a settings file into the user's settings folder, byte for byte.
inline std::string writeUserSettingsFile(const std::string& name, const std::string& bytes) {
    const std::string path = plat::settingsFileForWrite(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// The message boxes shown while it lives (the program's own start-up shows
// them through its window interaction), each answered with its default.
class ShownMessageBoxes {
public:
    ShownMessageBoxes() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("vorna_test_seen").toBool()) return;
            box->setProperty("vorna_test_seen", true);
            plat::MessageRequest m;
            m.text = plat::withoutBidiMarks(box->text().toStdString());
            m.title = box->windowTitle().toStdString();
            shown_.push_back(m);
            if (QPushButton* b = box->defaultButton()) b->click();
            else box->done(QMessageBox::Ok);
        });
        timer_.start();
    }
    const std::vector<plat::MessageRequest>& messages() const { return shown_; }

private:
    QTimer timer_;
    std::vector<plat::MessageRequest> shown_;
};

// Exactly one message names the file: in Arabic, titled as an error.
inline void expectOneReportNaming(const std::vector<plat::MessageRequest>& messages, const std::string& path) {
    int naming = 0;
    for (const plat::MessageRequest& m : messages) {
        if (m.text.find("'" + path + "'") == std::string::npos) continue;
        ++naming;
        EXPECT_TRUE(ClsKalderText::IsUserText(m.text)) << m.text;
        EXPECT_EQ(m.title, "خطأ") << m.text;
    }
    std::string all;
    for (const plat::MessageRequest& m : messages) all += m.text + "\n";
    EXPECT_EQ(naming, 1) << "one message names " << path << "; messages:\n" << all;
}
// The same over the messages of the start-up and those after it.
inline void expectOneReportNaming(const ShownMessageBoxes& shown, const plat::ScriptedInteraction& ui,
                                  const std::string& path) {
    std::vector<plat::MessageRequest> all = shown.messages();
    all.insert(all.end(), ui.messages().begin(), ui.messages().end());
    expectOneReportNaming(all, path);
}

// A new user: a home folder of its own with the projects folder the installer
// makes ("vorna-projects"), no $VORNA_PROJECTS; the environment is restored.
class NewUserHome {
public:
    explicit NewUserHome(const std::filesystem::path& home) : projects_(home / "vorna-projects") {
        for (const char* v : {"HOME", "VORNA_PROJECTS"}) {
            const char* was = std::getenv(v);
            saved_.emplace_back(v, was ? std::optional<std::string>(was) : std::nullopt);
        }
        std::filesystem::create_directories(projects_);
        setenv("HOME", home.c_str(), 1);
        unsetenv("VORNA_PROJECTS");
    }
    ~NewUserHome() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    NewUserHome(const NewUserHome&) = delete;
    NewUserHome& operator=(const NewUserHome&) = delete;
    // The data folder such a user works in, with its trailing separator.
    std::string projects() const { return projects_.string() + "/"; }

private:
    std::filesystem::path projects_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace vorna_test
