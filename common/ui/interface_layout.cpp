/*
 * Keeps a window's position and its toolbar arrangement from one run to the next, and measures
 * toolbars that stand upright. Position and state are stored as single numbers in ClsKalder's
 * private settings, while the bars of each window kind have a small text file of their own. Saving
 * writes one line per dock container between two frame lines, and loading accepts the file only in
 * that shape. GetTbarSetting returns true when the caller has to build the default bars and false
 * when the stored ones are in place. Errors while loading or saving a layout end in
 * KalderErrorHandling, whereas GetIndexFromKey throws to its caller.
 */
#include "common/ui/interface_layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/core/cls_kalder.h"
#include "platform/core/atomic_file.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "platform/ui/kaltbar.h"

namespace {

// These numbers are stored as WindowState, so changing them would alter the meaning of settings
// already saved.
constexpr int kStateNormal = 0;
constexpr int kStateMinimized = 1;
constexpr int kStateMaximized = 2;

const char* const kLayoutOpen = "<Layout>";
const char* const kLayoutClose = "</Layout>";

// Whole number of a settings text; the default when there is none.
int storedInt(const std::string& app, const std::string& section, const std::string& key, int fallback) {
    // A missing entry comes back as the fallback's own text and passes through the same
    // conversion. " 12 " gives 12, while "12px" fails to convert and gives the fallback.
    const std::string text = ClsKalder::GetPrivateSettingText(app, section, key, std::to_string(fallback));
    bool ok = false;
    const int v = QString::fromStdString(text).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// A button that hosts a control does not count here, so the two measuring functions leave it out.
bool isVisibleButton(const KalTBar::cToolbar& bar, int i) {
    return bar.ButtonVisible(i) && bar.ButtonControl(i) == nullptr;
}

// True when the text has the frame and four container lines.
bool isLayoutFile(const QString& text) {
    if (!text.startsWith(QString(kLayoutOpen) + "\r\n") || !text.endsWith(QString("\r\n") + kLayoutClose))
        return false;
    const QStringList lines = text.split("\r\n");
    // Six lines are the opening mark, four containers and the closing mark. What SaveTbarSetting
    // writes therefore passes only while DockContainers::count() is four.
    if (lines.size() != 6) return false;
    for (int i = 1; i <= 4; ++i)
        if (!KalTBar::vbalDockContainer::isLayoutLine(lines[i])) return false;
    return true;
}

}  // namespace

// Reads the number between the first "(" and the next ")": "btn( 12 )" gives 12. A key without
// such a pair gives -1, which "btn(-1)" gives as well. Empty brackets or other text in them throw
// a type mismatch, and a number beyond 32 bits throws an overflow.
int32_t ClsInerfaceSettingUi::GetIndexFromKey(const std::string& SKey) {
    const size_t open = SKey.find('(');
    if (open == std::string::npos) return -1;
    const size_t close = SKey.find(')', open);
    if (close == std::string::npos) return -1;
    std::string inner = SKey.substr(open + 1, close - open - 1);
    while (!inner.empty() && std::isspace(static_cast<unsigned char>(inner.front()))) inner.erase(0, 1);
    while (!inner.empty() && std::isspace(static_cast<unsigned char>(inner.back()))) inner.pop_back();
    if (inner.empty()) throw plat::VbError(plat::kErrTypeMismatch, "لا يوجد عدد في المفتاح '" + SKey + "'");
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise be taken for a fault of this number.
    errno = 0;
    const long long v = std::strtoll(inner.c_str(), &end, 10);
    // Tested before the range, so a number with letters behind it counts as a type mismatch
    // however long it is.
    if (*end != '\0') throw plat::VbError(plat::kErrTypeMismatch, "لا يوجد عدد في المفتاح '" + SKey + "'");
    if (errno == ERANGE || v > INT32_MAX || v < INT32_MIN)
        throw plat::VbError(plat::kErrOverflow, "العدد في المفتاح '" + SKey + "' خارج المدى");
    return static_cast<int32_t>(v);
}

// The widest visible button sets the width of an upright bar; with none visible the result is 0.
int32_t ClsInerfaceSettingUi::getVerticalWidth(const KalTBar::cToolbar& tbrThis) {
    int32_t w = 0;
    for (int i = 0; i < tbrThis.ButtonCount(); ++i)
        if (isVisibleButton(tbrThis, i) && tbrThis.ButtonWidth(i) > w) w = tbrThis.ButtonWidth(i);
    return w;
}

// Takes the widest button as the row width and adds up the rows. Two buttons of 20 by 20, a
// separator no wider than that and a button 20 wide and 16 high give 20 for the first row, 20 + 8
// at the separator and 16 for the last row, 64 in all.
int32_t ClsInerfaceSettingUi::getVerticalHeight(const KalTBar::cToolbar& tbrThis) {
    const int32_t width = getVerticalWidth(tbrThis);
    int32_t total = 0;
    int32_t rowHeight = 0;
    int32_t rowWidth = 0;
    for (int i = 0; i < tbrThis.ButtonCount(); ++i) {
        if (!isVisibleButton(tbrThis, i)) continue;
        const int32_t bw = tbrThis.ButtonWidth(i);
        const int32_t bh = tbrThis.ButtonHeight(i);
        if (tbrThis.ButtonStyle(i) == 1) {
            total += rowHeight + 8;
            rowHeight = 0;
            rowWidth = 0;
        } else if (rowWidth + bw > width) {
            // The row width is reset only at a separator.
            total += rowHeight;
            rowWidth += bw;
            rowHeight = bh > 0 ? bh : 0;
        } else {
            rowHeight = std::max(rowHeight, bh);
            rowWidth += bw;
        }
    }
    // A row is added to total only when the next one starts, so the last is still open here.
    return total + rowHeight;
}

void ClsInerfaceSettingUi::TbrButtonsEnabled(KalTBar::cToolbar& tbrThis, bool bEnabled) {
    for (int i = 0; i < tbrThis.ButtonCount(); ++i) tbrThis.setButtonEnabled(i, bEnabled);
}

void ClsInerfaceSettingUi::SaveFormSetting(QWidget& ObjFrm, const std::string& AppTitle,
                                           const std::string& StrSection) {
    const int state = ObjFrm.isMinimized() ? kStateMinimized
                      : ObjFrm.isMaximized() ? kStateMaximized : kStateNormal;
    // A minimized window stores nothing, so the state and position saved before remain valid.
    if (state == kStateMinimized) return;
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "WindowState", int32_t{state});
    // When maximized, only the state is stored; the last normal position and size stay in the
    // settings.
    if (state == kStateMaximized) return;
    // x and y include the window frame while width and height do not. GetFormSetting uses move and
    // resize, which count in the same way, so the window does not shift or grow from run to run.
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "MainLeft", int32_t{ObjFrm.x()});
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "MainTop", int32_t{ObjFrm.y()});
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "MainWidth", int32_t{ObjFrm.width()});
    ClsKalder::SavePrivateSetting(AppTitle, StrSection, "MainHeight", int32_t{ObjFrm.height()});
}

