/*
 * Runs modal Qt dialogs behind an interface of flag words, filter strings and in/out parameters.
 * The Show members of cCommonDialog unpack Flags into booleans and hand their own settings by
 * reference to GCommonDialog, which builds the dialog, runs it and writes the outcome back into
 * those settings. Because results replace inputs, a caller sets filter, flags and names anew
 * before showing a file dialog again. With hooking on, the cCommonDialog is also the sink: small
 * QObject adapters call it while the dialog is open. File, colour and font calls also leave their
 * outcome in the shared ClsKalder::chooseControl.
 */
#include "common/dialogs/common_dialog.h"
#include "common/drawing/font_size_controls.h"
#include "platform/qt/qt_program_start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QIcon>
#include <QPixmap>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>

#include <cmath>

#include "common/core/cls_kalder.h"
#include "common/core/kalder_enums.h"
#include "common/dialogs/dialog_layout.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

using namespace kaldlg;

namespace {

constexpr int32_t flag(EOpenFile f) { return enumValue(f); }
constexpr int32_t flag(EChooseFont f) { return enumValue(f); }

// Splits a filter into (description, pattern) pairs.
std::vector<std::pair<std::string, std::string>> filterPairs(const std::string& filter) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : filter) {
        if (c == '|' || c == ':' || c == '\0') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last pattern usually has no separator after it and would otherwise be lost.
    if (!cur.empty()) parts.push_back(cur);
    std::vector<std::pair<std::string, std::string>> pairs;
    // Stepping by two with i + 1 in range drops a description left without a pattern.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        // Two empty parts in a row end the list, as in a filter closed by a double NUL; what
        // follows them is ignored.
        if (parts[i].empty() && parts[i + 1].empty()) break;
        pairs.emplace_back(parts[i], parts[i + 1]);
    }
    return pairs;
}

