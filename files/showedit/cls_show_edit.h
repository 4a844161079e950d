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
    // The same with the caption the editor gives the text and the folder its
    // Save starts in (a hand-over lives in the temporary folder).
    virtual bool ShowTitled(const std::string& path, const std::string& /*caption*/, const std::string& /*folder*/,
                            std::function<void()> done) {
        return Show(path, std::move(done));
    }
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

// True for a hand-over file's name: "VOR<digits>-<16 hex digits>.txt".
bool IsHandOverName(const std::string& fileName);

// The hand-over; errors are reported through the common error message.
// caption names what the text holds (e.g. the project and the listing);
// folder is where the editor's Save starts (e.g. the project folder).
void ShowTextInEditor(const std::string& ProgrDir, const std::string& InputText, const std::string& caption = {},
                      const std::string& folder = {});

}  // namespace BasShowEdit

class ClsShowEdit {
public:
    // ProgrDir is accepted and not used.
    static void ShowTextEditor(const std::string& ProgrDir, const std::string& InputText,
                               const std::string& caption = {}, const std::string& folder = {}) {
        BasShowEdit::ShowTextInEditor(ProgrDir, InputText, caption, folder);
    }
};
