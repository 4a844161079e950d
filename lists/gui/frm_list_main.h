#pragma once
// The main window of the list program: the opened project, its menus, and
// the table viewers as child windows, one per project and table.
#include <QMainWindow>

#include <memory>
#include <string>

#include "lists/core/list_project.h"
#include "lists/listing/listing_page.h"

class QMdiArea;
class QPrinter;
class QMdiSubWindow;

namespace lists {

class FrmViList;

class FrmListMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmListMain(QWidget* parent = nullptr);
    ~FrmListMain() override;

    // Opens the project in place of the current one; a failure is reported
    // and leaves the current project (and its viewers) as they were.
    bool openProject(const std::string& po1Path);
    void closeProject();
    const ListProject* project() const { return state_.current(); }

    // The tables the project offers for a listing kind (1 data, 2 results).
    std::vector<std::string> offeredTables(int docType) const;

    // Shows a table in its viewer (data tables and one-value results as text), the one already open for it when
    // there is one. Null when no project is open.
    FrmViList* viewResultTable(const std::string& tableName);
    FrmViList* activeViewer() const;
    int viewerCount() const;

    // Exports the active viewer; false (reported) when there is none or the
    // file could not be written.
    bool exportSpreadsheet(const std::string& path);
    bool exportDocument(const std::string& path);

    // Listings (kinds 3 to 6 show the print options first): the chosen tables
    // printed or handed to the text editor. False when cancelled or failed
    // (reported).
    bool listTables(int docType, const std::vector<std::string>& tables);
    // Asks for the tables of a listing kind, then lists them.
    void chooseAndList(int docType);
    void chooseAndViewData();
    // The text a view of a data table or a one-value result shows; false
    // (reported) when a file is missing or damaged.
    bool listingText(int docType, const std::string& tableName, std::string& text);
    // The page format dialog.
    void showPageFormat();
    // Printed listings go to this PDF file when no printer is installed.
    void setPdfOutput(const std::string& path) { pdfOutput_ = path; }
    QPrinter* printer();
    const PageLayout& pageLayout() const { return layout_; }
    std::string programFolder;  // with its trailing separator

private:
    void buildMenus();
    void chooseAndView();
    void chooseExport(bool spreadsheet);
    void updateTitle();

    ListProjectState state_;
    PageLayout layout_;
    std::unique_ptr<QPrinter> printer_;
    std::string pdfOutput_;
    QMdiArea* area_ = nullptr;
};

}  // namespace lists
