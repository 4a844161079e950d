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
    // Releasing the object closes the editor as the user would: documents
    // with changes are asked about; the caller is called back once the
    // editor has closed.
    ~ClsTextExe();

    std::shared_ptr<EditorCaller> ShowEdit() const { return state().caller; }
    void setShowEdit(std::shared_ptr<EditorCaller> caller) { state().caller = std::move(caller); }
    void SetProgFocus();
    void MDIShow(const QString& StrPrjFileName);

private:
    bool AlreadyShown = false;
};

}  // namespace texted
