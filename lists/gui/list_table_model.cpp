/*
 * A flat, read-only Qt model passes a shared ShownTable on to the view, fetching a cell's text
 * when it is asked for. Without a table it reports no rows or columns.
 */
#include "lists/gui/list_table_model.h"

namespace lists {

void ListTableModel::setTable(std::shared_ptr<const ShownTable> table) {
    // The swap must lie between the two reset calls, so that views drop their old indexes and ask
    // for the sizes again. A null table empties the grid.
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int ListTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells have no children.
    return parent.isValid() || !table_ ? 0 : table_->rowCount();
}

int ListTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->headings.size());
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const {
    if (!table_ || !index.isValid()) return {};
    // columnCount() above counts headings, so a heading without a matching table column gets blank
    // cells here.
    if (index.column() >= table_->columnCount()) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(table_->cell(index.row(), index.column()).text);
    // Numbers line up on their last digit; the row label stays centred.
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? int(Qt::AlignCenter) : int(Qt::AlignVCenter | Qt::AlignRight | Qt::AlignAbsolute);
    return {};
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!table_ || role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal && section < static_cast<int>(table_->headings.size()))
        return QString::fromStdString(table_->headings[static_cast<size_t>(section)]);
    return {};
}

}  // namespace lists
