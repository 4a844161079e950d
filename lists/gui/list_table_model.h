#pragma once
// The shown table as a Qt table model: the view asks only for the cells it
// paints, so a table of 100,000 rows scrolls as fast as one of ten.
#include <QAbstractTableModel>

#include <memory>

#include "lists/core/shown_table.h"

namespace lists {

class ListTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setTable(std::shared_ptr<const ShownTable> table);
    const ShownTable* table() const { return table_.get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const ShownTable> table_;
};

}  // namespace lists
