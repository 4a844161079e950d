/*
 * Holds the state object that the editor's windows and its automation class share, with the
 * routines around it: error reports, the question before unsaved text is dropped, telling RTF from
 * plain text, and the last call to an automation client.
 */
#include "text_editor/gui/editor_state.h"

#include <QApplication>
#include <QFile>

#include "common/core/cls_kalder.h"
#include "common/dialogs/cls_show_dialog.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "text_editor/core/document_io.h"
#include "text_editor/gui/mdi_editor.h"

namespace texted {

EditorState& state() {
    // Built on first use; every caller gets the same object.
    static EditorState s;
    return s;
}

namespace GLOBAL {

void HandleError(const std::exception& error) {
    ClsKalder::KalderErrorHandling(error);
    ClsKalder::StatusClear();
}

void HandleError() { ClsKalder::KalderErrorHandling(); }

bool ConfirmSaveChanges(RichEditor* window) {
    // True means that the caller may go on, false that it must stop and keep the window.
    if (!window->CtlREditor->Modified()) return true;
    EditorState& st = state();
    // An untitled document has no path to split, so its tag serves as the name in the question.
    if (window->Tag.startsWith(kUntitled, Qt::CaseInsensitive)) {
        st.UserProda = window->Tag.toStdString();
    } else {
        st.CompleteFileName = window->Tag.toStdString();
        ClsShowDialog::SeparateFileAndDir(st.CompleteFileName, st.UserDir, st.UserProda);
    }
    const int answer = plat::msgBox("هل تريد حفظ التعديلات التي تم إجراءها على " + st.UserProda + "؟",
                                    plat::vbYesNoCancel | plat::vbQuestion | plat::vbMsgBoxRight |
                                        plat::vbMsgBoxRtlReading,
                                    kAppTitle);
    // Yes counts only if the save succeeds, so a failed one does not lose the text.
    if (answer == plat::vbYes) return st.mainWindow && st.mainWindow->SaveDocument(window);
    return answer == plat::vbNo;
}

bool GetDocumentKind(const QString& path, int& FileType) {
    QByteArray leading;
    try {
        // Read before the window is made, so an unreadable file leaves no empty window behind.
        leading = leadingBytes(path);
    } catch (const std::exception& e) {
        HandleError(e);
        return false;
    }
    QApplication::processEvents();
    RichEditor* window = state().mainWindow ? state().mainWindow->LoadNewDoc() : nullptr;
    QApplication::processEvents();
    // Without a window the kind is PlainText and the result still true.
    FileType = window && window->CtlREditor->IsRtf(leading) ? RichText : PlainText;
    return true;
}

}  // namespace GLOBAL

void notifyCallerEnd() {
    EditorState& st = state();
    if (!st.caller) return;
    try {
        st.caller->call("ShowEdit_EndProg");
    } catch (...) {
        // the caller may be gone; the editor ends all the same
    }
}

}  // namespace texted
