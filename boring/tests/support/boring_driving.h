#pragma once
// The boring program driven as a user drives it, for the tests that go through
// its own start-up: a user that answers every modal window with the buttons a
// person clicks (by their captions), the files of a folder byte for byte, the
// settings made in the data editor's and the boring program's own dialogs, and
// the places of the page a double-click edits.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "boring/gui/mdi_graphic.h"
#include "boring/gui/page_dialogs.h"
#include "boring/gui/soil_dialogs.h"
#include "boring/profile/edit_hits.h"
#include "boring_lib/core/pelora_class.h"
#include "boring_start.h"
#include "platform/core/bidi.h"
#include "testing/data_editor_settings.h"
#include "testing/modal_dialog.h"
#include "testing/program_start.h"

namespace boring_test {

namespace fs = std::filesystem;
using vornaboring::MDIGraphic;

inline QApplication& app() { return vorna_test::testApplication("vornaboringqe9"); }

inline void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

inline std::string plain(const QString& text) { return plat::withoutBidiMarks(text.toStdString()); }

// A button's caption without its access key.
inline std::string caption(const QAbstractButton* b) {
    QString t = b->text();
    t.remove('&');
    return plain(t);
}

// Answers the modal windows while it lives: a message box with No, else
// Cancel, else OK (noting its text); a dialog with Save (where it has one,
// the dialog then stays open) and OK, as a person clicks them; a dialog that
// stays open after its OK was refused is noted, then cancelled.
class NoEditUser {
public:
    NoEditUser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    std::vector<std::string> seen, messages, refused;
    std::string all() const {
        std::string s;
        for (const auto& t : seen) s += "  " + t + "\n";
        return s;
    }

private:
    struct Handled {
        QPointer<QWidget> w;
        bool acted = false;
    };
    static QAbstractButton* captioned(QWidget* w, const std::string& text) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (caption(b) == text && b->isEnabled() && b->isVisibleTo(w)) return b;
        return nullptr;
    }
    static QAbstractButton* named(QWidget* w, const char* name) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->objectName() == QLatin1String(name) && b->isEnabled()) return b;
        return nullptr;
    }
    void tick() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || qobject_cast<QProgressDialog*>(w) || w->inherits("FrmWaitMessage")) return;
        std::erase_if(handled_, [](const Handled& h) { return h.w.isNull(); });
        for (Handled& h : handled_) {
            if (h.w != w) continue;
            if (!h.acted) return;
            refused.push_back(std::string(w->metaObject()->className()) + " '" + plain(w->windowTitle()) + "'");
            h.acted = false;
            QPointer<QWidget> p(w);
            QTimer::singleShot(0, w, [p] {
                if (auto* d = qobject_cast<QDialog*>(p.data())) d->reject();
            });
            return;
        }
        std::string text;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            text = plain(box->text());
            messages.push_back(text);
        }
        seen.push_back(std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " '" +
                       plain(w->windowTitle()) + "' " + text);
        handled_.push_back({w, false});
        const size_t index = handled_.size() - 1;
        QPointer<QWidget> p(w);
        QTimer::singleShot(0, w, [this, p, index] {
            if (!p) return;
            act(p);
            if (p && index < handled_.size() && handled_[index].w == p) handled_[index].acted = true;
        });
    }
    void act(QPointer<QWidget> w) {
        if (auto* box = qobject_cast<QMessageBox*>(w.data())) {
            for (auto b : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
                if (QAbstractButton* button = box->button(b)) return button->click();
            return box->reject();
        }
        if (QAbstractButton* save = captioned(w, "حفظ")) {
            save->click();
            if (!w || !w->isVisible()) return;
        }
        if (QAbstractButton* ok = captioned(w, "نعم")) return ok->click();
        if (QAbstractButton* ok = named(w, "cmdOK")) return ok->click();  // the in-place box: Enter
        if (auto* d = qobject_cast<QDialog*>(w.data())) d->accept();
    }
    QTimer timer_;
    std::vector<Handled> handled_;
};

// The files of a folder by name.
inline std::map<std::string, std::string> filesOf(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& f : fs::directory_iterator(dir)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[f.path().filename().string()] = s.str();
    }
    return files;
}

