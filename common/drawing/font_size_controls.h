#pragma once
// The size controls of Qt's font dialog, for font choices whose size is set elsewhere.
class QFontDialog;

// Hides the size box (the edit holding a number), its label and the list of
// sizes (the list of numbers), found by their contents in any language.
void HideFontSizeControls(QFontDialog& dlg);
