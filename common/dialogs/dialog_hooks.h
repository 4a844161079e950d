// Connects the services objects of the common library to the dialogs of this
// library: the table input of ClsKalder, the page dialogs of ClsKalGraphic,
// the drawing font state of the font dialog and the save dialog of the export.
#pragma once

// ClsKalder's table input and row operations to KalderGrid.
void installGridInputHooks();
// ClsKalGraphic's page dialogs to KalGraphicDialogs; the font dialog to
// ClsKalGraphic's font state; the export's save dialog to ClsShowDialog.
void installDrawingDialogHooks();
// Every window hook of the services objects: the two above and the window
// services of ClsKalderUi (installKalderUiHooks). Called once by a program's
// window start-up; afterwards ClsKalder::MissingHooks() is empty.
void installCommonDialogHooks();

// Declares the common library's hooks in the hook registry
// (platform/core/hook_registry.h); installCommonDialogHooks calls it.
void declareCommonHooks();
