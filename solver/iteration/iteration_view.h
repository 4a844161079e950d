#pragma once
// What the iteration window shows and asks while an iteration step runs. The
// step's StepContext is the window; a context that is no IterationView (a run
// without windows) gets the batch view: no display, no pause, and the default
// answers, with the end of a run that did not converge told on the message
// channel (standard error in a batch run).
#include <string>

namespace iteration {

enum class EndLayout {
    Iteration,        // cycles shown in the grid, with or without "convergence reached"
    ComputationTime,  // one pass: the time taken
};

class IterationView {
public:
    virtual ~IterationView() = default;

    // A user can answer (pause, continue, stop): the holds wait for the exit
    // state to change. False: the holds are never entered.
    virtual bool interactive() const { return false; }
    // Lets the window's buttons act; with wait, blocks until something happened.
    virtual void processEvents(bool wait) { (void)wait; }

    // The information text of the wait layout.
    virtual void waitLayout(const std::string& text) { (void)text; }
    // The running layout after the first cycle; byAccuracy: the end criterion
    // text of the accuracy, else of the cycle count. redCircle: the layout of
    // the nonlinear analyses (the circle first, the pictures at the next tick).
    virtual void runningLayout(bool byAccuracy, const std::string& endCriterion, bool redCircle) {
        (void)byAccuracy; (void)endCriterion; (void)redCircle;
    }
    // One grid row, the elapsed time text, and with a cycle limit the progress.
    virtual void showCycle(int cycle, double delta, const std::string& elapsed, int limit) {
        (void)cycle; (void)delta; (void)elapsed; (void)limit;
    }
    virtual void setFlashing(const std::string& text) { (void)text; }
    // The pause button's caption: Continue while held, Pause otherwise.
    virtual void setPaused(bool paused) { (void)paused; }
    // The modal no-convergence dialog (text and its explanation); returns when closed.
    virtual void showNoConvergence(const std::string& text, const std::string& explanation) {
        (void)text; (void)explanation;
    }
    virtual void endLayout(EndLayout kind, bool converged, const std::string& elapsed) {
        (void)kind; (void)converged; (void)elapsed;
    }
};

}  // namespace iteration
