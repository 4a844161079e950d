/*
 * Keeps the tool-bar bands and the window placement in the settings store and applies them to Qt
 * widgets. For a restore, GetTbarSetting rebuilds the bands hidden, SetTbarWithCoolBar then
 * attaches the tool bars and takes their visibility from the menu actions, and Refresh lays them
 * out in the host window. For a save, SaveTbarSetting first has ReadArrangement take over what the
 * user moved, writes the bands and empties the cool bar. Button styles, image numbers and image
 * lists live as dynamic properties on the Qt objects, not in the classes here.
 */
#include "common_older/coolbar/cls_inerface_setting_older.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <map>

#include "common/core/cls_kalder.h"
#include "platform/core/vb_number.h"
#include "platform/core/vb_error.h"

namespace older {

// Shared by all instances. RepaintTbarWithCoolBar returns at once while it is true, so a repaint
// set off by hiding the bars does not lay them out again.
bool ClsInerfaceSetting::CoolBarHiding = false;

namespace {

// Names of the dynamic properties: style and image on the QAction, image list on the QToolBar. One
// that was not set reads as 0, which means tbrDefault or no image.
const char* kStyleProperty = "tbrStyle";
const char* kImageProperty = "tbrImage";
const char* kImageListProperty = "tbrImageList";

std::string text(int v) { return std::to_string(v); }

// The stored value that is no number of its kind, named with its place in the store.
[[noreturn]] void notConvertible(const std::string& app, const std::string& section, const std::string& key,
                                 const std::string& value, const char* kind) {
    throw std::runtime_error("القيمة المحفوظة '" + value + "' للمفتاح '" + key + "' في القسم '" + section +
                             "' من إعدادات '" + app + "' ليست " + kind);
}

// A whole number as stored; a text that is no number is an error, not 0.
int readInt(const std::string& app, const std::string& section, const std::string& key, int def) {
    const KalderVariant v = ClsKalder::GetPrivateSetting(app, section, key, def);
    if (std::holds_alternative<std::string>(v)) {
        const std::string& t = std::get<std::string>(v);
        const std::optional<double> d = plat::vbParseNumber(t);
        // The range is checked before CIntPrivate converts, because a text such as "3000000000"
        // parses well as a double but does not fit an int. Values stored as another kind than text
        // skip this check.
        if (!d || !std::isfinite(*d) || *d < -2147483648.0 || *d > 2147483647.0)
            notConvertible(app, std::string(section), key, t, "عدداً صحيحاً");
    }
    return ClsKalder::CIntPrivate(v);
}

// A window's stored place: a value that is no number keeps the window's own.
int readIntOr(const std::string& app, const std::string& section, const std::string& key, int def) {
    // The default therefore serves two cases: a missing key, through readInt, and a text that does
    // not convert, through the exception.
    try {
        return readInt(app, section, key, def);
    } catch (const std::runtime_error&) {
        return def;
    }
}

// Unlike readInt this takes no default: a missing key arrives as empty text and throws, which
// makes GetTbarSetting fail as a whole.
bool readBool(const std::string& app, const std::string& section, const std::string& key) {
    const KalderVariant v = ClsKalder::GetPrivateSetting(app, section, key, std::string());
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    const std::string s = BasGlobal::VariantText(v);
    if (s.empty()) throw std::runtime_error("لا توجد قيمة محفوظة للمفتاح '" + key + "'");
    if (s == "True" || s == "true") return true;
    if (s == "False" || s == "false") return false;
    // Other text must be a number, and any value but 0 is true. The "-1" and "0" that
    // SaveTbarSetting writes are read here as true and false, while "maybe" throws.
    if (std::holds_alternative<std::string>(v)) {
        const std::optional<double> d = plat::vbParseNumber(s);
        if (!d || !std::isfinite(*d)) notConvertible(app, section, key, s, "قيمة منطقية");
        return *d != 0;
    }
    return ClsKalder::CIntPrivate(v) != 0;
}

}  // namespace

// Inserts the band and renumbers all positions to 1..n, so position and collection order agree
// afterwards. The returned reference points into Bands and is good only until the next Add or
// Clear.
CoolBand& CoolBar::Add(int index, const std::string& key, bool newRow, bool visible) {
    CoolBand band;
    band.key = key;
    band.newRow = newRow;
    band.visible = visible;
    // An index below 1 appends, and one past the end is cut back to the end: with two bands, index
    // 5 gives min(2, 4) = 2, so the new band gets position 3.
    const size_t at = index < 1 ? Bands.size() : std::min(Bands.size(), static_cast<size_t>(index - 1));
    Bands.insert(Bands.begin() + static_cast<std::ptrdiff_t>(at), band);
    for (size_t i = 0; i < Bands.size(); ++i) Bands[i].position = static_cast<int>(i) + 1;
    return Bands[at];
}

// The first band with the key wins, and nullptr means there is none. The pointer goes stale when
// Bands changes size.
CoolBand* CoolBar::Item(const std::string& key) {
    for (CoolBand& b : Bands)
        if (b.key == key) return &b;
    return nullptr;
}

void CoolBar::Refresh() {
    if (!host_) return;
    // Sorting pointers leaves the collection order of Bands as it is.
    std::vector<CoolBand*> order;
    for (CoolBand& b : Bands) order.push_back(&b);
    std::stable_sort(order.begin(), order.end(), [](const CoolBand* a, const CoolBand* b) {
        return a->position < b->position;
    });
    // All bars are taken out before the first goes back in, so that order and rows are built anew.
    // The break goes first, because Qt finds it through the bar it stands before, which must still
    // be in the layout.
    for (CoolBand* b : order) {
        if (!b->child) continue;
        host_->removeToolBarBreak(b->child);
        host_->removeToolBar(b->child);
    }
    bool first = true;
    for (CoolBand* b : order) {
        if (!b->child) continue;
        // A break in front of the first bar would open the area with an empty row, so the flag
        // counts only from the second bar on.
        if (b->newRow && !first) host_->addToolBarBreak(Qt::TopToolBarArea);
        host_->addToolBar(Qt::TopToolBarArea, b->child);
        // The minimum width is a quarter of the band's width in pixels: 3000 twips / 15 / 4 = 50.
        b->child->setMinimumWidth(std::max(0, b->width / kTwipsPerPixel / 4));
        b->child->setMinimumHeight(std::max(0, b->minHeight / kTwipsPerPixel));
        // removeToolBar has hidden the bar, so visibility must be set again after adding it.
        b->child->setVisible(Visible && b->visible);
        first = false;
    }
}

// Takes rows, widths and order from the tool bars on screen into Bands. The geometry is read for
// visible bars only; isVisible is false while the host window is not shown, and then the bands
// stay as they were.
void CoolBar::ReadArrangement() {
    if (!host_) return;
    std::vector<CoolBand*> placed;
    for (CoolBand& b : Bands)
        if (b.child && b.child->isVisible()) placed.push_back(&b);
    if (placed.empty()) return;
    const bool rtl = host_->layoutDirection() == Qt::RightToLeft;
    // Reading order: by top edge, then along the row from its leading side, which is the right
    // edge in a right-to-left window.
    std::stable_sort(placed.begin(), placed.end(), [rtl](const CoolBand* a, const CoolBand* b) {
        const QRect ga = a->child->geometry(), gb = b->child->geometry();
        if (ga.top() != gb.top()) return ga.top() < gb.top();
        return rtl ? ga.right() > gb.right() : ga.left() < gb.left();
    });
    // The old flags are saved because placed points into Bands and the loop below overwrites them;
    // the merge with the hidden bands still needs them.
    std::map<const CoolBand*, bool> wasNewRow;
    for (CoolBand* b : placed) wasNewRow[b] = b->newRow;
    int row = placed.front()->child->geometry().top();
    for (size_t i = 0; i < placed.size(); ++i) {
        CoolBand* b = placed[i];
        const int top = b->child->geometry().top();
        // A top edge differing from that of the bar before starts a row: tops 0, 0, 26 give false,
        // false, true.
        b->newRow = i > 0 && top != row;
        row = top;
        b->width = b->child->width() * kTwipsPerPixel;
    }
    // Hidden bands keep their places: the shown ones fill the places shown
    // bands had, in their new order. A row a hidden band starts is the row
    // of the shown band after it, not a second break.
    std::vector<CoolBand> previous = Bands;
    std::stable_sort(previous.begin(), previous.end(),
                     [](const CoolBand& a, const CoolBand& b) { return a.position < b.position; });
    std::vector<CoolBand> sorted;
    size_t next = 0;
    bool hiddenBreak = false;
    // One slot per band in the old order. The visible slots are as many as the entries of placed,
    // so next stays in range. Bands must not be replaced inside this loop, since placed still
    // points into it.
    for (const CoolBand& old : previous) {
        if (!(old.child && old.child->isVisible())) {
            sorted.push_back(old);
            hiddenBreak = hiddenBreak || old.newRow;
            continue;
        }
        CoolBand shown = *placed[next];
        // Example: A is shown, H is hidden and starts a row, B follows H. On screen B sits below A
        // and was just marked as a new row, though it had no flag before. H already carries the
        // break, so the mark on B is dropped; with both, showing H again would split the row.
        if (hiddenBreak && shown.newRow && !wasNewRow[placed[next]]) shown.newRow = false;
        ++next;
        hiddenBreak = false;
        sorted.push_back(shown);
    }
    Bands = sorted;
    if (!Bands.empty()) Bands.front().newRow = false;
    for (size_t i = 0; i < Bands.size(); ++i) Bands[i].position = static_cast<int>(i) + 1;
}

void setImageList(QToolBar* toolbar, const QList<QIcon>& images) {
    toolbar->setProperty(kImageListProperty, QVariant::fromValue(images));
}

int buttonStyle(const QAction* button) {
    // Asks Qt first, so a separator that did not get its style through setButtonStyle is also
    // recognised.
    if (button->isSeparator()) return tbrSeparator;
    return button->property(kStyleProperty).toInt();
}

void setButtonStyle(QAction* button, int style) {
    button->setProperty(kStyleProperty, style);
    if (style == tbrSeparator) button->setSeparator(true);
    button->setCheckable(style == tbrCheck || style == tbrButtonGroup);
}

int buttonImage(const QAction* button) { return button->property(kImageProperty).toInt(); }

// NTbr is the last index, not a count, and the loop also stops at the end of the vector. Actions
// whose widget is not a QToolButton, such as separators, are passed over.
void ClsInerfaceSetting::MakeToolbarTransparent(const std::vector<QToolBar*>& ObjTbr, bool bTransparent, int NTbr) {
    for (int b = 0; b <= NTbr && b < static_cast<int>(ObjTbr.size()); ++b) {
        QToolBar* bar = ObjTbr[static_cast<size_t>(b)];
        bar->setProperty("flat", bTransparent);
        for (QAction* a : bar->actions())
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a))) button->setAutoRaise(bTransparent);
    }
}

