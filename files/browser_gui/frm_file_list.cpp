/*
 * Lists the projects of one folder in a grid and runs delete, pack, unpack, sort and output
 * commands on the selected rows. The grid is the only store of the listing: a refresh scans, sorts
 * and fills it, and the commands read names back from its cells, counting rows from 1 while the
 * table widget counts from 0. The kind, set before showing, decides the columns and the visible
 * commands, and the first showing starts the scan. The scan pumps events, so the stop button can
 * end it through a shared request number. Output goes through a small options dialog.
 */
#include "files/browser_gui/frm_file_list.h"

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <atomic>
#include <filesystem>

#include "common/core/cls_kalder.h"
#include "common/dialogs/common_dialog.h"
#include "common/sheet/spreadsheet_export.h"
#include "common/ui/desktop_open.h"
#include "common/ui/kalder_ui.h"
#include "files/archive/project_archive.h"
#include "files/readers/cls_data_version.h"
#include "files/showedit/cls_show_edit.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;
using namespace kalfiles::browser;

namespace {

// Both helpers convert through UTF-8, so Arabic texts survive the way to the widgets and back.
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

// Passed to the printer dialog and to the private settings; the delete choice is found again only
// while its reading and saving use the same name.
const char* kApp = "VORNA-FileManager";
// Set by ShowFileList and handed to the text editor on output; empty while ShowFileList has not
// run.
std::string g_browserProgrDir;

void removeFiles(const std::vector<std::string>& files) {
    if (FrmFileList::FileRemover) {
        FrmFileList::FileRemover(files);
        return;
    }
    // A trash that cannot be used: asked before anything is deleted for good.
    deleteToTrash(files, [](const std::string& f) {
        // The result tells deleteToTrash whether this one file reached the trash; moveToTrash
        // gives false when it could not be moved.
        QFile file(q(plat::resolvePath(f)));
        return file.moveToTrash();
    });
}

// Paginates by hand, since QPainter does not: y is the lower edge of the line to draw and is
// compared with the page before each line. A printer that cannot be opened throws, and the handler
// in CmdPrintFileList_Click reports it.
void printText(const std::string& text) {
    if (FrmFileList::TextPrinter) {
        FrmFileList::TextPrinter(text);
        return;
    }
    PrinterDevice printer = GCommonDialog::CreatePrinterHDc(kApp);
    // Declared after the printer so that it is destroyed first; a painter must not outlive the
    // device it paints on.
    QPainter painter;
    if (!painter.begin(printer.get())) throw plat::VbError(plat::kErrDeviceIO, "تعذر استخدام الطابعة");
    const QRect page = painter.viewport();
    const int line = painter.fontMetrics().lineSpacing();
    int y = line;
    // Splits at CR LF, the break the listing text must use; a lone line feed would not advance y.
    for (const QString& l : q(text).split("\r\n")) {
        // Keeps one line height free at the foot. With a page height of 1000 and a line of 20, y
        // runs from 20 to 980, which gives 49 lines; at 1000 a new page starts and y returns to
        // 20.
        if (y > page.height() - line) {
            printer->newPage();
            y = line;
        }
        painter.drawText(QRect(0, y - line, page.width(), line), Qt::AlignRight | Qt::TextDontClip, l);
        y += line;
    }
    painter.end();
}

std::string workbookPath() {
    if (FrmFileList::WorkbookPath) return FrmFileList::WorkbookPath();
    // The process id separates running programs and the counter separates exports of one run:
    // process 1234 uses VORNA-1234-1.xlsx, then VORNA-1234-2.xlsx, so a workbook still open from
    // the last export is not written over.
    static std::atomic<int> n{0};
    return (fs::temp_directory_path() / ("VORNA-" + std::to_string(::getpid()) + "-" + std::to_string(++n) + ".xlsx"))
        .string();
}

}  // namespace

// ---------------------------------------------------------------- options

