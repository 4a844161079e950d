#include "common/ui/table_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTableWidget>

namespace kallib {

namespace {

class EnterEditsCell : public QObject {
public:
    explicit EnterEditsCell(QTableWidget* table) : QObject(table), table_(table) { table->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != table_ || e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // The key of an open editor (a child of the viewport), passed on to the table.
        for (const QWidget* w : table_->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) return false;
        QTableWidgetItem* item = table_->currentItem();
        if (item && (item->flags() & Qt::ItemIsEditable) && (item->flags() & Qt::ItemIsEnabled)) table_->editItem(item);
        return true;  // the key goes no further, also on a cell that cannot be edited
    }

private:
    QTableWidget* table_;
};

}  // namespace

void editCellOnEnter(QTableWidget* table) {
    if (table) new EnterEditsCell(table);
}

}  // namespace kallib