void ClsInerfaceSetting::SaveFormSetting(QWidget* ObjFrm, const std::string& AppTitle, const std::string& StrSection) {
    // A minimised window writes nothing, so the placement stored before stays in force.
    if (ObjFrm->isMinimized()) return;
    const int state = ObjFrm->isMaximized() ? 2 : 0;
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "WindowState", text(state));
    // A maximised window stores only its state. The normal position and size saved earlier remain
    // in the store.
    if (state == 2) return;
    const QRect g = ObjFrm->geometry();
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "MainLeft", text(g.x() * kTwipsPerPixel));
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "MainTop", text(g.y() * kTwipsPerPixel));
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "MainWidth", text(g.width() * kTwipsPerPixel));
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "MainHeight", text(g.height() * kTwipsPerPixel));
}

// State 2 is maximised, and it is also the default, so a window with no stored or no readable
// state opens maximised and its own geometry is not touched.
void ClsInerfaceSetting::GetFormSetting(QWidget* ObjFrm, const std::string& AppTitle, const std::string& StrSection) {
    const int state = readIntOr(AppTitle, StrSection, "WindowState", 2);
    if (state == 2) {
        ObjFrm->setWindowState(ObjFrm->windowState() | Qt::WindowMaximized);
        return;
    }
    const QRect g = ObjFrm->geometry();
    const int left = readIntOr(AppTitle, StrSection, "MainLeft", g.x() * kTwipsPerPixel);
    const int top = readIntOr(AppTitle, StrSection, "MainTop", g.y() * kTwipsPerPixel);
    const int width = readIntOr(AppTitle, StrSection, "MainWidth", g.width() * kTwipsPerPixel);
    const int height = readIntOr(AppTitle, StrSection, "MainHeight", g.height() * kTwipsPerPixel);
    // The maximised and minimised flags are cleared first, so that the geometry below is given to
    // a window in its normal state.
    ObjFrm->setWindowState(ObjFrm->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    ObjFrm->setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, std::max(1, width / kTwipsPerPixel),
                        std::max(1, height / kTwipsPerPixel));
}