// The name filter Qt shows for a pair: the description with its patterns.
QString qtNameFilter(const std::pair<std::string, std::string>& pair) {
    QString desc = qs(pair.first).trimmed();
    if (desc.endsWith(')')) {
        const qsizetype open = desc.lastIndexOf('(');
        // A description that is nothing but a bracket keeps its text, since cutting at position 0
        // would leave it empty.
        if (open > 0) desc = desc.left(open).trimmed();
    }
    QStringList patterns;
    for (const QString& p : qs(pair.second).split(';', Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (t.isEmpty()) continue;
        patterns << t;
        // Qt may match names with regard to case on some file systems, so an upper-case pattern
        // gets its lower-case twin.
        if (t.toLower() != t) patterns << t.toLower();
    }
    if (patterns.isEmpty()) patterns << "*";
    return desc + " (" + patterns.join(' ') + ")";
}

// Colours are packed with red in the low byte and blue in the third, the reverse of the usual
// #RRGGBB: 0x0000FF is red, and 0xFF9933 has red 0x33, green 0x99 and blue 0xFF. fromQColor packs
// the same way and drops alpha.
QColor toQColor(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
int32_t fromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Raises the dialog notifications of a colour or font dialog.
class HookFilter : public QObject {
public:
    // The dialog is passed as parent and so deletes the filter; the sink is not owned and must
    // outlive the dialog.
    HookFilter(cCommonDialog* sink, QObject* parent) : QObject(parent), sink_(sink) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The buttons are collected at the first Show, when the dialog has built them. The flag
        // keeps a second Show from connecting them again, which would report each press twice.
        if (event->type() == QEvent::Show && !initialised_) {
            initialised_ = true;
            auto* dialog = static_cast<QWidget*>(watched);
            // every button's press reaches the sink as a command
            const QList<QAbstractButton*> buttons = dialog->findChildren<QAbstractButton*>();
            for (int i = 0; i < buttons.size(); ++i)
                connect(buttons[i], &QAbstractButton::clicked, this, [this, dialog, i] {
                    // The command number is the button's position in the findChildren list, not an
                    // identifier of its role. Both values are locals, so a change the sink makes
                    // to them has no effect.
                    int32_t wParam = i, lParam = 0;
                    sink_->WMCommand(dialog, wParam, lParam);
                });
            sink_->InitDialog(dialog);
        } else if (event->type() == QEvent::Hide && initialised_ && !closed_) {
            closed_ = true;
            sink_->DialogClose();
        }
        // Events are watched, not consumed; returning true would stop the dialog from handling its
        // own show and hide.
        return false;
    }

private:
    cCommonDialog* sink_;
    bool initialised_ = false, closed_ = false;
};

class HookedFileDialog : public QFileDialog {
public:
    // The platform preparation runs with or without a sink. A null sink gives a plain file dialog:
    // no notifications, and accept asks nobody.
    HookedFileDialog(QWidget* parent, cCommonDialog* sink) : QFileDialog(parent), sink_(sink) {
        plat::prepareFileDialog(*this);
        if (!sink_) return;
        connect(this, &QFileDialog::currentChanged, this, [this] { sink_->FileChange(this); });
        connect(this, &QFileDialog::directoryEntered, this, [this] { sink_->FolderChange(this); });
        connect(this, &QFileDialog::filterSelected, this, [this] { sink_->TypeChange(this); });
        installEventFilter(new HookFilter(sink_, this));
    }
    void accept() override {
        // Returning without calling the base class leaves the modal loop running, so the user can
        // choose again after the sink refuses.
        if (sink_ && !sink_->ConfirmOK()) return;  // kept open
        QFileDialog::accept();
    }

private:
    cCommonDialog* sink_;
};

// Counts bytes of the string, not characters, so non-ASCII names reach the limit sooner. A text of
// exactly the capacity passes; one byte more throws, before a dialog is shown.
void checkCapacity(const std::string& text, size_t capacity) {
    if (text.size() > capacity) throw plat::VbError(plat::kErrInvalidCall, "file name longer than the dialog buffer");
}

// The classic system colours that seed the custom colours.
constexpr int32_t kSystemColors[16] = {0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
                                       0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0};

// A colour as RGB: a system colour (high bit set) becomes its value; one
// that cannot be translated gives -1.
int32_t translateColor(int32_t color) {
    if (!(static_cast<uint32_t>(color) & 0x80000000u)) return color;
    const uint32_t index = static_cast<uint32_t>(color) & 0x7FFFFFFFu;
    return index < 16 ? kSystemColors[index] : -1;
}

}  // namespace

// A missing member reads as 0, so a caller can't tell it from one stored as 0.
int32_t DeviceMode::get(const std::string& key) const {
    const auto it = members.find(key);
    return it == members.end() ? 0 : it->second;
}

// ---------------------------------------------------------------------------
// Filter helpers

