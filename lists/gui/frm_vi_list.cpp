/*
 * One widget shows a result table as a grid, a listing as plain text, or a message in place of
 * either. The three views are pages of a stacked widget, and the current page decides what
 * isGrid(), table() and text() answer. A result table is read, turned into a ShownTable and handed
 * to the model, whereas a listing is marked for right-to-left display and kept unmarked beside it.
 * Leaving the grid for a message or a listing also releases the model's table.
 */
#include "lists/gui/frm_vi_list.h"

#include "common/core/user_error_detail.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTextDocument>
#include <QTextOption>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "lists/core/list_project.h"
#include "lists/gui/list_table_model.h"
#include "platform/core/interaction.h"
#include "platform/core/table_line.h"
#include "platform/core/vb_error.h"

namespace lists {

namespace {

// A cell shows its number as one left-to-right run with its sign and
// exponent ("-2.1", "-3765أ-07") in the right-to-left grid; the model keeps
// the cell's own text.
class ListCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The marks are added while painting, so the model's data stays free of them. Values that are
    // not strings keep Qt's own formatting.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        if (value.typeId() != QMetaType::QString) return QStyledItemDelegate::displayText(value, locale);
        return QString::fromStdString(plat::markTableLine(value.toString().toStdString()));
    }
};

}  // namespace

FrmViList::FrmViList(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    pages_ = new QStackedWidget(this);
    grid_ = new QTableView(pages_);
    model_ = new ListTableModel(this);
    grid_->setModel(model_);
    grid_->setItemDelegate(new ListCellDelegate(grid_));
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setDefaultSectionSize(110);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    text_ = new QPlainTextEdit(pages_);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The listing's fixed pitch at 8 points, plain; a fixed-pitch face stands
    // in where that face is not installed.
    QFont listing(QStringLiteral("Simplified Arabic Fixed"), 8);
    listing.setStyleHint(QFont::TypeWriter);
    listing.setFixedPitch(true);
    // A narrow and a wide letter with the same advance show that the font really in use has a
    // fixed pitch. Qt may silently substitute a proportional face for a missing family, and
    // listing columns would then drift.
    const auto evenPitch = [](const QFont& f) {
        const QFontMetrics m(f);
        return m.horizontalAdvance(QLatin1Char('i')) == m.horizontalAdvance(QLatin1Char('W'));
    };
    if (!evenPitch(listing)) {
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The preferred family stays first in the list, and the system's fixed font follows as the
        // fallback.
        listing.setFamilies({QStringLiteral("Simplified Arabic Fixed"), fixed.family()});
    }
    text_->setFont(listing);
    // Every line of a listing reads right to left, also a line of numbers
    // only: the columns stay under their headings.
    QTextOption option = text_->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    // In a right-to-left context Qt swaps left and right alignment; AlignAbsolute keeps this one
    // at the physical right edge.
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    text_->document()->setDefaultTextOption(option);
    message_ = new QLabel(pages_);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    pages_->addWidget(grid_);
    pages_->addWidget(text_);
    pages_->addWidget(message_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    resize(800, 500);
}

// The title and name_ stay as the caller set them, so tableName() still tells which table the
// message is about, while table() is null and text() is empty.
void FrmViList::showMessage(const std::string& text) {
    model_->setTable(nullptr);
    message_->setText(QString::fromStdString(text));
    pages_->setCurrentWidget(message_);
}

bool FrmViList::showResultTable(const std::string& name, const ReadRequest& request, const TableFormats& formats) {
    name_ = name;
    // The caption is set before reading, so a failure message also stands under the name of the
    // requested table.
    setWindowTitle(QString::fromStdString(viewerCaption(name)));
    ResultTable t;
    try {
        // A false return means the reading was stopped, which is told in the viewer without a
        // message box; failures arrive as exceptions and get both.
        if (!readResultTable(name, request, t)) {
            showMessage("تم إيقاف قراءة الجدول " + name);
            return false;
        }
        auto shown = std::make_shared<const ShownTable>(
            shownTable(name, std::make_shared<const ResultTable>(std::move(t)), formats));
        // This one table is reported as missing when it has no rows. Other tables without rows are
        // shown as an empty grid.
        if (name == resultTable(10) && shown->rowCount() == 0) {
            const std::string text = "ردود الأفعل غير موجودة!";
            showMessage(text);
            plat::msgBox(text, plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, name);
            return false;
        }
        // The model receives the table once it is completely built, so an exception up to here
        // cannot leave a half-read table in the grid.
        model_->setTable(std::move(shown));
    } catch (const plat::VbError& e) {
        // A missing file is told as everywhere: "ملف '…' غير موجود!" under its kind.
        if (e.number() == plat::kErrFileNotFound && !e.path().empty()) {
            const FileMessage m = missingFileMessage(e.path());
            showMessage(m.text);
            plat::msgBox(m.text, plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, m.title);
            return false;
        }
        std::string text = "تعذرت قراءة الجدول " + name;
        // The path keeps its left-to-right order inside the Arabic text.
        if (!e.path().empty()) text += "\n\u2066" + e.path() + "\u2069";
        text += "\n" + ClsKalderText::UserErrorDetail(e);
        showMessage(text);
        plat::msgBox(text, plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, name);
        return false;
    }
    pages_->setCurrentWidget(grid_);
    return true;
}

QString rightToLeftListingText(const std::string& text) {
    // Each line a right-to-left paragraph whose units keep their cells and
    // whose runs (formulas, signed numbers, exponents) read in their order.
    std::string shown;
    // The comparison includes the end of the text, so an empty text and the empty line after a
    // final line feed are each handled once.
    for (size_t at = 0; at <= text.size();) {
        size_t e = text.find('\n', at);
        if (e == std::string::npos) e = text.size();
        size_t end = e;
        // A carriage return is kept out of the marked part and added back after it. In "ab\r\ncd"
        // the first pass marks "ab" and then appends "\r" and "\n"; the second marks "cd" and
        // leaves the loop.
        if (end > at && text[end - 1] == '\r') --end;
        shown += plat::markTableLine(std::string_view(text).substr(at, end - at));
        shown += text.substr(end, e - end);
        if (e == text.size()) break;
        shown += '\n';
        at = e + 1;
    }
    return QString::fromStdString(shown);
}

void FrmViList::showText(const std::string& title, const std::string& text) {
    name_ = title;
    // Kept as generated because the displayed copy carries direction marks that text() must not
    // pass on.
    plain_ = text;
    setWindowTitle(QString::fromStdString(title));
    model_->setTable(nullptr);
    text_->setPlainText(rightToLeftListingText(text));
    pages_->setCurrentWidget(text_);
}

// The grid is the first page added and therefore current from the start, so this is true even
// before a table is set; test table() for null as well.
bool FrmViList::isGrid() const { return pages_->currentWidget() == grid_; }

const ShownTable* FrmViList::table() const { return isGrid() ? model_->table() : nullptr; }

std::string FrmViList::text() const {
    if (pages_->currentWidget() == text_) {
        std::string t = plain_;
        // Lines end in a bare line feed in the result, whichever ending the listing came with.
        t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
        return t;
    }
    if (const ShownTable* t = table()) return tableText(*t);
    return {};
}

}  // namespace lists
