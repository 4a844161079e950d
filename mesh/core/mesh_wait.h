// The wait window of a mesh operation, shown through the interaction
// interface: message line, progress bar and cancel button. The job runs in
// RunWaitMessage; CancelPressed lets the window process its events and tells
// whether the user cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vmesh {

class MeshWaitWindow {
public:
    std::function<void()> RunWaitMessage;
    // The window's title; under every message line it reads kPleaseWait.
    std::string Caption;
    static constexpr const char* kPleaseWait = "من فضلك انتظر!";

    // Exit state 0, the window shown, the job run, the window closed.
    void StartWaitMessage();
    // Closes the window (once); default pointer; exit state 4.
    void EndWaitMessage();
    // True (and the window closed) once the user cancelled or the job ended;
    // otherwise advances the bar by one step when asked.
    bool CancelPressed(bool BlnUpdateProgress);
    // The poll of the long loops (smoothing, directing): CancelPressed, then
    // the window's events; a cancel or an ended window resets the exit state
    // and marks the job cancelled.
    bool StopRequested(bool BlnUpdateProgress);
    // The message line; on a closed window the exit state becomes 3.
    void message(const std::string& text);
    // -1 hides the bar, a value above 0 is its maximum; the value restarts at 0.
    void SetProgressBar(int32_t value);

    bool isOpen() const { return open_; }
    // True once the user's cancel ended the job.
    bool cancelled() const { return cancelled_; }
    void markCancelled() { cancelled_ = true; }
    int32_t progressValue() const { return value_; }
    int32_t progressMaximum() const { return maximum_; }
    const std::string& text() const { return text_; }

    // Never shown, never cancelled: for the headless routines run outside an operation.
    static MeshWaitWindow& idle();

private:
    void report();

    bool open_ = false;
    bool idle_ = false;
    bool cancelled_ = false;
    int32_t value_ = 0;
    int32_t maximum_ = 0;
    int lastPercent_ = -1;
    std::string text_;
};

}  // namespace vmesh
