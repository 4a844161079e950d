/*
 * Models behind the dialogs that edit the soil data, the soil element sizes and the limit depth
 * settings. Opening a dialog fills its boxes from defaults or the project file; saving checks the
 * boxes, builds a new data set, records undo for the project's own file, writes, and only then
 * takes the new data over. The base class supplies the target file and the save and load sequence,
 * and the dialogs supply read() and write(). Values are held in the file's units and shown through
 * a factor. A project file that exists but could not be read is flagged, so that a save does not
 * silently replace it.
 */
#include "data_editor/dialogs/core/soil_dialogs.h"

#include <algorithm>
#include <cmath>

#include "data_editor/core/global_data.h"
#include "data_editor/core/mesh_files.h"
#include "platform/core/codepage.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "files/codecs/value_ranges.h"

namespace dedialogs {

namespace {
const std::string kGwTitle = "عمق المياة الجوفية اسفل سطح الأرض";
const int kInfo = plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

void beep() {}

// A length box: the value in the display unit with the dimensions format.
std::string lengthText(double metres) { return formatValue(metres * lengthFactor(), dimensionFormat()); }
// The box gets the stored metres together with the factor and the formatted text, so the rounding
// of the display need not reach the file.
void showLength(Box& box, double metres) { box.show(metres, lengthFactor(), lengthText(metres)); }
// A value shown as its plain text in a unit `factor` times the file's.
void showPlain(Box& box, double stored, double factor = 1) { box.show(stored, factor, plainText(stored * factor)); }
// The value of a cell text that showed `held` (when it did), else its number / factor.
double cellValue(const std::optional<kalder::ValueBox>& held, const std::string& text, double factor) {
    // The held value counts only while the unit is the one it was shown in. Otherwise the text is
    // parsed and divided: "250" with a factor of 100 gives 2.5.
    if (held && held->factor == factor) return held->with(text).value();
    return ClsKalder::CSngPrivate(KalderVariant(text)) / factor;
}

// The box's value as it will be stored against the range the soil file's
// reader accepts; refused, the range is told in the unit shown.
bool inRange(Box& box, const kalfiles::ValueRange& range, const std::string& title, double factor,
             const std::string& unit, std::string& failed) {
    // Compared as float because the dialogs store these values as float; a double could pass the
    // limit and then round to something else.
    if (range.holds(static_cast<float>(box.value()))) return true;
    plat::msgBox("'" + box.text() + "' " + title + ": القيمة يجب أن تكون " + range.text(factor, unit), kInfo, title);
    box.setFocus();
    box.select(0, static_cast<int>(box.text().size()));
    failed = box.name();
    return false;
}
bool groundwaterInRange(Box& box, std::string& failed) {
    return inRange(box, kalfiles::ranges::kGroundwaterDepth, kGwTitle, lengthFactor(), lengthSymbol(), failed);
}

// Reads a ".BAU" into `soil`; false (after its message) when missing or damaged.
bool readSoil(const std::string& path, kalfiles::BoringData& soil) {
    if (!fileThere(path)) return false;
    try {
        // The assignment happens only after the whole file was read, so a failed read leaves the
        // caller's data as they were.
        soil = kalfiles::readBoringFile(path).Data;
        return true;
    } catch (...) {
        reportFileError();
        return false;
    }
}

// Turns a failed write into a message and false, which lets the dialogs keep their old data
// instead of taking over what was not written.
bool writeSoil(const std::string& path, const kalfiles::BoringData& soil) {
    try {
        kalfiles::writeBoringFile(path, soil);
        return true;
    } catch (...) {
        reportFileError();
        return false;
    }
}

// Fits the per-boring values to the boring count (new entries 0).
void fitBorings(kalfiles::BoringData& s) {
    // Resizing also drops surplus entries. fillRows() indexes both arrays by boring number and
    // relies on equal lengths.
    s.BoringKs.resize(s.Borings.size(), 0.0f);
    s.BoringQult.resize(s.Borings.size(), 0.0f);
}
}  // namespace

// What the dialogs start from when no soil file is in use or it cannot be read: one boring with a
// single layer. The layer repeats the general soil values, and the per-boring arrays have one
// entry to match.
kalfiles::BoringData defaultSoilData() {
    kalfiles::BoringData d;
    d.GroundwaterDepth = 1.0f;
    d.SoilPoisson = 0.3f;
    d.SettlementReduction = 1.0f;
    d.SoilModulus = 10000.0f;
    kalfiles::Boring b;
    b.BoringName = "BPN1";
    kalfiles::BoringLayer l;
    l.LayerDepth = 10;
    l.LayerModulus1 = 10000;
    l.LayerModulus2 = 10000;
    l.LayerUnitWeight = 18;
    l.LayerSoilText = "G/ge";
    l.LayerFriction = 30;
    l.LayerCohesion = 0;
    l.LayerPoisson = 0.3f;
    l.LayerDefinition = 4;
    b.Layers.push_back(l);
    d.Borings.push_back(b);
    d.BoringKs = {0};
    d.BoringQult = {0};
    d.SoilFriction = 30;
    d.SoilCohesion = 0;
    d.SoilUnitWeight = 18;
    d.SoilDefinition = 4;
    d.LimitDistance = 100;
    d.BearingFactorsCode = 1;
    d.CiiOption = 2;
    d.CijOption = 2;
    return d;
}

SoilFlags& soilFlags() {
    // Created at the first call and shared by reference, so a change made by one caller is seen by
    // the others.
    static SoilFlags flags;
    return flags;
}

// ---------------------------------------------------------------------------

bool FileDialogModel::journal(const std::vector<std::string>& kinds) const {
    const FileTarget own = projectTarget();
    // Only a write to the project's own file is recorded for undo; for another target the result
    // is true without recording. False makes the callers give up before the file is touched.
    return !(user.dir == own.dir && user.name == own.name) || recordUndo(kinds);
}

bool FileDialogModel::save() {
    // Save goes to the project even when the values were loaded from another file, so the target
    // is set back before write() uses it.
    user = projectTarget();
    // Cleared first, so that every refusal inside write() leaves it false.
    GLOBAL::SaveSucceeded = false;
    failedBox.clear();
    if (!write()) return false;
    // Must wait until write() is through, because write() consults the flag by way of
    // keepUnreadFile().
    unreadFile = false;
    GLOBAL::SaveSucceeded = true;
    saved();
    checkMenu(menuItem());
    closed = true;
    return true;
}

// True tells write() to leave the file alone. The callers then return whether the data were
// unchanged: an unedited dialog counts as saved and closes, an edited one stays open. The question
// arises only for the project's own file after a failed read.
bool FileDialogModel::keepUnreadFile(bool unchanged) const {
    const FileTarget own = projectTarget();
    if (!unreadFile || user.dir != own.dir || user.name != own.name) return false;
    return MeshFiles::KeepUnreadFile(user.path(extension()), !unchanged, "القيم المعروضة في هذه النافذة");
}

// On success the new target stays in force; on failure the former one returns. Unlike save(), it
// neither closes the dialog nor marks the menu.
bool FileDialogModel::saveAs(const std::string& path) {
    const FileTarget before = user;
    user = targetOfPath(path);
    failedBox.clear();
    if (write()) return true;
    user = before;
    return false;
}

bool FileDialogModel::load(const std::string& path) {
    // a refused file leaves the dialog's file as it was; a file read is the
    // user's data, which Save may write over a project file not read
    const FileTarget before = user;
    // read() takes its path from the target, so the target has to change before the call.
    user = targetOfPath(path);
    if (!read()) {
        user = before;
        return false;
    }
    unreadFile = false;
    return true;
}

// ---------------------------------------------------------------------------

HalfSpaceSoilDialog::HalfSpaceSoilDialog() {
    soil = defaultSoilData();
    esUnit = unitText(0);
    // The defaults remain if the menu item is unchecked or the read fails. Only a file that exists
    // is flagged as unread; a missing one has nothing to protect.
    if (menuChecked(kSoilMenu)) {
        kalfiles::BoringData read;
        if (readSoil(user.path(".BAU"), read)) soil = read;
        else unreadFile = plat::fileExists(user.path(".BAU"));
    }
    show();
}

bool HalfSpaceSoilDialog::read() {
    kalfiles::BoringData read;
    if (!readSoil(user.path(".BAU"), read)) return false;
    soil = read;
    show();
    return true;
}

// Fills the boxes and option lists from the soil data. Codes without an entry become -1, which
// write() takes as a sign to keep the stored code.
void HalfSpaceSoilDialog::show() {
    showPlain(txtAlfa, soil.SettlementReduction);
    showLength(txtLimitDistance, soil.LimitDistance);
    showLength(txtGw, soil.GroundwaterDepth);
    // For definition 6 this field holds a compression index, which has no unit, hence the factor
    // 1.
    showPlain(txtEs, soil.SoilModulus, soil.SoilDefinition == 6 ? 1 : unitFactor(0));
    showPlain(txtGam, soil.SoilUnitWeight, unitFactor(3));
    showPlain(txtFhi, soil.SoilFriction);
    showPlain(txtC, soil.SoilCohesion, unitFactor(0));
    showPlain(txtNue, soil.SoilPoisson);
    factorsOption = soil.BearingFactorsCode >= 1 && soil.BearingFactorsCode <= 5 ? soil.BearingFactorsCode - 1 : -1;
    // The entries are not in code order: codes 2, 3 and 1 are shown as entries 0, 1 and 2. write()
    // has the reverse mapping, and the two must change together.
    ciiOption = soil.CiiOption == 2 ? 0 : soil.CiiOption == 3 ? 1 : soil.CiiOption == 1 ? 2 : -1;
    cijOption = soil.CijOption == 2 ? 0 : soil.CijOption == 1 ? 1 : -1;
    definitionEntry = soil.SoilDefinition == 4 ? 1 : soil.SoilDefinition == 5 ? 0 : soil.SoilDefinition == 6 ? 2 : -1;
    // Called last with the entry just found, to set the labels and the visibility of txtNue; -1
    // leaves them and the definition untouched.
    selectDefinition(definitionEntry);
}

// Puts the chosen definition straight into the soil data and relabels the boxes to match. The
// numbers in the boxes stay as they are; only their meaning changes, which write() follows when it
// picks checks and factors.
void HalfSpaceSoilDialog::selectDefinition(int entry) {
    definitionEntry = entry;
    switch (entry) {
    case 0:
        soil.SoilDefinition = 5;
        lblEsCcE_Tex = "معامل الانضغاط";
        lblEsCcE = "Es";
        esUnit = unitText(0);
        // This definition needs no second parameter. write() skips the checks of a hidden box but
        // still stores its value.
        txtNue.visible = false;
        break;
    case 1:
        soil.SoilDefinition = 4;
        lblEsCcE_Tex = "معامل المرونة";
        lblEsCcE = "E";
        esUnit = unitText(0);
        lblNue_Tex = "نسبة بواسون للتربة Nue <= .5, 0 <= Nue";
        lblNue = "Nue";
        txtNue.visible = true;
        break;
    case 2:
        soil.SoilDefinition = 6;
        lblEsCcE_Tex = "دليل الانضغاط";
        lblEsCcE = "Cc";
        esUnit = "[ـ]";
        lblNue_Tex = "نسبة الفراغ الابتدائية";
        lblNue = "eo";
        // The same box now takes the initial void ratio, which is stored in the Poisson field.
        txtNue.visible = true;
        break;
    default: break;
    }
}

// Checks the boxes tab by tab, then edits a copy. The dialog's data are replaced only after the
// file is written, so a refusal or failure leaves them as the basis for the next comparison.
bool HalfSpaceSoilDialog::write() {
    // Brings up the tab of the boxes about to be checked, so a refused box can be seen; the second
    // tab follows further down.
    currentTab = 0;
    const bool cc = soil.SoilDefinition == 6;
    // The upper limit comes before the lower one. The tiny lower limit refuses a factor of 0 while
    // admitting the rest up to 1.
    if (!accept(txtAlfa, 1, 1e-10, "معامل خفض الهبوط", failedBox)) return false;
    // The range test reads the box's value, so it runs only once accept() has passed the text.
    if (!accept(txtGw, 1e38, 0, kGwTitle, failedBox) || !groundwaterInRange(txtGw, failedBox)) return false;
    const std::string esTitle = "خواص مرونة التربة " + lblEsCcE;
    if (!accept(txtEs, 1e38, -1e38, esTitle, failedBox)) return false;
    // The limits above admit both signs, so zero has to be caught separately. A compression index
    // of 0 is let through.
    if (!cc && txtEs.value() == 0) {
        plat::msgBox("'" + esTitle + " = 0 ' غير صالح", kInfo, ClsKalder::TextInf);
        txtEs.setFocus();
        txtEs.select(0, static_cast<int>(txtEs.text().size()));
        failedBox = txtEs.name();
        return false;
    }
    if (!accept(txtGam, 1e38, 0, "وحدة الحجوم للتربة", failedBox) ||
        !inRange(txtGam, kalfiles::ranges::kUnitWeight, "وحدة الحجوم للتربة", unitFactor(3), unitText(3), failedBox))
        return false;
    if (!accept(txtFhi, 1e38, 0, "زاوية الاحتكاك الداخلي", failedBox)) return false;
    if (!accept(txtC, 1e38, 0, "تماسك التربة", failedBox)) return false;
    // A void ratio may exceed 1, so it has no practical upper limit, whereas a Poisson ratio stops
    // at 0.5 and must also satisfy the file's range.
    if (cc) {
        if (!accept(txtNue, 1e38, 0, "نسبة الفراغ الابتدائية", failedBox)) return false;
    } else if (txtNue.visible) {
        if (!accept(txtNue, 0.5, 0, "نسبة بواسون للتربة", failedBox) ||
            !inRange(txtNue, kalfiles::ranges::kPoisson, "نسبة بواسون للتربة", 1, {}, failedBox))
            return false;
    }
    currentTab = 1;
    if (!accept(txtLimitDistance, 1e38, 0, "المسافة الفعالة بين العقدة i و j لحساب معامل المرونة (c(i,j", failedBox))
        return false;
    // the options count as edits like the boxes: into the new data, not the shown
    kalfiles::BoringData s = soil;
    // Entry 0 is code 1. With nothing selected the code copied from the file survives.
    if (factorsOption >= 0) s.BearingFactorsCode = static_cast<int16_t>(factorsOption + 1);
    // Reverses the mapping in show(): entries 0, 1 and 2 become codes 2, 3 and 1.
    if (ciiOption >= 0) s.CiiOption = static_cast<int16_t>(ciiOption == 0 ? 2 : ciiOption == 1 ? 3 : 1);
    if (cijOption >= 0) s.CijOption = static_cast<int16_t>(cijOption == 0 ? 2 : 1);
    s.SettlementReduction = static_cast<float>(txtAlfa.value());
    s.LimitDistance = static_cast<float>(txtLimitDistance.value());
    s.GroundwaterDepth = static_cast<float>(txtGw.value());
    // the modulus box reads in the unit of the definition chosen now
    s.SoilModulus = static_cast<float>(txtEs.valueIn(cc ? 1 : unitFactor(0)));
    s.SoilUnitWeight = static_cast<float>(txtGam.value());
    s.SoilFriction = static_cast<float>(txtFhi.value());
    s.SoilCohesion = static_cast<float>(txtC.value());
    // Poisson ratio or void ratio, depending on the definition.
    s.SoilPoisson = static_cast<float>(txtNue.value());
    fitBorings(s);
    if (keepUnreadFile(s == soil)) return s == soil;
    // The undo step comes before the write, since afterwards the former file content would be
    // gone.
    if (!journal({"BAU"}) || !writeSoil(user.path(".BAU"), s)) return false;
    soil = s;
    return true;
}

// ---------------------------------------------------------------------------

GroundwaterSoilDialog::GroundwaterSoilDialog() {
    soil = defaultSoilData();
    showLength(txtGw, soil.GroundwaterDepth);
    // The default depth is already on show, so a failed read needs only the flag; a successful one
    // has replaced the text itself.
    if (menuChecked(kSoilMenu) && !read()) unreadFile = plat::fileExists(user.path(".BAU"));
}

bool GroundwaterSoilDialog::read() {
    kalfiles::BoringData r;
    if (!readSoil(user.path(".BAU"), r)) return false;
    soil = r;
    showLength(txtGw, soil.GroundwaterDepth);
    return true;
}

// Changes the groundwater depth alone. The other soil values go back as they were read, so this
// dialog can share the file with the fuller ones.
bool GroundwaterSoilDialog::write() {
    if (!accept(txtGw, 1e38, 0, kGwTitle, failedBox) || !groundwaterInRange(txtGw, failedBox)) return false;
    kalfiles::BoringData s = soil;
    s.GroundwaterDepth = static_cast<float>(txtGw.value());
    fitBorings(s);
    if (keepUnreadFile(s == soil)) return s == soil;
    if (!journal({"BAU"}) || !writeSoil(user.path(".BAU"), s)) return false;
    soil = s;
    return true;
}

// Steps by 1 in the unit on display, not by one metre.
void GroundwaterSoilDialog::up() { txtGw.setText(plainText(boxValue(txtGw) + 1.0f)); }

bool GroundwaterSoilDialog::down() {
    const float x = boxValue(txtGw) - 1.0f;
    // The depth cannot go below 0: from 0.5 the step would give -0.5, so the text stays and the
    // result is false.
    if (x < 0) return beep(), false;
    txtGw.setText(plainText(x));
    return true;
}

// ---------------------------------------------------------------------------

std::string& BoringRow::cell(int column) {
    switch (column) {
    case 1: return name;
    case 2: return x;
    case 3: return y;
    case 4: return ks;
    default: return qult;
    }
}

std::vector<std::string> WinklerSoilDialog::columnTitles() {
    // The unit symbols are looked up at the call, so titles fetched before a change of units are
    // out of date.
    return {"جسة\nرقم\nن", "عنوان\nالجسة", "الإحداثي-س\nللجسة\n" + lengthSymbol(), "الإحداثي-ص\nللجسة\n" + lengthSymbol(),
            "معامل رد فعل التربة\n ks\n" + unitText(3), "قدرة تحمل التربة القصوى qul\n" + unitText(0)};
}

WinklerSoilDialog::WinklerSoilDialog() {
    soil = defaultSoilData();
    showLength(txtGw, 1.0);
    if (menuChecked(kSoilMenu)) {
        // A successful read() fills the rows itself; after a failure the default boring is shown
        // instead.
        if (!read()) {
            unreadFile = plat::fileExists(user.path(".BAU"));
            fillRows();
        }
    } else {
        fillRows();
    }
}

// Rebuilds the grid from the soil data. Each numeric cell keeps the stored value beside its text,
// so a coordinate of 1.23456 shown as 1.23 is written back as 1.23456 if the cell is not edited.
void WinklerSoilDialog::fillRows() {
    rows.clear();
    fitBorings(soil);
    for (size_t i = 0; i < soil.Borings.size(); ++i) {
        const kalfiles::Boring& b = soil.Borings[i];
        // The order must match columns 2 to 5, because write() finds the held value by column
        // number.
        const kalder::ValueBox held[4] = {
            kalder::ValueBox::of(b.BoringX, lengthFactor(), lengthText(b.BoringX)),
            kalder::ValueBox::of(b.BoringY, lengthFactor(), lengthText(b.BoringY)),
            kalder::ValueBox::of(soil.BoringKs[i], unitFactor(3), plainText(soil.BoringKs[i] * unitFactor(3))),
            kalder::ValueBox::of(soil.BoringQult[i], unitFactor(0), plainText(soil.BoringQult[i] * unitFactor(0)))};
        BoringRow row{b.BoringName, held[0].shown, held[1].shown, held[2].shown, held[3].shown};
        for (int c = 0; c < 4; ++c) row.held[c] = held[c];
        rows.push_back(row);
    }
    // The table keeps at least one row: the row commands clamp currentRow between 1 and the row
    // count, which needs a count of 1 or more.
    if (rows.empty()) rows.push_back({"", lengthText(0), lengthText(0), "0", "0"});
    currentRow = 1;
}

// Copies names and coordinates into the global boring table. Its arrays count from 1, so a dummy
// entry fills index 0 and boring i stands at index i, up to NB.
static void syncSharedBorings(const kalfiles::BoringData& s) {
    GLOBAL::BoringZonesType& z = GLOBAL::BoringZones;
    z.NB = static_cast<int32_t>(s.Borings.size());
    z.BoringX.assign(1, 0.0f);
    z.BoringY.assign(1, 0.0f);
    z.BoringName.assign(1, std::string());
    for (const kalfiles::Boring& b : s.Borings) {
        z.BoringX.push_back(b.BoringX);
        z.BoringY.push_back(b.BoringY);
        z.BoringName.push_back(b.BoringName);
    }
}

bool WinklerSoilDialog::read() {
    kalfiles::BoringData r;
    if (!readSoil(user.path(".BAU"), r)) return false;
    soil = r;
    syncSharedBorings(soil);
    showLength(txtGw, soil.GroundwaterDepth);
    fillRows();
    return true;
}

// Puts an empty row in front of the current one and makes it current. With row 3 current, the new
// row becomes row 3 and the old one row 4. The new row holds no stored values, so its text is
// parsed on saving.
void WinklerSoilDialog::insertRow() {
    const size_t at = static_cast<size_t>(std::clamp(currentRow, 1, static_cast<int>(rows.size())) - 1);
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), BoringRow{});
    currentRow = static_cast<int>(at) + 1;
}