std::string GCommonDialog::TrimAtNull(const std::string& text) {
    const size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

// The index counts from 1. The result is description, NUL, pattern, which filterPairs can split
// again; an empty filter or an index out of range gives an empty string.
std::string GCommonDialog::LookupFilter(const std::string& filter, int32_t index) {
    if (filter.empty() || index < 1) return {};
    const auto pairs = filterPairs(filter);
    if (index > static_cast<int32_t>(pairs.size())) return {};
    const auto& p = pairs[static_cast<size_t>(index) - 1];
    return p.first + std::string(1, '\0') + p.second;
}

// Both slash kinds count as separators whatever the platform. A path that ends in a separator
// gives an empty name.
std::string GCommonDialog::VBGetFileTitle(const std::string& sFile) {
    if (sFile.empty()) return {};
    const size_t sep = sFile.find_last_of("/\\");
    const std::string name = sep == std::string::npos ? sFile : sFile.substr(sep + 1);
    return name;
}

// ---------------------------------------------------------------------------
// File dialogs

namespace {

struct FileDialogResult {
    bool confirmed = false;
    QStringList files;
    // Counts from 1, like the FilterIndex of the callers; 0 stands until the dialog is confirmed.
    int filterIndex = 0;
};

// Shared by open and save. The arguments are inputs and stay untouched; the callers turn the
// result into their in/out parameters. The mustExist and multi arguments matter for open,
// overwritePrompt for save.
FileDialogResult runFileDialog(bool save, const std::string& Filename, const std::string& FileTitle, bool mustExist,
                               bool multi, bool overwritePrompt, const std::string& Filter, int32_t FilterIndex,
                               const std::string& InitDir, const std::string& DlgTitle, const std::string& DefaultExt,
                               QWidget* Owner, bool Hook, cCommonDialog* sink) {
    HookedFileDialog dlg(Owner, Hook ? sink : nullptr);
    // A dialog without a title of its own gets the system's Arabic one, not
    // the toolkit's translation.
    dlg.setWindowTitle(qs(!DlgTitle.empty() ? DlgTitle : save ? "حفظ باسم" : "فتح"));
    // The names list runs parallel to pairs, so a position in one is valid in the other; the
    // suffix lookup and the returned filter index rely on it.
    const auto pairs = filterPairs(Filter);
    QStringList names;
    for (const auto& p : pairs) names << qtNameFilter(p);
    if (!names.isEmpty()) {
        dlg.setNameFilters(names);
        if (FilterIndex >= 1 && FilterIndex <= names.size()) dlg.selectNameFilter(names[FilterIndex - 1]);
    }
    if (!InitDir.empty()) dlg.setDirectory(qs(InitDir));
    if (!DefaultExt.empty()) dlg.setDefaultSuffix(qs(DefaultExt));
    if (save) {
        // a name typed without an extension takes the one of the kind chosen
        auto followFilter = [&dlg, names, pairs](const QString& filter) {
            const qsizetype at = names.indexOf(filter);
            if (at < 0) return;
            // The first pattern of the kind decides: "*.PP1;*.PO1" gives the suffix PP1. A pattern
            // such as "*.*" names no single extension and leaves the earlier suffix in force.
            const QString pattern = qs(pairs[static_cast<size_t>(at)].second).split(';').front().trimmed();
            if (pattern.startsWith("*.") && !pattern.mid(2).contains('*') && !pattern.mid(2).contains('?') &&
                pattern.size() > 2)
                dlg.setDefaultSuffix(pattern.mid(2));
        };
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, followFilter);
        // The signal reports the user's choices, so the filter selected at the start has to be
        // applied by hand. This replaces the suffix set from DefaultExt when its pattern names an
        // extension.
        if (FilterIndex >= 1 && FilterIndex <= names.size()) followFilter(names[FilterIndex - 1]);
    }
    if (save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        // Multiple selection takes precedence and works on existing files whatever mustExist says.
        dlg.setFileMode(multi ? QFileDialog::ExistingFiles : mustExist ? QFileDialog::ExistingFile
                                                                         : QFileDialog::AnyFile);
    }
    const std::string proposed = !Filename.empty() ? Filename : FileTitle;
    if (!proposed.empty()) dlg.selectFile(qs(proposed));
    FileDialogResult r;
    // An accepted dialog without a file counts as cancelled, so callers may use files.front()
    // whenever confirmed is set.
    r.confirmed = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    if (!r.confirmed) return r;
    r.files = dlg.selectedFiles();
    // indexOf gives -1 for an unknown filter, or when there are none; plus 1 that is 0, and the
    // caller's own index is kept instead.
    r.filterIndex = static_cast<int>(names.indexOf(dlg.selectedNameFilter())) + 1;
    if (r.filterIndex < 1) r.filterIndex = FilterIndex;
    return r;
}

}  // namespace

