#pragma once
// The soil dialogs without their windows: half-space soil properties,
// groundwater only, subgrade-reaction borings (".BAU"), soil net in depth
// (".DSS") and limit depth (".LDH"). Each model holds the texts of its boxes,
// reads its file at opening when the menu item says there is one, checks the
// boxes in a fixed order when it writes (the first refused box ends the write,
// its name in failedBox) and writes through the file codecs.
#include <optional>
#include <string>
#include <vector>

#include "data_editor/dialogs/core/dialog_common.h"
#include "platform/core/paths.h"
#include "analysis/services/vorna_enums.h"
#include "files/boring/boring_file.h"
#include "files/codecs/dialog_data_files.h"

namespace dedialogs {

inline const std::string kSoilMenu = "mnuSoil";
inline const std::string kSoilNetMenu = "mnuSoilNet";
inline const std::string kLimitDepthMenu = "mnuLimitDepth";

// The soil state of a project without a soil file: one boring "BPN1" with one layer.
kalfiles::BoringData defaultSoilData();

// Soil flags of the project (set by a successful Save).
struct SoilFlags {
    bool HalfSpaceSoilDefined = false, GroundwaterSoilDefined = false, WinklerSoilDefined = false;
};
SoilFlags& soilFlags();

// Common Save / Save as / Load of the dialogs with a file of their own.
class FileDialogModel {
public:
    virtual ~FileDialogModel() = default;
    FileTarget user = projectTarget();  // UserDir, UserProda
    std::string failedBox;              // the box refused by the last write
    bool closed = false;                // Save succeeded: the dialog unloads
    // Save: the project's file; on success the menu item is checked and the dialog closes.
    bool save();
    // Save as / Load: another file; the dialog stays open.
    bool saveAs(const std::string& path);
    bool load(const std::string& path);

protected:
    // The project's file was there but its reader refused it: the dialog shows defaults.
    bool unreadFile = false;
    // True when the project's file that could not be read must stay as it is:
    // nothing was edited (the user told, naming the file), or the user, asked
    // whether the dialog's values may replace it, answered No. A write that
    // keeps the file returns `unchanged`: told, the dialog closes; answered No,
    // it stays open with the edits.
    bool keepUnreadFile(bool unchanged) const;
    // At opening: the project's file is there but was not read.
    void noteUnread(bool read) { unreadFile = !read && plat::fileExists(projectTarget().path(extension())); }
    // The undo slot before the project's own file is written (Save as to another file has none).
    bool journal(const std::vector<std::string>& kinds) const;
    virtual std::string extension() const = 0;
    virtual std::string menuItem() const = 0;
    virtual bool read() = 0;   // user's file into the model; false when missing or damaged
    virtual bool write() = 0;  // checks, then writes the user's file
    virtual void saved() {}
};

// ---- half-space soil properties ----
class HalfSpaceSoilDialog : public FileDialogModel {
public:
    HalfSpaceSoilDialog();  // defaults, then the project's file when the Soil item is checked
    kalfiles::BoringData soil;
    Box txtAlfa{"", "txtAlfa"}, txtGw{"", "txtGw"}, txtEs{"", "txtEs"}, txtGam{"", "txtGam"}, txtFhi{"", "txtFhi"},
        txtC{"", "txtC"}, txtNue{"", "txtNue"}, txtLimitDistance{"", "txtLimitDistance"};
    int definitionEntry = -1;  // 0 Es, 1 E, 2 Cc; -1 none
    int factorsOption = -1;    // OptFactors 0..4
    int ciiOption = -1;        // OptCoefficientii 0..2
    int cijOption = -1;        // OptCoefficientij 0..1
    int currentTab = 0;
    std::string lblEsCcE_Tex = "معامل الانضغاط", lblEsCcE = "Es (1/mv)", esUnit;
    std::string lblNue_Tex = "نسبة بواسون للتربة Nue <= .5, 0 <= Nue", lblNue = "Nue";
    void selectDefinition(int entry);  // the list's click
    void show();

protected:
    std::string extension() const override { return ".BAU"; }
    std::string menuItem() const override { return kSoilMenu; }
    bool read() override;
    bool write() override;
    void saved() override { soilFlags().HalfSpaceSoilDefined = true; }
};

// ---- groundwater only ----
class GroundwaterSoilDialog : public FileDialogModel {
public:
    GroundwaterSoilDialog();
    kalfiles::BoringData soil;
    Box txtGw{"", "txtGw"};
    void up();
    bool down();  // false: beep, nothing changed

protected:
    std::string extension() const override { return ".BAU"; }
    std::string menuItem() const override { return kSoilMenu; }
    bool read() override;
    bool write() override;
    void saved() override { soilFlags().GroundwaterSoilDefined = true; }
};

// ---- subgrade-reaction borings ----
struct BoringRow {
    std::string name, x, y, ks, qult;
    std::string& cell(int column);  // 1..5
    // The stored values of x, y, ks, qult as the row showed them (rows read from the file).
    std::optional<kalder::ValueBox> held[4] = {};
};
class WinklerSoilDialog : public FileDialogModel {
public:
    WinklerSoilDialog();
    kalfiles::BoringData soil;  // the kept fields, layers by boring position
    std::vector<BoringRow> rows;
    int currentRow = 1;  // 1..rows
    Box txtGw{"", "txtGw"};
    int failedRow = 0, failedColumn = 0;  // the refused cell of the last write
    bool deleteEnabled() const { return rows.size() > 1; }
    void insertRow();
    void copyRow();
    bool deleteRow();  // asks; false when No or not allowed
    void newTable();
    void up();
    bool down();
    static std::vector<std::string> columnTitles();

protected:
    std::string extension() const override { return ".BAU"; }
    std::string menuItem() const override { return kSoilMenu; }
    bool read() override;
    bool write() override;
    void saved() override { soilFlags().WinklerSoilDefined = true; }
    void fillRows();
};

// ---- soil net in depth ----
class SoilNetDialog : public FileDialogModel {
public:
    SoilNetDialog();
    std::vector<float> Dz;  // metres
    bool constantSizes = true;
    Box txtNz{"10", "txtNz"}, txtDz{"", "txtDz"};
    void setConstant(bool on);
    // The table of sizes per element in display units: accepted rows replace Nz and Dz.
    std::vector<std::string> sizeTable() const;
    bool takeSizeTable(const std::vector<std::string>& cells);  // false: a cell refused
    void up();
    bool down();

protected:
    std::string extension() const override { return ".DSS"; }
    std::string menuItem() const override { return kSoilNetMenu; }
    bool read() override;
    bool write() override;

private:
    std::vector<float> shownSizes() const;  // the sizes the boxes or the table give
    std::vector<float> shown_;              // as the dialog opened
};

// ---- limit depth ----
// The slab's extents and shape from the FE net, with the proposed stress point.
struct SlabShape {
    enum Kind { Rectangle, Circle, Other } kind = Other;
    double a = 0, b = 0, area = 0;  // extents doubled for symmetry, net area
    double x = 0, y = 0;            // proposed characteristic point (rectangle, circle)
    double DzMin = 0.25;
};
// Rectangle: (0.87 a, 0.13 b). Circle of diameter a in [0, a] x [0, a]: the
// characteristic point lies 0.845 R from the centre on an axis: (0.923 a, 0.5 a).
SlabShape slabShape(const std::vector<float>& X, const std::vector<float>& Y,
                    const std::vector<FElementType>& elements, int isym);

class LimitDepthDialog : public FileDialogModel {
public:
    inline static const std::string StressPointText = "الإجهاد اسفل نقطة";
    inline static const char* const kModes[3] = {"CharacteristicPoint", "SlabCenter", "CertainPoint"};
    LimitDepthDialog();  // reads the project's ".BAU" (and ".LDH" when checked)
    bool opened = true;  // false: no borings, the dialog closed at once
    std::vector<std::string> ProfileName;
    std::vector<bool> profileChecked;
    bool profileListEnabled = true;
    Box txtDz{"", "txtDz"}, txtCs{"0.2", "txtCs"}, txtX{"", "txtXStressPoint"}, txtY{"", "txtYStressPoint"};
    int option = 1;                             // optStressPoint 0..2, -1 none
    bool optionEnabled[3] = {false, true, true};
    bool hasNet = false;
    SlabShape shape;
    void chooseOption(int index);
    void dzUp();
    bool dzDown();
    bool csUp();
    bool csDown();
    // Load: the chosen project's ".BAU" and ".LDH".
    bool loadProject(const std::string& ldhPath);

protected:
    std::string extension() const override { return ".LDH"; }
    std::string menuItem() const override { return kLimitDepthMenu; }
    bool read() override;
    bool write() override;
    bool readData(bool readLdh, bool ownProject);

private:
    // The boxes, the option and the profile choices as the last reading showed them.
    std::vector<std::string> state() const;
    std::vector<std::string> shownState_;
};

}  // namespace dedialogs
