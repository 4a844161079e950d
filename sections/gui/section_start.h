#pragma once
// The section program on the start road, as its main runs it: the window
// start-up with the analysis services, the hooks of the section program and
// its range library, the settings readers and the main window.
#include <memory>

#include "program_common/shell/program_start.h"

class QApplication;

namespace sections {

class MDISection;

// The section program's hooks in the registry (the settings dialogs' probe).
void declareSectionHooks();

// The settings the launcher may flag as changed; each keeps the values read
// before when its file cannot be read (a damaged file is reported).
void readSectionUnits();
void readSectionNumberFormats(MDISection& window);
// The office name of the title block; at start-up (always false) only when
// one is set up, so that no question comes.
void readSectionFirma(MDISection& window, bool always);

// The section program as the start road takes it: the analysis services,
// the splash "- قطاعات", the main window with its settings, the server or
// the command line's project.
progshell::ProgramDescription<MDISection> sectionProgram();

// The road up to the main window, not yet shown; startMode 1: the
// launcher's server.
std::unique_ptr<MDISection> startSectionProgram(QApplication& app, int startMode);

}  // namespace sections