// Filename and FileTitle propose a name on entry and carry the choice on return. Cancelling clears
// them and Filter, sets Flags to 0 and FilterIndex to -1, so a caller who needs the old values
// must keep copies.
bool GCommonDialog::VBGetOpenFileName(std::string& Filename, std::string& FileTitle, bool FileMustExist,
                                      bool MultiSelect, bool& ReadOnly, bool HideReadOnly, std::string& Filter,
                                      int32_t& FilterIndex, const std::string& InitDir, const std::string& DlgTitle,
                                      const std::string& DefaultExt, QWidget* Owner, int32_t& Flags, bool Hook,
                                      cCommonDialog* EventSink) {
    apiReturn_ = 0;
    extendedError_ = 0;
    // The flag word is gathered apart and reaches Flags on confirmation. It is built from the
    // boolean arguments, so other bits the caller had in Flags don't survive.
    int32_t word = 0;
    if (ReadOnly) word |= flag(EOpenFile::OFN_READONLY);
    if (HideReadOnly) word |= flag(EOpenFile::OFN_HIDEREADONLY);
    if (FileMustExist) word |= flag(EOpenFile::OFN_FILEMUSTEXIST);
    if (MultiSelect) word |= flag(EOpenFile::OFN_ALLOWMULTISELECT) | flag(EOpenFile::OFN_EXPLORER);
    if (Hook && EventSink) word |= flag(EOpenFile::OFN_EXPLORER) | flag(EOpenFile::OFN_ENABLEHOOK);
    // A multiple selection returns many names in one string and so gets the larger limit. The
    // limit is tested on the proposed names, not on the result.
    const size_t capacity = MultiSelect ? 8192 : 260;
    checkCapacity(Filename, capacity);
    checkCapacity(FileTitle, capacity);

    const FileDialogResult r = runFileDialog(false, Filename, FileTitle, FileMustExist, MultiSelect, false, Filter,
                                             FilterIndex, InitDir, DlgTitle, DefaultExt, Owner, Hook, EventSink);
    bool result = false;
    if (r.confirmed) {
        apiReturn_ = 1;
        if (MultiSelect) {
            std::string buffer;
            // One file gives its full path; several give the folder and then the bare names, NUL
            // between them: "C:/d", "a.txt", "b.txt".
            if (r.files.size() == 1) {
                buffer = ss(r.files.front());
            } else {
                buffer = ss(QFileInfo(r.files.front()).absolutePath());
                for (const QString& f : r.files) buffer += std::string(1, '\0') + ss(QFileInfo(f).fileName());
            }
            // The double NUL marks the multiple-selection form; ParseMultiFileName looks for it to
            // tell this from a plain path. FileTitle is not set here.
            Filename = buffer + std::string(2, '\0');
        } else {
            Filename = ss(r.files.front());
            FileTitle = ss(QFileInfo(r.files.front()).fileName());
        }
        Flags = word;
        FilterIndex = r.filterIndex;
        // FilterIndex must be updated first, as it picks the pair. Filter then holds that one
        // pair, no longer the whole list.
        Filter = LookupFilter(Filter, FilterIndex);
        result = true;
    } else {
        Filename.clear();
        FileTitle.clear();
        Filter.clear();
        Flags = 0;
        FilterIndex = -1;
    }
    (void)ReadOnly;  // the read-only box has no counterpart: the flag keeps its value
    ClsKalder::chooseControl = result;
    return result;
}