// The copy goes directly below and becomes current: copying row 2 selects row 3. Held values are
// copied too, so unedited cells of the copy keep full precision.
void WinklerSoilDialog::copyRow() {
    const size_t at = static_cast<size_t>(std::clamp(currentRow, 1, static_cast<int>(rows.size())) - 1);
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at) + 1, rows[at]);
    currentRow = static_cast<int>(at) + 2;
}

bool WinklerSoilDialog::deleteRow() {
    if (!deleteEnabled()) return false;
    const int r = std::clamp(currentRow, 1, static_cast<int>(rows.size()));
    const int answer = plat::msgBox("هل تريد بالتأكيد حذف الصف رقم " + std::to_string(r) + " ؟",
                                    plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight |
                                        plat::vbMsgBoxRtlReading,
                                    "حذف صف");
    if (answer != plat::vbYes) return false;
    rows.erase(rows.begin() + (r - 1));
    // Moves to the row above, or stays at 1 when the first row was deleted.
    currentRow = std::max(1, r - 1);
    return true;
}

// Resets the grid and the depth box only. The soil data stay until write(), which therefore still
// gives the first row the layers of the former first boring.
void WinklerSoilDialog::newTable() {
    txtGw.setText("0");
    rows.assign(1, BoringRow{"BPN1", "0", "0", "0", "0"});
    currentRow = 1;
}

