#pragma once
// The main window of the list program: the opened project, its menus, and
// the table viewers as child windows, one per project and table.
#include <QMainWindow>

#include <string>

#include "lists/core/list_project.h"

class QMdiArea;
class QMdiSubWindow;

namespace lists {

class FrmViList;

class FrmListMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmListMain(QWidget* parent = nullptr);

    // Opens the project in place of the current one; a failure is reported
    // and leaves the current project (and its viewers) as they were.
    bool openProject(const std::string& po1Path);
    void closeProject();
    const ListProject* project() const { return state_.current(); }

    // The tables the project offers for a listing kind (1 data, 2 results).
    std::vector<std::string> offeredTables(int docType) const;

    // Shows a result table in its viewer, the one already open for it when
    // there is one. Null when no project is open.
    FrmViList* viewResultTable(const std::string& tableName);
    FrmViList* activeViewer() const;
    int viewerCount() const;

    // Exports the active viewer; false (reported) when there is none or the
    // file could not be written.
    bool exportSpreadsheet(const std::string& path);
    bool exportDocument(const std::string& path);

private:
    void buildMenus();
    void chooseAndView();
    void chooseExport(bool spreadsheet);
    void updateTitle();

    ListProjectState state_;
    QMdiArea* area_ = nullptr;
};

}  // namespace lists
