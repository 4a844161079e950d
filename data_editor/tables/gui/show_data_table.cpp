/*
 * Both overloads ready the hooks and the window first, then run the table and reduce its outcome
 * to a bool.
 */
#include "data_editor/tables/gui/show_data_table.h"

#include <QApplication>
#include <QWidget>

#include "common/core/cls_kalder.h"
#include "common/dialogs/dialog_hooks.h"
#include "data_editor/tables/core/data_tables.h"

namespace DataTables {

namespace {

// The dialog places itself over the active window.
void prepare(QWidget* parent) {
    // Tested on every call, so hooks already set are kept.
    if (!ClsKalder::ShowGridInputHook) installCommonDialogHooks();
    // With a null parent the active window stays as it is.
    if (parent) parent->activateWindow();
}

}  // namespace

// Any outcome other than Stored gives false.
bool showDataTable(const std::string& key, QWidget* parent) {
    prepare(parent);
    return ShowTableByKey(key) == Outcome::Stored;
}

bool showDataTable(int dataKind, int entry, QWidget* parent) {
    prepare(parent);
    return MnutableClick(dataKind, entry) == Outcome::Stored;
}

}  // namespace DataTables