// Works as the open call does, but a cancelled dialog leaves FilterIndex at 0 rather than -1, and
// the flag word starts with the read-only box hidden.
bool GCommonDialog::VBGetSaveFileName(std::string& Filename, std::string& FileTitle, bool OverWritePrompt,
                                      std::string& Filter, int32_t& FilterIndex, const std::string& InitDir,
                                      const std::string& DlgTitle, const std::string& DefaultExt, QWidget* Owner,
                                      int32_t& Flags, bool Hook, cCommonDialog* EventSink) {
    apiReturn_ = 0;
    extendedError_ = 0;
    int32_t word = flag(EOpenFile::OFN_HIDEREADONLY);
    if (OverWritePrompt) word |= flag(EOpenFile::OFN_OVERWRITEPROMPT);
    if (Hook && EventSink) word |= flag(EOpenFile::OFN_EXPLORER) | flag(EOpenFile::OFN_ENABLEHOOK);
    checkCapacity(Filename, 260);
    checkCapacity(FileTitle, 260);
    const FileDialogResult r = runFileDialog(true, Filename, FileTitle, false, false, OverWritePrompt, Filter,
                                             FilterIndex, InitDir, DlgTitle, DefaultExt, Owner, Hook, EventSink);
    bool result = false;
    if (r.confirmed) {
        apiReturn_ = 1;
        Filename = ss(r.files.front());
        FileTitle = ss(QFileInfo(r.files.front()).fileName());
        Flags = word;
        FilterIndex = r.filterIndex;
        Filter = LookupFilter(Filter, FilterIndex);
        result = true;
    } else {
        Filename.clear();
        FileTitle.clear();
        Filter.clear();
        Flags = 0;
        FilterIndex = 0;
    }
    ClsKalder::chooseControl = result;
    return result;
}

// ---------------------------------------------------------------------------
// Colour and font

void GCommonDialog::initCustomColors() {
    for (int i = 0; i < 16; ++i) custom_[i] = kSystemColors[i];
    customInit_ = true;
}

int32_t GCommonDialog::CustomColor(int i) {
    if (!customInit_) initCustomColors();
    return i < 0 || i > 15 ? -1 : custom_[i];
}

void GCommonDialog::setCustomColor(int i, int32_t color) {
    // Seeding has to come before the store, or the first read afterwards would fill the table and
    // lose this colour.
    if (!customInit_) initCustomColors();
    if (i >= 0 && i <= 15) custom_[i] = color;
}

bool GCommonDialog::VBChooseColor(int32_t& Color, bool AnyColor, bool FullOpen, bool DisableFullOpen,
                                  QWidget* Owner, int32_t Flags, bool Hook, cCommonDialog* EventSink) {
    (void)AnyColor;
    (void)FullOpen;
    (void)DisableFullOpen;
    (void)Flags;
    if (!customInit_) initCustomColors();
    QColorDialog dlg(Owner);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    // Qt keeps its custom colours for the whole application, not per dialog, so custom_ is copied
    // in before the dialog runs and read back after it. The copy back also happens on cancel,
    // which keeps colours the user defined.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, toQColor(custom_[i]));
    // Black is 0 and a valid start; a negative value, such as an untranslatable system colour,
    // leaves the dialog's own initial colour.
    if (Color >= 0) dlg.setCurrentColor(toQColor(Color));
    if (Hook && EventSink) dlg.installEventFilter(new HookFilter(EventSink, &dlg));
    const bool ok = dlg.exec() == QDialog::Accepted;
    for (int i = 0; i < 16; ++i) custom_[i] = fromQColor(QColorDialog::customColor(i));
    apiReturn_ = ok ? 1 : 0;
    Color = ok ? fromQColor(dlg.currentColor()) : -1;
    ClsKalder::chooseControl = ok;
    return ok;
}

