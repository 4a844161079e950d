#pragma once
// Shared by the solver's window tests: the example projects, copies of their
// folders, the files a folder holds, the OK ("نعم") of a window offering it,
// and the answers to a calculation's windows.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/progress/vorna_solver_class.h"

namespace solvertest {

namespace fs = std::filesystem;

// The project of an example folder: its system of slabs, else its slab.
inline fs::path projectIn(const fs::path& dir) {
    fs::path project;
    for (const auto& f : fs::directory_iterator(dir)) {
        const std::string ext = f.path().extension().string();
        if (ext == ".PO2") project = f.path();
        if (ext == ".PO1" && project.empty()) project = f.path();
    }
    return project;
}

// The project of every example folder, in name order.
inline std::vector<fs::path> exampleProjects() {
    std::vector<fs::path> projects;
    for (const auto& d : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples")) {
        if (!d.is_directory()) continue;
        const fs::path project = projectIn(d.path());
        if (!project.empty()) projects.push_back(project);
    }
    std::sort(projects.begin(), projects.end());
    return projects;
}

inline std::set<std::string> filesOf(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& f : fs::directory_iterator(dir)) names.insert(f.path().filename().string());
    return names;
}

// Every file of a folder, by name, with its bytes.
inline std::map<std::string, std::string> contentsOf(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::directory_iterator(dir)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        files[f.path().filename().string()].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

inline fs::path copyOf(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& f : fs::directory_iterator(from))
        fs::copy_file(f.path(), to / f.path().filename(), fs::copy_options::overwrite_existing);
    return to;
}

inline bool isYes(const QPushButton& b) { return QString(b.text()).remove('&') == QString::fromUtf8("نعم"); }

// The first visible, enabled OK ("نعم") of a visible window (its own, not a
// child window's when ownOnly), or null.
inline QPushButton* offeredYes(bool ownOnly = false) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        for (QPushButton* b : top->findChildren<QPushButton*>())
            if ((!ownOnly || b->window() == top) && b->isVisible() && b->isEnabled() && isYes(*b)) return b;
    }
    return nullptr;
}

// One look at the modal window of a calculation: a message recorded and closed
// (with asRead, its text without the marks that keep a path left to right),
// the iteration settings answered with OK, else the OK a window offers.
inline void answerRunWindow(std::vector<std::string>& messages, bool asRead = false) {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        QString text = box->text();
        if (asRead)
            for (char16_t mark : {u'\u2066', u'\u2069', u'\u200B'}) text.remove(QChar(mark));
        messages.push_back(text.toStdString());
        box->done(QMessageBox::Ok);
        return;
    }
    if (auto* it = qobject_cast<FrmIterPara*>(w)) {
        it->cmdOk->click();
        return;
    }
    if (QPushButton* b = offeredYes()) b->click();
}

}  // namespace solvertest