void WinklerSoilDialog::up() { txtGw.setText(plainText(boxValue(txtGw) + 1.0f)); }

bool WinklerSoilDialog::down() {
    const float x = boxValue(txtGw) - 1.0f;
    if (x < 0) return beep(), false;
    txtGw.setText(plainText(x));
    return true;
}

// Works in passes: the numbers first, then the names, and only then the new data, so nothing is
// built from a half-checked grid. A refused cell is reported by row and column, both counted from
// 1, and its row number also goes to currentRow when a number is refused.
bool WinklerSoilDialog::write() {
    failedRow = failedColumn = 0;
    if (!accept(txtGw, 1e38, 0, kGwTitle, failedBox) || !groundwaterInRange(txtGw, failedBox)) return false;
    const double gw = txtGw.value();
    size_t count = rows.size();
    // A single row with five empty cells stands for a table without borings.
    if (count == 1) {
        const BoringRow& r = rows[0];
        if (r.name.empty() && r.x.empty() && r.y.empty() && r.ks.empty() && r.qult.empty()) count = 0;
    }
    const char* titles[6] = {"", "", "الإحداثي-س للجسة", "الإحداثي-ص للجسة", "معامل رد فعل التربة", ""};
    for (size_t r = 0; r < count; ++r)
        for (int c = 2; c <= 5; ++c) {
            // Each cell is wrapped in a temporary box, so the grid gets the same checks as the
            // ordinary boxes.
            Box cell(rows[r].cell(c), "GrdInput");
            // a cell left as shown is judged by the value it holds
            const auto& held = rows[r].held[c - 2];
            if (held && held->shown == cell.text()) cell.show(held->stored, held->factor, held->shown);
            std::string failed;
            if (!accept(cell, 1e38, -1e38, titles[c], failed)) {
                failedRow = static_cast<int>(r) + 1;
                failedColumn = c;
                currentRow = failedRow;
                failedBox = "GrdInput";
                return false;
            }
            // The check may fill in an empty text, so the accepted text goes back into the row for
            // the conversion below.
            rows[r].cell(c) = cell.text();
        }
    for (size_t r = 0; r < count; ++r)
        // the file's limit counts the bytes of its code page, one per Arabic letter
        if (plat::utf8ToCp1256(rows[r].name).size() > static_cast<size_t>(kalfiles::kBoringStringLimit)) {
            plat::msgBox("عنوان الجسة رقم " + std::to_string(r + 1) + " أطول من " +
                             std::to_string(kalfiles::kBoringStringLimit) + " حرفا.",
                         kInfo, "عنوان الجسة");
            failedRow = static_cast<int>(r) + 1;
            failedColumn = 1;
            failedBox = "GrdInput";
            return false;
        }
    kalfiles::BoringData s = soil;
    s.GroundwaterDepth = static_cast<float>(gw);
    std::vector<kalfiles::Boring> borings(count);
    s.BoringKs.assign(count, 0.0f);
    s.BoringQult.assign(count, 0.0f);
    // Converts the rows to the file's units. Rows beyond the former number of borings get no
    // layers.
    for (size_t r = 0; r < count; ++r) {
        kalfiles::Boring& b = borings[r];
        b.BoringName = rows[r].name;
        const BoringRow& row = rows[r];
        b.BoringX = static_cast<float>(cellValue(row.held[0], row.x, lengthFactor()));
        b.BoringY = static_cast<float>(cellValue(row.held[1], row.y, lengthFactor()));
        s.BoringKs[r] = static_cast<float>(cellValue(row.held[2], row.ks, unitFactor(3)));
        s.BoringQult[r] = static_cast<float>(cellValue(row.held[3], row.qult, unitFactor(0)));
        // The layers stay with the row position.
        if (r < soil.Borings.size()) b.Layers = soil.Borings[r].Layers;
    }
    s.Borings = std::move(borings);
    if (keepUnreadFile(s == soil)) return s == soil;
    syncSharedBorings(s);
    if (!journal({"BAU"}) || !writeSoil(user.path(".BAU"), s)) return false;
    soil = s;
    return true;
}

