#pragma once
// ClsSectionExe over the automation transport: VORNAGroup (get, let),
// MDIHide, SetProgFocus, MDIShow(StrPrjFileName), RestToolBar and
// MDIDrawSection with its 21 arguments.
#include <memory>
#include <string>

namespace plat::automation {
class AutoObject;
}

namespace sections {

class MDISection;

std::shared_ptr<plat::automation::AutoObject> makeClsSectionExe(MDISection& window);
bool serveSectionAutomation(MDISection& window, const std::string& socketName);

}  // namespace sections
