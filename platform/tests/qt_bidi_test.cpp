// Lines that mix Arabic words, formulas, signed numbers with units, dates and
// paths, laid out as TextOut draws them: each logical piece at its visual place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

#include "platform/core/bidi.h"
#include "platform/qt/qt_bidi.h"
#include "platform/qt/qt_program_start.h"

namespace {

struct XSpan {
    double left, right;
};

// The visual extent of the glyphs drawn for the characters [from, from + n).
XSpan spanOf(const QTextLayout& layout, int from, int n) {
    XSpan s{1e9, -1e9};
    for (const QGlyphRun& run : layout.glyphRuns(from, n)) {
        for (const QPointF& p : run.positions()) {
            s.left = std::min(s.left, p.x());
            s.right = std::max(s.right, p.x());
        }
    }
    return s;
}

void app() {
    static int argc = 1;
    static char name[] = "qt_bidi_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* created = new QApplication(argc, argv);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        return created;
    }();
    (void)a;
}

TEST(BidiLayout, PiecesOfMixedLinesStandInTheirVisualOrder) {
    app();
    struct Case {
        QString text;
        QStringList leftToRight;  // pieces as they must appear from left to right
    } cases[] = {
        {"Fhi = 0[°]", {"Fhi", "=", "0", "°"}},
        {"زاوية الاحتكاك Fhi = 30[°]", {"Fhi", "=", "30", "°", "الاحتكاك", "زاوية"}},
        {"E = 5000 [كن/م2]", {"E", "=", "5000", "[", "م", "كن", "]"}},
        {"الحمل -3500.0 kN", {"-", "3500.0", "kN", "الحمل"}},
        {"19 December 2026", {"19", "December", "2026"}},
        {"ملف '/data/P.PO1' غير موجود!", {"!", "موجود", "غير", "/data", "P.PO1", "ملف"}},
        {"/home/user/P.PO1", {"/home", "user", "P.PO1"}},
        {"ملفات المشروع (*.po1)", {"(", "*.po1", ")", "المشروع", "ملفات"}},
        {"P = -12.5 [كن]", {"P", "=", "-", "12.5", "[", "]"}},
        {"E = 80000 [كن/م2]، Fhi = 0[°]", {"E", "80000", "[", "م", "كن", "]", "Fhi", "°"}},
        {"E   = 80000[كن/م2]، Fhi = 0[°]", {"E", "80000", "[", "م", "كن", "]", "Fhi", "°"}},
        {"Nue = 0.3[ـ]", {"Nue", "0.3", "["}},
    };
    QFont font("DejaVu Sans");
    font.setPixelSize(20);
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // the same lines as a metafile gives them back: runs marked with LEFT-TO-RIGHT MARKs
    for (const Case& c : cases)
        all.push_back({QString::fromStdString(plat::markLtrRuns(c.text.toStdString())), c.leftToRight});
    for (const Case& c : all) {
        QTextLayout layout;
        plat::layoutLine(layout, c.text, font);
        ASSERT_EQ(layout.lineCount(), 1);
        const QTextLine line = layout.lineAt(0);
        const QString shown = layout.text();
        double previousRight = -1e9;
        for (const QString& piece : c.leftToRight) {
            const int at = shown.indexOf(piece);
            ASSERT_GE(at, 0) << c.text.toStdString() << " / " << piece.toStdString();
            const XSpan s = spanOf(layout, at, static_cast<int>(piece.size()));
            ASSERT_LE(s.left, s.right) << c.text.toStdString() << ": no glyph for " << piece.toStdString();
            EXPECT_GT(s.left, previousRight) << c.text.toStdString() << ": '" << piece.toStdString()
                                                   << "' is not right of the piece before it";
            previousRight = s.right;
        }
        // laid out from x = 0, the placement that TextOut's alignment relies on
        EXPECT_NEAR(line.x(), 0.0, 0.01);
    }
}

// A widget's text laid out in the widget's direction, as its style draws it.
std::vector<XSpan> piecesInWidget(const QWidget& w, const QString& text, const QStringList& pieces) {
    QTextLayout layout(text, w.font());
    QTextOption option;
    option.setTextDirection(w.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    std::vector<XSpan> out;
    for (const QString& p : pieces) out.push_back(spanOf(layout, text.indexOf(p), static_cast<int>(p.size())));
    return out;
}

TEST(BidiLayout, FileDialogShowsPathsAndFiltersInOrder) {
    app();
    QFileDialog dialog;
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setNameFilters({QString::fromUtf8("ملفات المشروع (*.po1)")});
    dialog.setDirectory(QDir::tempPath());
    plat::prepareFileDialog(dialog);
    auto* filter = dialog.findChild<QComboBox*>("fileTypeCombo");
    auto* lookIn = dialog.findChild<QComboBox*>("lookInCombo");
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(filter && lookIn && name);
    EXPECT_EQ(dialog.layoutDirection(), Qt::RightToLeft);  // the dialog itself stays right to left
    const auto f = piecesInWidget(*filter, filter->currentText(), {"(", "*.po1", ")"});
    EXPECT_LT(f[0].right, f[1].left);
    EXPECT_LT(f[1].right, f[2].left + 0.5);
    const QString path = QDir::tempPath() + "/P.PO1";
    const auto l = piecesInWidget(*lookIn, path, {"/", "P.PO1"});
    EXPECT_LT(l[0].left, l[1].left);  // the leading slash at the start, left
    const auto n = piecesInWidget(*name, path, {"/", "P.PO1"});
    EXPECT_LT(n[0].left, n[1].left);
}

}  // namespace
