#include "lists/gui/frm_list_main.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "lists/export/table_export.h"
#include "lists/gui/frm_plot_page.h"
#include "lists/gui/frm_vi_list.h"
#include "lists/gui/listing_output.h"
#include "lists/listing/listing_generator.h"
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace lists {

namespace {
constexpr const char* kTitle = "VORNA-جداول";
bool isResultTableName(const std::string& n) {
    for (const std::string& r : resultTableNames())
        if (r == n) return true;
    return false;
}
constexpr int kRtlMessage = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
}  // namespace

FrmListMain::FrmListMain(QWidget* parent) : QMainWindow(parent) {
    setLayoutDirection(Qt::RightToLeft);
    programFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
    try {
        layout_ = readPageLayout(programFolder);
    } catch (const plat::VbError& e) {
        plat::msgBox(e.what(), plat::vbExclamation | kRtlMessage, kTitle);
    }
    area_ = new QMdiArea(this);
    setCentralWidget(area_);
    buildMenus();
    updateTitle();
    resize(1000, 700);
}

FrmListMain::~FrmListMain() = default;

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
    file->addAction("تهيئة الصفحة...", this, [this] { showPageFormat(); });
    file->addSeparator();
    file->addAction("خروج", this, [this] { close(); });
    QMenu* lists = menuBar()->addMenu("جداول");
    lists->addAction("عرض جداول النتائج...", this, [this] { chooseAndView(); });
    lists->addAction("عرض جداول المعطيات...", this, [this] { chooseAndViewData(); });
    lists->addSeparator();
    lists->addAction("طباعة المعطيات...", this, [this] { chooseAndList(PrintData); });
    lists->addAction("طباعة النتائج...", this, [this] { chooseAndList(PrintResult); });
    lists->addAction("المعطيات في منسق النصوص...", this, [this] { chooseAndList(DataThroughTextEditor); });
    lists->addAction("النتائج في منسق النصوص...", this, [this] { chooseAndList(ResultThroughTextEditor); });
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
    if (isSingleValueTable(name) || !isResultTableName(name)) {
        // Data tables and the one-value results are texts of the listing generator.
        const int kind = isResultTableName(name) ? ViewResultType : ViewData;
        std::string text;
        if (!listingText(kind, name, text)) {
            delete viewer;
            return nullptr;
        }
        viewer->showText(name, text);
    } else {
        ReadRequest r;
        r.dataDir = p->DataDir;
        r.proda = p->Proda;
        r.MethodNo = p->flags.MethodNo;
        r.units = UnitFactors::fromSettings();
        viewer->showResultTable(name, r, getTableFormats(name, numberFormats()));
    }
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

QPrinter* FrmListMain::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::defaultPrinter().isNull() || !pdfOutput_.empty()) printer_->setOutputFormat(QPrinter::PdfFormat);
    }
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        std::string path = pdfOutput_;
        if (path.empty() && project()) path = project()->DataDir + project()->Proda + ".pdf";
        printer_->setOutputFileName(QString::fromStdString(path));
    }
    return printer_.get();
}

void FrmListMain::showPageFormat() {
    const PrinterMetrics m = printerMetrics(printer());
    FrmPageForm d(layout_, m.LinesPerPage, m.CharsPerLine, programFolder, this);
    d.exec();
    layout_ = d.layout();
}

void FrmListMain::chooseAndList(int docType) {
    const std::vector<std::string> offered = offeredTables(docType);
    if (offered.empty()) return;
    QDialog d(this);
    d.setLayoutDirection(Qt::RightToLeft);
    d.setWindowTitle(isResultKind(docType) ? "قائمة من النتائج" : "قائمة من المعطيات");
    auto* list = new QListWidget(&d);
    for (const std::string& n : offered) {
        auto* item = new QListWidgetItem(QString::fromStdString(n), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* v = new QVBoxLayout(&d);
    v->addWidget(list);
    v->addWidget(buttons);
    d.resize(420, 480);
    if (d.exec() != QDialog::Accepted) return;
    std::vector<std::string> chosen;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) chosen.push_back(list->item(i)->text().toStdString());
    if (!chosen.empty()) listTables(docType, chosen);
}

void FrmListMain::chooseAndViewData() {
    const std::vector<std::string> offered = offeredTables(ViewData);
    if (offered.empty()) return;
    QStringList items;
    for (const std::string& n : offered) items << QString::fromStdString(n);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, "قائمة من المعطيات", "اختار الجدول", items, 0, false, &ok);
    if (ok) viewResultTable(chosen.toStdString());
}