// ---------------------------------------------------------------------------

SoilNetDialog::SoilNetDialog() {
    // Ten sizes of 1 are the start values when no file is read.
    Dz.assign(10, 1.0f);
    showLength(txtDz, 1.0);
    noteUnread(!menuChecked(kSoilNetMenu) || read());
    // Taken last, once read() has settled the sizes and the mode. write() compares against this
    // snapshot to see whether the user changed anything.
    shown_ = shownSizes();
}

// The sizes as the dialog presents them: the table itself, or in constant mode the size box
// repeated by the count box.
std::vector<float> SoilNetDialog::shownSizes() const {
    if (!constantSizes) return Dz;
    const int32_t n = ClsKalder::CIntPrivate(txtNz.text());
    // Checked before the vector is built, so a negative or huge count allocates nothing. The
    // limits equal those in write().
    if (n < 1 || n > 32000) return {};
    return std::vector<float>(static_cast<size_t>(n), static_cast<float>(txtDz.value()));
}

void SoilNetDialog::setConstant(bool on) {
    constantSizes = on;
    txtNz.enabled = on;
    txtDz.enabled = on;
}

bool SoilNetDialog::read() {
    const std::string path = user.path(".DSS");
    if (!fileThere(path)) return false;
    try {
        // Assigned only after a complete read; a damaged file leaves the former sizes.
        Dz = kalfiles::readSoilNet(path).Dz;
    } catch (...) {
        reportFileError();
        return false;
    }
    // Exact equality decides the mode: 0.5, 0.5, 0.5 opens as a constant size with a count of 3,
    // while 0.5, 0.5, 1 opens as a table. A single size counts as constant.
    const bool constant = std::all_of(Dz.begin(), Dz.end(), [&](float v) { return v == Dz[0]; });
    txtNz.setText(std::to_string(Dz.size()));
    if (constant) showLength(txtDz, Dz[0]);
    setConstant(constant);
    return true;
}