FrmPrintFileList::FrmPrintFileList(QWidget* parent) : QDialog(parent) {
    setWindowTitle("طباعة قائمة الملفات");
    auto* layout = new QVBoxLayout(this);
    auto* fra1 = new QGroupBox("إعدادات الطباعة:", this);
    auto* l1 = new QVBoxLayout(fra1);
    // The position in this list is the number target() returns and CmdPrintFileList_Click compares
    // with, so entries cannot be reordered on their own. The buttons belong to their group box;
    // targets_ only points at them.
    for (const char* t : {"إ&رسال الى الطابعة", "&إظهار في KALDER-نصوص", "إرسال إلى &Excel", "إرسال إلى ال&حافظة"}) {
        targets_.push_back(new QRadioButton(t, fra1));
        l1->addWidget(targets_.back());
    }
    auto* fra2 = new QGroupBox("خيارات القائمة", this);
    auto* l2 = new QVBoxLayout(fra2);
    // A parent of their own keeps these radio buttons exclusive among themselves, apart from the
    // targets. Index 1 is the one range() tests.
    for (const char* t : {"طباعة قائمة ال&مختارات الداخلية", "طباعة ال&قائمة كاملة"}) {
        ranges_.push_back(new QRadioButton(t, fra2));
        l2->addWidget(ranges_.back());
    }
    // One button per group is checked from the start, so accepting at once means the printer and
    // the selected rows.
    targets_[0]->setChecked(true);
    ranges_[0]->setChecked(true);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&نعم", this);
    auto* cancel = new QPushButton("&إلغاء الأمر", this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addWidget(fra1);
    layout->addWidget(fra2);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ClsKalderUi::SetRightToLeft(this);
}

// Gives the index of the first checked button, and 0 when none is checked, which equals the
// default.
int FrmPrintFileList::target() const {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i]->isChecked()) return static_cast<int>(i);
    return 0;
}

int FrmPrintFileList::range() const { return ranges_[1]->isChecked() ? 1 : 0; }

// Writes target and range only on acceptance, so a cancelled dialog leaves the caller's values
// untouched. A set Hook replaces the dialog and its result is passed on as it is.
bool FrmPrintFileList::Choose(QWidget* parent, int& target, int& range) {
    if (Hook) return Hook(target, range);
    FrmPrintFileList dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    target = dialog.target();
    range = dialog.range();
    return true;
}

// ---------------------------------------------------------------- browser

FrmFileList::FrmFileList(QWidget* parent) : QDialog(parent) {
    setWindowTitle("قائمة ملفات");
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("بحث في:", this));
    txtDataDir = new QLineEdit(this);
    top->addWidget(txtDataDir, 1);
    CmdBrowse = new QToolButton(this);
    CmdBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    top->addWidget(CmdBrowse);

    // The four columns hold only until setKind sets the number for the kind.
    GrdListFile = new QTableWidget(0, 4, this);
    GrdListFile->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdListFile->setSelectionMode(QAbstractItemView::ContiguousSelection);
    GrdListFile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdListFile->verticalHeader()->hide();
    GrdListFile->horizontalHeader()->setSectionsClickable(true);
    GrdListFile->setMinimumSize(1200, 300);

    auto* column = new QVBoxLayout;
    // Adds each button below the previous one, so the order of the calls is the order on screen.
    auto button = [&](const char* text) {
        auto* b = new QPushButton(text, this);
        column->addWidget(b);
        return b;
    };
    cmdRefresh = button("&تحديث");
    CmdStop = button("ت&وقف");
    CmdDelete = button("&حذف مشروع");
    CmdCompress = button("&ضغط مشروع");
    CmdExtract = button("&فك مشروع");
    CmdHelp = button("&تعليمات");
    CmdPrintFileList = button("...&طباعة قائمة الملفات");
    CmdClose = button("إ&غلاق");
    column->addStretch();
    // Packing applies to ListKind::Vorna alone; setKind shows the two buttons for that kind.
    CmdCompress->hide();
    CmdExtract->hide();
    CmdStop->setEnabled(false);

    auto* body = new QHBoxLayout;
    body->addWidget(GrdListFile, 1);
    body->addLayout(column);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body);

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    // Only leaves a request; the callback of the running scan sees the 3 and asks for the stop.
    connect(CmdStop, &QPushButton::clicked, this, [this] { ListStopRequest = 3; });
    connect(CmdDelete, &QPushButton::clicked, this, [this] { CmdDelete_Click(); });
    connect(CmdCompress, &QPushButton::clicked, this, [this] { CmdCompress_Click(); });
    connect(CmdExtract, &QPushButton::clicked, this, [this] { CmdExtract_Click(); });
    connect(CmdPrintFileList, &QPushButton::clicked, this, [this] { CmdPrintFileList_Click(); });
    connect(CmdBrowse, &QToolButton::clicked, this, [this] { CmdBrowse_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(CmdHelp, &QPushButton::clicked, this, [this] {
        ClsKalder::HelpText = "من خلال الأمر ’قائمة الملفات’، يمكن للمستخدم المقارنة بين المشاريع أو إحصاءها.";
        ClsKalder::HelpMsg(s(windowTitle()));
    });
    // The header reports a 0-based column, which sortByHeading takes unchanged, unlike the 1-based
    // row numbers used here.
    connect(GrdListFile->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { sortByHeading(c); });
    ClsKalderUi::SetRightToLeft(this);
}

// Prepares the window for one kind and arms the first listing. It must run before the window is
// shown, as showEvent lists only while tag_ is filled. An unknown tag leaves the previous state as
// it was.
void FrmFileList::setKind(const std::string& tag) {
    if (!kindOfTag(tag, kind_)) return;
    tag_ = tag;
    ListKindName = kindName(kind_);
    CmdCompress->setVisible(kind_ == ListKind::Vorna);
    CmdExtract->setVisible(kind_ == ListKind::Vorna);
    GrdListFile->setColumnCount(columnCount(kind_));
    // The loop indexes these widths by the grid's column count, so a kind with more than five
    // columns needs a longer table.
    const int widths[] = {110, 320, 110, 320, 320};
    for (int c = 0; c < GrdListFile->columnCount(); ++c) GrdListFile->setColumnWidth(c, widths[c]);
    setWindowTitle(q("قائمة ملفات " + ListKindName));
}

void FrmFileList::setDataDir(const std::string& folder) { txtDataDir->setText(q(folder)); }

void FrmFileList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (tag_.empty()) return;  // listed once per showing
    // Cleared before the scan, which pumps events: a further show event finds the tag empty and
    // does not list again.
    tag_.clear();
    cmdRefresh_Click();
    // the keys go to the list, on its first project
    if (GrdListFile->rowCount() > 0) {
        GrdListFile->setFocus();
        selectRows(1, 1);
    }
}

