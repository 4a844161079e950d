#pragma once
// Texts of Qt's own file dialog that Qt's Arabic translation leaves in Latin:
// file sizes (Qt formats them in the system's locale) and the kinds of
// entries ("Folder", "txt File"). A proxy over the dialog's file model gives
// them in the application's locale and in Arabic.
class QFileDialog;

namespace plat {

// Installs the proxy on a widget-based file dialog (once).
void useArabicFileTexts(QFileDialog& dialog);

}  // namespace plat