// Writes the bands under StrSection + "Band" with numbers from 1, the form GetTbarSetting reads.
// The arrangement has to be read first, or moves made by the user would be lost.
void ClsInerfaceSetting::SaveTbarSetting(CoolBar& ObjCoolBar, const std::string& AppTitle,
                                         const std::string& StrSection) {
    ObjCoolBar.ReadArrangement();
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "Coolbar height", text(ObjCoolBar.Height));
    const std::string bandSection = StrSection + "Band";
    for (size_t i = 0; i < ObjCoolBar.Bands.size(); ++i) {
        const CoolBand& b = ObjCoolBar.Bands[i];
        const std::string n = text(static_cast<int>(i) + 1);
        ClsKalder::SavePrivateSetting(AppTitle, bandSection, "BandPosition" + n, text(b.position));
        ClsKalder::SavePrivateSetting(AppTitle, bandSection, "BandWidth" + n, text(b.width));
        ClsKalder::SavePrivateSetting(AppTitle, bandSection, "BandKey" + n, b.key);
        ClsKalder::SavePrivateSetting(AppTitle, bandSection, "BandNewRow" + n, std::string(b.newRow ? "-1" : "0"));
    }
    // The bands are gone after a save. The cool bar must be filled again before it can be laid out
    // or saved with its bands.
    ObjCoolBar.Clear();
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "First Run", std::string("0"));
    ClsKalder::CloseHelpProg();
}

