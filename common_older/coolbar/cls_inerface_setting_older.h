// The older common library's tool-bar settings class: tool bars placed in the
// bands of a cool bar, buttons built from a list, and the band layout and
// window placement kept in the per-user settings store.
//
// A cool bar is the row-wise band arrangement of a main window's top tool-bar
// area: each band holds one tool bar, bands follow their positions, a band
// with the new-row flag starts a row. Sizes are twips (15 per pixel).
#pragma once

#include <QIcon>
#include <QList>

#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QToolBar;
class QWidget;

namespace older {

constexpr int kTwipsPerPixel = 15;

struct CoolBand {
    std::string key;
    int position = 1;   // 1-based place in the arrangement
    int width = 2300;   // twips
    bool newRow = false;
    bool visible = true;
    int minHeight = 390;  // twips
    QToolBar* child = nullptr;
};

class CoolBar {
public:
    explicit CoolBar(QMainWindow* host = nullptr) : host_(host) {}

    int Height = 390;  // twips
    bool Visible = true;
    std::vector<CoolBand> Bands;  // in collection order

    void Clear() { Bands.clear(); }
    // Adds a band at the 1-based index (at the end when beyond it).
    CoolBand& Add(int index, const std::string& key, bool newRow, bool visible);
    CoolBand* Item(const std::string& key);
    // Lays the tool bars into the host window as the bands give them.
    void Refresh();
    // Reads positions, rows and widths back from the host window (the user
    // may have moved the tool bars).
    void ReadArrangement();
    QMainWindow* host() const { return host_; }

private:
    QMainWindow* host_;
};

// Button styles of the tool-bar control.
enum TbrButtonStyle { tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3, tbrPlaceholder = 4 };

// Per tool bar: its image list (index 1 = first image).
void setImageList(QToolBar* toolbar, const QList<QIcon>& images);
// The style of a button (an action of the tool bar).
int buttonStyle(const QAction* button);
void setButtonStyle(QAction* button, int style);
// The 1-based image index a button shows (0: none).
int buttonImage(const QAction* button);

class ClsInerfaceSetting {
public:
    void MakeToolbarTransparent(const std::vector<QToolBar*>& ObjTbr, bool bTransparent, int NTbr);
    void SaveFormSetting(QWidget* ObjFrm, const std::string& AppTitle, const std::string& StrSection);
    void GetFormSetting(QWidget* ObjFrm, const std::string& AppTitle, const std::string& StrSection);
    void SaveTbarSetting(CoolBar& ObjCoolBar, const std::string& AppTitle, const std::string& StrSection);
    // False when the layout was restored, true when the restore failed.
    bool GetTbarSetting(CoolBar& ObjCoolBar, const std::string& AppTitle, const std::string& StrSection, int NBand);
    void TbrButtonsEnabled(QToolBar* ObjTbr, bool bEnabled);
    void CoolBarVisible(CoolBar& ObjCoolBar, const std::vector<QAction*>& ObjMnuVeiwTbr, int NTbr);
    void SetTbarWithCoolBar(CoolBar& ObjCoolBar, const std::vector<QToolBar*>& tbrNav,
                            const std::vector<QAction*>& MnuVeiwToolBar, const std::vector<std::string>& TbrBand);
    // Pairs (key, caption); "Seperator" as caption makes a separator.
    void CreateTbarButtons(QToolBar* ObjTbar, const std::vector<std::string>& maToolBarData, bool WithoutText = false);
    void SetTbarImage(QToolBar* ObjTbar);
    void RepaintTbarWithCoolBar(CoolBar& ObjCoolBar, const std::vector<QToolBar*>& ObjtbrNav);
    void HideCoolBar(CoolBar& ObjCoolBar);

    // True while HideCoolBar hides a cool bar.
    static bool CoolBarHiding;
};

}  // namespace older