// takeSizeTable() recognises unedited rows by this very text, so both have to format the sizes
// alike.
std::vector<std::string> SoilNetDialog::sizeTable() const {
    std::vector<std::string> cells;
    for (float v : Dz) cells.push_back(lengthText(v));
    return cells;
}

// Collects the new sizes apart and swaps them in at the end, so one refused cell leaves the whole
// table unchanged. It does not write the file; that is left to write().
bool SoilNetDialog::takeSizeTable(const std::vector<std::string>& cells) {
    if (cells.empty() || cells.size() > 32000) return false;
    std::vector<float> sizes;
    for (size_t i = 0; i < cells.size(); ++i) {
        Box cell(cells[i], "GrdInput");
        // a row left as shown keeps its size
        if (i < Dz.size() && cells[i] == lengthText(Dz[i])) showLength(cell, Dz[i]);
        std::string failed;
        if (!accept(cell, 1e38, 0, "مقاس العنصر في اتجاه-ع", failed)) return false;
        // Converted back from the displayed unit to metres.
        sizes.push_back(static_cast<float>(cell.valueIn(lengthFactor())));
    }
    Dz = std::move(sizes);
    txtNz.setText(std::to_string(Dz.size()));
    return true;
}

// No upper limit here; a count above 32000 is refused when saving. down() does stop at 1.
void SoilNetDialog::up() { txtNz.setText(std::to_string(ClsKalder::CIntPrivate(txtNz.text()) + 1)); }