bool ClsInerfaceSetting::GetTbarSetting(CoolBar& ObjCoolBar, const std::string& AppTitle,
                                        const std::string& StrSection, int NBand) {
    try {
        ObjCoolBar.Visible = false;
        // Heights below 390 twips (26 pixels) are raised to it: a stored 300 becomes 390.
        ObjCoolBar.Height = std::max(390, readInt(AppTitle, StrSection, "Coolbar height", 390));
        const std::string bandSection = StrSection + "Band";
        struct Stored {
            int position, width;
            std::string key;
            bool newRow;
        };
        // All values are read before any band is replaced, so a value that throws leaves the old
        // bands in place. Visible is already false by then.
        std::vector<Stored> stored;
        for (int a = 1; a <= NBand; ++a) {
            const std::string n = text(a);
            Stored s;
            s.position = readInt(AppTitle, bandSection, "BandPosition" + n, 1);
            s.width = readInt(AppTitle, bandSection, "BandWidth" + n, 2300);
            s.key = ClsKalder::GetPrivateSettingText(AppTitle, bandSection, "BandKey" + n, "");
            s.newRow = readBool(AppTitle, bandSection, "BandNewRow" + n);
            if (s.position == 1) s.newRow = false;
            stored.push_back(s);
        }
        // keep the tool bars already placed in bands of the same key
        std::map<std::string, QToolBar*> children;
        for (const CoolBand& b : ObjCoolBar.Bands) children[b.key] = b.child;
        ObjCoolBar.Clear();
        // Rebuilds in position order. Records with an empty key or a position outside 1..NBand are
        // left out, and for equal positions the first record is taken. Add closes gaps: positions
        // 1 and 3 end up as 1 and 2.
        for (int i = 1; i <= NBand; ++i) {
            for (const Stored& s : stored) {
                if (s.key.empty() || s.position != i) continue;
                CoolBand& band = ObjCoolBar.Add(i, s.key, s.newRow, false);
                band.width = s.width;
                band.minHeight = 390;
                // A key that had no band before yields nullptr here; SetTbarWithCoolBar attaches
                // the bar later.
                band.child = children[s.key];
                break;
            }
        }
        return false;
    } catch (const std::exception& e) {
        BasGlobal::ShowFileErrorMessage(plat::kErrTypeMismatch, e.what());
        return true;
    }
}

void ClsInerfaceSetting::TbrButtonsEnabled(QToolBar* ObjTbr, bool bEnabled) {
    for (QAction* a : ObjTbr->actions()) a->setEnabled(bEnabled);
}

