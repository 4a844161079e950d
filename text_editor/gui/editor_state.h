// Program-wide state of the text editor and its shared procedures.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs/common_dialog.h"

class QWidget;

namespace texted {

class MDIEditor;
class RichEditor;

// The object of a client that the editor calls back by member name.
class EditorCaller {
public:
    virtual ~EditorCaller() = default;
    virtual void call(const std::string& member) = 0;
};

inline const std::string kAppTitle = "KALDER-نصوص";
inline const QString kUntitled = QString::fromUtf8("بدون عنوان");

struct EditorState {
    int StartMode = 0;  // 1: started for an automation client
    std::shared_ptr<EditorCaller> caller;
    std::string UserDir;
    std::string CompleteFileName;
    std::string UserProda;
    PrinterDevice PrinterHDc;
    std::vector<float> MinMargin = std::vector<float>(5, 0.0f);
    std::vector<float> Margin = std::vector<float>(5, 0.0f);
    MDIEditor* mainWindow = nullptr;
    // Ends the process; tests replace it.
    std::function<void()> endProcess;
};

EditorState& state();

namespace GLOBAL {
// Reports the current error (one message) and goes on.
void HandleError(const std::exception& error);
void HandleError();
// The save question for a document window: true when it may close.
bool ConfirmSaveChanges(RichEditor* window);
// Reads the first 10 bytes, opens a new untitled window and asks its control
// whether they start rich text. False (and no window) when unreadable.
bool GetDocumentKind(const QString& path, int& FileType);
}  // namespace GLOBAL

// Calls ShowEdit_EndProg on the registered caller, ignoring its errors.
void notifyCallerEnd();

}  // namespace texted