bool FrmListMain::listingText(int docType, const std::string& name, std::string& text) {
    const ListProject* p = project();
    if (!p) return false;
    ListingRequest r;
    r.DocType = docType;
    r.ChosenTables = {name};
    r.dataDir = p->DataDir;
    r.proda = p->Proda;
    r.programFolder = programFolder;
    r.flags = p->flags;
    r.layout = layout_;
    const PrinterMetrics m = printerMetrics(printer());
    r.LinesPerPage = m.LinesPerPage;
    r.CharsPerLine = m.CharsPerLine;
    try {
        text = buildListing(r).text();
        return true;
    } catch (const ListingCancelled&) {
    } catch (const plat::VbError& e) {
        plat::msgBox(e.what(), plat::vbExclamation | kRtlMessage, kTitle);
    }
    return false;
}

bool FrmListMain::listTables(int docType, const std::vector<std::string>& tables) {
    const ListProject* p = project();
    if (!p || tables.empty()) return false;
    const bool onlyTitle = tables.size() == 1 && tables[0] == kTitlePageName;
    PrintOptions o;
    if (!(docType == DataThroughTextEditor && onlyTitle)) {
        FrmPlotPage d(docType, onlyTitle, this);
        d.exec();
        if (!d.confirmed()) return false;
        o = d.options();
    }
    ListingRequest r;
    r.DocType = docType;
    r.ChosenTables = tables;
    r.dataDir = p->DataDir;
    r.proda = p->Proda;
    r.programFolder = programFolder;
    r.flags = p->flags;
    r.layout = layout_;
    r.PageNumber = o.PageNumber;
    r.PrintFirma = o.PrintFirma;
    r.PrintAuftrag = o.PrintAuftrag;
    ClsKalder::ReadFirma(r.identity.Firma1, r.identity.Firma2);
    QPrinter* pr = isPrintKind(docType) ? printer() : nullptr;
    const PrinterMetrics m = printerMetrics(pr ? pr : printer());
    r.LinesPerPage = m.LinesPerPage;
    r.CharsPerLine = m.CharsPerLine;
    plat::Interaction& ui = plat::interaction();
    r.cancelled = [&ui] {
        ui.processEvents();
        return ui.waitCancelled();
    };
    r.status = [&ui](const std::string& t) { ui.setStatusText(t); };
    r.warn = [](const std::string& text, const std::string& table) {
        plat::msgBox(text, plat::vbExclamation | kRtlMessage, table);
    };
    const char* what = docType == PrintData ? "طباعة المعطيات!" : docType == PrintResult ? "طباعة النتائج!"
                       : docType == DataThroughTextEditor ? "قوائم المعطيات!" : "قوائم النتائج!";
    ui.beginWait(kTitle, what, 0);
    bool done = false;
    try {
        readProjectDescription(p->DataDir, p->Proda, r.identity);
        if (pr) {
            std::string error;
            done = printListingOn(pr, r, o.CopyCount, &error);
            ui.endWait();
            if (!done) plat::msgBox(error, plat::vbExclamation | kRtlMessage, kTitle);
        } else {
            const Listing l = buildListing(r);
            ui.endWait();
            showListingInEditor(l, programFolder);
            done = true;
        }
    } catch (const ListingCancelled&) {
        ui.endWait();
    } catch (const plat::VbError& e) {
        ui.endWait();
        plat::msgBox(e.what(), plat::vbExclamation | kRtlMessage, kTitle);
    }
    ui.setStatusText({});
    return done;
}

}  // namespace lists
