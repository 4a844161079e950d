#pragma once
// ClsGraphicExe over the automation transport: VORNAGroup (get, let),
// MDIHide, SetProgFocus, MDIShow(StrPrjFileName), RestToolBar.
#include <memory>
#include <string>

namespace plat::automation {
class AutoObject;
}

namespace graphics {

class MDIGraphic;

// The class object the launcher creates.
std::shared_ptr<plat::automation::AutoObject> makeClsGraphicExe(MDIGraphic& window);

// Starts serving on the socket named after "--automation"; false when the
// socket cannot be opened.
bool serveGraphicAutomation(MDIGraphic& window, const std::string& socketName);

}  // namespace graphics
