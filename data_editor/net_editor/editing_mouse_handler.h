#pragma once
// The net editor's mouse over the headless editing core: events go to the
// MouseEditor (the boundary input 44 .. 47 and the zoom window stay with the
// window's own handler), double clicks with the load tools to the load mouse
// editor, and each result is shown in the window: a new recording, the rubber
// band, the pointer, the read-out in the status bar, a zoomed view.
#include <functional>
#include <vector>

#include "data_editor/editing/mouse_editor.h"
#include "data_editor/loads/load_mouse.h"
#include "data_editor/net_editor/net_editor_window.h"

class EditingMouseHandler : public NetEditorMouseHandler {
public:
    EditingMouseHandler();

    bool mousePress(NetEditorWindow& w, Graphik::LongPoint p, int button) override;
    bool mouseMove(NetEditorWindow& w, Graphik::LongPoint p) override;
    bool mouseRelease(NetEditorWindow& w, Graphik::LongPoint p, int button) override;
    bool mouseDoubleClick(NetEditorWindow& w, Graphik::LongPoint p, int button) override;
    bool keyPress(NetEditorWindow& w, int key) override;

    DataEditing::MouseEditor& editor() { return ed_; }
    BasLoad::LoadMouseEditor& loadEditor() { return loads_; }
    // The graphic pop-up menu at the cursor (right button); unset: none.
    std::function<void(NetEditorWindow& w)> PopupMenuHook;

    // Shows one result in the window; true when the view is to be recorded anew.
    bool apply(NetEditorWindow& w, const DataEditing::MouseResult& r);

private:
    bool windowOwns() const;
    void sync(NetEditorWindow& w);
    void publish();
    void drawBand(const std::vector<DataEditing::WorldLine>& band);

    BoundaryInputHandler boundary_;
    DataEditing::MouseEditor ed_;
    BasLoad::LoadMouseEditor loads_;
    int32_t seenState_ = -1;
    std::vector<DataEditing::WorldLine> band_;  // the band drawn last
    bool loadRedraw_ = false;
    bool boundaryPress_ = false;  // a press the window took: its release goes there
    int32_t buttons_ = 0;
    bool zoomWindowEnabled_ = true;  // as the core's last result left it  // buttons held since their press  // a press went to the window's handler
};
