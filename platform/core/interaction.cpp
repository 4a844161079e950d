#include "platform/core/interaction.h"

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
        default: return {vbOK};
    }
}

const char* resultName(int r) {
    switch (r) {
        case vbOK: return "OK";
        case vbCancel: return "Cancel";
        case vbAbort: return "Abort";
        case vbRetry: return "Retry";
        case vbIgnore: return "Ignore";
        case vbYes: return "Yes";
        case vbNo: return "No";
        default: return "?";
    }
}

ScriptedInteraction& defaultInteraction() {
    static ScriptedInteraction batch(ScriptedInteraction::Mode::Batch);
    return batch;
}

std::atomic<Interaction*> gInteraction{nullptr};

}  // namespace

std::vector<int> messageButtonResults(int style) { return buttonResults(style & 7); }

int MessageRequest::defaultResult() const {
    const std::vector<int> results = buttonResults(buttons());
    const size_t i = static_cast<size_t>(defaultButtonIndex());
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
    messages_.push_back(request);
    const std::vector<int> results = buttonResults(request.buttons());
    int answer = 0;
    if (results.size() == 1) {
        // A plain message takes no queued answer.
        answer = vbOK;
    } else if (!answers_.empty()) {
        answer = answers_.front();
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
    if (mode_ == Mode::Batch) {
        std::fprintf(stderr, "%s%s%s", request.title.c_str(), request.title.empty() ? "" : ": ",
                     request.text.c_str());
        if (results.size() > 1) std::fprintf(stderr, " [%s]", resultName(answer));
        std::fputc('\n', stderr);
    }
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
    if (cancelAfter_ < 0) return false;
    ++polls_;
    return polls_ > cancelAfter_;
}

}  // namespace plat