void ClsInerfaceSettingUi::GetFormSetting(QWidget& ObjFrm, const std::string& AppTitle,
                                          const std::string& StrSection) {
    // With nothing stored the window starts maximized, and its normal position is left alone.
    const int state = storedInt(AppTitle, StrSection, "WindowState", kStateMaximized);
    if (state == kStateMaximized) {
        ObjFrm.setWindowState(ObjFrm.windowState() | Qt::WindowMaximized);
        return;
    }
    ObjFrm.setWindowState(state == kStateMinimized ? Qt::WindowMinimized : Qt::WindowNoState);
    const int left = storedInt(AppTitle, StrSection, "MainLeft", ObjFrm.x());
    const int top = storedInt(AppTitle, StrSection, "MainTop", ObjFrm.y());
    int width = storedInt(AppTitle, StrSection, "MainWidth", ObjFrm.width());
    int height = storedInt(AppTitle, StrSection, "MainHeight", ObjFrm.height());
    // A stored size of zero or less is replaced by the present one, since an empty rectangle would
    // also spoil the screen test below.
    if (width <= 0) width = ObjFrm.width();
    if (height <= 0) height = ObjFrm.height();
    QRect rect(left, top, width, height);
    // A window stored on a screen that is gone comes back on the primary screen.
    bool onScreen = false;
    // Any overlap with a screen's free area is enough; a window partly outside stays where it was.
    for (const QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().intersects(rect)) onScreen = true;
    if (!onScreen)
        if (const QScreen* s = QGuiApplication::primaryScreen()) rect.moveTopLeft(s->availableGeometry().topLeft());
    ObjFrm.move(rect.topLeft());
    ObjFrm.resize(rect.size());
}

