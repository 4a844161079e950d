/*
 * Hands a local file to the desktop through one replaceable function: DesktopOpens uses the
 * function held in opener() when one is set and Qt otherwise, and OpenWithDesktop adds the message
 * on failure.
 */
#include "common/ui/desktop_open.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "platform/core/interaction.h"

namespace kallib {

namespace {

std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> f;
    return f;
}

}  // namespace

void setDesktopOpener(std::function<bool(const std::string&)> f) { opener() = std::move(f); }

bool DesktopOpens(const std::string& path) {
    if (opener()) return opener()(path);
    // fromLocalFile keeps characters such as '#' part of the path.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool OpenWithDesktop(const std::string& path) {
    if (DesktopOpens(path)) return true;
    plat::msgBox("تعذر فتح الملف بالبرنامج الافتراضي.\r\nتم حفظ الملف في:\r\n" + path,
                 plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "VORNA");
    return false;
}

}  // namespace kallib
