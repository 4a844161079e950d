/*
 * Supplies the data dialogs with file targets, unit factors and symbols, number formatting, box
 * checks and error reporting. Units and formats are read from the global settings at each call, so
 * a change there shows up in the next call without any refresh. A Box ties the parts together:
 * show() records the stored value with its factor and text, road() combines that record with the
 * current text, and edited(), value() and the Box form of accept() judge the result. The undo hook
 * is the other shared state, one instance for the whole program.
 */
#include "data_editor/dialogs/core/dialog_common.h"

#include <cmath>
#include <optional>

#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"

namespace dedialogs {

// Returns the hook by reference, so assigning to the result installs it for later recordUndo
// calls.
RecordUndoHook& recordUndoHook() {
    static RecordUndoHook hook;
    return hook;
}

// An unset hook counts as consent; only a hook that returns false stops the write.
bool recordUndo(const std::vector<std::string>& dataKinds) {
    const RecordUndoHook& hook = recordUndoHook();
    return !hook || hook(dataKinds);
}

void declareDialogHooks() {
    plat::hookRegistry().declareHook("dedialogs::recordUndoHook", "vornadata_dialogs", recordUndoHook());
}

FileTarget projectTarget() { return {GLOBAL::DataDir, GLOBAL::Proda}; }

// The dot is searched after the folder is cut off, so a dot in a folder name does no harm:
// "a.b/c.d.PP1" gives dir "a.b/" and name "c.d". Without a separator dir stays empty.
FileTarget targetOfPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    FileTarget t;
    t.dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    t.name = dot == std::string::npos ? file : file.substr(0, dot);
    return t;
}

bool menuChecked(const std::string& item) { return GLOBAL::CheckedMenus.count(item) > 0; }
void checkMenu(const std::string& item) { GLOBAL::CheckMenu(item); }

// Multiplies an internal value into the display unit. With L1 = 1 and L2 = 10, kind 7 gives 10 *
// 10 / 1 = 100, so a stored 5 is shown as 500.
double unitFactor(int kind) {
    const UnitSettings& u = unitSettings();
    const double L1 = u.Unit_Length1Factor, L2 = u.Unit_Length2Factor;
    switch (kind) {
    case 0: return u.Unit_Force1Factor / (L1 * L1);
    case 3: return u.Unit_Force1Factor / (L1 * L1 * L1);
    case 7: return L2 * L2 / L1;
    case 8: return u.Unit_Force2Factor / (L1 * L1);
    default: return 1;
    }
}

namespace {
// Drops the symbol's own brackets so that a compound unit gets a single pair: "[kN]" and "[m]"
// become "[kN/m2]".
std::string inner(const std::string& s) { return s.size() >= 2 && s.front() == '[' ? s.substr(1, s.size() - 2) : s; }
}  // namespace

std::string unitText(int kind) {
    const UnitSettings& u = unitSettings();
    const std::string L1 = inner(u.Unit_Length1Symb), L2 = inner(u.Unit_Length2Symb);
    switch (kind) {
    case 0: return "[" + inner(u.Unit_Force1Symb) + "/" + L1 + "2]";
    case 3: return "[" + inner(u.Unit_Force1Symb) + "/" + L1 + "3]";
    case 7: return "[" + L2 + "2/" + L1 + "]";
    case 8: return "[" + inner(u.Unit_Force2Symb) + "/" + L1 + "2]";
    default: return "[]";
    }
}

double lengthFactor() { return unitSettings().Unit_Length1Factor; }
std::string lengthSymbol() { return unitSettings().Unit_Length1Symb; }
double length2Factor() { return unitSettings().Unit_Length2Factor; }
std::string length2Symbol() { return unitSettings().Unit_Length2Symb; }
std::string temperatureSymbol() { return unitSettings().Unit_TemperatureSymb; }
double forceFactor() { return unitSettings().Unit_Force1Factor; }
std::string forceSymbol() { return unitSettings().Unit_Force1Symb; }

const std::string& loadFormat() { return numberFormats().format[0]; }
const std::string& rftFormat() { return numberFormats().format[7]; }
const std::string& dimensionFormat() { return numberFormats().format[8]; }

std::string formatValue(double value, const std::string& format) { return BasUnits::FormatValue(value, format); }
std::string plainText(double value) { return BasUnits::FormatValue(value, ""); }

// Rounds by way of the text, so the result agrees with what the user sees: 2.346 in a two-decimal
// format gives 2.35.
double roundToFormat(double value, const std::string& format) {
    const std::optional<double> v = plat::vbParseNumber(formatValue(value, format));
    return v ? *v : value;
}

float boxValue(const KalderInputControl& box) { return ClsKalder::CSngPrivate(KalderVariant(box.text())); }

double boxDouble(const KalderInputControl& box) {
    const std::optional<double> v = plat::vbParseNumber(box.text());
    return v ? *v : 0.0;
}

bool accept(KalderInputControl& box, double max, double min, const std::string& title, std::string& failed,
            InputTypeMode kind) {
    // InputType returns true for a refusal. An accepted box leaves `failed` as it was.
    if (!ClsKalder::InputType(box, kind, max, min, title)) return true;
    failed = box.name();
    return false;
}

void Box::show(double stored, double factor, const std::string& shownText) {
    shown_ = kalder::showIn(*this, stored, factor, shownText);
}

std::optional<kalder::ValueBox> Box::road() const {
    if (!shown_) return std::nullopt;
    return shown_->with(text());
}

// The record and the text are replaced together; changing the text alone would make the shortened
// number look like an edit.
void Box::fitTo(size_t maxChars) {
    std::optional<kalder::ValueBox> b = road();
    if (!b || b->edited()) return;
    b->fitTo(maxChars);
    shown_ = b;
    setText(b->text);
}

// The test of shown_ must come first, since road() is empty without it.
bool Box::edited() const { return !shown_ || road()->edited(); }

double Box::value() const { return valueIn(shown_ ? shown_->factor : 1); }

double Box::valueIn(double factor) const {
    // a box that never showed a stored value reads as typed
    const kalder::ValueBox b = (shown_ ? *shown_ : kalder::ValueBox::of(0, factor, "")).with(text());
    // In the unit it was shown in, an untouched box returns its stored value. In another unit the
    // shown number is converted: 250 read with factor 10 gives 25.
    if (b.factor == factor) return b.value();
    return b.shownValue() / (factor == 0 ? 1 : factor);
}

bool accept(Box& box, double max, double min, const std::string& title, std::string& failed, InputTypeMode kind) {
    // The cast selects the base-class overload; without it this function would call itself
    // endlessly. Past this line the box has a shown value, so road() can be dereferenced.
    if (box.edited()) return accept(static_cast<KalderInputControl&>(box), max, min, title, failed, kind);
    if (!kalder::refusedInput(box, *box.road(), max, min, title, kind)) return true;
    failed = box.name();
    return false;
}

// OpenDataFile returns true on failure, hence the negation.
bool fileThere(const std::string& path) { return !BasGlobal::OpenDataFile(path, FileOpenMode::InputMode); }

// Call it only from within a catch block: the bare throw re-raises the current exception, and
// without one the program terminates.
void reportFileError() {
    try {
        throw;
    } catch (const std::exception& e) {
        GLOBAL::ReportWithStatus([&e] { ClsKalder::KalderErrorHandling(e); });
    }
    BasGlobal::DefaultMousePointer();
}

}  // namespace dedialogs
