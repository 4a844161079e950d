#pragma once
// The Qt dialogs of the soil, polygon, design and project data: thin windows
// over the headless models of dialogs/core. Every dialog is modal and right to
// left; its boxes mirror the model's boxes, its buttons run the model's Save,
// Save as, Load and Cancel.
#include <QDateEdit>
#include <QDialog>
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data_editor/dialogs/core/design_dialogs.h"
#include "data_editor/dialogs/core/polygon_editors.h"

class QLineEdit;
class QLabel;
class QGridLayout;
class QBoxLayout;
class QTableWidget;
class QTabWidget;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QComboBox;
class QListWidget;
class QScrollBar;
class QGroupBox;
class QMenu;
class QKeyEvent;
class QAction;

namespace dedialogs {

// Opens a data dialog by its menu key: "soil" (the soil dialog of the
// project's method), "halfspace", "groundwater", "borings", "soilnet",
// "limitdepth", "neighbours", "reinforcement", "rftparameters", "temperature",
// "description", "boundary", "openings". True when the dialog saved its data.
bool showDataDialog(const std::string& key, QWidget* parent);
// The load polygon editor on the polygons of the slab loads (metres, kN/m2);
// true when OK wrote them back.
bool showLoadPolygonEditor(std::vector<kalfiles::LoadPolygon>& polygons, int singlePolygon, bool formulaRequest,
                           QWidget* parent);

// Chooses a file for Load (save false) or Save as (save true) with the
// extension "BAU", "P23", ...; Save as suggests `name` (the dialog's file of
// the last Load or Save as). "" when cancelled. Replaceable for tests.
using FileChooser =
    std::function<std::string(QWidget* owner, bool save, const std::string& ext, const std::string& name)>;
FileChooser& fileChooser();

// The base of the forms: boxes bound to line edits, the file buttons.
class ModelForm : public QDialog {
public:
    ModelForm(QWidget* parent, const std::string& caption, const std::string& helpTopic);
    QLineEdit* edit(const std::string& name) const;
    QPushButton* button(const std::string& name) const;
    void pull();  // model boxes into the line edits
    void push();  // line edits into the model boxes

protected:
    QLineEdit* bind(Box& box, int maxLength = 0);
    // A labelled box with its unit in one row of the grid.
    QLineEdit* addRow(QGridLayout* grid, int row, const std::string& label, Box& box, const std::string& unit,
                      int maxLength = 0);
    QPushButton* addButton(QBoxLayout* row, const std::string& name, const std::string& caption);
    // The arrows of a box: buttons name + "Up" and name + "Down". A step the
    // model refuses (false) beeps; then `after` (else the boxes) shows the
    // model and the box takes the focus.
    QWidget* upDown(const std::string& name, const std::string& box, std::function<bool()> up,
                    std::function<bool()> down, std::function<void()> after = {});
    // Save, Cancel, Help, Load..., Save as... of a file dialog model.
    QBoxLayout* fileButtons(FileDialogModel& model, const std::string& ext, const std::function<void()>& refresh);
    void showFailed(const std::string& name);
    // Enter in a box moves to the first enabled widget of its list (boxes or
    // buttons by name); a box without a list moves to the next in the focus chain.
    void setEnterChain(const std::string& box, std::vector<std::string> targets);
    // Enter on a button that has the focus presses it (where Enter in the last box leads).
    void keyPressEvent(QKeyEvent* event) override;
    std::vector<std::pair<Box*, QLineEdit*>> bound_;
    std::string helpTopic_;

private:
    void enterPressed(const std::string& box);
    std::map<std::string, std::vector<std::string>> enterChains_;
    bool enterTaken_ = false;  // a box's Enter has moved the focus
};

class HalfSpaceSoilForm : public ModelForm {
public:
    explicit HalfSpaceSoilForm(QWidget* parent = nullptr);
    HalfSpaceSoilDialog model;
    QTabWidget* tabs = nullptr;
    QComboBox* definition = nullptr;
    void refresh();

private:
    QLabel *esText_ = nullptr, *esSymbol_ = nullptr, *esUnit_ = nullptr, *nueText_ = nullptr, *nueSymbol_ = nullptr, *nueUnit_ = nullptr;
    std::vector<QRadioButton*> factors_, cii_, cij_;
    void take();
};

class GroundwaterSoilForm : public ModelForm {
public:
    explicit GroundwaterSoilForm(QWidget* parent = nullptr);
    GroundwaterSoilDialog model;
};

class WinklerSoilForm : public ModelForm {
public:
    explicit WinklerSoilForm(QWidget* parent = nullptr);
    WinklerSoilDialog model;
    QTableWidget* grid = nullptr;
    void fillGrid();
    void takeGrid();
};

class SoilNetForm : public ModelForm {
public:
    explicit SoilNetForm(QWidget* parent = nullptr);
    SoilNetDialog model;
    QCheckBox* constant = nullptr;
};

class LimitDepthForm : public ModelForm {
public:
    explicit LimitDepthForm(QWidget* parent = nullptr);
    LimitDepthDialog model;
    QListWidget* profiles = nullptr;
    std::vector<QRadioButton*> options;
    void refresh();
};

class NeighbourForm : public ModelForm {
public:
    explicit NeighbourForm(QWidget* parent = nullptr);
    NeighbourDialog model;
    QTableWidget* grid = nullptr;
    void fillGrid();
};

class ReinforcementForm : public ModelForm {
public:
    explicit ReinforcementForm(QWidget* parent = nullptr);
    ReinforcementDialog model;
    QComboBox* code = nullptr;
    std::vector<QRadioButton*> concrete, steel;
    void refresh();

private:
    QLabel *fckText_ = nullptr, *fykText_ = nullptr, *fcSymbol_ = nullptr, *fySymbol_ = nullptr;
    bool filling_ = false;
};

class DesignParametersForm : public ModelForm {
public:
    explicit DesignParametersForm(QWidget* parent = nullptr);
    DesignParametersDialog model;
    QTabWidget* tabs = nullptr;
    // Member (0) and member (1) of the five flag groups, by flag number (Xi, Chi, Beta1, RmaxACI, RmaxECP).
    std::vector<QRadioButton*> byCode = std::vector<QRadioButton*>(5), entered = std::vector<QRadioButton*>(5);
    std::vector<QRadioButton*> asT, asC;
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TemperatureForm : public ModelForm {
public:
    explicit TemperatureForm(QWidget* parent = nullptr);
    TemperatureDialog model;
};

class DescriptionForm : public ModelForm {
public:
    explicit DescriptionForm(QWidget* parent = nullptr);
    DescriptionDialog model;
    // The date picker beside the date: a chosen day writes its long date into
    // the box; a box text that is a long date sets the picker, any other leaves it.
    QDateEdit* picker = nullptr;
    void syncPicker();

private:
    bool syncing_ = false;
};

// The picture of a polygon with its current segment; a click picks a segment.
// Chords blue, the current one red, arcs black and the current arc green.
// Drawn in hundredths of the display length unit with y upwards: the figure
// takes two thirds of the fitting direction with one sixth free at the left
// and the top; when all its points coincide the previous scale stays.
class PolygonPreview : public QWidget {
public:
    std::function<std::vector<ArcSegment>()> segments;
    std::function<int()> current;  // 1-based, 0 none
    std::function<void(int)> picked;
    std::function<void(QPoint)> rightReleased;  // after the pick, at the cursor (global)
    bool onlyCurrent = false;
    explicit PolygonPreview(QWidget* parent = nullptr);
    // The user scale of the picture (picture units), as the last fitting left it.
    struct UserScale {
        double left = 0, top = 0, width = 0, height = 0;
        bool set = false;
    };
    UserScale userScale() const;
    // Fits the picture to the figure shown now (the preview's redraw).
    void refit();
    // Where a point in display units lies in the picture as it is fitted now.
    QPointF pixelOf(Pt p) const;

protected:
    std::vector<ArcSegment> shown() const;
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    UserScale scale_;
};

class PolygonEditorForm : public ModelForm {
public:
    PolygonEditorForm(QWidget* parent, const std::string& caption, const std::string& helpTopic);
    QScrollBar *polygonBar = nullptr, *segmentBar = nullptr;
    QGroupBox *polygonFrame = nullptr, *segmentFrame = nullptr;
    PolygonPreview* preview = nullptr;
    virtual void refresh() = 0;

protected:
    bool updating_ = false;
};

class LoadPolygonForm : public PolygonEditorForm {
public:
    LoadPolygonForm(const std::vector<kalfiles::LoadPolygon>& polygons, int single, bool formulaRequest,
                    QWidget* parent = nullptr);
    std::unique_ptr<LoadPolygonEditor> model;
    std::vector<kalfiles::LoadPolygon> written;  // the polygons after OK
    QCheckBox* constantLoad = nullptr;
    QMenu* popupMenu = nullptr;  // mnuPopUpMenu of the polygon picture
    void refresh() override;

private:
    // The page's boxes into the model; a box that holds no number is refused (its message, the focus).
    bool pageTaken();
};

class OpeningForm : public PolygonEditorForm {
public:
    OpeningForm(bool boundaryMode, QWidget* parent = nullptr);
    OpeningEditor model;
    QCheckBox *arcData = nullptr, *reverseRadius = nullptr, *reverseRotation = nullptr;
    PolygonPreview* segmentPreview = nullptr;
    QLabel* rmin = nullptr;
    QMenu* popupMenu = nullptr;  // mnuPopUpMenu of the polygon picture
    void refresh() override;
    // The pop-up menu at a global point, its items enabled as their controls.
    void showPopup(QPoint global);

private:
    bool pageTaken();  // as the load editor's
    QAction* item(const char* name) const;
};

}  // namespace dedialogs