bool SoilNetDialog::down() {
    const int32_t v = ClsKalder::CIntPrivate(txtNz.text());
    if (v <= 1) return beep(), false;
    txtNz.setText(std::to_string(v - 1));
    return true;
}

bool SoilNetDialog::write() {
    // In table mode the sizes are those last taken from the table. In constant mode they are
    // replaced by the count and size in the boxes.
    std::vector<float> sizes = Dz;
    if (constantSizes) {
        if (!accept(txtNz, 32000, 1, "عدد العناصر في اتجاة-ع", failedBox, InputTypeMode::InputInteger)) return false;
        if (!accept(txtDz, 1e38, 0, "مقاس العنصر في اتجاه-ع", failedBox)) return false;
        sizes.assign(static_cast<size_t>(ClsKalder::CIntPrivate(txtNz.text())), static_cast<float>(txtDz.value()));
    }
    if (keepUnreadFile(sizes == shown_)) return sizes == shown_;
    if (!journal({"DSS"})) return false;
    try {
        kalfiles::writeSoilNet(user.path(".DSS"), kalfiles::SoilNetData{sizes});
    } catch (...) {
        reportFileError();
        return false;
    }
    // Reached only after a successful write, so the table then matches the file.
    Dz = sizes;
    return true;
}

// ---------------------------------------------------------------------------

SlabShape slabShape(const std::vector<float>& X, const std::vector<float>& Y, const std::vector<FElementType>& elements,
                    int isym) {
    // The input arrays count from 1, so index 0 is skipped throughout. The sides are taken as the
    // largest coordinates, which fits a slab whose corner lies at the origin.
    SlabShape s;
    float a = 0, b = 0;
    bool first = true;
    for (size_t i = 1; i < X.size() && i < Y.size(); ++i) {
        // The first point is taken whatever its sign, so the start value 0 cannot win over
        // negative coordinates.
        if (first || X[i] > a) a = X[i];
        if (first || Y[i] > b) b = Y[i];
        first = false;
    }
    // With symmetry the net covers only a part, and the sides are doubled back to the full slab.
    // For symmetry 4, a quarter of 5 by 4 gives a = 10 and b = 8, and the area 20 is multiplied by
    // 4 to 80.
    if (isym == 2 || isym == 4) b *= 2;
    if (isym == 3 || isym == 4) a *= 2;
    float A = 0;
    for (size_t e = 1; e < elements.size(); ++e) {
        const FElementType& el = elements[e];
        const int k = static_cast<int>(el.Type);
        float twice = 0;
        for (int j = 1; j <= k; ++j) {
            // The element type serves as the node count k; after node k the outline closes to node
            // 1.
            const size_t p = static_cast<size_t>(el.Node[j]), q = static_cast<size_t>(el.Node[j == k ? 1 : j + 1]);
            if (p >= X.size() || q >= X.size()) continue;
            twice += X[p] * Y[q] - X[q] * Y[p];
        }
        // The shoelace sum is signed by the node order, so its absolute value is taken per
        // element; otherwise elements numbered in opposite directions would cancel.
        A += std::fabs(twice) / 2;
    }
    if (isym == 2 || isym == 3) A *= 2;
    if (isym == 4) A *= 4;
    s.a = a;
    s.b = b;
    s.area = A;
    const double pi = 4 * std::atan(1.0);
    // One per cent of the area is allowed, as a net only approximates a round edge. The strict
    // comparison keeps an empty net, with area 0, from passing as a rectangle.
    if (std::fabs(A - static_cast<float>(a * b)) < 0.01 * A) {
        s.kind = SlabShape::Rectangle;
        // For a slab of 10 by 8 the proposed point is (8.7, 1.04).
        s.x = 0.87 * a;
        s.y = 0.13 * b;
    } else if (std::fabs(A - pi * a * a / 4) < 0.01 * A) {
        s.kind = SlabShape::Circle;
        // 0.845 R from the centre (a/2, a/2) along the x axis.
        s.x = 0.5 * a + 0.845 * 0.5 * a;
        // With a = 10 the point is (5 + 4.225, 5) = (9.225, 5).
        s.y = 0.5 * a;
    }
    // A fortieth of the shorter side: 0.2 for 10 by 8. dzDown() and write() use it as the lower
    // limit of the layer step.
    s.DzMin = std::min(a, b) * 2 / 80.0;
    return s;
}

