/*
 * Turns a recorded metafile into a WMF file or a clipboard picture, and supplies file names.
 * CopyWMFile settles the path first, replays the picture into a fresh metafile with the y axis
 * turned, then writes or copies that one. SetMetaToClp starts from a file on disk and passes its
 * picture on without a replay. The metafile handles opened or made here are deleted here, whereas
 * the picture handed to CopyWMFile is only played.
 */
#include "common/drawing/instan_graphic.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTemporaryFile>
#include <QWidget>

#include <cmath>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr const char* kCopyTitle = "نسخ";
constexpr const char* kCopiedText = "هذه الصفحة تم نسخها على هيئة ملف تعريف للحافظة!";
constexpr const char* kWmfKind = "ملف رسومي تعريف للنوافذ";

// Holds the wait cursor for the lifetime of a scope, so early returns and exceptions restore it
// too. Override cursors form a stack in Qt, hence exactly one restore for each set.
struct Hourglass {
    Hourglass() {
        if (qGuiApp) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Hourglass() {
        if (qGuiApp) QGuiApplication::restoreOverrideCursor();
        BasGlobal::DefaultMousePointer();
    }
};

// Stands in when no SaveFileHook is installed and keeps to the same contract: true means
// cancelled, and path is then left untouched.
bool defaultSaveDialog(QWidget* owner, std::string& path, const std::string& dir, const std::string& name) {
    const QString start = QDir(QString::fromStdString(dir)).filePath(QString::fromStdString(name) + ".WMF");
    QFileDialog dlg(owner, QString::fromUtf8("حفظ باسم"), start, QString::fromUtf8(kWmfKind) + " (*.WMF)");
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix("WMF");
    dlg.selectFile(start);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return true;
    path = dlg.selectedFiles().front().toStdString();
    return false;
}

// The picture as the export sees it: window extents (cx, -cy) and the origin
// moved so that y grows upwards in the file.
int32_t playIntoExport(int32_t cx, int32_t cy, int32_t orgX, int32_t orgY, int32_t picture, int32_t& target) {
    // A zero height would make the sign below 0/0, a NaN that cannot be converted to an integer
    // origin.
    if (cy == 0) throw plat::VbError(plat::kErrDivisionByZero, "Division by zero");
    const double s = cy / std::fabs(static_cast<double>(cy));
    // s is the sign of cy. With cy 200 and orgY 50 the origin becomes 250 and the extent -200;
    // with cy -200 it becomes -250 and the extent 200.
    const int32_t oy = static_cast<int32_t>(std::nearbyint(cy + s * orgY));
    target = gdi::CreateMetaFile();
    gdi::SetWindowExtEx(target, cx, -cy);
    gdi::SetWindowOrgEx(target, orgX, oy);
    gdi::PlayMetaFile(target, picture);
    return gdi::CloseMetaFile(target);
}

}  // namespace

void InstanGraphic::SetMetaToClp(std::string& szFileName, int32_t WmfSize_cx, int32_t WmfSize_cy,
                                 std::string& MsgTitle) {
    const int32_t hmf = gdi::GetMetaFile(szFileName);
    if (!hmf) return;
    const bool copied = gdi::SetClipboardMetaFile(hmf, WmfSize_cx, WmfSize_cy);
    gdi::DeleteMetaFile(hmf);
    if (!copied) return;
    MsgTitle = kCopyTitle;
    plat::msgBox(kCopiedText, plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                 MsgTitle);
}

bool InstanGraphic::GetTempFilename(const std::string& lpPrefixString, int16_t wUnique, std::string& lpTempFilename) {
    const QString dir = QDir::tempPath();
    if (dir.isEmpty()) return false;
    const QString prefix = QString::fromStdString(lpPrefixString).left(3);
    // A given number only builds a name: prefix "KALD" with 26 yields "KAL1A.TMP". The cast to
    // unsigned keeps a negative number free of a minus sign, so -1 yields "FFFF".
    if (wUnique != 0) {
        lpTempFilename = QDir(dir).filePath(prefix + QString::number(static_cast<uint16_t>(wUnique), 16).toUpper() +
                                            ".TMP").toStdString();
        return true;
    }
    QTemporaryFile f(QDir(dir).filePath(prefix + "XXXXXX.TMP"));
    // The file must outlive this object, as the caller receives only its name. Qt fills in the X
    // characters when the file is opened, so fileName is read after open.
    f.setAutoRemove(false);
    if (!f.open()) return false;
    lpTempFilename = f.fileName().toStdString();
    return true;
}

std::string InstanGraphic::GetShortPathName(const std::string& strLongPath) {
    const std::string found = plat::findFileCaseInsensitive(strLongPath);
    if (found.empty()) throw plat::VbError(plat::kErrFileNotFound, "الملف غير موجود!", strLongPath);
    return found;
}

void CopyWMFile(const std::string& TempFile, int32_t& TargetDevice_hDC, int32_t lViewsizeCx, int32_t lViewsizeCy,
                int32_t lVieworgX, int32_t lVieworgY, int32_t MetaFile_hDC, QWidget* ObjGraphic) {
    Hourglass pointer;
    // The export names its file in an error report only: the file in hand stays the caller's.
    struct KeepProd {
        // Declared outside the try block, so the former value returns only after the catch handler
        // has reported the error with the export's path in Prod.
        std::string prod = ClsKalder::Prod;
        ~KeepProd() { ClsKalder::Prod = prod; }
    } keepProd;
    // Stays 0 until the replay has succeeded, which tells the catch handler whether there is a
    // metafile to delete.
    int32_t exported = 0;
    try {
        std::string path = TempFile;
        if (!path.empty()) {
            std::string folder = plat::folderOf(path);
            std::string name = plat::fileNameOf(path);
            // Drops the last four characters as the extension, so "PLAN.WMF" is proposed as
            // "PLAN"; the plain dialog appends ".WMF" again.
            if (name.size() >= 4) name.resize(name.size() - 4);
            const auto& dialog = InstanGraphic::SaveFileHook ? InstanGraphic::SaveFileHook : defaultSaveDialog;
            if (dialog(ObjGraphic, path, folder, name)) return;
        }
        exported = playIntoExport(lViewsizeCx, lViewsizeCy, lVieworgX, lVieworgY, MetaFile_hDC, TargetDevice_hDC);
        if (!path.empty()) {
            // Written whole or not at all: a failed export leaves the former file.
            ClsKalder::Prod = path;
            if (!gdi::WriteMetaFile(exported, path))
                throw plat::VbError(plat::kErrPathFileAccess, "تعذرت كتابة ملف الرسم", path);
        } else {
            if (!gdi::SetClipboardMetaFile(exported, lViewsizeCx, lViewsizeCy)) {
                gdi::DeleteMetaFile(exported);
                return;
            }
            const std::string title = kCopyTitle;
            plat::msgBox(kCopiedText,
                         plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, title);
        }
        gdi::DeleteMetaFile(exported);
    } catch (...) {
        if (exported) gdi::DeleteMetaFile(exported);
        ClsKalder::KalderErrorHandling();
    }
}