// A value outside the list gives an empty name. Loading and saving a layout treat that as an
// error, while RemoveTbarSetting then does nothing.
std::string ClsInerfaceSettingUi::TbarSettingFileName(FormIndex IForm) {
    switch (IForm) {
        case FormIndex::MDIDataForm: return "MDIData.xml";
        case FormIndex::SDIDataForm: return "SDIData.xml";
        case FormIndex::MDISolverForm: return "MDISolver.xml";
        case FormIndex::MDIGraphicForm: return "MDIGraphic.xml";
        case FormIndex::MDIPeloraForm: return "MDIPelora.xml";
        case FormIndex::MDIToolsForm: return "MDITools.xml";
        case FormIndex::MDISectionForm: return "MDISection.xml";
        case FormIndex::MDIListForm: return "MDIList.xml";
    }
    return {};
}

bool ClsInerfaceSettingUi::GetTbarSetting(KalTBar::DockContainers& Objform, FormIndex IForm,
                                          std::vector<std::string>& SKey, std::vector<QWidget*>& hwnd) {
    try {
        const std::string name = TbarSettingFileName(IForm);
        if (name.empty())
            throw plat::VbError(plat::kErrBadFileNameOrNumber, "no layout file for window kind " +
                                                                   std::to_string(static_cast<int>(IForm)));
        const std::string path = plat::settingsFileForRead(name);
        // No layout yet (first start, or reset): the default bars, no message.
        if (!plat::fileExists(path)) return true;
        const QString text = QString::fromStdString(plat::readWholeFile(path));
        if (text.isEmpty()) return true;
        // A damaged file is left alone and the default bars are built.
        if (!isLayoutFile(text)) return true;

        QStringList keys;
        QList<QWidget*> windows;
        // The two lists belong together by position. If hwnd is shorter, the keys left over get a
        // null window, so both lists passed to RestoreLayout have the same length.
        for (size_t i = 0; i < SKey.size(); ++i) {
            keys << QString::fromStdString(SKey[i]);
            windows << (i < hwnd.size() ? hwnd[i] : nullptr);
        }
        // Each container gets the whole text and the full lists, and is hidden before it is
        // restored.
        for (int i = 0; i < KalTBar::DockContainers::count(); ++i) {
            Objform[i].setVisible(false);
            Objform[i].RestoreLayout(text, keys, windows);
        }
        // The lists are emptied only after the last container is restored. On every path that
        // returns true they keep their entries, which the caller can still use for the default
        // bars.
        SKey.clear();
        hwnd.clear();
        return false;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return true;
    }
}

void ClsInerfaceSettingUi::SaveTbarSetting(KalTBar::DockContainers& Objform, FormIndex IForm) {
    try {
        const std::string name = TbarSettingFileName(IForm);
        if (name.empty())
            throw plat::VbError(plat::kErrBadFileNameOrNumber, "no layout file for window kind " +
                                                                   std::to_string(static_cast<int>(IForm)));
        QString text = kLayoutOpen;
        // The containers are written in index order, one line each, joined by "\r\n", the line end
        // that isLayoutFile splits at.
        for (int i = 0; i < KalTBar::DockContainers::count(); ++i) text += "\r\n" + Objform[i].SaveLayout();
        text += "\r\n";
        text += kLayoutClose;
        // Written through a temporary file: a failed write keeps the old layout.
        plat::writeFileAtomically(plat::settingsFileForWrite(name), text.toStdString());
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
}

// Deletes the file that SaveTbarSetting writes. When GetTbarSetting then finds no layout, it
// returns true and the default bars are built.
void ClsInerfaceSettingUi::RemoveTbarSetting(FormIndex IForm) {
    const std::string name = TbarSettingFileName(IForm);
    if (!name.empty()) plat::removeFile(plat::settingsFileForWrite(name));
}
