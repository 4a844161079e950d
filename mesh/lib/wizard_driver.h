// The FE-net wizard without its widgets: three steps (slab kind and
// dimensions, generation type, generation settings), the navigation state and
// the storing of the choices into the work data. The Qt form mirrors it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"

namespace vmesh {

class WizardDriver {
public:
    // Loads with the work data's raster, units and flags (call once).
    WizardDriver();

    // ---- the boxes and check boxes (the form copies its widgets into them) ----
    KalderTextValue TxtSlabDimension[2];
    KalderTextValue TxtInputData[3];
    KalderTextValue txtNElement[2];
    KalderTextValue txtDElement[2];
    bool chkConstantDim[2] = {true, true};
    bool chkSmoothMesh = false;
    bool chkBoundaryFrontPoint = false;

    // ---- user actions ----
    void OptSlabType_Click(int index);          // 0 irregular, 1 square, 2 rectangle, 3 circle, 4 ring
    void OptGenerationType_Click(int index);    // an option of the shown group (a MeshGenerationTypes value)
    void Next();
    void Back();
    void Finish();
    void Cancel();
    void Help() const;
    // False (the form beeps) when the count would drop below 1.
    bool UpDownNElement(int i, bool up);
    // The table of interval widths of a direction (stored lengths).
    void SetSpacings(int i, const std::vector<float>& widths);
    // The count and spacing typed in a direction's boxes become its table.
    void TakeConstantSpacing(int i);

    // ---- state ----
    int CurrentStep() const { return step_; }
    bool closed() const { return closed_; }
    bool finished() const { return finished_; }
    bool nextEnabled() const { return next_; }
    bool backEnabled() const { return back_; }
    bool finishEnabled() const { return finishAllowed_; }
    int slabButton() const { return slabButton_; }
    // 0 square, 1 rectangle, 2 circle, 3 ring, 4 the irregular slab's element types
    int shownGroup() const;
    int groupOptionCount(int group) const { return group == 2 || group == 3 ? 8 : 6; }
    int selectedOption(int group) const { return option_[group]; }
    bool elementTypesEnabled() const { return elementTypesEnabled_; }
    bool gridPageShown() const;          // step 2: the grid page or the settings rows
    int settingsRows() const;            // rows of the settings page shown (1 or 3)
    bool dimensionEnabled() const { return dimensionEnabled_; }
    bool dimensionRow1Visible() const { return row1Visible_; }
    const std::vector<float>& spacings(int i) const { return spacing_[i]; }

    // ---- texts ----
    static std::string Caption();
    static std::string StepCaption(int step);
    std::string dimensionCaption() const { return dimCaption_; }
    std::string dimensionLabel(int row) const { return dimLabel_[row]; }
    std::string dimensionUnit(int row) const { return dimUnit_[row]; }
    std::string inputLabel(int row) const;
    std::string inputUnit(int row) const;
    static std::string directionCaption(int i);

private:
    void ShowStep(int step, int direction);  // direction -1 back, 0 none, +1 forward
    void FillStep(int step);
    bool StoreStep(int step);
    bool CheckBeforeFinish();
    // The side of a square or rectangular slab along direction i (0 x, 1 y); 0 for other kinds.
    double sideOf(int i) const;
    void UpdateNavButtons(int step);
    void SetGenerationType(int type);
    std::string shownLength(double value) const;

    int step_ = 0;
    bool finishAllowed_ = false;
    bool next_ = false, back_ = false;
    bool closed_ = false, finished_ = false;
    int slabButton_ = -1;
    int option_[5] = {-1, -1, -1, -1, -1};
    bool elementTypesEnabled_ = true;
    bool dimensionEnabled_ = false, row1Visible_ = true;
    std::string dimCaption_, dimLabel_[2], dimUnit_[2];
    std::vector<float> spacing_[2];  // 1..count
    // what the boxes were filled with: an untouched box keeps its stored value
    kalder::ValueBox dimShown_[2], inputShown_[3], spacingShown_[2];
};

}  // namespace vmesh
