#pragma once
// Drawing settings of each program: line formats, fill colours, maximum
// ordinates, fonts and display switches of the drawing items.
//
// The values belong to the caller: 1-based arrays (element 0 unused), one
// element per drawing item, n = the upper bound of the first array. Read...
// fills all n items from the program's settings file or with the defaults;
// Show... opens the kind's dialog: OK applies the edited values (chooseControl
// True), Save writes the file and keeps the dialog open, Cancel applies nothing.
// The files are small text files in the per-user settings folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/core/kalder_enums.h"

class QDialog;

enum class SettingKind { Line, Paint, Ordinate, Font, Display };

// The values one dialog edits (all arrays 1..n) and what it needs to know.
struct SettingWorkingCopy {
    SettingKind kind = SettingKind::Line;
    VORNAPrograms program = VORNAPrograms::VORNAData;
    int32_t n = 0;
    std::vector<std::string> names;  // item names; "" where the program names none
    // lines: palette colour, style, width in mm; fill colours; font colours
    std::vector<int32_t> color;
    std::vector<int16_t> style;
    std::vector<float> width;
    std::vector<float> value;  // maximum ordinates; font sizes
    std::vector<bool> flag;    // display switches
    std::vector<std::string> face;
    std::vector<int32_t> escapement, weight;
    std::vector<bool> italic, underline, strikeOut;
    bool fontNameFlag = false;  // the font dialog's default-font button
};

class SettingClass {
public:
    void ShowLineSetting(std::vector<int32_t>& color_Value, std::vector<int32_t>& Style_Line,
                         std::vector<float>& Thickness_Line);
    void ReadLineSetting(std::vector<int32_t>& color_Value, std::vector<int32_t>& Style_Line,
                         std::vector<float>& Thickness_Line);
    void ShowPaintSetting(std::vector<int32_t>& color_Value);
    void ReadPaintSetting(std::vector<int32_t>& color_Value);
    void ShowOrdinateSetting(std::vector<float>& SngOrdinateVal);
    void ReadOrdinateSetting(std::vector<float>& SngOrdinateVal);
    void ShowFontSetting(std::vector<std::string>& StrFontFaceName, std::vector<float>& SngFontSize,
                         std::vector<int32_t>& LngFontEscapement, std::vector<int32_t>& LngFontWeight,
                         std::vector<bool>& BlnFontItalicOut, std::vector<bool>& BlnFontUnderlineOut,
                         std::vector<bool>& BlnFontStrikeOut, std::vector<int32_t>& LngFont_Color,
                         bool FontNameFlagInput = false);
    void ReadFontSetting(std::vector<std::string>& StrFontFaceName, std::vector<float>& SngFontSize,
                         std::vector<int32_t>& LngFontEscapement, std::vector<int32_t>& LngFontWeight,
                         std::vector<bool>& BlnFontItalicOut, std::vector<bool>& BlnFontUnderlineOut,
                         std::vector<bool>& BlnFontStrikeOut, std::vector<int32_t>& LngFont_Color);
    void ShowDisplayVal(std::vector<bool>& BlnDisplayVal);
    void ReadDisplayVal(std::vector<bool>& BlnDisplayVal);

    // ---- the procedures behind the operations ----
    // File name of a kind for a program; empty when the program has none.
    static std::string SettingFileName(SettingKind kind, VORNAPrograms program);
    // Item names 1..n (index 0 empty); "" beyond the program's table.
    static std::vector<std::string> ItemNames(SettingKind kind, VORNAPrograms program, int32_t n);
    // Highest index the program's name table names (a dialog needs n at least this).
    static int32_t NamedItemCount(SettingKind kind, VORNAPrograms program);
    static void SetDefaultLineSettings(std::vector<int32_t>& color_Value, std::vector<int32_t>& Style_Line,
                                       std::vector<float>& Thickness_Line);
    static void SetDefaultPaintColors(std::vector<int32_t>& color_Value, VORNAPrograms program);
    static void SetDefaultOrdinates(std::vector<float>& SngOrdinateVal, VORNAPrograms program);
    static void SetDefaultDisplayValues(std::vector<bool>& BlnDisplayVal);
    static void SetDefaultFonts(std::vector<std::string>& StrFontFaceName, std::vector<float>& SngFontSize,
                                std::vector<int32_t>& LngFontEscapement, std::vector<int32_t>& LngFontWeight,
                                std::vector<bool>& BlnFontItalicOut, std::vector<bool>& BlnFontUnderlineOut,
                                std::vector<bool>& BlnFontStrikeOut, std::vector<int32_t>& LngFont_Color,
                                VORNAPrograms program);
    // Writes the working copy to the program's file of its kind (Save). On
    // failure the error is reported, the former file stays and false is returned.
    static bool SaveWorkingCopy(const SettingWorkingCopy& copy);

    // The 16 colours of the line settings as colour values (0x00BBGGRR).
    static int32_t PaletteColor(int32_t index);

    // The dialog of a working copy: true after OK (the copy then holds the
    // edited values). The Qt dialogs are installed by default; tests may drive
    // them through DialogShownHook, called with the dialog before it runs.
    static inline std::function<bool(SettingWorkingCopy&)> DialogRunner;
    static inline std::function<void(QDialog*)> DialogShownHook;
};