// One checked menu entry among indices 0..NTbr is enough to show the cool bar; which bars appear
// is decided by the bands' own visible flags in Refresh.
void ClsInerfaceSetting::CoolBarVisible(CoolBar& ObjCoolBar, const std::vector<QAction*>& ObjMnuVeiwTbr, int NTbr) {
    for (int c = 0; c <= NTbr && c < static_cast<int>(ObjMnuVeiwTbr.size()); ++c) {
        if (ObjMnuVeiwTbr[static_cast<size_t>(c)]->isChecked()) {
            ObjCoolBar.Visible = true;
            ObjCoolBar.Refresh();
            return;
        }
    }
    HideCoolBar(ObjCoolBar);
}

// The three lists run in parallel: entry i names the band, its tool bar and its menu action. A
// band already present is found by key and keeps its place, so a restored order survives; a
// missing one is inserted at place i + 1.
void ClsInerfaceSetting::SetTbarWithCoolBar(CoolBar& ObjCoolBar, const std::vector<QToolBar*>& tbrNav,
                                            const std::vector<QAction*>& MnuVeiwToolBar,
                                            const std::vector<std::string>& TbrBand) {
    for (size_t i = 0; i < TbrBand.size() && i < tbrNav.size(); ++i) {
        CoolBand* band = ObjCoolBar.Item(TbrBand[i]);
        if (!band) band = &ObjCoolBar.Add(static_cast<int>(i) + 1, TbrBand[i], false, false);
        band->child = tbrNav[i];
        // A bar without a menu action is hidden.
        band->visible = i < MnuVeiwToolBar.size() && MnuVeiwToolBar[i]->isChecked();
    }
    ObjCoolBar.Refresh();
}

void ClsInerfaceSetting::CreateTbarButtons(QToolBar* ObjTbar, const std::vector<std::string>& maToolBarData,
                                           bool WithoutText) {
    ObjTbar->setToolButtonStyle(WithoutText ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    // Steps over pairs; an unpaired last string is ignored.
    for (size_t b = 0; b + 1 < maToolBarData.size(); b += 2) {
        const QString key = QString::fromStdString(maToolBarData[b]);
        const QString caption = QString::fromStdString(maToolBarData[b + 1]);
        QAction* action = nullptr;
        // The spelling is part of the data format and must match the lists passed in.
        if (caption == "Seperator") {
            action = ObjTbar->addSeparator();
            setButtonStyle(action, tbrSeparator);
        } else {
            action = ObjTbar->addAction(WithoutText ? QString() : caption);
            action->setToolTip(caption);
            if (WithoutText) action->setIconText(caption);
            setButtonStyle(action, tbrDefault);
        }
        action->setObjectName(key);
    }
}

void ClsInerfaceSetting::SetTbarImage(QToolBar* ObjTbar) {
    const QList<QIcon> images = ObjTbar->property(kImageListProperty).value<QList<QIcon>>();
    int j = 0;
    for (QAction* a : ObjTbar->actions()) {
        const int style = buttonStyle(a);
        if (style == tbrSeparator || style == tbrPlaceholder) continue;
        // Only real buttons are counted: button, separator, button get 1, none, 2. The number is
        // stored even when the list is shorter, and then the icon stays unchanged.
        ++j;
        a->setProperty(kImageProperty, j);
        if (j <= images.size()) a->setIcon(images[j - 1]);
    }
}

void ClsInerfaceSetting::RepaintTbarWithCoolBar(CoolBar& ObjCoolBar, const std::vector<QToolBar*>& ObjtbrNav) {
    if (!ObjCoolBar.Visible || CoolBarHiding) return;
    int height = 0;
    for (QToolBar* bar : ObjtbrNav) {
        if (!bar || !bar->isVisible()) continue;
        bar->updateGeometry();
        height = bar->height();
        // Pending events run here, so other handlers may act on the bars between two rounds of
        // this loop.
        QApplication::processEvents();
    }
    // The height only tells that at least one visible bar was found; its value is not used
    // further.
    if (height != 0) {
        for (CoolBand& b : ObjCoolBar.Bands)
            if (b.visible) b.minHeight = 200;
        ObjCoolBar.Refresh();
    }
}

void ClsInerfaceSetting::HideCoolBar(CoolBar& ObjCoolBar) {
    CoolBarHiding = true;
    ObjCoolBar.Visible = false;
    // The bands' visible flags are left alone, so a later Refresh with Visible set brings back the
    // same bars.
    for (CoolBand& b : ObjCoolBar.Bands)
        if (b.child) b.child->setVisible(false);
    CoolBarHiding = false;
}

}  // namespace older
