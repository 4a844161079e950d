#pragma once
// Connects the graphics program's commands to the dialogs of the page layout
// and of the 3D view, pointing them at the window's view and project.
namespace graphics {

class MDIGraphic;

void InstallGraphicDialogs(MDIGraphic& window);

}  // namespace graphics
