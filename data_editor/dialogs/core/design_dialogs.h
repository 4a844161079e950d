#pragma once
// The design and project data dialogs without their windows: neighbouring
// foundations (".PP1"), reinforcement data with the design-code grades
// (".P23"), design-code parameters ("RFT" in the program folder), temperature
// change (".PT1") and the project description (".AUF").
#include <string>
#include <vector>

#include "data_editor/dialogs/core/soil_dialogs.h"
#include "files/codecs/design_code_parameters_file.h"
#include "files/codecs/reinforcement_data_file.h"

namespace dedialogs {

inline const std::string kNeighbourMenu = "mnuExternalFoundation";
inline const std::string kRftMenu = "MnuRft";
inline const std::string kTemperatureMenu = "mnuTemperatureChange";
inline const std::string kDescriptionMenu = "mnuAuftrag";

// A neighbour is named by a plain project name of the data folder.
bool isPlainProjectName(const std::string& name);

// ---- neighbouring foundations ----
// The neighbours (project names in dataDir) whose stored net, placed by its
// slab origin, overlaps the stored net of `project` (two elements with an
// area in common; a shared side or corner is none). Nets that cannot be read
// are left out.
std::vector<std::string> overlappingNeighbours(const std::string& dataDir, const std::string& project,
                                               const std::vector<std::string>& neighbours);

class NeighbourDialog : public FileDialogModel {
public:
    NeighbourDialog();
    std::vector<std::string> names;
    int currentRow = 0;  // 1..names, 0 without rows
    bool deleteEnabled() const { return !names.empty(); }
    // Insert of a method file ".PO1": its project name at the current row. A
    // file outside the data folder is refused with a message.
    bool insert(const std::string& po1Path);
    bool deleteRow();  // asks
    void newList();

protected:
    std::string extension() const override { return ".PP1"; }
    std::string menuItem() const override { return kNeighbourMenu; }
    bool read() override;
    bool write() override;

private:
    std::vector<std::string> shown_;  // the names shown at opening
};

// ---- reinforcement data ----
class ReinforcementDialog : public FileDialogModel {
public:
    ReinforcementDialog();
    float Fck = 40, Fyk = 500, D1x = 5, D2x = 5, D1y = 6, D2y = 6;
    std::string DesignCode = "EC 2", PreviousCode;
    Box txtFck{"", "txtFck"}, txtFyk{"", "txtFyk"}, Txtd1x{"", "Txtd1x"}, Txtd2x{"", "Txtd2x"}, Txtd1y{"", "Txtd1y"},
        Txtd2y{"", "Txtd2y"};
    int codeIndex = 0;        // list position, -1 none
    int concreteChoice = -1;  // 0 free value, 1.. grades; -1 none
    int steelChoice = -1;
    inline static const char* const kCodeCaptions[5] = {"EC 2", "DIN 1045", "ACI", "ECP Limit", "ECP Working"};
    void showValues();
    void selectGradesFromValues();
    void chooseCode(int index);  // the code list's click
    void chooseConcrete(int index);
    void chooseSteel(int index);
    bool takeFreeConcrete();  // a click into the strength box; false when refused
    bool takeFreeSteel();
    void fckUp();
    bool fckDown();
    void fykUp();
    bool fykDown();
    void coverUp(Box& box);
    bool coverDown(Box& box);
    // The largest cover in the length-2 display unit: 50 cm.
    double coverMax() const;
    std::vector<std::string> concreteCaptions() const;  // choices 1.. of the code
    std::vector<std::string> steelCaptions() const;
    std::string steelSymbol() const, concreteSymbol() const, steelDescription() const, concreteDescription() const;

protected:
    std::string extension() const override { return ".P23"; }
    std::string menuItem() const override { return kRftMenu; }
    bool read() override;
    bool write() override;
    void convert(const std::string& from, const std::string& to);
};

// ---- design-code parameters (the settings file "RFT") ----
class DesignParametersDialog {
public:
    DesignParametersDialog();  // reads "RFT" of the settings, or the standard values
    kalfiles::DesignCodeParameters p;
    struct Field {
        Box box;
        float kalfiles::DesignCodeParameters::*member;
        int tab;
        double min, max;
        std::string title;
        bool area;  // As_t / As_c: shown in the unit of kind 7 with the reinforcement format
    };
    std::vector<Field> fields;
    bool flags[5] = {true, true, true, true, true};  // member (0) chosen of Xi, Chi, Beta1, RmaxACI, RmaxECP
    int asTOption = 0, asCOption = 1;
    int currentTab = 0;
    std::string failedBox;
    bool closed = false;
    Field* field(const std::string& name);
    void setStandardParameters();
    void updateEnabled();
    bool save();
    static std::string path();

private:
    void show();
};

// ---- temperature change ----
// A temperature difference in the display unit: no offset (10 deg C is 10 K, 18 deg F).
double temperatureDifferenceFactor();
class TemperatureDialog : public FileDialogModel {
public:
    TemperatureDialog();
    Box txtDT{"", "txtDT"}, txtAlfaT{"", "txtAlfaT"};
    float Td = 0, AlfaT = 0.00001f;
    std::string alphaUnit() const;
    void show();

protected:
    std::string extension() const override { return ".PT1"; }
    std::string menuItem() const override { return kTemperatureMenu; }
    bool read() override;
    bool write() override;
};

// ---- project description ----
class DescriptionDialog : public FileDialogModel {
public:
    DescriptionDialog();  // today's date in `txtDatum`
    Box txtAuftr{"", "txtAuftr"}, txtDatum{"", "txtDatum"}, txtProj{"", "txtProj"};
    static std::string today();

protected:
    std::string extension() const override { return ".AUF"; }
    std::string menuItem() const override { return kDescriptionMenu; }
    bool read() override;
    bool write() override;

private:
    kalfiles::ProjectDescription shown_;  // the texts shown at opening
};

}  // namespace dedialogs
