#pragma once
// The text hand-over over the automation transport: the text editor's
// ClsTextExe server, created once and kept while the editor runs; its
// ShowEdit_EndProg call-back lets go of the shown files.
#include <memory>

namespace BasShowEdit {

class TextEditorTransport;

// The transport that drives the text editor program; install it with
// SetTextEditorTransport (programs with windows do at start-up).
std::shared_ptr<TextEditorTransport> AutomationTextEditorTransport();

}  // namespace BasShowEdit