bool GCommonDialog::VBChooseFont(DialogFont& CurFont, QWidget* Owner, int32_t& Color, int32_t MinSize,
                                 int32_t MaxSize, int32_t& Flags, bool Hook, cCommonDialog* EventSink,
                                 bool BlnShowSize) {
    apiReturn_ = 0;
    extendedError_ = 0;
    // Flags is normalised in place before the dialog opens, so these changes stay even when the
    // user cancels. CurFont and Color, in contrast, change on confirmation alone.
    if (!(Flags & flag(EChooseFont::CF_PrinterFonts))) Flags |= flag(EChooseFont::CF_ScreenFonts);
    if (Color != 0) Flags |= flag(EChooseFont::CF_EFFECTS);
    if (MinSize != 0 || MaxSize != 0) Flags |= flag(EChooseFont::CF_LimitSize);
    Flags |= flag(EChooseFont::CF_NOSCRIPTSEL);
    Flags &= ~(flag(EChooseFont::CF_Apply) | flag(EChooseFont::CF_EnableTemplate) | flag(EChooseFont::CF_EnableHook));
    Flags |= flag(EChooseFont::CF_InitToLogFontStruct);

    QFont font(qs(CurFont.Name));
    // Qt needs a point size above zero, hence the fallback for a font whose size was not set.
    font.setPointSizeF(CurFont.Size > 0 ? CurFont.Size : 8.25);
    // QFont accepts weights from 1 to 1000. The Bold flag then lifts a lighter weight: Bold with
    // 400 becomes QFont::Bold, while Bold with 600 or more keeps its own weight.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(CurFont.Weight, 1, 1000)));
    if (CurFont.Bold && CurFont.Weight < 600) font.setWeight(QFont::Bold);
    font.setItalic(CurFont.Italic);
    font.setUnderline(CurFont.Underline);
    font.setStrikeOut(CurFont.Strikethrough);
    QFontDialog dlg(font, Owner);
    dlg.setOption(QFontDialog::DontUseNativeDialog);
    if (!BlnShowSize) HideFontSizeControls(dlg);
    // With effects (asked for, or a colour given): the colour of the text, as
    // the system's font dialog offers it; black text gets the choice too.
    QComboBox* colours = nullptr;
    if (Flags & flag(EChooseFont::CF_EFFECTS)) {
        static const int32_t kColours[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                             0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                             0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        colours = new QComboBox(&dlg);
        colours->setObjectName("cboFontColour");
        auto add = [colours](int32_t c) {
            QPixmap swatch(24, 12);
            swatch.fill(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
            colours->addItem(QIcon(swatch), QString("#%1").arg(c, 6, 16, QChar('0')), c);
        };
        for (int32_t c : kColours) add(c);
        // A colour outside the sixteen is added as a further entry and selected, so confirming
        // without touching the box returns it unchanged.
        int at = colours->findData(Color);
        if (at < 0) {
            add(Color);
            at = colours->count() - 1;
        }
        colours->setCurrentIndex(at);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf8("اللون:"), &dlg));
        row->addWidget(colours, 1);
        // A span of -1 lets the new row reach across to the last column. These layouts exist
        // because the non-native dialog was requested above.
        if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout())) grid->addLayout(row, grid->rowCount(), 0, 1, -1);
        else if (auto* box = qobject_cast<QBoxLayout*>(dlg.layout())) box->addLayout(row);
    }
    if (Hook && EventSink) dlg.installEventFilter(new HookFilter(EventSink, &dlg));
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok) {
        apiReturn_ = 1;
        // Without effects there is no colour box, and Color keeps the caller's value.
        if (colours) Color = colours->currentData().toInt();
        const QFont f = dlg.selectedFont();
        CurFont.Bold = f.weight() >= QFont::Bold;
        CurFont.Italic = f.italic();
        CurFont.Strikethrough = f.strikeOut();
        CurFont.Underline = f.underline();
        CurFont.Weight = static_cast<int32_t>(f.weight());
        // The size is rounded to a tenth of a point, halves away from zero: 8.25 becomes 82.5,
        // then 83, and returns as 8.3.
        CurFont.Size = std::round(f.pointSizeF() * 10.0) / 10.0;
        CurFont.Name = ss(f.family());
    }
    ClsKalder::chooseControl = ok;
    return ok;
}

// ---------------------------------------------------------------------------
// cCommonDialog

void cCommonDialog::SetHelpPosition(int32_t& X, int32_t& Y, int32_t& dx, int32_t& dy, int32_t eWindowType) {
    helpPosition_ = {X, Y, dx, dy, eWindowType, true};
}

int32_t cCommonDialog::FontSize() const { return static_cast<int32_t>(plat::vbRoundHalfEven(Font.Size)); }

// Asked by the file dialog before it closes. Without a handler the choice stands; a handler
// refuses it by setting its argument to true.
bool cCommonDialog::ConfirmOK() {
    bool cancel = false;
    if (onDialogOK) onDialogOK(cancel);
    return !cancel;
}

