#pragma once
// The data editor started for a test (see DataEditorStart) with the steps the
// tests drive it by: a copied example project opened, a net editor opened from
// the main menu, its menu items clicked, the mouse put on world points (metres).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPoint>
#include <QString>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/tests/support/data_editor_start.h"
#include "files/boring/boring_file.h"
#include "platform/gdi/gdi_window.h"
#include "platform/ui/kaltbar.h"
#include "testing/shown_text.h"
#include "testing/action_click.h"

namespace vorna_test {


// Adds a third boring "B3" to a soil file of two borings B1, B2: with the
// layers of boring `layersOf` (0 or 1), at the place `at(b1, b2)` gives as
// {x, y}. Call through ASSERT_NO_FATAL_FAILURE.
template <typename At>
void addThirdBoring(const fs::path& bau, size_t layersOf, At at) {
    kalfiles::BoringData soil = kalfiles::readBoringFile(bau.string()).Data;
    ASSERT_EQ(soil.Borings.size(), 2u);
    kalfiles::Boring third = soil.Borings[layersOf];
    third.BoringName = "B3";
    const std::pair<float, float> xy = at(soil.Borings[0], soil.Borings[1]);
    third.BoringX = xy.first;
    third.BoringY = xy.second;
    soil.Borings.push_back(third);
    kalfiles::writeBoringFile(bau.string(), soil);
}

class NetEditorDriving : public DataEditorStart {
protected:
    static void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The program started on a fresh root keeping its own settings, the
    // scripted user made before it, the main window shown.
    template <class User>
    void startShown(const std::string& prefix, std::unique_ptr<User>& user) {
        prepareStart(prefix, true);
        user = std::make_unique<User>();
        startProgram();
        showWindow();
    }
    // The program's windows gone, then the user, then the undo files and the root.
    template <class User>
    void endShown(std::unique_ptr<User>& user) {
        closeSubWindows();
        window_.reset();
        user.reset();
        endProgram();
    }
    // The main window at a size the editors draw in, shown.
    void showWindow() {
        window_->resize(1400, 900);
        window_->show();
        settle();
    }
    // A copy of an example project's folder (as `as` when given); the path of its header.
    fs::path copyExample(const std::string& folder, const std::string& header, const std::string& as = {}) {
        const fs::path dir = root_ / (as.empty() ? folder : as);
        fs::create_directories(dir);
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / folder, dir);
        return dir / header;
    }
    // The program ended and started anew, no project open.
    void startAnew() {
        closeSubWindows();
        window_.reset();
        settle();
        DataShell::project() = DataShell::ProjectState{};
        GLOBAL::Proda.clear();
        GLOBAL::DataDir.clear();
        GLOBAL::CheckedMenus.clear();
        startProgram();
        showWindow();
    }
    // The menu item clicked, as a user clicks it; it must be there and enabled.
    void triggerItem(const char* key) {
        QAction* a = window_->item(key);
        ASSERT_NE(a, nullptr) << key;
        ASSERT_TRUE(a->isEnabled()) << key;
        a->trigger();
        settle();
    }
    void open(const fs::path& header) {
        window_->OpenProjectFromCommand(header.string());
        settle();
    }
    NetEditorWindow* editor() const {
        const auto subs = window_->mdiArea()->subWindowList();
        return subs.isEmpty() ? nullptr : qobject_cast<NetEditorWindow*>(subs.front()->widget());
    }
    NetEditorWindow* openEditor(const std::string& item) {
        window_->m_cMenu_Click(item);
        settle();
        return editor();
    }
    void closeEditors() {
        for (QMdiSubWindow* s : window_->mdiArea()->subWindowList()) s->close();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    struct Shown {
        std::vector<std::string> heads, first;  // the headings and the first row
    };
    // Clicks the entry and reads the table it opens; `act` answers it, else Cancel.
    template <class User>
    static Shown openedTable(User& user, NetEditorWindow& e, const std::string& entry,
                             std::function<void(FrmGridInput*)> act = {}) {
        Shown s;
        bool opened = false;
        user.then("FrmGridInput", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            opened = true;
            FlexGrid g(d->GrdInput);
            for (int c = 1; c < g.cols(); ++c) {
                s.heads.push_back(plain(g.text(0, c)));
                s.first.push_back(g.rows() > 1 ? plain(g.text(1, c)) : std::string());
            }
            if (act) return act(d);
            d->CmdCancel->click();
        });
        click(e, entry);
        EXPECT_TRUE(opened) << entry << "\n" << user.all();
        user.script.clear();
        return s;
    }
    // In the element groups' editor: a second group, a copy of the first,
    // through the table of the groups.
    template <class User>
    static void addCopiedElementGroup(User& user, NetEditorWindow& e) {
        user.then("FrmGridInput", [](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            d->GrdInput->setCurrentCell(1, 1);
            d->cmdCopy->click();
            d->cmdOK->click();
        });
        click(e, "Mnutable(0)");
    }
    static std::string menusOf(const QAction* a, int depth = 0) {
        std::string out;
        for (QObject* o : a->associatedObjects())
            if (const auto* m = qobject_cast<const QMenu*>(o)) {
                out += "\n" + std::string(depth * 2, ' ') + "in menu '" + m->title().toStdString() + "' " +
                       (actionReachable(m->menuAction(), depth + 1) ? "reachable " : "unreachable ") +
                       (m->menuAction()->isSeparator() ? "separator " : "") +
                       (m->isEnabled() ? "" : "disabled ") + (m->menuAction()->isVisible() ? "" : "hidden ") +
                       (m->menuAction()->isEnabled() ? "" : "its item disabled");
                if (depth < 4) out += menusOf(m->menuAction(), depth + 1);
            }
        return out;
    }
    // The entry's action triggered as a click does: only when it can be
    // clicked (visible and enabled, in menus that are too).
    static void click(NetEditorWindow& e, const std::string& key) {
        const int i = e.menu()->MenuItemIndex(QString::fromStdString(key));
        ASSERT_GT(i, 0) << key;
        QAction* a = e.menu()->entryAction(i);
        ASSERT_NE(a, nullptr) << key;
        ASSERT_TRUE(actionReachable(a)) << key << ": " << (a->isEnabled() ? "" : "disabled ")
                                        << (a->isVisible() ? "" : "hidden ") << "or in a closed menu" << menusOf(a);
        a->trigger();
        settle();
    }
    // The view pixel of a world point (metres), from the view's own mapping.
    static QPoint pixelOf(NetEditorWindow& e, double x, double y) {
        const Graphik::LongPoint o = e.toWorld({0, 0}), d = e.toWorld({100, 100});
        const double sx = (d.x - o.x) / 100.0, sy = (d.y - o.y) / 100.0;
        return {int(std::lround((x * 100 - o.x) / sx)), int(std::lround((y * 100 - o.y) / sy))};
    }
    static void mouse(NetEditorWindow& e, double x, double y, Qt::MouseButton b = Qt::LeftButton) {
        const QPoint p = pixelOf(e, x, y);
        QTest::mouseMove(e.view(), p);
        QTest::mouseClick(e.view(), b, {}, p);
        settle();
    }
    static void drag(NetEditorWindow& e, std::pair<double, double> from, std::pair<double, double> to) {
        const QPoint a = pixelOf(e, from.first, from.second), b = pixelOf(e, to.first, to.second);
        QTest::mouseMove(e.view(), a);
        QTest::mousePress(e.view(), Qt::LeftButton, {}, a);
        QTest::mouseMove(e.view(), (a + b) / 2);
        QTest::mouseMove(e.view(), b);
        QTest::mouseRelease(e.view(), Qt::LeftButton, {}, b);
        settle();
    }
};

}  // namespace vorna_test
