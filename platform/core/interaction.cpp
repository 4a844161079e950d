/*
 * Routes messages to the interaction installed for the process, or to a batch-mode
 * ScriptedInteraction when none is installed, and decides how a scripted one answers. A message
 * box becomes a MessageRequest; message() works out its buttons, takes a queued answer or the
 * default button, and in batch mode prints the result through writeMessage. A separate
 * process-wide flag notes that a wait was cancelled.
 */
#include "platform/core/interaction.h"
#include "platform/core/wait_cancel_note.h"

#include <atomic>
#include <cstdio>

namespace plat {

namespace {

std::vector<int> buttonResults(int buttons) {
    switch (buttons) {
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        // Style 0 and the unassigned values 6 and 7 all give a single OK button, so the list is
        // never empty and results[0] can be read without a check.
        default: return {vbOK};
    }
}

ScriptedInteraction& defaultInteraction() {
    static ScriptedInteraction batch(ScriptedInteraction::Mode::Batch);
    return batch;
}

// Null stands for the batch default. The pointer is not owned: whoever installs an interaction
// keeps it alive until another is set.
std::atomic<Interaction*> gInteraction{nullptr};

}  // namespace

std::vector<int> messageButtonResults(int style) { return buttonResults(style & 7); }

const char* buttonText(int result) {
    switch (result) {
        case vbOK: return "موافق";
        case vbCancel: return "إلغاء";
        case vbAbort: return "إحباط";
        case vbRetry: return "إعادة المحاولة";
        case vbIgnore: return "تجاهل";
        case vbYes: return "نعم";
        case vbNo: return "لا";
        default: return nullptr;
    }
}

std::string messageLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF: one line end
    }
    return out;
}

void writeMessage(std::FILE* to, const MessageRequest& request, int answer) {
    std::string out = request.title;
    if (!out.empty()) out += ": ";
    // The lines after the first indented, so that a reader tells one message
    // from the next; the empty lines of a window's layout left out.
    const std::string text = messageLines(request.text);
    bool first = true;
    // The bound is <= so that an empty text still makes one pass. "a\n\nb" comes out as "a", then
    // "  b" on the next line; a first line that is empty is kept.
    for (size_t from = 0; from <= text.size();) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(from, end - from);
        if (first || !line.empty()) {
            if (!first) out += "\n  ";
            out += line;
            first = false;
        }
        from = end + 1;
    }
    // One button leaves nothing to choose, so the answer is shown for questions alone.
    if (messageButtonResults(request.style).size() > 1) {
        const char* button = buttonText(answer);
        out += std::string(" [") + (button ? button : "?") + "]";
    }
    out += '\n';
    std::fputs(out.c_str(), to);
}

int MessageRequest::defaultResult() const {
    const std::vector<int> results = buttonResults(buttons());
    const size_t i = static_cast<size_t>(defaultButtonIndex());
    // A style may name a button the question lacks: 4 + 512 gives index 2 with two buttons, and
    // the first, vbYes, is taken.
    return i < results.size() ? results[i] : results[0];
}

Interaction& interaction() {
    Interaction* i = gInteraction.load();
    return i ? *i : defaultInteraction();
}

void setInteraction(Interaction* impl) { gInteraction.store(impl); }

int msgBox(const std::string& text, int style, const std::string& title) {
    MessageRequest r;
    r.text = text;
    r.title = title;
    r.style = style;
    return interaction().message(r);
}

int ScriptedInteraction::message(const MessageRequest& request) {
    // A long batch run keeps only its recent messages.
    if (mode_ == Mode::Batch && messages_.size() >= 1000) messages_.erase(messages_.begin(), messages_.begin() + 500);
    // Logged before an answer is sought, so a question that throws in test mode is still found in
    // messages().
    messages_.push_back(request);
    const std::vector<int> results = buttonResults(request.buttons());
    int answer = 0;
    if (results.size() == 1) {
        // A plain message takes no queued answer.
        answer = vbOK;
    } else if (!answers_.empty()) {
        answer = answers_.front();
        // The answer leaves the queue before it is checked, so an invalid one does not stay to
        // meet the next question.
        answers_.pop_front();
        bool valid = false;
        for (int r : results) valid = valid || r == answer;
        if (!valid) {
            if (mode_ == Mode::Test)
                throw UnexpectedQuestion("queued answer " + std::to_string(answer) +
                                         " is not a button of the question: " + request.text);
            answer = request.defaultResult();
        }
    } else if (mode_ == Mode::Test) {
        throw UnexpectedQuestion("unexpected question: " + request.text);
    } else {
        answer = request.defaultResult();
    }
    if (mode_ == Mode::Batch) writeMessage(stderr, request, answer);
    return answer;
}

void ScriptedInteraction::beginWait(const std::string& title, const std::string& text, int maximum) {
    (void)maximum;
    waitOpen_ = true;
    polls_ = 0;
    if (!text.empty()) statusLog_.push_back(text);
    waitTitles_.push_back(title);
}

void ScriptedInteraction::setWaitProgress(int value, const std::string& text) {
    progress_.push_back(value);
    if (!text.empty()) statusLog_.push_back(text);
}

bool ScriptedInteraction::waitCancelled() {
    // With cancelling off the polls are not counted. With cancelAfter_ = 2 the first two calls
    // return false and the third, with polls_ at 3, returns true.
    if (cancelAfter_ < 0) return false;
    ++polls_;
    return polls_ > cancelAfter_;
}

namespace {
// Atomic, so one thread can note the cancel while another polls for it. It stays set until
// clearWaitCancelNote; beginWait does not reset it.
std::atomic<bool> gWaitCancelNoted{false};
}  // namespace

void noteWaitCancel() { gWaitCancelNoted = true; }
bool waitCancelNoted() { return gWaitCancelNoted; }
void clearWaitCancelNote() { gWaitCancelNoted = false; }

}  // namespace plat