LimitDepthDialog::LimitDepthDialog() {
    txtDz.show(0.5, lengthFactor(), plainText(0.5 * lengthFactor()));
    // Starting choice before any net is known. Option 0 needs a recognised slab shape, so it stays
    // locked until readData() finds one. With symmetry only the point entered by hand remains.
    if (GLOBAL::ISymtery == 1) {
        optionEnabled[0] = false;
        option = 1;
        txtX.enabled = txtY.enabled = false;
    } else {
        optionEnabled[0] = optionEnabled[1] = false;
        option = 2;
        txtX.enabled = txtY.enabled = true;
    }
    if (GLOBAL::BoringZones.NB == 1) profileListEnabled = false;
    // The call is evaluated first and may clear the member, so a soil file without borings leaves
    // the dialog unopened, while a missing limit depth file does not.
    opened = readData(menuChecked(kLimitDepthMenu), true) || opened;
}

void LimitDepthDialog::chooseOption(int index) {
    option = index;
    // Coordinates can be typed only for option 2, where the user gives the point.
    txtX.enabled = txtY.enabled = index == 2;
}

bool LimitDepthDialog::read() {
    // Load: a file refused leaves every value of the dialog as it was
    const LimitDepthDialog before = *this;
    if (readData(true, false)) return true;
    *this = before;
    return false;
}

bool LimitDepthDialog::loadProject(const std::string& ldhPath) { return load(ldhPath); }

// Reads the borings, then proposes a stress point from the net, then lets the limit depth file
// override the proposals, and last applies the symmetry rule. At opening, ownProject is true: the
// global boring count is updated, and a damaged limit depth file is shown as far as it was read
// instead of being refused.
bool LimitDepthDialog::readData(bool readLdh, bool ownProject) {
    const std::string bau = user.path(".BAU");
    // a file saved under another name has no soil file beside it: it is read
    // for the borings the dialog shows
    const bool ownBorings = !ownProject && !ProfileName.empty() && !plat::fileExists(bau);
    if (!ownBorings) {
        if (!fileThere(bau)) return false;
        kalfiles::BoringData soil;
        try {
            soil = kalfiles::readBoringFile(bau).Data;
        } catch (...) {
            reportFileError();
            return false;
        }
        if (soil.Borings.empty()) {
            plat::msgBox("'" + bau + "'\r\r" + "لا توجد جسات!", plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "معطيات التربة");
            opened = false;
            return false;
        }
        // Another project's file must not alter the count that belongs to the open one.
        if (ownProject) GLOBAL::BoringZones.NB = static_cast<int32_t>(soil.Borings.size());
        ProfileName.clear();
        for (const kalfiles::Boring& b : soil.Borings) ProfileName.push_back(b.BoringName);
    }
    const size_t n = ProfileName.size();
    // Without a limit depth file all borings count as chosen.
    std::vector<std::string> flags(n, "J");
    // The proposals need a generated net; without one the options keep their earlier state.
    hasNet = menuChecked("mnuNet") && GLOBAL::Nk > 0;
    if (hasNet) {
        shape = slabShape(GLOBAL::XGriD, GLOBAL::YGriD, GLOBAL::FElement, GLOBAL::ISymtery);
        if (shape.kind != SlabShape::Other) {
            // a proposal, not a stored value: taken as shown
            txtX.setText(lengthText(shape.x));
            txtY.setText(lengthText(shape.y));
            optionEnabled[0] = optionEnabled[1] = optionEnabled[2] = true;
            option = 0;
        } else {
            optionEnabled[0] = false;
            optionEnabled[1] = optionEnabled[2] = true;
            option = 1;
        }
    }
    if (readLdh) {
        const std::string ldh = user.path(".LDH");
        if (!fileThere(ldh)) {
            profileChecked.assign(n, true);
            return false;
        }
        kalfiles::LimitDepthData soFar;
        try {
            // Passed to the reader and compared afterwards: a changed value is the number of
            // borings the file was written for.
            int32_t held = static_cast<int32_t>(n);
            const kalfiles::LimitDepthData d =
                kalfiles::readLimitDepth(ldh, static_cast<int32_t>(n), held, ownProject ? &soFar : nullptr);
            if (held != static_cast<int32_t>(n)) {
                // written for another number of borings: told as the soil data changed
                ClsKalder::HelpText = "تم تغيير معطيات التربة.";
                plat::msgBox("'" + ldh + "'\r\r" + ClsKalder::HelpText + "\r" + "يحتوي الملف على اختيار " +
                                 std::to_string(held) + " قطاعات، ومعطيات التربة بها " + std::to_string(n) +
                                 " جسات. تم الاحتفاظ بسمك الطبقات Dz والمعامل Cs ونقطة الإجهاد واختيارات القطاعات " +
                                 "المقروءة" +
                                 (held < static_cast<int32_t>(n) ? "، والقطاعات الجديدة غير مختارة." : "، وحذفت الزائدة."),
                             kInfo, ClsKalder::TextInf);
            }
            flags = d.ProfileFlag;
            showLength(txtDz, d.Dz);
            showPlain(txtCs, d.Cs);
            showLength(txtX, d.X);
            showLength(txtY, d.Y);
            // A mode text that matches none of the three leaves the proposed option in place.
            for (int k = 0; k < 3; ++k)
                if (d.Mode == kModes[k]) option = k;
        } catch (const plat::VbError&) {
            // Loaded: the reader's message naming the file and its line; nothing taken.
            if (!ownProject) {
                reportFileError();
                return false;
            }
            // At opening, a file that cannot be read: what was read up to the line at
            // fault shows (the rest zero, Cs empty, x and y as proposed), profiles
            // not read count as not chosen; left so, Save keeps the file.
            ClsKalder::HelpText = "تم تغيير معطيات التربة.";
            plat::msgBox("'" + ldh + "'\r\r" + ClsKalder::HelpText, kInfo, ClsKalder::TextInf);
            flags = soFar.ProfileFlag;
            flags.resize(n, "N");
            showLength(txtDz, soFar.Dz);
            if (std::isfinite(soFar.Cs)) showPlain(txtCs, soFar.Cs);
            else txtCs.setText("");
            if (std::isfinite(soFar.X)) showLength(txtX, soFar.X);
            if (std::isfinite(soFar.Y)) showLength(txtY, soFar.Y);
            for (int k = 0; k < 3; ++k)
                if (soFar.Mode == kModes[k]) option = k;
            // Makes write() ask keepUnreadFile() before it replaces the damaged file.
            unreadFile = true;
        }
        txtX.enabled = txtY.enabled = option == 2;
    }
    if (GLOBAL::ISymtery != 1) {
        // Comes after the file was read, so it overrides the option stored there: with symmetry
        // only option 2 is available.
        optionEnabled[0] = optionEnabled[1] = false;
        optionEnabled[2] = true;
        option = 2;
        txtX.enabled = txtY.enabled = true;
    }
    profileChecked.assign(n, false);
    for (size_t i = 0; i < n; ++i) profileChecked[i] = flags[i] == "J";
    // Must follow the filling of boxes, options and profile marks, or write() would take the
    // program's own changes for edits.
    shownState_ = state();
    return true;
}

