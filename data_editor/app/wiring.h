#pragma once
// Connects the data editor's main window to the net editor, the data tables and
// the data dialogs, and installs the services the readers need.
namespace DataEditorWiring {

void Install();

}  // namespace DataEditorWiring
