#include "lists/gui/frm_list_main.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <algorithm>

#include "lists/export/table_export.h"
#include "lists/gui/frm_vi_list.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace lists {

namespace {
constexpr const char* kTitle = "VORNA-جداول";
constexpr int kRtlMessage = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
}  // namespace

FrmListMain::FrmListMain(QWidget* parent) : QMainWindow(parent) {
    setLayoutDirection(Qt::RightToLeft);
    area_ = new QMdiArea(this);
    setCentralWidget(area_);
    buildMenus();
    updateTitle();
    resize(1000, 700);
}

void FrmListMain::buildMenus() {
    QMenu* file = menuBar()->addMenu("ملف");
    file->addAction("فتح مشروع...", this, [this] {
        const QString p = QFileDialog::getOpenFileName(this, "فتح مشروع", {}, "VORNA (*.PO1 *.po1)");
        if (!p.isEmpty()) openProject(p.toStdString());
    });
    file->addAction("إغلاق المشروع", this, [this] { closeProject(); });
    file->addSeparator();
    file->addAction("تصدير إلى جدول بيانات...", this, [this] { chooseExport(true); });
    file->addAction("تصدير إلى معالج نصوص...", this, [this] { chooseExport(false); });
    file->addSeparator();
    file->addAction("خروج", this, [this] { close(); });
    QMenu* lists = menuBar()->addMenu("جداول");
    lists->addAction("عرض جداول النتائج...", this, [this] { chooseAndView(); });
    QMenu* window = menuBar()->addMenu("نافذة");
    window->addAction("ترتيب متتالي", area_, &QMdiArea::cascadeSubWindows);
    window->addAction("ترتيب متجاور", area_, &QMdiArea::tileSubWindows);
}

void FrmListMain::updateTitle() {
    QString t = kTitle;
    if (const ListProject* p = project()) t += " - " + QString::fromStdString(p->CompleteFileName);
    setWindowTitle(t);
}

bool FrmListMain::openProject(const std::string& path) {
    std::string error;
    const std::string before = project() ? project()->CompleteFileName : std::string();
    if (!state_.open(path, error)) {
        plat::msgBox("تعذر فتح المشروع " + path + "\n" + error, plat::vbExclamation | kRtlMessage, kTitle);
        return false;
    }
    if (project()->CompleteFileName != before) area_->closeAllSubWindows();
    updateTitle();
    return true;
}

void FrmListMain::closeProject() {
    area_->closeAllSubWindows();
    state_.close();
    updateTitle();
}

std::vector<std::string> FrmListMain::offeredTables(int docType) const {
    const ListProject* p = project();
    if (!p) return {};
    try {
        return buildTableCatalogue(docType, p->flags, [p] { return readBoringCount(p->DataDir, p->Proda); });
    } catch (const plat::VbError& e) {
        plat::msgBox(e.what(), plat::vbExclamation | kRtlMessage, kTitle);
        return {};
    }
}

FrmViList* FrmListMain::viewResultTable(const std::string& name) {
    const ListProject* p = project();
    if (!p) return nullptr;
    const std::string tag = viewerTag(p->CompleteFileName, name);
    const QList<QMdiSubWindow*> windows = area_->subWindowList();
    std::vector<std::string> tags;
    for (QMdiSubWindow* w : windows) tags.push_back(static_cast<FrmViList*>(w->widget())->tag);
    if (const int at = findViewer(tags, tag); at >= 0) {
        area_->setActiveSubWindow(windows[at]);
        return static_cast<FrmViList*>(windows[at]->widget());
    }
    auto* viewer = new FrmViList;
    viewer->tag = tag;
    ReadRequest r;
    r.dataDir = p->DataDir;
    r.proda = p->Proda;
    r.MethodNo = p->flags.MethodNo;
    r.units = UnitFactors::fromSettings();
    viewer->showResultTable(name, r, getTableFormats(name, numberFormats()));
    // Sized before it is added: the area places a new window by its size.
    viewer->resize(std::max(200, std::min(760, area_->width() - 40)), std::max(150, std::min(460, area_->height() - 60)));
    QMdiSubWindow* w = area_->addSubWindow(viewer);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    area_->setActiveSubWindow(w);
    return viewer;
}

FrmViList* FrmListMain::activeViewer() const {
    QMdiSubWindow* w = area_->currentSubWindow();
    if (!w && !area_->subWindowList().isEmpty()) w = area_->subWindowList().last();
    return w ? static_cast<FrmViList*>(w->widget()) : nullptr;
}

int FrmListMain::viewerCount() const { return static_cast<int>(area_->subWindowList().size()); }

void FrmListMain::chooseAndView() {
    const std::vector<std::string> offered = offeredTables(2);
    if (offered.empty()) return;
    QStringList items;
    for (const std::string& n : offered) items << QString::fromStdString(n);
    bool ok = false;
    const QString chosen = items.size() == 1 ? items.front()
                                             : QInputDialog::getItem(this, "قائمة من النتائج", "اختار الجدول", items, 0, false, &ok);
    if (items.size() == 1 || ok) viewResultTable(chosen.toStdString());
}

void FrmListMain::chooseExport(bool spreadsheet) {
    const QString p = QFileDialog::getSaveFileName(this, {}, {}, spreadsheet ? "Excel (*.xlsx)" : "RTF (*.rtf)");
    if (p.isEmpty()) return;
    spreadsheet ? exportSpreadsheet(p.toStdString()) : exportDocument(p.toStdString());
}

bool FrmListMain::exportSpreadsheet(const std::string& path) {
    FrmViList* v = activeViewer();
    if (!v || !v->table()) {
        plat::msgBox("لا يوجد جدول معروض للتصدير", plat::vbExclamation | kRtlMessage, kTitle);
        return false;
    }
    try {
        lists::exportSpreadsheet(path, *v->table());
        return true;
    } catch (const plat::VbError& e) {
        plat::msgBox(e.what(), plat::vbExclamation | kRtlMessage, kTitle);
        return false;
    }
}

bool FrmListMain::exportDocument(const std::string& path) {
    FrmViList* v = activeViewer();
    if (!v) {
        plat::msgBox("لا يوجد جدول معروض للتصدير", plat::vbExclamation | kRtlMessage, kTitle);
        return false;
    }
    try {
        lists::exportDocument(path, v->text());
        return true;
    } catch (const plat::VbError& e) {
        plat::msgBox(e.what(), plat::vbExclamation | kRtlMessage, kTitle);
        return false;
    }
}

}  // namespace lists
