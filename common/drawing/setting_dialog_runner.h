#pragma once
// The Qt dialogs of the drawing settings, behind SettingClass's Show members.
struct SettingWorkingCopy;

// Shows the dialog of the copy's kind modally; true after OK.
bool runSettingDialog(SettingWorkingCopy& copy);
