#pragma once
// Raised inside a computation when the step is to end at once (a cancel
// request, or an input file that could not be opened); the executor catches it
// and returns with the exit state the file routine or the cancel has set.
namespace soilanalysis {

struct StepStopped {};

}  // namespace soilanalysis
