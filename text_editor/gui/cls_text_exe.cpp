/*
 * Lets an automation client drive the editor's shared main window: MDIShow brings it forward and
 * opens a document, and releasing the object stores its placement and ends the editor. The methods
 * work on state().mainWindow and leave early while it is null.
 */
#include "text_editor/gui/cls_text_exe.h"

#include <QApplication>

#include "common_older/coolbar/cls_inerface_setting_older.h"
#include "text_editor/gui/mdi_editor.h"

namespace texted {

// After an explicit Terminate the flag makes this second call return at once.
ClsTextExe::~ClsTextExe() { Terminate(); }

void ClsTextExe::Terminate() {
    // the client has let go: the program ends at once, without the windows'
    // close events and so without save questions
    if (terminated_) return;
    terminated_ = true;
    MDIEditor* main = state().mainWindow;
    if (!main) return;
    // The placement has to be read while the window still stands, so before EndAtOnce.
    older::ClsInerfaceSetting().SaveFormSetting(main, kAppTitle, "Settings");
    main->EndAtOnce();
}

void ClsTextExe::SetProgFocus() {
    MDIEditor* main = state().mainWindow;
    if (!main) return;
    main->show();
    // A minimized window comes back maximized, not at its earlier size.
    if (main->isMinimized()) main->showMaximized();
    main->raise();
    main->activateWindow();
    // a question the editor is asking comes forward with it
    if (QWidget* question = QApplication::activeModalWidget()) {
        question->raise();
        question->activateWindow();
    }
    QApplication::processEvents();
}

void ClsTextExe::MDIShow(const QString& StrPrjFileName, const QString& caption, const QString& folder) {
    EditorState& st = state();
    MDIEditor* main = st.mainWindow;
    if (!main) return;
    // Toolbars are built at most once per object; later calls go straight to the document.
    if (st.StartMode == 1 && !AlreadyShown) {
        main->ReadToolbarVisibility();
        QApplication::processEvents();
        main->CreateToolbars();
        QApplication::processEvents();
        main->MnuEnabled();
        QApplication::processEvents();
        AlreadyShown = true;
    }
    st.StartMode = 1;
    SetProgFocus();
    if (!st.PrinterHDc) main->RefreshPrinterInfo();
    QApplication::processEvents();
    main->OpenDocumentFromCommand(StrPrjFileName, caption, folder);
    older::ClsInerfaceSetting().RepaintTbarWithCoolBar(main->CoolBar, {main->tbrNav.begin(), main->tbrNav.end()});
}

}  // namespace texted
