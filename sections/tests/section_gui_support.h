#pragma once
// The section window tests' answer to the list of missing project data.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>


namespace sections_test {

// While it lives, the list of missing data shown on opening a project is
// answered with OK, as a user would; each list and caption is kept.
class ProjectCheckAnswered {
public:
    ProjectCheckAnswered() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->objectName() != "frmProjectCheck" || w->property("answered").toBool()) return;
            w->setProperty("answered", true);
            auto* list = w->findChild<QPlainTextEdit*>();
            lists.push_back(list ? list->toPlainText().toStdString() : std::string());
            captions.push_back(w->windowTitle().toStdString());
            if (auto* ok = w->findChild<QPushButton*>("CmdOK")) ok->click();
        });
        timer_.start(20);
    }
    std::vector<std::string> lists;     // one per dialog, lines ended by "\n"
    std::vector<std::string> captions;

private:
    QTimer timer_;
};

}  // namespace sections_test
