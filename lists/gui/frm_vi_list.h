#pragma once
// The table viewer: one result table as a grid, or a text table as fixed-width
// text. A table that cannot be read leaves its reason in the viewer.
#include <QWidget>

#include <memory>
#include <string>

#include "lists/core/result_table.h"
#include "lists/core/shown_table.h"

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTableView;

namespace lists {

class ListTableModel;

// The text a listing view shows: numbers that begin with their decimal point
// isolated left to right inside the right-to-left lines.
QString rightToLeftListingText(const std::string& text);

class FrmViList : public QWidget {
    Q_OBJECT
public:
    explicit FrmViList(QWidget* parent = nullptr);

    // Reads the table and shows it. False when it could not be read or the
    // reading was stopped: the viewer then shows why, and a failure is also
    // reported through the interaction interface.
    bool showResultTable(const std::string& tableName, const ReadRequest& request, const TableFormats& formats);
    void showText(const std::string& title, const std::string& text);

    bool isGrid() const;
    const ShownTable* table() const;  // the grid's table, null for a text view
    std::string text() const;         // what the word-processor export sends
    const std::string& tableName() const { return name_; }

    // The navigator key: the project's ".PO1" path, "-", the table name.
    std::string tag;

    QTableView* grid() const { return grid_; }
    QPlainTextEdit* textView() const { return text_; }
    QLabel* message() const { return message_; }

private:
    void showMessage(const std::string& text);

    std::string name_;
    std::string plain_;  // the text view's listing as generated
    QStackedWidget* pages_ = nullptr;
    QTableView* grid_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QLabel* message_ = nullptr;
    ListTableModel* model_ = nullptr;
};

}  // namespace lists
