// Lines that mix Arabic words, formulas, signed numbers with units, dates and
// paths, laid out as TextOut draws them: each logical piece at its visual place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <climits>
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
        // a bracketed Arabic phrase after a number is no unit of it: the words keep their order
        {"طريقة (7) (نموذج تربة طبقي)", {"طبقي", "تربة", "نموذج", "7", "طريقة"}},
        // brackets around Arabic text with a number: paired around it, the number inside
        {"جاسئة (طريقة 8)", {")", "8", "طريقة", "(", "جاسئة"}},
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

// What a widget paints as text: each drawn run with its place (a paint device
// whose engine keeps the text items).
class TextRecorder : public QPaintEngine {
public:
    struct Item {
        double left, right;
        QString text;
        bool rightToLeft;
    };
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& ti) override {
        const QTransform t = painter()->transform();
        const double x = t.map(p).x();
        items.push_back({x, x + ti.width(), ti.text(), (ti.renderFlags() & QTextItem::RightToLeft) != 0});
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<Item> items;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TextRecorder engine;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return size_.width();
            case PdmHeight: return size_.height();
            case PdmWidthMM: return size_.width() * 254 / 960;
            case PdmHeightMM: return size_.height() * 254 / 960;
            case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
            case PdmDepth: return 32;
            case PdmNumColors: return INT_MAX;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return 0;
        }
    }

private:
    QSize size_;
};

// True when piece a is drawn left of piece b in what the widget painted.
bool drawnLeftOf(const std::vector<TextRecorder::Item>& items, const QString& a, const QString& b) {
    const TextRecorder::Item *ia = nullptr, *ib = nullptr;
    for (const auto& i : items) {
        if (!ia && i.text.contains(a)) ia = &i;
        if (!ib && i.text.contains(b)) ib = &i;
    }
    if (!ia || !ib) return false;
    if (ia == ib) return !ia->rightToLeft && ia->text.indexOf(a) < ia->text.indexOf(b);
    return ia->right <= ib->left + 0.5;
}

std::vector<TextRecorder::Item> painted(QWidget& w) {
    RecordingDevice device(w.size());
    w.render(&device);
    return device.engine.items;
}

TEST(BidiLayout, FileDialogShowsPathsAndFiltersInOrder) {
    app();
    QApplication::setStyle(new plat::KalderStyle);
    QFileDialog dialog;
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setNameFilters({QString::fromUtf8("ملفات المشروع (*.PO1 *.po1)")});
    plat::prepareFileDialog(dialog);
    auto* filter = dialog.findChild<QComboBox*>("fileTypeCombo");
    auto* lookIn = dialog.findChild<QComboBox*>("lookInCombo");
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(filter && lookIn && name);
    EXPECT_EQ(dialog.layoutDirection(), Qt::RightToLeft);  // the dialog itself stays right to left
    dialog.resize(900, 500);
    dialog.show();
    QApplication::processEvents();
    // the filter: its pattern in order after its Arabic name
    const auto f = painted(*filter);
    EXPECT_TRUE(drawnLeftOf(f, "(", "PO1"));
    EXPECT_TRUE(drawnLeftOf(f, "PO1", "po1)"));
    // a path with an Arabic folder: the leading slash first, the folders in order
    lookIn->setEditable(false);
    lookIn->clear();
    lookIn->addItem(QString::fromUtf8("/tmp/bt_fd/مشروع/data"));
    const auto l = painted(*lookIn);
    EXPECT_TRUE(drawnLeftOf(l, "/tmp", "data"));
    EXPECT_TRUE(drawnLeftOf(l, "/tmp", QString::fromUtf8("مشروع")));
    dialog.hide();
}

}  // namespace

namespace {

// A text box of a right-to-left window: a negative number reads with its
// sign before it ("-10.000"), at the box's right edge as before; Arabic text
// still reads right to left; a box the program made left to right stays so.
TEST(BidiLayout, ANumberInARightToLeftBoxKeepsItsSignBeforeIt) {
    app();
    QApplication::setStyle(new plat::KalderStyle);
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    window.resize(400, 100);
    auto* number = new QLineEdit(&window);
    number->setGeometry(10, 10, 300, 30);
    auto* path = new QLineEdit(&window);
    path->setGeometry(10, 50, 300, 30);
    path->setLayoutDirection(Qt::LeftToRight);
    window.show();
    QApplication::processEvents();
    for (const char* text : {"-10.000", "-3.5E-05", "12"}) {
        SCOPED_TRACE(text);
        number->setText(text);
        const auto items = painted(*number);
        ASSERT_FALSE(items.empty());
        if (text[0] == '-') {
            EXPECT_TRUE(drawnLeftOf(items, "-", QString(text).mid(1, 2)));
        }
        // the text stands at the right edge of the box
        double right = -1e9;
        for (const auto& i : items) right = std::max(right, i.right);
        EXPECT_GT(right, number->width() * 0.8);
    }
    number->setText(QString::fromUtf8("قيمة سالبة"));
    EXPECT_EQ(number->layoutDirection(), Qt::RightToLeft);
    double right = -1e9;
    for (const auto& i : painted(*number)) right = std::max(right, i.right);
    EXPECT_GT(right, number->width() * 0.8);
    path->setText("-10.000");
    EXPECT_EQ(path->layoutDirection(), Qt::LeftToRight);
    path->setText(QString::fromUtf8("مسار"));
    EXPECT_EQ(path->layoutDirection(), Qt::LeftToRight);
}

}  // namespace