// Centres over the top-level window that holds hwnd, or on the primary screen's usable area when
// there is no owner. An owner at left 100 and 1000 wide puts a dialog 400 wide at 100 + 300 = 400.
void cCommonDialog::CentreDialog(QWidget* hDlg) {
    if (!hDlg) return;
    QRect r;
    if (hwnd) r = hwnd->window()->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen()) r = s->availableGeometry();
    // With neither owner nor screen the rectangle is empty, and an empty QRect has right and
    // bottom at -1.
    if (r.right() <= 0 || r.bottom() <= 0) return;
    const QRect d = hDlg->frameGeometry();
    hDlg->move(r.left() + (r.width() - d.width()) / 2, r.top() + (r.height() - d.height()) / 2);
}

// Measures with the window frame. A null dialog leaves the four outputs as they were.
void cCommonDialog::GetDialogSize(QWidget* hDlg, int32_t& lL, int32_t& lT, int32_t& lW, int32_t& lH) const {
    if (!hDlg) return;
    const QRect d = hDlg->frameGeometry();
    lL = d.left();
    lT = d.top();
    lW = d.width();
    lH = d.height();
}

// Names are stored from element 1 on, so iFileCount is also the index of the last one. For the
// double-NUL form the caller must pass an empty sDir and a count of 0, because the count is
// continued and the first part becomes the folder while sDir is empty.
void cCommonDialog::ParseMultiFileName(std::string& sDir, std::vector<std::string>& sFiles,
                                       int32_t& iFileCount) const {
    const size_t pair = Filename.find(std::string(2, '\0'));
    if (pair != std::string::npos) {
        const std::string text = Filename.substr(0, pair);
        size_t start = 0;
        auto append = [&](const std::string& part) {
            if (sFiles.empty()) sFiles.emplace_back();  // element 0 is not used
            // Cuts off leftovers of an earlier call before appending: with a count of 1, elements
            // 0 and 1 stay and the new name becomes element 2.
            sFiles.resize(static_cast<size_t>(iFileCount) + 1);
            sFiles.push_back(part);
            ++iFileCount;
        };
        for (size_t nul = text.find('\0'); nul != std::string::npos; nul = text.find('\0', start)) {
            const std::string part = text.substr(start, nul - start);
            if (sDir.empty()) sDir = part;
            else append(part);
            start = nul + 1;
        }
        // The last name has no NUL after it within text. When a single file was chosen the loop
        // never ran, and this stores its full path as element 1 with sDir untouched.
        append(text.substr(start));
        return;
    }
    // A plain path is split at its last separator: "C:/x/a.txt" gives "C:/x" and "a.txt". An empty
    // Filename still counts as one, with an empty name.
    iFileCount = 1;
    sFiles.assign(2, std::string());
    const size_t sep = Filename.find_last_of("/\\");
    // A separator at position 0 is not split off: "/a.txt" stays whole and sDir is empty.
    if (sep != std::string::npos && sep > 0) {
        sDir = Filename.substr(0, sep);
        sFiles[1] = Filename.substr(sep + 1);
    } else {
        sDir.clear();
        sFiles[1] = Filename;
    }
}

// Called when a dialog returned false. Nothing is thrown, even with CancelError set; callers learn
// of a cancel through chooseControl.
void cCommonDialog::reportDialogFailure() {
    if (dialog_.APIReturn() != 0) BasGlobal::DefaultMousePointer();
    else if (CancelError) ClsKalder::chooseControl = false;
}

