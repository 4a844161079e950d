#pragma once
// A cancel of the wait window taken by a computation that cannot end its step
// as cancelled itself: the step's caller tells a cancel from a failure by it.
namespace plat {

void noteWaitCancel();
bool waitCancelNoted();
void clearWaitCancelNote();

}  // namespace plat
