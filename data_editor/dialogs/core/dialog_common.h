#pragma once
// What the data editor's file dialogs share: the file protocol (project file,
// Save / Save as / Load targets, the menu check marks), the undo hook, the
// units and number formats of the boxes, and the report of file errors.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"

namespace dedialogs {

// Called before a dialog writes project data: the kinds it is about to change
// (file extensions such as "BAU", or "openings", "boundary", "loadpolygons").
// False refuses the write. Unset: no journal.
using RecordUndoHook = std::function<bool(const std::vector<std::string>& dataKinds)>;
RecordUndoHook& recordUndoHook();
bool recordUndo(const std::vector<std::string>& dataKinds);
// Declares the hooks of the data dialogs in the hook registry.
void declareDialogHooks();

// The file a dialog reads or writes: folder (with its separator) and name
// without extension.
struct FileTarget {
    std::string dir, name;
    std::string path(const std::string& ext) const { return dir + name + ext; }
};
FileTarget projectTarget();  // GLOBAL::DataDir + GLOBAL::Proda
// Splits a chosen path into folder and name without its last extension.
FileTarget targetOfPath(const std::string& path);

bool menuChecked(const std::string& item);
void checkMenu(const std::string& item);

// Units of the boxes: kind 0 force per area, 3 force per volume,
// 7 reinforcement area per length (cm2/m internally), 8 strength (MN/m2).
double unitFactor(int kind);
std::string unitText(int kind);
double lengthFactor();
std::string lengthSymbol();
double length2Factor();
std::string length2Symbol();
std::string temperatureSymbol();
double forceFactor();  // kN to the force unit of the loads
std::string forceSymbol();

const std::string& loadFormat();       // number format 1
const std::string& rftFormat();        // number format 8
const std::string& dimensionFormat();  // number format 9

// Value by a number format; an empty format gives the plain Single text (".3").
std::string formatValue(double value, const std::string& format);
std::string plainText(double value);
// The number the format shows for the value (the value when the text does not read back).
double roundToFormat(double value, const std::string& format);
// A box's number (ClsKalder::CSngPrivate: not numeric gives 0).
float boxValue(const KalderInputControl& box);
double boxDouble(const KalderInputControl& box);

// Checks a box as InputSingle (or another kind); true when accepted. The
// refused box's name goes to `failed`.
bool accept(KalderInputControl& box, double max, double min, const std::string& title, std::string& failed,
            InputTypeMode kind = InputTypeMode::InputSingle);

// Opening for reading: false (after the not-found message) when the file is missing.
bool fileThere(const std::string& path);
// Reports the exception being handled through the common error message.
void reportFileError();

// A text box stand-in with the window state the forms mirror. A box that
// shows a stored value (show) hands it back exactly while its text is left as
// shown; an edited box gives the number typed, converted from the unit shown
// and never rounded to the display format (kalder::ValueBox).
struct Box : KalderTextValue {
    using KalderTextValue::KalderTextValue;
    bool enabled = true;
    bool visible = true;
    // Shows `stored` (the file's unit) as `shownText` in a unit `factor` times the file's.
    void show(double stored, double factor, const std::string& shownText);
    // The value in the file's unit; a box that never showed a stored value
    // gives its number (not numeric: 0).
    double value() const;
    // The value for a box whose unit is now `factor` times the file's: the
    // stored one while untouched in the unit it was shown in.
    double valueIn(double factor) const;
    bool edited() const;
    // The value box of the stored value with the text now in the box.
    std::optional<kalder::ValueBox> road() const;
    // A window box of at most maxChars characters: an untouched longer text is
    // shown rounded to fit (kalder::ValueBox::fitTo).
    void fitTo(size_t maxChars);

private:
    std::optional<kalder::ValueBox> shown_;
};

// Checks a box that may show a stored value: a box left as shown is judged by
// its value, not by the rounded text it shows. True when accepted.
bool accept(Box& box, double max, double min, const std::string& title, std::string& failed,
            InputTypeMode kind = InputTypeMode::InputSingle);

}  // namespace dedialogs
