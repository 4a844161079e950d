#pragma once
// Every message box, question, status text, wait window and progress report
// reaches the user through this interface. The Qt implementation lives in
// platform/qt; ScriptedInteraction serves tests and batch runs.
#include <cstdio>
#include <deque>
#include <stdexcept>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// Values of the original's MsgBox style and result constants.
enum MsgStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3,
    vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbMsgBoxRight = 524288, vbMsgBoxRtlReading = 1048576,
};
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageRequest {
    std::string text;   // UTF-8
    std::string title;
    int style = vbOKOnly;  // buttons + icon + default button + right-to-left flags

    int buttons() const { return style & 7; }
    int icon() const { return style & 112; }
    int defaultButtonIndex() const { return (style & 768) / 256; }  // 0, 1, 2
    bool rightToLeft() const { return (style & (vbMsgBoxRight | vbMsgBoxRtlReading)) != 0; }
    int defaultResult() const;  // the result of the default button
};

class Interaction {
public:
    virtual ~Interaction() = default;

    virtual int message(const MessageRequest& request) = 0;  // returns a MsgResult
    virtual void setStatusText(const std::string& text) { (void)text; }
    // The hourglass over the program's windows while a request waits for the
    // job to reach its next poll; false gives the normal pointer back.
    virtual void setWaitPointer(bool wait) { (void)wait; }
    virtual void processEvents() {}
    // True when nobody answers the questions (a batch run takes their defaults).
    virtual bool unattended() const { return false; }

    // Wait window / progress: begin, update, poll cancel, end.
    virtual void beginWait(const std::string& title, const std::string& text, int maximum) {
        (void)title; (void)text; (void)maximum;
    }
    virtual void setWaitProgress(int value, const std::string& text = {}) { (void)value; (void)text; }
    // A new title for the wait window that is open (the job goes on under it).
    virtual void setWaitTitle(const std::string& title) { (void)title; }
    virtual bool waitCancelled() { return false; }
    virtual void endWait() {}
};

// The process-wide interaction; defaults to a batch ScriptedInteraction.
Interaction& interaction();
void setInteraction(Interaction* impl);  // nullptr restores the default

// The results of the buttons of a style, left to right (vbYesNo: vbYes, vbNo).
std::vector<int> messageButtonResults(int style);

// The text of a message button in the user's language ("نعم" for vbYes), or
// null for a value that is no button.
const char* buttonText(int result);
// A message's text as lines of a terminal: every line end of the text (CR,
// CR LF, LF) becomes LF, so that no line is written over another.
std::string messageLines(const std::string& text);
// A message as written to a terminal without windows: its title and its text,
// each of the text's lines a line of its own, those after the first indented
// by two spaces and empty ones left out, and for a question the button taken
// ("[نعم]"); one line end after it.
void writeMessage(std::FILE* to, const MessageRequest& request, int answer);

// Shorthand for MsgBox(text, style, title).
int msgBox(const std::string& text, int style = vbOKOnly, const std::string& title = {});

// For tests and batch runs. Expected answers are queued in order; when the queue
// is empty a question (more than one button) fails in test mode (throws
// UnexpectedQuestion) and takes the default button in batch mode. Every message
// is logged; in batch mode it is also written to standard error. A plain message
// (one button) takes no queued answer; in test mode a queued answer that is not
// one of the question's buttons throws UnexpectedQuestion.
class ScriptedInteraction : public Interaction {
public:
    struct UnexpectedQuestion : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    enum class Mode { Test, Batch };
    explicit ScriptedInteraction(Mode mode = Mode::Test) : mode_(mode) {}

    void expect(int result) { answers_.push_back(result); }  // next question's answer
    // The wait window reports cancel from the (polls + 1)-th waitCancelled() on
    // (0: at once); -1 never. beginWait restarts the count.
    void cancelWaitAfter(int polls) { cancelAfter_ = polls; polls_ = 0; }

    int message(const MessageRequest& request) override;
    bool unattended() const override { return mode_ == Mode::Batch; }
    void setStatusText(const std::string& text) override { status_ = text; statusLog_.push_back(text); }
    void setWaitPointer(bool wait) override { waitPointer_ = wait; pointerLog_.push_back(wait); }
    void beginWait(const std::string& title, const std::string& text, int maximum) override;
    void setWaitProgress(int value, const std::string& text = {}) override;
    void setWaitTitle(const std::string& title) override { waitTitles_.push_back(title); }
    bool waitCancelled() override;
    void endWait() override { waitOpen_ = false; }
    // The titles of the wait windows in the order they were shown (beginWait and setWaitTitle).
    const std::vector<std::string>& waitTitles() const { return waitTitles_; }

    const std::vector<MessageRequest>& messages() const { return messages_; }
    const std::string& status() const { return status_; }
    const std::vector<std::string>& statusLog() const { return statusLog_; }
    const std::vector<int>& progressLog() const { return progress_; }
    bool waitOpen() const { return waitOpen_; }
    // The pointer now (true: the hourglass) and every change asked for, in order.
    bool waitPointer() const { return waitPointer_; }
    const std::vector<bool>& pointerLog() const { return pointerLog_; }
    size_t pendingAnswers() const { return answers_.size(); }
    void clear() { messages_.clear(); statusLog_.clear(); progress_.clear(); }

private:
    Mode mode_;
    std::deque<int> answers_;
    std::vector<MessageRequest> messages_;
    std::string status_;
    std::vector<std::string> statusLog_;
    std::vector<int> progress_;
    std::vector<std::string> waitTitles_;
    int cancelAfter_ = -1;
    int polls_ = 0;  // waitCancelled() calls since beginWait
    bool waitOpen_ = false;
    bool waitPointer_ = false;
    std::vector<bool> pointerLog_;
};

// Installs an interaction for the lifetime of the guard (tests).
class ScopedInteraction {
public:
    explicit ScopedInteraction(Interaction& impl) : prev_(&interaction()) { setInteraction(&impl); }
    ~ScopedInteraction() { setInteraction(prev_); }
private:
    Interaction* prev_;
};

}  // namespace plat
