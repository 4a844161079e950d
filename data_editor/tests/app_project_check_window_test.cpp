// The data editor's project check through the program's start-up: opening and
// closing an example whose data are incomplete (no project description) shows
// the check window wholly on the screen, its buttons shown inside it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <filesystem>
#include <map>
#include <set>

#include "data_editor/tests/support/data_editor_start.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() { return vorna_test::testApplication("app_project_check_window_test"); }

class ProjectCheckWindow : public ::testing::Test, protected vorna_test::DataEditorStart {
protected:
    void SetUp() override {
        app();
        prepareStart("pcw", true);
        startProgram();
    }
    void TearDown() override { endProgram(); }
};

struct Seen {
    std::vector<std::string> buttons;  // captions of the buttons shown
    bool onScreen = false;
};

TEST_F(ProjectCheckWindow, OpenAndCloseShowTheirButtonsInsideTheWindowOnTheScreen) {
    const fs::path dir = root_ / "raft";
    fs::create_directories(dir);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", dir);
    fs::remove(dir / "RAFT.AUF");  // the description is missing: the check lists it

    std::map<std::string, Seen> seen;  // by window title
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->inherits("FrmWaitMessage")) return;  // ends by itself
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            for (auto b : {QMessageBox::Ok, QMessageBox::Yes})
                if (QAbstractButton* button = box->button(b)) return button->click();
            return box->reject();
        }
        if (w->objectName() != "frmProjectCheck") {
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            return;
        }
        Seen& s = seen[w->windowTitle().toStdString()];
        const QRect area = w->screen()->availableGeometry();
        s.onScreen = area.contains(w->frameGeometry());
        QPushButton* ok = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (b->isHidden()) continue;
            const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
            if (!b->isVisible() || !w->rect().contains(r)) continue;
            s.buttons.push_back(QString(b->text()).remove('&').toStdString());
            if (b->objectName() == "CmdOK") ok = b;
        }
        if (ok)
            ok->click();
        else
            static_cast<QDialog*>(w)->reject();
    });
    answer.start(20);
    window_->OpenProjectFromCommand((dir / "RAFT.PO1").string());
    window_->CloseProject(false);
    answer.stop();

    const std::string open = "فتح مشروع - [RAFT]", close = "إغلاق مشروع - [RAFT]";
    ASSERT_EQ(seen.count(open), 1u);
    ASSERT_EQ(seen.count(close), 1u);
    EXPECT_TRUE(seen[open].onScreen);
    EXPECT_TRUE(seen[close].onScreen);
    // Open: OK and Help; close: OK, Cancel and Help.
    EXPECT_EQ(std::multiset<std::string>(seen[open].buttons.begin(), seen[open].buttons.end()),
              (std::multiset<std::string>{"نعم", "تعليمات"}));
    EXPECT_EQ(std::multiset<std::string>(seen[close].buttons.begin(), seen[close].buttons.end()),
              (std::multiset<std::string>{"نعم", "إلغاء الأمر", "تعليمات"}));
}

}  // namespace
