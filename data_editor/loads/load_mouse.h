#pragma once
// Editing the slab loads by mouse in the net editor: a double click with the
// delete or the mark tool finds the first load under the cursor and deletes it
// after a question or opens its values in the single-item dialog.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BasLoad {

// The mouse tools of the loads (values of the net editor's mouse modes).
inline constexpr int kPointLoad = 10, kMomentMx = 11, kMomentMy = 12, kLineLoad = 13, kLineM = 14,
                     kDistLoadPolygon = 15, kDistLoadUniform = 16, kLoadDelete = 17, kLoadMarking = 18;

class LoadMouseEditor {
public:
    int32_t MouseState = kLoadMarking;
    float LineThickness = 1;       // thickness t4 of line settings item 4
    float LoadOrdinate = 10;       // greatest arrow length of moments (tenths of a world unit)
    float LoadCircDiameter = 10;   // greatest size of point loads (tenths of a world unit)

    // The single-item data dialog: the input kind and the values as texts in
    // internal units (in and out); false when cancelled.
    std::function<bool(int inputKind, std::vector<std::string>& values)> ShowInputData;
    // Redraw of the view after a change.
    std::function<void()> Redraw;

    // The window's mouse events in world coordinates (the slab's local system).
    // A double click runs EditLoadAtPoint; press, move and release do nothing
    // with these tools.
    void press(double x, double y) { (void)x, (void)y; }
    void move(double x, double y) { (void)x, (void)y; }
    void release(double x, double y) { (void)x, (void)y; }
    void doubleClick(double x, double y) { EditLoadAtPoint(x, y); }

    // Finds the first load whose hit region holds (x, y) and deletes or edits
    // it; true when a load was hit (whatever followed). One undo step per change.
    bool EditLoadAtPoint(double x, double y);

    // The question before a load is deleted; true when the user declines.
    bool ConfirmDeleteLoad(std::vector<std::string>& values);
};

}  // namespace BasLoad