// The files that differ, each with the first differing byte and a few bytes about it.
inline std::string differences(const std::map<std::string, std::string>& before,
                               const std::map<std::string, std::string>& after) {
    auto around = [](const std::string& bytes, size_t at) {
        std::string t = bytes.substr(at > 24 ? at - 24 : 0, 48);
        for (char& c : t)
            if (static_cast<unsigned char>(c) < 32) c = '|';
        return "'" + t + "'";
    };
    std::string d;
    for (const auto& [name, bytes] : after) {
        const auto it = before.find(name);
        if (it == before.end()) {
            d += "  new file " + name + "\n";
            continue;
        }
        if (it->second == bytes) continue;
        size_t at = 0;
        while (at < bytes.size() && at < it->second.size() && bytes[at] == it->second[at]) ++at;
        d += "  " + name + " changed at byte " + std::to_string(at) + ": " + around(it->second, at) + " -> " +
             around(bytes, at) + "\n";
    }
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) d += "  removed " + name + "\n";
    return d;
}

// The settings the program starts with.
enum class Settings { Shipped, FeetInchKip, CoarseFormats };
inline const char* settingsName(Settings s) {
    return s == Settings::Shipped ? "shipped" : s == Settings::FeetInchKip ? "ftinkip" : "format0";
}

// The data editor's own dialogs: feet, inches and kips, or every number format "0".
inline void makeDataEditorSettings(Settings s) {
    using namespace vorna_test;
    if (s == Settings::FeetInchKip) setAllUnitsInDataEditor(kFootEntry, kInchEntry, kKipEntry, kKipEntry);
    if (s == Settings::CoarseFormats) {
        std::vector<std::pair<int, std::string>> all;
        for (int e = 0; e < kNumberFormatEntries; ++e) all.emplace_back(e, "0");
        ASSERT_TRUE(setNumberFormatsInDataEditor(all));
    }
}

// The program as main starts it with these arguments, a new process for what
// it holds in memory.
inline std::unique_ptr<MDIGraphic> startBoring(const std::vector<std::string>& args) {
    vornaboring::state() = vornaboring::BoringProgramState{};
    vornaboring::shell() = vornaboring::ShellState{};
    PELORAClass::DataIsChanged = false;
    auto w = vornaboring::StartBoringProgram(app(), args);
    if (w) {
        w->resize(1400, 1000);
        if (w->graphicWindow()) w->graphicWindow()->showMaximized();
    }
    settle();
    return w;
}

// The user's exit: File > Exit, each question answered with OK, or No for
// the changes of a project.
inline void endBoring(std::unique_ptr<MDIGraphic>& w) {
    if (!w) return;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            for (auto b : {QMessageBox::No, QMessageBox::Ok})
                if (QAbstractButton* button = box->button(b)) return button->click();
            box->done(QMessageBox::Ok);
        }
    });
    answer.start(20);
    if (QAction* exit = w->item("mnuFileExit")) exit->trigger();
    answer.stop();
    settle();
    EXPECT_TRUE(w->exited());
    w.reset();
    settle();
}

// A menu item clicked where the program offers it; false when it is not offered.
inline bool click(MDIGraphic& w, const std::string& key) {
    if (!w.offered(key)) return false;
    w.item(key)->trigger();
    settle();
    return true;
}

// The boring program's own number format of dimensions set to "0" in its
// preferences dialog and saved, in a run of the program on the boring file.
inline void saveCoarseBoringFormat(const fs::path& bau) {
    std::unique_ptr<MDIGraphic> e = startBoring({"/vorna.exe/" + bau.string()});
    ASSERT_TRUE(e);
    vorna_test::whenShown<vornaboring::FrmPreferences>([](vornaboring::FrmPreferences& d) {
        d.TxtDim->setText("0");
        d.cmdSave->click();
    });
    ASSERT_TRUE(click(*e, "mnuPreferences"));
    ASSERT_EQ(vornaboring::shell().FormatDim, "0");
    endBoring(e);
}

// What a test changed of the process: units, formats and settings folders
// back to their start, and the test's folder removed.
inline void forgetTestSettings(const fs::path& root) {
    PELORAClass::DataIsChanged = false;
    unitSettings() = ClsKalder::DefaultUnits();
    numberFormats() = NumberFormats::defaults();
    plat::setUserSettingsFolder({});
    plat::setShippedDefaultsFolder({});
    fs::remove_all(root);
}

// The unit families the dialog tests run in.
enum class Units { Metre, Centimetre, FeetInchKip, CoarseFormats };
inline const char* unitsName(Units u) {
    return u == Units::Metre ? "metre" : u == Units::Centimetre ? "centimetre" : u == Units::FeetInchKip ? "ftinkip" : "format0";
}

