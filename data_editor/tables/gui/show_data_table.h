#pragma once
// The windows side of the data tables: the tables open in the table input
// dialog of the common library over the net editor.
#include <string>

class QWidget;

namespace DataTables {

// Opens the table named `key` (see DataTables::ShowTableByKey) over `parent`;
// true when the rows were written back (one undo step).
bool showDataTable(const std::string& key, QWidget* parent);
// The table menu of the net editor: data kind (MeshDataType) and entry.
bool showDataTable(int dataKind, int entry, QWidget* parent);

}  // namespace DataTables