void cCommonDialog::ShowOpen() {
    fileDialog_ = true;
    const bool mustExist = Flags & flag(EOpenFile::OFN_FILEMUSTEXIST);
    const bool multi = Flags & flag(EOpenFile::OFN_ALLOWMULTISELECT);
    bool readOnly = Flags & flag(EOpenFile::OFN_READONLY);
    const bool hideReadOnly = Flags & flag(EOpenFile::OFN_HIDEREADONLY);
    Flags &= ~flag(EOpenFile::OFN_ENABLETEMPLATE);  // no dialog templates here
    // An index of 0 means that none was set, so the first filter is preselected. ShowSave doesn't
    // do this: with 0 no filter is preselected, and DefaultExt holds until the user picks a kind.
    if (FilterIndex == 0) FilterIndex = 1;
    if (!dialog_.VBGetOpenFileName(Filename, FileTitle, mustExist, multi, readOnly, hideReadOnly, Filter,
                                   FilterIndex, InitDir, DialogTitle, DefaultExt, hwnd, Flags, HookDialog, this))
        reportDialogFailure();
}

void cCommonDialog::ShowSave() {
    fileDialog_ = true;
    const bool overwrite = Flags & flag(EOpenFile::OFN_OVERWRITEPROMPT);
    Flags &= ~flag(EOpenFile::OFN_ENABLETEMPLATE);
    if (!dialog_.VBGetSaveFileName(Filename, FileTitle, overwrite, Filter, FilterIndex, InitDir, DialogTitle,
                                   DefaultExt, hwnd, Flags, HookDialog, this))
        reportDialogFailure();
}

void cCommonDialog::ShowColor() {
    fileDialog_ = false;
    // The dialog works on a copy, since a cancel sets it to -1; Color keeps its old value, system
    // colours included, until a choice is confirmed.
    int32_t c = translateColor(Color);
    if (dialog_.VBChooseColor(c, Flags & enumValue(EChooseColor::CC_AnyColor), Flags & enumValue(EChooseColor::CC_FullOpen),
                              Flags & enumValue(EChooseColor::CC_PreventFullOpen), hwnd, Flags, HookDialog, this))
        Color = c;
    else
        reportDialogFailure();
}

void cCommonDialog::ShowFont() {
    fileDialog_ = false;
    if (!dialog_.VBChooseFont(Font, hwnd, FontColor, Min, Max, Flags, HookDialog, this, ShowSize))
        reportDialogFailure();
}

// Each margin is passed together with its minimum, in the order left, right, top, bottom, and in
// millimetres. The result is not looked at here, nor is reportDialogFailure called.
void cCommonDialog::ShowPageSetup() {
    fileDialog_ = false;
    dialog_.VBPageSetupDlg(hwnd, false, false, false, false, LeftMargin, MinLeftMargin, RightMargin, MinRightMargin,
                           TopMargin, MinTopMargin, BottomMargin, MinBottomMargin,
                           enumValue(EPageSetupUnits::epsuMillimeters), HookDialog, this, AppTitle);
}

void cCommonDialog::ShowPrinter() {
    fileDialog_ = false;
    int16_t n = static_cast<int16_t>(Copies);
    // Page numbers work the other way round from the other switches: they are disabled unless
    // their flag is set, while selection and print-to-file are disabled when theirs is.
    const bool disablePageNumbers = !(Flags & enumValue(EPrintDialog::PD_PAGENUMS));
    const bool disableSelection = Flags & enumValue(EPrintDialog::PD_NOSELECTION);
    const bool disableToFile = Flags & enumValue(EPrintDialog::PD_DISABLEPRINTTOFILE);
    bool toFile = Flags & enumValue(EPrintDialog::PD_PRINTTOFILE);
    bool collate = Flags & enumValue(EPrintDialog::PD_COLLATE);
    const bool noWarning = Flags & enumValue(EPrintDialog::PD_NOWARNING);
    int32_t range = 0;
    // Copies is taken over from the local count on a true result, so a cancel leaves it alone. The
    // values of range, toFile and collate end with this call.
    if (dialog_.VBPrintDlg(hdc, range, disablePageNumbers, FromPage, ToPage, disableSelection, n, disableToFile,
                           toFile, collate, noWarning, hwnd, Flags, HookDialog, this, AppTitle))
        Copies = n;
}