// Compares texts, not numbers, so an edit that is typed back counts as no change.
std::vector<std::string> LimitDepthDialog::state() const {
    std::vector<std::string> s = {txtDz.text(), txtCs.text(), txtX.text(), txtY.text(), std::to_string(option)};
    for (bool c : profileChecked) s.push_back(c ? "J" : "N");
    return s;
}

void LimitDepthDialog::dzUp() { txtDz.setText(plainText(boxValue(txtDz) + 0.1f)); }

bool LimitDepthDialog::dzDown() {
    const float v = boxValue(txtDz) - 0.1f;
    // The minimum is held in metres and is converted to the displayed unit. With a minimum of 0.2
    // m, 0.25 would step to 0.15 and is refused.
    if (v < static_cast<float>(shape.DzMin * lengthFactor())) return beep(), false;
    txtDz.setText(plainText(v));
    return true;
}

bool LimitDepthDialog::csUp() {
    const float v = boxValue(txtCs) + 0.1f;
    // Keeps to the same 0 to 1 range that write() enforces: 0.95 would become 1.05 and is refused.
    if (v > 1) return beep(), false;
    txtCs.setText(plainText(v));
    return true;
}

bool LimitDepthDialog::csDown() {
    const float v = boxValue(txtCs) - 0.1f;
    if (v < 0) return beep(), false;
    txtCs.setText(plainText(v));
    return true;
}

// Saves the limit depth settings in the order of question about an unread file, checks, undo and
// write. The comparison uses the state recorded by readData().
bool LimitDepthDialog::write() {
    // before the checks, which may fill an empty box
    if (keepUnreadFile(state() == shownState_)) return state() == shownState_;
    if (!accept(txtDz, 1e38, shape.DzMin * lengthFactor(), "سمك الشريحة المضافة للعمق تكراريا", failedBox)) return false;
    if (!accept(txtCs, 1, 0, "النسبة القياسية للعمق الفعال Cs<=1, Cs>=0", failedBox)) return false;
    if (txtX.enabled) {
        // With a net the point must lie within the slab's sides, converted to the displayed unit;
        // without one no upper bound is known.
        const double maxX = hasNet ? shape.a * lengthFactor() : 1e38, maxY = hasNet ? shape.b * lengthFactor() : 1e38;
        if (!accept(txtX, maxX, 0, StressPointText + " x", failedBox)) return false;
        if (!accept(txtY, maxY, 0, StressPointText + " y", failedBox)) return false;
    }
    kalfiles::LimitDepthData d;
    // A boring without a mark of its own counts as not chosen.
    for (size_t i = 0; i < ProfileName.size(); ++i)
        d.ProfileFlag.push_back(i < profileChecked.size() && profileChecked[i] ? "J" : "N");
    d.Dz = txtDz.value();
    d.X = txtX.valueIn(lengthFactor());
    d.Y = txtY.valueIn(lengthFactor());
    d.Cs = static_cast<float>(txtCs.value());
    // The range test protects the array access; an option outside 0 to 2 is written as an empty
    // mode.
    d.Mode = option >= 0 && option <= 2 ? kModes[option] : "";
    if (!journal({"LDH"})) return false;
    try {
        kalfiles::writeLimitDepth(user.path(".LDH"), d);
    } catch (...) {
        reportFileError();
        return false;
    }
    return true;
}

}  // namespace dedialogs
