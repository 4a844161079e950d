#pragma once
// Keys of an input table that edits its cells in place.
class QTableWidget;

namespace kallib {

// Enter on a cell that is not being edited opens its editor with the cell's
// text, as a double click does; on a cell that cannot be edited it does nothing.
void editCellOnEnter(QTableWidget* table);

}  // namespace kallib