// Ends the box's text in a separator so a project name can be appended directly: /data/p gives
// /data/p/, while /data/p/ stays as it is. An empty box stays empty rather than turning into the
// root folder.
std::string FrmFileList::folder() const {
    std::string f = s(txtDataDir->text());
    if (!f.empty() && f.back() != '/' && f.back() != '\\') f += '/';
    return f;
}

// Replaces the grid's contents with these rows in the given order. The column count must already
// be set by setKind: surplus cells of a row are dropped, and missing ones leave no item, which
// rows() and baseOf() read as empty text.
void FrmFileList::fill(const std::vector<Row>& list) {
    GrdListFile->clearContents();
    GrdListFile->setRowCount(static_cast<int>(list.size()));
    QStringList heads;
    for (const auto& h : headings(kind_)) heads << q(h);
    GrdListFile->setHorizontalHeaderLabels(heads);
    for (int r = 0; r < static_cast<int>(list.size()); ++r)
        for (int c = 0; c < GrdListFile->columnCount() && c < static_cast<int>(list[r].size()); ++c) {
            auto* item = new QTableWidgetItem(q(list[r][c]));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            GrdListFile->setItem(r, c, item);
        }
}

// Scans, sorts and refills in one go, ending on the first row. If the scan throws, list is still
// empty, so once the error is reported the grid is emptied and disabled instead of keeping old
// rows.
void FrmFileList::cmdRefresh_Click() {
    // Reset first, or a stop left from the previous scan would end this one at its first callback.
    ListStopRequest = 0;
    CmdStop->setEnabled(true);
    std::vector<Row> list;
    try {
        // The callback runs during the scan: processEvents delivers a click on the stop button,
        // whose handler sets 3, and the returned true asks listProjects to stop.
        list = listProjects(folder(), kind_, [this] {
            QApplication::processEvents();
            return ListStopRequest == 3;
        });
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
    // The saved order is applied to each new listing, so a heading click outlasts a refresh.
    const SortSetting sort = loadSort(kind_);
    sortRows(list, sort.column, sort.type);
    fill(list);
    CmdStop->setEnabled(false);
    // Set on each refresh, so a later scan that finds projects enables the grid and the delete
    // button again.
    GrdListFile->setEnabled(!list.empty());
    CmdDelete->setEnabled(!list.empty());
    if (!list.empty()) selectRows(1, 1);
}

// Sorts the rows taken back from the grid, without scanning the folder again. The cycle goes on
// from the saved type even when a different column is clicked, as only the type feeds
// nextSortType.
void FrmFileList::sortByHeading(int column) {
    // A column outside the grid counts as the last one: with 4 columns both -1 and 7 become 3.
    if (column < 0 || column >= GrdListFile->columnCount()) column = GrdListFile->columnCount() - 1;
    SortSetting sort = loadSort(kind_);
    sort.type = nextSortType(sort.type);
    sort.column = column;
    std::vector<Row> list = rows(true, false);
    sortRows(list, sort.column, sort.type);
    fill(list);
    if (!list.empty()) selectRows(1, 1);
    // Kept for the next refresh and as the starting point of the next heading click.
    saveSort(kind_, sort);
}

// Pulls the wanted rows into the list: with 5 rows, 4 to 9 becomes 4 to 5, and 3 to 1 becomes row
// 3 alone, since last is raised to first.
void FrmFileList::selectRows(int first, int last) {
    GrdListFile->clearSelection();
    // std::clamp needs a lower bound that does not exceed the upper one, so a grid without rows
    // must leave here.
    if (GrdListFile->rowCount() == 0) return;
    first = std::clamp(first, 1, GrdListFile->rowCount());
    last = std::clamp(last, first, GrdListFile->rowCount());
    // Setting the current cell changes the selection too, so it has to come before the range is
    // selected.
    GrdListFile->setCurrentCell(first - 1, 0);
    GrdListFile->setRangeSelected(
        QTableWidgetSelectionRange(first - 1, 0, last - 1, GrdListFile->columnCount() - 1), true);
}

// Collects the rows of the selected ranges; table rows 2 to 4 give 3, 4, 5. Sorting and removing
// repeats keeps a row covered by two ranges from being processed twice. Without a selection the
// current row stands in, and an empty result means there is none either.
std::vector<int> FrmFileList::selectedRows() const {
    std::vector<int> v;
    for (const auto& range : GrdListFile->selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r) v.push_back(r + 1);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    if (v.empty() && GrdListFile->currentRow() >= 0) v.push_back(GrdListFile->currentRow() + 1);
    return v;
}

// Reads rows back as text in grid order. Each project row gets as many cells as the grid has
// columns, with empty text where the table holds no item. A requested heading comes first even if
// no project row follows.
std::vector<Row> FrmFileList::rows(bool whole, bool withHeading) const {
    std::vector<Row> out;
    if (withHeading) out.push_back(headings(kind_));
    std::vector<int> which;
    if (whole)
        for (int r = 1; r <= GrdListFile->rowCount(); ++r) which.push_back(r);
    else
        which = selectedRows();
    for (int r : which) {
        Row row;
        for (int c = 0; c < GrdListFile->columnCount(); ++c) {
            const auto* item = GrdListFile->item(r - 1, c);
            row.push_back(item ? s(item->text()) : std::string());
        }
        out.push_back(std::move(row));
    }
    return out;
}

// Joins the folder box, read at the time of the call, and the first column into a path without
// extension: folder /data/p and cell B12 give /data/p/B12.
std::string FrmFileList::baseOf(int row) const {
    const auto* item = GrdListFile->item(row - 1, 0);
    return folder() + (item ? s(item->text()) : std::string());
}

namespace {

// Why packing the project of that base with those groups would do nothing;
// empty when it has something to pack.
std::string nothingToCompress(const std::string& base, int32_t flags) {
    const std::string name = plat::fileNameOf(plat::normalizeSeparators(base));
    if (flags == 0) return "لم يختر شيء للضغط في المشروع '" + name + "'؛ لم يتغير شيء.";
    // The header is looked up whatever the case of its extension, and the path found here is the
    // one read for the compress state below.
    const std::string header = plat::findFileCaseInsensitive(base + ".po1");
    if (header.empty()) return "ملف المشروع '" + base + ".po1' غير موجود؛ لم يضغط شيء.";
    // a packed project is unpacked first and packed again with all its files
    if (BasDataVersion::ReadCompressState(header) != 0) return {};
    if (kalfiles::ClsCompression::ProjectFiles(base, flags).empty())
        return "لا يوجد في المشروع '" + name + "' (" + plat::folderOf(plat::normalizeSeparators(base)) +
               ") ملف من الملفات المختارة للضغط؛ لم يضغط المشروع ولم يتغير شيء.";
    return {};
}

}  // namespace

// Packs each selected project with the chosen groups. A project with nothing to pack, or one open
// in the program, is reported and skipped, while a true result from CompressProject ends the loop.
// The list is scanned again either way.
void FrmFileList::CmdCompress_Click() {
    ClsKalder::HelpTitle = "ضغط مشروع";
    ClsKalder::HelpText = "حدد الخيارات المطلوب ضغطها من القائمة، ثم انفر زر 'نعم'.";
    // The group list counts its entries from 1.
    std::vector<std::string> groups = {"", "ضغط مدخلات المشروع", "ضغط النتائج الوسيطة", "ضغط النتائج النهائية"};
    std::vector<std::string> chosen;
    // the projects chosen before the group list opens
    const std::vector<int> projects = selectedRows();
    if (projects.empty()) {
        plat::msgBox("لم يحدد مشروع في قائمة الملفات '" + folder() + "'؛ حدد المشروع المطلوب ضغطه أولاً.",
                     plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "ضغط مشروع");
        return;
    }
    // A true result leaves without packing or refreshing.
    if (ClsKalder::ShowGroupList("ضغط مشروع", "اختار ملفات للضغط:", groups, chosen)) return;
    int32_t flags = 0;
    // Matches the chosen texts to the groups and sets bit g - 1 for group g: groups 1 and 3 give 1
    // | 4 = 5. Both loops start at 1 to pass over entry 0.
    for (size_t j = 1; j < chosen.size(); ++j)
        for (size_t g = 1; g < groups.size(); ++g)
            if (chosen[j] == groups[g]) flags |= 1 << (g - 1);
    for (int r : projects) {
        const std::string base = baseOf(r);
        // a command that does nothing says why, naming the project
        if (const std::string why = nothingToCompress(base, flags); !why.empty()) {
            plat::msgBox(why, plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "ضغط مشروع");
            continue;
        }
        // the open project's files stay as they are: said before anything is packed
        if (ProjectOpen && ProjectOpen(base)) {
            plat::msgBox("المشروع '" + plat::fileNameOf(plat::normalizeSeparators(base)) + "' مفتوح في البرنامج، فيبقى غير مضغوط ما دام مفتوحاً؛ " +
                             "أغلق المشروع ثم اضغطه من قائمة الملفات.",
                         plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "ضغط مشروع");
            continue;
        }
        if (kalfiles::ClsCompression().CompressProject(base, flags, "")) break;
    }
    cmdRefresh_Click();
}

// The selection is read once, before the first project is unpacked. A true result from
// ExtractProject ends the loop, and the list is still refreshed.
void FrmFileList::CmdExtract_Click() {
    for (int r : selectedRows())
        if (kalfiles::ClsCompression().ExtractProject(baseOf(r))) break;
    cmdRefresh_Click();
}

// Asks for each selected project in turn. Declining, or leaving the menu, ends the whole command
// and not just that project; those handled before stay as they are.
void FrmFileList::CmdDelete_Click() {
    ClsKalder::HelpTitle = "حذف مشروع";
    ClsKalder::HelpText = "حدد إحدى الخيارات التي يتطلب حذفها من القائمة، ثم أضغط على زر ’نعم’.";
    const std::vector<std::string> choices = deleteChoiceTexts();
    // The saved choice is handed to the menu, and the choice made for one project carries over to
    // the next.
    std::string choice = ClsKalder::GetPrivateSettingText(kApp, "List Files", "File types", "");
    bool deleted = false;
    for (int r : selectedRows()) {
        const std::string name = s(GrdListFile->item(r - 1, 0)->text());
        // The second button, No, is the default, so pressing Enter alone does not delete.
        if (plat::msgBox("هل تريد بالتأكيد حذف المشروع '" + name + "' ؟",
                         plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight |
                             plat::vbMsgBoxRtlReading,
                         "حذف مشروع") != plat::vbYes) {
            cmdRefresh_Click();
            return;
        }
        // the choice list counts its entries from 1, and empties the list it was given
        std::vector<std::string> offered{""};
        offered.insert(offered.end(), choices.begin(), choices.end());
        if (kind_ == ListKind::Vorna &&
            ClsKalder::ShowMenuView("حذف المشروع '" + name + "'", offered, choice, "اختار ملفات للحذف:", {})) {
            if (deleted) cmdRefresh_Click();
            return;
        }
        deleted = true;
        const std::string base = baseOf(r);
        // The position of the text in deleteChoiceTexts is the DeleteChoice value, so both must
        // keep the same order: a match at index 1 gives value 1. For other kinds, or when no text
        // matches, it stays DeleteWholeProject.
        DeleteChoice which = DeleteWholeProject;
        for (size_t c = 0; c < choices.size() && kind_ == ListKind::Vorna; ++c)
            if (choice == choices[c]) which = static_cast<DeleteChoice>(c);
        int32_t state = 0;
        try {
            if (kind_ == ListKind::Vorna) {
                ClsKalder::Prod = base + ".PO1";
                state = BasDataVersion::ReadCompressState(base + ".PO1");
                // Removing part of a packed project means unpacking it first. A whole delete skips
                // this and only tells deleteFiles that the project is packed.
                if (state != 0 && which != DeleteWholeProject && kalfiles::ClsCompression().ExtractProject(base)) {
                    cmdRefresh_Click();
                    return;
                }
            }
            removeFiles(deleteFiles(base, kind_, which, state != 0));
            // A packed project that keeps its data is packed again as it was.
            if (state != 0 && which != DeleteWholeProject &&
                kalfiles::ClsCompression().CompressProject(base, state, "")) {
                cmdRefresh_Click();
                return;
            }
        } catch (...) {
        }
    }
    // Reached only when the loop has gone through the selection, so an abandoned command leaves
    // the saved choice unchanged.
    ClsKalder::SavePrivateSetting(kApp, "List Files", "File types", choice);
    if (deleted) cmdRefresh_Click();
}

void FrmFileList::CmdBrowse_Click() {
    const std::string before = s(txtDataDir->text());
    const std::string chosen = ClsKalder::SelectedDirctory(before);
    // An empty result or the same folder causes no new scan.
    if (chosen.empty() || chosen == before) return;
    txtDataDir->setText(q(chosen));
    cmdRefresh_Click();
    cmdRefresh->setFocus();
}

// Sends the list to the chosen target. Errors from the clipboard, workbook, printer and editor
// branches share the one handler at the end.
void FrmFileList::CmdPrintFileList_Click() {
    int target = 0, range = 0;
    if (!FrmPrintFileList::Choose(this, target, range)) return;
    const bool whole = range == 1;
    try {
        if (target == 3) {
            // The headings go to the clipboard only with the whole list; a selection is copied as
            // bare rows.
            QApplication::clipboard()->setText(q(kalfiles::browser::cellText(rows(whole, whole))));
        } else if (target == 2) {
            kallib::SheetTable table;
            table.sheetName = "قائمة ملفات " + ListKindName;
            // Must agree with rows(whole, true) below, which puts one heading row first.
            table.headerRows = 1;
            table.columnWidths = {16, 40, 16, 40, 40};
            for (const Row& r : rows(whole, true)) {
                kallib::SheetRow row;
                for (const auto& c : r) row.emplace_back(c);
                table.rows.push_back(std::move(row));
            }
            const std::string path = workbookPath();
            kallib::writeWorkbook(path, table);
            kallib::OpenWithDesktop(path);
        } else {
            // The rows go without headings here; the kind name and the folder are handed over
            // separately.
            const std::string text = listingText(ListKindName, s(txtDataDir->text()), rows(whole, false));
            if (target == 0)
                printText(text);
            else
                ClsShowEdit::ShowTextEditor(g_browserProgrDir, text);
        }
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
}

// Runs the window until it is closed. Folder and kind are set before exec because the first
// showing lists from them. With an unknown extension the tag stays empty and the window opens
// without a listing.
void FrmFileList::ShowFileList(const std::string& ProgrDir, const std::string& DataDir,
                               const std::string& StrExtention) {
    g_browserProgrDir = ProgrDir;
    BasShowEdit::SetDesktopOpener([](const std::string& path) { return kallib::OpenWithDesktop(path); });
    FrmFileList browser;
    browser.setDataDir(DataDir);
    browser.setKind(StrExtention);
    browser.exec();
}
