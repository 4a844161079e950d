// The text editor's automation class: a client registers its caller object,
// asks the editor to show a file, and releases it when done.
#pragma once

#include <QString>

#include <memory>

#include "text_editor/gui/editor_state.h"

namespace texted {

class ClsTextExe {
public:
    ClsTextExe() = default;
    // Releasing the object saves the main window's placement and ends the
    // program at once, without save questions; the caller is called back.
    ~ClsTextExe();
    // The terminate event (once): what the release does.
    void Terminate();
    bool terminated() const { return terminated_; }

    std::shared_ptr<EditorCaller> ShowEdit() const { return state().caller; }
    void setShowEdit(std::shared_ptr<EditorCaller> caller) { state().caller = std::move(caller); }
    void SetProgFocus();
    // caption and folder: see MDIEditor::OpenDocumentFromCommand.
    void MDIShow(const QString& StrPrjFileName, const QString& caption = {}, const QString& folder = {});

private:
    bool AlreadyShown = false;
    bool terminated_ = false;
};

}  // namespace texted