// The family's settings made in the data editor's dialogs, the layered example
// copied to root/project, and for coarse formats the boring program's own "0".
inline void prepareLayeredProject(const fs::path& root, Units u) {
    switch (u) {
    case Units::Metre: break;
    case Units::Centimetre: vorna_test::setAllUnitsInDataEditor(3, 3, 0, 0); break;
    case Units::FeetInchKip: makeDataEditorSettings(Settings::FeetInchKip); break;
    case Units::CoarseFormats: makeDataEditorSettings(Settings::CoarseFormats); break;
    }
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", root / "project");
    if (u == Units::CoarseFormats) ASSERT_NO_FATAL_FAILURE(saveCoarseBoringFormat(root / "project" / "LAYERED.BAU"));
}

// A button clicked; each message box it shows answered with OK, its text noted.
inline std::vector<std::string> clickAnsweringOk(QPushButton* button) {
    std::vector<std::string> said;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        said.push_back(plain(box->text()));
        box->done(QMessageBox::Ok);
    });
    watch.start();
    button->click();
    watch.stop();
    return said;
}

// A pixel of the page window over each item a double-click edits, found on
// the page as it was drawn (a coarse net of points and the water mark of each
// column) and checked back through the window's mapping.
inline std::map<vornaboring::edit::Target, QPoint> editablePlaces(MDIGraphic& w) {
    using namespace vornaboring;
    const ShellState& sh = shell();
    const edit::PageModel model{&state(), &sh.Page,   &sh.Drawn.geo,       &sh.Drawn.set,
                                &sh.Plot, &sh.Legend, &sh.Drawn.furniture, sh.Drawn.keyRows};
    std::vector<std::pair<double, double>> points;  // drawing units
    const int n = 90;
    const double x0 = sh.Page.PageLeft * 100, x1 = sh.Page.PageRight * 100;
    const double y0 = sh.Page.PageBottom * 100, y1 = sh.Page.PageTop * 100;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) points.emplace_back(x0 + (x1 - x0) * (i + 0.5) / (n + 1), y0 + (y1 - y0) * (j + 0.5) / (n + 1));
    const float mark = sh.Page.DrawingScale * sh.Drawn.set.WaterTableOrdinate;
    for (float left : sh.Drawn.geo.WaterStripLeft)
        points.emplace_back(100 * (left + mark / 2), 100 * (mark / 2 - sh.Drawn.geo.SteadyStateDepth));
    const QRect client = w.graphic()->rect().adjusted(2, 2, -30, -30);
    std::map<edit::Target, QPoint> places;
    for (const auto& [x, y] : points) {
        const auto ix = static_cast<int32_t>(x), iy = static_cast<int32_t>(y);
        const edit::Hit h = edit::FindHit(model, ix, iy);
        if (h.target == edit::Target::None || places.count(h.target)) continue;
        const QPoint p = w.graphic()->pixelRect(edit::HitRect{ix, iy, ix, iy}).topLeft();
        if (!client.contains(p)) continue;
        const gdi::Point back = w.graphic()->drawingPoint(p);
        if (edit::FindHit(model, back.x, back.y).target == h.target) places[h.target] = p;
    }
    return places;
}

// True when the pixel is still over the item of that kind.
inline bool stillOver(MDIGraphic& w, const QPoint& p, vornaboring::edit::Target target) {
    using namespace vornaboring;
    const ShellState& sh = shell();
    const edit::PageModel model{&state(), &sh.Page,   &sh.Drawn.geo,       &sh.Drawn.set,
                                &sh.Plot, &sh.Legend, &sh.Drawn.furniture, sh.Drawn.keyRows};
    const gdi::Point back = w.graphic()->drawingPoint(p);
    return edit::FindHit(model, back.x, back.y).target == target;
}

inline const char* targetName(vornaboring::edit::Target t) {
    using T = vornaboring::edit::Target;
    switch (t) {
    case T::OfficeName: return "office name";
    case T::ProjectDescription: return "project description";
    case T::PageNumber: return "page number";
    case T::DrawingScale: return "drawing scale";
    case T::FileName: return "file name";
    case T::Key: return "key";
    case T::Heading: return "heading";
    case T::LayerSymbols: return "layer symbols";
    case T::LayerDepth: return "layer depth";
    case T::LayerProperties: return "layer properties";
    case T::BoringName: return "boring name";
    case T::Groundwater: return "groundwater";
    case T::MeasuringBar: return "measuring bar";
    case T::MissingResults: return "missing results";
    case T::None: break;
    }
    return "none";
}

inline void doubleClick(MDIGraphic& w, const QPoint& p) {
    QTest::mouseDClick(w.graphic(), Qt::LeftButton, {}, p);
    settle();
}

}  // namespace boring_test
