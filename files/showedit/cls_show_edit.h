#pragma once
// Hand-over of generated texts to the text editor: the text goes into a new
// temporary ".txt" file of its own and is shown by the text editor program
// through its transport, or else by the desktop's program for texts.
#include <functional>
#include <memory>
#include <string>

namespace BasShowEdit {

// The text editor program as driven from another process. Show opens the file
// and calls done once the editor has let go of it (closed the text or ended);
// false when the editor cannot be reached.
class TextEditorTransport {
public:
    virtual ~TextEditorTransport() = default;
    virtual bool Show(const std::string& path, std::function<void()> done) = 0;
};

// The transport in use (none until the automation transport installs one).
void SetTextEditorTransport(std::shared_ptr<TextEditorTransport> transport);
// Opens a file with the desktop's default application (installed by the
// window layer); true when it was opened.
void SetDesktopOpener(std::function<bool(const std::string&)> opener);

// Creates a new file exclusively in folder (default: the user's temporary
// folder) named "VOR<process>-<random>.txt" holding text and one line end in
// the 8-bit code page. Throws plat::VbError when no file could be made.
std::string WriteTempText(const std::string& text, const std::string& folder = {});

// Removes the hand-over files of processes that no longer run (the editor is
// done with them); files of running programs stay. Returns how many went.
int RemoveStaleTempTexts(const std::string& folder = {});

// The hand-over; errors are reported through the common error message.
void ShowTextInEditor(const std::string& ProgrDir, const std::string& InputText);

}  // namespace BasShowEdit

class ClsShowEdit {
public:
    // ProgrDir is accepted and not used.
    static void ShowTextEditor(const std::string& ProgrDir, const std::string& InputText) {
        BasShowEdit::ShowTextInEditor(ProgrDir, InputText);
    }
};
